#pragma once

#include "Language/Face/WordAnswerEditor.h"

#include <QPointer>

class Net_L_FanYi_Search;

// The antonym editor of exercise type 4 ("language_Add_FanYi", titled "添加反义词").
class Face_L_Add_FanYi : public WordAnswerEditor
{
    Q_OBJECT
public:
    explicit Face_L_Add_FanYi(DisplayObject *parent = nullptr);

    // The candidates under the names the search gives them.
    QList<int> &arr_Words_FanYiNum = arr_Words_CandidateNum;
    QList<QStringList> &arr_Words_FanYi = arr_Words_Candidate;
    QList<QList<int>> &arr_Words_FanyiChoose = arr_Words_CandidateChoose;
    QList<QList<QPointer<MovieClip>>> &arr_Words_FanyiMovie = arr_Words_CandidateMovie;

protected:
    void FunStartSearch(const QString &query) override;

private:
    QPointer<Net_L_FanYi_Search> m_search;
};
