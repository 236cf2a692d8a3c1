// The print date filter: its texts, the calendar laid over it for one end,
// the start and end rules, the bounds, dismissed calendars that change
// nothing, the ways out and the back key's hand-over, and the calendar-order
// comparison of date texts.
#include "DivozOdedur/Face/Face_WK_Print_Screening.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Face/Face_Top.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Handed to the stage in init; showsBoundsCountAndRange expects the filter's mask to be stretched
// to this same height.
constexpr double ShowHeight = 1136;
// The two ends of the range. The tests pass them on as plain int, as data columns and for the
// comparison with int_ChooseType.
constexpr int Start = Face_WK_Print_Screening::ChooseStart;
constexpr int Over = Face_WK_Print_Screening::ChooseOver;

// Way closes the open calendar without choosing a day; Leave closes the filter itself.
enum class Way { Shield, BackKey };
enum class Leave { Button, BackArrow, BackKey };

} // namespace

// The data tables hold both enums as columns, and QTest stores column values by meta-type. The
// macro has to stand at global scope, so outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Leave)

class TestPrintScreening : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compareDate_data();
    void compareDate();
    void showsBoundsCountAndRange();
    void calendarCoversOverlay_data();
    void calendarCoversOverlay();
    void chosenDay_data();
    void chosenDay();
    void dismissedCalendarChangesNothing_data();
    void dismissedCalendarChangesNothing();
    void waysOutHandBackDates_data();
    void waysOutHandBackDates();
    void dateButtonShowsPress();
    void removeTakesCalendarDown();

private:
    // The default bounds reach well past the ranges used with them, so a test that is not about
    // the bounds does not have its dates held by them.
    Face_WK_Print_Screening *show(const QString &start, const QString &over, const QString &min = u"2024-09-01"_s,
                                  const QString &max = u"2025-03-31"_s);
    MovieClip *dateButton(int end) const;
    QString buttonText(int end) const;
    // Null when the tap opened no calendar, so callers check it first. The pointer is good only
    // until the calendar is closed.
    Face_Calendar *openCalendar(int end);
    // Pages the open calendar to the date's month and taps its day.
    void tapDay(const QDate &date);

    // Turns null by itself once the filter is deleted, so cleanup does not hand on a dangling
    // pointer.
    QPointer<Face_WK_Print_Screening> m_filter;
};

void TestPrintScreening::initTestCase()
{
    initScreens();
}

// QtTest runs this before each data row too, not just before each test function, so no row sees
// the dates or events of the one before.
void TestPrintScreening::init()
{
    setUpStage(ShowHeight);
}

void TestPrintScreening::cleanup()
{
    tearDownStage(m_filter);
}

Face_WK_Print_Screening *TestPrintScreening::show(const QString &start, const QString &over, const QString &min,
                                                   const QString &max)
{
    // The count of 25 is the same for every test; showsBoundsCountAndRange reads it back as 共25题.
    m_filter = showScreen(new Face_WK_Print_Screening, PrintFilterOptions{start, over, 25, min, max});
    return m_filter;
}

// Needs show() to have run. A value other than Start gives the end button.
MovieClip *TestPrintScreening::dateButton(int end) const
{
    return m_filter->part<MovieClip>(end == Start ? u"mc_StartDate"_s : u"mc_OverDate"_s);
}

QString TestPrintScreening::buttonText(int end) const
{
    // A missing button or field comes back as a text of its own, so the comparison fails with a
    // readable message rather than on a null pointer.
    MovieClip *button = dateButton(end);
    const TextField *field = button ? button->child<TextField>(u"txt_Name"_s) : nullptr;
    return field ? field->text() : u"<missing>"_s;
}

Face_Calendar *TestPrintScreening::openCalendar(int end)
{
    tap(dateButton(end));
    return m_filter->sprite_Calendar;
}

// Needs an open calendar. A failed check in here returns from this helper only and the caller runs
// on, which is why chosenDay checks afterwards that the calendar has gone.
void TestPrintScreening::tapDay(const QDate &date)
{
    Face_Calendar *calendar = m_filter->sprite_Calendar;
    QVERIFY(calendar);
    // Signed distance in months, so a change of year needs no special case. From December 2024 to
    // 2025-01-10: (2025 - 2024) * 12 + 1 - 12 = 1, one tap forward. From September to August 2024
    // it is -1, one tap back.
    const int months = (date.year() - calendar->int_Page_Year) * 12 + date.month() - calendar->int_Page_Month;
    for (int i = 0; i < qAbs(months); ++i)
        tap(calendar->part(months < 0 ? u"btn_Up_Month"_s : u"btn_Down_Month"_s));
    // Checked before the search, as a calendar on the wrong month would most likely hold a day of
    // the same number and the wrong date would be tapped unnoticed.
    QCOMPARE(calendar->int_Page_Year, date.year());
    QCOMPARE(calendar->int_Page_Month, date.month());
    for (int i = 0; i < Face_Calendar::CellCount; ++i) {
        // The role matters as well as the number: the grid also shows grey days of the
        // neighbouring months, so the page of January can hold a 31 of December besides its own.
        if (calendar->cellRole(i) == Face_Calendar::DayRole::ThisMonth && calendar->cellDay(i) == date.day()) {
            // Choosing a day takes the calendar down, so the loop must not go on to ask it for
            // further cells.
            tap(calendar->cell(i));
            return;
        }
    }
    QFAIL("no cell holds that day");
}

// The order column is the exact result for (a, b): -1 when a is earlier, 0 when equal, 1 when a is
// later.
void TestPrintScreening::compareDate_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("equal") << u"2024-12-20"_s << u"2024-12-20"_s << 0;
    QTest::newRow("equal without zeros") << u"2024-9-5"_s << u"2024-09-05"_s << 0;
    QTest::newRow("earlier day") << u"2024-12-05"_s << u"2024-12-20"_s << -1;
    // By numbers, not by text: "9" sorts after "10" as text.
    QTest::newRow("month by number") << u"2024-9-30"_s << u"2024-10-01"_s << -1;
    QTest::newRow("later year") << u"2025-01-05"_s << u"2024-12-31"_s << 1;
    QTest::newRow("unreadable reads 0") << u"x-y-z"_s << u"2024-01-01"_s << -1;
    // An empty text has no parts to split off, and still has to equal three zeros.
    QTest::newRow("empty reads 0") << QString() << u"0-0-0"_s << 0;
}

void TestPrintScreening::compareDate()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(Face_WK_Print_Screening::FunCompareDate(a, b), order);
    // Swapping the dates must turn the sign round, so each row covers both directions; for the
    // equal rows -0 is 0 again.
    QCOMPARE(Face_WK_Print_Screening::FunCompareDate(b, a), -order);
}

void TestPrintScreening::showsBoundsCountAndRange()
{
    show(u"2024-09-01"_s, u"2024-12-31"_s, u"2024-09-01"_s, u"2024-12-31"_s);
    QCOMPARE(m_filter->part<TextField>(u"txt_Date"_s)->text(), u"2024-09-01到2024-12-31"_s);
    QCOMPARE(m_filter->part<TextField>(u"txt_ExamNum"_s)->text(), u"共25题"_s);
    QCOMPARE(buttonText(Start), u"2024-09-01"_s);
    QCOMPARE(buttonText(Over), u"2024-12-31"_s);
    QVERIFY(m_filter->sprite_Top);
    QCOMPARE(m_filter->sprite_Top->str_Title_Name, u"筛选"_s);
    QVERIFY(m_filter->sprite_Btn);
    // The place is in the filter's own coordinates, not the stage's.
    QCOMPARE(m_filter->sprite_Btn->pos(), QPointF(80, 420));
    const TextField *caption = m_filter->sprite_Btn->child<TextField>(u"txt_Name"_s);
    QVERIFY(caption);
    QCOMPARE(caption->text(), u"确  定"_s);
    DisplayObject *mask = m_filter->part(u"mc_Back.mc_Mask"_s);
    QVERIFY(mask);
    QCOMPARE(mask->height(), ShowHeight);
}

// The two ends lie in different months and years, so a calendar opened on the other end's date
// cannot pass.
void TestPrintScreening::calendarCoversOverlay_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<QDate>("opened");
    QTest::newRow("start") << Start << QDate(2024, 12, 20);
    QTest::newRow("end") << Over << QDate(2025, 1, 5);
}

void TestPrintScreening::calendarCoversOverlay()
{
    QFETCH(int, end);
    QFETCH(QDate, opened);
    show(u"2024-12-20"_s, u"2025-01-05"_s);
    Face_Calendar *calendar = openCalendar(end);
    QVERIFY(calendar);
    QCOMPARE(m_filter->int_ChooseType, end);
    // The calendar sits 80 down in the filter and is told -80 to make up for it. The shield check
    // below shows the sum: its top left corner lands on the stage's (0, 0), so it covers the top
    // bar too.
    QCOMPARE(calendar->pos(), QPointF(0, 80));
    QCOMPARE(calendar->num_Show_Y, -80.0);
    QCOMPARE(QDate(calendar->int_Start_Year, calendar->int_Start_Month, calendar->int_Start_Date), opened);
    // Above the top bar, the button and everything else of the overlay.
    QCOMPARE(m_filter->children().last(), calendar);
    DisplayObject *shield = calendar->part(u"mc_Back"_s);
    QCOMPARE(shield->localToStage(shield->bounds().topLeft()), QPointF(0, 0));
    // The back key is the calendar's while it is open.
    m_key->press();
    // The first press closes the calendar and must not reach the filter, which would report
    // FunExit. Only the second press does that.
    QVERIFY(m_events.isEmpty());
    QVERIFY(!m_filter->sprite_Calendar);
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

// Each row gives the bounds, the range before, the end opened and the day tapped, then the range
// expected. The tapped day is first held to the bounds; if start and end are then out of order,
// the other end takes the same day.
void TestPrintScreening::chosenDay_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("end");
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QString>("newStart");
    QTest::addColumn<QString>("newOver");
    QTest::newRow("leading zeros") << u"2024-01-01"_s << u"2024-12-31"_s << u"2024-01-01"_s << u"2024-12-31"_s
                                   << Start << QDate(2024, 3, 7) << u"2024-03-07"_s << u"2024-12-31"_s;
    // The 15th of August lies before the first bound, so the start becomes the 1st of September,
    // where it already was.
    QTest::newRow("start held to the first bound") << u"2024-09-01"_s << u"2024-12-31"_s << u"2024-09-01"_s
                                                   << u"2024-12-31"_s << Start << QDate(2024, 8, 15)
                                                   << u"2024-09-01"_s << u"2024-12-31"_s;
    QTest::newRow("end held to the last bound") << u"2024-09-01"_s << u"2024-12-31"_s << u"2024-09-01"_s
                                                << u"2024-12-31"_s << Over << QDate(2025, 1, 20)
                                                << u"2024-09-01"_s << u"2024-12-31"_s;
    // Month 12 is greater than month 1, so a comparison that looked at months before years would
    // wrongly move the end.
    QTest::newRow("start keeps the end over the year") << u"2024-09-01"_s << u"2025-03-31"_s << u"2024-12-20"_s
                                                       << u"2025-01-05"_s << Start << QDate(2024, 12, 25)
                                                       << u"2024-12-25"_s << u"2025-01-05"_s;
    // The 10th of January is inside the bounds but after the end on the 5th, so both ends become
    // the 10th.
    QTest::newRow("start after the end moves it") << u"2024-09-01"_s << u"2025-03-31"_s << u"2024-12-20"_s
                                                  << u"2025-01-05"_s << Start << QDate(2025, 1, 10)
                                                  << u"2025-01-10"_s << u"2025-01-10"_s;
    QTest::newRow("end before the start moves it") << u"2024-09-01"_s << u"2025-03-31"_s << u"2024-12-20"_s
                                                   << u"2025-01-05"_s << Over << QDate(2024, 12, 10)
                                                   << u"2024-12-10"_s << u"2024-12-10"_s;
    // The 1st of February is held to the 31st of December. That equals the end, so the end has no
    // need to move; without the hold both would be in February.
    QTest::newRow("start past the last bound") << u"2024-09-01"_s << u"2024-12-31"_s << u"2024-09-01"_s
                                               << u"2024-12-31"_s << Start << QDate(2025, 2, 1)
                                               << u"2024-12-31"_s << u"2024-12-31"_s;
    QTest::newRow("grey day of the next month") << u"2024-09-01"_s << u"2025-03-31"_s << u"2024-12-20"_s
                                                << u"2025-01-05"_s << Over << QDate(2025, 1, 31)
                                                << u"2024-12-20"_s << u"2025-01-31"_s;
}

void TestPrintScreening::chosenDay()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, start);
    QFETCH(QString, over);
    QFETCH(int, end);
    QFETCH(QDate, chosen);
    QFETCH(QString, newStart);
    QFETCH(QString, newOver);
    show(start, over, min, max);
    QVERIFY(openCalendar(end));
    tapDay(chosen);
    QVERIFY(!m_filter->sprite_Calendar);
    // Choosing a day closes the calendar only; the filter stays open and reports nothing.
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_filter->str_StartDate, newStart);
    QCOMPARE(m_filter->str_OverDate, newOver);
    // Both buttons are read, since the end that was not opened may have been moved and must show
    // it.
    QCOMPARE(buttonText(Start), newStart);
    QCOMPARE(buttonText(Over), newOver);
}

// The pages column counts months, negative for back: -3 takes the start's calendar from August to
// May.
void TestPrintScreening::dismissedCalendarChangesNothing_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("pages");
    QTest::newRow("start, shield") << Start << Way::Shield << 0;
    QTest::newRow("end, back key") << Over << Way::BackKey << 0;
    // The 31st of October paged to November, a month of 30 days.
    QTest::newRow("end paged, shield") << Over << Way::Shield << 1;
    QTest::newRow("start paged back, back key") << Start << Way::BackKey << -3;
}

void TestPrintScreening::dismissedCalendarChangesNothing()
{
    QFETCH(int, end);
    QFETCH(Way, way);
    QFETCH(int, pages);
    // Out of the bounds on purpose: a dismissal does not even hold them.
    show(u"2024-08-31"_s, u"2024-10-31"_s, u"2024-09-01"_s, u"2024-09-30"_s);
    Face_Calendar *calendar = openCalendar(end);
    QVERIFY(calendar);
    for (int i = 0; i < qAbs(pages); ++i)
        tap(calendar->part(pages < 0 ? u"btn_Up_Month"_s : u"btn_Down_Month"_s));
    if (way == Way::BackKey) {
        m_key->press();
    } else {
        DisplayObject *shield = calendar->part(u"mc_Back"_s);
        const QRectF box = shield->bounds();
        // The press goes 20 above the shield's bottom edge, at mid width, and is turned into stage
        // coordinates because the pointer calls take those.
        const QPointF at = shield->localToStage(QPointF(box.center().x(), box.bottom() - 20));
        m_stage->pointerDown(at);
        m_stage->pointerUp(at);
    }
    QVERIFY(!m_filter->sprite_Calendar);
    QVERIFY(m_events.isEmpty());
    // The bounds are the 1st and the 30th of September. Had the dismissal held the dates to them,
    // the start would now read 2024-09-01 and the end 2024-09-30.
    QCOMPARE(m_filter->str_StartDate, u"2024-08-31"_s);
    QCOMPARE(m_filter->str_OverDate, u"2024-10-31"_s);
    QCOMPARE(buttonText(Start), u"2024-08-31"_s);
    QCOMPARE(buttonText(Over), u"2024-10-31"_s);
}

// The rows with nothing chosen make sure that leaving hands back the range as it was given.
void TestPrintScreening::waysOutHandBackDates_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("chooseFirst");
    QTest::newRow("button") << Leave::Button << true;
    QTest::newRow("back arrow") << Leave::BackArrow << true;
    QTest::newRow("back key") << Leave::BackKey << true;
    QTest::newRow("button, nothing chosen") << Leave::Button << false;
    QTest::newRow("back key, nothing chosen") << Leave::BackKey << false;
}

void TestPrintScreening::waysOutHandBackDates()
{
    QFETCH(Leave, leave);
    QFETCH(bool, chooseFirst);
    show(u"2024-12-20"_s, u"2025-01-05"_s);
    if (chooseFirst) {
        QVERIFY(openCalendar(Start));
        tapDay(QDate(2024, 12, 28));
    }
    switch (leave) {
    case Leave::Button:
        tap(m_filter->sprite_Btn);
        break;
    case Leave::BackArrow:
        // Both steps are checked because the arrow is looked up in the clip inside the top bar,
        // not in the top bar itself.
        QVERIFY(m_filter->sprite_Top && m_filter->sprite_Top->sprite_Top);
        tap(m_filter->sprite_Top->sprite_Top->findByPath(u"btn_Exit"_s));
        break;
    case Leave::BackKey:
        m_key->press();
        break;
    }
    // Whichever way is taken, the filter reports FunExit exactly once. It does not remove itself
    // here; the test does so next, in the owner's place.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    m_filter->FunRemove();
    // Read after the removal on purpose: the dates must outlive the screen for the owner to pick
    // them up.
    QCOMPARE(m_filter->str_StartDate, chooseFirst ? u"2024-12-28"_s : u"2024-12-20"_s);
    QCOMPARE(m_filter->str_OverDate, u"2025-01-05"_s);
}

void TestPrintScreening::dateButtonShowsPress()
{
    show(u"2024-12-20"_s, u"2025-01-05"_s);
    MovieClip *button = dateButton(Over);
    const QPointF at = button->localToStage(button->bounds().center());
    m_stage->pointerDown(at);
    // Frame 2 is the pressed look and frame 1 the plain one. The date is read again on each, as a
    // change of frame must not lose the button's text.
    QCOMPARE(button->currentFrame(), 2);
    QCOMPARE(buttonText(Over), u"2025-01-05"_s);
    // Moved off before the release: no calendar, the plain look again.
    m_stage->pointerMove(QPointF(at.x(), at.y() + 300));
    // The release comes 300 below the press, off the button, so it does not count as a tap.
    m_stage->pointerUp(QPointF(at.x(), at.y() + 300));
    QCOMPARE(button->currentFrame(), 1);
    QCOMPARE(buttonText(Over), u"2025-01-05"_s);
    QVERIFY(!m_filter->sprite_Calendar);
}

void TestPrintScreening::removeTakesCalendarDown()
{
    show(u"2024-12-20"_s, u"2025-01-05"_s);
    // A guarded pointer, so that the calendar's deletion can be seen below as null.
    QPointer<Face_Calendar> calendar = openCalendar(Start);
    QVERIFY(calendar);
    m_filter->FunRemove();
    // Deferred deletions have to be run first, or the calendar could still exist when it is
    // checked.
    TestSupport::flushDeletes();
    QVERIFY(!calendar);
    QVERIFY(!m_filter->screen());
    QCOMPARE(m_filter->str_StartDate, u"2024-12-20"_s);
    // With filter and calendar both gone, the back key must find neither: a handler left behind
    // would add a FunExit here.
    m_key->press();
    QVERIFY(m_events.isEmpty());
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so moc's output has to be
// included after it.
QUELVA_TEST_MAIN(TestPrintScreening)
#include "tst_print_screening.moc"
