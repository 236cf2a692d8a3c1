// The first-login form and its controller against the stand-in service: the
// grade table, the empty form, the inputs, the order of the checks of
// "完  成", the chooser and the tip dialogs with the back key, the save and
// its failures, the user-record fetch and the hand-over.
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_RegisterOver.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Show/Show_RegisterOver.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/SceneDump.h"
#include "support/Settle.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Given to setUp in init. Delayed replies in the tests stay well below it, so that they count as
// slow answers and not as time-outs.
constexpr int TimeoutMs = 600;
constexpr int Touch = 1;
// The four requests in the order in which one save sends them. The list of tags recorded by the
// service is compared with this order, so a changed sequence fails the tests.
const QString Profile = QStringLiteral("user.PCUpdUinfo");
const QString Sex = QStringLiteral("user.PCEditSex");
const QString Grade = QStringLiteral("user.ST_UpdNianji");
const QString UserInfo = QStringLiteral("user.GetUInfo");
const QString Version = QStringLiteral("user.GetVersionSS");
const QString NickNameHint = QStringLiteral("请输入昵称，最好是你的姓名");
// Used twice: as the hint in the empty grade field and as the text of the dialog shown when no
// grade was chosen. The nickname's dialog has a text of its own.
const QString GradeHint = QStringLiteral("请选择您的年级");
// "三年级下": grade 2, semester 2.
constexpr int ThirdLower = 8;

using Fields = QList<QPair<QString, QString>>;

} // namespace

// Unlike a test that opens its screen itself, each test here starts with the form already showing,
// because init puts it up through its controller. The home page is replaced by a counter, so a
// test can see the hand-over without anything taking the form away.
class TestRegisterOver : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gradeTable_data();
    void gradeTable();
    void emptyForm();
    void scene();
    void sexButtons_data();
    void sexButtons();
    void nickNameFocus();

    void completeChecks_data();
    void completeChecks();
    void chooserLeft_data();
    void chooserLeft();
    void backKeyOnForm();

    void saveAndHandOver();
    void typedNickName_data();
    void typedNickName();
    void saveFailure_data();
    void saveFailure();
    void userRecordFailure();

private:
    // Null as soon as some other kind of screen is showing. Comparing the result with a pointer
    // kept from earlier therefore shows that the very same form is still up.
    Face_RegisterOver *form() const { return qobject_cast<Face_RegisterOver *>(Show_Face::sprite_Show.data()); }
    void tap(DisplayObject *object);
    void tapComplete() { tap(form()->sprite_Btn); }
    void closeTips(bool byBackKey);
    void chooseRow(int row);
    void typeNickName(const QString &text);
    void scriptSave();
    int frameOf(const QString &path) const;

    TestBackKey *m_key = nullptr;
    TestKeyboard *m_keyboard = nullptr;
    // Guarded, since the controller goes with the form when the form is removed; cleanup can then
    // delete it in either case.
    QPointer<Show_RegisterOver> m_controller;
    // Counts how often the form's controller removed the screen before it; exactly once is right.
    int m_previousRemoved = 0;
    // Counts the hand-overs to the next screen. A second one after a single save would be as wrong
    // as none.
    int m_nextFaces = 0;
    // The function handed over for removing the form. Kept and not called, so that the test
    // decides when the form goes.
    RemoveFunction m_nextRemove;
};

// No keyboard is asked for here, because init installs a new one for every test.
void TestRegisterOver::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
    m_key = devices.backKey;
}

void TestRegisterOver::init()
{
    TestSupport::failOnMissingParts();
    QVERIFY(setUp(TimeoutMs));
    // A new keyboard for each test lets raiseCount() start at 0, which completeChecks and
    // saveFailure compare with directly.
    m_keyboard = new TestKeyboard(this);
    Keyboard::setInstance(m_keyboard);
    m_service->script(Version, StandInReply::success(QStringLiteral("<version>9V1.0</version><url>u</url>")));

    // Globals keep their values from test to test. The nickname matters most here: saveFailure
    // expects it to be empty when the profile was refused.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Login_Type = 0;
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    Var_Basic::User_NickName.clear();
    Var_Basic::User_Sex = 0;
    Var_Basic::User_Grade_Id = 0;
    Var_Basic::User_Grace_Semester = 0;

    // The shell and the start screen, as after a sign-in whose reply had
    // firstlogin 1; the window is active so that input fields take focus.
    place();
    QVERIFY(activate());
    QVERIFY(waitForStart());
    waitIdle();
    // Drops the requests recorded during the start, so that tags() later lists only what the form
    // sent.
    m_service->clear();
    // Set after the start is over. The form sends it as uid with its requests.
    Var_Basic::User_Session = QStringLiteral("sess-1");
    m_nextFaces = 0;
    m_nextRemove = nullptr;
    // Stands in for the home page. The lambda holds this, so cleanup has to take it out again
    // before the next test sets up.
    Var_Basic::System_Show_NextFace = [this](RemoveFunction remove) {
        ++m_nextFaces;
        m_nextRemove = std::move(remove);
    };

    m_previousRemoved = 0;
    // Copied now, because the shared function may belong to the form by the time the old screen is
    // removed. Reading it inside the lambda could then remove the wrong screen.
    const RemoveFunction removeStart = Show_Face::fun_Show_Remove;
    // The real removal is wrapped, so the start screen does go and the call is counted as well.
    m_controller = new Show_RegisterOver([this, removeStart] {
        ++m_previousRemoved;
        removeStart();
    });
    QVERIFY(form());
}

// The order matters: first the stored functions that refer to this test or the form, then the
// stage, then the controller. The keyboard is taken out as the instance before it is deleted, so
// that no pointer to a deleted object stays behind.
void TestRegisterOver::cleanup()
{
    m_nextRemove = nullptr;
    Var_Basic::System_Show_NextFace = nullptr;
    m_stage.reset();
    // After saveAndHandOver the controller is already gone and the pointer is null, which delete
    // accepts.
    delete m_controller;
    tearDown();
    Keyboard::setInstance(nullptr);
    delete m_keyboard;
}

// A finger's tap, which also takes the focus from an input field elsewhere.
void TestRegisterOver::tap(DisplayObject *object)
{
    QVERIFY(object);
    // The centre is taken in the object's own coordinates and turned into stage coordinates, so
    // the tap goes through the normal hit test. An object lying on top would receive it, as with a
    // real finger.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at, Touch);
    m_stage->pointerUp(at, Touch);
}

// The dialog has a single button, and the back key has to do the same as that button. Tests pass
// the way as a flag to compare the two.
void TestRegisterOver::closeTips(bool byBackKey)
{
    QVERIFY(form()->sprite_Tips);
    if (byBackKey)
        m_key->press();
    else
        tap(form()->sprite_Tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
}

// The row is the index in the grade table, so 8 picks 三年级下. The chooser is opened only when it is
// not already up, and choosing must close it.
void TestRegisterOver::chooseRow(int row)
{
    if (!form()->sprite_Choose)
        tap(form()->gradeField());
    QVERIFY(form()->sprite_Choose);
    tap(form()->sprite_Choose->arr_Movie.value(row));
    QVERIFY(!form()->sprite_Choose);
}

// Typed into the focused field, as the on-screen keyboard does.
void TestRegisterOver::typeNickName(const QString &text)
{
    TextField *field = form()->nickNameField();
    tap(field);
    QTRY_VERIFY(field->hasFocus());
    // The whole text is sent in one key event, since Chinese characters and emoji have no key of
    // their own. The field must be empty beforehand, because the next line expects exactly this
    // text.
    QTest::sendKeyEvent(QTest::Click, field->editor(), Qt::Key_unknown, text, Qt::NoModifier);
    QCOMPARE(field->text(), text);
}

// Lets a complete save succeed. A test that wants one step to fail or to be slow scripts that tag
// again afterwards; the later reply replaces this one.
void TestRegisterOver::scriptSave()
{
    m_service->script(Profile, StandInReply::success());
    m_service->script(Sex, StandInReply::success());
    m_service->script(Grade, StandInReply::success());
    m_service->script(UserInfo, StandInReply::success(QStringLiteral("<nickname>x</nickname>")));
}

// Gives -1 when the path leads to no clip. No expected frame has that value, so a wrong path fails
// the comparison and does not crash.
int TestRegisterOver::frameOf(const QString &path) const
{
    auto *clip = qobject_cast<MovieClip *>(form()->part(path));
    return clip ? clip->currentFrame() : -1;
}

// The table holds the six upper semesters first and then the six lower ones, so the index is the
// grade, plus 6 in semester 2: grade 2, semester 2 gives 2 + 6 = 8. No grade is -1 both as grade
// and as index, and goes with semester 1.
void TestRegisterOver::gradeTable_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("semester");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << -1 << 1 << -1 << QString();
    QTest::newRow("first upper") << 0 << 1 << 0 << QStringLiteral("一年级上");
    QTest::newRow("sixth upper") << 5 << 1 << 5 << QStringLiteral("六年级上");
    QTest::newRow("first lower") << 0 << 2 << 6 << QStringLiteral("一年级下");
    QTest::newRow("third lower") << 2 << 2 << 8 << QStringLiteral("三年级下");
    QTest::newRow("sixth lower") << 5 << 2 << 11 << QStringLiteral("六年级下");
}

// Checks both directions, since the form turns a chosen row into grade and semester and turns them
// back into a row when the chooser opens again.
void TestRegisterOver::gradeTable()
{
    QFETCH(int, grade);
    QFETCH(int, semester);
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(Face_RegisterOver::arr_Grade_Name.size(), 12);
    QCOMPARE(Face_RegisterOver::FunGradeIndex(grade, semester), index);
    QCOMPARE(Face_RegisterOver::FunGradeOf(index), grade);
    QCOMPARE(Face_RegisterOver::FunSemesterOf(index), semester);
    // value() gives an empty string for -1, which is how "no grade" ends up without a name.
    QCOMPARE(Face_RegisterOver::arr_Grade_Name.value(index), name);
}

void TestRegisterOver::emptyForm()
{
    Face_RegisterOver *view = form();
    QCOMPARE(view->parentObject(), Face_Parents::hostLayer());
    // The start screen was removed through the function given to the controller, and only once.
    QCOMPARE(m_previousRemoved, 1);
    TestSupport::flushDeletes();
    for (DisplayObject *child : Face_Parents::hostLayer()->children())
        QVERIFY(!qobject_cast<Face_Start *>(child));

    QVERIFY(view->sprite_Top);
    QCOMPARE(view->sprite_Top->str_Title_Name, QStringLiteral("填写信息"));
    // Type 0 and an empty name on the right leave the top bar without buttons: the form cannot be
    // left before it is filled in.
    QCOMPARE(view->sprite_Top->int_Left_BtnType, 0);
    QVERIFY(view->sprite_Top->str_Right_BtnName.isEmpty());

    QVERIFY(view->str_NickName.isEmpty());
    QVERIFY(view->nickNameField()->text().isEmpty());
    QCOMPARE(view->nickNameTips()->text(), NickNameHint);
    // Sex 2 is set from the start, so it needs no check when saving. The chosen button is on frame
    // 1 and the other on frame 2, while the avatar's frame is the number itself.
    QCOMPARE(view->int_Sex, 2);
    QCOMPARE(frameOf(QStringLiteral("mc_Sex1")), 2);
    QCOMPARE(frameOf(QStringLiteral("mc_Sex2")), 1);
    QCOMPARE(frameOf(QStringLiteral("mc_Avatar")), 2);
    // -1 marks that no grade was chosen, because 0 is already the first grade. The semester is 1
    // meanwhile, which matches the table's "none" row.
    QCOMPARE(view->int_Grade_Id, -1);
    QCOMPARE(view->int_Grace_Semester, 1);
    QVERIFY(view->gradeName()->text().isEmpty());
    QCOMPARE(view->gradeTips()->text(), GradeHint);

    QVERIFY(view->sprite_Btn);
    QCOMPARE(view->sprite_Btn->x(), 80.0);
    QCOMPARE(view->sprite_Btn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("完  成"));
    // Everything lies below the top bar and within the shortest screen.
    const double h = Var_Basic::Screen_Show_Height;
    // 80 is the lower edge of the top bar in these coordinates; a part starting higher would be
    // covered by it.
    for (const QString &path : {QStringLiteral("mc_Avatar"), QStringLiteral("mc_NickName"), QStringLiteral("btn_Sex1"),
                                QStringLiteral("btn_Sex2"), QStringLiteral("mc_Grade")})
        QVERIFY2(view->part(path)->y() >= 80, qPrintable(path));
    QVERIFY(view->sprite_Btn->y() > view->gradeField()->y() + view->gradeField()->height());
    // 853 is the height of the shortest screen, so the button stays reachable there even though
    // the visible height may be larger.
    QVERIFY(view->sprite_Btn->y() + view->sprite_Btn->height() <= 853);
    QCOMPARE(view->part(QStringLiteral("mc_Back.mc_Mask"))->height(), h);
    DisplayObject *second = view->part(QStringLiteral("mc_Back_Second"));
    QCOMPARE(second->y() + second->height(), h);
    QVERIFY(view->part(QStringLiteral("mc_Back.mc_Show"))->numChildren() == 1);
}

// The buttons set a value and do not toggle it, so tapping the first twice still gives 1.
void TestRegisterOver::sexButtons_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<int>("sex");
    QTest::newRow("first") << QStringList{QStringLiteral("btn_Sex1")} << 1;
    QTest::newRow("first then second") << QStringList{QStringLiteral("btn_Sex1"), QStringLiteral("btn_Sex2")} << 2;
    QTest::newRow("first twice") << QStringList{QStringLiteral("btn_Sex1"), QStringLiteral("btn_Sex1")} << 1;
    QTest::newRow("second, the default") << QStringList{QStringLiteral("btn_Sex2")} << 2;
}

void TestRegisterOver::sexButtons()
{
    QFETCH(QStringList, taps);
    QFETCH(int, sex);
    for (const QString &button : taps)
        tap(form()->part(button));
    QCOMPARE(form()->int_Sex, sex);
    // With sex 1 the first button is on frame 1, the second on 2 and the avatar on 1; with sex 2
    // all three are the other way round.
    QCOMPARE(frameOf(QStringLiteral("mc_Sex1")), sex == 1 ? 1 : 2);
    QCOMPARE(frameOf(QStringLiteral("mc_Sex2")), sex == 2 ? 1 : 2);
    QCOMPARE(frameOf(QStringLiteral("mc_Avatar")), sex);
}

// The nickname is taken over when its field loses the focus, not while typing. The test goes
// through this once with text and once with the field emptied again.
void TestRegisterOver::nickNameFocus()
{
    Face_RegisterOver *view = form();
    TextField *field = view->nickNameField();
    DisplayObject *elsewhere = view->part(QStringLiteral("mc_Back_Second"));
    // A tap on the hint reaches the field below it.
    tap(view->nickNameTips());
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(view->nickNameTips()->text().isEmpty());
    QTest::sendKeyEvent(QTest::Click, field->editor(), Qt::Key_unknown, QStringLiteral("小明"), Qt::NoModifier);
    // Two characters are in the field, yet str_NickName is still empty because the field has not
    // been left.
    QVERIFY(view->str_NickName.isEmpty());
    tap(elsewhere);
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(view->str_NickName, QStringLiteral("小明"));
    QVERIFY(view->nickNameTips()->text().isEmpty());

    // Emptied and left: the hint comes back and the nickname is "" again.
    tap(field);
    QTRY_VERIFY(field->hasFocus());
    // One Backspace for each of the two characters.
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    QVERIFY(field->text().isEmpty());
    tap(elsewhere);
    QTRY_VERIFY(!field->hasFocus());
    QVERIFY(view->str_NickName.isEmpty());
    QCOMPARE(view->nickNameTips()->text(), NickNameHint);
}

// The nickname is checked before the grade: the "untouched" rows lack both and get the nickname's
// message. Sex has no row, since it has a default.
void TestRegisterOver::completeChecks_data()
{
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<bool>("withGrade");
    QTest::addColumn<bool>("byBackKey");
    QTest::addColumn<QString>("message");
    QTest::newRow("untouched") << QString() << false << false << QStringLiteral("请填写您的昵称");
    QTest::newRow("untouched, back key") << QString() << false << true << QStringLiteral("请填写您的昵称");
    QTest::newRow("grade only") << QString() << true << false << QStringLiteral("请填写您的昵称");
    QTest::newRow("nickname only") << QStringLiteral("小明") << false << false << GradeHint;
    QTest::newRow("nickname only, back key") << QStringLiteral("小明") << false << true << GradeHint;
}

void TestRegisterOver::completeChecks()
{
    QFETCH(QString, nickName);
    QFETCH(bool, withGrade);
    QFETCH(bool, byBackKey);
    QFETCH(QString, message);
    Face_RegisterOver *view = form();
    if (!nickName.isEmpty())
        typeNickName(nickName);
    if (withGrade)
        chooseRow(ThirdLower);
    // Anything still running is finished before the button is tapped, so that the dialog is a
    // result of the tap alone.
    waitIdle();
    tapComplete();
    QVERIFY(view->sprite_Tips);
    QCOMPARE(view->sprite_Tips->str_Tips, message);
    QCOMPARE(view->sprite_Tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    QVERIFY(!view->sprite_Choose);
    // Focusing the field by a tap, as typeNickName does, is not counted as raising the keyboard.
    // Only the form's own call after the dialog counts, so this is 0 in every row.
    QCOMPARE(m_keyboard->raiseCount(), 0);

    closeTips(byBackKey);
    QVERIFY(!view->sprite_Tips);
    // Closing the dialog takes the user to what is missing: the nickname field with the keyboard
    // up, or the grade chooser, but not both.
    if (nickName.isEmpty()) {
        QCOMPARE(m_keyboard->raiseCount(), 1);
        QCOMPARE(m_keyboard->raisedField(), view->nickNameField());
        QTRY_VERIFY(view->nickNameField()->hasFocus());
        QVERIFY(view->nickNameTips()->text().isEmpty());
        QVERIFY(!view->sprite_Choose);
    } else {
        QCOMPARE(m_keyboard->raiseCount(), 0);
        QVERIFY(view->sprite_Choose);
        QCOMPARE(view->sprite_Choose->str_Title, QStringLiteral("选择年级"));
        QCOMPARE(view->sprite_Choose->arr_Name, Face_RegisterOver::arr_Grade_Name);
        // No row is marked, because no grade was chosen yet.
        QCOMPARE(view->sprite_Choose->int_Now, -1);
    }
    // Gives a request that was wrongly started time to arrive; an incomplete form must send
    // nothing at all.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->tags().isEmpty());
}

// The number is both the row chosen beforehand and the row the chooser must mark when it opens
// again. Row 0 is included because it must not be mistaken for "nothing chosen".
void TestRegisterOver::chooserLeft_data()
{
    QTest::addColumn<int>("chosenFirst"); // -1: nothing chosen before
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("before a choice, back key") << -1 << true;
    QTest::newRow("before a choice, back arrow") << -1 << false;
    QTest::newRow("after a choice, back key") << ThirdLower << true;
    QTest::newRow("after a choice, back arrow") << 0 << false;
}

// Leaving the chooser without a choice keeps the state from before, whether that was nothing or an
// earlier grade.
void TestRegisterOver::chooserLeft()
{
    QFETCH(int, chosenFirst);
    QFETCH(bool, byBackKey);
    Face_RegisterOver *view = form();
    if (chosenFirst >= 0)
        chooseRow(chosenFirst);
    waitIdle();
    tap(view->gradeField());
    QVERIFY(view->sprite_Choose);
    QCOMPARE(view->sprite_Choose->int_Now, chosenFirst);
    if (byBackKey)
        m_key->press();
    else
        tap(view->sprite_Choose->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    QVERIFY(!view->sprite_Choose);

    const QString name = Face_RegisterOver::arr_Grade_Name.value(chosenFirst);
    // Row 8 has to give grade 2 and semester 2, row 0 grade 0 and semester 1. Without a choice the
    // form's starting values -1 and 1 remain.
    QCOMPARE(view->int_Grade_Id, chosenFirst < 0 ? -1 : Face_RegisterOver::FunGradeOf(chosenFirst));
    QCOMPARE(view->int_Grace_Semester, chosenFirst < 0 ? 1 : Face_RegisterOver::FunSemesterOf(chosenFirst));
    QCOMPARE(view->gradeName()->text(), name);
    QCOMPARE(view->gradeTips()->text(), name.isEmpty() ? GradeHint : QString());
    // The form has the key again, and it does nothing there.
    m_key->press();
    // The key must have passed from the chooser back to the form. If the chooser still held it, or
    // the form reacted to it, something would change here.
    QCOMPARE(form(), view);
    QVERIFY(!view->sprite_Choose);
    QVERIFY(!view->sprite_Tips);
}

// The back key is swallowed on the form, however often it is pressed. The deletions are flushed
// before looking, since a removal that was only scheduled would otherwise go unnoticed.
void TestRegisterOver::backKeyOnForm()
{
    Face_RegisterOver *view = form();
    waitIdle();
    m_key->press();
    m_key->press();
    TestSupport::flushDeletes();
    QCOMPARE(form(), view);
    QCOMPARE(view->parentObject(), Face_Parents::hostLayer());
    QVERIFY(!view->sprite_Tips);
    QVERIFY(!view->sprite_Choose);
    QVERIFY(m_controller);
    QCOMPARE(m_nextFaces, 0);
}

void TestRegisterOver::saveAndHandOver()
{
    scriptSave();
    // The two delayed replies keep each phase up for about 100 ms, long enough to see both loading
    // captions, one during the save and one during the fetch.
    m_service->script(Profile, StandInReply::success().delayed(100));
    m_service->script(UserInfo, StandInReply::success(QStringLiteral("<nickname>小明</nickname>")).delayed(100));
    // Set to values other than 0, so that the zeros expected after the hand-over can only come
    // from a reset.
    Var_Net::Net_HomePage_Success = 2;
    Var_Net::Net_Class_Success = 1;
    QPointer<Face_RegisterOver> view(form());
    typeNickName(QStringLiteral("小明"));
    tap(view->part(QStringLiteral("btn_Sex1")));
    chooseRow(ThirdLower);
    QCOMPARE(view->gradeName()->text(), QStringLiteral("三年级下"));
    QVERIFY(view->gradeTips()->text().isEmpty());
    tapComplete();
    // The loading sign is up as soon as the tap returns and stays up across the change of caption,
    // so the form cannot be used between the two phases.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("保存数据..."));
    QTRY_COMPARE(Show_Loading::caption(), QStringLiteral("获取开始数据..."));
    QVERIFY(Show_Loading::isShown());
    QTRY_COMPARE(m_nextFaces, 1);
    QVERIFY(!Show_Loading::isShown());

    // Exactly these four in this order, one after the other, and none twice.
    QCOMPARE(m_service->tags(), (QStringList{Profile, Sex, Grade, UserInfo}));
    // uid carries the session text and not the numeric user id. The fields the form does not ask
    // for are still sent, empty.
    QCOMPARE(m_service->requests(Profile).first().fields, (Fields{{"uid", "sess-1"}, {"nickname", "小明"}, {"age", "9"},
                                                   {"tel", ""}, {"birthday", ""}, {"email", ""}}));
    QCOMPARE(m_service->requests(Sex).first().fields, (Fields{{"uid", "sess-1"}, {"sex", "1"}}));
    // Row 8 is sent as the zero-based grade 2 and semester 2.
    QCOMPARE(m_service->requests(Grade).first().fields,
             (Fields{{"uid", "sess-1"}, {"nianji", "2"}, {"updown", "2"}, {"firstlogin", "1"}}));
    QCOMPARE(Var_Basic::Login_Has_Start, 1);
    QCOMPARE(Var_Net::Net_HomePage_Success, 0);
    QCOMPARE(Var_Net::Net_Class_Success, 0);

    // The home page removes the form with the function it was given.
    QVERIFY(TestSupport::settle());
    // Still one after everything has settled, so no late reply causes a second hand-over.
    QCOMPARE(m_nextFaces, 1);
    // The form stays until the receiver calls the function it was given. That call has to take
    // away both the form and its controller and leave the layer empty.
    QVERIFY(view);
    QCOMPARE(view->parentObject(), Face_Parents::hostLayer());
    QVERIFY(m_nextRemove);
    m_nextRemove();
    TestSupport::flushDeletes();
    QVERIFY(!view);
    QVERIFY(!m_controller);
    QCOMPARE(Face_Parents::hostLayer()->numChildren(), 0);
}

// Covers the ways in which the field's text and str_NickName can differ at the moment of the tap:
// still being typed, or changed with no focus event at all.
void TestRegisterOver::typedNickName_data()
{
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<bool>("typed"); // false: the text changed without the field having the focus
    QTest::newRow("chinese, still being typed") << QStringLiteral("王小明") << true;
    QTest::newRow("markup and emoji, still being typed") << QStringLiteral("a&b<c>\U0001F600") << true;
    QTest::newRow("markup and emoji, no focus change") << QStringLiteral("a&b<c>\U0001F600") << false;
}

void TestRegisterOver::typedNickName()
{
    QFETCH(QString, nickName);
    QFETCH(bool, typed);
    scriptSave();
    Face_RegisterOver *view = form();
    // The grade is chosen first, because tapping the grade field after typing would take the focus
    // and confirm the nickname early.
    chooseRow(ThirdLower);
    if (typed)
        typeNickName(nickName);
    else
        view->nickNameField()->setText(nickName);
    tapComplete();
    // The tap ends the editing, so the text is taken over before the checks run. Otherwise they
    // would find an empty nickname and show the dialog.
    QVERIFY(!view->nickNameField()->hasFocus());
    QVERIFY(!view->sprite_Tips);
    QCOMPARE(view->str_NickName, nickName);
    QTRY_COMPARE(m_nextFaces, 1);
    QCOMPARE(m_service->requests(Profile).size(), 1);
    // Value 1 is the nickname, which follows uid. It must arrive unchanged after escaping and
    // parsing, markup and emoji included.
    QCOMPARE(m_service->requests(Profile).first().fields.value(1), (QPair<QString, QString>{"nickname", nickName}));
}

// A save stops at the first step that fails, so the tags end with the failing one. The global
// nickname is set as soon as the profile was accepted, even when a later step fails.
void TestRegisterOver::saveFailure_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("storedNickName");
    QTest::newRow("profile") << Profile << QStringList{Profile} << QString();
    QTest::newRow("sex after the profile") << Sex << QStringList{Profile, Sex} << QStringLiteral("小明");
    QTest::newRow("grade") << Grade << QStringList{Profile, Sex, Grade} << QStringLiteral("小明");
}

void TestRegisterOver::saveFailure()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, tags);
    QFETCH(QString, storedNickName);
    scriptSave();
    // Replaces the success that scriptSave gave this step; the others keep theirs.
    m_service->script(failing, StandInReply::refused(QStringLiteral("no")));
    Face_RegisterOver *view = form();
    typeNickName(QStringLiteral("小明"));
    tap(view->part(QStringLiteral("btn_Sex1")));
    chooseRow(ThirdLower);
    tapComplete();
    QTRY_VERIFY(view->sprite_Tips);
    QCOMPARE(view->sprite_Tips->str_Tips, QStringLiteral("保存数据失败!"));
    QVERIFY(!Show_Loading::isShown());
    // Waits until nothing is running, so that a request sent despite the failure would be in the
    // list.
    waitIdle();
    QCOMPARE(m_service->tags(), tags);
    QCOMPARE(Var_Basic::User_NickName, storedNickName);
    QCOMPARE(m_nextFaces, 0);

    // Unlike the dialogs for missing input, this one leads nowhere: no keyboard, no chooser, just
    // the form with all its inputs as they were.
    closeTips(true);
    QVERIFY(!view->sprite_Tips);
    QVERIFY(!view->sprite_Choose);
    QCOMPARE(m_keyboard->raiseCount(), 0);
    QCOMPARE(form(), view);
    QCOMPARE(view->str_NickName, QStringLiteral("小明"));
    QCOMPARE(view->nickNameField()->text(), QStringLiteral("小明"));
    QCOMPARE(view->int_Sex, 1);
    QCOMPARE(view->int_Grade_Id, 2);
    QCOMPARE(view->int_Grace_Semester, 2);
    QCOMPARE(view->gradeName()->text(), QStringLiteral("三年级下"));
    m_key->press();
    QCOMPARE(form(), view);

    // Another "完  成" saves everything again.
    scriptSave();
    // Clears the record of requests but not the scripted replies, which is why it may follow
    // scriptSave.
    m_service->clear();
    tapComplete();
    QTRY_COMPARE(m_nextFaces, 1);
    // The save begins again with the profile, also when the profile had been accepted the first
    // time.
    QCOMPARE(m_service->tags(), (QStringList{Profile, Sex, Grade, UserInfo}));
}

// The save itself succeeds and only the fetch after it fails. There is no dialog from the form in
// this case; the loading sign goes, the form stays, and the hand-over does not take place.
void TestRegisterOver::userRecordFailure()
{
    scriptSave();
    m_service->script(UserInfo, StandInReply::refused(QStringLiteral("no")));
    Face_RegisterOver *view = form();
    typeNickName(QStringLiteral("小明"));
    chooseRow(ThirdLower);
    tapComplete();
    // Wait for the last request first: at the tap it has not been sent yet, and its absence must
    // not be taken for the result.
    QTRY_COMPARE(m_service->requests(UserInfo).size(), 1);
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!view->sprite_Tips);
    QCOMPARE(form(), view);
    QCOMPARE(m_nextFaces, 0);
    QCOMPARE(Var_Basic::Login_Has_Start, 0);

    // The second attempt goes through all three save steps again and does not resume at the fetch.
    // The login counts as started only once the user record has arrived.
    m_service->script(UserInfo, StandInReply::success());
    m_service->clear();
    tapComplete();
    QTRY_COMPARE(m_nextFaces, 1);
    QCOMPARE(m_service->tags(), (QStringList{Profile, Sex, Grade, UserInfo}));
    QCOMPARE(Var_Basic::Login_Has_Start, 1);
}

// The form as init leaves it, with no input, so the picture depends on the default values that
// emptyForm checks one by one.
void TestRegisterOver::scene()
{
    QVERIFY(form());
    COMPARE_SCENE("first_login_form", form());
}

QUELVA_TEST_MAIN(TestRegisterOver)
#include "tst_registerover.moc"
