#pragma once

#include "Platform/DisplayObject.h"

#include <QPointer>

// The update notes, shown once after an update ("public_VersionUpData"):
// everything on it is drawn in the symbol. The confirm button raises
// "FunExit"; the back key does nothing while it is on show.
class Face_VersionUpData : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_VersionUpData(DisplayObject *parent = nullptr);

    QPointer<DisplayObject> sprite_VersionUpData;

    void FunShow();
    void FunRemove();

    // Distance of the confirm button's top from the bottom edge.
    static constexpr double ButtonFromBottom = 75;
};
