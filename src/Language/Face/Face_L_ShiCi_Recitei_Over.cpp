/*
 * Builds the rows of a recitation report card from the drill's parallel per-item lists. The given
 * data is kept in obj_Exam_Data; FunAssStart then picks and orders the items to list, and
 * FunShowAnswerSituation stacks one row under another, each drawn by FunShowItemText. After that,
 * list positions and the drill's own item indexes differ: the arr_Exam_ lists use the first,
 * obj_Exam_Data the second. FunRemoveAnswerSituation takes the drawn poems and listeners down
 * before the base class clears up.
 */
#include "Language/Face/Face_L_ShiCi_Recitei_Over.h"

#include "Language/Face/DrillView.h"
#include "Language/ShiCiReciteiRun.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 240;
}

Face_L_ShiCi_Recitei_Over::Face_L_ShiCi_Recitei_Over(DisplayObject *parent)
    : VerdictCard(parent, QStringLiteral("language_ShiCi_Over"), DetailMaskFromBottom)
{
}

void Face_L_ShiCi_Recitei_Over::FunShow(const ShiCiReciteiOverData &data)
{
    // Kept whole: a verdict turned back to wrong takes the drill's own counts.
    FunShowKept(obj_Exam_Data, data);
}

void Face_L_ShiCi_Recitei_Over::FunAssStart(const AnswerOverData &data)
{
    // The parameter has the base type, so the recitation lists are read from the kept copy, which
    // must be filled by now.
    const ShiCiReciteiOverData &own = obj_Exam_Data;
    int_User_Time = data.usertime;
    int done = 0;
    int wrong = 0;
    const int entries = std::max(data.examnum, 0);
    QList<int> order;
    for (int i = 0; i < entries; ++i) {
        // A wrong result counts here once the item has been done at least once. With results
        // wrong, right, wrong and done counts 3, 1, 0, the order becomes items 0 and 1, and the
        // last is left out.
        if (own.examuserresult.value(i) == WrongResult && own.examuserdonum.value(i) > 0) {
            order.append(i);
            wrong += own.examuserwrongnum.value(i);
        }
    }
    // Items left before their first outcome are not listed.
    for (int i = 0; i < entries; ++i) {
        if (own.examuserresult.value(i) == RightResult)
            order.append(i);
    }
    for (int i : std::as_const(order)) {
        // All per-row lists are filled in this one pass, so a row number means the same item in
        // each of them.
        FunListMarks(own, i);
        arr_Exam_Word.append(own.examword.value(i));
        arr_Exam_Words.append(own.examwords.value(i));
        arr_Exam_Options_Num.append(own.examoptionsnum.value(i));
        arr_Exam_User_Answer.append(own.examuseranswer.value(i));
        done += own.examuserdonum.value(i);
    }
    int_Exam_Num = int(arr_Exam_Id.size());
    FunSetTotals(done, wrong);
}

// Rows grow with their poem, so each stands under the one before by its own
// height; an item with options is counted and sent but has no row.
void Face_L_ShiCi_Recitei_Over::FunShowAnswerSituation()
{
    DisplayObject *list = FunDetailList();
    arr_Exam_Item.clear();
    arr_Exam_Poem.clear();
    num_ShowDetail_Height = 0;
    if (!list)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < int_Exam_Num; ++i) {
        if (arr_Exam_Options_Num.at(i) != 0) {
            // The empty entries hold the place of an item with options, so that both lists stay in
            // step with the row index.
            arr_Exam_Item.append(nullptr);
            arr_Exam_Poem.append(ShiCiPoemView());
            continue;
        }
        DisplayObject *item = library.create(QStringLiteral("language_ShiCi_Write_Over_Item"));
        item->setPos(0, num_ShowDetail_Height);
        list->addChild(item);
        arr_Exam_Item.append(item);
        // Before the call this is the row's top, after it the top of the next: rows 150 and 220
        // high stand at 0 and 150, and the total of 370 becomes the background's height.
        num_ShowDetail_Height += FunShowItemText(item, i);
        FunShowResult(i);
        if (auto *result = item->child<MovieClip>(QStringLiteral("mc_Result"))) {
            result->setMouseChildren(false);
            FunShowPressed(result, item);
            result->addEventListener(EventType::Click, [this, i](Event &) { ExamItemBtn(i); }, this);
        }
    }
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    list->setMask(part(QStringLiteral("mc_More.mc_Mask")));
}

double Face_L_ShiCi_Recitei_Over::FunShowItemText(DisplayObject *item, int index)
{
    DisplayObject *block = item->childByName(QStringLiteral("mc_Show"));
    if (block)
        block->setPos(BlockX, BlockY);
    ShiCiPoemView poem = ShiCiPoemView::FunDraw(block, arr_Exam_Words.at(index), arr_Exam_Word.at(index),
                                                QStringLiteral("language_ShiCi_Recitei_Box"));
    const QStringList characters = DrillView::FunCharacters(arr_Exam_Word.at(index));
    const QList<int> marks = arr_Exam_User_Answer.at(index);
    for (int b = 0; b < poem.boxes.size(); ++b) {
        // A box beyond the end of the marks counts as unmarked.
        const int mark = marks.value(b, ShiCiReciteiRun::MarkNone);
        auto *box = qobject_cast<MovieClip *>(poem.boxes.at(b).data());
        if (!box || (mark != ShiCiReciteiRun::MarkRight && mark != ShiCiReciteiRun::MarkWrong
                     && mark != ShiCiReciteiRun::MarkShown))
            continue;
        // The mark's value is also the box's frame number. Boxes with another mark were skipped
        // above, so they stay as drawn and get no character.
        box->gotoAndStop(mark);
        Ass_Text::FunAss(box->child<TextField>(QStringLiteral("txt_Word")), characters.value(b));
    }
    // A short poem still gets a row of ItemHeight; a taller one gets its own height plus 30.
    const double height = std::max(RowPadding + poem.layout.height, ItemHeight);
    if (DisplayObject *back = item->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    if (DisplayObject *line = item->childByName(QStringLiteral("mc_Line")))
        line->setY(height - line->height());
    if (DisplayObject *result = item->childByName(QStringLiteral("mc_Result")))
        result->setY((height - result->height()) / 2);
    arr_Exam_Poem.append(poem);
    return height;
}

void Face_L_ShiCi_Recitei_Over::FunRemoveAnswerSituation()
{
    // Poems and listeners go first, as the base class call at the end follows the last use of
    // arr_Exam_Item here.
    for (ShiCiPoemView &poem : arr_Exam_Poem)
        poem.FunTakeDown();
    arr_Exam_Poem.clear();
    for (const QPointer<DisplayObject> &item : std::as_const(arr_Exam_Item)) {
        // An item with options has a null entry and nothing to unhook.
        if (auto *result = item ? item->child<MovieClip>(QStringLiteral("mc_Result")) : nullptr)
            result->removeEventListeners(this);
    }
    ReportCard::FunRemoveAnswerSituation();
}

ReportCard::ItemMark Face_L_ShiCi_Recitei_Over::FunDrillMark(int entry) const
{
    // The entry is an index into the drill's data, not a row of the list.
    return {obj_Exam_Data.examuserpass.value(entry), obj_Exam_Data.examuserdonum.value(entry),
            obj_Exam_Data.examuserwrongnum.value(entry)};
}

int Face_L_ShiCi_Recitei_Over::FunPassTurnedWrong(int entry) const
{
    Q_UNUSED(entry);
    return ShiCiReciteiRun::Failed;
}
