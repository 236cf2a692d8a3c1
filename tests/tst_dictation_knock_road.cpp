// Paper dictation through the real screens against the stand-in service's
// demo: a lesson's "听写" reads its words, knocks written into the pipe that
// is the private sound server's microphone (scripts/with-pulse.sh) step
// through them, the register screen takes a mark and its upload goes up
// before the lesson shows again; the wrong-word book's "听写" steps by taps
// and its upload shows in the book; a run left before its first word sends
// nothing; without a usable microphone taps alone step, and nothing says so.
#include "HomePage/Face/Face_HomePage.h"
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Face/Face_LL_Dictation.h"
#include "LanguageListen/Face/Face_LL_Dictation_Over.h"
#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_KnnSound.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/DemoRoadFixture.h"
#include "support/PipeMicrophone.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

const QString UploadRun = u"user.DX_UplTx"_s;
const QString BookBatch = u"user.CT_GetTopicsTxExc"_s;
const QString BookUpload = u"user.DX_UplTopics4Txct"_s;
const QString TapSurface = u"mc_Isolation"_s;
const QString StartButton = u"mc_Tips.btn_Start"_s;
const QString RegisterButton = u"btn_Register"_s;
// The demo lesson 小蝌蚪找妈妈's unpassed words: passed ones are not shown.
const QList<int> LessonRun = {201102, 201104, 201105, 201106};
constexpr int HeardMs = 10000;

} // namespace

class TestDictationKnockRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lessonByKnocks();
    void bookByTaps();
    void leftBeforeFirstWord_data();
    void leftBeforeFirstWord();
    void noUsableMicrophone_data();
    void noUsableMicrophone();

private:
    Face_LL_Detail *openDictation();
    Face_LL_Course_WordsList *openLesson();
    // Every exchange over, stepping the clock over the bound of loads that
    // never end.
    [[nodiscard]] bool settleLoads();
    // Taps a run button and waits for the dictation to show.
    Face_LL_Dictation *startDictation(DisplayObject *button);
    // Waits for the current word's prompt and answer wait to be over, so the
    // dictation listens for a knock.
    [[nodiscard]] bool listening(Face_LL_Dictation *dictation);
    // A knock on the table, heard through the pipe: a short burst, then the
    // span of silence that ends it.
    void knock(PipeMicrophone &pipe, Face_LL_Dictation *dictation);
    // One tap on the tap surface, then its wait: the next word.
    void tapOn(Face_LL_Dictation *dictation);
    // No dialog anywhere on the stage.
    bool anyTips() const;
};

void TestDictationKnockRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock);
}

void TestDictationKnockRoad::init()
{
    QVERIFY(setUpRoad());
    TestSoundChannel::install(true);
}

void TestDictationKnockRoad::cleanup()
{
    if (m_stage)
        QVERIFY(settleLoads());
    tearDownRoad();
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
    Microphone::setFactory({});
}

Face_LL_Detail *TestDictationKnockRoad::openDictation()
{
    if (!openHub())
        return nullptr;
    DisplayObject *door = shown<Face_HomePage>()->part(u"btn_LanguageListen"_s);
    if (!door)
        return nullptr;
    tap(door);
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    if (!settleLoads())
        return nullptr;
    return shown<Face_LL_Detail>();
}

Face_LL_Course_WordsList *TestDictationKnockRoad::openLesson()
{
    Face_LL_Detail *hub = openDictation();
    if (!hub)
        return nullptr;
    tap(hub->arr_Course_Movie.value(0));
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(); }, WaitMs))
        return nullptr;
    return shown<Face_LL_Course_WordsList>();
}

bool TestDictationKnockRoad::settleLoads()
{
    for (int turn = 0; turn < 6; ++turn) {
        if (TestSupport::endExchanges(WaitMs / 4))
            return true;
        m_clock->advance(Settings::current().mediaTimeoutMs);
    }
    return TestSupport::endExchanges(WaitMs);
}

Face_LL_Dictation *TestDictationKnockRoad::startDictation(DisplayObject *button)
{
    tap(button);
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Dictation>() && !Show_Loading::isShown(); }, WaitMs * 3))
        return nullptr;
    return shown<Face_LL_Dictation>();
}

bool TestDictationKnockRoad::listening(Face_LL_Dictation *dictation)
{
    if (!QTest::qWaitFor([dictation] { return dictation->int_Listen_Waiting == 1; }, WaitMs))
        return false;
    m_clock->advance(Face_LL_Dictation::AnswerWaitMs);
    return dictation->int_HasCheck == 1;
}

void TestDictationKnockRoad::knock(PipeMicrophone &pipe, Face_LL_Dictation *dictation)
{
    auto *microphone = dictation->knn_Check->findChild<Microphone *>();
    QVERIFY(microphone);
    QSignalSpy started(microphone, &Microphone::soundStart);
    pipe.burst(120, 0.9f);
    QVERIFY(started.wait(HeardMs));
    // The burst is over once a quiet block follows it; the span of silence
    // after that ends the sound as one knock.
    QTRY_VERIFY_WITH_TIMEOUT(microphone->activityLevel() <= Face_LL_Dictation::KnockLevel, HeardMs);
    m_clock->advance(Face_LL_Dictation::KnockSpan);
}

void TestDictationKnockRoad::tapOn(Face_LL_Dictation *dictation)
{
    tap(dictation->part(TapSurface));
    m_clock->advance(Face_LL_Dictation::TapWaitMs);
}

bool TestDictationKnockRoad::anyTips() const
{
    return !m_stage->root()->findChildren<Face_Tips *>().isEmpty();
}

void TestDictationKnockRoad::lessonByKnocks()
{
    if (PipeMicrophone::path().isEmpty())
        QSKIP("no private sound server: run through scripts/with-pulse.sh with pulseaudio installed");
    PipeMicrophone pipe;
    QVERIFY(pipe.open());
    Face_LL_Course_WordsList *list = openLesson();
    QVERIFY(list);
    QPointer<Face_LL_Dictation> dictation = startDictation(list->dictationButton());
    QVERIFY(dictation);
    QCOMPARE(dictation->int_Enter_Type, int(Listen_EnterType::WordList));
    QCOMPARE(dictation->arr_Exam_Id, LessonRun);
    auto *microphone = dictation->knn_Check->findChild<Microphone *>();
    QVERIFY(microphone);
    QSignalSpy blocks(microphone, &Microphone::samples);
    QTRY_VERIFY_WITH_TIMEOUT(!blocks.isEmpty(), HeardMs);
    QSignalSpy knocks(dictation->knn_Check, &Ass_KnnSound::complete);

    tap(dictation->part(StartButton));
    for (int word = 0; word < LessonRun.size(); ++word) {
        QCOMPARE(dictation->int_Listen_Num, word);
        QVERIFY(listening(dictation));
        if (word == 0) {
            // The first word's prompt: its phrase, the linking sound, its character.
            const QList<Sound> played = TestSoundChannel::sounds();
            QVERIFY(played.size() >= 3);
            QCOMPARE(played.at(0).bytes(), dictation->arr_Exam_WordsSound.first()->bytes());
            QCOMPARE(played.at(1).bytes(), Sound::fromLibrary(u"ll_Sound_De"_s).bytes());
            QCOMPARE(played.at(2).bytes(), dictation->arr_Exam_WordSound.first()->bytes());
        }
        knock(pipe, dictation);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(knocks.count(), word + 1);
        QVERIFY2(knocks.last().at(0).toString().startsWith(u"1,"_s), qPrintable(knocks.last().at(0).toString()));
    }

    QPointer<Face_LL_Dictation_Over> over = dictation->sprite_AnswerOver;
    QVERIFY(over);
    QCOMPARE(over->arr_Exam_Word_Id, LessonRun);
    QVERIFY(m_service->requests(UploadRun).isEmpty());
    tap(over->arr_Exam_Item.at(1));
    QCOMPARE(over->int_Correct_Rate, 75);
    tap(over->part(RegisterButton));

    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QTRY_VERIFY(!dictation);
    QCOMPARE(m_service->requests(UploadRun).size(), 1);
    const RecordedRequest sent = m_service->requests(UploadRun).first();
    QCOMPARE(TestSupport::field(sent, u"txlx"_s), u"0"_s);
    QCOMPARE(TestSupport::field(sent, u"id"_s), u"201"_s);
    QCOMPARE(TestSupport::field(sent, u"firstletterid"_s), u"20111"_s);
    const QList<TestSupport::Fields> items = TestSupport::groups(sent, u"item"_s);
    QCOMPARE(items.size(), LessonRun.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(TestSupport::field(items.at(i), u"topicid"_s), QString::number(LessonRun.at(i)));
        QCOMPARE(TestSupport::field(items.at(i), u"wrongcnt"_s), i == 1 ? u"1"_s : u"0"_s);
    }
    // The word marked wrong went into the book.
    QCOMPARE(V::LL_WrongExam_Id.first(), 201104);
}

// The book with its passed words shown: its dictation runs them last; the
// passed 头顶, marked wrong, is unpassed in the book and at the service.
void TestDictationKnockRoad::bookByTaps()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_Wrong);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Wrong_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QPointer<Face_LL_Wrong_WordsList> book = shown<Face_LL_Wrong_WordsList>();
    tap(book->passSwitch());
    QTRY_COMPARE(V::LL_HasShow_Pass, 1);
    QVERIFY(waitIdle());

    QPointer<Face_LL_Dictation> dictation = startDictation(book->dictationButton());
    QVERIFY(dictation);
    QCOMPARE(dictation->int_Enter_Type, int(Listen_EnterType::WrongBook));
    QCOMPARE(TestSupport::field(m_service->requests(BookBatch).last(), u"getpass"_s), u"1"_s);
    QCOMPARE(dictation->arr_Exam_Id, (QList<int>{201102, 201113, 201132, 201136, 9001, 201105, 201133}));
    tap(dictation->part(StartButton));
    while (!dictation->sprite_AnswerOver) {
        const int at = dictation->int_Listen_Num;
        QVERIFY(listening(dictation));
        tapOn(dictation);
        QCOMPARE(dictation->int_Listen_Num, at + 1);
    }
    QPointer<Face_LL_Dictation_Over> over = dictation->sprite_AnswerOver;
    const int topHead = int(over->arr_Exam_Word_Id.indexOf(201105));
    QCOMPARE(topHead, 5);
    tap(over->arr_Exam_Item.at(topHead));
    tap(over->part(RegisterButton));

    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Wrong_WordsList>() && !Show_Loading::isShown(), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(BookUpload);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), u"txlx"_s), u"0"_s);
    const QList<TestSupport::Fields> items = TestSupport::groups(sent.first(), u"item"_s);
    QCOMPARE(items.size(), 7);
    QCOMPARE(TestSupport::field(items.at(topHead), u"pass"_s), u"0"_s);
    // The book on show holds 头顶 unpassed, the other passed word as it was.
    Face_LL_Wrong_WordsList *back = shown<Face_LL_Wrong_WordsList>();
    const auto passOf = [back](int id) { return back->arr_WrongExam_Pass.value(back->arr_WrongExam_Id.indexOf(id), -1); };
    QCOMPARE(passOf(201105), 0);
    QCOMPARE(passOf(201133), 1);

    // Loaded again, the book holds what the service stored.
    QVERIFY(waitIdle());
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    V::LL_WrongExam_Pass.fill(-1);
    CallCounts reload;
    new Net_LL_Wrong(reload.success(), reload.failure());
    QTRY_COMPARE_WITH_TIMEOUT(reload.successes, 1, WaitMs);
    const auto storedPass = [](int id) { return V::LL_WrongExam_Pass.value(V::LL_WrongExam_Id.indexOf(id), -1); };
    QCOMPARE(storedPass(201105), 0);
    QCOMPARE(storedPass(201133), 1);
}

void TestDictationKnockRoad::leftBeforeFirstWord_data()
{
    QTest::addColumn<bool>("started");
    QTest::newRow("during the countdown") << false;
    QTest::newRow("during the first prompt") << true;
}

// The register screen, given no word, closes at once.
void TestDictationKnockRoad::leftBeforeFirstWord()
{
    QFETCH(bool, started);
    Face_LL_Course_WordsList *list = openLesson();
    QVERIFY(list);
    QPointer<Face_LL_Dictation> dictation = startDictation(list->dictationButton());
    QVERIFY(dictation);
    if (started)
        tap(dictation->part(StartButton));
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QTRY_VERIFY(!dictation);
    QVERIFY(settleLoads());
    QVERIFY(m_service->requests(UploadRun).isEmpty());
    QVERIFY(!anyTips());
}

void TestDictationKnockRoad::noUsableMicrophone_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("none") << int(Microphone::State::None);
    QTest::newRow("muted") << int(Microphone::State::Muted);
}

void TestDictationKnockRoad::noUsableMicrophone()
{
    QFETCH(int, state);
    TestMicrophone::install(Microphone::State(state));
    Face_LL_Course_WordsList *list = openLesson();
    QVERIFY(list);
    QPointer<Face_LL_Dictation> dictation = startDictation(list->dictationButton());
    QVERIFY(dictation);
    tap(dictation->part(StartButton));
    while (!dictation->sprite_AnswerOver) {
        const int at = dictation->int_Listen_Num;
        QVERIFY(listening(dictation));
        QVERIFY(!anyTips());
        tapOn(dictation);
        QCOMPARE(dictation->int_Listen_Num, at + 1);
    }
    QCOMPARE(dictation->sprite_AnswerOver->arr_Exam_Word_Id, LessonRun);
    QVERIFY(!anyTips());
    tap(dictation->sprite_AnswerOver->part(RegisterButton));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(UploadRun).size(), 1);
}

QUELVA_TEST_MAIN(TestDictationKnockRoad)
#include "tst_dictation_knock_road.moc"
