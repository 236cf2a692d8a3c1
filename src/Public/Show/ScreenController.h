#pragma once

#include "Platform/DisplayObject.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Show/Show_Face.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

// What every screen controller does around its view: it puts the view into
// the screen host, routes the view's named events to FunOpen(), removes the
// screen that was on show before (once), and hands the screen that follows
// a remove function that is safe to call after this controller is gone.
//
// Whoever goes on from here builds the next controller with
// FunGuardedRemove(), beside this one under the same parent.
class ScreenController : public QObject
{
    Q_OBJECT
public:
    // Takes the hosted view down (once) and deletes the controller later.
    void FunRemove();

    // The previous screen's remove function, until it has run.
    RemoveFunction fun_Remove;

protected:
    ScreenController(RemoveFunction removePrevious, QObject *parent);

    // Hosts the view: into the screen host, shown by show(), each door routed
    // to FunOpen(); then the previous screen goes, unless it went already.
    template<class View>
    void FunHost(View *view, const QStringList &doors, const std::function<void(View *)> &show)
    {
        QPointer<View> hosted(view);
        m_view = view;
        m_takeDown = [this, hosted]() mutable { ViewKit::FunTakeDown(hosted, this, &Show_Face::FunRemove); };
        Show_Face::FunShow(view, FunGuardedRemove());
        show(view);
        for (const QString &door : doors)
            view->addEventListener(door, [this, door](Event &) { FunOpen(door); }, this);
        FunRemovePrevious();
    }
    template<class View>
    void FunHost(View *view, const QStringList &doors)
    {
        FunHost<View>(view, doors, [](View *shown) { shown->FunShow(); });
    }

    // Runs the previous screen's remove function, once.
    void FunRemovePrevious();
    // FunRemove() for the screen that follows; a no-op once this is gone.
    RemoveFunction FunGuardedRemove();
    // f, run only while this controller lives: for request callbacks.
    std::function<void()> FunGuarded(std::function<void()> f);
    // A door of the hosted view was dispatched.
    virtual void FunOpen(const QString &door);
    // Runs first in FunRemove(), while the view is still up.
    virtual void FunTakingDown() {}

    DisplayObject *hostedView() const { return m_view; }

    // The controller of the screen being opened. While it loads under the
    // overlay the view takes no second order; one whose load failed took
    // the overlay away, and this screen is in use again.
    QPointer<QObject> m_next;
    bool FunLeaving() const;

private:
    QPointer<DisplayObject> m_view;
    std::function<void()> m_takeDown;
    bool m_removed = false;
};
