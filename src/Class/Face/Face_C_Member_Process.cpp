/*
 * Lists the class members on whom one of three actions can be taken: appointing an administrator,
 * handing over the class or removing a member. A tap on a row leads through a confirmation to
 * FunAct, which checks the user's right and sends the request. On success the Var_Class member
 * arrays are changed to match, at once for a handover and otherwise when the tip closes, and the
 * list is then rebuilt. Rows and callbacks carry indexes into those arrays, so an index is
 * compared with the member's id before anything is written. m_shown tells late answers that the
 * screen has gone.
 */
#include "Class/Face/Face_C_Member_Process.h"

#include "Class/Net/Net_C_Administrator.h"
#include "Class/Net/Net_C_DeleteMember.h"
#include "Class/Net/Net_C_TurnFounder.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
constexpr int Appoint = 1;
constexpr int HandOver = 2;
constexpr int Remove = 3;
constexpr int Student = 0;
constexpr int Teacher = 1;
constexpr int Founder = 0;
constexpr int Administrator = 1;
constexpr int Ordinary = 2;
constexpr int Rest = 1;
constexpr int Pressed = 2;

// The wording of one mode, from the top bar and the confirmation to the tips for each outcome.
struct ModeTexts
{
    QString title;
    QString empty;
    QString confirm;
    QString loading;
    QString success;
    QString failure;
};

const ModeTexts &texts(int mode)
{
    // The entries stand in the order of the mode numbers, because the mode less one is the index.
    static const ModeTexts modes[] = {
        {QStringLiteral("任命管理员"), QStringLiteral("没有成员可以任命管理员。"), QStringLiteral("确定任命此成员为管理员?"),
         QStringLiteral("任命管理员..."), QStringLiteral("任命管理员成功"), QStringLiteral("任命管理员失败")},
        {QStringLiteral("转让创始人"), QStringLiteral("您无管理员可以转让成创始人"), QStringLiteral("确定转让此成员为班级创始人?"),
         QStringLiteral("转让创始人..."), QStringLiteral("转让创始人成功"), QStringLiteral("转让创始人失败")},
        {QStringLiteral("删除成员"), QStringLiteral("没有成员可以删除。"), QStringLiteral("确定删除此成员？"),
         QStringLiteral("删除成员..."), QStringLiteral("删除成员成功"), QStringLiteral("删除成员失败")},
    };
    // HandOver, 2, picks entry 1. An unknown mode is clamped to the nearest one, so there is text
    // to show even where FunListed finds nobody.
    return modes[std::clamp(mode, Appoint, Remove) - 1];
}

// The purview a mode lists; -1 for an unknown mode, which lists nobody.
int listedPurview(int mode)
{
    // The founder's purview is returned for no mode, so the founder never appears as a target.
    switch (mode) {
    case Appoint:
    case Remove:
        return Ordinary;
    case HandOver:
        return Administrator;
    default:
        return -1;
    }
}

// Only the entries below the count, and only where every array reaches.
int memberCount()
{
    using V = Var_Class;
    if (!V::C_NowShow_Member)
        return 0;
    // Each index below the result is valid in all five arrays, which is what lets the other
    // methods use at(). A count of 10 with one array of 8 gives 8.
    const qsizetype reach = std::min({V::C_NowShow_Member_Id().size(), V::C_NowShow_Member_Name().size(),
                                      V::C_NowShow_Member_Sex().size(), V::C_NowShow_Member_Role().size(),
                                      V::C_NowShow_Member_Purview().size()});
    return int(std::clamp<qsizetype>(V::C_NowShow_Member_Num, 0, reach));
}

QString tagOf(int purview)
{
    if (purview == Founder)
        return QStringLiteral("创始人");
    if (purview == Administrator)
        return QStringLiteral("管理员");
    return QString();
}
}

Face_C_Member_Process::Face_C_Member_Process(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Returns indexes into the member arrays, not ids. The outer loop puts teachers before students
// and leaves parents out: three ordinary members with roles 0, 1, 0 give 1, 0, 2 for Appoint.
QList<int> Face_C_Member_Process::FunListed(int mode)
{
    using V = Var_Class;
    const int purview = listedPurview(mode);
    QList<int> listed;
    if (purview < 0)
        return listed;
    const int count = memberCount();
    for (int identity : {Teacher, Student}) {
        for (int i = 0; i < count; ++i) {
            if (V::C_NowShow_Member_Purview().at(i) == purview && V::C_NowShow_Member_Role().at(i) == identity)
                listed.append(i);
        }
    }
    return listed;
}

// purview is the acting user's, not the target's. An administrator may remove members but neither
// appoint nor hand over, and an unknown mode allows nothing.
bool Face_C_Member_Process::FunAllowed(int mode, int purview)
{
    if (mode == Appoint || mode == HandOver)
        return purview == Founder;
    if (mode == Remove)
        return purview == Founder || purview == Administrator;
    return false;
}

void Face_C_Member_Process::FunShow(int mode)
{
    // Stored first, since the list, the tips and the requests all take their mode from here.
    int_Mode = mode;
    buildScreen(QStringLiteral("c_Member_Process"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    m_shown = true;
    showTopBar({texts(mode).title, TopBarOptions::BackArrow, QString()}, [this] { dispatchEvent(FaceEvent::FunExit); });
    // Has to precede FunShowList: an empty list opens a tip there that is closed by the back key,
    // and registering the exit afterwards would take the key from it.
    FunRegisterExitKey();
    FunShowList();
    if (int_Row_Num == 0) {
        // Only the bar and the tip show over the class room.
        for (const QString &name : {QStringLiteral("mc_Back"), QStringLiteral("mc_Show"), QStringLiteral("mc_Mask")}) {
            if (DisplayObject *body = part(name))
                body->setVisible(false);
        }
    }
}

void Face_C_Member_Process::FunShowList()
{
    using V = Var_Class;
    FunRemoveList();
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    const QList<int> listed = FunListed(int_Mode);
    // The groups below add rows in this same order, and a row that could not be made is added as
    // null, so both lists match by position.
    arr_Row_Member = listed;
    int_Row_Num = int(listed.size());

    double y = 0;
    // Lays one heading and its rows from y downwards and moves y past them. A group without
    // members hides its heading and takes no height, so two teachers and no students come to one
    // HeadingHeight and two RowHeight.
    const auto group = [&](const QString &heading, int identity) {
        DisplayObject *title = clip ? part(QStringLiteral("mc_Show.") + heading) : nullptr;
        const auto first = std::find_if(listed.cbegin(), listed.cend(),
                                        [identity](int i) { return V::C_NowShow_Member_Role().at(i) == identity; });
        if (title)
            title->setVisible(first != listed.cend());
        if (first == listed.cend())
            return;
        if (title)
            title->setY(y);
        y += HeadingHeight;
        for (int member : listed) {
            if (V::C_NowShow_Member_Role().at(member) != identity)
                continue;
            arr_Row_Movie.append(FunAddRow(clip, member, y));
            y += RowHeight;
        }
    };
    group(QStringLiteral("mc_TeacherTitle"), Teacher);
    group(QStringLiteral("mc_StudentTitle"), Student);
    // FunListed never yields a parent, so this heading would stand over nothing.
    if (DisplayObject *parents = clip ? part(QStringLiteral("mc_Show.mc_ParentTitle")) : nullptr)
        parents->setVisible(false);
    num_ShowDetail_Height = y;

    if (clip && frame) {
        frame->setY(ListTop);
        // Never negative, even on a screen shorter than ListTop.
        const double windowHeight = std::max(0.0, Var_Basic::Screen_Show_Height - ListTop);
        frame->setHeight(windowHeight);
        clip->setMask(frame);
        // The clip's present y goes in with the new height, because the list may have been
        // scrolled before a rebuild that made it shorter.
        clip->setY(Ass_Move::FunListPlace(clip->y(), ListTop, num_ShowDetail_Height, windowHeight));
        move_Detail = Ass_Move::FunVerticalList(clip, screen(), frame->pos(), num_ShowDetail_Height, windowHeight, this);
    }
    // Holds after a rebuild too: once the last listed member is appointed or removed, this tip
    // opens and its closing leaves the screen.
    if (int_Row_Num == 0)
        FunShowEmpty();
}

MovieClip *Face_C_Member_Process::FunAddRow(DisplayObject *clip, int member, double y)
{
    using V = Var_Class;
    auto *row = clip ? SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("c_Member_Process_Item")) : nullptr;
    if (!row)
        return nullptr;
    row->setY(y);
    row->gotoAndStop(Rest);
    // Keeps the sex within the symbol's frames: with two frames, 0 shows frame 1 and 3 shows frame
    // 2.
    if (auto *sex = row->child<MovieClip>(QStringLiteral("mc_Sex")))
        sex->gotoAndStop(std::clamp(V::C_NowShow_Member_Sex().at(member), 1, sex->totalFrames()));
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), V::C_NowShow_Member_Name().at(member));
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Tag")), tagOf(V::C_NowShow_Member_Purview().at(member)));
    row->setMouseChildren(false);
    row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(Pressed); }, this);
    row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(Rest); }, this);
    // The row keeps the member's index as it was when built. Taking a member out shifts the later
    // ones, so FunRemoved rebuilds the list.
    row->addEventListener(EventType::Click, [this, member](Event &) { FunRowTap(member); }, this);
    clip->addChild(row);
    return row;
}

void Face_C_Member_Process::FunRemoveList()
{
    ViewKit::FunTakeDownAll(arr_Row_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

void Face_C_Member_Process::FunRowTap(int member)
{
    // One action at a time: a tap counts neither under an open tip nor while a request is loading.
    if (sprite_Tips || Show_Loading::isShown())
        return;
    int_Choose_Member = member;
    sprite_Tips = ViewKit::FunOpenConfirm(
        this, {texts(int_Mode).confirm, 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}}, sprite_Tips,
        [this] { FunCloseTips(); }, [this] { FunAct(); });
}

// The requests name the member alone (two of them not even the user), so
// the rights are checked here, on the purview as it stands now.
void Face_C_Member_Process::FunAct()
{
    using V = Var_Class;
    if (!FunAllowed(int_Mode, V::C_NowShow_UserPurview) || int_Choose_Member < 0 || int_Choose_Member >= memberCount())
        return;
    // The callbacks get the id along with the index, because the member arrays may have changed by
    // the time the server answers.
    const int memberId = V::C_NowShow_Member_Id().at(int_Choose_Member);
    Show_Loading::FunShow(texts(int_Mode).loading);
    auto success = [this, memberId] { FunSucceeded(memberId); };
    auto failure = [this] { FunFailed(); };
    if (int_Mode == Appoint)
        new Net_C_Administrator(memberId, success, failure, this);
    else if (int_Mode == HandOver)
        new Net_C_TurnFounder(memberId, success, failure, this);
    else
        new Net_C_DeleteMember(memberId, success, failure, this);
}

void Face_C_Member_Process::FunSucceeded(int memberId)
{
    using V = Var_Class;
    // Comes before the check, so that the overlay goes even if the screen was removed first.
    Show_Loading::FunRemove();
    if (!m_shown)
        return;
    const int member = int_Choose_Member;
    if (int_Mode == HandOver) {
        // At once: the room judges its offers on these when the screen closes.
        V::C_NowShow_UserPurview = Ordinary;
        if (V::C_NowShow_Class >= 0 && V::C_NowShow_Class < V::C_JoinClass_UserPurview.size())
            V::C_JoinClass_UserPurview[V::C_NowShow_Class] = Ordinary;
        // The user's own entry has to be found by id, since nothing here holds its position. If
        // the user is member 0 and hands over to member 3, entry 0 becomes Ordinary and entry 3
        // Founder.
        const int count = memberCount();
        for (int i = 0; i < count; ++i) {
            if (V::C_NowShow_Member_Id().at(i) == Var_Basic::User_Id) {
                V::C_NowShow_Member_Purview()[i] = Ordinary;
                break;
            }
        }
        if (member >= 0 && member < count && V::C_NowShow_Member_Id().at(member) == memberId)
            V::C_NowShow_Member_Purview()[member] = Founder;
        // Leaves the screen, because the user is no longer the founder and FunAllowed would refuse
        // another handover.
        FunOpenTip(texts(int_Mode).success, [this] { dispatchEvent(FaceEvent::FunExit); });
        return;
    }
    // The arrays change when the tip closes, so the index is captured now and compared with the id
    // at that later moment.
    FunOpenTip(texts(int_Mode).success, [this, member, memberId] {
        if (int_Mode == Appoint)
            FunAppointed(member, memberId);
        else
            FunRemoved(member, memberId);
    });
}

// The index is checked against the id, so a member array changed meanwhile
// never loses or promotes the wrong member.
void Face_C_Member_Process::FunAppointed(int member, int memberId)
{
    using V = Var_Class;
    if (member >= 0 && member < memberCount() && V::C_NowShow_Member_Id().at(member) == memberId)
        V::C_NowShow_Member_Purview()[member] = Administrator;
    // The new administrator drops out of the list, since Appoint lists ordinary members.
    FunShowList();
}

void Face_C_Member_Process::FunRemoved(int member, int memberId)
{
    using V = Var_Class;
    if (member >= 0 && member < memberCount() && V::C_NowShow_Member_Id().at(member) == memberId) {
        // The five arrays are parallel, so the entry goes from each of them. Removing index 2 of
        // five members moves members 3 and 4 to 2 and 3.
        V::C_NowShow_Member_Id().removeAt(member);
        V::C_NowShow_Member_Name().removeAt(member);
        V::C_NowShow_Member_Sex().removeAt(member);
        V::C_NowShow_Member_Role().removeAt(member);
        V::C_NowShow_Member_Purview().removeAt(member);
        // The count follows the arrays, and the member record's own number is then set to match
        // it.
        --V::C_NowShow_Member_Num;
        V::C_NowShow_Member->membernum = V::C_NowShow_Member_Num;
    }
    // The old index now belongs to another member or to none; FunAct refuses a negative one.
    int_Choose_Member = -1;
    FunShowList();
}

void Face_C_Member_Process::FunFailed()
{
    Show_Loading::FunRemove();
    if (!m_shown)
        return;
    // Without a closing action the list stays as it was, and the user can tap a row again.
    FunOpenTip(texts(int_Mode).failure, {});
}

void Face_C_Member_Process::FunShowEmpty()
{
    FunOpenTip(texts(int_Mode).empty, [this] { dispatchEvent(FaceEvent::FunExit); });
}

// A one-button tip; its button or the back key closes it, then onClose runs.
void Face_C_Member_Process::FunOpenTip(const QString &text, std::function<void()> onClose)
{
    // Takes down an earlier tip, so that sprite_Tips never loses track of one still on show.
    FunCloseTips();
    // The tip closes before onClose runs, because onClose may open the next tip, as when the last
    // member was removed; closing afterwards would take that one down.
    const auto close = [this, onClose = std::move(onClose)] {
        FunCloseTips();
        // FunFailed passes an empty function, and calling that would throw.
        if (onClose)
            onClose();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确  定")}}, close, close);
}

void Face_C_Member_Process::FunCloseTips()
{
    // With no tip open the back key is left with whoever holds it.
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRegisterExitKey();
}

void Face_C_Member_Process::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_C_Member_Process::FunRemove()
{
    if (!m_shown)
        return;
    // Set before the teardown, so that an answer still to come removes the overlay and does
    // nothing more.
    m_shown = false;
    // Taken down directly and not through FunCloseTips, which would claim the back key again for a
    // screen that is going.
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRemoveList();
    takeDownScreen();
}
