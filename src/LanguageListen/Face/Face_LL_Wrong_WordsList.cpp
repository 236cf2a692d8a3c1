/*
 * Runs the wrong-word book's screen: a text box for words to register and, below it, a scrolling
 * list of tiles for the typed words and the book's entries. FunShowWords rebuilds the tiles from
 * the text and from Var_LanguageListen, so a change goes to one of these first. Registering runs
 * from AddWordsBtn through choosing target characters (skipped in mode 2), searching for readings,
 * choosing among them where needed and adding the new words to FunChangeExamPass, which sends the
 * upload. The steps hand on results in parallel member arrays. A failed request in this chain
 * keeps the text.
 */
#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"

#include "LanguageListen/AddWrongWordsData.h"
#include "LanguageListen/Ass/WrongRegistration.h"
#include "LanguageListen/DeleteWordsData.h"
#include "LanguageListen/Net/Net_LL_AddWords_Search.h"
#include "LanguageListen/Net/Net_LL_AddWrongWords.h"
#include "LanguageListen/Net/Net_LL_ChangeShowPass.h"
#include "LanguageListen/Net/Net_LL_DeleteWrongWords.h"
#include "LanguageListen/Net/Net_LL_WrongSituation.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <cmath>

namespace {

using V = Var_LanguageListen;
using L = WrongBookLayout;
using P = WordPicking;

const QString Hint = QStringLiteral("可输入多个词语，空格分开");
constexpr int Enabled = 1;
constexpr int Pressed = 2;
constexpr int Disabled = 3;
constexpr int TypedFrame = 1;
constexpr int BookFrame = 3;
// The switch's timeline holds both movements: frames 2 to 6 turn it on and 7 to the last turn it
// off, while it rests at 6 or 1.
constexpr int SwitchOff = 1;
constexpr int SwitchOn = 6;
constexpr int TurningOn = 2;
constexpr int TurningOff = 7;
// The tile symbol's own width, which its delete mark is placed for.
constexpr double DesignTileWidth = 130;
// A list carried further than this under a press is a drag, not a tap.
constexpr double TapSlop = 5;
const QString Failed = QStringLiteral("登记失败");
const QString Confirm = QStringLiteral("确  定");
// The chooser panels: their back down to the screen's bottom, their window
// above the confirm button.
constexpr double PanelBackFromBottom = 80;
constexpr double PanelWindowFromBottom = 360;
constexpr double ConfirmFromBottom = 220;
// The shared button, 480 wide, centred on the canvas.
constexpr double ConfirmX = 80;
// A character box of the target chooser is drawn this size and scaled.
constexpr double SlotWidth = 90;
constexpr double SlotHeight = 100;
constexpr int ReadingText = 30;

} // namespace

Face_LL_Wrong_WordsList::Face_LL_Wrong_WordsList(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_LL_Wrong_WordsList::textField() const
{
    return part<TextField>(QStringLiteral("mc_Add_Words.txt_Add_Words"));
}

MovieClip *Face_LL_Wrong_WordsList::practiceButton() const
{
    return part<MovieClip>(QStringLiteral("mc_PracticeBtn"));
}

MovieClip *Face_LL_Wrong_WordsList::dictationButton() const
{
    return part<MovieClip>(QStringLiteral("mc_DictationBtn"));
}

MovieClip *Face_LL_Wrong_WordsList::passSwitch() const
{
    return part<MovieClip>(QStringLiteral("mc_Explanation.mc_Show_HasPass"));
}

DisplayObject *Face_LL_Wrong_WordsList::chooseWordPanel() const
{
    return part(QStringLiteral("mc_ChooseWord"));
}

DisplayObject *Face_LL_Wrong_WordsList::choosePinyinPanel() const
{
    return part(QStringLiteral("mc_ChoosePinyin"));
}

void Face_LL_Wrong_WordsList::FunShow()
{
    const double height = Var_Basic::Screen_Show_Height;
    sprite_Wrong = buildScreen(QStringLiteral("ll_Wrong_WordsList"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(height);
    if (DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask")))
        backMask->setHeight(height);
    FunRegisterExitKey();
    int_Has_Edit = 0;

    // FunExit reads the panels' visibility to tell which step of registering is open, so both
    // start hidden.
    for (DisplayObject *panel : {chooseWordPanel(), choosePinyinPanel()}) {
        if (panel)
            panel->setVisible(false);
    }
    if (MovieClip *toggle = passSwitch()) {
        toggle->gotoAndStop(V::LL_HasShow_Pass == 1 ? SwitchOn : SwitchOff);
        toggle->setMouseChildren(false);
    }
    if (DisplayObject *explanation = part(QStringLiteral("mc_Explanation")))
        explanation->setY(height - ListFromBottom);
    for (MovieClip *button : {practiceButton(), dictationButton()}) {
        if (!button)
            continue;
        button->setY(height - ButtonsFromBottom);
        button->setMouseChildren(false);
    }
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(std::max(0.0, height - second->y()));
    FunSetText(QString());
    FunShowHint(true);

    showTopBar({QStringLiteral("生字本"), TopBarOptions::BackArrow, QStringLiteral("编辑")}, [this] { FunExit(); },
               [this] { FunTopRightBtn(); });
    for (DisplayObject *panel : {chooseWordPanel(), choosePinyinPanel()}) {
        if (!panel)
            continue;
        // Each panel's confirm button goes on to its own next step: the word panel to the search,
        // the reading panel to composing the readings and adding the words.
        const bool words = panel == chooseWordPanel();
        // The position is local to the panel, so its own y is taken off: at a screen height of
        // 1000 and a panel y of 50 the button gets 730, which is 780 measured in the panel's
        // parent.
        const QPointF at(ConfirmX, height - ConfirmFromBottom - panel->y());
        ViewKit::FunCaptionButton(panel, at, Confirm, this, [this, words] {
            if (words) {
                FunRemoveChooseWord();
                FunSearchWrongExam();
            } else {
                FunRemoveChoosePinyin();
                FunComposePinyin();
                FunAddWrongExam();
            }
        });
    }

    // FunShowAddWordsText draws the list again, but it returns early without a text field, so the
    // list is drawn here in any case.
    FunShowWords();
    FunShowAddWordsText();

    if (MovieClip *practice = practiceButton()) {
        practice->addEventListener(EventType::PressStart, [this, practice](Event &) { FunSetRunButton(practice, Pressed); }, this);
        practice->addEventListener(EventType::PressEnd, [this, practice](Event &) { FunSetRunButton(practice, Enabled); }, this);
        practice->addEventListener(EventType::Click, [this](Event &) { FunRunTap(FaceEvent::FunShowPractice); }, this);
    }
    if (MovieClip *dictation = dictationButton()) {
        dictation->addEventListener(EventType::PressStart, [this, dictation](Event &) { FunSetRunButton(dictation, Pressed); }, this);
        dictation->addEventListener(EventType::PressEnd, [this, dictation](Event &) { FunSetRunButton(dictation, Enabled); }, this);
        dictation->addEventListener(EventType::Click, [this](Event &) { FunRunTap(FaceEvent::FunShowDictation); }, this);
    }
    if (MovieClip *toggle = passSwitch())
        toggle->addEventListener(EventType::Click, [this](Event &) { ShowHasPassBtn(); }, this);
    if (DisplayObject *add = part(QStringLiteral("mc_Add_Words.btn_Add")))
        add->addEventListener(EventType::Click, [this](Event &) { AddWordsBtn(); }, this);
    if (TextField *field = textField()) {
        field->addEventListener(EventType::Change, [this](Event &) { FunTextChanged(); }, this);
        field->addEventListener(EventType::FocusIn, [this](Event &) { FunShowHint(false); }, this);
        field->addEventListener(EventType::FocusOut, [this](Event &) {
            if (TextField *box = textField(); box && box->text().isEmpty())
                FunShowHint(true);
        }, this);
    }
}

// sprite_Wrong marks whether the screen is up: without it there is nothing to take down, and it is
// cleared last so that late answers such as FunDeleteFailed can see the screen is gone. The
// handlers come off while the parts can still be looked up.
void Face_LL_Wrong_WordsList::FunRemove()
{
    if (!sprite_Wrong)
        return;
    for (DisplayObject *object : {static_cast<DisplayObject *>(practiceButton()),
                                  static_cast<DisplayObject *>(dictationButton()),
                                  static_cast<DisplayObject *>(passSwitch()), static_cast<DisplayObject *>(textField()),
                                  part(QStringLiteral("mc_Add_Words.btn_Add"))}) {
        if (object)
            object->removeEventListeners(this);
    }
    FunRemoveDeleteTips();
    FunRemoveChooseWord();
    FunRemoveChoosePinyin();
    if (MovieClip *toggle = passSwitch(); toggle && m_switchListener)
        toggle->removeEventListener(std::exchange(m_switchListener, 0));
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRemoveWords();
    takeDownScreen();
    sprite_Wrong = nullptr;
}

// --- the word list -------------------------------------------------------------

void Face_LL_Wrong_WordsList::FunRemoveWords()
{
    // The tiles go together with the scroller that moves their list. FunShowWords starts here, so
    // no tile of the last drawing stays under the new ones.
    ViewKit::FunTakeDownAll(arr_RegisterExam_Movie, this);
    ViewKit::FunTakeDownAll(arr_WrongExam_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

// The book's tiles depend on the typed words, the mode in LL_StudyDetail and the passed-words
// switch, so a change in one of these needs a new call. The arr_WrongExam arrays take the tiles'
// order, and a tile's index is what its tap handler passes on.
void Face_LL_Wrong_WordsList::FunShowWords()
{
    FunRemoveWords();
    const TextField *field = textField();
    arr_RegisterExam_Words = L::FunHandleAddWords(field ? field->text() : QString());
    int_RegisterExam_Num = int(arr_RegisterExam_Words.size());
    const QList<L::Tile> tiles = L::FunAssExamData(arr_RegisterExam_Words, V::LL_StudyDetail, V::LL_HasShow_Pass);
    int_WrongExam_Num = int(tiles.size());
    arr_WrongExam_Id.clear();
    arr_WrongExam_Word.clear();
    arr_WrongExam_Words.clear();
    arr_WrongExam_Sys.clear();
    arr_WrongExam_Pass.clear();
    for (const L::Tile &tile : tiles) {
        arr_WrongExam_Id.append(tile.id);
        arr_WrongExam_Word.append(tile.word);
        arr_WrongExam_Words.append(tile.words);
        arr_WrongExam_Sys.append(tile.sys);
        arr_WrongExam_Pass.append(tile.pass);
    }
    boo_JugeCanDoExam = L::FunJugeCanDoExam(V::LL_HasShow_Pass);

    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    // FunLayGroup returns the height each group takes, 0 for an empty one, so the book's group
    // starts right below the typed words: with 135 for the typed group it stands at 135, and at 0
    // when nothing is typed.
    double listHeight = 0;
    if (DisplayObject *typed = part(QStringLiteral("mc_Show.mc_Register_Words"))) {
        typed->setY(0);
        listHeight += FunLayGroup(typed, arr_RegisterExam_Words, arr_RegisterExam_Movie, true);
    }
    if (DisplayObject *book = part(QStringLiteral("mc_Show.mc_Wrong_Words"))) {
        book->setY(listHeight);
        listHeight += FunLayGroup(book, arr_WrongExam_Words, arr_WrongExam_Movie, false);
    }
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(listHeight);

    // The window runs from the frame's top, which FunShowAddWordsText puts at the text box's
    // bottom, down to ListFromBottom above the screen's bottom. A tall text box can shrink it to 0
    // but not below.
    const double windowHeight = std::max(0.0, Var_Basic::Screen_Show_Height - ListFromBottom - frame->y());
    frame->setHeight(windowHeight);
    clip->setMask(frame);
    for (MovieClip *button : {practiceButton(), dictationButton()}) {
        if (button)
            FunSetRunButton(button, boo_JugeCanDoExam ? Enabled : Disabled);
    }
    // Kept where it was dragged, within the bounds it can rest at now.
    clip->setY(Ass_Move::FunListPlace(clip->y(), frame->y(), listHeight, windowHeight));
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Wrong, frame->pos(), listHeight, windowHeight, this);
}

// Lays one group's tiles by the grid from FunLayTiles, whose places and widths run parallel to the
// words, and returns the height the group takes in the list. An empty group is hidden and takes no
// room.
double Face_LL_Wrong_WordsList::FunLayGroup(DisplayObject *group, const QStringList &words,
                                            QList<QPointer<MovieClip>> &tiles, bool typed)
{
    if (words.isEmpty()) {
        group->setVisible(false);
        return 0;
    }
    group->setVisible(true);
    const L::Grid grid = L::FunLayTiles(words);
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < words.size(); ++i) {
        auto *tile = library.createAs<MovieClip>(QStringLiteral("ll_Course_WordsList_Btn"));
        if (!tile)
            continue;
        tile->setPos(grid.places.at(i));
        FunSetTile(tile, words.at(i), grid.widths.at(i), typed, i);
        // One touch target: a press on the text or a mark is a press on the tile.
        tile->setMouseChildren(false);
        tile->addEventListener(EventType::PressStart, [this](Event &) {
            if (DisplayObject *clip = list())
                m_pressListY = clip->y();
        }, this);
        // Pressed with the list at 200 and released at 206, the move of 6 exceeds TapSlop and the
        // click is dropped; at 205 it still counts. The tap's method can rebuild the tiles, so
        // nothing here may use the tile after that call.
        tile->addEventListener(EventType::Click, [this, typed, i](Event &) {
            DisplayObject *clip = list();
            if (!clip || std::abs(clip->y() - m_pressListY) > TapSlop)
                return;
            if (typed)
                RegisterMovieBtn(i);
            else
                WrongMovieBtn(i);
        }, this);
        group->addChild(tile);
        tiles.append(tile);
    }
    // The box is 60 shorter than the grid and the back 15 taller: a grid of 200 gives a box of 140
    // and a group of 215.
    if (DisplayObject *box = group->childByName(QStringLiteral("mc_Box")))
        box->setHeight(grid.height - 60);
    const double height = grid.height + 15;
    if (DisplayObject *back = group->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    return height;
}

// Typed tiles carry the delete mark at all times, book tiles only while editing, and a passed book
// tile shows its pass mark only outside editing, so the two marks do not appear together. Call it
// once for a new tile: the delete mark is shifted from where it stands, and a second call would
// shift it again.
void Face_LL_Wrong_WordsList::FunSetTile(MovieClip *tile, const QString &words, double width, bool typed, int index)
{
    tile->gotoAndStop(typed ? TypedFrame : BookFrame);
    if (DisplayObject *back = tile->childByName(QStringLiteral("mc_Back")))
        back->setWidth(width);
    QRectF area = tile->hitArea();
    area.setWidth(width);
    tile->setHitArea(area);
    const bool passed = !typed && arr_WrongExam_Pass.value(index) == 1;
    const bool editing = int_Has_Edit == 1;
    if (DisplayObject *mark = tile->childByName(QStringLiteral("mc_Pass")))
        mark->setVisible(passed && !editing);
    if (auto *mark = tile->child<MovieClip>(QStringLiteral("mc_Delete"))) {
        // A tile 200 wide moves the mark 70 to the right of its designed place, one 90 wide 40 to
        // the left.
        mark->gotoAndStop(1);
        // It keeps its place at the tile's right edge.
        mark->setX(mark->x() + width - DesignTileWidth);
        mark->setVisible(typed || editing);
    }
    auto *field = tile->child<TextField>(QStringLiteral("txt_Words"));
    if (!field)
        return;
    field->setFieldSize(width, field->fieldHeight());
    SymbolLibrary &library = SymbolLibrary::instance();
    field->setColor(library.color(QStringLiteral("wordInk")));
    Ass_Text::FunAss(field, words);
    const QString target = typed ? QString() : arr_WrongExam_Word.value(index);
    // Mode 2 marks no single character. The empty check is needed for typed tiles and for the loop
    // below, where an empty target would match again at the same place without end.
    if (V::LL_StudyDetail == 2 || target.isEmpty())
        return;
    // Every place the target character stands in the phrase.
    for (qsizetype at = words.indexOf(target); at >= 0; at = words.indexOf(target, at + target.size()))
        field->setRangeColor(int(at), int(target.size()), library.color(QStringLiteral("targetInk")));
}

// --- the text box --------------------------------------------------------------

void Face_LL_Wrong_WordsList::FunSetText(const QString &text)
{
    if (TextField *field = textField())
        Ass_Text::FunAss(field, text);
}

void Face_LL_Wrong_WordsList::FunShowHint(bool shown)
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Add_Words.txt_Tips")), shown ? Hint : QString());
}

// Fits the screen to the text: the tidied text gives the height, the height the box's bottom, and
// that the top of the list and its window. FunShowWords must come last because it works out the
// window's height from the new top.
void Face_LL_Wrong_WordsList::FunShowAddWordsText()
{
    TextField *field = textField();
    if (!field)
        return;
    const QString text = L::FunHandleAddWordsText(field->text());
    if (text != field->text())
        FunSetText(text);
    // A text height of 40 gives a box of 102.3, the add button at 51.8 and a field of 65; with the
    // box at 100 the list starts at 202.3.
    const double h = Ass_Text::FunAssTextHeight(text, TextSize, field->fieldWidth());
    double boxBottom = 0;
    if (DisplayObject *box = part(QStringLiteral("mc_Add_Words"))) {
        const double boxHeight = 62.3 + h;
        if (DisplayObject *back = box->childByName(QStringLiteral("mc_Back")))
            back->setHeight(boxHeight);
        if (DisplayObject *add = box->childByName(QStringLiteral("btn_Add")))
            add->setY(boxHeight - 50.5);
        boxBottom = box->y() + boxHeight;
    }
    field->setFieldSize(field->fieldWidth(), h + 25);
    // The list goes back to the window's top, so earlier scrolling is lost here, while a plain
    // FunShowWords keeps it.
    if (DisplayObject *clip = list())
        clip->setY(boxBottom);
    if (DisplayObject *frame = window())
        frame->setY(boxBottom);
    FunShowWords();
}

// The caret is read before the text is rewritten and put back afterwards, cut to the new length in
// case tidying shortens the text: a caret at 7 in a text cut to 5 goes to 5. The focus is set
// again so typing can go on.
void Face_LL_Wrong_WordsList::FunTextChanged()
{
    TextField *field = textField();
    if (!field)
        return;
    const int caret = field->caretIndex();
    FunSetText(field->text());
    FunShowAddWordsText();
    field->setCaretIndex(std::min(caret, int(field->text().size())));
    field->setFocus();
}

// A typed tile has no data of its own: taking the word out of the text is what makes the tile
// vanish at the next drawing. The index is checked against the array the tiles were built from.
void Face_LL_Wrong_WordsList::RegisterMovieBtn(int index)
{
    TextField *field = textField();
    if (!field || index < 0 || index >= arr_RegisterExam_Words.size())
        return;
    const QString text = L::FunRemoveWord(field->text(), arr_RegisterExam_Words.at(index));
    FunSetText(text);
    FunShowHint(text.isEmpty());
    FunShowAddWordsText();
}

// Outside editing a tap copies the book's phrase into the text box; in editing it deletes the
// entry.
void Face_LL_Wrong_WordsList::WrongMovieBtn(int index)
{
    if (index < 0 || index >= int_WrongExam_Num)
        return;
    if (int_Has_Edit != 1) {
        TextField *field = textField();
        if (!field)
            return;
        FunSetText(L::FunAppendWord(field->text(), arr_WrongExam_Words.at(index)));
        FunShowHint(false);
        FunShowAddWordsText();
        return;
    }
    // Every entry with the tile's key goes, passed or not, shown or not.
    const L::Tile tile{arr_WrongExam_Id.at(index), arr_WrongExam_Sys.at(index), arr_WrongExam_Word.at(index),
                       arr_WrongExam_Words.at(index), arr_WrongExam_Pass.at(index)};
    DeleteWordsData data;
    // The ids are read from the book before the request is made, as FunEntriesOf gives indexes
    // into arrays that the deletion shortens. One tile can stand for several entries.
    for (int entry : L::FunEntriesOf(tile, V::LL_StudyDetail)) {
        data.deleteexamid.append(V::LL_WrongExam_Id.value(entry));
        data.deleteexamsys.append(V::LL_WrongExam_Sys.value(entry));
    }
    data.deleteexamnum = int(data.deleteexamid.size());
    // The request outlives the view: a refusal must put the words back
    // into the book even after the pupil has left.
    data.funfailure = [self = QPointer<Face_LL_Wrong_WordsList>(this)] {
        if (self)
            self->FunDeleteFailed();
    };
    new Net_LL_DeleteWrongWords(data);
    // The book is already without them.
    FunShowWords();
}

// The object can outlive its screen, so sprite_Wrong is tested first. The list is drawn again to
// bring the words back, and a tip that is already open stays instead of being replaced.
void Face_LL_Wrong_WordsList::FunDeleteFailed()
{
    if (!sprite_Wrong)
        return;
    FunShowWords();
    if (!sprite_Tips)
        FunShowTips({}, QStringLiteral("删除失败"));
}

// --- controls ------------------------------------------------------------------

void Face_LL_Wrong_WordsList::FunTopRightBtn()
{
    // Entering edit mode empties the text box, and both ways redraw the tiles, whose marks depend
    // on int_Has_Edit.
    if (int_Has_Edit != 1) {
        int_Has_Edit = 1;
        if (sprite_Top)
            sprite_Top->FunChangeRightBtn(QStringLiteral("保存"));
        const TextField *field = textField();
        const bool typed = field && !field->text().isEmpty();
        FunSetText(QString());
        FunShowHint(true);
        // The box shrinks back only when it held text.
        if (typed)
            FunShowAddWordsText();
        else
            FunShowWords();
        return;
    }
    int_Has_Edit = 0;
    if (sprite_Top)
        sprite_Top->FunChangeRightBtn(QStringLiteral("编辑"));
    // Nothing to send: every delete went out at its tap.
    FunShowWords();
}

// The flag is switched first because FunShowWords filters the tiles by it. Turning on plays frames
// 2 to 6, where the switch also rests; turning off plays 7 to the last and then jumps to 1.
void Face_LL_Wrong_WordsList::ShowHasPassBtn()
{
    V::LL_HasShow_Pass = V::LL_HasShow_Pass == 1 ? 0 : 1;
    if (V::LL_HasShow_Pass == 1)
        FunPlaySwitch(TurningOn, SwitchOn, SwitchOn);
    else if (MovieClip *toggle = passSwitch())
        FunPlaySwitch(TurningOff, toggle->totalFrames(), SwitchOff);
    FunShowWords();
    new Net_LL_ChangeShowPass;
}

// Steps the switch one frame a displayed frame from `from` to `to`, then
// rests at `rest`.
void Face_LL_Wrong_WordsList::FunPlaySwitch(int from, int to, int rest)
{
    MovieClip *toggle = passSwitch();
    if (!toggle)
        return;
    // A tap during a running movement drops its listener, so that two listeners do not step the
    // switch at once.
    if (m_switchListener)
        toggle->removeEventListener(std::exchange(m_switchListener, 0));
    toggle->gotoAndStop(from);
    m_switchListener = toggle->addEventListener(EventType::EnterFrame, [this, to, rest](Event &) {
        MovieClip *clip = passSwitch();
        if (!clip)
            return;
        // From 2 to 6 the switch shows 3, 4, 5 and 6 on the following frames. The frame after that
        // ends the movement, so the last picture is seen before the rest frame is set.
        if (clip->currentFrame() < to) {
            clip->gotoAndStop(clip->currentFrame() + 1);
            return;
        }
        clip->removeEventListener(std::exchange(m_switchListener, 0));
        clip->gotoAndStop(rest);
    }, this);
}

void Face_LL_Wrong_WordsList::FunSetRunButton(MovieClip *button, int frame)
{
    // A disabled button ignores every touch.
    button->gotoAndStop(boo_JugeCanDoExam ? frame : Disabled);
}

void Face_LL_Wrong_WordsList::FunRunTap(const QString &event)
{
    if (boo_JugeCanDoExam)
        dispatchEvent(event);
}

void Face_LL_Wrong_WordsList::FunExit()
{
    // Nothing leaves while a request is out.
    if (Show_Loading::isShown())
        return;
    // The back key and the arrow undo one step at a time: an open chooser is closed first, and
    // only with none open does the screen ask to leave.
    if (!arr_ChooseWord_Movie.isEmpty() || (chooseWordPanel() && chooseWordPanel()->isVisible())) {
        FunRemoveChooseWord();
        return;
    }
    if (choosePinyinPanel() && choosePinyinPanel()->isVisible()) {
        FunRemoveChoosePinyin();
        // In character mode the targets can be chosen again.
        if (V::LL_StudyDetail != 2)
            FunShowChooseWord();
        return;
    }
    dispatchEvent(FaceEvent::FunExit);
}

// Called again after a tip or the delete panel closes, to make FunExit the back-key handler once
// more.
void Face_LL_Wrong_WordsList::FunRegisterExitKey()
{
    holdBackKey([this] { FunExit(); });
}

// over runs when the tip is closed through either of its two callbacks; a new tip replacing an
// open one drops it. It is taken out of fun_TipsOver before it is called, so it can open another
// tip with its own follow-up without the two mixing.
void Face_LL_Wrong_WordsList::FunShowTips(Callback over, const QString &text)
{
    ViewKit::FunTakeDown(sprite_Tips, this);
    fun_TipsOver = std::move(over);
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        FunRegisterExitKey();
        if (const Callback then = std::exchange(fun_TipsOver, {}))
            then();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, close, close);
}

// --- registering missed words ----------------------------------------------------

void Face_LL_Wrong_WordsList::AddWordsBtn()
{
    TextField *field = textField();
    if (!field)
        return;
    if (field->text().isEmpty()) {
        FunShowTips({}, QStringLiteral("请先输入您听写的错词"));
        return;
    }
    // The last word counts as finished.
    if (!field->text().endsWith(QLatin1Char(' '))) {
        FunSetText(field->text() + QLatin1Char(' '));
        FunShowAddWordsText();
    }
    // The plan splits the text into words to be added, which go through the choosers, and changes
    // that already carry an id and go straight into the upload.
    const WrongRegistration::Plan plan = WrongRegistration::FunPlan(field->text());
    arr_AddExam_Words = plan.words;
    int_AddExam_Num = int(arr_AddExam_Words.size());
    // Each new word starts with its first character as target. arr_AddExam_ChooseWord holds the
    // index and arr_AddExam_Word the character, and both must change together.
    arr_AddExam_ChooseWord = QList<int>(int_AddExam_Num, 0);
    arr_AddExam_Word.clear();
    for (const QString &words : std::as_const(arr_AddExam_Words))
        arr_AddExam_Word.append(P::FunCharacters(words).value(0));
    arr_AddExam_Pinyin.clear();
    arr_ChangeExam_Id.clear();
    arr_ChangeExam_Sys.clear();
    arr_ChangeExam_Words.clear();
    for (const WrongRegistration::Change &change : plan.changes) {
        arr_ChangeExam_Id.append(change.id);
        arr_ChangeExam_Sys.append(change.sys);
        arr_ChangeExam_Words.append(change.words);
    }
    int_ChangeExam_Num = int(arr_ChangeExam_Id.size());

    // With no new word the changes go up at once; in mode 2 the phrase needs no target, so the
    // chooser is skipped.
    if (int_AddExam_Num == 0)
        FunChangeExamPass();
    else if (V::LL_StudyDetail == 2)
        FunSearchWrongExam();
    else
        FunShowChooseWord();
}

// Shared by both choosers. It shows the panel, sizes its back and window to the screen and puts
// the content at the window's top. The returned scroller is null when the window or the content is
// missing.
QPointer<Ass_Move> Face_LL_Wrong_WordsList::FunLayChooser(DisplayObject *panel, double contentHeight)
{
    const double height = Var_Basic::Screen_Show_Height;
    panel->setVisible(true);
    if (DisplayObject *back = panel->childByName(QStringLiteral("mc_Back")))
        back->setHeight(std::max(0.0, height - PanelBackFromBottom));
    DisplayObject *frame = panel->childByName(QStringLiteral("mc_Mask"));
    DisplayObject *content = panel->childByName(QStringLiteral("mc_Show"));
    if (!frame || !content)
        return nullptr;
    const double windowHeight = std::max(0.0, height - PanelWindowFromBottom);
    frame->setHeight(windowHeight);
    if (DisplayObject *back = content->childByName(QStringLiteral("mc_Back")))
        back->setHeight(contentHeight);
    content->setPos(frame->pos());
    content->setMask(frame);
    return Ass_Move::FunVerticalList(content, panel, frame->pos(), contentHeight, windowHeight, this);
}

// Rebuilds the rows from the arr_AddExam arrays, which keep the targets, so it serves the first
// opening, the way back from the readings and the redraw after a deletion.
void Face_LL_Wrong_WordsList::FunShowChooseWord()
{
    FunRemoveChooseWord();
    DisplayObject *panel = chooseWordPanel();
    if (!panel)
        return;
    move_ChooseWord = FunLayChooser(panel, int_AddExam_Num * P::TileStep);
    DisplayObject *content = panel->childByName(QStringLiteral("mc_Show"));
    if (!content)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < int_AddExam_Num; ++i) {
        DisplayObject *item = library.create(QStringLiteral("ll_Wrong_ChooseWord_Item"));
        if (!item)
            continue;
        item->setY(i * P::TileStep);
        content->addChild(item);
        arr_ChooseWord_Movie.append(item);
        // The press on a row starts the long-press timer and the release stops it, so only a
        // finger held down opens the delete question.
        item->addEventListener(EventType::PressStart, [this, i](Event &) { FunChooseWordPress(i); }, this);
        item->addEventListener(EventType::PressEnd, [this](Event &) {
            if (timer_MouseDown)
                timer_MouseDown->stop();
        }, this);
        for (int k = 0; k < P::MaxBoxes; ++k) {
            auto *slot = item->childByName(QStringLiteral("mc_Word%1").arg(k));
            if (!slot)
                continue;
            slot->setMouseChildren(false);
            if (auto *back = slot->child<MovieClip>(QStringLiteral("mc_Back"))) {
                slot->addEventListener(EventType::PressStart, [back](Event &) { back->gotoAndStop(Pressed); }, this);
                slot->addEventListener(EventType::PressEnd, [back](Event &) { back->gotoAndStop(Enabled); }, this);
            }
            // The click that ends a long press is ignored, or holding a word to delete it would
            // also change its target. A box past the word's last character does nothing.
            slot->addEventListener(EventType::Click, [this, i, k](Event &) {
                if (m_longPressed || i >= int_AddExam_Num)
                    return;
                const QStringList characters = P::FunCharacters(arr_AddExam_Words.at(i));
                if (k >= characters.size())
                    return;
                arr_AddExam_ChooseWord[i] = k;
                arr_AddExam_Word[i] = characters.at(k);
                FunSetChooseWordItem(i);
            }, this);
        }
        FunSetChooseWordItem(i);
    }
}

void Face_LL_Wrong_WordsList::FunSetChooseWordItem(int index)
{
    DisplayObject *item = arr_ChooseWord_Movie.value(index);
    if (!item)
        return;
    // A longer word shows its first characters; it is registered whole.
    const QStringList characters = P::FunCharacters(arr_AddExam_Words.value(index)).mid(0, P::MaxBoxes);
    const int shown = int(characters.size());
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int k = 0; k < P::MaxBoxes; ++k) {
        DisplayObject *slot = item->childByName(QStringLiteral("mc_Word%1").arg(k));
        if (!slot)
            continue;
        slot->setVisible(k < shown);
        if (k >= shown)
            continue;
        // The drawn box is scaled from its design size and centred in the row: a box of 72 by 80
        // gets the scale 0.8 both ways, and with a row step of 120 it would stand at (120 - 80) /
        // 2 = 20.
        const P::Box box = P::FunBox(shown, k);
        slot->setX(box.left);
        slot->setY((P::TileStep - box.height) / 2);
        slot->setScaleX(box.width / SlotWidth);
        slot->setScaleY(box.height / SlotHeight);
        auto *field = slot->child<TextField>(QStringLiteral("txt_Word"));
        if (!field)
            continue;
        const bool target = k == arr_AddExam_ChooseWord.value(index);
        field->setColor(library.color(target ? QStringLiteral("targetInk") : QStringLiteral("wordInk")));
        Ass_Text::FunAss(field, characters.at(k));
    }
}

// One timer serves all rows, so the pressed row is kept in int_DeleteNum, which the timer reads
// when it fires. m_longPressed is reset at each press, or a click after an earlier long press
// would be ignored.
void Face_LL_Wrong_WordsList::FunChooseWordPress(int index)
{
    m_longPressed = false;
    if (!timer_MouseDown) {
        timer_MouseDown = new ClockTimer(P::LongPressMs, true, this);
        connect(timer_MouseDown, &ClockTimer::timeout, this, [this] {
            m_longPressed = true;
            FunShowDeleteTips(int_DeleteNum);
        });
    }
    int_DeleteNum = index;
    timer_MouseDown->start();
}

// The timer is stopped first so a held press cannot ask for a deletion after its row is gone. The
// words and targets stay in the arrays for the next step or a reopening.
void Face_LL_Wrong_WordsList::FunRemoveChooseWord()
{
    if (timer_MouseDown)
        timer_MouseDown->stop();
    ViewKit::FunTakeDownAll(arr_ChooseWord_Movie, this);
    Ass_Move::FunTakeDown(move_ChooseWord);
    if (DisplayObject *panel = chooseWordPanel())
        panel->setVisible(false);
}

void Face_LL_Wrong_WordsList::FunShowDeleteTips(int index)
{
    FunRemoveDeleteTips();
    if (index < 0 || index >= int_AddExam_Num)
        return;
    int_DeleteNum = index;
    sprite_DeleteTips = openDeletePanel(QStringLiteral("ll_Delete_Tips"), QStringLiteral("删除所选的词语"),
                                        [this] { FunRemoveDeleteTips(); }, [this] { FunDeleteAddExam(); });
}

void Face_LL_Wrong_WordsList::FunRemoveDeleteTips()
{
    if (!sprite_DeleteTips)
        return;
    closeDeletePanel(sprite_DeleteTips);
    if (screen())
        FunRegisterExitKey();
}

// The three arrays lose the same index, which keeps them parallel: words A, B, C with targets 0,
// 1, 0 become A, C with 0, 0 when index 1 goes. With no word left the chooser reopens empty, and
// its confirm button leads to the case of none in FunSearchWrongExam.
void Face_LL_Wrong_WordsList::FunDeleteAddExam()
{
    const int index = int_DeleteNum;
    FunRemoveDeleteTips();
    FunRemoveChooseWord();
    if (index < 0 || index >= int_AddExam_Num)
        return;
    // The others keep their order and their targets; the text stays.
    arr_AddExam_Words.removeAt(index);
    arr_AddExam_ChooseWord.removeAt(index);
    arr_AddExam_Word.removeAt(index);
    int_AddExam_Num = int(arr_AddExam_Words.size());
    int_DeleteNum = -1;
    FunShowChooseWord();
}

void Face_LL_Wrong_WordsList::FunSearchWrongExam()
{
    // Every new word deleted: the book's entries go up alone.
    if (int_AddExam_Num == 0) {
        if (int_ChangeExam_Num > 0)
            FunChangeExamPass();
        return;
    }
    Show_Loading::FunShow(QStringLiteral("搜索字词..."));
    // The words go out in one comma-separated string in array order, which the answer's positions
    // are later matched against.
    auto *search = new Net_LL_AddWords_Search(arr_AddExam_Words.join(QLatin1Char(',')), {}, {}, this);
    search->fun_Success = [this, search] {
        Show_Loading::FunRemove();
        FunSearchAnswered(*search);
    };
    search->fun_Failure = [this] {
        Show_Loading::FunRemove();
        FunRegisterFailed();
    };
}

// Decides between a straight path and the reading chooser. An answer that needs no choice goes on
// to the same two calls as the chooser's confirm button, with reading 0 taken for each character.
void Face_LL_Wrong_WordsList::FunSearchAnswered(const Net_LL_AddWords_Search &search)
{
    // Readings are taken by position: an answer for other words, or one
    // without a reading for some character, cannot be used.
    if (!WrongRegistration::FunReplyFits(arr_AddExam_Words, search.arr_Word, search.arr_Word_PinyinNum)) {
        FunRegisterFailed();
        return;
    }
    int_Search_Words_Num = search.int_Words_Num;
    arr_Search_Word_Num = search.arr_Word_Num;
    arr_Search_Word = search.arr_Word;
    arr_Search_Word_PinyinNum = search.arr_Word_PinyinNum;
    arr_Search_Word_Pinyin = search.arr_Word_Pinyin;
    arr_Now_ChoosePinyin.clear();
    for (const QStringList &characters : std::as_const(arr_Search_Word))
        arr_Now_ChoosePinyin.append(QList<int>(characters.size(), 0));
    if (!search.boo_Juge_ChoosePinyin) {
        FunComposePinyin();
        FunAddWrongExam();
        return;
    }
    FunShowChoosePinyin();
}

// Each row names a word and a character in the arr_Search arrays. The heights are summed before
// FunLayChooser, which needs the total, and the loop below uses the same heights to place the
// rows.
void Face_LL_Wrong_WordsList::FunShowChoosePinyin()
{
    FunRemoveChoosePinyin();
    DisplayObject *panel = choosePinyinPanel();
    if (!panel)
        return;
    arr_ChoosePinyin_Row = P::FunPinyinRows(arr_Search_Word, arr_Search_Word_PinyinNum);
    int_ChoosePinyin_Num = int(arr_ChoosePinyin_Row.size());
    double contentHeight = 0;
    for (const P::PinyinRow &row : std::as_const(arr_ChoosePinyin_Row))
        contentHeight += P::FunRowHeight(arr_Search_Word_PinyinNum.at(row.word).at(row.character));
    move_ChoosePinyin = FunLayChooser(panel, contentHeight);
    DisplayObject *content = panel->childByName(QStringLiteral("mc_Show"));
    if (!content)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    double y = 0;
    for (int r = 0; r < int_ChoosePinyin_Num; ++r) {
        const P::PinyinRow row = arr_ChoosePinyin_Row.at(r);
        DisplayObject *item = library.create(QStringLiteral("ll_AddWords_ChoosePinyin_Item"));
        if (!item)
            continue;
        item->setY(y);
        y += P::FunRowHeight(arr_Search_Word_PinyinNum.at(row.word).at(row.character));
        content->addChild(item);
        arr_ChoosePinyin_Movie.append(item);
        for (int k = 0; k < P::MaxReadings; ++k) {
            DisplayObject *slot = item->childByName(QStringLiteral("mc_Pinyin%1").arg(k));
            if (!slot)
                continue;
            slot->setMouseChildren(false);
            // The tap can choose only a reading the character has. FunChoosePinyin gets the
            // choices for all words, and then this row is drawn again.
            slot->addEventListener(EventType::Click, [this, r, k](Event &) {
                const P::PinyinRow tapped = arr_ChoosePinyin_Row.value(r);
                if (k >= arr_Search_Word_PinyinNum.value(tapped.word).value(tapped.character))
                    return;
                P::FunChoosePinyin(arr_Now_ChoosePinyin, arr_Search_Word, tapped, k);
                FunSetChoosePinyinItem(r);
            }, this);
            if (auto *back = slot->child<MovieClip>(QStringLiteral("mc_Back"))) {
                slot->addEventListener(EventType::PressStart, [back](Event &) { back->gotoAndStop(Pressed); }, this);
                // The chosen reading rests on the pressed frame, so a release redraws the row from
                // the stored choice instead of setting the enabled frame.
                slot->addEventListener(EventType::PressEnd, [this, r](Event &) { FunSetChoosePinyinItem(r); }, this);
            }
        }
        FunSetChoosePinyinItem(r);
    }
}

void Face_LL_Wrong_WordsList::FunSetChoosePinyinItem(int r)
{
    DisplayObject *item = arr_ChoosePinyin_Movie.value(r);
    if (!item || r >= arr_ChoosePinyin_Row.size())
        return;
    const P::PinyinRow row = arr_ChoosePinyin_Row.at(r);
    const QStringList &characters = arr_Search_Word.at(row.word);
    const QString character = characters.value(row.character);
    const QStringList &readings = arr_Search_Word_Pinyin.at(row.word).at(row.character);
    const int chosen = arr_Now_ChoosePinyin.value(row.word).value(row.character);
    const double height = P::FunRowHeight(int(readings.size()));
    SymbolLibrary &library = SymbolLibrary::instance();
    const QColor target = library.color(QStringLiteral("targetInk"));
    const QColor ink = library.color(QStringLiteral("wordInk"));
    if (DisplayObject *back = item->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    if (auto *field = item->child<TextField>(QStringLiteral("txt_Words"))) {
        const QString words = characters.join(QString());
        // A row 100 high with a text of 43 gives a field of 43 + 7 = 50, placed at (100 - 50) / 2
        // = 25.
        const double textHeight = Ass_Text::FunAssTextHeight(words, ReadingText, field->fieldWidth()) + 7;
        field->setFieldSize(field->fieldWidth(), textHeight);
        field->setY((height - textHeight) / 2);
        field->setColor(ink);
        Ass_Text::FunAss(field, words);
        // The position counts QString units, and each place where the character occurs in the word
        // is coloured, not only the one this row stands for.
        int at = 0;
        for (const QString &each : characters) {
            if (each == character)
                field->setRangeColor(at, int(each.size()), target);
            at += int(each.size());
        }
    }
    for (int k = 0; k < P::MaxReadings; ++k) {
        DisplayObject *slot = item->childByName(QStringLiteral("mc_Pinyin%1").arg(k));
        if (!slot)
            continue;
        slot->setVisible(k < readings.size());
        if (k >= readings.size())
            continue;
        if (auto *back = slot->child<MovieClip>(QStringLiteral("mc_Back")))
            back->gotoAndStop(k == chosen ? Pressed : Enabled);
        if (auto *field = slot->child<TextField>(QStringLiteral("txt_Pinyin"))) {
            field->setColor(k == chosen ? target : ink);
            Ass_Text::FunAss(field, readings.at(k));
        }
    }
}

void Face_LL_Wrong_WordsList::FunRemoveChoosePinyin()
{
    ViewKit::FunTakeDownAll(arr_ChoosePinyin_Movie, this);
    Ass_Move::FunTakeDown(move_ChoosePinyin);
    int_ChoosePinyin_Num = 0;
    if (DisplayObject *panel = choosePinyinPanel())
        panel->setVisible(false);
}

// Takes the chosen reading of each character and lets FunReadingText make the word's text from
// them and the target's index. A missing choice counts as 0, the first reading. The list is
// rebuilt from empty, so it stays parallel to arr_AddExam_Words.
void Face_LL_Wrong_WordsList::FunComposePinyin()
{
    arr_AddExam_Pinyin.clear();
    for (int w = 0; w < int_AddExam_Num; ++w) {
        const QList<QStringList> &readings = arr_Search_Word_Pinyin.value(w);
        const QList<int> &chosen = arr_Now_ChoosePinyin.value(w);
        QStringList picked;
        for (int c = 0; c < readings.size(); ++c)
            picked.append(readings.at(c).value(chosen.value(c)));
        arr_AddExam_Pinyin.append(P::FunReadingText(picked, arr_AddExam_ChooseWord.value(w)));
    }
}

void Face_LL_Wrong_WordsList::FunAddWrongExam()
{
    Show_Loading::FunShow(QStringLiteral("搜索字词..."));
    AddWrongWordsData data;
    data.addexamnum = int_AddExam_Num;
    data.addexamword = arr_AddExam_Word;
    data.addexamwords = arr_AddExam_Words;
    data.addexampinyin = arr_AddExam_Pinyin;
    // The book takes the words whether or not the screen is still there.
    auto *request = new Net_LL_AddWrongWords(data);
    // The callbacks hold only a weak pointer to the screen, so an answer after the screen's end
    // still clears the loading notice and then stops.
    const QPointer<Face_LL_Wrong_WordsList> self(this);
    request->fun_Success = [self, request] {
        Show_Loading::FunRemove();
        if (!self)
            return;
        // The new entries join the changes found in the text, with the ids the answer gives and
        // sys 0: 2 changes and 3 added words make one upload of 5.
        for (int i = 0; i < request->arr_AddExam_Id.size(); ++i) {
            self->arr_ChangeExam_Id.append(request->arr_AddExam_Id.at(i));
            self->arr_ChangeExam_Sys.append(0);
            self->arr_ChangeExam_Words.append(request->arr_AddExam_Words.value(i));
        }
        self->int_ChangeExam_Num = int(self->arr_ChangeExam_Id.size());
        self->FunChangeExamPass();
    };
    request->fun_Failure = [self] {
        Show_Loading::FunRemove();
        if (self)
            self->FunRegisterFailed();
    };
}

// Last step of registering. It gathers the parallel arrays into one list, old entries and new ones
// together. The text box is cleared only once the upload has succeeded, so a failure leaves the
// words to be sent again.
void Face_LL_Wrong_WordsList::FunChangeExamPass()
{
    Show_Loading::FunShow(QStringLiteral("上传答题信息..."));
    QList<WrongRegistration::Change> changes;
    for (int i = 0; i < int_ChangeExam_Num; ++i)
        changes.append({arr_ChangeExam_Id.at(i), arr_ChangeExam_Sys.at(i), arr_ChangeExam_Words.at(i)});
    ListenUpData data = WrongRegistration::FunUpData(changes);
    const QPointer<Face_LL_Wrong_WordsList> self(this);
    data.funsuccess = [self] {
        Show_Loading::FunRemove();
        // The object may still exist after its screen is taken down, so both are tested before the
        // text is touched.
        if (!self || !self->screen())
            return;
        self->FunSetText(QString());
        self->FunShowHint(true);
        self->FunShowAddWordsText();
    };
    data.funfailure = [self] {
        Show_Loading::FunRemove();
        if (self)
            self->FunRegisterFailed();
    };
    new Net_LL_WrongSituation(data);
}

void Face_LL_Wrong_WordsList::FunRegisterFailed()
{
    // The text stays; a new tap on the add button starts over.
    if (screen())
        FunShowTips({}, Failed);
}
