/*
 * Plays versus uploads against a demo service over HTTP and reads their effect back through two
 * other requests, the study list and the opponents list. Each row gets a service started by init
 * and stopped by cleanup, so the expected records can be written as fixed values. Small helpers
 * turn the replies into lines of text, which lets a whole record or list be compared at once.
 * Second accounts, registered on the fly, show what is kept per account and what is shared.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

// The demo's versus play over real HTTP, as the client asks it: both
// versus uploads counted into the drill type's record that the study list
// returns, the recorded opponents of a drill type, and a match played to the
// end offered to the other accounts.
namespace {

using namespace Qt::StringLiterals;

using Fields = QList<std::pair<QString, QString>>;
using Status = ReplyEnvelope::Status;

const QString StudyList = u"user.DX_GetStudyList24Ks"_s;
// Both uploads change the record of wins and best score, but only a finished Match leaves a run
// that others can meet as an opponent.
const QString Duel = u"user.CG_UplKsOffline"_s;
const QString Match = u"user.CG_UplKsOnline"_s;
const QString Opponents = u"user.CG_GetOpp"_s;

RequestEnvelope request(const QString &tag, const QString &ssid, const Fields &fields)
{
    RequestEnvelope envelope(tag);
    // A null session leaves uid out altogether, which is how refused asks without a session. The
    // test is for null and not for empty, so an empty but non-null string would still be sent.
    if (!ssid.isNull())
        envelope.add(u"uid"_s, ssid);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return envelope;
}

// An upload as the client sends it; counts only for a run played to the end.
Fields upload(const QString &drill, const QString &won, const QString &right = QString(),
              const QString &wrong = QString(), const QString &time = QString())
{
    // refused_data changes entries by position, customid at 3 and gv at 6, so a field put in or
    // moved here must be followed there. Leaving out right marks the run as given up, with gv 1.
    Fields fields{{"id", "12"},  {"sys", "0"}, {"firstletterid", drill}, {"customid", ""},
                  {"win", won},  {"opp", "2"}, {"gv", right.isNull() ? "1" : "0"}};
    if (right.isNull())
        return fields;
    // The number done is right plus wrong, so "18" and "2" are sent as 20 done with 2 wrong.
    const QString done = QString::number(right.toInt() + wrong.toInt());
    return fields + Fields{{"udocnt", done}, {"uwrongcnt", wrong}, {"uusedtime", time},
                           {"odocnt", "20"}, {"owrongcnt", "2"},   {"ousedtime", "60"}};
}

Fields opponentsOf(const QString &drill)
{
    return {{"id", "12"}, {"sys", "0"}, {"firstletterid", drill}, {"customid", ""}};
}

// "wins losses best time" of the drill type in the study list.
QString versusRecord(const ReplyEnvelope &reply, const QString &drillId)
{
    // Drills are nested in units, so both levels are searched and the first drill with this id
    // wins. When none has it, the result is a marker that no real record can equal.
    for (const QDomElement &unit : ReplyEnvelope::childrenOf(reply.root(), u"dy"_s)) {
        for (const QDomElement &drill : ReplyEnvelope::childrenOf(unit, u"firstletter"_s)) {
            if (ReplyEnvelope::textOf(drill, u"firstletterid"_s) != drillId)
                continue;
            QStringList values;
            for (const char *name : {"wincnt", "losecnt", "bscore", "usedtime"})
                values << ReplyEnvelope::textOf(drill, QLatin1String(name));
            return values.join(u' ');
        }
    }
    return u"<no drill>"_s;
}

// Each opponent as "uid sex nickname docnt wrongcnt usedtime".
QStringList opponents(const ReplyEnvelope &reply)
{
    QStringList lines;
    for (const QDomElement &item : reply.items()) {
        QStringList values;
        for (const char *name : {"uid", "sex", "nickname", "docnt", "wrongcnt", "usedtime"})
            values << ReplyEnvelope::textOf(item, QLatin1String(name));
        lines << values.join(u' ');
    }
    return lines;
}

// The opponents expected for drill 5011, in the order of the reply. Tests compare the whole list,
// so order and completeness count.
const QStringList FileOpponents{
    u"20001 1 小刚 20 1 52"_s, u"20002 2 小丽 20 0 64"_s, u"20003 1 小军 20 3 45"_s,
    u"20004 2 小芳 20 2 58"_s, u"20005 1 小强 20 5 40"_s,
};

} // namespace

class TestStandInVersus : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void record_data();
    void record();
    void recordedOpponents();
    void matchBecomesOpponent();
    void refused_data();
    void refused();

private:
    QString guest();
};

void TestStandInVersus::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInVersus::init()
{
    QVERIFY(startDemo());
}

void TestStandInVersus::cleanup()
{
    stopDemo();
}

// Registers an account and returns its session. It serves as an outsider whose own record and runs
// are untouched by what the signed-in account uploads.
QString TestStandInVersus::guest()
{
    RequestEnvelope envelope(u"user.PCReg"_s);
    envelope.add(u"autoreg"_s, 1);
    return call(envelope).text(u"ssid"_s);
}

void TestStandInVersus::record_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("after");
    // 5012 starts at 1 win, 2 losses, best 80 in 62 s.
    QTest::newRow("duel won with a better score") << Duel << upload("5012", "1", "18", "2", "70") << u"2 2 90 70"_s;
    // The score decides first: 19 of 20 is 95 and beats 80, so the best is replaced along with its
    // time, although 99 seconds is slower than 62.
    QTest::newRow("match lost with a better score") << Match << upload("5012", "0", "19", "1", "99")
                                                     << u"1 3 95 99"_s;
    // 16 of 20 equals the best of 80, so the time decides: 50 is below 62 and takes its place.
    QTest::newRow("equal score in less time: time only") << Duel << upload("5012", "0", "16", "4", "50")
                                                          << u"1 3 80 50"_s;
    // The same score in 70 seconds is no better than 62, so only the win is counted.
    QTest::newRow("equal score in more time") << Match << upload("5012", "1", "16", "4", "70") << u"2 2 80 62"_s;
    // 2 right of 3 is about 67 percent and stays below 80, so the much shorter time of 10 seconds
    // does not count.
    QTest::newRow("lower score") << Duel << upload("5012", "1", "2", "1", "10") << u"2 2 80 62"_s;
    // A run given up has no score to compare, yet its result still goes into the wins.
    QTest::newRow("given up and won") << Duel << upload("5012", "1") << u"2 2 80 62"_s;
    QTest::newRow("match given up and lost") << Match << upload("5012", "0") << u"1 3 80 62"_s;
}

void TestStandInVersus::record()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    QFETCH(QString, after);
    const QString ssid = signIn();
    // Pins the starting record, since the expected values of all rows are reckoned from it.
    QCOMPARE(versusRecord(call(request(StudyList, ssid, {})), u"5012"_s), u"1 2 80 62"_s);
    QCOMPARE(call(request(tag, ssid, fields)).status(), Status::Done);
    QCOMPARE(versusRecord(call(request(StudyList, ssid, {})), u"5012"_s), after);
    // Kept per account.
    QCOMPARE(versusRecord(call(request(StudyList, guest(), {})), u"5012"_s), u"1 2 80 62"_s);
}

void TestStandInVersus::recordedOpponents()
{
    const QString ssid = signIn();
    const ReplyEnvelope five = call(request(Opponents, ssid, opponentsOf(u"5011"_s)));
    QCOMPARE(five.status(), Status::Done);
    QCOMPARE(opponents(five), FileOpponents);
    // rate is not part of the lines that opponents builds, so it is checked separately.
    QCOMPARE(ReplyEnvelope::textOf(five.items().first(), u"rate"_s), u"75"_s);
    // A known drill without recorded runs gives an empty list and status Done. refused_data has
    // the other case, where the drill itself is unknown.
    const ReplyEnvelope none = call(request(Opponents, ssid, opponentsOf(u"5013"_s)));
    QCOMPARE(none.status(), Status::Done);
    QCOMPARE(opponents(none), QStringList());
}

void TestStandInVersus::matchBecomesOpponent()
{
    // Signs in by hand because both the session and the account's uid are needed, the latter to
    // build the expected opponent lines.
    RequestEnvelope login(u"user.PCLogin"_s);
    login.add(u"username"_s, u"demo"_s).add(u"password"_s, u"123456"_s);
    const ReplyEnvelope signedIn = call(login);
    const QString demo = signedIn.text(u"ssid"_s);
    const QString demoUid = signedIn.text(u"uid"_s);
    QVERIFY(!demo.isEmpty());
    const QString other = guest();
    QVERIFY(!other.isEmpty());

    // A duel and a given-up match leave no recorded run.
    QCOMPARE(call(request(Duel, demo, upload("5011", "1", "20", "0", "30"))).status(), Status::Done);
    QCOMPARE(call(request(Match, demo, upload("5011", "0"))).status(), Status::Done);
    // The list is read between the two pairs of uploads. Read only at the end, it could not show
    // which upload had added an entry.
    QCOMPARE(opponents(call(request(Opponents, other, opponentsOf(u"5011"_s)))), FileOpponents);

    QCOMPARE(call(request(Match, demo, upload("5011", "1", "17", "3", "48"))).status(), Status::Done);
    QCOMPARE(call(request(Match, demo, upload("5011", "0", "19", "1", "50"))).status(), Status::Done);
    // The later run stands first, even though its 50 seconds are slower than 48, so the order
    // follows the time of upload and not the result. 19 right and 1 wrong appear as 20 done, 1
    // wrong.
    const QStringList mine{u"%1 1 小明 20 1 50"_s.arg(demoUid), u"%1 1 小明 20 3 48"_s.arg(demoUid)};
    QCOMPARE(opponents(call(request(Opponents, other, opponentsOf(u"5011"_s)))), mine + FileOpponents);
    // Never one's own, and only on its drill type.
    QCOMPARE(opponents(call(request(Opponents, demo, opponentsOf(u"5011"_s)))), FileOpponents);
    QCOMPARE(opponents(call(request(Opponents, other, opponentsOf(u"5012"_s)))), QStringList());
}

void TestStandInVersus::refused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("session");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("msg");
    QTest::newRow("upload without session") << Duel << false << upload("5011", "1") << u"请重新登录"_s;
    QTest::newRow("opponents without session") << Opponents << false << opponentsOf(u"5011"_s) << u"请重新登录"_s;
    QTest::newRow("unknown drill") << Match << true << upload("5099", "1", "1", "0", "5") << u"练习不存在"_s;
    QTest::newRow("opponents of an unknown drill")
        << Opponents << true << opponentsOf(u"5099"_s) << u"练习不存在"_s;
    Fields custom = upload("5011", "1");
    // Place 3 is customid. The rest of the upload stays valid, so the custom drill is what gets it
    // refused.
    custom[3].second = u"9001"_s;
    QTest::newRow("a custom drill") << Duel << true << custom << u"参数错误"_s;
    Fields noCounts = upload("5011", "1");
    // Place 6 is gv. Set to 0 it claims a run played to the end, while the fields for its counts
    // are absent.
    noCounts[6].second = u"0"_s;
    QTest::newRow("to the end without counts") << Duel << true << noCounts << u"参数错误"_s;
    // -1 right and 3 wrong add up to 2 done, which puts wrong above done.
    QTest::newRow("more wrong than done") << Match << true << upload("5011", "1", "-1", "3", "5") << u"参数错误"_s;
    Fields badWin = upload("5011", "2");
    QTest::newRow("win of 2") << Duel << true << badWin << u"参数错误"_s;
}

void TestStandInVersus::refused()
{
    QFETCH(QString, tag);
    QFETCH(bool, session);
    QFETCH(Fields, fields);
    QFETCH(QString, msg);
    const QString ssid = signIn();
    // Read with the valid session in every row, also where the tested request goes without one, so
    // the record can be compared afterwards to show that a refusal changes nothing.
    const QString before = versusRecord(call(request(StudyList, ssid, {})), u"5011"_s);
    const ReplyEnvelope reply = call(request(tag, session ? ssid : QString(), fields));
    QCOMPARE(reply.status(), Status::Refused);
    QCOMPARE(reply.text(u"msg"_s), msg);
    QCOMPARE(versusRecord(call(request(StudyList, ssid, {})), u"5011"_s), before);
}

QUELVA_TEST_MAIN(TestStandInVersus)
#include "tst_standin_versus.moc"
