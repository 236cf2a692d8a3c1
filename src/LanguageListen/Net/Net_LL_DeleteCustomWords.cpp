/*
 * Sends the deletion of items from the open custom list together with the counts that remain, and
 * stores those counts afterwards. The constructor turns the place into an id; FunAssCounts and
 * FunStoreCounts each turn the id back into the current place, since lists may move between the
 * two. The figures wait in members from one to the other.
 */
#include "LanguageListen/Net/Net_LL_DeleteCustomWords.h"

#include "LanguageListen/Ass/Ass_LL_CustomData.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {
using V = Var_LanguageListen;
}

Net_LL_DeleteCustomWords::Net_LL_DeleteCustomWords(const DeleteWordsData &data, QObject *context)
    : WordListDeletion(data, context)
    , int_Custom_Num(V::LL_ShowCustom)
{
    // LL_Custom_Num and the id table are both checked, since at() needs an existing entry.
    m_known = int_Custom_Num >= 0 && int_Custom_Num < V::LL_Custom_Num && int_Custom_Num < V::LL_Custom_Id.size();
    if (m_known)
        int_CustomId = V::LL_Custom_Id.at(int_Custom_Num);
    start();
}

bool Net_LL_DeleteCustomWords::FunAssCounts(Counted *counted)
{
    const int place = m_known ? V::customIndexOf(int_BookId, int_CustomId) : -1;
    // Counts of an unloaded list would be zeros, and the server keeps them.
    if (place < 0 || !V::LL_Custom_Data.value(place))
        return false;
    // Refreshes the public place, which may differ from the one at construction.
    int_Custom_Num = place;
    const Ass_LL_CustomData counts(place);
    counted->customid = QString::number(int_CustomId);
    counted->firstletterid = QString();
    counted->list = {counts.int_CustomWord_PassNum, counts.int_CustomWord_TotalNum, counts.int_CustomWords_PassNum,
                     counts.int_CustomWords_TotalNum};
    counted->book = {counts.int_WrongWord_PassNum, counts.int_WrongWord_TotalNum, counts.int_WrongWords_PassNum,
                     counts.int_WrongWords_TotalNum};
    // Copies of the sent figures in the mode int_Count_Mode, so storing needs no second recount.
    m_customPass = counted->list.pass(int_Count_Mode);
    m_customTotal = counted->list.total(int_Count_Mode);
    m_wrongPass = counted->book.pass(int_Count_Mode);
    m_wrongTotal = counted->book.total(int_Count_Mode);
    return true;
}

void Net_LL_DeleteCustomWords::FunStoreCounts()
{
    // Another book by now: its study list brought its own counts.
    if (V::LL_BookId != int_BookId)
        return;
    // The wrong-word book's figures do not depend on the list, so they are stored even if the list
    // is gone.
    V::LL_Wrong_PassNum = m_wrongPass;
    V::LL_Wrong_TotalNum = m_wrongTotal;
    const int place = V::customIndexOf(int_BookId, int_CustomId);
    if (place < 0)
        return;
    int_Custom_Num = place;
    // Grows a table that is too short: with place 3 and 2 entries it becomes 4 long, and entry 2
    // reads 0 until its own count is stored.
    if (V::LL_Custom_PassNum.size() <= place)
        V::LL_Custom_PassNum.resize(place + 1);
    if (V::LL_Custom_TotalNum.size() <= place)
        V::LL_Custom_TotalNum.resize(place + 1);
    V::LL_Custom_PassNum[place] = m_customPass;
    V::LL_Custom_TotalNum[place] = m_customTotal;
}
