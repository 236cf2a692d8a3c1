/*
 * Drives the demo's arithmetic requests over HTTP and checks the replies by flattening them into
 * plain values. Study list replies become lines of text through drills(), so a change shows up as
 * a changed, added or missing line; problem sets become Problem values through problems(), whose
 * answers are worked out again. Tests that change something read the study list before and after,
 * often for a second account as well, to show that only the intended account and line changed. The
 * demo is started before and stopped after each test function and data row, and a session must be
 * opened by signIn() or a guest registration before an account's list can be read.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The demo's mental arithmetic over real HTTP, as the client asks it: the
// study list of each account, the changes the drill list and practice make
// to it, the problems of a drill type and the generator's problems.
namespace {

using namespace Qt::StringLiterals;

using Fields = QList<std::pair<QString, QString>>;
using Status = ReplyEnvelope::Status;

// Read again after most changes, as it shows an account's open group, results and custom drills in
// one reply.
const QString StudyList = u"user.DX_GetStudyList24Ks"_s;

// A null ssid leaves uid out altogether, whereas an empty but non-null one would be sent as an
// empty field. Pass QString() for a request without a session.
RequestEnvelope request(const QString &tag, const QString &ssid, const Fields &fields)
{
    RequestEnvelope envelope(tag);
    if (!ssid.isNull())
        envelope.add(u"uid"_s, ssid);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return envelope;
}

// The generator's request, in the client's field order.
Fields rule(const QString &count, const QString &operation, const QString &digitsA, const QString &limitA,
            const QString &digitsB, const QString &limitB, const QString &max, const QString &min,
            const QString &carry = QString(), const QString &borrow = QString())
{
    // Mind that max comes before min in the arguments. rule("15", "1", "2", "0", "2", "0",
    // "10000", "0", "1") gives limitcnt 15, yunsuan 1, both weishu 2, both para 0, results 0 to
    // 10000 and jinweiflag 1; the omitted borrow is still sent, as an empty tuiweiflag.
    return {{"limitcnt", count},  {"yunsuan", operation}, {"weishu_1", digitsA}, {"para_1", limitA},
            {"weishu_2", digitsB}, {"para_2", limitB},     {"max_result", max},   {"min_result", min},
            {"jinweiflag", carry}, {"tuiweiflag", borrow}};
}

// The drill types as "id name times percent ecnt swf", then the custom
// drills as "id name times percent" and their rules in the study list's order.
QStringList drills(const ReplyEnvelope &reply)
{
    QStringList lines{u"open=%1 book=%2/%3"_s.arg(reply.text(u"open"_s), reply.text(u"modelid"_s), reply.text(u"sys"_s))};
    for (const QDomElement &unit : ReplyEnvelope::childrenOf(reply.root(), u"dy"_s)) {
        lines << ReplyEnvelope::textOf(unit, u"dyid"_s) + u' ' + ReplyEnvelope::textOf(unit, u"dyname"_s);
        for (const QDomElement &drill : ReplyEnvelope::childrenOf(unit, u"firstletter"_s)) {
            QStringList values;
            for (const char *name : {"firstletterid", "name", "times", "percent", "ecnt", "swf"})
                values << ReplyEnvelope::textOf(drill, QLatin1String(name));
            lines << u"  "_s + values.join(u' ');
        }
    }
    // Each custom drill takes two lines, its values and then its rule. Tests count on this when
    // they step or compare sizes by 2.
    for (const QDomElement &custom : ReplyEnvelope::childrenOf(reply.root(), u"custom"_s)) {
        QStringList values;
        for (const char *name : {"customid", "prjname", "times", "percent"})
            values << ReplyEnvelope::textOf(custom, QLatin1String(name));
        QStringList rule;
        const QDomElement ksgz = custom.firstChildElement(u"ksgz"_s);
        // Walks the elements in document order, so a reordered rule in the reply changes the line.
        // Without a ksgz element the first child is null and the rule line holds only its indent.
        for (QDomElement key = ksgz.firstChildElement(); !key.isNull(); key = key.nextSiblingElement())
            rule << key.tagName() + u'=' + key.text();
        lines << u"custom "_s + values.join(u' ') << u"  "_s + rule.join(u' ');
    }
    return lines;
}

// The items of a problem set reply: each "a op b=?" with its answer; the
// operator, the operands and the answers in `numbers`.
struct Problem
{
    int topicId = 0;
    int a = 0;
    QString sign;
    int b = 0;
    int answer = 0;
};

// One malformed item empties the whole result, so the callers' size checks fail instead of passing
// on a shortened set.
QList<Problem> problems(const ReplyEnvelope &reply)
{
    // Anchored at both ends, so only whole numbers without sign or blanks match: "12+7=?" does,
    // "12 + 7=?" does not. The minus stands first in the class to be taken literally.
    static const QRegularExpression form(u"^(\\d+)([-+×÷])(\\d+)=\\?$"_s);
    QList<Problem> list;
    for (const QDomElement &item : reply.items()) {
        const QRegularExpressionMatch match = form.match(ReplyEnvelope::textOf(item, u"dcrb"_s));
        bool numeric = false;
        const int answer = ReplyEnvelope::textOf(item, u"answer"_s).toInt(&numeric);
        if (!match.hasMatch() || !numeric) {
            qWarning() << "not a problem:" << ReplyEnvelope::textOf(item, u"dcrb"_s);
            return {};
        }
        list << Problem{ReplyEnvelope::numberOf(item, u"topicid"_s), match.captured(1).toInt(), match.captured(2),
                        match.captured(3).toInt(), answer};
    }
    return list;
}

// Division counts only if it comes out even: 12÷4 gives 3, while 13÷4 and a divisor of 0 give -1,
// which drillProblems() never accepts as an answer. The zero test must come before the remainder.
// The sign needs no further check, as problems() lets just four through.
int worked(const Problem &p)
{
    if (p.sign == u"+"_s)
        return p.a + p.b;
    if (p.sign == u"-"_s)
        return p.a - p.b;
    if (p.sign == u"×"_s)
        return p.a * p.b;
    return p.b != 0 && p.a % p.b == 0 ? p.a / p.b : -1;
}

} // namespace

class TestStandInArithmetic : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void studyList();
    void changesKeptPerAccount();
    void drillProblems_data();
    void drillProblems();
    void generatedWithoutSession();
    void customAdded();
    void refused_data();
    void refused();

private:
    // Expected swf addresses are built from this, so no fixed host or port is written into the
    // test.
    QString base() const { return m_service->baseUrl(); }
};

void TestStandInArithmetic::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInArithmetic::init()
{
    QVERIFY(startDemo());
}

void TestStandInArithmetic::cleanup()
{
    stopDemo();
}

void TestStandInArithmetic::studyList()
{
    const ReplyEnvelope reply = call(request(StudyList, signIn(), {}));
    QCOMPARE(reply.status(), Status::Done);
    const QString intro = base() + u"/mc/intro/"_s;
    // The whole list is compared at once, so order counts as well: units with their drills first,
    // then the custom drills. The times and percent here are the starting values that the tests
    // below count on from.
    QCOMPARE(drills(reply), (QStringList{
        u"open=0 book=12/0"_s,
        u"501 第一单元 20以内的加减法"_s,
        u"  5011 20以内加法 6 90 2 "_s + intro + u"5011.json"_s,
        u"  5012 20以内进位加法 4 75 2 "_s + intro + u"5012.json"_s,
        u"  5013 20以内退位减法 0 0 2 "_s + intro + u"5013.json"_s,
        u"502 第二单元 表内乘法和除法"_s,
        u"  5021 表内乘法 2 85 2 "_s + intro + u"5021.json"_s,
        u"  5022 表内除法 0 0 2 "_s + intro + u"5022.json"_s,
        u"custom 9001 两位数进位加法 1 80"_s,
        u"  limitcnt=20 yunsuan=1 weishu_1=2 weishu_2=2 para_1=0 para_2=0 min_result=0 max_result=10000 "
        u"jinweiflag=1 tuiweiflag="_s,
        u"custom 9002 整十数减法 0 0"_s,
        u"  limitcnt=10 yunsuan=2 weishu_1=2 weishu_2=2 para_1=3 para_2=3 min_result=0 max_result=100 "
        u"jinweiflag= tuiweiflag=0"_s,
    }));
}

// Makes four changes as the signed-in account and checks that they show there and nowhere else.
// The guest's list is read before the first change to serve as the baseline for both accounts.
void TestStandInArithmetic::changesKeptPerAccount()
{
    const QString demo = signIn();
    RequestEnvelope guest(u"user.PCReg"_s);
    guest.add(u"autoreg"_s, 1);
    const QString other = call(guest).text(u"ssid"_s);
    QVERIFY(!other.isEmpty());
    const QStringList start = drills(call(request(StudyList, other, {})));

    const QList<RequestEnvelope> steps{
        request(u"user.DX_UpdKsOpen"_s, demo, {{"open", "-1"}}),
        request(u"user.DX_DelKsgz"_s, demo, {{"customid", "9001"}}),
        // 20 problems, 3 wrong: 85.
        request(u"user.DX_UplKsTopics"_s, demo,
                {{"firstletterid", "5011"}, {"customid", ""}, {"docnt", "20"}, {"wrongcnt", "3"}, {"usedtime", "59"}}),
        // 7 of 15 right: 46, the whole part.
        request(u"user.DX_UplKsTopics"_s, demo,
                {{"firstletterid", ""}, {"customid", "9002"}, {"docnt", "15"}, {"wrongcnt", "8"}, {"usedtime", "40"}}),
    };
    // Run in order, each accepted before the next, so a refused step is not mistaken for a wrong
    // result later.
    for (const RequestEnvelope &step : steps)
        QCOMPARE(call(step).status(), Status::Done);
    const QStringList changed = drills(call(request(StudyList, demo, {})));
    QCOMPARE(changed.first(), u"open=-1 book=12/0"_s);
    // Times goes from 6 to 7, and percent from 90 to 85: the latest run replaces the old figure
    // and is not averaged with it.
    QVERIFY2(changed.at(2).startsWith(u"  5011 20以内加法 7 85 "_s), qPrintable(changed.at(2)));
    // The next-to-last line is the heading of drill 9002, followed only by its rule. Its first run
    // takes it from 0 0 to 1 46, since 7 * 100 / 15 is 46.67.
    QCOMPARE(changed.mid(changed.size() - 2, 1), QStringList{u"custom 9002 整十数减法 1 46"_s});
    // Deleting drill 9001 removes its two lines. The size is taken from the guest's list, which
    // works because both accounts start with the same number of lines.
    QCOMPARE(changed.size(), start.size() - 2);

    // An open group past the units is kept as sent; the client opens nothing for it.
    QCOMPARE(call(request(u"user.DX_UpdKsOpen"_s, demo, {{"open", "7"}})).status(), Status::Done);
    QCOMPARE(call(request(StudyList, demo, {})).text(u"open"_s), u"7"_s);

    // The other account still has the file's start.
    QCOMPARE(drills(call(request(StudyList, other, {}))), start);
}

// maxAnswer is the largest result the drill may give: 18 is 9 + 9, while the subtraction and
// division drills stay within one digit.
void TestStandInArithmetic::drillProblems_data()
{
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("maxAnswer");
    QTest::newRow("20以内加法") << u"5011"_s << u"+"_s << 18;
    QTest::newRow("20以内退位减法") << u"5013"_s << u"-"_s << 9;
    QTest::newRow("表内除法") << u"5022"_s << u"÷"_s << 9;
}

void TestStandInArithmetic::drillProblems()
{
    QFETCH(QString, drill);
    QFETCH(QString, sign);
    QFETCH(int, maxAnswer);
    const QString ssid = signIn();
    // The same drill is asked for twice, so that topic ids can be checked across replies and not
    // just within one.
    const QList<Problem> first = problems(call(request(u"user.DX_GetKs"_s, ssid, {{"firstletterid", drill}})));
    const QList<Problem> second = problems(call(request(u"user.DX_GetKs"_s, ssid, {{"firstletterid", drill}})));
    QCOMPARE(first.size(), 20);
    QCOMPARE(second.size(), 20);
    QSet<int> topics;
    for (const Problem &p : first + second) {
        QCOMPARE(p.sign, sign);
        QCOMPARE(p.answer, worked(p));
        QVERIFY(p.answer >= 0 && p.answer <= maxAnswer);
        // In all three drills the second operand is a single digit from 1, which also keeps 0 out
        // as a divisor.
        QVERIFY(p.b >= 1 && p.b <= 9);
        topics.insert(p.topicId);
    }
    // Every problem served has a topic id of its own.
    QCOMPARE(topics.size(), 40);
    QVERIFY(!topics.contains(0));
}

void TestStandInArithmetic::generatedWithoutSession()
{
    // The generator's request carries no uid.
    const ReplyEnvelope reply = call(request(u"user.MATH_MakeOuttopics"_s, QString(),
                                             rule("15", "1", "2", "0", "2", "0", "10000", "0", "1")));
    QCOMPARE(reply.status(), Status::Done);
    const QList<Problem> made = problems(reply);
    QCOMPARE(made.size(), 15);
    for (const Problem &p : made) {
        QCOMPARE(p.sign, u"+"_s);
        QCOMPARE(p.answer, p.a + p.b);
        QVERIFY(p.a >= 10 && p.a <= 99 && p.b >= 10 && p.b <= 99);
        // Asked for a carry, the generator may give one in the ones or in the tens: 47+25 passes
        // by 7+5, and 52+71 by 5+7 although 2+1 carries nothing.
        QVERIFY2(p.a % 10 + p.b % 10 >= 10 || p.a / 10 + p.b / 10 >= 10, qPrintable(u"%1+%2"_s.arg(p.a).arg(p.b)));
    }
    // A rule nothing meets: a set of no problems, not a refusal.
    const ReplyEnvelope none = call(request(u"user.MATH_MakeOuttopics"_s, QString(),
                                            rule("20", "1", "1", "0", "1", "0", "9", "0", "1")));
    // One-digit operands with results up to 9 can't carry, as a carry needs a sum of at least 10,
    // so no problem fits this rule.
    QCOMPARE(none.status(), Status::Done);
    QCOMPARE(none.items().size(), 0);
}

// Adds a custom drill and follows it through listing and a first run, then adds one as a guest to
// show that ids are not shared and lists stay apart.
void TestStandInArithmetic::customAdded()
{
    const QString demo = signIn();
    RequestEnvelope guest(u"user.PCReg"_s);
    guest.add(u"autoreg"_s, 1);
    const QString other = call(guest).text(u"ssid"_s);
    const QStringList start = drills(call(request(StudyList, demo, {})));
    // The markup characters must come back unchanged in the study list, so the name has to be
    // escaped on the way in and out.
    const Fields named{{"prjname", u"<一位&数>"_s}};
    const ReplyEnvelope added =
        call(request(u"user.DX_AddKsgz"_s, demo, named + rule("10", "2", "1", "0", "1", "0", "9", "1", "", "0")));
    QCOMPARE(added.status(), Status::Done);
    const QString id = added.text(u"id"_s);
    QVERIFY(id.toInt() > 0);
    // First in the list, not run yet, with its rule.
    const QStringList listed = drills(call(request(StudyList, demo, {})));
    // indexOf gives -1 if the line is missing, and the heading always takes index 0, so a real
    // position is above 0.
    const qsizetype firstCustom = start.indexOf(u"custom 9001 两位数进位加法 1 80"_s);
    QVERIFY(firstCustom > 0);
    QCOMPARE(listed.mid(0, firstCustom), start.mid(0, firstCustom));
    // The reply lists the rule in its own order, not the request's: both weishu before both para,
    // and min_result before max_result.
    QCOMPARE(listed.mid(firstCustom, 2),
             (QStringList{u"custom %1 <一位&数> 0 0"_s.arg(id),
                          u"  limitcnt=10 yunsuan=2 weishu_1=1 weishu_2=1 para_1=0 para_2=0 min_result=1 "
                          u"max_result=9 jinweiflag= tuiweiflag=0"_s}));
    // Everything from the old first custom drill on has moved down by the two new lines and is
    // otherwise unchanged.
    QCOMPARE(listed.mid(firstCustom + 2), start.mid(firstCustom));

    // A run of it is counted, and the other account gets an id of its own.
    QCOMPARE(call(request(u"user.DX_UplKsTopics"_s, demo,
                          {{"firstletterid", ""}, {"customid", id}, {"docnt", "10"}, {"wrongcnt", "1"}, {"usedtime", "30"}}))
                 .status(),
             Status::Done);
    // 9 of 10 right makes 90, and times goes from 0 to 1.
    QCOMPARE(drills(call(request(StudyList, demo, {}))).at(firstCustom), u"custom %1 <一位&数> 1 90"_s.arg(id));
    const ReplyEnvelope theirs =
        call(request(u"user.DX_AddKsgz"_s, other, named + rule("10", "1", "1", "0", "1", "0", "100", "0")));
    QCOMPARE(theirs.status(), Status::Done);
    QVERIFY(theirs.text(u"id"_s).toInt() > 0);
    QVERIFY(theirs.text(u"id"_s) != id);
    // The size is still that of the list read after the first addition, so the guest's drill did
    // not land in this account.
    QCOMPARE(drills(call(request(StudyList, demo, {}))).size(), listed.size());
}

// Each row is a request with one thing wrong, along with the exact message expected. session says
// whether uid is sent, since an absent session has a message of its own.
void TestStandInArithmetic::refused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("session");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("msg");

    const QString upload = u"user.DX_UplKsTopics"_s;
    QTest::newRow("study list without session") << StudyList << false << Fields{} << u"请重新登录"_s;
    QTest::newRow("problems without session")
        << u"user.DX_GetKs"_s << false << Fields{{"firstletterid", "5011"}} << u"请重新登录"_s;
    QTest::newRow("unknown drill") << u"user.DX_GetKs"_s << true << Fields{{"firstletterid", "0"}} << u"练习不存在"_s;
    QTest::newRow("open below -2") << u"user.DX_UpdKsOpen"_s << true << Fields{{"open", "-3"}} << u"参数错误"_s;
    QTest::newRow("unknown custom drill")
        << u"user.DX_DelKsgz"_s << true << Fields{{"customid", "9003"}} << u"自定义练习不存在"_s;
    // A run belongs to either a drill type or a custom drill, so naming both is refused even
    // though both ids exist; the next row names neither.
    QTest::newRow("upload of both")
        << upload << true
        << Fields{{"firstletterid", "5011"}, {"customid", "9001"}, {"docnt", "20"}, {"wrongcnt", "0"}, {"usedtime", "5"}}
        << u"参数错误"_s;
    QTest::newRow("upload of neither")
        << upload << true
        << Fields{{"firstletterid", ""}, {"customid", ""}, {"docnt", "20"}, {"wrongcnt", "0"}, {"usedtime", "5"}}
        << u"参数错误"_s;
    // With 0 problems done there would be nothing to divide by for the percent.
    QTest::newRow("no problems done")
        << upload << true
        << Fields{{"firstletterid", "5011"}, {"customid", ""}, {"docnt", "0"}, {"wrongcnt", "0"}, {"usedtime", "5"}}
        << u"参数错误"_s;
    // 6 wrong out of 5 would leave a negative number of right answers.
    QTest::newRow("more wrong than done")
        << upload << true
        << Fields{{"firstletterid", "5011"}, {"customid", ""}, {"docnt", "5"}, {"wrongcnt", "6"}, {"usedtime", "5"}}
        << u"参数错误"_s;
    QTest::newRow("upload of an unknown drill")
        << upload << true
        << Fields{{"firstletterid", "5099"}, {"customid", ""}, {"docnt", "5"}, {"wrongcnt", "1"}, {"usedtime", "5"}}
        << u"练习不存在"_s;
    QTest::newRow("a blank in a number")
        << upload << true
        << Fields{{"firstletterid", "5011"}, {"customid", ""}, {"docnt", " 5"}, {"wrongcnt", "1"}, {"usedtime", "5"}}
        << u"参数错误"_s;
    QTest::newRow("generator: a fraction")
        << u"user.MATH_MakeOuttopics"_s << false << rule("20", "1", "1.5", "0", "1", "0", "20", "0") << u"参数错误"_s;
    // The empty value is para_2. Only the two flags may be left empty, as the accepted rules in
    // the tests above do.
    QTest::newRow("generator: an empty number")
        << u"user.MATH_MakeOuttopics"_s << false << rule("20", "1", "1", "0", "1", "", "20", "0") << u"参数错误"_s;
    const Fields named{{"prjname", u"新练习"_s}};
    QTest::newRow("new drill without session") << u"user.DX_AddKsgz"_s << false
                                               << named + rule("10", "1", "1", "0", "1", "0", "100", "0")
                                               << u"请重新登录"_s;
    QTest::newRow("new drill without name") << u"user.DX_AddKsgz"_s << true
                                            << Fields{{"prjname", ""}} + rule("10", "1", "1", "0", "1", "0", "100", "0")
                                            << u"参数错误"_s;
    QTest::newRow("new drill without digits") << u"user.DX_AddKsgz"_s << true
                                              << named + rule("10", "1", "0", "0", "1", "0", "100", "0")
                                              << u"参数错误"_s;
    // The largest result is 5 and the smallest 50, so no result could lie between them.
    QTest::newRow("new drill, range upside down") << u"user.DX_AddKsgz"_s << true
                                                  << named + rule("10", "1", "1", "0", "1", "0", "5", "50")
                                                  << u"参数错误"_s;
    QTest::newRow("generator: a flag of 2")
        << u"user.MATH_MakeOuttopics"_s << false << rule("20", "1", "1", "0", "1", "0", "20", "0", "2")
        << u"参数错误"_s;
}

void TestStandInArithmetic::refused()
{
    QFETCH(QString, tag);
    QFETCH(bool, session);
    QFETCH(Fields, fields);
    QFETCH(QString, msg);
    // Signs in even for rows without a session, because the study list has to be read before and
    // after the refused request.
    const QString ssid = signIn();
    const QStringList before = drills(call(request(StudyList, ssid, {})));
    const ReplyEnvelope reply = call(request(tag, session ? ssid : QString(), fields));
    QCOMPARE(reply.status(), Status::Refused);
    QCOMPARE(reply.text(u"msg"_s), msg);
    // A refusal must leave no trace: the full list is compared, so a run counted or a drill added
    // before the error was found would show.
    QCOMPARE(drills(call(request(StudyList, ssid, {}))), before);
}

QUELVA_TEST_MAIN(TestStandInArithmetic)
#include "tst_standin_arithmetic.moc"
