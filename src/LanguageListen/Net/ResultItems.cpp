/*
 * Turns the result record of a dictation run into request fields and finds its words in the
 * wrong-word book. Both the record and the book are parallel arrays, so entryCount and bookIndexOf
 * first work out how many positions all the arrays involved share. addItems relies on that for its
 * unchecked reads. The two count helpers differ in form: addBookCounts writes into the envelope,
 * listCounts returns pairs for the caller to place in a group.
 */
#include "LanguageListen/Net/ResultItems.h"

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

#include <QStringList>

#include <algorithm>

namespace {

using V = Var_LanguageListen;

// The values 1, 0, 1 give "1,0,1"; an empty list gives an empty string.
QString joined(const QList<int> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(','));
}

} // namespace

int ResultItems::entryCount(const ListenUpData &data)
{
    // An examnum of 20 with one array of only 18 entries gives 18; a negative examnum gives 0.
    return int(std::max<qsizetype>(0, std::min({qsizetype(data.examnum), data.examid.size(), data.examsys.size(),
                                                data.examdonum.size(), data.examwrongnum.size(),
                                                data.exampass.size(), data.exampassresult.size()})));
}

int ResultItems::bookIndexOf(int topicid, int sys)
{
    // LL_WrongExam_Num bounds the search because the arrays may be longer than the book. The pass
    // and result arrays are not searched, but their sizes count too, so a caller can write to both
    // at the returned index.
    const qsizetype num = std::max<qsizetype>(
        0, std::min({qsizetype(V::LL_WrongExam_Num), V::LL_WrongExam_Id.size(), V::LL_WrongExam_Sys.size(),
                     V::LL_WrongExam_Pass.size(), V::LL_WrongExam_PassResult.size()}));
    for (qsizetype k = 0; k < num; ++k) {
        // Both values make up the identity: an entry with the same topicid but another sys is a
        // different word.
        if (V::LL_WrongExam_Id.at(k) == topicid && V::LL_WrongExam_Sys.at(k) == sys)
            return int(k);
    }
    return -1;
}

void ResultItems::addBookCounts(RequestEnvelope &envelope, const ListCounts &book)
{
    envelope.add(QStringLiteral("lxnr1totalcnt_ct"), book.wordTotal)
        .add(QStringLiteral("lxnr1passcnt_ct"), book.wordPass)
        .add(QStringLiteral("lxnr2totalcnt_ct"), book.wordsTotal)
        .add(QStringLiteral("lxnr2passcnt_ct"), book.wordsPass);
}

QList<std::pair<QString, QString>> ResultItems::listCounts(const ListCounts &list)
{
    return {{QStringLiteral("lxnr1totalcnt"), QString::number(list.wordTotal)},
            {QStringLiteral("lxnr1passcnt"), QString::number(list.wordPass)},
            {QStringLiteral("lxnr2totalcnt"), QString::number(list.wordsTotal)},
            {QStringLiteral("lxnr2passcnt"), QString::number(list.wordsPass)}};
}

void ResultItems::addItems(RequestEnvelope &envelope, const ListenUpData &data)
{
    const int num = entryCount(data);
    for (int i = 0; i < num; ++i)
        envelope.addGroup(QStringLiteral("item"),
                          {{QStringLiteral("topicid"), QString::number(data.examid.at(i))},
                           {QStringLiteral("pass"), QString::number(data.exampass.at(i))},
                           {QStringLiteral("docnt"), QString::number(data.examdonum.at(i))},
                           {QStringLiteral("wrongcnt"), QString::number(data.examwrongnum.at(i))},
                           {QStringLiteral("cyrecord"), joined(data.exampassresult.at(i))},
                           {QStringLiteral("sys"), QString::number(data.examsys.at(i))}});
}
