#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Ass_Move;
class Face_C_JoinClass_Lister;
class Face_C_Member_Information;
class Face_C_Member_Process;
class Face_C_Message_Detail;
class Face_C_PutOut_Placard;
class Face_Tips;
class MovieClip;
class QDateTime;
class ReplyEnvelope;

// The class room ("c_Information") of the class on show: four tabs
// (information, members by identity, the user's conversations, the actions
// the user's rights allow), the request badge and the unread mark. It opens
// the notices, the join requests, member administration, the member card and
// a conversation over itself and rebuilds what they may have changed when
// they close. It dispatches "FunExit" when the user leaves, after writing
// the member arrays back into the class list (not after a quit or delete).
class Face_C_Information : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double TabBarHeight = 124;
    static constexpr double TitleHeight = 60;
    static constexpr double MemberRowHeight = 101;
    static constexpr double MessageRowHeight = 120;
    static constexpr double ButtonTop = 25;
    static constexpr double ButtonStep = 110;

    // The management tab's actions, in their order from the top.
    enum ManageButton {
        PutOutPlacard,
        JoinClassLister,
        DeleteMember,
        Administrator,
        TurnFounder,
        DeleteClass,
        QuitClass,
    };

    // Where the members tab puts its parts: the three group titles
    // (teachers, students, parents; -1 hidden), and per row the member's
    // index in the member arrays and its place.
    struct MemberLayout
    {
        double titleY[3] = {-1, -1, -1};
        QList<int> index;
        QList<double> rowY;
        double height = 0;
    };

    explicit Face_C_Information(DisplayObject *parent = nullptr);

    int int_ShowType = 1; // 1 information, 2 members, 3 messages, 4 management
    int int_Teacher_Num = 0;
    int int_Student_Num = 0;
    int int_Parents_Num = 0;
    int int_Show_Member_Num = 0;
    int int_HasShow_MessageLister = 0;
    int int_Delete_Type = 0; // 1 quit the class, 2 delete it
    std::function<void()> fun_Tips_Over;

    // The screens over the room while open.
    QPointer<Face_C_PutOut_Placard> sprite_PutOut_Placard;
    QPointer<Face_C_JoinClass_Lister> sprite_JoinClass_Lister;
    QPointer<Face_C_Member_Process> sprite_Member_Process;
    QPointer<Face_C_Member_Information> sprite_Member_Information;
    QPointer<Face_C_Message_Detail> sprite_Message_Detail;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // The actions offered to a user of that identity and rights in a class
    // of memberNum members with that many join requests pending, in order.
    static QList<ManageButton> FunManageButtons(int role, int purview, int memberNum, int pendingRequests);
    // Height of the newest-notice field on a screen that high.
    static double FunPlacardHeight(double screenHeight);
    // A conversation's age: its time when dated today (or later, as a
    // device clock set back would have it), else the whole calendar days
    // since then followed by "天前". A date that cannot be read shows the
    // time as received.
    static QString FunMessageAge(const QString &date, const QString &time, const QDateTime &now);
    // Teachers, then students, then parents, each in array order; the first
    // count entries of roles.
    static MemberLayout FunMemberLayout(const QList<int> &roles, int count);
    // Takes the class at index out of every array of the user's classes.
    static void FunRemoveJoinClass(int index);
    // Replaces the class's member record by the class-on-show arrays.
    static void FunWriteBackMembers();

private:
    void FunLayout();
    void FunListenTabs();
    void FunShowTab(int type);
    void FunShowInformationTexts();
    void FunShowPlacard();
    void FunShowMember();
    void FunRemoveMember();
    void FunShowMessageLister();
    void FunRemoveMessageLister();
    void FunShowUnreadMark();
    void FunLayoutManagement();
    void FunRemoveManagement();
    void FunShowRequestBadge();

    void FunLoadJoinClassLister();
    void FunLoadPlacard();
    void FunLoadMessageLister(bool withOverlay);

    void FunOpenPlacard();
    void FunOpenJoinClassLister();
    void FunOpenMemberProcess(int mode);
    void FunOpenMemberInformation(int index);
    void FunOpenMessageDetail();
    template<class Screen>
    void FunCloseOver(QPointer<Screen> &screen);
    bool FunCovered() const;

    void FunRegisterExitKey();
    void FunCloseTips(QPointer<Face_Tips> &tips);
    void FunShowDeleteTips(int type);
    void FunDeleteClass();
    void FunDeleteSucceeded(int type);
    void FunDeleteFailed(int type);
    void FunShowTips(const QString &text);
    void FunExit(bool writeBack);
    bool FunOffered(ManageButton button) const;

    QPointer<DisplayObject> sprite_Information;
    QPointer<Face_Tips> sprite_Delete_Tips;
    QPointer<Face_Tips> sprite_Tips;
    QList<QPointer<MovieClip>> arr_Member_Movie;
    QList<QPointer<MovieClip>> arr_Message_Movie;
    QList<QPointer<MovieClip>> arr_Manage_Btn;
    QPointer<MovieClip> btn_ShowPlacard;
    QPointer<Ass_Move> move_Member;
    QPointer<Ass_Move> move_Message;
    QPointer<Ass_Move> move_Management;
    // The room opening this view was built under; a reply of another is dropped.
    int int_Opening = 0;
    // Set once the class has left the user's classes: leaving again (the
    // class list may fail to show) must not write its members over the
    // class that now stands at its index.
    bool bool_ClassGone = false;
};
