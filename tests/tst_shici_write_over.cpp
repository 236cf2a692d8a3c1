// The poem drill's report card: which items it lists and in what order, the
// totals, the rows of written items only (the poem in display rows with the
// line's boxes, or a one-row poem as its text before the line over the
// boxes), the pictures with the expected characters, turning a verdict, and
// when the record goes up: at show for a run of choices, else from OK.
#include "Language/Face/DrillView.h"
#include "Language/Face/Face_L_ShiCi_Write_Over.h"
#include "Language/ShiCiPoem.h"
#include "Language/ShiCiWriteOverData.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "support/CardInput.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Four five-character lines, each closed by a mark. The default word of an Entry is the second
// line, so a default written item has a poem row before its boxes, a mark after them and two more
// rows below.
const QString Snow = QStringLiteral("千山鸟飞绝，万径人踪灭。孤舟蓑笠翁，独钓寒江雪。");

// One item of the drill's input.
struct Entry
{
    QString id;
    // 1 is right, 2 is wrong and 0 is no verdict. The card sorts by it, but an item with donum 0
    // is left out even when this is 2.
    int result = 1;
    int donum = 1;
    int wrongnum = 0;
    int options = 0;            // wrong choices; 0 for a written item
    QString word = QStringLiteral("万径人踪灭");
    QString poem = Snow;
    int pictures = 5;           // how many characters hold a picture, from the first
};

// Builds the card's input from the entries. The lists run in parallel, so each pass of the loop
// must append exactly one value to every one of them, or later items would read their neighbour's
// data.
ShiCiWriteOverData input(const QList<Entry> &entries)
{
    // The 40 is the value that listingAndSending expects back in txt_Time.
    auto data = TestSupport::cardInput<ShiCiWriteOverData>(entries, 40);
    for (const Entry &e : entries) {
        data.examword << e.word;
        data.examwords << e.poem;
        data.examoptionsnum << e.options;
        // Only result 1 passes; both 0 and 2 give 0.
        const int passFlag = e.result == 1 ? 1 : 0;
        data.examselectpass << passFlag;
        data.examwritepass << passFlag;
        QList<QImage> pictures;
        if (e.options == 0) {
            // One slot per character, null at first, so a box without a picture keeps its place in
            // the list. A chosen item skips this and passes an empty list.
            pictures.resize(e.word.size());
            // The second bound matters for short lines: with the default of 5 pictures, a line of
            // three characters gets three.
            for (int b = 0; b < e.pictures && b < pictures.size(); ++b) {
                pictures[b] = QImage(30, 40, QImage::Format_ARGB32);
                // A QImage made from a size alone has undefined pixels, so it is filled.
                pictures[b].fill(Qt::black);
            }
        }
        data.examuseranswer << pictures;
        data.examuserresult << e.result;
        data.examuserdonum << e.donum;
        data.examuserwrongnum << e.wrongnum;
        // 0 without a verdict, 1 with no wrong answers, 2 otherwise. It follows wrongnum rather
        // than result, so an entry with result 2 and wrongnum 0 gets 1.
        data.examuserpass << (e.result == 0 ? 0 : e.wrongnum == 0 ? 1 : 2);
    }
    return data;
}

// Searches depth first, so the matches come in child order, and it goes on below a match too. The
// object itself is not tested. The order lets a caller pair the n-th box with the n-th character.
QList<DisplayObject *> partsNamed(const DisplayObject *object, const QString &name)
{
    QList<DisplayObject *> found;
    for (DisplayObject *child : object->children()) {
        if (child->objectName() == name)
            found << child;
        found << partsNamed(child, name);
    }
    return found;
}

} // namespace

// Lets QList<Entry> travel through the addColumn and QFETCH of the data tables. The macro has to
// stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class TestShiCiWriteOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingAndSending_data();
    void listingAndSending();
    void choicesOnlyLayout();
    void severalRowsLayout();
    void oneRowLayout_data();
    void oneRowLayout();
    void boxesShowPicturesAndCharacters();
    void rowsStackByHeight();
    void turningAndRecount();

private:
    Face_L_ShiCi_Write_Over *show(const ShiCiWriteOverData &data);
    QString text(const QString &name) const;
    // The texts and boxes of row r's block, in order: "[]" for a box.
    QStringList blockParts(int row) const;
    DisplayObject *block(int row) const;

    // Set by show() and read by the helpers, so a test calls show() first. As a QPointer it turns
    // null if the card is deleted, and cleanup() then passes null rather than a dangling pointer.
    QPointer<Face_L_ShiCi_Write_Over> m_card;
};

void TestShiCiWriteOver::initTestCase()
{
    // If this fails, Qt Test skips the test functions instead of running them without their
    // screens.
    QVERIFY(initScreens().ok);
}

void TestShiCiWriteOver::init()
{
    setUpStage(960);
}

void TestShiCiWriteOver::cleanup()
{
    tearDownStage(m_card);
}

Face_L_ShiCi_Write_Over *TestShiCiWriteOver::show(const ShiCiWriteOverData &data)
{
    m_card = showScreen(new Face_L_ShiCi_Write_Over, data);
    return m_card;
}

QString TestShiCiWriteOver::text(const QString &name) const
{
    return messageText(m_card, name);
}

DisplayObject *TestShiCiWriteOver::block(int row) const
{
    // value() gives null for a row that does not exist, where [] would assert or read out of
    // range.
    DisplayObject *item = m_card->arr_Exam_Item.value(row);
    return item ? item->childByName(QStringLiteral("mc_Show")) : nullptr;
}

QStringList TestShiCiWriteOver::blockParts(int row) const
{
    QStringList parts;
    // A part counts as text if it holds txt_Line or txt_Mark, and as a box if it holds neither.
    // The row must exist, since the result of block() is used unchecked.
    for (DisplayObject *child : block(row)->children()) {
        auto *field = child->child<TextField>(QStringLiteral("txt_Line"));
        if (!field)
            field = child->child<TextField>(QStringLiteral("txt_Mark"));
        if (field)
            parts << field->text();
        else
            parts << QStringLiteral("[]");
    }
    return parts;
}

void TestShiCiWriteOver::listingAndSending_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QStringList>("atShow");   // the card's events as it shows
    QTest::addColumn<QStringList>("onOk");     // and on OK

    // Joined with + these make one list for one column, because + binds tighter than <<. Written
    // as "<< up << exit" they fill two columns, atShow and onOk.
    const QStringList up{QStringLiteral("FunUpData")};
    const QStringList exit{QStringLiteral("FunExit")};
    // Item c has no verdict and d has a verdict but no answers, so both drop out. The totals count
    // answers, not items: a gives 1 right, b gives 2 - 1 = 1 right and 1 wrong, hence 2 and 1.
    QTest::newRow("written: wrong ones first, never answered left out")
        << QList<Entry>{{QStringLiteral("a")}, {QStringLiteral("b"), 2, 2, 1}, {QStringLiteral("c"), 0, 0, 0},
                        {QStringLiteral("d"), 2, 0, 0}}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")} << QStringLiteral("2") << QStringLiteral("1")
        << QStringList{} << up + exit;
    QTest::newRow("choices only: sent as it shows")
        << QList<Entry>{{QStringLiteral("a"), 1, 1, 0, 2}, {QStringLiteral("b"), 2, 2, 1, 3}}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")} << QStringLiteral("2") << QStringLiteral("1") << up
        << exit;
    QTest::newRow("choices and writing") << QList<Entry>{{QStringLiteral("a"), 1, 1, 0, 2}, {QStringLiteral("b")}}
                                         << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("2")
                                         << QStringLiteral("0") << QStringList{} << up + exit;
    // Only FunExit is expected, without FunUpData: there is no record to send.
    QTest::newRow("nothing answered: leaves at once")
        << QList<Entry>{{QStringLiteral("a"), 0, 0, 0}, {QStringLiteral("b"), 0, 0, 0, 2}} << QStringList{}
        << QStringLiteral("0") << QStringLiteral("0") << exit << QStringList{};
}

void TestShiCiWriteOver::listingAndSending()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, listed);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    QFETCH(QStringList, atShow);
    QFETCH(QStringList, onOk);
    show(input(entries));
    QCOMPARE(m_card->arr_Exam_Id, listed);
    QCOMPARE(m_events, atShow);
    // With nothing listed the card has already asked to leave, so there are no totals or OK button
    // to check.
    if (listed.isEmpty())
        return;
    QCOMPARE(text(QStringLiteral("txt_Right")), right);
    QCOMPARE(text(QStringLiteral("txt_Wrong")), wrong);
    QCOMPARE(text(QStringLiteral("txt_Time")), QStringLiteral("40"));
    // Drops what was recorded while showing, so that the next comparison sees only what the tap on
    // OK caused.
    m_events.clear();
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, onOk);
    QVERIFY(m_card->obj_AnswerResult);
    QCOMPARE(m_card->obj_AnswerResult->examid, listed);
    // Counts the listed items, not the given ones: 2 of the 4 in the first data row.
    QCOMPARE(m_card->obj_AnswerResult->examnum, int(listed.size()));
}

void TestShiCiWriteOver::choicesOnlyLayout()
{
    show(input({{QStringLiteral("a"), 1, 1, 0, 2}, {QStringLiteral("b"), 2, 1, 1, 1}}));
    // Nothing to look at: no rows, no more button, OK in its place.
    QVERIFY(m_card->arr_Exam_Item.isEmpty());
    DisplayObject *more = m_card->part(QStringLiteral("btn_More"));
    DisplayObject *yes = m_card->part(QStringLiteral("btn_Yes"));
    QVERIFY(!more->isVisible());
    QVERIFY(yes->isVisible());
    QCOMPARE(yes->y(), more->y());
    // Read without a tap on OK, as the result is already built when such a card shows. The wrong
    // item b is listed first, which puts its 0 before the 1 of a.
    QCOMPARE(m_card->obj_AnswerResult->exampass, (QList<int>{0, 1}));
}

void TestShiCiWriteOver::severalRowsLayout()
{
    show(input({{QStringLiteral("a")}}));
    const QString box = QStringLiteral("[]");
    QCOMPARE(blockParts(0), (QStringList{"千山鸟飞绝，", box, box, box, box, box, "。", "孤舟蓑笠翁，", "独钓寒江雪。"}));
    const QList<DisplayObject *> parts = block(0)->children();
    // Five boxes shifted for the mark after them, which stands at 464.
    QCOMPARE(parts[1]->x(), 159.0);
    QCOMPARE(parts[5]->x(), 159.0 + 4 * 68);
    QCOMPARE(parts[6]->x(), 464.0);
    const double first = parts[0]->y();
    QCOMPARE(parts[1]->y() - first, Ass_Text::FunAssTextHeight(QStringLiteral("千山鸟飞绝，"), 50, 500) + 5 + 40);
    QCOMPARE(parts[7]->x(), 70.0);
    QCOMPARE(block(0)->pos(), QPointF(-30, 15));
    const ShiCiPoem::Layout layout = ShiCiPoem::FunLayout(Snow, QStringLiteral("万径人踪灭"));
    DisplayObject *item = m_card->arr_Exam_Item[0];
    // The background grows with the poem but is never lower than 90, and the verdict below is
    // centred on that same height.
    QCOMPARE(item->childByName(QStringLiteral("mc_Back"))->height(), std::max(30 + layout.height, 90.0));
    auto *result = item->child<MovieClip>(QStringLiteral("mc_Result"));
    QCOMPARE(result->currentFrame(), 1);
    QCOMPARE(result->y() + result->height() / 2, std::max(30 + layout.height, 90.0) / 2);
}

void TestShiCiWriteOver::oneRowLayout_data()
{
    QTest::addColumn<QString>("poem");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("heading");
    QTest::newRow("line at the end") << QStringLiteral("床前明月光疑是地上霜") << QStringLiteral("疑是地上霜")
                                     << QStringLiteral("床前明月光");
    // The heading is empty here, yet its text part is still expected ahead of the boxes.
    QTest::newRow("line not in the poem") << QStringLiteral("床前明月光") << QStringLiteral("低头思故乡") << QString();
    QTest::newRow("what follows is left out") << QStringLiteral("床前明月光疑是地上霜") << QStringLiteral("明月光")
                                              << QStringLiteral("床前");
}

void TestShiCiWriteOver::oneRowLayout()
{
    QFETCH(QString, poem);
    QFETCH(QString, line);
    QFETCH(QString, heading);
    show(input({{QStringLiteral("a"), 1, 1, 0, 0, line, poem}}));
    const QString box = QStringLiteral("[]");
    QStringList expected{heading};
    for (int b = 0; b < line.size(); ++b)
        expected << box;
    QCOMPARE(blockParts(0), expected);
    const QList<DisplayObject *> parts = block(0)->children();
    QCOMPARE(parts[0]->pos(), QPointF(70, 0));
    const int n = int(line.size());
    // Centred, no shift, under the heading.
    QCOMPARE(parts[1]->x(), (640 - (n - 1) * 68) / 2.0);
    // The heading is measured with 45, where the rows of a longer poem use 50, and the gap below
    // it is 10 instead of 5.
    const double headingHeight = Ass_Text::FunAssTextHeight(heading, 45, 500);
    QCOMPARE(parts[1]->y(), headingHeight + 10 + 40);
}

void TestShiCiWriteOver::boxesShowPicturesAndCharacters()
{
    // The last two characters were never written (shown by the hint).
    show(input({{QStringLiteral("a"), 2, 1, 1, 0, QStringLiteral("万径人踪灭"), Snow, 3}}));
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_More")));
    const QList<DisplayObject *> boxes = partsNamed(block(0), QStringLiteral("mc_Box"));
    QCOMPARE(boxes.size(), 5);
    const QStringList line = DrillView::FunCharacters(QStringLiteral("万径人踪灭"));
    for (int b = 0; b < 5; ++b) {
        // The search finds mc_Box, but the hint and the picture are its siblings, so the checks
        // start from the parent.
        DisplayObject *boxClip = boxes[b]->parentObject();
        DisplayObject *hint = boxClip->childByName(QStringLiteral("mc_Tips_Words"));
        // The expected character shows in all five boxes, whether or not a picture was written
        // there.
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->child<TextField>(QStringLiteral("txt_Word"))->text(), line[b]);
        const QList<DisplayObject *> shown = boxClip->childByName(QStringLiteral("mc_Show"))->children();
        QCOMPARE(shown.size(), b < 3 ? 1 : 0);
        if (b < 3) {
            // Fitted into 60 by 60 with its proportions: 30 by 40 becomes 45 by 60.
            const QRectF area = shown[0]->bounds();
            // The smaller of 60 / 30 and 60 / 40 is the scale, 1.5. Rounding keeps tiny
            // floating-point errors from failing the test.
            QCOMPARE(qRound(area.width() * shown[0]->scaleX()), 45);
            QCOMPARE(qRound(area.height() * shown[0]->scaleY()), 60);
        }
    }
}

void TestShiCiWriteOver::rowsStackByHeight()
{
    // A chosen item between two written ones gets no row.
    show(input({{QStringLiteral("a")}, {QStringLiteral("b"), 1, 1, 0, 2},
                {QStringLiteral("c"), 1, 1, 0, 0, QStringLiteral("疑是地上霜"), QStringLiteral("床前明月光疑是地上霜")}}));
    QCOMPARE(m_card->arr_Exam_Item.size(), 2);
    // Maps each row to its index in the listed items. Rows and items stop matching once a chosen
    // item is skipped: row 1 is item 2.
    QCOMPARE(m_card->arr_Row_Exam, (QList<int>{0, 2}));
    DisplayObject *first = m_card->arr_Exam_Item[0];
    DisplayObject *second = m_card->arr_Exam_Item[1];
    const double firstHeight = first->childByName(QStringLiteral("mc_Back"))->height();
    QCOMPARE(second->y(), first->y() + firstHeight);
    // The sum of the row heights alone, without the offset at which the first row starts.
    QCOMPARE(m_card->num_ShowDetail_Height, firstHeight + second->childByName(QStringLiteral("mc_Back"))->height());
}

void TestShiCiWriteOver::turningAndRecount()
{
    show(input({{QStringLiteral("a")}, {QStringLiteral("b"), 2, 3, 2}}));
    QCOMPARE(m_card->arr_Exam_Id, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_More")));
    // A line right at every answer turned wrong: its counts, at least one wrong.
    tap(m_card->arr_Exam_Item[1]->childByName(QStringLiteral("mc_Result")));
    QCOMPARE(m_card->arr_Exam_User_Result[1], 2);
    QCOMPARE(qobject_cast<MovieClip *>(m_card->arr_Exam_Item[1]->childByName(QStringLiteral("mc_Result")))->currentFrame(), 2);
    // A wrong one turned right: once, right.
    tap(m_card->arr_Exam_Item[0]->childByName(QStringLiteral("mc_Result")));
    // This first OK only brings the new totals; the record waits for the second. With b at 1
    // answer and 0 wrong, and a at 1 and 1, the totals are 1 right and 1 wrong.
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    QCOMPARE(text(QStringLiteral("txt_Right")), QStringLiteral("1"));
    QCOMPARE(text(QStringLiteral("txt_Wrong")), QStringLiteral("1"));
    QVERIFY(m_events.isEmpty());
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QCOMPARE(m_card->obj_AnswerResult->exampass, (QList<int>{1, 0}));
    // The 3 answers of b, 2 of them wrong, are replaced by a single right one. For a the count
    // stays 1 while its wrong count rises from 0 to 1.
    QCOMPARE(m_card->obj_AnswerResult->examdonum, (QList<int>{1, 1}));
    QCOMPARE(m_card->obj_AnswerResult->examwrongnum, (QList<int>{0, 1}));
}

QUELVA_TEST_MAIN(TestShiCiWriteOver)
#include "tst_shici_write_over.moc"
