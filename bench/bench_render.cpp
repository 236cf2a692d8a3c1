// CPU cost of one frame of a busy screen drawn through the display tree and
// the stage's window, against the same primitives drawn with QPainter
// straight into an image. Prints the per-frame times and their ratio.

#include "Platform/DisplayObject.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr QSize StageSize(360, 480);
// Canvas units across the stage: 360 pixels over 640 units is a scale of 0.5625.
constexpr qreal CanvasWidth = 640;
constexpr auto Hints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                       | QPainter::TextAntialiasing;
const QString Family = QStringLiteral("WenQuanYi Micro Hei");

// One drawn thing, in the units of whatever holds it.
struct Prim
{
    // The kind decides which fields count: Fill and Stroke use the path, Stroke also the line
    // width, and Text the string and size. Position and colour apply to all three.
    enum Kind { Fill, Stroke, Text } kind = Fill;
    QPointF pos;
    QPainterPath path;
    QColor color;
    qreal lineWidth = 0;
    QString text;
    int size = 0;
};

// A direct child of the screen: one primitive, or a container of several.
struct Entry
{
    QPointF pos;
    // An entry that is no container must hold exactly one primitive: buildTree() uses only the
    // first, while DirectScreen draws the whole list, so a second one would appear on one side
    // alone.
    bool container = false;
    std::vector<Prim> prims;
};

Prim fillPrim(const QPointF &pos, const QRectF &r, qreal radius, const QColor &color)
{
    Prim p;
    p.kind = Prim::Fill;
    p.pos = pos;
    p.path.addRoundedRect(r, radius, radius);
    p.color = color;
    return p;
}

Prim textPrim(const QPointF &pos, const QString &text, int size, const QColor &color)
{
    Prim p;
    p.kind = Prim::Text;
    p.pos = pos;
    p.text = text;
    p.size = size;
    p.color = color;
    return p;
}

// 100 cells on the 640-unit canvas, each with a shape, a text and a small
// sprite (a container of a shape and a text): 300 objects on screen.
std::vector<Entry> buildScreen()
{
    const QList<QColor> colors = {QColor(0x34B27D), QColor(0x23915F), QColor(0xFFB43A),
                                  QColor(0xEE5B57), QColor(0x7E8C86), QColor(0x2E3A35)};
    const QStringList words = {QStringLiteral("生字"), QStringLiteral("听写"), QStringLiteral("口算练习"),
                               QStringLiteral("错题本"), QStringLiteral("我的班级"), QStringLiteral("语文"),
                               QStringLiteral("数学"), QStringLiteral("第三单元"), QStringLiteral("完成")};
    const QStringList marks = {QStringLiteral("优"), QStringLiteral("良"), QStringLiteral("好"),
                               QStringLiteral("对"), QStringLiteral("错")};
    const int sizes[] = {20, 26, 32};
    const QColor ink(0x2E3A35);
    const QColor light(0xBDE8D3);

    std::vector<Entry> screen;
    // Ten by ten cells fill the stage's shape: 640 / 10 = 64 units wide and 640 * 480 / 360 / 10,
    // about 85.3 units, high.
    const qreal cellW = CanvasWidth / 10;
    const qreal cellH = CanvasWidth * StageSize.height() / StageSize.width() / 10;
    for (int i = 0; i < 100; ++i) {
        // Cell 37 is column 7, row 3, so it starts at (448, 256).
        const QPointF cell((i % 10) * cellW, (i / 10) * cellH);
        const QColor color = colors.at(i % colors.size());

        Entry shape;
        if (i % 2 == 0) {
            shape.pos = cell + QPointF(3, 2);
            shape.prims.push_back(fillPrim({}, QRectF(0, 0, 58, 26), 8, color));
        } else {
            shape.pos = cell + QPointF(3, 8);
            Prim line;
            line.kind = Prim::Stroke;
            line.path.moveTo(0, 0);
            line.path.lineTo(20, 12);
            line.path.lineTo(40, 0);
            line.path.lineTo(58, 12);
            line.color = color;
            line.lineWidth = 3;
            shape.prims.push_back(line);
        }
        screen.push_back(shape);

        Entry text;
        text.pos = cell + QPointF(2, 28);
        text.prims.push_back(textPrim({}, words.at(i % words.size()), sizes[i % 3], ink));
        screen.push_back(text);

        Entry sprite;
        sprite.pos = cell + QPointF(4, 58);
        sprite.container = true;
        sprite.prims.push_back(fillPrim({}, QRectF(0, 0, 56, 24), 12, light));
        sprite.prims.push_back(textPrim(QPointF(16, -1), marks.at(i % marks.size()), 20, ink));
        screen.push_back(sprite);
    }
    return screen;
}

// --- display tree ---------------------------------------------------------

DisplayObject *makeObject(const Prim &p)
{
    DisplayObject *o = nullptr;
    if (p.kind == Prim::Text) {
        auto *field = new TextField;
        field->setFontFamily(Family);
        field->setFontSize(p.size);
        field->setColor(p.color);
        field->setAutoSize(TextField::AutoSize::Left);
        field->setText(p.text);
        o = field;
    } else {
        auto *shape = new Shape;
        if (p.kind == Prim::Fill) {
            shape->beginFill(p.color);
            shape->drawPath(p.path);
            shape->endFill();
        } else {
            shape->lineStyle(p.lineWidth, p.color);
            shape->drawPath(p.path);
            shape->lineStyle(0);
        }
        o = shape;
    }
    o->setPos(p.pos);
    return o;
}

void buildTree(DisplayObject *screenObject, const std::vector<Entry> &screen)
{
    for (const Entry &e : screen) {
        DisplayObject *o = nullptr;
        if (e.container) {
            o = new DisplayObject;
            for (const Prim &p : e.prims)
                o->addChild(makeObject(p));
        } else {
            o = makeObject(e.prims.front());
        }
        // Adding keeps the offset makeObject() gave a single primitive; setting the entry's
        // position alone would drop it, while DirectScreen applies both.
        o->setPos(o->pos() + e.pos);
        screenObject->addChild(o);
    }
}

// --- direct drawing -------------------------------------------------------

// The same screen as plain QPainter calls. Texts are laid out once, as the
// text field does, so both sides only draw.
class DirectScreen
{
public:
    explicit DirectScreen(const std::vector<Entry> &screen)
        : m_screen(screen)
    {
        // Layouts are stored in the order the texts are met here; draw() has to walk entries and
        // primitives in the same order, since it finds them by a running count alone.
        for (const Entry &e : m_screen) {
            for (const Prim &p : e.prims) {
                if (p.kind == Prim::Text)
                    m_layouts.push_back(layout(p));
            }
        }
    }

    void draw(QImage &image) const
    {
        // The image is reused from frame to frame, so the last frame has to be cleared first.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(Hints);
        const QTransform scale = QTransform::fromScale(StageSize.width() / CanvasWidth,
                                                       StageSize.width() / CanvasWidth);
        size_t text = 0;
        for (const Entry &e : m_screen) {
            // Qt applies the left factor first, so a point moves by the primitive's offset, then
            // the entry's, and then is scaled. In cell 0 the sprite at (4, 58) and its text at
            // (16, -1) add up to (20, 57), which lands on pixel (11.25, 32.06).
            const QTransform entry = QTransform::fromTranslate(e.pos.x(), e.pos.y()) * scale;
            for (const Prim &p : e.prims) {
                // This replaces the previous transform instead of adding to it, so offsets do not
                // pile up.
                painter.setWorldTransform(QTransform::fromTranslate(p.pos.x(), p.pos.y()) * entry);
                switch (p.kind) {
                case Prim::Fill:
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(p.color);
                    painter.drawPath(p.path);
                    break;
                case Prim::Stroke:
                    // Cap and join have to agree with what Shape strokes with, or the line ends
                    // show up in the count of differing pixels.
                    painter.setPen(QPen(p.color, p.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawPath(p.path);
                    break;
                case Prim::Text:
                    painter.setPen(p.color);
                    m_layouts[text++]->draw(&painter, QPointF());
                    break;
                }
            }
        }
    }

private:
    static std::unique_ptr<QTextLayout> layout(const Prim &p)
    {
        QFont font;
        font.setFamily(Family);
        // The size is in canvas units and the painter scales it: 32 becomes 18 pixels on the
        // stage.
        font.setPixelSize(p.size);
        auto l = std::make_unique<QTextLayout>(p.text, font);
        // Keeps the shaped glyphs between draws; without it each frame would pay for shaping the
        // text again.
        l->setCacheEnabled(true);
        QTextOption opt;
        opt.setWrapMode(QTextOption::NoWrap);
        // Advances come from the font's design rather than from hinted pixel sizes, so the spacing
        // holds when the text is scaled.
        opt.setUseDesignMetrics(true);
        l->setTextOption(opt);
        l->beginLayout();
        QTextLine line = l->createLine();
        // The single line is far wider than the texts, so one createLine() call takes in the whole
        // string.
        line.setLineWidth(1e7);
        // Shifts the text by the text field's gutter, so its glyphs can fall in the same place on
        // both sides.
        line.setPosition(QPointF(TextField::Gutter, TextField::Gutter));
        l->endLayout();
        return l;
    }

    // A reference, so the screen passed in must outlive this object; main() declares it first.
    const std::vector<Entry> &m_screen;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Frame CPU time: display tree against direct QPainter drawing."));
    parser.addHelpOption();
    const QCommandLineOption framesOpt(QStringLiteral("frames"), QStringLiteral("Frames measured on each side (default 200)."), QStringLiteral("n"), QStringLiteral("200"));
    parser.addOption(framesOpt);
    parser.process(app);
    const int frames = qMax(10, parser.value(framesOpt).toInt());

    const QStringList fontFiles = {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/wqy-microhei.ttc"),
                                   QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")};
    // Stops at the first file that exists and loads; addApplicationFont() returns -1 for one it
    // cannot use.
    for (const QString &path : fontFiles) {
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            break;
    }
    // Passing here needs the family itself, whether loaded above or installed on the system.
    // Without the check Qt would substitute another font and the figures would describe different
    // glyphs.
    if (!QFontDatabase::families().contains(Family)) {
        std::fprintf(stderr, "bench_render: font family %s not available\n", qPrintable(Family));
        return 1;
    }

    const std::vector<Entry> screen = buildScreen();

    Stage stage(StageSize, 30);
    // The app scales one canvas node below the root, not the root itself.
    auto *canvas = new DisplayObject;
    stage.root()->addChild(canvas);
    canvas->setScaleXY(StageSize.width() / CanvasWidth);
    buildTree(canvas, screen);
    // Never shown: rendering the view widget runs its real paint event.
    QGraphicsView *view = stage.view();

    const DirectScreen direct(screen);

    // Both images share one size and one 32-bit format, which differingPixels() relies on: it
    // reads raw 32-bit pixels and takes its bounds from the first image.
    QImage stageImage(StageSize, QImage::Format_ARGB32_Premultiplied);
    QImage directImage(StageSize, QImage::Format_ARGB32_Premultiplied);
    // The window's own paint path: what every shown frame costs.
    // (QGraphicsView::render would take the scene's list-based path instead.)
    const auto drawStage = [&] { view->QWidget::render(&stageImage); };
    const auto drawDirect = [&] { direct.draw(directImage); };

    // Warm glyph caches and allocations before timing.
    for (int i = 0; i < 20; ++i) {
        drawStage();
        drawDirect();
    }
    // Counted from the last warm-up frame, outside the timed part. The content does not change, so
    // one comparison stands for the later frames.
    const int diff = differingPixels(stageImage, directImage);

    // Frames alternate between the two sides and each is timed alone; the
    // medians shrug off bursts of load from elsewhere on the machine.
    std::vector<double> stageUs;
    std::vector<double> directUs;
    for (int i = 0; i < frames; ++i) {
        // CPU time is read, not wall time, so waiting for the processor is not charged to either
        // side.
        double t = cpuMicros();
        drawDirect();
        directUs.push_back(cpuMicros() - t);
        t = cpuMicros();
        drawStage();
        stageUs.push_back(cpuMicros() - t);
    }
    const double stagePer = median(stageUs);
    const double directPer = median(directUs);

    // A container counts itself and its children, so 100 shapes, 100 texts and 100 sprites of 3
    // nodes make 500 nodes from 300 entries.
    size_t nodes = 0;
    for (const Entry &e : screen)
        nodes += e.container ? e.prims.size() + 1 : 1;
    std::printf("render: %zu objects (%zu display nodes) on %dx%d, %d frames each\n", screen.size(), nodes,
                StageSize.width(), StageSize.height(), frames);
    std::printf("direct QPainter: %.1f us/frame (median)\n", directPer);
    std::printf("display tree:    %.1f us/frame (median)\n", stagePer);
    // Both sides must draw the same pixels, or the ratio compares different work.
    std::printf("pixels differing between the two images: %d of %d\n", diff,
                StageSize.width() * StageSize.height());
    // A stage frame of 600 us against 500 us drawn directly gives 1.20. The ratio is only printed;
    // the exit code stays 0.
    std::printf("render ratio: %.2f (target <= 1.3)\n", stagePer / directPer);
    return 0;
}
