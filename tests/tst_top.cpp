// The top bar: title fitting, the left button by system type, the right
// button's caption, highlights and presses.
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "support/SceneDump.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Stock title for the cases where the title itself is not under test.
const QString Home = QStringLiteral("首页");

// Each call builds a fresh copy of the bar's symbol, owned by the caller and never put on the
// stage. The tests read designed sizes and places from it because the shown bar changes its own
// title field.
std::unique_ptr<DisplayObject> design()
{
    return std::unique_ptr<DisplayObject>(SymbolLibrary::instance().create(QStringLiteral("public_Top")));
}

// The longest run of one character whose one-line width at size 34 stays
// within the limit.
QString titleNoWiderThan(double limit)
{
    // The run starts with one character and the loop measures it with one more added, so the
    // result never goes over the limit unless a single character already does. If each character
    // measured 34, a limit of 100 would give two: 68 fits, 102 does not.
    QString title(1, QChar(0x8BFE));
    while (Ass_Text::FunAssTextWidth(title + title.front(), 34) <= limit)
        title += title.front();
    return title;
}

} // namespace

// The tests drive one bar on a small stage and judge it by its parts and by the events it sends.
// Each test gets a new stage and bar from init, while the designed title width is measured once
// for all of them.
class TestTop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleFitting_data();
    void titleFitting();
    void emptyTitle();
    void leftButton_data();
    void leftButton();
    void leftHighlight();
    void rightCaption_data();
    void rightCaption();
    void rightHighlight();
    void removeInsideHandler();
    void scene();

private:
    // These four look the part up on every call and go through sprite_Top, so they must not be
    // used once FunRemove has cleared it.
    TextField *title() const { return m_bar->sprite_Top->child<TextField>(QStringLiteral("txt_Title")); }
    MovieClip *icon() const { return m_bar->sprite_Top->child<MovieClip>(QStringLiteral("mc_Exit")); }
    SimpleButton *leftArea() const { return m_bar->sprite_Top->child<SimpleButton>(QStringLiteral("btn_Exit")); }
    MovieClip *right() const { return m_bar->sprite_Top->child<MovieClip>(QStringLiteral("mc_OtherBtn")); }
    // Where the design puts a child's centre, on the stage.
    QPointF designCentre(const QString &name) const;
    void press(const QString &name);

    std::unique_ptr<Stage> m_stage;
    // Not owned here: it points into the stage's tree and is stale from cleanup until the next
    // init.
    Face_Top *m_bar = nullptr;
    // Event types in the order they arrived, so a comparison checks the count as well as the kind.
    QStringList m_events;
    double m_titleWidth = 0;
};

void TestTop::initTestCase()
{
    TestSupport::setUpDevices({});
    // The temporary symbol lasts until the end of this statement; only the number is kept. QtTest
    // runs this before the data functions, which need the width for their rows.
    m_titleWidth = design()->child<TextField>(QStringLiteral("txt_Title"))->fieldWidth();
    QVERIFY(m_titleWidth > 0);
}

void TestTop::init()
{
    TestSupport::failOnMissingParts();
    Var_Basic::System_Type = 1;
    m_stage = std::make_unique<Stage>(QSize(640, 1138), 30);
    auto *screen = new DisplayObject;
    m_stage->root()->addChild(screen);
    m_bar = new Face_Top;
    screen->addChild(m_bar);
    m_bar->setY(20); // the owner places the bar
    m_events.clear();
    // The type is captured by value because the loop variable is gone by the time a press calls
    // the listener.
    for (const QString &type : {QStringLiteral("FunLeftBtn"), QStringLiteral("FunRightBtn")})
        m_bar->addEventListener(type, [this, type](Event &) { m_events << type; });
}

void TestTop::cleanup()
{
    m_stage.reset();
    // Runs after the stage is gone, so deletions still pending do not carry over into the next
    // test.
    TestSupport::flushDeletes();
    // The system type is global and leftButton changes it.
    Var_Basic::System_Type = 1;
}

// The place comes from the design and only the offset from the bar, so it holds for a child that
// is hidden, has been moved or no longer exists. With the bar at 20, a centre designed at 40 lies
// 60 below the top of the stage's root.
QPointF TestTop::designCentre(const QString &name) const
{
    const auto symbol = design();
    DisplayObject *child = symbol->childByName(name);
    return m_bar->localToStage(child->mapRectToParent(child->bounds()).center());
}

void TestTop::press(const QString &name)
{
    const QPointF at = designCentre(name);
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

void TestTop::titleFitting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<double>("widthFactor");
    QTest::addColumn<int>("size");
    // "before": shown first, then changed to the title under test.
    QTest::newRow("fits") << QString() << 1.0 << 34;
    // The expected size is 34 divided by the factor with the fraction dropped: 34 / 2 = 17 here,
    // and 34 / 3 = 11.33 gives 11 in the next row.
    QTest::newRow("twice too wide") << QString() << 2.0 << 17;
    QTest::newRow("three times too wide") << QString() << 3.0 << 11;
    QTest::newRow("changed to twice too wide") << Home << 2.0 << 17;
    // The earlier title is shrunk to 11 first, so this row fails if a change fits the new title
    // from the current size instead of starting again at 34.
    QTest::newRow("changed back to one that fits") << titleNoWiderThan(3 * m_titleWidth) << 1.0 << 34;
}

void TestTop::titleFitting()
{
    QFETCH(QString, before);
    QFETCH(double, widthFactor);
    QFETCH(int, size);
    const QString text = titleNoWiderThan(widthFactor * m_titleWidth);
    // A null "before" means the title goes straight into FunShow; otherwise it arrives through
    // FunChangeTitleName. Both ways must end in the same state.
    if (before.isNull()) {
        m_bar->FunShow({text, 2, QString()});
    } else {
        m_bar->FunShow({before, 2, QString()});
        m_bar->FunChangeTitleName(text);
    }
    TextField *field = title();
    QCOMPARE(field->text(), text);
    QCOMPARE(field->fontSize(), size);
    QCOMPARE(field->numLines(), 1);
    // Centred in the band of 80 by the wrapped height.
    const double height = Ass_Text::FunAssTextHeight(text, size, m_titleWidth);
    // The field's top plus half the text height must land on 40, the middle of the band: a height
    // of 40 would put y at 20. The tolerance absorbs floating-point rounding.
    QVERIFY(qAbs(field->y() + height / 2 - 40) < 1e-6);
    QCOMPARE(m_bar->str_Title_Name, text);
}

// An empty title is not fitted at all, so the field stays as it was: as designed when nothing came
// before, or at 17 after a title twice too wide.
void TestTop::emptyTitle()
{
    const auto symbol = design();
    const TextField *designed = symbol->child<TextField>(QStringLiteral("txt_Title"));
    m_bar->FunShow({QString(), 2, QString()});
    QCOMPARE(title()->text(), QString());
    QCOMPARE(title()->y(), designed->y());
    QCOMPARE(title()->fontSize(), designed->fontSize());

    // Emptied later, the field keeps the place and size of the last title.
    m_bar->FunChangeTitleName(titleNoWiderThan(2 * m_titleWidth));
    const double y = title()->y();
    m_bar->FunChangeTitleName(QString());
    QCOMPARE(title()->text(), QString());
    QCOMPARE(title()->y(), y);
    QCOMPARE(title()->fontSize(), 17);
}

void TestTop::leftButton_data()
{
    QTest::addColumn<int>("systemType");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << 1 << 0 << false;
    QTest::newRow("exit on Android") << 1 << 1 << true;
    // Type 1 is hidden for system types 2 and 3, while type 2 shows on all three.
    QTest::newRow("no exit on iOS phone") << 2 << 1 << false;
    QTest::newRow("no exit on iOS tablet") << 3 << 1 << false;
    QTest::newRow("back on Android") << 1 << 2 << true;
    QTest::newRow("back on iOS phone") << 2 << 2 << true;
    QTest::newRow("back on iOS tablet") << 3 << 2 << true;
}

void TestTop::leftButton()
{
    QFETCH(int, systemType);
    QFETCH(int, type);
    QFETCH(bool, shown);
    Var_Basic::System_Type = systemType;
    m_bar->FunShow({Home, type, QString()});
    QCOMPARE(icon()->isVisible(), shown);
    QCOMPARE(leftArea()->isVisible(), shown);
    // The frame is checked only for a visible icon; there it equals the type, 1 or 2.
    if (shown)
        QCOMPARE(icon()->currentFrame(), type);
    // The icon lies over the touch area and lets touches through.
    press(QStringLiteral("mc_Exit"));
    QCOMPARE(m_events, shown ? QStringList{QStringLiteral("FunLeftBtn")} : QStringList());
}

void TestTop::leftHighlight()
{
    m_bar->FunShow({Home, 2, QString()});
    const QPointF on = designCentre(QStringLiteral("btn_Exit"));
    // The mouse passing over is no press.
    m_stage->pointerMove(on);
    QCOMPARE(icon()->alpha(), 1.0);
    // The same second argument, 1, runs from here to the release, so leaving and coming back
    // belong to one press. The icon dims only while that press is over the button, and the whole
    // gesture yields a single event.
    m_stage->pointerDown(on, 1);
    QCOMPARE(icon()->alpha(), 0.3);
    m_stage->pointerMove(designCentre(QStringLiteral("txt_Title")), 1);
    QCOMPARE(icon()->alpha(), 1.0);
    m_stage->pointerMove(on, 1);
    QCOMPARE(icon()->alpha(), 0.3);
    m_stage->pointerUp(on, 1);
    QCOMPARE(icon()->alpha(), 1.0);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunLeftBtn")});
}

void TestTop::rightCaption_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("shown, hidden, shown again") << QStringLiteral("编辑") << QStringList{QString(), QStringLiteral("添加")};
    QTest::newRow("none, then a caption") << QString() << QStringList{QStringLiteral("横屏")};
    QTest::newRow("caption replaced") << QStringLiteral("编辑") << QStringList{QStringLiteral("历史")};
    QTest::newRow("hidden by a change") << QStringLiteral("设置") << QStringList{QString()};
    QTest::newRow("none") << QString() << QStringList();
}

void TestTop::rightCaption()
{
    QFETCH(QString, first);
    QFETCH(QStringList, changes);
    m_bar->FunShow({Home, 0, first});
    QCOMPARE(right()->isVisible(), !first.isEmpty());
    for (const QString &caption : std::as_const(changes))
        m_bar->FunChangeRightBtn(caption);
    // The last change decides the outcome. The row without changes falls back to the first
    // caption, as last() must not be called on an empty list.
    const QString last = changes.isEmpty() ? first : changes.last();
    QCOMPARE(right()->isVisible(), !last.isEmpty());
    if (!last.isEmpty()) {
        // Frame 1 is the button at rest; rightHighlight sees frame 2 while it is held.
        QCOMPARE(right()->currentFrame(), 1);
        QCOMPARE(right()->child<TextField>(QStringLiteral("txt_Name"))->text(), last);
    }
    press(QStringLiteral("mc_OtherBtn"));
    QCOMPARE(m_events, last.isEmpty() ? QStringList() : QStringList{QStringLiteral("FunRightBtn")});
}

void TestTop::rightHighlight()
{
    m_bar->FunShow({Home, 2, QStringLiteral("编辑")});
    TextField *caption = nullptr;
    const QPointF on = designCentre(QStringLiteral("mc_OtherBtn"));
    m_stage->pointerMove(on);
    QCOMPARE(right()->currentFrame(), 1);
    m_stage->pointerDown(on, 1);
    QCOMPARE(right()->currentFrame(), 2);
    // The caption is looked up again after each frame change, so the check reads the field of the
    // frame now showing and not a pointer from the one before.
    caption = right()->child<TextField>(QStringLiteral("txt_Name"));
    QCOMPARE(caption->text(), QStringLiteral("编辑"));
    m_stage->pointerMove(designCentre(QStringLiteral("txt_Title")), 1);
    QCOMPARE(right()->currentFrame(), 1);
    caption = right()->child<TextField>(QStringLiteral("txt_Name"));
    QCOMPARE(caption->text(), QStringLiteral("编辑"));
    m_stage->pointerUp(designCentre(QStringLiteral("txt_Title")), 1);
    QCOMPARE(right()->currentFrame(), 1);
    // The press counts once even though the pointer had left the button before it was released.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunRightBtn")});
}

void TestTop::removeInsideHandler()
{
    m_bar->FunShow({Home, 2, QStringLiteral("帮助")});
    // Added after the recorder from init, so both listen to the same event and the bar is taken
    // down while that event is still being handled.
    m_bar->addEventListener(QStringLiteral("FunLeftBtn"), [this](Event &) { m_bar->FunRemove(); });
    press(QStringLiteral("btn_Exit"));
    TestSupport::flushDeletes();
    QVERIFY(!m_bar->sprite_Top);
    // These presses aim at where the buttons used to be. The bar object itself is still on the
    // stage, so the positions can be worked out, but no further event may arrive.
    press(QStringLiteral("btn_Exit"));
    press(QStringLiteral("mc_OtherBtn"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunLeftBtn")});
}

void TestTop::scene()
{
    // Type 1 needs system type 1, set in init, for the left button to appear in the compared
    // scene.
    m_bar->FunShow({Home, 1, QStringLiteral("编辑")});
    COMPARE_SCENE("top", m_bar);
}

QUELVA_TEST_MAIN(TestTop)
#include "tst_top.moc"
