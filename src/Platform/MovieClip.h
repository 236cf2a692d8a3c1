#pragma once

#include "Platform/DisplayObject.h"

// A clip with numbered frames (1 .. totalFrames). Children added with
// addChild() show on every frame, above the frame content; frame content
// added with addToFrame() shows only while that frame is current. Playing
// advances one frame per stage frame event.
class MovieClip : public DisplayObject
{
    Q_OBJECT
public:
    explicit MovieClip(DisplayObject *parent = nullptr);

    // Makes sure the clip has at least n frames.
    void setTotalFrames(int n);
    int totalFrames() const { return int(m_frames.size()); }
    int currentFrame() const { return m_current; }
    void addToFrame(int frame, DisplayObject *child);
    // Content container of one frame (null outside 1 .. totalFrames).
    DisplayObject *frameLayer(int frame) const;

    // Frames outside 1 .. totalFrames are clamped.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();
    bool isPlaying() const { return m_playing; }
    // A looping clip wraps to frame 1; otherwise it stops on the last frame
    // and raises "complete". Looping by default.
    void setLoop(bool on) { m_loop = on; }
    bool loop() const { return m_loop; }

    // Searches the persistent children, then the current frame's content.
    DisplayObject *childByName(const QString &name) const override;

protected:
    int lowestChildIndex(const DisplayObject *child) const override;

private:
    void showFrame(int frame);
    void onTick();

    QList<DisplayObject *> m_frames;
    int m_current = 1;
    bool m_playing = false;
    bool m_loop = true;
    int m_tickListener = 0;
};
