// The stand-in service's problem generator, by rule: every problem it makes
// meets the rule (operation, digits and limit type of both operands, the
// answer's range, carry or borrow, division without remainder), the problems
// of a set differ, and a rule that few or no problems meet gives fewer or
// none instead of running on.
#include "standin/ArithmeticGenerator.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <utility>

using namespace Qt::StringLiterals;

// Lets QTest::addColumn and QFETCH carry a rule as a table column. The macro has to stand at
// global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(ArithmeticRule)

namespace {

// Builds a rule in one line for the tables. An empty carry or borrow sets no condition; "1" asks
// for at least one carry or borrow and "0" for none, which is how fault reads them.
ArithmeticRule rule(int count, int operation, int digitsA, int limitA, int digitsB, int limitB, int answerMin,
                    int answerMax, const QString &carry = QString(), const QString &borrow = QString())
{
    ArithmeticRule made;
    made.count = count;
    made.operation = operation;
    made.digitsA = digitsA;
    made.limitA = limitA;
    made.digitsB = digitsB;
    made.limitB = limitB;
    made.answerMin = answerMin;
    made.answerMax = answerMax;
    made.carry = carry;
    made.borrow = borrow;
    return made;
}

// The digits of n, most significant first.
QList<int> digitsOf(int n)
{
    // A minus sign would come out as the digit -1, so a caller has to rule out negative numbers
    // before it uses the digits.
    QList<int> digits;
    for (const QChar c : QString::number(n))
        digits << c.digitValue();
    return digits;
}

// Checked by the written digits, apart from the generator's arithmetic.
bool operandFits(int n, int digits, int limit)
{
    const QList<int> d = digitsOf(n);
    if (n <= 0 || d.size() != digits)
        return false;
    switch (limit) {
    case 0:
        return true;
    case 1:
        // A zero between the first and last digit, with a last digit that is not zero: 305 fits,
        // 350 does not. Two digits have nothing in between, so no such number fits, which is why
        // that row of the table expects 0 problems.
        return d.back() != 0 && d.mid(1, d.size() - 2).contains(0);
    case 2:
        return d.back() == 0;
    case 3:
        // Everything after the first digit is zero, as in 400 or 30. The size test is needed
        // because a single digit has no digits after the first, and 0 == 0 would let it pass.
        return d.size() >= 2 && d.mid(1).count(0) == d.size() - 1;
    }
    return false;
}

// Column by column from the units, with what comes over from the column before.
bool columnsCarry(int a, int b)
{
    // For 95 + 7 the units give 12 and carry 1, then the tens give 9 + 0 + 1 = 10 and carry again.
    // The shorter number counts as 0 once its digits run out. Since over is set anew in each
    // column, any keeps an earlier carry.
    int over = 0;
    bool any = false;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        over = (a % 10 + b % 10 + over) >= 10 ? 1 : 0;
        any = any || over;
    }
    return any;
}

// For 100 - 1 the units owe 1, the tens then have 0 - 1 < 0 and owe as well, and the hundreds have
// 1 - 1 = 0 and owe nothing. It is meant for a >= b; fault turns away negative answers before it
// asks.
bool columnsBorrow(int a, int b)
{
    int owed = 0;
    bool any = false;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        owed = (a % 10 - owed) < b % 10 ? 1 : 0;
        any = any || owed;
    }
    return any;
}

// What is wrong with the problem under the rule; "" when nothing is.
QString fault(const ArithmeticRule &r, const ArithmeticProblem &p)
{
    static const QStringList signs{u"+"_s, u"-"_s, u"×"_s, u"÷"_s};
    // The sign is looked up by operation - 1, so the operation must be 1 to 4. The row with
    // operation 5 expects no problems, and so never gets here.
    if (p.text != u"%1%2%3=?"_s.arg(p.a).arg(signs.at(r.operation - 1)).arg(p.b) || p.answerText != QString::number(p.answer))
        return u"text %1 answer %2"_s.arg(p.text, p.answerText);
    // Has to come before the answer is worked out: an operand that fits is above 0, so the
    // division below cannot divide by zero.
    if (!operandFits(p.a, r.digitsA, r.limitA) || !operandFits(p.b, r.digitsB, r.limitB))
        return u"operand of %1"_s.arg(p.text);
    const int expected = r.operation == 1 ? p.a + p.b : r.operation == 2 ? p.a - p.b : r.operation == 3 ? p.a * p.b : p.a / p.b;
    if (p.answer != expected || (r.operation == 4 && p.a % p.b != 0))
        return u"%1 is not %2"_s.arg(p.text, p.answerText);
    // The test against 0 is separate from the minimum, so a negative answer is a fault even under
    // a rule whose minimum is below zero.
    if (p.answer < r.answerMin || p.answer > r.answerMax || p.answer < 0)
        return u"%1 out of range"_s.arg(p.text);
    if (r.operation == 1 && !r.carry.isEmpty() && columnsCarry(p.a, p.b) != (r.carry == u"1"_s))
        return u"%1 carry"_s.arg(p.text);
    if (r.operation == 2 && !r.borrow.isEmpty() && columnsBorrow(p.a, p.b) != (r.borrow == u"1"_s))
        return u"%1 borrow"_s.arg(p.text);
    return {};
}

} // namespace

class TestArithmeticGenerator : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void knownProblem();
};

void TestArithmeticGenerator::rules_data()
{
    QTest::addColumn<ArithmeticRule>("rule");
    QTest::addColumn<int>("expected"); // problems made

    QTest::newRow("20以内加法") << rule(20, 1, 1, 0, 1, 0, 0, 20) << 20;
    QTest::newRow("carry") << rule(20, 1, 2, 0, 2, 0, 0, 10000, u"1"_s) << 20;
    QTest::newRow("no carry") << rule(20, 1, 2, 0, 2, 0, 0, 10000, u"0"_s) << 20;
    QTest::newRow("one-digit carry") << rule(30, 1, 1, 0, 1, 0, 0, 20, u"1"_s) << 30;
    QTest::newRow("borrow") << rule(20, 2, 2, 0, 2, 0, 0, 100, QString(), u"1"_s) << 20;
    QTest::newRow("no borrow") << rule(20, 2, 3, 0, 2, 0, 0, 1000, QString(), u"0"_s) << 20;
    // Such problems run from 10-1 to 18-9, 45 in all.
    QTest::newRow("borrow within 20") << rule(20, 2, 2, 0, 1, 0, 0, 9, QString(), u"1"_s) << 20;
    QTest::newRow("flags of the other operation ignored")
        << rule(10, 3, 1, 0, 1, 0, 0, 81, u"1"_s, u"1"_s) << 10;
    QTest::newRow("zero inside") << rule(15, 1, 3, 1, 1, 0, 0, 10000) << 15;
    QTest::newRow("zero inside, four digits") << rule(15, 2, 4, 1, 4, 1, 0, 10000) << 15;
    QTest::newRow("zero at the end") << rule(15, 1, 3, 2, 2, 2, 0, 10000) << 15;
    QTest::newRow("whole hundreds and tens") << rule(15, 1, 3, 3, 2, 3, 0, 10000) << 15;
    QTest::newRow("four digits and one") << rule(25, 2, 4, 0, 1, 0, 0, 10000) << 25;
    QTest::newRow("range") << rule(20, 1, 2, 0, 2, 0, 30, 40) << 20;
    QTest::newRow("exact digits of the answer") << rule(10, 3, 2, 0, 1, 0, 100, 999) << 10;
    QTest::newRow("table division") << rule(20, 4, 2, 0, 1, 0, 1, 9) << 20;
    QTest::newRow("division, four digits by one") << rule(20, 4, 4, 0, 1, 0, 0, 10000) << 20;
    // Few problems fit here: 9 with divisor 10, 4 with 20, 3 with 30, 2 with 40 and one each for
    // 50 to 90, 23 together. Asking for 20 makes the search find nearly all of them.
    QTest::newRow("division by whole tens") << rule(20, 4, 2, 0, 2, 3, 0, 100) << 20;
    // Fewer than asked, or none, and no endless search.
    QTest::newRow("only 1+1 meets it") << rule(20, 1, 1, 0, 1, 0, 2, 2) << 1;
    QTest::newRow("whole tens of two digits: 9 by 9") << rule(100, 3, 2, 3, 2, 3, 0, 10000) << 81;
    QTest::newRow("one-digit carry below 10") << rule(20, 1, 1, 0, 1, 0, 0, 9, u"1"_s) << 0;
    // The units are 0 - 0, and the tens never fall short because the answer may not be negative.
    QTest::newRow("whole tens cannot borrow") << rule(20, 2, 2, 3, 2, 3, 0, 100, QString(), u"1"_s) << 0;
    QTest::newRow("zero inside two digits") << rule(20, 1, 2, 1, 1, 0, 0, 1000) << 0;
    QTest::newRow("zero at the end of one digit") << rule(20, 1, 1, 2, 1, 0, 0, 1000) << 0;
    QTest::newRow("minimum above maximum") << rule(20, 1, 1, 0, 1, 0, 10, 5) << 0;
    // One digit divided by two digits always leaves the dividend as remainder.
    QTest::newRow("division with remainder only") << rule(20, 4, 1, 0, 2, 0, 1, 9) << 0;
    QTest::newRow("answer above any product") << rule(20, 3, 1, 0, 1, 0, 82, 1000) << 0;
    // 10000 + 1 would lie within the answer range, so it is the number of digits itself that is
    // refused.
    QTest::newRow("five digits") << rule(20, 1, 5, 0, 1, 0, 0, 1000000) << 0;
    QTest::newRow("operation 5") << rule(20, 5, 1, 0, 1, 0, 0, 20) << 0;
    QTest::newRow("no problems asked") << rule(0, 1, 1, 0, 1, 0, 0, 20) << 0;
    // All 8100 pairs of two-digit numbers fit, as 99 × 99 = 9801 is below the maximum, so the cap
    // ends the set and not a lack of problems.
    QTest::newRow("count past the cap") << rule(1000000, 3, 2, 0, 2, 0, 0, 10000)
                                        << ArithmeticGenerator::MaxCount;
}

void TestArithmeticGenerator::rules()
{
    QFETCH(ArithmeticRule, rule);
    QFETCH(int, expected);
    // A fixed seed gives the same problems on each run, so a failure can be repeated.
    QRandomGenerator random(26);
    const QList<ArithmeticProblem> problems = ArithmeticGenerator::generate(rule, random);
    QCOMPARE(problems.size(), expected);
    QSet<QString> texts;
    for (const ArithmeticProblem &problem : problems) {
        // Comparing with an empty text, rather than testing a flag, makes a failure print what is
        // wrong and with which problem.
        QCOMPARE(fault(rule, problem), QString());
        texts.insert(problem.text);
    }
    // Equal texts collapse in the set, so a repeated problem makes it smaller than the list. 4+9
    // and 9+4 count as two problems.
    QCOMPARE(texts.size(), problems.size());
}

void TestArithmeticGenerator::knownProblem()
{
    // Every problem of its rule, once each, in the form the drills show.
    QRandomGenerator random(1);
    // With one-digit operands a sum of 13 needs a first number from 4 to 9, so ten are asked for
    // and six come back.
    const QList<ArithmeticProblem> problems = ArithmeticGenerator::generate(rule(10, 1, 1, 0, 1, 0, 13, 13, u"1"_s), random);
    QStringList lines;
    for (const ArithmeticProblem &problem : problems)
        lines << problem.text + u' ' + problem.answerText;
    // The problems come in random order; sorting makes the comparison depend only on which ones
    // were made.
    lines.sort();
    QCOMPARE(lines, (QStringList{u"4+9=? 13"_s, u"5+8=? 13"_s, u"6+7=? 13"_s, u"7+6=? 13"_s, u"8+5=? 13"_s,
                            u"9+4=? 13"_s}));
}

QTEST_GUILESS_MAIN(TestArithmeticGenerator)
#include "tst_arithmetic_generator.moc"
