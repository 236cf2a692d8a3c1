/*
 * Approves one join request and, once the service agrees, moves the applicant from the request
 * lists to the member lists of Var_Class. The constructor copies the ids and the room opening it
 * was built under; readReply() uses them to make sure the same room and the same request are still
 * there before it changes anything.
 */
#include "Class/Net/Net_C_JoinClass_Pass.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

namespace {
constexpr int OrdinaryMember = 2;

// Writes at an index that must not be negative, growing the list when needed: index 3 in a list of
// one gives size 4, with default values at 1 and 2. In a longer list it overwrites the entry
// there.
template<typename T>
void storeAt(QList<T> &list, int index, const T &value)
{
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = value;
}

// A list shorter than the others is left alone. The index must not be negative, which
// FunRemoveRequest() checks first.
template<typename T>
void removeFrom(QList<T> &list, int index)
{
    if (index < list.size())
        list.removeAt(index);
}

bool listed(int index)
{
    return index >= 0 && index < Var_Class::C_JoinClassLister_Num;
}
} // namespace

Net_C_JoinClass_Pass::Net_C_JoinClass_Pass(int index, int identity, Callback success, Callback failure,
                                           QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Show_Num(index)
    , int_Choose_Role(identity)
    , int_Class_Id(Var_Class::C_NowShow_Id)
    , int_Request_Id(listed(index) ? Var_Class::C_JoinClassLister_Id.value(index) : 0)
    , int_Member_Id(listed(index) ? Var_Class::C_JoinClassLister_MemberId.value(index) : 0)
    , m_opening(Var_Class::C_NowShow_Opening)
{
    // The member concerned goes as uid, not the reviewer's session.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_AddIdentity"))
                     .add(QStringLiteral("id"), int_Request_Id)
                     .add(QStringLiteral("uid"), int_Member_Id)
                     .add(QStringLiteral("clsid"), int_Class_Id)
                     .add(QStringLiteral("identity"), int_Choose_Role)
                     .toString();
    send();
}

void Net_C_JoinClass_Pass::readReply()
{
    using V = Var_Class;
    // The lists belong to the room on show; one opened since holds another
    // class's, which this approval must not touch.
    if (m_opening != V::C_NowShow_Opening)
        return;
    const int index = int_Show_Num;
    // If an earlier row was removed meanwhile, this index holds another request. The ids then
    // differ and the lists stay as they are.
    if (!listed(index) || V::C_JoinClassLister_Id.value(index) != int_Request_Id)
        return;

    // The count, not the list size, marks the end: with 5 members the new one goes to index 5 in
    // each list and the count becomes 6.
    const int at = V::C_NowShow_Member_Num;
    storeAt(V::C_NowShow_Member_Id(), at, int_Member_Id);
    storeAt(V::C_NowShow_Member_Name(), at, V::C_JoinClassLister_MemberName.value(index));
    storeAt(V::C_NowShow_Member_Sex(), at, V::C_JoinClassLister_MemberSex.value(index));
    storeAt(V::C_NowShow_Member_Role(), at, int_Choose_Role);
    storeAt(V::C_NowShow_Member_Purview(), at, OrdinaryMember);
    V::C_NowShow_Member_Num = at + 1;
    // The class's record carries its own count, which must match for the next opening of the room
    // to start from the right number.
    if (V::C_NowShow_Member)
        V::C_NowShow_Member->membernum = V::C_NowShow_Member_Num;

    // Comes last because the name and sex above are still read from this row.
    FunRemoveRequest(index);
}

// Later rows move up by one, so an index kept elsewhere for a later row no longer fits after this
// call.
void Net_C_JoinClass_Pass::FunRemoveRequest(int index)
{
    using V = Var_Class;
    if (!listed(index))
        return;
    removeFrom(V::C_JoinClassLister_Id, index);
    removeFrom(V::C_JoinClassLister_Date, index);
    removeFrom(V::C_JoinClassLister_MemberId, index);
    removeFrom(V::C_JoinClassLister_MemberSex, index);
    removeFrom(V::C_JoinClassLister_MemberName, index);
    removeFrom(V::C_JoinClassLister_Message, index);
    --V::C_JoinClassLister_Num;
}
