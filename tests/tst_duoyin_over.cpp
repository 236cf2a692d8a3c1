// The polyphone drill's report card on a stage: which items it lists and in
// what order, the totals and score, the rows (coloured word, right reading,
// verdict), when the record goes up and when the card asks to close, that
// nothing on it turns, the details list's drag range, and input lists that
// fall short of examnum.
#include "Language/DuoYinOverData.h"
#include "Language/Face/Face_L_DuoYin_Over.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "support/CardInput.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QtTest>

#include <memory>

namespace {

// The stage height given to setUpStage(). The details window and its button are placed against it.
constexpr double ShowHeight = 1136;
// The two colours expected in a row's word, compared character by character: this one for the
// target, the next for the rest.
const QColor TargetInk(0x0066CC);
const QColor WordInk(0x333333);

// One item of the drill's input, as the drill leaves it.
struct Entry
{
    QString id;
    int result = 1;   // 0 never answered, 1 right at once, 2 answered wrong
    int donum = 1;
    int wrongnum = 0;
    QString words = QStringLiteral("长大");
    QString word = QStringLiteral("长");
};

// The word and its target are not named here and keep the defaults of Entry, as in the two helpers
// below.
Entry right(const QString &id)
{
    return {id, 1, 1, 0};
}

// donum counts the answers and wrongnum the wrong ones among them. If donum is larger, the item
// was passed in a later showing: 3 and 2 mean wrong twice, then right.
Entry wrong(const QString &id, int donum, int wrongnum)
{
    return {id, 2, donum, wrongnum};
}

Entry unanswered(const QString &id)
{
    return {id, 0, 0, 0};
}

// Turns the entries into the lists the card reads. They run in parallel, so each turn of the loop
// adds one value to every list named in it; a list left out would shift or shorten the items.
DuoYinOverData input(const QList<Entry> &entries, int usertime = 41)
{
    auto data = TestSupport::cardInput<DuoYinOverData>(entries, usertime);
    for (const Entry &e : entries) {
        data.examword << e.word;
        data.examwords << e.words;
        // A different prefix from the stored answer, so a row that showed the pupil's answer in
        // place of the right reading would be caught.
        data.exampinyin << QStringLiteral("pinyin-") + e.id;
        // The drill's pass flags: 1 only for a right first answer.
        data.examselectpass << (e.result == 1 ? 1 : 0);
        data.examwritepass << (e.result == 1 ? 1 : 0);
        data.examuseranswer << QStringLiteral("answer-") + e.id;
        data.examuserresult << e.result;
        data.examuserdonum << e.donum;
        data.examuserwrongnum << e.wrongnum;
        // Passed if right at once or if some answer was not wrong. 3 answers with 2 wrong give 1;
        // 1 with 1 wrong stays 2; never answered, 0 and 0, stays 0.
        data.examuserpass << (e.result == 1 || e.donum > e.wrongnum ? 1 : e.result);
    }
    return data;
}

} // namespace

// Lets a whole list of entries be one column of a data table.
Q_DECLARE_METATYPE(QList<Entry>)

class TestDuoYinOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wrongItemsFirstUnansweredLeftOut();
    void totals_data();
    void totals();
    void recordGoesUpWhileShowing();
    void nothingAnsweredAsksToCloseAtOnce();
    void nothingTurnsAndReturnRecountsNothing();
    void targetColouredWhereverItStands();
    void detailsDragRange_data();
    void detailsDragRange();
    void shortInputLists();

private:
    Face_L_DuoYin_Over *show(const DuoYinOverData &data);
    QString text(const QString &name) const;

    QPointer<Face_L_DuoYin_Over> m_card;
    // Whether "FunUpData" came before FunShow() returned.
    bool m_showing = false;
    // The events that came while FunShow() was still running, kept apart from m_events, which
    // takes them all.
    QStringList m_eventsDuringShow;
};

void TestDuoYinOver::initTestCase()
{
    initScreens();
}

void TestDuoYinOver::init()
{
    setUpStage(ShowHeight);
    // One test object serves all the tests, so the list of the test before has to go.
    m_eventsDuringShow.clear();
}

void TestDuoYinOver::cleanup()
{
    tearDownStage(m_card);
}

Face_L_DuoYin_Over *TestDuoYinOver::show(const DuoYinOverData &data)
{
    m_card = new Face_L_DuoYin_Over;
    Face_Parents::hostLayer()->addChild(m_card);
    for (const QString &event : {QStringLiteral("FunUpData"), QStringLiteral("FunExit")}) {
        // The listeners are on the card before FunShow() is called, because the card sends its
        // first event from inside that call; added later, they would miss it.
        m_card->addEventListener(event, [this, event](Event &) {
            m_events << event;
            if (m_showing)
                m_eventsDuringShow << event;
        });
    }
    // True for exactly the length of the call, which is how the listeners tell the two lists
    // apart.
    m_showing = true;
    m_card->FunShow(data);
    m_showing = false;
    return m_card;
}

QString TestDuoYinOver::text(const QString &name) const
{
    return messageText(m_card, name);
}

void TestDuoYinOver::wrongItemsFirstUnansweredLeftOut()
{
    // A right at once, B wrong then passed, C right at once, D wrong and left, E never answered.
    show(input({right("A"), wrong("B", 3, 2), right("C"), wrong("D", 1, 1), unanswered("E")}, 73));
    // Five entries go in and four are listed: E, never answered, is in no row and no count.
    QCOMPARE(m_card->int_Exam_Num, 4);
    const std::shared_ptr<AnswerResultRecord> record = m_card->obj_AnswerResult;
    QVERIFY(record);
    QCOMPARE(record->usertime, 73);
    QCOMPARE(record->examnum, 4);
    // First the wrong ones, then the right ones, each group in the order of the input: B and D
    // move before A and C, but B stays before D.
    QCOMPARE(record->examid, (QStringList{"B", "D", "A", "C"}));
    QCOMPARE(record->examsys, (QStringList{"sys-B", "sys-D", "sys-A", "sys-C"}));
    QCOMPARE(record->examdonum, (QList<int>{3, 1, 1, 1}));
    QCOMPARE(record->examwrongnum, (QList<int>{2, 1, 0, 0}));
    // B passed later and still goes up as 0. What counts is the first answer.
    QCOMPARE(record->exampass, (QList<int>{0, 0, 1, 1}));
    // The card sends no answers.
    QVERIFY(record->examuseranswer.isEmpty());

    // The rows in the same order: the right reading, not the pupil's answer, and the verdict.
    QCOMPARE(m_card->arr_Exam_Item.size(), 4);
    const QStringList ids{"B", "D", "A", "C"};
    for (int r = 0; r < 4; ++r) {
        DisplayObject *row = m_card->arr_Exam_Item[r];
        // The rows are 90 apart and start at zero, the same height the drag range is reckoned
        // with.
        QCOMPARE(row->y(), 90.0 * r);
        QCOMPARE(row->child<TextField>(QStringLiteral("txt_Pinyin"))->text(), QStringLiteral("pinyin-") + ids[r]);
        // Frame 2 is the wrong verdict and frame 1 the right one; the first two rows are B and D.
        QCOMPARE(row->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), r < 2 ? 2 : 1);
    }
    QCOMPARE(text(QStringLiteral("txt_Time")), QStringLiteral("73"));
}

void TestDuoYinOver::totals_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("wrongTotal");
    QTest::addColumn<QString>("score");
    // Answers, not items, are counted: 1 + 3 + 1 + 1 = 6 done and 2 + 1 = 3 wrong, so 3 of 6 are
    // right and the score is 50%.
    QTest::newRow("B twice wrong then passed, D once wrong") << QList<Entry>{right("A"), wrong("B", 3, 2), right("C"), wrong("D", 1, 1)}
                                                             << 6 << 3 << QStringLiteral("50%");
    QTest::newRow("every item right at once") << QList<Entry>{right("A"), right("B"), right("C")} << 3 << 0
                                              << QStringLiteral("100%");
    // Two of three answers are right, 66.67 per cent; rounding to the nearest would give 67.
    QTest::newRow("66.67 cut toward zero") << QList<Entry>{right("A"), wrong("B", 2, 1)} << 3 << 1 << QStringLiteral("66%");
    QTest::newRow("twice wrong, left unpassed") << QList<Entry>{right("A"), wrong("B", 2, 2)} << 3 << 2
                                                << QStringLiteral("33%");
    // The unanswered item adds nothing, so the score comes from one wrong answer out of one.
    QTest::newRow("only wrong and left") << QList<Entry>{wrong("B", 1, 1), unanswered("C")} << 1 << 1 << QStringLiteral("0%");
}

void TestDuoYinOver::totals()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, done);
    QFETCH(int, wrongTotal);
    QFETCH(QString, score);
    show(input(entries));
    QCOMPARE(m_card->int_Total_DoNum, done);
    QCOMPARE(m_card->int_Wrong_Num, wrongTotal);
    QCOMPARE(text(QStringLiteral("txt_Score")), score);
    // The right answers are the rest after the wrong ones are taken off, so the two fields always
    // add up to the total.
    QCOMPARE(text(QStringLiteral("txt_Right")), QString::number(done - wrongTotal));
    QCOMPARE(text(QStringLiteral("txt_Wrong")), QString::number(wrongTotal));
}

void TestDuoYinOver::recordGoesUpWhileShowing()
{
    show(input({right("A"), wrong("B", 2, 1)}));
    // The record is sent before FunShow() returns, so whoever shows the card must be listening by
    // then.
    QCOMPARE(m_eventsDuringShow, QStringList{QStringLiteral("FunUpData")});
    // The back key is the card's own and does nothing.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // OK only asks to close: the record went up already.
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
}

void TestDuoYinOver::nothingAnsweredAsksToCloseAtOnce()
{
    show(input({unanswered("A"), unanswered("B")}));
    // With nothing to list, the card asks to close from inside FunShow() and sends no record, so
    // its caller has to be ready for the exit during that call.
    QCOMPARE(m_eventsDuringShow, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_card->obj_AnswerResult);
    QCOMPARE(m_card->int_Exam_Num, 0);
}

void TestDuoYinOver::nothingTurnsAndReturnRecountsNothing()
{
    show(input({right("A"), wrong("B", 2, 1)}));
    // Taken before the details are opened, to be compared after the way back.
    const QStringList before{text("txt_Score"), text("txt_Right"), text("txt_Wrong")};
    // The details take the place of the totals: the message and its OK button must be hidden while
    // the list is open.
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_More")));
    QVERIFY(m_card->part(QStringLiteral("mc_More"))->isVisible());
    QVERIFY(!m_card->part(QStringLiteral("mc_Message"))->isVisible());
    QVERIFY(!m_card->part(QStringLiteral("btn_Yes"))->isVisible());
    // A tap on each row changes no verdict and no count.
    for (const QPointer<DisplayObject> &row : std::as_const(m_card->arr_Exam_Item))
        tap(row);
    // Row 0 is B, since wrong items come first, so the verdicts are still wrong, then right.
    QCOMPARE(m_card->arr_Exam_Item[0]->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), 2);
    QCOMPARE(m_card->arr_Exam_Item[1]->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), 1);
    // The details have an OK button of their own. It goes back to the totals and does not close
    // the card.
    tap(m_card->part(QStringLiteral("mc_More.btn_Yes")));
    QVERIFY(!m_card->part(QStringLiteral("mc_More"))->isVisible());
    QVERIFY(m_card->part(QStringLiteral("mc_Message"))->isVisible());
    QCOMPARE((QStringList{text("txt_Score"), text("txt_Right"), text("txt_Wrong")}), before);
    // Opening the details and coming back must not send the record a second time.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    QCOMPARE(m_card->obj_AnswerResult->examdonum, (QList<int>{2, 1}));
}

void TestDuoYinOver::targetColouredWhereverItStands()
{
    // The target stands at the start and twice here, and in the middle in the second entry, so
    // colouring just the first character or the first match would fail.
    Entry twice = right("A");
    twice.words = QStringLiteral("好好学习");
    twice.word = QStringLiteral("好");
    Entry middle = wrong("B", 1, 1);
    middle.words = QStringLiteral("一只鸟");
    middle.word = QStringLiteral("只");
    show(input({twice, middle}));
    // Reads the colour of every character in a row's word.
    const auto inks = [this](int row) {
        auto *words = m_card->arr_Exam_Item[row]->child<TextField>(QStringLiteral("txt_Words"));
        QList<QColor> colours;
        for (int c = 0; c < words->text().size(); ++c)
            colours << words->colorAt(c);
        return colours;
    };
    // The wrong entry is listed first, so row 0 is 一只鸟 and row 1 is 好好学习.
    QCOMPARE(inks(0), (QList<QColor>{WordInk, TargetInk, WordInk}));
    QCOMPARE(inks(1), (QList<QColor>{TargetInk, TargetInk, WordInk, WordInk}));
}

void TestDuoYinOver::detailsDragRange_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("range");
    // The visible part of the list: 1136 - 240 = 896.
    const double window = ShowHeight - 240;
    // Three rows are 270 high and fit into the window, so there is nothing to drag.
    QTest::newRow("fits") << 3 << 0.0;
    // Ten rows are 900 high against 896, which gives -4. The range is negative because the list
    // moves up.
    QTest::newRow("four units too long drags to its end") << 10 << window - 10 * 90;
    // Thirty rows are 2700 high: 896 - 2700 = -1804.
    QTest::newRow("much longer") << 30 << window - 30 * 90;
}

void TestDuoYinOver::detailsDragRange()
{
    QFETCH(int, rows);
    QFETCH(double, range);
    QList<Entry> entries;
    for (int i = 0; i < rows; ++i)
        entries << right(QString::number(i));
    show(input(entries));
    QCOMPARE(m_card->num_ShowMask_Height, ShowHeight - 240);
    // The mask has to be as high as the window used for the range, or the last row would stop in
    // the wrong place.
    QCOMPARE(m_card->part(QStringLiteral("mc_More.mc_Mask"))->height(), ShowHeight - 240);
    QCOMPARE(m_card->part(QStringLiteral("mc_More.btn_Yes"))->y(), ShowHeight - 210);
    QVERIFY(m_card->move_Detail);
    QCOMPARE(m_card->move_Detail->num_Move_Range, range);
}

// examnum beyond the lists: what is missing reads as never answered.
void TestDuoYinOver::shortInputLists()
{
    DuoYinOverData data = input({wrong("B", 2, 1), right("A")});
    // Two more than the lists will hold verdicts for; the places 3 and 4 have none and are left
    // out like unanswered items.
    data.examnum = 5;
    data.examuserresult << 2;   // a third entry with a verdict and nothing else
    show(data);
    // The third entry has the verdict wrong, so it is listed after B and before A, with an empty
    // id.
    QCOMPARE(m_card->obj_AnswerResult->examid, (QStringList{"B", "", "A"}));
    // The missing number of answers reads as 0, in the same order as the ids.
    QCOMPARE(m_card->obj_AnswerResult->examdonum, (QList<int>{2, 0, 1}));
    QCOMPARE(m_card->arr_Exam_Item.size(), 3);
}

QUELVA_TEST_MAIN(TestDuoYinOver)
#include "tst_duoyin_over.moc"
