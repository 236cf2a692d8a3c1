/*
 * Paints exercise pages from a fixed table and hands them out as JPEG bytes or as files. write
 * goes through the names, and for each missing file jpeg finds the page again, has draw paint it
 * and encodes the result. No image is kept, so each jpeg call that finds its page paints it
 * afresh. The page name ties the steps together: it is the file name, the lookup key and the seed
 * of the handwriting's wobble.
 */
#include "standin/HomeworkPhotos.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace {

const QString Family = QStringLiteral("WenQuanYi Micro Hei");
constexpr int Width = 1200;
constexpr int Height = 1600;

// The wrong flag only asks draw for the red cross. Nothing computes the answer, so the flag has to
// agree with the text by hand: 92 - 58 is 34, hence the written 44 is flagged.
struct Line
{
    QString printed;
    QString written; // the pupil's answer, after the printed text
    bool wrong = false;
};

// Names must be unique, because jpeg returns the first page that matches. Renaming a page also
// changes its wobble. A positive turn is clockwise.
struct Page
{
    QString name;
    QString title;
    QList<Line> lines;
    double turn = 0; // degrees
};

QList<Page> pages()
{
    return {
        {QStringLiteral("homework-arithmetic.jpg"), QStringLiteral("数学 口算练习"),
         {{QStringLiteral("1. 36 + 47 ="), QStringLiteral("83")},
          {QStringLiteral("2. 92 - 58 ="), QStringLiteral("44"), true},
          {QStringLiteral("3. 7 × 8 ="), QStringLiteral("56")},
          {QStringLiteral("4. 63 ÷ 9 ="), QStringLiteral("8"), true},
          {QStringLiteral("5. 125 + 275 ="), QStringLiteral("400")}},
         -2.5},
        {QStringLiteral("homework-chinese.jpg"), QStringLiteral("语文 看拼音写词语"),
         {{QStringLiteral("1. tiān kōng"), QStringLiteral("天空")},
          {QStringLiteral("2. péng you"), QStringLiteral("朋友")},
          {QStringLiteral("3. kuài lè"), QStringLiteral("快东"), true},
          {QStringLiteral("4. 给“日”加一笔："), QStringLiteral("目")},
          {QStringLiteral("5. “大”的反义词："), QStringLiteral("少"), true}},
         1.8},
        {QStringLiteral("homework-word-problems.jpg"), QStringLiteral("数学 解决问题"),
         {{QStringLiteral("1. 小明有 24 本书，送给同学 9 本，还剩几本？"), QStringLiteral("24 - 9 = 15（本）")},
          {QStringLiteral("2. 每盒 6 个鸡蛋，5 盒有几个？"), QStringLiteral("6 + 5 = 11（个）"), true},
          {QStringLiteral("3. 一支笔 3 元，买 4 支要几元？"), QStringLiteral("3 × 4 = 12（元）")}},
         -1.2},
    };
}

// Sizes are in pixels, not points, so the text keeps its place in the fixed 1200 by 1600 image
// whatever the screen's resolution.
QFont font(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont made(Family);
    made.setPixelSize(pixels);
    made.setWeight(weight);
    return made;
}

// A pencil hand: each character a little turned, raised and spaced unevenly.
// Gives where the writing ends.
qreal writeByHand(QPainter &painter, const QString &text, QPointF at, QRandomGenerator &jitter)
{
    painter.setFont(font(52, QFont::Light));
    painter.setPen(QColor(0x24, 0x3a, 0x8f));
    const QFontMetrics metrics(painter.font());
    // Goes by UTF-16 unit, so the written texts must keep to characters that fit in one QChar; a
    // surrogate pair would be drawn as two broken halves.
    for (const QChar c : text) {
        painter.save();
        // The height varies by -4 to 4 pixels around the baseline and the turn by -5 to 5 degrees.
        // Both act inside save and restore, so they do not add up from one character to the next.
        painter.translate(at.x(), at.y() + jitter.bounded(9) - 4);
        painter.rotate(jitter.bounded(11) - 5);
        painter.shear(-0.12, 0);
        painter.drawText(QPointF(0, 0), QString(c));
        painter.restore();
        // Only the horizontal position carries over: the character's own advance plus -1 to 4
        // pixels.
        at.rx() += metrics.horizontalAdvance(c) + jitter.bounded(6) - 1;
    }
    return at.x();
}

QImage draw(const Page &page)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    // The desk around the page.
    image.fill(QColor(0x6b, 0x55, 0x43));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // One generator serves the whole page and is seeded from its name, not the clock. Every
    // character takes three numbers from it in turn, so changing one answer also changes the
    // wobble of the answers after it.
    QRandomGenerator jitter(quint32(qHash(page.name)));

    // Moves the origin to the image's centre for the turn and back again, so the sheet tilts about
    // its middle and not about the top left corner. All later drawing is in the sheet's untilted
    // coordinates.
    painter.translate(Width / 2.0, Height / 2.0);
    painter.rotate(page.turn);
    painter.translate(-Width / 2.0, -Height / 2.0);
    const QRectF sheet(70, 60, Width - 140, Height - 120);
    // Lit from one side, as under a desk lamp.
    QLinearGradient light(sheet.topLeft(), sheet.bottomRight());
    light.setColorAt(0, QColor(0xfd, 0xfb, 0xf4));
    light.setColorAt(1, QColor(0xe4, 0xdf, 0xd2));
    painter.fillRect(sheet, light);

    painter.setPen(QColor(0xc9, 0xd6, 0xe6));
    // The sheet spans 60 to 1540 down the image, so the rules run from 280 to 1490, 110 apart.
    for (qreal y = sheet.top() + 220; y < sheet.bottom() - 40; y += 110)
        painter.drawLine(QPointF(sheet.left() + 40, y), QPointF(sheet.right() - 40, y));

    painter.setPen(Qt::black);
    painter.setFont(font(60, QFont::Bold));
    painter.drawText(QRectF(sheet.left(), sheet.top() + 50, sheet.width(), 90), Qt::AlignHCenter | Qt::AlignVCenter,
                     page.title);

    // The first baseline is 260, 20 pixels above the first rule. Steps of 110 or 220 keep that
    // distance to the rules. Five one-line questions end at 1140; if wrapped, each takes 330
    // instead of 220.
    qreal y = sheet.top() + 200;
    for (const Line &line : page.lines) {
        painter.setPen(Qt::black);
        painter.setFont(font(44));
        const QFontMetrics metrics(painter.font());
        painter.drawText(QPointF(sheet.left() + 60, y), line.printed);
        qreal x = sheet.left() + 60 + metrics.horizontalAdvance(line.printed) + 24;
        qreal answerY = y;
        // A long question gets its answer on the line below.
        if (x > sheet.right() - 520) {
            // Reached when the answer would start right of 610, that is, when the printed text is
            // wider than 456 pixels. y moves down as well, so that the next question clears the
            // extra line.
            x = sheet.left() + 120;
            answerY = y + 110;
            y += 110;
        }
        const qreal end = writeByHand(painter, line.written, QPointF(x, answerY), jitter);
        if (line.wrong) {
            // The teacher's cross just after the answer.
            painter.setPen(QPen(QColor(0xd0, 0x1f, 0x1f), 7, Qt::SolidLine, Qt::RoundCap));
            // The centre stops at 1090, so the cross's 26 pixel arms end at 1116, inside the
            // sheet's right edge at 1130, even after a long answer.
            const QPointF mark(qMin(end + 60, sheet.right() - 40), answerY - 20);
            painter.drawLine(mark + QPointF(-26, -26), mark + QPointF(26, 26));
            painter.drawLine(mark + QPointF(-26, 26), mark + QPointF(26, -26));
        }
        y += 220;
    }
    return image;
}

} // namespace

// Without the build setting the directory is empty, which write refuses with a warning.
QString HomeworkPhotos::defaultDir()
{
#ifdef QUELVA_DEMO_PHOTOS_DIR
    return QStringLiteral(QUELVA_DEMO_PHOTOS_DIR);
#else
    return QString();
#endif
}

QStringList HomeworkPhotos::names()
{
    QStringList list;
    for (const Page &page : pages())
        list << page.name;
    return list;
}

QByteArray HomeworkPhotos::jpeg(const QString &name)
{
    // The cast also gives null when there is no application object at all, so a console program
    // gets empty bytes here before any font is touched.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    for (const Page &page : pages()) {
        if (page.name != name)
            continue;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        draw(page).save(&buffer, "JPEG", 85);
        return bytes;
    }
    return {};
}

bool HomeworkPhotos::write(const QString &dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        qWarning().noquote() << QStringLiteral("demo photographs: cannot make %1").arg(dir);
        return false;
    }
    for (const QString &name : names()) {
        QFile file(QDir(dir).filePath(name));
        // An existing file is kept whatever it holds. After a change to the drawing the old files
        // have to be deleted before new ones appear.
        if (file.exists())
            continue;
        const QByteArray bytes = jpeg(name);
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qWarning().noquote() << QStringLiteral("demo photographs: cannot write %1").arg(file.fileName());
            // A partly written file must not stay behind, since the next run would take it for a
            // finished photograph. Files written earlier in the loop remain.
            file.remove();
            return false;
        }
    }
    return true;
}
