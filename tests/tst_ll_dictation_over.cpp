// The dictation's register screen: the tile grid with its gap, the tiles'
// colours and marks, the score, the record it builds in both modes, and the
// upload of the run's origin over loopback, with the tip after a failed one;
// leaving by the back key or the arrow sends nothing.
#include "LanguageListen/Face/Face_LL_Dictation_Over.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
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
// Upper limit for real waiting: the replies come over loopback, not from a clock that the test
// moves.
constexpr int WaitMs = 8000;
const QString UploadTag = u"user.DX_UplTx"_s;

struct Word
{
    int id = 0;
    QString word;
    QString words;
};

DictationOverData over(const QList<Word> &words, int enterType = Listen_EnterType::WordList)
{
    // Builds what a run hands to the register screen, with parallel lists that hold one entry per
    // word. The 37 seconds are a figure that record() and upload() look for again at the far end.
    DictationOverData data;
    data.usetime = 37;
    data.entertype = enterType;
    data.overwordnum = int(words.size());
    for (const Word &w : words) {
        data.overwordid << w.id;
        data.overwordsys << 1;
        data.overword << w.word;
        data.overpinyin << QString();
        data.overwords << w.words;
    }
    return data;
}

QList<Word> tenWords()
{
    // The ids run from 100 to 109 while word and phrase stay the same, since the score depends on
    // how many tiles are marked and not on their text.
    QList<Word> words;
    for (int i = 0; i < 10; ++i)
        words << Word{100 + i, u"天"_s, u"天空"_s};
    return words;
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
    // For example, 3/1 1 1 0 2,2,2 is id 3 of sys 1, done once, wrong once, not passed, with a 2
    // for each of three characters. examnum bounds the loop, so every list needs at least that
    // many entries.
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

QString placesText(const QList<QPointF> &places)
{
    // As text, a failed comparison prints every position at once. Whole numbers come out without a
    // decimal point, as in (25, 105).
    QStringList texts;
    for (const QPointF &p : places)
        texts << u"(%1, %2)"_s.arg(p.x()).arg(p.y());
    return texts.join(u' ');
}

} // namespace

Q_DECLARE_METATYPE(QList<Word>)

class TestDictationOver : public QObject, private ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tilePlaces_data();
    void tilePlaces();
    void tilesOnTheList();
    void score_data();
    void score();
    void tileColours_data();
    void tileColours();
    void record_data();
    void record();
    void noWordExitsAtOnce();
    void leavingSendsNothing_data();
    void leavingSendsNothing();
    void upload_data();
    void upload();
    void failedUpload_data();
    void failedUpload();
    void wrongBookUploadsToTheBook();

private:
    Face_LL_Dictation_Over *show(const DictationOverData &data);
    // A tap turns the tile's mark over, so tapping the same tile twice leaves it unmarked.
    void tapTile(int i) { tap(m_over->arr_Exam_Item.value(i)); }
    QString summary() const;

    QPointer<Face_LL_Dictation_Over> m_over;
};

void TestDictationOver::initTestCase()
{
    initScreens();
}

void TestDictationOver::init()
{
    setUpStage(ScreenHeight);
    Show_Loading::FunInit(ScreenHeight);
    QVERIFY(startService());
    // These values are static and outlive a test, so they are set again each time; tests such as
    // record() and upload() change some of what is set up here.
    Var_Basic::User_Session = u"ss-1"_s;
    Var_Basic::Net_Failure_Type = 0;
    Var_Net flags;
    TestSupport::setListRunModel();
    V::LL_StudyDetail = 1;
}

void TestDictationOver::cleanup()
{
    Show_Loading::FunRemove();
    tearDownStage(m_over);
    stopService();
}

Face_LL_Dictation_Over *TestDictationOver::show(const DictationOverData &data)
{
    m_over = new Face_LL_Dictation_Over;
    return showScreen(m_over.data(), data);
}

QString TestDictationOver::summary() const
{
    // Puts both fields into one text, such as "70 wrong 3", so that a row needs a single expected
    // value.
    return u"%1 wrong %2"_s.arg(m_over->part<TextField>(u"mc_Message.txt_Score"_s)->text(),
                                m_over->part<TextField>(u"mc_Message.txt_Wrong_Num"_s)->text());
}

void TestDictationOver::tilePlaces_data()
{
    QTest::addColumn<QList<int>>("lengths"); // characters of each phrase
    QTest::addColumn<QString>("places");
    QTest::addColumn<double>("height");

    // Four columns stand 150 apart from x = 25, rows 80 apart from y = 25. One to four characters
    // take one column, five or six take two. Three narrow tiles leave only the column at 475, too
    // little for the wide one, which opens the next row; the narrow tile after it goes back to
    // (475, 25). Two rows make 40 + 2 * 80 = 200.
    QTest::newRow("a wide tile leaves the last column for the next narrow one")
        << QList<int>{2, 2, 2, 5, 2} << u"(25, 25) (175, 25) (325, 25) (25, 105) (475, 25)"_s << 200.0;
    QTest::newRow("a full row ends at the left") << QList<int>{2, 2, 2, 4} << u"(25, 25) (175, 25) (325, 25) (475, 25)"_s
                                                 << 120.0;
    // The wide tile at 325 covers the third and fourth columns and leaves no gap, so the next tile
    // opens a new row at (25, 105).
    QTest::newRow("a wide tile in the third column ends the row")
        << QList<int>{1, 3, 6, 2} << u"(25, 25) (175, 25) (325, 25) (25, 105)"_s << 200.0;
    // The gap at (475, 25) stays open while wide tiles fill the second row and begin the third;
    // the closing narrow tile still goes back to it.
    QTest::newRow("the gap waits past wide tiles")
        << QList<int>{2, 2, 2, 5, 5, 5, 2} << u"(25, 25) (175, 25) (325, 25) (25, 105) (325, 105) (25, 185) (475, 25)"_s
        << 280.0;
    QTest::newRow("a later gap replaces an unfilled one")
        << QList<int>{2, 2, 2, 5, 5, 2, 5, 2, 2}
        << u"(25, 25) (175, 25) (325, 25) (25, 105) (325, 105) (475, 25) (25, 185) (325, 185) (475, 185)"_s << 280.0;
    // Without tiles there are no places, but the fixed 40 of the height remains.
    QTest::newRow("nothing") << QList<int>{} << QString() << 40.0;
}

void TestDictationOver::tilePlaces()
{
    QFETCH(QList<int>, lengths);
    QFETCH(QString, places);
    QFETCH(double, height);
    // Only the length of a phrase decides its tile's width, so one repeated character will do.
    QStringList phrases;
    for (int length : lengths)
        phrases << QString(length, u'字');
    // Starts at a height no row expects, so a call that never writes the result fails. The
    // function is static and needs no screen.
    double content = -1;
    QCOMPARE(placesText(Face_LL_Dictation_Over::FunTilePlaces(phrases, &content)), places);
    QCOMPARE(content, height);
}

void TestDictationOver::tilesOnTheList()
{
    // The lengths 2, 2, 2, 5, 2 are those of the first tilePlaces row, so the same places and the
    // height of 200 have to turn up on the real tiles. Index 3 holds the five-character phrase and
    // is the wide one.
    show(over({{1, u"学"_s, u"学习"_s}, {2, u"看"_s, u"看书"_s}, {3, u"天"_s, u"天空"_s},
               {4, u"国"_s, u"中华人民共"_s}, {5, u"大"_s, u"大小"_s}}));
    QList<QPointF> shown;
    for (const QPointer<DisplayObject> &tile : m_over->arr_Exam_Item)
        shown << tile->pos();
    QCOMPARE(placesText(shown), u"(25, 25) (175, 25) (325, 25) (25, 105) (475, 25)"_s);
    QCOMPARE(m_over->part(u"mc_Show.mc_Back"_s)->height(), 200.0);
    QCOMPARE(m_over->arr_Exam_Item.at(3)->childByName(u"mc_Back"_s)->width(), Face_LL_Dictation_Over::WideWidth);
    QCOMPARE(m_over->arr_Exam_Item.at(4)->childByName(u"mc_Back"_s)->width(), Face_LL_Dictation_Over::NarrowWidth);
    QVERIFY(!m_over->arr_Exam_Item.at(0)->childByName(u"mc_Delete"_s)->isVisible());
    // The list shows through its window: the screen less the window's top less 170.
    const double windowTop = m_over->part(u"mc_Mask"_s)->y();
    QCOMPARE(m_over->num_ShowMask_Height, ScreenHeight - windowTop - Face_LL_Dictation_Over::ListFromBottom);
    QCOMPARE(m_over->sprite_Top->str_Title_Name, u"听写登记"_s);
}

void TestDictationOver::score_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QString>("summary");

    // The score is the share of right words in percent with the fraction cut off: one wrong of
    // three gives 200 / 3, shown as 66.
    QTest::newRow("none marked") << 10 << QList<int>{} << u"100 wrong 0"_s;
    QTest::newRow("three of ten") << 10 << QList<int>{0, 4, 9} << u"70 wrong 3"_s;
    // Tile 4 is tapped twice and counts as right again, which leaves 0 and 9 wrong: 8 of 10 is 80.
    QTest::newRow("three of ten, one unmarked again") << 10 << QList<int>{0, 4, 9, 4} << u"80 wrong 2"_s;
    QTest::newRow("one of three") << 3 << QList<int>{1} << u"66 wrong 1"_s;
    QTest::newRow("every word") << 3 << QList<int>{0, 1, 2} << u"0 wrong 3"_s;
}

void TestDictationOver::score()
{
    QFETCH(int, words);
    QFETCH(QList<int>, taps);
    QFETCH(QString, summary);
    show(over(tenWords().mid(0, words)));
    // Before the first tap every word counts as right. this-> is needed because the fetched
    // variable hides the method.
    QCOMPARE(this->summary(), u"100 wrong 0"_s);
    for (int t : taps)
        tapTile(t);
    QCOMPARE(this->summary(), summary);
    for (int i = 0; i < words; ++i) {
        // An odd number of taps leaves the tile marked. The result list holds 0 for a wrong word
        // and 1 for a right one, and the clip's second frame is the marked look.
        const bool wrong = taps.count(i) % 2 == 1;
        QCOMPARE(m_over->arr_Exam_Result.at(i), wrong ? 0 : 1);
        QCOMPARE(qobject_cast<MovieClip *>(m_over->arr_Exam_Item.at(i).data())->currentFrame(), wrong ? 2 : 1);
    }
    // Marking alone must not leave the screen.
    QCOMPARE(m_events, QStringList());
}

void TestDictationOver::tileColours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QList<QColor>>("colours"); // of 天, 空, 天 in 天空天

    // The two tips differ only in their last character: 字 in character mode, 词 in phrase mode.
    const QString characterTips = u"请核定答案，点击标记写错的字"_s;
    const QString phraseTips = u"请核定答案，点击标记写错的词"_s;
    // 天 stands at positions 0 and 2 of the phrase. Character mode sets off both places, not just
    // the first, and leaves 空 in the plain colour; a mark swaps both colours.
    QTest::newRow("character mode, right") << 1 << false << characterTips
                                           << QList<QColor>{QColor(0x0066CC), QColor(0x333333), QColor(0x0066CC)};
    QTest::newRow("character mode, wrong") << 1 << true << characterTips
                                           << QList<QColor>{QColor(0x00FFFF), QColor(0xFFFFFF), QColor(0x00FFFF)};
    // In phrase mode no character is set off: the whole phrase has one colour, which the mark
    // changes.
    QTest::newRow("phrase mode, right") << 2 << false << phraseTips
                                        << QList<QColor>{QColor(0x333333), QColor(0x333333), QColor(0x333333)};
    QTest::newRow("phrase mode, wrong") << 2 << true << phraseTips
                                        << QList<QColor>{QColor(0xFFFFFF), QColor(0xFFFFFF), QColor(0xFFFFFF)};
}

void TestDictationOver::tileColours()
{
    QFETCH(int, mode);
    QFETCH(bool, marked);
    QFETCH(QString, tips);
    QFETCH(QList<QColor>, colours);
    // Has to be set before show(), because the tip and the tile's colours depend on the mode.
    V::LL_StudyDetail = mode;
    show(over({{1, u"天"_s, u"天空天"_s}}));
    QCOMPARE(m_over->part<TextField>(u"mc_Explanation.txt_Tips"_s)->text(), tips);
    if (marked)
        tapTile(0);
    auto *name = m_over->arr_Exam_Item.at(0)->child<TextField>(u"txt_Name"_s);
    QCOMPARE(name->text(), u"天空天"_s);
    for (int p = 0; p < colours.size(); ++p)
        QCOMPARE(name->colorAt(p), colours.at(p));
}

void TestDictationOver::record_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Word>>("words");
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QString>("entries");

    // The run set: 1 大 and 2 小 of 大小, 3 蝌 (sys 1) and 3 蚪 (sys 2) of 小蝌蚪, 7 妈 of 妈妈.
    QTest::newRow("character mode, one entry per word")
        << 1 << QList<Word>{{2, u"小"_s, u"大小"_s}, {3, u"蝌"_s, u"小蝌蚪"_s}} << QList<int>{1}
        << u"2/1 1 0 1 1,1 | 3/1 1 1 0 2,2,2"_s;
    // A phrase is registered once in this mode, so its one tile stands for every run set item with
    // that phrase: 3/1, 3/2 and 12/1 each get an entry with the same result. A wrong phrase puts a
    // 2 for each of its characters, a right one a 1.
    QTest::newRow("phrase mode, a word marked wrong for three items")
        << 2 << QList<Word>{{3, u"蝌"_s, u"小蝌蚪"_s}} << QList<int>{0}
        << u"3/1 1 1 0 2,2,2 | 3/2 1 1 0 2,2,2 | 12/1 1 1 0 2,2,2"_s;
    QTest::newRow("phrase mode, the same word right")
        << 2 << QList<Word>{{3, u"蝌"_s, u"小蝌蚪"_s}} << QList<int>{}
        << u"3/1 1 0 1 1,1,1 | 3/2 1 0 1 1,1,1 | 12/1 1 0 1 1,1,1"_s;
}

void TestDictationOver::record()
{
    QFETCH(int, mode);
    QFETCH(QList<Word>, words);
    QFETCH(QList<int>, taps);
    QFETCH(QString, entries);
    // The set from the fixture has two items of 小蝌蚪; a copy of the one at index 2, with id 12 and
    // the word 小, makes a third. In character mode it changes nothing, as only the registered
    // words get an entry there.
    QList<DictationItem> runSet = TestSupport::runSet();
    DictationItem third = runSet.at(2);
    third.topicid = 12;
    third.word = u"小"_s;
    runSet << third;
    TestSupport::setRunSet(runSet);
    V::LL_StudyDetail = mode;
    DictationOverData data = over(words);
    show(data);
    for (int t : taps)
        tapTile(t);
    // The record is read straight from the screen, so these rows need no upload.
    const ListenUpData record = m_over->FunAssUpData();
    QCOMPARE(record.type, 0);
    QCOMPARE(record.usertime, 37);
    // The :: picks the helper function, which the fetched variable of the same name hides.
    QCOMPARE(::entries(record), entries);
}

void TestDictationOver::noWordExitsAtOnce()
{
    // With nothing to register, the exit comes from the showing itself, without a key or a tap.
    show(over({}));
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(!Show_Loading::isShown());
    // Any exchange under way is waited for before counting, so that a late request would still be
    // seen.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests().size(), 0);
}

void TestDictationOver::leavingSendsNothing_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("arrow") << false;
}

void TestDictationOver::leavingSendsNothing()
{
    QFETCH(bool, byKey);
    show(over(tenWords()));
    // A mark is made first, so there is a changed result that could be sent; leaving drops it and
    // reports the exit at once.
    tapTile(2);
    if (byKey)
        m_key->press();
    else
        tap(m_over->sprite_Top->sprite_Top->childByName(u"btn_Exit"_s));
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests().size(), 0);
}

void TestDictationOver::upload_data()
{
    QTest::addColumn<int>("startType");
    QTest::addColumn<QString>("firstletterid");
    QTest::addColumn<QString>("customid");

    // The start type decides which field names the run's origin: 1 fills firstletterid, 2 fills
    // customid, and the other one stays empty.
    QTest::newRow("lesson") << 1 << u"1001"_s << QString();
    QTest::newRow("custom list") << 2 << QString() << u"5301"_s;
}

void TestDictationOver::upload()
{
    QFETCH(int, startType);
    QFETCH(QString, firstletterid);
    QFETCH(QString, customid);
    V::LL_ShowStart_Type = startType;
    // The delay keeps the upload under way long enough to see the loading screen and its caption,
    // and that the exit is not reported before the reply.
    m_service->script(UploadTag, StandInReply::success().delayed(200));
    show(over({{2, u"小"_s, u"大小"_s}, {3, u"蝌"_s, u"小蝌蚪"_s}}));
    tapTile(1);
    tap(m_over->part(u"btn_Register"_s));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"上传答题信息..."_s);
    QCOMPARE(m_events, QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{u"FunExit"_s}, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(UploadTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), u"txlx"_s), u"0"_s);
    QCOMPARE(TestSupport::field(sent.first(), u"firstletterid"_s), firstletterid);
    QCOMPARE(TestSupport::field(sent.first(), u"customid"_s), customid);
    QCOMPARE(TestSupport::field(sent.first(), u"usedtime"_s), u"37"_s);
    const QList<TestSupport::Fields> items = TestSupport::groups(sent.first(), u"item"_s);
    // One item per tile, in the order of the tiles: the first untouched, the second marked. pass
    // is 1 for right and 0 for wrong, while cyrecord has 1 for right and 2 for wrong, once per
    // character: two for 大小, three for 小蝌蚪.
    QCOMPARE(items.size(), 2);
    QCOMPARE(TestSupport::field(items.at(0), u"topicid"_s), u"2"_s);
    QCOMPARE(TestSupport::field(items.at(0), u"pass"_s), u"1"_s);
    QCOMPARE(TestSupport::field(items.at(0), u"cyrecord"_s), u"1,1"_s);
    QCOMPARE(TestSupport::field(items.at(1), u"topicid"_s), u"3"_s);
    QCOMPARE(TestSupport::field(items.at(1), u"pass"_s), u"0"_s);
    QCOMPARE(TestSupport::field(items.at(1), u"docnt"_s), u"1"_s);
    QCOMPARE(TestSupport::field(items.at(1), u"wrongcnt"_s), u"1"_s);
    QCOMPARE(TestSupport::field(items.at(1), u"cyrecord"_s), u"2,2,2"_s);
}

void TestDictationOver::failedUpload_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("retry sends the same record again") << true;
    QTest::newRow("leave") << false;
}

void TestDictationOver::failedUpload()
{
    QFETCH(bool, retry);
    // The refusal is used up by the first upload and the next one meets the success below, so a
    // retry gets through.
    m_service->scriptOnce(UploadTag, StandInReply::refused(u"稍后再试"_s));
    m_service->script(UploadTag, StandInReply::success());
    show(over({{2, u"小"_s, u"大小"_s}}));
    tap(m_over->part(u"btn_Register"_s));
    Face_Tips *tips = nullptr;
    // The tip appears only after the reply, so it is polled for; the assignment inside the
    // condition keeps the pointer for the lines below.
    QTRY_VERIFY_WITH_TIMEOUT((tips = shownTips(m_over)) != nullptr, WaitMs);
    QCOMPARE(tips->str_Tips, u"答题结果上传失败，是否重新上传？"_s);
    QCOMPARE(tips->arr_Btn_Name, (QStringList{u"重  试"_s, u"离  开"_s}));
    QVERIFY(!Show_Loading::isShown());
    // A failed upload does not leave the screen by itself; the choice on the tip decides.
    QCOMPARE(m_events, QStringList());

    // Buttons count from 0 in the order of arr_Btn_Name: 0 uploads again, 1 leaves.
    pressTipsButton(tips, retry ? 0 : 1);
    QVERIFY(!shownTips(m_over));
    if (retry) {
        QVERIFY(Show_Loading::isShown());
        QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{u"FunExit"_s}, WaitMs);
        const QList<RecordedRequest> sent = m_service->requests(UploadTag);
        QCOMPARE(sent.size(), 2);
        // The raw requests are compared, so the retry has to send exactly the same content,
        // including the seconds.
        QCOMPARE(sent.at(1).rawXml, sent.at(0).rawXml);
    } else {
        // Leaving needs no reply, so the exit is checked without polling. The wait after it makes
        // sure that no second upload was on its way.
        QCOMPARE(m_events, QStringList{u"FunExit"_s});
        QVERIFY(TestSupport::endExchanges(WaitMs));
        QCOMPARE(m_service->requests(UploadTag).size(), 1);
    }
    QVERIFY(!Show_Loading::isShown());
}

void TestDictationOver::wrongBookUploadsToTheBook()
{
    const QString bookUpload = u"user.DX_UplTopics4Txct"_s;
    m_service->script(bookUpload, StandInReply::success());
    // over() gives WordList unless told otherwise; with WrongBook the same button sends the record
    // through a different service call.
    show(over({{2, u"小"_s, u"大小"_s}}, Listen_EnterType::WrongBook));
    tapTile(0);
    tap(m_over->part(u"btn_Register"_s));
    QTRY_COMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(!Show_Loading::isShown());
    // The book's own upload, never the list's.
    QCOMPARE(m_service->requests(bookUpload).size(), 1);
    QCOMPARE(m_service->requests(UploadTag).size(), 0);
}

QUELVA_TEST_MAIN(TestDictationOver)
#include "tst_ll_dictation_over.moc"
