// The wrong-question book's overview against the stand-in service: the door
// from the home page and back, the load under the overlay and what a failed
// load leaves, the rows each state gives with and without the include-passed
// switch, the empty notice, the list's clamp, a long exercise name, the
// switch and its store, row taps, and the help page over the overview.
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_Help.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

// Tests the wrong-question book's overview, in part through its controller with a scripted load
// and in part as a bare view. For the bare view, setBook writes the counts into Var_DivozOdedur,
// show builds the page from them, and shownRows reads back what stands on screen. The view takes
// its state from those static fields, so they have to be set before show. Events it sends are
// gathered in m_events, and m_view is what cleanup takes down.
constexpr double ScreenHeight = 960;
const QString GetFirstPage = u"user.CT_GetFirstPage"_s;
const QString StoreSwitch = u"user.CT_UpdGetpass"_s;
// The events by which the view asks for another screen. show() listens to all of them, so a list
// with a single expected event also proves that none of the others was sent.
const QStringList Doors{FaceEvent::FunExit,           FaceEvent::FunHandlePat,       FaceEvent::FunShowPatExam,
                        FaceEvent::FunShowExerciseExam, FaceEvent::FunShowPatRegister, FaceEvent::FunShowPrint,
                        FaceEvent::FunStartKeyToExercise};

// The book's counts from a compact text: "u3" undealt, "s1=2/5" a subject's
// passed/total, "e同音字=1/4" an exercise; a nothing-to-show state otherwise.
void setBook(const QString &spec, int doPass)
{
    // Starts from nothing, so that a subject or exercise the text does not mention cannot keep
    // counts from an earlier test.
    V::WK_UnHandlePat_TotalNum = 0;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        V::FunPatPassNum(subject) = V::FunPatTotalNum(subject) = 0;
    V::FunClearExercises();
    QList<QStringList> exercises;
    // Parts are split at spaces, so an exercise name may not contain one.
    for (const QString &part : spec.split(u' ', Qt::SkipEmptyParts)) {
        // For "s1=2/5" this leaves "2/5", giving 2 passed and 5 in total. "u3" has no equals sign,
        // so both numbers are 0 and go unused.
        const QString counts = part.section(u'=', 1);
        const int passed = counts.section(u'/', 0, 0).toInt();
        const int total = counts.section(u'/', 1, 1).toInt();
        if (part.startsWith(u'u')) {
            V::WK_UnHandlePat_TotalNum = part.mid(1).toInt();
        } else if (part.startsWith(u's')) {
            const int subject = part.mid(1).section(u'=', 0, 0).toInt();
            V::FunPatPassNum(subject) = passed;
            V::FunPatTotalNum(subject) = total;
        } else if (part.startsWith(u'e')) {
            // Collected first and inserted after the loop, since they have to go in from last to
            // first to end up in the order of the text.
            exercises.append({part.mid(1).section(u'=', 0, 0), QString::number(passed), QString::number(total)});
        }
    }
    // Inserted in front, so the last one goes in first.
    for (qsizetype k = exercises.size() - 1; k >= 0; --k)
        V::FunInsertExercise(100 + int(k), exercises[k][0], int(k % 3), 1, exercises[k][1].toInt(),
                             exercises[k][2].toInt());
    V::WK_DoPassExam = doPass;
    // Puts the list at its top position, so a test that wants another start has to set WK_Show_Y
    // after calling setBook.
    V::WK_Show_Y = V::ListTopY;
}

// Both a missing row and a missing field read as empty text.
QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QString();
}

} // namespace

// QObject has to be the first base for moc. The stage, service, clock, back key, event list and
// tap used below come from ScreenFixture.
class TestWkOverview : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doorFromHomeAndBack();
    void failedLoadKeepsPrevious();
    void oneKeyStart();

    void rows_data();
    void rows();
    void emptyNotice();
    void clamp_data();
    void clamp();
    void longNameShrinks();
    void switchTwice();
    void rowTaps_data();
    void rowTaps();
    void backKeyWithHelpOpen();

private:
    Face_WK_Detail *show();
    QStringList shownRows() const;

    // Guarded, because a controller or the next screen may delete the view during a test; several
    // tests wait for it to turn null as proof of that.
    QPointer<Face_WK_Detail> m_view;
};

void TestWkOverview::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestWkOverview::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = u"sess-8"_s;
    // Built as a temporary for the effect of its constructor alone; the object itself is dropped
    // at once.
    Var_Net();
    V::fun_Exit_Face = nullptr;
    V::Key_HasStart = 0;
    // 0 and -1 stand for nothing chosen. rowTaps relies on them to show that a tap on one kind of
    // row leaves the other choice untouched.
    V::WK_Pat_ShowSubject = 0;
    V::WK_Exercise_NowShow = -1;
    setBook(QString(), 0);
}

// Waits for the overlay and the open requests before the stage is taken down, so that no reply
// comes in for a screen that is gone.
void TestWkOverview::cleanup()
{
    QTRY_VERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// Shows the view without a controller, so its events are recorded but open nothing. The listeners
// are added before FunShow so that none is missed.
Face_WK_Detail *TestWkOverview::show()
{
    m_view = new Face_WK_Detail;
    Face_Parents::hostLayer()->addChild(m_view);
    for (const QString &door : Doors)
        m_view->addEventListener(door, [this, door](Event &) { m_events << door; });
    m_view->FunShow();
    return m_view;
}

// "y name count" of each shown row from the top of the list.
QStringList TestWkOverview::shownRows() const
{
    QList<QPair<double, QString>> rows;
    // Reads the clips in the list itself and not the view's own records, so the lines tell what a
    // user would see.
    for (DisplayObject *child : m_view->list()->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        // Rows that are hidden stay children of the list, so they have to be left out here.
        if (!row || !row->isVisible())
            continue;
        rows.append({row->y(), u"%1 %2 %3"_s.arg(row->y())
                                   .arg(textOf(row, u"txt_Name"_s), textOf(row, u"txt_Result"_s))});
    }
    // The order of the children need not be the order on screen, so the rows are sorted by height;
    // stable sorting keeps rows at equal height in child order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList lines;
    for (const auto &row : rows)
        lines << row.second;
    return lines;
}

// --- the door and the controller -------------------------------------------------

void TestWkOverview::doorFromHomeAndBack()
{
    m_service->script(u"user.DX_GetHomePage"_s, StandInReply::success());
    // Subject 2 has 1 of 4 passed and the switch is off, so the overview has to show a single row
    // with 3 left.
    m_service->script(GetFirstPage, StandInReply::success(
                                        u"<screen>0</screen><getpass>0</getpass><undealcnt>0</undealcnt>"
                                        "<ct><course>2</course><passcnt>1</passcnt><totalcnt>4</totalcnt></ct>"_s));
    new Show_HomePage({}, Face_Parents::sprite_Parents);
    QTRY_VERIFY(qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()));
    const QPointer<Face_HomePage> home = qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data());
    // Preloaded with the home page: the door answers at once, without a request.
    QTRY_COMPARE(Var_Net::Net_WK_Detail_Success, int(LoadState::Loaded));
    // The preload has to be over before the service is cleared, so that the later count of
    // first-page requests covers the tap alone.
    QVERIFY(TestSupport::endExchanges(5000));
    m_service->clear();
    tap(home->part(u"btn_DivozOdedur"_s));
    QTRY_VERIFY(qobject_cast<Face_WK_Detail *>(Show_Face::sprite_Show.data()));
    m_view = qobject_cast<Face_WK_Detail *>(Show_Face::sprite_Show.data());
    // Screens are deleted later, not on the spot; without the flush the old page's pointer would
    // not be null yet.
    TestSupport::flushDeletes();
    QVERIFY(home.isNull());
    QCOMPARE(m_service->requests(GetFirstPage).size(), 0);
    QCOMPARE(shownRows(), QStringList{u"0 数学 3"_s});
    QVERIFY(!Show_Loading::isShown());

    // Back through the kept opener: the home page replaces the overview.
    m_key->press();
    QTRY_VERIFY(qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()));
    TestSupport::flushDeletes();
    QVERIFY(m_view.isNull());
}

void TestWkOverview::failedLoadKeepsPrevious()
{
    m_service->script(GetFirstPage, StandInReply::dropConnection());
    int previousGone = 0;
    // Owns the controllers built here. Declared after the counter, it is destroyed before it, so a
    // controller that still holds the lambda never outlives the number it counts in.
    QObject owner;
    const QPointer<Show_WK_Detail> controller = new Show_WK_Detail([&] { ++previousGone; }, &owner);
    QCOMPARE(Show_Loading::caption(), u"加载razo数据..."_s);
    QTRY_VERIFY(!Show_Loading::isShown());
    TestSupport::flushDeletes();
    // After a failed load the controller deletes itself and leaves the previous screen alone: its
    // remove function has not run and no overview is on show.
    QVERIFY(controller.isNull());
    QCOMPARE(previousGone, 0);
    QVERIFY(!qobject_cast<Face_WK_Detail *>(Show_Face::sprite_Show.data()));
    // Back at not loaded, so the next controller asks the service again and does not take the
    // failure for a result.
    QCOMPARE(Var_Net::Net_WK_Detail_Success, int(LoadState::NotLoaded));

    // The next try loads and only then lets the previous screen go.
    m_service->script(GetFirstPage, StandInReply::success());
    new Show_WK_Detail([&] { ++previousGone; }, &owner);
    QTRY_VERIFY(qobject_cast<Face_WK_Detail *>(Show_Face::sprite_Show.data()));
    // Exactly one call over both attempts: the failed one made none, and the successful one ran it
    // when the overview appeared.
    QCOMPARE(previousGone, 1);
    QVERIFY(!Show_Loading::isShown());
    m_view = qobject_cast<Face_WK_Detail *>(Show_Face::sprite_Show.data());
    // Taken down by its controller, which deletes it.
    Show_WK_Detail *shown = owner.findChild<Show_WK_Detail *>();
    QVERIFY(shown);
    shown->FunRemove();
    TestSupport::flushDeletes();
    QVERIFY(m_view.isNull());
}

void TestWkOverview::oneKeyStart()
{
    m_service->script(GetFirstPage, StandInReply::success());
    QObject owner;
    const QPointer<Show_WK_Detail> controller = new Show_WK_Detail({}, &owner);
    // The view is null until the load has finished, so its appearance marks the moment from which
    // events can be sent.
    QTRY_VERIFY(controller->sprite_Detail);
    m_view = controller->sprite_Detail;
    // Sent straight to the controller's listener without a tap, so the check needs no rows or
    // visible button.
    m_view->dispatchEvent(FaceEvent::FunStartKeyToExercise);
    QCOMPARE(V::Key_HasStart, 1);
    // The runner is built beside the overview's controller.
    QCOMPARE(owner.findChildren<Show_WK_KeyToExercise *>(Qt::FindDirectChildrenOnly).size(), 1);
    controller->FunRemove();
}

// --- the rows ----------------------------------------------------------------------

void TestWkOverview::rows_data()
{
    // Each expected line is "y name count". Rows are 131 high, so the second stands at 131 and the
    // third at 262.
    QTest::addColumn<QString>("book");
    QTest::addColumn<int>("doPass");
    QTest::addColumn<QStringList>("rows");
    // With the switch off a row shows what is left, 5 minus 2 is 3; with it on, the same counts
    // read "2/5".
    QTest::newRow("5 of which 2 passed, switch off") << u"s1=2/5"_s << 0 << QStringList{u"0 语文 3"_s};
    QTest::newRow("5 of which 2 passed, switch on") << u"s1=2/5"_s << 1 << QStringList{u"0 语文 2/5"_s};
    QTest::newRow("5 of 5, switch off") << u"s3=5/5"_s << 0 << QStringList{};
    // A finished subject moves below every unfinished one, so subject 3 comes after subject 4
    // here.
    QTest::newRow("5 of 5 in the passed group") << u"s3=5/5 s4=1/2"_s << 1
                                                << QStringList{u"0 其他 1/2"_s, u"131 英语 5/5"_s};
    // An exercise of 0/0 counts as finished: hidden while the switch is off, shown when it is on.
    // A subject of 0/0 stays hidden in both cases.
    QTest::newRow("an exercise 0/0, switch off") << u"e古诗=0/0"_s << 0 << QStringList{};
    QTest::newRow("an exercise 0/0, switch on") << u"e古诗=0/0"_s << 1 << QStringList{u"0 古诗 0/0"_s};
    QTest::newRow("a subject of none shows nowhere") << u"s2=0/0"_s << 1 << QStringList{};
    QTest::newRow("undealt first, then subjects, exercises")
        << u"u4 s2=1/3 e同音字=1/4 e成语=2/2"_s << 0
        << QStringList{u"0 待处理的错题照片 4"_s, u"131 数学 2"_s, u"262 同音字 3"_s};
    // Three unfinished rows come first, subject before exercises, then the finished ones in the
    // same order: subject 1 at 393 and the exercise with 2/2 at 524.
    QTest::newRow("passed groups follow every unfinished row")
        << u"s1=3/3 s2=1/3 e同音字=1/4 e成语=2/2 e多音字=0/1"_s << 1
        << QStringList{u"0 数学 1/3"_s, u"131 同音字 1/4"_s, u"262 多音字 0/1"_s, u"393 语文 3/3"_s,
                       u"524 成语 2/2"_s};
}

void TestWkOverview::rows()
{
    QFETCH(QString, book);
    QFETCH(int, doPass);
    QFETCH(QStringList, rows);
    setBook(book, doPass);
    show();
    QCOMPARE(shownRows(), rows);
    const bool empty = rows.isEmpty();
    // The notice and the title exclude each other, and what decides is the rows shown, not whether
    // the book holds any counts.
    QCOMPARE(m_view->part(u"mc_Tips"_s)->isVisible(), empty);
    QCOMPARE(m_view->part(u"mc_Title"_s)->isVisible(), !empty);
    // Checked right after show, with no frames run: the switch has to start on the frame of its
    // stored state without playing towards it.
    QCOMPARE(m_view->part<MovieClip>(u"mc_Explanation.mc_Do_HasPass"_s)->currentFrame(),
             doPass == 1 ? Face_WK_Detail::SwitchOn : Face_WK_Detail::SwitchOff);
}

void TestWkOverview::emptyNotice()
{
    // The book is not empty, but all of it is passed and the switch is off, so no row is left to
    // show.
    setBook(u"s1=4/4 e古诗=2/2"_s, 0);
    show();
    QVERIFY(shownRows().isEmpty());
    QVERIFY(m_view->part(u"mc_Tips"_s)->isVisible());
    // Nothing to drag: a drag leaves the list where it is.
    DisplayObject *list = m_view->list();
    const double top = list->y();
    const QPointF at = m_view->window()->localToStage(QPointF(320, 100));
    m_stage->pointerDown(at);
    // Time has to pass between press and move for this to be a drag; the clock is the fixture's,
    // so it is moved on by hand.
    m_clock->advance(60);
    m_stage->pointerMove(at - QPointF(0, 200));
    m_stage->pointerUp(at - QPointF(0, 200));
    QCOMPARE(list->y(), top);
}

void TestWkOverview::clamp_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<double>("keptY");
    QTest::addColumn<QString>("rests");
    // One undealt row, four subjects and five exercises make ten rows, 1310 high in all and so
    // taller than the screen of 960.
    const QString many = u"u1 s1=0/2 s2=0/2 s3=0/2 s4=0/2 e甲=0/1 e乙=0/1 e丙=0/1 e丁=0/1 e戊=0/1"_s;
    QTest::newRow("a short list goes up to the top") << u"s1=0/2"_s << -900.0 << u"top"_s;
    // -5000 lies far beyond the end of ten rows, so the list has to be pulled back; 0 in the next
    // row lies within the range and is kept.
    QTest::newRow("a long list ends at the window's bottom") << many << -5000.0 << u"bottom"_s;
    QTest::newRow("a long list stays where it was kept") << many << 0.0 << u"kept"_s;
}

void TestWkOverview::clamp()
{
    QFETCH(QString, book);
    QFETCH(double, keptY);
    QFETCH(QString, rests);
    setBook(book, 0);
    // Set after setBook, which puts the position back to the top, and before show, which reads it.
    V::WK_Show_Y = keptY;
    show();
    const double top = m_view->window()->y();
    // Counts the visible rows only, so the expected bottom follows from what is really on screen.
    const double rowsHeight = shownRows().size() * Face_WK_Detail::RowHeight;
    // The window ends at the bottom bar, so the last row can be reached.
    const double windowBottom = m_view->window()->y() + m_view->window()->height();
    QCOMPARE(windowBottom, m_view->part(u"mc_Explanation"_s)->y());
    const double y = m_view->list()->y();
    // The list and its window share one coordinate system: at the top both have the same y, and at
    // the bottom the list's y plus the height of its rows meets the window's lower edge.
    if (rests == u"top"_s)
        QCOMPARE(y, top);
    else if (rests == u"bottom"_s)
        QCOMPARE(y + rowsHeight, windowBottom);
    else
        QCOMPARE(y, keptY);
    // What the next overview starts from.
    m_view->FunRemove();
    // Removing the view stores the corrected position, not the one it was given, so an
    // out-of-range value does not come back next time.
    QCOMPARE(V::WK_Show_Y, y);
}

void TestWkOverview::longNameShrinks()
{
    const QString longName = u"形近字辨析与多音字组词综合练习第二单元"_s;
    setBook(u"e短=0/1 e"_s + longName + u"=0/1"_s, 0);
    show();
    QCOMPARE(m_view->arr_Exercise_Movie.size(), 2);
    auto *shortField = m_view->arr_Exercise_Movie[0]->child<TextField>(u"txt_Name"_s);
    auto *longField = m_view->arr_Exercise_Movie[1]->child<TextField>(u"txt_Name"_s);
    // A name that fits keeps the full size; the shrinking applies to each row on its own.
    QCOMPARE(shortField->fontSize(), Face_WK_Detail::NameSize);
    const double width = longField->width();
    // Makes sure the name is really too wide at full size, as the checks after it would otherwise
    // prove nothing.
    QVERIFY(Ass_Text::FunAssTextWidth(longName, Face_WK_Detail::NameSize) > width);
    QVERIFY(longField->fontSize() < Face_WK_Detail::NameSize);
    // Shrunk so that it fits on one line, and centred in its row.
    QVERIFY(Ass_Text::FunAssTextWidth(longName, longField->fontSize()) <= width);
    const double height = Ass_Text::FunAssTextHeight(longName, longField->fontSize(), width);
    // Centred means that the space above equals the space below, so twice y plus the text height
    // gives the row height. A text 31 high in a row of 131 would stand at 50.
    QCOMPARE(longField->y() * 2 + height, Face_WK_Detail::RowHeight);
}

void TestWkOverview::switchTwice()
{
    // One unfinished subject, one finished and an exercise of 0/0: off shows the first alone, on
    // shows all three.
    setBook(u"s1=2/5 s2=3/3 e古诗=0/0"_s, 0);
    show();
    const QStringList before = shownRows();
    auto *switchClip = m_view->part<MovieClip>(u"mc_Explanation.mc_Do_HasPass"_s);
    tap(switchClip);
    QCOMPARE(V::WK_DoPassExam, 1);
    // The rows change with the tap itself, before any frame is run; only the switch's picture
    // needs time.
    QCOMPARE(shownRows(), (QStringList{u"0 语文 2/5"_s, u"131 数学 3/3"_s, u"262 古诗 0/0"_s}));
    // Lets the switch play through to its end frame before that frame is compared.
    TestSupport::frames(m_stage.get(), 12);
    QCOMPARE(switchClip->currentFrame(), Face_WK_Detail::SwitchOn);
    tap(switchClip);
    QCOMPARE(V::WK_DoPassExam, 0);
    QCOMPARE(shownRows(), before);
    TestSupport::frames(m_stage.get(), 12);
    QCOMPARE(switchClip->currentFrame(), Face_WK_Detail::SwitchOff);
    // Both values stored, in order; nothing refetched.
    QTRY_COMPARE(m_service->requests(StoreSwitch).size(), 2);
    // The first tap stores 1 and the second 0. Both requests have to arrive, in that order, or the
    // service would be left with a different state from the page.
    QCOMPARE(TestSupport::fieldLines(m_service->requests(StoreSwitch)[0]),
             (QStringList{u"uid=sess-8"_s, u"getpass=1"_s}));
    QCOMPARE(TestSupport::fieldLines(m_service->requests(StoreSwitch)[1]),
             (QStringList{u"uid=sess-8"_s, u"getpass=0"_s}));
    QCOMPARE(m_service->requests(GetFirstPage).size(), 0);
}

// The row is its position on screen from the top. Subject and exercise are the values expected
// afterwards, with 0 and -1 for the one the tap does not concern.
void TestWkOverview::rowTaps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("exercise");
    // Rows: undealt, 数学, 其他, 乙 (entry 1; 甲 is passed and hidden).
    QTest::newRow("undealt") << 0 << FaceEvent::FunHandlePat << 0 << -1;
    QTest::newRow("a subject") << 2 << FaceEvent::FunShowPatExam << 4 << -1;
    QTest::newRow("an exercise by its entry") << 3 << FaceEvent::FunShowExerciseExam << 0 << 1;
}

void TestWkOverview::rowTaps()
{
    QFETCH(int, row);
    QFETCH(QString, event);
    QFETCH(int, subject);
    QFETCH(int, exercise);
    setBook(u"u2 s2=0/1 s4=1/3 e甲=1/1 e乙=0/2"_s, 0);
    show();
    QList<MovieClip *> rows;
    for (DisplayObject *child : m_view->list()->children()) {
        if (auto *clip = qobject_cast<MovieClip *>(child); clip && clip->isVisible())
            rows << clip;
    }
    // Sorted by height so that the index from the data row means the position on screen, whatever
    // the order of the children.
    std::sort(rows.begin(), rows.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    QCOMPARE(rows.size(), 4);
    MovieClip *tapped = rows[row];
    const QPointF at = tapped->localToStage(tapped->bounds().center());
    m_stage->pointerDown(at);
    // The press shows as frame 2 and goes back to 1 on release, where the event is sent.
    QCOMPARE(tapped->currentFrame(), 2);
    m_stage->pointerUp(at);
    QCOMPARE(tapped->currentFrame(), 1);
    QCOMPARE(m_events, QStringList{event});
    // The event names only the kind of screen; which subject or exercise to open is passed on
    // through these two fields. The exercise at position 3 has to give its index in the book, 1.
    QCOMPARE(V::WK_Pat_ShowSubject, subject);
    QCOMPARE(V::WK_Exercise_NowShow, exercise);
}

void TestWkOverview::backKeyWithHelpOpen()
{
    setBook(u"s1=0/1"_s, 0);
    show();
    tap(m_view->sprite_Top->sprite_Top->child<MovieClip>(u"mc_OtherBtn"_s));
    QVERIFY(m_view->sprite_Help);
    // A pointer of its own, because the view drops its pointer at once while the help page itself
    // is deleted only later.
    const QPointer<Face_WK_Help> help = m_view->sprite_Help;
    m_key->press();
    QVERIFY(!m_view->sprite_Help);
    // The first press is used up by the help page, so the overview must not ask to leave yet; only
    // the second press reaches it.
    QVERIFY(m_events.isEmpty());
    TestSupport::flushDeletes();
    QVERIFY(help.isNull());
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

QUELVA_TEST_MAIN(TestWkOverview)
#include "tst_wk_overview.moc"
