/*
 * Lets the user pick or type a class name and checks it against the class list held in Var_Class.
 * Presets and the typed text meet in FunCheck. A new name is stored in str_ClassName and the
 * screen asks to be closed, while a known one opens the join confirmation with that class's data.
 * The back key belongs to this screen and is registered again whenever the confirmation closes.
 */
#include "Class/Face/Face_C_Enter_ClassName.h"

#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Net/Net_C_CreateClass.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"

#include <algorithm>

namespace {

using V = Var_Class;

constexpr double ConfirmX = 80;
constexpr double ConfirmY = 560;
// The confirmation's type for a class name that exists already.
constexpr int ExistingClass = 1;

} // namespace

Face_C_Enter_ClassName::Face_C_Enter_ClassName(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QString Face_C_Enter_ClassName::FunPreset(int index)
{
    static const QStringList presets = {
        QStringLiteral("一班"), QStringLiteral("二班"), QStringLiteral("三班"), QStringLiteral("四班"), QStringLiteral("五班"),
        QStringLiteral("六班"), QStringLiteral("七班"), QStringLiteral("八班"), QStringLiteral("九班"),
    };
    // An index outside 0 to 8 gives an empty string.
    return presets.value(index);
}

int Face_C_Enter_ClassName::FunFindClass(const QString &fullName)
{
    // Limited by the count and by the array, so a returned index is valid for C_Class_Name. A
    // negative count finds nothing.
    const int count = int(std::min<qsizetype>(std::max(V::C_Class_Num, 0), V::C_Class_Name.size()));
    for (int i = 0; i < count; ++i) {
        if (V::C_Class_Name.at(i) == fullName)
            return i;
    }
    return -1;
}

TextField *Face_C_Enter_ClassName::nameField() const
{
    return part<TextField>(QStringLiteral("txt_ClassName"));
}

void Face_C_Enter_ClassName::FunShow(const QString &name, int year, const QString &schoolName,
                                     const QString &schoolInformation)
{
    // Holds the name passed in until FunCheck accepts another, so leaving by the arrow or the back
    // key gives the owner the old name back.
    str_ClassName = name;
    int_CreateDate = year;
    str_School_Name = schoolName;
    str_School_Information = schoolInformation;
    buildScreen(QStringLiteral("c_Enter_ClassName"));
    layFormBackdrop();
    FunHoldBackKey();
    showTopBar({QStringLiteral("选择班级名"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    if (TextField *field = nameField())
        field->setText(QString());
    FunTip(QString());
    // The symbol numbers its buttons from btn_ClassName0 to btn_ClassName8, matching the indexes
    // of FunPreset; a missing one is skipped.
    for (int i = 0; i < PresetCount; ++i) {
        if (DisplayObject *preset = part(QStringLiteral("btn_ClassName%1").arg(i))) {
            preset->addEventListener(EventType::Click, [this, i](Event &) {
                FunTip(QString());
                FunCheck(FunPreset(i));
            }, this);
        }
    }
    btn_Confirm = ViewKit::FunCaptionButton(screen(), {ConfirmX, ConfirmY}, QStringLiteral("确 定"), this,
                                            [this] { FunConfirm(); });
}

void Face_C_Enter_ClassName::FunRemove()
{
    if (!screen())
        return;
    // The confirmation goes first, while the screen under it still exists.
    ViewKit::FunTakeDown(sprite_Captcha, this);
    for (int i = 0; i < PresetCount; ++i) {
        if (DisplayObject *preset = part(QStringLiteral("btn_ClassName%1").arg(i)))
            preset->removeEventListeners(this);
    }
    if (btn_Confirm)
        btn_Confirm->removeEventListeners(this);
    btn_Confirm = nullptr;
    takeDownScreen();
}

void Face_C_Enter_ClassName::FunHoldBackKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_C_Enter_ClassName::FunTip(const QString &text)
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Tips")), text);
}

void Face_C_Enter_ClassName::FunConfirm()
{
    FunTip(QString());
    TextField *field = nameField();
    // As typed: blanks are part of the name.
    const QString typed = field ? field->text() : QString();
    // Only a name of length zero is refused; a single blank passes on to FunCheck.
    if (typed.isEmpty()) {
        FunTip(QStringLiteral("自定义班级名不能为空"));
        return;
    }
    FunCheck(typed);
}

void Face_C_Enter_ClassName::FunCheck(const QString &candidate)
{
    // While the confirmation is open, further taps must not change the class it was opened for.
    if (sprite_Captcha)
        return;
    // The list holds full names, so the year is added before comparing: 2023 and 一班 are looked up
    // as 2023级一班.
    const int index = FunFindClass(Net_C_CreateClass::FunFullName(int_CreateDate, candidate));
    if (index < 0) {
        // Stored before the event, because the owner reads it when told that the screen closes.
        // The name goes back without the year.
        str_ClassName = candidate;
        dispatchEvent(FaceEvent::FunExit);
        return;
    }
    // The match was made on the names; value() gives 0 or an empty string if the id or code array
    // is shorter.
    int_Class_Id = V::C_Class_Id.value(index);
    str_Class_Name = V::C_Class_Name.value(index);
    str_InvitationCode = V::C_Class_InvitationCode.value(index);
    FunOpenCaptcha();
}

void Face_C_Enter_ClassName::FunOpenCaptcha()
{
    sprite_Captcha = new Face_C_JoinClass_Captcha;
    addChild(sprite_Captcha);
    // Both listeners are attached before FunShow, so an event sent while it builds is not missed.
    sprite_Captcha->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCaptcha(); }, this);
    sprite_Captcha->addEventListener(FaceEvent::FunOver, [this](Event &) {
        // Closed before the event goes on, so the owner does not meet a confirmation still lying
        // over this screen.
        FunCloseCaptcha();
        dispatchEvent(FaceEvent::FunOver);
    }, this);
    sprite_Captcha->FunShow(ExistingClass, int_Class_Id, str_InvitationCode, str_School_Information, str_School_Name,
                            str_Class_Name);
}

void Face_C_Enter_ClassName::FunCloseCaptcha()
{
    ViewKit::FunTakeDown(sprite_Captcha, this);
    // The key has to lead back to this screen's exit once the confirmation is gone.
    FunHoldBackKey();
}
