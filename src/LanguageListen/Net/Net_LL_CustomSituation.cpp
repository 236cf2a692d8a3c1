/*
 * Reports a finished run over one custom word list and updates that list's pass and total figures.
 * The constructor takes the record at LL_ShowCustom, remembers the list's id and gives
 * ListSituation a recount built on Ass_LL_CustomData. FunStoreCounts finds the list again by that
 * id before it writes.
 */
#include "LanguageListen/Net/Net_LL_CustomSituation.h"

#include "LanguageListen/Ass/Ass_LL_CustomData.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {
using V = Var_LanguageListen;
}

Net_LL_CustomSituation::Net_LL_CustomSituation(const ListenUpData &data) : ListSituation(data)
{
    const int custom = V::LL_ShowCustom;
    // Turns every place outside the lists into -1, so the record stays null and the run fails
    // through FunFailLater.
    const int index = custom >= 0 && custom < V::LL_Custom_Num ? custom : -1;
    const std::shared_ptr<DictationListRecord> record = index >= 0 ? V::LL_Custom_Data.value(index) : nullptr;
    if (!record) {
        FunFailLater();
        return;
    }
    int_Custom_Id = V::LL_Custom_Id.value(index);
    // The place is captured by value and holds only for this recount; storing looks the place up
    // anew. The id goes in the last argument, where a lesson's run passes an empty string.
    FunUpData(record, [index] {
        const Ass_LL_CustomData counter(index);
        return Counts{counter.int_CustomWord_PassNum,  counter.int_CustomWord_TotalNum,
                      counter.int_CustomWords_PassNum, counter.int_CustomWords_TotalNum,
                      counter.int_WrongWord_PassNum,   counter.int_WrongWord_TotalNum,
                      counter.int_WrongWords_PassNum,  counter.int_WrongWords_TotalNum};
    }, QString(), QString::number(int_Custom_Id));
}

void Net_LL_CustomSituation::FunStoreCounts()
{
    // Creating or deleting a list meanwhile shifts the others: the counts go
    // to the list of that id, wherever it stands now.
    const int index = V::customIndexOf(int_BookId, int_Custom_Id);
    if (index < 0)
        return;
    const bool phrase = V::LL_StudyDetail == 2;
    // Each table is checked by itself, as its length is not tied to the index found; a table too
    // short is skipped.
    if (index < V::LL_Custom_PassNum.size())
        V::LL_Custom_PassNum[index] = phrase ? obj_Counts.listWordsPass : obj_Counts.listWordPass;
    if (index < V::LL_Custom_TotalNum.size())
        V::LL_Custom_TotalNum[index] = phrase ? obj_Counts.listWordsTotal : obj_Counts.listWordTotal;
}
