#include "LanguageListen/Net/Net_LL_ExamSoundLoader.h"

#include <utility>

// Placeholder until the recordings load: nothing is fetched.
Net_LL_ExamSoundLoader::Net_LL_ExamSoundLoader(int enterType, Callback over, QObject *parent)
    : QObject(parent)
    , int_Enter_Type(enterType)
    , fun_Over(std::move(over))
{
    if (fun_Over)
        fun_Over();
    deleteLater();
}
