/*
 * Takes the pupil through the questions of the Pat_Exam_ arrays one by one, marks the answers and
 * uploads the marks at the end or on leaving. int_Now_Answer is the index of the question on show
 * and also the number already finished, so the upload sends the entries before it. An answer goes
 * from FunChoose through a pause timer to FunNextExam, and after the last question to FunRunOver
 * and FunUpload. The flags m_ending, m_deleting, m_exited and m_removed decide which taps, timers
 * and replies still count. Deleting shortens the shared arrays and the marks together, so their
 * indexes keep matching.
 */
#include "DivozOdedur/Face/RedoScreen.h"

#include "DivozOdedur/Net/Net_WK_DeletePatExam.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Public/Ass/Ass_ApplyMovie.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"

#include <algorithm>

namespace {
using V = Var_DivozOdedur;

const QString PictureHolder = QStringLiteral("mc_Picture");
const QString Judge = QStringLiteral("mc_Juge");
const QString Cover = QStringLiteral("mc_Isolation");
const QString SoundButton = QStringLiteral("mc_Sound");
const QString DeleteButton = QStringLiteral("btn_Delete");
const QString ShowAnswer = QStringLiteral("mc_Answer2.mc_ShowAnswer");
// The panel number is the index here and also the digit in the part's name, so the panel
// constants, this array and the symbol's parts have to agree.
constexpr int ChoiceButtons[] = {4, 2, 2}; // per panel
constexpr int RetryButton = 0;

QString panelPath(int panel)
{
    return QStringLiteral("mc_Answer%1").arg(panel);
}
} // namespace

RedoScreen::RedoScreen(DisplayObject *parent)
    : SymbolScreen(parent)
{
    timer_UseTime = new ClockTimer(UseClockMs, true, this);
    timer_NextExam_Waiting1 = new ClockTimer(RightPauseMs, true, this);
    timer_NextExam_Waiting2 = new ClockTimer(WrongPauseMs, true, this);
    connect(timer_UseTime, &ClockTimer::timeout, this, &RedoScreen::FunTick);
    // Both pauses lead to the same step; which one runs decides how long the judgement stays on
    // show.
    connect(timer_NextExam_Waiting1, &ClockTimer::timeout, this, &RedoScreen::FunNextExam);
    connect(timer_NextExam_Waiting2, &ClockTimer::timeout, this, &RedoScreen::FunNextExam);
}

// --- rules ------------------------------------------------------------------

int RedoScreen::FunPanelOf(int questionType)
{
    // Types other than 0 and 1 fall through to self-marking, including the -1 that callers pass
    // for a question without a type.
    if (questionType == 0)
        return ChoicePanel;
    if (questionType == 1)
        return TrueFalsePanel;
    return SelfMarkPanel;
}

PatSituationData RedoScreen::FunResultData(int useTime, int nowAnswer, const QList<int> &ids, const QList<int> &marks)
{
    PatSituationData data;
    data.usetime = useTime;
    // Never more than there are ids. With nowAnswer 2, ids 11, 12, 13 and the first two marks
    // right and wrong, the result holds ids 11 and 12, results 1 and 0, and examnum 2.
    const int count = int(std::clamp<qsizetype>(nowAnswer, 0, ids.size()));
    for (int i = 0; i < count; ++i) {
        data.examid.append(ids.at(i));
        data.examresult.append(marks.value(i) == RightMark ? 1 : 0);
    }
    data.examnum = count;
    return data;
}

void RedoScreen::FunApplyDeletion(int k, QList<int> &marks)
{
    if (k < 0 || k >= V::Pat_Exam_Num)
        return;
    const int subject = V::WK_Pat_ShowSubject;
    // The pass flag is read before the question is removed; afterwards index k belongs to the next
    // one.
    if (V::Pat_Exam_Pass.value(k) == 1)
        --V::FunPatPassNum(subject);
    --V::FunPatTotalNum(subject);
    V::FunRemovePatExam(k);
    // The mark goes with its question, or the marks behind it would be uploaded under the wrong
    // ids.
    if (k < marks.size())
        marks.removeAt(k);
}

RedoScreen::BoxFit RedoScreen::FunFitInBox(QSizeF size, const QRectF &box)
{
    // A picture that did not load has no size to fit.
    if (size.width() <= 0 || size.height() <= 0)
        return {1, box.topLeft()};
    // The smaller ratio lets both sides fit. A 400 by 200 picture in a 200 by 200 box gets 0.5, is
    // shown 200 by 100 and starts 50 below the box's top. Small pictures are enlarged, as the
    // ratio may exceed 1.
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF shown = size * scale;
    return {scale, {box.x() + (box.width() - shown.width()) / 2, box.y() + (box.height() - shown.height()) / 2}};
}

// --- opening ----------------------------------------------------------------

int RedoScreen::questionCount() const
{
    // A negative count gives 0, and a count beyond the ids is cut to what they hold.
    return int(std::clamp<qsizetype>(V::Pat_Exam_Num, 0, V::Pat_Exam_Id.size()));
}

void RedoScreen::holdLeaveKey()
{
    holdBackKey([this] { FunLeave(); });
}

void RedoScreen::FunShow(const RedoProgress &progress)
{
    // An instance is good for one showing; after FunRemove it does not open again.
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildFace();
    holdLeaveKey();
    const int count = questionCount();
    int_Use_Time = std::max(progress.usetime, 0);
    // Progress of 7 in a batch of 5 becomes 5, which takes the branch for a finished batch below.
    int_Now_Answer = std::clamp(progress.nowanswer, 0, count);
    arr_Answer_Result = progress.answerresult;
    // From here the list has one mark per question, so writing at the current index stays in
    // range. Missing marks are filled with 0 and surplus ones dropped.
    arr_Answer_Result.resize(count, 0);
    int_HasOver = 0;
    layOut();
    FunWirePanels();
    if (auto *sound = part<MovieClip>(SoundButton)) {
        sound->setMouseChildren(false);
        sound->gotoAndStop(1);
        sound->addEventListener(EventType::Click, [this](Event &) { FunPlaySound(); }, this);
    }
    if (DisplayObject *remove = part(DeleteButton))
        remove->addEventListener(EventType::Click, [this](Event &) { FunDelete(); }, this);
    timer_UseTime->start();
    if (int_Now_Answer >= count) {
        // Nothing left to show: the batch ends as after its last question.
        for (int panel = ChoicePanel; panel <= SelfMarkPanel; ++panel) {
            if (DisplayObject *shown = part(panelPath(panel)))
                shown->setVisible(false);
        }
        for (const QString &name : {Judge, Cover, SoundButton}) {
            if (DisplayObject *object = part(name))
                object->setVisible(false);
        }
        showTitle(QString());
        FunRunOver();
        return;
    }
    FunShowExam();
}

void RedoScreen::FunWirePanels()
{
    for (int panel = ChoicePanel; panel <= SelfMarkPanel; ++panel) {
        for (int i = 0; i < ChoiceButtons[panel]; ++i)
            FunWireButton(chooseButton(panel, i), panel, i);
    }
    if (auto *toggle = part<MovieClip>(ShowAnswer)) {
        toggle->setMouseChildren(false);
        toggle->addEventListener(EventType::Click, [this](Event &) { FunToggleAnswer(); }, this);
    }
}

MovieClip *RedoScreen::chooseButton(int panel, int index) const
{
    // Panel 1 and index 0 give "mc_Answer1.mc_Choose0". FunRemove builds the same paths to unhook
    // the listeners, so the two must change together.
    return part<MovieClip>(panelPath(panel) + QStringLiteral(".mc_Choose%1").arg(index));
}

void RedoScreen::FunWireButton(MovieClip *button, int panel, int index)
{
    if (!button)
        return;
    button->setMouseChildren(false);
    // The listener holds a guarded pointer, since the button may be gone by the time an event is
    // handled.
    const QPointer<MovieClip> clip = button;
    button->addEventListener(EventType::PressStart, [this, clip](Event &) {
        // The pressed look appears only when a tap would count.
        if (clip && takesAnswers())
            clip->gotoAndStop(2);
    }, this);
    button->addEventListener(EventType::PressEnd, [this, clip, panel](Event &) {
        // A chosen option keeps its pressed look until the next question.
        if (clip && !(int_Has_Choose == 1 && panel != SelfMarkPanel))
            clip->gotoAndStop(1);
    }, this);
    button->addEventListener(EventType::Click, [this, panel, index](Event &) { FunChoose(panel, index); }, this);
}

// --- questions --------------------------------------------------------------

void RedoScreen::FunShowExam()
{
    const int k = int_Now_Answer;
    if (m_removed || k < 0 || k >= questionCount())
        return;
    int_Has_Choose = 0;
    showTitle(QStringLiteral("%1/%2").arg(k + 1).arg(questionCount()));

    if (DisplayObject *holder = part(PictureHolder)) {
        // Without a picture at this index the image is null, its sides are 0, and FunFitInBox
        // leaves the holder at scale 1.
        const QImage image = V::Pat_Exam_Picture.value(k);
        const double w = image.width();
        const double h = image.height();
        auto *picture = new Bitmap(image);
        MovieClip *strokes = Ass_ApplyMovie::FunAssMovie(
            Ass_ApplyMovie::FunReadGestures(V::Pat_Exam_Gestures.value(k), w));
        QSizeF size(w, h);
        if (turnsPicture()) {
            // A quarter turn clockwise about the top-left corner, moved back
            // into view: the picture's top edge runs down the right side.
            for (DisplayObject *layer : {static_cast<DisplayObject *>(picture), static_cast<DisplayObject *>(strokes)}) {
                // The turn takes a point (x, y) to (-y, x), and the move by h makes it (h - y, x).
                // For 300 by 200, the top-left corner lands at (200, 0) and the bottom-left at (0,
                // 0).
                layer->setRotation(90);
                layer->setPos(h, 0);
            }
            // The sides swap with the turn, and the fit below must use the turned size.
            size = QSizeF(h, w);
        }
        // The picture is added before the strokes, so the strokes lie over it.
        holder->addChild(picture);
        holder->addChild(strokes);
        bitmap_Picture = picture;
        movie_Apply = strokes;
        const BoxFit fit = FunFitInBox(size, pictureBox());
        // Scale and place go on the holder, not on the layers, so the strokes stay aligned with
        // the picture.
        holder->setScaleXY(fit.scale);
        holder->setPos(fit.corner);
    }

    // The parts are reused from question to question, so pressed looks, judgement marks and the
    // cover are cleared here before the next panel shows.
    for (int panel = ChoicePanel; panel <= TrueFalsePanel; ++panel) {
        for (int i = 0; i < ChoiceButtons[panel]; ++i) {
            if (MovieClip *button = chooseButton(panel, i))
                button->gotoAndStop(1);
        }
    }
    for (int i = 0; i < ChoiceButtons[ChoicePanel]; ++i) {
        if (MovieClip *button = chooseButton(ChoicePanel, i)) {
            if (DisplayObject *mark = button->childByName(Judge))
                mark->setVisible(false);
        }
    }
    for (int i = 0; i < ChoiceButtons[SelfMarkPanel]; ++i) {
        if (MovieClip *button = chooseButton(SelfMarkPanel, i))
            button->gotoAndStop(1);
    }
    for (const QString &name : {Judge, Cover}) {
        if (DisplayObject *object = part(name))
            object->setVisible(false);
    }
    if (auto *toggle = part<MovieClip>(ShowAnswer))
        toggle->gotoAndStop(1);
    // Needs both the success flag and a note; FunPlaySound checks them again, as the arrays could
    // change in between.
    if (DisplayObject *sound = part(SoundButton))
        sound->setVisible(V::Pat_Exam_Sound_Success.value(k) == 1 && V::Pat_Exam_Sound.value(k));
    FunShowPanel(FunPanelOf(V::Pat_Exam_QuestionType.value(k, -1)));
}

void RedoScreen::FunShowPanel(int shown)
{
    for (int panel = ChoicePanel; panel <= SelfMarkPanel; ++panel) {
        if (DisplayObject *object = part(panelPath(panel)))
            object->setVisible(panel == shown);
    }
}

void RedoScreen::FunRemoveExam()
{
    // This can run inside a button's click, as self-marking goes straight on to the next question.
    // The layers therefore leave the display at once but are destroyed later.
    for (QPointer<DisplayObject> layer : {QPointer<DisplayObject>(bitmap_Picture), QPointer<DisplayObject>(movie_Apply)}) {
        if (!layer)
            continue;
        layer->setRotation(0);
        layer->removeFromParent();
        layer->destroyLater();
    }
    bitmap_Picture = nullptr;
    movie_Apply = nullptr;
}

// --- answering --------------------------------------------------------------

bool RedoScreen::takesAnswers() const
{
    // One gate for choosing, toggling the strokes and deleting. The cover is visible from an
    // answer until the next question, so these are refused during the pause.
    const DisplayObject *cover = screen() ? screen()->findByPath(Cover) : nullptr;
    return m_shown && !m_removed && !m_exited && !m_ending && !m_deleting && int_HasOver == 0 && !deleteConfirmOpen()
        && !(cover && cover->isVisible()) && int_Now_Answer >= 0 && int_Now_Answer < questionCount();
}

void RedoScreen::FunChoose(int panel, int index)
{
    const int k = int_Now_Answer;
    // A tap from a panel that does not belong to the current question's type is dropped.
    if (!takesAnswers() || panel != FunPanelOf(V::Pat_Exam_QuestionType.value(k, -1)))
        return;
    if (panel == SelfMarkPanel) {
        // Here the pupil judges: button 1 means right, the other wrong. There is nothing to show
        // afterwards, so no pause follows.
        arr_Answer_Result[k] = index == 1 ? RightMark : WrongMark;
        FunNextExam();
        return;
    }
    // A second tap is refused by this flag even where the screen has no cover part.
    if (int_Has_Choose == 1 || index < 0 || index >= ChoiceButtons[panel])
        return;
    int_Has_Choose = 1;
    if (DisplayObject *cover = part(Cover))
        cover->setVisible(true);
    if (MovieClip *button = chooseButton(panel, index))
        button->gotoAndStop(2);
    // An answer outside the panel's buttons makes every tap wrong.
    const int answer = V::Pat_Exam_Answer.value(k, -1);
    const bool right = index == answer;
    arr_Answer_Result[k] = right ? RightMark : WrongMark;
    if (auto *judge = part<MovieClip>(Judge)) {
        judge->setVisible(true);
        judge->gotoAndStop(right ? 1 : 2);
    }
    // With answer 2 and a tap on 0, button 0 keeps its pressed look and button 2 shows the mark.
    // On the true/false panel the judgement alone tells the answer.
    if (!right && panel == ChoicePanel && answer >= 0 && answer < ChoiceButtons[ChoicePanel]) {
        if (MovieClip *rightButton = chooseButton(ChoicePanel, answer)) {
            if (DisplayObject *mark = rightButton->childByName(Judge))
                mark->setVisible(true);
        }
    }
    (right ? timer_NextExam_Waiting1 : timer_NextExam_Waiting2)->start();
}

void RedoScreen::FunToggleAnswer()
{
    if (!takesAnswers() || !movie_Apply)
        return;
    // Frame 1 goes with strokes on show and frame 2 with strokes hidden, which is why FunShowExam
    // puts the toggle back to 1 for its new strokes.
    const bool hide = movie_Apply->isVisible();
    movie_Apply->setVisible(!hide);
    if (auto *toggle = part<MovieClip>(ShowAnswer))
        toggle->gotoAndStop(hide ? 2 : 1);
}

void RedoScreen::FunStopPause()
{
    timer_NextExam_Waiting1->stop();
    timer_NextExam_Waiting2->stop();
}

void RedoScreen::FunNextExam()
{
    // A pause that runs out after the upload has begun must not move the index.
    if (m_removed || m_ending || int_HasOver == 1)
        return;
    FunStopPause();
    // In a batch of 5, the step after index 4 gives 5: no question is left, and 5 is then the
    // number of answers to upload.
    ++int_Now_Answer;
    if (int_Now_Answer < questionCount()) {
        FunRemoveExam();
        FunShowExam();
        return;
    }
    FunRunOver();
}

void RedoScreen::FunRunOver()
{
    // Tells a batch worked to its end from one left early, as FunLeave uploads without setting it.
    int_HasOver = 1;
    timer_UseTime->stop();
    FunStopPause();
    FunStopSound();
    FunUpload();
}

// --- upload -----------------------------------------------------------------

void RedoScreen::FunUpload()
{
    // Stays set after a failed upload too, so the question underneath takes no answers and the
    // message's two choices lead on.
    m_ending = true;
    data_Upload = FunResultData(int_Use_Time, int_Now_Answer, V::Pat_Exam_Id, arr_Answer_Result);
    const QPointer<RedoScreen> self = this;
    data_Upload.funsuccess = [self] {
        if (self)
            self->FunUploadSucceeded();
    };
    data_Upload.funfailure = [self] {
        if (self)
            self->FunUploadFailed();
    };
    // Set before the request is created, so a reply counts from the first moment. The first reply
    // clears it and a later one is ignored.
    m_uploadOut = true;
    Show_Loading::FunShow(QString::fromUtf8(Uploading));
    net_Upload = new Net_WK_PatSituation(data_Upload, this);
}

void RedoScreen::FunUploadSucceeded()
{
    if (!m_uploadOut || m_removed)
        return;
    m_uploadOut = false;
    Show_Loading::FunRemove();
    FunExit();
}

void RedoScreen::FunUploadFailed()
{
    if (!m_uploadOut || m_removed)
        return;
    m_uploadOut = false;
    Show_Loading::FunRemove();
    FunShowUploadTips();
}

void RedoScreen::FunShowUploadTips()
{
    if (sprite_Tips)
        return;
    const auto leave = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        // Marks that never reached the server end no batch: the controller
        // goes back to the overview instead of on to a one-key run's next entry.
        int_HasOver = 0;
        FunExit();
    };
    sprite_Tips = ViewKit::FunOpenTips(
        this, {QString::fromUtf8(UploadFailedTips), 2, {QStringLiteral("重  试"), QStringLiteral("离  开")}},
        [this, leave] {
            // The choice is read before the take-down, while the message can still be asked.
            const bool retry = sprite_Tips && sprite_Tips->int_Choose_Btn == RetryButton;
            if (!retry) {
                leave();
                return;
            }
            ViewKit::FunTakeDown(sprite_Tips, this);
            // The back key goes to FunLeave again, which ignores it as long as the repeated upload
            // is under way.
            holdLeaveKey();
            FunUpload();
        },
        // The back key leaves.
        leave);
}

// --- leaving and turning --------------------------------------------------------

void RedoScreen::FunLeave()
{
    if (!m_shown || m_removed || m_exited || m_ending || m_deleting)
        return;
    // With the delete question open, the back key closes just that and stays on the screen.
    if (deleteConfirmOpen()) {
        FunCloseDelete();
        return;
    }
    FunStopPause();
    // Before the first question is finished there are no marks to send, so the screen leaves
    // without an upload.
    if (int_Now_Answer == 0) {
        FunExit();
        return;
    }
    FunUpload();
}

void RedoScreen::FunTurnScreen()
{
    if (!m_shown || m_removed || m_exited || m_ending || m_deleting)
        return;
    // The pause is stopped before the event goes out, so the question cannot move on while the
    // owner handles the turn.
    FunStopPause();
    dispatchEvent(FaceEvent::FunTurn);
}

void RedoScreen::FunExit()
{
    if (m_exited || m_removed)
        return;
    // Set before dispatching, so a listener that calls back into this screen cannot cause a second
    // exit event.
    m_exited = true;
    dispatchEvent(FaceEvent::FunExit);
}

// --- voice note ---------------------------------------------------------------

void RedoScreen::FunPlaySound()
{
    const int k = int_Now_Answer;
    if (!m_shown || m_removed || int_HasOver == 1)
        return;
    FunStopSound();
    const std::shared_ptr<Sound> note = V::Pat_Exam_Sound.value(k);
    if (V::Pat_Exam_Sound_Success.value(k) != 1 || !note || note->isNull())
        return;
    // Marks the playing note as this screen's own. The end callback checks it and leaves the
    // button alone once FunStopSound has cleared it.
    int_Has_PlaySound = 1;
    if (auto *button = part<MovieClip>(SoundButton))
        button->gotoAndPlay(2);
    const QPointer<RedoScreen> self = this;
    Ass_Play_Sound::FunStartPlaySound({1, {*note}, {1}, [self] {
        if (!self || self->int_Has_PlaySound == 0)
            return;
        self->int_Has_PlaySound = 0;
        if (auto *button = self->part<MovieClip>(SoundButton))
            button->gotoAndStop(1);
    }});
}

void RedoScreen::FunStopSound()
{
    if (int_Has_PlaySound == 0)
        return;
    // Only a note of this screen is stopped, never another screen's sound.
    int_Has_PlaySound = 0;
    // The flag is already 0 here, so an end callback run by the stop returns at once.
    Ass_Play_Sound::FunStopPlaySound();
    if (screen()) {
        if (auto *button = part<MovieClip>(SoundButton))
            button->gotoAndStop(1);
    }
}

// --- deleting ---------------------------------------------------------------

void RedoScreen::FunDelete()
{
    if (!takesAnswers())
        return;
    openDeleteConfirm();
}

void RedoScreen::FunCloseDelete()
{
    closeDeleteConfirm();
    holdLeaveKey();
}

void RedoScreen::FunConfirmDelete()
{
    if (!deleteConfirmOpen())
        return;
    // Closed before the checks, so the question disappears even when the deletion is then refused.
    FunCloseDelete();
    const int k = int_Now_Answer;
    if (m_removed || m_ending || m_deleting || k < 0 || k >= questionCount())
        return;
    FunStopPause();
    // Holds off answers, leaving, turning and a second deletion until the reply, so int_Now_Answer
    // still names the same question in FunDeleteSucceeded.
    m_deleting = true;
    const QPointer<RedoScreen> self = this;
    Show_Loading::FunShow(QString::fromUtf8(Deleting));
    net_Delete = new Net_WK_DeletePatExam(
        V::Pat_Exam_Id.value(k),
        [self] {
            if (self)
                self->FunDeleteSucceeded();
        },
        [self] {
            if (self)
                self->FunDeleteFailed();
        },
        this);
}

void RedoScreen::FunDeleteSucceeded()
{
    if (!m_deleting || m_removed)
        return;
    m_deleting = false;
    Show_Loading::FunRemove();
    const int k = int_Now_Answer;
    FunApplyDeletion(k, arr_Answer_Result);
    // The index is not raised, because the next question has moved into the gap: deleting index 2
    // of 5 leaves 4, with the former index 3 now at 2. Deleting the last one leaves nothing at k,
    // and the batch ends.
    if (k < questionCount()) {
        FunRemoveExam();
        FunShowExam();
        return;
    }
    FunRunOver();
}

void RedoScreen::FunDeleteFailed()
{
    if (!m_deleting || m_removed)
        return;
    // The arrays and marks are untouched, and the same question takes answers again.
    m_deleting = false;
    Show_Loading::FunRemove();
}

// --- clock ------------------------------------------------------------------

void RedoScreen::FunTick()
{
    if (m_removed || int_HasOver == 1)
        return;
    ++int_Use_Time;
    // Started anew by each tick, so the count ends by itself once the batch is over or the screen
    // removed.
    timer_UseTime->start();
}

// --- closing ----------------------------------------------------------------

void RedoScreen::FunRemove()
{
    if (m_removed)
        return;
    timer_UseTime->stop();
    FunStopPause();
    FunStopSound();
    // Set before the parts go, so a late reply or timer finds the screen closed and returns.
    m_removed = true;
    if (DisplayObject *root = screen()) {
        // The listeners are removed by path while the screen still stands; after takeDownScreen()
        // the parts could not be looked up.
        QList<QString> wired = {SoundButton, DeleteButton, ShowAnswer};
        for (int panel = ChoicePanel; panel <= SelfMarkPanel; ++panel) {
            for (int i = 0; i < ChoiceButtons[panel]; ++i)
                wired.append(panelPath(panel) + QStringLiteral(".mc_Choose%1").arg(i));
        }
        for (const QString &name : std::as_const(wired)) {
            if (DisplayObject *object = root->findByPath(name))
                object->removeEventListeners(this);
        }
    }
    FunRemoveExam();
    ViewKit::FunTakeDown(sprite_Tips, this);
    closeDeleteConfirm();
    takeDownScreen();
}
