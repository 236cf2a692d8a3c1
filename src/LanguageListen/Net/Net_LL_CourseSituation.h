#pragma once

#include "LanguageListen/ListenUpData.h"
#include "LanguageListen/Net/ListSituation.h"

// user.DX_UplTx for a run over the lesson LL_ShowCourse of the unit LL_ShowUnit: writes the
// results into the list's record and the wrong-word book, recounts both and
// sends, all before the constructor returns; reports through the record's
// funsuccess or funfailure and deletes itself after.
class Net_LL_CourseSituation : public ListSituation
{
    Q_OBJECT
public:
    explicit Net_LL_CourseSituation(const ListenUpData &data);

    int int_Unit_Num = -1;
    int int_Course_Num = -1;
    int int_Course_Id = 0;
    // The unit's sums in the mode of the run, with this lesson's new counts.
    int int_Unit_PassNum = 0;
    int int_Unit_TotalNum = 0;

private:
    void FunStoreCounts() override;
};
