/*
 * Runs a poem drill in which the pupil either picks the right text among options or writes a line
 * character by character into boxes. FunShow copies the items into parallel lists and wires the
 * controls; FunShowExam then sets up the sweep's current item in the chosen mode. Written
 * characters go out to the recogniser one by one, and the line is judged when no box is open or
 * waiting. FunAnswered records an outcome, and FunNextExam moves on until the sweep has no item
 * left and the report card opens. m_Showing and m_BoxToken tell a current recogniser answer from a
 * stale one.
 */
#include "Language/Face/Face_L_ShiCi_Write.h"

#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_ShiCi_Write_Over.h"
#include "Language/ShiCiPoem.h"
#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Discern.h"
#include "Public/Ass/Ass_Random.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

// Frames of a writing box: the one being written, a box at rest, and a box shown as wrong.
constexpr int CurrentBox = 1;
constexpr int OtherBox = 2;
constexpr int WrongBox = 3;
constexpr double PressedAlpha = 0.7;
// The layout against the screen's height: buttons at the bottom, the pad's
// frame above them, the poem centred in what is left above the frame.
constexpr double ButtonFromBottom = 106;
// On a screen 1280 high the buttons stand at 1174 and the frame's top at 1174 - 24 - 380 = 770.
// FunLayout and FunShowRows both work this out, so they must keep the same formula.
constexpr double FrameSide = 380;
constexpr double FrameGap = 24;
constexpr double RowsTop = 210;
constexpr double OptionsGap = 40;

const QString BoxSymbol = QStringLiteral("language_ShiCi_Write_Box");
const QString LineSymbol = QStringLiteral("language_ShiCi_Line");
const QString MarkSymbol = QStringLiteral("language_ShiCi_Mark");
// The parts FunRemove unhooks. A control that FunShow gives a listener belongs in this list too;
// the option clips are handled by slot instead.
const QString Buttons[] = {QStringLiteral("btn_Yes"), QStringLiteral("btn_No"), QStringLiteral("mc_Tips"),
                           QStringLiteral("btn_Next_Exam"), QStringLiteral("mc_Detail.mc_Hook")};

} // namespace

Face_L_ShiCi_Write::Face_L_ShiCi_Write(DisplayObject *parent)
    : DrillView(parent, PauseMs)
{
    setCountdownClip(QStringLiteral("mc_Problem.mc_Time"));
}

Face_L_ShiCi_Write::~Face_L_ShiCi_Write() = default;

bool Face_L_ShiCi_Write::FunChooseMode(int shiCiDoType)
{
    // Type 2 is the choosing mode; any other value means writing.
    return shiCiDoType == 2;
}

int Face_L_ShiCi_Write::itemCount() const
{
    return std::max(Var_Language::L_Exam_Num, 0);
}

MovieClip *Face_L_ShiCi_Write::optionClip(int slot) const
{
    return part<MovieClip>(QStringLiteral("mc_Options.mc_Option%1").arg(slot));
}

void Face_L_ShiCi_Write::FunShow()
{
    // A second call would append each item to the lists again, and a removed view is not built
    // anew.
    if (sprite_ShiCi || m_Removed)
        return;
    sprite_ShiCi = buildScreen(QStringLiteral("language_ShiCi_Write"));
    sprite_Back = layBackdrop();
    if (sprite_Back)
        sprite_Back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterLeave();
    int_User_Time = 0;
    m_Choose = FunChooseMode(Var_Language::L_ShiCi_DoType);

    const int n = itemCount();
    int_Exam_Num = n;
    obj_Sweep.reset(n);
    for (int i = 0; i < n; ++i) {
        const QString word = Var_Language::L_Exam_Word.value(i);
        const QStringList options = Var_Language::L_Exam_Options.value(i);
        // Anything but 1, a missing entry included, becomes 0.
        const int selpass = Var_Language::L_Exam_Pass.value(i).toInt() == 1 ? 1 : 0;
        arr_Exam_Id.append(Var_Language::L_Exam_Id.value(i));
        arr_Exam_Word.append(word);
        arr_Exam_Words.append(Var_Language::L_Exam_Words.value(i));
        arr_Exam_Sys.append(Var_Language::L_Exam_Sys.value(i));
        arr_Exam_Options.append(options);
        arr_Exam_Options_Num.append(int(options.size()));
        arr_Exam_SelectPass.append(selpass);
        arr_Exam_WritePass.append(selpass);
        // One slot per character of the line, so that every box's picture has its place.
        arr_Exam_User_Answer.append(options.isEmpty() ? QList<QImage>(DrillView::FunCharacters(word).size())
                                                      : QList<QImage>());
        arr_Exam_User_Result.append(0);
        arr_Exam_User_Pass.append(0);
        // Without a word there is nothing to choose or write: the cycle steps over it.
        if (word.isEmpty())
            obj_Sweep.pass[i] = 1;
    }

    showTopBar({Var_Language::FunDrillTitle(2), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunLayout();
    addWritingPad();
    FunLayoutMode(m_Choose);
    // Both modes' controls are hidden again here, so a run without items shows neither.
    // FunLayoutMode brings the right ones back when an item is shown.
    for (const char *name : {"mc_Options", "mc_Box", "mc_HandWriting", "btn_Yes", "btn_No", "mc_Tips", "btn_Next_Exam",
                             "mc_Detail.txt_Detail"}) {
        if (DisplayObject *control = part(QLatin1String(name)))
            control->setVisible(false);
    }

    // Items without a word were marked as passed above, so a list made up of such items also ends
    // here, before any drill control is wired.
    m_NoItems = obj_Sweep.unpassed() == 0;
    if (m_NoItems) {
        FunShowNoItemTips();
        return;
    }

    if (DisplayObject *clear = part(QStringLiteral("btn_No")))
        clear->addEventListener(EventType::Click, [this](Event &) { FunClear(); }, this);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->addEventListener(EventType::Click, [this](Event &) { FunShowTips(); }, this);
    if (DisplayObject *yes = part(QStringLiteral("btn_Yes")))
        yes->addEventListener(EventType::Click, [this](Event &) { FunConfirmWriting(); }, this);
    if (DisplayObject *next = part(QStringLiteral("btn_Next_Exam")))
        next->addEventListener(EventType::Click, [this](Event &) { FunNextExamBtn(); }, this);
    if (DisplayObject *mark = part(QStringLiteral("mc_Detail.mc_Hook"))) {
        mark->addEventListener(EventType::PressStart, [this, mark](Event &) {
            // The mark looks pressable just while FunTapMark would accept the tap. The release
            // restores the alpha without that test, since the state may change during the press.
            if (m_LineWrong)
                mark->setAlpha(PressedAlpha);
        }, this);
        mark->addEventListener(EventType::PressEnd, [mark](Event &) { mark->setAlpha(1); }, this);
        mark->addEventListener(EventType::Click, [this](Event &) { FunTapMark(); }, this);
    }
    for (int slot = 0; slot < OptionSlots; ++slot) {
        MovieClip *option = optionClip(slot);
        if (!option)
            continue;
        option->setMouseChildren(false);
        option->addEventListener(EventType::PressStart, [this, slot](Event &) { FunPressOption(slot, true); }, this);
        option->addEventListener(EventType::PressEnd, [this, slot](Event &) { FunPressOption(slot, false); }, this);
        option->addEventListener(EventType::Click, [this, slot](Event &) { FunChooseOption(slot); }, this);
    }

    FunShowExam();
    // FunShowExam can open the report card instead of an item, and then no time is to be counted.
    if (!m_Ended)
        timer_UseTime->start();
}

void Face_L_ShiCi_Write::FunLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    // The cover does two jobs: it lies over the screen, and its visibility is what FunCovered
    // reads to turn input away.
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation"))) {
        isolation->setHeight(h);
        isolation->setVisible(false);
    }
    const double buttonY = h - ButtonFromBottom;
    const double frameTop = buttonY - FrameGap - FrameSide;
    if (DisplayObject *frame = part(QStringLiteral("mc_Box"))) {
        // A guide drawn over the pad: writing passes through it.
        frame->setMouseEnabled(false);
        frame->setY(frameTop);
    }
    for (const char *name : {"btn_Yes", "btn_Next_Exam"}) {
        if (DisplayObject *button = part(QLatin1String(name)))
            button->setY(buttonY);
    }
    if (DisplayObject *clear = part(QStringLiteral("btn_No")))
        clear->setY(frameTop + 30);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->setY(frameTop + 30);
    for (const char *name : {"mc_Problem", "mc_Information", "mc_Detail.txt_Detail"}) {
        if (DisplayObject *layer = part(QLatin1String(name))) {
            // These layers show text and take no touches themselves.
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
        }
    }
    FunShowMark(0);
}

void Face_L_ShiCi_Write::FunLayoutMode(bool choose)
{
    if (DisplayObject *options = part(QStringLiteral("mc_Options")))
        options->setVisible(choose);
    if (DisplayObject *poem = part(QStringLiteral("mc_Detail.txt_Detail")))
        poem->setVisible(choose);
    for (const char *name : {"mc_Box", "mc_HandWriting", "btn_Yes", "btn_No", "mc_Tips"}) {
        if (DisplayObject *control = part(QLatin1String(name)))
            control->setVisible(!choose);
    }
    // The Next button starts hidden in both modes; in writing it appears when the pupil turns a
    // wrong line to right.
    if (DisplayObject *next = part(QStringLiteral("btn_Next_Exam")))
        next->setVisible(false);
}

void Face_L_ShiCi_Write::FunRemove()
{
    if (!beginRemove())
        return;
    // A new showing number makes FunJudged drop answers that are still out.
    ++m_Showing;
    unwireParts(Buttons);
    for (int slot = 0; slot < OptionSlots; ++slot) {
        if (MovieClip *option = optionClip(slot))
            option->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemoveRows();
    finishRemove();
    sprite_ShiCi = nullptr;
}

// --- items ------------------------------------------------------------------

void Face_L_ShiCi_Write::FunShowExam()
{
    if (m_Ended)
        return;
    // The sweep must find its item first, as everything below reads int_Now_Exam_Num.
    if (!obj_Sweep.seek()) {
        FunOpenAnswerOver();
        return;
    }
    FunRemoveRows();
    // The boxes of the new item reuse the same indexes, so the showing number is what keeps a late
    // answer for the old line out of the new one.
    ++m_Showing;
    m_LineWrong = false;
    if (m_Choose)
        FunShowChoose();
    else
        FunShowWrite();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(obj_Sweep.unpassed()));
    FunShowMark(0);
    FunSetIsolation(false);
    // A tick still due from the previous item counts down from the new value.
    FunStartCountdown(CountdownStart);
}

void Face_L_ShiCi_Write::pauseOver()
{
    FunNextExam();
}

void Face_L_ShiCi_Write::FunNextExam()
{
    if (m_Ended)
        return;
    // The move can come from the pause running out or from a button; stopping the timer keeps one
    // answer from moving on twice.
    timer_NextExam_Waiting->stop();
    FunRemoveRows();
    if (!obj_Sweep.next()) {
        FunOpenAnswerOver();
        return;
    }
    FunShowExam();
}

void Face_L_ShiCi_Write::FunAnswered(int item, bool clean)
{
    obj_Sweep.answered(item, clean);
    // This flag tells about the latest answer, while those below look at the item's wrong count.
    // With a wrong count of 1, a clean answer in a later round gives pass 1, but result 2 and both
    // pass flags 0.
    arr_Exam_User_Pass[item] = clean ? 1 : 2;
    // Result and pass flags follow the wrong count once the item is answered.
    const bool neverWrong = arr_Exam_User_WrongNum.value(item) == 0;
    arr_Exam_User_Result[item] = neverWrong ? 1 : 2;
    arr_Exam_SelectPass[item] = neverWrong ? 1 : 0;
    arr_Exam_WritePass[item] = neverWrong ? 1 : 0;
}

// --- choosing (poem mode 2) ---------------------------------------------------

void Face_L_ShiCi_Write::FunShowChoose()
{
    const int i = int_Now_Exam_Num;
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Problem.txt_Problem")), QStringLiteral("选择正确的朝代或作者"));
    boo_JugeChoose_Result = true;
    // The right answer comes first, then as many options as the remaining slots hold. For a word A
    // with options B and C and the order 2, 0, 1, the slots read C, A, B and int_Choose_Answer is
    // 1.
    const QStringList choices = QStringList{arr_Exam_Word.at(i)} + arr_Exam_Options.at(i).mid(0, OptionSlots - 1);
    const QList<int> order = Ass_Random::FunAssRandom(int(choices.size()));
    str_Choose_Answer = arr_Exam_Word.at(i);
    arr_Choose_Detail = QStringList(OptionSlots);
    int_Choose_Answer = -1;
    for (int slot = 0; slot < OptionSlots; ++slot) {
        if (slot < order.size())
            arr_Choose_Detail[slot] = choices.value(order.at(slot));
        // The right slot is found by its text after the shuffle. Should an option repeat the
        // answer, the later slot is kept here, though FunChooseOption compares texts and accepts
        // either as a first choice.
        if (slot < choices.size() && arr_Choose_Detail.at(slot) == str_Choose_Answer)
            int_Choose_Answer = slot;
        FunSetOption(slot, OptionNormal, false);
    }

    auto *poem = part<TextField>(QStringLiteral("mc_Detail.txt_Detail"));
    double bottom = 0;
    if (poem) {
        const QString text = arr_Exam_Words.at(i);
        Ass_Text::FunAss(poem, text);
        // The field is made as high as its text, because the mark and the options are placed from
        // its lower edge.
        poem->setFieldSize(poem->fieldWidth(), Ass_Text::FunAssTextHeight(text, poem->fontSize(), poem->fieldWidth()));
        bottom = poem->y() + poem->fieldHeight();
    }
    DisplayObject *detail = part(QStringLiteral("mc_Detail"));
    if (detail)
        detail->setY(RowsTop);
    if (DisplayObject *mark = part(QStringLiteral("mc_Detail.mc_Hook")))
        mark->setY(bottom + OptionsGap / 2);
    if (DisplayObject *options = part(QStringLiteral("mc_Options")); options && detail)
        options->setY(detail->y() + bottom + OptionsGap);
    FunLayoutMode(true);
}

bool Face_L_ShiCi_Write::FunOptionReacts(int slot) const
{
    // The running pause timer blocks the options after a right choice, so an item cannot be
    // answered twice.
    if (m_Ended || !m_Choose || timer_NextExam_Waiting->isActive() || slot < 0 || slot >= OptionSlots
        || int_Now_Exam_Num >= arr_Exam_Word.size())
        return false;
    // The same count as in FunShowChoose: two options and the word make three choices, and a slot
    // past them stays dead.
    const int choices = 1 + int(std::min<qsizetype>(arr_Exam_Options.at(int_Now_Exam_Num).size(), OptionSlots - 1));
    if (slot >= choices)
        return false;
    // Before a mistake each filled slot reacts; after it just the right one does, as the way to
    // the next item.
    return boo_JugeChoose_Result || slot == int_Choose_Answer;
}

void Face_L_ShiCi_Write::FunSetOption(int slot, int frame, bool rightMark)
{
    MovieClip *option = optionClip(slot);
    if (!option)
        return;
    option->gotoAndStop(frame);
    if (DisplayObject *mark = option->childByName(QStringLiteral("mc_Right")))
        mark->setVisible(rightMark);
    Ass_Text::FunAss(option->child<TextField>(QStringLiteral("txt_Option")), arr_Choose_Detail.value(slot));
}

void Face_L_ShiCi_Write::FunPressOption(int slot, bool pressed)
{
    if (!FunOptionReacts(slot))
        return;
    // Both ends of a press redraw the whole option, so the right mark shown after a mistake has to
    // be passed in again or it would vanish.
    FunSetOption(slot, pressed ? OptionPressed : OptionNormal, slot == int_Choose_Answer && !boo_JugeChoose_Result);
}

void Face_L_ShiCi_Write::FunChooseOption(int slot)
{
    if (!FunOptionReacts(slot))
        return;
    const int i = int_Now_Exam_Num;
    if (!boo_JugeChoose_Result) {
        // The right slot after a wrong choice only leads on.
        FunNextExam();
        return;
    }
    if (arr_Choose_Detail.value(slot) == str_Choose_Answer) {
        FunSetIsolation(true);
        FunShowMark(MarkRight);
        FunAnswered(i, true);
        timer_NextExam_Waiting->start();
        return;
    }
    FunShowMark(MarkWrong);
    boo_JugeChoose_Result = false;
    // Recorded at once, so leaving now still reports the mistake. No pause starts: the item stays
    // until the pupil taps the right slot.
    FunAnswered(i, false);
    const int choices = 1 + int(std::min<qsizetype>(arr_Exam_Options.at(i).size(), OptionSlots - 1));
    // The right slot goes back to normal with its mark and the other choices turn wrong. Slots
    // without a choice are left as they were.
    for (int s = 0; s < choices; ++s)
        FunSetOption(s, s == int_Choose_Answer ? OptionNormal : OptionWrong, s == int_Choose_Answer);
}

// --- writing (the other modes) ----------------------------------------------------

void Face_L_ShiCi_Write::FunShowWrite()
{
    const int i = int_Now_Exam_Num;
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Problem.txt_Problem")), QStringLiteral("请写出正确的诗词"));
    boo_JugeWrite_Result = true;
    // The characters come first: their number sizes the lists below and decides how many boxes
    // FunShowRows makes.
    arr_Write_Word = DrillView::FunCharacters(arr_Exam_Word.at(i));
    const int n = int(arr_Write_Word.size());
    arr_Write_Result = QList<int>(n, BoxEmpty);
    arr_Write_Picture = QList<QImage>(n);
    // Tokens may start from 0 again because FunShowExam has just changed the showing number.
    m_BoxToken = QList<int>(n, 0);
    m_pictures = QList<QPointer<Bitmap>>(n);
    int_Now_WriteNum = 0;
    FunShowRows();
    if (sprite_HandWriting)
        sprite_HandWriting->FunRemoveGestures();
    FunLayoutMode(false);
    FunShowWriteButtons(true);
    FunDrawBoxes();
}

// The poem's rows centred above the pad's frame; the line's boxes in the
// first row that holds it, the mark below the last row.
void Face_L_ShiCi_Write::FunShowRows()
{
    DisplayObject *holder = part(QStringLiteral("mc_Detail.mc_Show"));
    DisplayObject *detail = part(QStringLiteral("mc_Detail"));
    if (!holder || !detail)
        return;
    const int i = int_Now_Exam_Num;
    // The layout tells which row holds the asked line. That row becomes boxes, the others stay
    // text, and a markedRow below 0 means no row holds it.
    const ShiCiPoem::Layout layout = ShiCiPoem::FunLayout(arr_Exam_Words.at(i), arr_Exam_Word.at(i));
    SymbolLibrary &library = SymbolLibrary::instance();
    const auto addText = [&](bool mark, const QString &text, double x, double y, double width) {
        DisplayObject *row = library.create(mark ? MarkSymbol : LineSymbol);
        auto *field = row ? row->child<TextField>(mark ? QStringLiteral("txt_Mark") : QStringLiteral("txt_Line")) : nullptr;
        if (!field)
            return;
        field->setFieldSize(width, Ass_Text::FunAssTextHeight(text, ShiCiPoem::MeasureSize, ShiCiPoem::TextWidth));
        Ass_Text::FunAss(field, text);
        row->setPos(x, y);
        row->setMouseEnabled(false);
        row->setMouseChildren(false);
        holder->addChild(row);
        // Kept so that FunRemoveRows can take the row down with the item.
        m_rows.append(row);
    };
    const int n = int(arr_Write_Word.size());
    const auto addBox = [&](int b, double x, double y) {
        DisplayObject *box = newWritingBox(BoxSymbol, [this, b] { FunTapBox(b); });
        // A box that could not be made is appended as well, so that a box's index stays the index
        // of its character, result and picture.
        arr_Write_Box.append(box);
        if (!box)
            return;
        box->setPos(x, y);
        holder->addChild(box);
    };
    for (int r = 0; r < layout.rows.size(); ++r) {
        const ShiCiPoem::Row &row = layout.rows.at(r);
        if (r != layout.markedRow) {
            addText(false, row.text, ShiCiPoem::TextX, row.y, ShiCiPoem::TextWidth);
            continue;
        }
        for (int b = 0; b < n; ++b)
            addBox(b, row.boxX.value(b), row.y + ShiCiPoem::BoxY);
        if (!row.mark.isEmpty())
            addText(true, row.mark, row.markX, row.y + ShiCiPoem::MarkY,
                    Ass_Text::FunAssTextWidth(row.mark, ShiCiPoem::TextSize));
    }
    // A line that no row holds (it spans a mark) still gets its boxes, under the poem.
    if (layout.markedRow < 0) {
        for (int b = 0; b < n; ++b)
            addBox(b, ShiCiPoem::FunBoxX(b, n, false), layout.height + ShiCiPoem::BoxY);
    }
    // Boxes placed under the poem add one more row to the height that is centred.
    const double height = layout.height + (layout.markedRow < 0 && !arr_Write_Word.isEmpty() ? ShiCiPoem::BoxRowHeight : 0);
    const double frameTop = Var_Basic::Screen_Show_Height - ButtonFromBottom - FrameGap - FrameSide;
    // With the frame's top at 770 and a poem 300 high, 260 is free and the detail stands at 210 +
    // 130 = 340. A poem higher than 560 starts at 210 and runs on downwards.
    detail->setY(RowsTop + std::max(0.0, (frameTop - RowsTop - height) / 2));
    if (DisplayObject *mark = part(QStringLiteral("mc_Detail.mc_Hook")))
        mark->setY(height + 10);
}

void Face_L_ShiCi_Write::FunRemoveRows()
{
    // The pictures have their own list and are given up before the boxes that showed them.
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    ViewKit::FunTakeDownAll(arr_Write_Box, this);
    ViewKit::FunTakeDownAll(m_rows, this);
    arr_Write_Word.clear();
    arr_Write_Result.clear();
    arr_Write_Picture.clear();
    m_BoxToken.clear();
    int_Now_WriteNum = 0;
}

void Face_L_ShiCi_Write::FunDrawBoxes()
{
    // Both sizes are checked because the boxes may be missing when the screen has no holder for
    // them.
    for (int b = 0; b < arr_Write_Box.size() && b < arr_Write_Result.size(); ++b) {
        DisplayObject *box = arr_Write_Box.at(b);
        if (!box)
            continue;
        int frame = OtherBox;
        bool veiled = true;
        // The current box comes before the wrong test, so a wrong box being rewritten looks
        // current. With boxes 1 and 3 wrong and box 1 current, the frames of four boxes are 2, 1,
        // 2, 3.
        if (b == int_Now_WriteNum) {
            frame = CurrentBox;
            veiled = false;
        } else if (!boo_JugeWrite_Result && arr_Write_Result.at(b) == BoxWrong) {
            // A wrong character stays unmarked until a hint or the line's verdict has cleared
            // boo_JugeWrite_Result; before that it looks like any other written box.
            frame = WrongBox;
            veiled = false;
        }
        const QImage picture = arr_Write_Result.at(b) != BoxEmpty ? arr_Write_Picture.at(b) : QImage();
        showWritingBox(box, picture, PictureSize, m_pictures[b], frame, veiled);
    }
}

void Face_L_ShiCi_Write::FunShowWriteButtons(bool ok)
{
    // Yes and Next stand in for each other: one is visible when the other is not.
    if (DisplayObject *yes = part(QStringLiteral("btn_Yes")))
        yes->setVisible(ok);
    if (DisplayObject *next = part(QStringLiteral("btn_Next_Exam")))
        next->setVisible(!ok);
}

void Face_L_ShiCi_Write::FunConfirmWriting()
{
    const int n = int(arr_Write_Result.size());
    // int_Now_WriteNum equal to the number of boxes means that no box is open for writing.
    if (m_Ended || m_Choose || FunCovered() || !padHasWriting() || int_Now_WriteNum >= n)
        return;
    const int j = int_Now_WriteNum;
    sprite_HandWriting->FunCutGesturesPicture();
    // Set before the search for the next box, or the search would find this one again.
    arr_Write_Result[j] = BoxWaiting;
    arr_Write_Picture[j] = sprite_HandWriting->bitmap_Gestures_Picture;
    // Writing the same box anew raises its token, so the answer to the earlier writing no longer
    // matches.
    const int token = ++m_BoxToken[j];
    // A copy, since the pad is emptied below before the strokes are sent.
    const StrokeList strokes = *sprite_HandWriting->arr_Gestures_Point_All;

    // The search starts at the first box, so one emptied earlier in the line is offered before
    // those after it. Wrong boxes count as open once hints have been shown. If none is open the
    // result is the number of boxes.
    const auto open = std::find_if(arr_Write_Result.cbegin(), arr_Write_Result.cend(), [this](int state) {
        return state == BoxEmpty || (!boo_JugeWrite_Result && state == BoxWrong);
    });
    int_Now_WriteNum = int(open - arr_Write_Result.cbegin());
    FunDrawBoxes();
    sprite_HandWriting->FunRemoveGestures();
    if (int_Now_WriteNum >= n) {
        // The last character is out: input stays covered until FunJudgeLine has the whole line.
        FunSetIsolation(true);
        FunShowMark(MarkJudging);
    }

    const int showing = m_Showing;
    // Sent last, when the box's state, the cover and the next box are all settled. The answer
    // carries showing, box and token so that it can be matched on return.
    sendWriting(strokes, arr_Write_Word.at(j), [this, showing, j, token](const QStringList &candidates, const QString &) {
        FunJudged(showing, j, token, candidates);
    });
}

void Face_L_ShiCi_Write::FunJudged(int showing, int box, int token, const QStringList &candidates)
{
    // Only the answer to the box's latest writing in this showing counts.
    if (m_Ended || showing != m_Showing || box >= arr_Write_Result.size() || m_BoxToken.value(box) != token
        || arr_Write_Result.value(box) != BoxWaiting)
        return;
    const QString expected = arr_Write_Word.at(box);
    // Either of the first two candidates may match. An empty reply gives empty strings, which
    // equal no written character.
    const bool right = candidates.value(0) == expected || candidates.value(1) == expected;
    arr_Write_Result[box] = right ? BoxRight : BoxWrong;
    // Before any hint the pupil is not told of a single wrong box; the redraw waits for the line's
    // verdict.
    if (!right && !boo_JugeWrite_Result)
        FunDrawBoxes();
    // Answers may come in any order. With right, waiting, wrong the line still waits for its
    // middle box, and with a box left open the pupil has to write on first.
    if (int_Now_WriteNum < arr_Write_Result.size() || arr_Write_Result.contains(BoxWaiting))
        return;
    FunJudgeLine();
}

void Face_L_ShiCi_Write::FunJudgeLine()
{
    const int i = int_Now_Exam_Num;
    // The cover has to go first: FunShowTips returns without doing anything while it is up.
    FunSetIsolation(false);
    const bool right = std::all_of(arr_Write_Result.cbegin(), arr_Write_Result.cend(),
                                   [](int state) { return state == BoxRight; });
    if (!right) {
        FunShowMark(MarkWrong);
        m_LineWrong = true;
        // This also clears boo_JugeWrite_Result, so the redraw below shows the wrong boxes and a
        // later right line is not counted as clean.
        FunShowTips();
        const auto wrong = std::find(arr_Write_Result.cbegin(), arr_Write_Result.cend(), BoxWrong);
        // Writing goes on at the first wrong box; the boxes judged right keep their pictures.
        int_Now_WriteNum = int(wrong - arr_Write_Result.cbegin());
        FunDrawBoxes();
        return;
    }
    FunShowMark(MarkRight);
    // Tested before FunAnswered, which makes the result 1 or 2. In a later round this line
    // therefore leaves the stored pictures alone.
    if (arr_Exam_User_Result.at(i) == 0)
        arr_Exam_User_Answer[i] = arr_Write_Picture;
    // A line got right after a hint or a wrong verdict is recorded as not clean, unless the pupil
    // had turned the verdict to right.
    FunAnswered(i, boo_JugeWrite_Result);
    FunSetIsolation(true);
    timer_NextExam_Waiting->start();
}

void Face_L_ShiCi_Write::FunShowTips()
{
    if (m_Ended || m_Choose || FunCovered() || arr_Write_Result.isEmpty())
        return;
    const int i = int_Now_Exam_Num;
    for (int b = 0; b < arr_Write_Box.size(); ++b) {
        // Boxes that could not be made, or that have no hint part, are passed over.
        DisplayObject *hint = arr_Write_Box.at(b) ? arr_Write_Box.at(b)->childByName(QStringLiteral("mc_Tips_Words"))
                                                  : nullptr;
        if (!hint)
            continue;
        Ass_Text::FunAss(hint->child<TextField>(QStringLiteral("txt_Word")), arr_Write_Word.value(b));
        hint->setVisible(true);
    }
    if (boo_JugeWrite_Result) {
        // The first hint keeps what was written so far.
        for (int b = 0; b < arr_Write_Result.size() && b < arr_Exam_User_Answer[i].size(); ++b) {
            if (arr_Write_Result.at(b) != BoxEmpty)
                arr_Exam_User_Answer[i][b] = arr_Write_Picture.at(b);
        }
    }
    boo_JugeWrite_Result = false;
}

void Face_L_ShiCi_Write::FunEmptyBox(int box)
{
    int_Now_WriteNum = box;
    // Result and picture are emptied together, since FunDrawBoxes shows the picture of any box
    // that is not empty.
    arr_Write_Result[box] = BoxEmpty;
    arr_Write_Picture[box] = QImage();
    // An answer still out for the box no longer belongs to it.
    ++m_BoxToken[box];
    FunDrawBoxes();
    // With a box open again the line needs confirming, so Next gives way to Yes.
    FunShowWriteButtons(true);
}

void Face_L_ShiCi_Write::FunClear()
{
    if (m_Ended || m_Choose || FunCovered() || !sprite_HandWriting)
        return;
    // The first press wipes the pad; on an empty pad it steps back and empties the box before the
    // current one.
    if (padHasWriting()) {
        sprite_HandWriting->FunRemoveGestures();
        return;
    }
    if (int_Now_WriteNum <= 0)
        return;
    // At box 3 this empties box 2. With all five boxes of a line written the current number is 5,
    // and box 4 is emptied.
    FunEmptyBox(std::min(int_Now_WriteNum, int(arr_Write_Result.size())) - 1);
}

void Face_L_ShiCi_Write::FunTapBox(int box)
{
    if (m_Ended || m_Choose || FunCovered() || box < 0 || box >= arr_Write_Result.size())
        return;
    // Even a box judged right may be opened again, and it then has to be written anew.
    FunEmptyBox(box);
}

void Face_L_ShiCi_Write::FunTapMark()
{
    if (m_Ended || m_Choose || FunCovered() || !m_LineWrong)
        return;
    // This changes the verdict on screen and which button shows. The outcome is recorded when Next
    // is pressed, so the pupil may turn it back and forth before that.
    boo_JugeWrite_Result = !boo_JugeWrite_Result;
    FunShowMark(boo_JugeWrite_Result ? MarkRight : MarkWrong);
    FunShowWriteButtons(!boo_JugeWrite_Result);
}

void Face_L_ShiCi_Write::FunNextExamBtn()
{
    DisplayObject *next = part(QStringLiteral("btn_Next_Exam"));
    // The button's visibility is part of the state: it shows while the verdict has been turned to
    // right.
    if (m_Ended || m_Choose || FunCovered() || !next || !next->isVisible())
        return;
    FunAnswered(int_Now_Exam_Num, boo_JugeWrite_Result);
    FunNextExam();
}

// --- cover and mark ------------------------------------------------------------------

bool Face_L_ShiCi_Write::FunCovered() const
{
    DisplayObject *isolation = part(QStringLiteral("mc_Isolation"));
    // The pause counts as covered as well, so boxes, pad buttons and the mark ignore touches
    // between two items.
    return timer_NextExam_Waiting->isActive() || (isolation && isolation->isVisible());
}

void Face_L_ShiCi_Write::FunShowMark(int frame)
{
    auto *mark = part<MovieClip>(QStringLiteral("mc_Detail.mc_Hook"));
    if (!mark)
        return;
    // Frame 0 stands for no mark and hides the clip; the other values are its frames.
    mark->setVisible(frame > 0);
    if (frame > 0)
        mark->gotoAndStop(frame);
}

// --- leaving and the report card ------------------------------------------------

void Face_L_ShiCi_Write::leave()
{
    FunExit();
}

void Face_L_ShiCi_Write::FunExit()
{
    // Without items there is no run to report; the tip is the only way out.
    if (m_Removed || m_NoItems || sprite_AnswerOver || m_Ended)
        return;
    FunOpenAnswerOver();
}

ShiCiWriteOverData Face_L_ShiCi_Write::FunAnswerOverData() const
{
    ShiCiWriteOverData data;
    // The lists are handed over in the drill's item order, and one index means the same item in
    // each of them.
    data.usertime = int_User_Time;
    data.examnum = int_Exam_Num;
    data.examid = arr_Exam_Id;
    data.examsys = arr_Exam_Sys;
    data.examword = arr_Exam_Word;
    data.examwords = arr_Exam_Words;
    data.examoptionsnum = arr_Exam_Options_Num;
    data.examselectpass = arr_Exam_SelectPass;
    data.examwritepass = arr_Exam_WritePass;
    data.examuseranswer = arr_Exam_User_Answer;
    data.examuserresult = arr_Exam_User_Result;
    data.examuserdonum = arr_Exam_User_DoNum;
    data.examuserwrongnum = arr_Exam_User_WrongNum;
    data.examuserpass = arr_Exam_User_Pass;
    return data;
}

void Face_L_ShiCi_Write::FunOpenAnswerOver()
{
    // The sweep running out and the pupil leaving both lead here; the second to arrive finds the
    // card open.
    if (m_Removed || sprite_AnswerOver)
        return;
    // Recogniser answers still out change nothing.
    ++m_Showing;
    auto *card = new Face_L_ShiCi_Write_Over;
    openReportCard(sprite_AnswerOver, card);
    // The card is opened on the screen first and then filled with the run as it stands now.
    card->FunShow(FunAnswerOverData());
}

// --- no items -------------------------------------------------------------------

void Face_L_ShiCi_Write::FunShowNoItemTips()
{
    // The counter and the countdown are set as well, so the screen behind the tip shows definite
    // values.
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(0));
    FunShowCountdown();
    openNoItemTips();
}
