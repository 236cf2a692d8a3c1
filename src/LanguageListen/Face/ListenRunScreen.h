#pragma once

#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Face/SymbolScreen.h"

#include <QList>

#include <memory>

// A dictation run's screen as its controller sees it: FunShow builds and
// starts the run for an enter type; "FunExit" is dispatched once, after the
// run and its result screen are over; FunRemove takes listeners and children
// down.
class ListenRunScreen : public SymbolScreen
{
    Q_OBJECT
public:
    using SymbolScreen::SymbolScreen;

    virtual void FunShow(int enterType) = 0;
    virtual void FunRemove() = 0;

protected:
    // The run set's items, unpassed ones first, then passed ones, each in
    // run-set order.
    static QList<int> FunUnpassedFirst();
    // The prompt of one word: its phrase, then, when the run reads the word
    // too, the link and the word. A sound plays only when it loaded (state 1);
    // the link whenever there is one.
    static obj_PlaySound_Data FunPromptSounds(const std::shared_ptr<Sound> &words, int wordsState,
                                              const std::shared_ptr<Sound> &word, int wordState, const Sound &link,
                                              bool withWord);
};
