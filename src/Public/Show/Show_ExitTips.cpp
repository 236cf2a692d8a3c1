/*
 * Shows a one-button notice and restarts the client once it is answered. The constructor opens the
 * dialog and sends both its button and its exit event to onClose(), which takes the dialog down,
 * schedules the deletions and calls Replay_Loader last.
 */
#include "Public/Show/Show_ExitTips.h"

#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Var/Var_Basic.h"

const QString Show_ExitTips::Message = QStringLiteral(
    "您的账号在其他设备上登录了，请注意账号安全，如果不是您的操作，请重新登录并修改您的密码。");

Show_ExitTips::Show_ExitTips()
{
    auto *tips = new Face_Tips;
    face_Tips = tips;
    // The notice goes with its dialog, also when a restart or the end of the
    // program takes the dialog down before it was answered.
    setParent(tips);
    if (Face_Parents::sprite_Parents)
        Face_Parents::sprite_Parents->addChild(tips);
    TipsOptions options;
    options.tips = Message;
    options.btnnum = 1;
    options.btnname = {QStringLiteral("确  定")};
    tips->FunShow(options);
    // The ids are kept so that onClose() can remove exactly these two listeners.
    m_btnListener = tips->addEventListener(FaceEvent::FunBtn, [this](Event &) { onClose(); }, this);
    m_exitListener = tips->addEventListener(FaceEvent::FunExit, [this](Event &) { onClose(); }, this);
}

void Show_ExitTips::onClose()
{
    if (face_Tips) {
        // Both listeners go before the dialog is closed, so an event sent while closing can't
        // enter onClose() again.
        face_Tips->removeEventListener(m_btnListener);
        face_Tips->removeEventListener(m_exitListener);
        face_Tips->FunRemove();
        if (auto *parent = face_Tips->parentObject())
            parent->removeChild(face_Tips);
        face_Tips->destroyLater();
    }
    // This only schedules the deletion, so the object is still valid while Replay_Loader runs
    // below.
    deleteLater();
    if (Var_Basic::Replay_Loader)
        Var_Basic::Replay_Loader();
}
