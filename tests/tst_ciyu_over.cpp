// The words card: which items it lists and in what order, the totals of
// choices and writings, when it sends its record, the rows' verdicts and
// pictures, turning a writing verdict (wrong count only) and the recount on
// return, and the pass flag of the run's answer mode.
#include "Language/AnswerResultRecord.h"
#include "Language/CiYuOverData.h"
#include "Language/Face/Face_L_CiYu_Over.h"
#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QtTest>

#include <memory>

namespace {

constexpr double ShowHeight = 1136;

// One item of the drill's input; pictures are made for the written ones.
struct Item
{
    // The done counts include the wrong ones: 3 done with 2 wrong leaves 1 right. Each pass flag
    // is 1 or 0 and is given apart from the counts.
    QString word;
    int selectDo = 0, selectWrong = 0, selectPass = 0;
    int writeDo = 0, writeWrong = 0, writePass = 0;
};

// The writing half stays at zero, so the item has no writing verdict that could be turned.
Item chosen(const QString &word, int done, int wrong, int pass)
{
    return {word, done, wrong, pass, 0, 0, 0};
}

Item written(const QString &word, int done, int wrong, int pass)
{
    return {word, 0, 0, 0, done, wrong, pass};
}

// Builds the drill's result as parallel lists. Every pass of the loop must append exactly one
// entry to each list, otherwise index i would mean different items in different lists. The id is
// "c" plus the input position, which lets a test read the card's order back from the ids.
CiYuOverData input(const QList<Item> &items, int usertime = 75)
{
    CiYuOverData data;
    data.usertime = usertime;
    data.examnum = int(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const int n = int(item.word.size());
        data.examid << QStringLiteral("c%1").arg(i);
        data.examsys << QStringLiteral("1");
        data.examwords << item.word;
        data.examsentence << QString();
        data.exampinyin << QString();
        // The single option is the word itself, so answer index 0 is valid for any item.
        data.examoptionsnum << 1;
        data.examoptions << QStringList{item.word};
        data.examanswer << 0;
        data.examuserselectdonum << item.selectDo;
        data.examuserselectwrongnum << item.selectWrong;
        data.examuserwritedonum << item.writeDo;
        data.examuserwritewrongnum << item.writeWrong;
        data.examselectpass << item.selectPass;
        data.examwritepass << item.writePass;
        data.examwritingnum << n;
        // Starts with n null images; those the loop does not reach stay null and stand for
        // characters without a picture.
        QList<QImage> pictures(n);
        // The last character was not written at the first judged showing.
        for (int k = 0; item.writeDo > 0 && k + 1 < n; ++k) {
            // The shapes differ on purpose for the fitting check: 80 x 120 is taller than wide,
            // 120 x 120 is square and 160 x 120 is wider than tall.
            pictures[k] = QImage(80 + 40 * k, 120, QImage::Format_RGB32);
            // A QImage made from a size alone has undefined pixels until it is filled.
            pictures[k].fill(Qt::white);
        }
        data.examwritingpicture << pictures;
        // The same for every item, so a card that sent this value instead of the choice or writing
        // flag would fail the rows that expect 0.
        data.examuserpass << 1;
    }
    return data;
}

} // namespace

// Needed before Item can be a test data column and be fetched again; it has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Item)

class TestCiYuOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingAndScore_data();
    void listingAndScore();
    void choiceCardSendsAtShow();
    void turningWritingVerdict_data();
    void turningWritingVerdict();
    void rowsShowFirstWriting();
    void nothingAnsweredSendsNothing();

private:
    Face_L_CiYu_Over *show(const CiYuOverData &data, int mode);
    QString text(const QString &name) const;
    int frame(int row, const QString &clip) const;

    // A QPointer turns null when the card is destroyed, so it does not dangle between tests.
    QPointer<Face_L_CiYu_Over> m_card;
};

void TestCiYuOver::initTestCase()
{
    initScreens();
}

void TestCiYuOver::init()
{
    setUpStage(ShowHeight);
}

// Runs after every data row as well as every plain test. The mode is static, so it is put back to
// 0 to keep one row's mode from reaching the next.
void TestCiYuOver::cleanup()
{
    tearDownStage(m_card);
    Var_Language::L_CiYu_DoType = 0;
}

Face_L_CiYu_Over *TestCiYuOver::show(const CiYuOverData &data, int mode)
{
    // The mode is set before the card is constructed, so it already holds while the card is built
    // and shown.
    Var_Language::L_CiYu_DoType = mode;
    m_card = showScreen(new Face_L_CiYu_Over, data);
    return m_card;
}

QString TestCiYuOver::text(const QString &name) const
{
    return messageText(m_card, name);
}

// The row is the position in the card's list, not in the input, and must be a listed one: value()
// gives a null entry outside the list.
int TestCiYuOver::frame(int row, const QString &clip) const
{
    return m_card->arr_Exam_Item.value(row)->child<MovieClip>(clip)->currentFrame();
}

void TestCiYuOver::listingAndScore_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<int>>("donum");
    QTest::addColumn<QList<int>>("wrongnum");
    QTest::addColumn<QList<int>>("pass");
    QTest::addColumn<QStringList>("texts"); // score, right, wrong

    // In total 1 + 3 + 2 + 1 = 7 done and 2 + 1 = 3 wrong, so 4 right; 4 / 7 is 57.1, shown as
    // 57%. c2 has no answers and gets no row.
    QTest::newRow("writing: wrong first, right after, unanswered left out")
        << 1
        << QList<Item>{written(QStringLiteral("秋天"), 1, 0, 1), written(QStringLiteral("树叶"), 3, 2, 0),
                       written(QStringLiteral("天空"), 0, 0, 0), written(QStringLiteral("大雁"), 2, 1, 0),
                       written(QStringLiteral("金黄"), 1, 0, 1)}
        << QStringList{QStringLiteral("c1"), QStringLiteral("c3"), QStringLiteral("c0"), QStringLiteral("c4")}
        << QList<int>{3, 2, 1, 1} << QList<int>{2, 1, 0, 0} << QList<int>{0, 0, 1, 1}
        << QStringList{QStringLiteral("57%"), QStringLiteral("4"), QStringLiteral("3")};
    // 2 right of 3 is 66.67, and the expected 66% shows that the score is cut off, not rounded. c0
    // is right and still comes before the wrong c1.
    QTest::newRow("choosing: in the drill's order, right and wrong mixed")
        << 0
        << QList<Item>{chosen(QStringLiteral("秋天"), 1, 0, 1), chosen(QStringLiteral("树叶"), 2, 1, 0),
                       chosen(QStringLiteral("天空"), 0, 0, 0)}
        << QStringList{QStringLiteral("c0"), QStringLiteral("c1")}
        << QList<int>{1, 2} << QList<int>{0, 1} << QList<int>{1, 0}
        << QStringList{QStringLiteral("66%"), QStringLiteral("2"), QStringLiteral("1")};
    QTest::newRow("choosing: wrong once, right three times")
        << 0 << QList<Item>{chosen(QStringLiteral("爸爸"), 4, 1, 0)} << QStringList{QStringLiteral("c0")}
        << QList<int>{4} << QList<int>{1} << QList<int>{0}
        << QStringList{QStringLiteral("75%"), QStringLiteral("3"), QStringLiteral("1")};
    // The mode picks the pass flag sent, whatever else the item holds.
    QTest::newRow("writing mode sends the writing flag")
        << 1 << QList<Item>{{QStringLiteral("河水"), 1, 0, 1, 2, 1, 0}} << QStringList{QStringLiteral("c0")}
        << QList<int>{3} << QList<int>{1} << QList<int>{0}
        << QStringList{QStringLiteral("66%"), QStringLiteral("2"), QStringLiteral("1")};
    // Same item as in the row above: 1 choice and 2 writings add up to 3 done in either mode. Only
    // the expected pass differs, 1 from the choice here and 0 from the writing there.
    QTest::newRow("choosing mode sends the choice flag")
        << 0 << QList<Item>{{QStringLiteral("河水"), 1, 0, 1, 2, 1, 0}} << QStringList{QStringLiteral("c0")}
        << QList<int>{3} << QList<int>{1} << QList<int>{1}
        << QStringList{QStringLiteral("66%"), QStringLiteral("2"), QStringLiteral("1")};
}

void TestCiYuOver::listingAndScore()
{
    QFETCH(int, mode);
    QFETCH(QList<Item>, items);
    QFETCH(QStringList, listed);
    QFETCH(QList<int>, donum);
    QFETCH(QList<int>, wrongnum);
    QFETCH(QList<int>, pass);
    QFETCH(QStringList, texts);

    show(input(items), mode);
    QCOMPARE(text(QStringLiteral("txt_Score")), texts[0]);
    QCOMPARE(text(QStringLiteral("txt_Right")), texts[1]);
    QCOMPARE(text(QStringLiteral("txt_Wrong")), texts[2]);
    QCOMPARE(text(QStringLiteral("txt_Time")), QStringLiteral("75"));
    // QCOMPARE leaves the function when it fails, so the loop below never indexes past the rows.
    QCOMPARE(m_card->arr_Exam_Item.size(), listed.size());
    for (int r = 0; r < listed.size(); ++r)
        QCOMPARE(m_card->arr_Exam_Item[r]->y(), 90.0 * r);

    // A card that sent its record while being shown already has an event; otherwise OK has to be
    // clicked to send it. Either way the record is there for the checks below.
    if (m_events.isEmpty())
        m_card->part(QStringLiteral("btn_Yes"))->dispatchEvent(EventType::Click);
    // Only the first event is compared, because a click on OK adds FunExit after it.
    QCOMPARE(m_events.first(), QStringLiteral("FunUpData"));
    const std::shared_ptr<AnswerResultRecord> record = m_card->obj_AnswerResult;
    QCOMPARE(record->usertime, 75);
    // Counts the listed rows, not the input: 5 items with one unanswered give 4.
    QCOMPARE(record->examnum, int(listed.size()));
    QCOMPARE(record->examid, listed);
    QCOMPARE(record->examsys, QStringList(listed.size(), QStringLiteral("1")));
    QCOMPARE(record->examdonum, donum);
    QCOMPARE(record->examwrongnum, wrongnum);
    QCOMPARE(record->exampass, pass);
}

void TestCiYuOver::choiceCardSendsAtShow()
{
    show(input({chosen(QStringLiteral("秋天"), 1, 0, 1), chosen(QStringLiteral("树叶"), 2, 1, 0)}), 0);
    // Nothing can be turned: the record is up while the card is drawn.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    m_card->part(QStringLiteral("btn_More"))->dispatchEvent(EventType::Click);
    // The choice column's title shows because there are chosen items; with written items alone it
    // is hidden.
    QVERIFY(m_card->part(QStringLiteral("mc_More.mc_SelectTitle"))->isVisible());
    QCOMPARE(frame(0, QStringLiteral("mc_Result1")), Face_L_CiYu_Over::RightFrame);
    QCOMPARE(frame(1, QStringLiteral("mc_Result1")), Face_L_CiYu_Over::WrongFrame);
    for (int r = 0; r < 2; ++r)
        QCOMPARE(frame(r, QStringLiteral("mc_Result2")), Face_L_CiYu_Over::NoMarkFrame);
    // Calls the tap handler directly on a row without a writing verdict; both the mark and the
    // stored choice flags must stay as they were.
    m_card->ExamItemBtn(1);
    QCOMPARE(frame(1, QStringLiteral("mc_Result1")), Face_L_CiYu_Over::WrongFrame);
    QCOMPARE(m_card->arr_Exam_SelectPass, (QList<int>{1, 0}));
    // OK only asks to close.
    m_card->part(QStringLiteral("btn_Yes"))->dispatchEvent(EventType::Click);
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
}

void TestCiYuOver::turningWritingVerdict_data()
{
    QTest::addColumn<Item>("item");
    QTest::addColumn<QList<int>>("wrongAfterTaps"); // sent after 1, then 2 taps
    QTest::addColumn<QList<int>>("passAfterTaps");
    // One tap to right drops the wrong count from 2 to 0. The second tap must bring back 2, not
    // just 1.
    QTest::newRow("wrong twice then right, turned to right")
        << written(QStringLiteral("树叶"), 3, 2, 0) << QList<int>{0, 2} << QList<int>{1, 0};
    QTest::newRow("right at once, turned to wrong")
        << written(QStringLiteral("秋天"), 1, 0, 1) << QList<int>{1, 0} << QList<int>{0, 1};
}

void TestCiYuOver::turningWritingVerdict()
{
    QFETCH(Item, item);
    QFETCH(QList<int>, wrongAfterTaps);
    QFETCH(QList<int>, passAfterTaps);
    // A chosen item beside it keeps its counts.
    show(input({item, chosen(QStringLiteral("天空"), 2, 1, 0)}), 1);
    // With a writing verdict that can still be turned, nothing may be sent before OK.
    QVERIFY(m_events.isEmpty());
    // The 2 are the chosen item's answers, which count in the totals along with the writings.
    const int done = item.writeDo + 2;
    // The taps add up: the second round starts from the verdict the first one left, so it turns
    // the row back.
    for (int taps = 1; taps <= 2; ++taps) {
        m_card->part(QStringLiteral("btn_More"))->dispatchEvent(EventType::Click);
        m_card->arr_Exam_Item[0]->childByName(QStringLiteral("mc_Btn"))->dispatchEvent(EventType::Click);
        // The chosen row does not turn.
        m_card->ExamItemBtn(1);
        QVERIFY(m_card->part(QStringLiteral("mc_More.mc_SelectTitle"))->isVisible());
        QCOMPARE(frame(0, QStringLiteral("mc_Result2")),
                 passAfterTaps[taps - 1] == 1 ? Face_L_CiYu_Over::RightFrame : Face_L_CiYu_Over::WrongFrame);
        // This is the button inside the detail view, which returns to the totals; the card's own
        // btn_Yes sends and closes.
        m_card->part(QStringLiteral("mc_More.btn_Yes"))->dispatchEvent(EventType::Click);
        // Return counts the wrong total again, never the answers.
        const int wrong = wrongAfterTaps[taps - 1] + 1;
        QCOMPARE(m_card->int_Total_DoNum, done);
        QCOMPARE(text(QStringLiteral("txt_Wrong")), QString::number(wrong));
        QCOMPARE(text(QStringLiteral("txt_Right")), QString::number(done - wrong));
        // For the item with 3 done and 2 wrong, the total is 5. After one tap 1 is wrong, giving
        // 80%; after two taps 3 are wrong, giving 40%.
        QCOMPARE(text(QStringLiteral("txt_Score")), QString::number(100 * (done - wrong) / done) + QLatin1Char('%'));
    }
    m_card->part(QStringLiteral("btn_Yes"))->dispatchEvent(EventType::Click);
    // The record goes out before the request to close, and only once despite the two turns.
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    const std::shared_ptr<AnswerResultRecord> record = m_card->obj_AnswerResult;
    // The written item is expected first in both data rows, even where it was right and the chosen
    // one wrong.
    QCOMPARE(record->examdonum, (QList<int>{item.writeDo, 2}));
    // Index 1 is the state after the second tap, so the record must carry the last verdict. The
    // chosen item keeps its 1 wrong.
    QCOMPARE(record->examwrongnum, (QList<int>{wrongAfterTaps[1], 1}));
    QCOMPARE(record->exampass, (QList<int>{passAfterTaps[1], 0}));
}

void TestCiYuOver::rowsShowFirstWriting()
{
    // The four-character word gets pictures for its first three characters, the one-character word
    // gets none.
    show(input({written(QStringLiteral("五颜六色"), 1, 1, 0), written(QStringLiteral("日"), 1, 1, 0)}), 1);
    m_card->part(QStringLiteral("btn_More"))->dispatchEvent(EventType::Click);
    DisplayObject *row = m_card->arr_Exam_Item[0];
    QCOMPARE(row->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("五颜六色"));
    QVERIFY(!m_card->part(QStringLiteral("mc_More.mc_SelectTitle"))->isVisible());
    QCOMPARE(frame(0, QStringLiteral("mc_Result1")), Face_L_CiYu_Over::NoMarkFrame);
    QCOMPARE(frame(0, QStringLiteral("mc_Result2")), Face_L_CiYu_Over::WrongFrame);
    // A box per written character, its picture fitted into 60 x 60.
    for (int k = 0; k < 4; ++k) {
        DisplayObject *box = row->childByName(QStringLiteral("mc_Word%1").arg(k));
        QCOMPARE(box->isVisible(), k < 3);
        if (k == 3)
            continue;
        // A missing child gives null here, and the cast passes null on, so the check below fails
        // cleanly instead of crashing.
        auto *picture = qobject_cast<Bitmap *>(box->childByName(QStringLiteral("mc_Show"))->children().value(0));
        QVERIFY(picture);
        // The bounds are mapped into the parent, so the picture's scale and position both count.
        const QRectF drawn = picture->mapRectToParent(picture->bounds());
        // The longer side must reach 60 with the proportions kept: 80 x 120 becomes 40 x 60, and
        // 160 x 120 becomes 60 x 45.
        QCOMPARE(std::max(drawn.width(), drawn.height()), 60.0);
        QCOMPARE(drawn.center(), QPointF(0, 0));
    }
    // Answer shown before anything was written: the verdict, no picture.
    for (int k = 0; k < 4; ++k)
        QVERIFY(!m_card->arr_Exam_Item[1]->childByName(QStringLiteral("mc_Word%1").arg(k))->isVisible());
}

void TestCiYuOver::nothingAnsweredSendsNothing()
{
    show(input({written(QStringLiteral("秋天"), 0, 0, 0), chosen(QStringLiteral("树叶"), 0, 0, 0)}), 1);
    // The request to close comes from showing alone, without a click, and no FunUpData goes before
    // it.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_card->obj_AnswerResult);
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QUELVA_TEST_MAIN(TestCiYuOver)
#include "tst_ciyu_over.moc"
