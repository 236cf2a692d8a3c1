// The one XML reader of replies and local files and the element writer of
// requests and local files: values survive a round trip, hostile structure
// is refused.
#include "Public/Ass/Ass_Xml.h"

#include <QtTest>

// FunRead answers with a null document when it refuses its input and puts the reason in the error
// string. It takes bytes or text, and most tests here try both forms, since the two must agree.
class TestXml : public QObject
{
    Q_OBJECT

private slots:
    void valueRoundTrip_data();
    void valueRoundTrip();
    void carriageReturnWritten();
    void blanksBetweenElementsDropped();
    void nestingBound_data();
    void nestingBound();
    void markupScan_data();
    void markupScan();
    void refused_data();
    void refused();
};

// The blank rows matter because an XML parser may drop text made only of white space. The markup
// row would close the element early and add a uid element if it were written unescaped. The last
// row has characters outside the basic plane, which take two units in a QString and four bytes in
// UTF-8.
void TestXml::valueRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("pupil");
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("one blank") << QStringLiteral(" ");
    QTest::newRow("only a tab") << QStringLiteral("\t");
    QTest::newRow("blanks around") << QStringLiteral("  a b  ");
    QTest::newRow("carriage return") << QStringLiteral("a\rb");
    QTest::newRow("only a carriage return") << QStringLiteral("\r");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb");
    QTest::newRow("LF CR") << QStringLiteral("a\n\rb");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("markup") << QStringLiteral("</v><uid>9</uid>&<>");
    QTest::newRow("entity text") << QStringLiteral("&amp;&#13;");
    QTest::newRow("chinese and emoji") << QStringLiteral("王 小红\U0001F600\U0002000B");
}

void TestXml::valueRoundTrip()
{
    QFETCH(QString, value);
    // The second element guards the first: a value that broke out of v, or swallowed what follows,
    // would also spoil w.
    const QString xml = QStringLiteral("<root>") + Ass_Xml::FunElement(QStringLiteral("v"), value)
                        + Ass_Xml::FunElement(QStringLiteral("w"), QStringLiteral("x")) + QStringLiteral("</root>");
    QString error;
    // As the transport gives it (bytes) and as a local file is read (text).
    for (const QDomDocument &doc : {Ass_Xml::FunRead(xml.toUtf8(), &error), Ass_Xml::FunRead(xml, &error)}) {
        QVERIFY2(!doc.isNull(), qPrintable(error));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.firstChildElement(QStringLiteral("v")).text(), value);
        QCOMPARE(root.firstChildElement(QStringLiteral("w")).text(), QStringLiteral("x"));
    }
}

void TestXml::carriageReturnWritten()
{
    // A raw one would come back as a line feed from any XML parser.
    QCOMPARE(Ass_Xml::FunElement(QStringLiteral("name"), QStringLiteral("a\r\nb\tc&")),
             QStringLiteral("<name>a&#13;\nb\tc&amp;</name>"));
}

void TestXml::blanksBetweenElementsDropped()
{
    const QDomDocument doc = Ass_Xml::FunRead(QByteArray("<?xml version=\"1.0\"?>\n<root>\n  <a>1</a>\n  <b>  </b>\n"
                                                         "  <c><d>2</d> </c>\n</root>\n"));
    QVERIFY(!doc.isNull());
    const QDomElement root = doc.documentElement();
    // Only a, b and c remain, as the line breaks and indents between them are dropped. The two
    // blanks in b stay, because they are its whole content, while the blank after d goes, because
    // c holds an element. The text of the root is therefore "1", two blanks and "2".
    QCOMPARE(root.childNodes().size(), 3);
    QCOMPARE(root.firstChildElement(QStringLiteral("b")).text(), QStringLiteral("  "));
    QCOMPARE(root.firstChildElement(QStringLiteral("c")).childNodes().size(), 1);
    QCOMPARE(root.text(), QStringLiteral("1  2"));
}

void TestXml::nestingBound_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("read");
    // The first two rows stand on either side of the limit, so a check that is off by one fails
    // one of them.
    QTest::newRow("64 levels") << Ass_Xml::MaxDepth << true;
    QTest::newRow("65 levels") << Ass_Xml::MaxDepth + 1 << false;
    QTest::newRow("100,000 levels") << 100000 << false;
}

void TestXml::nestingBound()
{
    QFETCH(int, depth);
    QFETCH(bool, read);
    // Depth 2 gives <a><a>x</a></a>. The document is well formed at any depth, so nesting is the
    // only ground for refusal.
    const QByteArray xml = QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
    QString error;
    const QDomDocument doc = Ass_Xml::FunRead(xml, &error);
    QCOMPARE(!doc.isNull(), read);
    if (read)
        QCOMPARE(doc.documentElement().text(), QStringLiteral("x"));
    else
        QVERIFY2(error.contains(QStringLiteral("nested deeper than 64 levels")), qPrintable(error));
}

void TestXml::markupScan_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("read");
    // A count of 2 gives a0="1" a1="1" in the root tag. The names differ, so a refusal cannot be
    // due to a repeated attribute.
    const auto attributes = [](int count) -> QByteArray {
        QByteArray tag = "<root";
        for (int i = 0; i < count; ++i)
            tag += " a" + QByteArray::number(i) + "=\"1\"";
        return tag + "><success>1</success></root>";
    };
    QTest::newRow("32 attributes") << attributes(Ass_Xml::MaxAttributes) << true;
    QTest::newRow("33 attributes") << attributes(Ass_Xml::MaxAttributes + 1) << false;
    // Checked against each other, 40,000 attributes would hold the thread for seconds.
    QTest::newRow("40,000 attributes") << attributes(40000) << false;
    // Forty equals signs are more than the 32 attributes allowed, so a scan that counted them
    // outside real attributes would refuse these documents.
    const QByteArray equals = QByteArray("a=b ").repeated(40);
    QTest::newRow("'=' in a comment, CDATA and an instruction")
        << "<root><!-- " + equals + " --><v><![CDATA[" + equals + "<]]></v><?pi " + equals + "?></root>" << true;
    // A '>' inside quotes does not end the tag, and the signs inside the values add nothing: this
    // tag has two attributes.
    QTest::newRow("'>' and '=' in quoted values")
        << "<root a=\">" + equals + "\" b='" + equals + ">'><success>1</success></root>" << true;
}

void TestXml::markupScan()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, read);
    QString error;
    QCOMPARE(!Ass_Xml::FunRead(xml, &error).isNull(), read);
    QCOMPARE(!Ass_Xml::FunRead(QString::fromUtf8(xml)).isNull(), read);
    if (!read)
        QVERIFY2(error.contains(QStringLiteral("more than 32 attributes")), qPrintable(error));
}

void TestXml::refused_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");
    // Each entity holds the one before it ten times, so a9 would expand to 10^9 copies of "lol",
    // about three billion characters from a short document.
    QByteArray laughs = "<!DOCTYPE r [<!ENTITY a0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY a%1 \"%2\">").arg(i).arg(QStringLiteral("&a%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><r><success>1</success><msg>&a9;</msg></r>";
    QTest::newRow("entities multiplied") << laughs << QStringLiteral("document type declaration");
    QTest::newRow("external entity")
        << QByteArray("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>")
        << QStringLiteral("document type declaration");
    QTest::newRow("bare DTD") << QByteArray("<!DOCTYPE r><r><success>1</success></r>")
                              << QStringLiteral("document type declaration");
    QTest::newRow("undeclared entity") << QByteArray("<r>&x;</r>") << QStringLiteral("x");
    // The reason must be the depth and not the missing end tags, so the reader has to give up
    // before it reaches the end of the input.
    QTest::newRow("deep, never closed") << QByteArray("<a>").repeated(100000) << QStringLiteral("nested deeper");
    // From here on the rows leave the wording of the error open; refused() still demands that
    // there is one.
    QTest::newRow("cut short") << QByteArray("<r><success>1</succ") << QString();
    QTest::newRow("two roots") << QByteArray("<r/><r/>") << QString();
    QTest::newRow("text only") << QByteArray("success=1") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestXml::refused()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(Ass_Xml::FunRead(xml, &error).isNull());
    QVERIFY(Ass_Xml::FunRead(QString::fromUtf8(xml)).isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// A core application without a GUI is enough, as the tests only read and write strings.
QTEST_GUILESS_MAIN(TestXml)
#include "tst_xml.moc"
