/*
 * Uploads one run's answers and folds the counts of the reply back into the shared state. The
 * constructor copies the run's identity from Var_HomePage and Var_Language, writes the envelope
 * from that copy and the result record, and sends it. On the reply the exercise's counters are
 * written first, then its group or custom list gets its counts through a Var_HomePage store
 * function, and the wrong-question book comes last because it takes its numbers from those
 * counters.
 */
#include "HomePage/Net/Net_HP_Exercise_Situation.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

namespace {

constexpr int PoemType = 2;

using V = Var_HomePage;

// Writes entry i when the list has it: a list shorter than its count is
// left alone rather than grown into a half-filled entry.
template<typename T>
void setAt(QList<T> &list, qsizetype i, const T &value)
{
    if (i >= 0 && i < list.size())
        list[i] = value;
}

} // namespace

// The base is initialized before the member, so the callbacks are copied out of the record before
// std::move empties the pointer. A null record gives empty callbacks and a fresh record, so
// obj_AnswerResult can be dereferenced from here on.
Net_HP_Exercise_Situation::Net_HP_Exercise_Situation(std::shared_ptr<AnswerResultRecord> record, QObject *context)
    : ApiRequest(record ? record->funsuccess : Callback(), record ? record->funfailure : Callback(), context)
    , obj_AnswerResult(record ? std::move(record) : std::make_shared<AnswerResultRecord>())
{
    int_DoDetail = V::Exercise_DoDetail;
    int_Exercise_Id = V::Exercise_Id;
    int_Exercise_Sys = V::Exercise_Sys;
    int_Exercise_Type = V::Exercise_Type;
    str_Exercise_Name = V::Exercise_Name;
    int_List_Id = V::Exercise_List_Id.value(V::Exercise_List_NowDo);
    int_AddList_Id = V::Exercise_AddList_Id.value(V::Exercise_AddList_NowDo);
    // This is the mode the drill holds in Var_Language, kept to name a new book entry later; it is
    // not part of the upload.
    int_ShiCi_DoType = Var_Language::L_ShiCi_DoType;

    const AnswerResultRecord &result = *obj_AnswerResult;
    RequestEnvelope request(int_DoDetail == 3 ? QStringLiteral("user.K2E_UpdDxTopics")
                                              : QStringLiteral("user.DX_UplStudyTopics"));
    request.add(QStringLiteral("uid"), Var_Basic::User_Session)
        .add(QStringLiteral("id"), int_Exercise_Id)
        .add(QStringLiteral("type"), int_Exercise_Type)
        .add(QStringLiteral("sys"), int_Exercise_Sys);
    // A kind 3 upload leaves both ids out altogether; the others send both, with the one that does
    // not apply left empty.
    if (int_DoDetail != 3) {
        const bool custom = int_DoDetail == 2;
        request.add(QStringLiteral("customid"), custom ? QString::number(int_AddList_Id) : QString())
            .add(QStringLiteral("firstletterid"), custom ? QString() : QString::number(int_List_Id));
    }
    request.add(QStringLiteral("usedtime"), result.usertime);
    // The entries are written in record order, and an examnum of 0 uploads the run without items.
    // The exercise type is passed along because FunItemResult needs it to describe an entry.
    for (int i = 0; i < result.examnum; ++i)
        request.addGroup(QStringLiteral("item"), result.FunItemResult(i, int_Exercise_Type));
    str_UpData = request.toString();
    send();
}

// The ok flag tells a count of 0 from a missing one: a sent 0 is returned as 0, while an absent or
// unreadable count gives the fallback.
int Net_HP_Exercise_Situation::replyNumber(const QString &name, int fallback) const
{
    bool ok = false;
    const int value = xml_Return.number(name, &ok);
    return ok ? value : fallback;
}

void Net_HP_Exercise_Situation::readReply()
{
    // An exercise removed meanwhile has nothing left to update.
    const int at = V::FunFindExercise(int_Exercise_Id, int_Exercise_Sys);
    if (at < 0)
        return;
    // The finished run outdates the exercise's statistics, so their flag goes back to NotLoaded;
    // the badge is cleared along with it.
    setAt(V::HP_Exercise_StatisticsLoader, at, int(LoadState::NotLoaded));
    setAt(V::HP_Exercise_ShowTips, at, 0);

    if (int_DoDetail == 3) {
        setAt(V::HP_Exercise_WrongPassNum, at, replyNumber(QStringLiteral("passcnt"), V::HP_Exercise_WrongPassNum.value(at)));
    } else {
        // The current values serve as fallbacks, so the passed count can be derived from a partial
        // reply: a stored total of 10 and a reply with only an unpasscnt of 4 give 6 passed.
        const int unpassed = replyNumber(QStringLiteral("unpasscnt"), V::HP_Exercise_WrongUnPassNum.value(at));
        const int total = replyNumber(QStringLiteral("totalcnt"), V::HP_Exercise_WrongTotalNum.value(at));
        setAt(V::HP_Exercise_WrongUnPassNum, at, unpassed);
        setAt(V::HP_Exercise_WrongTotalNum, at, total);
        setAt(V::HP_Exercise_WrongPassNum, at, total - unpassed);
        // Only counts the reply really holds go into the hash, so the store functions can tell an
        // absent one from 0.
        QHash<QString, int> counts;
        for (const QString &name : {QStringLiteral("passcnt"), QStringLiteral("poetrypasscnt"), QStringLiteral("poetrycnt")}) {
            bool ok = false;
            const int value = xml_Return.number(name, &ok);
            if (ok)
                counts.insert(name, value);
        }
        // The list or group is passed by its id next to the exercise's position, as the user may
        // have moved to another one since the run began.
        if (int_DoDetail == 2)
            V::FunStoreCustomSituation(at, int_Exercise_Id, int_Exercise_Sys, int_AddList_Id, counts, *obj_AnswerResult);
        else
            V::FunStoreGroupSituation(at, int_Exercise_Id, int_Exercise_Sys, int_List_Id,
                                      int_Exercise_Type == PoemType, counts);
    }
    updateBook(at);
}

// Brings the book's entry for this exercise up to date, or inserts one when there is none. Runs
// after the counters at this position have been written.
void Net_HP_Exercise_Situation::updateBook(int at)
{
    // A book not loaded yet is left untouched, as there is no list here to bring up to date.
    if (Var_Net::Net_WK_Detail_Success != LoadState::Loaded)
        return;
    using W = Var_DivozOdedur;
    const bool poem = int_Exercise_Type == PoemType;
    const int passNum = V::HP_Exercise_WrongPassNum.value(at);
    const int totalNum = V::HP_Exercise_WrongTotalNum.value(at);

    // Bounded by the counter and both identity arrays, which makes at() valid for each k below n.
    const int n = qMin(W::WK_Exercise_Num, int(qMin(W::WK_Exercise_Id.size(), W::WK_Exercise_Sys.size())));
    for (int k = 0; k < n; ++k) {
        if (W::WK_Exercise_Id.at(k) != int_Exercise_Id || W::WK_Exercise_Sys.at(k) != int_Exercise_Sys)
            continue;
        // A poem exercise can have several entries that share id and sys and differ by group.
        // After a run of group 8, an entry for group 3 is passed over, and if no other matches, a
        // new entry is inserted.
        if (poem && W::WK_Exercise_ShiCi_Id.value(k) != int_List_Id)
            continue;
        // The first match ends the search, so one entry is updated and the insertion below is not
        // reached.
        setAt(W::WK_Exercise_PassNum, k, passNum);
        setAt(W::WK_Exercise_TotalNum, k, totalNum);
        return;
    }

    if (!poem) {
        W::FunInsertExercise(int_Exercise_Id, str_Exercise_Name, int_Exercise_Type, int_Exercise_Sys, passNum, totalNum);
        return;
    }
    // A mode without a name leaves the exercise's name alone.
    const QString mode = Var_Language::FunShiCiName(int_ShiCi_DoType);
    // The mode is joined to the name with a hyphen, so that entries of one exercise in different
    // modes can be told apart.
    const QString name = mode.isEmpty() ? str_Exercise_Name : str_Exercise_Name + u'-' + mode;
    // The group id goes in with the entry; the search above compares it on the next run to find
    // this entry again.
    W::FunInsertExercise(int_Exercise_Id, name, int_Exercise_Type, int_Exercise_Sys, passNum, totalNum,
                         int_ShiCi_DoType, int_List_Id);
}
