#pragma once

#include "Language/Face/TwoStepEditor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class DisplayObject;
class Net_L_TongYin_Search;

// The homophone item editor ("language_Add_TongYin", "添加同音字"). Step 1
// takes words split at blanks; step 2 lists one row per word the search
// found: its characters with the target marked (by default the one whose
// reading the found words share most), the target's reading, and up to four
// characters of that reading, the first three ticked as wrong choices. A tap
// on a character makes it the target, a tap on a proposal ticks or unticks
// it (never more than three ticked). "确定" hands one item per row over.
class Face_L_Add_TongYin : public TwoStepEditor
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 91;
    static constexpr int MaxCells = 4;
    static constexpr int MaxProposals = 4;
    static constexpr int MaxTicked = 3;
    // Frames of a cell, and the ticks of a proposal.
    static constexpr int TargetFrame = 1;
    static constexpr int OtherFrame = 2;
    static constexpr int Ticked = 1;
    static constexpr int Unticked = 2;

    explicit Face_L_Add_TongYin(DisplayObject *parent = nullptr);

    // The proposals for a target character and its reading, with their ticks.
    struct Proposals
    {
        QStringList options;
        QList<int> ticks;
    };
    // The target of a row: a position in the word and one of its readings.
    struct Target
    {
        int position = -1;
        QString reading;
    };

    // The search's results, kept from its last success.
    int int_Words_Num = 0;
    QStringList arr_Words;
    QList<QStringList> arr_Words_PinYin;
    int int_PinYin_Num = 0;
    QStringList arr_PinYin;
    QList<QStringList> arr_PinYin_Word;

    // Per row: target position and reading, proposals and their ticks, view.
    QList<int> arr_Words_ChooseNum;
    QStringList arr_Words_ChoosePinYin;
    QList<QStringList> arr_Words_ShowOptions;
    QList<QList<int>> arr_Words_ChooseOptions;
    QList<QPointer<DisplayObject>> arr_List_Item;

    Proposals FunAssOptionsData(const QString &target, const QString &reading) const;
    // The reading shared most among the found words, earliest on a tie.
    Target FunDefaultTarget(int row) const;
    // The characters of found word `row`, as the drill splits them.
    QStringList FunRowCharacters(int row) const;

protected:
    QString FunCheckInput(const QString &typed) const override;
    void FunSearchWords(const QString &typed) override;
    void FunShowList() override;
    void FunRemoveList() override;
    void FunAddWords() override;

private:
    void FunSearchOver();
    void FunShowListItem(DisplayObject *item, int row);
    void FunSetTarget(int row, int position, const QString &reading);
    void FunAddExam();
    void WordBtn(int row, int position);
    void OptionBtn(int row, int index);
    void FunWireCell(DisplayObject *cell, std::function<void()> onTap);

    QPointer<Net_L_TongYin_Search> m_search;
};
