/*
 * Copies the exam set held in Var_MathCount into three parallel lists, in set order or shuffled.
 * Both ways share one count, so an index means the same problem in all three.
 */
#include "MathCount/Face/ExamDraw.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Ass/Ass_Random.h"

#include <algorithm>

int ExamDraw::heldNum()
{
    using V = Var_MathCount;
    const qsizetype held = std::min({V::MC_Exam_Id.size(), V::MC_Exam_Problem.size(), V::MC_Exam_Answer.size()});
    return int(std::clamp<qsizetype>(V::MC_Exam_Num, 0, held));
}

ExamDraw ExamDraw::inOrder()
{
    using V = Var_MathCount;
    const int num = heldNum();
    return {V::MC_Exam_Id.mid(0, num), V::MC_Exam_Problem.mid(0, num), V::MC_Exam_Answer.mid(0, num)};
}

ExamDraw ExamDraw::shuffled()
{
    using V = Var_MathCount;
    const int num = heldNum();
    ExamDraw draw;
    // One index picks from all three lists, which keeps a problem with its id and answer.
    for (const int at : Ass_Random::FunAssRandom(num)) {
        draw.ids.append(V::MC_Exam_Id.at(at));
        draw.problems.append(V::MC_Exam_Problem.at(at));
        draw.answers.append(V::MC_Exam_Answer.at(at));
    }
    return draw;
}
