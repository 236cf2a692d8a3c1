#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class ClockTimer;
class Face_Tips;
class MovieClip;
class Net_LL_AddWords_Search;
class Ass_Move;
class Sound;
class TextField;

// The add-words screen ("ll_AddWords", "添加听写生字"): words typed in step 1
// are searched for their characters and readings, the readings of
// polyphonic characters are chosen, the recordings loaded, and in step 2 the
// target character of each word is chosen before the words go into the open
// lesson or custom list (LL_ShowStart_Type). It reports "FunExit" when left
// from step 1, after the words were added and when no word is left.
class Face_LL_AddWords : public SymbolScreen
{
    Q_OBJECT
public:
    enum class Panel { None, Step1, ChoosePinyin, Step2 };

    // A word longer than this is cut into pieces as it is typed.
    static constexpr int MaxWordChars = 8;
    static constexpr int TextSize = 28;

    explicit Face_LL_AddWords(DisplayObject *parent = nullptr);
    ~Face_LL_AddWords() override;

    // The typed text as whole words separated by single blanks: empty
    // pieces dropped but a last one (a blank just typed stays), words longer
    // than eight characters cut into nearly even pieces. A typed "," or "|"
    // counts as a blank: they separate the wire's values.
    static QString FunHandleAddWords(const QString &text);

    void FunShow();
    void FunRemove();

    Panel panel() const { return m_panel; }
    TextField *inputField() const;
    TextField *tipsField() const;

    int int_Do_Detail = 1;

    int int_Search_Words_Num = 0;
    QList<int> arr_Search_Word_Num;
    QList<QStringList> arr_Search_Word;
    QList<QList<int>> arr_Search_Word_PinyinNum;
    QList<QList<QStringList>> arr_Search_Word_Pinyin;
    QList<QList<int>> arr_Now_ChoosePinyin;
    bool boo_Juge_ChoosePinyin = false;

    int int_Words_Num = 0;
    QList<int> arr_Word_Num;
    QList<QStringList> arr_Word;
    QList<QStringList> arr_Word_Pinyin;
    QList<std::shared_ptr<Sound>> arr_Words_Sound;
    QList<int> arr_Words_Sound_Success;
    QList<QList<std::shared_ptr<Sound>>> arr_Word_Sound;
    QList<QList<int>> arr_Word_Sound_Success;
    QList<int> arr_Now_ChooseWord;

    ClockTimer *timer_MouseDown = nullptr;
    bool boo_HasTipsDelete = false;
    int int_DeleteNum = -1;

    // The reading chooser's rows and step 2's tiles while on show.
    QList<QPointer<DisplayObject>> arr_Pinyin_Movie;
    QList<QPointer<DisplayObject>> arr_Words_Movie;
    QPointer<MovieClip> btn_Search;
    QPointer<MovieClip> btn_CheckPinyin;
    QPointer<MovieClip> btn_Last;
    QPointer<MovieClip> btn_AddWords;
    QPointer<DisplayObject> sprite_DeleteTips;
    QPointer<Face_Tips> sprite_Tips;

private:
    void FunExit();
    void FunLayout();
    void FunShowPanel(Panel panel);
    void FunShowStep1();
    void FunLayoutStep1();
    void ChangeAddWordsText();
    void FunSearchWords();
    void FunSearchOver();
    void FunSearchFailed();
    void FunShowChoosePinyin(bool afresh);
    void FunShowPinyinRow(int row);
    void ChoosePinyinBtn(int row, int reading);
    void CheckPinyinBtn();
    void FunWordsFromSearch(bool chosen);
    void FunGetWordsSound();
    void FunSoundOver();
    void FunShowStep2(bool afresh);
    void FunShowWordTile(int word);
    void FunShowSoundFrames();
    void WordBtn(int word, int character);
    void WordSoundBtn(int word, bool phrase);
    void ChooseWordBtn(int word);
    void FunShowDeleteTips();
    void FunCloseDeleteTips();
    void DeleteWordsBtn();
    void FunAddWords();
    void FunAddFailed();
    void FunCloseTips();
    void FunRemoveRows();
    void FunRemoveTiles();
    void FunHoldBack();
    double FunStepTop() const;
    double FunPinyinWindow() const;
    double FunStep2Window() const;

    Panel m_panel = Panel::None;
    QPointer<Net_LL_AddWords_Search> m_search;
    QPointer<Ass_Move> m_move;
    QList<int> m_rowWord;      // per chooser row, its word
    QList<int> m_rowCharacter; // and its character's first place
    bool m_loadingSounds = false;
    bool m_adding = false;
    int m_releaseListener = 0;
};
