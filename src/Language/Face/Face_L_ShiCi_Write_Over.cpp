/*
 * Fills the poem drill's report card: it copies the run's answered items into parallel lists,
 * totals their answers, and draws a detail row for each written one. FunShow hands the run's data
 * on to be kept in obj_Exam_Data, and the overrides below read it from there. FunAssStart has to
 * run before the layout, the rows and the send decision, because they depend on boo_JugeHasWrite
 * and int_Exam_Num, which it sets. Rows are numbered apart from listed items, since chosen items
 * get none; arr_Row_Exam leads from a row to its item.
 */
#include "Language/Face/Face_L_ShiCi_Write_Over.h"

#include "Language/Face/DrillView.h"
#include "Language/Face/Face_L_ShiCi_Write.h"
#include "Language/Face/ShiCiPoemView.h"
#include "Language/ShiCiPoem.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 240;
constexpr double MinRowHeight = 90;
constexpr double RowPadding = 30;
constexpr double PressedAlpha = 0.7;
const QString LineSymbol = QStringLiteral("language_ShiCi_Line");
const QString BoxSymbol = QStringLiteral("language_ShiCi_Write_Box");

// The poem before the line's first occurrence; "" when it does not occur.
QString textBefore(const QString &poem, const QString &line)
{
    // The found position has to be tested, because left() with a negative length returns the whole
    // text. With the poem "ABCD" and the line "CD" the result is "AB".
    const qsizetype at = line.isEmpty() ? -1 : poem.indexOf(line);
    return at < 0 ? QString() : poem.left(at);
}
}

Face_L_ShiCi_Write_Over::Face_L_ShiCi_Write_Over(DisplayObject *parent)
    : VerdictCard(parent, QStringLiteral("language_ShiCi_Over"), DetailMaskFromBottom)
{
}

int Face_L_ShiCi_Write_Over::FunHeadingSize(const QString &text)
{
    // Measured at full size first, then scaled: a text 600 wide gets 45 * 500 / 600 = 37.5, cut to
    // 37, so rounding goes towards the narrower side. A width of zero takes the other branch, so
    // nothing is divided by it.
    const double width = Ass_Text::FunAssTextWidth(text, ShiCiPoem::TextSize);
    return width >= HeadingWidth ? int(ShiCiPoem::TextSize * HeadingWidth / width) : ShiCiPoem::TextSize;
}

void Face_L_ShiCi_Write_Over::FunShow(const ShiCiWriteOverData &data)
{
    // Kept whole: a verdict turned back to wrong takes the drill's own counts.
    FunShowKept(obj_Exam_Data, data);
}

void Face_L_ShiCi_Write_Over::FunAssStart(const AnswerOverData &data)
{
    // The poem's own fields are read from the kept data; the parameter only supplies the time and
    // the number of entries.
    const ShiCiWriteOverData &own = obj_Exam_Data;
    int_User_Time = data.usertime;
    int done = 0;
    int wrong = 0;
    // Appends one item to each list at the same position, which keeps the lists parallel. Wrong
    // counts are added only in the first pass: an item answered 3 times with 2 wrong and another
    // answered once rightly give 4 done and 2 wrong.
    const auto list = [&](int i, bool countWrong) {
        FunListMarks(own, i);
        arr_Exam_Word.append(own.examword.value(i));
        arr_Exam_Words.append(own.examwords.value(i));
        arr_Exam_Options_Num.append(own.examoptionsnum.value(i));
        arr_Exam_User_Answer.append(own.examuseranswer.value(i));
        done += own.examuserdonum.value(i);
        if (countWrong)
            wrong += own.examuserwrongnum.value(i);
        if (own.examoptionsnum.value(i) == 0)
            boo_JugeHasWrite = true;
    };
    // A negative count becomes zero, so both loops are skipped and the card stays empty.
    const int entries = std::max(data.examnum, 0);
    for (int i = 0; i < entries; ++i) {
        if (own.examuserresult.value(i) == WrongResult && own.examuserdonum.value(i) > 0)
            list(i, true);
    }
    for (int i = 0; i < entries; ++i) {
        if (own.examuserresult.value(i) == RightResult)
            list(i, false);
    }
    // The count is taken from the ids, so FunListMarks has to add exactly one id for each item
    // listed.
    int_Exam_Num = int(arr_Exam_Id.size());
    FunSetTotals(done, wrong);
}

void Face_L_ShiCi_Write_Over::FunShowFaceLayout()
{
    ReportCard::FunShowFaceLayout();
    if (boo_JugeHasWrite)
        return;
    // Nothing to look at in detail: OK takes the more button's place.
    DisplayObject *more = part(QStringLiteral("btn_More"));
    // Both buttons are looked up before either is changed, so a screen lacking one of them keeps
    // its layout.
    DisplayObject *yes = part(QStringLiteral("btn_Yes"));
    if (more && yes) {
        yes->setY(more->y());
        more->setVisible(false);
    }
}

void Face_L_ShiCi_Write_Over::FunShowAnswerSituation()
{
    DisplayObject *list = FunDetailList();
    // Emptied before the check for the list, so that FunResultRow finds no row of an earlier
    // drawing even when this one stops early.
    arr_Exam_Item.clear();
    arr_Row_Exam.clear();
    num_ShowDetail_Height = 0;
    if (!list)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    double y = 0;
    for (int i = 0; i < int_Exam_Num; ++i) {
        // Chosen items are counted and sent, but have nothing to show.
        if (arr_Exam_Options_Num.at(i) != 0)
            continue;
        DisplayObject *item = library.create(QStringLiteral("language_ShiCi_Write_Over_Item"));
        DisplayObject *block = item ? item->childByName(QStringLiteral("mc_Show")) : nullptr;
        if (!block)
            continue;
        // The row's height follows its text, with a floor: a text 45 high gives 75 and is raised
        // to 90, one 100 high gives 130.
        const double height = std::max(RowPadding + FunShowItemText(block, i), MinRowHeight);
        block->setPos(BlockX, BlockY);
        if (DisplayObject *back = item->childByName(QStringLiteral("mc_Back")))
            back->setHeight(height);
        if (DisplayObject *line = item->childByName(QStringLiteral("mc_Line")))
            line->setY(height - line->height());
        item->setPos(0, y);
        y += height;
        list->addChild(item);
        // These two appends belong together: position r in both lists must mean the same row, or a
        // verdict would be shown on another item.
        arr_Exam_Item.append(item);
        arr_Row_Exam.append(i);
        if (auto *result = item->child<MovieClip>(QStringLiteral("mc_Result"))) {
            result->setY(height / 2 - result->height() / 2);
            result->setMouseChildren(false);
            result->addEventListener(EventType::PressStart, [result](Event &) { result->setAlpha(PressedAlpha); }, this);
            result->addEventListener(EventType::PressEnd, [result](Event &) { result->setAlpha(1); }, this);
            // The handler keeps the listed index, not the row number, as the verdict lists are
            // ordered by listed item.
            result->addEventListener(EventType::Click, [this, i](Event &) { ExamItemBtn(i); }, this);
        }
        // Comes after the row is registered, so that FunResultRow can already find it.
        FunShowResult(i);
    }
    num_ShowDetail_Height = y;
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    list->setMask(part(QStringLiteral("mc_More.mc_Mask")));
}

double Face_L_ShiCi_Write_Over::FunShowItemText(DisplayObject *block, int index)
{
    const QString poem = arr_Exam_Words.value(index);
    const QString line = arr_Exam_Word.value(index);
    // A poem that yields no rows also goes this way; only exactly one row gets the heading layout
    // below.
    if (ShiCiPoem::FunRows(poem).size() != 1) {
        const ShiCiPoemView view = ShiCiPoemView::FunDraw(block, poem, line, BoxSymbol);
        // Box b stands for character b of the line, which is also the position of its picture in
        // the pupil's answer.
        for (int b = 0; b < view.boxes.size(); ++b)
            FunFillBox(view.boxes.at(b), index, b);
        return view.layout.height;
    }
    // One row: what comes before the line heads the boxes; what follows it is left out.
    const QString heading = textBefore(poem, line);
    const int size = FunHeadingSize(heading);
    const double height = Ass_Text::FunAssTextHeight(heading, size, HeadingWidth);
    SymbolLibrary &library = SymbolLibrary::instance();
    if (DisplayObject *text = library.create(LineSymbol)) {
        if (auto *field = text->child<TextField>(QStringLiteral("txt_Line"))) {
            field->setFontSize(size);
            field->setFieldSize(HeadingWidth, height);
            Ass_Text::FunAss(field, heading);
        }
        text->setPos(ShiCiPoem::TextX, 0);
        block->addChild(text);
    }
    const int n = int(DrillView::FunCharacters(line).size());
    for (int b = 0; b < n; ++b) {
        DisplayObject *box = library.create(BoxSymbol);
        if (!box)
            continue;
        // The place is worked out from b and n alone, so a box that could not be created leaves a
        // gap and the others stay put.
        box->setPos(ShiCiPoem::FunBoxX(b, n, false), height + HeadingGap + ShiCiPoem::BoxY);
        block->addChild(box);
        FunFillBox(box, index, b);
    }
    // The box row's height is counted even when the line has no characters.
    return height + HeadingGap + ShiCiPoem::BoxRowHeight;
}

void Face_L_ShiCi_Write_Over::FunFillBox(DisplayObject *box, int index, int b)
{
    if (!box)
        return;
    if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
        frame->gotoAndStop(2);
    if (DisplayObject *mask = box->childByName(QStringLiteral("mc_Mask")))
        mask->setVisible(false);
    if (DisplayObject *hint = box->childByName(QStringLiteral("mc_Tips_Words"))) {
        Ass_Text::FunAss(hint->child<TextField>(QStringLiteral("txt_Word")),
                         DrillView::FunCharacters(arr_Exam_Word.value(index)).value(b));
        hint->setVisible(true);
    }
    // A missing item or box gives a null image here; the box then shows just the expected
    // character.
    const QImage picture = arr_Exam_User_Answer.value(index).value(b);
    DisplayObject *show = box->childByName(QStringLiteral("mc_Show"));
    if (show && !picture.isNull()) {
        Bitmap *shown = Bitmap::fittedInSquare(picture, Face_L_ShiCi_Write::PictureSize);
        show->addChild(shown);
        // Remembered so that FunRemoveAnswerSituation can destroy it; the guarded pointer turns
        // null if the picture goes earlier.
        m_pictures.append(shown);
    }
}

void Face_L_ShiCi_Write_Over::FunRemoveAnswerSituation()
{
    // The verdicts' listeners and the pictures are dealt with while the rows are still listed; the
    // base class's own removal comes last.
    for (DisplayObject *item : std::as_const(arr_Exam_Item)) {
        if (DisplayObject *result = item ? item->childByName(QStringLiteral("mc_Result")) : nullptr)
            result->removeEventListeners(this);
    }
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    ReportCard::FunRemoveAnswerSituation();
}

ReportCard::ItemMark Face_L_ShiCi_Write_Over::FunDrillMark(int entry) const
{
    // The entry is a position in the whole run, not in the card's list, hence the lookup in the
    // kept data.
    return {obj_Exam_Data.examuserpass.value(entry), obj_Exam_Data.examuserdonum.value(entry),
            obj_Exam_Data.examuserwrongnum.value(entry)};
}

DisplayObject *Face_L_ShiCi_Write_Over::FunResultRow(int index) const
{
    // Translates a listed item into its row. With items 0 and 2 written and 1 chosen, arr_Row_Exam
    // is {0, 2}: item 2 is in row 1, and item 1 gives null.
    const int row = int(arr_Row_Exam.indexOf(index));
    return row >= 0 ? arr_Exam_Item.value(row) : nullptr;
}
