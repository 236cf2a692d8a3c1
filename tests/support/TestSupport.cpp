#include "support/TestSupport.h"

#include "Platform/AppState.h"
#include "Platform/Clock.h"
#include "Platform/BackKey.h"
#include "Platform/DisplayObject.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Net/Net_Data.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"
#include "standin/StandInService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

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

void failOnMissingParts()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^symbol \\S+ has no part ")));
}

void frames(Stage *stage, int n)
{
    for (int i = 0; i < n; ++i)
        stage->advanceFrame();
}

void typeText(TextField *field, const QString &text)
{
    QWidget *editor = field->editor();
    QVERIFY(editor);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, length));
        QCoreApplication::sendEvent(editor, &commit);
        i += length - 1;
    }
}

void drawStroke(Stage *stage, const QList<QPointF> &points, int steps, const std::function<QPointF(const QPointF &)> &at)
{
    if (points.isEmpty())
        return;
    stage->pointerDown(at(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i) {
        for (int step = 1; step <= steps; ++step)
            stage->pointerMove(at(points[i - 1] + (points[i] - points[i - 1]) * step / double(steps)));
    }
    stage->pointerUp(at(points.last()));
}

bool restList(Ass_Move *move, TestClock *clock, int timeoutMs)
{
    const QPointer<Ass_Move> watched = move;
    if (!QTest::qWaitFor([watched] { return !watched || (!watched->int_EaseMove && !watched->int_ReturnLocation); },
                         timeoutMs))
        return false;
    clock->advance(500);
    return true;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString dataPath(const QString &relative)
{
    return QStringLiteral(QUELVA_TEST_DATA_DIR "/") + relative;
}

std::unique_ptr<StandInService> startService(int timeoutMs, bool demo)
{
    auto service = std::make_unique<StandInService>(Settings::current());
    if ((demo && !service->loadDemo()) || !service->listen())
        return nullptr;
    Settings settings = Settings::current();
    settings.apiHost = service->baseUrl();
    settings.signInHost = service->baseUrl();
    settings.contentHost = service->baseUrl();
    settings.speechHost = service->baseUrl();
    settings.requestTimeoutMs = timeoutMs;
    Settings::setCurrent(settings);
    Var_Basic::Net_Address = service->apiUrl();
    return service;
}

bool endExchanges(int waitMs)
{
    QNetworkAccessManager *manager = Net_Data::network();
    const bool ended = QTest::qWaitFor([manager] {
        flushDeletes();
        return manager->findChildren<QNetworkReply *>().isEmpty();
    }, waitMs);
    // Closed here, while the application is whole: left to the application's
    // end, the manager's connection thread at times leaves a connection behind.
    manager->clearConnectionCache();
    return ended;
}

QString field(const RecordedRequest &request, const QString &name)
{
    for (const auto &pair : request.fields) {
        if (pair.first == name)
            return pair.second;
    }
    return QStringLiteral("<missing>");
}

QByteArray recognizerReply(const QString &candidates)
{
    QByteArray escaped;
    for (char32_t code : candidates.toUcs4())
        escaped += "\\u" + QByteArray::number(uint(code), 16).rightJustified(4, '0');
    return "{\"result\":\"" + escaped + "\"}";
}

DisplayObject *findShown(DisplayObject *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->name() == name)
        return root;
    for (DisplayObject *child : root->children()) {
        if (DisplayObject *found = findShown(child, name))
            return found;
    }
    return nullptr;
}

} // namespace TestSupport
