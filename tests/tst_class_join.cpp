// Joining a class by invitation code through the real screens with the demo
// account: the class list's "加入" opens the join screen, a code is looked up
// (failures scripted, by transport type), the confirmation turns members and
// applicants away or sends the join request under the confirmed name, and a
// sent request lands on the class list as a pending row.
#include "Class/Face/Face_C_Detail.h"
#include "Class/Face/Face_C_JoinClass.h"
#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Var_Class.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

using V = Var_Class;

// These names serve as keys for scripting a reply with script() and for reading back what was sent
// with requests(). The raw XML compared below also shows LookUp, Join and DelRequest as the root
// element of their request, so a changed name has to be changed in those literals too.
const QString LookUp = QStringLiteral("user.CG_GetClassFullname");
const QString Join = QStringLiteral("user.CG_InvitationCode");
const QString Profile = QStringLiteral("user.PCUpdUinfo");
const QString DelRequest = QStringLiteral("user.CG_DelRequest");

// A class found by its code, scripted.
QString found(int classId)
{
    // The names go in unescaped, so they must stay free of markup characters. Later tests compare
    // the confirmation's text with these exact values, the place being province, city and area run
    // together.
    return QStringLiteral("<clsid>%1</clsid><clsname>四年级（5）班</clsname><schoolname>育才小学</schoolname>"
                          "<provincename>河北省</provincename><cityname>石家庄市</cityname><areaname>长安区</areaname>")
        .arg(classId);
}

// A missing screen or field gives "<missing>" instead of an empty string. A check that a line is
// blank therefore fails when the field isn't there, and a null screen doesn't crash the test.
QString textOf(const SymbolScreen *screen, const QString &path)
{
    auto *field = screen ? screen->part<TextField>(path) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

QString captionOf(const MovieClip *button)
{
    auto *field = button ? button->child<TextField>(QStringLiteral("txt_Name")) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

// Callers pass the data() of a QPointer, which is null once the screen is deleted. A screen that
// still exists counts as gone when it is off the display and has no parent, so the check does not
// depend on the moment of deletion.
bool gone(const SymbolScreen *screen)
{
    return !screen || (!screen->screen() && !screen->parentObject());
}

} // namespace

class TestClassJoin : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void joinScreenShows();
    void emptyCode();
    void lookUpFails_data();
    void lookUpFails();
    void codeSentAsTyped_data();
    void codeSentAsTyped();
    void existingClassLine_data();
    void existingClassLine();
    void turnedAway_data();
    void turnedAway();
    void cancelled_data();
    void cancelled();
    void emptyName();
    void joined_data();
    void joined();
    void joinFails_data();
    void joinFails();
    void demoRoad();

private:
    // Signs in and opens the join screen from the class list's "加入".
    Face_C_JoinClass *openJoin();
    // Types the code, presses "申请加入" and waits for the look-up to end.
    [[nodiscard]] bool lookUp(Face_C_JoinClass *view, const QString &code);
    // The code of a scripted class found, up to the open confirmation.
    Face_C_JoinClass_Captcha *openCaptcha(Face_C_JoinClass *view, int classId = 4401);
    void closeTips(Face_Tips *tips);
};

void TestClassJoin::initTestCase()
{
    initRoad(TestSupport::Device::Keyboard);
}

void TestClassJoin::init()
{
    QVERIFY(setUpRoad());
    // Both globals are set again for each test and each data row. joined() ends with a changed
    // nickname in one of its rows, and that must not become the starting name of the next.
    Var_Basic::System_Type = 1;
    // The name the confirmation offers; the road's sign-in leaves it as it was.
    Var_Basic::User_NickName = QStringLiteral("王小明");
}

void TestClassJoin::cleanup()
{
    tearDownRoad();
}

// Returns null as soon as one step fails. QVERIFY can't be used here, since it returns without a
// value, so each caller checks the pointer itself.
Face_C_JoinClass *TestClassJoin::openJoin()
{
    if (!openHub())
        return nullptr;
    // The class data has to be loaded before the tap. Tests take V::C_UnJoinClass_Num as their
    // baseline after this helper, and a load finishing later could shift it.
    if (!QTest::qWaitFor([] { return Var_Net::Net_Class_Success == int(LoadState::Loaded); }, WaitMs) || !waitIdle())
        return nullptr;
    tap(shown<Face_HomePage>()->part(QStringLiteral("mc_Down.mc_Class")));
    if (!QTest::qWaitFor([this] { return shown<Face_C_Detail>() != nullptr; }, WaitMs) || !waitIdle())
        return nullptr;
    Face_C_Detail *list = shown<Face_C_Detail>();
    tap(list->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn")));
    // Unlike the steps before it, this one is not followed by waitIdle(). A test that presses the
    // back key right after opening has to wait itself, as joinScreenShows() does.
    if (!QTest::qWaitFor([this] { return shown<Face_C_JoinClass>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_C_JoinClass>();
}

// True means only that the loading cover is down, not that a class was found; callers look at
// txt_Tips, sprite_Tips or sprite_Captcha for the outcome. The wait relies on the press raising
// the cover within the tap, or it would end before the look-up began. With an empty code no
// request goes out, and the wait ends at once.
bool TestClassJoin::lookUp(Face_C_JoinClass *view, const QString &code)
{
    view->part<TextField>(QStringLiteral("mc_Code.txt_Code"))->setText(code);
    tap(view->btn_Apply);
    return QTest::qWaitFor([] { return !Show_Loading::isShown(); }, WaitMs);
}

// The reply must be scripted before lookUp() presses the button. The default 4401 is neither 3021
// nor 3057, the demo account's own class and pending class, so the confirmation shows its panel
// instead of turning the account away.
Face_C_JoinClass_Captcha *TestClassJoin::openCaptcha(Face_C_JoinClass *view, int classId)
{
    m_service->script(LookUp, StandInReply::success(found(classId)));
    if (!lookUp(view, QStringLiteral("AB12CD")))
        return nullptr;
    return view->sprite_Captcha;
}

// A failed QVERIFY leaves only this helper, though the test is recorded as failed. mc_Choose0 is
// the tip's first button, the "确定" that lookUpFails() finds as the only one.
void TestClassJoin::closeTips(Face_Tips *tips)
{
    QVERIFY(tips);
    QVERIFY(waitIdle());
    tap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
}

void TestClassJoin::joinScreenShows()
{
    // A QPointer turns null when the screen is deleted, which lets gone() be asked about it after
    // the back key.
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    QCOMPARE(view->sprite_Top->str_Title_Name, QStringLiteral("加入班级"));
    auto *field = view->part<TextField>(QStringLiteral("mc_Code.txt_Code"));
    QCOMPARE(field->text(), QString());
    // Nothing has tapped the code field yet, so the screen itself must have raised the keyboard
    // for it.
    auto *keyboard = qobject_cast<TestKeyboard *>(Keyboard::instance());
    QVERIFY(keyboard);
    QCOMPARE(keyboard->raisedField(), field);
    QCOMPARE(captionOf(view->btn_Apply), QStringLiteral("申请加入"));
    QCOMPARE(captionOf(view->btn_Search), QStringLiteral("搜索班级"));

    // The back key returns to the class list, which takes the screen down.
    QVERIFY(waitIdle());
    m_key->press();
    // The list may be showing before the old screen is down, hence two separate waits.
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
}

void TestClassJoin::emptyCode()
{
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    QVERIFY(lookUp(view, QString()));
    QCOMPARE(textOf(view, QStringLiteral("txt_Tips")), QStringLiteral("申请码不能为空"));
    // An empty code is reported in the line on the screen, without a tip to close, and nothing is
    // sent.
    QVERIFY(!view->sprite_Tips);
    QVERIFY(m_service->requests(LookUp).isEmpty());

    // The next press clears the line before it checks again.
    m_service->script(LookUp, StandInReply::refused(QStringLiteral("no")));
    // A single blank is not trimmed to an empty code: it goes out as a request. The refusal then
    // raises a tip, so txt_Tips stays empty.
    QVERIFY(lookUp(view, QStringLiteral(" ")));
    QCOMPARE(textOf(view, QStringLiteral("txt_Tips")), QString());
    QCOMPARE(m_service->requests(LookUp).size(), 1);
}

// The closeByKey column spreads the two ways of closing the tip over the rows: the back key for
// two of them, the button for the other three.
void TestClassJoin::lookUpFails_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("no class of that code") << StandInReply::refused(QStringLiteral("no")) << "邀请码不存在" << false;
    QTest::newRow("unreadable reply") << StandInReply::garbage() << "数据解析失败" << true;
    // The reply succeeds but has no clsid, so there is no class to join. It must end in the same
    // text as a reply that can't be parsed.
    QTest::newRow("a reply naming no class")
        << StandInReply::success(QStringLiteral("<clsname>甲班</clsname>")) << "数据解析失败" << false;
    QTest::newRow("no connection") << StandInReply::dropConnection() << "服务器连接失败" << true;
    // This row needs the client's own time-out to fall within WaitMs, because lookUp() waits no
    // longer than that for the cover to go.
    QTest::newRow("time-out") << StandInReply::neverAnswer() << "服务器连接超时" << false;
}

void TestClassJoin::lookUpFails()
{
    QFETCH(StandInReply, reply);
    QFETCH(QString, text);
    QFETCH(bool, closeByKey);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    m_service->script(LookUp, reply);
    QVERIFY(lookUp(view, QStringLiteral("QX7K2M")));
    QVERIFY(view->sprite_Tips);
    QCOMPARE(view->sprite_Tips->str_Tips, text);
    QCOMPARE(view->sprite_Tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    QVERIFY(!view->sprite_Captcha);

    // With a tip open the back key closes just the tip. The join screen stays with the typed code,
    // and only the second press below leaves it.
    if (closeByKey) {
        QVERIFY(waitIdle());
        m_key->press();
    } else {
        closeTips(view->sprite_Tips);
    }
    // Checked without waiting, so sprite_Tips must already be cleared when the press or tap
    // returns.
    QVERIFY(!view->sprite_Tips);
    QCOMPARE(textOf(view, QStringLiteral("mc_Code.txt_Code")), QStringLiteral("QX7K2M"));
    QCOMPARE(shown<Face_C_JoinClass>(), view.data());
    // The key is the screen's again.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
}

void TestClassJoin::codeSentAsTyped_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("wire");
    // The blanks belong to the code as sent; trimming them anywhere on the way would fail this
    // row.
    QTest::newRow("blanks around") << " QX7K2M " << " QX7K2M ";
    // Covers escaping of & and < and an emoji, which takes two UTF-16 units in a QString and must
    // arrive whole.
    QTest::newRow("markup and emoji") << "a&<b😀" << "a&amp;&lt;b😀";
}

void TestClassJoin::codeSentAsTyped()
{
    QFETCH(QString, code);
    QFETCH(QString, wire);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    m_service->script(LookUp, StandInReply::success(found(4401)));
    QVERIFY(lookUp(view, code));
    const QList<RecordedRequest> sent = m_service->requests(LookUp);
    QCOMPARE(sent.size(), 1);
    // Comparing the raw XML keeps the escaping visible; a parsed value would read the same however
    // it had been written.
    QCOMPARE(sent.at(0).rawXml,
             QStringLiteral("<user.CG_GetClassFullname><code>%1</code></user.CG_GetClassFullname>").arg(wire));

    // The confirmation gets the code as typed and the class as found.
    QPointer<Face_C_JoinClass_Captcha> captcha = view->sprite_Captcha;
    QVERIFY(captcha);
    // A look-up by code opens the confirmation with type 0, the type for which existingClassLine()
    // expects no extra line.
    QCOMPARE(captcha->int_Type, 0);
    QCOMPARE(captcha->int_Class_Id, 4401);
    QCOMPARE(captcha->str_InvitationCode, code);
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_Place")), QStringLiteral("河北省石家庄市长安区"));
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_SchoolName")), QStringLiteral("育才小学"));
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_ClassName")), QStringLiteral("四年级（5）班"));
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_Name")), Var_Basic::User_NickName);
    QVERIFY(captcha->part(QStringLiteral("mc_Panel"))->isVisible());
}

void TestClassJoin::existingClassLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("found by code or in a list") << 0 << "";
    QTest::newRow("the chosen name exists") << 1 << "班级已存在，您可以直接申请加入";
}

void TestClassJoin::existingClassLine()
{
    QFETCH(int, type);
    QFETCH(QString, line);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    // Built by hand because a look-up by code gives type 0, which would leave the type 1 line out
    // of reach.
    auto *captcha = new Face_C_JoinClass_Captcha;
    view->addChild(captcha);
    captcha->FunShow(type, 4401, QStringLiteral("AB12CD"), QStringLiteral("河北省"), QStringLiteral("育才小学"),
                     QStringLiteral("一班"));
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_Exist")), line);
    // The test added this confirmation itself, without going through the screen's look-up, so it
    // also takes it down itself.
    captcha->FunRemove();
}

void TestClassJoin::turnedAway_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("alsoApplied");
    QTest::addColumn<QString>("text");
    // The demo account is a pupil of 3021 and has applied to 3057.
    QTest::newRow("a member") << "QX7K2M" << false << "您已经加入此班级";
    QTest::newRow("applied already") << "ZG2W6R" << false << "您已经申请加入班级";
    // Class 3021 is in both lists in this row, and membership has to win over the pending request.
    QTest::newRow("a member also listed as applying") << "QX7K2M" << true << "您已经加入此班级";
}

void TestClassJoin::turnedAway()
{
    QFETCH(QString, code);
    QFETCH(bool, alsoApplied);
    QFETCH(QString, text);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    if (alsoApplied) {
        // The C_UnJoinClass_ lists run in parallel, one index per request, and the count is kept
        // apart from them. All of them have to grow together, before the look-up, for the extra
        // entry to be a whole row.
        V::C_UnJoinClass_Id.insert(0, 3021);
        V::C_UnJoinClass_Name.insert(0, QStringLiteral("二年级（3）班"));
        V::C_UnJoinClass_SchoolName.insert(0, QString());
        V::C_UnJoinClass_ManagementName.insert(0, QString());
        V::C_UnJoinClass_MessageId.insert(0, 1);
        ++V::C_UnJoinClass_Num;
    }
    QVERIFY(lookUp(view, code));
    QPointer<Face_C_JoinClass_Captcha> captcha = view->sprite_Captcha;
    QVERIFY(captcha);
    QVERIFY(captcha->sprite_Tips);
    QCOMPARE(captcha->sprite_Tips->str_Tips, text);
    // Both the backdrop part and the panel are hidden, leaving the tip alone. In emptyName()
    // mc_Back stays visible, because there the panel comes back.
    QVERIFY(!captcha->part(QStringLiteral("mc_Back"))->isVisible());
    QVERIFY(!captcha->part(QStringLiteral("mc_Panel"))->isVisible());

    // Closing this tip ends the confirmation as well, since the account has nothing left to
    // confirm.
    closeTips(captcha->sprite_Tips);
    QVERIFY(!view->sprite_Captcha);
    QTRY_VERIFY(gone(captcha.data()));
    QCOMPARE(textOf(view, QStringLiteral("mc_Code.txt_Code")), code);
    QVERIFY(m_service->requests(Join).isEmpty());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
}

void TestClassJoin::cancelled_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("取  消") << false;
    QTest::newRow("back key") << true;
}

void TestClassJoin::cancelled()
{
    QFETCH(bool, byKey);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    QPointer<Face_C_JoinClass_Captcha> captcha = openCaptcha(view);
    QVERIFY(captcha);
    QVERIFY(waitIdle());
    if (byKey)
        m_key->press();
    else
        tap(captcha->btn_Cancel);
    // The pointer is cleared within the press or tap. Both ways out keep the typed code and send
    // no join request.
    QVERIFY(!view->sprite_Captcha);
    QCOMPARE(shown<Face_C_JoinClass>(), view.data());
    QCOMPARE(textOf(view, QStringLiteral("mc_Code.txt_Code")), QStringLiteral("AB12CD"));
    QVERIFY(m_service->requests(Join).isEmpty());
}

void TestClassJoin::emptyName()
{
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    QPointer<Face_C_JoinClass_Captcha> captcha = openCaptcha(view);
    QVERIFY(captcha);
    // Unlike the code, whose check sits on the join screen, the name is checked by the
    // confirmation, which reports it in a tip of its own.
    captcha->part<TextField>(QStringLiteral("mc_Panel.txt_Name"))->setText(QString());
    tap(captcha->btn_Confirm);
    QVERIFY(captcha->sprite_Tips);
    QCOMPARE(captcha->sprite_Tips->str_Tips, QStringLiteral("昵称不能为空"));
    QVERIFY(!captcha->part(QStringLiteral("mc_Panel"))->isVisible());
    QVERIFY(captcha->part(QStringLiteral("mc_Back"))->isVisible());

    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(!captcha->sprite_Tips);
    QVERIFY(captcha->part(QStringLiteral("mc_Panel"))->isVisible());
    // The same confirmation must still be open, not a new one, so the user can correct the name in
    // place.
    QCOMPARE(view->sprite_Captcha.data(), captcha.data());
    QVERIFY(m_service->requests(Join).isEmpty());
    // The back key is the panel's again: it cancels.
    m_key->press();
    QVERIFY(!view->sprite_Captcha);
}

void TestClassJoin::joined_data()
{
    QTest::addColumn<QString>("name"); // "" for the nickname unchanged
    QTest::addColumn<QString>("wireName");
    QTest::newRow("the nickname unchanged") << "" << "";
    QTest::newRow("a new name with markup") << "小&<明😀" << "小&amp;&lt;明😀";
}

void TestClassJoin::joined()
{
    QFETCH(QString, name);
    QFETCH(QString, wireName);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    const QString nickname = Var_Basic::User_NickName;
    // The first row leaves the field alone, so the nickname 王小明 is both stored and sent. The
    // second types 小&<明😀, which is stored as typed but goes out as 小&amp;&lt;明😀.
    const QString applicant = name.isEmpty() ? nickname : name;
    const QString applicantOnWire = name.isEmpty() ? nickname.toHtmlEscaped() : wireName;
    const int pendingBefore = V::C_UnJoinClass_Num;
    // Both values come back at the end of the test: the manager names in the pending row's tip,
    // and 4321 as the id sent when the request is withdrawn.
    m_service->script(Join, StandInReply::success(QStringLiteral("<managernames>甲老师,乙老师</managernames>"
                                                                 "<inviid>4321</inviid>")));
    m_service->script(DelRequest, StandInReply::success());
    QPointer<Face_C_JoinClass_Captcha> captcha = openCaptcha(view);
    QVERIFY(captcha);
    if (!name.isEmpty())
        captcha->part<TextField>(QStringLiteral("mc_Panel.txt_Name"))->setText(name);
    tap(captcha->btn_Confirm);
    // Read straight after the tap, with no wait, so the cover must go up before the reply is
    // handled.
    QCOMPARE(Show_Loading::caption(), QStringLiteral("申请加入班级..."));
    QTRY_VERIFY_WITH_TIMEOUT(captcha->sprite_Tips, WaitMs);
    QCOMPARE(captcha->sprite_Tips->str_Tips, QStringLiteral("申请加入班级成功，等待管理员审核通过"));
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(Join);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).rawXml, QStringLiteral("<user.CG_InvitationCode><uid>%1</uid><invitationcode>AB12CD"
                                               "</invitationcode><message>申请人：%2</message></user.CG_InvitationCode>")
                                    .arg(Var_Basic::User_Session, applicantOnWire));
    // The pending entry is already stored while the tip is open; the class list picks it up when
    // it is shown after closing.
    QCOMPARE(V::C_UnJoinClass_Num, pendingBefore + 1);

    // The profile update goes out under the tip, also for the same name.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Profile).size(), 1, WaitMs);
    QVERIFY(m_service->requests(Profile).at(0).rawXml.contains(
        QStringLiteral("<nickname>%1</nickname>").arg(applicantOnWire)));
    // For the unchanged nickname this holds from the start; the row with a new name proves that
    // the global follows the update.
    QTRY_COMPARE_WITH_TIMEOUT(Var_Basic::User_NickName, applicant, WaitMs);

    // Closing the tip returns to the class list, with the pending row last.
    closeTips(captcha->sprite_Tips);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QPointer<Face_C_Detail> list = shown<Face_C_Detail>();
    QTRY_VERIFY(gone(view.data()));
    QCOMPARE(list->arr_UnJoin_Movie.size(), pendingBefore + 1);
    MovieClip *row = list->arr_UnJoin_Movie.last();
    QCOMPARE(row->child<TextField>(QStringLiteral("txt_ClassName"))->text(), QStringLiteral("四年级（5）班"));
    QCOMPARE(row->child<TextField>(QStringLiteral("txt_SchoolName"))->text(), QStringLiteral("育才小学"));
    QVERIFY(waitIdle());
    tap(row);
    QVERIFY(list->sprite_UnJoin_Tips);
    QCOMPARE(list->sprite_UnJoin_Tips->str_Tips, QStringLiteral("您可以找你们班的管理员：甲老师,乙老师审核通过您的请求。"));
    // mc_Choose1, the second button, withdraws the request.
    tap(list->sprite_UnJoin_Tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose1")));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(DelRequest).size(), 1, WaitMs);
    // The id sent is the inviid of the join reply, 4321, and not the class id 4401. This shows
    // that the pending row kept the request's own id.
    QCOMPARE(m_service->requests(DelRequest).at(0).rawXml,
             QStringLiteral("<user.CG_DelRequest><id>4321</id></user.CG_DelRequest>"));
}

void TestClassJoin::joinFails_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    // Without inviid there would be no id to withdraw the request by, so a success reply lacking
    // it counts as a failed join and must add no pending row.
    QTest::newRow("a reply without the request's id")
        << StandInReply::success(QStringLiteral("<managernames>甲老师</managernames>"));
}

void TestClassJoin::joinFails()
{
    QFETCH(StandInReply, reply);
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    const QString nickname = Var_Basic::User_NickName;
    const int pendingBefore = V::C_UnJoinClass_Num;
    // The list is kept as well as the count, since the two are separate and a failure must leave
    // both alone.
    const QList<int> idsBefore = V::C_UnJoinClass_Id;
    m_service->script(Join, reply);
    QPointer<Face_C_JoinClass_Captcha> captcha = openCaptcha(view);
    QVERIFY(captcha);
    // A name other than the nickname makes a wrongly sent profile update show up in the checks at
    // the end.
    captcha->part<TextField>(QStringLiteral("mc_Panel.txt_Name"))->setText(QStringLiteral("别的名字"));
    tap(captcha->btn_Confirm);
    QTRY_VERIFY_WITH_TIMEOUT(captcha->sprite_Tips, WaitMs);
    QCOMPARE(captcha->sprite_Tips->str_Tips, QStringLiteral("申请加入班级失败"));
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!captcha->part(QStringLiteral("mc_Panel"))->isVisible());
    QCOMPARE(V::C_UnJoinClass_Num, pendingBefore);
    QCOMPARE(V::C_UnJoinClass_Id, idsBefore);

    // After a failed join the confirmation closes with its tip, and the join screen is back with
    // the code still typed. An empty name, by contrast, returns to the panel.
    closeTips(captcha->sprite_Tips);
    QVERIFY(!view->sprite_Captcha);
    QCOMPARE(shown<Face_C_JoinClass>(), view.data());
    QCOMPARE(textOf(view, QStringLiteral("mc_Code.txt_Code")), QStringLiteral("AB12CD"));
    // Waiting first gives a stray profile update time to go out before the test asserts that there
    // was none.
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(Profile).isEmpty());
    QCOMPARE(Var_Basic::User_NickName, nickname);
}

void TestClassJoin::demoRoad()
{
    // The demo data's 一年级（4）班 has the demo account neither as a member
    // nor as an applicant.
    QPointer<Face_C_JoinClass> view = openJoin();
    QVERIFY(view);
    const int pendingBefore = V::C_UnJoinClass_Num;
    QVERIFY(lookUp(view, QStringLiteral("MP5R3D")));
    QPointer<Face_C_JoinClass_Captcha> captcha = view->sprite_Captcha;
    QVERIFY(captcha);
    // 北京市 appears twice because province and city carry the same name and the confirmation joins
    // them without dropping the repeat.
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_Place")), QStringLiteral("北京市北京市海淀区"));
    QCOMPARE(textOf(captcha, QStringLiteral("mc_Panel.txt_ClassName")), QStringLiteral("一年级（4）班"));
    tap(captcha->btn_Confirm);
    QTRY_VERIFY_WITH_TIMEOUT(captcha->sprite_Tips, WaitMs);
    QCOMPARE(captcha->sprite_Tips->str_Tips, QStringLiteral("申请加入班级成功，等待管理员审核通过"));
    closeTips(captcha->sprite_Tips);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QPointer<Face_C_Detail> list = shown<Face_C_Detail>();
    QCOMPARE(list->arr_UnJoin_Movie.size(), pendingBefore + 1);
    QVERIFY(waitIdle());
    tap(list->arr_UnJoin_Movie.last());
    QVERIFY(list->sprite_UnJoin_Tips);
    QCOMPARE(list->sprite_UnJoin_Tips->str_Tips, QStringLiteral("您可以找你们班的管理员：赵老师,钱老师审核通过您的请求。"));
}

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QUELVA_TEST_MAIN(TestClassJoin)
#include "tst_class_join.moc"
