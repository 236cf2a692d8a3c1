#pragma once

#include "Platform/Event.h"

#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QPropertyAnimation;
class QEasingCurve;
class Stage;

using EventHandler = std::function<void(Event &)>;

// A node of the display tree: a Graphics View item with a child list that
// is also its z-order (last child on top), listeners by event type, touch
// switches and owned tweens. Plain DisplayObjects serve as containers.
//
// Coordinates: x/y are in the parent's units; the stage's units are device
// pixels (the root view scales the 640-wide canvas into them).
class DisplayObject : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(qreal scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(qreal scaleY READ scaleY WRITE setScaleY)
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)

public:
    explicit DisplayObject(DisplayObject *parent = nullptr);
    ~DisplayObject() override;

    // Display objects alive in the process, on the stage or not: a screen
    // that has closed should leave this where it found it.
    static qsizetype liveCount() { return s_liveCount; }

    // --- tree -------------------------------------------------------------
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    DisplayObject *parentObject() const;
    // Adds on top; a child of another parent is moved here.
    void addChild(DisplayObject *child);
    void addChildAt(DisplayObject *child, int index);
    // Detaches without deleting; a non-child is ignored.
    void removeChild(DisplayObject *child);
    void removeFromParent();
    // Detaches now and deletes once control returns to the event loop, so it
    // is safe from inside one of the object's own handlers.
    void destroyLater();

    int numChildren() const { return int(m_children.size()); }
    DisplayObject *childAt(int index) const;
    int childIndex(const DisplayObject *child) const;
    void setChildIndex(DisplayObject *child, int index);
    const QList<DisplayObject *> &children() const { return m_children; }
    // Direct child by name (clips also search their current frame).
    virtual DisplayObject *childByName(const QString &name) const;
    template<class T>
    T *child(const QString &name) const { return qobject_cast<T *>(childByName(name)); }
    // Dotted path of names, "mc_Show.txt_Name".
    DisplayObject *findByPath(const QString &path) const;
    bool isAncestorOf(const DisplayObject *other) const;

    Stage *stage() const;
    bool onStage() const { return stage() != nullptr; }

    // --- geometry ---------------------------------------------------------
    qreal scaleX() const { return m_scaleX; }
    qreal scaleY() const { return m_scaleY; }
    void setScaleX(qreal s);
    void setScaleY(qreal s);
    void setScaleXY(qreal s) { setScaleX(s); setScaleY(s); }
    qreal alpha() const { return opacity(); }
    void setAlpha(qreal a) { setOpacity(a); }
    // Bounds of this object and its visible subtree in its own coordinates.
    QRectF bounds() const;
    // Sizes in the parent's units; setting them changes the scale.
    qreal width() const;
    qreal height() const;
    void setWidth(qreal w);
    void setHeight(qreal h);
    QPointF localToStage(const QPointF &p) const;
    QPointF stageToLocal(const QPointF &p) const;
    // Last pointer position on the stage, in this object's coordinates.
    QPointF pointerPos() const;

    // --- touches ----------------------------------------------------------
    void setMouseEnabled(bool on) { m_mouseEnabled = on; }
    bool mouseEnabled() const { return m_mouseEnabled; }
    // Whether the subtree below this object receives touches.
    void setMouseChildren(bool on) { m_mouseChildren = on; }
    bool mouseChildren() const { return m_mouseChildren; }
    // Deepest touchable object under a stage point, or null.
    DisplayObject *hitTest(const QPointF &stagePos);
    // Whether this object's own drawing covers a local point.
    virtual bool hitsOwnContent(const QPointF &localPos) const;
    // The area, in local units, that takes touches in place of the drawing:
    // of this object's own content and, where it is taken whole, of its
    // subtree. It lets a control drawn smaller than a finger take a
    // finger-sized touch. Empty (the default): the drawing decides.
    void setHitArea(const QRectF &area);
    QRectF hitArea() const { return m_hitArea; }

    // --- cursor -----------------------------------------------------------
    // An object's mouse cursor is the graphics item's own (setCursor());
    // the stage shows, over an object, the cursor of the nearest object
    // from it up the tree that has one, the arrow when none has.
    Qt::CursorShape shownCursor() const;

    // --- masks ------------------------------------------------------------
    // The mask's shape clips this object and its subtree; the mask itself is
    // not drawn. Null removes the mask.
    void setMask(DisplayObject *mask);
    DisplayObject *mask() const { return m_mask; }
    // Area covered, used when this object serves as a mask.
    virtual QPainterPath maskShape() const;

    // --- events -----------------------------------------------------------
    // Returns an id for removeEventListener. A context, when given, lets
    // removeEventListeners(context) drop every listener it added, and the
    // listener dies with it.
    int addEventListener(const QString &type, EventHandler handler, QObject *context = nullptr);
    void removeEventListener(int id);
    void removeEventListeners(QObject *context);
    void removeAllEventListeners();
    bool hasEventListener(const QString &type) const;
    // Runs the listeners of a copy of the list; listeners may add or remove
    // listeners or remove this object. Bubbling events then go up the tree.
    void dispatchEvent(Event &event);
    void dispatchEvent(const QString &type);

    // --- tweens -----------------------------------------------------------
    // Animates a property ("x", "y", "alpha", "scaleX", "scaleY", "rotation")
    // to a value. The tween is owned here and stops when this object leaves
    // the stage or is removed.
    QPropertyAnimation *tween(const QByteArray &property, const QVariant &to, int durationMs,
                              const QEasingCurve &easing);
    QPropertyAnimation *tween(const QByteArray &property, const QVariant &to, int durationMs);
    void stopTweens();

    // --- drawing ----------------------------------------------------------
    // Draws this object and its visible subtree into an image. The area is
    // in local coordinates (bounds() when empty) and multiplied by scale.
    QImage drawToImage(const QRectF &area = QRectF(), qreal scale = 1.0,
                       const QColor &background = Qt::transparent) const;

    // QGraphicsItem. A masked object shows only its window, and its children
    // are its rows: each gives, as its item box, the box its whole subtree
    // draws and takes touches in, so the view, the scene's updates and the
    // hit test pass over a row lying wholly outside what they look at.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath shape() const override;
    using QGraphicsItem::update;
    void update(const QRectF &rect = QRectF());

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // Own drawing, in local coordinates; containers draw nothing.
    virtual void paintContent(QPainter *painter) { Q_UNUSED(painter); }
    virtual QRectF contentBounds() const { return {}; }
    void updateTransform();
    void restack();
    // Announces a change of contentBounds() (in place of QGraphicsItem's);
    // update() follows once it is made. The rows holding this object take
    // their boxes afresh.
    void prepareGeometryChange();
    // The lowest place a child may take in the child list; a clip keeps its
    // frames below everything else.
    virtual int lowestChildIndex(const DisplayObject *child) const { Q_UNUSED(child); return 0; }
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}
    // Runs before this object's listeners for every event reaching it, so a
    // widget's own behaviour survives removeAllEventListeners().
    virtual void handleEvent(Event &event) { Q_UNUSED(event); }
    // Whether a touch at a local point lands on this object taken whole (its
    // content or any visible descendant); used where mouseChildren is false.
    virtual bool hitsAsWhole(const QPointF &localPos) const;
    // The visible children's mask shapes, in local coordinates.
    QPainterPath childrenMaskShape() const;

private:
    friend class Stage;
    struct Listener;
    void paintTree(QPainter *painter) const;
    void notifyStage(bool added);
    DisplayObject *pick(const QPointF &localPos);
    bool deliver(Event &event);
    QPainterPath maskPathLocal() const;
    void dropListener(int index);
    void updateFrameRegistration();
    static QList<QPointer<DisplayObject>> &pendingFrameObjects();
    // The box boundingRect() gives when this is no row.
    QRectF itemRect() const;
    // What this object and its subtree may draw or take touches in, in local
    // coordinates; a row's is cached.
    QRectF reach() const;
    QRectF subtreeReach() const;
    // A child of a masked object, itself no mask, is a row.
    void updateRowState();
    // Something that counts in the reach of this object's rows changed: its
    // own box (own) or its place, its children or their boxes.
    void reachChanged(bool own);
    void dropReach();

    static inline qsizetype s_liveCount = 0;

    QList<DisplayObject *> m_children;
    QList<std::shared_ptr<Listener>> m_listeners;
    QList<QPointer<QPropertyAnimation>> m_tweens;
    QPointer<DisplayObject> m_mask;
    QPointer<DisplayObject> m_maskOwner;   // set on a mask: the object it clips
    QRectF m_hitArea;
    int m_nextListenerId = 1;
    qreal m_scaleX = 1.0;
    qreal m_scaleY = 1.0;
    bool m_mouseEnabled = true;
    bool m_mouseChildren = true;
    bool m_isMask = false;
    bool m_wasOnStage = false;
    bool m_destroyed = false;   // destroyLater() ran: no more events
    bool m_frameRegistered = false;
    bool m_row = false;
    bool m_announcing = false;
    bool m_boxChanging = false;        // announced a change update() has not closed
    mutable bool m_reachValid = false; // a row's m_reach may have been seen
    mutable QRectF m_reach;
};
