#pragma once

#include "Language/CiYuOverData.h"
#include "Language/Face/ReportCard.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

class Bitmap;

// The words drill's report card ("language_CiYu_Over"). It lists the items
// written wrong at their first judged writing, then, in the drill's order,
// those written right at it and those only chosen; items never answered are
// left out. Each row ("language_CiYu_Over_Item") shows the word, the choice
// verdict, the writing verdict and the pictures of the first judged writing.
// A tap on a written item's row turns its writing verdict, which changes its
// wrong count but never its answer count; so a card with a written item
// sends its record from the OK button, a card of chosen items as it shows.
// The pass flag sent is the choice flag or, in write mode, the writing flag.
class Face_L_CiYu_Over : public ReportCard
{
    Q_OBJECT
public:
    static constexpr double PictureSize = 60;
    static constexpr int RightFrame = 1;
    static constexpr int WrongFrame = 2;
    static constexpr int NoMarkFrame = 3;

    explicit Face_L_CiYu_Over(DisplayObject *parent = nullptr);

    void FunShow(const CiYuOverData &data);

    // Per listed item, in list order.
    QStringList arr_Exam_Words;
    QList<int> arr_Exam_User_SelectDoNum;
    QList<int> arr_Exam_User_SelectWrongNum;
    QList<int> arr_Exam_User_WriteDoNum;
    QList<int> arr_Exam_User_WriteWrongNum;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QList<int> arr_Exam_WritingNum;
    QList<QList<QImage>> arr_Exam_WritingPicture;
    QList<int> arr_Ass_Num;   // the item's index in the input
    CiYuOverData obj_Exam_Data;
    bool boo_JugeShow_Write = false;   // a listed item was written
    bool boo_JugeShow_Select = false;  // a listed item was chosen

    // The record of the listed items as they now stand, then "FunUpData".
    void FunUpData();
    // A tap on row `index`: turns the writing verdict of a written item.
    void ExamItemBtn(int index);

protected:
    void FunAssStart(const AnswerOverData &data) override;
    void FunShowStart() override;
    void FunShowItem(DisplayObject *item, int index) override;
    void FunRemoveAnswerSituation() override;
    bool FunSendAtShow() const override;
    bool FunRecount() override;
    void FunSendRecord() override;

private:
    void FunShowVerdicts(int index);
    int FunWrongTotal() const;

    QList<QPointer<Bitmap>> m_pictures;
};
