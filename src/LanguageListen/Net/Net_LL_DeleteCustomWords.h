#pragma once

#include "LanguageListen/Net/WordListDeletion.h"

// user.DX_DelTopic4Tx for the open custom word list (LL_ShowCustom): the
// caller has taken the items out of its record already; the counts after
// the deletion go up with them. The list is held by its id, so the counts
// are stored with it wherever it stands when the server confirms.
class Net_LL_DeleteCustomWords : public WordListDeletion
{
    Q_OBJECT
public:
    explicit Net_LL_DeleteCustomWords(const DeleteWordsData &data, QObject *context = nullptr);

    int int_Custom_Num = 0;
    int int_CustomId = 0;

private:
    bool FunAssCounts(Counted *counted) override;
    void FunStoreCounts() override;

    bool m_known = false;
    int m_customPass = 0;
    int m_customTotal = 0;
    int m_wrongPass = 0;
    int m_wrongTotal = 0;
};
