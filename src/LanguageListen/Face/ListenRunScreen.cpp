/*
 * Pairs each prompt sound with a flag telling whether it may play, and orders the run set by its
 * pass flags without changing the set itself.
 */
#include "LanguageListen/Face/ListenRunScreen.h"

#include "LanguageListen/Var_LanguageListen.h"

namespace {

int playable(const std::shared_ptr<Sound> &sound, int state)
{
    return sound && !sound->isNull() && state == 1 ? 1 : 0;
}

} // namespace

obj_PlaySound_Data ListenRunScreen::FunPromptSounds(const std::shared_ptr<Sound> &words, int wordsState,
                                                    const std::shared_ptr<Sound> &word, int wordState,
                                                    const Sound &link, bool withWord)
{
    // Both lists grow together, so flag i belongs to sound i; a missing recording keeps its place
    // as an empty Sound with flag 0.
    obj_PlaySound_Data data;
    data.listensound.append(words ? *words : Sound());
    data.listensoundsuccess.append(playable(words, wordsState));
    if (withWord) {
        data.listensound.append(link);
        data.listensoundsuccess.append(link.isNull() ? 0 : 1);
        data.listensound.append(word ? *word : Sound());
        data.listensoundsuccess.append(playable(word, wordState));
    }
    data.listennum = int(data.listensound.size());
    return data;
}

QList<int> ListenRunScreen::FunUnpassedFirst()
{
    using V = Var_LanguageListen;
    QList<int> order;
    // Two sweeps keep the order stable: pass flags {1, 0, 1, 0} give {1, 3, 0, 2}. An item with
    // another flag is left out.
    for (int flag : {0, 1}) {
        for (int i = 0; i < V::LL_Exam_Num; ++i) {
            if (V::LL_Exam_Pass.value(i, -1) == flag)
                order.append(i);
        }
    }
    return order;
}
