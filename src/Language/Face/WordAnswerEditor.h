#pragma once

#include "Language/Face/TwoStepEditor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class MovieClip;
class TextField;

// The synonym and antonym editors: each typed word the service knows gets a
// row with the candidate answers it proposes, all ticked at first; the user
// unticks, ticks again and adds candidates of their own, and "确定" takes
// every row as one item whose answers are its ticked candidates joined by
// "|". "确定" stays disabled while a row has no ticked candidate.
class WordAnswerEditor : public TwoStepEditor
{
    Q_OBJECT
public:
    // What the twins differ in besides their search.
    struct Names
    {
        QString screenSymbol;
        QString itemSymbol;
        QString candidateSymbol;
        QString title;
        QString emptyTip;   // own candidate empty
        QString lengthTip;  // own candidate not as long as the word
        QString listedTip;  // own candidate listed already
        QString markTip;    // own candidate holding "|" or "&"
    };

    static constexpr double CandidateX = 340;
    static constexpr double CandidateColumn = 150;
    static constexpr double CandidateY = 45;
    static constexpr double CandidateLine = 55;
    static constexpr double RowHeight = 90;
    static constexpr double PanelTop = 80;

    // Where candidate j stands in its row, and the height of a row of n.
    static QPointF FunCandidatePos(int j);
    static double FunRowHeight(int n);
    // The tip for an own candidate of word `word` already holding `listed`,
    // "" when it is taken.
    static QString FunCheckOwn(const Names &names, const QString &typed, const QString &word,
                               const QStringList &listed);

    int int_Words_Num = 0;
    QStringList arr_Words;
    int int_AddWords_Num = -1;
    QList<QPointer<DisplayObject>> arr_List_Item;

    bool panelOpen() const { return m_panelOpen; }
    // The row of word i and its candidate j; null when not built.
    DisplayObject *rowOf(int i) const { return arr_List_Item.value(i); }
    MovieClip *candidateOf(int i, int j) const;
    // The own-candidate panel and its parts.
    DisplayObject *panel() const;
    TextField *panelInput() const;
    TextField *panelTips() const;

protected:
    WordAnswerEditor(const Names &names, DisplayObject *parent);

    // Sends the query; on success the twin hands its search's results to
    // FunSearchOver(), on failure calls FunSearchFailed().
    virtual void FunStartSearch(const QString &query) = 0;
    // Takes over a search's results, every candidate ticked as the search
    // gave them, and shows step 2.
    void FunSearchOver(const QStringList &words, const QList<QStringList> &candidates,
                       const QList<QList<int>> &ticks);

    // Per word i and candidate j; the twins name them as their searches do.
    QList<int> arr_Words_CandidateNum;
    QList<QStringList> arr_Words_Candidate;
    QList<QList<int>> arr_Words_CandidateChoose;
    QList<QList<QPointer<MovieClip>>> arr_Words_CandidateMovie;

    QString FunCheckInput(const QString &typed) const override;
    void FunSearchWords(const QString &typed) override;
    void FunShowFaceLayout() override;
    void FunShowList() override;
    void FunRemoveList() override;
    void FunAddWords() override;
    void FunLeaveStep2() override;
    void FunRemoveParts() override;

private:
    bool FunJugeWords(int i) const;
    void FunShowCandidate(int i, int j);
    void FunShowWarning(int i);
    void FunTickWordsBtn(int i, int j);
    void FunShowAddWords(int i);
    void FunRemoveAddWords();
    void AddWordsYesBtn();

    const Names m_names;
    bool m_panelOpen = false;
};
