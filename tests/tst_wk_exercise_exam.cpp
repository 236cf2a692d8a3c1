// A drill run of a wrong-item exercise of the book over loopback: the fetch
// of its items and their hand-over to the drills, the upload of the result
// and the counts it updates, and where the run goes when it is left, alone
// or inside one-key practice.
#include "DivozOdedur/Net/Net_WK_ExerciseExam.h"
#include "DivozOdedur/Net/Net_WK_ExerciseSituation.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Var_HomePage.h"
#include "Language/AnswerResultRecord.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/ResultUploadRun.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/TestDevices.h"
#include "support/TestDrill.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimeoutMs = 600;
// 3000 ms, five times the limit given to the service, so that the row whose request is never
// answered can time out and still be seen to end.
constexpr int WaitMs = TimeoutMs * 5;
constexpr double ShowHeight = 1000;
// Replies are scripted, and sent requests looked up, under these two names.
const QString Fetch = u"user.K2E_GetDxTopics"_s;
const QString Upload = u"user.K2E_UpdDxTopics"_s;
const QString Uploading = u"上传答题结果..."_s;

using Fields = QList<QPair<QString, QString>>;
using V = Var_DivozOdedur;
using H = Var_HomePage;

// Three wrong-item exercises; the middle one is a poem group.
void setUpBook()
{
    // Each insert goes in front, so the order ends up reversed: index 0 is id 50 with 2 of 9
    // passed, index 1 is the poem group 61 with 1 of 6, poem mode 3 and group 15, and index 2 is
    // the synonym entry 70 with 0 of 4. The "at" values in the tests are these indexes.
    V::FunClearExercises();
    V::FunInsertExercise(70, u"近义词"_s, 5, 1, 0, 4);
    V::FunInsertExercise(61, u"古诗-默写"_s, 2, 2, 1, 6, 3, 15);
    V::FunInsertExercise(50, u"同音字"_s, 0, 1, 2, 9);
}

StandInReply itemsReply()
{
    // The first item has an empty option2 between two filled ones, the second has nothing but
    // option2. Both need their options closed up: {2, 1} options, not 3 and 2.
    return StandInReply::success(
        u"<item><topicid>901</topicid><word>春</word><ciyu>春天</ciyu><pinyin>chūn</pinyin><sys>1</sys>"
        "<selpass>0</selpass><option1>椿</option1><option2></option2><option3>蠢</option3></item>"
        "<item><topicid>902</topicid><word>夏</word><ciyu>夏天</ciyu><pinyin>xià</pinyin><sys>0</sys>"
        "<selpass>1</selpass><option2>虾</option2></item>"_s);
}

// The remove function a controller was built with, still unused.
RemoveFunction handedRemove(ScreenController *controller)
{
    // The member can't be named from outside the class, but a derived struct may name it. Because
    // it is declared in ScreenController, the pointer has the base's type and works on any
    // controller, whatever its real class. The function comes back as a copy, and a null
    // controller gives an empty one.
    struct Access : ScreenController
    {
        static RemoveFunction ScreenController::*member() { return &Access::fun_Remove; }
    };
    return controller ? controller->*Access::member() : RemoveFunction();
}

} // namespace

// The fetch and upload tests build the requests directly and look at the wire and the shared
// state. The leaving tests go through run(), which builds the controller, and then act on the
// drill as a child would: hand up a result, exit, tap a tip.
class TestWkExerciseExam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fetchWire_data();
    void fetchWire();
    void itemsAndHandOver_data();
    void itemsAndHandOver();
    void fetchFailure();

    void uploadWire_data();
    void uploadWire();
    void uploadCounts_data();
    void uploadCounts();

    void routing_data();
    void routing();
    void oneUploadPerRun_data();
    void oneUploadPerRun();
    void leaveWhileUploading_data();
    void leaveWhileUploading();
    void failedUploadTip_data();
    void failedUploadTip();

private:
    // Hands two items to the drills for exercise `at` and starts the run.
    TestDrill *run(int at);
    TestDrill *drill() const;
    void tap(DisplayObject *object);
    // A timeout returns from this helper only, not from its caller, so cleanup still goes on to
    // release what the test made.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }
    template<class T>
    T *built() const
    {
        // Looks among the direct children only, so a screen nested deeper doesn't count as built.
        return Face_Parents::sprite_Parents ? Face_Parents::sprite_Parents->findChild<T *>(QString(), Qt::FindDirectChildrenOnly)
                                            : nullptr;
    }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    std::optional<TestDrills> m_drills;
    TestBackKey *m_key = nullptr;
    // QPointers, so they read null once the object is deleted. routing relies on that to see the
    // controller go.
    QPointer<Show_WK_ExerciseExam> m_controller;
    QPointer<DisplayObject> m_previous;
    int m_previousRemoved = 0;
    int m_calls = 0;
};

void TestWkExerciseExam::initTestCase()
{
    using TestSupport::Device;
    // The back key device is kept because failedUploadTip presses it.
    m_key = TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState).backKey;
}

void TestWkExerciseExam::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    // The session and the number per run come back on the wire as uid "sess-4" and cntpertime "8".
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    Var_Basic::User_Session = u"sess-4"_s;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Set_Exam_DoNum = 8;
    // A temporary, gone at once, so only what its constructor does can matter. The load state is
    // set after it, so that value is the one that stands.
    Var_Net();
    // With the book already loaded, an overview built by a test runs its remove function at once
    // and sends no request for the book first.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    setUpBook();
    // The default is a run from a row. Tests of one-key practice fill the run list themselves
    // after this.
    V::Key_HasStart = 0;
    V::Key_NowShow = 0;
    V::Key_List_Num = 0;
    m_calls = 0;

    // The stage and the parent layer have to exist before the loading display and the screens,
    // which are shown on them.
    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 60);
    m_stage->root()->addChild(new Face_Parents);
    Show_Loading::FunInit(ShowHeight);
    Ass_Android_Back::FunRegister();
    m_drills.emplace();

    m_previousRemoved = 0;
    m_previous = new DisplayObject;
    // Stands in for the screen the run is opened from. run() hands this remove function to the
    // controller, and the counter shows whether it was called exactly once.
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        Show_Face::FunRemove(m_previous);
    });
}

void TestWkExerciseExam::cleanup()
{
    // init may have stopped before the stage was made, and then there is nothing to wait for.
    if (m_stage)
        waitIdle();
    // Open exchanges end while the screens and the service still exist, since their callbacks
    // reach into both. The rest is then released roughly in reverse order of init.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    Show_Loading::FunRemove();
    m_drills.reset();
    m_stage.reset();
    TestSupport::flushDeletes();
    // Null if the object is already gone, and deleting null does nothing. Otherwise this frees it
    // when no stage took it along.
    delete m_previous.data();
    m_service.reset();
    Var_Basic::System_Android_Back = nullptr;
    // The function captures this test object and its previous screen, so it must not stay behind
    // for the next test.
    Show_Face::fun_Show_Remove = nullptr;
    TestSupport::useCommittedSettings();
}

TestDrill *TestWkExerciseExam::drill() const
{
    // Null without a controller, without an answer screen, or when the drill on it is not a
    // TestDrill.
    return m_controller && m_controller->sprite_Answer
        ? qobject_cast<TestDrill *>(m_controller->sprite_Answer->sprite_Drill.data())
        : nullptr;
}

TestDrill *TestWkExerciseExam::run(int at)
{
    // Has to be set before the hand-over, which takes the drill type from the current exercise:
    // index 0 gives type 0, index 1 gives type 2.
    V::WK_Exercise_NowShow = at;
    // The same two items that itemsReply() describes, in the form the fetch delivers them. That
    // way the leaving tests need no fetch, and their request counts concern the upload alone.
    KeyExamData items;
    items.examnum = 2;
    items.examid = {901, 902};
    items.examword = {u"春"_s, u"夏"_s};
    items.examwords = {u"春天"_s, u"夏天"_s};
    items.exampinyin = {u"chūn"_s, u"xià"_s};
    items.examsys = {1, 0};
    items.exampass = {0, 1};
    items.examoptionsnum = {2, 1};
    items.examoptions = {{u"椿"_s, u"蠢"_s}, {u"虾"_s}};
    Net_WK_ExerciseExam::FunHandOver(items);
    // Takes over the remove function of the screen shown now, so the previous screen is removed as
    // the run comes up.
    m_controller = new Show_WK_ExerciseExam(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    return drill();
}

void TestWkExerciseExam::tap(DisplayObject *object)
{
    // Returns from tap() only. The caller goes on, and its own checks then fail for want of an
    // answer.
    QVERIFY(object);
    // The centre of the object's own bounds, mapped to the stage, so the tap lands on it wherever
    // its parents have been moved or scaled.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// --- fetch -------------------------------------------------------------------

void TestWkExerciseExam::fetchWire_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("getpass");
    // Compared as an ordered list, so the order of the fields counts as well as their values.
    QTest::addColumn<Fields>("fields");
    QTest::newRow("from a row, passed ones too")
        << 0 << 1 << Fields{{"uid", "sess-4"}, {"id", "50"}, {"sys", "1"}, {"cntpertime", "8"}, {"getpass", "1"}};
    QTest::newRow("a poem group sends its group")
        << 1 << 0
        << Fields{{"uid", "sess-4"}, {"id", "61"}, {"sys", "2"}, {"cntpertime", "8"}, {"getpass", "0"},
                  {"firstletterid", "15"}};
}

void TestWkExerciseExam::fetchWire()
{
    // A single request is expected, and it must carry nothing beyond the listed fields.
    QFETCH(int, at);
    QFETCH(int, getpass);
    QFETCH(Fields, fields);
    m_service->script(Fetch, itemsReply());
    new Net_WK_ExerciseExam(at, getpass, [this] { ++m_calls; }, [] {});
    QTRY_COMPARE_WITH_TIMEOUT(m_calls, 1, WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(Fetch);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().fields, fields);
}

void TestWkExerciseExam::itemsAndHandOver_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("doType");
    QTest::addColumn<int>("shiCiDoType");
    // A run of another type leaves the poem mode as it was.
    QTest::newRow("homophones") << 0 << 0 << 9;
    // Type 2 and poem mode 3 are those of entry 61 in setUpBook.
    QTest::newRow("poem group") << 1 << 2 << 3;
}

void TestWkExerciseExam::itemsAndHandOver()
{
    QFETCH(int, at);
    QFETCH(int, doType);
    QFETCH(int, shiCiDoType);
    // Values that neither the fetched items nor the entries used here would give, so a write that
    // comes too early shows up.
    Var_Language::L_DoType = 6;
    Var_Language::L_ShiCi_DoType = 9;
    Var_Language::L_Exam_Num = 7;
    m_service->script(Fetch, itemsReply());
    QPointer<Net_WK_ExerciseExam> request;
    KeyExamData batch;
    // The callback reads "request" through a reference, so it depends on running after the
    // constructor has returned and the pointer is set.
    request = new Net_WK_ExerciseExam(at, 0, [&] { batch = request->FunBatch(); ++m_calls; }, [] {});
    QTRY_COMPARE_WITH_TIMEOUT(m_calls, 1, WaitMs);
    // Fetching writes nothing shared.
    QCOMPARE(Var_Language::L_Exam_Num, 7);
    QCOMPARE(Var_Language::L_DoType, 6);

    QCOMPARE(batch.examnum, 2);
    QCOMPARE(batch.examid, (QList<int>{901, 902}));
    QCOMPARE(batch.examsys, (QList<int>{1, 0}));
    QCOMPARE(batch.exampass, (QList<int>{0, 1}));
    // option1 and option3 with option2 empty: two options; a lone option2 moves up.
    QCOMPARE(batch.examoptionsnum, (QList<int>{2, 1}));
    QCOMPARE(batch.examoptions, (QList<QStringList>{{u"椿"_s, u"蠢"_s}, {u"虾"_s}}));

    V::WK_Exercise_NowShow = at;
    Net_WK_ExerciseExam::FunHandOver(batch);
    QCOMPARE(Var_Language::L_Exam_Num, 2);
    // The batch holds ids, sys and pass as numbers, while the drills' lists hold them as text, so
    // 901 becomes "901".
    QCOMPARE(Var_Language::L_Exam_Id.mid(0, 2), (QStringList{u"901"_s, u"902"_s}));
    QCOMPARE(Var_Language::L_Exam_Words.mid(0, 2), (QStringList{u"春天"_s, u"夏天"_s}));
    QCOMPARE(Var_Language::L_Exam_Pinyin.value(1), u"xià"_s);
    QCOMPARE(Var_Language::L_Exam_Sys.mid(0, 2), (QStringList{u"1"_s, u"0"_s}));
    QCOMPARE(Var_Language::L_Exam_Pass.mid(0, 2), (QStringList{u"0"_s, u"1"_s}));
    QCOMPARE(Var_Language::L_Exam_Options.value(0), (QStringList{u"椿"_s, u"蠢"_s}));
    QCOMPARE(Var_Language::L_Exam_Options_Num.mid(0, 2), (QList<int>{2, 1}));
    QCOMPARE(Var_Language::L_DoType, doType);
    QCOMPARE(Var_Language::L_ShiCi_DoType, shiCiDoType);
}

void TestWkExerciseExam::fetchFailure()
{
    m_service->script(Fetch, StandInReply::refused(u"no"_s));
    int failures = 0;
    // Each callback has its own counter: the failure has to come once, and the success must not
    // come at all.
    new Net_WK_ExerciseExam(0, 0, [this] { ++m_calls; }, [&failures] { ++failures; });
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, WaitMs);
    QCOMPARE(m_calls, 0);
}

// --- upload ------------------------------------------------------------------

void TestWkExerciseExam::uploadWire_data()
{
    QTest::addColumn<int>("at");
    // The names of the fields outside the items, in the order they are sent. firstletterid stands
    // between sys and usedtime and belongs to the poem group only.
    QTest::addColumn<QStringList>("top");
    QTest::addColumn<bool>("synonym");
    QTest::newRow("homophones") << 0 << QStringList{"uid", "id", "type", "sys", "usedtime"} << false;
    QTest::newRow("poem group") << 1 << QStringList{"uid", "id", "type", "sys", "firstletterid", "usedtime"} << false;
    QTest::newRow("synonyms") << 2 << QStringList{"uid", "id", "type", "sys", "usedtime"} << true;
}

void TestWkExerciseExam::uploadWire()
{
    QFETCH(int, at);
    QFETCH(QStringList, top);
    QFETCH(bool, synonym);
    V::WK_Exercise_NowShow = at;
    m_service->script(Upload, StandInReply::success(u"<passcnt>3</passcnt>"_s));
    // The 75 passed here is expected back as usedtime.
    const std::shared_ptr<AnswerResultRecord> record = makeResult(2, 75);
    // Text with characters XML reserves, and an empty answer, which must still be sent as an empty
    // synonym field and not be dropped.
    record->examuseranswer = {u"大|<&小"_s, QString()};
    record->funsuccess = [this] { ++m_calls; };
    new Net_WK_ExerciseSituation(record);
    QTRY_COMPARE_WITH_TIMEOUT(m_calls, 1, WaitMs);

    const QList<RecordedRequest> sent = m_service->requests(Upload);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &request = sent.first();
    // Takes the item groups out, leaving the fields of the request itself, whose names and order
    // are checked first.
    const Fields own = TestSupport::fieldsWithout(request, u"item"_s);
    QStringList names;
    for (const auto &pair : own)
        names << pair.first;
    QCOMPARE(names, top);
    QCOMPARE(TestSupport::field(own, u"id"_s), QString::number(V::WK_Exercise_Id.at(at)));
    QCOMPARE(TestSupport::field(own, u"type"_s), QString::number(V::WK_Exercise_Type.at(at)));
    QCOMPARE(TestSupport::field(own, u"sys"_s), QString::number(V::WK_Exercise_Sys.at(at)));
    QCOMPARE(TestSupport::field(own, u"usedtime"_s), u"75"_s);
    if (top.contains(u"firstletterid"_s))
        QCOMPARE(TestSupport::field(own, u"firstletterid"_s), u"15"_s);
    // The items come last.
    QCOMPARE(request.fields.size(), top.size() + 2);
    QList<Fields> expected;
    for (int i = 0; i < 2; ++i) {
        // Follows what makeResult fills in for entry i. For i = 1 that is id1, selpass 1, docnt 2,
        // wrongcnt 1 and sys 1.
        Fields item{{"topicid", u"id%1"_s.arg(i)},
                    {"selpass", QString::number(i % 2)},
                    {"docnt", QString::number(i + 1)},
                    {"wrongcnt", QString::number(i)},
                    {"sys", QString::number(i % 2)}};
        // Only the entry of type 5 sends the child's answers, although the record holds them in
        // all three rows.
        if (synonym)
            item.append({"synonym", record->examuseranswer.at(i)});
        expected.append(item);
    }
    QCOMPARE(TestSupport::groups(request, u"item"_s), expected);
    // The parsed fields can't show the escaping, so the raw text is searched. < and & are escaped
    // and | is left alone. For the other two types the text must be absent, hence the comparison
    // with a bool.
    QCOMPARE(request.rawXml.contains(u"<synonym>大|&lt;&amp;小</synonym>"_s), synonym);
}

void TestWkExerciseExam::uploadCounts_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("homePage"); // Net_HomePage_Success
    QTest::addColumn<bool>("subscribed");
    // The passed counts start at 1 in the book and 2 on the hub, and the hub's statistics start as
    // loaded, 2. A 0 means the statistics have been marked for loading again.
    QTest::addColumn<int>("bookPass");
    QTest::addColumn<int>("hubPass");
    QTest::addColumn<int>("hubStatistics");
    const StandInReply counts = StandInReply::success(u"<passcnt>5</passcnt>"_s);
    QTest::newRow("hub loaded, holds it") << counts << 2 << true << 5 << 5 << 0;
    QTest::newRow("hub not loaded") << counts << 0 << true << 5 << 2 << 2;
    QTest::newRow("hub without it") << counts << 2 << false << 5 << 2 << 2;
    // A success without a count leaves both passed counts alone but still makes the hub's
    // statistics out of date.
    QTest::newRow("reply without passcnt") << StandInReply::success() << 2 << true << 1 << 2 << 0;
    QTest::newRow("refused") << StandInReply::refused(u"no"_s) << 2 << true << 1 << 2 << 2;
    QTest::newRow("connection dropped") << StandInReply::dropConnection() << 2 << true << 1 << 2 << 2;
}

void TestWkExerciseExam::uploadCounts()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, homePage);
    QFETCH(bool, subscribed);
    QFETCH(int, bookPass);
    QFETCH(int, hubPass);
    QFETCH(int, hubStatistics);
    H::FunClearLists();
    H::FunAppendExercise(10, u"别的"_s, 0, 1, 1, 2, QString());
    // The second hub entry is either the uploaded exercise, id 61, or a different one, 62, which
    // the upload must not touch.
    H::FunAppendExercise(subscribed ? 61 : 62, u"古诗"_s, 2, 2, 1, 2, QString());
    for (int i = 0; i < H::HP_Exercise_Num; ++i) {
        H::HP_Exercise_WrongPassNum[i] = 2;
        H::HP_Exercise_StatisticsLoader[i] = LoadState::Loaded;
    }
    Var_Net::Net_HomePage_Success = homePage;
    m_service->script(Upload, reply);
    V::WK_Exercise_NowShow = 1;
    // The home page put an entry in front while the run was on.
    const std::shared_ptr<AnswerResultRecord> record = makeResult(2);
    // Success and failure share one counter, so the rows with a refused or dropped request also
    // get past the wait.
    int answered = 0;
    record->funsuccess = [&answered] { ++answered; };
    record->funfailure = [&answered] { ++answered; };
    new Net_WK_ExerciseSituation(record);
    // The list is now 99, 50, 61, 70, so the exercise being uploaded moves from index 1 to 2 while
    // its request is open. The count has to find it by what it is; written to the old index it
    // would land on entry 50.
    V::FunInsertExercise(99, u"新"_s, 0, 1, 0, 3);
    QTRY_COMPARE_WITH_TIMEOUT(answered, 1, WaitMs);

    QCOMPARE(V::WK_Exercise_Id.value(2), 61);
    QCOMPARE(V::WK_Exercise_PassNum.value(2), bookPass);
    // No other entry changes.
    QCOMPARE(V::WK_Exercise_PassNum.value(0), 0);
    // Entry 50 sits at the index the upload started from and must keep its own count of 2.
    QCOMPARE(V::WK_Exercise_PassNum.value(1), 2);
    QCOMPARE(V::WK_Exercise_PassNum.value(3), 0);
    QCOMPARE(H::HP_Exercise_WrongPassNum.value(1), hubPass);
    QCOMPARE(H::HP_Exercise_StatisticsLoader.value(1), hubStatistics);
    QCOMPARE(H::HP_Exercise_WrongPassNum.value(0), 2);
    QCOMPARE(H::HP_Exercise_StatisticsLoader.value(0), 2);
}

// --- leaving -----------------------------------------------------------------

void TestWkExerciseExam::routing_data()
{
    QTest::addColumn<int>("hasStart");
    QTest::addColumn<int>("examnum"); // of the two items loaded; -1 left before a result
    QTest::addColumn<bool>("nextEntry");
    QTest::newRow("left before a result") << 0 << -1 << false;
    QTest::newRow("one-key, left before a result") << 1 << -1 << false;
    QTest::newRow("a run from a row") << 0 << 2 << false;
    // Only a one-key run with a result for both loaded items goes on to the next entry. One result
    // out of two leads back to the overview like leaving early does.
    QTest::newRow("one-key, every item") << 1 << 2 << true;
    QTest::newRow("one-key, fewer items") << 1 << 1 << false;
}

void TestWkExerciseExam::routing()
{
    QFETCH(int, hasStart);
    QFETCH(int, examnum);
    QFETCH(bool, nextEntry);
    V::Key_HasStart = hasStart;
    // A run of two entries, this one first; the next still loading, so its
    // runner waits.
    V::Key_NowShow = 0;
    V::Key_List_Num = 2;
    V::Key_List_Type = {2, 2};
    // Each value is an index into the book's exercises. The first is 1, the exercise that run(1)
    // starts.
    V::Key_List_DoNum = {1, 0};
    V::Key_List_ExamData = {nullptr, nullptr};
    V::Key_List_ExamLoader = {LoadState::Loaded, LoadState::Loading};
    m_service->script(Upload, StandInReply::success(u"<passcnt>1</passcnt>"_s));
    run(1);
    QVERIFY(drill());
    // Building the controller has already removed the previous screen once and put the answer
    // screen in its place.
    QCOMPARE(m_previousRemoved, 1);
    QCOMPARE(Show_Face::sprite_Show.data(), m_controller->sprite_Answer.data());
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 0);

    if (examnum >= 0) {
        drill()->handUp(makeResult(examnum));
        // The state goes from 0, nothing handed up, to 1 while the upload is open and to 2 once it
        // has ended. Waiting for 2 means the exit below finds no open upload.
        QCOMPARE(m_controller->int_HasUp_AnswerResult, 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_controller->int_HasUp_AnswerResult, 2, WaitMs);
    }
    drill()->exit();

    QCOMPARE(m_service->requests(Upload).size(), examnum >= 0 ? 1 : 0);
    QCOMPARE(V::Key_NowShow, nextEntry ? 1 : 0);
    Show_WK_Detail *detail = built<Show_WK_Detail>();
    // The run ends in exactly one of two places: the overview, or the one-key runner for the next
    // entry.
    QCOMPARE(detail != nullptr, !nextEntry);
    QCOMPARE(!Show_WK_KeyToExercise::sprite_Last.isNull(), nextEntry);
    if (detail) {
        // Given this controller's remove function.
        const QPointer<Face_Language_Answer> runner = m_controller->sprite_Answer;
        // The overview runs it once it shows, at once from a loaded book.
        if (const RemoveFunction remove = handedRemove(detail))
            remove();
        // The answer screen may be deleted already or merely taken off the host layer; either
        // counts as removed. The controller itself goes with the pending deletions flushed next.
        QVERIFY(!runner || runner->parentObject() != Face_Parents::hostLayer());
        TestSupport::flushDeletes();
        QVERIFY(!m_controller);
    } else {
        // The next entry is still marked as loading, so the runner shows its waiting caption and
        // builds no drill yet.
        QVERIFY(Show_Loading::isShown());
        QCOMPARE(Show_Loading::caption(), u"获取题目..."_s);
    }
    // The runner is still waiting for items that never come here, so it is deleted by hand. If
    // none was built, the pointer is null and nothing happens.
    delete Show_WK_KeyToExercise::sprite_Last.data();
}

void TestWkExerciseExam::oneUploadPerRun_data()
{
    QTest::addColumn<QList<int>>("handed"); // entries of each record handed up, in order
    QTest::addColumn<int>("items");         // of the one upload; 0 for none
    // The second of two results is not sent: the one upload has the 2 items of the first. An empty
    // result doesn't use up the upload, so the result after it is still sent, with 1 item.
    QTest::newRow("two results") << QList<int>{2, 1} << 2;
    QTest::newRow("an empty result, then one") << QList<int>{0, 1} << 1;
    QTest::newRow("only an empty result") << QList<int>{0} << 0;
}

void TestWkExerciseExam::oneUploadPerRun()
{
    QFETCH(QList<int>, handed);
    QFETCH(int, items);
    V::Key_HasStart = 1;
    V::Key_NowShow = 0;
    V::Key_List_Num = 1;
    V::Key_List_Type = {2};
    V::Key_List_DoNum = {0};
    V::Key_List_ExamData = {nullptr};
    V::Key_List_ExamLoader = {LoadState::Loaded};
    // The delay keeps the first upload open while the next result is handed up.
    m_service->script(Upload, StandInReply::success(u"<passcnt>1</passcnt>"_s).delayed(100));
    run(0);
    for (int n : handed)
        drill()->handUp(makeResult(n));
    // Not 1 covers both outcomes: an upload that has ended, and a run in which none was started.
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->int_HasUp_AnswerResult != 1, WaitMs);
    drill()->exit();
    // Waits for stray requests too, so the count below would include a second upload.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    const QList<RecordedRequest> sent = m_service->requests(Upload);
    QCOMPARE(sent.size(), items > 0 ? 1 : 0);
    if (items > 0)
        QCOMPARE(TestSupport::groups(sent.first(), u"item"_s).size(), items);
    // Only a result of every item goes on; the run list then is done.
    QCOMPARE(V::Key_NowShow, items == 2 ? 1 : 0);
    QVERIFY(built<Show_WK_Detail>());
}

void TestWkExerciseExam::leaveWhileUploading_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("saved");
    // 300 ms is long enough for the exit to come first and still within the 600 ms limit, so only
    // the last row runs into the timeout.
    QTest::newRow("answers late") << StandInReply::success(u"<passcnt>7</passcnt>"_s).delayed(300) << true;
    QTest::newRow("fails late") << StandInReply::refused(u"no"_s).delayed(300) << false;
    QTest::newRow("times out") << StandInReply::neverAnswer() << false;
}

void TestWkExerciseExam::leaveWhileUploading()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, saved);
    m_service->script(Upload, reply);
    run(0);
    drill()->handUp(makeResult(2));
    // The exit comes while the upload is open. The run doesn't leave yet but shows the upload
    // caption, and the overview is built only when the reply has come.
    drill()->exit();
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), Uploading);
    QVERIFY(!built<Show_WK_Detail>());

    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(Upload).size(), 1);
    // 7 is the count in the reply and 2 the one setUpBook gave this entry, which a failed upload
    // must leave in place.
    QCOMPARE(V::WK_Exercise_PassNum.value(0), saved ? 7 : 2);
    QCOMPARE(built<Show_WK_Detail>() != nullptr, saved);
    if (!saved) {
        // On failure the run stays where it is, with a tip on the answer screen that offers to
        // retry or to leave.
        Face_Tips *tips = m_controller->FunUploadTips();
        QVERIFY(tips);
        QCOMPARE(tips->parentObject(), m_controller->sprite_Answer.data());
        QCOMPARE(tips->str_Tips, QString::fromUtf8(ResultUploadRun::UploadFailedTips));
        QCOMPARE(tips->arr_Btn_Name, (QStringList{u"重  试"_s, u"离  开"_s}));
    }
}

void TestWkExerciseExam::failedUploadTip_data()
{
    QTest::addColumn<QString>("answer"); // "retry", "leave" or "back key"
    QTest::addColumn<bool>("nextEntry");
    // Inside one-key practice: leaving after a failed upload ends the run.
    QTest::newRow("retry succeeds") << "retry" << true;
    QTest::newRow("leave") << "leave" << false;
    QTest::newRow("back key leaves") << "back key" << false;
}

void TestWkExerciseExam::failedUploadTip()
{
    QFETCH(QString, answer);
    QFETCH(bool, nextEntry);
    V::Key_HasStart = 1;
    V::Key_NowShow = 0;
    V::Key_List_Num = 2;
    V::Key_List_Type = {2, 2};
    V::Key_List_DoNum = {0, 1};
    V::Key_List_ExamData = {nullptr, nullptr};
    V::Key_List_ExamLoader = {LoadState::Loaded, LoadState::Loading};
    // The replies are used in this order: the first upload is refused, and a second one, if the
    // retry sends it, succeeds.
    m_service->scriptOnce(Upload, StandInReply::refused(u"no"_s));
    m_service->scriptOnce(Upload, StandInReply::success(u"<passcnt>4</passcnt>"_s));
    run(0);
    drill()->handUp(makeResult(2));
    // 2 says only that the upload has ended; here it was refused. The failure stays silent while
    // the drill goes on, and the tip appears at the exit.
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->int_HasUp_AnswerResult, 2, WaitMs);
    QVERIFY(!m_controller->FunUploadTips());

    drill()->exit();
    const QPointer<Face_Tips> tips = m_controller->FunUploadTips();
    QVERIFY(tips);
    // The back key must have the same result as the second button, leaving without another upload.
    if (answer == u"back key"_s)
        m_key->press();
    else
        tap(tips->sprite_Tips->findByPath(u"mc_Show.mc_Choose%1"_s.arg(answer == u"retry"_s ? 0 : 1)));

    if (answer == u"retry"_s) {
        QVERIFY(Show_Loading::isShown());
        QCOMPARE(Show_Loading::caption(), Uploading);
        // The caption changes from uploading to fetching once the retry succeeds and the run moves
        // to its second entry, which is still loading.
        QTRY_COMPARE_WITH_TIMEOUT(Show_Loading::caption(), u"获取题目..."_s, WaitMs);
        const QList<RecordedRequest> sent = m_service->requests(Upload);
        QCOMPARE(sent.size(), 2);
        // The retry repeats the result unchanged, the used time and the items included.
        QCOMPARE(sent.at(1).fields, sent.at(0).fields);
        QCOMPARE(V::WK_Exercise_PassNum.value(0), 4);
    } else {
        QCOMPARE(m_service->requests(Upload).size(), 1);
    }
    // Leaving after the failure doesn't move the run on, though the result covered both items.
    QCOMPARE(V::Key_NowShow, nextEntry ? 1 : 0);
    QCOMPARE(built<Show_WK_Detail>() != nullptr, !nextEntry);
    delete Show_WK_KeyToExercise::sprite_Last.data();
}

// As the test class is defined in this source file, its moc output is included right after.
QUELVA_TEST_MAIN(TestWkExerciseExam)
#include "tst_wk_exercise_exam.moc"
