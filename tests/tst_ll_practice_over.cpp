// The practice's report card: its rate and counts, the review rows with the
// pupil's first writing, turning marks, the record it builds from the run
// set, and the upload it starts over loopback, with the tip after a failed
// one.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Face/Face_LL_Practice_Over.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ListRunModel.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

constexpr double ScreenHeight = 960;
constexpr int WaitMs = 8000;
const QString UploadTag = u"user.DX_UplTx"_s;

// One row: identity, phrase, practice counts and the first attempt's
// positions with what was written there (a null image an empty box).
struct Row
{
    int id = 0;
    QString word;
    QString words;
    int wrong = 0;
    int done = 1;
    // Positions count from 0 in words. pictures runs parallel to this list, so both need the same
    // length: 大 of 大小 is {0} with one picture.
    QList<int> asked;
    QList<QImage> pictures;
    QList<int> marks; // overpassresult; all 1 when empty
};

// Turns the rows into the parallel lists the card reads: entry i of each list belongs to row i, so
// a list added here needs exactly one entry per row. Mode 1 is character mode, mode 2 phrase mode.
PracticeOverData over(const QList<Row> &rows, int enterType = Listen_EnterType::WordList, int mode = 1)
{
    PracticeOverData data;
    data.usetime = 42;
    data.entertype = enterType;
    data.dodetail = mode;
    data.overnum = int(rows.size());
    for (const Row &row : rows) {
        data.overid << row.id;
        data.oversys << 1;
        data.overword << row.word;
        data.overwords << row.words;
        data.overpinyin << QStringList();
        data.overdonum << row.done;
        data.overwrongnum << row.wrong;
        // Without marks each character of the phrase counts as right: 大小 has two characters and
        // gets {1, 1}.
        data.overpassresult << (row.marks.isEmpty() ? QList<int>(row.words.size(), 1) : row.marks);
        data.overdowordnum << row.asked;
        data.overdowordpicture << row.pictures;
    }
    return data;
}

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// The practice rows of the list fixture: 大 of 大小 and 蝌 of 小蝌蚪.
Row big(int wrong = 0, int done = 1) { return {1, u"大"_s, u"大小"_s, wrong, done, {0}, {picture(80, 80)}, {}}; }
// Only the asked character, position 1 of three, can be marked wrong: wrong 2 gives {1, 2, 1},
// wrong 0 gives {1, 1, 1}.
Row tadpole(int wrong = 0, int done = 1)
{
    return {3, u"蝌"_s, u"小蝌蚪"_s, wrong, done, {1}, {picture(80, 80)}, {1, wrong > 0 ? 2 : 1, 1}};
}

// Searches the whole subtree, so a picture counts however deep the card nests it; a bitmap's own
// children are searched as well. object must not be null.
QList<Bitmap *> picturesIn(const DisplayObject *object)
{
    QList<Bitmap *> found;
    for (DisplayObject *child : object->children()) {
        if (auto *bitmap = qobject_cast<Bitmap *>(child))
            found << bitmap;
        found << picturesIn(child);
    }
    return found;
}

QString joined(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(u',');
}

// An upload record's entries as "id/sys done wrong pass record", joined by " | ".
QString entries(const ListenUpData &data)
{
    // Walks examnum, not a list's length, so the lists are held to the count the record states.
    // For example "3/1 4 3 0 1,2,1" is item 3 of sys 1, done 4 times, wrong 3 times, not passed,
    // with its second character wrong.
    QStringList texts;
    for (int i = 0; i < data.examnum; ++i)
        texts << u"%1/%2 %3 %4 %5 %6"_s.arg(data.examid.at(i))
                     .arg(data.examsys.at(i))
                     .arg(data.examdonum.at(i))
                     .arg(data.examwrongnum.at(i))
                     .arg(data.exampass.at(i))
                     .arg(joined(data.exampassresult.at(i)));
    return texts.join(u" | "_s);
}

} // namespace

// Lets a list of rows be a column of a test table. The macro specializes a Qt template and
// therefore stands at global scope, after the anonymous namespace closes.
Q_DECLARE_METATYPE(QList<Row>)

class TestPracticeOver : public QObject, private ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rateAndCounts_data();
    void rateAndCounts();
    void turningMarks_data();
    void turningMarks();
    void returnRecounts();
    void entriesFromTheRunSet_data();
    void entriesFromTheRunSet();
    void rows();
    void noRowExitsAtOnce();
    void backKeyIgnored();
    void upload_data();
    void upload();
    void failedUpload_data();
    void failedUpload();
    void eachOriginItsUpload_data();
    void eachOriginItsUpload();

private:
    Face_LL_Practice_Over *show(const PracticeOverData &data);
    DisplayObject *row(int i) const { return m_card->arr_Exam_Item.value(i); }
    void tapMark(int i) { tap(row(i)->childByName(u"mc_Result"_s)); }
    void openDetails() { tap(m_card->part(u"btn_More"_s)); }
    void closeDetails() { tap(m_card->part(u"mc_More.btn_Yes"_s)); }
    QString summary() const;

    // Watches the card without owning it and turns null when the card is deleted, so cleanup()
    // cannot hand on a dangling pointer.
    QPointer<Face_LL_Practice_Over> m_card;
};

void TestPracticeOver::initTestCase()
{
    initScreens();
}

void TestPracticeOver::init()
{
    setUpStage(ScreenHeight);
    Show_Loading::FunInit(ScreenHeight);
    QVERIFY(startService());
    Var_Basic::User_Session = u"ss-1"_s;
    Var_Basic::Net_Failure_Type = 0;
    Var_Net flags;
    // Called last and again for each data row, because the tests write into the static members of
    // V, such as the start type and the lesson records.
    TestSupport::setListRunModel();
}

// The card is taken down before the service stops, so it cannot start an exchange with a service
// that is gone.
void TestPracticeOver::cleanup()
{
    Show_Loading::FunRemove();
    tearDownStage(m_card);
    stopService();
}

// As the practice screen does: listened to, laid over, then shown.
Face_LL_Practice_Over *TestPracticeOver::show(const PracticeOverData &data)
{
    // Kept in m_card before it is shown, since showing can already end the card: with no row the
    // exit event comes at once.
    m_card = new Face_LL_Practice_Over;
    return showScreen(m_card.data(), data);
}

// The s after the time is added here, while the percent sign comes from the card's own text: 66%,
// 42, 2 and 1 read "66% 42s right 2 wrong 1".
QString TestPracticeOver::summary() const
{
    return u"%1 %2s right %3 wrong %4"_s.arg(messageText(m_card, u"txt_Score"_s), messageText(m_card, u"txt_Time"_s),
                                             messageText(m_card, u"txt_Right"_s), messageText(m_card, u"txt_Wrong"_s));
}

// The rate is the share of right rows, cut down and not rounded: 2 of 3 is 66.67 and shows 66%. A
// row counts as one wrong however often it was missed, so a single row with 3 misses still reads
// "wrong 1".
void TestPracticeOver::rateAndCounts_data()
{
    QTest::addColumn<QList<int>>("wrongs");
    QTest::addColumn<QString>("summary");

    QTest::newRow("two of three right") << QList<int>{0, 0, 2} << u"66% 42s right 2 wrong 1"_s;
    QTest::newRow("all right") << QList<int>{0, 0} << u"100% 42s right 2 wrong 0"_s;
    QTest::newRow("none right") << QList<int>{3} << u"0% 42s right 0 wrong 1"_s;
}

void TestPracticeOver::rateAndCounts()
{
    QFETCH(QList<int>, wrongs);
    QFETCH(QString, summary);
    QList<Row> rows;
    for (int wrong : wrongs)
        rows << big(wrong);
    show(over(rows));
    QCOMPARE(this->summary(), summary);
    QCOMPARE(m_events, QStringList());
    // The review starts hidden behind the summary.
    QVERIFY(m_card->part(u"mc_Message"_s)->isVisible());
    QVERIFY(!m_card->part(u"mc_More"_s)->isVisible());
}

// A tap changes the wrong count and the pass flag, while the done count of 4 and the marks per
// character stay. Turning right gives wrong 0 and pass 1, turning back restores the old 3, and a
// row that was right gets wrong 1.
void TestPracticeOver::turningMarks_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QString>("entry"); // of 蝌, done 4

    QTest::newRow("wrong 3, turned right and back") << 3 << 2 << u"3/1 4 3 0 1,2,1"_s;
    QTest::newRow("wrong 3, turned right") << 3 << 1 << u"3/1 4 0 1 1,2,1"_s;
    QTest::newRow("right, turned wrong") << 0 << 1 << u"3/1 4 1 0 1,1,1"_s;
    QTest::newRow("right, turned wrong and back") << 0 << 2 << u"3/1 4 0 1 1,1,1"_s;
}

void TestPracticeOver::turningMarks()
{
    QFETCH(int, wrong);
    QFETCH(int, taps);
    QFETCH(QString, entry);
    show(over({tadpole(wrong, 4)}));
    openDetails();
    auto *mark = row(0)->child<MovieClip>(u"mc_Result"_s);
    QVERIFY(mark);
    QCOMPARE(mark->currentFrame(), wrong > 0 ? 2 : 1);
    for (int t = 0; t < taps; ++t)
        tapMark(0);
    QCOMPARE(mark->currentFrame(), m_card->arr_Exam_WrongNum.at(0) > 0 ? 2 : 1);
    QCOMPARE(entries(m_card->FunAssUpData()), entry);
}

void TestPracticeOver::returnRecounts()
{
    // One of three rows is right: 33%. Turning rows 1 and 2 makes it three of three, 100%, but the
    // summary takes this up only once the panel closes.
    show(over({big(0), tadpole(2, 3), big(1, 2)}));
    QCOMPARE(summary(), u"33% 42s right 1 wrong 2"_s);
    openDetails();
    for (const QString &name : {u"mc_Message"_s, u"btn_Yes"_s, u"btn_More"_s})
        QVERIFY2(!m_card->part(name)->isVisible(), qPrintable(name));
    tapMark(1);
    tapMark(2);
    // Hidden behind the panel, the summary waits for the return.
    QCOMPARE(summary(), u"33% 42s right 1 wrong 2"_s);
    closeDetails();
    QCOMPARE(summary(), u"100% 42s right 3 wrong 0"_s);
    QVERIFY(m_card->part(u"btn_Yes"_s)->isVisible());
    QVERIFY(!m_card->part(u"mc_More"_s)->isVisible());
}

void TestPracticeOver::entriesFromTheRunSet_data()
{
    // Entries come row by row and, within a row, in run-set order. Id and sys are those of the
    // matching item, not of the row: one row with id 3 yields 3/1, 3/2 and 12/1. Counts and marks
    // are the row's.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("entries");

    // Character mode: a row stands for every item of its character and phrase.
    QTest::newRow("two equal rows, two items each: four entries, the later row last")
        << 1 << QList<Row>{big(0, 1), big(2, 3)}
        << u"1/1 1 0 1 1,1 | 11/1 1 0 1 1,1 | 1/1 3 2 0 1,1 | 11/1 3 2 0 1,1"_s;
    // Phrase mode: every item of the phrase, whatever its character.
    QTest::newRow("phrase mode, one row for three items")
        << 2 << QList<Row>{tadpole(1, 2)} << u"3/1 2 1 0 1,2,1 | 3/2 2 1 0 1,2,1 | 12/1 2 1 0 1,2,1"_s;
    // A row without a match must neither produce an entry nor shift the next row's counts; only
    // the two items of 大小 remain.
    QTest::newRow("a row of no run-set item sends nothing for it")
        << 1 << QList<Row>{{99, u"书"_s, u"书本"_s, 0, 1, {0}, {QImage()}, {}}, big()} << u"1/1 1 0 1 1,1 | 11/1 1 0 1 1,1"_s;
}

void TestPracticeOver::entriesFromTheRunSet()
{
    QFETCH(int, mode);
    QFETCH(QList<Row>, rows);
    QFETCH(QString, entries);
    // The run set holds 大 of 大小 twice (1 and 11) and 小蝌蚪 three times.
    QList<DictationItem> runSet = TestSupport::runSet();
    // Same character and phrase under another id, so one character-mode row matches both.
    DictationItem again = runSet.at(0);
    again.topicid = 11;
    runSet << again;
    DictationItem third = runSet.at(2);
    third.topicid = 12;
    // Another character of the same phrase, so a row of 蝌 reaches this item in phrase mode only.
    third.word = u"小"_s;
    runSet << third;
    TestSupport::setRunSet(runSet);
    show(over(rows, Listen_EnterType::WordList, mode));
    const ListenUpData data = m_card->FunAssUpData();
    QCOMPARE(data.type, 1);
    QCOMPARE(data.usertime, 42);
    QCOMPARE(::entries(data), entries);
}

void TestPracticeOver::rows()
{
    const QString nine = u"一二三四五六七八九"_s;
    // A wide and a tall picture, and a box confirmed empty.
    show(over({{50, u"二"_s, nine, 1, 2, {1, 3, 8}, {picture(120, 60), picture(30, 90), picture(40, 40)}, {}},
               {51, u"大"_s, u"大小"_s, 0, 1, {0}, {QImage()}, {}}}));
    openDetails();
    DisplayObject *first = row(0);
    DisplayObject *second = row(1);
    QVERIFY(first && second);
    // Nine characters make a long row; the next one starts under it.
    QCOMPARE(first->y(), 0.0);
    QCOMPARE(second->y(), Face_LL_Practice_Over::LongRowHeight);
    QCOMPARE(first->childByName(u"mc_Back"_s)->height(), Face_LL_Practice_Over::LongRowHeight);
    QCOMPARE(second->childByName(u"mc_Back"_s)->height(), Face_LL_Practice_Over::ShortRowHeight);

    auto *phrase = first->child<TextField>(u"txt_Words"_s);
    QCOMPARE(phrase->text(), nine);
    // Positions 1, 3 and 8 were asked and take the highlight colour. Position 8 is tested in the
    // phrase only, as the box loop below expects pictures at 1 and 3 alone.
    for (int p = 0; p < 9; ++p) {
        const bool asked = p == 1 || p == 3 || p == 8;
        QCOMPARE(phrase->colorAt(p), asked ? QColor(0x0066CC) : QColor(0x333333));
    }
    for (int b = 0; b < Face_LL_Practice_Over::BoxNum; ++b) {
        DisplayObject *box = first->childByName(u"mc_Word%1"_s.arg(b));
        QVERIFY(box->isVisible());
        const QList<Bitmap *> shown = picturesIn(box);
        const QString printed = box->child<TextField>(u"txt_Word"_s)->text();
        if (b == 1 || b == 3) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(printed, QString());
            // The bounds are mapped into the box, so the picture's scale and place count. The
            // longer side has to fill PictureSide: 120 by 60 is held by its width, 30 by 90 by its
            // height.
            const QRectF fitted = shown.first()->mapRectToParent(shown.first()->bounds());
            QCOMPARE(std::max(fitted.width(), fitted.height()), Face_LL_Practice_Over::PictureSide);
            QCOMPARE(fitted.center(), QPointF(0, 0));
        } else {
            QCOMPARE(shown.size(), 0);
            QCOMPARE(printed, nine.mid(b, 1));
        }
    }
    // An empty box for the position written as nothing; the unused boxes hidden.
    DisplayObject *empty = second->childByName(u"mc_Word0"_s);
    QCOMPARE(picturesIn(empty).size(), 0);
    QCOMPARE(empty->child<TextField>(u"txt_Word"_s)->text(), QString());
    // Position 1 of 大小 was not asked but belongs to the phrase, so its box stays; from box 2 on
    // there is no character left.
    QVERIFY(second->childByName(u"mc_Word1"_s)->isVisible());
    for (int b = 2; b < Face_LL_Practice_Over::BoxNum; ++b)
        QVERIFY(!second->childByName(u"mc_Word%1"_s.arg(b))->isVisible());
}

void TestPracticeOver::noRowExitsAtOnce()
{
    // The exit event comes during show(). No row means 0 right of 0, which has to read 0% instead
    // of dividing by zero.
    show(over({}));
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QCOMPARE(summary(), u"0% 42s right 0 wrong 0"_s);
    QVERIFY(!Show_Loading::isShown());
    // Open exchanges end first, so that a request sent late would still be counted.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests().size(), 0);
}

void TestPracticeOver::backKeyIgnored()
{
    show(over({big()}));
    m_key->press();
    m_key->press();
    QCOMPARE(m_events, QStringList());
    QVERIFY(m_card->screen());
}

void TestPracticeOver::upload_data()
{
    // Exactly one of the two ids is filled: the lesson's for start type 1, the custom list's for
    // 2. The other field goes out empty.
    QTest::addColumn<int>("startType");
    QTest::addColumn<QString>("firstletterid");
    QTest::addColumn<QString>("customid");

    QTest::newRow("lesson") << 1 << u"1001"_s << QString();
    QTest::newRow("custom list") << 2 << QString() << u"5301"_s;
}

void TestPracticeOver::upload()
{
    QFETCH(int, startType);
    QFETCH(QString, firstletterid);
    QFETCH(QString, customid);
    // Chooses the list that the upload names and counts for, so it has to be set before OK is
    // pressed.
    V::LL_ShowStart_Type = startType;
    // The delayed answer keeps the upload open long enough to check the loading caption and that
    // no exit comes yet.
    m_service->script(UploadTag, StandInReply::success().delayed(200));
    show(over({big(0), tadpole(2, 3)}));
    pressOk(m_card);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"上传答题信息..."_s);
    QCOMPARE(m_events, QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{u"FunExit"_s}, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(UploadTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), u"firstletterid"_s), firstletterid);
    QCOMPARE(TestSupport::field(sent.first(), u"customid"_s), customid);
    QCOMPARE(TestSupport::field(sent.first(), u"usedtime"_s), u"42"_s);
    const QList<TestSupport::Fields> items = TestSupport::groups(sent.first(), u"item"_s);
    QCOMPARE(items.size(), 2);
    QCOMPARE(TestSupport::field(items.at(1), u"cyrecord"_s), u"1,2,1"_s);
    QCOMPARE(TestSupport::field(items.at(1), u"wrongcnt"_s), u"2"_s);
    // The list's counts are stored once the service took them.
    const int lessonPass = V::LL_Unit_CoursePassNum.at(0).at(0);
    // Both counts are read, to show that the list not practised stays at 0.
    const int customPass = V::LL_Custom_PassNum.at(0);
    QCOMPARE(startType == 1 ? lessonPass : customPass, 2);
    QCOMPARE(startType == 1 ? customPass : lessonPass, 0);
}

void TestPracticeOver::failedUpload_data()
{
    QTest::addColumn<bool>("retry");

    QTest::newRow("retry sends the same record again") << true;
    QTest::newRow("leave") << false;
}

void TestPracticeOver::failedUpload()
{
    QFETCH(bool, retry);
    // Answers the first request only; the retry meets the success scripted next.
    m_service->scriptOnce(UploadTag, StandInReply::refused(u"稍后再试"_s));
    m_service->script(UploadTag, StandInReply::success());
    show(over({big(0), tadpole(2, 3)}));
    pressOk(m_card);
    Face_Tips *tips = nullptr;
    // Assigns inside the polled condition, so tips is the very dialog that ended the wait.
    QTRY_VERIFY_WITH_TIMEOUT((tips = shownTips(m_card)) != nullptr, WaitMs);
    QCOMPARE(tips->str_Tips, u"答题结果上传失败，是否重新上传？"_s);
    QCOMPARE(tips->arr_Btn_Name, (QStringList{u"重  试"_s, u"离  开"_s}));
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_events, QStringList());
    // The writes stay; the counts wait for a success.
    QCOMPARE(V::LL_WrongExam_Id.first(), 3);
    QCOMPARE(V::LL_Unit_CoursePassNum.at(0).at(0), 0);

    // Index into arr_Btn_Name: 0 sends again, 1 leaves.
    pressTipsButton(tips, retry ? 0 : 1);
    QVERIFY(!shownTips(m_card));
    if (retry) {
        QVERIFY(Show_Loading::isShown());
        QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{u"FunExit"_s}, WaitMs);
        const QList<RecordedRequest> sent = m_service->requests(UploadTag);
        QCOMPARE(sent.size(), 2);
        // The whole XML is compared, so a retry that built its record differently would fail here.
        QCOMPARE(sent.at(1).rawXml, sent.at(0).rawXml);
        QCOMPARE(V::LL_Unit_CoursePassNum.at(0).at(0), 2);
        // The wrong words were already stored when the first upload failed; an entry added again
        // by the retry would raise this number.
        QCOMPARE(V::LL_WrongExam_Num, 3);
    } else {
        QCOMPARE(m_events, QStringList{u"FunExit"_s});
        QVERIFY(TestSupport::endExchanges(WaitMs));
        QCOMPARE(m_service->requests(UploadTag).size(), 1);
    }
    QVERIFY(!Show_Loading::isShown());
}

void TestPracticeOver::eachOriginItsUpload_data()
{
    QTest::addColumn<int>("enterType");
    QTest::addColumn<QString>("tag");

    QTest::newRow("wrong-word book") << int(Listen_EnterType::WrongBook) << u"user.DX_UplTopics4Txct"_s;
    QTest::newRow("unit review") << int(Listen_EnterType::UnitReview) << u"user.DX_UplDyTopics4Tx"_s;
}

void TestPracticeOver::eachOriginItsUpload()
{
    QFETCH(int, enterType);
    QFETCH(QString, tag);
    // A review counts every lesson of the unit: the second is loaded too.
    V::LL_Unit_CourseData[0][1] = std::make_shared<DictationListRecord>();
    m_service->script(tag, StandInReply::success());
    show(over({big(1, 2)}, enterType));
    pressOk(m_card);
    QVERIFY(Show_Loading::isShown());
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{u"FunExit"_s}, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_service->requests(UploadTag).size(), 0);
    const QList<RecordedRequest> sent = m_service->requests(tag);
    QCOMPARE(sent.size(), 1);
    const QList<TestSupport::Fields> items = TestSupport::groups(sent.first(), u"item"_s);
    QCOMPARE(items.size(), 1);
    QCOMPARE(TestSupport::field(items.first(), u"topicid"_s), u"1"_s);
    QCOMPARE(TestSupport::field(items.first(), u"wrongcnt"_s), u"1"_s);
}

QUELVA_TEST_MAIN(TestPracticeOver)
#include "tst_ll_practice_over.moc"
