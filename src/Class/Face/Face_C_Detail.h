#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class Face_Tips;
class MovieClip;
struct ClassMemberRecord;

// The class list ("face_C_Detail"): a card per class of the user
// ("face_C_Detail_Item") and below them a row per join request still waiting
// ("face_C_Detail_UnItem"), or the empty state with its "加入班级" button;
// the top bar and the tab bar. A pending row opens a dialog that refreshes
// the list or withdraws the request; the back key and the top bar's exit icon
// ask to quit.
//
// It opens nothing itself: "FunShowClass" (C_NowShow_Class set),
// "FunShowAddClass", "FunShowHomePage" and "FunShowMine" go to the
// controller. The list is taken down and built again, never patched, when
// its data changes.
class Face_C_Detail : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ClassHeight = 181;
    static constexpr double UnJoinHeight = 101;
    static constexpr double TabBarHeight = 124;

    explicit Face_C_Detail(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // Cards by the class's index, rows by the request's index.
    QList<QPointer<MovieClip>> arr_Class_Movie;
    QList<QPointer<MovieClip>> arr_UnJoin_Movie;
    QPointer<MovieClip> btn_AddClass;
    QPointer<Ass_Move> move_Detail;
    double num_ShowDetail_Height = 0; // the list's content
    double num_ShowMask_Height = 0;   // its window
    // The request whose dialog is open.
    int int_UnJoin_Num = -1;
    QPointer<Face_Tips> sprite_UnJoin_Tips;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<Face_Tips> sprite_Exit_Tips;

    // The list's height for that many classes and pending requests.
    static double FunContentHeight(int classes, int pending);
    // How many of the class's members have that identity.
    static int FunCountRole(const ClassMemberRecord &members, int role);
    // Takes the pending request at index out of the user's requests, the
    // others keeping their order; an index out of range changes nothing.
    static void FunRemoveUnJoinClass(int index);

private:
    void FunLayout();
    void FunListenTabs();
    void FunShowList();
    void FunRemoveList();
    void FunShowClassItem(int index, double y);
    void FunShowUnJoinItem(int index, double y);
    void FunRegisterExitKey();
    void FunCloseTips(QPointer<Face_Tips> &tips);
    void FunShowExitTips();
    void FunShowUnJoinTips(int index);
    void FunRefresh();
    void FunDeleteUnJoin();
    void FunDeleteSucceeded(int requestId);
    void FunDeleteFailed();
};
