#pragma once

#include "Language/DuoYinOverData.h"
#include "Language/Face/ReportCard.h"

#include <QList>
#include <QStringList>

// The polyphone drill's report card ("language_DuoYin_Over"). It lists the
// items answered in the run, those answered wrong first, then those right at
// the first answer, each row ("language_DuoYin_Over_Item") with the word, its
// target character picked out, the right reading and the verdict. Nothing
// can be turned, so the record goes up as the card shows.
//
// Input: the drill's DuoYinOverData; its lists may be shorter than examnum,
// a missing entry reading as empty or 0, and so never listed.
class Face_L_DuoYin_Over : public ReportCard
{
    Q_OBJECT
public:
    explicit Face_L_DuoYin_Over(DisplayObject *parent = nullptr);

    void FunShow(const DuoYinOverData &data);

    // Per listed item, in list order.
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Pinyin;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_User_Result;
    QList<int> arr_Exam_User_DoNum;
    QList<int> arr_Exam_User_WrongNum;

    // The record of the listed items, then "FunUpData".
    void FunUpData();

protected:
    void FunAssStart(const AnswerOverData &data) override;
    void FunShowItem(DisplayObject *item, int index) override;
    bool FunSendAtShow() const override;
    void FunSendRecord() override;

private:
    DuoYinOverData m_data;
};
