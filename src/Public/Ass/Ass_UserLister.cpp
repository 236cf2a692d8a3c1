#include "Public/Ass/Ass_UserLister.h"

#include "Public/Var/Var_Basic.h"

void Ass_UserLister::FunAss(const QString &userName, const QString &password)
{
    for (int &type : Var_Basic::User_Lister_Type)
        type = 0;
    // The last entry of the name counts; the list keeps its order and no
    // account is ever removed.
    const qsizetype found = Var_Basic::User_Lister_Name.lastIndexOf(userName);
    if (found >= 0) {
        Var_Basic::User_Lister_Type[found] = 1;
        Var_Basic::User_Lister_Password[found] = password;
    } else {
        Var_Basic::User_Lister_Type.append(1);
        Var_Basic::User_Lister_Name.append(userName);
        Var_Basic::User_Lister_Password.append(password);
        ++Var_Basic::User_Lister_Num;
    }
    Var_Basic::Login_Type = 1;
}
