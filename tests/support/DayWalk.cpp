#include "support/DayWalk.h"

#include "Class/Face/Face_C_Detail.h"
#include "Class/Face/Face_C_Information.h"
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face/DrillView.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Face/Face_LL_Dictation.h"
#include "MathCount/AnswerJudge.h"
#include "MathCount/Face/Face_MC_Answer.h"
#include "MathCount/Face/Face_MC_Answer_Over.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Face/Face_MC_Explain.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Var_MathCount.h"
#include "Mine/Face/Face_M_Detail.h"
#include "Mine/Face/Face_M_Set.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/DisplayObject.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Login.h"
#include "Public/Net/Net_Data.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/HandwritingRecognizer.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <QEvent>
#include <QTest>

namespace {

// The demo's exercises, one group of each drill kind: the homophones,
// polyphones, the poem's recitation and its writing, idioms, antonyms,
// synonyms and word building.
struct DrillGroup
{
    int exerciseId;
    // Given to FunFindExercise along with the id to find the exercise's tile on the hub.
    int sys;
    // Index into arr_List_Movie of the exercise page, the entry that is tapped to open the drill.
    int group;
};
constexpr DrillGroup DrillGroups[] = {
    {101, 0, 1}, {102, 0, 0}, {103, 0, 0}, {103, 0, 1}, {104, 0, 0}, {105, 0, 0}, {106, 0, 0}, {107, 0, 0},
};

// Where the digits go on the arithmetic pad, as the arithmetic road writes them.
constexpr double WriteLeft = 100;
constexpr double WriteTop = 820;
// Distance between the left edges of two digits: the first starts at x 100, the second at 210, the
// third at 320.
constexpr double DigitStep = 110;
// Sideways shift per unit of height: a point 100 below the top of a digit moves 6 to the right.
constexpr double Lean = 0.06;

const char *className(const DisplayObject *object)
{
    // Null is accepted, so that a failure message can be built while no screen is on show.
    return object ? object->metaObject()->className() : "nothing";
}

} // namespace

void DayWalk::setUpDevices()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
    TestMicrophone::install();
    TestSoundChannel::install(true);
}

DayWalk::DayWalk()
    : m_key(qobject_cast<TestBackKey *>(BackKey::instance()))
    , m_clock(qobject_cast<TestClock *>(Clock::instance()))
{
}

DayWalk::~DayWalk() = default;

bool DayWalk::start(int boundMs)
{
    // The casts in the constructor give null when the test doubles are not the installed devices,
    // so a forgotten setUpDevices is reported here, before the key or clock is used.
    if (!m_key || !m_clock)
        return fail(QStringLiteral("the devices were not set up"));
    // The same bound goes to the service and to the four timeouts below. settle later advances the
    // clock by it, so that a wait measured on that clock can run out.
    m_boundMs = boundMs;
    m_service = TestSupport::startService(boundMs, true);
    if (!m_service)
        return fail(QStringLiteral("the stand-in did not start"));
    Settings settings = Settings::current();
    settings.recognizerTimeoutMs = boundMs;
    settings.speechTimeoutMs = boundMs;
    settings.judgeTimeoutMs = boundMs;
    settings.mediaTimeoutMs = boundMs;
    Settings::setCurrent(settings);
    // These are statics that outlive a walk; without the reset a second walk in the same process
    // would begin with what the first one left.
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = 1136;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Information_TipsChange = 0;
    Var_Basic::Version_Net.clear();
    Var_Basic::Set_Exam_DoNum = 10;
    Var_Net();
    // The local files' names, as the shell sets them.
    Var_Local local;
    m_stage = std::make_unique<Stage>(QSize(640, 1136), 60);
    m_stage->root()->addChild(new Face_Parents);
    Show_Loading::FunInit(1136);
    Ass_Android_Back::FunRegister();
    return true;
}

bool DayWalk::stop()
{
    // Settles while the stage and the service still exist, and is skipped when start failed before
    // making a stage. The result is only kept here, so that the teardown below runs to its end
    // even after a failure.
    const bool settled = !m_stage || settle();
    Show_Loading::FunRemove();
    m_stage.reset();
    // Runs the deferred deletes of the screens now, while the service is still there, and not at
    // some later turn of the event loop.
    TestSupport::flushDeletes();
    Var_MathCount::FunClearStudyList();
    m_service.reset();
    const bool ended = TestSupport::endExchanges(WaitMs);
    TestSupport::useCommittedSettings();
    return settled && ended;
}

void DayWalk::setReplyDelay(int ms)
{
    // Needs a running service, so it can be called only between a successful start and stop.
    m_service->setReplyDelay(ms);
}

qsizetype DayWalk::liveDisplayObjects()
{
    // Objects already handed to deleteLater would still be counted without this flush and look
    // like leaks.
    TestSupport::flushDeletes();
    return DisplayObject::liveCount();
}

bool DayWalk::fail(const QString &what)
{
    // The first failure is kept because later ones tend to follow from it. With fewer than four
    // screens opened the start of mid is negative, which gives the whole list. The result is false
    // in either case, so callers can return it directly.
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("%1 (on show: %2; last opened: %3)")
                        .arg(what, QString::fromLatin1(className(shown())), m_opened.mid(m_opened.size() - 4).join(u' '));
    return false;
}

void DayWalk::tap(DisplayObject *object)
{
    // Callers pass the result of a lookup without checking it. A missing part is recorded here,
    // and though the arrive that follows then fails as well, this earlier message is the one that
    // stays.
    if (!object) {
        fail(QStringLiteral("a part to tap is missing"));
        return;
    }
    // The point goes through the stage and not straight to the object, so whatever lies on top at
    // the centre gets the tap, as with a finger.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

DisplayObject *DayWalk::shown() const
{
    return Show_Face::sprite_Show.data();
}

bool DayWalk::idle() const
{
    // Both are needed: the back key state has to be 1 and the loading cover has to be gone before
    // the walk makes its next move.
    return Ass_Android_Back::int_Android_Status == 1 && !Show_Loading::isShown();
}

// The caller takes left before it taps or presses the key. Being a guarded pointer it turns null
// once that screen is deleted, so arriving means three things: a screen of the named class is on
// show, the old one is really gone, and the application is idle. A null left is accepted.
bool DayWalk::arrive(const char *name, const QPointer<DisplayObject> &left, int waitMs)
{
    const auto there = [&] {
        TestSupport::flushDeletes();
        return shown() && shown()->inherits(name) && shown() != left.data() && !left && idle();
    };
    if (!QTest::qWaitFor(there, waitMs)) {
        // Tells a screen that was replaced but stays alive, a leak, from a next screen that did
        // not come up.
        if (left && shown() != left.data())
            return fail(QStringLiteral("%1 was left but not deleted").arg(QString::fromLatin1(className(left))));
        return fail(QStringLiteral("%1 did not show (back key state %2, loading %3)")
                        .arg(QString::fromLatin1(name))
                        .arg(Ass_Android_Back::int_Android_Status)
                        .arg(Show_Loading::isShown()));
    }
    m_opened << QString::fromLatin1(className(shown()));
    return true;
}

bool DayWalk::quiet()
{
    // Unfinished and undeleted replies are children of the network manager, so an empty list means
    // nothing is out. Unlike settle, this neither moves the clock nor records a failure, which
    // lets a caller try it first and fall back on settle.
    QNetworkAccessManager *manager = Net_Data::network();
    return QTest::qWaitFor([this, manager] {
        TestSupport::flushDeletes();
        return manager->findChildren<QNetworkReply *>().isEmpty() && idle();
    }, WaitMs / 8);
}

bool DayWalk::settle()
{
    // A turn waits an eighth of WaitMs for the exchanges and as long again for the idle state. If
    // either fails, the clock is moved on by the bound to let timeouts expire, and the next turn
    // looks again. Six turns without rest are a failure.
    for (int turn = 0; turn < 6; ++turn) {
        if (TestSupport::endExchanges(WaitMs / 8) && QTest::qWaitFor([this] { return idle(); }, WaitMs / 8))
            return true;
        m_clock->advance(m_boundMs);
    }
    return fail(QStringLiteral("exchanges still out"));
}

bool DayWalk::back(const char *name)
{
    const QPointer<DisplayObject> left = shown();
    if (!QTest::qWaitFor([this] { return idle(); }, WaitMs))
        return fail(QStringLiteral("busy before the back key"));
    m_key->press();
    return arrive(name, left);
}

bool DayWalk::signIn()
{
    Var_Basic::User_Name = QStringLiteral("demo");
    Var_Basic::User_Password = QStringLiteral("123456");
    // The demo names a newer version, whose tip would bar the hub for good:
    // this copy is taken as up to date.
    Var_Basic::Version_Net.clear();
    // Shared: a sign-in answered after a give-up must not write to this frame.
    const auto signedIn = std::make_shared<bool>(false);
    const auto refused = std::make_shared<bool>(false);
    new Net_Login([signedIn] { *signedIn = true; }, [refused] { *refused = true; });
    // The wait ends on either answer; a refusal and a timeout both leave signedIn false and are
    // reported alike.
    if (!QTest::qWaitFor([signedIn, refused] { return *signedIn || *refused; }, WaitMs) || !*signedIn)
        return fail(QStringLiteral("the demo account did not sign in"));
    // This may be null at the very first sign-in, the start screen after a sign-out, or the hub
    // when another lap begins. In the last case arrive insists on a new hub object, since the old
    // one has to be deleted.
    const QPointer<DisplayObject> left = shown();
    new Show_HomePage(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    if (!arrive("Face_HomePage", left))
        return false;
    // The hub is on show before its data has come, so the load state is waited for separately. A
    // load that fails keeps the wait going to WaitMs and is then reported.
    if (!QTest::qWaitFor([] { return Var_Net::Net_HomePage_Success == int(LoadState::Loaded); }, WaitMs))
        return fail(QStringLiteral("the hub did not load"));
    // The hub may greet with a tip (a newer version, say): put away with the
    // back key, as a pupil would.
    return settle() && closeTips();
}

bool DayWalk::closeTips()
{
    const auto open = [this] {
        const QList<Face_Tips *> tips = m_stage->root()->findChildren<Face_Tips *>();
        // A Face_Tips object can exist without an open panel, so it counts only while sprite_Tips
        // is set and it is visible.
        return std::any_of(tips.begin(), tips.end(), [](Face_Tips *tip) { return tip->sprite_Tips && tip->isVisible(); });
    };
    // The key is pressed only while a tip is open, so that it is not spent on the screen beneath.
    // Three rounds are the limit, which turns a tip that ignores the key into a failure and not an
    // endless loop.
    for (int tip = 0; tip < 3 && open(); ++tip) {
        m_key->press();
        if (!settle())
            return false;
    }
    return !open() || fail(QStringLiteral("a tip stays open"));
}

bool DayWalk::toHub()
{
    if (!shown() || !shown()->inherits("Face_HomePage")) {
        const QPointer<DisplayObject> left = shown();
        DisplayObject *home = nullptr;
        // A screen with the bottom bar is left by its home button. One without it is left by the
        // back key, which then has to lead to the hub in a single press.
        if (auto *screen = qobject_cast<SymbolScreen *>(shown()); screen && screen->screen())
            home = screen->screen()->findByPath(QStringLiteral("mc_Down.mc_HomePage"));
        if (home) {
            tap(home);
            if (!arrive("Face_HomePage", left))
                return false;
        } else if (!back("Face_HomePage")) {
            return false;
        }
    }
    // Also done when the hub was on show from the start, as an open tip would catch the next tap.
    return closeTips();
}

bool DayWalk::drills(int runs)
{
    for (const DrillGroup &drill : DrillGroups) {
        for (int run = 0; run < runs; ++run) {
            if (!drillRun(drill.exerciseId, drill.sys, drill.group))
                return false;
        }
        // The runs of one group follow each other from the exercise page; only the next group
        // needs the hub again.
        if (!toHub())
            return false;
    }
    return true;
}

bool DayWalk::drillRun(int exerciseId, int sys, int group)
{
    auto *detail = qobject_cast<Face_HP_Exercise_Detail *>(shown());
    // A run ends on the exercise page, so a second run finds it on show with the same Exercise_Id
    // and skips the search for the tile.
    if (!detail || Var_HomePage::Exercise_Id != exerciseId) {
        if (!toHub())
            return false;
        auto *hub = qobject_cast<Face_HomePage *>(shown());
        const int at = Var_HomePage::FunFindExercise(exerciseId, sys);
        // An index outside the list gives a null tile, so an exercise that is not on the hub is
        // reported just below.
        DisplayObject *tile = hub ? hub->arr_Exercise_Movie.value(at).data() : nullptr;
        if (!tile)
            return fail(QStringLiteral("no tile of exercise %1").arg(exerciseId));
        // A tile inside the window can still lie under a bar, so the hit test at its centre
        // decides: it has to meet the tile itself or something within it.
        const auto tappable = [this, tile] {
            DisplayObject *hit = m_stage->root()->hitTest(tile->localToStage(tile->bounds().center()));
            return hit && (hit == tile || tile->isAncestorOf(hit));
        };
        // Slow drags, so they do not fling, bring the tile into view: upward
        // for one below the fold, downward for one the list scrolled past.
        for (int drag = 0; drag < 6 && !tappable(); ++drag) {
            // 568 is half the stage height. For a tile centred at y 900 the direction is -1: the
            // finger starts at 718 and moves up to 418 in 30 steps of 10. For one at -100 it goes
            // from 418 down to 718.
            const double direction = tile->localToStage(tile->bounds().center()).y() > 568 ? -1 : 1;
            const QPointF from(320, 568 - direction * 150);
            m_stage->pointerDown(from);
            for (int step = 1; step <= 30; ++step) {
                m_clock->advance(50);
                m_stage->pointerMove(from + QPointF(0, direction * step * 10));
            }
            // The finger rests for half a second of clock time before it lifts, so the release
            // carries as little speed as possible.
            m_clock->advance(500);
            m_stage->pointerUp(from + QPointF(0, direction * 300));
            TestSupport::restList(hub->move_Detail, m_clock, 1000);
            if (QTest::qWaitFor(tappable, 1000))
                break;
        }
        if (!tappable())
            return fail(QStringLiteral("exercise %1 did not come into view (at %2, under %3)")
                            .arg(exerciseId)
                            .arg(tile->localToStage(tile->bounds().center()).y())
                            .arg([&] {
                                // Names what was hit at the tile's centre and its parents, class
                                // and name, to show what covers the tile.
                                QStringList chain;
                                for (DisplayObject *o = m_stage->root()->hitTest(tile->localToStage(tile->bounds().center())); o; o = o->parentObject())
                                    chain << QString::fromLatin1(className(o)) + u':' + o->name();
                                return chain.join(u' ');
                            }()));
        const QPointer<DisplayObject> left = shown();
        tap(tile);
        if (!arrive("Face_HP_Exercise_Detail", left))
            return false;
        detail = qobject_cast<Face_HP_Exercise_Detail *>(shown());
    }
    const QPointer<DisplayObject> left = detail;
    tap(detail->arr_List_Movie.value(group));
    if (!arrive("Face_Language_Answer", left))
        return false;
    // A guarded pointer, because the drill may delete itself after the back key; its turning null
    // is how that is noticed below.
    const QPointer<DrillView> drill = qobject_cast<Face_Language_Answer *>(shown())->sprite_Drill.data();
    if (!drill)
        return fail(QStringLiteral("no drill of exercise %1").arg(exerciseId));
    m_opened << QString::fromLatin1(className(drill));
    if (!QTest::qWaitFor([this] { return idle(); }, WaitMs))
        return fail(QStringLiteral("the drill did not settle"));
    // The homophones get one right answer, so their run has a card to show
    // and a result to take up; the other drills are left before any answer
    // and close without one.
    if (auto *homophones = qobject_cast<Face_L_TongYin *>(drill.data())) {
        Var_Language::L_TongYin_DoType = 0;
        tap(homophones->optionClip(homophones->int_Answer));
        // The pause after an answer runs on the test clock, so it is skipped by advancing it, and
        // only if the timer was started.
        if (homophones->timer_NextExam_Waiting->isActive())
            m_clock->advance(Face_L_TongYin::PauseMs);
    }
    const QPointer<DisplayObject> answer = shown();
    m_key->press();
    DisplayObject *ok = nullptr;
    // Two endings are possible: the drill is deleted and ok stays null, or its card shows and ok
    // is set to the button inside the condition. The null test comes first, so the search does not
    // run on a deleted drill.
    if (!QTest::qWaitFor([&] {
            return !drill || (ok = TestSupport::findShown(drill, QStringLiteral("btn_Yes")));
        }, WaitMs))
        return fail(QStringLiteral("%1 neither closed nor showed its card").arg(QString::fromLatin1(className(drill))));
    if (ok)
        tap(ok);
    if (!arrive("Face_HP_Exercise_Detail", answer))
        return false;
    // arrive has only shown that the answer screen is gone; the drill is checked by its own
    // pointer, since it could have been left behind.
    if (drill)
        return fail(QStringLiteral("the drill outlived its run"));
    // quiet comes first as it leaves the clock alone; settle, which may advance it, is used only
    // when replies or the screen stay busy.
    return quiet() || settle();
}

bool DayWalk::dictations(int runs)
{
    if (!toHub())
        return false;
    QPointer<DisplayObject> left = shown();
    tap(qobject_cast<SymbolScreen *>(shown())->part(QStringLiteral("btn_LanguageListen")));
    if (!arrive("Face_LL_Detail", left) || !settle())
        return false;
    left = shown();
    tap(qobject_cast<Face_LL_Detail *>(shown())->arr_Course_Movie.value(0));
    if (!arrive("Face_LL_Course_WordsList", left))
        return false;
    for (int run = 0; run < runs; ++run) {
        // Taken anew for each run: the former word list was deleted on the way to the dictation,
        // and the back key has brought up a new one.
        left = shown();
        tap(qobject_cast<Face_LL_Course_WordsList *>(shown())->dictationButton());
        if (!arrive("Face_LL_Dictation", left))
            return false;
        auto *dictation = qobject_cast<Face_LL_Dictation *>(shown());
        tap(dictation->part(QStringLiteral("mc_Tips.btn_Start")));
        // Started and left before the first word is done, so nothing goes up
        // and every lap finds the lesson as the first did.
        if (!back("Face_LL_Course_WordsList") || !settle())
            return false;
    }
    if (!back("Face_LL_Detail") || !settle())
        return false;
    return back("Face_HomePage");
}

bool DayWalk::arithmetic(int runs)
{
    if (!toHub())
        return false;
    // Waited for while still on the hub, so the list has its data when the button is tapped.
    if (!QTest::qWaitFor([] { return Var_Net::Net_MC_Detail_Success == int(LoadState::Loaded); }, WaitMs))
        return fail(QStringLiteral("the arithmetic list did not load"));
    QPointer<DisplayObject> left = shown();
    tap(qobject_cast<SymbolScreen *>(shown())->part(QStringLiteral("btn_MathCount")));
    if (!arrive("Face_MC_Detail", left))
        return false;
    for (int run = 0; run < runs; ++run) {
        if (!settle())
            return false;
        left = shown();
        tap(qobject_cast<Face_MC_Detail *>(shown())->arr_Practice_Movie.value(0));
        if (!arrive("Face_MC_Answer", left))
            return false;
        auto *answer = qobject_cast<Face_MC_Answer *>(shown());
        // The explanation is not there on each run, so its button is tapped only when it exists;
        // the start panel is tapped either way.
        if (answer->sprite_Explain)
            tap(answer->part(QStringLiteral("mc_Explain.btn_Start")));
        tap(answer->part(QStringLiteral("mc_Start.mc_Panel.btn_Start")));
        // Every answer written right on the pad, as a hand writes digits.
        for (int k = 0; k < answer->int_Exam_Num; ++k) {
            // One answer at a time: the next is not written until the judgement of the one before
            // has come back.
            if (!QTest::qWaitFor([answer] { return answer->judge()->judgementsOut() == 0; }, WaitMs))
                return fail(QStringLiteral("a judgement did not come back"));
            double x = WriteLeft;
            // The expected answer is drawn digit by digit, so 12 puts the 1 at x 100 and the 2 at
            // x 210.
            for (const QChar digit : answer->arr_Exam_Answer.value(k)) {
                // Maps a template point to the stage: (50, 100) in the first digit gives x 100 +
                // 50 + 6 = 156 and y 820 + 100 = 920.
                const auto at = [x](const QPointF &p) { return QPointF(x + p.x() + p.y() * Lean, WriteTop + p.y()); };
                for (const QList<QPoint> &stroke : HandwritingRecognizer::digitTemplate(digit.digitValue())) {
                    QList<QPointF> points;
                    for (const QPoint &point : stroke)
                        points << QPointF(point);
                    TestSupport::drawStroke(m_stage.get(), points, 1, at);
                }
                x += DigitStep;
            }
            // Lets the pad's wait after the last stroke pass on the test clock, so that the digits
            // are taken as a complete answer.
            m_clock->advance(Face_MC_HandWriting::CompleteWaitMs);
        }
        DisplayObject *ok = nullptr;
        // The card has to exist before it is searched, hence the order of the test; ok is set as
        // soon as its button is shown.
        if (!QTest::qWaitFor([&] { return answer->sprite_AnswerOver
                                          && (ok = TestSupport::findShown(answer->sprite_AnswerOver.data(), QStringLiteral("btn_Yes"))); },
                             WaitMs))
            return fail(QStringLiteral("no report card after the arithmetic run"));
        left = shown();
        tap(ok);
        if (!arrive("Face_MC_Detail", left))
            return false;
    }
    return settle() && toHub();
}

bool DayWalk::book()
{
    if (!toHub())
        return false;
    const QPointer<DisplayObject> left = shown();
    tap(qobject_cast<SymbolScreen *>(shown())->part(QStringLiteral("btn_DivozOdedur")));
    if (!arrive("Face_WK_Detail", left) || !settle())
        return false;
    return back("Face_HomePage");
}

bool DayWalk::classRoom()
{
    if (!toHub())
        return false;
    QPointer<DisplayObject> left = shown();
    tap(qobject_cast<SymbolScreen *>(shown())->part(QStringLiteral("mc_Down.mc_Class")));
    if (!arrive("Face_C_Detail", left) || !settle())
        return false;
    auto *list = qobject_cast<Face_C_Detail *>(shown());
    // Checked here for a clear message; tapping the first entry of an empty list would only report
    // a missing part.
    if (list->arr_Class_Movie.isEmpty())
        return fail(QStringLiteral("no class in the list"));
    left = shown();
    tap(list->arr_Class_Movie.value(0));
    if (!arrive("Face_C_Information", left) || !settle())
        return false;
    auto *room = qobject_cast<Face_C_Information *>(shown());
    // Every tab of the room the pupil may see.
    for (int tab = 2; tab >= 1; --tab) {
        tap(room->part(QStringLiteral("mc_Down.mc_Tab%1").arg(tab)));
        if (!settle())
            return false;
    }
    if (!back("Face_C_Detail") || !settle())
        return false;
    return toHub();
}

bool DayWalk::personalArea()
{
    if (!toHub())
        return false;
    QPointer<DisplayObject> left = shown();
    tap(qobject_cast<SymbolScreen *>(shown())->part(QStringLiteral("mc_Down.mc_Mine")));
    if (!arrive("Face_M_Detail", left) || !settle())
        return false;
    static const char *const Statistics[] = {"mc_Show.mc_ListenBtn", "mc_Show.mc_CountBtn", "mc_Show.mc_StudyTimeBtn"};
    for (const char *door : Statistics) {
        left = shown();
        tap(qobject_cast<SymbolScreen *>(shown())->part(QString::fromLatin1(door)));
        // arrive is not used because the class behind each door is not named here: any other
        // screen counts once the application is idle.
        const auto away = [&] { return shown() && shown() != left.data() && idle(); };
        if (!QTest::qWaitFor(away, WaitMs))
            return fail(QStringLiteral("%1 opened nothing").arg(QString::fromLatin1(door)));
        m_opened << QString::fromLatin1(className(shown()));
        if (!settle() || !back("Face_M_Detail") || !settle())
            return false;
    }
    // The personal area is left on show, not the hub. signOut can start from it directly, and
    // toHub finds the way from it for other steps.
    return true;
}

bool DayWalk::signOut()
{
    // In a plain lap the personal area is still on show from the step before. After a silent
    // sign-out attempt the walk stands on the hub, so the area is opened again.
    if (!shown() || !shown()->inherits("Face_M_Detail")) {
        if (!toHub())
            return false;
        const QPointer<DisplayObject> left = shown();
        tap(qobject_cast<SymbolScreen *>(shown())->part(QStringLiteral("mc_Down.mc_Mine")));
        if (!arrive("Face_M_Detail", left) || !settle())
            return false;
    }
    QPointer<DisplayObject> left = shown();
    Face_Top *top = qobject_cast<SymbolScreen *>(shown())->sprite_Top.data();
    // If the top bar or its button is missing this comes to a null, which tap records as a missing
    // part.
    tap(top && top->sprite_Top ? top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")) : nullptr);
    if (!arrive("Face_M_Set", left))
        return false;
    auto *menu = qobject_cast<Face_M_Set *>(shown());
    // Without an exit row indexOf gives -1 and value a null, so tap records the failure.
    tap(menu->arr_Movie.value(int(menu->arr_Row_Id.indexOf(Face_M_Set::RowExit))));
    // Looked at right after the tap without a wait, so the panel has to be made within the tap
    // itself.
    if (!menu->sprite_ExitTips)
        return fail(QStringLiteral("no sign-out panel"));
    left = shown();
    tap(menu->sprite_ExitTips->findByPath(QStringLiteral("mc_Panel.btn_Yes")));
    return arrive("Face_Start", left) && settle();
}

bool DayWalk::silently(Step step)
{
    m_service->setSilent(true);
    if (step == Step::SignIn) {
        // Success and refusal set the same flag, since all that matters is that the sign-in ends.
        // It is shared because a callback may come after this function has returned.
        const auto answered = std::make_shared<bool>(false);
        new Net_Login([answered] { *answered = true; }, [answered] { *answered = true; });
        if (!QTest::qWaitFor([answered] { return *answered; }, WaitMs))
            return fail(QStringLiteral("the sign-in never gave up"));
    } else {
        // The step's door on the hub; what it opens waits on a service that
        // does not answer.
        if (!toHub())
            return false;
        auto *hub = qobject_cast<Face_HomePage *>(shown());
        static const QHash<Step, QString> Doors = {
            {Step::Dictations, QStringLiteral("btn_LanguageListen")},
            {Step::Arithmetic, QStringLiteral("btn_MathCount")},
            {Step::Book, QStringLiteral("btn_DivozOdedur")},
            {Step::ClassRoom, QStringLiteral("mc_Down.mc_Class")},
            {Step::PersonalArea, QStringLiteral("mc_Down.mc_Mine")},
            {Step::SignOut, QStringLiteral("mc_Down.mc_Mine")},
        };
        // The drills have no named button, so the first exercise tile stands for them. The
        // personal area and the sign-out share one door.
        tap(step == Step::Drills ? hub->arr_Exercise_Movie.value(0).data() : hub->part(Doors.value(step)));
    }
    // Every wait gives up at its bound; the service then answers again.
    const bool settled = settle();
    // Switched back before the result is looked at, so a failed settle does not leave the service
    // silent.
    m_service->setSilent(false);
    // A tip about the failure is put away; the walk goes on from the hub.
    if (!settled || !closeTips())
        return false;
    // A sign-in may have no hub to return to yet, so it ends here. The other steps settle again,
    // now with answers, and return to the hub.
    return step == Step::SignIn || (settle() && toHub());
}

bool DayWalk::walkStep(Step step, const Lap &lap)
{
    // The silent attempt comes before the real step and does not replace it, so the step also
    // shows that the application recovers after the service was silent.
    if (lap.silentSteps.contains(step) && !silently(step))
        return false;
    switch (step) {
    case Step::SignIn:
        return signIn();
    case Step::Drills:
        return drills(lap.drillRuns);
    case Step::Dictations:
        return dictations(lap.dictations);
    case Step::Arithmetic:
        return arithmetic(lap.arithmeticRuns);
    case Step::Book:
        return book();
    case Step::ClassRoom:
        return classRoom();
    case Step::PersonalArea:
        return personalArea();
    case Step::SignOut:
        return signOut();
    }
    return false;
}

bool DayWalk::walk(const Lap &lap)
{
    m_failure.clear();
    // Sign-in stands at both ends, so a lap finishes signed in on the hub and the next can follow.
    // A lap with a silent sign-in plays it both times.
    static const Step Steps[] = {Step::SignIn, Step::Drills, Step::Dictations, Step::Arithmetic, Step::Book,
                                 Step::ClassRoom, Step::PersonalArea, Step::SignOut, Step::SignIn};
    for (const Step step : Steps) {
        if (!walkStep(step, lap))
            return false;
    }
    // What the service recorded and the doubles' logs of what they played
    // are the test's, not the day's.
    m_service->clear();
    TestMicrophone::install();
    TestSoundChannel::install(true);
    return true;
}
