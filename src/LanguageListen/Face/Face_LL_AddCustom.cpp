#include "LanguageListen/Face/Face_LL_AddCustom.h"

#include "LanguageListen/Net/Net_LL_AddCustom.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
constexpr int Normal = 1;
constexpr int Pressed = 2;
}

Face_LL_AddCustom::Face_LL_AddCustom(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_LL_AddCustom::nameField() const
{
    return part<TextField>(QStringLiteral("txt_Name"));
}

TextField *Face_LL_AddCustom::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

QString Face_LL_AddCustom::FunCheckName(const QString &name)
{
    using V = Var_LanguageListen;
    if (name.isEmpty())
        return QStringLiteral("自定义练习名称不能为空");
    // Only the entries below the count are the book's lists.
    const int count = std::min<int>(V::LL_Custom_Num, int(V::LL_Custom_Name.size()));
    for (int i = 0; i < count; ++i) {
        if (V::LL_Custom_Name.at(i) == name)
            return QStringLiteral("自定义练习名称已存在");
    }
    return QString();
}

void Face_LL_AddCustom::FunShow()
{
    FunRegisterExitKey();
    sprite_AddCustom = buildScreen(QStringLiteral("ll_AddCustom"));

    showTopBar({QStringLiteral("添加自定义练习"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    sprite_Btn = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("public_Btn"));
    if (sprite_Btn) {
        sprite_AddCustom->addChild(sprite_Btn);
        sprite_Btn->setPos(ConfirmX, ConfirmY);
        // Caption and background make one target.
        sprite_Btn->setMouseChildren(false);
        FunShowBtnFrame(Normal);
        sprite_Btn->addEventListener(EventType::PressStart, [this](Event &) { FunShowBtnFrame(Pressed); }, this);
        sprite_Btn->addEventListener(EventType::PressEnd, [this](Event &) { FunShowBtnFrame(Normal); }, this);
        sprite_Btn->addEventListener(EventType::Click, [this](Event &) { FunConfirm(); }, this);
    }

    Ass_Text::FunAss(tipsField(), QString());
    if (TextField *field = nameField()) {
        field->setText(QString());
        Keyboard::instance()->raise(field);
    }

    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);
    if (backMask)
        backMask->setHeight(h);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());
}

void Face_LL_AddCustom::FunRemove()
{
    if (sprite_Btn)
        sprite_Btn->removeEventListeners(this);
    sprite_Btn = nullptr;
    takeDownScreen();
    sprite_AddCustom = nullptr;
}

void Face_LL_AddCustom::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_LL_AddCustom::FunShowBtnFrame(int frame)
{
    if (!sprite_Btn)
        return;
    sprite_Btn->gotoAndStop(frame);
    // Each frame has its own caption field.
    Ass_Text::FunAss(sprite_Btn->child<TextField>(QStringLiteral("txt_Name")), QStringLiteral("确定"));
}

void Face_LL_AddCustom::FunConfirm()
{
    // One list per tap: the overlay shields the button while the request is
    // out, this covers a second tap that arrives with the first.
    if (m_sending)
        return;
    Ass_Text::FunAss(tipsField(), QString());
    const TextField *field = nameField();
    // As typed: a trailing blank makes another name.
    const QString name = field ? field->text() : QString();
    const QString tip = FunCheckName(name);
    if (!tip.isEmpty()) {
        Ass_Text::FunAss(tipsField(), tip);
        return;
    }
    Show_Loading::FunShow(QStringLiteral("添加自定义练习..."));
    // No context: a list the server has made is stored even if the form
    // has gone meanwhile.
    const QPointer<Face_LL_AddCustom> self(this);
    m_sending = new Net_LL_AddCustom(
        name,
        [self] {
            Show_Loading::FunRemove();
            if (self)
                self->FunSucceeded();
        },
        [self] {
            Show_Loading::FunRemove();
            if (self)
                self->FunFailed();
        });
}

void Face_LL_AddCustom::FunSucceeded()
{
    m_sending = nullptr;
    if (sprite_AddCustom)
        dispatchEvent(FaceEvent::FunOver);
}

void Face_LL_AddCustom::FunFailed()
{
    m_sending = nullptr;
    Ass_Text::FunAss(tipsField(), QStringLiteral("添加失败"));
}
