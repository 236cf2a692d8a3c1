#include "LanguageListen/Net/Net_LL_AddWrongWords.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/ProvisionalRows.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>

namespace {
using V = Var_LanguageListen;
}

Net_LL_AddWrongWords::Net_LL_AddWrongWords(const AddWrongWordsData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
    , m_data(data)
{
    m_data.addexamnum = std::max(0, std::min({data.addexamnum, int(data.addexamword.size()),
                                              int(data.addexamwords.size()), int(data.addexampinyin.size())}));
    RequestEnvelope envelope(QStringLiteral("user.DX_AddTopic4Tx2"));
    envelope.add(QStringLiteral("uid"), str_Session).add(QStringLiteral("id"), int_BookId);
    for (int i = 0; i < m_data.addexamnum; ++i)
        envelope.addGroup(QStringLiteral("item"), {{QStringLiteral("ciyu"), m_data.addexamwords.at(i)},
                                                   {QStringLiteral("word"), m_data.addexamword.at(i)},
                                                   {QStringLiteral("pinyin"), m_data.addexampinyin.at(i)},
                                                   {QStringLiteral("option1"), QString()},
                                                   {QStringLiteral("option2"), QString()},
                                                   {QStringLiteral("option3"), QString()}});
    str_UpData = envelope.toString();
    sendStep([this] { FunAssData(); });
}

void Net_LL_AddWrongWords::FunAssData()
{
    // One id per word, in the order sent: a word left without one could
    // never be uploaded or deleted, so the book takes none of them.
    const QList<int> ids = m_data.addexamnum > 0
        ? ProvisionalRows::FunReadIds(xml_Return.text(QStringLiteral("addid")))
        : QList<int>();
    if (ids.size() < m_data.addexamnum) {
        failUnreadable();
        return;
    }
    // The words belong to the book they were sent to; another book chosen
    // meanwhile keeps its own arrays.
    const bool sameBook = V::LL_BookId == int_BookId;
    for (int i = 0; i < m_data.addexamnum; ++i) {
        const int id = ids.at(i);
        const QString &words = m_data.addexamwords.at(i);
        arr_AddExam_Id.append(id);
        arr_AddExam_Words.append(words);
        if (!sameBook)
            continue;
        // Entries behind the count are left over; the new word goes in front
        // of the valid ones.
        const int num = std::max(0, V::LL_WrongExam_Num);
        QString target, others;
        DictationItem::splitPinyin(m_data.addexampinyin.at(i), &target, &others);
        const auto front = [num](auto &list, const auto &value) {
            list.resize(num);
            list.prepend(value);
        };
        front(V::LL_WrongExam_Id, id);
        front(V::LL_WrongExam_Word, m_data.addexamword.at(i));
        front(V::LL_WrongExam_Pinyin, target);
        front(V::LL_WrongExam_Pinyin_Other, others);
        front(V::LL_WrongExam_Words, words);
        front(V::LL_WrongExam_Pass, 0);
        front(V::LL_WrongExam_Sys, 0);
        front(V::LL_WrongExam_PassResult, DictationItem::readPassResult(QString(), words));
        V::LL_WrongExam_Num = num + 1;
    }
    succeed();
}
