#pragma once

#include <QSize>
#include <QString>

class Stage;
class TestAppState;
class TestBackKey;

// Shared helpers of the test programs.
namespace TestSupport {

// Settings from the committed settings file, so tests and stand-in agree.
void useCommittedSettings();
// Test doubles for the device: back key and application state.
TestBackKey *installBackKey();
TestAppState *installAppState();
// Runs n stage frames now.
void frames(Stage *stage, int n = 1);
// Deletes what destroyLater() queued.
void flushDeletes();
// Path under tests/data.
QString dataPath(const QString &relative);

} // namespace TestSupport
