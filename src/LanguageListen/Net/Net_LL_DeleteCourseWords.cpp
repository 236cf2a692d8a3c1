#include "LanguageListen/Net/Net_LL_DeleteCourseWords.h"

#include <QTimer>

// Placeholder: fails on the next turn of the event loop.
Net_LL_DeleteCourseWords::Net_LL_DeleteCourseWords(const DeleteWordsData &data, QObject *)
{
    QTimer::singleShot(0, this, [this, failure = data.funfailure] {
        deleteLater();
        if (failure)
            failure();
    });
}
