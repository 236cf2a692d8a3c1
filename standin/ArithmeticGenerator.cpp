/*
 * Draws sets of random arithmetic problems that meet a rule on digits, answer range and carrying
 * or borrowing. generate first lists the operands allowed on either side, then draws from the
 * lists and throws away each draw that breaks the rule. Division is the exception: its dividend is
 * computed from b and a quotient, then put through the same fitsOperand test that built the lists.
 * The random source belongs to the caller, so a generator in the same state gives the same set
 * again.
 */
#include "standin/ArithmeticGenerator.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// With count at most MaxCount, a call makes no more than 100 * 400 = 40000 draws.
constexpr int TriesPerProblem = 400;

int power10(int exponent)
{
    int value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

bool validDigits(int digits)
{
    // Four digits keep power10 at 10000 or less and the largest operand list at 9000 entries.
    return digits >= 1 && digits <= 4;
}

// Every operand of that many digits and limit type, in ascending order.
QList<int> operands(int digits, int limit)
{
    QList<int> list;
    if (!validDigits(digits))
        return list;
    // Starting at 1 keeps 0 out of the lists, and generate relies on that when it divides by b.
    const int low = digits == 1 ? 1 : power10(digits - 1);
    const int high = power10(digits) - 1;
    for (int n = low; n <= high; ++n) {
        if (ArithmeticGenerator::fitsOperand(n, digits, limit))
            list.append(n);
    }
    return list;
}

QString sign(int operation)
{
    switch (operation) {
    case 1:
        return QStringLiteral("+");
    case 2:
        return QStringLiteral("-");
    case 3:
        return QStringLiteral("×");
    default:
        return QStringLiteral("÷");
    }
}

// A flag of the rule: "" either way, "1" must, "0" must not.
bool flagHolds(const QString &flag, bool happens)
{
    if (flag == QLatin1String("1"))
        return happens;
    if (flag == QLatin1String("0"))
        return !happens;
    return true;
}

} // namespace

bool ArithmeticGenerator::fitsOperand(int n, int digits, int limit)
{
    if (!validDigits(digits))
        return false;
    const int low = digits == 1 ? 1 : power10(digits - 1);
    if (n < low || n >= power10(digits))
        return false;
    const QString text = QString::number(n);
    switch (limit) {
    case 0:
        return true;
    case 1:
        // 105 passes; 150 fails on its last digit, and 115 has no 0 between its first and last.
        return digits >= 3 && text.back() != QLatin1Char('0') && text.mid(1, digits - 2).contains(QLatin1Char('0'));
    case 2:
        return digits >= 2 && text.back() == QLatin1Char('0');
    case 3:
        return digits >= 2 && n % power10(digits - 1) == 0;
    default:
        return false;
    }
}

bool ArithmeticGenerator::carries(int a, int b)
{
    // A carry happens at all exactly when some column overflows on its own.
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 + b % 10 >= 10)
            return true;
    }
    return false;
}

bool ArithmeticGenerator::borrows(int a, int b)
{
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        // The first borrow from the right arises in a column that has lent nothing yet, so
        // comparing the plain digits finds it: 52 - 38 has 2 < 8.
        if (a % 10 < b % 10)
            return true;
    }
    return false;
}

QList<ArithmeticProblem> ArithmeticGenerator::generate(const ArithmeticRule &rule, QRandomGenerator &random)
{
    QList<ArithmeticProblem> problems;
    const int count = std::clamp(rule.count, 0, MaxCount);
    if (count == 0 || rule.operation < 1 || rule.operation > 4 || rule.answerMin > rule.answerMax)
        return problems;
    const QList<int> listA = operands(rule.digitsA, rule.limitA);
    const QList<int> listB = operands(rule.digitsB, rule.limitB);
    if (listA.isEmpty() || listB.isEmpty())
        return problems;

    // Pairs are ordered, so 3+5 and 5+3 may both be in one set.
    QSet<std::pair<int, int>> taken;
    const int lowA = listA.first();
    const int highA = listA.last();
    for (int tries = count * TriesPerProblem; tries > 0 && problems.size() < count; --tries) {
        int a = 0;
        const int b = listB.at(random.bounded(int(listB.size())));
        int answer = 0;
        if (rule.operation == 4) {
            // Drawn as b times a quotient, so that no remainder is left.
            const int qLow = std::max((lowA + b - 1) / b, std::max(rule.answerMin, 0));
            // qLow rounds up and qHigh down so that a stays in range: a two-digit a with b = 7
            // allows quotients 2 to 14, thus 14 to 98.
            const int qHigh = std::min(highA / b, rule.answerMax);
            if (qLow > qHigh)
                continue;
            answer = qLow + random.bounded(qHigh - qLow + 1);
            a = b * answer;
            // The range does not settle the limit type: 7 * 2 = 14 ends in no zero.
            if (!fitsOperand(a, rule.digitsA, rule.limitA))
                continue;
        } else {
            a = listA.at(random.bounded(int(listA.size())));
            if (rule.operation == 1)
                answer = a + b;
            else if (rule.operation == 2)
                answer = a - b;
            else
                answer = a * b;
            // Drops negative answers even under a negative answerMin, and comes before the borrow
            // test because borrows expects a >= b.
            if (answer < 0 || answer < rule.answerMin || answer > rule.answerMax)
                continue;
            if (rule.operation == 1 && !flagHolds(rule.carry, carries(a, b)))
                continue;
            if (rule.operation == 2 && !flagHolds(rule.borrow, borrows(a, b)))
                continue;
        }
        if (taken.contains({a, b}))
            continue;
        taken.insert({a, b});
        problems.append({a, b, answer, QStringLiteral("%1%2%3=?").arg(a).arg(sign(rule.operation)).arg(b),
                         QString::number(answer)});
    }
    return problems;
}
