#pragma once

#include "Language/ChengYuOverData.h"
#include "Language/Face/VerdictCard.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

class Bitmap;

// The idiom drill's report card ("language_ChengYu_Over"). Lists the items
// whose answer was revealed and that were passed, then those right before
// any reveal; each row ("language_ChengYu_Over_Item") shows the idiom as the
// pupil completed it, the characters of the followed filling in colour, the
// verdict and the pictures written into its boxes. A tap anywhere on a row
// turns its verdict, so the record goes up from the OK button only.
class Face_L_ChengYu_Over : public VerdictCard
{
    Q_OBJECT
public:
    static constexpr double TextWidth = 250;
    static constexpr double TextBoxWidth = 300;
    static constexpr double BoxX = 360;
    static constexpr double BoxStep = 68;
    static constexpr double BoxSide = 80;

    explicit Face_L_ChengYu_Over(DisplayObject *parent = nullptr);

    void FunShow(const ChengYuOverData &data);

    // The size the completed idiom is written at: the row's size (40),
    // smaller in proportion when wider than 250 at it.
    static int FunTextSize(const QString &text);

    // Per listed item, in list order.
    QList<QStringList> arr_Exam_Place;
    QList<int> arr_Exam_User_AnswerNum;
    QList<QList<QImage>> arr_Exam_User_Answer;
    QStringList arr_Exam_Word;      // the followed filling
    QStringList arr_Exam_Words;     // the idiom as completed
    ChengYuOverData obj_Exam_Data;

protected:
    void FunAssStart(const AnswerOverData &data) override;
    ItemMark FunDrillMark(int entry) const override;
    void FunShowItem(DisplayObject *item, int index) override;
    void FunRemoveAnswerSituation() override;
    bool FunSendAtShow() const override { return false; }

private:
    void FunAssExamData();
    void FunShowItemText(DisplayObject *item, int index);
    void FunShowPicture(DisplayObject *box, const QImage &picture);

    QList<QPointer<DisplayObject>> m_boxes;
    QList<QPointer<Bitmap>> m_pictures;
};
