/*
 * Builds one word item in up to three panels: typing the word, choosing readings, and checking the
 * sentence and wrong words. FunSearchWords sends the word off and FunSearchOver takes the reply,
 * going to the reading panel if some character has several readings and straight to the last panel
 * if none has. m_panel says which panel is active and m_search whether a request is running; the
 * button handlers test them, so taps at the wrong moment do nothing. Readings and choices are
 * lists indexed by character, and AddWordsBtn gathers them with the edited fields for FunAddWords.
 */
#include "Language/Face/Face_L_Add_CiYu.h"

#include "Language/Net/Net_L_CiYu_Search.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <QColor>

#include <algorithm>

namespace {

const QString RowSymbol = QStringLiteral("l_Add_CiYu_ChoosePinyin");
const QString Confirm = QStringLiteral("确 定");
const QColor Highlight(0x00, 0x66, 0xCC);
const QColor Plain(0x33, 0x33, 0x33);

constexpr double ButtonX = 80;
constexpr double SearchY = 140;
constexpr double ConfirmOffset = 210; // from the screen's foot
constexpr double UpOffset = 320;
// The cells of the word are spread evenly around CellCentre, CellStep apart; see FunShowStep2.
constexpr double CellCentre = 320;
constexpr double CellStep = 120;
constexpr int RowWordSize = 30;
// The number of wrong-word fields, txt_Options0 to txt_Options2, which are filled, read back and
// stored in that order.
constexpr int OptionFields = 3;
constexpr int FrameChosen = 2;
constexpr int FramePlain = 1;

// 100 for two readings, 60 more for each further pair.
double rowHeight(int readings)
{
    // The integer division comes first and rounds down, so an odd reading opens a new line of its
    // own: 3 and 4 readings both give 160, 5 give 220.
    return (readings - 1) / 2 * 60 + 100;
}

} // namespace

Face_L_Add_CiYu::Face_L_Add_CiYu(DisplayObject *parent)
    : AddExamEditor(QStringLiteral("language_Add_CiYu"), QStringLiteral("添加词语"), parent)
{
}

// Splits by whole characters, because readings are matched to them by index. A surrogate pair
// stays together as one entry, so a word of four UTF-16 units with one pair in it gives three
// entries; half a pair standing alone is an entry by itself.
QStringList Face_L_Add_CiYu::FunCharacters(const QString &word)
{
    QStringList characters;
    for (qsizetype at = 0; at < word.size();) {
        const qsizetype length = word.at(at).isHighSurrogate() && at + 1 < word.size()
                                         && word.at(at + 1).isLowSurrogate()
                                     ? 2
                                     : 1;
        characters << word.mid(at, length);
        at += length;
    }
    return characters;
}

TextField *Face_L_Add_CiYu::inputField() const
{
    return part<TextField>(QStringLiteral("mc_Step1.txt_Add_Words"));
}

TextField *Face_L_Add_CiYu::sentenceField() const
{
    return part<TextField>(QStringLiteral("mc_Step2.mc_Sentence.txt_Sentence"));
}

TextField *Face_L_Add_CiYu::optionField(int index) const
{
    return part<TextField>(QStringLiteral("mc_Step2.mc_Options.txt_Options%1").arg(index));
}

// The buttons and the input's listener are set up once here, while the panels are merely shown and
// hidden afterwards. The word is cleared before FunShowStep1, which writes it into the field.
void Face_L_Add_CiYu::FunShowFaceLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    movie_SearchWords_Btn = FunMakeButton(part(QStringLiteral("mc_Step1")), {ButtonX, SearchY}, Confirm,
                                          [this] { FunSearchWords(); });
    movie_ChoosePinyin_Btn = FunMakeButton(part(QStringLiteral("mc_Choose_Pinyin")), {ButtonX, h - ConfirmOffset},
                                           Confirm, [this] {
                                               // Removes the rows but not the choices, which
                                               // FunShowStep2 reads from arr_Add_Pinyin_NowChoose.
                                               FunRemoveChoosePinyin();
                                               FunShowStep2();
                                           });
    DisplayObject *step2 = part(QStringLiteral("mc_Step2"));
    movie_UpStep_Btn = FunMakeButton(step2, {ButtonX, h - UpOffset}, QStringLiteral("上一步"), [this] { FunExit(); });
    movie_AddWords_Btn = FunMakeButton(step2, {ButtonX, h - ConfirmOffset}, Confirm, [this] { AddWordsBtn(); });
    if (TextField *input = inputField())
        input->addEventListener(EventType::Change, [this](Event &) { ChangeAddWordsText(); }, this);
    str_Add_Words.clear();
    FunShowStep1();
}

// Goes back one panel at a time; from the first one it leaves the editor with an event. The last
// panel's "上一步" button takes this way too.
void Face_L_Add_CiYu::FunExit()
{
    // The search holds the back key, but a tap can still come through.
    if (m_search)
        return;
    switch (m_panel) {
    case Panel::Step1:
        dispatchEvent(FaceEvent::FunExit);
        break;
    case Panel::ChoosePinyin:
        FunRemoveChoosePinyin();
        FunShowStep1();
        break;
    case Panel::Step2:
        // The reading panel was skipped on the way in when no character had a choice, so it is
        // skipped on the way back as well.
        if (boo_HasDuoYin)
            FunShowChoosePinyin();
        else
            FunShowStep1();
        break;
    case Panel::None:
        break;
    }
}

void Face_L_Add_CiYu::FunRemoveParts()
{
    // Looked up only while there is a screen, so the listener's removal is skipped when none is
    // left.
    if (TextField *input = screen() ? inputField() : nullptr)
        input->removeEventListeners(this);
    FunRemoveChoosePinyin();
    FunTakeDownButtons({&movie_SearchWords_Btn, &movie_ChoosePinyin_Btn, &movie_UpStep_Btn, &movie_AddWords_Btn});
    // With no panel active, FunExit, FunSearchWords, ChoosePinyinBtn and AddWordsBtn all return
    // without effect.
    m_panel = Panel::None;
}

// State and visibility change together here, so that m_panel matches what the user sees. A panel
// clip the screen lacks is passed over.
void Face_L_Add_CiYu::FunShowPanel(Panel panel)
{
    m_panel = panel;
    for (const auto &[name, shown] : {std::pair{QStringLiteral("mc_Step1"), panel == Panel::Step1},
                                      std::pair{QStringLiteral("mc_Choose_Pinyin"), panel == Panel::ChoosePinyin},
                                      std::pair{QStringLiteral("mc_Step2"), panel == Panel::Step2}}) {
        if (DisplayObject *p = part(name))
            p->setVisible(shown);
    }
    // Otherwise the hidden field would keep the focus and go on taking what is typed.
    if (panel != Panel::Step1) {
        if (TextField *input = inputField())
            input->clearFocus();
    }
}

// Null is accepted, so callers can pass the result of a field lookup directly.
void Face_L_Add_CiYu::FunRaiseKeyboard(TextField *field)
{
    if (!field)
        return;
    field->setFocus();
    Keyboard::instance()->raise(field);
}

// --- the first panel ---------------------------------------------------------------

void Face_L_Add_CiYu::FunShowStep1()
{
    FunShowPanel(Panel::Step1);
    TextField *input = inputField();
    if (!input)
        return;
    if (str_Add_Words.isEmpty())
        input->setText(QString());
    else
        Ass_Text::FunAss(input, str_Add_Words);
    // Puts the caret behind the last character, so that typing goes on at the end of a word
    // brought back from a later panel.
    input->setCaretIndex(int(str_Add_Words.size()));
    FunRaiseKeyboard(input);
}

// An edit that makes the text too long is refused as a whole, not cut: str_Add_Words keeps the
// last accepted text and is written back over the field.
void Face_L_Add_CiYu::ChangeAddWordsText()
{
    TextField *input = inputField();
    if (!input)
        return;
    const QString typed = input->text();
    // Read before the text is written back, as that can move the caret.
    const int caret = input->caretIndex();
    if (typed.size() <= MaxWordLength)
        str_Add_Words = typed;
    if (str_Add_Words.isEmpty())
        input->setText(QString());
    else
        Ass_Text::FunAss(input, str_Add_Words);
    input->setFocus();
    // A caret beyond the kept text is pulled to its end: at 7 after a refused paste, with 4 units
    // kept, it goes to 4.
    input->setCaretIndex(std::min(caret, int(str_Add_Words.size())));
}

void Face_L_Add_CiYu::FunSearchWords()
{
    // One request at a time, and from the first panel alone; a second tap while waiting is
    // dropped.
    if (m_search || m_panel != Panel::Step1)
        return;
    if (str_Add_Words.isEmpty()) {
        FunShowTips(QStringLiteral("请输入词语"), [this] { FunRaiseKeyboard(inputField()); });
        return;
    }
    Show_Loading::FunShow(QStringLiteral("搜索词语中..."));
    m_search = new Net_L_CiYu_Search(
        1, str_Add_Words, [this] { FunSearchOver(); }, [this] { FunSearchFailed(); }, this);
}

// Accepts the reply only if each character has at least one reading, and otherwise treats it like
// a failed request. Nothing of the item is replaced until that is settled, apart from the word
// itself.
void Face_L_Add_CiYu::FunSearchOver()
{
    const Net_L_CiYu_Search *search = m_search;
    // The reply is for the word sent, whatever the field took meanwhile.
    if (search)
        str_Add_Words = search->str_Add_Words;
    const QStringList characters = FunCharacters(str_Add_Words);
    // Readings are paired with the characters by order; a reply that leaves
    // a character without one would store the item under wrong readings.
    QList<QStringList> readings;
    // Ends at the first character without a reading, so the lists collected so far still line up
    // with the characters. Lists beyond the word's last character are ignored.
    for (qsizetype k = 0; search && k < characters.size() && k < search->arr_Add_Pinyin.size(); ++k) {
        QStringList given = search->arr_Add_Pinyin.at(k);
        // Empty texts are no readings. Left in, a list of one reading and one empty text would
        // count as a choice and open the reading panel.
        given.removeAll(QString());
        if (given.isEmpty())
            break;
        readings << given;
    }
    // Two characters with the reading lists ["hǎo", "hào"] and [""] leave one entry, and 1 < 2
    // means failure.
    if (readings.size() < characters.size()) {
        FunSearchFailed();
        return;
    }
    Show_Loading::FunRemove();
    // Lets FunExit and FunSearchWords work again. The local pointer is still needed below for the
    // sentence and the wrong words.
    m_search = nullptr;
    arr_Add_Pinyin = readings;
    // Starts each character at its first reading, so one with a single reading is settled without
    // ever getting a row.
    arr_Add_Pinyin_NowChoose = QList<int>(readings.size(), 0);
    boo_HasDuoYin = std::any_of(readings.cbegin(), readings.cend(), [](const QStringList &r) { return r.size() > 1; });
    str_Add_Sentence = search->str_Add_Sentence;
    arr_Add_Options = search->arr_Add_Options;
    if (boo_HasDuoYin)
        FunShowChoosePinyin();
    else
        FunShowStep2();
}

// Serves both a failed request and an incomplete reply. m_search is cleared at once, while the
// typed word goes in the tip's callback, which leaves the field empty with the keyboard up.
void Face_L_Add_CiYu::FunSearchFailed()
{
    Show_Loading::FunRemove();
    m_search = nullptr;
    FunShowTips(QStringLiteral("搜索字失败"), [this] {
        str_Add_Words.clear();
        if (TextField *input = inputField()) {
            input->setText(QString());
            FunRaiseKeyboard(input);
        }
    });
}

// --- the reading panel -------------------------------------------------------------

void Face_L_Add_CiYu::FunShowChoosePinyin()
{
    // Rebuilds the rows from nothing but leaves the choices alone, so coming back from the last
    // panel shows the readings picked before.
    FunRemoveChoosePinyin();
    FunShowPanel(Panel::ChoosePinyin);
    DisplayObject *show = part(QStringLiteral("mc_Choose_Pinyin.mc_Show"));
    const QStringList characters = FunCharacters(str_Add_Words);
    int_Add_Words_Length = int(characters.size());
    // One slot for each character, null where no row is built, so that a slot's index is the
    // character's index and not the row's number.
    arr_ChoosePinyin_Movie = QList<QPointer<DisplayObject>>(characters.size());
    if (!show)
        return;
    double y = 0;
    for (int k = 0; k < characters.size(); ++k) {
        const int readings = int(arr_Add_Pinyin.value(k).size());
        if (readings <= 1)
            continue;
        DisplayObject *row = SymbolLibrary::instance().createAs<DisplayObject>(RowSymbol);
        if (!row)
            continue;
        arr_ChoosePinyin_Movie[k] = row;
        const double height = rowHeight(readings);
        row->setY(y);
        // Rows are stacked without gaps: one with two readings at 0 puts the next at 100, and if
        // that one has three readings a further row stands at 260.
        y += height;
        if (DisplayObject *back = row->childByName(QStringLiteral("mc_Back")))
            back->setHeight(height);
        if (auto *words = row->child<TextField>(QStringLiteral("txt_Words"))) {
            words->setFontSize(RowWordSize);
            const double textHeight =
                Ass_Text::FunAssTextHeight(str_Add_Words, RowWordSize, words->fieldWidth()) + 7;
            words->setFieldSize(words->fieldWidth(), textHeight);
            // Centres the text in its row: in a row of 100, a text of 40 starts at 30.
            words->setY((height - textHeight) / 2);
        }
        for (int m = 0; m < MaxReadingCells; ++m) {
            DisplayObject *cell = row->childByName(QStringLiteral("mc_Pinyin%1").arg(m));
            if (!cell)
                continue;
            // A row symbol carries a fixed set of cells, and those beyond the character's readings
            // are hidden.
            cell->setVisible(m < readings);
            cell->setMouseChildren(false);
            cell->addEventListener(EventType::Click, [this, k, m](Event &) { ChoosePinyinBtn(k, m); }, this);
        }
        show->addChild(row);
        FunShowPinyinRow(k);
    }
}

// Draws a row from the stored choice, both when it is built and after each pick, so the marked
// cell follows arr_Add_Pinyin_NowChoose. Characters without a row are skipped.
void Face_L_Add_CiYu::FunShowPinyinRow(int character)
{
    DisplayObject *row = arr_ChoosePinyin_Movie.value(character);
    if (!row)
        return;
    const QStringList characters = FunCharacters(str_Add_Words);
    if (auto *words = row->child<TextField>(QStringLiteral("txt_Words"))) {
        Ass_Text::FunAss(words, str_Add_Words);
        words->setColor(Plain);
        int at = 0;
        for (const QString &c : characters) {
            // Compares the characters and not their places, so in 好好 both are highlighted.
            if (c == characters.value(character))
                words->setRangeColor(at, int(c.size()), Highlight);
            // Offsets count UTF-16 units, so a surrogate pair moves the next range on by two.
            at += int(c.size());
        }
    }
    const QStringList readings = arr_Add_Pinyin.value(character);
    const int chosen = arr_Add_Pinyin_NowChoose.value(character);
    for (int m = 0; m < MaxReadingCells && m < readings.size(); ++m) {
        DisplayObject *cell = row->childByName(QStringLiteral("mc_Pinyin%1").arg(m));
        if (!cell)
            continue;
        if (auto *back = cell->child<MovieClip>(QStringLiteral("mc_Back")))
            back->gotoAndStop(m == chosen ? FrameChosen : FramePlain);
        if (auto *text = cell->child<TextField>(QStringLiteral("txt_Pinyin"))) {
            Ass_Text::FunAss(text, readings.at(m));
            text->setColor(m == chosen ? Highlight : Plain);
        }
    }
}

void Face_L_Add_CiYu::ChoosePinyinBtn(int character, int reading)
{
    // The index tests keep the write below in range and refuse a cell that has no reading behind
    // it.
    if (m_panel != Panel::ChoosePinyin || character >= arr_Add_Pinyin_NowChoose.size()
        || reading >= std::min<qsizetype>(MaxReadingCells, arr_Add_Pinyin.value(character).size()))
        return;
    arr_Add_Pinyin_NowChoose[character] = reading;
    FunShowPinyinRow(character);
}

// A repeated call finds the list empty and does nothing, which lets the panel changes and the
// removal of the face call it freely.
void Face_L_Add_CiYu::FunRemoveChoosePinyin()
{
    for (const QPointer<DisplayObject> &row : std::as_const(arr_ChoosePinyin_Movie)) {
        if (!row)
            continue;
        for (int m = 0; m < MaxReadingCells; ++m) {
            // The rows are destroyed later, not here, so their cells lose the listeners now and a
            // tap in between reaches nobody.
            if (DisplayObject *cell = row->childByName(QStringLiteral("mc_Pinyin%1").arg(m)))
                cell->removeEventListeners(this);
        }
        row->destroyLater();
    }
    arr_ChoosePinyin_Movie.clear();
}

// --- the last panel ----------------------------------------------------------------

void Face_L_Add_CiYu::FunShowStep2()
{
    FunShowPanel(Panel::Step2);
    const QStringList characters = FunCharacters(str_Add_Words);
    const int n = int(characters.size());
    int_Add_Words_Length = n;
    // Goes through all the cells and not just the word's, so cells left visible by a longer word
    // are hidden.
    for (int k = 0; k < MaxWordLength; ++k) {
        DisplayObject *cell = part(QStringLiteral("mc_Step2.mc_Word%1").arg(k));
        if (!cell)
            continue;
        cell->setVisible(k < n);
        if (k >= n)
            continue;
        // Keeps the group centred on 320: two cells stand at 260 and 380, three at 200, 320 and
        // 440.
        cell->setX(CellCentre - (n - 1) * CellStep / 2 + CellStep * k);
        Ass_Text::FunAss(cell->child<TextField>(QStringLiteral("txt_Word")), characters.at(k));
        Ass_Text::FunAss(cell->child<TextField>(QStringLiteral("txt_Pinyin")),
                         arr_Add_Pinyin.value(k).value(arr_Add_Pinyin_NowChoose.value(k)));
    }
    Ass_Text::FunAss(sentenceField(), str_Add_Sentence);
    // A field the reply leaves without a wrong word is emptied, so an
    // earlier word's wrong words are never stored with this one.
    for (int j = 0; j < OptionFields; ++j)
        Ass_Text::FunAss(optionField(j), arr_Add_Options.value(j));
}

// Reads the edited fields back, checks them and passes the item on. A refused sentence leaves the
// panel open for correction.
void Face_L_Add_CiYu::AddWordsBtn()
{
    if (m_panel != Panel::Step2)
        return;
    if (const TextField *sentence = sentenceField())
        str_Add_Sentence = sentence->text();
    // An empty sentence passes, as FunAddWords has a substitute for it; a sentence with text must
    // contain the word.
    if (!str_Add_Sentence.isEmpty() && !str_Add_Sentence.contains(str_Add_Words)) {
        FunShowTips(QStringLiteral("您输入的句子中不包含添加词语"), [this] { FunRaiseKeyboard(sentenceField()); });
        return;
    }
    QStringList readings;
    for (int k = 0; k < int_Add_Words_Length; ++k)
        readings << arr_Add_Pinyin.value(k).value(arr_Add_Pinyin_NowChoose.value(k));
    // Fills a short list up to three entries, so the assignments by index below have a slot to
    // write to.
    while (arr_Add_Options.size() < OptionFields)
        arr_Add_Options << QString();
    for (int j = 0; j < OptionFields; ++j) {
        const TextField *field = optionField(j);
        arr_Add_Options[j] = field ? field->text() : QString();
    }
    // One reading for each character in word order, joined with commas, such as "hǎo,rén".
    FunAddWords(readings.join(QLatin1Char(',')));
}

// Stores exactly one row: earlier ones are cleared first, and the word itself stands in for a
// missing sentence. The row must be complete before FunHandOver is called.
void Face_L_Add_CiYu::FunAddWords(const QString &pinyin)
{
    obj_AddExam->clearRows();
    obj_AddExam->addRow(str_Add_Words, str_Add_Sentence.isEmpty() ? str_Add_Words : str_Add_Sentence, pinyin,
                        arr_Add_Options);
    FunHandOver();
}
