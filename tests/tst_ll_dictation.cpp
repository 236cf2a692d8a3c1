// The paper dictation run: its order, the countdown and the start button,
// the prompt and the answer wait, knocks heard only once the wait is over,
// single and double taps, the seconds, and the one register screen that the
// end of a run, or leaving it, opens with the words stepped past.
#include "LanguageListen/Face/Face_LL_Dictation.h"
#include "LanguageListen/Face/Face_LL_Dictation_Over.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_KnnSound.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using V = Var_LanguageListen;

namespace {

constexpr double ShowHeight = 1100;

// One entry of the run set as the tests write it. The rows fill it by position, so the order of
// the fields matters; where the last value is left out, pass stays 0 and the word counts as
// unpassed.
struct Word
{
    int id = 0;
    QString word;
    QString words;
    int pass = 0;
};

// The run set as a word list fills it; every recording loaded unless told.
void fillRunSet(const QList<Word> &words)
{
    // The LL_Exam lists are parallel: index i in each describes the same word, so every list is
    // cleared and then grows by one entry per word. They are static and outlive a test, and an
    // empty argument resets them all, as cleanup() does.
    V::LL_Exam_Num = int(words.size());
    V::LL_Exam_Id.clear();
    V::LL_Exam_Sys.clear();
    V::LL_Exam_Word.clear();
    V::LL_Exam_Words.clear();
    V::LL_Exam_Pinyin.clear();
    V::LL_Exam_Pinyin_Other.clear();
    V::LL_Exam_Pass.clear();
    V::LL_Exam_PassResult.clear();
    V::LL_Exam_WordSound.clear();
    V::LL_Exam_WordSound_Success.clear();
    V::LL_Exam_WordsSound.clear();
    V::LL_Exam_WordsSound_Success.clear();
    for (const Word &w : words) {
        V::LL_Exam_Id << w.id;
        // Odd ids give 2 and even ids 1, so backKeyHandsOverWordsBefore() expects 2, 1, 2, 1 for
        // ids 1 to 4.
        V::LL_Exam_Sys << 1 + w.id % 2;
        V::LL_Exam_Word << w.word;
        V::LL_Exam_Words << w.words;
        V::LL_Exam_Pinyin << u"py%1"_s.arg(w.id);
        V::LL_Exam_Pinyin_Other << QString();
        V::LL_Exam_Pass << w.pass;
        // One result per character of the phrase, all 0: 学习 gets two of them, 小蝌蚪 three.
        V::LL_Exam_PassResult << QList<int>(w.words.size(), 0);
        // The bytes carry text instead of audio, so a test can tell from a played sound which word
        // it was and whether the word or its phrase was read.
        V::LL_Exam_WordSound << std::make_shared<Sound>(("word " + w.word).toUtf8());
        // 1 marks a recording as loaded; promptAndWait() overwrites entries with 0 or 2 to have
        // the run leave that recording out.
        V::LL_Exam_WordSound_Success << 1;
        V::LL_Exam_WordsSound << std::make_shared<Sound>(("words " + w.words).toUtf8());
        V::LL_Exam_WordsSound_Success << 1;
    }
}

// Twelve words of different phrases, ids 1 to 12.
QList<Word> twelve()
{
    // Each phrase's first character becomes the word, and index i holds id i + 1: index 3 is 大 of
    // 大小 with id 4. None is passed, so the run keeps this order.
    const QString phrases = u"学习 看书 天空 大小 水果 中国 山水 白云 花草 小鸟 月亮 星星"_s;
    QList<Word> words;
    int id = 0;
    for (const QString &phrase : phrases.split(u' '))
        words << Word{++id, phrase.left(1), phrase};
    return words;
}

// Has to build the same bytes as fillRunSet() does for a phrase, or no prompt comparison would
// match.
QByteArray phraseSound(const QString &words)
{
    return ("words " + words).toUtf8();
}

QByteArrayList playedBytes()
{
    QByteArrayList bytes;
    for (const Sound &sound : TestSoundChannel::sounds())
        bytes << sound.bytes();
    return bytes;
}

} // namespace

// Lets a data row carry a QList<Word> column. It stands outside the unnamed namespace because the
// macro specialises a Qt template, which can't be done from inside another namespace.
Q_DECLARE_METATYPE(QList<Word>)

class TestLLDictation : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each test function and each of
    // its data rows, so a row starts with a screen and run set of its own.
    void initTestCase();
    void init();
    void cleanup();

    void runOrder_data();
    void runOrder();
    void countdownStartsTheRun();
    void startButtonStartsOnce();
    void promptAndWait_data();
    void promptAndWait();
    void knockOnlyWhenListening();
    void doubleTap_data();
    void doubleTap();
    void thirdTapIsAFirstTap();
    void singleTapOnTheLastWord();
    void backKeyHandsOverWordsBefore();
    void tapThenBackKeyOneRegister();
    void secondsIncludeTheCountdown();
    void leftDuringCountdownReturnsAtOnce();
    void emptyRunSetReturnsAtOnce();
    void removalStopsEverything();

private:
    Face_LL_Dictation *show(const QList<Word> &words, int mode = 1);
    void start();
    // Ends every sound of the prompt now playing.
    void endPrompt();
    // The prompt and the answer wait of the current word over: listening.
    void toListening();
    // Emits the detector's signal directly, so no audio is needed and the run alone decides
    // whether the knock counts.
    void knock() { emit m_run->knn_Check->complete(u"1,600"_s); }
    void tapSurface() { tap(m_run->part(u"mc_Isolation"_s)); }
    // Steps on by single taps until word `index` (from 0) is read out.
    void tapTo(int index);
    QString counter() const { return m_run->part<TextField>(u"txt_DoNum"_s)->text(); }
    bool hintShown() const { return m_run->part(u"mc_Next_Tips"_s)->isVisible(); }
    QList<int> registered() const;

    QPointer<Face_LL_Dictation> m_run;
};

void TestLLDictation::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
    // Knocks come from the test; no sound server is opened, so none can
    // still be tearing down its stream when the program ends.
    TestMicrophone::install();
}

void TestLLDictation::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
    TestSoundChannel::install();
    // Set again for every test, because the phrase mode rows leave 2 in this static.
    V::LL_StudyDetail = 1;
}

void TestLLDictation::cleanup()
{
    // The screen goes first, so that it can't start another sound once the player is stopped and
    // the test channel's factory is taken away.
    tearDownStage(m_run);
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
    stopService();
    fillRunSet({});
}

Face_LL_Dictation *TestLLDictation::show(const QList<Word> &words, int mode)
{
    // Set and mode have to be in place before the screen is shown: runOrder() finds the order
    // already worked out from both as soon as show() returns.
    fillRunSet(words);
    V::LL_StudyDetail = mode;
    m_run = showScreen(new Face_LL_Dictation, 1);
    return m_run;
}

void TestLLDictation::start()
{
    tap(m_run->part(u"mc_Tips.btn_Start"_s));
    QVERIFY(m_run->runStarted());
}

void TestLLDictation::endPrompt()
{
    // A prompt can be several recordings, each started when the one before has ended, so a single
    // end() is not enough. Settling gives the run the chance to begin the next one before the loop
    // looks again. With nothing playing the loop does nothing.
    while (TestSoundChannel *channel = TestSoundChannel::playing()) {
        channel->end();
        QVERIFY(TestSupport::settle());
    }
}

void TestLLDictation::toListening()
{
    // The answer wait begins only when the prompt is over, so this step comes first. The length is
    // then read from the timer because it depends on the mode and the phrase: 500 ms in character
    // mode, 1000 for two characters in phrase mode.
    endPrompt();
    m_clock->advance(m_run->timer_Listen_Waiting->interval());
    QCOMPARE(m_run->int_HasCheck, 1);
}

void TestLLDictation::tapTo(int index)
{
    // Each pass is one complete single tap: the tap, then the whole tap wait with no second tap in
    // it. This works in the middle of a prompt too. It only goes forward, and index must be below
    // the run's length, since a tap on the last word opens the register screen instead. tapTo(0)
    // right after the start does nothing.
    while (m_run->int_Listen_Num < index) {
        tapSurface();
        m_clock->advance(Face_LL_Dictation::TapWaitMs);
    }
    QCOMPARE(m_run->int_Listen_Num, index);
}

QList<int> TestLLDictation::registered() const
{
    // -1 is no word's id, so a register screen that did not open can't be mistaken for one that
    // opened without words.
    return m_run->sprite_AnswerOver ? m_run->sprite_AnswerOver->arr_Exam_Word_Id : QList<int>{-1};
}

void TestLLDictation::runOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Word>>("words");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QString>("counter");

    // The last value is pass. Unpassed words come first and each group keeps its order from the
    // set: of 1 (passed), 2 and 3 the run reads 2, 3, 1.
    const Word a{1, u"学"_s, u"学习"_s, 1};
    const Word b{2, u"看"_s, u"看书"_s, 0};
    const Word c{3, u"天"_s, u"天空"_s, 0};
    QTest::newRow("unpassed first: A passed, B, C read B, C, A") << 1 << QList<Word>{a, b, c} << QList<int>{2, 3, 1}
                                                                 << u"1/3"_s;
    // 小蝌蚪 three times: 小 unpassed last in the set, yet read first.
    const QList<Word> tadpole{{4, u"蝌"_s, u"小蝌蚪"_s, 1}, {5, u"蚪"_s, u"小蝌蚪"_s, 1}, {6, u"小"_s, u"小蝌蚪"_s, 0}};
    // All three items share one phrase, so a single reading is left, that of item 6, the unpassed
    // one, and the counter's total drops to 1.
    QTest::newRow("phrase mode reads a phrase of three items once") << 2 << tadpole << QList<int>{6} << u"1/1"_s;
    QTest::newRow("character mode reads every item") << 1 << tadpole << QList<int>{6, 4, 5} << u"1/3"_s;
}

void TestLLDictation::runOrder()
{
    QFETCH(int, mode);
    QFETCH(QList<Word>, words);
    QFETCH(QList<int>, order);
    QFETCH(QString, counter);
    show(words, mode);
    QCOMPARE(m_run->arr_Exam_Id, order);
    QCOMPARE(m_run->int_Exam_Num, int(order.size()));
    // this-> is needed because QFETCH declares a local variable that hides the method of the same
    // name.
    QCOMPARE(this->counter(), counter);
    // Stepping through the whole run registers every word in that order.
    start();
    // Each word needs its own wait before the knock, as a knock outside listening is ignored. The
    // knock on the last word ends the run and opens the register screen that registered() reads.
    for (int i = 0; i < order.size(); ++i) {
        toListening();
        knock();
    }
    QCOMPARE(registered(), order);
}

void TestLLDictation::countdownStartsTheRun()
{
    show(twelve());
    auto *clip = m_run->part<MovieClip>(u"mc_Tips.mc_Time"_s);
    QCOMPARE(clip->totalFrames(), Face_LL_Dictation::CountdownFrames);
    QVERIFY(clip->isPlaying());
    QVERIFY(m_run->part(u"mc_Tips"_s)->isVisible());
    for (const QString &hidden : {u"mc_Show"_s, u"mc_Isolation"_s, u"mc_Next_Tips"_s})
        QVERIFY2(!m_run->part(hidden)->isVisible(), qPrintable(hidden));
    // Taps before the start do nothing.
    m_run->part(u"mc_Isolation"_s)->setVisible(true);
    // The surface is hidden during the countdown, so it is shown just for this tap; that way the
    // run's own refusal is tested, not only the hiding.
    tapSurface();
    m_run->part(u"mc_Isolation"_s)->setVisible(false);
    QVERIFY(TestSoundChannel::played().isEmpty());

    // Two frames short of the clip's length the run must not have begun; the remaining two must be
    // enough.
    TestSupport::frames(m_stage.get(), Face_LL_Dictation::CountdownFrames - 2);
    QVERIFY(!m_run->runStarted());
    TestSupport::frames(m_stage.get(), 2);
    QVERIFY(m_run->runStarted());
    QCOMPARE(clip->currentFrame(), 1);
    QVERIFY(!clip->isPlaying());
    QVERIFY(!m_run->part(u"mc_Tips"_s)->isVisible());
    QVERIFY(m_run->part(u"mc_Show"_s)->isVisible());
    QVERIFY(m_run->part(u"mc_Isolation"_s)->isVisible());
    // Nothing has ended this sound, so only the first part of the prompt, the phrase, is on the
    // list.
    QCOMPARE(playedBytes(), QByteArrayList{phraseSound(u"学习"_s)});
}

void TestLLDictation::startButtonStartsOnce()
{
    show(twelve());
    start();
    auto *clip = m_run->part<MovieClip>(u"mc_Tips.mc_Time"_s);
    QVERIFY(!clip->isPlaying());
    // Twice the countdown's length passes, so a clip that went on after the button would reach its
    // end here and start the run again.
    TestSupport::frames(m_stage.get(), Face_LL_Dictation::CountdownFrames * 2);
    // One prompt, of the first word.
    QCOMPARE(playedBytes(), QByteArrayList{phraseSound(u"学习"_s)});
    QCOMPARE(m_run->int_Listen_Num, 0);
}

void TestLLDictation::promptAndWait_data()
{
    // wordState and wordsState replace the first word's two loaded flags: 1 lets the recording be
    // played, 0 or 2 has the run skip it. played is the whole prompt and waitMs the answer wait
    // after it.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("wordState");
    QTest::addColumn<int>("wordsState");
    QTest::addColumn<QByteArrayList>("played");
    QTest::addColumn<int>("waitMs");
    const QByteArray words = phraseSound(u"学习"_s);
    const QByteArray word = u"word 学"_s.toUtf8();
    const QByteArray link = Sound::fromLibrary(u"ll_Sound_De"_s).bytes();
    QTest::newRow("character mode") << 1 << u"学习"_s << 1 << 1 << QByteArrayList{words, link, word} << 500;
    QTest::newRow("phrase recording given up: the linking sound first")
        << 1 << u"学习"_s << 1 << 2 << QByteArrayList{link, word} << 500;
    QTest::newRow("both given up: the linking sound alone") << 1 << u"学习"_s << 2 << 0 << QByteArrayList{link} << 500;
    // Phrase mode reads the phrase alone, and its wait grows with the length: four characters give
    // 2000 ms, the two in the next row 1000.
    QTest::newRow("phrase mode, a four-character phrase")
        << 2 << u"学习用品"_s << 1 << 1 << QByteArrayList{phraseSound(u"学习用品"_s)} << 2000;
    QTest::newRow("phrase mode, phrase given up: the wait at once")
        << 2 << u"学习"_s << 1 << 2 << QByteArrayList{} << 1000;
}

void TestLLDictation::promptAndWait()
{
    QFETCH(int, mode);
    QFETCH(QString, phrase);
    QFETCH(int, wordState);
    QFETCH(int, wordsState);
    QFETCH(QByteArrayList, played);
    QFETCH(int, waitMs);
    // The expected lists take this sound's bytes from the same library, so its absence would not
    // show in the comparison by itself.
    QVERIFY2(!Sound::fromLibrary(u"ll_Sound_De"_s).isNull(), "the built-in linking sound is built");
    // show() is not used here because it refills the set with every flag at 1; the flags have to
    // change between the filling and the showing.
    fillRunSet({{1, u"学"_s, phrase}, {2, u"看"_s, u"看书"_s}});
    V::LL_Exam_WordSound_Success[0] = wordState;
    V::LL_Exam_WordsSound_Success[0] = wordsState;
    V::LL_StudyDetail = mode;
    m_run = showScreen(new Face_LL_Dictation, 1);
    start();
    auto *icon = m_run->part<MovieClip>(u"mc_Show.mc_Sound"_s);
    // The icon moves only when there is something to hear: in the last row played is empty and it
    // must stand still from the start.
    QCOMPARE(icon->isPlaying(), !played.isEmpty());
    endPrompt();
    QCOMPARE(playedBytes(), played);
    QVERIFY(!icon->isPlaying());
    QCOMPARE(icon->currentFrame(), 1);
    QCOMPARE(m_run->int_Listen_Waiting, 1);

    // One millisecond short and then exactly on the limit, which pins the wait to waitMs itself.
    m_clock->advance(waitMs - 1);
    QVERIFY(!hintShown());
    QCOMPARE(m_run->int_HasCheck, 0);
    m_clock->advance(1);
    QVERIFY(hintShown());
    QCOMPARE(m_run->int_HasCheck, 1);
    QCOMPARE(m_run->int_Listen_Waiting, 0);
    // Listening waits for a knock or a tap, however long.
    m_clock->advance(60000);
    QCOMPARE(m_run->int_Listen_Num, 0);
    knock();
    QCOMPARE(m_run->int_Listen_Num, 1);
    QCOMPARE(counter(), u"2/2"_s);
    QVERIFY(!hintShown());
}

void TestLLDictation::knockOnlyWhenListening()
{
    show(twelve());
    start();
    // During the prompt and during the answer wait a knock is not listened to.
    knock();
    QCOMPARE(m_run->int_Listen_Num, 0);
    endPrompt();
    knock();
    m_clock->advance(Face_LL_Dictation::AnswerWaitMs - 1);
    knock();
    QCOMPARE(m_run->int_Listen_Num, 0);
    m_clock->advance(1);
    knock();
    QCOMPARE(m_run->int_Listen_Num, 1);
    QCOMPARE(TestSoundChannel::sounds().last().bytes(), phraseSound(u"看书"_s));
    // The report of two knocks steps one word as well; the detector is
    // disarmed until the next wait is over.
    knock();
    QCOMPARE(m_run->int_Listen_Num, 1);
    toListening();
    emit m_run->knn_Check->complete(u"2,800"_s);
    QCOMPARE(m_run->int_Listen_Num, 2);
    QCOMPARE(counter(), u"3/12"_s);
}

void TestLLDictation::doubleTap_data()
{
    QTest::addColumn<int>("on");   // word index, from 0
    QTest::addColumn<int>("back"); // the word read again
    // The step back is on - 1, but not below 0: index 3 goes to 2, index 0 stays where it is.
    QTest::newRow("word 1 reads word 1 again") << 0 << 0;
    QTest::newRow("word 4 reads word 3") << 3 << 2;
}

void TestLLDictation::doubleTap()
{
    QFETCH(int, on);
    QFETCH(int, back);
    const QList<Word> words = twelve();
    show(words);
    start();
    tapTo(on);
    toListening();
    tapSurface();
    // During the tap wait nothing plays and no knock is heard.
    QVERIFY(!TestSoundChannel::playing());
    // toListening() left this at 1, so the 0 shows that the first tap alone turns listening off,
    // before it is known whether a second one follows.
    QCOMPARE(m_run->int_HasCheck, 0);
    knock();
    QCOMPARE(m_run->int_Listen_Num, on);
    const qsizetype before = TestSoundChannel::played().size();
    // The second tap lands just before the wait runs out and still has to make a double tap.
    m_clock->advance(Face_LL_Dictation::TapWaitMs - 1);
    tapSurface();
    QCOMPARE(m_run->int_Listen_Num, back);
    QCOMPARE(m_run->int_Click_Num, 0);
    // Exactly one more sound: going back starts one prompt, and the first tap must not have
    // started another.
    QCOMPARE(TestSoundChannel::played().size(), before + 1);
    QCOMPARE(TestSoundChannel::sounds().last().bytes(), phraseSound(words.at(back).words));
    QCOMPARE(counter(), u"%1/12"_s.arg(back + 1));
    // The cancelled tap wait steps nothing later.
    m_clock->advance(Face_LL_Dictation::TapWaitMs * 2);
    QCOMPARE(m_run->int_Listen_Num, back);
}

void TestLLDictation::thirdTapIsAFirstTap()
{
    show(twelve());
    start();
    tapTo(2);
    // From index 2 the pair goes back to 1 and is used up. The third tap therefore opens a wait of
    // its own: nothing moves until TapWaitMs is over, then the run steps on to 2.
    tapSurface();
    tapSurface();
    QCOMPARE(m_run->int_Listen_Num, 1);
    tapSurface();
    QCOMPARE(m_run->int_Listen_Num, 1);
    m_clock->advance(Face_LL_Dictation::TapWaitMs);
    QCOMPARE(m_run->int_Listen_Num, 2);
}

void TestLLDictation::singleTapOnTheLastWord()
{
    QList<Word> words = twelve().mid(0, 3);
    show(words);
    start();
    tapTo(2);
    // Index 2 is the last of three words. The tap still gets its full wait for a second one, and
    // the register screen that follows includes this word, because it has been stepped past.
    tapSurface();
    m_clock->advance(Face_LL_Dictation::TapWaitMs - 1);
    QVERIFY(!m_run->sprite_AnswerOver);
    m_clock->advance(1);
    QCOMPARE(registered(), (QList<int>{1, 2, 3}));
    QVERIFY(m_run->runEnded());
    QCOMPARE(m_clock->pendingTimers(), 0);
}

void TestLLDictation::backKeyHandsOverWordsBefore()
{
    show(twelve());
    start();
    // Four steps put the run on word 5. The word being read when the key is pressed has not been
    // stepped past, so it is not registered.
    for (int i = 0; i < 4; ++i) {
        toListening();
        knock();
    }
    QCOMPARE(counter(), u"5/12"_s);
    m_key->press();
    QCOMPARE(registered(), (QList<int>{1, 2, 3, 4}));
    const DictationOverData data = m_run->FunAssOverData();
    QCOMPARE(data.overwordnum, 4);
    QCOMPARE(data.overwords, (QStringList{u"学习"_s, u"看书"_s, u"天空"_s, u"大小"_s}));
    QCOMPARE(data.overword, (QStringList{u"学"_s, u"看"_s, u"天"_s, u"大"_s}));
    QCOMPARE(data.overpinyin, (QStringList{u"py1"_s, u"py2"_s, u"py3"_s, u"py4"_s}));
    QCOMPARE(data.overwordsys, (QList<int>{2, 1, 2, 1}));
    QCOMPARE(data.entertype, 1);
    // The register screen has the key now: it leaves, and so does the run.
    QCOMPARE(m_events, QStringList());
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestLLDictation::tapThenBackKeyOneRegister()
{
    show(twelve());
    start();
    tapTo(1);
    // This tap's wait is still open when the key comes, so word 2 has been tapped but not stepped
    // past, and only id 1 is handed over.
    tapSurface();
    m_key->press();
    const qsizetype played = TestSoundChannel::played().size();
    QVERIFY(m_run->sprite_AnswerOver);
    QCOMPARE(registered(), QList<int>{1});
    // The arrow too is the run's no more.
    m_run->FunExit();
    // Goes well beyond the tap wait; had the key not cancelled it, the step would come now and
    // read another word behind the register screen.
    m_clock->advance(Face_LL_Dictation::TapWaitMs * 2);
    const QList<DisplayObject *> shown = m_run->children();
    QCOMPARE(std::count_if(shown.cbegin(), shown.cend(),
                           [](DisplayObject *child) { return qobject_cast<Face_LL_Dictation_Over *>(child); }),
             1);
    QCOMPARE(TestSoundChannel::played().size(), played);
    QVERIFY(!TestSoundChannel::playing());
    QCOMPARE(registered(), QList<int>{1});
}

void TestLLDictation::secondsIncludeTheCountdown()
{
    show(twelve());
    // 3000 ms of countdown, 500 of answer wait inside toListening() and 1500 on the second word
    // make 5 seconds; counted from the start button it would be 2.
    m_clock->advance(3000);
    start();
    toListening();
    knock();
    m_clock->advance(1500);
    m_key->press();
    QVERIFY(m_run->sprite_AnswerOver);
    QCOMPARE(m_run->sprite_AnswerOver->int_Use_Time, 5);
    QCOMPARE(m_run->FunAssOverData().usetime, 5);
    // Time spent on the register screen is not added to the run's seconds.
    m_clock->advance(5000);
    QCOMPARE(m_run->int_Use_Time, 5);
}

void TestLLDictation::leftDuringCountdownReturnsAtOnce()
{
    show(twelve());
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(!m_run->sprite_AnswerOver);
    // A whole countdown is stepped after leaving, so a clip still running would start the first
    // prompt here.
    TestSupport::frames(m_stage.get(), Face_LL_Dictation::CountdownFrames);
    QVERIFY(TestSoundChannel::played().isEmpty());
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(m_service->requests().size(), 0);
}

void TestLLDictation::emptyRunSetReturnsAtOnce()
{
    show({});
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(TestSoundChannel::played().isEmpty());
}

void TestLLDictation::removalStopsEverything()
{
    show(twelve());
    start();
    // Leaves a tap wait open at the moment of removal. The object still exists after FunRemove(),
    // so the test can go on to knock and read its index.
    tapSurface();
    m_run->FunRemove();
    QVERIFY(!m_run->screen());
    QVERIFY(!TestSoundChannel::playing());
    QCOMPARE(m_clock->pendingTimers(), 0);
    knock();
    m_clock->advance(Face_LL_Dictation::TapWaitMs);
    QCOMPARE(m_run->int_Listen_Num, 0);
    // Being removed is not the same as leaving: no FunExit is reported.
    QCOMPARE(m_events, QStringList());
}

QUELVA_TEST_MAIN(TestLLDictation)
#include "tst_ll_dictation.moc"
