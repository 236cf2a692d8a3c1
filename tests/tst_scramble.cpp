/*
 * Checks how text is scrambled for the service and read back. Text becomes UTF-8, then Base64,
 * then every character is rotated by a shift within the 94 printable codes 33 to 126, and wrapping
 * a request or reply adds a run of random filler. The tests climb through these layers: rotation
 * alone, encode with decode, the place of the filler, then input that must be refused. Both
 * directions have to use the same shift and filler layout, and failure is reported through an ok
 * flag beside an empty result.
 */
#include "common/Scramble.h"
#include "common/Settings.h"

#include <QSet>
#include <QtTest>

class TestScramble : public QObject
{
    Q_OBJECT

private slots:
    void rotationIsInverseOverPrintables_data();
    void rotationIsInverseOverPrintables();
    void rotationMatchesWireFormat();
    void roundTrip_data();
    void roundTrip();
    void fillerPositions_data();
    void fillerPositions();
    void shortTextGetsFillerAppended();
    void removeFillerRejectsShortBody();
    void decodeRejects_data();
    void decodeRejects();
    void fillerDrawsOnlyFromAlphabet();
};

void TestScramble::rotationIsInverseOverPrintables_data()
{
    QTest::addColumn<int>("shift");
    // With 94 codes, a shift of 94 would come full circle, so 1 to 93 covers each rotation that
    // changes the text.
    for (int shift = 1; shift <= 93; ++shift)
        QTest::addRow("shift %d", shift) << shift;
}

void TestScramble::rotationIsInverseOverPrintables()
{
    QFETCH(int, shift);
    QString all;
    for (char16_t code = 33; code <= 126; ++code)
        all.append(QChar(code));

    const QString rotated = Scramble::rotate(all, shift);
    QSet<QChar> seen;
    for (const QChar c : rotated) {
        QVERIFY2(c.unicode() >= 33 && c.unicode() <= 126, qPrintable(QString::number(c.unicode())));
        seen.insert(c);
    }
    QCOMPARE(seen.size(), 94); // a permutation, so nothing collides
    QCOMPARE(Scramble::unrotate(rotated, shift), all);
    // The reverse order is checked too, since unrotate has its own wrap, below '!'.
    QCOMPARE(Scramble::rotate(Scramble::unrotate(all, shift), shift), all);
}

void TestScramble::rotationMatchesWireFormat()
{
    // Worked out by hand from the service's rule, including the wrap at '~'.
    QCOMPARE(Scramble::rotate(QStringLiteral("!~AZaz09+/="), 17), QStringLiteral("21Rkr-AJ<@N"));
    // '!' is 33 and becomes 34, the quote; '~' is 126, and 127 wraps back to 33.
    QCOMPARE(Scramble::rotate(QStringLiteral("!~"), 1), QStringLiteral("\"!"));
    // The largest shift: 33 + 93 = 126 gives '~', while 126 + 93 = 219 loses 94 and gives 125,
    // '}'.
    QCOMPARE(Scramble::rotate(QStringLiteral("!~"), 93), QStringLiteral("~}"));
    // The text is 16 bytes in UTF-8, as 中 takes three, so Base64 gives 24 characters ending in
    // "==". '=' is 61, and 61 + 17 = 78 makes the closing "NN".
    QCOMPARE(Scramble::encode(QStringLiteral("<root>中</root>"), 17), QStringLiteral("aY[)sDb<F]z'aTJ,sCJAaxNN"));
}

void TestScramble::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shift");
    const QString chinese = QStringLiteral("<root><name>小明同学</name><msg>今天练习了三十题。</msg></root>");
    const QString special = QStringLiteral("<a x=\"1 &amp; 2\">&lt;&gt;&amp;&quot;&apos; ' \" %+/=</a>");
    for (int shift : {1, 17, 93}) {
        QTest::addRow("chinese, shift %d", shift) << chinese << shift;
        QTest::addRow("xml specials, shift %d", shift) << special << shift;
    }
    // These characters are surrogate pairs in a QString and four bytes each in UTF-8.
    QTest::newRow("outside the BMP") << QStringLiteral("<t>\U0001F600 𠀀</t>") << 17;
    // Empty text is valid: it decodes to an empty string with ok set to true.
    QTest::newRow("empty") << QString() << 17;
}

void TestScramble::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, shift);
    const QString scrambled = Scramble::encode(text, shift);
    for (const QChar c : scrambled)
        QVERIFY(c.unicode() >= 33 && c.unicode() <= 126);
    bool ok = false;
    QCOMPARE(Scramble::decode(scrambled, shift, &ok), text);
    QVERIFY(ok);

    // The byte path of replies reads the same text back.
    if (!text.isEmpty()) {
        const QByteArray body = Scramble::wrapReply(text, shift, Settings::defaultFillerAlphabet()).toLatin1();
        // Reset because the decode above left it true; decodeReplyBody has to set it itself.
        ok = false;
        QCOMPARE(Scramble::decodeReplyBody(body, shift, &ok), text.toUtf8());
        QVERIFY(ok);
    }
}

void TestScramble::fillerPositions_data()
{
    QTest::addColumn<bool>("request");
    // keep counts the encoded characters in front of the filler, count the filler itself: 8 + 13 =
    // 21 is the last filler position of a request.
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("xml");
    // Request filler at positions 9..21, reply filler at 8..14 (from 1).
    QTest::newRow("request") << true << 8 << 13 << 17
                             << QStringLiteral("<user.PCLogin><uname>小明</uname><upass>x</upass></user.PCLogin>");
    QTest::newRow("reply") << false << 7 << 7 << 29
                           << QStringLiteral("<root><success>1</success><todaytime>5</todaytime></root>");
}

void TestScramble::fillerPositions()
{
    QFETCH(bool, request);
    QFETCH(int, keep);
    QFETCH(int, count);
    QFETCH(int, shift);
    QFETCH(QString, xml);
    const QString alphabet = Settings::defaultFillerAlphabet();
    const QString encoded = Scramble::encode(xml, shift);
    const QString body = request ? Scramble::wrapRequest(xml, shift, alphabet) : Scramble::wrapReply(xml, shift, alphabet);

    QCOMPARE(body.size(), encoded.size() + count);
    QCOMPARE(body.left(keep), encoded.left(keep));
    // The filler is random, so only membership in the alphabet can be checked, not the exact text.
    for (const QChar c : body.mid(keep, count))
        QVERIFY(alphabet.contains(c));
    QCOMPARE(body.mid(keep + count), encoded.mid(keep));

    bool ok = false;
    const QString stripped = Scramble::removeFiller(body, keep, count, &ok);
    QVERIFY(ok);
    QCOMPARE(Scramble::decode(stripped, shift, &ok), xml);
    QVERIFY(ok);
}

void TestScramble::shortTextGetsFillerAppended()
{
    // Four characters are fewer than the 8 or 7 that normally precede the filler, so all of them
    // come first and the filler ends the body.
    const QString encoded = Scramble::encode(QStringLiteral("ab"), 17); // 4 characters
    QCOMPARE(encoded.size(), 4);
    const QString request = Scramble::wrapRequest(QStringLiteral("ab"), 17, Settings::defaultFillerAlphabet());
    QCOMPARE(request.size(), 4 + 13);
    QCOMPARE(request.left(4), encoded);
    const QString reply = Scramble::wrapReply(QStringLiteral("ab"), 17, Settings::defaultFillerAlphabet());
    QCOMPARE(reply.size(), 4 + 7);
    QCOMPARE(reply.left(4), encoded);
}

void TestScramble::removeFillerRejectsShortBody()
{
    bool ok = true;
    // 20 characters is one short of 8 + 13, so nothing is returned, not even the part that could
    // be kept.
    QCOMPARE(Scramble::removeFiller(QString(20, QLatin1Char('a')), 8, 13, &ok), QString());
    QVERIFY(!ok);
    // Exactly 7 + 7 is the smallest accepted body, and leaves just the seven kept characters.
    QCOMPARE(Scramble::removeFiller(QStringLiteral("1234567abcdefg"), 7, 7, &ok), QStringLiteral("1234567"));
    QVERIFY(ok);
}

void TestScramble::decodeRejects_data()
{
    QTest::addColumn<QString>("scrambled");
    // Base64 of the bytes FF FE, which are not UTF-8, scrambled with shift 17.
    const QString notUtf8 = Scramble::rotate(QString::fromLatin1(QByteArray("\xff\xfe").toBase64()), 17);
    QTest::newRow("not utf-8") << notUtf8;
    QTest::newRow("one character") << QStringLiteral("a");
    // Two bytes encode to three characters and one '='. Cutting that off shows that missing
    // padding is not forgiven.
    QTest::newRow("unpadded") << Scramble::encode(QStringLiteral("ab"), 17).left(3);
    // Every character here is printable, so the range alone does not rule it out. But 'm' is 109
    // and turns back into 92, a backslash, which Base64 does not have.
    QTest::newRow("spaces") << QStringLiteral("<html><body>Error</body></html>");
    // Each half is valid Base64 and the length is a multiple of four; only the '=' in the middle
    // is wrong.
    QTest::newRow("padding inside") << Scramble::rotate(QStringLiteral("YQ==YQ=="), 17);
    QTest::newRow("non-latin") << QStringLiteral("中文中文");
}

void TestScramble::decodeRejects()
{
    QFETCH(QString, scrambled);
    // Starts true so that the test notices a decoder that never writes the flag. As empty text
    // also decodes to an empty string, the flag is what tells failure apart.
    bool ok = true;
    QCOMPARE(Scramble::decode(scrambled, 17, &ok), QString());
    QVERIFY(!ok);

    const QByteArray bytes = scrambled.toUtf8();
    // Builds the reply layout by hand, with seven filler bytes after the first seven. Input
    // shorter than that, such as "a", simply gets the filler at its end.
    const QByteArray body = bytes.left(7) + QByteArrayLiteral("ABCDEFG") + bytes.mid(7);
    ok = true;
    QCOMPARE(Scramble::decodeReplyBody(body, 17, &ok), QByteArray());
    QVERIFY(!ok);
}

void TestScramble::fillerDrawsOnlyFromAlphabet()
{
    QCOMPARE(Scramble::filler(QStringLiteral("xyz"), 0), QString());

    const QString alphabet = QStringLiteral("#5Zq");
    const QString drawn = Scramble::filler(alphabet, 4000);
    QCOMPARE(drawn.size(), 4000);
    // A letter that was never drawn has no entry, and value() then gives 0, which fails the check
    // below.
    QHash<QChar, int> counts;
    for (const QChar c : drawn) {
        QVERIFY2(alphabet.contains(c), qPrintable(QString(c)));
        ++counts[c];
    }
    // Each of the four should come up about 1000 times; 700 is far in the tail.
    for (const QChar c : alphabet)
        QVERIFY2(counts.value(c) > 700, qPrintable(QStringLiteral("%1: %2").arg(c).arg(counts.value(c))));
}

// Only strings and bytes are handled, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(TestScramble)
#include "tst_scramble.moc"
