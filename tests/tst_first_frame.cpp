// Work held back until the stage's first frame is out, and fonts set up
// only when the first text is laid out.
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "support/TestMain.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// What lets the held work run.
enum class Release { Tick, Paint, StopFrames, DeleteStage };
} // namespace

// Needed for Release to be a test data column. It specialises a Qt template, so it has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Release)

class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void withoutStageRunsAtOnce();
    void waitsForTheFirstFrame_data();
    void waitsForTheFirstFrame();
    void afterTheFirstFrameRunsAtOnce();
    void heldWorkRunsInOrderOnce();
    void deadContextDropsWork();
    void fontSetupRunsOnceBeforeTheNextText();
};

void TestFirstFrame::withoutStageRunsAtOnce()
{
    // Holds because each test owns its stage locally, so none is left over from another test. With
    // no stage there is no frame to wait for, and the work runs inside the call.
    QVERIFY(!Stage::instance());
    QObject context;
    bool ran = false;
    Stage::afterFirstFrame(&context, [&] { ran = true; });
    QVERIFY(ran);
}

void TestFirstFrame::waitsForTheFirstFrame_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<Release>("release");
    // Without frame ticks only the paint can let the work go.
    QTest::newRow("shown window, first paint") << true << 0 << Release::Paint;
    // A window that is not on show (a screenshot run) must not hold work forever.
    QTest::newRow("hidden window, first tick") << false << 30 << Release::Tick;
    // With the rate at 0 no tick can come any more, so stopping the frames has to release the work
    // itself.
    QTest::newRow("hidden window, frames stopped") << false << 30 << Release::StopFrames;
    QTest::newRow("stage gone first") << false << 30 << Release::DeleteStage;
}

void TestFirstFrame::waitsForTheFirstFrame()
{
    QFETCH(bool, shown);
    QFETCH(int, frameRate);
    QFETCH(Release, release);
    auto stage = std::make_unique<Stage>(QSize(200, 200), frameRate);
    // Connected before show(), so the first paint cannot be missed.
    QSignalSpy painted(stage.get(), &Stage::viewPainted);
    if (shown)
        stage->show();
    QObject context;
    int runs = 0;
    // -1 means the work has not run, which 0 paints could not tell apart.
    int paintsSeen = -1;
    quint64 framesSeen = 0;
    // On an early return the context is destroyed before the stage, so work still held is dropped
    // and does not touch locals that are gone.
    Stage::afterFirstFrame(&context, [&] {
        ++runs;
        paintsSeen = int(painted.count());
        // In the row that deletes the stage this runs during the deletion, so instance() must
        // still answer then.
        framesSeen = Stage::instance()->frameCount();
    });
    QCOMPARE(runs, 0);

    switch (release) {
    case Release::Paint:
        QTRY_COMPARE(runs, 1);
        // The work runs on the first paint, not on a later one.
        QCOMPARE(paintsSeen, 1);
        break;
    case Release::Tick:
        QTRY_COMPARE(runs, 1);
        // At least 1, not exactly 1: further ticks may pass before the work gets its turn.
        QVERIFY(framesSeen >= 1);
        QCOMPARE(paintsSeen, 0);
        break;
    case Release::StopFrames:
        stage->setFrameRate(0);
        // No event loop runs in between, so the work must have run inside setFrameRate(). The
        // deletion below is held to the same.
        QCOMPARE(runs, 1);
        break;
    case Release::DeleteStage:
        stage.reset();
        QCOMPARE(runs, 1);
        break;
    }
    // One more frame, paint and round of posted events offer each later chance to run the work
    // again; the count must stay at 1.
    if (stage) {
        stage->advanceFrame();
        stage->view()->repaint();
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(runs, 1);
}

void TestFirstFrame::afterTheFirstFrameRunsAtOnce()
{
    Stage stage(QSize(200, 200), 30);
    QObject context;
    bool held = false;
    Stage::afterFirstFrame(&context, [&] { held = true; });
    // The frame is advanced by hand, so the test does not depend on a timer. The work is only
    // posted by it and runs with the posted events.
    stage.advanceFrame();
    // Not inside the frame: the frame goes out first.
    QVERIFY(!held);
    QCoreApplication::sendPostedEvents();
    QVERIFY(held);
    bool ran = false;
    Stage::afterFirstFrame(&context, [&] { ran = true; });
    QVERIFY(ran);
}

void TestFirstFrame::heldWorkRunsInOrderOnce()
{
    Stage stage(QSize(200, 200), 30);
    QObject context;
    QStringList order;
    // name is captured by value because the loop's list is gone by the time the work runs.
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        Stage::afterFirstFrame(&context, [&order, name] { order << name; });
    stage.advanceFrame();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(order, (QStringList{"a", "b", "c"}));
    // A second frame finds nothing left to run.
    stage.advanceFrame();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(order, (QStringList{"a", "b", "c"}));
}

void TestFirstFrame::deadContextDropsWork()
{
    Stage stage(QSize(200, 200), 30);
    bool ran = false;
    {
        // The inner scope destroys the context while its work is still held.
        QObject context;
        Stage::afterFirstFrame(&context, [&] { ran = true; });
    }
    stage.advanceFrame();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!ran);
}

void TestFirstFrame::fontSetupRunsOnceBeforeTheNextText()
{
    const QString alias = QStringLiteral("Launch Test Face");
    const QString target = QStringLiteral("WenQuanYi Micro Hei");
    // Shared, because the setup function is handed to TextField and may outlive this test.
    auto runs = std::make_shared<int>(0);
    // The alias is known only once the setup has run.
    TextField::setFontSetup([runs, alias, target] {
        ++*runs;
        QFont::insertSubstitution(alias, target);
    });
    QCOMPARE(*runs, 0);
    TextField field;
    // Constructing a field is enough to trigger the setup; the changes below must not run it
    // again.
    QCOMPARE(*runs, 1);

    field.setFontSize(30);
    field.setAutoSize(TextField::AutoSize::Left);
    field.setText(QStringLiteral("Quelva 12"));
    field.setFontFamily(QStringLiteral("DejaVu Sans"));
    const qreal other = field.textWidth();
    field.setFontFamily(target);
    const qreal wanted = field.textWidth();
    // The widths tell the fonts apart. If both families measured the same, the alias check below
    // would prove nothing.
    QVERIFY(wanted != other);
    field.setFontFamily(alias);
    QCOMPARE(field.textWidth(), wanted);
    QCOMPARE(*runs, 1);
    // Substitutions apply to the whole process, so the alias is taken out again.
    QFont::removeSubstitutions(alias);
}

QUELVA_TEST_MAIN(TestFirstFrame)
#include "tst_first_frame.moc"
