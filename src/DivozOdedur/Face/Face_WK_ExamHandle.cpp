/*
 * Registers a batch of pictures held in the static lists of Var_DivozOdedur, with int_Handle_Num
 * as both the index of the picture on show and the count of those already stored. Taps on the
 * controls change the int_ fields, and the buttons are then redrawn from those fields. Moving on
 * writes the fields into the lists, hands over or drops the spoken note, and either resets for the
 * next picture or sends the batch. The answer to the request ends in the exit event or in a tip
 * that leaves the screen open. The flags for shown, removed, exited, sending and recording decide
 * which calls are let through, so a new entry point needs the same guards.
 */
#include "DivozOdedur/Face/Face_WK_ExamHandle.h"

#include "DivozOdedur/Net/Net_WK_HandleExam.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_ApplyMovie.h"
#include "Public/Ass/Ass_MicRecord.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {
using V = Var_DivozOdedur;

// Type codes run from 0 to 9, one button each, though a subject offers at most eight of them.
constexpr int TypeCodes = 10;
constexpr int ChooseAnswers = 4;
constexpr int JugeAnswers = 2;
// Frame from which the sound button plays while a note is heard; at rest it stands on 1 without a
// note and on 2 with one.
constexpr int SoundPlaying = 3;

const QString Detail = QStringLiteral("mc_Detail");
const QString QuestionType = QStringLiteral("mc_QuestionType");
const QString Answer = QStringLiteral("mc_Answer");
const QString RecordingBtn = QStringLiteral("mc_RecordingBtn");
const QString SoundBtn = QStringLiteral("mc_Sound");
const QString Recording = QStringLiteral("mc_Recording");

// In subject order, 1 to 4.
const QStringList SubjectButtons = {QStringLiteral("mc_Subject.mc_Language"), QStringLiteral("mc_Subject.mc_Math"),
                                    QStringLiteral("mc_Subject.mc_English"), QStringLiteral("mc_Subject.mc_Other")};

// Code 3 gives "mc_QuestionType.mc_Type3", a path from the screen's root through the holder to the
// button.
QString typeButton(int code)
{
    return QuestionType + QStringLiteral(".mc_Type%1").arg(code);
}
QString chooseButton(int index)
{
    return Answer + QStringLiteral(".mc_Choose_Answer%1").arg(index);
}
QString jugeButton(int index)
{
    return Answer + QStringLiteral(".mc_Juge_Answer%1").arg(index);
}
// Types 2 to 9 have no fixed answer and take a spoken note; 0 and 1 are answered by buttons.
bool takesNote(int type)
{
    return type >= 2 && type < TypeCodes;
}
} // namespace

// --- rules ------------------------------------------------------------------

QList<int> Face_WK_ExamHandle::FunQuestionTypes(int subject)
{
    // The order here is the order on screen, which is why 2 stands last in each list. Each list
    // must also contain 0, because a new picture or subject resets the type to 0.
    switch (subject) {
    case WK_Subject::Language:
        return {0, 1, 3, 4, 5, 6, 7, 2};
    case WK_Subject::Math:
        return {0, 1, 3, 4, 8, 9, 2};
    case WK_Subject::English:
        return {0, 1, 3, 4, 5, 6, 2};
    default:
        return {0, 1, 3, 4, 7, 2};
    }
}

QPointF Face_WK_ExamHandle::FunTypePosition(int k)
{
    // Four buttons to a row, 120 apart, with rows 56 apart. For k = 5 the column is 1 and the row
    // is 1, which gives x = 255 and y = 68.
    return {135.0 + 120 * (k % 4), 12.0 + 56 * (k / 4)};
}

int Face_WK_ExamHandle::FunAnswerOf(int questionType, int chooseAnswer, int jugeAnswer)
{
    if (questionType == 0)
        return chooseAnswer;
    if (questionType == 1)
        return jugeAnswer;
    // -1 keeps a question without a fixed answer apart from index 0, which is a real choice.
    return -1;
}

// --- opening ----------------------------------------------------------------

Face_WK_ExamHandle::Face_WK_ExamHandle(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

Face_WK_ExamHandle::~Face_WK_ExamHandle()
{
    // A recorder not handed to its upload belongs to this screen.
    FunDropRecorder();
}

int Face_WK_ExamHandle::batchCount() const
{
    // A negative count is read as an empty batch, so the range checks against it hold.
    return std::max(V::WK_HandlePat_Num, 0);
}

void Face_WK_ExamHandle::FunShow()
{
    // The screen opens once: a second call, or one after FunRemove(), does nothing.
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildScreen(QStringLiteral("wk_ExamHandle"));
    layFormBackdrop();
    showTopBar({QString::fromUtf8(Title), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    holdBackKey([this] { FunExit(); });
    int_Handle_Num = 0;
    int_Subject = 0;
    int_QuestionType = 0;
    int_Choose_Answer = 0;
    int_Juge_Answer = 0;
    int_Has_Recording = 0;
    str_Exam_Explain.clear();
    str_Exam_Knowledge.clear();
    movie_NextBtn = ViewKit::FunCaptionButton(this, {80, Var_Basic::Screen_Show_Height - NextAboveBottom},
                                              QStringLiteral("下一步"), this, [this] { FunShowNextExam(); });
    // Wiring puts each clip on frame 1, so it has to come before the layout, which ends by setting
    // the frames of what is chosen. The other way round, the preset type and answer would look
    // unchosen.
    FunWireControls();
    FunShowFaceLayout();
    if (DisplayObject *sign = part(Recording))
        sign->setVisible(false);
    FunShowPicture();
}

// Gives a clip its press look and its click. With pressLook the clip just follows the pointer
// between frames 1 and 2; without it, the frame after a press comes from the screen's fields, so a
// press that chose nothing leaves no false mark.
void Face_WK_ExamHandle::FunWireClip(MovieClip *clip, std::function<void()> onClick, bool pressLook)
{
    if (!clip)
        return;
    clip->setMouseChildren(false);
    clip->gotoAndStop(1);
    // The listeners hold a guarded pointer, so one that runs after the clip is destroyed does
    // nothing.
    const QPointer<MovieClip> shown = clip;
    if (pressLook) {
        for (const QString &on : {EventType::PressStart, EventType::PointerOver})
            clip->addEventListener(on, [shown](Event &) { if (shown) shown->gotoAndStop(2); }, this);
        for (const QString &off : {EventType::PressEnd, EventType::PointerOut})
            clip->addEventListener(off, [shown](Event &) { if (shown) shown->gotoAndStop(1); }, this);
    } else {
        // A choice looks chosen while pressed and shows what is chosen after.
        clip->addEventListener(EventType::PressStart, [shown](Event &) { if (shown) shown->gotoAndStop(2); }, this);
        clip->addEventListener(EventType::PressEnd, [this](Event &) { FunShowChosen(); }, this);
    }
    if (onClick)
        clip->addEventListener(EventType::Click, [onClick = std::move(onClick)](Event &) { onClick(); }, this);
}

void Face_WK_ExamHandle::FunWireControls()
{
    // Subjects count from 1 and the path list from 0; subject 0 means that none is chosen yet.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        FunWireClip(part<MovieClip>(SubjectButtons.at(subject - 1)), [this, subject] { FunShowSubject(subject); }, false);
    for (int code = 0; code < TypeCodes; ++code)
        FunWireClip(part<MovieClip>(typeButton(code)), [this, code] { FunShowQuestionType(code); }, false);
    for (int i = 0; i < ChooseAnswers; ++i)
        FunWireClip(part<MovieClip>(chooseButton(i)), [this, i] { FunShowChooseAnswer(i); }, false);
    for (int i = 0; i < JugeAnswers; ++i)
        FunWireClip(part<MovieClip>(jugeButton(i)), [this, i] { FunShowJugeAnswer(i); }, false);
    if (auto *record = part<MovieClip>(RecordingBtn)) {
        // No click is passed, since recording works on touch and release and not on a finished
        // tap.
        FunWireClip(record, {}, true);
        // A note lasts from the touch until its release anywhere.
        record->addEventListener(EventType::PointerDown, [this](Event &) { FunRecordingBtn(); }, this);
    }
    FunWireClip(part<MovieClip>(SoundBtn), [this] { FunSoundBtn(); }, false);
}

void Face_WK_ExamHandle::FunShowChosen()
{
    // A press can end after the screen was taken down, when there are no buttons left to set.
    if (m_removed || !screen())
        return;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        // With int_Subject at 0 no button matches, and all the subjects show as unchosen.
        if (auto *button = part<MovieClip>(SubjectButtons.at(subject - 1)))
            button->gotoAndStop(subject == int_Subject ? 2 : 1);
    }
    for (int code = 0; code < TypeCodes; ++code) {
        if (auto *button = part<MovieClip>(typeButton(code)))
            button->gotoAndStop(code == int_QuestionType ? 2 : 1);
    }
    for (int i = 0; i < ChooseAnswers; ++i) {
        if (auto *button = part<MovieClip>(chooseButton(i)))
            button->gotoAndStop(i == int_Choose_Answer ? 2 : 1);
    }
    for (int i = 0; i < JugeAnswers; ++i) {
        if (auto *button = part<MovieClip>(jugeButton(i)))
            button->gotoAndStop(i == int_Juge_Answer ? 2 : 1);
    }
    if (auto *sound = part<MovieClip>(SoundBtn)) {
        // A note being played keeps its running animation; the callback in FunSoundBtn() sets the
        // resting frame afterwards.
        if (!(mic_Recording && mic_Recording->isPlaying()))
            sound->gotoAndStop(int_Has_Recording == 1 ? 2 : 1);
    }
}

void Face_WK_ExamHandle::FunShowFaceLayout()
{
    // The subject and type buttons of a picture not yet given a subject.
    for (int code = 0; code < TypeCodes; ++code) {
        // All ten are hidden first, so that types of the previous subject do not stay on show
        // beside the new ones.
        if (DisplayObject *button = part(typeButton(code)))
            button->setVisible(false);
    }
    const QList<int> offered = FunQuestionTypes(int_Subject);
    for (int k = 0; k < offered.size(); ++k) {
        if (DisplayObject *button = part(typeButton(offered.at(k)))) {
            // The place follows the position in the list, not the code: for Math, code 8 is at k =
            // 4 and starts the second row at (135, 68).
            button->setPos(FunTypePosition(k));
            button->setVisible(true);
        }
    }
    FunRefreshType();
}

// --- the picture --------------------------------------------------------------

void Face_WK_ExamHandle::FunShowPicture()
{
    const int k = int_Handle_Num;
    DisplayObject *holder = part(Detail);
    // With an empty batch nothing is drawn, the next button does nothing either, and leaving sends
    // no request.
    if (!holder || k < 0 || k >= batchCount())
        return;
    const QImage image = V::WK_HandlePat_Picture.value(k);
    // A picture that did not load has no size to fit.
    num_NowPicture_ZoomRatio = image.width() > 0 && image.height() > 0
                                   ? std::min(PictureWidth / image.width(), PictureHeight / image.height())
                                   : 1;
    // A 1200 by 400 picture has ratios 0.5 and 0.65; the smaller one fits both ways and gives 600
    // by 200. The corner is then (20, 50), which centres it in the 600 by 260 area. A picture
    // smaller than the area is enlarged by the same rule.
    const double shownWidth = image.width() * num_NowPicture_ZoomRatio;
    const double shownHeight = image.height() * num_NowPicture_ZoomRatio;
    const QPointF corner(PictureLeft + (PictureWidth - shownWidth) / 2, PictureTop + (PictureHeight - shownHeight) / 2);
    auto *picture = new Bitmap(image);
    picture->setSmoothing(true);
    picture->setScaleXY(num_NowPicture_ZoomRatio);
    picture->setPos(corner);
    holder->addChild(picture);
    bitmap_Picture = picture;
    // The strokes are read for the width as shown, not the image's own, and placed at the same
    // corner, so they lie over the parts they belong to. They are added after the picture to stand
    // above it.
    MovieClip *strokes = Ass_ApplyMovie::FunAssMovie(Ass_ApplyMovie::FunReadGestures(V::WK_HandlePat_Gestures.value(k), shownWidth));
    strokes->setPos(corner);
    holder->addChild(strokes);
    movie_Apply = strokes;
}

void Face_WK_ExamHandle::FunRemovePicture()
{
    // Either layer may be missing, as when no picture was drawn, so each is checked by itself.
    for (QPointer<DisplayObject> layer : {QPointer<DisplayObject>(bitmap_Picture), QPointer<DisplayObject>(movie_Apply)}) {
        if (!layer)
            continue;
        layer->removeFromParent();
        layer->destroyLater();
    }
    bitmap_Picture = nullptr;
    movie_Apply = nullptr;
}

// --- choosing -----------------------------------------------------------------

void Face_WK_ExamHandle::FunShowSubject(int subject)
{
    if (!m_shown || m_removed || m_sending || subject == int_Subject || subject < 1 || subject > WK_Subject::Count)
        return;
    // The type goes back to 0 because the new subject may not offer the old one. A note already
    // recorded is kept, and can be played or sent again once a type that takes notes is chosen.
    int_Subject = subject;
    int_QuestionType = 0;
    int_Choose_Answer = 0;
    int_Juge_Answer = 0;
    FunShowFaceLayout();
}

void Face_WK_ExamHandle::FunShowQuestionType(int type)
{
    // The list is checked as well as the button's visibility, so a direct call cannot set a type
    // the subject lacks, such as 8 for Language.
    if (!m_shown || m_removed || m_sending || type == int_QuestionType || !FunQuestionTypes(int_Subject).contains(type))
        return;
    int_QuestionType = type;
    FunRefreshType();
}

void Face_WK_ExamHandle::FunRefreshType()
{
    // Every change of type puts a choice back to the first button.
    int_Choose_Answer = 0;
    int_Juge_Answer = 0;
    // Answer buttons and note controls exclude each other: the answer holder is hidden for a note
    // type, and inside it only the buttons of type 0 or type 1 are shown.
    const bool note = takesNote(int_QuestionType);
    if (DisplayObject *answers = part(Answer))
        answers->setVisible(!note);
    for (int i = 0; i < ChooseAnswers; ++i) {
        if (DisplayObject *button = part(chooseButton(i)))
            button->setVisible(int_QuestionType == 0);
    }
    for (int i = 0; i < JugeAnswers; ++i) {
        if (DisplayObject *button = part(jugeButton(i)))
            button->setVisible(int_QuestionType == 1);
    }
    if (DisplayObject *record = part(RecordingBtn))
        record->setVisible(note);
    if (DisplayObject *sound = part(SoundBtn))
        sound->setVisible(note);
    FunShowChosen();
}

void Face_WK_ExamHandle::FunShowChooseAnswer(int index)
{
    // The answer can change only while its own type is chosen, so a call for the other type leaves
    // the stored index alone.
    if (!m_shown || m_removed || m_sending || int_QuestionType != 0 || index == int_Choose_Answer || index < 0
        || index >= ChooseAnswers)
        return;
    int_Choose_Answer = index;
    FunShowChosen();
}

void Face_WK_ExamHandle::FunShowJugeAnswer(int index)
{
    if (!m_shown || m_removed || m_sending || int_QuestionType != 1 || index == int_Juge_Answer || index < 0
        || index >= JugeAnswers)
        return;
    int_Juge_Answer = index;
    FunShowChosen();
}

// --- the note -------------------------------------------------------------------

void Face_WK_ExamHandle::FunRecordingBtn()
{
    // A touch is ignored while a tip is open or a recording is already running, so there is one
    // recorder at a time.
    if (!m_shown || m_removed || m_sending || m_recording || sprite_Tips || !takesNote(int_QuestionType))
        return;
    // A new recording replaces the picture's earlier note.
    FunDropRecorder();
    // Cleared before the start, so a failed start does not leave the mark of the note just
    // dropped.
    int_Has_Recording = 0;
    auto *recorder = new Ass_MicRecord;
    // Kept in the field before the start is tried, because the failure path frees the recorder
    // through that field.
    mic_Recording = recorder;
    if (!recorder->recordStart(RecordMinSeconds, RecordTimeoutSeconds)) {
        // Without a microphone there is no note to count, play or upload.
        FunDropRecorder();
        FunRefreshType();
        FunShowTips(QString::fromUtf8(NoMicrophoneTips));
        return;
    }
    m_recording = true;
    if (DisplayObject *sign = part(Recording))
        sign->setVisible(true);
    if (auto *sound = part<MovieClip>(SoundBtn))
        sound->gotoAndStop(1);
    Stage *stage = this->stage() ? this->stage() : Stage::instance();
    // The release is listened for on the stage's root, since the finger may have slid off the
    // button before it lifts.
    if (DisplayObject *root = stage ? stage->root() : nullptr) {
        m_releaseSource = root;
        m_releaseListener = root->addEventListener(EventType::PointerUp, [this](Event &) { FunRecordingUpBtn(); }, this);
    }
}

void Face_WK_ExamHandle::FunRecordingUpBtn()
{
    if (!m_recording)
        return;
    // Recording must be stopped before the refresh, which then shows the sound button on frame 2
    // because the note is marked as present.
    FunStopRecording();
    int_Has_Recording = 1;
    FunRefreshType();
}

// Ends a running recording but keeps the recorder, so the note can still be played or uploaded.
// The release listener is let go even when nothing is being recorded, which makes repeated calls
// harmless.
void Face_WK_ExamHandle::FunStopRecording()
{
    if (m_releaseListener && m_releaseSource)
        m_releaseSource->removeEventListener(m_releaseListener);
    m_releaseListener = 0;
    m_releaseSource = nullptr;
    if (!m_recording)
        return;
    m_recording = false;
    if (mic_Recording)
        mic_Recording->recordStop();
    if (screen()) {
        if (DisplayObject *sign = part(Recording))
            sign->setVisible(false);
    }
}

void Face_WK_ExamHandle::FunDropRecorder()
{
    if (Ass_MicRecord *recorder = mic_Recording) {
        // The field is emptied first, so anything set off by the stops below finds no current
        // recorder.
        mic_Recording = nullptr;
        recorder->playStop();
        recorder->recordStop();
        recorder->deleteLater();
    }
}

void Face_WK_ExamHandle::FunSoundBtn()
{
    if (!m_shown || m_removed || m_recording || int_Has_Recording != 1 || !mic_Recording)
        return;
    if (auto *sound = part<MovieClip>(SoundBtn))
        sound->gotoAndPlay(SoundPlaying);
    const QPointer<Face_WK_ExamHandle> self = this;
    // Playing may end after the screen has closed, hence the guarded pointer and the check for the
    // screen. The note flag is read at that moment, not when playing began.
    mic_Recording->playStart([self] {
        if (!self || !self->screen())
            return;
        if (auto *sound = self->part<MovieClip>(SoundBtn))
            sound->gotoAndStop(self->int_Has_Recording == 1 ? 2 : 1);
    });
}

// Hands the recorder over from the screen to its upload. Once the field is empty,
// FunDropRecorder() no longer reaches it, and the next picture can have a recorder of its own.
void Face_WK_ExamHandle::FunUploadNote()
{
    Ass_MicRecord *recorder = mic_Recording;
    mic_Recording = nullptr;
    if (!recorder)
        return;
    recorder->playStop();
    if (recorder->samples().isEmpty()) {
        // Nothing to send, so nothing would tell the recorder it is done.
        recorder->deleteLater();
        return;
    }
    // The upload goes on after the screen has gone; the recorder with it.
    const QPointer<Face_WK_ExamHandle> self = this;
    // The recorder itself is the context object, so the connection outlives this screen and still
    // frees the recorder. It is made before the upload starts so that an early signal is not
    // missed.
    connect(recorder, &Ass_MicRecord::uploadComplete, recorder, [self, recorder](bool ok) {
        recorder->deleteLater();
        if (!ok && self)
            self->FunVoiceUploadFailed();
    });
    // The picture's id is looked up by int_Handle_Num, so this has to run before the index moves
    // on.
    recorder->recordUpload(V::WK_HandlePat_Picture_Id.value(int_Handle_Num), Var_Basic::User_Id);
}

void Face_WK_ExamHandle::FunVoiceUploadFailed()
{
    if (m_removed || m_exited || !screen())
        return;
    FunShowTips(QString::fromUtf8(VoiceFailedTips));
}

// --- next, sending and leaving ----------------------------------------------------

void Face_WK_ExamHandle::FunStore(int index)
{
    // A batch filled elsewhere may hold shorter lists than its count.
    const qsizetype size = index + 1;
    // Writing at index 2 needs three entries; a shorter list is filled up with 0, and a longer one
    // is left as it is.
    for (QList<int> *list : {&V::WK_HandlePat_Subject, &V::WK_HandlePat_QuestionType, &V::WK_HandlePat_Answer}) {
        if (list->size() < size)
            list->resize(size, 0);
    }
    for (QStringList *list : {&V::WK_HandlePat_Explain, &V::WK_HandlePat_Knowledge}) {
        if (list->size() < size)
            list->resize(size);
    }
    V::WK_HandlePat_Subject[index] = int_Subject;
    V::WK_HandlePat_QuestionType[index] = int_QuestionType;
    V::WK_HandlePat_Answer[index] = FunAnswerOf(int_QuestionType, int_Choose_Answer, int_Juge_Answer);
    V::WK_HandlePat_Explain[index] = str_Exam_Explain;
    V::WK_HandlePat_Knowledge[index] = str_Exam_Knowledge;
}

void Face_WK_ExamHandle::FunShowNextExam()
{
    // After the last picture the index equals the batch count and this button does nothing more.
    // If that send failed, leaving the screen sends again.
    if (!m_shown || m_removed || m_exited || m_sending || m_recording || sprite_Tips
        || int_Handle_Num >= batchCount())
        return;
    // The subject is the one thing that must be chosen; the type and answer start at 0 and are
    // stored that way if left untouched.
    if (int_Subject == 0) {
        FunShowTips(QString::fromUtf8(NoSubjectTips));
        return;
    }
    FunRemovePicture();
    const int k = int_Handle_Num;
    FunStore(k);
    // A note recorded under a type that was then changed to one with a
    // fixed answer is not sent.
    if (int_Has_Recording == 1 && takesNote(int_QuestionType))
        FunUploadNote();
    else
        FunDropRecorder();
    // From here the index is also the number of pictures stored: after the third of three it is 3,
    // and the batch is sent.
    ++int_Handle_Num;
    if (int_Handle_Num < batchCount()) {
        // The two answer indices are not reset here because the layout call below does it through
        // FunRefreshType().
        int_Subject = 0;
        int_QuestionType = 0;
        int_Has_Recording = 0;
        str_Exam_Explain.clear();
        str_Exam_Knowledge.clear();
        FunShowFaceLayout();
        FunShowPicture();
        return;
    }
    FunUpData();
}

void Face_WK_ExamHandle::FunUpData()
{
    if (m_sending || m_removed)
        return;
    // Set before the request is made, so choices, the next button and leaving are all held off
    // until an answer comes.
    m_sending = true;
    Show_Loading::FunShow(QString::fromUtf8(Sending));
    const QPointer<Face_WK_ExamHandle> self = this;
    // The count passed covers the entries stored so far, 0 to int_Handle_Num - 1. Both callbacks
    // go through a guarded pointer, as the answer may come after the screen is gone.
    net_HandleExam = new Net_WK_HandleExam(
        int_Handle_Num,
        [self] {
            if (self)
                self->FunSendSucceeded();
        },
        [self] {
            if (self)
                self->FunSendFailed();
        },
        this);
}

void Face_WK_ExamHandle::FunSendSucceeded()
{
    // An answer counts only while a send is open, so one that arrives after FunRemove() changes
    // nothing.
    if (!m_sending || m_removed)
        return;
    m_sending = false;
    Show_Loading::FunRemove();
    FunDispatchExit();
}

void Face_WK_ExamHandle::FunSendFailed()
{
    if (!m_sending || m_removed)
        return;
    // Clearing the flag makes the screen usable again; the stored entries stay in the lists, and
    // leaving sends them once more.
    m_sending = false;
    Show_Loading::FunRemove();
    FunShowTips(QString::fromUtf8(SendFailedTips));
}

void Face_WK_ExamHandle::FunExit()
{
    if (!m_shown || m_removed || m_exited || m_sending)
        return;
    // With a tip open, the back key or arrow closes just the tip; a second press leaves.
    if (sprite_Tips) {
        FunRemoveTips();
        return;
    }
    FunStopRecording();
    // Nothing has been stored yet, so there is nothing to send. On the third picture the value is
    // 2, and the first two are sent before the screen exits.
    if (int_Handle_Num == 0) {
        FunDispatchExit();
        return;
    }
    // The picture on show and its note are not sent.
    FunUpData();
}

void Face_WK_ExamHandle::FunDispatchExit()
{
    if (m_exited || m_removed)
        return;
    // Set before the event goes out, so a listener that calls back into the screen cannot cause a
    // second exit.
    m_exited = true;
    dispatchEvent(FaceEvent::FunExit);
}

// --- tips -------------------------------------------------------------------------

void Face_WK_ExamHandle::FunShowTips(const QString &text, std::function<void()> over)
{
    if (m_removed)
        return;
    if (sprite_Tips) {
        // A note's failed upload may come while another tip is open; each
        // is told in turn.
        m_waitingTips.append({text, std::move(over)});
        return;
    }
    fun_TipsOver = std::move(over);
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, [this] { FunRemoveTips(); },
                                       [this] { FunRemoveTips(); });
}

void Face_WK_ExamHandle::FunRemoveTips()
{
    if (!sprite_Tips)
        return;
    // The tip goes before its follow-up runs, so the follow-up can open a tip of its own instead
    // of joining the queue.
    ViewKit::FunTakeDown(sprite_Tips, this);
    holdBackKey([this] { FunExit(); });
    // The stored function is emptied before it is called; otherwise clearing it afterwards would
    // wipe out one set by a new tip.
    if (const std::function<void()> over = std::exchange(fun_TipsOver, {}))
        over();
    // If the follow-up opened a tip, the waiting ones stay queued until that one closes. They are
    // shown in the order they came.
    if (!m_waitingTips.isEmpty() && !sprite_Tips) {
        auto [text, next] = m_waitingTips.takeFirst();
        FunShowTips(text, std::move(next));
    }
}

// --- closing ----------------------------------------------------------------------

void Face_WK_ExamHandle::FunRemove()
{
    if (m_removed)
        return;
    FunStopRecording();
    // Set before the parts are taken down, so late presses, answers and tips turn back at their
    // guards.
    m_removed = true;
    // The send callbacks will now be ignored, so the loading notice has to be removed here.
    if (m_sending) {
        m_sending = false;
        Show_Loading::FunRemove();
    }
    if (DisplayObject *root = screen()) {
        // This list has to match what FunWireControls() wires; a control added there needs its
        // path here to lose its listeners.
        QStringList wired = SubjectButtons;
        wired << RecordingBtn << SoundBtn;
        for (int code = 0; code < TypeCodes; ++code)
            wired << typeButton(code);
        for (int i = 0; i < ChooseAnswers; ++i)
            wired << chooseButton(i);
        for (int i = 0; i < JugeAnswers; ++i)
            wired << jugeButton(i);
        for (const QString &name : std::as_const(wired)) {
            if (DisplayObject *object = root->findByPath(name))
                object->removeEventListeners(this);
        }
    }
    // This frees just the recorder the screen still holds; those already handed to an upload carry
    // on.
    FunDropRecorder();
    FunRemovePicture();
    m_waitingTips.clear();
    ViewKit::FunTakeDown(sprite_Tips, this);
    if (MovieClip *next = movie_NextBtn) {
        movie_NextBtn = nullptr;
        next->removeEventListeners(this);
        next->removeFromParent();
        next->destroyLater();
    }
    // Comes last because the steps above still look up parts through the built screen.
    takeDownScreen();
}
