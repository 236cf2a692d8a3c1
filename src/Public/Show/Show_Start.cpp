#include "Public/Show/Show_Start.h"

#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_VersionUpData.h"
#include "Public/Local/Local_Get_System.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Juge.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Net/Net_Start.h"
#include "Public/Net/Net_Version.h"
#include "Public/Net/Net_VersionUpData.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Show/Show_Register.h"
#include "Public/Show/Show_RegisterOver.h"
#include "Public/Var/Var_Local.h"
#include "Public/Var/Var_Net.h"

#include <utility>

Show_Start::Show_Start(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    // A missing accounts file is a new installation; the read below then
    // records the installed version and writes the file.
    boo_Juge_NewInstallation = !Local_Juge::FunJuge(Var_Local::User_Lister);
    // The remembered secrets come from protected storage on the event loop;
    // the automatic sign-in needs them, so the screens wait for the read.
    Local_Get_UserLister([self = QPointer<Show_Start>(this)] {
        if (self)
            self->FunFilesRead();
    });
    Local_Get_System();
}

void Show_Start::FunFilesRead()
{
    // Sent only now, right before a screen shows: the start screen lets
    // replies be heard again after the signed-in-elsewhere notice, and a
    // reply ignored before that would leave the back key off.
    // The answer outlives this controller (the hub reads it) but not the
    // shell: after a restart an old answer must not reach the new one.
    if (Var_Basic::System_Type == 1)
        new Net_Version(parent());
    // An installed version that could not be read says nothing of an update.
    const bool known = !Var_Basic::Version_Instal.isEmpty();
    if (!boo_Juge_NewInstallation && known && Var_Basic::App_Version_Instal != Var_Basic::Version_Instal)
        FunShowVersionUpData();
    else
        FunShowStart();
}

void Show_Start::FunShowVersionUpData()
{
    // Recorded before the notes show, so quitting on them still shows them once.
    Var_Basic::App_Version_Instal = Var_Basic::Version_Instal;
    Local_Save_UserLister();

    sprite_VersionUpData = new Face_VersionUpData;
    if (DisplayObject *host = Face_Parents::hostLayer())
        host->addChild(sprite_VersionUpData);
    sprite_VersionUpData->FunShow();
    sprite_VersionUpData->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunCloseVersionUpData();
    }, this);
    new Net_VersionUpData(parent());
}

void Show_Start::FunCloseVersionUpData()
{
    if (!sprite_VersionUpData)
        return;
    ViewKit::FunTakeDown(sprite_VersionUpData, this, [](DisplayObject *view) { view->removeFromParent(); });
    FunShowStart();
}

void Show_Start::FunShowStart()
{
    sprite_Start = new Face_Start;
    Show_Face::FunShow(sprite_Start, [self = QPointer<Show_Start>(this)] {
        if (self)
            self->FunRemove();
    });
    sprite_Start->FunShow();
    sprite_Start->addEventListener(FaceEvent::FunLogin, [this](Event &) { FunLogin(); }, this);
    sprite_Start->addEventListener(FaceEvent::FunRegister, [this](Event &) { FunRegister(); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void Show_Start::FunLogin()
{
    Local_Save_UserLister();
    if (Var_Basic::Login_Has_First == 0)
        FunGetStartData();
    else if (Var_Basic::Login_Has_First == 1)
        FunShowRegisterOver();
}

void Show_Start::FunGetStartData()
{
    FunGetStartData(
        this,
        [self = QPointer<Show_Start>(this)] {
            if (self)
                self->FunRemove();
        },
        [this] {
            if (sprite_Start)
                sprite_Start->FunShowChoices();
        });
}

void Show_Start::FunGetStartData(QObject *context, RemoveFunction remove, Callback failed)
{
    Show_Loading::FunShow(QStringLiteral("获取开始数据..."));
    new Net_Start(
        [remove = std::move(remove)] {
            Show_Loading::FunRemove();
            Var_Net();
            Var_Basic::Login_Has_Start = 1;
            if (Var_Basic::System_Show_NextFace)
                Var_Basic::System_Show_NextFace(remove);
        },
        [failed = std::move(failed)] {
            Show_Loading::FunRemove();
            if (failed)
                failed();
        },
        context);
}

void Show_Start::FunRegister()
{
    new Show_Register(
        [self = QPointer<Show_Start>(this)] {
            if (self)
                self->FunRemove();
        },
        parent());
}

void Show_Start::FunShowRegisterOver()
{
    new Show_RegisterOver(
        [self = QPointer<Show_Start>(this)] {
            if (self)
                self->FunRemove();
        },
        parent());
}

void Show_Start::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Start, this, &Show_Face::FunRemove);
    deleteLater();
}
