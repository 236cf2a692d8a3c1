#include "LanguageListen/Net/Net_LL_CustomExan.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_CustomExan::Net_LL_CustomExan(int, Callback, Callback failure, QObject *)
{
    QTimer::singleShot(0, this, [this, failure] {
        deleteLater();
        if (failure)
            failure();
    });
}
