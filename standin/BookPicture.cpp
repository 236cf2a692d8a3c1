/*
 * Paints a question as a page of an exercise book and returns it as JPEG bytes, and separately
 * describes as text the strokes that white out the written answer. Both sides work from answerBox:
 * jpeg places the handwriting and the cross by it, and gestures sweeps rows across it. The
 * question and its options have fixed places above, so a changed box must still clear them.
 */
#include "standin/BookPicture.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

// Qt substitutes another font when this family is not installed, so glyph widths and line breaks
// can differ between machines.
const QString Family = QStringLiteral("WenQuanYi Micro Hei");

QString subjectName(int course)
{
    switch (course) {
    case 1: return QStringLiteral("语文");
    case 2: return QStringLiteral("数学");
    case 3: return QStringLiteral("英语");
    default: return QStringLiteral("其他");
    }
}

QFont printed(int pixels, bool bold = false)
{
    QFont font(Family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A pencil hand: each character a little turned, raised or lowered and
// spaced unevenly, the same way every time for the same question.
void writeByHand(QPainter &painter, const QString &text, const QRect &box, quint32 seed)
{
    QRandomGenerator jitter(seed);
    QFont font(Family);
    font.setPixelSize(44);
    font.setWeight(QFont::Light);
    painter.setFont(font);
    painter.setPen(QColor(0x24, 0x3a, 0x8f));
    const QFontMetrics metrics(font);
    qreal x = box.left() + 6;
    qreal y = box.top() + 8 + metrics.ascent();
    for (const QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c) + jitter.bounded(6) - 1;
        if (x + advance > box.right()) {
            x = box.left() + 6;
            y += metrics.height() * 0.9;
        }
        // Once a baseline falls below the box, the rest of the text is left out.
        if (y > box.bottom())
            break;
        // Saved and restored for each character, otherwise the shifts and turns would add up along
        // the line.
        painter.save();
        painter.translate(x, y + jitter.bounded(9) - 4);
        painter.rotate(jitter.bounded(13) - 6);
        painter.shear(-0.12, 0);
        painter.drawText(QPointF(0, 0), QString(c));
        painter.restore();
        x += advance;
    }
}

} // namespace

QRect BookPicture::answerBox()
{
    return QRect(84, 300, 440, 100);
}

QString BookPicture::gestures()
{
    // Rows a little closer than the pen is wide, so no gap shows between them.
    const QRect box = answerBox().adjusted(-8, -8, 8, 8);
    // The widened box runs from 292 to 407. With a step of 26 the first stroke has rows at 292,
    // 318 and 344, the second at 350, 376 and 402; a pen 34 wide makes neighbouring rows overlap
    // by at least 8.
    const int step = PenSize - 8;
    QStringList strokes;
    const int middle = box.top() + box.height() / 2;
    for (const auto &[top, bottom] : {std::pair{box.top(), middle}, std::pair{middle, box.bottom()}}) {
        QStringList points;
        bool rightwards = true;
        for (int y = top; y <= bottom; y += step) {
            const int from = rightwards ? box.left() : box.right();
            const int to = rightwards ? box.right() : box.left();
            points << QString::number(from) << QString::number(y) << QString::number(to) << QString::number(y);
            // Changing direction lets the next row begin on the side where the last one stopped,
            // so the stroke has no long diagonal back across the box.
            rightwards = !rightwards;
        }
        strokes << QStringLiteral("%1*%2*%3").arg(PenSize).arg(Width).arg(points.join(u','));
    }
    return strokes.join(u'|');
}

QByteArray BookPicture::jpeg(const Question &question)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(0xfb, 0xf9, 0xf1));
    {
        // The enclosing block ends the painter before the image is encoded below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);

        // Faint ruling of an exercise book.
        painter.setPen(QColor(0xdd, 0xe4, 0xee));
        for (int y = 48; y < Height; y += 44)
            painter.drawLine(0, y, Width, y);

        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.setFont(printed(20));
        painter.drawText(QRect(24, 12, Width - 48, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 · 第%2题").arg(subjectName(question.course)).arg(question.topicId % 100));

        painter.setPen(Qt::black);
        painter.setFont(printed(26));
        // A choice question's text box ends at 194, above the options that start at 200; the
        // taller one ends at 274, still above the answer box at 300.
        const QRect textBox(24, 54, Width - 48, question.type == 0 ? 140 : 220);
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, question.text);

        if (question.type == 0) {
            painter.setFont(printed(24));
            for (int i = 0; i < question.options.size() && i < 4; ++i) {
                // Fills two columns row by row: i = 3 lands at x = 24 + 288 = 312 and y = 200 + 44
                // = 244.
                const QRect cell(24 + (i % 2) * 288, 200 + (i / 2) * 44, 276, 40);
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("%1. %2").arg(QChar(u'A' + i)).arg(question.options.at(i)));
            }
        }

        painter.setFont(printed(26, true));
        painter.drawText(QRect(24, answerBox().top(), 60, 56), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("答："));
        writeByHand(painter, question.written, answerBox(), quint32(question.topicId));

        // The teacher's cross beside the answer.
        QPen red(QColor(0xd0, 0x20, 0x20), 6, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(red);
        // right() is 84 + 440 - 1 = 523, so the cross is centred at 553, 330 and its arms end
        // inside the 600 pixel width.
        const QPoint mark(answerBox().right() + 30, answerBox().top() + 30);
        painter.drawLine(mark + QPoint(-18, -18), mark + QPoint(18, 18));
        painter.drawLine(mark + QPoint(18, -18), mark + QPoint(-18, 18));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(85);
    if (!writer.write(image))
        return {};
    return bytes;
}
