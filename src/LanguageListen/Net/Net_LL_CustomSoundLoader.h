#pragma once

#include "LanguageListen/Net/ListSoundLoader.h"

// The background recording loader of one custom word list, at addresses
// made from its words. The list is followed by its id, wherever creating or
// deleting lists moves it; once it is gone the loader stops.
class Net_LL_CustomSoundLoader : public ListSoundLoader
{
    Q_OBJECT
public:
    Net_LL_CustomSoundLoader(int custom, Callback success, Callback failure, QObject *parent = nullptr);

    int int_Custom_Num = 0;

protected:
    std::shared_ptr<DictationListRecord> listRecord() const override;
    QUrl characterAddress(const DictationListRecord &record, int at) const override;
    QUrl phraseAddress(const DictationListRecord &record, int at) const override;

private:
    int m_bookId = 0;
    int m_customId = 0;
    bool m_known = false;
};
