/*
 * Writes the results of a dictation run into the wrong-word book of Var_LanguageListen, then
 * uploads them with fresh counts of that book. The writes must come before the counting, or the
 * counts sent would miss this run. The same counts are kept until the reply, when readReply makes
 * them the displayed pair.
 */
#include "LanguageListen/Net/Net_LL_WrongSituation.h"

#include "LanguageListen/Net/ResultItems.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

namespace {
using V = Var_LanguageListen;
}

Net_LL_WrongSituation::Net_LL_WrongSituation(const ListenUpData &data)
    : ApiRequest(data.funsuccess, data.funfailure, nullptr)
    , obj_Data(data)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
{
    // Cut down to what every array of the record holds, so the copy never claims more entries than
    // can be read.
    obj_Data.examnum = ResultItems::entryCount(data);
    FunWriteResults(obj_Data);
    obj_Counts = ListCounts::ofWrongBook();

    RequestEnvelope envelope(QStringLiteral("user.DX_UplTopics4Txct"));
    envelope.add(QStringLiteral("uid"), str_Session)
        .add(QStringLiteral("id"), int_BookId)
        .add(QStringLiteral("txlx"), obj_Data.type);
    ResultItems::addBookCounts(envelope, obj_Counts);
    ResultItems::addItems(envelope, obj_Data);
    str_UpData = envelope.toString();
    send();
}

void Net_LL_WrongSituation::FunWriteResults(const ListenUpData &data)
{
    const int num = ResultItems::entryCount(data);
    for (int i = 0; i < num; ++i) {
        // A word written right in a paper dictation keeps what the book held.
        if (data.type == 0 && data.examwrongnum.at(i) <= 0)
            continue;
        const int at = ResultItems::bookIndexOf(data.examid.at(i), data.examsys.at(i));
        if (at < 0)
            continue;
        V::LL_WrongExam_Pass[at] = data.exampass.at(i);
        V::LL_WrongExam_PassResult[at] = data.exampassresult.at(i);
    }
}

void Net_LL_WrongSituation::readReply()
{
    // No field of the reply is read: its success alone counts.
    if (V::LL_BookId == int_BookId) {
        // The mode is read when the reply arrives, so the pair fits the mode chosen by then.
        V::LL_Wrong_PassNum = obj_Counts.pass(V::LL_StudyDetail);
        V::LL_Wrong_TotalNum = obj_Counts.total(V::LL_StudyDetail);
    }
    // Outside the book test, so it is reset even when another book has been chosen meanwhile.
    Var_Net::Net_M_StatisticsListen_Success = 0;
}
