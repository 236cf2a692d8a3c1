/*
 * Shows the idiom drill's report card, with one row per listed item holding the completed idiom
 * and the pupil's written boxes. FunShow keeps the drill's whole record in obj_Exam_Data;
 * FunAssStart picks and orders the rows from it, and FunAssExamData then turns each row's raw
 * texts into the idiom as completed. FunShowItem draws a row from those lists, and a tap on the
 * row goes to ExamItemBtn. Row indexes differ from the drill's item indexes, because wrong items
 * are listed before right ones.
 */
#include "Language/Face/Face_L_ChengYu_Over.h"

#include "Language/ChengYuItem.h"
#include "Language/Face/Face_L_ChengYu.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 240;
}

Face_L_ChengYu_Over::Face_L_ChengYu_Over(DisplayObject *parent)
    : VerdictCard(parent, QStringLiteral("language_ChengYu_Over"), DetailMaskFromBottom,
                 QStringLiteral("language_ChengYu_Over_Item"))
{
}

// Shrinks the type in proportion when the text is too wide, cutting the fraction off. If a text
// were 300 wide at size 40 and TextWidth were 240, the result would be 40 * 240 / 300 = 32.
int Face_L_ChengYu_Over::FunTextSize(const QString &text)
{
    const int size = SymbolLibrary::instance().typeSize(QStringLiteral("chengYuOverWord"));
    const double width = Ass_Text::FunAssTextWidth(text, size);
    return width > TextWidth ? int(size * TextWidth / width) : size;
}

void Face_L_ChengYu_Over::FunShow(const ChengYuOverData &data)
{
    // Kept whole: a verdict turned back to wrong takes the drill's own counts.
    FunShowKept(obj_Exam_Data, data);
}

// The parameter carries only the common part of the record, so the idiom fields come from
// obj_Exam_Data, which has to be filled before this runs.
void Face_L_ChengYu_Over::FunAssStart(const AnswerOverData &data)
{
    const ChengYuOverData &own = obj_Exam_Data;
    int_User_Time = data.usertime;
    int done = 0;
    int wrong = 0;
    const auto list = [&](int i) {
        FunListMarks(own, i);
        arr_Exam_Place.append(own.examplace.value(i));
        arr_Exam_User_AnswerNum.append(own.examuseranswernum.value(i, -1));
        arr_Exam_User_Answer.append(own.examuseranswer.value(i));
        arr_Exam_Word.append(own.examword.value(i));
        arr_Exam_Words.append(own.examwords.value(i));
        done += own.examuserdonum.value(i);
        wrong += own.examuserwrongnum.value(i);
    };
    const int entries = std::max(data.examnum, 0);
    for (int i = 0; i < entries; ++i) {
        // A wrong item needs at least one counted attempt to be listed. One whose result is
        // neither wrong nor right falls through both loops and adds nothing to the totals.
        if (own.examuserresult.value(i) == WrongResult && own.examuserdonum.value(i) > 0)
            list(i);
    }
    for (int i = 0; i < entries; ++i) {
        if (own.examuserresult.value(i) == RightResult)
            list(i);
    }
    // Counts the rows, not the drill's items: of ten items with two listed as wrong and five as
    // right, this is 7.
    int_Exam_Num = int(arr_Exam_Id.size());
    FunSetTotals(done, wrong);
    FunAssExamData();
}

// Each listed idiom as the pupil completed it, along the filling followed.
void Face_L_ChengYu_Over::FunAssExamData()
{
    // Overwrites the two lists it reads, so it may run only once after they are filled; a second
    // pass would take the completed text for the raw item.
    for (int i = 0; i < int_Exam_Num; ++i) {
        const ChengYuItem item = ChengYuItem::FunRead(arr_Exam_Words.at(i), arr_Exam_Place.at(i).join(QString()),
                                                      arr_Exam_Word.at(i));
        int followed = arr_Exam_User_AnswerNum.at(i);
        // The drill's -1 for no filling followed, or a number past the end, falls back to the
        // first filling: with three fillings both -1 and 3 become 0.
        if (followed < 0 || followed >= item.fillings.size())
            followed = 0;
        arr_Exam_Word[i] = item.fillings.value(followed).join(QString());
        arr_Exam_Words[i] = item.FunCompleted(followed);
    }
}

void Face_L_ChengYu_Over::FunShowItem(DisplayObject *item, int index)
{
    FunShowItemText(item, index);
    FunShowResult(index);
    const QList<QImage> pictures = arr_Exam_User_Answer.value(index);
    SymbolLibrary &library = SymbolLibrary::instance();
    // The drill stores one image per blank, null where nothing was written, so an unanswered blank
    // still gets its box.
    for (int b = 0; b < pictures.size(); ++b) {
        DisplayObject *box = library.create(QStringLiteral("language_ChengYu_Box"));
        if (!box)
            continue;
        if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
            frame->gotoAndStop(2);
        for (const QString &name : {QStringLiteral("mc_Tips_Words"), QStringLiteral("mc_Mask")}) {
            if (DisplayObject *part = box->childByName(name))
                part->setVisible(false);
        }
        // Scaled so that its frame is 80 by 80, centred on the place.
        const double scale = BoxSide / Face_L_ChengYu::BoxSide;
        box->setScaleXY(scale);
        // The centre lies 28 below the origin at full size, or 28 * 80 / 88, about 25.5, at this
        // scale. Moving the box up by that much puts its centre at half the row's height.
        box->setPos(BoxX + b * BoxStep, ItemHeight / 2 - Face_L_ChengYu::BoxCentreY * scale);
        item->addChild(box);
        m_boxes.append(box);
        FunShowPicture(box, pictures.at(b));
    }

    // The whole row turns the verdict.
    item->setMouseChildren(false);
    FunShowPressed(item, item);
    item->addEventListener(EventType::Click, [this, index](Event &) { ExamItemBtn(index); }, this);
}

void Face_L_ChengYu_Over::FunShowItemText(DisplayObject *item, int index)
{
    auto *field = item->child<TextField>(QStringLiteral("txt_Words"));
    if (!field)
        return;
    const QString text = arr_Exam_Words.value(index);
    const QString filling = arr_Exam_Word.value(index);
    const int size = FunTextSize(text);
    field->setFontSize(size);
    // The height is measured at the size chosen above, so a shrunken text is still centred in the
    // row.
    field->setY((ItemHeight - Ass_Text::FunAssTextHeight(text, size, TextBoxWidth)) / 2);
    Ass_Text::FunAss(field, text);
    SymbolLibrary &library = SymbolLibrary::instance();
    field->setColor(library.color(QStringLiteral("wordInk")));
    // By occurrence: a character of the filling is coloured wherever it stands.
    const QColor picked = library.color(QStringLiteral("targetInk"));
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A character outside the basic plane takes two QString units. With such a pair at 2,
        // units 2 and 3 are coloured together and the loop goes on at 4.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        if (filling.contains(text.mid(at, length)))
            field->setRangeColor(int(at), int(length), picked);
        at += length - 1;
    }
}

// A null picture leaves the box empty. The size is in the box's own units, so 60 appears about
// 54.5 wide on the scaled card.
void Face_L_ChengYu_Over::FunShowPicture(DisplayObject *box, const QImage &picture)
{
    DisplayObject *show = box->childByName(QStringLiteral("mc_Show"));
    if (!show || picture.isNull())
        return;
    Bitmap *shown = Bitmap::fittedInSquare(picture, Face_L_ChengYu::PictureSize);
    show->addChild(shown);
    m_pictures.append(shown);
}

// The pictures may already have gone with their boxes, hence the check. The boxes are children of
// the rows, so only the pointers to them are dropped here before the base class clears the rest.
void Face_L_ChengYu_Over::FunRemoveAnswerSituation()
{
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    m_boxes.clear();
    ReportCard::FunRemoveAnswerSituation();
}

// Takes an index into the drill's record, not a row of the card; an index out of range reads as
// zeros.
ReportCard::ItemMark Face_L_ChengYu_Over::FunDrillMark(int entry) const
{
    return {obj_Exam_Data.examuserpass.value(entry), obj_Exam_Data.examuserdonum.value(entry),
            obj_Exam_Data.examuserwrongnum.value(entry)};
}
