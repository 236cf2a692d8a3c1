// The custom-question bookkeeping of the open exercise and an upload's
// write-back into the hub's state: what changes where, what is left alone.
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Language/AnswerResultRecord.h"

#include <QtTest>

#include <memory>

namespace {

using V = Var_HomePage;

// FunStoreGroupSituation and FunStoreCustomSituation are given the exercise's id and sys together.
// Adding 1 to the open id is how the tests make another exercise the open one.
constexpr int ExerciseId = 7;
constexpr int ExerciseSys = 0;
constexpr int CustomId = 72;
constexpr int GroupId = 5;

// One subscribed exercise, open, with two groups and one custom list of
// questions 11 (passed), 12 and 13 (passed), shared by the open copies and
// the exercise's record.
std::shared_ptr<ExerciseDetailRecord> openExercise()
{
    // The arrays run in parallel, one entry per question, and examnum is their common length. Two
    // of the three marks are 1, which is where the pass count of 2 below comes from.
    auto list = std::make_shared<CustomListRecord>();
    list->examnum = 3;
    list->examid = {11, 12, 13};
    list->examwords = {QStringLiteral("同学"), QStringLiteral("现在"), QStringLiteral("作业")};
    list->examword = {QStringLiteral("同"), QStringLiteral("在"), QStringLiteral("作")};
    list->exampass = {1, 0, 1};

    // Group 5 stands second, at index 1, so a write that ignored the group id and took the first
    // group would be noticed.
    auto record = std::make_shared<ExerciseDetailRecord>();
    record->listnum = 2;
    record->listid = {4, GroupId};
    record->listpassnum = {0, 1};
    record->listshicipassnum = {0, 2};
    record->listshicitotalnum = {0, 3};
    record->addlistnum = 1;
    record->addlistid = {CustomId};
    record->addlisttotalnum = {3};
    record->addlistpassnum = {2};
    record->addlistdata = {list};

    // All this state is static, so it is set in full on each call, and a test or row starts the
    // same whatever the one before it changed. The counts are separate copies of the record's,
    // while the list is the same object in both places.
    V::HP_Exercise_Num = 1;
    V::HP_Exercise_Id = {ExerciseId};
    V::HP_Exercise_Sys = {ExerciseSys};
    V::HP_Exercise_Data = {record};
    V::Exercise_Id = ExerciseId;
    V::Exercise_Sys = ExerciseSys;
    V::Exercise_List_Num = 2;
    V::Exercise_List_Id = {4, GroupId};
    V::Exercise_List_PassNum = {0, 1};
    V::Exercise_List_ShiCi_PassNum = {0, 2};
    V::Exercise_List_ShiCi_TotalNum = {0, 3};
    V::Exercise_AddList_Num = 1;
    V::Exercise_AddList_NowDo = 0;
    V::Exercise_AddList_Id = {CustomId};
    V::Exercise_AddList_TotalNum = {3};
    V::Exercise_AddList_PassNum = {2};
    V::Exercise_AddList_Data = {list};
    // Has to come last: it fills the Custom_Exam arrays from the list just put into
    // Exercise_AddList_Data.
    V::FunFillCustomQuestions(0);
    return record;
}

// The ids are strings here, unlike the numbers in the list, so an upload can hold one that is no
// number. Each entry of pass belongs to the id at the same index.
AnswerResultRecord uploaded(const QStringList &ids, const QList<int> &pass)
{
    AnswerResultRecord result;
    result.examnum = int(ids.size());
    result.examid = ids;
    result.exampass = pass;
    return result;
}

} // namespace

class TestHomePageBookkeeping : public QObject
{
    Q_OBJECT

private slots:
    void fillCustomQuestions();
    void removeCustomQuestion_data();
    void removeCustomQuestion();
    void groupSituation_data();
    void groupSituation();
    void customSituation_data();
    void customSituation();
};

void TestHomePageBookkeeping::fillCustomQuestions()
{
    openExercise();
    QCOMPARE(V::Custom_Exam_Num, 3);
    QCOMPARE(V::Custom_Exam_Id, (QList<int>{11, 12, 13}));
    // A record with a short array: only the questions every array holds.
    V::Exercise_AddList_Data[0]->examword.removeLast();
    // With examword cut to two entries, question 13 no longer has a value in every array and is
    // dropped. The list's total follows, from 3 to 2.
    V::FunFillCustomQuestions(0);
    QCOMPARE(V::Custom_Exam_Num, 2);
    QCOMPARE(V::Custom_Exam_Pass, (QList<int>{1, 0}));
    QCOMPARE(V::Exercise_AddList_TotalNum, QList<int>{2});
    // No such list: nothing open.
    V::FunFillCustomQuestions(3);
    // Only list 0 exists. An index past the end must clear the questions filled before, not leave
    // them standing.
    QCOMPARE(V::Custom_Exam_Num, 0);
    QVERIFY(V::Custom_Exam_Id.isEmpty());
}

void TestHomePageBookkeeping::removeCustomQuestion_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("examId");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("total");
    // The pass count expected afterwards. It starts at 2 and falls to 1 only if the removed
    // question had been passed: taking out 11 gives 1, taking out 12 leaves 2.
    QTest::addColumn<int>("passNum");

    QTest::newRow("passed, first") << 0 << 11 << true << QList<int>{12, 13} << 2 << 1;
    QTest::newRow("not passed, middle") << 0 << 12 << true << QList<int>{11, 13} << 2 << 2;
    QTest::newRow("passed, last") << 0 << 13 << true << QList<int>{11, 12} << 2 << 1;
    // In this row and the next nothing matches, so the call returns false and the questions, total
    // and pass count all keep their starting values.
    QTest::newRow("not in the list") << 0 << 99 << false << QList<int>{11, 12, 13} << 3 << 2;
    QTest::newRow("no such list") << 1 << 12 << false << QList<int>{11, 12, 13} << 3 << 2;
}

void TestHomePageBookkeeping::removeCustomQuestion()
{
    QFETCH(int, list);
    QFETCH(int, examId);
    QFETCH(bool, removed);
    QFETCH(QList<int>, ids);
    QFETCH(int, total);
    QFETCH(int, passNum);
    const std::shared_ptr<ExerciseDetailRecord> record = openExercise();
    // Held from before the removal, so the test can tell a list changed in place from one replaced
    // by a new object.
    const std::shared_ptr<CustomListRecord> shared = V::Exercise_AddList_Data.at(0);

    QCOMPARE(V::FunRemoveCustomQuestion(list, examId), removed);
    QCOMPARE(V::Custom_Exam_Id, ids);
    QCOMPARE(V::Custom_Exam_Num, int(ids.size()));
    // The parallel arrays must shrink together, or an index would pair one question's words with
    // another's mark.
    QCOMPARE(V::Custom_Exam_Words.size(), ids.size());
    QCOMPARE(V::Custom_Exam_Pass.size(), ids.size());
    // The record is rebuilt in place: both holders see the change.
    QCOMPARE(V::Exercise_AddList_Data.at(0), shared);
    QCOMPARE(record->addlistdata.at(0), shared);
    QCOMPARE(shared->examid, ids);
    QCOMPARE(shared->examnum, int(ids.size()));
    // The totals and pass counts are kept twice, in the open copies and in the exercise's record.
    // A removal has to update both, or they would disagree.
    QCOMPARE(V::Exercise_AddList_TotalNum, QList<int>{total});
    QCOMPARE(V::Exercise_AddList_PassNum, QList<int>{passNum});
    QCOMPARE(record->addlisttotalnum, QList<int>{total});
    QCOMPARE(record->addlistpassnum, QList<int>{passNum});
}

void TestHomePageBookkeeping::groupSituation_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("poem");
    QTest::addColumn<QStringList>("counts"); // name=value pairs of the reply
    // Every row starts from 1, 2, 3 in both places, so any of these numbers left in an expected
    // list means that count was not written.
    QTest::addColumn<QList<int>>("openCounts");   // pass, poem pass, poem total of group 1
    QTest::addColumn<QList<int>>("recordCounts");

    QTest::newRow("open, all counts") << true << true << QStringList{"passcnt=4", "poetrypasscnt=5", "poetrycnt=6"}
                                      << QList<int>{4, 5, 6} << QList<int>{4, 5, 6};
    // The reply holds poem counts, but the exercise is not a poem one, so only passcnt is taken:
    // 1, 2, 3 becomes 4, 2, 3.
    QTest::newRow("not a poem: poem counts left") << true << false
                                                  << QStringList{"passcnt=4", "poetrypasscnt=5", "poetrycnt=6"}
                                                  << QList<int>{4, 2, 3} << QList<int>{4, 2, 3};
    // A count absent from the reply keeps its old value instead of turning to 0; only the poem
    // total changes, from 3 to 6.
    QTest::newRow("missing count kept") << true << true << QStringList{"poetrycnt=6"} << QList<int>{1, 2, 6}
                                        << QList<int>{1, 2, 6};
    QTest::newRow("another exercise open: record only") << false << false << QStringList{"passcnt=4"}
                                                        << QList<int>{1, 2, 3} << QList<int>{4, 2, 3};
}

void TestHomePageBookkeeping::groupSituation()
{
    QFETCH(bool, open);
    QFETCH(bool, poem);
    QFETCH(QStringList, counts);
    QFETCH(QList<int>, openCounts);
    QFETCH(QList<int>, recordCounts);
    const std::shared_ptr<ExerciseDetailRecord> record = openExercise();
    if (!open)
        V::Exercise_Id = ExerciseId + 1;
    // Holds just the names listed in the row, so a missing count is really absent. The pair
    // passcnt=4 is split at the equals sign into the key passcnt and the number 4.
    QHash<QString, int> reply;
    for (const QString &pair : counts)
        reply.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1).toInt());

    V::FunStoreGroupSituation(0, ExerciseId, ExerciseSys, GroupId, poem, reply);
    QCOMPARE((QList<int>{V::Exercise_List_PassNum.at(1), V::Exercise_List_ShiCi_PassNum.at(1),
                         V::Exercise_List_ShiCi_TotalNum.at(1)}),
             openCounts);
    QCOMPARE((QList<int>{record->listpassnum.at(1), record->listshicipassnum.at(1), record->listshicitotalnum.at(1)}),
             recordCounts);
    // The other group is never touched.
    QCOMPARE(V::Exercise_List_PassNum.at(0), 0);
    QCOMPARE(record->listpassnum.at(0), 0);
}

void TestHomePageBookkeeping::customSituation_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QList<int>>("pass");
    QTest::addColumn<QList<int>>("marks"); // the list's marks after
    QTest::addColumn<QList<int>>("openMarks");

    // Marks go by question id, not by place: 13 gets 0 and 12 gets 1, which turns 1, 0, 1 into 1,
    // 1, 0. Question 11 is not in the upload and keeps its mark.
    QTest::newRow("by id, out of order") << true << QStringList{"13", "12"} << QList<int>{0, 1}
                                         << QList<int>{1, 1, 0} << QList<int>{1, 1, 0};
    // Skipping 99 and x must not shift the marks: 11 still takes the third one, 0, and the list
    // goes from 1, 0, 1 to 0, 0, 1.
    QTest::newRow("unknown and unreadable ids skipped") << true << QStringList{"99", "x", "11"} << QList<int>{1, 1, 0}
                                                        << QList<int>{0, 0, 1} << QList<int>{0, 0, 1};
    // Not open: the shared record takes the marks, the open copies of the
    // other exercise stay.
    QTest::newRow("another exercise open") << false << QStringList{"12"} << QList<int>{1} << QList<int>{1, 1, 1}
                                           << QList<int>{1, 0, 1};
}

void TestHomePageBookkeeping::customSituation()
{
    QFETCH(bool, open);
    QFETCH(QStringList, ids);
    QFETCH(QList<int>, pass);
    QFETCH(QList<int>, marks);
    QFETCH(QList<int>, openMarks);
    const std::shared_ptr<ExerciseDetailRecord> record = openExercise();
    if (!open)
        V::Exercise_Id = ExerciseId + 1;

    // The reply's count of 9 is more than the list's three questions on purpose: it shows that the
    // stored pass count is taken from the reply and not counted from the marks.
    V::FunStoreCustomSituation(0, ExerciseId, ExerciseSys, CustomId, {{QStringLiteral("passcnt"), 9}},
                               uploaded(ids, pass));
    QCOMPARE(record->addlistdata.at(0)->exampass, marks);
    // The open marks are a copy of their own, so with another exercise open they stay at 1, 0, 1
    // while the shared list has already changed.
    QCOMPARE(V::Custom_Exam_Pass, openMarks);
    QCOMPARE(record->addlistpassnum, QList<int>{9});
    // The open count takes the 9 only if the upload belongs to the open exercise; otherwise it
    // stays at the 2 set by openExercise.
    QCOMPARE(V::Exercise_AddList_PassNum, QList<int>{open ? 9 : 2});
}

// Nothing here draws or needs a window, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestHomePageBookkeeping)
#include "tst_homepage_bookkeeping.moc"
