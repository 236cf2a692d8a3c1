// The shell: screen geometry, system type, restart rules, screen host,
// loading overlay and the installed version.
#include "Face_Public.h"
#include "Platform/AppState.h"
#include "Platform/GlobalVolume.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Varnek_Phone.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Much of the shell's state is static (Var_Basic, Face_Parents, Show_Face, Show_Loading), so a
// test builds a shell and then reads the result from those classes. init gives each test and data
// row a new storage folder and a 360x480 stage, and cleanup undoes both. Shells made with new go
// onto the stage's root and are not deleted by the test; those on the stack end with the test
// function.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void systemType_data();
    void systemType();
    void rootScaledToDevice();

    void activation_data();
    void activation();
    void activationWithoutDeactivation();
    void muteWhileInactive();
    void restartKeepsUserState();

    void firstFrameLaysOutNoText();
    void overlayCaptions();
    void overlayRemoveWhenAbsent();
    void overlayShieldsScreens();
    void screenHost();
    void emptyFaceWhenViewGone();

    void installedVersion_data();
    void installedVersion();

private:
    std::unique_ptr<Stage> makeStage(QSize size);
    // Comes from setUpDevices and is not deleted here. It plays the system's part: tests set its
    // clock and send activation and deactivation by hand.
    TestAppState *m_state = nullptr;
    std::unique_ptr<Stage> m_stage;
    // A folder of its own: the test-mode folder is shared by every run of
    // this test on the machine, and the shell writes its files there.
    std::unique_ptr<QTemporaryDir> m_storage;
};

void TestShell::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
    m_state = devices.appState;
}

// The folders are set before any test builds a shell, because the shell's constructor already
// reads from the install folder.
void TestShell::init()
{
    m_storage = std::make_unique<QTemporaryDir>();
    QVERIFY(m_storage->isValid());
    Local_Get_Data::setStorageDir(m_storage->path());
    Local_Get_Data::setInstallDir(TestSupport::dataPath(QStringLiteral("install/good")));
    m_stage = makeStage(QSize(360, 480));
}

// The order matters. The stage goes first, then the deletions it left pending are carried out
// while the storage folder still exists; only then is the folder's path cleared and the folder
// removed. The volume belongs to a single shared object and would otherwise carry a test's 0.4 or
// 0.7 into the next.
void TestShell::cleanup()
{
    m_stage.reset();
    TestSupport::flushDeletes();
    GlobalVolume::instance()->setVolume(1.0);
    Local_Get_Data::setStorageDir({});
    m_storage.reset();
    TestSupport::useCommittedSettings();
}

std::unique_ptr<Stage> TestShell::makeStage(QSize size)
{
    // Drops the old stage before the new one is built. Assigning the result alone would construct
    // the second stage while the first was still alive.
    m_stage.reset();
    return std::make_unique<Stage>(size, 30);
}

// The expected height is the device height scaled by 640 / width: 480 * 640 / 360 and 2048 * 640 /
// 1536 both give 853.33, while 1920 * 640 / 1080 gives 1137.78.
void TestShell::geometry_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("showHeight");
    QTest::newRow("desktop stand-in 360x480") << 360.0 << 480.0 << 480.0 * 640 / 360;
    QTest::newRow("3:4 tablet") << 1536.0 << 2048.0 << 2048.0 * 640 / 1536;
    QTest::newRow("9:16 phone") << 1080.0 << 1920.0 << 1920.0 * 640 / 1080;
}

void TestShell::geometry()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, showHeight);
    Face_Public::FunScreenGeometry(w, h);
    QCOMPARE(Var_Basic::Screen_Show_Width, 640.0);
    QCOMPARE(Var_Basic::Screen_Show_Height, showHeight);
    QCOMPARE(Var_Basic::Screen_Parents_Width, w);
    QCOMPARE(Var_Basic::Screen_Parents_Height, h);
    // An exact test for 3:4, done by cross-multiplying so that no division rounds: 360 * 4 = 480 *
    // 3 = 1440. The 9:16 row gives 4320 against 5760 and skips the check.
    if (w * 4 == h * 3)
        QVERIFY(qAbs(Var_Basic::Screen_Show_Height - 853.3333333) < 1e-6); // not rounded
}

// Build type 2 turns into 3 only on an exact 3:4 screen. 1668 * 4 and 2224 * 3 are both 6672, so
// that row changes; 768 * 4 = 3072 against 1025 * 3 = 3075 misses by one pixel of height and stays
// 2. Build type 1 is left alone at any shape.
void TestShell::systemType_data()
{
    QTest::addColumn<int>("buildType");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("expected");
    QTest::newRow("iOS on 3:4 becomes tablet") << 2 << 768.0 << 1024.0 << 3;
    QTest::newRow("iOS on 3:4 at odd resolution") << 2 << 1668.0 << 2224.0 << 3;
    QTest::newRow("iOS on near 3:4 stays phone") << 2 << 768.0 << 1025.0 << 2;
    QTest::newRow("iOS phone") << 2 << 750.0 << 1334.0 << 2;
    QTest::newRow("Android on 3:4 stays Android") << 1 << 768.0 << 1024.0 << 1;
}

void TestShell::systemType()
{
    QFETCH(int, buildType);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(int, expected);
    // The stage must have its size before the shell is built: the type is settled in the
    // constructor, and the shell is never added to the stage.
    m_stage = makeStage(QSize(int(w), int(h)));
    Face_Public shell(buildType, [](RemoveFunction) {});
    QCOMPARE(Var_Basic::System_Type, expected);
}

// The canvas is 640 units wide and the stage 360 pixels, a scale of 0.5625. The canvas height of
// 853.33 times 0.5625 gives the 480 checked below, so the picture fills the device in both
// directions.
void TestShell::rootScaledToDevice()
{
    auto &phone = *new Varnek_Phone(1);
    m_stage->root()->addChild(&phone);
    DisplayObject *parents = Face_Parents::sprite_Parents;
    QVERIFY(parents);
    // The canvas's right edge lands on the device's right edge.
    QCOMPARE(parents->localToStage(QPointF(640, 0)).x(), 360.0);
    QCOMPARE(parents->localToStage(QPointF(0, Var_Basic::Screen_Show_Height)).y(), 480.0);
    DisplayObject *back = parents->childByName(QStringLiteral("mc_Back"));
    QVERIFY(back);
    // Measured inside the scaled sprite, so the width is the canvas's 640 and not the stage's 360.
    QCOMPARE(back->width(), 640.0);
    QVERIFY(qAbs(back->height() - Var_Basic::Screen_Show_Height) < 1e-6);
}

// The shell restarts only after more than 1800 s away. The rows at 1800.001 s and 1800.9 s make
// sure that the time is compared in milliseconds: cut to whole seconds, both would count as 1800
// and not restart.
void TestShell::activation_data()
{
    QTest::addColumn<qint64>("awayMs");
    QTest::addColumn<int>("restarts");
    QTest::newRow("a minute") << qint64(60000) << 0;
    QTest::newRow("exactly 1800 s") << qint64(1800000) << 0;
    QTest::newRow("1800.001 s") << qint64(1800001) << 1;
    QTest::newRow("1800.9 s") << qint64(1800900) << 1;
    QTest::newRow("1801 s") << qint64(1801000) << 1;
    QTest::newRow("a day") << qint64(86400000) << 1;
}

void TestShell::activation()
{
    QFETCH(qint64, awayMs);
    QFETCH(int, restarts);
    auto &phone = *new Varnek_Phone(1);
    m_stage->root()->addChild(&phone);
    // A QPointer turns null when its object is deleted, which makes it a witness for whether the
    // old display tree is really gone.
    QPointer<DisplayObject> firstParents = Face_Parents::sprite_Parents;
    m_state->deactivate();
    m_state->setNow(m_state->now().addMSecs(awayMs));
    m_state->activate();
    QCOMPARE(phone.restartCount(), restarts);
    // The old tree may still be waiting for its deferred deletion, so that has to be run before
    // the pointer is checked.
    TestSupport::flushDeletes();
    QCOMPARE(firstParents.isNull(), restarts > 0);
    QVERIFY(Face_Parents::sprite_Parents);
    QVERIFY(Face_Parents::sprite_Parents->onStage());
    // The clock has not moved, so this would count a second restart if the first activation had
    // not used up the recorded absence.
    m_state->activate(); // a second activation for the same absence
    QCOMPARE(phone.restartCount(), restarts);
}

// An activation with no deactivation before it, as may come at program start, must neither restart
// the shell nor touch the volume, however far the clock has moved.
void TestShell::activationWithoutDeactivation()
{
    Varnek_Phone phone(1);
    GlobalVolume::instance()->setVolume(0.4);
    m_state->advance(100000);
    m_state->activate();
    QCOMPARE(phone.restartCount(), 0);
    QCOMPARE(GlobalVolume::instance()->volume(), 0.4);
}

// The volume from before the deactivation is remembered and brought back. 0.7 is used because a
// shell that simply returned to full volume would pass with 1.0.
void TestShell::muteWhileInactive()
{
    Varnek_Phone phone(1);
    GlobalVolume::instance()->setVolume(0.7);
    m_state->deactivate();
    QCOMPARE(GlobalVolume::instance()->volume(), 0.0);
    QVERIFY(phone.boo_Sound_Muted);
    m_state->advance(10);
    m_state->activate();
    QCOMPARE(GlobalVolume::instance()->volume(), 0.7);
    QVERIFY(!phone.boo_Sound_Muted);
}

void TestShell::restartKeepsUserState()
{
    // The start screen shown again asks for the version.
    const std::unique_ptr<StandInService> service = TestSupport::startService(2000);
    QVERIFY(service);
    // The answer has to be scripted before the restart, since the new start screen sends its
    // request by itself.
    service->script(QStringLiteral("user.GetVersionSS"), StandInReply::success(QStringLiteral("<version>2V0</version>")));
    auto &phone = *new Varnek_Phone(1);
    m_stage->root()->addChild(&phone);
    Var_Basic::Version_Net = QStringLiteral("9V9");
    Var_Basic::Login_Has_Start = 1;
    Var_Basic::User_HasLoader_InOtherPlace = 1;
    Var_Basic::Replay_Loader();
    QCOMPARE(phone.restartCount(), 1);
    QCOMPARE(Var_Basic::Version_Net, QString());
    QCOMPARE(Var_Basic::Login_Has_Start, 0);
    // Only the start screen, shown again by the restart, clears the flag.
    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 1);
    QTRY_COMPARE(Var_Basic::User_HasLoader_InOtherPlace, 0);
    // Its answer ends the exchange, so nothing of it outlives the test.
    QTRY_COMPARE(Var_Basic::Version_Net, QStringLiteral("2V0"));

    // Building the state again resets only its own fields.
    Var_Basic::User_HasLoader_InOtherPlace = 1;
    Var_Basic::User_Lister_Num = 1;
    Var_Basic::User_Lister_Name = {QStringLiteral("pupil")};
    Var_Basic::Set_System_Sound = 2;
    Var_Basic rebuilt(1, [](RemoveFunction) {});
    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 1);
    QCOMPARE(Var_Basic::User_Lister_Name, QStringList{QStringLiteral("pupil")});
    QCOMPARE(Var_Basic::Set_System_Sound, 2);
    QVERIFY(Var_Basic::Net_Address.endsWith(QLatin1String("/qelvx_v2/api4swf_v5/api4swf.php")));
    // Var_Basic's fields are static and survive the test, so the flag is put back to 0.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
}

void TestShell::firstFrameLaysOutNoText()
{
    // Building the shell lays out no text, so its first frame does not wait
    // for the fonts; the overlay is built, to the shell's height, when shown.
    auto setups = std::make_shared<int>(0);
    TextField::setFontSetup([setups] { ++*setups; });
    auto &shell = *new Face_Public(1, [](RemoveFunction) {});
    m_stage->root()->addChild(&shell);
    QCOMPARE(*setups, 0);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QString());

    Show_Loading::FunShow(QStringLiteral("加载练习..."));
    QCOMPARE(*setups, 1);
    DisplayObject *overlay = Show_Loading::sprite_Loading;
    QVERIFY(overlay);
    QCOMPARE(overlay->childByName(QStringLiteral("mc_Back"))->height(), Var_Basic::Screen_Show_Height);
    // The box sits halfway down the canvas, at 853.33 / 2 = 426.67, not at half the 480 pixels of
    // the stage.
    QCOMPARE(overlay->childByName(QStringLiteral("mc_Show"))->y(), Var_Basic::Screen_Show_Height / 2);
    Show_Loading::FunRemove();
    Show_Loading::FunShow(QStringLiteral("加载练习..."));
    // Showing the overlay again reuses the same object, so the text is laid out and the background
    // built only once.
    QCOMPARE(Show_Loading::sprite_Loading.data(), overlay);
    Show_Loading::FunRemove();
}

// A second FunShow while the overlay is up only changes the caption. Overlays do not stack, so a
// single FunRemove is enough to take it away.
void TestShell::overlayCaptions()
{
    auto &shell = *new Face_Public(1, [](RemoveFunction) {});
    m_stage->root()->addChild(&shell);
    QVERIFY(!Show_Loading::isShown());
    Show_Loading::FunShow(QStringLiteral("加载练习数据..."));
    Show_Loading::FunShow(QStringLiteral("获取开始数据..."));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("获取开始数据..."));
    DisplayObject *root = Face_Parents::sprite_Parents;
    // Exactly one overlay, and on top of everything.
    QCOMPARE(root->children().count(Show_Loading::sprite_Loading.data()), 1);
    QCOMPARE(root->childAt(root->numChildren() - 1), Show_Loading::sprite_Loading.data());
    Show_Loading::FunRemove();
    QVERIFY(!Show_Loading::isShown());
}

void TestShell::overlayRemoveWhenAbsent()
{
    Face_Public shell(1, [](RemoveFunction) {});
    Show_Loading::FunRemove();
    Show_Loading::FunRemove();
    QVERIFY(!Show_Loading::isShown());
}

void TestShell::overlayShieldsScreens()
{
    auto &shell = *new Face_Public(1, [](RemoveFunction) {});
    m_stage->root()->addChild(&shell);
    auto *screen = new Shape;
    screen->beginFill(Qt::red);
    screen->drawRect(0, 0, 640, Var_Basic::Screen_Show_Height);
    screen->endFill();
    Show_Face::FunShow(screen, [] {});
    int clicks = 0;
    screen->addEventListener(EventType::Click, [&clicks](Event &) { ++clicks; });
    // Stage pixels: (10, 10) is about (17.8, 17.8) on the canvas, inside both the red screen and
    // the overlay, so the only thing that decides who gets the click is which lies on top.
    const QPointF inside(10, 10);
    m_stage->pointerDown(inside);
    m_stage->pointerUp(inside);
    QCOMPARE(clicks, 1);
    Show_Loading::FunShow(QStringLiteral("加载练习..."));
    m_stage->pointerDown(inside);
    m_stage->pointerUp(inside);
    QCOMPARE(clicks, 1);
    Show_Loading::FunRemove();
    m_stage->pointerDown(inside);
    m_stage->pointerUp(inside);
    QCOMPARE(clicks, 2);
}

void TestShell::screenHost()
{
    Face_Public shell(1, [](RemoveFunction) {});
    DisplayObject *host = Face_Parents::hostLayer();
    QVERIFY(host);
    auto *first = new DisplayObject;
    auto *second = new DisplayObject;
    Show_Face::FunShow(first, [] {});
    Show_Face::FunShow(second, [] {});
    // The new view lies above the old one until its controller removes it.
    QCOMPARE(host->childAt(host->numChildren() - 1), second);
    QVERIFY(host->childIndex(first) >= 0);
    // Takes the view off the host without deleting it, which is why the test deletes it itself at
    // the end. The newer view remains the current one.
    Show_Face::FunRemove(first);
    QCOMPARE(host->childIndex(first), -1);
    Show_Face::FunRemove(first); // already gone: ignored
    QCOMPARE(Show_Face::sprite_Show.data(), second);
    delete first;
}

// The callback given to FunShow runs only if FunEmptyFace finds the view still in place. Removed
// by hand first, the view is gone and the count stays 0; shown again, it is called once and the
// view is detached but not deleted.
void TestShell::emptyFaceWhenViewGone()
{
    Face_Public shell(1, [](RemoveFunction) {});
    auto *view = new DisplayObject;
    int removed = 0;
    Show_Face::FunShow(view, [&removed] { ++removed; });
    Show_Face::FunRemove(view);
    Show_Face::FunEmptyFace();
    QCOMPARE(removed, 0);
    Show_Face::FunShow(view, [&removed] { ++removed; });
    Show_Face::FunEmptyFace();
    QCOMPARE(removed, 1);
    QVERIFY(!view->parentObject());
    delete view;
}

void TestShell::installedVersion_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("version");
    QTest::newRow("with byte-order mark") << QStringLiteral("install/good") << QStringLiteral("3V0.1.140930.1");
    // Unknown: the start shows no update notes and records no version.
    QTest::newRow("missing file") << QStringLiteral("install/missing") << QString();
    QTest::newRow("broken XML") << QStringLiteral("install/broken") << QString();
}

void TestShell::installedVersion()
{
    QFETCH(QString, dir);
    QFETCH(QString, version);
    // The version is read while the shell is built, so the folder has to be chosen before that.
    // The good file starts with a byte-order mark, which must not turn up in the version.
    Local_Get_Data::setInstallDir(TestSupport::dataPath(dir));
    Face_Public shell(1, [](RemoveFunction) {});
    QCOMPARE(Var_Basic::Version_Instal, version);
}

QUELVA_TEST_MAIN(TestShell)
#include "tst_shell.moc"
