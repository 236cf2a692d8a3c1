/*
 * Starts the upload that belongs to the origin of a dictation run by creating the matching request
 * object, to which no pointer is kept here.
 */
#include "LanguageListen/Net/ListenResultUpload.h"

#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_CourseSituation.h"
#include "LanguageListen/Net/Net_LL_CustomSituation.h"
#include "LanguageListen/Net/Net_LL_ReviewSituation.h"
#include "LanguageListen/Net/Net_LL_WrongSituation.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {
// The LL_ShowStart_Type of a custom list; under WordList every other value is treated as a lesson.
constexpr int FromCustom = 2;
}

bool ListenResultUpload::start(int enterType, const ListenUpData &data)
{
    switch (enterType) {
    case Listen_EnterType::WordList:
        if (Var_LanguageListen::LL_ShowStart_Type == FromCustom)
            new Net_LL_CustomSituation(data);
        else
            new Net_LL_CourseSituation(data);
        return true;
    case Listen_EnterType::WrongBook:
        new Net_LL_WrongSituation(data);
        return true;
    case Listen_EnterType::UnitReview:
        new Net_LL_ReviewSituation(data);
        return true;
    // None of the callbacks in data is called from here, so the caller has to act on the false
    // itself.
    default:
        return false;
    }
}
