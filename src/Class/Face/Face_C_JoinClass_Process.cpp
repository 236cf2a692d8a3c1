/*
 * Decides one join request, addressed by its index in the Var_Class lists. FunShow fills in the
 * applicant and preselects a role; FunPass or FunDelete then sends the decision and raises the
 * loading overlay. Either answer removes the overlay and, if the screen still exists, goes through
 * FunShowTips, whose dialog ends in FunCloseTips and the exit event. m_sending and an open tip
 * both block a further decision, so one review yields at most one tip.
 */
#include "Class/Face/Face_C_JoinClass_Process.h"

#include "Class/Net/Net_C_JoinClass_Delete.h"
#include "Class/Net/Net_C_JoinClass_Pass.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr int TickShown = 1;
constexpr int TickHidden = 2;
constexpr double ButtonX = 80;
// The option clips by identity: mc_Choose0 is the teacher's.
const QString TeacherOption = QStringLiteral("mc_Role.mc_Choose0");
const QString StudentOption = QStringLiteral("mc_Role.mc_Choose1");
}

Face_C_JoinClass_Process::Face_C_JoinClass_Process(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_JoinClass_Process::FunShow(int index)
{
    using V = Var_Class;
    // Kept for FunPass and FunDelete, which run later from the buttons.
    int_Show_Num = index;
    DisplayObject *view = buildScreen(QStringLiteral("c_JoinClass_Process"));
    FunRegisterExitKey();
    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);
    if (backMask)
        backMask->setHeight(h);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());
    showTopBar({QStringLiteral("加入班级审核"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Detail.txt_JoinClassName")),
                     V::C_JoinClassLister_MemberName.value(index));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Detail.txt_JoinClassMessage")),
                     V::C_JoinClassLister_Message.value(index));

    const auto wireOption = [this](const QString &path, int role) {
        if (DisplayObject *option = part(path)) {
            option->setMouseChildren(false);
            option->addEventListener(EventType::Click, [this, role](Event &) { FunChooseRole(role); }, this);
        }
    };
    wireOption(TeacherOption, Teacher);
    wireOption(StudentOption, Student);
    // Sets the role and both ticks at once, so that an approval without any tap on the options has
    // a role to send.
    FunChooseRole(Student);

    // Both buttons are placed from the bottom edge: a screen 960 high puts them at y 700 and 810.
    btn_Pass = ViewKit::FunCaptionButton(view, QPointF(ButtonX, h - PassButtonRise), QStringLiteral("通过申请"), this,
                                         [this] { FunPass(); });
    btn_Delete = ViewKit::FunCaptionButton(view, QPointF(ButtonX, h - DeleteButtonRise), QStringLiteral("删除申请"),
                                           this, [this] { FunDelete(); });
}

void Face_C_JoinClass_Process::FunChooseRole(int role)
{
    int_Choose_Role = role;
    // Both ticks are set on each call, so choosing one role also clears the other.
    if (auto *hook = part<MovieClip>(TeacherOption + QStringLiteral(".mc_Hook")))
        hook->gotoAndStop(role == Teacher ? TickShown : TickHidden);
    if (auto *hook = part<MovieClip>(StudentOption + QStringLiteral(".mc_Hook")))
        hook->gotoAndStop(role == Student ? TickShown : TickHidden);
}

void Face_C_JoinClass_Process::FunPass()
{
    // The overlay shields the buttons while a request is out; this covers a
    // second tap that arrives with the first.
    if (m_sending || sprite_Tips)
        return;
    m_sending = true;
    Show_Loading::FunShow(QStringLiteral("审核通过..."));
    // No context: an approval the server has taken enters the member list
    // even if the review went meanwhile.
    const QPointer<Face_C_JoinClass_Process> self(this);
    // self turns null once the screen is destroyed. The callbacks still take the overlay down
    // then, since nobody else would, and leave out the tip.
    new Net_C_JoinClass_Pass(
        int_Show_Num, int_Choose_Role,
        [self] {
            Show_Loading::FunRemove();
            if (self)
                self->FunShowTips(QStringLiteral("审核通过成功"));
        },
        [self] {
            Show_Loading::FunRemove();
            if (self)
                self->FunShowTips(QStringLiteral("审核通过失败"));
        });
}

void Face_C_JoinClass_Process::FunDelete()
{
    using V = Var_Class;
    if (m_sending || sprite_Tips)
        return;
    m_sending = true;
    Show_Loading::FunShow(QStringLiteral("删除申请信息..."));
    // Copied now because the screen may be gone when the answer arrives, and the callback must not
    // read its members then.
    const int index = int_Show_Num;
    // The id guards the index. If request 57 stood at index 2 and request 58 has moved there by
    // the time of the answer, the ids differ and nothing is removed from the list.
    const int requestId = V::C_JoinClassLister_Id.value(index);
    const int opening = V::C_NowShow_Opening;
    const QPointer<Face_C_JoinClass_Process> self(this);
    new Net_C_JoinClass_Delete(
        requestId,
        [self, index, requestId, opening] {
            Show_Loading::FunRemove();
            // Only while the list is still the one the request was taken
            // from, with the request where it was.
            if (opening == V::C_NowShow_Opening && index < V::C_JoinClassLister_Num
                && V::C_JoinClassLister_Id.value(index) == requestId)
                Net_C_JoinClass_Pass::FunRemoveRequest(index);
            if (self)
                self->FunShowTips(QStringLiteral("删除信息成功"));
        },
        [self] {
            Show_Loading::FunRemove();
            if (self)
                self->FunShowTips(QStringLiteral("删除信息失败"));
        });
}

void Face_C_JoinClass_Process::FunShowTips(const QString &text)
{
    // Cleared ahead of the checks, so that the flag does not stay set when no tip can be shown.
    m_sending = false;
    // An answer can come after FunRemove while the object still lives; without a screen there is
    // nothing to lay the tip over.
    if (!screen() || sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确  定")}}, [this] { FunCloseTips(); },
                                       [this] { FunCloseTips(); });
}

void Face_C_JoinClass_Process::FunCloseTips()
{
    // The event goes last, because the list answers it by taking this review down.
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRegisterExitKey();
    dispatchEvent(FaceEvent::FunExit);
}

void Face_C_JoinClass_Process::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_C_JoinClass_Process::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Tips, this);
    takeDownScreen();
}
