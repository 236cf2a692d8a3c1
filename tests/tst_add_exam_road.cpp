// New custom items along the real screens against the stand-in's demo: from
// the hub to a custom list, its add tile, an editor's confirm, the list shown
// again with the new items without a fetch, and a drill run of the list that
// serves them with every field.
#include "HomePage/CustomListRecord.h"
#include "HomePage/Face/Face_HP_Exercise_Custom.h"
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face_Language_Add.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Show/Show_Face.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestAddEditor.h"
#include "support/TestDrill.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <optional>

namespace {

using V = Var_HomePage;
constexpr int HomophoneId = 101;
const QString AddTopic = QStringLiteral("user.DX_AddTopic");
const QString Fetch = QStringLiteral("user.CG_GetAddCustomTopic");

} // namespace

// One scenario walks the whole road. Each stage needs what the one before it left behind: the open
// list gives the starting count, the store gives the new id, and the drill is searched by that id.
class TestAddExamRoad : public QObject, private DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { initRoad(); }
    void init()
    {
        // The helpers are built once the road is up, and cleanup() resets them in reverse order
        // before tearing it down, so neither outlives the road.
        QVERIFY(setUpRoad());
        m_editors.emplace();
        m_drills.emplace();
    }
    void cleanup()
    {
        m_drills.reset();
        m_editors.reset();
        tearDownRoad();
    }

    void addedItemsShowAndRun();

private:
    // Optional, because the test object is constructed before initTestCase() runs, while the
    // helpers have to wait for setUpRoad().
    std::optional<TestAddEditors> m_editors;
    std::optional<TestDrills> m_drills;
};

void TestAddExamRoad::addedItemsShowAndRun()
{
    QVERIFY(openHub());
    Face_HP_Exercise_Detail *detail = openDetail(HomophoneId);
    QVERIFY(detail);
    tap(detail->arr_AddList_Movie.value(0));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Custom>(), WaitMs);
    const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.at(0);
    QVERIFY(list && list->examnum > 0);
    // The old count doubles as the index of the first new item: with 5 held items the list must
    // grow to 6 and the new one sits at index 5.
    const int before = list->examnum;
    // Counted before the editor opens, so an equal count later proves that the list was shown
    // again from data already held.
    const qsizetype fetches = m_service->requests(Fetch).size();

    // A new word sharing its target with a held one, and one held already.
    TestAddEditor::rows = {{QStringLiteral("他"), QStringLiteral("他人"), QStringLiteral("tā"),
                            {QStringLiteral("她"), QStringLiteral("它"), QStringLiteral("塔"), QStringLiteral("踏")}},
                           {list->examword.at(0), list->examwords.at(0), QString(), {}}};
    tap(shown<Face_HP_Exercise_Custom>()->addTile());
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Language_Add>(), WaitMs);
    auto *editor = qobject_cast<TestAddEditor *>(shown<Face_Language_Add>()->sprite_Add.data());
    QVERIFY(editor);
    editor->inputField()->setText(QStringLiteral("他人"));
    tap(editor->movie_NextBtn);
    tap(editor->movie_YesBtn);

    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Custom>(), WaitMs);
    const QList<RecordedRequest> stored = m_service->requests(AddTopic);
    QCOMPARE(stored.size(), 1);
    // Two rows were confirmed but one item goes out, as the row whose word the list already holds
    // is left out.
    QCOMPARE(TestSupport::groups(stored.first(), QStringLiteral("item")).size(), 1);
    auto *screen = shown<Face_HP_Exercise_Custom>();
    QCOMPARE(screen->arr_Exam_Movie.size(), before + 1);
    QCOMPARE(V::Exercise_AddList_TotalNum.at(0), before + 1);
    QCOMPARE(V::Custom_Exam_Words.value(before), QStringLiteral("他人"));
    QCOMPARE(m_service->requests(Fetch).size(), fetches);
    const int newId = V::Custom_Exam_Id.value(before);
    // value() gives 0 for an index past the end, so this also catches an id that was never added.
    QVERIFY(newId > 0);

    // The drill of the list gets the new item whole.
    tap(screen->startButton());
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Language_Answer>(), WaitMs);
    // Searches by id, so the item's place in the drill does not matter. The cut to L_Exam_Num
    // keeps entries beyond the current run from matching, and indexOf() gives -1 when the id is
    // absent.
    const int at = int(Var_Language::L_Exam_Id.mid(0, Var_Language::L_Exam_Num).indexOf(QString::number(newId)));
    QVERIFY(at >= 0);
    QCOMPARE(Var_Language::L_Exam_Word.at(at), QStringLiteral("他"));
    QCOMPARE(Var_Language::L_Exam_Words.at(at), QStringLiteral("他人"));
    QCOMPARE(Var_Language::L_Exam_Pinyin.at(at), QStringLiteral("tā"));
    // The row offered four options and the item arrives with the first three; 踏 is dropped.
    QCOMPARE(Var_Language::L_Exam_Options.at(at),
             (QStringList{QStringLiteral("她"), QStringLiteral("它"), QStringLiteral("塔")}));
    auto *drill = qobject_cast<TestDrill *>(shown<Face_Language_Answer>()->sprite_Drill.data());
    QVERIFY(drill);
    drill->exit();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Custom>(), WaitMs);
}

QUELVA_TEST_MAIN(TestAddExamRoad)
#include "tst_add_exam_road.moc"
