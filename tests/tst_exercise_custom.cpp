// The custom list screen against the stand-in service: loading a list under
// its flag (waiting, at once, late replies that must find their list again),
// the controller's hand-over and its failure, the grid's geometry, the tile
// colours, deleting questions (never by a drag) and the whole list, the edit
// mode, the start button and the pressed looks.
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Face/Face_HP_Exercise_Custom.h"
#include "HomePage/Net/Net_HP_DeleteCustom.h"
#include "HomePage/Net/Net_HP_DeleteExam.h"
#include "HomePage/Net/Net_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_AddExam.h"
#include "HomePage/Show/Show_HP_Exercise_Answer.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face_Language_Add.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/SceneDump.h"
#include "support/Settle.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QGraphicsView>
#include <QPointingDevice>
#include <QtTest>

#include <memory>

namespace {

using V = Var_HomePage;
using Fields = QList<QPair<QString, QString>>;

// Replies in these tests are delayed by at most 150 ms, well inside TimeoutMs. WaitMs, five times
// as long at 3000 ms, bounds the polling waits, so the case where no answer ever comes can still
// end in a time-out before the test gives up on it.
constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
const QString Fetch = QStringLiteral("user.CG_GetAddCustomTopic");
const QString DelTopic = QStringLiteral("user.DX_DelTopic");
const QString DelCustom = QStringLiteral("user.DX_DelCustomSetting");
const QStringList Events{QStringLiteral("FunExit"), QStringLiteral("FunDoExam"), QStringLiteral("FunAddExam")};
// The open exercise: second in the subscribed list, so its position and
// identity differ.
constexpr int ExerciseId = 31;
constexpr int ExerciseSys = 2;
// Positions 0, 1 and 2 hold ids 71, 72 and 73. Position and id differ on purpose: the tests ask
// for a list by position 1 and expect customid 72 in the request, so mixing up the two shows at
// once.
const QList<int> ListIds{71, 72, 73};

// One question as a test writes it down. itemsReply turns it into reply XML, where words becomes
// ciyu and word stays word, and loadList puts it straight into a CustomListRecord, so both ways of
// filling a list start from the same values.
struct Question
{
    int id = 0;
    QString words;
    QString word;
    int pass = 0;
};

// Ids run from 500, so the id for tile i is 500 + i, and pass alternates starting with 0. For n =
// 4 the passes are 0 1 0 1, two passed; for n = 3 they are 0 1 0, one passed. The deletion tests
// rely on both patterns, and n = 0 gives an empty list.
QList<Question> questions(int n)
{
    QList<Question> list;
    for (int i = 0; i < n; ++i)
        list.append({500 + i, QStringLiteral("词%1").arg(i), QStringLiteral("字%1").arg(i), i % 2});
    return list;
}

StandInReply itemsReply(const QList<Question> &items)
{
    QString xml;
    // The texts are escaped because they go into XML: a question worded a&<b> would otherwise
    // break the reply. Each arg call fills the lowest places still open, so the id takes %1, the
    // two texts %2 and %3 together, and pass %4.
    for (const Question &q : items) {
        xml += QStringLiteral("<item><topicid>%1</topicid><ciyu>%2</ciyu><word>%3</word><pass>%4</pass></item>")
                   .arg(q.id)
                   .arg(q.words.toHtmlEscaped(), q.word.toHtmlEscaped())
                   .arg(q.pass);
    }
    return StandInReply::success(xml);
}

// Finds the record by the exercise's id and sys instead of by Exercise_Now, so the result does not
// depend on which exercise is open. Tests compare it with the open copies in V to see that both
// hold the same state.
std::shared_ptr<ExerciseDetailRecord> detail()
{
    return V::HP_Exercise_Data.value(V::FunFindExercise(ExerciseId, ExerciseSys));
}

// Two subscribed exercises; the second, of the given type, is open with the
// custom lists ListIds (names "L<id>", nothing loaded) in its record.
void openExercise(int type)
{
    // The count goes back to zero first, so the two appends land at positions 0 and 1 whatever the
    // last test left behind. The fixed index 1 used further down depends on that.
    V::HP_Exercise_Num = 0;
    V::FunAppendExercise(30, QStringLiteral("E30"), 0, 1, 1, 0, QString());
    V::FunAppendExercise(ExerciseId, QStringLiteral("E31"), type, ExerciseSys, 1, 0, QString());
    auto record = std::make_shared<ExerciseDetailRecord>();
    for (int id : ListIds) {
        record->addlistid.append(id);
        record->addlistname.append(QStringLiteral("L%1").arg(id));
        // Every list starts with a total of 12 and none passed, although no questions are loaded.
        // A value that no loaded list here produces makes it visible when a list is changed that
        // should have been left alone.
        record->addlisttotalnum.append(12);
        record->addlistpassnum.append(0);
        record->addlistdata.append(nullptr);
        record->addlistloader.append(LoadState::NotLoaded);
    }
    record->addlistnum = int(ListIds.size());
    // The record has to be in place and marked loaded, and Exercise_Now set, before
    // FunOpenExercise runs, because that call opens whichever exercise Exercise_Now points at.
    V::HP_Exercise_Data[1] = record;
    V::HP_Exercise_Loader[1] = LoadState::Loaded;
    V::Exercise_Now = 1;
    V::FunOpenExercise();
    // Makes position 1, list 72, the current one. The screen takes its title L72 from it, and
    // deleting the list sends its id, although neither is told the position by the test.
    V::Exercise_AddList_NowDo = 1;
    V::Custom_Exam_Num = 0;
}

// List k loaded with these questions, in the open copies and the record
// alike, with the detail reply's counts.
std::shared_ptr<CustomListRecord> loadList(int k, const QList<Question> &items)
{
    // Puts a list in place without any request, so a screen opened afterwards can show at once.
    // Needs openExercise to have run and k to be one of its positions. Summing pass gives the
    // passed count because pass is 0 or 1: questions(4) yields a total of 4 with 2 passed.
    auto list = std::make_shared<CustomListRecord>();
    int passed = 0;
    for (const Question &q : items) {
        list->examid.append(q.id);
        list->examwords.append(q.words);
        list->examword.append(q.word);
        list->exampass.append(q.pass);
        passed += q.pass;
    }
    list->examnum = int(items.size());
    V::Exercise_AddList_Data[k] = list;
    V::Exercise_AddList_Loader[k] = LoadState::Loaded;
    V::Exercise_AddList_TotalNum[k] = int(items.size());
    V::Exercise_AddList_PassNum[k] = passed;
    const auto record = detail();
    // Both holders get the same object, not a copy. Deleting a question rebuilds that object in
    // place, and the tests compare the raw pointers to prove that the open copies and the record
    // never drift apart.
    record->addlistdata[k] = list;
    record->addlistloader[k] = LoadState::Loaded;
    record->addlisttotalnum[k] = int(items.size());
    record->addlistpassnum[k] = passed;
    return list;
}

// Counts calls instead of keeping a flag, so a callback that runs twice, or success and failure
// both arriving, is caught. The callbacks hold it by reference, so it has to outlive the request
// that may still call them.
struct Outcome
{
    int successes = 0;
    int failures = 0;
};

} // namespace

// Each test gets its own service, stage and two-exercise setup from init. A test then scripts
// replies, prepares lists with loadList, and drives either a request object, the controller
// through open, or the bare view through show. The state under test is mostly static (V,
// Show_Face, Show_Loading), which is why cleanup has to undo it by hand.
class TestExerciseCustom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // loading a list
    void loadStoresInBoth();
    void loadedSendsNothing();
    void waiterSharesTheFetch();
    void droppedWithItsContext();
    void lateReply_data();
    void lateReply();

    // controller
    void controllerShowsThenRemovesPrevious();
    void controllerFailure_data();
    void controllerFailure();
    void controllerEvents_data();
    void controllerEvents();
    void controllerBuildsOneNext();

    // view
    void geometry_data();
    void geometry();
    void scene();
    void layout_data();
    void layout();
    void emptyList();
    void tileColours_data();
    void tileColours();
    void tilesTakeTouchesInTheGaps_data();
    void tilesTakeTouchesInTheGaps();
    void editSendsNothing();
    void startTap_data();
    void startTap();
    void touchFeedback();
    void tilePressFeedback_data();
    void tilePressFeedback();

    // deleting
    void deleteQuestion_data();
    void deleteQuestion();
    void deleteQuestionFailure();
    void dragNeverDeletes_data();
    void dragNeverDeletes();
    void deleteWires();
    void deleteList_data();
    void deleteList();

private:
    void placeStage(double height = 960);
    Face_HP_Exercise_Custom *show(double height = 960);
    // Looks the tile up in the view's current list on each call. The grid is built anew when edit
    // mode changes or a question goes, so a tile pointer kept across either must not be reused.
    MovieClip *tile(int i) const { return m_view->arr_Exam_Movie.value(i); }
    // Screen units are the view's own coordinates, 640 wide; stage pixels are half of that. A drag
    // of 30 screen units therefore reaches the stage as 15 pixels. press, move and release take
    // screen units and convert here.
    QPointF toStage(const QPointF &screen) const { return m_view->sprite_Custom->localToStage(screen); }
    // Goes through the stage and back, because an object deep in the grid has its own local
    // coordinates. The result can be offset in screen units and handed to press, move or release.
    QPointF centreOf(DisplayObject *object) const
    {
        return m_view->sprite_Custom->stageToLocal(object->localToStage(object->bounds().center()));
    }
    void tap(DisplayObject *object);
    void press(const QPointF &screen) { m_stage->pointerDown(toStage(screen)); }
    // The test clock moves on by 60 before each step, so the steps of a drag lie apart in time
    // instead of all falling on one instant.
    void move(const QPointF &screen)
    {
        m_clock->advance(60);
        m_stage->pointerMove(toStage(screen));
    }
    void release(const QPointF &screen) { m_stage->pointerUp(toStage(screen)); }
    Face_Tips *tips() const;
    void pressTipsButton(Face_Tips *dialog, int index);
    DisplayObject *rightButton() const
    {
        return m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn"));
    }
    QString caption(MovieClip *button) const
    {
        return button->child<TextField>(QStringLiteral("txt_Name"))->text();
    }
    QString headerText(const QString &name) const
    {
        return qobject_cast<TextField *>(m_view->part(QStringLiteral("mc_Explanation.") + name))->text();
    }
    // QTRY macros return only from the function they stand in. When this wait fails the test is
    // marked failed, but the caller carries on with its next statement. The same holds for the
    // checks inside tap and pressTipsButton.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }
    // A screen on show before the controller, counting its removals.
    DisplayObject *showPrevious();
    // The controller, opened from whatever is on show.
    Show_HP_Exercise_Custom *open()
    {
        // The remove function is copied before the controller is built. Show_Face replaces it once
        // the new screen is shown, so reading it later, inside the lambda, would take down the new
        // screen instead of the previous one.
        const RemoveFunction removeShown = Show_Face::fun_Show_Remove;
        return new Show_HP_Exercise_Custom([removeShown] { if (removeShown) removeShown(); },
                                           Face_Parents::sprite_Parents);
    }
    template<typename T>
    QList<T *> controllers() const
    {
        // Only direct children count, so objects nested inside a screen are not picked up. A
        // controller that has asked for deferred deletion is still found until flushDeletes has
        // run.
        return Face_Parents::sprite_Parents->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // A QPointer, since the view belongs to the stage's tree: it turns null when the stage is
    // reset or the view is removed, and never dangles between tests.
    QPointer<Face_HP_Exercise_Custom> m_view;
    // Both devices are set up once in initTestCase and only borrowed here; cleanup does not
    // release them, so they carry over from test to test.
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    QStringList m_events;
    int m_previousRemoved = 0;
    // Requests that may outlive the statement starting them. They delete themselves when finished,
    // which turns the pointer null, and cleanup waits for exactly that. Requests that finish
    // inside their constructor are not entered.
    QList<QPointer<QObject>> m_requests;
};

void TestExerciseCustom::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
    m_key = devices.backKey;
    m_clock = devices.clock;
}

// The order matters: the service has to run before anything can send, and the session and exercise
// have to be set before a view reads them. placeStage comes last and builds the default 960 high
// stage that show reuses.
void TestExerciseCustom::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    Var_Basic::System_Type = 1;
    // Angle brackets in the session make sure it travels through a request unchanged: the tests
    // compare the received uid with this exact text.
    Var_Basic::User_Session = QStringLiteral("sess-<9>");
    Var_Net();
    openExercise(0);
    m_events.clear();
    m_previousRemoved = 0;
    placeStage();
}

void TestExerciseCustom::cleanup()
{
    // A request still out must not call into the next test.
    const QList<QPointer<QObject>> requests = std::exchange(m_requests, {});
    // The member list was emptied by the exchange beforehand, so if this wait fails and leaves
    // cleanup early, the next test does not wait for the same requests again.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(requests.cbegin(), requests.cend(), [](const auto &r) { return r.isNull(); }),
                             WaitMs);
    waitIdle();
    Show_Loading::FunRemove();
    // These statics would otherwise outlive the stage. The remove function may hold a lambda that
    // captures this test object and a screen about to be destroyed, so both are cleared before the
    // stage goes.
    Show_Face::sprite_Show = nullptr;
    Show_Face::fun_Show_Remove = nullptr;
    m_stage.reset();
    // Deferred deletions run while the service still exists, so controllers and requests freed
    // with the stage do not lose it first. Only then is the service stopped.
    TestSupport::flushDeletes();
    m_service.reset();
    Var_Basic::System_Android_Back = nullptr;
    TestSupport::useCommittedSettings();
}

void TestExerciseCustom::placeStage(double height)
{
    Var_Basic::Screen_Show_Height = height;
    // Half the canvas, so stage pixels and screen units differ.
    constexpr double scale = 0.5;
    // The old stage and everything it queued for deletion go before the new one is built.
    // Face_Parents is reached through static members, so two trees must not exist side by side.
    m_stage.reset();
    TestSupport::flushDeletes();
    // At 960 the stage is 320 by 480 pixels, and the root below is scaled by the same 0.5, so the
    // 640 by 960 screen fills it exactly. A test that forgets to convert between the two misses
    // its target.
    m_stage = std::make_unique<Stage>(QSize(int(640 * scale), int(height * scale)), 30);
    auto *root = new Face_Parents;
    root->setScaleXY(scale);
    m_stage->root()->addChild(root);
    Show_Loading::FunInit(height);
    Ass_Android_Back::FunRegister();
}

Face_HP_Exercise_Custom *TestExerciseCustom::show(double height)
{
    // The stage from init is kept when the height matches, and anything else gets a fresh one.
    // Lists must be loaded before this call, since the view reads the current list while it is
    // built.
    if (height != Var_Basic::Screen_Show_Height || !m_stage)
        placeStage(height);
    m_view = new Face_HP_Exercise_Custom;
    Face_Parents::hostLayer()->addChild(m_view);
    // Listeners are attached before FunShow, so an event sent while the view builds itself would
    // be recorded too. m_events keeps the order and repeats, which lets a test see a doubled
    // event.
    for (const QString &event : Events)
        m_view->addEventListener(event, [this, event](Event &) { m_events << event; });
    m_view->FunShow();
    return m_view;
}

DisplayObject *TestExerciseCustom::showPrevious()
{
    auto *previous = new DisplayObject;
    // The remove function counts every call and tolerates a screen that is already gone, thanks to
    // the guarded pointer. The controller tests read the count to see that the previous screen is
    // taken down exactly once on success and not at all on failure.
    Show_Face::FunShow(previous, [this, previous = QPointer<DisplayObject>(previous)] {
        ++m_previousRemoved;
        if (previous)
            previous->destroyLater();
    });
    return previous;
}

void TestExerciseCustom::tap(DisplayObject *object)
{
    QVERIFY(object);
    // The point is worked out once, before the press, so the release hits the same spot even if
    // the press changes the object. The clock does not move between the two, and nothing after the
    // release touches the object, which its own tap may have rebuilt or removed.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

Face_Tips *TestExerciseCustom::tips() const
{
    Face_Tips *found = nullptr;
    for (DisplayObject *child : m_view->children()) {
        // A closed dialog may still be a child while it waits for deletion. Its sprite_Tips is
        // gone by then, so testing that pointer tells an open dialog from a closed one without
        // flushing deletions first.
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

void TestExerciseCustom::pressTipsButton(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

// --- loading a list -----------------------------------------------------------------

void TestExerciseCustom::loadStoresInBoth()
{
    // The first question carries characters that XML reserves, and its word differs from its
    // words. That shows whether the reply is unescaped correctly and whether the two text fields
    // are kept apart.
    m_service->script(Fetch, itemsReply({{9, QStringLiteral("a&<b>"), QStringLiteral("b"), 1}, {10, QStringLiteral("同"), QStringLiteral("同"), 0}}));
    Outcome outcome;
    m_requests << new Net_HP_Exercise_Custom(1, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // The open entry is marked Loading as soon as the constructor returns. A second request for
    // the same list relies on this mark to join the fetch instead of sending its own.
    QCOMPARE(V::Exercise_AddList_Loader.at(1), int(LoadState::Loading));
    // The record never marks a fetch in flight.
    QCOMPARE(detail()->addlistloader.at(1), int(LoadState::NotLoaded));
    QTRY_COMPARE_WITH_TIMEOUT(outcome.successes, 1, WaitMs);
    QCOMPARE(outcome.failures, 0);

    const QList<RecordedRequest> sent = m_service->requests(Fetch);
    QCOMPARE(sent.size(), 1);
    // The comparison covers names, values and order. The request carries the exercise's id 31 and
    // its type 0, and the list's id 72 instead of its position 1. The exercise's sys, which is 2,
    // is not sent.
    QCOMPARE(sent.first().fields, (Fields{{"uid", "sess-<9>"}, {"id", "31"}, {"type", "0"}, {"customid", "72"}}));
    const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.at(1);
    QVERIFY(list);
    QCOMPARE(list->examnum, 2);
    QCOMPARE(list->examid, (QList<int>{9, 10}));
    QCOMPARE(list->examwords, (QStringList{QStringLiteral("a&<b>"), QStringLiteral("同")}));
    QCOMPARE(list->examword, (QStringList{QStringLiteral("b"), QStringLiteral("同")}));
    QCOMPARE(list->exampass, (QList<int>{1, 0}));
    QCOMPARE(V::Exercise_AddList_Loader.at(1), int(LoadState::Loaded));
    // One object for both holders.
    QCOMPARE(detail()->addlistdata.at(1).get(), list.get());
    QCOMPARE(detail()->addlistloader.at(1), int(LoadState::Loaded));
    for (int other : {0, 2}) {
        QVERIFY(!V::Exercise_AddList_Data.at(other));
        QCOMPARE(V::Exercise_AddList_Loader.at(other), int(LoadState::NotLoaded));
    }
}

void TestExerciseCustom::loadedSendsNothing()
{
    loadList(1, questions(2));
    Outcome outcome;
    new Net_HP_Exercise_Custom(1, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // Before the constructor returns.
    QCOMPARE(outcome.successes, 1);
    // A position holding no list fails, also at once.
    new Net_HP_Exercise_Custom(3, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QCOMPARE(outcome.failures, 1);
    // Settling gives a late second callback or a stray request the chance to show up before the
    // counts are checked again.
    QVERIFY(TestSupport::settle());
    QCOMPARE(outcome.successes, 1);
    QVERIFY(m_service->requests(Fetch).isEmpty());
}

void TestExerciseCustom::waiterSharesTheFetch()
{
    m_service->script(Fetch, itemsReply(questions(3)).delayed(150));
    Outcome preload;
    Outcome waiter;
    m_requests << new Net_HP_Exercise_Custom(1, [&preload] { ++preload.successes; }, [&preload] { ++preload.failures; });
    // The first fetch is held back for 150 ms, so this request finds the list already Loading.
    // Both callers must be told of success, yet only one request may reach the service.
    m_requests << new Net_HP_Exercise_Custom(1, [&waiter] { ++waiter.successes; }, [&waiter] { ++waiter.failures; });
    QTRY_COMPARE_WITH_TIMEOUT(waiter.successes, 1, WaitMs);
    QCOMPARE(preload.successes, 1);
    QCOMPARE(waiter.failures + preload.failures, 0);
    QCOMPARE(m_service->requests(Fetch).size(), 1);
    QCOMPARE(V::Exercise_AddList_Data.at(1)->examnum, 3);
}

void TestExerciseCustom::droppedWithItsContext()
{
    // The screen that asked goes while the fetch is out: the list's entry is
    // free for the next load, and nobody is called, also when the answer comes.
    m_service->script(Fetch, itemsReply(questions(2)).delayed(TimeoutMs / 4));
    auto *context = new QObject;
    Outcome outcome;
    QPointer<Net_HP_Exercise_Custom> request = new Net_HP_Exercise_Custom(
        1, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; }, context);
    QCOMPARE(V::Exercise_AddList_Loader.at(1), int(LoadState::Loading));
    // Deleting the context ends the request as well, but by deferred deletion, so the flush has to
    // come before the pointer is checked. The entry must return to NotLoaded: left at Loading,
    // later loads would wait for an answer nobody handles.
    delete context;
    TestSupport::flushDeletes();
    QVERIFY(!request);
    QCOMPARE(V::Exercise_AddList_Loader.at(1), int(LoadState::NotLoaded));
    waitIdle();
    QCOMPARE(outcome.successes + outcome.failures, 0);
    QVERIFY(!V::Exercise_AddList_Data.at(1));
}

void TestExerciseCustom::lateReply_data()
{
    QTest::addColumn<QString>("change");   // made while the fetch of list 72 (at 1) is out
    QTest::addColumn<bool>("answered");    // else refused
    QTest::addColumn<int>("storedAt");     // where list 72 then stands with its questions; -1 nowhere
    QTest::addColumn<bool>("success");
    // List 72 starts at position 1. A list made in front pushes it to 2, deleting position 0 pulls
    // it to 0, and deleting position 1 removes it, so the request has to search by id when the
    // answer comes. In the last row storedAt is not used, because the test returns before reading
    // it.
    QTest::newRow("a list made in front") << QStringLiteral("insert") << true << 2 << true;
    QTest::newRow("the list before it deleted") << QStringLiteral("remove 0") << true << 0 << true;
    QTest::newRow("the list itself deleted") << QStringLiteral("remove 1") << true << -1 << false;
    QTest::newRow("another exercise opened") << QStringLiteral("open") << true << -1 << false;
    QTest::newRow("made in front, then refused") << QStringLiteral("insert") << false << -1 << false;
    QTest::newRow("loaded and changed meanwhile") << QStringLiteral("loaded") << true << -1 << true;
}

void TestExerciseCustom::lateReply()
{
    QFETCH(QString, change);
    QFETCH(bool, answered);
    QFETCH(int, storedAt);
    QFETCH(bool, success);
    const StandInReply reply = answered ? itemsReply(questions(4)) : StandInReply::refused(QStringLiteral("busy"));
    m_service->script(Fetch, reply.delayed(150));
    Outcome outcome;
    m_requests << new Net_HP_Exercise_Custom(1, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // Waits until the service has recorded the request, so the change below is made while the
    // answer is still on its way and not before the question was asked.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Fetch).size(), 1, WaitMs);

    std::shared_ptr<CustomListRecord> kept;
    if (change == QLatin1String("insert")) {
        V::FunInsertCustomList(99, QStringLiteral("new"));
        // Rebuilt from the open copies, the record holds no fetch in flight.
        QCOMPARE(detail()->addlistloader, (QList<int>{2, 0, 0, 0}));
    } else if (change == QLatin1String("remove 0")) {
        V::FunRemoveCustomList(0);
    } else if (change == QLatin1String("remove 1")) {
        V::FunRemoveCustomList(1);
    } else if (change == QLatin1String("open")) {
        V::Exercise_Now = 0;
        V::FunOpenExercise();
    } else if (change == QLatin1String("loaded")) {
        // A later fetch stored the list first and a question was deleted since.
        kept = loadList(1, questions(1));
    }
    // Waiting for the sum lets either outcome end the wait, so a wrong one shows as a clear
    // mismatch on the next check instead of a time-out.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.successes + outcome.failures, 1, WaitMs);
    QCOMPARE(outcome.successes, success ? 1 : 0);

    if (change == QLatin1String("open")) {
        // The exercise's record is left as it was, the open one untouched.
        QCOMPARE(V::Exercise_AddList_Num, 0);
        // Reopens exercise 31, so that the loop below sees its lists as the record kept them.
        // Since exercise 30 was open when the answer came, none of them may have been filled.
        V::Exercise_Now = 1;
        V::FunOpenExercise();
    }
    if (kept) {
        QCOMPARE(V::Exercise_AddList_Data.at(1).get(), kept.get());
        QCOMPARE(kept->examnum, 1);
        QCOMPARE(detail()->addlistdata.at(1).get(), kept.get());
        return;
    }
    const std::shared_ptr<ExerciseDetailRecord> record = detail();
    // Checks each open list against the record entry with the same id. Only the position storedAt
    // may hold data, and with -1 no position matches, so every list but the new one has to be
    // empty and NotLoaded in both holders.
    for (int k = 0; k < V::Exercise_AddList_Num; ++k) {
        const int id = V::Exercise_AddList_Id.at(k);
        const int at = V::FunFindCustomList(*record, id);
        QVERIFY(at >= 0);
        const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.at(k);
        if (id == 99) {
            QCOMPARE(list->examnum, 0);
            QCOMPARE(V::Exercise_AddList_Loader.at(k), int(LoadState::Loaded));
            continue;
        }
        const bool stored = k == storedAt;
        if (stored)
            QCOMPARE(id, 72);
        QCOMPARE(bool(list), stored);
        QCOMPARE(V::Exercise_AddList_Loader.at(k), stored ? int(LoadState::Loaded) : int(LoadState::NotLoaded));
        QCOMPARE(record->addlistdata.at(at).get(), list.get());
        QCOMPARE(record->addlistloader.at(at), stored ? int(LoadState::Loaded) : int(LoadState::NotLoaded));
        if (stored)
            QCOMPARE(list->examnum, 4);
    }
}

// --- controller ----------------------------------------------------------------------

void TestExerciseCustom::controllerShowsThenRemovesPrevious()
{
    m_service->script(Fetch, itemsReply(questions(3)).delayed(100));
    QPointer<DisplayObject> previous = showPrevious();
    // While the list loads, the previous screen stays on show under the loading overlay. It is
    // removed only after the new screen is up, so there is no moment without a screen and a failed
    // load has something to fall back to.
    QPointer<Show_HP_Exercise_Custom> controller = open();
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载自定义练习..."));
    QCOMPARE(Show_Face::sprite_Show.data(), previous.data());
    QCOMPARE(m_previousRemoved, 0);

    // The controller pointer is tested first because a failed load deletes the controller; the
    // wait then simply fails instead of reading through a null pointer.
    QTRY_VERIFY_WITH_TIMEOUT(controller && controller->sprite_Custom, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Show_Face::sprite_Show.data(), controller->sprite_Custom.data());
    QCOMPARE(m_previousRemoved, 1);
    QCOMPARE(controller->sprite_Custom->arr_Exam_Movie.size(), 3);
    QCOMPARE(V::Custom_Exam_Num, 3);

    // Its own remove function takes its screen down.
    QPointer<Face_HP_Exercise_Custom> view = controller->sprite_Custom.data();
    controller->FunRemove();
    TestSupport::flushDeletes();
    QVERIFY(!view);
    QVERIFY(!controller);
}

void TestExerciseCustom::controllerFailure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("time-out") << StandInReply::neverAnswer();
}

void TestExerciseCustom::controllerFailure()
{
    QFETCH(StandInReply, reply);
    m_service->script(Fetch, reply);
    QPointer<DisplayObject> previous = showPrevious();
    QPointer<Show_HP_Exercise_Custom> controller = open();
    // With no success to wait for, the overlay going away marks the end of the attempt. In the
    // time-out row this happens only once the request gives up by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    TestSupport::flushDeletes();
    QVERIFY(!controller);
    QVERIFY(previous);
    QCOMPARE(Show_Face::sprite_Show.data(), previous.data());
    QCOMPARE(m_previousRemoved, 0);
    // The entry must go back to NotLoaded, or opening the list again would not fetch it.
    QCOMPARE(V::Exercise_AddList_Loader.at(1), int(LoadState::NotLoaded));
    QVERIFY(!V::Exercise_AddList_Data.at(1));
}

void TestExerciseCustom::controllerEvents_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("next"); // the controller built; "" none
    QTest::newRow("FunExit") << QStringLiteral("FunExit") << QStringLiteral("detail");
    QTest::newRow("FunDoExam") << QStringLiteral("FunDoExam") << QStringLiteral("answer");
    QTest::newRow("FunAddExam") << QStringLiteral("FunAddExam") << QStringLiteral("add");
}

void TestExerciseCustom::controllerEvents()
{
    QFETCH(QString, event);
    QFETCH(QString, next);
    loadList(1, questions(2));
    // Starts at 1 so that the drill's change to 2 can be told from the other two events, which
    // must leave the value alone.
    V::Exercise_DoDetail = 1;
    showPrevious();
    QPointer<Show_HP_Exercise_Custom> controller = open();
    // Loaded already: shown at once, nothing sent.
    QVERIFY(controller->sprite_Custom);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(m_service->requests(Fetch).isEmpty());

    // The editor host of a type without an editor shows its tip alone.
    if (next == QLatin1String("add"))
        V::Exercise_Type = 2;
    controller->sprite_Custom->dispatchEvent(event);
    const QList<Show_HP_Exercise_Detail *> details = controllers<Show_HP_Exercise_Detail>();
    const QList<Show_HP_Exercise_Answer *> answers = controllers<Show_HP_Exercise_Answer>();
    const QList<Show_HP_AddExam *> adds = controllers<Show_HP_AddExam>();
    QCOMPARE(details.size(), next == QLatin1String("detail") ? 1 : 0);
    QCOMPARE(answers.size(), next == QLatin1String("answer") ? 1 : 0);
    QCOMPARE(adds.size(), next == QLatin1String("add") ? 1 : 0);
    QCOMPARE(V::Exercise_DoDetail, next == QLatin1String("answer") ? 2 : 1);
    // Unlike the other two, this controller has its screen up when the event returns, so it has
    // already used its remove function. The flush alone must be enough to end the list's
    // controller.
    if (!adds.isEmpty()) {
        // The editor is on show: it removed this screen.
        TestSupport::flushDeletes();
        QVERIFY(!controller);
        QVERIFY(adds.first()->sprite_Add);
        return;
    }
    // The next one removes this screen through the function it was given,
    // at once when its screen could show at once.
    const RemoveFunction remove = details.isEmpty() ? answers.first()->fun_Remove : details.first()->fun_Remove;
    if (remove)
        remove();
    TestSupport::flushDeletes();
    QVERIFY(!controller);
}

void TestExerciseCustom::controllerBuildsOneNext()
{
    loadList(1, questions(2));
    showPrevious();
    QPointer<Show_HP_Exercise_Custom> controller = open();
    QVERIFY(controller->sprite_Custom);
    controller->sprite_Custom->dispatchEvent(QStringLiteral("FunDoExam"));
    QCOMPARE(controllers<Show_HP_Exercise_Answer>().size(), 1);
    // The drill's controller is loading (its overlay is up): events repeated
    // meanwhile build nothing more.
    Show_Loading::FunShow(QStringLiteral("加载练习..."));
    controller->sprite_Custom->dispatchEvent(QStringLiteral("FunDoExam"));
    controller->sprite_Custom->dispatchEvent(QStringLiteral("FunExit"));
    // The back key counts as an exit request as well, so while the overlay is up it must be
    // ignored just like the two dispatched events.
    m_key->press();
    QCOMPARE(controllers<Show_HP_Exercise_Answer>().size(), 1);
    QCOMPARE(controllers<Show_HP_Exercise_Detail>().size(), 0);
    // Its load failed: the overlay went and this screen is in use again.
    Show_Loading::FunRemove();
    controllers<Show_HP_Exercise_Answer>().first()->deleteLater();
    TestSupport::flushDeletes();
    // A guard that is set once and never released would pass everything above and leave the user
    // stuck on this screen. This exit after the failed drill shows that events are accepted again.
    controller->sprite_Custom->dispatchEvent(QStringLiteral("FunExit"));
    QCOMPARE(controllers<Show_HP_Exercise_Detail>().size(), 1);
}

// --- view ------------------------------------------------------------------------------

void TestExerciseCustom::geometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("num");
    QTest::addColumn<double>("width");
    QTest::addColumn<QPointF>("lastTile");
    QTest::addColumn<QPointF>("addTile");
    QTest::addColumn<double>("content");
    // Tile i stands at x = 25 + column * (width + 10) and y = 25 + row * 80. With 8 questions,
    // tile 7 is in column 3 of row 1, at 475, 105. The add tile takes index 8, which opens row 2
    // at 25, 185. Three rows give a content height of 3 * 80 + 40 = 280.
    QTest::newRow("8 questions, 4 a row") << 0 << 8 << 140.0 << QPointF(475, 105) << QPointF(25, 185) << 280.0;
    QTest::newRow("7 questions, 4 a row") << 1 << 7 << 140.0 << QPointF(325, 105) << QPointF(475, 105) << 200.0;
    // Idioms stand three in a row with a step of 200. The fourth question has index 3, so it
    // starts row 1 at 25, 105, and the add tile follows at 225, 105. Two rows make 2 * 80 + 40 =
    // 200.
    QTest::newRow("idioms, 4 questions") << 3 << 4 << 190.0 << QPointF(25, 105) << QPointF(225, 105) << 200.0;
    QTest::newRow("idioms, 3 questions") << 3 << 3 << 190.0 << QPointF(425, 25) << QPointF(25, 105) << 200.0;
    QTest::newRow("words, 1 question") << 9 << 1 << 140.0 << QPointF(25, 25) << QPointF(175, 25) << 120.0;
}

void TestExerciseCustom::geometry()
{
    QFETCH(int, type);
    QFETCH(int, num);
    QFETCH(double, width);
    QFETCH(QPointF, lastTile);
    QFETCH(QPointF, addTile);
    QFETCH(double, content);
    openExercise(type);
    loadList(1, questions(num));
    show();
    QCOMPARE(m_view->arr_Exam_Movie.size(), num);
    QCOMPARE(tile(0)->pos(), QPointF(25, 25));
    QCOMPARE(tile(num - 1)->pos(), lastTile);
    QCOMPARE(m_view->addTile()->pos(), addTile);
    QCOMPARE(m_view->num_ShowDetail_Height, content);
    QCOMPARE(m_view->list()->childByName(QStringLiteral("mc_Back"))->height(), content);
    for (int i = 0; i < num; ++i) {
        QCOMPARE(tile(i)->childByName(QStringLiteral("mc_Back"))->width(), width);
        QCOMPARE(tile(i)->childByName(QStringLiteral("mc_Press"))->width(), width);
        QCOMPARE(tile(i)->child<TextField>(QStringLiteral("txt_Name"))->fieldWidth(), width);
    }
    QCOMPARE(m_view->addTile()->childByName(QStringLiteral("mc_Back"))->width(), width);
    DisplayObject *label = m_view->addTile()->childByName(QStringLiteral("mc_Text"));
    // The label has to stay centred when the tile is wider than usual: its middle is at 70 on a
    // tile of 140 and at 95 on one of 190.
    QCOMPARE(label->x() + label->width() / 2, width / 2);
    // Pressed, the add tile keeps its shape.
    const QPointF onAdd = m_view->addTile()->localToStage(QPointF(width / 2, 30));
    m_stage->pointerDown(onAdd, 1);
    // A change of frame can bring back the symbol's own parts at their own size, so width and
    // label are measured again in the pressed frame and once more after the release.
    QCOMPARE(m_view->addTile()->currentFrame(), 2);
    QCOMPARE(m_view->addTile()->childByName(QStringLiteral("mc_Back"))->width(), width);
    label = m_view->addTile()->childByName(QStringLiteral("mc_Text"));
    QCOMPARE(label->x() + label->width() / 2, width / 2);
    m_stage->pointerUp(onAdd, 1);
    QCOMPARE(m_view->addTile()->currentFrame(), 1);
    QCOMPARE(m_view->addTile()->childByName(QStringLiteral("mc_Back"))->width(), width);
}

void TestExerciseCustom::layout_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("num");
    QTest::newRow("960, a short list") << 960.0 << 5;
    QTest::newRow("1136, a list taller than its window") << 1136.0 << 60;
}

void TestExerciseCustom::layout()
{
    QFETCH(double, height);
    QFETCH(int, num);
    openExercise(4);
    loadList(1, questions(num));
    show(height);
    const double top = m_view->window()->y();
    QCOMPARE(m_view->startButton()->y(), height - 140);
    QCOMPARE(m_view->deleteButton()->y(), height - 250);
    QCOMPARE(caption(m_view->startButton()), QStringLiteral("开始练习"));
    QCOMPARE(caption(m_view->deleteButton()), QStringLiteral("删除自定义练习"));
    // The icon's frame is the exercise type plus one, so type 4 shows frame 5.
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Explanation.mc_Icon")))->currentFrame(), 5);
    DisplayObject *second = m_view->part(QStringLiteral("mc_Back_Second"));
    QCOMPARE(second->y() + second->height(), height);
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("L72"));
    QCOMPARE(m_view->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("编辑"));

    // The integer division gives the add tile's row, counted from 0. With 5 questions it is row 1,
    // so two rows and a height of 200; with 60 it is row 15, so sixteen rows and 1320.
    const double content = (num / 4 + 1) * 80.0 + 40;
    // The first pass checks normal mode, and the tap at its end switches to edit mode for the
    // second. Editing shows the delete button, whose top is at height - 250, so the window ends
    // 280 above the bottom instead of 170.
    for (int edit : {0, 1}) {
        const double window = height - (edit ? 280 : 170) - top;
        QCOMPARE(m_view->int_Edit, edit);
        QCOMPARE(m_view->window()->height(), window);
        QCOMPARE(m_view->num_ShowMask_Height, window);
        QCOMPARE(m_view->deleteButton()->isVisible(), edit == 1);
        // The range is zero or negative: it is how far the list may move up until its end meets
        // the window's lower edge. Content that fits cannot be moved at all. In the tall case the
        // range is the window's height minus 1320.
        QCOMPARE(m_view->move_Detail->num_Move_Range, content > window ? window - content : 0.0);
        QCOMPARE(m_view->list()->mask(), m_view->window());
        tap(rightButton());
    }
}

void TestExerciseCustom::emptyList()
{
    loadList(1, {});
    // The detail reply counted questions the list no longer holds.
    V::Exercise_AddList_TotalNum[1] = 12;
    show();
    QVERIFY(m_view->arr_Exam_Movie.isEmpty());
    QCOMPARE(m_view->addTile()->pos(), QPointF(25, 25));
    QCOMPARE(m_view->startButton()->currentFrame(), 3);
    QCOMPARE(caption(m_view->startButton()), QStringLiteral("开始练习"));
    QCOMPARE(headerText(QStringLiteral("txt_TotalNum")), QStringLiteral("0"));
    QCOMPARE(headerText(QStringLiteral("txt_PassNum")), QStringLiteral("0"));
    // Building the screen corrects the old count of 12 from the list itself, in the open copy and
    // in the record, so the exercise's detail cannot go on showing questions that are gone.
    QCOMPARE(V::Exercise_AddList_TotalNum.at(1), 0);
    QCOMPARE(detail()->addlisttotalnum.at(1), 0);
    QCOMPARE(V::Custom_Exam_Num, 0);
    // A touch on the disabled button neither lights it nor starts anything.
    tap(m_view->startButton());
    QCOMPARE(m_view->startButton()->currentFrame(), 3);
    QVERIFY(m_events.isEmpty());
    // The add tile still works.
    tap(m_view->addTile());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunAddExam")});
}

void TestExerciseCustom::tileColours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("colours"); // per character of the shown text

    // A braced list cannot stand to the right of the << operator, so this small helper turns it
    // into a QList first.
    const auto c = [](std::initializer_list<int> values) { return QList<int>(values); };
    // Types 0 and 1 pick out the target character wherever it occurs, here at positions 0 and 2.
    // Passed tiles use blue on dark grey text, the others cyan on white. Types 3 and 5 use one
    // colour throughout, and types 7 and 9 show word instead of words.
    QTest::newRow("homophone, target twice, passed")
        << 0 << QStringLiteral("同心同德") << QStringLiteral("同") << 1 << QStringLiteral("同心同德")
        << c({0x0066CC, 0x333333, 0x0066CC, 0x333333});
    QTest::newRow("homophone, target twice, not passed")
        << 0 << QStringLiteral("同心同德") << QStringLiteral("同") << 0 << QStringLiteral("同心同德")
        << c({0x00FFFF, 0xFFFFFF, 0x00FFFF, 0xFFFFFF});
    QTest::newRow("polyphone, target last") << 1 << QStringLiteral("音乐") << QStringLiteral("乐") << 1
                                            << QStringLiteral("音乐") << c({0x333333, 0x0066CC});
    QTest::newRow("idiom: one ink") << 3 << QStringLiteral("一心一意") << QStringLiteral("一") << 0
                                    << QStringLiteral("一心一意") << c({0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    QTest::newRow("synonym: one ink") << 5 << QStringLiteral("美丽") << QStringLiteral("美") << 1
                                      << QStringLiteral("美丽") << c({0x333333, 0x333333});
    QTest::newRow("words: the word shown") << 7 << QStringLiteral("pīn yīn") << QStringLiteral("拼音") << 0
                                           << QStringLiteral("拼音") << c({0xFFFFFF, 0xFFFFFF});
    QTest::newRow("words (9): passed") << 9 << QStringLiteral("x") << QStringLiteral("天空") << 1
                                       << QStringLiteral("天空") << c({0x333333, 0x333333});
}

void TestExerciseCustom::tileColours()
{
    QFETCH(int, type);
    QFETCH(QString, words);
    QFETCH(QString, word);
    QFETCH(int, pass);
    QFETCH(QString, shown);
    QFETCH(QList<int>, colours);
    openExercise(type);
    loadList(1, {{1, words, word, pass}});
    show();
    auto *field = tile(0)->child<TextField>(QStringLiteral("txt_Name"));
    QCOMPARE(field->text(), shown);
    QList<int> seen;
    // Reads the colour at each character and drops the alpha byte, since the expected values hold
    // only red, green and blue.
    for (int i = 0; i < shown.size(); ++i)
        seen.append(int(field->colorAt(i).rgb() & 0xFFFFFF));
    QCOMPARE(seen, colours);
    const int frame = pass == 1 ? 1 : 2;
    QCOMPARE(tile(0)->currentFrame(), frame);
    auto *mark = tile(0)->child<MovieClip>(QStringLiteral("mc_Delete"));
    QCOMPARE(mark->currentFrame(), frame);
    QVERIFY(!mark->isVisible());
    // Edit mode builds it again with the mark shown and the same colours.
    tap(rightButton());
    // The old tile was replaced when edit mode began, so the mark must be looked up again; the
    // pointer from before belongs to a tile that is going away.
    mark = tile(0)->child<MovieClip>(QStringLiteral("mc_Delete"));
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->currentFrame(), frame);
    QCOMPARE(tile(0)->child<TextField>(QStringLiteral("txt_Name"))->colorAt(0).rgb() & 0xFFFFFF, uint(colours.first()));
}

void TestExerciseCustom::tilesTakeTouchesInTheGaps_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("four per row") << 0;
    QTest::newRow("idioms, three per row, wider than the symbol") << 3;
}

// Tiles are drawn 70 high on rows 80 apart; each takes the touches of the
// gap's half next to it, over its whole width.
void TestExerciseCustom::tilesTakeTouchesInTheGaps()
{
    QFETCH(int, type);
    openExercise(type);
    const int n = Face_HP_Exercise_Custom::FunRowNum(type);
    const double w = Face_HP_Exercise_Custom::FunTileWidth(n);
    // Two full rows put tile n directly under tile 0 and push the add tile to the start of the
    // third row, so each gap that is tried has a known neighbour above and below.
    loadList(1, questions(2 * n));
    m_service->script(DelTopic, StandInReply::success());
    show();
    tap(rightButton());
    DisplayObject *grid = m_view->list();
    // Takes grid coordinates and asks the stage what lies on top there, which is the same question
    // a real touch raises. It therefore also notices a neighbour or the grid itself covering the
    // gap.
    const auto hit = [&](double x, double y) { return m_stage->root()->hitTest(grid->localToStage(QPointF(x, y))); };
    const QPointF first = tile(0)->pos();
    QCOMPARE(first, QPointF(25, 25));
    QCOMPARE(hit(first.x() + w - 3, first.y() - 4), tile(0));
    // Tile 0 is drawn from y = 25 to 95 and the next row starts at 105, so the gap's middle is at
    // 100. An offset of 74 gives 99, still tile 0, and 76 gives 101, already the tile below.
    QCOMPARE(hit(first.x() + w / 2, first.y() + 74), tile(0));
    QCOMPARE(hit(first.x() + w / 2, first.y() + 76), tile(n));
    QCOMPARE(hit(first.x() + w - 3, first.y() + 80 + 74), tile(n));
    QCOMPARE(hit(first.x() + w - 3, first.y() + 80 + 76), m_view->addTile());
    // Clear of the neighbour beside it.
    QVERIFY(hit(first.x() + w + 5, first.y() + 35) != tile(0));

    // y = 98 is below the drawn tile but in its half of the gap. The tap there must delete
    // question 500, the first one, which shows that the touch area works for real presses and not
    // only in the hit test.
    const QPointF gap = grid->localToStage(QPointF(first.x() + w / 2, first.y() + 73));
    m_stage->pointerDown(gap);
    m_stage->pointerUp(gap);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(DelTopic).size(), 1, WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(DelTopic).first(), QStringLiteral("topicid")), QStringLiteral("500"));
}

void TestExerciseCustom::editSendsNothing()
{
    loadList(1, questions(3));
    show();
    tap(rightButton());
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("保存"));
    QCOMPARE(m_view->arr_Exam_Movie.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(tile(i)->child<MovieClip>(QStringLiteral("mc_Delete"))->isVisible());
    tap(rightButton());
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("编辑"));
    QCOMPARE(m_view->int_Edit, 0);
    QVERIFY(!tile(0)->child<MovieClip>(QStringLiteral("mc_Delete"))->isVisible());
    // Outside edit mode a tap on a tile deletes nothing.
    tap(tile(1));
    QVERIFY(!Show_Loading::isShown());
    // Proving that nothing was sent needs time to pass first. The check after it takes in requests
    // of every kind, so saving an unchanged list must not send anything either.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests().isEmpty());
    QVERIFY(m_events.isEmpty());
    QCOMPARE(V::Custom_Exam_Num, 3);
}

void TestExerciseCustom::startTap_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("no questions") << 0 << QStringList();
    QTest::newRow("two questions") << 2 << QStringList{QStringLiteral("FunDoExam")};
}

void TestExerciseCustom::startTap()
{
    QFETCH(int, num);
    QFETCH(QStringList, events);
    loadList(1, questions(num));
    show();
    MovieClip *start = m_view->startButton();
    QCOMPARE(start->currentFrame(), num ? 1 : 3);
    // The point is kept for the hover, the press and the release, so the pointer does not leave
    // the button in between.
    const QPointF on = start->localToStage(QPointF(240, 44));
    // Hovering is no press.
    m_stage->pointerMove(on);
    QCOMPARE(start->currentFrame(), num ? 1 : 3);
    m_stage->pointerDown(on, 1);
    // Frame 1 is at rest, 2 pressed and 3 disabled. A button without questions has to stay on 3
    // during the whole tap, and the caption must survive every change of frame.
    QCOMPARE(start->currentFrame(), num ? 2 : 3);
    QCOMPARE(caption(start), QStringLiteral("开始练习"));
    m_stage->pointerUp(on, 1);
    QCOMPARE(start->currentFrame(), num ? 1 : 3);
    QCOMPARE(caption(start), QStringLiteral("开始练习"));
    QCOMPARE(m_events, events);
}

void TestExerciseCustom::touchFeedback()
{
    // Real touches and mouse presses through the window: the start, add and
    // delete buttons show frame 2 while held, and a drag of the grid drops
    // the add tile's pressed frame.
    loadList(1, questions(40));
    show();
    QGraphicsView *view = m_stage->view();
    // Synthetic touch events go to the view's viewport, so the window has to be really exposed
    // before the first one is sent.
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(m_view->num_ShowDetail_Height > m_view->num_ShowMask_Height);
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();
    // Gives whole pixels because the touch and mouse helpers take a QPoint. Stage coordinates
    // serve directly as viewport positions here.
    auto at = [](DisplayObject *object) { return object->localToStage(object->bounds().center()).toPoint(); };

    MovieClip *start = m_view->startButton();
    const QPoint onStart = at(start);
    QTest::touchEvent(view->viewport(), screen).press(1, onStart);
    QCOMPARE(start->currentFrame(), 2);
    QCOMPARE(caption(start), QStringLiteral("开始练习"));
    // 100 stage pixels are 200 screen units, far below the button. The pressed look follows the
    // finger off the button and back on again, and the release counts as a tap because it ends on
    // the button.
    QTest::touchEvent(view->viewport(), screen).move(1, onStart + QPoint(0, 100));
    QCOMPARE(start->currentFrame(), 1);
    QTest::touchEvent(view->viewport(), screen).move(1, onStart);
    QCOMPARE(start->currentFrame(), 2);
    QTest::touchEvent(view->viewport(), screen).release(1, onStart);
    QCOMPARE(start->currentFrame(), 1);
    QCOMPARE(caption(start), QStringLiteral("开始练习"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunDoExam")});
    m_events.clear();

    // The add tile sits low in the grid; the grid is dragged up by the
    // finger that holds it.
    MovieClip *add = m_view->addTile();
    // Moves the list until its lower end meets the window's lower edge. With 40 questions the add
    // tile stands in the eleventh row, and without this it would lie outside the window and could
    // not be touched.
    m_view->list()->setY(m_view->window()->y() + m_view->num_ShowMask_Height - m_view->num_ShowDetail_Height);
    const QPoint onAdd = at(add);
    QTest::touchEvent(view->viewport(), screen).press(2, onAdd);
    QCOMPARE(add->currentFrame(), 2);
    QPoint finger = onAdd;
    // Each step is 15 stage pixels, or 30 screen units. The pressed frame has to go at the first
    // step already and must not return while the same finger moves on, even if it is still over
    // the tile.
    for (int i = 0; i < 3; ++i) {
        m_clock->advance(60);
        finger += QPoint(0, 15);
        QTest::touchEvent(view->viewport(), screen).move(2, finger);
        QCOMPARE(add->currentFrame(), 1);
    }
    QTest::touchEvent(view->viewport(), screen).release(2, finger);
    QCOMPARE(add->currentFrame(), 1);
    QVERIFY(m_events.isEmpty());

    // The mouse presses like a finger.
    tap(rightButton());
    MovieClip *remove = m_view->deleteButton();
    QVERIFY(remove->isVisible());
    const QPoint onRemove = at(remove);
    // Passing over the button with the mouse must not light it; only the press does. The question
    // then appears on release.
    QTest::mouseMove(view->viewport(), onRemove);
    QCOMPARE(remove->currentFrame(), 1);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onRemove);
    QCOMPARE(remove->currentFrame(), 2);
    QCOMPARE(caption(remove), QStringLiteral("删除自定义练习"));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onRemove);
    QCOMPARE(remove->currentFrame(), 1);
    QVERIFY(tips());
}

void TestExerciseCustom::tilePressFeedback_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("a tile not passed") << 0;
    QTest::newRow("a passed tile") << 1;
}

void TestExerciseCustom::tilePressFeedback()
{
    // Real touches through the window: in edit mode a tile looks pressed
    // while held, under its text, and a tap still deletes it; a drag of the
    // grid drops the look and deletes nothing. Outside edit mode a tap does
    // nothing, and the tile does not light.
    QFETCH(int, index);
    m_service->script(DelTopic, StandInReply::success());
    loadList(1, questions(40));
    show();
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(m_view->num_ShowDetail_Height > m_view->num_ShowMask_Height);
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();
    const auto at = [this](int i, const QPointF &local) { return tile(i)->localToStage(local).toPoint(); };
    // Asks for visibility relative to the tile, so the answer depends only on the tint being
    // switched on and not on whether the stage or a parent is visible.
    const auto pressed = [this](int i) { return tile(i)->childByName(QStringLiteral("mc_Press"))->isVisibleTo(tile(i)); };
    // Inside the tile's frame, below its text.
    const QPointF beside(20, 62);

    QTest::touchEvent(view->viewport(), screen).press(1, at(index, beside));
    QVERIFY(!pressed(index));
    QTest::touchEvent(view->viewport(), screen).release(1, at(index, beside));
    QVERIFY(!Show_Loading::isShown());

    tap(rightButton());
    const QPoint onTile = at(index, beside);
    // Taken in edit mode right before the press, so the only thing that can change this pixel is
    // the pressed tint. The point lies below the text, which keeps the glyphs out of the
    // comparison.
    const QColor normal = m_stage->grab().pixelColor(onTile);
    QTest::touchEvent(view->viewport(), screen).press(2, onTile);
    QVERIFY(pressed(index));
    QVERIFY(!pressed(index + 1));
    QVERIFY(m_stage->grab().pixelColor(onTile) != normal);
    // The tint lies under the name.
    DisplayObject *tint = tile(index)->childByName(QStringLiteral("mc_Press"));
    DisplayObject *name = tile(index)->childByName(QStringLiteral("txt_Name"));
    // Stacking order can be compared by child index only among children of one parent, so that is
    // established first.
    QCOMPARE(name->parentObject(), tint->parentObject());
    QVERIFY(tint->parentObject()->childIndex(tint) < tint->parentObject()->childIndex(name));
    QTest::touchEvent(view->viewport(), screen).release(2, onTile);
    QVERIFY(!pressed(index));
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(DelTopic).value(0), QStringLiteral("topicid")),
             QString::number(500 + index));
    QCOMPARE(V::Custom_Exam_Num, 39);

    // The grid, rebuilt, is dragged up by the finger on a tile.
    const double listY = m_view->list()->y();
    // Deleting rebuilt the grid, so a new tile is chosen, and the point is its middle, 70, 35 on a
    // tile of 140 by 70. With four in a row, tile 8 begins the third row.
    QPoint finger = at(8, QPointF(70, 35));
    QTest::touchEvent(view->viewport(), screen).press(3, finger);
    QVERIFY(pressed(8));
    for (int i = 0; i < 3; ++i) {
        m_clock->advance(60);
        finger -= QPoint(0, 10);
        QTest::touchEvent(view->viewport(), screen).move(3, finger);
        QVERIFY(!pressed(8));
    }
    // The list has followed the finger upwards, which shows that the tint went because of a real
    // drag and not because the touch was lost.
    QVERIFY(m_view->list()->y() < listY);
    QTest::touchEvent(view->viewport(), screen).release(3, finger);
    QVERIFY(!pressed(8));
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(V::Custom_Exam_Num, 39);
}

// --- deleting ---------------------------------------------------------------------------

void TestExerciseCustom::deleteQuestion_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("total");   // afterwards
    QTest::addColumn<int>("passed");
    // The four questions pass as 0 1 0 1, two in all. Deleting index 1 leaves one passed, while
    // deleting index 2 leaves both. The last row empties the list, which must also disable the
    // start button.
    QTest::newRow("a passed one") << 4 << 1 << 3 << 1;     // passes 0 1 0 1
    QTest::newRow("a not passed one") << 4 << 2 << 3 << 2;
    QTest::newRow("the last one") << 1 << 0 << 0 << 0;
}

void TestExerciseCustom::deleteQuestion()
{
    QFETCH(int, num);
    QFETCH(int, index);
    QFETCH(int, total);
    QFETCH(int, passed);
    m_service->script(DelTopic, StandInReply::success());
    const std::shared_ptr<CustomListRecord> list = loadList(1, questions(num));
    show();
    tap(rightButton());
    tap(tile(index));
    // A single question is deleted straight from the tap, without the confirmation that deleting
    // the whole list asks for.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("删除题目..."));
    QVERIFY(!tips());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(DelTopic).size(), 1);
    // The topic is named by its id, 500 + index. sys goes out as 0, although the open exercise has
    // sys 2.
    QCOMPARE(m_service->requests(DelTopic).first().fields,
             (Fields{{"uid", "sess-<9>"}, {"topicid", QString::number(500 + index)}, {"sys", "0"}}));

    // The expected result is worked out from the starting questions, independently of the view, so
    // a wrong row removed from any of the parallel lists is noticed.
    QList<Question> left = questions(num);
    left.removeAt(index);
    QList<int> ids;
    for (const Question &q : left)
        ids.append(q.id);
    QCOMPARE(V::Exercise_AddList_TotalNum.at(1), total);
    QCOMPARE(V::Exercise_AddList_PassNum.at(1), passed);
    // The one record, rebuilt in place, for both holders.
    QCOMPARE(V::Exercise_AddList_Data.at(1).get(), list.get());
    QCOMPARE(detail()->addlistdata.at(1).get(), list.get());
    QCOMPARE(list->examnum, total);
    QCOMPARE(list->examid, ids);
    QCOMPARE(list->exampass.size(), total);
    QCOMPARE(list->examwords.size(), total);
    QCOMPARE(detail()->addlisttotalnum.at(1), total);
    QCOMPARE(detail()->addlistpassnum.at(1), passed);
    QCOMPARE(V::Custom_Exam_Num, total);
    QCOMPARE(V::Custom_Exam_Id, ids);
    QCOMPARE(V::Custom_Exam_Words, list->examwords);
    QCOMPARE(V::Custom_Exam_Word, list->examword);
    QCOMPARE(V::Custom_Exam_Pass, list->exampass);
    // The other lists are untouched.
    QCOMPARE(detail()->addlisttotalnum.at(0), 12);

    QCOMPARE(headerText(QStringLiteral("txt_TotalNum")), QString::number(total));
    QCOMPARE(headerText(QStringLiteral("txt_PassNum")), QString::number(passed));
    TestSupport::flushDeletes();
    QCOMPARE(m_view->arr_Exam_Movie.size(), total);
    // With one question fewer the add tile moves up one place: after 4 questions become 3 it takes
    // index 3, at the end of the first row.
    QCOMPARE(m_view->addTile()->pos(), Face_HP_Exercise_Custom::FunTilePlace(total, 4));
    QCOMPARE(m_view->startButton()->currentFrame(), total ? 1 : 3);
    // Still in edit mode, with the marks.
    QCOMPARE(m_view->int_Edit, 1);
    if (total) {
        QVERIFY(tile(0)->child<MovieClip>(QStringLiteral("mc_Delete"))->isVisible());
        QCOMPARE(tile(0)->child<TextField>(QStringLiteral("txt_Name"))->text(), left.first().words);
    }
    tap(m_view->startButton());
    QCOMPARE(m_events, total ? QStringList{QStringLiteral("FunDoExam")} : QStringList());
}

void TestExerciseCustom::deleteQuestionFailure()
{
    m_service->script(DelTopic, StandInReply::refused(QStringLiteral("no")));
    const std::shared_ptr<CustomListRecord> list = loadList(1, questions(3));
    show();
    tap(rightButton());
    tap(tile(1));
    QTRY_VERIFY_WITH_TIMEOUT(tips(), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(tips()->str_Tips, QStringLiteral("删除失败"));
    QCOMPARE(tips()->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // The back key is pressed only once the key handler is back at rest. The first press must be
    // used up by the dialog, without an exit event from the screen behind it.
    waitIdle();
    m_key->press();
    QVERIFY(!tips());
    QVERIFY(m_events.isEmpty());
    QCOMPARE(list->examnum, 3);
    QCOMPARE(V::Custom_Exam_Num, 3);
    QCOMPARE(V::Exercise_AddList_TotalNum.at(1), 3);
    QCOMPARE(m_view->arr_Exam_Movie.size(), 3);
    // The view holds the back key again.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestExerciseCustom::dragNeverDeletes_data()
{
    QTest::addColumn<QList<QPointF>>("moves"); // from the press point; released at the last
    // The offsets count from the press point and do not add up. The second row starts with a step
    // small enough to pass for a tap, and the third ends exactly where it began, so comparing the
    // press and release points alone would take it for a tap and delete.
    QTest::newRow("one long drag") << QList<QPointF>{{0, -30}, {0, -130}};
    QTest::newRow("a short move, then a long one") << QList<QPointF>{{0, -3}, {0, -120}};
    QTest::newRow("dragged and brought back") << QList<QPointF>{{0, -60}, {0, -120}, {0, 0}};
}

void TestExerciseCustom::dragNeverDeletes()
{
    QFETCH(QList<QPointF>, moves);
    m_service->script(DelTopic, StandInReply::success());
    loadList(1, questions(60));
    show();
    tap(rightButton());
    // Sixty questions need more height than the window has, so the grid really can be dragged.
    // Without that the test would prove nothing.
    QVERIFY(m_view->move_Detail->num_Move_Range < 0);
    const QPointF from = centreOf(tile(9));
    press(from);
    for (const QPointF &by : moves)
        move(from + by);
    release(from + moves.last());
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(V::Custom_Exam_Num, 60);

    // A tap, once the grid rests and its rest time has passed on the clock,
    // deletes: on a tile the window shows now.
    QTRY_COMPARE(m_view->move_Detail->int_EaseMove + m_view->move_Detail->int_ReturnLocation, 0);
    m_clock->advance(500);
    QVERIFY(m_view->list()->mouseChildren());
    const QRectF shown(m_view->window()->pos(), QSizeF(640, m_view->num_ShowMask_Height));
    int visible = 0;
    // The drag may have carried the first tiles out of the window, so the first one whose centre
    // lies in it is searched for. The id expected below is derived from that index.
    while (!shown.contains(centreOf(tile(visible))))
        ++visible;
    tap(tile(visible));
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(DelTopic).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(DelTopic).first(), QStringLiteral("topicid")),
             QString::number(500 + visible));
    QCOMPARE(V::Custom_Exam_Num, 59);
}

void TestExerciseCustom::deleteWires()
{
    m_service->script(DelTopic, StandInReply::success());
    m_service->script(DelCustom, StandInReply::success().delayed(100));
    loadList(1, questions(3));
    V::Custom_Exam_Num = 3;
    // Filled by hand because no screen is built here. The request takes a position, 2, and must
    // send the id found there, 9.
    V::Custom_Exam_Id = {7, 8, 9};
    Outcome exam;
    m_requests << new Net_HP_DeleteExam(2, [&exam] { ++exam.successes; }, [&exam] { ++exam.failures; });
    QTRY_COMPARE_WITH_TIMEOUT(exam.successes, 1, WaitMs);
    QCOMPARE(m_service->requests(DelTopic).first().fields, (Fields{{"uid", "sess-<9>"}, {"topicid", "9"}, {"sys", "0"}}));
    // Deleting a question changes nothing by itself.
    QCOMPARE(V::Custom_Exam_Num, 3);

    // The list at 1 (72) is deleted; a list made meanwhile moves it to 2.
    Outcome custom;
    // Takes no position: the current list is meant. Its id is fixed when the request starts, and
    // the 100 ms delay leaves room for the insertion, which makes the order 99, 71, 72, 73.
    // Removing by id leaves 99, 71, 73; removing by the old position 1 would have deleted 71.
    m_requests << new Net_HP_DeleteCustom([&custom] { ++custom.successes; }, [&custom] { ++custom.failures; });
    V::FunInsertCustomList(99, QStringLiteral("new"));
    QTRY_COMPARE_WITH_TIMEOUT(custom.successes, 1, WaitMs);
    QCOMPARE(m_service->requests(DelCustom).first().fields, (Fields{{"uid", "sess-<9>"}, {"customid", "72"}}));
    QCOMPARE(V::Exercise_AddList_Num, 3);
    // Only the first Exercise_AddList_Num entries of the open copies count, hence the cut to
    // three. The record's list is compared as a whole.
    QCOMPARE(V::Exercise_AddList_Id.mid(0, 3), (QList<int>{99, 71, 73}));
    QCOMPARE(detail()->addlistid, (QList<int>{99, 71, 73}));
}

void TestExerciseCustom::deleteList_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("answer"); // 0 first button, 1 second, -1 back key
    QTest::addColumn<bool>("deleted");
    QTest::newRow("confirmed") << StandInReply::success() << 0 << true;
    QTest::newRow("confirmed, refused") << StandInReply::refused(QStringLiteral("no")) << 0 << false;
    QTest::newRow("confirmed, unreadable") << StandInReply::garbage() << 0 << false;
    QTest::newRow("cancelled") << StandInReply::success() << 1 << false;
    QTest::newRow("back key") << StandInReply::success() << -1 << false;
}

void TestExerciseCustom::deleteList()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    m_service->script(DelCustom, reply);
    // The list behind the one to be deleted is loaded as well, so the test can see that its
    // questions move along with it when it takes over position 1.
    const std::shared_ptr<CustomListRecord> after = loadList(2, questions(2));
    loadList(1, questions(3));
    show();
    QVERIFY(!m_view->deleteButton()->isVisible());
    tap(rightButton());
    tap(m_view->deleteButton());
    Face_Tips *question = tips();
    QVERIFY(question);
    QCOMPARE(question->str_Tips, QStringLiteral("确定删除当前自定义练习？"));
    QCOMPARE(question->arr_Btn_Name, (QStringList{QStringLiteral("确  定"), QStringLiteral("取  消")}));
    if (answer < 0)
        m_key->press();
    else
        pressTipsButton(question, answer);
    QVERIFY(!tips());
    // Neither cancelling nor the back key may send anything. The key pressed afterwards has to
    // reach the screen again, which shows that the closed dialog no longer holds it.
    if (answer != 0) {
        QVERIFY(!Show_Loading::isShown());
        QVERIFY(TestSupport::settle());
        QVERIFY(m_service->requests(DelCustom).isEmpty());
        QCOMPARE(V::Exercise_AddList_Num, 3);
        m_key->press();
        QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
        return;
    }
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("删除自定义练习..."));
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(DelCustom).first().fields, (Fields{{"uid", "sess-<9>"}, {"customid", "72"}}));
    if (deleted) {
        QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
        QVERIFY(!tips());
        // The list after it moves up, with its questions.
        QCOMPARE(V::Exercise_AddList_Num, 2);
        QCOMPARE(V::Exercise_AddList_Id.mid(0, 2), (QList<int>{71, 73}));
        QCOMPARE(V::Exercise_AddList_Name.mid(0, 2), (QStringList{QStringLiteral("L71"), QStringLiteral("L73")}));
        QCOMPARE(V::Exercise_AddList_Data.at(1).get(), after.get());
        // 0 is NotLoaded for list 71, which was never fetched, and 2 is Loaded for list 73. The
        // load states have to shift together with the ids and data, or list 73 would be fetched
        // again or 71 be taken for loaded.
        QCOMPARE(V::Exercise_AddList_Loader.mid(0, 2), (QList<int>{0, 2}));
        QCOMPARE(detail()->addlistnum, 2);
        QCOMPARE(detail()->addlistid, (QList<int>{71, 73}));
        QCOMPARE(detail()->addlistdata.at(1).get(), after.get());
        QCOMPARE(detail()->addlistloader, (QList<int>{0, 2}));
        return;
    }
    // A refusal and an unreadable answer end the same way: one dialog with a single button, no
    // exit, and the list still present in both holders with its tiles on the screen.
    QVERIFY(tips());
    QCOMPARE(tips()->str_Tips, QStringLiteral("删除失败"));
    QCOMPARE(tips()->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    pressTipsButton(tips(), 0);
    QVERIFY(!tips());
    QVERIFY(m_events.isEmpty());
    QCOMPARE(V::Exercise_AddList_Num, 3);
    QCOMPARE(detail()->addlistid, ListIds);
    QCOMPARE(m_view->arr_Exam_Movie.size(), 3);
}

void TestExerciseCustom::scene()
{
    openExercise(0);
    // Six questions show passed and not passed tiles side by side and put the add tile in the
    // second row, so one picture covers the screen's main parts outside edit mode.
    loadList(1, questions(6));
    show();
    COMPARE_SCENE("custom_list", m_view.data());
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it; without that the test would not link.
QUELVA_TEST_MAIN(TestExerciseCustom)
#include "tst_exercise_custom.moc"
