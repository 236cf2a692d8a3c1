#pragma once

#include "Language/AddExamRecord.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// user.DX_AddTopic: stores an editor's new items in the open custom list.
// Rows the list already holds are dropped first; with none left, the record's
// funsuccess runs at once and nothing is sent. On success the stored items go
// at the end of the list's cached record with the ids the reply gives, and
// the list's count follows, so the list screen needs no reload. A reply
// whose ids do not cover the rows sent leaves the cache alone and marks the
// list not loaded, so its screen fetches it afresh.
class Net_HP_AddExam : public ApiRequest
{
    Q_OBJECT
public:
    // Takes the callbacks from the record's funsuccess and funfailure.
    explicit Net_HP_AddExam(std::shared_ptr<AddExamRecord> record, QObject *context = nullptr);

    // Whether row i of an editor's record is an item the open list holds
    // already: types 7 and 9 by ciyu, the others by ciyu and word together.
    static bool FunIsDuplicate(int exerciseType, const QString &word, const QString &ciyu);

    // The rows kept, in row order.
    int int_Add_Num = 0;
    QStringList arr_Add_Word;
    QStringList arr_Add_Words;
    QStringList arr_Add_Pinyin;
    QList<int> arr_Add_OptionsNum;
    QList<QStringList> arr_Add_Options;

    int int_List_NowDo = 0;
    int int_List_Id = 0;
    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    QString str_User_Session;

protected:
    void readReply() override;

private:
    // The ids of the rows sent, in order; empty when the reply's addid does
    // not give one whole number per row.
    QList<int> FunReadIds() const;
};
