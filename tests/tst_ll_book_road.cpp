// The wrong-word book's practice and the unit review through the real
// screens, against the stand-in service's demo: the book's "练习" fetches a
// batch and its recordings, every word is written right, the card's upload
// goes up and a reload of the book shows it; words missed on paper typed
// into the book are registered and shown unpassed; the hub's review row loads the
// unit, runs its batch, and the card's upload leaves the unit's counts as
// the service took them.
#include "HomePage/Face/Face_HomePage.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Face/Face_LL_HandWriting.h"
#include "LanguageListen/Face/Face_LL_Practice.h"
#include "LanguageListen/Face/Face_LL_Practice_Over.h"
#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/DemoRoadFixture.h"
#include "support/ExamItems.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

const QString BookBatch = u"user.CT_GetTopicsTxExc"_s;
const QString BookUpload = u"user.DX_UplTopics4Txct"_s;
const QString ReviewBatch = u"user.DX_DyTopics4Tx"_s;
const QString ReviewUpload = u"user.DX_UplDyTopics4Tx"_s;
const QString GetLesson = u"user.DX_GetTx"_s;
const QString Search = u"user.DX_SearchWords"_s;
const QString AddWrong = u"user.DX_AddTopic4Tx2"_s;

} // namespace

class TestLlBookRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bookPractice();
    void registerMissedWords();
    void unitReview();
    void emptyBookBatchStartsNoRun();
    void reviewOverALessonThatCannotLoad();

private:
    Face_LL_Detail *openDictation();
    // Writes every item the practice asks right, until its card shows; the
    // card, null when it does not show.
    Face_LL_Practice_Over *writeAllRight(Face_LL_Practice *practice);
};

void TestLlBookRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock);
}

void TestLlBookRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestLlBookRoad::cleanup()
{
    tearDownRoad();
}

Face_LL_Detail *TestLlBookRoad::openDictation()
{
    if (!openHub())
        return nullptr;
    DisplayObject *door = shown<Face_HomePage>()->part(u"btn_LanguageListen"_s);
    if (!door)
        return nullptr;
    tap(door);
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    if (!TestSupport::endExchanges(WaitMs))
        return nullptr;
    return shown<Face_LL_Detail>();
}

Face_LL_Practice_Over *TestLlBookRoad::writeAllRight(Face_LL_Practice *practice)
{
    const QPointer<Face_LL_Practice> run(practice);
    while (run && !run->sprite_AnswerOver) {
        const int at = run->int_Now_Answer;
        if (at >= run->int_Exam_Num)
            return nullptr;
        const int done = run->arr_Exam_DoNum.value(at);
        // Every character of the phrase among the candidates: each box is right.
        m_service->scriptPath(StandInService::recognizerPath(),
                              StandInReply::raw(TestSupport::recognizerReply(run->arr_Exam_Words.value(at)), "text/plain"));
        for (int box = run->int_Now_Write; box < run->int_Write_Num; ++box) {
            TestSupport::stroke(run->sprite_HandWriting, {{200, 500}, {220, 500}, {260, 502}, {300, 504}});
            run->FunConfirm();
        }
        if (!QTest::qWaitFor([&] { return !run || run->arr_Exam_DoNum.value(at) > done; }, WaitMs))
            return nullptr;
        m_clock->advance(Face_LL_Practice::RightWaitMs);
    }
    return run ? run->sprite_AnswerOver.data() : nullptr;
}

void TestLlBookRoad::bookPractice()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_Wrong);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Wrong_WordsList>() && !Show_Loading::isShown(), WaitMs);
    Face_LL_Wrong_WordsList *book = shown<Face_LL_Wrong_WordsList>();

    tap(book->practiceButton());
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"加载题目数据..."_s);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Practice>() && !Show_Loading::isShown(), WaitMs * 3);
    auto *practice = shown<Face_LL_Practice>();
    QCOMPARE(practice->int_Enter_Type, int(Listen_EnterType::WrongBook));
    QCOMPARE(m_service->requests(BookBatch).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(BookBatch).first(), u"getpass"_s), u"0"_s);
    // The demo book's unpassed words, in the book's order.
    QCOMPARE(practice->arr_Exam_Words, (QStringList{u"哪里"_s, u"坏事"_s, u"准备"_s, u"蒲公英妈妈"_s, u"游泳"_s}));

    Face_LL_Practice_Over *card = writeAllRight(practice);
    QVERIFY(card);
    tap(TestSupport::findShown(card, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Wrong_WordsList>() && !Show_Loading::isShown(), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(BookUpload);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), u"txlx"_s), u"1"_s);
    const QList<TestSupport::Fields> items = TestSupport::groups(sent.first(), u"item"_s);
    QCOMPARE(items.size(), 5);
    for (const TestSupport::Fields &item : items)
        QCOMPARE(TestSupport::field(item, u"pass"_s), u"1"_s);
    // The book's counts went up with them and were stored.
    QCOMPARE(TestSupport::field(sent.first(), u"lxnr1passcnt_ct"_s), QString::number(V::LL_Wrong_PassNum));
    QCOMPARE(V::LL_Wrong_PassNum, 7);

    // Loaded again, the book holds what the service stored.
    QVERIFY(waitIdle());
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    V::LL_WrongExam_Pass.fill(0);
    CallCounts reload;
    new Net_LL_Wrong(reload.success(), reload.failure());
    QTRY_COMPARE_WITH_TIMEOUT(reload.successes, 1, WaitMs);
    QCOMPARE(V::LL_WrongExam_Pass.mid(0, V::LL_WrongExam_Num), QList<int>(V::LL_WrongExam_Num, 1));
}

void TestLlBookRoad::registerMissedWords()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_Wrong);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Wrong_WordsList>() && !Show_Loading::isShown(), WaitMs);
    Face_LL_Wrong_WordsList *book = shown<Face_LL_Wrong_WordsList>();
    QVERIFY(!book->arr_WrongExam_Words.contains(u"行人"_s));
    const int before = V::LL_WrongExam_Num;

    // 哪里 is in the book already; 行人 is new.
    TextField *field = book->textField();
    field->setFocus();
    TestSupport::typeText(field, u"行人 哪里"_s);
    tap(book->part(u"mc_Add_Words.btn_Add"_s));
    QVERIFY(book->chooseWordPanel()->isVisible());
    DisplayObject *panel = book->chooseWordPanel();
    // 人 as the target, then the shared confirm button.
    tap(book->arr_ChooseWord_Movie.first()->findByPath(u"mc_Word1"_s));
    tap(TestSupport::findShown(panel, u"txt_Name"_s)->parentObject());
    QTRY_VERIFY_WITH_TIMEOUT(book->choosePinyinPanel()->isVisible() && !Show_Loading::isShown(), WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(Search).first(), u"words"_s), u"行人"_s);
    // 行 reads xíng or háng (the service writes its own ɡ): one row; 人 has
    // one reading.
    QCOMPARE(book->arr_ChoosePinyin_Movie.size(), 1);
    DisplayObject *row = book->arr_ChoosePinyin_Movie.first();
    int hang = -1;
    for (int k = 0; k < 4; ++k) {
        auto *reading = qobject_cast<TextField *>(row->findByPath(u"mc_Pinyin%1.txt_Pinyin"_s.arg(k)));
        if (reading && reading->parentObject()->isVisible() && reading->text() == u"hán\u0261"_s)
            hang = k;
    }
    QVERIFY(hang > 0);
    tap(row->findByPath(u"mc_Pinyin%1"_s.arg(hang)));
    tap(TestSupport::findShown(book->choosePinyinPanel(), u"txt_Name"_s)->parentObject());

    QTRY_VERIFY_WITH_TIMEOUT(m_service->requests(BookUpload).size() == 1 && !Show_Loading::isShown(), WaitMs);
    const QList<TestSupport::Fields> added = TestSupport::groups(m_service->requests(AddWrong).first(), u"item"_s);
    QCOMPARE(added.size(), 1);
    QCOMPARE(TestSupport::field(added.first(), u"word"_s), u"人"_s);
    QCOMPARE(TestSupport::field(added.first(), u"pinyin"_s), u"rén|hán\u0261"_s);
    QVERIFY(!book->sprite_Tips);
    // Registered: the new word in front, every registered entry unpassed,
    // the text box empty and the book showing them.
    QCOMPARE(V::LL_WrongExam_Num, before + 1);
    QCOMPARE(V::LL_WrongExam_Words.first(), u"行人"_s);
    QCOMPARE(book->textField()->text(), QString());
    QVERIFY(book->arr_WrongExam_Words.contains(u"行人"_s));
    QVERIFY(book->arr_WrongExam_Words.contains(u"哪里"_s));
    for (int i = 0; i < V::LL_WrongExam_Num; ++i) {
        if (V::LL_WrongExam_Words.at(i) == u"行人"_s || V::LL_WrongExam_Words.at(i) == u"哪里"_s)
            QCOMPARE(V::LL_WrongExam_Pass.at(i), 0);
    }

    // Loaded again, the service holds the new word, unpassed.
    QVERIFY(waitIdle());
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    CallCounts reload;
    new Net_LL_Wrong(reload.success(), reload.failure());
    QTRY_COMPARE_WITH_TIMEOUT(reload.successes, 1, WaitMs);
    const int at = int(V::LL_WrongExam_Words.indexOf(u"行人"_s));
    QVERIFY(at >= 0 && at < V::LL_WrongExam_Num);
    QCOMPARE(V::LL_WrongExam_Word.at(at), u"人"_s);
    QCOMPARE(V::LL_WrongExam_Pass.at(at), 0);
}

void TestLlBookRoad::unitReview()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    QVERIFY(hub->movie_Review);
    tap(hub->movie_Review);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"加载题目数据..."_s);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Practice>() && !Show_Loading::isShown(), WaitMs * 3);
    auto *practice = shown<Face_LL_Practice>();
    QCOMPARE(practice->int_Enter_Type, int(Listen_EnterType::UnitReview));
    // Every lesson of the unit was there before the batch was asked for.
    for (int c = 0; c < V::LL_Unit_CourseNum.at(0); ++c)
        QVERIFY(V::courseData(0, c));
    QCOMPARE(TestSupport::field(m_service->requests(ReviewBatch).first(), u"dyid"_s), u"2011"_s);
    QCOMPARE(practice->int_Exam_Num, 20);

    Face_LL_Practice_Over *card = writeAllRight(practice);
    QVERIFY(card);
    tap(TestSupport::findShown(card, u"btn_Yes"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Detail>() && !Show_Loading::isShown(), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(ReviewUpload);
    QCOMPARE(sent.size(), 1);
    const QList<TestSupport::Fields> groups = TestSupport::groups(sent.first(), u"group"_s);
    QCOMPARE(groups.size(), 3);
    // The unit's counts are its lessons' as sent, and the hub shows them.
    int passSum = 0;
    int totalSum = 0;
    for (int c = 0; c < groups.size(); ++c) {
        QCOMPARE(TestSupport::field(groups.at(c), u"firstletterid"_s), QString::number(V::LL_Unit_CourseId.at(0).at(c)));
        QCOMPARE(TestSupport::field(groups.at(c), u"lxnr1passcnt"_s), QString::number(V::LL_Unit_CoursePassNum.at(0).at(c)));
        passSum += TestSupport::field(groups.at(c), u"lxnr1passcnt"_s).toInt();
        totalSum += TestSupport::field(groups.at(c), u"lxnr1totalcnt"_s).toInt();
    }
    QCOMPARE(V::LL_Unit_PassNum.at(0), passSum);
    QCOMPARE(V::LL_Unit_TotalNum.at(0), totalSum);
    // 11 words of the unit were passed (one lesson was stored one short),
    // and the batch's 20 were all written right.
    QCOMPARE(passSum, 31);
}

void TestLlBookRoad::emptyBookBatchStartsNoRun()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_Wrong);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Wrong_WordsList>() && !Show_Loading::isShown(), WaitMs);
    Face_LL_Wrong_WordsList *book = shown<Face_LL_Wrong_WordsList>();
    m_service->script(BookBatch, StandInReply::success());
    tap(book->practiceButton());
    QTRY_VERIFY_WITH_TIMEOUT(book->sprite_Tips, WaitMs);
    QCOMPARE(book->sprite_Tips->str_Tips, u"提取数据失败，请重新提取。"_s);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(shown<Face_LL_Wrong_WordsList>(), book);
    QVERIFY(waitIdle());
    QVERIFY(!shown<Face_LL_Practice>());
}

void TestLlBookRoad::reviewOverALessonThatCannotLoad()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    // The third lesson's download is gone, and it cannot be loaded again.
    V::LL_Unit_CourseData[0][2] = nullptr;
    V::LL_Unit_CourseLoader[0][2] = LoadState::NotLoaded;
    m_service->script(GetLesson, StandInReply::refused(u"稍后再试"_s));
    tap(hub->movie_Review);
    QTRY_VERIFY_WITH_TIMEOUT(hub->sprite_Tips, WaitMs);
    QCOMPARE(hub->sprite_Tips->str_Tips, u"提取数据失败，请重新提取。"_s);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(waitIdle());
    QCOMPARE(m_service->requests(ReviewBatch).size(), 0);
    QCOMPARE(shown<Face_LL_Detail>(), hub);
}

QUELVA_TEST_MAIN(TestLlBookRoad)
#include "tst_ll_book_road.moc"
