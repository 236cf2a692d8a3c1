#include "standin/HandwritingRecognizer.h"

#include <QDebug>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QTemporaryDir>

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The model was trained on characters written in a square of this size; the
// margin keeps the strokes off its edges as a writer would.
constexpr int Canvas = 1000;
constexpr int Margin = 100;

// The strokes of a wire text; pieces that are not integers, an odd last
// number and strokes left without points are dropped.
QList<QList<QPoint>> parseStrokes(const QString &strokeText)
{
    QList<QList<QPoint>> strokes;
    const QStringList pieces = strokeText.split(QStringLiteral("aa"));
    for (const QString &piece : pieces) {
        QList<int> numbers;
        const QStringList texts = piece.split(QLatin1Char('a'));
        for (const QString &text : texts) {
            bool ok = false;
            const int number = text.toInt(&ok);
            if (ok)
                numbers.append(number);
        }
        QList<QPoint> stroke;
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            stroke.append(QPoint(numbers.at(i), numbers.at(i + 1)));
        if (!stroke.isEmpty())
            strokes.append(stroke);
    }
    return strokes;
}

// Moves and scales the strokes, proportions kept, so that their bounding box
// sits centred in the model's canvas inside the margin.
QList<QList<QPoint>> fitToCanvas(const QList<QList<QPoint>> &strokes)
{
    if (strokes.isEmpty())
        return {};
    qint64 left = std::numeric_limits<int>::max();
    qint64 top = std::numeric_limits<int>::max();
    qint64 right = std::numeric_limits<int>::min();
    qint64 bottom = std::numeric_limits<int>::min();
    for (const QList<QPoint> &stroke : strokes) {
        for (const QPoint &point : stroke) {
            left = std::min<qint64>(left, point.x());
            right = std::max<qint64>(right, point.x());
            top = std::min<qint64>(top, point.y());
            bottom = std::max<qint64>(bottom, point.y());
        }
    }
    const double inner = Canvas - 2 * Margin;
    const double extent = double(std::max(right - left, bottom - top));
    // A single point has no size to scale; it is centred.
    const double scale = extent > 0 ? inner / extent : 1.0;
    const double offsetX = Margin + (inner - double(right - left) * scale) / 2;
    const double offsetY = Margin + (inner - double(bottom - top) * scale) / 2;

    QList<QList<QPoint>> fitted;
    fitted.reserve(strokes.size());
    for (const QList<QPoint> &stroke : strokes) {
        QList<QPoint> moved;
        moved.reserve(stroke.size());
        for (const QPoint &point : stroke) {
            moved.append(QPoint(int(std::lround(offsetX + (double(point.x()) - double(left)) * scale)),
                                int(std::lround(offsetY + (double(point.y()) - double(top)) * scale))));
        }
        fitted.append(moved);
    }
    return fitted;
}

// The fitted strokes with points every Step units along each, whatever
// the spacing the pad's moves came at; a stroke's ends stay.
QList<QList<QPoint>> evenlySpaced(const QList<QList<QPoint>> &strokes)
{
    constexpr double Step = 20;
    QList<QList<QPoint>> spaced;
    spaced.reserve(strokes.size());
    for (const QList<QPoint> &stroke : strokes) {
        QList<QPoint> points{stroke.first()};
        QPointF from = stroke.first();
        double travelled = 0;
        for (qsizetype i = 1; i < stroke.size(); ++i) {
            const QPointF to = stroke.at(i);
            double length = std::hypot(to.x() - from.x(), to.y() - from.y());
            while (travelled + length >= Step) {
                const double t = (Step - travelled) / length;
                from += (to - from) * t;
                length -= Step - travelled;
                travelled = 0;
                points.append(from.toPoint());
            }
            travelled += length;
            from = to;
        }
        if (points.last() != stroke.last())
            points.append(stroke.last());
        spaced.append(points);
    }
    return spaced;
}

// The fitted strokes with a loop's closing piece left off. The model tells
// strokes apart by how far their points lie from the line between their
// ends; ends that meet, as a 0's and an 8's do, give that line any
// direction the last few points happen to have.
QList<QList<QPoint>> loopsOpened(QList<QList<QPoint>> strokes)
{
    constexpr double Gap = 200;
    for (QList<QPoint> &stroke : strokes) {
        const QPoint start = stroke.first();
        while (stroke.size() > 2) {
            const QPoint end = stroke.last() - start;
            if (std::hypot(end.x(), end.y()) >= Gap)
                break;
            stroke.removeLast();
        }
    }
    return strokes;
}

// What the digit model learns and reads a digit from.
QList<QList<QPoint>> digitShape(const QList<QList<QPoint>> &strokes)
{
    return evenlySpaced(loopsOpened(fitToCanvas(strokes)));
}

// A new Zinnia character of the fitted strokes; the caller destroys it.
zinnia_character_t *characterOf(const QList<QList<QPoint>> &strokes)
{
    zinnia_character_t *character = zinnia_character_new();
    zinnia_character_set_width(character, Canvas);
    zinnia_character_set_height(character, Canvas);
    for (qsizetype id = 0; id < strokes.size(); ++id) {
        for (const QPoint &point : strokes.at(id))
            zinnia_character_add(character, size_t(id), point.x(), point.y());
    }
    return character;
}

// Points along a path through the given corners, about every 5 units, as
// the pad records a moving finger.
QList<QPoint> traced(std::initializer_list<QPoint> corners)
{
    QList<QPoint> points;
    QPoint previous;
    bool first = true;
    for (const QPoint &corner : corners) {
        if (!first) {
            const QPoint step = corner - previous;
            const int pieces = std::max(1, int(std::hypot(step.x(), step.y()) / 5));
            for (int i = 1; i < pieces; ++i)
                points.append(previous + step * i / pieces);
        }
        points.append(corner);
        previous = corner;
        first = false;
    }
    return points;
}

// The same digit written narrower or wider and slanted either way, each
// also without the first one and two points of its strokes: a pad sends
// moves only, never the point the finger went down on. What the model
// learns a digit from.
QList<QList<QList<QPoint>>> variants(const QList<QList<QPoint>> &digit)
{
    QList<QList<QList<QPoint>>> all;
    for (const double width : {0.75, 1.0, 1.25}) {
        for (const double slant : {-0.2, 0.0, 0.2}) {
            QList<QList<QPoint>> strokes;
            for (const QList<QPoint> &stroke : digit) {
                QList<QPoint> moved;
                for (const QPoint &point : stroke)
                    moved.append(QPoint(int(std::lround(30 + (point.x() - 30) * width + slant * (50 - point.y()))),
                                        point.y()));
                strokes.append(moved);
            }
            all.append(strokes);
            for (int drop = 1; drop <= 2; ++drop) {
                for (QList<QPoint> &stroke : strokes) {
                    if (stroke.size() > 2)
                        stroke.removeFirst();
                }
                all.append(strokes);
            }
        }
    }
    return all;
}

} // namespace

QList<QList<QPoint>> HandwritingRecognizer::digitTemplate(int digit)
{
    switch (digit) {
    case 0: return {traced({{32, 2}, {12, 15}, {3, 50}, {12, 88}, {30, 98}, {50, 86}, {58, 50}, {50, 14}, {32, 2}})};
    case 1: return {traced({{30, 0}, {30, 100}})};
    case 2: return {traced({{4, 24}, {16, 6}, {32, 1}, {48, 8}, {54, 26}, {46, 46}, {26, 70}, {3, 98}, {58, 98}})};
    case 3: return {traced({{5, 10}, {26, 1}, {46, 8}, {50, 24}, {28, 46}, {50, 58}, {56, 78}, {42, 95}, {20, 99},
                            {3, 86}})};
    case 4: return {traced({{38, 0}, {4, 66}, {60, 66}}), traced({{44, 28}, {44, 100}})};
    case 5: return {traced({{10, 2}, {7, 46}, {30, 37}, {50, 48}, {56, 72}, {46, 92}, {24, 99}, {3, 90}}),
                    traced({{10, 2}, {56, 2}})};
    case 6: return {traced({{48, 1}, {24, 20}, {8, 50}, {7, 76}, {20, 96}, {40, 98}, {54, 80}, {46, 60}, {24, 57},
                            {8, 70}})};
    case 7: return {traced({{3, 4}, {57, 4}, {40, 40}, {28, 70}, {20, 100}})};
    case 8: return {traced({{50, 14}, {30, 1}, {10, 14}, {14, 34}, {46, 60}, {54, 82}, {30, 99}, {6, 82}, {14, 60},
                            {46, 34}, {50, 14}})};
    case 9: return {traced({{52, 28}, {36, 44}, {14, 40}, {6, 22}, {24, 2}, {46, 7}, {54, 28}, {52, 60}, {46, 100}})};
    default: return {};
    }
}

QString HandwritingRecognizer::defaultModelPath()
{
    return QStringLiteral(QUELVA_HANDWRITING_MODEL);
}

HandwritingRecognizer::HandwritingRecognizer(const QString &modelPath)
{
    zinnia_recognizer_t *recognizer = zinnia_recognizer_new();
    if (zinnia_recognizer_open(recognizer, QFile::encodeName(modelPath).constData())) {
        m_recognizer = recognizer;
    } else {
        qWarning().noquote() << QStringLiteral("handwriting model %1 cannot be opened: %2")
                                    .arg(modelPath, QString::fromLocal8Bit(zinnia_recognizer_strerror(recognizer)));
        zinnia_recognizer_destroy(recognizer);
        return;
    }
    if (!trainDigits())
        qWarning("the digit model could not be trained: digits are read by the Chinese model alone");
}

HandwritingRecognizer::~HandwritingRecognizer()
{
    if (m_recognizer)
        zinnia_recognizer_destroy(m_recognizer);
    if (m_digits)
        zinnia_recognizer_destroy(m_digits);
}

bool HandwritingRecognizer::trainDigits()
{
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        return false;
    const QByteArray path = QFile::encodeName(dir->filePath(QStringLiteral("digits.model")));
    zinnia_trainer_t *trainer = zinnia_trainer_new();
    for (int digit = 0; digit <= 9; ++digit) {
        const QByteArray value = QByteArray::number(digit);
        for (const QList<QList<QPoint>> &strokes : variants(digitTemplate(digit))) {
            zinnia_character_t *character = characterOf(digitShape(strokes));
            zinnia_character_set_value(character, value.constData());
            zinnia_trainer_add(trainer, character);
            zinnia_character_destroy(character);
        }
    }
    const bool trained = zinnia_trainer_train(trainer, path.constData());
    zinnia_trainer_destroy(trainer);
    if (!trained)
        return false;
    zinnia_recognizer_t *recognizer = zinnia_recognizer_new();
    if (!zinnia_recognizer_open(recognizer, path.constData())) {
        zinnia_recognizer_destroy(recognizer);
        return false;
    }
    m_digits = recognizer;
    m_digitDir = std::move(dir);
    return true;
}

QString HandwritingRecognizer::bestDigit(const QString &strokeText) const
{
    const QList<QList<QPoint>> strokes = digitShape(parseStrokes(strokeText));
    if (!m_digits || strokes.isEmpty())
        return {};
    zinnia_character_t *character = characterOf(strokes);
    QString digit;
    if (zinnia_result_t *result = zinnia_recognizer_classify(m_digits, character, 1)) {
        if (zinnia_result_size(result) > 0)
            digit = QString::fromUtf8(zinnia_result_value(result, 0));
        zinnia_result_destroy(result);
    }
    zinnia_character_destroy(character);
    return digit;
}

QStringList HandwritingRecognizer::recognize(const QString &strokeText) const
{
    if (!m_recognizer)
        return {};
    const QList<QList<QPoint>> strokes = fitToCanvas(parseStrokes(strokeText));
    if (strokes.isEmpty())
        return {};

    QStringList candidates;
    zinnia_character_t *character = characterOf(strokes);
    if (zinnia_result_t *result = zinnia_recognizer_classify(m_recognizer, character, MaxCandidates)) {
        for (size_t i = 0; i < zinnia_result_size(result); ++i)
            candidates.append(QString::fromUtf8(zinnia_result_value(result, i)));
        zinnia_result_destroy(result);
    }
    zinnia_character_destroy(character);
    // The reply keeps its ten: the digit takes the place of the Chinese
    // model's least likely candidate, the Chinese drills' better ones stay.
    const QString digit = bestDigit(strokeText);
    if (!digit.isEmpty() && !candidates.contains(digit)) {
        if (candidates.size() >= MaxCandidates)
            candidates.removeLast();
        candidates.append(digit);
    }
    return candidates;
}
