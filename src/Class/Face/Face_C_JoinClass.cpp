/*
 * Turns a typed invitation code into a class and passes it to a confirmation view stacked on this
 * one. The apply button starts a network look-up, whose callbacks lead either to that view or to a
 * tips box. The flag m_lookingUp links the steps: it is set before the request and cleared by the
 * first callback or by the teardown, and whichever clears it also removes the loading overlay.
 * Closing the confirmation or the tips registers this screen's back key handler again.
 */
#include "Class/Face/Face_C_JoinClass.h"

#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Net/Net_C_Get_Class_Information.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <utility>

namespace {
// The wide buttons one under the other.
constexpr double ButtonStep = 120;
const QString Confirm = QStringLiteral("确定");
}

Face_C_JoinClass::Face_C_JoinClass(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_C_JoinClass::codeField() const
{
    return part<TextField>(QStringLiteral("mc_Code.txt_Code"));
}

TextField *Face_C_JoinClass::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

QString Face_C_JoinClass::FunFailureText(int failureType)
{
    // A look-up that failed some other way still found no class.
    const QString text = NetFailure::text(failureType, QStringLiteral("邀请码不存在"));
    // An empty result would open a tips box with no message, so the fallback is applied here once
    // more.
    return text.isEmpty() ? QStringLiteral("邀请码不存在") : text;
}

void Face_C_JoinClass::FunShow()
{
    buildScreen(QStringLiteral("c_JoinClass"));
    if (DisplayObject *back = part(QStringLiteral("mc_Back")))
        back->setHeight(Var_Basic::Screen_Show_Height);
    holdBackKey([this] { FunExit(); });
    showTopBar({QStringLiteral("加入班级"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    if (TextField *field = codeField()) {
        field->setText(QString());
        Keyboard::instance()->raise(field);
    }
    Ass_Text::FunAss(tipsField(), QString());
    DisplayObject *buttons = part(QStringLiteral("mc_Btn"));
    btn_Apply = ViewKit::FunCaptionButton(buttons, {0, 0}, QStringLiteral("申请加入"), this, [this] { FunApply(); });
    btn_Search = ViewKit::FunCaptionButton(buttons, {0, ButtonStep}, QStringLiteral("搜索班级"), this,
                                           [this] { dispatchEvent(FaceEvent::FunSearchClass); });
}

void Face_C_JoinClass::FunRemove()
{
    // With no screen built there is nothing to take down, so a repeated call ends here.
    if (!screen())
        return;
    // Destruction is deferred, so the listeners go first and the pointer is cleared by hand; until
    // the button really dies it can no longer call into this view.
    for (QPointer<MovieClip> *button : {&btn_Apply, &btn_Search}) {
        if (*button) {
            (*button)->removeEventListeners(this);
            (*button)->destroyLater();
            *button = nullptr;
        }
    }
    ViewKit::FunTakeDown(sprite_Tips, this);
    ViewKit::FunTakeDown(sprite_Captcha, this);
    // A look-up still out is dropped with the screen, and its overlay too.
    if (std::exchange(m_lookingUp, false))
        Show_Loading::FunRemove();
    takeDownScreen();
}

void Face_C_JoinClass::FunApply()
{
    // One thing at a time: a second press during a look-up, or under an open confirmation or tips
    // box, is ignored.
    if (m_lookingUp || sprite_Captcha || sprite_Tips)
        return;
    Ass_Text::FunAss(tipsField(), QString());
    TextField *field = codeField();
    // The code goes out as typed: blanks around it are the user's.
    str_InvitationCode = field ? field->text() : QString();
    // Only a code of length zero is refused here; one made of blanks alone is still sent.
    if (str_InvitationCode.isEmpty()) {
        Ass_Text::FunAss(tipsField(), QStringLiteral("申请码不能为空"));
        return;
    }
    m_lookingUp = true;
    Show_Loading::FunShow(QStringLiteral("读取班级信息..."));
    auto *lookup = new Net_C_Get_Class_Information(str_InvitationCode, {}, {}, this);
    lookup->fun_Success = [this, lookup] {
        // The flag is already false if FunRemove ran first, so a late reply neither opens a view
        // nor removes an overlay that is no longer this screen's.
        if (!std::exchange(m_lookingUp, false))
            return;
        Show_Loading::FunRemove();
        FunFound(lookup->int_Class_Id, lookup->str_Class_Name, lookup->str_School_Name,
                 lookup->str_Province_Name + lookup->str_City_Name + lookup->str_County_Name);
    };
    lookup->fun_Failure = [this] {
        if (!std::exchange(m_lookingUp, false))
            return;
        Show_Loading::FunRemove();
        // The failure type is a shared variable, not part of the look-up, so it is read right
        // inside the callback.
        FunShowTips(FunFailureText(Var_Basic::Net_Failure_Type));
    };
}

void Face_C_JoinClass::FunFound(int classId, const QString &className, const QString &schoolName,
                                const QString &place)
{
    int_Class_Id = classId;
    str_Class_Name = className;
    str_School_Name = schoolName;
    str_School_Information = place;
    sprite_Captcha = new Face_C_JoinClass_Captcha;
    addChild(sprite_Captcha);
    // Both listeners are attached before the confirmation's FunShow, so an event sent while it
    // builds is not lost.
    sprite_Captcha->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCaptcha(); }, this);
    sprite_Captcha->addEventListener(
        FaceEvent::FunOver,
        [this](Event &) {
            FunCloseCaptcha();
            dispatchEvent(FaceEvent::FunExit);
        },
        this);
    sprite_Captcha->FunShow(0, int_Class_Id, str_InvitationCode, str_School_Information, str_School_Name,
                            str_Class_Name);
}

void Face_C_JoinClass::FunCloseCaptcha()
{
    ViewKit::FunTakeDown(sprite_Captcha, this);
    holdBackKey([this] { FunExit(); });
}

void Face_C_JoinClass::FunShowTips(const QString &text)
{
    // A tips box still open is replaced, never stacked.
    ViewKit::FunTakeDown(sprite_Tips, this);
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {Confirm}}, close, close);
}

void Face_C_JoinClass::FunExit()
{
    // The back key and the top bar arrow both end up here, and neither leaves while a reply is
    // awaited.
    if (m_lookingUp)
        return;
    dispatchEvent(FaceEvent::FunExit);
}
