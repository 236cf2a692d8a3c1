/*
 * Turns one row of a drill's results into the name and text pairs of its upload.
 */
#include "Language/AnswerResultRecord.h"

DrillItemResult AnswerResultRecord::FunItemResult(int i, int exerciseType) const
{
    // value(i) yields an empty text or 0 past a list's end, so a short list still gives its pair.
    DrillItemResult result{
        {QStringLiteral("topicid"), examid.value(i)},
        {QStringLiteral("selpass"), QString::number(exampass.value(i))},
        {QStringLiteral("docnt"), QString::number(examdonum.value(i))},
        {QStringLiteral("wrongcnt"), QString::number(examwrongnum.value(i))},
        {QStringLiteral("sys"), examsys.value(i)},
    };
    // The antonym and synonym uploads carry the pupil's accepted answer.
    if (exerciseType == 4 || exerciseType == 5)
        result.append({QStringLiteral("synonym"), examuseranswer.value(i)});
    return result;
}
