// The dictation hub against the stand-in service: the door from the home page
// and back, the rows of each kind of book, the lesson preloads, the list's
// position, the sections and their store, the custom rows' swipe and
// deletion, the mode switch, the finished-unit tip and its reset, the
// textbook chooser and the new-list form.
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "LanguageListen/Face/Face_LL_AddCustom.h"
#include "LanguageListen/Face/Face_LL_ChooseBook.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DictationBook.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPropertyAnimation>
#include <QtTest>

#include <algorithm>

namespace {

using V = Var_LanguageListen;

// The list's window is ScreenHeight - MaskTop = 780 high. The position cases write that 780 out,
// so they must change together with these two.
constexpr double ScreenHeight = 960;
constexpr double MaskTop = 180;
const QString StoreOpen = QStringLiteral("user.DX_UpdTxOpen");
const QString DeleteCustom = QStringLiteral("user.DX_DelCustomSetting4Tx");
const QString ChangeMode = QStringLiteral("user.DX_SetTxLxnr");
const QString GetLesson = QStringLiteral("user.DX_GetTx");
const QString ResetUnit = QStringLiteral("user.DX_ResetDyTx");
// show() listens for these events and puts the names it hears into m_events. An event missing from
// this list would go unseen, and a test expecting m_events to be empty would still pass.
const QStringList Doors{FaceEvent::FunExit,     FaceEvent::FunShowCourse,       FaceEvent::FunShowCustom,
                        FaceEvent::FunShowWrongWords, FaceEvent::FunShowUnit, FaceEvent::FunShowAddCustomOver};

// A chosen book of `units` units of `lessons` lessons each (lesson c of unit
// u counts c of 10 + u), and `customs` custom lists, none of them loaded.
void setBook(int units, int lessons, int customs, int open = -2)
{
    // `open` names the section shown open: -2 for none, -1 for the custom lists, 0 and up for a
    // unit. A number past the last unit is allowed and opens nothing.
    TestSupport::chooseOnlyBook(open);
    V::LL_Unit_Num = units;
    // The LL_Unit_* and LL_Custom_* lists are parallel, one entry per unit or custom list. They
    // are static and outlive a test, so each is emptied before it is filled again.
    for (auto *list : {&V::LL_Unit_Id, &V::LL_Unit_PassNum, &V::LL_Unit_TotalNum, &V::LL_Unit_CourseNum})
        list->clear();
    V::LL_Unit_Name.clear();
    V::LL_Unit_CourseId.clear();
    V::LL_Unit_CourseName.clear();
    V::LL_Unit_CoursePassNum.clear();
    V::LL_Unit_CourseTotalNum.clear();
    V::LL_Unit_CourseData.clear();
    V::LL_Unit_CourseLoader.clear();
    for (int u = 0; u < units; ++u) {
        // Ids are built so that a request shows which item it is for: unit 1 has id 101, and its
        // lesson 1 has id 1000 + 10 * 1 + 1 = 1011. With more than ten lessons in a unit, the
        // lesson ids would run into the next unit's.
        V::LL_Unit_Id.append(100 + u);
        V::LL_Unit_Name.append(QStringLiteral("第%1单元").arg(u + 1));
        QList<int> ids, passed, totals, loaders;
        QStringList names;
        for (int c = 0; c < lessons; ++c) {
            ids.append(1000 + 10 * u + c);
            names.append(QStringLiteral("课%1-%2").arg(u + 1).arg(c + 1));
            // The lesson's index doubles as its passed count, so neighbouring rows show different
            // numbers: with two lessons, unit 1 gives 0/11 and 1/11.
            passed.append(c);
            totals.append(10 + u);
            loaders.append(LoadState::NotLoaded);
        }
        V::LL_Unit_CourseNum.append(lessons);
        V::LL_Unit_CourseId.append(ids);
        V::LL_Unit_CourseName.append(names);
        V::LL_Unit_CoursePassNum.append(passed);
        V::LL_Unit_CourseTotalNum.append(totals);
        // One null record per lesson, matching the NotLoaded state beside it. The two lists are
        // indexed alike, so they must have the same length.
        V::LL_Unit_CourseData.append(QList<std::shared_ptr<DictationListRecord>>(lessons));
        V::LL_Unit_CourseLoader.append(loaders);
        // The unit's counts are the sums over its lessons. Two lessons in unit 1 give 0 + 1 = 1
        // passed of 2 * 11 = 22, which is what its review row shows.
        int sumPassed = 0;
        for (int p : passed)
            sumPassed += p;
        V::LL_Unit_PassNum.append(sumPassed);
        V::LL_Unit_TotalNum.append(lessons * (10 + u));
    }
    // The count is stored apart from the lists. deleteCustom() relies on this when it leaves an
    // entry behind the last counted one.
    V::LL_Custom_Num = customs;
    V::LL_Custom_Id.clear();
    V::LL_Custom_Name.clear();
    V::LL_Custom_PassNum.clear();
    V::LL_Custom_TotalNum.clear();
    V::LL_Custom_Data.clear();
    V::LL_Custom_Loader.clear();
    for (int k = 0; k < customs; ++k) {
        V::LL_Custom_Id.append(50 + k);
        V::LL_Custom_Name.append(QStringLiteral("自定义%1").arg(k));
        // Custom list k has k of 5 passed, so the rows read 0/5, 1/5 and so on, and a row out of
        // place shows up in the comparison.
        V::LL_Custom_PassNum.append(k);
        V::LL_Custom_TotalNum.append(5);
        V::LL_Custom_Data.append(nullptr);
        V::LL_Custom_Loader.append(LoadState::NotLoaded);
    }
}

// A lesson reply of `count` one-character words, the first `passed` of them
// passed: `passed` of `count` in either mode.
StandInReply lessonReply(int count, int passed)
{
    QString items;
    for (int i = 0; i < count; ++i) {
        // Each word is a different character, counted up from U+4E00, with its own topic id from
        // 700. A passed word carries pass 1 and a cyrecord of "1", the others pass 0 and an empty
        // cyrecord.
        items += QStringLiteral("<item><topicid>%1</topicid><word>%2</word><pinyin>yī|</pinyin><ciyu>%2</ciyu>"
                                "<pass>%3</pass><sys>1</sys><cyrecord>%4</cyrecord></item>")
                     .arg(700 + i)
                     .arg(QString(QChar(char16_t(0x4e00 + i))))
                     .arg(i < passed ? 1 : 0)
                     .arg(i < passed ? QStringLiteral("1") : QString());
    }
    return StandInReply::success(items);
}

// The lessons of `unit` stored as `passed` of `total` each, so a lesson reply
// agreeing with it sends no repair.
void setLessonCounts(int unit, int passed, int total)
{
    // The lists are built as (length, value): for two lessons at 3 of 3 this stores 3/3 twice and
    // 6/6 for the unit. The unit sums have to be written too, because the review row shows them.
    const int lessons = V::LL_Unit_CourseNum.at(unit);
    V::LL_Unit_CoursePassNum[unit] = QList<int>(lessons, passed);
    V::LL_Unit_CourseTotalNum[unit] = QList<int>(lessons, total);
    V::LL_Unit_PassNum[unit] = lessons * passed;
    V::LL_Unit_TotalNum[unit] = lessons * total;
}

// A null row or a row without that field gives an empty string. shownRows() depends on it for
// headers, which have no count, and a missing row fails a comparison instead of crashing.
QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QString();
}

} // namespace

class TestDictationHub : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around every data row of every
    // test, so no row sees the model or the service of the one before.
    void initTestCase();
    void init();
    void cleanup();

    // the door and the controller
    void doorFromHomeAndBack();

    // the list
    void rows_data();
    void rows();
    void firstPosition_data();
    void firstPosition();
    void positionKept();
    void sections_data();
    void sections();
    void tappedHeaderStays();
    void rowTaps();
    void review_data();
    void review();
    void backKey();
    void preloads_data();
    void preloads();

    // actions
    void swipe_data();
    void swipe();
    void secondRevealClosesFirst();
    void customPreload();
    void deleteCustom_data();
    void deleteCustom();
    void deleteFails();
    void modeSwitch();
    void modeSwitchFails();
    void resetRebuilds();
    void resetFails_data();
    void resetFails();
    void chooser_data();
    void chooser();
    void addCustom_data();
    void addCustom();

private:
    Face_LL_Detail *show();
    QStringList shownRows() const;
    // The point is worked out from where the row stands at the moment of the call. Take it before
    // a gesture starts, since the row moves under the pointer during a swipe.
    QPointF rowPoint(MovieClip *row) const { return row->localToStage(row->bounds().center()); }
    void press(const QPointF &at) { m_stage->pointerDown(at); }
    void move(const QPointF &at)
    {
        // The clock moves on before the pointer does, so the steps of one gesture never carry the
        // same time.
        m_clock->advance(60);
        m_stage->pointerMove(at);
    }
    void release(const QPointF &at) { m_stage->pointerUp(at); }
    void swipeRow(MovieClip *row, double by);
    void waitSlides();
    // Null when no dialog is up, which the tests use to check that one has closed.
    Face_Tips *tips() const { return shownTips(m_view); }
    // `nth` counts from 0 in the order the requests were sent.
    QString storedOpen(int nth) const;
    // QTRY_VERIFY returns only from the function it stands in. On a timeout the test is marked as
    // failed, but the caller goes on with its next line.
    void waitIdle() { QTRY_VERIFY(!Show_Loading::isShown()); }
    // Every rebuild preloads the open unit's lessons, and the back key is off
    // until they are answered.
    void pressBack()
    {
        // A request still out only gives a warning here. The checks that follow the key press
        // decide whether the test passes.
        if (!TestSupport::endExchanges(5000))
            qWarning("a request was still out before the back key");
        m_key->press();
    }

    // A QPointer, because the hub can be deleted while the test runs, for instance when the home
    // page takes its place; it then turns null instead of dangling.
    QPointer<Face_LL_Detail> m_view;
};

void TestDictationHub::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestDictationHub::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    // This session id comes back as uid=sess-4 in the expected requests.
    Var_Basic::User_Session = QStringLiteral("sess-4");
    Var_Net();
    // Static state left by the test before is put back. The three indexes start at -1, a value no
    // tap stores, so a test can tell whether a row was opened at all.
    V::LL_ShowStart_Type = 0;
    V::LL_ShowUnit = -1;
    V::LL_ShowCourse = -1;
    V::LL_ShowCustom = -1;
    // Null here, so that finding it set in doorFromHomeAndBack() proves that the way into the hub
    // set it.
    V::fun_Exit_Face = nullptr;
    // The default for tests that set no book of their own: three units of two lessons, two custom
    // lists, nothing open.
    setBook(3, 2, 2);
}

void TestDictationHub::cleanup()
{
    // The order matters: the loading cover and all open requests have to end while the screen and
    // the service still exist, so that no late reply meets a stage already torn down.
    waitIdle();
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    // A static hook that would otherwise reach into the next test.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

Face_LL_Detail *TestDictationHub::show()
{
    // m_view takes the new hub at once. A test that calls show() a second time has to dispose of
    // the old hub first, as nothing else here will.
    m_view = new Face_LL_Detail;
    Face_Parents::hostLayer()->addChild(m_view);
    // The listeners go on before FunShow(), so an event sent while the hub is being shown is
    // recorded as well.
    for (const QString &door : Doors)
        m_view->addEventListener(door, [this, door](Event &) { m_events << door; });
    m_view->FunShow();
    // The lesson preloads keep the back key off until they are answered.
    if (!TestSupport::endExchanges(5000))
        qWarning("a preload was still out after the hub showed");
    return m_view;
}

// "y name count" of each row from the top, the add button as "y +".
QStringList TestDictationHub::shownRows() const
{
    QList<QPair<double, QString>> rows;
    // The rows are read from the list's children and not from the hub's own arrays, so a row left
    // behind by a rebuild would show up here.
    for (DisplayObject *child : m_view->list()->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        // Children that are hidden or are no clips do not count as rows. The chooser and form
        // tests count on this when the list is down to one row.
        if (!row || !row->isVisible())
            continue;
        if (row == m_view->movie_AddBtn) {
            rows.append({row->y(), QStringLiteral("%1 +").arg(row->y())});
            continue;
        }
        // The wrong-words row gets its name here rather than from a txt_Name field. Its count is
        // read like any other row's.
        const QString name = row == m_view->movie_Wrong ? QStringLiteral("生字本") : textOf(row, QStringLiteral("txt_Name"));
        QString line = QStringLiteral("%1 %2").arg(row->y()).arg(name);
        if (const QString counts = textOf(row, QStringLiteral("txt_Result")); !counts.isEmpty())
            line += QLatin1Char(' ') + counts;
        // Only section headers have a mark: frame 2 is written as "v" for open, any other frame as
        // ">" for closed.
        if (auto *mark = row->child<MovieClip>(QStringLiteral("mc_Mark")))
            line += mark->currentFrame() == 2 ? QStringLiteral(" v") : QStringLiteral(" >");
        rows.append({row->y(), line});
    }
    // Child order need not be screen order, so the rows are sorted by y. The number is kept beside
    // the text because sorted as text "1010" would come before "222".
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList lines;
    for (const auto &row : rows)
        lines << row.second;
    return lines;
}

void TestDictationHub::swipeRow(MovieClip *row, double by)
{
    // Taken once, before the press. Every later point is an offset from it, although the row
    // itself moves.
    const QPointF from = rowPoint(row);
    // 20 sideways is not yet a swipe, so the first step is 21. The row follows from there on,
    // which makes `by` the row's own travel: -21 and then -121 puts it at -100.
    const double start = by < 0 ? -21 : 21;
    press(from);
    move(from + QPointF(start, 0));
    move(from + QPointF(start + by, 0));
    release(from + QPointF(start + by, 0));
}

void TestDictationHub::waitSlides()
{
    // A released row slides to its place by an animation that is a child of the row. Its x can
    // only be compared once no such child is left.
    for (const QPointer<MovieClip> &row : std::as_const(m_view->arr_Custom_Movie)) {
        if (row)
            QTRY_VERIFY(row->findChildren<QPropertyAnimation *>().isEmpty());
    }
}

QString TestDictationHub::storedOpen(int nth) const
{
    const QList<RecordedRequest> sent = m_service->requests(StoreOpen);
    // A request that was never sent gives a text no request can match, so the comparison fails
    // with a readable message.
    if (nth >= sent.size())
        return QStringLiteral("<not sent>");
    return TestSupport::fieldLines(sent.at(nth)).join(u'&');
}

// --- the door and the controller ---------------------------------------------------

void TestDictationHub::doorFromHomeAndBack()
{
    // The replies have to be scripted before the home page is made, since it asks for them by
    // itself.
    m_service->script(QStringLiteral("user.DX_GetHomePage"), StandInReply::success());
    // A book of one unit with nothing open. A single unit has no header and its lessons are listed
    // all the same, so the lesson and the review row appear below in spite of open being -2.
    m_service->script(QStringLiteral("user.DX_GetStudyList24Tx"),
                      StandInReply::success(QStringLiteral(
                          "<modelid>7</modelid><lxnr>1</lxnr><open>-2</open><passcnt>0</passcnt><totalcnt>3</totalcnt>"
                          "<dy><dyid>1</dyid><dyname>第一单元</dyname><dypasscnt>0</dypasscnt><dytotalcnt>3</dytotalcnt>"
                          "<firstletter><firstletterid>9</firstletterid><name>秋天</name><passcnt>0</passcnt>"
                          "<totalcnt>3</totalcnt></firstletter></dy>"
                          "<item><id>7</id><name>二年级上册</name><sys>1</sys><cls>0</cls><add>1</add></item>")));
    // Started with the real home page and not with show(), so no listeners are attached and
    // m_events stays empty in this test.
    new Show_HomePage({}, Face_Parents::sprite_Parents);
    QTRY_VERIFY(qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()));
    auto *home = qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data());
    // The study list was preloaded with the home page.
    QTRY_COMPARE(Var_Net::Net_LL_Detail_Success, LoadState::Loaded);
    tap(home->part(QStringLiteral("btn_LanguageListen")));
    QTRY_VERIFY(qobject_cast<Face_LL_Detail *>(Show_Face::sprite_Show.data()));
    m_view = qobject_cast<Face_LL_Detail *>(Show_Face::sprite_Show.data());
    // init() had set this to null.
    QVERIFY(V::fun_Exit_Face);
    // The home page went once the hub showed.
    QVERIFY(!home || (!home->screen() && !home->parentObject()));
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("听写"));
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("换书"));
    QCOMPARE(shownRows(), (QStringList{"0 生字本 0/3", "111 秋天 0/3", "202 第一单元复习 0/3", "323 +"}));

    // Back home through the back key; the hub goes once the home page shows.
    QPointer<Face_LL_Detail> hub = m_view;
    pressBack();
    QTRY_VERIFY(qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()));
    // Either the hub is deleted already, or it is off the screen and out of its parent. Both count
    // as gone, since the deletion may come later.
    QTRY_VERIFY(!hub || (!hub->screen() && !hub->parentObject()));
    // The hub has left, so cleanup() is given no view to tear down.
    m_view = nullptr;
}

// --- the list -----------------------------------------------------------------------

void TestDictationHub::rows_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("lessons");
    QTest::addColumn<int>("customs");
    QTest::addColumn<int>("open");
    QTest::addColumn<QStringList>("rows");

    // The wrong-words row and each header take 111, and a lesson, custom or review row takes 91.
    // The add button stands a further 30 down: the review row at 293 gives 293 + 91 + 30 = 414.
    QTest::newRow("one unit, no header whatever is open")
        << 1 << 2 << 0 << 3
        << QStringList{"0 生字本 1/4", "111 课1-1 0/10", "202 课1-2 1/10", "293 第1单元复习 1/20", "414 +"};
    // The custom header is the last row here and takes 111, so the button is at 111 + 111 + 30 =
    // 252.
    QTest::newRow("no unit") << 0 << 0 << 1 << -2 << QStringList{"0 生字本 1/4", "111 自定义练习 >", "252 +"};
    // Without custom lists their header is left out altogether, so -1 has no section to open and
    // both units stay closed.
    QTest::newRow("no custom list, -1 opens nothing")
        << 2 << 1 << 0 << -1 << QStringList{"0 生字本 1/4", "111 第1单元 >", "222 第2单元 >", "363 +"};
    // Two units have the indexes 0 and 1, so 5 matches neither and every section is closed.
    QTest::newRow("open names no unit")
        << 2 << 1 << 1 << 5
        << QStringList{"0 生字本 1/4", "111 自定义练习 >", "222 第1单元 >", "333 第2单元 >", "474 +"};
    // The open custom rows push the first unit's header from 222 to 222 + 2 * 91 = 404.
    QTest::newRow("custom lists open")
        << 2 << 1 << 2 << -1
        << QStringList{"0 生字本 1/4", "111 自定义练习 v", "222 自定义0 0/5", "313 自定义1 1/5",
                       "404 第1单元 >", "515 第2单元 >", "656 +"};
    // Only unit 1 shows its lessons and its review row, which stand between its header at 444 -
    // 111 = 333 and the third unit's at 626 + 91 = 717.
    QTest::newRow("second unit open")
        << 3 << 2 << 1 << 1
        << QStringList{"0 生字本 1/4", "111 自定义练习 >", "222 第1单元 >", "333 第2单元 v", "444 课2-1 0/11",
                       "535 课2-2 1/11", "626 第2单元复习 1/22", "717 第3单元 >", "858 +"};
}

void TestDictationHub::rows()
{
    QFETCH(int, units);
    QFETCH(int, lessons);
    QFETCH(int, customs);
    QFETCH(int, open);
    QFETCH(QStringList, rows);
    setBook(units, lessons, customs, open);
    show();
    QCOMPARE(shownRows(), rows);
    // The list ends 170 below its last row, which the add button stands 30 below.
    QCOMPARE(m_view->num_ShowDetail_Height, m_view->movie_AddBtn->y() - Face_LL_Detail::AddGap + 170);
    QCOMPARE(m_view->num_ShowMask_Height, ScreenHeight - MaskTop);
}

void TestDictationHub::firstPosition_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<double>("saved");
    QTest::addColumn<double>("listY");

    // Six units of four lessons, unit 0 or 3 open, a closed custom group:
    // 1513 high in a 780 window.
    QTest::newRow("saved position") << 0 << -300.0 << -300.0;
    // The lowest position allowed puts the end of the list at the bottom of the window: 180 + 780
    // - 1513 = -553. The saved -900 is beyond that and is held there.
    QTest::newRow("saved position clamped") << 0 << -900.0 << MaskTop + 780 - 1513;
    // NoShowY stands for no saved position, so the place comes from the open section. Unit 3's
    // header is at 222 + 3 * 111 = 555, which gives 180 + 111 - 555 = -264.
    QTest::newRow("open unit's header 111 below the window's top") << 3 << V::NoShowY << MaskTop + 111 - 555;
    // Unit 0's header is at 222, below the wrong-words row and the custom header, so the list
    // moves up by 111 to 69.
    QTest::newRow("first unit open") << 0 << V::NoShowY << MaskTop + 111 - 222;
    // The header is at 222 + 5 * 111 = 777 and the list goes to -486. That is still above the
    // limit of -553, so nothing is clamped.
    QTest::newRow("last unit open") << 5 << V::NoShowY << MaskTop + 111 - 777;
    QTest::newRow("nothing open") << -2 << V::NoShowY << MaskTop;
    // A saved position is given as well, to show that the open custom lists win over it.
    QTest::newRow("custom lists open: the top") << -1 << -300.0 << MaskTop;
}

void TestDictationHub::firstPosition()
{
    QFETCH(int, open);
    QFETCH(double, saved);
    QFETCH(double, listY);
    setBook(6, 4, 1, open);
    // The hub reads this when it shows, so it has to be set before show().
    V::LL_NowShow_Y = saved;
    show();
    QCOMPARE(m_view->list()->y(), listY);
}

void TestDictationHub::positionKept()
{
    setBook(6, 4, 1, 0);
    show();
    // -250 lies between the limit of -553 and the top at 180, so it comes back unclamped on the
    // second showing.
    m_view->list()->setY(-250);
    // Removing the hub is what writes the position to the model. The new hub made below reads it
    // from there.
    m_view->FunRemove();
    QCOMPARE(V::LL_NowShow_Y, -250.0);
    m_view->destroyLater();
    show();
    QCOMPARE(m_view->list()->y(), -250.0);
}

void TestDictationHub::sections_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("header"); // -1 the custom lists' header, else a unit's
    QTest::addColumn<int>("after");

    // A tap on a closed header opens that section and closes the one open before; a tap on the
    // open header closes it and leaves -2.
    QTest::newRow("custom lists opened") << -2 << -1 << -1;
    QTest::newRow("custom lists closed") << -1 << -1 << -2;
    QTest::newRow("unit opened, lists closed") << -1 << 2 << 2;
    QTest::newRow("unit closed") << 2 << 2 << -2;
    QTest::newRow("other unit opened") << 0 << 1 << 1;
}

void TestDictationHub::sections()
{
    QFETCH(int, before);
    QFETCH(int, header);
    QFETCH(int, after);
    setBook(3, 2, 2, before);
    show();
    tap(header < 0 ? m_view->movie_CustomHead.data() : m_view->arr_Unit_Head.value(header).data());
    QCOMPARE(V::LL_NowOpen, after);
    // One section open at a time, shown as the model says.
    QCOMPARE(m_view->arr_Custom_Movie.size() > 0 && m_view->arr_Custom_Movie.first(), after == -1);
    // Three units, so each header is there whatever is open, and just the one that matches the
    // model may have its mark on frame 2.
    for (int u = 0; u < 3; ++u) {
        auto *mark = m_view->arr_Unit_Head.value(u)->child<MovieClip>(QStringLiteral("mc_Mark"));
        QCOMPARE(mark->currentFrame(), u == after ? 2 : 1);
    }
    // arr_Course_Movie holds the lessons of the open unit alone: two of them, or none when no unit
    // is open.
    QCOMPARE(m_view->arr_Course_Movie.size(), after >= 0 ? 2 : 0);
    // The change goes to the service by itself, without a loading cover to wait for, so the
    // request is waited for here. One tap has to send exactly one.
    QTRY_COMPARE(m_service->requests(StoreOpen).size(), 1);
    QCOMPARE(storedOpen(0), QStringLiteral("uid=sess-4&id=7&open=%1").arg(after));
}

void TestDictationHub::tappedHeaderStays()
{
    setBook(6, 4, 1, 0);
    // Scrolled up so that closing unit 0 takes rows away above the header about to be tapped,
    // which is the case where it would jump.
    V::LL_NowShow_Y = -400;
    show();
    QPointer<MovieClip> header = m_view->arr_Unit_Head.value(5);
    // Taken before the tap. Unit 0 closes its four lessons and review row, 5 * 91 = 455, so header
    // 5 goes from 1232 to 777 within the list. To hold it still on the stage the list has to go
    // from -400 to 55.
    const double before = header->localToStage(QPointF()).y();
    tap(header);
    QCOMPARE(V::LL_NowOpen, 5);
    // Looked up again, because opening a section rebuilds the rows and the clip tapped may not be
    // the one now shown.
    MovieClip *now = m_view->arr_Unit_Head.value(5);
    QCOMPARE(now->localToStage(QPointF()).y(), before);
    // A later rebuild leaves the list where it is.
    const double listY = m_view->list()->y();
    // The mode switch serves only to bring about another rebuild; a bare success is enough for
    // that.
    m_service->script(ChangeMode, StandInReply::success());
    tap(m_view->switchClip());
    waitIdle();
    QCOMPARE(m_view->list()->y(), listY);
}

void TestDictationHub::rowTaps()
{
    // The custom lists are open first, since their rows exist only then. The lesson rows appear
    // after the tap on unit 1's header further down, so the order of the taps is fixed.
    setBook(3, 2, 2, -1);
    show();
    tap(m_view->arr_Custom_Movie.value(1));
    QCOMPARE(V::LL_ShowCustom, 1);
    tap(m_view->movie_Wrong);
    tap(m_view->arr_Unit_Head.value(1));
    tap(m_view->arr_Course_Movie.value(1));
    QCOMPARE(V::LL_ShowUnit, 1);
    QCOMPARE(V::LL_ShowCourse, 1);
    // Four rows of the list are tapped in this test besides, but only three events come: the
    // header opens its section within the hub and sends none.
    QCOMPARE(m_events, (QStringList{FaceEvent::FunShowCustom, FaceEvent::FunShowWrongWords, FaceEvent::FunShowCourse}));
}

void TestDictationHub::review_data()
{
    QTest::addColumn<int>("passed");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("reviews");

    // The review run starts only while words are left, that is with passed below total. An empty
    // unit at 0/0 counts as finished, like one at 5/5.
    QTest::newRow("words left") << 3 << 5 << true;
    QTest::newRow("0/0") << 0 << 0 << false;
    QTest::newRow("all passed") << 5 << 5 << false;
}

void TestDictationHub::review()
{
    QFETCH(int, passed);
    QFETCH(int, total);
    QFETCH(bool, reviews);
    setBook(2, 1, 0, 1);
    // Only the unit's sums are changed and the lesson keeps the counts from setBook(), so it is
    // the unit's figures that decide what the review row does.
    V::LL_Unit_PassNum[1] = passed;
    V::LL_Unit_TotalNum[1] = total;
    show();
    tap(m_view->movie_Review);
    QCOMPARE(m_events, reviews ? QStringList{FaceEvent::FunShowUnit} : QStringList());
    QCOMPARE(V::LL_ShowUnit, reviews ? 1 : -1);
    Face_Tips *dialog = tips();
    // Exactly one of the two happens: the unit's run starts, or the dialog says that there is
    // nothing left.
    QCOMPARE(dialog != nullptr, !reviews);
    if (!dialog)
        return;
    QCOMPARE(dialog->str_Tips, QStringLiteral("本单元练习您已全部完成。"));
    // pressTipsButton() takes the button by its place in this list: 0 closes the dialog, and 1
    // resets the unit, as the reset tests use it.
    QCOMPARE(dialog->arr_Btn_Name, (QStringList{"确  定", "重  置"}));
    // "确  定" closes it and gives the back key back to the hub.
    pressTipsButton(dialog, 0);
    QVERIFY(!tips());
    pressBack();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestDictationHub::backKey()
{
    show();
    tap(m_view->movie_AddBtn);
    QVERIFY(m_view->sprite_AddCustom);
    // The overlay holds the key: it closes, and the hub does not leave.
    pressBack();
    QVERIFY(m_events.isEmpty());
    QVERIFY(!m_view->sprite_AddCustom);
    // The list is back as init() made it: the wrong-words row, the custom header, three closed
    // units and the add button.
    QCOMPARE(shownRows().size(), 6);
    pressBack();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestDictationHub::preloads_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("open");
    QTest::addColumn<QList<int>>("loaded"); // lessons of the shown unit loaded before
    QTest::addColumn<QList<int>>("sent");   // lesson ids asked for, sorted

    // Unit 1's lessons have the ids 1000 + 10 * 1 + 0 and + 1. The other two units are closed and
    // nothing is asked for them.
    QTest::newRow("open unit, none loaded") << 3 << 1 << QList<int>{} << QList<int>{1010, 1011};
    QTest::newRow("open unit, one loaded") << 3 << 1 << QList<int>{0} << QList<int>{1011};
    QTest::newRow("open unit, all loaded") << 3 << 1 << QList<int>{0, 1} << QList<int>{};
    QTest::newRow("custom lists open") << 3 << -1 << QList<int>{} << QList<int>{};
    QTest::newRow("nothing open") << 3 << -2 << QList<int>{} << QList<int>{};
    // A single unit is always listed, so its lessons are loaded even while the custom lists are
    // the open section.
    QTest::newRow("one unit, custom lists open") << 1 << -1 << QList<int>{} << QList<int>{1000, 1001};
    // `loaded` names lesson 1, so only lesson 0, id 1000, is left to ask for.
    QTest::newRow("one unit, nothing open") << 1 << -2 << QList<int>{1} << QList<int>{1000};
    QTest::newRow("one unit, open names no unit") << 1 << 4 << QList<int>{} << QList<int>{1000, 1001};
}

void TestDictationHub::preloads()
{
    QFETCH(int, units);
    QFETCH(int, open);
    QFETCH(QList<int>, loaded);
    QFETCH(QList<int>, sent);
    setBook(units, 2, 1, open);
    // With several units and none open this is -1 or -2. Those data rows leave `loaded` empty, so
    // it is never used as an index there.
    const int shownUnit = units == 1 ? 0 : open;
    for (int c : loaded) {
        // Record and state are set together, as a finished load would leave them.
        V::LL_Unit_CourseData[shownUnit][c] = std::make_shared<DictationListRecord>();
        V::LL_Unit_CourseLoader[shownUnit][c] = LoadState::Loaded;
    }
    // 1 of 3 differs from the counts setBook() stored, such as 0 of 11, so a success is scripted
    // for the count update as well.
    m_service->script(GetLesson, lessonReply(3, 1));
    m_service->script(QStringLiteral("user.DX_UpdTxCnt"), StandInReply::success());
    show();
    QList<int> asked;
    QList<RecordedRequest> lessons;
    // The open custom group preloads its lists with the same tag.
    for (const RecordedRequest &request : m_service->requests(GetLesson)) {
        // A custom list's request carries its customid and a lesson's leaves it empty, so this
        // tells the two kinds apart.
        if (TestSupport::field(request, QStringLiteral("customid")).isEmpty())
            lessons << request;
    }
    for (const RecordedRequest &request : std::as_const(lessons))
        asked << TestSupport::field(request, QStringLiteral("firstletterid")).toInt();
    // Sorted because the test is about which lessons are asked for, not in what order.
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, sent);
    if (!sent.isEmpty()) {
        // Whichever came first, hence its lesson id is taken from the request itself; the check is
        // on the other fields and their order.
        const RecordedRequest first = lessons.first();
        QCOMPARE(TestSupport::fieldLines(first),
                 (QStringList{"uid=sess-4", "id=7", "customid=",
                              "firstletterid=" + TestSupport::field(first, QStringLiteral("firstletterid"))}));
    }
    // Every lesson of the shown unit is in now, and no other unit's.
    for (int u = 0; u < units; ++u) {
        for (int c = 0; c < 2; ++c) {
            const bool in = u == shownUnit && shownUnit >= 0;
            QCOMPARE(V::LL_Unit_CourseLoader.at(u).at(c), in ? int(LoadState::Loaded) : int(LoadState::NotLoaded));
            QCOMPARE(V::LL_Unit_CourseData.at(u).at(c) != nullptr, in);
        }
    }
}

// --- actions --------------------------------------------------------------------------

void TestDictationHub::swipe_data()
{
    QTest::addColumn<QList<QPointF>>("moves"); // from the press point
    QTest::addColumn<double>("followed");      // row x after the moves
    QTest::addColumn<bool>("reveals");
    QTest::addColumn<bool>("tapOpens");

    // Names the type for the bare braces in the rows below, since << does not accept a braced list
    // directly.
    const auto path = [](std::initializer_list<QPointF> points) { return QList<QPointF>(points); };
    // The first movement settles what the gesture is. Having begun downwards, it does not become a
    // swipe through the later 100 sideways, and the release back at the press height still counts
    // as a tap.
    QTest::newRow("5 down first scrolls") << path({{0, 5}, {-100, 5}, {-100, 0}}) << 0.0 << false << true;
    QTest::newRow("20 sideways is no swipe") << path({{-20, 0}, {-20, 4}}) << 0.0 << false << true;
    // The swipe begins at -21 and the row follows from there: -71 - (-21) = -50. That is just
    // short of revealing, and since it was a swipe, the release opens no list.
    QTest::newRow("released at -50 snaps back") << path({{-21, 0}, {-71, 0}}) << -50.0 << false << false;
    QTest::newRow("released at -51 reveals") << path({{-21, 0}, {-72, 0}}) << -51.0 << true << false;
    // The finger travels 379 past the start, but the row stops at -100.
    QTest::newRow("held at -100") << path({{-21, 0}, {-400, 0}}) << -100.0 << true << false;
    // A closed row does not follow to the right. The gesture is still a swipe, so it does not open
    // the list either.
    QTest::newRow("held at 0") << path({{21, 0}, {200, 0}}) << 0.0 << false << false;
}

void TestDictationHub::swipe()
{
    QFETCH(QList<QPointF>, moves);
    QFETCH(double, followed);
    QFETCH(bool, reveals);
    QFETCH(bool, tapOpens);
    // Three rows, and the middle one is swiped, so that a row on either side can be checked for
    // having stayed put.
    setBook(0, 0, 3, -1);
    show();
    MovieClip *row = m_view->arr_Custom_Movie.value(1);
    const QPointF from = rowPoint(row);
    press(from);
    for (const QPointF &by : moves)
        move(from + by);
    // Compared before the release, while the row is still under the finger.
    QCOMPARE(row->x(), followed);
    release(from + moves.last());
    waitSlides();
    QCOMPARE(row->x(), reveals ? Face_LL_Detail::OpenX : 0.0);
    // Holds the index of the one revealed row, or -1 when there is none.
    QCOMPARE(m_view->int_DeleteOpen_Num, reveals ? 1 : -1);
    QCOMPARE(m_events.contains(FaceEvent::FunShowCustom), tapOpens);
    for (int other : {0, 2})
        QCOMPARE(m_view->arr_Custom_Movie.value(other)->x(), 0.0);
    // The delete button lies behind at 540.
    QCOMPARE(m_view->arr_Delete_Movie.value(1)->x(), Face_LL_Detail::DeleteX);
}

void TestDictationHub::secondRevealClosesFirst()
{
    setBook(0, 0, 3, -1);
    show();
    // -100 is well past the -51 that reveals, so the row slides on to OpenX and its index is kept.
    swipeRow(m_view->arr_Custom_Movie.value(0), -100);
    waitSlides();
    swipeRow(m_view->arr_Custom_Movie.value(2), -100);
    waitSlides();
    // There is one index for the whole list, so revealing row 2 has to send row 0 back first.
    QCOMPARE(m_view->int_DeleteOpen_Num, 2);
    QCOMPARE(m_view->arr_Custom_Movie.value(0)->x(), 0.0);
    QCOMPARE(m_view->arr_Custom_Movie.value(2)->x(), Face_LL_Detail::OpenX);
    // A tap on the revealed row closes it; the next one opens its list.
    tap(m_view->arr_Custom_Movie.value(2));
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, -1);
    // The tap only closed the row: no list was opened by it.
    QVERIFY(m_events.isEmpty());
    tap(m_view->arr_Custom_Movie.value(2));
    QCOMPARE(m_events, QStringList{FaceEvent::FunShowCustom});
    QCOMPARE(V::LL_ShowCustom, 2);
}

void TestDictationHub::customPreload()
{
    setBook(2, 1, 3, -1);
    const auto cached = std::make_shared<DictationListRecord>();
    // List 1 counts as loaded already, so only its neighbours, ids 50 and 52, may be asked for.
    V::LL_Custom_Data[1] = cached;
    V::LL_Custom_Loader[1] = LoadState::Loaded;
    // A success without any words is a valid answer: the lists asked for count as loaded
    // afterwards.
    m_service->script(QStringLiteral("user.DX_GetTx"), StandInReply::success());
    show();
    QStringList asked;
    for (const RecordedRequest &request : m_service->requests(QStringLiteral("user.DX_GetTx")))
        asked << TestSupport::fieldLines(request).join(u'&');
    QCOMPARE(asked, (QStringList{"uid=sess-4&id=7&customid=50&firstletterid=",
                                 "uid=sess-4&id=7&customid=52&firstletterid="}));
    QCOMPARE(V::LL_Custom_Loader.mid(0, 3), (QList<int>{LoadState::Loaded, LoadState::Loaded, LoadState::Loaded}));
    // This compares the pointers, so the cached record must be the same object and not an equal
    // one loaded again.
    QCOMPARE(V::LL_Custom_Data.at(1), cached);

    // Closed, the group loads nothing.
    m_view->destroyLater();
    setBook(2, 1, 3, -2);
    // Cleared so that the requests of the first showing are not counted for the second.
    m_service->clear();
    show();
    QVERIFY(m_service->requests(QStringLiteral("user.DX_GetTx")).isEmpty());
}

void TestDictationHub::deleteCustom_data()
{
    QTest::addColumn<int>("customs");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QList<int>>("left");

    QTest::newRow("the middle of three") << 3 << 1 << QList<int>{50, 52};
    // With the last list gone its header goes too. The open section cannot stay at -1, so it falls
    // back to -2, and that is stored at the service.
    QTest::newRow("the last one left") << 1 << 0 << QList<int>{};
}

void TestDictationHub::deleteCustom()
{
    QFETCH(int, customs);
    QFETCH(int, deleted);
    QFETCH(QList<int>, left);
    setBook(2, 1, customs, -1);
    // A leftover entry behind the count stays behind it.
    V::LL_Custom_Id.append(99);
    V::LL_Custom_Name.append(QStringLiteral("旧"));
    show();
    swipeRow(m_view->arr_Custom_Movie.value(deleted), -100);
    waitSlides();
    // Pressed and released in separate steps and not by tap(), to show that the dialog comes up on
    // the press. The release follows with the dialog already open and must not disturb it.
    press(m_view->arr_Delete_Movie.value(deleted)->localToStage(QPointF(50, 45)));
    Face_Tips *dialog = tips();
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QStringLiteral("确定删除所选自定义练习？"));
    QCOMPARE(dialog->arr_Btn_Name, (QStringList{"确  定", "取  消"}));
    release(m_view->arr_Delete_Movie.value(deleted)->localToStage(QPointF(50, 45)));
    // The delay keeps the loading cover up long enough for its caption to be read below.
    m_service->script(DeleteCustom, StandInReply::success().delayed(50));
    pressTipsButton(dialog, 0);
    QCOMPARE(Show_Loading::caption(), QStringLiteral("删除自定义练习..."));
    waitIdle();
    QCOMPARE(TestSupport::fieldLines(m_service->requests(DeleteCustom).value(0)),
             (QStringList{"uid=sess-4", QStringLiteral("customid=%1").arg(50 + deleted)}));
    QCOMPARE(V::LL_Custom_Num, customs - 1);
    // Deleting the middle of three leaves 50 and 52, followed by the uncounted 99, which moves
    // from index 3 to index 2.
    QCOMPARE(V::LL_Custom_Id.mid(0, customs - 1), left);
    QCOMPARE(V::LL_Custom_Id.value(customs - 1), 99);
    QCOMPARE(V::LL_Custom_Name.size(), customs);
    // One shorter than the names, since only ids and names were given the extra entry.
    QCOMPARE(V::LL_Custom_Data.size(), customs - 1);
    QCOMPARE(m_view->arr_Custom_Movie.size(), customs - 1);
    if (left.isEmpty()) {
        QVERIFY(!m_view->movie_CustomHead);
        QCOMPARE(V::LL_NowOpen, -2);
        QTRY_COMPARE(m_service->requests(StoreOpen).size(), 1);
        QCOMPARE(storedOpen(0), QStringLiteral("uid=sess-4&id=7&open=-2"));
    } else {
        QCOMPARE(V::LL_NowOpen, -1);
        // The row now standing at the deleted one's place opens at the first tap.
        tap(m_view->arr_Custom_Movie.value(deleted));
        QCOMPARE(V::LL_ShowCustom, deleted);
        QCOMPARE(m_events, QStringList{FaceEvent::FunShowCustom});
    }
}

void TestDictationHub::deleteFails()
{
    setBook(2, 1, 2, -1);
    show();
    swipeRow(m_view->arr_Custom_Movie.value(0), -100);
    waitSlides();
    tap(m_view->arr_Delete_Movie.value(0));
    // Scripted after show() and before the button is pressed, which is what sends the request.
    m_service->script(DeleteCustom, StandInReply::refused(QStringLiteral("no")));
    pressTipsButton(tips(), 0);
    waitIdle();
    QTRY_VERIFY(tips());
    QCOMPARE(tips()->str_Tips, QStringLiteral("删除自定义练习失败"));
    QCOMPARE(tips()->arr_Btn_Name, QStringList{"确定"});
    // The model changes only once the service has agreed. After a refusal both lists are still
    // there and the row stays revealed.
    QCOMPARE(V::LL_Custom_Num, 2);
    QCOMPARE(V::LL_Custom_Id, (QList<int>{50, 51}));
    QCOMPARE(m_view->arr_Custom_Movie.value(0)->x(), Face_LL_Detail::OpenX);
    pressTipsButton(tips(), 0);
    QVERIFY(!tips());
    // Shows that the closed dialog has given the back key back to the hub.
    pressBack();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestDictationHub::modeSwitch()
{
    setBook(2, 1, 1, 0);
    show();
    QCOMPARE(m_view->switchClip()->currentFrame(), Face_LL_Detail::CharacterFrame);
    // One unit's counts for a book of two: they go to the first unit, and the second keeps its
    // row. The delay leaves time to see the new mode before the answer is in.
    m_service->script(ChangeMode, StandInReply::success(QStringLiteral(
                                      "<passcnt>2</passcnt><totalcnt>6</totalcnt>"
                                      "<dy><dypasscnt>3</dypasscnt><dytotalcnt>8</dytotalcnt>"
                                      "<firstletter><passcnt>3</passcnt><totalcnt>8</totalcnt></firstletter></dy>"
                                      "<custom><passcnt>1</passcnt><cnt>2</cnt></custom>"))
                                      .delayed(50));
    tap(m_view->switchClip());
    // The switch shows the new mode at once.
    QCOMPARE(V::LL_StudyDetail, 2);
    QCOMPARE(m_view->switchClip()->currentFrame(), Face_LL_Detail::PhraseFrame);
    QCOMPARE(Show_Loading::caption(), QStringLiteral("修改听写内容"));
    waitIdle();
    // The request carries the mode switched to, 2, and not the one left.
    QCOMPARE(TestSupport::fieldLines(m_service->requests(ChangeMode).value(0)),
             (QStringList{"uid=sess-4", "id=7", "lxnr=2"}));
    QCOMPARE(shownRows(), (QStringList{"0 生字本 2/6", "111 自定义练习 >", "222 第1单元 v", "333 课1-1 3/8",
                                       "424 第1单元复习 3/8", "515 第2单元 >", "656 +"}));
}

void TestDictationHub::modeSwitchFails()
{
    setBook(2, 1, 1, 0);
    // Starts in mode 2 so that the switch goes the other way round from modeSwitch(), to 1 and
    // then back.
    V::LL_StudyDetail = 2;
    show();
    QCOMPARE(m_view->switchClip()->currentFrame(), Face_LL_Detail::PhraseFrame);
    const QStringList before = shownRows();
    m_service->script(ChangeMode, StandInReply::refused(QStringLiteral("no")));
    tap(m_view->switchClip());
    // Mode 1 is in the model before the refusal arrives, so the hub has to undo it when the answer
    // comes.
    QCOMPARE(V::LL_StudyDetail, 1);
    waitIdle();
    QTRY_COMPARE(V::LL_StudyDetail, 2);
    QCOMPARE(m_view->switchClip()->currentFrame(), Face_LL_Detail::PhraseFrame);
    QCOMPARE(shownRows(), before);
    // A refused switch goes back quietly, unlike a refused deletion or reset, which show a dialog.
    QVERIFY(!tips());
}

void TestDictationHub::resetRebuilds()
{
    setBook(2, 2, 0, 1);
    // Every word passed, 6 of 6, because only a finished unit offers the reset. The scripted
    // lessons agree with it.
    setLessonCounts(1, 3, 3);
    m_service->script(GetLesson, lessonReply(3, 3));
    m_service->script(ResetUnit, StandInReply::success());
    show();
    QCOMPARE(shownRows(), (QStringList{"0 生字本 1/4", "111 第1单元 >", "222 第2单元 v", "333 课2-1 3/3",
                                       "424 课2-2 3/3", "515 第2单元复习 6/6", "636 +"}));
    tap(m_view->movie_Review);
    // Button 1 is the reset.
    pressTipsButton(tips(), 1);
    waitIdle();
    QVERIFY(!tips());
    // The preloaded lessons are not asked for again.
    QCOMPARE(m_service->requests(GetLesson).size(), 2);
    const RecordedRequest reset = m_service->requests(ResetUnit).value(0);
    // The fields outside the groups are compared first; the groups, one for each lesson, follow on
    // their own.
    QCOMPARE(TestSupport::fieldsWithout(reset, QStringLiteral("group")),
             (TestSupport::Fields{{"uid", "sess-4"}, {"id", "7"}}));
    const QList<TestSupport::Fields> groups = TestSupport::groups(reset, QStringLiteral("group"));
    QCOMPARE(groups.size(), 2);
    for (int c = 0; c < 2; ++c) {
        // Totals stay at 3 and passed goes to 0, for both modes, whichever one is shown.
        QCOMPARE(groups.at(c), (TestSupport::Fields{{"firstletterid", QString::number(1010 + c)},
                                                   {"lxnr1totalcnt", "3"}, {"lxnr1passcnt", "0"},
                                                   {"lxnr2totalcnt", "3"}, {"lxnr2passcnt", "0"}}));
        // The loaded words are set back in place, which is why the lessons need no second load.
        QCOMPARE(V::courseData(1, c)->exampass, QList<int>(3, 0));
    }
    QCOMPARE(shownRows(), (QStringList{"0 生字本 1/4", "111 第1单元 >", "222 第2单元 v", "333 课2-1 0/3",
                                       "424 课2-2 0/3", "515 第2单元复习 0/6", "636 +"}));
    // Words left now: the review row starts the unit's run.
    tap(m_view->movie_Review);
    QCOMPARE(m_events, QStringList{FaceEvent::FunShowUnit});
}

void TestDictationHub::resetFails_data()
{
    QTest::addColumn<bool>("secondLoads");
    QTest::addColumn<bool>("resetSent");

    QTest::newRow("a lesson that cannot load") << false << false;
    QTest::newRow("refused") << true << true;
}

void TestDictationHub::resetFails()
{
    QFETCH(bool, secondLoads);
    QFETCH(bool, resetSent);
    // A book of one unit: its review row resets it whatever section is open.
    // No custom list, whose preload would take the lesson's scripted reply.
    setBook(1, 2, 0, -1);
    // 3/3 for both lessons makes the unit 6/6, so its review row offers the reset.
    setLessonCounts(0, 3, 3);
    // The first lesson request gets this reply and every later one gets the reply scripted next.
    // Two lessons are preloaded, so in the first data row exactly one of them fails.
    m_service->scriptOnce(GetLesson, lessonReply(3, 3));
    m_service->script(GetLesson, secondLoads ? lessonReply(3, 3) : StandInReply::refused(QStringLiteral("busy")));
    m_service->script(ResetUnit, StandInReply::refused(QStringLiteral("no")));
    show();
    const QStringList before = shownRows();
    tap(m_view->movie_Review);
    pressTipsButton(tips(), 1);
    QCOMPARE(Show_Loading::caption(), QStringLiteral("重置单元数据..."));
    waitIdle();
    QTRY_VERIFY(tips());
    QCOMPARE(tips()->str_Tips, QStringLiteral("删除失败"));
    QCOMPARE(tips()->arr_Btn_Name, QStringList{"确定"});
    // Without the words of every lesson no reset is sent at all; with them it is sent once and
    // refused.
    QCOMPARE(m_service->requests(ResetUnit).size(), resetSent ? 1 : 0);
    // Nothing reset: words, counts and rows are as they were. Which preload
    // got the one good reply is up to the order they arrived in.
    int loaded = 0;
    for (int c = 0; c < 2; ++c) {
        // Null for the lesson that did not load, which is skipped and only lowers the count.
        if (const auto record = V::courseData(0, c)) {
            ++loaded;
            QCOMPARE(record->exampass, QList<int>(3, 1));
            QCOMPARE(record->exampassresult, QList<QList<int>>(3, QList<int>{1}));
        }
    }
    QCOMPARE(loaded, secondLoads ? 2 : 1);
    QCOMPARE(V::LL_Unit_CoursePassNum.at(0), (QList<int>{3, 3}));
    QCOMPARE(V::LL_Unit_PassNum.at(0), 6);
    QCOMPARE(V::LL_Unit_TotalNum.at(0), 6);
    QCOMPARE(shownRows(), before);
    pressTipsButton(tips(), 0);
    QVERIFY(!tips());
    QVERIFY(m_events.isEmpty());
}

void TestDictationHub::chooser_data()
{
    QTest::addColumn<bool>("firstChoice");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QStringList>("events");

    // Left without ever having chosen a book, the hub has nothing to show and leaves as well. In
    // the other three cases it stays.
    QTest::newRow("first choice left") << true << FaceEvent::FunExit << QStringList{FaceEvent::FunExit};
    QTest::newRow("first choice made") << true << FaceEvent::FunChooseOver << QStringList();
    QTest::newRow("change of book left") << false << FaceEvent::FunExit << QStringList();
    QTest::newRow("change of book made") << false << FaceEvent::FunChooseOver << QStringList();
}

void TestDictationHub::chooser()
{
    QFETCH(bool, firstChoice);
    QFETCH(QString, event);
    QFETCH(QStringList, events);
    setBook(2, 1, 1, 1);
    // -1 means that no book is chosen, and show() then opens the chooser by itself. Otherwise the
    // button at the top right opens it.
    if (firstChoice)
        V::LL_NowChoose_Book = -1;
    show();
    if (!firstChoice) {
        QVERIFY(!m_view->sprite_ChooseBook);
        tap(m_view->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    }
    QPointer<Face_LL_ChooseBook> chooser = m_view->sprite_ChooseBook;
    QVERIFY(chooser);
    // 1 for the first choice, 2 for a change of book.
    QCOMPARE(chooser->int_Enter_Type, firstChoice ? 1 : 2);
    // The list is down under it.
    QVERIFY(shownRows().size() == 1);

    if (event == FaceEvent::FunChooseOver) {
        // The new book's study list, in phrase mode, with its first unit open.
        setBook(3, 1, 0, 0);
        // Set before the event is sent, because the hub reads the model again when it hears that
        // the choice is over.
        V::LL_StudyDetail = 2;
        chooser->dispatchEvent(event);
    } else {
        // The chooser holds the back key, and leaves on it.
        pressBack();
    }
    QVERIFY(!m_view->sprite_ChooseBook);
    QCOMPARE(m_events, events);
    // Seven either way. The old book has the wrong-words row, custom header, two units, a lesson,
    // its review row and the button; the new one has a third unit in place of the custom header.
    // The count alone does not tell them apart, so the switch's frame is compared next.
    QCOMPARE(shownRows().size(), 7);
    QCOMPARE(m_view->switchClip()->currentFrame(), event == FaceEvent::FunChooseOver ? 2 : 1);
    // No event means that the hub is still up, and it must have the back key again now that the
    // chooser is gone.
    if (events.isEmpty()) {
        pressBack();
        QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    }
}

void TestDictationHub::addCustom_data()
{
    QTest::addColumn<bool>("made");
    QTest::newRow("left") << false;
    QTest::newRow("made") << true;
}

void TestDictationHub::addCustom()
{
    QFETCH(bool, made);
    setBook(6, 4, 1, 0);
    // Scrolled to the end, where the add button is.
    V::LL_NowShow_Y = MaskTop + 780 - 1513;
    show();
    tap(m_view->movie_AddBtn);
    QPointer<Face_LL_AddCustom> form = m_view->sprite_AddCustom;
    QVERIFY(form);
    QCOMPARE(shownRows().size(), 1);
    if (made) {
        // What the form leaves: the new list first.
        V::LL_Custom_Num = 2;
        // The new list goes in front in each of the parallel lists, so the old one moves to index
        // 1 everywhere.
        V::LL_Custom_Id.prepend(60);
        V::LL_Custom_Name.prepend(QStringLiteral("新的"));
        V::LL_Custom_PassNum.prepend(0);
        V::LL_Custom_TotalNum.prepend(0);
        // Entered as loaded, with an empty record, so opening the section does not ask for this
        // list.
        V::LL_Custom_Data.prepend(std::make_shared<DictationListRecord>());
        V::LL_Custom_Loader.prepend(LoadState::Loaded);
    }
    // The form's end is played by sending its event straight to the hub's listeners; nothing is
    // filled in.
    form->dispatchEvent(made ? FaceEvent::FunOver : FaceEvent::FunExit);
    QVERIFY(!m_view->sprite_AddCustom);
    QCOMPARE(m_events, made ? QStringList{FaceEvent::FunShowAddCustomOver} : QStringList());
    // A new list opens the custom section so that it can be seen. Leaving the form keeps unit 0
    // open.
    QCOMPARE(V::LL_NowOpen, made ? -1 : 0);
    // The open custom lists put the list at the top, 180. When the form is left, the list is back
    // at -553, where it was scrolled to.
    QCOMPARE(m_view->list()->y(), made ? MaskTop : MaskTop + 780 - 1513);
    if (!made)
        return;
    // The index of the new list, which was put in front.
    QCOMPARE(V::LL_ShowCustom, 0);
    QCOMPARE(textOf(m_view->arr_Custom_Movie.value(0), QStringLiteral("txt_Name")), QStringLiteral("新的"));
    QTRY_COMPARE(m_service->requests(StoreOpen).size(), 1);
    QCOMPARE(storedOpen(0), QStringLiteral("uid=sess-4&id=7&open=-1"));
    pressBack();
    // Only the last event is compared, as FunShowAddCustomOver is already recorded before it.
    QCOMPARE(m_events.last(), FaceEvent::FunExit);
}

QUELVA_TEST_MAIN(TestDictationHub)
#include "tst_dictation_hub.moc"
