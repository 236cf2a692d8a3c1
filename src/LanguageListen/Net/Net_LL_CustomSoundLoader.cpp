/*
 * Supplies ListSoundLoader with one custom list's record and with recording addresses worked out
 * from its words and pinyin. The list's id is taken once at construction, and listRecord turns it
 * back into a place on each call.
 */
#include "LanguageListen/Net/Net_LL_CustomSoundLoader.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {
using V = Var_LanguageListen;
}

Net_LL_CustomSoundLoader::Net_LL_CustomSoundLoader(int custom, Callback success, Callback failure, QObject *parent)
    : ListSoundLoader(std::move(success), std::move(failure), parent)
    , int_Custom_Num(custom)
    , m_bookId(V::LL_BookId)
    , m_known(custom >= 0 && custom < V::LL_Custom_Num && custom < V::LL_Custom_Id.size())
{
    // For a place outside the lists the id is not read, and m_known keeps listRecord from looking
    // one up.
    if (m_known)
        m_customId = V::LL_Custom_Id.at(custom);
    // Comes last because listRecord depends on the id set above.
    start();
}

std::shared_ptr<DictationListRecord> Net_LL_CustomSoundLoader::listRecord() const
{
    // If list 4 moves to place 3 after a deletion, the id leads to 3 and the same words are
    // served.
    const int place = m_known ? V::customIndexOf(m_bookId, m_customId) : -1;
    return place < 0 ? nullptr : V::LL_Custom_Data.value(place);
}

QUrl Net_LL_CustomSoundLoader::characterAddress(const DictationListRecord &record, int at) const
{
    // A character's address needs its pinyin alone, a phrase's both text and pinyin.
    return RecordingAddress::character(record.exampinyin.value(at));
}

QUrl Net_LL_CustomSoundLoader::phraseAddress(const DictationListRecord &record, int at) const
{
    return RecordingAddress::phrase(record.examwords.value(at), record.exampinyin.value(at));
}
