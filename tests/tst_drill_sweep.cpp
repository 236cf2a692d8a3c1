// The cycle of a drill over its items: the order of visits, skipping passed
// items, starting again until all have passed, and the counts kept per item.
#include "Language/DrillSweep.h"

#include <QtTest>

// Plays DrillSweep as a drill would: reset() sets the number of items, seek() stands on the first
// item to show, then answered() and next() alternate until next() returns false. One test runs
// that loop from a table of answer strings and compares the visits and counts; the others set pass
// and current by hand to reach starting points the loop does not produce.
class TestDrillSweep : public QObject
{
    Q_OBJECT

private slots:
    void cycle_data();
    void cycle();
    void startsAtFirstUnpassed();
    void answerOutsideIgnored();
};

void TestDrillSweep::cycle_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("answers");   // per visit: r right, w wrong
    QTest::addColumn<QList<int>>("visits"); // the item of each visit
    QTest::addColumn<QList<int>>("doNum");
    QTest::addColumn<QList<int>>("wrongNum");

    QTest::newRow("all right") << 3 << "rrr" << QList<int>{0, 1, 2} << QList<int>{1, 1, 1} << QList<int>{0, 0, 0};
    QTest::newRow("first wrong comes back") << 3 << "wrrr" << QList<int>{0, 1, 2, 0} << QList<int>{2, 1, 1}
                                            << QList<int>{1, 0, 0};
    // Traced: 0 right, 1 wrong, 2 right ends the first round; item 1 alone is left, so it comes
    // twice in a row, wrong and then right. That makes three answers for it, two of them wrong.
    QTest::newRow("middle wrong twice") << 3 << "rwrwr" << QList<int>{0, 1, 2, 1, 1} << QList<int>{1, 3, 1}
                                        << QList<int>{0, 2, 0};
    QTest::newRow("last wrong") << 2 << "rwr" << QList<int>{0, 1, 1} << QList<int>{1, 2} << QList<int>{0, 1};
    QTest::newRow("one item") << 1 << "wwr" << QList<int>{0, 0, 0} << QList<int>{3} << QList<int>{2};
    QTest::newRow("two wrong, cycle keeps order") << 3 << "wrwrr" << QList<int>{0, 1, 2, 0, 2}
                                                  << QList<int>{2, 1, 2} << QList<int>{1, 0, 1};
}

void TestDrillSweep::cycle()
{
    QFETCH(int, count);
    QFETCH(QString, answers);
    QFETCH(QList<int>, visits);
    QFETCH(QList<int>, doNum);
    QFETCH(QList<int>, wrongNum);

    DrillSweep sweep;
    sweep.reset(count);
    QCOMPARE(sweep.unpassed(), count);
    QList<int> seen;
    bool more = sweep.seek();
    for (QChar answer : answers) {
        // Checked before the answer is given, so a sweep that ends too early fails here and not
        // later in the lists.
        QVERIFY(more);
        seen << sweep.current;
        sweep.answered(sweep.current, answer == u'r');
        more = sweep.next();
    }
    QVERIFY(!more);
    QCOMPARE(seen, visits);
    QCOMPARE(sweep.doNum, doNum);
    QCOMPARE(sweep.wrongNum, wrongNum);
    QCOMPARE(sweep.pass, QList<int>(count, 1));
    QCOMPARE(sweep.unpassed(), 0);
}

void TestDrillSweep::startsAtFirstUnpassed()
{
    DrillSweep sweep;
    QVERIFY(!sweep.seek());   // no items: nothing to show
    sweep.reset(4);
    sweep.pass = {1, 1, 0, 1};
    QVERIFY(sweep.seek());
    QCOMPARE(sweep.current, 2);
    // Going round from past the end.
    sweep.current = 7;
    QVERIFY(sweep.seek());
    QCOMPARE(sweep.current, 2);
    sweep.answered(2, true);
    QVERIFY(!sweep.next());
}

void TestDrillSweep::answerOutsideIgnored()
{
    DrillSweep sweep;
    sweep.reset(2);
    // The valid items are 0 and 1, so -1 and 2 are the nearest numbers outside on either side.
    sweep.answered(-1, false);
    sweep.answered(2, true);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(sweep.doNum, (QList<int>{0, 0}));
    QCOMPARE(sweep.unpassed(), 2);
}

QTEST_GUILESS_MAIN(TestDrillSweep)
#include "tst_drill_sweep.moc"
