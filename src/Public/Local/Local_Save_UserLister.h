#pragma once

#include <QStringList>

// Writes "UserLister.xml" from the login record and the remembered accounts,
// and each non-empty password into protected storage under its user name.
// The store is written first and answers later; a store failure gives one
// line on standard error.
//
// The file holds no password, except those that a file of an earlier
// installation held: each of them is written into the file again until
// protected storage has confirmed that it holds it, so a failed store write
// loses nothing. Once the store confirms, the file is written once more from
// the last save, without that password.
class Local_Save_UserLister
{
public:
    Local_Save_UserLister();

    // The accounts whose password the file just read still held, in place
    // of those of an earlier read.
    static void FunAwaitMove(const QStringList &userNames);
};
