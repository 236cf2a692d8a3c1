// The grade screen against the stand-in service: the grade shown and the
// chooser's rows, the grade chosen, the save with its request and what a
// success resets, a failed save, and a list asked for before the change
// that answers after it.
#include "Mine/Face/Face_M_SetStudyGrade.h"
#include "Mine/Net/Net_M_Feedback.h"
#include "Mine/Var_Mine.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr double ScreenHeight = 1136;
constexpr int WaitMs = 10000;
const QString Session = u"sess-21"_s;
const QString GradeTag = u"user.ST_UpdNianji"_s;
const QString FeedbackTag = u"user.FB_Get"_s;

// Hands out the addresses of the fourteen load flags, so that setFlags() and flagValues() work on
// one list in one order. A flag added here also needs the 14 in the expected lists raised, or
// those comparisons fail on length.
QList<int *> loadFlags()
{
    return {&Var_Net::Net_HomePage_Success, &Var_Net::Net_LL_Detail_Success, &Var_Net::Net_LL_Wrong_Success,
            &Var_Net::Net_MC_Detail_Success, &Var_Net::Net_WK_Detail_Success,
            &Var_Net::Net_WK_PrintFileAdressList_Success, &Var_Net::Net_Class_Success,
            &Var_Net::Net_C_Province_Success, &Var_Net::Net_C_Get_MessageLister_Success,
            &Var_Net::Net_C_Get_JoinClassLister_Success, &Var_Net::Net_M_StatisticsStudyTime_Success,
            &Var_Net::Net_M_StatisticsListen_Success, &Var_Net::Net_M_StatisticsCount_Success,
            &Var_Net::Net_M_Feedback_Success};
}

// Copies the current values in the order of loadFlags(). Comparing the copy with a list of
// fourteen equal values checks each flag at once, and a failure names the index that differs.
QList<int> flagValues()
{
    QList<int> values;
    for (const int *flag : loadFlags())
        values << *flag;
    return values;
}

// Writes through the pointers into the static flags of Var_Net, which outlive a case. That is why
// init() calls it before every case.
void setFlags(int value)
{
    for (int *flag : loadFlags())
        *flag = value;
}

} // namespace

// Each case runs between init(), which resets the globals and scripts a successful save, and
// cleanup(). A case sets the stored grade through open(), drives the screen by taps, and then
// reads three places: the screen's own members, the globals in Var_Basic and Var_Net, and the
// requests the service recorded. m_events collects the screen's exit calls, so an empty list means
// the screen has not been left.
class TestMineGrade : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shown_data();
    void shown();
    void choose_data();
    void choose();
    void save_data();
    void save();
    void failedSave_data();
    void failedSave();
    void listAskedBeforeStoresNothing();

private:
    Face_M_SetStudyGrade *open(int gradeId, int semester);
    QString gradeShown() const { return m_view->gradeButton()->child<TextField>(u"txt_Name"_s)->text(); }
    void pressSave() { tap(m_view->movie_SaveBtn); }
    QList<RecordedRequest> sent(const QString &tag) const { return m_service->requests(tag); }

    // A QPointer turns null when the screen is destroyed, so cleanup() can pass it on even after a
    // case in which the screen went away.
    QPointer<Face_M_SetStudyGrade> m_view;
};

void TestMineGrade::initTestCase()
{
    initScreens(TestSupport::Device::AppState | TestSupport::Device::Keyboard | TestSupport::Device::Clock);
}

void TestMineGrade::init()
{
    setUpStage(ScreenHeight);
    Show_Loading::FunInit(ScreenHeight);
    m_service = TestSupport::startService(2000, false);
    QVERIFY(m_service);
    // The default for each case. failedSave() replaces it with its own reply before pressing save.
    m_service->script(GradeTag, StandInReply::success());
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Session = Session;
    Var_Net flags;
    // Set after the Var_Net object above is built, so the flags start as Loaded whatever its
    // constructor leaves in them. A reset to NotLoaded by the save is then visible, and so is its
    // absence.
    setFlags(LoadState::Loaded);
}

void TestMineGrade::cleanup()
{
    // Exchanges still running are ended first, while the screen and the service they may report to
    // still exist. Only then are the loading display, the stage and the service taken down.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    Show_Loading::FunRemove();
    tearDownStage(m_view);
    stopService();
}

// Stores the grade, then builds the screen from it. The globals have to be written first, because
// the cases read the shown grade straight after this call.
Face_M_SetStudyGrade *TestMineGrade::open(int gradeId, int semester)
{
    Var_Basic::User_Grade_Id = gradeId;
    Var_Basic::User_Grace_Semester = semester;
    m_view = showScreen(new Face_M_SetStudyGrade);
    return m_view;
}

void TestMineGrade::shown_data()
{
    QTest::addColumn<int>("gradeId");
    QTest::addColumn<int>("semester");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");

    // The row follows from the stored pair as gradeId * 2 + semester - 1. Here that is 3 * 2 + 2 -
    // 1 = 7, the fourth grade's lower half.
    QTest::newRow("fourth, lower") << 3 << 2 << u"四年级下"_s << 7;
    QTest::newRow("first, upper") << 0 << 1 << u"一年级上"_s << 0;
    QTest::newRow("sixth, lower") << 5 << 2 << u"六年级下"_s << 11;
    // By the same sum this pair would be row 12, one past the last row, 11. The expected result is
    // an empty text and -1 for no current row.
    QTest::newRow("outside the table") << 6 << 1 << QString() << -1;
}

void TestMineGrade::shown()
{
    QFETCH(int, gradeId);
    QFETCH(int, semester);
    QFETCH(QString, text);
    QFETCH(int, row);
    open(gradeId, semester);
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"设置"_s);
    QCOMPARE(gradeShown(), text);
    tap(m_view->gradeButton());
    Face_Choose *chooser = m_view->sprite_Choose;
    QVERIFY(chooser);
    QCOMPARE(chooser->str_Title, u"选择年级"_s);
    QCOMPARE(chooser->int_Now, row);
    // The order matters as much as the names: upper before lower within each grade, because the
    // row index alone is turned back into a grade and a semester.
    QCOMPARE(chooser->arr_Name,
             (QStringList{u"一年级上"_s, u"一年级下"_s, u"二年级上"_s, u"二年级下"_s, u"三年级上"_s,
                          u"三年级下"_s, u"四年级上"_s, u"四年级下"_s, u"五年级上"_s, u"五年级下"_s,
                          u"六年级上"_s, u"六年级下"_s}));
    QCOMPARE(chooser->num_Show_Height, ScreenHeight);
    // The back key closes the chooser first, then leaves.
    m_key->press();
    // The first press closes the chooser and changes nothing else: the grade shown stays, and the
    // empty event list proves the screen was not left by the same press.
    QVERIFY(!m_view->sprite_Choose);
    QCOMPARE(gradeShown(), text);
    QVERIFY(m_events.isEmpty());
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineGrade::choose_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gradeId");
    QTest::addColumn<int>("semester");

    // The row is split the other way round here: 10 / 2 = 5 is the grade id and 10 % 2 + 1 = 1 the
    // semester. Row 9 gives 4 and 2.
    QTest::newRow("row 10") << 10 << u"六年级上"_s << 5 << 1;
    QTest::newRow("row 9") << 9 << u"五年级下"_s << 4 << 2;
}

void TestMineGrade::choose()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, gradeId);
    QFETCH(int, semester);
    open(3, 2);
    tap(m_view->gradeButton());
    QVERIFY(m_view->sprite_Choose);
    tap(m_view->sprite_Choose->arr_Movie.value(row));
    // A tap on a row both picks it and closes the chooser; no separate confirmation is needed.
    QVERIFY(!m_view->sprite_Choose);
    QCOMPARE(gradeShown(), text);
    QCOMPARE(m_view->int_Grade_Id, gradeId);
    QCOMPARE(m_view->int_Grace_Semester, semester);
    // Nothing is stored before the save.
    QCOMPARE(Var_Basic::User_Grade_Id, 3);
    // Waiting for the exchanges to end gives a request sent by mistake the time to be recorded.
    // Checked at once, the empty list below would prove little.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests().isEmpty());
    QCOMPARE(flagValues(), QList<int>(14, LoadState::Loaded));
}

void TestMineGrade::save_data()
{
    QTest::addColumn<int>("row"); // -1: saved unchanged
    QTest::addColumn<QString>("nianji");
    QTest::addColumn<QString>("updown");

    QTest::newRow("changed") << 10 << u"5"_s << u"1"_s;
    // With -1 the chooser is not opened, so the values on the wire are those passed to open(), 3
    // and 2. An unchanged grade is still sent and confirmed.
    QTest::newRow("unchanged") << -1 << u"3"_s << u"2"_s;
}

void TestMineGrade::save()
{
    QFETCH(int, row);
    QFETCH(QString, nianji);
    QFETCH(QString, updown);
    open(3, 2);
    if (row >= 0) {
        tap(m_view->gradeButton());
        tap(m_view->sprite_Choose->arr_Movie.value(row));
    }
    // Taken just before the save, since only a difference is checked afterwards and not a
    // particular number.
    const int generation = Var_Net::Net_Generation;
    pressSave();
    // Checked without waiting: the tap itself has to bring up the loading display, before an
    // answer arrives.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"保存年级..."_s);
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(shownTips(m_view)->str_Tips, u"设置成功"_s);
    QCOMPARE(sent(GradeTag).size(), 1);
    // The comparison covers the order of the fields as well as their values, and an extra field
    // would fail it too.
    QCOMPARE(TestSupport::fieldLines(sent(GradeTag).first()),
             (QStringList{u"uid="_s + Session, u"nianji="_s + nianji, u"updown="_s + updown, u"firstlogin=0"_s}));
    QCOMPARE(Var_Basic::User_Grade_Id, nianji.toInt());
    QCOMPARE(Var_Basic::User_Grace_Semester, updown.toInt());
    // A successful save puts all fourteen flags back to NotLoaded, because init() had set them to
    // Loaded. The changed generation below goes with it and concerns requests already on their
    // way.
    QCOMPARE(flagValues(), QList<int>(14, LoadState::NotLoaded));
    QVERIFY(Var_Net::Net_Generation != generation);
    // Success alone does not leave the screen. The exit comes only with the button of the tips
    // dialog.
    QVERIFY(m_events.isEmpty());
    pressTipsButton(shownTips(m_view), 0);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineGrade::failedSave_data()
{
    QTest::addColumn<StandInReply>("reply");

    // Three ways to fail, with one expected outcome: an answer that says no, no answer at all, and
    // an answer that cannot be read.
    QTest::newRow("refused") << StandInReply::refused(u"不行"_s);
    QTest::newRow("lost") << StandInReply::dropConnection();
    QTest::newRow("unreadable") << StandInReply::garbage();
}

void TestMineGrade::failedSave()
{
    QFETCH(StandInReply, reply);
    // Scripted for every request: the transport sends again on a dropped
    // connection.
    m_service->script(GradeTag, reply);
    open(3, 2);
    tap(m_view->gradeButton());
    tap(m_view->sprite_Choose->arr_Movie.value(10));
    const int generation = Var_Net::Net_Generation;
    pressSave();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(shownTips(m_view)->str_Tips, u"设置失败"_s);
    // The globals keep the grade given to open(), although row 10 is chosen on the screen. The
    // flags and the generation stay as well, so data already loaded for the old grade remains
    // valid.
    QCOMPARE(Var_Basic::User_Grade_Id, 3);
    QCOMPARE(Var_Basic::User_Grace_Semester, 2);
    QCOMPARE(flagValues(), QList<int>(14, LoadState::Loaded));
    QCOMPARE(Var_Net::Net_Generation, generation);
    pressTipsButton(shownTips(m_view), 0);
    // Unlike after a success, the button only closes the dialog, and the screen keeps the grade
    // chosen but not saved.
    QVERIFY(m_events.isEmpty());
    QCOMPARE(gradeShown(), u"六年级上"_s);

    // Ready for another save, of the grade still shown.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Scripted only after the failed exchanges have ended. A repeat of the first request could
    // otherwise meet this success reply and blur which save was answered.
    m_service->script(GradeTag, StandInReply::success());
    pressSave();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QCOMPARE(shownTips(m_view)->str_Tips, u"设置成功"_s);
    // 5 and 1 come from row 10, chosen before the failed save and not touched since.
    QCOMPARE(Var_Basic::User_Grade_Id, 5);
    QCOMPARE(Var_Basic::User_Grace_Semester, 1);
}

// Runs two exchanges at once: a feedback list asked for first and answered late, and a grade save
// that finishes in between. The late answer belongs to the old grade and must leave no trace in
// the count, the flag or the callback.
void TestMineGrade::listAskedBeforeStoresNothing()
{
    Var_Mine::Feedback_List_Num = 0;
    // init() set this flag to Loaded. It is put back so that the request below starts from a list
    // not yet fetched.
    Var_Net::Net_M_Feedback_Success = LoadState::NotLoaded;
    // Answers only after the grade is stored.
    m_service->script(FeedbackTag,
                      StandInReply::success(u"<item><id>4</id><ask>旧年级</ask><read>1</read></item>"_s).delayed(1500));
    bool loaded = false;
    new Net_M_Feedback([&loaded] { loaded = true; }, {}, this);
    // The flag changes to Loading while the request object is being built, so it is already set
    // when the save resets the flags.
    QCOMPARE(Var_Net::Net_M_Feedback_Success, int(LoadState::Loading));
    open(3, 2);
    pressSave();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QCOMPARE(shownTips(m_view)->str_Tips, u"设置成功"_s);
    // Proves that the list request did reach the service. Without this, the checks below would
    // also pass if nothing had been asked.
    QCOMPARE(sent(FeedbackTag).size(), 1);
    // The delayed answer has to come in before the checks, or they would pass merely because it
    // was still on its way.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(!loaded);
    QCOMPARE(Var_Mine::Feedback_List_Num, 0);
    // The value is the one the save left. An answer still accepted would have turned it into
    // Loaded, and one that failed to restore it would show Loading.
    QCOMPARE(Var_Net::Net_M_Feedback_Success, int(LoadState::NotLoaded));
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included
// below, after the class.
QUELVA_TEST_MAIN(TestMineGrade)
#include "tst_mine_grade.moc"
