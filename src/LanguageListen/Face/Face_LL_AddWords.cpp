/*
 * Leads from typed text to stored dictation words through three panels, with m_panel telling which
 * is up. A search fills the arr_Search_ arrays, and the reading chooser comes in between only when
 * some character has several readings. FunWordsFromSearch then copies the outcome into the
 * arr_Word arrays, their recordings are loaded, and step 2 lets the user pick targets, listen and
 * delete before the words are sent. Arrays of one group share their index and have to change
 * together. The requests answer later; m_search, m_loadingSounds and m_adding mark what is under
 * way.
 */
#include "LanguageListen/Face/Face_LL_AddWords.h"

#include "LanguageListen/AddWordsData.h"
#include "LanguageListen/AddWordsSoundData.h"
#include "LanguageListen/Ass/WordPicking.h"
#include "LanguageListen/Net/Net_LL_AddWords.h"
#include "LanguageListen/Net/Net_LL_AddWords_Search.h"
#include "LanguageListen/Net/Net_LL_SoundLoader.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Clock.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <QColor>

#include <algorithm>

namespace {

using V = Var_LanguageListen;

const QString ItemSymbol = QStringLiteral("ll_AddWords_ChooseWord_Item");
const QString PinyinSymbol = QStringLiteral("ll_AddWords_ChoosePinyin_Item");
const QString DeleteSymbol = QStringLiteral("ll_Delete_Tips");
const QColor Highlight(0x00, 0x66, 0xCC);
const QColor Plain(0x33, 0x33, 0x33);
const QChar Blank(u' ');

// The value of int_Do_Detail under which the user picks a target character. Under other values the
// clicks on boxes are ignored and the target stays the first character.
constexpr int CharacterMode = 1;
constexpr double CharacterModeTop = 190;
constexpr double PhraseModeTop = 80;
constexpr double ChooserTop = 80;
// Room below each list for its buttons.
constexpr double ChooserFoot = 250;
constexpr double Step2Foot = 280;
constexpr double ButtonX = 80;
constexpr double ButtonStep = 104;
constexpr double BoxWidth = 90;
constexpr double BoxHeight = 100;
constexpr double PhraseSoundY = 86;
constexpr double PhraseSoundHighY = 56;
// Frames of the sound buttons: playing starts from frame 2 and comes to rest there again.
constexpr int Silent = 1;
constexpr int Playable = 2;

int soundFrame(int state)
{
    return state == RecordingState::Loaded ? Playable : Silent;
}

// Every occurrence of `character` in the field's text in the highlight colour.
void markCharacter(TextField *field, const QStringList &characters, const QString &character)
{
    // Counts UTF-16 units, not characters: a surrogate pair ahead of the target moves its range by
    // 2. The field must hold exactly these characters joined.
    int at = 0;
    for (const QString &c : characters) {
        if (c == character)
            field->setRangeColor(at, int(c.size()), Highlight);
        at += int(c.size());
    }
}

} // namespace

Face_LL_AddWords::Face_LL_AddWords(DisplayObject *parent)
    : SymbolScreen(parent)
{
    // One timer serves all tiles; int_DeleteNum says which was pressed when it fires.
    timer_MouseDown = new ClockTimer(WordPicking::LongPressMs, true, this);
    connect(timer_MouseDown, &ClockTimer::timeout, this, [this] { FunShowDeleteTips(); });
}

Face_LL_AddWords::~Face_LL_AddWords() = default;

// Tidies typed text into words parted by single blanks. Commas and bars count as blanks, leading
// blanks go, runs shrink to one, and a trailing blank after a word stays so that the next word can
// be typed. Words longer than MaxWordChars are cut into parts.
QString Face_LL_AddWords::FunHandleAddWords(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString blanked = text;
    blanked.replace(QLatin1Char(','), Blank);
    blanked.replace(QLatin1Char('|'), Blank);
    const QStringList pieces = blanked.split(Blank);
    QStringList words;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const QStringList characters = WordPicking::FunCharacters(pieces.at(p));
        const qsizetype length = characters.size();
        if (length == 0) {
            // Only an empty last piece is kept: "ab " splits into ab and an empty piece, and
            // joining the two brings the final blank back. A lone blank gives one empty word and
            // so an empty text.
            if (p + 1 == pieces.size())
                words.append(QString());
            continue;
        }
        if (length <= MaxWordChars) {
            words.append(pieces.at(p));
            continue;
        }
        // Rounds up to the number of parts needed. Were the limit 4, 5 characters would give n = 2
        // and size 3, so parts of 3 and 2 rather than 4 and 1. The last part takes the rest and is
        // never empty, because n - 1 parts of at most the limit hold fewer than length characters.
        const qsizetype n = (length + MaxWordChars - 1) / MaxWordChars;
        const qsizetype size = std::min<qsizetype>(MaxWordChars, length / n + 1);
        qsizetype at = 0;
        for (qsizetype k = 0; k + 1 < n; ++k, at += size)
            words.append(characters.mid(at, size).join(QString()));
        words.append(characters.mid(at).join(QString()));
    }
    QString result;
    for (qsizetype w = 0; w + 1 < words.size(); ++w)
        result += words.at(w) + Blank;
    if (!words.isEmpty())
        result += words.last();
    return result;
}

TextField *Face_LL_AddWords::inputField() const
{
    return part<TextField>(QStringLiteral("mc_Step1.txt_Add_Words"));
}

TextField *Face_LL_AddWords::tipsField() const
{
    return part<TextField>(QStringLiteral("mc_Step1.txt_Tips"));
}

double Face_LL_AddWords::FunStepTop() const
{
    return int_Do_Detail == CharacterMode ? CharacterModeTop : PhraseModeTop;
}

double Face_LL_AddWords::FunPinyinWindow() const
{
    return Var_Basic::Screen_Show_Height - ChooserFoot - ChooserTop;
}

double Face_LL_AddWords::FunStep2Window() const
{
    // Depends on the mode through FunStepTop: the step starts lower in character mode, so its
    // window is shorter by the same amount, 190 - 80 = 110.
    return Var_Basic::Screen_Show_Height - Step2Foot - FunStepTop();
}

// --- showing and leaving -------------------------------------------------------------

void Face_LL_AddWords::FunShow()
{
    buildScreen(QStringLiteral("ll_AddWords"));
    layFormBackdrop();
    FunHoldBack();
    // Taken once per showing and needed by the layout below, so it has to come before FunLayout. A
    // later change of the shared value does not reach this screen until it is shown again.
    int_Do_Detail = V::LL_StudyDetail;
    if (TextField *field = inputField()) {
        field->setFontSize(TextSize);
        field->setText(QString());
    }
    FunLayout();
    showTopBar({QStringLiteral("添加听写生字"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    // Made at y 0 for now; FunLayoutStep1 moves it beneath the text when FunShowStep1 runs.
    if (DisplayObject *step1 = part(QStringLiteral("mc_Step1")))
        btn_Search = ViewKit::FunCaptionButton(step1, {ButtonX, 0}, QStringLiteral("下一步"), this,
                                               [this] { FunSearchWords(); });
    if (DisplayObject *chooser = part(QStringLiteral("mc_Choose_Pinyin")))
        btn_CheckPinyin = ViewKit::FunCaptionButton(chooser, {ButtonX, FunPinyinWindow() + 60},
                                                    QStringLiteral("确  定"), this, [this] { CheckPinyinBtn(); });
    if (DisplayObject *buttons = part(QStringLiteral("mc_Step2.mc_Show_Btn"))) {
        buttons->setY(FunStep2Window() + 30);
        btn_Last = ViewKit::FunCaptionButton(buttons, {ButtonX, 0}, QStringLiteral("上一步"), this,
                                             [this] { FunExit(); });
        btn_AddWords = ViewKit::FunCaptionButton(buttons, {ButtonX, ButtonStep}, QStringLiteral("确  定"), this,
                                                 [this] { FunAddWords(); });
    }
    FunShowStep1();
    if (TextField *field = inputField())
        field->addEventListener(EventType::Change, [this](Event &) { ChangeAddWordsText(); }, this);
    // The release ends a long press wherever it happens.
    if (Stage *stage = Stage::instance(); stage && stage->root())
        m_releaseListener = stage->root()->addEventListener(EventType::PointerUp, [this](Event &) {
            timer_MouseDown->stop();
        }, this);
}

void Face_LL_AddWords::FunRemove()
{
    // Stopped first, so that a press still held cannot open the delete panel on a screen that is
    // going.
    timer_MouseDown->stop();
    // This listener sits on the stage's root, outside the screen, so taking the screen down would
    // not end it.
    if (Stage *stage = Stage::instance(); stage && stage->root() && m_releaseListener)
        stage->root()->removeEventListener(m_releaseListener);
    m_releaseListener = 0;
    if (TextField *field = screen() ? inputField() : nullptr)
        field->removeEventListeners(this);
    for (QPointer<MovieClip> *button : {&btn_Search, &btn_CheckPinyin, &btn_Last, &btn_AddWords}) {
        if (*button)
            (*button)->removeEventListeners(this);
        *button = nullptr;
    }
    // Done here whatever the panel, as FunRemoveRows and FunRemoveTiles take the mover down only
    // while their own panel is up.
    Ass_Move::FunTakeDown(m_move);
    FunRemoveRows();
    FunRemoveTiles();
    if (sprite_DeleteTips) {
        sprite_DeleteTips->removeEventListeners(this);
        sprite_DeleteTips->destroyLater();
    }
    if (sprite_Tips) {
        sprite_Tips->removeEventListeners(this);
        sprite_Tips->FunRemove();
        sprite_Tips->destroyLater();
    }
    // With no panel up, FunExit, a long press and the confirm buttons of the later panels do
    // nothing.
    m_panel = Panel::None;
    takeDownScreen();
}

void Face_LL_AddWords::FunHoldBack()
{
    holdBackKey([this] { FunExit(); });
}

void Face_LL_AddWords::FunExit()
{
    // The recordings' loader still reports to this screen; leaving or
    // stepping back meanwhile would leave that report nowhere to go.
    if (m_loadingSounds || m_adding)
        return;
    switch (m_panel) {
    case Panel::Step1:
        dispatchEvent(FaceEvent::FunExit);
        break;
    case Panel::ChoosePinyin:
        // The rows go while m_panel still says ChoosePinyin, because FunRemoveRows looks at it to
        // tell whether the mover is its own. The tiles of step 2 follow the same order.
        FunRemoveRows();
        FunShowStep1();
        break;
    case Panel::Step2:
        FunRemoveTiles();
        // Step 2 was reached through the chooser only if some character had several readings.
        // Passing false keeps the readings chosen there.
        if (boo_Juge_ChoosePinyin)
            FunShowChoosePinyin(false);
        else
            FunShowStep1();
        break;
    case Panel::None:
        break;
    }
}

void Face_LL_AddWords::FunLayout()
{
    const double top = FunStepTop();
    const bool character = int_Do_Detail == CharacterMode;
    if (DisplayObject *explanation = part(QStringLiteral("mc_Explanation")))
        explanation->setVisible(character);
    if (DisplayObject *step1 = part(QStringLiteral("mc_Step1")))
        step1->setY(top);
    if (DisplayObject *step2 = part(QStringLiteral("mc_Step2")))
        step2->setY(top);
    if (DisplayObject *mask = part(QStringLiteral("mc_Step2.mc_Mask")))
        mask->setHeight(FunStep2Window());
    if (DisplayObject *chooser = part(QStringLiteral("mc_Choose_Pinyin")))
        chooser->setY(ChooserTop);
    if (DisplayObject *mask = part(QStringLiteral("mc_Choose_Pinyin.mc_Mask")))
        mask->setHeight(FunPinyinWindow());
    // Each list is masked by its window, so what is scrolled beyond it is cut off.
    if (DisplayObject *show = part(QStringLiteral("mc_Choose_Pinyin.mc_Show")))
        show->setMask(part(QStringLiteral("mc_Choose_Pinyin.mc_Mask")));
    if (DisplayObject *show = part(QStringLiteral("mc_Step2.mc_Show")))
        show->setMask(part(QStringLiteral("mc_Step2.mc_Mask")));
}

// Shows one panel and hides the others; Panel::None hides all three.
void Face_LL_AddWords::FunShowPanel(Panel panel)
{
    m_panel = panel;
    for (const auto &[name, shown] : {std::pair{QStringLiteral("mc_Step1"), panel == Panel::Step1},
                                      std::pair{QStringLiteral("mc_Choose_Pinyin"), panel == Panel::ChoosePinyin},
                                      std::pair{QStringLiteral("mc_Step2"), panel == Panel::Step2}}) {
        if (DisplayObject *p = part(name))
            p->setVisible(shown);
    }
    // The explanation is for character mode only, where the steps start at 190. It gives way to
    // the chooser, which starts at 80 in both modes.
    const bool character = int_Do_Detail == CharacterMode;
    if (DisplayObject *explanation = part(QStringLiteral("mc_Explanation")))
        explanation->setVisible(character && panel != Panel::ChoosePinyin);
    if (MovieClip *tips = part<MovieClip>(QStringLiteral("mc_Explanation.mc_Tips")))
        tips->gotoAndStop(panel == Panel::Step2 ? 2 : 1);
}

// --- step 1 ------------------------------------------------------------------------

void Face_LL_AddWords::FunShowStep1()
{
    FunShowPanel(Panel::Step1);
    TextField *field = inputField();
    if (!field)
        return;
    const QString text = field->text();
    if (text.isEmpty())
        field->setText(text);
    else
        Ass_Text::FunAss(field, text);
    // The later panels take the focus away, so coming back restores it along with the keyboard.
    // The caret goes behind the text, ready for more.
    field->setFocus();
    field->setCaretIndex(int(field->text().size()));
    if (Keyboard *keyboard = Keyboard::instance())
        keyboard->raise(field);
    FunLayoutStep1();
}

// The field grows with its wrapped text; the tip line, the button and the
// background follow it down.
void Face_LL_AddWords::FunLayoutStep1()
{
    TextField *field = inputField();
    if (!field)
        return;
    const double h = Ass_Text::FunAssTextHeight(field->text(), TextSize, field->fieldWidth());
    field->setFieldSize(field->fieldWidth(), h);
    // Each part starts where the one above ends. With the field at 20 and 60 high, the tip goes to
    // 92; a tip 30 high puts the button at 132 and makes the background 242 high.
    double y = field->y() + h + 12;
    if (TextField *tips = tipsField()) {
        tips->setY(y);
        y += tips->fieldHeight() + 10;
    }
    if (btn_Search)
        btn_Search->setY(y);
    if (DisplayObject *back = part(QStringLiteral("mc_Step1.mc_Back")))
        back->setHeight(y + 110);
}

void Face_LL_AddWords::ChangeAddWordsText()
{
    TextField *field = inputField();
    if (!field)
        return;
    const QString typed = field->text();
    // The caret is kept by its distance from the end, since tidying may shorten the text ahead of
    // it. In "a,,b" with the caret before b the distance is 1; the text becomes "a b" and the
    // caret lands at 2, again before b. If the text is now shorter than the distance, it goes to
    // the start.
    const int after = int(typed.size()) - field->caretIndex();
    const QString text = FunHandleAddWords(typed);
    if (text != typed)
        Ass_Text::FunAss(field, text);
    field->setCaretIndex(std::max(0, int(text.size()) - after));
    field->setFocus();
    FunLayoutStep1();
}

void Face_LL_AddWords::FunSearchWords()
{
    // One search at a time; either callback clears the pointer and allows the next.
    if (m_search)
        return;
    Ass_Text::FunAss(tipsField(), QString());
    const TextField *field = inputField();
    const QString text = field ? field->text() : QString();
    if (text.isEmpty()) {
        Ass_Text::FunAss(tipsField(), QStringLiteral("请输入字词"));
        return;
    }
    Show_Loading::FunShow(QStringLiteral("搜索字词..."));
    m_search = new Net_LL_AddWords_Search(
        text, [this] { FunSearchOver(); }, [this] { FunSearchFailed(); }, this);
}

void Face_LL_AddWords::FunSearchOver()
{
    Show_Loading::FunRemove();
    // The results are read through this local pointer, since m_search is cleared at once to allow
    // another search.
    const Net_LL_AddWords_Search *search = m_search;
    m_search = nullptr;
    // Emptied before the reply is judged, so that no word of an earlier search mixes with the new
    // ones.
    arr_Search_Word_Num.clear();
    arr_Search_Word.clear();
    arr_Search_Word_PinyinNum.clear();
    arr_Search_Word_Pinyin.clear();
    boo_Juge_ChoosePinyin = false;
    bool unread = false;
    for (int w = 0; search && w < search->int_Words_Num; ++w) {
        const QStringList characters = search->arr_Word.value(w);
        // A trailing blank sends an empty last word; it is nothing to add.
        if (characters.isEmpty())
            continue;
        const QList<int> counts = search->arr_Word_PinyinNum.value(w);
        // A character the service knows no reading of cannot be dictated.
        for (int c = 0; c < characters.size(); ++c) {
            // A count missing from the reply reads as 0. One character without a reading refuses
            // the whole text, not just its word: counts 1 and 2 call for the chooser, counts 1 and
            // 0 end in the failure tip.
            const int n = counts.value(c);
            unread = unread || n <= 0;
            boo_Juge_ChoosePinyin = boo_Juge_ChoosePinyin || n > 1;
        }
        arr_Search_Word_Num.append(int(characters.size()));
        arr_Search_Word.append(characters);
        arr_Search_Word_PinyinNum.append(counts);
        arr_Search_Word_Pinyin.append(search->arr_Word_Pinyin.value(w));
    }
    int_Search_Words_Num = int(arr_Search_Word.size());
    if (int_Search_Words_Num == 0 || unread) {
        int_Search_Words_Num = 0;
        Ass_Text::FunAss(tipsField(), QStringLiteral("检索失败"));
        return;
    }
    // With one reading for each character there is nothing to choose, so the first is taken and
    // the recordings load while step 1 is still up.
    if (!boo_Juge_ChoosePinyin) {
        FunWordsFromSearch(false);
        FunGetWordsSound();
        return;
    }
    FunShowChoosePinyin(true);
}

void Face_LL_AddWords::FunSearchFailed()
{
    Show_Loading::FunRemove();
    m_search = nullptr;
    Ass_Text::FunAss(tipsField(), QStringLiteral("检索失败"));
}

// --- the reading chooser -----------------------------------------------------------

void Face_LL_AddWords::FunShowChoosePinyin(bool afresh)
{
    FunShowPanel(Panel::ChoosePinyin);
    if (TextField *field = inputField())
        field->clearFocus();
    // Choices survive a return from step 2 but not a new search. There is one per character,
    // starting at 0, the first reading. The size check starts them afresh as well when they do not
    // match the number of words.
    if (afresh || arr_Now_ChoosePinyin.size() != int_Search_Words_Num) {
        arr_Now_ChoosePinyin.clear();
        for (const QStringList &characters : std::as_const(arr_Search_Word))
            arr_Now_ChoosePinyin.append(QList<int>(characters.size(), 0));
    }
    // Old rows must be gone before new ones are laid: the row arrays are filled by appending, and
    // a row's number is its index in them.
    FunRemoveRows();
    DisplayObject *show = part(QStringLiteral("mc_Choose_Pinyin.mc_Show"));
    if (!show)
        return;
    const QList<WordPicking::PinyinRow> rows = WordPicking::FunPinyinRows(arr_Search_Word, arr_Search_Word_PinyinNum);
    SymbolLibrary &library = SymbolLibrary::instance();
    double y = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const WordPicking::PinyinRow &row = rows.at(r);
        m_rowWord.append(row.word);
        m_rowCharacter.append(row.character);
        DisplayObject *item = library.createAs<DisplayObject>(PinyinSymbol);
        // Appended even when null, so that row r stays at index r here and in m_rowWord and
        // m_rowCharacter.
        arr_Pinyin_Movie.append(item);
        if (!item)
            continue;
        const int readings = arr_Search_Word_PinyinNum.value(row.word).value(row.character);
        // Rows differ in height with the number of readings, so y adds up the heights so far
        // instead of multiplying a fixed step.
        const double height = WordPicking::FunRowHeight(readings);
        item->setY(y);
        y += height;
        if (DisplayObject *back = item->childByName(QStringLiteral("mc_Back")))
            back->setHeight(height);
        if (auto *words = item->child<TextField>(QStringLiteral("txt_Words")))
            words->setY((height - words->fieldHeight()) / 2);
        for (int k = 0; k < WordPicking::MaxReadings; ++k) {
            DisplayObject *button = item->childByName(QStringLiteral("mc_Pinyin%1").arg(k));
            if (!button)
                continue;
            // Buttons beyond the character's readings are hidden and get no listener.
            button->setVisible(k < readings);
            button->setMouseChildren(false);
            if (k < readings)
                button->addEventListener(EventType::Click, [this, r, k](Event &) { ChoosePinyinBtn(r, k); }, this);
        }
        show->addChild(item);
        FunShowPinyinRow(r);
    }
    if (DisplayObject *back = show->childByName(QStringLiteral("mc_Back")))
        back->setHeight(std::max(y, 1.0));
    // The mover is made anew because the scroll length y belongs to these rows alone; the list
    // starts again at its top.
    Ass_Move::FunTakeDown(m_move);
    show->setY(0);
    m_move = Ass_Move::FunVerticalList(show, part(QStringLiteral("mc_Choose_Pinyin")), {0, 0}, y, FunPinyinWindow(),
                                       this);
}

void Face_LL_AddWords::FunShowPinyinRow(int row)
{
    DisplayObject *item = arr_Pinyin_Movie.value(row);
    if (!item)
        return;
    const int w = m_rowWord.value(row);
    const int c = m_rowCharacter.value(row);
    const QStringList characters = arr_Search_Word.value(w);
    if (auto *words = item->child<TextField>(QStringLiteral("txt_Words"))) {
        Ass_Text::FunAss(words, characters.join(QString()));
        // The plain colour goes on before the mark, or it would cover the highlight.
        words->setColor(Plain);
        markCharacter(words, characters, characters.value(c));
    }
    const QStringList readings = arr_Search_Word_Pinyin.value(w).value(c);
    const int chosen = arr_Now_ChoosePinyin.value(w).value(c);
    // Bounded by the readings as well, which keeps at(k) in range; the buttons past them were
    // hidden when the row was built.
    for (int k = 0; k < WordPicking::MaxReadings && k < readings.size(); ++k) {
        DisplayObject *button = item->childByName(QStringLiteral("mc_Pinyin%1").arg(k));
        if (!button)
            continue;
        if (auto *back = button->child<MovieClip>(QStringLiteral("mc_Back")))
            back->gotoAndStop(k == chosen ? 2 : 1);
        if (auto *text = button->child<TextField>(QStringLiteral("txt_Pinyin"))) {
            Ass_Text::FunAss(text, readings.at(k));
            text->setColor(k == chosen ? Highlight : Plain);
        }
    }
}

void Face_LL_AddWords::ChoosePinyinBtn(int row, int reading)
{
    WordPicking::FunChoosePinyin(arr_Now_ChoosePinyin, arr_Search_Word,
                                 {m_rowWord.value(row), m_rowCharacter.value(row)}, reading);
    FunShowPinyinRow(row);
}

void Face_LL_AddWords::CheckPinyinBtn()
{
    // The chooser stays up while the recordings load, so further presses are dropped until they
    // are in.
    if (m_panel != Panel::ChoosePinyin || m_loadingSounds)
        return;
    FunWordsFromSearch(true);
    FunGetWordsSound();
}

void Face_LL_AddWords::FunWordsFromSearch(bool chosen)
{
    // Copies and leaves the search arrays whole, so that stepping back can show the chooser again.
    // Words deleted in step 2 are therefore back once the readings are confirmed anew.
    int_Words_Num = int_Search_Words_Num;
    arr_Word_Num = arr_Search_Word_Num;
    arr_Word = arr_Search_Word;
    arr_Word_Pinyin.clear();
    arr_Words_Sound.clear();
    arr_Words_Sound_Success.clear();
    arr_Word_Sound.clear();
    arr_Word_Sound_Success.clear();
    for (int w = 0; w < int_Words_Num; ++w) {
        const int characters = int(arr_Word.value(w).size());
        QStringList readings;
        for (int c = 0; c < characters; ++c) {
            const int choice = chosen ? arr_Now_ChoosePinyin.value(w).value(c) : 0;
            // Each value() falls back to an empty result, so a reading absent from the reply
            // becomes an empty string and the list keeps one entry per character.
            readings.append(arr_Search_Word_Pinyin.value(w).value(c).value(choice));
        }
        arr_Word_Pinyin.append(readings);
        arr_Words_Sound.append(nullptr);
        arr_Words_Sound_Success.append(RecordingState::NotLoaded);
        // Sized beforehand with one empty slot per character, so a recording can be stored by word
        // and character without appending.
        arr_Word_Sound.append(QList<std::shared_ptr<Sound>>(characters));
        arr_Word_Sound_Success.append(QList<int>(characters, RecordingState::NotLoaded));
    }
}

// --- the recordings ----------------------------------------------------------------

void Face_LL_AddWords::FunGetWordsSound()
{
    m_loadingSounds = true;
    Show_Loading::FunShow(QStringLiteral("加载声音..."));
    // The record gets its own copies of the lists; what is written into them reaches this screen
    // only through the callback below.
    auto data = std::make_shared<AddWordsSoundData>();
    data->wordsnum = int_Words_Num;
    data->wordnum = arr_Word_Num;
    data->word = arr_Word;
    data->wordpinyin = arr_Word_Pinyin;
    data->wordssound = arr_Words_Sound;
    data->wordssoundsuccess = arr_Words_Sound_Success;
    data->wordsound = arr_Word_Sound;
    data->wordsoundsuccess = arr_Word_Sound_Success;
    // The loader keeps the record; the callback only looks at it, so the
    // record does not keep itself.
    data->funloaderover = [self = QPointer<Face_LL_AddWords>(this), weak = std::weak_ptr<AddWordsSoundData>(data)] {
        const std::shared_ptr<AddWordsSoundData> data = weak.lock();
        // The object may outlive its screen, so both are asked. Without a screen there is no panel
        // to lay the tiles in, and the result is dropped.
        if (!data || !self || !self->screen())
            return;
        // Taken over before FunSoundOver lays the tiles, because their buttons show these states.
        // A recording that is not loaded does not stop the word; its button just rests on the
        // silent frame.
        self->arr_Words_Sound = data->wordssound;
        self->arr_Words_Sound_Success = data->wordssoundsuccess;
        self->arr_Word_Sound = data->wordsound;
        self->arr_Word_Sound_Success = data->wordsoundsuccess;
        self->FunSoundOver();
    };
    new Net_LL_SoundLoader(data, this);
}

void Face_LL_AddWords::FunSoundOver()
{
    m_loadingSounds = false;
    Show_Loading::FunRemove();
    // Comes before FunShowStep2 changes m_panel, so that the chooser's mover is still recognised
    // and taken down with its rows.
    FunRemoveRows();
    FunShowStep2(true);
}

// --- step 2 ------------------------------------------------------------------------

void Face_LL_AddWords::FunShowStep2(bool afresh)
{
    FunRemoveTiles();
    // Deleting the last word leads here: nothing is left to confirm, so the whole screen is left
    // rather than stepping back to step 1.
    if (int_Words_Num <= 0) {
        FunShowPanel(Panel::None);
        dispatchEvent(FaceEvent::FunExit);
        return;
    }
    FunShowPanel(Panel::Step2);
    if (TextField *field = inputField())
        field->clearFocus();
    // Holds each word's target as an index into its characters, at first 0. After a deletion false
    // is passed, so the remaining words keep their targets.
    if (afresh || arr_Now_ChooseWord.size() != int_Words_Num)
        arr_Now_ChooseWord = QList<int>(int_Words_Num, 0);
    DisplayObject *show = part(QStringLiteral("mc_Step2.mc_Show"));
    if (!show)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int w = 0; w < int_Words_Num; ++w) {
        DisplayObject *tile = library.createAs<DisplayObject>(ItemSymbol);
        // A null tile is appended too, so index w names the same word in every array.
        arr_Words_Movie.append(tile);
        if (!tile)
            continue;
        tile->setY(WordPicking::TileStep * w);
        // Every press on the tile may become a long press.
        tile->addEventListener(EventType::PointerDown, [this, w](Event &) { ChooseWordBtn(w); }, this);
        // Listeners go on all boxes here; FunShowWordTile then hides those beyond the word's
        // length.
        for (int k = 0; k < WordPicking::MaxBoxes; ++k) {
            if (DisplayObject *box = tile->childByName(QStringLiteral("mc_Word%1").arg(k))) {
                box->setMouseChildren(false);
                box->addEventListener(EventType::Click, [this, w, k](Event &) { WordBtn(w, k); }, this);
            }
        }
        // False stands for the target character's recording and true for the phrase's; the two
        // buttons share one handler.
        for (const bool phrase : {false, true}) {
            const QString name = phrase ? QStringLiteral("mc_Words_Sound") : QStringLiteral("mc_Word_Sound");
            if (DisplayObject *button = tile->childByName(name)) {
                button->setMouseChildren(false);
                button->addEventListener(EventType::Click, [this, w, phrase](Event &) { WordSoundBtn(w, phrase); },
                                         this);
            }
        }
        show->addChild(tile);
        FunShowWordTile(w);
    }
    const double height = WordPicking::TileStep * int_Words_Num;
    if (DisplayObject *back = show->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    Ass_Move::FunTakeDown(m_move);
    show->setY(0);
    m_move = Ass_Move::FunVerticalList(show, part(QStringLiteral("mc_Step2")), {0, 0}, height, FunStep2Window(), this);
}

void Face_LL_AddWords::FunShowWordTile(int word)
{
    DisplayObject *tile = arr_Words_Movie.value(word);
    if (!tile)
        return;
    const QStringList characters = arr_Word.value(word);
    const int count = int(characters.size());
    const bool character = int_Do_Detail == CharacterMode;
    const int target = arr_Now_ChooseWord.value(word);
    for (int k = 0; k < WordPicking::MaxBoxes; ++k) {
        DisplayObject *box = tile->childByName(QStringLiteral("mc_Word%1").arg(k));
        if (!box)
            continue;
        box->setVisible(k < count);
        if (k >= count)
            continue;
        // The place depends on the length of the word as well as on k. It is applied as a scale
        // against a box of 90 by 100, so a width of 45 gives 0.5.
        const WordPicking::Box place = WordPicking::FunBox(count, k);
        box->setX(place.left);
        box->setScaleX(place.width / BoxWidth);
        box->setScaleY(place.height / BoxHeight);
        if (auto *text = box->child<TextField>(QStringLiteral("txt_Word"))) {
            Ass_Text::FunAss(text, characters.at(k));
            text->setColor(character && k == target ? Highlight : Plain);
        }
    }
    if (auto *sound = tile->child<MovieClip>(QStringLiteral("mc_Word_Sound"))) {
        sound->setVisible(character);
        if (auto *label = sound->child<TextField>(QStringLiteral("txt_Word")))
            Ass_Text::FunAss(label, QStringLiteral("“") + characters.value(target) + QStringLiteral("”"));
    }
    // Without the character's button above it, the phrase's button moves up from 86 to 56.
    if (DisplayObject *phrase = tile->childByName(QStringLiteral("mc_Words_Sound")))
        phrase->setY(character ? PhraseSoundY : PhraseSoundHighY);
    FunShowSoundFrames();
}

void Face_LL_AddWords::FunShowSoundFrames()
{
    // Goes over all tiles, not just one: the button still playing may sit on another tile and has
    // to return to rest when a new one is pressed. A state absent from the arrays reads as 0.
    for (int w = 0; w < arr_Words_Movie.size(); ++w) {
        DisplayObject *tile = arr_Words_Movie.at(w);
        if (!tile)
            continue;
        if (auto *sound = tile->child<MovieClip>(QStringLiteral("mc_Word_Sound")))
            sound->gotoAndStop(soundFrame(arr_Word_Sound_Success.value(w).value(arr_Now_ChooseWord.value(w))));
        if (auto *sound = tile->child<MovieClip>(QStringLiteral("mc_Words_Sound")))
            sound->gotoAndStop(soundFrame(arr_Words_Sound_Success.value(w)));
    }
}

void Face_LL_AddWords::WordBtn(int word, int character)
{
    // A click that follows a long press is dropped here, so opening the delete panel does not also
    // change the target.
    if (boo_HasTipsDelete || int_Do_Detail != CharacterMode)
        return;
    if (word < 0 || word >= arr_Now_ChooseWord.size() || character >= arr_Word.value(word).size())
        return;
    arr_Now_ChooseWord[word] = character;
    FunShowWordTile(word);
}

void Face_LL_AddWords::WordSoundBtn(int word, bool phrase)
{
    if (boo_HasTipsDelete)
        return;
    // Resetting the buttons and stopping the sound come before the checks, so pressing a silent
    // button still ends what was playing.
    FunShowSoundFrames();
    Ass_Play_Sound::FunStopPlaySound();
    const int target = arr_Now_ChooseWord.value(word);
    const std::shared_ptr<Sound> sound = phrase ? arr_Words_Sound.value(word)
                                                : arr_Word_Sound.value(word).value(target);
    const int state = phrase ? arr_Words_Sound_Success.value(word) : arr_Word_Sound_Success.value(word).value(target);
    DisplayObject *tile = arr_Words_Movie.value(word);
    auto *button = tile ? tile->child<MovieClip>(phrase ? QStringLiteral("mc_Words_Sound")
                                                        : QStringLiteral("mc_Word_Sound"))
                        : nullptr;
    // All three are needed: the recording is dereferenced below, and the button has to be there to
    // show that it plays.
    if (state != RecordingState::Loaded || !sound || !button)
        return;
    button->gotoAndPlay(Playable);
    obj_PlaySound_Data data;
    data.listennum = 1;
    data.listensound = {*sound};
    data.listensoundsuccess = {state};
    // The tile may be taken down while its recording plays, so the button is held weakly and
    // looked at again at the end.
    data.funplayover = [button = QPointer<MovieClip>(button)] {
        if (button)
            button->gotoAndStop(Playable);
    };
    Ass_Play_Sound::FunStartPlaySound(data);
}

// --- long press and deletion ---------------------------------------------------------

void Face_LL_AddWords::ChooseWordBtn(int word)
{
    // The flag is cleared by the next press and not when the panel closes, so the click that ends
    // a long press still finds it set.
    boo_HasTipsDelete = false;
    int_DeleteNum = word;
    timer_MouseDown->start();
}

void Face_LL_AddWords::FunShowDeleteTips()
{
    // Nothing is opened once step 2 has been left, nor a second panel over the first.
    if (m_panel != Panel::Step2 || sprite_DeleteTips)
        return;
    boo_HasTipsDelete = true;
    sprite_DeleteTips = openDeletePanel(DeleteSymbol, QStringLiteral("删除所选的字词"), [this] { FunCloseDeleteTips(); },
                                        [this] { DeleteWordsBtn(); });
}

void Face_LL_AddWords::FunCloseDeleteTips()
{
    closeDeletePanel(sprite_DeleteTips);
    // Claims the back key for this screen again once the panel is closed.
    FunHoldBack();
}

void Face_LL_AddWords::DeleteWordsBtn()
{
    const int word = int_DeleteNum;
    FunCloseDeleteTips();
    // Also covers -1, the value left after a deletion.
    if (word < 0 || word >= int_Words_Num)
        return;
    // The tiles go first because their listeners carry word indexes, and each word behind the
    // deleted one moves down by one: after word 1 goes, the former word 2 is word 1. FunShowStep2
    // builds them again with the new numbers.
    FunRemoveTiles();
    --int_Words_Num;
    arr_Word_Num.removeAt(word);
    arr_Word.removeAt(word);
    arr_Word_Pinyin.removeAt(word);
    arr_Words_Sound.removeAt(word);
    arr_Words_Sound_Success.removeAt(word);
    arr_Word_Sound.removeAt(word);
    arr_Word_Sound_Success.removeAt(word);
    // The targets lose the same entry, so their size still equals int_Words_Num and
    // FunShowStep2(false) does not reset them.
    arr_Now_ChooseWord.removeAt(word);
    int_DeleteNum = -1;
    FunShowStep2(false);
}

// --- adding --------------------------------------------------------------------------

void Face_LL_AddWords::FunAddWords()
{
    // Held off until the request has answered, or a second press would send the same words again.
    if (m_adding || m_panel != Panel::Step2)
        return;
    m_adding = true;
    Show_Loading::FunShow(QStringLiteral("添加词语..."));
    AddWordsData data;
    data.addexamnum = int_Words_Num;
    for (int w = 0; w < int_Words_Num; ++w) {
        const QStringList characters = arr_Word.value(w);
        // One index picks the character, its recording and the recording's state, and goes into
        // the reading text too, so all of them speak of the same target. Outside character mode it
        // is 0.
        const int target = arr_Now_ChooseWord.value(w);
        data.addexamword.append(characters.value(target));
        data.addexamwords.append(characters.join(QString()));
        data.addexampinyin.append(WordPicking::FunReadingText(arr_Word_Pinyin.value(w), target));
        data.addexamwordsound.append(arr_Word_Sound.value(w).value(target));
        data.addexamwordsoundsuccess.append(arr_Word_Sound_Success.value(w).value(target));
        data.addexamwordssound.append(arr_Words_Sound.value(w));
        data.addexamwordssoundsuccess.append(arr_Words_Sound_Success.value(w));
    }
    const QPointer<Face_LL_AddWords> self(this);
    data.funsuccess = [self] {
        // Removed before the screen is asked for, since the loading display would otherwise stay
        // up when the screen has gone.
        Show_Loading::FunRemove();
        if (!self)
            return;
        self->m_adding = false;
        self->dispatchEvent(FaceEvent::FunExit);
    };
    data.funfailure = [self] {
        Show_Loading::FunRemove();
        if (!self)
            return;
        // Step 2 stays up with its words and targets, and with the flag down the user can confirm
        // again.
        self->m_adding = false;
        self->FunAddFailed();
    };
    // The words are filed into the list even if the screen goes meanwhile.
    new Net_LL_AddWords(data);
}

void Face_LL_AddWords::FunAddFailed()
{
    if (!screen())
        return;
    // An earlier tip is closed first, as sprite_Tips holds just one and its listeners would be
    // left behind.
    FunCloseTips();
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("添加听写字失败"), 1, {QStringLiteral("确定")}},
                                       [this] { FunCloseTips(); }, [this] { FunCloseTips(); });
}

void Face_LL_AddWords::FunCloseTips()
{
    if (!sprite_Tips)
        return;
    sprite_Tips->removeEventListeners(this);
    sprite_Tips->FunRemove();
    sprite_Tips->destroyLater();
    // Set to null so that another close returns at the first check.
    sprite_Tips = nullptr;
    FunHoldBack();
}

void Face_LL_AddWords::FunRemoveRows()
{
    ViewKit::FunTakeDownAll(arr_Pinyin_Movie, this);
    m_rowWord.clear();
    m_rowCharacter.clear();
    // m_move serves both lists, so it is taken down only if the chooser is the panel shown.
    // FunExit and FunSoundOver therefore remove the rows before they change panels.
    if (m_panel == Panel::ChoosePinyin)
        Ass_Move::FunTakeDown(m_move);
}

void Face_LL_AddWords::FunRemoveTiles()
{
    // A press still held must not fire for a tile that is going, as its index may soon name
    // another word.
    timer_MouseDown->stop();
    ViewKit::FunTakeDownAll(arr_Words_Movie, this);
    if (m_panel == Panel::Step2)
        Ass_Move::FunTakeDown(m_move);
}
