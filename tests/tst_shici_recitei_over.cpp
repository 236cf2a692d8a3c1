// The recitation drill's report card: which items it lists and in what
// order, the totals, each row's poem with the line's boxes carrying the
// pupil's marks, rows growing with their poem, turning a verdict, and the one
// moment the record goes up.
#include "Language/Face/Face_L_ShiCi_Recitei_Over.h"
#include "Language/ShiCiReciteiOverData.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "support/CardInput.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

namespace {

// The poem breaks into four rows at its punctuation. The default line is the second row, so that
// one becomes boxes and the other three stay text.
const QString Poem = QStringLiteral("床前明月光，疑是地上霜。举头望明月，低头思故乡。");

// One item of the drill's input.
struct Entry
{
    QString id;
    // An outcome of 1 is right, 2 is wrong and 0 means never judged. The same number is the frame
    // of the row's result clip.
    int result = 1;
    // A count of 0 keeps the item off the card even when its outcome is 2.
    int donum = 1;
    int wrongnum = 0;
    // One mark per character, used directly as the frame of its box. 0 stands for a character that
    // was not judged.
    QList<int> marks = {1, 1, 1, 1, 1};
    QString line = QStringLiteral("疑是地上霜");
    QString poem = Poem;
    int options = 0;
};

// Turns the entries into the parallel lists the card expects, where one index means the same item
// in each list. Every loop pass therefore has to append to all of them, or later items would
// shift.
ShiCiReciteiOverData input(const QList<Entry> &entries, int usertime = 61)
{
    auto data = TestSupport::cardInput<ShiCiReciteiOverData>(entries, usertime);
    for (const Entry &e : entries) {
        data.examword << e.line;
        data.examwords << e.poem;
        data.examoptionsnum << e.options;
        data.examselectpass << (e.result == 1 ? 1 : 0);
        data.examwritepass << (e.result == 1 ? 1 : 0);
        // An item with options has no marks per character, so it gets an empty list and still
        // keeps its place.
        data.examuseranswer << (e.options == 0 ? e.marks : QList<int>());
        data.examuserresult << e.result;
        data.examuserdonum << e.donum;
        data.examuserwrongnum << e.wrongnum;
        data.examuserpass << (e.result == 1 ? 1 : 2);
    }
    return data;
}

} // namespace

// Qt Test stores column values in a QVariant, so Entry has to be known as a metatype. The macro
// belongs at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class TestShiCiReciteiOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingAndScore_data();
    void listingAndScore();
    void rowShowsPoemAndMarks_data();
    void rowShowsPoemAndMarks();
    void rowsGrowWithTheirPoem();
    void lineInNoRowStillTurns();
    void turning_data();
    void turning();
    void sendsOnOkOnly();
    void nothingListedExitsAtShow();
    void itemWithOptionsCountedWithoutRow();

private:
    Face_L_ShiCi_Recitei_Over *show(const ShiCiReciteiOverData &data);
    QString text(const QString &name) const;
    QList<MovieClip *> boxes(int row) const;

    QPointer<Face_L_ShiCi_Recitei_Over> m_card;
};

void TestShiCiReciteiOver::initTestCase()
{
    QVERIFY(initScreens().ok);
}

void TestShiCiReciteiOver::init()
{
    // The height of the visible part of the list, checked in rowsGrowWithTheirPoem, is this 960
    // less 240.
    setUpStage(960);
}

void TestShiCiReciteiOver::cleanup()
{
    tearDownStage(m_card);
}

Face_L_ShiCi_Recitei_Over *TestShiCiReciteiOver::show(const ShiCiReciteiOverData &data)
{
    m_card = showScreen(new Face_L_ShiCi_Recitei_Over, data);
    return m_card;
}

QString TestShiCiReciteiOver::text(const QString &name) const
{
    return messageText(m_card, name);
}

QList<MovieClip *> TestShiCiReciteiOver::boxes(int row) const
{
    QList<MovieClip *> found;
    // value() gives an empty entry for a row that does not exist, so the list comes back empty
    // instead of failing on the index.
    for (const QPointer<DisplayObject> &box : m_card->arr_Exam_Poem.value(row).boxes)
        found << qobject_cast<MovieClip *>(box.data());
    return found;
}

void TestShiCiReciteiOver::listingAndScore_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");

    QTest::newRow("every line right at once")
        << QList<Entry>{{QStringLiteral("a")}, {QStringLiteral("b")}} << QStringList{"a", "b"} << "100%" << "2"
        << "0";
    // The wrong total covers the wrong group only.
    QTest::newRow("wrong first, never judged left out")
        << QList<Entry>{{QStringLiteral("a")},
                        {QStringLiteral("b"), 2, 2, 1},
                        {QStringLiteral("c"), 0, 0, 0},
                        {QStringLiteral("d"), 2, 0, 0},
                        {QStringLiteral("e"), 2, 3, 2}}
        << QStringList{"b", "e", "a"} << "50%" << "3" << "3";
    // Three recitations with two wrong leave one right, and 1 / 3 is shown as 33%.
    QTest::newRow("a third cut toward zero")
        << QList<Entry>{{QStringLiteral("a"), 2, 3, 2}} << QStringList{"a"} << "33%" << "1" << "2";
}

// The score is the share of recitations that went right. In the mixed row b, e and a were recited
// 2 + 3 + 1 = 6 times with 1 + 2 = 3 wrong, which gives 3 right and 50%. Items c and d have no
// counted recitation and change neither the list nor the totals.
void TestShiCiReciteiOver::listingAndScore()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, listed);
    show(input(entries));
    // The card's lists are in display order, not in the order of the input, so an index into them
    // can't be used on the input data.
    QCOMPARE(m_card->arr_Exam_Id, listed);
    QCOMPARE(m_card->int_Exam_Num, listed.size());
    QTEST(text(QStringLiteral("txt_Score")), "score");
    QTEST(text(QStringLiteral("txt_Right")), "right");
    QTEST(text(QStringLiteral("txt_Wrong")), "wrong");
    QCOMPARE(text(QStringLiteral("txt_Time")), QStringLiteral("61"));
    for (int i = 0; i < listed.size(); ++i) {
        auto *result = m_card->arr_Exam_Item[i]->child<MovieClip>(QStringLiteral("mc_Result"));
        QCOMPARE(result->currentFrame(), m_card->arr_Exam_User_Result[i]);
    }
}

void TestShiCiReciteiOver::rowShowsPoemAndMarks_data()
{
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QStringList>("characters");

    QTest::newRow("right at once") << QList<int>{1, 1, 1, 1, 1} << QList<int>{1, 1, 1, 1, 1}
                                   << QStringList{"疑", "是", "地", "上", "霜"};
    QTest::newRow("shown before reciting") << QList<int>{4, 4, 4, 4, 4} << QList<int>{4, 4, 4, 4, 4}
                                           << QStringList{"疑", "是", "地", "上", "霜"};
    // An unjudged character and a missing mark leave the box as created.
    QTest::newRow("one wrong, one unjudged, one missing") << QList<int>{1, 3, 0, 1} << QList<int>{1, 3, 1, 1, 1}
                                                          << QStringList{"疑", "是", "", "上", ""};
}

void TestShiCiReciteiOver::rowShowsPoemAndMarks()
{
    QFETCH(QList<int>, marks);
    QFETCH(QList<int>, frames);
    QFETCH(QStringList, characters);
    Entry entry{QStringLiteral("a"), 2, 1, 1, marks};
    show(input({entry}));
    const QList<MovieClip *> shown = boxes(0);
    QCOMPARE(shown.size(), 5);
    // The boxes stand 68 apart, five in a row. A line of another length would need other values
    // here.
    const QList<double> xs{159, 227, 295, 363, 431};
    for (int b = 0; b < 5; ++b) {
        QCOMPARE(shown[b]->currentFrame(), frames[b]);
        QCOMPARE(shown[b]->x(), xs[b]);
        // rows[1] is the second row of the poem, the one the line was found in.
        QCOMPARE(shown[b]->y(), 40.0 + m_card->arr_Exam_Poem[0].layout.rows[1].y);
        QCOMPARE(shown[b]->child<TextField>(QStringLiteral("txt_Word"))->text(), characters[b]);
    }

    // The three other rows as text, the mark after the boxes.
    DisplayObject *block = m_card->arr_Exam_Item[0]->childByName(QStringLiteral("mc_Show"));
    QCOMPARE(block->pos(), QPointF(-30, 15));
    QStringList texts;
    QList<double> markX;
    // Text rows carry their punctuation inside the text, but the box row has none, so its full
    // stop is a child of its own. That is why the second text found is a lone mark and there is
    // exactly one mark position.
    for (DisplayObject *child : block->children()) {
        if (auto *line = child->child<TextField>(QStringLiteral("txt_Line")))
            texts << line->text();
        if (auto *mark = child->child<TextField>(QStringLiteral("txt_Mark"))) {
            texts << mark->text();
            markX << child->x();
        }
    }
    QCOMPARE(texts, (QStringList{"床前明月光，", "。", "举头望明月，", "低头思故乡。"}));
    QCOMPARE(markX, QList<double>{464});
}

// A poem of four rows: three text rows and the box row make the row taller
// than 90, and the next row stands right under it.
void TestShiCiReciteiOver::rowsGrowWithTheirPoem()
{
    // The second item's poem is nothing but its line, so its row holds boxes and no text.
    show(input({{QStringLiteral("a")}, {QStringLiteral("b"), 1, 1, 0, {1, 1}, QStringLiteral("白日"),
                                        QStringLiteral("白日")}}));
    // The height of a text row depends on the font, so it is measured with the same function and
    // the gap of 5 added. The expected row height is then 30 of margin, three text rows and 90 for
    // the boxes.
    const double textRow = Ass_Text::FunAssTextHeight(QStringLiteral("床前明月光，"), 50, 500) + 5;
    const double first = 30 + 3 * textRow + 90;
    DisplayObject *a = m_card->arr_Exam_Item[0];
    DisplayObject *b = m_card->arr_Exam_Item[1];
    QCOMPARE(a->childByName(QStringLiteral("mc_Back"))->height(), first);
    QCOMPARE(b->y(), first);
    // Only one box row of 90: the row keeps its least height.
    QCOMPARE(b->childByName(QStringLiteral("mc_Back"))->height(), 120.0);
    // The list is as long as its rows together, with no gap between them, while the visible part
    // keeps its own height.
    QCOMPARE(m_card->num_ShowDetail_Height, first + 120);
    QCOMPARE(m_card->num_ShowMask_Height, 960.0 - 240);
    auto *result = a->child<MovieClip>(QStringLiteral("mc_Result"));
    QCOMPARE(result->y() + result->height() / 2, first / 2);
}

void TestShiCiReciteiOver::lineInNoRowStillTurns()
{
    // In the poem a comma stands between 光 and 疑, so this line runs across two rows and matches
    // neither. The card draws no boxes for it, yet the row and its verdict must still work.
    Entry across{QStringLiteral("a"), 1, 1, 0, {1, 1, 1}, QStringLiteral("光疑是")};
    show(input({across}));
    QVERIFY(m_card->arr_Exam_Poem[0].boxes.isEmpty());
    // The rows are tapped in the detailed list, so that is opened first.
    tap(m_card->part(QStringLiteral("btn_More")));
    tap(m_card->arr_Exam_Item[0]->childByName(QStringLiteral("mc_Result")));
    QCOMPARE(m_card->arr_Exam_User_Result[0], 2);
}

void TestShiCiReciteiOver::turning_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("taps");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("donum");
    QTest::addColumn<int>("wrongnum");

    // Turning a right item wrong keeps its 1 recitation and raises the wrong count from 0 to 1,
    // since a wrong item can't have none.
    QTest::newRow("right at once turned wrong: at least one wrong") << Entry{QStringLiteral("a")} << 1 << 0 << 1 << 1;
    // Turning a wrong item right replaces 3 recitations with 2 wrong by 1 recitation with none
    // wrong.
    QTest::newRow("wrong turned right: once, none wrong") << Entry{QStringLiteral("a"), 2, 3, 2} << 1 << 1 << 1 << 0;
    // The second tap brings back 3 and 2, so the drill's counts have to be kept apart from the
    // shown ones. They could not be worked out again from 1 and 0.
    QTest::newRow("wrong turned twice: the drill's counts") << Entry{QStringLiteral("a"), 2, 3, 2} << 2 << 0 << 3
                                                            << 2;
}

void TestShiCiReciteiOver::turning()
{
    QFETCH(Entry, entry);
    QFETCH(int, taps);
    show(input({entry}));
    tap(m_card->part(QStringLiteral("btn_More")));
    const QList<int> framesBefore{boxes(0)[0]->currentFrame(), boxes(0)[4]->currentFrame()};
    for (int t = 0; t < taps; ++t)
        tap(m_card->arr_Exam_Item[0]->childByName(QStringLiteral("mc_Result")));
    QTEST(m_card->arr_Exam_SelectPass[0], "pass");
    QTEST(m_card->arr_Exam_User_DoNum[0], "donum");
    QTEST(m_card->arr_Exam_User_WrongNum[0], "wrongnum");
    QCOMPARE(m_card->arr_Exam_Item[0]->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(),
             m_card->arr_Exam_User_Result[0]);
    // The boxes keep the marks the pupil earned.
    QCOMPARE((QList<int>{boxes(0)[0]->currentFrame(), boxes(0)[4]->currentFrame()}), framesBefore);
    // The totals follow on return.
    tap(m_card->part(QStringLiteral("mc_More.btn_Yes")));
    // With one item on the card its own wrong count is the total, so this holds for right and
    // wrong alike.
    QCOMPARE(text(QStringLiteral("txt_Wrong")), QString::number(m_card->arr_Exam_User_WrongNum[0]));
    QVERIFY(m_events.isEmpty());
    // This is the card's own button. The one with the same name inside mc_More just closes the
    // detailed list and sends nothing.
    tap(m_card->part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_card->obj_AnswerResult->exampass, QList<int>{m_card->arr_Exam_SelectPass[0]});
    QCOMPARE(m_card->obj_AnswerResult->examwrongnum, QList<int>{m_card->arr_Exam_User_WrongNum[0]});
}

void TestShiCiReciteiOver::sendsOnOkOnly()
{
    show(input({{QStringLiteral("a")}, {QStringLiteral("b"), 2, 2, 1, {1, 3, 1, 1, 1}}}, 77));
    QVERIFY(m_events.isEmpty());
    QVERIFY(!m_card->obj_AnswerResult);
    tap(m_card->part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    // Holding the shared pointer keeps the record alive for the checks, whatever becomes of the
    // card.
    const std::shared_ptr<AnswerResultRecord> record = m_card->obj_AnswerResult;
    QCOMPARE(record->usertime, 77);
    QCOMPARE(record->examnum, 2);
    // The wrong item comes first, and each list of the record follows that order, so b's values
    // lead in all of them.
    QCOMPARE(record->examid, (QStringList{"b", "a"}));
    QCOMPARE(record->examsys, (QStringList{"sys-b", "sys-a"}));
    QCOMPARE(record->examdonum, (QList<int>{2, 1}));
    QCOMPARE(record->examwrongnum, (QList<int>{1, 0}));
    QCOMPARE(record->exampass, (QList<int>{0, 1}));
    // The marks given in the input do not go up with the record.
    QVERIFY(record->examuseranswer.isEmpty());
}

void TestShiCiReciteiOver::nothingListedExitsAtShow()
{
    // One item was never judged and the other is wrong with no recitation counted, so the card has
    // nothing to list. It announces the exit while it is being shown, without a button press or a
    // record.
    show(input({{QStringLiteral("a"), 0, 0, 0}, {QStringLiteral("b"), 2, 0, 0}}));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_card->obj_AnswerResult);
}

void TestShiCiReciteiOver::itemWithOptionsCountedWithoutRow()
{
    Entry chosen{QStringLiteral("a")};
    chosen.options = 2;
    show(input({chosen, {QStringLiteral("b")}}));
    QCOMPARE(m_card->int_Exam_Num, 2);
    // The item keeps its index with a null in place of a row, so the lists still match. Code that
    // walks arr_Exam_Item has to allow for that null.
    QVERIFY(!m_card->arr_Exam_Item[0]);
    // No height is set aside for the item without a row, so the next one starts at the top.
    QCOMPARE(m_card->arr_Exam_Item[1]->y(), 0.0);
    tap(m_card->part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_card->obj_AnswerResult->examid, (QStringList{"a", "b"}));
}

QUELVA_TEST_MAIN(TestShiCiReciteiOver)
#include "tst_shici_recitei_over.moc"
