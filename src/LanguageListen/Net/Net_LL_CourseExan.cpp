#include "LanguageListen/Net/Net_LL_CourseExan.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_CourseExan::Net_LL_CourseExan(int, int, Callback, Callback failure, QObject *)
{
    QTimer::singleShot(0, this, [this, failure] {
        deleteLater();
        if (failure)
            failure();
    });
}
