#include "LanguageListen/Net/Net_LL_DeleteWrongWords.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_DeleteWrongWords::Net_LL_DeleteWrongWords(const DeleteWordsData &data, QObject *)
{
    QTimer::singleShot(0, this, [this, failure = data.funfailure] {
        deleteLater();
        if (failure)
            failure();
    });
}
