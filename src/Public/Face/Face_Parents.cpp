#include "Public/Face/Face_Parents.h"

#include "Platform/SymbolLibrary.h"

DisplayObject *Face_Parents::sprite_Parents = nullptr;

Face_Parents::Face_Parents(DisplayObject *parent)
    : DisplayObject(parent)
{
    sprite_Parents = SymbolLibrary::instance().create(QStringLiteral("public_Parents"));
    addChild(sprite_Parents);
}

Face_Parents::~Face_Parents()
{
    if (sprite_Parents && isAncestorOf(sprite_Parents))
        sprite_Parents = nullptr;
}

DisplayObject *Face_Parents::hostLayer()
{
    return sprite_Parents ? sprite_Parents->childByName(QStringLiteral("mc_Loader")) : nullptr;
}
