/*
 * Loads the user's classes, their members and the join requests still waiting, and spreads them
 * over parallel lists in Var_Class where one index stands for one class or one request. The
 * constructor prepares the text and calls load(); readReply() then fills the classes first and the
 * waiting requests after them. Each class gets its own member record, and the user's role and
 * purview are picked out while the members are read.
 */
#include "Class/Net/Net_Class.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

Net_Class::Net_Class(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_Class_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetClassInfo"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_Class::readReply()
{
    using V = Var_Class;
    const QList<QDomElement> classes = elements(xml_Return.root(), QStringLiteral("cls"));
    // The lists are written by index and not emptied here, so readers must go by this count. When
    // a reload brings 3 classes after 5, nothing here removes slots 3 and 4.
    V::C_JoinClass_Num = int(classes.size());
    for (int i = 0; i < classes.size(); ++i) {
        const QDomElement &cls = classes.at(i);
        storeAt(V::C_JoinClass_Id, i, number(cls, QStringLiteral("clsid")));
        storeAt(V::C_JoinClass_Name, i, text(cls, QStringLiteral("clsname")));
        storeAt(V::C_JoinClass_CreateDate, i, number(cls, QStringLiteral("createdt")));
        storeAt(V::C_JoinClass_InvitationCode, i, text(cls, QStringLiteral("code")));
        storeAt(V::C_JoinClass_SchoolId, i, number(cls, QStringLiteral("schoolid")));
        storeAt(V::C_JoinClass_SchoolName, i, text(cls, QStringLiteral("schoolname")));
        storeAt(V::C_JoinClass_ProvinceId, i, number(cls, QStringLiteral("provinceid")));
        storeAt(V::C_JoinClass_ProvinceName, i, text(cls, QStringLiteral("provincename")));
        storeAt(V::C_JoinClass_CityId, i, number(cls, QStringLiteral("cityid")));
        storeAt(V::C_JoinClass_CityName, i, text(cls, QStringLiteral("cityname")));
        storeAt(V::C_JoinClass_CountyId, i, number(cls, QStringLiteral("areaid")));
        storeAt(V::C_JoinClass_CountyName, i, text(cls, QStringLiteral("areaname")));
        // A class that does not list the user gives the user no rights in
        // it: a founder's rights left in the slot by another class would
        // offer management the service then refuses.
        storeAt(V::C_JoinClass_UserRole, i, 0);
        storeAt(V::C_JoinClass_UserPurview, i, 2);

        // A new record for each class and each load. A room still holding the record of an earlier
        // load keeps that one alive through its shared pointer, and changes made there do not
        // reach this one.
        auto members = std::make_shared<ClassMemberRecord>();
        for (const QDomElement &member : elements(cls, QStringLiteral("member"))) {
            const int id = number(member, QStringLiteral("memberid"));
            const int role = number(member, QStringLiteral("memberidentity"));
            const int purview = number(member, QStringLiteral("memberrole"));
            // The user is recognised by id, not by name; role, purview and sex still come from the
            // reply.
            const bool self = id == Var_Basic::User_Id;
            members->append(id, self ? Var_Basic::User_NickName : text(member, QStringLiteral("membernick")),
                            number(member, QStringLiteral("membersex")), role, purview);
            // Overrides the defaults written above, so those must come first. A user listed with
            // role 1 and purview 1 ends with 1 and 1; one not listed keeps 0 and 2.
            if (self) {
                V::C_JoinClass_UserRole[i] = role;
                V::C_JoinClass_UserPurview[i] = purview;
            }
        }
        // Stored for a class without members too, so the slot holds an empty record, not a null
        // one or that of a class stored there before.
        storeAt(V::C_JoinClass_MemberData, i, members);
    }

    const QList<QDomElement> requests = elements(xml_Return.root(), QStringLiteral("unpasscls"));
    // As with the classes, this count is the limit for readers; slots beyond it are not emptied
    // here.
    V::C_UnJoinClass_Num = int(requests.size());
    for (int i = 0; i < requests.size(); ++i) {
        const QDomElement &request = requests.at(i);
        storeAt(V::C_UnJoinClass_Id, i, number(request, QStringLiteral("clsid")));
        storeAt(V::C_UnJoinClass_Name, i, text(request, QStringLiteral("clsname")));
        storeAt(V::C_UnJoinClass_SchoolName, i, text(request, QStringLiteral("schoolname")));
        storeAt(V::C_UnJoinClass_ManagementName, i, text(request, QStringLiteral("managernames")));
        // The same reply field that Net_C_JoinClass takes as its request id.
        // Net_C_JoinClass_Delete needs the id of the request, not the class id, to withdraw it.
        storeAt(V::C_UnJoinClass_MessageId, i, number(request, QStringLiteral("inviid")));
    }
}
