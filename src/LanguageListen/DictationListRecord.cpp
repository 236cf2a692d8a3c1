/*
 * Builds and edits a word list held as parallel arrays. Replies are appended item by item. A
 * deletion goes through takeWhere, which copies the matches into a second record before removing
 * them, and can be undone by putBack, which inserts them again at the places noted. copyEntry and
 * removeEntry move the item arrays and the count together, while their callers look after the
 * address arrays, which custom lists lack.
 */
#include "LanguageListen/DictationListRecord.h"

#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "Public/Net/ReplyEnvelope.h"

#include <algorithm>

namespace {

void appendItems(DictationListRecord &record, const QDomElement &root)
{
    for (const QDomElement &item : ReplyEnvelope::childrenOf(root, QStringLiteral("item")))
        record.append(DictationItem::read(item));
}

} // namespace

std::shared_ptr<DictationListRecord> DictationListRecord::lessonFromReply(const QDomElement &root)
{
    auto record = std::make_shared<DictationListRecord>();
    // Has to run before the addresses are made, as they are built from the arrays it fills.
    appendItems(*record, root);
    for (int i = 0; i < record->examnum; ++i) {
        record->examwordsoundaddress.append(RecordingAddress::character(record->exampinyin.at(i)));
        record->examwordssoundaddress.append(
            RecordingAddress::phrase(record->examwords.at(i), record->exampinyin.at(i)));
    }
    for (const QDomElement &cls : ReplyEnvelope::childrenOf(root, QStringLiteral("cls"))) {
        for (const QDomElement &words : ReplyEnvelope::childrenOf(cls, QStringLiteral("words"))) {
            QString pinyin, others;
            DictationItem::splitPinyin(ReplyEnvelope::textOf(words, QStringLiteral("pinyin")), &pinyin, &others);
            record->classexamid.append(ReplyEnvelope::numberOf(words, QStringLiteral("topicid")));
            record->classexamword.append(ReplyEnvelope::textOf(words, QStringLiteral("word")));
            record->classexamwords.append(ReplyEnvelope::textOf(words, QStringLiteral("ciyu")));
            record->classexampinyin.append(pinyin);
            record->classexampinyinother.append(others);
            ++record->classexamnum;
        }
    }
    return record;
}

std::shared_ptr<DictationListRecord> DictationListRecord::customFromReply(const QDomElement &root)
{
    auto record = std::make_shared<DictationListRecord>();
    appendItems(*record, root);
    return record;
}

void DictationListRecord::append(const DictationItem &item)
{
    // The address arrays are left alone here, so appending to a lesson's record makes
    // hasAddresses() false until the caller adds both addresses.
    examid.append(item.topicid);
    examword.append(item.word);
    exampinyin.append(item.pinyin);
    exampinyinother.append(item.pinyinOther);
    examwords.append(item.ciyu);
    exampass.append(item.pass);
    examsys.append(item.sys);
    exampassresult.append(item.passResult);
    examwordsound.append(nullptr);
    examwordsoundsuccess.append(RecordingState::NotLoaded);
    examwordssound.append(nullptr);
    examwordssoundsuccess.append(RecordingState::NotLoaded);
    ++examnum;
}

int DictationListRecord::indexOf(int topicid, int sys) const
{
    for (int i = 0; i < examnum; ++i) {
        if (examid.at(i) == topicid && examsys.at(i) == sys)
            return i;
    }
    return -1;
}

DictationListRecord::Taken DictationListRecord::takeWhere(const std::function<bool(int)> &match)
{
    Taken taken;
    taken.items = std::make_shared<DictationListRecord>();
    // Asked once, before anything is removed: removeEntry lowers the count ahead of the address
    // arrays, and the comparison would fail in between.
    const bool addresses = hasAddresses();
    for (int i = 0; i < examnum; ++i) {
        if (!match(i))
            continue;
        taken.places.append(i);
        // Nothing is removed during this pass, so match sees the original indexes throughout. The
        // copy shares the recording pointers, so a loaded recording survives being taken out and
        // put back.
        taken.items->copyEntry(*this, i, taken.items->examnum);
        if (addresses) {
            taken.items->examwordsoundaddress.append(examwordsoundaddress.at(i));
            taken.items->examwordssoundaddress.append(examwordssoundaddress.at(i));
        }
    }
    // Goes from the last place down so that no removal shifts a place still to come: with 1 and 3
    // taken, 3 goes first and 1 still names its item.
    for (qsizetype k = taken.places.size() - 1; k >= 0; --k) {
        const int i = taken.places.at(k);
        removeEntry(i);
        if (addresses) {
            examwordsoundaddress.removeAt(i);
            examwordssoundaddress.removeAt(i);
        }
    }
    return taken;
}

void DictationListRecord::putBack(const Taken &taken)
{
    if (!taken.items)
        return;
    // Both sides are asked because an emptied custom list has 0 addresses for 0 items and would
    // pass on its own.
    const bool addresses = hasAddresses() && taken.items->hasAddresses();
    for (int k = 0; k < taken.places.size() && k < taken.items->examnum; ++k) {
        // Places ascend, so earlier items are back before later ones need them: A B C D without
        // places 1 and 3 is A C, then B goes in at 1 and D at 3. If the list has shrunk meanwhile,
        // the item goes to its end.
        const int at = std::min(taken.places.at(k), examnum);
        copyEntry(*taken.items, k, at);
        if (addresses) {
            examwordsoundaddress.insert(at, taken.items->examwordsoundaddress.at(k));
            examwordssoundaddress.insert(at, taken.items->examwordssoundaddress.at(k));
        }
    }
}

void DictationListRecord::copyEntry(const DictationListRecord &from, int index, int at)
{
    // A place equal to examnum appends. A new item array needs a line here, in append and in
    // removeEntry, or its entries fall out of step.
    examid.insert(at, from.examid.at(index));
    examword.insert(at, from.examword.at(index));
    exampinyin.insert(at, from.exampinyin.at(index));
    exampinyinother.insert(at, from.exampinyinother.at(index));
    examwords.insert(at, from.examwords.at(index));
    exampass.insert(at, from.exampass.at(index));
    examsys.insert(at, from.examsys.at(index));
    exampassresult.insert(at, from.exampassresult.at(index));
    examwordsound.insert(at, from.examwordsound.at(index));
    examwordsoundsuccess.insert(at, from.examwordsoundsuccess.at(index));
    examwordssound.insert(at, from.examwordssound.at(index));
    examwordssoundsuccess.insert(at, from.examwordssoundsuccess.at(index));
    ++examnum;
}

void DictationListRecord::removeEntry(int index)
{
    examid.removeAt(index);
    examword.removeAt(index);
    exampinyin.removeAt(index);
    exampinyinother.removeAt(index);
    examwords.removeAt(index);
    exampass.removeAt(index);
    examsys.removeAt(index);
    exampassresult.removeAt(index);
    examwordsound.removeAt(index);
    examwordsoundsuccess.removeAt(index);
    examwordssound.removeAt(index);
    examwordssoundsuccess.removeAt(index);
    --examnum;
}
