#pragma once

// Writes "UserLister.xml" from the login record and the remembered accounts,
// and each non-empty password into protected storage under its user name;
// the file itself holds no password. The store is written first and answers
// later; a store failure gives one line on standard error.
class Local_Save_UserLister
{
public:
    Local_Save_UserLister();
};
