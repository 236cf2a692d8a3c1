// CPU cost of one frame while a drag scrolls the longest lists of the
// product (the hub, a lesson's word list, a class conversation, the print
// grid), each through its real screen and drag helper, against QPainter
// drawing the same visible texts, shapes and bitmaps into the same image.
// Prints per list the median and 99th percentile frame times, a ratio of the
// 99th percentiles, and how many rows the drag made anew.

#include "Class/Face/Face_C_Message_Detail.h"
#include "Class/Var_Class.h"
#include "DivozOdedur/Face/Face_WK_Print.h"
#include "DivozOdedur/Face/Face_WK_Print_Screening.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "LanguageListen/DictationItem.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/AppState.h"
#include "Platform/Clock.h"
#include "Platform/DisplayObject.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DictationBook.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A phone's stage: 360 pixels over the 640-unit canvas.
constexpr QSize StageSize(360, 639);
// Canvas units become stage pixels at 360 / 640 = 0.5625, so the visible height below comes out as
// 639 / 0.5625 = 1136 units.
constexpr double CanvasScale = 360.0 / 640.0;
constexpr double ShowHeight = 639 / CanvasScale;
constexpr quint32 FrameMs = 33;

// --- what the view drew ---------------------------------------------------

// One drawing call of the view's paint, with the painter state it ran in,
// in device pixels where it says so.
struct Op
{
    // Says which of the fields below are filled: path for Path, image or pixmap with target and
    // source for the bitmaps, text, font and at for Text. The state fields are set for every kind.
    enum Kind { Path, Image, Pixmap, Text } kind = Path;
    QTransform transform;
    QPen pen;
    QBrush brush;
    qreal opacity = 1;
    QPainter::RenderHints hints;
    bool clipped = false;
    QRectF clip;        // device
    QRectF bounds;      // device, what it may touch
    // Path, target and at stay in the painter's own coordinates and need the transform above to
    // land where the view drew them; only clip and bounds are already mapped to device pixels.
    QPainterPath path;
    QImage image;
    QPixmap pixmap;
    QRectF target, source;
    QString text;
    QFont font;
    QPointF at;         // the text's baseline start
};

// A paint engine that keeps the calls instead of drawing them. Declaring
// every feature keeps QPainter from breaking calls into smaller ones.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Grows over however many painting sessions one render opens, since begin() does not empty it.
    // RecordingDevice::take() empties it between frames.
    std::vector<Op> ops;

    bool begin(QPaintDevice *) override
    {
        m_clipOn = false;
        m_transform = QTransform();
        m_opacity = 1;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &s) override
    {
        // Only the parts flagged dirty are copied, so the members must keep whatever the last
        // update left in them. The transform is taken before the two clip cases because they map
        // the new clip through m_transform; in the other order a clip set together with a new
        // transform would be placed by the old one.
        const DirtyFlags f = s.state();
        if (f & DirtyPen)
            m_pen = s.pen();
        if (f & DirtyBrush)
            m_brush = s.brush();
        if (f & DirtyTransform)
            m_transform = s.transform();
        if (f & DirtyOpacity)
            m_opacity = s.opacity();
        if (f & DirtyHints)
            m_hints = s.renderHints();
        if (f & DirtyClipEnabled)
            m_clipOn = s.isClipEnabled();
        // Clips are kept as a device rectangle, the bounding box of the mapped shape. That is
        // enough for the visibility test in DirectFrame::prepare() and can be replayed with one
        // setClipRect().
        if (f & DirtyClipPath)
            clipTo(s.clipOperation(), m_transform.map(s.clipPath()).boundingRect());
        if (f & DirtyClipRegion)
            clipTo(s.clipOperation(), m_transform.map(s.clipRegion()).boundingRect());
    }

    void drawPath(const QPainterPath &path) override
    {
        // Shapes without an override of their own, such as rectangles and ellipses, also arrive
        // here or in drawPolygon(), because QPaintEngine's default versions turn them into paths
        // or polygons.
        Op op = stateOp(Op::Path);
        op.path = path;
        // The margin covers the outline's width plus one unit for antialiasing. It is added before
        // the transform and so scales with the shape: a pen 2 wide gives a margin of 3, and a path
        // 10 wide counts as 16.
        const qreal pad = m_pen.style() == Qt::NoPen ? 1 : m_pen.widthF() + 1;
        op.bounds = m_transform.mapRect(path.controlPointRect().adjusted(-pad, -pad, pad, pad));
        ops.push_back(op);
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        // Leaves before points[0] is read; an empty polygon records nothing.
        if (count == 0)
            return;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // A polyline is open and must not be filled. drawPath() takes its brush from the
            // member, so the brush is swapped out for this one call and put back, as updateState()
            // will not deliver it again until it changes.
            const QBrush brush = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(path);
            m_brush = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        // QPixmap, like QImage in drawImage(), shares its pixels when copied, so keeping the
        // bitmap in the op costs little even for a large thumbnail.
        Op op = stateOp(Op::Pixmap);
        op.pixmap = pm;
        op.target = r;
        op.source = sr;
        op.bounds = m_transform.mapRect(r);
        ops.push_back(op);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        Op op = stateOp(Op::Image);
        op.image = image;
        op.target = r;
        op.source = sr;
        op.bounds = m_transform.mapRect(r);
        ops.push_back(op);
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        Op op = stateOp(Op::Text);
        op.text = item.text();
        op.font = item.font();
        op.at = p;
        // The point is on the baseline, so the box starts one ascent above it. With a baseline at
        // 100, an ascent of 12 and a descent of 3 it spans 88 to 103, and 86 to 105 with the
        // margin of 2 for glyphs that reach outside their metrics.
        op.bounds = m_transform.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(),
                                               item.ascent() + item.descent()).adjusted(-2, -2, 2, 2));
        ops.push_back(op);
    }

private:
    Op stateOp(Op::Kind kind) const
    {
        Op op;
        op.kind = kind;
        op.transform = m_transform;
        op.pen = m_pen;
        op.brush = m_brush;
        op.opacity = m_opacity;
        op.hints = m_hints;
        op.clipped = m_clipOn;
        // Copied even when clipping is off, when it may hold an old rectangle; readers must test
        // clipped first.
        op.clip = m_clip;
        return op;
    }

    void clipTo(Qt::ClipOperation operation, const QRectF &rect)
    {
        // Mirrors QPainter's clip operations: NoClip switches clipping off, an intersection
        // narrows a clip that is on, and anything else, including an intersection while none is
        // on, starts afresh. Rows 0 to 100 cut by rows 50 to 200 leave 50 to 100. Two that don't
        // meet leave an empty clip, and prepare() then drops the calls under it.
        if (operation == Qt::NoClip) {
            m_clipOn = false;
        } else if (operation == Qt::IntersectClip && m_clipOn) {
            m_clip &= rect;
        } else {
            m_clip = rect;
            m_clipOn = true;
        }
    }

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    qreal m_opacity = 1;
    QPainter::RenderHints m_hints;
    bool m_clipOn = false;
    QRectF m_clip;
};

// A device of the image's size and resolution that records what is drawn on it.
class RecordingDevice : public QPaintDevice
{
public:
    // The image is kept just for the answers metric() gives; nothing is painted into it. Taking
    // size and format from the real target makes the view lay out and scale its painting as it
    // does there.
    explicit RecordingDevice(const QImage &like) : m_like(like.size(), like.format()) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    // Hands the frame's calls over and leaves an empty list behind, so the next render starts from
    // nothing.
    std::vector<Op> take() { return std::exchange(m_engine.ops, {}); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The same answers as the image the view draws into.
        switch (metric) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmNumColors: return m_like.colorCount();
        case PdmDepth: return m_like.depth();
        case PdmDpiX: return m_like.logicalDpiX();
        case PdmDpiY: return m_like.logicalDpiY();
        case PdmPhysicalDpiX: return m_like.physicalDpiX();
        case PdmPhysicalDpiY: return m_like.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // Qt asks for the ratio as a fixed-point number too; the bare scale factor stands for 1.0,
        // in line with the case above.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QImage m_like;
    // paintEngine() is const in QPaintDevice but has to return an engine that can be written to,
    // hence mutable.
    mutable RecordingEngine m_engine;
};

// --- the floor -------------------------------------------------------------

// Plain QPainter: only the calls that touch the visible area, drawn straight
// into the image, with texts laid out once beforehand as a text field does.
class DirectFrame
{
public:
    // Lays out what the frame's texts need, outside the timed part.
    void prepare(std::vector<Op> &ops, const QRectF &device)
    {
        // The calls are replaced for each frame while m_layouts is kept, so a text costs its
        // layout just the first time it becomes visible.
        m_ops.clear();
        for (Op &op : ops) {
            // A call counts as visible if its bounds meet the part of its clip that lies on the
            // stage. A row at 300 to 340 under a clip of 100 to 200 is dropped although the stage
            // itself would show it.
            const QRectF visible = op.clipped ? op.clip & device : device;
            if (!visible.intersects(op.bounds))
                continue;
            // Must come before the move below, which takes the text and font out of the caller's
            // op. Afterwards the vector passed in holds emptied ops.
            if (op.kind == Op::Text)
                layoutOf(op);
            m_ops.push_back(std::move(op));
        }
    }

    void draw(QImage &image)
    {
        QPainter painter(&image);
        bool clipped = false;
        QRectF clip;
        for (const Op &op : m_ops) {
            // The clip is set again only when it differs from the previous call's. The rectangle
            // is compared only for clipped calls, since an unclipped one may carry a stale value.
            if (op.clipped != clipped || (op.clipped && op.clip != clip)) {
                // op.clip is in device pixels and setClipRect() would map it through the current
                // transform. Resetting does no harm, as each call sets its own transform further
                // down.
                painter.resetTransform();
                if (op.clipped)
                    painter.setClipRect(op.clip);
                else
                    painter.setClipping(false);
                clipped = op.clipped;
                clip = op.clip;
            }
            painter.setRenderHints(op.hints);
            painter.setOpacity(op.opacity);
            painter.setTransform(op.transform);
            painter.setPen(op.pen);
            switch (op.kind) {
            case Op::Path:
                // Set for paths alone: bitmaps ignore the brush, and the texts take their colour
                // from the pen.
                painter.setBrush(op.brush);
                painter.drawPath(op.path);
                break;
            case Op::Image:
                painter.drawImage(op.target, op.image, op.source);
                break;
            case Op::Pixmap:
                painter.drawPixmap(op.target, op.pixmap, op.source);
                break;
            case Op::Text: {
                // prepare() has made a layout for every text in m_ops, so the lookup finds one.
                // The raw pointer stays valid after the temporary shared pointer is gone because
                // the hash still holds the layout.
                const QTextLayout *layout = m_layouts.value(key(op)).get();
                // QTextLayout draws from its top left corner while the recorded point is on the
                // baseline, so the ascent is taken off: baseline 100 and ascent 12 give a top of
                // 88.
                layout->draw(&painter, QPointF(op.at.x(), op.at.y() - layout->lineAt(0).ascent()));
                break;
            }
            }
        }
    }

    int drawn() const { return int(m_ops.size()); }

private:
    // Position, colour and transform are left out, so equal texts in one font share a layout
    // wherever they stand. The line break keeps the end of the font key from running into the
    // text.
    static QString key(const Op &op) { return op.font.key() + QLatin1Char('\n') + op.text; }

    void layoutOf(const Op &op)
    {
        // Indexing inserts an empty pointer for a new key; the reference lets the layout be stored
        // without a second lookup.
        auto &slot = m_layouts[key(op)];
        if (slot)
            return;
        slot = std::make_shared<QTextLayout>(op.text, op.font);
        // Keeps the shaped glyphs after endLayout(). Without it each draw would shape the text
        // again, and the floor would be charged for layout work.
        slot->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        slot->setTextOption(option);
        slot->beginLayout();
        QTextLine line = slot->createLine();
        // Together with NoWrap, a width no text reaches puts everything on one line, which is why
        // draw() needs to look at lineAt(0) only.
        line.setLineWidth(1e7);
        line.setPosition(QPointF());
        slot->endLayout();
    }

    std::vector<Op> m_ops;
    QHash<QString, std::shared_ptr<QTextLayout>> m_layouts;
};

// --- rows made anew --------------------------------------------------------

void collect(DisplayObject *object, QList<DisplayObject *> &into)
{
    // Depth first, each parent ahead of its children, and without the starting object itself. The
    // plain pointers hold only as long as the tree is not changed.
    for (DisplayObject *child : object->children()) {
        into.append(child);
        collect(child, into);
    }
}

// The objects under a list when the drag starts; afterwards, how many
// subtrees under it are new (a row, or a part of one, made again).
class RowWatch
{
public:
    explicit RowWatch(DisplayObject *list) : m_list(list)
    {
        QList<DisplayObject *> all;
        collect(list, all);
        for (DisplayObject *o : all)
            m_before.insert(o, QPointer<DisplayObject>(o));
    }

    int rebuilt() const
    {
        // -1 means the list itself was destroyed, which a count of 0 would hide.
        if (!m_list)
            return -1;
        const auto old = [this](DisplayObject *o) {
            const auto it = m_before.constFind(o);
            return o == m_list || (it != m_before.cend() && it->data() == o);
        };
        QList<DisplayObject *> all;
        collect(m_list, all);
        int n = 0;
        for (DisplayObject *o : all) {
            // Only the top of each new subtree is counted. A remade row with five children adds 1,
            // because the children's parent is new as well; a remade label inside an old row also
            // adds 1.
            if (!old(o) && old(o->parentObject()))
                ++n;
        }
        return n;
    }

private:
    QPointer<DisplayObject> m_list;
    QHash<DisplayObject *, QPointer<DisplayObject>> m_before;
};

// --- the lists -------------------------------------------------------------

struct Scene
{
    // Owns the stage the screen lives on; main() resets it before the next list is built.
    std::unique_ptr<Stage> stage;
    // Goes null if the screen deletes its drag helper, so drag() tests it before each use.
    QPointer<Ass_Move> move;
};

// A fresh stage with the root view as the client lays it out.
std::unique_ptr<Stage> newStage()
{
    // The globals are set before any object of the screen exists, so whatever reads the system
    // type or height while being built sees these values.
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    auto stage = std::make_unique<Stage>(StageSize, 0);
    auto *root = new Face_Parents;
    root->setScaleXY(CanvasScale);
    stage->root()->addChild(root);
    // sprite_Parents is static and is used only once a Face_Parents has been created; the scenes
    // likewise call hostLayer() after newStage().
    Face_Parents::sprite_Parents->childByName(QStringLiteral("mc_Back"))->setHeight(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    Ass_Android_Back::FunRegister();
    return stage;
}

void signedIn()
{
    // Each scene builder calls this first, so the account and version fields start out the same
    // whichever lists ran before.
    Var_Basic::User_Session = QStringLiteral("sess-1");
    Var_Basic::User_Sex = 1;
    Var_Basic::User_Information_TipsChange = 0;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Version_Instal = QStringLiteral("2V0.1.140825.1");
    Var_Basic::Version_Net.clear();
    Var_Basic::Version_Net_Address.clear();
    Var_Net();
}

bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    // The condition is tested ahead of the deadline, so one that already holds returns true
    // without running any events, and one met during the last wait still counts.
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Repeated in turn by hub(), which adds the row number: row 0 and row 8 share a name but end in 1
// and 9. No two rows then have the same title, and the floor cannot reuse one layout for several
// of them.
const QStringList Names = {QStringLiteral("秋天的雨"), QStringLiteral("小小的船"), QStringLiteral("口算练习"),
                           QStringLiteral("古诗两首"), QStringLiteral("找春天"), QStringLiteral("我们的学校"),
                           QStringLiteral("葡萄沟"), QStringLiteral("坐井观天")};

Scene hub(int rows)
{
    signedIn();
    using V = Var_HomePage;
    // The model is filled completely before the view is created and shown, so the screen builds
    // its list from all the rows at once.
    V::HP_Show_Y = 1000;
    V::Exercise_Now = -1;
    V::HP_Exercise_Num = 0;
    for (int i = 0; i < rows; ++i)
        V::FunAppendExercise(i + 1, Names.at(i % Names.size()) + QString::number(i + 1), i % 12, i % 3, 1, i % 4,
                             QStringLiteral("\u3000\u3000第%1课的练习").arg(i + 1));
    V::HP_AddExercise_Num = 0;
    V::FunAppendCatalogue(900, QStringLiteral("生字"), 0, 1, QString());
    Var_DivozOdedur::FunClearExercises();
    Scene scene;
    scene.stage = newStage();
    auto *view = new Face_HomePage;
    Face_Parents::hostLayer()->addChild(view);
    view->FunShow();
    scene.move = view->move_Detail;
    return scene;
}

Scene lesson(int words)
{
    signedIn();
    using V = Var_LanguageListen;
    TestSupport::chooseOnlyBook();
    Var_Basic::User_Grade_Id = 1;
    Var_Basic::User_Grace_Semester = 1;
    V::LL_ShowStart_Type = 0;
    V::fun_Exit_Face = nullptr;
    V::LL_Exam_Num = 0;
    const QString characters = QStringLiteral("秋天气了船弯的小大山水火木金土日月星云雨风花草树林");
    auto record = std::make_shared<DictationListRecord>();
    for (int i = 0; i < words; ++i) {
        DictationItem item;
        item.topicid = i + 1;
        item.sys = 1;
        item.word = characters.at(i % characters.size());
        // The step of 7 pairs each character with another place in the 25 characters: word 0 joins
        // places 0 and 3, word 1 places 1 and 10. The pairs start over after 25 words, so a long
        // list repeats its texts.
        item.ciyu = item.word + characters.at((i * 7 + 3) % characters.size());
        item.pinyin = QStringLiteral("dà");
        item.pass = i % 3 == 0;
        // One zero for each character of the word, counted with the item's own splitting so that
        // the lengths agree.
        item.passResult = QList<int>(DictationItem::characters(item.ciyu).size(), 0);
        record->append(item);
    }
    // One unit with one course. The course lists are nested, outer index the unit and inner index
    // the course, and must all have the same shape; LL_ShowUnit and LL_ShowCourse below pick entry
    // 0 of each.
    V::LL_Unit_Num = 1;
    V::LL_Unit_Id = {100};
    V::LL_Unit_Name = {QStringLiteral("第一单元")};
    V::LL_Unit_PassNum = {words / 3};
    V::LL_Unit_TotalNum = {words};
    V::LL_Unit_CourseNum = {1};
    V::LL_Unit_CourseId = {{1000}};
    V::LL_Unit_CourseName = {{QStringLiteral("秋天")}};
    V::LL_Unit_CoursePassNum = {{words / 3}};
    V::LL_Unit_CourseTotalNum = {{words}};
    V::LL_Unit_CourseData = {{record}};
    // Marked as loaded because the record is already in place.
    V::LL_Unit_CourseLoader = {{LoadState::Loaded}};
    V::LL_Custom_Num = 0;
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    Scene scene;
    scene.stage = newStage();
    auto *view = new Face_LL_Course_WordsList;
    Face_Parents::hostLayer()->addChild(view);
    view->FunShow();
    scene.move = view->move_Detail;
    return scene;
}

Scene conversation(StandInService &service, int messages)
{
    signedIn();
    using V = Var_Class;
    V::C_NowShow_Id = 77;
    ++V::C_NowShow_Opening;
    // The lists of this group run in parallel with one entry each, so the count must match their
    // length. The member id 5002 is the same one the open conversation names as its partner.
    V::C_MessageLister_Num = 1;
    V::C_MessageLister_MemberId = {5002};
    V::C_MessageLister_MemberName = {QStringLiteral("李明")};
    V::C_MessageLister_LastMessage = {QStringLiteral("明天见")};
    V::C_MessageLister_Read = {0};
    V::C_MessageLister_Date = {QStringLiteral("2026-03-02")};
    V::C_MessageLister_Time = {QStringLiteral("09:30")};
    V::C_Message_SendMemberId = 5002;
    V::C_Message_SendMemberName = QStringLiteral("李明");
    const QStringList texts = {QStringLiteral("老师好，今天的作业是什么？"), QStringLiteral("明天见"),
                               QStringLiteral("第三单元的生字要听写两遍，家长签字。"), QStringLiteral("好的，谢谢老师"),
                               QStringLiteral("口算练习做完了")};
    // Newest first, four to a day.
    QString body;
    const QDateTime newest(QDate(2026, 3, 8), QTime(20, 0));
    for (int i = 0; i < messages; ++i) {
        // Steps of six hours: messages 0 to 3 fall at 20:00, 14:00, 08:00 and 02:00 on 8 March,
        // and message 4 at 20:00 on 7 March. A thousand messages thus cover 250 days.
        const QDateTime at = newest.addSecs(-qint64(i) * 6 * 3600);
        body += QStringLiteral("<item><type>%1</type><message>%2</message><dt>%3</dt></item>")
                    .arg(i % 2)
                    .arg(texts.at(i % texts.size()), at.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    body += QStringLiteral("<next>0</next>");
    // Scripted before the view exists, so the reply is ready whenever the screen asks for it.
    service.script(QStringLiteral("user.CG_ClassMsgPage"), StandInReply::success(body));
    Scene scene;
    scene.stage = newStage();
    auto *view = new Face_C_Message_Detail;
    Face_Parents::hostLayer()->addChild(view);
    view->FunShow();
    // The messages come through the event loop, so the drag may not start until the page has
    // arrived and the loading cover is gone. A timeout is only reported here; the scene is still
    // returned, and main() gives the list up if there is nothing to drag.
    if (!waitFor([view] { return V::C_Message_GetPage == 1 && !Show_Loading::isShown(); }))
        std::fprintf(stderr, "bench_scroll: the conversation did not load\n");
    scene.move = view->move_Message;
    return scene;
}

Scene printGrid(int thumbnails)
{
    signedIn();
    using V = Var_DivozOdedur;
    // Subjects count from 1. All of them are emptied, but only the Language cache is filled below.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        V::FunPrint(subject).clear();
        V::FunPrint(subject).LoaderOver = 0;
        V::FunPatTotalNum(subject) = thumbnails;
    }
    V::Print_Show_Type = WK_Subject::Language;
    V::PrintFile_Num = 0;
    Var_Net::Net_WK_PrintFileAdressList_Success = LoadState::NotLoaded;
    PrintCache &cache = V::FunPrint(WK_Subject::Language);
    const QDate first(2026, 3, 1);
    for (int i = 0; i < thumbnails; ++i) {
        // Integer division rounds toward zero, so i = 0, 1, 2 give 1 March and i = 3, 4, 5 give 28
        // February: three pictures a day, going back 99 days for 300 of them.
        const QString date = first.addDays(-i / 3).toString(Qt::ISODate);
        QImage picture(QSize(300, 160), QImage::Format_RGB32);
        // 37 and 360 have no common factor, so the hues 0, 37, 74 and so on do not repeat within
        // 360 pictures. Every thumbnail is a bitmap of its own.
        picture.fill(QColor::fromHsv((i * 37) % 360, 120, 230));
        QPainter lines(&picture);
        for (int y = 20; y < 160; y += 24)
            lines.drawLine(20, y, 280, y);
        // Painting has to end before the image is copied into the cache, as a copy taken under an
        // active painter cannot simply share the pixels.
        lines.end();
        // The Exam_ lists are parallel: every picture appends one entry to each, and Exam_Num is
        // raised once they agree.
        cache.Exam_Id.append(i + 1);
        cache.Exam_Date.append(date);
        cache.Exam_Thumbnail.append(picture);
        cache.Exam_Picture.append(QImage());
        cache.Exam_PictureLoader.append(0);
        cache.Exam_PictureAddress.append(QStringLiteral("/pic/print%1.png").arg(i + 1));
        ++cache.Exam_Num;
        // Keeps the earliest and latest date seen, with empty meaning none yet. The first picture
        // sets both to 1 March; as the dates only go back from there, just StartDate moves
        // afterwards.
        if (cache.StartDate.isEmpty() || Face_WK_Print_Screening::FunCompareDate(date, cache.StartDate) < 0)
            cache.StartDate = date;
        if (cache.OverDate.isEmpty() || Face_WK_Print_Screening::FunCompareDate(date, cache.OverDate) > 0)
            cache.OverDate = date;
    }
    cache.TotalNum = cache.Exam_Num;
    cache.LoaderOver = 0;
    ++cache.LoaderPage;
    Scene scene;
    scene.stage = newStage();
    auto *view = new Face_WK_Print;
    Face_Parents::hostLayer()->addChild(view);
    view->FunShow();
    scene.move = view->move_Show;
    return scene;
}

// --- the drag ----------------------------------------------------------------

struct Track
{
    QPointF low, high; // stage points on the list, near its window's bottom and top
};

// Two points on the list's rows, far apart along its window: where the
// strokes start and end.
bool trackOf(Stage &stage, DisplayObject *list, Track &track)
{
    // A scrolling list is longer than what shows of it, so its mask, if it has one, gives the
    // visible window. The area is also cut to the stage, where a pointer can reach.
    DisplayObject *window = list->mask() ? list->mask() : list;
    const QRectF area = QRectF(window->localToStage(window->bounds().topLeft()),
                               window->localToStage(window->bounds().bottomRight()))
                            .normalized() & QRectF(QPointF(), QSizeF(StageSize));
    // Accepts a point only if the topmost hit is the list or something inside it. A press on a bar
    // or button lying over the list would not start the drag.
    const auto onList = [&](const QPointF &p) {
        DisplayObject *hit = stage.root()->hitTest(p);
        return hit && (hit == list || list->isAncestorOf(hit));
    };
    const auto find = [&](double along, QPointF &out) {
        for (double fx : {0.3, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.1, 0.9}) {
            // Moves away from the wanted height in steps of 0.01, below and above in turn, by up
            // to about a tenth of the window: 0.85, 0.86, 0.84, 0.87 and so on. Only then is the
            // next column tried.
            for (double dy = 0; dy < 0.1; dy += 0.01) {
                for (double sign : {1.0, -1.0}) {
                    const QPointF p(area.left() + fx * area.width(), area.top() + (along + sign * dy) * area.height());
                    if (onList(p)) {
                        out = p;
                        return true;
                    }
                }
            }
        }
        return false;
    };
    return find(0.85, track.low) && find(0.15, track.high);
}

struct Timings
{
    // Microseconds of CPU time, one pair per frame: both vectors grow together, and entry i of
    // each belongs to the same frame.
    std::vector<double> ours, direct;
    // The worst of the frames compared, one in each stroke.
    int pixelsDiffering = 0;
    int drawnOps = 0;
    double travel = 0; // farthest the list went from where it started
};

double percentile(std::vector<double> v, double p)
{
    // Sorts its own copy, so the caller's frame order is kept. The vector must not be empty, or
    // size() - 1 would wrap around.
    std::sort(v.begin(), v.end());
    // Takes the nearest rank without interpolating. With the default 240 frames, 0.99 * 239 + 0.5
    // = 237.11 picks index 237, the third slowest frame.
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Strokes toward the end of the list and as many back, so every pass shows
// the same frames: each stroke a press, `steps` moves of one frame each, a
// hold that leaves no speed, and the release.
void drag(Scene &scene, TestClock &clock, const Track &track, int strokes, int steps, Timings *timings)
{
    Stage &stage = *scene.stage;
    QGraphicsView *view = stage.view();
    // The images and the floor outlive the call. The floor must, because the texts laid out in the
    // untimed pass are the ones the timed pass draws.
    static QImage ours(StageSize, QImage::Format_ARGB32_Premultiplied);
    static QImage direct(StageSize, QImage::Format_ARGB32_Premultiplied);
    static DirectFrame floor;
    RecordingDevice recorder(ours);
    const QRectF device{QPointF(), QSizeF(StageSize)};
    // Where the list stands on the axis it scrolls along, x for move type 1 and y otherwise; 0 if
    // the helper or its clip is gone.
    const auto along = [&scene] {
        DisplayObject *clip = scene.move ? scene.move->movie_Move.data() : nullptr;
        return !clip ? 0.0 : scene.move->int_Move_Type == 1 ? clip->x() : clip->y();
    };
    const double start = along();

    for (int s = 0; s < 2 * strokes; ++s) {
        const bool forward = s < strokes;
        const QPointF from = forward ? track.low : track.high;
        const QPointF to = forward ? track.high : track.low;
        clock.advance(FrameMs);
        stage.pointerDown(from);
        stage.advanceFrame();
        for (int i = 1; i <= steps; ++i) {
            // Starts at i = 1, since the press already stands at the first point, and reaches the
            // end point exactly at i = steps.
            const QPointF at = from + (to - from) * (double(i) / steps);
            // The measured span runs from here to the end of the render, so it holds the pointer
            // handling, the frame step, the queued scene updates and the painting.
            double t = cpuMicros();
            clock.advance(FrameMs);
            stage.pointerMove(at);
            stage.advanceFrame();
            // What the event loop would run before the paint: the scene's
            // queued index and dirty-item updates, deferred deletes.
            QCoreApplication::sendPostedEvents();
            // Named through QWidget because QGraphicsView declares a render() of its own, with
            // other parameters, that hides this one.
            view->QWidget::render(&ours);
            const double ourUs = cpuMicros() - t;

            // The same frame as plain QPainter calls, recorded untimed.
            view->QWidget::render(&recorder);
            std::vector<Op> ops = recorder.take();
            // Filtering and text layout stay outside the second measurement; only the drawing
            // calls are charged to the floor.
            floor.prepare(ops, device);
            t = cpuMicros();
            floor.draw(direct);
            const double directUs = cpuMicros() - t;
            // Null in the warm-up pass, which does all the same work but keeps no numbers.
            if (timings) {
                timings->ours.push_back(ourUs);
                timings->direct.push_back(directUs);
                timings->drawnOps = std::max(timings->drawnOps, floor.drawn());
                timings->travel = std::max(timings->travel, std::abs(along() - start));
                // One comparison per stroke, at its middle: frame 15 of 30. It runs after both
                // times are taken and does not count in either.
                if (i == steps / 2)
                    timings->pixelsDiffering = std::max(timings->pixelsDiffering, differingPixels(ours, direct));
            }
        }
        for (int hold = 0; hold < 2; ++hold) {
            clock.advance(60);
            stage.pointerMove(to);
        }
        stage.pointerUp(to);
        // Lets any easing or return movement finish, within 30 frames, so the next stroke does not
        // start on a moving list. The helper is tested again each time because a frame may delete
        // it.
        for (int f = 0; f < 30 && scene.move && (scene.move->int_EaseMove || scene.move->int_ReturnLocation); ++f) {
            clock.advance(FrameMs);
            stage.advanceFrame();
        }
        // Keeps the next press well apart from this release, 633 ms with the step at the top of
        // the loop.
        clock.advance(600);
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

// Each list gets its own scene, one untimed pass and one timed pass, and prints its figures at
// once, while the ratios are held back for the end. The exit code is 1 if the setup fails or a
// list could not be dragged; a ratio above the target does not change it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Frame CPU time while a drag scrolls the longest lists."));
    parser.addHelpOption();
    const QCommandLineOption stepsOpt(QStringLiteral("steps"), QStringLiteral("Frames per stroke (default 30)."),
                                      QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption strokesOpt(QStringLiteral("strokes"),
                                        QStringLiteral("Strokes toward the end, and as many back (default 4)."),
                                        QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption listOpt(QStringLiteral("list"),
                                     QStringLiteral("Only this list: hub, lesson, conversation or print."),
                                     QStringLiteral("name"));
    parser.addOption(stepsOpt);
    parser.addOption(strokesOpt);
    parser.addOption(listOpt);
    parser.process(app);
    // Text that is not a number converts to 0 and so ends up at the lower bound, 5 frames here and
    // 1 stroke below. The bounds also ensure that the timing vectors are never empty.
    const int steps = qMax(5, parser.value(stepsOpt).toInt());
    const int strokes = qMax(1, parser.value(strokesOpt).toInt());

    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(
        Device::Settings | Device::BackKey | Device::AppState | Device::Clock | Device::Fonts);
    if (!devices.ok) {
        std::fprintf(stderr, "bench_scroll: the client's fonts could not be registered\n");
        return 1;
    }
    // A fixed time, the morning after the newest message in conversation(), so that the run does
    // not depend on the day it is made.
    devices.appState->setNow(QDateTime(QDate(2026, 3, 9), QTime(7, 5)));
    std::unique_ptr<StandInService> service = TestSupport::startService(5000);
    if (!service) {
        std::fprintf(stderr, "bench_scroll: the stand-in did not start\n");
        return 1;
    }

    struct List
    {
        const char *name;
        // Only printed; the builder beside it is given its own count, so the two must be changed
        // together.
        int rows;
        std::function<Scene()> make;
    };
    const std::vector<List> lists = {
        {"hub", 500, [] { return hub(500); }},
        {"lesson", 200, [] { return lesson(200); }},
        {"conversation", 1000, [&] { return conversation(*service, 1000); }},
        {"print", 300, [] { return printGrid(300); }},
    };

    std::printf("scroll: %dx%d stage, %d strokes each way of %d frames per list\n", StageSize.width(),
                StageSize.height(), strokes, steps);
    QStringList ratios;
    int failed = 0;
    for (const List &list : lists) {
        if (parser.isSet(listOpt) && parser.value(listOpt) != QLatin1String(list.name))
            continue;
        Scene scene = list.make();
        DisplayObject *clip = scene.move ? scene.move->movie_Move.data() : nullptr;
        Track track;
        // The clip is tested first because trackOf() uses it without a check.
        if (!clip || !trackOf(*scene.stage, clip, track)) {
            std::fprintf(stderr, "bench_scroll: %s: no list to drag\n", list.name);
            ++failed;
            continue;
        }
        // The first pass warms caches and lays out the floor's texts.
        drag(scene, *devices.clock, track, strokes, steps, nullptr);
        // Taken after the warm-up, so rows made while the list was first scrolled through count as
        // old and only those the timed pass makes are reported.
        const RowWatch watch(clip);
        Timings timings;
        drag(scene, *devices.clock, track, strokes, steps, &timings);
        const int rebuilt = watch.rebuilt();
        const double ours50 = median(timings.ours), ours99 = percentile(timings.ours, 0.99);
        const double direct50 = median(timings.direct), direct99 = percentile(timings.direct, 0.99);
        std::printf("%s: %d rows, %zu frames, list moved %.0f units, %d drawing calls at most\n", list.name,
                    list.rows, timings.ours.size(), timings.travel, timings.drawnOps);
        std::printf("  direct QPainter: %.1f us median, %.1f us 99th percentile\n", direct50, direct99);
        std::printf("  screen:          %.1f us median, %.1f us 99th percentile\n", ours50, ours99);
        std::printf("  pixels differing mid-stroke: %d of %d\n", timings.pixelsDiffering,
                    StageSize.width() * StageSize.height());
        std::printf("  rows rebuilt during the drag: %d\n", rebuilt);
        // Slowest frames against slowest frames: 650 us on the screen and 500 us for plain
        // QPainter give 1.30, just within the target.
        ratios << QString::asprintf("%s ratio: %.2f (target <= 1.3)", list.name, ours99 / direct99);
        // The old screen is torn down and its deferred deletes run here, so they neither reach
        // into the next scene nor add to its times.
        scene.stage.reset();
        TestSupport::flushDeletes();
    }
    for (const QString &line : std::as_const(ratios))
        std::printf("%s\n", qPrintable(line));
    service.reset();
    TestSupport::endExchanges(5000);
    return failed ? 1 : 0;
}
