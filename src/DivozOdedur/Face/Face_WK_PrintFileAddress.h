#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

// The address of a new printable document ("wk_ShowFileAddress"), laid over
// the print screen. The address goes onto the clipboard as the overlay
// shows, so it is there however the pupil leaves. Its button and the back
// key dispatch "FunExit"; the owner then removes it.
class Face_WK_PrintFileAddress : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_PrintFileAddress(DisplayObject *parent = nullptr);

    QString str_FileAddress;
    void FunShow(const QString &address);
    void FunRemove();

private:
    QPointer<DisplayObject> sprite_Address;
};
