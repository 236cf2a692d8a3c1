#pragma once

#include <QFlags>

class TestAppState;
class TestBackKey;
class TestClock;
class TestKeyboard;

namespace TestSupport {

// The devices a test program can replace by its doubles. Every setup also
// turns on QStandardPaths' test mode, so that no test touches a user's files.
enum class Device {
    Settings = 0x01, // the committed settings file, so tests and stand-in agree
    BackKey = 0x02,
    AppState = 0x04,
    Clock = 0x08,
    Keyboard = 0x10,
    WebView = 0x20,
    Fonts = 0x40, // the client's own faces, for tests that measure text
};
Q_DECLARE_FLAGS(Devices, Device)

// The doubles installed, owned by the application; null where not asked for.
struct TestDevices
{
    TestBackKey *backKey = nullptr;
    TestAppState *appState = nullptr;
    TestClock *clock = nullptr;
    TestKeyboard *keyboard = nullptr;
    // False when the fonts were asked for and none could be registered.
    bool ok = true;
};

// Once per test program, from initTestCase().
TestDevices setUpDevices(Devices devices);

} // namespace TestSupport

Q_DECLARE_OPERATORS_FOR_FLAGS(TestSupport::Devices)
