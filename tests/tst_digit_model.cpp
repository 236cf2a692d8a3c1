// The stand-in recogniser's digit model: each template digit, written at
// the pad's sizes, is read as that digit beside the Chinese candidates.
#include "Public/Ass/Ass_Discern.h"
#include "standin/HandwritingRecognizer.h"

#include <QtTest>

// One recognizer serves every row. Each test turns template strokes into text with FunStrokeText
// and puts that same text to both bestDigit and recognize.
class TestDigitModel : public QObject
{
    Q_OBJECT

private slots:
    void readsEachTemplate_data();
    void readsEachTemplate();
    void readsPadStrokes_data();
    void readsPadStrokes();

private:
    HandwritingRecognizer m_recognizer;
};

void TestDigitModel::readsEachTemplate_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<double>("scale");

    for (int digit = 0; digit <= 9; ++digit) {
        QTest::addRow("%d, large", digit) << digit << 2.5;
        QTest::addRow("%d, small", digit) << digit << 0.6;
    }
}

void TestDigitModel::readsEachTemplate()
{
    QFETCH(int, digit);
    QFETCH(double, scale);
    QVERIFY(m_recognizer.isOpen());
    QVERIFY(m_recognizer.hasDigits());

    // In pad units, somewhere on the pad, as the pad sends them.
    StrokeList strokes;
    for (const QList<QPoint> &stroke : HandwritingRecognizer::digitTemplate(digit)) {
        QList<int> points;
        // A template point 10,20 at scale 2.5 lands on 175,90. At 0.6 the cut to int can bring
        // neighbouring points together on one unit.
        for (const QPoint &point : stroke)
            points << int(150 + point.x() * scale) << int(40 + point.y() * scale);
        strokes.append(points);
    }
    // The templates write 4 and 5 in two strokes and the other digits in one.
    QCOMPARE(strokes.size(), digit == 4 || digit == 5 ? 2 : 1);
    const QString text = Ass_Discern::FunStrokeText(strokes);
    const QString expected = QString::number(digit);
    // bestDigit has to name the digit outright, while in recognize's mixed list it may stand in
    // any place.
    QCOMPARE(m_recognizer.bestDigit(text), expected);
    const QStringList candidates = m_recognizer.recognize(text);
    QVERIFY2(candidates.contains(expected), qPrintable(candidates.join(QLatin1Char(' '))));
    QVERIFY(candidates.size() <= HandwritingRecognizer::MaxCandidates);
}

void TestDigitModel::readsPadStrokes_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("lean");

    // 10 digits, 4 sizes and 3 leans make 120 rows.
    for (int digit = 0; digit <= 9; ++digit) {
        for (const double scale : {0.6, 1.0, 1.6, 2.5}) {
            for (const double lean : {-0.08, 0.0, 0.08})
                QTest::addRow("%d, x%.1f, lean %.2f", digit, scale, lean) << digit << scale << lean;
        }
    }
}

// As the pad records a finger: moves only, so no stroke has the point it
// went down on, and each position cut to whole units.
void TestDigitModel::readsPadStrokes()
{
    QFETCH(int, digit);
    QFETCH(double, scale);
    QFETCH(double, lean);
    QVERIFY(m_recognizer.hasDigits());

    StrokeList strokes;
    for (const QList<QPoint> &stroke : HandwritingRecognizer::digitTemplate(digit)) {
        QList<int> points;
        // Starts at 1 to skip the stroke's first point, so a template stroke of n points sends n -
        // 1.
        for (qsizetype i = 1; i < stroke.size(); ++i) {
            // The lean moves x in proportion to y: at 0.08 a point 50 down shifts 4 template units
            // right before scaling. The offsets .7 and .4 keep the cut to whole units at work even
            // at scale 1.0 with no lean.
            const QPointF at(210.7 + (stroke.at(i).x() + lean * stroke.at(i).y()) * scale,
                             40.4 + stroke.at(i).y() * scale);
            points << int(at.x()) << int(at.y());
        }
        strokes.append(points);
    }
    const QString text = Ass_Discern::FunStrokeText(strokes);
    const QString expected = QString::number(digit);
    QCOMPARE(m_recognizer.bestDigit(text), expected);
    const QStringList candidates = m_recognizer.recognize(text);
    QVERIFY2(candidates.contains(expected), qPrintable(candidates.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestDigitModel)
#include "tst_digit_model.moc"
