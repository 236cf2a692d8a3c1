/*
 * Turns pointer events into the down, move and up calls of a stroke. The press listener stays on
 * the surface, while each press adds a move listener there and a release listener on the stage's
 * root. These two sets are removed separately, so presses can be shut off in the middle of a
 * stroke.
 */
#include "Platform/PenInput.h"

#include "Platform/DisplayObject.h"
#include "Platform/Event.h"
#include "Platform/Stage.h"

PenInput::PenInput(QObject *context, Handlers handlers)
    : m_context(context)
    , m_handlers(std::move(handlers))
{
}

PenInput::~PenInput()
{
    // The listeners capture this object but are bound to the context, which may live longer, so
    // they must be removed here.
    stopStroke();
    stopPresses();
}

void PenInput::listen(DisplayObject *surface)
{
    if (listening() || !surface)
        return;
    m_surface = surface;
    m_pressListener = surface->addEventListener(
        EventType::PointerDown, [this](Event &e) { onPointerDown(e); }, m_context);
}

void PenInput::stopPresses()
{
    if (m_pressListener && m_surface)
        m_surface->removeEventListener(m_pressListener);
    m_pressListener = 0;
    m_surface = nullptr;
}

void PenInput::stopStroke()
{
    if (m_moveListener && m_moveSource)
        m_moveSource->removeEventListener(m_moveListener);
    if (m_releaseListener && m_releaseSource)
        m_releaseSource->removeEventListener(m_releaseListener);
    m_moveListener = 0;
    m_releaseListener = 0;
    m_moveSource = nullptr;
    m_releaseSource = nullptr;
}

void PenInput::onPointerDown(const Event &event)
{
    // A guarded copy, because the down handler may destroy the surface, or call stopPresses(),
    // which clears m_surface.
    const QPointer<DisplayObject> surface = m_surface;
    if (!surface)
        return;
    m_handlers.down(surface->stageToLocal(event.stagePos));
    if (!surface)
        return;
    m_pointerId = event.pointerId;
    // A press by another pointer takes over: the earlier one's moves and release are no longer
    // followed.
    stopStroke();
    m_moveSource = surface;
    m_moveListener = surface->addEventListener(
        EventType::PointerMove, [this](Event &e) { onPointerMove(e); }, m_context);
    // The release ends the stroke wherever it happens.
    Stage *stage = surface->stage() ? surface->stage() : Stage::instance();
    if (DisplayObject *root = stage ? stage->root() : nullptr) {
        m_releaseSource = root;
        m_releaseListener = root->addEventListener(
            EventType::PointerUp, [this](Event &e) { onPointerUp(e); }, m_context);
    }
}

void PenInput::onPointerMove(const Event &event)
{
    if (event.pointerId != m_pointerId || !m_moveSource)
        return;
    m_handlers.move(m_moveSource->stageToLocal(event.stagePos));
}

void PenInput::onPointerUp(const Event &event)
{
    if (event.pointerId != m_pointerId)
        return;
    // Only reports the release; the listeners stay until stopStroke() or the next press.
    m_handlers.up();
}
