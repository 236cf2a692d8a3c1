#include "Platform/Stage.h"

#include "Platform/DisplayObject.h"
#include "Platform/Pinch.h"

#include <QCursor>
#include <QEvent>
#include <QGestureEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

#include <utility>

Stage *Stage::s_instance = nullptr;

namespace {
// The zoom of one wheel notch with Ctrl held.
constexpr double WheelZoomStep = 1.1;
}

Stage::Stage(const QSize &pixelSize, int frameRate, QObject *parent)
    : QObject(parent)
    , m_size(pixelSize)
{
    s_instance = this;
    m_scene = new QGraphicsScene(0, 0, pixelSize.width(), pixelSize.height(), this);
    // Many items move every frame; a BSP index would cost more than it saves.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setBackgroundBrush(Qt::white);
    m_root = new DisplayObject;
    m_root->setName(QStringLiteral("root"));
    m_scene->addItem(m_root);

    auto &pending = DisplayObject::pendingFrameObjects();
    for (const QPointer<DisplayObject> &o : std::as_const(pending)) {
        if (o)
            registerFrameListener(o);
    }
    pending.clear();

    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &Stage::advanceFrame);
    // Queued: held work must not delay the frame reaching the screen.
    connect(this, &Stage::viewPainted, this, &Stage::passFirstFrame, Qt::QueuedConnection);
    connect(this, &Stage::frameDrawn, this, &Stage::passFirstFrame, Qt::QueuedConnection);
    setFrameRate(frameRate);
}

Stage::~Stage()
{
    // What waits for a first frame that will not come runs now.
    passFirstFrame();
    m_frameTimer.stop();
    // The viewport still sends events while the view is torn down.
    if (m_view)
        m_view->viewport()->removeEventFilter(this);
    delete m_view;
    m_view = nullptr;
    // Objects living off stage keep their frame listeners for a later stage.
    auto &pending = DisplayObject::pendingFrameObjects();
    for (const QPointer<DisplayObject> &o : std::as_const(m_frameListeners)) {
        if (o && o->scene() != m_scene)
            pending.append(o);
    }
    m_frameListeners.clear();
    m_presses.clear();
    delete m_scene;
    m_scene = nullptr;
    m_root = nullptr;
    if (s_instance == this)
        s_instance = nullptr;
}

Stage *Stage::instance()
{
    return s_instance;
}

namespace {
// Reports each finished paint of the stage's window.
class StageView : public QGraphicsView
{
public:
    StageView(QGraphicsScene *scene, Stage *stage) : QGraphicsView(scene), m_stage(stage) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QGraphicsView::paintEvent(event);
        emit m_stage->viewPainted();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The view sets item cursors by the items' drawn shapes; the display
        // tree's hit test, which also knows touch areas and whole-taken
        // groups, has the last word.
        QGraphicsView::mouseMoveEvent(event);
        m_stage->showCursor();
    }

private:
    Stage *m_stage;
};
}

QGraphicsView *Stage::view()
{
    if (m_view)
        return m_view;
    m_view = new StageView(m_scene, this);
    m_view->setFixedSize(m_size);
    m_view->setWindowTitle(QStringLiteral("Quelva"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSceneRect(0, 0, m_size.width(), m_size.height());
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setTransform(QTransform());
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    // Items restore what they change on the painter, and the display objects
    // report exact bounds, so the view's per-item safety work is not needed.
    m_view->setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    m_view->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The pinch is recognised from the viewport's raw touches before any
    // handling of them here, so no screen's use of the touch points (the
    // duel's pads follow single points) can turn it off.
    m_view->viewport()->grabGesture(Qt::PinchGesture);
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    return m_view;
}

void Stage::show()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    view()->showFullScreen();
#else
    view()->show();
#endif
}

void Stage::setFrameRate(int fps)
{
    m_frameRate = fps;
    if (fps > 0)
        m_frameTimer.start(qMax(1, qRound(1000.0 / fps)));
    else
        m_frameTimer.stop();
    // Without ticks a hidden window draws no frame to wait for.
    if (!firstFramePending())
        runHeldWork();
}

bool Stage::firstFramePending() const
{
    return !m_firstFramePassed && (m_frameTimer.isActive() || (m_view && m_view->isVisible()));
}

void Stage::passFirstFrame()
{
    if (m_firstFramePassed)
        return;
    m_firstFramePassed = true;
    runHeldWork();
}

void Stage::runHeldWork()
{
    const auto held = std::exchange(m_heldWork, {});
    for (const auto &[context, work] : held) {
        if (context)
            work();
    }
}

void Stage::afterFirstFrame(QObject *context, std::function<void()> work)
{
    Stage *stage = s_instance;
    if (!stage || !stage->firstFramePending()) {
        work();
        return;
    }
    stage->m_heldWork.append({context, std::move(work)});
}

void Stage::registerFrameListener(DisplayObject *object)
{
    if (object && !m_frameListeners.contains(object))
        m_frameListeners.append(object);
}

void Stage::unregisterFrameListener(DisplayObject *object)
{
    m_frameListeners.removeAll(object);
}

void Stage::advanceFrame()
{
    ++m_frameCount;
    const auto objects = m_frameListeners;
    for (const QPointer<DisplayObject> &o : objects) {
        if (!o)
            continue;
        Event e;
        e.type = EventType::EnterFrame;
        o->dispatchEvent(e);
    }
    m_frameListeners.removeIf([](const QPointer<DisplayObject> &o) { return o.isNull(); });
    emit frameDrawn();
}

// --- pointer input --------------------------------------------------------

void Stage::dispatchPointer(const QString &type, DisplayObject *target, const QPointF &pos, int id)
{
    if (!target)
        return;
    Event e;
    e.type = type;
    e.target = target;
    e.bubbles = true;
    e.stagePos = pos;
    e.pointerId = id;
    target->dispatchEvent(e);
}

bool Stage::updateHover(const QPointF &pos, DisplayObject *hit)
{
    DisplayObject *t = hit ? hit : m_root;
    if (t == m_hover)
        return false;
    QPointer<DisplayObject> old = m_hover;
    m_hover = t;
    QPointer<DisplayObject> now = t;
    if (old)
        dispatchPointer(EventType::PointerOut, old, pos, 0);
    if (now)
        dispatchPointer(EventType::PointerOver, now, pos, 0);
    showCursor();
    return true;
}

DisplayObject *Stage::hitOnce(const QPointF &pos, int pointerId)
{
    // A hit test walks every touchable object under the point, and a long
    // list has thousands: one serves the hover and the event unless the
    // hover's handlers ran, which may have changed the tree.
    DisplayObject *t = m_root->hitTest(pos);
    if (pointerId == 0 && updateHover(pos, t))
        t = m_root->hitTest(pos);
    return t;
}

void Stage::showCursor()
{
    if (!m_view)
        return;
    const Qt::CursorShape shape = m_hover ? m_hover->shownCursor() : Qt::ArrowCursor;
    if (m_view->viewport()->cursor().shape() != shape)
        m_view->viewport()->setCursor(shape);
}

void Stage::pointerDown(const QPointF &stagePos, int pointerId)
{
    m_lastPointer = stagePos;
    DisplayObject *t = hitOnce(stagePos, pointerId);
    if (!t)
        t = m_root;
    // A press whose release never came lets go of what it held.
    if (m_presses.contains(pointerId))
        endHold(m_presses.take(pointerId).held, pointerId, stagePos);
    m_presses.insert(pointerId, Press{t, {}, false});
    // A touch elsewhere ends text input, as a mouse press on the scene does.
    if (pointerId != 0) {
        QGraphicsItem *focus = m_scene->focusItem();
        if (focus && focus != t && !t->QGraphicsItem::isAncestorOf(focus)) {
            m_scene->setFocusItem(nullptr);
            QGuiApplication::inputMethod()->hide();
        }
    }
    dispatchPointer(EventType::PointerDown, t, stagePos, pointerId);
    updateHold(pointerId, stagePos);
}

void Stage::pointerMove(const QPointF &stagePos, int pointerId)
{
    m_lastPointer = stagePos;
    DisplayObject *t = hitOnce(stagePos, pointerId);
    dispatchPointer(EventType::PointerMove, t ? t : m_root, stagePos, pointerId);
    // After the move's handlers: a list they dragged may have taken the
    // touches from its rows.
    updateHold(pointerId, stagePos);
}

void Stage::pointerUp(const QPointF &stagePos, int pointerId)
{
    m_lastPointer = stagePos;
    DisplayObject *t = m_root->hitTest(stagePos);
    if (!t)
        t = m_root;
    QPointer<DisplayObject> release = t;
    const Press ended = m_presses.take(pointerId);
    QPointer<DisplayObject> press = ended.target;
    dispatchPointer(EventType::PointerUp, t, stagePos, pointerId);
    // The pressed looks go before the click acts.
    endHold(ended.held, pointerId, stagePos);
    if (!press || !release || press->stage() != this || release->stage() != this)
        return;
    // The click goes to the nearest object holding both ends of the gesture:
    // the pressed object itself when released on it.
    DisplayObject *common = press;
    while (common && common != release && !common->isAncestorOf(release))
        common = common->parentObject();
    if (common)
        dispatchPointer(EventType::Click, common, stagePos, pointerId);
}

DisplayObject *Stage::pressTarget(int pointerId) const
{
    const auto it = m_presses.constFind(pointerId);
    return it == m_presses.constEnd() ? nullptr : it->target.data();
}

void Stage::releaseGrab(DisplayObject *object)
{
    if (!object)
        return;
    QList<std::pair<int, Press>> ended;
    for (auto it = m_presses.begin(); it != m_presses.end();) {
        DisplayObject *t = it->target.data();
        if (!t || t == object || object->isAncestorOf(t)) {
            ended.append({it.key(), *it});
            it = m_presses.erase(it);
        } else {
            ++it;
        }
    }
    if (m_hover && (m_hover == object || object->isAncestorOf(m_hover))) {
        m_hover = nullptr;
        showCursor();
    }
    for (const auto &[id, press] : std::as_const(ended))
        endHold(press.held, id, m_lastPointer);
}

bool Stage::isHeld(const DisplayObject *object) const
{
    for (const Press &press : m_presses) {
        for (const QPointer<DisplayObject> &held : press.held) {
            if (held == object)
                return true;
        }
    }
    return false;
}

void Stage::cancelPress(int pointerId)
{
    const auto it = m_presses.find(pointerId);
    if (it == m_presses.end() || it->cancelled)
        return;
    it->cancelled = true;
    endHold(std::exchange(it->held, {}), pointerId, m_lastPointer);
}

void Stage::updateHold(int pointerId, const QPointF &pos)
{
    const auto it = m_presses.constFind(pointerId);
    if (it == m_presses.constEnd() || it->cancelled)
        return;
    QList<QPointer<DisplayObject>> now;
    DisplayObject *under = m_root->hitTest(pos);
    if (!under)
        under = m_root;
    DisplayObject *common = it->target.data();
    if (common && common->stage() == this) {
        while (common && common != under && !common->isAncestorOf(under))
            common = common->parentObject();
        for (DisplayObject *o = common; o; o = o->parentObject())
            now.append(o);
    }
    setHeld(pointerId, now, pos);
}

void Stage::setHeld(int pointerId, const QList<QPointer<DisplayObject>> &now, const QPointF &pos)
{
    const auto it = m_presses.find(pointerId);
    if (it == m_presses.end())
        return;
    const QList<QPointer<DisplayObject>> before = std::exchange(it->held, now);
    QList<QPointer<DisplayObject>> left;
    for (const QPointer<DisplayObject> &o : before) {
        if (o && !now.contains(o))
            left.append(o);
    }
    endHold(left, pointerId, pos);
    // Outermost first; a handler may end or cancel the press meanwhile.
    for (auto o = now.crbegin(); o != now.crend(); ++o) {
        if (!*o || before.contains(*o) || heldByOther(*o, pointerId))
            continue;
        const auto current = m_presses.constFind(pointerId);
        if (current == m_presses.constEnd() || !current->held.contains(*o))
            break;
        dispatchHold(EventType::PressStart, *o, pos, pointerId);
    }
}

void Stage::endHold(const QList<QPointer<DisplayObject>> &held, int pointerId, const QPointF &pos)
{
    // Another finger on the same object keeps it held.
    for (const QPointer<DisplayObject> &o : held) {
        if (o && !heldByOther(o, pointerId))
            dispatchHold(EventType::PressEnd, o, pos, pointerId);
    }
}

bool Stage::heldByOther(const DisplayObject *object, int pointerId) const
{
    for (auto it = m_presses.constBegin(); it != m_presses.constEnd(); ++it) {
        if (it.key() != pointerId && it->held.contains(object))
            return true;
    }
    return false;
}

void Stage::dispatchHold(const QString &type, DisplayObject *object, const QPointF &pos, int id)
{
    Event e;
    e.type = type;
    e.target = object;
    e.stagePos = pos;
    e.pointerId = id;
    object->dispatchEvent(e);
}

bool Stage::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_view || watched != m_view->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Touches arrive as touch events below; their mouse copies still reach
        // the scene (embedded editors) but are not counted twice here.
        if (me->device() && me->device()->type() == QInputDevice::DeviceType::TouchScreen)
            break;
        const QPointF pos = me->position();
        if (event->type() == QEvent::MouseButtonPress) {
            if (me->button() == Qt::LeftButton)
                pointerDown(pos, 0);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (me->button() == Qt::LeftButton)
                pointerUp(pos, 0);
        } else {
            pointerMove(pos, 0);
        }
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *te = static_cast<QTouchEvent *>(event);
        for (const QEventPoint &p : te->points()) {
            // Touch ids are shifted by one: 0 is the mouse's.
            const int id = p.id() + 1;
            switch (p.state()) {
            case QEventPoint::Pressed: pointerDown(p.position(), id); break;
            case QEventPoint::Updated: pointerMove(p.position(), id); break;
            case QEventPoint::Released: pointerUp(p.position(), id); break;
            default: break;
            }
        }
        // Accepted, or the viewport gets no updates for these points; input
        // fields take touches through their pointer events instead.
        event->accept();
        return true;
    }
    case QEvent::Gesture: {
        auto *ge = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(ge->gesture(Qt::PinchGesture))) {
            ge->accept(pinch);
            // The recognizer's scale factor is the change since its previous
            // event, one figure for both directions.
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
                const double k = pinch->scaleFactor();
                if (k > 0 && std::isfinite(k))
                    Pinch::instance()->FunPinch(k, k);
            }
        }
        return true;
    }
    case QEvent::Wheel: {
        // A desktop has no two fingers: Ctrl + wheel zooms in steps.
        auto *we = static_cast<QWheelEvent *>(event);
        if (!(we->modifiers() & Qt::ControlModifier))
            break;
        const int delta = we->angleDelta().y();
        if (delta != 0) {
            const double k = std::pow(WheelZoomStep, delta / 120.0);
            Pinch::instance()->FunPinch(k, k);
        }
        we->accept();
        return true;
    }
    case QEvent::TouchCancel: {
        // No release follows: every touch's press ends here, without a click.
        QList<int> touches;
        for (auto it = m_presses.constBegin(); it != m_presses.constEnd(); ++it) {
            if (it.key() != 0)
                touches.append(it.key());
        }
        for (int id : std::as_const(touches)) {
            if (m_presses.contains(id))
                endHold(m_presses.take(id).held, id, m_lastPointer);
        }
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Stage::redrawNow()
{
    if (!m_view || !m_view->isVisible())
        return;
    // The scene hands its changed areas to the view in a queued call, and
    // the view asks its window for a repaint of them in a posted event.
    // Delivering just those two now paints what changed, and only that;
    // a repaint() of the viewport would draw all of it every time.
    QCoreApplication::sendPostedEvents(m_scene, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(m_view->window(), QEvent::UpdateRequest);
}

QImage Stage::grab() const
{
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(m_size));
    m_scene->render(&painter, r, r);
    return image;
}
