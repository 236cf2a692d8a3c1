#pragma once

#include "Public/Var/Var_Basic.h"

#include <QString>

// Reads "UserLister.xml" into the login record and the remembered accounts.
//
// The file is read during construction: login type, count, marks, names, the
// installed version it recorded, and the passwords and open id that a file
// of an earlier installation still holds. The other passwords and the open
// id come from protected storage afterwards, on the event loop. `ready` runs
// once they are all in, or once the store failed or has not answered within
// the request time-out, which leaves them empty with one line on standard
// error. It never runs during construction, and never for a read that a
// newer read has replaced. An answer never replaces a password or open id
// set in memory meanwhile, and an answer after `ready` changes nothing.
//
// A missing or unreadable file gives the defaults of a fresh installation
// and is written afresh (an unreadable one is kept aside first).
class Local_Get_UserLister
{
public:
    explicit Local_Get_UserLister(Callback ready = {});

    // Whether Login_OpenId is known to agree with protected storage; false
    // while the stored open id is being read or could not be read, so that
    // an empty Login_OpenId then does not erase it.
    static bool openIdSettled();

    // Keys of the protected storage entries.
    static QString passwordKey(const QString &userName);
    static QString openIdKey();
};
