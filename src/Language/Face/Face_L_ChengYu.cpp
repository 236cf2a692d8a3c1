/*
 * Runs an idiom drill: it loads the items from Var_Language, shows one idiom at a time with boxes
 * over its blanks, and has the writing in them judged. FunConfirmWriting moves the pad's strokes
 * into a box and sends them out; the answer returns through FunJudged, and once no box is empty or
 * waiting, FunVerdict either starts the pause before the next item or reveals the answer. The
 * arr_Show_ lists share one index per box, the arr_Exam_ lists one per item. obj_Sweep picks the
 * item to show, and when it finds none the report card opens.
 */
#include "Language/Face/Face_L_ChengYu.h"

#include "Language/Face/Face_L_ChengYu_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Discern.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

// Frames of the clips.
constexpr int CurrentBox = 1;
constexpr int OtherBox = 2;
// Used only after a reveal; until then FunDrawBoxes gives a box judged wrong the same frame as the
// others.
constexpr int WrongBox = 3;
constexpr int MarkRight = 1;
constexpr int MarkWrong = 2;
// Stands from the writing of the last open box until FunVerdict replaces it with one of the two
// marks above.
constexpr int MarkJudging = 3;

const QString BoxSymbol = QStringLiteral("language_ChengYu_Box");
// The parts FunShow listens to. FunRemove hands this list to unwireParts, so a button wired there
// needs its name here too.
const QString Buttons[] = {QStringLiteral("btn_Yes"), QStringLiteral("btn_No"), QStringLiteral("mc_Tips")};

} // namespace

Face_L_ChengYu::Face_L_ChengYu(DisplayObject *parent)
    : DrillView(parent, PauseMs)
{
}

Face_L_ChengYu::~Face_L_ChengYu() = default;

// Relative to the idiom line, not the screen: place 0 gives 48.4 and place 3 gives 2 + 4 * 46.4 =
// 187.6.
double Face_L_ChengYu::FunBoxX(int place)
{
    return 2 + (place + 1) * BoxStep;
}

// Grows with the screen and is held between 0 and 380: a height of 300 gives -80, cut to 0, and
// 960 gives exactly 380.
double Face_L_ChengYu::FunFrameSide(double h)
{
    return std::max(0.0, std::min(380.0, (h - 300) * 460 / 660 - 80));
}

// A height of 960 puts the centre at 960 - 230 - 120 = 610, so that the frame of side 380 spans
// 420 to 800.
double Face_L_ChengYu::FunFrameCentreY(double h)
{
    return h - (h - 300) * 230 / 660 - 120;
}

// Runs from 180 at a height of 300 to 300 at a height of 960.
double Face_L_ChengYu::FunLineY(double h)
{
    return 180 + (h - 300) * 120 / 660;
}

int Face_L_ChengYu::itemCount() const
{
    return std::max(Var_Language::L_Exam_Num, 0);
}

// Builds the screen once; a second call, or one after removal, does nothing. The items are read
// before the first one is shown, because FunShowExam relies on the sweep and the per-item lists
// being complete.
void Face_L_ChengYu::FunShow()
{
    if (sprite_ChengYu || m_Removed)
        return;
    sprite_ChengYu = buildScreen(QStringLiteral("language_ChengYu"));
    sprite_Back = layBackdrop();
    if (sprite_Back)
        sprite_Back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterLeave();
    int_User_Time = 0;

    const int n = itemCount();
    // Must come before the loop, which writes pass[i] for items without a blank.
    obj_Sweep.reset(n);
    for (int i = 0; i < n; ++i) {
        const QString word = Var_Language::L_Exam_Word.value(i);
        const QString idiom = Var_Language::L_Exam_Words.value(i);
        const QString pinyin = Var_Language::L_Exam_Pinyin.value(i);
        const ChengYuItem item = ChengYuItem::FunRead(idiom, pinyin, word);
        // Only a stored 1 counts as passed; an absent entry or text that is no number reads as 0.
        const int selpass = Var_Language::L_Exam_Pass.value(i).toInt() == 1 ? 1 : 0;
        arr_Exam_Item.append(item);
        arr_Exam_Id.append(Var_Language::L_Exam_Id.value(i));
        arr_Exam_Word.append(word);
        arr_Exam_Words.append(idiom);
        arr_Exam_Sys.append(Var_Language::L_Exam_Sys.value(i));
        arr_Exam_Place.append(DrillView::FunCharacters(pinyin));
        arr_Exam_SelectPass.append(selpass);
        arr_Exam_WritePass.append(selpass);
        // One entry per box, so that every box's picture has its place.
        arr_Exam_User_Answer.append(QList<QImage>(item.blanks()));
        // 0 means no outcome yet, 1 passed without a reveal, 2 revealed. The -1 below means that
        // no filling has been followed so far.
        arr_Exam_User_Result.append(0);
        arr_Exam_User_Pass.append(0);
        arr_Exam_User_AnswerNum.append(-1);
        // An item without a blank cannot be answered: the cycle steps over it.
        if (!item.playable())
            obj_Sweep.pass[i] = 1;
    }

    showTopBar({Var_Language::FunDrillTitle(3), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunLayout();
    addWritingPad();

    // Counted after the loop, so a list whose items all lack a blank ends here just like an empty
    // one. Returning early leaves the buttons unwired and the time count stopped.
    m_NoItems = obj_Sweep.unpassed() == 0;
    if (m_NoItems) {
        FunShowNoItemTips();
        return;
    }

    if (DisplayObject *clear = part(QStringLiteral("btn_No")))
        clear->addEventListener(EventType::Click, [this](Event &) { FunClear(); }, this);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->addEventListener(EventType::Click, [this](Event &) { FunShowAnswer(); }, this);
    if (DisplayObject *yes = part(QStringLiteral("btn_Yes")))
        yes->addEventListener(EventType::Click, [this](Event &) { FunConfirmWriting(); }, this);

    FunShowExam();
    if (!m_Ended)
        timer_UseTime->start();
}

// Fits the parts to the screen height. The buttons hang on the frame's top edge: at a height of
// 960 that edge is at 420, the clear button at 451 and the tips button at 421.
void Face_L_ChengYu::FunLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    const double side = FunFrameSide(h);
    const double top = FunFrameCentreY(h) - side / 2;
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation"))) {
        isolation->setHeight(h);
        isolation->setVisible(false);
    }
    if (DisplayObject *frame = part(QStringLiteral("mc_Box"))) {
        // A guide drawn over the pad: writing passes through it.
        frame->setMouseEnabled(false);
        frame->setWidth(side);
        frame->setHeight(side);
        frame->setPos((640 - side) / 2, top);
    }
    // The text field and the mark share the idiom line with the boxes, so they give up the mouse
    // and cannot catch a tap meant for a box.
    for (const QString &name : {QStringLiteral("mc_Information"), QStringLiteral("mc_Detail.mc_Show.txt_Detail"),
                                QStringLiteral("mc_Detail.mc_Hook")}) {
        if (DisplayObject *layer = part(name)) {
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
        }
    }
    if (DisplayObject *line = part(QStringLiteral("mc_Detail")))
        line->setY(FunLineY(h));
    DisplayObject *clear = part(QStringLiteral("btn_No"));
    if (clear)
        clear->setY(top + 31);
    // Placed from the clear button's y, which therefore has to be set first.
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")); tips && clear)
        tips->setY(clear->y() - 30);
    if (DisplayObject *yes = part(QStringLiteral("btn_Yes")))
        yes->setY(h - 75 - yes->height());
    FunShowMark(0);
}

void Face_L_ChengYu::FunRemove()
{
    if (!beginRemove())
        return;
    // Makes recogniser answers still under way stale, so FunJudged drops them instead of touching
    // boxes that are gone.
    ++m_Showing;
    unwireParts(Buttons);
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemoveBoxes();
    finishRemove();
    sprite_ChengYu = nullptr;
}

// --- items ------------------------------------------------------------------

void Face_L_ChengYu::FunShowExam()
{
    if (m_Ended)
        return;
    // No item left to pass means the run is over. Otherwise int_Now_Exam_Num, a reference to the
    // sweep's current, names the item to show.
    if (!obj_Sweep.seek()) {
        FunOpenAnswerOver();
        return;
    }
    // The lists below are filled by appending, so the previous item's entries must be gone first
    // or the box indexes would no longer match.
    FunRemoveBoxes();
    ++m_Showing;
    const int i = int_Now_Exam_Num;
    const ChengYuItem &item = arr_Exam_Item.at(i);
    int_Now_WriteNum = 0;
    int_Now_AnswerNum = 0;
    boo_JugeWrite_Result = true;

    int_Show_WordBox_Num = item.blanks();
    arr_ShowOther_Word = item.fillings;
    int_ShowOther_WordNum = int(item.fillings.size());
    const QString text = item.FunDisplayText();
    auto *field = part<TextField>(QStringLiteral("mc_Detail.mc_Show.txt_Detail"));
    if (field) {
        const int size = SymbolLibrary::instance().typeSize(QStringLiteral("chengYuLine"));
        field->setFontSize(size);
        // The field is made as wide as its text, which lets the line be centred below: a width of
        // 400 puts it at x = (640 - 400) / 2 = 120.
        field->setFieldSize(Ass_Text::FunAssTextWidth(text, size), field->fieldHeight());
        Ass_Text::FunAss(field, text);
    }
    DisplayObject *line = part(QStringLiteral("mc_Detail.mc_Show"));
    for (int b = 0; b < int_Show_WordBox_Num; ++b) {
        arr_Show_Word.append(item.characters.value(item.places.at(b)));
        arr_Show_WordBox_Place.append(item.FunBoxPlace(b));
        arr_Show_WriteResult.append(BoxEmpty);
        arr_Show_WritePicture.append(QImage());
        m_BoxToken.append(0);
        m_pictures.append(nullptr);
        DisplayObject *box = newWritingBox(BoxSymbol, [this, b] { FunTapBox(b); });
        arr_Show_WordBox.append(box);
        // A box that could not be made keeps its null entry, so that index b means the same box in
        // each list.
        if (!box)
            continue;
        box->setPos(FunBoxX(arr_Show_WordBox_Place.at(b)), 0);
        if (line)
            line->addChild(box);
    }
    if (line && field)
        line->setX((640 - field->fieldWidth()) / 2);

    FunSetIsolation(false);
    FunShowMark(0);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(obj_Sweep.unpassed()));
    FunStartCountdown();
    FunDrawBoxes();
}

// Stops the pause first: while that timer is active, confirming, clearing, tapping and revealing
// are all refused, and the next item would not accept any of them.
void Face_L_ChengYu::FunNextExam()
{
    if (m_Ended)
        return;
    timer_NextExam_Waiting->stop();
    FunRemoveBoxes();
    if (!obj_Sweep.next()) {
        FunOpenAnswerOver();
        return;
    }
    FunShowExam();
}

// Empties the per-box lists together. With the box count at 0, FunConfirmWriting, FunTapBox,
// FunShowAnswer and FunJudged all turn back before they index into them.
void Face_L_ChengYu::FunRemoveBoxes()
{
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    ViewKit::FunTakeDownAll(arr_Show_WordBox, this);
    arr_Show_Word.clear();
    arr_Show_WordBox_Place.clear();
    arr_Show_WriteResult.clear();
    arr_Show_WritePicture.clear();
    m_BoxToken.clear();
    int_Show_WordBox_Num = 0;
}

// Draws each box from its state. The current box and, after a reveal, the wrong ones are unmasked;
// the rest stay masked even when they hold writing. When int_Now_WriteNum equals the box count, no
// box is current.
void Face_L_ChengYu::FunDrawBoxes()
{
    for (int b = 0; b < int_Show_WordBox_Num; ++b) {
        DisplayObject *box = arr_Show_WordBox.value(b);
        if (!box)
            continue;
        int frame = OtherBox;
        bool masked = true;
        if (b == int_Now_WriteNum) {
            frame = CurrentBox;
            masked = false;
        } else if (arr_Show_WriteResult.at(b) == BoxWrong && !boo_JugeWrite_Result) {
            frame = WrongBox;
            masked = false;
        }
        const QImage picture = arr_Show_WriteResult.at(b) != BoxEmpty ? arr_Show_WritePicture.at(b) : QImage();
        showWritingBox(box, picture, PictureSize, m_pictures[b], frame, masked);
    }
}

// --- countdown and time count ---------------------------------------------------

void Face_L_ChengYu::FunStartCountdown()
{
    // A tick still due from the previous item counts down from the new value.
    DrillView::FunStartCountdown(CountdownStart);
}

void Face_L_ChengYu::pauseOver()
{
    FunNextExam();
}

// --- writing and judging ------------------------------------------------------

void Face_L_ChengYu::FunShowMark(int frame)
{
    auto *mark = part<MovieClip>(QStringLiteral("mc_Detail.mc_Hook"));
    if (!mark)
        return;
    mark->setVisible(frame > 0);
    if (frame > 0)
        mark->gotoAndStop(frame);
}

void Face_L_ChengYu::FunConfirmWriting()
{
    if (m_Ended || timer_NextExam_Waiting->isActive() || !padHasWriting() || int_Now_WriteNum >= int_Show_WordBox_Num)
        return;
    const int j = int_Now_WriteNum;
    // The picture and the strokes are both taken before FunRemoveGestures empties the pad.
    sprite_HandWriting->FunCutGesturesPicture();
    arr_Show_WriteResult[j] = BoxWaiting;
    arr_Show_WritePicture[j] = sprite_HandWriting->bitmap_Gestures_Picture;
    // A new number for each writing, so that an answer to an earlier writing in the same box no
    // longer matches.
    const int token = ++m_BoxToken[j];
    const StrokeList strokes = *sprite_HandWriting->arr_Gestures_Point_All;

    const auto empty = std::find(arr_Show_WriteResult.cbegin(), arr_Show_WriteResult.cend(), BoxEmpty);
    // The first empty box comes next, which may lie before the one just written: with box 0 empty
    // and box 2 just filled it is 0. If none is empty, the search ends at the list's size, which
    // equals the box count.
    int_Now_WriteNum = int(empty - arr_Show_WriteResult.cbegin());
    FunDrawBoxes();
    sprite_HandWriting->FunRemoveGestures();
    if (int_Now_WriteNum >= int_Show_WordBox_Num) {
        FunSetIsolation(true);
        FunShowMark(MarkJudging);
    }

    const int showing = m_Showing;
    // Sent last, when the box's state, picture and token are set, since FunJudged checks them.
    sendWriting(strokes, arr_Show_Word.at(j), [this, showing, j, token](const QStringList &candidates, const QString &) {
        FunJudged(showing, j, token, candidates);
    });
}

// Answers may arrive in any order. Each one settles its own box, and a right one may also move
// int_Now_AnswerNum to another filling, which the hints and later boxes then go by. A negative
// result from FunJudge means the writing fits no filling it may follow.
void Face_L_ChengYu::FunJudged(int showing, int box, int token, const QStringList &candidates)
{
    // Only the answer to the box's latest writing in this showing counts.
    if (m_Ended || showing != m_Showing || box >= int_Show_WordBox_Num || m_BoxToken.value(box) != token
        || arr_Show_WriteResult.value(box) != BoxWaiting)
        return;
    const ChengYuItem &item = arr_Exam_Item.at(int_Now_Exam_Num);
    const bool open = item.FunFillingOpen(arr_Show_WriteResult, !boo_JugeWrite_Result);
    const int followed = item.FunJudge(box, candidates, open, int_Now_AnswerNum);
    if (followed >= 0) {
        int_Now_AnswerNum = followed;
        arr_Show_WriteResult[box] = BoxRight;
    } else {
        arr_Show_WriteResult[box] = BoxWrong;
        // Before a reveal a wrong box looks like any other, so a redraw would change nothing.
        if (!boo_JugeWrite_Result)
            FunDrawBoxes();
    }
    if (arr_Show_WriteResult.contains(BoxEmpty) || arr_Show_WriteResult.contains(BoxWaiting))
        return;
    FunVerdict();
}

// Runs when each box is either right or wrong. A wrong one reveals the answer and keeps the item
// on show until its boxes are put right; otherwise the result is recorded and the pause begins.
void Face_L_ChengYu::FunVerdict()
{
    const int i = int_Now_Exam_Num;
    FunSetIsolation(false);
    const bool right = std::all_of(arr_Show_WriteResult.cbegin(), arr_Show_WriteResult.cend(),
                                   [](int state) { return state == BoxRight; });
    if (!right) {
        FunShowMark(MarkWrong);
        // Must come before the redraw below, because it clears boo_JugeWrite_Result, without which
        // wrong boxes are not drawn as wrong.
        FunShowAnswer();
        const auto wrong = std::find(arr_Show_WriteResult.cbegin(), arr_Show_WriteResult.cend(), BoxWrong);
        int_Now_WriteNum = int(wrong - arr_Show_WriteResult.cbegin());
        FunDrawBoxes();
        return;
    }
    FunShowMark(MarkRight);
    // A revealed item holds 2 here and keeps it. If it is passed unaided in a later round, its
    // result stays 2 and its pictures stay as the reveal left them, while arr_Exam_User_Pass
    // becomes 1.
    if (arr_Exam_User_Result[i] == 0) {
        arr_Exam_User_Result[i] = 1;
        arr_Exam_SelectPass[i] = 1;
        arr_Exam_WritePass[i] = 1;
        arr_Exam_User_Answer[i] = arr_Show_WritePicture;
    }
    arr_Exam_User_Pass[i] = boo_JugeWrite_Result ? 1 : 2;
    // A pass after a reveal is reported as false, so the item stays in the cycle.
    obj_Sweep.answered(i, boo_JugeWrite_Result);
    arr_Exam_User_AnswerNum[i] = int_Now_AnswerNum;
    FunSetIsolation(true);
    timer_NextExam_Waiting->start();
}

// Reached from the tips button and from a wrong verdict. The hints spell the filling followed so
// far, which need not be the idiom itself. From here on the item counts as not passed, even if its
// boxes are later put right.
void Face_L_ChengYu::FunShowAnswer()
{
    // Nothing to reveal once the item is passed and waits for the next.
    if (m_Ended || int_Show_WordBox_Num == 0 || timer_NextExam_Waiting->isActive())
        return;
    const int i = int_Now_Exam_Num;
    const ChengYuItem &item = arr_Exam_Item.at(i);
    for (int b = 0; b < int_Show_WordBox_Num; ++b) {
        DisplayObject *hint = arr_Show_WordBox.at(b) ? arr_Show_WordBox.at(b)->childByName(QStringLiteral("mc_Tips_Words"))
                                                     : nullptr;
        if (!hint)
            continue;
        Ass_Text::FunAss(hint->child<TextField>(QStringLiteral("txt_Word")), item.character(int_Now_AnswerNum, b));
        hint->setVisible(true);
    }
    if (boo_JugeWrite_Result) {
        // The first reveal keeps what was written so far.
        for (int b = 0; b < int_Show_WordBox_Num; ++b) {
            // Empty boxes are skipped, so they keep whatever picture an earlier round stored.
            if (arr_Show_WriteResult.at(b) != BoxEmpty && b < arr_Exam_User_Answer[i].size())
                arr_Exam_User_Answer[i][b] = arr_Show_WritePicture.at(b);
        }
    }
    boo_JugeWrite_Result = false;
    arr_Exam_User_Result[i] = 2;
    arr_Exam_SelectPass[i] = 0;
    arr_Exam_WritePass[i] = 0;
    FunDrawBoxes();
}

// Empties the box and those expecting the same character. If boxes 0 and 2 both expect 人, tapping
// box 2 empties box 0 as well, and once box 2 is written FunConfirmWriting moves on to box 0.
void Face_L_ChengYu::FunEmptyBoxesLike(int box)
{
    const QString expected = arr_Show_Word.value(box);
    for (int b = 0; b < int_Show_WordBox_Num; ++b) {
        if (b != box && arr_Show_Word.at(b) != expected)
            continue;
        arr_Show_WriteResult[b] = BoxEmpty;
        arr_Show_WritePicture[b] = QImage();
        // An answer still out for the box no longer belongs to it.
        ++m_BoxToken[b];
    }
}

// Works in two stages: strokes on the pad go first, and only with an empty pad does it step back
// one box and empty that. With four boxes all written, the first step back goes from 4 to box 3.
void Face_L_ChengYu::FunClear()
{
    if (m_Ended || timer_NextExam_Waiting->isActive() || !sprite_HandWriting)
        return;
    if (padHasWriting()) {
        sprite_HandWriting->FunRemoveGestures();
        return;
    }
    if (int_Now_WriteNum <= 0)
        return;
    --int_Now_WriteNum;
    FunEmptyBoxesLike(int_Now_WriteNum);
    FunDrawBoxes();
}

// Makes the box current and empties it, even if it was already judged right, so it has to be
// written again.
void Face_L_ChengYu::FunTapBox(int box)
{
    if (m_Ended || timer_NextExam_Waiting->isActive() || box < 0 || box >= int_Show_WordBox_Num)
        return;
    int_Now_WriteNum = box;
    FunEmptyBoxesLike(box);
    FunDrawBoxes();
}

// --- leaving and the report card ------------------------------------------------

void Face_L_ChengYu::leave()
{
    FunExit();
}

void Face_L_ChengYu::FunExit()
{
    // Without items there is no run to report; the tip is the only way out.
    if (m_Removed || m_NoItems || sprite_AnswerOver || m_Ended)
        return;
    FunOpenAnswerOver();
}

// Entry i of each list belongs to item i. The attempt and wrong counts are the sweep's own lists,
// reached through references. examplace holds the reading split into characters, which the card
// joins again to rebuild the item.
ChengYuOverData Face_L_ChengYu::FunAnswerOverData() const
{
    ChengYuOverData data;
    data.usertime = int_User_Time;
    data.examnum = int(arr_Exam_Id.size());
    data.examid = arr_Exam_Id;
    data.examsys = arr_Exam_Sys;
    data.examword = arr_Exam_Word;
    data.examwords = arr_Exam_Words;
    data.examplace = arr_Exam_Place;
    data.examselectpass = arr_Exam_SelectPass;
    data.examwritepass = arr_Exam_WritePass;
    data.examuseranswer = arr_Exam_User_Answer;
    data.examuserresult = arr_Exam_User_Result;
    data.examuserdonum = arr_Exam_User_DoNum;
    data.examuserwrongnum = arr_Exam_User_WrongNum;
    data.examuseranswernum = arr_Exam_User_AnswerNum;
    data.examuserpass = arr_Exam_User_Pass;
    return data;
}

// Reached when the sweep runs out and when the pupil leaves; while a card stands, a second call
// does nothing.
void Face_L_ChengYu::FunOpenAnswerOver()
{
    if (m_Removed || sprite_AnswerOver)
        return;
    // Recogniser answers still out change nothing.
    ++m_Showing;
    auto *card = new Face_L_ChengYu_Over;
    openReportCard(sprite_AnswerOver, card);
    card->FunShow(FunAnswerOverData());
}

// --- no items -------------------------------------------------------------------

void Face_L_ChengYu::FunShowNoItemTips()
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(0));
    FunShowCountdown();
    openNoItemTips();
}
