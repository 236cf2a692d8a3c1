// The date rules and the month calendar: weekdays, month lengths with the
// Gregorian February, matching date texts; the page's cells from Sunday with
// their kinds and colours, paging, the highlighted start date, taps on days
// of this and the neighbouring months, and dismissals that answer the date
// the calendar was opened with.
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Date.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Var/Var_Basic.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Stage height handed to setUpStage in init(), and the value the shield's bottom edge is checked
// against.
constexpr double ShowHeight = 1136;
// The vertical offset passed to FunShow. open() also places the calendar at y = 80, the negated
// value, so the two cancel and the shield's top is expected at stage y = 0. Changing one side
// without the other breaks shieldCoversScreen().
constexpr double ShowY = -80;
using Role = Face_Calendar::DayRole;

// The two ways to close the calendar without picking a day. It is a data column, so the same
// expectations run against both.
enum class Way { Shield, BackKey };

// Looks a colour up by role name in the shared symbol library, so expectations follow the palette
// in use instead of repeating its numbers.
QColor ink(const char *role)
{
    return SymbolLibrary::instance().color(QLatin1String(role));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry Way inside a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class TestCalendar : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests, apart from its reserved names: initTestCase() runs
    // once, init() and cleanup() run around each test and each data row, and a slot ending in
    // _data supplies the rows for the test it is named after.
    void initTestCase();
    void init();
    void cleanup();

    void weekday_data();
    void weekday();
    void monthDays_data();
    void monthDays();
    void jugeDate_data();
    void jugeDate();

    void pageStartsFromSunday_data();
    void pageStartsFromSunday();
    void cellKindsAndColours();
    void shieldCoversScreen();
    void tapAnswersDay_data();
    void tapAnswersDay();
    void dismissalAnswersOpeningDate_data();
    void dismissalAnswersOpeningDate();
    void pagedCellsAnswerByNewRole();
    void startDateLitOnItsPageOnly();
    void pointerOverLightsDay();
    void unreadableDateOpensAPage();
    void removeTakesSymbolDown();

private:
    Face_Calendar *open(int year, int month, int day);
    TextField *dayText(int index) const;
    // The cell holding day `day` of the month on show.
    int cellOf(int day) const;
    void page(int step);
    void dismiss(Way way);

    // A guarded pointer: it turns null if the calendar is destroyed during a test, so cleanup()
    // cannot hand on a dangling address.
    QPointer<Face_Calendar> m_calendar;
    // Counts back presses that reach the handler registered in init(). It is expected to stay 0
    // while a calendar takes the key.
    int m_ownerBack = 0;
};

void TestCalendar::initTestCase()
{
    initScreens();
}

void TestCalendar::init()
{
    setUpStage(ShowHeight);
    m_ownerBack = 0;
    // Registered before any calendar opens, so it plays the screen underneath. A press that the
    // calendar failed to take would show up as a count here.
    Ass_Android_Back::FunAss([this] { ++m_ownerBack; });
}

void TestCalendar::cleanup()
{
    tearDownStage(m_calendar);
}

// Opens a calendar on the given date. It is hosted and positioned before FunShow, and the pointer
// is kept in m_calendar because the other helpers work on that one.
Face_Calendar *TestCalendar::open(int year, int month, int day)
{
    m_calendar = new Face_Calendar;
    host(m_calendar);
    m_calendar->setPos(0, -ShowY);
    m_calendar->FunShow(ShowY, year, month, day);
    return m_calendar;
}

// Gives null when the cell is missing or has no txt_Day child. Several tests use the result
// directly, so pageStartsFromSunday() checks it for all cells first.
TextField *TestCalendar::dayText(int index) const
{
    MovieClip *cell = m_calendar->cell(index);
    return cell ? cell->child<TextField>(QStringLiteral("txt_Day")) : nullptr;
}

// The role has to be tested as well as the number, because a page can show the same number twice:
// on the September 2024 page, 28 is in cell 3 for August and in cell 34 for September. Gives -1
// when the month has no such day.
int TestCalendar::cellOf(int day) const
{
    for (int i = 0; i < Face_Calendar::CellCount; ++i) {
        if (m_calendar->cellRole(i) == Role::ThisMonth && m_calendar->cellDay(i) == day)
            return i;
    }
    return -1;
}

// Turns one month per call and looks only at the sign of step, so page(-2) still goes back a
// single month. Callers repeat the call to go further.
void TestCalendar::page(int step)
{
    tap(m_calendar->part(step < 0 ? QStringLiteral("btn_Up_Month") : QStringLiteral("btn_Down_Month")));
}

void TestCalendar::dismiss(Way way)
{
    if (way == Way::BackKey) {
        m_key->press();
        return;
    }
    // Below the calendar's panel, where only the shield is.
    DisplayObject *shield = m_calendar->part(QStringLiteral("mc_Back"));
    // A failed QVERIFY returns from this helper only. The calling test carries on, and its later
    // comparisons run with the calendar still open.
    QVERIFY(shield);
    const QRectF box = shield->bounds();
    // The point is chosen in the shield's own coordinates, 20 units above its bottom edge, then
    // converted, because the stage takes pointer positions in stage coordinates.
    const QPointF at = shield->localToStage(QPointF(box.center().x(), box.bottom() - 20));
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// Weekdays count from Sunday = 0 to Saturday = 6, unlike QDate::dayOfWeek(), which gives 7 for
// Sunday.
void TestCalendar::weekday_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::newRow("sunday") << 2024 << 9 << 1 << 0;
    QTest::newRow("saturday") << 2024 << 6 << 1 << 6;
    QTest::newRow("wednesday") << 2025 << 1 << 1 << 3;
    QTest::newRow("leap day") << 2000 << 2 << 29 << 2;
}

void TestCalendar::weekday()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QCOMPARE(Ass_Date::FunAssDay(year, month, day), weekday);
}

void TestCalendar::monthDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    // The February rows cover each branch of the Gregorian rule: 2024 divides by 4, 2000 divides
    // by 400, 2100 and 1900 divide by 100 but not by 400, and 2023 does not divide by 4.
    QTest::newRow("February 2024") << 2024 << 2 << 29;
    QTest::newRow("February 2000") << 2000 << 2 << 29;
    QTest::newRow("February 2100") << 2100 << 2 << 28;
    QTest::newRow("February 1900") << 1900 << 2 << 28;
    QTest::newRow("February 2023") << 2023 << 2 << 28;
    QTest::newRow("January") << 2023 << 1 << 31;
    QTest::newRow("December") << 2023 << 12 << 31;
    QTest::newRow("September") << 2023 << 9 << 30;
    // Months outside 1 to 12 are expected to give 0 days.
    QTest::newRow("month 13") << 2023 << 13 << 0;
    QTest::newRow("month 0") << 2023 << 0 << 0;
}

void TestCalendar::monthDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(Ass_Date::FunAssMonthDateNum(year, month), days);
}

void TestCalendar::jugeDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // Parts are expected to match as numbers, so "9" equals "09", and anything after the day is
    // ignored. A missing or unreadable part means no match.
    QTest::newRow("short parts") << u"2014-9-5"_s << true;
    QTest::newRow("leading zeros") << u"2014-09-05"_s << true;
    QTest::newRow("time after the day") << u"2014-09-05-08"_s << true;
    QTest::newRow("other day") << u"2014-09-06"_s << false;
    QTest::newRow("other month") << u"2014-10-05"_s << false;
    QTest::newRow("no day") << u"2014-09"_s << false;
    QTest::newRow("unreadable year") << u"x-09-05"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCalendar::jugeDate()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(Ass_Date::FunJugeDate(2014, 9, 5, text), matches);
}

void TestCalendar::pageStartsFromSunday_data()
{
    QTest::addColumn<int>("year");
    // Index of the cell holding the 1st. When the 1st is a Sunday this is 7 and not 0, so a page
    // always begins with at least one day of the previous month.
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("firstShown");   // the previous month's day in cell 0
    QTest::addColumn<int>("lastShown");    // the next month's day in cell 41
    QTest::addColumn<QString>("title");
    // 1 September 2024 is a Sunday: a whole row of August comes first.
    QTest::newRow("starts on Sunday") << 2024 << 9 << 7 << 25 << 5 << u"2024年9月"_s;
    // Worked through: 1 June 2024 is a Saturday, so cells 0-5 hold 26-31 May, June's 30 days fill
    // cells 6-35, and cell 41 holds 41 - 36 + 1 = 6 July.
    QTest::newRow("starts on Saturday") << 2024 << 6 << 6 << 26 << 6 << u"2024年6月"_s;
    QTest::newRow("January after December") << 2025 << 1 << 3 << 29 << 8 << u"2025年1月"_s;
    QTest::newRow("February 2100") << 2100 << 2 << 1 << 31 << 13 << u"2100年2月"_s;
}

void TestCalendar::pageStartsFromSunday()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, firstShown);
    QFETCH(int, lastShown);
    QFETCH(QString, title);
    open(year, month, 15);
    const int days = Ass_Date::FunAssMonthDateNum(year, month);
    for (int i = 0; i < Face_Calendar::CellCount; ++i) {
        const Role role = i < firstCell ? Role::PreviousMonth : i < firstCell + days ? Role::ThisMonth : Role::NextMonth;
        QCOMPARE(m_calendar->cellRole(i), role);
        QVERIFY(dayText(i));
        // This only proves that the text and cellDay() agree with each other. The fixed values
        // below tie both to the real calendar.
        QCOMPARE(dayText(i)->text(), QString::number(m_calendar->cellDay(i)));
    }
    QCOMPARE(m_calendar->cellDay(firstCell), 1);
    QCOMPARE(m_calendar->cellDay(firstCell + days - 1), days);
    QCOMPARE(m_calendar->cellDay(0), firstShown);
    // The cell before the 1st must hold the last day of the previous month, and for January that
    // is December of the year before. The index is valid because firstCell is at least 1 in the
    // rows above.
    QCOMPARE(m_calendar->cellDay(firstCell - 1), Ass_Date::FunAssMonthDateNum(month == 1 ? year - 1 : year,
                                                                             month == 1 ? 12 : month - 1));
    QCOMPARE(m_calendar->cellDay(41), lastShown);
    // The property holds the weekday plus one, wrapping at seven: a Sunday 1st in cell 7 gives 1,
    // a Saturday 1st in cell 6 gives 0.
    QCOMPARE(m_calendar->cell(firstCell)->property("chooseday").toInt(), (firstCell + 1) % 7);
    QCOMPARE(m_calendar->part<TextField>(QStringLiteral("txt_Year_Month"))->text(), title);
}

void TestCalendar::cellKindsAndColours()
{
    // September 2024: cells 0-6 August, 7-36 September (15th in cell 21), 37-41 October.
    open(2024, 9, 15);
    struct Expect { int cell; int frame; QColor colour; };
    // Several cells qualify for two colours and so fix the precedence. Cells 0 and 6 are in
    // weekend columns but keep the other-month ink, and cell 21 is a Sunday but takes the chosen
    // ink. Frame 2 is the lit look.
    const QList<Expect> expected = {
        {0, 1, ink("calendarOtherMonthInk")},  {6, 1, ink("calendarOtherMonthInk")},
        {7, 1, ink("calendarWeekendInk")},     {13, 1, ink("calendarWeekendInk")},
        {9, 1, ink("calendarDayInk")},         {21, 2, ink("calendarChosenInk")},
        {22, 1, ink("calendarDayInk")},        {41, 1, ink("calendarOtherMonthInk")},
    };
    for (const Expect &e : expected) {
        QCOMPARE(m_calendar->cell(e.cell)->currentFrame(), e.frame);
        QCOMPARE(dayText(e.cell)->color(), e.colour);
    }
    // The loop compares against the same library that supplies the colours, so a changed palette
    // would pass unnoticed. These lines pin the actual values.
    QCOMPARE(ink("calendarDayInk"), QColor(0x333333));
    QCOMPARE(ink("calendarWeekendInk"), QColor(0x990000));
    QCOMPARE(ink("calendarChosenInk"), QColor(0xFFFFFF));
}

void TestCalendar::shieldCoversScreen()
{
    open(2024, 9, 15);
    DisplayObject *shield = m_calendar->part(QStringLiteral("mc_Back"));
    QVERIFY(shield);
    const QRectF box = shield->bounds();
    const QPointF top = shield->localToStage(box.topLeft());
    const QPointF bottom = shield->localToStage(box.bottomRight());
    QCOMPARE(top, QPointF(0, 0));
    QCOMPARE(bottom, QPointF(640, ShowHeight));
}

void TestCalendar::tapAnswersDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QDate>("answer");
    // The 1st is in cell 7, so cell 10 is 10 - 7 + 1 = 4 September.
    QTest::newRow("day of the month") << 2024 << 9 << 10 << QDate(2024, 9, 4);
    QTest::newRow("grey day before January") << 2025 << 1 << 0 << QDate(2024, 12, 29);
    // December 2024 fills cells 7-37, so cell 41 is 4 January, and the answer must move the year
    // on as well as the month.
    QTest::newRow("grey day after December") << 2024 << 12 << 41 << QDate(2025, 1, 4);
    QTest::newRow("grey day of the month before") << 2024 << 9 << 3 << QDate(2024, 8, 28);
    QTest::newRow("grey day of the month after") << 2024 << 9 << 40 << QDate(2024, 10, 4);
}

void TestCalendar::tapAnswersDay()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, cell);
    QFETCH(QDate, answer);
    open(year, month, 15);
    tap(m_calendar->cell(cell));
    // Comparing the whole list also fails on a second FunExit or any other event.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(m_calendar->bool_DayTapped);
    QCOMPARE(QDate(m_calendar->int_Now_Year, m_calendar->int_Now_Month, m_calendar->int_Now_Date), answer);
}

void TestCalendar::dismissalAnswersOpeningDate_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QDate>("opened");
    QTest::addColumn<int>("pages");
    QTest::newRow("shield at once") << Way::Shield << QDate(2024, 3, 15) << 0;
    QTest::newRow("back key at once") << Way::BackKey << QDate(2024, 3, 15) << 0;
    QTest::newRow("shield two months on") << Way::Shield << QDate(2024, 3, 15) << 2;
    QTest::newRow("back key two months on") << Way::BackKey << QDate(2024, 3, 15) << 2;
    // April has no 31st, so this row would catch an answer that had been cut to the length of the
    // month on show. The last row does the same with November.
    QTest::newRow("31st paged to a month of 30") << Way::Shield << QDate(2024, 3, 31) << 1;
    QTest::newRow("back over the year end") << Way::BackKey << QDate(2025, 1, 31) << -2;
}

void TestCalendar::dismissalAnswersOpeningDate()
{
    QFETCH(Way, way);
    QFETCH(QDate, opened);
    QFETCH(int, pages);
    open(opened.year(), opened.month(), opened.day());
    for (int i = 0; i < qAbs(pages); ++i)
        page(pages);
    // Paging by itself must not report anything.
    QVERIFY(m_events.isEmpty());
    dismiss(way);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(!m_calendar->bool_DayTapped);
    QCOMPARE(m_calendar->int_Now_Year, opened.year());
    QCOMPARE(m_calendar->int_Now_Month, opened.month());
    QCOMPARE(m_calendar->int_Now_Date, opened.day());
    // The back key must close the calendar without also reaching the handler registered in init().
    QCOMPARE(m_ownerBack, 0);
}

void TestCalendar::pagedCellsAnswerByNewRole()
{
    // Cell 3 holds 28 August on the September 2024 page and 2 October on the next.
    open(2024, 9, 15);
    QCOMPARE(m_calendar->cellRole(3), Role::PreviousMonth);
    page(1);
    QCOMPARE(m_calendar->part<TextField>(QStringLiteral("txt_Year_Month"))->text(), u"2024年10月"_s);
    QCOMPARE(m_calendar->cellRole(3), Role::ThisMonth);
    // The cell carried the other-month ink a page earlier, so its colour has to be set again along
    // with its role. 2 October 2024 is a Wednesday, hence the plain day ink.
    QCOMPARE(dayText(3)->color(), ink("calendarDayInk"));
    tap(m_calendar->cell(3));
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QCOMPARE(QDate(m_calendar->int_Now_Year, m_calendar->int_Now_Month, m_calendar->int_Now_Date), QDate(2024, 10, 2));
}

void TestCalendar::startDateLitOnItsPageOnly()
{
    open(2024, 12, 20);
    // Collects all lit cells, so a stray second highlight fails the comparison as surely as a
    // missing one.
    const auto litCells = [this] {
        QList<int> lit;
        for (int i = 0; i < Face_Calendar::CellCount; ++i) {
            if (m_calendar->cell(i)->currentFrame() == 2)
                lit << i;
        }
        return lit;
    };
    QCOMPARE(litCells(), QList<int>{cellOf(20)});
    page(1);
    // January 2025 shows 20 December nowhere lit, nor its own 20th.
    QCOMPARE(litCells(), QList<int>{});
    // From January, two steps back pass through December and end in November, and the step forward
    // then returns to December, where the highlight must come back.
    page(-1);
    page(-1);
    QCOMPARE(litCells(), QList<int>{});
    page(1);
    QCOMPARE(litCells(), QList<int>{cellOf(20)});
    QCOMPARE(dayText(cellOf(20))->color(), ink("calendarChosenInk"));
}

void TestCalendar::pointerOverLightsDay()
{
    open(2024, 9, 15);
    MovieClip *weekend = m_calendar->cell(cellOf(14));   // a Saturday
    MovieClip *start = m_calendar->cell(cellOf(15));
    const auto centre = [](DisplayObject *o) { return o->localToStage(o->bounds().center()); };
    m_stage->pointerMove(centre(weekend));
    QCOMPARE(weekend->currentFrame(), 2);
    QCOMPARE(dayText(cellOf(14))->color(), ink("calendarChosenInk"));
    m_stage->pointerMove(centre(start));
    QCOMPARE(weekend->currentFrame(), 1);
    // Leaving a day must restore the ink of its own kind, here the weekend one, and not simply the
    // plain day ink.
    QCOMPARE(dayText(cellOf(14))->color(), ink("calendarWeekendInk"));
    m_stage->pointerMove(centre(m_calendar->cell(cellOf(16))));
    // The start date stays lit when the pointer leaves it.
    QCOMPARE(start->currentFrame(), 2);
    QCOMPARE(dayText(cellOf(15))->text(), u"15"_s);
    // A press shows the pressed look too.
    m_stage->pointerDown(centre(m_calendar->cell(10)));
    // The pointer is still down here, and the empty event list below shows that a press without a
    // release does not answer a day.
    QCOMPARE(m_calendar->cell(10)->currentFrame(), 2);
    QVERIFY(m_events.isEmpty());
}

void TestCalendar::unreadableDateOpensAPage()
{
    open(0, 0, 0);
    // A date of zeros falls back to January of year 1, which is also the earliest page: stepping
    // back from it leaves the title unchanged.
    QCOMPARE(m_calendar->part<TextField>(QStringLiteral("txt_Year_Month"))->text(), u"1年1月"_s);
    page(-1);
    QCOMPARE(m_calendar->part<TextField>(QStringLiteral("txt_Year_Month"))->text(), u"1年1月"_s);
    dismiss(Way::BackKey);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    // The answer is the zeros passed in, not the page shown in their place. The fields are
    // compared one by one because QDate(0, 0, 0) is invalid and would equal any other invalid
    // date.
    QCOMPARE(m_calendar->int_Now_Year, 0);
    QCOMPARE(m_calendar->int_Now_Month, 0);
    QCOMPARE(m_calendar->int_Now_Date, 0);
}

void TestCalendar::removeTakesSymbolDown()
{
    open(2024, 9, 15);
    // Guarded so that the deletion can be seen. Deferred deletes have to be flushed before the
    // check, or the symbol could still be alive.
    QPointer<DisplayObject> symbol = m_calendar->sprite_Calendar;
    m_calendar->FunRemove();
    TestSupport::flushDeletes();
    QVERIFY(!symbol);
    // The key stays with the calendar, which no longer answers it.
    m_key->press();
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_ownerBack, 0);
}

// The .moc include below is required because a class with Q_OBJECT is declared in this .cpp.
// Without it the meta-object code would be missing at link time.
QUELVA_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
