// The scene dump: what it shows of a tree, and how a changed scene fails.
#include "Platform/DisplayObject.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/SimpleButton.h"
#include "Platform/TextField.h"
#include "support/SceneDump.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A clip on frame 2 of 3, a button, an unnamed shape, two parts of one name
// and a hidden part whose children do not show.
std::unique_ptr<DisplayObject> sampleTree()
{
    auto root = std::make_unique<DisplayObject>();
    auto *clip = new MovieClip;
    clip->setName(QStringLiteral("mc_Clip"));
    clip->setTotalFrames(3);
    auto *first = new TextField;
    first->setName(QStringLiteral("txt_First"));
    // This field lives on frame 1 only. The clip stops on frame 2, so txt_First must be missing
    // from the expected dump, which proves that only the current frame is walked.
    clip->addToFrame(1, first);
    auto *second = new TextField;
    second->setName(QStringLiteral("txt_Second"));
    // The line break and the quotes must come out escaped, otherwise one part would spread over
    // two lines and a line diff would lose its footing.
    second->setText(QStringLiteral("第二\n\"行\""));
    second->setFontSize(30);
    second->setAlign(TextField::Align::Center);
    second->setFieldSize(120, 40);
    clip->addToFrame(2, second);
    clip->gotoAndStop(2);
    // Two decimals on purpose: the dump rounds to one and drops a trailing zero, so 10.04 shows as
    // 10 and 20.26 as 20.3.
    clip->setPos(10.04, 20.26);
    root->addChild(clip);

    auto *button = new SimpleButton;
    button->setName(QStringLiteral("btn_Go"));
    auto *up = new Shape;
    up->beginFill(Qt::red);
    up->drawRect(0, 0, 80, 80);
    button->setStateLook(SimpleButton::Up, up);
    auto *down = new Shape;
    down->beginFill(Qt::blue);
    down->drawRect(0, 0, 80, 80);
    // The down look is set but the button rests in its up state, so only btn_Go/(up) is listed.
    button->setStateLook(SimpleButton::Down, down);
    root->addChild(button);

    // Left unnamed, it is the third child of the root and still shows as #0, so that number is not
    // the child index.
    auto *shape = new Shape;
    shape->beginFill(Qt::green);
    shape->drawRect(0, 0, 30.5, 12);
    shape->setAlpha(0.5);
    root->addChild(shape);
    // Of two siblings with one name, the first keeps the bare name and the second gets [1]. Their
    // x of 0 and 100 tells them apart.
    for (int i = 0; i < 2; ++i) {
        auto *twin = new DisplayObject;
        twin->setName(QStringLiteral("mc_Twin"));
        twin->setX(100 * i);
        root->addChild(twin);
    }
    auto *hidden = new DisplayObject;
    hidden->setName(QStringLiteral("mc_Hidden"));
    hidden->setVisible(false);
    hidden->addChild(new Shape);
    root->addChild(hidden);
    return root;
}

// Lines follow child order, with the path first. Alpha and hidden appear only on the parts where
// the sample sets them. The doubled backslashes stand for a literal \n and \" in the dump.
const QString SampleDump = QStringLiteral(
    ".  DisplayObject at 0,0\n"
    "mc_Clip  MovieClip at 10,20.3 frame 2/3\n"
    "mc_Clip/txt_Second  TextField at 0,0 \"第二\\n\\\"行\\\"\" size 30 center box 120x40\n"
    "btn_Go  SimpleButton at 0,0 state up\n"
    "btn_Go/(up)  Shape at 0,0 shape 80x80\n"
    "#0  Shape at 0,0 alpha 0.5 shape 30.5x12\n"
    "mc_Twin  DisplayObject at 0,0\n"
    "mc_Twin[1]  DisplayObject at 100,0\n"
    "mc_Hidden  DisplayObject at 0,0 hidden\n");

} // namespace

class TestSceneDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::setUpDevices({}); }
    // Runs before each test. A failed check leaves a test early, so updateStoresTheScene could
    // leave the variable set, and later mismatches would then be stored instead of failing.
    void init() { qunsetenv("QUELVA_UPDATE_SCENES"); }

    void dumpShowsTheShownTree();
    void changedSceneFailsWithDiff();
    void missingSceneFailsAndIsWritten();
    void updateStoresTheScene();
};

void TestSceneDump::dumpShowsTheShownTree()
{
    const auto root = sampleTree();
    QCOMPARE(TestSupport::sceneDump(root.get()), SampleDump);
}

void TestSceneDump::changedSceneFailsWithDiff()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString stored = SampleDump;
    stored.replace(QStringLiteral("mc_Twin[1]  DisplayObject at 100,0"),
                   QStringLiteral("mc_Twin[1]  DisplayObject at 90,0"));
    QFile file(dir.filePath(QStringLiteral("sample.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(stored.toUtf8());
    // Closing flushes the text to disk, since matchesSceneIn opens the file by its path.
    file.close();

    const auto root = sampleTree();
    const QString dump = TestSupport::sceneDump(root.get());
    QString message;
    QVERIFY(!TestSupport::matchesSceneIn(dir.path(), QStringLiteral("sample"), dump, &message));
    // Minus marks the stored line, plus the line of the current dump.
    const QString changed = QStringLiteral("\n- mc_Twin[1]  DisplayObject at 90,0\n"
                                           "+ mc_Twin[1]  DisplayObject at 100,0");
    QVERIFY2(message.contains(changed), qPrintable(message));
    // Context around the change, not the whole scene.
    QVERIFY2(message.contains(QStringLiteral("  mc_Twin  DisplayObject")), qPrintable(message));
    // btn_Go/(up) stands three lines above the changed line, so at most two lines of context may
    // come before it.
    QVERIFY2(!message.contains(QStringLiteral("btn_Go")), qPrintable(message));
    QFile actual(dir.filePath(QStringLiteral("sample.actual.txt")));
    QVERIFY(actual.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(actual.readAll()), dump);
    // Windows refuses to delete an open file, and the next match has to remove this one.
    actual.close();

    // Once the scene matches again, the stale copy goes.
    QVERIFY(TestSupport::matchesSceneIn(dir.path(), QStringLiteral("sample"), stored, &message));
    QVERIFY(!actual.exists());
}

void TestSceneDump::missingSceneFailsAndIsWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString message;
    QVERIFY(!TestSupport::matchesSceneIn(dir.path(), QStringLiteral("new"), SampleDump, &message));
    QVERIFY2(message.contains(QStringLiteral("QUELVA_UPDATE_SCENES=1")), qPrintable(message));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("new.actual.txt"))));
    // A missing scene is never accepted by itself: the dump goes to the .actual.txt copy, and the
    // test keeps failing until an update is asked for.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("new.txt"))));
}

void TestSceneDump::updateStoresTheScene()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("QUELVA_UPDATE_SCENES", "1");
    QString message;
    QVERIFY(TestSupport::matchesSceneIn(dir.path(), QStringLiteral("kept"), SampleDump, &message));
    // Must come before the next two calls. With the variable still set they would store the dump
    // again instead of comparing it.
    qunsetenv("QUELVA_UPDATE_SCENES");
    QVERIFY(TestSupport::matchesSceneIn(dir.path(), QStringLiteral("kept"), SampleDump, &message));
    // One extra character has to fail, which shows the match above really compared the stored
    // text.
    QVERIFY(!TestSupport::matchesSceneIn(dir.path(), QStringLiteral("kept"), SampleDump + u'x', &message));
}

QUELVA_TEST_MAIN(TestSceneDump)
#include "tst_scene_dump.moc"
