/*
 * Shows a practice run's result as rows that can be re-marked by tapping, and turns the marks into
 * an upload record. FunShow copies the received data into parallel arrays, one entry a row, and
 * the drawing steps then read those arrays. A tap changes only arr_Exam_WrongNum, from which the
 * totals, the marks and the upload record are derived. The OK button sends the record through
 * obj_Upload, and FunSendExit reports the end once. FunShow works once per object, and FunRemove
 * takes down what it built.
 */
#include "LanguageListen/Face/Face_LL_Practice_Over.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {

using V = Var_LanguageListen;

const QString DetailList = QStringLiteral("mc_More.mc_Show");
const QString DetailMask = QStringLiteral("mc_More.mc_Mask");

constexpr double DetailMaskFromBottom = 240;
constexpr double ReturnButtonFromBottom = 124;
constexpr int RightFrame = 1;
constexpr int WrongFrame = 2;
constexpr int LongPhrase = 4; // characters a short row holds

} // namespace

Face_LL_Practice_Over::Face_LL_Practice_Over(DisplayObject *parent)
    : ResultPagesScreen(parent), obj_Upload(this, [this] { FunSendExit(); }, [this] { holdBackKey([this] { FunExit(); }); })
{
}

Face_LL_Practice_Over::~Face_LL_Practice_Over() = default;

// The product is taken in 64 bits so a large count cannot overflow before the division. Two right
// of three rows gives 200 / 3 = 66.
int Face_LL_Practice_Over::FunCorrectRate(int right, int rows)
{
    if (rows <= 0)
        return 0;
    return int(100LL * right / rows);
}

// A row the practice counted wrong 3 times goes to 0 at the first tap and back to 3 at the second.
// A row it counted 0 times goes to 1, since 0 would still read as right.
int Face_LL_Practice_Over::FunTurnMark(int wrongNum, int practiceWrongNum)
{
    if (wrongNum > 0)
        return 0;
    return std::max(practiceWrongNum, 1);
}

// The order matters: FunAssStart fills the arrays the other steps read, and FunShowDetailMove
// needs the window height from FunShowFaceLayout and the list height from FunShowAnswerSituation.
void Face_LL_Practice_Over::FunShow(const PracticeOverData &data)
{
    if (m_shown || m_removed)
        return;
    m_shown = true;
    obj_Exam_Data = data;
    buildScreen(QStringLiteral("ll_Practice_Over"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    holdBackKey([this] { FunExit(); });

    FunAssStart(data);
    FunShowTop();
    FunShowFaceLayout();
    FunShowText();
    FunShowAnswerSituation();
    FunShowDetailMove();
    if (int_Exam_Num == 0) {
        // Nothing was judged: nothing goes up.
        FunSendExit();
        return;
    }
    FunWireButtons();
}

// The row count is the shortest of overnum and the required arrays, never below 0: an overnum of 5
// with 4 phrases gives 4 rows. After the cut the arrays have equal length, so one index serves
// them all.
void Face_LL_Practice_Over::FunAssStart(const PracticeOverData &data)
{
    int_Enter_Type = data.entertype;
    int_Do_Detail = data.dodetail;
    int_Use_Time = data.usetime;
    // A row needs its identity, phrase, marks and counts; a short array ends
    // the rows there.
    int_Exam_Num = int(std::max<qsizetype>(
        0, std::min({qsizetype(data.overnum), data.overid.size(), data.oversys.size(), data.overword.size(),
                     data.overwords.size(), data.overpassresult.size(), data.overdonum.size(),
                     data.overwrongnum.size()})));
    arr_Exam_Id = data.overid.mid(0, int_Exam_Num);
    arr_Exam_Sys = data.oversys.mid(0, int_Exam_Num);
    arr_Exam_Word = data.overword.mid(0, int_Exam_Num);
    arr_Exam_Words = data.overwords.mid(0, int_Exam_Num);
    arr_Exam_PassResult = data.overpassresult.mid(0, int_Exam_Num);
    arr_Exam_DoNum = data.overdonum.mid(0, int_Exam_Num);
    arr_Exam_WrongNum = data.overwrongnum.mid(0, int_Exam_Num);
    arr_Exam_Pinyin.clear();
    arr_Exam_DoWordNum.clear();
    arr_Exam_DoWordPicture.clear();
    // Readings, asked positions and pictures are optional: value(i) fills a missing entry with an
    // empty list instead of ending the rows.
    for (int i = 0; i < int_Exam_Num; ++i) {
        arr_Exam_Pinyin.append(data.overpinyin.value(i));
        arr_Exam_DoWordNum.append(data.overdowordnum.value(i));
        arr_Exam_DoWordPicture.append(data.overdowordpicture.value(i));
    }
    FunRecount();
}

void Face_LL_Practice_Over::FunRecount()
{
    int_Wrong_Num = int(std::count_if(arr_Exam_WrongNum.cbegin(), arr_Exam_WrongNum.cend(),
                                      [](int wrong) { return wrong > 0; }));
    int_Right_Num = int_Exam_Num - int_Wrong_Num;
    int_Correct_Rate = FunCorrectRate(int_Right_Num, int_Exam_Num);
}

void Face_LL_Practice_Over::FunShowTop()
{
    // No buttons: the only way on is the OK button.
    showTopBar({QStringLiteral("成绩单"), TopBarOptions::NoLeftButton, QString()});
}

void Face_LL_Practice_Over::FunShowFaceLayout()
{
    num_ShowMask_Height = FunLayPages(Var_Basic::Screen_Show_Height, ReturnButtonFromBottom, DetailMaskFromBottom);
}

void Face_LL_Practice_Over::FunShowText()
{
    FunShowFigures(QString::number(int_Correct_Rate) + QLatin1Char('%'), int_Use_Time, int_Right_Num, int_Wrong_Num);
}

// Rows are stacked by the running num_ShowDetail_Height: a short, a long and a short one stand at
// 0, 90 and 245, and the total of 335 becomes the list's height for scrolling.
void Face_LL_Practice_Over::FunShowAnswerSituation()
{
    DisplayObject *list = part(DetailList);
    num_ShowDetail_Height = 0;
    if (!list)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < int_Exam_Num; ++i) {
        DisplayObject *item = library.create(QStringLiteral("ll_Practice_Over_Item"));
        item->setPos(0, num_ShowDetail_Height);
        list->addChild(item);
        arr_Exam_Item.append(item);
        const bool longPhrase = DictationItem::characters(arr_Exam_Words.at(i)).size() > LongPhrase;
        const double height = longPhrase ? LongRowHeight : ShortRowHeight;
        for (const QString &name : {QStringLiteral("mc_Back"), QStringLiteral("mc_Press")}) {
            if (DisplayObject *back = item->childByName(name))
                back->setHeight(height);
        }
        FunShowItem(item, i);
        num_ShowDetail_Height += height;
    }
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    list->setMask(part(DetailMask));
}

void Face_LL_Practice_Over::FunShowItem(DisplayObject *item, int index)
{
    const SymbolLibrary &library = SymbolLibrary::instance();
    const QColor target = library.color(QStringLiteral("targetInk"));
    const QColor ink = library.color(QStringLiteral("wordInk"));
    const QString words = arr_Exam_Words.at(index);
    const QStringList characters = DictationItem::characters(words);
    const QList<int> &asked = arr_Exam_DoWordNum.at(index);
    const QList<QImage> &pictures = arr_Exam_DoWordPicture.at(index);

    auto *phrase = item->child<TextField>(QStringLiteral("txt_Words"));
    Ass_Text::FunAss(phrase, words);
    if (phrase)
        phrase->setColor(ink);
    // The boxes are hidden first, so a phrase of 3 characters leaves only boxes 0 to 2 visible.
    for (int b = 0; b < BoxNum; ++b) {
        if (DisplayObject *box = item->childByName(QStringLiteral("mc_Word%1").arg(b)))
            box->setVisible(false);
    }
    int offset = 0;
    for (int p = 0; p < characters.size(); ++p) {
        const QString &character = characters.at(p);
        // asked lists character positions in the phrase and pictures runs parallel to it, so k,
        // the place of p in asked, also picks the picture. With asked {2}, only the third
        // character is coloured as target and shows picture 0; the others appear as text.
        const qsizetype k = asked.indexOf(p);
        if (phrase)
            phrase->setRangeColor(offset, int(character.size()), k >= 0 ? target : ink);
        // Colour ranges count QString units, not characters, so the offset grows by each
        // character's size. It must move on before the continue below, or later colours would
        // shift.
        offset += int(character.size());
        // Past the last box a character shows in the phrase only.
        DisplayObject *box = p < BoxNum ? item->childByName(QStringLiteral("mc_Word%1").arg(p)) : nullptr;
        if (!box)
            continue;
        box->setVisible(true);
        if (k >= 0) {
            // The pupil's own first writing; an empty box where none was.
            const QImage picture = pictures.value(k);
            DisplayObject *holder = box->childByName(QStringLiteral("mc_Show"));
            if (holder && !picture.isNull())
                holder->addChild(Bitmap::fittedInSquare(picture, PictureSide));
        } else {
            Ass_Text::FunAss(box->child<TextField>(QStringLiteral("txt_Word")), character);
        }
    }
    FunShowMark(index);

    if (DisplayObject *mark = item->childByName(QStringLiteral("mc_Result"))) {
        mark->setMouseChildren(false);
        mark->addEventListener(EventType::Click, [this, index](Event &) { ExamItemBtn(index); }, this);
        // The weak pointer lets the press handlers do nothing once the highlight has been deleted.
        const QPointer<DisplayObject> press = item->childByName(QStringLiteral("mc_Press"));
        mark->addEventListener(EventType::PressStart, [press](Event &) {
            if (press)
                press->setVisible(true);
        }, this);
        mark->addEventListener(EventType::PressEnd, [press](Event &) {
            if (press)
                press->setVisible(false);
        }, this);
    }
}

void Face_LL_Practice_Over::FunShowMark(int index)
{
    DisplayObject *item = arr_Exam_Item.value(index);
    if (auto *mark = item ? item->child<MovieClip>(QStringLiteral("mc_Result")) : nullptr)
        mark->gotoAndStop(arr_Exam_WrongNum.value(index) > 0 ? WrongFrame : RightFrame);
}

void Face_LL_Practice_Over::FunShowDetailMove()
{
    DisplayObject *list = part(DetailList);
    if (!list)
        return;
    move_Detail = Ass_Move::FunVerticalList(list, part(DetailPanel), list->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void Face_LL_Practice_Over::YesBtn()
{
    FunUpData();
}

// Taps on the marks leave the totals alone, so they are recounted before the figures are drawn
// again.
void Face_LL_Practice_Over::ReturnMoreBtn()
{
    FunRecount();
    FunShowText();
    FunShowPages(false);
}

// The practice's own count comes from obj_Exam_Data, which a tap does not change, so a mark can be
// turned back and forth without losing it.
void Face_LL_Practice_Over::ExamItemBtn(int index)
{
    if (index < 0 || index >= arr_Exam_WrongNum.size())
        return;
    arr_Exam_WrongNum[index] = FunTurnMark(arr_Exam_WrongNum.at(index), obj_Exam_Data.overwrongnum.value(index));
    FunShowMark(index);
}

// Ids come from the run set in Var_LanguageListen, not from the rows. A row adds one entry for
// each item that matches it, so two rows matching one and two items give an examnum of 3, and a
// row without a match adds none. Attempts and results stay as practised, while the wrong count and
// pass flag follow the mark.
ListenUpData Face_LL_Practice_Over::FunAssUpData() const
{
    ListenUpData data;
    data.type = 1;
    data.usertime = int_Use_Time;
    const qsizetype items = std::min({qsizetype(std::max(V::LL_Exam_Num, 0)), V::LL_Exam_Id.size(),
                                      V::LL_Exam_Sys.size(), V::LL_Exam_Word.size(), V::LL_Exam_Words.size()});
    // In mode 2 the phrase alone identifies an item; otherwise the target character must match
    // too, so the same phrase with another target is kept apart.
    const bool phraseMode = int_Do_Detail == 2;
    for (int i = 0; i < int_Exam_Num; ++i) {
        const int wrong = arr_Exam_WrongNum.at(i);
        for (qsizetype k = 0; k < items; ++k) {
            if (V::LL_Exam_Words.at(k) != arr_Exam_Words.at(i)
                || (!phraseMode && V::LL_Exam_Word.at(k) != arr_Exam_Word.at(i)))
                continue;
            data.examid.append(V::LL_Exam_Id.at(k));
            data.examsys.append(V::LL_Exam_Sys.at(k));
            data.examdonum.append(arr_Exam_DoNum.at(i));
            data.examwrongnum.append(wrong);
            data.exampass.append(wrong > 0 ? 0 : 1);
            data.exampassresult.append(arr_Exam_PassResult.at(i));
        }
    }
    data.examnum = int(data.examid.size());
    return data;
}

// A second tap while an upload runs, or one after the exit, sends nothing.
void Face_LL_Practice_Over::FunUpData()
{
    if (m_exited || m_removed || obj_Upload.isUploading())
        return;
    obj_Upload.FunUpData(int_Enter_Type, FunAssUpData());
}

void Face_LL_Practice_Over::FunSendExit()
{
    if (m_exited)
        return;
    // Set before the dispatch, so a listener that leads back here cannot cause a second exit
    // event.
    m_exited = true;
    dispatchEvent(FaceEvent::FunExit);
}

void Face_LL_Practice_Over::FunExit()
{
}

void Face_LL_Practice_Over::FunRemove()
{
    if (m_removed)
        return;
    m_removed = true;
    obj_Upload.FunTakeDown();
    FunUnwireButtons();
    ViewKit::FunTakeDownAll(arr_Exam_Item, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}
