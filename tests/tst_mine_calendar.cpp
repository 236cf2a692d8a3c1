// The year calendar: twelve month tables in three columns, days from Sunday
// in six weeks, records and today marked, tables without records dimmed and
// deaf to taps, a tap anywhere on a table with records choosing its month,
// and the back button and key leaving.
#include "Mine/Face/Face_M_Calendar.h"
#include "Mine/Face/Face_M_Calendar_Item.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Screen height handed to setUpStage before each test. leaving() derives the list window's height
// from it: the window must reach from its own y down to this value.
constexpr double ShowHeight = 1136;

enum class Way { BackKey, BackButton };

} // namespace

// addColumn<Way> and QFETCH carry the value in Qt's meta-type system, which needs this
// declaration. It specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Way)

class TestMineCalendar : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void monthPositions_data();
    void monthPositions();
    void daysFromSunday_data();
    void daysFromSunday();
    void recordsEnableMonths_data();
    void recordsEnableMonths();
    void todayMarked_data();
    void todayMarked();
    void tapAnywhereChoosesMonthWithRecords_data();
    void tapAnywhereChoosesMonthWithRecords();
    void yearWithoutRecordsChoosesNothing();
    void leaving_data();
    void leaving();
    void scrollsOnlyWhenContentIsTaller_data();
    void scrollsOnlyWhenContentIsTaller();

private:
    Face_M_Calendar *open(int year, const QString &today, const QStringList &records);
    Face_M_Calendar_Item *table(int month) const;
    // "month-day:frame" of every shown cell on frame 2 or 3, January first.
    QStringList marked() const;
    void tapAt(DisplayObject *object, QPointF local);

    // Goes null by itself when the calendar is deleted, so cleanup() passes either a live calendar
    // or null, not a stale address.
    QPointer<Face_M_Calendar> m_calendar;
    // Months in the order they were chosen, appended by the listener that open() attaches. Two
    // taps on July and September give 7, 9.
    QList<int> m_chosen;
    // Counts back presses that reach the handler set in init() instead of the calendar's own.
    // leaving() expects it to stay 0.
    int m_ownerBack = 0;
};

void TestMineCalendar::initTestCase()
{
    initScreens();
}

void TestMineCalendar::init()
{
    setUpStage(ShowHeight);
    m_chosen.clear();
    m_ownerBack = 0;
    // Plays the screen underneath. The calendar has to put its own back handling in front of this
    // one when it is shown, or the counter rises.
    Ass_Android_Back::FunAss([this] { ++m_ownerBack; });
}

void TestMineCalendar::cleanup()
{
    tearDownStage(m_calendar);
}

Face_M_Calendar *TestMineCalendar::open(int year, const QString &today, const QStringList &records)
{
    m_calendar = new Face_M_Calendar;
    host(m_calendar);
    // Attached before FunShow so that nothing announced while building is lost. The listener reads
    // int_Choose_Month at the moment of the event, so the calendar must set that field before it
    // dispatches.
    m_calendar->addEventListener(FaceEvent::FunChooseMonth,
                                 [this](Event &) { m_chosen << m_calendar->int_Choose_Month; });
    m_calendar->FunShow(year, today, records);
    return m_calendar;
}

Face_M_Calendar_Item *TestMineCalendar::table(int month) const
{
    // The tables are looked up by month number, 1 to 12. value() gives null where there is no
    // table, which the callers check with QVERIFY or, in marked(), skip.
    return m_calendar->arr_Calendar_Item.value(month);
}

QStringList TestMineCalendar::marked() const
{
    // Walks months and then cells in ascending order, so the expected lists must be written in
    // date order too. Plain days and hidden cells add nothing, which makes an empty list mean that
    // no day of the year is marked.
    QStringList found;
    for (int month = 1; month <= 12; ++month) {
        Face_M_Calendar_Item *item = table(month);
        for (int i = 0; item && i < Face_M_Calendar_Item::CellCount; ++i) {
            MovieClip *cell = item->cell(i);
            if (!cell || !cell->isVisible() || cell->currentFrame() == Face_M_Calendar_Item::FrameDay)
                continue;
            const auto *text = cell->child<TextField>(u"txt_Day"_s);
            // A shown 16 September on frame 3 becomes "9-16:3". A cell without its text field
            // gives "?", so the comparison fails with a readable entry instead of crashing.
            found << u"%1-%2:%3"_s.arg(month).arg(text ? text->text() : u"?"_s).arg(cell->currentFrame());
        }
    }
    return found;
}

void TestMineCalendar::tapAt(DisplayObject *object, QPointF local)
{
    // A failure here returns from this helper alone. The calling test is recorded as failed but
    // runs on with its next statement.
    QVERIFY(object);
    // The spot is given in the object's own coordinates and converted once, so press and release
    // hit the same stage point and cannot count as a drag.
    const QPointF at = object->localToStage(local);
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// Columns are 213 apart and rows 250, with the month counted from zero: x = 213 * ((month - 1) %
// 3), y = 250 * ((month - 1) / 3). August has 7 % 3 = 1 and 7 / 3 = 2, which gives (213, 500).
void TestMineCalendar::monthPositions_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QPointF>("position");
    QTest::newRow("January") << 1 << QPointF(0, 0);
    QTest::newRow("February") << 2 << QPointF(213, 0);
    QTest::newRow("March") << 3 << QPointF(426, 0);
    QTest::newRow("April") << 4 << QPointF(0, 250);
    QTest::newRow("August") << 8 << QPointF(213, 500);
    QTest::newRow("December") << 12 << QPointF(426, 750);
}

void TestMineCalendar::monthPositions()
{
    QFETCH(int, month);
    QFETCH(QPointF, position);
    open(2024, u"2024-09-16"_s, {});
    Face_M_Calendar_Item *item = table(month);
    QVERIFY(item);
    QCOMPARE(item->pos(), position);
    // The positions are relative to the scrolling list, not to the calendar, so they stay the same
    // wherever the list is scrolled.
    QCOMPARE(item->parentObject(), m_calendar->list());
    const auto *name = item->part<TextField>(u"txt_Month"_s);
    QVERIFY(name);
    QCOMPARE(name->text(), Face_M_Calendar_Item::monthName(month));
}

void TestMineCalendar::daysFromSunday_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // Index of the cell that holds day 1, which equals the weekday counted from Sunday as 0.
    // September 2024 starts on a Sunday and gives 0, June on a Saturday and gives 6.
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("days");
    QTest::newRow("starts on a Sunday") << 2024 << 9 << 0 << 30;
    QTest::newRow("starts on a Saturday") << 2024 << 6 << 6 << 30;
    // Day 31 lands in cell 5 + 31 - 1 = 35, the first cell of the sixth row. A table of five rows
    // would lose it.
    QTest::newRow("31 days from a Friday reach the sixth row") << 2024 << 3 << 5 << 31;
    QTest::newRow("leap February") << 2024 << 2 << 4 << 29;
    QTest::newRow("common February") << 2023 << 2 << 3 << 28;
}

void TestMineCalendar::daysFromSunday()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, days);
    // A today in 1999 lies outside all the tested years, and there are no records, so the cells of
    // the month must stay on the plain day frame that is checked below.
    open(year, u"1999-01-01"_s, {});
    Face_M_Calendar_Item *item = table(month);
    QVERIFY(item);
    for (int i = 0; i < Face_M_Calendar_Item::CellCount; ++i) {
        MovieClip *cell = item->cell(i);
        QVERIFY(cell);
        // With firstCell 5, cell 5 gives day 1, while cell 4 gives 0 and must be hidden. Past the
        // month's end the number exceeds days and the cell must be hidden as well.
        const int day = i - firstCell + 1;
        const bool inMonth = day >= 1 && day <= days;
        QCOMPARE(cell->isVisible(), inMonth);
        if (inMonth) {
            QCOMPARE(cell->currentFrame(), Face_M_Calendar_Item::FrameDay);
            QCOMPARE(cell->child<TextField>(u"txt_Day"_s)->text(), QString::number(day));
        }
    }
}

void TestMineCalendar::recordsEnableMonths_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("29 February") << QStringList{u"2024-02-29"_s} << QList<int>{2} << QStringList{u"2-29:3"_s};
    // "2024-09-16" and "2024-9-16" are the same day, so a month without its leading zero is
    // accepted and the day is marked once.
    QTest::newRow("several months, one day twice")
        << QStringList{u"2024-07-01"_s, u"2024-09-16"_s, u"2024-9-16"_s, u"2024-12-31"_s} << QList<int>{7, 9, 12}
        << QStringList{u"7-1:3"_s, u"9-16:3"_s, u"12-31:3"_s};
    // The days directly before and after 2024, where an error of one at the year's edge would
    // show.
    QTest::newRow("other years") << QStringList{u"2023-12-31"_s, u"2025-01-01"_s} << QList<int>{} << QStringList{};
    QTest::newRow("dates that do not parse")
        << QStringList{u"2024-02-30"_s, u"2024-13-01"_s, u"2024-07"_s, u"x-07-01"_s, u""_s, u"2024-07-00"_s,
                       u"2024/07/01"_s}
        << QList<int>{} << QStringList{};
}

void TestMineCalendar::recordsEnableMonths()
{
    QFETCH(QStringList, records);
    QFETCH(QList<int>, enabled);
    QFETCH(QStringList, marks);
    // Today outside the year, so only records mark.
    open(2024, u"2023-05-05"_s, records);
    for (int month = 1; month <= 12; ++month) {
        Face_M_Calendar_Item *item = table(month);
        QVERIFY(item);
        const bool on = enabled.contains(month);
        // The flag and the dimming are checked together because both follow from the same records:
        // a month with a record is fully opaque, the others stand at 0.3.
        QCOMPARE(item->boo_HasRecord, on);
        QCOMPARE(item->alpha(), on ? 1.0 : 0.3);
    }
    // Compares the marks of the whole year, so a record that also marked a day in some other month
    // would fail here.
    QCOMPARE(marked(), marks);
}

void TestMineCalendar::todayMarked_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("marks");
    // Frame 3 is a day with a record, frame 2 is today without one.
    QTest::newRow("in its year") << 2024 << u"2024-09-16"_s << QStringList{u"2024-09-02"_s}
                                 << QStringList{u"9-2:3"_s, u"9-16:2"_s};
    // When both apply to one day, the record's frame 3 wins over today's frame 2.
    QTest::newRow("with a record") << 2024 << u"2024-09-16"_s << QStringList{u"2024-09-16"_s}
                                   << QStringList{u"9-16:3"_s};
    // The day and month match a cell of 2023, but the year differs, so 16 September 2023 must stay
    // unmarked.
    QTest::newRow("in another year") << 2023 << u"2024-09-16"_s << QStringList{} << QStringList{};
    QTest::newRow("not parsed") << 2024 << u"16.09.2024"_s << QStringList{} << QStringList{};
}

void TestMineCalendar::todayMarked()
{
    QFETCH(int, year);
    QFETCH(QString, today);
    QFETCH(QStringList, records);
    QFETCH(QStringList, marks);
    open(year, today, records);
    QCOMPARE(marked(), marks);
}

void TestMineCalendar::tapAnywhereChoosesMonthWithRecords_data()
{
    QTest::addColumn<QPointF>("spot");   // in the table
    QTest::newRow("on a day") << QPointF(106, 150);
    QTest::newRow("on the month's name") << QPointF(106, 20);
    // The tables stand 213 by 250 apart, so (1, 248) is close to the lower left corner of the
    // month's share of the grid. The touch area has to cover that share and not just the drawn
    // parts.
    QTest::newRow("corner outside the drawing") << QPointF(1, 248);
    // July 2024 starts on a Monday, so its days fill cells 1 to 31 and the sixth row, from cell 35
    // on, is hidden. Hidden cells must not leave a hole in the touch area.
    QTest::newRow("where no day is") << QPointF(200, 230);
}

void TestMineCalendar::tapAnywhereChoosesMonthWithRecords()
{
    QFETCH(QPointF, spot);
    open(2024, u"2024-09-16"_s, {u"2024-07-03"_s, u"2024-09-16"_s});
    Face_M_Calendar_Item *july = table(7);
    QVERIFY(july);
    // The pointing hand over all of it, parts included.
    QCOMPARE(july->cell(10)->shownCursor(), Qt::PointingHandCursor);

    const QPointF at = july->localToStage(spot);
    // The pressed look, which has to be visible between pointerDown and pointerUp and at no other
    // moment checked here.
    DisplayObject *press = july->part(u"mc_Press"_s);
    QVERIFY(press);
    m_stage->pointerDown(at);
    QVERIFY(press->isVisible());
    m_stage->pointerUp(at);
    QVERIFY(!press->isVisible());
    QCOMPARE(m_chosen, QList<int>{7});
    QCOMPARE(m_calendar->int_Choose_Month, 7);

    // August sits between two months with records. If its tap counted, the list below would read
    // 7, 8, 9 instead of 7, 9.
    tapAt(table(8), spot);   // no records
    tapAt(table(9), spot);
    QCOMPARE(m_chosen, QList<int>({7, 9}));
    // Choosing a month is announced through its own event and must not also be reported as
    // leaving.
    QVERIFY(m_events.isEmpty());
}

void TestMineCalendar::yearWithoutRecordsChoosesNothing()
{
    // Records of other years only.
    open(2023, u"2024-09-16"_s, {u"2024-01-05"_s, u"2022-12-31"_s});
    for (int month = 1; month <= 12; ++month) {
        Face_M_Calendar_Item *item = table(month);
        QVERIFY(item);
        QCOMPARE(item->alpha(), 0.3);
        // Scrolled into view first: the lower rows start below the window.
        m_calendar->list()->setY(m_calendar->window()->y() - item->y());
        // About the middle of a table's 213 by 250 share. The point is converted after the list
        // has been moved, since the same local spot now lies elsewhere on the stage.
        m_stage->pointerDown(item->localToStage(QPointF(106, 125)));
        QVERIFY(!item->part(u"mc_Press"_s)->isVisible());
        m_stage->pointerUp(item->localToStage(QPointF(106, 125)));
    }
    QVERIFY(m_chosen.isEmpty());
    // Zero stands for no month chosen, as months count from 1.
    QCOMPARE(m_calendar->int_Choose_Month, 0);
    // Twelve dead taps must not have blocked the way out: the back key still reports one FunExit.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineCalendar::leaving_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("back key") << Way::BackKey;
    QTest::newRow("back button") << Way::BackButton;
}

void TestMineCalendar::leaving()
{
    QFETCH(Way, way);
    open(2024, u"2024-09-16"_s, {u"2024-09-16"_s});
    QVERIFY(m_calendar->sprite_Top);
    QCOMPARE(m_calendar->sprite_Top->str_Title_Name, u"日历"_s);
    QCOMPARE(m_calendar->sprite_Top->int_Left_BtnType, TopBarOptions::BackArrow);
    const auto *year = m_calendar->part<TextField>(u"txt_Year"_s);
    QVERIFY(year);
    QCOMPARE(year->text(), u"2024年"_s);
    // The window runs down to the bottom of the screen, whatever height the top bar leaves above
    // it.
    QCOMPARE(m_calendar->window()->height(), ShowHeight - m_calendar->window()->y());

    if (way == Way::BackKey)
        m_key->press();
    else
        tap(m_calendar->sprite_Top->sprite_Top->childByName(u"btn_Exit"_s));
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    // Both ways out must leave without choosing a month, although September has a record and could
    // have been chosen.
    QVERIFY(m_chosen.isEmpty());
    QCOMPARE(m_ownerBack, 0);

    // Taken apart, it no longer holds the key and shows nothing.
    m_calendar->FunRemove();
    QVERIFY(!m_calendar->screen());
    QVERIFY(m_calendar->arr_Calendar_Item.isEmpty());
    m_key->press();
    // Still the single FunExit from before FunRemove. A second entry would mean that the removed
    // calendar still answers the key.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineCalendar::scrollsOnlyWhenContentIsTaller_data()
{
    // Four rows of 250 make 1000 of content. The row names hold while the window's y lies between
    // 136 and 300, since 1136 then leaves less than 1000 for the window and 1300 leaves more.
    QTest::addColumn<double>("showHeight");
    QTest::newRow("window shorter than the tables") << 1136.0;
    QTest::newRow("window taller than the tables") << 1300.0;
}

void TestMineCalendar::scrollsOnlyWhenContentIsTaller()
{
    QFETCH(double, showHeight);
    // Replaces the height set in init(). It has to be set before open(), because the calendar
    // sizes its window while it is being built.
    Var_Basic::Screen_Show_Height = showHeight;
    open(2024, u"2024-09-16"_s, {});
    QVERIFY(m_calendar->move_List);
    const double window = showHeight - m_calendar->window()->y();
    QCOMPARE(m_calendar->num_Mask_Height, window);
    // The range is zero or negative, being the distance the list may move up. A window of 900
    // would give -100, and a window taller than the content gives 0 instead of a positive range.
    QCOMPARE(m_calendar->move_List->num_Move_Range, window < 1000 ? window - 1000 : 0.0);
    QCOMPARE(m_calendar->move_List->num_Move_Start_Y, m_calendar->window()->y());
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// here at the end, where the class is already known.
QUELVA_TEST_MAIN(TestMineCalendar)
#include "tst_mine_calendar.moc"
