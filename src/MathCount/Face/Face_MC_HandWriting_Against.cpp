/*
 * Feeds the digit pad from touch events instead of the base class's pen, by overriding
 * setPenInput. FunShow fixes the side, offset and scale, and the base show then attaches the press
 * listener. A press claims its pointer id, opens a stroke through the base handlers and adds a
 * move listener on the surface and a release listener on the stage root. The release gives up the
 * claim and lets the base class group the stroke.
 */
#include "MathCount/Face/Face_MC_HandWriting_Against.h"

#include "Platform/Event.h"
#include "Platform/Stage.h"
#include "Public/Var/Var_Basic.h"

Face_MC_HandWriting_Against::Face_MC_HandWriting_Against(DisplayObject *parent)
    : Face_MC_HandWriting(parent)
{
}

// In a destructor the virtual call runs this class's own setPenInput, which takes the press
// listener off the surface.
Face_MC_HandWriting_Against::~Face_MC_HandWriting_Against()
{
    stopFollowing();
    setPenInput(false);
}

// Scales first, then moves or turns. With ratio 0.5, offset 500 and a canvas 640 wide, device
// (200, 1200) is canvas (100, 600) and near pad point (100, 100); device (200, 300) is canvas
// (100, 150) and far pad point (540, 350).
QPointF Face_MC_HandWriting_Against::FunPadPoint(int showType, double offset, double ratio, const QPointF &device)
{
    const double x = device.x() * ratio;
    const double y = device.y() * ratio;
    if (showType == 1)
        return {Var_Basic::Screen_Show_Width - x, offset - y};
    return {x, y - offset};
}

void Face_MC_HandWriting_Against::FunShow(int showType, double offset)
{
    // The base show calls the base FunAssStart, which knows neither type nor offset, so they are
    // set here first and survive that reset.
    FunAssStart(showType, offset);
    // The digit pad's own show builds the surface and resets the rest.
    Face_MC_HandWriting::FunShow();
}

void Face_MC_HandWriting_Against::FunAssStart(int showType, double offset)
{
    Face_MC_HandWriting::FunAssStart();
    // Any type other than 1 counts as the near pad.
    int_Show_Type = showType == 1 ? 1 : 0;
    num_Relative_Y = offset;
    const double shown = Var_Basic::Screen_Show_Width;
    const double parents = Var_Basic::Screen_Parents_Width;
    // Before the screen is measured, device pixels are canvas units.
    num_ScalingRatio = shown > 0 && parents > 0 ? shown / parents : 1;
    stopFollowing();
    // The stage reports every touch point with its own identity on every
    // screen, so there is no input mode to switch here and the other
    // screens' input stays as it was.
}

// m_surface is cleared last: the base removal calls setPenInput(false), which needs it to take the
// press listener off.
void Face_MC_HandWriting_Against::FunRemove()
{
    stopFollowing();
    Face_MC_HandWriting::FunRemove();
    m_surface = nullptr;
}

void Face_MC_HandWriting_Against::setPenInput(bool on)
{
    // Only the press listener goes; a touch already followed keeps its move and release listeners.
    if (!on) {
        if (m_beginListener && m_surface)
            m_surface->removeEventListener(m_beginListener);
        m_beginListener = 0;
        return;
    }
    // Turning on twice must not add a second listener, or one press would be handled twice.
    if (m_beginListener || !sprite_HandWriting)
        return;
    m_surface = sprite_HandWriting;
    m_beginListener = m_surface->addEventListener(
        EventType::PointerDown, [this](Event &e) { onTouchBegin(e); }, this);
}

QPointF Face_MC_HandWriting_Against::padPoint(const Event &event) const
{
    return FunPadPoint(int_Show_Type, num_Relative_Y, num_ScalingRatio, event.stagePos);
}

void Face_MC_HandWriting_Against::onTouchBegin(const Event &event)
{
    // An id of -1 means no touch is followed; otherwise a further finger is ignored.
    if (int_TouchPointID != -1 || !m_surface)
        return;
    int_TouchPointID = event.pointerId;
    HandWritingMouseDown(padPoint(event));
    // If the press handler cost the pad its surface or the claim, there is nothing left to follow.
    if (!m_surface || int_TouchPointID != event.pointerId)
        return;
    // Moves count over the pad only; the release counts anywhere.
    m_moveSource = m_surface;
    m_moveListener = m_surface->addEventListener(
        EventType::PointerMove, [this](Event &e) { onTouchMove(e); }, this);
    Stage *stage = m_surface->stage() ? m_surface->stage() : Stage::instance();
    if (DisplayObject *root = stage ? stage->root() : nullptr) {
        m_endSource = root;
        m_endListener = root->addEventListener(EventType::PointerUp, [this](Event &e) { onTouchEnd(e); }, this);
    }
}

void Face_MC_HandWriting_Against::onTouchMove(const Event &event)
{
    if (event.pointerId != int_TouchPointID)
        return;
    HandWritingMouseMove(padPoint(event));
}

void Face_MC_HandWriting_Against::onTouchEnd(const Event &event)
{
    if (event.pointerId != int_TouchPointID)
        return;
    // The claim ends before the stroke does, so the pad is free for a new touch by the time the
    // completion rule runs.
    stopFollowing();
    HandWritingMouseUp();
}

// May be called with no touch followed: ids of 0 and sources already deleted are skipped. It
// leaves the base class's open stroke as it is.
void Face_MC_HandWriting_Against::stopFollowing()
{
    if (m_moveListener && m_moveSource)
        m_moveSource->removeEventListener(m_moveListener);
    if (m_endListener && m_endSource)
        m_endSource->removeEventListener(m_endListener);
    m_moveListener = 0;
    m_endListener = 0;
    m_moveSource = nullptr;
    m_endSource = nullptr;
    int_TouchPointID = -1;
}
