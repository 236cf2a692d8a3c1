#include "LanguageListen/Face/Face_LL_Course_WordsList.h"

#include "LanguageListen/Net/Net_LL_DeleteCourseWords.h"
#include "LanguageListen/Var_LanguageListen.h"

Face_LL_Course_WordsList::Face_LL_Course_WordsList(DisplayObject *parent)
    : WordsListScreen(parent)
{
}

QString Face_LL_Course_WordsList::FunSymbolName() const
{
    return QStringLiteral("ll_Course_WordsList");
}

QString Face_LL_Course_WordsList::FunStudyPath() const
{
    return QStringLiteral("mc_Show.mc_Study_Words");
}

std::shared_ptr<DictationListRecord> Face_LL_Course_WordsList::FunRecord() const
{
    return Var_LanguageListen::courseData(Var_LanguageListen::LL_ShowUnit, Var_LanguageListen::LL_ShowCourse);
}

QString Face_LL_Course_WordsList::FunTitle() const
{
    using V = Var_LanguageListen;
    return V::LL_Unit_CourseName.value(V::LL_ShowUnit).value(V::LL_ShowCourse);
}

QString Face_LL_Course_WordsList::FunExplanation() const
{
    using V = Var_LanguageListen;
    return WordsListScreen::FunExplanation() + QStringLiteral("    ") + V::LL_Unit_Name.value(V::LL_ShowUnit);
}

void Face_LL_Course_WordsList::FunSendDeletion(const DeleteWordsData &data)
{
    // Not tied to the view: a confirmed deletion stores the counts the hub
    // shows even after the list was left.
    new Net_LL_DeleteCourseWords(data);
}

double Face_LL_Course_WordsList::FunLayoutBelow(double studyHeight)
{
    if (DisplayObject *classWords = part(QStringLiteral("mc_Show.mc_Class_Words"))) {
        classWords->setVisible(false);
        classWords->setY(studyHeight);
    }
    return studyHeight;
}
