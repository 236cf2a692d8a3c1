/*
 * Runs the month view that the statistics subclasses share. openMonthScreen indexes the record
 * dates by day, works out the months that have a value, builds the symbol and draws today's month.
 * From then on the buttons and the calendar all change month through showKey, which removes the
 * old bars, sets the year and month and draws again. The table is drawn before the charts because
 * it sets the day count and first weekday that the charts read. closeMonthScreen undoes the setup.
 */
#include "Mine/Face/StatisticsMonthScreen.h"

#include "Mine/Face/Face_M_Calendar.h"
#include "Mine/Var_Mine.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Date.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <QSet>

#include <algorithm>

namespace {
const QString BarSymbol = QStringLiteral("m_Statistics_StudyTime_Pillar");
const QString UpPath = QStringLiteral("mc_Show.btn_UpMonth");
const QString NextPath = QStringLiteral("mc_Show.btn_NextMonth");
const QString CalendarPath = QStringLiteral("mc_Show.btn_Calendar");
// The title shows four-digit years; stepping stays inside them.
constexpr int FirstKey = 1 * 12;
// A month key is year * 12 + month - 1, so December of 9999 ends in + 11.
constexpr int LastKey = 9999 * 12 + 11;
// A server date that does not parse still needs some month to show.
const QDate FallbackToday(1970, 1, 1);
}

StatisticsMonthScreen::StatisticsMonthScreen(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

int StatisticsMonthScreen::FunJugeDate(const QString &a, const QString &b)
{
    // Parts are compared as numbers, so "2024-5-9" is earlier than "2024-05-10" although a text
    // comparison would say otherwise. A missing or unreadable part counts as 0.
    const QStringList pa = a.split(QLatin1Char('-'));
    const QStringList pb = b.split(QLatin1Char('-'));
    for (int i = 0; i < 3; ++i) {
        const qint64 x = i < pa.size() ? pa.at(i).trimmed().toLongLong() : 0;
        const qint64 y = i < pb.size() ? pb.at(i).trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QDate StatisticsMonthScreen::FunParseDate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return {};
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    if (numbers[0] < 1 || numbers[0] > 9999)
        return {};
    // QDate itself turns out invalid for a day that does not exist, such as 30 February, so
    // callers test isValid().
    return QDate(numbers[0], numbers[1], numbers[2]);
}

qint64 StatisticsMonthScreen::FunStep(qint64 max)
{
    // Cut toward zero: 0 gives 1 as well.
    return (max - 1) / 5 + 1;
}

QString StatisticsMonthScreen::FunDayLabel(int day, int dateNum)
{
    // The limit of 25 keeps a label for day 30 from standing right beside that of day 31; in a
    // month of 30 days, day 30 is labelled as the last.
    if (day == 1 || day == dateNum || (day % 5 == 0 && day <= 25))
        return QString::number(day) + QStringLiteral("日");
    return QString();
}

int StatisticsMonthScreen::FunJugeHasRecord(int year, int month, int day) const
{
    return m_dayRecord.value(dayKey(year, month, day), -1);
}

MovieClip *StatisticsMonthScreen::dayCell(int index) const
{
    return screen() ? part<MovieClip>(QStringLiteral("mc_Show.mc_Day%1").arg(index)) : nullptr;
}

void StatisticsMonthScreen::openMonthScreen(const QString &symbol, const QString &title, double contentHeight,
                                            const QStringList &recordDates)
{
    holdBackKey([this] { FunExit(); });
    // Positions in this list are the record numbers passed to stepValue(), so unreadable dates
    // stay in it and are only skipped below.
    m_dates = recordDates;
    num_Show_Height = contentHeight;

    str_TodayDate = Var_Mine::M_TodayDate;
    m_today = FunParseDate(str_TodayDate);
    m_min = {};
    m_max = {};
    m_dayRecord.clear();
    for (int i = 0; i < m_dates.size(); ++i) {
        const QDate date = FunParseDate(m_dates.at(i));
        if (!date.isValid())
            continue;
        // The validity test comes first, so a text left in str_Min_Date by an earlier opening is
        // not compared.
        if (!m_min.isValid() || FunJugeDate(m_dates.at(i), str_Min_Date) < 0) {
            m_min = date;
            str_Min_Date = m_dates.at(i);
        }
        if (!m_max.isValid() || FunJugeDate(m_dates.at(i), str_Max_Date) > 0) {
            m_max = date;
            str_Max_Date = m_dates.at(i);
        }
        // A later record of the same day wins.
        m_dayRecord.insert(dayKey(date.year(), date.month(), date.day()), i);
    }
    // With an unreadable server date the latest record's day stands in for today, and the fixed
    // fallback only when there is no readable record either.
    if (!m_today.isValid())
        m_today = m_max.isValid() ? m_max : FallbackToday;
    // Without a readable record the range shrinks to today, so the button rules and the stepping
    // still have valid bounds.
    if (!m_min.isValid()) {
        m_min = m_max = m_today;
        str_Min_Date = str_Max_Date = str_TodayDate;
    }
    // Several days of a month give the same key; the set keeps it once.
    QSet<int> filled;
    for (auto it = m_dayRecord.cbegin(); it != m_dayRecord.cend(); ++it) {
        if (stepValue(it.value()) > 0)
            filled.insert(monthKey(FunParseDate(m_dates.at(it.value()))));
    }
    m_filledMonths = filled.values();
    // The stepping searches this list by bisection, which needs it sorted, and a QSet gives no
    // order.
    std::sort(m_filledMonths.begin(), m_filledMonths.end());

    DisplayObject *view = buildScreen(symbol);
    showTopBar({title, TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    int_Show_Year = m_today.year();
    int_Show_Month = m_today.month();
    FunShowDate();

    DisplayObject *content = part(QStringLiteral("mc_Show"));
    DisplayObject *mask = part(QStringLiteral("mc_Mask"));
    if (DisplayObject *back = part(QStringLiteral("mc_Back")))
        back->setHeight(Var_Basic::Screen_Show_Height);
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(num_Show_Height);
    if (content && mask) {
        // The mask reaches from its own top to the bottom of the screen, and never gets a negative
        // height.
        num_Mask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - mask->y());
        mask->setHeight(num_Mask_Height);
        content->setMask(mask);
        move_List = Ass_Move::FunVerticalList(content, view, QPointF(content->x(), mask->y()), num_Show_Height,
                                              num_Mask_Height, this);
    }

    if (DisplayObject *up = part(UpPath))
        up->addEventListener(EventType::Click, [this](Event &) { FunShowUpMonth(); }, this);
    if (DisplayObject *next = part(NextPath))
        next->addEventListener(EventType::Click, [this](Event &) { FunShowNextMonth(); }, this);
    if (DisplayObject *calendar = part(CalendarPath))
        calendar->addEventListener(EventType::Click, [this](Event &) { FunOpenCalendar(); }, this);
}

// Takes things down from the outside in: the calendar, the button listeners, the bars, the
// scroller and last the screen that holds the parts.
void StatisticsMonthScreen::closeMonthScreen()
{
    ViewKit::FunTakeDown(sprite_Calendar, this);
    if (DisplayObject *view = screen()) {
        for (const QString &path : {UpPath, NextPath, CalendarPath}) {
            if (DisplayObject *button = view->findByPath(path))
                button->removeEventListeners(this);
        }
    }
    FunRemoveDate();
    Ass_Move::FunTakeDown(move_List);
    takeDownScreen();
}

void StatisticsMonthScreen::FunExit()
{
    // Only raises the event; the view stays up until closeMonthScreen() is called.
    dispatchEvent(FaceEvent::FunExit);
}

QList<int> StatisticsMonthScreen::dayRecords() const
{
    // Day d is at position d - 1, and the length is that of the month last drawn by the table.
    QList<int> records;
    records.reserve(int_Date_Num);
    for (int d = 1; d <= int_Date_Num; ++d)
        records.append(FunJugeHasRecord(int_Show_Year, int_Show_Month, d));
    return records;
}

void StatisticsMonthScreen::FunShowDate()
{
    FunShowDateTable();
    FunShowCharts();
    m_drawn = true;
}

void StatisticsMonthScreen::FunRemoveDate()
{
    // The flag makes a second call do nothing and keeps FunRemoveCharts() from running before a
    // month was drawn.
    if (m_drawn)
        FunRemoveCharts();
    m_drawn = false;
}

void StatisticsMonthScreen::FunShowDateTable()
{
    int_Date_Num = Ass_Date::FunAssMonthDateNum(int_Show_Year, int_Show_Month);
    int_Start_Day = Ass_Date::FunAssDay(int_Show_Year, int_Show_Month, 1);
    const QChar zero(QLatin1Char('0'));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Show.txt_Date")),
                     QStringLiteral("%1年%2月").arg(int_Show_Year, 4, 10, zero).arg(int_Show_Month, 2, 10, zero));

    // All cells are blanked first, because the next month may start on another weekday or be
    // shorter and would leave old days showing.
    for (int i = 0; i < CellCount; ++i) {
        if (MovieClip *cell = dayCell(i)) {
            cell->gotoAndStop(CellPlain);
            cell->setVisible(false);
            Ass_Text::FunAss(cell->child<TextField>(QStringLiteral("txt_Day")), QString());
        }
    }
    const QDate today = m_today;
    for (int d = 1; d <= int_Date_Num; ++d) {
        // With int_Start_Day 3, day 1 goes into cell 3 and day 31 into cell 33.
        MovieClip *cell = dayCell(d - 1 + int_Start_Day);
        if (!cell)
            continue;
        int frame = CellPlain;
        // A record takes precedence over the today mark, so today with a record shows the record
        // frame.
        if (FunJugeHasRecord(int_Show_Year, int_Show_Month, d) >= 0)
            frame = CellRecord;
        else if (today == QDate(int_Show_Year, int_Show_Month, d))
            frame = CellToday;
        cell->setVisible(true);
        cell->gotoAndStop(frame);
        // Each frame has its own text field.
        Ass_Text::FunAss(cell->child<TextField>(QStringLiteral("txt_Day")), QString::number(d));
    }

    const QDate first(int_Show_Year, int_Show_Month, 1);
    const QDate last(int_Show_Year, int_Show_Month, int_Date_Num);
    // Back shows while the earliest record lies before this month, forward while the latest record
    // or today lies after it.
    FunShowPart(UpPath, first > m_min);
    FunShowPart(NextPath, last < m_max || last < m_today);
}

void StatisticsMonthScreen::showKey(int key)
{
    // The bars must go before the new month is drawn, since drawing replaces the lists that hold
    // them.
    FunRemoveDate();
    key = std::clamp(key, FirstKey, LastKey);
    int_Show_Year = key / 12;
    int_Show_Month = key % 12 + 1;
    FunShowDate();
}

void StatisticsMonthScreen::FunShowMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return;
    // March 2024 becomes 24290; showKey() gets 2024 back from the division by 12 and month 3 from
    // the remainder 2 plus 1.
    showKey(year * 12 + month - 1);
}

// Each tap walks month by month while the month reached is empty and the
// button would still show; the walk's end is found from the filled months
// at once, so even a record centuries back takes one drawing.
void StatisticsMonthScreen::FunShowUpMonth()
{
    const int current = int_Show_Year * 12 + int_Show_Month - 1;
    if (current <= FirstKey)
        return;
    // Starts from the earliest record's month, or one month back if that is not earlier, then
    // moves up to the nearest filled month before the current one. From May with the first record
    // in November and a value in January, it lands on January.
    int target = std::min(monthKey(m_min), current - 1);
    const auto earlier = std::lower_bound(m_filledMonths.cbegin(), m_filledMonths.cend(), current);
    if (earlier != m_filledMonths.cbegin())
        target = std::max(target, *std::prev(earlier));
    showKey(target);
}

void StatisticsMonthScreen::FunShowNextMonth()
{
    const int current = int_Show_Year * 12 + int_Show_Month - 1;
    if (current >= LastKey)
        return;
    const int todayKey = monthKey(m_today);
    // Today's month caps the walk while it is still ahead; from there on the latest record's month
    // is the far end. From January with today in April and a value only in June, the first tap
    // stops at April and the second reaches June.
    int target = std::max({monthKey(m_max), todayKey, current + 1});
    if (todayKey > current)
        target = std::min(target, todayKey);
    // upper_bound skips the current month itself, so the target is always a later one.
    const auto later = std::upper_bound(m_filledMonths.cbegin(), m_filledMonths.cend(), current);
    if (later != m_filledMonths.cend())
        target = std::min(target, *later);
    showKey(target);
}

QList<QPointer<MovieClip>> StatisticsMonthScreen::FunMakeBars(const QList<double> &heights, double y)
{
    QList<QPointer<MovieClip>> bars;
    DisplayObject *content = part(QStringLiteral("mc_Show"));
    if (!content)
        return bars;
    for (int d = 1; d <= heights.size(); ++d) {
        // A bar that cannot be created is left out, so the list can be shorter than the month;
        // position and label still follow the day number.
        auto *bar = qobject_cast<MovieClip *>(SymbolLibrary::instance().create(BarSymbol));
        if (!bar)
            continue;
        content->addChild(bar);
        bar->setPos(BarX + BarPitch * (d - 1), y);
        // Days 0 and 6 count as the weekend: with int_Start_Day 3, day 4 gives 6 and gets the
        // weekend frame.
        const int weekday = (int_Start_Day + d - 1) % 7;
        bar->gotoAndStop(weekday == 0 || weekday == 6 ? BarWeekend : BarWeekday);
        if (DisplayObject *pillar = bar->child<DisplayObject>(QStringLiteral("mc_Pillar")))
            pillar->setHeight(std::clamp(heights.at(d - 1), 0.0, ChartHeight));
        Ass_Text::FunAss(bar->child<TextField>(QStringLiteral("txt_Day")), FunDayLabel(d, heights.size()));
        bars.append(bar);
    }
    return bars;
}

void StatisticsMonthScreen::FunRemoveBars(QList<QPointer<MovieClip>> &bars)
{
    for (const QPointer<MovieClip> &bar : std::as_const(bars)) {
        // A QPointer is null once its bar has been destroyed elsewhere, and such entries are
        // skipped.
        if (bar)
            bar->destroyLater();
    }
    bars.clear();
}

void StatisticsMonthScreen::FunShowScale(const QString &prefix, qint64 step)
{
    // A step of 10 labels the scale 10, 20, 30, 40 and 50.
    for (int i = 0; i < 5; ++i)
        Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Show.%1%2").arg(prefix).arg(i)),
                         QString::number(step * (i + 1)));
}

void StatisticsMonthScreen::FunShowPart(const QString &path, bool shown)
{
    if (DisplayObject *object = part(path))
        object->setVisible(shown);
}

void StatisticsMonthScreen::FunOpenCalendar()
{
    // A second tap while the calendar is open does nothing.
    if (sprite_Calendar || !screen())
        return;
    sprite_Calendar = new Face_M_Calendar;
    addChild(sprite_Calendar);
    sprite_Calendar->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCalendar(false); }, this);
    sprite_Calendar->addEventListener(FaceEvent::FunChooseMonth, [this](Event &) { FunCloseCalendar(true); }, this);
    sprite_Calendar->FunShow(int_Show_Year, str_TodayDate, m_dates);
}

void StatisticsMonthScreen::FunCloseCalendar(bool chosen)
{
    if (!sprite_Calendar)
        return;
    // The choice is read before the calendar is taken down, since it lives in that object.
    const int month = sprite_Calendar->int_Choose_Month;
    ViewKit::FunTakeDown(sprite_Calendar, this);
    holdBackKey([this] { FunExit(); });
    if (chosen)
        FunShowMonth(int_Show_Year, month);
}
