#include "Language/Face/Face_L_HandWriting.h"

#include "Platform/Event.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr double PadWidth = 640;
// Around the bounding box on every side of a cut.
constexpr double CutMargin = 20;

int truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}
} // namespace

Face_L_HandWriting::Face_L_HandWriting(DisplayObject *parent)
    : Face_L_HandWriting(QStringLiteral("language_HandWriting"), parent)
{
}

Face_L_HandWriting::Face_L_HandWriting(const QString &symbol, DisplayObject *parent)
    : DisplayObject(parent)
    , m_symbol(symbol)
{
}

Face_L_HandWriting::~Face_L_HandWriting()
{
    stopAllListeners();
}

void Face_L_HandWriting::FunShow(int size, double height)
{
    if (sprite_HandWriting)
        FunRemove();
    int_Size = size;
    num_Show_Height = height;
    int_Gestures_Num = 0;
    arr_Gestures_Sprite.clear();
    arr_Gestures_Point.clear();
    arr_Gestures_Point_All = std::make_shared<StrokeList>();
    emptyBox();

    sprite_HandWriting = SymbolLibrary::instance().create(m_symbol);
    addChild(sprite_HandWriting);
    if (DisplayObject *back = sprite_HandWriting->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    m_pressListener = sprite_HandWriting->addEventListener(
        EventType::PointerDown, [this](Event &e) { onPointerDown(e); }, this);
}

void Face_L_HandWriting::FunRemove()
{
    stopAllListeners();
    m_writing = false;
    m_ink = nullptr;
    if (DisplayObject *symbol = sprite_HandWriting)
        symbol->destroyLater();
    sprite_HandWriting = nullptr;
}

void Face_L_HandWriting::FunRemoveGestures()
{
    const int taken = int(qMin<qsizetype>(int_Gestures_Num, arr_Gestures_Sprite.size()));
    for (int i = 0; i < taken; ++i) {
        if (Shape *ink = arr_Gestures_Sprite.at(i))
            ink->destroyLater();
    }
    // The shape of a touch still open stays: its release counts it.
    arr_Gestures_Sprite.remove(0, taken);
    int_Gestures_Num = 0;
    arr_Gestures_Point.clear();
    // A new list, as the owner may have handed the old one to the recogniser.
    arr_Gestures_Point_All = std::make_shared<StrokeList>();
    emptyBox();
}

void Face_L_HandWriting::FunCutGesturesPicture()
{
    const int width = truncated(num_HandWriting_Max_X - num_HandWriting_Min_X + 2 * CutMargin);
    const int height = truncated(num_HandWriting_Max_Y - num_HandWriting_Min_Y + 2 * CutMargin);
    if (!sprite_HandWriting || width <= 0 || height <= 0) {
        bitmap_Gestures_Picture = QImage();
        return;
    }
    const QImage pad = sprite_HandWriting->drawToImage(QRectF(0, 0, PadWidth, num_Show_Height), 1.0,
                                                          SymbolLibrary::instance().color(QStringLiteral("pictureBack")));
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(SymbolLibrary::instance().color(QStringLiteral("pictureBack")));
    // Whole pixels from the one holding the box's corner, so that a point
    // lies the same 20 pixels in from the edge wherever it was written.
    const QRect wanted(int(std::floor(num_HandWriting_Min_X - CutMargin)),
                       int(std::floor(num_HandWriting_Min_Y - CutMargin)), width, height);
    const QRect source = wanted & pad.rect();
    if (!source.isEmpty()) {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(source.topLeft() - wanted.topLeft(), pad, source);
    }
    bitmap_Gestures_Picture = picture;
}

void Face_L_HandWriting::FunShowGestures(int count, std::shared_ptr<StrokeList> strokes)
{
    int_Gestures_Num = count;
    arr_Gestures_Point_All = strokes ? std::move(strokes) : std::make_shared<StrokeList>();
    emptyBox();
    if (!sprite_HandWriting)
        return;
    const StrokeList &list = *arr_Gestures_Point_All;
    const int drawn = int(qMin<qsizetype>(count, list.size()));
    for (int i = 0; i < drawn; ++i) {
        const QList<int> &stroke = list.at(i);
        Shape *ink = newInk();
        for (qsizetype p = 0; p + 1 < stroke.size(); p += 2) {
            const QPointF point(stroke.at(p), stroke.at(p + 1));
            if (p == 0)
                ink->moveTo(point.x(), point.y());
            else
                ink->lineTo(point.x(), point.y());
            widenBox(point);
        }
        arr_Gestures_Sprite.append(ink);
    }
}

// --- writing --------------------------------------------------------------

void Face_L_HandWriting::HandWritingMouseDown(const QPointF &position)
{
    if (!sprite_HandWriting)
        return;
    // A touch whose release never came ends here rather than lock the pad.
    if (m_writing)
        HandWritingMouseUp();
    Shape *ink = newInk();
    ink->moveTo(position.x(), position.y());
    arr_Gestures_Sprite.append(ink);
    m_ink = ink;
    m_writing = true;
}

void Face_L_HandWriting::HandWritingMouseMove(const QPointF &position)
{
    if (!m_writing)
        return;
    if (m_ink)
        m_ink->lineTo(position.x(), position.y());
    arr_Gestures_Point << truncated(position.x()) << truncated(position.y());
    widenBox(position);
}

void Face_L_HandWriting::HandWritingMouseUp()
{
    if (!m_writing)
        return;
    m_writing = false;
    m_ink = nullptr;
    stopStrokeListeners();
    if (!arr_Gestures_Point.isEmpty()) {
        arr_Gestures_Point_All->append(arr_Gestures_Point);
        arr_Gestures_Point.clear();
    }
    ++int_Gestures_Num;
}

// One shape per touch, above the earlier ones, in the stroke width.
Shape *Face_L_HandWriting::newInk()
{
    auto *ink = new Shape;
    // Touches pass to the background, and hit testing stays cheap however
    // much ink there is.
    ink->setMouseEnabled(false);
    sprite_HandWriting->addChild(ink);
    ink->lineStyle(int_Size, SymbolLibrary::instance().color(QStringLiteral("padInk")));
    return ink;
}

// --- pointer --------------------------------------------------------------

void Face_L_HandWriting::onPointerDown(Event &event)
{
    DisplayObject *symbol = sprite_HandWriting;
    if (!symbol)
        return;
    HandWritingMouseDown(symbol->stageToLocal(event.stagePos));
    m_pointerId = event.pointerId;
    stopStrokeListeners();
    // Moves count only while the pad itself is under the finger, so nothing
    // is written through a control lying over it.
    m_moveListener = symbol->addEventListener(
        EventType::PointerMove, [this](Event &e) { onPointerMove(e); }, this);
    // The release ends the stroke wherever it happens.
    Stage *stage = symbol->stage() ? symbol->stage() : Stage::instance();
    if (DisplayObject *root = stage ? stage->root() : nullptr) {
        m_releaseSource = root;
        m_releaseListener = root->addEventListener(
            EventType::PointerUp, [this](Event &e) { onPointerUp(e); }, this);
    }
}

void Face_L_HandWriting::onPointerMove(Event &event)
{
    if (event.pointerId != m_pointerId || !sprite_HandWriting)
        return;
    HandWritingMouseMove(sprite_HandWriting->stageToLocal(event.stagePos));
}

void Face_L_HandWriting::onPointerUp(Event &event)
{
    if (event.pointerId != m_pointerId)
        return;
    HandWritingMouseUp();
}

void Face_L_HandWriting::stopStrokeListeners()
{
    if (m_moveListener && sprite_HandWriting)
        sprite_HandWriting->removeEventListener(m_moveListener);
    if (m_releaseListener && m_releaseSource)
        m_releaseSource->removeEventListener(m_releaseListener);
    m_moveListener = 0;
    m_releaseListener = 0;
    m_releaseSource = nullptr;
}

void Face_L_HandWriting::stopAllListeners()
{
    stopStrokeListeners();
    if (m_pressListener && sprite_HandWriting)
        sprite_HandWriting->removeEventListener(m_pressListener);
    m_pressListener = 0;
}

// --- bounding box ---------------------------------------------------------

void Face_L_HandWriting::emptyBox()
{
    num_HandWriting_Max_X = 0;
    num_HandWriting_Min_X = PadWidth;
    num_HandWriting_Max_Y = 0;
    num_HandWriting_Min_Y = num_Show_Height;
}

void Face_L_HandWriting::widenBox(const QPointF &position)
{
    if (position.x() > num_HandWriting_Max_X)
        num_HandWriting_Max_X = position.x();
    if (position.x() < num_HandWriting_Min_X)
        num_HandWriting_Min_X = position.x();
    if (position.y() > num_HandWriting_Max_Y)
        num_HandWriting_Max_Y = position.y();
    if (position.y() < num_HandWriting_Min_Y)
        num_HandWriting_Min_Y = position.y();
}
