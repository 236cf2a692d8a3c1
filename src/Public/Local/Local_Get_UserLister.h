#pragma once

#include "Public/Var/Var_Basic.h"

#include <QString>

// Reads "UserLister.xml" into the login record and the remembered accounts.
//
// The file is read during construction: login type, open id, count, marks,
// names, the installed version it recorded, and the passwords that a file of
// an earlier installation still holds. The other passwords come from
// protected storage afterwards, on the event loop. `ready` runs once they
// are all in, or once the store failed or has not answered within the
// request time-out, which leaves them empty with one line on standard error.
// It never runs during construction, and never for a read that a newer read
// has replaced. An answer never replaces a password set in memory meanwhile,
// and an answer after `ready` changes nothing.
//
// A missing or unreadable file gives the defaults of a fresh installation
// and is written afresh (an unreadable one is kept aside first).
class Local_Get_UserLister
{
public:
    explicit Local_Get_UserLister(Callback ready = {});

    // Key of an account's protected storage entry.
    static QString passwordKey(const QString &userName);
};
