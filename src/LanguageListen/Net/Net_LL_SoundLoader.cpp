/*
 * Loads recordings for a set of words: first the whole word, then each of its characters, then the
 * next word. int_Now_Loader and int_Now_Loader_Word hold the place, and each finished load,
 * successful or not, starts the following one. shapeResults() must run first, because the load
 * callbacks index the result lists without checks. After the last word the loader schedules its
 * own deletion and calls fun_Loader_Over.
 */
#include "LanguageListen/Net/Net_LL_SoundLoader.h"

#include "LanguageListen/Net/RecordingLoad.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "Platform/Sound.h"

#include <algorithm>
#include <utility>

// The other members are initialised from obj_Data, so it has to be declared before them in the
// class. Null data is replaced by a new record, which keeps these reads valid.
Net_LL_SoundLoader::Net_LL_SoundLoader(std::shared_ptr<AddWordsSoundData> data, QObject *parent)
    : QObject(parent)
    , obj_Data(data ? std::move(data) : std::make_shared<AddWordsSoundData>())
    , int_Words_Num(obj_Data->wordsnum)
    , arr_Word_Num(obj_Data->wordnum)
    , arr_Word(obj_Data->word)
    , arr_Word_Pinyin(obj_Data->wordpinyin)
    , arr_Words_Sound(obj_Data->wordssound)
    , arr_Words_Sound_Success(obj_Data->wordssoundsuccess)
    , arr_Word_Sound(obj_Data->wordsound)
    , arr_Word_Sound_Success(obj_Data->wordsoundsuccess)
    , fun_Loader_Over(obj_Data->funloaderover)
{
    shapeResults();
    FunLoaderSound();
}

void Net_LL_SoundLoader::shapeResults()
{
    // The counts come from the screen; a word without its characters is
    // walked as far as both agree.
    int_Words_Num = std::max(0, std::min(int_Words_Num, int(arr_Word.size())));
    arr_Word_Num.resize(int_Words_Num);
    arr_Word_Pinyin.resize(int_Words_Num);
    arr_Words_Sound.resize(int_Words_Num);
    arr_Words_Sound_Success.resize(int_Words_Num);
    arr_Word_Sound.resize(int_Words_Num);
    arr_Word_Sound_Success.resize(int_Words_Num);
    for (int w = 0; w < int_Words_Num; ++w) {
        // The same clamp for characters: a count of 4 for a word with two characters becomes 2,
        // and both result lists of that word get 2 entries.
        arr_Word_Num[w] = std::max(0, std::min(arr_Word_Num.at(w), int(arr_Word.at(w).size())));
        arr_Word_Sound[w].resize(arr_Word_Num.at(w));
        arr_Word_Sound_Success[w].resize(arr_Word_Num.at(w));
    }
}

void Net_LL_SoundLoader::FunLoaderSound()
{
    if (int_Now_Loader >= int_Words_Num) {
        if (m_over)
            return;
        // Set before the callback runs, so that fun_Loader_Over is called once at most.
        m_over = true;
        deleteLater();
        if (fun_Loader_Over)
            fun_Loader_Over();
        return;
    }
    FunLoaderWordsSound();
}

void Net_LL_SoundLoader::FunLoaderWordsSound()
{
    const int w = int_Now_Loader;
    // Only the counted characters are joined: a, b, c with a count of 2 gives ab.
    const QString text = arr_Word.at(w).mid(0, arr_Word_Num.at(w)).join(QString());
    new RecordingLoad(
        RecordingAddress::word(text),
        [this, text](RecordingLoad::Loaded loaded, Callback failed) {
            FunLoaderFailureSound(text, std::move(loaded), std::move(failed));
        },
        [this, w](const Sound &sound) {
            arr_Words_Sound[w] = std::make_shared<Sound>(sound);
            arr_Words_Sound_Success[w] = RecordingState::Loaded;
            int_Now_Loader_Word = 0;
            FunLoaderWordSoundAll();
        },
        [this, w] {
            // A word without a recording is marked as given up, and its characters are still
            // loaded one by one.
            arr_Words_Sound_Success[w] = RecordingState::GivenUp;
            int_Now_Loader_Word = 0;
            FunLoaderWordSoundAll();
        },
        this);
}

void Net_LL_SoundLoader::FunLoaderWordSoundAll()
{
    const int w = int_Now_Loader;
    const int c = int_Now_Loader_Word;
    // Past the last character the walk moves to the next word. A word with a count of 0 comes here
    // straight after its own recording.
    if (c >= arr_Word_Num.at(w)) {
        ++int_Now_Loader;
        int_Now_Loader_Word = 0;
        FunLoaderSound();
        return;
    }
    const QString text = arr_Word.at(w).at(c);
    // Shared by both outcomes below, which store their state first and then step on, so a failed
    // character does not stop the walk.
    const auto next = [this] {
        ++int_Now_Loader_Word;
        FunLoaderWordSoundAll();
    };
    // shapeResults() does not resize the pinyin list inside each word, so value() covers one that
    // is shorter than the word.
    new RecordingLoad(
        RecordingAddress::character(arr_Word_Pinyin.at(w).value(c)),
        [this, text](RecordingLoad::Loaded loaded, Callback failed) {
            FunLoaderFailureSound(text, std::move(loaded), std::move(failed));
        },
        [this, w, c, next](const Sound &sound) {
            arr_Word_Sound[w][c] = std::make_shared<Sound>(sound);
            arr_Word_Sound_Success[w][c] = RecordingState::Loaded;
            next();
        },
        [this, w, c, next] {
            arr_Word_Sound_Success[w][c] = RecordingState::GivenUp;
            next();
        },
        this);
}

void Net_LL_SoundLoader::FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success,
                                               Callback failure)
{
    // Runs when the recording at the fixed address cannot be had. Both callbacks are passed on, so
    // the walk continues from whichever is called.
    RecordingLoad::speak(text, std::move(success), std::move(failure), this);
}
