// A poem as the poem drills and cards lay it out: the display rows it is cut
// into, which rows become the line's boxes and where the boxes and the mark
// after them stand.
#include "Language/ShiCiPoem.h"
#include "Public/Ass/Ass_Text.h"
#include "support/TestMain.h"

#include <QtTest>

class TestShiCiPoem : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void punctuation_data();
    void punctuation();
    void fourLinesSecondAsked();
    void layout_data();
    void layout();
};

// A row ends after each of the four marks ，。？！ and keeps its mark. Text left after the last mark
// becomes a row of its own, and an empty poem gives no rows at all.
void TestShiCiPoem::rows_data()
{
    QTest::addColumn<QString>("poem");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("four lines") << "床前明月光，疑是地上霜。举头望明月，低头思故乡。"
                                << QStringList{"床前明月光，", "疑是地上霜。", "举头望明月，", "低头思故乡。"};
    QTest::newRow("no closing mark") << "春眠不觉晓，处处闻啼鸟"
                                     << QStringList{"春眠不觉晓，", "处处闻啼鸟"};
    QTest::newRow("no mark at all") << "白日依山尽" << QStringList{"白日依山尽"};
    QTest::newRow("only marks") << "，。？！" << QStringList{"，", "。", "？", "！"};
    QTest::newRow("question and exclamation") << "何处来？归去也！好"
                                              << QStringList{"何处来？", "归去也！", "好"};
    QTest::newRow("other marks do not cut") << "一、二；三：四。" << QStringList{"一、二；三：四。"};
    QTest::newRow("empty") << "" << QStringList{};
    // The first character takes two UTF-16 units, which the cutting must leave together.
    QTest::newRow("character beyond the basic plane") << "𠀋山，水。" << QStringList{"𠀋山，", "水。"};
}

void TestShiCiPoem::rows()
{
    QFETCH(QString, poem);
    QFETCH(QStringList, rows);
    QCOMPARE(ShiCiPoem::FunRows(poem), rows);
}

void TestShiCiPoem::punctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");

    // Only the four marks that cut rows are removed, wherever they stand; 、 and ASCII marks are
    // kept.
    QTest::newRow("full stop") << "床前明月光。" << "床前明月光";
    QTest::newRow("all four") << "，床。前？明！" << "床前明";
    QTest::newRow("enumeration comma stays") << "床前明月光、" << "床前明月光、";
    QTest::newRow("ascii marks stay") << "床前,明月光." << "床前,明月光.";
    QTest::newRow("spaces stay") << "床前 明月光" << "床前 明月光";
    QTest::newRow("empty") << "" << "";
}

void TestShiCiPoem::punctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(ShiCiPoem::FunStripPunctuation(text), stripped);
    QVERIFY(ShiCiPoem::FunJugePunctuation(QStringLiteral("？")));
    QVERIFY(!ShiCiPoem::FunJugePunctuation(QStringLiteral("、")));
}

void TestShiCiPoem::fourLinesSecondAsked()
{
    const QString poem = QStringLiteral("床前明月光，疑是地上霜。举头望明月，低头思故乡。");
    const ShiCiPoem::Layout layout = ShiCiPoem::FunLayout(poem, QStringLiteral("疑是地上霜"));
    QCOMPARE(layout.rows.size(), 4);
    QCOMPARE(layout.markedRow, 1);
    const ShiCiPoem::Row &boxes = layout.rows.at(1);
    QVERIFY(boxes.boxes);
    // Five boxes 68 apart. Centred on the 640 canvas they would start at 320 - 2 * 68 = 184; the
    // mark after them shifts the row 25 to the left, to 159. The mark stands 33 after the last
    // box, 431 + 33 = 464.
    QCOMPARE(boxes.boxX, (QList<double>{159, 227, 295, 363, 431}));
    QCOMPARE(boxes.mark, QStringLiteral("。"));
    QCOMPARE(boxes.markX, 464.0);
    QCOMPARE(boxes.height, 90.0);
    // A text row is as high as its text plus 5, while the box row takes a fixed 90. The four rows
    // are equally long, so one measurement serves for all, and the total is three text rows and
    // one box row.
    const double textHeight = Ass_Text::FunAssTextHeight(QStringLiteral("床前明月光，"), 50, 500) + 5;
    QCOMPARE(boxes.y, textHeight);
    QCOMPARE(layout.rows.at(2).y, textHeight + 90);
    for (int r : {0, 2, 3})
        QVERIFY(!layout.rows.at(r).boxes);
    QCOMPARE(layout.height, 3 * textHeight + 90);
}

// firstX follows 320 - 34 * (n - 1) for a line of n characters, less 25 if something is drawn
// after the boxes: n = 2 gives 286 - 25 = 261, n = 3 gives 252 - 25 = 227.
void TestShiCiPoem::layout_data()
{
    QTest::addColumn<QString>("poem");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("boxRows");   // rows drawn as boxes
    QTest::addColumn<int>("markedRow");
    QTest::addColumn<double>("firstX");        // of the first box row
    QTest::addColumn<QString>("mark");

    QTest::newRow("row is the line: no shift, no mark")
        << "白日依山尽" << "白日依山尽" << QList<int>{0} << 0 << 184.0 << "";
    // The character drawn after the boxes is the row's at the line's length.
    QTest::newRow("line in the middle of its row")
        << "春眠不觉晓，" << "不觉" << QList<int>{0} << 0 << 261.0 << "不";
    QTest::newRow("line across a mark: no boxes")
        << "春眠不觉晓，处处闻啼鸟。" << "晓处处" << QList<int>{} << -1 << 0.0 << "";
    QTest::newRow("line in two rows: only the first is marked")
        << "明月光，明月光。" << "明月光" << QList<int>{0, 1} << 0 << 227.0 << "，";
    // An empty string is contained in every row, so it has to be ruled out explicitly or each row
    // would turn into boxes.
    QTest::newRow("empty line: no boxes")
        << "白日依山尽。" << "" << QList<int>{} << -1 << 0.0 << "";
}

void TestShiCiPoem::layout()
{
    QFETCH(QString, poem);
    QFETCH(QString, line);
    QFETCH(QList<int>, boxRows);
    QFETCH(int, markedRow);
    QFETCH(double, firstX);
    QFETCH(QString, mark);

    const ShiCiPoem::Layout layout = ShiCiPoem::FunLayout(poem, line);
    QList<int> drawnAsBoxes;
    for (int r = 0; r < layout.rows.size(); ++r) {
        if (layout.rows.at(r).boxes)
            drawnAsBoxes << r;
    }
    QCOMPARE(drawnAsBoxes, boxRows);
    QCOMPARE(layout.markedRow, markedRow);
    // Without a marked row there is nothing to index, and the firstX and mark columns of such rows
    // are mere fillers.
    if (markedRow < 0)
        return;
    const ShiCiPoem::Row &row = layout.rows.at(markedRow);
    QCOMPARE(row.boxX.size(), line.size());
    QCOMPARE(row.boxX.first(), firstX);
    QCOMPARE(row.mark, mark);
}

QUELVA_TEST_MAIN(TestShiCiPoem)
#include "tst_shici_poem.moc"
