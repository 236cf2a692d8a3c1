#pragma once

#include <QStringList>

// Writes "UserLister.xml" from the login record and the remembered accounts,
// and the secrets into protected storage: each non-empty password under its
// user name, and the open id, which the file never holds. The store is
// written first and answers later; a store failure gives one
// line on standard error.
//
// The file holds no secret, except those that a file of an earlier
// installation held: each of them (a password or the open id) is written
// into the file again until protected storage has confirmed that it holds
// it, so a failed store write loses nothing. Once the store confirms, the
// file is written once more from the last save, without that secret.
class Local_Save_UserLister
{
public:
    Local_Save_UserLister();

    // The accounts whose password the file just read still held, and
    // whether it held the open id, in place of those of an earlier read.
    static void FunAwaitMove(const QStringList &userNames, bool openId = false);
};
