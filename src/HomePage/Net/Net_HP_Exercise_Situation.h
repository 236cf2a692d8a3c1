#pragma once

#include "Language/AnswerResultRecord.h"
#include "Public/Net/ApiRequest.h"

#include <QString>

#include <memory>

// Uploads the result record of one run, built with the record to which the
// host added funsuccess and funfailure: kinds 1 and 2 (Exercise_DoDetail)
// through user.DX_UplStudyTopics, kind 3 through user.K2E_UpdDxTopics, one
// <item> per record entry below examnum. The run's identity (exercise, group,
// custom list, poem mode) is read when it is built; on success the home
// page's counters, the open copies, the cached records and the wrong-question
// book (when loaded) are brought up to date by that identity, not by the
// positions the run started with, before funsuccess runs. A failure changes
// nothing. A reply lacking a count leaves that count as it was.
class Net_HP_Exercise_Situation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_HP_Exercise_Situation(std::shared_ptr<AnswerResultRecord> record, QObject *context = nullptr);

    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;

    int int_DoDetail = 0;
    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    int int_Exercise_Type = 0;
    QString str_Exercise_Name;
    int int_List_Id = 0;    // the group at Exercise_List_NowDo
    int int_AddList_Id = 0; // the custom list at Exercise_AddList_NowDo
    int int_ShiCi_DoType = 0;

private:
    void readReply() override;
    // The reply's count, or `fallback` when the reply has none.
    int replyNumber(const QString &name, int fallback) const;
    void updateBook(int at);
};
