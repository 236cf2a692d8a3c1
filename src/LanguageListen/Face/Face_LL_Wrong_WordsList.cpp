#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"

#include "LanguageListen/DeleteWordsData.h"
#include "LanguageListen/Net/Net_LL_ChangeShowPass.h"
#include "LanguageListen/Net/Net_LL_DeleteWrongWords.h"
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
#include <cmath>

namespace {

using V = Var_LanguageListen;
using L = WrongBookLayout;

const QString Hint = QStringLiteral("可输入多个词语，空格分开");
constexpr int Enabled = 1;
constexpr int Pressed = 2;
constexpr int Disabled = 3;
constexpr int TypedFrame = 1;
constexpr int BookFrame = 3;
constexpr int SwitchOff = 1;
constexpr int SwitchOn = 6;
constexpr int TurningOn = 2;
constexpr int TurningOff = 7;
// The tile symbol's own width, which its delete mark is placed for.
constexpr double DesignTileWidth = 130;
// A list carried further than this under a press is a drag, not a tap.
constexpr double TapSlop = 5;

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

    // Registering typed words comes with its choosers; until then their
    // panels and the add button stay hidden.
    for (const QString &path : {QStringLiteral("mc_ChooseWord"), QStringLiteral("mc_ChoosePinyin"),
                                QStringLiteral("mc_Add_Words.btn_Add")}) {
        if (DisplayObject *hidden = part(path))
            hidden->setVisible(false);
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
    if (TextField *field = textField()) {
        field->addEventListener(EventType::Change, [this](Event &) { FunTextChanged(); }, this);
        field->addEventListener(EventType::FocusIn, [this](Event &) { FunShowHint(false); }, this);
        field->addEventListener(EventType::FocusOut, [this](Event &) {
            if (TextField *box = textField(); box && box->text().isEmpty())
                FunShowHint(true);
        }, this);
    }
}

void Face_LL_Wrong_WordsList::FunRemove()
{
    if (!sprite_Wrong)
        return;
    for (DisplayObject *object : {static_cast<DisplayObject *>(practiceButton()),
                                  static_cast<DisplayObject *>(dictationButton()),
                                  static_cast<DisplayObject *>(passSwitch()), static_cast<DisplayObject *>(textField())}) {
        if (object)
            object->removeEventListeners(this);
    }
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
    ViewKit::FunTakeDownAll(arr_RegisterExam_Movie, this);
    ViewKit::FunTakeDownAll(arr_WrongExam_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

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
    if (DisplayObject *box = group->childByName(QStringLiteral("mc_Box")))
        box->setHeight(grid.height - 60);
    const double height = grid.height + 15;
    if (DisplayObject *back = group->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    return height;
}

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

void Face_LL_Wrong_WordsList::FunShowAddWordsText()
{
    TextField *field = textField();
    if (!field)
        return;
    const QString text = L::FunHandleAddWordsText(field->text());
    if (text != field->text())
        FunSetText(text);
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
    if (DisplayObject *clip = list())
        clip->setY(boxBottom);
    if (DisplayObject *frame = window())
        frame->setY(boxBottom);
    FunShowWords();
}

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
    if (m_switchListener)
        toggle->removeEventListener(std::exchange(m_switchListener, 0));
    toggle->gotoAndStop(from);
    m_switchListener = toggle->addEventListener(EventType::EnterFrame, [this, to, rest](Event &) {
        MovieClip *clip = passSwitch();
        if (!clip)
            return;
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
    // The choosers of the registration close first once they exist.
    dispatchEvent(FaceEvent::FunExit);
}

void Face_LL_Wrong_WordsList::FunRegisterExitKey()
{
    holdBackKey([this] { FunExit(); });
}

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
