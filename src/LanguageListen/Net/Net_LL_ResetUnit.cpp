#include "LanguageListen/Net/Net_LL_ResetUnit.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_ResetUnit::Net_LL_ResetUnit(int, Callback, Callback failure, QObject *)
{
    QTimer::singleShot(0, this, [this, failure] {
        deleteLater();
        if (failure)
            failure();
    });
}
