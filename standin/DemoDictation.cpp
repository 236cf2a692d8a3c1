/*
 * Answers the dictation requests of the study client from memory, each account with its own copy
 * of the books, lessons, custom lists and wrong-word book. load() reads the dictation file into
 * one starting State and has to succeed before reply() has books to serve; an account's first
 * request copies that State, and later requests change only the copy. reply() parses the request,
 * fetches the account's State and passes both to one handler, which finds the book and the list it
 * names, checks the values and then makes its changes, so a refused request leaves the books as
 * they were. Pass and total counts are stored as the client sends them, not recounted from the
 * words after a change. New list and topic ids come from counters that all accounts share.
 */
#include "standin/DemoDictation.h"

#include "standin/DemoFields.h"

#include <QDebug>
#include <QDomDocument>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using namespace DemoFields;

// Each tag is used twice, in handles() to accept a request and in reply() to choose its handler. A
// new one needs both: accepted without a branch of its own, it would end in storeCounts().
const QString StudyListTag = QStringLiteral("user.DX_GetStudyList24Tx");
const QString ChooseBookTag = QStringLiteral("user.DX_AddModel4Tx");
const QString ModeTag = QStringLiteral("user.DX_SetTxLxnr");
const QString OpenTag = QStringLiteral("user.DX_UpdTxOpen");
const QString ShowPassedTag = QStringLiteral("user.DX_UpdShowpass");
const QString VoiceTag = QStringLiteral("user.DX_SetTxVoice");
const QString ResetTag = QStringLiteral("user.DX_ResetDyTx");
const QString AddListTag = QStringLiteral("user.DX_AddCustomSetting4Tx");
const QString DeleteListTag = QStringLiteral("user.DX_DelCustomSetting4Tx");
const QString WordsTag = QStringLiteral("user.DX_GetTx");
const QString CountsTag = QStringLiteral("user.DX_UpdTxCnt");
const QString WrongTag = QStringLiteral("user.CT_GetTopicsTxAll");
const QString DeleteWordsTag = QStringLiteral("user.DX_DelTopic4Tx");
const QString DeleteWrongTag = QStringLiteral("user.DX_DelTopic4Ct");
const QString AddClassWordsTag = QStringLiteral("user.DX_AddClsWords");
const QString AddWrongTag = QStringLiteral("user.DX_AddTopic4Tx2");
const QString AddWordsTag = QStringLiteral("user.DX_AddTopic4Tx");
const QString SearchTag = QStringLiteral("user.DX_SearchWords");
const QString UploadRunTag = QStringLiteral("user.DX_UplTx");
const QString WrongBatchTag = QStringLiteral("user.CT_GetTopicsTxExc");
const QString UploadWrongRunTag = QStringLiteral("user.DX_UplTopics4Txct");
const QString ReviewBatchTag = QStringLiteral("user.DX_DyTopics4Tx");
const QString UploadReviewTag = QStringLiteral("user.DX_UplDyTopics4Tx");

// A run upload holds no more items than a list can: the service refuses a
// larger one before looking at it.
constexpr int MaxUploadItems = 2000;

// The open value sent while no book is chosen. It is also the lowest value that load() and
// setOpen() accept for a book.
const QString NoOpen = QStringLiteral("-2");

// The refusals from here on answer a readable request that names something the account's State
// does not hold. A value that is absent, malformed or out of range gets badValue() instead.
StandInReply noBook()
{
    return StandInReply::refused(QStringLiteral("书本不存在"));
}

StandInReply noLesson()
{
    return StandInReply::refused(QStringLiteral("课文不存在"));
}

StandInReply noList()
{
    return StandInReply::refused(QStringLiteral("自定义练习不存在"));
}

StandInReply noClassWord()
{
    return StandInReply::refused(QStringLiteral("班级生字不存在"));
}

// The four counts a request carries for one list: character mode, then
// phrase mode, each as pass count and total. The wrong-word book's carry the
// suffix "_ct".
template<typename Counts>
std::optional<std::array<Counts, 2>> countsOf(const QDomElement &parent, const QString &suffix = QString())
{
    // The suffix goes behind the whole name, so the wrong-word book's first total is read from
    // lxnr1totalcnt_ct. A request may carry both sets, and its handler then calls this twice.
    const std::optional<int> wordTotal = numberOf(parent, QStringLiteral("lxnr1totalcnt") + suffix);
    const std::optional<int> wordPassed = numberOf(parent, QStringLiteral("lxnr1passcnt") + suffix);
    const std::optional<int> phraseTotal = numberOf(parent, QStringLiteral("lxnr2totalcnt") + suffix);
    const std::optional<int> phrasePassed = numberOf(parent, QStringLiteral("lxnr2passcnt") + suffix);
    // One bad number voids all four, so a caller never stores half a set of counts.
    if (!wordTotal || !wordPassed || !phraseTotal || !phrasePassed)
        return std::nullopt;
    // Index 0 is character mode (lxnr 1) and index 1 phrase mode (lxnr 2), the order in which
    // load() fills the stored counts. Counts takes the passed number first, although the totals
    // are read first above.
    return std::array<Counts, 2>{Counts{*wordPassed, *wordTotal}, Counts{*phrasePassed, *phraseTotal}};
}

// The (topicid, sys) pairs of a deletion's items, in order; none when one is
// not a pair of numbers.
std::optional<QList<std::pair<int, int>>> pairsOf(const QDomElement &request)
{
    QList<std::pair<int, int>> pairs;
    for (QDomElement item = request.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        const std::optional<int> topicId = numberOf(item, QStringLiteral("topicid"));
        const std::optional<int> sys = numberOf(item, QStringLiteral("sys"));
        if (!topicId || !sys)
            return std::nullopt;
        pairs.append({*topicId, *sys});
    }
    return pairs;
}

// One 0 per character of the phrase: a word nobody has written yet.
QString unwrittenRecord(const QString &ciyu)
{
    return QStringList(ciyu.size(), QStringLiteral("0")).join(QLatin1Char(','));
}

} // namespace

QString DemoDictation::dictationFile()
{
    return QStringLiteral("dictation.xml");
}

// The caller asks this before reply(), which has no answer for a foreign tag: whatever it does not
// recognise is treated as CountsTag.
bool DemoDictation::handles(const QString &tag)
{
    static const QStringList tags = {StudyListTag, ChooseBookTag,  ModeTag,          OpenTag,       ShowPassedTag,
                                     VoiceTag,     ResetTag,       AddListTag,       DeleteListTag, WordsTag,
                                     CountsTag,    WrongTag,       DeleteWordsTag,   DeleteWrongTag, AddClassWordsTag,
                                     AddWrongTag,  UploadRunTag,   WrongBatchTag,    UploadWrongRunTag,
                                     ReviewBatchTag, UploadReviewTag, AddWordsTag,  SearchTag};
    return tags.contains(tag);
}

// A unit keeps no counts of its own; they are summed from its lessons' stored counts at each call.
// Lessons with 1 of 3 and 2 of 4 passed give 3 of 7, and a phrase that occurs in two lessons
// counts in both.
DemoDictation::Counts DemoDictation::Unit::counts(int mode) const
{
    Counts sum;
    for (const WordList &lesson : lessons) {
        sum.passed += lesson.counts(mode).passed;
        sum.total += lesson.counts(mode).total;
    }
    return sum;
}

// Searches all units, as requests name a lesson without its unit; load() keeps lesson ids unique
// in the whole file. The pointer leads into the unit's own list and is valid until that list or
// the units change.
DemoDictation::WordList *DemoDictation::Book::lesson(int id)
{
    for (Unit &unit : units) {
        for (WordList &lesson : unit.lessons) {
            if (lesson.id == id)
                return &lesson;
        }
    }
    return nullptr;
}

DemoDictation::WordList *DemoDictation::Book::list(int id)
{
    const auto found = std::find_if(lists.begin(), lists.end(), [id](const WordList &list) { return list.id == id; });
    return found != lists.end() ? &*found : nullptr;
}

// Character mode counts each pair of word and phrase, phrase mode each phrase once. Take two items
// with the same phrase but different words, one of them passed: mode 1 gives 1 passed of 2, mode 2
// gives 1 of 1. Only load() counts this way; later the client's numbers replace the result.
DemoDictation::Counts DemoDictation::countItems(const QList<Item> &items, int mode)
{
    // Entries in first-seen order, each passed once one of its items is.
    QList<std::pair<QString, QString>> entries;
    QList<bool> passed;
    for (const Item &item : items) {
        // Phrase mode leaves the word out of the key, so the items of one phrase fall together.
        const std::pair<QString, QString> key{mode == 2 ? QString() : item.word, item.ciyu};
        const qsizetype at = entries.indexOf(key);
        if (at < 0) {
            entries << key;
            // This list runs parallel to entries: the position found in one is used in the other,
            // so both must grow together.
            passed << item.passed;
        } else if (item.passed) {
            passed[at] = true;
        }
    }
    return {int(passed.count(true)), int(entries.size())};
}

// Everything is read into local variables, and the members are assigned only after the last check.
// A file that fails anywhere therefore leaves the books and accounts of an earlier load in place.
bool DemoDictation::load(const QString &path)
{
    // Returns false after the warning, so that a check can report and leave load() in one
    // statement.
    auto fail = [&path](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo dictation %1: %2").arg(path, why);
        return false;
    };
    QDomDocument document;
    const QDomElement root = readRoot(path, QStringLiteral("dictation"), &document);
    if (root.isNull())
        return false;

    // A value above 1 becomes -1, the same sign the checks below use for a bad number, so one test
    // for less than 0 covers both.
    auto flag = [](const QDomElement &node, const char *name, int fallback) {
        const int value = attributeNumber(node, name, fallback);
        return value <= 1 ? value : -1;
    };
    // These sets and the highest topic id span the whole file, not one book. deleteList() depends
    // on that for lists, since its request names no book, and the id counters set at the end start
    // above everything read.
    QSet<std::pair<int, int>> itemIds;
    QSet<int> lessonIds;
    QSet<int> listIds;
    int topTopicId = 0;
    // Items of a lesson or list are owned: their topicid and sys name one
    // item. The wrong-word book's repeat items of the lessons.
    auto readItems = [&](const QDomElement &parent, int bookSys, bool owned, QList<Item> *items) {
        for (QDomElement node = parent.firstChildElement(QStringLiteral("item")); !node.isNull();
             node = node.nextSiblingElement(QStringLiteral("item"))) {
            Item item;
            item.topicId = attributeNumber(node, "topicid");
            // An item without a sys of its own takes the book's. The pair of topicid and sys is
            // what deletions and uploads match items by.
            item.sys = attributeNumber(node, "sys", bookSys);
            const int passed = flag(node, "pass", 0);
            item.word = node.attribute(QStringLiteral("word"));
            item.ciyu = node.attribute(QStringLiteral("ciyu"));
            item.pinyin = node.attribute(QStringLiteral("pinyin"));
            item.record = node.attribute(QStringLiteral("cyrecord"));
            item.passed = passed == 1;
            // Only owned items must be unique. An item of the wrong-word book normally has the
            // same pair as the lesson item it came from, so checking it here would refuse valid
            // files.
            const bool repeated = owned && itemIds.contains({item.topicId, item.sys});
            // A record may be absent, but one that is there needs a mark for each character of the
            // phrase: with a phrase of two characters "0,1" is accepted and "0" is not.
            if (item.topicId < 0 || item.sys < 0 || passed < 0 || repeated || item.word.isEmpty()
                || (!item.record.isEmpty() && item.record.split(QLatin1Char(',')).size() != item.ciyu.size()))
                return fail(QStringLiteral("item \"%1\" has a bad or repeated topicid, sys, pass, word or cyrecord")
                                .arg(node.attribute(QStringLiteral("topicid"))));
            if (owned)
                itemIds.insert({item.topicId, item.sys});
            // Wrong-word items and class words raise this as well, so that an id given later
            // cannot meet any topicid of the file.
            topTopicId = std::max(topTopicId, item.topicId);
            *items << item;
        }
        return true;
    };
    // Derives both modes from the items, character mode first. It has to run after readItems(), or
    // the counts would be those of an empty list.
    auto counted = [](WordList *list) {
        list->stored = {countItems(list->items, 1), countItems(list->items, 2)};
    };

    // The State that new accounts are copied from. The two sound and pinyin switches are on and
    // the display of passed words is off unless the file says otherwise.
    State initial;
    initial.showPassed = flag(root, "getpass", 0);
    initial.playSound = flag(root, "svoice", 1);
    initial.showPinyin = flag(root, "spinyin", 1);
    if (initial.showPassed < 0 || initial.playSound < 0 || initial.showPinyin < 0)
        return fail(QStringLiteral("bad getpass, svoice or spinyin"));
    for (QDomElement node = root.firstChildElement(QStringLiteral("book")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("book"))) {
        Book book;
        book.id = attributeNumber(node, "id");
        book.sys = attributeNumber(node, "sys");
        book.cls = attributeNumber(node, "cls", 0);
        book.name = node.attribute(QStringLiteral("name"));
        book.mode = attributeNumber(node, "lxnr", 1);
        book.open = attributeNumber(node, "open", 0, true);
        if (book.id < 0 || book.sys < 0 || book.cls < 0 || (book.mode != 1 && book.mode != 2) || book.open < -2)
            return fail(QStringLiteral("book \"%1\" has a bad id, sys, cls, lxnr or open").arg(book.name));
        // The id alone must be unique, whatever the sys, because many requests name a book by id
        // only and book() then returns the first that matches.
        for (const Book &other : std::as_const(initial.books)) {
            if (other.id == book.id)
                return fail(QStringLiteral("book %1 appears twice").arg(book.id));
        }
        for (QDomElement unitNode = node.firstChildElement(QStringLiteral("unit")); !unitNode.isNull();
             unitNode = unitNode.nextSiblingElement(QStringLiteral("unit"))) {
            Unit unit;
            unit.id = attributeNumber(unitNode, "id");
            unit.name = unitNode.attribute(QStringLiteral("name"));
            if (unit.id < 0)
                return fail(QStringLiteral("unit \"%1\" has a bad id").arg(unit.name));
            for (QDomElement lessonNode = unitNode.firstChildElement(QStringLiteral("lesson")); !lessonNode.isNull();
                 lessonNode = lessonNode.nextSiblingElement(QStringLiteral("lesson"))) {
                WordList lesson;
                lesson.id = attributeNumber(lessonNode, "id");
                lesson.name = lessonNode.attribute(QStringLiteral("name"));
                if (lesson.id < 0 || lessonIds.contains(lesson.id))
                    return fail(QStringLiteral("lesson \"%1\" has a bad or repeated id").arg(lesson.name));
                lessonIds.insert(lesson.id);
                if (!readItems(lessonNode, book.sys, true, &lesson.items))
                    return false;
                // Each <cls> becomes a group of its own, and words() sends the groups back in the
                // same way. They are an offer of words: none belongs to the lesson until
                // addClassWords() copies it into the items.
                for (QDomElement clsNode = lessonNode.firstChildElement(QStringLiteral("cls")); !clsNode.isNull();
                     clsNode = clsNode.nextSiblingElement(QStringLiteral("cls"))) {
                    QList<ClassWord> words;
                    for (QDomElement wordNode = clsNode.firstChildElement(QStringLiteral("words")); !wordNode.isNull();
                         wordNode = wordNode.nextSiblingElement(QStringLiteral("words"))) {
                        ClassWord word{attributeNumber(wordNode, "topicid"), wordNode.attribute(QStringLiteral("word")),
                                       wordNode.attribute(QStringLiteral("ciyu")),
                                       wordNode.attribute(QStringLiteral("pinyin"))};
                        if (word.topicId < 0)
                            return fail(QStringLiteral("a class word of \"%1\" has a bad topicid").arg(lesson.name));
                        topTopicId = std::max(topTopicId, word.topicId);
                        words << word;
                    }
                    lesson.classes << words;
                }
                counted(&lesson);
                // A lesson may hold stored counts that its words do not give.
                const char *overrides[2][2] = {{"lxnr1passcnt", "lxnr1totalcnt"}, {"lxnr2passcnt", "lxnr2totalcnt"}};
                // The number counted from the items is the fallback for each attribute, so a
                // lesson may override one and keep the other three. With 2 of 5 counted and only
                // lxnr1totalcnt="8" given, character mode starts at 2 of 8.
                for (int mode = 0; mode < 2; ++mode) {
                    Counts &stored = lesson.stored[mode];
                    stored.passed = attributeNumber(lessonNode, overrides[mode][0], stored.passed);
                    stored.total = attributeNumber(lessonNode, overrides[mode][1], stored.total);
                    if (stored.passed < 0 || stored.total < 0)
                        return fail(QStringLiteral("lesson \"%1\" has a bad stored count").arg(lesson.name));
                }
                unit.lessons << lesson;
            }
            book.units << unit;
        }
        // Custom lists are read like lessons but have no class words and no overrides; their
        // counts at the start come from their items alone.
        for (QDomElement listNode = node.firstChildElement(QStringLiteral("custom")); !listNode.isNull();
             listNode = listNode.nextSiblingElement(QStringLiteral("custom"))) {
            WordList list;
            list.id = attributeNumber(listNode, "id");
            list.name = listNode.attribute(QStringLiteral("name"));
            if (list.id < 0 || listIds.contains(list.id))
                return fail(QStringLiteral("custom list \"%1\" has a bad or repeated id").arg(list.name));
            listIds.insert(list.id);
            if (!readItems(listNode, book.sys, true, &list.items))
                return false;
            counted(&list);
            book.lists << list;
        }
        // A book without <wrong> passes a null element here, which has no children, so its
        // wrong-word book starts empty and the load goes on.
        if (!readItems(node.firstChildElement(QStringLiteral("wrong")), book.sys, false, &book.wrong))
            return false;
        book.wrongStored = {countItems(book.wrong, 1), countItems(book.wrong, 2)};
        initial.books << book;
    }

    // Compares the ids as text, so only the plain decimal form matches: "7" finds book 7, "07"
    // does not. An empty or unknown text gives -1, and the callers tell the two apart by testing
    // for empty. It looks into initial.books, so the books must be read before it is called.
    auto bookIndex = [&initial](const QString &id) {
        for (qsizetype i = 0; i < initial.books.size(); ++i) {
            if (QString::number(initial.books.at(i).id) == id)
                return int(i);
        }
        return -1;
    };
    const QString startBook = root.attribute(QStringLiteral("book"));
    initial.chosen = bookIndex(startBook);
    if (!startBook.isEmpty() && initial.chosen < 0)
        return fail(QStringLiteral("no book %1 to start with").arg(startBook));
    // The start book of single accounts, by account name. An <account> with no book is stored as
    // -1 and starts with nothing chosen, even when the root names a start book. Of two entries
    // with the same name the later one counts.
    QHash<QString, int> startBooks;
    for (QDomElement node = root.firstChildElement(QStringLiteral("account")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("account"))) {
        const QString id = node.attribute(QStringLiteral("book"));
        const int index = bookIndex(id);
        if (!id.isEmpty() && index < 0)
            return fail(QStringLiteral("no book %1 to start with").arg(id));
        startBooks.insert(node.attribute(QStringLiteral("name")), index);
    }

    m_initial = initial;
    m_startBooks = startBooks;
    // The old accounts' progress goes with the old file; each gets a new copy of m_initial at its
    // next request. References handed out by state() end here.
    m_states.clear();
    // One above the highest list id of all books: with lists 3 and 7 the next is 8, and with none
    // it is 1. Testing for empty first matters, as there is no maximum to dereference in an empty
    // set.
    m_nextListId = listIds.isEmpty() ? 1 : *std::max_element(listIds.cbegin(), listIds.cend()) + 1;
    m_nextTopicId = topTopicId + 1;
    // Without the table the search still answers, with no readings, which
    // the client takes for characters it cannot add.
    if (m_pinyin.isEmpty())
        m_pinyin.load(PinyinTable::defaultPath());
    m_loaded = true;
    return true;
}

// The copy is made at the first request, not at sign-in. The account name matters only then, to
// find the start book; afterwards the number alone selects the State, and a book chosen since is
// kept.
DemoDictation::State &DemoDictation::state(int account, const QString &accountName)
{
    auto found = m_states.find(account);
    if (found == m_states.end()) {
        State fresh = m_initial;
        // A name without an <account> entry falls back to the root's start book, which may itself
        // be -1 for none.
        fresh.chosen = m_startBooks.value(accountName, m_initial.chosen);
        found = m_states.insert(account, fresh);
    }
    return *found;
}

// The session is checked once here, so the handlers can assume a valid account. Any number from 0
// up is one; a negative account is refused before state() could create an entry for it.
StandInReply DemoDictation::reply(const QString &tag, const QString &requestXml, int account,
                                  const QString &accountName)
{
    QDomDocument document;
    document.setContent(requestXml);
    const QDomElement request = document.documentElement();
    // The search is nobody's: it carries no session.
    if (tag == SearchTag)
        return searchWords(request);
    if (account < 0)
        return noSession();
    // A reference, not a copy: the handlers' changes have to reach m_states to be there at the
    // next request.
    State &own = state(account, accountName);

    if (tag == StudyListTag)
        return studyList(own);
    if (tag == ChooseBookTag)
        return chooseBook(own, request);
    if (tag == ModeTag)
        return setMode(own, request);
    if (tag == OpenTag)
        return setOpen(own, request);
    if (tag == ShowPassedTag)
        return setShowPassed(own, request);
    if (tag == VoiceTag)
        return setVoice(own, request);
    if (tag == ResetTag)
        return resetUnit(own, request);
    if (tag == AddListTag)
        return addList(own, request);
    if (tag == DeleteListTag)
        return deleteList(own, request);
    if (tag == WordsTag)
        return words(own, request);
    if (tag == WrongTag)
        return wrongWords(own, request);
    if (tag == DeleteWordsTag)
        return deleteListWords(own, request);
    if (tag == DeleteWrongTag)
        return deleteWrongWords(own, request);
    if (tag == AddClassWordsTag)
        return addClassWords(own, request);
    if (tag == AddWrongTag)
        return addWrongWords(own, request);
    if (tag == AddWordsTag)
        return addWords(own, request);
    if (tag == UploadRunTag)
        return uploadRun(own, request);
    if (tag == WrongBatchTag)
        return wrongBatch(own, request);
    if (tag == UploadWrongRunTag)
        return uploadWrongRun(own, request);
    if (tag == ReviewBatchTag)
        return reviewBatch(own, request);
    if (tag == UploadReviewTag)
        return uploadReview(own, request);
    // CountsTag is the one tag of handles() not tested above, so it is what remains here.
    return storeCounts(own, request);
}

// With withSys the request must name the book's sys too, and a wrong one counts as no such book.
// Without it, sys is set to a filler so that the test for absent values passes, and is then
// ignored. A malformed id also gives null, so callers answer it with noBook().
DemoDictation::Book *DemoDictation::book(State &state, const QDomElement &request, bool withSys)
{
    const std::optional<int> id = numberOf(request, QStringLiteral("id"));
    const std::optional<int> sys = withSys ? numberOf(request, QStringLiteral("sys")) : std::optional<int>(-1);
    if (!id || !sys)
        return nullptr;
    for (Book &book : state.books) {
        if (book.id == *id && (!withSys || book.sys == *sys))
            return &book;
    }
    return nullptr;
}

// Exactly one of customid and firstletterid must be filled. The comparison of the two isEmpty()
// results refuses both cases at once, neither filled and both filled. A customid of 5 with no
// firstletterid gives {true, 5}, a firstletterid of 5 alone gives {false, 5}.
std::optional<DemoDictation::ListRef> DemoDictation::listRef(const QDomElement &request)
{
    const QString listText = textOf(request, QStringLiteral("customid"));
    const QString lessonText = textOf(request, QStringLiteral("firstletterid"));
    if (listText.isEmpty() == lessonText.isEmpty())
        return std::nullopt;
    const std::optional<int> id = strictNumber(listText.isEmpty() ? lessonText : listText);
    if (!id)
        return std::nullopt;
    return ListRef{!listText.isEmpty(), *id};
}

StandInReply DemoDictation::noWordList(const ListRef &ref)
{
    return ref.custom ? noList() : noLesson();
}

// Builds the counts of a whole book in one mode: the wrong-word book first, then units with their
// lessons, then custom lists. Names are left out for setMode(), whose reply only refreshes
// numbers. The total of a custom list is called cnt, while lessons use totalcnt and units
// dytotalcnt.
QString DemoDictation::counters(const Book &book, int mode, bool withNames)
{
    const Counts &wrong = book.wrongCounts(mode);
    QString fields = element(QStringLiteral("passcnt"), wrong.passed) + element(QStringLiteral("totalcnt"), wrong.total);
    for (const Unit &unit : book.units) {
        const Counts sum = unit.counts(mode);
        fields += QStringLiteral("<dy>") + element(QStringLiteral("dyid"), unit.id);
        if (withNames)
            fields += element(QStringLiteral("dyname"), unit.name);
        fields += element(QStringLiteral("dypasscnt"), sum.passed) + element(QStringLiteral("dytotalcnt"), sum.total);
        for (const WordList &lesson : unit.lessons) {
            fields += QStringLiteral("<firstletter>") + element(QStringLiteral("firstletterid"), lesson.id);
            if (withNames)
                fields += element(QStringLiteral("name"), lesson.name);
            fields += element(QStringLiteral("passcnt"), lesson.counts(mode).passed)
                      + element(QStringLiteral("totalcnt"), lesson.counts(mode).total) + QStringLiteral("</firstletter>");
        }
        fields += QStringLiteral("</dy>");
    }
    for (const WordList &list : book.lists) {
        fields += QStringLiteral("<custom>") + element(QStringLiteral("customid"), list.id);
        if (withNames)
            fields += element(QStringLiteral("prjname"), list.name);
        fields += element(QStringLiteral("passcnt"), list.counts(mode).passed)
                  + element(QStringLiteral("cnt"), list.counts(mode).total) + QStringLiteral("</custom>");
    }
    return fields;
}

StandInReply DemoDictation::studyList(const State &state) const
{
    QString fields = element(QStringLiteral("getpass"), state.showPassed)
                     + element(QStringLiteral("svoice"), state.playSound)
                     + element(QStringLiteral("spinyin"), state.showPinyin);
    // The index is -1 while nothing is chosen, so it must be tested before it is used on the list.
    // The counts are those of the mode the chosen book was last set to.
    if (state.chosen >= 0) {
        const Book &chosen = state.books.at(state.chosen);
        fields += element(QStringLiteral("modelid"), chosen.id) + element(QStringLiteral("lxnr"), chosen.mode)
                  + element(QStringLiteral("open"), chosen.open) + counters(chosen, chosen.mode, true);
    } else {
        // Nothing chosen yet: the client opens the chooser at once.
        fields += element(QStringLiteral("modelid"), 0) + element(QStringLiteral("lxnr"), 1)
                  + element(QStringLiteral("open"), NoOpen) + element(QStringLiteral("passcnt"), 0)
                  + element(QStringLiteral("totalcnt"), 0);
    }
    // All books are listed, whether one is chosen or not. The add flag is 1 for the chosen one and
    // 0 for the others; with nothing chosen it is 0 throughout.
    for (qsizetype i = 0; i < state.books.size(); ++i) {
        const Book &book = state.books.at(i);
        fields += QStringLiteral("<item>") + element(QStringLiteral("id"), book.id)
                  + element(QStringLiteral("name"), book.name) + element(QStringLiteral("sys"), book.sys)
                  + element(QStringLiteral("cls"), book.cls) + element(QStringLiteral("add"), i == state.chosen ? 1 : 0)
                  + QStringLiteral("</item>");
    }
    return StandInReply::success(fields);
}

StandInReply DemoDictation::chooseBook(State &state, const QDomElement &request)
{
    const Book *found = book(state, request, true);
    if (!found)
        return noBook();
    // The choice is kept as an index, which stays right when a State is copied, where a pointer
    // would still lead into the old list. The subtraction needs both pointers in the same array:
    // book() has walked the list for writing and so already separated it from the one shared with
    // m_initial.
    state.chosen = int(found - state.books.data());
    return studyList(state);
}

StandInReply DemoDictation::setMode(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> mode = numberOf(request, QStringLiteral("lxnr"));
    if (!mode || (*mode != 1 && *mode != 2))
        return badValue();
    // The mode belongs to the book, not to the account as a whole, so another book keeps its own.
    // It is set before the reply is built, because the counts sent back are those of the new mode.
    found->mode = *mode;
    return StandInReply::success(counters(*found, found->mode, false));
}

StandInReply DemoDictation::setOpen(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> open = numberOf(request, QStringLiteral("open"), true);
    // The upper limit is the number of units: with three of them -2 to 2 are accepted, and with
    // none only -2 and -1.
    if (!open || *open < -2 || *open >= found->units.size())
        return badValue();
    found->open = *open;
    return StandInReply::success();
}

StandInReply DemoDictation::setShowPassed(State &state, const QDomElement &request)
{
    const std::optional<int> showPassed = flagOf(request, QStringLiteral("getpass"));
    if (!showPassed)
        return badValue();
    state.showPassed = *showPassed;
    return StandInReply::success();
}

StandInReply DemoDictation::setVoice(State &state, const QDomElement &request)
{
    const std::optional<int> showPinyin = flagOf(request, QStringLiteral("spinyin"));
    const std::optional<int> playSound = flagOf(request, QStringLiteral("svoice"));
    // Both switches are needed before either is stored, so a bad second value cannot leave the
    // first one changed.
    if (!showPinyin || !playSound)
        return badValue();
    state.showPinyin = *showPinyin;
    state.playSound = *playSound;
    return StandInReply::success();
}

// Takes a group for each lesson to reset, although the request names no unit. Words and records
// are cleared here, but the new counts are the ones the client sends with each group.
StandInReply DemoDictation::resetUnit(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    // Every group is checked before any lesson changes.
    QList<std::pair<WordList *, std::array<Counts, 2>>> resets;
    for (QDomElement group = request.firstChildElement(QStringLiteral("group")); !group.isNull();
         group = group.nextSiblingElement(QStringLiteral("group"))) {
        const std::optional<int> lessonId = numberOf(group, QStringLiteral("firstletterid"));
        const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(group);
        if (!lessonId || !counts)
            return badValue();
        WordList *lesson = found->lesson(*lessonId);
        if (!lesson)
            return noLesson();
        resets.append({lesson, *counts});
    }
    for (auto &[lesson, counts] : resets) {
        for (Item &item : lesson->items) {
            item.passed = false;
            // Each character gets the mark 2 here, not the 0 of a word just added: a phrase of two
            // characters becomes "2,2". The length still equals that of the phrase.
            item.record = QStringList(item.ciyu.size(), QStringLiteral("2")).join(QLatin1Char(','));
        }
        lesson->stored = counts;
    }
    return StandInReply::success();
}

StandInReply DemoDictation::addList(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    WordList list;
    list.name = textOf(request, QStringLiteral("prjname"));
    if (list.name.isEmpty())
        return StandInReply::refused(QStringLiteral("自定义练习名称不能为空"));
    // Names are compared within this book only; another book, or the same book of another account,
    // may have a list of that name.
    if (std::any_of(found->lists.cbegin(), found->lists.cend(),
                    [&list](const WordList &other) { return other.name == list.name; }))
        return StandInReply::refused(QStringLiteral("自定义练习名称已存在"));
    // Ids are never reused, across accounts too.
    list.id = m_nextListId++;
    found->lists.prepend(list);
    return StandInReply::success(element(QStringLiteral("prjid"), list.id));
}

// The request names no book, so all books of the account are searched. At most one list can match,
// as list ids are unique in the file and new ones come from a counter that only rises. Other
// accounts hold their own copies and keep the list.
StandInReply DemoDictation::deleteList(State &state, const QDomElement &request)
{
    const std::optional<int> listId = numberOf(request, QStringLiteral("customid"));
    if (!listId)
        return badValue();
    for (Book &book : state.books) {
        const auto found = std::find_if(book.lists.cbegin(), book.lists.cend(),
                                        [&listId](const WordList &list) { return list.id == *listId; });
        if (found != book.lists.cend()) {
            book.lists.erase(found);
            return StandInReply::success();
        }
    }
    return noList();
}

// Sends the list's own words first and then the class words on offer, one <cls> for each group. A
// custom list has no such groups, so its reply ends with the items. Nothing is changed.
StandInReply DemoDictation::words(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<ListRef> ref = listRef(request);
    if (!ref)
        return badValue();
    const WordList *list = found->wordList(*ref);
    if (!list)
        return noWordList(*ref);

    QString fields;
    for (const Item &item : list->items)
        fields += itemElement(item);
    for (const QList<ClassWord> &words : list->classes) {
        fields += QStringLiteral("<cls>");
        for (const ClassWord &word : words) {
            fields += QStringLiteral("<words>") + element(QStringLiteral("topicid"), word.topicId)
                      + element(QStringLiteral("word"), word.word) + element(QStringLiteral("pinyin"), word.pinyin)
                      + element(QStringLiteral("ciyu"), word.ciyu) + QStringLiteral("</words>");
        }
        fields += QStringLiteral("</cls>");
    }
    return StandInReply::success(fields);
}

// Replaces the counts of one list and leaves its words alone. This is how numbers stay in step
// after a request that changes words without carrying counts.
StandInReply DemoDictation::storeCounts(State &state, const QDomElement &request)
{
    Book *found = book(state, request, true);
    if (!found)
        return noBook();
    const std::optional<ListRef> ref = listRef(request);
    const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(request);
    if (!ref || !counts)
        return badValue();
    WordList *list = found->wordList(*ref);
    if (!list)
        return noWordList(*ref);
    list->stored = *counts;
    return StandInReply::success();
}

QString DemoDictation::itemElement(const Item &item)
{
    return QStringLiteral("<item>") + element(QStringLiteral("topicid"), item.topicId)
           + element(QStringLiteral("word"), item.word) + element(QStringLiteral("pinyin"), item.pinyin)
           + element(QStringLiteral("ciyu"), item.ciyu) + element(QStringLiteral("pass"), item.passed ? 1 : 0)
           + element(QStringLiteral("sys"), item.sys) + element(QStringLiteral("cyrecord"), item.record)
           + QStringLiteral("</item>");
}

StandInReply DemoDictation::wrongWords(State &state, const QDomElement &request)
{
    const Book *found = book(state, request, false);
    if (!found)
        return noBook();
    QString fields;
    for (const Item &item : found->wrong)
        fields += itemElement(item);
    return StandInReply::success(fields);
}

// The words leave the lesson or custom list only. The wrong-word book keeps its items here, yet
// its four counts are part of the request and are stored as well.
StandInReply DemoDictation::deleteListWords(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<ListRef> ref = listRef(request);
    const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(request);
    const std::optional<std::array<Counts, 2>> wrongCounts = countsOf<Counts>(request, QStringLiteral("_ct"));
    const std::optional<QList<std::pair<int, int>>> pairs = pairsOf(request);
    if (!ref || !counts || !wrongCounts || !pairs)
        return badValue();
    WordList *list = found->wordList(*ref);
    if (!list)
        return noWordList(*ref);
    // The client sends the pairs of every item it took out, matched or not.
    list->items.removeIf([&pairs](const Item &item) { return pairs->contains({item.topicId, item.sys}); });
    list->stored = *counts;
    found->wrongStored = *wrongCounts;
    return StandInReply::success();
}

StandInReply DemoDictation::deleteWrongWords(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<std::array<Counts, 2>> wrongCounts = countsOf<Counts>(request, QStringLiteral("_ct"));
    const std::optional<QList<std::pair<int, int>>> pairs = pairsOf(request);
    if (!wrongCounts || !pairs)
        return badValue();
    // Removes every item with a matching pair, since load() allows a pair to occur more than once
    // in the wrong-word book. The lesson's own item stays where it is.
    found->wrong.removeIf([&pairs](const Item &item) { return pairs->contains({item.topicId, item.sys}); });
    found->wrongStored = *wrongCounts;
    return StandInReply::success();
}

StandInReply DemoDictation::addClassWords(State &state, const QDomElement &request)
{
    Book *found = book(state, request, true);
    if (!found)
        return noBook();
    const std::optional<int> lessonId = numberOf(request, QStringLiteral("firstletterid"));
    const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(request);
    if (!lessonId || !counts)
        return badValue();
    WordList *lesson = found->lesson(*lessonId);
    if (!lesson)
        return noLesson();
    // Every class word is found before the lesson changes.
    QList<const ClassWord *> words;
    for (const QString &text : textOf(request, QStringLiteral("topicid")).split(QLatin1Char(','))) {
        // One class word may be named again and again; the lesson must not
        // grow without bound from one request.
        if (words.size() >= MaxUploadItems)
            return badValue();
        const std::optional<int> topicId = strictNumber(text);
        if (!topicId)
            return badValue();
        const ClassWord *word = nullptr;
        // Searches the groups in file order and takes the first hit, so a topicid that occurs in
        // two groups gives the word of the earlier one.
        for (const QList<ClassWord> &cls : std::as_const(lesson->classes)) {
            const auto at = std::find_if(cls.cbegin(), cls.cend(),
                                         [&topicId](const ClassWord &each) { return each.topicId == *topicId; });
            if (at != cls.cend()) {
                word = &*at;
                break;
            }
        }
        if (!word)
            return noClassWord();
        words << word;
    }
    // The new items are the lesson's own, with sys 0 and ids never given before.
    QStringList ids;
    QList<Item> added;
    for (const ClassWord *word : std::as_const(words)) {
        Item item;
        // The new item does not take over the class word's topicid. Naming 12 twice therefore adds
        // two items with different ids, both of which can be deleted or uploaded separately, and
        // the class word stays on offer.
        item.topicId = m_nextTopicId++;
        item.word = word->word;
        item.ciyu = word->ciyu;
        item.pinyin = word->pinyin;
        item.record = unwrittenRecord(word->ciyu);
        added << item;
        ids << QString::number(item.topicId);
    }
    lesson->items << added;
    lesson->stored = *counts;
    // The ids come in the order in which the request named the words, so the client can match them
    // up by position.
    return StandInReply::success(element(QStringLiteral("addid"), ids.join(QLatin1Char(','))));
}

StandInReply DemoDictation::addWrongWords(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    QList<Item> added;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        Item item;
        item.word = textOf(node, QStringLiteral("word"));
        item.ciyu = textOf(node, QStringLiteral("ciyu"));
        item.pinyin = textOf(node, QStringLiteral("pinyin"));
        // The word to practise must occur in its phrase. One item that breaks this refuses the
        // whole request, before an id is used or the book changes.
        if (item.word.isEmpty() || !item.ciyu.contains(item.word))
            return badValue();
        item.record = unwrittenRecord(item.ciyu);
        added << item;
    }
    // Each word goes in front of the one before, as the client puts them;
    // the counts wait for the registration that follows.
    QStringList ids;
    // Ids follow the order of the request while the book ends up reversed. Two words sent as A and
    // B, with 50 as the next id, answer "50,51", and the book then begins with B (51) followed by
    // A (50).
    for (Item &item : added) {
        item.topicId = m_nextTopicId++;
        found->wrong.prepend(item);
        ids << QString::number(item.topicId);
    }
    return StandInReply::success(element(QStringLiteral("addid"), ids.join(QLatin1Char(','))));
}

// Adds words the client made up itself to a lesson or custom list. Unlike addWrongWords() it puts
// them at the end, in the order sent, and stores counts for both the list and the wrong-word book
// in the same step.
StandInReply DemoDictation::addWords(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<ListRef> ref = listRef(request);
    const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(request);
    const std::optional<std::array<Counts, 2>> wrongCounts = countsOf<Counts>(request, QStringLiteral("_ct"));
    if (!ref || !counts || !wrongCounts)
        return badValue();
    WordList *list = found->wordList(*ref);
    if (!list)
        return noWordList(*ref);
    QList<Item> added;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        if (added.size() >= MaxUploadItems)
            return badValue();
        Item item;
        item.word = textOf(node, QStringLiteral("word"));
        item.ciyu = textOf(node, QStringLiteral("ciyu"));
        item.pinyin = textOf(node, QStringLiteral("pinyin"));
        if (item.word.isEmpty() || !item.ciyu.contains(item.word))
            return badValue();
        item.record = unwrittenRecord(item.ciyu);
        added << item;
    }
    QStringList ids;
    // Ids are given in a second pass, once all items have been read, so a bad item late in the
    // request costs no ids.
    for (Item &item : added) {
        item.topicId = m_nextTopicId++;
        ids << QString::number(item.topicId);
    }
    list->items << added;
    list->stored = *counts;
    found->wrongStored = *wrongCounts;
    return StandInReply::success(element(QStringLiteral("addid"), ids.join(QLatin1Char(','))));
}

StandInReply DemoDictation::searchWords(const QDomElement &request) const
{
    // Each comma ends a word, so an empty one between two commas or after
    // the last stays a word of no characters.
    QString fields;
    for (const QString &word : textOf(request, QStringLiteral("words")).split(QLatin1Char(','))) {
        QString items;
        // Goes by whole code points, not by QChar: a rare character that takes two QChars in the
        // text stays one item with its own readings. Split into halves it would be found under
        // neither.
        for (const char32_t character : word.toUcs4()) {
            QString item = element(QStringLiteral("word"), QString::fromUcs4(&character, 1));
            // A character may have several readings and gets a <pinyin> for each. One without any
            // still gets its item, so the items keep matching the characters of the word by
            // position.
            for (const QString &reading : m_pinyin.readings(character))
                item += element(QStringLiteral("pinyin"), reading);
            items += QStringLiteral("<item>") + item + QStringLiteral("</item>");
        }
        fields += QStringLiteral("<words>") + items + QStringLiteral("</words>");
    }
    return StandInReply::success(fields);
}

// Stores the result of a dictation over one list. With txlx 1 the pass flags and records go into
// the list; with 0 the list's words stay as they are. In both cases a word with a wrongcnt above 0
// goes into the wrong-word book. The counts sent replace those of the list and of the wrong-word
// book.
StandInReply DemoDictation::uploadRun(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> type = flagOf(request, QStringLiteral("txlx"));
    const std::optional<int> usedTime = numberOf(request, QStringLiteral("usedtime"));
    const std::optional<ListRef> ref = listRef(request);
    const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(request);
    const std::optional<std::array<Counts, 2>> wrongCounts = countsOf<Counts>(request, QStringLiteral("_ct"));
    if (!type || !usedTime || !ref || !counts || !wrongCounts)
        return badValue();
    WordList *list = found->wordList(*ref);
    if (!list)
        return noWordList(*ref);

    // Every item is read before anything changes.
    struct Result
    {
        int topicId = 0, sys = 0, wrong = 0;
        bool passed = false;
        QString record;
    };
    QList<Result> results;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        if (results.size() >= MaxUploadItems)
            return badValue();
        const std::optional<int> topicId = numberOf(node, QStringLiteral("topicid"));
        const std::optional<int> sys = numberOf(node, QStringLiteral("sys"));
        const std::optional<int> pass = flagOf(node, QStringLiteral("pass"));
        const std::optional<int> done = numberOf(node, QStringLiteral("docnt"));
        const std::optional<int> wrong = numberOf(node, QStringLiteral("wrongcnt"));
        const QString record = textOf(node, QStringLiteral("cyrecord"));
        if (!topicId || !sys || !pass || !done || !wrong)
            return badValue();
        // An empty record is let through here. Splitting an empty text gives one empty part, not
        // zero parts, and that part would be refused as an unknown mark.
        for (const QString &mark : record.isEmpty() ? QStringList() : record.split(QLatin1Char(','))) {
            if (mark != QLatin1String("0") && mark != QLatin1String("1") && mark != QLatin1String("2"))
                return badValue();
        }
        results << Result{*topicId, *sys, *wrong, *pass == 1, record};
    }

    for (const Result &result : std::as_const(results)) {
        // Topicid and sys together select the item. A result for a word the list does not hold is
        // skipped, also for the wrong-word book, which could only copy it from here.
        const auto item = std::find_if(list->items.begin(), list->items.end(), [&result](const Item &each) {
            return each.topicId == result.topicId && each.sys == result.sys;
        });
        if (item == list->items.end())
            continue;
        // A record of another length than the phrase is not kept.
        if (*type == 1 && result.record.split(QLatin1Char(',')).size() == item->ciyu.size()) {
            item->passed = result.passed;
            item->record = result.record;
        }
        if (result.wrong <= 0)
            continue;
        const auto inBook = std::find_if(found->wrong.begin(), found->wrong.end(), [&result](const Item &each) {
            return each.topicId == result.topicId && each.sys == result.sys;
        });
        // A word already in the book keeps its place and starts over, even if it had been passed.
        // Adding it again would give the book two items with one pair.
        if (inBook != found->wrong.end()) {
            inBook->passed = false;
            inBook->record = unwrittenRecord(inBook->ciyu);
        } else {
            // The copy is taken after the list's item was updated, so pass flag and record must be
            // reset. Example: a two-character phrase sent with pass 1, record "1,1" and wrongcnt 2
            // is passed in the list, while its copy in the book is not passed and has "0,0".
            Item word = *item;
            word.passed = false;
            word.record = unwrittenRecord(word.ciyu);
            found->wrong.prepend(word);
        }
    }
    // Stored even when no item matched: the numbers are the client's account of the run, not
    // derived from the loop above.
    list->stored = *counts;
    found->wrongStored = *wrongCounts;
    return StandInReply::success();
}

namespace {

// A batch never holds more words than this, whatever cntpertime asks.
constexpr int MaxBatch = 20;
// A review names no more lessons than a unit holds.
constexpr int MaxReviewGroups = 200;

// One result entry of an upload's items.
struct RunResult
{
    int topicId = 0, sys = 0, wrong = 0;
    bool passed = false;
    QString record;
};

// Every item of an upload, read before anything changes; none when one is
// not well-formed or there are too many.
std::optional<QList<RunResult>> resultsOf(const QDomElement &request)
{
    QList<RunResult> results;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        if (results.size() >= MaxUploadItems)
            return std::nullopt;
        const std::optional<int> topicId = numberOf(node, QStringLiteral("topicid"));
        const std::optional<int> sys = numberOf(node, QStringLiteral("sys"));
        const std::optional<int> pass = flagOf(node, QStringLiteral("pass"));
        const std::optional<int> done = numberOf(node, QStringLiteral("docnt"));
        const std::optional<int> wrong = numberOf(node, QStringLiteral("wrongcnt"));
        const QString record = textOf(node, QStringLiteral("cyrecord"));
        if (!topicId || !sys || !pass || !done || !wrong)
            return std::nullopt;
        for (const QString &mark : record.isEmpty() ? QStringList() : record.split(QLatin1Char(','))) {
            if (mark != QLatin1String("0") && mark != QLatin1String("1") && mark != QLatin1String("2"))
                return std::nullopt;
        }
        results << RunResult{*topicId, *sys, *wrong, *pass == 1, record};
    }
    return results;
}

// The batch size a request asks for, within what the service gives.
std::optional<int> batchSize(const QDomElement &request)
{
    const std::optional<int> asked = numberOf(request, QStringLiteral("cntpertime"));
    if (!asked)
        return std::nullopt;
    return std::min(*asked, MaxBatch);
}

} // namespace

// Picks the next words to practise from the front of the wrong-word book, where the newest
// additions are. Nothing is marked as handed out: the same request gives the same words until an
// upload changes them.
StandInReply DemoDictation::wrongBatch(State &state, const QDomElement &request)
{
    const Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> size = batchSize(request);
    const std::optional<int> withPassed = flagOf(request, QStringLiteral("getpass"));
    if (!size || !withPassed)
        return badValue();
    // The book's own order; passed words only when the pupil shows them.
    QString fields;
    int taken = 0;
    for (const Item &item : found->wrong) {
        if (taken >= *size)
            break;
        // Skipped words do not count towards the batch. With size 2 and the first of four words
        // passed, the second and third are sent.
        if (item.passed && *withPassed != 1)
            continue;
        fields += itemElement(item);
        ++taken;
    }
    return StandInReply::success(fields);
}

// Stores the result of a run over the wrong-word book itself. A passed word is marked but stays in
// the book until deleteWrongWords() takes it out, and no lesson or custom list is touched.
StandInReply DemoDictation::uploadWrongRun(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> type = flagOf(request, QStringLiteral("txlx"));
    const std::optional<std::array<Counts, 2>> wrongCounts = countsOf<Counts>(request, QStringLiteral("_ct"));
    const std::optional<QList<RunResult>> results = resultsOf(request);
    if (!type || !wrongCounts || !results)
        return badValue();
    for (const RunResult &result : *results) {
        // A word written right on paper keeps what the book held.
        if (*type == 0 && result.wrong <= 0)
            continue;
        const auto item = std::find_if(found->wrong.begin(), found->wrong.end(), [&result](const Item &each) {
            return each.topicId == result.topicId && each.sys == result.sys;
        });
        // The test for the end must come first, as the second half reads the item. A word no
        // longer in the book, or a record whose number of marks differs from the phrase, leaves
        // the book unchanged, and the remaining results still count.
        if (item == found->wrong.end() || result.record.split(QLatin1Char(',')).size() != item->ciyu.size())
            continue;
        item->passed = result.passed;
        item->record = result.record;
    }
    found->wrongStored = *wrongCounts;
    return StandInReply::success();
}

// Collects words from all lessons of one unit for a review. It reads only the items' pass flags
// and not the stored counts, so a lesson whose counts say otherwise still gives its open words.
StandInReply DemoDictation::reviewBatch(State &state, const QDomElement &request)
{
    const Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> unitId = numberOf(request, QStringLiteral("dyid"));
    const std::optional<int> size = batchSize(request);
    if (!unitId || !size)
        return badValue();
    const auto unit = std::find_if(found->units.cbegin(), found->units.cend(),
                                   [&unitId](const Unit &each) { return each.id == *unitId; });
    if (unit == found->units.cend())
        return StandInReply::refused(QStringLiteral("单元不存在"));
    // The unit's words not yet passed, in lesson order, each once.
    QString fields;
    QSet<std::pair<int, int>> taken;
    for (const WordList &lesson : unit->lessons) {
        for (const Item &item : lesson.items) {
            // Tested before each word, so a full batch ends both loops at once. If the unit runs
            // out first, the batch is simply shorter, down to an empty but successful reply.
            if (taken.size() >= *size)
                return StandInReply::success(fields);
            if (item.passed || taken.contains({item.topicId, item.sys}))
                continue;
            taken.insert({item.topicId, item.sys});
            fields += itemElement(item);
        }
    }
    return StandInReply::success(fields);
}

// Stores a review that may cover several lessons of the book. The results form one list for all of
// them, while the groups say which lessons were covered and bring their counts. There is no txlx
// here: the results go into the lessons in any case.
StandInReply DemoDictation::uploadReview(State &state, const QDomElement &request)
{
    Book *found = book(state, request, false);
    if (!found)
        return noBook();
    const std::optional<int> usedTime = numberOf(request, QStringLiteral("usedtime"));
    const std::optional<std::array<Counts, 2>> wrongCounts = countsOf<Counts>(request, QStringLiteral("_ct"));
    const std::optional<QList<RunResult>> results = resultsOf(request);
    if (!usedTime || !wrongCounts || !results)
        return badValue();
    // Every group names a lesson of the book with its four counts.
    QList<std::pair<WordList *, std::array<Counts, 2>>> groups;
    for (QDomElement node = request.firstChildElement(QStringLiteral("group")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("group"))) {
        if (groups.size() >= MaxReviewGroups)
            return badValue();
        const std::optional<int> lessonId = numberOf(node, QStringLiteral("firstletterid"));
        const std::optional<std::array<Counts, 2>> counts = countsOf<Counts>(node);
        if (!lessonId || !counts)
            return badValue();
        WordList *lesson = found->lesson(*lessonId);
        if (!lesson)
            return noLesson();
        // Pointers into the book's units. They stay valid to the end of the method, because below
        // only the wrong-word book gains items.
        groups.append({lesson, *counts});
    }

    for (const RunResult &result : *results) {
        const Item *source = nullptr;
        // Looks through every named lesson and does not stop at the first hit, so each lesson that
        // holds the word is updated. The first one found serves as source for the wrong-word book.
        for (const auto &[lesson, counts] : std::as_const(groups)) {
            const auto item = std::find_if(lesson->items.begin(), lesson->items.end(), [&result](const Item &each) {
                return each.topicId == result.topicId && each.sys == result.sys;
            });
            if (item == lesson->items.end())
                continue;
            if (!source)
                source = &*item;
            // A record of another length than the phrase is not kept.
            if (result.record.split(QLatin1Char(',')).size() == item->ciyu.size()) {
                item->passed = result.passed;
                item->record = result.record;
            }
        }
        // Without a source the word is in none of the named lessons. Its phrase and pinyin are
        // then unknown, as the upload carries only ids and results, so there is nothing to put
        // into the book.
        if (result.wrong <= 0 || !source)
            continue;
        const auto inBook = std::find_if(found->wrong.begin(), found->wrong.end(), [&result](const Item &each) {
            return each.topicId == result.topicId && each.sys == result.sys;
        });
        if (inBook != found->wrong.end()) {
            inBook->passed = false;
            inBook->record = unwrittenRecord(inBook->ciyu);
        } else {
            Item word = *source;
            word.passed = false;
            word.record = unwrittenRecord(word.ciyu);
            found->wrong.prepend(word);
        }
    }
    // Each lesson gets the counts of its own group, after all results are in. If a lesson was
    // named twice, the later group's counts remain.
    for (const auto &[lesson, counts] : std::as_const(groups))
        lesson->stored = counts;
    found->wrongStored = *wrongCounts;
    return StandInReply::success();
}
