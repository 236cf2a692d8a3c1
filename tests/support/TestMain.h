#pragma once

#include "Platform/ProcessEnd.h"

#include <QtTest/QtTest>

// QTEST_MAIN, but the program ends through ProcessEnd once the application
// and the test object are gone, so a library's racy exit-time teardown cannot
// turn a passing run into a crash.
#define QUELVA_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        int code = 0; \
        { \
            QTEST_MAIN_SETUP() \
            TestObject tc; \
            QTEST_SET_MAIN_SOURCE_PATH \
            code = QTest::qExec(&tc, argc, argv); \
        } \
        ProcessEnd::leave(code); \
    }
