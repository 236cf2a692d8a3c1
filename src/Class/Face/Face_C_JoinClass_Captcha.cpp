/*
 * Asks the server to let the user into one class under a name that can be edited first, and
 * records the request in Var_Class once it is accepted. FunShow keeps the arguments, builds the
 * screen and turns the user away if the class already stands in one of the two lists. FunConfirm
 * sends the request, FunJoined appends it to the pending lists, and the closing of a tip
 * dispatches the event the opener waits for. m_sending is set from sending until the answer or
 * FunRemove, and blocks a second confirm and the exit meanwhile.
 */
#include "Class/Face/Face_C_JoinClass_Captcha.h"

#include "Class/Net/Net_C_JoinClass.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/Net_Set_Information.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {

using V = Var_Class;

constexpr double ButtonStep = 110;
const QString Confirm = QStringLiteral("确定");

// Whether id is among the first count entries of ids.
bool listed(const QList<int> &ids, int count, int id)
{
    // The count is kept apart from the list, so it is clamped before it moves the iterator: three
    // ids with a count of 5 search three entries, a count of -1 searches none.
    const int n = std::clamp<int>(count, 0, int(ids.size()));
    return std::find(ids.begin(), ids.begin() + n, id) != ids.begin() + n;
}

// Only the entries below the count are requests; the rest are left over.
template<typename List>
void appendAt(List &list, int count, const typename List::value_type &value)
{
    // Cuts leftovers, or pads a short list with default values, so that the value lands exactly at
    // index count and the parallel lists stay aligned. With count 2 and four entries, entries 2
    // and 3 go and the value becomes entry 2.
    list.resize(count);
    list.append(value);
}

} // namespace

Face_C_JoinClass_Captcha::Face_C_JoinClass_Captcha(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_C_JoinClass_Captcha::nameField() const
{
    return part<TextField>(QStringLiteral("mc_Panel.txt_Name"));
}

void Face_C_JoinClass_Captcha::FunShow(int type, int classId, const QString &invitationCode,
                                       const QString &schoolInformation, const QString &schoolName,
                                       const QString &className)
{
    int_Type = type;
    int_Class_Id = classId;
    str_InvitationCode = invitationCode;
    str_School_Information = schoolInformation;
    str_School_Name = schoolName;
    str_Class_Name = className;

    buildScreen(QStringLiteral("c_JoinClass_Captcha"));
    // Going through FunExit makes the back key do nothing while a request is out.
    holdBackKey([this] { FunExit(); });
    const double height = Var_Basic::Screen_Show_Height;
    if (DisplayObject *back = part(QStringLiteral("mc_Back")))
        back->setHeight(height);
    DisplayObject *panel = part(QStringLiteral("mc_Panel"));
    if (panel) {
        // The panel is centred by the height of its own backdrop: a screen 1000 high and a
        // backdrop of 600 give y 200.
        const DisplayObject *panelBack = panel->childByName(QStringLiteral("mc_Back"));
        panel->setY((height - (panelBack ? panelBack->height() : 0)) / 2);
    }
    if (TextField *field = nameField())
        field->setText(Var_Basic::User_NickName);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Panel.txt_Place")), str_School_Information);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Panel.txt_SchoolName")), str_School_Name);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Panel.txt_ClassName")), str_Class_Name);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Panel.txt_Exist")),
                     int_Type == 1 ? QStringLiteral("班级已存在，您可以直接申请加入") : QString());
    DisplayObject *buttons = part(QStringLiteral("mc_Panel.mc_Btn"));
    btn_Confirm = ViewKit::FunCaptionButton(buttons, {0, 0}, QStringLiteral("确  定"), this, [this] { FunConfirm(); });
    btn_Cancel = ViewKit::FunCaptionButton(buttons, {0, ButtonStep}, QStringLiteral("取  消"), this,
                                           [this] { FunExit(); });

    // Membership first: a member still listed as applying is a member.
    const auto turnAway = [this](const QString &text) {
        if (DisplayObject *back = part(QStringLiteral("mc_Back")))
            back->setVisible(false);
        FunShowTips(text, [this] { dispatchEvent(FaceEvent::FunExit); });
    };
    if (listed(V::C_JoinClass_Id, V::C_JoinClass_Num, int_Class_Id))
        turnAway(QStringLiteral("您已经加入此班级"));
    else if (listed(V::C_UnJoinClass_Id, V::C_UnJoinClass_Num, int_Class_Id))
        turnAway(QStringLiteral("您已经申请加入班级"));
}

void Face_C_JoinClass_Captcha::FunRemove()
{
    if (!screen())
        return;
    for (QPointer<MovieClip> *button : {&btn_Confirm, &btn_Cancel}) {
        // A click on the cancel button can lead here through the opener, so the button may still
        // be running its own handler; destroyLater puts its deletion off.
        if (*button) {
            (*button)->removeEventListeners(this);
            (*button)->destroyLater();
            *button = nullptr;
        }
    }
    ViewKit::FunTakeDown(sprite_Tips, this);
    // Clearing the flag makes a late answer return without effect. The overlay comes off only if
    // this screen's request put it up.
    if (std::exchange(m_sending, false))
        Show_Loading::FunRemove();
    takeDownScreen();
}

void Face_C_JoinClass_Captcha::FunConfirm()
{
    if (m_sending || sprite_Tips)
        return;
    TextField *field = nameField();
    str_Message = field ? field->text() : QString();
    if (str_Message.isEmpty()) {
        // Unlike the other tips, this one brings the panel back, so that the user can type a name
        // and confirm again.
        FunShowTips(QStringLiteral("昵称不能为空"), [this] {
            if (DisplayObject *panel = part(QStringLiteral("mc_Panel")))
                panel->setVisible(true);
        });
        return;
    }
    // Set before the request is made, because both callbacks act only when they find the flag set.
    m_sending = true;
    Show_Loading::FunShow(QStringLiteral("申请加入班级..."));
    // The prefix goes to the server only; str_Message stays bare because FunJoined stores it as
    // the nickname.
    auto *request = new Net_C_JoinClass(QStringLiteral("申请人：") + str_Message, str_InvitationCode, {}, {}, this);
    request->fun_Success = [this, request] {
        if (!std::exchange(m_sending, false))
            return;
        Show_Loading::FunRemove();
        FunJoined(request->str_ManagerNames, request->int_RequestId);
    };
    request->fun_Failure = [this] {
        if (!std::exchange(m_sending, false))
            return;
        Show_Loading::FunRemove();
        FunShowTips(QStringLiteral("申请加入班级失败"), [this] { dispatchEvent(FaceEvent::FunExit); });
    };
}

void Face_C_JoinClass_Captcha::FunJoined(const QString &managerNames, int requestId)
{
    const int count = std::max(0, V::C_UnJoinClass_Num);
    appendAt(V::C_UnJoinClass_Id, count, int_Class_Id);
    appendAt(V::C_UnJoinClass_Name, count, str_Class_Name);
    appendAt(V::C_UnJoinClass_SchoolName, count, str_School_Name);
    appendAt(V::C_UnJoinClass_ManagementName, count, managerNames);
    appendAt(V::C_UnJoinClass_MessageId, count, requestId);
    // Raised after all five lists hold the entry, since the count decides which entries are read
    // as requests.
    V::C_UnJoinClass_Num = count + 1;
    FunShowTips(QStringLiteral("申请加入班级成功，等待管理员审核通过"), [this] { dispatchEvent(FaceEvent::FunOver); });

    // The join stands whatever becomes of the name: nothing waits for it.
    ProfileUpdateData data;
    // Only the nickname is new; the other fields carry the user's present values along.
    data.nickname = str_Message;
    data.sex = Var_Basic::User_Sex;
    data.phone = Var_Basic::User_Phone;
    data.birthday = Var_Basic::User_Birthday;
    data.email = Var_Basic::User_Email;
    data.age = Var_Basic::User_Age;
    new Net_Set_Information(data);
}

void Face_C_JoinClass_Captcha::FunShowTips(const QString &text, std::function<void()> then)
{
    if (DisplayObject *panel = part(QStringLiteral("mc_Panel")))
        panel->setVisible(false);
    ViewKit::FunTakeDown(sprite_Tips, this);
    // Serves both the button and the back key. The order matters: then() may dispatch an event on
    // which the opener calls FunRemove, so the tip is down and the back key is returned to this
    // screen before it runs.
    const auto close = [this, then = std::move(then)] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
        then();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {Confirm}}, close, close);
}

void Face_C_JoinClass_Captcha::FunExit()
{
    if (m_sending)
        return;
    dispatchEvent(FaceEvent::FunExit);
}
