#include "LanguageListen/Net/Net_LL_AddWrongWords.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_AddWrongWords::Net_LL_AddWrongWords(const AddWrongWordsData &data, QObject *)
{
    QTimer::singleShot(0, this, [this, failure = data.funfailure] {
        deleteLater();
        if (failure)
            failure();
    });
}
