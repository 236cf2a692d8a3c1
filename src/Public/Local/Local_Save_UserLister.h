#pragma once

// Writes "UserLister.xml" from the login record and the remembered accounts,
// and the secrets into protected storage: each non-empty password under its
// user name, and the open id. The file itself never holds a secret. The
// store is written first and answers later; a store failure gives one line
// on standard error.
class Local_Save_UserLister
{
public:
    Local_Save_UserLister();
};
