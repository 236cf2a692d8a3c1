#pragma once

#include "DivozOdedur/Show/CaptureController.h"

#include <QImage>
#include <QPointer>

class Face_WK_PictureHandle_S;
class DisplayObject;

// The crop controller: hosts Face_WK_PictureHandle_S, which waits under its
// overlay for the photograph, and routes its events. The screen before stays
// until the photograph is handed over, so a photograph that cannot be read
// leads back to it after a tip.
class Show_WK_PictureHandle : public CaptureController
{
    Q_OBJECT
public:
    static constexpr const char *UnreadableTips = "图片无法读取";

    Show_WK_PictureHandle(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_WK_PictureHandle_S> sprite_PictureHandle;

    // Keeps both copies as the photograph's kept copies and shows them.
    void FunShowPicture(const QImage &copy1, const QImage &copy2);
    // The photograph could not be read or decoded: the wait ends with a tip,
    // and its "确定" goes back to the screen before.
    void FunShowUnreadable();

    // The events of the view that this controller handles.
    static const QStringList Doors;

protected:
    void FunOpen(const QString &door) override;

private:
    void FunGiveUp();

    // What was on show before, given back when the photograph is unreadable.
    QPointer<DisplayObject> m_viewBefore;
    RemoveFunction m_viewBeforeRemove;
    Callback m_backBefore;
};
