/*
 * Drives a dictation as a chain of callbacks: FunStartListenWord stops the earlier word and plays
 * a prompt, the prompt's end starts the answer wait, the wait's end opens knock detection, and a
 * knock or a single tap goes on through FunNextWord. The run's words lie in parallel arrays read
 * with int_Listen_Num, which is both the current index and the number of words stepped past.
 * Callbacks can arrive late, so these stages check m_Ended and their own flag or prompt number
 * before acting. A run ends in FunShowAnswerOver, which hands over the record, or in FunRemove,
 * which dispatches nothing.
 */
#include "LanguageListen/Face/Face_LL_Dictation.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Face/Face_LL_Dictation_Over.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Clock.h"
#include "Platform/Event.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_KnnSound.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

using V = Var_LanguageListen;

const QString StartTips = QStringLiteral("mc_Tips");
const QString Countdown = QStringLiteral("mc_Tips.mc_Time");
const QString StartButton = QStringLiteral("mc_Tips.btn_Start");
const QString PromptArea = QStringLiteral("mc_Show");
const QString SoundIcon = QStringLiteral("mc_Show.mc_Sound");
const QString NextTips = QStringLiteral("mc_Next_Tips");
const QString Counter = QStringLiteral("txt_DoNum");
const QString TapSurface = QStringLiteral("mc_Isolation");

} // namespace

// The timers and the knock detector are made here and not in FunShow, because FunRemove uses them
// without a null check and may be called on a screen that was not shown.
Face_LL_Dictation::Face_LL_Dictation(DisplayObject *parent)
    : ListenRunScreen(parent)
{
    timer_UseTime = new ClockTimer(TimeStepMs, true, this);
    timer_Listen_Waiting = new ClockTimer(AnswerWaitMs, true, this);
    timer_Click = new ClockTimer(TapWaitMs, true, this);
    knn_Check = new Ass_KnnSound(this);
    connect(timer_UseTime, &ClockTimer::timeout, this, [this] { FunUseTimeTick(); });
    connect(timer_Listen_Waiting, &ClockTimer::timeout, this, [this] { FunListenWaitingOver(); });
    connect(timer_Click, &ClockTimer::timeout, this, [this] { FunTapWaitOver(); });
    // Which of one or two knocks was heard does not matter: either steps on.
    connect(knn_Check, &Ass_KnnSound::complete, this, [this](const QString &) { FunKnock(); });
}

Face_LL_Dictation::~Face_LL_Dictation() = default;

// --- start ------------------------------------------------------------------------

void Face_LL_Dictation::FunShow(int enterType)
{
    // Shown at most once: buildWords appends to its arrays without clearing them, so a second pass
    // would double the run.
    if (sprite_Dictation || m_Removed)
        return;
    sprite_Dictation = buildScreen(QStringLiteral("ll_Dictation"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    int_Enter_Type = enterType;
    holdBackKey([this] { FunExit(); });
    // Only 2 means phrase mode; every other setting falls back to 1, the single character mode.
    int_Do_Detail = V::LL_StudyDetail == 2 ? 2 : 1;
    m_linkSound = Sound::fromLibrary(QStringLiteral("ll_Sound_De"));
    buildWords();
    int_Listen_Num = 0;
    int_Use_Time = 0;
    int_Click_Num = 0;
    int_HasPlaySound = 0;
    int_Listen_Waiting = 0;
    int_HasCheck = 0;
    // Opened now and held paused: the microphone is ready once a word asks
    // for knocks.
    knn_Check->recordStart(KnockLevel, KnockSpan, KnockFire);
    knn_Check->MicrophonePause();

    showTopBar({QStringLiteral("听写"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    // Use time counts from here, so the seconds spent on the start tips are part of it.
    timer_UseTime->start();
    layOut();
    wireParts();
    // Kept as the last step: with an empty run the register screen's exit, and this screen's own
    // "FunExit", go out before the call returns.
    if (int_Exam_Num == 0) {
        // Nothing to read: the register screen, given no word, leads straight back.
        FunShowAnswerOver();
    }
}

// Unpassed items first, then passed ones, each in run-set order; in phrase
// mode a phrase is read once, as its first item in that order.
void Face_LL_Dictation::buildWords()
{
    const QList<int> order = FunUnpassedFirst();
    for (int i : order) {
        // Example for phrase mode: phrases A, B, A in this order give two entries, A and B. As
        // unpassed items come first, the entry kept for a phrase is an unpassed one if it has any.
        const QString words = V::LL_Exam_Words.value(i);
        if (int_Do_Detail == 2 && arr_Exam_Words.contains(words))
            continue;
        // value() yields a default where a source list is short, so all the arrays grow together
        // and one index fits them all.
        arr_Exam_Id.append(V::LL_Exam_Id.value(i));
        arr_Exam_Sys.append(V::LL_Exam_Sys.value(i));
        arr_Exam_Word.append(V::LL_Exam_Word.value(i));
        arr_Exam_Pinyin.append(V::LL_Exam_Pinyin.value(i));
        arr_Exam_Words.append(words);
        arr_Exam_WordSound.append(V::LL_Exam_WordSound.value(i));
        arr_Exam_WordsSound.append(V::LL_Exam_WordsSound.value(i));
        arr_Exam_WordSound_Success.append(V::LL_Exam_WordSound_Success.value(i));
        arr_Exam_WordsSound_Success.append(V::LL_Exam_WordsSound_Success.value(i));
    }
    int_Exam_Num = int(arr_Exam_Id.size());
}

void Face_LL_Dictation::layOut()
{
    const double height = Var_Basic::Screen_Show_Height;
    if (DisplayObject *mask = part(QStringLiteral("mc_Back.mc_Mask")))
        mask->setHeight(height);
    // Nothing of the reading part shows or takes taps until FunStart turns the prompt area and the
    // tap surface on.
    for (const QString &hidden : {NextTips, PromptArea, TapSurface}) {
        if (DisplayObject *object = part(hidden))
            object->setVisible(false);
    }
    if (DisplayObject *surface = part(TapSurface))
        surface->setHeight(height);
    if (DisplayObject *tips = part(StartTips))
        tips->setVisible(true);
    if (auto *icon = part<MovieClip>(SoundIcon))
        icon->gotoAndStop(1);
    FunShowNum();
}

void Face_LL_Dictation::wireParts()
{
    // The countdown ends on its last frame: the run starts by itself.
    if (MovieClip *clip = countdown())
        clip->addEventListener(EventType::Complete, [this](Event &) { FunStart(); }, this);
    if (DisplayObject *button = part(StartButton))
        button->addEventListener(EventType::Click, [this](Event &) { FunStart(); }, this);
    if (DisplayObject *surface = part(TapSurface))
        surface->addEventListener(EventType::Click, [this](Event &) { ControlBtn(); }, this);
}

void Face_LL_Dictation::unwireParts()
{
    if (!screen())
        return;
    // The same three parts that wireParts listens on; a listener added there on another part needs
    // its name here too.
    for (const QString &name : {Countdown, StartButton, TapSurface}) {
        if (DisplayObject *wired = part(name))
            wired->removeEventListeners(this);
    }
}

MovieClip *Face_LL_Dictation::countdown() const
{
    return part<MovieClip>(Countdown);
}

void Face_LL_Dictation::FunShowNum()
{
    // The index counts from 0 and the display from 1: the first of 12 words shows as "1/12".
    Ass_Text::FunAss(part<TextField>(Counter), QStringLiteral("%1/%2").arg(int_Listen_Num + 1).arg(int_Exam_Num));
}

void Face_LL_Dictation::FunStart()
{
    // Both the countdown's end and the button lead here; whichever comes second finds m_Started
    // set and does nothing, so the first word is not started twice.
    if (m_Started || m_Ended)
        return;
    m_Started = true;
    // Back at its first frame and stopped, the countdown cannot end later.
    if (MovieClip *clip = countdown())
        clip->gotoAndStop(1);
    if (DisplayObject *tips = part(StartTips))
        tips->setVisible(false);
    for (const QString &shown : {PromptArea, TapSurface}) {
        if (DisplayObject *object = part(shown))
            object->setVisible(true);
    }
    FunStartListenWord();
}

// --- a word -------------------------------------------------------------------------

void Face_LL_Dictation::FunStartListenWord()
{
    // Must come before FunPlaySound: it raises m_Prompt and stops the answer wait and the knocks,
    // and called afterwards it would cut off the new prompt.
    FunStopWord();
    FunPlaySound();
    if (DisplayObject *hint = part(NextTips))
        hint->setVisible(false);
    FunShowNum();
}

void Face_LL_Dictation::FunNextWord()
{
    if (m_Ended)
        return;
    // With 10 words, stepping on from index 9 gives 10, which opens the register screen with all
    // 10 words counted as stepped past.
    ++int_Listen_Num;
    if (int_Listen_Num < int_Exam_Num)
        FunStartListenWord();
    else
        FunShowAnswerOver();
}

void Face_LL_Dictation::FunPlaySound()
{
    if (m_Ended || int_Listen_Num >= int_Exam_Num)
        return;
    // This prompt's number travels with its callback. Any later prompt or stop raises m_Prompt, so
    // FunPlaySoundOver can tell a stale end from the current one.
    const int prompt = ++m_Prompt;
    const int i = int_Listen_Num;
    // Phrase and word sounds go in with their success flags; the last argument is true only in
    // character mode.
    obj_PlaySound_Data data =
        FunPromptSounds(arr_Exam_WordsSound.value(i), arr_Exam_WordsSound_Success.value(i), arr_Exam_WordSound.value(i),
                        arr_Exam_WordSound_Success.value(i), m_linkSound, int_Do_Detail == 1);
    const bool anything = std::any_of(data.listensoundsuccess.cbegin(), data.listensoundsuccess.cend(),
                                      [](const QVariant &flag) { return Ass_Play_Sound::playable(flag); });
    // With no playable sound the word still gets its answer wait, so the run goes on instead of
    // hanging on a prompt that has nothing to play.
    if (!anything) {
        FunPlaySoundOver(prompt);
        return;
    }
    int_HasPlaySound = 1;
    if (auto *icon = part<MovieClip>(SoundIcon))
        icon->gotoAndPlay(1);
    // The callback is held by the player, outside this object's control, so it reaches the screen
    // through a guarded pointer that turns null when the screen is destroyed.
    const QPointer<Face_LL_Dictation> self(this);
    data.funplayover = [self, prompt] {
        if (self)
            self->FunPlaySoundOver(prompt);
    };
    Ass_Play_Sound::FunStartPlaySound(data);
}

// The prompt is over: the answer wait, 500 ms a character in phrase mode.
void Face_LL_Dictation::FunPlaySoundOver(int prompt)
{
    if (m_Ended || prompt != m_Prompt)
        return;
    int_HasPlaySound = 0;
    if (auto *icon = part<MovieClip>(SoundIcon))
        icon->gotoAndStop(1);
    const int characters =
        int_Do_Detail == 2 ? int(DictationItem::characters(arr_Exam_Words.value(int_Listen_Num)).size()) : 1;
    // A phrase of 4 characters waits 4 * 500 = 2000 ms, a word in character mode 500 ms. The lower
    // bound of 1 keeps an empty phrase from getting a wait of 0.
    timer_Listen_Waiting->setInterval(AnswerWaitMs * std::max(characters, 1));
    int_Listen_Waiting = 1;
    timer_Listen_Waiting->start();
}

void Face_LL_Dictation::FunListenWaitingOver()
{
    // The flag is cleared by FunStopWord, so a timeout that still arrives after a stop neither
    // shows the hint nor opens the microphone.
    if (m_Ended || int_Listen_Waiting == 0)
        return;
    int_Listen_Waiting = 0;
    if (DisplayObject *hint = part(NextTips))
        hint->setVisible(true);
    int_HasCheck = 1;
    knn_Check->MicrophoneRestart(KnockLevel, KnockSpan, KnockFire);
}

void Face_LL_Dictation::FunKnock()
{
    // Before the answer wait has ended the prompt itself could be heard.
    if (m_Ended || int_HasCheck == 0)
        return;
    // Cleared before stepping on: a second report of the same knock is ignored, and FunStopWord
    // does not pause the microphone again.
    int_HasCheck = 0;
    knn_Check->MicrophonePause();
    FunNextWord();
}

void Face_LL_Dictation::FunStopSound()
{
    // Raised before the player is stopped, so even an end reported during the stop counts as stale
    // and starts no answer wait.
    ++m_Prompt;
    // Only our own prompt: a list another screen plays is not ours to stop.
    if (int_HasPlaySound == 1)
        Ass_Play_Sound::FunStopPlaySound();
    int_HasPlaySound = 0;
    if (auto *icon = part<MovieClip>(SoundIcon))
        icon->gotoAndStop(1);
}

void Face_LL_Dictation::FunStopWord()
{
    FunStopSound();
    timer_Listen_Waiting->stop();
    int_Listen_Waiting = 0;
    if (int_HasCheck == 1) {
        int_HasCheck = 0;
        knn_Check->MicrophonePause();
    }
}

// --- taps ---------------------------------------------------------------------------

void Face_LL_Dictation::ControlBtn()
{
    if (!m_Started || m_Ended)
        return;
    // The first tap already silences the word and closes knock detection. During the tap wait no
    // knock can therefore step on as well, which would skip a word.
    FunStopWord();
    if (int_Click_Num == 0) {
        int_Click_Num = 1;
        timer_Click->start();
        return;
    }
    // A second tap within the wait: the word before, or the first one again.
    timer_Click->stop();
    int_Click_Num = 0;
    // A double tap at index 4 reads index 3 again; at index 0 the bound keeps it at 0.
    int_Listen_Num = std::max(int_Listen_Num - 1, 0);
    FunStartListenWord();
}

void Face_LL_Dictation::FunTapWaitOver()
{
    // The second tap clears int_Click_Num, so a timeout arriving after it does not also step
    // forward.
    if (m_Ended || int_Click_Num == 0)
        return;
    int_Click_Num = 0;
    FunNextWord();
}

// --- time and the end of the run --------------------------------------------------

void Face_LL_Dictation::FunUseTimeTick()
{
    if (m_Ended)
        return;
    // One second is added per tick and the timer is then armed again by hand; the m_Ended check
    // above ends this cycle.
    ++int_Use_Time;
    timer_UseTime->start();
}

void Face_LL_Dictation::FunExit()
{
    // One run, one register screen: once it ended, the back key and the arrow
    // are the register screen's.
    if (m_Removed || m_Ended)
        return;
    FunShowAnswerOver();
}

DictationOverData Face_LL_Dictation::FunAssOverData() const
{
    DictationOverData data;
    data.usetime = int_Use_Time;
    data.entertype = int_Enter_Type;
    // The word being read is not included: leaving at index 3 hands over the three words 0 to 2.
    // Going back with a double tap lowers the count as well, so a word stepped back to must be
    // passed again to be registered.
    data.overwordnum = std::clamp(int_Listen_Num, 0, int_Exam_Num);
    data.overwordid = arr_Exam_Id.mid(0, data.overwordnum);
    data.overwordsys = arr_Exam_Sys.mid(0, data.overwordnum);
    data.overword = arr_Exam_Word.mid(0, data.overwordnum);
    data.overpinyin = arr_Exam_Pinyin.mid(0, data.overwordnum);
    data.overwords = arr_Exam_Words.mid(0, data.overwordnum);
    return data;
}

void Face_LL_Dictation::FunShowAnswerOver()
{
    if (m_Ended)
        return;
    // Waits, prompts and knocks still out change nothing from here on.
    m_Ended = true;
    timer_UseTime->stop();
    // A single tap still waiting for its 800 ms is dropped here, so the word it was made on does
    // not count as stepped past.
    timer_Click->stop();
    int_Click_Num = 0;
    FunStopWord();
    if (MovieClip *clip = countdown())
        clip->gotoAndStop(1);
    auto *over = new Face_LL_Dictation_Over;
    sprite_AnswerOver = over;
    // Listener and parent are set before FunShow, because a register screen given no word
    // dispatches "FunExit" while it is still being shown.
    over->addEventListener(FaceEvent::FunExit, [this](Event &) { FunAnswerOverExit(); }, this);
    addChild(over);
    over->FunShow(FunAssOverData());
}

void Face_LL_Dictation::FunAnswerOverExit()
{
    if (m_Exited)
        return;
    // Set before the take-down and the dispatch, so a repeated exit cannot reach this screen's
    // listeners twice.
    m_Exited = true;
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    dispatchEvent(FaceEvent::FunExit);
}

void Face_LL_Dictation::FunRemove()
{
    if (m_Removed)
        return;
    m_Removed = true;
    // Setting m_Ended as well makes late timer, sound and knock callbacks return early while the
    // screen is being dismantled.
    m_Ended = true;
    // Parts are looked up through the built screen, so this has to run before takeDownScreen.
    unwireParts();
    FunStopWord();
    timer_UseTime->stop();
    timer_Click->stop();
    knn_Check->recordStop();
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    takeDownScreen();
    sprite_Dictation = nullptr;
}
