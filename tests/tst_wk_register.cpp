// The registration screen over a registration batch: the type buttons each
// subject offers and where they stand, the picture fitted, what "下一步"
// stores, leaving early and after the last picture, a failed send, the
// voice note with and without a microphone and a note whose upload fails;
// and the overview's undealt row, which opens the screen only for a batch
// that holds a picture.
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_ExamHandle.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/ScreenController.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

// The stage and the loading overlay get this same height, and opening() derives the next button's
// place from it: 960 - 140 = 820.
constexpr double ShowHeight = 960;
const QString RegisterTag = u"user.CT_UpdateTopics"_s;

// A batch of `count` pictures 300 x 100 with topic ids 501, ... and picture
// ids 601, ...
void setBatch(int count)
{
    // The lists run in parallel: index i in each of them describes picture i, so all are cleared
    // and refilled together. With three pictures the topic ids are 501 to 503 and the picture ids
    // 601 to 603, apart enough that a mixed-up id shows in a comparison.
    V::WK_HandlePat_Num = count;
    V::WK_HandlePat_Id.clear();
    V::WK_HandlePat_Picture_Id.clear();
    V::WK_HandlePat_Picture.clear();
    V::WK_HandlePat_Gestures.clear();
    for (int i = 0; i < count; ++i) {
        V::WK_HandlePat_Id.append(501 + i);
        V::WK_HandlePat_Picture_Id.append(601 + i);
        QImage picture(300, 100, QImage::Format_RGB32);
        // A hue has to stay below 360, so this holds for up to twelve pictures (30 * 11 = 330).
        // The largest batch here has six.
        picture.fill(QColor::fromHsv(30 * i, 180, 220));
        V::WK_HandlePat_Picture.append(picture);
        V::WK_HandlePat_Gestures.append(u"20*300*10,10,200,50"_s);
    }
    // Left over from an earlier batch: the screen overwrites them.
    V::WK_HandlePat_Subject = QList<int>(count, 9);
    // The 9s and the "old" texts are there to be recognised: noSubjectAsksForOne still finds
    // subject 9 because nothing was stored, while nextStoresTheChoices finds the texts emptied.
    V::WK_HandlePat_QuestionType = QList<int>(count, 9);
    V::WK_HandlePat_Answer = QList<int>(count, 9);
    V::WK_HandlePat_Explain = QStringList(count, u"old"_s);
    V::WK_HandlePat_Knowledge = QStringList(count, u"old"_s);
}

// An empty text gives an empty list, not a single 0. A part that is no number would turn into 0,
// which is also a valid type code, so the data rows must hold plain numbers.
QList<int> ints(const QString &text)
{
    QList<int> values;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        values << part.toInt();
    return values;
}

} // namespace

// QtTest runs init and cleanup around each data row, so a row starts with a new stage, service and
// counts. m_screen is set by open(), or by undealtRow once the real controller has put the screen
// up.
class TestWkRegister : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typesOfASubject_data();
    void typesOfASubject();
    void opening();
    void pictureFitted();
    void nextStoresTheChoices();
    void noSubjectAsksForOne();
    void leaving_data();
    void leaving();
    void lastPictureSendsAll();
    void failedSendTellsAndSendsAgain();
    void noteUploadedWithItsPicture();
    void noteUnderAFixedAnswerStays();
    void noMicrophone_data();
    void noMicrophone();
    void failedNoteUploadIsTold();
    void bothFailuresTold();
    void undealtRow_data();
    void undealtRow();

private:
    Face_WK_ExamHandle *open(int count);
    // The path names a part inside its parents, joined by dots. Callers use the result without a
    // check, so the path must lead to an existing clip.
    MovieClip *clip(const QString &path) const { return m_screen->part<MovieClip>(path); }
    // A path that finds nothing counts as not shown, so a negated check also passes when the part
    // does not exist at all.
    bool shown(const QString &path) const
    {
        DisplayObject *object = m_screen->part(path);
        return object && object->isVisible();
    }
    // The codes of the shown type buttons, row by row.
    QList<int> shownTypes() const;
    // A note of `samples` recorded for the picture on show.
    void record(const QList<float> &samples);
    // With no message open this gives an empty string, which lets a QTRY_COMPARE poll it before
    // the message has appeared.
    QString tipText() const
    {
        Face_Tips *tips = shownTips(m_screen);
        return tips ? tips->str_Tips : QString();
    }

    // Turns null by itself when the screen is deleted; undealtRow uses that to see that the screen
    // has gone.
    QPointer<Face_WK_ExamHandle> m_screen;
};

void TestWkRegister::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestWkRegister::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    // The default microphone works. noMicrophone installs another state over it before it opens
    // its screen.
    TestMicrophone::install();
    QVERIFY(startService());
    // Success is the default answer to a registration. The tests of a failed send script a refusal
    // over it.
    m_service->script(RegisterTag, StandInReply::success());
    Var_Basic::User_Session = u"ss-9"_s;
    Var_Basic::User_Id = 4321;
    // The subjects start at 10, 20, 30 and 40, all different, so that a picture counted under the
    // wrong subject cannot go unnoticed.
    V::WK_UnHandlePat_TotalNum = 6;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        V::FunPatTotalNum(subject) = 10 * subject;
}

void TestWkRegister::cleanup()
{
    // The overlay and the open exchanges must end before the screen is torn down, otherwise an
    // answer could arrive for a screen that is gone.
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_screen);
    // This hook is static and would carry over into the next test; the microphone factory below is
    // emptied for the same reason.
    Show_Face::fun_Show_Remove = nullptr;
    Microphone::setFactory({});
    stopService();
}

Face_WK_ExamHandle *TestWkRegister::open(int count)
{
    // The batch has to be in place before the screen is made, as the screen works on these shared
    // lists.
    setBatch(count);
    m_screen = showScreen(new Face_WK_ExamHandle);
    return m_screen;
}

QList<int> TestWkRegister::shownTypes() const
{
    QList<std::pair<QPointF, int>> buttons;
    // Asks for all ten codes, 0 to 9, and keeps those whose button is there and visible, so a
    // button left over from another subject would show up too.
    for (int code = 0; code < 10; ++code) {
        DisplayObject *button = m_screen->part(u"mc_QuestionType.mc_Type%1"_s.arg(code));
        if (button && button->isVisible())
            buttons.append({button->pos(), code});
    }
    // Sorts by height first and then from left to right, which gives reading order. For subject 0
    // the button of type 7 is at (135, 68) and that of type 2 at (255, 68), so 7 comes before 2
    // although its code is larger.
    std::sort(buttons.begin(), buttons.end(), [](const auto &a, const auto &b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QList<int> codes;
    for (const auto &[pos, code] : buttons)
        codes << code;
    return codes;
}

void TestWkRegister::record(const QList<float> &samples)
{
    // Expects a screen on which a note can be recorded. A QVERIFY that fails in here leaves this
    // helper but not the calling test, which then runs on with the failure noted.
    m_screen->FunRecordingBtn();
    QVERIFY(m_screen->isRecording());
    QVERIFY(shown(u"mc_Recording"_s));
    // The samples have to arrive between the press and the lift, while the recording is running.
    TestMicrophone::last()->feed(samples);
    // Lifted anywhere on the stage.
    m_stage->root()->dispatchEvent(EventType::PointerUp);
    QVERIFY(!m_screen->isRecording());
    QVERIFY(!shown(u"mc_Recording"_s));
}

// --- types ---------------------------------------------------------------------

void TestWkRegister::typesOfASubject_data()
{
    // Subject 0 stands for none chosen and gets the same list as subject 4. The codes are in order
    // of place, not of value: type 2 closes each list.
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("codes");
    QTest::newRow("none chosen") << 0 << u"0,1,3,4,7,2"_s;
    QTest::newRow("Chinese") << 1 << u"0,1,3,4,5,6,7,2"_s;
    QTest::newRow("mathematics") << 2 << u"0,1,3,4,8,9,2"_s;
    QTest::newRow("English") << 3 << u"0,1,3,4,5,6,2"_s;
    QTest::newRow("other") << 4 << u"0,1,3,4,7,2"_s;
}

void TestWkRegister::typesOfASubject()
{
    QFETCH(int, subject);
    QFETCH(QString, codes);
    // The static list and the buttons on the screen are checked against the same codes, so neither
    // can change without the other.
    QCOMPARE(Face_WK_ExamHandle::FunQuestionTypes(subject), ints(codes));
    open(1);
    m_screen->FunShowSubject(subject);
    QCOMPARE(shownTypes(), ints(codes));
    // Four to a row.
    const QList<int> offered = ints(codes);
    for (int k = 0; k < offered.size(); ++k) {
        DisplayObject *button = m_screen->part(u"mc_QuestionType.mc_Type%1"_s.arg(offered.at(k)));
        // For subject 1 the eighth button (k = 7) is type 2, in column 3 of row 1: 135 + 120 * 3 =
        // 495 and 12 + 56 * 1 = 68.
        QCOMPARE(button->pos(), QPointF(135 + 120 * (k % 4), 12 + 56 * (k / 4)));
    }
    // Frame 2 marks the chosen subject. For subject 0 no button matches, so all four have to stay
    // on frame 1. The names stand in the order of the subject codes, hence the - 1.
    for (int other = 1; other <= WK_Subject::Count; ++other) {
        const QString name = QStringList{u"mc_Language"_s, u"mc_Math"_s, u"mc_English"_s, u"mc_Other"_s}.at(other - 1);
        QCOMPARE(clip(u"mc_Subject."_s + name)->currentFrame(), other == subject ? 2 : 1);
    }
}

void TestWkRegister::opening()
{
    open(2);
    QCOMPARE(m_screen->sprite_Top ? 1 : 0, 1);
    // 0 means different things here: no subject is chosen yet, while type 0 is a real type that is
    // already selected, as its button on frame 2 shows.
    QCOMPARE(m_screen->int_Subject, 0);
    QCOMPARE(m_screen->int_QuestionType, 0);
    QCOMPARE(clip(u"mc_QuestionType.mc_Type0"_s)->currentFrame(), 2);
    QVERIFY(shown(u"mc_Answer.mc_Choose_Answer0"_s));
    QVERIFY(!shown(u"mc_Answer.mc_Juge_Answer0"_s));
    // The first answer is selected from the start, so a picture whose answer is never touched is
    // stored with answer 0.
    QCOMPARE(clip(u"mc_Answer.mc_Choose_Answer0"_s)->currentFrame(), 2);
    // Type 0 is answered with buttons, so the controls of the voice note stay hidden until a type
    // without fixed answers is chosen.
    QVERIFY(!shown(u"mc_RecordingBtn"_s));
    QVERIFY(!shown(u"mc_Sound"_s));
    QVERIFY(!shown(u"mc_Recording"_s));
    QVERIFY(m_screen->movie_NextBtn);
    QCOMPARE(m_screen->movie_NextBtn->y(), ShowHeight - 140);
}

void TestWkRegister::pictureFitted()
{
    open(1);
    // The box allows 600 / 300 = 2 by width and 260 / 100 = 2.6 by height. The smaller factor is
    // taken, so the picture is shown at 600 x 200 and nothing is cut off.
    QVERIFY(m_screen->bitmap_Picture && m_screen->movie_Apply);
    // 300 x 100 fills the 600 x 260 box by its width.
    QCOMPARE(m_screen->num_NowPicture_ZoomRatio, 2.0);
    QCOMPARE(m_screen->bitmap_Picture->pos(), QPointF(20, 50));
    QCOMPARE(m_screen->movie_Apply->pos(), QPointF(20, 50));
    // The strokes are drawn at the shown width, unscaled.
    QCOMPARE(m_screen->movie_Apply->scaleX(), 1.0);
    // The picture itself is 300 wide. With the clip's own scale at 1, strokes reaching beyond 300
    // can only come from coordinates that were already enlarged.
    QVERIFY(m_screen->movie_Apply->childrenBoundingRect().width() > 300);
}

void TestWkRegister::nextStoresTheChoices()
{
    // The three pictures take three kinds of answer: a choice, a judgement and a voice note. The
    // lists are compared at the end, after all of them were left with the next step.
    open(3);
    m_screen->FunShowSubject(WK_Subject::Math);
    m_screen->FunShowChooseAnswer(2);
    tap(m_screen->movie_NextBtn);
    QCOMPARE(m_screen->int_Handle_Num, 1);
    // A new picture starts afresh.
    QCOMPARE(m_screen->int_Subject, 0);
    QCOMPARE(clip(u"mc_Subject.mc_Math"_s)->currentFrame(), 1);
    m_screen->FunShowSubject(WK_Subject::English);
    m_screen->FunShowQuestionType(1);
    m_screen->FunShowJugeAnswer(1);
    // Another type and back: the first button again.
    m_screen->FunShowQuestionType(5);
    m_screen->FunShowQuestionType(1);
    QCOMPARE(m_screen->int_Juge_Answer, 0);
    // Chosen again because changing the type put the answer back to 0; without this the second
    // picture would be stored with 0 instead of the 1 expected below.
    m_screen->FunShowJugeAnswer(1);
    m_screen->FunShowNextExam();
    m_screen->FunShowSubject(WK_Subject::Language);
    m_screen->FunShowQuestionType(6);
    // Type 6 has no fixed answers: the answer buttons make way for the recording button, and -1 is
    // stored as the answer. mc_Sound on frame 1 means there is no note.
    QVERIFY(!shown(u"mc_Answer"_s));
    QVERIFY(shown(u"mc_RecordingBtn"_s));
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 1);
    m_screen->FunShowNextExam();
    QCOMPARE(V::WK_HandlePat_Subject, (QList<int>{2, 3, 1}));
    QCOMPARE(V::WK_HandlePat_QuestionType, (QList<int>{0, 1, 6}));
    QCOMPARE(V::WK_HandlePat_Answer, (QList<int>{2, 1, -1}));
    // QStringList(3) holds three empty strings, so this also proves that the "old" texts were
    // overwritten.
    QCOMPARE(V::WK_HandlePat_Explain, QStringList(3));
    QCOMPARE(V::WK_HandlePat_Knowledge, QStringList(3));
}

void TestWkRegister::noSubjectAsksForOne()
{
    open(2);
    tap(m_screen->movie_NextBtn);
    QCOMPARE(tipText(), QString::fromUtf8(Face_WK_ExamHandle::NoSubjectTips));
    QCOMPARE(m_screen->int_Handle_Num, 0);
    QVERIFY(m_screen->bitmap_Picture);
    // Its one button closes it; nothing else changed, the back key is the screen's again.
    pressTipsButton(shownTips(m_screen), 0);
    QVERIFY(!shownTips(m_screen));
    QCOMPARE(m_screen->int_Handle_Num, 0);
    // Still the 9 from setBatch: the step was refused before anything was stored for this picture.
    QCOMPARE(V::WK_HandlePat_Subject.first(), 9);
    // No picture is registered yet, so leaving has nothing to send and the exit event is there at
    // once, without a wait.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkRegister::leaving_data()
{
    QTest::addColumn<int>("registered");
    QTest::addColumn<bool>("byKey"); // else the top bar's left icon
    QTest::newRow("at the first picture") << 0 << true;
    QTest::newRow("at the fourth of six, by key") << 3 << true;
    QTest::newRow("at the fourth of six, by the icon") << 3 << false;
}

void TestWkRegister::leaving()
{
    QFETCH(int, registered);
    QFETCH(bool, byKey);
    // Six pictures match the undealt count set in init, so the count left afterwards is 6 less the
    // registered ones.
    open(6);
    for (int i = 0; i < registered; ++i) {
        m_screen->FunShowSubject(WK_Subject::Other);
        m_screen->FunShowNextExam();
    }
    // The picture on show has its choices, but is not sent.
    m_screen->FunShowSubject(WK_Subject::Math);
    if (byKey)
        m_key->press();
    else
        m_screen->sprite_Top->dispatchEvent(u"FunLeftBtn"_s);
    if (registered == 0) {
        QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
        // Let open exchanges end before counting, so that a request sent by mistake is seen here
        // and not missed.
        QVERIFY(TestSupport::endExchanges(5000));
        QCOMPARE(m_service->requests(RegisterTag).size(), 0);
        return;
    }
    QCOMPARE(Show_Loading::caption(), QString::fromUtf8(Face_WK_ExamHandle::Sending));
    // The exit has to wait for the server's answer, unlike the case above where nothing is sent.
    QTRY_COMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> requests = m_service->requests(RegisterTag);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().rawXml.count(u"<item>"_s), registered);
    // Topic ids start at 501, so the third and last registered picture is 503 and the one still on
    // show is 504. Course 4 is the subject chosen for the registered ones.
    QVERIFY(requests.first().rawXml.contains(u"<topicid>503</topicid><course>4</course>"_s));
    QVERIFY(!requests.first().rawXml.contains(u"<topicid>504</topicid>"_s));
    // With three registered: 6 - 3 = 3 undealt and 40 + 3 = 43 for the fourth subject. Mathematics
    // stays at 20, although it was chosen for the picture on show.
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 6 - registered);
    QCOMPARE(V::WK_OtherPat_TotalNum, 40 + registered);
    QCOMPARE(V::WK_MathPat_TotalNum, 20);
}

void TestWkRegister::lastPictureSendsAll()
{
    open(3);
    for (const int subject : {1, 1, 2}) {
        m_screen->FunShowSubject(subject);
        m_screen->FunShowNextExam();
    }
    // Sent at once after the last picture, under the overlay.
    QVERIFY(Show_Loading::isShown());
    QVERIFY(!m_screen->bitmap_Picture);
    // No key is pressed here: once the answer is in, the screen leaves by itself.
    QTRY_COMPARE(m_events, QStringList{FaceEvent::FunExit});
    QCOMPARE(m_service->requests(RegisterTag).size(), 1);
    // Three pictures leave the undealt count (6 - 3 = 3); two go to subject 1 (10 + 2 = 12), one
    // to subject 2 (20 + 1 = 21), and subject 3 stays as it was.
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 3);
    QCOMPARE(V::WK_LanguagePat_TotalNum, 12);
    QCOMPARE(V::WK_MathPat_TotalNum, 21);
    QCOMPARE(V::WK_EnglishPat_TotalNum, 30);
}

void TestWkRegister::failedSendTellsAndSendsAgain()
{
    m_service->script(RegisterTag, StandInReply::refused(u"不行"_s));
    open(2);
    for (int i = 0; i < 2; ++i) {
        m_screen->FunShowSubject(WK_Subject::English);
        m_screen->FunShowNextExam();
    }
    QTRY_COMPARE(tipText(), QString::fromUtf8(Face_WK_ExamHandle::SendFailedTips));
    QVERIFY(!Show_Loading::isShown());
    // The counts move on success only, so after the refusal they still stand as init set them.
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 6);
    QCOMPARE(V::WK_EnglishPat_TotalNum, 30);
    pressTipsButton(shownTips(m_screen), 0);
    // Every picture is registered: the next button does nothing more.
    tap(m_screen->movie_NextBtn);
    QVERIFY(!shownTips(m_screen));
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(m_service->requests(RegisterTag).size(), 1);

    m_service->script(RegisterTag, StandInReply::success());
    // With all pictures registered, the back key is the way to send them once more. It leaves the
    // screen only when this send succeeds.
    m_key->press();
    QTRY_COMPARE(m_events, QStringList{FaceEvent::FunExit});
    const QList<RecordedRequest> requests = m_service->requests(RegisterTag);
    QCOMPARE(requests.size(), 2);
    // The second request is identical to the first, so the failed send left the stored choices
    // alone. The two pictures are counted once: 6 - 2 = 4 and 30 + 2 = 32.
    QCOMPARE(requests.at(1).rawXml, requests.at(0).rawXml);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);
    QCOMPARE(V::WK_EnglishPat_TotalNum, 32);
}

void TestWkRegister::noteUploadedWithItsPicture()
{
    open(2);
    m_screen->FunShowSubject(WK_Subject::Math);
    m_screen->FunShowQuestionType(8);
    record({0.5f, -0.25f, 0.125f});
    QCOMPARE(m_screen->int_Has_Recording, 1);
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 2);
    m_screen->FunShowNextExam();
    // The upload is not started by the step itself; the test clock has to be moved on first.
    m_clock->advance(50);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->voiceNotes().size(), 1, 5000);
    const VoiceUpload note = m_service->voiceNotes().first();
    // The note goes out under the picture id 601, not under the topic id 501.
    QCOMPARE(note.imgId, 601);
    QCOMPARE(note.userId, 4321);
    QCOMPARE(note.recording.samples.size(), 3);
    // The next picture has no note of its own.
    QCOMPARE(m_screen->int_Has_Recording, 0);
    m_screen->FunShowSubject(WK_Subject::Math);
    m_screen->FunShowQuestionType(8);
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 1);
    QVERIFY(TestSupport::endExchanges(5000));
    // A note that was uploaded without trouble is not reported to the pupil.
    QVERIFY(!shownTips(m_screen));
}

void TestWkRegister::noteUnderAFixedAnswerStays()
{
    open(2);
    m_screen->FunShowSubject(WK_Subject::Language);
    m_screen->FunShowQuestionType(5);
    record({0.5f});
    // The subject changed: type 0 again, but the note is kept.
    m_screen->FunShowSubject(WK_Subject::English);
    QCOMPARE(m_screen->int_QuestionType, 0);
    QCOMPARE(m_screen->int_Has_Recording, 1);
    m_screen->FunShowQuestionType(5);
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 2);
    // Registered as a choice question: the note is not sent.
    m_screen->FunShowQuestionType(0);
    m_screen->FunShowNextExam();
    // Move the clock as in the upload test, so that a note queued by mistake would really go out
    // and be counted.
    m_clock->advance(50);
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(m_service->voiceNotes().size(), 0);
    // The answer follows the type at the moment of registering: 0 for the choice question, not the
    // -1 of type 5.
    QCOMPARE(V::WK_HandlePat_Answer.first(), 0);
}

void TestWkRegister::noMicrophone_data()
{
    QTest::addColumn<Microphone::State>("state");
    QTest::newRow("none") << Microphone::State::None;
    QTest::newRow("muted") << Microphone::State::Muted;
}

void TestWkRegister::noMicrophone()
{
    QFETCH(Microphone::State, state);
    // Must come before the screen records, as it replaces the working microphone from init.
    TestMicrophone::install(state);
    open(2);
    m_screen->FunShowSubject(WK_Subject::Other);
    m_screen->FunShowQuestionType(7);
    tap(m_screen->part(u"mc_RecordingBtn"_s));
    QVERIFY(!m_screen->isRecording());
    QCOMPARE(tipText(), QString::fromUtf8(Face_WK_ExamHandle::NoMicrophoneTips));
    // No note counts: nothing to play, nothing to send.
    QCOMPARE(m_screen->int_Has_Recording, 0);
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 1);
    QVERIFY(!shown(u"mc_Recording"_s));
    pressTipsButton(shownTips(m_screen), 0);
    // Playing without a note must do nothing, so mc_Sound stays on frame 1.
    m_screen->FunSoundBtn();
    QCOMPARE(clip(u"mc_Sound"_s)->currentFrame(), 1);
    // A missing microphone does not hold the pupil up: the question can be registered without a
    // note.
    m_screen->FunShowNextExam();
    QCOMPARE(m_screen->int_Handle_Num, 1);
    m_clock->advance(50);
    QVERIFY(TestSupport::endExchanges(5000));
    // Counts requests of all kinds. One of two pictures is registered, so neither a registration
    // nor an upload may have gone out.
    QCOMPARE(m_service->requests().size(), 0);
}

void TestWkRegister::failedNoteUploadIsTold()
{
    m_service->scriptPath(StandInService::voicePath(), StandInReply::refused(u"不行"_s));
    // With three pictures the registration is not due yet, so the note's failure is the only one
    // that can be reported.
    open(3);
    m_screen->FunShowSubject(WK_Subject::Math);
    m_screen->FunShowQuestionType(9);
    record({0.25f, 0.5f});
    m_screen->FunShowNextExam();
    m_clock->advance(50);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), QString::fromUtf8(Face_WK_ExamHandle::VoiceFailedTips), 5000);
    // Told once; the pupil goes on with the next picture.
    pressTipsButton(shownTips(m_screen), 0);
    QVERIFY(!shownTips(m_screen));
    QCOMPARE(m_screen->int_Handle_Num, 1);
    QVERIFY(m_screen->bitmap_Picture);
}

void TestWkRegister::bothFailuresTold()
{
    m_service->script(RegisterTag, StandInReply::refused(u"不行"_s));
    m_service->scriptPath(StandInService::voicePath(), StandInReply::refused(u"不行"_s));
    // A single picture makes one step do both: it completes the batch, which is sent at once, and
    // leaves a note to upload.
    open(1);
    m_screen->FunShowSubject(WK_Subject::Language);
    m_screen->FunShowQuestionType(3);
    record({0.5f});
    // The registration goes at once, the note after it.
    m_screen->FunShowNextExam();
    QTRY_COMPARE(tipText(), QString::fromUtf8(Face_WK_ExamHandle::SendFailedTips));
    m_clock->advance(50);
    // One registration and one upload. Both have to be answered before the next check can show
    // that the second failure did not replace the first message.
    QTRY_COMPARE(m_service->requests().size(), 2);
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(tipText(), QString::fromUtf8(Face_WK_ExamHandle::SendFailedTips));
    pressTipsButton(shownTips(m_screen), 0);
    // Checked without waiting: the second message was held back and comes up as soon as the first
    // is closed.
    QCOMPARE(tipText(), QString::fromUtf8(Face_WK_ExamHandle::VoiceFailedTips));
    pressTipsButton(shownTips(m_screen), 0);
    QVERIFY(!shownTips(m_screen));
}

void TestWkRegister::undealtRow_data()
{
    // The data function runs before init, when the service has no address yet, so the item holds
    // %1 as a place for it.
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no undealt question") << QString() << false;
    QTest::newRow("one undealt question")
        << u"<item><imgpath>%1/p/1.png</imgpath><topicid>7</topicid><imgdeal></imgdeal><imgid>8</imgid></item>"_s << true;
}

void TestWkRegister::undealtRow()
{
    QFETCH(QString, items);
    QFETCH(bool, opens);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    m_service->scriptPath(u"/p/1.png"_s, StandInReply::raw(png, "image/png"));
    m_service->script(u"user.CT_GetFirstPage"_s, StandInReply::success(u"<undealcnt>1</undealcnt>"_s));
    // Text without the placeholder is passed on as it is, because QString::arg warns when there is
    // nothing to replace.
    m_service->script(u"user.CT_GetUndealTopics"_s,
                      StandInReply::success(items.contains(u"%1"_s) ? items.arg(m_service->baseUrl()) : items));
    Var_Net();
    QObject owner;
    const QPointer<Show_WK_Detail> controller = new Show_WK_Detail({}, &owner);
    QTRY_VERIFY(controller->sprite_Detail);
    const QPointer<Face_WK_Detail> overview = controller->sprite_Detail;
    overview->dispatchEvent(FaceEvent::FunHandlePat);
    QCOMPARE(Show_Loading::caption(), u"获取处理数据..."_s);
    QTRY_VERIFY(!Show_Loading::isShown());
    // Carries out the deferred deletes now, so that the guarded pointers below are null for
    // whatever was replaced.
    TestSupport::flushDeletes();
    if (!opens) {
        // The overview stays on show and in use.
        QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(overview.data()));
        QVERIFY(controller);
        controller->FunRemove();
        TestSupport::flushDeletes();
        return;
    }
    // The cast gives null if any other screen is on show. Keeping the result in m_screen also lets
    // cleanup tear it down if a check below fails.
    m_screen = qobject_cast<Face_WK_ExamHandle *>(Show_Face::sprite_Show.data());
    QVERIFY(m_screen);
    QVERIFY(overview.isNull());
    QCOMPARE(m_screen->bitmap_Picture->image().size(), QSize(40, 30));
    // Back at once: the overview again, the registration screen gone.
    m_key->press();
    QTRY_VERIFY(qobject_cast<Face_WK_Detail *>(Show_Face::sprite_Show.data()));
    TestSupport::flushDeletes();
    QVERIFY(m_screen.isNull());
    // The test has no pointer to the controller behind the new overview, so it is looked up among
    // the owner's children and removed like the first one.
    for (QObject *child : owner.children()) {
        if (auto *shown = qobject_cast<ScreenController *>(child))
            shown->FunRemove();
    }
    TestSupport::flushDeletes();
}

// Supplies main. The moc file has to be included after it because the Q_OBJECT class is declared
// in this source file and not in a header.
QUELVA_TEST_MAIN(TestWkRegister)
#include "tst_wk_register.moc"
