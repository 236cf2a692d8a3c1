// The sound settings: reached from the menu's "FunSetSystem" only, each
// toggle flips its switch and writes "Set.xml" at once, playing over to rest
// on the other side; the values come back at the next start, and a file that
// cannot be written keeps the switch as flipped.
#include "Mine/Face/Face_M_Set.h"
#include "Mine/Face/Face_M_SetSystem.h"
#include "Mine/Show/Show_M_Set.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_System.h"
#include "Public/Show/Show_Face.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"
#include "support/DemoRoadFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three switches as "Set.xml" holds them; empty when it cannot be read.
QList<int> savedSwitches(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which can't equal a list of three, so comparisons in
    // the tests fail instead of reading as zeros.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString xml = QString::fromUtf8(file.readAll());
    QList<int> values;
    for (const char *name : {"sound", "backsound", "answertips"}) {
        // The opening bracket is part of the search, so "sound" does not match inside
        // "<backsound>".
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(name));
        const qsizetype at = xml.indexOf(open);
        const qsizetype end = xml.indexOf(QLatin1Char('<'), at + open.size());
        // The value runs from the end of the opening tag to the next "<": in "<sound>2</sound>",
        // at is 0, the tag is 7 long and end is 8, so one character is read and gives 2. A missing
        // element gives 0, which is neither switch position.
        values << (at < 0 || end < 0 ? 0 : xml.mid(at + open.size(), end - at - open.size()).toInt());
    }
    return values;
}

// Same order as savedSwitches(), so one expected list can be compared with both memory and file.
QList<int> switches()
{
    return {Var_Basic::Set_System_Sound, Var_Basic::Set_System_BackSound, Var_Basic::Set_System_Answer_Tips};
}

} // namespace

// QObject has to stay the first base, as moc requires. Every test gets its own folder and road,
// and starts with all three switches at 1.
class TestMineSound : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reachedThroughTheMenuEvent();
    void toggle_data();
    void toggle();
    void opensOnTheStoredValues();
    void unwritableFileKeepsTheSwitch();

private:
    // Gives null when the menu or the screen did not come up. QVERIFY can't be used in a function
    // that returns a value, so callers check the result.
    Face_M_SetSystem *openScreen();
    // Valid between init() and cleanup() alone, because m_dir is null outside them.
    QString setFile() const { return m_dir->filePath(QStringLiteral("Set.xml")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMineSound::initTestCase()
{
    initRoad();
    Var_Local local;
}

void TestMineSound::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A folder of its own per test keeps a "Set.xml" written by one test from being read by the
    // next.
    Local_Get_Data::setStorageDir(m_dir->path());
    QVERIFY(setUpRoad());
    // The switches are static and outlive a test, so they are put back to 1, the on position,
    // here.
    Var_Basic::Set_System_Sound = 1;
    Var_Basic::Set_System_BackSound = 1;
    Var_Basic::Set_System_Answer_Tips = 1;
}

void TestMineSound::cleanup()
{
    // The road goes first, then the storage path, and the folder last, since resetting m_dir
    // deletes it from disk.
    tearDownRoad();
    Local_Get_Data::setStorageDir(QString());
    m_dir.reset();
}

// The screen as the menu opens it on "FunSetSystem", which no row sends.
Face_M_SetSystem *TestMineSound::openScreen()
{
    new Show_M_Set([] {}, Face_Parents::sprite_Parents);
    auto *menu = shown<Face_M_Set>();
    if (!menu)
        return nullptr;
    menu->dispatchEvent(FaceEvent::FunSetSystem);
    return shown<Face_M_SetSystem>();
}

void TestMineSound::reachedThroughTheMenuEvent()
{
    // A QPointer turns null when its object is deleted, which is how the test sees the menu go.
    QPointer<Face_M_Set> menu;
    new Show_M_Set([] {}, Face_Parents::sprite_Parents);
    menu = shown<Face_M_Set>();
    QVERIFY(menu);
    menu->dispatchEvent(FaceEvent::FunSetSystem);
    QPointer<Face_M_SetSystem> screen = shown<Face_M_SetSystem>();
    QVERIFY(screen);
    QCOMPARE(screen->sprite_Top->str_Title_Name, QStringLiteral("设置"));
    // Deletion is deferred, so the pending deletes have to run before the pointer can be checked.
    TestSupport::flushDeletes();
    QVERIFY(!menu);
    // The back key goes back to a new menu.
    m_key->press();
    QVERIFY(shown<Face_M_Set>());
    TestSupport::flushDeletes();
    QVERIFY(!screen);
}

void TestMineSound::toggle_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("sound") << 0;
    QTest::newRow("background sound") << 1;
    QTest::newRow("answer tips") << 2;
}

void TestMineSound::toggle()
{
    QFETCH(int, index);
    QPointer<Face_M_SetSystem> screen = openScreen();
    QVERIFY(screen);
    MovieClip *clip = screen->arr_Toggle.value(index);
    QVERIFY(clip);
    QCOMPARE(clip->currentFrame(), Face_M_SetSystem::FrameOn);

    // The expected list has a 2 at the tapped index alone, so index 1 gives {1, 2, 1}; a toggle
    // wired to another switch would fail.
    QList<int> off{1, 1, 1};
    off[index] = 2;
    tap(clip);
    // Checked with no wait after the tap: switch and file must change before the clip has finished
    // playing.
    QCOMPARE(switches(), off);
    QCOMPARE(savedSwitches(setFile()), off);
    QTRY_VERIFY(!clip->isPlaying());
    QCOMPARE(clip->currentFrame(), Face_M_SetSystem::FrameOff);

    // A second tap comes back and writes again.
    tap(clip);
    // The parentheses keep the commas in the braces from being taken as separate macro arguments.
    QCOMPARE(switches(), (QList<int>{1, 1, 1}));
    QCOMPARE(savedSwitches(setFile()), (QList<int>{1, 1, 1}));
    QTRY_VERIFY(!clip->isPlaying());
    QCOMPARE(clip->currentFrame(), Face_M_SetSystem::FrameOn);
}

void TestMineSound::opensOnTheStoredValues()
{
    QPointer<Face_M_SetSystem> screen = openScreen();
    QVERIFY(screen);
    // The first and third are flipped and the middle one is left, so values read back in the wrong
    // order would show.
    tap(screen->arr_Toggle.value(0));
    tap(screen->arr_Toggle.value(2));
    QCOMPARE(savedSwitches(setFile()), (QList<int>{2, 1, 2}));

    // A restart reads them back.
    Var_Basic::Set_System_Sound = 1;
    // Memory is set back to 1 first, so the 2s compared below can only come from the file.
    Var_Basic::Set_System_Answer_Tips = 1;
    Local_Get_System();
    QCOMPARE(switches(), (QList<int>{2, 1, 2}));
    m_key->press();
    auto *menu = shown<Face_M_Set>();
    QVERIFY(menu);
    menu->dispatchEvent(FaceEvent::FunSetSystem);
    QPointer<Face_M_SetSystem> again = shown<Face_M_SetSystem>();
    QVERIFY(again);
    QCOMPARE(again->arr_Toggle.value(0)->currentFrame(), Face_M_SetSystem::FrameOff);
    QCOMPARE(again->arr_Toggle.value(1)->currentFrame(), Face_M_SetSystem::FrameOn);
    QCOMPARE(again->arr_Toggle.value(2)->currentFrame(), Face_M_SetSystem::FrameOff);
}

void TestMineSound::unwritableFileKeepsTheSwitch()
{
    // A folder where the file would go: the write fails.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Set.xml")));
    QPointer<Face_M_SetSystem> screen = openScreen();
    QVERIFY(screen);
    tap(screen->arr_Toggle.value(1));
    // The switch is 2 in memory although nothing could be saved, and the clip still has to play to
    // its off frame.
    QCOMPARE(switches(), (QList<int>{1, 2, 1}));
    QTRY_VERIFY(!screen->arr_Toggle.value(1)->isPlaying());
    QCOMPARE(screen->arr_Toggle.value(1)->currentFrame(), Face_M_SetSystem::FrameOff);
}

QUELVA_TEST_MAIN(TestMineSound)
#include "tst_mine_sound.moc"
