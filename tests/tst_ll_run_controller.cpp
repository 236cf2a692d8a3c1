// The controllers of the dictation runs: the screen a run was started from
// stays on show under the overlay while the recordings load and holds no back
// key then, goes only once the run screen is up, and the run returns by its
// enter type; a run whose screen was taken over meanwhile never starts;
// "练习" on a lesson list starts the practice, and "听写" the paper dictation,
// whose register screen uploads to the lesson.
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Face/Face_LL_Dictation.h"
#include "LanguageListen/Face/Face_LL_Dictation_Over.h"
#include "LanguageListen/Face/ListenRunScreen.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Show/ListenRunController.h"
#include "LanguageListen/Show/Show_LL_Course_WordsList.h"
#include "LanguageListen/Show/Show_LL_Dictation.h"
#include "LanguageListen/Show/Show_LL_Practice.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Public/Ass/Ass_KnnSound.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DictationBook.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>
#include <utility>

namespace {

using V = Var_LanguageListen;

constexpr double ScreenHeight = 960;
constexpr int CourseList = 1;
constexpr int CustomList = 2;
const QString LoadingText = QStringLiteral("加载声音数据...");

// A run screen that is over when told; the back key tells it too.
class TestRunScreen : public ListenRunScreen
{
    Q_OBJECT
public:
    void FunShow(int enterType) override
    {
        shownWith = enterType;
        holdBackKey([this] { exit(); });
    }
    void FunRemove() override
    {
        ++removed;
        takeDownScreen();
    }
    void exit() { dispatchEvent(FaceEvent::FunExit); }

    int shownWith = 0;
    int removed = 0;
};

// The run controller with the test screen, whose recordings load when the
// test says so.
class TestRunController : public ListenRunController
{
    Q_OBJECT
public:
    TestRunController(int enterType, RemoveFunction removePrevious, QObject *parent)
        : ListenRunController(enterType, std::move(removePrevious), parent)
    {
        FunLoaderSound();
    }
    void finishLoading()
    {
        const Callback over = std::exchange(m_over, {});
        QVERIFY(over);
        over();
    }

    QPointer<TestRunScreen> screen;
    int made = 0;

protected:
    void FunLoad(Callback over) override { m_over = std::move(over); }
    ListenRunScreen *FunMakeScreen() override
    {
        ++made;
        screen = new TestRunScreen;
        return screen;
    }

private:
    Callback m_over;
};

std::shared_ptr<DictationListRecord> recordOf(const QList<std::pair<QString, QString>> &words, int firstId)
{
    auto record = std::make_shared<DictationListRecord>();
    int id = firstId;
    for (const auto &[word, phrase] : words) {
        DictationItem item;
        item.topicid = id++;
        item.sys = 1;
        item.word = word;
        item.ciyu = phrase;
        item.pinyin = QStringLiteral("dà");
        item.pass = 0;
        item.passResult = QList<int>(DictationItem::characters(phrase).size(), 0);
        record->append(item);
    }
    return record;
}

// One unit of one lesson, two custom lists and a wrong-word book of one
// entry, every one of them loaded, so a screen returned to shows at once.
void setBook()
{
    TestSupport::chooseOnlyBook();
    V::LL_HasShow_Pass = 0;
    V::LL_Unit_Num = 1;
    V::LL_Unit_Id = {100};
    V::LL_Unit_Name = {QStringLiteral("第一单元")};
    V::LL_Unit_PassNum = {0};
    V::LL_Unit_TotalNum = {2};
    V::LL_Unit_CourseNum = {1};
    V::LL_Unit_CourseId = {{1000}};
    V::LL_Unit_CourseName = {{QStringLiteral("秋天")}};
    V::LL_Unit_CoursePassNum = {{0}};
    V::LL_Unit_CourseTotalNum = {{2}};
    V::LL_Unit_CourseData = {{recordOf({{QStringLiteral("秋"), QStringLiteral("秋天")},
                                        {QStringLiteral("气"), QStringLiteral("天气")}}, 1)}};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded}};
    V::LL_Custom_Num = 2;
    V::LL_Custom_Id = {50, 51};
    V::LL_Custom_Name = {QStringLiteral("我的生字"), QStringLiteral("易错字")};
    V::LL_Custom_PassNum = {0, 0};
    V::LL_Custom_TotalNum = {1, 1};
    V::LL_Custom_Data = {recordOf({{QStringLiteral("船"), QStringLiteral("小船")}}, 11),
                         recordOf({{QStringLiteral("弯"), QStringLiteral("弯弯的")}}, 21)};
    V::LL_Custom_Loader = {LoadState::Loaded, LoadState::Loaded};
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    V::LL_ShowCustom = 1;
    V::LL_WrongExam_Num = 1;
    V::LL_WrongExam_Id = {301};
    V::LL_WrongExam_Sys = {1};
    V::LL_WrongExam_Word = {QStringLiteral("人")};
    V::LL_WrongExam_Words = {QStringLiteral("人")};
    V::LL_WrongExam_Pinyin = {QStringLiteral("rén")};
    V::LL_WrongExam_Pinyin_Other = {QString()};
    V::LL_WrongExam_Pass = {0};
    V::LL_WrongExam_PassResult = {{0}};
    Var_Net::Net_LL_Detail_Success = LoadState::Loaded;
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
}

bool inHost(const DisplayObject *view)
{
    return view && view->parentObject() == Face_Parents::hostLayer();
}

} // namespace

class TestLlRunController : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void returnsByEnterType_data();
    void returnsByEnterType();
    void backKeyHeldWhileLoading();
    void takenOverWhileLoading_data();
    void takenOverWhileLoading();
    void practiceFromLessonList();
    void dictationFromLessonList();

private:
    // A screen on show through the screen host, holding the back key, as a
    // word list, the book or the hub does when it starts a run.
    void showPrevious();
    TestRunController *startRun(int enterType);

    QPointer<DisplayObject> m_previous;
    QPointer<TestRunController> m_run;
    int m_previousRemoved = 0;
    int m_previousBack = 0;
    bool m_runUpAtRemoval = false;
};

void TestLlRunController::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
    // Knocks come from the test; no sound server is opened, so none can
    // still be tearing down its stream when the program ends.
    TestMicrophone::install();
}

void TestLlRunController::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = QStringLiteral("sess-4");
    Var_Net();
    V::fun_Exit_Face = nullptr;
    V::LL_ShowStart_Type = CourseList;
    V::LL_Exam_Num = 0;
    setBook();
    m_previousRemoved = 0;
    m_previousBack = 0;
    m_runUpAtRemoval = false;
}

void TestLlRunController::cleanup()
{
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(5000));
    if (Show_Face::sprite_Show && Show_Face::fun_Show_Remove)
        Show_Face::fun_Show_Remove();
    Show_Face::fun_Show_Remove = nullptr;
    tearDownStage();
    stopService();
}

void TestLlRunController::showPrevious()
{
    m_previous = new DisplayObject;
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        m_runUpAtRemoval = m_run && m_run->screen && inHost(m_run->screen) && m_run->screen->shownWith != 0;
        Show_Face::FunRemove(m_previous);
        m_previous->destroyLater();
    });
    Ass_Android_Back::FunAss([this] { ++m_previousBack; });
}

TestRunController *TestLlRunController::startRun(int enterType)
{
    m_run = new TestRunController(enterType, Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    return m_run;
}

void TestLlRunController::returnsByEnterType_data()
{
    QTest::addColumn<int>("enterType");
    QTest::addColumn<int>("startType");
    QTest::addColumn<QString>("returnedTo");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("lesson list") << int(Listen_EnterType::WordList) << CourseList
                                 << QStringLiteral("Face_LL_Course_WordsList")
                                 << QStringList{QStringLiteral("秋天"), QStringLiteral("天气")};
    QTest::newRow("custom list") << int(Listen_EnterType::WordList) << CustomList
                                 << QStringLiteral("Face_LL_Custom_WordsList")
                                 << QStringList{QStringLiteral("弯弯的")};
    QTest::newRow("wrong book, lesson last open")
        << int(Listen_EnterType::WrongBook) << CourseList << QStringLiteral("Face_LL_Wrong_WordsList") << QStringList();
    QTest::newRow("wrong book, custom list last open")
        << int(Listen_EnterType::WrongBook) << CustomList << QStringLiteral("Face_LL_Wrong_WordsList") << QStringList();
    QTest::newRow("unit review") << int(Listen_EnterType::UnitReview) << CustomList
                                 << QStringLiteral("Face_LL_Detail") << QStringList();
}

void TestLlRunController::returnsByEnterType()
{
    QFETCH(int, enterType);
    QFETCH(int, startType);
    QFETCH(QString, returnedTo);
    QFETCH(QStringList, words);
    V::LL_ShowStart_Type = startType;
    showPrevious();
    TestRunController *run = startRun(enterType);

    // Loading: the screen left is on show beneath the overlay.
    QCOMPARE(Show_Loading::caption(), LoadingText);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(run->made, 0);
    QCOMPARE(Show_Face::sprite_Show.data(), m_previous.data());
    QVERIFY(inHost(m_previous));
    QVERIFY(m_previous->isVisible());
    QCOMPARE(m_previousRemoved, 0);

    run->finishLoading();
    QVERIFY(!Show_Loading::isShown());
    QPointer<TestRunScreen> screen = run->screen;
    QVERIFY(screen);
    QCOMPARE(run->made, 1);
    QCOMPARE(screen->shownWith, enterType);
    QCOMPARE(Show_Face::sprite_Show.data(), screen.data());
    QCOMPARE(m_previousRemoved, 1);
    QVERIFY(m_runUpAtRemoval);

    screen->exit();
    QTRY_VERIFY(Show_Face::sprite_Show && Show_Face::sprite_Show != screen);
    QCOMPARE(QString::fromLatin1(Show_Face::sprite_Show->metaObject()->className()), returnedTo);
    if (auto *list = qobject_cast<WordsListScreen *>(Show_Face::sprite_Show.data()))
        QCOMPARE(list->arr_StudyExam_Words, words);
    // The screen returned to removed the run once it was up.
    QTRY_VERIFY(!m_run);
    QVERIFY(!screen || !inHost(screen));
    if (screen)
        QCOMPARE(screen->removed, 1);
    QCOMPARE(m_previousRemoved, 1);
}

void TestLlRunController::backKeyHeldWhileLoading()
{
    showPrevious();
    TestRunController *run = startRun(Listen_EnterType::WordList);
    m_key->press();
    // Another exchange ending switches the key on again; it still reaches
    // nothing.
    Ass_Android_Back::FunRegister();
    m_key->press();
    QCOMPARE(m_previousBack, 0);
    QCOMPARE(m_previousRemoved, 0);
    QVERIFY(inHost(m_previous));

    run->finishLoading();
    QPointer<TestRunScreen> screen = run->screen;
    QVERIFY(screen);
    QCOMPARE(m_previousRemoved, 1);
    // The run screen's own exit has the key.
    m_key->press();
    QTRY_VERIFY(qobject_cast<Face_LL_Course_WordsList *>(Show_Face::sprite_Show.data()));
    QCOMPARE(m_previousBack, 0);
    QTRY_VERIFY(!m_run);
}

void TestLlRunController::takenOverWhileLoading_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<int>("previousRemoved");
    // A restart takes the screen on show out and runs its remove function.
    QTest::newRow("restart") << true << 1;
    // Another controller shows its screen on top.
    QTest::newRow("other screen on top") << false << 0;
}

void TestLlRunController::takenOverWhileLoading()
{
    QFETCH(bool, restart);
    QFETCH(int, previousRemoved);
    showPrevious();
    TestRunController *run = startRun(Listen_EnterType::WordList);
    // Whatever takes over owns the overlay.
    Show_Loading::FunRemove();
    DisplayObject *other = restart ? nullptr : new DisplayObject;
    if (restart) {
        Show_Face::FunEmptyFace();
    } else {
        Show_Face::FunShow(other, [other] {
            Show_Face::FunRemove(other);
            other->destroyLater();
        });
    }
    QCOMPARE(m_previousRemoved, previousRemoved);

    run->finishLoading();
    QCOMPARE(run->made, 0);
    QTRY_VERIFY(!m_run);
    QCOMPARE(m_previousRemoved, previousRemoved);
    QVERIFY(!Show_Loading::isShown());
    if (!restart)
        QCOMPARE(Show_Face::sprite_Show.data(), other);
}

void TestLlRunController::practiceFromLessonList()
{
    QObject *owner = Face_Parents::sprite_Parents;
    new Show_LL_Course_WordsList({}, owner);
    QPointer<Face_LL_Course_WordsList> list = qobject_cast<Face_LL_Course_WordsList *>(Show_Face::sprite_Show.data());
    QVERIFY(list);
    QVERIFY(TestSupport::endExchanges(5000));
    MovieClip *practice = list->practiceButton();
    QVERIFY(practice);
    tap(practice);

    QCOMPARE(V::LL_Exam_Num, 2);
    auto *run = owner->findChild<Show_LL_Practice *>();
    QVERIFY(run);
    QCOMPARE(run->int_Enter_Type, int(Listen_EnterType::WordList));
    // The list goes once the practice is up, whatever its recordings take.
    QTRY_VERIFY_WITH_TIMEOUT(!list || !list->screen(), 30000);
}

void TestLlRunController::dictationFromLessonList()
{
    const QString upload = QStringLiteral("user.DX_UplTx");
    m_service->script(upload, StandInReply::success());
    // Every sound of a prompt ends from the event loop.
    TestSoundChannel::install(true);
    QObject *owner = Face_Parents::sprite_Parents;
    new Show_LL_Course_WordsList({}, owner);
    QPointer<Face_LL_Course_WordsList> list = qobject_cast<Face_LL_Course_WordsList *>(Show_Face::sprite_Show.data());
    QVERIFY(list);
    QVERIFY(TestSupport::endExchanges(5000));
    tap(list->dictationButton());

    QCOMPARE(V::LL_Exam_Num, 2);
    auto *run = owner->findChild<Show_LL_Dictation *>();
    QVERIFY(run);
    QCOMPARE(run->int_Enter_Type, int(Listen_EnterType::WordList));
    QPointer<Face_LL_Dictation> dictation;
    QTRY_VERIFY_WITH_TIMEOUT(dictation = qobject_cast<Face_LL_Dictation *>(Show_Face::sprite_Show.data()), 30000);
    QTRY_VERIFY(!list || !list->screen());
    tap(dictation->part(QStringLiteral("mc_Tips.btn_Start")));
    // Each word read out, then its wait, then a knock on the table.
    for (int word = 0; word < 2; ++word) {
        QTRY_COMPARE(dictation->int_Listen_Waiting, 1);
        m_clock->advance(Face_LL_Dictation::AnswerWaitMs);
        emit dictation->knn_Check->complete(QStringLiteral("1,600"));
    }
    QPointer<Face_LL_Dictation_Over> over = dictation->sprite_AnswerOver;
    QVERIFY(over);
    QCOMPARE(over->arr_Exam_Word_Id, (QList<int>{1, 2}));
    tap(over->arr_Exam_Item.at(1));
    tap(over->part(QStringLiteral("btn_Register")));

    QTRY_COMPARE(m_service->requests(upload).size(), 1);
    const RecordedRequest sent = m_service->requests(upload).first();
    QCOMPARE(TestSupport::field(sent, QStringLiteral("txlx")), QStringLiteral("0"));
    QCOMPARE(TestSupport::field(sent, QStringLiteral("firstletterid")), QStringLiteral("1000"));
    const QList<TestSupport::Fields> items = TestSupport::groups(sent, QStringLiteral("item"));
    QCOMPARE(items.size(), 2);
    QCOMPARE(TestSupport::field(items.at(0), QStringLiteral("pass")), QStringLiteral("1"));
    QCOMPARE(TestSupport::field(items.at(1), QStringLiteral("topicid")), QStringLiteral("2"));
    QCOMPARE(TestSupport::field(items.at(1), QStringLiteral("pass")), QStringLiteral("0"));
    // Once the upload answered, the run returns to its lesson.
    QTRY_VERIFY(qobject_cast<Face_LL_Course_WordsList *>(Show_Face::sprite_Show.data()));
    QTRY_VERIFY(!dictation);
    // The word marked wrong went into the wrong-word book.
    QCOMPARE(V::LL_WrongExam_Id.first(), 2);
    QCOMPARE(V::LL_WrongExam_Num, 2);
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
}

QUELVA_TEST_MAIN(TestLlRunController)
#include "tst_ll_run_controller.moc"
