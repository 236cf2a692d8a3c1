#include "Public/Face/AddCustomForm.h"

#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/ApiRequest.h"
#include "Public/Show/Show_Loading.h"

AddCustomForm::AddCustomForm(const QString &symbol, const QString &confirmCaption, DisplayObject *parent)
    : SymbolScreen(parent)
    , m_symbol(symbol)
    , m_confirmCaption(confirmCaption)
{
}

TextField *AddCustomForm::nameField() const
{
    return part<TextField>(QStringLiteral("txt_Name"));
}

TextField *AddCustomForm::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

void AddCustomForm::FunShow()
{
    FunRegisterExitKey();
    sprite_AddCustom = buildScreen(m_symbol);

    showTopBar({QStringLiteral("添加自定义练习"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    sprite_Btn = ViewKit::FunCaptionButton(sprite_AddCustom, {ConfirmX, ConfirmY}, m_confirmCaption, this,
                                           [this] { FunConfirm(); });

    Ass_Text::FunAss(tipsField(), QString());
    if (TextField *field = nameField()) {
        field->setText(QString());
        Keyboard::instance()->raise(field);
    }

    layFormBackdrop();
}

void AddCustomForm::FunRemove()
{
    if (sprite_Btn)
        sprite_Btn->removeEventListeners(this);
    sprite_Btn = nullptr;
    takeDownScreen();
    sprite_AddCustom = nullptr;
}

void AddCustomForm::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void AddCustomForm::FunConfirm()
{
    // One list per tap: the overlay shields the button while the request is
    // out, this covers a second tap that arrives with the first.
    if (m_sending)
        return;
    Ass_Text::FunAss(tipsField(), QString());
    const TextField *field = nameField();
    // As typed: blanks are a name too, and a trailing one makes another name.
    const QString name = field ? field->text() : QString();
    const QString tip = FunNameTip(name);
    if (!tip.isEmpty()) {
        Ass_Text::FunAss(tipsField(), tip);
        return;
    }
    Show_Loading::FunShow(QStringLiteral("添加自定义练习..."));
    // No context: a list the server has made is stored even if the form
    // has gone meanwhile.
    const QPointer<AddCustomForm> self(this);
    m_sending = FunSend(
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

void AddCustomForm::FunSucceeded()
{
    m_sending = nullptr;
    if (sprite_AddCustom)
        dispatchEvent(FaceEvent::FunOver);
}

void AddCustomForm::FunFailed()
{
    m_sending = nullptr;
    Ass_Text::FunAss(tipsField(), QStringLiteral("添加失败"));
}
