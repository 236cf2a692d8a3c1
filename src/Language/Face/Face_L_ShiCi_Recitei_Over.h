#pragma once

#include "Language/Face/VerdictCard.h"
#include "Language/Face/ShiCiPoemView.h"
#include "Language/ShiCiReciteiOverData.h"

#include <QList>
#include <QStringList>

// The recitation drill's report card ("language_ShiCi_Over"). Lists the
// items whose first outcome was wrong, then those right at once; each row
// ("language_ShiCi_Write_Over_Item") shows the whole poem with the recited
// line as boxes carrying the pupil's character marks, and a verdict the
// pupil may turn. The record goes up from the OK button only.
class Face_L_ShiCi_Recitei_Over : public VerdictCard
{
    Q_OBJECT
public:
    static constexpr double BlockX = -30;
    static constexpr double BlockY = 15;
    static constexpr double RowPadding = 30;

    explicit Face_L_ShiCi_Recitei_Over(DisplayObject *parent = nullptr);

    void FunShow(const ShiCiReciteiOverData &data);

    // Per listed item, in list order.
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QList<int> arr_Exam_Options_Num;
    QList<QList<int>> arr_Exam_User_Answer;
    ShiCiReciteiOverData obj_Exam_Data;
    // Per listed item its drawn poem; none for an item with options.
    QList<ShiCiPoemView> arr_Exam_Poem;

protected:
    void FunAssStart(const AnswerOverData &data) override;
    ItemMark FunDrillMark(int entry) const override;
    // Turned wrong, the item is failed in this round whatever the drill said.
    int FunPassTurnedWrong(int entry) const override;
    void FunShowAnswerSituation() override;
    void FunRemoveAnswerSituation() override;
    bool FunSendAtShow() const override { return false; }

private:
    // Draws the row's poem and marks; gives the row's height.
    double FunShowItemText(DisplayObject *item, int index);
};
