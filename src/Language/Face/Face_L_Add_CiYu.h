#pragma once

#include "Language/Face/AddExamEditor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class MovieClip;
class Net_L_CiYu_Search;
class TextField;

// The word editor: one word of at most four characters a time, its search,
// a reading panel for its characters of several readings, and a last panel
// with the readings, the example sentence and three wrong words, whose
// confirm hands one item over.
class Face_L_Add_CiYu : public AddExamEditor
{
    Q_OBJECT
public:
    explicit Face_L_Add_CiYu(DisplayObject *parent = nullptr);

    enum class Panel { None, Step1, ChoosePinyin, Step2 };

    static constexpr int MaxWordLength = 4;
    static constexpr int MaxReadingCells = 4;

    QString str_Add_Words;
    int int_Add_Words_Length = 0;
    QList<QStringList> arr_Add_Pinyin;
    QList<int> arr_Add_Pinyin_NowChoose;
    bool boo_HasDuoYin = false;
    QString str_Add_Sentence;
    QStringList arr_Add_Options;
    // At the character's index, its row on the reading panel; null for a
    // character of one reading.
    QList<QPointer<DisplayObject>> arr_ChoosePinyin_Movie;

    QPointer<MovieClip> movie_SearchWords_Btn;
    QPointer<MovieClip> movie_ChoosePinyin_Btn;
    QPointer<MovieClip> movie_UpStep_Btn;
    QPointer<MovieClip> movie_AddWords_Btn;

    Panel panel() const { return m_panel; }
    TextField *inputField() const;
    TextField *sentenceField() const;
    TextField *optionField(int index) const;

    // The word's characters; a character outside the basic plane is one.
    static QStringList FunCharacters(const QString &word);

protected:
    void FunShowFaceLayout() override;
    void FunExit() override;
    void FunRemoveParts() override;

private:
    void ChangeAddWordsText();
    void FunSearchWords();
    void FunSearchOver();
    void FunSearchFailed();
    void FunShowStep1();
    void FunShowChoosePinyin();
    void FunRemoveChoosePinyin();
    void FunShowPinyinRow(int character);
    void ChoosePinyinBtn(int character, int reading);
    void FunShowStep2();
    void AddWordsBtn();
    void FunAddWords(const QString &pinyin);
    void FunShowPanel(Panel panel);
    void FunRaiseKeyboard(TextField *field);

    QPointer<Net_L_CiYu_Search> m_search;
    Panel m_panel = Panel::None;
};
