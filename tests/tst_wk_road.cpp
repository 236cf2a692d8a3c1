// The road of the wrong-question book through the real screens, against the
// stand-in service's demo: from the hub into the book's overview, a subject
// redone (a choice, true or false, self-marking with its voice note played
// to its end through the test command's sound server), the screen turned and
// back, a question deleted, the marks on the wire and the counts shown
// afterwards, passed questions redone in landscape, the homophone drill run
// over an exercise's wrong items, a one-key run over a subject and an
// exercise, one whose uploads are refused (a retry goes on, leaving ends it),
// the hub and the book agreeing on an exercise's wrong items after a run
// from either, and a picture that never comes.
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_KeyToExercise.h"
#include "DivozOdedur/Face/Face_WK_PatExam_H.h"
#include "DivozOdedur/Face/Face_WK_PatExam_S.h"
#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/AnswerResultRecord.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Face/Face_L_TongYin_Over.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "common/Settings.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestDrill.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

const QString MarksUpload = u"user.CT_UpdTopics"_s;
const QString DeleteTag = u"user.CT_DelTopic"_s;
const QString TurnTag = u"user.CT_UpdScreen"_s;
const QString DrillUpload = u"user.K2E_UpdDxTopics"_s;
// The demo's homophone exercise, first among the book's wrong-item exercises.
constexpr int HomophoneId = 101;

const QString SubjectRows[WK_Subject::Count] = {u"mc_Show.mc_LanguageBtn"_s, u"mc_Show.mc_MathBtn"_s,
                                                u"mc_Show.mc_EnglishBtn"_s, u"mc_Show.mc_OtherBtn"_s};

QString textOf(DisplayObject *parent, const QString &path)
{
    auto *field = parent ? qobject_cast<TextField *>(parent->findByPath(path)) : nullptr;
    return field ? field->text() : u"<missing %1>"_s.arg(path);
}

QString textOf(SymbolScreen *screen, const QString &path)
{
    return textOf(screen ? screen->screen() : nullptr, path);
}

// What the overview shows on a subject's row; "<hidden>" when it is not shown.
QString subjectRow(Face_WK_Detail *detail, int subject)
{
    DisplayObject *row = detail ? detail->part(SubjectRows[subject - 1]) : nullptr;
    if (!row || !row->isVisible())
        return u"<hidden>"_s;
    return textOf(row, u"txt_Result"_s);
}

// "topicid=pass" of each item of a marks upload, in wire order.
QStringList sentMarks(const RecordedRequest &request)
{
    QStringList marks;
    for (const TestSupport::Fields &item : TestSupport::groups(request, u"item"_s))
        marks << TestSupport::field(item, u"topicid"_s) + u'=' + TestSupport::field(item, u"pass"_s);
    return marks;
}

// The run's items, every one answered once, right, and passed.
std::shared_ptr<AnswerResultRecord> allPassed()
{
    auto record = std::make_shared<AnswerResultRecord>();
    record->usertime = 30;
    record->examnum = Var_Language::L_Exam_Num;
    for (int i = 0; i < Var_Language::L_Exam_Num; ++i) {
        record->examid << Var_Language::L_Exam_Id.at(i);
        record->examsys << Var_Language::L_Exam_Sys.at(i);
        record->examdonum << 1;
        record->examwrongnum << 0;
        record->exampass << 1;
    }
    return record;
}

} // namespace

class TestWkRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void redoSubject();
    void deleteQuestion();
    void passedRedoneInLandscape();
    void drillRunOfWrongItems();
    void oneKeyRun();
    void oneKeyUploadsFailing();
    void hubAndBookAgree();
    void pictureThatNeverComes();

private:
    // Signs in, opens the hub and taps its book button; null when the
    // overview does not show.
    Face_WK_Detail *openBook();
    template<typename Face>
    Face *waitShown()
    {
        if (!QTest::qWaitFor([this] { return shown<Face>() != nullptr; }, WaitMs))
            return nullptr;
        return shown<Face>();
    }
    // The portrait screen's title.
    static QString titleOf(Face_WK_PatExam_S *redo)
    {
        return redo && redo->sprite_Top ? redo->sprite_Top->str_Title_Name : u"<no top bar>"_s;
    }
    // Taps option `index` of the panel and, for a judged one, lets its
    // pause run out.
    void answer(Face_WK_PatExam_S *redo, int panel, int index);
    // Taps the voice note and waits until it has played to its end.
    void playVoiceNote(RedoScreen *redo);
    // Drags the screen's list up until the row is inside its window and
    // takes taps, as a pupil does; false when it does not come into reach.
    bool scrollIntoReach(SymbolScreen *screen, DisplayObject *row);
    // Waits for the drill runner and hands the run up as all passed.
    void runDrillAllPassed();

    std::optional<TestDrills> m_drills;
};

void TestWkRoad::initTestCase()
{
    // The judging pauses run on a clock that moves only when told.
    initRoad(TestSupport::Device::Clock);
}

void TestWkRoad::init()
{
    QVERIFY(setUpRoad());
    Var_Basic::Set_Exam_DoNum = 10;
    V::Key_HasStart = 0;
    V::WK_HandlePat_ScreenType = 0;
    m_drills.emplace();
}

void TestWkRoad::cleanup()
{
    m_drills.reset();
    tearDownRoad();
}

Face_WK_Detail *TestWkRoad::openBook()
{
    if (!openHub())
        return nullptr;
    tap(shown<Face_HomePage>()->part(u"btn_DivozOdedur"_s));
    return waitShown<Face_WK_Detail>();
}

void TestWkRoad::answer(Face_WK_PatExam_S *redo, int panel, int index)
{
    QVERIFY(redo);
    DisplayObject *button = redo->part(u"mc_Answer%1.mc_Choose%2"_s.arg(panel).arg(index));
    QVERIFY(button && button->isVisible());
    tap(button);
    if (panel == RedoScreen::SelfMarkPanel)
        return;
    // Judged: the cover stops further taps until the pause has run out.
    QVERIFY(redo->part(u"mc_Isolation"_s)->isVisible());
    const bool right = redo->timer_NextExam_Waiting1->isActive();
    QVERIFY(right != redo->timer_NextExam_Waiting2->isActive());
    m_clock->advance(right ? RedoScreen::RightPauseMs : RedoScreen::WrongPauseMs);
}

void TestWkRoad::playVoiceNote(RedoScreen *redo)
{
    QVERIFY(redo);
    auto *note = redo->part<MovieClip>(u"mc_Sound"_s);
    QVERIFY(note && note->isVisible());
    tap(note);
    QCOMPARE(redo->int_Has_PlaySound, 1);
    QVERIFY(note->currentFrame() != 1);
    const QList<QtSoundChannel *> channels = qApp->findChildren<QtSoundChannel *>(Qt::FindDirectChildrenOnly);
    QVERIFY(!channels.isEmpty());
    QtSoundChannel *channel = channels.last();
    QVERIFY(channel->isPlaying());
    QString failure = u"<not ended>"_s;
    connect(channel, &SoundChannel::soundComplete, this, [channel, &failure] { failure = channel->failure(); });
    // Played in real time into the private sound server, which a busy
    // machine can starve: the bound only stops a note that never ends.
    QTRY_COMPARE_WITH_TIMEOUT(redo->int_Has_PlaySound, 0, 90000);
    QCOMPARE(note->currentFrame(), 1);
    // Without a sound server there is no output to play into: the note
    // fails, and the screen hears its end all the same.
    if (!qEnvironmentVariableIsEmpty("QUELVA_PULSE_SINK"))
        QCOMPARE(failure, QString());
}

bool TestWkRoad::scrollIntoReach(SymbolScreen *screen, DisplayObject *row)
{
    DisplayObject *frame = screen->window();
    const auto onStage = [](DisplayObject *object) {
        const QRectF local = object->bounds();
        return QRectF(object->localToStage(local.topLeft()), object->localToStage(local.bottomRight()));
    };
    const auto inReach = [&] { return onStage(frame).contains(onStage(row)); };
    for (int drag = 0; drag < 10 && !inReach(); ++drag) {
        const QPointF from = onStage(frame).center();
        m_stage->pointerDown(from);
        for (int step = 1; step <= 10; ++step) {
            m_clock->advance(20);
            m_stage->pointerMove(from - QPointF(0, 20 * step));
        }
        m_stage->pointerUp(from - QPointF(0, 200));
        // Lets any glide run to its end.
        for (int frames = 0; frames < 100; ++frames) {
            m_clock->advance(17);
            TestSupport::frames(m_stage.get());
        }
    }
    // A list that has just come to rest passes taps to its rows a moment later.
    return inReach() && QTest::qWaitFor([screen] { return screen->list()->mouseChildren(); }, WaitMs);
}

void TestWkRoad::runDrillAllPassed()
{
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Language_Answer>(), WaitMs);
    auto *drill = qobject_cast<TestDrill *>(shown<Face_Language_Answer>()->sprite_Drill.data());
    QVERIFY(drill);
    QVERIFY(Var_Language::L_Exam_Num > 0);
    drill->handUp(allPassed());
    drill->exit();
}

void TestWkRoad::redoSubject()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    // 语文: five questions, two of them passed.
    QCOMPARE(V::WK_LanguagePat_TotalNum, 5);
    QCOMPARE(V::WK_LanguagePat_PassNum, 2);
    QCOMPARE(subjectRow(detail, WK_Subject::Language), u"3"_s);

    tap(detail->part(SubjectRows[0]));
    Face_WK_PatExam_S *redo = waitShown<Face_WK_PatExam_S>();
    QVERIFY(redo);
    QCOMPARE(V::Pat_Exam_Id, (QList<int>{91001, 91002, 91005}));
    QCOMPARE(titleOf(redo), u"1/3"_s);

    // A wrong choice: the cross, and the right option's mark.
    QVERIFY(redo->part(u"mc_Answer0"_s)->isVisible());
    tap(redo->part(u"mc_Answer0.mc_Choose0"_s));
    QCOMPARE(redo->part<MovieClip>(u"mc_Juge"_s)->currentFrame(), RedoScreen::WrongMark);
    QVERIFY(redo->part(u"mc_Answer0.mc_Choose2.mc_Juge"_s)->isVisible());
    QVERIFY(redo->timer_NextExam_Waiting2->isActive());
    m_clock->advance(RedoScreen::WrongPauseMs);
    QCOMPARE(titleOf(redo), u"2/3"_s);

    // Turned to landscape and back, the question and the marks stay; each
    // orientation is stored.
    tap(TestSupport::findShown(redo, u"mc_OtherBtn"_s));
    auto *turned = waitShown<Face_WK_PatExam_H>();
    QVERIFY(turned);
    QCOMPARE(textOf(turned, u"mc_Title.txt_Title"_s), u"2/3"_s);
    QCOMPARE(turned->arr_Answer_Result, (QList<int>{RedoScreen::WrongMark, 0, 0}));
    QVERIFY(turned->part(u"mc_Answer1"_s)->isVisible());
    tap(turned->part(u"btn_Turn"_s));
    redo = waitShown<Face_WK_PatExam_S>();
    QVERIFY(redo);
    QCOMPARE(titleOf(redo), u"2/3"_s);
    QCOMPARE(redo->arr_Answer_Result, (QList<int>{RedoScreen::WrongMark, 0, 0}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(TurnTag).size(), 2, WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(TurnTag).at(0), u"screen"_s), u"1"_s);
    QCOMPARE(TestSupport::field(m_service->requests(TurnTag).at(1), u"screen"_s), u"0"_s);
    QCOMPARE(V::WK_HandlePat_ScreenType, 0);

    // True or false, right: 错.
    answer(redo, RedoScreen::TrueFalsePanel, 1);
    QCOMPARE(titleOf(redo), u"3/3"_s);

    // Self-marking, after the voice note and a look under the white-out.
    QVERIFY(redo->part(u"mc_Answer2"_s)->isVisible());
    playVoiceNote(redo);
    QVERIFY(redo->movie_Apply && redo->movie_Apply->isVisible());
    // The white-out strokes of the demo's picture are drawn over it.
    QVERIFY(!redo->movie_Apply->bounds().isEmpty());
    tap(redo->part(u"mc_Answer2.mc_ShowAnswer"_s));
    QVERIFY(!redo->movie_Apply->isVisible());
    QVERIFY(m_service->requests(MarksUpload).isEmpty());
    answer(redo, RedoScreen::SelfMarkPanel, 1);

    // The marks go up once, and the overview shows the service's count.
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(MarksUpload).size(), 1);
    const RecordedRequest upload = m_service->requests(MarksUpload).first();
    QCOMPARE(TestSupport::field(upload, u"course"_s), u"1"_s);
    QCOMPARE(sentMarks(upload), (QStringList{u"91001=0"_s, u"91002=1"_s, u"91005=1"_s}));
    QCOMPARE(V::WK_LanguagePat_PassNum, 4);
    QCOMPARE(subjectRow(detail, WK_Subject::Language), u"1"_s);
}

void TestWkRoad::deleteQuestion()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    // 数学: four questions, one of them passed.
    QCOMPARE(subjectRow(detail, WK_Subject::Math), u"3"_s);
    tap(detail->part(SubjectRows[1]));
    Face_WK_PatExam_S *redo = waitShown<Face_WK_PatExam_S>();
    QVERIFY(redo);
    QCOMPARE(titleOf(redo), u"1/3"_s);

    tap(redo->part(u"btn_Delete"_s));
    QVERIFY(redo->sprite_DeleteTips);
    QCOMPARE(redo->sprite_DeleteTips->str_Tips, QString::fromUtf8(RedoScreen::DeleteTips));
    tap(redo->sprite_DeleteTips->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(redo), u"1/2"_s, WaitMs);
    QCOMPARE(m_service->requests(DeleteTag).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(DeleteTag).first(), u"topicid"_s), u"92001"_s);
    QCOMPARE(V::Pat_Exam_Id, (QList<int>{92002, 92004}));
    QCOMPARE(V::WK_MathPat_TotalNum, 3);
    QCOMPARE(V::WK_MathPat_PassNum, 1);

    // Left before an answer: no marks go up.
    m_key->press();
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(subjectRow(detail, WK_Subject::Math), u"2"_s);
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(MarksUpload).isEmpty());

    // The service forgot the question: a fresh sign-in counts without it.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QVERIFY(waitIdle());
    Var_Net();
    V::WK_MathPat_TotalNum = 0;
    detail = openBook();
    QVERIFY(detail);
    QCOMPARE(V::WK_MathPat_TotalNum, 3);
    QCOMPARE(subjectRow(detail, WK_Subject::Math), u"2"_s);
}

void TestWkRoad::passedRedoneInLandscape()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    // 其他: all three passed, shown only with the switch on.
    QCOMPARE(subjectRow(detail, WK_Subject::Other), u"<hidden>"_s);
    tap(detail->part(u"mc_Explanation.mc_Do_HasPass"_s));
    QCOMPARE(V::WK_DoPassExam, 1);
    QCOMPARE(subjectRow(detail, WK_Subject::Other), u"3/3"_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CT_UpdGetpass"_s).size(), 1, WaitMs);
    DisplayObject *other = detail->part(SubjectRows[3]);
    QVERIFY(scrollIntoReach(detail, other));
    tap(other);
    Face_WK_PatExam_S *portrait = waitShown<Face_WK_PatExam_S>();
    QVERIFY(portrait);
    QCOMPARE(V::Pat_Exam_Id, (QList<int>{94001, 94002, 94003}));
    tap(TestSupport::findShown(portrait, u"mc_OtherBtn"_s));
    Face_WK_PatExam_H *redo = waitShown<Face_WK_PatExam_H>();
    QVERIFY(redo);
    QCOMPARE(textOf(redo, u"mc_Title.txt_Title"_s), u"1/3"_s);

    // The first, a passed one, deleted: both counts go down.
    tap(redo->part(u"btn_Delete"_s));
    QVERIFY(redo->part(u"mc_Tips"_s)->isVisible());
    tap(redo->part(u"mc_Tips.mc_Show.btn_Yes"_s));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(redo, u"mc_Title.txt_Title"_s), u"1/2"_s, WaitMs);
    QVERIFY(!redo->part(u"mc_Tips"_s)->isVisible());
    QCOMPARE(TestSupport::field(m_service->requests(DeleteTag).value(0), u"topicid"_s), u"94001"_s);
    QCOMPARE(V::WK_OtherPat_TotalNum, 2);
    QCOMPARE(V::WK_OtherPat_PassNum, 2);

    // True or false with its voice note, answered wrong in landscape.
    QVERIFY(redo->part(u"mc_Answer1"_s)->isVisible());
    playVoiceNote(redo);
    tap(redo->part(u"mc_Answer1.mc_Choose0"_s));
    QCOMPARE(redo->part<MovieClip>(u"mc_Juge"_s)->currentFrame(), RedoScreen::WrongMark);
    m_clock->advance(RedoScreen::WrongPauseMs);
    QCOMPARE(textOf(redo, u"mc_Title.txt_Title"_s), u"2/2"_s);

    // Left on the second: the first's mark goes up, and it is no longer passed.
    m_key->press();
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(MarksUpload).size(), 1);
    QCOMPARE(sentMarks(m_service->requests(MarksUpload).first()), QStringList{u"94002=0"_s});
    QCOMPARE(V::WK_OtherPat_PassNum, 1);
    QCOMPARE(subjectRow(detail, WK_Subject::Other), u"1/2"_s);
    // The orientation is kept for the next redo.
    QCOMPARE(V::WK_HandlePat_ScreenType, 1);
}

void TestWkRoad::drillRunOfWrongItems()
{
    // The homophone drill itself, answered by choice.
    m_drills.reset();
    Var_Language::L_TongYin_DoType = 0;
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    QVERIFY(!detail->arr_Exercise_Movie.isEmpty());
    const int entry = detail->arr_Exercise_Index.first();
    QCOMPARE(V::WK_Exercise_Id.at(entry), HomophoneId);
    const int passedBefore = V::WK_Exercise_PassNum.at(entry);
    const int total = V::WK_Exercise_TotalNum.at(entry);
    QVERIFY(passedBefore < total);
    QCOMPARE(textOf(detail->arr_Exercise_Movie.first(), u"txt_Result"_s), QString::number(total - passedBefore));

    tap(detail->arr_Exercise_Movie.first());
    auto *answer = waitShown<Face_Language_Answer>();
    QVERIFY(answer);
    auto *drill = qobject_cast<Face_L_TongYin *>(answer->sprite_Drill.data());
    QVERIFY(drill);
    const int run = Var_Language::L_Exam_Num;
    QVERIFY(run > 0 && run <= std::min(Var_Basic::Set_Exam_DoNum, total - passedBefore));
    for (int taps = 0; !drill->sprite_AnswerOver && taps < 2 * run; ++taps) {
        tap(drill->optionClip(drill->int_Answer));
        QVERIFY(readyAgain(drill, Face_L_TongYin::PauseMs));
    }
    QVERIFY(drill->sprite_AnswerOver);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(DrillUpload).size(), 1, WaitMs);
    tap(TestSupport::findShown(drill->sprite_AnswerOver, u"btn_Yes"_s));

    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(DrillUpload).size(), 1);
    QVERIFY(m_service->requests(Upload).isEmpty());
    const QList<TestSupport::UploadedItem> sent = TestSupport::uploadedItems(m_service->requests(DrillUpload).first());
    QCOMPARE(sent.size(), run);
    for (const TestSupport::UploadedItem &item : sent)
        QCOMPARE(item.selpass, 1);
    QCOMPARE(V::WK_Exercise_PassNum.at(entry), passedBefore + run);
    if (passedBefore + run < total) {
        QCOMPARE(detail->arr_Exercise_Index.first(), entry);
        QCOMPARE(textOf(detail->arr_Exercise_Movie.first(), u"txt_Result"_s),
                 QString::number(total - passedBefore - run));
    } else {
        QVERIFY(!detail->arr_Exercise_Index.contains(entry));
    }
}

void TestWkRoad::oneKeyRun()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    tap(detail->part(u"mc_Explanation.btn_KeyToExercises"_s));
    Face_WK_KeyToExercise *picker = detail->sprite_KeyToExercise;
    QVERIFY(picker);

    // Only 英语 (three questions, none passed) and the first exercise with
    // wrong items left stay ticked.
    for (int subject : {WK_Subject::Language, WK_Subject::Math}) {
        QCOMPARE(picker->arr_PatHandle_Choose.at(subject), 1);
        tap(picker->part(Face_WK_KeyToExercise::FunSubjectRow(subject)));
        QCOMPARE(picker->arr_PatHandle_Choose.at(subject), 0);
    }
    QCOMPARE(picker->arr_PatHandle_Choose.at(WK_Subject::English), 1);
    QCOMPARE(picker->arr_PatHandle_DoNum.at(WK_Subject::English), 3);
    QCOMPARE(picker->arr_PatHandle_Choose.at(WK_Subject::Other), 0);
    int exercise = -1;
    for (int i = 0; i < picker->arr_Exercise_Choose.size(); ++i) {
        if (picker->arr_Exercise_Choose.at(i) != 1)
            continue;
        if (exercise < 0) {
            exercise = i;
            continue;
        }
        // Rows below the list's window are dragged up into reach first.
        QVERIFY(scrollIntoReach(picker, picker->arr_Exercise_Item.at(i)));
        tap(picker->arr_Exercise_Item.at(i));
        QCOMPARE(picker->arr_Exercise_Choose.at(i), 0);
    }
    QVERIFY(exercise >= 0);
    const int exerciseItems = picker->arr_Exercise_DoNum.at(exercise);
    const int exercisePassed = V::WK_Exercise_PassNum.at(exercise);
    QCOMPARE(picker->int_TotalNum, 3 + exerciseItems);
    QCOMPARE(textOf(picker, u"mc_Explanation.txt_TotalNum"_s), QString::number(3 + exerciseItems));
    tap(picker->sprite_StartBtn);

    // First the subject: every answer right.
    Face_WK_PatExam_S *redo = waitShown<Face_WK_PatExam_S>();
    QVERIFY(redo);
    QCOMPARE(V::Key_HasStart, 1);
    QCOMPARE(V::WK_Pat_ShowSubject, int(WK_Subject::English));
    QCOMPARE(V::Pat_Exam_Id, (QList<int>{93001, 93002, 93003}));
    answer(redo, RedoScreen::ChoicePanel, 3);
    answer(redo, RedoScreen::TrueFalsePanel, 0);
    QCOMPARE(titleOf(redo), u"3/3"_s);
    answer(redo, RedoScreen::SelfMarkPanel, 1);

    // Then the exercise, and the overview once the list has ended.
    runDrillAllPassed();
    const int run = Var_Language::L_Exam_Num;
    QCOMPARE(m_service->requests(MarksUpload).size(), 1);
    const RecordedRequest marks = m_service->requests(MarksUpload).first();
    QCOMPARE(TestSupport::field(marks, u"course"_s), u"3"_s);
    QCOMPARE(sentMarks(marks), (QStringList{u"93001=1"_s, u"93002=1"_s, u"93003=1"_s}));
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(DrillUpload).size(), 1);
    QCOMPARE(V::Key_NowShow, 2);
    QCOMPARE(V::WK_EnglishPat_PassNum, 3);
    QCOMPARE(subjectRow(detail, WK_Subject::English), u"<hidden>"_s);
    QCOMPARE(V::WK_Exercise_PassNum.at(exercise), exercisePassed + run);
    // Nothing else was asked for or sent.
    QCOMPARE(V::WK_LanguagePat_PassNum, 2);
    QCOMPARE(m_service->requests(u"user.CT_GetTopics"_s).size(), 1);
}

void TestWkRoad::oneKeyUploadsFailing()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    tap(detail->part(u"mc_Explanation.btn_KeyToExercises"_s));
    Face_WK_KeyToExercise *picker = detail->sprite_KeyToExercise;
    QVERIFY(picker);
    // 英语 and every exercise with wrong items left.
    for (int subject : {WK_Subject::Language, WK_Subject::Math})
        tap(picker->part(Face_WK_KeyToExercise::FunSubjectRow(subject)));
    const int entries = 1 + int(picker->arr_Exercise_Choose.count(1));
    QVERIFY(entries > 2);
    tap(picker->sprite_StartBtn);
    QCOMPARE(V::Key_List_Num, entries);

    // The marks refused once: the tip, and a retry that goes through.
    m_service->scriptOnce(MarksUpload, StandInReply::refused(u"busy"_s));
    Face_WK_PatExam_S *redo = waitShown<Face_WK_PatExam_S>();
    QVERIFY(redo);
    answer(redo, RedoScreen::ChoicePanel, 3);
    answer(redo, RedoScreen::TrueFalsePanel, 1);
    answer(redo, RedoScreen::SelfMarkPanel, 0);
    QTRY_VERIFY_WITH_TIMEOUT(redo->sprite_Tips, WaitMs);
    QCOMPARE(redo->sprite_Tips->str_Tips, QString::fromUtf8(RedoScreen::UploadFailedTips));
    QCOMPARE(redo->sprite_Tips->arr_Btn_Name, (QStringList{u"重  试"_s, u"离  开"_s}));
    QCOMPARE(V::WK_EnglishPat_PassNum, 0);
    m_service->scriptOnce(DrillUpload, StandInReply::refused(u"busy"_s));
    tap(redo->sprite_Tips->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));

    // On to the first exercise, whose result is refused: leaving after the
    // tip ends the run on the overview instead of going on.
    runDrillAllPassed();
    QCOMPARE(m_service->requests(MarksUpload).size(), 2);
    QCOMPARE(sentMarks(m_service->requests(MarksUpload).at(1)), (QStringList{u"93001=1"_s, u"93002=0"_s, u"93003=0"_s}));
    QCOMPARE(V::WK_EnglishPat_PassNum, 1);
    QCOMPARE(V::Key_NowShow, 1);
    const QList<Show_WK_ExerciseExam *> runs = Face_Parents::sprite_Parents->findChildren<Show_WK_ExerciseExam *>();
    QCOMPARE(runs.size(), 1);
    const QPointer<Show_WK_ExerciseExam> run = runs.first();
    QTRY_VERIFY_WITH_TIMEOUT(!run || run->FunUploadTips(), WaitMs);
    QVERIFY(run);
    const int passed = V::WK_Exercise_PassNum.at(V::WK_Exercise_NowShow);
    const QPointer<Face_Tips> tips = run->FunUploadTips();
    QCOMPARE(tips->str_Tips, QString::fromUtf8(RedoScreen::UploadFailedTips));
    tap(tips->sprite_Tips->findByPath(u"mc_Show.mc_Choose1"_s));
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QVERIFY(waitIdle());
    QCOMPARE(V::Key_NowShow, 1);
    QCOMPARE(m_service->requests(DrillUpload).size(), 1);
    QCOMPARE(V::WK_Exercise_PassNum.at(V::WK_Exercise_NowShow), passed);
    QVERIFY(!shown<Face_Language_Answer>());
}

void TestWkRoad::hubAndBookAgree()
{
    // Runs of two, so that wrong items are left for the book's row.
    Var_Basic::Set_Exam_DoNum = 2;
    // A wrong-item run from the exercise's own screen shows in the book.
    QVERIFY(openHub());
    Face_HP_Exercise_Detail *exercise = DemoRoadFixture::openDetail(HomophoneId);
    QVERIFY(exercise);
    const int hub = Var_HomePage::FunFindExercise(HomophoneId, 0);
    const int wrongPassed = Var_HomePage::HP_Exercise_WrongPassNum.at(hub);
    tap(exercise->part(u"mc_Explanation.btn_Wrong"_s));
    runDrillAllPassed();
    const int run = Var_Language::L_Exam_Num;
    QVERIFY(waitShown<Face_HP_Exercise_Detail>());
    QCOMPARE(Var_HomePage::HP_Exercise_WrongPassNum.at(hub), wrongPassed + run);
    m_key->press();
    QVERIFY(waitShown<Face_HomePage>());
    QVERIFY(waitIdle());
    tap(shown<Face_HomePage>()->part(u"btn_DivozOdedur"_s));
    Face_WK_Detail *detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    int entry = -1;
    for (int k = 0; k < V::WK_Exercise_Num; ++k)
        if (V::WK_Exercise_Id.at(k) == HomophoneId && V::WK_Exercise_Sys.at(k) == 0)
            entry = k;
    QVERIFY(entry >= 0);
    QCOMPARE(V::WK_Exercise_PassNum.at(entry), wrongPassed + run);
    const int total = V::WK_Exercise_TotalNum.at(entry);

    // And one from the book shows on the exercise's screen.
    const int row = detail->arr_Exercise_Index.indexOf(entry);
    QVERIFY(row >= 0);
    tap(detail->arr_Exercise_Movie.at(row));
    runDrillAllPassed();
    const int again = Var_Language::L_Exam_Num;
    QVERIFY(waitShown<Face_WK_Detail>());
    QCOMPARE(V::WK_Exercise_PassNum.at(entry), std::min(total, wrongPassed + run + again));
    m_key->press();
    QVERIFY(waitShown<Face_HomePage>());
    QVERIFY(waitIdle());
    exercise = DemoRoadFixture::openDetail(HomophoneId);
    QVERIFY(exercise);
    QCOMPARE(Var_HomePage::HP_Exercise_WrongPassNum.at(hub), V::WK_Exercise_PassNum.at(entry));
    QCOMPARE(textOf(exercise->sprite_Detail, u"mc_Explanation.txt_Wrong"_s),
             u"%1/%2"_s.arg(V::WK_Exercise_PassNum.at(entry)).arg(Var_HomePage::HP_Exercise_WrongTotalNum.at(hub)));
}

void TestWkRoad::pictureThatNeverComes()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    // The second question's picture is never answered: the batch fails at
    // the loaders' bound, and the overview stays in use.
    const QString picture = u"/wk/topic/91002.jpg"_s;
    const auto asked = [this, picture] {
        int n = 0;
        for (const RecordedRequest &request : m_service->requests())
            n += request.path == picture;
        return n;
    };
    m_service->scriptPath(picture, StandInReply::neverAnswer());
    tap(detail->part(SubjectRows[0]));
    QTRY_COMPARE_WITH_TIMEOUT(asked(), 1, WaitMs);
    QVERIFY(Show_Loading::isShown());
    m_clock->advance(Settings::current().mediaTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(shown<Face_WK_Detail>(), detail);

    // A second tap asks again.
    tap(detail->part(SubjectRows[0]));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CT_GetTopics"_s).size(), 2, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(asked(), 2, WaitMs);
    m_clock->advance(Settings::current().mediaTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(shown<Face_WK_Detail>(), detail);
}

QUELVA_TEST_MAIN(TestWkRoad)
#include "tst_wk_road.moc"
