// The antonym and synonym report cards: which items they list and in what
// order, the totals and score, the record with the pupil's answers and when
// it goes up, the rows with the stored handwriting, marks that cannot be
// turned, the held back key and the details window.
#include "Language/Face/Face_L_FanYi_Over.h"
#include "Language/Face/Face_L_JinYi_Over.h"
#include "Language/Face/WordPairDrill.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Height handed to the stage before each test. The scroll check at the end derives its expected
// mask height from it: 1000 - 240 = 760.
constexpr double ShowHeight = 1000;

// One item of the drill's input: its first verdict, done and wrong counts,
// pass flag and recorded answer.
struct Entry
{
    // The defaults describe an item answered right at the first try. The constructor is not
    // explicit, so a row such as {2, 2, 1, 0} in a braced list becomes an Entry, with no recorded
    // answer and the default word.
    Entry(int r = 1, int d = 1, int w = 0, int p = 1, const QString &a = {}, const QString &word = QStringLiteral("快乐"))
        : result(r), donum(d), wrongnum(w), selectpass(p), answer(a), words(word)
    {
    }
    int result;
    int donum;
    int wrongnum;
    int selectpass;
    QString answer;
    QString words;
};

} // namespace

// The macro specialises a Qt template and so has to stand at global scope, which is why the
// unnamed namespace is closed before it and opened again after. The "entries" test column carries
// this list type.
Q_DECLARE_METATYPE(QList<Entry>)

namespace {

QImage picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Spreads the entries over the parallel lists the card reads, with one element per item in each
// list and examnum equal to their length. Ids are t0, t1 and so on by input position, so a test
// can tell from an id where a reordered item came from.
WordPairOverData input(const QList<Entry> &entries, int usertime = 37)
{
    WordPairOverData data;
    data.usertime = usertime;
    data.examnum = int(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        data.examid << QStringLiteral("t%1").arg(i);
        // Alternates "0" and "1", so a record that left this list in input order while reordering
        // the ids would show up.
        data.examsys << QString::number(i % 2);
        data.examwords << e.words;
        data.examanswer << QStringLiteral("答案");
        data.examotheranswer << QString();
        data.examselectpass << e.selectpass;
        data.examwritepass << e.selectpass;
        data.examuseranswer << e.answer;
        // One null image for each character of the word: the slots exist, but hold no handwriting
        // until a test fills them.
        data.examuseranswerpicture << QList<QImage>(e.words.size());
        data.examuserresult << e.result;
        data.examuserdonum << e.donum;
        data.examuserwrongnum << e.wrongnum;
        data.examuserpass << (e.selectpass == 1 ? 1 : 2);
    }
    return data;
}

} // namespace

// QObject has to be the first base for moc. The listeners set up in show() write event names to
// m_events and the sent record to m_record, and the tests compare those with the card's own public
// fields.
class TestWordPairCard : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingAndTotals_data();
    void listingAndTotals();
    void recordSentAtShow();
    void nothingFinishedOnlyExits();
    void shortInput();
    void rows();
    void marksDoNotTurn();
    void symbolsPerKind();
    void heldBackKeyAndWindow();

private:
    WordPairCard *show(const WordPairOverData &data, bool synonyms = false);

    // A QPointer turns null by itself when the card is deleted, so cleanup() is not left with a
    // dangling address.
    QPointer<WordPairCard> m_card;
    // True only while FunShow is running. The listeners use it to tell an event fired from inside
    // that call, noted with "@show", from one fired later by a tap.
    bool m_inShow = false;
    // Copy of the record taken at the latest FunUpData; it stays empty when none was sent.
    AnswerResultRecord m_record;
};

void TestWordPairCard::initTestCase()
{
    initScreens();
}

void TestWordPairCard::init()
{
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so every
    // row gets its own stage and an empty record.
    setUpStage(ShowHeight);
    m_record = {};
}

void TestWordPairCard::cleanup()
{
    tearDownStage(m_card);
}

// As the drill does: listened to, added, then shown.
WordPairCard *TestWordPairCard::show(const WordPairOverData &data, bool synonyms)
{
    // The two branches of the conditional are unrelated pointer types to the compiler, so one is
    // cast to the shared base and the other then converts to it.
    m_card = synonyms ? static_cast<WordPairCard *>(new Face_L_JinYi_Over) : new Face_L_FanYi_Over;
    // Both listeners have to be in place before FunShow, because the card can send its record, or
    // its exit, before that call returns.
    m_card->addEventListener(QStringLiteral("FunUpData"), [this](Event &) {
        m_events << (m_inShow ? QStringLiteral("FunUpData@show") : QStringLiteral("FunUpData"));
        // Copies the record by value at the moment of the event, so what is compared later is what
        // was sent and not what the card holds by then.
        m_record = *m_card->obj_AnswerResult;
    });
    m_card->addEventListener(QStringLiteral("FunExit"), [this](Event &) {
        m_events << (m_inShow ? QStringLiteral("FunExit@show") : QStringLiteral("FunExit"));
    });
    Face_Parents::hostLayer()->addChild(m_card);
    m_inShow = true;
    m_card->FunShow(data);
    m_inShow = false;
    return m_card;
}

void TestWordPairCard::listingAndTotals_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("rate");
    // first verdict, done, wrong, pass flag
    QTest::newRow("all right at once") << QList<Entry>{{1, 1, 0, 1}, {1, 1, 0, 1}}
                                       << QStringList{"t0", "t1"} << 2 << 0 << 100;
    // The two items with first verdict 2, t1 and t3, come before t0 and t2. Done is 1 + 2 + 1 + 1
    // = 5 and wrong is 2, so the rate is 3 of 5, or 60.
    QTest::newRow("wrong first, each group in item order")
        << QList<Entry>{{1, 1, 0, 1}, {2, 2, 1, 0}, {1, 1, 0, 1}, {2, 1, 1, 0}}
        << QStringList{"t1", "t3", "t0", "t2"} << 5 << 2 << 60;
    // The rate is taken over tries, not items: 2 + 1 + 1 = 4 done with 1 wrong gives 75, although
    // one of three items was missed.
    QTest::newRow("three listed: 75%") << QList<Entry>{{2, 2, 1, 0}, {1, 1, 0, 1}, {1, 1, 0, 1}}
                                       << QStringList{"t0", "t1", "t2"} << 4 << 1 << 75;
    // 2 of 3 is 66.67, which must be cut and not rounded to 67.
    QTest::newRow("two of three: cut to 66%") << QList<Entry>{{1, 1, 0, 1}, {2, 1, 1, 0}, {1, 1, 0, 1}}
                                              << QStringList{"t1", "t0", "t2"} << 3 << 1 << 66;
    // Left after two of five: the unfinished ones are neither listed nor counted.
    QTest::newRow("left early") << QList<Entry>{{1, 1, 0, 1}, {2, 1, 1, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}
                                << QStringList{"t1", "t0"} << 2 << 1 << 50;
    // Three tries with two wrong leave one right, so 33. The pass flag stays 0 in spite of the
    // later success.
    QTest::newRow("wrong at first, passed later") << QList<Entry>{{2, 3, 2, 0}}
                                                  << QStringList{"t0"} << 3 << 2 << 33;
}

void TestWordPairCard::listingAndTotals()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, listed);
    QFETCH(int, done);
    QFETCH(int, wrong);
    QFETCH(int, rate);
    show(input(entries));
    QCOMPARE(m_card->arr_Exam_Id, listed);
    QCOMPARE(m_card->int_Exam_Num, listed.size());
    QCOMPARE(m_card->int_Total_DoNum, done);
    QCOMPARE(m_card->int_Wrong_Num, wrong);
    QCOMPARE(m_card->int_Right_Num, done - wrong);
    QCOMPARE(m_card->int_Correct_Rate, rate);
    const auto message = [this](const QString &name) { return messageText(m_card, name); };
    QCOMPARE(message(QStringLiteral("txt_Score")), QString::number(rate) + QLatin1Char('%'));
    // 37 is the default usertime of input().
    QCOMPARE(message(QStringLiteral("txt_Time")), QStringLiteral("37"));
    QCOMPARE(message(QStringLiteral("txt_Wrong")), QString::number(wrong));
    // The record in list order: ids, sys and counts alike.
    QCOMPARE(m_record.examnum, listed.size());
    QCOMPARE(m_record.examid, listed);
    for (int i = 0; i < listed.size(); ++i) {
        // Turns an id back into its input position, "t3" into 3, to find the entry that each
        // reordered record element must match.
        const int entry = listed[i].mid(1).toInt();
        // value(i) gives a default for an index past the end, so a record that is too short fails
        // the comparison instead of tripping an assertion.
        QCOMPARE(m_record.examsys.value(i), QString::number(entry % 2));
        QCOMPARE(m_record.examdonum.value(i), entries[entry].donum);
        QCOMPARE(m_record.examwrongnum.value(i), entries[entry].wrongnum);
        QCOMPARE(m_record.exampass.value(i), entries[entry].selectpass);
    }
}

void TestWordPairCard::recordSentAtShow()
{
    // The only item with an answer comes first in the input and last in the list, as the two wrong
    // ones go ahead of it. Its answer therefore has to move from index 0 to index 2 together with
    // the other fields.
    QList<Entry> entries{{1, 1, 0, 1, QStringLiteral("高兴")}, {2, 2, 1, 0, QString()},
                         {2, 1, 1, 0, QString(), QStringLiteral("大")}};
    show(input(entries, 61));
    // Nothing can be turned: it goes up while showing; OK only asks to close.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData@show")});
    QCOMPARE(m_record.usertime, 61);
    // A recorded answer is joined to its word as "word|answer". Items without one give an empty
    // string, not a word followed by a bare bar.
    QCOMPARE(m_record.examuseranswer, (QStringList{QString(), QString(), QStringLiteral("快乐|高兴")}));
    QCOMPARE(m_record.exampass, (QList<int>{0, 0, 1}));
    // On the wire as synonym, empty where nothing was recorded.
    QCOMPARE(m_record.FunItemResult(2, 4).last(), qMakePair(QStringLiteral("synonym"), QStringLiteral("快乐|高兴")));
    QCOMPARE(m_record.FunItemResult(0, 5).last(), qMakePair(QStringLiteral("synonym"), QString()));
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData@show"), QStringLiteral("FunExit")}));
}

void TestWordPairCard::nothingFinishedOnlyExits()
{
    // The first item has verdict 2 but a done count of 0, so a verdict alone does not get an item
    // listed. With nothing done the rate must come out as 0, with no division by the empty total.
    show(input({{2, 0, 0, 0}, {0, 0, 0, 0}}));
    // No FunUpData comes before the exit: an empty record is not sent.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit@show")});
    QCOMPARE(m_card->int_Exam_Num, 0);
    QCOMPARE(m_card->int_Correct_Rate, 0);
}

// Lists shorter than examnum read as empty and 0: nothing beyond them is
// listed, nothing crashes.
void TestWordPairCard::shortInput()
{
    // t1 is listed first, yet it is the one whose word is removed below. Its record answer is then
    // empty, while t0 must still find its own word and give "大|小".
    WordPairOverData data = input({{1, 1, 0, 1, QStringLiteral("小"), QStringLiteral("大")}, {2, 1, 1, 0}});
    data.examnum = 4;
    data.examwords.removeLast();
    data.examuseranswerpicture.clear();
    show(data);
    QCOMPARE(m_card->arr_Exam_Id, (QStringList{"t1", "t0"}));
    QCOMPARE(m_record.examuseranswer, (QStringList{QString(), QStringLiteral("大|小")}));
    QCOMPARE(m_card->arr_Exam_Item.size(), 2);
}

void TestWordPairCard::rows()
{
    WordPairOverData data = input({{1, 1, 0, 1, QStringLiteral("难过")}, {2, 1, 1, 0, QString(), QStringLiteral("兴高采烈")}});
    // One picture wider than high and one higher than wide, so that each side is the limiting one
    // once.
    const QImage wide = picture(120, 60, qRgb(10, 20, 30));
    const QImage tall = picture(40, 80, qRgb(40, 50, 60));
    // Item 0 was right and is listed after the wrong item 1, so these pictures are expected in row
    // 1. Row 0 keeps the null images from input() and must show nothing.
    data.examuseranswerpicture[0] = {wide, tall};
    // The second item's first verdict came from the tip: no pictures.
    show(data);
    QCOMPARE(m_card->arr_Exam_Item.size(), 2);
    for (int row = 0; row < 2; ++row) {
        DisplayObject *item = m_card->arr_Exam_Item[row];
        QCOMPARE(item->y(), 90.0 * row);
        const QString words = m_card->arr_Exam_Words[row];
        auto *field = item->child<TextField>(QStringLiteral("txt_Words"));
        QCOMPARE(field->text(), words);
        QCOMPARE(field->x(), 25.0);
        QCOMPARE(field->width(), Ass_Text::FunAssTextWidth(words, 40) + 5);
        const double marker = item->childByName(QStringLiteral("mc_Title"))->x();
        QCOMPARE(marker, 25 + field->width() + 5);
        // Frame 2 marks an item that was wrong at first, frame 1 one that was right.
        QCOMPARE(item->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), row == 0 ? 2 : 1);
        // One box per character, 63 apart, the first 100 after the marker.
        QList<DisplayObject *> boxes;
        for (DisplayObject *child : item->children()) {
            // The boxes are recognised by having both named parts, since the row also holds the
            // text field, the marker and the result mark.
            if (child->childByName(QStringLiteral("mc_Show")) && child->childByName(QStringLiteral("mc_Box")))
                boxes << child;
        }
        QCOMPARE(boxes.size(), words.size());
        for (int b = 0; b < boxes.size(); ++b) {
            // For the two-character word the boxes stand at marker + 100 and marker + 163.
            QCOMPARE(boxes[b]->pos(), QPointF(marker + 100 + 63 * b, 45));
            QCOMPARE(boxes[b]->childByName(QStringLiteral("mc_Box"))->scaleX() * 72, 60.0);
        }
        const bool withPictures = row == 1;
        for (int b = 0; b < boxes.size(); ++b) {
            const QList<DisplayObject *> shown = boxes[b]->childByName(QStringLiteral("mc_Show"))->children();
            if (!withPictures || b > 1) {
                QVERIFY(shown.isEmpty());
                continue;
            }
            QCOMPARE(shown.size(), 1);
            auto *bitmap = qobject_cast<Bitmap *>(shown.first());
            // qobject_cast gives null for any other kind of child, so this check has to come
            // before the pointer is used.
            QVERIFY(bitmap);
            // The very picture, fitted into 60 by 60 and centred on the box.
            const QImage &stored = b == 0 ? wide : tall;
            // Copies of a QImage share their data and cache key until one is changed, so equal
            // keys show that the picture was passed on and scaled only by the display object, not
            // redrawn.
            QCOMPARE(bitmap->image().cacheKey(), stored.cacheKey());
            // The 120 by 60 picture gets min(0.5, 1) = 0.5 and is shown 60 by 30 at (-30, -15).
            // The 40 by 80 one gets min(1.5, 0.75) = 0.75 and is shown 30 by 60 at (-15, -30).
            QCOMPARE(bitmap->scaleX(), std::min(60.0 / stored.width(), 60.0 / stored.height()));
            QCOMPARE(bitmap->pos(), QPointF(-stored.width() * bitmap->scaleX() / 2, -stored.height() * bitmap->scaleX() / 2));
        }
    }
}

void TestWordPairCard::marksDoNotTurn()
{
    show(input({{2, 2, 1, 0}, {1, 1, 0, 1}}));
    // Kept apart from m_record, which a second FunUpData would overwrite; the comparisons at the
    // end would then see any change.
    const AnswerResultRecord sent = m_record;
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_More")));
    // as_const keeps the range loop from detaching, and so copying, the card's list.
    for (const QPointer<DisplayObject> &row : std::as_const(m_card->arr_Exam_Item))
        tap(row);
    QCOMPARE(m_card->arr_Exam_Item[0]->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), 2);
    QCOMPARE(m_card->arr_Exam_Item[1]->child<MovieClip>(QStringLiteral("mc_Result"))->currentFrame(), 1);
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    QCOMPARE(m_card->int_Wrong_Num, 1);
    // 2 + 1 tries, the same as before the rows were tapped.
    QCOMPARE(m_card->int_Total_DoNum, 3);
    tap(TestSupport::findShown(m_card, QStringLiteral("btn_Yes")));
    // The two OK taps together give one FunExit and no second FunUpData.
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData@show"), QStringLiteral("FunExit")}));
    QCOMPARE(m_record.exampass, sent.exampass);
    QCOMPARE(m_record.examwrongnum, sent.examwrongnum);
}

void TestWordPairCard::symbolsPerKind()
{
    show(input({{1, 1, 0, 1}}), true);
    QCOMPARE(m_card->screenSymbol(), QStringLiteral("language_JinYi_Over"));
    // The first card is taken down before show() points m_card at the second, because cleanup()
    // only gets the latest one.
    m_card->FunRemove();
    show(input({{1, 1, 0, 1}}), false);
    QCOMPARE(m_card->screenSymbol(), QStringLiteral("language_FanYi_Over"));
    QCOMPARE(m_card->sprite_Top->str_Title_Name, QStringLiteral("成绩单"));
}

void TestWordPairCard::heldBackKeyAndWindow()
{
    QList<Entry> many;
    for (int i = 0; i < 12; ++i)
        many << Entry{1, 1, 0, 1};
    show(input(many));
    QCOMPARE(m_card->num_ShowMask_Height, ShowHeight - 240);
    // Twelve rows of 90 make 1080, more than the 760 of the mask, so this list is longer than its
    // visible part.
    QCOMPARE(m_card->num_ShowDetail_Height, 12 * 90.0);
    m_key->press();
    // The event list is unchanged after the key press: no FunExit was added.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData@show")});
    m_card->FunRemove();
    // Runs the pending deletions first, so that the check below sees the state after them. That
    // check reads through m_card, so the card object itself has to outlive its own FunRemove.
    TestSupport::flushDeletes();
    QVERIFY(!m_card->sprite_Over);
}

QUELVA_TEST_MAIN(TestWordPairCard)
#include "tst_wordpair_card.moc"
