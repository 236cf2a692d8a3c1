/*
 * Walks the run set item by item and loads the character and phrase recordings that are not yet
 * in, one at a time. The place in the walk is int_Loader_Num together with m_part:
 * FunLoaderSound() skips what is loaded or not needed and starts one RecordingLoad, whose end
 * leads through next() back into FunLoaderSound(). Sounds go into the shared run set lists and,
 * for a word-list run, into the record of the list noted at construction. That record is looked up
 * again for each sound, since the lists can change while a load is running.
 */
#include "LanguageListen/Net/Net_LL_ExamSoundLoader.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/RecordingLoad.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"

#include <utility>

namespace {

using V = Var_LanguageListen;

int stateAt(const QList<int> &states, int at)
{
    // A state list that is too short reads as not loaded, so the item is loaded instead of being
    // read out of range.
    return states.value(at, RecordingState::NotLoaded);
}

} // namespace

Net_LL_ExamSoundLoader::Net_LL_ExamSoundLoader(int enterType, Callback over, QObject *parent)
    : QObject(parent)
    , int_Enter_Type(enterType)
    , fun_Over(std::move(over))
    , m_bookId(V::LL_BookId)
{
    // The list is noted by place and by id: the place finds a lesson again and the id proves it is
    // still the same one. Other enter types leave every place at -1.
    if (int_Enter_Type == Listen_EnterType::WordList) {
        if (V::LL_ShowStart_Type == 1) {
            int_Unit_Num = V::LL_ShowUnit;
            int_Course_Num = V::LL_ShowCourse;
            if (V::hasCourse(int_Unit_Num, int_Course_Num))
                m_courseId = V::LL_Unit_CourseId.value(int_Unit_Num).value(int_Course_Num);
        } else if (V::LL_ShowStart_Type == 2) {
            int_Custom_Num = V::LL_ShowCustom;
            if (int_Custom_Num >= 0 && int_Custom_Num < V::LL_Custom_Num)
                m_customId = V::LL_Custom_Id.value(int_Custom_Num);
            else
                int_Custom_Num = -1;
        }
    }
    int_Loader_Num = 0;
    // Must come last: with a fully loaded run set this call runs straight through to fun_Over, so
    // the fields above have to be set.
    FunLoaderSound();
}

void Net_LL_ExamSoundLoader::FunLoaderSound()
{
    // Items whose recordings are all in are passed in this loop, so a long
    // loaded run set never nests one call per item.
    for (;;) {
        const int at = int_Loader_Num;
        if (at >= V::LL_Exam_Num) {
            if (m_over)
                return;
            // Set before the callback so that fun_Over cannot run twice. deleteLater() waits for
            // the event loop, which keeps the object alive while the callback runs.
            m_over = true;
            deleteLater();
            if (fun_Over)
                fun_Over();
            return;
        }
        const bool phraseMode = V::LL_StudyDetail == 2;
        // Mode 2 needs the phrase only, any other mode both recordings. In mode 1 an item with its
        // character loaded and its phrase missing passes here once and then loads the phrase.
        if (m_part == Part::Character && (phraseMode || stateAt(V::LL_Exam_WordSound_Success, at) == RecordingState::Loaded)) {
            m_part = Part::Phrase;
            continue;
        }
        if (m_part == Part::Phrase && stateAt(V::LL_Exam_WordsSound_Success, at) == RecordingState::Loaded) {
            m_part = Part::Character;
            ++int_Loader_Num;
            continue;
        }
        const Part part = m_part;
        const QString pinyin = V::LL_Exam_Pinyin.value(at);
        const QString text = part == Part::Character ? V::LL_Exam_Word.value(at) : V::LL_Exam_Words.value(at);
        const QUrl fixed = part == Part::Character ? RecordingAddress::character(pinyin)
                                                   : RecordingAddress::phrase(text, pinyin);
        // The item and part are captured by value, so the sound is stored where it was asked for.
        // When no recording can be had, the state stays as it was and the walk goes on.
        new RecordingLoad(
            fixed,
            [this, text](RecordingLoad::Loaded loaded, Callback failed) {
                FunLoaderFailureSound(text, std::move(loaded), std::move(failed));
            },
            [this, at, part](const Sound &sound) {
                store(at, part, sound);
                next();
            },
            [this] { next(); }, this);
        return;
    }
}

void Net_LL_ExamSoundLoader::next()
{
    // Moves on whether or not the load succeeded; otherwise a recording that cannot be had would
    // be asked for again without end.
    if (m_part == Part::Character) {
        m_part = Part::Phrase;
    } else {
        m_part = Part::Character;
        ++int_Loader_Num;
    }
    FunLoaderSound();
}

void Net_LL_ExamSoundLoader::FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success,
                                                   Callback failure)
{
    RecordingLoad::speak(text, std::move(success), std::move(failure), this);
}

void Net_LL_ExamSoundLoader::store(int at, Part part, const Sound &sound)
{
    // The run set and the list record share this one Sound object.
    const auto shared = std::make_shared<Sound>(sound);
    const bool character = part == Part::Character;
    QList<std::shared_ptr<Sound>> &sounds = character ? V::LL_Exam_WordSound : V::LL_Exam_WordsSound;
    QList<int> &states = character ? V::LL_Exam_WordSound_Success : V::LL_Exam_WordsSound_Success;
    // The run set lists are shared and may have shrunk during the load, hence the bounds check on
    // both.
    if (at < sounds.size() && at < states.size()) {
        sounds[at] = shared;
        states[at] = RecordingState::Loaded;
    }
    if (int_Enter_Type != Listen_EnterType::WordList)
        return;
    const std::shared_ptr<DictationListRecord> list = record();
    if (!list)
        return;
    // The item's place in the run set need not be its place in the list, so it is found by id and
    // sys.
    const int index = FunAssExamNum(V::LL_Exam_Id.value(at), V::LL_Exam_Sys.value(at));
    QList<std::shared_ptr<Sound>> &listSounds = character ? list->examwordsound : list->examwordssound;
    QList<int> &listStates = character ? list->examwordsoundsuccess : list->examwordssoundsuccess;
    if (index < 0 || index >= listSounds.size() || index >= listStates.size())
        return;
    listSounds[index] = shared;
    listStates[index] = RecordingState::Loaded;
}

std::shared_ptr<DictationListRecord> Net_LL_ExamSoundLoader::record() const
{
    if (int_Enter_Type != Listen_EnterType::WordList)
        return nullptr;
    if (int_Custom_Num >= 0) {
        // A custom list is found by its id: if a list before it was deleted, the noted place 3
        // would now hold another one, while the id leads to place 2.
        const int place = V::customIndexOf(m_bookId, m_customId);
        return place < 0 ? nullptr : V::LL_Custom_Data.value(place);
    }
    // The lesson only while the same lesson of the same book stands there.
    if (V::LL_BookId != m_bookId || !V::hasCourse(int_Unit_Num, int_Course_Num)
        || V::LL_Unit_CourseId.value(int_Unit_Num).value(int_Course_Num) != m_courseId)
        return nullptr;
    return V::courseData(int_Unit_Num, int_Course_Num);
}

int Net_LL_ExamSoundLoader::FunAssExamNum(int topicid, int sys) const
{
    const std::shared_ptr<DictationListRecord> list = record();
    return list ? list->indexOf(topicid, sys) : -1;
}
