// The statistics view of one series: the month table's cells and buttons,
// both charts' scales, bars and notes, stepping back and forward over empty
// months, the year calendar's choice, leaving, and records that do not
// parse or hold counts and rates out of range.
#include "Mine/Face/Face_M_Calendar.h"
#include "Mine/Face/Face_M_Statistics.h"
#include "Mine/Var_Mine.h"
#include "Platform/BackKey.h"
#include "Public/Ass/Ass_Move.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QtTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Height handed to the stage for each test. emptySeries() derives the expected scroll window from
// it, so the two have to change together.
constexpr double ShowHeight = 1136;
// The default "today", fixed so that no result depends on the clock. September 2024 starts on a
// Sunday, so under this date cell n of the month table holds day n+1, which several tests rely on
// when they index cells.
const QString Today = u"2024-09-16"_s;

// Entries "date|done count|correct rate".
StatisticsRecordSet recordSet(const QStringList &entries)
{
    // Missing or unreadable fields don't fail here: value() gives an empty string for an absent
    // field and toInt() gives 0. That lets a test pass in a broken date such as "garbage" or an
    // empty one and leave the judging to the view. "nan" does convert, to a real NaN rate.
    StatisticsRecordSet set;
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(u'|');
        set.recorddate.append(fields.value(0));
        set.recorddonum.append(fields.value(1).toInt());
        set.recordcorrectrate.append(fields.value(2).toDouble());
        set.recordwrongnun.append(0);
        set.recordusetime.append(0);
        set.recorddotimes.append(1);
    }
    // Matches the number of dates by default. header() overwrites it to make the count and the
    // lists disagree.
    set.recordnum = int(entries.size());
    set.iconnum = 1;
    set.titlename = u"听写"_s;
    return set;
}

} // namespace

// Drives a real Face_M_Statistics on the fixture's stage and reads back both its fields and its
// display parts. Most tests call show() with records and a date for today, then compare the cells,
// bars, scale texts and buttons that result. Events the view sends are checked through m_events,
// and the back key is pressed through m_key. The _data slots supply the rows for the slots of the
// same name.
class TestMineStatisticsView : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compareDate_data();
    void compareDate();
    void emptySeries();
    void header();
    void cellFrames_data();
    void cellFrames();
    void doNumChart_data();
    void doNumChart();
    void correctRateChart_data();
    void correctRateChart();
    void barsOfMonth_data();
    void barsOfMonth();
    void sameDateChartsTheLater();
    void stepping_data();
    void stepping();
    void calendarChoiceDrawn_data();
    void calendarChoiceDrawn();
    void leaving_data();
    void leaving();
    void removeWithCalendarOpen();

private:
    Face_M_Statistics *show(const QStringList &entries, const QString &today = Today);
    QString shownMonth() const;
    bool shown(const QString &path) const;
    QStringList labels(const QString &prefix) const;
    static QString label(const MovieClip *bar);
    static double height(const MovieClip *bar);

    // A guarded pointer, since tests remove the view themselves: it turns null if the view is
    // deleted, so cleanup() can't be left with a dangling address.
    QPointer<Face_M_Statistics> m_view;
};

void TestMineStatisticsView::initTestCase()
{
    initScreens();
}

// Qt Test runs this before each test and before each data row, so no row sees the stage or view of
// the row before.
void TestMineStatisticsView::init()
{
    setUpStage(ShowHeight);
}

void TestMineStatisticsView::cleanup()
{
    tearDownStage(m_view);
}

Face_M_Statistics *TestMineStatisticsView::show(const QStringList &entries, const QString &today)
{
    // Has to be set before the view is created and shown, because the view takes its opening month
    // and the highlighted day from it.
    Var_Mine::M_TodayDate = today;
    m_view = showScreen(new Face_M_Statistics, recordSet(entries));
    return m_view;
}

QString TestMineStatisticsView::shownMonth() const
{
    // Pads the year to four digits and the month to two, so year 1 reads "0001-01" and can be
    // compared with the text in the data rows.
    return u"%1-%2"_s.arg(m_view->int_Show_Year, 4, 10, QLatin1Char('0')).arg(m_view->int_Show_Month, 2, 10, QLatin1Char('0'));
}

// False for a missing part as well as a hidden one. A check that something is not shown would
// therefore also pass if the path were misspelt.
bool TestMineStatisticsView::shown(const QString &path) const
{
    const DisplayObject *object = m_view->part(path);
    return object && object->isVisible();
}

// Collects the five scale texts with suffixes 0 to 4, lowest mark first. A missing field yields
// "<missing>" so that it can't be mistaken for an empty text.
QStringList TestMineStatisticsView::labels(const QString &prefix) const
{
    QStringList texts;
    for (int i = 0; i < 5; ++i) {
        const auto *field = m_view->part<TextField>(u"mc_Show.%1%2"_s.arg(prefix).arg(i));
        texts.append(field ? field->text() : u"<missing>"_s);
    }
    return texts;
}

QString TestMineStatisticsView::label(const MovieClip *bar)
{
    const auto *field = bar ? bar->child<TextField>(u"txt_Day"_s) : nullptr;
    return field ? field->text() : u"<missing>"_s;
}

// Returns -1 when the bar or its pillar is missing, which keeps an absent bar apart from one of
// height 0. The tests for empty days depend on that difference.
double TestMineStatisticsView::height(const MovieClip *bar)
{
    const auto *pillar = bar ? bar->child<DisplayObject>(u"mc_Pillar"_s) : nullptr;
    return pillar ? pillar->height() : -1;
}

void TestMineStatisticsView::compareDate_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("earlier day") << u"2024-09-03"_s << u"2024-09-16"_s << -1;
    // Unpadded parts must compare equal to padded ones, so the result is 0 although the strings
    // differ.
    QTest::newRow("same day, unpadded") << u"2024-9-3"_s << u"2024-09-03"_s << 0;
    QTest::newRow("month outweighs day") << u"2024-10-01"_s << u"2024-09-30"_s << 1;
    QTest::newRow("year outweighs month") << u"2023-12-31"_s << u"2024-01-01"_s << -1;
    // As text, "2024-10-02" sorts before "2024-9-20" because "1" is less than "9". Comparing the
    // numbers puts October later.
    QTest::newRow("by number, not text") << u"2024-10-02"_s << u"2024-9-20"_s << 1;
}

void TestMineStatisticsView::compareDate()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(Face_M_Statistics::FunJugeDate(a, b), order);
    // Swapping the arguments must flip the sign, so each row covers both directions and the equal
    // case stays 0.
    QCOMPARE(Face_M_Statistics::FunJugeDate(b, a), -order);
}

void TestMineStatisticsView::emptySeries()
{
    show({});
    QCOMPARE(shownMonth(), u"2024-09"_s);
    QCOMPARE(m_view->part<TextField>(u"mc_Show.txt_Date"_s)->text(), u"2024年09月"_s);
    // Frame 1 is an ordinary day and frame 2 is today without a record; with no records, only the
    // 16th may differ.
    for (int day = 1; day <= 30; ++day)
        QCOMPARE(m_view->dayCell(day - 1)->currentFrame(), day == 16 ? 2 : 1);
    QCOMPARE(m_view->arr_Day_DoNum_Pillar.size(), 30);
    for (int day = 1; day <= 30; ++day) {
        QCOMPARE(height(m_view->arr_Day_DoNum_Pillar.at(day - 1)), 0.0);
        QCOMPARE(height(m_view->arr_Day_CorrectRate_Pillar.at(day - 1)), 0.0);
    }
    // With nothing to chart the scale still runs from 1 to 5, so the step never falls to 0, which
    // would leave the bar heights undefined.
    QCOMPARE(labels(u"txt_DoNum_Graduation"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    QCOMPARE(labels(u"txt_CorrectRate_Graduation"_s), (QStringList{u"20"_s, u"40"_s, u"60"_s, u"80"_s, u"100"_s}));
    QVERIFY(shown(u"mc_Show.mc_DoNum_Tips"_s));
    QVERIFY(shown(u"mc_Show.mc_CorrectRate_Tips"_s));
    QCOMPARE(m_view->part<TextField>(u"txt_StudyDayNum"_s)->text(), u"0"_s);
    // With no records there is no month to go to on either side of today's, so both buttons are
    // hidden.
    QVERIFY(!shown(u"mc_Show.btn_UpMonth"_s));
    QVERIFY(!shown(u"mc_Show.btn_NextMonth"_s));

    // The content is taller than its window, so it scrolls.
    const double window = ShowHeight - m_view->part(u"mc_Mask"_s)->y();
    QCOMPARE(m_view->num_Mask_Height, window);
    QCOMPARE(m_view->part(u"mc_Mask"_s)->height(), window);
    QCOMPARE(m_view->part(u"mc_Back"_s)->height(), ShowHeight);
    QCOMPARE(m_view->part(u"mc_Show.mc_Back"_s)->height(), 1230.0);
    QVERIFY(m_view->move_List);
    // The range is the window height less the content height of 1230, hence negative when the
    // content is the taller.
    QCOMPARE(m_view->move_List->num_Move_Range, window - 1230);
}

void TestMineStatisticsView::header()
{
    // Two records beyond the dates the set has are no records; the one past
    // recordnum is not charted.
    StatisticsRecordSet set = recordSet({u"2024-09-02|3|50"_s, u"2024-09-04|1|70"_s, u"2024-09-06|9|90"_s});
    // Fewer than the three dates supplied: the record of 6 September must then leave no trace,
    // neither in cell 5 nor in the day's count.
    set.recordnum = 2;
    set.iconnum = 8;
    Var_Mine::M_TodayDate = Today;
    m_view = showScreen(new Face_M_Statistics, set);
    QCOMPARE(m_view->part<MovieClip>(u"mc_Icon"_s)->currentFrame(), 8);
    QCOMPARE(m_view->part<TextField>(u"txt_StudyDayNum"_s)->text(), u"2"_s);
    QCOMPARE(m_view->dayCell(5)->currentFrame(), 1);
    QCOMPARE(m_view->arr_Day_DoNum.value(5), 0);
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"听写"_s);
    // m_view is about to be pointed at a second view, and cleanup() tears down only the one it
    // holds last, so the first is removed here.
    m_view->FunRemove();

    // More than the dates supplied: the count has to drop to 3, otherwise the view would read past
    // the end of the lists.
    set.recordnum = 7;
    m_view = showScreen(new Face_M_Statistics, set);
    QCOMPARE(m_view->int_Record_Num, 3);
    QCOMPARE(m_view->part<TextField>(u"txt_StudyDayNum"_s)->text(), u"3"_s);
}

void TestMineStatisticsView::cellFrames_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("text");
    // The record for the 16th has a count of 0 on purpose. Its cell still gets frame 3, so it is
    // the presence of a record that decides the frame, not its count, and a record takes
    // precedence over the today mark.
    const QStringList september{u"2024-09-03|2|50"_s, u"2024-09-16|0|0"_s};
    // September 2024 starts on a Sunday, June 2024 on a Saturday, March 2024 on
    // a Friday.
    QTest::newRow("day with a record") << Today << september << 2 << true << 3 << u"3"_s;
    QTest::newRow("today with a record") << Today << september << 15 << true << 3 << u"16"_s;
    QTest::newRow("ordinary day") << Today << september << 4 << true << 1 << u"5"_s;
    QTest::newRow("after the last day") << Today << september << 30 << false << 1 << QString();
    QTest::newRow("today without a record") << Today << QStringList{} << 15 << true << 2 << u"16"_s;
    // Cells before day 1 are hidden and empty. With a Saturday start six cells come first, so cell
    // 5 is the last blank one and day 1 sits in cell 6.
    QTest::newRow("Saturday start, before day 1") << u"2024-06-10"_s << QStringList{} << 5 << false << 1 << QString();
    QTest::newRow("Saturday start, day 1") << u"2024-06-10"_s << QStringList{} << 6 << true << 1 << u"1"_s;
    // Five blank cells come before day 1, so day 31 falls in cell 5 + 30 = 35, the first of the
    // sixth row.
    QTest::newRow("31 days from Friday: sixth row") << u"2024-03-10"_s << QStringList{} << 35 << true << 1
                                                      << u"31"_s;
    // February 2024 starts on a Thursday: four blank cells, then the 29th in cell 4 + 28 = 32.
    QTest::newRow("leap February's 29th") << u"2024-02-10"_s << QStringList{u"2024-02-29|1|1"_s} << 32 << true << 3
                                          << u"29"_s;
}

void TestMineStatisticsView::cellFrames()
{
    QFETCH(QString, today);
    QFETCH(QStringList, entries);
    QFETCH(int, cell);
    QFETCH(bool, visible);
    QFETCH(int, frame);
    QFETCH(QString, text);
    show(entries, today);
    MovieClip *day = m_view->dayCell(cell);
    QVERIFY(day);
    QCOMPARE(day->isVisible(), visible);
    QCOMPARE(day->currentFrame(), frame);
    QCOMPARE(day->child<TextField>(u"txt_Day"_s)->text(), text);
}

// The step between marks is a fifth of the month's largest count, rounded up and at least 1, and
// each mark is 50 high. For 23 the step is 5, the marks run from 5 to 25 and the bar is 23 * 50 /
// 5 = 230 high.
void TestMineStatisticsView::doNumChart_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("scale");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("tips");
    QTest::newRow("5") << 5 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << 250.0 << false;
    QTest::newRow("1") << 1 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << 50.0 << false;
    QTest::newRow("6") << 6 << QStringList{u"2"_s, u"4"_s, u"6"_s, u"8"_s, u"10"_s} << 150.0 << false;
    QTest::newRow("23") << 23 << QStringList{u"5"_s, u"10"_s, u"15"_s, u"20"_s, u"25"_s} << 230.0 << false;
    QTest::newRow("0") << 0 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << 0.0 << true;
    // A negative count is drawn as 0 and brings up the same note as a month without work.
    QTest::newRow("below 0") << -7 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << 0.0 << true;
    // A fifth of 2147483647 rounds up to 429496730, and five such steps make 2147483650, which no
    // longer fits a 32-bit int. The top mark and the bar height therefore need wider arithmetic.
    const int big = std::numeric_limits<int>::max();
    QTest::newRow("largest int") << big
                                 << QStringList{u"429496730"_s, u"858993460"_s, u"1288490190"_s, u"1717986920"_s,
                                                u"2147483650"_s}
                                 << double(big) * 50 / 429496730 << false;
}

void TestMineStatisticsView::doNumChart()
{
    QFETCH(int, count);
    QFETCH(QStringList, scale);
    QFETCH(double, height);
    QFETCH(bool, tips);
    show({u"2024-09-10|%1|60"_s.arg(count)});
    QCOMPARE(labels(u"txt_DoNum_Graduation"_s), scale);
    // The class name is needed because the fetched local "height" hides the helper function.
    const double drawn = TestMineStatisticsView::height(m_view->arr_Day_DoNum_Pillar.value(9));
    // An absolute tolerance, since the largest count gives a height just under 250 that has no
    // exact double value.
    QVERIFY2(qAbs(drawn - height) < 1e-6, qPrintable(QString::number(drawn)));
    QVERIFY(drawn >= 0 && drawn <= 250);
    QCOMPARE(shown(u"mc_Show.mc_DoNum_Tips"_s), tips);
}

// A full rate of 100 is 250 high, so each percent is 2.5: 85 gives 212.5. Rates are cut to whole
// percents, not rounded; rounding 85.9 would give 86 and a height of 215. Values outside 0 to 100
// are held to the nearer end.
void TestMineStatisticsView::correctRateChart_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("tips");
    QTest::newRow("85") << u"85"_s << 212.5 << false;
    QTest::newRow("85.9 charted whole") << u"85.9"_s << 212.5 << false;
    QTest::newRow("100") << u"100"_s << 250.0 << false;
    QTest::newRow("over 100") << u"180"_s << 250.0 << false;
    QTest::newRow("below 0") << u"-20"_s << 0.0 << true;
    // NaN compares false with everything and converting it to int is undefined in C++, so a plain
    // range check is not enough. It has to end as 0, with the note shown.
    QTest::newRow("not a number") << u"nan"_s << 0.0 << true;
    QTest::newRow("0") << u"0"_s << 0.0 << true;
}

void TestMineStatisticsView::correctRateChart()
{
    QFETCH(QString, rate);
    QFETCH(double, height);
    QFETCH(bool, tips);
    show({u"2024-09-10|3|%1"_s.arg(rate)});
    QCOMPARE(TestMineStatisticsView::height(m_view->arr_Day_CorrectRate_Pillar.value(9)), height);
    // Unlike the count scale, this one stays at 20 to 100 whatever the rates are.
    QCOMPARE(labels(u"txt_CorrectRate_Graduation"_s), (QStringList{u"20"_s, u"40"_s, u"60"_s, u"80"_s, u"100"_s}));
    QCOMPARE(shown(u"mc_Show.mc_CorrectRate_Tips"_s), tips);
}

void TestMineStatisticsView::barsOfMonth_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("label");
    // October 2024 starts on a Tuesday; February 2023 has 28 days.
    QTest::newRow("day 1") << u"2024-10-16"_s << 1 << 1 << u"1日"_s;
    QTest::newRow("day 2, unlabelled") << u"2024-10-16"_s << 2 << 1 << QString();
    QTest::newRow("Saturday") << u"2024-10-16"_s << 5 << 2 << u"5日"_s;
    QTest::newRow("Sunday") << u"2024-10-16"_s << 6 << 2 << QString();
    QTest::newRow("day 25") << u"2024-10-16"_s << 25 << 1 << u"25日"_s;
    QTest::newRow("day 30 of 31") << u"2024-10-16"_s << 30 << 1 << QString();
    QTest::newRow("day 31") << u"2024-10-16"_s << 31 << 1 << u"31日"_s;
    QTest::newRow("day 28 of 28") << u"2023-02-10"_s << 28 << 1 << u"28日"_s;
}

void TestMineStatisticsView::barsOfMonth()
{
    QFETCH(QString, today);
    QFETCH(int, day);
    QFETCH(int, frame);
    QFETCH(QString, label);
    show({}, today);
    for (const auto &bars : {m_view->arr_Day_DoNum_Pillar, m_view->arr_Day_CorrectRate_Pillar}) {
        QCOMPARE(bars.size(), m_view->int_Date_Num);
        const MovieClip *bar = bars.value(day - 1);
        QVERIFY(bar);
        // Bars stand 17 apart starting at 75, so day 31 is at 75 + 17 * 30 = 585.
        QCOMPARE(bar->x(), 75 + 17.0 * (day - 1));
        QCOMPARE(bar->currentFrame(), frame);
        QCOMPARE(TestMineStatisticsView::label(bar), label);
        QCOMPARE(bar->parentObject(), m_view->part(u"mc_Show"_s));
    }
    // The y values are the base lines of the two charts, the same for each day whatever its bar
    // height.
    QCOMPARE(m_view->arr_Day_DoNum_Pillar.value(day - 1)->y(), 1150.0);
    QCOMPARE(m_view->arr_Day_CorrectRate_Pillar.value(day - 1)->y(), 750.0);
}

void TestMineStatisticsView::sameDateChartsTheLater()
{
    // Two records for 3 September around another date. The one later in the list replaces the
    // earlier; had the counts been added, 4 + 2 = 6 would make the step 2 and the first mark "2".
    show({u"2024-09-03|4|90"_s, u"2024-09-05|1|10"_s, u"2024-09-03|2|40"_s});
    QCOMPARE(m_view->arr_Day_DoNum.value(2), 2);
    QCOMPARE(m_view->arr_Day_CorrectRate.value(2), 40);
    QCOMPARE(labels(u"txt_DoNum_Graduation"_s).first(), u"1"_s);
    QCOMPARE(height(m_view->arr_Day_DoNum_Pillar.value(2)), 100.0);
}

void TestMineStatisticsView::stepping_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("entries");
    // Taps: "u" back, "n" forward; each must find its button shown.
    QTest::addColumn<QString>("taps");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<bool>("upShown");
    QTest::addColumn<bool>("nextShown");

    QTest::newRow("records only this month") << Today << QStringList{u"2024-09-01|3|50"_s, u"2024-09-10|1|50"_s}
                                             << QString() << QStringList{} << false << false;
    // August has no records and is passed over. July is the earliest month with a record, so the
    // back button goes while the forward one leads back to today's month.
    QTest::newRow("over an empty month back") << Today << QStringList{u"2024-07-20|3|50"_s} << u"u"_s
                                              << QStringList{u"2024-07"_s} << false << true;
    QTest::newRow("January, earliest on 31 December")
        << u"2024-01-15"_s << QStringList{u"2023-12-31|2|50"_s} << u"u"_s << QStringList{u"2023-12"_s} << false
        << true;
    QTest::newRow("back to a filled month, not the earliest")
        << Today << QStringList{u"2024-03-01|1|50"_s, u"2024-06-05|2|50"_s} << u"uunn"_s
        << QStringList{u"2024-06"_s, u"2024-03"_s, u"2024-06"_s, u"2024-09"_s} << true << false;
    // July has a record, but its count is 0, so the walk passes it. May has a count of 0 too and
    // still stops the walk, because it holds the earliest record; without that bound the search
    // would find no end.
    QTest::newRow("earliest month of zero counts ends the walk")
        << Today << QStringList{u"2024-05-02|0|0"_s, u"2024-07-01|0|0"_s} << u"u"_s << QStringList{u"2024-05"_s}
        << false << true;
    QTest::newRow("forward from an earlier year stops at today's month")
        << Today << QStringList{u"2021-03-01|4|50"_s} << u"un"_s << QStringList{u"2021-03"_s, u"2024-09"_s} << true
        << false;
    // Going forward ends at the later of today's month and the last record's month. Going back is
    // bounded by the earliest record, here December itself, so neither button remains.
    QTest::newRow("records after today") << Today << QStringList{u"2024-12-01|1|50"_s} << u"n"_s
                                         << QStringList{u"2024-12"_s} << false << false;
    // Broken dates must neither count as records to step to nor move the earliest bound: at August
    // the back button is already hidden. Year 0000 is among the dates refused.
    QTest::newRow("dates that do not parse") << Today
                                             << QStringList{u"garbage|5|50"_s, u"2024-13-40|3|50"_s,
                                                            u"0000-01-01|2|50"_s, u"|1|50"_s, u"2024-08-01|1|50"_s}
                                             << u"u"_s << QStringList{u"2024-08"_s} << false << true;
    // Each tap crosses more than 24,000 empty months, so the search must have no short limit on
    // its steps and must still finish promptly.
    QTest::newRow("a record centuries back") << Today << QStringList{u"0001-01-01|1|50"_s} << u"un"_s
                                             << QStringList{u"0001-01"_s, u"2024-09"_s} << true << false;
}

void TestMineStatisticsView::stepping()
{
    QFETCH(QString, today);
    QFETCH(QStringList, entries);
    QFETCH(QString, taps);
    QFETCH(QStringList, months);
    QFETCH(bool, upShown);
    QFETCH(bool, nextShown);
    show(entries, today);
    QStringList seen;
    for (const QChar t : taps) {
        const QString path = t == u'u' ? u"mc_Show.btn_UpMonth"_s : u"mc_Show.btn_NextMonth"_s;
        // Checked before each tap, so a button hidden too early fails here with its path instead
        // of as a wrong month later.
        QVERIFY2(shown(path), qPrintable(path));
        tap(m_view->part(path));
        seen.append(shownMonth());
    }
    QCOMPARE(seen, months);
    QCOMPARE(shown(u"mc_Show.btn_UpMonth"_s), upShown);
    QCOMPARE(shown(u"mc_Show.btn_NextMonth"_s), nextShown);
    // The bars are those of the month on show only.
    QCOMPARE(m_view->arr_Day_DoNum_Pillar.size(), m_view->int_Date_Num);
    // The arrays alone would not reveal bars left behind on the stage by an earlier month.
    // Counting the children that own a pillar does: a 30-day month must have exactly 60, one per
    // day in each chart.
    int bars = 0;
    for (const DisplayObject *child : m_view->part(u"mc_Show"_s)->children())
        bars += child->childByName(u"mc_Pillar"_s) ? 1 : 0;
    QCOMPARE(bars, 2 * m_view->int_Date_Num);
}

void TestMineStatisticsView::calendarChoiceDrawn_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("month");
    QTest::newRow("a month chosen, empty") << true << u"2024-02"_s;
    QTest::newRow("left without a choice") << false << u"2024-09"_s;
}

void TestMineStatisticsView::calendarChoiceDrawn()
{
    QFETCH(bool, choose);
    QFETCH(QString, month);
    // February's only record has a count of 0. Stepping would pass such a month, but a month
    // picked in the calendar is shown as it is.
    show({u"2024-02-10|0|0"_s, u"2024-09-02|5|80"_s});
    tap(m_view->part(u"mc_Show.btn_Calendar"_s));
    QPointer<Face_M_Calendar> calendar = m_view->sprite_Calendar;
    QVERIFY(calendar);
    QCOMPARE(calendar->parentObject(), m_view.data());
    // A second tap opens no second calendar.
    tap(m_view->part(u"mc_Show.btn_Calendar"_s));
    int calendars = 0;
    for (const DisplayObject *child : m_view->children())
        calendars += qobject_cast<const Face_M_Calendar *>(child) ? 1 : 0;
    QCOMPARE(calendars, 1);

    // Set in both rows, so the row that leaves without choosing also proves that the view ignores
    // the value unless FunChooseMonth arrives.
    calendar->int_Choose_Month = 2;
    calendar->dispatchEvent(choose ? FaceEvent::FunChooseMonth : FaceEvent::FunExit);
    // The view lets go of the calendar at once, while the object itself may be deleted only when
    // the event loop runs, hence the waiting check that follows.
    QVERIFY(!m_view->sprite_Calendar);
    QTRY_VERIFY(!calendar);
    QCOMPARE(shownMonth(), month);
    // The note tells the months apart: February's total is 0 and shows it, September's 5 hides it.
    QCOMPARE(shown(u"mc_Show.mc_DoNum_Tips"_s), choose);
    QCOMPARE(m_view->arr_Day_DoNum_Pillar.size(), m_view->int_Date_Num);
    // Closing the calendar must stay inside the view; an event passed on here would make the owner
    // leave the statistics as well.
    QVERIFY(m_events.isEmpty());
    // The view has the back key again.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineStatisticsView::leaving_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("top bar's back") << false;
    QTest::newRow("back key") << true;
}

void TestMineStatisticsView::leaving()
{
    QFETCH(bool, backKey);
    show({u"2024-09-02|5|80"_s});
    if (backKey)
        m_key->press();
    else
        m_view->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
    // Comparing the whole list also proves that the event is sent just once on either route.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineStatisticsView::removeWithCalendarOpen()
{
    show({u"2024-09-02|5|80"_s});
    tap(m_view->part(u"mc_Show.btn_Calendar"_s));
    QPointer<Face_M_Calendar> calendar = m_view->sprite_Calendar;
    QVERIFY(calendar);
    QPointer<MovieClip> bar = m_view->arr_Day_DoNum_Pillar.value(0);
    // Removing the view has to take the open calendar and the bars with it. Both are watched
    // through guarded pointers, which turn null on deletion.
    m_view->FunRemove();
    QVERIFY(!m_view->screen());
    QTRY_VERIFY(!calendar);
    QTRY_VERIFY(!bar);
    // The view must have given up the back key on removal; a press now would otherwise still send
    // FunExit from a screen that is gone.
    m_key->press();
    QVERIFY(m_events.isEmpty());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QUELVA_TEST_MAIN(TestMineStatisticsView)
#include "tst_mine_statistics_view.moc"
