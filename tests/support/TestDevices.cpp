#include "support/TestDevices.h"

#include "Platform/Clock.h"
#include "Platform/Keyboard.h"
#include "Platform/TextField.h"
#include "Platform/WebView.h"
#include "Public/Ass/Ass_Font.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace TestSupport {

TestDevices setUpDevices(Devices devices)
{
    QStandardPaths::setTestModeEnabled(true);
    TestDevices installed;
    if (devices & Device::Settings)
        useCommittedSettings();
    if (devices & Device::BackKey)
        installed.backKey = installBackKey();
    if (devices & Device::AppState)
        installed.appState = installAppState();
    if (devices & Device::Clock) {
        installed.clock = new TestClock(QCoreApplication::instance());
        Clock::setInstance(installed.clock);
    }
    if (devices & Device::Keyboard) {
        installed.keyboard = new TestKeyboard(QCoreApplication::instance());
        Keyboard::setInstance(installed.keyboard);
    }
    if (devices & Device::WebView)
        TestWebView::install();
    if (devices & Device::Fonts)
        installed.ok = Ass_Font::FunRegister();
    return installed;
}

} // namespace TestSupport
