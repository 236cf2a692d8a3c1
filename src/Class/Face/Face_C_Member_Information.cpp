/*
 * Shows one class member and lets a founder or administrator switch that member between teacher
 * and student. FunShow copies the member's entries from the Var_Class arrays into the card's own
 * fields, and a tap on a choice changes just int_ShowMember_Role and the picture. FunRemove hands
 * the result to FunStoreRole, which compares it with int_ShowMember_Role_Old and writes and sends
 * it if it differs. m_shown makes that happen once for each time the card is shown.
 */
#include "Class/Face/Face_C_Member_Information.h"

#include "Class/Net/Net_C_ChangeMember_Role.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
constexpr int Student = 0;
constexpr int Teacher = 1;
constexpr int Ticked = 1;
constexpr int Unticked = 2;
constexpr int Rest = 1;
constexpr int Pressed = 2;
constexpr int Founder = 0;
constexpr int Administrator = 1;
constexpr double ButtonWidth = 480;

// Reads the user's purview afresh on each call, so a right lost while the card is open counts at
// the next tap and at closing.
bool canSwitch()
{
    return Var_Class::C_NowShow_UserPurview == Founder || Var_Class::C_NowShow_UserPurview == Administrator;
}
}

Face_C_Member_Information::Face_C_Member_Information(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

MovieClip *Face_C_Member_Information::teacherChoice() const
{
    return part<MovieClip>(QStringLiteral("mc_Teacher"));
}

MovieClip *Face_C_Member_Information::studentChoice() const
{
    return part<MovieClip>(QStringLiteral("mc_Student"));
}

MovieClip *Face_C_Member_Information::avatar() const
{
    return part<MovieClip>(QStringLiteral("mc_Avatar"));
}

void Face_C_Member_Information::FunShow(int index)
{
    using V = Var_Class;
    buildScreen(QStringLiteral("c_Member_Information"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    showTopBar({QStringLiteral("成员信息"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    m_shown = true;

    // An index the arrays do not reach shows an empty card that stores nothing.
    const bool listed = index >= 0 && index < V::C_NowShow_Member_Num && index < V::C_NowShow_Member_Id().size()
                        && index < V::C_NowShow_Member_Role().size();
    // -1 marks the empty card: FunWireChoice hides the choices for it and FunStoreRole returns at
    // once.
    int_ShowMember_Num = listed ? index : -1;
    int_ShowMember_Id = listed ? V::C_NowShow_Member_Id().at(index) : 0;
    // Name and sex are read with value(), which falls back when the array is short. That is why
    // the check above covers just the id and role arrays, which are read with at().
    str_ShowMember_Name = listed ? V::C_NowShow_Member_Name().value(index) : QString();
    int_ShowMember_Sex = listed ? V::C_NowShow_Member_Sex().value(index, 1) : 1;
    int_ShowMember_Role = listed ? V::C_NowShow_Member_Role().at(index) : 0;
    int_ShowMember_Role_Old = int_ShowMember_Role;

    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Name")), str_ShowMember_Name);
    FunWireChoice(teacherChoice(), Teacher);
    FunWireChoice(studentChoice(), Student);
    FunShowRole();

    // No button for the user's own card, nor for an empty one. The x below centres it on a width
    // of 640: (640 - 480) / 2 = 80.
    if (listed && int_ShowMember_Id != Var_Basic::User_Id) {
        btn_SendMessage = ViewKit::FunCaptionButton(screen(), {(640 - ButtonWidth) / 2, Var_Basic::Screen_Show_Height - SendFromBottom},
                                                    QStringLiteral("发送信息"), this,
                                                    [this] { dispatchEvent(FaceEvent::FunSendMassage); });
    }
}

void Face_C_Member_Information::FunWireChoice(MovieClip *choice, int identity)
{
    if (!choice)
        return;
    choice->setVisible(canSwitch() && int_ShowMember_Num >= 0);
    // The caption and the mark make one target.
    choice->setMouseChildren(false);
    choice->gotoAndStop(Rest);
    choice->addEventListener(EventType::PressStart, [choice](Event &) { choice->gotoAndStop(Pressed); }, this);
    choice->addEventListener(EventType::PressEnd, [choice](Event &) { choice->gotoAndStop(Rest); }, this);
    choice->addEventListener(EventType::Click, [this, identity](Event &) {
        // Checked again here, since the choice was made visible on the rights held when the card
        // opened.
        if (!canSwitch())
            return;
        int_ShowMember_Role = identity;
        FunShowRole();
    }, this);
}

// A parent (identity 2) has neither mark ticked and the student's avatar,
// until a tap makes the parent a teacher or a student.
void Face_C_Member_Information::FunShowRole()
{
    // The avatar's frames 1 and 2 are the student's by sex, 3 and 4 the teacher's: a teacher with
    // sex 2 gives 2 + 2 = 4. Values outside 1 to 2 are clamped, so sex 0 gives frame 1.
    const int sex = std::clamp(int_ShowMember_Sex, 1, 2);
    if (MovieClip *face = avatar())
        face->gotoAndStop(int_ShowMember_Role == Teacher ? 2 + sex : sex);
    const std::pair<MovieClip *, int> choices[] = {{teacherChoice(), Teacher}, {studentChoice(), Student}};
    for (const auto &[choice, identity] : choices) {
        if (auto *mark = choice ? choice->child<MovieClip>(QStringLiteral("mc_Mark")) : nullptr)
            mark->gotoAndStop(int_ShowMember_Role == identity ? Ticked : Unticked);
    }
}

// The member arrays take the new identity before the server answers, and
// keep it whatever it answers. The user's own identity in the class follows,
// since the right to publish goes with it.
void Face_C_Member_Information::FunStoreRole()
{
    using V = Var_Class;
    // A parent who was never switched still has role 2 in both fields, so closing the card does
    // not turn a parent into a student.
    if (int_ShowMember_Num < 0 || int_ShowMember_Role == int_ShowMember_Role_Old || !canSwitch())
        return;
    // The array may have become shorter since FunShow checked the index.
    if (int_ShowMember_Num >= V::C_NowShow_Member_Role().size())
        return;
    V::C_NowShow_Member_Role()[int_ShowMember_Num] = int_ShowMember_Role;
    if (int_ShowMember_Id == Var_Basic::User_Id) {
        V::C_NowShow_UserRole = int_ShowMember_Role;
        // C_NowShow_Class is the position of the class on show in the user's own class list, which
        // keeps its own copy of the role.
        if (V::C_NowShow_Class >= 0 && V::C_NowShow_Class < V::C_JoinClass_UserRole.size())
            V::C_JoinClass_UserRole[V::C_NowShow_Class] = int_ShowMember_Role;
    }
    new Net_C_ChangeMember_Role(int_ShowMember_Id, int_ShowMember_Role, {}, {});
    // The stored role becomes the one to compare with, so a further call sends nothing.
    int_ShowMember_Role_Old = int_ShowMember_Role;
}

void Face_C_Member_Information::FunRemove()
{
    if (!m_shown)
        return;
    // Cleared first, so that a second call returns before it stores or removes anything.
    m_shown = false;
    FunStoreRole();
    // The choices are looked up in the screen, so their listeners have to go before
    // takeDownScreen.
    for (MovieClip *choice : {teacherChoice(), studentChoice()}) {
        if (choice)
            choice->removeEventListeners(this);
    }
    if (btn_SendMessage) {
        btn_SendMessage->removeEventListeners(this);
        // Deferred because a click on this very button can lead to this call.
        btn_SendMessage->destroyLater();
        btn_SendMessage = nullptr;
    }
    takeDownScreen();
}
