/*
 * Fetches the questions of one custom list and files them where that list stands when the reply
 * comes. The constructor first hands the base a lookup for the load flag, then fills the fields
 * and the envelope and calls load(). The reply is turned into one CustomListRecord, which the open
 * copy and the exercise's cached record then share.
 */
#include "HomePage/Net/Net_HP_Exercise_Custom.h"

#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>
#include <memory>

namespace {

// Both the id and the loader array must reach the index, as the first gives the identity and the
// second holds the flag.
bool knownAt(int index)
{
    return index >= 0 && index < Var_HomePage::Exercise_AddList_Num && index < Var_HomePage::Exercise_AddList_Id.size()
           && index < Var_HomePage::Exercise_AddList_Loader.size();
}

// Turns the identity into today's position. With ids 5, 8, 9 a load of 9 starts at position 2;
// once 5 is deleted, the same identity gives 1.
int positionOf(int exerciseId, int exerciseSys, int customId)
{
    if (Var_HomePage::Exercise_Id != exerciseId || Var_HomePage::Exercise_Sys != exerciseSys)
        return -1;
    const int count = std::min({int(Var_HomePage::Exercise_AddList_Num), int(Var_HomePage::Exercise_AddList_Id.size()),
                                int(Var_HomePage::Exercise_AddList_Loader.size())});
    for (int k = 0; k < count; ++k) {
        if (Var_HomePage::Exercise_AddList_Id[k] == customId)
            return k;
    }
    return -1;
}

// Looks the flag up by a copy of the list's identity, never through the
// request: the base settles the flag from its destructor, after the request's
// own part has gone.
LoadStateGate::FlagRef loaderOf(int index)
{
    // Runs before the base is constructed, so it works from Var_HomePage and not from the object's
    // fields, which do not exist yet.
    const bool known = knownAt(index);
    const int exerciseId = Var_HomePage::Exercise_Id;
    const int exerciseSys = Var_HomePage::Exercise_Sys;
    const int customId = known ? Var_HomePage::Exercise_AddList_Id.value(index) : 0;
    return [known, exerciseId, exerciseSys, customId]() -> int * {
        const int at = known ? positionOf(exerciseId, exerciseSys, customId) : -1;
        // The pointer reaches into the array and is good only until the array changes, which is
        // why the base gets a lookup and not an address.
        return at >= 0 ? &Var_HomePage::Exercise_AddList_Loader[at] : nullptr;
    };
}

} // namespace

Net_HP_Exercise_Custom::Net_HP_Exercise_Custom(int index, Callback success, Callback failure, QObject *context)
    : CachedApiRequest(loaderOf(index), std::move(success), std::move(failure), context)
{
    m_known = knownAt(index);
    int_Exercise_Id = Var_HomePage::Exercise_Id;
    int_Exercise_Sys = Var_HomePage::Exercise_Sys;
    int_Exercise_Type = Var_HomePage::Exercise_Type;
    if (m_known)
        int_CustomId = Var_HomePage::Exercise_AddList_Id.value(index);
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetAddCustomTopic"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_Exercise_Id)
                     .add(QStringLiteral("type"), int_Exercise_Type)
                     .add(QStringLiteral("customid"), int_CustomId)
                     .toString();
    // Comes last: a list already loaded can be answered from here, so the fields and the envelope
    // have to be complete.
    load();
}

int Net_HP_Exercise_Custom::position() const
{
    return m_known ? positionOf(int_Exercise_Id, int_Exercise_Sys, int_CustomId) : -1;
}

void Net_HP_Exercise_Custom::readReply()
{
    const int at = position();
    if (at < 0)
        return;
    // Another fetch of the list answered first and its questions may have
    // been changed here since: an older copy must not bring them back.
    if (Var_HomePage::Exercise_AddList_Loader.at(at) == LoadState::Loaded && Var_HomePage::Exercise_AddList_Data.value(at))
        return;
    auto list = std::make_shared<CustomListRecord>();
    for (const QDomElement &item : elements(xml_Return.root(), QStringLiteral("item"))) {
        list->examid.append(number(item, QStringLiteral("topicid")));
        list->examwords.append(text(item, QStringLiteral("ciyu")));
        list->examword.append(text(item, QStringLiteral("word")));
        list->exampass.append(number(item, QStringLiteral("pass")));
    }
    // One entry was appended to each of the four lists per item, so the size of any one of them is
    // the count.
    list->examnum = int(list->examid.size());
    // The data array is not part of the position checks and may be shorter. With one entry and a
    // position of 3 it grows to four, the ones in between staying null.
    if (Var_HomePage::Exercise_AddList_Data.size() <= at)
        Var_HomePage::Exercise_AddList_Data.resize(at + 1);
    Var_HomePage::Exercise_AddList_Data[at] = list;

    // The cached record is searched by customid too, since its order need not match the open
    // copy's. Its loader entry is set by hand because the base's lookup reaches only
    // Exercise_AddList_Loader.
    if (const auto record = Var_HomePage::FunOpenRecord()) {
        const int k = Var_HomePage::FunFindCustomList(*record, int_CustomId);
        if (k >= 0 && k < record->addlistdata.size() && k < record->addlistloader.size()) {
            record->addlistdata[k] = list;
            record->addlistloader[k] = LoadState::Loaded;
        }
    }
}
