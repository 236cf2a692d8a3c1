/*
 * Carries the take-down side of a screen controller. The remove functions are moved out of their
 * members before they are called, so each runs at most once even if the call leads back here, and
 * the functions handed out hold a QPointer instead of a bare this.
 */
#include "Public/Show/ScreenController.h"

#include "Public/Show/Show_Loading.h"

#include <utility>

ScreenController::ScreenController(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
}

void ScreenController::FunRemove()
{
    if (m_removed)
        return;
    // Set before anything is taken down, so a nested FunRemove() returns at once.
    m_removed = true;
    FunTakingDown();
    if (const std::function<void()> takeDown = std::exchange(m_takeDown, {}))
        takeDown();
    deleteLater();
}

void ScreenController::FunRemovePrevious()
{
    if (const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction()))
        removePrevious();
}

RemoveFunction ScreenController::FunGuardedRemove()
{
    return [self = QPointer<ScreenController>(this)] {
        if (self)
            self->FunRemove();
    };
}

std::function<void()> ScreenController::FunGuarded(std::function<void()> f)
{
    return [self = QPointer<ScreenController>(this), f = std::move(f)] {
        // Between FunRemove() and the deferred deletion the controller still exists, so f can
        // still run then.
        if (self && f)
            f();
    };
}

bool ScreenController::FunLeaving() const
{
    // m_next turns null by itself when that controller is deleted, which also ends the leaving
    // state.
    return m_next && Show_Loading::isShown();
}

void ScreenController::FunOpen(const QString &)
{
}
