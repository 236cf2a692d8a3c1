/*
 * Keeps a single record of the view on show, shared through two static members. FunShow()
 * overwrites that record, while FunRemove() only detaches a view and leaves it as it is; a restart
 * uses it to clear the host.
 */
#include "Public/Show/Show_Face.h"

#include "Platform/DisplayObject.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/ScreenEvents.h"

QPointer<DisplayObject> Show_Face::sprite_Show;
RemoveFunction Show_Face::fun_Show_Remove;

void Show_Face::FunShow(DisplayObject *view, RemoveFunction remove)
{
    DisplayObject *host = Face_Parents::hostLayer();
    // Without a view or a host layer the earlier record stays and no signal goes out.
    if (!view || !host)
        return;
    sprite_Show = view;
    fun_Show_Remove = std::move(remove);
    host->addChild(view);
    emit ScreenEvents::instance()->screenShown();
}

void Show_Face::FunRemove(DisplayObject *view)
{
    DisplayObject *host = Face_Parents::hostLayer();
    // The parent check lets a controller remove its view after FunEmptyFace() has already taken it
    // out.
    if (view && host && view->parentObject() == host)
        host->removeChild(view);
}

void Show_Face::FunEmptyFace()
{
    DisplayObject *host = Face_Parents::hostLayer();
    DisplayObject *view = sprite_Show;
    if (!view || !host || view->parentObject() != host)
        return;
    host->removeChild(view);
    // A copy is called, so the running function survives if fun_Show_Remove is assigned meanwhile.
    RemoveFunction remove = fun_Show_Remove;
    if (remove)
        remove();
}
