// The exercise detail against the stand-in service: its controller's load
// under the overlay and the hand-over from the screen left, the custom-list
// preload, the tiles and their counts, the wrong-question panel, the doors
// with what they set, the answer-mode switch, the kept scroll position, and
// the new-custom-list form hosted by the view.
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Face/Face_HP_AddCustom.h"
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Net/Net_HP_Exercise_Detail.h"
#include "HomePage/Show/Show_HP_Exercise_Answer.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Show/Show_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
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

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The service is started with this time-out. A scripted reply that never comes costs 600 ms, and a
// wait gives up after five times that, 3000 ms, so a timed-out exchange and its follow-up fit
// inside one wait.
constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
// In screen units, the ones the views lay out in. The stage is built at half of this, so compare
// positions with it, not with stage pixels.
constexpr double ScreenHeight = 960;
// The tags name requests on both sides: the tests script a reply under a tag and read the recorded
// requests back by the same tag.
const QString Detail = QStringLiteral("user.DX_GetStudyList3");
const QString CustomTopics = QStringLiteral("user.CG_GetAddCustomTopic");
const QString TongYin = QStringLiteral("user.DX_UpdCtongyin");
const QString CiYu = QStringLiteral("user.DX_UpdCciyu");
const QString AddCustom = QStringLiteral("user.DX_AddCustomSetting");
const QString Hub = QStringLiteral("user.DX_GetHomePage");
// The events by which the view asks to be left. In showView() no controller answers them, so they
// are just recorded in m_events.
const QStringList Doors{QStringLiteral("FunExit"), QStringLiteral("FunDoExam"), QStringLiteral("FunShowCustom"),
                        QStringLiteral("FunDoWrongExam")};

// Subscribed positions and their exercise types.
constexpr int Homophones = 0; // type 0
// These numbers are indexes into the parallel HP_Exercise_ lists and must follow the order of the
// types array in subscribe(). Words is 2, so it has id 13, name E13 and type 7.
constexpr int Poems = 1;      // type 2
constexpr int Words = 2;      // type 7
constexpr int OtherWords = 3; // type 9
constexpr int Idioms = 4;     // type 3

// One group of questions as install() writes it into a record. Tests fill it by position, so the
// field order matters: name, questions passed and total, poems passed and total, mode.
struct Group
{
    QString name;
    int passed = 0;
    int total = 0;
    // The poem counts and the mode reach the record just for the exercise of type 2; for the
    // others install() drops them.
    int poemPassed = 0;
    int poemTotal = 0;
    int mode = 0;
};

// One custom list of the pupil. Tests fill it by position as id, name, passed, total.
struct List
{
    int id = 0;
    QString name;
    int passed = 0;
    int total = 0;
};

// Makes n groups that can be told apart by their counts: group i has i passed of 10 + i, so group
// 1 reads 1/11. A tile showing its neighbour's counts therefore fails the comparison.
QList<Group> groups(int n)
{
    QList<Group> list;
    for (int i = 0; i < n; ++i)
        list.append({QStringLiteral("组%1").arg(i), i, 10 + i});
    return list;
}

// Gives each test the same five exercises. It runs in init() before a test installs a record,
// because install() looks up the exercise type and writes into lists at the exercise's position.
void subscribe()
{
    // Back to zero first, so that the five exercises take positions 0 to 4 again, where the
    // constants above expect them, rather than following those of the previous test.
    Var_HomePage::HP_Exercise_Num = 0;
    // The order here defines Homophones, Poems, Words, OtherWords and Idioms. Types 7 and 9 are
    // both present because they share one answer mode while just type 7 can switch it.
    const int types[] = {0, 2, 7, 9, 3};
    for (int i = 0; i < 5; ++i)
        Var_HomePage::FunAppendExercise(11 + i, QStringLiteral("E%1").arg(11 + i), types[i], 1 + i % 2, 1, 0,
                                        QString());
}

// What a detail load leaves for the exercise at `at`, every custom list's
// questions loaded (empty), so that opening sends nothing.
std::shared_ptr<ExerciseDetailRecord> install(int at, const QList<Group> &gs, const QList<List> &ls,
                                              int wrongPassed = 0, int wrongTotal = 0)
{
    // The lists in the record are parallel: entry i of each belongs to the same group or custom
    // list. A new list field has to be filled in the matching loop below, or the indexes no longer
    // agree.
    auto record = std::make_shared<ExerciseDetailRecord>();
    // Decided by the subscribed type, not by the position, so subscribe() must have run. For other
    // types the three poem lists stay empty.
    const bool poem = Var_HomePage::HP_Exercise_Type.at(at) == 2;
    for (const Group &g : gs) {
        // The size is read before the append, so the group ids run 100, 101, 102 and stay apart
        // from the custom list ids the tests use, such as 77 and 78.
        record->listid.append(int(100 + record->listid.size()));
        record->listname.append(g.name);
        record->listpassnum.append(g.passed);
        record->listtotalnum.append(g.total);
        if (poem) {
            record->listshicipassnum.append(g.poemPassed);
            record->listshicitotalnum.append(g.poemTotal);
            record->listshicidotype.append(g.mode);
        }
    }
    record->listnum = int(gs.size());
    for (const List &l : ls) {
        record->addlistid.append(l.id);
        record->addlistname.append(l.name);
        record->addlistpassnum.append(l.passed);
        record->addlisttotalnum.append(l.total);
        // An empty but existing record, marked loaded on the next line. The two go together: the
        // state says that the questions are there, and the pointer gives the view something to
        // read.
        record->addlistdata.append(std::make_shared<CustomListRecord>());
        record->addlistloader.append(LoadState::Loaded);
    }
    record->addlistnum = int(ls.size());
    Var_HomePage::HP_Exercise_Data[at] = record;
    Var_HomePage::HP_Exercise_Loader[at] = LoadState::Loaded;
    Var_HomePage::HP_Exercise_WrongPassNum[at] = wrongPassed;
    Var_HomePage::HP_Exercise_WrongTotalNum[at] = wrongTotal;
    // Derived so that the three wrong-question numbers agree: 1 passed of 4 leaves 3. The redo
    // button depends on something being left.
    Var_HomePage::HP_Exercise_WrongUnPassNum[at] = wrongTotal - wrongPassed;
    // The caller shares this record with Var_HomePage, so a test that keeps the pointer sees what
    // the form later inserts into it.
    return record;
}

// A full detail with one group and two custom lists. Here wrongcnt counts the questions still
// open: 2 of 7 appear on the screen as 5/7. The lists 77 and 78 lead to two preload requests.
StandInReply detailReply()
{
    return StandInReply::success(QStringLiteral(
        "<wrongcnt>2</wrongcnt><totalcnt>7</totalcnt>"
        "<firstletter><firstletterid>5</firstletterid><name>第一组</name><totalcnt>20</totalcnt><passcnt>8</passcnt>"
        "</firstletter>"
        "<custom><customid>77</customid><prjname>甲</prjname><cnt>4</cnt><passcnt>1</passcnt></custom>"
        "<custom><customid>78</customid><prjname>乙</prjname><cnt>0</cnt><passcnt>0</passcnt></custom>"));
}

// Lets a list of numbers stand inside QCOMPARE. The preprocessor would split a bare braced list at
// its commas, while the parentheses of this call keep it one argument.
QList<int> ints(std::initializer_list<int> values)
{
    return QList<int>(values);
}

QString textOf(DisplayObject *object, const QString &path)
{
    auto *field = object ? qobject_cast<TextField *>(object->findByPath(path)) : nullptr;
    return field ? field->text() : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs each slot once per row of its _data function, with init() and cleanup() around
// every row, so no row sees the state of another. Tests get at the screen in two ways: open()
// builds the controller and so covers loading and doors, while showView() puts up the view alone
// and records its events.
class TestExerciseDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // controller
    void load_data();
    void load();
    void loadedRecordSendsNothing();
    void signedInElsewhereReleasesLoad();
    void doors_data();
    void doors();
    void secondDoorWhileLoading();

    // view
    void tiles_data();
    void tiles();
    void scene();
    void poemScreen();
    void poemBar_data();
    void poemBar();
    void wrongPanel_data();
    void wrongPanel();
    void answerSwitch_data();
    void answerSwitch();
    void positionKept();

    // new-list form
    void formOpensAndLeaves_data();
    void formOpensAndLeaves();
    void formEmptyName();
    void formScene();
    void formStoresList_data();
    void formStoresList();
    void formFailure_data();
    void formFailure();

private:
    Show_HP_Exercise_Detail *open(int at);
    // Null while something other than the detail is on show. The load tests rely on that and wait
    // for this to become non-null as the sign that the hand-over has happened.
    Face_HP_Exercise_Detail *view() const
    {
        return qobject_cast<Face_HP_Exercise_Detail *>(Show_Face::sprite_Show.data());
    }
    // The view alone in the host layer, its events recorded.
    Face_HP_Exercise_Detail *showView(int at);
    // Counts by class name, which lets a test check that a door built its next controller without
    // including a way to reach that object.
    int controllers(const char *className) const;
    void tap(DisplayObject *object);
    void openForm();
    // Needs the form open, since it goes through sprite_AddCustom. It taps the centre of the
    // button, as a pupil would.
    void confirm() { tap(m_view->sprite_AddCustom->sprite_Btn); }
    // Waits until the status is back at 1, which the tests take as no exchange being under way. On
    // failure the macro returns from this helper alone; the caller goes on, which lets cleanup()
    // finish its work.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // A QPointer, so it turns null when the old screen is really deleted. load() uses this to
    // prove that the screen left does not linger.
    QPointer<DisplayObject> m_previous;
    // The view under test, set by open() and showView(). It is null after open() if the load is
    // still out, so tests check it before use.
    QPointer<Face_HP_Exercise_Detail> m_view;
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    TestKeyboard *m_keyboard = nullptr;
    // Names of the doors the view dispatched, in order. Filled just for views made by showView().
    QStringList m_events;
    // How often the remove function of the previous screen ran. A count rather than a flag, so
    // that a second call would show.
    int m_previousRemoved = 0;
};

void TestExerciseDetail::initTestCase()
{
    using TestSupport::Device;
    // These devices are set up once for the whole run. The keyboard is not among them, because
    // init() makes a fresh one for each test.
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
    m_key = devices.backKey;
    m_clock = devices.clock;
}

void TestExerciseDetail::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    m_keyboard = new TestKeyboard(this);
    Keyboard::setInstance(m_keyboard);
    Var_Basic::System_Type = 1;
    // The value that the request checks expect back as the uid field.
    Var_Basic::User_Session = QStringLiteral("sess-9");
    Var_Basic::Replay_Loader = nullptr;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Screen_Show_Height = ScreenHeight;
    Var_Net();
    Var_Language::L_TongYin_DoType = 0;
    Var_Language::L_CiYu_DoType = 0;
    // The doors tests compare these three after a tap. Starting from 0 and -1, meaning nothing
    // chosen, a door that sets just one of them can be shown to have left the others alone.
    Var_HomePage::Exercise_DoDetail = 0;
    Var_HomePage::Exercise_List_NowDo = -1;
    Var_HomePage::Exercise_AddList_NowDo = -1;
    subscribe();
    m_events.clear();
    m_previousRemoved = 0;

    // Half the canvas, so stage pixels and screen units differ; frames are
    // stepped by the tests.
    constexpr double scale = 0.5;
    // 640 by 960 units at half scale give a canvas of 320 by 480 pixels. Code that mixes the two
    // kinds of coordinate then lands in the wrong place and fails here.
    m_stage = std::make_unique<Stage>(QSize(int(640 * scale), int(ScreenHeight * scale)), 0);
    auto *root = new Face_Parents;
    root->setScaleXY(scale);
    m_stage->root()->addChild(root);
    Show_Loading::FunInit(ScreenHeight);
    Ass_Android_Back::FunRegister();

    // The screen the detail opens from.
    m_previous = new DisplayObject;
    // Shows a plain object with a remove function like that of a real screen. open() later hands
    // this function to the detail's controller, which decides when the old screen goes. The inner
    // check keeps a second call from touching a deleted object, while the count still records it.
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        if (m_previous) {
            Show_Face::FunRemove(m_previous);
            m_previous->destroyLater();
        }
    });
}

void TestExerciseDetail::cleanup()
{
    // A request still out must not call into the next test.
    waitIdle();
    // The order matters from here on: the overlay goes before the stage it lies on, the stage
    // before the pending deletes are flushed, and the service last, so that objects are gone
    // before the service they talk to.
    Show_Loading::FunRemove();
    m_stage.reset();
    TestSupport::flushDeletes();
    m_service.reset();
    // Unset before the delete, so that the static instance never points to a freed keyboard.
    Keyboard::setInstance(nullptr);
    delete m_keyboard;
    m_keyboard = nullptr;
    // Both callbacks are static and outlive the stage. Left set, they would lead the next test
    // into objects that belonged to this one.
    Var_Basic::System_Android_Back = nullptr;
    Show_Face::fun_Show_Remove = nullptr;
    TestSupport::useCommittedSettings();
}

// Opened from whatever is on show, with its remove function.
Show_HP_Exercise_Detail *TestExerciseDetail::open(int at)
{
    // The controller takes no position as an argument, so this must be set before it is
    // constructed.
    Var_HomePage::Exercise_Now = at;
    auto *controller = new Show_HP_Exercise_Detail(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    // With a record already loaded the detail is on show by now. With a load still out this is
    // null, and the test has to wait and call view() itself.
    m_view = view();
    return controller;
}

Face_HP_Exercise_Detail *TestExerciseDetail::showView(int at)
{
    // Set before the view is made, as in open(), because the view is not told its exercise in any
    // other way.
    Var_HomePage::Exercise_Now = at;
    m_view = new Face_HP_Exercise_Detail;
    Face_Parents::hostLayer()->addChild(m_view);
    // The listeners are in place before FunShow(), so an event sent while the view builds itself
    // would be recorded too.
    for (const QString &door : Doors)
        m_view->addEventListener(door, [this, door](Event &) { m_events << door; });
    m_view->FunShow();
    return m_view;
}

int TestExerciseDetail::controllers(const char *className) const
{
    int n = 0;
    // The controllers are QObject children of the root's layer, beside its display children.
    for (QObject *child : Face_Parents::sprite_Parents->QObject::children()) {
        // The exact class name is compared, so a subclass does not count. Controllers already
        // there are counted as well, which is why the tests take the number before the tap and
        // expect one more.
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            ++n;
    }
    return n;
}

void TestExerciseDetail::tap(DisplayObject *object)
{
    // This returns from tap() but not from the test that called it. The failure is recorded and
    // the test runs on until its next check.
    QVERIFY(object);
    // Goes through the object's own transform, so the half scale and a scrolled list are accounted
    // for. Whatever lies on top at that point gets the tap, which is how a cover or an overlay
    // takes part in these tests.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

void TestExerciseDetail::openForm()
{
    // The right-hand button of the top bar. The form is expected at once, without waiting, and
    // sprite_AddCustom is null as long as no form is open.
    tap(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn")));
    QVERIFY(m_view->sprite_AddCustom);
}

// --- controller -----------------------------------------------------------------

void TestExerciseDetail::load_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("shown");
    // The delay keeps the reply out long enough for the checks on the overlay, the caption and the
    // old screen that follow open().
    QTest::newRow("success") << detailReply().delayed(100) << true;
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no")) << false;
    QTest::newRow("unreadable") << StandInReply::garbage() << false;
    QTest::newRow("no connection") << StandInReply::dropConnection() << false;
    QTest::newRow("time-out") << StandInReply::neverAnswer() << false;
}

// One path for success and failure. A failed load must leave the old screen in place and the
// exercise loadable; the test then repeats the attempt with a good reply, so both cases end in the
// same checks.
void TestExerciseDetail::load()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, shown);
    m_service->script(Detail, reply);
    // The detail's reply brings two custom lists, whose questions are requested once the screen
    // shows. This answers those requests.
    m_service->script(CustomTopics, StandInReply::success());
    open(Words);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载练习内容..."));
    // The screen left stays on show, under the overlay, until the detail is up.
    QCOMPARE(Show_Face::sprite_Show.data(), m_previous.data());
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(Words), int(LoadState::Loading));

    // The overlay goes after a success as well as after a failure, so this wait suits each row.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(Detail);
    QVERIFY(!sent.isEmpty());
    // Words is position 2, hence id 13 and type 7. The list also fixes the order of the fields.
    // Just the first request is looked at, and the number sent is left open.
    QCOMPARE(sent.first().fields,
             (QList<QPair<QString, QString>>{{"uid", "sess-9"}, {"id", "13"}, {"sys", "1"}, {"type", "7"}}));
    if (!shown) {
        QCOMPARE(Show_Face::sprite_Show.data(), m_previous.data());
        QCOMPARE(m_previousRemoved, 0);
        // The state must fall back from Loading. If it stayed there, the exercise would look as if
        // its load were still out.
        QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(Words), int(LoadState::NotLoaded));
        // The next attempt sends again and opens.
        waitIdle();
        // Counted here because the failed attempt is already in the record; the retry must add
        // exactly one.
        const qsizetype before = m_service->requests(Detail).size();
        m_service->script(Detail, detailReply());
        open(Words);
        QTRY_VERIFY_WITH_TIMEOUT(view(), WaitMs);
        QCOMPARE(m_service->requests(Detail).size(), before + 1);
    }
    QVERIFY(view());
    QVERIFY(!Show_Loading::isShown());
    // Once in total, also when a failed attempt came before the one that opened.
    QCOMPARE(m_previousRemoved, 1);
    // The old screen is deleted with destroyLater(), so the pointer turns null just after the
    // pending deletes have run.
    TestSupport::flushDeletes();
    QVERIFY(!m_previous);
    QCOMPARE(Var_HomePage::Exercise_Id, 13);
    QCOMPARE(Var_HomePage::Exercise_Name, QStringLiteral("E13"));
    QCOMPARE(Var_HomePage::Exercise_Type, 7);
    QCOMPARE(Var_HomePage::Exercise_AddList_Id, ints({77, 78}));
    // Seven wrong questions with two still open give five passed.
    QCOMPARE(textOf(view()->sprite_Detail, QStringLiteral("mc_Explanation.txt_Wrong")), QStringLiteral("5/7"));
}

void TestExerciseDetail::signedInElsewhereReleasesLoad()
{
    // The reply calls nobody; the request goes with its load still out and
    // must free the flag while its own fields, which find the flag, are there.
    m_service->script(Detail, StandInReply::signedInElsewhere());
    // The request is made directly, with empty callbacks and no controller, and deletes itself.
    // The QPointer tells when that has happened.
    QPointer<Net_HP_Exercise_Detail> request = new Net_HP_Exercise_Detail(Words, {}, {});
    // The flag is set while the request is constructed, before a reply can arrive.
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(Words), int(LoadState::Loading));
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), WaitMs);
    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 1);
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(Words), int(LoadState::NotLoaded));
    // Put back by hand, as the flag is shared with whatever runs next.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Ass_Android_Back::FunRegister(); // as the next exchange would
}

void TestExerciseDetail::loadedRecordSendsNothing()
{
    m_service->script(Detail, detailReply());
    m_service->script(CustomTopics, StandInReply::success(QStringLiteral(
        "<item><topicid>9</topicid><ciyu>词</ciyu><word>字</word><pass>1</pass></item>")));
    open(Homophones);
    QTRY_VERIFY_WITH_TIMEOUT(view(), WaitMs);

    // Every custom list is fetched once the screen shows, in the background.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(CustomTopics).size(), 2, WaitMs);
    QList<int> ids;
    for (const RecordedRequest &request : m_service->requests(CustomTopics)) {
        QCOMPARE(request.fields.size(), 4);
        QCOMPARE(request.fields.at(0), (QPair<QString, QString>("uid", "sess-9")));
        QCOMPARE(request.fields.at(1), (QPair<QString, QString>("id", "11")));
        QCOMPARE(request.fields.at(2), (QPair<QString, QString>("type", "0")));
        QCOMPARE(request.fields.at(3).first, QStringLiteral("customid"));
        ids << request.fields.at(3).second.toInt();
    }
    // The two background requests may arrive in either order, so the ids are sorted before they
    // are compared.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, ints({77, 78}));
    const std::shared_ptr<ExerciseDetailRecord> record = Var_HomePage::HP_Exercise_Data.at(Homophones);
    // Waits for both lists to reach their loaded state, 2. Opening again earlier could find a load
    // still out and would not test the memory path.
    QTRY_COMPARE_WITH_TIMEOUT(record->addlistloader, ints({2, 2}), WaitMs);
    waitIdle();
    // Forgets the requests so far, so that the empty tag list at the end speaks for the second
    // opening alone.
    m_service->clear();

    // Opened again: the detail and its lists from memory, at once.
    QPointer<Face_HP_Exercise_Detail> first(view());
    open(Homophones);
    QVERIFY(view());
    QVERIFY(view() != first.data());
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Var_HomePage::Exercise_AddList_Loader.mid(0, 2), ints({2, 2}));
    // Compares the pointers, not the contents: the screen works on the record's own question data,
    // and no second copy is made.
    QCOMPARE(Var_HomePage::Exercise_AddList_Data.at(0).get(), record->addlistdata.at(0).get());
    // Gives a stray request time to reach the service before the tags are checked; without it the
    // check could pass too early.
    QVERIFY(TestSupport::settle());
    waitIdle();
    QCOMPARE(m_service->tags(), QStringList());
}

void TestExerciseDetail::doors_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<int>("doDetail");
    QTest::addColumn<int>("groupNow");
    QTest::addColumn<int>("listNow");
    // The columns are the values left in Exercise_DoDetail, Exercise_List_NowDo and
    // Exercise_AddList_NowDo. The second tile is tapped, not the first, so that index 1 cannot be
    // confused with a value of 0. Going back leaves all three as they were.
    QTest::newRow("group tile") << "group" << QByteArray("Show_HP_Exercise_Answer") << 1 << 1 << -1;
    QTest::newRow("custom tile") << "list" << QByteArray("Show_HP_Exercise_Custom") << 0 << -1 << 1;
    QTest::newRow("redo") << "wrong" << QByteArray("Show_HP_Exercise_Answer") << 3 << -1 << -1;
    QTest::newRow("back arrow") << "arrow" << QByteArray("Show_HomePage") << 0 << -1 << -1;
    QTest::newRow("back key") << "key" << QByteArray("Show_HomePage") << 0 << -1 << -1;
}

void TestExerciseDetail::doors()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, next);
    QFETCH(int, doDetail);
    QFETCH(int, groupNow);
    QFETCH(int, listNow);
    // One passed of four leaves three wrong questions, without which the redo button would not
    // open its door.
    install(Homophones, groups(3), {{77, QStringLiteral("甲"), 0, 2}, {78, QStringLiteral("乙"), 1, 1}}, 1, 4);
    open(Homophones);
    QVERIFY(m_view);
    const int before = controllers(next.constData());

    if (how == QLatin1String("group"))
        tap(m_view->arr_List_Movie.value(1));
    else if (how == QLatin1String("list"))
        tap(m_view->arr_AddList_Movie.value(1));
    else if (how == QLatin1String("wrong"))
        tap(m_view->part(QStringLiteral("mc_Explanation.btn_Wrong")));
    else if (how == QLatin1String("arrow"))
        tap(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    else
        m_key->press();

    // No wait comes before these checks: the choice and the next controller must be there as soon
    // as the tap returns, since the next screen reads its choice from these variables.
    QCOMPARE(Var_HomePage::Exercise_DoDetail, doDetail);
    QCOMPARE(Var_HomePage::Exercise_List_NowDo, groupNow);
    QCOMPARE(Var_HomePage::Exercise_AddList_NowDo, listNow);
    QCOMPARE(controllers(next.constData()), before + 1);
}

void TestExerciseDetail::secondDoorWhileLoading()
{
    install(Homophones, groups(2), {});
    // The delay keeps the overlay up while the further doors are tried, and the refusal then
    // brings this screen back into use.
    m_service->script(Hub, StandInReply::refused(QStringLiteral("busy")).delayed(200));
    open(Homophones);
    QVERIFY(m_view);
    const int before = controllers("Show_HomePage");

    // A second tap while the hub loads under the overlay builds nothing more.
    m_view->dispatchEvent(QStringLiteral("FunExit"));
    QVERIFY(Show_Loading::isShown());
    m_view->dispatchEvent(QStringLiteral("FunExit"));
    m_view->dispatchEvent(QStringLiteral("FunDoExam"));
    QCOMPARE(controllers("Show_HomePage"), before + 1);
    QCOMPARE(controllers("Show_HP_Exercise_Answer"), 0);

    // The hub could not be loaded: this screen is on show and in use again.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    waitIdle();
    // A failed hub load restarts the client, which clears this flag; no
    // restart is installed here.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    QCOMPARE(view(), m_view.data());
    m_view->dispatchEvent(QStringLiteral("FunExit"));
    // Two more than at the start: the controller of the failed attempt is still counted, and the
    // door has worked once more.
    QCOMPARE(controllers("Show_HomePage"), before + 2);
}

// --- view -----------------------------------------------------------------------

void TestExerciseDetail::tiles_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("groupCount");
    // With no tiles the height and the range are both 0, and the list must rest at the top of its
    // window.
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("fits") << 2 << 3;
    // Thirteen tiles of 91 make 1183 units, more than the whole screen of 960, so this row has to
    // scroll.
    QTest::newRow("taller than the window") << 1 << 12;
}

// Checks the layout by arithmetic rather than fixed numbers. Only the top of the window is taken
// from the view; the window height, list height, scroll range and resting position are worked out
// from it.
void TestExerciseDetail::tiles()
{
    QFETCH(int, lists);
    QFETCH(int, groupCount);
    QList<List> ls;
    for (int k = 0; k < lists; ++k)
        ls.append({70 + k, QStringLiteral("单%1").arg(k), k, 12});
    install(Idioms, groups(groupCount), ls, 1, 2);
    // A position saved when the list was longer.
    Var_HomePage::HP_Exercise_ShowY[Idioms] = -5000;
    open(Idioms);
    QVERIFY(m_view);

    QCOMPARE(m_view->arr_AddList_Movie.size(), lists);
    QCOMPARE(m_view->arr_List_Movie.size(), groupCount);
    // Custom lists first, then the groups, 91 apart.
    for (int k = 0; k < lists; ++k) {
        MovieClip *tile = m_view->arr_AddList_Movie.at(k);
        // Tile k sits at 91 times k, so the groups below start at 91 times the number of lists.
        // With two lists the first group is at 182.
        QCOMPARE(tile->y(), 91.0 * k);
        QCOMPARE(tile->currentFrame(), 1);
        QCOMPARE(textOf(tile, QStringLiteral("txt_Name")), QStringLiteral("单%1").arg(k));
        QCOMPARE(textOf(tile, QStringLiteral("txt_Result")), QStringLiteral("%1/12").arg(k));
    }
    for (int i = 0; i < groupCount; ++i) {
        MovieClip *tile = m_view->arr_List_Movie.at(i);
        QCOMPARE(tile->y(), 91.0 * (lists + i));
        QCOMPARE(tile->currentFrame(), 1);
        QCOMPARE(textOf(tile, QStringLiteral("txt_Name")), QStringLiteral("组%1").arg(i));
        QCOMPARE(textOf(tile, QStringLiteral("txt_Result")), QStringLiteral("%1/%2").arg(i).arg(10 + i));
    }

    const double top = m_view->window()->y();
    const double window = ScreenHeight - top;
    const double height = 91.0 * (lists + groupCount);
    QCOMPARE(m_view->window()->height(), window);
    QCOMPARE(m_view->list()->mask(), m_view->window());
    // The back plate spans all tiles, also the part of the list outside the window.
    QCOMPARE(m_view->list()->childByName(QStringLiteral("mc_Back"))->height(), height);
    QVERIFY(m_view->move_Detail);
    QCOMPARE(m_view->move_Detail->movie_Move.data(), m_view->list());
    QCOMPARE(m_view->move_Detail->int_Move_Type, 2);
    QCOMPARE(m_view->move_Detail->num_Move_Start_Y, top);
    // The range is zero or negative, because scrolling moves the list up. A list 1183 high in a
    // window of height w may go down to w - 1183, and one that fits does not move.
    const double range = height > window ? window - height : 0;
    QCOMPARE(m_view->move_Detail->num_Move_Range, range);
    // The saved position is kept within what the list can scroll to.
    QCOMPARE(m_view->list()->y(), top + range);

    QVERIFY(!m_view->part(QStringLiteral("mc_Tips"))->isVisible());
    // Idioms is position 4, so its name is E15.
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("E15"));
    QCOMPARE(m_view->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("添加"));
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Explanation.mc_Icon")))->currentFrame(), 4);
    QCOMPARE(textOf(m_view->sprite_Detail, QStringLiteral("mc_Explanation.txt_Wrong")), QStringLiteral("1/2"));
    for (const char *path : {"mc_Explanation.mc_Text", "mc_Explanation.txt_Wrong", "mc_Explanation.btn_Wrong"})
        QVERIFY(m_view->part(QLatin1String(path))->isVisible());
}

void TestExerciseDetail::poemScreen()
{
    // By position: the first group has 8 of 20 questions and 2 of 5 poems passed, with mode 3; the
    // second has 0 of 4 and 0 of 1, with mode 1.
    install(Poems, {{QStringLiteral("唐诗"), 8, 20, 2, 5, 3}, {QStringLiteral("宋词"), 0, 4, 0, 1, 1}},
            {{90, QStringLiteral("我的诗"), 1, 3}}, 2, 6);
    showView(Poems);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QString());
    // With no caption the button must also do nothing, so the tap is expected to open no form.
    tap(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn")));
    QVERIFY(!m_view->sprite_AddCustom);
    for (const char *path : {"mc_Explanation.mc_Text", "mc_Explanation.txt_Wrong", "mc_Explanation.btn_Wrong"})
        QVERIFY(!m_view->part(QLatin1String(path))->isVisible());
    // The note below the unscrolled list: three tiles and the gap.
    DisplayObject *tips = m_view->part(QStringLiteral("mc_Tips"));
    QVERIFY(tips->isVisible());
    // One custom list and two groups make 273 units, and the gap of 50 puts the note 323 below the
    // top of the window.
    QCOMPARE(tips->y(), m_view->window()->y() + 3 * 91.0 + 50);
    // Its parent is the detail and not the list, so the note does not move when the list is
    // scrolled.
    QCOMPARE(tips->parentObject(), m_view->sprite_Detail.data());

    // Its custom list first, like any other exercise's.
    MovieClip *list = m_view->arr_AddList_Movie.value(0);
    QCOMPARE(list->y(), 0.0);
    QCOMPARE(list->currentFrame(), 1);
    QCOMPARE(textOf(list, QStringLiteral("txt_Result")), QStringLiteral("1/3"));
    MovieClip *group = m_view->arr_List_Movie.value(0);
    QCOMPARE(group->y(), 91.0);
    // Poem groups use frame 3 at rest and 4 when pressed, while the custom list above rests on
    // frame 1 like an ordinary tile.
    QCOMPARE(group->currentFrame(), 3);
    QCOMPARE(textOf(group, QStringLiteral("txt_Name")), QStringLiteral("唐诗"));
    QCOMPARE(textOf(group, QStringLiteral("txt_Progress")), QStringLiteral("8/20题"));
    QCOMPARE(textOf(group, QStringLiteral("txt_Result")), QStringLiteral("2/5首"));

    // Pressed, the tile shows the same counts on its pressed frame.
    const QPointF at = group->localToStage(group->bounds().center());
    // Held down without a release, so that the pressed frame can be read. The door is counted
    // after the pointer goes up.
    m_stage->pointerDown(at);
    QCOMPARE(group->currentFrame(), 4);
    QCOMPARE(textOf(group, QStringLiteral("txt_Progress")), QStringLiteral("8/20题"));
    QCOMPARE(textOf(group, QStringLiteral("txt_Result")), QStringLiteral("2/5首"));
    m_stage->pointerUp(at);
    QCOMPARE(group->currentFrame(), 3);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunDoExam")});
    QCOMPARE(Var_HomePage::Exercise_List_NowDo, 0);

    // The run takes the tapped group's poem mode.
    tap(m_view->arr_List_Movie.value(1));
    QCOMPARE(Var_HomePage::Exercise_List_NowDo, 1);
    // Mode 1 belongs to the second group; the first has 3. Reading the mode at the wrong index
    // would show.
    QCOMPARE(Var_HomePage::Exercise_List_ShiCi_DoType.value(1), 1);
    tap(list);
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunDoExam"), QStringLiteral("FunDoExam"),
                                    QStringLiteral("FunShowCustom")}));
    QCOMPARE(Var_HomePage::Exercise_AddList_NowDo, 0);
}

void TestExerciseDetail::poemBar_data()
{
    QTest::addColumn<int>("passed");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("length");
    // A full bar is 270 wide, and the length is passed / total * 270: 8 of 20 gives 108. The ratio
    // is held between 0 and 1, so 25 of 20 stays at 270 and -3 of 20 at 0, and a total of 0 gives
    // an empty bar.
    QTest::newRow("8 of 20") << 8 << 20 << 108.0;
    QTest::newRow("none passed") << 0 << 20 << 0.0;
    QTest::newRow("all passed") << 20 << 20 << 270.0;
    QTest::newRow("no questions") << 0 << 0 << 0.0;
    QTest::newRow("passed above total") << 25 << 20 << 270.0;
    QTest::newRow("negative passed") << -3 << 20 << 0.0;
}

void TestExerciseDetail::poemBar()
{
    QFETCH(int, passed);
    QFETCH(int, total);
    QFETCH(double, length);
    install(Poems, {{QStringLiteral("组"), passed, total, 0, 0, 2}}, {});
    showView(Poems);
    MovieClip *tile = m_view->arr_List_Movie.value(0);
    QVERIFY(tile);
    // Each of the two frames has its own copy of the bar. frameLayer() reaches both without a
    // press, so a bar set on the resting frame alone would fail.
    for (int frame : {3, 4}) {
        DisplayObject *rate = tile->frameLayer(frame)->findByPath(QStringLiteral("mc_Progress.mc_Rate"));
        QVERIFY(rate);
        QCOMPARE(rate->width(), length);
    }
    // The text shows the counts as they came, without the limits of the bar: 25 of 20 reads 25/20.
    QCOMPARE(textOf(tile, QStringLiteral("txt_Progress")), QStringLiteral("%1/%2题").arg(passed).arg(total));
}

// The redo button works just when something is left: 5 - 3 = 2 opens the door, while 5 - 5 and 0 -
// 0 do not.
void TestExerciseDetail::wrongPanel_data()
{
    QTest::addColumn<int>("passed");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("redo");
    QTest::newRow("all passed") << 5 << 5 << false;
    QTest::newRow("none at all") << 0 << 0 << false;
    QTest::newRow("two left") << 3 << 5 << true;
}

void TestExerciseDetail::wrongPanel()
{
    QFETCH(int, passed);
    QFETCH(int, total);
    QFETCH(bool, redo);
    install(Words, groups(1), {}, passed, total);
    showView(Words);
    QCOMPARE(textOf(m_view->sprite_Detail, QStringLiteral("mc_Explanation.txt_Wrong")),
             QStringLiteral("%1/%2").arg(passed).arg(total));
    // The button is tapped in each row, also where nothing is left, to show that the tap is then
    // ignored rather than the button merely looking different.
    tap(m_view->part(QStringLiteral("mc_Explanation.btn_Wrong")));
    QCOMPARE(m_events, redo ? QStringList{QStringLiteral("FunDoWrongExam")} : QStringList());
}

void TestExerciseDetail::answerSwitch_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("mode");     // the mode of that exercise type before
    QTest::addColumn<QString>("tag");  // "" for no switch
    QTest::addColumn<bool>("refused");
    // Mode 0 is choosing and mode 1 writing. The refused rows show that the pupil's choice
    // survives a server that does not store it.
    QTest::newRow("homophones, choose") << Homophones << 0 << TongYin << false;
    QTest::newRow("homophones, write, refused") << Homophones << 1 << TongYin << true;
    QTest::newRow("words 7, choose") << Words << 0 << CiYu << false;
    QTest::newRow("words 7, write, refused") << Words << 1 << CiYu << true;
    QTest::newRow("words 9") << OtherWords << 1 << QString() << false;
    QTest::newRow("idioms") << Idioms << 0 << QString() << false;
}

void TestExerciseDetail::answerSwitch()
{
    QFETCH(int, at);
    QFETCH(int, mode);
    QFETCH(QString, tag);
    QFETCH(bool, refused);
    const bool words = at == Words || at == OtherWords;
    // References to the shared settings, so later reads see what the view has written. Types 7 and
    // 9 go by the word mode, the others by the homophone mode; the second reference serves to show
    // that the foreign mode stays untouched.
    int &own = words ? Var_Language::L_CiYu_DoType : Var_Language::L_TongYin_DoType;
    int &other = words ? Var_Language::L_TongYin_DoType : Var_Language::L_CiYu_DoType;
    own = mode;
    other = 0;
    for (const QString &request : {TongYin, CiYu})
        m_service->script(request, refused ? StandInReply::refused(QStringLiteral("no")) : StandInReply::success());
    install(at, groups(1), {});
    showView(at);
    MovieClip *choose = m_view->switchClip();
    QVERIFY(choose);
    const bool switchable = !tag.isEmpty();
    // The cover lies over the switch just where the mode cannot be changed, and catches the tap
    // there.
    QCOMPARE(m_view->part(QStringLiteral("mc_Explanation.mc_Mask"))->isVisible(), !switchable);
    if (!switchable) {
        // Frame 1 whatever the mode is: words 9 has mode 1 here and still shows the first frame.
        QCOMPARE(choose->currentFrame(), 1);
        tap(choose);
        // Also a tap that gets past the cover changes nothing.
        choose->dispatchEvent(EventType::Click);
        TestSupport::frames(m_stage.get(), 12);
        QVERIFY(TestSupport::settle());
        waitIdle();
        QCOMPARE(own, mode);
        QCOMPARE(other, 0);
        QCOMPARE(m_service->tags(), QStringList());
        return;
    }
    // The resting frame for each mode: 1 for choosing, 6 for writing. The frames in between are
    // the movement from one to the other.
    const int restOf[] = {1, 6};
    QCOMPARE(choose->currentFrame(), restOf[mode]);

    const QString field = tag == TongYin ? QStringLiteral("ctongyin") : QStringLiteral("cciyu");
    // Reads the value carried by the i-th request of this tag. The index must exist, so the number
    // of requests is waited for before each use.
    const auto sentValue = [&](int i) { return TestSupport::field(m_service->requests(tag).at(i), field).toInt(); };

    tap(choose);
    // The new mode holds at once, and stays whatever the server answers.
    QCOMPARE(own, 1 - mode);
    // The tap has already moved the clip one frame off its resting place, from 1 to 2 or from 6 to
    // 7.
    QCOMPARE(choose->currentFrame(), mode == 0 ? 2 : 7);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(tag).size(), 1, WaitMs);
    QCOMPARE(m_service->requests(tag).at(0).fields,
             (QList<QPair<QString, QString>>{{"uid", "sess-9"}, {field, QString::number(1 - mode)}}));
    waitIdle();
    QCOMPARE(own, 1 - mode);
    // Frames pass just when stepped here, and twelve are enough for the clip to reach its resting
    // frame and stop.
    TestSupport::frames(m_stage.get(), 12);
    QCOMPARE(choose->currentFrame(), restOf[1 - mode]);
    QVERIFY(!choose->isPlaying());

    // Toggled twice: two requests, the last with the value first shown.
    tap(choose);
    QCOMPARE(own, mode);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(tag).size(), 2, WaitMs);
    QCOMPARE(sentValue(1), mode);

    // Toggled again while it still moves: it comes to rest on the mode in force.
    TestSupport::frames(m_stage.get(), 2);
    tap(choose);
    tap(choose);
    QCOMPARE(own, mode);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(tag).size(), 4, WaitMs);
    TestSupport::frames(m_stage.get(), 12);
    QCOMPARE(choose->currentFrame(), restOf[mode]);
    QVERIFY(!choose->isPlaying());
    waitIdle();
    QCOMPARE(own, mode);
    QCOMPARE(other, 0);
    // The argument leaves out this switch's own tag, so an empty list means that nothing else was
    // sent.
    QCOMPARE(m_service->tags({tag}), QStringList());
    // Requests out together may arrive in any order.
    QList<int> values{sentValue(2), sentValue(3)};
    std::sort(values.begin(), values.end());
    QCOMPARE(values, ints({0, 1}));
}

void TestExerciseDetail::positionKept()
{
    // Twenty tiles make 1820 units, well beyond the window, so a drag of 150 stays inside the
    // range and is not cut short.
    install(Homophones, groups(20), {});
    install(Words, groups(20), {});
    open(Homophones);
    QVERIFY(m_view);
    const double top = m_view->window()->y();
    QCOMPARE(m_view->list()->y(), top);

    // Dragged up, left, and opened again: where the pupil left it.
    const QPointF at = m_view->sprite_Detail->localToStage(QPointF(320, top + 400));
    const QPointF up = m_view->sprite_Detail->localToStage(QPointF(320, top + 250));
    m_stage->pointerDown(at);
    m_clock->advance(60);
    m_stage->pointerMove((at + up) / 2);
    m_clock->advance(60);
    m_stage->pointerMove(up);
    // The pointer rests for a second before it is lifted, so there is no speed left at the release
    // and the list is expected exactly where the drag put it.
    m_clock->advance(1000);
    m_stage->pointerUp(up);
    const double left = m_view->list()->y();
    QCOMPARE(left, top - 150);

    open(Words);
    QVERIFY(m_view);
    // The position is stored when the screen is left, under the exercise it belongs to. Words has
    // its own and opens at the top.
    QCOMPARE(Var_HomePage::HP_Exercise_ShowY.at(Homophones), left);
    QCOMPARE(m_view->list()->y(), top);
    open(Homophones);
    QVERIFY(m_view);
    QCOMPARE(m_view->list()->y(), left);
    QCOMPARE(Var_HomePage::HP_Exercise_ShowY.at(Words), top);
}

// --- new-list form --------------------------------------------------------------

void TestExerciseDetail::formOpensAndLeaves_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

void TestExerciseDetail::formOpensAndLeaves()
{
    QFETCH(bool, byKey);
    // Thirteen tiles again, so that the position set below lies within the range and can be
    // restored when the form closes.
    install(Homophones, groups(12), {{77, QStringLiteral("甲"), 0, 2}});
    showView(Homophones);
    m_view->list()->setY(m_view->window()->y() - 100);
    openForm();
    Face_HP_AddCustom *form = m_view->sprite_AddCustom;
    // The list is down while the form lies over the whole view.
    QVERIFY(m_view->arr_AddList_Movie.isEmpty());
    QVERIFY(m_view->arr_List_Movie.isEmpty());
    QVERIFY(!m_view->move_Detail);
    // The last child is drawn on top and gets the taps first.
    QCOMPARE(m_view->children().last(), form);
    QCOMPARE(form->sprite_Top->str_Title_Name, QStringLiteral("添加自定义练习"));
    QCOMPARE(form->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(form->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(form->sprite_Btn->pos(), QPointF(Face_HP_AddCustom::ConfirmX, 230));
    QCOMPARE(textOf(form->sprite_Btn, QStringLiteral("txt_Name")), QStringLiteral("确  定"));
    // The pupil can type at once, without tapping the name field first.
    QCOMPARE(m_keyboard->raisedField(), form->nameField());
    QCOMPARE(form->nameField()->text(), QString());
    QCOMPARE(form->nameField()->fieldType(), TextField::Type::Input);

    // Text is entered so that leaving has something to throw away; it must neither be sent nor
    // make a list.
    form->nameField()->setText(QStringLiteral("不要了"));
    if (byKey)
        m_key->press();
    else
        tap(form->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    QVERIFY(!m_view->sprite_AddCustom);
    // The back key or arrow closed the form alone. A FunExit here would mean that the same press
    // also left the detail.
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_view->arr_AddList_Movie.size(), 1);
    QCOMPARE(m_view->arr_List_Movie.size(), 12);
    QVERIFY(m_view->move_Detail);
    QCOMPARE(m_view->list()->y(), m_view->window()->y() - 100);
    QCOMPARE(Var_HomePage::Exercise_AddList_Num, 1);
    // The back key belongs to the detail again.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
}

void TestExerciseDetail::formEmptyName()
{
    install(Homophones, groups(1), {});
    showView(Homophones);
    openForm();
    Face_HP_AddCustom *form = m_view->sprite_AddCustom;
    // An empty name is turned down on the spot: a tip, no overlay and no request.
    confirm();
    QCOMPARE(form->tipsField()->text(), QStringLiteral("自定义练习名称不能为空"));
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());

    // The tip goes at the next tap.
    m_service->script(AddCustom, StandInReply::success(QStringLiteral("<prjid>3</prjid>")).delayed(150));
    form->nameField()->setText(QStringLiteral("新"));
    confirm();
    QCOMPARE(form->tipsField()->text(), QString());
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加自定义练习..."));
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->sprite_AddCustom, WaitMs);
}

void TestExerciseDetail::formStoresList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("onWire"); // inside <prjname>
    QTest::newRow("plain") << QStringLiteral("生字") << QStringLiteral("生字");
    // Blanks count as a name and are sent untrimmed. Just an empty text is turned down.
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("   ");
    // The name is escaped as text: the typed &amp; becomes &amp;amp; on the wire, so the server
    // reads back exactly what was typed.
    QTest::newRow("markup") << QStringLiteral("<b>&amp;") << QStringLiteral("&lt;b&gt;&amp;amp;");
}

void TestExerciseDetail::formStoresList()
{
    QFETCH(QString, name);
    QFETCH(QString, onWire);
    const std::shared_ptr<ExerciseDetailRecord> record =
        install(Words, groups(12), {{77, QStringLiteral("甲"), 1, 2}, {78, QStringLiteral("乙"), 0, 5}});
    // Kept to show later that the data of list 77 moved from index 0 to 1 together with its id.
    const std::shared_ptr<CustomListRecord> older = record->addlistdata.at(0);
    m_service->script(AddCustom, StandInReply::success(QStringLiteral("<prjid>501</prjid>")));
    showView(Words);
    // Scrolled away from the top on purpose, so that the check on the list's position after the
    // rebuild proves a reset.
    m_view->list()->setY(m_view->window()->y() - 200);
    openForm();
    m_view->sprite_AddCustom->nameField()->setText(name);
    confirm();
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->sprite_AddCustom, WaitMs);
    QVERIFY(!Show_Loading::isShown());

    const QList<RecordedRequest> sent = m_service->requests(AddCustom);
    QCOMPARE(sent.size(), 1);
    QList<QPair<QString, QString>> fields = sent.at(0).fields;
    QCOMPARE(fields.size(), 5);
    // Taken off and checked by name alone; the four fields left are then compared in full, and the
    // value is looked up in the raw request below.
    QCOMPARE(fields.takeLast().first, QStringLiteral("prjname"));
    QCOMPARE(fields, (QList<QPair<QString, QString>>{{"uid", "sess-9"}, {"id", "13"}, {"type", "7"}, {"sys", "1"}}));
    // The name's text exactly (the service's reading of the request drops blank-only text).
    QVERIFY2(sent.at(0).rawXml.contains(QStringLiteral("<prjname>") + onWire + QStringLiteral("</prjname>")),
             qPrintable(sent.at(0).rawXml));

    // The new list opens at once, first, empty and loaded.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowCustom")});
    QCOMPARE(Var_HomePage::Exercise_AddList_NowDo, 0);
    QCOMPARE(Var_HomePage::Exercise_AddList_Num, 3);
    // The new list goes in front, and each parallel list has to shift with it, or names, totals
    // and data would belong to the wrong id.
    QCOMPARE(Var_HomePage::Exercise_AddList_Id.mid(0, 3), ints({501, 77, 78}));
    QCOMPARE(Var_HomePage::Exercise_AddList_Name.at(0), name);
    QCOMPARE(Var_HomePage::Exercise_AddList_TotalNum.mid(0, 3), ints({0, 2, 5}));
    QCOMPARE(Var_HomePage::Exercise_AddList_Loader.at(0), int(LoadState::Loaded));
    const std::shared_ptr<CustomListRecord> made = Var_HomePage::Exercise_AddList_Data.at(0);
    QVERIFY(made);
    QCOMPARE(made->examnum, 0);
    QVERIFY(made->examid.isEmpty());
    // The record agrees and shares the new list's questions.
    QCOMPARE(record->addlistnum, 3);
    QCOMPARE(record->addlistid, ints({501, 77, 78}));
    QCOMPARE(record->addlistname.at(0), name);
    QCOMPARE(record->addlistloader.at(0), int(LoadState::Loaded));
    QCOMPARE(record->addlistdata.at(0).get(), made.get());
    QCOMPARE(record->addlistdata.at(1).get(), older.get());

    // Rebuilt with the new list on top and the list at its top.
    QCOMPARE(m_view->arr_AddList_Movie.size(), 3);
    MovieClip *tile = m_view->arr_AddList_Movie.at(0);
    QCOMPARE(tile->y(), 0.0);
    QCOMPARE(textOf(tile, QStringLiteral("txt_Name")), name);
    QCOMPARE(textOf(tile, QStringLiteral("txt_Result")), QStringLiteral("0/0"));
    QCOMPARE(m_view->list()->y(), m_view->window()->y());
    // The first group has moved from 182 to 273, one tile further down.
    QCOMPARE(m_view->arr_List_Movie.at(0)->y(), 3 * 91.0);
    m_events.clear();
    // Shows that closing the form by a success also gives the back key back to the detail.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestExerciseDetail::formFailure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
    QTest::newRow("time-out") << StandInReply::neverAnswer();
    // In this and the next two rows the server reports success but gives no usable id. They must
    // end like a refusal, as a list without an id could not be opened or filled.
    QTest::newRow("no list id") << StandInReply::success();
    QTest::newRow("list id not a number") << StandInReply::success(QStringLiteral("<prjid>x1</prjid>"));
    QTest::newRow("list id 0") << StandInReply::success(QStringLiteral("<prjid>0</prjid>"));
}

// Whatever goes wrong, the form stays open with its text, the lists are unchanged, and one more
// tap is enough to try again.
void TestExerciseDetail::formFailure()
{
    QFETCH(StandInReply, reply);
    const std::shared_ptr<ExerciseDetailRecord> record = install(Homophones, groups(1), {{77, QStringLiteral("甲"), 0, 2}});
    m_service->scriptOnce(AddCustom, reply);
    showView(Homophones);
    openForm();
    Face_HP_AddCustom *form = m_view->sprite_AddCustom;
    form->nameField()->setText(QStringLiteral("复习"));
    confirm();
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    waitIdle();
    QCOMPARE(form->tipsField()->text(), QStringLiteral("添加失败"));
    // Still the same form, not a new one, which is why the pupil's text is there for the second
    // attempt.
    QCOMPARE(m_view->sprite_AddCustom.data(), form);
    QCOMPARE(form->nameField()->text(), QStringLiteral("复习"));
    QCOMPARE(m_events, QStringList());
    // Checked in the shared variables and in the record, since a list added to one of them alone
    // would set the two apart.
    QCOMPARE(Var_HomePage::Exercise_AddList_Num, 1);
    QCOMPARE(record->addlistnum, 1);
    QCOMPARE(record->addlistid, ints({77}));

    // A further tap sends the name again.
    const qsizetype sent = m_service->requests(AddCustom).size();
    m_service->script(AddCustom, StandInReply::success(QStringLiteral("<prjid>502</prjid>")));
    confirm();
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->sprite_AddCustom, WaitMs);
    QCOMPARE(m_service->requests(AddCustom).size(), sent + 1);
    QCOMPARE(TestSupport::field(m_service->requests(AddCustom).last(), QStringLiteral("prjname")), QStringLiteral("复习"));
    QCOMPARE(record->addlistid, ints({502, 77}));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowCustom")});
}

void TestExerciseDetail::scene()
{
    // Fixed data, with groups, custom lists and wrong questions all present, so each part of the
    // screen has something to show in the compared scene.
    install(Homophones, groups(3), {{77, QStringLiteral("甲"), 0, 2}, {78, QStringLiteral("乙"), 1, 1}}, 1, 4);
    showView(Homophones);
    COMPARE_SCENE("exercise_detail", m_view.data());
}

void TestExerciseDetail::formScene()
{
    install(Homophones, groups(1), {});
    showView(Homophones);
    openForm();
    QVERIFY(m_view->sprite_AddCustom);
    // Compares the form alone, without the detail beneath it.
    COMPARE_SCENE("new_custom_list", m_view->sprite_AddCustom.data());
}

QUELVA_TEST_MAIN(TestExerciseDetail)
#include "tst_exercise_detail.moc"
