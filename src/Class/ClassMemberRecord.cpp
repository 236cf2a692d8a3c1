/*
 * Adds one member across five parallel arrays, then takes membernum from the length of memberid.
 */
#include "Class/ClassMemberRecord.h"

void ClassMemberRecord::append(int id, const QString &name, int sex, int role, int purview)
{
    memberid.append(id);
    membername.append(name);
    membersex.append(sex);
    memberrole.append(role);
    memberpurview.append(purview);
    membernum = int(memberid.size());
}
