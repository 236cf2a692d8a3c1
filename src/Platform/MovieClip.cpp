/*
 * Shows one of a list of frame layers at a time by switching their visibility, and steps through
 * them on frame events while playing. The layers are the clip's lowest children, in frame order.
 * Each change of frame goes through showFrame(), which needs at least one layer; the constructor
 * sees to that.
 */
#include "Platform/MovieClip.h"

MovieClip::MovieClip(DisplayObject *parent)
    : DisplayObject(parent)
{
    setTotalFrames(1);
}

void MovieClip::setTotalFrames(int n)
{
    while (m_frames.size() < n) {
        auto *layer = new DisplayObject;
        // Above the earlier frames, below every persistent child: a frame is
        // the clip's look, its named children stay readable on top of it.
        addChildAt(layer, int(m_frames.size()));
        // The layer is not in the list yet, hence the + 1. Only the one numbered m_current starts
        // visible.
        layer->setVisible(int(m_frames.size()) + 1 == m_current);
        m_frames.append(layer);
    }
}

void MovieClip::addToFrame(int frame, DisplayObject *child)
{
    if (frame < 1 || !child)
        return;
    setTotalFrames(frame);
    m_frames[frame - 1]->addChild(child);
}

int MovieClip::lowestChildIndex(const DisplayObject *child) const
{
    // With three frames, a persistent child can go no lower than index 3.
    return m_frames.contains(child) ? 0 : int(m_frames.size());
}

DisplayObject *MovieClip::frameLayer(int frame) const
{
    return (frame >= 1 && frame <= m_frames.size()) ? m_frames[frame - 1] : nullptr;
}

void MovieClip::showFrame(int frame)
{
    frame = qBound(1, frame, totalFrames());
    if (frame == m_current)
        return;
    m_frames[m_current - 1]->setVisible(false);
    m_current = frame;
    m_frames[m_current - 1]->setVisible(true);
}

void MovieClip::gotoAndStop(int frame)
{
    stop();
    showFrame(frame);
}

void MovieClip::gotoAndPlay(int frame)
{
    showFrame(frame);
    play();
}

void MovieClip::play()
{
    m_playing = true;
    // Re-added each time: removeAllEventListeners() may have dropped it.
    if (m_tickListener)
        removeEventListener(m_tickListener);
    m_tickListener = addEventListener(EventType::EnterFrame, [this](Event &) { onTick(); });
}

void MovieClip::stop()
{
    m_playing = false;
    if (m_tickListener) {
        removeEventListener(m_tickListener);
        m_tickListener = 0;
    }
}

void MovieClip::nextFrame()
{
    stop();
    showFrame(m_current + 1);
}

void MovieClip::prevFrame()
{
    stop();
    showFrame(m_current - 1);
}

void MovieClip::onTick()
{
    if (!m_playing)
        return;
    if (m_current < totalFrames()) {
        showFrame(m_current + 1);
    } else if (m_loop) {
        showFrame(1);
        return;
    }
    // Tested after the step, so the tick that reaches the last frame also completes: from frame 1
    // of 3, that is the second tick. Stopping first lets a handler of the event call play() again.
    if (!m_loop && m_current == totalFrames()) {
        stop();
        dispatchEvent(EventType::Complete);
    }
}

DisplayObject *MovieClip::childByName(const QString &name) const
{
    for (DisplayObject *c : children()) {
        // Layers are skipped here, so that a frame's container is never returned as a named child.
        if (c->name() == name && !m_frames.contains(c))
            return c;
    }
    if (DisplayObject *layer = frameLayer(m_current))
        return layer->childByName(name);
    return nullptr;
}
