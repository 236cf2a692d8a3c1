#pragma once

#include "LanguageListen/ListenUpData.h"
#include "LanguageListen/Net/ListSituation.h"

// user.DX_UplTx for a run over the custom word list LL_ShowCustom: writes the
// results into the list's record and the wrong-word book, recounts both and
// sends, all before the constructor returns; reports through the record's
// funsuccess or funfailure and deletes itself after.
class Net_LL_CustomSituation : public ListSituation
{
    Q_OBJECT
public:
    explicit Net_LL_CustomSituation(const ListenUpData &data);

    int int_Custom_Id = 0;

private:
    void FunStoreCounts() override;
};
