#pragma once

#include "LanguageListen/Face/WordsListScreen.h"

// The lesson word list ("ll_Course_WordsList"): the words of lesson
// LL_ShowCourse of unit LL_ShowUnit. The class-word section below them
// stays hidden until it is built.
class Face_LL_Course_WordsList : public WordsListScreen
{
    Q_OBJECT
public:
    explicit Face_LL_Course_WordsList(DisplayObject *parent = nullptr);

protected:
    QString FunSymbolName() const override;
    QString FunStudyPath() const override;
    std::shared_ptr<DictationListRecord> FunRecord() const override;
    QString FunTitle() const override;
    QString FunExplanation() const override;
    void FunSendDeletion(const DeleteWordsData &data) override;
    double FunLayoutBelow(double studyHeight) override;
};
