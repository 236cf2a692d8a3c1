#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.DX_GetStudyList24Tx: the dictation study list (settings, the chosen
// book with its units and lessons, the custom word lists, the wrong-word
// book's counts and the chooser's books), loaded once per sign-in under
// Var_Net::Net_LL_Detail_Success into Var_LanguageListen. The request text is
// built with the object, sent or not.
class Net_LL_Detail : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_LL_Detail(Callback success, Callback failure, QObject *context = nullptr);

    // Copies a study list into Var_LanguageListen. A change of book answers a
    // study list of the same form and is read the same way. Every lesson's
    // and custom list's words become none with LoadState 0; the run set, the
    // wrong-word book's items and the navigation fields are left alone.
    static void FunAssData(const ReplyEnvelope &reply);

private:
    // Sets the flag to 1 and sends.
    void FunGetLanguageListenDetail();
    // Waits frame by frame for the load in flight; sends itself if it fails.
    void FunLoaderWaiting();
    void readReply() override;
};
