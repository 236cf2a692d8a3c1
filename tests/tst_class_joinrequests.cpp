// The join requests of the class on show against the stand-in service: the
// load and what it keeps of the reply, a load of a room left, the list of
// requests, the review with its approval and deletion, and how the local
// lists follow them.
#include "Class/Face/Face_C_JoinClass_Lister.h"
#include "Class/Face/Face_C_JoinClass_Process.h"
#include "Class/Net/Net_C_Get_JoinClassLister.h"
#include "Class/Net/Net_C_JoinClass_Pass.h"
#include "Class/Var_Class.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// The layout checks are worked out from this stage height: the review's buttons, for instance,
// must stand at 960 - 260 = 700 and 960 - 150 = 810.
constexpr double ShowHeight = 960;
constexpr int WaitMs = 10000;
constexpr int ClassId = 77;
constexpr int UserId = 500;
// Sent as uid when the requests are loaded. It is text, unlike the numeric user ids, so a test can
// tell whether a request carried the session or an applicant.
const QString Session = QStringLiteral("sess-cls");
const QString GetInvitation = QStringLiteral("user.CG_GetInvitation");
const QString AddIdentity = QStringLiteral("user.CG_AddIdentity");
const QString DelRequest = QStringLiteral("user.CG_DelRequest");
using Fields = QList<QPair<QString, QString>>;

// Counts instead of flags, so that a comparison with 1 also fails when a callback runs twice.
struct Outcome
{
    int successes = 0;
    int failures = 0;
};

// The room of class 77 on show, the user its founder, with one member.
void openRoom()
{
    using V = Var_Class;
    // Each call counts as a new opening, with a new member record and the requests marked as not
    // loaded. replyForRoomLeftIsDropped calls it a second time to leave the first room while its
    // load is out.
    ++V::C_NowShow_Opening;
    V::C_NowShow_Id = ClassId;
    V::C_NowShow_UserPurview = 0;
    V::C_NowShow_Member = std::make_shared<ClassMemberRecord>();
    // Appears in members() as 500/我/1/1/0; the closing 0 is the founder's purview, where an
    // admitted applicant gets 2.
    V::C_NowShow_Member->append(UserId, QStringLiteral("我"), 1, 1, 0);
    V::C_NowShow_Member_Num = 1;
    Var_Net::Net_C_Get_JoinClassLister_Success = LoadState::NotLoaded;
}

// Three join requests, ids 31 to 33 from users 601 to 603, and a leftover
// entry behind the count.
void installRequests(int count = 3)
{
    using V = Var_Class;
    V::C_JoinClassLister_Num = count;
    V::C_JoinClassLister_Id.clear();
    V::C_JoinClassLister_Date.clear();
    V::C_JoinClassLister_MemberId.clear();
    V::C_JoinClassLister_MemberSex.clear();
    V::C_JoinClassLister_MemberName.clear();
    V::C_JoinClassLister_Message.clear();
    // Runs one past the count on purpose. With 3 the ids are 31 to 34 and 34 is not valid; with 0
    // a single invalid entry is left. Code that goes by the size of an array instead of the count
    // shows itself by this entry.
    for (int i = 0; i <= count; ++i) {
        V::C_JoinClassLister_Id.append(31 + i);
        // Ten requests and the leftover give days 20 to 30, so the largest set used here still has
        // real dates.
        V::C_JoinClassLister_Date.append(QStringLiteral("2026-12-%1").arg(20 + i));
        V::C_JoinClassLister_MemberId.append(601 + i);
        V::C_JoinClassLister_MemberSex.append(1 + i % 2);
        V::C_JoinClassLister_MemberName.append(QStringLiteral("孩子%1").arg(i));
        V::C_JoinClassLister_Message.append(QStringLiteral("申请人：家长%1").arg(i));
    }
    // Marked as loaded, so a load started after this succeeds without asking the service. init()
    // takes the mark back after its own call.
    Var_Net::Net_C_Get_JoinClassLister_Success = LoadState::Loaded;
}

// The valid entries as "id/date/user/sex/name/message" lines.
QStringList listed()
{
    using V = Var_Class;
    QStringList rows;
    // Goes by the count, not the array sizes. value() gives 0 or an empty text where an array is
    // too short, so arrays that have come apart show up as a wrong line and not as a crash.
    for (int i = 0; i < V::C_JoinClassLister_Num; ++i) {
        rows.append(QStringList{QString::number(V::C_JoinClassLister_Id.value(i)), V::C_JoinClassLister_Date.value(i),
                                QString::number(V::C_JoinClassLister_MemberId.value(i)),
                                QString::number(V::C_JoinClassLister_MemberSex.value(i)),
                                V::C_JoinClassLister_MemberName.value(i), V::C_JoinClassLister_Message.value(i)}
                        .join(u'/'));
    }
    return rows;
}

// The members of the room on show as "id/name/sex/identity/purview" lines.
QStringList members()
{
    using V = Var_Class;
    QStringList rows;
    for (int i = 0; i < V::C_NowShow_Member_Num; ++i) {
        rows.append(QStringList{QString::number(V::C_NowShow_Member_Id().value(i)), V::C_NowShow_Member_Name().value(i),
                                QString::number(V::C_NowShow_Member_Sex().value(i)),
                                QString::number(V::C_NowShow_Member_Role().value(i)),
                                QString::number(V::C_NowShow_Member_Purview().value(i))}
                        .join(u'/'));
    }
    return rows;
}

QString invitation(int id, const QString &date, int uid, int sex, const QString &nick, const QString &msg)
{
    // The values go in as they are, so a caller has to escape them itself, as the row with A&amp;B
    // does. The two texts are filled in by one call, so a percent sign with a digit in the first
    // is not taken for a placeholder of the second.
    return QStringLiteral("<invitation><inviid>%1</inviid><invidt>%2</invidt><inviuid>%3</inviuid>"
                          "<invisex>%4</invisex><invinick>%5</invinick><invimsg>%6</invimsg></invitation>")
        .arg(id)
        .arg(date)
        .arg(uid)
        .arg(sex)
        .arg(nick, msg);
}

int frameOf(MovieClip *clip)
{
    // A missing clip gives -1, which matches neither of the frames 1 and 2 that the tests compare
    // with.
    return clip ? clip->currentFrame() : -1;
}

} // namespace

// The tests go up from the bare exchanges to the screens. Those of the load and the approval call
// the net classes directly and read the static lists, the later ones tap through the list and the
// review and check the same lists afterwards.
class TestClassJoinRequests : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadReadsReply_data();
    void loadReadsReply();
    void loadedListSendsNothing();
    void secondLoadWaitsForFirst_data();
    void secondLoadWaitsForFirst();
    void failedLoadClearsFlag();
    void replyForRoomLeftIsDropped();

    void removeRequest_data();
    void removeRequest();
    void passSendsApplicant_data();
    void passSendsApplicant();
    void passRefusedChangesNothing();

    void listRows_data();
    void listRows();
    void listLeaves_data();
    void listLeaves();
    void reviewShowsRequest();
    void reviewOptions_data();
    void reviewOptions();
    void reviewLeavesWithoutSending_data();
    void reviewLeavesWithoutSending();
    void approveFromList_data();
    void approveFromList();
    void approveLastLeavesEmptyList();
    void failureReturnsToUnchangedList_data();
    void failureReturnsToUnchangedList();
    void deleteFromList();

private:
    Net_C_Get_JoinClassLister *load(Outcome *outcome);
    Face_C_JoinClass_Lister *showList();
    // Null without a list or with an index out of range. The rows are taken down while the review
    // is up and built anew after it, so a row is asked for again each time and never kept.
    MovieClip *row(int i) const { return m_list ? m_list->arr_Movie.value(i) : nullptr; }
    Face_C_JoinClass_Process *review() const { return m_list ? m_list->sprite_Process.data() : nullptr; }
    // Null unless the review is open, so it can be given to frameOf without a check.
    MovieClip *tick(const QString &option) const
    {
        return review() ? review()->part<MovieClip>(QStringLiteral("mc_Role.%1.mc_Hook").arg(option)) : nullptr;
    }
    // The status is 1 when the back key is free for use. As a retrying check inside a helper, a
    // timeout marks the test as failed but returns only from here, and the caller goes on.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }
    // Taps the button of the review's tip dialog once it shows `text`.
    void closeTips(const QString &text);

    // Guarded, since the screen can be deleted by its own leaving before cleanup hands it to
    // tearDownStage.
    QPointer<Face_C_JoinClass_Lister> m_list;
    // The callbacks hold plain pointers to the outcomes. Keeping the owners here until cleanup
    // lets a callback that comes late, after a test has stopped early, still write to a living
    // object.
    QList<std::shared_ptr<Outcome>> m_outcomes;
};

void TestClassJoinRequests::initTestCase()
{
    QVERIFY(initScreens().ok);
}

void TestClassJoinRequests::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    QVERIFY(startService());
    Var_Basic::User_Session = Session;
    Var_Basic::User_Id = UserId;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // The order matters: the requests come after the room, and the load state is set last, because
    // installRequests leaves it at loaded. The arrays stay filled while the state says not loaded,
    // so a load really asks, and a test can see whether a failed one has touched the old entries.
    openRoom();
    installRequests();
    Var_Net::Net_C_Get_JoinClassLister_Success = LoadState::NotLoaded;
}

void TestClassJoinRequests::cleanup()
{
    // A transition that is still running has to end before the stage under it is taken down.
    waitIdle();
    Show_Loading::FunRemove();
    tearDownStage(m_list);
    stopService();
    TestSupport::flushDeletes();
    // Comes last, when the service has stopped and the pending deletions are done, so no callback
    // is left that could use an outcome.
    m_outcomes.clear();
}

// The outcome has to outlive the exchange, so callers first put it into m_outcomes. They keep no
// pointer to the object returned.
Net_C_Get_JoinClassLister *TestClassJoinRequests::load(Outcome *outcome)
{
    return new Net_C_Get_JoinClassLister([outcome] { ++outcome->successes; }, [outcome] { ++outcome->failures; });
}

Face_C_JoinClass_Lister *TestClassJoinRequests::showList()
{
    m_list = new Face_C_JoinClass_Lister;
    showScreen(m_list.data());
    return m_list;
}

// Waits for the tip, then makes sure that the loading display is gone and that one button is
// offered before pressing it. The press ends the review, so callers look at the list again
// afterwards.
void TestClassJoinRequests::closeTips(const QString &text)
{
    QTRY_VERIFY_WITH_TIMEOUT(review() && review()->sprite_Tips, WaitMs);
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *tips = review()->sprite_Tips;
    QCOMPARE(tips->str_Tips, text);
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确  定")});
    pressTipsButton(tips, 0);
}

void TestClassJoinRequests::loadReadsReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("expected");
    // The higher id comes first in the reply and has to stay first: the entries are neither sorted
    // by id nor by date.
    QTest::newRow("two in reply order")
        << invitation(9, "2026-11-02", 71, 2, "小红", "申请人：妈妈") + invitation(4, "2026-11-01", 72, 1, "小明", "好")
        << QStringList{"9/2026-11-02/71/2/小红/申请人：妈妈", "4/2026-11-01/72/1/小明/好"};
    // Only 2026-12-24 is kept of the date and time. The next row but one shows that a date shorter
    // than this, 2026-1, is taken whole.
    QTest::newRow("a time of day after the date is cut")
        << invitation(5, "2026-12-24 18:30:05", 73, 1, "小刚", "x") << QStringList{"5/2026-12-24/73/1/小刚/x"};
    QTest::newRow("no invitation") << QString() << QStringList{};
    QTest::newRow("fields missing, a short date")
        << QStringLiteral("<invitation><inviid>6</inviid><invidt>2026-1</invidt></invitation>")
        << QStringList{"6/2026-1/0/0//"};
    QTest::newRow("escaped values arrive as one text")
        << invitation(7, "2026-12-01", 74, 1, "A&amp;B&lt;C", "😀&amp;") << QStringList{"7/2026-12-01/74/1/A&B<C/😀&"};
}

void TestClassJoinRequests::loadReadsReply()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, expected);
    m_service->script(GetInvitation, StandInReply::success(reply));
    auto outcome = std::make_shared<Outcome>();
    m_outcomes.append(outcome);
    load(outcome.get());
    // The state changes while the object is being constructed, before any reply. A second load
    // started now can tell from it that one is under way.
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::Loading));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->successes, 1, WaitMs);
    QCOMPARE(outcome->failures, 0);
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::Loaded));
    QCOMPARE(listed(), expected);
    // Entries behind the new count stay where they were, unread.
    QCOMPARE(Var_Class::C_JoinClassLister_Id.value(3), 34);

    const QList<RecordedRequest> sent = m_service->requests(GetInvitation);
    QCOMPARE(sent.size(), 1);
    // The load names the user by session in uid, whereas the approval puts the applicant's id into
    // the field of the same name.
    QCOMPARE(sent.at(0).fields, (Fields{{"uid", Session}, {"clsid", QString::number(ClassId)}}));
}

void TestClassJoinRequests::loadedListSendsNothing()
{
    installRequests(2);
    auto outcome = std::make_shared<Outcome>();
    m_outcomes.append(outcome);
    load(outcome.get());
    // Compared without a wait: a list that is already loaded reports success from within the
    // constructor.
    QCOMPARE(outcome->successes, 1);
    // Gives a request sent late the time to arrive, so the empty list of tags means that none was
    // sent.
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(listed().size(), 2);
}

void TestClassJoinRequests::secondLoadWaitsForFirst_data()
{
    QTest::addColumn<bool>("firstFails");
    QTest::newRow("succeeds from the first's data") << false;
    QTest::newRow("sends itself once the first failed") << true;
}

void TestClassJoinRequests::secondLoadWaitsForFirst()
{
    QFETCH(bool, firstFails);
    const StandInReply reply = StandInReply::success(invitation(8, "2026-12-01", 75, 1, "小兰", "m"));
    if (firstFails)
        m_service->scriptOnce(GetInvitation, StandInReply::refused(QStringLiteral("busy")).delayed(100));
    // The delay keeps the first load out while the second is created, so the second really has to
    // wait. A refusal scripted for one time is used up by the first load, and the lasting reply
    // then answers the request the second sends itself.
    m_service->script(GetInvitation, reply.delayed(100));
    auto first = std::make_shared<Outcome>();
    auto second = std::make_shared<Outcome>();
    m_outcomes << first << second;
    load(first.get());
    load(second.get());
    QTRY_COMPARE_WITH_TIMEOUT(first->successes + first->failures, 1, WaitMs);
    QCOMPARE(first->failures, firstFails ? 1 : 0);
    // Each poll also runs frames on the stage, so the waiting load can go on; the comma expression
    // then yields the count to compare.
    QTRY_COMPARE_WITH_TIMEOUT((TestSupport::frames(m_stage.get()), second->successes), 1, WaitMs);
    QCOMPARE(second->failures, 0);
    // With a good first reply both loads share one request; after a refusal the second needs its
    // own, which makes two.
    QCOMPARE(m_service->requests(GetInvitation).size(), firstFails ? 2 : 1);
    QCOMPARE(listed(), QStringList{"8/2026-12-01/75/1/小兰/m"});
}

void TestClassJoinRequests::failedLoadClearsFlag()
{
    m_service->script(GetInvitation, StandInReply::refused(QStringLiteral("no")));
    auto outcome = std::make_shared<Outcome>();
    m_outcomes.append(outcome);
    load(outcome.get());
    QTRY_COMPARE_WITH_TIMEOUT(outcome->failures, 1, WaitMs);
    QCOMPARE(outcome->successes, 0);
    // Back to not loaded, not left at loading, where a later load would wait for a reply that has
    // already come. The three old entries stay as they were.
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::NotLoaded));
    QCOMPARE(listed().size(), 3);
}

void TestClassJoinRequests::replyForRoomLeftIsDropped()
{
    // The first room's reply comes after the second room has opened and
    // sent its own load, which is still out.
    m_service->scriptOnce(GetInvitation,
                          StandInReply::success(invitation(1, "2026-01-01", 70, 1, "旧班", "old")).delayed(100));
    // Replies are handed out in the order of the requests: the old room's after 100 ms, the new
    // room's after 600 ms. That leaves a span in which the first is in and the second still out.
    m_service->scriptOnce(GetInvitation, StandInReply::success(invitation(2, "2026-02-02", 80, 2, "新班", "new")).delayed(600));
    auto left = std::make_shared<Outcome>();
    auto next = std::make_shared<Outcome>();
    m_outcomes << left << next;
    load(left.get());
    // Also resets the load state. Otherwise the second load would find the first under way and
    // wait for it instead of sending its own request for class 78.
    openRoom();
    Var_Class::C_NowShow_Id = ClassId + 1;
    load(next.get());
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::Loading));

    // The load of the room left is not silently lost: its owner hears of it as a failure, though
    // the service has answered with success.
    QTRY_COMPARE_WITH_TIMEOUT(left->failures, 1, WaitMs);
    QCOMPARE(left->successes, 0);
    QCOMPARE(listed().size(), 3); // nothing of the room left
    // The state now belongs to the second load. Were it changed by the dropped reply, a further
    // load would not know that one is still out.
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::Loading));

    QTRY_COMPARE_WITH_TIMEOUT(next->successes, 1, WaitMs);
    QCOMPARE(listed(), QStringList{"2/2026-02-02/80/2/新班/new"});
    const QList<RecordedRequest> sent = m_service->requests(GetInvitation);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(TestSupport::field(sent.at(1), QStringLiteral("clsid")), QString::number(ClassId + 1));
}

void TestClassJoinRequests::removeRequest_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("first") << 0 << QList<int>{32, 33};
    QTest::newRow("second of three: first and third at 0 and 1") << 1 << QList<int>{31, 33};
    QTest::newRow("last") << 2 << QList<int>{31, 32};
    // Index 3 lies inside the arrays but behind the count of 3, so it must be refused by the
    // count; a check against the array size would let it through.
    QTest::newRow("the leftover behind the count") << 3 << QList<int>{31, 32, 33};
    QTest::newRow("below 0") << -1 << QList<int>{31, 32, 33};
}

void TestClassJoinRequests::removeRequest()
{
    QFETCH(int, index);
    QFETCH(QList<int>, ids);
    const QStringList before = listed();
    // A static call that works on the local lists alone. The approval and deletion tests expect
    // the same shift after their replies.
    Net_C_JoinClass_Pass::FunRemoveRequest(index);
    QCOMPARE(Var_Class::C_JoinClassLister_Num, int(ids.size()));
    QStringList expected;
    for (int id : ids)
        expected.append(before.at(id - 31));
    // All six arrays shift alike.
    QCOMPARE(listed(), expected);
}

void TestClassJoinRequests::passSendsApplicant_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("identity");
    QTest::newRow("second of three as a student") << 1 << 0;
    QTest::newRow("first as a teacher") << 0 << 1;
}

void TestClassJoinRequests::passSendsApplicant()
{
    QFETCH(int, index);
    QFETCH(int, identity);
    // Leaves the list marked as loaded, which the last check of this test needs: the approval has
    // to keep that mark.
    installRequests();
    const QStringList before = listed();
    m_service->script(AddIdentity, StandInReply::success());
    auto outcome = std::make_shared<Outcome>();
    m_outcomes.append(outcome);
    new Net_C_JoinClass_Pass(index, identity, [o = outcome.get()] { ++o->successes; }, [o = outcome.get()] { ++o->failures; });
    QTRY_COMPARE_WITH_TIMEOUT(outcome->successes, 1, WaitMs);

    const QList<RecordedRequest> sent = m_service->requests(AddIdentity);
    QCOMPARE(sent.size(), 1);
    // uid names the applicant, not the reviewer's session.
    QCOMPARE(sent.at(0).fields, (Fields{{"id", QString::number(31 + index)},
                                        {"uid", QString::number(601 + index)},
                                        {"clsid", QString::number(ClassId)},
                                        {"identity", QString::number(identity)}}));
    QStringList left = before;
    left.removeAt(index);
    QCOMPARE(listed(), left);
    // The applicant joins the members with the name and sex from the request, the identity chosen
    // and purview 2. For index 1 as a student that is 602/孩子1/2/0/2, for index 0 as a teacher
    // 601/孩子0/1/1/2.
    QCOMPARE(members(), (QStringList{QStringLiteral("%1/我/1/1/0").arg(UserId),
                                     QStringLiteral("%1/孩子%2/%3/%4/2").arg(601 + index).arg(index).arg(1 + index % 2).arg(identity)}));
    // The record keeps a count of its own beside C_NowShow_Member_Num, which members() goes by;
    // both have to reach 2.
    QCOMPARE(Var_Class::C_NowShow_Member->membernum, 2);
    // The request was taken out locally, so the list still counts as loaded and needs no new
    // exchange.
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::Loaded));
}

void TestClassJoinRequests::passRefusedChangesNothing()
{
    installRequests();
    m_service->script(AddIdentity, StandInReply::refused(QStringLiteral("no")));
    auto outcome = std::make_shared<Outcome>();
    m_outcomes.append(outcome);
    new Net_C_JoinClass_Pass(1, 0, [o = outcome.get()] { ++o->successes; }, [o = outcome.get()] { ++o->failures; });
    QTRY_COMPARE_WITH_TIMEOUT(outcome->failures, 1, WaitMs);
    // The local lists follow the service only on success, so a refusal must leave both the three
    // requests and the single member.
    QCOMPARE(outcome->successes, 0);
    QCOMPARE(listed().size(), 3);
    QCOMPARE(members().size(), 1);
}

void TestClassJoinRequests::listRows_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("three fit the window") << 3;
    QTest::newRow("ten scroll") << 10;
    QTest::newRow("none") << 0;
}

void TestClassJoinRequests::listRows()
{
    QFETCH(int, count);
    installRequests(count);
    showList();
    QCOMPARE(m_list->sprite_Top->str_Title_Name, QStringLiteral("申请加入班级列表"));
    QCOMPARE(m_list->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_list->sprite_Top->str_Right_BtnName, QString());

    // One row for each valid request. The leftover entry gets none, which the run with a count of
    // 0 shows most plainly.
    QCOMPARE(m_list->arr_Movie.size(), count);
    for (int i = 0; i < count; ++i) {
        QVERIFY(row(i));
        QCOMPARE(row(i)->parentObject(), m_list->list());
        QCOMPARE(row(i)->y(), i * Face_C_JoinClass_Lister::RowHeight);
        QCOMPARE(row(i)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("孩子%1").arg(i));
        QCOMPARE(row(i)->child<TextField>(QStringLiteral("txt_Message"))->text(), QStringLiteral("申请人：家长%1").arg(i));
        QCOMPARE(row(i)->child<TextField>(QStringLiteral("txt_Date"))->text(), QStringLiteral("2026-12-%1").arg(20 + i));
        QCOMPARE(frameOf(row(i)), 1);
    }
    // The window reaches from its own top to the lower edge of the stage, whatever the number of
    // rows.
    const double window = ShowHeight - m_list->window()->y();
    QCOMPARE(m_list->num_ShowMask_Height, window);
    QCOMPARE(m_list->window()->height(), window);
    QCOMPARE(m_list->num_ShowDetail_Height, count * Face_C_JoinClass_Lister::RowHeight);
    QVERIFY(m_list->move_Detail);
    QCOMPARE(m_list->move_Detail->num_Move_Start_Y, m_list->window()->y());
    // The range is 0 when the rows fit, so nothing moves, and otherwise negative by exactly the
    // height that hangs below the window, so the last row can come up to its edge.
    QCOMPARE(m_list->move_Detail->num_Move_Range, std::min(0.0, window - count * Face_C_JoinClass_Lister::RowHeight));
}

void TestClassJoinRequests::listLeaves_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

void TestClassJoinRequests::listLeaves()
{
    QFETCH(bool, byKey);
    installRequests();
    showList();
    if (byKey)
        m_key->press();
    else
        tap(m_list->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    // Key and arrow must end in the same single event. The screen only reports that it wants to
    // leave; what follows is up to whoever shows it.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestClassJoinRequests::reviewShowsRequest()
{
    installRequests();
    showList();
    tap(row(2));
    QVERIFY(review());
    // The review knows its request by the row's index, not by its id, and the name and message
    // below are read from that place in the lists.
    QCOMPARE(review()->int_Show_Num, 2);
    // The rows and their scrolling go while the review is up.
    QVERIFY(m_list->arr_Movie.isEmpty());
    QVERIFY(!m_list->move_Detail);
    QCOMPARE(review()->sprite_Top->str_Title_Name, QStringLiteral("加入班级审核"));
    QCOMPARE(review()->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(review()->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(review()->part<TextField>(QStringLiteral("mc_Detail.txt_JoinClassName"))->text(), QStringLiteral("孩子2"));
    QCOMPARE(review()->part<TextField>(QStringLiteral("mc_Detail.txt_JoinClassMessage"))->text(),
             QStringLiteral("申请人：家长2"));
    QVERIFY(review()->btn_Pass && review()->btn_Delete);
    QCOMPARE(review()->btn_Pass->y(), ShowHeight - 260);
    QCOMPARE(review()->btn_Delete->y(), ShowHeight - 150);
    QCOMPARE(review()->btn_Pass->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("通过申请"));
    QCOMPARE(review()->btn_Delete->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("删除申请"));
    // A student is the choice until another is tapped. The option numbers run against the roles:
    // mc_Choose1 is role 0, the student, and mc_Choose0 is role 1, the teacher. Frame 1 marks the
    // chosen option and frame 2 the other.
    QCOMPARE(review()->int_Choose_Role, 0);
    QCOMPARE(frameOf(tick("mc_Choose1")), 1);
    QCOMPARE(frameOf(tick("mc_Choose0")), 2);
}

void TestClassJoinRequests::reviewOptions_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<int>("role");
    QTest::newRow("teacher") << QStringList{"mc_Choose0"} << 1;
    // The options are a choice of one, not switches: tapping the chosen one again must not clear
    // it.
    QTest::newRow("teacher twice stays teacher") << QStringList{"mc_Choose0", "mc_Choose0"} << 1;
    QTest::newRow("teacher, then student") << QStringList{"mc_Choose0", "mc_Choose1"} << 0;
    QTest::newRow("student twice") << QStringList{"mc_Choose1", "mc_Choose1"} << 0;
}

void TestClassJoinRequests::reviewOptions()
{
    QFETCH(QStringList, taps);
    QFETCH(int, role);
    showList();
    tap(row(0));
    for (const QString &option : taps)
        tap(review()->part(QStringLiteral("mc_Role.") + option));
    QCOMPARE(review()->int_Choose_Role, role);
    QCOMPARE(frameOf(tick("mc_Choose0")), role == 1 ? 1 : 2);
    QCOMPARE(frameOf(tick("mc_Choose1")), role == 0 ? 1 : 2);
}

void TestClassJoinRequests::reviewLeavesWithoutSending_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

void TestClassJoinRequests::reviewLeavesWithoutSending()
{
    QFETCH(bool, byKey);
    showList();
    tap(row(1));
    if (byKey)
        m_key->press();
    else
        tap(review()->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    // Back on the list, whole, and the key is the list's again.
    QVERIFY(!review());
    // The rows were removed when the review opened, so all three have to be built again along with
    // their scrolling.
    QCOMPARE(m_list->arr_Movie.size(), 3);
    QVERIFY(m_list->move_Detail);
    QCOMPARE(m_events, QStringList());
    // The first way out was used up by the review and raised no event. This press shows that the
    // key now belongs to the list, which leaves.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
}

void TestClassJoinRequests::approveFromList_data()
{
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("untouched options admit a student") << false << false;
    QTest::newRow("teacher, dialog left by the key") << true << true;
}

void TestClassJoinRequests::approveFromList()
{
    QFETCH(bool, teacher);
    QFETCH(bool, closeByKey);
    // The delay leaves time to see the loading display and its caption before the reply replaces
    // them with the tip.
    m_service->script(AddIdentity, StandInReply::success().delayed(50));
    showList();
    tap(row(1));
    if (teacher)
        tap(review()->part(QStringLiteral("mc_Role.mc_Choose0")));
    tap(review()->btn_Pass);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("审核通过..."));
    QTRY_VERIFY_WITH_TIMEOUT(review()->sprite_Tips, WaitMs);
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(review()->sprite_Tips->str_Tips, QStringLiteral("审核通过成功"));
    // The key on the tip has to do the same as its button: close the tip and the review in one go.
    if (closeByKey)
        m_key->press();
    else
        pressTipsButton(review()->sprite_Tips, 0);

    // If nothing was sent, value(0) gives an empty record and the comparison fails instead of
    // reading past the end.
    QCOMPARE(TestSupport::field(m_service->requests(AddIdentity).value(0), QStringLiteral("identity")),
             teacher ? QStringLiteral("1") : QStringLiteral("0"));
    // The member added stands behind the founder, so for a teacher index 1 reads 602/孩子1/2/1/2.
    QCOMPARE(members().value(1), QStringLiteral("602/孩子1/2/%1/2").arg(teacher ? 1 : 0));
    // The list again, without the request approved.
    QVERIFY(!review());
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_list->arr_Movie.size(), 2);
    QCOMPARE(row(0)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("孩子0"));
    QCOMPARE(row(1)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("孩子2"));
    // The request behind the approved one moves up and closes the gap: 孩子2 stood in the third row
    // and now stands in the second.
    QCOMPARE(row(1)->y(), Face_C_JoinClass_Lister::RowHeight);
}

void TestClassJoinRequests::approveLastLeavesEmptyList()
{
    installRequests(1);
    m_service->script(AddIdentity, StandInReply::success());
    showList();
    tap(row(0));
    tap(review()->btn_Pass);
    // Taking out the only request still leaves the invalid leftover in the arrays; it must not
    // turn up as a row.
    closeTips(QStringLiteral("审核通过成功"));
    QVERIFY(!review());
    QCOMPARE(Var_Class::C_JoinClassLister_Num, 0);
    QVERIFY(m_list->arr_Movie.isEmpty());
    // An empty list stays on show and raises no exit event; the user leaves it like any other.
    QVERIFY(m_list->screen());
    QCOMPARE(m_events, QStringList());
}

void TestClassJoinRequests::failureReturnsToUnchangedList_data()
{
    QTest::addColumn<bool>("approve");
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("tips");
    QTest::newRow("approval refused") << true << StandInReply::refused(QStringLiteral("no")) << QStringLiteral("审核通过失败");
    // A reply that cannot be read has to end like a refusal, with the same tip and unchanged
    // lists, and not leave the loading display up.
    QTest::newRow("approval unreadable") << true << StandInReply::garbage() << QStringLiteral("审核通过失败");
    QTest::newRow("deletion refused") << false << StandInReply::refused(QStringLiteral("no")) << QStringLiteral("删除信息失败");
}

void TestClassJoinRequests::failureReturnsToUnchangedList()
{
    QFETCH(bool, approve);
    QFETCH(StandInReply, reply);
    QFETCH(QString, tips);
    m_service->script(approve ? AddIdentity : DelRequest, reply);
    const QStringList before = listed();
    showList();
    tap(row(1));
    tap(approve ? review()->btn_Pass : review()->btn_Delete);
    // The deletion has a caption of its own. That of the approval is checked in approveFromList.
    if (!approve)
        QCOMPARE(Show_Loading::caption(), QStringLiteral("删除申请信息..."));
    closeTips(tips);
    QVERIFY(!review());
    // The whole lines are compared, not just their number, so a request changed or moved by the
    // failure would show too.
    QCOMPARE(listed(), before);
    QCOMPARE(members().size(), 1);
    QCOMPARE(m_list->arr_Movie.size(), 3);
}

void TestClassJoinRequests::deleteFromList()
{
    m_service->script(DelRequest, StandInReply::success());
    showList();
    tap(row(1));
    tap(review()->btn_Delete);
    QTRY_VERIFY_WITH_TIMEOUT(review()->sprite_Tips, WaitMs);
    waitIdle();
    QCOMPARE(m_service->requests(DelRequest).size(), 1);
    // The deletion names the request by its own id alone, 32 for the second row; neither the
    // applicant nor the class goes with it.
    QCOMPARE(m_service->requests(DelRequest).at(0).fields, (Fields{{"id", "32"}}));
    closeTips(QStringLiteral("删除信息成功"));
    // Cut to the count before comparing, since entries behind it may remain in the array and mean
    // nothing.
    QCOMPARE(Var_Class::C_JoinClassLister_Id.mid(0, Var_Class::C_JoinClassLister_Num), (QList<int>{31, 33}));
    // Deleting turns the applicant away, so the room's only member is still the founder.
    QCOMPARE(members().size(), 1);
    QCOMPARE(m_list->arr_Movie.size(), 2);
}

QUELVA_TEST_MAIN(TestClassJoinRequests)
#include "tst_class_joinrequests.moc"
