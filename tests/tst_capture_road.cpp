// The road of question capture through the real screens, against the
// stand-in service's demo: from the hub into the book's overview, a homework
// photograph picked, its box narrowed by a handle, turned and greyed, the
// cut whited out with the pen, a second question cut from the same
// photograph, "补充说明": the pictures and the undealt questions on the wire,
// both registered (one with its answer, one with a voice note), the counts
// moved on the overview and the registered questions redone, the note played;
// the demo's two undealt questions registered from the overview's undealt
// row, one at a time; a question left for later and registered from that
// row with its strokes; and another photograph from the white-out screen,
// an unreadable one first.
#include "DivozOdedur/Face/CropGeometry.h"
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_ExamHandle.h"
#include "DivozOdedur/Face/Face_WK_HandWriting_S.h"
#include "DivozOdedur/Face/Face_WK_PatExam_S.h"
#include "DivozOdedur/Face/Face_WK_PictureApply_S.h"
#include "DivozOdedur/Face/Face_WK_PictureHandle_S.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/PictureSource.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Net.h"
#include "standin/HomeworkPhotos.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;
using G = CropGeometry;

const QString UndealTag = u"user.CT_UplTopic4Undeal"_s;
const QString RegisterTag = u"user.CT_UpdateTopics"_s;
const QString MarksUpload = u"user.CT_UpdTopics"_s;
const QString UndealtRow = u"mc_Show.mc_UnHandlePatBtn"_s;
const QString SubjectRows[WK_Subject::Count] = {u"mc_Show.mc_LanguageBtn"_s, u"mc_Show.mc_MathBtn"_s,
                                                u"mc_Show.mc_EnglishBtn"_s, u"mc_Show.mc_OtherBtn"_s};
const QString SubjectButtons[WK_Subject::Count] = {u"mc_Subject.mc_Language"_s, u"mc_Subject.mc_Math"_s,
                                                   u"mc_Subject.mc_English"_s, u"mc_Subject.mc_Other"_s};

// What the overview shows on a row; "<hidden>" when it is not shown.
QString rowText(Face_WK_Detail *detail, const QString &path)
{
    DisplayObject *row = detail ? detail->part(path) : nullptr;
    if (!row || !row->isVisible())
        return u"<hidden>"_s;
    auto *field = qobject_cast<TextField *>(row->findByPath(u"txt_Result"_s));
    return field ? field->text() : u"<no txt_Result>"_s;
}

bool isGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); y += std::max(1, image.height() / 7)) {
        for (int x = 0; x < image.width(); x += std::max(1, image.width() / 7)) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    }
    return true;
}

// The lightest grey of the picture, sampled on a grid.
int lightest(const QImage &image)
{
    int light = 0;
    for (int y = 0; y < image.height(); y += std::max(1, image.height() / 50)) {
        for (int x = 0; x < image.width(); x += std::max(1, image.width() / 50))
            light = std::max(light, qGray(image.pixel(x, y)));
    }
    return light;
}

} // namespace

class TestCaptureRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void photographToRedo();
    void undealtRowRegistersEachOnce();
    void registeredLaterFromTheRow();
    void anotherPhotographAfterAnUnreadableOne();

private:
    Face_WK_Detail *openBook();
    template<typename Face>
    Face *waitShown()
    {
        if (!QTest::qWaitFor([this] { return shown<Face>() != nullptr; }, WaitMs))
            return nullptr;
        return shown<Face>();
    }
    void pressTip(Face_Tips *tips, int button);
    void dragBy(DisplayObject *object, QPointF by);
    // Picks a subject on the registration screen by its button.
    void chooseSubject(Face_WK_ExamHandle *screen, int subject);
    // Answers the redo screen's question on show with its first option and
    // lets a judgement's pause run out.
    void answerAny(Face_WK_PatExam_S *redo);
    // The bytes of a demo homework photograph as the file picker reads its file.
    QByteArray photographFile(const QString &name) const;
    // Taps the voice note and waits until it has played to its end.
    void playVoiceNote(RedoScreen *redo);
    // The service's voice note of a picture, once lame has encoded it.
    QByteArray servedNote(int imgId);

    TestPictureSource *m_source = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QTemporaryDir m_photos;
};

void TestCaptureRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock);
    // Written as the stand-in writes them for the picker.
    QVERIFY(m_photos.isValid());
    QVERIFY(HomeworkPhotos::write(m_photos.path()));
}

void TestCaptureRoad::init()
{
    QVERIFY(setUpRoad());
    Var_Basic::Set_Exam_DoNum = 10;
    V::Key_HasStart = 0;
    V::WK_HandlePat_ScreenType = 0;
    V::WK_DoPassExam = 0;
    m_source = new TestPictureSource(this);
    PictureSource::setInstance(m_source);
    TestMicrophone::install();
    m_network = new QNetworkAccessManager(this);
}

void TestCaptureRoad::cleanup()
{
    tearDownRoad();
    PictureSource::setInstance(nullptr);
    delete m_source;
    delete m_network;
    Microphone::setFactory({});
}

Face_WK_Detail *TestCaptureRoad::openBook()
{
    if (!openHub())
        return nullptr;
    tap(shown<Face_HomePage>()->part(u"btn_DivozOdedur"_s));
    return waitShown<Face_WK_Detail>();
}

void TestCaptureRoad::pressTip(Face_Tips *tips, int button)
{
    QVERIFY(tips && tips->sprite_Tips);
    tap(tips->sprite_Tips->findByPath(u"mc_Show.mc_Choose%1"_s.arg(button)));
}

void TestCaptureRoad::dragBy(DisplayObject *object, QPointF by)
{
    QVERIFY(object && object->isVisible());
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    for (int step = 1; step <= 4; ++step)
        m_stage->pointerMove(at + by * (step / 4.0));
    m_stage->pointerUp(at + by);
}

void TestCaptureRoad::chooseSubject(Face_WK_ExamHandle *screen, int subject)
{
    QVERIFY(screen);
    tap(screen->part(SubjectButtons[subject - 1]));
    QCOMPARE(screen->int_Subject, subject);
}

void TestCaptureRoad::answerAny(Face_WK_PatExam_S *redo)
{
    QVERIFY(redo);
    int panel = -1;
    for (int p : {RedoScreen::ChoicePanel, RedoScreen::TrueFalsePanel, RedoScreen::SelfMarkPanel})
        if (redo->part(u"mc_Answer%1"_s.arg(p))->isVisible())
            panel = p;
    QVERIFY(panel >= 0);
    tap(redo->part(u"mc_Answer%1.mc_Choose0"_s.arg(panel)));
    if (panel == RedoScreen::SelfMarkPanel)
        return;
    const bool right = redo->timer_NextExam_Waiting1->isActive();
    m_clock->advance(right ? RedoScreen::RightPauseMs : RedoScreen::WrongPauseMs);
}

QByteArray TestCaptureRoad::photographFile(const QString &name) const
{
    QFile file(m_photos.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestCaptureRoad::playVoiceNote(RedoScreen *redo)
{
    QVERIFY(redo);
    auto *note = redo->part<MovieClip>(u"mc_Sound"_s);
    QVERIFY(note && note->isVisible());
    tap(note);
    QCOMPARE(redo->int_Has_PlaySound, 1);
    const QList<QtSoundChannel *> channels = qApp->findChildren<QtSoundChannel *>(Qt::FindDirectChildrenOnly);
    QVERIFY(!channels.isEmpty());
    QtSoundChannel *channel = channels.last();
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

QByteArray TestCaptureRoad::servedNote(int imgId)
{
    QByteArray note;
    const QUrl address(m_service->baseUrl() + u"/wk/upload/%1.mp3"_s.arg(imgId));
    // Encoded off the upload's answer: asked for until it is served.
    const bool served = QTest::qWaitFor([&] {
        std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(address)));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(WaitMs))
            return false;
        if (reply->error() != QNetworkReply::NoError)
            return false;
        note = reply->readAll();
        return !note.isEmpty();
    }, 30000);
    return served ? note : QByteArray();
}

void TestCaptureRoad::photographToRedo()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    // The demo's two undealt questions; 数学 with three to redo.
    QCOMPARE(rowText(detail, UndealtRow), u"2"_s);
    QCOMPARE(rowText(detail, SubjectRows[1]), u"3"_s);
    const int mathTotal = V::WK_MathPat_TotalNum;

    // The photograph button asks the source; a demo homework photograph comes.
    tap(detail->part(u"mc_Explanation.btn_Register"_s));
    QCOMPARE(m_source->requests(), 1);
    const QByteArray photograph = photographFile(HomeworkPhotos::names().first());
    QVERIFY(!photograph.isEmpty());
    const QSize photographSize = QImage::fromData(photograph).size();
    m_source->deliver(photograph);
    Face_WK_PictureHandle_S *crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(crop->bitmap_Picture1.size(), photographSize);
    QCOMPARE(crop->geometry().cutSize().width(), photographSize.width());

    // The box narrowed by its right handle: it takes fewer of the photograph's columns.
    dragBy(crop->part(u"mc_Side2"_s), {-200, 0});
    const QSize narrowed = crop->geometry().cutSize();
    QVERIFY2(narrowed.width() < photographSize.width(), qPrintable(u"%1"_s.arg(narrowed.width())));
    // Turned right, and greyed all the way by the knob.
    tap(crop->part(u"btn_TurnRight"_s));
    dragBy(crop->part(u"mc_PictureChange.mc_Slider"_s), {-G::AreaWidth, 0});
    QCOMPARE(crop->knobX(), 0.0);
    const QSize firstCut = crop->geometry().cutSize();
    QVERIFY(!firstCut.isEmpty());
    tap(crop->part(u"btn_Next"_s));

    // The white-out screen over exactly that cut, grey as the knob made it.
    Face_WK_PictureApply_S *whiteOut = waitShown<Face_WK_PictureApply_S>();
    QVERIFY(whiteOut);
    QCOMPARE(whiteOut->bitmap_Picture.size(), firstCut);
    QVERIFY(isGrey(whiteOut->bitmap_Picture));
    Face_WK_HandWriting_S *pen = whiteOut->sprite_HandWriting;
    QVERIFY(pen);
    TestSupport::drawStroke(m_stage.get(), {{120, 80}, {260, 90}, {380, 110}}, 3,
                            [pen](const QPointF &p) { return pen->localToStage(p); });
    QCOMPARE(pen->int_Gestures_Num, 1);

    // Another question of the same photograph: the crop screen again, at once.
    tap(whiteOut->part(u"mc_ContinueOldBtn"_s));
    QCOMPARE(V::WK_UnHandlePat_Num, 1);
    const QString firstStrokes = V::WK_UnHandlePat_Gestures.value(0);
    QVERIFY2(firstStrokes.startsWith(u"12.5*600*"_s), qPrintable(firstStrokes));
    crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(crop->bitmap_Picture1.size(), photographSize);
    tap(crop->part(u"btn_Next"_s));
    whiteOut = waitShown<Face_WK_PictureApply_S>();
    QVERIFY(whiteOut);
    // The back key leads to the crop screen again, the first question kept.
    m_key->press();
    crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    QCOMPARE(V::WK_UnHandlePat_Num, 1);
    QCOMPARE(crop->bitmap_Picture1.size(), photographSize);
    // The second cut: the box lowered by its bottom handle, unturned.
    dragBy(crop->part(u"mc_Side3"_s), {0, 120});
    const QSize secondCut = crop->geometry().cutSize();
    QVERIFY(secondCut.height() > 0 && secondCut != firstCut);
    tap(crop->part(u"btn_Next"_s));
    whiteOut = waitShown<Face_WK_PictureApply_S>();
    QVERIFY(whiteOut);
    QCOMPARE(whiteOut->bitmap_Picture.size(), secondCut);
    // Grey too, but the knob left where it starts keeps the paper lighter.
    QVERIFY(isGrey(whiteOut->bitmap_Picture));
    QVERIFY(lightest(whiteOut->bitmap_Picture) > lightest(V::WK_UnHandlePat_Picture.value(0)));

    // "补充说明": both pictures go up, then their undealt questions.
    m_service->clear();
    tap(whiteOut->part(u"mc_OverBtn"_s));
    QVERIFY(whiteOut->sprite_HandleTips);
    pressTip(whiteOut->sprite_HandleTips, 0);
    Face_WK_ExamHandle *registration = waitShown<Face_WK_ExamHandle>();
    QVERIFY(registration);
    QVERIFY(!Show_Loading::isShown());
    // The hub's preloads go on meanwhile; of the book's requests, these alone.
    QStringList order;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == StandInService::picturePath() || request.tag.startsWith(u"user.CT_"_s))
            order << (request.tag.isEmpty() ? request.path : request.tag);
    }
    QCOMPARE(order, (QStringList{StandInService::picturePath(), StandInService::picturePath(), UndealTag}));
    const QList<QByteArray> kept = m_service->pictures();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(QImage::fromData(kept.at(0)).size(), firstCut);
    QCOMPARE(QImage::fromData(kept.at(1)).size(), secondCut);
    const QList<TestSupport::Fields> undealt = TestSupport::groups(m_service->requests(UndealTag).first(), u"item"_s);
    QCOMPARE(undealt.size(), 2);
    QCOMPARE(TestSupport::field(undealt.at(0), u"imgdeal"_s), firstStrokes);
    QCOMPARE(TestSupport::field(undealt.at(1), u"imgdeal"_s), QString());
    QCOMPARE(V::WK_HandlePat_Num, 2);
    const QList<int> topics = V::WK_HandlePat_Id;
    const QList<int> pictures = V::WK_HandlePat_Picture_Id;
    QCOMPARE(topics.size(), 2);
    QCOMPARE(QList<QString>({TestSupport::field(undealt.at(0), u"imgid"_s), TestSupport::field(undealt.at(1), u"imgid"_s)}),
             (QList<QString>{QString::number(pictures.at(0)), QString::number(pictures.at(1))}));
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);

    // The first: 数学, a choice whose right answer is the third option.
    QCOMPARE(registration->bitmap_Picture->image().size(), firstCut);
    chooseSubject(registration, WK_Subject::Math);
    tap(registration->part(u"mc_QuestionType.mc_Type0"_s));
    tap(registration->part(u"mc_Answer.mc_Choose_Answer2"_s));
    tap(registration->movie_NextBtn);
    QCOMPARE(registration->int_Handle_Num, 1);
    // The second: 数学 again, a type with a spoken note, held to record.
    QCOMPARE(registration->bitmap_Picture->image().size(), secondCut);
    chooseSubject(registration, WK_Subject::Math);
    tap(registration->part(u"mc_QuestionType.mc_Type8"_s));
    DisplayObject *recordButton = registration->part(u"mc_RecordingBtn"_s);
    QVERIFY(recordButton && recordButton->isVisible());
    const QPointF onButton = recordButton->localToStage(recordButton->bounds().center());
    m_stage->pointerDown(onButton);
    QVERIFY(registration->isRecording());
    QList<float> voice;
    for (int i = 0; i < 22050; ++i)
        voice << float((i % 100) - 50) / 100.0f;
    QVERIFY(TestMicrophone::last());
    TestMicrophone::last()->feed(voice);
    m_stage->pointerUp(onButton);
    QVERIFY(!registration->isRecording());
    QCOMPARE(registration->int_Has_Recording, 1);
    QCOMPARE(registration->part<MovieClip>(u"mc_Sound"_s)->currentFrame(), 2);
    tap(registration->movie_NextBtn);
    m_clock->advance(50);

    // Registered on the wire, then the overview with the counts moved.
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(RegisterTag).size(), 1);
    const QList<TestSupport::Fields> registered = TestSupport::groups(m_service->requests(RegisterTag).first(), u"item"_s);
    QCOMPARE(registered.size(), 2);
    const auto summary = [](const TestSupport::Fields &item) {
        return QStringList{TestSupport::field(item, u"topicid"_s), TestSupport::field(item, u"course"_s),
                           TestSupport::field(item, u"questiontype"_s), TestSupport::field(item, u"answer"_s)}
            .join(u'/');
    };
    QCOMPARE(summary(registered.at(0)), u"%1/2/0/2"_s.arg(topics.at(0)));
    QCOMPARE(summary(registered.at(1)), u"%1/2/8/-1"_s.arg(topics.at(1)));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->voiceNotes().size(), 1, WaitMs);
    QCOMPARE(m_service->voiceNotes().first().imgId, pictures.at(1));
    QCOMPARE(V::WK_MathPat_TotalNum, mathTotal + 2);
    QCOMPARE(rowText(detail, SubjectRows[1]), u"5"_s);
    QCOMPARE(rowText(detail, UndealtRow), u"2"_s);
    QVERIFY(waitIdle());

    // Redone: the registered questions come last, as the service keeps them.
    QVERIFY(!servedNote(pictures.at(1)).isEmpty());
    tap(detail->part(SubjectRows[1]));
    Face_WK_PatExam_S *redo = waitShown<Face_WK_PatExam_S>();
    QVERIFY(redo);
    QCOMPARE(V::Pat_Exam_Id.size(), 5);
    QCOMPARE(V::Pat_Exam_Id.mid(3), topics);
    for (int i = 0; i < 3; ++i)
        answerAny(redo);
    QCOMPARE(redo->sprite_Top->str_Title_Name, u"4/5"_s);
    // The first cut with its white-out, answered with the registered choice.
    QVERIFY(redo->bitmap_Picture);
    QCOMPARE(redo->bitmap_Picture->image().size(), firstCut);
    QVERIFY(redo->movie_Apply && !redo->movie_Apply->bounds().isEmpty());
    QVERIFY(redo->part(u"mc_Answer0"_s)->isVisible());
    tap(redo->part(u"mc_Answer0.mc_Choose2"_s));
    QCOMPARE(redo->part<MovieClip>(u"mc_Juge"_s)->currentFrame(), RedoScreen::RightMark);
    m_clock->advance(RedoScreen::RightPauseMs);
    // The second, marked by the pupil, with its voice note.
    QCOMPARE(redo->sprite_Top->str_Title_Name, u"5/5"_s);
    QCOMPARE(redo->bitmap_Picture->image().size(), secondCut);
    QVERIFY(redo->part(u"mc_Answer2"_s)->isVisible());
    playVoiceNote(redo);
    tap(redo->part(u"mc_Answer2.mc_Choose1"_s));
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(MarksUpload).size(), 1);
    const QList<TestSupport::Fields> marks = TestSupport::groups(m_service->requests(MarksUpload).first(), u"item"_s);
    QCOMPARE(marks.size(), 5);
    QCOMPARE(TestSupport::field(marks.at(3), u"topicid"_s), QString::number(topics.at(0)));
    QCOMPARE(TestSupport::field(marks.at(3), u"pass"_s), u"1"_s);
}

void TestCaptureRoad::undealtRowRegistersEachOnce()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    QCOMPARE(rowText(detail, UndealtRow), u"2"_s);
    const int language = V::WK_LanguagePat_TotalNum;
    const int english = V::WK_EnglishPat_TotalNum;

    // The first registered, then left by the back key: that one goes up.
    tap(detail->part(UndealtRow));
    Face_WK_ExamHandle *registration = waitShown<Face_WK_ExamHandle>();
    QVERIFY(registration);
    QCOMPARE(V::WK_HandlePat_Num, 2);
    QCOMPARE(V::WK_HandlePat_Id, (QList<int>{95001, 95002}));
    QVERIFY(registration->bitmap_Picture && !registration->bitmap_Picture->image().isNull());
    chooseSubject(registration, WK_Subject::Language);
    tap(registration->movie_NextBtn);
    QCOMPARE(registration->int_Handle_Num, 1);
    m_key->press();
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(RegisterTag).size(), 1);
    QList<TestSupport::Fields> sent = TestSupport::groups(m_service->requests(RegisterTag).first(), u"item"_s);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), u"topicid"_s), u"95001"_s);
    QCOMPARE(rowText(detail, UndealtRow), u"1"_s);
    QCOMPARE(V::WK_LanguagePat_TotalNum, language + 1);
    QVERIFY(waitIdle());

    // The row again: only the one left.
    tap(detail->part(UndealtRow));
    registration = waitShown<Face_WK_ExamHandle>();
    QVERIFY(registration);
    QCOMPARE(V::WK_HandlePat_Id, QList<int>{95002});
    chooseSubject(registration, WK_Subject::English);
    tap(registration->part(u"mc_QuestionType.mc_Type1"_s));
    tap(registration->part(u"mc_Answer.mc_Juge_Answer1"_s));
    tap(registration->movie_NextBtn);
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(RegisterTag).size(), 2);
    sent = TestSupport::groups(m_service->requests(RegisterTag).at(1), u"item"_s);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), u"topicid"_s), u"95002"_s);
    QCOMPARE(TestSupport::field(sent.first(), u"answer"_s), u"1"_s);
    QCOMPARE(rowText(detail, UndealtRow), u"<hidden>"_s);
    QCOMPARE(V::WK_EnglishPat_TotalNum, english + 1);
    QVERIFY(waitIdle());

    // A fresh sign-in agrees: nothing is left undealt.
    m_key->press();
    QVERIFY(waitShown<Face_HomePage>());
    QVERIFY(waitIdle());
    Var_Net();
    V::WK_UnHandlePat_TotalNum = -1;
    detail = openBook();
    QVERIFY(detail);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 0);
    QCOMPARE(V::WK_LanguagePat_TotalNum, language + 1);
    QCOMPARE(V::WK_EnglishPat_TotalNum, english + 1);
}

void TestCaptureRoad::registeredLaterFromTheRow()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    tap(detail->part(u"mc_Explanation.btn_Register"_s));
    m_source->deliver(photographFile(HomeworkPhotos::names().last()));
    Face_WK_PictureHandle_S *crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    const QSize cut = crop->geometry().cutSize();
    tap(crop->part(u"btn_Next"_s));
    Face_WK_PictureApply_S *whiteOut = waitShown<Face_WK_PictureApply_S>();
    QVERIFY(whiteOut);
    Face_WK_HandWriting_S *pen = whiteOut->sprite_HandWriting;
    QVERIFY(pen);
    TestSupport::drawStroke(m_stage.get(), {{200, 60}, {420, 70}}, 3,
                            [pen](const QPointF &p) { return pen->localToStage(p); });

    // "不补充": uploaded, and waiting on the overview's undealt row.
    tap(whiteOut->part(u"mc_OverBtn"_s));
    pressTip(whiteOut->sprite_HandleTips, 1);
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(UndealTag).size(), 1);
    const TestSupport::Fields item = TestSupport::groups(m_service->requests(UndealTag).first(), u"item"_s).value(0);
    const QString strokes = TestSupport::field(item, u"imgdeal"_s);
    QVERIFY2(strokes.startsWith(u"12.5*600*"_s), qPrintable(strokes));
    QVERIFY(m_service->requests(RegisterTag).isEmpty());
    QCOMPARE(rowText(detail, UndealtRow), u"3"_s);
    QVERIFY(waitIdle());

    // The row fetches it back after the demo's two, with its strokes.
    tap(detail->part(UndealtRow));
    Face_WK_ExamHandle *registration = waitShown<Face_WK_ExamHandle>();
    QVERIFY(registration);
    QCOMPARE(V::WK_HandlePat_Num, 3);
    QCOMPARE(V::WK_HandlePat_Id.mid(0, 2), (QList<int>{95001, 95002}));
    QCOMPARE(V::WK_HandlePat_Gestures.value(2), strokes);
    QCOMPARE(QString::number(V::WK_HandlePat_Picture_Id.value(2)), TestSupport::field(item, u"imgid"_s));
    for (int i = 0; i < 2; ++i) {
        chooseSubject(registration, WK_Subject::Language);
        tap(registration->movie_NextBtn);
    }
    QCOMPARE(registration->bitmap_Picture->image().size(), cut);
    QVERIFY(registration->movie_Apply && !registration->movie_Apply->bounds().isEmpty());
    const int other = V::WK_OtherPat_TotalNum;
    chooseSubject(registration, WK_Subject::Other);
    tap(registration->movie_NextBtn);
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->requests(RegisterTag).size(), 1);
    const QList<TestSupport::Fields> sent = TestSupport::groups(m_service->requests(RegisterTag).first(), u"item"_s);
    QCOMPARE(sent.size(), 3);
    QCOMPARE(TestSupport::field(sent.at(2), u"topicid"_s), QString::number(V::WK_HandlePat_Id.value(2)));
    QCOMPARE(TestSupport::field(sent.at(2), u"course"_s), u"4"_s);
    QCOMPARE(rowText(detail, UndealtRow), u"<hidden>"_s);
    QCOMPARE(V::WK_OtherPat_TotalNum, other + 1);
}

void TestCaptureRoad::anotherPhotographAfterAnUnreadableOne()
{
    Face_WK_Detail *detail = openBook();
    QVERIFY(detail);
    const QStringList names = HomeworkPhotos::names();
    QVERIFY(names.size() >= 2);
    tap(detail->part(u"mc_Explanation.btn_Register"_s));
    m_source->deliver(photographFile(names.at(0)));
    Face_WK_PictureHandle_S *crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    tap(crop->part(u"btn_Next"_s));
    Face_WK_PictureApply_S *whiteOut = waitShown<Face_WK_PictureApply_S>();
    QVERIFY(whiteOut);
    const QSize firstCut = whiteOut->bitmap_Picture.size();

    // Another photograph, which cannot be read: told, and back to the white-out screen.
    tap(whiteOut->part(u"mc_ContinueBtn"_s));
    QCOMPARE(m_source->requests(), 2);
    QCOMPARE(V::WK_UnHandlePat_Num, 1);
    m_source->deliver(QByteArray("\xff\xd8\xff\xe0 not a picture"));
    crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *unreadable = nullptr;
    for (DisplayObject *child : crop->children()) {
        if (auto *tips = qobject_cast<Face_Tips *>(child); tips && tips->sprite_Tips)
            unreadable = tips;
    }
    QVERIFY(unreadable);
    QCOMPARE(unreadable->str_Tips, u"图片无法读取"_s);
    pressTip(unreadable, 0);
    QCOMPARE(waitShown<Face_WK_PictureApply_S>(), whiteOut);
    QVERIFY(waitIdle());

    // The white-out screen is in use again: another photograph that reads.
    tap(whiteOut->part(u"mc_ContinueBtn"_s));
    QCOMPARE(m_source->requests(), 3);
    const QByteArray second = photographFile(names.at(1));
    m_source->deliver(second);
    crop = waitShown<Face_WK_PictureHandle_S>();
    QVERIFY(crop && crop != static_cast<QObject *>(whiteOut));
    QCOMPARE(crop->bitmap_Picture1.size(), QImage::fromData(second).size());
    QCOMPARE(V::WK_UnHandlePat_Num, 1);

    // Leaving by the back key asks about the question waiting; "不补充" sends it.
    m_key->press();
    QVERIFY(crop->sprite_HandleTips);
    QCOMPARE(crop->sprite_HandleTips->str_Tips, Face_WK_PictureHandle_S::Question);
    pressTip(crop->sprite_HandleTips, 1);
    detail = waitShown<Face_WK_Detail>();
    QVERIFY(detail);
    QCOMPARE(m_service->pictures().size(), 1);
    QCOMPARE(QImage::fromData(m_service->pictures().first()).size(), firstCut);
    QCOMPARE(TestSupport::groups(m_service->requests(UndealTag).value(0), u"item"_s).size(), 1);
    QCOMPARE(rowText(detail, UndealtRow), u"3"_s);
}

QUELVA_TEST_MAIN(TestCaptureRoad)
#include "tst_capture_road.moc"
