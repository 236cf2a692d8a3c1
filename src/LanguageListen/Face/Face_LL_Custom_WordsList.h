#pragma once

#include "LanguageListen/Face/WordsListScreen.h"

// The custom word list ("ll_Custom_WordsList"): the words of custom list
// LL_ShowCustom.
class Face_LL_Custom_WordsList : public WordsListScreen
{
    Q_OBJECT
public:
    explicit Face_LL_Custom_WordsList(DisplayObject *parent = nullptr);

protected:
    QString FunSymbolName() const override;
    QString FunStudyPath() const override;
    std::shared_ptr<DictationListRecord> FunRecord() const override;
    QString FunTitle() const override;
    void FunSendDeletion(const DeleteWordsData &data) override;
};
