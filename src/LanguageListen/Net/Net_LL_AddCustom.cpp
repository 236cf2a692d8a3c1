/*
 * Creates a named custom word list on the server and enters it in the model only once the reply
 * has given its id. The constructor sends the request, and FunStore checks the id and puts the
 * list in front of the parallel LL_Custom arrays, where one index is one list.
 */
#include "LanguageListen/Net/Net_LL_AddCustom.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"

#include <memory>

Net_LL_AddCustom::Net_LL_AddCustom(const QString &name, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Name(name)
    , int_BookId(Var_LanguageListen::LL_BookId)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_AddCustomSetting4Tx"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_BookId)
                     .add(QStringLiteral("prjname"), str_Name)
                     .toString();
    sendStep([this] { FunStore(); });
}

void Net_LL_AddCustom::FunStore()
{
    using V = Var_LanguageListen;
    bool ok = false;
    // A missing or unreadable number shows in ok, while zero and negative ids are caught by the
    // second test.
    const int id = xml_Return.number(QStringLiteral("prjid"), &ok);
    if (!ok || id <= 0) {
        failUnreadable();
        return;
    }
    // Set even when another book has been chosen since, so the id can be read from this object in
    // that case too.
    int_CustomId = id;
    // Another book chosen meanwhile: the list is that book's, and comes with
    // its study list.
    if (V::LL_BookId == int_BookId) {
        // Only the entries below the count are lists; the rest are left over.
        const int count = V::LL_Custom_Num;
        V::LL_Custom_Id = V::LL_Custom_Id.mid(0, count);
        V::LL_Custom_Name = V::LL_Custom_Name.mid(0, count);
        V::LL_Custom_PassNum = V::LL_Custom_PassNum.mid(0, count);
        V::LL_Custom_TotalNum = V::LL_Custom_TotalNum.mid(0, count);
        V::LL_Custom_Data = V::LL_Custom_Data.mid(0, count);
        V::LL_Custom_Loader = V::LL_Custom_Loader.mid(0, count);
        // Every existing list moves back by one: the list at position 0 is at 1 afterwards. A
        // position noted earlier is therefore out of date, while a list's id still finds it.
        V::LL_Custom_Id.prepend(id);
        V::LL_Custom_Name.prepend(str_Name);
        V::LL_Custom_PassNum.prepend(0);
        V::LL_Custom_TotalNum.prepend(0);
        // A fresh record of its own, not a null pointer, fits the Loaded state set below: the list
        // is known to be empty and can take words at once.
        V::LL_Custom_Data.prepend(std::make_shared<DictationListRecord>());
        V::LL_Custom_Loader.prepend(LoadState::Loaded);
        V::LL_Custom_Num = count + 1;
    }
    succeed();
}
