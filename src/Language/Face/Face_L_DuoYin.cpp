/*
 * Runs the drill from building its screen to opening the report card. obj_Sweep decides which item
 * is current, and int_Now_Exam_Num is a reference into it, so moving the sweep moves the whole
 * view. Touches change one chosen index per row, FunShowPinyin rebuilds the reading from these
 * indexes, and YesBtn compares it with the right one. A right answer starts the pause that leads
 * to FunShowNextExam, while a wrong one keeps the item on screen. The handlers for the pieces,
 * clearing and confirming first ask takesInput, so nothing is judged during the pause or after the
 * end.
 */
#include "Language/Face/Face_L_DuoYin.h"

#include "Language/DuoYinPinyin.h"
#include "Language/Face/Face_L_DuoYin_Over.h"
#include "Language/Var_Language.h"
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

constexpr Face_L_DuoYin::Row Rows[] = {Face_L_DuoYin::Row::ShengMu, Face_L_DuoYin::Row::YunMu,
                                       Face_L_DuoYin::Row::ShengDiao};

// The result is joined with a button number to a part name such as "mc_YunMu2". The tone row
// leaves the switch and uses the last return, so each path gives a name.
QString rowName(Face_L_DuoYin::Row row)
{
    switch (row) {
    case Face_L_DuoYin::Row::ShengMu:
        return QStringLiteral("mc_ShengMu");
    case Face_L_DuoYin::Row::YunMu:
        return QStringLiteral("mc_YunMu");
    case Face_L_DuoYin::Row::ShengDiao:
        break;
    }
    return QStringLiteral("mc_ShengDiao");
}

// Wiring and unwiring share these paths, so both reach the same buttons.
const QString YesButton = QStringLiteral("mc_Options.btn_Yes");
const QString ClearButton = QStringLiteral("mc_Options.btn_Clear");

// A row of four: the made row in the order of a shuffle of 0 to 3.
QStringList shuffled(const QStringList &made)
{
    // With an order of 2, 0, 3, 1 the row a, b, c, d becomes c, a, d, b. If the order were too
    // short, a piece would be taken from its own position.
    const QList<int> order = Ass_Random::FunAssRandom(int(made.size()));
    QStringList row;
    for (int k = 0; k < made.size(); ++k)
        row.append(made.value(order.value(k, k)));
    return row;
}

} // namespace

Face_L_DuoYin::Face_L_DuoYin(DisplayObject *parent)
    : DrillView(parent, PauseMs)
{
}

Face_L_DuoYin::~Face_L_DuoYin() = default;

// For two characters with the target second, the position starts at -44 - 9 = -53. The plain tile
// sits at -53, the position moves to 35, and the target tile sits at 44. The start uses the full
// word length, even when only four tiles are placed, and an empty word gives an empty list.
QList<double> Face_L_DuoYin::FunWordTileX(const QStringList &characters, const QString &target)
{
    QList<double> x;
    double at = -44.0 * (int(characters.size()) - 1) - 9;
    for (int c = 0; c < std::min(int(characters.size()), WordTiles); ++c) {
        if (characters[c] == target) {
            x.append(at + 9);
            at += 106;
        } else {
            x.append(at);
            at += 88;
        }
    }
    return x;
}

// Gives null when the screen has no such clip, so callers test the result.
MovieClip *Face_L_DuoYin::buttonClip(Row row, int button) const
{
    return part<MovieClip>(QStringLiteral("mc_Options.%1%2").arg(rowName(row)).arg(button));
}

// Returns a reference, so callers change the stored choice through it. A value of -1 means that
// nothing is chosen in that row.
int &Face_L_DuoYin::chosen(Row row)
{
    switch (row) {
    case Row::ShengMu:
        return int_NowChoose_ShengMu;
    case Row::YunMu:
        return int_NowChoose_YunMu;
    case Row::ShengDiao:
        break;
    }
    return int_NowChoose_ShengDiao;
}

// The range test matters beyond the touch itself: YesBtn writes to the item lists with [i] and
// relies on it.
bool Face_L_DuoYin::takesInput() const
{
    // The cover is up during the pause; the run may be over.
    return !m_Ended && !timer_NextExam_Waiting->isActive() && int_Now_Exam_Num >= 0
           && int_Now_Exam_Num < int_Exam_Num;
}

// --- start and removal -------------------------------------------------------

void Face_L_DuoYin::FunShow()
{
    // A second call while the screen stands, or a call after removal, does nothing.
    if (sprite_DuoYin || m_Removed)
        return;
    sprite_DuoYin = buildScreen(QStringLiteral("language_DuoYin"));
    sprite_Back = layBackdrop();
    if (DisplayObject *show = part(QStringLiteral("mc_Back.mc_Show")))
        show->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    // The items have to be copied before FunShowStart, which decides by their number between the
    // first item and the tip.
    FunAssStart();
    FunShowStart();
    // The start may already have led to removal, and then there is nothing left to wire.
    if (m_Removed)
        return;
    FunWireButtons();
}

void Face_L_DuoYin::FunAssStart()
{
    FunRegisterLeave();
    int_User_Time = 0;
    FunAddExamData();
}

void Face_L_DuoYin::FunAddExamData()
{
    // A negative count is treated as an empty run. The lists below are filled through value(), so
    // they get exactly n entries even if a source list is shorter.
    const int n = std::max(Var_Language::L_Exam_Num, 0);
    int_Exam_Num = n;
    arr_Exam_Id.clear();
    arr_Exam_Word.clear();
    arr_Exam_Words.clear();
    arr_Exam_Pinyin.clear();
    arr_Exam_Sys.clear();
    arr_Exam_Options.clear();
    arr_Exam_SelectPass.clear();
    for (int i = 0; i < n; ++i) {
        arr_Exam_Id.append(Var_Language::L_Exam_Id.value(i));
        arr_Exam_Word.append(Var_Language::L_Exam_Word.value(i));
        arr_Exam_Words.append(Var_Language::L_Exam_Words.value(i));
        arr_Exam_Pinyin.append(Var_Language::L_Exam_Pinyin.value(i));
        arr_Exam_Sys.append(Var_Language::L_Exam_Sys.value(i));
        // Only as many other readings as the item says it has, and only those there are.
        const int others = std::clamp(Var_Language::L_Exam_Options_Num.value(i), 0, 3);
        // With two other readings announced and three stored, the item gets three readings: the
        // right one and the first two others. If fewer are stored than announced, mid() gives what
        // is there.
        arr_Exam_Options.append(QStringList{arr_Exam_Pinyin.last()}
                                + Var_Language::L_Exam_Options.value(i).mid(0, others));
        // Text such as " 1 " counts as passed. Other numbers, empty text and text that is no
        // number give 0.
        arr_Exam_SelectPass.append(Var_Language::L_Exam_Pass.value(i).trimmed().toInt() == 1 ? 1 : 0);
    }
    obj_Sweep.reset(n);
    // Both pass lists start from the same stored flag, and YesBtn sets them together, so they stay
    // equal during the run.
    arr_Exam_WritePass = arr_Exam_SelectPass;
    // Sized to n in advance, because YesBtn assigns to these lists by index instead of appending.
    arr_Exam_User_Pass = QList<int>(n, 0);
    arr_Exam_User_Result = QList<int>(n, 0);
    arr_Exam_User_Answer = QStringList(n);
}

void Face_L_DuoYin::FunShowStart()
{
    showTopBar({Var_Language::FunDrillTitle(1), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunShowLayout();
    // Has to be known before the tip opens, since FunExit does nothing in a run without items.
    m_NoItems = int_Exam_Num == 0;
    if (m_NoItems)
        FunShowTips();
    else
        FunShowExam();
    // FunShowExam opens the card at once if the sweep has no item to show. The use time must not
    // start running then.
    if (m_Removed || m_Ended)
        return;
    timer_UseTime->start();
}

void Face_L_DuoYin::FunShowLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    for (const QString &name : {QStringLiteral("mc_Back.mc_Mask"), QStringLiteral("mc_Isolation")}) {
        if (DisplayObject *cover = part(name))
            cover->setHeight(h);
    }
    if (DisplayObject *options = part(QStringLiteral("mc_Options")))
        options->setY(h - 330);
    // At a height of 960 the words sit at 450 / 2 + 210 = 435, the built reading at 435 - 140 =
    // 295 and the right reading at 435 + 85 = 520. The last two offsets scale with the height,
    // while the options keep a fixed distance of 330 from the bottom.
    const double words = (h - 510) / 2 + 210;
    if (DisplayObject *tiles = part(QStringLiteral("mc_Words"))) {
        tiles->setY(words);
        // The tiles only show; a touch on them is no answer.
        tiles->setMouseChildren(false);
    }
    if (DisplayObject *built = part(QStringLiteral("mc_Pinyin")))
        built->setY(words - 140 * h / 960);
    if (DisplayObject *right = part(QStringLiteral("mc_Right_Pinyin")))
        right->setY(words + 85 * h / 960);
    FunSetIsolation(false);
}

void Face_L_DuoYin::FunWireButtons()
{
    for (Row row : Rows) {
        for (int k = 0; k < RowButtons; ++k) {
            MovieClip *button = buttonClip(row, k);
            if (!button)
                continue;
            // Taken as a whole, so every touch reaches the button itself.
            button->setMouseChildren(false);
            // The row and number are captured by value, as the loop variables are gone when a
            // touch arrives.
            button->addEventListener(EventType::PressStart, [this, row, k](Event &) { FunHover(row, k, true); }, this);
            button->addEventListener(EventType::PressEnd, [this, row, k](Event &) { FunHover(row, k, false); }, this);
            button->addEventListener(EventType::Click, [this, row, k](Event &) { FunChoose(row, k); }, this);
        }
    }
    const std::pair<QString, void (Face_L_DuoYin::*)()> actions[] = {
        {YesButton, &Face_L_DuoYin::YesBtn},
        {ClearButton, &Face_L_DuoYin::ClearBtn},
    };
    // Buttons: they show their pressed look themselves.
    for (const auto &[name, action] : actions) {
        // The init-capture copies the member pointer out of the structured binding, so the handler
        // does not depend on the local table.
        if (DisplayObject *button = part(name))
            button->addEventListener(EventType::Click, [this, action = action](Event &) { (this->*action)(); }, this);
    }
}

void Face_L_DuoYin::FunRemove()
{
    // Lets the teardown run once; a repeated call ends here.
    if (!beginRemove())
        return;
    // The buttons are looked up through the screen, so their handlers must come off before
    // finishRemove.
    for (Row row : Rows) {
        for (int k = 0; k < RowButtons; ++k) {
            if (MovieClip *button = buttonClip(row, k))
                button->removeEventListeners(this);
        }
    }
    unwireParts({YesButton, ClearButton});
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    finishRemove();
    sprite_DuoYin = nullptr;
}

// --- showing an item ----------------------------------------------------------

void Face_L_DuoYin::FunShowExam()
{
    if (m_Ended)
        return;
    // This has to come first, because the steps below read the item the sweep has made current. If
    // there is none, the run ends with the card.
    if (!obj_Sweep.seek()) {
        FunShowAnswerOver();
        return;
    }
    FunShowWords();
    FunShowOptions();
    FunStartCountdown();
    FunShowOther();
}

void Face_L_DuoYin::FunShowWords()
{
    const int i = int_Now_Exam_Num;
    const QString target = arr_Exam_Word.value(i);
    const QStringList characters = FunCharacters(arr_Exam_Words.value(i));
    const QList<double> x = FunWordTileX(characters, target);
    for (int t = 0; t < WordTiles; ++t) {
        auto *tile = part<MovieClip>(QStringLiteral("mc_Words.mc_Word%1").arg(t));
        if (!tile)
            continue;
        // There are as many positions as characters to show, four at most. A word of two
        // characters therefore uses tiles 0 and 1 and hides the rest, and characters[t] stays in
        // range below.
        tile->setVisible(t < x.size());
        if (t >= x.size())
            continue;
        // The comparison is by character, so a target that occurs twice in the word is marked at
        // both places.
        tile->gotoAndStop(characters[t] == target ? TargetTile : PlainTile);
        tile->setX(x[t]);
        Ass_Text::FunAss(tile->child<TextField>(QStringLiteral("txt_Word")), characters[t]);
    }
}

void Face_L_DuoYin::FunShowOptions()
{
    // Pieces are drawn and shuffled again at each showing, so an item that comes back need not
    // have its buttons in the same places.
    const DuoYinPinyin::Pieces pieces = DuoYinPinyin::FunReadingPieces(arr_Exam_Options.value(int_Now_Exam_Num));
    const DuoYinPinyin::Draw draw = DuoYinPinyin::FunSystemDraw();
    arr_Exam_Show_ShengMu = shuffled(DuoYinPinyin::FunAssOtherShengMu(pieces.shengMu, draw));
    arr_Exam_Show_YunMu = shuffled(DuoYinPinyin::FunAssOtherYunMu(pieces.yunMu, draw));
    // The frames are set after the two rows are filled, since FunSetButtonFrame also writes the
    // piece onto the button.
    for (Row row : Rows) {
        for (int k = 0; k < RowButtons; ++k)
            FunSetButtonFrame(row, k, ButtonNormal);
    }
}

void Face_L_DuoYin::FunShowOther()
{
    // The indexes can be reset without touching the buttons, because FunShowOptions has just put
    // them all in their normal frame.
    int_NowChoose_ShengMu = -1;
    int_NowChoose_YunMu = -1;
    int_NowChoose_ShengDiao = -1;
    str_NowShow_Pinyin.clear();
    if (auto *built = part<TextField>(QStringLiteral("mc_Pinyin.txt_Pinyin")))
        built->setText(QString());
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")),
                     QString::number(obj_Sweep.unpassed()));
    // Makes the next answer count as the first of this showing; YesBtn depends on it to decide
    // whether the item is passed.
    boo_Show_Right = false;
    for (const QString &name : {QStringLiteral("mc_Right_Pinyin"), QStringLiteral("mc_Pinyin.mc_Hook")}) {
        if (DisplayObject *shown = part(name))
            shown->setVisible(false);
    }
    FunSetIsolation(false);
}

void Face_L_DuoYin::FunSetButtonFrame(Row row, int button, int frame)
{
    MovieClip *clip = buttonClip(row, button);
    if (!clip)
        return;
    clip->gotoAndStop(frame);
    // Tone buttons get no text here; the other two rows take theirs from the shown pieces. Those
    // are written after the frame change, so the text goes to the field found in the clip at that
    // point.
    if (row == Row::ShengDiao)
        return;
    const QStringList &pieces = row == Row::ShengMu ? arr_Exam_Show_ShengMu : arr_Exam_Show_YunMu;
    Ass_Text::FunAss(clip->child<TextField>(QStringLiteral("txt_Option")), pieces.value(button));
}

// --- countdown and use time -------------------------------------------------------

void Face_L_DuoYin::FunStartCountdown()
{
    DrillView::FunStartCountdown(CountdownStart);
}

void Face_L_DuoYin::pauseOver()
{
    FunShowNextExam();
}

// --- choosing and judging --------------------------------------------------------

void Face_L_DuoYin::FunHover(Row row, int button, bool over)
{
    if (!takesInput())
        return;
    // A release keeps the chosen look if the button is the chosen one. So the frame comes out the
    // same whether the release or the click is handled first.
    FunSetButtonFrame(row, button, over || chosen(row) == button ? ButtonChosen : ButtonNormal);
}

void Face_L_DuoYin::FunChoose(Row row, int button)
{
    if (!takesInput() || button < 0 || button >= RowButtons)
        return;
    // With button 2 chosen, a touch on 0 sets 2 back to normal and chooses 0. Another touch on 0
    // sets it back to normal and leaves -1. The old index is copied first because current is
    // overwritten through the reference.
    int &current = chosen(row);
    const int before = current;
    if (before >= 0)
        FunSetButtonFrame(row, before, ButtonNormal);
    // A second touch on the chosen button unchooses it.
    current = before == button ? -1 : button;
    if (current >= 0)
        FunSetButtonFrame(row, current, ButtonChosen);
    FunShowPinyin();
}

// Leaves the built reading alone on purpose of its two callers: ClearBtn rebuilds it as empty
// choices, while YesBtn empties the string but keeps the text on screen.
void Face_L_DuoYin::FunUnchooseAll()
{
    for (Row row : Rows) {
        int &current = chosen(row);
        if (current >= 0)
            FunSetButtonFrame(row, current, ButtonNormal);
        current = -1;
    }
}

void Face_L_DuoYin::ClearBtn()
{
    if (!takesInput())
        return;
    FunUnchooseAll();
    FunShowPinyin();
}

void Face_L_DuoYin::FunShowPinyin()
{
    // Tone button 2 stands for tone 3, and no choice gives NoTone. In the other two rows an index
    // of -1 is outside the list, so value() passes an empty piece.
    const int tone = int_NowChoose_ShengDiao >= 0 ? int_NowChoose_ShengDiao + 1 : DuoYinPinyin::NoTone;
    str_NowShow_Pinyin = DuoYinPinyin::FunBuildPinyin(arr_Exam_Show_ShengMu.value(int_NowChoose_ShengMu),
                                                      arr_Exam_Show_YunMu.value(int_NowChoose_YunMu), tone);
    auto *field = part<TextField>(QStringLiteral("mc_Pinyin.txt_Pinyin"));
    if (str_NowShow_Pinyin.isEmpty()) {
        if (field)
            field->setText(QString());
    } else {
        Ass_Text::FunAss(field, str_NowShow_Pinyin);
    }
}

void Face_L_DuoYin::YesBtn()
{
    // An empty reading is not judged. As a wrong answer empties the string, pressing the button
    // again at once does not count a second mistake.
    if (!takesInput() || str_NowShow_Pinyin.isEmpty())
        return;
    const int i = int_Now_Exam_Num;
    auto *mark = part<MovieClip>(QStringLiteral("mc_Pinyin.mc_Hook"));
    if (mark)
        mark->setVisible(true);
    if (str_NowShow_Pinyin == arr_Exam_Pinyin.value(i)) {
        if (mark)
            mark->gotoAndStop(MarkRight);
        // The lasting result is set to right only if the item was never answered before in this
        // run. After a mistake, result 2, the zero pass flags and the wrong reading remain, even
        // when the item is passed later.
        if (arr_Exam_User_Pass[i] == 0) {
            arr_Exam_SelectPass[i] = 1;
            arr_Exam_WritePass[i] = 1;
            arr_Exam_User_Result[i] = 1;
            arr_Exam_User_Answer[i] = str_NowShow_Pinyin;
        }
        // Right after a wrong answer in this showing only lets the drill go on.
        if (!boo_Show_Right) {
            arr_Exam_User_Pass[i] = 1;
            obj_Sweep.answered(i, true);
        }
        // The cover and the running timer both hold back touches until the pause is over, so one
        // right answer cannot be confirmed twice.
        FunSetIsolation(true);
        timer_NextExam_Waiting->start();
        return;
    }
    if (mark)
        mark->gotoAndStop(MarkWrong);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Right_Pinyin.txt_Right_Pinyin")), arr_Exam_Pinyin.value(i));
    if (DisplayObject *right = part(QStringLiteral("mc_Right_Pinyin")))
        right->setVisible(true);
    boo_Show_Right = true;
    // Runs for each wrong confirmation, also for several in one showing. The sweep is told every
    // time, and the stored answer is the latest wrong reading.
    arr_Exam_User_Pass[i] = 2;
    arr_Exam_SelectPass[i] = 0;
    arr_Exam_WritePass[i] = 0;
    arr_Exam_User_Answer[i] = str_NowShow_Pinyin;
    arr_Exam_User_Result[i] = 2;
    obj_Sweep.answered(i, false);
    // The wrong reading stays in its field until the next touch on a piece.
    FunUnchooseAll();
    str_NowShow_Pinyin.clear();
}

void Face_L_DuoYin::FunShowNextExam()
{
    if (m_Ended)
        return;
    // takesInput refuses touches while this timer is active, so it has to be stopped before the
    // next item can be answered.
    timer_NextExam_Waiting->stop();
    if (!obj_Sweep.next()) {
        FunShowAnswerOver();
        return;
    }
    FunShowExam();
}

// --- leaving and the report card ----------------------------------------------------

void Face_L_DuoYin::leave()
{
    FunExit();
}

void Face_L_DuoYin::FunExit()
{
    // Without items the tip is the only way out; once the card has opened the
    // run is over, also after the card closed.
    if (m_Ended || m_NoItems)
        return;
    FunShowAnswerOver();
}

// The lists share one item index. The two count lists are references into obj_Sweep, and the
// returned struct holds copies, so the card works on a snapshot of the run.
DuoYinOverData Face_L_DuoYin::FunAnswerOverData() const
{
    DuoYinOverData data;
    data.usertime = int_User_Time;
    data.examnum = int_Exam_Num;
    data.examid = arr_Exam_Id;
    data.examsys = arr_Exam_Sys;
    data.examword = arr_Exam_Word;
    data.examwords = arr_Exam_Words;
    data.exampinyin = arr_Exam_Pinyin;
    data.examselectpass = arr_Exam_SelectPass;
    data.examwritepass = arr_Exam_WritePass;
    data.examuseranswer = arr_Exam_User_Answer;
    data.examuserresult = arr_Exam_User_Result;
    data.examuserdonum = arr_Exam_User_DoNum;
    data.examuserwrongnum = arr_Exam_User_WrongNum;
    data.examuserpass = arr_Exam_User_Pass;
    return data;
}

void Face_L_DuoYin::FunShowAnswerOver()
{
    // The pause, the sweep's end and leaving can each lead here, but only the first call opens a
    // card. The flag is set before the card is made, so a call arriving during the opening returns
    // at once.
    if (m_Removed || m_CardOpened)
        return;
    m_CardOpened = true;
    // The run ends here: no later pause moves it on or opens a second card.
    auto *card = new Face_L_DuoYin_Over;
    openReportCard(sprite_AnswerOver, card);
    card->FunShow(FunAnswerOverData());
}

// --- no items --------------------------------------------------------------------------

void Face_L_DuoYin::FunShowTips()
{
    // Without an item FunShowExam never runs, so the parts that FunShowOther and FunShowWords
    // would hide are hidden here before the tip opens.
    for (const QString &name : {QStringLiteral("mc_Right_Pinyin"), QStringLiteral("mc_Pinyin.mc_Hook")}) {
        if (DisplayObject *shown = part(name))
            shown->setVisible(false);
    }
    for (int t = 0; t < WordTiles; ++t) {
        if (DisplayObject *tile = part(QStringLiteral("mc_Words.mc_Word%1").arg(t)))
            tile->setVisible(false);
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")), QString::number(0));
    openNoItemTips();
}
