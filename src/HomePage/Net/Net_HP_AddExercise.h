#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_AddModel3: subscribes the catalogue entry at a position of
// Var_HomePage's catalogue arrays with a rate (0 daily, 1 weekly). The entry
// is read when the object is built and held by its identity: at the reply it
// is looked up again, and a reply whose entry has left the catalogue fails.
// On success the reply's wrong-item exercises are put in front of the
// wrong-question book's list (the last item ends first) and their counts
// summed; the caller moves the entry to the subscribed list.
class Net_HP_AddExercise : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_AddExercise(int index, int rate, Callback success, Callback failure, QObject *context = nullptr);

    // The catalogue position: as built, then as found again at the reply.
    int int_AddExercise_Num = -1;
    int int_Exercise_Id = 0;
    QString str_Exercise_Name;
    int int_Exercise_Type = 0;
    int int_Exercise_Sys = 0;
    int int_Exercise_Rate = 1;

    // From the reply
    int int_Exercise_ShowTips = 0;
    int int_Exam_PassNum = 0;   // sum of passcnt
    int int_Exam_TotalNum = 0;  // sum of totalcnt
    int int_Exam_UnPassNum = 0;

    // Position of the catalogue entry id/sys (first match), -1 when none.
    static int FunFindCatalogue(int id, int sys);

private:
    bool stale() const override;
    void readReply() override;

    bool m_known = false;
};
