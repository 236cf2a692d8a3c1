/*
 * Shows a course's study words with the class words still on offer below them, and moves words
 * between the two. FunAssClassData fills the parallel arr_ClassExam_ lists from the record,
 * leaving out what the study tiles already hold, so those tiles must be in place first. Taking a
 * word turns its entry into a study tile marked TakenClassWord, and putting it back does the
 * reverse; either way the lists change first and FunRebuild then draws the view from them.
 * FunAddClassWords finally sends the tiles that still carry the mark and goes on to the next step.
 */
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"

#include "LanguageListen/AddClassWordsData.h"
#include "LanguageListen/Net/Net_LL_AddClassWords.h"
#include "LanguageListen/Net/Net_LL_DeleteCourseWords.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "LanguageListen/WordTileFlow.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Show/Show_Loading.h"

#include <memory>

namespace {
constexpr int CharacterMode = 1;
// Used for the tile and for its delete mark alike.
constexpr int ClassFrame = 3;
constexpr int NoClassWordsFrame = 1;
constexpr int AllTakenFrame = 2;
constexpr double DeleteInset = 26;
const QString SectionPath = QStringLiteral("mc_Show.mc_Class_Words");
}

Face_LL_Course_WordsList::Face_LL_Course_WordsList(DisplayObject *parent)
    : WordsListScreen(parent)
{
}

QString Face_LL_Course_WordsList::FunSymbolName() const
{
    return QStringLiteral("ll_Course_WordsList");
}

QString Face_LL_Course_WordsList::FunStudyPath() const
{
    return QStringLiteral("mc_Show.mc_Study_Words");
}

std::shared_ptr<DictationListRecord> Face_LL_Course_WordsList::FunRecord() const
{
    return Var_LanguageListen::courseData(Var_LanguageListen::LL_ShowUnit, Var_LanguageListen::LL_ShowCourse);
}

QString Face_LL_Course_WordsList::FunTitle() const
{
    using V = Var_LanguageListen;
    // Both lookups go through value(), so a unit or course out of range gives an empty title.
    return V::LL_Unit_CourseName.value(V::LL_ShowUnit).value(V::LL_ShowCourse);
}

QString Face_LL_Course_WordsList::FunExplanation() const
{
    using V = Var_LanguageListen;
    return WordsListScreen::FunExplanation() + QStringLiteral("    ") + V::LL_Unit_Name.value(V::LL_ShowUnit);
}

void Face_LL_Course_WordsList::FunSendDeletion(const DeleteWordsData &data)
{
    // Not tied to the view: a confirmed deletion stores the counts the hub
    // shows even after the list was left.
    new Net_LL_DeleteCourseWords(data);
}

DisplayObject *Face_LL_Course_WordsList::classSection() const
{
    return part(SectionPath);
}

SimpleButton *Face_LL_Course_WordsList::addAllButton() const
{
    return part<SimpleButton>(SectionPath + QStringLiteral(".btn_AddAllWords"));
}

MovieClip *Face_LL_Course_WordsList::classTips() const
{
    return part<MovieClip>(SectionPath + QStringLiteral(".mc_Tips"));
}

// --- the class list ------------------------------------------------------------------

bool Face_LL_Course_WordsList::FunOffered(const QString &word, const QString &words) const
{
    // In character mode the same phrase may be offered once for each target character; otherwise
    // the phrase alone decides. "大小" asked once for "大" and once for "小" makes two entries in
    // character mode and one in the others.
    const bool byWord = FunMode() == CharacterMode;
    for (int t = 0; t < int_StudyExam_Num; ++t) {
        if (arr_StudyExam_Words.at(t) == words && (!byWord || arr_StudyExam_Word.at(t) == word))
            return true;
    }
    // The class words accepted so far are searched too, so of two equal entries in the record only
    // the first is kept.
    for (int c = 0; c < int_ClassExam_Num; ++c) {
        if (arr_ClassExam_Words.at(c) == words && (!byWord || arr_ClassExam_Word.at(c) == word))
            return true;
    }
    return false;
}

// The five lists and the counter must grow together: one index stands for the same word in all of
// them.
void Face_LL_Course_WordsList::FunAppendClassWord(int id, const QString &word, const QString &words,
                                                  const QString &pinyin, const QString &pinyinOther)
{
    arr_ClassExam_Id.append(id);
    arr_ClassExam_Word.append(word);
    arr_ClassExam_Words.append(words);
    arr_ClassExam_Pinyin.append(pinyin);
    arr_ClassExam_Pinyin_Other.append(pinyinOther);
    ++int_ClassExam_Num;
}

void Face_LL_Course_WordsList::FunAssClassData()
{
    // Emptied before the record is checked, so without a record no class words are left from an
    // earlier fill.
    int_ClassExam_Num = 0;
    arr_ClassExam_Id.clear();
    for (QStringList *list : {&arr_ClassExam_Word, &arr_ClassExam_Words, &arr_ClassExam_Pinyin,
                              &arr_ClassExam_Pinyin_Other})
        list->clear();
    if (!obj_Exam_Data)
        return;
    const DictationListRecord &record = *obj_Exam_Data;
    for (int c = 0; c < record.classexamnum; ++c) {
        // value() covers a record whose lists are shorter than classexamnum: the missing parts
        // become empty strings.
        const QString word = record.classexamword.value(c);
        const QString words = record.classexamwords.value(c);
        if (!FunOffered(word, words))
            FunAppendClassWord(record.classexamid.value(c), word, words, record.classexampinyin.value(c),
                               record.classexampinyinother.value(c));
    }
}

// --- the class section ----------------------------------------------------------------

double Face_LL_Course_WordsList::FunLayoutBelow(double studyHeight)
{
    // The result is the height of both parts together, or the study part's alone when the symbol
    // has no class section.
    DisplayObject *section = classSection();
    if (!section)
        return studyHeight;
    section->setVisible(true);
    section->setY(studyHeight);
    // The button belongs to the section and outlives the word tiles, so it is wired once; a second
    // listener would run AddAllWordsBtn twice for one tap.
    if (!m_wired) {
        m_wired = true;
        if (SimpleButton *all = addAllButton())
            all->addEventListener(EventType::Click, [this](Event &) { AddAllWordsBtn(); }, this);
    }
    return studyHeight + FunShowClassWords();
}

double Face_LL_Course_WordsList::FunShowClassWords()
{
    DisplayObject *section = classSection();
    ViewKit::FunTakeDownAll(arr_ClassExam_Movie, this);
    WordTileFlow flow;
    // Sized with nulls up front, so a tile that cannot be made leaves its place empty and the
    // others still match their words by index.
    arr_ClassExam_Movie = QList<QPointer<MovieClip>>(int_ClassExam_Num);
    for (int c = 0; c < int_ClassExam_Num; ++c) {
        MovieClip *tile = FunAddWordTile(section, flow.place(arr_ClassExam_Words.at(c)), c,
                                         [this](int index) { ClassWordsMovieBtn(index); });
        if (!tile)
            continue;
        // Stored before the text is set, because FunShowClassWordsText finds the tile through this
        // list.
        arr_ClassExam_Movie[c] = tile;
        FunShowClassWordsText(c);
    }
    double y = flow.next().y();
    // An x past StartX means the last row is partly filled and its height is still to be added; at
    // StartX no tile stands in that row yet.
    if (flow.next().x() > WordTileFlow::StartX)
        y += WordTileFlow::RowStep;
    const bool none = int_ClassExam_Num == 0;
    // An empty list still keeps the room of one row, where the tips are shown.
    if (none)
        y += WordTileFlow::RowStep;
    if (MovieClip *tips = classTips()) {
        tips->setVisible(none);
        // Tells apart two reasons for an empty section: the record has class words but all are
        // among the study tiles, or it has none at all.
        const bool hasClassWords = obj_Exam_Data && obj_Exam_Data->classexamnum > 0;
        tips->gotoAndStop(hasClassWords ? AllTakenFrame : NoClassWordsFrame);
    }
    if (SimpleButton *all = addAllButton())
        all->setVisible(!none);
    // The box ends short of the content height and the back goes beyond it: a y of 300 gives a box
    // of 240 and a back of 315, and 315 is also the height returned.
    if (DisplayObject *box = part(SectionPath + QStringLiteral(".mc_Box")))
        box->setHeight(y - 60);
    if (DisplayObject *back = part(SectionPath + QStringLiteral(".mc_Back")))
        back->setHeight(y + 15);
    return y + 15;
}

void Face_LL_Course_WordsList::FunShowClassWordsText(int index)
{
    MovieClip *tile = arr_ClassExam_Movie.value(index);
    if (!tile)
        return;
    tile->gotoAndStop(ClassFrame);
    const QString words = arr_ClassExam_Words.value(index);
    // One width, taken from the phrase, serves the back, the pressed look, the tap area and the
    // text field, so that what is drawn and what can be tapped agree.
    const double width = WordTileFlow::widthOf(words);
    if (DisplayObject *back = tile->childByName(QStringLiteral("mc_Back")))
        back->setWidth(width);
    if (DisplayObject *press = tile->childByName(QStringLiteral("mc_Press"))) {
        press->setWidth(width);
        press->setVisible(false);
    }
    // Only the width is replaced; the area's origin and height stay as the symbol has them.
    QRectF area = tile->hitArea();
    area.setWidth(width);
    tile->setHitArea(area);
    if (auto *mark = tile->child<MovieClip>(QStringLiteral("mc_Delete"))) {
        mark->gotoAndStop(ClassFrame);
        // Measured from the right edge: a tile 150 wide has its mark at 124.
        mark->setX(width - DeleteInset);
        mark->setVisible(false);
    }
    if (DisplayObject *pass = tile->childByName(QStringLiteral("mc_Pass")))
        pass->setVisible(false);

    auto *field = tile->child<TextField>(QStringLiteral("txt_Words"));
    if (!field)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    field->setFieldSize(width, field->fieldHeight());
    field->setColor(library.color(QStringLiteral("wordInk")));
    Ass_Text::FunAss(field, words);
    const QString target = arr_ClassExam_Word.value(index);
    // The check for an empty target also protects the loop below: an empty string is found at
    // every position and the search would never move on.
    if (FunMode() != CharacterMode || target.isEmpty())
        return;
    const QColor ink = library.color(QStringLiteral("targetInk"));
    // Every occurrence is coloured, not just the first: in "天天向上" with the target "天", places 0
    // and 1 are marked.
    for (qsizetype at = words.indexOf(target); at >= 0; at = words.indexOf(target, at + target.size()))
        field->setRangeColor(int(at), int(target.size()), ink);
}

// --- taking and putting back ----------------------------------------------------------

void Face_LL_Course_WordsList::FunRebuild(int grow)
{
    // The old view goes before the new one is drawn; callers must have finished changing the lists
    // by then.
    FunRemoveWords();
    FunShowWords(grow);
}

void Face_LL_Course_WordsList::ClassWordsMovieBtn(int index)
{
    FunAssAddClassWords(index);
}

void Face_LL_Course_WordsList::FunAssAddClassWords(int index)
{
    if (index < 0 || index >= int_ClassExam_Num)
        return;
    Tile tile;
    // takeAt moves the later words down by one, so the indices bound to the tiles on show are out
    // of date until FunRebuild lays new ones.
    tile.id = arr_ClassExam_Id.takeAt(index);
    tile.word = arr_ClassExam_Word.takeAt(index);
    tile.words = arr_ClassExam_Words.takeAt(index);
    tile.pinyin = arr_ClassExam_Pinyin.takeAt(index);
    tile.pinyinOther = arr_ClassExam_Pinyin_Other.takeAt(index);
    // This mark is how FunAddClassWords later recognises the tiles to send.
    tile.nowDo = TakenClassWord;
    --int_ClassExam_Num;
    FunAppendTile(tile);
    FunRebuild(1);
}

void Face_LL_Course_WordsList::AddAllWordsBtn()
{
    if (int_ClassExam_Num == 0)
        return;
    // The entries are copied in their order and the lists emptied afterwards in one go, so no
    // index shifts during the loop and the view is rebuilt once instead of once per word.
    for (int c = 0; c < int_ClassExam_Num; ++c) {
        Tile tile;
        tile.id = arr_ClassExam_Id.at(c);
        tile.word = arr_ClassExam_Word.at(c);
        tile.words = arr_ClassExam_Words.at(c);
        tile.pinyin = arr_ClassExam_Pinyin.at(c);
        tile.pinyinOther = arr_ClassExam_Pinyin_Other.at(c);
        tile.nowDo = TakenClassWord;
        FunAppendTile(tile);
    }
    int_ClassExam_Num = 0;
    arr_ClassExam_Id.clear();
    for (QStringList *list : {&arr_ClassExam_Word, &arr_ClassExam_Words, &arr_ClassExam_Pinyin,
                              &arr_ClassExam_Pinyin_Other})
        list->clear();
    FunRebuild(1);
}

void Face_LL_Course_WordsList::FunAssRemoveClassWords(int index)
{
    if (index < 0 || index >= int_StudyExam_Num)
        return;
    // The mark is not tested here, so the caller has to pass the index of a tile that came from
    // the class words. The word returns at the end of the class list, not at its former place.
    const Tile tile = FunTakeTile(index);
    FunAppendClassWord(tile.id, tile.word, tile.words, tile.pinyin, tile.pinyinOther);
    FunRebuild(0);
}

// --- the take-over --------------------------------------------------------------------

void Face_LL_Course_WordsList::FunAddClassWords(int type, Callback next)
{
    // next runs on each way through: at once when nothing was taken, right after sending for type
    // 0, and otherwise when the request reports success or failure.
    AddClassWordsData data;
    for (int t = 0; t < int_StudyExam_Num; ++t) {
        if (arr_StudyExam_NowDo.at(t) != TakenClassWord)
            continue;
        const QString pinyin = arr_StudyExam_Pinyin.at(t);
        const QString words = arr_StudyExam_Words.at(t);
        data.addexamid.append(arr_StudyExam_Id.at(t));
        data.addexamword.append(arr_StudyExam_Word.at(t));
        data.addexamwords.append(words);
        data.addexampinyin.append(pinyin);
        data.addexampinyinother.append(arr_StudyExam_Pinyin_Other.at(t));
        // The recordings' addresses are not kept in the tiles; they are worked out here from the
        // reading and the phrase.
        data.addexamwordsoundaddress.append(RecordingAddress::character(pinyin));
        data.addexamwordssoundaddress.append(RecordingAddress::phrase(words, pinyin));
        ++data.addexamnum;
    }
    if (data.addexamnum == 0) {
        next();
        return;
    }
    // Type 0 does not wait for the answer: the request gets no callbacks and no tie to this view,
    // and the tiles keep the ids they had as class words.
    if (type == 0) {
        new Net_LL_AddClassWords(data);
        // Handed over: should the departure not happen after all (the next
        // screen fails to load), leaving again must not send them twice.
        for (int t = 0; t < int_StudyExam_Num; ++t) {
            if (arr_StudyExam_NowDo.at(t) == TakenClassWord)
                arr_StudyExam_NowDo[t] = Chosen;
        }
        FunRebuild(0);
        next();
        return;
    }
    Show_Loading::FunShow(QStringLiteral("添加题目..."));
    // The success callback has to read the request's ids, but it is handed over before the request
    // exists. The shared holder is filled after construction, and its QPointer reads as null once
    // the request is gone.
    auto request = std::make_shared<QPointer<Net_LL_AddClassWords>>();
    data.funsuccess = [this, request, next] {
        Show_Loading::FunRemove();
        const QList<int> ids = *request ? (*request)->arr_Add_Id : QList<int>();
        // Counts taken tiles only, so ids are dealt out in the order the tiles were sent: with
        // tiles 2 and 5 taken and ids 71 and 72 returned, tile 2 gets 71 and tile 5 gets 72.
        qsizetype k = 0;
        for (int t = 0; t < int_StudyExam_Num; ++t) {
            if (arr_StudyExam_NowDo.at(t) != TakenClassWord)
                continue;
            arr_StudyExam_NowDo[t] = Chosen;
            // With fewer ids than tiles, the remaining tiles keep their old ids but still lose the
            // mark.
            if (k < ids.size())
                arr_StudyExam_Id[t] = ids.at(k++);
        }
        FunRebuild(0);
        next();
    };
    // The record is cut back: the run goes on with the tiles chosen before.
    data.funfailure = [next] {
        // The marks are left alone here, so a later call would collect the same tiles again.
        Show_Loading::FunRemove();
        next();
    };
    *request = new Net_LL_AddClassWords(data, this);
}
