/*
 * Collects id, problem and answer of each item in three local lists, then replaces the former set
 * in Var_MathCount with them, so one index means the same problem in all three.
 */
#include "MathCount/Net/ProblemSetReply.h"

#include "MathCount/Var_MathCount.h"

void ProblemSetReply::read(const ReplyEnvelope &reply, const QString &title)
{
    using V = Var_MathCount;
    QList<int> ids;
    QStringList problems;
    QStringList answers;
    for (const QDomElement &item : reply.items()) {
        ids.append(ReplyEnvelope::numberOf(item, QStringLiteral("topicid")));
        problems.append(ReplyEnvelope::textOf(item, QStringLiteral("dcrb")));
        answers.append(ReplyEnvelope::textOf(item, QStringLiteral("answer")));
    }
    V::MC_Exam_Title = title;
    // Taken from the new list, so the count and the lists agree.
    V::MC_Exam_Num = int(ids.size());
    V::MC_Exam_Id = ids;
    V::MC_Exam_Problem = problems;
    V::MC_Exam_Answer = answers;
}
