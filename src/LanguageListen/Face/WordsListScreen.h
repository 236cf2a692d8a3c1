#pragma once

#include "LanguageListen/DeleteWordsData.h"
#include "LanguageListen/DictationListRecord.h"
#include "Public/Face/SymbolScreen.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Ass_Move;
class Face_Tips;
class MovieClip;
class SimpleButton;
class TextField;

// What the lesson word list and the custom word list share: the words of one
// cached record as tiles ("ll_Course_WordsList_Btn") in the tile flow, with
// an add button after them, choosing for the next run, edit mode with
// deletion at once, the two run buttons and the run set.
//
// A deletion takes the word's items out of the record before it is sent;
// one the server does not confirm puts them and the tiles back and says so,
// since the server still holds the word. The views open nothing themselves:
// "FunExit", "FunShowAddWords", "FunShowPractice" and "FunShowDictation"
// (the run set filled) go to the controller.
class WordsListScreen : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int Chosen = 0;
    static constexpr int NotChosen = 1;
    static constexpr int TakenClassWord = 2;
    static constexpr double ButtonsFromBottom = 75;
    static constexpr double MaskFromBottom = 150;

    explicit WordsListScreen(DisplayObject *parent = nullptr);

    // The grade and semester as the explanation line names them; "" outside the table.
    static QString FunGradeName(int gradeId, int semester);
    // Whether item i of the record belongs to the tile of that character and
    // phrase: in character mode (1) by both, in phrase mode by the phrase.
    static bool FunMatches(const DictationListRecord &record, int i, int mode, const QString &word,
                           const QString &words);

    // The study tiles, one entry per tile.
    int int_StudyExam_Num = 0;
    QList<int> arr_StudyExam_Id;
    QStringList arr_StudyExam_Word;
    QStringList arr_StudyExam_Words;
    QStringList arr_StudyExam_Pinyin;
    QStringList arr_StudyExam_Pinyin_Other;
    QList<int> arr_StudyExam_Pass;
    QList<int> arr_StudyExam_Sys;
    QList<int> arr_StudyExam_NowDo;
    QList<QPointer<MovieClip>> arr_StudyExam_Movie;

    std::shared_ptr<DictationListRecord> obj_Exam_Data;
    int int_Has_Edit = 0;
    bool boo_Juge_ShowBtn = false;
    QString str_Show_Message;
    int int_Grade_Id = 0;
    int int_Grace_Semester = 0;
    double num_Mask_Height = 0;
    double num_Show_Height = 0;
    QPointer<Ass_Move> move_Detail;
    QPointer<DisplayObject> sprite_WordsList;
    QPointer<Face_Tips> sprite_Tips;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();
    void FunExit();
    // Makes every tile anew and judges the run buttons; with grow 1 the
    // content first moves up by what it grew.
    void FunShowWords(int grow);
    void FunRemoveWords();
    // The run set from the chosen tiles, every matching item of the record
    // with its recordings.
    void FunAssPracticeData();

    MovieClip *practiceButton() const;
    MovieClip *dictationButton() const;
    SimpleButton *addButton() const;

protected:
    // A word tile added to the section at pos, pressed while touched; a tap
    // gives onTap its index. Null when the symbol is missing.
    MovieClip *FunAddWordTile(DisplayObject *section, QPointF pos, int index, std::function<void(int)> onTap);

    virtual QString FunSymbolName() const = 0;
    // The part that holds the tiles and the add button, its frame and background.
    virtual QString FunStudyPath() const = 0;
    // The list's record as the cache holds it now; null when it holds none.
    virtual std::shared_ptr<DictationListRecord> FunRecord() const = 0;
    virtual QString FunTitle() const = 0;
    // "人教版", four blanks and the grade's name.
    virtual QString FunExplanation() const;
    virtual void FunSendDeletion(const DeleteWordsData &data) = 0;
    // Places what follows the study section; gives the content's height.
    virtual double FunLayoutBelow(double studyHeight) { return studyHeight; }
    // Builds what the record offers besides its tiles; runs when the view
    // starts and after every deletion.
    virtual void FunAssClassData() {}
    // A tap on a tile in state TakenClassWord, in either mode.
    virtual void FunAssRemoveClassWords(int index) { Q_UNUSED(index); }
    // Runs before every departure: type 0 hands over in the background and
    // continues at once, type 1 continues once the server has answered.
    virtual void FunAddClassWords(int type, Callback next)
    {
        Q_UNUSED(type);
        next();
    }
    int FunMode() const { return m_mode; }

    struct Tile
    {
        int index = 0;
        int id = 0;
        QString word;
        QString words;
        QString pinyin;
        QString pinyinOther;
        int pass = 0;
        int sys = 0;
        int nowDo = NotChosen;
    };
    void FunAppendTile(const Tile &tile);
    Tile FunTakeTile(int index);
    void FunShowStudyWordsText(int index);

private:
    void FunAssStudyData();
    void FunInsertTile(const Tile &tile);
    void FunJugeShowBtn();
    void FunRun(const QString &event);
    void FunSetRunButton(MovieClip *button, int frame);
    void FunWireRunButton(MovieClip *button, const QString &event);
    void FunTopRightBtn();
    void StudyWordsMovieBtn(int index);
    void FunDeleteWords(int index);
    void FunDeleteFailed(const QList<Tile> &tiles);
    void FunCloseTips();
    DisplayObject *studySection() const;

    int m_mode = 1;
};
