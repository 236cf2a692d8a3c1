/*
 * Fits the landscape symbol into the steps RedoScreen asks for: its buttons are wired once in
 * buildFace, and layOut stretches and places its parts by the screen's height. The delete
 * confirmation is a panel inside the symbol, and its visibility is the one record of whether it is
 * open.
 */
#include "DivozOdedur/Face/Face_WK_PatExam_H.h"

#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Var/Var_Basic.h"

namespace {
const QString Tips = QStringLiteral("mc_Tips");
}

Face_WK_PatExam_H::Face_WK_PatExam_H(DisplayObject *parent)
    : RedoScreen(parent)
{
}

void Face_WK_PatExam_H::buildFace()
{
    buildScreen(QStringLiteral("wk_PatExam"));
    layBackdrop();
    if (DisplayObject *leave = part(QStringLiteral("btn_Exit")))
        leave->addEventListener(EventType::Click, [this](Event &) { FunLeave(); }, this);
    if (DisplayObject *turn = part(QStringLiteral("btn_Turn")))
        turn->addEventListener(EventType::Click, [this](Event &) { FunTurnScreen(); }, this);
    if (DisplayObject *yes = part(QStringLiteral("mc_Tips.mc_Show.btn_Yes")))
        yes->addEventListener(EventType::Click, [this](Event &) { FunConfirmDelete(); }, this);
    if (DisplayObject *no = part(QStringLiteral("mc_Tips.mc_Show.btn_No")))
        no->addEventListener(EventType::Click, [this](Event &) { FunCloseDelete(); }, this);
}

void Face_WK_PatExam_H::layOut()
{
    const double h = Var_Basic::Screen_Show_Height;
    // These parts span the full screen height; the groups below are centred on it or measured from
    // its foot.
    for (const QString &name : {QStringLiteral("mc_Back.mc_Show"), QStringLiteral("mc_Top_Back"),
                                QStringLiteral("mc_Isolation"), QStringLiteral("mc_Tips.mc_Back")}) {
        if (DisplayObject *object = part(name))
            object->setHeight(h);
    }
    for (const QString &name : {QStringLiteral("mc_Title"), QStringLiteral("mc_Answer0"), QStringLiteral("mc_Answer1"),
                                QStringLiteral("mc_Answer2"), QStringLiteral("mc_Tips.mc_Show")}) {
        if (DisplayObject *object = part(name))
            object->setY(h / 2);
    }
    for (const QString &name : {QStringLiteral("mc_Sound"), QStringLiteral("mc_Juge")}) {
        if (DisplayObject *object = part(name))
            object->setY(h - MarkAboveBottom);
    }
    if (DisplayObject *turn = part(QStringLiteral("btn_Turn")))
        turn->setY(h);
    // The panel is part of the symbol, so it has to be hidden before the screen is used.
    if (DisplayObject *tips = part(Tips))
        tips->setVisible(false);
}

void Face_WK_PatExam_H::showTitle(const QString &title)
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Title.txt_Title")), title);
}

QRectF Face_WK_PatExam_H::pictureBox() const
{
    // Leaves 20 above and 20 below: on a screen 1136 high the box is 1096 high and ends at 1116.
    return {PictureLeft, PictureTop, PictureWidth, Var_Basic::Screen_Show_Height - PictureLess};
}

void Face_WK_PatExam_H::openDeleteConfirm()
{
    if (DisplayObject *tips = part(Tips)) {
        tips->setVisible(true);
        // While the panel is open the back key closes it instead of leaving the screen. Without
        // the panel the key is left alone.
        holdBackKey([this] { FunCloseDelete(); });
    }
}

void Face_WK_PatExam_H::closeDeleteConfirm()
{
    // Lets a close come after the screen has been taken down, when there are no parts to look up.
    if (!screen())
        return;
    if (DisplayObject *tips = part(Tips))
        tips->setVisible(false);
}

bool Face_WK_PatExam_H::deleteConfirmOpen() const
{
    // No screen or no panel counts as closed.
    const DisplayObject *tips = screen() ? screen()->findByPath(Tips) : nullptr;
    return tips && tips->isVisible();
}
