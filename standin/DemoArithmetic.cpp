/*
 * Answers the arithmetic requests of the demo from data held in memory. load() has to come first:
 * it checks the file and keeps it as a template, from which state() makes each account's copy.
 * reply() parses a request, picks that copy and passes both to one handler, chosen by tag. The
 * handlers check their fields before they change anything, so a refused request leaves the
 * counters and lists as they were. The recorded matches, the random source and the two id counters
 * are shared by all accounts.
 */
#include "standin/DemoArithmetic.h"

#include "standin/DemoFields.h"

#include <QDebug>
#include <QDomDocument>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

using namespace DemoFields;

const QString StudyListTag = QStringLiteral("user.DX_GetStudyList24Ks");
const QString OpenTag = QStringLiteral("user.DX_UpdKsOpen");
const QString DeleteTag = QStringLiteral("user.DX_DelKsgz");
const QString UploadTag = QStringLiteral("user.DX_UplKsTopics");
const QString ProblemsTag = QStringLiteral("user.DX_GetKs");
const QString GenerateTag = QStringLiteral("user.MATH_MakeOuttopics");
const QString DuelTag = QStringLiteral("user.CG_UplKsOffline");
const QString MatchTag = QStringLiteral("user.CG_UplKsOnline");
const QString OpponentsTag = QStringLiteral("user.CG_GetOpp");
const QString AddCustomTag = QStringLiteral("user.DX_AddKsgz");

// Every intro document holds two example clips.
constexpr int ExampleClips = 2;

StandInReply noDrill()
{
    return StandInReply::refused(QStringLiteral("练习不存在"));
}

StandInReply noCustom()
{
    return StandInReply::refused(QStringLiteral("自定义练习不存在"));
}

// "", "1" or "0".
bool isFlag(const QString &text)
{
    // Empty has to pass because an absent attribute reads as empty, so a rule in the file may
    // leave a flag out.
    return text.isEmpty() || text == QLatin1String("1") || text == QLatin1String("0");
}

// A rule a drill may keep: what the editor can choose.
bool isStorable(const ArithmeticRule &rule)
{
    // This check serves the drills of the file as well as new custom drills. A number missing from
    // the file reads 0, which passes for the count and the two limits but fails for the operation
    // and the digits, whose ranges start at 1. Equal answer bounds are accepted.
    return rule.count >= 0 && rule.operation >= 1 && rule.operation <= 4 && rule.digitsA >= 1 && rule.digitsA <= 4
        && rule.digitsB >= 1 && rule.digitsB <= 4 && rule.limitA >= 0 && rule.limitA <= 3 && rule.limitB >= 0
        && rule.limitB <= 3 && rule.answerMin >= 0 && rule.answerMax >= rule.answerMin && isFlag(rule.carry)
        && isFlag(rule.borrow);
}

} // namespace

QString DemoArithmetic::arithmeticFile()
{
    return QStringLiteral("arithmetic.xml");
}

bool DemoArithmetic::handles(const QString &tag)
{
    static const QStringList tags = {StudyListTag, OpenTag,  DeleteTag, UploadTag,    ProblemsTag,
                                     GenerateTag,  DuelTag,  MatchTag,  OpponentsTag, AddCustomTag};
    return tags.contains(tag);
}

QString DemoArithmetic::introPath(int drillId)
{
    return QStringLiteral("/mc/intro/%1.json").arg(drillId);
}

// The file is read into local values, and the members are written only after the last check. A
// file that fails half way therefore leaves an earlier load and the accounts' progress untouched.
bool DemoArithmetic::load(const QString &path)
{
    auto fail = [&path](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo arithmetic %1: %2").arg(path, why);
        return false;
    };
    QDomDocument document;
    const QDomElement root = readRoot(path, QStringLiteral("arithmetic"), &document);
    if (root.isNull())
        return false;

    // A rule's attributes as the generator's request names them; a missing
    // number reads 0.
    auto readRule = [](const QDomElement &node, ArithmeticRule *rule) {
        rule->count = attributeNumber(node, "limitcnt", 0);
        rule->operation = attributeNumber(node, "yunsuan", 0);
        rule->digitsA = attributeNumber(node, "weishu_1", 0);
        rule->limitA = attributeNumber(node, "para_1", 0);
        rule->digitsB = attributeNumber(node, "weishu_2", 0);
        rule->limitB = attributeNumber(node, "para_2", 0);
        rule->answerMax = attributeNumber(node, "max_result", 0);
        rule->answerMin = attributeNumber(node, "min_result", 0);
        rule->carry = node.attribute(QStringLiteral("jinweiflag"));
        rule->borrow = node.attribute(QStringLiteral("tuiweiflag"));
        return isStorable(*rule);
    };
    // Unit drills and custom drills share this reader, so both must have an id, a name, counters
    // in range and a storable rule. The drill is filled in even when the result is false; the
    // callers then drop it together with the whole load.
    auto readDrill = [&readRule](const QDomElement &node, Drill *drill) {
        drill->id = attributeNumber(node, "id");
        drill->name = node.attribute(QStringLiteral("name"));
        drill->times = attributeNumber(node, "times", 0);
        drill->percent = attributeNumber(node, "percent", 0);
        drill->wins = attributeNumber(node, "wincnt", 0);
        drill->losses = attributeNumber(node, "losecnt", 0);
        drill->bestScore = attributeNumber(node, "bscore", 0);
        drill->bestTime = attributeNumber(node, "usedtime", 0);
        return readRule(node, &drill->rule) && drill->id >= 0 && !drill->name.isEmpty() && drill->times >= 0
            && drill->percent >= 0 && drill->percent <= 100 && drill->wins >= 0 && drill->losses >= 0
            && drill->bestScore >= 0 && drill->bestScore <= 100 && drill->bestTime >= 0;
    };

    const int modelId = attributeNumber(root, "modelid", 0);
    const int sys = attributeNumber(root, "sys", 0);
    State initial;
    initial.open = attributeNumber(root, "open", 0, true);
    if (modelId < 0 || sys < 0 || initial.open < -2)
        return fail(QStringLiteral("bad modelid, sys or open"));
    // Drill ids must be unique over all units, because drill() searches by id alone without
    // knowing the unit. Custom ids are counted apart: custom drill 3 may exist beside unit drill
    // 3, since requests name the two in different fields.
    QSet<int> drillIds;
    QSet<int> customIds;
    for (QDomElement unitNode = root.firstChildElement(QStringLiteral("unit")); !unitNode.isNull();
         unitNode = unitNode.nextSiblingElement(QStringLiteral("unit"))) {
        Unit unit;
        unit.id = attributeNumber(unitNode, "id");
        unit.name = unitNode.attribute(QStringLiteral("name"));
        if (unit.id < 0)
            return fail(QStringLiteral("unit \"%1\" has a bad id").arg(unit.name));
        for (QDomElement node = unitNode.firstChildElement(QStringLiteral("drill")); !node.isNull();
             node = node.nextSiblingElement(QStringLiteral("drill"))) {
            Drill drill;
            if (!readDrill(node, &drill) || drillIds.contains(drill.id))
                return fail(QStringLiteral("drill \"%1\" has a bad or repeated id, counter or rule")
                                .arg(node.attribute(QStringLiteral("name"))));
            drillIds.insert(drill.id);
            unit.drills << drill;
        }
        initial.units << unit;
    }
    for (QDomElement node = root.firstChildElement(QStringLiteral("custom")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("custom"))) {
        Drill custom;
        if (!readDrill(node, &custom) || customIds.contains(custom.id))
            return fail(QStringLiteral("custom drill \"%1\" has a bad or repeated id, counter or rule")
                            .arg(node.attribute(QStringLiteral("name"))));
        customIds.insert(custom.id);
        initial.customs << custom;
    }

    // Opponents are read last because each must name a drill id collected from the units above.
    // The id of a custom drill does not count, as versus play looks only among the unit drills.
    QList<Opponent> fileOpponents;
    for (QDomElement node = root.firstChildElement(QStringLiteral("opponent")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("opponent"))) {
        Opponent opponent;
        opponent.drillId = attributeNumber(node, "drill");
        opponent.uid = node.attribute(QStringLiteral("uid"));
        opponent.sex = attributeNumber(node, "sex");
        opponent.nickname = node.attribute(QStringLiteral("nickname"));
        opponent.done = attributeNumber(node, "docnt");
        opponent.wrong = attributeNumber(node, "wrongcnt");
        opponent.usedTime = attributeNumber(node, "usedtime");
        opponent.rate = node.attribute(QStringLiteral("rate"));
        // The uid must have the form of a number but is kept as text. At least one problem must be
        // done and no more wrong than done, the same bounds versusUpload() sets for a run it
        // records.
        if (!drillIds.contains(opponent.drillId) || !strictNumber(opponent.uid) || (opponent.sex != 1 && opponent.sex != 2)
            || opponent.nickname.isEmpty() || opponent.done < 1 || opponent.wrong < 0 || opponent.wrong > opponent.done
            || opponent.usedTime < 0)
            return fail(QStringLiteral("opponent \"%1\" has a bad drill, uid, sex or count").arg(opponent.nickname));
        fileOpponents << opponent;
    }

    m_modelId = modelId;
    m_sys = sys;
    m_initial = initial;
    // Account copies and recorded matches belong to the earlier file and may name drills that are
    // gone, so they are dropped. The two id counters are not reset, which keeps ids given out
    // before a reload from being given again.
    m_states.clear();
    m_fileOpponents = fileOpponents;
    m_matches.clear();
    m_loaded = true;
    return true;
}

DemoArithmetic::State &DemoArithmetic::state(int account)
{
    // The copy is cheap at first, since Qt's lists share their data until one side writes. The
    // returned reference points into the hash, and an insert for another account may move the
    // entries, so it should not be kept beyond the current request.
    auto found = m_states.find(account);
    if (found == m_states.end())
        found = m_states.insert(account, m_initial);
    return *found;
}

StandInReply DemoArithmetic::reply(const QString &tag, const QString &requestXml, int account, const Player &player)
{
    QDomDocument document;
    document.setContent(requestXml);
    const QDomElement request = document.documentElement();
    // The generator is answered before the session check because it needs no account: it works
    // from the rule in the request and touches no state.
    if (tag == GenerateTag)
        return generate(request);
    // This must come before state(), which would otherwise make and keep a copy under the index
    // -1.
    if (account < 0)
        return noSession();
    State &own = state(account);
    if (tag == StudyListTag)
        return studyList(own);
    if (tag == OpenTag)
        return setOpen(own, request);
    if (tag == DeleteTag)
        return deleteCustom(own, request);
    if (tag == AddCustomTag)
        return addCustom(own, request);
    if (tag == UploadTag)
        return upload(own, request);
    if (tag == DuelTag || tag == MatchTag)
        return versusUpload(own, request, account, player, tag == MatchTag);
    if (tag == OpponentsTag)
        return opponents(own, request, account);
    // Of the tags handles() accepts, only ProblemsTag is left here. A tag added to that list
    // without a branch above would be answered as a request for problems.
    return problems(own, request);
}

// Searches the units in order and returns a pointer into the given state, or null for an unknown
// id. The loops run over non-const lists on purpose: this detaches them from the data shared with
// m_initial, so a counter raised through the pointer changes this account only. The pointer holds
// as long as the lists are not altered.
DemoArithmetic::Drill *DemoArithmetic::drill(State &state, int id)
{
    for (Unit &unit : state.units) {
        for (Drill &drill : unit.drills) {
            if (drill.id == id)
                return &drill;
        }
    }
    return nullptr;
}

QString DemoArithmetic::ruleElement(const ArithmeticRule &rule)
{
    // The study list's order, which is not the generator request's.
    return QStringLiteral("<ksgz>") + element(QStringLiteral("limitcnt"), rule.count)
        + element(QStringLiteral("yunsuan"), rule.operation) + element(QStringLiteral("weishu_1"), rule.digitsA)
        + element(QStringLiteral("weishu_2"), rule.digitsB) + element(QStringLiteral("para_1"), rule.limitA)
        + element(QStringLiteral("para_2"), rule.limitB) + element(QStringLiteral("min_result"), rule.answerMin)
        + element(QStringLiteral("max_result"), rule.answerMax) + element(QStringLiteral("jinweiflag"), rule.carry)
        + element(QStringLiteral("tuiweiflag"), rule.borrow) + QStringLiteral("</ksgz>");
}

StandInReply DemoArithmetic::studyList(const State &state) const
{
    // The base is asked for once per reply, so an address that changes between replies is
    // followed. Without a provider the intro addresses are bare paths, such as /mc/intro/12.json
    // for drill 12.
    const QString base = m_contentBase ? m_contentBase() : QString();
    QString fields = element(QStringLiteral("open"), state.open) + element(QStringLiteral("modelid"), m_modelId)
        + element(QStringLiteral("sys"), m_sys);
    for (const Unit &unit : state.units) {
        fields += QStringLiteral("<dy>") + element(QStringLiteral("dyid"), unit.id)
            + element(QStringLiteral("dyname"), unit.name);
        for (const Drill &drill : unit.drills) {
            fields += QStringLiteral("<firstletter>") + element(QStringLiteral("firstletterid"), drill.id)
                + element(QStringLiteral("name"), drill.name) + element(QStringLiteral("times"), drill.times)
                + element(QStringLiteral("percent"), drill.percent) + element(QStringLiteral("ecnt"), ExampleClips)
                + element(QStringLiteral("swf"), base + introPath(drill.id))
                + element(QStringLiteral("wincnt"), drill.wins) + element(QStringLiteral("losecnt"), drill.losses)
                + element(QStringLiteral("bscore"), drill.bestScore)
                + element(QStringLiteral("usedtime"), drill.bestTime) + QStringLiteral("</firstletter>");
        }
        fields += QStringLiteral("</dy>");
    }
    // Custom drills follow the units and carry their rule, which unit drills do not send. The
    // client needs it: problems() finds unit drills only, so the problems of a custom drill have
    // to be asked from the generator with the rule's fields.
    for (const Drill &custom : state.customs) {
        fields += QStringLiteral("<custom>") + element(QStringLiteral("customid"), custom.id)
            + element(QStringLiteral("prjname"), custom.name) + element(QStringLiteral("times"), custom.times)
            + element(QStringLiteral("percent"), custom.percent) + ruleElement(custom.rule)
            + QStringLiteral("</custom>");
    }
    return StandInReply::success(fields);
}

StandInReply DemoArithmetic::setOpen(State &state, const QDomElement &request)
{
    // Kept as sent: the client opens nothing for a group that is not there.
    const std::optional<int> open = numberOf(request, QStringLiteral("open"), true);
    // The lower bound of -2 is the one load() applies to the file's own value, so both ways of
    // setting the field accept the same range.
    if (!open || *open < -2)
        return badValue();
    state.open = *open;
    return StandInReply::success();
}

StandInReply DemoArithmetic::deleteCustom(State &state, const QDomElement &request)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("customid"));
    if (!id)
        return badValue();
    // Only this account's list is searched and changed; the template and the other accounts keep
    // their drill of the same id.
    const auto found = std::find_if(state.customs.begin(), state.customs.end(),
                                    [&id](const Drill &custom) { return custom.id == *id; });
    if (found == state.customs.end())
        return noCustom();
    state.customs.erase(found);
    return StandInReply::success();
}

StandInReply DemoArithmetic::upload(State &state, const QDomElement &request)
{
    const QString drillText = textOf(request, QStringLiteral("firstletterid"));
    const QString customText = textOf(request, QStringLiteral("customid"));
    const std::optional<int> done = numberOf(request, QStringLiteral("docnt"));
    const std::optional<int> wrong = numberOf(request, QStringLiteral("wrongcnt"));
    const std::optional<int> usedTime = numberOf(request, QStringLiteral("usedtime"));
    // Exactly one of the ids names the run's drill.
    const std::optional<int> id = strictNumber(drillText.isEmpty() ? customText : drillText);
    // The comparison of the two empty tests is true when both ids are given and when neither is,
    // so both cases are refused. Requiring at least one problem done also keeps the division below
    // from dividing by zero.
    if (drillText.isEmpty() == customText.isEmpty() || !id || !done || !wrong || !usedTime || *done < 1
        || *wrong > *done)
        return badValue();
    Drill *target = nullptr;
    if (!drillText.isEmpty()) {
        target = drill(state, *id);
        if (!target)
            return noDrill();
    } else {
        const auto found = std::find_if(state.customs.begin(), state.customs.end(),
                                        [&id](const Drill &custom) { return custom.id == *id; });
        if (found == state.customs.end())
            return noCustom();
        target = &*found;
    }
    target->times += 1;
    // The percentage is that of the latest run, not an average over runs. With 20 done and 3 wrong
    // it is 100 * 17 / 20 = 85; with 3 done and 1 wrong it is 66, as the division drops the
    // fraction. The LL suffix keeps the product from overflowing an int for large counts.
    target->percent = int(100LL * (*done - *wrong) / *done);
    return StandInReply::success();
}

StandInReply DemoArithmetic::problems(State &state, const QDomElement &request)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("firstletterid"));
    if (!id)
        return badValue();
    const Drill *found = drill(state, *id);
    if (!found)
        return noDrill();
    // New problems are made from the stored rule at each request and are not kept. An upload later
    // reports counts only, so nothing has to be matched against them.
    return items(found->rule);
}

// Checks that the fields are there and have the right form, but not their ranges. generate() uses
// the result as it is, while addCustom() also runs isStorable(), because a rule that is kept must
// meet the same limits as one from the file.
std::optional<ArithmeticRule> DemoArithmetic::requestRule(const QDomElement &request)
{
    ArithmeticRule rule;
    const std::optional<int> count = numberOf(request, QStringLiteral("limitcnt"));
    const std::optional<int> operation = numberOf(request, QStringLiteral("yunsuan"));
    const std::optional<int> digitsA = numberOf(request, QStringLiteral("weishu_1"));
    const std::optional<int> limitA = numberOf(request, QStringLiteral("para_1"));
    const std::optional<int> digitsB = numberOf(request, QStringLiteral("weishu_2"));
    const std::optional<int> limitB = numberOf(request, QStringLiteral("para_2"));
    const std::optional<int> answerMax = numberOf(request, QStringLiteral("max_result"));
    const std::optional<int> answerMin = numberOf(request, QStringLiteral("min_result"));
    rule.carry = textOf(request, QStringLiteral("jinweiflag"));
    rule.borrow = textOf(request, QStringLiteral("tuiweiflag"));
    if (!count || !operation || !digitsA || !limitA || !digitsB || !limitB || !answerMax || !answerMin
        || !isFlag(rule.carry) || !isFlag(rule.borrow))
        return std::nullopt;
    // Any other value the generator meets with fewer or no problems.
    rule.count = *count;
    rule.operation = *operation;
    rule.digitsA = *digitsA;
    rule.limitA = *limitA;
    rule.digitsB = *digitsB;
    rule.limitB = *limitB;
    rule.answerMax = *answerMax;
    rule.answerMin = *answerMin;
    return rule;
}

StandInReply DemoArithmetic::generate(const QDomElement &request)
{
    const std::optional<ArithmeticRule> rule = requestRule(request);
    if (!rule)
        return badValue();
    return items(*rule);
}

StandInReply DemoArithmetic::addCustom(State &state, const QDomElement &request)
{
    const std::optional<ArithmeticRule> rule = requestRule(request);
    const QString name = textOf(request, QStringLiteral("prjname"));
    if (!rule || !isStorable(*rule) || name.isEmpty())
        return badValue();
    // Ids are never given twice, whatever account or file drill had them.
    int id = m_nextCustomId;
    for (const State &other : std::as_const(m_states)) {
        for (const Drill &custom : other.customs)
            id = std::max(id, custom.id + 1);
    }
    // The template is searched as well as the copies: this account may have deleted a file drill
    // that an account arriving later will still receive, so its id counts as taken.
    for (const Drill &custom : m_initial.customs)
        id = std::max(id, custom.id + 1);
    m_nextCustomId = id + 1;
    Drill custom;
    custom.id = id;
    custom.name = name;
    custom.rule = *rule;
    // The newest first, as the client shows it.
    state.customs.prepend(custom);
    return StandInReply::success(element(QStringLiteral("id"), id));
}

// Shared by the generator request and the drill requests. The topic ids run on over all replies
// and accounts, so two replies never use the same one until the counter runs out. A rule that
// yields no problems gives a successful reply without items, not a refusal.
StandInReply DemoArithmetic::items(const ArithmeticRule &rule)
{
    QString fields;
    for (const ArithmeticProblem &problem : ArithmeticGenerator::generate(rule, m_random)) {
        fields += QStringLiteral("<item>") + element(QStringLiteral("topicid"), m_nextTopicId++)
            + element(QStringLiteral("dcrb"), problem.text) + element(QStringLiteral("answer"), problem.answerText)
            + QStringLiteral("</item>");
    }
    return StandInReply::success(fields);
}

// Handles both versus uploads. They are checked and counted alike; match adds one step at the end,
// which records the run as an opponent for the other accounts.
StandInReply DemoArithmetic::versusUpload(State &state, const QDomElement &request, int account, const Player &player,
                                          bool match)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("firstletterid"));
    const std::optional<int> won = flagOf(request, QStringLiteral("win"));
    const std::optional<int> givenUp = flagOf(request, QStringLiteral("gv"));
    // Versus play is for drill types only; opp is an opponent kind or a user id.
    if (!id || !textOf(request, QStringLiteral("customid")).isEmpty() || !won || !givenUp
        || !numberOf(request, QStringLiteral("opp")))
        return badValue();
    Drill *target = drill(state, *id);
    if (!target)
        return noDrill();
    // These stay unset when the run was given up. The return for that case further down comes
    // before their first use, so the values can be read there without another test.
    std::optional<int> done, wrong, usedTime;
    // The counts are required only for a run played to its end. When gv is 1 they are not looked
    // at, even if the request carries them.
    if (*givenUp == 0) {
        done = numberOf(request, QStringLiteral("udocnt"));
        wrong = numberOf(request, QStringLiteral("uwrongcnt"));
        usedTime = numberOf(request, QStringLiteral("uusedtime"));
        const std::optional<int> againstDone = numberOf(request, QStringLiteral("odocnt"));
        const std::optional<int> againstWrong = numberOf(request, QStringLiteral("owrongcnt"));
        if (!done || !wrong || !usedTime || !againstDone || !againstWrong
            || !numberOf(request, QStringLiteral("ousedtime")) || *done < 1 || *wrong > *done
            || *againstWrong > *againstDone)
            return badValue();
    }
    (*won == 1 ? target->wins : target->losses) += 1;
    if (*givenUp == 1)
        return StandInReply::success();
    const int score = int(100LL * (*done - *wrong) / *done);
    // A higher score brings its own time with it, even a slower one; an equal score can only lower
    // the time. From a best of 90 in 60, a run of 95 in 80 stores 95 and 80, a run of 90 in 55
    // stores 90 and 55, and a run of 85 changes nothing.
    if (score > target->bestScore) {
        target->bestScore = score;
        target->bestTime = *usedTime;
    } else if (score == target->bestScore && target->bestTime > *usedTime) {
        target->bestTime = *usedTime;
    }
    if (match) {
        Opponent run;
        run.drillId = *id;
        run.account = account;
        run.uid = player.uid;
        // Any value but 2 becomes 1, so a recorded run has one of the two values load() accepts
        // for the opponents of the file.
        run.sex = player.sex == 2 ? 2 : 1;
        run.nickname = player.nickname;
        run.done = *done;
        run.wrong = *wrong;
        run.usedTime = *usedTime;
        // This run has already been counted above, so the divisor is at least 1. With 2 wins and 1
        // loss the rate is 200 / 3 = 66. It is a snapshot: later runs do not change the rate of a
        // recorded one.
        run.rate = QString::number(100 * target->wins / (target->wins + target->losses));
        m_matches.prepend(run);
    }
    return StandInReply::success();
}

StandInReply DemoArithmetic::opponents(State &state, const QDomElement &request, int account) const
{
    const std::optional<int> id = numberOf(request, QStringLiteral("firstletterid"));
    if (!id || !textOf(request, QStringLiteral("customid")).isEmpty())
        return badValue();
    // The state is taken as non-const only because drill() returns a writable pointer; nothing is
    // changed here.
    if (!drill(state, *id))
        return noDrill();
    QString fields;
    for (const QList<Opponent> *runs : {&m_matches, &m_fileOpponents}) {
        for (const Opponent &run : *runs) {
            // Runs of the file carry account -1 and so pass this test for everyone.
            if (run.drillId != *id || (run.account >= 0 && run.account == account))
                continue;
            fields += QStringLiteral("<item>") + element(QStringLiteral("uid"), run.uid)
                + element(QStringLiteral("sex"), run.sex) + element(QStringLiteral("nickname"), run.nickname)
                + element(QStringLiteral("docnt"), run.done) + element(QStringLiteral("wrongcnt"), run.wrong)
                + element(QStringLiteral("usedtime"), run.usedTime) + element(QStringLiteral("rate"), run.rate)
                + QStringLiteral("</item>");
        }
    }
    return StandInReply::success(fields);
}
