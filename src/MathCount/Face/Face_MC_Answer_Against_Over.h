#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Ass_Move;
class MovieClip;

// The versus result screen ("答题结果") over its host's answering view:
// dispatches "FunExit" and "FunAnswerAgain"; the host then reads the final
// winner and counts back from the public fields.
//
// A given-up run shows only the give-up panel. A complete run shows both
// players' counts and times, the message on who won and a list of each
// player's problems (the user's alone against a recorded opponent), not
// judged first, then wrong, then right. A tap on a row turns its mark; the
// counts and the winner follow once that list is confirmed.
class Face_MC_Answer_Against_Over : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int DuelKind = 1;
    static constexpr int RecordedKind = 2;
    static constexpr int NotJudgedMark = 0;
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;
    static constexpr double ItemHeight = 70;
    static constexpr double ItemWidth = 560;
    static constexpr double ProblemWidth = 510;

    // One problem of a player's list.
    struct Row
    {
        QString problem;   // with its "?"
        QString text;      // as listed, the answer added where it was not right
        int mark = NotJudgedMark;
        QImage picture;
    };

    explicit Face_MC_Answer_Against_Over(DisplayObject *parent = nullptr);

    // --- the screen's rules, apart from the screen ---------------------------
    // The problems in list order: not judged, then wrong, then right, each in
    // run order. A mark other than 1 or 2 reads as not judged.
    static QList<int> FunOrderRows(const QList<int> &marks, int count);
    // 0 and 2 turn to 1, 1 to 2: a mark never returns to not judged.
    static int FunTurnMark(int mark);
    // The mark clip's frame: 1 right, 2 wrong, 3 not judged.
    static int FunMarkFrame(int mark);
    // The problem, and " (answer)" after it unless it was right.
    static QString FunRowText(const QString &problem, const QString &answer, int mark);
    // The message frame for the host's kind, the duel's opponent kind and
    // the result.
    static int FunTipsFrame(int versusKind, int againstType, int challengeResult);

    // versusKind: MC_AgainstType of the host (1 local duel, 2 recorded opponent).
    void FunShow(const std::shared_ptr<AgainstResultData> &record, int versusKind);
    void FunRemove();

    // A tap on row `index` of the user's or the opponent's list.
    void FunTurnRow(bool against, int index);
    // The final winner and counts, read back into the host's record.
    void FunWriteCounts(AgainstResultData &record) const;

    int int_EnterType = 0;
    int int_Versus_Kind = DuelKind;
    int int_Against_Type = 0;
    QString str_Against_Name;
    int int_User_Time = 0;
    int int_Against_Time = 0;
    int int_Exam_Num = 0;

    // Read back by the host
    int int_Challenge_Result = 0;
    int int_User_RightNum = 0;
    int int_User_WrongNum = 0;
    int int_Against_RightNum = 0;
    int int_Against_WrongNum = 0;

    QList<Row> arr_User_Rows;
    QList<Row> arr_Against_Rows;
    int int_User_Num = 0;
    int int_Against_Num = 0;
    QList<QPointer<DisplayObject>> arr_User_Movie;
    QList<QPointer<DisplayObject>> arr_Against_Movie;
    QPointer<Ass_Move> move_User;
    QPointer<Ass_Move> move_Against;
    QPointer<MovieClip> btn_Yes;
    QPointer<MovieClip> btn_Again;
    QPointer<MovieClip> btn_Exit;

private:
    bool FunHasAgainstList() const;
    void FunAssStart(const AgainstResultData &record);
    void FunShowFaceLayout();
    void FunShowButtons();
    void FunShowSummary();
    void FunShowTips();
    void FunShowList(bool against);
    void FunShowItem(bool against, DisplayObject *item, int index);
    void FunShowMark(bool against, int index);
    void FunOpenList(bool against);
    void FunConfirmList(bool against);
    void FunWireSummary();
    void FunUnwire();

    bool m_shown = false;
    bool m_removed = false;
};
