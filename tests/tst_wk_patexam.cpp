// The two redo screens over a redo batch: the panel of each question type,
// judging under the cover with its pauses, self-marking, the strokes toggle,
// the voice note, leaving, turning, deleting and what they hand the result
// upload. The requests' own exchanges are tested with the requests.
#include "DivozOdedur/Face/Face_WK_PatExam_H.h"
#include "DivozOdedur/Face/Face_WK_PatExam_S.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;
// Both the stage and the loading display are set up with this height, so they agree on the size of
// the screen.
constexpr double ShowHeight = 960;
// These two values fill the "kind" column of the data tables. open() builds the landscape screen
// for Landscape and the portrait one for any other value.
constexpr int Portrait = 0;
constexpr int Landscape = 1;

// The defaults describe a self-marked question: panel 2, no stored answer, not passed, no voice
// note. The tests fill it by position, so {0, 1} means type 0 with answer 1, and {} is a plain
// self-marked question. Reordering the fields would silently change those lists.
struct Question
{
    int type = 2;
    int answer = -1;
    int pass = 0;
    bool sound = false;
};

// A batch of subject 2 whose ids are 101, 102, ...; the subject counts
// `total` and `passed`.
void setBatch(const QList<Question> &questions, int total = 10, int passed = 3)
{
    // The batch is a set of parallel lists, where index i is the same question in each of them.
    // Every pass of the loop must therefore append to each list, even when the question has
    // nothing to put there, and examnum must match their length.
    KeyExamData batch;
    batch.examnum = int(questions.size());
    for (int i = 0; i < questions.size(); ++i) {
        const Question &q = questions.at(i);
        batch.examid.append(101 + i);
        batch.exampass.append(q.pass);
        QImage picture(300, 100, QImage::Format_RGB32);
        // Each question gets its own hue. QColor accepts hues up to 359, so 40 * i works for nine
        // questions; the largest batch here has five and ends at 160.
        picture.fill(QColor::fromHsv(40 * i, 200, 200));
        batch.exampicture.append(picture);
        // The bytes carry the index of the question, so a test can tell which note is playing: the
        // first question gives "note 0".
        batch.examsound.append(q.sound ? std::make_shared<Sound>(QByteArray("note ") + QByteArray::number(i))
                                       : nullptr);
        batch.examsoundsuccess.append(q.sound ? 1 : 2);
        batch.examgestures.append(QString());
        batch.examquestiontype.append(q.type);
        batch.examanswer.append(q.answer);
        batch.examexplain.append(QString());
    }
    // The screens read the batch from these globals, so setBatch() has to run before open().
    V::FunSetPatExam(batch);
    // The subject on show decides which counts a deletion lowers, so it is set together with the
    // two Math counts.
    V::WK_Pat_ShowSubject = WK_Subject::Math;
    V::WK_MathPat_TotalNum = total;
    V::WK_MathPat_PassNum = passed;
}

QList<Question> selfMarked(int count)
{
    return QList<Question>(count, Question{});
}

} // namespace

class TestWkPatExam : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelByType_data();
    void panelByType();
    void judging_data();
    void judging();
    void coverBlocksSecondAnswer();
    void selfMarkingAndToggle();
    void leaving_data();
    void leaving();
    void leavingDuringPauseSendsNothing();
    void continuesFromProgress();
    void turningStopsThePause();
    void emptyBatchEndsAtOnce_data();
    void emptyBatchEndsAtOnce();
    void deleting_data();
    void deleting();
    void deletingTheOnlyQuestion();
    void failedDeletionChangesNothing();
    void failedUploadTip_data();
    void failedUploadTip();
    void nothingAfterExit();
    void voiceNote();
    void useClock();
    void pictureFits_data();
    void pictureFits();
    void landscapePictureTurned();

private:
    RedoScreen *open(int kind, const RedoProgress &progress);
    // Starts from the beginning, with progress sized by the number of questions in the current
    // batch. That number is only right once setBatch() has run.
    RedoScreen *open(int kind) { return open(kind, RedoProgress::fresh(V::Pat_Exam_Num)); }
    QString title() const;
    MovieClip *clip(const QString &path) const { return m_screen->part<MovieClip>(path); }
    // A path that leads to no part counts as not shown, so the tests can ask about a part without
    // checking first that it exists.
    bool shown(const QString &path) const
    {
        DisplayObject *object = m_screen->part(path);
        return object && object->isVisible();
    }

    // A QPointer turns null when the screen is deleted, so cleanup() is not left with a dangling
    // pointer.
    QPointer<RedoScreen> m_screen;
    int m_turns = 0;
};

void TestWkPatExam::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

void TestWkPatExam::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    TestSoundChannel::install();
    m_turns = 0;
    // The upload and the deletion stay out until a test answers them by hand.
    QVERIFY(startService());
    // With no answer coming, a test decides when the upload ends by calling FunUploadSucceeded().
    // Tests about failure script a refusal over this.
    m_service->script(u"user.CT_UpdTopics"_s, StandInReply::neverAnswer());
    m_service->script(u"user.CT_DelTopic"_s, StandInReply::neverAnswer());
}

void TestWkPatExam::cleanup()
{
    // The playing note is stopped before the channel factory that init() installed is taken away.
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
    Show_Loading::FunRemove();
    tearDownStage(m_screen);
    stopService();
    // The batch is emptied last, after the screen that works on it has been torn down, so the next
    // test does not inherit its questions.
    V::FunSetPatExam({});
}

RedoScreen *TestWkPatExam::open(int kind, const RedoProgress &progress)
{
    // The casts give both branches of the conditional the common base type, which the operator
    // needs because the two classes are different.
    RedoScreen *screen = kind == Landscape ? static_cast<RedoScreen *>(new Face_WK_PatExam_H)
                                           : static_cast<RedoScreen *>(new Face_WK_PatExam_S);
    m_screen = screen;
    // The listener is added before the screen is shown, so a turn raised while it is being shown
    // would be counted too.
    screen->addEventListener(FaceEvent::FunTurn, [this](Event &) { ++m_turns; }, this);
    return showScreen(screen, progress);
}

// The portrait screen keeps its title in the top bar, the landscape one in a text field of its
// own. When that part is absent, a placeholder is returned, so a comparison fails with a readable
// text instead of a null access.
QString TestWkPatExam::title() const
{
    if (qobject_cast<Face_WK_PatExam_S *>(m_screen.data()))
        return m_screen->sprite_Top ? m_screen->sprite_Top->str_Title_Name : u"<no bar>"_s;
    auto *field = m_screen->part<TextField>(u"mc_Title.txt_Title"_s);
    return field ? field->text() : u"<missing>"_s;
}

void TestWkPatExam::panelByType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("panel");
    // Type 0 has panel 0 and type 1 has panel 1. Any other type falls back to the self-marking
    // panel 2, which the rows show for 5, 12 and -3.
    for (const int kind : {Portrait, Landscape}) {
        const char *name = kind == Portrait ? "portrait" : "landscape";
        QTest::addRow("%s choice", name) << kind << 0 << 0;
        QTest::addRow("%s true or false", name) << kind << 1 << 1;
        QTest::addRow("%s free answer", name) << kind << 5 << 2;
        QTest::addRow("%s type above 9", name) << kind << 12 << 2;
        QTest::addRow("%s negative type", name) << kind << -3 << 2;
    }
}

void TestWkPatExam::panelByType()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, panel);
    // The second question is there so that the title reads 1/2 and the batch is not at its end.
    setBatch({{type, 0}, {}});
    open(kind);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(shown(u"mc_Answer%1"_s.arg(i)), i == panel);
    QCOMPARE(title(), u"1/2"_s);
    QVERIFY(!shown(u"mc_Isolation"_s));
    QVERIFY(!shown(u"mc_Juge"_s));
    QVERIFY(!shown(u"mc_Sound"_s));
}

void TestWkPatExam::judging_data()
{
    // A mark of 1 means right and 2 means wrong; 0 stands for not answered yet. A right answer
    // pauses for 1000 ms, a wrong one for 2000 ms. After a wrong choice the correct option is
    // pointed out: answer 2 with tap 0 gives mark 2 and marked option 2. An answer that is no
    // option of the panel, such as 7 or -1, makes the tap wrong and marks no option.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("tap");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("markedOption"); // -1 none
    for (const int kind : {Portrait, Landscape}) {
        const char *name = kind == Portrait ? "portrait" : "landscape";
        QTest::addRow("%s right choice", name) << kind << 0 << 2 << 2 << 1 << 1000 << -1;
        QTest::addRow("%s wrong choice", name) << kind << 0 << 2 << 0 << 2 << 2000 << 2;
        QTest::addRow("%s right true or false", name) << kind << 1 << 1 << 1 << 1 << 1000 << -1;
        QTest::addRow("%s wrong true or false", name) << kind << 1 << 1 << 0 << 2 << 2000 << -1;
        QTest::addRow("%s choice answer outside the panel", name) << kind << 0 << 7 << 3 << 2 << 2000 << -1;
        QTest::addRow("%s true or false answer outside", name) << kind << 1 << 2 << 1 << 2 << 2000 << -1;
        QTest::addRow("%s answer none", name) << kind << 0 << -1 << 0 << 2 << 2000 << -1;
    }
}

void TestWkPatExam::judging()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, answer);
    QFETCH(int, tap);
    QFETCH(int, mark);
    QFETCH(int, pauseMs);
    QFETCH(int, markedOption);
    setBatch({{type, answer}, {}, {}});
    open(kind);
    const QString panel = u"mc_Answer%1"_s.arg(type);
    // The fetched column named tap hides the fixture's method of that name, so the method has to
    // be called through this.
    this->tap(clip(panel + u".mc_Choose%1"_s.arg(tap)));

    // The mark is stored at once, before the pause begins; the other two questions stay 0.
    QCOMPARE(m_screen->arr_Answer_Result, QList<int>({mark, 0, 0}));
    QVERIFY(shown(u"mc_Isolation"_s));
    QVERIFY(shown(u"mc_Juge"_s));
    // The judging clip uses the mark as its frame number: frame 1 for right, frame 2 for wrong.
    QCOMPARE(clip(u"mc_Juge"_s)->currentFrame(), mark);
    QCOMPARE(clip(panel + u".mc_Choose%1"_s.arg(tap))->currentFrame(), 2);
    // The check of option marks is limited to the choice panel, which has four options.
    if (type == 0) {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(clip(panel + u".mc_Choose%1"_s.arg(i))->childByName(u"mc_Juge"_s)->isVisible(), i == markedOption);
    }

    // Advancing to 1 ms before the end and then by that last millisecond pins the length of the
    // pause exactly. For a right answer these are 999 and 1.
    m_clock->advance(pauseMs - 1);
    QCOMPARE(m_screen->int_Now_Answer, 0);
    m_clock->advance(1);
    QCOMPARE(m_screen->int_Now_Answer, 1);
    QCOMPARE(title(), u"2/3"_s);
    QVERIFY(!shown(u"mc_Isolation"_s));
    QVERIFY(!shown(u"mc_Juge"_s));
    QVERIFY(shown(u"mc_Answer2"_s));
    // The flag for a chosen option has to be back at 0, or the next question could not be
    // answered.
    QCOMPARE(m_screen->int_Has_Choose, 0);
}

void TestWkPatExam::coverBlocksSecondAnswer()
{
    setBatch({{0, 1}, {}});
    open(Portrait);
    tap(clip(u"mc_Answer0.mc_Choose0"_s));
    // Option 1 is the right answer. If this tap got through, the stored result would turn from 2
    // to 1 and the option would move to frame 2, which the checks below rule out.
    tap(clip(u"mc_Answer0.mc_Choose1"_s));
    tap(m_screen->part(u"btn_Delete"_s));
    QCOMPARE(m_screen->arr_Answer_Result.value(0), 2);
    QCOMPARE(clip(u"mc_Answer0.mc_Choose1"_s)->currentFrame(), 1);
    QVERIFY(!m_screen->deleteConfirmOpen());
    // The first tap was wrong, so its pause is the long one of 2000 ms.
    m_clock->advance(2000);
    QCOMPARE(m_screen->int_Now_Answer, 1);
    // Exactly one pause ran: nothing more moves the screen on.
    m_clock->advance(5000);
    QCOMPARE(m_screen->int_Now_Answer, 1);
}

void TestWkPatExam::selfMarkingAndToggle()
{
    setBatch(selfMarked(3));
    open(Landscape);
    QVERIFY(m_screen->movie_Apply);
    // The toggle hides the strokes and goes to frame 2; moving on to another question resets both.
    tap(clip(u"mc_Answer2.mc_ShowAnswer"_s));
    QVERIFY(!m_screen->movie_Apply->isVisible());
    QCOMPARE(clip(u"mc_Answer2.mc_ShowAnswer"_s)->currentFrame(), 2);
    // On the self-marking panel option 0 means wrong and option 1 means right. They are stored as
    // 2 and 1, as for judged questions, but without cover or pause.
    tap(clip(u"mc_Answer2.mc_Choose0"_s));
    // The next question at once, its strokes shown again.
    QCOMPARE(m_screen->int_Now_Answer, 1);
    QVERIFY(!shown(u"mc_Isolation"_s));
    QVERIFY(m_screen->movie_Apply->isVisible());
    QCOMPARE(clip(u"mc_Answer2.mc_ShowAnswer"_s)->currentFrame(), 1);
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    QCOMPARE(m_screen->arr_Answer_Result, QList<int>({2, 1, 0}));
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    // Answering the last question sets int_HasOver to 1 and starts the upload without a further
    // tap.
    QCOMPARE(m_screen->int_HasOver, 1);
    QCOMPARE(m_screen->data_Upload.examid, QList<int>({101, 102, 103}));
    // The upload uses another coding than the screen: a stored 2 is sent as 0 and a stored 1 as 1,
    // so {2, 1, 1} becomes {0, 1, 1}.
    QCOMPARE(m_screen->data_Upload.examresult, QList<int>({0, 1, 1}));
    QCOMPARE(Show_Loading::caption(), u"上传数据..."_s);
    // The exit event waits for the upload to succeed, so the results are handed over before the
    // screen is left.
    QVERIFY(m_events.isEmpty());
    m_screen->FunUploadSucceeded();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(!Show_Loading::isShown());
}

// Leaving early uploads just the questions already passed. With two answered, ids 101 and 102 go
// out and the third question, still on show, is left out.
void TestWkPatExam::leaving_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("backKey");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("results");
    QTest::newRow("portrait on the first") << Portrait << 0 << false << QList<int>() << QList<int>();
    QTest::newRow("landscape on the first, back key") << Landscape << 0 << true << QList<int>() << QList<int>();
    QTest::newRow("portrait on the third") << Portrait << 2 << false << QList<int>{101, 102} << QList<int>{1, 0};
    QTest::newRow("landscape on the third, back key") << Landscape << 2 << true << QList<int>{101, 102}
                                                      << QList<int>{1, 0};
}

void TestWkPatExam::leaving()
{
    QFETCH(int, kind);
    QFETCH(int, answered);
    QFETCH(bool, backKey);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, results);
    setBatch(selfMarked(5));
    open(kind);
    // Alternates right and wrong, starting with right, so two answers give the uploaded results
    // {1, 0}.
    for (int i = 0; i < answered; ++i)
        tap(clip(u"mc_Answer2.mc_Choose%1"_s.arg(i % 2 == 0 ? 1 : 0)));
    QCOMPARE(m_screen->int_Now_Answer, answered);
    // The three ways out are the back key on either screen, the left button of the portrait top
    // bar and the landscape exit button. They must end in the same state.
    if (backKey)
        m_key->press();
    else if (kind == Portrait)
        m_screen->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
    else
        tap(m_screen->part(u"btn_Exit"_s));

    // Zero marks a run that was left, as opposed to one answered to its end.
    QCOMPARE(m_screen->int_HasOver, 0);
    // With nothing answered there is nothing to send, so the screen exits at once and the upload
    // checks below do not apply.
    if (answered == 0) {
        QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
        QVERIFY(!m_screen->net_Upload);
        return;
    }
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_screen->net_Upload);
    QCOMPARE(m_screen->data_Upload.examnum, int(ids.size()));
    QCOMPARE(m_screen->data_Upload.examid, ids);
    QCOMPARE(m_screen->data_Upload.examresult, results);
    // Leaving again while the upload is out sends nothing more.
    const QPointer<Net_WK_PatSituation> first = m_screen->net_Upload;
    m_key->press();
    QCOMPARE(m_screen->net_Upload, first);
    m_screen->FunUploadSucceeded();
    // A repeated success must not raise a second exit event.
    m_screen->FunUploadSucceeded();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// The answer is already judged here, but the screen still stands on question 0. What is uploaded
// goes by that position, so the answer under the cover is not counted and no upload starts.
void TestWkPatExam::leavingDuringPauseSendsNothing()
{
    setBatch({{0, 0}, {}});
    open(Portrait);
    tap(clip(u"mc_Answer0.mc_Choose0"_s));
    QVERIFY(shown(u"mc_Isolation"_s));
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(!m_screen->net_Upload);
    // The pause after this right answer would end after 1000 ms. Moving the clock well past that
    // shows that leaving stopped it.
    m_clock->advance(3000);
    QCOMPARE(m_screen->int_Now_Answer, 0);
}

void TestWkPatExam::continuesFromProgress()
{
    setBatch(selfMarked(4));
    // The progress holds the seconds used, the index of the current question and the marks so far.
    // Index 3 is the fourth question, hence 4/4 in the title, and the three marks before it are
    // uploaded as {1, 0, 1}.
    open(Landscape, {30, 3, {1, 2, 1, 0}});
    QCOMPARE(title(), u"4/4"_s);
    QCOMPARE(m_screen->int_Use_Time, 30);
    tap(m_screen->part(u"btn_Exit"_s));
    QCOMPARE(m_screen->data_Upload.examnum, 3);
    QCOMPARE(m_screen->data_Upload.examid, QList<int>({101, 102, 103}));
    QCOMPARE(m_screen->data_Upload.examresult, QList<int>({1, 0, 1}));
    // The clock was not advanced, so the time sent is the one carried over.
    QCOMPARE(m_screen->data_Upload.usetime, 30);
}

void TestWkPatExam::turningStopsThePause()
{
    setBatch({{1, 0}, {}});
    open(Portrait, {5, 0, {0, 0}});
    tap(clip(u"mc_Answer1.mc_Choose1"_s));
    // The right button of the portrait bar asks for the turn. The screen only raises the event
    // here; replacing it is not its own task.
    m_screen->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    QCOMPARE(m_turns, 1);
    // The wrong answer's pause of 2000 ms would have ended by now. If it still ran, a screen that
    // has been turned away would move on to the next question.
    m_clock->advance(3000);
    QCOMPARE(m_screen->int_Now_Answer, 0);
    QVERIFY(m_events.isEmpty());
    QVERIFY(!m_screen->net_Upload);
}

void TestWkPatExam::emptyBatchEndsAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("portrait") << Portrait;
    QTest::newRow("landscape") << Landscape;
}

// A batch without questions counts as answered to its end as soon as it is shown. Unlike leaving
// on the first question, this does send an upload, with an empty list.
void TestWkPatExam::emptyBatchEndsAtOnce()
{
    QFETCH(int, kind);
    setBatch({});
    open(kind);
    QCOMPARE(m_screen->int_HasOver, 1);
    QVERIFY(m_screen->net_Upload);
    QCOMPARE(m_screen->data_Upload.examnum, 0);
    QVERIFY(m_screen->data_Upload.examid.isEmpty());
    m_screen->FunUploadSucceeded();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkPatExam::deleting_data()
{
    // Each row starts with 3 passed of 10. Deleting always lowers the total to 9, but the passed
    // count drops to 2 only if the deleted question had been passed.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("passedAfter");
    QTest::newRow("portrait, not passed") << Portrait << 0 << 3;
    QTest::newRow("portrait, passed") << Portrait << 1 << 2;
    QTest::newRow("landscape, not passed") << Landscape << 0 << 3;
    QTest::newRow("landscape, passed") << Landscape << 1 << 2;
}

void TestWkPatExam::deleting()
{
    QFETCH(int, kind);
    QFETCH(int, pass);
    QFETCH(int, passedAfter);
    QList<Question> questions = selfMarked(5);
    // Index 1 is the question that gets deleted, and index 2 the one that takes its place. The
    // latter is a choice question, so the panel has to change as well.
    questions[1].pass = pass;
    questions[2].type = 0;
    setBatch(questions, 10, 3);
    open(kind);
    // Answering the first question moves the screen to index 1, so the deletion happens in the
    // middle of the batch with one result already stored.
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    QCOMPARE(title(), u"2/5"_s);
    tap(m_screen->part(u"btn_Delete"_s));
    QVERIFY(m_screen->deleteConfirmOpen());
    // The portrait screen asks through a separate Face_Tips, the landscape one through its own
    // mc_Tips part. Button 0 of the tips confirms and button 1 cancels.
    if (kind == Portrait) {
        Face_Tips *tips = shownTips(m_screen);
        QVERIFY(tips);
        QCOMPARE(tips->str_Tips, u"确定删除本题练习"_s);
        pressTipsButton(tips, 0);
    } else {
        tap(m_screen->part(u"mc_Tips.mc_Show.btn_Yes"_s));
    }
    QVERIFY(!m_screen->deleteConfirmOpen());
    QCOMPARE(Show_Loading::caption(), u"删除题目..."_s);
    QVERIFY(m_screen->net_Delete);
    m_screen->FunDeleteSucceeded();

    QVERIFY(!Show_Loading::isShown());
    // The position stays at index 1 while the batch shrinks from five to four, so 2/5 becomes 2/4.
    QCOMPARE(title(), u"2/4"_s);
    QCOMPARE(V::Pat_Exam_Num, 4);
    QCOMPARE(V::Pat_Exam_Id, QList<int>({101, 103, 104, 105}));
    // The result list loses the entry at the same index as the id list. If it did not, later marks
    // would be uploaded under the wrong ids.
    QCOMPARE(m_screen->arr_Answer_Result, QList<int>({1, 0, 0, 0}));
    QCOMPARE(V::WK_MathPat_TotalNum, 9);
    QCOMPARE(V::WK_MathPat_PassNum, passedAfter);
    // The former third question shows, with its own panel.
    QVERIFY(shown(u"mc_Answer0"_s));
    QCOMPARE(m_screen->int_HasOver, 0);
    // A stray second answer changes nothing more.
    m_screen->FunDeleteSucceeded();
    QCOMPARE(V::Pat_Exam_Num, 4);
}

void TestWkPatExam::deletingTheOnlyQuestion()
{
    // One question, already passed, in a subject that counts 1 of 1, so both counts must come down
    // to 0.
    setBatch({{2, -1, 1}}, 1, 1);
    open(Landscape);
    tap(m_screen->part(u"btn_Delete"_s));
    tap(m_screen->part(u"mc_Tips.mc_Show.btn_Yes"_s));
    m_screen->FunDeleteSucceeded();
    QCOMPARE(V::WK_MathPat_TotalNum, 0);
    QCOMPARE(V::WK_MathPat_PassNum, 0);
    // Once the batch is empty the run ends as it does for a batch that was empty from the start:
    // int_HasOver is 1 and an upload without items goes out.
    QCOMPARE(m_screen->int_HasOver, 1);
    QVERIFY(m_screen->net_Upload);
    QCOMPARE(m_screen->data_Upload.examnum, 0);
    QVERIFY(m_screen->data_Upload.examid.isEmpty());
}

void TestWkPatExam::failedDeletionChangesNothing()
{
    setBatch(selfMarked(2));
    open(Portrait);
    tap(m_screen->part(u"btn_Delete"_s));
    // Cancelling sends nothing; the back key is the screen's again.
    pressTipsButton(shownTips(m_screen), 1);
    QVERIFY(!m_screen->net_Delete);
    // Replaces the silence set up in init(), so this deletion gets its refusal through the service
    // and not through a direct call.
    m_service->script(u"user.CT_DelTopic"_s, StandInReply::refused(u"busy"_s));
    tap(m_screen->part(u"btn_Delete"_s));
    pressTipsButton(shownTips(m_screen), 0);
    QVERIFY(m_screen->net_Delete);
    // The loading display goes away when the refusal has been handled, so the checks after this
    // line see the final state.
    QTRY_VERIFY(!Show_Loading::isShown());
    QCOMPARE(V::Pat_Exam_Num, 2);
    QCOMPARE(V::WK_MathPat_TotalNum, 10);
    QCOMPARE(title(), u"1/2"_s);
    // The screen must remain usable after the failure: the question still takes an answer, and the
    // back key then leaves with an upload because one question is done.
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    QCOMPARE(m_screen->int_Now_Answer, 1);
    m_key->press();
    QVERIFY(m_screen->net_Upload);
}

void TestWkPatExam::failedUploadTip_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("leave button") << false;
    QTest::newRow("back key") << true;
}

void TestWkPatExam::failedUploadTip()
{
    setBatch(selfMarked(1));
    open(Portrait);
    // Scripted before the tap, because answering the only question starts the upload at once.
    m_service->script(u"user.CT_UpdTopics"_s, StandInReply::refused(u"busy"_s));
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    const QPointer<Net_WK_PatSituation> first = m_screen->net_Upload;
    QVERIFY(first);
    QTRY_VERIFY(shownTips(m_screen));
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *tips = shownTips(m_screen);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, u"答题结果上传失败，是否重新上传？"_s);
    QVERIFY(m_events.isEmpty());
    // Button 0 sends the results again through a new request, which must differ from the first.
    pressTipsButton(tips, 0);
    // The same results again.
    QVERIFY(m_screen->net_Upload != first);
    QCOMPARE(m_screen->data_Upload.examresult, QList<int>({1}));
    QCOMPARE(Show_Loading::caption(), u"上传数据..."_s);
    // Trying again keeps the run marked as finished; the value changes only when the user gives
    // up.
    QCOMPARE(m_screen->int_HasOver, 1);
    // The service still refuses, so the second attempt brings the tips back. That allows the test
    // to leave from there by button or by back key.
    QTRY_VERIFY(shownTips(m_screen));
    QFETCH(bool, backKey);
    if (backKey)
        m_key->press();
    else
        pressTipsButton(shownTips(m_screen), 1);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(!shownTips(m_screen));
    // Leaving after a failed upload goes to the overview, also in a one-key run.
    QCOMPARE(m_screen->int_HasOver, 0);
}

void TestWkPatExam::nothingAfterExit()
{
    setBatch({{0, 1}, {}});
    open(Portrait);
    // Nothing has been answered, so the back key exits at once without an upload.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // Until the controller takes it down the screen takes no answer.
    tap(clip(u"mc_Answer0.mc_Choose1"_s));
    // Option 1 would have been right, so an accepted tap would have stored a 1 here.
    QCOMPARE(m_screen->arr_Answer_Result, QList<int>({0, 0}));
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkPatExam::voiceNote()
{
    // The first and third questions have a note and the second has none, so moving through the
    // batch shows the button, hides it and shows it again.
    setBatch({{2, -1, 0, true}, {2, -1, 0, false}, {2, -1, 0, true}});
    open(Portrait);
    QVERIFY(shown(u"mc_Sound"_s));
    tap(clip(u"mc_Sound"_s));
    QTRY_VERIFY(TestSoundChannel::playing());
    QCOMPARE(TestSoundChannel::playing()->sound().bytes(), QByteArray("note 0"));
    // Frame 1 is the resting state. Any later frame counts as playing, so the test does not depend
    // on how far the clip has moved.
    QVERIFY(clip(u"mc_Sound"_s)->currentFrame() >= 2);
    QCOMPARE(m_screen->int_Has_PlaySound, 1);
    // Plays the part of the note reaching its end, after which the flag and the button have to
    // return to rest.
    TestSoundChannel::playing()->end();
    QTRY_COMPARE(m_screen->int_Has_PlaySound, 0);
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 1);

    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    QVERIFY(!shown(u"mc_Sound"_s));
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    tap(clip(u"mc_Sound"_s));
    QTRY_VERIFY(TestSoundChannel::playing());
    // Removal stops the note.
    m_screen->FunRemove();
    QVERIFY(!TestSoundChannel::playing());
}

void TestWkPatExam::useClock()
{
    setBatch(selfMarked(1));
    // Starts with 7 seconds already used. Another 3500 ms add three whole seconds, giving 10; the
    // half second left over is not counted.
    open(Landscape, {7, 0, {0}});
    m_clock->advance(3500);
    QCOMPARE(m_screen->int_Use_Time, 10);
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    QCOMPARE(m_screen->data_Upload.usetime, 10);
    // The run ended with the last answer, so the clock moving on must not change the time any
    // more.
    m_clock->advance(5000);
    QCOMPARE(m_screen->int_Use_Time, 10);
}

void TestWkPatExam::pictureFits_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("corner");
    // The scale is the smaller of the two box-to-picture ratios, and the picture is centred in the
    // box. Here 600 / 1200 = 0.5 and 260 / 260 = 1, so 0.5 wins. The height becomes 130, and half
    // of the 130 left over puts the corner at 100 + 65 = 165.
    QTest::newRow("wide, limited by the width") << QSizeF(1200, 260) << QRectF(20, 100, 600, 260) << 0.5
                                                << QPointF(20, 165);
    // Small pictures are enlarged: the ratios are 6 and 2, so the width becomes 200 and the corner
    // lies at 20 + (600 - 200) / 2 = 220.
    QTest::newRow("small grows to the height") << QSizeF(100, 130) << QRectF(20, 100, 600, 260) << 2.0
                                               << QPointF(220, 100);
    // The ratios are 4.1 and 2. The width of 200 leaves 210 free, half of which gives 140 + 105 =
    // 245.
    QTest::newRow("turned wide photo, limited by the height") << QSizeF(100, 460) << QRectF(140, 20, 410, 920)
                                                              << 2.0 << QPointF(245, 20);
    // The ratios are 2 and 9.2. The height of 200 leaves 720 free, which gives 20 + 360 = 380.
    QTest::newRow("turned narrow photo, limited by the width") << QSizeF(205, 100) << QRectF(140, 20, 410, 920)
                                                               << 2.0 << QPointF(140, 380);
    // An empty size has no ratio to work with, so the scale stays 1 and the corner is that of the
    // box.
    QTest::newRow("no picture") << QSizeF(0, 0) << QRectF(140, 20, 410, 920) << 1.0 << QPointF(140, 20);
}

void TestWkPatExam::pictureFits()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, box);
    QFETCH(double, scale);
    QFETCH(QPointF, corner);
    const RedoScreen::BoxFit fit = RedoScreen::FunFitInBox(size, box);
    QCOMPARE(fit.scale, scale);
    QCOMPARE(fit.corner, corner);
}

void TestWkPatExam::landscapePictureTurned()
{
    setBatch(selfMarked(2));
    open(Landscape);
    QPointer<Bitmap> first = m_screen->bitmap_Picture;
    QVERIFY(first);
    QCOMPARE(first->rotation(), 90.0);
    // A 300 x 100 picture turned is 100 x 300, limited by the height of 920.
    DisplayObject *holder = m_screen->part(u"mc_Picture"_s);
    // The box is 410 wide and 920 high. The ratios for 100 x 300 are 4.1 and about 3.07, so the
    // height decides.
    QCOMPARE(holder->scaleX(), 920.0 / 300);
    // Turning by 90 degrees clockwise about its top left corner puts the picture at x from -100 to
    // 0. Moving it right by its former height of 100 brings it back to 0 to 100 inside the holder.
    QCOMPARE(first->pos(), QPointF(100, 0));
    tap(clip(u"mc_Answer2.mc_Choose1"_s));
    // The question left is taken off, its rotation back to 0.
    QVERIFY(!first || (first->rotation() == 0.0 && !first->parentObject()));
    // The second question must bring its own bitmap; keeping the first would show the wrong
    // picture with the new question.
    QVERIFY(m_screen->bitmap_Picture && m_screen->bitmap_Picture != first);
}

// As the class with Q_OBJECT is declared in this source file, its generated .moc file has to be
// included after it.
QUELVA_TEST_MAIN(TestWkPatExam)
#include "tst_wk_patexam.moc"
