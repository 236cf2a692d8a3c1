/*
 * Runs a dictation from the shared run set to its result card. buildItems copies the set into
 * parallel arr_Exam_* lists, and FunShowExam turns the current item into the arr_Write_* boxes.
 * FunConfirm fills those boxes from the pad, then FunJudge sends them out, FunJudged gathers the
 * answers and FunVerdict scores the item. A timer then calls FunNextExam, which shows another
 * unpassed item or ends the run. Callbacks may arrive late, so they are checked against m_Ended,
 * m_Visit and m_Prompt before they change anything. FunShow has to run first, since it builds the
 * screen and the lists.
 */
#include "LanguageListen/Face/Face_LL_Practice.h"

#include "LanguageListen/Face/Face_LL_HandWriting.h"
#include "LanguageListen/Face/Face_LL_Practice_Over.h"
#include "LanguageListen/Net/Net_LL_ChangePracticeSet.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/Event.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

using V = Var_LanguageListen;

// A writing box under the finger.
constexpr double PressedBoxAlpha = 0.7;
constexpr double ButtonHeight = 84;
constexpr double BottomMargin = 30;
constexpr double FrameGap = 20;
constexpr double UndoInset = 10;
constexpr double UndoWidth = 110;
constexpr double HookGap = 40;
// An ideographic space, as wide as a full-width character. Two of them in the phrase text make the
// room for one writing box.
const QString Gap = QStringLiteral("\u3000");

// Accepts a null root, so callers can pass a box or tip that the screen may not have. The result
// is null too when the part found is not a text field.
TextField *field(DisplayObject *root, const QString &path)
{
    return root ? qobject_cast<TextField *>(root->findByPath(path)) : nullptr;
}

QList<int> zeros(qsizetype n)
{
    // The parentheses matter: with braces this would be a list of the two values n and 0.
    return QList<int>(n, 0);
}

} // namespace

// The timers are only created and connected here. None runs until FunShow, a finished prompt or a
// verdict starts it.
Face_LL_Practice::Face_LL_Practice(DisplayObject *parent)
    : ListenRunScreen(parent)
{
    timer_PlaySound_Waiting = new ClockTimer(ReplayMs, true, this);
    timer_UseTime = new ClockTimer(1000, true, this);
    timer_NextExam_Waiting = new ClockTimer(RightWaitMs, true, this);
    connect(timer_PlaySound_Waiting, &ClockTimer::timeout, this, [this] {
        // The timer waits between two playings of the prompt. FunStopSound clears m_promptRunning,
        // so a timeout that still comes through after it does not bring the prompt back.
        if (!m_Ended && m_promptRunning)
            FunPlaySound();
    });
    connect(timer_UseTime, &ClockTimer::timeout, this, [this] { FunUseTimeTick(); });
    connect(timer_NextExam_Waiting, &ClockTimer::timeout, this, [this] { FunNextExam(); });
}

Face_LL_Practice::~Face_LL_Practice() = default;

// --- plain rules ----------------------------------------------------------------

double Face_LL_Practice::FunBoxX(int place, int length)
{
    // Gives the left edge of cell `place` in the centred text; the 2 cancels half of the 4 units
    // of margin. With 4 cells, place 2 gives -80.4 + 2 + 78.4 = 0, the middle of the text.
    return -(CellWidth * length + 4) / 2 + 2 + CellWidth * place;
}

double Face_LL_Practice::FunBoxSide(double height)
{
    // A height of 960 gives 460 - 80 = 380, the largest side, and 630 gives 230 - 80 = 150. Below
    // about 415 the formula turns negative and the side is held at 0.
    return std::max(0.0, std::min(380.0, (height - 300) * 460 / 660 - 80));
}

QStringList Face_LL_Practice::FunCharacters(const QString &text)
{
    // UCS-4 has one code per character, so positions counted on this list stay right for
    // characters outside the basic plane. Indexing the QString itself would split those in two.
    QStringList characters;
    for (char32_t code : text.toUcs4())
        characters.append(QString::fromUcs4(&code, 1));
    return characters;
}

QStringList Face_LL_Practice::FunReadings(const QString &words, const QString &word, const QString &pinyin,
                                          const QString &pinyinOther)
{
    const QStringList others = pinyinOther.split(QLatin1Char(','));
    QStringList readings;
    int next = 0;
    // `next` moves on only for characters that are not the target. For the phrase ABA with target
    // A, the reading list is target, first other, target. When the other readings run out, value()
    // gives an empty string.
    for (const QString &character : FunCharacters(words))
        readings.append(character == word ? pinyin : others.value(next++));
    return readings;
}

QList<int> Face_LL_Practice::FunWordPass(int mode, const QString &words, const QString &word,
                                         const QList<int> &passResult)
{
    const QStringList characters = FunCharacters(words);
    QList<int> pass(characters.size(), 1);
    for (int p = 0; p < characters.size(); ++p) {
        // In the stored record an odd value means written right and an even one not. A record of
        // 1, 2 for a phrase of three gives 1, 0, 0: the second is asked because of its 2, the
        // third because a missing entry counts as 0.
        if (mode == 2)
            pass[p] = passResult.value(p, 0) % 2 != 0 ? 1 : 0;
        else
            pass[p] = characters[p] == word ? 0 : 1;
    }
    // Nothing left to ask (written right throughout, or a target missing from
    // its phrase): the whole phrase is asked.
    if (!pass.contains(0))
        pass.fill(0);
    // Only eight boxes: what a longer phrase asks beyond them stands in the text.
    int asked = 0;
    // Keeps the first eight zeros and turns later ones to 1. A phrase of ten characters, all to be
    // asked, ends as eight zeros followed by two ones.
    for (int &value : pass) {
        if (value == 0 && ++asked > BoxSlots)
            value = 1;
    }
    return pass;
}

// --- start ------------------------------------------------------------------------

void Face_LL_Practice::FunShow(int enterType)
{
    // A second call while the screen stands would build everything twice, and after FunRemove the
    // screen must not come back.
    if (sprite_Practice || m_Removed)
        return;
    const double height = Var_Basic::Screen_Show_Height;
    sprite_Practice = buildScreen(QStringLiteral("ll_Practice"));
    sprite_Back = layBackdrop();
    if (sprite_Back)
        sprite_Back->setHeight(height);
    int_Enter_Type = enterType;
    holdBackKey([this] { FunLeave(); });
    int_Use_Time = 0;
    int_Now_Answer = 0;
    // Any value other than 2 falls back to character mode. It has to be settled before buildItems,
    // which reads it both to drop repeated phrases and to choose the characters to ask.
    int_Do_Detail = V::LL_StudyDetail == 2 ? 2 : 1;
    m_linkSound = Sound::fromLibrary(QStringLiteral("ll_Sound_De"));
    buildItems();

    showTopBar({QStringLiteral("听写"), TopBarOptions::BackArrow, QString()}, [this] { FunLeave(); });
    layOut();
    if (DisplayObject *holder = part(QStringLiteral("mc_HandWriting"))) {
        sprite_HandWriting = new Face_LL_HandWriting;
        sprite_HandWriting->FunShow(PenSize, height);
        holder->addChild(sprite_HandWriting);
    }
    // Comes after layOut, so parts are in place and at their resting frames before a tap can reach
    // them. The empty-run check below comes later still, as the card opens over a complete screen.
    wireParts();
    if (int_Exam_Num == 0) {
        // Nothing to practise: the card, given no item, leads straight back.
        FunEndRun();
        return;
    }
    FunShowExam();
    timer_UseTime->start();
}

// Unpassed items first, then passed ones, each in run-set order; in phrase
// mode the first item of a phrase stands for it.
void Face_LL_Practice::buildItems()
{
    // Because unpassed items come first, a phrase that occurs in several items is represented by
    // an unpassed one if it has any.
    const QList<int> order = FunUnpassedFirst();
    for (int i : order) {
        const QString words = V::LL_Exam_Words.value(i);
        if (int_Do_Detail == 2 && arr_Exam_Words.contains(words))
            continue;
        const QString word = V::LL_Exam_Word.value(i);
        const QList<int> passResult = V::LL_Exam_PassResult.value(i);
        // The arr_Exam_* lists are parallel: index i is the same item in each of them. A new list
        // needs its append in this loop, and the `continue` above must stay ahead of the first
        // append, or the indexes drift apart.
        arr_Exam_Id.append(V::LL_Exam_Id.value(i));
        arr_Exam_Word.append(word);
        arr_Exam_Words.append(words);
        arr_Exam_Pinyin.append(FunReadings(words, word, V::LL_Exam_Pinyin.value(i), V::LL_Exam_Pinyin_Other.value(i)));
        arr_Exam_Sys.append(V::LL_Exam_Sys.value(i));
        arr_Exam_PassResult.append(passResult);
        arr_Exam_WordSound.append(V::LL_Exam_WordSound.value(i));
        arr_Exam_WordsSound.append(V::LL_Exam_WordsSound.value(i));
        arr_Exam_WordSound_Success.append(V::LL_Exam_WordSound_Success.value(i));
        arr_Exam_WordsSound_Success.append(V::LL_Exam_WordsSound_Success.value(i));
        arr_Exam_Pass.append(0);
        arr_Exam_DoNum.append(0);
        arr_Exam_WrongNum.append(0);
        // Holds what is still to be written and changes during the run, unlike the stored record
        // beside it. FunJudged sets an entry to 1 once that character is recognised.
        const QList<int> wordPass = FunWordPass(int_Do_Detail, words, word, passResult);
        arr_Exam_WordPass.append(wordPass);
        arr_Exam_WordWrongNum.append(zeros(wordPass.size()));
        arr_Exam_DoWordNum.append(QList<int>());
        arr_Exam_DoWordPicture.append(QList<QImage>());
    }
    int_Exam_Num = int(arr_Exam_Id.size());
}

// Places the parts from the bottom of the screen upwards. At a height of 960 the side is 380, the
// confirm button sits at 960 - 30 - 84 = 846, and the frame at y 846 - 20 - 380 = 446 and x (640 -
// 380) / 2 = 130.
void Face_LL_Practice::layOut()
{
    const double height = Var_Basic::Screen_Show_Height;
    const double side = FunBoxSide(height);
    const double yesY = height - BottomMargin - ButtonHeight;
    const double frameY = yesY - FrameGap - side;
    const double frameX = (640 - side) / 2;
    if (DisplayObject *frame = part(QStringLiteral("mc_Box"))) {
        // Drawn over the pad: writing passes through it.
        frame->setMouseEnabled(false);
        frame->setPos(frameX, frameY);
        frame->setWidth(side);
        frame->setHeight(side);
    }
    // Puts the undo button inside the frame's top right corner: for a frame of 380 at 130, 446
    // that is x 130 + 380 - 110 - 10 = 390 and y 456.
    if (DisplayObject *undo = part(QStringLiteral("btn_No")))
        undo->setPos(frameX + side - UndoWidth - UndoInset, frameY + UndoInset);
    if (auto *yes = part<MovieClip>(QStringLiteral("mc_YesBtn"))) {
        yes->setY(yesY);
        yes->gotoAndStop(1);
    }
    if (DisplayObject *text = part(QStringLiteral("mc_Words.txt_Words")))
        text->setMouseEnabled(false);
    // This layer is shown while an item is judged, so it starts hidden. It spans the full height
    // to cover the screen from top to bottom.
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation"))) {
        isolation->setHeight(height);
        isolation->setVisible(false);
    }
    if (MovieClip *sound = switchClip(0))
        sound->gotoAndStop(V::LL_HasPlay_Sound == 1 ? SwitchOn : SwitchOff);
    if (MovieClip *readings = switchClip(1))
        readings->gotoAndStop(V::LL_HasShow_Pinyin == 1 ? SwitchOn : SwitchOff);
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Message.mc_Sound")))
        icon->gotoAndStop(V::LL_HasPlay_Sound == 1 ? SoundOn : SoundOff);
    if (DisplayObject *mark = part(QStringLiteral("mc_Words.mc_Hook")))
        mark->setVisible(false);
}

// Listeners are registered with `this` as owner, and FunRemove takes them off by that owner. A
// part wired here also needs a place in FunRemove's list.
void Face_LL_Practice::wireParts()
{
    if (DisplayObject *undo = part(QStringLiteral("btn_No")))
        undo->addEventListener(EventType::Click, [this](Event &) { FunUndo(); }, this);
    if (auto *yes = part<MovieClip>(QStringLiteral("mc_YesBtn"))) {
        yes->setMouseChildren(false);
        for (const QString &type : {EventType::PointerOver, EventType::PressStart})
            yes->addEventListener(type, [yes](Event &) { yes->gotoAndStop(2); }, this);
        for (const QString &type : {EventType::PointerOut, EventType::PressEnd})
            yes->addEventListener(type, [yes](Event &) { yes->gotoAndStop(1); }, this);
        yes->addEventListener(EventType::Click, [this](Event &) { FunConfirm(); }, this);
    }
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Message.mc_Sound"))) {
        icon->setMouseChildren(false);
        icon->addEventListener(EventType::Click, [this](Event &) { FunTapSound(); }, this);
        // The sounding animation loops over its frames from 2 on.
        icon->addEventListener(EventType::Complete, [this, icon](Event &) {
            // FunPromptOver and FunStopSound clear this flag, which is what ends the loop.
            if (m_iconPlaying)
                icon->gotoAndPlay(SoundOn);
        }, this);
    }
    for (int which : {0, 1}) {
        MovieClip *clip = switchClip(which);
        if (!clip)
            continue;
        clip->setMouseChildren(false);
        clip->addEventListener(EventType::Click, [this, which](Event &) {
            if (which == 0)
                FunSwitchPlaySound();
            else
                FunSwitchShowPinyin();
        }, this);
        // Watches the switch's animation frame by frame, because it has to be stopped at a frame
        // in the middle of the clip.
        clip->addEventListener(EventType::EnterFrame, [this, which](Event &) { settleSwitch(which); }, this);
    }
    for (int b = 0; b < BoxSlots; ++b) {
        DisplayObject *box = boxPart(b);
        if (!box)
            continue;
        box->setMouseChildren(false);
        box->addEventListener(EventType::PressStart, [box](Event &) { box->setAlpha(PressedBoxAlpha); }, this);
        box->addEventListener(EventType::PressEnd, [box](Event &) { box->setAlpha(1); }, this);
        box->addEventListener(EventType::Click, [this, b](Event &) { FunChooseBox(b); }, this);
    }
}

DisplayObject *Face_LL_Practice::boxPart(int index) const
{
    return part(QStringLiteral("mc_Words.mc_Word%1").arg(index));
}

MovieClip *Face_LL_Practice::switchClip(int which) const
{
    return part<MovieClip>(which == 0 ? QStringLiteral("mc_Message.mc_Has_PlaySound")
                                      : QStringLiteral("mc_Message.mc_Has_ShowPinyin"));
}

// --- items ------------------------------------------------------------------------

int Face_LL_Practice::unpassed() const
{
    return int(std::count(arr_Exam_Pass.cbegin(), arr_Exam_Pass.cend(), 0));
}

// Shows the item int_Now_Answer points at, both for a new item and for one that comes back.
void Face_LL_Practice::FunShowExam()
{
    if (m_Ended)
        return;
    // Answers still on their way for the previous showing carry the old number and are dropped by
    // FunJudged. This also holds when the same item is shown again.
    ++m_Visit;
    // Has to be cleared before the prompt starts, since FunPlaySound does nothing while an item is
    // being judged.
    m_Judging = false;
    FunShowBoxes();
    if (V::LL_HasPlay_Sound == 1)
        FunPlaySound();
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation")))
        isolation->setVisible(false);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Message.txt_Num")), QString::number(unpassed()));
}

void Face_LL_Practice::FunShowBoxes()
{
    // Must run before m_pictures is replaced below, as that list is how the bitmaps on show are
    // found.
    FunRemovePictures();
    const int i = int_Now_Answer;
    const QStringList characters = FunCharacters(arr_Exam_Words.value(i));
    const QList<int> wordPass = arr_Exam_WordPass.value(i);
    const QStringList readings = arr_Exam_Pinyin.value(i);
    arr_Write_AssNum.clear();
    arr_Write_Word.clear();
    arr_Write_Pinyin.clear();
    arr_Box_Place.clear();
    arr_Write_Trajectory.clear();
    arr_Write_Picture.clear();
    QString shown;
    int cells = 0;
    for (int p = 0; p < characters.size(); ++p) {
        // A position without an entry counts as 1 and is simply shown. The limit on boxes is
        // checked again here because the lists below are matched to the BoxSlots parts on the
        // screen.
        if (wordPass.value(p, 1) == 0 && arr_Write_AssNum.size() < BoxSlots) {
            shown += Gap + Gap;
            cells += 2;
            arr_Write_AssNum.append(p);
            arr_Write_Word.append(characters[p]);
            arr_Write_Pinyin.append(readings.value(p));
            // The box stands on its second blank cell, whose left edge is the middle of the gap.
            // In a phrase of three with the second asked, the text has 4 cells and the place is 2,
            // so FunBoxX gives 0.
            arr_Box_Place.append(cells - 1);
            arr_Write_Trajectory.append(std::make_shared<StrokeList>());
            arr_Write_Picture.append(QImage());
        } else {
            shown += characters[p];
            ++cells;
        }
    }
    int_Write_Num = int(arr_Write_AssNum.size());
    str_Exam_Detail = shown;
    // One null pointer per box, so FunPutBox can index the list before any picture exists.
    m_pictures = QList<QPointer<Bitmap>>(int_Write_Num);

    // Goes over all the slots, not just those in use, so that texts, tips and fading left by the
    // previous item are cleared and its surplus boxes hidden.
    for (int b = 0; b < BoxSlots; ++b) {
        DisplayObject *box = boxPart(b);
        if (!box)
            continue;
        box->setAlpha(1);
        Ass_Text::FunAss(field(box, QStringLiteral("txt_Pinyin")), QString());
        Ass_Text::FunAss(field(box, QStringLiteral("txt_Word")), QString());
        if (DisplayObject *tip = box->childByName(QStringLiteral("mc_Tips_Words"))) {
            Ass_Text::FunAss(field(tip, QStringLiteral("txt_Word")), QString());
            tip->setVisible(false);
        }
        box->setVisible(b < int_Write_Num);
        if (b < int_Write_Num)
            box->setX(FunBoxX(arr_Box_Place[b], cells));
    }
    if (DisplayObject *mark = part(QStringLiteral("mc_Words.mc_Hook"))) {
        mark->setVisible(false);
        // Half the text's width plus the gap: the mark stands to the right of the phrase however
        // many cells it has.
        mark->setX((CellWidth * cells + 4) / 2 + HookGap);
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Words.txt_Words")), shown);
    FunShowReadings();
    FunSetCurrentBox(0);
}

// Also called when the switch changes in the middle of an item. It touches only the reading
// fields, so characters already written stay.
void Face_LL_Practice::FunShowReadings()
{
    const bool on = V::LL_HasShow_Pinyin == 1;
    for (int b = 0; b < int_Write_Num; ++b)
        Ass_Text::FunAss(field(boxPart(b), QStringLiteral("txt_Pinyin")), on ? arr_Write_Pinyin.value(b) : QString());
}

// An index equal to int_Write_Num is allowed and leaves no box marked as current. FunConfirm uses
// it while the item is judged.
void Face_LL_Practice::FunSetCurrentBox(int index)
{
    int_Now_Write = index;
    for (int b = 0; b < int_Write_Num; ++b) {
        DisplayObject *box = boxPart(b);
        if (auto *frame = box ? box->child<MovieClip>(QStringLiteral("mc_Box")) : nullptr)
            frame->gotoAndStop(b == index ? BoxCurrent : BoxOther);
    }
}

void Face_LL_Practice::FunPutBox(int index, std::shared_ptr<StrokeList> strokes, const QImage &picture)
{
    if (index < 0 || index >= int_Write_Num)
        return;
    // A null argument means an empty box and becomes an empty list. The entries are therefore
    // never null, which is why FunUndo and FunJudge dereference them without a check.
    arr_Write_Trajectory[index] = strokes ? std::move(strokes) : std::make_shared<StrokeList>();
    arr_Write_Picture[index] = picture;
    if (m_pictures[index]) {
        m_pictures[index]->destroyLater();
        m_pictures[index] = nullptr;
    }
    DisplayObject *box = boxPart(index);
    DisplayObject *show = box ? box->childByName(QStringLiteral("mc_Show")) : nullptr;
    if (show && !picture.isNull()) {
        m_pictures[index] = Bitmap::fittedInSquare(picture, PictureSide);
        show->addChild(m_pictures[index]);
    }
}

// Blanks only the working copies. The pictures FunVerdict has put in arr_Exam_DoWordPicture stay,
// because Qt's lists and images are copied on write.
void Face_LL_Practice::FunRemovePictures()
{
    for (QPointer<Bitmap> &shown : m_pictures) {
        if (shown)
            shown->destroyLater();
        shown = nullptr;
    }
    for (QImage &picture : arr_Write_Picture)
        picture = QImage();
}

// --- writing ------------------------------------------------------------------------

void Face_LL_Practice::FunConfirm()
{
    if (m_Ended || m_Judging || int_Now_Answer >= int_Exam_Num)
        return;
    Face_LL_HandWriting *pad = sprite_HandWriting;
    // With nothing on the pad the box keeps what it holds and the step just moves on. After going
    // back to rewrite one box, the pupil can confirm past the others without losing them.
    if (pad && pad->arr_Gestures_Point_All && !pad->arr_Gestures_Point_All->isEmpty()
        && int_Now_Write < int_Write_Num) {
        // The picture is cut and stored while the strokes are still on the pad; only then is the
        // pad cleared for the next character.
        pad->FunCutGesturesPicture();
        FunPutBox(int_Now_Write, pad->arr_Gestures_Point_All, pad->bitmap_Gestures_Picture);
        pad->FunRemoveGestures();
    }
    if (int_Now_Write + 1 >= int_Write_Num) {
        // Past the last box: none is current while the item is judged.
        FunSetCurrentBox(int_Write_Num);
        FunJudge();
        return;
    }
    FunSetCurrentBox(int_Now_Write + 1);
}

void Face_LL_Practice::FunChooseBox(int index)
{
    if (m_Ended || m_Judging || index < 0 || index >= int_Write_Num)
        return;
    FunSetCurrentBox(index);
    // Choosing a box empties it, ready to be written again. Strokes waiting on the pad stay there
    // and go into this box at the next confirm.
    FunPutBox(index, nullptr, QImage());
}

// Takes back one thing per tap, the latest first: the strokes on the pad, then the current box's
// character, then the previous box's character, which also becomes the current box again.
void Face_LL_Practice::FunUndo()
{
    if (m_Ended || m_Judging)
        return;
    Face_LL_HandWriting *pad = sprite_HandWriting;
    if (pad && pad->arr_Gestures_Point_All && !pad->arr_Gestures_Point_All->isEmpty()) {
        pad->FunRemoveGestures();
        return;
    }
    const int current = int_Now_Write;
    if (current >= 0 && current < int_Write_Num && !arr_Write_Trajectory[current]->isEmpty()) {
        FunPutBox(current, nullptr, QImage());
        return;
    }
    if (current > 0 && current <= int_Write_Num) {
        FunSetCurrentBox(current - 1);
        FunPutBox(current - 1, nullptr, QImage());
    }
}

// --- judging ------------------------------------------------------------------------

void Face_LL_Practice::FunJudge()
{
    FunStopSound();
    m_Judging = true;
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation")))
        isolation->setVisible(true);
    if (auto *mark = part<MovieClip>(QStringLiteral("mc_Words.mc_Hook"))) {
        mark->gotoAndStop(HookJudging);
        mark->setVisible(true);
    }
    const int visit = m_Visit;
    // Answers are counted, not tracked per box: the verdict falls when m_Answered reaches m_Sent.
    // Both start again from 0 for each judging.
    m_Sent = 0;
    m_Answered = 0;
    // The recogniser can answer after this screen is destroyed. The guarded pointer then reads as
    // null and the answer is ignored.
    const QPointer<Face_LL_Practice> self(this);
    for (int b = 0; b < int_Write_Num; ++b) {
        // An empty box stays not written right.
        if (arr_Write_Picture[b].isNull() || arr_Write_Trajectory[b]->isEmpty())
            continue;
        ++m_Sent;
        const QString expected = arr_Write_Word[b];
        auto *discern = new Ass_Discern;
        discern->sendCharsToServer(*arr_Write_Trajectory[b], [self, visit, b, expected](const QStringList &candidates,
                                                                                         const QString &) {
            // A character is right if it is anywhere among the candidates; it need not be the
            // first.
            if (self)
                self->FunJudged(visit, b, candidates.contains(expected));
        }, expected);
    }
    // With every box empty no answer will ever come to trigger the verdict, so it is given here.
    if (m_Sent == 0)
        FunVerdict();
}

void Face_LL_Practice::FunJudged(int visit, int box, bool right)
{
    if (m_Ended || visit != m_Visit || !m_Judging)
        return;
    if (right) {
        QList<int> &wordPass = arr_Exam_WordPass[int_Now_Answer];
        // Translates the box into its position in the phrase. If only the third character is
        // asked, box 0 stands for position 2, and entry 2 is the one set to 1.
        const int position = arr_Write_AssNum.value(box, -1);
        if (position >= 0 && position < wordPass.size())
            wordPass[position] = 1;
    }
    if (++m_Answered == m_Sent)
        FunVerdict();
}

void Face_LL_Practice::FunVerdict()
{
    const int i = int_Now_Answer;
    const QList<int> &wordPass = arr_Exam_WordPass[i];
    // Characters written right on an earlier visit are already 1, so a returning item passes as
    // soon as the remaining ones are right.
    const bool right = !wordPass.contains(0);
    for (int p = 0; p < wordPass.size(); ++p) {
        if (wordPass[p] == 0)
            ++arr_Exam_WordWrongNum[i][p];
    }
    // Only the first attempt's positions and pictures are kept for the result card. This has to be
    // checked before the count goes up below.
    if (arr_Exam_DoNum[i] == 0) {
        arr_Exam_DoWordNum[i] = arr_Write_AssNum;
        arr_Exam_DoWordPicture[i] = arr_Write_Picture;
    }
    ++arr_Exam_DoNum[i];
    auto *mark = part<MovieClip>(QStringLiteral("mc_Words.mc_Hook"));
    if (right) {
        arr_Exam_Pass[i] = 1;
        if (mark)
            mark->gotoAndStop(HookRight);
        timer_NextExam_Waiting->setInterval(RightWaitMs);
    } else {
        ++arr_Exam_WrongNum[i];
        if (mark)
            mark->gotoAndStop(HookWrong);
        // After a wrong item the right character is shown on each box, including those that were
        // written right.
        for (int b = 0; b < int_Write_Num; ++b) {
            DisplayObject *tip = boxPart(b) ? boxPart(b)->childByName(QStringLiteral("mc_Tips_Words")) : nullptr;
            if (!tip)
                continue;
            Ass_Text::FunAss(field(tip, QStringLiteral("txt_Word")), arr_Write_Word[b]);
            tip->setVisible(true);
        }
        // A wrong item stays on show for 2 seconds, not 1, so there is time to read the
        // characters.
        timer_NextExam_Waiting->setInterval(WrongWaitMs);
    }
    timer_NextExam_Waiting->start();
}

// A wrong item comes back after every other item still to write; alone, at once.
void Face_LL_Practice::FunNextExam()
{
    if (m_Ended)
        return;
    FunRemovePictures();
    // Searches round the ring from the following item and reaches the current one last. With 4
    // items and the current at 2 the order is 3, 0, 1, 2, so a wrong item repeats at once only if
    // no other is left.
    for (int step = 1; step <= int_Exam_Num; ++step) {
        const int next = (int_Now_Answer + step) % int_Exam_Num;
        if (arr_Exam_Pass[next] == 0) {
            int_Now_Answer = next;
            FunShowExam();
            return;
        }
    }
    FunEndRun();
}

// --- the prompt ---------------------------------------------------------------------

void Face_LL_Practice::FunPlaySound()
{
    if (m_Ended || m_Judging || int_Now_Answer >= int_Exam_Num)
        return;
    timer_PlaySound_Waiting->stop();
    Ass_Play_Sound::FunStopPlaySound();
    m_promptRunning = true;
    // Each playing gets its own number, which its end callback carries. A callback from a playing
    // that was stopped or replaced no longer matches and is ignored.
    const int prompt = ++m_Prompt;
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Message.mc_Sound"))) {
        m_iconPlaying = true;
        icon->gotoAndPlay(SoundOn);
    }
    const int i = int_Now_Answer;
    obj_PlaySound_Data data =
        FunPromptSounds(arr_Exam_WordsSound.value(i), arr_Exam_WordsSound_Success.value(i), arr_Exam_WordSound.value(i),
                        arr_Exam_WordSound_Success.value(i), m_linkSound, int_Do_Detail == 1);
    const QPointer<Face_LL_Practice> self(this);
    data.funplayover = [self, prompt] {
        if (self)
            self->FunPromptOver(prompt);
    };
    Ass_Play_Sound::FunStartPlaySound(data);
}

void Face_LL_Practice::FunPromptOver(int prompt)
{
    // m_promptRunning stays true through the wait that starts here. The replay timer relies on it,
    // and so does FunStopSound.
    if (m_Ended || prompt != m_Prompt || !m_promptRunning)
        return;
    m_iconPlaying = false;
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Message.mc_Sound")))
        icon->gotoAndStop(SoundOn);
    timer_PlaySound_Waiting->start();
}

void Face_LL_Practice::FunStopSound()
{
    // Makes the end callback of the playing now being stopped stale, so it cannot start the replay
    // timer again.
    ++m_Prompt;
    timer_PlaySound_Waiting->stop();
    // Only our own prompt: a list another screen plays is not ours to stop.
    if (m_promptRunning)
        Ass_Play_Sound::FunStopPlaySound();
    m_promptRunning = false;
    m_iconPlaying = false;
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Message.mc_Sound")))
        icon->gotoAndStop(V::LL_HasPlay_Sound == 1 ? SoundOn : SoundOff);
}

void Face_LL_Practice::FunTapSound()
{
    if (m_Ended || V::LL_HasPlay_Sound != 1)
        return;
    // Stopping first makes the prompt start over from its beginning. While an item is judged only
    // the stop takes effect, as FunPlaySound returns early.
    FunStopSound();
    FunPlaySound();
}

// --- switches -----------------------------------------------------------------------

void Face_LL_Practice::FunSwitchPlaySound()
{
    if (m_Ended)
        return;
    if (V::LL_HasPlay_Sound == 1) {
        FunSetPlaySound(false);
        // Never both off: without the prompt the readings show.
        if (V::LL_HasShow_Pinyin != 1)
            FunSetShowPinyin(true);
    } else {
        FunSetPlaySound(true);
    }
    // Sent once, after both switches have settled, so a tap that flips both does not lead to two
    // requests.
    FunStoreSettings();
}

void Face_LL_Practice::FunSwitchShowPinyin()
{
    if (m_Ended)
        return;
    if (V::LL_HasShow_Pinyin == 1) {
        FunSetShowPinyin(false);
        // The same rule from the other side: with the prompt off, hiding the readings turns the
        // prompt back on.
        if (V::LL_HasPlay_Sound != 1)
            FunSetPlaySound(true);
    } else {
        FunSetShowPinyin(true);
    }
    FunStoreSettings();
}

void Face_LL_Practice::FunSetPlaySound(bool on)
{
    // Set before FunStopSound runs below, which chooses the icon's resting frame from this value.
    V::LL_HasPlay_Sound = on ? 1 : 0;
    animateSwitch(0, on);
    if (on) {
        if (auto *icon = part<MovieClip>(QStringLiteral("mc_Message.mc_Sound")))
            icon->gotoAndStop(SoundOn);
        FunPlaySound();
    } else {
        FunStopSound();
    }
}

void Face_LL_Practice::FunSetShowPinyin(bool on)
{
    V::LL_HasShow_Pinyin = on ? 1 : 0;
    animateSwitch(1, on);
    // Reads the value just stored, so it has to follow the assignment.
    FunShowReadings();
}

// Not awaited: the module state holds the new values whatever the answer.
void Face_LL_Practice::FunStoreSettings()
{
    new Net_LL_ChangePracticeSet;
}

void Face_LL_Practice::animateSwitch(int which, bool on)
{
    MovieClip *clip = switchClip(which);
    if (!clip)
        return;
    // A tap in the middle of an animation overwrites the frame to stop on and jumps to the start
    // of the other movement, so the last tap wins.
    m_switchStop[which] = on ? SwitchOn : SwitchOff;
    clip->gotoAndPlay(on ? SwitchTurningOn : SwitchTurningOff);
}

// Turning on stops at the on frame; turning off runs to the clip's end,
// which looks as the off frame does, and rests there.
void Face_LL_Practice::settleSwitch(int which)
{
    MovieClip *clip = switchClip(which);
    const int stop = m_switchStop[which];
    if (!clip || stop == 0)
        return;
    // Turning on plays frames 2 to 6. The test is >= so that the stop is still made if the clip
    // has already gone past frame 6 when this looks.
    const bool there = stop == SwitchOn ? clip->currentFrame() >= SwitchOn : !clip->isPlaying();
    if (!there)
        return;
    m_switchStop[which] = 0;
    // After turning off, this moves the clip from its last frame back to frame 1, the resting
    // frame that layOut uses too.
    clip->gotoAndStop(stop);
}

// --- time and the end of the run --------------------------------------------------

void Face_LL_Practice::FunUseTimeTick()
{
    if (m_Ended)
        return;
    ++int_Use_Time;
    // Each tick starts the next, so the count of seconds stops by itself once the run has ended.
    timer_UseTime->start();
}

void Face_LL_Practice::FunLeave()
{
    if (m_Removed)
        return;
    // The card has closed and the run was handed back, yet this screen is
    // still on show: the screen to return to could not load. Ask for the way
    // back again; the card and its upload are gone, so nothing goes up twice.
    if (m_Exited) {
        dispatchEvent(FaceEvent::FunExit);
        return;
    }
    // One run, one card: while the card shows, the back key and the arrow do nothing.
    if (m_Ended)
        return;
    FunEndRun();
}

PracticeOverData Face_LL_Practice::FunAssOverData() const
{
    PracticeOverData data;
    data.usetime = int_Use_Time;
    data.entertype = int_Enter_Type;
    data.dodetail = int_Do_Detail;
    for (int i = 0; i < int_Exam_Num; ++i) {
        // Items never judged are left out. The lists are filled together, so they stay parallel,
        // and overnum is their common length.
        if (arr_Exam_DoNum[i] <= 0)
            continue;
        data.overid.append(arr_Exam_Id[i]);
        data.overword.append(arr_Exam_Word[i]);
        data.overwords.append(arr_Exam_Words[i]);
        data.overpinyin.append(arr_Exam_Pinyin[i]);
        data.oversys.append(arr_Exam_Sys[i]);
        QList<int> result;
        // One wrong verdict is enough for a 2, even if the character was written right later.
        // Wrong counts of 0, 2, 0 give 1, 2, 1; a character that was shown and not asked gets 1.
        for (int wrong : arr_Exam_WordWrongNum[i])
            result.append(wrong > 0 ? 2 : 1);
        data.overpassresult.append(result);
        data.overdonum.append(arr_Exam_DoNum[i]);
        data.overwrongnum.append(arr_Exam_WrongNum[i]);
        data.overdowordnum.append(arr_Exam_DoWordNum[i]);
        data.overdowordpicture.append(arr_Exam_DoWordPicture[i]);
    }
    data.overnum = int(data.overid.size());
    return data;
}

void Face_LL_Practice::FunEndRun()
{
    if (m_Ended)
        return;
    // Answers, waits and prompts still out change nothing from here on.
    m_Ended = true;
    ++m_Visit;
    timer_UseTime->stop();
    timer_NextExam_Waiting->stop();
    FunStopSound();
    auto *card = new Face_LL_Practice_Over;
    sprite_AnswerOver = card;
    // Attached before the card is shown, because with an empty record the card can exit from
    // within its own FunShow.
    card->addEventListener(FaceEvent::FunExit, [this](Event &) { FunAnswerOverExit(); }, this);
    addChild(card);
    card->FunShow(FunAssOverData());
}

void Face_LL_Practice::FunAnswerOverExit()
{
    if (m_Exited)
        return;
    // Set before the event goes out, so a second exit from the card is ignored and FunLeave knows
    // the run has been handed back.
    m_Exited = true;
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    // The card held the key; should the way back fail, it leaves from here.
    holdBackKey([this] { FunLeave(); });
    // Comes last, since a listener may remove this screen in response.
    dispatchEvent(FaceEvent::FunExit);
}

// Can be called at any stage, also in the middle of a run with no card open, so it repeats the
// stops of FunEndRun. It sends no FunExit.
void Face_LL_Practice::FunRemove()
{
    if (m_Removed)
        return;
    m_Removed = true;
    m_Ended = true;
    ++m_Visit;
    timer_UseTime->stop();
    timer_NextExam_Waiting->stop();
    // Has to come before takeDownScreen, as it still sets the sound icon, a part of that screen.
    // The removal of listeners below looks up its parts there as well.
    FunStopSound();
    for (const QString &name : {QStringLiteral("btn_No"), QStringLiteral("mc_YesBtn"),
                                QStringLiteral("mc_Message.mc_Sound"), QStringLiteral("mc_Message.mc_Has_PlaySound"),
                                QStringLiteral("mc_Message.mc_Has_ShowPinyin")}) {
        if (DisplayObject *wired = screen() ? screen()->findByPath(name) : nullptr)
            wired->removeEventListeners(this);
    }
    for (int b = 0; b < BoxSlots; ++b) {
        if (DisplayObject *box = screen() ? screen()->findByPath(QStringLiteral("mc_Words.mc_Word%1").arg(b)) : nullptr)
            box->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemovePictures();
    if (sprite_HandWriting) {
        Face_LL_HandWriting *pad = sprite_HandWriting;
        // The member is cleared before the pad is taken down, so nothing reached from there can
        // use the pad through this screen.
        sprite_HandWriting = nullptr;
        pad->FunRemove();
        pad->destroyLater();
    }
    takeDownScreen();
    sprite_Practice = nullptr;
    sprite_Back = nullptr;
}
