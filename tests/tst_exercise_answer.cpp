// One drill run from the home page against the stand-in service: the fetch
// of a group, a custom list or the wrong items, the fill of the drill state
// and the hand-over to the runner, the upload of the result and every local
// update after it, the way back with and without an upload out, and the tip
// that offers to send a failed result again.
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Show/Show_HP_Exercise_Answer.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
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

namespace {

// A request that is never answered fails after 600 ms. The waits run five times as long, 3000 ms,
// so a test sees that failure before its own wait gives up.
constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
constexpr double ShowHeight = 1000;
const QString Fetch = QStringLiteral("user.DX_GetStudyTopics");
const QString WrongFetch = QStringLiteral("user.K2E_GetDxTopics");
const QString Upload = QStringLiteral("user.DX_UplStudyTopics");
const QString WrongUpload = QStringLiteral("user.K2E_UpdDxTopics");
const QString Uploading = QStringLiteral("上传答题结果...");

// The open exercise: id 61, sys 2, at position 1 of three.
constexpr int OpenId = 61;
constexpr int OpenSys = 2;
const QString OpenName = QStringLiteral("古诗");
constexpr int GroupId = 5;   // group 0 of the exercise
constexpr int ListId = 78;   // custom list 1 of the exercise

using Fields = QList<QPair<QString, QString>>;
using V = Var_HomePage;
using W = Var_DivozOdedur;

// The first item has an empty first option and two filled ones, the second has no option at all.
// fillsAndShows relies on both: it expects two options for item 0 and none for item 1.
StandInReply itemsReply()
{
    return StandInReply::success(QStringLiteral(
        "<item><topicid>901</topicid><word>春</word><ciyu>春天</ciyu><pinyin>chūn</pinyin><sys>1</sys>"
        "<selpass>0</selpass><option1></option1><option2>椿</option2><option3>蠢</option3></item>"
        "<item><topicid>902</topicid><word>夏</word><ciyu>夏天</ciyu><pinyin>xià</pinyin><sys>0</sys>"
        "<selpass>1</selpass></item>"));
}

// passcnt (8) deliberately differs from totalcnt minus unpasscnt (12 - 3 = 9), so a test can tell
// which of the two ended up in which counter.
StandInReply countsReply()
{
    return StandInReply::success(QStringLiteral("<unpasscnt>3</unpasscnt><totalcnt>12</totalcnt><passcnt>8</passcnt>"
                                                "<poetrypasscnt>5</poetrypasscnt><poetrycnt>9</poetrycnt>"));
}

// Book entries as "id/sys/name/type/pass/total/mode/group", first first.
QStringList bookEntries()
{
    // Reads with value(), so a column shorter than WK_Exercise_Num shows up as 0 or an empty text
    // in the entry and fails the comparison instead of stopping the run.
    QStringList entries;
    for (int i = 0; i < W::WK_Exercise_Num; ++i) {
        entries << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                       .arg(W::WK_Exercise_Id.value(i))
                       .arg(W::WK_Exercise_Sys.value(i))
                       .arg(W::WK_Exercise_Name.value(i))
                       .arg(W::WK_Exercise_Type.value(i))
                       .arg(W::WK_Exercise_PassNum.value(i))
                       .arg(W::WK_Exercise_TotalNum.value(i))
                       .arg(W::WK_Exercise_ShiCi_DoType.value(i))
                       .arg(W::WK_Exercise_ShiCi_Id.value(i));
    }
    return entries;
}

// The same form in, last entry inserted first so the list reads as given.
void setBook(const QStringList &entries)
{
    W::FunClearExercises();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QStringList f = entries.at(i).split(u'/');
        // The entry text has sys before name and type, the insert call takes it after them, hence
        // the index order 0, 2, 3, 1.
        W::FunInsertExercise(f.value(0).toInt(), f.value(2), f.value(3).toInt(), f.value(1).toInt(),
                             f.value(4).toInt(), f.value(5).toInt(), f.value(6).toInt(), f.value(7).toInt());
    }
}

// Keeps order and repeated names, because the tests compare the exact sequence of fields sent.
QStringList names(const Fields &fields)
{
    QStringList list;
    for (const auto &pair : fields)
        list << pair.first;
    return list;
}

} // namespace

class TestExerciseAnswer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // fetch and show
    void fetchWire_data();
    void fetchWire();
    void fillsAndShows_data();
    void fillsAndShows();
    void fetchFailureKeepsScreen_data();
    void fetchFailureKeepsScreen();

    // upload
    void uploadWire_data();
    void uploadWire();
    void shortRecordAndBareReply();
    void oneUploadPerRun();
    void emptyRecordNotUploaded_data();
    void emptyRecordNotUploaded();

    // local updates
    void groupCounters_data();
    void groupCounters();
    void customListCounters();
    void wrongItemCounters();
    void failedUploadChangesNothing();
    void book_data();
    void book();

    // leaving
    void leaveWithoutUpload_data();
    void leaveWithoutUpload();
    void leaveWhileUploading_data();
    void leaveWhileUploading();
    void failedUploadTip_data();
    void failedUploadTip();

private:
    // type is the drill type of the open exercise, kind is what the run drills: 1 a group, 2 a
    // custom list, 3 the wrong items. Each call starts from cleared lists, so a test may call it
    // again to replace the set-up made by init().
    void setUpExercises(int type, int kind);
    Show_HP_Exercise_Answer *start();
    // Starts the run and waits for the runner with its drill.
    TestDrill *run();
    // Null until the controller has built its runner, which happens only after the items have
    // arrived.
    TestDrill *drill() const;
    // Hands the record up and waits for the upload's answer.
    void upload(const std::shared_ptr<AnswerResultRecord> &record);
    // Holds both upload tags, ordinary uploads first. Across the two tags the order is not the
    // order of sending.
    QList<RecordedRequest> uploads() const;
    QObject *backController() const;
    void tap(DisplayObject *object);
    // Status 1 means that no request is out. A time-out returns from this function only, so the
    // caller carries on.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    std::optional<TestDrills> m_drills;
    TestBackKey *m_key = nullptr;
    // Guarded pointer, because the controller is deleted by its own doing once the run is over or
    // its fetch has failed. Tests check that it turned null.
    QPointer<Show_HP_Exercise_Answer> m_controller;
    QPointer<DisplayObject> m_previous;
    // How often the host's remove function for the starting screen was called. It must stay 0
    // after a failed fetch and be 1 after a successful one.
    int m_previousRemoved = 0;
    // Sampled inside the remove callback, since afterwards it can no longer be told whether the
    // runner was already shown when the old screen went.
    bool m_runnerShownAtRemoval = false;
};

void TestExerciseAnswer::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
    // The only device the tests drive by hand; failedUploadTip presses it to answer the tip.
    m_key = devices.backKey;
}

void TestExerciseAnswer::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    // The session text is what every request of the run carries as uid.
    Var_Basic::User_Session = QStringLiteral("sess-9");
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // Travels as cntpertime in the wrong-items fetch.
    Var_Basic::Set_Exam_DoNum = 7;
    Var_Net();

    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 60);
    // The parent layer has to exist before any screen is shown, because the host layer the screens
    // are put on and the parent handed to the controller both come from it.
    m_stage->root()->addChild(new Face_Parents);
    Show_Loading::FunInit(ShowHeight);
    Ass_Android_Back::FunRegister();
    m_drills.emplace();

    // The screen the run starts from.
    m_previousRemoved = 0;
    // Has to be reset here, because QtTest runs every test function and data row on the same
    // object.
    m_runnerShownAtRemoval = false;
    m_previous = new DisplayObject;
    // The callback given here is what start() later reads from Show_Face::fun_Show_Remove and
    // passes to the controller. A run that opens its runner therefore ends in this lambda, which
    // notes the moment and then takes the screen off.
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        m_runnerShownAtRemoval = m_controller && m_controller->sprite_Answer
            && Show_Face::sprite_Show == m_controller->sprite_Answer.data();
        Show_Face::FunRemove(m_previous);
    });
    // The default set-up is homophones (type 0) drilled as a group (kind 1). Tests that need
    // something else call setUpExercises() again with their own values.
    setUpExercises(0, 1);
    // The book is not part of setUpExercises(), so it is emptied separately. Tests that expect no
    // entries or exactly one count on this.
    W::FunClearExercises();
}

void TestExerciseAnswer::cleanup()
{
    // A request still out must not call into the next test.
    if (m_stage)
        waitIdle();
    // The loading cover and the drills go before the stage they were used on, and the service goes
    // last, after pending deletions have been carried out.
    Show_Loading::FunRemove();
    m_drills.reset();
    m_stage.reset();
    TestSupport::flushDeletes();
    // Taken off the screen host, the screen left is the test's to delete.
    delete m_previous.data();
    m_service.reset();
    Var_Basic::System_Android_Back = nullptr;
    // Both statics may still hold callbacks bound to objects of the finished test. Clearing them
    // keeps the next test from calling into deleted screens.
    Show_Face::fun_Show_Remove = nullptr;
    TestSupport::useCommittedSettings();
}

// Three subscribed exercises, the open one in the middle with two groups
// (poem modes 3 and 1) and two custom lists, list 78 open with three questions.
void TestExerciseAnswer::setUpExercises(int type, int kind)
{
    V::FunClearLists();
    V::FunAppendExercise(50, QStringLiteral("前面"), 0, 1, 1, 2, QString());
    V::FunAppendExercise(OpenId, OpenName, type, OpenSys, 1, 1, QString());
    V::FunAppendExercise(70, QStringLiteral("后面"), 4, 1, 1, 1, QString());
    for (int i = 0; i < V::HP_Exercise_Num; ++i) {
        // The three counters agree with each other: 10 in total less 4 not passed leaves 6 passed.
        // They also differ from what countsReply() leads to (12, 3 and 9), so an update that did
        // not happen is visible.
        V::HP_Exercise_WrongTotalNum[i] = 10;
        V::HP_Exercise_WrongUnPassNum[i] = 4;
        V::HP_Exercise_WrongPassNum[i] = 6;
        // Both flags start as Loaded, so that the drop of the statistics flag to NotLoaded after a
        // saved result can be seen.
        V::HP_Exercise_Loader[i] = LoadState::Loaded;
        V::HP_Exercise_StatisticsLoader[i] = LoadState::Loaded;
    }

    auto questions = std::make_shared<CustomListRecord>();
    questions->examnum = 3;
    questions->examid = {31, 32, 33};
    questions->examwords = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    questions->examword = questions->examwords;
    // Only question 33 starts as passed, which matches the pass count of 1 that list 78 gets in
    // addlistpassnum below.
    questions->exampass = {0, 0, 1};

    auto record = std::make_shared<ExerciseDetailRecord>();
    record->listnum = 2;
    // The list columns run in parallel: index 0 is group 5 with poem mode 3, index 1 is group 6
    // with mode 1.
    record->listid = {GroupId, 6};
    record->listname = {QStringLiteral("一"), QStringLiteral("二")};
    record->listtotalnum = {20, 20};
    record->listpassnum = {1, 2};
    record->listshicipassnum = {3, 4};
    record->listshicitotalnum = {9, 9};
    record->listshicidotype = {3, 1};
    record->addlistnum = 2;
    record->addlistid = {77, ListId};
    record->addlistname = {QStringLiteral("甲"), QStringLiteral("乙")};
    record->addlisttotalnum = {0, 3};
    record->addlistpassnum = {0, 1};
    // List 77 has no questions and is marked NotLoaded, so its record pointer is null. Only list
    // 78 at index 1 can be read.
    record->addlistdata = {nullptr, questions};
    record->addlistloader = {LoadState::NotLoaded, LoadState::Loaded};
    V::HP_Exercise_Data[1] = record;

    V::Exercise_Now = 1;
    // Fills the open Exercise_List and Exercise_AddList copies from the record, so Exercise_Now
    // and the record at that index must be set before it.
    V::FunOpenExercise();
    // A group and a custom list are both selected whatever the kind. The kind set at the end
    // decides which one a run sends and updates, so a run that touches the wrong one is caught.
    V::Exercise_List_NowDo = 0;
    V::Exercise_AddList_NowDo = 1;
    // The Custom_Exam lists are copies by value, separate from the questions record. That is why
    // customListCounters checks the marks in both places.
    V::Custom_Exam_Num = questions->examnum;
    V::Custom_Exam_Id = questions->examid;
    V::Custom_Exam_Words = questions->examwords;
    V::Custom_Exam_Word = questions->examword;
    V::Custom_Exam_Pass = questions->exampass;
    V::Exercise_DoDetail = kind;
}

Show_HP_Exercise_Answer *TestExerciseAnswer::start()
{
    // Hands over the remove function of the screen currently shown, so the old screen stays up
    // until the controller calls it. Nothing here takes ownership of the controller.
    m_controller = new Show_HP_Exercise_Answer(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    return m_controller;
}

TestDrill *TestExerciseAnswer::drill() const
{
    // Every step may be null: no controller, no runner yet, or a drill that is not a TestDrill. In
    // each case the result is null, which run() uses as its waiting condition.
    return m_controller && m_controller->sprite_Answer
        ? qobject_cast<TestDrill *>(m_controller->sprite_Answer->sprite_Drill.data())
        : nullptr;
}

TestDrill *TestExerciseAnswer::run()
{
    // Both fetches are scripted so that run() works for every kind. Only the one that fits the
    // kind is requested, which fetchWire checks through the list of tags.
    m_service->script(Fetch, itemsReply());
    m_service->script(WrongFetch, itemsReply());
    start();
    // The QTRY macro contains a plain return, which does not compile in a function that returns a
    // pointer. The void lambda takes that return, and after a time-out drill() simply gives null.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(drill(), WaitMs); }();
    return drill();
}

void TestExerciseAnswer::upload(const std::shared_ptr<AnswerResultRecord> &record)
{
    // Script the reply before calling this. The flag must be 1 straight after the hand-up and
    // falls back to 0 on any answer, a refusal included, so callers have to check for themselves
    // whether the result was saved. Comparing with the earlier count proves that exactly one
    // request went out.
    const qsizetype before = uploads().size();
    drill()->handUp(record);
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->int_HasUp_AnswerResult, 0, WaitMs);
    QCOMPARE(uploads().size(), before + 1);
}

QList<RecordedRequest> TestExerciseAnswer::uploads() const
{
    return m_service->requests(Upload) + m_service->requests(WrongUpload);
}

// The controller the run went back to, if any.
QObject *TestExerciseAnswer::backController() const
{
    QObject *root = Face_Parents::sprite_Parents;
    if (!root)
        return nullptr;
    // Only direct children of the parent layer count. A group run and a wrong-items run go back to
    // the detail screen, a custom list run to the custom screen.
    if (auto *detail = root->findChild<Show_HP_Exercise_Detail *>(QString(), Qt::FindDirectChildrenOnly))
        return detail;
    return root->findChild<Show_HP_Exercise_Custom *>(QString(), Qt::FindDirectChildrenOnly);
}

void TestExerciseAnswer::tap(DisplayObject *object)
{
    QVERIFY(object);
    // Pointer events are given in stage coordinates, so the centre of the object is converted
    // first. Down and up at the same point make a tap.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// --- fetch and show -----------------------------------------------------------

void TestExerciseAnswer::fetchWire_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");
    const QString uid = QStringLiteral("sess-9");
    // Fields is an ordered list of pairs, so the rows fix the order on the wire as well. A group
    // request still carries customid, but empty, and a custom list request an empty firstletterid.
    QTest::newRow("1 group") << 1 << Fetch
                             << Fields{{"uid", uid}, {"id", "61"}, {"type", "4"}, {"sys", "2"},
                                       {"customid", ""}, {"firstletterid", "5"}};
    QTest::newRow("2 custom list") << 2 << Fetch
                                   << Fields{{"uid", uid}, {"id", "61"}, {"type", "4"}, {"sys", "2"},
                                             {"customid", "78"}, {"firstletterid", ""}};
    // This request has no type field and names neither group nor list. Its cntpertime of 7 is the
    // Set_Exam_DoNum value from init().
    QTest::newRow("3 wrong items") << 3 << WrongFetch
                                   << Fields{{"uid", uid}, {"id", "61"}, {"sys", "2"}, {"cntpertime", "7"},
                                             {"getpass", "0"}};
}

void TestExerciseAnswer::fetchWire()
{
    QFETCH(int, kind);
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    setUpExercises(4, kind);
    run();
    const QList<RecordedRequest> sent = m_service->requests(tag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().fields, fields);
    // Compares the whole traffic of the service, so a second request under another tag fails the
    // test too.
    QCOMPARE(m_service->tags(), QStringList{tag});
}

void TestExerciseAnswer::fillsAndShows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("group");
    QTest::addColumn<Var_Language::Drill>("drill");
    QTest::addColumn<int>("shiCiDoType");
    // Group 0 has poem mode 3, group 1 mode 1; a non-poem run leaves the mode alone.
    QTest::newRow("poem mode 3") << 2 << 0 << Var_Language::Drill::ShiCiWrite << 3;
    QTest::newRow("poem mode 1") << 2 << 1 << Var_Language::Drill::ShiCiRecitei << 1;
    // Group 1 has poem mode 1, yet the expected mode is 8, the value the test sets beforehand. It
    // shows that a run of type 0 does not write the mode.
    QTest::newRow("homophones") << 0 << 1 << Var_Language::Drill::TongYin << 8;
}

void TestExerciseAnswer::fillsAndShows()
{
    QFETCH(int, type);
    QFETCH(int, group);
    QFETCH(Var_Language::Drill, drill);
    QFETCH(int, shiCiDoType);
    setUpExercises(type, 1);
    V::Exercise_List_NowDo = group;
    // Starting values that no fetched run would produce here, so that each field compared below
    // shows whether the fill wrote it.
    Var_Language::L_DoType = 6;
    Var_Language::L_ShiCi_DoType = 8;
    Var_Language::L_Exam_Num = 9;

    // The delay leaves time to look at the loading cover and at the old screen, which must not be
    // removed before the items are there.
    m_service->script(Fetch, itemsReply().delayed(150));
    start();
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载练习..."));
    QCOMPARE(m_previousRemoved, 0);

    // The fetched column named drill hides the member function, hence the explicit this.
    QTRY_VERIFY_WITH_TIMEOUT(this->drill(), WaitMs);
    QCOMPARE(this->drill()->kind, drill);
    QCOMPARE(this->drill()->int_Shows, 1);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Show_Face::sprite_Show.data(), m_controller->sprite_Answer.data());
    QCOMPARE(m_controller->sprite_Answer->parentObject(), Face_Parents::hostLayer());
    // The old screen is removed exactly once, and by then the host already shows the runner, so
    // there is no moment without a screen.
    QCOMPARE(m_previousRemoved, 1);
    QVERIFY(m_runnerShownAtRemoval);
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 0);

    QCOMPARE(Var_Language::L_DoType, type);
    QCOMPARE(Var_Language::L_ShiCi_DoType, shiCiDoType);
    QCOMPARE(Var_Language::L_Exam_Num, 2);
    // Only the first L_Exam_Num entries count as filled, so the comparison stops at two.
    QCOMPARE(Var_Language::L_Exam_Id.mid(0, 2), (QStringList{"901", "902"}));
    QCOMPARE(Var_Language::L_Exam_Words.mid(0, 2), (QStringList{"春天", "夏天"}));
    QCOMPARE(Var_Language::L_Exam_Pass.mid(0, 2), (QStringList{"0", "1"}));
    // The empty option1 of the first item is dropped, not kept as a blank choice: three option
    // fields give two options.
    QCOMPARE(Var_Language::L_Exam_Options.value(0), (QStringList{"椿", "蠢"}));
    QCOMPARE(Var_Language::L_Exam_Options_Num.value(1), 0);

    // The screen host removes the runner through the runner's own FunRemove.
    QVERIFY(Show_Face::fun_Show_Remove);
    // Kept in a pointer of its own, because drill() goes through the controller and may no longer
    // find the drill once the runner has been removed.
    const QPointer<TestDrill> opened = this->drill();
    Show_Face::fun_Show_Remove();
    QCOMPARE(opened->int_Removes, 1);
}

void TestExerciseAnswer::fetchFailureKeepsScreen_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("failureType");
    // The expected number tells the failures apart: 1 for a refusal by the service, 2 for a reply
    // that cannot be read, 3 for a lost connection, 4 for a time-out.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no")) << 1;
    QTest::newRow("unreadable") << StandInReply::garbage() << 2;
    QTest::newRow("connection dropped") << StandInReply::dropConnection() << 3;
    QTest::newRow("time-out") << StandInReply::neverAnswer() << 4;
}

void TestExerciseAnswer::fetchFailureKeepsScreen()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, failureType);
    // Values the fetch would overwrite if it succeeded. They must still be there at the end, so a
    // failed fetch may not fill half of the drill state.
    Var_Language::L_DoType = 6;
    Var_Language::L_Exam_Num = 9;
    // Cleared first, so that a number left by an earlier row cannot pass for the one expected now.
    Var_Basic::Net_Failure_Type = 0;
    m_service->script(Fetch, reply);
    start();
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(Var_Basic::Net_Failure_Type, failureType);

    QCOMPARE(m_previousRemoved, 0);
    QCOMPARE(Show_Face::sprite_Show.data(), m_previous.data());
    QCOMPARE(m_previous->parentObject(), Face_Parents::hostLayer());
    QCOMPARE(Var_Language::L_DoType, 6);
    QCOMPARE(Var_Language::L_Exam_Num, 9);
    // Nothing of the failed run stays behind.
    TestSupport::flushDeletes();
    QVERIFY(!m_controller);
}

// --- upload -----------------------------------------------------------------------

void TestExerciseAnswer::uploadWire_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("top"); // the request's own fields, items left out
    // Unlike its fetch, the wrong-items upload does carry type. It leaves out customid and
    // firstletterid, which the other two kinds send even when one of them is empty.
    const QStringList withLists{"uid", "id", "type", "sys", "customid", "firstletterid", "usedtime"};
    QTest::newRow("group, homophones") << 1 << 0 << Upload << withLists;
    QTest::newRow("custom list, antonyms") << 2 << 4 << Upload << withLists;
    QTest::newRow("wrong items, synonyms") << 3 << 5 << WrongUpload
                                           << QStringList{"uid", "id", "type", "sys", "usedtime"};
}

void TestExerciseAnswer::uploadWire()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, tag);
    QFETCH(QStringList, top);
    setUpExercises(type, kind);
    m_service->script(tag, countsReply());
    run();

    const std::shared_ptr<AnswerResultRecord> record = makeResult(3, 75);
    // The three answers cover the separator next to characters XML has to escape, an empty answer,
    // and a plain pair.
    record->examuseranswer = {QStringLiteral("大|<&小"), QString(), QStringLiteral("高|矮")};
    upload(record);

    const QList<RecordedRequest> sent = m_service->requests(tag);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &request = sent.first();
    QCOMPARE(names(TestSupport::fieldsWithout(request, "item")), top);
    QCOMPARE(TestSupport::field(request, "uid"), QStringLiteral("sess-9"));
    QCOMPARE(TestSupport::field(request, "id"), QStringLiteral("61"));
    QCOMPARE(TestSupport::field(request, "type"), QString::number(type));
    QCOMPARE(TestSupport::field(request, "sys"), QStringLiteral("2"));
    QCOMPARE(TestSupport::field(request, "usedtime"), QStringLiteral("75"));
    if (kind != 3) {
        QCOMPARE(TestSupport::field(request, "customid"), kind == 2 ? QStringLiteral("78") : QString());
        QCOMPARE(TestSupport::field(request, "firstletterid"), kind == 1 ? QStringLiteral("5") : QString());
    }
    // The items come last, in record order.
    QCOMPARE(request.fields.size(), top.size() + 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(request.fields.at(top.size() + i).first, QStringLiteral("item"));

    // Only the types 4 and 5 add the pupil's answer to each item, and it comes as the last field.
    const bool synonym = type == 4 || type == 5;
    QList<Fields> expected;
    for (int i = 0; i < 3; ++i) {
        // Mirrors the pattern of makeResult(): item 1, for example, has id1, selpass 1, docnt 2,
        // wrongcnt 1 and sys 1.
        Fields item{{"topicid", QStringLiteral("id%1").arg(i)},
                    {"selpass", QString::number(i % 2)},
                    {"docnt", QString::number(i + 1)},
                    {"wrongcnt", QString::number(i)},
                    {"sys", QString::number(i % 2)}};
        if (synonym)
            item.append({"synonym", record->examuseranswer.at(i)});
        expected.append(item);
    }
    QCOMPARE(TestSupport::groups(request, "item"), expected);
    // Checked on the raw text, because the parsed fields no longer show the escaping. The bar
    // stays as it is, while < and & are escaped. For types without answers the same text must be
    // absent.
    QCOMPARE(request.rawXml.contains(QStringLiteral("<synonym>大|&lt;&amp;小</synonym>")), synonym);
    // An empty answer is still sent as an empty element, so every item keeps the same set of
    // fields.
    QCOMPARE(request.rawXml.contains(QStringLiteral("<synonym></synonym>")), synonym);
}

void TestExerciseAnswer::shortRecordAndBareReply()
{
    // Type 4 is chosen so that the items carry the synonym field, which the record below leaves
    // without any answers.
    setUpExercises(4, 1);
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    // A reply without a single count, and copies shorter than their counts.
    m_service->script(Upload, StandInReply::success());
    run();
    // Emptied after the run has started, so the group index 0 points past the end of both lists
    // when the answer arrives. The update must skip them rather than grow them.
    V::Exercise_List_PassNum.clear();
    V::HP_Exercise_Data[1]->listpassnum.clear();

    auto record = std::make_shared<AnswerResultRecord>();
    record->usertime = 9;
    // The count says three, but there are two ids and one number of tries. Three items still go
    // out: gaps in the number columns are sent as 0, gaps in topicid, sys and synonym as empty
    // text.
    record->examnum = 3;
    record->examid = {QStringLiteral("a"), QStringLiteral("b")};
    record->examdonum = {5};
    upload(record);

    const QList<Fields> expected{
        {{"topicid", "a"}, {"selpass", "0"}, {"docnt", "5"}, {"wrongcnt", "0"}, {"sys", ""}, {"synonym", ""}},
        {{"topicid", "b"}, {"selpass", "0"}, {"docnt", "0"}, {"wrongcnt", "0"}, {"sys", ""}, {"synonym", ""}},
        {{"topicid", ""}, {"selpass", "0"}, {"docnt", "0"}, {"wrongcnt", "0"}, {"sys", ""}, {"synonym", ""}},
    };
    // value(0) gives an empty request if none was recorded, so the comparison fails cleanly
    // instead of reading past the list.
    QCOMPARE(TestSupport::groups(m_service->requests(Upload).value(0), "item"), expected);

    // What the reply does not say stays as it was; the run still took the badge.
    QCOMPARE(V::HP_Exercise_WrongUnPassNum.at(1), 4);
    QCOMPARE(V::HP_Exercise_WrongTotalNum.at(1), 10);
    QCOMPARE(V::HP_Exercise_WrongPassNum.at(1), 6);
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), int(LoadState::NotLoaded));
    QCOMPARE(V::HP_Exercise_ShowTips.at(1), 0);
    QVERIFY(V::Exercise_List_PassNum.isEmpty());
    // With no counts in the reply the new entry takes the counters held locally, 6 passed of 10.
    // The two -1 stand for mode and group, which only poem entries have.
    QCOMPARE(bookEntries(), QStringList{"61/2/古诗/4/6/10/-1/-1"});
}

void TestExerciseAnswer::oneUploadPerRun()
{
    // The delay keeps the first upload out while the second record is handed up. The third comes
    // after the answer, so both moments are covered.
    m_service->script(Upload, countsReply().delayed(100));
    run();
    drill()->handUp(makeResult(2));
    drill()->handUp(makeResult(3));
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->int_HasUp_AnswerResult, 0, WaitMs);
    drill()->handUp(makeResult(4));
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 0);
    // A request sent by mistake would still be on its way here, so the count is taken only after
    // everything has come back.
    waitIdle();
    const QList<RecordedRequest> sent = uploads();
    QCOMPARE(sent.size(), 1);
    // Two items identify the first record, as the later ones have three and four.
    QCOMPARE(TestSupport::groups(sent.first(), "item").size(), 2);
}

void TestExerciseAnswer::emptyRecordNotUploaded_data()
{
    // examnum overrides the count in the record, ids is the number of items makeResult() really
    // builds. The upload is skipped when either of them is 0.
    QTest::addColumn<int>("examnum");
    QTest::addColumn<int>("ids");
    QTest::addColumn<bool>("null");
    QTest::newRow("no item") << 0 << 0 << false;
    QTest::newRow("count 0, ids left") << 0 << 2 << false;
    QTest::newRow("count without ids") << 2 << 0 << false;
    QTest::newRow("no record") << 0 << 0 << true;
}

void TestExerciseAnswer::emptyRecordNotUploaded()
{
    QFETCH(int, examnum);
    QFETCH(int, ids);
    QFETCH(bool, null);
    m_service->script(Upload, countsReply());
    run();
    std::shared_ptr<AnswerResultRecord> record;
    if (!null) {
        record = makeResult(ids);
        record->examnum = examnum;
    }
    drill()->handUp(record);
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 0);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1); // nothing went out

    // With no upload out the way back is immediate, without the loading cover.
    drill()->exit();
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(backController());
    waitIdle();
    QVERIFY(uploads().isEmpty());
    // Nothing was saved, so the statistics still count as loaded.
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), int(LoadState::Loaded));
}

// --- local updates ------------------------------------------------------------

void TestExerciseAnswer::groupCounters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shifted");
    QTest::newRow("homophones") << 0 << false;
    QTest::newRow("poems") << 2 << false;
    QTest::newRow("list shifted during the run") << 0 << true;
}

void TestExerciseAnswer::groupCounters()
{
    QFETCH(int, type);
    QFETCH(bool, shifted);
    setUpExercises(type, 1);
    // Held by pointer, because the shifted row moves the exercise to another index while its
    // record stays the same object.
    const std::shared_ptr<ExerciseDetailRecord> record = V::HP_Exercise_Data.at(1);
    m_service->script(Upload, countsReply());
    run();
    int at = 1;
    if (shifted) {
        // A subscription puts an exercise in front while the pupil drills.
        V::FunAppendCatalogue(99, QStringLiteral("新"), 0, 1, QString());
        // Subscribes the catalogue entry just added, the last one, which lands at index 0 and
        // pushes the open exercise from 1 to 2. The answer has to find the exercise again; an
        // index remembered from the start would update exercise 50.
        V::FunSubscribeExercise(V::HP_AddExercise_Num - 1, 1, 1, 0, 0);
        at = 2;
        QCOMPARE(V::HP_Exercise_Id.at(at), OpenId);
    }
    upload(makeResult(2));

    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(at), int(LoadState::NotLoaded));
    QCOMPARE(V::HP_Exercise_ShowTips.at(at), 0);
    QCOMPARE(V::HP_Exercise_WrongUnPassNum.at(at), 3);
    QCOMPARE(V::HP_Exercise_WrongTotalNum.at(at), 12);
    // Worked out as total less not passed, 12 - 3 = 9. The reply's passcnt of 8 belongs to the
    // group and appears in the next check.
    QCOMPARE(V::HP_Exercise_WrongPassNum.at(at), 9);
    // The run's group, in the open copies and in the cached record alike.
    QCOMPARE(V::Exercise_List_PassNum, (QList<int>{8, 2}));
    QCOMPARE(record->listpassnum, (QList<int>{8, 2}));
    const bool poem = type == 2;
    // A poem group also takes poetrypasscnt, so 3 becomes 5. For other types the field is ignored
    // although the reply carries it.
    const QList<int> poemPasses = poem ? QList<int>{5, 4} : QList<int>{3, 4};
    QCOMPARE(V::Exercise_List_ShiCi_PassNum, poemPasses);
    QCOMPARE(record->listshicipassnum, poemPasses);
    QCOMPARE(V::Exercise_List_ShiCi_TotalNum, (QList<int>{9, 9}));
    QCOMPARE(record->listshicitotalnum, (QList<int>{9, 9}));
    QCOMPARE(V::Exercise_AddList_PassNum, (QList<int>{0, 1}));
    // Nobody else's counters.
    for (int i = 0; i < V::HP_Exercise_Num; ++i) {
        if (i == at)
            continue;
        // In the shifted row index 0 is the exercise just subscribed, whose counter starts at 0.
        // The others keep the 6 from the set-up.
        QCOMPARE(V::HP_Exercise_WrongPassNum.at(i), shifted && i == 0 ? 0 : 6);
        QVERIFY(V::HP_Exercise_ShowTips.at(i) != 0);
    }
    // Both indexes name exercise 50, which the shifted row moves from 0 to 1. Its statistics must
    // not be marked for loading again.
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(shifted ? 1 : 0), int(LoadState::Loaded));
}

void TestExerciseAnswer::customListCounters()
{
    setUpExercises(0, 2);
    const std::shared_ptr<ExerciseDetailRecord> record = V::HP_Exercise_Data.at(1);
    const std::shared_ptr<CustomListRecord> questions = record->addlistdata.at(1);
    m_service->script(Upload, StandInReply::success(
        QStringLiteral("<unpasscnt>3</unpasscnt><totalcnt>12</totalcnt><passcnt>2</passcnt>")));
    run();

    auto result = makeResult(3);
    // Out of step with the list on purpose, whose ids are 31, 32 and 33. Question 32 becomes
    // passed, 33 loses its mark and 31 is not part of the result, so the marks go from 0, 0, 1 to
    // 0, 1, 0.
    result->examid = {QStringLiteral("32"), QStringLiteral("99"), QStringLiteral("33")};
    result->exampass = {1, 1, 0};
    upload(result);

    QCOMPARE(V::HP_Exercise_WrongUnPassNum.at(1), 3);
    QCOMPARE(V::HP_Exercise_WrongTotalNum.at(1), 12);
    QCOMPARE(V::HP_Exercise_WrongPassNum.at(1), 9);
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), int(LoadState::NotLoaded));
    // The 2 is the reply's passcnt, not a count of the marks, of which only one is set afterwards.
    QCOMPARE(V::Exercise_AddList_PassNum, (QList<int>{0, 2}));
    QCOMPARE(record->addlistpassnum, (QList<int>{0, 2}));
    // Marks by id; 99 is not in the list.
    QCOMPARE(V::Custom_Exam_Pass, (QList<int>{0, 1, 0}));
    // The questions record is changed in place and not swapped for a new one, so whoever holds the
    // pointer sees the new marks.
    QCOMPARE(V::Exercise_AddList_Data.at(1).get(), questions.get());
    QCOMPARE(record->addlistdata.at(1).get(), questions.get());
    QCOMPARE(questions->exampass, (QList<int>{0, 1, 0}));
    // The unknown id 99 is passed over and does not add a question.
    QCOMPARE(questions->examnum, 3);
    // The groups are not this run's.
    QCOMPARE(V::Exercise_List_PassNum, (QList<int>{1, 2}));
    QCOMPARE(record->listpassnum, (QList<int>{1, 2}));
}

void TestExerciseAnswer::wrongItemCounters()
{
    setUpExercises(5, 3);
    const std::shared_ptr<ExerciseDetailRecord> record = V::HP_Exercise_Data.at(1);
    // Counts the wrong-item reply does not carry are not read even when present.
    m_service->script(WrongUpload, StandInReply::success(
        QStringLiteral("<passcnt>7</passcnt><unpasscnt>1</unpasscnt><totalcnt>99</totalcnt>")));
    run();
    upload(makeResult(2));

    // For wrong items passcnt goes straight into the exercise's own counter. The other two counts
    // keep 4 and 10, so the three need not add up after such a run.
    QCOMPARE(V::HP_Exercise_WrongPassNum.at(1), 7);
    QCOMPARE(V::HP_Exercise_WrongUnPassNum.at(1), 4);
    QCOMPARE(V::HP_Exercise_WrongTotalNum.at(1), 10);
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), int(LoadState::NotLoaded));
    QCOMPARE(V::HP_Exercise_ShowTips.at(1), 0);
    // Group 0 and list 78 are selected here as well, yet a wrong-items run may not touch their
    // counts or marks.
    QCOMPARE(V::Exercise_List_PassNum, (QList<int>{1, 2}));
    QCOMPARE(record->listpassnum, (QList<int>{1, 2}));
    QCOMPARE(V::Exercise_AddList_PassNum, (QList<int>{0, 1}));
    QCOMPARE(V::Custom_Exam_Pass, (QList<int>{0, 0, 1}));
}

void TestExerciseAnswer::failedUploadChangesNothing()
{
    setUpExercises(0, 2);
    // With the book marked as loaded an entry would be allowed, so the empty book at the end is
    // due to the refusal alone.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    m_service->script(Upload, StandInReply::refused(QStringLiteral("no")));
    run();
    auto result = makeResult(1);
    result->examid = {QStringLiteral("31")};
    result->exampass = {1};
    upload(result);

    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), int(LoadState::Loaded));
    // The badge stays and the statistics stay loaded, since the service did not take the result.
    QCOMPARE(V::HP_Exercise_ShowTips.at(1), 1);
    QCOMPARE(V::HP_Exercise_WrongPassNum.at(1), 6);
    QCOMPARE(V::Exercise_AddList_PassNum, (QList<int>{0, 1}));
    QCOMPARE(V::Custom_Exam_Pass, (QList<int>{0, 0, 1}));
    QVERIFY(bookEntries().isEmpty());
}

void TestExerciseAnswer::book_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("group"); // Exercise_List_NowDo: 0 is group 5 (mode 3), 1 group 6 (mode 1)
    QTest::addColumn<int>("mode");  // the group's poem mode, 0 as set up
    QTest::addColumn<int>("flag");  // Net_WK_Detail_Success
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // An entry that fits no run here, as its id is 50. It has to come through unchanged in every
    // row that uses it.
    const QString other = QStringLiteral("50/1/前面/0/1/2/-1/-1");
    // A new entry goes to the front with 9 passed of 12, where 9 is again 12 - 3 and not the
    // reply's passcnt of 8.
    QTest::newRow("no entry: one in front")
        << 0 << 1 << 0 << 0 << 2 << QStringList{other} << QStringList{"61/2/古诗/0/9/12/-1/-1", other};
    QTest::newRow("empty book") << 0 << 1 << 0 << 0 << 2 << QStringList{} << QStringList{"61/2/古诗/0/9/12/-1/-1"};
    // Two entries match and only the first is updated. It keeps its place and its old name; just
    // the two counts change.
    QTest::newRow("first entry updated in place")
        << 0 << 1 << 0 << 0 << 2 << QStringList{other, "61/2/旧/0/1/5/-1/-1", "61/2/又/0/1/5/-1/-1"}
        << QStringList{other, "61/2/旧/0/9/12/-1/-1", "61/2/又/0/1/5/-1/-1"};
    // Id and sys must both match. With sys 1 instead of 2 the entry counts as another exercise and
    // a new one is put in front.
    QTest::newRow("same id, other sys") << 0 << 1 << 0 << 0 << 2 << QStringList{"61/1/别/0/1/5/-1/-1"}
                                        << QStringList{"61/2/古诗/0/9/12/-1/-1", "61/1/别/0/1/5/-1/-1"};
    // The pass count of 7 comes from the reply. The total becomes 10, the exercise's local total,
    // because this reply has none, and replaces the 5 in the entry.
    QTest::newRow("wrong items: pass count only")
        << 5 << 3 << 0 << 0 << 2 << QStringList{"61/2/旧/5/1/5/-1/-1"} << QStringList{"61/2/旧/5/7/10/-1/-1"};
    // A poem entry must also belong to the run's group, so the entry of group 6 is left alone and
    // group 5 gets one of its own. The new name has a suffix that follows the mode, here the one
    // for mode 3.
    QTest::newRow("poem, other group's entry")
        << 2 << 1 << 0 << 0 << 2 << QStringList{"61/2/古诗-背诵/2/1/5/1/6"}
        << QStringList{"61/2/古诗-默写/2/9/12/3/5", "61/2/古诗-背诵/2/1/5/1/6"};
    // Found in second place and updated there; an update does not move the entry to the front.
    QTest::newRow("poem, own group's entry")
        << 2 << 1 << 1 << 0 << 2 << QStringList{"61/2/古诗-默写/2/1/5/3/5", "61/2/古诗-背诵/2/1/5/1/6"}
        << QStringList{"61/2/古诗-默写/2/1/5/3/5", "61/2/古诗-背诵/2/9/12/1/6"};
    // Mode 4 has no suffix, so the plain exercise name is used while the mode itself is still
    // stored.
    QTest::newRow("poem, mode without a name")
        << 2 << 1 << 0 << 4 << 2 << QStringList{} << QStringList{"61/2/古诗/2/9/12/4/5"};
    // With the flag at 0 or 1 the book is left alone, even though the upload itself succeeds. Only
    // the rows with 2 write to it.
    QTest::newRow("book not loaded") << 0 << 1 << 0 << 0 << 0 << QStringList{other} << QStringList{other};
    QTest::newRow("book loading") << 0 << 1 << 0 << 0 << 1 << QStringList{other} << QStringList{other};
}

void TestExerciseAnswer::book()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(int, group);
    QFETCH(int, mode);
    QFETCH(int, flag);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    setUpExercises(type, kind);
    // Set after setUpExercises(), which would put the group back to 0.
    V::Exercise_List_NowDo = group;
    // Changes only the open copy, not the cached record. The expected entry with mode 4 therefore
    // shows that the mode is read from the open copy.
    if (mode != 0)
        V::Exercise_List_ShiCi_DoType[group] = mode;
    setBook(before);
    Var_Net::Net_WK_Detail_Success = flag;
    const QString reply = kind == 3 ? QStringLiteral("<passcnt>7</passcnt>")
                                    : QStringLiteral("<unpasscnt>3</unpasscnt><totalcnt>12</totalcnt><passcnt>8</passcnt>");
    m_service->script(kind == 3 ? WrongUpload : Upload, StandInReply::success(reply));
    run();
    upload(makeResult(1));
    QCOMPARE(bookEntries(), after);
}

// --- leaving ------------------------------------------------------------------

void TestExerciseAnswer::leaveWithoutUpload_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("toCustomList");
    QTest::newRow("group") << 1 << false;
    QTest::newRow("custom list") << 2 << true;
    QTest::newRow("wrong items") << 3 << false;
}

void TestExerciseAnswer::leaveWithoutUpload()
{
    QFETCH(int, kind);
    QFETCH(bool, toCustomList);
    setUpExercises(0, kind);
    run();
    // Held apart from the controller, so that the end of the runner can still be checked after the
    // controller is gone.
    const QPointer<Face_Language_Answer> runner = m_controller->sprite_Answer;

    drill()->exit();
    QVERIFY(!Show_Loading::isShown());
    QObject *back = backController();
    QVERIFY(back);
    QCOMPARE(qobject_cast<Show_HP_Exercise_Custom *>(back) != nullptr, toCustomList);
    // It was given this controller's remove function.
    RemoveFunction remove = toCustomList ? qobject_cast<Show_HP_Exercise_Custom *>(back)->fun_Remove
                                         : qobject_cast<Show_HP_Exercise_Detail *>(back)->fun_Remove;
    if (remove)
        remove();
    // The runner may be deleted already or merely taken off the host layer. Its deletion and that
    // of the controller are checked only after the pending deletions have run.
    QVERIFY(!runner || runner->parentObject() != Face_Parents::hostLayer());
    TestSupport::flushDeletes();
    QVERIFY(!m_controller);
    QVERIFY(!runner);
    waitIdle();
    QVERIFY(uploads().isEmpty());
}

void TestExerciseAnswer::leaveWhileUploading_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("saved");
    // The 300 ms keep the upload out while the pupil leaves. The last row relies on the 600 ms
    // limit of the service instead.
    QTest::newRow("answers late") << countsReply().delayed(300) << true;
    QTest::newRow("fails late") << StandInReply::refused(QStringLiteral("no")).delayed(300) << false;
    QTest::newRow("times out") << StandInReply::neverAnswer() << false;
}

void TestExerciseAnswer::leaveWhileUploading()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, saved);
    m_service->script(Upload, reply);
    run();
    drill()->handUp(makeResult(2));
    // Leaving while the upload is out only brings up the loading cover. The way back waits for the
    // answer, which decides between going back and showing the tip.
    drill()->exit();
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), Uploading);
    QVERIFY(!backController());

    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(uploads().size(), 1);
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), saved ? int(LoadState::NotLoaded) : int(LoadState::Loaded));
    if (saved) {
        // The screen gone back to may have shown and removed the run already.
        QVERIFY(backController());
        QVERIFY(!m_controller || !m_controller->sprite_Tips);
        return;
    }
    QVERIFY(!backController());
    // After a failure the controller is still alive and the tip lies on the runner, so the run
    // stays open until the pupil has chosen.
    const QPointer<Face_Tips> tips = m_controller->sprite_Tips;
    QVERIFY(tips && tips->sprite_Tips);
    QCOMPARE(tips->parentObject(), m_controller->sprite_Answer.data());
    QCOMPARE(tips->str_Tips, QString::fromUtf8(Show_HP_Exercise_Answer::UploadFailedTips));
    // The order matters to failedUploadTip, which taps button 0 to send again and button 1 to
    // leave.
    QCOMPARE(tips->arr_Btn_Name, (QStringList{QStringLiteral("重  试"), QStringLiteral("离  开")}));
}

void TestExerciseAnswer::failedUploadTip_data()
{
    QTest::addColumn<QString>("answer");       // "retry", "leave" or "back key"
    QTest::addColumn<StandInReply>("second");  // the reply to a retry
    QTest::addColumn<bool>("back");            // went back in the end
    QTest::newRow("retry succeeds") << "retry" << countsReply().delayed(200) << true;
    QTest::newRow("retry fails again") << "retry" << StandInReply::refused(QStringLiteral("no")) << false;
    // The second reply is only a placeholder in the two leaving rows, as they send no further
    // request.
    QTest::newRow("leave") << "leave" << StandInReply() << true;
    QTest::newRow("back key leaves") << "back key" << StandInReply() << true;
}

void TestExerciseAnswer::failedUploadTip()
{
    QFETCH(QString, answer);
    QFETCH(StandInReply, second);
    QFETCH(bool, back);
    // Used up in order: the refusal answers the first upload, the second reply is there for the
    // retry.
    m_service->scriptOnce(Upload, StandInReply::refused(QStringLiteral("no")));
    m_service->scriptOnce(Upload, second);
    run();
    // It failed while the pupil was still reading the report card.
    upload(makeResult(2));
    // A failure alone shows no tip. It is held back until the pupil leaves, and then the tip comes
    // at once, without a loading cover, because no request is out.
    QVERIFY(!m_controller->sprite_Tips);

    drill()->exit();
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!backController());
    const QPointer<Face_Tips> tips = m_controller->sprite_Tips;
    QVERIFY(tips);

    if (answer == QLatin1String("back key"))
        m_key->press();
    else
        tap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(answer == "retry" ? 0 : 1)));
    // Whatever the answer, this tip must be gone at once. The chain allows for a controller that
    // has already been deleted and for a new tip in its place.
    QVERIFY(!m_controller || !m_controller->sprite_Tips || m_controller->sprite_Tips != tips);

    if (answer == QLatin1String("retry")) {
        QVERIFY(Show_Loading::isShown());
        QCOMPARE(Show_Loading::caption(), Uploading);
        QVERIFY(!backController());
        QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
        const QList<RecordedRequest> sent = uploads();
        QCOMPARE(sent.size(), 2);
        // The same record again.
        QCOMPARE(sent.at(1).fields, sent.at(0).fields);
    } else {
        QVERIFY(!Show_Loading::isShown());
        // Gives a request sent by mistake time to be recorded before the uploads are counted.
        waitIdle();
        QCOMPARE(uploads().size(), 1);
    }

    QCOMPARE(backController() != nullptr, back);
    // Going back does not mean the result was saved: leaving through the button or the back key
    // also goes back, but the statistics stay loaded.
    const bool saved = answer == QLatin1String("retry") && back;
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), saved ? int(LoadState::NotLoaded) : int(LoadState::Loaded));
    if (!back) {
        // Offered again.
        QVERIFY(m_controller->sprite_Tips);
        // It has to be a new tip and not the answered one still standing.
        QVERIFY(m_controller->sprite_Tips != tips);
    }
}

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included at
// the end, after the class is complete.
QUELVA_TEST_MAIN(TestExerciseAnswer)
#include "tst_exercise_answer.moc"
