#include "support/TestSupport.h"

#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Stage.h"
#include "common/Settings.h"

#include <QCoreApplication>
#include <QEvent>

namespace TestSupport {

void useCommittedSettings()
{
    const QByteArray path = qgetenv("QUELVA_SETTINGS");
    Settings::setCurrent(path.isEmpty() ? Settings() : Settings::load(QString::fromLocal8Bit(path)));
}

TestBackKey *installBackKey()
{
    auto *key = new TestBackKey(QCoreApplication::instance());
    BackKey::setInstance(key);
    return key;
}

TestAppState *installAppState()
{
    auto *state = new TestAppState(QCoreApplication::instance());
    AppState::setInstance(state);
    return state;
}

void frames(Stage *stage, int n)
{
    for (int i = 0; i < n; ++i)
        stage->advanceFrame();
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString dataPath(const QString &relative)
{
    return QStringLiteral(QUELVA_TEST_DATA_DIR "/") + relative;
}

} // namespace TestSupport
