// One-key practice: the picker's rows, counts and run list, and the runner
// that fetches every entry of the list at once over loopback and opens the
// current one once, through the runner built last.
#include "DivozOdedur/Face/Face_WK_KeyToExercise.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Show/Show_WK_PatExam_H.h"
#include "DivozOdedur/Show/Show_WK_PatExam_S.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/ScreenEvents.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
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
// Polled waits get 3000 ms, five request timeouts, so a wait outlasts a request that runs into its
// own timeout. The scripted delays, 400 ms at most, stay below TimeoutMs, so a delayed reply still
// counts as a reply.
constexpr int WaitMs = TimeoutMs * 5;
constexpr double ShowHeight = 1000;
const QString Fetch = u"user.K2E_GetDxTopics"_s;
const QString Fetching = u"获取题目..."_s;

using V = Var_DivozOdedur;

// Subject counts as "pass/total" for subjects 1 to 4; exercises as
// "pass/total" each, homophones first, then synonyms, then homophones again.
void setUpBook(const QStringList &subjects, const QStringList &exercises)
{
    // Subjects are numbered from 1 while the list starts at 0. A subject without a string gets
    // "0/0", so an empty list wipes the counts an earlier test left.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        const QStringList counts = subjects.value(subject - 1, u"0/0"_s).split(u'/');
        V::FunPatPassNum(subject) = counts.value(0).toInt();
        V::FunPatTotalNum(subject) = counts.value(1).toInt();
    }
    V::FunClearExercises();
    // Exercises 0, 1 and 2 get types 0, 5 and 0. The differing type of exercise 1 lets a test tell
    // from L_DoType which exercise was opened.
    const QList<int> types{0, 5, 0};
    // Goes backwards because each insert lands in front of the earlier ones, so exercise 0 is
    // inserted last and ends up first. Its id is 50 plus its index: exercise 2 has id 52, which
    // the fetch test looks for in the requests.
    for (qsizetype i = exercises.size() - 1; i >= 0; --i) {
        const QStringList counts = exercises.at(i).split(u'/');
        V::FunInsertExercise(50 + int(i), u"练习%1"_s.arg(i), types.value(i), 1, counts.value(0).toInt(),
                             counts.value(1).toInt());
    }
}

// A run list of entries "type:doNum", none loaded.
void setRunList(const QStringList &entries)
{
    V::Key_HasStart = 1;
    V::Key_NowShow = 0;
    // The count and the four lists below describe the same entries by index, so they have to be
    // refilled together. Type 1 takes a subject number as its doNum, type 2 an exercise index:
    // "1:3" is subject 3, "2:0" the first exercise.
    V::Key_List_Num = int(entries.size());
    V::Key_List_Type.clear();
    V::Key_List_DoNum.clear();
    V::Key_List_ExamData.clear();
    V::Key_List_ExamLoader.clear();
    for (const QString &entry : entries) {
        V::Key_List_Type.append(entry.section(u':', 0, 0).toInt());
        V::Key_List_DoNum.append(entry.section(u':', 1, 1).toInt());
        V::Key_List_ExamData.append(nullptr);
        V::Key_List_ExamLoader.append(LoadState::NotLoaded);
    }
    // Comes after the lists are filled and marks them as a new run. Entries alone could not show
    // that: replyForOldListDropped replaces a list by one that looks exactly the same.
    Show_WK_KeyToExercise::FunNewRun();
}

// Writes the list back in the notation setRunList reads, so a whole run compares as one string.
// value() gives 0 for a list that is too short, which turns a length mismatch into a failed
// comparison and not an assertion.
QString runList()
{
    QStringList entries;
    for (int i = 0; i < V::Key_List_Num; ++i)
        entries << u"%1:%2"_s.arg(V::Key_List_Type.value(i)).arg(V::Key_List_DoNum.value(i));
    return entries.join(u' ');
}

// An entry's items as its reply gives them: one item, named after the entry.
StandInReply itemsReply(const QString &word)
{
    // The same topic id 7 comes back for whichever entry asks; tests tell replies apart by the
    // word alone.
    return StandInReply::success(u"<item><topicid>7</topicid><word>%1</word><ciyu></ciyu><pinyin></pinyin>"
                                 "<sys>1</sys><selpass>0</selpass></item>"_s.arg(word));
}

// Builds what a loaded entry holds without a request, with the same id, sys and pass values as
// itemsReply. The lists run parallel, one slot per item, so each needs exactly examnum elements.
std::shared_ptr<KeyExamData> exerciseItems(const QString &word)
{
    auto data = std::make_shared<KeyExamData>();
    data->examnum = 1;
    data->examid = {7};
    data->examword = {word};
    data->examwords = {QString()};
    data->exampinyin = {QString()};
    data->examsys = {1};
    data->exampass = {0};
    data->examoptionsnum = {0};
    data->examoptions = {{}};
    return data;
}

// A wrong path, a null root or a part that is no text field gives "<missing>", so a lost field
// cannot pass for one that is merely empty.
QString text(DisplayObject *root, const QString &path)
{
    auto *field = root ? qobject_cast<TextField *>(root->findByPath(path)) : nullptr;
    return field ? field->text() : u"<missing>"_s;
}

// Gives -1 for a missing clip, which matches none of the frames the tests expect.
int frameOf(DisplayObject *root, const QString &path)
{
    auto *clip = root ? qobject_cast<MovieClip *>(root->findByPath(path)) : nullptr;
    return clip ? clip->currentFrame() : -1;
}

// The remove function a controller was built with, still unused.
RemoveFunction handedRemove(ScreenController *controller)
{
    // A derived class may name a protected member of its base, and the pointer to member it hands
    // out applies to any ScreenController. No Access object is created and no controller is cast
    // to it.
    struct Access : ScreenController
    {
        static RemoveFunction ScreenController::*member() { return &Access::fun_Remove; }
    };
    // Returns a copy, which is empty for a null controller or one whose function is empty by now;
    // callers test it before the call.
    return controller ? controller->*Access::member() : RemoveFunction();
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it, while
// initTestCase runs once. The slots named with _data feed rows to the test of the same name.
class TestWkKeyToExercise : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // picker
    void counts();
    void nothingLeft();
    void estimate_data();
    void estimate();
    void runOrder_data();
    void runOrder();

    // runner
    void fetchesEveryEntryOnce();
    void waitsForLoadingEntry();
    void failedCurrentEntryEnds();
    void failedLaterEntryAskedAgain();
    void endOfRun();
    void loadedSubjectEntry();
    void replyForOldListDropped();

private:
    Face_WK_KeyToExercise *showPicker();
    // The row of a subject (1 to 4) or, from 10 on, of exercise n - 10.
    MovieClip *row(int which) const;
    void tap(DisplayObject *object);
    Show_WK_KeyToExercise *startRunner();
    // Looks only at direct children of the layer, the parent that startRunner passes on.
    // Controllers waiting for deferred deletion are still found, so a test that counts survivors
    // flushes deletes first.
    template<class T>
    QList<T *> built() const
    {
        return Face_Parents::sprite_Parents
            ? Face_Parents::sprite_Parents->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly)
            : QList<T *>();
    }
    // Polls until the back-key status is 1; cleanup calls it before the stage and the screens on
    // it go away.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // Optional so that the drills can be set up after the stage in init and dropped before it in
    // cleanup.
    std::optional<TestDrills> m_drills;
    TestBackKey *m_key = nullptr;
    // The picker belongs to the layer it is added to; the guarded pointer turns null when that
    // deletes it, so cleanup can tell whether there is still one to remove.
    QPointer<Face_WK_KeyToExercise> m_picker;
    QStringList m_events;
    // Plays the screen that was on show before the one under test; m_previousRemoved counts how
    // often its remove function ran, which should be once per handover.
    QPointer<DisplayObject> m_previous;
    int m_previousRemoved = 0;
};

// The devices are set up once for all tests, so m_key stays valid while the stage and service are
// replaced around it.
void TestWkKeyToExercise::initTestCase()
{
    using TestSupport::Device;
    m_key = TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState).backKey;
}

void TestWkKeyToExercise::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    Var_Basic::User_Session = u"sess-6"_s;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // Sets the size of a run: the picker caps an exercise at it, and the runner sends it as
    // cntpertime.
    Var_Basic::Set_Exam_DoNum = 10;
    // The temporary is made only for what its constructor does. The overview's load state is set
    // after it, so that nothing done there can undo it.
    Var_Net();
    // With the book marked as loaded, an overview opened at the end of a run has no need to ask
    // the service; endOfRun checks that no request goes out at all.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    setUpBook({}, {});
    setRunList({});
    m_events.clear();

    // The stage and the Face_Parents layer come first, as the screens below are shown on them and
    // the helpers reach the layer through the static sprite_Parents.
    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 60);
    m_stage->root()->addChild(new Face_Parents);
    Show_Loading::FunInit(ShowHeight);
    Ass_Android_Back::FunRegister();
    m_drills.emplace();

    m_previousRemoved = 0;
    m_previous = new DisplayObject;
    // Showing the placeholder leaves this function in Show_Face::fun_Show_Remove, from where
    // startRunner takes it. The runner, or the screen it opens, has to call it for the placeholder
    // to go.
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        Show_Face::FunRemove(m_previous);
    });
}

void TestWkKeyToExercise::cleanup()
{
    if (m_picker)
        m_picker->FunRemove();
    if (m_stage)
        waitIdle();
    // Requests have to be over before the stage and the service are destroyed, or a late reply
    // would reach screens that no longer exist.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    Show_Loading::FunRemove();
    m_drills.reset();
    m_stage.reset();
    TestSupport::flushDeletes();
    // The pointer is null if a test already had the placeholder deleted, and deleting null does
    // nothing; otherwise this frees it.
    delete m_previous.data();
    m_service.reset();
    // Both are static and outlive the test; cleared here, they cannot carry a callback into
    // screens of a finished test over to the next one.
    Var_Basic::System_Android_Back = nullptr;
    Show_Face::fun_Show_Remove = nullptr;
    TestSupport::useCommittedSettings();
}

// Listens before FunShow so that no event is missed. Only the exit and start events are recorded,
// and the book has to be filled beforehand because the rows come from it.
Face_WK_KeyToExercise *TestWkKeyToExercise::showPicker()
{
    m_picker = new Face_WK_KeyToExercise;
    Face_Parents::sprite_Parents->addChild(m_picker);
    for (const QString &event : {FaceEvent::FunExit, FaceEvent::FunStart})
        m_picker->addEventListener(event, [this, event](Event &) { m_events << event; }, this);
    m_picker->FunShow();
    return m_picker;
}

// For an exercise the result is null when it has no row or the index is out of range, which
// counts() uses to check that a finished exercise gets none.
MovieClip *TestWkKeyToExercise::row(int which) const
{
    if (which >= 10)
        return m_picker->arr_Exercise_Item.value(which - 10);
    return qobject_cast<MovieClip *>(m_picker->screen()->findByPath(Face_WK_KeyToExercise::FunSubjectRow(which)));
}

// Presses and releases at the same stage point, the centre of the object's bounds, so the gesture
// counts as a tap and not a drag.
void TestWkKeyToExercise::tap(DisplayObject *object)
{
    QVERIFY(object);
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// Passes on whatever remove function is current, so the runner takes over from the screen on show
// at the moment of the call. Tests build the second runner with the same arguments once the first
// has opened a screen.
Show_WK_KeyToExercise *TestWkKeyToExercise::startRunner()
{
    return new Show_WK_KeyToExercise(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
}

// --- picker --------------------------------------------------------------------

void TestWkKeyToExercise::counts()
{
    // A run of 10; mathematics has 3 questions left, Chinese none; the first
    // exercise has 25 wrong items left, the second none.
    setUpBook({u"4/4"_s, u"2/5"_s}, {u"5/30"_s, u"3/3"_s});
    Face_WK_KeyToExercise *picker = showPicker();
    DisplayObject *view = picker->screen();
    QVERIFY(view);

    QVERIFY(!row(WK_Subject::Language)->isVisible());
    QVERIFY(!row(WK_Subject::English)->isVisible());
    QVERIFY(row(WK_Subject::Math)->isVisible());
    // The hidden rows take up no space: mathematics sits at the very top although Chinese comes
    // before it, and the exercise follows one row height below.
    QCOMPARE(row(WK_Subject::Math)->y(), 0.0);
    QCOMPARE(text(row(WK_Subject::Math), u"txt_DoNum"_s), u"3"_s);
    QVERIFY(row(10));
    QVERIFY(!row(11));
    QCOMPARE(row(10)->y(), Face_WK_KeyToExercise::RowHeight);
    // 30 minus 5 leaves 25 wrong items, but one run takes 10 at most, so the row shows 10.
    // Mathematics has 5 minus 2, that is 3, below the cap.
    QCOMPARE(text(row(10), u"txt_DoNum"_s), u"10"_s);
    QCOMPARE(text(row(10), u"txt_Name"_s), u"练习0"_s);
    QCOMPARE(frameOf(row(10), u"mc_Icon"_s), 1);
    // Indexed by subject number, so slot 0 stands empty and mathematics is at index 2. The
    // exercise list starts at its first exercise instead.
    QCOMPARE(picker->arr_PatHandle_DoNum, (QList<int>{0, 0, 3, 0, 0}));
    QCOMPARE(picker->arr_Exercise_DoNum, (QList<int>{10, 0}));
    // A row with something left starts ticked; the finished exercise stays at 0 and adds nothing
    // to the total.
    QCOMPARE(picker->arr_Exercise_Choose, (QList<int>{1, 0}));
    QCOMPARE(picker->num_Show_Height, 2 * Face_WK_KeyToExercise::RowHeight);
    QCOMPARE(picker->num_Mask_Height, ShowHeight - picker->window()->y() - Face_WK_KeyToExercise::BottomSpace);
    QVERIFY(picker->sprite_Top);
    QVERIFY(!view->findByPath(u"mc_Tips"_s)->isVisible());

    // Checks the fields and the texts on screen together, so the two cannot drift apart. Frame 1
    // of the start button is the usable state, frame 3 the inert one.
    const auto shows = [&](int total, int minutes, int startFrame) {
        QCOMPARE(picker->int_TotalNum, total);
        QCOMPARE(picker->int_YuJi_Time, minutes);
        QCOMPARE(text(view, u"mc_Explanation.txt_TotalNum"_s), QString::number(total));
        QCOMPARE(text(view, u"mc_Explanation.txt_Time"_s), QString::number(minutes));
        QCOMPARE(picker->sprite_StartBtn->currentFrame(), startFrame);
        QCOMPARE(text(picker->sprite_StartBtn, u"txt_Name"_s), u"开始练习"_s);
    };
    // 3 from mathematics and 10 from the exercise make 13 questions. Each started group of four
    // counts as a minute, which gives 4.
    shows(13, 4, 1);
    // A press shows on the row and on the start button, and goes with the release.
    for (MovieClip *pressed : {row(10), picker->sprite_StartBtn.data()}) {
        const QPointF at = pressed->localToStage(pressed->bounds().center());
        m_stage->pointerDown(at);
        QCOMPARE(pressed->currentFrame(), 2);
        // Moving 400 down before the release takes the pointer off the part, so it lets go of the
        // pressed frame without a tap; the unchanged totals and the empty event list confirm that.
        m_stage->pointerMove(at + QPointF(0, 400));
        m_stage->pointerUp(at + QPointF(0, 400));
        QCOMPARE(pressed->currentFrame(), 1);
    }
    QVERIFY(m_events.isEmpty());
    shows(13, 4, 1);
    tap(row(10));
    QCOMPARE(frameOf(row(10), u"mc_Hook"_s), 2);
    // Unticking the exercise takes its 10 off the 13; the remaining 3 questions still fill one
    // started minute.
    shows(3, 1, 1);
    tap(row(WK_Subject::Math));
    QCOMPARE(frameOf(row(WK_Subject::Math), u"mc_Hook"_s), 2);
    shows(0, 0, 3);

    // Inert on frame 3: no press frame, no run list.
    V::Key_List_Num = 7;
    m_stage->pointerDown(picker->sprite_StartBtn->localToStage(picker->sprite_StartBtn->bounds().center()));
    QCOMPARE(picker->sprite_StartBtn->currentFrame(), 3);
    m_stage->pointerUp(picker->sprite_StartBtn->localToStage(picker->sprite_StartBtn->bounds().center()));
    QVERIFY(m_events.isEmpty());
    // The 7 was planted beforehand and belongs to no real list; had the press built a run from the
    // ticked rows, it would have been overwritten.
    QCOMPARE(V::Key_List_Num, 7);

    tap(row(10));
    QCOMPARE(frameOf(row(10), u"mc_Hook"_s), 1);
    shows(10, 3, 1);
}

void TestWkKeyToExercise::nothingLeft()
{
    // Both counts are complete, so nothing is left to practise. The notice then replaces the list,
    // title, explanation and start button, while the top bar stays as a way out.
    setUpBook({u"3/3"_s}, {u"2/2"_s});
    Face_WK_KeyToExercise *picker = showPicker();
    DisplayObject *view = picker->screen();
    QVERIFY(view->findByPath(u"mc_Tips"_s)->isVisible());
    for (const QString &path : {u"mc_Show"_s, u"mc_Title"_s, u"mc_Explanation"_s})
        QVERIFY2(!view->findByPath(path)->isVisible(), qPrintable(path));
    QVERIFY(!picker->sprite_StartBtn->isVisible());
    QVERIFY(picker->sprite_Top && picker->sprite_Top->isVisible());
    QCOMPARE(picker->int_TotalNum, 0);

    // Its top bar and the back key both leave.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// The rows sit on both sides of each step of four: 4 questions give 1 minute, 5 give 2, 8 still 2
// and 9 give 3. Zero has to stay zero.
void TestWkKeyToExercise::estimate_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("minutes");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("four") << 4 << 1;
    QTest::newRow("five") << 5 << 2;
    QTest::newRow("eight") << 8 << 2;
    QTest::newRow("nine") << 9 << 3;
}

void TestWkKeyToExercise::estimate()
{
    QFETCH(int, total);
    QFETCH(int, minutes);
    QCOMPARE(Face_WK_KeyToExercise::FunYuJiTime(total), minutes);
}

// Rows begin ticked and each tap turns one over. Tapping 11, 4, 1, 10 and then the same four again
// leaves them all ticked, and the list still comes out in screen order, not tap order. Taps on 2,
// 10 and 11 leave subjects 1, 3 and 4.
void TestWkKeyToExercise::runOrder_data()
{
    QTest::addColumn<QList<int>>("taps"); // rows turned over, in order: subjects 1 to 4, exercises 10 on
    QTest::addColumn<QString>("list");
    QTest::newRow("all ticked") << QList<int>{} << u"1:1 1:2 1:3 1:4 2:0 2:1"_s;
    QTest::newRow("ticked again in reverse order")
        << QList<int>{11, 4, 1, 10, 11, 4, 10, 1} << u"1:1 1:2 1:3 1:4 2:0 2:1"_s;
    QTest::newRow("only the exercise") << QList<int>{1, 2, 3, 4, 10} << u"2:1"_s;
    QTest::newRow("two subjects") << QList<int>{2, 10, 11} << u"1:1 1:3 1:4"_s;
}

void TestWkKeyToExercise::runOrder()
{
    QFETCH(QList<int>, taps);
    QFETCH(QString, list);
    setUpBook({u"0/2"_s, u"1/2"_s, u"0/1"_s, u"0/9"_s}, {u"0/3"_s, u"1/4"_s});
    // What an earlier run left.
    setRunList({u"2:0"_s, u"2:0"_s, u"1:3"_s});
    // Leftovers that would do harm if kept: an index of 2 would skip the first entries, and the
    // loaded mark with its old items would open them in place of fresh ones.
    V::Key_NowShow = 2;
    V::Key_List_ExamLoader[0] = LoadState::Loaded;
    V::Key_List_ExamData[0] = exerciseItems(u"旧"_s);

    Face_WK_KeyToExercise *picker = showPicker();
    for (int which : taps)
        tap(row(which));
    tap(picker->sprite_StartBtn);
    QCOMPARE(m_events, QStringList{FaceEvent::FunStart});
    QCOMPARE(runList(), list);
    QCOMPARE(V::Key_NowShow, 0);
    // Starting has to reset the states and data to the new length, with no entry loaded and no old
    // items behind it.
    QCOMPARE(V::Key_List_ExamLoader, QList<int>(V::Key_List_Num, LoadState::NotLoaded));
    for (const auto &data : V::Key_List_ExamData)
        QVERIFY(!data);
}

// --- runner --------------------------------------------------------------------

void TestWkKeyToExercise::fetchesEveryEntryOnce()
{
    setUpBook({}, {u"0/3"_s, u"1/4"_s, u"0/2"_s});
    setRunList({u"2:0"_s, u"2:1"_s, u"2:2"_s});
    // The delay keeps all three replies out long enough to see the overlay and the loading states
    // before the first one lands.
    m_service->script(Fetch, itemsReply(u"春"_s).delayed(100));
    QSignalSpy shown(ScreenEvents::instance(), &ScreenEvents::screenShown);
    startRunner();
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), Fetching);
    // 1 stands for a request under way, 2 for a loaded entry and 0 for one not loaded. All three
    // are out at once, not one after the other.
    QCOMPARE(V::Key_List_ExamLoader, (QList<int>{1, 1, 1}));
    // The previous screen stays until the current entry opens, so nothing is taken away while the
    // overlay is up.
    QCOMPARE(m_previousRemoved, 0);

    QTRY_COMPARE_WITH_TIMEOUT(V::Key_List_ExamLoader, (QList<int>{2, 2, 2}), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(Fetch);
    QCOMPARE(sent.size(), 3);
    QStringList ids;
    for (const RecordedRequest &request : sent) {
        QCOMPARE(TestSupport::field(request, u"getpass"_s), u"0"_s);
        QCOMPARE(TestSupport::field(request, u"cntpertime"_s), u"10"_s);
        ids << TestSupport::field(request, u"id"_s);
    }
    // The requests go out together, so their order of arrival is not part of the check; sorted ids
    // still show that each exercise was asked for exactly once.
    ids.sort();
    QCOMPARE(ids, (QStringList{u"50"_s, u"51"_s, u"52"_s}));
    for (const auto &data : V::Key_List_ExamData) {
        QVERIFY(data);
        QCOMPARE(data->examword, QStringList{u"春"_s});
    }

    // The current entry opened once, as a drill run of exercise 0.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(built<Show_WK_ExerciseExam>().size(), 1);
    QCOMPARE(V::WK_Exercise_NowShow, 0);
    QCOMPARE(Var_Language::L_DoType, 0);
    QCOMPARE(Var_Language::L_Exam_Num, 1);
    QCOMPARE(m_previousRemoved, 1);

    // The next runner opens the loaded second entry at once, asking nothing.
    V::Key_NowShow = 1;
    // This runner gets the remove function of the drill that is now on show, no longer that of the
    // placeholder.
    new Show_WK_KeyToExercise(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(V::WK_Exercise_NowShow, 1);
    // 5 is the type setUpBook gave exercise 1, where exercise 0 had type 0, so the second entry's
    // own exercise was opened.
    QCOMPARE(Var_Language::L_DoType, 5);
    QVERIFY(!Show_Loading::isShown());
    // Letting exchanges end before counting would bring out a late extra request; the count has to
    // stay at three.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests(Fetch).size(), 3);
}

void TestWkKeyToExercise::waitsForLoadingEntry()
{
    setUpBook({}, {u"0/3"_s, u"1/4"_s});
    setRunList({u"2:0"_s, u"2:1"_s});
    V::Key_List_ExamLoader[0] = LoadState::Loaded;
    V::Key_List_ExamData[0] = exerciseItems(u"春"_s);
    m_service->script(Fetch, itemsReply(u"夏"_s).delayed(400));
    QSignalSpy shown(ScreenEvents::instance(), &ScreenEvents::screenShown);
    startRunner();
    // The first opens at once; the second is asked for.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(V::Key_List_ExamLoader, (QList<int>{2, 1}));

    // The first is done before the second has arrived.
    V::Key_NowShow = 1;
    // The second entry is still on its way, so this runner has to wait for the request the first
    // one sent. Asking again would show as a second request below.
    new Show_WK_KeyToExercise(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), Fetching);
    QCOMPARE(shown.size(), 1);

    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(shown.size(), 2);
    // The word comes from the delayed reply, not from the first entry's items, so the right entry
    // was opened.
    QCOMPARE(Var_Language::L_Exam_Word.value(0), u"夏"_s);
    QCOMPARE(V::WK_Exercise_NowShow, 1);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Both runners were around when the reply came. After the flush the count must still be 2,
    // which shows that only one of them opened the entry, and the first drill's controller must be
    // gone.
    TestSupport::flushDeletes();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(m_service->requests(Fetch).size(), 1);
    QCOMPARE(built<Show_WK_ExerciseExam>().size(), 1);
}

void TestWkKeyToExercise::failedCurrentEntryEnds()
{
    setUpBook({}, {u"0/3"_s});
    setRunList({u"2:0"_s});
    m_service->script(Fetch, StandInReply::refused(u"no"_s));
    startRunner();
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    // A refused entry falls back to not loaded and keeps no data. As it is the current one, the
    // run cannot go on and the overview's controller is built in place of a drill.
    QCOMPARE(V::Key_List_ExamLoader, QList<int>{0});
    QVERIFY(!V::Key_List_ExamData.at(0));
    QVERIFY(built<Show_WK_ExerciseExam>().isEmpty());
    const QList<Show_WK_Detail *> details = built<Show_WK_Detail>();
    QCOMPARE(details.size(), 1);
    // With the remove function of the screen on show when the runner was
    // built: the overview, from a loaded book, runs it once it shows.
    if (const RemoveFunction remove = handedRemove(details.first()))
        remove();
    // The overview may have run the function by itself already, in which case the copy was empty,
    // or the call above ran it. In both cases the previous screen has to go exactly once.
    QCOMPARE(m_previousRemoved, 1);
}

void TestWkKeyToExercise::failedLaterEntryAskedAgain()
{
    setUpBook({}, {u"0/3"_s, u"1/4"_s});
    setRunList({u"2:0"_s, u"2:1"_s});
    V::Key_List_ExamLoader[0] = LoadState::Loaded;
    V::Key_List_ExamData[0] = exerciseItems(u"春"_s);
    // Replies queued with scriptOnce are used in order: the first request for the second entry is
    // refused, the repeated one succeeds.
    m_service->scriptOnce(Fetch, StandInReply::refused(u"no"_s));
    m_service->scriptOnce(Fetch, itemsReply(u"夏"_s));
    startRunner();
    QTRY_COMPARE_WITH_TIMEOUT(V::Key_List_ExamLoader, (QList<int>{2, 0}), WaitMs);
    // Silent: the first entry's run stays on.
    QVERIFY(built<Show_WK_Detail>().isEmpty());
    QCOMPARE(built<Show_WK_ExerciseExam>().size(), 1);

    // Only when the failed entry becomes the current one does a new runner ask for it again, which
    // makes two requests in all.
    V::Key_NowShow = 1;
    new Show_WK_KeyToExercise(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    QTRY_COMPARE_WITH_TIMEOUT(V::Key_List_ExamLoader, (QList<int>{2, 2}), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Var_Language::L_Exam_Word.value(0), u"夏"_s);
    QCOMPARE(m_service->requests(Fetch).size(), 2);
}

void TestWkKeyToExercise::endOfRun()
{
    setUpBook({}, {u"0/3"_s});
    setRunList({u"2:0"_s});
    // With one entry in the list, index 1 lies just past the end. The runner then goes to the
    // overview without loading anything.
    V::Key_NowShow = 1;
    startRunner();
    QVERIFY(!Show_Loading::isShown());
    const QList<Show_WK_Detail *> details = built<Show_WK_Detail>();
    QCOMPARE(details.size(), 1);
    if (const RemoveFunction remove = handedRemove(details.first()))
        remove();
    QCOMPARE(m_previousRemoved, 1);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests().isEmpty());
}

void TestWkKeyToExercise::loadedSubjectEntry()
{
    setRunList({u"1:3"_s});
    // Starts on another subject so that the change to 3 can only come from the entry "1:3".
    V::WK_Pat_ShowSubject = 1;
    V::Key_List_ExamLoader[0] = LoadState::Loaded;
    // One self-marked question, loaded.
    auto batch = std::make_shared<KeyExamData>();
    // As with exercises, each list holds one slot per question and has to match examnum.
    batch->examnum = 1;
    batch->examid = {5};
    batch->exampass = {0};
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    batch->exampicture = {picture};
    batch->examsound = {nullptr};
    batch->examsoundsuccess = {2};
    batch->examgestures = {QString()};
    batch->examquestiontype = {2};
    batch->examanswer = {-1};
    batch->examexplain = {QString()};
    V::Key_List_ExamData[0] = batch;
    startRunner();
    QCOMPARE(V::WK_Pat_ShowSubject, 3);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(built<Show_WK_Detail>().isEmpty());
    QCOMPARE(V::Pat_Exam_Num, 1);
    // Either of the two question screens will do here, but the sum has to be 1, so that exactly
    // one was opened.
    QVERIFY(built<Show_WK_PatExam_S>().size() + built<Show_WK_PatExam_H>().size() == 1);
}

void TestWkKeyToExercise::replyForOldListDropped()
{
    setUpBook({}, {u"0/3"_s});
    setRunList({u"2:0"_s});
    // The old list's reply is due after 100 ms and the new one's after 400, so the outdated items
    // arrive while the new runner is still waiting, the moment they could be mistaken for its own.
    m_service->scriptOnce(Fetch, itemsReply(u"旧"_s).delayed(100));
    m_service->scriptOnce(Fetch, itemsReply(u"新"_s).delayed(400));
    QSignalSpy shown(ScreenEvents::instance(), &ScreenEvents::screenShown);
    startRunner();
    // A new run of the same shape starts while the first reply is out.
    setRunList({u"2:0"_s});
    new Show_WK_KeyToExercise(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The new list starts unloaded, so its entry is asked for again even though a request for the
    // same exercise is still out.
    QCOMPARE(m_service->requests(Fetch).size(), 2);
    // One screen in total: the old reply opened nothing and left no trace in the data, which holds
    // the new word.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(V::Key_List_ExamData.at(0)->examword, QStringList{u"新"_s});
    QCOMPARE(Var_Language::L_Exam_Word.value(0), u"新"_s);
}

QUELVA_TEST_MAIN(TestWkKeyToExercise)
#include "tst_wk_key_to_exercise.moc"
