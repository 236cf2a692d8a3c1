#pragma once

#include "LanguageListen/Net/ListSoundLoader.h"

// The background recording loader of one lesson, at the addresses stored
// with its words. It serves the record the lesson holds when it starts, and
// only while the same lesson of the same book stands at its place.
class Net_LL_CourseSoundLoader : public ListSoundLoader
{
    Q_OBJECT
public:
    Net_LL_CourseSoundLoader(int unit, int course, Callback success, Callback failure, QObject *parent = nullptr);

    int int_Unit_Num = 0;
    int int_Course_Num = 0;

protected:
    std::shared_ptr<DictationListRecord> listRecord() const override;
    QUrl characterAddress(const DictationListRecord &record, int at) const override;
    QUrl phraseAddress(const DictationListRecord &record, int at) const override;

private:
    int m_bookId = 0;
    int m_courseId = 0;
};
