#include "LanguageListen/Net/Net_LL_AddClassWords.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_AddClassWords::Net_LL_AddClassWords(const AddClassWordsData &data, QObject *)
{
    QTimer::singleShot(0, this, [this, failure = data.funfailure] {
        deleteLater();
        if (failure)
            failure();
    });
}
