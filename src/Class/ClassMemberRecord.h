#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The members of one class, parallel arrays in reply order. The key
// memberrole holds the identity (0 student, 1 teacher, 2 parent) and
// memberpurview the rights (0 founder, 1 administrator, 2 ordinary member),
// although the reply names the rights memberrole.
struct ClassMemberRecord
{
    int membernum = 0;
    QList<int> memberid;
    QStringList membername;   // membernick; the signed-in user's own entry holds User_NickName
    QList<int> membersex;
    QList<int> memberrole;    // memberidentity
    QList<int> memberpurview; // memberrole

    // Adds a member at the end, keeping membernum with the arrays.
    void append(int id, const QString &name, int sex, int role, int purview);
};
