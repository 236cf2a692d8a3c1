#pragma once

#include <QString>

// The rule of a custom arithmetic drill. The client only stores and sends it;
// the service's generator turns it into problems. Wire names of the study
// list's `ksgz` beside each key. The drill's name is not part of the rule.
struct CustomConfigure
{
    int customdonum = 0;          // limitcnt: problems per run, 10 to 30 in fives
    int operationtype = 0;        // yunsuan: 1 addition, 2 subtraction, 3 and 4 as the service defines
    int parametersbitnum1 = 0;    // weishu_1: digits of the first operand, 1 to 4
    int parameterslimittype1 = 0; // para_1: 0 no limit, 1 a zero inside, 2 a zero at the end, 3 whole tens/hundreds/thousands
    int parametersbitnum2 = 0;    // weishu_2: digits of the second operand
    int parameterslimittype2 = 0; // para_2: codes as para_1
    int answermax = 0;            // max_result
    int answermin = 0;            // min_result
    QString hascarry;             // jinweiflag: "" either, "1" must carry, "0" must not; addition only
    QString hasabdication;        // tuiweiflag: "" either, "1" must borrow, "0" must not; subtraction only
};
