#pragma once

#include "Language/Face/TwoStepEditor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Net_L_DuoYin_Search;

// The polyphone editor ("添加多音字"): single characters typed apart by
// blanks are searched for their readings, each with an example word; step 2
// lists one row per character with its first four readings, for viewing
// only, and "确定" hands over one item per reading, the character's other
// readings being its wrong choices.
class Face_L_Add_DuoYin : public TwoStepEditor
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 110;
    static constexpr int ShownReadings = 4;

    explicit Face_L_Add_DuoYin(DisplayObject *parent = nullptr);

    // The pieces of the typed text joined by ",", leaving out the empty ones
    // (and a typed ","): the reply's groups pair with the query's pieces by
    // order, so an empty piece would shift every later character's readings.
    static QString FunSearchQuery(const QString &typed);

    // The results of the last successful search, one entry per character.
    int int_Word_Num = 0;
    QStringList arr_Word;
    QList<int> arr_Word_PinyinNum;
    QList<QStringList> arr_Word_Pinyin;
    QList<QStringList> arr_Word_Words;

    // The rows of step 2, one per character.
    QList<QPointer<DisplayObject>> arr_Word_Movie;

protected:
    QString FunCheckInput(const QString &typed) const override;
    void FunSearchWords(const QString &typed) override;
    void FunShowList() override;
    void FunRemoveList() override;
    void FunAddWords() override;

private:
    void FunSearchOver();
    void FunSearchOverFailed();

    QPointer<Net_L_DuoYin_Search> m_search;
};
