// The start controller and the start screen against the stand-in service:
// local files and update notes, the automatic action by the remembered login
// type, the account panel and its messages, the guest account, QQ and Weibo
// through the web view, the exit dialog and the hand-over after sign-in.
#include "Platform/AppState.h"
#include "Platform/MovieClip.h"
#include "Platform/BackKey.h"
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Platform/WebView.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Register.h"
#include "Public/Face/Face_RegisterOver.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_VersionUpData.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Show/Show_Start.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "Varnek_Phone.h"
#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/SceneDump.h"
#include "support/Settle.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

// Given to the fixture and to the demo service as their time limit. Waits that must outlast a
// request running into it use five times as much, 3000 ms.
constexpr int TimeoutMs = 600;
const QString Login = QStringLiteral("user.PCLogin");
const QString OpenId = QStringLiteral("user.CG_Openidck");
const QString UserInfo = QStringLiteral("user.GetUInfo");
// An Android launch sends this by itself, so the tests that compare the list of requests pass it
// to tags() to have it left out.
const QString Version = QStringLiteral("user.GetVersionSS");

struct Account
{
    QString name;
    QString password;
    // 1 marks the current account, whose name and password fill the panel; the others have 0.
    int type = 0;
};

// A sign-in answer. Later requests send the ssid, sess-1, in their uid field and not the number
// 42. With firstlogin 0 the user record is fetched next.
StandInReply signedIn(int firstLogin = 0)
{
    return StandInReply::success(QStringLiteral("<uid>42</uid><ssid>sess-1</ssid><firstlogin>%1</firstlogin>")
                                     .arg(firstLogin));
}

} // namespace

// The start code keeps its state in statics such as Var_Basic and Show_Face, which outlive a test.
// init() therefore sets back the ones that matter here, and the helpers below look up what is on
// show now instead of keeping pointers to it.
class TestStart : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // controller
    void newInstallation();
    void updateNotes_data();
    void updateNotes();
    void unreadableInstalledVersion_data();
    void unreadableInstalledVersion();
    void versionFetch_data();
    void versionFetch();
    void versionAnswerOfOldShellIgnored();
    void previousScreenRemovedOnlyWhenStartShows();

    // automatic action
    void automaticAction_data();
    void automaticAction();
    void openIdRefused_data();
    void openIdRefused();
    void withoutStoredSecrets_data();
    void withoutStoredSecrets();

    // account panel
    void panelFieldsAndMasking();
    void emptyInputs_data();
    void emptyInputs();
    void accountFailures_data();
    void accountFailures();
    void hostileRepliesFailAsUnreadable_data();
    void hostileRepliesFailAsUnreadable();
    void accountSignInHandsOver();
    void userRecordFailureLeavesScreenUsable();
    void backdropHidesPanel();
    void scene();

    // guest, QQ and Weibo
    void guest();
    void guestFailure();
    void registerButtonOpensRegistration();
    void otherLogin_data();
    void otherLogin();
    void otherLoginFailure();
    void webViewClosing_data();
    void webViewClosing();
    void webViewRect_data();
    void webViewRect();

    // the demo data of the stand-in
    void demoAccountRoad();
    void demoGuestRoad();

    // back key
    void exitDialog_data();
    void exitDialog();
    void backKeyOverOpenPanel();

private:
    // Writes the files a former run would have left; call it before launch().
    void remember(int loginType, const QString &openId, const QList<Account> &accounts);
    Face_Start *launch(int systemType = 1);
    // The default point stands for the centre of the object.
    void click(DisplayObject *object, QPointF local = QPointF(-1, -1));
    void clickPath(const QString &path);
    bool visible(const QString &path) const;
    Face_Tips *tipsOn(DisplayObject *owner) const;
    Face_VersionUpData *notes() const;
    Face_RegisterOver *registerOver() const
    {
        return qobject_cast<Face_RegisterOver *>(Show_Face::sprite_Show.data());
    }
    bool startDemoService();

    TestBackKey *m_key = nullptr;
    TestAppState *m_app = nullptr;
    // The version text of the Version.xml that comes with the program; a recorded version equal to
    // it means that no update took place.
    QString m_installed;
    // How often the next screen was asked for since the last launch or reset, which is how the
    // tests see that a sign-in went through.
    int m_nextFaces = 0;
    // Whether the loading overlay was up when the next screen was asked for.
    bool m_loadingAtNextFace = false;
    int m_elsewhere = 0; // the flag as the start screen finds it
};

void TestStart::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::WebView);
    m_key = devices.backKey;
    m_app = devices.appState;
    // A missing element anywhere in this chain gives a null element and at last an empty text,
    // which the check below catches before any test compares versions.
    m_installed = Local_Get_Data::FunGetInstalXML(QStringLiteral("Version.xml"))
                      .documentElement()
                      .firstChildElement(QStringLiteral("version"))
                      .text();
    QVERIFY(!m_installed.isEmpty());
}

void TestStart::init()
{
    TestSupport::failOnMissingParts();
    QVERIFY(setUp(TimeoutMs));
    // Answers the version fetch of an Android launch; tests that need another answer script the
    // same tag again.
    m_service->script(Version, StandInReply::success(
                                   QStringLiteral("<version>9V1.0</version><url>http://dl.example/q.apk</url>")));

    // These statics would otherwise carry the accounts and the login type of one test into the
    // next, and its start screen would act on them.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::Login_Has_First = 0;
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    Var_Basic::User_Name.clear();
    Var_Basic::User_Password.clear();
    Var_Basic::Version_Net_Address.clear();
    Var_Net();
    m_nextFaces = 0;
    m_loadingAtNextFace = false;
    m_elsewhere = 0;
}

void TestStart::cleanup()
{
    // The stage goes first, with the screen on it. Views still open are deleted after that,
    // because tests count TestWebView::open() and expect to begin with none.
    closeStage();
    for (TestWebView *view : TestWebView::open())
        delete view;
    tearDown();
}

void TestStart::remember(int loginType, const QString &openId, const QList<Account> &accounts)
{
    Var_Basic::Login_Type = loginType;
    Var_Basic::Login_OpenId = openId;
    Var_Basic::User_Lister_Num = int(accounts.size());
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    for (const Account &account : accounts) {
        Var_Basic::User_Lister_Type.append(account.type);
        Var_Basic::User_Lister_Name.append(account.name);
        Var_Basic::User_Lister_Password.append(account.password);
    }
    // Recorded as the installed version, so that the next launch goes to the start screen and does
    // not stop at the update notes.
    Var_Basic::App_Version_Instal = m_installed;
    Local_Save_UserLister();
    // What the files hold must come back, not what is left in memory.
    Var_Basic::Login_Type = -1;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::User_Lister_Password.clear();
}

// Brings up a new shell and waits up to 3 seconds for something to show. The result is null both
// when nothing came and when the update notes are on show, so tests of the notes ignore it and ask
// notes().
Face_Start *TestStart::launch(int systemType)
{
    // As after the signed-in-elsewhere notice (a launch clears the flag).
    place(systemType, QSize(360, 640), [this] { Var_Basic::User_HasLoader_InOtherPlace = m_elsewhere; });
    // Counts the hand-over, keeps the state of the loading overlay at that moment, then goes on to
    // the real function, so the next screen opens as it would without the test.
    Var_Basic::System_Show_NextFace = [this](RemoveFunction remove) {
        ++m_nextFaces;
        m_loadingAtNextFace = Show_Loading::isShown();
        Varnek_Phone::FunShowNextFace(std::move(remove));
    };
    // The screen waits for the remembered secrets, read on the event loop.
    if (!QTest::qWaitFor([this] { return startScreen() || notes(); }, TimeoutMs * 5))
        return nullptr;
    return startScreen();
}

void TestStart::click(DisplayObject *object, QPointF local)
{
    // Leaves click() alone and not the calling test, which runs on with the failure recorded.
    QVERIFY(object);
    if (local.x() < 0)
        local = object->bounds().center();
    // The press goes through the stage and not to the object, so whatever lies on top at that
    // point receives it. A button under a shield does not react, which webViewClosing() makes use
    // of.
    const QPointF at = object->localToStage(local);
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// Takes the dotted path of a part of the start screen, such as mc_Login.mc_Show.btn_Yes, and
// presses its centre.
void TestStart::clickPath(const QString &path)
{
    QVERIFY(startScreen());
    click(startScreen()->part(path));
}

// Also false when there is no start screen or no such part, so a negated check says that nothing
// of that path shows, not that the part exists.
bool TestStart::visible(const QString &path) const
{
    DisplayObject *object = startScreen() ? startScreen()->part(path) : nullptr;
    return object && object->isVisible();
}

// Looks at direct children and skips a Face_Tips whose sprite_Tips is null, so a message box
// without its sprite does not count as open.
Face_Tips *TestStart::tipsOn(DisplayObject *owner) const
{
    if (!owner)
        return nullptr;
    for (DisplayObject *child : owner->children()) {
        if (auto *tips = qobject_cast<Face_Tips *>(child); tips && tips->sprite_Tips)
            return tips;
    }
    return nullptr;
}

// The notes are a child of the host layer and not of the start screen, which need not exist while
// they are up.
Face_VersionUpData *TestStart::notes() const
{
    for (DisplayObject *child : Face_Parents::hostLayer()->children()) {
        if (auto *view = qobject_cast<Face_VersionUpData *>(child))
            return view;
    }
    return nullptr;
}

void TestStart::newInstallation()
{
    Face_Start *start = launch();
    // With neither remember() nor a file written beforehand, the launch finds empty storage and
    // has to create both files itself.
    QVERIFY(start);
    QVERIFY(QFile::exists(storageFile(QStringLiteral("UserLister.xml"))));
    QVERIFY(QFile::exists(storageFile(QStringLiteral("Set.xml"))));
    QCOMPARE(Var_Basic::App_Version_Instal, m_installed);
    QCOMPARE(Var_Basic::Set_System_Sound, 1);
    QCOMPARE(Var_Basic::Set_System_BackSound, 1);
    QCOMPARE(Var_Basic::Set_System_Answer_Tips, 1);
    // No login type: the slides, never the notes.
    QVERIFY(start->sprite_Introduction);
    // Gives an empty text when the file cannot be opened, and the check after it then fails.
    const QString file = QString::fromUtf8([&] {
        QFile f(storageFile(QStringLiteral("UserLister.xml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    QVERIFY(file.contains(QStringLiteral("<appversioninstal>%1</appversioninstal>").arg(m_installed)));
}

void TestStart::updateNotes_data()
{
    QTest::addColumn<QString>("recorded"); // "<none>": the file has no version element
    QTest::addColumn<bool>("showsNotes");
    // "=" stands for the version installed, which the test fills in.
    QTest::newRow("same version") << QStringLiteral("=") << false;
    QTest::newRow("older version") << QStringLiteral("1V0.1.140101.1") << true;
    QTest::newRow("no version element") << QStringLiteral("<none>") << true;
}

void TestStart::updateNotes()
{
    QFETCH(QString, recorded);
    QFETCH(bool, showsNotes);
    // Written by hand and not with remember(), because that writes a version element in any case
    // and one row needs a file without it.
    QString xml = QStringLiteral("<root><logintype>0</logintype><loginopenid></loginopenid><num>0</num>%1</root>");
    if (recorded == QLatin1String("="))
        xml = xml.arg(QStringLiteral("<appversioninstal>%1</appversioninstal>").arg(m_installed));
    else if (recorded == QLatin1String("<none>"))
        xml = xml.arg(QString());
    else
        xml = xml.arg(QStringLiteral("<appversioninstal>%1</appversioninstal>").arg(recorded));
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();

    launch();
    if (!showsNotes) {
        QVERIFY(startScreen());
        // Without an update there is nothing to report: user.ST_Vupd goes out together with the
        // notes and not at an ordinary start.
        QVERIFY(m_service->requests(QStringLiteral("user.ST_Vupd")).isEmpty());
        return;
    }
    // launch() gave null here, since it returns the start screen and the notes are in its place.
    QTRY_VERIFY(notes());
    Face_VersionUpData *shown = notes();
    QVERIFY(!startScreen());
    // Recorded before the notes show: quitting here shows none next time.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(m_installed));
    file.close();
    QTRY_COMPARE(m_service->requests(QStringLiteral("user.ST_Vupd")).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(QStringLiteral("user.ST_Vupd")).first(), QStringLiteral("flag")),
             QStringLiteral("2"));

    // The back key does nothing on the notes.
    waitIdle();
    m_key->press();
    QVERIFY(!startScreen());
    DisplayObject *yes = shown->sprite_VersionUpData->childByName(QStringLiteral("btn_Yes"));
    QVERIFY(yes);
    // The button is set from the bottom edge, 75 units above it, whatever the height of the
    // screen.
    QCOMPARE(yes->y(), Var_Basic::Screen_Show_Height - 75);
    click(yes);
    QVERIFY(startScreen());
    QVERIFY(!shown->parentObject());

    // The next start shows none.
    closeStage();
    // Empties the service before the second launch. Storage is left alone, so this launch reads
    // the version that the first one recorded.
    m_service->clear();
    launch();
    QVERIFY(startScreen());
}

void TestStart::unreadableInstalledVersion_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<bool>("newInstallation");
    QTest::newRow("missing, older version recorded") << QStringLiteral("install/missing") << false;
    QTest::newRow("broken, older version recorded") << QStringLiteral("install/broken") << false;
    QTest::newRow("missing, new installation") << QStringLiteral("install/missing") << true;
}

void TestStart::unreadableInstalledVersion()
{
    QFETCH(QString, dir);
    QFETCH(bool, newInstallation);
    // Older than any version installed here, so with a readable Version.xml this file would bring
    // up the notes.
    const QByteArray older = "<root><logintype>0</logintype><loginopenid></loginopenid><num>0</num>"
                             "<appversioninstal>1V0.1.140101.1</appversioninstal></root>";
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    if (!newInstallation) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
        file.close();
    }
    Local_Get_Data::setInstallDir(TestSupport::dataPath(dir));
    // A failed QVERIFY returns from the test at once. The guard puts the install directory back on
    // that way out too, so later tests read the real Version.xml again.
    const auto restore = qScopeGuard([] { Local_Get_Data::setInstallDir({}); });
    // Nothing is known of an update: the start screen, no notes, no report.
    QVERIFY(launch());
    QVERIFY(!notes());
    waitIdle();
    QVERIFY(m_service->requests(QStringLiteral("user.ST_Vupd")).isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // A new installation gets a file with an empty version element. A file that exists must stay
    // as it was to the byte, so the older version on record is not replaced by an unknown one.
    if (newInstallation)
        QVERIFY2(written.contains("<appversioninstal></appversioninstal>"), written.constData());
    else
        QCOMPARE(written, older);
}

void TestStart::versionFetch_data()
{
    QTest::addColumn<int>("systemType");
    QTest::addColumn<bool>("asks");
    // System type 1 is Android and 2 is iOS; 3, used in webViewRect_data(), is an iOS tablet.
    QTest::newRow("Android") << 1 << true;
    QTest::newRow("iOS") << 2 << false;
}

void TestStart::versionFetch()
{
    QFETCH(int, systemType);
    QFETCH(bool, asks);
    launch(systemType);
    if (asks) {
        QTRY_COMPARE(Var_Basic::Version_Net, QStringLiteral("9V1.0"));
        QCOMPARE(Var_Basic::Version_Net_Address, QStringLiteral("http://dl.example/q.apk"));
        QCOMPARE(m_service->requests(Version).size(), 1);
        // Compares the full list of fields: the request carries type 0 and no session, as nobody
        // is signed in yet.
        QCOMPARE(m_service->requests(Version).first().fields,
                 (QList<QPair<QString, QString>>{{QStringLiteral("type"), QStringLiteral("0")}}));
    } else {
        // A later request has arrived; a version fetch would have come first.
        bool answered = false;
        // Either callback will do, since what matters is that this later request has come back.
        // That proves the absence of a version fetch without waiting for a fixed time.
        new Net_Data(RequestEnvelope(QStringLiteral("user.Probe")).toString(), [&answered] { answered = true; },
                     [&answered] { answered = true; });
        QTRY_VERIFY(answered);
        QVERIFY(m_service->requests(Version).isEmpty());
        QCOMPARE(Var_Basic::Version_Net, QString());
    }
}

void TestStart::versionAnswerOfOldShellIgnored()
{
    // The first request gets the slow answer 9V1.0, those after it get 8V2.0. The delay of 300 ms
    // is below TimeoutMs, so the old fetch does not simply end by running out of time.
    m_service->scriptOnce(Version, StandInReply::success(QStringLiteral("<version>9V1.0</version>")).delayed(300));
    m_service->script(Version, StandInReply::success(QStringLiteral("<version>8V2.0</version>")));
    QVERIFY(launch());
    QTRY_COMPARE(m_service->requests(Version).size(), 1);
    // A restart while the first answer is on its way: the new shell asks
    // again, and only its own answer counts.
    Var_Basic::Replay_Loader();
    QTRY_COMPARE(m_service->requests(Version).size(), 2);
    QTRY_COMPARE(Var_Basic::Version_Net, QStringLiteral("8V2.0"));
    // Gives the late 9V1.0 time to arrive. If the answer to the old shell still counted, it would
    // replace 8V2.0 now and the comparison below would fail.
    QVERIFY(TestSupport::settle());
    QCOMPARE(Var_Basic::Version_Net, QStringLiteral("8V2.0"));
}

void TestStart::previousScreenRemovedOnlyWhenStartShows()
{
    // 1V0 differs from the version installed, so the second construction has to show the notes
    // first and the moment of removal can be seen.
    QString xml = QStringLiteral("<root><logintype>0</logintype><loginopenid></loginopenid><num>0</num>"
                                 "<appversioninstal>1V0</appversioninstal></root>");
    launch();
    QVERIFY(startScreen());
    // A later construction, as after leaving registration.
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();
    int removed = 0;
    // The first argument is the callback that takes the previous screen away. The count must still
    // be 0 right after construction, because the remembered data is read on the event loop.
    new Show_Start([&removed] { ++removed; }, m_phone);
    QCOMPARE(removed, 0);
    QTRY_VERIFY(notes());
    QCOMPARE(removed, 0); // notes on show, not the start screen
    click(notes()->sprite_VersionUpData->childByName(QStringLiteral("btn_Yes")));
    // Exactly one call: the previous screen goes when the start screen takes the place of the
    // notes, and it is not asked to go twice.
    QCOMPARE(removed, 1);
}

// The rows spell out one rule: after a notice of a sign-in elsewhere nothing is signed in
// automatically, though the panel or a sign-in page may open. Once a user record was loaded in
// this run, nothing happens by itself.
void TestStart::automaticAction_data()
{
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<bool>("startedBefore"); // a user record was loaded in this run
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QString>("openId");
    QTest::addColumn<QString>("action");

    QTest::newRow("type 0: slides") << 0 << false << 0 << QString() << "slides";
    QTest::newRow("type 0 with open id: slides") << 0 << false << 0 << "oid" << "slides";
    QTest::newRow("type 1: account") << 0 << false << 1 << QString() << "account";
    QTest::newRow("type 2 open id: open id") << 0 << false << 2 << "oid" << "openid";
    // An open id is tried for types other than QQ and Weibo too. Without one, type 7 has no page
    // to open and ends in "none" below.
    QTest::newRow("type 7 open id: open id") << 0 << false << 7 << "oid" << "openid";
    QTest::newRow("type 2: QQ page") << 0 << false << 2 << QString() << "qq";
    QTest::newRow("type 3: Weibo page") << 0 << false << 3 << QString() << "weibo";
    QTest::newRow("type 7: none") << 0 << false << 7 << QString() << "none";
    QTest::newRow("signed in before: none") << 0 << true << 1 << QString() << "none";
    QTest::newRow("signed out: none") << 0 << true << 0 << QString() << "none";
    QTest::newRow("elsewhere, type 1: panel") << 1 << false << 1 << QString() << "panel";
    QTest::newRow("elsewhere, type 2: QQ page") << 1 << false << 2 << QString() << "qq";
    QTest::newRow("elsewhere, type 3: Weibo page") << 1 << false << 3 << QString() << "weibo";
    QTest::newRow("elsewhere, type 2 open id: none") << 1 << false << 2 << "oid" << "none";
    QTest::newRow("elsewhere, type 0: none") << 1 << false << 0 << QString() << "none";
}

void TestStart::automaticAction()
{
    QFETCH(int, elsewhere);
    QFETCH(bool, startedBefore);
    QFETCH(int, loginType);
    QFETCH(QString, openId);
    QFETCH(QString, action);

    // The last account is the current one. Its name holds Chinese characters, & and <, so it must
    // come through both the XML file and the request unharmed.
    const QList<Account> accounts{{QStringLiteral("old"), QStringLiteral("p0"), 0},
                                  {QStringLiteral("小明&<"), QStringLiteral("密码1"), 1}};
    remember(loginType, openId, accounts);
    m_service->script(Login, signedIn());
    m_service->script(OpenId, signedIn());
    // Refused on purpose: the start screen stays in place after the sign-in and can be examined,
    // where a good record would hand over to the next screen.
    m_service->script(UserInfo, StandInReply::refused(QStringLiteral("later")));
    // A start that signed somebody in comes first: quietly, as after the notice.
    m_elsewhere = startedBefore ? 1 : elsewhere;
    Face_Start *start = launch();
    QVERIFY(start);
    if (startedBefore) {
        // A sign-out or a second construction within the same run.
        Var_Basic::Login_Has_Start = 1;
        new Show_Start([] {}, m_phone);
        QTRY_VERIFY(startScreen() != start);
        start = startScreen();
        QVERIFY(start);
    }
    // The launch uses the flag up, so a later start is not taken for one after the notice.
    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 0);

    const bool slides = start->sprite_Introduction;
    QCOMPARE(slides, action == QLatin1String("slides"));
    const QList<TestWebView *> views = TestWebView::open();
    const QString page = views.isEmpty() ? QString() : views.first()->loaded().path();
    QCOMPARE(page, action == QLatin1String("qq")      ? QStringLiteral("/qelvx_v2/auth/qq_login.php")
                   : action == QLatin1String("weibo") ? QStringLiteral("/qelvx_v2/auth/wb_login.php")
                                                      : QString());
    // The shield lies behind the web page, so it shows exactly when a page is open.
    QCOMPARE(visible(QStringLiteral("mc_Isolation")), !page.isEmpty());
    QCOMPARE(visible(QStringLiteral("mc_Login")), action == QLatin1String("panel"));
    // Login type 1 fills the panel from the current account even in the rows where nothing is
    // sent; other types leave it empty although accounts are stored.
    QCOMPARE(start->nameField()->text(), loginType == 1 ? accounts.last().name : QString());
    QCOMPARE(start->passwordField()->text(), loginType == 1 ? accounts.last().password : QString());
    // An automatic sign-in shows the logo alone.
    const bool automatic = action == QLatin1String("account") || action == QLatin1String("openid");
    QCOMPARE(visible(QStringLiteral("mc_Choose")), !automatic);
    QCOMPARE(visible(QStringLiteral("mc_Other_Login")), !automatic);
    if (automatic) {
        DisplayObject *logo = start->part(QStringLiteral("mc_Logo"));
        // Centred on the whole height while the buttons are hidden: a logo 100 high on a screen of
        // 640 would sit at (640 - 100) / 2 = 270.
        QCOMPARE(logo->y(), (Var_Basic::Screen_Show_Height - logo->height()) / 2);
        QVERIFY(!Show_Loading::isShown());
    }

    waitIdle();
    QStringList expected;
    if (action == QLatin1String("account"))
        expected << Login << UserInfo;
    else if (action == QLatin1String("openid"))
        expected << OpenId << UserInfo;
    // The user record is requested when the sign-in has been answered, so the list grows while
    // waiting. Its order counts as well.
    QTRY_COMPARE(m_service->tags({Version}), expected);
    if (action == QLatin1String("account")) {
        const RecordedRequest login = m_service->requests(Login).first();
        QCOMPARE(TestSupport::field(login, QStringLiteral("username")), accounts.last().name);
        QCOMPARE(TestSupport::field(login, QStringLiteral("password")), accounts.last().password);
    } else if (action == QLatin1String("openid")) {
        QCOMPARE(TestSupport::field(m_service->requests(OpenId).first(), QStringLiteral("openid")), openId);
    }
}

void TestStart::openIdRefused_data()
{
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QString>("page");
    QTest::newRow("QQ") << 2 << QStringLiteral("/qelvx_v2/auth/qq_login.php");
    QTest::newRow("Weibo") << 3 << QStringLiteral("/qelvx_v2/auth/wb_login.php");
    // There is no page for type 6, so the buttons are what the user is left with.
    QTest::newRow("other type") << 6 << QString();
}

void TestStart::openIdRefused()
{
    QFETCH(int, loginType);
    QFETCH(QString, page);
    // No account is stored, just the open id, so a sign-in with name and password cannot take over
    // after the refusal.
    remember(loginType, QStringLiteral("oid-9"), {});
    m_service->script(OpenId, StandInReply::refused(QStringLiteral("gone")));
    launch();
    QTRY_COMPARE(m_service->requests(OpenId).size(), 1);
    QTRY_VERIFY(visible(QStringLiteral("mc_Choose")));
    // The refused open id is forgotten. With it gone, types 2 and 3 continue as if none had been
    // stored and open their sign-in page.
    QCOMPARE(Var_Basic::Login_OpenId, QString());
    const QList<TestWebView *> views = TestWebView::open();
    QCOMPARE(views.isEmpty() ? QString() : views.first()->loaded().path(), page);
    QVERIFY(!tipsOn(startScreen())); // no message
}

void TestStart::withoutStoredSecrets_data()
{
    QTest::addColumn<bool>("storeAvailable");
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QString>("openId");
    QTest::addColumn<QString>("password"); // of the remembered current account
    QTest::addColumn<QString>("action");
    // Two ways to the same panel: here the store cannot be used, in the next row it works but
    // holds no password for the account.
    QTest::newRow("no keyring, account: panel") << false << 1 << QString() << "密码1" << "panel";
    QTest::newRow("no password stored: panel") << true << 1 << QString() << QString() << "panel";
    QTest::newRow("QQ: by the stored open id") << true << 2 << "OID-5" << QString() << "openid";
    QTest::newRow("no keyring, QQ: the QQ page") << false << 2 << "OID-5" << QString() << "webview";
    QTest::newRow("no keyring, Weibo: the Weibo page") << false << 3 << "OID-6" << QString() << "webview";
}

void TestStart::withoutStoredSecrets()
{
    QFETCH(bool, storeAvailable);
    QFETCH(int, loginType);
    QFETCH(QString, openId);
    QFETCH(QString, password);
    QFETCH(QString, action);
    // Has to precede remember(): with the store unavailable the secrets are lost at saving
    // already, as on a system without a keyring.
    m_store->setAvailable(storeAvailable);
    const QString name = QStringLiteral("小明&<");
    remember(loginType, openId, loginType == 1 ? QList<Account>{{name, password, 1}} : QList<Account>{});
    m_service->script(Login, signedIn());
    m_service->script(OpenId, signedIn());
    // Keeps the start screen up after a sign-in that works, so the list of requests ends with the
    // user record.
    m_service->script(UserInfo, StandInReply::refused(QStringLiteral("later")));
    Face_Start *start = launch();
    QVERIFY(start);
    waitIdle();
    if (action == QLatin1String("webview")) {
        // The open id only protected storage keeps is lost with it: the
        // sign-in page opens, as for a type 2 or 3 without an open id.
        QCOMPARE(TestWebView::open().size(), 1);
        // Opening the page sends nothing to the API; requests begin when the page returns a code.
        QCOMPARE(m_service->tags({Version}), QStringList());
        return;
    }
    QVERIFY(TestWebView::open().isEmpty());
    if (action == QLatin1String("openid")) {
        QTRY_COMPARE(m_service->tags({Version}), (QStringList{OpenId, UserInfo}));
        QCOMPARE(TestSupport::field(m_service->requests(OpenId).first(), QStringLiteral("openid")), openId);
        return;
    }
    // Nothing is sent for an account whose password is not at hand.
    QCOMPARE(m_service->tags({Version}), QStringList());
    QVERIFY(visible(QStringLiteral("mc_Login")));
    QVERIFY(!visible(QStringLiteral("mc_Login.mc_Isolation")));
    QVERIFY(visible(QStringLiteral("mc_Choose")));
    QVERIFY(visible(QStringLiteral("mc_Other_Login")));
    // The name comes from the file and survives the loss of the password, so the user has just the
    // password left to type.
    QCOMPARE(start->nameField()->text(), name);
    QCOMPARE(start->passwordField()->text(), QString());
    QCOMPARE(start->tipsField()->text(), QString());

    // The user types the password on the panel and signs in.
    start->passwordField()->setText(QStringLiteral("密码1"));
    // The same button as for a sign-in begun by hand, which shows that the panel opened by itself
    // is fully usable.
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    QTRY_COMPARE(m_service->requests(Login).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(Login).first(), QStringLiteral("username")), name);
    QCOMPARE(TestSupport::field(m_service->requests(Login).first(), QStringLiteral("password")),
             QStringLiteral("密码1"));
}

void TestStart::panelFieldsAndMasking()
{
    // Records the installed version and no login, so neither the notes nor an automatic sign-in
    // changes the layout measured below.
    remember(0, QString(), {});
    m_elsewhere = 1; // no slides in the way
    Face_Start *start = launch();
    QVERIFY(!start->nameField()->isPassword());
    QVERIFY(start->passwordField()->isPassword());
    QCOMPARE(start->nameField()->fieldType(), TextField::Type::Input);
    QCOMPARE(start->passwordField()->fieldType(), TextField::Type::Input);

    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *choose = start->part(QStringLiteral("mc_Choose"));
    DisplayObject *logo = start->part(QStringLiteral("mc_Logo"));
    // With a height of 640 the buttons start at 640 / 2 + 50 = 370, and the panel checked below
    // starts 164 above them, at 206.
    QCOMPARE(choose->y(), h / 2 + 50);
    QCOMPARE(start->part(QStringLiteral("mc_Other_Login"))->y(),
             h - start->part(QStringLiteral("mc_Other_Login"))->height());
    // The logo is centred in the space above the middle block and moved down by 25. With a height
    // of 640, buttons 200 high and a logo 100 high: ((640 - 200) / 2 - 100) / 2 + 25 = 85.
    QCOMPARE(logo->y(), ((h - choose->height()) / 2 - logo->height()) / 2 + 25);
    QCOMPARE(start->part(QStringLiteral("mc_Login.mc_Show"))->y(), choose->y() - 164);
    QCOMPARE(start->part(QStringLiteral("mc_Back"))->height(), h);

    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    QVERIFY(visible(QStringLiteral("mc_Login")));
    // The panel's own shield is for the time a sign-in is under way, so it must be down when the
    // panel has just opened.
    QVERIFY(!visible(QStringLiteral("mc_Login.mc_Isolation")));
}

void TestStart::emptyInputs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << QString() << QStringLiteral("x") << QStringLiteral("账号不能为空");
    // With both fields empty the name is complained about first; the password message needs a name
    // to be present.
    QTest::newRow("nothing") << QString() << QString() << QStringLiteral("账号不能为空");
    QTest::newRow("no password") << QStringLiteral("demo") << QString() << QStringLiteral("密码不能为空");
}

void TestStart::emptyInputs()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    m_elsewhere = 1;
    Face_Start *start = launch();
    waitIdle(); // the version fetch holds the key while it is out
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    start->nameField()->setText(name);
    start->passwordField()->setText(password);
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    // Compared without waiting, because the check of the fields happens within the click and
    // involves no request.
    QCOMPARE(start->tipsField()->text(), message);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1); // nothing went out
    QVERIFY(!visible(QStringLiteral("mc_Login.mc_Isolation")));
}

void TestStart::accountFailures_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("refusedConnection");
    QTest::addColumn<QString>("message");
    // Four different failures, told apart by their message: a refusal by the service, an answer
    // that cannot be read, no connection, and no answer within the time limit.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("wrong")) << false << QStringLiteral("账号或密码错误");
    QTest::newRow("garbage") << StandInReply::garbage() << false << QStringLiteral("数据解析失败");
    QTest::newRow("no server") << StandInReply() << true << QStringLiteral("服务器连接失败");
    QTest::newRow("no answer") << StandInReply::neverAnswer() << false << QStringLiteral("服务器连接超时");
}

void TestStart::accountFailures()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, refusedConnection);
    QFETCH(QString, message);
    // Automatic sign-in first: its failure opens the filled panel.
    remember(1, QString(), {{QStringLiteral("demo"), QStringLiteral("123"), 1}});
    m_service->script(Login, reply);
    if (refusedConnection) {
        // Nobody listens on the API address any more.
        const quint16 port = m_service->port();
        // The port was read beforehand because the service is destroyed here. The settings then
        // name that port explicitly, and a connection to it is refused rather than left waiting.
        m_service.reset();
        Settings settings = Settings::current();
        settings.apiHost = QStringLiteral("http://127.0.0.1:%1").arg(port);
        Settings::setCurrent(settings);
    }
    Face_Start *start = launch();
    QVERIFY(!visible(QStringLiteral("mc_Choose")));
    // Still there right after launch(), as the outcome of the sign-in arrives through the event
    // loop later.
    QCOMPARE(start->tipsField()->text(), QStringLiteral("用户登陆中..."));
    // The row without an answer has to wait out the 600 ms limit first, so the default wait is
    // replaced by 3000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(start->tipsField()->text(), message, TimeoutMs * 5);
    QVERIFY(visible(QStringLiteral("mc_Login")));
    QVERIFY(!visible(QStringLiteral("mc_Login.mc_Isolation")));
    QVERIFY(visible(QStringLiteral("mc_Choose")));
    QVERIFY(visible(QStringLiteral("mc_Other_Login")));
    DisplayObject *logo = start->part(QStringLiteral("mc_Logo"));
    DisplayObject *choose = start->part(QStringLiteral("mc_Choose"));
    // During the automatic sign-in the logo stood alone in the centre. With the buttons back it
    // returns to the place panelFieldsAndMasking() checks.
    QCOMPARE(logo->y(), ((Var_Basic::Screen_Show_Height - choose->height()) / 2 - logo->height()) / 2 + 25);
    QCOMPARE(start->nameField()->text(), QStringLiteral("demo"));
    QCOMPARE(m_nextFaces, 0);
}

void TestStart::hostileRepliesFailAsUnreadable_data()
{
    QTest::addColumn<StandInReply>("reply");
    // The head of a good sign-in answer. A reader that trusted what it had seen so far would sign
    // the user in, so the rows show that such a reply fails as a whole.
    const QString success = QStringLiteral("<root><success>1</success><uid>42</uid><ssid>s</ssid>");
    // Each element is closed again, so the document is well-formed and unusual in its depth and
    // size.
    QTest::newRow("nested 100,000 deep")
        << StandInReply::xml(success + QStringLiteral("<item>").repeated(100000) + QStringLiteral("</item>").repeated(100000)
                             + QStringLiteral("</root>"));
    // The entity is 1000 characters long, so 200,000 uses would grow to 200 million characters
    // from 600,000 characters of references.
    QTest::newRow("one entity used 200,000 times")
        << StandInReply::xml(QStringLiteral("<!DOCTYPE root [<!ENTITY e \"%1\">]>").arg(QStringLiteral("x").repeated(1000))
                             + success + QStringLiteral("<msg>%1</msg></root>").arg(QStringLiteral("&e;").repeated(200000)));
    // The head has 53 characters and "<msg>ab" adds 7, which makes the 60. They give 60 / 3 * 4 =
    // 80 Base64 characters without padding, and each repeated "abc" adds 4 more.
    const int shift = Settings::current().scrambleShift;
    // Whole Base64 groups (60 characters), so the repeated part lines up.
    QByteArray prefix = Scramble::encode(success + QStringLiteral("<msg>ab"), shift).toLatin1();
    prefix.insert(7, "ABCDEFG");
    // The size passed here, 512 * 1024 * 1024, is 2048 times the replyMaxBytes set in the test, so
    // reading cannot wait for the end.
    QTest::newRow("text without end")
        << StandInReply::streamed(prefix, Scramble::encode(QStringLiteral("abc"), shift).toLatin1(),
                                  512LL * 1024 * 1024, false);
}

void TestStart::hostileRepliesFailAsUnreadable()
{
    QFETCH(StandInReply, reply);
    // Works on a copy and puts it in force before launch(), so the automatic sign-in already runs
    // under the limit of 256 * 1024 bytes.
    Settings capped = Settings::current();
    capped.replyMaxBytes = 256 * 1024;
    Settings::setCurrent(capped);
    remember(1, QString(), {{QStringLiteral("demo"), QStringLiteral("123"), 1}});
    // The account file is kept as read before the launch and compared twice below: a sign-in that
    // fails must not rewrite it.
    QFile accounts(storageFile(QStringLiteral("UserLister.xml")));
    QVERIFY(accounts.open(QIODevice::ReadOnly));
    const QByteArray before = accounts.readAll();
    accounts.close();
    // The first sign-in gets the reply under test, the next one an ordinary refusal. Its different
    // message shows that the second try really got an answer of its own.
    m_service->scriptOnce(Login, reply);
    m_service->script(Login, StandInReply::refused(QStringLiteral("wrong")));

    // The automatic sign-in meets the reply: one failure, shown as any
    // unreadable reply is.
    Face_Start *start = launch();
    QTRY_COMPARE_WITH_TIMEOUT(start->tipsField()->text(), QStringLiteral("数据解析失败"), TimeoutMs * 5);
    QCOMPARE(Var_Basic::Net_Failure_Type, 2);
    // One request so far: an unreadable reply is not followed by a repeat without the user.
    QCOMPARE(m_service->requests(Login).size(), 1);
    QVERIFY(visible(QStringLiteral("mc_Login")));
    QVERIFY(!visible(QStringLiteral("mc_Login.mc_Isolation")));
    QCOMPARE(m_nextFaces, 0);
    QVERIFY(accounts.open(QIODevice::ReadOnly));
    QCOMPARE(accounts.readAll(), before);
    accounts.close();

    // The screen still answers: the next try goes out and its answer shows.
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    QTRY_COMPARE_WITH_TIMEOUT(start->tipsField()->text(), QStringLiteral("账号或密码错误"), TimeoutMs * 5);
    QCOMPARE(m_service->requests(Login).size(), 2);
    QVERIFY(accounts.open(QIODevice::ReadOnly));
    QCOMPARE(accounts.readAll(), before);
}

void TestStart::accountSignInHandsOver()
{
    m_elsewhere = 1;
    // No firstlogin in the reply counts as 0: straight to the user record.
    m_service->script(Login, StandInReply::success(QStringLiteral("<uid>42</uid><ssid>sess-1</ssid>")));
    // The delay of 100 ms keeps the loading overlay up long enough to check it and its caption.
    m_service->script(UserInfo, StandInReply::success(QStringLiteral("<nickname>小明</nickname>")).delayed(100));
    m_service->script(QStringLiteral("user.DX_GetHomePage"), StandInReply::success());
    Face_Start *start = launch();
    // Becomes null when the screen is deleted, so the check at the end does not touch a dangling
    // pointer.
    QPointer<Face_Start> guard(start);
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    start->nameField()->setText(QStringLiteral("demo&<"));
    start->passwordField()->setText(QStringLiteral("pa ss"));
    // Left over as if from an earlier visit to the hub. The request for user.DX_GetHomePage
    // further down shows that the sign-in reset it.
    Var_Net::Net_HomePage_Success = 2;
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    // The shield goes up within the click, which keeps a second press from reaching the button
    // while the sign-in is out.
    QVERIFY(visible(QStringLiteral("mc_Login.mc_Isolation")));
    QTRY_VERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("获取开始数据..."));
    QCOMPARE(start->tipsField()->text(), QStringLiteral("登录成功"));
    QTRY_COMPARE(m_nextFaces, 1);
    // The home page that opens next may put up its own overlay at any time.
    QVERIFY(!m_loadingAtNextFace);
    QCOMPARE(Var_Basic::Login_Has_Start, 1);
    // The flags were made afresh: the hub loads its data again.
    QTRY_COMPARE(m_service->requests(QStringLiteral("user.DX_GetHomePage")).size(), 1);
    QCOMPARE(Var_Basic::User_NickName, QStringLiteral("小明"));
    // The uid field of the request holds the ssid of the sign-in answer, not its uid 42.
    QCOMPARE(TestSupport::field(m_service->requests(UserInfo).first(), QStringLiteral("uid")),
             QStringLiteral("sess-1"));
    // The hub removed the start screen once it showed.
    QTRY_VERIFY(qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()));
    // Deleted objects wait for the event loop, so the deletes are carried out here before the
    // pointer is examined.
    TestSupport::flushDeletes();
    QVERIFY(!guard);

    // The account is remembered, its password in protected storage only.
    QCOMPARE(Var_Basic::Login_Type, 1);
    QCOMPARE(Var_Basic::User_Lister_Name, QStringList{QStringLiteral("demo&<")});
    QCOMPARE(Var_Basic::User_Lister_Type, QList<int>{1});
    // Waits, since the password may reach the store after the next screen was asked for.
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("demo&<"))), QStringLiteral("pa ss"));
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    QVERIFY(xml.contains(QStringLiteral("<logintype>1</logintype>")));
    QVERIFY(xml.contains(QStringLiteral("demo&amp;&lt;")));
    // The password contains a blank and no character XML would escape, so the plain search would
    // find it in the file.
    QVERIFY(!xml.contains(QStringLiteral("pa ss")));
}

void TestStart::userRecordFailureLeavesScreenUsable()
{
    remember(1, QString(), {{QStringLiteral("demo"), QStringLiteral("123"), 1}});
    m_service->script(Login, signedIn());
    // The sign-in itself succeeds and the record after it is refused, so the test stops halfway
    // between the two requests.
    m_service->script(UserInfo, StandInReply::refused(QStringLiteral("no")));
    Face_Start *start = launch();
    QTRY_COMPARE(m_service->requests(UserInfo).size(), 1);
    waitIdle();
    QTRY_VERIFY(!Show_Loading::isShown());
    QCOMPARE(startScreen(), start);
    QCOMPARE(m_nextFaces, 0);
    // Stays 0 because no user record was loaded; being signed in alone does not count as started.
    QCOMPARE(Var_Basic::Login_Has_Start, 0);
    QVERIFY(visible(QStringLiteral("mc_Choose")));
    QVERIFY(!visible(QStringLiteral("mc_Login.mc_Isolation")));
    QVERIFY(!tipsOn(start));

    // Signing in again works.
    m_service->script(UserInfo, StandInReply::success());
    // The fields still hold the remembered name and password, so nothing has to be typed before
    // pressing the button.
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    QTRY_COMPARE(m_nextFaces, 1);
}

void TestStart::backdropHidesPanel()
{
    m_elsewhere = 1;
    Face_Start *start = launch();
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    start->nameField()->setText(QStringLiteral("kept"));
    // A tap on the panel body is not a tap on the backdrop.
    click(start->part(QStringLiteral("mc_Login.mc_Show")));
    QVERIFY(visible(QStringLiteral("mc_Login")));
    DisplayObject *backdrop = start->part(QStringLiteral("mc_Login.mc_Back"));
    // A point near the corner, because the centre that click() would choose may lie under the
    // panel body.
    click(backdrop, QPointF(20, 20));
    QVERIFY(!visible(QStringLiteral("mc_Login")));
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    // Closing hides the panel and keeps what was typed.
    QCOMPARE(start->nameField()->text(), QStringLiteral("kept"));
}

void TestStart::guest()
{
    m_elsewhere = 1;
    // The answer holds the generated name but no password; the program takes that from the
    // guestPassword setting.
    m_service->script(QStringLiteral("user.PCReg"),
                      StandInReply::success(QStringLiteral("<uid>7</uid><ssid>g-1</ssid><username>qelvx1001</username>"
                                                           "<firstlogin>0</firstlogin>")));
    remember(0, QString(), {{QStringLiteral("demo"), QStringLiteral("123"), 1}});
    m_elsewhere = 1;
    Face_Start *start = launch();
    QPointer<Face_Start> guard(start);
    clickPath(QStringLiteral("mc_Choose.btn_Stroll"));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("注册账号..."));
    QTRY_VERIFY(!Show_Loading::isShown());
    const QString guestPassword = Settings::current().guestPassword;
    QCOMPARE(Var_Basic::Login_Type, 1);
    // The account stored before stays in the list but gives up its mark as current: its type goes
    // from 1 to 0, and the guest is appended with 1.
    QCOMPARE(Var_Basic::User_Lister_Name, (QStringList{QStringLiteral("demo"), QStringLiteral("qelvx1001")}));
    QCOMPARE(Var_Basic::User_Lister_Type, (QList<int>{0, 1}));
    QCOMPARE(Var_Basic::User_Lister_Password.last(), guestPassword);
    // Set to 1 although the answer says firstlogin 0: a guest made here is sent to the form in any
    // case.
    QCOMPARE(Var_Basic::Login_Has_First, 1);
    // The first-login form comes next, never the user record, and it takes
    // the start screen away once it shows.
    QTRY_VERIFY(registerOver());
    waitIdle();
    // No sign-in and no user record follow the registration at this point; the record waits until
    // the form is stored.
    QCOMPARE(m_service->tags({Version}), QStringList{QStringLiteral("user.PCReg")});
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("qelvx1001"))), guestPassword);
    TestSupport::flushDeletes();
    QVERIFY(!guard);
    // The form is not reached by way of System_Show_NextFace, so the counter stays at 0.
    QCOMPARE(m_nextFaces, 0);
}

void TestStart::registerButtonOpensRegistration()
{
    m_elsewhere = 1;
    QPointer<Face_Start> start(launch());
    // Lets the version fetch finish first, as the press is to find the screen at rest.
    waitIdle();
    clickPath(QStringLiteral("mc_Choose.btn_Register"));
    auto *registration = qobject_cast<Face_Register *>(Show_Face::sprite_Show.data());
    QVERIFY(registration);
    TestSupport::flushDeletes();
    QVERIFY(!start);
    // Opening the registration screen costs no request to the service.
    QVERIFY(m_service->tags({Version}).isEmpty());
}

void TestStart::guestFailure()
{
    m_elsewhere = 1;
    m_service->script(QStringLiteral("user.PCReg"), StandInReply::refused(QStringLiteral("full")));
    Face_Start *start = launch();
    clickPath(QStringLiteral("mc_Choose.btn_Stroll"));
    QTRY_VERIFY(tipsOn(start));
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *tips = tipsOn(start);
    QCOMPARE(tips->str_Tips, QStringLiteral("注册失败"));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // The back key answers the message box that has one button and closes it, without opening the
    // exit dialog at the same press.
    m_key->press();
    TestSupport::flushDeletes();
    QVERIFY(!tipsOn(start));
    m_key->press(); // the exit dialog holds the key again
    QVERIFY(start->sprite_Exit_Tips);
}

void TestStart::otherLogin_data()
{
    QTest::addColumn<int>("button"); // 1 QQ, 2 Weibo
    QTest::addColumn<int>("loginType");
    // The button number goes out as the type of the exchange request, while the login type
    // remembered is one higher: QQ is 1 and 2, Weibo is 2 and 3.
    QTest::newRow("QQ") << 1 << 2;
    QTest::newRow("Weibo") << 2 << 3;
}

void TestStart::otherLogin()
{
    QFETCH(int, button);
    QFETCH(int, loginType);
    m_elsewhere = 1;
    // The sign-in takes three requests: the code from the page buys a session and an open id, the
    // session is checked, and then the user record is fetched.
    m_service->script(QStringLiteral("user.CG_GetSession"),
                      StandInReply::success(QStringLiteral("<session>S-9</session><openid>OID-3</openid>")));
    m_service->script(QStringLiteral("user.CG_SessionCk"), signedIn());
    m_service->script(UserInfo, StandInReply::success());
    Face_Start *start = launch();
    clickPath(button == 1 ? QStringLiteral("mc_Other_Login.btn_QQ_Login")
                          : QStringLiteral("mc_Other_Login.btn_WeiBo_Login"));
    QCOMPARE(TestWebView::open().size(), 1);
    TestWebView *view = TestWebView::open().first();
    QCOMPARE(view->loaded().toString(),
             Settings::current().signInHost
                 + (button == 1 ? QStringLiteral("/qelvx_v2/auth/qq_login.php?v=5")
                                : QStringLiteral("/qelvx_v2/auth/wb_login.php?v=5")));
    QVERIFY(visible(QStringLiteral("mc_Isolation")));

    // A step within the sign-in pages has no code and must leave the view open.
    view->navigate(Settings::current().signInHost + QStringLiteral("/qelvx_v2/auth/step2.php?x=1"));
    QCOMPARE(TestWebView::open().size(), 1);
    // An address under /qelvx_v2/wap/ with a code ends the visit to the page: the view closes and
    // the shield comes down.
    view->navigate(Settings::current().signInHost + QStringLiteral("/qelvx_v2/wap/back.php?code=C%26<1&state=2"));
    TestSupport::flushDeletes();
    QVERIFY(TestWebView::open().isEmpty());
    QVERIFY(!visible(QStringLiteral("mc_Isolation")));
    // The code is taken as the rest of the address after "code=", undecoded and with &state=2
    // still attached. The request below must carry that same text.
    QCOMPARE(start->str_OtherLogin_Code, QStringLiteral("C%26<1&state=2"));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("用户登陆中..."));
    QTRY_COMPARE(m_nextFaces, 1);
    QCOMPARE(Var_Basic::Login_Type, loginType);
    QCOMPARE(Var_Basic::Login_OpenId, QStringLiteral("OID-3"));
    const RecordedRequest exchange = m_service->requests(QStringLiteral("user.CG_GetSession")).first();
    QCOMPARE(TestSupport::field(exchange, QStringLiteral("code")), QStringLiteral("C%26<1&state=2"));
    QCOMPARE(TestSupport::field(exchange, QStringLiteral("type")), QString::number(button));
    // The session S-9 from the first answer is handed on in the qelvxssid field of the second
    // request.
    QCOMPARE(TestSupport::field(m_service->requests(QStringLiteral("user.CG_SessionCk")).first(),
                                QStringLiteral("qelvxssid")),
             QStringLiteral("S-9"));
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::openIdKey()), QStringLiteral("OID-3"));
}

void TestStart::otherLoginFailure()
{
    m_elsewhere = 1;
    m_service->script(QStringLiteral("user.CG_GetSession"), StandInReply::refused(QStringLiteral("bad code")));
    Face_Start *start = launch();
    clickPath(QStringLiteral("mc_Other_Login.btn_QQ_Login"));
    // No back.php in the address this time; the code is recognised without that page name as well.
    TestWebView::open().first()->navigate(Settings::current().signInHost + QStringLiteral("/qelvx_v2/wap/?code=1"));
    QTRY_VERIFY(tipsOn(start));
    QCOMPARE(tipsOn(start)->str_Tips, QStringLiteral("登陆失败"));
    QVERIFY(!Show_Loading::isShown());
    // A refused exchange ends the sign-in, so there is no session to check and the second request
    // must not go out.
    QVERIFY(m_service->requests(QStringLiteral("user.CG_SessionCk")).isEmpty());
    QCOMPARE(m_nextFaces, 0);
}

void TestStart::webViewClosing_data()
{
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("back key") << true;
    QTest::newRow("tap on the shield") << false;
}

void TestStart::webViewClosing()
{
    QFETCH(bool, byBackKey);
    m_elsewhere = 1;
    Face_Start *start = launch();
    waitIdle(); // the version fetch holds the key while it is out
    clickPath(QStringLiteral("mc_Other_Login.btn_WeiBo_Login"));
    QCOMPARE(TestWebView::open().size(), 1);
    if (byBackKey)
        m_key->press();
    else
        click(start->part(QStringLiteral("mc_Isolation")), QPointF(10, 10));
    // Carries out the pending deletes, so that a view just closed is no longer listed by open().
    TestSupport::flushDeletes();
    QVERIFY(TestWebView::open().isEmpty());
    QVERIFY(!visible(QStringLiteral("mc_Isolation")));
    // Closing the page uses up the press. It takes the second one to reach the exit dialog, which
    // also shows that the screen has the key back.
    QVERIFY(!start->sprite_Exit_Tips);
    m_key->press();
    QVERIFY(start->sprite_Exit_Tips);
    // The exit dialog's shield covers the buttons.
    clickPath(QStringLiteral("mc_Other_Login.btn_QQ_Login"));
    QVERIFY(TestWebView::open().isEmpty());
}

void TestStart::webViewRect_data()
{
    QTest::addColumn<int>("systemType");
    QTest::addColumn<QSizeF>("device");
    QTest::addColumn<int>("otherType");
    QTest::addColumn<QRect>("rect");
    // Android: at least 560 wide, so a narrow screen starts left of its edge.
    QTest::newRow("Android 360x640 QQ") << 1 << QSizeF(360, 640) << 1 << QRect(-100, 70, 560, 500);
    // Weibo sits 50 higher than QQ. The QQ rectangle above is centred, with x = (360 - 560) / 2 =
    // -100 and y = (640 - 500) / 2 = 70, and Weibo gets 70 - 50 = 20.
    QTest::newRow("Android 360x640 Weibo") << 1 << QSizeF(360, 640) << 2 << QRect(-100, 20, 560, 500);
    // Wide screens scale the shape of 560 by 500: a width of 759 gives a height of about 759 * 500
    // / 560 = 678, centred at y = (1920 - 678) / 2 = 621.
    QTest::newRow("Android 1080x1920 QQ") << 1 << QSizeF(1080, 1920) << 1 << QRect(160, 621, 759, 678);
    // On iOS the rectangle takes the full width, so it starts at x = 0.
    QTest::newRow("iOS 640x1136 QQ") << 2 << QSizeF(640, 1136) << 1 << QRect(0, 282, 640, 571);
    // Centred it would be at (1024 - 500) / 2 = 262; the 50 for Weibo gives 212.
    QTest::newRow("iOS tablet 768x1024 Weibo") << 3 << QSizeF(768, 1024) << 2 << QRect(0, 212, 768, 500);
    QTest::newRow("iOS tablet 1536x2048 QQ") << 3 << QSizeF(1536, 2048) << 1 << QRect(0, 613, 1536, 823);
}

void TestStart::webViewRect()
{
    QFETCH(int, systemType);
    QFETCH(QSizeF, device);
    QFETCH(int, otherType);
    QFETCH(QRect, rect);
    // A static function that takes the device size as arguments, so this test needs no start
    // screen.
    QCOMPARE(Face_Start::FunOtherLoginRect(systemType, device.width(), device.height(), otherType), rect);
}

// A service of its own that answers from the demo data, without the version
// reply scripted for the other tests.
bool TestStart::startDemoService()
{
    // Replaces the service that init() started. Call it before launch(), since an Android launch
    // sends its first request straight away.
    m_service = TestSupport::startService(TimeoutMs, true);
    return m_service != nullptr;
}

void TestStart::demoAccountRoad()
{
    QVERIFY(startDemoService());

    Face_Start *start = launch();
    QVERIFY(start->sprite_Introduction); // a first start
    waitIdle();
    // On a first start the slides cover the buttons, and the back key takes them away.
    m_key->press();
    TestSupport::flushDeletes();
    QVERIFY(!start->sprite_Introduction);
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    start->nameField()->setText(QStringLiteral("demo"));
    start->passwordField()->setText(QStringLiteral("wrong"));
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    QTRY_COMPARE(start->tipsField()->text(), QStringLiteral("账号或密码错误"));
    // The panel stays open after the refusal with the name still in it, so a new password is
    // enough.
    start->passwordField()->setText(QStringLiteral("123456"));
    clickPath(QStringLiteral("mc_Login.mc_Show.btn_Yes"));
    QTRY_COMPARE(m_nextFaces, 1);
    QCOMPARE(Var_Basic::User_NickName, QStringLiteral("小明"));
    QCOMPARE(Var_Basic::Set_Exam_DoNum, 10);
    // The version reply scripted in init() went with the old service, so this value comes from the
    // demo data.
    QCOMPARE(Var_Basic::Version_Net.isEmpty(), false);

    // The next launch signs the remembered account in by itself.
    closeStage();
    // Set back so that the count of 1 below belongs to the second launch. Nothing is pressed
    // there: name, type and password come from what the first sign-in stored.
    m_nextFaces = 0;
    launch();
    QTRY_COMPARE(m_nextFaces, 1);
}

void TestStart::demoGuestRoad()
{
    QVERIFY(startDemoService());
    m_elsewhere = 1;
    launch();
    waitIdle();
    clickPath(QStringLiteral("mc_Choose.btn_Stroll"));
    QTRY_VERIFY(registerOver());
    QCOMPARE(Var_Basic::User_Lister_Num, 1);
    const QString guest = Var_Basic::User_Lister_Name.first();
    // The name is made up by the service, so the test can check just how it begins.
    QVERIFY(guest.startsWith(QLatin1String("qelvx")));
    QCOMPARE(Var_Basic::User_Lister_Password.first(), Settings::current().guestPassword);

    // The form stores nickname, sex and grade, then the record is fetched.
    Face_RegisterOver *form = registerOver();
    waitIdle();
    form->nickNameField()->setText(QStringLiteral("小星"));
    click(form->gradeField());
    QVERIFY(form->sprite_Choose);
    // Grade 1, second semester. FunGradeIndex() turns the pair into the place in the list of
    // choices, and the two values are checked separately below.
    click(form->sprite_Choose->arr_Movie.value(Face_RegisterOver::FunGradeIndex(1, 2)));
    click(form->part(QStringLiteral("btn_Sex1")));
    click(form->sprite_Btn);
    QTRY_COMPARE(m_nextFaces, 1);
    QCOMPARE(Var_Basic::User_NickName, QStringLiteral("小星"));
    QCOMPARE(Var_Basic::User_Sex, 1);
    QCOMPARE(Var_Basic::User_Grade_Id, 1);
    QCOMPARE(Var_Basic::User_Grace_Semester, 2);
    QCOMPARE(Var_Basic::User_Age, 8);

    // At the next launch the generated account signs in with the guest
    // password, and the service no longer calls it a first login.
    closeStage();
    // Drops the requests recorded so far, so that exactly one sign-in is counted for the second
    // launch.
    m_service->clear();
    m_nextFaces = 0;
    // With the flag still at 1 the launch would open the panel and send nothing.
    m_elsewhere = 0;
    launch();
    QTRY_COMPARE(m_nextFaces, 1);
    QCOMPARE(m_service->requests(Login).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(Login).first(), QStringLiteral("password")),
             Settings::current().guestPassword);
    QCOMPARE(Var_Basic::Login_Has_First, 0);
}

void TestStart::exitDialog_data()
{
    QTest::addColumn<int>("answer"); // button index, -1 the back key
    QTest::addColumn<bool>("quits");
    QTest::newRow("确定") << 0 << true;
    QTest::newRow("取消") << 1 << false;
    QTest::newRow("back key") << -1 << false;
}

void TestStart::exitDialog()
{
    QFETCH(int, answer);
    QFETCH(bool, quits);
    m_elsewhere = 1;
    Face_Start *start = launch();
    waitIdle(); // the version fetch holds the key while it is out
    // The app state device is set up once for the whole class and counts on, so the test looks at
    // the difference.
    const int quitsBefore = m_app->quitRequests();
    m_key->press();
    Face_Tips *dialog = start->sprite_Exit_Tips;
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QStringLiteral("确定退出系统吗？"));
    QCOMPARE(dialog->arr_Btn_Name, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    if (answer < 0) {
        m_key->press();
    } else {
        DisplayObject *button = dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(answer));
        // The dialog's buttons act on the press itself; no release is needed before the dialog is
        // gone.
        m_stage->pointerDown(button->localToStage(button->bounds().center()));
    }
    QVERIFY(!start->sprite_Exit_Tips);
    // Just the first button asks to quit. The second one and the back key close the dialog and
    // leave the program running.
    QCOMPARE(m_app->quitRequests() - quitsBefore, quits ? 1 : 0);
    m_key->press(); // the exit dialog is the handler again
    QVERIFY(start->sprite_Exit_Tips);
}

void TestStart::backKeyOverOpenPanel()
{
    m_elsewhere = 1;
    Face_Start *start = launch();
    waitIdle(); // the version fetch holds the key while it is out
    clickPath(QStringLiteral("mc_Choose.btn_Login"));
    // The back key does not close the panel: the exit dialog opens over it, and the panel must
    // still be there underneath.
    m_key->press();
    QVERIFY(start->sprite_Exit_Tips);
    QVERIFY(visible(QStringLiteral("mc_Login")));
}

void TestStart::scene()
{
    // Records the installed version, so the notes cannot take the place of the screen that is
    // compared.
    remember(0, QString(), {});
    m_elsewhere = 1; // no slides in the way
    Face_Start *start = launch();
    QVERIFY(start);
    waitIdle();
    // Taken after waitIdle(), with no request under way that could still change the screen while
    // it is compared.
    COMPARE_SCENE("start", start);
}

QUELVA_TEST_MAIN(TestStart)
#include "tst_start.moc"
