/*
 * Lets the pupil's written words be marked and turns the marks into an upload record. FunAssStart
 * copies the handed record into parallel arrays of equal length, and the layout methods build one
 * tile per word from them, so the index of a tile is also the index of its word and its mark. A
 * tap changes arr_Exam_Result through ExamItemBtn, which refreshes the count, the rate and that
 * tile; FunAssUpData reads the same marks when the register button is pressed. The upload's end,
 * the back key and an empty record all leave through FunSendExit, which dispatches once.
 */
#include "LanguageListen/Face/Face_LL_Dictation_Over.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

using V = Var_LanguageListen;

const QString RegisterButton = QStringLiteral("btn_Register");
const QString ListMask = QStringLiteral("mc_Mask");
const QString List = QStringLiteral("mc_Show");
// Distance of the button's y from the screen bottom. The list ends at 170 from the bottom, which
// leaves 46 between the two.
constexpr double RegisterFromBottom = 124;

// Counts characters as DictationItem splits them: 4 still fit a narrow tile, 5 need a wide one.
bool isWide(const QString &phrase)
{
    return DictationItem::characters(phrase).size() > Face_LL_Dictation_Over::NarrowChars;
}

} // namespace

// The first callback handed to the upload leaves the screen; the second takes the back key again
// for FunExit.
Face_LL_Dictation_Over::Face_LL_Dictation_Over(DisplayObject *parent)
    : SymbolScreen(parent), obj_Upload(this, [this] { FunSendExit(); }, [this] { holdBackKey([this] { FunExit(); }); })
{
}

Face_LL_Dictation_Over::~Face_LL_Dictation_Over() = default;

// A wide tile never starts in the last column: it starts the next row, and
// the slot it left takes the next narrow tile, however late that comes.
QList<QPointF> Face_LL_Dictation_Over::FunTilePlaces(const QStringList &phrases, double *contentHeight)
{
    QList<QPointF> places;
    double x = GridLeft;
    double y = GridTop;
    bool hasGap = false;
    QPointF gap;
    for (const QString &phrase : phrases) {
        const bool wide = isWide(phrase);
        // Columns start at 25, 175, 325 and 475, whole numbers that a double holds exactly, so
        // comparing with == is reliable here. Example: three narrow phrases fill 25 to 325, a wide
        // one then leaves (475, 25) open and goes to (25, 105), and the next narrow one takes
        // (475, 25).
        if (x == LastColumn && wide) {
            gap = QPointF(x, y);
            // One remembered gap is enough: while it is open only wide tiles move x, from 25 to
            // 325 and back to 25, so the last column is not reached again before a narrow tile
            // fills it.
            hasGap = true;
            x = GridLeft;
            y += RowStep;
        } else if (!wide && hasGap) {
            // x and y stay as they are, since the gap lies behind the current position.
            places.append(gap);
            hasGap = false;
            continue;
        }
        places.append(QPointF(x, y));
        // A wide tile at 325 moves x to 625, past the last column, and so ends its row just as a
        // narrow one at 475 does.
        x += wide ? 2 * ColumnStep : ColumnStep;
        if (x > LastColumn) {
            x = GridLeft;
            y += RowStep;
        }
    }
    // When x is back at the left, y already stands on a row without tiles, so less is added. One
    // narrow tile gives 25 + 95 = 120 and a full row of four gives 105 + 15 = 120.
    if (contentHeight)
        *contentHeight = x == GridLeft ? y + 15 : y + 95;
    return places;
}

int Face_LL_Dictation_Over::FunCorrectRate(int words, int wrong)
{
    if (words <= 0)
        return 100;
    // Multiplied before dividing, in 64 bits so that the product cannot overflow: 3 words with 1
    // wrong give 200 / 3 = 66.
    return int(100LL * (words - wrong) / words);
}

void Face_LL_Dictation_Over::FunShow(const DictationOverData &data)
{
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildScreen(QStringLiteral("ll_Dictation_Over"));
    layFormBackdrop();
    // The order of these steps matters: FunAssStart fills the arrays the others read,
    // FunShowFaceLayout and FunShowWords set the mask and content heights, and FunShowDetailMove
    // needs both.
    FunAssStart(data);
    holdBackKey([this] { FunExit(); });
    showTopBar({QStringLiteral("听写登记"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunShowFaceLayout();
    FunShowText();
    FunShowWords();
    FunShowDetailMove();
    if (DisplayObject *button = part(RegisterButton))
        button->addEventListener(EventType::Click, [this](Event &) { FunUpData(); }, this);
    // Last on purpose: the listener may take this screen down during the dispatch, so nothing
    // should be built after it.
    if (int_Exam_Word_Num == 0) {
        // Left before the first word was stepped past: nothing goes up.
        FunSendExit();
    }
}

void Face_LL_Dictation_Over::FunAssStart(const DictationOverData &data)
{
    int_Enter_Type = data.entertype;
    // Read from the shared setting and not from the record, so it must still be the mode the run
    // was read in.
    int_Do_Detail = V::LL_StudyDetail == 2 ? 2 : 1;
    int_Use_Time = data.usetime;
    // A word needs its identity and phrase; a short array ends the words there.
    int_Exam_Word_Num = int(std::max<qsizetype>(
        0, std::min({qsizetype(data.overwordnum), data.overwordid.size(), data.overwordsys.size(),
                     data.overword.size(), data.overwords.size()})));
    arr_Exam_Word_Id = data.overwordid.mid(0, int_Exam_Word_Num);
    arr_Exam_Word_Sys = data.overwordsys.mid(0, int_Exam_Word_Num);
    arr_Exam_Word = data.overword.mid(0, int_Exam_Word_Num);
    arr_Exam_Words = data.overwords.mid(0, int_Exam_Word_Num);
    arr_Exam_Pinyin.clear();
    for (int i = 0; i < int_Exam_Word_Num; ++i)
        arr_Exam_Pinyin.append(data.overpinyin.value(i));
    arr_Exam_Result = QList<int>(int_Exam_Word_Num, 1);
    int_Wrong_Num = 0;
    int_Correct_Rate = FunCorrectRate(int_Exam_Word_Num, int_Wrong_Num);
}

void Face_LL_Dictation_Over::FunShowFaceLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *mask = part(ListMask);
    // A screen of height 800 with the mask at y 200 leaves 800 - 200 - 170 = 430 for the list; a
    // screen too short for it gives 0, not a negative height.
    num_ShowMask_Height = std::max(0.0, h - (mask ? mask->y() : 0) - ListFromBottom);
    if (mask)
        mask->setHeight(num_ShowMask_Height);
    if (DisplayObject *button = part(RegisterButton))
        button->setY(h - RegisterFromBottom);
}

void Face_LL_Dictation_Over::FunShowText()
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Message.txt_Score")), QString::number(int_Correct_Rate));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Message.txt_Wrong_Num")), QString::number(int_Wrong_Num));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_Tips")),
                     int_Do_Detail == 2 ? QStringLiteral("请核定答案，点击标记写错的词")
                                        : QStringLiteral("请核定答案，点击标记写错的字"));
}

void Face_LL_Dictation_Over::FunShowWords()
{
    DisplayObject *list = part(List);
    if (!list)
        return;
    // Each phrase yields exactly one place and arr_Exam_Words was cut to int_Exam_Word_Num, so
    // places.at(i) is valid for every tile.
    const QList<QPointF> places = FunTilePlaces(arr_Exam_Words, &num_ShowDetail_Height);
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < int_Exam_Word_Num; ++i) {
        DisplayObject *tile = library.create(QStringLiteral("ll_Start_Btn"));
        tile->setPos(places.at(i));
        // The tile's children take no mouse events themselves, so a tap on its text or background
        // counts as a tap on the tile.
        tile->setMouseChildren(false);
        list->addChild(tile);
        arr_Exam_Item.append(tile);
        if (DisplayObject *mark = tile->childByName(QStringLiteral("mc_Delete")))
            mark->setVisible(false);
        FunShowWordText(i);
        tile->addEventListener(EventType::Click, [this, i](Event &) { ExamItemBtn(i); }, this);
        // The press handlers hold the tile weakly and do nothing once it is gone.
        const QPointer<DisplayObject> shown = tile;
        const auto press = [shown](bool down) {
            if (DisplayObject *pressed = shown ? shown->childByName(QStringLiteral("mc_Press")) : nullptr)
                pressed->setVisible(down);
        };
        tile->addEventListener(EventType::PressStart, [press](Event &) { press(true); }, this);
        tile->addEventListener(EventType::PressEnd, [press](Event &) { press(false); }, this);
    }
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    list->setMask(part(ListMask));
}

void Face_LL_Dictation_Over::FunShowWordText(int index)
{
    // An index outside the list gives a null pointer here, which the cast passes on, so the method
    // returns before the at() calls.
    auto *tile = qobject_cast<MovieClip *>(arr_Exam_Item.value(index).data());
    if (!tile)
        return;
    const bool right = arr_Exam_Result.value(index) == 1;
    // Frame, widths, text and colours are all applied again on every change of a mark, not just
    // when the tile is made.
    tile->gotoAndStop(right ? RightFrame : WrongFrame);
    const QString words = arr_Exam_Words.at(index);
    const double width = isWide(words) ? WideWidth : NarrowWidth;
    for (const QString &name : {QStringLiteral("mc_Back"), QStringLiteral("mc_Press")}) {
        if (DisplayObject *back = tile->childByName(name))
            back->setWidth(width);
    }
    auto *name = tile->child<TextField>(QStringLiteral("txt_Name"));
    if (!name)
        return;
    name->setWidth(width);
    Ass_Text::FunAss(name, words);
    const SymbolLibrary &library = SymbolLibrary::instance();
    const QColor ink = library.color(right ? QStringLiteral("wordInk") : QStringLiteral("wordInkChosen"));
    const QColor target = library.color(right ? QStringLiteral("targetInk") : QStringLiteral("targetInkChosen"));
    const QString word = arr_Exam_Word.at(index);
    int offset = 0;
    // Colour ranges count QString units, so the offset moves on by each piece's size; a character
    // stored as a surrogate pair takes 2. In character mode every occurrence of the word in its
    // phrase gets the target colour, in phrase mode none does.
    for (const QString &character : DictationItem::characters(words)) {
        const bool isTarget = int_Do_Detail == 1 && character == word;
        name->setRangeColor(offset, int(character.size()), isTarget ? target : ink);
        offset += int(character.size());
    }
}

void Face_LL_Dictation_Over::FunShowDetailMove()
{
    DisplayObject *list = part(List);
    DisplayObject *mask = part(ListMask);
    if (!list || !mask)
        return;
    // The list starts at the mask's corner, the same point that is handed to the scroller together
    // with both heights.
    list->setPos(mask->pos());
    move_Detail = Ass_Move::FunVerticalList(list, screen(), mask->pos(), num_ShowDetail_Height, num_ShowMask_Height,
                                            this);
}

void Face_LL_Dictation_Over::ExamItemBtn(int index)
{
    // Marks are frozen while an upload runs, so what the screen shows stays equal to the record
    // being sent.
    if (obj_Upload.isUploading() || m_exited || index < 0 || index >= arr_Exam_Result.size())
        return;
    // Both branches keep int_Wrong_Num equal to the number of zeros in arr_Exam_Result. Of 10
    // words, one tap gives 1 wrong and 90 percent, a second tap on the same tile 0 and 100.
    if (arr_Exam_Result[index] == 1) {
        arr_Exam_Result[index] = 0;
        ++int_Wrong_Num;
    } else {
        arr_Exam_Result[index] = 1;
        --int_Wrong_Num;
    }
    int_Correct_Rate = FunCorrectRate(int_Exam_Word_Num, int_Wrong_Num);
    FunShowText();
    FunShowWordText(index);
}

// In phrase mode a word stands for every run-set item of its phrase, since
// the run read each phrase once.
ListenUpData Face_LL_Dictation_Over::FunAssUpData() const
{
    ListenUpData data;
    data.type = 0;
    data.usertime = int_Use_Time;
    // Bounded by the shortest of the run-set lists, so the at() calls below stay in range; a
    // negative LL_Exam_Num counts as 0.
    const qsizetype items = std::min({qsizetype(std::max(V::LL_Exam_Num, 0)), V::LL_Exam_Id.size(),
                                      V::LL_Exam_Sys.size(), V::LL_Exam_Words.size()});
    for (int i = 0; i < int_Exam_Word_Num; ++i) {
        const bool wrong = arr_Exam_Result.at(i) == 0;
        // One mark per character of the phrase, all alike: a wrong phrase of three characters
        // gives 2, 2, 2 and a right one 1, 1, 1.
        const QList<int> marks(DictationItem::characters(arr_Exam_Words.at(i)).size(), wrong ? 2 : 1);
        const auto add = [&](int id, int sys) {
            data.examid.append(id);
            data.examsys.append(sys);
            data.examdonum.append(1);
            data.examwrongnum.append(wrong ? 1 : 0);
            data.exampass.append(wrong ? 0 : 1);
            data.exampassresult.append(marks);
        };
        if (int_Do_Detail != 2) {
            add(arr_Exam_Word_Id.at(i), arr_Exam_Word_Sys.at(i));
            continue;
        }
        // A phrase shared by two run-set items adds two entries with the same marks, each with its
        // own id and sys.
        for (qsizetype k = 0; k < items; ++k) {
            if (V::LL_Exam_Words.at(k) == arr_Exam_Words.at(i))
                add(V::LL_Exam_Id.at(k), V::LL_Exam_Sys.at(k));
        }
    }
    // Counts the entries and not the tiles, so in phrase mode it can be larger than
    // int_Exam_Word_Num.
    data.examnum = int(data.examid.size());
    return data;
}

void Face_LL_Dictation_Over::FunUpData()
{
    // sprite_Tips holds off a new upload while the upload's tips are still up, and isUploading()
    // does so for a repeated press.
    if (m_exited || m_removed || obj_Upload.isUploading() || obj_Upload.sprite_Tips)
        return;
    obj_Upload.FunUpData(int_Enter_Type, FunAssUpData());
}

void Face_LL_Dictation_Over::FunSendExit()
{
    if (m_exited)
        return;
    // Set before the dispatch, because the run screen takes this one down from inside its listener
    // and a call made meanwhile must not dispatch again.
    m_exited = true;
    dispatchEvent(FaceEvent::FunExit);
}

void Face_LL_Dictation_Over::FunExit()
{
    // Under the overlay the upload answers first.
    if (obj_Upload.isUploading())
        return;
    FunSendExit();
}

void Face_LL_Dictation_Over::FunRemove()
{
    if (m_removed)
        return;
    m_removed = true;
    obj_Upload.FunTakeDown();
    // screen() is null if the screen was not built, and then there is no button to look up. The
    // tiles and the scroller also go before takeDownScreen, which removes what they are attached
    // to.
    if (DisplayObject *button = screen() ? part(RegisterButton) : nullptr)
        button->removeEventListeners(this);
    ViewKit::FunTakeDownAll(arr_Exam_Item, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}
