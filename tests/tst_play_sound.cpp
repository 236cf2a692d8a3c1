/*
 * Runs lists of sounds through Ass_Play_Sound with a test channel standing in for the audio
 * device, and checks which sounds play, in what order and when the closing callback runs. A test
 * starts a list, ends its sounds by hand through the playing channel or has them end at once, then
 * reads back the bytes of what was played. The player and the channel factory are static state
 * shared by all the tests, so both are set up before each test and reset after it.
 */
#include "Platform/Sound.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Three sounds told apart by their bytes.
QList<Sound> sounds(int count)
{
    QList<Sound> list;
    for (int i = 0; i < count; ++i)
        list.append(Sound(QByteArray("sound ") + QByteArray::number(i)));
    return list;
}

QByteArrayList playedBytes()
{
    QByteArrayList bytes;
    for (const Sound &sound : TestSoundChannel::sounds())
        bytes << sound.bytes();
    return bytes;
}

} // namespace

class TestPlaySound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::setUpDevices({}); }
    void init() { TestSoundChannel::install(); }
    void cleanup()
    {
        // A failed check returns from its test early and can leave a list running whose callback
        // refers to a local that is gone. Stopping drops that callback uncalled.
        Ass_Play_Sound::FunStopPlaySound();
        SoundChannel::setFactory({});
    }

    void playsFlaggedInOrder_data();
    void playsFlaggedInOrder();
    void nothingToPlayCallsBackBeforeReturning_data();
    void nothingToPlayCallsBackBeforeReturning();
    void stopInTheSecondSound();
    void stopWithNothingPlaying();
    void callbackMayStartTheNextList();
};

void TestPlaySound::playsFlaggedInOrder_data()
{
    QTest::addColumn<QVariantList>("flags");
    QTest::addColumn<QByteArrayList>("played");
    QTest::newRow("0, 1, 1") << QVariantList{0, 1, 1} << QByteArrayList{"sound 1", "sound 2"};
    // Only a flag equal to 1 plays: 2 is skipped just as 0 is, so the middle sound is left out.
    QTest::newRow("1, 2, 1") << QVariantList{1, 2, 1} << QByteArrayList{"sound 0", "sound 2"};
    // Flags are compared by their number, so the text "1" and the double 1.0 both play.
    QTest::newRow("flag as text") << QVariantList{u"1"_s, u"0"_s, 1.0} << QByteArrayList{"sound 0", "sound 2"};
}

void TestPlaySound::playsFlaggedInOrder()
{
    QFETCH(QVariantList, flags);
    QFETCH(QByteArrayList, played);
    int calls = 0;
    Ass_Play_Sound::FunStartPlaySound({3, sounds(3), flags, [&calls] { ++calls; }});
    for (int i = 0; i < played.size(); ++i) {
        QCOMPARE(calls, 0);
        QCOMPARE(Ass_Play_Sound::int_Listen_StartPlay, 1);
        QTRY_VERIFY(TestSoundChannel::playing());
        QCOMPARE(TestSoundChannel::playing()->sound().bytes(), played.at(i));
        TestSoundChannel::playing()->end();
    }
    // Read with no wait in between: ending the last sound runs the callback before end() returns.
    QCOMPARE(calls, 1);
    QCOMPARE(Ass_Play_Sound::int_Listen_StartPlay, 0);
    QCOMPARE(playedBytes(), played);
}

void TestPlaySound::nothingToPlayCallsBackBeforeReturning_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVariantList>("flags");
    QTest::newRow("one of flag 2") << 1 << QVariantList{2};
    QTest::newRow("count 0") << 0 << QVariantList{1};
    QTest::newRow("all skipped") << 3 << QVariantList{0, 2, u"no"_s};
    // More entries counted than sounds given: the missing ones are skipped.
    QTest::newRow("count past the lists") << 2 << QVariantList{0};
}

void TestPlaySound::nothingToPlayCallsBackBeforeReturning()
{
    QFETCH(int, count);
    QFETCH(QVariantList, flags);
    int calls = 0;
    // One sound is made per flag, so the last row counts 2 entries but gives a single sound and a
    // single flag.
    Ass_Play_Sound::FunStartPlaySound({count, sounds(int(flags.size())), flags, [&calls] { ++calls; }});
    // No event loop has run since the start, so the callback must have come from inside the call.
    QCOMPARE(calls, 1);
    QCOMPARE(Ass_Play_Sound::int_Listen_StartPlay, 0);
    QVERIFY(TestSoundChannel::played().isEmpty());
}

void TestPlaySound::stopInTheSecondSound()
{
    int calls = 0;
    Ass_Play_Sound::FunStartPlaySound({3, sounds(3), {1, 1, 1}, [&calls] { ++calls; }});
    TestSoundChannel::playing()->end();
    // The QPointer turns null once the channel is destroyed, which may happen only later on the
    // event loop; hence the waiting check after the stop.
    QPointer<TestSoundChannel> second = TestSoundChannel::playing();
    QVERIFY(second);
    QCOMPARE(second->sound().bytes(), QByteArray("sound 1"));

    Ass_Play_Sound::FunStopPlaySound();
    QCOMPARE(Ass_Play_Sound::int_Listen_StartPlay, 0);
    QTRY_VERIFY(!second);
    QVERIFY(!TestSoundChannel::playing());
    // The interrupted sound counts as played, and the third never starts.
    QCOMPARE(playedBytes(), (QByteArrayList{"sound 0", "sound 1"}));
    QCOMPARE(calls, 0);
}

void TestPlaySound::stopWithNothingPlaying()
{
    int calls = 0;
    Ass_Play_Sound::FunStartPlaySound({1, sounds(1), {1}, [&calls] { ++calls; }});
    TestSoundChannel::playing()->end();
    QCOMPARE(calls, 1);
    Ass_Play_Sound::FunStopPlaySound();
    QCOMPARE(Ass_Play_Sound::int_Listen_StartPlay, 0);
    QCOMPARE(calls, 1);
    QCOMPARE(playedBytes(), QByteArrayList{"sound 0"});
}

void TestPlaySound::callbackMayStartTheNextList()
{
    // A run speaks the next word from the end of the last; sounds that end
    // at once carry it through on the event loop.
    TestSoundChannel::install(true);
    QStringList events;
    // The second list starts while the player is still inside the first one's callback, so nothing
    // of the finished run may be written over it afterwards.
    Ass_Play_Sound::FunStartPlaySound({1, sounds(1), {1}, [&events] {
                                           events << u"first"_s;
                                           Ass_Play_Sound::FunStartPlaySound(
                                               {2, sounds(2), {0, 1}, [&events] { events << u"second"_s; }});
                                       }});
    QTRY_COMPARE(events, (QStringList{u"first"_s, u"second"_s}));
    // The first list gives "sound 0"; the second skips its own and gives "sound 1".
    QCOMPARE(playedBytes(), (QByteArrayList{"sound 0", "sound 1"}));
}

QUELVA_TEST_MAIN(TestPlaySound)
#include "tst_play_sound.moc"
