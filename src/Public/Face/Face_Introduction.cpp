/*
 * Runs a horizontal strip of 640-wide pages that follows a finger and settles on a page when
 * released. onPress starts a drag and listens on the root view, onDrag moves the strip and keeps
 * two timed samples, and onRelease picks the page from speed and distance. settle then moves the
 * strip frame by frame, and updatePoints marks the page once it has arrived. Page n rests at x =
 * -640 * n, a relation that layout, release and settling all depend on. With entry type 1,
 * arriving on the last page ends the slides by itself.
 */
#include "Public/Face/Face_Introduction.h"

#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double PageWidth = 640;
constexpr int BackgroundCount = 8;
constexpr double PointGap = 24;
constexpr double PointsAboveBottom = 50;
constexpr quint32 SampleIntervalMs = 50;
constexpr double FlickSpeed = 100;      // units per second
constexpr double FlickDistance = 40;    // from the page's rest position
constexpr double MinSettleStep = 40;
// A strip carried further than this under a press is a drag, not a tap.
constexpr double TapSlop = 5;
}

Face_Introduction::Face_Introduction(DisplayObject *parent)
    : DisplayObject(parent)
{
}

void Face_Introduction::FunShow(int enterType)
{
    int_Enter_Type = enterType;
    int_Now_Page = 0;
    Ass_Android_Back::FunAss([self = QPointer<Face_Introduction>(this)] {
        if (self)
            self->dispatchEvent(FaceEvent::FunExit);
    });

    SymbolLibrary &library = SymbolLibrary::instance();
    movie_Introduction = new DisplayObject;
    addChild(movie_Introduction);
    sprite_Introduction = library.create(QStringLiteral("public_Introduction"));
    movie_Introduction->addChild(sprite_Introduction);
    layoutPages();
    if (int_Enter_Type == 1) {
        // The last page looks exactly like the start screen beneath, so the
        // hand-over when the slides end is invisible.
        sprite_Start = library.create(QStringLiteral("public_Start"));
        // The copy sits at the last page's offset inside the strip, so it comes to x = 0 on screen
        // exactly when the strip rests at that page.
        sprite_Start->setX(PageWidth * (int_Introduction_PageNum - 1));
        movie_Introduction->addChild(sprite_Start);
        layoutStartCopy();
    }

    // Centres the row of points on the page. Four points, for example, would start at 320 - 24 * 3
    // / 2 = 284 and end at 356, equally far from 320.
    const double firstX = PageWidth / 2 - PointGap * (int_Introduction_PageNum - 1) / 2;
    for (int i = 0; i < int_Introduction_PageNum; ++i) {
        MovieClip *point = library.createAs<MovieClip>(QStringLiteral("public_Introduction_PagePoint"));
        arr_Point_Movie.append(point);
        if (!point)
            continue;
        // Presses go through the points to the strip below them.
        point->setMouseEnabled(false);
        point->setMouseChildren(false);
        point->setX(firstX + PointGap * i);
        point->setY(Var_Basic::Screen_Show_Height - PointsAboveBottom);
        addChild(point);
    }
    updatePoints();

    movie_Introduction->addEventListener(EventType::PointerDown, [this](Event &e) {
        onPress(e.stagePos, e.pointerId);
    }, this);
    if (auto *start = sprite_Introduction->child<SimpleButton>(QStringLiteral("btn_Start")))
        start->addEventListener(EventType::Click, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
}

// Settling and dragging are stopped first. The drag listeners sit on the root view and the frame
// listener on this object, so destroying the strip would not end either of them.
void Face_Introduction::FunRemove()
{
    stopSettling();
    stopDragging();
    if (sprite_Introduction) {
        if (auto *start = sprite_Introduction->child<SimpleButton>(QStringLiteral("btn_Start")))
            start->removeEventListeners(this);
        // Deferred: this commonly runs inside a handler of the strip's own events.
        sprite_Introduction->destroyLater();
    }
    if (sprite_Start)
        sprite_Start->destroyLater();
    for (MovieClip *point : std::as_const(arr_Point_Movie)) {
        if (point)
            point->destroyLater();
    }
    arr_Point_Movie.clear();
    if (movie_Introduction) {
        movie_Introduction->removeEventListeners(this);
        movie_Introduction->destroyLater();
    }
    sprite_Introduction = nullptr;
    sprite_Start = nullptr;
    movie_Introduction = nullptr;
}

// Stretches the page backgrounds to the screen height and places the blocks by proportion: mc_Show
// is centred in the upper two thirds, btn_Start in the lower half. At a height of 1136, mc_Text
// lands at 450 - 130 = 320 and mc_ShowFace at 450 + 343 - 20 = 773.
void Face_Introduction::layoutPages()
{
    const double h = Var_Basic::Screen_Show_Height;
    for (int i = 0; i < BackgroundCount; ++i) {
        if (DisplayObject *back = sprite_Introduction->childByName(QStringLiteral("mc_Back%1").arg(i)))
            back->setHeight(h);
    }
    if (DisplayObject *show = sprite_Introduction->childByName(QStringLiteral("mc_Show")))
        show->setY((h * 2 / 3 - show->height()) / 2);
    if (DisplayObject *start = sprite_Introduction->childByName(QStringLiteral("btn_Start")))
        start->setY((h / 2 - start->height()) / 2 + h / 2);
    // The text and picture blocks keep the proportions of a 1136-high design.
    if (DisplayObject *text = sprite_Introduction->childByName(QStringLiteral("mc_Text")))
        text->setY(h * 450 / 1136 - 130);
    if (DisplayObject *face = sprite_Introduction->childByName(QStringLiteral("mc_ShowFace")))
        face->setY(h * 450 / 1136 + h * 686 / 1136 / 2 - 20);
}

void Face_Introduction::layoutStartCopy()
{
    const double h = Var_Basic::Screen_Show_Height;
    for (const char *name : {"mc_Back", "mc_Isolation"}) {
        if (DisplayObject *part = sprite_Start->childByName(QLatin1String(name)))
            part->setHeight(h);
    }
    DisplayObject *choose = sprite_Start->childByName(QStringLiteral("mc_Choose"));
    if (choose)
        choose->setY(h / 2 + 50);
    if (DisplayObject *other = sprite_Start->childByName(QStringLiteral("mc_Other_Login")))
        other->setY(h - other->height());
    if (DisplayObject *logo = sprite_Start->childByName(QStringLiteral("mc_Logo")))
        logo->setY(((h - (choose ? choose->height() : 0)) / 2 - logo->height()) / 2 + 25);
    // The logo is centred in the space above mc_Choose as if that block were in mid-screen, then
    // lowered by 25. With a height of 1136, a block of 336 and a logo of 200, y is (400 - 200) / 2
    // + 25 = 125.
    if (DisplayObject *login = sprite_Start->childByName(QStringLiteral("mc_Login")))
        login->setVisible(false);
    // An invisible shield over the whole copy, so none of its buttons reacts.
    if (DisplayObject *shield = sprite_Start->childByName(QStringLiteral("mc_Isolation"))) {
        shield->setVisible(true);
        shield->setAlpha(0);
    }
}

// The root view does not move with the strip. Measured on the strip itself, the pointer's position
// would shift with every setX and the drag would feed back on itself.
double Face_Introduction::pointerX(const QPointF &stagePos) const
{
    // Measured on the root view, whose units are the canvas's.
    return m_dragRoot ? m_dragRoot->stageToLocal(stagePos).x() : 0;
}

// Without a root view the press is ignored and a running settle goes on. Otherwise the strip is
// caught where it is, while int_Now_Page keeps the page it was heading for, so the next release
// measures from that page.
void Face_Introduction::onPress(const QPointF &stagePos, int pointerId)
{
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root || !movie_Introduction)
        return;
    stopSettling();
    // A second finger takes the drag over from where the strip is.
    stopDragging();
    // Set before num_X_Off_Set is worked out, because pointerX returns 0 while there is no drag
    // root.
    m_dragRoot = root;
    m_pointerId = pointerId;
    const double x = movie_Introduction->x();
    const quint32 now = Clock::instance()->getTimer();
    num_X1 = num_X2 = x;
    m_pressX = x;
    int_Time1 = int_Time2 = now;
    // The gap between pointer and strip, held constant during the drag. A press at 300 with the
    // strip at -640 gives 940; moving the pointer to 250 then puts the strip at -690, so it does
    // not jump to the finger.
    num_X_Off_Set = pointerX(stagePos) - x;
    // On the root view, so the drag goes on when the pointer leaves the strip.
    m_moveListener = root->addEventListener(EventType::PointerMove, [this](Event &e) {
        onDrag(e.stagePos, e.pointerId);
    }, this);
    m_upListener = root->addEventListener(EventType::PointerUp, [this](Event &e) {
        onRelease(e.pointerId);
    }, this);
}

void Face_Introduction::onDrag(const QPointF &stagePos, int pointerId)
{
    if (pointerId != m_pointerId || !movie_Introduction)
        return;
    const double x = pointerX(stagePos) - num_X_Off_Set;
    movie_Introduction->setX(x);
    // The start button carried along with the strip stops looking pressed.
    if (std::abs(x - m_pressX) > TapSlop) {
        if (Stage *stage = movie_Introduction->stage())
            stage->cancelPress(pointerId);
    }
    const quint32 now = Clock::instance()->getTimer();
    // Differences of readings wrap with the clock.
    if (now - int_Time1 > SampleIntervalMs) {
        // The newer sample moves into the older slot before being replaced. Samples at 0, 60 and
        // 120 ms with a release at 130 measure speed from the one at 60. The span therefore covers
        // more than one interval once a sample has been taken, and a last tiny movement does not
        // decide the speed.
        num_X2 = num_X1;
        int_Time2 = int_Time1;
        num_X1 = x;
        int_Time1 = now;
    }
}

// A flick needs both speed and distance in the same direction; otherwise the strip's position
// decides. From page 1, a strip at -690 is 50 past its rest, so a fast leftward release goes to
// page 2. Released slowly there, (320 + 690) / 640 = 1.58 truncates to page 1; past -960 it
// becomes page 2.
void Face_Introduction::onRelease(int pointerId)
{
    if (pointerId != m_pointerId || !movie_Introduction)
        return;
    stopDragging();
    const double x = movie_Introduction->x();
    const double moved = x - num_X2;
    const quint32 elapsed = Clock::since(int_Time2);
    if (elapsed > 0) {
        num_Speed = moved / (elapsed / 1000.0);
    } else {
        // No time to measure: any displacement is a flick in its direction.
        const double inf = std::numeric_limits<double>::infinity();
        num_Speed = moved > 0 ? inf : moved < 0 ? -inf : 0;
    }

    const double fromRest = x + PageWidth * int_Now_Page;
    double page;
    if (num_Speed > FlickSpeed && fromRest > FlickDistance)
        page = int_Now_Page - 1;
    else if (num_Speed < -FlickSpeed && fromRest < -FlickDistance)
        page = int_Now_Page + 1;
    else
        page = std::trunc((PageWidth / 2 - x) / PageWidth);
    // Dragging or flicking beyond either end gives a page outside the range; the clamp sends the
    // strip back to the first or last one.
    int_Now_Page = int(std::clamp(page, 0.0, double(int_Introduction_PageNum - 1)));
    settle();
}

// Callers set int_Now_Page first. The points are not updated until the strip gets there, except
// when it already rests on its place: no frame would then be needed, so updatePoints runs at once.
void Face_Introduction::settle()
{
    stopSettling();
    num_ReturnLocation_Place = -PageWidth * int_Now_Page;
    const double x = movie_Introduction->x();
    if (x == num_ReturnLocation_Place) {
        updatePoints();
        return;
    }
    // 1 moves the strip right (x grows), 2 moves it left.
    int_ReturnMove_Direction = x < num_ReturnLocation_Place ? 1 : 2;
    int_ReturnLocation = 1;
    m_frameListener = addEventListener(EventType::EnterFrame, [this](Event &) { onSettleFrame(); }, this);
}

// Each frame covers a third of what is left, but at least 40 units. From 600 away the remainder
// goes 400, 266.7, 177.8, 118.5, 78.5, 38.5 and then 0. The minimum makes the motion end; thirds
// alone would only creep closer. The last step assigns the exact target, which the equality test
// in settle relies on.
void Face_Introduction::onSettleFrame()
{
    if (!movie_Introduction) {
        stopSettling();
        return;
    }
    const double x = movie_Introduction->x();
    const double remaining = std::abs(num_ReturnLocation_Place - x);
    const double step = std::max(MinSettleStep, remaining / 3);
    if (step >= remaining) {
        movie_Introduction->setX(num_ReturnLocation_Place);
        stopSettling();
        // May end the slides; nothing may touch the view after it.
        updatePoints();
        return;
    }
    movie_Introduction->setX(int_ReturnMove_Direction == 1 ? x + step : x - step);
}

// A handle of 0 means no frame listener is attached, so this may be called at any time, also from
// inside onSettleFrame.
void Face_Introduction::stopSettling()
{
    if (m_frameListener)
        removeEventListener(m_frameListener);
    m_frameListener = 0;
    int_ReturnLocation = 0;
}

void Face_Introduction::stopDragging()
{
    if (m_dragRoot) {
        m_dragRoot->removeEventListener(m_moveListener);
        m_dragRoot->removeEventListener(m_upListener);
    }
    m_dragRoot = nullptr;
    m_moveListener = m_upListener = 0;
    // No pointer is being followed from here on. After a second finger has taken over, moves and
    // the release of the first one fail the id test and are ignored.
    m_pointerId = -1;
}

// Runs at opening and whenever the strip has come to rest. value() gives null for a page without a
// point. With entry type 1, the last page dispatches FunExit as the final act, because the owner
// may call FunRemove from its listener; other entry types stay there until the start button or the
// back key.
void Face_Introduction::updatePoints()
{
    const int last = int_Introduction_PageNum - 1;
    for (MovieClip *point : std::as_const(arr_Point_Movie)) {
        if (!point)
            continue;
        point->gotoAndStop(1);
        // The last page is a page of its own, with no row of points.
        point->setVisible(int_Now_Page != last);
    }
    if (MovieClip *current = arr_Point_Movie.value(int_Now_Page))
        current->gotoAndStop(2);
    if (int_Enter_Type == 1 && int_Now_Page == last)
        dispatchEvent(FaceEvent::FunExit);
}
