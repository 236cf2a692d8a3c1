/*
 * Fits the portrait symbol into the steps RedoScreen asks for, with a top bar for leaving, turning
 * and the title. Deletion is confirmed in a separate dialog, and sprite_DeleteTips being set is
 * what marks it as open.
 */
#include "DivozOdedur/Face/Face_WK_PatExam_S.h"

#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

Face_WK_PatExam_S::Face_WK_PatExam_S(DisplayObject *parent)
    : RedoScreen(parent)
{
}

void Face_WK_PatExam_S::buildFace()
{
    buildScreen(QStringLiteral("wk_PatExam_S"));
    layBackdrop();
    // The title starts empty because showTitle fills it in later.
    showTopBar({QString(), TopBarOptions::BackArrow, QStringLiteral("横屏")}, [this] { FunLeave(); },
               [this] { FunTurnScreen(); });
}

void Face_WK_PatExam_S::layOut()
{
    const double h = Var_Basic::Screen_Show_Height;
    for (const QString &panel : {QStringLiteral("mc_Answer0"), QStringLiteral("mc_Answer1"), QStringLiteral("mc_Answer2")}) {
        // Measured from the foot, so the panels stay in reach on any height: at 1136 they sit at
        // 956.
        if (DisplayObject *object = part(panel))
            object->setY(h - PanelsAboveBottom);
    }
    for (const QString &name : {QStringLiteral("mc_Isolation"), QStringLiteral("mc_Back.mc_Show")}) {
        if (DisplayObject *object = part(name))
            object->setHeight(h);
    }
}

void Face_WK_PatExam_S::showTitle(const QString &title)
{
    if (sprite_Top)
        sprite_Top->FunChangeTitleName(title);
}

QRectF Face_WK_PatExam_S::pictureBox() const
{
    return {PictureLeft, PictureTop, PictureWidth, PictureHeight};
}

void Face_WK_PatExam_S::openDeleteConfirm()
{
    // A second request keeps the dialog already open instead of laying another over it.
    if (sprite_DeleteTips)
        return;
    sprite_DeleteTips = ViewKit::FunOpenTips(
        this, {QString::fromUtf8(DeleteTips), 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        [this] {
            // Button 0 is the confirming one. The choice is read from the dialog, so this must
            // happen before it is taken down.
            if (sprite_DeleteTips && sprite_DeleteTips->int_Choose_Btn == 0)
                FunConfirmDelete();
            else
                FunCloseDelete();
        },
        [this] { FunCloseDelete(); });
}

void Face_WK_PatExam_S::closeDeleteConfirm()
{
    ViewKit::FunTakeDown(sprite_DeleteTips, this);
}
