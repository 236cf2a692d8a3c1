// Redo batches over loopback: the request, each question's picture and then
// its voice note loaded one at a time, what a failed or endless load does to
// the batch; and the redo controllers: which screen a batch opens on, where
// leaving goes, and turning to the other orientation and back.
#include "DivozOdedur/Face/Face_WK_PatExam_H.h"
#include "DivozOdedur/Face/Face_WK_PatExam_S.h"
#include "DivozOdedur/Net/Net_WK_PatExam.h"
#include "DivozOdedur/Show/RedoStart.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Show/Show_WK_PatExam_H.h"
#include "DivozOdedur/Show/Show_WK_PatExam_S.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Clock.h"
#include "Platform/Sound.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QtTest>

using namespace Qt::StringLiterals;
using V = Var_DivozOdedur;

namespace {
// Bounds of two sorts. WaitMs is real time, the longest a poll may take before the test fails.
// MediaTimeoutMs is counted on the test clock, so a load that never ends reaches its 3000 ms in
// one advance() call and not by waiting.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = 5000;
constexpr int MediaTimeoutMs = 3000;
const QString Tag = u"user.CT_GetTopics"_s;
const QString TurnTag = u"user.CT_UpdScreen"_s;

// The first bytes of an MPEG audio file: a frame header, then silence.
const QByteArray Mp3 = QByteArray::fromHex("fff3400400000000") + QByteArray(200, '\0');

// One flat colour, so pixel (0, 0) is enough to tell which picture came back. PNG is lossless,
// which is what lets the tests compare that pixel for equality.
QByteArray png(const QColor &colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Questions count from 0 and paths from 1: question 0 is /ct/pic1.png. batchLoads() reads the
// number back as the single character before the dot, so these paths suit it for at most nine
// questions.
QString picturePath(int question) { return u"/ct/pic%1.png"_s.arg(question + 1); }
QString soundPath(int question) { return u"/ct/note%1.mp3"_s.arg(question + 1); }

// What a batch's callbacks saw: the batch as the caller takes it.
struct Outcome
{
    // Both callbacks are counted, not just flagged, so a batch that reports twice, or reports
    // success and failure, shows up as calls() != 1.
    int successes = 0;
    int failures = 0;
    // Filled in the success callback only; after a failure it is still the default batch.
    KeyExamData batch;
    // Set from what start() returns and read by the success callback. It turns null by itself when
    // the request is deleted.
    QPointer<Net_WK_PatExam> request;
    int calls() const { return successes + failures; }
};

// A loaded batch of three questions of three kinds, without voice notes.
KeyExamData threeQuestions()
{
    // The lists run in parallel: index q in each of them is the same question, and examnum says
    // how many count. A test may lower examnum and leave the lists longer, as opensByOrientation()
    // does.
    KeyExamData batch;
    batch.examnum = 3;
    batch.examid = {11, 12, 13};
    batch.exampass = {0, 1, 0};
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    batch.exampicture = {picture, picture, picture};
    batch.examsound = {nullptr, nullptr, nullptr};
    // 2 goes with a null entry in examsound, 1 with a loaded voice note; batchRequestAndItems()
    // checks the same pairing on a batch that was really loaded.
    batch.examsoundsuccess = {2, 2, 2};
    batch.examgestures = {QString(), QString(), QString()};
    batch.examquestiontype = {0, 1, 2};
    batch.examanswer = {2, 0, -1};
    batch.examexplain = {QString(), QString(), QString()};
    return batch;
}

// What a redo screen holds once the pupil has got that far.
template<class Face>
void answered(Face *face, int useTime, int nowAnswer, const QList<int> &marks)
{
    // Written straight into the screen's fields, with no taps played. Turning has to pick up these
    // three values from the screen for the next one to open with them.
    face->int_Use_Time = useTime;
    face->int_Now_Answer = nowAnswer;
    face->arr_Answer_Result = marks;
}

// Puts the whole progress into one string, so a single compare covers it and a mismatch prints
// readably: 40 seconds, question 2 and marks 1, 2, 0 give "40s at 2 [1,2,0]".
QString progressText(const RedoProgress &progress)
{
    QStringList marks;
    for (const int mark : progress.answerresult)
        marks << QString::number(mark);
    return u"%1s at %2 [%3]"_s.arg(progress.usetime).arg(progress.nowanswer).arg(marks.join(u','));
}
} // namespace

class TestWkRedo : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void batchRequestAndItems();
    void batchLoads_data();
    void batchLoads();
    void failedSecondVoiceNoteOpensAllThree();
    void callerGoneMidwayHearsNothing();

    void opensByOrientation_data();
    void opensByOrientation();
    void leaving_data();
    void leaving();
    void turningTwiceKeepsQuestionAndMarks();

private:
    // Starts the request and returns at once; the test then polls the returned Outcome.
    Outcome *startBatch(int course, int count, int getpass);
    QStringList mediaRequested() const;
    // The screen on show, as a redo screen of that kind; null when it is none.
    template<class Face>
    static Face *shownRedo()
    {
        // qobject_cast gives null both for an empty stage and for a screen of another class, so
        // callers need no separate check.
        return qobject_cast<Face *>(Show_Face::sprite_Show.data());
    }

    // Obtained once for the whole run and not reset between tests. Its time only adds up, so tests
    // advance it by an interval and don't rely on an absolute reading.
    TestClock *m_clock = nullptr;
    // Made afresh for each test. The controllers end up below it, which is how the tests find and
    // count them with findChildren().
    QObject *m_owner = nullptr;
    // A member and not a local, so a callback that arrives after the test function has returned
    // still writes to live counters.
    CallCounts m_callerCalls;
};

void TestWkRedo::initTestCase()
{
    using TestSupport::Device;
    // The loaders' bounds run on a clock that moves only when told.
    m_clock = TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock).clock;
}

void TestWkRedo::init()
{
    QVERIFY(setUp(TimeoutMs));
    // Taken as a copy, changed in one field and put back, so the other settings keep the values
    // they had.
    Settings settings = Settings::current();
    settings.mediaTimeoutMs = MediaTimeoutMs;
    Settings::setCurrent(settings);
    QVERIFY(setUpStage());
    // The same id is expected as the uid field in the requests the tests look at.
    signIn(u"ss-7"_s);
    // The overview is loaded: a real overview controller sends nothing.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    // These are statics and outlast a test. leaving() sets them to other values, and
    // turningTwiceKeepsQuestionAndMarks() counts on starting in portrait (screen type 0) without
    // setting it.
    V::Key_HasStart = 0;
    V::Key_NowShow = 0;
    V::Key_List_Num = 0;
    V::WK_HandlePat_ScreenType = 0;
    V::WK_Pat_ShowSubject = WK_Subject::Math;
    m_owner = new QObject(this);
}

void TestWkRedo::cleanup()
{
    // The controllers take their screens down with them.
    for (ScreenController *controller : m_owner->findChildren<ScreenController *>())
        controller->FunRemove();
    // The owner goes before the checks below, so they also cover requests begun by controllers
    // during the test.
    delete m_owner;
    m_owner = nullptr;
    QVERIFY(waitEnded(WaitMs));
    QVERIFY(allAnswered());
    tearDown();
}

Outcome *TestWkRedo::startBatch(int course, int count, int getpass)
{
    Outcome *result = outcome();
    // The request is stored only when start() returns, while the success callback reads it through
    // result->request. This relies on the callback coming later, from the event loop, and never
    // from inside start().
    result->request = start<Net_WK_PatExam>(
        course, count, getpass,
        [result] {
            ++result->successes;
            // The batch is copied out inside the callback, while the request still exists; a test
            // that looked later might find the pointer null.
            result->batch = result->request->FunBatch();
        },
        [result] { ++result->failures; });
    return result;
}

// Everything the service was asked for outside the API path, in the order recorded. Repeats are
// kept, so a load asked for twice would be seen.
QStringList TestWkRedo::mediaRequested() const
{
    QStringList paths;
    for (const RecordedRequest &request : m_service->requests())
        if (request.path != StandInService::apiPath())
            paths << request.path;
    return paths;
}

void TestWkRedo::batchRequestAndItems()
{
    // Red and blue differ on purpose of the check below: swapped pictures would fail it, where two
    // equal ones would not.
    m_service->scriptPath(picturePath(0), StandInReply::raw(png(Qt::red), "image/png"));
    m_service->scriptPath(picturePath(1), StandInReply::raw(png(Qt::blue), "image/png"));
    m_service->scriptPath(soundPath(0), StandInReply::raw(Mp3, "audio/mpeg"));
    const QString base = m_service->baseUrl();
    // %1 is the service's base address and stands in all three media links; %2 and %3 are the
    // first question's picture and voice note, %4 the second's picture. All four are filled in one
    // arg() call, so text already put in is not searched for place markers again.
    m_service->script(
        Tag, StandInReply::success(
                 u"<item><topicid>41</topicid><pass>1</pass><imgdeal>3*300*1,2,3,4</imgdeal>"
                 "<questiontype>0</questiontype><answer>3</answer><dcrbtxt>第三个</dcrbtxt>"
                 "<imgpath>%1%2</imgpath><mp3path>%1%3</mp3path></item>"
                 // No kind and no answer: the pupil marks it.
                 "<item><topicid>42</topicid><pass>0</pass><imgdeal></imgdeal>"
                 "<imgpath>%1%4</imgpath><mp3path></mp3path></item>"_s.arg(base, picturePath(0), soundPath(0),
                                                                          picturePath(1))));
    Outcome *result = startBatch(WK_Subject::English, 10, 1);
    // Waits for either callback, so a failing batch ends the wait at once; the next line then
    // tells which of the two it was.
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);

    const QList<RecordedRequest> sent = this->sent(Tag);
    QCOMPARE(sent.size(), 1);
    // Compared as a list, so the order of the fields counts as well as their values.
    const QList<QPair<QString, QString>> fields{
        {u"uid"_s, u"ss-7"_s}, {u"course"_s, u"3"_s}, {u"cntpertime"_s, u"10"_s}, {u"getpass"_s, u"1"_s}};
    QCOMPARE(sent.first().fields, fields);

    const KeyExamData &batch = result->batch;
    QCOMPARE(batch.examnum, 2);
    QCOMPARE(batch.examid, (QList<int>{41, 42}));
    QCOMPARE(batch.exampass, (QList<int>{1, 0}));
    // The imgdeal text arrives unchanged and unsplit, and an empty element still takes its place
    // in the list, keeping the indexes in step.
    QCOMPARE(batch.examgestures, (QStringList{u"3*300*1,2,3,4"_s, QString()}));
    // The second item has neither a questiontype nor an answer element, and both read as -1. That
    // keeps a missing kind apart from kind 0, which the first question has.
    QCOMPARE(batch.examquestiontype, (QList<int>{0, -1}));
    QCOMPARE(batch.examanswer, (QList<int>{3, -1}));
    QCOMPARE(batch.examexplain, (QStringList{u"第三个"_s, QString()}));
    QCOMPARE(batch.exampicture.size(), 2);
    QCOMPARE(batch.exampicture.at(0).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(batch.exampicture.at(1).pixelColor(0, 0), QColor(Qt::blue));
    // The first question's note was loaded (1). The second has an empty mp3path, gets 2 and a null
    // sound, and the batch still succeeds.
    QCOMPARE(batch.examsoundsuccess, (QList<int>{1, 2}));
    QVERIFY(batch.examsound.at(0));
    QCOMPARE(batch.examsound.at(0)->bytes(), Mp3);
    QVERIFY(!batch.examsound.at(1));
}

void TestWkRedo::batchLoads_data()
{
    // Per question what its picture and voice note do: ok, fail, never
    // (the host keeps the load open) or none (no voice note).
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QList<int>>("soundStates");
    // The pictures and voice notes asked for, in order: p<n> and s<n>.
    QTest::addColumn<QStringList>("asked");

    // Only the second state becomes 2. The requests show that loading went on to p3 and s3 after
    // the failure.
    QTest::newRow("a failed second voice note keeps three questions")
        << false << QStringList{u"ok"_s, u"ok"_s, u"ok"_s} << QStringList{u"ok"_s, u"fail"_s, u"ok"_s} << true
        << QList<int>{1, 2, 1} << QStringList{u"p1"_s, u"s1"_s, u"p2"_s, u"s2"_s, u"p3"_s, u"s3"_s};
    QTest::newRow("without voice notes only pictures")
        << false << QStringList{u"ok"_s, u"ok"_s} << QStringList{u"none"_s, u"none"_s} << true << QList<int>{2, 2}
        << QStringList{u"p1"_s, u"p2"_s};
    // Unlike a voice note, a picture is needed: the list stops at p2, with neither s2 nor p3 asked
    // for, and the batch fails.
    QTest::newRow("a failed second picture fails the batch")
        << false << QStringList{u"ok"_s, u"fail"_s, u"ok"_s} << QStringList{u"ok"_s, u"ok"_s, u"ok"_s} << false
        << QList<int>() << QStringList{u"p1"_s, u"s1"_s, u"p2"_s};
    QTest::newRow("a picture that never ends fails at the bound")
        << false << QStringList{u"ok"_s, u"never"_s, u"ok"_s} << QStringList{u"none"_s, u"none"_s, u"none"_s}
        << false << QList<int>() << QStringList{u"p1"_s, u"p2"_s};
    // The endless s1 is given up after 3000 ms on the test clock and counts like a failed one,
    // state 2; p2 and s2 follow as usual.
    QTest::newRow("a voice note that never ends is given up at the bound")
        << false << QStringList{u"ok"_s, u"ok"_s} << QStringList{u"never"_s, u"ok"_s} << true << QList<int>{2, 1}
        << QStringList{u"p1"_s, u"s1"_s, u"p2"_s, u"s2"_s};
    // No questions is a success with examnum 0, not a failure, and no media is asked for.
    QTest::newRow("an empty batch") << false << QStringList() << QStringList() << true << QList<int>()
                                    << QStringList();
    QTest::newRow("a refused request loads nothing")
        << true << QStringList{u"ok"_s} << QStringList{u"ok"_s} << false << QList<int>() << QStringList();
}

void TestWkRedo::batchLoads()
{
    QFETCH(bool, refused);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, sounds);
    QFETCH(bool, loaded);
    QFETCH(QList<int>, soundStates);
    QFETCH(QStringList, asked);

    // Turns a word from the data table into a scripted reply. Any word but "fail" and "never"
    // gives the good reply; "none" is dealt with by the caller, which scripts nothing for it.
    const auto reply = [](const QString &how, const StandInReply &good) {
        if (how == u"fail")
            return StandInReply::raw("gone", "text/plain").withStatus(404);
        if (how == u"never")
            return StandInReply::neverAnswer();
        return good;
    };
    QString items;
    // A picture is added before the same question's voice note, matching the order of loading. The
    // loop that advances the clock depends on that.
    QStringList endless; // in the order they are asked for
    // Runs over the pictures and indexes the sounds alike, so a row must give both lists the same
    // length.
    for (int q = 0; q < pictures.size(); ++q) {
        m_service->scriptPath(picturePath(q), reply(pictures.at(q), StandInReply::raw(png(Qt::green), "image/png")));
        if (pictures.at(q) == u"never")
            endless << picturePath(q);
        const bool voiced = sounds.at(q) != u"none";
        if (voiced)
            m_service->scriptPath(soundPath(q), reply(sounds.at(q), StandInReply::raw(Mp3, "audio/mpeg")));
        if (sounds.at(q) == u"never")
            endless << soundPath(q);
        // The first arg() fills %1 with the id, the second call fills %2 and %3 together. Without
        // a voice note the null string leaves mp3path empty.
        items += u"<item><topicid>%1</topicid><pass>0</pass><questiontype>2</questiontype><answer>-1</answer>"
                 "<imgpath>%2</imgpath><mp3path>%3</mp3path></item>"_s.arg(q + 1)
                     .arg(m_service->baseUrl() + picturePath(q), voiced ? m_service->baseUrl() + soundPath(q) : QString());
    }
    m_service->script(Tag, refused ? StandInReply::refused(u"不行"_s) : StandInReply::success(items));

    Outcome *result = startBatch(WK_Subject::Language, 5, 0);
    for (const QString &path : std::as_const(endless)) {
        // The clock may move only once the service has seen this load. Advanced sooner, the time
        // would pass before the load had begun and its bound would not be reached.
        QTRY_VERIFY_WITH_TIMEOUT(mediaRequested().contains(path), WaitMs);
        // Before the bound, neither callback may have come: the batch is still waiting for this
        // load.
        QCOMPARE(result->calls(), 0);
        m_clock->advance(quint32(Settings::current().mediaTimeoutMs));
    }
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, loaded ? 1 : 0);
    if (loaded) {
        QCOMPARE(result->batch.examnum, int(pictures.size()));
        QCOMPARE(result->batch.exampicture.size(), pictures.size());
        for (const QImage &picture : std::as_const(result->batch.exampicture))
            QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(result->batch.examsoundsuccess, soundStates);
        // State 1 must come with a sound and state 2 with a null one, so whoever uses the batch
        // can go by either.
        for (int q = 0; q < soundStates.size(); ++q)
            QCOMPARE(bool(result->batch.examsound.at(q)), soundStates.at(q) == 1);
    } else {
        // A failed batch also has to leave its reason in the shared failure type, for a refusal as
        // well as for a failed or endless picture.
        QVERIFY(Var_Basic::Net_Failure_Type != NetFailure::None);
    }

    // One load at a time, picture before voice note, and nothing after a
    // failed picture.
    QVERIFY(waitEnded(WaitMs));
    QStringList wire;
    // Shortens each path to the table's form: /ct/pic2.png becomes p2, /ct/note2.mp3 becomes s2.
    for (const QString &path : mediaRequested())
        wire << (path.contains(u"/pic"_s) ? u"p"_s : u"s"_s) + path.at(path.indexOf(u'.') - 1);
    QCOMPARE(wire, asked);
}

void TestWkRedo::failedSecondVoiceNoteOpensAllThree()
{
    // The batch as the overview hands it on: the redo opens with every
    // question, only the second without a voice note.
    QString items;
    for (int q = 0; q < 3; ++q) {
        m_service->scriptPath(picturePath(q), StandInReply::raw(png(Qt::white), "image/png"));
        // Index 1 is the second question; its 404 is the only failure in the batch.
        m_service->scriptPath(soundPath(q), q == 1 ? StandInReply::raw("gone", "text/plain").withStatus(404)
                                                   : StandInReply::raw(Mp3, "audio/mpeg"));
        items += u"<item><topicid>%1</topicid><pass>0</pass><questiontype>1</questiontype><answer>1</answer>"
                 "<imgpath>%2</imgpath><mp3path>%3</mp3path></item>"_s.arg(q + 1)
                     .arg(m_service->baseUrl() + picturePath(q), m_service->baseUrl() + soundPath(q));
    }
    m_service->script(Tag, StandInReply::success(items));
    Outcome *result = startBatch(WK_Subject::Math, 10, 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);

    // No callback is given here, so FunStart() must cope with an empty one. The checks follow
    // without a wait: the screen is up when it returns.
    RedoStart::FunStart(result->batch, {}, m_owner);
    QCOMPARE(V::Pat_Exam_Num, 3);
    QCOMPARE(V::Pat_Exam_Id, (QList<int>{1, 2, 3}));
    QCOMPARE(V::Pat_Exam_Sound_Success, (QList<int>{1, 2, 1}));
    QVERIFY(V::Pat_Exam_Sound.at(0) && !V::Pat_Exam_Sound.at(1) && V::Pat_Exam_Sound.at(2));
    // Portrait, because init() left the screen type at 0.
    QVERIFY(shownRedo<Face_WK_PatExam_S>());
    const QList<Show_WK_PatExam_S *> controllers = m_owner->findChildren<Show_WK_PatExam_S *>();
    QCOMPARE(controllers.size(), 1);
    // A new redo starts with no time used, at the first question, with one mark of 0 for each
    // question.
    QCOMPARE(progressText(controllers.first()->obj_Face_Data), u"0s at 0 [0,0,0]"_s);
}

void TestWkRedo::callerGoneMidwayHearsNothing()
{
    m_service->scriptPath(picturePath(0), StandInReply::raw(png(Qt::white), "image/png"));
    m_service->scriptPath(soundPath(0), StandInReply::neverAnswer());
    // The second picture would load if asked for, so its absence at the end shows that loading
    // stopped and not that the reply was lacking.
    m_service->scriptPath(picturePath(1), StandInReply::raw(png(Qt::white), "image/png"));
    QString items;
    for (int q = 0; q < 2; ++q)
        items += u"<item><topicid>%1</topicid><imgpath>%2</imgpath><mp3path>%3</mp3path></item>"_s.arg(q + 1).arg(
            m_service->baseUrl() + picturePath(q), m_service->baseUrl() + soundPath(q));
    m_service->script(Tag, StandInReply::success(items));
    // Stands for the screen that asked. It is passed to start() as the last argument, and its
    // deletion is what must end the request.
    auto *caller = new QObject;
    CallCounts *calls = &m_callerCalls;
    *calls = {};
    QPointer<Net_WK_PatExam> request =
        start<Net_WK_PatExam>(WK_Subject::Other, 10, 0, calls->success(), calls->failure(), caller);
    // Makes sure the request is in the middle of a load when the caller goes: picture 1 is done
    // and voice note 1 is open.
    QTRY_VERIFY_WITH_TIMEOUT(mediaRequested().contains(soundPath(0)), WaitMs);
    // The overview is taken down while the voice note is on its way.
    delete caller;
    // The request has to delete itself, with no reply and no timeout to prompt it, as the test
    // clock has not moved yet.
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), WaitMs);
    // Goes past the point where the voice note would have been given up and picture 2 asked for. A
    // bound left running would show in the checks below.
    m_clock->advance(quint32(Settings::current().mediaTimeoutMs));
    QVERIFY(allAnswered());
    QCOMPARE(calls->calls(), 0);
    QVERIFY(!mediaRequested().contains(picturePath(1)));
}

void TestWkRedo::opensByOrientation_data()
{
    QTest::addColumn<int>("screenType");
    QTest::newRow("portrait") << 0;
    QTest::newRow("landscape") << 1;
}

void TestWkRedo::opensByOrientation()
{
    QFETCH(int, screenType);
    V::WK_HandlePat_ScreenType = screenType;
    // An earlier, longer batch: only the new one's questions count.
    KeyExamData longer = threeQuestions();
    longer.examnum = 3;
    // Leaves three questions in the statics, so that the count of 2 further down can only come
    // from the new batch.
    V::FunSetPatExam(longer);

    auto *previous = new DisplayObject;
    Show_Face::FunShow(previous, {});
    QPointer<DisplayObject> onShowWhenPreviousWent;
    // Starts as true, so the check below also fails if the callback is never run.
    bool redoShownThen = true;
    KeyExamData batch = threeQuestions();
    // The lists still hold three entries. The expected "[0,0]" shows that the marks are sized by
    // examnum and not by the lists.
    batch.examnum = 2;
    // The callback captures locals by reference and its results are checked right after the call,
    // so it has to run before FunStart() returns.
    RedoStart::FunStart(
        batch,
        [&] {
            // The batch is loaded: the previous screen goes before the redo
            // screen is put in.
            onShowWhenPreviousWent = Show_Face::sprite_Show;
            redoShownThen = shownRedo<Face_WK_PatExam_S>() || shownRedo<Face_WK_PatExam_H>();
            Show_Face::FunRemove(previous);
        },
        m_owner);
    QCOMPARE(onShowWhenPreviousWent.data(), previous);
    QVERIFY(!redoShownThen);
    QCOMPARE(V::Pat_Exam_Num, 2);

    if (screenType == 1) {
        QVERIFY(shownRedo<Face_WK_PatExam_H>());
        const QList<Show_WK_PatExam_H *> controllers = m_owner->findChildren<Show_WK_PatExam_H *>();
        QCOMPARE(controllers.size(), 1);
        QCOMPARE(progressText(controllers.first()->obj_Face_Data), u"0s at 0 [0,0]"_s);
        // Exactly one redo controller may exist; one of the other orientation as well would mean
        // two batches on the go.
        QVERIFY(m_owner->findChildren<Show_WK_PatExam_S *>().isEmpty());
    } else {
        QVERIFY(shownRedo<Face_WK_PatExam_S>());
        const QList<Show_WK_PatExam_S *> controllers = m_owner->findChildren<Show_WK_PatExam_S *>();
        QCOMPARE(controllers.size(), 1);
        QCOMPARE(progressText(controllers.first()->obj_Face_Data), u"0s at 0 [0,0]"_s);
        QVERIFY(m_owner->findChildren<Show_WK_PatExam_H *>().isEmpty());
    }
    // Removing it from the stage does not delete it, and it has no parent, so the test frees it.
    delete previous;
}

void TestWkRedo::leaving_data()
{
    QTest::addColumn<int>("screenType");
    QTest::addColumn<int>("keyHasStart");
    QTest::addColumn<int>("hasOver");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("keyNowShow");
    // The runner follows only when keyHasStart and hasOver are both 1, and Key_NowShow then moves
    // from 1 to 2. In the other rows the overview opens and it stays at 1. The screen type makes
    // no difference to either.
    QTest::newRow("from the overview, ended") << 0 << 0 << 1 << u"overview"_s << 1;
    QTest::newRow("from the overview, left midway") << 1 << 0 << 0 << u"overview"_s << 1;
    QTest::newRow("a one-key entry ended") << 0 << 1 << 1 << u"runner"_s << 2;
    QTest::newRow("a one-key entry ended, landscape") << 1 << 1 << 1 << u"runner"_s << 2;
    QTest::newRow("a one-key entry left midway") << 0 << 1 << 0 << u"overview"_s << 1;
}

void TestWkRedo::leaving()
{
    QFETCH(int, screenType);
    QFETCH(int, keyHasStart);
    QFETCH(int, hasOver);
    QFETCH(QString, next);
    QFETCH(int, keyNowShow);
    V::WK_HandlePat_ScreenType = screenType;
    V::Key_HasStart = keyHasStart;
    // Counted from 0, so 1 is the second of the three subjects; a finished redo moves on to index
    // 2, the one still NotLoaded.
    V::Key_NowShow = 1;
    // A run of three subjects whose third is still being fetched: the
    // runner that follows waits for it under the overlay.
    V::Key_List_Num = 3;
    V::Key_List_Type = {1, 1, 1};
    V::Key_List_DoNum = {2, 2, 2};
    V::Key_List_ExamData = {nullptr, nullptr, nullptr};
    V::Key_List_ExamLoader = {LoadState::Loaded, LoadState::Loaded, LoadState::NotLoaded};
    // Keeps a batch request open, so the runner can't get its third subject and move on while the
    // test is counting controllers.
    m_service->script(Tag, StandInReply::neverAnswer());
    RedoStart::FunStart(threeQuestions(), {}, m_owner);

    // Held on to because sprite_Show changes with the first exit, while the second must go to the
    // same, already left screen. That screen must therefore outlive its own exit event.
    DisplayObject *face = Show_Face::sprite_Show;
    if (auto *portrait = shownRedo<Face_WK_PatExam_S>())
        portrait->int_HasOver = hasOver;
    else if (auto *landscape = shownRedo<Face_WK_PatExam_H>())
        landscape->int_HasOver = hasOver;
    else
        QFAIL("no redo screen on show");
    face->dispatchEvent(FaceEvent::FunExit);
    // A second exit from a screen already left opens nothing more.
    face->dispatchEvent(FaceEvent::FunExit);

    const int overviews = int(m_owner->findChildren<Show_WK_Detail *>().size());
    const int runners = int(m_owner->findChildren<Show_WK_KeyToExercise *>().size());
    QCOMPARE(overviews, next == u"overview" ? 1 : 0);
    QCOMPARE(runners, next == u"runner" ? 1 : 0);
    QCOMPARE(V::Key_NowShow, keyNowShow);
    // Leaving keeps the orientation and, as the next line checks, sends no screen update; only
    // turning does.
    QCOMPARE(V::WK_HandlePat_ScreenType, screenType);
    QVERIFY(sent(TurnTag).isEmpty());
}

void TestWkRedo::turningTwiceKeepsQuestionAndMarks()
{
    RedoStart::FunStart(threeQuestions(), {}, m_owner);
    // Watched through a QPointer, so the end of the test can tell whether the screen was really
    // deleted and not just taken off the stage.
    QPointer<Face_WK_PatExam_S> portrait = shownRedo<Face_WK_PatExam_S>();
    QVERIFY(portrait);
    // All three marks differ, so a mark lost or moved in the turn would change the text compared
    // below.
    answered(portrait.data(), 40, 2, {1, 2, 0});
    portrait->dispatchEvent(FaceEvent::FunTurn);

    QCOMPARE(V::WK_HandlePat_ScreenType, 1);
    QPointer<Face_WK_PatExam_H> landscape = shownRedo<Face_WK_PatExam_H>();
    QVERIFY(landscape);
    const QList<Show_WK_PatExam_H *> turned = m_owner->findChildren<Show_WK_PatExam_H *>();
    QCOMPARE(turned.size(), 1);
    QCOMPARE(progressText(turned.first()->obj_Face_Data), u"40s at 2 [1,2,0]"_s);

    // The use time runs on on the landscape screen; then back.
    answered(landscape.data(), 55, 2, {1, 2, 0});
    landscape->dispatchEvent(FaceEvent::FunTurn);
    // Runs the deletions that are still pending. Without it the old screens and their controllers
    // could still be there, and the null checks and counts below would fail.
    TestSupport::flushDeletes();

    QCOMPARE(V::WK_HandlePat_ScreenType, 0);
    QVERIFY(shownRedo<Face_WK_PatExam_S>());
    QVERIFY(!landscape);
    QVERIFY(!portrait);
    QCOMPARE(m_owner->findChildren<Show_WK_PatExam_H *>().size(), 0);
    const QList<Show_WK_PatExam_S *> back = m_owner->findChildren<Show_WK_PatExam_S *>();
    QCOMPARE(back.size(), 1);
    // 55 and not 40: the time comes from the screen just left, not from what the first portrait
    // screen held.
    QCOMPARE(progressText(back.first()->obj_Face_Data), u"55s at 2 [1,2,0]"_s);

    // Each orientation is stored on the server as it is chosen.
    QTRY_COMPARE_WITH_TIMEOUT(sent(TurnTag).size(), 2, WaitMs);
    const QList<QPair<QString, QString>> toLandscape{{u"uid"_s, u"ss-7"_s}, {u"screen"_s, u"1"_s}};
    const QList<QPair<QString, QString>> toPortrait{{u"uid"_s, u"ss-7"_s}, {u"screen"_s, u"0"_s}};
    // The order matters: the last update sent is the one the server is left with, here portrait.
    QCOMPARE(sent(TurnTag).at(0).fields, toLandscape);
    QCOMPARE(sent(TurnTag).at(1).fields, toPortrait);
}

QUELVA_TEST_MAIN(TestWkRedo)
#include "tst_wk_redo.moc"
