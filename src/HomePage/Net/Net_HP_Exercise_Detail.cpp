/*
 * Fetches one subscribed exercise's groups and custom lists and caches them as a single
 * ExerciseDetailRecord. The base gets a lambda that finds the load flag; the constructor then
 * copies id, sys and type, builds the envelope and calls load(). The reply fills parallel lists,
 * where entry i of each describes the same group or custom list, and then updates the exercise's
 * wrong-item counters at the position found for it.
 */
#include "HomePage/Net/Net_HP_Exercise_Detail.h"

#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

#include <memory>

namespace {
constexpr int PoemType = 2;

// An index is accepted only below both the exercise counter and the end of the loader array, since
// the flag lookup returns an address inside that array.
bool knownAt(int index)
{
    return index >= 0 && index < Var_HomePage::HP_Exercise_Num && index < Var_HomePage::HP_Exercise_Loader.size();
}

// A missing exercise passes through as -1, which is below any size; a position the loader array
// does not reach becomes -1 as well.
int positionOf(int id, int sys)
{
    const int at = Var_HomePage::FunFindExercise(id, sys);
    return at < Var_HomePage::HP_Exercise_Loader.size() ? at : -1;
}

// Looks the flag up by a copy of the exercise's identity, never through the
// request: the base settles the flag from its destructor, after the request's
// own part has gone.
LoadStateGate::FlagRef loaderOf(int index)
{
    // The identity is copied by value now, while the index still points at the intended exercise.
    // For an unknown index the lambda skips the search, so the placeholder 0/0 cannot match a real
    // entry.
    const bool known = knownAt(index);
    const int id = known ? Var_HomePage::HP_Exercise_Id.value(index) : 0;
    const int sys = known ? Var_HomePage::HP_Exercise_Sys.value(index) : 0;
    return [known, id, sys]() -> int * {
        const int at = known ? positionOf(id, sys) : -1;
        return at >= 0 ? &Var_HomePage::HP_Exercise_Loader[at] : nullptr;
    };
}
} // namespace

Net_HP_Exercise_Detail::Net_HP_Exercise_Detail(int index, Callback success, Callback failure, QObject *context)
    : CachedApiRequest(loaderOf(index), std::move(success), std::move(failure), context)
{
    // Worked out a second time because the base, which needs the lookup, is constructed before
    // this field can be set.
    m_known = knownAt(index);
    if (m_known) {
        int_Exercise_Id = Var_HomePage::HP_Exercise_Id.value(index);
        int_Exercise_Sys = Var_HomePage::HP_Exercise_Sys.value(index);
        int_Exercise_Type = Var_HomePage::HP_Exercise_Type.value(index);
    }
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetStudyList3"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_Exercise_Id)
                     .add(QStringLiteral("sys"), int_Exercise_Sys)
                     .add(QStringLiteral("type"), int_Exercise_Type)
                     .toString();
    // With the flag already at 2 the load succeeds inside this call, so everything a callback may
    // read is set beforehand.
    load();
}

int Net_HP_Exercise_Detail::position() const
{
    return m_known ? positionOf(int_Exercise_Id, int_Exercise_Sys) : -1;
}

void Net_HP_Exercise_Detail::readReply()
{
    const int at = position();
    if (at < 0)
        return;
    auto record = std::make_shared<ExerciseDetailRecord>();
    // Taken from the type sent with the request. For other types the three poem lists stay empty,
    // so their sizes differ from listnum and they must not be indexed by group.
    const bool poem = int_Exercise_Type == PoemType;
    for (const QDomElement &group : elements(xml_Return.root(), QStringLiteral("firstletter"))) {
        record->listid.append(number(group, QStringLiteral("firstletterid")));
        record->listname.append(text(group, QStringLiteral("name")));
        record->listtotalnum.append(number(group, QStringLiteral("totalcnt")));
        record->listpassnum.append(number(group, QStringLiteral("passcnt")));
        if (poem) {
            record->listshicipassnum.append(number(group, QStringLiteral("poetrypasscnt")));
            record->listshicitotalnum.append(number(group, QStringLiteral("poetrycnt")));
            record->listshicidotype.append(number(group, QStringLiteral("poetryflag")));
        }
    }
    record->listnum = int(record->listid.size());
    for (const QDomElement &list : elements(xml_Return.root(), QStringLiteral("custom"))) {
        record->addlistid.append(number(list, QStringLiteral("customid")));
        record->addlistname.append(text(list, QStringLiteral("prjname")));
        record->addlisttotalnum.append(number(list, QStringLiteral("cnt")));
        record->addlistpassnum.append(number(list, QStringLiteral("passcnt")));
        // The reply names the custom lists without their questions. Each starts with null data and
        // its own NotLoaded flag, keeping the arrays in step with addlistid;
        // Net_HP_Exercise_Custom fills both later.
        record->addlistdata.append(nullptr);
        record->addlistloader.append(LoadState::NotLoaded);
    }
    record->addlistnum = int(record->addlistid.size());
    // Stored once the record is complete, so a reader of the array does not meet one with its
    // counts still unset.
    Var_HomePage::HP_Exercise_Data[at] = record;

    // These two are read from the reply itself, not from a group: here totalcnt counts the wrong
    // items. The passed ones are derived, so a wrongcnt of 5 and a totalcnt of 12 store 7.
    const int unpassed = xml_Return.number(QStringLiteral("wrongcnt"));
    const int total = xml_Return.number(QStringLiteral("totalcnt"));
    Var_HomePage::HP_Exercise_WrongUnPassNum[at] = unpassed;
    Var_HomePage::HP_Exercise_WrongTotalNum[at] = total;
    Var_HomePage::HP_Exercise_WrongPassNum[at] = total - unpassed;
}
