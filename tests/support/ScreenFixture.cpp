/*
 * Puts one screen on a stage and drives it with pointer events, as a user would. initScreens()
 * comes first; then each test goes through setUpStage(), host() or showScreen(), the taps, and
 * tearDownStage(). The taps need m_stage, and the listeners set by recordEvents() fill m_events,
 * which setUpStage() empties. startService() and stopService() form a separate pair for tests that
 * send.
 */
#include "support/ScreenFixture.h"

#include "Platform/Event.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/SymbolScreen.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/TestSupport.h"

#include <QTest>

// Constructor and destructor are defined here because the unique_ptr members need Stage and
// StandInService as complete types, and the header only declares them.
ScreenFixture::ScreenFixture() = default;
ScreenFixture::~ScreenFixture() = default;

TestSupport::TestDevices ScreenFixture::initScreens(TestSupport::Devices more)
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::Settings | Device::BackKey | more);
    m_key = devices.backKey;
    m_clock = devices.clock;
    return devices;
}

void ScreenFixture::setUpStage(double showHeight)
{
    TestSupport::failOnMissingParts();
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = showHeight;
    // The stage height is cut to a whole number, so 1136.5 gives 1136 here while
    // Screen_Show_Height keeps the fraction. The 0 means no frame timer.
    m_stage = std::make_unique<Stage>(QSize(640, int(showHeight)), 0);
    m_stage->root()->addChild(new Face_Parents);
    Ass_Android_Back::FunRegister();
    m_events.clear();
}

void ScreenFixture::tearDownStage()
{
    m_stage.reset();
    // Deletes queued while the stage went down run now, not in the middle of the next test.
    TestSupport::flushDeletes();
    Var_Basic::System_Android_Back = nullptr;
}

bool ScreenFixture::startService()
{
    m_service = TestSupport::startService(5000);
    return m_service != nullptr;
}

void ScreenFixture::stopService()
{
    m_service.reset();
    QVERIFY(TestSupport::endExchanges(5000));
    TestSupport::useCommittedSettings();
}

void ScreenFixture::recordEvents(DisplayObject *screen)
{
    // The listener writes to this fixture, so the fixture has to outlive the screen. The names
    // land in m_events in the order they are dispatched, repeats included.
    for (const QString &event : {QStringLiteral("FunUpData"), QStringLiteral("FunExit")})
        screen->addEventListener(event, [this, event](Event &) { m_events << event; });
}

void ScreenFixture::host(DisplayObject *screen)
{
    Face_Parents::hostLayer()->addChild(screen);
    recordEvents(screen);
}

void ScreenFixture::tap(DisplayObject *object)
{
    QVERIFY(object);
    // The stage gets only a point, so the tap lands on whatever it finds there, not necessarily on
    // this object.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

void ScreenFixture::moveAndTap(DisplayObject *object)
{
    QVERIFY(object);
    m_stage->pointerMove(object->localToStage(object->bounds().center()));
    tap(object);
}

void ScreenFixture::pressOk(DisplayObject *card)
{
    QVERIFY(card);
    // A null button fails the test inside tap().
    tap(TestSupport::findShown(card, QStringLiteral("btn_Yes")));
}

Face_Tips *ScreenFixture::shownTips(const DisplayObject *view)
{
    // Unlike the other helpers here, this one needs a view that is not null.
    Face_Tips *found = nullptr;
    for (DisplayObject *child : view->children()) {
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

void ScreenFixture::pressTipsButton(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    // Index 2 looks up "mc_Show.mc_Choose2". The dialog must still be shown, as sprite_Tips is
    // used without a check.
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

QString ScreenFixture::messageText(const SymbolScreen *card, const QString &name)
{
    const TextField *field = card ? card->part<TextField>(QStringLiteral("mc_Message.") + name) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}
