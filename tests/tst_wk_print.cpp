// The print screen over print caches filled by hand: the tabs, the grid and
// its date range, ticks and the confirm button, pages picked up while it is
// on show, the full picture loaded over loopback, the back key, and what an
// answer that comes after the screen was left may still do.
#include "DivozOdedur/Face/Face_WK_Print.h"
#include "DivozOdedur/Face/Face_WK_PrintFileAddress.h"
#include "DivozOdedur/Face/Face_WK_PrintFileAdressList.h"
#include "DivozOdedur/Face/Face_WK_Print_Screening.h"
#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;
// The stage height all the expected positions are worked out from: the confirm button sits at 1136
// - 130 = 1006, and the window over the grid is 1136 - 330 - 150 = 656 high.
constexpr double ShowHeight = 1136;
const QString LoadingPicture = u"加载图片..."_s;
const QString LoadingList = u"加载列表数据..."_s;

// Encodes a plain picture of the given size in memory, so the service can answer with a real PNG
// that decodes to known dimensions.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The one place the picture's path is formed: takePage puts it in the cache as an address, and the
// tests script the service's answer under it, so both sides must go through here to meet.
QString picturePath(int id)
{
    return u"/pic/print%1.png"_s.arg(id);
}

// Takes in one page of the subject: a question per date, ids running on
// from the entries before, thumbnails of `thumbnail` size; the range spans
// the dates given so far.
void takePage(int subject, const QStringList &dates, int more, const QString &base,
              QSize thumbnail = QSize(200, 100))
{
    // This is the global cache the screen reads, so a call made while the screen is open acts as a
    // page that has just arrived; the screen notices it on the next advanceFrame.
    PrintCache &cache = V::FunPrint(subject);
    for (const QString &date : dates) {
        // The count grows with each entry, so ids stay distinct across calls: the first Math entry
        // (subject 2) gets 201, the next 202. Past 99 entries a subject would run into the ids of
        // the next one.
        const int id = subject * 100 + cache.Exam_Num + 1;
        // The Exam_ lists run in parallel: one index means the same question in each of them, so
        // every entry has to append to all of them before the count goes up.
        cache.Exam_Id.append(id);
        cache.Exam_Date.append(date);
        QImage picture(thumbnail, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((id * 37) % 360, 160, 200));
        cache.Exam_Thumbnail.append(picture);
        cache.Exam_Picture.append(QImage());
        // 0 stands for a full picture not loaded yet; the empty image appended before it keeps the
        // place until a load fills it and sets this to 2.
        cache.Exam_PictureLoader.append(0);
        cache.Exam_PictureAddress.append(base + picturePath(id));
        ++cache.Exam_Num;
        // Dates are compared by FunCompareDate and not as text, because they may come unpadded: as
        // text "2026-1-1" would sort after "2026-01-05".
        if (cache.StartDate.isEmpty() || Face_WK_Print_Screening::FunCompareDate(date, cache.StartDate) < 0)
            cache.StartDate = date;
        if (cache.OverDate.isEmpty() || Face_WK_Print_Screening::FunCompareDate(date, cache.OverDate) > 0)
            cache.OverDate = date;
    }
    cache.TotalNum = cache.Exam_Num;
    // 1 means more pages are to come and keeps an open screen watching the cache; 0 ends the watch
    // once this page has been taken in.
    cache.LoaderOver = more;
    ++cache.LoaderPage;
}

// Days from..to of one month, both ends included and padded to two digits: days("2026-01", 2, 4)
// gives 2026-01-02, 2026-01-03 and 2026-01-04. The list is empty if from is after to.
QStringList days(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int day = from; day <= to; ++day)
        out << u"%1-%2"_s.arg(prefix).arg(day, 2, 10, QLatin1Char('0'));
    return out;
}

} // namespace

// Each test follows the same path: takePage fills the global caches, open() shows the screen over
// them, tap, the back key or advanceFrame drives it, and the checks read the screen's own fields,
// its display objects and the cache. What the screen reports outwards is collected in m_events.
// The caches outlive a screen, which lets some tests leave it and look at what remained.
class TestWkPrint : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void grid_data();
    void grid();
    void thumbnailPlacement_data();
    void thumbnailPlacement();
    void dateRange_data();
    void dateRange();
    void unchangedRangeKeepsTicks();
    void tabs_data();
    void tabs();
    void noSubject();
    void ticksAndConfirm();
    void watchPicksUpPages();
    void firstPageFillsEmptyTab();
    void tabChangeClearsTicks();
    void fullPicture();
    void failedPictureLoadsAgain();
    void backKey_data();
    void backKey();
    void lateAnswerAfterLeaving();
    void refusedDocumentAndHistory();
    void documentInFront_data();
    void documentInFront();
    void documentMadeWhileListLoads_data();
    void documentMadeWhileListLoads();

private:
    Face_WK_Print *open();
    MovieClip *clip(const QString &path) const { return m_screen->part<MovieClip>(path); }
    // Null for an index past the last cell, since value() gives a default instead of asserting;
    // cellPart and hookFrame pass that on as null and -1.
    DisplayObject *cell(int index) const { return m_screen->arr_Exam_Item.value(index); }
    DisplayObject *cellPart(int index, const QString &name) const
    {
        DisplayObject *at = cell(index);
        return at ? at->childByName(name) : nullptr;
    }
    // Frame 1 is a ticked cell and frame 2 an unticked one; -1 means the cell or its hook is not
    // there, so a missing cell never passes for an unticked one.
    int hookFrame(int index) const
    {
        auto *hook = qobject_cast<MovieClip *>(cellPart(index, u"mc_Hook"_s));
        return hook ? hook->currentFrame() : -1;
    }
    int cellsOnGrid() const;
    QString chosenText() const;
    void setRange(const QString &start, const QString &over);
    DisplayObject *pictureLayer() const { return m_screen->part(u"mc_Picture"_s); }

    // Goes null by itself when the screen is destroyed. open() points it at the newest screen, so
    // a test that opens twice reads the second one from then on.
    QPointer<Face_WK_Print> m_screen;
};

void TestWkPrint::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

// The caches and file lists are global and would carry over from the test before, so all of them
// are reset here, before any screen is built.
void TestWkPrint::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        V::FunPrint(subject).clear();
        // No pages to come, so a screen does not watch its cache unless the test asks for it
        // through takePage or by setting LoaderOver itself.
        V::FunPrint(subject).LoaderOver = 0;
        // Any total above 0 gives the subject a tab; 5 for each keeps all the tabs visible except
        // where the tabs test sets its own totals.
        V::FunPatTotalNum(subject) = 5;
    }
    V::Print_Show_Type = WK_Subject::Language;
    V::PrintFile_Num = 0;
    V::PrintFile_Id.clear();
    V::PrintFile_Date.clear();
    V::PrintFile_Subject.clear();
    V::PrintFile_Address.clear();
    Var_Net::Net_WK_PrintFileAdressList_Success = LoadState::NotLoaded;
    QVERIFY(startService());
}

// Qt Test runs this after a failed test too, so an overlay, screen or service left behind by an
// early return does not reach the next test.
void TestWkPrint::cleanup()
{
    Show_Loading::FunRemove();
    tearDownStage(m_screen);
    stopService();
}

Face_WK_Print *TestWkPrint::open()
{
    m_screen = showScreen(new Face_WK_Print);
    return m_screen;
}

// Counts what is really displayed rather than the length of the screen's lists. Only a cell has a
// tick button, so other children of the list are passed over.
int TestWkPrint::cellsOnGrid() const
{
    int count = 0;
    for (DisplayObject *child : m_screen->list()->children()) {
        if (child->childByName(u"mc_ChooseBtn"_s))
            ++count;
    }
    return count;
}

QString TestWkPrint::chosenText() const
{
    auto *field = m_screen->part<TextField>(u"mc_Top.txt_Choose_Num"_s);
    // A text no test expects, so a missing field shows up as a readable mismatch instead of a null
    // access.
    return field ? field->text() : u"<missing>"_s;
}

// Through the filter's own interface: it opens over the screen, then
// reports the range it ends with.
void TestWkPrint::setRange(const QString &start, const QString &over)
{
    // The tap makes the screen create the filter and keep it in sprite_Screening. The range is
    // then written straight into the filter, and the FunExit event makes the screen read it and
    // let the filter go, which the last check confirms.
    tap(m_screen->part(u"mc_Explanation.btn_Screening"_s));
    Face_WK_Print_Screening *filter = m_screen->sprite_Screening;
    QVERIFY(filter);
    QCOMPARE(filter->parentObject(), m_screen.data());
    filter->str_StartDate = start;
    filter->str_OverDate = over;
    filter->dispatchEvent(FaceEvent::FunExit);
    QVERIFY(!m_screen->sprite_Screening);
}

// Two cells to a row, at x 15 and 325, rows 170 apart from y 10. The back is 10 + 170 per row
// high: 7 entries take 4 rows, so 690, and the last cell is at 10 + 3 * 170 = 520. The range is
// window height less back height, 656 - 690 = -34, and 0 when everything fits.
void TestWkPrint::grid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("height");
    QTest::addColumn<QPointF>("last");
    QTest::addColumn<double>("range");
    // The window: 1136 less its top (330) less 150.
    QTest::newRow("empty") << 0 << 10.0 << QPointF() << 0.0;
    QTest::newRow("one on the left") << 1 << 180.0 << QPointF(15, 10) << 0.0;
    QTest::newRow("a full row") << 2 << 180.0 << QPointF(325, 10) << 0.0;
    QTest::newRow("an odd count counts a full last row") << 3 << 350.0 << QPointF(15, 180) << 0.0;
    QTest::newRow("taller than the window, odd") << 7 << 690.0 << QPointF(15, 520) << -34.0;
    QTest::newRow("taller than the window, even") << 8 << 690.0 << QPointF(325, 520) << -34.0;
}

void TestWkPrint::grid()
{
    QFETCH(int, count);
    QFETCH(double, height);
    QFETCH(QPointF, last);
    QFETCH(double, range);
    // A count of 0 passes an empty list, which leaves the cache without entries and without dates;
    // the empty row has no last cell, so its position is not checked.
    takePage(WK_Subject::Language, QStringList(count, u"2025-10-01"_s), 0, m_service->baseUrl());
    open();
    QCOMPARE(cellsOnGrid(), count);
    QCOMPARE(m_screen->part(u"mc_Show.mc_Back"_s)->height(), height);
    if (count > 0)
        QCOMPARE(cell(count - 1)->pos(), last);
    QCOMPARE(m_screen->window()->height(), ShowHeight - 330 - 150);
    QVERIFY(m_screen->move_Show);
    QCOMPARE(m_screen->move_Show->num_Move_Range, range);
}

// The picture is scaled to a height of 160 and centred in a width of 300. 100 x 200 is scaled by
// 0.8 to 80 wide and starts at (300 - 80) / 2 = 110; 200 x 100 is scaled by 1.6 to 320, wider than
// the cell, and starts at 0 instead of -10.
void TestWkPrint::thumbnailPlacement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<double>("width");
    QTest::newRow("wide, centred") << QSize(200, 160) << QPointF(50, 0) << 200.0;
    QTest::newRow("wider than the cell once scaled") << QSize(200, 100) << QPointF(0, 0) << 320.0;
    QTest::newRow("tall, centred") << QSize(100, 200) << QPointF(110, 0) << 80.0;
    QTest::newRow("exactly the cell") << QSize(600, 320) << QPointF(0, 0) << 300.0;
    QTest::newRow("wider than the cell starts at 0") << QSize(640, 160) << QPointF(0, 0) << 640.0;
}

void TestWkPrint::thumbnailPlacement()
{
    QFETCH(QSize, size);
    QFETCH(QPointF, at);
    QFETCH(double, width);
    takePage(WK_Subject::Language, {u"2025-10-01"_s}, 0, m_service->baseUrl(), size);
    open();
    DisplayObject *holder = cellPart(0, u"mc_Show"_s);
    QVERIFY(holder);
    QCOMPARE(holder->numChildren(), 1);
    auto *thumbnail = qobject_cast<Bitmap *>(holder->childAt(0));
    QVERIFY(thumbnail);
    QCOMPARE(thumbnail->pos(), at);
    // Width and height are checked as image size times scale, because the bitmap keeps the image
    // at its own size and only its scale changes.
    QCOMPARE(thumbnail->image().width() * thumbnail->scaleX(), width);
    QCOMPARE(thumbnail->image().height() * thumbnail->scaleY(), 160.0);
    // The cache's own picture, not a copy.
    QCOMPARE(thumbnail->image().cacheKey(), V::Print_Language.Exam_Thumbnail.at(0).cacheKey());
}

void TestWkPrint::dateRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QStringList>("shown");
    // 12 days of December, the unpadded first of January and 4 more days: 17 entries. The unpadded
    // date is there to catch a comparison by text, and the year change to catch one by month and
    // day alone.
    const QStringList yearEnd = days(u"2025-12"_s, 20, 31) + QStringList{u"2026-1-1"_s} + days(u"2026-01"_s, 2, 5);
    QTest::newRow("20 December to 5 January of the next year") << u"2025-12-20"_s << u"2026-01-05"_s << yearEnd;
    QTest::newRow("unpadded ends") << u"2025-12-20"_s << u"2026-1-5"_s << yearEnd;
    QTest::newRow("one day") << u"2026-01-01"_s << u"2026-01-01"_s << QStringList{u"2026-1-1"_s};
    QTest::newRow("no question within") << u"2025-06-01"_s << u"2025-06-30"_s << QStringList();
}

void TestWkPrint::dateRange()
{
    QFETCH(QString, start);
    QFETCH(QString, over);
    QFETCH(QStringList, shown);
    // Out of order on purpose: the list keeps the cache's order.
    const QStringList dates = days(u"2025-12"_s, 15, 31) + QStringList{u"2026-1-1"_s} + days(u"2026-01"_s, 2, 10)
        + QStringList{u"2024-12-25"_s, u"2025-01-03"_s, u"2026-12-25"_s};
    takePage(WK_Subject::Language, dates, 0, m_service->baseUrl());
    open();
    // Ticks 15 December, which none of the ranges holds. The new range has to drop the tick
    // together with the cell, which the count, its text and the inert button show afterwards.
    tap(cellPart(0, u"mc_ChooseBtn"_s));
    QCOMPARE(chosenText(), u"1"_s);
    setRange(start, over);
    QCOMPARE(m_screen->arr_Exam_Date, shown);
    QCOMPARE(cellsOnGrid(), int(shown.size()));
    QCOMPARE(m_screen->int_HasChoose_Num, 0);
    QCOMPARE(chosenText(), u"0"_s);
    QCOMPARE(m_screen->sprite_ConfirmBtn->currentFrame(), Face_WK_Print::ConfirmInert);
    QCOMPARE(m_screen->part<TextField>(u"mc_Explanation.txt_Start_Date"_s)->text(), start);
    QCOMPARE(m_screen->part<TextField>(u"mc_Explanation.txt_Over_Date"_s)->text(), over);
    // A new range starts the list at the top of the window again, wherever it stood before.
    QCOMPARE(m_screen->list()->y(), m_screen->window()->y());
}

// Closing the filter with the range it opened with must not rebuild the grid, since rebuilding
// clears the ticks.
void TestWkPrint::unchangedRangeKeepsTicks()
{
    takePage(WK_Subject::Language, {u"2025-10-01"_s, u"2025-10-02"_s}, 0, m_service->baseUrl());
    open();
    tap(cellPart(1, u"mc_ChooseBtn"_s));
    setRange(u"2025-10-01"_s, u"2025-10-02"_s);
    QCOMPARE(m_screen->int_HasChoose_Num, 1);
    QCOMPARE(hookFrame(1), 1);
    QCOMPARE(m_screen->sprite_ConfirmBtn->currentFrame(), Face_WK_Print::ConfirmUp);
    // The back key leaves again once the filter is closed.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// Tabs with a total of 0 are hidden and the others close up, 148 apart from x 38: totals 3, 0, 2,
// 9 put the third subject at 186, where the second would have been.
void TestWkPrint::tabs_data()
{
    QTest::addColumn<QList<int>>("totals");
    QTest::addColumn<QList<double>>("xs"); // -1 hidden
    QTest::newRow("all four") << QList<int>{3, 1, 2, 9} << QList<double>{38, 186, 334, 482};
    QTest::newRow("no gap for math") << QList<int>{3, 0, 2, 9} << QList<double>{38, -1, 186, 334};
    QTest::newRow("only the last") << QList<int>{0, 0, 0, 4} << QList<double>{-1, -1, -1, 38};
    QTest::newRow("first and last") << QList<int>{1, 0, 0, 4} << QList<double>{38, -1, -1, 186};
}

void TestWkPrint::tabs()
{
    QFETCH(QList<int>, totals);
    QFETCH(QList<double>, xs);
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        V::FunPatTotalNum(subject) = totals.at(subject - 1);
    // Other has a total above 0 in every row, so the tab on show is always one of the visible
    // ones.
    V::Print_Show_Type = WK_Subject::Other;
    open();
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        MovieClip *tab = clip(Face_WK_Print::FunTabPart(subject));
        QVERIFY(tab);
        const double x = xs.at(subject - 1);
        QCOMPARE(tab->isVisible(), x >= 0);
        if (x >= 0)
            QCOMPARE(tab->x(), x);
        QCOMPARE(tab->currentFrame(), subject == WK_Subject::Other ? Face_WK_Print::TabShown : Face_WK_Print::TabOther);
    }
}

void TestWkPrint::noSubject()
{
    V::Print_Show_Type = WK_Subject::None;
    // The Language cache has an entry and more pages to come, to show that without a chosen
    // subject the screen neither lists it nor waits for pages.
    takePage(WK_Subject::Language, {u"2025-10-01"_s}, 1, m_service->baseUrl());
    open();
    QVERIFY(m_screen->part(u"mc_Tips"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_Explanation"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_Top"_s)->isVisible());
    QCOMPARE(cellsOnGrid(), 0);
    QCOMPARE(m_screen->sprite_ConfirmBtn->currentFrame(), Face_WK_Print::ConfirmInert);
    QCOMPARE(m_screen->int_HasWaiting, 0);
}

void TestWkPrint::ticksAndConfirm()
{
    takePage(WK_Subject::Language, {u"2025-10-01"_s, u"2025-10-02"_s, u"2025-10-03"_s}, 0, m_service->baseUrl());
    open();
    MovieClip *confirm = m_screen->sprite_ConfirmBtn;
    QVERIFY(confirm);
    QCOMPARE(confirm->pos(), QPointF(80, ShowHeight - 130));
    QCOMPARE(confirm->currentFrame(), Face_WK_Print::ConfirmInert);
    QCOMPARE(confirm->child<TextField>(u"txt_Name"_s)->text(), u"确  定"_s);
    QCOMPARE(chosenText(), u"0"_s);

    // Inert: a press shows nothing and a tap makes nothing.
    const QPointF centre = confirm->localToStage(confirm->bounds().center());
    // Pressed and released by hand rather than through tap, so that the frame can be read while
    // the pointer is down.
    m_stage->pointerDown(centre);
    QCOMPARE(confirm->currentFrame(), Face_WK_Print::ConfirmInert);
    m_stage->pointerUp(centre);
    QVERIFY(!Show_Loading::isShown());

    tap(cellPart(0, u"mc_ChooseBtn"_s));
    tap(cellPart(2, u"mc_ChooseBtn"_s));
    QCOMPARE(hookFrame(0), 1);
    QCOMPARE(hookFrame(1), 2);
    QCOMPARE(hookFrame(2), 1);
    QCOMPARE(chosenText(), u"2"_s);
    QCOMPARE(confirm->currentFrame(), Face_WK_Print::ConfirmUp);
    m_stage->pointerDown(centre);
    QCOMPARE(confirm->currentFrame(), Face_WK_Print::ConfirmPressed);
    // Sliding off the button gives up the press: the frame goes back to up, and the release at y
    // 20, far above the button at 1006, does not count as a tap on it.
    m_stage->pointerMove(QPointF(centre.x(), 20));
    QCOMPARE(confirm->currentFrame(), Face_WK_Print::ConfirmUp);
    m_stage->pointerUp(QPointF(centre.x(), 20));

    // A second tap on the same cell takes its tick off; with the last one gone the button turns
    // inert again.
    tap(cellPart(0, u"mc_ChooseBtn"_s));
    tap(cellPart(2, u"mc_ChooseBtn"_s));
    QCOMPARE(hookFrame(0), 2);
    QCOMPARE(chosenText(), u"0"_s);
    QCOMPARE(confirm->currentFrame(), Face_WK_Print::ConfirmInert);
}

// New pages are appended to a grid already in use. Ticks, scroll position and the range on screen
// have to survive that, which separates it from a range or tab change, where the grid starts
// afresh.
void TestWkPrint::watchPicksUpPages()
{
    const QString base = m_service->baseUrl();
    takePage(WK_Subject::Language, {u"2025-10-01"_s, u"2025-10-02"_s, u"2025-10-03"_s}, 1, base);
    open();
    QCOMPARE(m_screen->int_HasWaiting, 1);
    tap(cellPart(1, u"mc_ChooseBtn"_s));
    // Scrolls by hand, so that a rebuild which put the list back at the top would be noticed.
    m_screen->list()->setY(m_screen->list()->y() - 40);
    const double scrolled = m_screen->list()->y();

    // No page came: nothing changes.
    m_stage->advanceFrame();
    QCOMPARE(cellsOnGrid(), 3);

    // One date inside the screen's range of 1 to 3 October and one before it. Five entries are
    // then taken in but only four shown, so int_Exam_AssNum counts entries looked at and not
    // cells.
    takePage(WK_Subject::Language, {u"2025-10-02"_s, u"2025-09-01"_s}, 1, base);
    m_stage->advanceFrame();
    // The cache's range grew, the screen's did not: the earlier day stays out.
    QCOMPARE(m_screen->arr_Exam_Date,
             (QStringList{u"2025-10-01"_s, u"2025-10-02"_s, u"2025-10-03"_s, u"2025-10-02"_s}));
    QCOMPARE(cellsOnGrid(), 4);
    QCOMPARE(m_screen->int_Exam_AssNum, 5);
    QCOMPARE(m_screen->int_Now_Page, 2);
    QCOMPARE(hookFrame(1), 1);
    QCOMPARE(m_screen->int_HasChoose_Num, 1);
    QCOMPARE(chosenText(), u"1"_s);
    QCOMPARE(m_screen->list()->y(), scrolled);
    QCOMPARE(m_screen->int_HasWaiting, 1);

    // The last page: LoaderOver is 0, so the screen takes this entry in and then stops waiting.
    // Five cells fill three rows, a height of 10 + 3 * 170 = 520.
    takePage(WK_Subject::Language, {u"2025-10-03"_s}, 0, base);
    m_stage->advanceFrame();
    QCOMPARE(cellsOnGrid(), 5);
    QCOMPARE(m_screen->int_HasWaiting, 0);
    QCOMPARE(m_screen->part(u"mc_Show.mc_Back"_s)->height(), 10 + 3 * 170.0);
}

// A tab opened with no entries has no range of its own yet, so it takes the one the first page
// brings. The later date comes first in that page, so the range cannot simply be its first and
// last entry in order.
void TestWkPrint::firstPageFillsEmptyTab()
{
    V::Print_Language.LoaderOver = 1;
    open();
    QCOMPARE(cellsOnGrid(), 0);
    QCOMPARE(m_screen->int_HasWaiting, 1);
    takePage(WK_Subject::Language, {u"2025-11-02"_s, u"2025-10-30"_s}, 1, m_service->baseUrl());
    m_stage->advanceFrame();
    QCOMPARE(cellsOnGrid(), 2);
    QCOMPARE(m_screen->str_StartDate, u"2025-10-30"_s);
    QCOMPARE(m_screen->str_OverDate, u"2025-11-02"_s);
    QCOMPARE(m_screen->part<TextField>(u"mc_Explanation.txt_Start_Date"_s)->text(), u"2025-10-30"_s);
    QCOMPARE(m_screen->int_TotalNum, 2);
}

// Ticks belong to the grid on show and not to the cache: going to another tab and back gives the
// same cells, unticked.
void TestWkPrint::tabChangeClearsTicks()
{
    const QString base = m_service->baseUrl();
    takePage(WK_Subject::Language, {u"2025-10-01"_s, u"2025-10-02"_s}, 0, base);
    takePage(WK_Subject::Math, {u"2025-09-01"_s}, 0, base);
    open();
    tap(cellPart(0, u"mc_ChooseBtn"_s));
    tap(cellPart(1, u"mc_ChooseBtn"_s));

    // The tab on show does nothing.
    tap(clip(Face_WK_Print::FunTabPart(WK_Subject::Language)));
    QCOMPARE(m_screen->int_HasChoose_Num, 2);

    tap(clip(Face_WK_Print::FunTabPart(WK_Subject::Math)));
    QCOMPARE(V::Print_Show_Type, int(WK_Subject::Math));
    QCOMPARE(m_screen->arr_Exam_Date, QStringList{u"2025-09-01"_s});
    QCOMPARE(chosenText(), u"0"_s);
    QCOMPARE(clip(Face_WK_Print::FunTabPart(WK_Subject::Math))->currentFrame(), Face_WK_Print::TabShown);
    QCOMPARE(clip(Face_WK_Print::FunTabPart(WK_Subject::Language))->currentFrame(), Face_WK_Print::TabOther);

    tap(clip(Face_WK_Print::FunTabPart(WK_Subject::Language)));
    QCOMPARE(cellsOnGrid(), 2);
    QCOMPARE(hookFrame(0), 2);
    QCOMPARE(hookFrame(1), 2);
    QCOMPARE(m_screen->int_HasChoose_Num, 0);
    QCOMPARE(m_screen->sprite_ConfirmBtn->currentFrame(), Face_WK_Print::ConfirmInert);
}

void TestWkPrint::fullPicture()
{
    takePage(WK_Subject::Language, {u"2025-10-01"_s, u"2025-10-02"_s}, 0, m_service->baseUrl());
    const int id = V::Print_Language.Exam_Id.at(1);
    m_service->scriptPath(picturePath(id), StandInReply::raw(png(QSize(300, 450)), "image/png"));
    open();
    tap(cellPart(1, u"mc_PictureBtn"_s));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), LoadingPicture);
    // The answer comes over loopback, so the check has to let the event loop run until the picture
    // is shown.
    QTRY_VERIFY(pictureLayer()->isVisible());
    QVERIFY(!Show_Loading::isShown());
    Bitmap *shown = m_screen->bitmap_Picture;
    QVERIFY(shown);
    // The picture is fitted to a width of 600: 300 x 450 doubles to 600 x 900, which is centred in
    // height at (1136 - 900) / 2 = 118.
    QCOMPARE(shown->image().width() * shown->scaleX(), 600.0);
    QCOMPARE(shown->pos(), QPointF(20, (ShowHeight - 900) / 2));
    // The load is written to the cache at the tapped question's index only: 2 with the image for
    // entry 1, still 0 for entry 0.
    QCOMPARE(V::Print_Language.Exam_PictureLoader.at(1), 2);
    QCOMPARE(V::Print_Language.Exam_Picture.at(1).size(), QSize(300, 450));
    QCOMPARE(V::Print_Language.Exam_PictureLoader.at(0), 0);

    // A touch anywhere closes it; the next touch shows it without a load.
    tap(pictureLayer());
    QVERIFY(!pictureLayer()->isVisible());
    QVERIFY(!m_screen->bitmap_Picture);
    tap(cellPart(1, u"mc_PictureBtn"_s));
    QVERIFY(pictureLayer()->isVisible());
    QVERIFY(!Show_Loading::isShown());
    // Still one request, so the second showing came from the image already held.
    QCOMPARE(m_service->requests().size(), 1);

    // Kept for the next opening too.
    tap(pictureLayer());
    // Leaves and opens a new screen over the same cache. The request count staying at 1 shows that
    // the picture was found there and not in the old screen.
    m_screen->FunRemove();
    m_screen->destroyLater();
    open();
    tap(cellPart(1, u"mc_PictureBtn"_s));
    QVERIFY(pictureLayer()->isVisible());
    QCOMPARE(m_service->requests().size(), 1);
}

// A failed load must put the state back to 0 in both the screen and the cache; otherwise the next
// touch would not ask again. The failure itself neither opens the picture layer nor leaves the
// screen.
void TestWkPrint::failedPictureLoadsAgain()
{
    takePage(WK_Subject::Language, {u"2025-10-01"_s}, 0, m_service->baseUrl());
    const int id = V::Print_Language.Exam_Id.at(0);
    open();
    // Nothing is served there yet.
    tap(cellPart(0, u"mc_PictureBtn"_s));
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(!pictureLayer()->isVisible());
    QCOMPARE(m_screen->arr_Exam_PictureLoader.at(0), 0);
    QCOMPARE(V::Print_Language.Exam_PictureLoader.at(0), 0);
    QCOMPARE(m_events, QStringList());

    m_service->scriptPath(picturePath(id), StandInReply::raw(png(QSize(60, 40)), "image/png"));
    tap(cellPart(0, u"mc_PictureBtn"_s));
    QTRY_VERIFY(pictureLayer()->isVisible());
    // The failed request and the repeated one.
    QCOMPARE(m_service->requests().size(), 2);
    QCOMPARE(V::Print_Language.Exam_PictureLoader.at(0), 2);
}

void TestWkPrint::backKey_data()
{
    QTest::addColumn<bool>("pictureOpen");
    QTest::newRow("the screen") << false;
    QTest::newRow("the full picture first") << true;
}

void TestWkPrint::backKey()
{
    QFETCH(bool, pictureOpen);
    takePage(WK_Subject::Language, {u"2025-10-01"_s}, 0, m_service->baseUrl());
    // The picture is in the cache before the screen opens, with state 2, so the tap shows it at
    // once and no answer is needed.
    V::Print_Language.Exam_Picture[0] = QImage(50, 80, QImage::Format_RGB32);
    V::Print_Language.Exam_PictureLoader[0] = 2;
    open();
    if (pictureOpen) {
        tap(cellPart(0, u"mc_PictureBtn"_s));
        QVERIFY(pictureLayer()->isVisible());
        // The first press closes only the picture and is not reported; it takes another to leave
        // the screen.
        m_key->press();
        QVERIFY(!pictureLayer()->isVisible());
        QCOMPARE(m_events, QStringList());
    }
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // Leaving is told once.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkPrint::lateAnswerAfterLeaving()
{
    takePage(WK_Subject::Language, {u"2025-10-01"_s}, 0, m_service->baseUrl());
    const int id = V::Print_Language.Exam_Id.at(0);
    // Held back 300 ms so that the back key is handled before the answer arrives.
    m_service->scriptPath(picturePath(id), StandInReply::raw(png(QSize(60, 40)), "image/png").delayed(300));
    open();
    tap(cellPart(0, u"mc_PictureBtn"_s));
    QVERIFY(Show_Loading::isShown());
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // Leaving takes down the overlay the screen put up.
    QVERIFY(!Show_Loading::isShown());

    // The next screen's overlay and back key.
    Show_Loading::FunShow(u"加载razo数据..."_s);
    int nextBack = 0;
    // Takes the back key over as a following screen would. If the late answer made the old screen
    // claim the key again, nextBack would stay 0.
    Ass_Android_Back::FunAss([&nextBack] { ++nextBack; });
    // The picture is still worth keeping, so the late answer is stored in the cache; beyond that
    // it must leave alone the overlay, the picture layer and the back key, which now belong to
    // someone else.
    QTRY_COMPARE(V::Print_Language.Exam_PictureLoader.at(0), 2);
    QCOMPARE(V::Print_Language.Exam_Picture.at(0).size(), QSize(60, 40));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"加载razo数据..."_s);
    QVERIFY(!pictureLayer()->isVisible());
    m_key->press();
    QCOMPARE(nextBack, 1);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkPrint::refusedDocumentAndHistory()
{
    takePage(WK_Subject::Language, {u"2025-10-01"_s, u"2025-10-02"_s}, 0, m_service->baseUrl());
    // Both the list command and the document path are refused, so neither the confirm button nor
    // the history button can get as far as opening a screen.
    m_service->script(u"user.CT_GetPrintDoc"_s, StandInReply::refused(u"no"_s));
    m_service->scriptPath(u"/qelvx_v2/api4swf_v4/toctdoc.php"_s, StandInReply::refused(u"no"_s));
    open();
    tap(cellPart(1, u"mc_ChooseBtn"_s));
    tap(m_screen->sprite_ConfirmBtn);
    QCOMPARE(Show_Loading::caption(), LoadingPicture);
    QTRY_VERIFY(!Show_Loading::isShown());
    // After a refusal the tick is still there, so the same choice can be confirmed again.
    QCOMPARE(m_screen->int_HasChoose_Num, 1);
    QCOMPARE(hookFrame(1), 1);
    QVERIFY(!m_screen->sprite_FileAddress);

    DisplayObject *history = m_screen->sprite_Top->sprite_Top->findByPath(u"mc_OtherBtn"_s);
    tap(history);
    QCOMPARE(Show_Loading::caption(), LoadingList);
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(!m_screen->sprite_FileList);
    // Neither refusal left a screen in front, so a single press leaves.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkPrint::documentInFront_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("a loaded list: the newer first") << int(LoadState::Loaded) << QList<int>{602, 601, 7, 8};
    QTest::newRow("a list not loaded is left alone") << int(LoadState::NotLoaded) << QList<int>{7, 8};
    QTest::newRow("a list loading is left alone") << int(LoadState::Loading) << QList<int>{7, 8};
}

void TestWkPrint::documentInFront()
{
    QFETCH(int, state);
    QFETCH(QList<int>, ids);
    Var_Net::Net_WK_PrintFileAdressList_Success = state;
    // The count is 2 while the lists hold a third, stale entry: only the first PrintFile_Num
    // entries are valid, and what lies behind them must not become visible when the count grows.
    V::PrintFile_Num = 2;
    V::PrintFile_Id = {7, 8, 99};
    V::PrintFile_Date = {u"2025-10-01 08:00:00"_s, u"2025-09-01 08:00:00"_s, u"stale"_s};
    V::PrintFile_Subject = {2, 1, 4};
    V::PrintFile_Address = {u"http://h/7.pdf"_s, u"http://h/8.pdf"_s, u"stale"_s};
    Face_WK_Print::FunPutFileInFront(601, u"2025-12-01 10:00:00"_s, WK_Subject::Math, u"http://h/601.pdf"_s);
    Face_WK_Print::FunPutFileInFront(602, u"2025-12-01 10:05:00"_s, WK_Subject::English, u"http://h/602.pdf"_s);
    // With a loaded list 601 goes before 7 and 8, then 602 before 601. In the other states the
    // count stays 2, as a raised count would let more than 7 and 8 through here.
    QCOMPARE(V::PrintFile_Id.mid(0, V::PrintFile_Num), ids);
    if (state != LoadState::Loaded)
        return;
    // Two old entries and two new ones: the stale one is gone from the lists and was not just
    // pushed further back.
    QCOMPARE(V::PrintFile_Id.size(), 4);
    QCOMPARE(V::PrintFile_Subject, (QList<int>{3, 2, 2, 1}));
    QCOMPARE(V::PrintFile_Date.first(), u"2025-12-01 10:05:00"_s);
    QCOMPARE(V::PrintFile_Address, (QStringList{u"http://h/602.pdf"_s, u"http://h/601.pdf"_s, u"http://h/7.pdf"_s,
                                               u"http://h/8.pdf"_s}));
}

// The document 601 is made while the list is being asked for. It goes in front of a reply without
// it, is not doubled by a reply that has it, and is forgotten if another sign-in comes before the
// list is loaded.
void TestWkPrint::documentMadeWhileListLoads_data()
{
    QTest::addColumn<QList<int>>("answered"); // the ids the list's reply gives
    QTest::addColumn<bool>("signInMeanwhile");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("a reply from before it: the new one first") << QList<int>{7, 8} << false << QList<int>{601, 7, 8};
    QTest::newRow("a reply that holds it: once") << QList<int>{601, 7} << false << QList<int>{601, 7};
    QTest::newRow("another sign-in's document stays out") << QList<int>{7} << true << QList<int>{7};
}

void TestWkPrint::documentMadeWhileListLoads()
{
    QFETCH(QList<int>, answered);
    QFETCH(bool, signInMeanwhile);
    QFETCH(QList<int>, ids);
    // A sign-in of its own: documents made under the tests before are not
    // this list's.
    Var_Net();
    QString items;
    // arg replaces both places of %1, so each item's address carries its own id. The time and
    // course differ from those given to 601 below, so it can be told where an entry came from.
    for (int id : answered)
        items += u"<item><id>%1</id><dt>2025-12-01 09:00:00</dt><course>1</course><uri>http://h/%1.pdf</uri></item>"_s
                     .arg(id);
    m_service->script(u"user.CT_GetPrintDoc"_s, StandInReply::success(items));
    bool loaded = false;
    // The list was asked for before the document was made: its reply may not
    // know it yet.
    new Net_WK_PrintFileAdressList([&loaded] { loaded = true; }, {});
    // The list has to be loading at this point; FunPutFileInFront would otherwise be tested
    // against one of the states documentInFront covers.
    QCOMPARE(Var_Net::Net_WK_PrintFileAdressList_Success, int(LoadState::Loading));
    Face_WK_Print::FunPutFileInFront(601, u"2025-12-01 10:00:00"_s, WK_Subject::Math, u"http://h/601.pdf"_s);
    // Set from the start when there is no second request, so the wait further down depends on the
    // first reply alone.
    bool again = !signInMeanwhile;
    if (signInMeanwhile) {
        // The first reply, of the sign-in before, is dropped.
        Var_Net();
        new Net_WK_PrintFileAdressList([&again] { again = true; }, {});
        // The dropped reply is not waited for through its callback; the wait then ends with the
        // second request's.
        loaded = true;
    }
    QTRY_VERIFY(loaded && again);
    // The exchanges are brought to an end before the lists are read, so that a first reply
    // arriving after the second is covered as well.
    QVERIFY(TestSupport::endExchanges(10000));
    QCOMPARE(V::PrintFile_Id.mid(0, V::PrintFile_Num), ids);
    // All the lists must have exactly the expected length, since one index means the same document
    // in each of them.
    QCOMPARE(V::PrintFile_Id.size(), ids.size());
    QCOMPARE(V::PrintFile_Date.size(), ids.size());
    QCOMPARE(V::PrintFile_Subject.size(), ids.size());
    QCOMPARE(V::PrintFile_Address.size(), ids.size());
    // Holds only for the row where 601 was put in by hand: its subject, time and address must then
    // be the ones given to FunPutFileInFront, 10:00 and not the 09:00 of the reply's items.
    if (ids.first() == 601 && answered.first() != 601) {
        QCOMPARE(V::PrintFile_Subject.first(), int(WK_Subject::Math));
        QCOMPARE(V::PrintFile_Date.first(), u"2025-12-01 10:00:00"_s);
        QCOMPARE(V::PrintFile_Address.first(), u"http://h/601.pdf"_s);
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc file has
// to be included at the end, after the definition.
QUELVA_TEST_MAIN(TestWkPrint)
#include "tst_wk_print.moc"
