#include "LanguageListen/Face/Face_LL_Custom_WordsList.h"

#include "LanguageListen/Net/Net_LL_DeleteCustomWords.h"
#include "LanguageListen/Var_LanguageListen.h"

Face_LL_Custom_WordsList::Face_LL_Custom_WordsList(DisplayObject *parent)
    : WordsListScreen(parent)
{
}

QString Face_LL_Custom_WordsList::FunSymbolName() const
{
    return QStringLiteral("ll_Custom_WordsList");
}

QString Face_LL_Custom_WordsList::FunStudyPath() const
{
    return QStringLiteral("mc_Show");
}

std::shared_ptr<DictationListRecord> Face_LL_Custom_WordsList::FunRecord() const
{
    using V = Var_LanguageListen;
    // Entries behind the count are left over from an earlier list.
    if (V::LL_ShowCustom < 0 || V::LL_ShowCustom >= V::LL_Custom_Num)
        return nullptr;
    return V::LL_Custom_Data.value(V::LL_ShowCustom);
}

QString Face_LL_Custom_WordsList::FunTitle() const
{
    return Var_LanguageListen::LL_Custom_Name.value(Var_LanguageListen::LL_ShowCustom);
}

void Face_LL_Custom_WordsList::FunSendDeletion(const DeleteWordsData &data)
{
    // Not tied to the view: a confirmed deletion stores the counts the hub
    // shows even after the list was left.
    new Net_LL_DeleteCustomWords(data);
}
