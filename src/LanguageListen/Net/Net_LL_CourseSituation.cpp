#include "LanguageListen/Net/Net_LL_CourseSituation.h"

#include <QTimer>

// Placeholder until the upload exists: fails on the next turn of the loop.
Net_LL_CourseSituation::Net_LL_CourseSituation(const ListenUpData &data)
    : ApiRequest(data.funsuccess, data.funfailure, nullptr)
{
    QTimer::singleShot(0, this, [this] {
        if (fun_Failure)
            fun_Failure();
        deleteLater();
    });
}
