#include "LanguageListen/Net/Net_LL_Wrong.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_Wrong::Net_LL_Wrong(Callback, Callback failure, QObject *)
{
    QTimer::singleShot(0, this, [this, failure] {
        deleteLater();
        if (failure)
            failure();
    });
}
