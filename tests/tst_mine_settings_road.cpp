// The settings through the real screens against the stand-in service's demo:
// the demo account from the dashboard into the menu, the profile with a day
// picked on the calendar, the grade, the password, the questions per run, the
// introduction and the version dialog, then the sign-out to the start screen;
// a one-tap guest from the hub's advice through the rename to its sign-out
// panel and a restart that signs nobody in; and the joins between the menu
// and its screens: the way back, and a save that fails or is never answered.
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Mine/Face/Face_M_ChangeUserName.h"
#include "Mine/Face/Face_M_Detail.h"
#include "Mine/Face/Face_M_Set.h"
#include "Mine/Face/Face_M_SetExamDoNum.h"
#include "Mine/Face/Face_M_SetInformation.h"
#include "Mine/Face/Face_M_SetPassword.h"
#include "Mine/Face/Face_M_SetStudyGrade.h"
#include "Mine/Face/Face_M_SetSystem.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_RegisterOver.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"
#include "Public/Var/Var_Net.h"
#include "Varnek_Phone.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestDrill.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

const QString Login = QStringLiteral("user.PCLogin");
const QString InfoTag = QStringLiteral("user.PCUpdUinfo");
const QString GradeTag = QStringLiteral("user.ST_UpdNianji");
const QString PasswordTag = QStringLiteral("user.PCUpdPsd");
const QString DoNumTag = QStringLiteral("user.DX_UpdCntpertime");
const QString RenameTag = QStringLiteral("user.User_UpdUname");
const QString NameCheckTag = QStringLiteral("user.PCUNAMECK");
const QString HubTag = QStringLiteral("user.DX_GetHomePage");
const QString RunTag = QStringLiteral("user.K2E_GetDxTopics");
const QString DemoPassword = QStringLiteral("123456");
// The demo's homophone exercise, first on the hub.
constexpr int HomophoneId = 101;

QString textOf(const DisplayObject *parent, const QString &path)
{
    const auto *screen = qobject_cast<const SymbolScreen *>(parent);
    auto *field = screen ? screen->part<TextField>(path)
                         : parent ? qobject_cast<TextField *>(parent->findByPath(path)) : nullptr;
    return field ? field->text() : QStringLiteral("<missing %1>").arg(path);
}

DisplayObject *backArrow(const SymbolScreen *view)
{
    return view && view->sprite_Top && view->sprite_Top->sprite_Top
               ? view->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit"))
               : nullptr;
}

// The setting screens the menu opens, by their row.
enum class Screen { Profile, Grade, Password, UserName, DoNum };

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestMineSettingsRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoRoad();
    void guestRoad();
    void backToMenu_data();
    void backToMenu();
    void backToDashboard_data();
    void backToDashboard();
    void failedSave_data();
    void failedSave();

private:
    // Signs the demo account in as the start screen would, then the hub.
    [[nodiscard]] bool signInDemo();
    // From the hub on show, its tab, then the dashboard's 设置.
    Face_M_Detail *openDashboard();
    Face_M_Set *openMenu();
    // Taps the menu's row of that text and waits for the screen it opens.
    template<typename T>
    T *openRow(const QString &text)
    {
        auto *menu = shown<Face_M_Set>();
        if (!menu)
            return nullptr;
        const qsizetype at = menu->arr_Row_Text.indexOf(text);
        if (at < 0)
            return nullptr;
        tap(menu->arr_Movie.value(at));
        if (!QTest::qWaitFor([this] { return shown<T>() != nullptr; }, WaitMs))
            return nullptr;
        return shown<T>();
    }
    SymbolScreen *openScreen(Screen screen);
    // A finger's tap: unlike the mouse's, it gives a field the focus.
    void touch(DisplayObject *object);
    // Types into the field after a touch on it; the field keeps the focus.
    void type(TextField *field, const QString &text);
    void pressTips(Face_Tips *dialog, int index = 0);
    // A new stage with a new shell on it, as at a launch: memory holds
    // only what the local files give back.
    [[nodiscard]] Face_Start *restart();
    QByteArray readAccounts() const;

    std::optional<TestDrills> m_drills;
    std::unique_ptr<QTemporaryDir> m_dir;
    TestProtectedStore *m_store = nullptr;
};

void TestMineSettingsRoad::initTestCase()
{
    initRoad(TestSupport::Device::Keyboard);
}

void TestMineSettingsRoad::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Local_Get_Data::setStorageDir(m_dir->path());
    m_store = new TestProtectedStore;
    ProtectedStore::setInstance(m_store);
    QVERIFY(setUpRoad());
    m_drills.emplace();
    // Fields take the focus only in an active window.
    m_stage->show();
    m_stage->view()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_stage->view()));
}

void TestMineSettingsRoad::cleanup()
{
    m_drills.reset();
    tearDownRoad();
    ProtectedStore::setInstance(nullptr);
    delete m_store;
    m_store = nullptr;
    Local_Get_Data::setStorageDir({});
    m_dir.reset();
}

bool TestMineSettingsRoad::signInDemo()
{
    // The local file names and the installed version, as a launch sets
    // them; the installation's first start recorded that version, so a
    // restart has no update notes to show before the start screen.
    Var_Local();
    Var_Basic::Version_Instal = Local_Get_Data::FunGetInstalXML(QStringLiteral("Version.xml"))
                                    .documentElement()
                                    .firstChildElement(QStringLiteral("version"))
                                    .text();
    Var_Basic::App_Version_Instal = Var_Basic::Version_Instal;
    Var_Basic::Login_Type = 1;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::User_Lister_Num = 1;
    Var_Basic::User_Lister_Type = {1};
    Var_Basic::User_Lister_Name = {QStringLiteral("demo")};
    Var_Basic::User_Lister_Password = {DemoPassword};
    // The newest version has the installed one's number before "V".
    Var_Basic::Version_Net = Var_Basic::Version_Instal + QStringLiteral("V9");
    return !Var_Basic::Version_Instal.isEmpty() && openHub() && waitIdle();
}

Face_M_Detail *TestMineSettingsRoad::openDashboard()
{
    auto *hub = shown<Face_HomePage>();
    if (!hub || !waitIdle())
        return nullptr;
    tap(hub->part(QStringLiteral("mc_Down.mc_Mine")));
    if (!QTest::qWaitFor([this] { return shown<Face_M_Detail>() != nullptr; }, WaitMs) || !waitIdle())
        return nullptr;
    return shown<Face_M_Detail>();
}

Face_M_Set *TestMineSettingsRoad::openMenu()
{
    Face_M_Detail *dashboard = shown<Face_M_Detail>() ? shown<Face_M_Detail>() : openDashboard();
    if (!dashboard || !waitIdle())
        return nullptr;
    tap(dashboard->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    if (!QTest::qWaitFor([this] { return shown<Face_M_Set>() != nullptr; }, WaitMs) || !waitIdle())
        return nullptr;
    return shown<Face_M_Set>();
}

SymbolScreen *TestMineSettingsRoad::openScreen(Screen screen)
{
    switch (screen) {
    case Screen::Profile: return openRow<Face_M_SetInformation>(QStringLiteral("修改基本信息"));
    case Screen::Grade: return openRow<Face_M_SetStudyGrade>(QStringLiteral("修改年级"));
    case Screen::Password: return openRow<Face_M_SetPassword>(QStringLiteral("修改密码"));
    case Screen::UserName: return openRow<Face_M_ChangeUserName>(QStringLiteral("修改用户名"));
    case Screen::DoNum: return openRow<Face_M_SetExamDoNum>(QStringLiteral("练习设置"));
    }
    return nullptr;
}

void TestMineSettingsRoad::touch(DisplayObject *object)
{
    QVERIFY(object);
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at, 1);
    m_stage->pointerUp(at, 1);
}

void TestMineSettingsRoad::type(TextField *field, const QString &text)
{
    QVERIFY(field);
    touch(field);
    QTRY_VERIFY(field->hasFocus());
    qobject_cast<QLineEdit *>(field->editor())->clear();
    TestSupport::typeText(field, text);
}

void TestMineSettingsRoad::pressTips(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

Face_Start *TestMineSettingsRoad::restart()
{
    Show_Face::FunEmptyFace();
    Show_Loading::FunRemove();
    m_stage.reset();
    TestSupport::flushDeletes();
    Var_Basic::Login_Type = -1;
    Var_Basic::Login_Has_Start = 0;
    Var_Basic::Version_Net.clear();
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 60);
    m_stage->root()->addChild(new Varnek_Phone(1));
    m_stage->show();
    m_stage->view()->activateWindow();
    if (!QTest::qWaitForWindowActive(m_stage->view()))
        return nullptr;
    if (!QTest::qWaitFor([this] { return shown<Face_Start>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_Start>();
}

QByteArray TestMineSettingsRoad::readAccounts() const
{
    QFile file(m_dir->filePath(QStringLiteral("UserLister.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- the demo account's road -------------------------------------------------------------

void TestMineSettingsRoad::demoRoad()
{
    QVERIFY(signInDemo());
    QPointer<Face_M_Set> menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->arr_Row_Text,
             (QStringList{QStringLiteral("修改基本信息"), QStringLiteral("修改密码"), QStringLiteral("修改年级"),
                          QStringLiteral("练习设置"), QStringLiteral("功能介绍"), QStringLiteral("版本更新"),
                          QStringLiteral("退出当前账号")}));

    // The profile: a new nickname and a day picked on the calendar.
    auto *profile = openRow<Face_M_SetInformation>(QStringLiteral("修改基本信息"));
    QVERIFY(profile);
    QVERIFY(waitIdle());
    const QString nickname = QStringLiteral("小明&<1");
    type(profile->nickNameField(), nickname);
    tap(profile->birthdayButton());
    QPointer<Face_Calendar> calendar = profile->sprite_Calendar;
    QVERIFY(calendar);
    int cell = -1;
    for (int i = 0; i < Face_Calendar::CellCount && cell < 0; ++i) {
        if (calendar->cellRole(i) == Face_Calendar::DayRole::ThisMonth && calendar->cellDay(i) == 3)
            cell = i;
    }
    QVERIFY(cell >= 0);
    const QString birthday = QStringLiteral("%1-%2-03")
                                 .arg(calendar->int_Now_Year, 4, 10, QLatin1Char('0'))
                                 .arg(calendar->int_Now_Month, 2, 10, QLatin1Char('0'));
    tap(calendar->cell(cell));
    TestSupport::flushDeletes();
    QVERIFY(!calendar);
    m_service->clear();
    tap(profile->movie_SaveBtn);
    QTRY_VERIFY_WITH_TIMEOUT(profile->sprite_Tips, WaitMs);
    QCOMPARE(m_service->requests(InfoTag).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(InfoTag).first(), QStringLiteral("birthday")), birthday);
    QCOMPARE(TestSupport::field(m_service->requests(InfoTag).first(), QStringLiteral("nickname")), nickname);
    QCOMPARE(Var_Basic::User_Birthday, birthday);
    QVERIFY(waitIdle());
    pressTips(profile->sprite_Tips);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Set>(), WaitMs);

    // The grade: the hub's data are for the old one now.
    auto *grade = openRow<Face_M_SetStudyGrade>(QStringLiteral("修改年级"));
    QVERIFY(grade);
    QVERIFY(waitIdle());
    tap(grade->gradeButton());
    QVERIFY(grade->sprite_Choose);
    // The last row in sight under the chooser's mask, another grade than the
    // current one.
    const int current = Var_Basic::User_Grade_Id * 2 + Var_Basic::User_Grace_Semester - 1;
    int row = -1;
    for (int i = 0; i < grade->sprite_Choose->arr_Movie.size(); ++i) {
        MovieClip *item = grade->sprite_Choose->arr_Movie.at(i);
        DisplayObject *hit = m_stage->root()->hitTest(item->localToStage(item->bounds().center()));
        if (i != current && hit && (hit == item || item->isAncestorOf(hit)))
            row = i;
    }
    QVERIFY(row >= 0);
    const QString gradeName = Face_M_Detail::arr_Grade_Name.at(row);
    tap(grade->sprite_Choose->arr_Movie.value(row));
    QVERIFY(!grade->sprite_Choose);
    tap(grade->movie_SaveBtn);
    QTRY_VERIFY_WITH_TIMEOUT(grade->sprite_Tips, WaitMs);
    QCOMPARE(Var_Basic::User_Grade_Id, row / 2);
    QCOMPARE(Var_Basic::User_Grace_Semester, row % 2 + 1);
    QCOMPARE(Var_Net::Net_HomePage_Success, int(LoadState::NotLoaded));
    QVERIFY(waitIdle());
    pressTips(grade->sprite_Tips);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Set>(), WaitMs);

    // The password: old, new and repeat typed, then "修  改".
    auto *password = openRow<Face_M_SetPassword>(QStringLiteral("修改密码"));
    QVERIFY(password);
    QVERIFY(waitIdle());
    const QString newPassword = QStringLiteral("n&<w1");
    type(password->rowField(QStringLiteral("mc_Password_Old")), DemoPassword);
    type(password->rowField(QStringLiteral("mc_Password_New")), newPassword);
    type(password->rowField(QStringLiteral("mc_Password_Again")), newPassword);
    tap(password->movie_ChangeBtn);
    QTRY_VERIFY_WITH_TIMEOUT(password->sprite_Tips, WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(PasswordTag).first(), QStringLiteral("password_new")), newPassword);
    QCOMPARE(Var_Basic::User_Password, newPassword);
    QVERIFY(waitIdle());
    pressTips(password->sprite_Tips);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Set>(), WaitMs);
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("demo"))), newPassword);

    // Questions per run: 15 marked at once, and sent.
    auto *doNum = openRow<Face_M_SetExamDoNum>(QStringLiteral("练习设置"));
    QVERIFY(doNum);
    QVERIFY(waitIdle());
    tap(doNum->part(QStringLiteral("mc_ExamDoNum.btn_Num1")));
    QCOMPARE(Var_Basic::Set_Exam_DoNum, 15);
    QTRY_COMPARE(m_service->requests(DoNumTag).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(DoNumTag).first(), QStringLiteral("cntpertime")),
             QStringLiteral("15"));
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Set>(), WaitMs);

    // The introduction over the menu, closed by the back key.
    menu = shown<Face_M_Set>();
    QVERIFY(waitIdle());
    tap(menu->arr_Movie.value(menu->arr_Row_Text.indexOf(QStringLiteral("功能介绍"))));
    QVERIFY(menu->sprite_Introduction);
    m_key->press();
    TestSupport::flushDeletes();
    QVERIFY(!menu->sprite_Introduction);
    QCOMPARE(shown<Face_M_Set>(), menu.data());

    // The version dialog: the newest has the same number before "V".
    tap(menu->arr_Movie.value(menu->arr_Row_Text.indexOf(QStringLiteral("版本更新"))));
    QVERIFY(menu->sprite_Version_Tips);
    QVERIFY(textOf(menu->sprite_Version_Tips->sprite_Tips, QStringLiteral("mc_Show.txt_Tips"))
                .contains(QStringLiteral("已经是最新版本")));
    pressTips(menu->sprite_Version_Tips);
    TestSupport::flushDeletes();
    QVERIFY(!menu->sprite_Version_Tips);

    // Back to the dashboard: the new nickname and grade.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    Face_M_Detail *dashboard = shown<Face_M_Detail>();
    QCOMPARE(textOf(dashboard, QStringLiteral("mc_NickName.txt_NickName")), nickname);
    QCOMPARE(textOf(dashboard, QStringLiteral("mc_Grade.txt_Grade")), gradeName);

    // The hub loads again for the new grade; its next run has 15 questions.
    QVERIFY(waitIdle());
    m_service->clear();
    tap(dashboard->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>() && Var_Net::Net_HomePage_Success == int(LoadState::Loaded),
                             WaitMs);
    QCOMPARE(m_service->requests(HubTag).size(), 1);
    QVERIFY(waitIdle());
    Face_HP_Exercise_Detail *detail = openDetail(HomophoneId);
    QVERIFY(detail);
    // The run of the wrong questions is the one cut to the run length; the
    // demo exercise has fewer than that open, so all of them come.
    tap(detail->part(QStringLiteral("mc_Explanation.btn_Wrong")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Language_Answer>(), WaitMs);
    QCOMPARE(m_service->requests(RunTag).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(RunTag).first(), QStringLiteral("cntpertime")),
             QStringLiteral("15"));
    QVERIFY(Var_Language::L_Exam_Num > 0 && Var_Language::L_Exam_Num <= 15);
    auto *drill = qobject_cast<TestDrill *>(shown<Face_Language_Answer>()->sprite_Drill.data());
    QVERIFY(drill);
    drill->exit();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Detail>(), WaitMs);
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);

    // Sign-out: the account's name is given, its password typed.
    menu = openMenu();
    QVERIFY(menu);
    tap(menu->arr_Movie.value(menu->arr_Row_Text.indexOf(QStringLiteral("退出当前账号"))));
    QVERIFY(menu->sprite_ExitTips);
    auto *exitPassword = qobject_cast<TextField *>(
        menu->sprite_ExitTips->findByPath(QStringLiteral("mc_Panel.mc_Account.txt_Password")));
    type(exitPassword, newPassword);
    m_service->clear();
    tap(menu->sprite_ExitTips->findByPath(QStringLiteral("mc_Panel.btn_Yes")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Start>(), WaitMs);
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(Login).isEmpty());
    QCOMPARE(Var_Basic::Login_Type, 0);
    QVERIFY(readAccounts().contains("demo"));

    // Nobody signed in: the start screen offers its introduction.
    QVERIFY(shown<Face_Start>()->sprite_Introduction);

    // A restart after the sign-out shows the start screen and signs nobody in.
    m_service->clear();
    Face_Start *start = restart();
    QVERIFY(start);
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(Login).isEmpty());
    QCOMPARE(Var_Basic::Login_Type, 0);
    QCOMPARE(start->nameField()->text(), QString());
    QVERIFY(start->sprite_Introduction);
    m_key->press();
    TestSupport::flushDeletes();

    // Signing in needs the new password; the service kept the profile, the
    // grade and the run length.
    tap(start->part(QStringLiteral("mc_Choose.btn_Login")));
    start->nameField()->setText(QStringLiteral("demo"));
    start->passwordField()->setText(DemoPassword);
    tap(start->part(QStringLiteral("mc_Login.mc_Show.btn_Yes")));
    QTRY_COMPARE_WITH_TIMEOUT(start->tipsField()->text(), QStringLiteral("账号或密码错误"), WaitMs);
    QVERIFY(waitIdle());
    start->passwordField()->setText(newPassword);
    Var_Basic::User_Birthday.clear();
    tap(start->part(QStringLiteral("mc_Login.mc_Show.btn_Yes")));
    // The user record comes after the sign-in.
    QTRY_COMPARE_WITH_TIMEOUT(Var_Basic::User_Birthday, birthday, WaitMs);
    QVERIFY(waitIdle());
    QCOMPARE(Var_Basic::User_NickName, nickname);
    QCOMPARE(Var_Basic::User_Grade_Id, row / 2);
    QCOMPARE(Var_Basic::User_Grace_Semester, row % 2 + 1);
    QCOMPARE(Var_Basic::Set_Exam_DoNum, 15);
}

// --- a one-tap guest ---------------------------------------------------------------------

void TestMineSettingsRoad::guestRoad()
{
    Face_Start *start = restart();
    QVERIFY(start);
    QVERIFY(waitIdle());
    if (start->sprite_Introduction) {
        m_key->press();
        TestSupport::flushDeletes();
    }
    tap(start->part(QStringLiteral("mc_Choose.btn_Stroll")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_RegisterOver>(), WaitMs);
    const QString generated = Var_Basic::User_Name;
    const QString guestPassword = Settings::current().guestPassword;
    Face_RegisterOver *form = shown<Face_RegisterOver>();
    QVERIFY(waitIdle());
    form->nickNameField()->setText(QStringLiteral("小星"));
    tap(form->gradeField());
    QVERIFY(form->sprite_Choose);
    tap(form->sprite_Choose->arr_Movie.value(Face_RegisterOver::FunGradeIndex(1, 2)));
    tap(form->sprite_Btn);

    // The hub advises the change once; its confirmation lays the form over it.
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>() && shown<Face_HomePage>()->sprite_Change_Tips, WaitMs);
    QPointer<Face_HomePage> hub = shown<Face_HomePage>();
    QVERIFY(waitIdle());
    pressTips(hub->sprite_Change_Tips, 0);
    QTRY_VERIFY(hub->sprite_ChangeUserName);
    QPointer<Face_M_ChangeUserName> rename = hub->sprite_ChangeUserName;
    const QString name = QStringLiteral("xiaoxing8");
    type(rename->nameField(), name);
    // The next field's tap ends the name's typing: its check goes out.
    touch(rename->passwordField());
    QTRY_VERIFY(rename->passwordField()->hasFocus());
    QVERIFY(waitIdle());
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(NameCheckTag).size(), 1, WaitMs);
    // The service may have the check before the answer is read: "修  改" would then only say
    // the name is still being checked.
    QTRY_COMPARE_WITH_TIMEOUT(rename->nameCheck(), Face_M_ChangeUserName::NameCheck::Free, WaitMs);
    QVERIFY(waitIdle());
    // The hub may still be loading its exercises under the form: the overlay takes no tap.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    tap(rename->movie_ChangeBtn);
    QTRY_VERIFY2_WITH_TIMEOUT(rename->sprite_Tips, qPrintable(rename->tipsField()->text()), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(RenameTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), QStringLiteral("username")), name);
    QCOMPARE(Var_Basic::User_Name, name);
    QCOMPARE(Var_Basic::User_Name_CanChange, 0);
    QVERIFY(waitIdle());
    pressTips(rename->sprite_Tips);
    TestSupport::flushDeletes();
    QVERIFY(!rename);
    QCOMPARE(shown<Face_HomePage>(), hub.data());

    // The menu offers no second change; the sign-out panel gives the new name.
    Face_M_Set *menu = openMenu();
    QVERIFY(menu);
    QVERIFY(!menu->arr_Row_Text.contains(QStringLiteral("修改用户名")));
    tap(menu->arr_Movie.value(menu->arr_Row_Text.indexOf(QStringLiteral("退出当前账号"))));
    QVERIFY(menu->sprite_ExitTips);
    QCOMPARE(textOf(menu->sprite_ExitTips, QStringLiteral("mc_Panel.mc_Account.txt_UserName")), name);
    auto *exitPassword = qobject_cast<TextField *>(
        menu->sprite_ExitTips->findByPath(QStringLiteral("mc_Panel.mc_Account.txt_Password")));
    QVERIFY(exitPassword);
    QCOMPARE(qobject_cast<QLineEdit *>(exitPassword->editor())->echoMode(), QLineEdit::Password);
    type(exitPassword, guestPassword);
    tap(menu->sprite_ExitTips->findByPath(QStringLiteral("mc_Panel.btn_Yes")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Start>(), WaitMs);
    QVERIFY(waitIdle());

    // A restart signs nobody in; the service knows the new name, not the
    // old, and advises no more.
    m_service->clear();
    start = restart();
    QVERIFY(start);
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(Login).isEmpty());
    QCOMPARE(Var_Basic::Login_Type, 0);
    QVERIFY(start->sprite_Introduction);
    m_key->press();
    TestSupport::flushDeletes();
    tap(start->part(QStringLiteral("mc_Choose.btn_Login")));
    start->nameField()->setText(generated);
    start->passwordField()->setText(guestPassword);
    tap(start->part(QStringLiteral("mc_Login.mc_Show.btn_Yes")));
    QTRY_COMPARE_WITH_TIMEOUT(start->tipsField()->text(), QStringLiteral("账号或密码错误"), WaitMs);
    QVERIFY(waitIdle());
    start->nameField()->setText(name);
    tap(start->part(QStringLiteral("mc_Login.mc_Show.btn_Yes")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>() && Var_Net::Net_HomePage_Success == int(LoadState::Loaded),
                             WaitMs);
    QVERIFY(waitIdle());
    QCOMPARE(Var_Basic::User_Name_CanChange, 0);
    QVERIFY(!shown<Face_HomePage>()->sprite_Change_Tips);
}

// --- the joins between the menu and its screens -------------------------------------------

void TestMineSettingsRoad::backToMenu_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<bool>("byArrow");
    QTest::newRow("profile, back key") << Screen::Profile << false;
    QTest::newRow("profile, back arrow") << Screen::Profile << true;
    QTest::newRow("grade, back key") << Screen::Grade << false;
    QTest::newRow("grade, back arrow") << Screen::Grade << true;
    QTest::newRow("password, back key") << Screen::Password << false;
    QTest::newRow("password, back arrow") << Screen::Password << true;
    QTest::newRow("user name, back key") << Screen::UserName << false;
    QTest::newRow("user name, back arrow") << Screen::UserName << true;
    QTest::newRow("questions, back key") << Screen::DoNum << false;
    QTest::newRow("questions, back arrow") << Screen::DoNum << true;
}

void TestMineSettingsRoad::backToMenu()
{
    QFETCH(Screen, screen);
    QFETCH(bool, byArrow);
    QVERIFY(signInDemo());
    // The demo account may change its name for this test.
    Var_Basic::User_Name_CanChange = 1;
    QVERIFY(openMenu());
    QPointer<SymbolScreen> view = openScreen(screen);
    QVERIFY(view);
    QVERIFY(waitIdle());
    if (byArrow)
        tap(backArrow(view));
    else
        m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Set>(), WaitMs);
    QTRY_VERIFY(!view || !view->screen());
    // The new menu holds the key: it leads on to the dashboard.
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
}

void TestMineSettingsRoad::backToDashboard_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<bool>("byArrow");
    QTest::newRow("profile, back key") << QStringLiteral("mc_NickName") << false;
    QTest::newRow("profile, back arrow") << QStringLiteral("mc_NickName") << true;
    QTest::newRow("grade, back key") << QStringLiteral("mc_Grade") << false;
    QTest::newRow("grade, back arrow") << QStringLiteral("mc_Grade") << true;
}

void TestMineSettingsRoad::backToDashboard()
{
    QFETCH(QString, door);
    QFETCH(bool, byArrow);
    QVERIFY(signInDemo());
    QPointer<Face_M_Detail> dashboard = openDashboard();
    QVERIFY(dashboard);
    tap(dashboard->part(door));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_SetInformation>() || shown<Face_M_SetStudyGrade>(), WaitMs);
    QPointer<SymbolScreen> view = shown<SymbolScreen>();
    QVERIFY(waitIdle());
    if (byArrow)
        tap(backArrow(view));
    else
        m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    QTRY_VERIFY(!view || !view->screen());
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(shown<Face_M_Detail>()->sprite_Exit_Tips);
}

void TestMineSettingsRoad::failedSave_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("answered"); // refused, or never answered
    QTest::addColumn<QString>("message");
    for (bool answered : {true, false}) {
        const char *how = answered ? "refused" : "never answered";
        QTest::addRow("profile, %s", how) << Screen::Profile << InfoTag << answered << QStringLiteral("修改失败");
        QTest::addRow("grade, %s", how) << Screen::Grade << GradeTag << answered << QStringLiteral("设置失败");
        QTest::addRow("password, %s", how) << Screen::Password << PasswordTag << answered
                                           << QStringLiteral("修改密码失败");
    }
}

void TestMineSettingsRoad::failedSave()
{
    QFETCH(Screen, screen);
    QFETCH(QString, tag);
    QFETCH(bool, answered);
    QFETCH(QString, message);
    QVERIFY(signInDemo());
    Var_Basic::User_Name_CanChange = 1;
    QVERIFY(openMenu());
    QPointer<SymbolScreen> view = openScreen(screen);
    QVERIFY(view);
    QVERIFY(waitIdle());
    m_service->script(tag, answered ? StandInReply::refused(QStringLiteral("不行")) : StandInReply::neverAnswer());

    Face_Tips *tips = nullptr;
    TextField *line = nullptr;
    switch (screen) {
    case Screen::Profile: {
        auto *profile = qobject_cast<Face_M_SetInformation *>(view.data());
        tap(profile->movie_SaveBtn);
        QTRY_VERIFY_WITH_TIMEOUT(profile->sprite_Tips, WaitMs);
        tips = profile->sprite_Tips;
        break;
    }
    case Screen::Grade: {
        auto *grade = qobject_cast<Face_M_SetStudyGrade *>(view.data());
        tap(grade->movie_SaveBtn);
        QTRY_VERIFY_WITH_TIMEOUT(grade->sprite_Tips, WaitMs);
        tips = grade->sprite_Tips;
        break;
    }
    case Screen::Password: {
        auto *password = qobject_cast<Face_M_SetPassword *>(view.data());
        type(password->rowField(QStringLiteral("mc_Password_Old")), DemoPassword);
        type(password->rowField(QStringLiteral("mc_Password_New")), QStringLiteral("n1"));
        type(password->rowField(QStringLiteral("mc_Password_Again")), QStringLiteral("n1"));
        tap(password->movie_ChangeBtn);
        QVERIFY(Show_Loading::isShown());
        QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
        line = password->rowTips(QStringLiteral("mc_Password_Old"));
        QCOMPARE(password->tipsField()->text(), QString());
        break;
    }
    case Screen::UserName:
    case Screen::DoNum: break;
    }
    QCOMPARE(m_service->requests(tag).size(), 1);
    QVERIFY(!Show_Loading::isShown());
    if (tips) {
        QCOMPARE(textOf(tips->sprite_Tips, QStringLiteral("mc_Show.txt_Tips")), message);
        QVERIFY(waitIdle());
        pressTips(tips);
        TestSupport::flushDeletes();
    } else {
        QVERIFY(line);
        QCOMPARE(line->text(), message);
    }
    QCOMPARE(shown<SymbolScreen>(), view.data());

    // The screen holds the back key again: it leads to the menu.
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Set>(), WaitMs);
    QTRY_VERIFY(!view || !view->screen());
}

QUELVA_TEST_MAIN(TestMineSettingsRoad)
#include "tst_mine_settings_road.moc"
