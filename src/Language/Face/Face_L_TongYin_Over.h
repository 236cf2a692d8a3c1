#pragma once

#include "Language/Face/ReportCard.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Bitmap;

// The homophone drill's report card ("language_TongYin_Over"). The items
// that went wrong are listed first, then the passed ones, each row
// ("language_TongYin_Over_Item") with the word, its target character picked
// out, the pupil's first answer (the handwritten picture or the chosen text)
// and its mark. A handwritten answer's mark can be turned between right and
// wrong by a tap on its row (which shows "mc_Press" while held), so a card
// holding one sends its record from the OK button; a card of chosen answers
// only sends it as it shows.
//
// Input: the drill's TongYinOverData; its lists may be shorter than examnum,
// a missing entry reading as empty, 0 or no answer.
class Face_L_TongYin_Over : public ReportCard
{
    Q_OBJECT
public:
    static constexpr double PictureSize = 60;

    explicit Face_L_TongYin_Over(DisplayObject *parent = nullptr);

    void FunShow(const TongYinOverData &data);

    // Per listed item, in list order.
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QList<int> arr_Exam_DoNum;
    QList<int> arr_Exam_WrongNum;
    QList<int> arr_Exam_Pass;
    QList<DrillAnswer> arr_Exam_Answer;
    QList<AnswerKind> arr_Exam_AnswerType;
    QList<int> arr_Ass_Num;   // the entry's index in the input
    TongYinOverData obj_Exam_Data;
    bool boo_JugeShow_Write = false;   // a listed answer was handwritten

    // The record of the listed items as they now stand, then "FunUpData".
    void FunSendUpData();
    // A tap on row `index`: turns the mark of a handwritten answer.
    void ExamItemBtn(int index);

protected:
    void FunAssStart(const AnswerOverData &data) override;
    void FunShowItem(DisplayObject *item, int index) override;
    void FunRemoveAnswerSituation() override;
    bool FunSendAtShow() const override;
    bool FunRecount() override;
    void FunSendRecord() override;

private:
    void FunShowMark(int index);

    QList<QPointer<Bitmap>> m_pictures;
};
