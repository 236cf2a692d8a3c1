/*
 * Turns a cached word record into parallel tile lists, draws the tiles from those lists, and
 * copies the record's items behind the chosen tiles into the shared run set. The lists are the
 * state; the clips are thrown away and rebuilt from them whenever tiles come, go or change mode,
 * so FunRemoveWords has to run before each further FunShowWords. A tap changes one tile's state or
 * starts a deletion, which edits record and tiles first and undoes both if the request fails.
 * Exit, add and run all pass through FunAddClassWords before their event is dispatched.
 */
#include "LanguageListen/Face/WordsListScreen.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "LanguageListen/WordTileFlow.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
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
constexpr int CharacterMode = 1;
// The first three frames belong to the run buttons, the next three to the word tiles.
constexpr int EnabledFrame = 1;
constexpr int PressedFrame = 2;
constexpr int DisabledFrame = 3;
constexpr int PlainFrame = 1;
constexpr int ChosenFrame = 2;
constexpr int ClassFrame = 3;
// The delete mark's distance from the tile's right edge in the symbol.
constexpr double DeleteInset = 26;
const char *const IndexProperty = "btnnum";
const QString TileSymbol = QStringLiteral("ll_Course_WordsList_Btn");

// Indexed by gradeId * 2 + semester, with gradeId counted from 0 and semester 1 or 2; the empty
// first entry fills index 0, which no valid pair reaches.
const QStringList GradeNames = {
    QString(),
    QStringLiteral("一年级（上）"), QStringLiteral("一年级（下）"), QStringLiteral("二年级（上）"),
    QStringLiteral("二年级（下）"), QStringLiteral("三年级（上）"), QStringLiteral("三年级（下）"),
    QStringLiteral("四年级（上）"), QStringLiteral("四年级（下）"), QStringLiteral("五年级（上）"),
    QStringLiteral("五年级（下）"), QStringLiteral("六年级（上）"), QStringLiteral("六年级（下）"),
};
}

WordsListScreen::WordsListScreen(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QString WordsListScreen::FunGradeName(int gradeId, int semester)
{
    // Without this check a wrong semester would name a neighbouring grade: grade 0 with semester 3
    // gives index 3, the first half of second grade. A grade outside the table falls through to
    // value(), which gives an empty string.
    if (semester < 1 || semester > 2)
        return {};
    return GradeNames.value(gradeId * 2 + semester);
}

bool WordsListScreen::FunMatches(const DictationListRecord &record, int i, int mode, const QString &word,
                                 const QString &words)
{
    if (record.examwords.value(i) != words)
        return false;
    return mode != CharacterMode || record.examword.value(i) == word;
}

MovieClip *WordsListScreen::practiceButton() const
{
    return part<MovieClip>(QStringLiteral("mc_PracticeBtn"));
}

MovieClip *WordsListScreen::dictationButton() const
{
    return part<MovieClip>(QStringLiteral("mc_DictationBtn"));
}

SimpleButton *WordsListScreen::addButton() const
{
    // The button sits inside the study part, whose path the subclass supplies, so the lookup
    // follows whichever symbol the subclass builds.
    return part<SimpleButton>(FunStudyPath() + QStringLiteral(".btn_Add"));
}

DisplayObject *WordsListScreen::studySection() const
{
    return part(FunStudyPath());
}

QString WordsListScreen::FunExplanation() const
{
    return QStringLiteral("人教版    ") + FunGradeName(int_Grade_Id, int_Grace_Semester);
}

void WordsListScreen::FunShow()
{
    sprite_WordsList = buildScreen(FunSymbolName());
    const double height = Var_Basic::Screen_Show_Height;
    if (DisplayObject *back = layBackdrop())
        back->setHeight(height);

    // The mode is copied once and used for the rest of the screen's life. It has to be set before
    // FunAssStudyData, which decides by it whether items sharing a phrase become one tile.
    m_mode = Var_LanguageListen::LL_StudyDetail;
    obj_Exam_Data = FunRecord();
    FunAssStudyData();
    FunAssClassData();
    int_Has_Edit = 0;

    // Both values must be in place before FunExplanation, which reads them from the members.
    int_Grade_Id = Var_Basic::User_Grade_Id;
    int_Grace_Semester = Var_Basic::User_Grace_Semester;
    str_Show_Message = FunExplanation();

    DisplayObject *mask = window();
    // What remains between the mask's top and the strip kept free at the bottom: a height of
    // 1136.5 with the mask at y 200 gives 1136 - 200 - 150 = 786. On a very short screen it stops
    // at 0 instead of going negative.
    num_Mask_Height = std::max(0.0, std::floor(height) - (mask ? mask->y() : 0.0) - MaskFromBottom);
    showTopBar({FunTitle(), TopBarOptions::BackArrow, QStringLiteral("编辑")}, [this] { FunExit(); },
               [this] { FunTopRightBtn(); });

    if (mask) {
        mask->setHeight(num_Mask_Height);
        if (DisplayObject *clip = list())
            clip->setMask(mask);
    }
    // Runs after the mask height is known, because the scroll bounds set up there depend on it.
    FunShowWords(0);

    for (MovieClip *button : {practiceButton(), dictationButton()}) {
        if (button)
            button->setY(height - ButtonsFromBottom);
    }
    if (DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask")))
        backMask->setHeight(height);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(std::max(0.0, height - second->y()));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.mc_Message")), str_Show_Message);

    FunWireRunButton(practiceButton(), FaceEvent::FunShowPractice);
    FunWireRunButton(dictationButton(), FaceEvent::FunShowDictation);
    if (SimpleButton *add = addButton())
        add->addEventListener(EventType::Click, [this](Event &) {
            FunAddClassWords(0, [this] { dispatchEvent(FaceEvent::FunShowAddWords); });
        }, this);

    holdBackKey([this] { FunExit(); });
}

void WordsListScreen::FunExit()
{
    FunAddClassWords(0, [this] { dispatchEvent(FaceEvent::FunExit); });
}

// --- tiles ---------------------------------------------------------------------

void WordsListScreen::FunAssStudyData()
{
    // The count and all the lists are emptied before the record is checked, so a missing record
    // leaves an empty word list rather than old tiles.
    int_StudyExam_Num = 0;
    for (QList<int> *list : {&arr_StudyExam_Id, &arr_StudyExam_Pass, &arr_StudyExam_Sys, &arr_StudyExam_NowDo})
        list->clear();
    for (QStringList *list :
         {&arr_StudyExam_Word, &arr_StudyExam_Words, &arr_StudyExam_Pinyin, &arr_StudyExam_Pinyin_Other})
        list->clear();
    if (!obj_Exam_Data)
        return;
    const DictationListRecord &record = *obj_Exam_Data;
    for (int i = 0; i < record.examnum; ++i) {
        // Any stored value other than 1, including a missing entry, counts as not passed.
        const int pass = record.exampass.value(i) == 1 ? 1 : 0;
        if (m_mode != CharacterMode) {
            // One tile a phrase; it is passed only when every item of it is.
            const qsizetype seen = arr_StudyExam_Words.indexOf(record.examwords.value(i));
            if (seen >= 0) {
                // Items merge into the tile of the first one, whose id, word and pinyin it keeps.
                // Passes of 1, 0, 1 for one phrase end as 0 and chosen: the second item lowers the
                // tile and the third cannot raise it again.
                if (pass == 0) {
                    arr_StudyExam_Pass[seen] = 0;
                    arr_StudyExam_NowDo[seen] = Chosen;
                }
                continue;
            }
        }
        Tile tile;
        tile.id = record.examid.value(i);
        tile.word = record.examword.value(i);
        tile.words = record.examwords.value(i);
        tile.pinyin = record.exampinyin.value(i);
        tile.pinyinOther = record.exampinyinother.value(i);
        tile.pass = pass;
        tile.sys = record.examsys.value(i);
        // Unpassed words start chosen.
        tile.nowDo = pass == 1 ? NotChosen : Chosen;
        FunAppendTile(tile);
    }
}

void WordsListScreen::FunAppendTile(const Tile &tile)
{
    Tile at = tile;
    at.index = int_StudyExam_Num;
    FunInsertTile(at);
}

WordsListScreen::Tile WordsListScreen::FunTakeTile(int index)
{
    // Removes the entry from each data list so that they stay parallel, and notes the index so
    // FunInsertTile can restore the place. The index must be valid, and arr_StudyExam_Movie is not
    // touched, so the tiles have to be rebuilt afterwards.
    Tile tile;
    tile.index = index;
    tile.id = arr_StudyExam_Id.takeAt(index);
    tile.word = arr_StudyExam_Word.takeAt(index);
    tile.words = arr_StudyExam_Words.takeAt(index);
    tile.pinyin = arr_StudyExam_Pinyin.takeAt(index);
    tile.pinyinOther = arr_StudyExam_Pinyin_Other.takeAt(index);
    tile.pass = arr_StudyExam_Pass.takeAt(index);
    tile.sys = arr_StudyExam_Sys.takeAt(index);
    tile.nowDo = arr_StudyExam_NowDo.takeAt(index);
    --int_StudyExam_Num;
    return tile;
}

void WordsListScreen::FunInsertTile(const Tile &tile)
{
    // The list may have become shorter since the tile was taken; clamping then puts the tile at
    // the end instead of inserting out of range.
    const int at = std::clamp(tile.index, 0, int_StudyExam_Num);
    arr_StudyExam_Id.insert(at, tile.id);
    arr_StudyExam_Word.insert(at, tile.word);
    arr_StudyExam_Words.insert(at, tile.words);
    arr_StudyExam_Pinyin.insert(at, tile.pinyin);
    arr_StudyExam_Pinyin_Other.insert(at, tile.pinyinOther);
    arr_StudyExam_Pass.insert(at, tile.pass);
    arr_StudyExam_Sys.insert(at, tile.sys);
    arr_StudyExam_NowDo.insert(at, tile.nowDo);
    ++int_StudyExam_Num;
}

void WordsListScreen::FunShowWords(int grow)
{
    DisplayObject *section = studySection();
    DisplayObject *clip = list();
    DisplayObject *mask = window();
    if (!section || !clip || !mask)
        return;
    WordTileFlow flow;
    // Sized in advance with null entries, so a tile whose symbol cannot be created leaves a gap
    // and the later clips still match their index in the other lists.
    arr_StudyExam_Movie = QList<QPointer<MovieClip>>(int_StudyExam_Num);
    for (int i = 0; i < int_StudyExam_Num; ++i) {
        MovieClip *tile = FunAddWordTile(section, flow.place(arr_StudyExam_Words.at(i)), i,
                                         [this](int index) { StudyWordsMovieBtn(index); });
        if (!tile)
            continue;
        // Stored before the text is set, because FunShowStudyWordsText finds the clip through this
        // list.
        arr_StudyExam_Movie[i] = tile;
        FunShowStudyWordsText(i);
    }
    // The add button takes the place the next tile would get, so the height below is measured from
    // its row, even when there are no tiles at all.
    if (SimpleButton *add = addButton())
        add->setPos(flow.next());
    const double end = flow.next().y() + WordTileFlow::RowStep;
    if (DisplayObject *box = part(FunStudyPath() + QStringLiteral(".mc_Box")))
        box->setHeight(end - 60);
    const double studyHeight = end + 15;
    if (DisplayObject *back = part(FunStudyPath() + QStringLiteral(".mc_Back")))
        back->setHeight(studyHeight);

    const double contentHeight = FunLayoutBelow(studyHeight);
    // num_Show_Height still holds the previous height here, so this has to come before the
    // assignment below. Growing from 800 to 900 moves the list up by 100, which keeps its lower
    // end in place.
    if (grow == 1 && contentHeight > num_Show_Height)
        clip->setY(clip->y() - (contentHeight - num_Show_Height));
    num_Show_Height = contentHeight;
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(contentHeight);
    FunJugeShowBtn();

    // Kept where it was, within the bounds the list can be scrolled to now.
    clip->setY(Ass_Move::FunListPlace(clip->y(), mask->y(), contentHeight, num_Mask_Height));
    // The old mover was set up for the former content height, so it is taken down before one with
    // the new height takes over the list.
    Ass_Move::FunTakeDown(move_Detail);
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_WordsList, mask->pos(), contentHeight, num_Mask_Height, this);
}

void WordsListScreen::FunRemoveWords()
{
    ViewKit::FunTakeDownAll(arr_StudyExam_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

void WordsListScreen::FunShowStudyWordsText(int index)
{
    // Writes everything that depends on a tile's state, so it serves both a new tile and one whose
    // choice was just toggled. An index without a clip is ignored.
    MovieClip *tile = arr_StudyExam_Movie.value(index);
    if (!tile)
        return;
    const int state = arr_StudyExam_NowDo.value(index);
    const bool chosen = state == Chosen;
    tile->gotoAndStop(chosen ? ChosenFrame : state == TakenClassWord ? ClassFrame : PlainFrame);

    const QString words = arr_StudyExam_Words.value(index);
    const double width = WordTileFlow::widthOf(words);
    if (DisplayObject *back = tile->childByName(QStringLiteral("mc_Back")))
        back->setWidth(width);
    if (DisplayObject *press = tile->childByName(QStringLiteral("mc_Press"))) {
        press->setWidth(width);
        press->setVisible(false);
    }
    // The touch area follows the width of the phrase as well; otherwise the tile would react over
    // the symbol's own width.
    QRectF area = tile->hitArea();
    area.setWidth(width);
    tile->setHitArea(area);

    const bool edit = int_Has_Edit == 1;
    if (auto *mark = tile->child<MovieClip>(QStringLiteral("mc_Delete"))) {
        mark->gotoAndStop(chosen ? ChosenFrame : PlainFrame);
        mark->setX(width - DeleteInset);
        // Edit mode shows the mark on every tile. A taken class word shows it outside edit mode
        // too, since a tap on it is handed to FunAssRemoveClassWords in both modes.
        mark->setVisible(edit || state == TakenClassWord);
    }
    if (DisplayObject *pass = tile->childByName(QStringLiteral("mc_Pass")))
        pass->setVisible(!edit && arr_StudyExam_Pass.value(index) == 1);

    auto *field = tile->child<TextField>(QStringLiteral("txt_Words"));
    if (!field)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    field->setFieldSize(width, field->fieldHeight());
    field->setColor(library.color(chosen ? QStringLiteral("wordInkChosen") : QStringLiteral("wordInk")));
    Ass_Text::FunAss(field, words);
    const QString target = arr_StudyExam_Word.value(index);
    // An empty target must not reach the loop below: it would be found at the same position again
    // and again, and the loop would never end.
    if (m_mode != CharacterMode || target.isEmpty())
        return;
    const QColor ink = library.color(chosen ? QStringLiteral("targetInkChosen") : QStringLiteral("targetInk"));
    // Colours each occurrence after the text has been set, stepping past the one just found: for
    // 天天向上 with target 天 the ranges start at 0 and 1, each one unit long.
    for (qsizetype at = words.indexOf(target); at >= 0; at = words.indexOf(target, at + target.size()))
        field->setRangeColor(int(at), int(target.size()), ink);
}

// --- run buttons -----------------------------------------------------------------

void WordsListScreen::FunJugeShowBtn()
{
    // With no tiles the result is false and both run buttons show as disabled. The flag is kept
    // because the buttons' listeners test it too.
    boo_Juge_ShowBtn = std::any_of(arr_StudyExam_NowDo.cbegin(), arr_StudyExam_NowDo.cend(),
                                   [](int state) { return state == Chosen || state == TakenClassWord; });
    for (MovieClip *button : {practiceButton(), dictationButton()})
        FunSetRunButton(button, boo_Juge_ShowBtn ? EnabledFrame : DisabledFrame);
}

void WordsListScreen::FunSetRunButton(MovieClip *button, int frame)
{
    if (button)
        button->gotoAndStop(frame);
}

void WordsListScreen::FunWireRunButton(MovieClip *button, const QString &event)
{
    if (!button)
        return;
    // The listeners stay attached while the button is disabled, so each handler checks
    // boo_Juge_ShowBtn itself; without that a touch would switch the disabled frame to the pressed
    // or enabled one.
    button->setMouseChildren(false);
    button->addEventListener(EventType::PressStart, [this, button](Event &) {
        if (boo_Juge_ShowBtn)
            FunSetRunButton(button, PressedFrame);
    }, this);
    button->addEventListener(EventType::PressEnd, [this, button](Event &) {
        if (boo_Juge_ShowBtn)
            FunSetRunButton(button, EnabledFrame);
    }, this);
    button->addEventListener(EventType::Click, [this, event](Event &) {
        if (!boo_Juge_ShowBtn)
            return;
        // Type 1 makes the run wait for the answer about taken words, so FunRun reads the record
        // after that answer has come in.
        FunAddClassWords(1, [this, event] { FunRun(event); });
    }, this);
}

void WordsListScreen::FunRun(const QString &event)
{
    FunAssPracticeData();
    if (Var_LanguageListen::LL_Exam_Num > 0) {
        dispatchEvent(event);
        return;
    }
    // Only taken words were to run and they could not be stored: the run
    // screens need at least one item.
    if (sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("提取数据失败，请重新提取。"), 1, {QStringLiteral("确定")}},
                                       [this] { FunCloseTips(); }, [this] { FunCloseTips(); });
}

void WordsListScreen::FunAssPracticeData()
{
    using V = Var_LanguageListen;
    // The run set is shared state outside this screen. It is emptied before the record is looked
    // up, so without a record LL_Exam_Num stays 0 and FunRun shows its tip instead of starting.
    V::LL_Exam_Num = 0;
    for (QList<int> *list : {&V::LL_Exam_Id, &V::LL_Exam_Pass, &V::LL_Exam_Sys, &V::LL_Exam_WordSound_Success,
                             &V::LL_Exam_WordsSound_Success})
        list->clear();
    for (QStringList *list : {&V::LL_Exam_Word, &V::LL_Exam_Pinyin, &V::LL_Exam_Pinyin_Other, &V::LL_Exam_Words})
        list->clear();
    V::LL_Exam_PassResult.clear();
    V::LL_Exam_WordSound.clear();
    V::LL_Exam_WordsSound.clear();

    // Fetched again because the cache may hold a different record by now than when the tiles were
    // built.
    obj_Exam_Data = FunRecord();
    if (!obj_Exam_Data)
        return;
    const DictationListRecord &record = *obj_Exam_Data;
    for (int t = 0; t < int_StudyExam_Num; ++t) {
        // Taken class words are skipped here although they enable the run buttons; they carry no
        // items of this record through their tile.
        if (arr_StudyExam_NowDo.at(t) != Chosen)
            continue;
        // One tile can add several entries: in phrase mode a phrase with two items in the record
        // adds both. The run set follows tile order first and record order within a tile.
        for (int i = 0; i < record.examnum; ++i) {
            if (!FunMatches(record, i, m_mode, arr_StudyExam_Word.at(t), arr_StudyExam_Words.at(t)))
                continue;
            V::LL_Exam_Id.append(record.examid.value(i));
            V::LL_Exam_Word.append(record.examword.value(i));
            V::LL_Exam_Pinyin.append(record.exampinyin.value(i));
            V::LL_Exam_Pinyin_Other.append(record.exampinyinother.value(i));
            V::LL_Exam_Words.append(record.examwords.value(i));
            V::LL_Exam_Pass.append(record.exampass.value(i));
            V::LL_Exam_Sys.append(record.examsys.value(i));
            V::LL_Exam_PassResult.append(record.exampassresult.value(i));
            // The recordings loaded so far go along, shared with the record.
            V::LL_Exam_WordSound.append(record.examwordsound.value(i));
            V::LL_Exam_WordSound_Success.append(record.examwordsoundsuccess.value(i));
            V::LL_Exam_WordsSound.append(record.examwordssound.value(i));
            V::LL_Exam_WordsSound_Success.append(record.examwordssoundsuccess.value(i));
            ++V::LL_Exam_Num;
        }
    }
}

// --- taps, edit mode and deletion ----------------------------------------------------

void WordsListScreen::StudyWordsMovieBtn(int index)
{
    if (index < 0 || index >= int_StudyExam_Num)
        return;
    const int state = arr_StudyExam_NowDo.at(index);
    // Tested before edit mode, so a taken class word goes to its own handler and never becomes a
    // deletion request.
    if (state == TakenClassWord) {
        FunAssRemoveClassWords(index);
        return;
    }
    if (int_Has_Edit == 1) {
        FunDeleteWords(index);
        return;
    }
    arr_StudyExam_NowDo[index] = state == Chosen ? NotChosen : Chosen;
    FunShowStudyWordsText(index);
    FunJugeShowBtn();
}

void WordsListScreen::FunTopRightBtn()
{
    // The marks depend on int_Has_Edit, so all tiles are rebuilt around the switch. Choices
    // survive, because they live in arr_StudyExam_NowDo and not in the clips.
    FunRemoveWords();
    int_Has_Edit = int_Has_Edit == 1 ? 0 : 1;
    if (sprite_Top)
        sprite_Top->FunChangeRightBtn(int_Has_Edit == 1 ? QStringLiteral("保存") : QStringLiteral("编辑"));
    // Nothing to send: every deletion went out when it was made.
    FunShowWords(0);
}

void WordsListScreen::FunDeleteWords(int index)
{
    // Copied because the lists these strings come from are changed below, while the comparisons
    // still need them.
    const QString word = arr_StudyExam_Word.at(index);
    const QString words = arr_StudyExam_Words.at(index);
    const int mode = m_mode;
    obj_Exam_Data = FunRecord();
    DictationListRecord::Taken taken;
    if (obj_Exam_Data) {
        const DictationListRecord &record = *obj_Exam_Data;
        taken = obj_Exam_Data->takeWhere(
            [&record, mode, word, words](int i) { return FunMatches(record, i, mode, word, words); });
    }

    FunRemoveWords();
    // Every tile of the word goes: in character mode the same character and
    // phrase twice make two tiles, and both lost their items.
    QList<Tile> removed;
    // Walking from the end keeps the indexes still to be visited valid, so each taken tile notes
    // its original place. Taking 5 and then 2, with prepend, leaves {2, 5}, the ascending order in
    // which they can be inserted back exactly.
    for (int t = int_StudyExam_Num - 1; t >= 0; --t) {
        const bool same = arr_StudyExam_Words.at(t) == words
                          && (mode != CharacterMode || arr_StudyExam_Word.at(t) == word);
        if (t == index || (same && arr_StudyExam_NowDo.at(t) != TakenClassWord))
            removed.prepend(FunTakeTile(t));
    }
    FunAssClassData();
    FunShowWords(0);

    DeleteWordsData data;
    if (taken.items) {
        data.deleteexamnum = taken.items->examnum;
        data.deleteexamid = taken.items->examid;
        data.deleteexamsys = taken.items->examsys;
    }
    // The stored counts change only on success; a refusal leaves them as
    // they were, so only the words come back.
    data.funfailure = [self = QPointer<WordsListScreen>(this), record = obj_Exam_Data, taken, removed] {
        // The captured shared pointer keeps the record alive, so its items return even when the
        // screen is gone; the tiles return only while the screen still exists.
        if (record)
            record->putBack(taken);
        if (self)
            self->FunDeleteFailed(removed);
    };
    FunSendDeletion(data);
}

void WordsListScreen::FunDeleteFailed(const QList<Tile> &tiles)
{
    // FunRemove clears this pointer, so a refusal that arrives after the screen was taken down
    // changes no tiles and opens no tip.
    if (!sprite_WordsList)
        return;
    FunRemoveWords();
    // The tiles arrive in ascending order of index, so each insertion restores the positions the
    // next one counts on. They keep the choice they had before the deletion.
    for (const Tile &tile : tiles)
        FunInsertTile(tile);
    FunAssClassData();
    FunShowWords(0);
    if (sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("删除失败"), 1, {QStringLiteral("确定")}},
                                       [this] { FunCloseTips(); }, [this] { FunCloseTips(); });
}

void WordsListScreen::FunCloseTips()
{
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, this);
    // The back key is claimed again for leaving the screen once the tip is down.
    holdBackKey([this] { FunExit(); });
}

void WordsListScreen::FunRemove()
{
    if (!sprite_WordsList)
        return;
    // The buttons are looked up inside the built screen, so their listeners have to be removed
    // before takeDownScreen.
    for (DisplayObject *object : {static_cast<DisplayObject *>(practiceButton()),
                                  static_cast<DisplayObject *>(dictationButton()),
                                  static_cast<DisplayObject *>(addButton())}) {
        if (object)
            object->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRemoveWords();
    takeDownScreen();
    sprite_WordsList = nullptr;
}

// The caller keeps the returned clip in its own list. A missing symbol gives null, and nothing is
// added to the section.
MovieClip *WordsListScreen::FunAddWordTile(DisplayObject *section, QPointF pos, int index,
                                           std::function<void(int)> onTap)
{
    auto *tile = SymbolLibrary::instance().createAs<MovieClip>(TileSymbol);
    if (!tile)
        return nullptr;
    tile->setPos(pos);
    tile->setProperty(IndexProperty, index);
    // The text and the marks are part of the one touch target.
    tile->setMouseChildren(false);
    tile->addEventListener(EventType::PressStart, [tile](Event &) {
        if (DisplayObject *press = tile->childByName(QStringLiteral("mc_Press")))
            press->setVisible(true);
    }, this);
    tile->addEventListener(EventType::PressEnd, [tile](Event &) {
        if (DisplayObject *press = tile->childByName(QStringLiteral("mc_Press")))
            press->setVisible(false);
    }, this);
    // The index is read from the tile at the moment of the tap, so the handler itself holds no
    // position of its own.
    tile->addEventListener(EventType::Click, [tile, onTap = std::move(onTap)](Event &) {
        onTap(tile->property(IndexProperty).toInt());
    }, this);
    section->addChild(tile);
    return tile;
}
