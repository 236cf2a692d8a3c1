// The idiom drill: reading an item's blanks and fillings (faulty ones
// included), the rule by which a box picks the filling it follows, the boxes
// over the idiom line, writing judged by the recogniser over loopback, the
// wrong verdict that reveals and leads through the wrong boxes, the hint,
// clearing and tapping boxes, the countdown, leaving, and one card per run.
#include "Language/ChengYuItem.h"
#include "Language/Face/Face_L_ChengYu.h"
#include "Language/Face/Face_L_ChengYu_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Data.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestDevices.h"
#include "support/ExamItems.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// The stage height for these tests. showsIdiomWithBoxes() passes the same constant to the drill's
// layout functions, so the stage and the expected positions change together.
constexpr double ShowHeight = 1100;
const QString RecognizerPath = StandInService::recognizerPath();

// One exam item as the drill is given it. word holds the fillings split by "|", idiom the whole
// idiom, places the blanks as digits counted from 0. The order differs from
// ChengYuItem::FunRead(), which takes idiom, places, word.
struct Item
{
    QString word, idiom, places;
};

// Turns the short Items into exam entries, leaving the fourth field empty. The items' ids follow
// their place in the list: the cards below name the first t0 and the second t1.
void fill(const QList<Item> &items)
{
    QList<TestSupport::ExamItem> exam;
    for (const Item &item : items)
        exam.append({item.word, item.idiom, item.places, {}});
    TestSupport::fillExam(3, exam);
}

// Places "13" of 一心一意 are 心 and 意, two boxes expecting different characters.
const Item OneHeart{QStringLiteral("心意"), QStringLiteral("一心一意"), QStringLiteral("13")};
// Two fillings: 和丽 completes 风和日丽 and 和暖 completes 风和日暖. They share the first box, so only the
// second box tells them apart.
const Item MildWind{QStringLiteral("和丽|和暖"), QStringLiteral("风和日丽"), QStringLiteral("13")};
// Both blanks expect 十, which tapEmptiesBoxesOfSameCharacter() relies on.
const Item TenFull{QStringLiteral("十十"), QStringLiteral("十全十美"), QStringLiteral("02")};

// A recogniser answer with one guess per character, best first. The drill looks at two guesses, so
// "心意" satisfies a box expecting either character, while in "禾木和" the 和 comes too late to count.
StandInReply recognised(const QString &candidates)
{
    return StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain");
}

} // namespace

// Tests the parsing and judging rules on ChengYuItem alone first, then the same rules through the
// real screen. In the screen tests the timers move by the test clock, but the recogniser's replies
// come through the event loop: hence advance() for pauses and QTRY for verdicts.
class TestChengYu : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsItem_data();
    void readsItem();
    void followedFilling_data();
    void followedFilling();

    void showsIdiomWithBoxes();
    void rightRunPassesEachItemOnce();
    void wrongVerdictRevealsAndLeadsThroughWrongBoxes();
    void otherFillingFollowedIntoHint();
    void hintBeforeWritingKeepsNoPicture();
    void tapEmptiesBoxesOfSameCharacter();
    void clearStepsBackOneBox();
    void countdownStopsAtZero();
    void unanswerableItemsSkipped();
    void runWithoutItems_data();
    void runWithoutItems();
    void backKeyMidItemOpensOneCard();
    void leftBeforeAnyPassSendsNothing();
    void removedWhileJudgingStopsEverything();

private:
    // Fills the exam before making the screen, whose constructor is given no items, and leaves the
    // new screen in m_drill.
    Face_L_ChengYu *show(const QList<Item> &items);
    // Draws on the pad without confirming, which clearStepsBackOneBox() needs. The shape of the
    // stroke does not matter, as the scripted reply decides what was recognised.
    void write();
    // Writes the current box and confirms it.
    void writeBox() { write(); m_drill->FunConfirmWriting(); }
    // The verdict mark over the line: frame 3 while the written boxes are being judged, 1 when the
    // item is right, 2 when it is wrong.
    MovieClip *mark() const;
    // The frame of a box: 1 for the current box, 2 for one not yet reached, 3 for a wrong one that
    // is not current. Null when there is no such box.
    MovieClip *boxFrame(int box) const;
    // Needs a box that exists, as hint() does: neither checks for the null that value() gives
    // outside the list.
    bool masked(int box) const;
    // The clip that shows a box's answer after a reveal; its txt_Word holds the character.
    DisplayObject *hint(int box) const;
    // Runs out the wait between a passed item and what follows it. Call it only once
    // timer_NextExam_Waiting is running: time advanced earlier is not counted towards that wait.
    void pause() { m_clock->advance(Face_L_ChengYu::PauseMs); }
    void pressCardOk() { pressOk(m_drill->sprite_AnswerOver); }

    // A QPointer, so it turns null if the screen is destroyed and does not dangle between tests.
    QPointer<Face_L_ChengYu> m_drill;
};

void TestChengYu::initTestCase()
{
    // Puts the drill's timers on a clock that moves only by advance(), so a minute's countdown
    // takes no real time.
    initScreens(TestSupport::Device::Clock);
}

// Qt Test runs this before each data row too, so the rows that only parse an item also get a stage
// and a service.
void TestChengYu::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
}

void TestChengYu::cleanup()
{
    // The screen goes before the service it sends its writing to. m_drill is null here after the
    // tests that make no screen.
    tearDownStage(m_drill);
    stopService();
}

Face_L_ChengYu *TestChengYu::show(const QList<Item> &items)
{
    fill(items);
    m_drill = showScreen(new Face_L_ChengYu);
    return m_drill;
}

void TestChengYu::write()
{
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    QVERIFY(pad);
    TestSupport::stroke(pad, {{200, 600}, {240, 600}, {300, 602}});
}

MovieClip *TestChengYu::mark() const
{
    return qobject_cast<MovieClip *>(m_drill->part(QStringLiteral("mc_Detail.mc_Hook")));
}

MovieClip *TestChengYu::boxFrame(int box) const
{
    DisplayObject *clip = m_drill->arr_Show_WordBox.value(box);
    return clip ? clip->child<MovieClip>(QStringLiteral("mc_Box")) : nullptr;
}

bool TestChengYu::masked(int box) const
{
    return m_drill->arr_Show_WordBox.value(box)->childByName(QStringLiteral("mc_Mask"))->isVisible();
}

DisplayObject *TestChengYu::hint(int box) const
{
    return m_drill->arr_Show_WordBox.value(box)->childByName(QStringLiteral("mc_Tips_Words"));
}


// --- the item's fields ----------------------------------------------------------

void TestChengYu::readsItem_data()
{
    // The first three columns are the raw fields, the rest what must be read from them. blanks are
    // places in the idiom, boxPlaces are places in the displayed line. A blank takes two cells
    // there, so a box moves right by one for each blank before it: blanks 1 and 3 give boxes at 1
    // and 3 + 1 = 4.
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("blanks");
    QTest::addColumn<QList<int>>("boxPlaces");
    QTest::addColumn<QStringList>("fillings");   // each joined
    QTest::addColumn<QString>("display");

    // Two ideographic spaces, the room one blank takes in the displayed line.
    const QString two = QStringLiteral("\u3000\u3000");
    // Digits 1 and 3 take 上 and 下 out of 七上八下. The second filling is kept as given, though 七手八脚 is
    // another idiom.
    QTest::newRow("blanks 1 and 3, two fillings")
        << QStringLiteral("七上八下") << QStringLiteral("13") << QStringLiteral("上下|手脚") << QList<int>{1, 3}
        << QList<int>{1, 4} << QStringList{QStringLiteral("上下"), QStringLiteral("手脚")}
        << QStringLiteral("七") + two + QStringLiteral("八") + two;
    // No blank stands before this one, so its box place equals its place in the idiom.
    QTest::newRow("one blank") << QStringLiteral("守株待兔") << QStringLiteral("3") << QStringLiteral("兔")
                               << QList<int>{3} << QList<int>{3} << QStringList{QStringLiteral("兔")}
                               << QStringLiteral("守株待") + two;
    // A digit and the character at the same position belong together: 3 goes with 意 and 1 with 心.
    // Sorting the blanks to 1, 3 must therefore reorder the filling to 心意 as well.
    QTest::newRow("digits out of order keep their characters")
        << QStringLiteral("一心一意") << QStringLiteral("31") << QStringLiteral("意心") << QList<int>{1, 3}
        << QList<int>{1, 4} << QStringList{QStringLiteral("心意")} << QStringLiteral("一") + two + QStringLiteral("一") + two;
    // The idiom's places run from 0 to 3. The 9 goes together with its character 意, which leaves
    // one blank and a filling of one character.
    QTest::newRow("digit past the idiom dropped")
        << QStringLiteral("一心一意") << QStringLiteral("19") << QStringLiteral("心意") << QList<int>{1} << QList<int>{1}
        << QStringList{QStringLiteral("心")} << QStringLiteral("一") + two + QStringLiteral("一意");
    // Of "1x1" only the first 1 makes a blank; a second box on the same character would have
    // nothing of its own to show.
    QTest::newRow("repeated and stray digits dropped")
        << QStringLiteral("一心一意") << QStringLiteral("1x1") << QStringLiteral("心心") << QList<int>{1} << QList<int>{1}
        << QStringList{QStringLiteral("心")} << QStringLiteral("一") + two + QStringLiteral("一意");
    // One character cannot fill two blanks, so the first filling is taken from the idiom itself,
    // 心意. The second filling gets no such help and stays in the list empty, so the numbers of the
    // fillings do not shift.
    QTest::newRow("short first filling falls back on the idiom")
        << QStringLiteral("一心一意") << QStringLiteral("13") << QStringLiteral("心|") << QList<int>{1, 3} << QList<int>{1, 4}
        << QStringList{QStringLiteral("心意"), QString()} << QStringLiteral("一") + two + QStringLiteral("一") + two;
    // With no word field the idiom's own characters at 1 and 3 become filling 0, so the item can
    // still be played.
    QTest::newRow("no fillings at all") << QStringLiteral("画蛇添足") << QStringLiteral("13") << QString()
                                        << QList<int>{1, 3} << QList<int>{1, 4} << QStringList{QStringLiteral("蛇足")}
                                        << QStringLiteral("画") + two + QStringLiteral("添") + two;
    // With no characters there is no valid place, so the item has no blanks and is not playable.
    // The list of fillings still holds one entry, an empty one.
    QTest::newRow("empty idiom") << QString() << QStringLiteral("13") << QStringLiteral("心意") << QList<int>{}
                                 << QList<int>{} << QStringList{QString()} << QString();
    // A whole idiom with nothing to write: the line shows it unchanged, but the item is not
    // playable.
    QTest::newRow("no blanks") << QStringLiteral("一心一意") << QString() << QStringLiteral("心意") << QList<int>{}
                               << QList<int>{} << QStringList{QString()} << QStringLiteral("一心一意");
}

void TestChengYu::readsItem()
{
    QFETCH(QString, idiom);
    QFETCH(QString, places);
    QFETCH(QString, word);
    QFETCH(QList<int>, blanks);
    QFETCH(QList<int>, boxPlaces);
    QFETCH(QStringList, fillings);
    QFETCH(QString, display);
    const ChengYuItem item = ChengYuItem::FunRead(idiom, places, word);
    QCOMPARE(item.places, blanks);
    // Playable means having at least one blank; the drill skips the items that have none.
    QCOMPARE(item.playable(), !blanks.isEmpty());
    QList<int> at;
    // Asked by box number, counted from 0 along the sorted blanks, not by place in the idiom.
    for (int b = 0; b < item.blanks(); ++b)
        at << item.FunBoxPlace(b);
    QCOMPARE(at, boxPlaces);
    QStringList joined;
    // A filling is a list with one string per box; joined, it compares with the short form in the
    // table.
    for (const QStringList &filling : item.fillings)
        joined << filling.join(QString());
    QCOMPARE(joined, fillings);
    QCOMPARE(item.FunDisplayText(), display);
    // Along the first filling the idiom comes back whole.
    QCOMPARE(item.FunCompleted(0), idiom);
}

void TestChengYu::followedFilling_data()
{
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("revealed");
    QTest::addColumn<QStringList>("writings");   // "box:candidates", in reply order
    QTest::addColumn<QList<int>>("followed");    // after each reply; -1 the box is wrong

    // 风和日丽 and 风和日暖 share 和; 山清水秀 and 山明水秀 share 秀.
    const QString mild = QStringLiteral("和丽|和暖");
    const QString hills = QStringLiteral("清秀|明秀");
    // 和 is in both fillings, so it stays with filling 0 without settling anything. 暖 then fits
    // filling 1 alone and moves the choice there.
    QTest::newRow("shared first box leaves the choice open")
        << QStringLiteral("风和日丽") << mild << false << QStringList{QStringLiteral("0:和"), QStringLiteral("1:暖")}
        << QList<int>{0, 1};
    // The same start, but 丽 belongs to filling 0, so the choice never moves.
    QTest::newRow("own idiom along both boxes")
        << QStringLiteral("风和日丽") << mild << false << QStringList{QStringLiteral("0:和"), QStringLiteral("1:丽")}
        << QList<int>{0, 0};
    // 丽 is in filling 0 alone and settles the choice at once; the shared 和 then fits it as well.
    QTest::newRow("own unshared character closes the choice")
        << QStringLiteral("风和日丽") << mild << false << QStringList{QStringLiteral("1:丽"), QStringLiteral("0:和")}
        << QList<int>{0, 0};
    // 清 is in filling 0 alone and 秀 in both, so both replies stay with filling 0.
    QTest::newRow("closed: the other filling is wrong now")
        << QStringLiteral("山清水秀") << hills << false << QStringList{QStringLiteral("0:清"), QStringLiteral("1:秀")}
        << QList<int>{0, 0};
    // 明 moves the choice to filling 1. The shared 秀 must then count for the filling already
    // followed, not for the first one that has it.
    QTest::newRow("other idiom's character follows it")
        << QStringLiteral("山清水秀") << hills << false << QStringList{QStringLiteral("0:明"), QStringLiteral("1:秀")}
        << QList<int>{1, 1};
    // 秀 is provisionally counted for filling 0. As filling 1 has it too, 明 may still move the
    // choice, and the box judged earlier remains right.
    QTest::newRow("shared box judged first, then the other idiom")
        << QStringLiteral("山清水秀") << hills << false << QStringList{QStringLiteral("1:秀"), QStringLiteral("0:明")}
        << QList<int>{0, 1};
    // The same box is judged twice. 和 is in filling 0 alone and settles the choice, so 煦, found
    // only in filling 1, is wrong.
    QTest::newRow("the other idiom's last box after the own first")
        << QStringLiteral("风和日丽") << QStringLiteral("和丽|煦丽") << false
        << QStringList{QStringLiteral("0:和"), QStringLiteral("0:煦")} << QList<int>{0, -1};
    // The same writings as the first row, but after a reveal the choice is closed from the start:
    // the pupil has been shown filling 0, so 暖 no longer fits.
    QTest::newRow("revealed: only the followed filling")
        << QStringLiteral("风和日丽") << mild << true << QStringList{QStringLiteral("0:和"), QStringLiteral("1:暖")}
        << QList<int>{0, -1};
    // 和 is the second guess of two and is still accepted.
    QTest::newRow("second candidate counts") << QStringLiteral("风和日丽") << mild << false
                                             << QStringList{QStringLiteral("0:禾和")} << QList<int>{0};
    // Here 和 is the third guess, one past the limit, so the box is wrong.
    QTest::newRow("third candidate does not") << QStringLiteral("风和日丽") << mild << false
                                              << QStringList{QStringLiteral("0:禾木和")} << QList<int>{-1};
    // An empty answer from the recogniser counts as a wrong writing; it is not ignored.
    QTest::newRow("nothing recognised") << QStringLiteral("风和日丽") << mild << false
                                        << QStringList{QStringLiteral("0:")} << QList<int>{-1};
    // Filling 1 has a character for box 0 only. Once 明 has chosen it, nothing fits box 1, not even
    // the 秀 that filling 0 has there.
    QTest::newRow("a short filling fits no box it lacks")
        << QStringLiteral("山清水秀") << QStringLiteral("清秀|明") << false
        << QStringList{QStringLiteral("0:明"), QStringLiteral("1:秀")} << QList<int>{1, -1};
}

// Replays a series of replies without the screen, carrying the box states and the followed filling
// from one reply to the next. Places are fixed at "13", so box 0 is the second character and box 1
// the fourth.
void TestChengYu::followedFilling()
{
    QFETCH(QString, idiom);
    QFETCH(QString, word);
    QFETCH(bool, revealed);
    QFETCH(QStringList, writings);
    QFETCH(QList<int>, followed);
    const ChengYuItem item = ChengYuItem::FunRead(idiom, QStringLiteral("13"), word);
    QList<int> states(item.blanks(), Face_L_ChengYu::BoxWaiting);
    // Filling 0, the idiom's own, is followed until a reply moves the choice.
    int now = 0;
    QList<int> seen;
    for (const QString &writing : writings) {
        const int box = writing.section(u':', 0, 0).toInt();
        const QStringList candidates = DrillView::FunCharacters(writing.section(u':', 1));
        // Asked before the new verdict is stored, so the choice depends on the boxes judged so far
        // and not on the reply in hand.
        const bool open = item.FunFillingOpen(states, revealed);
        const int verdict = item.FunJudge(box, candidates, open, now);
        // A wrong writing must not overwrite the followed filling with -1; the next reply is still
        // judged against the last one that fitted.
        if (verdict >= 0)
            now = verdict;
        states[box] = verdict >= 0 ? Face_L_ChengYu::BoxRight : Face_L_ChengYu::BoxWrong;
        seen << verdict;
    }
    QCOMPARE(seen, followed);
}

// --- the drill ------------------------------------------------------------------

void TestChengYu::showsIdiomWithBoxes()
{
    show({OneHeart, TenFull});
    QCOMPARE(m_drill->sprite_Top->str_Title_Name, QStringLiteral("成语练习"));
    QCOMPARE(m_drill->int_Show_WordBox_Num, 2);
    QCOMPARE(m_drill->arr_Show_Word, (QStringList{QStringLiteral("心"), QStringLiteral("意")}));
    // The box places in the displayed line, not the blanks 1 and 3 of the idiom.
    QCOMPARE(m_drill->arr_Show_WordBox_Place, (QList<int>{1, 4}));
    // A cell is 46.4 wide and the boxes start from 48.4: place 1 gives 48.4 + 46.4 = 94.8, place 4
    // gives 48.4 + 185.6 = 234.
    QCOMPARE(m_drill->arr_Show_WordBox[0]->x(), 94.8);
    QCOMPARE(m_drill->arr_Show_WordBox[1]->x(), 234.0);
    auto *line = qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Detail.mc_Show.txt_Detail")));
    // Two characters kept plus two blanks of two spaces each.
    QCOMPARE(line->text().size(), 6);
    QCOMPARE(line->text(), QStringLiteral("一\u3000\u3000一\u3000\u3000"));
    // The line is centred across the canvas.
    DisplayObject *holder = m_drill->part(QStringLiteral("mc_Detail.mc_Show"));
    // Equal margins on a canvas 640 wide: twice the left margin plus the field's width makes up
    // the whole.
    QCOMPARE(holder->x() * 2 + line->fieldWidth(), 640.0);
    QCOMPARE(m_drill->part(QStringLiteral("mc_Detail"))->y(), Face_L_ChengYu::FunLineY(ShowHeight));
    // The first box is the current one; the other is masked; no hint, no mark, no cover.
    QCOMPARE(boxFrame(0)->currentFrame(), 1);
    QVERIFY(!masked(0));
    QCOMPARE(boxFrame(1)->currentFrame(), 2);
    QVERIFY(masked(1));
    QVERIFY(!hint(0)->isVisible() && !hint(1)->isVisible());
    QVERIFY(!mark()->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // Counts the items that can be played, two here; unanswerableItemsSkipped() shows that the
    // others are left out.
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_New_Num")))->text(),
             QStringLiteral("2"));
    QCOMPARE(m_drill->int_Countdown_Time, 60);
    // The writing frame under the line, square, centred across the canvas.
    DisplayObject *frame = m_drill->part(QStringLiteral("mc_Box"));
    // Both corners are mapped to the stage, so any scale on the frame is included in the size
    // compared.
    const QRectF area(frame->localToStage(frame->bounds().topLeft()), frame->localToStage(frame->bounds().bottomRight()));
    // The drawn outline may differ a little from the computed square, hence the tolerances of 4 on
    // the width and 2 on the centre.
    QVERIFY(qAbs(area.width() - Face_L_ChengYu::FunFrameSide(ShowHeight)) < 4);
    QVERIFY(qAbs(area.center().x() - 320) < 2);
    QVERIFY(qAbs(area.center().y() - Face_L_ChengYu::FunFrameCentreY(ShowHeight)) < 2);
}

void TestChengYu::rightRunPassesEachItemOnce()
{
    // The recogniser's two best guesses hold both blank characters.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心意")));
    // A box accepts either of two guesses, so this one reply passes all four boxes of the two
    // items, in whichever order they expect 心 and 意.
    show({OneHeart, {QStringLiteral("意心"), QStringLiteral("心满意足"), QStringLiteral("02")}});
    writeBox();
    // Read before the event loop can deliver the reply: the writing has been sent but not judged.
    QCOMPARE(m_drill->arr_Show_WriteResult[0], int(Face_L_ChengYu::BoxWaiting));
    // The drill moves to the next box without waiting for the verdict, so the pupil can write
    // ahead of the recogniser.
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    // One box left empty: no cover yet.
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    writeBox();
    // One past the last box: there is nothing left to write.
    QCOMPARE(m_drill->int_Now_WriteNum, 2);
    QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    QCOMPARE(mark()->currentFrame(), 3);
    QTRY_COMPARE(mark()->currentFrame(), 1);
    // 1 stands for right without a reveal; after a wrong verdict or a hint this result is 2.
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 1);
    // The pictures of the pupil's writing are kept with the item for the closing card.
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], m_drill->arr_Show_WritePicture);
    QVERIFY(!m_drill->arr_Exam_User_Answer[0][1].isNull());
    QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    pause();
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    writeBox();
    writeBox();
    // The verdict comes over loopback, so wait until it has started the pause; only then does
    // advancing the clock end it.
    QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
    pause();
    QVERIFY(m_drill->sprite_AnswerOver);
    // Handwritten marks can be turned: nothing goes up before OK.
    QVERIFY(m_events.isEmpty());
    // One entry per item, in item order. examuseranswernum is the number of the filling followed,
    // 0 being the idiom's own.
    const ChengYuOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.examuserdonum, (QList<int>{1, 1}));
    QCOMPARE(data.examuserwrongnum, (QList<int>{0, 0}));
    QCOMPARE(data.examuserpass, (QList<int>{1, 1}));
    QCOMPARE(data.examuseranswernum, (QList<int>{0, 0}));
    pressCardOk();
    // The result goes up before the screen is left, and OK triggers both.
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QCOMPARE(m_drill->obj_AnswerResult->exampass, (QList<int>{1, 1}));
}

void TestChengYu::wrongVerdictRevealsAndLeadsThroughWrongBoxes()
{
    // Neither guess is 心 or 意, so both boxes come back wrong.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("一二")));
    show({OneHeart, TenFull});
    writeBox();
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 2);
    // The cover that blocked input during judging is lifted again, since the wrong boxes have to
    // be rewritten.
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // False from the reveal until the item starts a new round; the last check of this test sees it
    // true again.
    QVERIFY(!m_drill->boo_JugeWrite_Result);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
    // The reveal kept both pictures and shows the answer in every box.
    QVERIFY(!m_drill->arr_Exam_User_Answer[0][0].isNull() && !m_drill->arr_Exam_User_Answer[0][1].isNull());
    // Kept to compare with after the corrections, which draw new pictures in the same boxes.
    const QImage firstPicture = m_drill->arr_Exam_User_Answer[0][0];
    for (int b = 0; b < 2; ++b) {
        QVERIFY(hint(b)->isVisible());
        QCOMPARE(hint(b)->child<TextField>(QStringLiteral("txt_Word"))->text(), m_drill->arr_Show_Word[b]);
    }
    // Led to the first wrong box; the other wrong box stands out unmasked.
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    QCOMPARE(boxFrame(0)->currentFrame(), 1);
    QCOMPARE(boxFrame(1)->currentFrame(), 3);
    QVERIFY(!masked(1));

    // Replaces the earlier script. Both earlier verdicts are in by now, so no outstanding writing
    // can pick up the new answer.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心")));
    writeBox();
    // Box 1 is still wrong: the next verdict leads there.
    QTRY_COMPARE(m_drill->int_Now_WriteNum, 1);
    // 2 is a right box and 3 a wrong one; 0 is an empty box and 1 a box waiting for its reply.
    QCOMPARE(m_drill->arr_Show_WriteResult, (QList<int>{2, 3}));
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("意")));
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 1);
    // 2 marks a pass after a reveal, as against 1 in rightRunPassesEachItemOnce().
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    // The item counts as done once and wrong once: the rewriting after the reveal adds to neither.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    // Later writings do not replace what the first reveal kept.
    QCOMPARE(m_drill->arr_Exam_User_Answer[0][0], firstPicture);
    pause();
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    // Passed after a reveal: it comes back after the last item.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("十")));
    writeBox();
    writeBox();
    QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
    pause();
    // Back to the first item instead of the closing card, because it has not yet been passed
    // without help.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QVERIFY(!m_drill->sprite_AnswerOver);
    QVERIFY(m_drill->boo_JugeWrite_Result);
}

void TestChengYu::otherFillingFollowedIntoHint()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("和")));
    show({MildWind});
    writeBox();
    // Wait for this verdict before changing the script, or the first writing might be answered
    // with the second reply.
    QTRY_COMPARE(m_drill->arr_Show_WriteResult[0], int(Face_L_ChengYu::BoxRight));
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("暖")));
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 1);
    // The followed filling is stored with the item, so the card can later complete the idiom the
    // pupil chose.
    QCOMPARE(m_drill->arr_Exam_User_AnswerNum[0], 1);
    pause();
    m_drill->FunExit();
    Face_L_ChengYu_Over *card = m_drill->sprite_AnswerOver;
    QVERIFY(card);
    // The card lists the idiom as written, 风和日暖, not the item's own 风和日丽.
    QCOMPARE(card->arr_Exam_Words, QStringList{QStringLiteral("风和日暖")});

    // Once a box has followed the other idiom, the hint shows that idiom.
    m_drill->FunRemove();
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("暖")));
    show({MildWind});
    // Goes straight to the second box and leaves the first empty. 暖 alone must be enough to switch
    // to filling 1.
    m_drill->FunTapBox(1);
    writeBox();
    QTRY_COMPARE(m_drill->arr_Show_WriteResult[1], int(Face_L_ChengYu::BoxRight));
    QCOMPARE(m_drill->int_Now_AnswerNum, 1);
    m_drill->FunShowAnswer();
    // 和 would be right for either filling; it is the next box that proves which one is shown.
    QCOMPARE(hint(0)->child<TextField>(QStringLiteral("txt_Word"))->text(), QStringLiteral("和"));
    QCOMPARE(hint(1)->child<TextField>(QStringLiteral("txt_Word"))->text(), QStringLiteral("暖"));
}

void TestChengYu::hintBeforeWritingKeepsNoPicture()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心意")));
    show({OneHeart});
    m_drill->FunShowAnswer();
    // Asking for the hint settles the result as not right before anything has been written.
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QVERIFY(hint(0)->isVisible());
    writeBox();
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    // The hint costs as much as a wrong verdict, even though both boxes are then written
    // correctly.
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    // Nothing was written before the reveal: no picture kept.
    for (const QImage &picture : m_drill->arr_Exam_User_Answer[0])
        QVERIFY(picture.isNull());
    pause();
    // The only item comes back.
    QVERIFY(!m_drill->sprite_AnswerOver);
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    // The second round starts with the answers hidden again.
    QVERIFY(!hint(0)->isVisible());
}

void TestChengYu::tapEmptiesBoxesOfSameCharacter()
{
    // The delay keeps both replies out while the box is tapped.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("十")).delayed(200));
    // Created before the writings so that it counts both of their replies.
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    show({TenFull});
    writeBox();
    writeBox();
    QCOMPARE(m_drill->arr_Show_WriteResult, (QList<int>{1, 1}));
    // Both boxes expect 十: tapping one empties both, and the answers still out are dropped.
    m_drill->FunTapBox(1);
    QCOMPARE(m_drill->arr_Show_WriteResult, (QList<int>{0, 0}));
    // The tapped box becomes the current one, not the first box that was emptied.
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    QVERIFY(m_drill->arr_Show_WritePicture[0].isNull());
    // Wait for both late replies; without this the checks below would pass simply because nothing
    // had arrived yet.
    QTRY_COMPARE(replies.count(), 2);
    QCOMPARE(m_drill->arr_Show_WriteResult, (QList<int>{0, 0}));
    // An item whose answers were dropped does not count as done.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
}

void TestChengYu::clearStepsBackOneBox()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心")));
    show({OneHeart});
    writeBox();
    // The first box is already judged right, so the clearing below is shown to empty even a
    // correct box.
    QTRY_COMPARE(m_drill->arr_Show_WriteResult[0], int(Face_L_ChengYu::BoxRight));
    write();
    // Strokes on the pad: clear only wipes the pad.
    m_drill->FunClear();
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    // Clearing strokes does not move the current box; it takes a second clear, on the empty pad,
    // to step back.
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    // An empty pad: back one box, emptied.
    m_drill->FunClear();
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    QCOMPARE(m_drill->arr_Show_WriteResult[0], 0);
    QCOMPARE(boxFrame(0)->currentFrame(), 1);
    // At the first box nothing further happens.
    m_drill->FunClear();
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
}

void TestChengYu::countdownStopsAtZero()
{
    show({OneHeart});
    // A digit clip shows digit d on frame d + 1, so 60 is frame 7 for the tens and frame 1 for the
    // units.
    auto digit = [this](int n) {
        return qobject_cast<MovieClip *>(m_drill->part(QStringLiteral("mc_Information.mc_Time.mc_Second%1").arg(n)))->currentFrame();
    };
    QCOMPARE(digit(1), 7);
    QCOMPARE(digit(2), 1);
    m_clock->advance(1000);
    QCOMPARE(m_drill->int_Countdown_Time, 59);
    // 65 seconds against the 59 left: the countdown must stop at 0 and not go negative.
    m_clock->advance(65 * 1000);
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    QCOMPARE(digit(1), 1);
    QCOMPARE(digit(2), 1);
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    // The time used runs on past the countdown: 1 + 65 = 66 seconds.
    QCOMPARE(m_drill->int_User_Time, 66);
    // Nothing else depends on it.
    QVERIFY(!m_drill->sprite_AnswerOver);
}

void TestChengYu::unanswerableItemsSkipped()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心意")));
    // The first item has no idiom, and the last has a place beyond its four characters; neither
    // leaves a blank to write in.
    show({{QStringLiteral("心意"), QString(), QStringLiteral("13")}, OneHeart,
          {QStringLiteral("心"), QStringLiteral("一心一意"), QStringLiteral("9")}});
    // The drill opens at the first playable item, keeping its original index.
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_New_Num")))->text(),
             QStringLiteral("1"));
    writeBox();
    writeBox();
    QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
    pause();
    QVERIFY(m_drill->sprite_AnswerOver);
    // The ids keep their places in the full list, so the one item played is t1 and not t0.
    QCOMPARE(m_drill->sprite_AnswerOver->arr_Exam_Id, QStringList{QStringLiteral("t1")});
}

void TestChengYu::runWithoutItems_data()
{
    QTest::addColumn<bool>("unanswerable");
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("none, its button") << false << false;
    QTest::newRow("none, the back key") << false << true;
    QTest::newRow("only unanswerable ones") << true << false;
}

// With nothing to play, the drill shows a tip in place of an item, and there is one way on:
// leaving. An empty list and a list of unplayable items must end alike.
void TestChengYu::runWithoutItems()
{
    QFETCH(bool, unanswerable);
    QFETCH(bool, byBackKey);
    show(unanswerable ? QList<Item>{{QStringLiteral("心意"), QString(), QStringLiteral("13")}} : QList<Item>{});
    const QPointer<Face_Tips> tips = m_drill->sprite_Tips;
    QVERIFY(tips && tips->sprite_Tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // No time is counted while there is nothing to answer.
    QVERIFY(!m_drill->timer_UseTime->isActive());
    if (byBackKey) {
        m_key->press();
    } else {
        DisplayObject *button = tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0"));
        const QPointF at = button->localToStage(button->bounds().center());
        m_stage->pointerDown(at);
        m_stage->pointerUp(at);
    }
    // Left without FunUpData: there is no result to send.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    // A second back key and the top bar's left button must not leave again; the recorded events
    // stay at one FunExit.
    m_key->press();
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_AnswerOver);
}

void TestChengYu::backKeyMidItemOpensOneCard()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心意")));
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    show({OneHeart, TenFull});
    writeBox();
    writeBox();
    QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
    pause();
    // Mid item: one box written, its answer still out.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("十")).delayed(200));
    writeBox();
    // The count before the outstanding reply, taken so that the wait below is for exactly that one
    // more.
    const int answered = int(replies.count());
    m_key->press();
    const QPointer<Face_L_ChengYu_Over> card = m_drill->sprite_AnswerOver;
    QVERIFY(card);
    // Only the passed item is listed; the one left half written is not.
    QCOMPARE(card->arr_Exam_Id, QStringList{QStringLiteral("t0")});
    // Opening the card stops both the time used and the countdown, so the time on the card does
    // not count.
    QVERIFY(!m_drill->timer_UseTime->isActive() && !m_drill->timer_Countdown_Waiting->isActive());
    QTRY_COMPARE(replies.count(), answered + 1);
    // The late answer judges nothing; the key and the bar open no second card.
    QCOMPARE(m_drill->arr_Show_WriteResult[0], int(Face_L_ChengYu::BoxWaiting));
    QCOMPARE(m_drill->arr_Exam_User_DoNum[1], 0);
    m_key->press();
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_drill->sprite_AnswerOver.data(), card.data());
    QVERIFY(m_events.isEmpty());
    pressCardOk();
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    // One of the two items goes into the result, the same one the card lists.
    QCOMPARE(m_drill->obj_AnswerResult->examnum, 1);
}

void TestChengYu::leftBeforeAnyPassSendsNothing()
{
    show({OneHeart, TenFull});
    // A reveal alone marks the item as wrong but does not pass it, and the card lists passed items
    // only.
    m_drill->FunShowAnswer();
    m_key->press();
    // Revealed but never passed: nothing to list, the card closed at once.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_AnswerOver);
}

void TestChengYu::removedWhileJudgingStopsEverything()
{
    // Delayed so that both replies are still out when the screen is removed.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("心意")).delayed(200));
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    show({OneHeart});
    writeBox();
    writeBox();
    m_drill->FunRemove();
    QVERIFY(!m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    QVERIFY(!m_drill->timer_NextExam_Waiting->isActive());
    // The screen object still exists after FunRemove(), so the late replies could reach it.
    // Waiting for them makes the checks below prove that they are ignored.
    QTRY_COMPARE(replies.count(), 2);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    QVERIFY(!m_drill->sprite_AnswerOver);
    QVERIFY(m_events.isEmpty());
}

QUELVA_TEST_MAIN(TestChengYu)
#include "tst_chengyu.moc"
