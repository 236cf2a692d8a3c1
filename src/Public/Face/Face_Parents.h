#pragma once

#include "Platform/DisplayObject.h"

// The root view: the symbol "public_Parents" with its background (mc_Back),
// the mask over the host layer (mc_Mask) and the host layer (mc_Loader)
// where screens go. Things added to sprite_Parents itself (the loading
// overlay, the signed-in-elsewhere notice) lie above every screen.
class Face_Parents : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_Parents(DisplayObject *parent = nullptr);
    ~Face_Parents() override;

    static DisplayObject *sprite_Parents;
    // The host layer of sprite_Parents.
    static DisplayObject *hostLayer();
};
