/*
 * Turns the results of one dictation run into changes of the shared model and one user.DX_UplTx
 * request. FunUpData fixes the order: the results go into the list's record and the wrong-word
 * book, the counter then runs over the changed data, and the request carries those counts together
 * with the entries. When the reply succeeds, readReply puts the counts kept in obj_Counts into the
 * model. The book is a set of parallel global arrays in which one index is one word, so the
 * helpers at the top work out how much of them is valid and change them together.
 */
#include "LanguageListen/Net/ListSituation.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace {

using V = Var_LanguageListen;

// The values {1, 0, 2} become "1,0,2", and an empty list becomes an empty string.
QString joined(const QList<int> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(','));
}

// The entries every array holds; a short array ends the record there.
int entryCount(const ListenUpData &data)
{
    // The smallest value wins: an examnum of 5 with only 3 values in exampass gives 3, so entries
    // 3 and 4 are neither written nor sent. A negative examnum gives 0.
    return int(std::max<qsizetype>(0, std::min({qsizetype(data.examnum), data.examid.size(), data.examsys.size(),
                                                data.examdonum.size(), data.examwrongnum.size(),
                                                data.exampass.size(), data.exampassresult.size()})));
}

// The valid part of the book: entries behind the count are left over.
int bookCount()
{
    // LL_WrongExam_Word and the two pinyin arrays do not limit the count, as the code here never
    // reads them by index and prependToBook brings them to length itself.
    return int(std::max<qsizetype>(0, std::min({qsizetype(V::LL_WrongExam_Num), V::LL_WrongExam_Id.size(),
                                                V::LL_WrongExam_Sys.size(), V::LL_WrongExam_Words.size(),
                                                V::LL_WrongExam_Pass.size(), V::LL_WrongExam_PassResult.size()})));
}

// A word is identified by topicid and sys together, so the same topicid under another sys is a
// different word. Of several matches the one nearest the front is found.
int bookIndexOf(int topicid, int sys)
{
    const int num = bookCount();
    for (int k = 0; k < num; ++k) {
        if (V::LL_WrongExam_Id.at(k) == topicid && V::LL_WrongExam_Sys.at(k) == sys)
            return k;
    }
    return -1;
}

// The texts a new book entry needs, gathered first so that prependToBook need not know which
// source they came from.
struct BookWord
{
    QString word, pinyin, pinyinOther, words;
};

bool bookWordOfRecord(const DictationListRecord *record, int at, BookWord *out)
{
    // Word and phrase must be there, while missing pinyin only becomes an empty string through
    // value(). On false, out is left untouched, so the caller can try the next source with the
    // same variable.
    if (!record || at < 0 || at >= record->examword.size() || at >= record->examwords.size())
        return false;
    *out = {record->examword.at(at), record->exampinyin.value(at), record->exampinyinother.value(at),
            record->examwords.at(at)};
    return true;
}

bool bookWordOfRunSet(int topicid, int sys, BookWord *out)
{
    // A negative LL_Exam_Num counts as 0. The pinyin arrays are left out of the minimum because
    // they are read with value(), which tolerates a short array.
    const qsizetype num = std::min({qsizetype(std::max(V::LL_Exam_Num, 0)), V::LL_Exam_Id.size(),
                                    V::LL_Exam_Sys.size(), V::LL_Exam_Word.size(), V::LL_Exam_Words.size()});
    for (qsizetype k = 0; k < num; ++k) {
        if (V::LL_Exam_Id.at(k) == topicid && V::LL_Exam_Sys.at(k) == sys) {
            *out = {V::LL_Exam_Word.at(k), V::LL_Exam_Pinyin.value(k), V::LL_Exam_Pinyin_Other.value(k),
                    V::LL_Exam_Words.at(k)};
            return true;
        }
    }
    return false;
}

void prependToBook(int topicid, int sys, const BookWord &word)
{
    const int num = bookCount();
    // Cutting or filling each array to the valid count before the prepend keeps one index meaning
    // one word. With a count of 2, an id array of 5 and a pinyin array of 1 both become 2 long and
    // then 3; without the resize the new pinyin would line up but the older entries would not
    // share a common end.
    const auto front = [num](auto &list, const auto &value) {
        list.resize(num);
        list.prepend(value);
    };
    front(V::LL_WrongExam_Id, topicid);
    front(V::LL_WrongExam_Word, word.word);
    front(V::LL_WrongExam_Pinyin, word.pinyin);
    front(V::LL_WrongExam_Pinyin_Other, word.pinyinOther);
    front(V::LL_WrongExam_Words, word.words);
    front(V::LL_WrongExam_Pass, 0);
    front(V::LL_WrongExam_Sys, sys);
    front(V::LL_WrongExam_PassResult, DictationItem::readPassResult(QString(), word.words));
    V::LL_WrongExam_Num = num + 1;
}

} // namespace

ListSituation::ListSituation(const ListenUpData &data)
    : ApiRequest(data.funsuccess, data.funfailure, nullptr)
    , obj_Data(data)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
{
    // Cut down once to the complete entries, so the sending loop can index all the arrays of an
    // entry without further checks.
    obj_Data.examnum = entryCount(data);
}

void ListSituation::FunWriteResults(const ListenUpData &data, DictationListRecord *record)
{
    // Counted here as well, because this method is static and can be given data that never went
    // through the constructor.
    const int num = entryCount(data);
    for (int i = 0; i < num; ++i) {
        const int topicid = data.examid.at(i);
        const int sys = data.examsys.at(i);
        const int at = record ? record->indexOf(topicid, sys) : -1;
        // For other types the list stays as it is, but the entry still goes on to the book below.
        // An item missing from the record has at = -1 and is passed over in the same way.
        if (data.type == 1 && at >= 0 && at < record->exampass.size() && at < record->exampassresult.size()) {
            record->exampass[at] = data.exampass.at(i);
            record->exampassresult[at] = data.exampassresult.at(i);
        }
        // An entry without a wrong answer ends here, so a correct answer neither adds a word to
        // the book nor marks one there as passed.
        if (data.examwrongnum.at(i) <= 0)
            continue;
        // Looked up for every entry, since an earlier one may have put a word in front and moved
        // the others by one. It also keeps a word that occurs twice in the data from entering the
        // book twice.
        const int inBook = bookIndexOf(topicid, sys);
        if (inBook >= 0) {
            V::LL_WrongExam_Pass[inBook] = 0;
            V::LL_WrongExam_PassResult[inBook] =
                DictationItem::readPassResult(QString(), V::LL_WrongExam_Words.at(inBook));
            continue;
        }
        BookWord word;
        // The record is asked first, and the run set only when the record no longer holds the
        // item. If neither knows the word, the book stays unchanged.
        if (bookWordOfRecord(record, at, &word) || bookWordOfRunSet(topicid, sys, &word))
            prependToBook(topicid, sys, word);
    }
}

void ListSituation::FunUpData(const std::shared_ptr<DictationListRecord> &record,
                              const std::function<Counts()> &counter, const QString &firstLetterId,
                              const QString &customId)
{
    // Writing has to come before counting: a word newly put into the book by this run must already
    // be in the totals that are sent, or the server would be told the state before the run.
    FunWriteResults(obj_Data, record.get());
    obj_Counts = counter();

    RequestEnvelope envelope(QStringLiteral("user.DX_UplTx"));
    // Fields with lxnr1 carry the counts of single words and those with lxnr2 the counts of
    // phrases; the ending _ct marks the wrong-word book's counts, the others are the list's.
    envelope.add(QStringLiteral("uid"), str_Session)
        .add(QStringLiteral("id"), int_BookId)
        .add(QStringLiteral("txlx"), obj_Data.type)
        .add(QStringLiteral("firstletterid"), firstLetterId)
        .add(QStringLiteral("customid"), customId)
        .add(QStringLiteral("usedtime"), obj_Data.usertime)
        .add(QStringLiteral("lxnr1totalcnt"), obj_Counts.listWordTotal)
        .add(QStringLiteral("lxnr1passcnt"), obj_Counts.listWordPass)
        .add(QStringLiteral("lxnr2totalcnt"), obj_Counts.listWordsTotal)
        .add(QStringLiteral("lxnr2passcnt"), obj_Counts.listWordsPass)
        .add(QStringLiteral("lxnr1totalcnt_ct"), obj_Counts.bookWordTotal)
        .add(QStringLiteral("lxnr1passcnt_ct"), obj_Counts.bookWordPass)
        .add(QStringLiteral("lxnr2totalcnt_ct"), obj_Counts.bookWordsTotal)
        .add(QStringLiteral("lxnr2passcnt_ct"), obj_Counts.bookWordsPass);
    for (int i = 0; i < obj_Data.examnum; ++i)
        envelope.addGroup(QStringLiteral("item"),
                          {{QStringLiteral("topicid"), QString::number(obj_Data.examid.at(i))},
                           {QStringLiteral("pass"), QString::number(obj_Data.exampass.at(i))},
                           {QStringLiteral("docnt"), QString::number(obj_Data.examdonum.at(i))},
                           {QStringLiteral("wrongcnt"), QString::number(obj_Data.examwrongnum.at(i))},
                           {QStringLiteral("cyrecord"), joined(obj_Data.exampassresult.at(i))},
                           {QStringLiteral("sys"), QString::number(obj_Data.examsys.at(i))}});
    str_UpData = envelope.toString();
    send();
}

void ListSituation::FunFailLater()
{
    // The zero timer fires only after control is back in the event loop, so the derived
    // constructor has finished by then. With this as the timer's context, the call is dropped if
    // the object is deleted first.
    QTimer::singleShot(0, this, [this] { failUnreadable(); });
}

void ListSituation::FunStoreBookCounts() const
{
    // The reply can arrive after another book was chosen, and that book's numbers must not be
    // overwritten with these.
    if (V::LL_BookId != int_BookId)
        return;
    // The mode is read now, not when the request was sent. Both pairs are kept in obj_Counts, so a
    // switch of mode in between still stores the pair that fits.
    const bool phrase = V::LL_StudyDetail == 2;
    V::LL_Wrong_PassNum = phrase ? obj_Counts.bookWordsPass : obj_Counts.bookWordPass;
    V::LL_Wrong_TotalNum = phrase ? obj_Counts.bookWordsTotal : obj_Counts.bookWordTotal;
}

void ListSituation::readReply()
{
    // No field of the reply is read: its success alone counts.
    FunStoreCounts();
    FunStoreBookCounts();
    Var_Net::Net_M_StatisticsListen_Success = 0;
}
