// The new-custom-list form against the stand-in service: what it shows, the
// name checks, the name on the wire, the new list in the model, a failed
// creation and the ways out.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Face/Face_LL_AddCustom.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

constexpr double ShowHeight = 960;
const QString AddCustom = QStringLiteral("user.DX_AddCustomSetting4Tx");
const QString Session = QStringLiteral("sess-ll");

// Two lists of book 44, and a leftover name behind the count.
void installLists()
{
    using V = Var_LanguageListen;
    // The book id comes back as the id field of the creation request, where names() expects 44.
    V::LL_BookId = 44;
    // The arrays below hold three entries, but only indexes 0 and 1 are lists. The name at index 2
    // must not count as taken, which one row of names() checks.
    V::LL_Custom_Num = 2;
    V::LL_Custom_Id = {61, 62, 63};
    V::LL_Custom_Name = {QStringLiteral("复习"), QStringLiteral("A&B"), QStringLiteral("旧单")};
    V::LL_Custom_PassNum = {1, 0, 0};
    V::LL_Custom_TotalNum = {4, 2, 0};
    // Only the first list has a record, in step with its Loaded state below. names() keeps this
    // pointer and looks for it at index 1 after the insertion.
    V::LL_Custom_Data = {std::make_shared<DictationListRecord>(), nullptr, nullptr};
    V::LL_Custom_Loader = {LoadState::Loaded, LoadState::NotLoaded, LoadState::NotLoaded};
}

} // namespace

// Each test builds the form with show(), drives it with type() and confirm(), and reads the
// outcome from the tip, the loading overlay, the recorded requests and the static model. Two
// records of events are kept apart: m_over counts FunOver, the form's sign of success, while
// m_events must stay empty unless the user leaves, when it holds FunExit.
class TestDictationAddCustom : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opens();
    void names_data();
    void names();
    void failure_data();
    void failure();
    void leave_data();
    void leave();

private:
    Face_LL_AddCustom *show();
    // Puts the text straight into the field, without the keyboard. Like confirm() and tip() it
    // needs a form, so show() comes first.
    void type(const QString &name) { m_form->nameField()->setText(name); }
    void confirm() { tap(m_form->sprite_Btn); }
    QString tip() const { return m_form->tipsField()->text(); }
    // Waits for the status to return to 1. A time-out records the failure but returns only from
    // this helper, so the caller still runs on.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, 10000); }

    TestKeyboard *m_keyboard = nullptr;
    // Turns null by itself when the form is destroyed, so cleanup() never hands on a dangling
    // pointer.
    QPointer<Face_LL_AddCustom> m_form;
    // One test object serves all functions and rows, so init() has to set this back to 0.
    int m_over = 0;
};

void TestDictationAddCustom::initTestCase()
{
    const TestSupport::TestDevices devices = initScreens(TestSupport::Device::Keyboard);
    // A failure here makes QtTest skip the test functions, so they can use m_keyboard without
    // checking it.
    QVERIFY(devices.ok);
    m_keyboard = devices.keyboard;
    QVERIFY(m_keyboard);
}

void TestDictationAddCustom::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    // Each row gets its own start of the service, matched by the stop in cleanup().
    QVERIFY(startService());
    Var_Basic::User_Session = Session;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    m_over = 0;
    // The model is static and a successful creation changes it, so it is laid out afresh before
    // every row.
    installLists();
}

void TestDictationAddCustom::cleanup()
{
    // cleanup() also runs after a failed check, when a request may still be under way. Waiting
    // first keeps its reply from arriving while the overlay and the stage are being taken down.
    waitIdle();
    Show_Loading::FunRemove();
    tearDownStage(m_form);
    stopService();
}

Face_LL_AddCustom *TestDictationAddCustom::show()
{
    m_form = new Face_LL_AddCustom;
    // Connected before the form is shown, so that no FunOver can be missed.
    m_form->addEventListener(FaceEvent::FunOver, [this](Event &) { ++m_over; });
    showScreen(m_form.data());
    return m_form;
}

void TestDictationAddCustom::opens()
{
    show();
    QCOMPARE(m_form->sprite_Top->str_Title_Name, QStringLiteral("添加自定义练习"));
    QCOMPARE(m_form->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_form->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(m_form->sprite_Btn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("确定"));
    QCOMPARE(m_form->nameField()->fieldType(), TextField::Type::Input);
    QCOMPARE(m_form->nameField()->text(), QString());
    // Nothing has been tapped yet: the form raises the keyboard for its name field on opening.
    QCOMPARE(m_keyboard->raisedField(), m_form->nameField());
    QCOMPARE(tip(), QString());
    // Pressed, then released away from it: no list.
    m_stage->pointerDown(m_form->sprite_Btn->localToStage(m_form->sprite_Btn->bounds().center()));
    // Frame 2 is the pressed look. The label is looked up again on it, because changing the frame
    // must not lose the text.
    QCOMPARE(m_form->sprite_Btn->currentFrame(), 2);
    QCOMPARE(m_form->sprite_Btn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("确定"));
    // The point is (5, 955), near the lower left corner of the stage and away from the button.
    m_stage->pointerUp(QPointF(5, ShowHeight - 5));
    QCOMPARE(m_form->sprite_Btn->currentFrame(), 1);
    // The name is still empty, so a release that counted as a tap would have brought up the
    // empty-name tip.
    QCOMPARE(tip(), QString());
}

void TestDictationAddCustom::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");    // "" the name is sent
    QTest::addColumn<QString>("onWire"); // inside <prjname>
    const QString empty = QStringLiteral("自定义练习名称不能为空");
    const QString taken = QStringLiteral("自定义练习名称已存在");
    QTest::newRow("empty") << QString() << empty << QString();
    QTest::newRow("a list's name") << QStringLiteral("复习") << taken << QString();
    // The comparison uses the name as typed: "A&B" matches the stored name, not an escaped form of
    // it.
    QTest::newRow("another list's name with &") << QStringLiteral("A&B") << taken << QString();
    QTest::newRow("a trailing blank makes a new name")
        << QStringLiteral("复习 ") << QString() << QStringLiteral("复习 ");
    QTest::newRow("a leftover behind the count is no list")
        << QStringLiteral("旧单") << QString() << QStringLiteral("旧单");
    // The empty check means no characters at all. Two blanks pass it and go out untrimmed.
    QTest::newRow("blanks only") << QStringLiteral("  ") << QString() << QStringLiteral("  ");
    QTest::newRow("&") << QStringLiteral("听&写") << QString() << QStringLiteral("听&amp;写");
    QTest::newRow("<") << QStringLiteral("<b>生字") << QString() << QStringLiteral("&lt;b&gt;生字");
    QTest::newRow("emoji") << QStringLiteral("生字😀") << QString() << QStringLiteral("生字😀");
}

void TestDictationAddCustom::names()
{
    using V = Var_LanguageListen;
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QFETCH(QString, onWire);
    m_service->script(AddCustom, StandInReply::success(QStringLiteral("<prjid>601</prjid>")));
    // Taken before the insertion moves this record from index 0 to index 1.
    const std::shared_ptr<DictationListRecord> older = V::LL_Custom_Data.at(0);
    show();
    type(name);
    confirm();
    // A refused name ends here: the tip shows at once, no overlay appears, and the model and the
    // typed text stay as they were.
    if (!tip.isEmpty()) {
        QCOMPARE(this->tip(), tip);
        QVERIFY(!Show_Loading::isShown());
        // Gives a request sent by mistake time to reach the service. Without it the empty tag list
        // would prove little.
        QVERIFY(TestSupport::settle());
        QCOMPARE(m_service->tags(), QStringList());
        QCOMPARE(V::LL_Custom_Num, 2);
        QCOMPARE(m_over, 0);
        QCOMPARE(m_form->nameField()->text(), name);
        return;
    }
    QCOMPARE(this->tip(), QString());
    // The overlay is up as soon as the tap returns, before the event loop can deliver the reply.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加自定义练习..."));
    QTRY_COMPARE_WITH_TIMEOUT(m_over, 1, 10000);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_events, QStringList());

    const QList<RecordedRequest> sent = m_service->requests(AddCustom);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).fields.size(), 3);
    QCOMPARE(sent.at(0).fields.at(0), (QPair<QString, QString>{"uid", Session}));
    QCOMPARE(sent.at(0).fields.at(1), (QPair<QString, QString>{"id", "44"}));
    // Only the field's key is compared here. Its value is checked in the raw XML, where the
    // escaping is still visible.
    QCOMPARE(sent.at(0).fields.at(2).first, QStringLiteral("prjname"));
    // One value, escaped, exactly as typed.
    QVERIFY2(sent.at(0).rawXml.contains(QStringLiteral("<prjname>") + onWire + QStringLiteral("</prjname>")),
             qPrintable(sent.at(0).rawXml));
    QCOMPARE(sent.at(0).rawXml.count(QStringLiteral("<prjname>")), 1);

    // First, empty, loaded; the others one place on.
    QCOMPARE(V::LL_Custom_Num, 3);
    // The arrays may be longer than the count, so only the first three places are compared, here
    // and below.
    QCOMPARE(V::LL_Custom_Id.mid(0, 3), (QList<int>{601, 61, 62}));
    QCOMPARE(V::LL_Custom_Name.mid(0, 3), (QStringList{name, QStringLiteral("复习"), QStringLiteral("A&B")}));
    QCOMPARE(V::LL_Custom_PassNum.mid(0, 3), (QList<int>{0, 1, 0}));
    QCOMPARE(V::LL_Custom_TotalNum.mid(0, 3), (QList<int>{0, 4, 2}));
    QCOMPARE(V::LL_Custom_Loader.mid(0, 3), (QList<int>{LoadState::Loaded, LoadState::Loaded, LoadState::NotLoaded}));
    QVERIFY(V::LL_Custom_Data.at(0));
    // The new record exists but is empty, in agreement with the 0 of 0 counts and the Loaded
    // state.
    QCOMPARE(V::LL_Custom_Data.at(0)->examnum, 0);
    QVERIFY(V::LL_Custom_Data.at(0)->examid.isEmpty());
    // Compares addresses: the old record itself has moved, not a copy of it.
    QCOMPARE(V::LL_Custom_Data.at(1).get(), older.get());
}

void TestDictationAddCustom::failure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
    // A reply that reports success but carries no prjid is a failure too, since the new list would
    // have no id.
    QTest::newRow("no list id") << StandInReply::success();
}

void TestDictationAddCustom::failure()
{
    using V = Var_LanguageListen;
    QFETCH(StandInReply, reply);
    m_service->scriptOnce(AddCustom, reply);
    show();
    type(QStringLiteral("生字"));
    confirm();
    QTRY_COMPARE_WITH_TIMEOUT(tip(), QStringLiteral("添加失败"), 10000);
    // The tip may show before the status is back at 1. The overlay, the model and the second tap
    // are left until then.
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_form->nameField()->text(), QStringLiteral("生字"));
    QCOMPARE(m_over, 0);
    QCOMPARE(m_events, QStringList());
    // The failed creation leaves no trace: count, ids and first name are those of installLists().
    QCOMPARE(V::LL_Custom_Num, 2);
    QCOMPARE(V::LL_Custom_Id, (QList<int>{61, 62, 63}));
    QCOMPARE(V::LL_Custom_Name.at(0), QStringLiteral("复习"));

    // The next tap clears the tip and sends again.
    const qsizetype sent = m_service->requests(AddCustom).size();
    // The 100 ms delay holds the reply back while the cleared tip is checked.
    m_service->script(AddCustom, StandInReply::success(QStringLiteral("<prjid>602</prjid>")).delayed(100));
    confirm();
    QCOMPARE(tip(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_over, 1, 10000);
    QCOMPARE(m_service->requests(AddCustom).size(), sent + 1);
    QCOMPARE(V::LL_Custom_Id.mid(0, 3), (QList<int>{602, 61, 62}));
}

void TestDictationAddCustom::leave_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

void TestDictationAddCustom::leave()
{
    QFETCH(bool, byKey);
    show();
    // The typed name is dropped on leaving, without a request and without a question to the user.
    type(QStringLiteral("不要了"));
    if (byKey)
        m_key->press();
    else
        tap(m_form->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    // Comparing the whole list also proves that FunExit comes just once, and before the call
    // returns.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_over, 0);
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(Var_LanguageListen::LL_Custom_Num, 2);
}

QUELVA_TEST_MAIN(TestDictationAddCustom)
#include "tst_dictation_addcustom.moc"
