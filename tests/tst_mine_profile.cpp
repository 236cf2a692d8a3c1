// The profile form against the stand-in service: the birthday proposed and
// read from the stored text, the age from the device's today, the form's
// values and hints, the calendar, and the two-step save with what it
// stores, escapes and answers on refusal or a lost connection.
#include "Mine/Face/Face_M_SetInformation.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using Form = Face_M_SetInformation;

constexpr double ScreenHeight = 1136;
constexpr int WaitMs = 10000;
const QString Session = u"sess-12"_s;
const QString InfoTag = u"user.PCUpdUinfo"_s;
const QString SexTag = u"user.PCEditSex"_s;

// Reads ISO text such as 2024-09-16, so the data tables can hold dates as plain strings. Text in
// another form gives an invalid QDate.
QDate date(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

class TestMineProfile : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void birthdayOf_data();
    void birthdayOf();
    void age_data();
    void age();

    void opening_data();
    void opening();
    void savesBothSteps();
    void typedValuesEscaped();
    void emptyNickName();
    void failedSave_data();
    void failedSave();
    void calendar_data();
    void calendar();
    void backKeyLeaves();

private:
    Form *open();
    TextField *field(const QString &row) const { return m_view->part<TextField>(row + u".txt_Name"_s); }
    QString hint(const QString &row) const { return m_view->rowTips(row)->text(); }
    QString birthdayShown() const
    {
        return m_view->birthdayButton()->child<TextField>(u"txt_Name"_s)->text();
    }
    // Replaces the text of a row and leaves the focus in it. Cases that need the field left have
    // to move the focus themselves.
    void type(const QString &row, const QString &text);
    void save() { tap(m_view->movie_SaveBtn); }
    QList<RecordedRequest> sent(const QString &tag) const { return m_service->requests(tag); }

    // Obtained once in initTestCase() and used by each init() to set the date again.
    TestAppState *m_app = nullptr;
    QPointer<Form> m_view;
};

void TestMineProfile::initTestCase()
{
    m_app = initScreens(TestSupport::Device::AppState | TestSupport::Device::Keyboard | TestSupport::Device::Clock)
                .appState;
    QVERIFY(m_app);
}

void TestMineProfile::init()
{
    setUpStage(ScreenHeight);
    // Shown and active, so that the fields take the focus and lose it.
    m_stage->show();
    m_stage->view()->activateWindow();
    // The window becomes active only after the event loop has run. Without this wait, focus checks
    // such as the one in savesBothSteps() could fail by timing.
    QVERIFY(QTest::qWaitForWindowActive(m_stage->view()));
    Show_Loading::FunInit(ScreenHeight);
    m_service = TestSupport::startService(2000, false);
    QVERIFY(m_service);
    m_service->script(InfoTag, StandInReply::success());
    m_service->script(SexTag, StandInReply::success());
    // One day before the birthday set below, so the expected age is 7 and not 8. Many expected
    // values in the cases rest on this date.
    m_app->setNow(QDateTime(QDate(2024, 9, 16), QTime(10, 0)));
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Session = Session;
    Var_Basic::User_NickName = u"小明"_s;
    Var_Basic::User_Sex = 1;
    Var_Basic::User_Age = 7;
    Var_Basic::User_Birthday = u"2016-09-17"_s;
    Var_Basic::User_Phone = u"13800000000"_s;
    // Empty on purpose: savesBothSteps() fills it in, which shows that a typed value reaches both
    // the request and the global.
    Var_Basic::User_Email = QString();
    Var_Basic::User_Grade_Id = 2;
    Var_Basic::User_Grace_Semester = 1;
}

void TestMineProfile::cleanup()
{
    // Ends what is still running before the form and the service are removed, so no exchange
    // outlives the case that began it.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    Show_Loading::FunRemove();
    tearDownStage(m_view);
    stopService();
}

Form *TestMineProfile::open()
{
    m_view = showScreen(new Form);
    return m_view;
}

void TestMineProfile::type(const QString &row, const QString &text)
{
    TextField *input = field(row);
    input->setFocus();
    // Emptied first, so the typed text replaces the old one. With an empty text this alone clears
    // the field.
    input->setText(QString());
    TestSupport::typeText(input, text);
}

// --- the birthday and the age ----------------------------------------------------------

void TestMineProfile::birthdayOf_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("gradeId");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("birthday");

    // Without a stored birthday the year is proposed as this year - 6 - grade id, here 2024 - 6 -
    // 2 = 2016, on the first of January. The next row gives 2031 - 6 - 0 = 2025.
    QTest::newRow("none, grade id 2") << QString() << 2 << u"2024-09-16"_s << u"2016-01-01"_s;
    QTest::newRow("none, grade id 0") << QString() << 0 << u"2031-01-01"_s << u"2025-01-01"_s;
    // Parts that are missing become 1, and the grade plays no role once a year can be read.
    QTest::newRow("year only") << u"2015"_s << 2 << u"2024-09-16"_s << u"2015-01-01"_s;
    QTest::newRow("year and month") << u"2015-3"_s << 2 << u"2024-09-16"_s << u"2015-03-01"_s;
    QTest::newRow("whole") << u"2016-09-17"_s << 2 << u"2024-09-16"_s << u"2016-09-17"_s;
    // Stored text that does not read as a date is not trusted in part.
    QTest::newRow("year unreadable") << u"abc-05-06"_s << 1 << u"2024-09-16"_s << u"2017-05-06"_s;
    // Without a '-' the whole text stands as one part that is not a number, so nothing of it is
    // used.
    QTest::newRow("other separator") << u"2015/05/06"_s << 2 << u"2024-09-16"_s << u"2016-01-01"_s;
    // Month and day are checked separately, and each falls back to 1. The year, which reads well,
    // is kept.
    QTest::newRow("month and day out of range") << u"2015-13-40"_s << 2 << u"2024-09-16"_s << u"2015-01-01"_s;
    // The day is checked against the month it belongs to: 30 is too much for February and becomes
    // 1, not the last day of the month.
    QTest::newRow("a day the month lacks") << u"2015-02-30"_s << 2 << u"2024-09-16"_s << u"2015-02-01"_s;
    // The leading '-' leaves the first part empty and shifts the others by one. The year is
    // proposed as 2016, 2015 is read as a month and becomes 1, and 02 is read as the day.
    QTest::newRow("negative year") << u"-2015-02-03"_s << 2 << u"2024-09-16"_s << u"2016-01-02"_s;
}

void TestMineProfile::birthdayOf()
{
    QFETCH(QString, stored);
    QFETCH(int, gradeId);
    QFETCH(QString, today);
    QFETCH(QString, birthday);
    const Form::Birthday read = Form::FunBirthdayOf(stored, gradeId, date(today));
    QCOMPARE(read.text(), birthday);
    // text() pads month and day to two digits, so it is compared with the ISO form above. The bare
    // numbers are compared here as well, so a right text cannot hide a wrong member.
    QCOMPARE(u"%1-%2-%3"_s.arg(read.year).arg(read.month).arg(read.day),
             u"%1-%2-%3"_s.arg(date(birthday).year()).arg(date(birthday).month()).arg(date(birthday).day()));
}

void TestMineProfile::age_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("age");

    // The years differ by 8, but the birthday has not come round yet, so the age is one less. On
    // the day itself the full 8 count.
    QTest::newRow("the day before") << u"2016-09-17"_s << u"2024-09-16"_s << 7;
    QTest::newRow("the birthday") << u"2016-09-17"_s << u"2024-09-17"_s << 8;
    QTest::newRow("an earlier month") << u"2016-09-17"_s << u"2024-08-30"_s << 7;
    QTest::newRow("a later month") << u"2016-09-17"_s << u"2024-10-01"_s << 8;
    QTest::newRow("this year") << u"2024-01-05"_s << u"2024-09-16"_s << 0;
    // 2024 - 2025 would be negative. A birthday in the future gives 0 instead.
    QTest::newRow("still to come") << u"2025-03-01"_s << u"2024-09-16"_s << 0;
}

void TestMineProfile::age()
{
    QFETCH(QString, birthday);
    QFETCH(QString, today);
    QFETCH(int, age);
    const QDate born = date(birthday);
    QCOMPARE(Form::FunAge({born.year(), born.month(), born.day()}, date(today)), age);
}

// --- the form ------------------------------------------------------------------------

void TestMineProfile::opening_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("hints"); // nickname, phone, e-mail
    QTest::addColumn<QList<int>>("frames");   // mark 1, mark 2, avatar

    // The mark of the chosen sex stands on frame 1 and the other on frame 2, while the avatar's
    // frame is the number of the sex itself.
    QTest::newRow("sex 1, no e-mail") << u"小明"_s << 1 << QString()
                                      << QStringList{QString(), QString(), u"请输入邮箱"_s} << QList<int>{1, 2, 1};
    QTest::newRow("sex 2, no nickname") << QString() << 2 << u"a@b.cn"_s
                                        << QStringList{u"请输入昵称"_s, QString(), QString()} << QList<int>{2, 1, 2};
}

void TestMineProfile::opening()
{
    QFETCH(QString, nickname);
    QFETCH(int, sex);
    QFETCH(QString, email);
    QFETCH(QStringList, hints);
    QFETCH(QList<int>, frames);
    Var_Basic::User_NickName = nickname;
    Var_Basic::User_Sex = sex;
    Var_Basic::User_Email = email;
    // Overrides the birthday from init(), so that the form has to propose one.
    Var_Basic::User_Birthday = QString();
    open();
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"设置"_s);
    QCOMPARE(field(u"mc_NickName"_s)->text(), nickname);
    QCOMPARE(field(u"mc_Phone"_s)->text(), u"13800000000"_s);
    QCOMPARE(field(u"mc_Email"_s)->text(), email);
    QCOMPARE((QStringList{hint(u"mc_NickName"_s), hint(u"mc_Phone"_s), hint(u"mc_Email"_s)}), hints);
    QCOMPARE((QList<int>{m_view->part<MovieClip>(u"mc_Sex1"_s)->currentFrame(),
                         m_view->part<MovieClip>(u"mc_Sex2"_s)->currentFrame(),
                         m_view->part<MovieClip>(u"mc_Avatar"_s)->currentFrame()}),
             frames);
    // Grade id 2 in 2024: proposed eight years back.
    QCOMPARE(birthdayShown(), u"2016-01-01"_s);
    // Opening only proposes a birthday; nothing is sent until the user saves.
    QVERIFY(sent(InfoTag).isEmpty());
}

void TestMineProfile::savesBothSteps()
{
    open();
    tap(m_view->part(u"btn_Sex2"_s));
    QCOMPARE(m_view->part<MovieClip>(u"mc_Avatar"_s)->currentFrame(), 2);
    // Typed and not left: the save reads the field all the same.
    type(u"mc_Email"_s, u"x@y.cn"_s);
    // Makes sure the field has not been left, or the case would no longer show that the save reads
    // a field still being edited.
    QVERIFY(field(u"mc_Email"_s)->hasFocus());
    save();
    QVERIFY(Show_Loading::isShown());
    // The caption belongs to the first of the two steps, which is under way right after the tap.
    QCOMPARE(Show_Loading::caption(), u"保存基本信息..."_s);
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(shownTips(m_view)->str_Tips, u"修改成功"_s);

    QCOMPARE(sent(InfoTag).size(), 1);
    // The day before the birthday: still seven.
    QCOMPARE(TestSupport::fieldLines(sent(InfoTag).first()),
             (QStringList{u"uid="_s + Session, u"nickname=小明"_s, u"age=7"_s, u"tel=13800000000"_s,
                          u"birthday=2016-09-17"_s, u"email=x@y.cn"_s}));
    // The sex goes in a request of its own after the profile, with nothing but the session and the
    // new value.
    QCOMPARE(sent(SexTag).size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent(SexTag).first()), (QStringList{u"uid="_s + Session, u"sex=2"_s}));
    // The globals take the new values only through the save; the e-mail was empty and the sex was
    // 1 before.
    QCOMPARE(Var_Basic::User_Email, u"x@y.cn"_s);
    QCOMPARE(Var_Basic::User_Age, 7);
    QCOMPARE(Var_Basic::User_Sex, 2);

    // The success dialog keeps the form open; its button is what leaves.
    QVERIFY(m_events.isEmpty());
    pressTipsButton(shownTips(m_view), 0);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineProfile::typedValuesEscaped()
{
    // Puts characters that XML reserves next to one outside the basic plane, and uses the same
    // text in all three typed fields.
    const QString typed = u"小&<b>\"😀"_s;
    open();
    type(u"mc_NickName"_s, typed);
    type(u"mc_Phone"_s, typed);
    type(u"mc_Email"_s, typed);
    save();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QCOMPARE(sent(InfoTag).size(), 1);
    const RecordedRequest request = sent(InfoTag).first();
    for (const QString &name : {u"nickname"_s, u"tel"_s, u"email"_s})
        QCOMPARE(TestSupport::field(request, name), typed);
    // The fields above are already unescaped, so the raw request is examined as well: a bare &
    // directly before a bare < must not be in it.
    QVERIFY(!request.rawXml.contains(u"&<"_s));
    // The piece stops before the quotation mark, so the test does not fix how that character is
    // written.
    QVERIFY(request.rawXml.contains(u"小&amp;&lt;b&gt;"_s));
    // The global holds the text as typed; the escaping belongs to the request alone.
    QCOMPARE(Var_Basic::User_NickName, typed);
}

// An empty nickname is caught on the form: a dialog asks for it, nothing is sent, and the stored
// name stays. Closing that dialog returns to the form rather than leaving it.
void TestMineProfile::emptyNickName()
{
    open();
    type(u"mc_NickName"_s, QString());
    // Leaving the emptied field brings its hint back.
    field(u"mc_Phone"_s)->setFocus();
    QCOMPARE(hint(u"mc_NickName"_s), u"请输入昵称"_s);
    QVERIFY(hint(u"mc_Phone"_s).isEmpty());
    save();
    // The refusal comes at once, so neither the loading display nor the dialog is waited for here.
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(shownTips(m_view));
    QCOMPARE(shownTips(m_view)->str_Tips, u"请填写您的昵称"_s);
    pressTipsButton(shownTips(m_view), 0);
    QVERIFY(!shownTips(m_view));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Looks at requests of any tag, since neither step may have started.
    QVERIFY(m_service->requests().isEmpty());
    QVERIFY(m_events.isEmpty());
    QCOMPARE(Var_Basic::User_NickName, u"小明"_s);
}

void TestMineProfile::failedSave_data()
{
    QTest::addColumn<StandInReply>("info");
    QTest::addColumn<StandInReply>("sex");
    // Tells whether the first step had succeeded when the save failed. Its values are then already
    // stored and are not taken back.
    QTest::addColumn<bool>("firstStored");

    // The sex is scripted to succeed in the first three rows, yet it must stay 1: a failed first
    // step ends the save.
    QTest::newRow("profile refused") << StandInReply::refused(u"不行"_s) << StandInReply::success() << false;
    QTest::newRow("profile lost") << StandInReply::dropConnection() << StandInReply::success() << false;
    QTest::newRow("profile unreadable") << StandInReply::garbage() << StandInReply::success() << false;
    QTest::newRow("sex refused") << StandInReply::success() << StandInReply::refused(u"不行"_s) << true;
    QTest::newRow("sex lost") << StandInReply::success() << StandInReply::dropConnection() << true;
}

void TestMineProfile::failedSave()
{
    QFETCH(StandInReply, info);
    QFETCH(StandInReply, sex);
    QFETCH(bool, firstStored);
    // Scripted for every request: the transport sends again on a dropped
    // connection.
    m_service->script(InfoTag, info);
    m_service->script(SexTag, sex);
    open();
    type(u"mc_NickName"_s, u"新名"_s);
    tap(m_view->part(u"btn_Sex2"_s));
    save();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(shownTips(m_view)->str_Tips, u"修改失败"_s);
    // The two steps are stored one by one. With the profile accepted and the sex refused, the new
    // nickname is in the globals while the sex is still the old one.
    QCOMPARE(Var_Basic::User_NickName, firstStored ? u"新名"_s : u"小明"_s);
    QCOMPARE(Var_Basic::User_Sex, 1);
    pressTipsButton(shownTips(m_view), 0);
    QVERIFY(m_events.isEmpty());
    // The form keeps what was typed, also where the global still holds the old name, so the user
    // can simply save again.
    QCOMPARE(field(u"mc_NickName"_s)->text(), u"新名"_s);

    // Another save sends both steps again.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Drops the requests of the failed save, so the counts of 1 below refer to the second save
    // alone. Both replies are scripted again afterwards.
    m_service->clear();
    m_service->script(InfoTag, StandInReply::success());
    m_service->script(SexTag, StandInReply::success());
    save();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    QCOMPARE(shownTips(m_view)->str_Tips, u"修改成功"_s);
    QCOMPARE(sent(InfoTag).size(), 1);
    // The second save does not pick up where the first one stopped: the profile is sent again even
    // where it had been accepted.
    QCOMPARE(sent(SexTag).size(), 1);
    QCOMPARE(Var_Basic::User_Sex, 2);
}

void TestMineProfile::calendar_data()
{
    QTest::addColumn<int>("tapDay"); // 0: dismissed by the back key
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<int>("age");

    // The third of September is already past on the fixed date of 16 September 2024, so the age
    // becomes 2024 - 2016 = 8. With the 17th it stays 7.
    QTest::newRow("a day tapped") << 3 << u"2016-09-03"_s << 8;
    QTest::newRow("dismissed") << 0 << u"2016-09-17"_s << 7;
}

void TestMineProfile::calendar()
{
    QFETCH(int, tapDay);
    QFETCH(QString, birthday);
    QFETCH(int, age);
    open();
    QCOMPARE(birthdayShown(), u"2016-09-17"_s);
    tap(m_view->birthdayButton());
    Face_Calendar *calendar = m_view->sprite_Calendar;
    QVERIFY(calendar);
    // The two offsets cancel out: 80 - 80 = 0.
    QCOMPARE(calendar->y(), 80.0);
    QCOMPARE(calendar->num_Show_Y, -80.0);
    // The calendar starts from the birthday on the form, not from today.
    QCOMPARE((QList<int>{calendar->int_Start_Year, calendar->int_Start_Month, calendar->int_Start_Date}),
             (QList<int>{2016, 9, 17}));
    // Paged away first: a dismissal must not take the page on show.
    tap(calendar->part(u"btn_Down_Month"_s));
    if (tapDay) {
        // Goes back to September, undoing the page turn above, so that the day is picked in the
        // month the table expects.
        tap(calendar->part(u"btn_Up_Month"_s));
        int cell = -1;
        for (int i = 0; i < Face_Calendar::CellCount && cell < 0; ++i) {
            // The number alone does not identify a cell, because days of a neighbouring month can
            // stand in the grid too. The role limits the search to the month on show, and the loop
            // stops at the first match.
            if (calendar->cellRole(i) == Face_Calendar::DayRole::ThisMonth && calendar->cellDay(i) == tapDay)
                cell = i;
        }
        tap(calendar->cell(cell));
    } else {
        // The same key that leaves the form closes only the calendar while it is open, as the
        // empty event list below confirms.
        m_key->press();
    }
    QVERIFY(!m_view->sprite_Calendar);
    QCOMPARE(birthdayShown(), birthday);
    QVERIFY(m_events.isEmpty());
    // The back key is the form's again.
    save();
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    // The request has to carry the date shown on the button, with the age worked out from it again
    // and not taken from the stored 7.
    QCOMPARE(TestSupport::field(sent(InfoTag).first(), u"birthday"_s), birthday);
    QCOMPARE(TestSupport::field(sent(InfoTag).first(), u"age"_s), QString::number(age));
    // Pressed while the success dialog is still open and its button untouched; the form is left
    // exactly once.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

// Leaving with the back key discards what was typed: no question is asked, nothing is sent, and
// the stored nickname remains.
void TestMineProfile::backKeyLeaves()
{
    open();
    type(u"mc_NickName"_s, u"不存"_s);
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    // Gives a save started by the exit the time to show up before the request list is checked.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests().isEmpty());
    QCOMPARE(Var_Basic::User_NickName, u"小明"_s);
}

QUELVA_TEST_MAIN(TestMineProfile)
#include "tst_mine_profile.moc"
