// The personal area's dashboard: the grade's name, the tiles in rows of
// three and the height they scroll over, the unread badge from the silent
// feedback load and the feedback overlay, the exit dialog, the tab bar's
// doors from the hub and the class list, and a prefetch that sends nothing
// for what is loaded.
#include "Class/Face/Face_C_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/MainDataRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Mine/Face/Face_M_Detail.h"
#include "Mine/Face/Face_M_Feedback.h"
#include "Mine/Face/Face_M_Set.h"
#include "Mine/Face/Face_M_SetInformation.h"
#include "Mine/Face/Face_M_SetStudyGrade.h"
#include "Mine/Show/Show_M_Detail.h"
#include "Mine/Var_Mine.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Stage.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

// The order counts. The first three tags match the listen, count and study time buttons in
// tileOpensItsStatistics(), and index 3 is the request sent for a single exercise.
const QStringList StatisticsTags = {QStringLiteral("user.ST_GetTx"), QStringLiteral("user.ST_GetKs"),
                                    QStringLiteral("user.ST_GetUsedtime"), QStringLiteral("user.ST_GetModel")};

// The hub's lists as a hand-over points at them.
QList<int> g_ids;
// These lists need static storage: the hand-over record takes their addresses, so they must
// outlive the function that fills them and the dashboards that read them.
QStringList g_names;
QList<int> g_types;
QList<int> g_sys;
QList<int> g_rates;
QList<std::shared_ptr<StatisticsRecordSet>> g_data;
// One load state per exercise. statisticsSettled() reads it directly, which works because the
// hand-over points at this very list.
QList<int> g_loaders;

// Builds one exercise for each entry of types, so the list's length decides how many tiles the
// dashboard shows. The lists are refilled in place and stay parallel, with the same index meaning
// the same exercise in all of them.
void handOver(const QList<int> &types)
{
    g_types = types;
    g_ids.clear();
    g_names.clear();
    g_sys.clear();
    g_rates.clear();
    for (int i = 0; i < types.size(); ++i) {
        // Ids start at 100 so that they differ from the tile's index. A request for tile 4 must
        // carry 104, and sending the index by mistake would show.
        g_ids << 100 + i;
        g_names << QStringLiteral("练习%1").arg(i);
        g_sys << 0;
        g_rates << 1;
    }
    // One null pointer per exercise: there is a slot for the data, but no data yet.
    g_data = QList<std::shared_ptr<StatisticsRecordSet>>(types.size());
    // Marked as loaded, so opening a dashboard has no exercise statistics to fetch. A test that
    // wants those loads resets the states after this call, as tileOpensItsStatistics() does.
    g_loaders = QList<int>(types.size(), int(LoadState::Loaded));
    MainDataRecord record;
    record.todaydate = QStringLiteral("2024-09-16");
    record.exercisenum = int(types.size());
    record.exerciseid = &g_ids;
    record.exercisename = &g_names;
    record.exercisetype = &g_types;
    record.exercisesys = &g_sys;
    record.exerciserate = &g_rates;
    record.exercisestatisticsdata = &g_data;
    record.exercisestatisticsloader = &g_loaders;
    Var_Mine::FunTakeHandOver(record);
}

// A thread of `entries`, `unread` of them not read yet.
void presetThread(int entries, int unread)
{
    using V = Var_Mine;
    // Writes the thread straight into Var_Mine, as a finished load would leave it. The count of
    // unread entries is set apart from the flags below, so unread must not exceed entries if the
    // two are to agree.
    V::Feedback_List_Num = entries;
    V::Feedback_List_UnShowNum = unread;
    V::Feedback_List_Id.clear();
    V::Feedback_List_Ask.clear();
    V::Feedback_List_AskDate.clear();
    V::Feedback_List_Answer.clear();
    V::Feedback_List_AnswerDate.clear();
    V::Feedback_List_HasShow.clear();
    for (int i = 0; i < entries; ++i) {
        V::Feedback_List_Id << 1 + i;
        V::Feedback_List_Ask << QStringLiteral("问题%1").arg(i);
        // Gives a proper date for up to ten entries: index 4 becomes 2024-09-14, while index 10
        // would give 2024-09-110.
        V::Feedback_List_AskDate << QStringLiteral("2024-09-1%1").arg(i);
        V::Feedback_List_Answer << QString();
        V::Feedback_List_AnswerDate << QString();
        // 0 means not read yet. Five entries with three unread give 0, 0, 0, 1, 1.
        V::Feedback_List_HasShow << (i < unread ? 0 : 1);
    }
    // Claims the thread is already loaded, so that no user.FB_Get is sent. feedbackLoadFails()
    // takes this back after its preset.
    Var_Net::Net_M_Feedback_Success = int(LoadState::Loaded);
}

// Returns a visible marker when the view or the field is absent. The grades without a name expect
// an empty text, and an empty result for an absent field would let those rows pass wrongly.
QString textOf(const SymbolScreen *view, const QString &path)
{
    auto *field = view ? view->part<TextField>(path) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

// A view counts as gone when it has been deleted, which a QPointer reports as null, or when it is
// taken apart and off the stage but still waits for its deletion. Tests can therefore poll this
// without flushing deletes first.
bool gone(const SymbolScreen *screen)
{
    return !screen || (!screen->screen() && !screen->parentObject());
}

// Looks at direct children and skips a dialog whose sprite_Tips is empty, so one that was taken
// apart but is still attached does not count as open.
Face_Tips *tipsOf(const DisplayObject *view)
{
    for (DisplayObject *child : view->children()) {
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            return dialog;
    }
    return nullptr;
}

// No statistics load is out.
bool statisticsSettled()
{
    // Settled means not on the way, which covers loaded, failed and not yet started. The
    // per-exercise part looks at g_loaders, so it says nothing about dashboards that were given
    // the hub's own lists.
    const int loading = int(LoadState::Loading);
    return Var_Net::Net_M_StatisticsListen_Success != loading && Var_Net::Net_M_StatisticsCount_Success != loading
           && Var_Net::Net_M_StatisticsStudyTime_Success != loading && !g_loaders.contains(loading);
}

// Finds the overlay among the dashboard's children instead of trusting sprite_Feedback, so a test
// can compare the two and notice a second overlay.
Face_M_Feedback *overlayOf(const Face_M_Detail *view)
{
    for (DisplayObject *child : view->children()) {
        if (auto *overlay = qobject_cast<Face_M_Feedback *>(child))
            return overlay;
    }
    return nullptr;
}

} // namespace

class TestMineDetail : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gradeText_data();
    void gradeText();
    void tiles_data();
    void tiles();
    void iconFrame_data();
    void iconFrame();
    void tileOpensItsStatistics();
    void pressedFrames();
    void badgeAfterSilentLoad();
    void badgeHiddenAfterOverlay();
    void feedbackLoadFails();
    void exitDialog();
    void tabDoors();
    void settingComesBack_data();
    void settingComesBack();
    void prefetchSendsNothingLoaded();

private:
    // A dashboard built as the area's entry builds it, over the stage.
    Face_M_Detail *openDashboard();
    void pressTipsButton(Face_Tips *dialog, int index);

    // The application state used in tests, which counts quit requests. It is fetched once for the
    // whole run, so its counter carries over from test to test and is compared with an earlier
    // reading.
    TestAppState *m_app = nullptr;
    // How often the dashboard's entry has asked for the previous screen to be removed. tiles()
    // expects exactly one call.
    int m_previousRemoved = 0;
};

void TestMineDetail::initTestCase()
{
    initRoad();
    m_app = qobject_cast<TestAppState *>(AppState::instance());
    // The cast gives null if the installed state is of another class, and the exit test would then
    // have no counter to read.
    QVERIFY(m_app);
}

// Gives each test the same user, no exercises and an empty, loaded feedback thread. Tests
// overwrite what they need before openDashboard(), because the dashboard reads these values while
// it is being built.
void TestMineDetail::init()
{
    QVERIFY(setUpRoad());
    Var_Basic::System_Type = 1;
    Var_Basic::User_Sex = 1;
    Var_Basic::User_NickName = QStringLiteral("小明");
    // Grades count from 0 and semesters from 1, so 2 and 1 stand for 三年级上.
    Var_Basic::User_Grade_Id = 2;
    Var_Basic::User_Grace_Semester = 1;
    Var_Mine::M_ShowClass = nullptr;
    Var_Mine::M_ShowHomePage = nullptr;
    handOver({});
    presetThread(0, 0);
    m_previousRemoved = 0;
}

void TestMineDetail::cleanup()
{
    // The road comes down first, and the shared state is cleared afterwards. After tabDoors()
    // Var_Mine still points at the hub's lists, and the empty hand-over below points it back at
    // the ones in this file.
    tearDownRoad();
    Var_Mine::M_ShowClass = nullptr;
    Var_Mine::M_ShowHomePage = nullptr;
    handOver({});
}

Face_M_Detail *TestMineDetail::openDashboard()
{
    // The callback takes the place of removing the screen before. The Show object is not kept
    // here; the test works with the dashboard that has become the shown face.
    new Show_M_Detail([this] { ++m_previousRemoved; }, Face_Parents::sprite_Parents);
    return shown<Face_M_Detail>();
}

// Buttons count from 0 in the order of arr_Btn_Name: in the exit dialog 0 is 确 定 and 1 is 取 消.
void TestMineDetail::pressTipsButton(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

// Grade 0 is 一年级 and 5 is 六年级, while semester 1 is 上 and 2 is 下. The different starting points
// make an error of one easy, hence the rows just past both ends.
void TestMineDetail::gradeText_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("semester");
    QTest::addColumn<QString>("text");
    QTest::newRow("first, upper") << 0 << 1 << QStringLiteral("一年级上");
    QTest::newRow("sixth, lower") << 5 << 2 << QStringLiteral("六年级下");
    QTest::newRow("third, lower") << 2 << 2 << QStringLiteral("三年级下");
    // Out of range: no name rather than a neighbour's.
    QTest::newRow("seventh grade") << 6 << 1 << QString();
    QTest::newRow("semester 3") << 1 << 3 << QString();
    QTest::newRow("semester 0") << 1 << 0 << QString();
    QTest::newRow("grade below 0") << -1 << 2 << QString();
}

void TestMineDetail::gradeText()
{
    QFETCH(int, grade);
    QFETCH(int, semester);
    QFETCH(QString, text);
    // The function is checked by itself first and then through a built dashboard, so a failure
    // tells whether the text or its way to the label is wrong. The out-of-range values must also
    // build a dashboard without trouble.
    QCOMPARE(Face_M_Detail::FunGradeText(grade, semester), text);

    Var_Basic::User_Grade_Id = grade;
    Var_Basic::User_Grace_Semester = semester;
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    QCOMPARE(textOf(view, QStringLiteral("mc_Grade.txt_Grade")), text);
    QCOMPARE(textOf(view, QStringLiteral("mc_NickName.txt_NickName")), QStringLiteral("小明"));
    QCOMPARE(view->part<MovieClip>(QStringLiteral("mc_Avatar"))->currentFrame(), 1);
}

// The content height is 229 for the header part plus 199 for each row begun. Four tiles need two
// rows, 229 + 2 * 199 = 627, and seven need three, 826. The scrolls column holds while the window
// is at least 627 high but below 826.
void TestMineDetail::tiles_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<double>("content");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("none") << 0 << 229.0 << false;
    QTest::newRow("one row") << 3 << 428.0 << false;
    QTest::newRow("a second row begun") << 4 << 627.0 << false;
    QTest::newRow("taller than the window") << 7 << 826.0 << true;
}

void TestMineDetail::tiles()
{
    QFETCH(int, tiles);
    QFETCH(double, content);
    QFETCH(bool, scrolls);
    QCOMPARE(Face_M_Detail::FunContentHeight(tiles), content);

    handOver(QList<int>(tiles, 0));
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    // Showing the dashboard must release the screen before it, and do so once.
    QCOMPARE(m_previousRemoved, 1);
    QCOMPARE(view->sprite_Top->str_Title_Name, QStringLiteral("Quelva"));
    QCOMPARE(view->arr_Exercise_Movie.size(), tiles);
    for (int i = 0; i < tiles; ++i) {
        QVERIFY(view->arr_Exercise_Movie.at(i));
        // Index 4 is column 1 of row 1, which gives (213, 428). The first row starts at 229, right
        // where the content without tiles ends.
        QCOMPARE(view->arr_Exercise_Movie.at(i)->pos(), QPointF(213.0 * (i % 3), 229.0 + 199.0 * (i / 3)));
        QCOMPARE(view->arr_Exercise_Movie.at(i)->child<TextField>(QStringLiteral("txt_Name"))->text(),
                 QStringLiteral("练习%1").arg(i));
    }
    QCOMPARE(view->num_ShowDetail_Height, content);
    // The window runs from under the header down to the tab bar.
    DisplayObject *frame = view->window();
    QVERIFY(frame);
    // The last 124 of the screen belong to the tab bar, whose y is checked two lines further down.
    const double window = ShowHeight - frame->y() - 124;
    QCOMPARE(view->num_ShowMask_Height, window);
    QCOMPARE(view->part(QStringLiteral("mc_Down"))->y(), ShowHeight - 124);
    QVERIFY(view->move_Detail);
    // Negative when the tiles are taller than the window, as it is how far the content may move
    // up, and 0 when all of it fits.
    QCOMPARE(view->move_Detail->num_Move_Range, scrolls ? window - content : 0.0);
}

// Frames count from 1 and types from 0, so the icon's frame is the type plus one.
void TestMineDetail::iconFrame_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frame");
    QTest::newRow("type 0") << 0 << 1;
    QTest::newRow("type 3") << 3 << 4;
    QTest::newRow("type 9") << 9 << 10;
}

void TestMineDetail::iconFrame()
{
    QFETCH(int, type);
    QFETCH(int, frame);
    // The tile under test sits among others of other types.
    handOver({7, type, 1});
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    // Tile 1 is the one under test. Its neighbours have types 7 and 1, which would give frames 8
    // and 2, values that no row expects, so a mixed-up index fails.
    auto *icon = view->arr_Exercise_Movie.value(1)->child<MovieClip>(QStringLiteral("mc_Icon"));
    QVERIFY(icon);
    QCOMPARE(icon->currentFrame(), frame);
}

void TestMineDetail::tileOpensItsStatistics()
{
    // Every series is refused: each door loads under the overlay, and the
    // failure leaves the dashboard on show and in use, without a message.
    for (const QString &tag : StatisticsTags)
        m_service->script(tag, StandInReply::refused(QStringLiteral("不行")));
    handOver({0, 1, 2, 3, 4});
    // Undoes the loaded states from handOver() before the dashboard opens. The list is changed in
    // place, so the hand-over made above sees the new values.
    g_loaders.fill(int(LoadState::NotLoaded));
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    // The prefetch has to be over before the counts are taken, or its late requests would be added
    // to those of the taps.
    QTRY_VERIFY_WITH_TIMEOUT(statisticsSettled(), WaitMs);
    // One request for each of the five exercises: a refusal for one must not stop the prefetch of
    // the others.
    QCOMPARE(m_service->requests(StatisticsTags.at(3)).size(), 5);
    QStringList events;
    // Listens to all doors, so a tap that opened the wrong one, or two at once, would show in the
    // list. Passing this as the owner lets the listeners be removed together later.
    for (const QString &door : Show_M_Detail::Doors)
        view->addEventListener(door, [&events, door](Event &) { events << door; }, this);
    const auto sentOf = [this](const QString &tag) { return m_service->requests(tag).size(); };
    // Starting counts per tag, which keep the prefetch apart from what the taps send.
    QHash<QString, qsizetype> before;
    for (const QString &tag : StatisticsTags)
        before.insert(tag, sentOf(tag));

    // An index that no tile has, so the 4 checked after the tap must come from the tap.
    Var_Mine::M_Exercise_Now = -1;
    tap(view->arr_Exercise_Movie.value(4));
    QCOMPARE(Var_Mine::M_Exercise_Now, 4);
    QCOMPARE(events, QStringList{FaceEvent::FunShowExerciseStatistics});
    QVERIFY(Show_Loading::isShown());
    QVERIFY(waitIdle());
    QTRY_VERIFY(!Show_Loading::isShown());
    // The refused prefetch left the data not loaded, so the tap asks again, exactly once.
    QCOMPARE(sentOf(StatisticsTags.at(3)), before.value(StatisticsTags.at(3)) + 1);
    QCOMPARE(TestSupport::field(m_service->requests(StatisticsTags.at(3)).last(), QStringLiteral("id")),
             QStringLiteral("104"));

    events.clear();
    // Same order as the first three entries of StatisticsTags, so index i names both the button
    // and the request it must cause.
    const QStringList statistics = {QStringLiteral("mc_Show.mc_ListenBtn"), QStringLiteral("mc_Show.mc_CountBtn"),
                                    QStringLiteral("mc_Show.mc_StudyTimeBtn")};
    for (int i = 0; i < statistics.size(); ++i) {
        tap(view->part(statistics.at(i)));
        QVERIFY(Show_Loading::isShown());
        QVERIFY(waitIdle());
        QTRY_VERIFY(!Show_Loading::isShown());
        QCOMPARE(sentOf(StatisticsTags.at(i)), before.value(StatisticsTags.at(i)) + 1);
        QVERIFY(!tipsOf(view));
        QCOMPARE(shown<Face_M_Detail>(), view.data());
    }
    QCOMPARE(events, (QStringList{FaceEvent::FunShowListenStatistics, FaceEvent::FunShowCountStatistics,
                                  FaceEvent::FunShowStudyTimeStatistics}));
    // Deferred deletions are carried out here. A dashboard that had been taken down by one of the
    // failed loads would be gone now, not just about to go.
    TestSupport::flushDeletes();
    QCOMPARE(shown<Face_M_Detail>(), view.data());
    QVERIFY(view->screen());
    QVERIFY(!Show_Loading::isShown());
    // The three general statistics must not touch the exercise chosen earlier by the tile.
    QCOMPARE(Var_Mine::M_Exercise_Now, 4);
    // The listeners write into the local events list by reference. They are taken off before the
    // settings button is used, since that tap is not part of the comparison.
    view->removeEventListeners(this);

    // The settings button replaces the dashboard with the menu.
    tap(view->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    QVERIFY(shown<Face_M_Set>());
    TestSupport::flushDeletes();
    // The QPointer turns null on deletion, so this proves that the dashboard was destroyed and not
    // merely hidden behind the menu.
    QVERIFY(!view);
}

void TestMineDetail::pressedFrames()
{
    handOver({0});
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    // One button from each group: a statistics button, the feedback button and a tile. The tile is
    // taken with data() so that all three list elements have the plain pointer type.
    for (MovieClip *button : {view->part<MovieClip>(QStringLiteral("mc_Show.mc_ListenBtn")),
                              view->part<MovieClip>(QStringLiteral("mc_Feedback")),
                              view->arr_Exercise_Movie.value(0).data()}) {
        QVERIFY(button);
        QCOMPARE(button->currentFrame(), 1);
        const QPointF at = button->localToStage(button->bounds().center());
        m_stage->pointerDown(at);
        QCOMPARE(button->currentFrame(), 2);
        m_stage->pointerUp(at);
        QCOMPARE(button->currentFrame(), 1);
        // Releasing also triggers the button, which may leave a loading cover or the feedback
        // overlay on top. Both are cleared, or the next button would not receive its press.
        Show_Loading::FunRemove();
        if (auto *overlay = overlayOf(view))
            overlay->dispatchEvent(FaceEvent::FunExit);
    }
}

void TestMineDetail::badgeAfterSilentLoad()
{
    // Five entries with three unread: the badge must show 3, the unread ones, and not the length
    // of the thread. As the thread counts as loaded, the badge is expected right after opening,
    // without waiting.
    presetThread(5, 3);
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    DisplayObject *badge = view->part(QStringLiteral("mc_FeedbackTips"));
    QVERIFY(badge);
    QVERIFY(badge->isVisible());
    QCOMPARE(textOf(view, QStringLiteral("mc_FeedbackTips.txt_Num")), QStringLiteral("3"));
    // The silent load opens nothing and shows no overlay.
    QVERIFY(!overlayOf(view));
    QVERIFY(!Show_Loading::isShown());
}

void TestMineDetail::badgeHiddenAfterOverlay()
{
    presetThread(4, 2);
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    DisplayObject *badge = view->part(QStringLiteral("mc_FeedbackTips"));
    // Confirms the starting state. Without it, the later checks for a hidden badge would also pass
    // if the badge had not been shown at all.
    QVERIFY(badge->isVisible());

    tap(view->part(QStringLiteral("mc_Feedback")));
    QPointer<Face_M_Feedback> overlay = overlayOf(view);
    QVERIFY(overlay);
    QCOMPARE(view->sprite_Feedback.data(), overlay.data());
    QVERIFY(!Show_Loading::isShown());
    // Hidden as soon as the overlay opens, before the service has answered the request that marks
    // the thread as read.
    QVERIFY(!badge->isVisible());
    // A second tap while it is open lays no second one.
    tap(view->part(QStringLiteral("mc_Feedback")));
    QCOMPARE(overlayOf(view), overlay.data());

    // Opening marks the thread read on the service, once.
    QTRY_COMPARE(m_service->requests(QStringLiteral("user.FB_UpdRead")).size(), 1);
    // The thread was preset as loaded, so opening the overlay uses what is there and does not
    // fetch it again.
    QVERIFY(m_service->requests(QStringLiteral("user.FB_Get")).isEmpty());

    // Lets the answer to user.FB_UpdRead arrive while the overlay is still open, so the closing
    // below is tested with nothing on the way.
    QVERIFY(waitIdle());
    overlay->dispatchEvent(FaceEvent::FunExit);
    TestSupport::flushDeletes();
    QVERIFY(!overlay);
    QVERIFY(!view->sprite_Feedback);
    // Closing must not bring the badge back with the old count of 2.
    QVERIFY(!badge->isVisible());
    // The dashboard holds the back key again.
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
}

void TestMineDetail::feedbackLoadFails()
{
    presetThread(3, 3);
    // Has to follow presetThread(), which sets the state to loaded. The three unread entries stay
    // preset, so a badge that ignored the load's result would appear here.
    Var_Net::Net_M_Feedback_Success = int(LoadState::NotLoaded);
    m_service->script(QStringLiteral("user.FB_Get"), StandInReply::refused(QStringLiteral("不行")));
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    DisplayObject *badge = view->part(QStringLiteral("mc_FeedbackTips"));
    QVERIFY(waitIdle());
    // The silent load was sent once and refused, and it is not repeated on its own.
    QCOMPARE(m_service->requests(QStringLiteral("user.FB_Get")).size(), 1);
    QVERIFY(!badge->isVisible());
    // The button's load fails too: the overlay goes, nothing opens, no message.
    tap(view->part(QStringLiteral("mc_Feedback")));
    QVERIFY(Show_Loading::isShown());
    QVERIFY(waitIdle());
    QTRY_VERIFY(!Show_Loading::isShown());
    // The second request comes from the button: a failed load does not block a later try.
    QCOMPARE(m_service->requests(QStringLiteral("user.FB_Get")).size(), 2);
    QVERIFY(!overlayOf(view));
    QVERIFY(!tipsOf(view));
    QVERIFY(!badge->isVisible());
    QCOMPARE(shown<Face_M_Detail>(), view.data());
}

void TestMineDetail::exitDialog()
{
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    // The back key waits while the prefetch is out.
    QVERIFY(waitIdle());
    // Quit requests are compared with this reading, because the counter belongs to the whole run
    // and not to this test.
    const int quits = m_app->quitRequests();
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
    QCOMPARE(view->sprite_Exit_Tips->str_Tips, QStringLiteral("确定退出系统吗？"));
    QCOMPARE(view->sprite_Exit_Tips->arr_Btn_Name, (QStringList{QStringLiteral("确 定"), QStringLiteral("取 消")}));
    // The back key closes it and leaves the dashboard; a second one opens it again.
    m_key->press();
    QVERIFY(!view->sprite_Exit_Tips);
    QVERIFY(view->screen());
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
    // 取 消 closes the dialog and must not ask the application to quit.
    pressTipsButton(view->sprite_Exit_Tips, 1);
    QVERIFY(!view->sprite_Exit_Tips);
    QCOMPARE(m_app->quitRequests(), quits);
    // The top bar's exit icon opens it too; "确 定" quits.
    tap(view->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit")));
    QVERIFY(view->sprite_Exit_Tips);
    pressTipsButton(view->sprite_Exit_Tips, 0);
    QCOMPARE(m_app->quitRequests(), quits + 1);
    QVERIFY(!view->sprite_Exit_Tips);
}

void TestMineDetail::tabDoors()
{
    QVERIFY(openHub());
    QVERIFY(waitIdle());
    QPointer<Face_HomePage> hub = shown<Face_HomePage>();
    tap(hub->part(QStringLiteral("mc_Down.mc_Mine")));
    // Polled with the long limit instead of checked at once, as the dashboard need not be up when
    // the tap returns.
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    QPointer<Face_M_Detail> view = shown<Face_M_Detail>();
    QTRY_VERIFY(gone(hub.data()));
    // The hub handed over its own lists.
    QCOMPARE(Var_Mine::M_Exercise_Num, Var_HomePage::HP_Exercise_Num);
    // Compares addresses, not contents: the area works on the hub's own list. A copy would hold
    // equal ids and still fail here.
    QCOMPARE(Var_Mine::M_Exercise_Id, &Var_HomePage::HP_Exercise_Id);
    QCOMPARE(view->arr_Exercise_Movie.size(), Var_HomePage::HP_Exercise_Num);
    // Frame 2 marks the tab one is in, frame 1 a tab one can go to.
    QCOMPARE(view->part<MovieClip>(QStringLiteral("mc_Down.mc_Mine"))->currentFrame(), 2);
    QCOMPARE(view->part<MovieClip>(QStringLiteral("mc_Down.mc_Class"))->currentFrame(), 1);

    // The area's own tab does nothing.
    tap(view->part(QStringLiteral("mc_Down.mc_Mine")));
    // Had the tap replaced the dashboard, the old one would be deleted here and the comparison
    // below would see another object.
    TestSupport::flushDeletes();
    QCOMPARE(shown<Face_M_Detail>(), view.data());

    // The class list, and from its tab a new dashboard.
    QVERIFY(waitIdle());
    tap(view->part(QStringLiteral("mc_Down.mc_Class")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
    QPointer<Face_C_Detail> list = shown<Face_C_Detail>();
    QVERIFY(waitIdle());
    tap(list->part(QStringLiteral("mc_Down.mc_Mine")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    QTRY_VERIFY(gone(list.data()));
    // The pointer is set to the new dashboard. The first one was already seen to be gone, so the
    // checks that follow concern the second.
    view = shown<Face_M_Detail>();

    // Home by the tab bar; the dashboard goes once the hub shows.
    QVERIFY(waitIdle());
    tap(view->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
}

void TestMineDetail::prefetchSendsNothingLoaded()
{
    QVERIFY(openHub());
    QVERIFY(waitIdle());
    // Set after the hub has come to rest and before the tap, since the prefetch decides what to
    // send from these states when the dashboard opens.
    Var_Net::Net_M_StatisticsListen_Success = int(LoadState::Loaded);
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::Loaded);
    Var_Net::Net_M_StatisticsStudyTime_Success = int(LoadState::Loaded);
    // The hub hands over its own lists, so the states must be changed there. g_loaders has no
    // effect on this dashboard.
    for (int &loader : Var_HomePage::HP_Exercise_StatisticsLoader)
        loader = int(LoadState::Loaded);
    // With no exercises the prefetch would have nothing to send for them anyway, and the test
    // would prove nothing.
    QVERIFY(Var_HomePage::HP_Exercise_Num > 0);
    // Drops the requests the hub made while opening, so that whatever is counted below was sent
    // after the tap.
    m_service->clear();
    tap(shown<Face_HomePage>()->part(QStringLiteral("mc_Down.mc_Mine")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    // Gives a late prefetch the time to send. Checking right after the dashboard appears could
    // miss it.
    QVERIFY(waitIdle());
    for (const QString &tag : StatisticsTags)
        QVERIFY2(m_service->requests(tag).isEmpty(), qPrintable(tag));
}

void TestMineDetail::settingComesBack_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("event");

    QTest::newRow("profile") << QStringLiteral("mc_NickName") << FaceEvent::FunShowSetInformation;
    QTest::newRow("grade") << QStringLiteral("mc_Grade") << FaceEvent::FunShowSetGrade;
}

// The nickname and the grade open their settings, which come back to a new
// dashboard.
void TestMineDetail::settingComesBack()
{
    QFETCH(QString, door);
    QFETCH(QString, event);
    QPointer<Face_M_Detail> view = openDashboard();
    QVERIFY(view);
    QVERIFY(waitIdle());
    tap(view->part(door));
    // Taken as a plain display object because the two doors lead to different classes. The event
    // column is used just to pick the expected class; the test neither listens for it nor sends
    // it.
    DisplayObject *setting = Show_Face::sprite_Show.data();
    if (event == FaceEvent::FunShowSetInformation)
        QVERIFY(qobject_cast<Face_M_SetInformation *>(setting));
    else
        QVERIFY(qobject_cast<Face_M_SetStudyGrade *>(setting));
    TestSupport::flushDeletes();
    // The setting takes the dashboard's place and does not lie on top of it, so the old object
    // must be deleted by now.
    QVERIFY(!view);

    m_key->press();
    QPointer<Face_M_Detail> back = shown<Face_M_Detail>();
    QVERIFY(back);
    QVERIFY(back->screen());
    // Carries out the deletions left over from closing the setting. They must not take the new
    // dashboard with them, which the checks after this line confirm.
    TestSupport::flushDeletes();
    QVERIFY(back);
    QVERIFY(!Show_Face::sprite_Show.isNull());
    QCOMPARE(Show_Face::sprite_Show.data(), back.data());
    QVERIFY(waitIdle());
}

// As the test class is declared in this .cpp file, its generated .moc is included after the class,
// below this line.
QUELVA_TEST_MAIN(TestMineDetail)
#include "tst_mine_detail.moc"
