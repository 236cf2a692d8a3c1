/*
 * Drills one character inside a group of characters: the boxes matching the asked word show its
 * pinyin instead, and the pupil writes the word on the pad or taps an option. FunShow builds the
 * screen and shows the first item; a right answer starts a pause whose end calls FunNextExam,
 * until obj_Sweep has nothing left and the report card opens. A showing counts at most one answer:
 * boo_Show_Answer says that the solution is out and a wrong answer already recorded, so whatever
 * follows merely leads on. m_Visit numbers the showings, so a recogniser answer that arrives late
 * is dropped.
 */
#include "Language/Face/Face_L_TongYin.h"

#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_TongYin_Over.h"
#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Random.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

// Frames of the clips.
constexpr int TargetBox = 1;
constexpr int PlainBox = 2;
constexpr int MarkRight = 1;
constexpr int MarkWrong = 2;
constexpr int MarkJudging = 4;

TextField *field(DisplayObject *root, const QString &path)
{
    // Gives null when the path leads nowhere or ends at something other than a text field.
    return root ? qobject_cast<TextField *>(root->findByPath(path)) : nullptr;
}

} // namespace

Face_L_TongYin::Face_L_TongYin(DisplayObject *parent)
    : DrillView(parent, PauseMs)
{
}

Face_L_TongYin::~Face_L_TongYin() = default;

double Face_L_TongYin::FunBoxX(int index, int count)
{
    // Centres the boxes' x positions, not their edges, on a width of 640: a single box gets 320,
    // and three get 320 minus the spacing, 320 and 320 plus the spacing.
    return (640.0 - (count - 1) * BoxSpacing) / 2 + index * BoxSpacing;
}

double Face_L_TongYin::FunOptionX(int index, int count)
{
    // Here x is a tile's left edge, so the row is measured edge to edge and the gap after the last
    // tile is taken off. With one option the row is just OptionWidth wide.
    const double row = count * OptionSpacing - (OptionSpacing - OptionWidth);
    return (640.0 - row) / 2 + index * OptionSpacing;
}

bool Face_L_TongYin::FunWritingMode(int mode)
{
    return mode == 1;
}

MovieClip *Face_L_TongYin::optionClip(int position) const
{
    return part<MovieClip>(QStringLiteral("mc_Options.mc_Option%1").arg(position));
}

int Face_L_TongYin::itemCount() const
{
    // Never negative, as the result sizes the answer lists and bounds the index checks.
    return std::max(Var_Language::L_Exam_Num, 0);
}

void Face_L_TongYin::FunShow()
{
    // A second call while the screen is up does nothing; FunRemove clears the pointer.
    if (sprite_TongYin)
        return;
    const double height = Var_Basic::Screen_Show_Height;

    sprite_TongYin = buildScreen(QStringLiteral("language_TongYin"));
    sprite_Back = layBackdrop();
    if (sprite_Back)
        sprite_Back->setHeight(height);
    FunRegisterLeave();

    const int n = itemCount();
    // The sweep and the answer lists get one place per item before the first item is shown,
    // because later code writes to them by index.
    obj_Sweep.reset(n);
    arr_Exam_Answer = QList<DrillAnswer>(n);
    arr_Exam_AnswerType = QList<AnswerKind>(n, AnswerKind::None);
    int_User_Time = 0;

    showTopBar({Var_Language::FunDrillTitle(0), TopBarOptions::BackArrow, QString()}, [this] { FunLeave(); });

    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation")))
        isolation->setHeight(height);
    if (DisplayObject *area = part(QStringLiteral("mc_Box"))) {
        // A frame drawn over the pad: writing passes through it.
        area->setMouseEnabled(false);
        // On a low screen the height could turn negative, so it is held at zero: a height of 800
        // with the frame at 700 gives 800 - 700 - 150 = -50, which becomes 0.
        area->setHeight(std::max(0.0, height - area->y() - 150));
    }
    // The boxes and the counters lie over the pad too and take no touches.
    for (const QString &name : {QStringLiteral("mc_Problem"), QStringLiteral("mc_Information")}) {
        if (DisplayObject *layer = part(name)) {
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
        }
    }
    for (const QString &name : {QStringLiteral("mc_YesBtn"), QStringLiteral("btn_No"), QStringLiteral("mc_Tips")}) {
        if (DisplayObject *button = part(name))
            button->setY(height - 120);
    }
    // Hidden until FunLayoutMode shows it for an item that is to be written.
    if (DisplayObject *holder = addWritingPad())
        holder->setVisible(false);

    // Set before the tip opens, because FunLeave checks it and opens no report card for an empty
    // run. The return below also leaves the time count stopped and the buttons without listeners.
    m_NoItems = n == 0;
    if (m_NoItems) {
        FunShowNoItemTips();
        return;
    }
    FunShowExam();
    // Showing the first item can already end the run when nothing is left to do, so the state is
    // checked again before the clock starts and the listeners are added.
    if (m_Removed)
        return;
    if (!m_Ended) {
        // FunUseTimeTick counts only while this is 1, so it is set before the timer starts.
        int_HasStart_UseTime = 1;
        timer_UseTime->start();
    }

    if (DisplayObject *clear = part(QStringLiteral("btn_No")))
        clear->addEventListener(EventType::Click, [this](Event &) { FunClear(); }, this);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->addEventListener(EventType::Click, [this](Event &) {
            if (!boo_Show_Answer)
                FunShowAnswer();
        }, this);
    if (auto *yes = part<MovieClip>(QStringLiteral("mc_YesBtn"))) {
        yes->setMouseChildren(false);
        yes->gotoAndStop(1);
        yes->addEventListener(EventType::PressStart, [yes](Event &) { yes->gotoAndStop(2); }, this);
        yes->addEventListener(EventType::PressEnd, [yes](Event &) { yes->gotoAndStop(1); }, this);
        yes->addEventListener(EventType::Click, [this](Event &) { FunConfirmWriting(); }, this);
    }
    // Wired once for all slots, not per item. The handlers get the position and compare it with
    // int_Options_Num at the moment of the touch, so a changed number of options needs no new
    // wiring.
    for (int p = 0; p < OptionSlots; ++p) {
        MovieClip *option = optionClip(p);
        if (!option)
            continue;
        option->setMouseChildren(false);
        option->addEventListener(EventType::PressStart, [this, p](Event &) { FunHighlight(p, true); }, this);
        option->addEventListener(EventType::PressEnd, [this, p](Event &) { FunHighlight(p, false); }, this);
        option->addEventListener(EventType::Click, [this, p](Event &) { FunChooseOption(p); }, this);
    }
}

void Face_L_TongYin::FunRemove()
{
    if (!beginRemove())
        return;
    // Makes recogniser answers still under way stale, so FunJudged ignores them once the boxes are
    // gone.
    ++m_Visit;
    // Listeners are taken off while the parts can still be found by name, before finishRemove
    // runs.
    unwireParts({QStringLiteral("btn_No"), QStringLiteral("mc_Tips"), QStringLiteral("mc_YesBtn")});
    for (int p = 0; p < OptionSlots; ++p) {
        if (MovieClip *option = optionClip(p))
            option->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemoveBoxes();
    finishRemove();
    // Cleared last, since FunShow takes a set pointer to mean that the screen is still up.
    sprite_TongYin = nullptr;
}

// --- items ------------------------------------------------------------------

void Face_L_TongYin::FunShowExam()
{
    if (m_Ended)
        return;
    if (!obj_Sweep.seek()) {
        // Every item passed, or none to do: the run is over.
        FunOpenAnswerOver();
        return;
    }

    // From here on an answer for writing sent during the previous item no longer matches and is
    // dropped.
    ++m_Visit;
    boo_Show_Answer = false;
    // Read at every item: the layout and the options must agree on the mode.
    const bool writing = FunWritingMode(Var_Language::L_TongYin_DoType);
    FunLayoutMode(writing);
    FunShowBoxes();
    if (writing) {
        // Without options each position is out of range, so FunChooseOption and FunHighlight do
        // nothing in writing mode.
        int_Options_Num = 0;
        arr_Options.clear();
    } else {
        FunShowOptions();
    }
    FunStartCountdown();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Num")), QString::number(obj_Sweep.unpassed()));
    // Lifted last, when boxes, options and countdown are in place; a right answer or a confirmed
    // writing had set it.
    FunSetIsolation(false);
}

void Face_L_TongYin::FunNextExam()
{
    if (m_Ended)
        return;
    // Tapping the right tile after a wrong choice also leads here, not just the end of the pause.
    // Stopping the timer keeps one answer from moving on twice.
    timer_NextExam_Waiting->stop();
    FunRemoveBoxes();
    FunStopCountdown();
    if (!obj_Sweep.next()) {
        FunOpenAnswerOver();
        return;
    }
    FunShowExam();
}

void Face_L_TongYin::FunLayoutMode(bool writing)
{
    // The two groups exclude each other: either the option tiles show, or the pad with its frame
    // and buttons.
    if (DisplayObject *options = part(QStringLiteral("mc_Options")))
        options->setVisible(!writing);
    for (const QString &name : {QStringLiteral("mc_YesBtn"), QStringLiteral("btn_No"), QStringLiteral("mc_Tips"),
                                QStringLiteral("mc_Box"), QStringLiteral("mc_HandWriting")}) {
        if (DisplayObject *control = part(name))
            control->setVisible(writing);
    }
}

void Face_L_TongYin::FunShowBoxes()
{
    // Starts from empty lists, because the loop below only appends.
    FunRemoveBoxes();
    DisplayObject *holder = part(QStringLiteral("mc_Problem"));
    const int i = int_Now_Answer;
    const QString word = Var_Language::L_Exam_Word.value(i);
    const QStringList characters = FunCharacters(Var_Language::L_Exam_Words.value(i));
    int_ShowBox_Num = int(characters.size());
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int b = 0; b < int_ShowBox_Num; ++b) {
        DisplayObject *box = library.create(QStringLiteral("language_TongYin_Box"));
        // A box is a target when its character equals the asked word, so a repeated character
        // gives several: "ABA" with the word "A" makes boxes 0 and 2 targets.
        const bool target = characters[b] == word;
        // All four lists grow even when the box could not be created, so that index b means the
        // same box in each of them.
        arr_ShowBox_Movie.append(box);
        arr_ShowBox_Type.append(target ? 1 : 0);
        arr_Show_AnswerPicture.append(QImage());
        m_pictures.append(nullptr);
        if (!box)
            continue;
        box->setX(FunBoxX(b, int_ShowBox_Num));
        if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
            frame->gotoAndStop(target ? TargetBox : PlainBox);
        // A target shows its pinyin and leaves the character blank; the other boxes do the
        // reverse, so the pinyin belongs to the asked character alone.
        Ass_Text::FunAss(field(box, QStringLiteral("mc_Show.txt_Pinyin")),
                         target ? Var_Language::L_Exam_Pinyin.value(i) : QString());
        Ass_Text::FunAss(field(box, QStringLiteral("mc_Show.txt_Word")), target ? QString() : characters[b]);
        if (DisplayObject *mark = box->childByName(QStringLiteral("mc_Hook")))
            mark->setVisible(false);
        if (DisplayObject *tip = box->childByName(QStringLiteral("mc_Tips_Words")))
            tip->setVisible(false);
        if (holder)
            holder->addChild(box);
    }
}

void Face_L_TongYin::FunRemoveBoxes()
{
    // The pictures hang inside the boxes and are removed before them; this also needs m_pictures,
    // which is emptied further down.
    FunRemovePictures();
    ViewKit::FunTakeDownAll(arr_ShowBox_Movie, this);
    arr_ShowBox_Type.clear();
    arr_Show_AnswerPicture.clear();
    m_pictures.clear();
    int_ShowBox_Num = 0;
}

void Face_L_TongYin::FunShowOptions()
{
    const int i = int_Now_Answer;
    // The right answer goes in first, so index 0 marks it through the shuffle; the other options
    // are cut to the slots that remain.
    QStringList offered{Var_Language::L_Exam_Word.value(i)};
    offered += Var_Language::L_Exam_Options.value(i).mid(0, OptionSlots - 1);
    int_Options_Num = int(offered.size());
    const QList<int> order = Ass_Random::FunAssRandom(int_Options_Num);
    arr_Options.clear();
    int_Answer = 0;
    for (int p = 0; p < int_Options_Num; ++p) {
        // If the order is too short, an option keeps its own place. With {R, X, Y} offered and the
        // order {2, 0, 1}, the tiles read Y, R, X and int_Answer becomes 1.
        const int from = order.value(p, p);
        arr_Options.append(offered.value(from));
        if (from == 0)
            int_Answer = p;
    }
    FunShowOptionTiles();
}

// Only as many tiles as options, centred: an empty tile would look like an
// answer that does nothing.
void Face_L_TongYin::FunShowOptionTiles()
{
    for (int p = 0; p < OptionSlots; ++p) {
        MovieClip *option = optionClip(p);
        if (!option)
            continue;
        // Wipes the verdict frame the tile may still carry from the previous item.
        option->gotoAndStop(OptionNormal);
        Ass_Text::FunAss(option->child<TextField>(QStringLiteral("txt_Option")), arr_Options.value(p));
        if (DisplayObject *right = option->childByName(QStringLiteral("mc_Right")))
            right->setVisible(false);
        option->setVisible(p < int_Options_Num);
        if (p < int_Options_Num)
            option->setX(FunOptionX(p, int_Options_Num));
    }
}

// --- countdown and time count ------------------------------------------------

// Each item's countdown starts on a full second: the pause stopped it.
void Face_L_TongYin::FunStartCountdown()
{
    int_Countdown_Waiting = 1;
    DrillView::FunStartCountdown(CountdownStart);
}

void Face_L_TongYin::FunStopCountdown()
{
    // The flag goes down together with the timer, so a tick that still arrives is turned away by
    // FunCountdownTick.
    int_Countdown_Waiting = 0;
    timer_Countdown_Waiting->stop();
}

void Face_L_TongYin::FunCountdownTick()
{
    if (int_Countdown_Waiting != 1 || m_Ended)
        return;
    // The base class's tick runs first, so the check for zero sees the time as it stands after
    // this tick.
    DrillView::FunCountdownTick();
    if (int_Countdown_Time == 0)
        FunStopCountdown();
}

void Face_L_TongYin::FunUseTimeTick()
{
    if (int_HasStart_UseTime == 1)
        DrillView::FunUseTimeTick();
}

void Face_L_TongYin::FunStopTimers()
{
    // Both flags are cleared as well as the timers stopped, because the tick handlers go by the
    // flags.
    int_HasStart_UseTime = 0;
    int_Countdown_Waiting = 0;
    DrillView::FunStopTimers();
}

void Face_L_TongYin::pauseOver()
{
    FunNextExam();
}

// --- answering ----------------------------------------------------------------

void Face_L_TongYin::FunSetMarks(int frame)
{
    // The group is judged as one: each target box gets the same mark, and the other boxes stay
    // unmarked.
    for (int b = 0; b < arr_ShowBox_Movie.size(); ++b) {
        if (arr_ShowBox_Type.value(b) != 1 || !arr_ShowBox_Movie[b])
            continue;
        if (auto *mark = arr_ShowBox_Movie[b]->child<MovieClip>(QStringLiteral("mc_Hook"))) {
            mark->gotoAndStop(frame);
            mark->setVisible(true);
        }
    }
}

void Face_L_TongYin::FunSetBoxTexts(const QString &word)
{
    for (int b = 0; b < arr_ShowBox_Movie.size(); ++b) {
        if (arr_ShowBox_Type.value(b) == 1 && arr_ShowBox_Movie[b])
            Ass_Text::FunAss(field(arr_ShowBox_Movie[b], QStringLiteral("mc_Show.txt_Word")), word);
    }
}

// After a right first choice boo_Show_Answer stays false, so the test for a passed item is what
// keeps the end of the press from wiping the green tile.
void Face_L_TongYin::FunHighlight(int position, bool over)
{
    // Once judged, a tile keeps its verdict until the next item.
    if (m_Ended || boo_Show_Answer || position >= int_Options_Num || arr_Exam_Pass.value(int_Now_Answer) == 1)
        return;
    if (MovieClip *option = optionClip(position))
        option->gotoAndStop(over ? OptionOver : OptionNormal);
}

void Face_L_TongYin::FunChooseOption(int position)
{
    if (m_Ended || position < 0 || position >= int_Options_Num)
        return;
    const int i = int_Now_Answer;
    // Guards the direct indexing below, which must not be reached with an item outside the lists.
    if (i < 0 || i >= itemCount())
        return;
    // After a wrong choice only the right tile reacts. It leads on without recording anything, as
    // the wrong answer has been counted.
    if (boo_Show_Answer) {
        if (position == int_Answer)
            FunNextExam();
        return;
    }
    const QString chosen = arr_Options.value(position);
    // Only the first answer to an item is kept for the report, however often the item comes back.
    // The test has to come before the answer is counted in the sweep.
    if (arr_Exam_DoNum[i] == 0) {
        arr_Exam_Answer[i] = {QImage(), chosen};
        arr_Exam_AnswerType[i] = AnswerKind::Chosen;
    }
    obj_Sweep.answered(i, position == int_Answer);
    FunSetBoxTexts(chosen);
    if (position == int_Answer) {
        // Keeps further touches away while the pause runs, so the item cannot be answered twice.
        FunSetIsolation(true);
        FunSetMarks(MarkRight);
        if (MovieClip *option = optionClip(position))
            option->gotoAndStop(OptionRight);
        timer_NextExam_Waiting->start();
        return;
    }
    // No pause is started here: the item waits until the pupil taps the right tile.
    boo_Show_Answer = true;
    FunSetMarks(MarkWrong);
    // The pupil's choice red, the one to tap now green, the rest struck out.
    for (int p = 0; p < int_Options_Num; ++p) {
        // With three tiles, the answer at 0 and a tap on 2, the frames become right, struck out
        // and wrong.
        if (MovieClip *option = optionClip(p))
            option->gotoAndStop(p == int_Answer ? OptionRight : p == position ? OptionWrong : OptionStruck);
    }
}

void Face_L_TongYin::FunRemovePictures()
{
    for (int b = 0; b < m_pictures.size(); ++b) {
        if (m_pictures[b])
            m_pictures[b]->destroyLater();
        // Entries are emptied, not removed, so the lists keep one place per box.
        m_pictures[b] = nullptr;
        if (b < arr_Show_AnswerPicture.size())
            arr_Show_AnswerPicture[b] = QImage();
    }
}

void Face_L_TongYin::FunPutPicture(int box, const QImage &picture)
{
    DisplayObject *clip = arr_ShowBox_Movie.value(box);
    DisplayObject *holder = clip ? clip->childByName(QStringLiteral("mc_Show")) : nullptr;
    // Nothing is stored unless the picture can also be shown, so the kept image and the visible
    // one agree.
    if (!holder || picture.isNull())
        return;
    Bitmap *shown = Bitmap::fittedInSquare(picture, AnswerPictureSize);
    holder->addChild(shown);
    // The uncut image is kept for the report, the fitted one only for display. The slot must be
    // empty by now, or the older bitmap would lose its only pointer; FunConfirmWriting clears the
    // pictures first.
    arr_Show_AnswerPicture[box] = picture;
    m_pictures[box] = shown;
}

// The first answer of a written item: the picture of its first target box,
// none when nothing was written.
void Face_L_TongYin::FunSetFirstWritten(int item)
{
    // An item outside the list reads as -1 and returns here too, so the writes by index below stay
    // in range.
    if (arr_Exam_DoNum.value(item, -1) != 0)
        return;
    QImage picture;
    for (int b = 0; b < arr_ShowBox_Type.size(); ++b) {
        if (arr_ShowBox_Type[b] == 1) {
            picture = arr_Show_AnswerPicture.value(b);
            break;
        }
    }
    // Stored as handwritten even when the picture is null, which happens when the pupil asks for
    // the answer before writing.
    arr_Exam_Answer[item] = {picture, QString()};
    arr_Exam_AnswerType[item] = AnswerKind::Handwritten;
}

void Face_L_TongYin::FunConfirmWriting()
{
    // Confirming an empty pad does nothing, so it costs the pupil no attempt.
    if (m_Ended || !padHasWriting())
        return;
    const int i = int_Now_Answer;
    if (i < 0 || i >= itemCount())
        return;
    // Pictures of an earlier attempt make room for the new ones.
    FunRemovePictures();
    for (int b = 0; b < arr_ShowBox_Type.size(); ++b) {
        if (arr_ShowBox_Type[b] != 1)
            continue;
        // The pupil writes the character once, and each target box gets a picture of it.
        sprite_HandWriting->FunCutGesturesPicture();
        FunPutPicture(b, sprite_HandWriting->bitmap_Gestures_Picture);
    }
    FunSetMarks(MarkJudging);
    // The strokes are taken over before the pad is emptied, since they are sent to the recogniser
    // afterwards.
    arr_Show_Gestures = sprite_HandWriting->arr_Gestures_Point_All;
    sprite_HandWriting->FunRemoveGestures();
    // Blocks touches until the verdict: FunJudged lifts this after a wrong one, and the next item
    // does so after a right one.
    FunSetIsolation(true);

    // The showing's number goes into the callback by value, so a later item cannot change what
    // this answer is compared with.
    const int visit = m_Visit;
    sendWriting(*arr_Show_Gestures, Var_Language::L_Exam_Word.value(i),
                [this, visit](const QStringList &candidates, const QString &tag) { FunJudged(visit, candidates, tag); });
}

void Face_L_TongYin::FunJudged(int visit, const QStringList &candidates, const QString &tag)
{
    if (m_Ended || visit != m_Visit)
        return;
    const int i = int_Now_Answer;
    // Only the recogniser's two best guesses count.
    const bool right = !tag.isEmpty() && (candidates.value(0) == tag || candidates.value(1) == tag);
    // With the candidates X, T, Y the tag T is right, but Y is not. An empty tag is refused
    // because a missing candidate reads as empty text and would match it.
    if (right) {
        FunSetMarks(MarkRight);
        // A right writing after the answer was shown leads on but is not recorded, because
        // FunShowAnswer has counted the item as wrong.
        if (!boo_Show_Answer) {
            FunSetFirstWritten(i);
            obj_Sweep.answered(i, true);
        }
        timer_NextExam_Waiting->start();
        return;
    }
    FunSetMarks(MarkWrong);
    // The first wrong writing reveals the answer, which records it; further wrong ones in the same
    // showing are not counted.
    if (!boo_Show_Answer)
        FunShowAnswer();
    // The pad is open again, as the item goes on until the character is written rightly.
    FunSetIsolation(false);
}

void Face_L_TongYin::FunShowAnswer()
{
    // Serves both the tip button and a wrong verdict, so asking for the answer counts as a wrong
    // answer. The second test keeps a showing from being counted twice.
    if (m_Ended || boo_Show_Answer)
        return;
    const int i = int_Now_Answer;
    if (i < 0 || i >= itemCount())
        return;
    const QString word = Var_Language::L_Exam_Word.value(i);
    for (int b = 0; b < arr_ShowBox_Movie.size(); ++b) {
        if (arr_ShowBox_Type.value(b) != 1 || !arr_ShowBox_Movie[b])
            continue;
        if (DisplayObject *tip = arr_ShowBox_Movie[b]->childByName(QStringLiteral("mc_Tips_Words"))) {
            Ass_Text::FunAss(field(tip, QStringLiteral("txt_Word")), word);
            tip->setVisible(true);
        }
    }
    // Has to come before the answer is counted, because it stores something only while the item
    // has no answer yet.
    FunSetFirstWritten(i);
    boo_Show_Answer = true;
    obj_Sweep.answered(i, false);
}

void Face_L_TongYin::FunClear()
{
    if (m_Ended || !sprite_HandWriting)
        return;
    // Works in two stages: writing on the pad goes first, and only with an empty pad do the
    // pictures in the boxes go.
    if (padHasWriting())
        sprite_HandWriting->FunRemoveGestures();
    else
        FunRemovePictures();
}

// --- leaving and the report card ----------------------------------------------

void Face_L_TongYin::leave()
{
    FunLeave();
}

void Face_L_TongYin::FunLeave()
{
    // Without items there is no run to report; the tip is the only way out.
    // One run opens one card: once it has closed, leaving again opens none.
    if (m_Removed || m_NoItems || sprite_AnswerOver || m_Ended)
        return;
    FunOpenAnswerOver();
}

TongYinOverData Face_L_TongYin::FunAnswerOverData() const
{
    TongYinOverData data;
    data.usertime = int_User_Time;
    for (int i = 0; i < arr_Exam_DoNum.size(); ++i) {
        // Unanswered items are left out, so positions in the data are not item numbers: answer
        // counts of 2, 0 and 1 give two entries, for items 0 and 2.
        if (arr_Exam_DoNum[i] <= 0)
            continue;
        data.examid.append(Var_Language::L_Exam_Id.value(i));
        data.examsys.append(Var_Language::L_Exam_Sys.value(i));
        data.examword.append(Var_Language::L_Exam_Word.value(i));
        data.examwords.append(Var_Language::L_Exam_Words.value(i));
        data.examdonum.append(arr_Exam_DoNum[i]);
        data.examwrongnum.append(arr_Exam_WrongNum.value(i));
        // Passed means without a single wrong answer in the whole run; an item that was wrong once
        // and right later stays at 0.
        data.exampass.append(arr_Exam_WrongNum.value(i) == 0 ? 1 : 0);
        data.examanswer.append(arr_Exam_Answer.value(i));
        data.examanswertype.append(arr_Exam_AnswerType.value(i, AnswerKind::None));
    }
    data.examnum = int(data.examid.size());
    return data;
}

void Face_L_TongYin::FunOpenAnswerOver()
{
    // Both the end of the items and the pupil's leaving lead here, so a card already open is not
    // opened again.
    if (m_Removed || sprite_AnswerOver)
        return;
    // Recogniser answers still out change nothing.
    ++m_Visit;
    auto *card = new Face_L_TongYin_Over;
    openReportCard(sprite_AnswerOver, card);
    card->FunShow(FunAnswerOverData());
}

// --- no items -------------------------------------------------------------------

void Face_L_TongYin::FunShowNoItemTips()
{
    // Hides the pad and its buttons. The option area is shown instead, but with no options each of
    // its tiles is hidden below.
    FunLayoutMode(false);
    int_Options_Num = 0;
    arr_Options.clear();
    FunShowOptionTiles();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Num")), QString::number(0));
    FunSetIsolation(false);
    openNoItemTips();
}
