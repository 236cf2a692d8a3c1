#pragma once

#include "LanguageListen/Ass/WordPicking.h"
#include "LanguageListen/Ass/WrongBookLayout.h"
#include "Public/Face/SymbolScreen.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class ClockTimer;
class Face_Tips;
class MovieClip;
class Net_LL_AddWords_Search;
class TextField;

// The wrong-word book screen ("ll_Wrong_WordsList", titled "生字本"): a text
// box for the words missed in a paper dictation, their tiles, one tile per
// book word by the current mode's key, the show-passed switch and the run
// buttons. In edit mode a tap on a book tile deletes that word at once; in
// normal mode it moves the word into the text. Everything shown is derived
// afresh from the book and the text after every change.
//
// Its add button registers the typed words as missed: the words the book
// lacks get a target character (chosen in character mode) and a reading
// for every character (chosen where there are several) and are added; then
// every registered entry goes up as a wrong result.
//
// It opens nothing itself: "FunExit" (back key, back arrow), and while the
// book offers something to run, "FunShowPractice" and "FunShowDictation".
class Face_LL_Wrong_WordsList : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ListFromBottom = 150;
    static constexpr double ButtonsFromBottom = 75;
    static constexpr int TextSize = 30;

    explicit Face_LL_Wrong_WordsList(DisplayObject *parent = nullptr);

    int int_Has_Edit = 0;
    int int_RegisterExam_Num = 0;
    QStringList arr_RegisterExam_Words;
    int int_WrongExam_Num = 0;
    QList<int> arr_WrongExam_Id;
    QStringList arr_WrongExam_Word;
    QStringList arr_WrongExam_Words;
    QList<int> arr_WrongExam_Sys;
    QList<int> arr_WrongExam_Pass;
    QList<QPointer<MovieClip>> arr_WrongExam_Movie;
    QList<QPointer<MovieClip>> arr_RegisterExam_Movie;
    bool boo_JugeCanDoExam = false;
    QPointer<Ass_Move> move_Detail;
    QPointer<Face_Tips> sprite_Tips;
    Callback fun_TipsOver;

    // The registration under way: the typed words the book lacks, each with
    // its target's index and character and its reading text.
    int int_AddExam_Num = 0;
    QStringList arr_AddExam_Words;
    QList<int> arr_AddExam_ChooseWord;
    QStringList arr_AddExam_Word;
    QStringList arr_AddExam_Pinyin;
    // The book entries to mark missed.
    int int_ChangeExam_Num = 0;
    QList<int> arr_ChangeExam_Id;
    QList<int> arr_ChangeExam_Sys;
    QStringList arr_ChangeExam_Words;
    // The word search's answer, word by word, character by character, and
    // the reading chosen for each character.
    int int_Search_Words_Num = 0;
    QList<int> arr_Search_Word_Num;
    QList<QStringList> arr_Search_Word;
    QList<QList<int>> arr_Search_Word_PinyinNum;
    QList<QList<QStringList>> arr_Search_Word_Pinyin;
    QList<QList<int>> arr_Now_ChoosePinyin;
    QList<QPointer<DisplayObject>> arr_ChooseWord_Movie;
    QList<QPointer<DisplayObject>> arr_ChoosePinyin_Movie;
    int int_ChoosePinyin_Num = 0;
    QList<WordPicking::PinyinRow> arr_ChoosePinyin_Row;
    QPointer<Ass_Move> move_ChooseWord;
    QPointer<Ass_Move> move_ChoosePinyin;
    QPointer<ClockTimer> timer_MouseDown;
    int int_DeleteNum = -1;
    QPointer<DisplayObject> sprite_DeleteTips;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();
    // The tip dialog with one button "确定"; closing it runs `over`.
    void FunShowTips(Callback over, const QString &text);

    TextField *textField() const;
    MovieClip *practiceButton() const;
    MovieClip *dictationButton() const;
    MovieClip *passSwitch() const;
    DisplayObject *chooseWordPanel() const;
    DisplayObject *choosePinyinPanel() const;

    // The add button: registers the typed words.
    void AddWordsBtn();

private:
    void FunShowWords();
    void FunRemoveWords();
    double FunLayGroup(DisplayObject *group, const QStringList &words, QList<QPointer<MovieClip>> &tiles,
                       bool typed);
    void FunSetTile(MovieClip *tile, const QString &words, double width, bool typed, int index);
    void FunShowAddWordsText();
    void FunSetText(const QString &text);
    void FunTextChanged();
    void FunShowHint(bool shown);
    void RegisterMovieBtn(int index);
    void WrongMovieBtn(int index);
    void FunDeleteFailed();
    void FunTopRightBtn();
    void ShowHasPassBtn();
    void FunPlaySwitch(int from, int to, int rest);
    void FunSetRunButton(MovieClip *button, int frame);
    void FunRunTap(const QString &event);
    void FunExit();
    void FunRegisterExitKey();

    void FunShowChooseWord();
    void FunRemoveChooseWord();
    void FunSetChooseWordItem(int index);
    void FunChooseWordPress(int index);
    void FunShowDeleteTips(int index);
    void FunRemoveDeleteTips();
    void FunDeleteAddExam();
    void FunSearchWrongExam();
    void FunSearchAnswered(const Net_LL_AddWords_Search &search);
    void FunShowChoosePinyin();
    void FunRemoveChoosePinyin();
    void FunSetChoosePinyinItem(int row);
    void FunComposePinyin();
    void FunAddWrongExam();
    void FunChangeExamPass();
    void FunRegisterFailed();
    // Makes a chooser's content `contentHeight` high and scrollable in its window.
    QPointer<Ass_Move> FunLayChooser(DisplayObject *panel, double contentHeight);

    QPointer<DisplayObject> sprite_Wrong;
    // The list's place when a tile was pressed: a tap that dragged the list
    // is no tap.
    double m_pressListY = 0;
    int m_switchListener = 0;
    // A press that opened the delete tip chooses no character.
    bool m_longPressed = false;
};
