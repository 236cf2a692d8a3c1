/*
 * Turns the results of a finished run into card rows and, in the end, into one answer record.
 * FunAssStart copies the answered entries into parallel lists indexed by row, and arr_Ass_Num
 * leads from a row back to its entry in obj_Exam_Data. FunShowItem draws a row from those lists,
 * ExamItemBtn edits them when a verdict is turned, and FunWrongTotal and FunUpData read them as
 * they stand at that moment. FunAssStart reads the word-specific fields from obj_Exam_Data, so
 * that has to be filled before it runs.
 */
#include "Language/Face/Face_L_CiYu_Over.h"

#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 320;
}

Face_L_CiYu_Over::Face_L_CiYu_Over(DisplayObject *parent)
    : ReportCard(parent, QStringLiteral("language_CiYu_Over"), DetailMaskFromBottom,
                 QStringLiteral("language_CiYu_Over_Item"))
{
}

void Face_L_CiYu_Over::FunShow(const CiYuOverData &data)
{
    // Kept whole: a verdict turned back to wrong takes the drill's own count.
    FunShowKept(obj_Exam_Data, data);
}

// Common fields come from data and word-specific ones from obj_Exam_Data, so both must use the
// same entry index. The reads go through value(), which gives 0 or an empty value when a list is
// shorter than the entry count.
void Face_L_CiYu_Over::FunAssStart(const AnswerOverData &data)
{
    const CiYuOverData &own = obj_Exam_Data;
    int_User_Time = data.usertime;
    boo_JugeShow_Write = false;
    boo_JugeShow_Select = false;
    int done = 0;
    int wrong = 0;
    // Grows the row lists together, so that one row number means the same item in all of them. A
    // new per-row list has to be appended here too, or its rows would shift against the others.
    const auto list = [&](int i) {
        arr_Exam_Id.append(data.examid.value(i));
        arr_Exam_Sys.append(data.examsys.value(i));
        arr_Exam_Words.append(own.examwords.value(i));
        arr_Exam_User_SelectDoNum.append(own.examuserselectdonum.value(i));
        arr_Exam_User_SelectWrongNum.append(own.examuserselectwrongnum.value(i));
        arr_Exam_User_WriteDoNum.append(own.examuserwritedonum.value(i));
        arr_Exam_User_WriteWrongNum.append(own.examuserwritewrongnum.value(i));
        arr_Exam_SelectPass.append(own.examselectpass.value(i));
        arr_Exam_WritePass.append(own.examwritepass.value(i));
        arr_Exam_WritingNum.append(own.examwritingnum.value(i));
        arr_Exam_WritingPicture.append(own.examwritingpicture.value(i));
        arr_Ass_Num.append(i);
        done += own.examuserselectdonum.value(i) + own.examuserwritedonum.value(i);
        wrong += own.examuserselectwrongnum.value(i) + own.examuserwritewrongnum.value(i);
        boo_JugeShow_Select = boo_JugeShow_Select || own.examuserselectdonum.value(i) > 0;
        boo_JugeShow_Write = boo_JugeShow_Write || own.examuserwritedonum.value(i) > 0;
    };
    // A negative count is taken as zero and gives an empty card.
    const int entries = std::max(data.examnum, 0);
    const auto written = [&](int i) { return own.examuserwritedonum.value(i) > 0; };
    for (int i = 0; i < entries; ++i) {
        // With entry 0 written right, 1 written wrong, 2 unanswered and 3 only chosen, this loop
        // lists 1 and the next one lists 0 and 3. arr_Ass_Num is then 1, 0, 3.
        if (written(i) && own.examwritepass.value(i) == 0)
            list(i);
    }
    for (int i = 0; i < entries; ++i) {
        // The conditions of the two loops exclude each other, so no entry is listed twice. For a
        // written item the writing verdict alone decides its place; an item only chosen is listed
        // here whether the choice was right or wrong.
        if ((written(i) && own.examwritepass.value(i) == 1)
            || (!written(i) && own.examuserselectdonum.value(i) > 0))
            list(i);
    }
    // From here on int_Exam_Num counts rows, not input entries, and it bounds the later loops over
    // the row lists.
    int_Exam_Num = int(arr_Exam_Id.size());
    FunSetTotals(done, wrong);
}

void Face_L_CiYu_Over::FunShowStart()
{
    // The choice column only means something when something was chosen.
    if (DisplayObject *title = part(QStringLiteral("mc_More.mc_SelectTitle")))
        title->setVisible(boo_JugeShow_Select);
    ReportCard::FunShowStart();
}

// The index is the row number, not the entry number of the input. FunShowVerdicts looks the row up
// in arr_Exam_Item, so the marks are set only if the row is already stored there.
void Face_L_CiYu_Over::FunShowItem(DisplayObject *item, int index)
{
    Ass_Text::FunAss(item->child<TextField>(QStringLiteral("txt_Name")), arr_Exam_Words.value(index));
    const QList<QImage> pictures = arr_Exam_WritingPicture.value(index);
    // With a writing number of 2, only boxes 0 and 1 can show a picture, even if more pictures are
    // stored. A number above 4 is cut to the four boxes of the row.
    const int boxes = std::min(4, arr_Exam_WritingNum.value(index));
    for (int k = 0; k < 4; ++k) {
        DisplayObject *box = item->childByName(QStringLiteral("mc_Word%1").arg(k));
        if (!box)
            continue;
        // Hidden first, so a box that gets no picture, or has no holder for one, stays hidden when
        // the loop moves on.
        box->setVisible(false);
        const QImage picture = k < boxes ? pictures.value(k) : QImage();
        DisplayObject *holder = box->childByName(QStringLiteral("mc_Show"));
        if (picture.isNull() || !holder)
            continue;
        Bitmap *shown = Bitmap::fittedInSquare(picture, PictureSize);
        holder->addChild(shown);
        // Remembered so that FunRemoveAnswerSituation can destroy it; the QPointer turns null if
        // the bitmap is gone before that.
        m_pictures.append(shown);
        box->setVisible(true);
    }
    FunShowVerdicts(index);
    if (DisplayObject *button = item->childByName(QStringLiteral("mc_Btn"))) {
        button->setMouseChildren(false);
        // The row number is captured by value. Passing this as the owner is what lets
        // removeEventListeners(this) find the handler later.
        button->addEventListener(EventType::Click, [this, index](Event &) { ExamItemBtn(index); }, this);
        // Only a verdict that turns looks pressed.
        if (arr_Exam_User_WriteDoNum.value(index) > 0)
            FunShowPressed(button, item);
    }
}

// Used both when a row is built and after a turn, so it reads the current row lists and sets both
// marks afresh.
void Face_L_CiYu_Over::FunShowVerdicts(int index)
{
    DisplayObject *item = arr_Exam_Item.value(index);
    if (!item)
        return;
    // An unused way of answering gives frame 3 whatever its pass value is. Otherwise a pass of 1
    // gives frame 1 and any other value gives frame 2.
    const auto verdict = [](bool used, int pass) { return !used ? NoMarkFrame : pass == 1 ? RightFrame : WrongFrame; };
    if (auto *chosen = item->child<MovieClip>(QStringLiteral("mc_Result1")))
        chosen->gotoAndStop(verdict(arr_Exam_User_SelectDoNum.value(index) > 0, arr_Exam_SelectPass.value(index)));
    if (auto *written = item->child<MovieClip>(QStringLiteral("mc_Result2")))
        written->gotoAndStop(verdict(arr_Exam_User_WriteDoNum.value(index) > 0, arr_Exam_WritePass.value(index)));
}

void Face_L_CiYu_Over::ExamItemBtn(int index)
{
    // This check also protects the direct [index] accesses below, which, unlike value(), do not
    // tolerate an index out of range.
    if (index < 0 || index >= int_Exam_Num || arr_Exam_User_WriteDoNum.value(index) <= 0)
        return;
    if (arr_Exam_WritePass[index] == 1) {
        arr_Exam_WritePass[index] = 0;
        const int entry = arr_Ass_Num.value(index);
        // An item with 3 wrong writings goes to 0 when turned right and back to 3 when turned
        // wrong again, as the count is read from the untouched input. An item that had none gets
        // 1, so a wrong verdict never stands beside a count of zero.
        arr_Exam_User_WriteWrongNum[index] = std::max(obj_Exam_Data.examuserwritewrongnum.value(entry), 1);
    } else {
        arr_Exam_WritePass[index] = 1;
        arr_Exam_User_WriteWrongNum[index] = 0;
    }
    // The message panel is counted again on the way back from the details.
    FunShowVerdicts(index);
}

// Sums the rows as they stand now. Until a verdict is turned, this equals the wrong total
// FunAssStart worked out.
int Face_L_CiYu_Over::FunWrongTotal() const
{
    int wrong = 0;
    for (int i = 0; i < int_Exam_Num; ++i)
        wrong += arr_Exam_User_SelectWrongNum.value(i) + arr_Exam_User_WriteWrongNum.value(i);
    return wrong;
}

bool Face_L_CiYu_Over::FunRecount()
{
    // Turning changes wrong counts only; the answers stay as shown.
    FunSetTotals(int_Total_DoNum, FunWrongTotal());
    return true;
}

bool Face_L_CiYu_Over::FunSendAtShow() const
{
    return !boo_JugeShow_Write;
}

void Face_L_CiYu_Over::FunSendRecord()
{
    FunUpData();
}

void Face_L_CiYu_Over::FunUpData()
{
    // Choice and writing counts are added per row, so 1 choice and 2 writings send 3 answers. The
    // pass list chosen below is in the same row order, which keeps the three lists aligned.
    std::shared_ptr<AnswerResultRecord> record = FunNewRecord();
    for (int i = 0; i < int_Exam_Num; ++i) {
        record->examdonum.append(arr_Exam_User_SelectDoNum.value(i) + arr_Exam_User_WriteDoNum.value(i));
        record->examwrongnum.append(arr_Exam_User_SelectWrongNum.value(i) + arr_Exam_User_WriteWrongNum.value(i));
    }
    // The pass flag of the run's way of answering.
    record->exampass = Var_Language::L_CiYu_DoType == 1 ? arr_Exam_WritePass : arr_Exam_SelectPass;
    FunDispatchRecord(std::move(record));
}

void Face_L_CiYu_Over::FunRemoveAnswerSituation()
{
    // The pictures leave their boxes before the rows go.
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        // A bitmap may already have been destroyed, in which case its QPointer is null.
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    // The click handlers hold this card and a row number, so they are taken off while the buttons
    // can still be reached through arr_Exam_Item. That is why the base class's removal comes last.
    for (const QPointer<DisplayObject> &item : std::as_const(arr_Exam_Item)) {
        if (DisplayObject *button = item ? item->childByName(QStringLiteral("mc_Btn")) : nullptr)
            button->removeEventListeners(this);
    }
    ReportCard::FunRemoveAnswerSituation();
}
