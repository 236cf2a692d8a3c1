/*
 * Reports the outcome of a finished drill and folds the reply back into the shared static lists.
 * The constructor copies the shown entry's identity, builds the request from it and the record,
 * and sends. When the reply comes, readReply searches for the entry again by that identity,
 * because its index may have moved in the meantime.
 */
#include "DivozOdedur/Net/Net_WK_ExerciseSituation.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

namespace {

constexpr int PoemType = 2;

// Does nothing for an index outside the list, so callers may pass on the -1 of FunFindEntry
// unchecked.
template<typename T>
void setAt(QList<T> &list, qsizetype i, const T &value)
{
    if (i >= 0 && i < list.size())
        list[i] = value;
}

} // namespace

// Bases are initialised before members, so the callbacks are read from the record before it is
// moved from. A null record gives empty callbacks and a default record, which keeps the
// dereference below valid.
Net_WK_ExerciseSituation::Net_WK_ExerciseSituation(std::shared_ptr<AnswerResultRecord> record, QObject *context)
    : ApiRequest(record ? record->funsuccess : Callback(), record ? record->funfailure : Callback(), context)
    , obj_AnswerResult(record ? std::move(record) : std::make_shared<AnswerResultRecord>())
{
    using V = Var_DivozOdedur;
    const int at = V::WK_Exercise_NowShow;
    // An index outside the list gives 0 through value(); the poem id falls back to -1 instead.
    int_Exercise_Id = V::WK_Exercise_Id.value(at);
    int_Exercise_Sys = V::WK_Exercise_Sys.value(at);
    int_Exercise_Type = V::WK_Exercise_Type.value(at);
    int_ShiCi_Id = V::WK_Exercise_ShiCi_Id.value(at, -1);

    const AnswerResultRecord &result = *obj_AnswerResult;
    RequestEnvelope request(QStringLiteral("user.K2E_UpdDxTopics"));
    request.add(QStringLiteral("uid"), Var_Basic::User_Session)
        .add(QStringLiteral("id"), int_Exercise_Id)
        .add(QStringLiteral("type"), int_Exercise_Type)
        .add(QStringLiteral("sys"), int_Exercise_Sys);
    if (int_Exercise_Type == PoemType)
        request.add(QStringLiteral("firstletterid"), int_ShiCi_Id);
    request.add(QStringLiteral("usedtime"), result.usertime);
    for (int i = 0; i < result.examnum; ++i)
        request.addGroup(QStringLiteral("item"), result.FunItemResult(i, int_Exercise_Type));
    str_UpData = request.toString();
    send();
}

int Net_WK_ExerciseSituation::FunFindEntry() const
{
    using V = Var_DivozOdedur;
    // By identity: the home page may have put entries in front meanwhile.
    const int n = qMin(V::WK_Exercise_Num, int(qMin(V::WK_Exercise_Id.size(), V::WK_Exercise_Sys.size())));
    // n is the smallest of the count and the two list sizes, which keeps at() in range: with a
    // count of 5 but 4 ids, k stops at 3.
    for (int k = 0; k < n; ++k) {
        if (V::WK_Exercise_Id.at(k) != int_Exercise_Id || V::WK_Exercise_Sys.at(k) != int_Exercise_Sys)
            continue;
        if (int_Exercise_Type == PoemType && V::WK_Exercise_ShiCi_Id.value(k) != int_ShiCi_Id)
            continue;
        return k;
    }
    return -1;
}

void Net_WK_ExerciseSituation::readReply()
{
    bool hasPassNum = false;
    const int passNum = xml_Return.number(QStringLiteral("passcnt"), &hasPassNum);
    if (hasPassNum)
        setAt(Var_DivozOdedur::WK_Exercise_PassNum, FunFindEntry(), passNum);

    if (Var_Net::Net_HomePage_Success != LoadState::Loaded)
        return;
    using H = Var_HomePage;
    const int at = H::FunFindExercise(int_Exercise_Id, int_Exercise_Sys);
    if (at < 0)
        return;
    // The run changed the exercise's statistics whatever the reply counts.
    setAt(H::HP_Exercise_StatisticsLoader, at, int(LoadState::NotLoaded));
    if (hasPassNum)
        setAt(H::HP_Exercise_WrongPassNum, at, passNum);
}
