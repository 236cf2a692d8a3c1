#pragma once

#include "Platform/DisplayObject.h"

// A button with up, over, down and disabled looks. Its "click" is a release
// over the button by the same pointer that pressed it. It shows the down
// look while the stage reports it held (a mouse or a finger down on it and
// still over it), the over look while the mouse hovers it. A disabled button
// shows its disabled look and takes no touches.
class SimpleButton : public DisplayObject
{
    Q_OBJECT
public:
    enum State { Up, Over, Down, Disabled };

    explicit SimpleButton(DisplayObject *parent = nullptr);

    // The looks are owned by the button; a missing over/down/disabled look
    // falls back to the up look.
    void setStateLook(State state, DisplayObject *look);
    DisplayObject *stateLook(State state) const;
    State state() const { return m_state; }

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    // Touches land within hitArea(), or within the up look's bounds when it is unset.
    bool hitsOwnContent(const QPointF &localPos) const override;
    DisplayObject *childByName(const QString &name) const override;

protected:
    void onRemovedFromStage() override;
    void handleEvent(Event &event) override;
    bool hitsAsWhole(const QPointF &localPos) const override;

private:
    void show(State state);
    void refresh();

    DisplayObject *m_looks[4] = {nullptr, nullptr, nullptr, nullptr};
    State m_state = Up;
    bool m_enabled = true;
    bool m_held = false;
    bool m_hovered = false;
};
