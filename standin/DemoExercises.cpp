/*
 * Answers a fixed set of tagged exercise requests from an XML file instead of a live service.
 * load() parses the file into one start state, and each account that acts gets its own copy of it,
 * which later requests change in memory only. reply() parses the request XML, picks the account's
 * state and hands both to one handler per tag, which checks its fields, finds the exercise or list
 * and returns either result fields or a refusal. The counters for new ids and the recitation lines
 * are shared by all accounts. load() has to succeed first, since every answer is built from what
 * it stored.
 */
#include "standin/DemoExercises.h"

#include "standin/DemoAddTopic.h"
#include "standin/DemoFields.h"

#include <QDebug>
#include <QDomDocument>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using namespace DemoFields;

// A tag matters in two places: handles() claims it and reply() dispatches it. A new request needs
// its constant here, an entry in the list of handles() and a branch in reply(); with the branch
// left out, a claimed tag ends as "unscripted".
const QString HubTag = QStringLiteral("user.DX_GetHomePage");
const QString RemoveTag = QStringLiteral("user.DX_DelModel");
const QString SubscribeTag = QStringLiteral("user.DX_AddModel3");
const QString HomophoneModeTag = QStringLiteral("user.DX_UpdCtongyin");
const QString WordsModeTag = QStringLiteral("user.DX_UpdCciyu");
const QString DetailTag = QStringLiteral("user.DX_GetStudyList3");
const QString AddListTag = QStringLiteral("user.DX_AddCustomSetting");
const QString ListQuestionsTag = QStringLiteral("user.CG_GetAddCustomTopic");
const QString DeleteQuestionTag = QStringLiteral("user.DX_DelTopic");
const QString AddQuestionsTag = QStringLiteral("user.DX_AddTopic");
const QString DeleteListTag = QStringLiteral("user.DX_DelCustomSetting");
const QString StudyItemsTag = QStringLiteral("user.DX_GetStudyTopics");
const QString WrongItemsTag = QStringLiteral("user.K2E_GetDxTopics");
const QString UploadStudyTag = QStringLiteral("user.DX_UplStudyTopics");
const QString UploadWrongTag = QStringLiteral("user.K2E_UpdDxTopics");

// PoemType is compared with an exercise's type and RecitationFlag with a group's poetryFlag. A
// poem exercise reports its wrong questions per group and gets extra poem counts; a group in it
// that also carries the recitation flag feeds heardLine().
const int PoemType = 2;
const int RecitationFlag = 1;

// Gives the suffix for the name of a poem group in the wrong-question book. A flag outside 1 to 3
// gives a null string, so an exercise "X" would then be listed as "X-", while flag 3 gives "X-默写".
QString modeName(int poetryFlag)
{
    switch (poetryFlag) {
    case 1: return QStringLiteral("背诵");
    case 2: return QStringLiteral("知识点");
    case 3: return QStringLiteral("默写");
    default: return QString();
    }
}

} // namespace

QString DemoExercises::exercisesFile()
{
    return QStringLiteral("exercises.xml");
}

// The list is built once, on the first call. It holds the same tags that reply() branches on, and
// the two have to stay in step.
bool DemoExercises::handles(const QString &tag)
{
    static const QStringList tags = {HubTag,        RemoveTag,     SubscribeTag,     HomophoneModeTag,  WordsModeTag,
                                     DetailTag,     AddListTag,    ListQuestionsTag, DeleteQuestionTag, DeleteListTag,
                                     StudyItemsTag, WrongItemsTag, UploadStudyTag,   UploadWrongTag,
                                     AddQuestionsTag};
    return tags.contains(tag);
}

// Parses into local variables and touches the members only after the whole file has passed, so a
// failed load leaves the earlier state, counters and date as they were. The first bad entry ends
// the load; nothing is skipped or repaired.
bool DemoExercises::load(const QString &path)
{
    // Logs the reason and yields false, so a check can report and leave in a single return
    // statement. The two-argument arg() fills both places in one pass, so a percent sign in the
    // path is not taken for a placeholder.
    auto fail = [&path](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo exercises %1: %2").arg(path, why);
        return false;
    };
    QDomDocument document;
    const QDomElement root = readRoot(path, QStringLiteral("exercises"), &document);
    if (root.isNull())
        return false;

    State initial;
    // Both sets span the whole file, not one exercise. That makes a topic id or a custom list id
    // enough to find its owner, which deleteQuestion(), addQuestions() and deleteList() depend on
    // when they search without naming an exercise.
    QSet<int> topicIds;
    QSet<int> listIds;
    int maxListId = 0;
    int maxTopicId = 0;
    // Reads the child elements called tag, with their items, into lists. It serves both the
    // service's groups and the pupil's custom lists, which share one layout. On failure lists may
    // be half filled, which does no harm because the caller then drops the whole exercise.
    auto readLists = [&](const QDomElement &parent, const char *tag, QList<ItemList> *lists) {
        for (QDomElement node = parent.firstChildElement(QLatin1String(tag)); !node.isNull();
             node = node.nextSiblingElement(QLatin1String(tag))) {
            ItemList list;
            list.id = attributeNumber(node, "id");
            list.name = node.attribute(QStringLiteral("name"));
            list.poetryFlag = attributeNumber(node, "poetryflag", 0);
            if (list.id < 0 || list.poetryFlag < 0)
                return fail(
                    QStringLiteral("<%1> \"%2\" has a bad id or poetryflag").arg(QLatin1String(tag), list.name));
            for (QDomElement entry = node.firstChildElement(QStringLiteral("item")); !entry.isNull();
                 entry = entry.nextSiblingElement(QStringLiteral("item"))) {
                Item item;
                item.topicId = attributeNumber(entry, "topicid");
                const int passed = attributeNumber(entry, "pass", 0);
                const int wrong = attributeNumber(entry, "wrong", 0);
                // passed has to be 0 or 1 and wrong 0 to 2, since the lines below turn them into a
                // bool and an enum. The id is tested against the set before it is inserted, so a
                // second use anywhere in the file fails the load.
                if (item.topicId < 0 || topicIds.contains(item.topicId) || passed < 0 || passed > 1 || wrong < 0
                    || wrong > 2)
                    return fail(QStringLiteral("item \"%1\" of \"%2\" has a bad or repeated topicid, pass or wrong")
                                    .arg(entry.attribute(QStringLiteral("topicid")), list.name));
                topicIds.insert(item.topicId);
                maxTopicId = std::max(maxTopicId, item.topicId);
                item.word = entry.attribute(QStringLiteral("word"));
                item.ciyu = entry.attribute(QStringLiteral("ciyu"));
                item.pinyin = entry.attribute(QStringLiteral("pinyin"));
                for (const char *option : {"option1", "option2", "option3"})
                    item.options << entry.attribute(QLatin1String(option));
                item.poem = entry.attribute(QStringLiteral("poem"));
                item.passed = passed == 1;
                // 0 stands for a question that is not in the wrong-question book, 1 for one still
                // open there and 2 for one that was wrong and has since been passed.
                item.wrong = wrong == 1 ? Wrong::Open : wrong == 2 ? Wrong::Passed : Wrong::None;
                list.items << item;
            }
            lists->append(list);
        }
        return true;
    };

    for (QDomElement node = root.firstChildElement(QStringLiteral("exercise")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("exercise"))) {
        Exercise exercise;
        exercise.id = attributeNumber(node, "id");
        exercise.sys = attributeNumber(node, "sys");
        exercise.type = attributeNumber(node, "type");
        exercise.name = node.attribute(QStringLiteral("name"));
        exercise.description = node.firstChildElement(QStringLiteral("dcrb")).text();
        exercise.rate = attributeNumber(node, "ptype", 0);
        exercise.badge = attributeNumber(node, "redshow", 0);
        const int add = attributeNumber(node, "add");
        if (exercise.id < 0 || exercise.sys < 0 || exercise.type < 0 || exercise.rate < 0 || exercise.badge < 0
            || add < 0 || add > 1)
            return fail(
                QStringLiteral("exercise \"%1\" has a bad id, sys, type, ptype, redshow or add").arg(exercise.name));
        // The identity of an exercise is the pair of id and sys. Id 3 with sys 0 and id 3 with sys
        // 1 may stand side by side; a second id 3 with sys 0 fails the load.
        for (const Exercise &other : std::as_const(initial.exercises)) {
            if (other.id == exercise.id && other.sys == exercise.sys)
                return fail(QStringLiteral("exercise %1 appears twice").arg(exercise.id));
        }
        if (!readLists(node, "group", &exercise.groups) || !readLists(node, "custom", &exercise.lists))
            return false;
        for (const ItemList &list : std::as_const(exercise.lists)) {
            // Only custom lists are checked for repeated ids. Groups are looked up within an
            // exercise that has already been found, so their ids need not differ between
            // exercises.
            if (listIds.contains(list.id))
                return fail(QStringLiteral("custom list %1 appears twice").arg(list.id));
            listIds.insert(list.id);
            maxListId = std::max(maxListId, list.id);
        }
        (add == 1 ? initial.subscribed : initial.catalogue) << int(initial.exercises.size());
        // The append has to follow the line above, which stores the current size as the index this
        // exercise is about to get. Exercises are not removed or reordered afterwards, and that
        // keeps the indexes in subscribed and catalogue valid.
        initial.exercises << exercise;
    }

    m_date = root.attribute(QStringLiteral("dt"));
    m_initial = initial;
    // Dropping the per-account copies makes each account start again from the new file. Their
    // progress is lost, and their stored indexes would not fit the new exercises anyway.
    m_states.clear();
    // New ids start above the highest one in the file: with lists 4 and 9 the next is 10, and with
    // no lists at all it is 1. Topic ids work the same way.
    m_nextListId = maxListId + 1;
    m_nextTopicId = maxTopicId + 1;
    m_loaded = true;
    return true;
}

// The order of the checks carries meaning. The hub and the removal also answer without an account,
// which is a negative number here; every other tag then gets the no-session reply, even one that
// is not known. Only past that point is an account's state fetched.
StandInReply DemoExercises::reply(const QString &tag, const QString &requestXml, int account)
{
    QDomDocument document;
    document.setContent(requestXml);
    const QDomElement request = document.documentElement();

    // Without an account the hub shows the start state itself. hub() takes it as const, so this
    // cannot alter what later accounts begin with.
    if (tag == HubTag)
        return hub(account >= 0 ? state(account) : m_initial);
    // Without an account there is no state to change, so the removal is merely confirmed and the
    // request's fields are not looked at.
    if (tag == RemoveTag)
        return account >= 0 ? removeExercise(state(account), request) : StandInReply::success();
    if (account < 0)
        return noSession();

    State &own = state(account);
    if (tag == SubscribeTag)
        return subscribe(own, request);
    // setMode() gets a reference to the field inside the account's state, so one handler serves
    // both mode tags; the name is the request field that carries the value.
    if (tag == HomophoneModeTag)
        return setMode(own.homophoneMode, request, QStringLiteral("ctongyin"));
    if (tag == WordsModeTag)
        return setMode(own.wordsMode, request, QStringLiteral("cciyu"));
    if (tag == DetailTag)
        return detail(own, request);
    if (tag == AddListTag)
        return addList(own, request);
    if (tag == ListQuestionsTag)
        return listQuestions(own, request);
    if (tag == DeleteQuestionTag)
        return deleteQuestion(own, request);
    if (tag == AddQuestionsTag)
        return addQuestions(own, request);
    if (tag == DeleteListTag)
        return deleteList(own, request);
    if (tag == StudyItemsTag)
        return studyItems(own, request);
    if (tag == WrongItemsTag)
        return wrongItems(own, request);
    if (tag == UploadStudyTag)
        return uploadStudy(own, request);
    if (tag == UploadWrongTag)
        return uploadWrong(own, request);
    return StandInReply::refused(QStringLiteral("unscripted"));
}

// Copies the start state on the first use of an account and returns a reference to the stored
// copy, so that the handlers' changes last until the next load(). m_initial itself must stay
// unchanged, or accounts created later would inherit another one's progress.
DemoExercises::State &DemoExercises::state(int account)
{
    auto found = m_states.find(account);
    if (found == m_states.end())
        found = m_states.insert(account, m_initial);
    return *found;
}

// Looks only through the subscribed indexes, so an exercise still in the catalogue gives false.
// Being const, it adds no copy for an unknown account, unlike state().
bool DemoExercises::subscribes(int account, int id, int sys) const
{
    // An account without a copy yet still has the file's start state.
    const auto own = m_states.constFind(account);
    const State &state = own != m_states.cend() ? *own : m_initial;
    return std::any_of(state.subscribed.cbegin(), state.subscribed.cend(), [&](int index) {
        const Exercise &exercise = state.exercises.at(index);
        return exercise.id == id && exercise.sys == sys;
    });
}

// Lists the subscribed exercises first and the catalogue after them, each in its stored order.
// That order is part of the answer, which is why subscribe() and removeExercise() take care where
// they put an index.
StandInReply DemoExercises::hub(const State &state) const
{
    QString fields = element(QStringLiteral("dt"), m_date) + element(QStringLiteral("ctongyin"), state.homophoneMode)
                     + element(QStringLiteral("cciyu"), state.wordsMode);
    auto entry = [&state, &fields](int index, bool subscribed) {
        const Exercise &exercise = state.exercises.at(index);
        // An exercise in the catalogue is sent with ptype and redshow 0, whatever is stored. The
        // stored values remain, so a removed exercise brings its badge back when it is subscribed
        // again.
        fields += QStringLiteral("<item>") + element(QStringLiteral("add"), subscribed ? 1 : 0)
                  + element(QStringLiteral("id"), exercise.id) + element(QStringLiteral("name"), exercise.name)
                  + element(QStringLiteral("type"), exercise.type) + element(QStringLiteral("sys"), exercise.sys)
                  + element(QStringLiteral("ptype"), subscribed ? exercise.rate : 0)
                  + element(QStringLiteral("redshow"), subscribed ? exercise.badge : 0)
                  + element(QStringLiteral("dcrb"), exercise.description) + QStringLiteral("</item>");
    };
    for (int index : state.subscribed)
        entry(index, true);
    for (int index : state.catalogue)
        entry(index, false);
    return StandInReply::success(fields);
}

int DemoExercises::ItemList::passedCount() const
{
    return int(std::count_if(items.cbegin(), items.cend(), [](const Item &item) { return item.passed; }));
}

// Returns passed poems and all poems. A poem counts as passed only when none of its items is
// unpassed: with items A passed, A unpassed and B passed, there are two poems, A is in the
// unpassed set, and the result is 1 of 2.
std::pair<int, int> DemoExercises::ItemList::poemCounts() const
{
    QStringList poems;
    QSet<QString> unpassed;
    for (const Item &item : items) {
        // An item without a poem name counts as a poem of its own, keyed by its topic id.
        // Otherwise all such items would fall together under the empty name.
        const QString poem = item.poem.isEmpty() ? QString::number(item.topicId) : item.poem;
        if (!poems.contains(poem))
            poems << poem;
        if (!item.passed)
            unpassed.insert(poem);
    }
    return {int(poems.size() - unpassed.size()), int(poems.size())};
}

// Returns the wrong questions since passed, then all wrong questions. The second number includes
// the first, so a caller gets the open ones by subtracting.
std::pair<int, int> DemoExercises::ItemList::wrongCounts() const
{
    int passed = 0;
    int all = 0;
    for (const Item &item : items) {
        all += item.wrong != Wrong::None ? 1 : 0;
        passed += item.wrong == Wrong::Passed ? 1 : 0;
    }
    return {passed, all};
}

// Collects pointers to the groups first and the custom lists after them, which is also the order
// wrongItems() serves them in. They point into this exercise and hold only until a list is added
// or removed, so they should not be kept beyond one request.
QList<DemoExercises::ItemList *> DemoExercises::Exercise::allLists()
{
    QList<ItemList *> all;
    for (ItemList &group : groups)
        all << &group;
    for (ItemList &list : lists)
        all << &list;
    return all;
}

// Adds up groups and custom lists alike. The pair starts as 0 and 0, so an exercise without lists
// gives zeros.
std::pair<int, int> DemoExercises::Exercise::wrongCounts() const
{
    std::pair<int, int> sum;
    for (const QList<ItemList> *half : {&groups, &lists}) {
        for (const ItemList &list : *half) {
            const auto [passed, all] = list.wrongCounts();
            sum.first += passed;
            sum.second += all;
        }
    }
    return sum;
}

// Moves the exercise's index from the subscribed list to the catalogue. One that is not subscribed
// is refused, so a repeated removal fails the second time.
StandInReply DemoExercises::removeExercise(State &state, const QDomElement &request)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("modelid"));
    const std::optional<int> sys = numberOf(request, QStringLiteral("sys"));
    if (!id || !sys)
        return badValue();
    for (qsizetype k = 0; k < state.subscribed.size(); ++k) {
        const int index = state.subscribed.at(k);
        const Exercise &exercise = state.exercises.at(index);
        if (exercise.id == *id && exercise.sys == *sys) {
            // Back to the end of the catalogue, as the client puts it.
            state.subscribed.removeAt(k);
            // Only the index moves. The exercise keeps its custom lists, passes and wrong
            // questions, and they are there again after a new subscription.
            state.catalogue.append(index);
            return StandInReply::success();
        }
    }
    return StandInReply::refused(QStringLiteral("练习未添加"));
}

// The reverse of removeExercise(): searches the catalogue only, so an exercise already subscribed
// is refused as not existing. Here the type has to match as well as id and sys.
StandInReply DemoExercises::subscribe(State &state, const QDomElement &request)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("modelid"));
    const std::optional<int> type = numberOf(request, QStringLiteral("type"));
    const std::optional<int> sys = numberOf(request, QStringLiteral("sys"));
    const std::optional<int> rate = flagOf(request, QStringLiteral("ptype"));
    if (!id || !type || !sys || !rate)
        return badValue();
    for (qsizetype k = 0; k < state.catalogue.size(); ++k) {
        const int index = state.catalogue.at(k);
        Exercise &exercise = state.exercises[index];
        if (exercise.id != *id || exercise.sys != *sys || exercise.type != *type)
            continue;
        // In front of the subscribed list, as the client puts it.
        exercise.rate = *rate;
        state.catalogue.removeAt(k);
        // Taking the index out of one list and putting it into the other keeps each exercise in
        // exactly one of them. Left in both, it would appear twice in the hub.
        state.subscribed.prepend(index);
        return StandInReply::success(element(QStringLiteral("redshow"), exercise.badge) + wrongItemSummary(exercise));
    }
    return StandInReply::refused(QStringLiteral("练习不存在"));
}

// One entry of the wrong-question book per exercise, per group for poems;
// an exercise without wrong questions has none.
QString DemoExercises::wrongItemSummary(const Exercise &exercise)
{
    auto entry = [](int mode, const QString &name, std::pair<int, int> counts, int group) -> QString {
        if (counts.second == 0)
            return QString();
        return QStringLiteral("<item>") + element(QStringLiteral("dotype"), mode)
               + element(QStringLiteral("name"), name) + element(QStringLiteral("passcnt"), counts.first)
               + element(QStringLiteral("totalcnt"), counts.second) + element(QStringLiteral("firstletterid"), group)
               + QStringLiteral("</item>");
    };
    // Outside poems the groups and custom lists are summed into one entry, with -1 as both dotype
    // and firstletterid because no single group is meant.
    if (exercise.type != PoemType)
        return entry(-1, exercise.name, exercise.wrongCounts(), -1);
    QString items;
    for (const ItemList &group : exercise.groups) {
        items += entry(group.poetryFlag, QStringLiteral("%1-%2").arg(exercise.name, modeName(group.poetryFlag)),
                       group.wrongCounts(), group.id);
    }
    return items;
}

// Builds the wrong-question book for the subscribed exercises, with the same split as
// wrongItemSummary(): one entry per exercise, or one per group for poems. Unlike subscribes(), it
// goes through state() and so creates the copy of an account that has none yet.
QString DemoExercises::bookEntries(int account)
{
    const State &shown = account >= 0 ? state(account) : m_initial;
    QString items;
    auto entry = [&items](const Exercise &exercise, const QString &name, std::pair<int, int> counts,
                          const QString &poemFields) {
        // An exercise or group that never had a wrong question gets no entry. One whose wrong
        // questions are all passed still does, since the total counts those too.
        if (counts.second == 0)
            return;
        items += QStringLiteral("<item>") + element(QStringLiteral("id"), exercise.id)
                 + element(QStringLiteral("name"), name) + element(QStringLiteral("type"), exercise.type)
                 + element(QStringLiteral("sys"), exercise.sys) + element(QStringLiteral("passcnt"), counts.first)
                 + element(QStringLiteral("totalcnt"), counts.second) + poemFields + QStringLiteral("</item>");
    };
    for (int index : shown.subscribed) {
        const Exercise &exercise = shown.exercises.at(index);
        if (exercise.type != PoemType) {
            entry(exercise, exercise.name, exercise.wrongCounts(), QString());
            continue;
        }
        for (const ItemList &group : exercise.groups) {
            entry(exercise, QStringLiteral("%1-%2").arg(exercise.name, modeName(group.poetryFlag)), group.wrongCounts(),
                  element(QStringLiteral("dotype"), group.poetryFlag)
                      + element(QStringLiteral("firstletterid"), group.id));
        }
    }
    return items;
}

// Writes through the reference only after the value has been accepted, so a bad request leaves the
// old mode in place.
StandInReply DemoExercises::setMode(int &mode, const QDomElement &request, const QString &name)
{
    const std::optional<int> value = flagOf(request, name);
    if (!value)
        return badValue();
    mode = *value;
    return StandInReply::success();
}

// Finds the exercise a request names, subscribed or not, as it walks all exercises rather than an
// index list. A missing or malformed field gives null just like an unknown exercise, so callers
// answer both with the same refusal. The pointer leads into the state, and changes made through it
// persist.
DemoExercises::Exercise *DemoExercises::exercise(State &state, const QDomElement &request, bool withType)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("id"));
    const std::optional<int> sys = numberOf(request, QStringLiteral("sys"));
    // The -1 only fills the optional so that the check below passes; without withType it is not
    // compared with anything.
    const std::optional<int> type = withType ? numberOf(request, QStringLiteral("type")) : std::optional<int>(-1);
    if (!id || !sys || !type)
        return nullptr;
    for (Exercise &exercise : state.exercises) {
        if (exercise.id == *id && exercise.sys == *sys && (!withType || exercise.type == *type))
            return &exercise;
    }
    return nullptr;
}

StandInReply DemoExercises::detail(State &state, const QDomElement &request)
{
    const Exercise *found = exercise(state, request, true);
    if (!found)
        return StandInReply::refused(QStringLiteral("练习不存在"));
    const auto [wrongPassed, wrongAll] = found->wrongCounts();
    // wrongcnt holds the open questions and totalcnt all of them: with 5 wrong questions of which
    // 2 were passed since, it sends 3 and 5.
    QString fields =
        element(QStringLiteral("wrongcnt"), wrongAll - wrongPassed) + element(QStringLiteral("totalcnt"), wrongAll);
    for (const ItemList &group : found->groups) {
        fields += QStringLiteral("<firstletter>") + element(QStringLiteral("firstletterid"), group.id)
                  + element(QStringLiteral("name"), group.name)
                  + element(QStringLiteral("totalcnt"), int(group.items.size()))
                  + element(QStringLiteral("passcnt"), group.passedCount());
        if (found->type == PoemType) {
            const auto [poemsPassed, poems] = group.poemCounts();
            fields += element(QStringLiteral("poetrypasscnt"), poemsPassed)
                      + element(QStringLiteral("poetrycnt"), poems)
                      + element(QStringLiteral("poetryflag"), group.poetryFlag);
        }
        fields += QStringLiteral("</firstletter>");
    }
    for (const ItemList &list : found->lists) {
        fields += QStringLiteral("<custom>") + element(QStringLiteral("customid"), list.id)
                  + element(QStringLiteral("prjname"), list.name)
                  + element(QStringLiteral("cnt"), int(list.items.size()))
                  + element(QStringLiteral("passcnt"), list.passedCount()) + QStringLiteral("</custom>");
    }
    return StandInReply::success(fields);
}

StandInReply DemoExercises::addList(State &state, const QDomElement &request)
{
    Exercise *found = exercise(state, request, true);
    if (!found)
        return StandInReply::refused(QStringLiteral("练习不存在"));
    ItemList list;
    // The name is checked before an id is drawn, so a refused request uses up none and leaves the
    // exercise as it was.
    list.name = textOf(request, QStringLiteral("prjname"));
    if (list.name.isEmpty())
        return StandInReply::refused(QStringLiteral("名称不能为空"));
    // Ids are never reused, across accounts too.
    list.id = m_nextListId++;
    // The newest list first, where the client puts it.
    found->lists.prepend(list);
    return StandInReply::success(element(QStringLiteral("prjid"), list.id));
}

StandInReply DemoExercises::listQuestions(State &state, const QDomElement &request)
{
    // The exercise is named by id and type: this request carries no sys.
    const std::optional<int> id = numberOf(request, QStringLiteral("id"));
    const std::optional<int> type = numberOf(request, QStringLiteral("type"));
    const std::optional<int> listId = numberOf(request, QStringLiteral("customid"));
    if (!id || !type || !listId)
        return badValue();
    for (const Exercise &exercise : std::as_const(state.exercises)) {
        // Without sys, two exercises can match on id and type. The search therefore goes on to the
        // next match when the list is not in this one; custom list ids are unique, so at most one
        // exercise can hold it.
        if (exercise.id != *id || exercise.type != *type)
            continue;
        for (const ItemList &list : exercise.lists) {
            if (list.id != *listId)
                continue;
            QString items;
            for (const Item &item : list.items) {
                items += QStringLiteral("<item>") + element(QStringLiteral("topicid"), item.topicId)
                         + element(QStringLiteral("ciyu"), item.ciyu) + element(QStringLiteral("word"), item.word)
                         + element(QStringLiteral("pass"), item.passed ? 1 : 0) + QStringLiteral("</item>");
            }
            return StandInReply::success(items);
        }
    }
    return StandInReply::refused(QStringLiteral("自定义练习不存在"));
}

// The request names only the custom list, so the lists of all exercises are searched; the exercise
// that owns it supplies the type by which the new items are read. Groups are not searched and
// cannot be extended this way.
StandInReply DemoExercises::addQuestions(State &state, const QDomElement &request)
{
    const std::optional<int> listId = numberOf(request, QStringLiteral("customid"));
    if (!listId)
        return badValue();
    for (Exercise &exercise : state.exercises) {
        for (ItemList &list : exercise.lists) {
            if (list.id != *listId)
                continue;
            const std::optional<QList<DemoAddTopic::NewItem>> added = DemoAddTopic::readItems(request, exercise.type);
            // All items are read before the first is added, so a request that cannot be read adds
            // nothing and draws no ids.
            if (!added)
                return badValue();
            QStringList ids;
            for (const DemoAddTopic::NewItem &entry : *added) {
                Item item;
                // Ids are never reused, across accounts too.
                item.topicId = m_nextTopicId++;
                item.word = entry.word;
                item.ciyu = entry.ciyu;
                item.pinyin = entry.pinyin;
                item.options = entry.options;
                list.items << item;
                ids << QString::number(item.topicId);
            }
            // Returns the new ids in the order the items were added: three items with the counter
            // at 57 give "57,58,59" and leave it at 60.
            return StandInReply::success(element(QStringLiteral("addid"), ids.join(QLatin1Char(','))));
        }
    }
    return StandInReply::refused(QStringLiteral("自定义练习不存在"));
}

StandInReply DemoExercises::deleteQuestion(State &state, const QDomElement &request)
{
    const std::optional<int> topicId = numberOf(request, QStringLiteral("topicid"));
    // sys has to be present and a number, but its value plays no part in the search, because a
    // topic id is unique across all exercises.
    if (!topicId || !numberOf(request, QStringLiteral("sys")))
        return badValue();
    // Only the pupil's own questions can go; the service's groups stay whole.
    for (Exercise &exercise : state.exercises) {
        for (ItemList &list : exercise.lists) {
            const auto found = std::find_if(list.items.cbegin(), list.items.cend(),
                                            [&topicId](const Item &item) { return item.topicId == *topicId; });
            if (found != list.items.cend()) {
                // Erasing invalidates the iterator and changes the list being searched, so the
                // method returns at once. With unique ids there is no second match to look for.
                list.items.erase(found);
                return StandInReply::success();
            }
        }
    }
    return StandInReply::refused(QStringLiteral("题目不存在"));
}

// The list goes with all its questions, so its wrong questions also drop out of the counts of the
// exercise.
StandInReply DemoExercises::deleteList(State &state, const QDomElement &request)
{
    const std::optional<int> listId = numberOf(request, QStringLiteral("customid"));
    if (!listId)
        return badValue();
    for (Exercise &exercise : state.exercises) {
        const auto found = std::find_if(exercise.lists.cbegin(), exercise.lists.cend(),
                                        [&listId](const ItemList &list) { return list.id == *listId; });
        if (found != exercise.lists.cend()) {
            exercise.lists.erase(found);
            return StandInReply::success();
        }
    }
    return StandInReply::refused(QStringLiteral("自定义练习不存在"));
}

// Picks the one list a study request is about: a custom list by customid or a group by
// firstletterid. Exactly one of the two has to be filled in; with both or neither the comparison
// below is true and the result is null.
DemoExercises::ItemList *DemoExercises::studyList(Exercise &exercise, const QDomElement &request)
{
    const QString listText = textOf(request, QStringLiteral("customid"));
    const QString groupText = textOf(request, QStringLiteral("firstletterid"));
    if (listText.isEmpty() == groupText.isEmpty())
        return nullptr;
    const std::optional<int> id = strictNumber(listText.isEmpty() ? groupText : listText);
    QList<ItemList> &lists = listText.isEmpty() ? exercise.groups : exercise.lists;
    for (ItemList &list : lists) {
        // A text that is not a number leaves id empty, so nothing matches and the caller refuses
        // it like an unknown id.
        if (id && list.id == *id)
            return &list;
    }
    return nullptr;
}

std::optional<QList<DemoExercises::ItemList *>> DemoExercises::wrongScope(Exercise &exercise,
                                                                          const QDomElement &request)
{
    // The wrong-question book names the poem group of its entry; otherwise
    // the whole exercise counts.
    const QString groupText = textOf(request, QStringLiteral("firstletterid"));
    if (groupText.isEmpty())
        return exercise.allLists();
    const std::optional<int> id = strictNumber(groupText);
    for (ItemList &group : exercise.groups) {
        if (id && group.id == *id)
            return QList<ItemList *>{&group};
    }
    // A group that was named but not found is an error. Falling back to the whole exercise here
    // would serve or mark questions outside the group asked for.
    return std::nullopt;
}

namespace {

// Writes one question for a drill. The passed flag is an argument because its meaning differs:
// studyItems() sends whether the item was passed, wrongItems() whether the wrong question was.
// value() gives an empty text where an item has fewer than three options.
template<typename Item>
QString drillItem(const Item &item, int sys, bool passed)
{
    return QStringLiteral("<item>") + element(QStringLiteral("topicid"), item.topicId)
           + element(QStringLiteral("word"), item.word) + element(QStringLiteral("ciyu"), item.ciyu)
           + element(QStringLiteral("pinyin"), item.pinyin) + element(QStringLiteral("sys"), sys)
           + element(QStringLiteral("selpass"), passed ? 1 : 0)
           + element(QStringLiteral("option1"), item.options.value(0))
           + element(QStringLiteral("option2"), item.options.value(1))
           + element(QStringLiteral("option3"), item.options.value(2)) + QStringLiteral("</item>");
}

} // namespace

StandInReply DemoExercises::studyItems(State &state, const QDomElement &request)
{
    Exercise *found = exercise(state, request, true);
    if (!found)
        return StandInReply::refused(QStringLiteral("练习不存在"));
    const ItemList *list = studyList(*found, request);
    if (!list)
        return StandInReply::refused(QStringLiteral("分组不存在"));
    QString items;
    for (const Item &item : list->items)
        items += drillItem(item, found->sys, item.passed);
    // Fetching a poem's recitation group also sets up heardLine(): its lines replace the earlier
    // ones and the count starts again at the first. Fetching any other list leaves both alone.
    // They belong to the object, not to an account, so the latest such fetch by anyone counts.
    if (found->type == PoemType && list->poetryFlag == RecitationFlag) {
        m_recitationLines.clear();
        for (const Item &item : list->items)
            m_recitationLines.append(item.word);
        m_heard = 0;
    }
    return StandInReply::success(items);
}

// Hands out the lines of the last fetched recitation group one per call and starts over at the
// end: with three lines the calls give the first, second, third and then the first again. Before
// any such fetch the result is empty.
QString DemoExercises::heardLine()
{
    if (m_recitationLines.isEmpty())
        return {};
    const QString line = m_recitationLines.at(m_heard % m_recitationLines.size());
    ++m_heard;
    return line;
}

// Serves wrong questions from one poem group or the whole exercise, at most cntpertime of them.
// The exercise is looked up by id and sys alone, so the request needs no type.
StandInReply DemoExercises::wrongItems(State &state, const QDomElement &request)
{
    Exercise *found = exercise(state, request, false);
    if (!found)
        return StandInReply::refused(QStringLiteral("练习不存在"));
    const std::optional<int> count = numberOf(request, QStringLiteral("cntpertime"));
    const std::optional<int> withPassed = flagOf(request, QStringLiteral("getpass"));
    if (!count || !withPassed)
        return badValue();
    const std::optional<QList<ItemList *>> lists = wrongScope(*found, request);
    if (!lists)
        return StandInReply::refused(QStringLiteral("分组不存在"));
    QString items;
    int taken = 0;
    for (const ItemList *list : *lists) {
        for (const Item &item : list->items) {
            // Open questions always qualify, passed ones only with getpass 1. For open, passed,
            // open and a limit of 2, getpass 0 gives the first and third, getpass 1 the first and
            // second.
            const bool wanted = item.wrong == Wrong::Open || (*withPassed == 1 && item.wrong == Wrong::Passed);
            if (wanted && taken < *count) {
                items += drillItem(item, found->sys, item.wrong == Wrong::Passed);
                ++taken;
            }
        }
    }
    return StandInReply::success(items);
}

// Reads the results of a drill, all or none: one malformed item rejects the whole upload.
// usedtime, docnt and sys must be numbers but are not kept. An upload without items gives an empty
// list, which is valid and differs from nullopt.
std::optional<QList<DemoExercises::Result>> DemoExercises::readResults(const QDomElement &request)
{
    if (!numberOf(request, QStringLiteral("usedtime")))
        return std::nullopt;
    QList<Result> results;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        const std::optional<int> topicId = numberOf(node, QStringLiteral("topicid"));
        const std::optional<int> passed = flagOf(node, QStringLiteral("selpass"));
        const std::optional<int> wrongCount = numberOf(node, QStringLiteral("wrongcnt"));
        if (!topicId || !passed || !wrongCount || !numberOf(node, QStringLiteral("docnt"))
            || !numberOf(node, QStringLiteral("sys")))
            return std::nullopt;
        results.append({*topicId, *passed == 1, *wrongCount});
    }
    return results;
}

// Works in two passes so that an upload counts completely or not at all. The first finds the item
// for each result and gives up on an unknown topic id before anything has changed; the second
// writes. The pointers stay good in between because only fields of items change, not the lists.
bool DemoExercises::applyResults(const QList<ItemList *> &lists, const QList<Result> &results)
{
    QList<Item *> targets;
    for (const Result &result : results) {
        Item *target = nullptr;
        for (ItemList *list : lists) {
            for (Item &item : list->items) {
                if (item.topicId == result.topicId)
                    target = &item;
            }
        }
        if (!target)
            return false;
        targets << target;
    }
    for (qsizetype i = 0; i < results.size(); ++i) {
        Item &item = *targets.at(i);
        const Result &result = results.at(i);
        // The latest result replaces the earlier one, so a failed repeat takes a pass away. The
        // wrong mark moves separately: passing a question that has no mark leaves it unmarked even
        // with wrongcnt 2, and failing with wrongcnt 0 leaves the mark as it is. If a topic id
        // comes twice, the later entry decides passed.
        item.passed = result.passed;
        // Answered wrong and not passed: a wrong question (again); a wrong
        // question passed in a run counts as passed.
        if (result.passed && item.wrong == Wrong::Open)
            item.wrong = Wrong::Passed;
        else if (!result.passed && result.wrongCount > 0)
            item.wrong = Wrong::Open;
    }
    return true;
}

// Applies a finished drill to one group or custom list. List and results are both checked before
// applyResults(), so any refusal leaves the progress and the badge untouched.
StandInReply DemoExercises::uploadStudy(State &state, const QDomElement &request)
{
    Exercise *found = exercise(state, request, true);
    if (!found)
        return StandInReply::refused(QStringLiteral("练习不存在"));
    ItemList *list = studyList(*found, request);
    if (!list)
        return StandInReply::refused(QStringLiteral("分组不存在"));
    const std::optional<QList<Result>> results = readResults(request);
    if (!results)
        return badValue();
    if (!applyResults({list}, *results))
        return StandInReply::refused(QStringLiteral("题目不存在"));
    found->badge = 0;

    // Counted after the results are in, so the answer shows the new standing. The wrong counts
    // cover the whole exercise, while passcnt and the poem counts cover only the list just
    // drilled.
    const auto [wrongPassed, wrongAll] = found->wrongCounts();
    QString fields = element(QStringLiteral("unpasscnt"), wrongAll - wrongPassed)
                     + element(QStringLiteral("totalcnt"), wrongAll)
                     + element(QStringLiteral("passcnt"), list->passedCount());
    if (found->type == PoemType) {
        const auto [poemsPassed, poems] = list->poemCounts();
        fields += element(QStringLiteral("poetrypasscnt"), poemsPassed) + element(QStringLiteral("poetrycnt"), poems);
    }
    return StandInReply::success(fields);
}

// The counterpart for a run through the wrong-question book. Its scope comes from wrongScope(), as
// in wrongItems(), so a result for a question outside the named group is refused along with the
// rest of the upload.
StandInReply DemoExercises::uploadWrong(State &state, const QDomElement &request)
{
    Exercise *found = exercise(state, request, true);
    if (!found)
        return StandInReply::refused(QStringLiteral("练习不存在"));
    const std::optional<QList<ItemList *>> lists = wrongScope(*found, request);
    if (!lists)
        return StandInReply::refused(QStringLiteral("分组不存在"));
    const std::optional<QList<Result>> results = readResults(request);
    if (!results)
        return badValue();
    if (!applyResults(*lists, *results))
        return StandInReply::refused(QStringLiteral("题目不存在"));
    found->badge = 0;

    int passed = 0;
    // Here passcnt means wrong questions passed so far within the scope, including those from
    // earlier runs, and not the passed items that uploadStudy() reports under the same name.
    for (const ItemList *list : *lists)
        passed += list->wrongCounts().first;
    return StandInReply::success(element(QStringLiteral("passcnt"), passed));
}
