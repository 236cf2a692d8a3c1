#include "LanguageListen/Net/Net_LL_DeleteCustomWords.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_DeleteCustomWords::Net_LL_DeleteCustomWords(const DeleteWordsData &data, QObject *)
{
    QTimer::singleShot(0, this, [this, failure = data.funfailure] {
        deleteLater();
        if (failure)
            failure();
    });
}
