/*
 * Runs one pass of a word exercise, from shuffled options to report card. FunShow builds the
 * screen, FunStartRun fills per-item lists that share one index, and FunShowExam picks the next
 * open item and lays it out for choosing or writing. A choice is settled at once by
 * FunChooseOption. Writing goes box by box through FunConfirm to the recogniser, whose answers
 * come back to FunJudged and, once none is waiting, to FunDecide. A timed pause or the next button
 * leads on through FunNextExam. m_Visit and the box stamps drop late answers, while m_Paused and
 * m_Ended hold back touches.
 */
#include "Language/Face/Face_L_CiYu.h"

#include "Language/Face/Face_L_CiYu_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Random.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

// Part names as the screen's clips carry them. mc_Tips is the button that reveals the answer, not
// to be confused with mc_Tips_Words, the hint inside each box.
const QString Isolation = QStringLiteral("mc_Isolation");
const QString Sentence = QStringLiteral("mc_Sentence");
const QString Options = QStringLiteral("mc_Options");
const QString ClearButton = QStringLiteral("btn_No");
const QString ConfirmButton = QStringLiteral("btn_Yes");
const QString NextButton = QStringLiteral("btn_Next_Exam");
const QString AnswerButton = QStringLiteral("mc_Tips");
// Left edge of the sentence rows. FunFit gets the same value as the row fields, so the boxes it
// places line up with the blanks in the text.
constexpr double RowX = 15;
// Height within which an option's label is centred. The width, by contrast, is measured from the
// clip.
constexpr double OptionHeight = 110;

TextField *field(DisplayObject *root, const QString &path)
{
    // Gives null for a null root as well as for a part that is not a text field, so callers can
    // chain lookups without checking each step.
    return root ? qobject_cast<TextField *>(root->findByPath(path)) : nullptr;
}

void setShown(DisplayObject *object, bool on)
{
    // Takes null, so a part absent from the layout is simply passed over.
    if (object)
        object->setVisible(on);
}

// The sentence band below the top bar and the counters, and the writing
// frame below it, both grow with the screen.
double bandHeight(double screenHeight)
{
    // At a screen height of 960 the band is 660 * 240 / 660 = 240 high; at 1290 it is 360. At 300
    // nothing is left for it.
    return (screenHeight - 300) * 240 / 660;
}

} // namespace

// The 500 ms handed up is only a starting value, since FunStartPause sets the interval anew before
// each start made here.
Face_L_CiYu::Face_L_CiYu(DisplayObject *parent)
    : DrillView(parent, RightPauseMs)
{
}

// Defined here, where the classes the header only forward-declares are complete.
Face_L_CiYu::~Face_L_CiYu() = default;

bool Face_L_CiYu::FunWritingMode(int mode)
{
    return mode == 1;
}

Face_L_CiYu::OptionFit Face_L_CiYu::FunOptionFit(const QString &option)
{
    // The comparison is strict: a text exactly 250 wide at 52 goes on to 40. The sizes must stay
    // in falling order, as the first that fits is taken.
    for (int size : {52, 40, 30}) {
        if (Ass_Text::FunAssTextWidth(option, size) < OptionTextWidth)
            return {size, true};
    }
    // Text too wide even at 30 will wrap, so it is no longer centred.
    return {25, false};
}

double Face_L_CiYu::FunRowBoxX(int index, int count)
{
    // Three boxes span 2 * 110 = 220, so they stand at 210, 320 and 430; a single box stands at
    // 320. The positions are even about 320, the middle of a 640 wide canvas.
    return (640.0 - (count - 1) * RowBoxStep) / 2 + index * RowBoxStep;
}

MovieClip *Face_L_CiYu::optionClip(int position) const
{
    return part<MovieClip>(QStringLiteral("mc_Options.mc_Option%1").arg(position));
}

DisplayObject *Face_L_CiYu::wordBox(int box) const
{
    return part(QStringLiteral("mc_Sentence.mc_Word%1").arg(box));
}

int Face_L_CiYu::itemCount() const
{
    // A negative count is taken as no items, which keeps the lists built from it valid.
    return std::max(Var_Language::L_Exam_Num, 0);
}

// The boxes of the current item: one per character, four at most.
int Face_L_CiYu::letters() const
{
    // value() gives 0 once the index has run past the last item, so touches that test against
    // letters() then find no box.
    return std::min(arr_Exam_WritingNum.value(int_Now_Exam_Num), int(BoxSlots));
}

int Face_L_CiYu::FunNotPassed() const
{
    // Counts whatever is not 1: an item still at 0 and one at 2, written wrong or revealed, both
    // remain in the counter.
    return int(arr_Exam_User_Pass.size() - arr_Exam_User_Pass.count(1));
}

int Face_L_CiYu::FunWaitingBoxes() const
{
    // An empty box also carries NotJudged, so the picture has to be tested too; otherwise a box
    // passed over would seem to wait for an answer that was never asked for.
    int waiting = 0;
    for (int b = 0; b < arr_Show_WritingPicture.size(); ++b) {
        if (!arr_Show_WritingPicture[b].isNull() && arr_Show_WritingResult.value(b) == NotJudged)
            ++waiting;
    }
    return waiting;
}

// A second call, or one after removal, does nothing. The run's lists must be filled before
// FunShowExam reads them, and the touches are wired last, once the first item stands.
void Face_L_CiYu::FunShow()
{
    if (sprite_CiYu || m_Removed)
        return;
    const double height = Var_Basic::Screen_Show_Height;

    sprite_CiYu = buildScreen(QStringLiteral("language_CiYu"));
    sprite_Back = layBackdrop();
    if (DisplayObject *mask = part(QStringLiteral("mc_Back.mc_Mask"))) {
        mask->setHeight(height);
        if (sprite_Back)
            part(QStringLiteral("mc_Back.mc_Show"))->setMask(mask);
    }
    FunRegisterLeave();
    FunStartRun();
    showTopBar({Var_Language::FunDrillTitle(7), TopBarOptions::BackArrow, QString()},
               [this] { FunLeave(); });

    if (DisplayObject *isolation = part(Isolation))
        isolation->setHeight(height);
    if (DisplayObject *frame = part(QStringLiteral("mc_Box"))) {
        // A frame drawn over the pad: writing passes through it.
        const double side = std::min(380.0, (height - 300) * 460 / 660 - 80);
        // At a height of 960 the side is min(380, 460 - 80) = 380 and the top 170 + 240 = 410.
        // That leaves 960 - 120 - 410 - 380 = 50 above the buttons, so the frame sits at y 435 and
        // x 130. On a short screen the spare space counts as 0 and the frame stays at the top.
        const double top = 170 + bandHeight(height);
        frame->setMouseEnabled(false);
        frame->setWidth(side);
        frame->setHeight(side);
        frame->setPos((640 - side) / 2, top + std::max(0.0, (height - 120 - top - side) / 2));
    }
    if (DisplayObject *information = part(QStringLiteral("mc_Information"))) {
        information->setMouseEnabled(false);
        information->setMouseChildren(false);
    }
    for (const QString &name : {ClearButton, ConfirmButton, NextButton, AnswerButton}) {
        if (DisplayObject *button = part(name))
            button->setY(height - 120);
    }
    addWritingPad();

    // Decided before any clock starts or touch is wired. FunLeave reads the flag too, and opens no
    // report card for such a run.
    m_NoItems = itemCount() == 0;
    if (m_NoItems) {
        FunShowNoItemTips();
        return;
    }
    timer_UseTime->start();
    FunShowExam();
    // Showing the first item can already end the run, namely when no item has a word, so the
    // screen may be gone before the touches are wired.
    if (m_Removed)
        return;

    // Listeners are registered with this object as owner, which lets FunRemove take them off by
    // owner without keeping handles.
    if (DisplayObject *clear = part(ClearButton))
        clear->addEventListener(EventType::Click, [this](Event &) { FunClear(); }, this);
    if (DisplayObject *confirm = part(ConfirmButton))
        confirm->addEventListener(EventType::Click, [this](Event &) { FunConfirm(); }, this);
    if (DisplayObject *answer = part(AnswerButton))
        answer->addEventListener(EventType::Click, [this](Event &) { FunShowAnswer(); }, this);
    if (DisplayObject *next = part(NextButton))
        next->addEventListener(EventType::Click, [this](Event &) { FunNext(); }, this);
    for (int b = 0; b < BoxSlots; ++b) {
        if (DisplayObject *box = wordBox(b)) {
            box->setMouseChildren(false);
            box->addEventListener(EventType::Click, [this, b](Event &) { FunTapBox(b); }, this);
        }
    }
    // The listeners hold a position, not a word, so they are wired once and serve each later item,
    // whose labels are looked up at the time of the touch.
    for (int p = 0; p < OptionSlots; ++p) {
        MovieClip *option = optionClip(p);
        if (!option)
            continue;
        option->setMouseChildren(false);
        option->addEventListener(EventType::PressStart, [this, p](Event &) { FunShowOption(p, OptionPressed); }, this);
        option->addEventListener(EventType::PressEnd, [this, p](Event &) { FunShowOption(p, OptionNormal); }, this);
        option->addEventListener(EventType::Click, [this, p](Event &) { FunChooseOption(p); }, this);
    }
}

void Face_L_CiYu::FunRemove()
{
    if (!beginRemove())
        return;
    // Recogniser answers still out now carry an old visit number, and FunJudged drops them.
    ++m_Visit;
    QStringList wired{ClearButton, ConfirmButton, AnswerButton, NextButton};
    for (int b = 0; b < BoxSlots; ++b)
        wired << QStringLiteral("mc_Sentence.mc_Word%1").arg(b);
    for (int p = 0; p < OptionSlots; ++p)
        wired << QStringLiteral("mc_Options.mc_Option%1").arg(p);
    // The listeners come off while the parts can still be found, so this must come before
    // finishRemove and before the screen pointer is cleared.
    for (const QString &name : std::as_const(wired)) {
        if (DisplayObject *button = sprite_CiYu ? part(name) : nullptr)
            button->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemovePictures();
    finishRemove();
    sprite_CiYu = nullptr;
}

// --- the run ----------------------------------------------------------------

void Face_L_CiYu::FunStartRun()
{
    // The answer mode is read once here and kept for the whole run, so a later change of the
    // setting does not mix choosing and writing.
    const int n = itemCount();
    boo_Writing = FunWritingMode(Var_Language::L_CiYu_DoType);
    arr_Exam_Options.clear();
    arr_Exam_Options_Num.clear();
    arr_Exam_Answer.clear();
    arr_Exam_WritingNum.clear();
    for (int i = 0; i < n; ++i) {
        // The right word goes in first, so source index 0 marks it through the shuffle. At most
        // three wrong words follow, as there are four buttons.
        QStringList offered{Var_Language::L_Exam_Word.value(i)};
        offered += Var_Language::L_Exam_Options.value(i).mid(0, OptionSlots - 1);
        const QList<int> order = Ass_Random::FunAssRandom(int(offered.size()));
        QStringList shown;
        int answer = 0;
        for (int p = 0; p < offered.size(); ++p) {
            // order gives the source for each shown place. With order 2, 0, 3, 1 the word lands in
            // place 1, so the answer stored is 1. If the order were too short, the place itself
            // would serve as the source.
            const int from = order.value(p, p);
            shown.append(offered.value(from));
            if (from == 0)
                answer = p;
        }
        arr_Exam_Options.append(shown);
        arr_Exam_Options_Num.append(int(shown.size()));
        arr_Exam_Answer.append(answer);
        // The full character count, not capped at the number of boxes; letters() does the capping.
        // A count of 0 marks an item that cannot be answered.
        arr_Exam_WritingNum.append(int(FunCharacters(Var_Language::L_Exam_Word.value(i)).size()));
    }
    // The lists share this one block only until the first write; Qt then detaches the list written
    // to, so they count independently.
    const QList<int> zeros(n, 0);
    arr_Exam_User_Pass = arr_Exam_SelectPass = arr_Exam_WritePass = arr_Exam_User_WritePass = zeros;
    arr_Exam_User_SelectDoNum = arr_Exam_User_SelectWrongNum = zeros;
    arr_Exam_User_WriteDoNum = arr_Exam_User_WriteWrongNum = zeros;
    // One empty picture list per item, so that FunKeepPictures can assign by index.
    arr_Exam_WritingPicture = QList<QList<QImage>>(n);
    int_User_Time = 0;
    int_Now_Exam_Num = 0;
}

// An item comes up in a round unless its way of answering is done; an item
// without a word can never be answered and is left out.
bool Face_L_CiYu::shownInRound(int item) const
{
    // In choosing, only a right first answer sets the pass tested below. An item got right at a
    // second try therefore still comes up if another round is needed, though it counts as passed
    // when the round's end is checked.
    if (arr_Exam_WritingNum.value(item) == 0)
        return false;
    return boo_Writing ? arr_Exam_User_WritePass.value(item) != 1 : arr_Exam_SelectPass.value(item) != 1;
}

void Face_L_CiYu::FunShowExam()
{
    if (m_Ended)
        return;
    const int n = itemCount();
    // Skips items that are done or have no word. The index may already be n here, after the last
    // item of a round.
    while (int_Now_Exam_Num < n && !shownInRound(int_Now_Exam_Num))
        ++int_Now_Exam_Num;
    if (int_Now_Exam_Num >= n) {
        // The round is over.
        bool allPassed = true;
        // Tells whether a new round would have anything to show. The search below has no bound of
        // its own and relies on this to end.
        bool anyShown = false;
        for (int i = 0; i < n; ++i) {
            if (arr_Exam_WritingNum.value(i) == 0)
                continue;
            allPassed = allPassed && arr_Exam_User_Pass.value(i) == 1;
            anyShown = anyShown || shownInRound(i);
        }
        if (allPassed || !anyShown) {
            FunOpenAnswerOver();
            return;
        }
        // Items 0 and 2 done and item 1 still open: the new round starts at 1.
        int_Now_Exam_Num = 0;
        while (!shownInRound(int_Now_Exam_Num))
            ++int_Now_Exam_Num;
    }

    // From here answers belonging to the previous showing are stale. The number must change before
    // the boxes and their stamps are set up again, since the stamps restart at 0 for each showing.
    ++m_Visit;
    m_Paused = false;
    FunSetIsolation(false);
    FunLayoutMode();
    FunLayoutSentence();
    if (boo_Writing) {
        FunPrepareWriting();
        // The time grows with the word: one box starts the countdown at 20, three boxes at 40.
        FunStartCountdown(FunWriteCountdown(letters()));
    } else {
        FunShowOptions();
        FunStartCountdown(ChooseCountdown);
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(FunNotPassed()));
}

void Face_L_CiYu::FunNextExam()
{
    if (m_Ended)
        return;
    // Stopped here because the next button can lead on as well as the pause; a timer left running
    // would skip an item.
    timer_NextExam_Waiting->stop();
    // Strokes left on the pad would otherwise be taken as the first box of the next item.
    if (sprite_HandWriting)
        sprite_HandWriting->FunRemoveGestures();
    ++int_Now_Exam_Num;
    FunShowExam();
}

void Face_L_CiYu::FunLayoutMode()
{
    // Choosing and writing share the screen, so each showing sets both groups of parts. The next
    // button starts hidden and is left to FunShowWriteButtons.
    setShown(part(Options), !boo_Writing);
    for (const QString &name : {QStringLiteral("mc_Box"), QStringLiteral("mc_HandWriting"), ClearButton,
                                ConfirmButton, AnswerButton})
        setShown(part(name), boo_Writing);
    setShown(part(NextButton), false);
    // The boxes take taps only while writing.
    for (int b = 0; b < BoxSlots; ++b) {
        if (DisplayObject *box = wordBox(b))
            box->setMouseEnabled(boo_Writing);
    }
}

void Face_L_CiYu::FunEmptyBoxes()
{
    // Goes over all slots, not just the current item's, because the item before may have used more
    // boxes.
    for (int b = 0; b < BoxSlots; ++b) {
        DisplayObject *box = wordBox(b);
        if (!box)
            continue;
        box->setVisible(false);
        for (const QString &name : {QStringLiteral("mc_Mask"), QStringLiteral("mc_Hook"), QStringLiteral("mc_Tips_Words")})
            setShown(box->childByName(name), false);
        Ass_Text::FunAss(field(box, QStringLiteral("mc_Show.txt_Word")), QString());
        Ass_Text::FunAss(field(box, QStringLiteral("mc_Show.txt_Pinyin")), QString());
        if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
            frame->gotoAndStop(OtherBox);
    }
}

void Face_L_CiYu::FunLayoutSentence()
{
    const int i = int_Now_Exam_Num;
    const double height = Var_Basic::Screen_Show_Height;
    const int n = letters();
    FunEmptyBoxes();
    DisplayObject *area = part(Sentence);
    const QString sentence = Var_Language::L_Exam_Words.value(i);
    setShown(area, true);

    if (sentence.isEmpty()) {
        obj_Sentence = CiYuSentence();
        // The readings are separated by commas, one per box. With fewer readings than characters,
        // the remaining boxes get an empty label.
        const QStringList readings = Var_Language::L_Exam_Pinyin.value(i).split(QLatin1Char(','));
        for (int r = 0; r < CiYuSentence::Rows; ++r) {
            auto *row = part<TextField>(QStringLiteral("mc_Sentence.txt_Sentence_Row%1").arg(r));
            Ass_Text::FunAss(row, QString());
            setShown(row, false);
        }
        for (int b = 0; b < n; ++b) {
            DisplayObject *box = wordBox(b);
            if (!box)
                continue;
            box->setScaleXY(RowBoxScale);
            box->setPos(FunRowBoxX(b, n), 10);
            box->setVisible(true);
            Ass_Text::FunAss(field(box, QStringLiteral("mc_Show.txt_Pinyin")), readings.value(b).trimmed());
        }
        // At a screen height of 960 the row of boxes is put at 180 + 120 = 300.
        if (area)
            area->setY(180 + bandHeight(height) / 2);
        return;
    }

    obj_Sentence = CiYuSentence::FunFit(sentence, arr_Exam_WritingNum.value(i), RowX);
    for (int r = 0; r < CiYuSentence::Rows; ++r) {
        auto *row = part<TextField>(QStringLiteral("mc_Sentence.txt_Sentence_Row%1").arg(r));
        if (!row)
            continue;
        const QString text = obj_Sentence.rows.value(r);
        // The first row stays visible even when its text is empty; the others show only when the
        // fitting has filled them.
        row->setVisible(r == 0 || !text.isEmpty());
        row->setFontSize(obj_Sentence.size);
        row->setPos(RowX, obj_Sentence.rowY.value(r));
        Ass_Text::FunAss(row, text);
    }
    for (int b = 0; b < obj_Sentence.boxes.size(); ++b) {
        DisplayObject *box = wordBox(b);
        if (!box)
            continue;
        const CiYuSentence::Box &place = obj_Sentence.boxes[b];
        box->setScaleXY(place.scale);
        box->setPos(place.x, place.y);
        box->setVisible(true);
    }
    // Centres the fitted text in the band. At a height of 960, a sentence 100 high starts at 170 +
    // (240 - 100) / 2 = 240.
    if (area)
        area->setY(170 + (bandHeight(height) - obj_Sentence.height) / 2);
}

// --- choosing -------------------------------------------------------------------

void Face_L_CiYu::FunShowOptions()
{
    const int i = int_Now_Exam_Num;
    for (int p = 0; p < OptionSlots; ++p) {
        MovieClip *option = optionClip(p);
        if (!option)
            continue;
        // Takes away the mark a wrong choice put on the right option in an earlier showing.
        setShown(option->childByName(QStringLiteral("mc_Right")), false);
        // A button without an option stays empty and takes no touch.
        option->setMouseEnabled(p < arr_Exam_Options_Num.value(i));
        FunShowOption(p, OptionNormal);
    }
}

// Pressing and releasing both come through here, so the label is fitted and written anew after
// each frame change. The label belongs to the current item.
void Face_L_CiYu::FunShowOption(int position, int frame)
{
    MovieClip *option = optionClip(position);
    if (!option)
        return;
    option->gotoAndStop(frame);
    auto *text = option->child<TextField>(QStringLiteral("txt_Option"));
    if (!text)
        return;
    const QString label = arr_Exam_Options.value(int_Now_Exam_Num).value(position);
    const OptionFit fit = FunOptionFit(label);
    text->setFontSize(fit.size);
    text->setAlign(fit.centred ? TextField::Align::Center : TextField::Align::Left);
    text->setWordWrap(true);
    text->setMultiline(true);
    // Measured at the size and width the field will have, wrapping included. A label 60 high is
    // then set at y (110 - 60) / 2 = 25.
    const double textHeight = Ass_Text::FunAssTextHeight(label, fit.size, OptionTextWidth);
    text->setFieldSize(OptionTextWidth, textHeight);
    text->setPos((option->bounds().width() - OptionTextWidth) / 2, (OptionHeight - textHeight) / 2);
    Ass_Text::FunAss(text, label);
}

void Face_L_CiYu::FunChooseOption(int position)
{
    const int i = int_Now_Exam_Num;
    if (m_Ended || m_Paused || boo_Writing || i >= itemCount() || position < 0
        || position >= arr_Exam_Options_Num.value(i))
        return;
    // Set before anything is counted, so a second tap during the pause cannot score the item
    // twice.
    m_Paused = true;
    FunSetIsolation(true);
    const int n = letters();
    const QStringList chosen = FunCharacters(arr_Exam_Options[i].value(position));
    // The chosen word fills the blank, right or wrong. A shorter one leaves the last boxes empty,
    // and characters beyond the boxes are not shown.
    for (int b = 0; b < n; ++b)
        Ass_Text::FunAss(field(wordBox(b), QStringLiteral("mc_Show.txt_Word")), chosen.value(b));

    const bool right = position == arr_Exam_Answer.value(i);
    // Must look at the count before it is raised below. Wrong and then right in a later round
    // gives two tries, one wrong, a select pass of 0 and a user pass of 1: the first pass rewards
    // the first try, the second follows the latest answer.
    if (right && arr_Exam_User_SelectDoNum[i] == 0)
        arr_Exam_SelectPass[i] = 1;
    if (!right)
        arr_Exam_SelectPass[i] = 0;
    arr_Exam_User_Pass[i] = right ? 1 : 0;
    ++arr_Exam_User_SelectDoNum[i];
    if (!right)
        ++arr_Exam_User_SelectWrongNum[i];
    // One mark stands for the whole word, so it goes on the last box. The item has at least one,
    // as items without a word are not shown.
    if (DisplayObject *last = wordBox(n - 1)) {
        if (auto *mark = last->child<MovieClip>(QStringLiteral("mc_Hook"))) {
            mark->gotoAndStop(right ? MarkRight : MarkWrong);
            mark->setVisible(true);
        }
    }
    if (!right) {
        if (MovieClip *answer = optionClip(arr_Exam_Answer.value(i)))
            setShown(answer->childByName(QStringLiteral("mc_Right")), true);
    }
    // A wrong choice is held for 1500 ms instead of 500, which leaves time to see the marked right
    // option.
    FunStartPause(right ? RightPauseMs : WrongPauseMs);
}

// --- writing --------------------------------------------------------------------

void Face_L_CiYu::FunPrepareWriting()
{
    const int n = letters();
    // True while this showing may still be counted. FunShowAnswer turns it off, after which
    // further writing is only practice.
    boo_Write_Juge = true;
    int_HandWriting_Num = 0;
    FunRemovePictures();
    arr_Show_WritingPicture = QList<QImage>(n);
    arr_Show_WritingResult = QList<int>(n, NotJudged);
    m_BoxStamp = QList<int>(n, 0);
    for (int b = 0; b < n; ++b) {
        // The first box is the current one to begin with, matching int_HandWriting_Num at 0.
        if (auto *frame = wordBox(b) ? wordBox(b)->child<MovieClip>(QStringLiteral("mc_Box")) : nullptr)
            frame->gotoAndStop(b == 0 ? CurrentBox : OtherBox);
    }
    FunShowWriteButtons();
}

void Face_L_CiYu::FunShowCurrentBox()
{
    const int n = letters();
    for (int b = 0; b < n; ++b) {
        DisplayObject *box = wordBox(b);
        if (!box)
            continue;
        // With the index at n no box matches, and none is framed as current.
        if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
            frame->gotoAndStop(b == int_HandWriting_Num ? CurrentBox : OtherBox);
        if (b == int_HandWriting_Num)
            setShown(box->childByName(QStringLiteral("mc_Mask")), true);
    }
}

void Face_L_CiYu::FunShowWriteButtons()
{
    // Just one of the two buttons shows: confirming while a box is current, going on once the last
    // is behind.
    const bool past = int_HandWriting_Num >= letters();
    setShown(part(ConfirmButton), !past);
    setShown(part(NextButton), past);
}

void Face_L_CiYu::FunRemovePictures()
{
    // The guarded pointers skip pictures already destroyed elsewhere.
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
}

void Face_L_CiYu::FunShowPictures()
{
    // The pictures are rebuilt in full from the two arr_Show lists. Change those lists first and
    // then call this; removing the old pictures first keeps them from piling up in the boxes.
    FunRemovePictures();
    for (int b = 0; b < arr_Show_WritingPicture.size(); ++b) {
        DisplayObject *box = wordBox(b);
        if (!box)
            continue;
        auto *mark = box->child<MovieClip>(QStringLiteral("mc_Hook"));
        const QImage &picture = arr_Show_WritingPicture[b];
        if (picture.isNull()) {
            setShown(mark, false);
            continue;
        }
        if (DisplayObject *holder = box->childByName(QStringLiteral("mc_Show"))) {
            Bitmap *shown = Bitmap::fittedInSquare(picture, PictureSize);
            holder->addChild(shown);
            m_pictures.append(shown);
        }
        if (mark) {
            const int result = arr_Show_WritingResult.value(b);
            // A box written but not yet judged gets the waiting mark until FunJudged calls here
            // again.
            mark->gotoAndStop(result == JudgedRight ? MarkRight : result == JudgedWrong ? MarkWrong : MarkWaiting);
            mark->setVisible(true);
        }
    }
}

void Face_L_CiYu::FunEmptyBox(int box)
{
    if (box < 0 || box >= arr_Show_WritingPicture.size())
        return;
    arr_Show_WritingPicture[box] = QImage();
    arr_Show_WritingResult[box] = NotJudged;
    // The new stamp cuts off an answer still on its way for what the box held before.
    ++m_BoxStamp[box];
}

void Face_L_CiYu::FunConfirm()
{
    const int n = letters();
    const int i = int_Now_Exam_Num;
    if (m_Ended || m_Paused || !boo_Writing || !sprite_HandWriting || int_HandWriting_Num >= n)
        return;
    const int b = int_HandWriting_Num;
    // Holding the pointer keeps the stroke list alive beyond FunRemoveGestures, as sendWriting
    // still reads it at the end.
    const std::shared_ptr<StrokeList> strokes = sprite_HandWriting->arr_Gestures_Point_All;
    if (!strokes || strokes->isEmpty()) {
        // Passing a box over leaves it as it was.
        ++int_HandWriting_Num;
        FunShowCurrentBox();
        FunShowWriteButtons();
        // Confirming the last box with an empty pad asks for the answer: it is revealed at once,
        // without waiting for the recogniser.
        if (int_HandWriting_Num >= n)
            FunShowAnswer();
        return;
    }
    // The picture is cut while the strokes are still on the pad, so this must come before
    // FunRemoveGestures.
    sprite_HandWriting->FunCutGesturesPicture();
    arr_Show_WritingPicture[b] = sprite_HandWriting->bitmap_Gestures_Picture;
    arr_Show_WritingResult[b] = NotJudged;
    // Written, emptied and written again, a box goes through stamps 1, 2 and 3. The answer to the
    // first writing returns with 1 and no longer matches.
    const int stamp = ++m_BoxStamp[b];
    if (DisplayObject *box = wordBox(b))
        setShown(box->childByName(QStringLiteral("mc_Mask")), false);
    ++int_HandWriting_Num;
    sprite_HandWriting->FunRemoveGestures();
    FunShowCurrentBox();
    FunShowPictures();
    // With the last box written the isolation goes up while the verdict is out; FunDecide lowers
    // it if the word is not right.
    if (b == n - 1)
        FunSetIsolation(true);
    FunShowWriteButtons();

    // The callback keeps copies of visit, box and stamp, since the members may have moved on by
    // the time the answer comes.
    const int visit = m_Visit;
    sendWriting(*strokes, FunCharacters(Var_Language::L_Exam_Word.value(i)).value(b),
                [this, visit, b, stamp](const QStringList &candidates, const QString &tag) {
                    FunJudged(visit, b, stamp, candidates, tag);
                });
}

void Face_L_CiYu::FunJudged(int visit, int box, int stamp, const QStringList &candidates, const QString &tag)
{
    // An answer for a box emptied or written anew since is stale.
    if (m_Ended || visit != m_Visit || box >= m_BoxStamp.size() || m_BoxStamp[box] != stamp
        || arr_Show_WritingPicture.value(box).isNull())
        return;
    // Only the recogniser's two best guesses count.
    const bool right = !tag.isEmpty() && (candidates.value(0) == tag || candidates.value(1) == tag);
    // An empty tag has already been ruled out as right, so an answer without one marks the box
    // wrong rather than leaving it waiting.
    arr_Show_WritingResult[box] = right ? JudgedRight : JudgedWrong;
    FunShowPictures();
    // Answers may come in any order. If box 1 is judged while box 0 is still waiting, only the
    // marks change, and the answer for box 0 brings the decision.
    if (int_HandWriting_Num >= letters() && FunWaitingBoxes() == 0)
        FunDecide();
}

void Face_L_CiYu::FunKeepPictures()
{
    const int i = int_Now_Exam_Num;
    // Keeps the pictures only while the item has no verdict, so callers must call this before they
    // set the user pass. After a wrong first showing the pass is 2, and a right one in a later
    // round leaves the first pictures for the report card.
    if (arr_Exam_User_Pass.value(i) == 0)
        arr_Exam_WritingPicture[i] = arr_Show_WritingPicture;
}

void Face_L_CiYu::FunDecide()
{
    const int i = int_Now_Exam_Num;
    if (m_Paused)
        return;
    // A box passed over is still NotJudged here and spoils the word just as a wrong one does. The
    // test for an empty list keeps a word without boxes from counting as right.
    if (!arr_Show_WritingResult.isEmpty() && !arr_Show_WritingResult.contains(NotJudged)
        && !arr_Show_WritingResult.contains(JudgedWrong)) {
        FunSetIsolation(true);
        FunKeepPictures();
        if (boo_Write_Juge) {
            arr_Exam_User_Pass[i] = 1;
            // Reads the old state before it is overwritten: only a word never judged before earns
            // the write pass. Wrong in one round and right in the next leaves that pass at 0, with
            // two writings counted, one of them wrong.
            if (arr_Exam_User_WritePass[i] == 0)
                arr_Exam_WritePass[i] = 1;
            arr_Exam_User_WritePass[i] = 1;
            ++arr_Exam_User_WriteDoNum[i];
        }
        m_Paused = true;
        // The pause also runs when the word was put right after the answer was shown. The item
        // then moves on uncounted, keeps its 2 and comes up again in the next round.
        FunStartPause(WrittenPauseMs);
        return;
    }
    // The isolation is lowered so that the pupil can write the word again or go on.
    FunSetIsolation(false);
    FunShowAnswer();
}

void Face_L_CiYu::FunShowAnswer()
{
    const int i = int_Now_Exam_Num;
    if (m_Ended || m_Paused || !boo_Writing || i >= itemCount())
        return;
    const QStringList word = FunCharacters(Var_Language::L_Exam_Word.value(i));
    for (int b = 0; b < arr_Show_WritingResult.size(); ++b) {
        // Boxes already judged right need no hint; the others, empty or still waiting ones
        // included, get their character.
        if (arr_Show_WritingResult[b] == JudgedRight)
            continue;
        DisplayObject *tip = wordBox(b) ? wordBox(b)->childByName(QStringLiteral("mc_Tips_Words")) : nullptr;
        if (tip) {
            Ass_Text::FunAss(field(tip, QStringLiteral("txt_Word")), word.value(b));
            tip->setVisible(true);
        }
    }
    FunKeepPictures();
    // Only the first reveal of a showing counts, so asking again adds no second wrong writing.
    if (boo_Write_Juge) {
        arr_Exam_WritePass[i] = 0;
        // The 2 keeps the item in the coming rounds and rules out the write pass for good.
        arr_Exam_User_WritePass[i] = 2;
        ++arr_Exam_User_WriteWrongNum[i];
        ++arr_Exam_User_WriteDoNum[i];
    }
    boo_Write_Juge = false;
    arr_Exam_User_Pass[i] = 2;
}

void Face_L_CiYu::FunClear()
{
    const int n = letters();
    if (m_Ended || m_Paused || !boo_Writing || !sprite_HandWriting)
        return;
    const std::shared_ptr<StrokeList> strokes = sprite_HandWriting->arr_Gestures_Point_All;
    // Each tap undoes one thing: first the strokes on the pad, then the current box's picture,
    // then the box before.
    if (strokes && !strokes->isEmpty()) {
        sprite_HandWriting->FunRemoveGestures();
        return;
    }
    if (int_HandWriting_Num < n && !arr_Show_WritingPicture.value(int_HandWriting_Num).isNull()) {
        FunEmptyBox(int_HandWriting_Num);
    } else if (int_HandWriting_Num >= n || int_HandWriting_Num > 0) {
        // With three boxes and the index past the end at 3, this goes back to box 2 and empties
        // it. At box 0 with nothing written the tap has no effect.
        int_HandWriting_Num = std::min(int_HandWriting_Num, n) - 1;
        FunEmptyBox(int_HandWriting_Num);
    } else {
        return;
    }
    FunShowCurrentBox();
    FunShowPictures();
    FunShowWriteButtons();
}

void Face_L_CiYu::FunTapBox(int box)
{
    if (m_Ended || m_Paused || !boo_Writing || box < 0 || box >= letters())
        return;
    // A tapped box is emptied to be written anew. Its stamp changes with it, so an earlier answer
    // cannot fill in a verdict.
    int_HandWriting_Num = box;
    FunEmptyBox(box);
    FunShowCurrentBox();
    FunShowPictures();
    setShown(part(ConfirmButton), true);
    setShown(part(NextButton), false);
}

void Face_L_CiYu::FunNext()
{
    // Only writing moves on by button; a choice moves on when its pause is over.
    if (m_Ended || m_Paused || !boo_Writing)
        return;
    FunRemovePictures();
    FunNextExam();
}

// --- pauses and clocks --------------------------------------------------------------

void Face_L_CiYu::FunStartPause(int ms)
{
    // While this is set, choosing, confirming, clearing, tapping a box, revealing and the next
    // button all return at once.
    m_Paused = true;
    timer_NextExam_Waiting->setInterval(ms);
    timer_NextExam_Waiting->start();
}

void Face_L_CiYu::pauseOver()
{
    // The flag and the pictures are cleared first, because FunNextExam may open the report card
    // instead of showing another item.
    m_Paused = false;
    FunRemovePictures();
    FunNextExam();
}

// --- leaving and the report card ------------------------------------------------------

void Face_L_CiYu::leave()
{
    FunLeave();
}

void Face_L_CiYu::FunLeave()
{
    // Without items there is no run to report; the tip is the only way out.
    // Once the card has opened the run is over, also after it closed.
    if (m_Ended || m_NoItems)
        return;
    FunOpenAnswerOver();
}

CiYuOverData Face_L_CiYu::FunAnswerOverData() const
{
    CiYuOverData data;
    data.usertime = int_User_Time;
    data.examnum = itemCount();
    // value() fills in defaults where a source list is short, so each list copied here gets one
    // entry per item and the indexes stay aligned with the run's own lists.
    for (int i = 0; i < data.examnum; ++i) {
        data.examid.append(Var_Language::L_Exam_Id.value(i));
        data.examsys.append(Var_Language::L_Exam_Sys.value(i));
        data.examwords.append(Var_Language::L_Exam_Word.value(i));
        data.examsentence.append(Var_Language::L_Exam_Words.value(i));
        data.exampinyin.append(Var_Language::L_Exam_Pinyin.value(i));
    }
    data.examoptionsnum = arr_Exam_Options_Num;
    data.examoptions = arr_Exam_Options;
    data.examanswer = arr_Exam_Answer;
    data.examuserselectdonum = arr_Exam_User_SelectDoNum;
    data.examuserselectwrongnum = arr_Exam_User_SelectWrongNum;
    data.examuserwritedonum = arr_Exam_User_WriteDoNum;
    data.examuserwritewrongnum = arr_Exam_User_WriteWrongNum;
    data.examselectpass = arr_Exam_SelectPass;
    data.examwritepass = arr_Exam_WritePass;
    data.examwritingnum = arr_Exam_WritingNum;
    data.examwritingpicture = arr_Exam_WritingPicture;
    data.examuserpass = arr_Exam_User_Pass;
    return data;
}

void Face_L_CiYu::FunOpenAnswerOver()
{
    if (m_Ended)
        return;
    // Recogniser answers still out change nothing.
    ++m_Visit;
    // The card is handed to openReportCard before it is shown, and gets its own set of data by
    // value.
    auto *card = new Face_L_CiYu_Over;
    openReportCard(sprite_AnswerOver, card);
    card->FunShow(FunAnswerOverData());
}

// --- no items ---------------------------------------------------------------------------

void Face_L_CiYu::FunShowNoItemTips()
{
    // FunLayoutMode has not run for an empty run, so the parts of both answer modes are hidden
    // here.
    setShown(part(Sentence), false);
    setShown(part(Options), false);
    for (const QString &name : {QStringLiteral("mc_Box"), QStringLiteral("mc_HandWriting"), ClearButton,
                                ConfirmButton, AnswerButton, NextButton})
        setShown(part(name), false);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(0));
    FunSetIsolation(false);
    openNoItemTips();
}
