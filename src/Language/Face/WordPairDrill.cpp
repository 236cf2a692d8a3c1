/*
 * Runs a drill in which the pupil answers a given word by handwriting, one character per box.
 * FunShow() copies the items and shows the first; FunWriteCharacter() sends each character off,
 * FunRecognised() files the candidates that come back, and FunJudge() compares the full row with
 * the accepted answers. The verdicts update the arr_Exam_* lists, indexed by item, while the
 * arr_Show_* and m_box* lists are indexed by box and rebuilt for each item. Items come round again
 * until all are passed or the pupil leaves, and then the lists go to the report card.
 */
#include "Language/Face/WordPairDrill.h"

#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/WordPairCard.h"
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

// Frames of a box.
constexpr int BoxAtWrite = 1;
constexpr int BoxOther = 2;
// The box art is drawn for this side and scaled to the row's.
constexpr double BoxDesignSide = 72;
// The writing guide's art side.
constexpr double GuideDesignSide = 380;
// Beyond four characters the boxes shrink until the row fits the canvas.
constexpr double RowMaxWidth = 620;
// This floor wins over RowMaxWidth, so a very long word can still make a row wider than 620.
constexpr double SmallestBoxSide = 24;

const QString OkButton = QStringLiteral("btn_Yes");
const QString EraseButton = QStringLiteral("btn_No");
const QString NextButton = QStringLiteral("btn_Next_Exam");
const QString TipButton = QStringLiteral("mc_Tips");
const QString RightButton = QStringLiteral("btn_ImRight");
const QString Isolation = QStringLiteral("mc_Isolation");
const QString Mark = QStringLiteral("mc_Detail.mc_Hook");
const QString Row = QStringLiteral("mc_Detail.mc_Show");

// Panel 1 opens on the answer tip, panel 2 when the answer is one of the other pupils', panel 3 on
// a wrong answer.
QString panelPath(int panel)
{
    return QStringLiteral("mc_Detail.mc_Tips%1").arg(panel);
}

} // namespace

WordPairDrill::WordPairDrill(Kind kind, DisplayObject *parent)
    : DrillView(parent, PauseMs)
    , m_kind(std::move(kind))
{
}

WordPairDrill::~WordPairDrill() = default;

// --- rules -------------------------------------------------------------------

QStringList WordPairDrill::FunAnswers(const QString &text)
{
    // Entries are separated by "|" and may carry a note after "&", which is cut off: "ab&x|cd"
    // gives "ab" and "cd". The early return matters because splitting an empty text would give one
    // empty answer instead of none.
    QStringList answers;
    if (text.isEmpty())
        return answers;
    for (const QString &entry : text.split(QLatin1Char('|'))) {
        const qsizetype note = entry.indexOf(QLatin1Char('&'));
        answers.append(note < 0 ? entry : entry.left(note));
    }
    return answers;
}

// Compares box by box: character k of the answer must be among the first CandidateLimit candidates
// of box k. With candidates {a, o} and {b}, the answers "ab" and "abc" match, since characters
// beyond the last box are not looked at, while "a" is too short. A box without candidates makes
// every answer fail.
bool WordPairDrill::FunMatches(const QString &answer, const QList<QStringList> &candidates)
{
    const QStringList characters = FunCharacters(answer);
    if (candidates.isEmpty() || characters.size() < candidates.size())
        return false;
    for (qsizetype k = 0; k < candidates.size(); ++k) {
        if (!candidates[k].mid(0, CandidateLimit).contains(characters[k]))
            return false;
    }
    return true;
}

// Returns the index of the first answer that fits, in the order given, or -1; the callers use it
// to show that answer's own text.
int WordPairDrill::FunFindMatch(const QStringList &answers, const QList<QStringList> &candidates)
{
    for (qsizetype a = 0; a < answers.size(); ++a) {
        if (FunMatches(answers[a], candidates))
            return int(a);
    }
    return -1;
}

// These are starting sizes; FunLayoutRow() can still reduce the box side when the row gets too
// wide.
WordPairDrill::RowSizes WordPairDrill::FunRowSizes(int count)
{
    if (count <= 3)
        return {50, 72};
    return {40, 60};
}

// Moves the item area down as the screen grows: 180 at a height of 300, 300 at 960.
double WordPairDrill::FunDetailY(double height)
{
    return 180 + (height - 300) * 120 / 660;
}

// Gives 380 at a height of 960 and 150 at 630. Low screens would come out negative (-80 at 300),
// hence the floor of 0.
double WordPairDrill::FunBoxSide(double height)
{
    return std::max(0.0, std::min(380.0, (height - 300) * 460 / 660 - 80));
}

// The centre of the writing guide, 610 at a height of 960 and 395 at 630.
double WordPairDrill::FunBoxY(double height)
{
    return height - (height - 300) * 230 / 660 - 120;
}

// --- start and take-down ---------------------------------------------------------

void WordPairDrill::FunShow()
{
    // A second call must not get through, because FunCopyItems() appends to the item lists and
    // would double them.
    if (sprite_Screen || m_Removed)
        return;
    const double height = Var_Basic::Screen_Show_Height;
    sprite_Screen = buildScreen(m_kind.screenSymbol);
    sprite_Back = layBackdrop();
    if (sprite_Back)
        sprite_Back->setHeight(height);
    FunRegisterLeave();
    int_User_Time = 0;
    int_Now_Exam = 0;
    FunCopyItems();

    showTopBar({Var_Language::FunDrillTitle(m_kind.doType), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunLayout();
    addWritingPad();

    // Can only be asked after FunCopyItems(). An empty run stops here, before the timer starts and
    // the buttons are wired, and m_NoItems keeps FunExit() from opening a report.
    m_NoItems = itemCount() == 0;
    if (m_NoItems) {
        FunShowNoItemTips();
        return;
    }
    FunShowExam(0);
    timer_UseTime->start();
    FunWireControls();
}

void WordPairDrill::FunCopyItems()
{
    // Takes a private copy of the items, so the run does not change Var_Language. A negative count
    // reads as 0, and value() fills in for source lists that are too short, which keeps all lists
    // n long.
    const int n = std::max(Var_Language::L_Exam_Num, 0);
    for (int i = 0; i < n; ++i) {
        arr_Exam_Id.append(Var_Language::L_Exam_Id.value(i));
        arr_Exam_Words.append(Var_Language::L_Exam_Words.value(i));
        arr_Exam_Answer.append(Var_Language::L_Exam_Word.value(i));
        // Only the first option holds what other pupils answered.
        arr_Exam_OtherAnswer.append(Var_Language::L_Exam_Options.value(i).value(0));
        arr_Exam_Sys.append(Var_Language::L_Exam_Sys.value(i));
        // Only the number 1, with or without spaces around it, counts as passed; empty text, other
        // numbers and other text become 0.
        const int pass = Var_Language::L_Exam_Pass.value(i).trimmed().toInt() == 1 ? 1 : 0;
        arr_Exam_SelectPass.append(pass);
        arr_Exam_WritePass.append(pass);
        arr_Exam_User_Answer.append(QString());
        // One empty picture per character of the given word. FunSetFirstVerdict() fills these
        // slots and adds no new ones.
        arr_Exam_User_AnswerPicture.append(QList<QImage>(FunCharacters(arr_Exam_Words.last()).size()));
    }
    // The state of this run, apart from the pass values copied above, so items passed earlier are
    // asked again. Pass is 0 while unfinished, 1 when passed and 2 when finished after a mistake
    // or a tip; the result is 0 before the first verdict, then 1 for right or 2 for wrong.
    arr_Exam_User_Pass = QList<int>(n, 0);
    arr_Exam_User_Result = QList<int>(n, 0);
    arr_Exam_User_DoNum = QList<int>(n, 0);
    arr_Exam_User_WrongNum = QList<int>(n, 0);
}

void WordPairDrill::FunLayout()
{
    const double height = Var_Basic::Screen_Show_Height;
    if (DisplayObject *mask = part(QStringLiteral("mc_Back.mc_Mask"))) {
        mask->setHeight(height);
        if (DisplayObject *show = part(QStringLiteral("mc_Back.mc_Show")))
            show->setMask(mask);
    }
    if (DisplayObject *isolation = part(Isolation))
        isolation->setHeight(height);
    if (DisplayObject *detail = part(QStringLiteral("mc_Detail")))
        detail->setY(FunDetailY(height));
    // Only the boxes of the item area take touches; the rest lies over the
    // pad and lets the writing through.
    for (const QString &name : {QStringLiteral("mc_Detail.mc_Show.txt_Words"), QStringLiteral("mc_Detail.mc_Show.mc_Title"),
                                Mark, panelPath(1), panelPath(2), panelPath(3), QStringLiteral("mc_Information")}) {
        if (DisplayObject *layer = part(name)) {
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
        }
    }
    const double side = FunBoxSide(height);
    const double boxY = FunBoxY(height);
    if (DisplayObject *guide = part(QStringLiteral("mc_Box"))) {
        guide->setMouseEnabled(false);
        guide->setMouseChildren(false);
        guide->setScaleXY(side / GuideDesignSide);
        guide->setY(boxY);
    }
    // boxY is the guide's centre, so this measures from its top edge: at a height of 960 it is 610
    // - 190 + 31 = 451.
    const double eraseY = boxY - side / 2 + 31;
    if (DisplayObject *erase = part(EraseButton))
        erase->setY(eraseY);
    // The answer tip and I'm right stand 30 above the erase button.
    for (const QString &name : {TipButton, RightButton}) {
        if (DisplayObject *button = part(name))
            button->setY(eraseY - 30 - button->height());
    }
    // Both can share one place because they take turns: FunOtherVerdict() hides OK when it shows
    // the next button, and FunShowControls() never shows the next button.
    for (const QString &name : {OkButton, NextButton}) {
        if (DisplayObject *button = part(name))
            button->setY(height - 80);
    }
}

void WordPairDrill::FunWireControls()
{
    // The buttons show their pressed look while the finger is on them.
    const std::pair<QString, void (WordPairDrill::*)()> buttons[] = {
        {OkButton, &WordPairDrill::FunWriteCharacter},
        {EraseButton, &WordPairDrill::NoBtn},
        {TipButton, &WordPairDrill::TipsBtn},
        {RightButton, &WordPairDrill::ImRightBtn},
        {NextButton, &WordPairDrill::NextExamBtn},
    };
    // The handler is copied into the lambda, since the table it comes from is gone once this
    // method returns.
    for (const auto &[name, handler] : buttons) {
        if (DisplayObject *button = part(name))
            button->addEventListener(EventType::Click, [this, handler = handler](Event &) { (this->*handler)(); }, this);
    }
}

void WordPairDrill::FunUnwireControls()
{
    unwireParts({OkButton, EraseButton, TipButton, RightButton, NextButton});
}

void WordPairDrill::FunRemove()
{
    // Does the work at most once. The buttons, the card and the boxes are let go before
    // finishRemove(), and sprite_Screen is cleared last.
    if (!beginRemove())
        return;
    FunUnwireControls();
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemoveBoxes();
    finishRemove();
    sprite_Screen = nullptr;
}

// --- showing an item ---------------------------------------------------------------

void WordPairDrill::FunShowExam(int index)
{
    if (m_Ended || index < 0 || index >= itemCount())
        return;
    // A passed item is skipped by moving the position onto it and searching on from there. The two
    // methods cannot call each other endlessly, as FunShowNextExam() only asks for items that are
    // not passed.
    if (arr_Exam_User_Pass[index] == 1) {
        int_Now_Exam = index;
        FunShowNextExam();
        return;
    }
    int_Now_Exam = index;
    // A pause still running from the item before would otherwise skip the new one.
    timer_NextExam_Waiting->stop();
    FunRemoveBoxes();

    const int n = int(FunCharacters(arr_Exam_Words[index]).size());
    DisplayObject *row = part(Row);
    SymbolLibrary &library = SymbolLibrary::instance();
    // Each box adds one entry to every per-box list, so box b has index b in all of them. They
    // must be empty at this point, which is why FunRemoveBoxes() comes first.
    for (int b = 0; b < n; ++b) {
        DisplayObject *box = library.create(m_kind.boxSymbol);
        arr_Show_WordBox_Movie.append(box);
        arr_Show_WriteWord.append(QStringList());
        arr_Show_WritePicture.append(QImage());
        arr_Show_WritePicture_Juge.append(0);
        // 0 stands for no request under way.
        m_boxGeneration.append(0);
        m_boxAnswered.append(0);
        m_pictures.append(nullptr);
        box->setMouseChildren(false);
        box->addEventListener(EventType::Click, [this, b](Event &) { WordBoxBtn(b); }, this);
        if (DisplayObject *press = box->childByName(QStringLiteral("mc_Press"))) {
            box->addEventListener(EventType::PressStart, [press](Event &) { press->setVisible(true); }, this);
            box->addEventListener(EventType::PressEnd, [press](Event &) { press->setVisible(false); }, this);
        }
        if (row)
            row->addChild(box);
    }
    // The index of the box to write next; it equals boxCount() once the row is full.
    int_Now_WriteNum = 0;
    // Holds for this showing of the item only: a wrong verdict or the answer tip turns it false,
    // and FunCountFinish() then refuses the pass.
    boo_JugeWrite_Result = true;
    str_Show_Answer.clear();
    // Has to come before FunDrawBoxes(), which needs the m_boxSide set here.
    FunLayoutRow();

    for (int panel = 1; panel <= 3; ++panel) {
        if (DisplayObject *shown = part(panelPath(panel)))
            shown->setVisible(false);
    }
    if (DisplayObject *mark = part(Mark))
        mark->setVisible(false);
    FunSetIsolation(false);
    FunShowRemaining();
    FunShowControls(true);
    FunStartCountdown();
    FunDrawBoxes();
}

void WordPairDrill::FunShowNextExam()
{
    if (m_Ended)
        return;
    timer_NextExam_Waiting->stop();
    const int n = itemCount();
    // With passes 1, 2, 0, 1 and item 2 just finished with a mistake, this loop finds nothing
    // after it and the next one starts over and shows item 1. The second loop reaches the current
    // item too, so a last open item is shown again and again until it is passed.
    for (int i = int_Now_Exam + 1; i < n; ++i) {
        if (arr_Exam_User_Pass[i] != 1) {
            FunShowExam(i);
            return;
        }
    }
    // A new round over what is not yet passed.
    for (int i = 0; i < n; ++i) {
        if (arr_Exam_User_Pass[i] != 1) {
            FunShowExam(i);
            return;
        }
    }
    FunShowAnswerOver();
}

void WordPairDrill::FunLayoutRow()
{
    const QString word = arr_Exam_Words.value(int_Now_Exam);
    const int n = boxCount();
    RowSizes sizes = FunRowSizes(n);
    const double fieldWidth = Ass_Text::FunAssTextWidth(word, sizes.textSize) + 5;
    if (n > 0) {
        // The 75 covers the gap of 5 and the 70 up to the first box. With a field of 245 and 6
        // boxes, fit is 300 / 6 - 3 = 47; at that side the step is 50, the row 620 wide and its
        // left edge at 10. The check on n keeps a word without characters from dividing by zero.
        const double fit = (RowMaxWidth - fieldWidth - 75) / n - 3;
        sizes.boxSide = std::max(SmallestBoxSide, std::min(sizes.boxSide, fit));
    }
    const double step = sizes.boxSide + 3;
    const double rowWidth = fieldWidth + 75 + n * step;
    const double left = (640 - rowWidth) / 2;

    if (auto *field = part<TextField>(QStringLiteral("mc_Detail.mc_Show.txt_Words"))) {
        field->setFontSize(sizes.textSize);
        Ass_Text::FunAss(field, word);
        const double textHeight = Ass_Text::FunAssTextHeight(word, sizes.textSize, fieldWidth);
        field->setFieldSize(fieldWidth, textHeight);
        field->setPos(left, RowCentreY - textHeight / 2);
    }
    const double marker = left + fieldWidth + 5;
    if (DisplayObject *title = part(QStringLiteral("mc_Detail.mc_Show.mc_Title")))
        title->setPos(marker, RowCentreY);
    for (int b = 0; b < n; ++b) {
        DisplayObject *box = arr_Show_WordBox_Movie[b];
        // Half a side is added because FunSizeBox() centres the art on the box's own position.
        box->setPos(marker + 70 + sizes.boxSide / 2 + b * step, RowCentreY);
        FunSizeBox(box, sizes.boxSide);
    }
    m_boxSide = sizes.boxSide;
}

// Scales frame and cover and shifts them so that their centre lies at the box's origin: a side of
// 36 gives a scale of 0.5 and a corner at -18, -18. A null box is ignored. The report card sizes
// its boxes here as well.
void WordPairDrill::FunSizeBox(DisplayObject *box, double side)
{
    for (const QString &name : {QStringLiteral("mc_Box"), QStringLiteral("mc_Mask")}) {
        if (DisplayObject *art = box ? box->childByName(name) : nullptr) {
            art->setScaleXY(side / BoxDesignSide);
            art->setPos(-side / 2, -side / 2);
        }
    }
}

void WordPairDrill::FunRemoveBoxes()
{
    // m_generation is deliberately not reset along with the lists, so a reply still due for the
    // old row cannot match a box of the new one.
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    ViewKit::FunTakeDownAll(arr_Show_WordBox_Movie, this);
    arr_Show_WriteWord.clear();
    arr_Show_WritePicture.clear();
    arr_Show_WritePicture_Juge.clear();
    m_boxGeneration.clear();
    m_boxAnswered.clear();
}

// Redraws every box from the per-box lists and int_Now_WriteNum, so it has to be called after
// either changes. When the row is full no box has the writing frame and all are covered.
void WordPairDrill::FunDrawBoxes()
{
    const double side = std::min(PictureSize, m_boxSide);
    for (int b = 0; b < boxCount(); ++b) {
        DisplayObject *box = arr_Show_WordBox_Movie[b];
        if (!box)
            continue;
        const bool atWrite = b == int_Now_WriteNum;
        if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
            frame->gotoAndStop(atWrite ? BoxAtWrite : BoxOther);
        if (DisplayObject *cover = box->childByName(QStringLiteral("mc_Mask")))
            cover->setVisible(!atWrite);
        // The old picture goes even if the box is still filled, because a new one is made below on
        // each redraw.
        if (m_pictures[b]) {
            m_pictures[b]->destroyLater();
            m_pictures[b] = nullptr;
        }
        DisplayObject *holder = box->childByName(QStringLiteral("mc_Show"));
        if (holder && arr_Show_WritePicture_Juge[b] == 1 && !arr_Show_WritePicture[b].isNull()) {
            m_pictures[b] = Bitmap::fittedInSquare(arr_Show_WritePicture[b], side);
            holder->addChild(m_pictures[b]);
        }
    }
}

// Resets the stored state only; the caller redraws. Setting the generation to 0 makes
// FunRecognised() drop a reply that is still on its way.
void WordPairDrill::FunClearBox(int box)
{
    if (box < 0 || box >= boxCount())
        return;
    arr_Show_WriteWord[box].clear();
    arr_Show_WritePicture[box] = QImage();
    arr_Show_WritePicture_Juge[box] = 0;
    m_boxGeneration[box] = 0;
    m_boxAnswered[box] = 0;
}

// After an erase that stepped back or a box tap: writing again.
void WordPairDrill::FunAfterBoxChange()
{
    FunDrawBoxes();
    FunShowControls(true);
}

void WordPairDrill::FunShowControls(bool writing)
{
    const std::pair<QString, bool> shown[] = {
        {OkButton, writing}, {TipButton, writing}, {NextButton, false}, {RightButton, false}};
    for (const auto &[name, visible] : shown) {
        if (DisplayObject *control = part(name))
            control->setVisible(visible);
    }
}

void WordPairDrill::FunShowRemaining()
{
    // Items finished with a mistake still count as open: passes 0, 1, 2 show 2.
    const int open = int(std::count_if(arr_Exam_User_Pass.cbegin(), arr_Exam_User_Pass.cend(), [](int p) { return p != 1; }));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(open));
}

void WordPairDrill::FunShowMark(int frame)
{
    if (auto *mark = part<MovieClip>(Mark)) {
        mark->gotoAndStop(frame);
        mark->setVisible(true);
    }
}

// --- countdown and use time ----------------------------------------------------------

void WordPairDrill::FunStartCountdown()
{
    DrillView::FunStartCountdown(CountdownStart);
}

void WordPairDrill::pauseOver()
{
    FunShowNextExam();
}

// --- writing and judging ----------------------------------------------------------------

void WordPairDrill::FunWriteCharacter()
{
    // Needs something on the pad and a free box; after the last box int_Now_WriteNum equals
    // boxCount() and further presses do nothing.
    if (m_Ended || !padHasWriting() || int_Now_WriteNum >= boxCount())
        return;
    const int box = int_Now_WriteNum;
    // The picture has to be cut before it is read, and both picture and strokes are taken before
    // FunRemoveGestures() empties the pad. The shared pointer keeps the stroke list alive until it
    // is sent.
    sprite_HandWriting->FunCutGesturesPicture();
    const std::shared_ptr<StrokeList> strokes = sprite_HandWriting->arr_Gestures_Point_All;
    arr_Show_WritePicture[box] = sprite_HandWriting->bitmap_Gestures_Picture;
    arr_Show_WritePicture_Juge[box] = 1;
    arr_Show_WriteWord[box].clear();
    m_boxAnswered[box] = 0;
    // A number of its own for each request, stored with the box and carried by the callback, tells
    // a current reply from an outdated one.
    const int generation = ++m_generation;
    m_boxGeneration[box] = generation;

    // Goes to the first empty box from the left, not simply the next one. If the pupil went back
    // to box 0 of three with box 1 filled, the flags are now 1, 1, 0 and writing goes on at box 2;
    // with none empty the result is boxCount().
    const auto empty = std::find(arr_Show_WritePicture_Juge.cbegin(), arr_Show_WritePicture_Juge.cend(), 0);
    int_Now_WriteNum = int(empty - arr_Show_WritePicture_Juge.cbegin());
    FunDrawBoxes();
    sprite_HandWriting->FunRemoveGestures();
    // A full row blocks erasing, tips and box taps until the verdict, so the boxes being judged
    // stay as they are.
    if (int_Now_WriteNum == boxCount()) {
        FunSetIsolation(true);
        FunShowMark(MarkJudging);
    }

    sendWriting(*strokes, QString(), [this, box, generation](const QStringList &candidates, const QString &) {
        FunRecognised(box, generation, candidates);
    });
}

void WordPairDrill::FunRecognised(int box, int generation, const QStringList &candidates)
{
    // Late answers, and answers for a box cleared or written again since,
    // change nothing.
    if (m_Ended || box < 0 || box >= boxCount() || m_boxGeneration[box] != generation)
        return;
    arr_Show_WriteWord[box] = candidates.mid(0, CandidateLimit);
    // An empty reply counts as answered too; the row can then be judged, and fails at that box.
    m_boxAnswered[box] = 1;
    // Replies may come in any order, so each one checks whether it was the last one awaited.
    if (int_Now_WriteNum == boxCount() && !m_boxAnswered.contains(0))
        FunJudge();
}

QString WordPairDrill::FunShownAnswers() const
{
    return FunAnswers(arr_Exam_Answer.value(int_Now_Exam)).join(QStringLiteral("，"));
}

void WordPairDrill::FunJudge()
{
    const int i = int_Now_Exam;
    const QStringList accepted = FunAnswers(arr_Exam_Answer.value(i));
    // The item's own answers are tried before those of other pupils, so a word in both lists is
    // simply right.
    const int right = FunFindMatch(accepted, arr_Show_WriteWord);
    if (right >= 0) {
        str_Show_Answer = accepted[right];
        FunRightVerdict();
        return;
    }
    const QStringList others = FunAnswers(arr_Exam_OtherAnswer.value(i));
    const int other = FunFindMatch(others, arr_Show_WriteWord);
    if (other >= 0) {
        str_Show_Answer = others[other];
        FunOtherVerdict();
        return;
    }
    FunWrongVerdict();
}

void WordPairDrill::FunSetFirstVerdict(int verdict, bool storePictures)
{
    const int i = int_Now_Exam;
    // Overwrites what is there; the verdict methods check for 0 first so that a later attempt
    // leaves the first verdict alone.
    arr_Exam_User_Result[i] = verdict;
    const int pass = verdict == 1 ? 1 : 0;
    arr_Exam_SelectPass[i] = pass;
    arr_Exam_WritePass[i] = pass;
    if (storePictures) {
        // Box pictures missing from the row are stored as null images, and the number of slots
        // stays the same.
        QList<QImage> &pictures = arr_Exam_User_AnswerPicture[i];
        for (int b = 0; b < pictures.size(); ++b)
            pictures[b] = arr_Show_WritePicture.value(b);
    }
}

// The bookkeeping of a right answer, also for an other answer the pupil
// went on from.
void WordPairDrill::FunCountFinish()
{
    const int i = int_Now_Exam;
    if (arr_Exam_User_Result[i] == 0)
        FunSetFirstVerdict(1, true);
    // Wrong and then right in one showing gives pass 2, one finish and one wrong, and the item
    // comes back. Right at once in the next round makes it pass 1, two finishes and still one
    // wrong, while the first verdict stays 2.
    arr_Exam_User_Pass[i] = boo_JugeWrite_Result ? 1 : 2;
    ++arr_Exam_User_DoNum[i];
    if (arr_Exam_User_Pass[i] == 1)
        arr_Exam_User_Answer[i] = str_Show_Answer;
    else
        ++arr_Exam_User_WrongNum[i];
}

// The block set when the row became full is left on through the pause, so no button can change or
// count the item a second time.
void WordPairDrill::FunRightVerdict()
{
    FunShowMark(MarkRight);
    FunCountFinish();
    timer_NextExam_Waiting->start();
}

// Nothing is counted yet: NextExamBtn() does that if the pupil goes on. With the block lifted,
// erasing or tapping a box is possible instead, and that hides the next button again.
void WordPairDrill::FunOtherVerdict()
{
    FunShowMark(MarkOther);
    FunSetIsolation(false);
    FunShowPanel(2, str_Show_Answer + QStringLiteral("。") + QStringLiteral("答案与多人相同"));
    if (DisplayObject *ok = part(OkButton))
        ok->setVisible(false);
    if (DisplayObject *next = part(NextButton))
        next->setVisible(true);
}

void WordPairDrill::FunWrongVerdict()
{
    FunShowMark(MarkWrong);
    FunSetIsolation(false);
    boo_JugeWrite_Result = false;
    // The pictures must be stored before the boxes are cleared at the end of this method.
    if (arr_Exam_User_Result[int_Now_Exam] == 0)
        FunSetFirstVerdict(2, true);
    // Joins the first candidate of each box and leaves out boxes without any. ImRightBtn() later
    // saves this text as the pupil's answer, so it has to be built while the candidates are still
    // there.
    QString written;
    for (const QStringList &candidates : std::as_const(arr_Show_WriteWord)) {
        if (!candidates.isEmpty())
            written += candidates.first();
    }
    str_Show_Answer = written;
    FunShowPanel(3, QStringLiteral("你写的答案是：") + written);
    if (DisplayObject *tip = part(TipButton))
        tip->setVisible(false);
    if (DisplayObject *imRight = part(RightButton))
        imRight->setVisible(true);
    // Empties the row for another try at the same item, starting from the first box.
    for (int b = 0; b < boxCount(); ++b)
        FunClearBox(b);
    int_Now_WriteNum = 0;
    FunDrawBoxes();
}

void WordPairDrill::FunShowPanel(int panel, const QString &tips)
{
    // Opening one panel closes the other two. All three list the accepted answers, but only panels
    // 2 and 3 have a line of tips.
    for (int p = 1; p <= 3; ++p) {
        DisplayObject *shown = part(panelPath(p));
        if (!shown)
            continue;
        shown->setVisible(p == panel);
        if (p != panel)
            continue;
        Ass_Text::FunAss(shown->child<TextField>(QStringLiteral("txt_Answer")), FunShownAnswers());
        if (p != 1)
            Ass_Text::FunAss(shown->child<TextField>(QStringLiteral("txt_Tips")), tips);
    }
}

// --- the pupil's buttons ---------------------------------------------------------------

namespace {
// A missing part reads as hidden: a button that is not there does nothing, and a missing isolation
// layer blocks nothing.
bool shown(DisplayObject *control)
{
    return control && control->isVisible();
}
} // namespace

void WordPairDrill::NextExamBtn()
{
    if (m_Ended || !shown(part(NextButton)))
        return;
    // If the tip was opened or a wrong verdict came before, this still counts as finished with a
    // mistake and the item returns.
    FunCountFinish();
    FunShowNextExam();
}

void WordPairDrill::ImRightBtn()
{
    if (m_Ended || !shown(part(RightButton)) || shown(part(Isolation)))
        return;
    const int i = int_Now_Exam;
    // Only an item not yet finished has its first verdict turned to right. One that came back with
    // pass 2 keeps verdict 2 but is passed all the same, and the wrong count is not raised in
    // either case.
    if (arr_Exam_User_Pass[i] == 0) {
        arr_Exam_User_Result[i] = 1;
        arr_Exam_SelectPass[i] = 1;
        arr_Exam_WritePass[i] = 1;
    }
    arr_Exam_User_Pass[i] = 1;
    arr_Exam_User_Answer[i] = str_Show_Answer;
    ++arr_Exam_User_DoNum[i];
    FunShowNextExam();
}

void WordPairDrill::TipsBtn()
{
    if (m_Ended || m_NoItems || shown(part(Isolation)) || !shown(part(TipButton)))
        return;
    FunShowPanel(1, QString());
    boo_JugeWrite_Result = false;
    // Looking at the answer counts as wrong at first, without pictures. Later verdicts find a
    // result other than 0 and store none either. The finish count stays as it is, so an item left
    // right after its first tip is not listed on the card.
    FunSetFirstVerdict(2, false);
}

void WordPairDrill::NoBtn()
{
    if (m_Ended || m_NoItems || shown(part(Isolation)))
        return;
    // Works in two stages: writing on the pad is wiped first, and only with an empty pad does a
    // press step back and clear the box before. From a full row of three, that is box 2.
    if (padHasWriting()) {
        sprite_HandWriting->FunRemoveGestures();
        return;
    }
    if (int_Now_WriteNum <= 0)
        return;
    --int_Now_WriteNum;
    FunClearBox(int_Now_WriteNum);
    FunAfterBoxChange();
}

void WordPairDrill::WordBoxBtn(int box)
{
    if (m_Ended || box < 0 || box >= boxCount() || shown(part(Isolation)))
        return;
    // Writing already on the pad is kept and goes into the tapped box at the next OK.
    int_Now_WriteNum = box;
    FunClearBox(box);
    FunAfterBoxChange();
}

// --- leaving and the report card ----------------------------------------------------------

void WordPairDrill::leave()
{
    FunExit();
}

void WordPairDrill::FunExit()
{
    // Without items there is no run to report; the tip is the only way out.
    if (m_Removed || m_NoItems || m_Ended)
        return;
    FunShowAnswerOver();
}

WordPairOverData WordPairDrill::FunAnswerOverData() const
{
    // Copies the whole run, with items never reached still at result 0; leaving those out is up to
    // the card.
    WordPairOverData data;
    data.usertime = int_User_Time;
    data.examnum = itemCount();
    data.examid = arr_Exam_Id;
    data.examsys = arr_Exam_Sys;
    data.examwords = arr_Exam_Words;
    data.examanswer = arr_Exam_Answer;
    data.examotheranswer = arr_Exam_OtherAnswer;
    data.examselectpass = arr_Exam_SelectPass;
    data.examwritepass = arr_Exam_WritePass;
    data.examuseranswer = arr_Exam_User_Answer;
    data.examuseranswerpicture = arr_Exam_User_AnswerPicture;
    data.examuserresult = arr_Exam_User_Result;
    data.examuserdonum = arr_Exam_User_DoNum;
    data.examuserwrongnum = arr_Exam_User_WrongNum;
    data.examuserpass = arr_Exam_User_Pass;
    return data;
}

void WordPairDrill::FunShowAnswerOver()
{
    // Reached when every item is passed and also when the pupil leaves midway. A kind without
    // newCard opens nothing.
    if (m_Removed || m_Ended || !m_kind.newCard)
        return;
    WordPairCard *card = m_kind.newCard();
    openReportCard(sprite_AnswerOver, card);
    card->FunShow(FunAnswerOverData());
}

// --- no items ---------------------------------------------------------------------------

void WordPairDrill::FunShowNoItemTips()
{
    // Hides all four of these buttons; the erase button is not among them and is hidden
    // separately.
    FunShowControls(false);
    if (DisplayObject *erase = part(EraseButton))
        erase->setVisible(false);
    for (int panel = 1; panel <= 3; ++panel) {
        if (DisplayObject *shownPanel = part(panelPath(panel)))
            shownPanel->setVisible(false);
    }
    if (DisplayObject *mark = part(Mark))
        mark->setVisible(false);
    FunSetIsolation(false);
    FunShowRemaining();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Detail.mc_Show.txt_Words")), QString());
    openNoItemTips();
}
