// The study-time view: today's time merged into the series once per day
// record, the minute scale and bars, the month table and stepping over
// months without study time, and the calendar given the series' dates.
#include "Mine/Face/Face_M_Calendar.h"
#include "Mine/Face/Face_M_Statistics_StudyTime.h"
#include "Mine/Var_Mine.h"
#include "Platform/BackKey.h"
#include "Public/Ass/Ass_Move.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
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

// Handed to setUpStage() as the stage height. todayCell() then expects the window's mask to reach
// from mc_Mask's y down to this value.
constexpr double ShowHeight = 1136;
// Fixed, so the rows do not depend on the real date. The view opens on this month, which is why
// records of 2024-09 are drawn at once and 30 bars are expected.
const QString Today = u"2024-09-16"_s;

// Entries "date|seconds".
void setSeries(const QStringList &entries)
{
    // The series lives in globals that outlast a test: two parallel lists and a separate count.
    // The three have to be replaced together, or series() would read the wrong number of entries.
    Var_Mine::S_StudyTime_Record_Date.clear();
    Var_Mine::S_StudyTime_Record_UseTime.clear();
    for (const QString &entry : entries) {
        Var_Mine::S_StudyTime_Record_Date.append(entry.section(u'|', 0, 0));
        Var_Mine::S_StudyTime_Record_UseTime.append(entry.section(u'|', 1, 1).toInt());
    }
    Var_Mine::S_StudyTime_Record_Num = int(entries.size());
}

QStringList series()
{
    // Walks by the stored count, not by the lists' sizes. value(i) gives an empty date or 0 past
    // the end of a list, so a count that is too large shows up as a failed comparison instead of
    // an assertion.
    QStringList entries;
    for (int i = 0; i < Var_Mine::S_StudyTime_Record_Num; ++i)
        entries.append(u"%1|%2"_s.arg(Var_Mine::S_StudyTime_Record_Date.value(i))
                           .arg(Var_Mine::S_StudyTime_Record_UseTime.value(i)));
    return entries;
}

} // namespace

class TestMineStudyTimeView : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mergeToday_data();
    void mergeToday();
    void openedTwiceAddsOnce();
    void minuteScale_data();
    void minuteScale();
    void todayCell_data();
    void todayCell();
    void stepsOverMonthsWithoutTime();
    void calendarChoiceDrawn();
    void leaving();

private:
    Face_M_Statistics_StudyTime *show();
    QString shownMonth() const;
    bool shown(const QString &path) const;
    QStringList labels() const;
    double barHeight(int day) const;

    QPointer<Face_M_Statistics_StudyTime> m_view;
};

void TestMineStudyTimeView::initTestCase()
{
    initScreens();
}

void TestMineStudyTimeView::init()
{
    // The globals get their defaults after the stage is set up and before a view exists. A test
    // that needs other values sets them before show(), since the merge has already happened when
    // show() returns.
    setUpStage(ShowHeight);
    Var_Mine::M_TodayDate = Today;
    Var_Basic::User_StudyTime = 0;
    setSeries({});
}

void TestMineStudyTimeView::cleanup()
{
    // m_view is a QPointer, so a view that has already been deleted arrives here as null and not
    // as a dangling pointer.
    tearDownStage(m_view);
}

Face_M_Statistics_StudyTime *TestMineStudyTimeView::show()
{
    m_view = showScreen(new Face_M_Statistics_StudyTime);
    return m_view;
}

QString TestMineStudyTimeView::shownMonth() const
{
    // The month is padded to two digits, so year 2024 and month 6 give "2024-06", the form the
    // expected values use.
    return u"%1-%2"_s.arg(m_view->int_Show_Year).arg(m_view->int_Show_Month, 2, 10, QLatin1Char('0'));
}

bool TestMineStudyTimeView::shown(const QString &path) const
{
    // A path that finds no part reads as hidden, the same as a part that is there but not visible.
    const DisplayObject *object = m_view->part(path);
    return object && object->isVisible();
}

QStringList TestMineStudyTimeView::labels() const
{
    // The five scale labels, lowest first. A missing field leaves a marker in its place, so the
    // others keep their positions and the failed comparison shows which one is absent.
    QStringList texts;
    for (int i = 0; i < 5; ++i) {
        const auto *field = m_view->part<TextField>(u"mc_Show.txt_Graduation%1"_s.arg(i));
        texts.append(field ? field->text() : u"<missing>"_s);
    }
    return texts;
}

double TestMineStudyTimeView::barHeight(int day) const
{
    // Days count from 1 and the bars from 0, so day 3 is entry 2. The result -1 stands for a
    // missing bar or pillar and cannot be confused with the height 0 of a day without time.
    const MovieClip *bar = m_view->arr_Day_Pillar.value(day - 1);
    const auto *pillar = bar ? bar->child<DisplayObject>(u"mc_Pillar"_s) : nullptr;
    return pillar ? pillar->height() : -1;
}

void TestMineStudyTimeView::mergeToday_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("studyTime");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("no time today") << Today << 0 << QStringList{u"2024-09-10|60"_s}
                                   << QStringList{u"2024-09-10|60"_s};
    // A new record for today goes to the front of the series, ahead of the older 2024-09-10.
    QTest::newRow("no record today") << Today << 125 << QStringList{u"2024-09-10|60"_s}
                                     << QStringList{u"2024-09-16|125"_s, u"2024-09-10|60"_s};
    QTest::newRow("empty series") << Today << 125 << QStringList{} << QStringList{u"2024-09-16|125"_s};
    // Today's seconds replace the recorded ones and are not added to them: 100 becomes 300, not
    // 400, and the record keeps its middle position.
    QTest::newRow("today's record kept in place")
        << Today << 300 << QStringList{u"2024-09-10|60"_s, u"2024-09-16|100"_s, u"2024-09-01|40"_s}
        << QStringList{u"2024-09-10|60"_s, u"2024-09-16|300"_s, u"2024-09-01|40"_s};
    // With two records for today the later entry takes the new time. The first stays at 100, and
    // the number of records stays 2.
    QTest::newRow("the last of two records today")
        << Today << 300 << QStringList{u"2024-09-16|100"_s, u"2024-09-16|50"_s}
        << QStringList{u"2024-09-16|100"_s, u"2024-09-16|300"_s};
    QTest::newRow("today does not parse") << u"not a date"_s << 125 << QStringList{u"2024-09-10|60"_s}
                                          << QStringList{u"2024-09-10|60"_s};
}

void TestMineStudyTimeView::mergeToday()
{
    QFETCH(QString, today);
    QFETCH(int, studyTime);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    Var_Mine::M_TodayDate = today;
    Var_Basic::User_StudyTime = studyTime;
    setSeries(before);
    show();
    QCOMPARE(series(), after);
    // series() stops at the count, so entries left over in either list would go unnoticed without
    // these two size checks.
    QCOMPARE(Var_Mine::S_StudyTime_Record_Date.size(), after.size());
    QCOMPARE(Var_Mine::S_StudyTime_Record_UseTime.size(), after.size());
    QCOMPARE(m_view->part<TextField>(u"txt_StudyDayNum"_s)->text(), QString::number(after.size()));
}

void TestMineStudyTimeView::openedTwiceAddsOnce()
{
    setSeries({u"2024-09-10|60"_s});
    Var_Basic::User_StudyTime = 125;
    show();
    // The first opening has put 2024-09-16|125 at the front. The second has to find that record
    // and raise it to 200, so the day count ends at 2 and not at 3.
    m_view->FunRemove();
    Var_Basic::User_StudyTime = 200;
    show();
    QCOMPARE(series(), (QStringList{u"2024-09-16|200"_s, u"2024-09-10|60"_s}));
    QCOMPARE(m_view->part<TextField>(u"txt_StudyDayNum"_s)->text(), u"2"_s);
}

void TestMineStudyTimeView::minuteScale_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("scale");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("tips");
    // The scale's step is a whole number of minutes, at least 1, and large enough for five steps
    // to hold the longest time. 300 s fit five steps of 1 minute; 301 s need steps of 2.
    const QStringList oneToFive{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    QTest::newRow("125") << 125 << oneToFive << 125 * 50 / 60.0 << false;
    QTest::newRow("300") << 300 << oneToFive << 250.0 << false;
    // A step is 50 high, so a bar measures seconds * 50 / (60 * step). Here that is 301 * 50 /
    // 120, about 125.4; the 3600 row has a step of 12 and reaches the full 250.
    QTest::newRow("301") << 301 << QStringList{u"2"_s, u"4"_s, u"6"_s, u"8"_s, u"10"_s} << 301 * 50 / 120.0 << false;
    QTest::newRow("3600") << 3600 << QStringList{u"12"_s, u"24"_s, u"36"_s, u"48"_s, u"60"_s} << 250.0 << false;
    QTest::newRow("0") << 0 << oneToFive << 0.0 << true;
    // A negative time is drawn like none at all: height 0, the smallest scale, and the tips
    // visible.
    QTest::newRow("below 0") << -90 << oneToFive << 0.0 << true;
}

void TestMineStudyTimeView::minuteScale()
{
    QFETCH(int, seconds);
    QFETCH(QStringList, scale);
    QFETCH(double, height);
    QFETCH(bool, tips);
    setSeries({u"2024-09-03|%1"_s.arg(seconds)});
    show();
    QCOMPARE(labels(), scale);
    QVERIFY2(qAbs(barHeight(3) - height) < 1e-6, qPrintable(QString::number(barHeight(3))));
    QCOMPARE(shown(u"mc_Show.mc_Tips"_s), tips);
    // One bar for each day of September. Bars stand 17 apart from x = 75, so day 3, at index 2, is
    // expected at x = 109.
    QCOMPARE(m_view->arr_Day_Pillar.size(), 30);
    const MovieClip *bar = m_view->arr_Day_Pillar.value(2);
    QCOMPARE(bar->pos(), QPointF(75 + 17 * 2, 710));
}

void TestMineStudyTimeView::todayCell_data()
{
    QTest::addColumn<int>("studyTime");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("days");
    QTest::newRow("no time, no record") << 0 << 2 << u"0"_s;
    QTest::newRow("125 s, no record") << 125 << 3 << u"1"_s;
}

void TestMineStudyTimeView::todayCell()
{
    QFETCH(int, studyTime);
    QFETCH(int, frame);
    QFETCH(QString, days);
    // Today is the 16th and its month begins in the first column, so its cell is 0 + 16 - 1 = 15.
    // With 125 s the merge creates a record, which changes the cell's frame and the day count.
    Var_Basic::User_StudyTime = studyTime;
    show();
    // September 2024 starts on a Sunday.
    QCOMPARE(m_view->dayCell(15)->currentFrame(), frame);
    QCOMPARE(m_view->part<TextField>(u"txt_StudyDayNum"_s)->text(), days);
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"学习时间"_s);
    QCOMPARE(shown(u"mc_Show.mc_Tips"_s), studyTime == 0);

    // The content fits its window: no scrolling.
    QCOMPARE(m_view->part(u"mc_Show.mc_Back"_s)->height(), 770.0);
    QCOMPARE(m_view->num_Mask_Height, ShowHeight - m_view->part(u"mc_Mask"_s)->y());
    // The scroller is created even when the content fits; it just has a range of 0.
    QVERIFY(m_view->move_List);
    QCOMPARE(m_view->move_List->num_Move_Range, 0.0);
}

void TestMineStudyTimeView::stepsOverMonthsWithoutTime()
{
    setSeries({u"2024-08-05|0"_s, u"2024-06-02|90"_s, u"2024-04-01|0"_s, u"bad|500"_s});
    show();
    // August has a record but 0 seconds, so the step from September passes over it and stops at
    // June with its 90 seconds.
    tap(m_view->part(u"mc_Show.btn_UpMonth"_s));
    QCOMPARE(shownMonth(), u"2024-06"_s);
    tap(m_view->part(u"mc_Show.btn_UpMonth"_s));
    // April has no time either, but it holds the earliest readable record and so ends the way
    // back. The entry "bad" does not count, despite its 500 seconds.
    QCOMPARE(shownMonth(), u"2024-04"_s);
    QVERIFY(shown(u"mc_Show.mc_Tips"_s));
    QVERIFY(!shown(u"mc_Show.btn_UpMonth"_s));
    tap(m_view->part(u"mc_Show.btn_NextMonth"_s));
    QCOMPARE(shownMonth(), u"2024-06"_s);
    tap(m_view->part(u"mc_Show.btn_NextMonth"_s));
    // Stepping forward passes July and August and ends at today's month, although that has no
    // study time.
    QCOMPARE(shownMonth(), u"2024-09"_s);
    QVERIFY(!shown(u"mc_Show.btn_NextMonth"_s));
}

void TestMineStudyTimeView::calendarChoiceDrawn()
{
    setSeries({u"2024-08-05|0"_s, u"2024-06-02|90"_s});
    show();
    tap(m_view->part(u"mc_Show.btn_Calendar"_s));
    QPointer<Face_M_Calendar> calendar = m_view->sprite_Calendar;
    QVERIFY(calendar);
    // Stands in for a tap on a month: the choice is set on the calendar first, then the event
    // tells the view to read it. August has 0 seconds, so the arrows would skip it, yet a direct
    // choice draws it.
    calendar->int_Choose_Month = 8;
    calendar->dispatchEvent(FaceEvent::FunChooseMonth);
    QVERIFY(!m_view->sprite_Calendar);
    QCOMPARE(shownMonth(), u"2024-08"_s);
    QVERIFY(shown(u"mc_Show.mc_Tips"_s));
    // August 2024 starts on a Thursday, four cells in, and the 5th lies four cells further: 4 + 4
    // = 8. Frame 3 follows from the record being there, even with 0 seconds.
    QCOMPARE(m_view->dayCell(4 + 4)->currentFrame(), 3);
    QCOMPARE(m_view->arr_Day_Pillar.size(), 31);
    // The calendar is gone by now, so the back key has to reach the view itself and make it leave.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineStudyTimeView::leaving()
{
    show();
    // The title bar's left button ends in the same single FunExit as the back key.
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

QUELVA_TEST_MAIN(TestMineStudyTimeView)
#include "tst_mine_studytime_view.moc"
