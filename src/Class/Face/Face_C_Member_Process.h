#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

class Ass_Move;
class Face_Tips;
class MovieClip;

// Member administration ("c_Member_Process") in one of three modes: 1
// appoints an administrator, 2 hands the founder role over, 3 removes a
// member. It lists the teachers and students the mode applies to (parents
// never), confirms a tapped row, sends under the loading overlay, reports in
// a tip and changes the class state to match. Dispatches "FunExit" (back
// arrow, back key, the empty-list tip, the hand-over's success tip).
class Face_C_Member_Process : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double HeadingHeight = 60;
    static constexpr double RowHeight = 101;
    static constexpr double ListTop = 80;

    explicit Face_C_Member_Process(DisplayObject *parent = nullptr);

    // The indices of the member arrays the mode lists, the teachers first,
    // each group in array order; empty for an unknown mode.
    static QList<int> FunListed(int mode);
    // Whether a user of that purview in the class may act in that mode.
    static bool FunAllowed(int mode, int purview);

    void FunShow(int mode);
    void FunRemove();

    int int_Mode = 0;
    int int_Row_Num = 0;
    // The member index of each row, in row order.
    QList<int> arr_Row_Member;
    int int_Choose_Member = -1;
    double num_ShowDetail_Height = 0;

    QList<QPointer<MovieClip>> arr_Row_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<Face_Tips> sprite_Tips;

private:
    void FunShowList();
    void FunRemoveList();
    MovieClip *FunAddRow(DisplayObject *clip, int member, double y);
    void FunRowTap(int member);
    void FunAct();
    void FunSucceeded(int memberId);
    void FunFailed();
    void FunAppointed(int member, int memberId);
    void FunRemoved(int member, int memberId);
    void FunShowEmpty();
    void FunOpenTip(const QString &text, std::function<void()> onClose);
    void FunCloseTips();
    void FunRegisterExitKey();

    bool m_shown = false;
};
