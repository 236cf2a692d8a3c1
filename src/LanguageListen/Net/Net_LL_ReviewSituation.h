#pragma once

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/ListenUpData.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>

// user.DX_UplDyTopics4Tx: the results of a unit review. A reviewed word may
// stand in any lesson of the unit LL_ShowUnit, so a practice's results go
// into every lesson record that holds it, the wrong answers into the
// wrong-word book as a list run's do; then every lesson and the book are
// counted and sent in one request, one group per lesson. All before the
// constructor returns. On success the lessons' pairs of the current mode,
// the unit's sums of them and the book's pair are stored before the
// record's funsuccess runs. A lesson record of the unit that is not loaded
// would be counted as empty: nothing is written or sent then, and the upload
// fails on the next turn of the loop.
class Net_LL_ReviewSituation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_ReviewSituation(const ListenUpData &data);

    ListenUpData obj_Data;
    QString str_Session;
    int int_BookId = 0;
    int int_Unit_Num = -1;
    // The unit's lesson ids, and each lesson's counts after the writes.
    QList<int> arr_Course_Id;
    QList<ListCounts> arr_Course_Counts;
    ListCounts obj_Wrong_Counts;

private:
    bool FunUnitLoaded() const;
    void FunWriteResults();
    void FunUpData();
    bool FunSameUnit() const;
    void readReply() override;
};
