/*
 * Copies the items of a reply into the parallel arrays of the run set, clears their recordings and
 * returns the number of items.
 */
#include "LanguageListen/Net/RunBatch.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"
#include "Public/Net/ReplyEnvelope.h"

#include <memory>

namespace {

using V = Var_LanguageListen;

template<typename T>
void storeAt(QList<T> &list, int index, const T &value)
{
    // Grows the list just far enough: storing at index 3 in a list of 2 makes it 4 long, with a
    // default value at index 2.
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = value;
}

} // namespace

int RunBatch::FunAssRunSet(const QDomElement &root)
{
    const QList<QDomElement> items = ReplyEnvelope::childrenOf(root, QStringLiteral("item"));
    // Readers must go by this number, not by the array sizes: after a batch of 20, a batch of 5
    // leaves the old entries at 5 to 19.
    V::LL_Exam_Num = int(items.size());
    for (int i = 0; i < V::LL_Exam_Num; ++i) {
        const DictationItem item = DictationItem::read(items.at(i));
        storeAt(V::LL_Exam_Id, i, item.topicid);
        storeAt(V::LL_Exam_Word, i, item.word);
        storeAt(V::LL_Exam_Pinyin, i, item.pinyin);
        storeAt(V::LL_Exam_Pinyin_Other, i, item.pinyinOther);
        storeAt(V::LL_Exam_Words, i, item.ciyu);
        storeAt(V::LL_Exam_Pass, i, item.pass);
        storeAt(V::LL_Exam_Sys, i, item.sys);
        storeAt(V::LL_Exam_PassResult, i, item.passResult);
        // Replaces the earlier batch's recording at this index, which would otherwise be kept
        // under a new word.
        storeAt(V::LL_Exam_WordSound, i, std::shared_ptr<Sound>());
        storeAt(V::LL_Exam_WordSound_Success, i, int(RecordingState::NotLoaded));
        storeAt(V::LL_Exam_WordsSound, i, std::shared_ptr<Sound>());
        storeAt(V::LL_Exam_WordsSound_Success, i, int(RecordingState::NotLoaded));
    }
    return V::LL_Exam_Num;
}
