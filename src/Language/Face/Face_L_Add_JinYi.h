#pragma once

#include "Language/Face/WordAnswerEditor.h"

#include <QPointer>

class Net_L_JinYi_Search;

// The synonym editor of exercise type 5 ("language_Add_JinYi", titled "添加近义词").
class Face_L_Add_JinYi : public WordAnswerEditor
{
    Q_OBJECT
public:
    explicit Face_L_Add_JinYi(DisplayObject *parent = nullptr);

    // The candidates under the names the search gives them.
    QList<int> &arr_Words_TongYiNum = arr_Words_CandidateNum;
    QList<QStringList> &arr_Words_TongYi = arr_Words_Candidate;
    QList<QList<int>> &arr_Words_TongYiChoose = arr_Words_CandidateChoose;
    QList<QList<QPointer<MovieClip>>> &arr_Words_TongYiMovie = arr_Words_CandidateMovie;

protected:
    void FunStartSearch(const QString &query) override;

private:
    QPointer<Net_L_JinYi_Search> m_search;
};
