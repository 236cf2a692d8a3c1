// The class list through the real screens with the demo account: the hub's
// class tab opens it from the classes the service sends (scripted here in its
// reply format), cards and pending rows stack and scroll, a pending request is
// withdrawn or the list refreshed from its dialog, the exit dialog quits, and
// the tab bar goes home. The class loading gives the user no rights in a
// class that does not list the user.
#include "Class/Face/Face_C_Detail.h"
#include "Class/Face/Face_C_Information.h"
#include "Class/Face/Face_C_JoinClass.h"
#include "Class/Net/Net_C_JoinClass_Delete.h"
#include "Class/Net/Net_Class.h"
#include "Class/Var_Class.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "Mine/Face/Face_M_Detail.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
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

const QString Classes = QStringLiteral("user.CG_GetClassInfo");
const QString DelRequest = QStringLiteral("user.CG_DelRequest");

// One member of a scripted class. It is filled by braces in declaration order, so the order of the
// fields matters. Identity 0 is a student, 1 a teacher and 2 a parent; rights 0 are a founder's,
// and 2 is what the load gives a user it does not find in the class.
struct Member
{
    int id;
    QString nick;
    int identity;
    int rights;
};

// Renders one member element. The nick goes in unescaped and before %3 and %4 are filled, so it
// must hold no XML markup and no percent placeholder.
QString member(const Member &m)
{
    return QStringLiteral("<member><memberid>%1</memberid><membernick>%2</membernick><membersex>1</membersex>"
                          "<memberidentity>%3</memberidentity><memberrole>%4</memberrole></member>")
        .arg(m.id)
        .arg(m.nick)
        .arg(m.identity)
        .arg(m.rights);
}

QString cls(int id, const QString &name, const QList<Member> &members)
{
    // %1 stands twice and both places take the id: 501 gives clsid 501 and code K501.
    QString xml = QStringLiteral("<cls><clsid>%1</clsid><clsname>%2</clsname><createdt>2024</createdt><code>K%1</code>"
                                 "<schoolid>88</schoolid><schoolname>实验小学</schoolname>"
                                 "<provinceid>11</provinceid><provincename>北京市</provincename>"
                                 "<cityid>1101</cityid><cityname>市辖区</cityname>"
                                 "<areaid>110108</areaid><areaname>海淀区</areaname>")
                      .arg(id)
                      .arg(name);
    // Members are appended after the placeholders are filled, so their text is not searched for
    // further ones.
    for (const Member &m : members)
        xml += member(m);
    return xml + QStringLiteral("</cls>");
}

// A join request still waiting for approval. It carries two ids: the class asked for, and the
// request's own id, which is the one a withdrawal sends.
QString pending(int classId, const QString &name, const QString &managers, int requestId)
{
    return QStringLiteral("<unpasscls><clsid>%1</clsid><clsname>%2</clsname><schoolname>育才小学</schoolname>"
                          "<managernames>%3</managernames><inviid>%4</inviid></unpasscls>")
        .arg(classId)
        .arg(name)
        .arg(managers)
        .arg(requestId);
}

// A class of the user with one teacher, two students and one parent.
QString mixedClass(int id = 501)
{
    // The user has to stay at index 1, and under a nick other than the account's: cardShowsClass
    // reads that slot to see that the account's name replaces the one in the reply.
    return cls(id, QStringLiteral("三年级（2）班"),
               {{900, QStringLiteral("张老师"), 1, 0},
                {Var_Basic::User_Id, QStringLiteral("服务器里的名字"), 0, 2},
                {902, QStringLiteral("李雷"), 0, 2},
                {903, QStringLiteral("李雷爸爸"), 2, 2}});
}

// Any number of classes and pending requests.
QString classesReply(int classes, int requests)
{
    // The id ranges are kept apart so that a mix-up shows in a comparison: classes count from 600,
    // the classes asked for from 700, the requests from 800. With 1 and 3 this gives class 600,
    // then 700 to 702 with request ids 800 to 802.
    QString xml;
    for (int i = 0; i < classes; ++i)
        xml += mixedClass(600 + i);
    for (int i = 0; i < requests; ++i)
        xml += pending(700 + i, QStringLiteral("申请%1班").arg(i), QStringLiteral("王老师"), 800 + i);
    return xml;
}

// A null item or an absent field gives a marker instead of an empty string, so a test that expects
// empty text still fails when the field is not there.
QString textOf(const DisplayObject *item, const QString &name)
{
    auto *field = item ? item->child<TextField>(name) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

// True for a destroyed screen, which a QPointer reports as null, and also for one that still
// exists but has neither a screen nor a parent.
bool gone(const SymbolScreen *screen)
{
    return !screen || (!screen->screen() && !screen->parentObject());
}

} // namespace

// The service, the back key and the road helpers are inherited from DemoRoadFixture. QtTest pairs
// a slot with the one of the same name ending in _data and runs it once for each row, with init
// and cleanup around each run.
class TestClassList : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cardsAndRows_data();
    void cardsAndRows();
    void cardShowsClass();
    void sparseReply();
    void withdraw_data();
    void withdraw();
    void withdrawFails();
    void refresh_data();
    void refresh();
    void pendingDialogBackKey();
    void exitDialog();
    void doors();
    void entryFails();
    void demoRoad();
    void userMissingFromClass_data();
    void userMissingFromClass();
    void deleteRequestWire_data();
    void deleteRequestWire();

private:
    // Signs in with that classes reply and opens the list from the hub's tab.
    Face_C_Detail *openList(const QString &classesXml);
    // The open dialog of that view, or null if there is none.
    Face_Tips *tips(const DisplayObject *view) const;
    void pressTipsButton(Face_Tips *dialog, int index);

    // Read for its count of quit requests; set once in initTestCase.
    TestAppState *m_app = nullptr;
    // The hub from which openList tapped the tab. It is a guarded pointer because the hub goes
    // away after the list has come up.
    QPointer<SymbolScreen> m_hub;
};

// A failed check here makes QtTest skip the test functions, so they can use m_app without testing
// it for null.
void TestClassList::initTestCase()
{
    initRoad();
    m_app = qobject_cast<TestAppState *>(AppState::instance());
    QVERIFY(m_app);
}

void TestClassList::init()
{
    QVERIFY(setUpRoad());
    Var_Basic::System_Type = 1;
    // These openers are static and would survive from one row to the next. Starting from null lets
    // doors() take a set opener as proof that this run set it.
    V::C_ShowHomePage = nullptr;
    V::C_ShowMine = nullptr;
}

void TestClassList::cleanup()
{
    tearDownRoad();
    // Cleared again so that no opener from this row is left behind after its screens are torn
    // down.
    V::C_ShowHomePage = nullptr;
    V::C_ShowMine = nullptr;
}

// Returns null as soon as one of the waits times out, so callers check the result before using it.
// The scripted reply must be one that loads, since the tab is not tapped before the state is
// Loaded.
Face_C_Detail *TestClassList::openList(const QString &classesXml)
{
    // Scripted before the hub opens because the classes are requested while the hub comes up, not
    // first by the tap on the tab.
    m_service->script(Classes, StandInReply::success(classesXml));
    if (!openHub())
        return nullptr;
    // Waiting for the load first means that the tap finds the classes ready and sends no second
    // request; cardShowsClass counts on there being just one.
    if (!QTest::qWaitFor([] { return Var_Net::Net_Class_Success == int(LoadState::Loaded); }, WaitMs) || !waitIdle())
        return nullptr;
    m_hub = shown<Face_HomePage>();
    tap(m_hub->part(QStringLiteral("mc_Down.mc_Class")));
    // The list may be shown while the hub is still there, so a test that needs the hub gone waits
    // for that separately.
    if (!QTest::qWaitFor([this] { return shown<Face_C_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_C_Detail>();
}

// A dialog whose sprite_Tips is null is passed over, so a closed one that is still a child does
// not count. If several are open, the last child wins, which is how a result tip is found after
// the question before it.
Face_Tips *TestClassList::tips(const DisplayObject *view) const
{
    Face_Tips *found = nullptr;
    for (DisplayObject *child : view->children()) {
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

// Buttons count from 0 in the order of arr_Btn_Name. A failed check leaves just this helper, and
// the calling test runs on, so tests look at the dialog's effect afterwards.
void TestClassList::pressTipsButton(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

// The rows cover both kinds of entry alone, neither, and both together. The last is 4 * 181 + 3 *
// 101 = 1027 high.
void TestClassList::cardsAndRows_data()
{
    QTest::addColumn<int>("classes");
    QTest::addColumn<int>("requests");
    QTest::newRow("nothing: the empty state") << 0 << 0;
    QTest::newRow("one pending request") << 0 << 1;
    QTest::newRow("one class") << 1 << 0;
    QTest::newRow("too many to fit") << 4 << 3;
}

void TestClassList::cardsAndRows()
{
    QFETCH(int, classes);
    QFETCH(int, requests);
    QPointer<Face_C_Detail> view = openList(classesReply(classes, requests));
    QVERIFY(view);
    // The hub is removed some time after the list shows, hence the retrying check.
    QTRY_VERIFY(gone(m_hub.data()));
    QCOMPARE(view->sprite_Top->str_Title_Name, QStringLiteral("Quelva"));

    QCOMPARE(view->arr_Class_Movie.size(), classes);
    QCOMPARE(view->arr_UnJoin_Movie.size(), requests);
    // Cards 181 high from the top of the list, then the pending rows 101 high.
    for (int i = 0; i < classes; ++i)
        QCOMPARE(view->arr_Class_Movie.at(i)->y(), 181.0 * i);
    // The rows start where the cards end: with 4 classes at 724, then 825 and 926.
    for (int i = 0; i < requests; ++i)
        QCOMPARE(view->arr_UnJoin_Movie.at(i)->y(), 181.0 * classes + 101.0 * i);
    const double content = 181.0 * classes + 101.0 * requests;
    QCOMPARE(view->num_ShowDetail_Height, content);
    // The list's window reaches from its own top down to the tab bar.
    const double visible = ShowHeight - view->window()->y() - Face_C_Detail::TabBarHeight;
    QCOMPARE(view->num_ShowMask_Height, visible);
    QVERIFY(view->move_Detail);
    // The range is zero or negative, being the distance the content may move up. Content of 1027
    // in a window of 700 would give -327, which brings the last row's lower edge to the window's;
    // content that fits does not move.
    QCOMPARE(view->move_Detail->num_Move_Range, content > visible ? visible - content : 0.0);

    // A pending request alone already counts as content. When there is none, the add button in the
    // list takes the place of the one in the top bar, so the two are not offered together on a
    // newly built screen.
    const bool empty = classes == 0 && requests == 0;
    QCOMPARE(view->part(QStringLiteral("mc_Tips"))->isVisible(), empty);
    QVERIFY(view->btn_AddClass);
    QCOMPARE(view->btn_AddClass->isVisible(), empty);
    QCOMPARE(view->sprite_Top->str_Right_BtnName, empty ? QString() : QStringLiteral("加入"));

    // The class tab marks the area on show.
    QCOMPARE(view->part<MovieClip>(QStringLiteral("mc_Down.mc_Class"))->currentFrame(), 2);
    // Frame 2 is the marked state, so the other two tabs have to be on frame 1.
    QCOMPARE(view->part<MovieClip>(QStringLiteral("mc_Down.mc_HomePage"))->currentFrame(), 1);
    QCOMPARE(view->part<MovieClip>(QStringLiteral("mc_Down.mc_Mine"))->currentFrame(), 1);
}

void TestClassList::cardShowsClass()
{
    QPointer<Face_C_Detail> view = openList(mixedClass() + pending(77, QStringLiteral("四年级（1）班"),
                                                                    QStringLiteral("赵老师"), 3));
    QVERIFY(view);
    MovieClip *card = view->arr_Class_Movie.value(0);
    // Province, city and area names are joined without a separator.
    QCOMPARE(textOf(card, QStringLiteral("txt_Place")), QStringLiteral("北京市市辖区海淀区"));
    QCOMPARE(textOf(card, QStringLiteral("txt_SchoolName")), QStringLiteral("实验小学"));
    QCOMPARE(textOf(card, QStringLiteral("txt_ClassName")), QStringLiteral("三年级（2）班"));
    // The parent counts in neither.
    QCOMPARE(textOf(card, QStringLiteral("txt_TeacherNum")), QStringLiteral("1"));
    // The two are the user and member 902.
    QCOMPARE(textOf(card, QStringLiteral("txt_StudentNum")), QStringLiteral("2"));
    MovieClip *row = view->arr_UnJoin_Movie.value(0);
    QCOMPARE(textOf(row, QStringLiteral("txt_ClassName")), QStringLiteral("四年级（1）班"));
    QCOMPARE(textOf(row, QStringLiteral("txt_SchoolName")), QStringLiteral("育才小学"));
    // Slot 1 is the user. The reply named the user differently, and the account's nickname has
    // replaced that.
    QCOMPARE(V::C_JoinClass_MemberData.value(0)->membername.value(1), Var_Basic::User_NickName);

    // A name changed since the load shows the next time the list is entered.
    tap(view->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QVERIFY(waitIdle());
    // Changed while the list is closed, so the loaded member data still holds the old name until
    // the next entry.
    Var_Basic::User_NickName = QStringLiteral("新名字");
    tap(shown<Face_HomePage>()->part(QStringLiteral("mc_Down.mc_Class")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QCOMPARE(V::C_JoinClass_MemberData.value(0)->membername.value(1), QStringLiteral("新名字"));
    // The name was renewed from the account alone: entering again sent no second request.
    QCOMPARE(m_service->requests(Classes).size(), 1);
}

void TestClassList::sparseReply()
{
    // No fields, no members, a request without managers: shown as empty.
    QPointer<Face_C_Detail> view = openList(QStringLiteral("<cls><clsid>9</clsid></cls><cls/><unpasscls/>"));
    // The reply has a class with nothing but an id, a class without even that, and an empty
    // request. Each still gets its card or row, so the indexes of screen and data stay in step.
    QVERIFY(view);
    QCOMPARE(view->arr_Class_Movie.size(), 2);
    for (MovieClip *card : {view->arr_Class_Movie.value(0).data(), view->arr_Class_Movie.value(1).data()}) {
        QCOMPARE(textOf(card, QStringLiteral("txt_ClassName")), QString());
        QCOMPARE(textOf(card, QStringLiteral("txt_Place")), QString());
        QCOMPARE(textOf(card, QStringLiteral("txt_TeacherNum")), QStringLiteral("0"));
        QCOMPARE(textOf(card, QStringLiteral("txt_StudentNum")), QStringLiteral("0"));
    }
    // Neither class lists the user, so both slots get purview 2. Only the slots of this load are
    // compared, as the list may be longer.
    QCOMPARE(V::C_JoinClass_UserPurview.mid(0, 2), (QList<int>{2, 2}));
    QVERIFY(waitIdle());
    tap(view->arr_UnJoin_Movie.value(0));
    QVERIFY(tips(view));
    // The managers' names would stand after the colon; without any, the sentence simply runs on.
    QCOMPARE(tips(view)->str_Tips, QStringLiteral("您可以找你们班的管理员：审核通过您的请求。"));
}

void TestClassList::withdraw_data()
{
    QTest::addColumn<int>("classes");
    QTest::addColumn<int>("requests");
    // An index into the pending rows, not an id.
    QTest::addColumn<int>("withdrawn");
    // Removing this one has to bring up the empty state.
    QTest::newRow("the only request of a user without classes") << 0 << 1 << 0;
    QTest::newRow("the first of three beside a class") << 1 << 3 << 0;
    QTest::newRow("the middle of three") << 0 << 3 << 1;
    QTest::newRow("the last of three") << 2 << 3 << 2;
}

void TestClassList::withdraw()
{
    QFETCH(int, classes);
    QFETCH(int, requests);
    QFETCH(int, withdrawn);
    // Scripted under its own name, so it does not disturb the reply for the classes.
    m_service->script(DelRequest, StandInReply::success());
    QPointer<Face_C_Detail> view = openList(classesReply(classes, requests));
    QVERIFY(view);
    tap(view->arr_UnJoin_Movie.value(withdrawn));
    Face_Tips *dialog = tips(view);
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QStringLiteral("您可以找你们班的管理员：王老师审核通过您的请求。"));
    QCOMPARE(dialog->arr_Btn_Name, (QStringList{QStringLiteral("确  定"), QStringLiteral("删除申请")}));
    // Button 1 withdraws the request; button 0 would reload the list, as refresh() shows.
    pressTipsButton(dialog, 1);
    QCOMPARE(Show_Loading::caption(), QStringLiteral("删除申请信息..."));

    // The result tip comes only after the reply, and the text is compared because the question
    // dialog could otherwise be taken for it.
    QTRY_VERIFY_WITH_TIMEOUT(tips(view) && tips(view)->str_Tips == QStringLiteral("删除申请成功"), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(DelRequest);
    QCOMPARE(sent.size(), 1);
    // The request's own id is sent: for the middle of three that is 801, not the class id 701.
    QCOMPARE(sent.at(0).rawXml,
             QStringLiteral("<user.CG_DelRequest><id>%1</id></user.CG_DelRequest>").arg(800 + withdrawn));
    // Nothing changes until the tip is closed.
    QCOMPARE(V::C_UnJoinClass_Num, requests);
    QCOMPARE(view->arr_UnJoin_Movie.size(), requests);
    QVERIFY(waitIdle());
    // Closing the tip is what removes the request from the data and the row from the screen. Both
    // happen within the tap, so the checks below need no waiting.
    pressTipsButton(tips(view), 0);

    QVERIFY(!tips(view));
    QCOMPARE(V::C_UnJoinClass_Num, requests - 1);
    // The ids that must remain, in their old order: withdrawing index 1 of three leaves 800 and
    // 802.
    QList<int> left;
    for (int i = 0; i < requests; ++i) {
        if (i != withdrawn)
            left << 800 + i;
    }
    // Cut to the current count, since entries past it are not part of the list.
    QCOMPARE(V::C_UnJoinClass_MessageId.mid(0, requests - 1), left);
    QCOMPARE(view->arr_UnJoin_Movie.size(), requests - 1);
    // The name shows that the right row went and the data moved up with it: id 802 now stands at
    // index 1 and still reads 申请2班.
    for (int i = 0; i < requests - 1; ++i)
        QCOMPARE(textOf(view->arr_UnJoin_Movie.at(i), QStringLiteral("txt_ClassName")),
                 QStringLiteral("申请%1班").arg(left.at(i) - 800));
    QCOMPARE(view->num_ShowDetail_Height, 181.0 * classes + 101.0 * (requests - 1));
    // The screen was built with content here, so the empty state has to be switched on afterwards.
    const bool empty = classes == 0 && requests == 1;
    QCOMPARE(view->part(QStringLiteral("mc_Tips"))->isVisible(), empty);
    QCOMPARE(view->btn_AddClass->isVisible(), empty);
    // The top bar stays as it was built.
    QCOMPARE(view->sprite_Top->str_Right_BtnName, QStringLiteral("加入"));
    // The back key is the exit dialog's again.
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
}

// A refused withdrawal tells the user and leaves both the data and the rows as they were.
void TestClassList::withdrawFails()
{
    m_service->script(DelRequest, StandInReply::refused(QStringLiteral("no")));
    QPointer<Face_C_Detail> view = openList(classesReply(1, 2));
    QVERIFY(view);
    tap(view->arr_UnJoin_Movie.value(1));
    pressTipsButton(tips(view), 1);
    QTRY_VERIFY_WITH_TIMEOUT(tips(view) && tips(view)->str_Tips == QStringLiteral("删除申请失败"), WaitMs);
    // A single button: the failure tip offers no second try.
    QCOMPARE(tips(view)->arr_Btn_Name, QStringList{QStringLiteral("确  定")});
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(waitIdle());
    pressTipsButton(tips(view), 0);
    QVERIFY(!tips(view));
    QCOMPARE(V::C_UnJoinClass_Num, 2);
    QCOMPARE(view->arr_UnJoin_Movie.size(), 2);
    // The size alone would not show that the tapped row itself is still there.
    QVERIFY(view->arr_UnJoin_Movie.at(1));
}

void TestClassList::refresh_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("approved meanwhile") << true;
    QTest::newRow("the reload fails") << false;
}

// Button 0 of the pending dialog loads the classes again. A good reply rebuilds the list from it;
// a refused one keeps the old rows on the screen.
void TestClassList::refresh()
{
    QFETCH(bool, answered);
    QPointer<Face_C_Detail> view = openList(classesReply(0, 2));
    QVERIFY(view);
    // The list has to be settled before the reply is changed, so that the first load keeps its two
    // requests and the new script serves the reload alone.
    QVERIFY(waitIdle());
    // The first request was approved: it comes back as a class.
    m_service->script(Classes, answered ? StandInReply::success(mixedClass() + pending(701, QStringLiteral("申请1班"),
                                                                                       QStringLiteral("王老师"), 801))
                                        : StandInReply::refused(QStringLiteral("busy")));
    tap(view->arr_UnJoin_Movie.value(0));
    pressTipsButton(tips(view), 0);
    QVERIFY(!tips(view));
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载班级界面数据..."));
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    // One request from opening the list and one from the dialog.
    QCOMPARE(m_service->requests(Classes).size(), 2);
    // A failed reload ends without a message of its own.
    QVERIFY(!tips(view));
    QCOMPARE(view->arr_Class_Movie.size(), answered ? 1 : 0);
    QCOMPARE(view->arr_UnJoin_Movie.size(), answered ? 1 : 2);
    // One card and one row make 282; the two old rows make 202.
    QCOMPARE(view->num_ShowDetail_Height, answered ? 181.0 + 101.0 : 202.0);
    // After a failure the state says NotLoaded although the old rows are still shown, so the rows
    // are no sign of loaded data.
    QCOMPARE(Var_Net::Net_Class_Success, int(answered ? LoadState::Loaded : LoadState::NotLoaded));
    // On success request 800 has become a class and 801 moves up to the first row; otherwise 800
    // is still first.
    QCOMPARE(textOf(view->arr_UnJoin_Movie.value(0), QStringLiteral("txt_ClassName")),
             answered ? QStringLiteral("申请1班") : QStringLiteral("申请0班"));
}

// With the pending dialog open the back key belongs to it: the first press closes it with neither
// button's action, and just the second reaches the exit dialog.
void TestClassList::pendingDialogBackKey()
{
    QPointer<Face_C_Detail> view = openList(classesReply(0, 1));
    QVERIFY(view);
    QVERIFY(waitIdle());
    tap(view->arr_UnJoin_Movie.value(0));
    QVERIFY(view->sprite_UnJoin_Tips);
    m_key->press();
    QVERIFY(!tips(view));
    QVERIFY(!Show_Loading::isShown());
    // This one is the load from opening the list; the press added none.
    QCOMPARE(m_service->requests(Classes).size(), 1);
    QCOMPARE(m_service->requests(DelRequest).size(), 0);
    QCOMPARE(V::C_UnJoinClass_Num, 1);
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
}

void TestClassList::exitDialog()
{
    QPointer<Face_C_Detail> view = openList(classesReply(1, 0));
    QVERIFY(view);
    QVERIFY(waitIdle());
    // The counter belongs to an object shared by all tests of the run, so quits are measured
    // against its value at the start.
    const int quits = m_app->quitRequests();
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
    QCOMPARE(tips(view)->str_Tips, QStringLiteral("确定退出系统吗？"));
    QCOMPARE(tips(view)->arr_Btn_Name, (QStringList{QStringLiteral("确 定"), QStringLiteral("取 消")}));
    // The back key closes it and leaves the list; a second one opens it again.
    m_key->press();
    QVERIFY(!tips(view));
    QVERIFY(view->screen());
    m_key->press();
    QVERIFY(view->sprite_Exit_Tips);
    // Button 1 cancels, which must not be counted as a quit.
    pressTipsButton(tips(view), 1);
    QVERIFY(!tips(view));
    QCOMPARE(m_app->quitRequests(), quits);
    // The top bar's exit icon opens it too.
    tap(view->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit")));
    QVERIFY(view->sprite_Exit_Tips);
    // Button 0 confirms and asks for exactly one quit.
    pressTipsButton(tips(view), 0);
    QCOMPARE(m_app->quitRequests(), quits + 1);
}

// Leaves the list by one way after another. After each real change of screen the old list has to
// be gone and the screens idle before the next tap. Each return builds a new list, so view is
// fetched again every time.
void TestClassList::doors()
{
    QPointer<Face_C_Detail> view = openList(classesReply(2, 1));
    QVERIFY(view);
    QVERIFY(waitIdle());
    QVERIFY(V::C_ShowHomePage);
    // "加入" opens the join screen, whose back step brings a new list.
    tap(view->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_JoinClass>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    view = shown<Face_C_Detail>();
    QVERIFY(waitIdle());

    // The list's own tab does nothing: the list stays.
    tap(view->part(QStringLiteral("mc_Down.mc_Class")));
    // A change of screen may be queued rather than immediate; running the events once gives it the
    // chance to show up.
    QCoreApplication::processEvents();
    QCOMPARE(shown<Face_C_Detail>(), view.data());
    QVERIFY(view->screen());

    // The personal area's tab opens the dashboard, whose class tab brings a
    // new list.
    tap(view->part(QStringLiteral("mc_Down.mc_Mine")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
    QVERIFY(waitIdle());
    tap(shown<Face_M_Detail>()->part(QStringLiteral("mc_Down.mc_Class")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    view = shown<Face_C_Detail>();
    QVERIFY(waitIdle());

    // A card opens its class room; the room's back step brings a new list.
    V::C_NowShow_Class = -1;
    tap(view->arr_Class_Movie.value(1));
    // The position in the list is stored, not the class id, which is 601 here. It is set within
    // the tap, before the class room shows.
    QCOMPARE(V::C_NowShow_Class, 1);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Information>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    view = shown<Face_C_Detail>();
    QVERIFY(waitIdle());

    // Home by the tab bar; the list goes once the home page shows.
    tap(view->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));

    // The hub's opener to the class area, as another area calls it.
    QVERIFY(waitIdle());
    QPointer<SymbolScreen> home = shown<Face_HomePage>();
    Show_HomePage *hub = nullptr;
    // More than one controller can hang under the common parent, so the one that holds the shown
    // home page is picked.
    for (Show_HomePage *controller : Face_Parents::sprite_Parents->findChildren<Show_HomePage *>()) {
        if (controller->sprite_HomePage == home)
            hub = controller;
    }
    QVERIFY(hub);
    // Reset so that the last checks prove this way of entering sets the opener too, not just the
    // tab.
    V::C_ShowHomePage = nullptr;
    // The hub returns an opener, which takes a callback that removes the screen it was called
    // from. Here that is the hub itself, and it has to be gone afterwards.
    hub->FunShowClassFace()([hub] { hub->FunRemove(); });
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QTRY_VERIFY(gone(home.data()));
    QVERIFY(V::C_ShowHomePage);
    QVERIFY(V::C_ShowMine);
}

// The classes are loaded twice in vain, once while the hub opens and once on the tap. The hub has
// to stay usable and no list may appear.
void TestClassList::entryFails()
{
    m_service->script(Classes, StandInReply::refused(QStringLiteral("busy")));
    QVERIFY(openHub());
    QPointer<Face_HomePage> home = shown<Face_HomePage>();
    // The request is awaited before the state, because NotLoaded could also be the state before
    // anything was sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Classes).size(), 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Var_Net::Net_Class_Success, int(LoadState::NotLoaded), WaitMs);
    QVERIFY(waitIdle());
    // Without loaded classes the tab starts a load of its own, under the loading caption, instead
    // of opening the list.
    tap(home->part(QStringLiteral("mc_Down.mc_Class")));
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载班级界面数据..."));
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(Classes).size(), 2);
    // The very same hub is still shown, not a new one in its place.
    QCOMPARE(shown<Face_HomePage>(), home.data());
    QVERIFY(home->screen());
}

void TestClassList::demoRoad()
{
    // The demo data's own classes: the demo account is a student in 二年级（3）班.
    QVERIFY(openHub());
    QPointer<SymbolScreen> home = shown<Face_HomePage>();
    QVERIFY(waitIdle());
    tap(home->part(QStringLiteral("mc_Down.mc_Class")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QPointer<Face_C_Detail> view = shown<Face_C_Detail>();
    QTRY_VERIFY(gone(home.data()));
    QStringList names;
    for (const QPointer<MovieClip> &card : std::as_const(view->arr_Class_Movie))
        names << textOf(card, QStringLiteral("txt_ClassName"));
    // Looks for the one class that matters, so other classes in the demo data do not break the
    // test; on failure the names found are printed.
    QVERIFY2(names.contains(QStringLiteral("二年级（3）班")), qPrintable(names.join(u',')));
    QVERIFY(waitIdle());
    tap(view->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QTRY_VERIFY(gone(view.data()));
}

void TestClassList::userMissingFromClass_data()
{
    QTest::addColumn<bool>("foundedBefore");
    QTest::newRow("first load") << false;
    QTest::newRow("slot held a founder's rights") << true;
}

// Class data is kept in lists indexed by position, and a reload reuses the slots. If the load
// wrote the user's role only on finding the user, a class without the user would inherit the
// rights of the class that held its slot before.
void TestClassList::userMissingFromClass()
{
    QFETCH(bool, foundedBefore);
    QVERIFY(openHub());
    QVERIFY(waitIdle());
    // Loads without any screen. The state is put back to NotLoaded so that a second load starts
    // like a first. The failure callback is empty, so a failed load shows as a timeout and returns
    // false.
    const auto load = [this](const QString &xml) {
        m_service->script(Classes, StandInReply::success(xml));
        Var_Net::Net_Class_Success = int(LoadState::NotLoaded);
        bool ended = false;
        new Net_Class([&ended] { ended = true; }, {});
        return QTest::qWaitFor([&ended] { return ended; }, WaitMs);
    };
    // Fills slot 0 with role 1 and purview 0, values that differ from the defaults for a missing
    // user and would be seen if they were left over.
    if (foundedBefore) {
        QVERIFY(load(cls(1, QStringLiteral("甲班"), {{Var_Basic::User_Id, QStringLiteral("我"), 1, 0}})));
        QCOMPARE(V::C_JoinClass_UserRole.value(0), 1);
        QCOMPARE(V::C_JoinClass_UserPurview.value(0), 0);
    } else {
        // Emptied so that the first load has no slots to fall back on.
        V::C_JoinClass_UserRole.clear();
        V::C_JoinClass_UserPurview.clear();
    }
    // The class without the user comes first, to land in the slot filled above; the second lists
    // the user and shows that real values still get through.
    QVERIFY(load(cls(2, QStringLiteral("乙班"), {{900, QStringLiteral("张老师"), 1, 0}})
                 + cls(3, QStringLiteral("丙班"), {{Var_Basic::User_Id, QStringLiteral("我"), 1, 1}})));
    QCOMPARE(V::C_JoinClass_Num, 2);
    // Slot 0 falls back to role 0, slot 1 takes the 1 from the reply.
    QCOMPARE(V::C_JoinClass_UserRole.mid(0, 2), (QList<int>{0, 1}));
    // Purview 2 for the class without the user, not the founder's 0 from before; the second class
    // keeps its own 1.
    QCOMPARE(V::C_JoinClass_UserPurview.mid(0, 2), (QList<int>{2, 1}));
}

void TestClassList::deleteRequestWire_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("accepted") << StandInReply::success(QStringLiteral("<id>5</id>")) << true;
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no")) << false;
    // A reply that cannot be parsed has to end in the failure callback too, not in silence.
    QTest::newRow("unreadable") << StandInReply::garbage() << false;
}

// Sends the withdrawal without the list screen, to pin down its XML and which callback runs.
void TestClassList::deleteRequestWire()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, succeeds);
    QVERIFY(openHub());
    QVERIFY(waitIdle());
    m_service->script(DelRequest, reply);
    // Filled by hand so that there is a matching request which the call could wrongly remove.
    V::C_UnJoinClass_Num = 1;
    V::C_UnJoinClass_MessageId = {5};
    int successes = 0;
    int failures = 0;
    new Net_C_JoinClass_Delete(5, [&successes] { ++successes; }, [&failures] { ++failures; });
    // The sum covers either outcome; the next check tells which of the two callbacks it was.
    QTRY_COMPARE_WITH_TIMEOUT(successes + failures, 1, WaitMs);
    QCOMPARE(successes, succeeds ? 1 : 0);
    const QList<RecordedRequest> sent = m_service->requests(DelRequest);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).rawXml, QStringLiteral("<user.CG_DelRequest><id>5</id></user.CG_DelRequest>"));
    // The request changes nothing itself.
    QCOMPARE(V::C_UnJoinClass_Num, 1);
    QCOMPARE(V::C_UnJoinClass_MessageId, QList<int>{5});
}

// The moc include after it is needed because the Q_OBJECT class is declared in this source file
// rather than in a header.
QUELVA_TEST_MAIN(TestClassList)
#include "tst_class_list.moc"
