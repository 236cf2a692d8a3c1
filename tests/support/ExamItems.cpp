/*
 * Prepares input for drill tests: fillExam() rewrites the static item lists a drill reads, and
 * stroke() turns a list of points into the pad's press, move and release calls.
 */
#include "support/ExamItems.h"

#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Var_Language.h"

namespace TestSupport {

void fillExam(int doType, const QList<ExamItem> &items, const QString &idPrefix)
{
    Var_Language::L_DoType = doType;
    Var_Language::L_Exam_Num = int(items.size());
    // The lists are parallel, so all are emptied before refilling; a leftover entry would shift
    // index i away from item i.
    for (QStringList *list : {&Var_Language::L_Exam_Id, &Var_Language::L_Exam_Word, &Var_Language::L_Exam_Words,
                              &Var_Language::L_Exam_Pinyin, &Var_Language::L_Exam_Sys, &Var_Language::L_Exam_Pass})
        list->clear();
    Var_Language::L_Exam_Options.clear();
    Var_Language::L_Exam_Options_Num.clear();
    for (int i = 0; i < items.size(); ++i) {
        // With the prefix "t", three items get the ids t0, t1 and t2.
        Var_Language::L_Exam_Id << idPrefix + QString::number(i);
        Var_Language::L_Exam_Word << items[i].word;
        Var_Language::L_Exam_Words << items[i].words;
        Var_Language::L_Exam_Pinyin << items[i].pinyin;
        Var_Language::L_Exam_Sys << items[i].sys;
        Var_Language::L_Exam_Pass << items[i].pass;
        Var_Language::L_Exam_Options << items[i].options;
        Var_Language::L_Exam_Options_Num << int(items[i].options.size());
    }
}

// A single point gives a press and a release without a move; an empty list does not touch the pad.
void stroke(Face_L_HandWriting *pad, const QList<QPointF> &points)
{
    if (points.isEmpty())
        return;
    pad->HandWritingMouseDown(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        pad->HandWritingMouseMove(points[i]);
    pad->HandWritingMouseUp();
}

} // namespace TestSupport
