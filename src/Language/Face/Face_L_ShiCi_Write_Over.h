#pragma once

#include "Language/Face/VerdictCard.h"
#include "Language/ShiCiWriteOverData.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

class Bitmap;

// The poem drill's report card ("language_ShiCi_Over"). Lists the items
// answered wrong at least once, then those right at every answer; items
// never answered are left out. Only written items get a row
// ("language_ShiCi_Write_Over_Item"): the poem in its display rows with the
// line as boxes holding the pupil's pictures and the expected characters, a
// poem of one row as the text before the line over the boxes; a tap on a
// row's verdict turns it, so a card with written items sends from the OK
// button, and a card of choices only sends as it shows.
class Face_L_ShiCi_Write_Over : public VerdictCard
{
    Q_OBJECT
public:
    static constexpr double HeadingWidth = 500;
    static constexpr double BlockX = -30;
    static constexpr double BlockY = 15;
    static constexpr double HeadingGap = 10;

    explicit Face_L_ShiCi_Write_Over(DisplayObject *parent = nullptr);

    void FunShow(const ShiCiWriteOverData &data);

    // The heading's size: 45, smaller in proportion when the text is 500 or
    // more wide at 45.
    static int FunHeadingSize(const QString &text);

    // Per listed item, in list order.
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QList<int> arr_Exam_Options_Num;
    QList<QList<QImage>> arr_Exam_User_Answer;
    ShiCiWriteOverData obj_Exam_Data;
    bool boo_JugeHasWrite = false;  // a listed item was written by hand
    // Per row, the listed item it shows.
    QList<int> arr_Row_Exam;

protected:
    void FunAssStart(const AnswerOverData &data) override;
    ItemMark FunDrillMark(int entry) const override;
    DisplayObject *FunResultRow(int index) const override;
    void FunShowFaceLayout() override;
    void FunShowAnswerSituation() override;
    void FunRemoveAnswerSituation() override;
    bool FunSendAtShow() const override { return !boo_JugeHasWrite; }

private:
    // Fills the row's block; gives its height.
    double FunShowItemText(DisplayObject *block, int index);
    // A writing box of listed item `index` at character b: its picture when
    // one was written, always the expected character.
    void FunFillBox(DisplayObject *box, int index, int b);

    QList<QPointer<Bitmap>> m_pictures;
};
