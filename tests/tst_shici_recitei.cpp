// The poem recitation drill over loopback: the screen of an item, holding
// the record button with the level meter, what the recogniser heard passing
// at once or going to the judge, the judge's marks, the three failure
// messages and the drill usable after each, reveal, practice, overruling,
// rounds, the back key while recording, judging and pausing, and the one
// record handed up per run.
#include "Language/Face/Face_L_ShiCi_Recitei.h"
#include "Language/Face/Face_L_ShiCi_Recitei_Over.h"
#include "Language/Net/Net_L_JugeShiCi.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Var/Var_Basic.h"
#include "Public/mediaLib/MicRecognize.h"
#include "standin/StandInReply.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/ExamItems.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

using Drill = Face_L_ShiCi_Recitei;
using Run = ShiCiReciteiRun;

// The fixed y values expected in itemScreen are worked out for this stage height, so they have to
// change along with it.
constexpr double ShowHeight = 1100;
const QString SpeechPath = StandInService::speechPath();
const QString JudgePath = StandInService::judgePath();

// The line is one row of the poem without its closing punctuation. The drill draws that row as
// boxes, one per character, so a five character line gives the five boxes the tests count on.
struct Item
{
    QString line;
    QString poem;
};

const Item JingYeSi{QStringLiteral("疑是地上霜"), QStringLiteral("床前明月光，疑是地上霜。举头望明月，低头思故乡。")};
const Item ChunXiao{QStringLiteral("处处闻啼鸟"), QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。")};

// Puts the items where the drill reads them, so it has to run before the drill is made. The prefix
// p gives the ids p0 and p1 that come back in the record's examid.
void fill(const QList<Item> &items)
{
    QList<TestSupport::ExamItem> exam;
    for (const Item &item : items)
        exam.append({item.line, item.poem, QString(), {}});
    TestSupport::fillExam(2, exam, QStringLiteral("p"));
    Var_Language::L_ShiCi_DoType = 1;
}

// The samples swing between minus and plus the amplitude, so each has the same size and the
// block's level depends on the amplitude alone. An amplitude of 0 gives a silent block, which the
// silence row of failures uses.
QList<float> loud(float amplitude = 0.5f)
{
    QList<float> block(1600);
    for (int s = 0; s < block.size(); ++s)
        block[s] = (s % 2 ? amplitude : -amplitude);
    return block;
}

} // namespace

class TestShiCiRecitei : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function and again around each data row, so a
    // row never sees the service scripts or counters of the one before.
    void init();
    void cleanup();

    void itemScreen();
    void levelMeterFollowsTheVoice();
    void recognisedText_data();
    void recognisedText();
    void failures_data();
    void failures();
    void lateReplyChangesNothing();
    void revealThenPractice();
    void overruleWrongVerdictThenNext();
    void wrongItemComesBackNextRound();
    void countdownDecidesNothing();
    void backKeyWhileRecording();
    void backKeyOffWhileJudging();
    void backKeyDuringPause();
    void noItemsTip();

private:
    Drill *show(const QList<Item> &items);
    DisplayObject *recordButton() const;
    // Holds the record button, speaks blocks of the amplitude into the
    // microphone and lets go; the recogniser hears `heard` in a sound.
    void recite(const QString &heard, float amplitude = 0.5f);
    void press();
    void release();
    MovieClip *hook() const;
    QString message() const;
    QList<int> boxFrames() const;
    QStringList boxTexts() const;
    bool isolated() const;
    int requestsTo(const QString &path) const;

    // A QPointer, so it turns null when the drill is destroyed instead of pointing at freed
    // memory.
    QPointer<Drill> m_drill;
    // Counts the times the drill hands its record up. m_events of the fixture gives the order of
    // events, this gives the plain number.
    int m_upData = 0;
};

void TestShiCiRecitei::initTestCase()
{
    // The clock device lets the tests move time by hand with m_clock->advance, so pauses and waits
    // of many seconds cost no real time.
    QVERIFY(initScreens(TestSupport::Device::Clock).ok);
}

void TestShiCiRecitei::init()
{
    setUpStage(ShowHeight);
    // A failed check here makes Qt Test skip the test function, so no test runs without its
    // service.
    QVERIFY(startService());
    // The drill makes its microphone when it is shown, so the factory has to be in place before
    // show. The failure rows install another kind over this one before they show the drill.
    TestMicrophone::install();
    m_upData = 0;
}

void TestShiCiRecitei::cleanup()
{
    // The drill goes first, while the service it sends to and the microphone factory it draws on
    // are still there.
    tearDownStage(m_drill);
    stopService();
    Microphone::setFactory({});
}

Drill *TestShiCiRecitei::show(const QList<Item> &items)
{
    fill(items);
    m_drill = showScreen(new Drill);
    // The listener is added once the drill is on the stage, so it counts what is sent from then
    // on. It captures the test object, which outlives the drill.
    m_drill->addEventListener(QStringLiteral("FunUpData"), [this](Event &) { ++m_upData; });
    return m_drill;
}

DisplayObject *TestShiCiRecitei::recordButton() const
{
    return m_drill->part(QStringLiteral("mc_RecordingBtn"));
}

void TestShiCiRecitei::press()
{
    DisplayObject *button = recordButton();
    // A failing QVERIFY in a helper returns from the helper alone. The test function goes on with
    // the failure recorded, so later failures may just follow from this one.
    QVERIFY(button && button->isVisible());
    // The stage takes pointer positions in its own coordinates, so the button's centre is
    // converted first. Going through the stage exercises the real hit test instead of calling the
    // handler.
    m_stage->pointerDown(button->localToStage(button->bounds().center()));
}

void TestShiCiRecitei::release()
{
    // Lifting the finger anywhere ends the recording.
    m_stage->pointerUp(QPointF(10, 10));
}

void TestShiCiRecitei::recite(const QString &heard, float amplitude)
{
    // The spoken text is set before the press, so it is in place whenever the upload reaches the
    // service.
    m_service->setSpokenText(heard);
    press();
    // This holds for the rows with no microphone or a muted one too: holding the button counts as
    // recording, and the failure shows up after the release.
    QVERIFY(m_drill->FunRecording());
    // Three blocks of 1600 samples make 4800 in one recitation. Feeding is skipped when no test
    // microphone exists, which lets the failure rows share this helper.
    for (int b = 0; b < 3; ++b) {
        if (TestMicrophone *microphone = TestMicrophone::last())
            microphone->feed(loud(amplitude));
    }
    release();
    QVERIFY(!m_drill->FunRecording());
}

MovieClip *TestShiCiRecitei::hook() const
{
    return m_drill->part<MovieClip>(QStringLiteral("mc_Detail.mc_Hook"));
}

QString TestShiCiRecitei::message() const
{
    return m_drill->part<TextField>(QStringLiteral("mc_Detail.txt_Result"))->text();
}

QList<int> TestShiCiRecitei::boxFrames() const
{
    // The frame of a box is the mark of its character: 1 for right, 3 for wrong, 4 for revealed.
    // An empty box stands on 1 as well, so frames alone can't tell a right line from an untouched
    // one and the tests compare boxTexts too.
    QList<int> frames;
    for (const QPointer<DisplayObject> &box : m_drill->obj_Poem.boxes)
        frames << qobject_cast<MovieClip *>(box.data())->currentFrame();
    return frames;
}

QStringList TestShiCiRecitei::boxTexts() const
{
    QStringList texts;
    for (const QPointer<DisplayObject> &box : m_drill->obj_Poem.boxes)
        texts << box->child<TextField>(QStringLiteral("txt_Word"))->text();
    return texts;
}

bool TestShiCiRecitei::isolated() const
{
    // The cover is the tests' sign that the drill is busy. It goes up on release and stays through
    // the pause after a pass, but it is down after a wrong verdict or a failure, when the pupil
    // has to act.
    return m_drill->part(QStringLiteral("mc_Isolation"))->isVisible();
}

int TestShiCiRecitei::requestsTo(const QString &path) const
{
    // The service records a request before its reply goes out. lateReplyChangesNothing and
    // backKeyOffWhileJudging rely on this to know that an exchange is under way while its answer
    // is still delayed.
    int n = 0;
    for (const RecordedRequest &request : m_service->requests())
        n += request.path == path ? 1 : 0;
    return n;
}

void TestShiCiRecitei::itemScreen()
{
    show({JingYeSi, ChunXiao});
    // The poem area 260 + (1100 - 760) / 2 from the top, the rest below it.
    QCOMPARE(m_drill->part(QStringLiteral("mc_Detail"))->y(), 430.0);
    // The poem area is 300 high, so it ends at 430 + 300 = 730, and the recording display sits at
    // its middle, 430 + 150 = 580.
    QCOMPARE(m_drill->part(QStringLiteral("mc_Tips"))->y(), 730.0);
    QCOMPARE(m_drill->part(QStringLiteral("mc_Recording"))->y(), 580.0);
    // The record button and the next button share one place, 100 above the bottom of the stage.
    // They take turns there, so just one of them may be visible at a time.
    QCOMPARE(recordButton()->y(), 1000.0);
    QCOMPARE(m_drill->part(QStringLiteral("btn_Next_Exam"))->y(), 1000.0);
    QVERIFY(!m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Recording"))->isVisible());
    QVERIFY(!hook()->isVisible());
    QVERIFY(!isolated());
    QCOMPARE(qobject_cast<TextField *>(m_drill->sprite_Top->sprite_Top->findByPath(QStringLiteral("txt_Title")))->text(),
             QStringLiteral("诗词练习"));
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Problem.txt_Problem"))->text(),
             QStringLiteral("背诵空格中的诗句"));
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_RecordingBtn.txt_Name"))->text(),
             QStringLiteral("按住开始背诵"));
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Information.txt_New_Num"))->text(), QStringLiteral("2"));
    // A digit clip stands on the frame one above its digit, as the end of the countdown shows with
    // 0 on frame 1. Frames 3 and 1 therefore read 20 seconds.
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second1"))->currentFrame(), 3);
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second2"))->currentFrame(), 1);
    // The second row is the line's empty boxes; the block is centred in the area.
    QCOMPARE(boxFrames(), QList<int>(5, 1));
    QCOMPARE(boxTexts(), QStringList(5, QString()));
    // The height is taken from the drill's own layout because it depends on the font, so the check
    // covers the centring and not a fixed number.
    const double block = m_drill->obj_Poem.layout.height;
    QCOMPARE(m_drill->part(QStringLiteral("mc_Detail.mc_Show"))->y(), (300 - block) / 2);
    // Nothing listens before the button is held.
    QVERIFY(TestMicrophone::last());
    // The microphone already exists at this point, made along with the screen, but it has not been
    // started.
    QCOMPARE(TestMicrophone::last()->starts(), 0);
}

void TestShiCiRecitei::levelMeterFollowsTheVoice()
{
    show({JingYeSi});
    press();
    QVERIFY(m_drill->part(QStringLiteral("mc_Recording"))->isVisible());
    QCOMPARE(qobject_cast<MovieClip *>(recordButton())->currentFrame(), 2);
    auto *meter = m_drill->part<MovieClip>(QStringLiteral("mc_Recording.mc"));
    TestMicrophone *microphone = TestMicrophone::last();
    QVERIFY(microphone && microphone->isListening());
    // The expected frame comes from the same level functions the product code offers, so the loop
    // checks that each block reaches the meter, not that the scale itself is right.
    for (const float amplitude : {0.01f, 0.1f, 0.5f}) {
        microphone->feed(loud(amplitude));
        QCOMPARE(meter->currentFrame(), Run::FunLevelFrame(Microphone::levelOf(loud(amplitude))));
    }
    // One fixed value ties the scale down: an amplitude of 0.5 must show frame 7, which the loop's
    // computed expectation could not catch if the scale changed.
    QCOMPARE(meter->currentFrame(), 7);
    release();
    QVERIFY(!microphone->isListening());
    QCOMPARE(qobject_cast<MovieClip *>(recordButton())->currentFrame(), 1);
    QVERIFY(!m_drill->part(QStringLiteral("mc_Recording"))->isVisible());
    // Letting go starts the wait for the recogniser, so the cover is up and the hook shows its
    // waiting frame before any reply has come in.
    QVERIFY(isolated());
    QCOMPARE(hook()->currentFrame(), Drill::HookWaiting);
    // Past the recording the meter no longer moves.
    microphone->feed(loud(0.01f));
    QCOMPARE(meter->currentFrame(), 7);
}

void TestShiCiRecitei::recognisedText_data()
{
    QTest::addColumn<QString>("heard");
    QTest::addColumn<bool>("judged");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QStringList>("texts");

    // The boxes show the characters of the poem and not the ones heard. In the misheard row the
    // fifth box still reads 霜 although 双 was heard, and only its frame, 3, tells of the mistake.
    const QStringList line{"疑", "是", "地", "上", "霜"};
    // The full stop is dropped before comparing, so 疑是地上霜。 equals the line and no request goes to
    // the judge.
    QTest::newRow("full stop passes at once") << "疑是地上霜。" << false << true << QList<int>{1, 1, 1, 1, 1}
                                              << line;
    // The enumeration comma is not dropped, so the text differs from the line and the judge has to
    // decide. It marks the five characters right, and the item passes after one more request.
    QTest::newRow("enumeration comma goes to the judge")
        << "疑是地上霜、" << true << true << QList<int>{1, 1, 1, 1, 1} << line;
    QTest::newRow("one character misheard") << "疑是地上双" << true << false << QList<int>{1, 1, 1, 1, 3} << line;
}

void TestShiCiRecitei::recognisedText()
{
    QFETCH(QString, heard);
    QFETCH(bool, judged);
    QFETCH(bool, passed);
    show({JingYeSi, ChunXiao});
    recite(heard);
    QVERIFY(isolated());
    // The reply travels over a real local connection, so the event loop has to run before the
    // verdict is there. QTRY_COMPARE keeps polling, where a plain QCOMPARE would look too early.
    QTRY_COMPARE(hook()->currentFrame(), passed ? Drill::HookRight : Drill::HookWrong);
    QTEST(boxFrames(), "frames");
    QTEST(boxTexts(), "texts");
    QCOMPARE(requestsTo(SpeechPath), 1);
    QCOMPARE(requestsTo(JudgePath), judged ? 1 : 0);
    if (judged) {
        const RecordedRequest ask = m_service->requests().last();
        // The judge gets the poem's line as ju1 and the heard text as ju2. The values are decoded
        // before comparing since the characters travel percent encoded.
        QCOMPARE(ask.query.queryItemValue(QStringLiteral("ju1"), QUrl::FullyDecoded), QStringLiteral("疑是地上霜"));
        QCOMPARE(ask.query.queryItemValue(QStringLiteral("ju2"), QUrl::FullyDecoded),
                 heard.remove(QStringLiteral("。")));
    }
    const QList<int> expectedMarks = passed ? QList<int>(5, 1) : QList<int>{1, 1, 1, 1, 3};
    if (passed) {
        // The outcome is written with the verdict, before the pause. The pause merely delays the
        // move to the next item, which backKeyDuringPause depends on.
        QCOMPARE(m_drill->obj_Run.arr_Exam_User_Result[0], Run::ResultRight);
        QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 1);
        m_clock->advance(Drill::PauseMs);
        QCOMPARE(m_drill->int_Now_Exam_Num, 1);
        QVERIFY(!isolated());
        QCOMPARE(boxTexts(), QStringList(5, QString()));
    } else {
        // The pupil acts now: nothing counted yet, practice offered.
        QVERIFY(!isolated());
        // A wrong verdict marks the item failed but leaves DoNum at 0, because the pupil may still
        // overrule it. The count is made by the practice recitation or by the next button.
        QCOMPARE(m_drill->obj_Run.arr_Exam_User_Pass[0], Run::Failed);
        QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 0);
        QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_RecordingBtn.txt_Name"))->text(),
                 QStringLiteral("按住开始诵读"));
    }
    // The marks stay with item 0 in both cases, even after the drill has moved on and emptied the
    // boxes for item 1.
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Answer[0], expectedMarks);
}

// Each failure shows its message, counts nothing and leaves the item to be
// recited again, which then passes with one more upload only.
void TestShiCiRecitei::failures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("recogniser answers garbage") << "garbage" << "识别失败请重新背诵";
    // The service is still told the right line here, so the failure comes from the silent sound
    // alone.
    QTest::newRow("recogniser heard nothing") << "silence" << "识别失败请重新背诵";
    QTest::newRow("recogniser never answers") << "never" << "网络不通，识别失败，请重背诵";
    QTest::newRow("recogniser drops the connection") << "drop" << "网络不通，识别失败，请重背诵";
    // A microphone problem has no message of its own. It ends in the same text as a recogniser
    // that can't be reached.
    QTest::newRow("no microphone") << "none" << "网络不通，识别失败，请重背诵";
    QTest::newRow("muted microphone") << "muted" << "网络不通，识别失败，请重背诵";
    QTest::newRow("judge answers garbage") << "judge garbage" << "二次判断失败请重新背诵";
    // One score comes back for a line of five characters. A partial judgement is refused as a
    // whole instead of marking one box.
    QTest::newRow("judge leaves characters unjudged") << "judge short" << "二次判断失败请重新背诵";
    QTest::newRow("judge never answers") << "judge never" << "二次判断失败请重新背诵";
}

void TestShiCiRecitei::failures()
{
    QFETCH(QString, failure);
    QFETCH(QString, text);
    // These have to come before show, since the drill's microphone is made with the screen.
    if (failure == QLatin1String("none"))
        TestMicrophone::install(Microphone::State::None);
    if (failure == QLatin1String("muted"))
        TestMicrophone::install(Microphone::State::Muted);
    if (failure == QLatin1String("garbage"))
        m_service->scriptPath(SpeechPath, StandInReply::raw("<html>502</html>", "text/html"));
    if (failure == QLatin1String("never"))
        m_service->scriptPath(SpeechPath, StandInReply::neverAnswer());
    if (failure == QLatin1String("drop"))
        m_service->scriptPath(SpeechPath, StandInReply::dropConnection());
    if (failure == QLatin1String("judge garbage"))
        m_service->scriptPath(JudgePath, StandInReply::raw("<root><item>", "text/xml"));
    if (failure == QLatin1String("judge short"))
        m_service->scriptPath(JudgePath, StandInReply::raw("<root><item><score>3</score></item></root>", "text/xml"));
    if (failure == QLatin1String("judge never"))
        m_service->scriptPath(JudgePath, StandInReply::neverAnswer());
    // The judge is asked just when the heard text differs from the line. The judge rows therefore
    // recite with 双 for 霜, while the other rows say the right line and must fail before a judge is
    // needed.
    const bool judge = failure.startsWith(QLatin1String("judge"));
    show({JingYeSi});
    recite(judge ? QStringLiteral("疑是地上双") : JingYeSi.line, failure == QLatin1String("silence") ? 0.0f : 0.5f);
    // The drill's own wait and the clients' bounds run on the clock, which
    // moves on a second each time the drill is found still waiting.
    QTRY_VERIFY(!isolated() || (m_clock->advance(1000), false));
    QCOMPARE(message(), text);
    // The hook stays on show when the judge fails and is hidden when the recogniser or the
    // microphone does.
    QCOMPARE(hook()->isVisible(), judge);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 0);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Result[0], Run::ResultNone);
    // The item is back to open, not failed: a technical failure must not offer practice or bring
    // the item round again as a mistake.
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Pass[0], Run::Open);
    QVERIFY(m_drill->boo_JugeRecitei_Result);
    // The judge holds the back key off while it waits, so a failure that forgot to lift the hold
    // would leave the pupil unable to leave with the key.
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);

    // Usable again: the message goes with the next press, and a right
    // recitation passes the line with one more upload.
    const int uploads = requestsTo(SpeechPath);
    // After the none and muted rows the drill has to pick up a working microphone on the next
    // press, without being shown again.
    TestMicrophone::install();
    // This replaces the scripted failure on the speech path. The script on the judge path stays in
    // force but does not matter, because the full stop is dropped and the line passes without the
    // judge.
    m_service->scriptPath(SpeechPath, StandInReply::raw(R"({"result":["疑是地上霜。"]})", "application/json"));
    press();
    QCOMPARE(message(), QString());
    TestMicrophone::last()->feed(loud());
    release();
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookRight);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Result[0], Run::ResultRight);
    // The comparison is with the number before the retry, so a repeated or leftover upload of the
    // failed recitation would show up here.
    QCOMPARE(requestsTo(SpeechPath), uploads + 1);
}

void TestShiCiRecitei::lateReplyChangesNothing()
{
    show({JingYeSi});
    // The delay runs in real time while the drill's wait runs on the test clock, so the wait can
    // end long before the answer. The delayed text is the right line, which would pass the item if
    // it were still used.
    m_service->scriptPath(SpeechPath, StandInReply::raw(R"({"result":["疑是地上霜"]})", "text/plain").delayed(200));
    recite(JingYeSi.line);
    // The request has to be under way before the clock moves, or the wait would end without an
    // answer left to arrive late.
    QTRY_COMPARE(requestsTo(SpeechPath), 1);
    m_clock->advance(Drill::ReplyWaitMs);
    QCOMPARE(message(), QStringLiteral("网络不通，识别失败，请重背诵"));
    // The answer arrives after the wait: its recogniser goes, the item stays.
    QTRY_VERIFY(m_drill->findChildren<MicRecognize *>().isEmpty());
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Pass[0], Run::Open);
    QCOMPARE(message(), QStringLiteral("网络不通，识别失败，请重背诵"));
    QVERIFY(!hook()->isVisible());
}

void TestShiCiRecitei::revealThenPractice()
{
    show({JingYeSi, ChunXiao});
    tap(m_drill->part(QStringLiteral("mc_Tips")));
    QCOMPARE(boxFrames(), QList<int>(5, 4));
    QCOMPARE(boxTexts(), (QStringList{"疑", "是", "地", "上", "霜"}));
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_RecordingBtn.txt_Name"))->text(),
             QStringLiteral("按住开始诵读"));
    // Looking at the line costs nothing by itself. It is the recitation after it that is counted,
    // and counted as wrong.
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 0);
    // Practice: sent all the same, its answer not awaited, counted wrong.
    recite(JingYeSi.line);
    // The upload is awaited just to prove it is sent. The counts checked next do not depend on its
    // reply.
    QTRY_COMPARE(requestsTo(SpeechPath), 1);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_WrongNum[0], 1);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Result[0], Run::ResultWrong);
    // The marks are 4 for the revealed characters, so the report card can tell a line shown
    // beforehand from one recited wrongly.
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Answer[0], QList<int>(5, 4));
    QVERIFY(isolated());
    m_clock->advance(Drill::PauseMs);
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    QCOMPARE(requestsTo(JudgePath), 0);
}

void TestShiCiRecitei::overruleWrongVerdictThenNext()
{
    show({JingYeSi, ChunXiao});
    recite(QStringLiteral("疑是地上双"));
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookWrong);
    // Tapping the hook turns the verdict but does not move on. The next button takes the record
    // button's place, and the item is settled when that is tapped.
    tap(hook());
    QCOMPARE(hook()->currentFrame(), Drill::HookRight);
    QVERIFY(m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    QVERIFY(!recordButton()->isVisible());
    tap(m_drill->part(QStringLiteral("btn_Next_Exam")));
    // Passed at once, first outcome right, the judge's wrong character kept.
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Pass[0], Run::Passed);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Result[0], Run::ResultRight);
    // Overruling counts as one right recitation, so DoNum is 1 and WrongNum 0, as if the judge had
    // passed the line at once.
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_WrongNum[0], 0);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_Answer[0], (QList<int>{1, 1, 1, 1, 3}));
    QVERIFY(recordButton()->isVisible());
}

void TestShiCiRecitei::wrongItemComesBackNextRound()
{
    show({JingYeSi, ChunXiao});
    recite(QStringLiteral("疑是地上双"));
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookWrong);
    // The practice settles the first item as one recitation, done wrong. What was heard in it
    // makes no difference, even though it is the right line.
    recite(JingYeSi.line); // practice
    m_clock->advance(Drill::PauseMs);
    recite(ChunXiao.line);
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookRight);
    m_clock->advance(Drill::PauseMs);
    // Round two: the first item again, judged, its first outcome kept.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QCOMPARE(boxTexts(), QStringList(5, QString()));
    // One item is left in round two, because the second item passed in the first round and does
    // not return.
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Information.txt_New_Num"))->text(), QStringLiteral("1"));
    recite(JingYeSi.line);
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookRight);
    // The card waits for the pause after the last verdict, so the pupil sees the result first.
    QVERIFY(!m_drill->sprite_AnswerOver);
    m_clock->advance(Drill::PauseMs);
    QVERIFY(m_drill->sprite_AnswerOver);
    const ShiCiReciteiOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.examnum, 2);
    // Item 0 was practised once as wrong and then recited right, so it has 2 recitations, 1 wrong,
    // first outcome 2 and examselectpass 0. Its examuserpass is still 1, since it passed in the
    // end. Item 1 was right at once and has 1, 0, 1, 1 and 1.
    QCOMPARE(data.examuserresult, (QList<int>{2, 1}));
    QCOMPARE(data.examuserdonum, (QList<int>{2, 1}));
    QCOMPARE(data.examuserwrongnum, (QList<int>{1, 0}));
    QCOMPARE(data.examselectpass, (QList<int>{0, 1}));
    QCOMPARE(data.examuserpass, (QList<int>{1, 1}));
    QCOMPARE(m_upData, 0);
    pressOk(m_drill->sprite_AnswerOver);
    // The record goes up before the exit is announced, so a listener that removes the drill on
    // FunExit has already been given it.
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QCOMPARE(m_drill->obj_AnswerResult->examid, (QStringList{"p0", "p1"}));
    QCOMPARE(m_drill->obj_AnswerResult->examwrongnum, (QList<int>{1, 0}));
}

void TestShiCiRecitei::countdownDecidesNothing()
{
    show({JingYeSi});
    m_clock->advance(25 * 1000);
    // After 25 seconds the countdown rests at 0 and does not go negative, while int_User_Time
    // keeps counting and reads 25.
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second2"))->currentFrame(), 1);
    QCOMPARE(m_drill->obj_Run.arr_Exam_User_DoNum[0], 0);
    QCOMPARE(m_drill->int_User_Time, 25);
    recite(JingYeSi.line);
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookRight);
}

// The card opens with the outcomes so far; the recording is stopped and not
// sent, and the microphone goes with the drill.
void TestShiCiRecitei::backKeyWhileRecording()
{
    // The first item is passed so that the card has an outcome to list. Without one it would close
    // at once, as in backKeyOffWhileJudging.
    show({JingYeSi, ChunXiao});
    recite(JingYeSi.line);
    QTRY_VERIFY(m_drill->int_Now_Exam_Num == 0 && hook()->currentFrame() == Drill::HookRight);
    m_clock->advance(Drill::PauseMs);
    press();
    TestMicrophone *microphone = TestMicrophone::last();
    microphone->feed(loud());
    m_key->press();
    QVERIFY(m_drill->sprite_AnswerOver);
    QVERIFY(!m_drill->FunRecording());
    QVERIFY(!microphone->isListening());
    // The finger is still down when the card opens. Lifting it afterwards must not end the
    // recording a second time and send it.
    release();
    QCOMPARE(requestsTo(SpeechPath), 1);
    QCOMPARE(m_drill->sprite_AnswerOver->int_Exam_Num, 1);
    pressOk(m_drill->sprite_AnswerOver);
    QCOMPARE(m_upData, 1);
    // A second press of the key finds the run already handed up, so the count stays at 1.
    m_key->press();
    QCOMPARE(m_upData, 1);
    m_drill->FunRemove();
    // Deletion through deleteLater happens in the event loop, so the pending deletes are run
    // before the pointers are checked for null.
    TestSupport::flushDeletes();
    for (const QPointer<TestMicrophone> &made : TestMicrophone::made())
        QVERIFY(!made);
    QCOMPARE(requestsTo(SpeechPath), 1);
}

// The judge holds the back key off while it waits; the top bar's back
// button still leaves, and the judge's late answer reaches nothing.
void TestShiCiRecitei::backKeyOffWhileJudging()
{
    // The delay leaves time to leave the drill while the judge's answer is still on its way.
    m_service->scriptPath(JudgePath, StandInReply::raw("<root><item><score>3</score></item></root>", "text/xml")
                                         .delayed(200));
    show({JingYeSi});
    recite(QStringLiteral("疑是地上双"));
    QTRY_COMPARE(requestsTo(JudgePath), 1);
    QVERIFY(m_drill->net_JugeShiCi);
    m_key->press();
    QVERIFY(!m_drill->sprite_AnswerOver);
    // The event is sent straight from the top bar, which is the way out that the hold on the back
    // key does not cover.
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QVERIFY(!m_drill->net_JugeShiCi);
    // Nothing was judged: the card closes at once and nothing goes up.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
    // The two checks after this prove something only once the delayed exchange is over, so it is
    // waited for first.
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(m_upData, 0);
    QCOMPARE(requestsTo(JudgePath), 1);
}

void TestShiCiRecitei::backKeyDuringPause()
{
    show({JingYeSi, ChunXiao});
    recite(JingYeSi.line);
    QTRY_COMPARE(hook()->currentFrame(), Drill::HookRight);
    m_key->press();
    Face_L_ShiCi_Recitei_Over *card = m_drill->sprite_AnswerOver;
    QVERIFY(card);
    // Three pauses go by with the card open. A pause timer left running would move to item 1 or
    // open another card, so the same card and index 0 show that it was stopped.
    m_clock->advance(Drill::PauseMs * 3);
    QCOMPARE(m_drill->sprite_AnswerOver.data(), card);
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    pressOk(card);
    QCOMPARE(m_upData, 1);
    // The second item was never recited, so it is left out of the record.
    QCOMPARE(m_drill->obj_AnswerResult->examid, QStringList{"p0"});
}

void TestShiCiRecitei::noItemsTip()
{
    show({});
    Face_Tips *tips = m_drill->sprite_Tips;
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    // The back key answers the tip the way its confirm button would and leaves the drill, with no
    // card and no record.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_upData, 0);
    QCOMPARE(TestMicrophone::last()->starts(), 0);
}

// The test class is declared in this source file, so its moc output has to be included here after
// the class.
QUELVA_TEST_MAIN(TestShiCiRecitei)
#include "tst_shici_recitei.moc"
