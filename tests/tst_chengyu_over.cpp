// The idiom drill's report card: which items it lists and in what order, the
// totals and score, the idioms completed along the filling the pupil followed
// and coloured by it, the boxes with the pupil's pictures, turning a row's
// verdict and the recount on return, and the one moment the record goes up.
#include "Language/ChengYuOverData.h"
#include "Language/Face/Face_L_ChengYu.h"
#include "Language/Face/Face_L_ChengYu_Over.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "support/CardInput.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Built from plain RGB numbers, both inks are fully opaque, so they compare equal only to opaque
// colours read back from the text field.
const QColor PickedInk(0x0066CC);
const QColor WordInk(0x333333);

// One item of the drill's input.
struct Entry
{
    // The tests fill Entry by position, so the order of the fields matters: {"b", 2, 2, 1, 1}
    // means result 2, donum 2, wrongnum 1, pass 1. Left at its defaults, an entry is an item
    // answered right at its first showing.
    QString id;
    int result = 1;
    int donum = 1;
    int wrongnum = 0;
    int pass = 1;
    // Index of the filling followed among those separated by | in word; -1 means none was
    // recorded.
    int answernum = 0;
    QString word = QStringLiteral("心意");
    QString idiom = QStringLiteral("一心一意");
    // One digit per blank, counted from 0: "13" blanks the second and fourth characters of 一心一意,
    // which are 心 and 意. A place above 9 can't be written this way.
    QString places = QStringLiteral("13");
    int pictures = 0;   // how many blanks hold a picture, from the first
};

// Builds parallel lists: index i must mean the same item in each of them, so the loop appends
// exactly one element per entry to every list it touches.
ChengYuOverData input(const QList<Entry> &entries, int usertime = 52)
{
    // The loop below sets neither the ids nor the time, so both have to come in through this call.
    auto data = TestSupport::cardInput<ChengYuOverData>(entries, usertime);
    for (const Entry &e : entries) {
        data.examword << e.word;
        data.examwords << e.idiom;
        QStringList places;
        for (const QChar digit : e.places)
            places << QString(digit);
        data.examplace << places;
        // Any result but 1 counts as not passed, so 2 and 0 both give 0 here.
        const int passFlag = e.result == 1 ? 1 : 0;
        data.examselectpass << passFlag;
        data.examwritepass << passFlag;
        // One image per blank, all null at first; a blank without a picture keeps its null image,
        // so the position in the list still tells which blank it belongs to.
        QList<QImage> pictures(e.places.size());
        // The second bound keeps a pictures count larger than the number of blanks from writing
        // past the list.
        for (int b = 0; b < e.pictures && b < pictures.size(); ++b) {
            pictures[b] = QImage(30, 40, QImage::Format_ARGB32);
            pictures[b].fill(Qt::black);
        }
        data.examuseranswer << pictures;
        data.examuserresult << e.result;
        data.examuserdonum << e.donum;
        data.examuserwrongnum << e.wrongnum;
        data.examuseranswernum << e.answernum;
        data.examuserpass << e.pass;
    }
    return data;
}

// Maps two opposite corners, so scaling anywhere up the tree is included; the result is a true
// frame only while nothing is rotated.
QRectF stageRect(DisplayObject *object)
{
    return QRectF(object->localToStage(object->bounds().topLeft()), object->localToStage(object->bounds().bottomRight()));
}

// Searches the whole subtree depth first, parents before their children. The object passed in is
// not itself tested.
QList<Bitmap *> picturesIn(const DisplayObject *object)
{
    QList<Bitmap *> found;
    for (DisplayObject *child : object->children()) {
        if (auto *picture = qobject_cast<Bitmap *>(child))
            found << picture;
        found << picturesIn(child);
    }
    return found;
}

} // namespace

// Lets an Entry travel through a test data column and QFETCH. The macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class TestChengYuOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingAndScore_data();
    void listingAndScore();
    void completedIdiomColoured_data();
    void completedIdiomColoured();
    void rowBoxesHoldPictures();
    void turningAndRecount_data();
    void turningAndRecount();
    void rowTapTurnsWithPressedLook();
    void sendsOnOkOnly();
    void nothingListedExitsAtShow();
    void shortListInItsWindow();

private:
    Face_L_ChengYu_Over *show(const ChengYuOverData &data);
    QString text(const QString &name) const;

    // A guarded pointer: it turns null if the card is deleted before cleanup, so no stale address
    // is handed to the teardown.
    QPointer<Face_L_ChengYu_Over> m_card;
};

void TestChengYuOver::initTestCase()
{
    // Qt Test runs none of the test functions when this check fails.
    QVERIFY(initScreens().ok);
}

void TestChengYuOver::init()
{
    setUpStage(960);
}

void TestChengYuOver::cleanup()
{
    tearDownStage(m_card);
}

Face_L_ChengYu_Over *TestChengYuOver::show(const ChengYuOverData &data)
{
    m_card = showScreen(new Face_L_ChengYu_Over, data);
    return m_card;
}

QString TestChengYuOver::text(const QString &name) const
{
    return messageText(m_card, name);
}

void TestChengYuOver::listingAndScore_data()
{
    // The expected numbers follow from the listed items alone: right is the sum of donum less
    // wrongnum, and the score is right over donum. In the second row b, e and a give donum 2+1+1 =
    // 4 and wrongnum 1+1+0 = 2, hence 2 right, 2 wrong and 50%.
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");

    QTest::newRow("every item right at its first showing")
        << QList<Entry>{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << QStringLiteral("100%")
        << QStringLiteral("3") << QStringLiteral("0");
    // Revealed then passed without help: pass count 2, wrong count 1.
    QTest::newRow("revealed items first, the never passed left out")
        << QList<Entry>{{QStringLiteral("a")},
                        {QStringLiteral("b"), 2, 2, 1, 1},
                        {QStringLiteral("c"), 2, 0, 0, 0},
                        {QStringLiteral("d"), 0, 0, 0, 0},
                        {QStringLiteral("e"), 2, 1, 1, 2}}
        << QStringList{QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("a")} << QStringLiteral("50%")
        << QStringLiteral("2") << QStringLiteral("2");
    // Three showings with two wrong leave one right: 100/3 is 33.3, shown as 33%.
    QTest::newRow("a third cut toward zero")
        << QList<Entry>{{QStringLiteral("a"), 2, 3, 2, 2}} << QStringList{QStringLiteral("a")} << QStringLiteral("33%")
        << QStringLiteral("1") << QStringLiteral("2");
}

void TestChengYuOver::listingAndScore()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, listed);
    QFETCH(QString, score);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    show(input(entries));
    QCOMPARE(m_card->arr_Exam_Id, listed);
    // A failed comparison leaves the function, so this also guards the indexing in the loop below.
    QCOMPARE(m_card->arr_Exam_Item.size(), listed.size());
    QCOMPARE(text(QStringLiteral("txt_Score")), score);
    QCOMPARE(text(QStringLiteral("txt_Right")), right);
    QCOMPARE(text(QStringLiteral("txt_Wrong")), wrong);
    QCOMPARE(text(QStringLiteral("txt_Time")), QStringLiteral("52"));
    // Each row 90 high, in list order, its verdict on its mark.
    for (int i = 0; i < listed.size(); ++i) {
        DisplayObject *row = m_card->arr_Exam_Item[i];
        QCOMPARE(row->y(), 90.0 * i);
        // The mark's frame number is the verdict itself: frame 1 for right, 2 for wrong.
        QCOMPARE(row->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), m_card->arr_Exam_User_Result[i]);
    }
}

void TestChengYuOver::completedIdiomColoured_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("picked");   // the characters drawn in colour, as 1 or 0 each

    QTest::newRow("own filling") << Entry{QStringLiteral("a")} << QStringLiteral("一心一意") << QStringLiteral("0101");
    // Index 1 picks 和暖, whose characters go to places 1 and 3 of 风和日丽 and replace 丽 by 暖.
    QTest::newRow("the other idiom followed")
        << Entry{QStringLiteral("a"), 1, 1, 0, 1, 1, QStringLiteral("和丽|和暖"), QStringLiteral("风和日丽")}
        << QStringLiteral("风和日暖") << QStringLiteral("0101");
    // By occurrence: 人 is coloured at both its places although one is no blank.
    QTest::newRow("a filled character standing elsewhere too")
        << Entry{QStringLiteral("a"), 1, 1, 0, 1, 0, QStringLiteral("人"), QStringLiteral("人山人海"), QStringLiteral("0")}
        << QStringLiteral("人山人海") << QStringLiteral("1010");
    // With -1 the first filling, 清秀, is used; the second would have given 山明水秀.
    QTest::newRow("no filling recorded: the first")
        << Entry{QStringLiteral("a"), 1, 1, 0, 1, -1, QStringLiteral("清秀|明秀"), QStringLiteral("山清水秀")}
        << QStringLiteral("山清水秀") << QStringLiteral("0101");
}

void TestChengYuOver::completedIdiomColoured()
{
    QFETCH(Entry, entry);
    QFETCH(QString, shown);
    QFETCH(QString, picked);
    show(input({entry}));
    auto *field = m_card->arr_Exam_Item[0]->child<TextField>(QStringLiteral("txt_Words"));
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->fontSize(), 40);
    for (int c = 0; c < picked.size(); ++c)
        QCOMPARE(field->colorAt(c), picked.at(c) == u'1' ? PickedInk : WordInk);
    // Centred in its 90-high row.
    QVERIFY(field->y() > 0 && field->y() < 45);
}

void TestChengYuOver::rowBoxesHoldPictures()
{
    Entry two{QStringLiteral("a")};
    // Two blanks but one picture, so the same row shows a filled box and an empty one.
    two.pictures = 1;
    show(input({two}));
    DisplayObject *row = m_card->arr_Exam_Item[0];
    QList<DisplayObject *> boxes;
    for (DisplayObject *child : row->children()) {
        // A box is recognised by the mc_Tips_Words it holds, which keeps the row's other children
        // out of the count.
        if (child->childByName(QStringLiteral("mc_Tips_Words")))
            boxes << child;
    }
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]->x(), 360.0);
    QCOMPARE(boxes[1]->x(), 428.0);
    for (DisplayObject *box : boxes) {
        QVERIFY(!box->childByName(QStringLiteral("mc_Tips_Words"))->isVisible());
        // Measured on the stage, so the scale of the box and of its parents is part of the 80.
        const QRectF frame = stageRect(box->child<MovieClip>(QStringLiteral("mc_Box")));
        // Its outline may stand a little outside the 80 units.
        QVERIFY2(qAbs(frame.width() - 80) < 4 && qAbs(frame.height() - 80) < 4, qPrintable(QString::number(frame.width())));
        QVERIFY(qAbs(frame.center().y() - row->localToStage(QPointF(0, 0)).y() - 45) < 2);
    }
    // The very picture the pupil wrote, fitted into 60 by 60 of the box; the other box empty.
    const QList<Bitmap *> first = picturesIn(boxes[0]);
    QCOMPARE(first.size(), 1);
    QCOMPARE(first[0]->image(), m_card->obj_Exam_Data.examuseranswer[0][0]);
    // The 60 by 60 area is in the drill's box units, so it shrinks by the ratio of the two box
    // sides. The 30 by 40 picture is taller than wide and fits at 45 by 60, which is why its
    // height is the side to compare.
    const double side = Face_L_ChengYu_Over::BoxSide / Face_L_ChengYu::BoxSide;
    QVERIFY(qAbs(stageRect(first[0]).height() - 60 * side) < 0.5);
    QVERIFY(picturesIn(boxes[1]).isEmpty());
}

void TestChengYuOver::turningAndRecount_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("taps");
    // These are the values expected in the record, not those on the panel.
    QTest::addColumn<QList<int>>("sent");   // donum, wrongnum, exampass after the taps
    QTest::addColumn<QString>("score");     // after return

    // One showing, now wrong: 0 right of 1.
    QTest::newRow("first-try right turned wrong") << Entry{QStringLiteral("a")} << 1 << QList<int>{1, 1, 0}
                                                  << QStringLiteral("0%");
    QTest::newRow("and back") << Entry{QStringLiteral("a")} << 2 << QList<int>{1, 0, 1} << QStringLiteral("100%");
    // Turning right replaces the drill's 4 showings and 3 wrong by a single right one.
    QTest::newRow("a revealed item turned right")
        << Entry{QStringLiteral("a"), 2, 4, 3, 2} << 1 << QList<int>{1, 0, 1} << QStringLiteral("100%");
    // The second tap must bring back 4 and 3, so the card can't simply overwrite the drill's
    // counts; 1 right of 4 gives 25%.
    QTest::newRow("and back to the drill's counts")
        << Entry{QStringLiteral("a"), 2, 4, 3, 2} << 2 << QList<int>{4, 3, 0} << QStringLiteral("25%");
}

void TestChengYuOver::turningAndRecount()
{
    QFETCH(Entry, entry);
    QFETCH(int, taps);
    QFETCH(QList<int>, sent);
    QFETCH(QString, score);
    show(input({entry}));
    const QString before = text(QStringLiteral("txt_Score"));
    // The rows are tapped only after the list has been opened.
    tap(m_card->part(QStringLiteral("btn_More")));
    for (int t = 0; t < taps; ++t)
        tap(m_card->arr_Exam_Item[0]);
    QCOMPARE(m_card->arr_Exam_Item[0]->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(),
             sent[2] == 1 ? 1 : 2);
    // The message panel waits for the return.
    QCOMPARE(text(QStringLiteral("txt_Score")), before);
    // This button belongs to the list and leads back to the panel, where the recount shows; the
    // card's own btn_Yes below sends the record and exits.
    tap(m_card->part(QStringLiteral("mc_More.btn_Yes")));
    QCOMPARE(text(QStringLiteral("txt_Score")), score);
    tap(m_card->part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    const std::shared_ptr<AnswerResultRecord> record = m_card->obj_AnswerResult;
    QCOMPARE(record->examdonum, QList<int>{sent[0]});
    QCOMPARE(record->examwrongnum, QList<int>{sent[1]});
    QCOMPARE(record->exampass, QList<int>{sent[2]});
    // The pass value becomes 1 when the row ends right and otherwise stays as the drill gave it:
    // an item that came with 2 still has 2 after being turned right and back.
    QCOMPARE(m_card->arr_Exam_User_Pass[0], sent[2] == 1 ? 1 : entry.pass);
}

void TestChengYuOver::rowTapTurnsWithPressedLook()
{
    show(input({{QStringLiteral("a")}}));
    tap(m_card->part(QStringLiteral("btn_More")));
    DisplayObject *row = m_card->arr_Exam_Item[0];
    DisplayObject *press = row->childByName(QStringLiteral("mc_Press"));
    const QPointF at = row->localToStage(QPointF(500, 45));
    // Press and release are sent separately, because the pressed look can only be seen between
    // them.
    m_stage->pointerDown(at);
    QVERIFY(press->isVisible());
    m_stage->pointerUp(at);
    QVERIFY(!press->isVisible());
    QCOMPARE(m_card->arr_Exam_User_Result[0], 2);
}

void TestChengYuOver::sendsOnOkOnly()
{
    show(input({{QStringLiteral("a")}, {QStringLiteral("b"), 2, 2, 1, 1}}, 77));
    // Every row can be turned: nothing goes up at show, even when all went right.
    QVERIFY(m_events.isEmpty());
    // The record doesn't exist until OK is tapped, so a null pointer here shows that nothing was
    // prepared early.
    QVERIFY(!m_card->obj_AnswerResult);
    tap(m_card->part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    const std::shared_ptr<AnswerResultRecord> record = m_card->obj_AnswerResult;
    QCOMPARE(record->usertime, 77);
    QCOMPARE(record->examnum, 2);
    // The record follows the order of the report, not of the input: b, the revealed item, comes
    // before a, and the lists below use that same order.
    QCOMPARE(record->examid, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(record->examsys, (QStringList{QStringLiteral("sys-b"), QStringLiteral("sys-a")}));
    QCOMPARE(record->examdonum, (QList<int>{2, 1}));
    QCOMPARE(record->examwrongnum, (QList<int>{1, 0}));
    QCOMPARE(record->exampass, (QList<int>{0, 1}));
    // The pupil's pictures are not sent along.
    QVERIFY(record->examuseranswer.isEmpty());
}

void TestChengYuOver::nothingListedExitsAtShow()
{
    // Neither item was ever done or passed, so the list is empty and the card exits without a tap
    // and without FunUpData.
    show(input({{QStringLiteral("a"), 2, 0, 0, 0}, {QStringLiteral("b"), 0, 0, 0, 0}}));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_card->obj_AnswerResult);
}

// Six rows on a screen 800 high: a list of 540 in a window of 560.
void TestChengYuOver::shortListInItsWindow()
{
    // Set before the card is shown, since the heights checked below depend on it.
    Var_Basic::Screen_Show_Height = 800;
    QList<Entry> six;
    for (int i = 0; i < 6; ++i)
        six << Entry{QString::number(i)};
    show(input(six));
    // Six rows of 90 make 540. That is less than the window's 560, and the window keeps its height
    // instead of shrinking to the list.
    QCOMPARE(m_card->num_ShowDetail_Height, 540.0);
    QCOMPARE(m_card->num_ShowMask_Height, 560.0);
    // The mask really drawn has to agree with the computed number.
    QCOMPARE(m_card->part(QStringLiteral("mc_More.mc_Mask"))->height(), 560.0);
}

QUELVA_TEST_MAIN(TestChengYuOver)
#include "tst_chengyu_over.moc"
