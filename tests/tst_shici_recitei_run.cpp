// The bookkeeping of a recitation run: reading what the recogniser heard,
// the level meter's frame, and every row of the item's state table, from the
// pupil's steps to the counts and marks the card receives.
#include "Language/ShiCiReciteiRun.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

using Run = ShiCiReciteiRun;

// Gives a run with one item already shown, ready for a verdict. The text has five characters, so
// each mark list in the step table has five entries.
Run oneItem(int loadedPass = 0)
{
    Run run;
    // The three lists run in parallel by item: the text to recite, the number of options, and the
    // pass value loaded beforehand. The option number must be 0 here, because an item with options
    // gets no marks.
    run.reset({QStringLiteral("疑是地上霜")}, {0}, {loadedPass});
    run.show();
    return run;
}

} // namespace

// Drives ShiCiReciteiRun by direct calls, in the order the run expects: reset, show, the steps of
// an item, then next. Slots ending in _data supply the rows for the slot of the same name.
class TestShiCiReciteiRun : public QObject
{
    Q_OBJECT

private slots:
    void recognized_data();
    void recognized();
    void oversizedReplyUnread();
    void levelFrame_data();
    void levelFrame();
    void steps_data();
    void steps();
    void judgeCoversFewerCharacters();
    void rounds();
    void itemWithOptionsHasNoMarks();
};

// A row with read false stands for a reply that yields no value at all. Its text column is then
// not compared.
void TestShiCiReciteiRun::recognized_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("text");

    QTest::newRow("full stop stripped") << QByteArray(R"({"result":["疑是地上霜。"]})") << true << "疑是地上霜";
    // Only this comma stays: the sentence marks in the other rows (。，！？) are dropped, so a text
    // ending in 、 does not equal the bare line.
    QTest::newRow("enumeration comma kept") << QByteArray(R"({"result":["疑是地上霜、"]})") << true
                                            << "疑是地上霜、";
    QTest::newRow("only the first") << QByteArray(R"({"result":["疑是地上霜","一是地上霜"]})") << true
                                    << "疑是地上霜";
    // Marks are taken out wherever they stand, not just at the end.
    QTest::newRow("marks inside") << QByteArray(R"({"result":["疑是，地上！霜？"]})") << true << "疑是地上霜";
    QTest::newRow("spacing kept") << QByteArray(R"({"result":[" 疑是 地上霜"]})") << true << " 疑是 地上霜";
    // An empty text is still a successful read. It must stay distinct from the unreadable replies
    // below, which give no value.
    QTest::newRow("empty text") << QByteArray(R"({"result":[""]})") << true << "";
    QTest::newRow("extra members") << QByteArray(R"({"status":0,"result":["床前"],"id":"x"})") << true << "床前";
    QTest::newRow("empty list") << QByteArray(R"({"result":[]})") << false << "";
    QTest::newRow("no result") << QByteArray(R"({"status":2})") << false << "";
    QTest::newRow("result not a list") << QByteArray(R"({"result":"疑是地上霜"})") << false << "";
    // A number in first place is refused, not turned into the text "12".
    QTest::newRow("first not a text") << QByteArray(R"({"result":[12]})") << false << "";
    QTest::newRow("top level a list") << QByteArray(R"(["疑是地上霜"])") << false << "";
    QTest::newRow("garbage") << QByteArray("<html>502</html>") << false << "";
    QTest::newRow("cut off") << QByteArray(R"({"result":["疑是)") << false << "";
    QTest::newRow("nothing") << QByteArray() << false << "";
}

void TestShiCiReciteiRun::recognized()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, read);
    QFETCH(QString, text);
    const std::optional<QString> heard = Run::FunReadRecognized(reply);
    QCOMPARE(heard.has_value(), read);
    if (read)
        QCOMPARE(*heard, text);
}

// The JSON in front is valid and trailing spaces are allowed in JSON, so size is the one reason
// left to refuse it. The padding alone is MaxReplyBytes long, which puts the whole reply over the
// limit.
void TestShiCiReciteiRun::oversizedReplyUnread()
{
    const QByteArray padding(Run::MaxReplyBytes, ' ');
    QVERIFY(!Run::FunReadRecognized(R"({"result":["床前"]})" + padding).has_value());
}

// The rows fit level / 3 + 1 in whole numbers, held between 1 and 7: 2 gives 1, 3 gives 2, 17
// gives 6, 18 gives 7, and 100 stays at 7. A negative level falls back to frame 1.
void TestShiCiReciteiRun::levelFrame_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("frame");
    QTest::newRow("silence") << 0 << 1;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("17") << 17 << 6;
    QTest::newRow("18") << 18 << 7;
    QTest::newRow("100") << 100 << 7;
    QTest::newRow("below the scale") << -5 << 1;
}

void TestShiCiReciteiRun::levelFrame()
{
    QFETCH(int, level);
    QFETCH(int, frame);
    QCOMPARE(Run::FunLevelFrame(level), frame);
}

// Steps: e exact match, r judged right, w judged wrong (second character),
// s show the answer, t turn the verdict, n next button, p practice recording.
void TestShiCiReciteiRun::steps_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("selectPass");
    QTest::addColumn<int>("doNum");
    QTest::addColumn<int>("wrongNum");
    QTest::addColumn<bool>("judging");
    QTest::addColumn<QList<int>>("marks");

    // Values of a mark, one per character: 1 right, 3 wrong, 4 answer shown, 0 not marked.
    const QList<int> allRight{1, 1, 1, 1, 1};
    const QList<int> secondWrong{1, 3, 1, 1, 1};
    const QList<int> shown{4, 4, 4, 4, 4};
    const QList<int> none{0, 0, 0, 0, 0};

    QTest::newRow("exact match") << "e" << 1 << 1 << 1 << 1 << 0 << true << allRight;
    QTest::newRow("judged right") << "r" << 1 << 1 << 1 << 1 << 0 << true << allRight;
    // A wrong verdict sets pass to 2 at once but leaves result and both counts at 0. They wait for
    // the step that closes the item, so the pupil can still turn the verdict.
    QTest::newRow("judged wrong: nothing counted yet") << "w" << 2 << 0 << 0 << 0 << 0 << false << secondWrong;
    QTest::newRow("shown: nothing counted yet") << "s" << 2 << 0 << 0 << 0 << 0 << false << shown;
    QTest::newRow("shown, then practice") << "sp" << 2 << 2 << 0 << 1 << 1 << false << shown;
    QTest::newRow("wrong, then practice") << "wp" << 2 << 2 << 0 << 1 << 1 << false << secondWrong;
    QTest::newRow("wrong, then next") << "wn" << 2 << 2 << 0 << 1 << 1 << false << secondWrong;
    // Turning the verdict restores the judging flag, so closing the item counts a pass and no
    // wrong answer. The marks still show what was judged.
    QTest::newRow("wrong, turned right, next: passes, marks kept") << "wtn" << 1 << 1 << 1 << 1 << 0 << true
                                                                    << secondWrong;
    // Two turns cancel each other, and the item closes as wrong.
    QTest::newRow("wrong, turned twice, next") << "wttn" << 2 << 2 << 0 << 1 << 1 << false << secondWrong;
    // Showing the answer fills in the 4s where no verdict has left marks. After a wrong verdict
    // the 1s and 3s stay.
    QTest::newRow("wrong, then shown: marks stay") << "ws" << 2 << 0 << 0 << 0 << 0 << false << secondWrong;
    QTest::newRow("shown, next") << "sn" << 2 << 2 << 0 << 1 << 1 << false << shown;
}

// Plays the letters of a row in order on a fresh item, then compares the whole state. judged
// returns whether the line passed, which is why r and w check opposite results.
void TestShiCiReciteiRun::steps()
{
    QFETCH(QString, steps);
    Run run = oneItem();
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case 'e': run.exactMatch(); break;
        case 'r': QVERIFY(run.judged({true, true, true, true, true})); break;
        case 'w': QVERIFY(!run.judged({true, false, true, true, true})); break;
        case 's': run.reveal(); break;
        case 't': run.turnVerdict(); break;
        case 'n': run.nextButton(); break;
        case 'p': run.practice(); break;
        default: QFAIL("unknown step");
        }
    }
    QTEST(run.arr_Exam_User_Pass.at(0), "pass");
    QTEST(run.arr_Exam_User_Result.at(0), "result");
    QTEST(run.arr_Exam_SelectPass.at(0), "selectPass");
    // Both pass lists are held to the same column, as they must move together.
    QTEST(run.arr_Exam_WritePass.at(0), "selectPass");
    QTEST(run.arr_Exam_User_DoNum.at(0), "doNum");
    QTEST(run.arr_Exam_User_WrongNum.at(0), "wrongNum");
    QTEST(run.boo_JugeRecitei_Result, "judging");
    QTEST(run.arr_Exam_User_Answer.at(0), "marks");
}

// Three verdicts for five characters still pass the line. The two characters without a verdict
// keep mark 0 and do not count as wrong.
void TestShiCiReciteiRun::judgeCoversFewerCharacters()
{
    Run run = oneItem();
    QVERIFY(run.judged({true, true, true}));
    QCOMPARE(run.arr_Exam_User_Answer.at(0), (QList<int>{1, 1, 1, 0, 0}));
    QCOMPARE(run.arr_Exam_User_Pass.at(0), 1);
}

// A failed item comes back in the next round, judged again, its first
// outcome kept; a passed one does not.
void TestShiCiReciteiRun::rounds()
{
    Run run;
    run.reset({QStringLiteral("床前明月光"), QStringLiteral("疑是地上霜"), QStringLiteral("举头望明月")}, {0, 0, 0},
              {1, 0, 0});
    // reset copies the loaded pass values here. The first item is asked in round one all the same,
    // although it was loaded as passed.
    QCOMPARE(run.arr_Exam_SelectPass, (QList<int>{1, 0, 0}));
    run.show();
    run.exactMatch();
    QVERIFY(run.next());
    QCOMPARE(run.int_Now_Exam_Num, 1);
    run.show();
    run.reveal();
    run.practice();
    QVERIFY(run.next());
    QCOMPARE(run.int_Now_Exam_Num, 2);
    run.show();
    QVERIFY(!run.judged({false, true, true, true, true}));
    run.nextButton();
    QCOMPARE(run.unpassed(), 2);
    // Items 1 and 2 are unpassed, so next wraps from the last item to 1 and skips item 0.
    QVERIFY(run.next());
    QCOMPARE(run.int_Now_Exam_Num, 1);
    run.show();
    // show clears what the first round left behind: the flag is true again and the working marks
    // are five zeros.
    QVERIFY(run.boo_JugeRecitei_Result);
    QCOMPARE(run.arr_Recitei_Result, QList<int>(5, 0));
    run.exactMatch();
    // Passing in round two leaves the stored result at 2 and the stored marks at the 4s from
    // showing the answer.
    QCOMPARE(run.arr_Exam_User_Result.at(1), 2);
    QCOMPARE(run.arr_Exam_User_Answer.at(1), QList<int>(5, 4));
    QVERIFY(run.next());
    QCOMPARE(run.int_Now_Exam_Num, 2);
    run.show();
    run.exactMatch();
    // With every item passed, next returns false and the run is over.
    QVERIFY(!run.next());
    // Items 1 and 2 were each closed twice, once wrong and once right, which gives 2 done and 1
    // wrong. Their select pass stays 0, since it follows the first outcome.
    QCOMPARE(run.arr_Exam_User_DoNum, (QList<int>{1, 2, 2}));
    QCOMPARE(run.arr_Exam_User_WrongNum, (QList<int>{0, 1, 1}));
    QCOMPARE(run.arr_Exam_User_Result, (QList<int>{1, 2, 2}));
    QCOMPARE(run.arr_Exam_SelectPass, (QList<int>{1, 0, 0}));
}

// An item with options is not recited, so its mark list is empty. Showing the answer and matching
// it must both leave that list alone and not write past its end.
void TestShiCiReciteiRun::itemWithOptionsHasNoMarks()
{
    Run run;
    run.reset({QStringLiteral("唐"), QStringLiteral("疑是地上霜")}, {2, 0}, {0, 0});
    QCOMPARE(run.arr_Exam_User_Answer.at(0), QList<int>());
    run.show();
    run.reveal();
    run.exactMatch();
    QCOMPARE(run.arr_Exam_User_Answer.at(0), QList<int>());
}

QUELVA_TEST_MAIN(TestShiCiReciteiRun)
#include "tst_shici_recitei_run.moc"
