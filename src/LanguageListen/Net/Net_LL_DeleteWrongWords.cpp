/*
 * Removes the given items from the wrong-word book in memory, sends the deletion with the new
 * counts, and restores the items if it fails. The constructor waits for WrongBookGate before
 * FunDeleteWords touches the book. The book is a set of parallel arrays in Var_LanguageListen, so
 * each removal or insertion must hit all eight and LL_WrongExam_Num alike. What was removed stays
 * in m_taken, from which FunPutBack rebuilds the old order.
 */
#include "LanguageListen/Net/Net_LL_DeleteWrongWords.h"

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "LanguageListen/WrongBookGate.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QPointer>

#include <algorithm>

namespace {

using V = Var_LanguageListen;

// Every array of the book exactly as long as its count: entries behind the
// count are left over and go with the rebuild.
template<typename T>
void fit(QList<T> &list, int num)
{
    // Cuts a longer array and fills a shorter one with default values, so at(i) is valid for every
    // i below num.
    list.resize(num);
}

void fitBook()
{
    // A negative count is treated as an empty book, as resize needs a length of at least 0.
    const int num = std::max(0, V::LL_WrongExam_Num);
    fit(V::LL_WrongExam_Id, num);
    fit(V::LL_WrongExam_Sys, num);
    fit(V::LL_WrongExam_Word, num);
    fit(V::LL_WrongExam_Words, num);
    fit(V::LL_WrongExam_Pinyin, num);
    fit(V::LL_WrongExam_Pinyin_Other, num);
    fit(V::LL_WrongExam_Pass, num);
    fit(V::LL_WrongExam_PassResult, num);
    V::LL_WrongExam_Num = num;
}

} // namespace

Net_LL_DeleteWrongWords::Net_LL_DeleteWrongWords(const DeleteWordsData &data, QObject *context)
    : ApiRequest(data.funsuccess, {}, context)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
    , m_data(data)
    , m_generation(Var_Net::Net_Generation)
{
    // Set here instead of being passed to the base, which gets an empty failure callback. The
    // items go back first, so funfailure already sees the restored book and counts.
    fun_Failure = [this] {
        FunPutBack();
        if (m_data.funfailure)
            m_data.funfailure();
    };
    // The caller's context may go while the book loads; this object goes a
    // turn later, so the gate's answers look at the context themselves.
    const auto gone = [held = QPointer<QObject>(context), hasContext = context != nullptr] {
        // A null QPointer alone could also mean that no context was given; hasContext tells the
        // two apart, and without a context the request is never considered abandoned.
        return hasContext && !held;
    };
    // The deletion waits for the book, because matching against one that is not loaded would find
    // nothing to remove and count the wrong entries.
    WrongBookGate::FunEnsure(
        this,
        [this, gone] {
            if (gone())
                deleteLater();
            else
                FunDeleteWords();
        },
        [this, gone] {
            // Nothing was taken out and nothing is sent.
            deleteLater();
            // m_data can still be read here, since deleteLater only destroys the object once
            // control is back in the event loop.
            if (!gone() && m_data.funfailure)
                m_data.funfailure();
        });
}

void Net_LL_DeleteWrongWords::FunDeleteWords()
{
    // The shortest of the three bounds the loop: a count of 5 with 4 ids and 3 sys values gives 3
    // pairs.
    const int pairs = std::min({m_data.deleteexamnum, int(m_data.deleteexamid.size()), int(m_data.deleteexamsys.size())});
    QList<std::pair<int, int>> given;
    for (int k = 0; k < pairs; ++k)
        given.append({m_data.deleteexamid.at(k), m_data.deleteexamsys.at(k)});

    // Evens out the arrays first, as the loops below index all of them by the same i.
    fitBook();
    for (int i = 0; i < V::LL_WrongExam_Num; ++i) {
        // An entry matches only if id and sys both agree. A pair given twice still takes an entry
        // once, since the loop runs over the book and not over the pairs.
        if (!given.contains(std::pair(V::LL_WrongExam_Id.at(i), V::LL_WrongExam_Sys.at(i))))
            continue;
        m_taken.places.append(i);
        m_taken.id.append(V::LL_WrongExam_Id.at(i));
        m_taken.sys.append(V::LL_WrongExam_Sys.at(i));
        m_taken.word.append(V::LL_WrongExam_Word.at(i));
        m_taken.words.append(V::LL_WrongExam_Words.at(i));
        m_taken.pinyin.append(V::LL_WrongExam_Pinyin.at(i));
        m_taken.pinyinOther.append(V::LL_WrongExam_Pinyin_Other.at(i));
        m_taken.pass.append(V::LL_WrongExam_Pass.at(i));
        m_taken.passResult.append(V::LL_WrongExam_PassResult.at(i));
    }
    // Runs from the back so the noted places stay right: with places 1 and 3, removing 1 first
    // would move the entry at 3 to 2.
    for (qsizetype k = m_taken.places.size() - 1; k >= 0; --k) {
        const int i = m_taken.places.at(k);
        V::LL_WrongExam_Id.removeAt(i);
        V::LL_WrongExam_Sys.removeAt(i);
        V::LL_WrongExam_Word.removeAt(i);
        V::LL_WrongExam_Words.removeAt(i);
        V::LL_WrongExam_Pinyin.removeAt(i);
        V::LL_WrongExam_Pinyin_Other.removeAt(i);
        V::LL_WrongExam_Pass.removeAt(i);
        V::LL_WrongExam_PassResult.removeAt(i);
        --V::LL_WrongExam_Num;
    }
    FunCountBook();

    // Counted after the removal, so the request carries the book's remaining totals for both
    // modes.
    const ListCounts counts = ListCounts::ofWrongBook();
    RequestEnvelope envelope(QStringLiteral("user.DX_DelTopic4Ct"));
    // Session and book id are those saved at construction, as either may have changed while the
    // gate was waiting.
    envelope.add(QStringLiteral("uid"), str_Session)
        .add(QStringLiteral("id"), int_BookId)
        .add(QStringLiteral("lxnr1totalcnt_ct"), counts.wordTotal)
        .add(QStringLiteral("lxnr1passcnt_ct"), counts.wordPass)
        .add(QStringLiteral("lxnr2totalcnt_ct"), counts.wordsTotal)
        .add(QStringLiteral("lxnr2passcnt_ct"), counts.wordsPass);
    // Every pair given goes out, also one that matched nothing here.
    for (const auto &[id, sys] : given)
        envelope.addGroup(QStringLiteral("item"),
                          {{QStringLiteral("topicid"), QString::number(id)}, {QStringLiteral("sys"), QString::number(sys)}});
    str_UpData = envelope.toString();
    send();
}

void Net_LL_DeleteWrongWords::FunCountBook()
{
    // Static and without a request of its own, so it serves both the removal and the restoring.
    const ListCounts counts = ListCounts::ofWrongBook();
    V::LL_Wrong_PassNum = counts.pass(V::LL_StudyDetail);
    V::LL_Wrong_TotalNum = counts.total(V::LL_StudyDetail);
}

void Net_LL_DeleteWrongWords::FunPutBack()
{
    // Only into the book they came from: after a change of book or a new
    // sign-in the arrays hold another book.
    if (m_taken.places.isEmpty() || V::LL_BookId != int_BookId || m_generation != Var_Net::Net_Generation
        || Var_Net::Net_LL_Wrong_Success != LoadState::Loaded)
        return;
    fitBook();
    for (int k = 0; k < m_taken.places.size(); ++k) {
        // Ascending order makes the old places fit again: A C E with B from 1 and D from 3 becomes
        // A B C E, then A B C D E. If the book has become shorter meanwhile, the entry goes to the
        // end.
        const int at = std::min(m_taken.places.at(k), V::LL_WrongExam_Num);
        V::LL_WrongExam_Id.insert(at, m_taken.id.at(k));
        V::LL_WrongExam_Sys.insert(at, m_taken.sys.at(k));
        V::LL_WrongExam_Word.insert(at, m_taken.word.at(k));
        V::LL_WrongExam_Words.insert(at, m_taken.words.at(k));
        V::LL_WrongExam_Pinyin.insert(at, m_taken.pinyin.at(k));
        V::LL_WrongExam_Pinyin_Other.insert(at, m_taken.pinyinOther.at(k));
        V::LL_WrongExam_Pass.insert(at, m_taken.pass.at(k));
        V::LL_WrongExam_PassResult.insert(at, m_taken.passResult.at(k));
        ++V::LL_WrongExam_Num;
    }
    // Emptied so that another call returns at the first check and cannot insert the entries twice.
    m_taken = {};
    FunCountBook();
}
