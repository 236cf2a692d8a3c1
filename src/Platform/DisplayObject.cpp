/*
 * Keeps an ordered child list in step with Qt's parent links and builds events, masks, hit
 * testing, tweens and offscreen drawing on it. Parent changes pass through itemChange(), which
 * edits m_children; the order of that list decides stacking, painting and picking. A mask lends
 * its outline to its owner, whose direct children become rows that cache the box of their subtree.
 * That cache relies on a geometry change being announced with prepareGeometryChange() before it
 * and update() after it. Handlers may destroy the object they run on, so delivery checks it again
 * after each call.
 */
#include "Platform/DisplayObject.h"

#include "Platform/Stage.h"

#include <QCursor>
#include <QEasingCurve>
#include <QGraphicsScene>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QStringList>
#include <QVarLengthArray>

// One registration, shared by m_listeners and any delivery in progress. `removed` tells a delivery
// that copied the entry to skip it. `hasContext` tells a context that has died from one never
// given, as `context` is null in both cases.
struct DisplayObject::Listener
{
    int id = 0;
    QString type;
    EventHandler handler;
    QPointer<QObject> context;
    bool hasContext = false;
    bool removed = false;
    QMetaObject::Connection contextConnection;
};

namespace {

DisplayObject *asDisplayObject(QGraphicsItem *item)
{
    if (!item)
        return nullptr;
    // A plain graphics item yields null here, which the cast passes on.
    return qobject_cast<DisplayObject *>(item->toGraphicsObject());
}

} // namespace

DisplayObject::DisplayObject(DisplayObject *parent)
    : QGraphicsObject(nullptr)
{
    // Touches go through Stage's own hit test; the scene's mouse delivery is
    // left to embedded widgets.
    setAcceptedMouseButtons(Qt::NoButton);
    ++s_liveCount;
    // Moves are heard, as the rows holding an object keep boxes over it.
    setFlag(ItemSendsGeometryChanges, true);
    // Virtual calls made while joining resolve to this class's versions; a subclass's overrides
    // are not reached yet, even if the parent is already on stage.
    if (parent)
        parent->addChild(this);
}

DisplayObject::~DisplayObject()
{
    --s_liveCount;
    // A row going away need not announce its box for what leaves it.
    m_row = false;
    // The owner's setMask(nullptr) also resets its clip flags and its children's row state.
    if (m_maskOwner && m_maskOwner->m_mask == this)
        m_maskOwner->setMask(nullptr);
    // The mask may outlive this object, so it becomes an ordinary object again and goes on
    // clipping its children only if it has a mask of its own.
    if (m_mask) {
        DisplayObject *mask = m_mask;
        m_mask = nullptr;
        mask->m_isMask = false;
        mask->m_maskOwner = nullptr;
        mask->setFlag(ItemClipsChildrenToShape, mask->m_mask != nullptr);
        mask->updateRowState();
    }
    // Done by hand, as the base destructor's own detaching can no longer reach this class's
    // itemChange().
    if (DisplayObject *p = parentObject())
        p->m_children.removeOne(this);
    // Children go first, while this is still a DisplayObject, so their own
    // destructors find a live parent list to leave.
    while (!m_children.isEmpty())
        delete m_children.takeLast();
    if (m_frameRegistered) {
        if (Stage *s = Stage::instance())
            s->unregisterFrameListener(this);
        pendingFrameObjects().removeAll(this);
    }
    for (const auto &l : std::as_const(m_listeners))
        QObject::disconnect(l->contextConnection);
}

// --- tree -----------------------------------------------------------------

DisplayObject *DisplayObject::parentObject() const
{
    return asDisplayObject(parentItem());
}

void DisplayObject::addChild(DisplayObject *child)
{
    addChildAt(child, numChildren());
}

void DisplayObject::addChildAt(DisplayObject *child, int index)
{
    // Adding an ancestor would close a loop in the tree, so it is ignored like null and the object
    // itself.
    if (!child || child == this || child->isAncestorOf(this))
        return;
    if (child->parentObject() == this) {
        setChildIndex(child, index);
        return;
    }
    // itemChange(ItemParentChange) appends it to m_children.
    child->setParentItem(this);
    // The child now stands last, so only a lower index needs a move. The lower bound is capped at
    // `last` to keep qBound's range valid. With three children already there, index 1 and a lowest
    // index of 0, `last` is 3 and the child moves from 3 to 1.
    const int last = int(m_children.size()) - 1;
    index = qBound(qMin(lowestChildIndex(child), last), index, last);
    if (index < last) {
        m_children.move(last, index);
        restack();
    }
}

void DisplayObject::removeChild(DisplayObject *child)
{
    if (!child || child->parentObject() != this)
        return;
    // Clearing the parent alone leaves the child in the scene as a top-level item. Taking it out
    // of the scene is what raises the off-stage notice, and it leaves the child for the caller to
    // delete.
    child->setParentItem(nullptr);
    if (QGraphicsScene *s = child->scene())
        s->removeItem(child);
}

void DisplayObject::removeFromParent()
{
    if (DisplayObject *p = parentObject())
        p->removeChild(this);
    else if (QGraphicsScene *s = scene())
        s->removeItem(this);
}

// Leaves the tree at once but is freed from the event loop, so handlers further up the call stack
// can finish. m_destroyed is set first: deliver() then refuses events, including the removal event
// raised by removeFromParent(), and only the onRemovedFromStage() hook still runs.
void DisplayObject::destroyLater()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    removeFromParent();
    stopTweens();
    if (m_frameRegistered) {
        m_frameRegistered = false;
        if (Stage *s = Stage::instance())
            s->unregisterFrameListener(this);
        pendingFrameObjects().removeAll(this);
    }
    deleteLater();
}

DisplayObject *DisplayObject::childAt(int index) const
{
    return m_children.value(index, nullptr);
}

int DisplayObject::childIndex(const DisplayObject *child) const
{
    return int(m_children.indexOf(const_cast<DisplayObject *>(child)));
}

// The index is the child's place after the move: taking A from 0 to 2 in A, B, C gives B, C, A. An
// object that is not a child is ignored.
void DisplayObject::setChildIndex(DisplayObject *child, int index)
{
    const int from = childIndex(child);
    if (from < 0)
        return;
    const int last = int(m_children.size()) - 1;
    index = qBound(qMin(lowestChildIndex(child), last), index, last);
    if (from == index)
        return;
    m_children.move(from, index);
    restack();
}

DisplayObject *DisplayObject::childByName(const QString &name) const
{
    for (DisplayObject *c : m_children) {
        if (c->objectName() == name)
            return c;
    }
    return nullptr;
}

// Each dot-separated part is looked up among the direct children of the previous match, the first
// of that name winning, so "a.b" is b inside a. A part without a match ends the walk with null.
DisplayObject *DisplayObject::findByPath(const QString &path) const
{
    const DisplayObject *node = this;
    for (const QStringView part : QStringView(path).split(u'.')) {
        node = node->childByName(part.toString());
        if (!node)
            return nullptr;
    }
    return const_cast<DisplayObject *>(node);
}

bool DisplayObject::isAncestorOf(const DisplayObject *other) const
{
    return other && QGraphicsItem::isAncestorOf(other);
}

Stage *DisplayObject::stage() const
{
    Stage *s = Stage::instance();
    QGraphicsScene *sc = scene();
    return (s && sc && sc == s->scene()) ? s : nullptr;
}

// Makes each z value equal its list index. Removing a child does not call this, so values may have
// gaps, such as 0 and 2; the order still holds because an added child takes the last value plus
// one.
void DisplayObject::restack()
{
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children[i]->zValue() != i)
            m_children[i]->setZValue(i);
    }
}

// --- geometry -------------------------------------------------------------

void DisplayObject::setScaleX(qreal s)
{
    if (s == m_scaleX)
        return;
    m_scaleX = s;
    updateTransform();
}

void DisplayObject::setScaleY(qreal s)
{
    if (s == m_scaleY)
        return;
    m_scaleY = s;
    updateTransform();
}

void DisplayObject::updateTransform()
{
    setTransform(QTransform::fromScale(m_scaleX, m_scaleY));
}

// The box in the object's own coordinates, before its own scale. Masks and hidden children are
// left out, and a mask of its own trims the result.
QRectF DisplayObject::bounds() const
{
    QRectF r = contentBounds();
    for (const DisplayObject *c : m_children) {
        // Visibility is asked relative to this object, so a hidden ancestor does not empty the
        // box.
        if (c->m_isMask || !c->isVisibleTo(this))
            continue;
        const QRectF cb = c->bounds();
        if (!cb.isNull())
            r |= c->mapRectToParent(cb);
    }
    if (m_mask)
        r &= maskPathLocal().boundingRect();
    return r;
}

qreal DisplayObject::width() const
{
    return bounds().width() * qAbs(m_scaleX);
}

qreal DisplayObject::height() const
{
    return bounds().height() * qAbs(m_scaleY);
}

void DisplayObject::setWidth(qreal w)
{
    // The scale is worked out from the unscaled box: content 50 wide set to 100 gets a scale of 2.
    // Without any width there is nothing to divide by, and the scale stays.
    const qreal bw = bounds().width();
    if (bw > 0)
        setScaleX(w / bw);
}

void DisplayObject::setHeight(qreal h)
{
    const qreal bh = bounds().height();
    if (bh > 0)
        setScaleY(h / bh);
}

QPointF DisplayObject::localToStage(const QPointF &p) const
{
    return mapToScene(p);
}

QPointF DisplayObject::stageToLocal(const QPointF &p) const
{
    return mapFromScene(p);
}

QPointF DisplayObject::pointerPos() const
{
    Stage *s = Stage::instance();
    return s ? stageToLocal(s->lastPointerPos()) : QPointF();
}

// --- touches --------------------------------------------------------------

bool DisplayObject::hitsOwnContent(const QPointF &localPos) const
{
    return contentBounds().contains(localPos);
}

void DisplayObject::setHitArea(const QRectF &area)
{
    if (area == m_hitArea)
        return;
    m_hitArea = area;
    // The hit area counts towards reach(), so boxes cached here and in the rows above have to be
    // taken again.
    reachChanged(true);
}

// Whether the point lies on this object or on anything visible beneath it, for pick() when the
// children are not targets themselves. A hit area, once set, decides alone, and the mouse flags of
// the descendants are not consulted.
bool DisplayObject::hitsAsWhole(const QPointF &localPos) const
{
    if (!m_hitArea.isEmpty())
        return m_hitArea.contains(localPos);
    if (hitsOwnContent(localPos))
        return true;
    for (int i = int(m_children.size()) - 1; i >= 0; --i) {
        const DisplayObject *c = m_children[i];
        if (c->m_isMask || !c->isVisibleTo(this))
            continue;
        const QPointF p = c->mapFromParent(localPos);
        if (c->m_row && !c->reach().contains(p))
            continue;
        if (c->m_mask && !c->maskPathLocal().contains(p))
            continue;
        if (c->hitsAsWhole(p))
            return true;
    }
    return false;
}

// Finds the object that takes a touch: the children from the topmost down, each in its own
// coordinates, then this one. A child that answers null lets the search go on to the siblings
// behind it, so an object that takes no touches does not block them.
DisplayObject *DisplayObject::pick(const QPointF &localPos)
{
    if (m_isMask || !isVisible())
        return nullptr;
    // Nothing under a row takes touches outside its reach: a long list's
    // rows away from the point cost one test each.
    if (m_row && !reach().contains(localPos))
        return nullptr;
    if (m_mask && !maskPathLocal().contains(localPos))
        return nullptr;
    // The subtree answers as one: a touch on a grandchild gives this object.
    if (!m_mouseChildren)
        return (m_mouseEnabled && hitsAsWhole(localPos)) ? this : nullptr;
    for (int i = int(m_children.size()) - 1; i >= 0; --i) {
        DisplayObject *c = m_children[i];
        if (DisplayObject *t = c->pick(c->mapFromParent(localPos)))
            return t;
    }
    // An object that takes no touches skips its own test: a shape's can cost
    // as much as outlining all of its lines.
    if (!m_mouseEnabled)
        return nullptr;
    // The hit area replaces only the object's own content here. Children were tried first, so one
    // outside the area can still be picked, unlike in hitsAsWhole().
    const bool own = m_hitArea.isEmpty() ? hitsOwnContent(localPos) : m_hitArea.contains(localPos);
    return own ? this : nullptr;
}

DisplayObject *DisplayObject::hitTest(const QPointF &stagePos)
{
    return pick(mapFromScene(stagePos));
}

// --- masks ----------------------------------------------------------------

void DisplayObject::setMask(DisplayObject *mask)
{
    if (mask == m_mask || mask == this)
        return;
    if (DisplayObject *old = m_mask) {
        old->m_isMask = false;
        old->m_maskOwner = nullptr;
        old->setFlag(ItemClipsChildrenToShape, old->m_mask != nullptr);
        old->updateRowState();
        old->update();
    }
    if (mask) {
        // A mask clips to one object at a time.
        if (mask->m_maskOwner && mask->m_maskOwner != this)
            mask->m_maskOwner->setMask(nullptr);
        mask->m_isMask = true;
        mask->m_maskOwner = this;
        // An empty shape with clipped children hides the mask's whole subtree
        // without touching its visible flag.
        mask->setFlag(ItemClipsChildrenToShape, true);
        mask->updateRowState();
        mask->update();
    }
    // Announced before m_mask changes, because the bounding box depends on it.
    prepareGeometryChange();
    m_mask = mask;
    setFlag(ItemClipsToShape, mask != nullptr);
    // An object that is itself a mask keeps clipping its children even when its own mask is taken
    // away.
    setFlag(ItemClipsChildrenToShape, mask != nullptr || m_isMask);
    // Whether a child is a row depends on this object having a mask.
    for (DisplayObject *c : std::as_const(m_children))
        c->updateRowState();
    update();
}

Qt::CursorShape DisplayObject::shownCursor() const
{
    for (const DisplayObject *o = this; o; o = o->parentObject()) {
        if (o->hasCursor())
            return o->cursor().shape();
    }
    return Qt::ArrowCursor;
}

// Content counts as its bounding rectangle, added to the outlines of the visible children.
QPainterPath DisplayObject::maskShape() const
{
    QPainterPath path = childrenMaskShape();
    const QRectF r = contentBounds();
    if (!r.isEmpty())
        path.addRect(r);
    return path;
}

QPainterPath DisplayObject::childrenMaskShape() const
{
    QPainterPath path;
    // Overlapping children must add up. A point inside two rectangles drawn the same way has a
    // winding number of 2: inside under this rule, but outside under the default odd-even one.
    path.setFillRule(Qt::WindingFill);
    for (const DisplayObject *c : m_children) {
        if (c->m_isMask || !c->isVisibleTo(this))
            continue;
        const QPainterPath cp = c->maskShape();
        if (!cp.isEmpty())
            path.addPath(c->mapToParent(cp));
    }
    return path;
}

// The mask's outline in this object's coordinates; the mask may sit anywhere in the tree. A mask
// without a shape gives an empty path, as does having no mask, so callers look at m_mask to tell
// "hide everything" from "no clipping".
QPainterPath DisplayObject::maskPathLocal() const
{
    if (!m_mask)
        return {};
    QPainterPath p = mapFromItem(m_mask, m_mask->maskShape());
    p.setFillRule(Qt::WindingFill);
    return p;
}

// --- events ---------------------------------------------------------------

int DisplayObject::addEventListener(const QString &type, EventHandler handler, QObject *context)
{
    auto l = std::make_shared<Listener>();
    l->id = m_nextListenerId++;
    l->type = type;
    l->handler = std::move(handler);
    if (context) {
        const int id = l->id;
        l->context = context;
        l->hasContext = true;
        // With this object as the receiver, the connection also ends if this object dies before
        // the context.
        l->contextConnection = connect(context, &QObject::destroyed, this,
                                       [this, id] { removeEventListener(id); });
    }
    m_listeners.append(l);
    if (type == EventType::EnterFrame)
        updateFrameRegistration();
    return l->id;
}

// Frame registration is left to the callers, so that removing several listeners updates it once.
void DisplayObject::dropListener(int index)
{
    const std::shared_ptr<Listener> l = m_listeners.takeAt(index);
    l->removed = true;
    QObject::disconnect(l->contextConnection);
}

void DisplayObject::removeEventListener(int id)
{
    for (int i = 0; i < m_listeners.size(); ++i) {
        if (m_listeners[i]->id == id) {
            const bool frame = m_listeners[i]->type == EventType::EnterFrame;
            dropListener(i);
            if (frame)
                updateFrameRegistration();
            return;
        }
    }
}

void DisplayObject::removeEventListeners(QObject *context)
{
    if (!context)
        return;
    bool frame = false;
    // From the end, since each removal shifts the later entries down.
    for (int i = int(m_listeners.size()) - 1; i >= 0; --i) {
        if (m_listeners[i]->hasContext && m_listeners[i]->context == context) {
            frame |= m_listeners[i]->type == EventType::EnterFrame;
            dropListener(i);
        }
    }
    if (frame)
        updateFrameRegistration();
}

void DisplayObject::removeAllEventListeners()
{
    while (!m_listeners.isEmpty())
        dropListener(int(m_listeners.size()) - 1);
    updateFrameRegistration();
}

bool DisplayObject::hasEventListener(const QString &type) const
{
    for (const auto &l : m_listeners) {
        // A listener whose context has died no longer counts, even while it is still in the list.
        if (l->type == type && !(l->hasContext && !l->context))
            return true;
    }
    return false;
}

// Objects that started to listen for frames while no Stage existed. Weak pointers keep a deleted
// object from dangling here.
QList<QPointer<DisplayObject>> &DisplayObject::pendingFrameObjects()
{
    static QList<QPointer<DisplayObject>> list;
    return list;
}

// Brings the registration in line with the listeners held now. It does nothing if they already
// agree, so it can follow any change to the list.
void DisplayObject::updateFrameRegistration()
{
    const bool want = !m_destroyed && hasEventListener(EventType::EnterFrame);
    if (want == m_frameRegistered)
        return;
    m_frameRegistered = want;
    Stage *s = Stage::instance();
    if (want) {
        // Frame listeners run whether or not the object is on stage; one made
        // before the stage exists joins it when it is created.
        if (s)
            s->registerFrameListener(this);
        else
            pendingFrameObjects().append(this);
    } else {
        if (s)
            s->unregisterFrameListener(this);
        // Cleared with or without a stage, as the object may have been queued before one existed.
        pendingFrameObjects().removeAll(this);
    }
}

// Runs the object's own handleEvent(), then the listeners of that type in the order they were
// added. False means the object was destroyed on the way, which ends the bubbling in
// dispatchEvent().
bool DisplayObject::deliver(Event &event)
{
    if (m_destroyed)
        return false;
    event.currentTarget = this;
    QPointer<DisplayObject> guard(this);
    handleEvent(event);
    if (!guard || m_destroyed)
        return false;
    if (m_listeners.isEmpty())
        return true;
    // Copy first: handlers may add or remove listeners while this runs, and
    // the copy keeps a running handler alive if it removes itself.
    QVarLengthArray<std::shared_ptr<Listener>, 8> run;
    for (const auto &l : std::as_const(m_listeners)) {
        if (l->type == event.type)
            run.append(l);
    }
    for (const auto &l : run) {
        // An earlier handler may have dropped this one or deleted its context. Listeners added
        // meanwhile are not in the copy and wait for the next event.
        if (l->removed || (l->hasContext && !l->context))
            continue;
        l->handler(event);
        if (!guard || m_destroyed)
            return false;
    }
    return true;
}

void DisplayObject::dispatchEvent(Event &event)
{
    // A target set beforehand is kept; otherwise it is the object the dispatch starts from.
    if (!event.target)
        event.target = this;
    if (!event.bubbles) {
        deliver(event);
        return;
    }
    // The path is fixed before anyone runs, as handlers may change the tree.
    QVarLengthArray<QPointer<DisplayObject>, 16> path;
    for (DisplayObject *p = this; p; p = p->parentObject())
        path.append(p);
    for (const QPointer<DisplayObject> &p : path) {
        // An ancestor deleted by an earlier handler is skipped and the event goes on above it,
        // whereas one destroyed during its own delivery stops the event.
        if (!p)
            continue;
        if (!p->deliver(event) || event.propagationStopped)
            break;
    }
}

void DisplayObject::dispatchEvent(const QString &type)
{
    Event e;
    e.type = type;
    dispatchEvent(e);
}

// --- tweens ---------------------------------------------------------------

QPropertyAnimation *DisplayObject::tween(const QByteArray &property, const QVariant &to,
                                         int durationMs, const QEasingCurve &easing)
{
    QVariant end = to;
    const int pi = metaObject()->indexOfProperty(property.constData());
    // Brings the end value to the property's own type, so an int given for a qreal property is
    // interpolated as a qreal. No start value is set: the animation begins from the property's
    // current value.
    if (pi >= 0)
        end.convert(metaObject()->property(pi).metaType());
    auto *anim = new QPropertyAnimation(this, property, this);
    anim->setEndValue(end);
    anim->setDuration(qMax(0, durationMs));
    anim->setEasingCurve(easing);
    // Finished tweens have deleted themselves and left null pointers behind.
    m_tweens.removeAll(nullptr);
    m_tweens.append(anim);
    // The animation deletes itself after stopping, so a caller must not hold the returned pointer
    // beyond that without a guard.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return anim;
}

QPropertyAnimation *DisplayObject::tween(const QByteArray &property, const QVariant &to, int durationMs)
{
    return tween(property, to, durationMs, QEasingCurve(QEasingCurve::Linear));
}

void DisplayObject::stopTweens()
{
    // The list is emptied first, so a tween started by code that reacts to a stop is not caught up
    // in this loop.
    const auto tweens = std::exchange(m_tweens, {});
    for (const QPointer<QPropertyAnimation> &t : tweens) {
        if (t)
            t->stop();
        // DeleteWhenStopped only schedules the deletion; this makes it immediate. The pointer is
        // tested again because stopping may already have led to its deletion. The property stays
        // at the value the tween had reached.
        if (t)
            delete t.data();
    }
}

// --- drawing --------------------------------------------------------------

QRectF DisplayObject::itemRect() const
{
    // A masked object's box covers the mask, or the scene would skip its
    // clipped children along with its (often empty) own content.
    if (m_mask)
        return contentBounds() | maskPathLocal().boundingRect();
    return contentBounds();
}

QRectF DisplayObject::boundingRect() const
{
    // A row is flagged ItemContainsChildrenInShape, which promises that no child reaches outside
    // it, so its box must cover the whole subtree.
    return m_row ? reach() : itemRect();
}

void DisplayObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    if (!m_isMask)
        paintContent(painter);
}

QPainterPath DisplayObject::shape() const
{
    if (m_isMask)
        return {};
    // With the clip flags from setMask(), this outline is what Qt clips both the content and the
    // children to.
    if (m_mask)
        return maskPathLocal();
    // A row's shape covers its subtree, as the scene then looks for items
    // under a point only inside it.
    QPainterPath p;
    p.addRect(m_row ? reach() : contentBounds());
    return p;
}

// --- rows -----------------------------------------------------------------

QRectF DisplayObject::reach() const
{
    // Only rows keep a cache; any other object is measured afresh on each call.
    if (!m_row)
        return subtreeReach();
    if (!m_reachValid) {
        m_reach = subtreeReach();
        m_reachValid = true;
    }
    return m_reach;
}

QRectF DisplayObject::subtreeReach() const
{
    // A row's boundingRect() asks reach(), which would call back here without end, so a row starts
    // from its own rectangle.
    QRectF r = m_row ? itemRect() : boundingRect();
    if (!m_hitArea.isEmpty())
        r |= m_hitArea;
    // What a clipping object holds stays within its box.
    if (flags() & ItemClipsChildrenToShape)
        return r;
    const QList<QGraphicsItem *> items = childItems();
    for (const QGraphicsItem *item : items) {
        const DisplayObject *c = asDisplayObject(const_cast<QGraphicsItem *>(item));
        if (c && c->m_isMask)
            continue;
        // Hidden children count too: a button takes touches where its up look
        // would be while another look shows.
        const QRectF cr = c ? c->reach() : item->boundingRect() | item->childrenBoundingRect();
        if (!cr.isEmpty())
            r |= item->mapRectToParent(cr);
    }
    return r;
}

// An object is a row when its parent has a mask and it is not a mask itself. This has to run after
// either of those changes.
void DisplayObject::updateRowState()
{
    const DisplayObject *p = parentObject();
    const bool on = p && p->m_mask && !m_isMask;
    if (on == m_row)
        return;
    // Has to precede the switch of m_row, since boundingRect() answers differently on either side
    // of it.
    QGraphicsItem::prepareGeometryChange();
    m_row = on;
    m_reachValid = false;
    // Lets the view pass over the whole subtree of a row it need not draw.
    setFlag(ItemContainsChildrenInShape, on);
}

void DisplayObject::dropReach()
{
    // An invalid cache means the box has not been read since the last announcement, so there is
    // nothing further to announce.
    if (!m_row || !m_reachValid)
        return;
    // Announced while the box is still the one last seen, then taken afresh
    // when next asked for.
    QGraphicsItem::prepareGeometryChange();
    m_reachValid = false;
}

// Drops the cached boxes of the rows above, and with `own` this object's too. The walk ends at the
// first ancestor that clips its children: its reach stops at its own box, so nothing from there up
// depends on what changed.
void DisplayObject::reachChanged(bool own)
{
    if (own)
        dropReach();
    for (DisplayObject *p = parentObject(); p; p = p->parentObject()) {
        if (p->flags() & ItemClipsChildrenToShape)
            break;
        p->dropReach();
    }
}

void DisplayObject::prepareGeometryChange()
{
    // Ends the recursion when a chain of mask owners leads back to this object.
    if (m_announcing)
        return;
    m_announcing = true;
    QGraphicsItem::prepareGeometryChange();
    // The owner's box holds its mask's.
    if (m_isMask && m_maskOwner)
        m_maskOwner->prepareGeometryChange();
    reachChanged(true);
    m_announcing = false;
    // Stays set until update(), because the caller changes its fields between the two calls and a
    // box cached in that gap would hold the old size.
    m_boxChanging = true;
}

void DisplayObject::update(const QRectF &rect)
{
    // The change announced is made now: a box taken meanwhile is stale.
    if (m_boxChanging) {
        m_boxChanging = false;
        reachChanged(true);
    }
    QGraphicsItem::update(rect);
}

// Draws the subtree without the scene, in the order of m_children. Opacities multiply down the
// tree: a child at 0.5 within a parent at 0.5 is drawn at 0.25.
void DisplayObject::paintTree(QPainter *painter) const
{
    const bool clip = m_mask != nullptr;
    if (clip) {
        painter->save();
        // Intersecting keeps the clips of masked ancestors in force, so nested masks only narrow
        // the area.
        painter->setClipPath(maskPathLocal(), Qt::IntersectClip);
    }
    const_cast<DisplayObject *>(this)->paintContent(painter);
    const qreal opacity = painter->opacity();
    for (const DisplayObject *c : m_children) {
        if (c->m_isMask || !c->isVisibleTo(this) || c->opacity() <= 0)
            continue;
        const QTransform saved = painter->worldTransform();
        // Qt applies the left factor first: from the child's coordinates to this object's, then on
        // to the image.
        painter->setWorldTransform(c->itemTransform(this) * saved);
        painter->setOpacity(opacity * c->opacity());
        c->paintTree(painter);
        painter->setWorldTransform(saved);
    }
    // The last child drawn leaves its own opacity on the painter, and without a clip no restore()
    // would undo that.
    painter->setOpacity(opacity);
    if (clip)
        painter->restore();
}

// `area` is in the object's own coordinates, and an empty one stands for bounds(). The object's
// own position and scale are not applied. Nothing to draw or a scale of zero or less gives a null
// image.
QImage DisplayObject::drawToImage(const QRectF &area, qreal scale, const QColor &background) const
{
    const QRectF r = area.isEmpty() ? bounds() : area;
    if (r.isEmpty() || scale <= 0)
        return {};
    // Rounded up so that a partly covered last pixel is kept: 10.2 units at scale 2 make 20.4,
    // hence 21 pixels.
    const QSize size(qCeil(r.width() * scale), qCeil(r.height() * scale));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(-r.topLeft());
    // paintTree() applies only the opacities of the children, so the root's own is set here.
    painter.setOpacity(opacity());
    paintTree(&painter);
    return image;
}

QVariant DisplayObject::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemParentChange: {
        // Bookkeeping happens before the scene change so that stage handlers
        // already see the new child list.
        if (DisplayObject *old = parentObject())
            old->m_children.removeOne(this);
        if (DisplayObject *np = asDisplayObject(value.value<QGraphicsItem *>())) {
            if (!np->m_children.contains(this)) {
                // One above the last child puts the newcomer on top, in agreement with its place
                // at the end of the list.
                const qreal z = np->m_children.isEmpty() ? 0 : np->m_children.last()->zValue() + 1;
                np->m_children.append(this);
                setZValue(z);
            }
        }
        break;
    }
    case ItemSceneHasChanged: {
        Stage *s = Stage::instance();
        auto *sc = value.value<QGraphicsScene *>();
        notifyStage(s && sc && sc == s->scene());
        break;
    }
    case ItemParentHasChanged:
        // Has to wait until the parent has changed, as it reads the new parent's mask.
        updateRowState();
        break;
    case ItemChildAddedChange:
    case ItemChildRemovedChange:
        reachChanged(true);
        break;
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
    case ItemScaleHasChanged:
    case ItemTransformOriginPointHasChanged:
        // The owner's box includes the mask's outline, so moving the mask changes it although the
        // owner has not moved.
        if (m_isMask && m_maskOwner)
            m_maskOwner->prepareGeometryChange();
        // The object's own box is in its own coordinates and survives the move; only the boxes
        // above it change.
        reachChanged(false);
        break;
    default:
        break;
    }
    return QGraphicsObject::itemChange(change, value);
}

void DisplayObject::notifyStage(bool added)
{
    // Scene changes that leave the object on or off stage as before raise no event.
    if (added == m_wasOnStage)
        return;
    m_wasOnStage = added;
    if (!added) {
        // Tweens and the grab end before the event goes out, so a tween that a handler starts in
        // response is left running.
        stopTweens();
        if (Stage *s = Stage::instance())
            s->releaseGrab(this);
    }
    QPointer<DisplayObject> guard(this);
    Event e;
    e.type = added ? EventType::AddedToStage : EventType::RemovedFromStage;
    dispatchEvent(e);
    // A handler may have deleted the object, and the hooks below must not run on it then.
    if (!guard)
        return;
    if (added)
        onAddedToStage();
    else
        onRemovedFromStage();
}
