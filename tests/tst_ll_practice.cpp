// The dictation practice: its pad, the run order and readings, the boxes of
// an item and their undo chain, judging by the recogniser over loopback, the
// prompt and its replay, the two switches, and the one end of a run.
#include "LanguageListen/Face/Face_LL_HandWriting.h"
#include "LanguageListen/Face/Face_LL_Practice.h"
#include "LanguageListen/Face/Face_LL_Practice_Over.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ExamItems.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using V = Var_LanguageListen;

namespace {

// The stage height every test is set up with. recognisedByService expects the pad to report the
// same number, so the screen has to hand its own height on.
constexpr double ShowHeight = 1100;
const QString RecognizerPath = StandInService::recognizerPath();
// An ideographic space, as wide as one Chinese character. A box takes the room of two of them in
// str_Exam_Detail, so 看一看 with both 看 asked reads as two gaps, 一, two gaps: five cells.
const QString Gap = u"\u3000"_s;

// One item of the run set, as a test writes it down. The constants below leave pass and record at
// their defaults, which makes them unpassed items with nothing recorded.
struct Word
{
    int id = 0;
    QString word;
    QString words;
    QString pinyin;
    QString other; // the other characters' readings, joined by ","
    // 0 is unpassed and 1 is passed; an item with another value, such as the 2 used below, is left
    // out of the run.
    int pass = 0;
    // One number for each character of words. Left empty, it is filled with zeros by fillRunSet.
    QList<int> record;
};

// The run set as a word list fills it; every recording loaded.
void fillRunSet(const QList<Word> &words)
{
    // The lists are parallel: index i means the same item in each. They are also global and
    // outlive a test, so all are cleared before filling, and cleanup calls this with no words to
    // leave them empty.
    V::LL_Exam_Num = int(words.size());
    V::LL_Exam_Id.clear();
    V::LL_Exam_Sys.clear();
    V::LL_Exam_Word.clear();
    V::LL_Exam_Words.clear();
    V::LL_Exam_Pinyin.clear();
    V::LL_Exam_Pinyin_Other.clear();
    V::LL_Exam_Pass.clear();
    V::LL_Exam_PassResult.clear();
    V::LL_Exam_WordSound.clear();
    V::LL_Exam_WordSound_Success.clear();
    V::LL_Exam_WordsSound.clear();
    V::LL_Exam_WordsSound_Success.clear();
    for (const Word &w : words) {
        V::LL_Exam_Id << w.id;
        V::LL_Exam_Sys << 1;
        V::LL_Exam_Word << w.word;
        V::LL_Exam_Words << w.words;
        V::LL_Exam_Pinyin << w.pinyin;
        V::LL_Exam_Pinyin_Other << w.other;
        V::LL_Exam_Pass << w.pass;
        // The record has to be as long as the phrase, because it is read by character position:
        // 看一看 without a record gets three zeros.
        V::LL_Exam_PassResult << (w.record.isEmpty() ? QList<int>(w.words.size(), 0) : w.record);
        // The bytes spell out which recording this is, for example "word 学", so a test can tell
        // from the played bytes alone what was heard and in which order.
        V::LL_Exam_WordSound << std::make_shared<Sound>(("word " + w.word).toUtf8());
        V::LL_Exam_WordSound_Success << 1;
        V::LL_Exam_WordsSound << std::make_shared<Sound>(("words " + w.words).toUtf8());
        V::LL_Exam_WordsSound_Success << 1;
    }
}

// The last field leaves the target's reading out, even where the target stands twice: 看一看 lists
// only yī. With the target inside, the others keep their order in the phrase, so 中国人 has zhōng,rén
// around 国.
const Word Study{1, u"学"_s, u"学习"_s, u"xué"_s, u"xí"_s};
const Word Look{2, u"看"_s, u"看一看"_s, u"kàn"_s, u"yī"_s};
const Word Sky{3, u"天"_s, u"天空"_s, u"tiān"_s, u"kōng"_s};
const Word Big{4, u"大"_s, u"大小"_s, u"dà"_s, u"xiǎo"_s};
const Word Water{5, u"水"_s, u"水果"_s, u"shuǐ"_s, u"guǒ"_s};
const Word Country{6, u"国"_s, u"中国人"_s, u"guó"_s, u"zhōng,rén"_s};

// What has been played since the test channel was installed, oldest first, as the bytes that
// fillRunSet gave each recording.
QByteArrayList playedBytes()
{
    QByteArrayList bytes;
    for (const Sound &sound : TestSoundChannel::sounds())
        bytes << sound.bytes();
    return bytes;
}

} // namespace

// Makes Word known to the meta-type system, which the QList<Word> column of runOrder_data goes
// through.
Q_DECLARE_METATYPE(Word)

class TestLLPractice : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init and cleanup around every data row, not just around every function, so each
    // row gets a fresh stage, service and run set.
    void init();
    void cleanup();

    void padKeepsMovePoints();
    void padTouchWithoutMovement();

    void readings_data();
    void readings();
    void wordPass_data();
    void wordPass();
    void runOrder_data();
    void runOrder();

    void targetTwice();
    void phraseAsksUnwrittenOnly();
    void longPhraseAsksEightShowsTheRest();
    void undoWalk();
    void allBoxesEmptyWrongAtOnce();
    void leftCountsUnpassed();
    void wrongComesBackWithWhatIsWrong();
    void recognisedByService();
    void leavingBeforeVerdictChangesNothing();
    void emptyRunSetEndsAtOnce();
    void secondsCountUntilTheEnd();

    void promptOrder_data();
    void promptOrder();
    void promptReplaysAndStops();
    void switches_data();
    void switches();

private:
    Face_LL_Practice *show(const QList<Word> &words, int mode = 1);
    void write(int shift = 0);
    void answer(const QString &candidates);
    // The index is the place in the order of writing, not the character's position in the phrase;
    // arr_Write_AssNum maps the one to the other.
    DisplayObject *box(int index) const { return m_practice->boxPart(index); }
    QString boxText(int index, const QString &path) const;
    int boxFrame(int index) const;
    MovieClip *hook() const { return m_practice->part<MovieClip>(u"mc_Words.mc_Hook"_s); }
    // The shield is up from the last confirm until the wait after the verdict is over.
    bool shielded() const { return m_practice->part(u"mc_Isolation"_s)->isVisible(); }
    QString shownNum() const;

    // A QPointer turns null when the screen is destroyed, and it stays null in the tests that
    // never show one, so cleanup can pass it on in both cases.
    QPointer<Face_LL_Practice> m_practice;
};

void TestLLPractice::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

// The two switches and the mode are globals that tests change, so they are put back to both on and
// character mode here; otherwise the result of a test would depend on the one before it.
void TestLLPractice::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
    TestSoundChannel::install();
    V::LL_HasPlay_Sound = 1;
    V::LL_HasShow_Pinyin = 1;
    V::LL_StudyDetail = 1;
}

// The screen goes first, while the sounds and the service it uses are still there. The run set is
// emptied last, when no screen is left to read it.
void TestLLPractice::cleanup()
{
    tearDownStage(m_practice);
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
    stopService();
    fillRunSet({});
}

// The run set and the mode have to be in place before the screen is shown, because it takes its
// order, its first item and its first prompt from them at once. Every recording counts as loaded
// here; a test that needs other states fills the set itself.
Face_LL_Practice *TestLLPractice::show(const QList<Word> &words, int mode)
{
    fillRunSet(words);
    V::LL_StudyDetail = mode;
    m_practice = showScreen(new Face_LL_Practice, 1);
    return m_practice;
}

// One stroke of three moves on the pad.
void TestLLPractice::write(int shift)
{
    // The pad is looked up on each call. A failing QVERIFY only returns from this helper, and the
    // calling test runs on.
    Face_LL_HandWriting *pad = m_practice->sprite_HandWriting;
    QVERIFY(pad);
    TestSupport::stroke(pad, {{200.0 + shift, 500}, {220.0 + shift, 500}, {260.0 + shift, 502}, {300.0 + shift, 504}});
}

// The reply stays in force for every later recogniser request until it is replaced. A box is right
// if its character is among the candidates, so one string can serve several boxes: "国人" passes
// both 国 and 人. Judging sends the requests, so this has to come before the last box is confirmed.
void TestLLPractice::answer(const QString &candidates)
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain"));
}

// A wrong path gives "<missing>" rather than an empty text, as an empty reading is a result that
// the switches test expects.
QString TestLLPractice::boxText(int index, const QString &path) const
{
    auto *text = qobject_cast<TextField *>(box(index)->findByPath(path));
    return text ? text->text() : u"<missing>"_s;
}

int TestLLPractice::boxFrame(int index) const
{
    return box(index)->child<MovieClip>(u"mc_Box"_s)->currentFrame();
}

// The counter of items still unpassed, as text: with five items and two answered right it reads
// "3".
QString TestLLPractice::shownNum() const
{
    return m_practice->part<TextField>(u"mc_Message.txt_Num"_s)->text();
}

// --- the pad ------------------------------------------------------------------------

void TestLLPractice::padKeepsMovePoints()
{
    auto &pad = *new Face_LL_HandWriting(m_stage->root());
    pad.FunShow(12, 700);
    QCOMPARE(pad.padSymbol(), u"ll_HandWriting"_s);
    // The touch point itself is not kept: the stroke and the bounds below start at the first move,
    // x 150.3, and not at 100.6.
    pad.HandWritingMouseDown({100.6, 200.2});
    for (const QPointF &move : {QPointF(150.3, 200.4), QPointF(220.8, 200.5), QPointF(300.9, 200.7)})
        pad.HandWritingMouseMove(move);
    pad.HandWritingMouseUp();

    // A stroke is one flat list of x and y in turn, with fractions cut off and not rounded: 220.8
    // becomes 220 and 300.9 becomes 300. The bounds keep their fractions.
    QCOMPARE(*pad.arr_Gestures_Point_All, (StrokeList{{150, 200, 220, 200, 300, 200}}));
    QCOMPARE(pad.num_HandWriting_Min_X, 150.3);
    QCOMPARE(pad.num_HandWriting_Max_X, 300.9);
    QCOMPARE(pad.num_HandWriting_Min_Y, 200.4);
    QCOMPARE(pad.num_HandWriting_Max_Y, 200.7);
    // The picture's sides are cut to whole pixels too: 190.6 gives 190 where rounding would give
    // 191, and 40.3 gives 40.
    pad.FunCutGesturesPicture();
    // 150.6 + 40 by 0.3 + 40, from the move points alone.
    QCOMPARE(pad.bitmap_Gestures_Picture.size(), QSize(190, 40));
    pad.FunRemove();
}

void TestLLPractice::padTouchWithoutMovement()
{
    auto &pad = *new Face_LL_HandWriting(m_stage->root());
    pad.FunShow(12, 700);
    pad.HandWritingMouseDown({300, 300});
    pad.HandWritingMouseUp();
    // The touch is counted as a gesture although no stroke is stored for it.
    QCOMPARE(pad.int_Gestures_Num, 1);
    QVERIFY(pad.arr_Gestures_Point_All->isEmpty());
    // The bounds keep their starting values, with each minimum above its maximum, so that the
    // first real move would replace all four. The 700 is the height given to FunShow.
    QCOMPARE(pad.num_HandWriting_Min_X, 640.0);
    QCOMPARE(pad.num_HandWriting_Max_X, 0.0);
    QCOMPARE(pad.num_HandWriting_Min_Y, 700.0);
    QCOMPARE(pad.num_HandWriting_Max_Y, 0.0);
    pad.FunRemove();
}

// --- plain rules --------------------------------------------------------------------

void TestLLPractice::readings_data()
{
    // One reading is expected for each character. The target takes its own reading wherever it
    // stands, and the others use up the comma list from left to right.
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("target first") << u"学习"_s << u"学"_s << u"xué"_s << u"xí"_s << QStringList{u"xué"_s, u"xí"_s};
    // Both 看 get kàn without touching the list, so its single entry yī is still there for 一 in the
    // middle.
    QTest::newRow("target twice") << u"看一看"_s << u"看"_s << u"kàn"_s << u"yī"_s
                                  << QStringList{u"kàn"_s, u"yī"_s, u"kàn"_s};
    QTest::newRow("target inside") << u"中国人"_s << u"国"_s << u"guó"_s << u"zhōng,rén"_s
                                   << QStringList{u"zhōng"_s, u"guó"_s, u"rén"_s};
    QTest::newRow("one character") << u"我"_s << u"我"_s << u"wǒ"_s << QString() << QStringList{u"wǒ"_s};
    // 中 uses up the only entry, 国 takes its own reading, and 人 finds the list at its end and gets
    // an empty one. The result still has three entries, so positions stay aligned.
    QTest::newRow("readings missing") << u"中国人"_s << u"国"_s << u"guó"_s << u"zhōng"_s
                                      << QStringList{u"zhōng"_s, u"guó"_s, QString()};
}

void TestLLPractice::readings()
{
    QFETCH(QString, words);
    QFETCH(QString, word);
    QFETCH(QString, pinyin);
    QFETCH(QString, other);
    QFETCH(QStringList, readings);
    QCOMPARE(Face_LL_Practice::FunReadings(words, word, pinyin, other), readings);
}

void TestLLPractice::wordPass_data()
{
    // In the result, 0 means the character is to be written and 1 means it is shown as text.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("record");
    QTest::addColumn<QList<int>>("pass");
    // Character mode ignores the record: 国 is asked although it is recorded as 1, and its
    // neighbours are not asked.
    QTest::newRow("character mode") << 1 << u"中国人"_s << u"国"_s << QList<int>{1, 1, 1} << QList<int>{1, 0, 1};
    QTest::newRow("target twice") << 1 << u"看一看"_s << u"看"_s << QList<int>{0, 0, 0} << QList<int>{0, 1, 0};
    // Phrase mode goes by the record: 1 stays passed, while 2 and 0 are both asked again.
    QTest::newRow("record 1, 2, 0") << 2 << u"中国人"_s << u"国"_s << QList<int>{1, 2, 0} << QList<int>{1, 0, 0};
    // A phrase recorded right throughout would leave nothing to write, so all of its characters
    // are asked again.
    QTest::newRow("right throughout") << 2 << u"中国人"_s << u"国"_s << QList<int>{1, 1, 1} << QList<int>{0, 0, 0};
    // Odd numbers count as right and even ones do not: 3 is passed over, 4 and 0 are asked.
    QTest::newRow("odd other than 1") << 2 << u"中国人"_s << u"国"_s << QList<int>{3, 4, 0} << QList<int>{1, 0, 0};
    // Ten characters are due but there are eight boxes, so the ninth and tenth get a 1 and are
    // shown instead.
    QTest::newRow("eight asked at most")
        << 2 << u"一二三四五六七八九十"_s << u"一"_s << QList<int>(10, 0) << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
}

void TestLLPractice::wordPass()
{
    QFETCH(int, mode);
    QFETCH(QString, words);
    QFETCH(QString, word);
    QFETCH(QList<int>, record);
    QFETCH(QList<int>, pass);
    QCOMPARE(Face_LL_Practice::FunWordPass(mode, words, word, record), pass);
}

// Unpassed first, then passed, each in run-set order; other flags are not run.
void TestLLPractice::runOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Word>>("words");
    QTest::addColumn<QList<int>>("ids");
    Word passed = Sky;
    passed.pass = 1;
    Word other = Big;
    other.pass = 2;
    // Study and Look are unpassed and come first as 1 and 2, the passed Sky follows as 3, and Big
    // with its 2 drops out, although it stands between them in the set.
    QTest::newRow("unpassed first") << 1 << QList<Word>{passed, Study, other, Look} << QList<int>{1, 2, 3};
    // Three items of one phrase: the first unpassed one stands for it.
    Word sameFirst{11, u"中"_s, u"中国人"_s, u"zhōng"_s, u"guó,rén"_s, 1};
    Word sameSecond{12, u"国"_s, u"中国人"_s, u"guó"_s, u"zhōng,rén"_s, 0};
    Word sameThird{13, u"人"_s, u"中国人"_s, u"rén"_s, u"zhōng,guó"_s, 0};
    // Item 11 comes first in the set but is passed, so 12 stands for the phrase; 13 repeats it and
    // is dropped. Study keeps its place after 12, which gives 12, 1.
    QTest::newRow("phrase mode, one phrase")
        << 2 << QList<Word>{sameFirst, sameSecond, Study, sameThird} << QList<int>{12, 1};
    // In character mode each item asks a different character of the phrase, so none is a repeat:
    // the unpassed 12 and 13, then the passed 11.
    QTest::newRow("character mode keeps each")
        << 1 << QList<Word>{sameFirst, sameSecond, sameThird} << QList<int>{12, 13, 11};
}

void TestLLPractice::runOrder()
{
    QFETCH(int, mode);
    QFETCH(QList<Word>, words);
    QFETCH(QList<int>, ids);
    show(words, mode);
    QCOMPARE(m_practice->arr_Exam_Id, ids);
    QCOMPARE(m_practice->int_Exam_Num, int(ids.size()));
    QCOMPARE(m_practice->int_Do_Detail, mode);
}

// --- items --------------------------------------------------------------------------

void TestLLPractice::targetTwice()
{
    show({Look, Study});
    QCOMPARE(m_practice->int_Write_Num, 2);
    QCOMPARE(m_practice->str_Exam_Detail, Gap + Gap + u"一"_s + Gap + Gap);
    // Box 0 belongs to character 0 and box 1 to character 2; 一 in between has no box.
    QCOMPARE(m_practice->arr_Write_AssNum, (QList<int>{0, 2}));
    // Five cells centred: the boxes stand on cells 1 and 4, either side of 0.
    QCOMPARE(box(0)->x(), -58.8);
    // Positions 1 and 4 each lie 1.5 cells from the middle at 2.5, so 58.8 is 1.5 cells of 39.2.
    QCOMPARE(box(1)->x(), 58.8);
    QVERIFY(box(0)->isVisible() && box(1)->isVisible() && !box(2)->isVisible());
    QCOMPARE(boxText(0, u"txt_Pinyin"_s), u"kàn"_s);
    QCOMPARE(boxText(1, u"txt_Pinyin"_s), u"kàn"_s);
    QCOMPARE(boxFrame(0), Face_LL_Practice::BoxCurrent);
    QCOMPARE(boxFrame(1), Face_LL_Practice::BoxOther);

    // Only the first written: one request, and the item is wrong.
    answer(u"看"_s);
    write();
    m_practice->FunConfirm();
    QCOMPARE(boxFrame(1), Face_LL_Practice::BoxCurrent);
    // Confirming with nothing on the pad is allowed and leaves the box empty. As this is the last
    // box, it also starts the judging.
    m_practice->FunConfirm();
    QCOMPARE(hook()->currentFrame(), Face_LL_Practice::HookJudging);
    QVERIFY(hook()->isVisible());
    // No box is the current one while judging, so none looks ready for writing.
    QCOMPARE(boxFrame(1), Face_LL_Practice::BoxOther);
    QVERIFY(shielded());
    // The verdict comes over loopback, so the event loop has to run until it is in. Tests wait on
    // the count of attempts because it rises for right and wrong alike.
    QTRY_COMPARE(m_practice->arr_Exam_DoNum[0], 1);
    // The empty box is wrong without being sent, so two boxes make one request.
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_practice->arr_Exam_Pass[0], 0);
    // This list goes by character, not by box: the first 看 is now right, 一 was never asked and
    // counts as passed, the second 看 is still open.
    QCOMPARE(m_practice->arr_Exam_WordPass[0], (QList<int>{1, 1, 0}));
    QCOMPARE(hook()->currentFrame(), Face_LL_Practice::HookWrong);

    // Both written, both right.
    m_clock->advance(Face_LL_Practice::WrongWaitMs); // to 学习
    answer(u"学"_s);
    write();
    m_practice->FunConfirm();
    QTRY_COMPARE(m_practice->arr_Exam_Pass[1], 1);
    m_clock->advance(Face_LL_Practice::RightWaitMs); // 看一看 again: only the second 看
    QCOMPARE(m_practice->int_Now_Answer, 0);
    QCOMPARE(m_practice->arr_Write_AssNum, QList<int>{2});
    // A character written right joins the shown text on the next round, so only the last two-cell
    // gap is left.
    QCOMPARE(m_practice->str_Exam_Detail, u"看一"_s + Gap + Gap);
}

void TestLLPractice::phraseAsksUnwrittenOnly()
{
    Word country = Country;
    country.record = {1, 2, 0};
    show({country}, 2);
    QCOMPARE(m_practice->int_Write_Num, 2);
    QCOMPARE(m_practice->arr_Write_AssNum, (QList<int>{1, 2}));
    // The three box lists run in step and hold only what is asked: box 0 is 国, character 1, as 中
    // is recorded right.
    QCOMPARE(m_practice->arr_Write_Word, (QStringList{u"国"_s, u"人"_s}));
    QCOMPARE(m_practice->arr_Write_Pinyin, (QStringList{u"guó"_s, u"rén"_s}));
    QCOMPARE(m_practice->str_Exam_Detail, u"中"_s + Gap + Gap + Gap + Gap);
    QCOMPARE(m_practice->part<TextField>(u"mc_Words.txt_Words"_s)->text(), m_practice->str_Exam_Detail);
}

void TestLLPractice::longPhraseAsksEightShowsTheRest()
{
    const Word numbers{7, u"一"_s, u"一二三四五六七八九十"_s, u"yī"_s, u"èr,sān,sì,wǔ,liù,qī,bā,jiǔ,shí"_s};
    show({numbers}, 2);
    QCOMPARE(m_practice->int_Write_Num, Face_LL_Practice::BoxSlots);
    // What does not fit into the boxes is shown at its place in the phrase, so the text ends with
    // the two characters that are not asked.
    QVERIFY(m_practice->str_Exam_Detail.endsWith(u"九十"_s));
    for (int b = 0; b < Face_LL_Practice::BoxSlots; ++b)
        QVERIFY(box(b)->isVisible());
    // Each of the eight requests gets this same reply, and each box finds its own character in it.
    answer(u"一二三四五六七八"_s);
    for (int b = 0; b < Face_LL_Practice::BoxSlots; ++b) {
        write(b);
        m_practice->FunConfirm();
    }
    QTRY_COMPARE(m_practice->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_service->requests().size(), Face_LL_Practice::BoxSlots);
    // The item passes although 九 and 十 were never written, because only the characters asked
    // count.
    QCOMPARE(m_practice->arr_Exam_Pass[0], 1);
}

void TestLLPractice::undoWalk()
{
    show({Country}, 2);
    QCOMPARE(m_practice->int_Write_Num, 3);
    Face_LL_HandWriting *pad = m_practice->sprite_HandWriting;
    write();
    m_practice->FunConfirm();
    write(5);
    m_practice->FunConfirm();
    // Held to compare the pointer later: the same list in place means that rewriting box 0 left
    // box 1 alone.
    const std::shared_ptr<StrokeList> second = m_practice->arr_Write_Trajectory[1];
    QCOMPARE(m_practice->int_Now_Write, 2);

    // Going back to a box empties it at once, both strokes and picture, before anything new is
    // written.
    m_practice->FunChooseBox(0);
    QCOMPARE(m_practice->int_Now_Write, 0);
    QVERIFY(m_practice->arr_Write_Trajectory[0]->isEmpty());
    QVERIFY(m_practice->arr_Write_Picture[0].isNull());
    write(10);
    m_practice->FunConfirm();
    // Confirming moves on to the next box in order, even though that one is already written and
    // box 2 is the first empty one.
    QCOMPARE(m_practice->int_Now_Write, 1);
    QCOMPARE(boxFrame(1), Face_LL_Practice::BoxCurrent);
    QCOMPARE(m_practice->arr_Write_Trajectory[1], second);
    QVERIFY(!m_practice->arr_Write_Picture[1].isNull());

    // Strokes on the pad: undo clears only them.
    write();
    m_practice->FunUndo();
    QVERIFY(pad->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(m_practice->arr_Write_Trajectory[1], second);

    // The pad is now empty, so undo takes the strokes of the current box and stays on it.
    m_practice->FunUndo();
    QCOMPARE(m_practice->int_Now_Write, 1);
    QVERIFY(m_practice->arr_Write_Trajectory[1]->isEmpty());
    QVERIFY(m_practice->arr_Write_Picture[1].isNull());

    // Pad and box are both empty, so undo steps back one box and clears that one as well.
    m_practice->FunUndo();
    QCOMPARE(m_practice->int_Now_Write, 0);
    QCOMPARE(boxFrame(0), Face_LL_Practice::BoxCurrent);
    QVERIFY(m_practice->arr_Write_Trajectory[0]->isEmpty());

    // At the first box with nothing left, undo does nothing: it neither leaves the run nor sends
    // anything.
    m_practice->FunUndo();
    QCOMPARE(m_practice->int_Now_Write, 0);
    QVERIFY(!m_practice->runEnded());
    QVERIFY(m_service->requests().isEmpty());
}

void TestLLPractice::allBoxesEmptyWrongAtOnce()
{
    show({Country, Study}, 2);
    for (int b = 0; b < 3; ++b)
        m_practice->FunConfirm();
    // Checked without waiting: with no box written there is no request to wait for, and the
    // verdict falls within the last confirm.
    QCOMPARE(m_practice->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_practice->arr_Exam_WrongNum[0], 1);
    QCOMPARE(m_practice->arr_Exam_WordWrongNum[0], (QList<int>{1, 1, 1}));
    QCOMPARE(hook()->currentFrame(), Face_LL_Practice::HookWrong);
    QVERIFY(shielded());
    // After a wrong answer each box shows the character that belonged in it.
    for (int b = 0; b < 3; ++b) {
        QVERIFY(box(b)->childByName(u"mc_Tips_Words"_s)->isVisible());
        QCOMPARE(boxText(b, u"mc_Tips_Words.txt_Word"_s), QString(u"中国人"_s.at(b)));
    }
    // The empty first attempt is kept for the card: no pictures.
    QCOMPARE(m_practice->arr_Exam_DoWordNum[0], (QList<int>{0, 1, 2}));
    // Three null images, one for each asked character, so that the pictures stay in step with the
    // character indexes above.
    QCOMPARE(m_practice->arr_Exam_DoWordPicture[0], QList<QImage>(3));

    m_clock->advance(Face_LL_Practice::WrongWaitMs - 1);
    QCOMPARE(m_practice->int_Now_Answer, 0);
    m_clock->advance(1);
    // The wrong item does not come straight back; the run goes on to the next unpassed one first.
    QCOMPARE(m_practice->int_Now_Answer, 1);
    QVERIFY(!shielded());
    QVERIFY(!hook()->isVisible());
    // Lets pending events run, so that a request sent late would show up in the count below.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests().isEmpty());
}

void TestLLPractice::leftCountsUnpassed()
{
    show({Study, Look, Sky, Big, Water});
    QCOMPARE(shownNum(), u"5"_s);
    answer(u"学看天大水"_s);
    for (int item = 0; item < 2; ++item) {
        // The number of boxes differs by item even in character mode: 学习 has one, 看一看 has two.
        for (int b = 0; b < m_practice->int_Write_Num; ++b) {
            write();
            m_practice->FunConfirm();
        }
        QTRY_COMPARE(m_practice->arr_Exam_Pass[item], 1);
        QCOMPARE(hook()->currentFrame(), Face_LL_Practice::HookRight);
        m_clock->advance(Face_LL_Practice::RightWaitMs);
    }
    QCOMPARE(m_practice->int_Now_Answer, 2);
    QCOMPARE(shownNum(), u"3"_s);
}

void TestLLPractice::wrongComesBackWithWhatIsWrong()
{
    show({Country}, 2);
    answer(u"中"_s);
    for (int b = 0; b < 3; ++b) {
        write(b);
        m_practice->FunConfirm();
    }
    QTRY_COMPARE(m_practice->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_service->requests().size(), 3);
    QCOMPARE(m_practice->arr_Exam_WordPass[0], (QList<int>{1, 0, 0}));
    // Kept to show at the end that the card gets the pictures of the first attempt, not those of
    // the second.
    const QList<QImage> first = m_practice->arr_Exam_DoWordPicture[0];
    QCOMPARE(first.size(), 3);
    QVERIFY(!first[0].isNull() && !first[2].isNull());

    // The only item left comes back after the wait, with two boxes.
    m_clock->advance(Face_LL_Practice::WrongWaitMs);
    QCOMPARE(m_practice->int_Now_Answer, 0);
    QCOMPARE(m_practice->arr_Write_AssNum, (QList<int>{1, 2}));
    QCOMPARE(m_practice->str_Exam_Detail, u"中"_s + Gap + Gap + Gap + Gap);
    QCOMPARE(shownNum(), u"1"_s);

    answer(u"国人"_s);
    for (int b = 0; b < 2; ++b) {
        write(b);
        m_practice->FunConfirm();
    }
    QTRY_COMPARE(m_practice->arr_Exam_Pass[0], 1);
    const PracticeOverData data = m_practice->FunAssOverData();
    QCOMPARE(data.overnum, 1);
    QCOMPARE(data.overid, QList<int>{6});
    // 中 was right at the first attempt and gets 1; 国 and 人 were right only after a wrong one and
    // get 2, a value that FunWordPass asks again.
    QCOMPARE(data.overpassresult, (QList<QList<int>>{{1, 2, 2}}));
    QCOMPARE(data.overdonum, QList<int>{2});
    QCOMPARE(data.overwrongnum, QList<int>{1});
    // Like the pictures, these indexes are from the first attempt, when all three characters were
    // asked; the second asked only 1 and 2.
    QCOMPARE(data.overdowordnum, (QList<QList<int>>{{0, 1, 2}}));
    QCOMPARE(data.overdowordpicture, QList<QList<QImage>>{first});
    QCOMPARE(data.overpinyin, (QList<QStringList>{{u"zhōng"_s, u"guó"_s, u"rén"_s}}));
    QCOMPARE(data.entertype, 1);
    QCOMPARE(data.dodetail, 2);

    // Every item right: the run ends through the card, once.
    QVERIFY(m_events.isEmpty());
    m_clock->advance(Face_LL_Practice::RightWaitMs);
    QVERIFY(m_practice->runEnded());
    // The card is over the screen until it is done.
    QVERIFY(m_practice->sprite_AnswerOver);
    QVERIFY(m_events.isEmpty());
    // Plays the part of the card finishing. Only then does the screen send its own FunExit.
    m_practice->sprite_AnswerOver->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    // The card is not gone at once when it finishes, so the test lets the event loop run until the
    // pointer is empty.
    QTRY_VERIFY(!m_practice->sprite_AnswerOver);
    // Still on show, the screen to return to could not load: leaving asks
    // for the way back again, and never brings a card (or upload) back.
    m_key->press();
    QCOMPARE(m_events, (QStringList{u"FunExit"_s, u"FunExit"_s}));
    m_practice->FunLeave();
    QCOMPARE(m_events, (QStringList{u"FunExit"_s, u"FunExit"_s, u"FunExit"_s}));
    QVERIFY(!m_practice->sprite_AnswerOver);
    // Looks through the children as well, which would find a card that the pointer does not hold.
    QVERIFY(m_practice->findChildren<Face_LL_Practice_Over *>().isEmpty());
}

// The stand-in's own recogniser reads a horizontal stroke written with the
// pointer across the pad as 一.
void TestLLPractice::recognisedByService()
{
    // No reply is scripted here, so the service judges the strokes themselves. In character mode
    // only 一 is asked, which makes one box.
    show({{8, u"一"_s, u"一个"_s, u"yī"_s, u"gè"_s}});
    DisplayObject *pad = m_practice->sprite_HandWriting->sprite_HandWriting;
    QVERIFY(pad);
    QCOMPARE(m_practice->sprite_HandWriting->int_Size, Face_LL_Practice::PenSize);
    QCOMPARE(m_practice->sprite_HandWriting->num_Show_Height, ShowHeight);
    // The points are given in the pad's own coordinates and turned into stage coordinates, so the
    // stroke lands on the pad wherever the screen puts it and however it is scaled.
    const QPointF from = pad->localToStage({170, 760});
    const QPointF to = pad->localToStage({470, 760});
    m_stage->pointerDown(from);
    // Sixty small moves from end to end, every third one a unit lower, so the line is nearly but
    // not perfectly flat.
    for (int step = 1; step <= 60; ++step)
        m_stage->pointerMove(from + (to - from) * step / 60.0 + QPointF(0, step % 3 == 0 ? 1 : 0));
    m_stage->pointerUp(to);
    QCOMPARE(m_practice->sprite_HandWriting->arr_Gestures_Point_All->size(), 1);
    tap(m_practice->part(u"mc_YesBtn"_s));
    QTRY_COMPARE(m_practice->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_practice->arr_Exam_Pass[0], 1);
    QCOMPARE(hook()->currentFrame(), Face_LL_Practice::HookRight);
}

// Left while the recogniser is out: the late answer changes nothing, nothing
// is judged, and the run set stays as it was.
void TestLLPractice::leavingBeforeVerdictChangesNothing()
{
    // The reply is held back so that the run can be left between the request and the verdict.
    m_service->scriptPath(RecognizerPath,
                          StandInReply::raw(TestSupport::recognizerReply(u"学"_s), "text/plain").delayed(300));
    show({Study, Look});
    const QList<int> passBefore = V::LL_Exam_Pass;
    const QList<QList<int>> recordBefore = V::LL_Exam_PassResult;
    write();
    // 学习 has one box in character mode, so this already starts the judging. The second confirm
    // comes while it runs and has no effect: the service still sees one request.
    m_practice->FunConfirm();
    m_practice->FunConfirm();
    QVERIFY(shielded());
    m_key->press();
    QVERIFY(m_practice->runEnded());
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QCOMPARE(m_practice->FunAssOverData().overnum, 0);
    QVERIFY(!m_practice->promptRunning());
    // Leaving does not call the request back; it reaches the service, and its reply comes to a run
    // that has ended.
    QTRY_COMPARE(m_service->requests().size(), 1);
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(m_practice->arr_Exam_DoNum, (QList<int>{0, 0}));
    // Still the starting state: 学 is open, and 习 was never asked.
    QCOMPARE(m_practice->arr_Exam_WordPass[0], (QList<int>{0, 1}));
    // Goes past both the replay wait and the verdict wait, so a timer left running would show as a
    // new item or a second event.
    m_clock->advance(Face_LL_Practice::ReplayMs + Face_LL_Practice::WrongWaitMs);
    QCOMPARE(m_practice->int_Now_Answer, 0);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QCOMPARE(V::LL_Exam_Pass, passBefore);
    QCOMPARE(V::LL_Exam_PassResult, recordBefore);
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().first().path, RecognizerPath);
}

void TestLLPractice::emptyRunSetEndsAtOnce()
{
    Word other = Study;
    // The only item is neither unpassed nor passed, so the run is empty although the set is not.
    other.pass = 2;
    show({other});
    QCOMPARE(m_practice->int_Exam_Num, 0);
    // With nothing to run there is no card either: the exit comes during showing, and no prompt is
    // played.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests().isEmpty());
    QVERIFY(TestSoundChannel::played().isEmpty());
}

void TestLLPractice::secondsCountUntilTheEnd()
{
    show({Study});
    m_clock->advance(3000);
    QCOMPARE(m_practice->int_Use_Time, 3);
    write();
    // Set after the stroke but before the confirm that sends it, which is early enough.
    answer(u"学"_s);
    m_practice->FunConfirm();
    QTRY_COMPARE(m_practice->arr_Exam_Pass[0], 1);
    m_clock->advance(Face_LL_Practice::RightWaitMs);
    QVERIFY(m_practice->runEnded());
    QCOMPARE(m_practice->FunAssOverData().usetime, m_practice->int_Use_Time);
    const int counted = m_practice->int_Use_Time;
    // The seconds stop with the run, so the time on the card and the counter stay the same
    // afterwards.
    m_clock->advance(5000);
    QCOMPARE(m_practice->int_Use_Time, counted);
}

// --- the prompt ---------------------------------------------------------------------

void TestLLPractice::promptOrder_data()
{
    // The prompt is the phrase, the linking sound, then the character. A recording whose state is
    // not 1 is skipped, but the linking sound is still played: without the phrase, the prompt
    // starts with it.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wordState");
    QTest::addColumn<int>("wordsState");
    QTest::addColumn<QByteArrayList>("played");
    const QByteArray words = u"words 学习"_s.toUtf8();
    const QByteArray word = u"word 学"_s.toUtf8();
    const QByteArray link = Sound::fromLibrary(u"ll_Sound_De"_s).bytes();
    QTest::newRow("character mode") << 1 << 1 << 1 << QByteArrayList{words, link, word};
    QTest::newRow("character given up") << 1 << 2 << 1 << QByteArrayList{words, link};
    QTest::newRow("phrase not loaded") << 1 << 1 << 0 << QByteArrayList{link, word};
    // Phrase mode asks for the whole phrase, so the phrase alone is played.
    QTest::newRow("phrase mode") << 2 << 1 << 1 << QByteArrayList{words};
}

void TestLLPractice::promptOrder()
{
    QFETCH(int, mode);
    QFETCH(int, wordState);
    QFETCH(int, wordsState);
    QFETCH(QByteArrayList, played);
    QVERIFY2(!Sound::fromLibrary(u"ll_Sound_De"_s).isNull(), "the built-in linking sound is built");
    // show() is not used here, since it would set every state back to loaded; the two states are
    // changed between filling the set and showing the screen.
    fillRunSet({Study});
    V::LL_Exam_WordSound_Success = {wordState};
    V::LL_Exam_WordsSound_Success = {wordsState};
    V::LL_StudyDetail = mode;
    m_practice = showScreen(new Face_LL_Practice, 1);
    auto *icon = m_practice->part<MovieClip>(u"mc_Message.mc_Sound"_s);
    QVERIFY(icon->isPlaying());
    // Each sound is ended by hand, and the next one starts only after the event loop has run. With
    // three expected sounds the loop goes round three times.
    for (int i = 0; i < played.size(); ++i) {
        QVERIFY(TestSoundChannel::playing());
        TestSoundChannel::playing()->end();
        QVERIFY(TestSupport::settle());
    }
    QVERIFY(!TestSoundChannel::playing());
    QCOMPARE(playedBytes(), played);
    // The icon moves for as long as the prompt plays and comes to rest on its "on" frame between
    // replays.
    QCOMPARE(icon->currentFrame(), Face_LL_Practice::SoundOn);
    QVERIFY(!icon->isPlaying());
}

void TestLLPractice::promptReplaysAndStops()
{
    // In phrase mode the prompt is a single sound, so each playing adds exactly one to the count.
    Face_LL_Practice *practice = show({Study, Look}, 2);
    QCOMPARE(TestSoundChannel::played().size(), 1);
    TestSoundChannel::playing()->end();
    QVERIFY(TestSupport::settle());
    // The replay wait is counted from the end of the prompt, not from its start.
    m_clock->advance(Face_LL_Practice::ReplayMs - 1);
    QCOMPARE(TestSoundChannel::played().size(), 1);
    m_clock->advance(1);
    QCOMPARE(TestSoundChannel::played().size(), 2);

    // A tap on the sound button starts it over.
    practice->FunTapSound();
    QCOMPARE(TestSoundChannel::played().size(), 3);
    // The second playing is cut off by the tap: its channel is either gone or no longer playing.
    QVERIFY(!TestSoundChannel::played()[1] || !TestSoundChannel::played()[1]->isPlaying());

    // Judging stops it, and no replay comes while judging.
    for (int b = 0; b < 2; ++b)
        practice->FunConfirm();
    QVERIFY(!TestSoundChannel::playing());
    QVERIFY(!practice->promptRunning());
    m_clock->advance(Face_LL_Practice::WrongWaitMs - 1);
    QCOMPARE(TestSoundChannel::played().size(), 3);
    // The next item plays its own.
    m_clock->advance(1);
    // The fourth playing, the first one of the new item; the count is still 4 at the end.
    QCOMPARE(practice->int_Now_Answer, 1);
    QCOMPARE(TestSoundChannel::sounds().last().bytes(), u"words 看一看"_s.toUtf8());

    // Ending the run stops the prompt and every wait.
    TestSoundChannel::playing()->end();
    QVERIFY(TestSupport::settle());
    practice->FunLeave();
    m_clock->advance(Face_LL_Practice::ReplayMs * 2);
    QCOMPARE(TestSoundChannel::played().size(), 4);
    // No timer is left at all, so the seconds, the replay and the verdict wait have all been
    // stopped.
    QCOMPARE(m_clock->pendingTimers(), 0);
}

// --- switches -----------------------------------------------------------------------

void TestLLPractice::switches_data()
{
    // The switches are never both off: turning one off while the other is already off turns that
    // one on. No row starts with both off.
    QTest::addColumn<int>("sound");
    QTest::addColumn<int>("pinyin");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<int>("soundAfter");
    QTest::addColumn<int>("pinyinAfter");
    QTest::newRow("prompt off") << 1 << 1 << u"mc_Has_PlaySound"_s << 0 << 1;
    // From 1 and 0, switching the prompt off would leave the learner without sound or readings, so
    // the readings come on: 0 and 1.
    QTest::newRow("prompt off, readings come") << 1 << 0 << u"mc_Has_PlaySound"_s << 0 << 1;
    QTest::newRow("prompt on") << 0 << 1 << u"mc_Has_PlaySound"_s << 1 << 1;
    QTest::newRow("readings off") << 1 << 1 << u"mc_Has_ShowPinyin"_s << 1 << 0;
    QTest::newRow("readings off, prompt comes") << 0 << 1 << u"mc_Has_ShowPinyin"_s << 1 << 0;
    QTest::newRow("readings on") << 1 << 0 << u"mc_Has_ShowPinyin"_s << 1 << 1;
}

void TestLLPractice::switches()
{
    QFETCH(int, sound);
    QFETCH(int, pinyin);
    QFETCH(QString, tapped);
    QFETCH(int, soundAfter);
    QFETCH(int, pinyinAfter);
    // Set before the screen is shown, over the values from init, as the screen takes its starting
    // state from them.
    V::LL_HasPlay_Sound = sound;
    V::LL_HasShow_Pinyin = pinyin;
    show({Study});
    const int playedBefore = int(TestSoundChannel::played().size());
    // With the prompt on, showing the screen plays the first sound once; with it off, nothing is
    // played. The count therefore equals the switch.
    QCOMPARE(playedBefore, sound);
    tap(m_practice->part(u"mc_Message."_s + tapped));

    QCOMPARE(V::LL_HasPlay_Sound, soundAfter);
    QCOMPARE(V::LL_HasShow_Pinyin, pinyinAfter);
    QCOMPARE(boxText(0, u"txt_Pinyin"_s), pinyinAfter == 1 ? u"xué"_s : QString());
    QCOMPARE(m_practice->promptRunning(), soundAfter == 1);
    // Only a change from off to on starts a new playing. In "readings off", the prompt was on
    // already and is not started over, so the count stays at 1.
    QCOMPARE(int(TestSoundChannel::played().size()), playedBefore + (soundAfter > sound ? 1 : 0));
    auto *icon = m_practice->part<MovieClip>(u"mc_Message.mc_Sound"_s);
    if (soundAfter == 0)
        QCOMPARE(icon->currentFrame(), Face_LL_Practice::SoundOff);

    // One request carries both values, even when one tap has changed both switches.
    QTRY_COMPARE(m_service->requests(u"user.DX_SetTxVoice"_s).size(), 1);
    const RecordedRequest stored = m_service->requests(u"user.DX_SetTxVoice"_s).first();
    QCOMPARE(TestSupport::field(stored, u"spinyin"_s), QString::number(pinyinAfter));
    QCOMPARE(TestSupport::field(stored, u"svoice"_s), QString::number(soundAfter));

    // Each switch comes to rest on its frame.
    TestSupport::frames(m_stage.get(), 12);
    const auto rest = [](int on) { return on == 1 ? Face_LL_Practice::SwitchOn : Face_LL_Practice::SwitchOff; };
    QCOMPARE(m_practice->part<MovieClip>(u"mc_Message.mc_Has_PlaySound"_s)->currentFrame(), rest(soundAfter));
    QCOMPARE(m_practice->part<MovieClip>(u"mc_Message.mc_Has_ShowPinyin"_s)->currentFrame(), rest(pinyinAfter));
}

// The test class is declared in this source with Q_OBJECT, so its moc output is included at the
// end, where the full class is known.
QUELVA_TEST_MAIN(TestLLPractice)
#include "tst_ll_practice.moc"
