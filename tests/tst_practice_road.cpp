// Handwriting practice runs through the real screens against the stand-in
// service's demo: the hub, a lesson's or a custom list's words, "练习", the
// recordings fetched from the content host, the prompt played, characters
// written with the pointer and read by the recogniser, the result card, the
// upload on the wire and the list and hub with their new counts; a refused
// upload, a run left at once, recordings that cannot be had, and a way back
// that cannot load.
#include "HomePage/Face/Face_HomePage.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Face/Face_LL_Custom_WordsList.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Face/Face_LL_HandWriting.h"
#include "LanguageListen/Face/Face_LL_Practice.h"
#include "LanguageListen/Face/Face_LL_Practice_Over.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

const QString UploadRun = u"user.DX_UplTx"_s;
const QString GetLesson = u"user.DX_GetTx"_s;
const QString RecognizerPath = StandInService::recognizerPath();
// The candidates of a writing read as none of the demo's characters.
const QString Unlike = u"口"_s;

QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QString();
}

// The "name counts" of the hub's shown rows whose name is in `names`.
QStringList hubRows(Face_LL_Detail *hub, const QStringList &names)
{
    QStringList lines;
    for (DisplayObject *child : hub->list()->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        if (!row || !row->isVisible())
            continue;
        const QString name = row == hub->movie_Wrong ? u"生字本"_s : textOf(row, u"txt_Name"_s);
        if (names.contains(name))
            lines << name + u' ' + textOf(row, u"txt_Result"_s);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

class TestPracticeRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lessonRun();
    void customListRun();
    void classWordsRun();
    void refusedUpload_data();
    void refusedUpload();
    void leftAtOnceSendsNothing();
    void recordingFallsBack_data();
    void recordingFallsBack();
    void wayBackTriedAgain();

private:
    Face_LL_Detail *openDictation();
    // Every exchange over, stepping the clock over the bound of loads that
    // never end.
    [[nodiscard]] bool settleLoads();
    template<typename List>
    List *openList(DisplayObject *row);
    // Taps "练习" on the list and waits for the practice to take input.
    Face_LL_Practice *startPractice(WordsListScreen *list);
    // One horizontal stroke across the pad.
    void writeStroke(Face_LL_Practice *practice);
    // Writes the current box, confirms it, and steps over the pause after a
    // verdict; false when the practice does not move on.
    bool writeBox(Face_LL_Practice *practice);
    // Writes every box until the card shows, the first writing of the run
    // read as `first`, the others as the run set's characters.
    bool writeRun(Face_LL_Practice *practice, const QString &first);
    QString runCharacters() const;
    // The paths under /lib/ and the texts spoken that the client fetched.
    QStringList fetched() const;
    Face_Tips *tips(DisplayObject *card) const;
    void pressTips(Face_Tips *dialog, int index);
};

void TestPracticeRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock);
}

void TestPracticeRoad::init()
{
    QVERIFY(setUpRoad());
    TestSoundChannel::install(true);
}

void TestPracticeRoad::cleanup()
{
    if (m_stage)
        QVERIFY(settleLoads());
    tearDownRoad();
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
}

Face_LL_Detail *TestPracticeRoad::openDictation()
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

bool TestPracticeRoad::settleLoads()
{
    // A recording load that never ends is given up after its bound.
    for (int turn = 0; turn < 6; ++turn) {
        if (TestSupport::endExchanges(WaitMs / 4))
            return true;
        m_clock->advance(Settings::current().mediaTimeoutMs);
    }
    return TestSupport::endExchanges(WaitMs);
}

template<typename List>
List *TestPracticeRoad::openList(DisplayObject *row)
{
    tap(row);
    if (!QTest::qWaitFor([this] { return shown<List>() != nullptr && !Show_Loading::isShown(); }, WaitMs))
        return nullptr;
    return shown<List>();
}

Face_LL_Practice *TestPracticeRoad::startPractice(WordsListScreen *list)
{
    tap(list->practiceButton());
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Practice>() != nullptr && !Show_Loading::isShown(); },
                         WaitMs * 3))
        return nullptr;
    return shown<Face_LL_Practice>();
}

void TestPracticeRoad::writeStroke(Face_LL_Practice *practice)
{
    DisplayObject *pad = practice->sprite_HandWriting ? practice->sprite_HandWriting->sprite_HandWriting.data() : nullptr;
    QVERIFY(pad);
    const QPointF from = pad->localToStage(pad->bounds().center() - QPointF(150, 0));
    m_stage->pointerDown(from);
    for (int step = 1; step <= 30; ++step)
        m_stage->pointerMove(from + QPointF(step * 10, step % 3 == 0 ? 1 : 0));
    m_stage->pointerUp(from + QPointF(300, 0));
}

bool TestPracticeRoad::writeBox(Face_LL_Practice *practice)
{
    const int item = practice->int_Now_Answer;
    const int box = practice->int_Now_Write;
    const bool last = box >= practice->int_Write_Num - 1;
    const int done = practice->arr_Exam_DoNum.value(item);
    writeStroke(practice);
    tap(practice->part(u"mc_YesBtn"_s));
    if (!last)
        return practice->int_Now_Write != box;
    // The last box sends the item to the recogniser: wait for its verdict,
    // then step over the pause after it.
    const bool judged = QTest::qWaitFor([&] {
        return practice->sprite_AnswerOver || practice->arr_Exam_DoNum.value(item) != done;
    }, WaitMs);
    const bool paused = judged && QTest::qWaitFor([&] {
        return practice->sprite_AnswerOver || practice->timer_NextExam_Waiting->isActive();
    }, WaitMs);
    if (paused && practice->timer_NextExam_Waiting->isActive())
        m_clock->advance(std::max(Face_LL_Practice::RightWaitMs, Face_LL_Practice::WrongWaitMs));
    return paused;
}

bool TestPracticeRoad::writeRun(Face_LL_Practice *practice, const QString &first)
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(first), "text/plain"));
    bool firstOut = false;
    for (int boxes = 0; !practice->sprite_AnswerOver && boxes < 50; ++boxes) {
        if (!writeBox(practice))
            return false;
        if (!std::exchange(firstOut, true))
            m_service->scriptPath(RecognizerPath,
                                  StandInReply::raw(TestSupport::recognizerReply(runCharacters()), "text/plain"));
    }
    return bool(practice->sprite_AnswerOver);
}

QString TestPracticeRoad::runCharacters() const
{
    return V::LL_Exam_Words.join(QString());
}

QStringList TestPracticeRoad::fetched() const
{
    QStringList asked;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == StandInService::textToSpeechPath())
            asked << u"tts:"_s + request.query.queryItemValue(u"tex"_s, QUrl::FullyDecoded);
        else if (request.path.startsWith(u"/lib/"_s))
            asked << request.path;
    }
    return asked;
}

Face_Tips *TestPracticeRoad::tips(DisplayObject *card) const
{
    auto *over = qobject_cast<Face_LL_Practice_Over *>(card);
    return over ? over->obj_Upload.sprite_Tips.data() : nullptr;
}

void TestPracticeRoad::pressTips(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(u"mc_Show.mc_Choose%1"_s.arg(index)));
}

// The demo lesson 小蝌蚪找妈妈 in character mode: its four unpassed words,
// the first written wrong once.
void TestPracticeRoad::lessonRun()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    QCOMPARE(hubRows(hub, {u"小蝌蚪找妈妈"_s, u"第一单元复习"_s}),
             (QStringList{u"小蝌蚪找妈妈 3/7"_s, u"第一单元复习 10/34"_s}));
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    Face_LL_Practice *practice = startPractice(list);
    QVERIFY(practice);
    QCOMPARE(V::LL_Exam_Id, (QList<int>{201102, 201104, 201105, 201106}));
    QCOMPARE(practice->arr_Exam_Id, (QList<int>{201102, 201104, 201105, 201106}));

    // Each word's recordings came from the content host, and were had.
    const QStringList asked = fetched();
    for (int i = 0; i < V::LL_Exam_Num; ++i) {
        const QString character = RecordingAddress::character(V::LL_Exam_Pinyin.at(i)).path();
        QVERIFY2(asked.contains(character), qPrintable(character + u" not in "_s + asked.join(u' ')));
        QCOMPARE(V::LL_Exam_WordSound_Success.at(i), 1);
        QCOMPARE(V::LL_Exam_WordsSound_Success.at(i), 1);
    }
    QVERIFY(asked.contains(u"/lib/wkword/wk哪里.mp3"_s));
    // The prompt of the first item: its phrase's recording, an MP3, then
    // the linking sound and its character's.
    QTRY_VERIFY_WITH_TIMEOUT(TestSoundChannel::sounds().size() >= 3, WaitMs);
    const QList<Sound> played = TestSoundChannel::sounds();
    QCOMPARE(played.at(0).bytes(), practice->arr_Exam_WordsSound.first()->bytes());
    QCOMPARE(played.at(1).bytes(), Sound::fromLibrary(u"ll_Sound_De"_s).bytes());
    QCOMPARE(played.at(2).bytes(), practice->arr_Exam_WordSound.first()->bytes());
    QVERIFY(played.at(0).bytes().startsWith("\xff") || played.at(0).bytes().startsWith("ID3"));

    QVERIFY(writeRun(practice, Unlike));
    // Nothing goes up before the card is confirmed.
    QVERIFY(m_service->requests(UploadRun).isEmpty());
    // Every box went to the recogniser as the pad's strokes.
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == RecognizerPath)
            QVERIFY(request.rawBody.startsWith("type=1&wd="));
    }
    tap(TestSupport::findShown(practice->sprite_AnswerOver, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);

    QCOMPARE(m_service->requests(UploadRun).size(), 1);
    const RecordedRequest upload = m_service->requests(UploadRun).first();
    QCOMPARE(TestSupport::fieldsWithout(upload, u"item"_s),
             (TestSupport::Fields{{"uid", Var_Basic::User_Session}, {"id", "201"}, {"txlx", "1"},
                                  {"firstletterid", "20111"}, {"customid", ""},
                                  {"usedtime", TestSupport::field(upload, u"usedtime"_s)},
                                  {"lxnr1totalcnt", "7"}, {"lxnr1passcnt", "6"},
                                  {"lxnr2totalcnt", "6"}, {"lxnr2passcnt", "5"},
                                  {"lxnr1totalcnt_ct", "7"}, {"lxnr1passcnt_ct", "2"},
                                  {"lxnr2totalcnt_ct", "6"}, {"lxnr2passcnt_ct", "2"}}));
    const QList<TestSupport::Fields> items = TestSupport::groups(upload, u"item"_s);
    QList<TestSupport::Fields> counted;
    for (TestSupport::Fields item : items) {
        item.removeIf([](const auto &field) { return field.first == u"cyrecord"_s; });
        counted << item;
    }
    QCOMPARE(counted, (QList<TestSupport::Fields>{
                          {{"topicid", "201102"}, {"pass", "0"}, {"docnt", "2"}, {"wrongcnt", "1"}, {"sys", "1"}},
                          {{"topicid", "201104"}, {"pass", "1"}, {"docnt", "1"}, {"wrongcnt", "0"}, {"sys", "1"}},
                          {{"topicid", "201105"}, {"pass", "1"}, {"docnt", "1"}, {"wrongcnt", "0"}, {"sys", "1"}},
                          {{"topicid", "201106"}, {"pass", "1"}, {"docnt", "1"}, {"wrongcnt", "0"}, {"sys", "1"}}}));
    // 哪 was written wrong once: its record says so.
    QCOMPARE(items.first().value(4).second,
             u"2,1"_s);

    // Back on the lesson, the hub counts what was sent; the unit's review
    // also holds the hub's own repair of 我是什么 (10 shown at first, 11 stored).
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Detail>() && !Show_Loading::isShown(), WaitMs);
    QCOMPARE(hubRows(shown<Face_LL_Detail>(), {u"小蝌蚪找妈妈"_s, u"第一单元复习"_s, u"生字本"_s}),
             (QStringList{u"小蝌蚪找妈妈 6/7"_s, u"生字本 2/7"_s, u"第一单元复习 14/34"_s}));
}

// The demo's custom list 我的易错字: every unpassed word written right.
void TestPracticeRoad::customListRun()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_CustomHead);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    auto *list = openList<Face_LL_Custom_WordsList>(hub->arr_Custom_Movie.value(0));
    QVERIFY(list);
    Face_LL_Practice *practice = startPractice(list);
    QVERIFY(practice);
    const QList<int> run = V::LL_Exam_Id;
    QVERIFY(!run.isEmpty());
    // The prompt of the first item plays.
    QTRY_VERIFY_WITH_TIMEOUT(!TestSoundChannel::sounds().isEmpty(), WaitMs);

    QVERIFY(writeRun(practice, runCharacters()));
    tap(TestSupport::findShown(practice->sprite_AnswerOver, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Custom_WordsList>() && !Show_Loading::isShown(), WaitMs);

    QCOMPARE(m_service->requests(UploadRun).size(), 1);
    const RecordedRequest upload = m_service->requests(UploadRun).first();
    QCOMPARE(TestSupport::field(upload, u"customid"_s), u"5301"_s);
    QCOMPARE(TestSupport::field(upload, u"firstletterid"_s), QString());
    QCOMPARE(TestSupport::field(upload, u"lxnr1passcnt"_s), u"7"_s);
    QCOMPARE(TestSupport::field(upload, u"lxnr1totalcnt"_s), u"7"_s);
    const QList<TestSupport::Fields> items = TestSupport::groups(upload, u"item"_s);
    QCOMPARE(items.size(), run.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i).value(0).second, QString::number(run.at(i)));
        QCOMPARE(items.at(i).value(1), (QPair<QString, QString>{u"pass"_s, u"1"_s}));
    }

    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Detail>() && !Show_Loading::isShown(), WaitMs);
    QCOMPARE(hubRows(shown<Face_LL_Detail>(), {u"我的易错字"_s}), QStringList{u"我的易错字 7/7"_s});
}

// 小蝌蚪找妈妈's class words all taken: "练习" stores them first, under
// "添加题目...", and the run goes over them beside the unpassed words, with
// the ids the service gave them.
void TestPracticeRoad::classWordsRun()
{
    const QString addClass = u"user.DX_AddClsWords"_s;
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    QCOMPARE(list->arr_ClassExam_Words, (QStringList{u"捕食"_s, u"迎上去"_s, u"乌龟"_s}));
    tap(list->addAllButton());
    QCOMPARE(list->int_ClassExam_Num, 0);
    tap(list->practiceButton());
    QCOMPARE(Show_Loading::caption(), u"添加题目..."_s);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Practice>() && !Show_Loading::isShown(), WaitMs * 3);
    auto *practice = shown<Face_LL_Practice>();

    QCOMPARE(m_service->requests(addClass).size(), 1);
    QCOMPARE(TestSupport::fieldLines(m_service->requests(addClass).first()),
             (QStringList{u"uid="_s + Var_Basic::User_Session, u"id=201"_s, u"sys=1"_s, u"firstletterid=20111"_s,
                          u"lxnr1totalcnt=10"_s, u"lxnr1passcnt=3"_s, u"lxnr2totalcnt=9"_s, u"lxnr2passcnt=3"_s,
                          u"topicid=291101,291102,291103"_s}));
    // The lesson holds them now under the service's ids, and so does the run.
    const auto record = V::courseData(0, 0);
    QVERIFY(record);
    QCOMPARE(record->examnum, 10);
    const QList<int> added = record->examid.mid(7);
    for (const int id : added)
        QVERIFY(id > 0 && id != 291101 && id != 291102 && id != 291103);
    QCOMPARE(record->examsys.mid(7), (QList<int>{0, 0, 0}));
    QCOMPARE(V::LL_Exam_Id, (QList<int>{201102, 201104, 201105, 201106} + added));
    QCOMPARE(practice->arr_Exam_Id, V::LL_Exam_Id);
    QCOMPARE(V::LL_Exam_Words.mid(4), (QStringList{u"捕食"_s, u"迎上去"_s, u"乌龟"_s}));
    QVERIFY(fetched().contains(u"/lib/wkword/wk迎上去.mp3"_s));

    QVERIFY(writeRun(practice, runCharacters()));
    tap(TestSupport::findShown(practice->sprite_AnswerOver, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(UploadRun).size(), 1);
    const QList<TestSupport::Fields> items = TestSupport::groups(m_service->requests(UploadRun).first(), u"item"_s);
    QCOMPARE(items.size(), 7);
    for (qsizetype i = 4; i < items.size(); ++i) {
        const TestSupport::Fields &item = items.at(i);
        QCOMPARE(item.value(0), (QPair<QString, QString>{u"topicid"_s, QString::number(added.at(i - 4))}));
        QVERIFY(item.contains(QPair<QString, QString>{u"sys"_s, u"0"_s}));
        QVERIFY(item.contains(QPair<QString, QString>{u"pass"_s, u"1"_s}));
    }
    // A later visit offers them no more: they are the lesson's own words.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Detail>() && !Show_Loading::isShown(), WaitMs);
    list = openList<Face_LL_Course_WordsList>(shown<Face_LL_Detail>()->arr_Course_Movie.value(0));
    QVERIFY(list);
    QCOMPARE(list->int_ClassExam_Num, 0);
    QCOMPARE(list->classTips()->currentFrame(), 2);
}

void TestPracticeRoad::refusedUpload_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("重  试 sends the same record again") << true;
    QTest::newRow("离  开 goes back") << false;
}

void TestPracticeRoad::refusedUpload()
{
    QFETCH(bool, retry);
    m_service->scriptOnce(UploadRun, StandInReply::refused(u"busy"_s));
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    Face_LL_Practice *practice = startPractice(list);
    QVERIFY(practice);
    QVERIFY(writeRun(practice, runCharacters()));
    QPointer<DisplayObject> card = practice->sprite_AnswerOver.data();
    tap(TestSupport::findShown(card, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(tips(card), WaitMs);
    QCOMPARE(tips(card)->str_Tips, QString::fromUtf8(Face_LL_Practice_Over::UploadFailedTips));
    QCOMPARE(m_service->requests(UploadRun).size(), 1);
    QVERIFY(shown<Face_LL_Practice>());

    pressTips(tips(card), retry ? 0 : 1);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    const QList<RecordedRequest> sent = m_service->requests(UploadRun);
    QCOMPARE(sent.size(), retry ? 2 : 1);
    if (retry)
        QCOMPARE(TestSupport::fieldLines(sent.at(1)), TestSupport::fieldLines(sent.at(0)));
}

// Left before anything was judged: the card has no row and sends nothing.
void TestPracticeRoad::leftAtOnceSendsNothing()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    Face_LL_Practice *practice = startPractice(list);
    QVERIFY(practice);
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests(UploadRun).isEmpty());
}

void TestPracticeRoad::recordingFallsBack_data()
{
    QTest::addColumn<StandInReply>("recording");
    QTest::addColumn<bool>("spoken");
    QTest::newRow("404, spoken") << StandInReply::raw("no such file", "text/plain").withStatus(404) << true;
    QTest::newRow("no MP3, spoken") << StandInReply::raw("<html>moved</html>", "text/html") << true;
    QTest::newRow("never answers, spoken") << StandInReply::neverAnswer() << true;
    QTest::newRow("404, speech fails too") << StandInReply::raw("no such file", "text/plain").withStatus(404) << false;
}

// The first word's character recording cannot be had: text to speech reads
// it, else the run goes on without it.
void TestPracticeRoad::recordingFallsBack()
{
    QFETCH(StandInReply, recording);
    QFETCH(bool, spoken);
    const QString na = RecordingAddress::character(u"nǎ"_s).path();
    m_service->scriptPath(na, recording);
    if (!spoken)
        m_service->scriptPath(StandInService::textToSpeechPath(), StandInReply::raw("busy", "text/plain").withStatus(500));
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    tap(list->practiceButton());
    QVERIFY(settleLoads());
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Practice>() && !Show_Loading::isShown(), WaitMs);
    Face_LL_Practice *practice = shown<Face_LL_Practice>();
    QCOMPARE(practice->arr_Exam_Id.first(), 201102);
    QVERIFY(fetched().contains(na));
    QVERIFY(fetched().contains(u"tts:哪"_s));
    // Only a loaded recording is played.
    QCOMPARE(practice->arr_Exam_WordSound_Success.first() == RecordingState::Loaded, spoken);
    QCOMPARE(V::LL_Exam_WordsSound_Success.first(), 1);
    // The run takes writing all the same.
    QVERIFY(writeBox(practice));
    QTRY_COMPARE_WITH_TIMEOUT(practice->arr_Exam_DoNum.first(), 1, WaitMs);
}

// The list the run returns to cannot load: the run screen stays, and its
// back key tries the way back again, without a second upload.
void TestPracticeRoad::wayBackTriedAgain()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    Face_LL_Practice *practice = startPractice(list);
    QVERIFY(practice);
    QVERIFY(writeRun(practice, runCharacters()));
    // The lesson as if never kept, so the way back asks for it: refused once.
    V::LL_Unit_CourseLoader[V::LL_ShowUnit][V::LL_ShowCourse] = LoadState::NotLoaded;
    m_service->scriptOnce(GetLesson, StandInReply::refused(u"busy"_s));
    tap(TestSupport::findShown(practice->sprite_AnswerOver, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!practice->sprite_AnswerOver && !Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(shown<Face_LL_Practice>(), practice);
    QCOMPARE(m_service->requests(UploadRun).size(), 1);

    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests(UploadRun).size(), 1);
}

QUELVA_TEST_MAIN(TestPracticeRoad)
#include "tst_practice_road.moc"
