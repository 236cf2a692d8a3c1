#pragma once

#include "LanguageListen/Ass/WrongBookLayout.h"
#include "Public/Face/SymbolScreen.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class Face_Tips;
class MovieClip;
class TextField;

// The wrong-word book screen ("ll_Wrong_WordsList", titled "生字本"): a text
// box for the words missed in a paper dictation, their tiles, one tile per
// book word by the current mode's key, the show-passed switch and the run
// buttons. In edit mode a tap on a book tile deletes that word at once; in
// normal mode it moves the word into the text. Everything shown is derived
// afresh from the book and the text after every change.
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

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();
    // The tip dialog with one button "确定"; closing it runs `over`.
    void FunShowTips(Callback over, const QString &text);

    TextField *textField() const;
    MovieClip *practiceButton() const;
    MovieClip *dictationButton() const;
    MovieClip *passSwitch() const;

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

    QPointer<DisplayObject> sprite_Wrong;
    // The list's place when a tile was pressed: a tap that dragged the list
    // is no tap.
    double m_pressListY = 0;
    int m_switchListener = 0;
};
