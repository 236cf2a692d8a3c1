#include "LanguageListen/DictationListRecord.h"

#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "Public/Net/ReplyEnvelope.h"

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
