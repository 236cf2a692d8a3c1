#include "standin/HandwritingRecognizer.h"

#include <QDebug>
#include <QFile>
#include <QList>
#include <QPoint>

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

} // namespace

QString HandwritingRecognizer::defaultModelPath()
{
    return QStringLiteral(QUELVA_HANDWRITING_MODEL);
}

HandwritingRecognizer::HandwritingRecognizer(const QString &modelPath)
{
    zinnia_recognizer_t *recognizer = zinnia_recognizer_new();
    if (zinnia_recognizer_open(recognizer, QFile::encodeName(modelPath).constData())) {
        m_recognizer = recognizer;
        return;
    }
    qWarning().noquote() << QStringLiteral("handwriting model %1 cannot be opened: %2")
                                .arg(modelPath, QString::fromLocal8Bit(zinnia_recognizer_strerror(recognizer)));
    zinnia_recognizer_destroy(recognizer);
}

HandwritingRecognizer::~HandwritingRecognizer()
{
    if (m_recognizer)
        zinnia_recognizer_destroy(m_recognizer);
}

QStringList HandwritingRecognizer::recognize(const QString &strokeText) const
{
    if (!m_recognizer)
        return {};
    const QList<QList<QPoint>> strokes = fitToCanvas(parseStrokes(strokeText));
    if (strokes.isEmpty())
        return {};

    zinnia_character_t *character = zinnia_character_new();
    zinnia_character_set_width(character, Canvas);
    zinnia_character_set_height(character, Canvas);
    for (qsizetype id = 0; id < strokes.size(); ++id) {
        for (const QPoint &point : strokes.at(id))
            zinnia_character_add(character, size_t(id), point.x(), point.y());
    }

    QStringList candidates;
    if (zinnia_result_t *result = zinnia_recognizer_classify(m_recognizer, character, MaxCandidates)) {
        for (size_t i = 0; i < zinnia_result_size(result); ++i)
            candidates.append(QString::fromUtf8(zinnia_result_value(result, i)));
        zinnia_result_destroy(result);
    }
    zinnia_character_destroy(character);
    return candidates;
}
