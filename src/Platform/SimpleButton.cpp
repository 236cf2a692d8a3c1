#include "Platform/SimpleButton.h"

#include "Platform/Stage.h"

SimpleButton::SimpleButton(DisplayObject *parent)
    : DisplayObject(parent)
{
    // The button is the target as a whole, never one of its looks.
    setMouseChildren(false);
}

void SimpleButton::setStateLook(State state, DisplayObject *look)
{
    DisplayObject *old = m_looks[state];
    if (old == look)
        return;
    m_looks[state] = look;
    if (old && std::find(std::begin(m_looks), std::end(m_looks), old) == std::end(m_looks))
        old->destroyLater();
    if (look && look->parentObject() != this)
        addChild(look);
    show(m_state);
}

DisplayObject *SimpleButton::stateLook(State state) const
{
    return m_looks[state] ? m_looks[state] : m_looks[Up];
}

void SimpleButton::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    if (!on)
        endPress();
    refresh();
}

bool SimpleButton::hitsOwnContent(const QPointF &localPos) const
{
    if (!m_enabled)
        return false;
    if (!hitArea().isEmpty())
        return hitArea().contains(localPos);
    const DisplayObject *up = m_looks[Up];
    return up && up->mapRectToParent(up->bounds()).contains(localPos);
}

bool SimpleButton::hitsAsWhole(const QPointF &localPos) const
{
    return hitsOwnContent(localPos);
}

DisplayObject *SimpleButton::childByName(const QString &name) const
{
    if (DisplayObject *c = DisplayObject::childByName(name))
        return c;
    return m_looks[Up] ? m_looks[Up]->childByName(name) : nullptr;
}

void SimpleButton::onRemovedFromStage()
{
    endPress();
    m_hovered = false;
    refresh();
}

void SimpleButton::handleEvent(Event &event)
{
    if (event.target != this)
        return;
    if (event.type == EventType::PointerOver) {
        m_hovered = true;
        refresh();
    } else if (event.type == EventType::PointerOut) {
        m_hovered = false;
        refresh();
    } else if (event.type == EventType::PointerDown && m_enabled) {
        beginPress(event.pointerId);
    }
}

void SimpleButton::beginPress(int pointerId)
{
    endPress();
    Stage *s = stage();
    if (!s)
        return;
    m_pressed = true;
    m_pressInside = true;
    m_pressId = pointerId;
    // Moves and the release may land anywhere; they all bubble to the root.
    m_root = s->root();
    m_moveListener = m_root->addEventListener(EventType::PointerMove, [this](Event &e) {
        if (e.pointerId != m_pressId)
            return;
        const bool inside = hitsOwnContent(stageToLocal(e.stagePos));
        if (inside != m_pressInside) {
            m_pressInside = inside;
            refresh();
        }
    }, this);
    m_upListener = m_root->addEventListener(EventType::PointerUp, [this](Event &e) {
        if (e.pointerId == m_pressId) {
            endPress();
            refresh();
        }
    }, this);
    refresh();
}

void SimpleButton::endPress()
{
    m_pressed = false;
    m_pressInside = false;
    if (m_root) {
        m_root->removeEventListener(m_moveListener);
        m_root->removeEventListener(m_upListener);
    }
    m_root = nullptr;
    m_moveListener = m_upListener = 0;
}

void SimpleButton::refresh()
{
    if (!m_enabled)
        show(Disabled);
    else if (m_pressed && m_pressInside)
        show(Down);
    else if (m_hovered && !m_pressed)
        show(Over);
    else
        show(Up);
}

void SimpleButton::show(State state)
{
    m_state = state;
    DisplayObject *visible = stateLook(state);
    for (DisplayObject *look : m_looks) {
        if (look)
            look->setVisible(look == visible);
    }
}
