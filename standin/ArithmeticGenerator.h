#pragma once

#include <QList>
#include <QString>

class QRandomGenerator;

// The rule of a generated problem set, as user.MATH_MakeOuttopics and the
// study list's ksgz carry it.
struct ArithmeticRule
{
    int count = 0;     // limitcnt
    int operation = 0; // yunsuan: 1 +, 2 -, 3 ×, 4 ÷
    int digitsA = 0;   // weishu_1, 1 to 4
    int limitA = 0;    // para_1: 0 none, 1 a zero inside, 2 a zero at the end, 3 whole tens, hundreds or thousands
    int digitsB = 0;   // weishu_2
    int limitB = 0;    // para_2
    int answerMax = 0; // max_result
    int answerMin = 0; // min_result
    QString carry;     // jinweiflag: "" either, "1" must carry, "0" must not; addition only
    QString borrow;    // tuiweiflag: as carry, for subtraction
};

struct ArithmeticProblem
{
    int a = 0;
    int b = 0;
    int answer = 0;
    QString text;       // "8+5=?"
    QString answerText; // "13"
};

// The service's problem generator. Operands have exactly their number of
// digits (a one-digit operand is 1 to 9) and meet their limit type: a zero
// inside needs three digits or more and ends in no zero, whole tens and a
// zero at the end need two or more, so a rule asking them of fewer digits
// has no operand. A subtraction never goes below 0 and a division leaves no
// remainder. The answer lies within min_result and max_result. The problems
// of one set differ from each other.
//
// Problems are drawn at random within a bounded number of tries, so a rule
// that few or no problems meet yields fewer than count, or none, instead of
// searching for ever.
namespace ArithmeticGenerator {

// Most problems one set holds, whatever count asks.
constexpr int MaxCount = 100;

QList<ArithmeticProblem> generate(const ArithmeticRule &rule, QRandomGenerator &random);

// Whether n is a number of exactly `digits` digits of that limit type.
bool fitsOperand(int n, int digits, int limit);
// Whether a + b carries in some column.
bool carries(int a, int b);
// Whether a - b borrows in some column (a >= b).
bool borrows(int a, int b);

} // namespace ArithmeticGenerator
