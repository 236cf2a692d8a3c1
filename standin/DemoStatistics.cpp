/*
 * Keeps day-by-day practice records and a feedback thread per account, and answers the requests
 * that show or change them. read() checks a whole statistics file before it replaces the starting
 * data; after that, state() gives an account its own working copy when reply() or addUpload()
 * first needs one. reply() chooses by tag between sending a series, sending the thread, storing a
 * question and marking entries read. addUpload() takes counts out of a drill's XML and has
 * addRun() merge them into the record of the file's date, once for the drill's series and once for
 * study time. That stored date, not the clock, decides which day is today.
 */
#include "standin/DemoStatistics.h"

#include "standin/DemoFields.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDomDocument>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <limits>

namespace {

using namespace DemoFields;

// The request tags that reply() tells apart. handles() lists the same seven, so a new tag has to
// be added in both places.
const QString DictationTag = QStringLiteral("user.ST_GetTx");
const QString ArithmeticTag = QStringLiteral("user.ST_GetKs");
const QString StudyTimeTag = QStringLiteral("user.ST_GetUsedtime");
const QString ExerciseTag = QStringLiteral("user.ST_GetModel");
const QString ThreadTag = QStringLiteral("user.FB_Get");
const QString AskTag = QStringLiteral("user.FB_Ask");
const QString ReadTag = QStringLiteral("user.FB_UpdRead");

// The uploads of a run, by the series they add to.
const QStringList DictationUploads = {QStringLiteral("user.DX_UplTx"), QStringLiteral("user.DX_UplDyTopics4Tx"),
                                      QStringLiteral("user.DX_UplTopics4Txct")};
const QString ArithmeticUpload = QStringLiteral("user.DX_UplKsTopics");
// These carry the player's own counts under names that begin with u, and a gv field that
// addUpload() looks at first.
const QStringList VersusUploads = {QStringLiteral("user.CG_UplKsOffline"), QStringLiteral("user.CG_UplKsOnline")};
// Uploads of these tags name their series by id and sys, and addUpload() opens the series when the
// account has none yet.
const QStringList ExerciseUploads = {QStringLiteral("user.DX_UplStudyTopics"), QStringLiteral("user.K2E_UpdDxTopics")};

// Year first and zero-padded, so comparing two such texts as strings gives date order. The sort in
// read() and the search in addRun() both depend on this.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString StampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// New feedback entries are numbered from here, or from one above the file's highest id when that
// is larger.
constexpr int FirstNewId = 90001;

// Ten characters and a real calendar day: 2024-02-30 has the right length but is refused. The
// fixed length keeps string order equal to date order.
bool isDate(const QString &text)
{
    return text.size() == 10 && QDate::fromString(text, DateFormat).isValid();
}

bool isStamp(const QString &text)
{
    return text.size() == 19 && QDateTime::fromString(text, StampFormat).isValid();
}

// Clamps at the upper end only. Callers add in qint64 first, so 2147483647 + 5 arrives here intact
// and comes back as 2147483647 instead of wrapping to a negative number.
int saturated(qint64 value)
{
    return int(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

// A run's items: how many were done and how many of them wrong; none when an
// item's counts do not read.
std::optional<std::pair<int, int>> itemCounts(const QDomElement &request)
{
    int done = 0;
    int wrong = 0;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        const std::optional<int> wrongCount = numberOf(node, QStringLiteral("wrongcnt"));
        if (!wrongCount)
            return std::nullopt;
        // Each item counts once, however many mistakes it has: items with wrongcnt 0, 2 and 1 give
        // 3 done and 2 wrong. A request without items gives 0 and 0, which is still a readable
        // result.
        ++done;
        wrong += *wrongCount > 0 ? 1 : 0;
    }
    return std::pair{done, wrong};
}

} // namespace

QString DemoStatistics::statisticsFile()
{
    return QStringLiteral("statistics.xml");
}

bool DemoStatistics::handles(const QString &tag)
{
    static const QStringList tags = {DictationTag, ArithmeticTag, StudyTimeTag, ExerciseTag,
                                     ThreadTag,    AskTag,        ReadTag};
    return tags.contains(tag);
}

bool DemoStatistics::counts(const QString &tag)
{
    return DictationUploads.contains(tag) || tag == ArithmeticUpload || VersusUploads.contains(tag)
           || ExerciseUploads.contains(tag);
}

bool DemoStatistics::load(const QString &path)
{
    const std::optional<QByteArray> bytes = readCapped(path, QStringLiteral("statistics"), MaxFileBytes);
    return bytes && read(*bytes, path);
}

bool DemoStatistics::read(const QByteArray &bytes, const QString &path)
{
    // Returns false after the warning, so that a check can warn and leave read() in a single
    // return.
    auto fail = [&path](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo statistics %1: %2").arg(path, why);
        return false;
    };
    // Held here for the whole function, because the elements walked below belong to its tree.
    QDomDocument document;
    const QDomElement root = readRoot(bytes, path, QStringLiteral("statistics"), MaxFileBytes, &document);
    if (root.isNull())
        return false;
    const QString date = root.attribute(QStringLiteral("dt"));
    if (!isDate(date))
        return fail(QStringLiteral("no hub date in dt"));

    // The records of one series, in date order; none when one is bad.
    auto readDays = [](const QDomElement &parent, bool studyTime) -> std::optional<QList<Day>> {
        // Shared by the three named series and by each exercise. One bad record makes the whole
        // series unusable, and the caller then refuses the file.
        QList<Day> days;
        QSet<QString> dates;
        for (QDomElement node = parent.firstChildElement(QStringLiteral("day")); !node.isNull();
             node = node.nextSiblingElement(QStringLiteral("day"))) {
            if (days.size() >= MaxDays)
                return std::nullopt;
            Day day;
            day.dt = node.attribute(QStringLiteral("dt"));
            day.usedTime = attributeNumber(node, "usedtime");
            // Study time has only seconds. Its other counts keep their zeros and so pass the range
            // check below.
            if (!studyTime) {
                day.done = attributeNumber(node, "docnt");
                day.wrong = attributeNumber(node, "wrongcnt");
                day.times = attributeNumber(node, "times");
                day.percent = attributeNumber(node, "percent");
            }
            // A date may appear once per series, and wrong may not exceed done: 3 wrong of 2 done
            // is refused. The percent is taken as the file gives it and is not compared with the
            // counts.
            if (!isDate(day.dt) || dates.contains(day.dt) || day.usedTime < 0 || day.done < 0 || day.wrong < 0
                || day.wrong > day.done || day.times < 0 || day.percent < 0 || day.percent > 100)
                return std::nullopt;
            dates.insert(day.dt);
            days << day;
        }
        // The file may list days in any order, but addRun() finds its place by binary search and
        // needs them ascending.
        std::sort(days.begin(), days.end(), [](const Day &a, const Day &b) { return a.dt < b.dt; });
        return days;
    };

    // Accounts are gathered in locals and reach the members only after the last check, so a
    // failure halfway leaves the earlier data whole.
    QHash<int, State> initial;
    // Declared outside the account loop because feedback ids are unique across all accounts; new
    // ones also come from one shared counter.
    QSet<int> entryIds;
    // Holds the last id used, not the next one. With a highest file id of 120 it stays 90000 and
    // the first new entry gets 90001; with 90010 the next is 90011.
    int lastId = FirstNewId - 1;
    for (QDomElement node = root.firstChildElement(QStringLiteral("account")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("account"))) {
        if (initial.size() >= MaxAccounts)
            return fail(QStringLiteral("more than %1 accounts").arg(MaxAccounts));
        const int uid = attributeNumber(node, "uid");
        if (uid <= 0 || initial.contains(uid))
            return fail(QStringLiteral("an account has a bad or repeated uid"));
        State state;
        // Pairs each element name with the list it fills. The address of the target also tells
        // readDays whether the series is study time.
        const std::pair<const char *, QList<Day> *> named[] = {
            {"dictation", &state.dictation}, {"arithmetic", &state.arithmetic}, {"studytime", &state.studyTime}};
        for (const auto &[name, target] : named) {
            // An account may leave out any of these elements, and that series then starts empty.
            const QDomElement series = node.firstChildElement(QLatin1String(name));
            if (series.isNull())
                continue;
            const std::optional<QList<Day>> days = readDays(series, target == &state.studyTime);
            if (!days)
                return fail(QStringLiteral("account %1 has a bad %2 record").arg(uid).arg(QLatin1String(name)));
            *target = *days;
        }
        for (QDomElement child = node.firstChildElement(QStringLiteral("exercise")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("exercise"))) {
            if (state.exercises.size() >= MaxSeries)
                return fail(QStringLiteral("account %1 has more than %2 exercises").arg(uid).arg(MaxSeries));
            Exercise exercise;
            exercise.id = attributeNumber(child, "id");
            exercise.sys = attributeNumber(child, "sys");
            // An exercise is known by id and sys together, so the same id under another sys is a
            // separate series.
            const bool repeated = std::any_of(state.exercises.cbegin(), state.exercises.cend(), [&](const Exercise &e) {
                return e.id == exercise.id && e.sys == exercise.sys;
            });
            const std::optional<QList<Day>> days = readDays(child, false);
            if (exercise.id < 0 || exercise.sys < 0 || repeated || !days)
                return fail(QStringLiteral("account %1 has a bad or repeated exercise").arg(uid));
            exercise.days = *days;
            state.exercises << exercise;
        }
        // Without a feedback element this is a null element, which has no children, so the loop is
        // skipped and the thread stays empty.
        const QDomElement thread = node.firstChildElement(QStringLiteral("feedback"));
        for (QDomElement child = thread.firstChildElement(QStringLiteral("entry")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("entry"))) {
            if (state.feedback.size() >= MaxEntries)
                return fail(QStringLiteral("account %1 has more than %2 feedback entries").arg(uid).arg(MaxEntries));
            Entry entry;
            entry.id = attributeNumber(child, "id");
            entry.ask = textOf(child, QStringLiteral("ask"));
            entry.askDt = child.attribute(QStringLiteral("askdt"));
            entry.answer = textOf(child, QStringLiteral("answer"));
            entry.replyDt = child.attribute(QStringLiteral("replydt"));
            const int read = attributeNumber(child, "read", 1);
            // An answer comes with its date; an open question has neither.
            if (entry.id <= 0 || entryIds.contains(entry.id) || entry.ask.isEmpty()
                || entry.ask.size() > MaxTextLength || entry.answer.size() > MaxTextLength || !isStamp(entry.askDt)
                || (entry.answer.isEmpty() ? !entry.replyDt.isEmpty() : !isStamp(entry.replyDt)) || read < 0
                || read > 1)
                return fail(QStringLiteral("account %1 has a bad feedback entry").arg(uid));
            entry.read = read == 1;
            entryIds.insert(entry.id);
            lastId = std::max(lastId, entry.id);
            // Entries keep the file's order and are not sorted by askdt, so the file has to list
            // the newest first to match what ask() does.
            state.feedback << entry;
        }
        initial.insert(uid, state);
    }

    // Dropping the working copies discards runs and questions added since the last load; each
    // account starts again from the new file.
    m_date = date;
    m_initial = initial;
    m_states.clear();
    m_lastId = lastId;
    m_loaded = true;
    return true;
}

// The copy is made on first use, and an account the file does not list gets an empty State. The
// returned reference points into m_states, so don't hold it across a call for another account: an
// insertion can move the entries.
DemoStatistics::State &DemoStatistics::state(int userId)
{
    auto found = m_states.find(userId);
    if (found == m_states.end())
        found = m_states.insert(userId, m_initial.value(userId));
    return *found;
}

StandInReply DemoStatistics::reply(const QString &tag, const QList<QPair<QString, QString>> &fields, int userId,
                                   const Subscribed &subscribed)
{
    // Checked before state() is called, so a request without a session never creates a copy for
    // user 0.
    if (userId <= 0)
        return noSession();
    // Gives the first field of that name when it is repeated, and an empty string when it is
    // absent, so a missing ask is refused in the same way as an empty one.
    auto field = [&fields](const QString &name) {
        for (const auto &[key, value] : fields) {
            if (key == name)
                return value;
        }
        return QString();
    };

    State &own = state(userId);
    if (tag == DictationTag)
        return series(own.dictation, false);
    if (tag == ArithmeticTag)
        return series(own.arithmetic, false);
    if (tag == StudyTimeTag)
        return series(own.studyTime, true);
    if (tag == ExerciseTag) {
        const std::optional<int> id = strictNumber(field(QStringLiteral("id")));
        const std::optional<int> sys = strictNumber(field(QStringLiteral("sys")));
        if (!id || !sys)
            return badValue();
        // Without a callback nothing counts as subscribed. The test comes before the lookup, so
        // records that exist for an unsubscribed exercise are not sent.
        if (!subscribed || !subscribed(*id, *sys))
            return StandInReply::refused(QStringLiteral("未订阅该练习"));
        for (const Exercise &exercise : std::as_const(own.exercises)) {
            if (exercise.id == *id && exercise.sys == *sys)
                return series(exercise.days, false);
        }
        // Subscribed but not practised yet: an empty success, not a refusal.
        return StandInReply::success();
    }
    if (tag == ThreadTag)
        return thread(own);
    if (tag == AskTag)
        return ask(own, field(QStringLiteral("ask")));
    if (tag == ReadTag)
        return markRead(own);
    return StandInReply::refused(QStringLiteral("unscripted"));
}

// Sends the days in stored order, oldest first. An empty series is a success with no items.
StandInReply DemoStatistics::series(const QList<Day> &days, bool studyTime)
{
    QString body;
    for (const Day &day : days) {
        QString item = element(QStringLiteral("dt"), day.dt);
        if (studyTime) {
            item += element(QStringLiteral("usedtime"), day.usedTime);
        } else {
            item += element(QStringLiteral("docnt"), day.done) + element(QStringLiteral("wrongcnt"), day.wrong)
                    + element(QStringLiteral("usedtime"), day.usedTime) + element(QStringLiteral("times"), day.times)
                    + element(QStringLiteral("percent"), day.percent);
        }
        body += QStringLiteral("<item>%1</item>").arg(item);
    }
    return StandInReply::success(body);
}

StandInReply DemoStatistics::thread(const State &state) const
{
    QString body;
    for (const Entry &entry : state.feedback) {
        // The fields are joined first and put in by a single arg() call. With chained calls, a %1
        // typed in a question would be taken for a place marker.
        body += QStringLiteral("<item>%1</item>")
                    .arg(element(QStringLiteral("id"), entry.id) + element(QStringLiteral("ask"), entry.ask)
                         + element(QStringLiteral("askdt"), entry.askDt)
                         + element(QStringLiteral("answer"), entry.answer)
                         + element(QStringLiteral("replydt"), entry.replyDt)
                         + element(QStringLiteral("read"), entry.read ? 1 : 0));
    }
    return StandInReply::success(body);
}

StandInReply DemoStatistics::ask(State &state, const QString &text)
{
    // A question of blanks is still a question; only nothing at all is none.
    if (text.isEmpty())
        return StandInReply::refused(QStringLiteral("内容不能为空"));
    if (text.size() > MaxTextLength)
        return StandInReply::refused(QStringLiteral("内容过长"));
    // A full thread refuses new questions; older entries are not dropped to make room.
    if (state.feedback.size() >= MaxEntries)
        return StandInReply::refused(QStringLiteral("反馈已满"));
    // Its read flag keeps the default of true, so a question just asked is sent back with read 1.
    Entry entry;
    entry.id = ++m_lastId;
    entry.ask = text;
    // Asked on the hub's date, at the service's time of day.
    entry.askDt = m_date + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    state.feedback.prepend(entry);
    return StandInReply::success(element(QStringLiteral("id"), entry.id));
}

StandInReply DemoStatistics::markRead(State &state)
{
    // Marks the whole thread, open questions included; the request names no single entry.
    for (Entry &entry : state.feedback)
        entry.read = true;
    return StandInReply::success();
}

bool DemoStatistics::addUpload(const QString &tag, const QString &requestXml, int userId)
{
    if (userId <= 0 || !counts(tag))
        return false;
    QDomDocument document;
    document.setContent(requestXml);
    const QDomElement request = document.documentElement();

    // These stay unset until a number is read, so one check after the branches covers a missing
    // count from any kind of upload.
    std::optional<int> done, wrong, usedTime;
    QList<Day> *days = nullptr;
    State &own = state(userId);
    if (tag == ArithmeticUpload || VersusUploads.contains(tag)) {
        // Both kinds feed the arithmetic series and differ in field names: a match has udocnt
        // where a plain run has docnt.
        const bool versus = tag != ArithmeticUpload;
        // A match given up was not played.
        if (versus && textOf(request, QStringLiteral("gv")) != QLatin1String("0"))
            return false;
        done = numberOf(request, versus ? QStringLiteral("udocnt") : QStringLiteral("docnt"));
        wrong = numberOf(request, versus ? QStringLiteral("uwrongcnt") : QStringLiteral("wrongcnt"));
        usedTime = numberOf(request, versus ? QStringLiteral("uusedtime") : QStringLiteral("usedtime"));
        days = &own.arithmetic;
    } else {
        // These uploads carry no totals, so the counts come from their items. If one item is
        // unreadable, done and wrong stay unset and the check below refuses the run.
        const std::optional<std::pair<int, int>> items = itemCounts(request);
        if (items) {
            done = items->first;
            wrong = items->second;
        }
        usedTime = numberOf(request, QStringLiteral("usedtime"));
        if (DictationUploads.contains(tag)) {
            days = &own.dictation;
        } else {
            const std::optional<int> id = numberOf(request, QStringLiteral("id"));
            const std::optional<int> sys = numberOf(request, QStringLiteral("sys"));
            if (!id || !sys)
                return false;
            auto found = std::find_if(own.exercises.begin(), own.exercises.end(),
                                      [&](const Exercise &e) { return e.id == *id && e.sys == *sys; });
            if (found == own.exercises.end()) {
                if (own.exercises.size() >= MaxSeries)
                    return false;
                own.exercises.append({*id, *sys, {}});
                // Appending can move the list's storage, which makes the old iterator invalid, so
                // it is taken again from the new end.
                found = own.exercises.end() - 1;
            }
            days = &found->days;
        }
    }
    if (!done || !wrong || !usedTime || *wrong > *done)
        return false;
    addRun(*days, *done, *wrong, *usedTime);
    // Study time gets the seconds of every run taken. Its done and wrong are passed as zero, since
    // series() sends only the seconds for it.
    addRun(own.studyTime, 0, 0, *usedTime);
    return true;
}

void DemoStatistics::addRun(QList<Day> &days, int done, int wrong, int usedTime) const
{
    // Finds the first day not before the hub's date. With records for the 1st and the 3rd and a
    // hub date of the 2nd, it stops at the 3rd, and inserting there keeps the order.
    auto found = std::lower_bound(days.begin(), days.end(), m_date, [](const Day &day, const QString &dt) {
        return day.dt < dt;
    });
    if (found == days.end() || found->dt != m_date) {
        // The limit stops only new days; a day already in a full series goes on growing.
        if (days.size() >= MaxDays)
            return;
        Day today;
        today.dt = m_date;
        found = days.insert(found, today);
    }
    found->done = saturated(qint64(found->done) + done);
    found->wrong = saturated(qint64(found->wrong) + wrong);
    found->usedTime = saturated(qint64(found->usedTime) + usedTime);
    found->times = saturated(qint64(found->times) + 1);
    // Worked out again from the day's totals, replacing any percent from the file. It is cut, not
    // rounded: 3 done with 1 wrong gives 66. The product is formed as 100LL so that large counts
    // don't overflow, and a day with nothing done gets 0 instead of a division by zero.
    found->percent = found->done > 0 ? int(100LL * (found->done - found->wrong) / found->done) : 0;
}

int DemoStatistics::todayTime(int userId) const
{
    // Reads the account's copy if there is one, otherwise the file's data, so that asking for the
    // time doesn't create a copy as state() would.
    const QHash<int, State> &holder = m_states.contains(userId) ? m_states : m_initial;
    const auto own = holder.constFind(userId);
    if (own == holder.cend())
        return 0;
    for (const Day &day : own->studyTime) {
        if (day.dt == m_date)
            return day.usedTime;
    }
    return 0;
}
