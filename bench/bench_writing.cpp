// CPU cost of one pen move on the writing pads, from the pointer event on the
// stage's window to the finished repaint of the stroke, against QPainter
// adding the same segment to a picture and drawing that area of it. Prints
// the per-move times, the area each move repainted and one ratio per pad.

#include "LanguageListen/Face/Face_LL_HandWriting.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "Platform/DisplayObject.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Var/Var_Basic.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr QSize StageSize(360, 480);
constexpr qreal CanvasWidth = 640;
constexpr qreal Scale = StageSize.width() / CanvasWidth;
constexpr qreal PadHeight = StageSize.height() / Scale;
constexpr auto Hints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;

using Stroke = std::vector<QPointF>; // the press, then the moves, in pad units

// Eight strokes over the pad, as a character of several strokes is written:
// loops and zigzags of 60 moves, 4 to 7 units apart, so later strokes land
// beside the ink of earlier ones.
std::vector<Stroke> buildStrokes()
{
    std::vector<Stroke> strokes;
    for (int s = 0; s < 8; ++s) {
        const QPointF centre(120 + (s % 4) * 130, 220 + (s / 4) * 300);
        Stroke stroke;
        for (int i = 0; i <= 60; ++i) {
            const qreal t = i / 60.0;
            const qreal angle = t * 2 * M_PI * (1 + s % 3);
            const qreal radius = 30 + 60 * t;
            const qreal zig = (i % 2 ? 6 : -6) * (s % 2);
            stroke.push_back(centre + QPointF(radius * std::cos(angle) + zig, radius * std::sin(angle) * 1.4));
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

// Records the region of each paint the window gets.
class PaintWatch : public QObject
{
public:
    qint64 area = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                area += qint64(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The plain-Qt floor: the pad kept as a picture in device pixels, each
// segment painted into it, then that area of the picture drawn into the
// window's image, as a backing store is flushed.
class DirectPad
{
public:
    DirectPad(const QTransform &padToDevice, int penWidth, const QColor &paper, const QColor &ink)
        : m_toDevice(padToDevice)
        , m_pen(ink, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
        , m_paper(paper)
        , m_picture(StageSize, QImage::Format_ARGB32_Premultiplied)
        , m_window(StageSize, QImage::Format_ARGB32_Premultiplied)
    {
        clear();
    }

    void clear()
    {
        m_picture.fill(m_paper);
        m_window.fill(m_paper);
    }

    void segment(const QPointF &from, const QPointF &to)
    {
        QRectF box = QRectF(from, to).normalized();
        const qreal h = m_pen.widthF() / 2;
        box.adjust(-h, -h, h, h);
        const QRect damaged = m_toDevice.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1) & m_picture.rect();
        {
            QPainter painter(&m_picture);
            painter.setRenderHints(Hints);
            painter.setTransform(m_toDevice);
            painter.setPen(m_pen);
            painter.drawLine(from, to);
        }
        QPainter painter(&m_window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(damaged.topLeft(), m_picture, damaged);
    }

private:
    QTransform m_toDevice;
    QPen m_pen;
    QColor m_paper;
    QImage m_picture;
    QImage m_window;
};

struct Result
{
    double ours = 0;
    double direct = 0;
    double areaPerMove = 0;
    double paintsPerMove = 0;
    double segmentArea = 0;
};

// One pad on a shown stage: each move goes to the window as a mouse event,
// and whatever repaint it leaves pending is run before the clock stops.
Result measure(Stage &stage, DisplayObject *surface, int penWidth, const std::function<void()> &clear,
               const std::vector<Stroke> &strokes, int rounds)
{
    QGraphicsView *view = stage.view();
    QWidget *viewport = view->viewport();
    PaintWatch watch;
    viewport->installEventFilter(&watch);

    const QTransform toDevice = surface->sceneTransform();
    const SymbolLibrary &library = SymbolLibrary::instance();
    DirectPad direct(toDevice, penWidth, library.color(QStringLiteral("padPaper")),
                     library.color(QStringLiteral("padInk")));

    const auto send = [&](QEvent::Type type, const QPointF &padPos) {
        const QPointF pos = toDevice.map(padPos);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // What a move leaves for the event loop (the scene's changes, the
    // window's update) belongs to its repaint.
    const auto settle = [] { QCoreApplication::sendPostedEvents(); };

    std::vector<double> ours;
    std::vector<double> plain;
    qint64 area = 0;
    int paints = 0;
    double segmentArea = 0;
    int moves = 0;
    for (int round = -1; round < rounds; ++round) {
        // Round -1 warms caches and allocations and is not counted.
        const bool timed = round >= 0;
        clear();
        direct.clear();
        settle();
        for (const Stroke &stroke : strokes) {
            send(QEvent::MouseButtonPress, stroke.front());
            settle();
            for (size_t i = 1; i < stroke.size(); ++i) {
                double t = cpuMicros();
                direct.segment(stroke[i - 1], stroke[i]);
                const double plainUs = cpuMicros() - t;

                watch.area = 0;
                watch.paints = 0;
                t = cpuMicros();
                send(QEvent::MouseMove, stroke[i]);
                settle();
                const double oursUs = cpuMicros() - t;
                if (!timed)
                    continue;
                plain.push_back(plainUs);
                ours.push_back(oursUs);
                area += watch.area;
                paints += watch.paints;
                QRectF box = QRectF(stroke[i - 1], stroke[i]).normalized();
                box.adjust(-penWidth / 2.0, -penWidth / 2.0, penWidth / 2.0, penWidth / 2.0);
                const QRectF device = toDevice.mapRect(box);
                segmentArea += device.width() * device.height();
                ++moves;
            }
            send(QEvent::MouseButtonRelease, stroke.back());
            settle();
        }
    }
    viewport->removeEventFilter(&watch);
    Result r;
    r.ours = median(ours);
    r.direct = median(plain);
    r.areaPerMove = double(area) / moves;
    r.paintsPerMove = double(paints) / moves;
    r.segmentArea = segmentArea / moves;
    return r;
}

void report(const char *name, const Result &r)
{
    std::printf("%s: direct QPainter %.1f us/move, pad %.1f us/move (medians)\n", name, r.direct, r.ours);
    std::printf("%s: repainted %.0f px2 in %.2f paints per move; the segment's box is %.0f px2\n", name,
                r.areaPerMove, r.paintsPerMove, r.segmentArea);
    std::printf("%s ratio: %.2f (target <= 1.3)\n", name, r.ours / r.direct);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pen move to repaint: the writing pads against QPainter."));
    parser.addHelpOption();
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"),
                                       QStringLiteral("Times each pad is written full and cleared (default 5)."),
                                       QStringLiteral("n"), QStringLiteral("5"));
    parser.addOption(roundsOpt);
    parser.process(app);
    const int rounds = qMax(1, parser.value(roundsOpt).toInt());

    const std::vector<Stroke> strokes = buildStrokes();
    Var_Basic::Screen_Show_Height = PadHeight;

    Stage stage(StageSize, 30);
    auto *canvas = new DisplayObject;
    stage.root()->addChild(canvas);
    canvas->setScaleXY(Scale);
    stage.show();
    // Moves count only on a window that is up and has painted once.
    bool painted = false;
    QObject::connect(&stage, &Stage::viewPainted, &app, [&painted] { painted = true; });
    for (int i = 0; i < 1000 && !painted; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!painted) {
        std::fprintf(stderr, "bench_writing: the window never painted\n");
        return 1;
    }

    size_t perRound = 0;
    for (const Stroke &s : strokes)
        perRound += s.size() - 1;
    std::printf("writing: %zu strokes, %zu moves a round, %d rounds on %dx%d\n", strokes.size(), perRound, rounds,
                StageSize.width(), StageSize.height());

    Result chinese;
    {
        auto *pad = new Face_LL_HandWriting(canvas);
        pad->FunShow(18, PadHeight);
        chinese = measure(stage, pad->sprite_HandWriting, pad->int_Size, [pad] { pad->FunRemoveGestures(); },
                          strokes, rounds);
        pad->FunRemove();
        pad->destroyLater();
    }
    Result arithmetic;
    {
        auto *pad = new Face_MC_HandWriting(canvas);
        pad->FunShow();
        // More digits than the strokes write, so the pen never rests.
        pad->FunAssAnswer(QStringLiteral("1234567890"));
        arithmetic = measure(stage, pad->sprite_HandWriting, pad->int_Size, [pad] { pad->FunRemoveGestures(); },
                             strokes, rounds);
        pad->FunRemove();
        pad->destroyLater();
    }
    report("writing chinese", chinese);
    report("writing arithmetic", arithmetic);
    return 0;
}
