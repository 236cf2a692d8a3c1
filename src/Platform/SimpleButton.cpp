/*
 * Shows one of up to four child looks, chosen from three flags: enabled, held and hovered. Events
 * aimed at the button set held and hovered, refresh() picks the state, with disabled before held
 * before hovered, and show() reveals that state's look and hides the others. Hit testing follows
 * the enabled flag, not the look on show.
 */
#include "Platform/SimpleButton.h"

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
    // One look may fill several slots, so the old one goes only when no slot holds it any more.
    // The new look must be stored before this search.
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
    // The hover flag is left alone: if it is still set when the button is enabled again, the over
    // look shows at once.
    m_enabled = on;
    // Held again only by a new press.
    if (!on)
        m_held = false;
    refresh();
}

bool SimpleButton::hitsOwnContent(const QPointF &localPos) const
{
    if (!m_enabled)
        return false;
    if (!hitArea().isEmpty())
        return hitArea().contains(localPos);
    const DisplayObject *up = m_looks[Up];
    // The look's bounds are in its own coordinates, while localPos is in the button's.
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
    m_held = false;
    m_hovered = false;
    refresh();
}

void SimpleButton::handleEvent(Event &event)
{
    if (event.target != this)
        return;
    if (event.type == EventType::PointerOver)
        m_hovered = true;
    else if (event.type == EventType::PointerOut)
        m_hovered = false;
    else if (event.type == EventType::PressStart)
        m_held = m_enabled;
    else if (event.type == EventType::PressEnd)
        m_held = false;
    else
        return;
    refresh();
}

void SimpleButton::refresh()
{
    if (!m_enabled)
        show(Disabled);
    else if (m_held)
        show(Down);
    else if (m_hovered)
        show(Over);
    else
        show(Up);
}

void SimpleButton::show(State state)
{
    m_state = state;
    DisplayObject *visible = stateLook(state);
    for (DisplayObject *look : m_looks) {
        // Compares looks, not slots, so a look shared by two states gets the same answer both
        // times.
        if (look)
            look->setVisible(look == visible);
    }
}
