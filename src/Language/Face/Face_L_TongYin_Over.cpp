/*
 * Turns the drill's answers into report rows, failed items before passed ones, and keeps each
 * row's flag and counts in parallel arrays that share one index. FunShow stores the input in
 * obj_Exam_Data and hands over to the base class, which calls back FunAssStart to fill the arrays
 * and then FunShowItem for each row. A tap on a handwritten row goes through ExamItemBtn, which
 * changes only the arrays and the mark; the totals follow when the base calls FunRecount, and the
 * record is built from the same arrays.
 */
#include "Language/Face/Face_L_TongYin_Over.h"

#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 320;
// Both mark clips of a row use these frames; the clip that does not belong to the answer's kind is
// parked on NoMarkFrame.
constexpr int RightFrame = 1;
constexpr int WrongFrame = 2;
constexpr int NoMarkFrame = 3;
}

Face_L_TongYin_Over::Face_L_TongYin_Over(DisplayObject *parent)
    : ReportCard(parent, QStringLiteral("language_TongYin_Over"), DetailMaskFromBottom,
                 QStringLiteral("language_TongYin_Over_Item"))
{
}

void Face_L_TongYin_Over::FunShow(const TongYinOverData &data)
{
    // Kept whole: a turned mark goes back to the drill's own counts.
    FunShowKept(obj_Exam_Data, data);
}

// The base passes only its general view of the input, so the lists particular to this drill are
// read from obj_Exam_Data, which FunShow must have filled first. With pass flags 1, 0, 1, 0 the
// rows come out as entries 1, 3, 0, 2, and arr_Ass_Num holds exactly those indexes.
void Face_L_TongYin_Over::FunAssStart(const AnswerOverData &data)
{
    const TongYinOverData &own = obj_Exam_Data;
    const QStringList &word = own.examword;
    const QStringList &words = own.examwords;
    const QList<int> &doNum = own.examdonum;
    const QList<int> &wrongNum = own.examwrongnum;
    const QList<int> &pass = own.exampass;

    int_User_Time = data.usertime;
    int done = 0;
    int wrong = 0;
    // Appends to all the per-row arrays together, so that one row index stays valid across them;
    // value() supplies a default where an input list is shorter than examnum.
    const auto list = [&](int i) {
        arr_Exam_Id.append(data.examid.value(i));
        arr_Exam_Sys.append(data.examsys.value(i));
        arr_Exam_Word.append(word.value(i));
        arr_Exam_Words.append(words.value(i));
        arr_Exam_DoNum.append(doNum.value(i));
        arr_Exam_WrongNum.append(wrongNum.value(i));
        arr_Exam_Pass.append(pass.value(i));
        arr_Exam_Answer.append(own.examanswer.value(i));
        arr_Exam_AnswerType.append(own.examanswertype.value(i, AnswerKind::None));
        arr_Ass_Num.append(i);
        done += doNum.value(i);
    };
    const int entries = std::max(data.examnum, 0);
    for (int i = 0; i < entries; ++i) {
        // A missing flag reads as 0, so such an entry is listed among the wrong ones.
        if (pass.value(i) == 0) {
            list(i);
            wrong += wrongNum.value(i);
        }
    }
    // A passed item had no wrong answer; its wrong count is not added.
    for (int i = 0; i < entries; ++i) {
        if (pass.value(i) == 1)
            list(i);
    }
    int_Exam_Num = int(arr_Exam_Id.size());
    boo_JugeShow_Write = arr_Exam_AnswerType.contains(AnswerKind::Handwritten);
    FunSetTotals(done, wrong);
}

void Face_L_TongYin_Over::FunShowItem(DisplayObject *item, int index)
{
    if (auto *name = item->child<TextField>(QStringLiteral("txt_Name"))) {
        const QString words = arr_Exam_Words.value(index);
        const QString target = arr_Exam_Word.value(index);
        Ass_Text::FunAss(name, words);
        name->setColor(SymbolLibrary::instance().color(QStringLiteral("wordInk")));
        // Every place the target stands in the word, not only the first.
        for (qsizetype at = target.isEmpty() ? -1 : words.indexOf(target); at >= 0;
             at = words.indexOf(target, at + target.size()))
            name->setRangeColor(int(at), int(target.size()),
                                SymbolLibrary::instance().color(QStringLiteral("targetInk")));
    }

    DisplayObject *box = item->findByPath(QStringLiteral("mc_Word.mc_Show"));
    const DrillAnswer answer = arr_Exam_Answer.value(index);
    if (arr_Exam_AnswerType.value(index) == AnswerKind::Handwritten) {
        // No picture when the answer was shown before anything was written.
        const QImage &image = answer.picture;
        if (box && !image.isNull()) {
            Bitmap *picture = Bitmap::fittedInSquare(image, PictureSize);
            box->addChild(picture);
            m_pictures.append(picture);
        }
    } else if (box) {
        Ass_Text::FunAss(box->child<TextField>(QStringLiteral("txt_Word")), answer.text);
    }
    // This finds the row because the base adds it to arr_Exam_Item before calling FunShowItem.
    FunShowMark(index);

    if (DisplayObject *button = item->childByName(QStringLiteral("mc_Btn"))) {
        button->setMouseChildren(false);
        // Every row listens; ExamItemBtn leaves chosen answers alone.
        button->addEventListener(EventType::Click, [this, index](Event &) { ExamItemBtn(index); }, this);
        // Only a mark that turns looks pressed.
        if (arr_Exam_AnswerType.value(index) == AnswerKind::Handwritten)
            FunShowPressed(button, item);
    }
}

void Face_L_TongYin_Over::FunShowMark(int index)
{
    DisplayObject *item = arr_Exam_Item.value(index);
    if (!item)
        return;
    const int verdict = arr_Exam_Pass.value(index) == 1 ? RightFrame : WrongFrame;
    const bool handwritten = arr_Exam_AnswerType.value(index) == AnswerKind::Handwritten;
    if (auto *chosen = item->child<MovieClip>(QStringLiteral("mc_Result1")))
        chosen->gotoAndStop(handwritten ? NoMarkFrame : verdict);
    if (auto *written = item->child<MovieClip>(QStringLiteral("mc_Result2")))
        written->gotoAndStop(handwritten ? verdict : NoMarkFrame);
}

void Face_L_TongYin_Over::ExamItemBtn(int index)
{
    if (index < 0 || index >= int_Exam_Num || arr_Exam_AnswerType.value(index) != AnswerKind::Handwritten)
        return;
    const int entry = arr_Ass_Num.value(index);
    // The drill's counts are fetched through arr_Ass_Num because each turn overwrites the row's
    // own. A failed item done 3 times with 2 wrong becomes pass 1, 1 done, 0 wrong; a second tap
    // brings back pass 0, 3 done, 2 wrong.
    const ItemMark mark = FunTurnMark(arr_Exam_Pass.value(index), obj_Exam_Data.examdonum.value(entry),
                                      obj_Exam_Data.examwrongnum.value(entry));
    arr_Exam_Pass[index] = mark.pass;
    arr_Exam_DoNum[index] = mark.donum;
    arr_Exam_WrongNum[index] = mark.wrongnum;
    // The message panel is counted again on the way back from the details.
    FunShowMark(index);
}

bool Face_L_TongYin_Over::FunRecount()
{
    FunSetTotalsOf(arr_Exam_DoNum, arr_Exam_WrongNum);
    return true;
}

// The answer is valid only after FunAssStart has set the flag; the base asks once while showing
// and again at the OK button, and both must agree or the record would go up twice or not at all.
bool Face_L_TongYin_Over::FunSendAtShow() const
{
    return !boo_JugeShow_Write;
}

void Face_L_TongYin_Over::FunSendRecord()
{
    FunSendUpData();
}

void Face_L_TongYin_Over::FunSendUpData()
{
    std::shared_ptr<AnswerResultRecord> record = FunNewRecord(arr_Exam_DoNum, arr_Exam_WrongNum, arr_Exam_Pass);
    FunDispatchRecord(std::move(record));
}

void Face_L_TongYin_Over::FunRemoveAnswerSituation()
{
    // The pictures leave their boxes before the rows go.
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    for (const QPointer<DisplayObject> &item : std::as_const(arr_Exam_Item)) {
        // The click and press listeners were registered with this card as owner, so one call drops
        // them all while the row still exists.
        if (DisplayObject *button = item ? item->childByName(QStringLiteral("mc_Btn")) : nullptr)
            button->removeEventListeners(this);
    }
    ReportCard::FunRemoveAnswerSituation();
}
