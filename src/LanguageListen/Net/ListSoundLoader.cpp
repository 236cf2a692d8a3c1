/*
 * Fetches the missing recordings of a word list one after another and puts each into the list's
 * record. step() is the centre: it skips whatever needs no loading, starts at most one load and
 * returns, and the load's callbacks lead through next() back to step(). The position consists of
 * m_walk, int_Loader_Num and m_part, with an item's character taken before its phrase. Access to
 * the record goes through record(), which gives null once the session or the record has changed,
 * and step() then ends the loader.
 */
#include "LanguageListen/Net/ListSoundLoader.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/RecordingLoad.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"

#include <utility>

ListSoundLoader::ListSoundLoader(Callback success, Callback failure, QObject *parent)
    : QObject(parent)
    , fun_Success(std::move(success))
    , fun_Failure(std::move(failure))
    , m_session(Var_Basic::User_Session)
{
}

// Kept apart from the constructor because listRecord() is pure virtual in this class and can be
// reached only once the derived constructor is running.
void ListSoundLoader::start()
{
    // m_record is a weak pointer, so the loader does not keep a replaced record alive.
    m_record = listRecord();
    int_Loader_Num = 0;
    FunLoaderSoundStep1();
}

std::shared_ptr<DictationListRecord> ListSoundLoader::record() const
{
    if (Var_Basic::User_Session != m_session)
        return nullptr;
    const std::shared_ptr<DictationListRecord> now = listRecord();
    // Compared by pointer and not by content: the same list loaded again is another record, even
    // with equal words.
    return now && now == m_record.lock() ? now : nullptr;
}

int ListSoundLoader::FunAssExamNum(int topicid, int sys) const
{
    const std::shared_ptr<DictationListRecord> list = record();
    return list ? list->indexOf(topicid, sys) : -1;
}

void ListSoundLoader::FunLoaderSoundStep1()
{
    m_walk = 1;
    step();
}

void ListSoundLoader::FunLoaderSoundStep2()
{
    m_walk = 2;
    step();
}

void ListSoundLoader::step()
{
    // Items with nothing to load are passed in this loop, so a long loaded
    // list never nests one call per item.
    for (;;) {
        // Held as a shared pointer for the whole round, so the record cannot vanish while it is
        // being read.
        const std::shared_ptr<DictationListRecord> list = record();
        if (!list) {
            stop();
            return;
        }
        const int at = int_Loader_Num;
        // The count is read each round, so words appended during a walk are still reached and a
        // shortened list ends it earlier.
        if (at >= list->examnum) {
            m_part = Part::Character;
            int_Loader_Num = 0;
            if (m_walk == 1) {
                FunLoaderSoundStep2();
                return;
            }
            // deleteLater() only schedules the deletion, so the object is still alive while
            // fun_Success runs.
            m_ended = true;
            deleteLater();
            if (fun_Success)
                fun_Success();
            return;
        }
        // The mode is read at every step: a change while the loader runs
        // holds for the items after it.
        const bool phraseMode = Var_LanguageListen::LL_StudyDetail == 2;
        // With pass flags 1, 0, 1 the first walk loads item 1 only. The second then loads items 0
        // and 2 and skips item 1 if its recordings are marked Loaded; one that failed gets a
        // second try.
        const bool passOver = m_walk == 1 && list->exampass.value(at) != 0;
        // Phrase mode needs no character recordings, while phrases are loaded in either mode.
        if (m_part == Part::Character
            && (passOver || phraseMode || list->examwordsoundsuccess.value(at) == RecordingState::Loaded)) {
            m_part = Part::Phrase;
            continue;
        }
        if (m_part == Part::Phrase && (passOver || list->examwordssoundsuccess.value(at) == RecordingState::Loaded)) {
            m_part = Part::Character;
            ++int_Loader_Num;
            continue;
        }
        load(*list, at);
        return;
    }
}

void ListSoundLoader::load(const DictationListRecord &list, int at)
{
    // Identity and part are copied for the callbacks, because the position and the list reference
    // may no longer fit when they run.
    const Part part = m_part;
    const int topicid = list.examid.value(at);
    const int sys = list.examsys.value(at);
    const QUrl fixed = part == Part::Character ? characterAddress(list, at) : phraseAddress(list, at);
    // Both outcomes end in next(), so a recording that cannot be had does not hold up the rest.
    new RecordingLoad(
        fixed,
        [this, topicid, sys, part](RecordingLoad::Loaded loaded, Callback failed) {
            // The text of the item loading, wherever edits have moved it:
            // the item at the position may be another word by now.
            const std::shared_ptr<DictationListRecord> now = record();
            const int index = now ? now->indexOf(topicid, sys) : -1;
            if (index < 0) {
                failed();
                return;
            }
            FunLoaderFailureSound(part == Part::Character ? now->examword.value(index) : now->examwords.value(index),
                                  std::move(loaded), std::move(failed));
        },
        [this, topicid, sys, part](const Sound &sound) {
            store(topicid, sys, part, sound);
            next();
        },
        [this] { next(); }, this);
}

void ListSoundLoader::FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success,
                                            Callback failure)
{
    RecordingLoad::speak(text, std::move(success), std::move(failure), this);
}

void ListSoundLoader::store(int topicid, int sys, Part part, const Sound &sound)
{
    // Found again now: words deleted during the load move the others, and
    // the sound of a word that is gone is dropped.
    const std::shared_ptr<DictationListRecord> list = record();
    const int index = FunAssExamNum(topicid, sys);
    if (!list || index < 0)
        return;
    const bool character = part == Part::Character;
    QList<std::shared_ptr<Sound>> &sounds = character ? list->examwordsound : list->examwordssound;
    QList<int> &states = character ? list->examwordsoundsuccess : list->examwordssoundsuccess;
    // The sound and state arrays may be shorter than the list of items; a sound without a place in
    // both is dropped.
    if (index >= sounds.size() || index >= states.size())
        return;
    // Sound and state are set together, since step() judges by the state alone whether an item
    // still needs loading.
    sounds[index] = std::make_shared<Sound>(sound);
    states[index] = RecordingState::Loaded;
}

// From the character of item 3 this goes to the phrase of item 3, then to the character of item 4.
// The position is a plain index: if an earlier item is deleted during the first walk, the item
// that slips past it is met again in the second.
void ListSoundLoader::next()
{
    if (m_part == Part::Character) {
        m_part = Part::Phrase;
    } else {
        m_part = Part::Character;
        ++int_Loader_Num;
    }
    step();
}

void ListSoundLoader::stop()
{
    // Keeps an already finished loader from being ended twice.
    if (m_ended)
        return;
    m_ended = true;
    deleteLater();
}
