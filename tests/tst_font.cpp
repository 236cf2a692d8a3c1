// The phone font: pinyin draws with DejaVu Sans, Chinese stays with
// WenQuanYi Micro Hei, and a face that fails its check names its file.
#include "Public/Ass/Ass_Font.h"
#include "support/TestMain.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

namespace {

// Every toned vowel of pinyin, ü, and the textbook letters ɡ and ɑ.
const QString Pinyin = QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙǕǗǙǛÜɡɑ");
// The comma and the full stop are the full-width Chinese ones, so punctuation is covered as well
// as characters.
const QString Chinese = QStringLiteral("好你学字，。");

// Looks beside the test program, so the fonts folder has to be there when the test runs, and an
// application object must exist.
QString shipped(const QString &file)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/") + file;
}

// Empty when the first face in the file is family and every character of
// mustDraw has a glyph with an outline; else one line naming the file and
// the first character that fails.
QString checkFace(const QString &path, const QString &family, const QString &mustDraw)
{
    // QRawFont reads this one file and does no font fallback, so a glyph from another installed
    // font cannot hide a gap.
    const QRawFont font(path, 48);
    // A missing file and a file that is no font both end here, which is why they share one
    // message.
    if (!font.isValid())
        return path + QStringLiteral(": not a font file");
    if (font.familyName() != family)
        return path + QStringLiteral(": holds %1, not %2").arg(font.familyName(), family);
    // The loop steps by UTF-16 unit. That is right for characters up to U+FFFF, as used here; one
    // beyond would be split into two halves.
    for (const QChar c : mustDraw) {
        const QString one(c);
        // Four upper-case hex digits, padded with zeros: ǎ is 1ce in hex and becomes "U+01CE ǎ".
        const QString code = QStringLiteral("U+%1 %2").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')), one);
        if (!font.supportsCharacter(c))
            return path + QStringLiteral(": lacks ") + code;
        const QList<quint32> glyphs = font.glyphIndexesForString(one);
        // A face can map a character to a glyph without an outline, which passes
        // supportsCharacter() yet draws nothing. A space would fail here too, so it cannot be part
        // of mustDraw.
        if (glyphs.size() != 1 || font.pathForGlyph(glyphs.first()).isEmpty())
            return path + QStringLiteral(": maps ") + code + QStringLiteral(" to an empty glyph");
    }
    return QString();
}

QFont phoneFont()
{
    QFont font = Ass_Font::font_Phone();
    // One fixed size for both ways of measuring, so widths and pixels can be compared with the
    // reference font.
    font.setPixelSize(48);
    return font;
}

// The families the glyphs of text are drawn from, as a text field lays it out.
QStringList drawnWith(const QFont &font, const QString &text)
{
    // The layout applies Qt's font fallback, so the runs name the fonts really used and not the
    // one asked for.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower();
    // Lower case, without duplicates and sorted, so the result does not depend on the order of the
    // text.
    families.removeDuplicates();
    families.sort();
    return families;
}

QImage render(const QFont &font, const QString &text)
{
    // The text starts at x 10 on a baseline at y 60. At 48 pixels only a few characters fit; ink
    // beyond the edge is cut off and not counted.
    QImage image(160, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 60), text);
    return image;
}

// Counts each pixel that is not pure white, so the grey edges of smoothed letters count too. It
// reads the lines as QRgb and therefore needs a 32-bit image such as render() gives.
int inkPixels(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += line[x] != qRgb(255, 255, 255);
    }
    return ink;
}

} // namespace

// The tests look at the fonts on two levels: checkFace() inspects a font file by itself, while
// drawnWith() and render() show what Qt makes of the phone font once fallback has taken part.
class TestFont : public QObject
{
    Q_OBJECT

private slots:
    // Must succeed first, since the later tests ask for the families by name.
    void initTestCase() { QVERIFY(Ass_Font::FunRegister()); }

    void shippedFacesPass_data();
    void shippedFacesPass();
    void checkNamesTheFailingFile_data();
    void checkNamesTheFailingFile();
    void pinyinDrawsInk_data();
    void pinyinDrawsInk();
    void chineseUnchanged_data();
    void chineseUnchanged();
    void wordsMixBothFaces_data();
    void wordsMixBothFaces();
    void unusableFaceIsOneLine();
};

void TestFont::shippedFacesPass_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("mustDraw");
    // Each face is asked only for the characters it has to supply; the Chinese face would fail on
    // the pinyin.
    QTest::newRow("pinyin face") << QStringLiteral("DejaVuSans.ttf") << QStringLiteral("DejaVu Sans") << Pinyin;
    QTest::newRow("Chinese face") << QStringLiteral("wqy-microhei.ttc") << QStringLiteral("WenQuanYi Micro Hei") << Chinese;
}

void TestFont::shippedFacesPass()
{
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(QString, mustDraw);
    const QString problem = checkFace(shipped(file), family, mustDraw);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestFont::checkNamesTheFailingFile_data()
{
    QTest::addColumn<QString>("file"); // JUNK: a text file; MISSING: no file
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("mustDraw");
    QTest::addColumn<QString>("problem");
    const QString wenQuanYi = shipped(QStringLiteral("wqy-microhei.ttc"));
    // The check stops at the first failing character: ā and á pass, and ǎ is the one reported.
    QTest::newRow("empty glyph") << wenQuanYi << QStringLiteral("WenQuanYi Micro Hei") << Pinyin
                                 << QStringLiteral("maps U+01CE ǎ to an empty glyph");
    // Tested with this letter alone, because the full pinyin list would already stop at ǎ.
    QTest::newRow("missing letter") << wenQuanYi << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("ɡ")
                                    << QStringLiteral("lacks U+0261 ɡ");
    // The family is compared before any glyph, so the Chinese characters are never looked at.
    QTest::newRow("other family") << shipped(QStringLiteral("DejaVuSans.ttf")) << QStringLiteral("WenQuanYi Micro Hei")
                                  << Chinese << QStringLiteral("holds DejaVu Sans");
    QTest::newRow("not a font") << QStringLiteral("JUNK") << QStringLiteral("DejaVu Sans") << Pinyin
                                << QStringLiteral("not a font file");
    QTest::newRow("no file") << QStringLiteral("MISSING") << QStringLiteral("DejaVu Sans") << Pinyin
                             << QStringLiteral("not a font file");
}

void TestFont::checkNamesTheFailingFile()
{
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(QString, mustDraw);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    // The placeholders become paths here and not in the data function, because the temporary
    // folder has to exist while checkFace() reads from it.
    if (file == QLatin1String("JUNK")) {
        file = dir.filePath(QStringLiteral("junk.ttf"));
        // Closed at the end of this block, so the text is on disk before the check opens the file.
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a font\n");
    } else if (file == QLatin1String("MISSING")) {
        file = dir.filePath(QStringLiteral("missing.ttf"));
    }
    const QString line = checkFace(file, family, mustDraw);
    QVERIFY2(line.startsWith(file + QStringLiteral(": ")), qPrintable(line));
    QVERIFY2(line.contains(problem), qPrintable(line));
    QVERIFY(!line.contains(QLatin1Char('\n')));
}

void TestFont::pinyinDrawsInk_data()
{
    QTest::addColumn<QString>("letter");
    // One row per letter, so a failure names the letter.
    for (const QChar c : Pinyin)
        QTest::newRow(QString(c).toUtf8().constData()) << QString(c);
}

void TestFont::pinyinDrawsInk()
{
    QFETCH(QString, letter);
    // An empty glyph leaves 0 pixels. Ink alone is not enough, as a fallback font could supply it,
    // so the family is checked next.
    QVERIFY(inkPixels(render(phoneFont(), letter)) > 50);
    QCOMPARE(drawnWith(phoneFont(), letter), QStringList{QStringLiteral("dejavu sans")});
}

void TestFont::chineseUnchanged_data()
{
    QTest::addColumn<QString>("character");
    for (const QChar c : Chinese)
        QTest::newRow(QString(c).toUtf8().constData()) << QString(c);
}

void TestFont::chineseUnchanged()
{
    QFETCH(QString, character);
    // The reference is built without Ass_Font but with the same smoothing and size, so a
    // difference in width or pixels comes from the phone font itself.
    QFont wenQuanYi(QStringLiteral("WenQuanYi Micro Hei"));
    wenQuanYi.setStyleStrategy(QFont::PreferAntialias);
    wenQuanYi.setPixelSize(48);
    QCOMPARE(drawnWith(phoneFont(), character), QStringList{QStringLiteral("wenquanyi micro hei")});
    QCOMPARE(QFontMetricsF(phoneFont()).horizontalAdvance(character), QFontMetricsF(wenQuanYi).horizontalAdvance(character));
    const QImage drawn = render(phoneFont(), character);
    QVERIFY(inkPixels(drawn) > 50);
    QCOMPARE(drawn, render(wenQuanYi, character));
}

void TestFont::wordsMixBothFaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("families");
    const QString dejaVu = QStringLiteral("dejavu sans");
    const QString wenQuanYi = QStringLiteral("wenquanyi micro hei");
    // The expected families are written as drawnWith() returns them: lower case and in
    // alphabetical order.
    QTest::newRow("hǎo") << QStringLiteral("hǎo") << QStringList{dejaVu};
    QTest::newRow("qǐnɡ") << QStringLiteral("qǐnɡ") << QStringList{dejaVu};
    QTest::newRow("pinyin beside its character") << QStringLiteral("好 hǎo") << QStringList{dejaVu, wenQuanYi};
}

void TestFont::wordsMixBothFaces()
{
    QFETCH(QString, text);
    QFETCH(QStringList, families);
    QCOMPARE(drawnWith(phoneFont(), text), families);
    // Every letter inked: "h o" for "hǎo" was the fault.
    const QImage whole = render(phoneFont(), text);
    QString withoutOne = text;
    // Each letter in turn is replaced by a space, and the whole word must hold more ink than what
    // remains. For "hǎo" the rests are " ǎo", "h o" and "hǎ "; a letter that draws nothing would
    // leave the two counts equal.
    for (int i = 0; i < text.size(); ++i) {
        // Replacing a space with a space changes nothing, so the count could not drop.
        if (text.at(i).isSpace())
            continue;
        // Starts from the full text each time, so only one letter is missing.
        withoutOne = text;
        withoutOne[i] = QLatin1Char(' ');
        QVERIFY2(inkPixels(whole) > inkPixels(render(phoneFont(), withoutOne)), qPrintable(text.mid(i, 1)));
    }
}

void TestFont::unusableFaceIsOneLine()
{
    QTemporaryDir dir;
    const QString junkFile = dir.filePath(QStringLiteral("junk.ttf"));
    QFile junk(junkFile);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font\n");
    // Closed by hand, because the file object lives to the end of the test and the bytes must be
    // written before loadFaces() reads them.
    junk.close();
    // A real font asked for under another family name, so it fails on the name and not on loading.
    const QString wrongFile = shipped(QStringLiteral("DejaVuSans.ttf"));

    QStringList problems;
    const QStringList families = Ass_Font::loadFaces({{QStringLiteral("no-such-face.ttf"), QStringLiteral("Quelva Missing")},
                                                      {junkFile, QStringLiteral("Quelva Junk")},
                                                      {wrongFile, QStringLiteral("Quelva Wrong")},
                                                      {QStringLiteral("wqy-microhei.ttc"), QStringLiteral("WenQuanYi Micro Hei")}},
                                                     &problems);
    // The usable face is still made available.
    QCOMPARE(families, QStringList{QStringLiteral("WenQuanYi Micro Hei")});
    QCOMPARE(problems.size(), 3);
    // In the order the faces were given, since problem i has to name file i.
    const QStringList files{QStringLiteral("no-such-face.ttf"), junkFile, wrongFile};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(problems.at(i).contains(files.at(i)), qPrintable(problems.at(i)));
        QVERIFY(!problems.at(i).contains(QLatin1Char('\n')));
    }
}

QUELVA_TEST_MAIN(TestFont)
#include "tst_font.moc"
