// The lesson and custom word lists: the tile flow, the tiles a record makes
// and the run set they give, the explanation line, choosing, edit mode and a
// deletion the server does not confirm, and the controllers between the hub
// and a list.
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Face/Face_LL_Custom_WordsList.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "LanguageListen/WordTileFlow.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DictationBook.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

using V = Var_LanguageListen;
using Points = QList<QPointF>;

// The stage and the loading cover get the same height. chooseAndUnchoose places the run buttons
// from it: 960 - 75 puts them at y 885.
constexpr double ScreenHeight = 960;
// The two values double as V::LL_ShowStart_Type: hubToLessonAndBack expects 1 there once the hub's
// lesson door opens, so they cannot be renumbered freely.
constexpr int CourseList = 1;
constexpr int CustomList = 2;
// The events by which a list asks its controller to move on. show() records them in m_events under
// these names, in the order they arrive.
const QStringList Doors{FaceEvent::FunExit, FaceEvent::FunShowAddWords, FaceEvent::FunShowPractice,
                        FaceEvent::FunShowDictation};

// One study item in short form. A pass of 0 makes a word that starts chosen for the run, 1 a word
// that carries the pass mark and starts unchosen.
struct Word
{
    int id;
    QString word;
    QString words;
    int pass;
};

// Builds a record through append(), so that its parallel lists grow together. Sounds are not set
// here; a test that needs one writes it into the finished record.
std::shared_ptr<DictationListRecord> recordOf(const QList<Word> &words)
{
    auto record = std::make_shared<DictationListRecord>();
    for (const Word &w : words) {
        DictationItem item;
        item.topicid = w.id;
        item.sys = 1;
        item.word = w.word;
        item.ciyu = w.words;
        item.pinyin = QStringLiteral("dà");
        item.pass = w.pass;
        // One result per character of the phrase, not of the target: 秋天 gives {0, 0}, which
        // recordingsTravel later finds in the run set.
        item.passResult = QList<int>(DictationItem::characters(w.words).size(), 0);
        record->append(item);
    }
    return record;
}

// One unit of two lessons and one custom list, all of them loaded.
void setBook(const std::shared_ptr<DictationListRecord> &lesson, const std::shared_ptr<DictationListRecord> &custom)
{
    // Comes first, so that the unit and list values below are laid over the chosen book.
    TestSupport::chooseOnlyBook();
    V::LL_Unit_Num = 1;
    V::LL_Unit_Id = {100};
    V::LL_Unit_Name = {QStringLiteral("第一单元")};
    // The counts are written by hand and not taken from the records. The unit's 3 and 9 are the
    // sums of its lessons' 1 + 2 and 4 + 5 below.
    V::LL_Unit_PassNum = {3};
    V::LL_Unit_TotalNum = {9};
    V::LL_Unit_CourseNum = {2};
    V::LL_Unit_CourseId = {{1000, 1001}};
    V::LL_Unit_CourseName = {{QStringLiteral("秋天"), QStringLiteral("小小的船")}};
    V::LL_Unit_CoursePassNum = {{1, 2}};
    V::LL_Unit_CourseTotalNum = {{4, 5}};
    // The outer index is the unit, the inner one the lesson. The second lesson has an empty
    // record, not a null one, to match its Loaded state.
    V::LL_Unit_CourseData = {{lesson, recordOf({})}};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded, LoadState::Loaded}};
    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {50};
    V::LL_Custom_Name = {QStringLiteral("我的生字")};
    V::LL_Custom_PassNum = {1};
    V::LL_Custom_TotalNum = {3};
    V::LL_Custom_Data = {custom};
    V::LL_Custom_Loader = {LoadState::Loaded};
    // Index 0 throughout picks the unit, the lesson 秋天 and the custom list. shown() reads the same
    // fixed places, so a test that moves these must not rely on it.
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    V::LL_ShowCustom = 0;
}

std::shared_ptr<DictationListRecord> shown(int kind)
{
    // Looks the record up afresh on each call, so a check sees what the globals hold now, even if
    // the list has put another object there.
    return kind == CourseList ? V::LL_Unit_CourseData[0][0] : V::LL_Custom_Data[0];
}

QString itemsOf(const DictationListRecord &record)
{
    // Gives one comparable line such as "1 秋 秋天, 2 气 天气". It follows examnum, so the count, the
    // contents and the order are checked together.
    QStringList items;
    for (int i = 0; i < record.examnum; ++i)
        items << QStringLiteral("%1 %2 %3").arg(record.examid.at(i)).arg(record.examword.at(i), record.examwords.at(i));
    return items.join(QStringLiteral(", "));
}

// A word offered by the class. It has no pass value, as it is not yet one of the pupil's study
// items.
struct ClassWord
{
    int id;
    QString word;
    QString words;
};

void addClassWords(DictationListRecord &record, const QList<ClassWord> &words)
{
    // The class lists are parallel: index i must mean the same word in each of them, and
    // classexamnum must match their length. A list skipped here would shift or run short. The
    // study items of the record stay untouched.
    for (const ClassWord &w : words) {
        record.classexamid.append(w.id);
        record.classexamword.append(w.word);
        record.classexamwords.append(w.words);
        record.classexampinyin.append(QStringLiteral("dà"));
        record.classexampinyinother.append(QString());
        ++record.classexamnum;
    }
}

} // namespace

// Lets QList<ClassWord> be a test data column. The macro has to stand outside the unnamed
// namespace although the type lives in it.
Q_DECLARE_METATYPE(ClassWord)

class TestDictationLists : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tileFlow_data();
    void tileFlow();
    void tilesOnScreen();
    void tilesAndRunSet_data();
    void tilesAndRunSet();
    void recordingsTravel();
    void colours_data();
    void colours();
    void explanation_data();
    void explanation();
    void chooseAndUnchoose_data();
    void chooseAndUnchoose();
    void editMode();
    void refusedDeletion_data();
    void refusedDeletion();

    void classTips_data();
    void classTips();
    void classOfferedOnce_data();
    void classOfferedOnce();
    void takeAndPutBack();
    void takeAllThenRun_data();
    void takeAllThenRun();
    void takeOverOnLeaving();

    void hubToLessonAndBack();
    void loadFailureKeepsHub_data();
    void loadFailureKeepsHub();

private:
    WordsListScreen *show(int kind);
    MovieClip *tile(int index) const { return m_view->arr_StudyExam_Movie.value(index); }
    QString tileText(int index) const;
    // Null while a custom list is showing, so it is for the tests that call show(CourseList).
    Face_LL_Course_WordsList *lessonView() const { return qobject_cast<Face_LL_Course_WordsList *>(m_view.data()); }
    QStringList classTexts() const;
    Face_Tips *tips() const { return shownTips(m_view); }
    Face_LL_Detail *showHub();

    // A guarded pointer, set by show(). The hub tests leave it alone, since there the controllers
    // build the screens.
    QPointer<WordsListScreen> m_view;
};

void TestDictationLists::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestDictationLists::init()
{
    // Runs before each data row, not just once per test. The globals outlive a test, so whatever a
    // test changes has to be set back here.
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = QStringLiteral("sess-4");
    Var_Basic::User_Grade_Id = 1;
    Var_Basic::User_Grace_Semester = 1;
    Var_Net();
    V::LL_ShowStart_Type = 0;
    // loadFailureKeepsHub stores a lambda here that refers to one of its local variables. It must
    // not be called after that test has ended.
    V::fun_Exit_Face = nullptr;
    // Empties the run count, so that a run set left by an earlier row is not taken for this one's.
    V::LL_Exam_Num = 0;
    // The default lesson: 秋天 unpassed, 天气 passed, and 了 as a phrase of one character. Tests count
    // on these three items, for instance when a taken class word lands at index 3.
    setBook(recordOf({{1, QStringLiteral("秋"), QStringLiteral("秋天"), 0},
                      {2, QStringLiteral("气"), QStringLiteral("天气"), 1},
                      {3, QStringLiteral("了"), QStringLiteral("了"), 0}}),
            recordOf({{11, QStringLiteral("船"), QStringLiteral("小船"), 0}, {12, QStringLiteral("弯"), QStringLiteral("弯弯的"), 1}}));
}

void TestDictationLists::cleanup()
{
    // The order counts here: the cover and the open requests finish first, while their screens
    // still exist, then the screens go, and the service stops last.
    QTRY_VERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    // For the hub tests, whose screen was put up by a controller. It is taken down by the remove
    // function the controller left behind.
    if (Show_Face::sprite_Show && Show_Face::fun_Show_Remove)
        Show_Face::fun_Show_Remove();
    tearDownStage(m_view);
    // Cleared so that the next cleanup cannot call the remover of a screen that is already gone.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// Puts a list on the stage without its controller, so the door events are recorded and nothing
// changes screen. The list is filled from the globals, so a test sets its mode and records before
// calling this.
WordsListScreen *TestDictationLists::show(int kind)
{
    if (kind == CourseList)
        m_view = new Face_LL_Course_WordsList;
    else
        m_view = new Face_LL_Custom_WordsList;
    Face_Parents::hostLayer()->addChild(m_view);
    // Listening starts before FunShow(), so an event sent while the list is being shown would be
    // recorded too. The door is captured by value because the listener outlives the loop.
    for (const QString &door : Doors)
        m_view->addEventListener(door, [this, door](Event &) { m_events << door; });
    m_view->FunShow();
    return m_view;
}

// "text frame" of a tile, with "p" for a pass mark and "x" for a delete mark shown.
QString TestDictationLists::tileText(int index) const
{
    // The frame tells the tile's state: 1 is left out of the run, 2 is chosen for it, 3 is a class
    // word. So "天气 2 p" is a passed word that has been chosen again.
    MovieClip *t = tile(index);
    if (!t)
        return QStringLiteral("<none>");
    auto *field = t->child<TextField>(QStringLiteral("txt_Words"));
    QString line = QStringLiteral("%1 %2").arg(field ? field->text() : QString()).arg(t->currentFrame());
    if (t->childByName(QStringLiteral("mc_Pass"))->isVisible())
        line += QStringLiteral(" p");
    if (t->childByName(QStringLiteral("mc_Delete"))->isVisible())
        line += QStringLiteral(" x");
    return line;
}

// --- tiles -------------------------------------------------------------------------

void TestDictationLists::tileFlow_data()
{
    // The flow has four slots a row at x 42, 184, 326 and 468, 142 apart, and rows 67 apart from y
    // 72. Up to four characters take one slot, five or more take two side by side. The last column
    // is where the add button goes.
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<Points>("places");
    QTest::addColumn<QPointF>("add");

    const QString s = QStringLiteral("小船");
    const QString four = QStringLiteral("一二三四");
    const QString l = QStringLiteral("一二三四五");
    // The first long tile takes the slots at 184 and 326. The second needs two and finds one, so
    // it opens the next row at 139. The last short tile goes back to the slot left at 468, and the
    // add button follows the long tile at 326.
    QTest::newRow("short long long short") << QStringList{s, l, l, s}
                                           << Points{{42, 72}, {184, 72}, {42, 139}, {468, 72}} << QPointF(326, 139);
    QTest::newRow("empty list") << QStringList{} << Points{} << QPointF(42, 72);
    QTest::newRow("four characters short, five long")
        << QStringList{four, four, four, four, l} << Points{{42, 72}, {184, 72}, {326, 72}, {468, 72}, {42, 139}}
        << QPointF(326, 139);
    // The slot at 468 in the first row stays open while three long tiles go to the rows at 139 and
    // 206. The next short tile still fills it, and only the one after that goes on at 326 in the
    // last row.
    QTest::newRow("slot filled several long tiles later")
        << QStringList{s, s, s, l, l, l, s, s}
        << Points{{42, 72}, {184, 72}, {326, 72}, {42, 139}, {326, 139}, {42, 206}, {468, 72}, {326, 206}}
        << QPointF(468, 206);
    // Nine characters take two slots just as five do, so the next tile stands at 326.
    QTest::newRow("nine characters long") << QStringList{QStringLiteral("一二三四五六七八九"), s}
                                          << Points{{42, 72}, {326, 72}} << QPointF(468, 72);
    QTest::newRow("row wraps after the fourth slot")
        << QStringList{s, s, s, s, s} << Points{{42, 72}, {184, 72}, {326, 72}, {468, 72}, {42, 139}}
        << QPointF(184, 139);
}

void TestDictationLists::tileFlow()
{
    QFETCH(QStringList, phrases);
    QFETCH(Points, places);
    QFETCH(QPointF, add);

    // One flow serves the whole list, as it remembers which slots are taken. The phrases must go
    // in by list order, since each place depends on those before it.
    WordTileFlow flow;
    Points got;
    for (const QString &phrase : phrases)
        got << flow.place(phrase);
    QCOMPARE(got, places);
    // Read after the last phrase, since next() answers for the slots that are taken by then.
    QCOMPARE(flow.next(), add);
}

void TestDictationLists::tilesOnScreen()
{
    // Phrases of 2, 5, 5 and 2 characters, the same pattern as the first row of tileFlow_data, so
    // the real tiles must stand where the bare flow puts them.
    V::LL_Unit_CourseData[0][0] = recordOf({{1, QStringLiteral("小"), QStringLiteral("小船"), 0},
                                            {2, QStringLiteral("弯"), QStringLiteral("弯弯的月亮"), 0},
                                            {3, QStringLiteral("星"), QStringLiteral("闪闪的星星"), 1},
                                            {4, QStringLiteral("天"), QStringLiteral("蓝天"), 0}});
    show(CourseList);
    Points places;
    QList<double> widths;
    for (int i = 0; i < 4; ++i) {
        places << tile(i)->pos();
        widths << tile(i)->childByName(QStringLiteral("mc_Back"))->width();
    }
    QCOMPARE(places, (Points{{42, 72}, {184, 72}, {42, 139}, {468, 72}}));
    // A long tile covers two slots and the gap between them: 130 + 12 + 130 = 272.
    QCOMPARE(widths, (QList<double>{130, 272, 272, 130}));
    QCOMPARE(m_view->addButton()->pos(), QPointF(326, 139));
    // The class section follows the study section: its add row ends at 206, its back 15 below.
    DisplayObject *classWords = m_view->part(QStringLiteral("mc_Show.mc_Class_Words"));
    QVERIFY(classWords->isVisible());
    QCOMPARE(classWords->y(), 221.0);
}

void TestDictationLists::tilesAndRunSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("passes");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QList<int>>("runSet");

    // Items 1 and 2 share the phrase 大小, with the targets 大 and 小 in
    // phrase mode, with 大 twice in character mode.
    for (int kind : {CourseList, CustomList}) {
        // Goes into the row names, so that a failure tells which of the two lists broke.
        const char *list = kind == CourseList ? "lesson" : "custom";
        // Phrase mode folds both items into one tile. One unpassed item is enough to choose the
        // tile and hide the pass mark, and the run then takes both ids, the passed one included.
        QTest::addRow("%s phrase mode, one of two passed", list)
            << kind << 2 << QList<int>{1, 0} << QStringList{QStringLiteral("大小 2")} << QList<int>{1, 2};
        // The pass mark needs both items passed. The tile then starts unchosen and adds nothing to
        // the run.
        QTest::addRow("%s phrase mode, both passed", list)
            << kind << 2 << QList<int>{1, 1} << QStringList{QStringLiteral("大小 1 p")} << QList<int>{};
        // Each item has its own tile here, and a chosen tile brings in the items with the same
        // target and phrase. Two chosen tiles with two items each give 1, 2, 1, 2.
        QTest::addRow("%s character mode, the same pair twice", list)
            << kind << 1 << QList<int>{0, 0} << QStringList{QStringLiteral("大小 2"), QStringLiteral("大小 2")}
            << QList<int>{1, 2, 1, 2};
        // Only the second tile is chosen, yet it brings both ids, because item 1 has the same
        // pair.
        QTest::addRow("%s character mode, one passed", list)
            << kind << 1 << QList<int>{1, 0} << QStringList{QStringLiteral("大小 1 p"), QStringLiteral("大小 2")}
            << QList<int>{1, 2};
    }
}

void TestDictationLists::tilesAndRunSet()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QList<int>, passes);
    QFETCH(QStringList, tiles);
    QFETCH(QList<int>, runSet);

    // 1 is character mode and 2 is phrase mode. It has to be set before show(), which builds the
    // tiles by it.
    V::LL_StudyDetail = mode;
    const QString second = mode == 1 ? QStringLiteral("大") : QStringLiteral("小");
    const auto record = recordOf({{1, QStringLiteral("大"), QStringLiteral("大小"), passes.at(0)},
                                  {2, second, QStringLiteral("大小"), passes.at(1)}});
    if (kind == CourseList)
        V::LL_Unit_CourseData[0][0] = record;
    else
        V::LL_Custom_Data[0] = record;
    show(kind);

    QStringList got;
    // This counts tiles, not items: in phrase mode the two items of the record give a count of 1.
    for (int i = 0; i < m_view->int_StudyExam_Num; ++i)
        got << tileText(i);
    QCOMPARE(got, tiles);
    // Called directly, without a tap on a run button, to fill the V::LL_Exam lists from the tiles
    // that are chosen.
    m_view->FunAssPracticeData();
    QCOMPARE(V::LL_Exam_Num, int(runSet.size()));
    QCOMPARE(V::LL_Exam_Id, runSet);
}

// The run set shares the recordings the record has loaded.
void TestDictationLists::recordingsTravel()
{
    const auto record = recordOf({{1, QStringLiteral("秋"), QStringLiteral("秋天"), 0}});
    // Never played: the run set only has to hold the same object.
    const auto holder = std::make_shared<int>(0);
    // This shares ownership of the int but points to it as a Sound. The last owner deletes an int,
    // so no Sound destructor runs. The pointer may be compared but not used.
    const std::shared_ptr<Sound> sound(holder, reinterpret_cast<Sound *>(holder.get()));
    // Only the phrase's recording is set. The character's own flag stays 0, so the checks below
    // would notice if the two were mixed up.
    record->examwordssound[0] = sound;
    record->examwordssoundsuccess[0] = 1;
    V::LL_Custom_Data[0] = record;
    show(CustomList);
    m_view->FunAssPracticeData();
    QCOMPARE(V::LL_Exam_Num, 1);
    QCOMPARE(V::LL_Exam_WordsSound.value(0), sound);
    QCOMPARE(V::LL_Exam_WordsSound_Success, QList<int>{1});
    QCOMPARE(V::LL_Exam_WordSound_Success, QList<int>{0});
    QCOMPARE(V::LL_Exam_PassResult, (QList<QList<int>>{{0, 0}}));
}

void TestDictationLists::colours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QList<QColor>>("inks");

    // A chosen tile has other inks than one not chosen, both for the plain characters and for the
    // target.
    const QColor plain(0x333333), target(0x0066CC), plainChosen(0xFFFFFF), targetChosen(0x00FFFF);
    // The phrase is 弯月弯 with the target 弯, so the first and third characters take the target ink:
    // each occurrence is marked, not just the first.
    QTest::newRow("character mode, chosen") << 1 << true << QList<QColor>{targetChosen, plainChosen, targetChosen};
    QTest::newRow("character mode, not chosen") << 1 << false << QList<QColor>{target, plain, target};
    // In phrase mode the whole phrase is the target, so no character stands out.
    QTest::newRow("phrase mode, chosen") << 2 << true << QList<QColor>{plainChosen, plainChosen, plainChosen};
    QTest::newRow("phrase mode, not chosen") << 2 << false << QList<QColor>{plain, plain, plain};
}

void TestDictationLists::colours()
{
    QFETCH(int, mode);
    QFETCH(bool, chosen);
    QFETCH(QList<QColor>, inks);

    V::LL_StudyDetail = mode;
    // The pass value decides the choice without a tap: an unpassed word starts chosen, a passed
    // one does not.
    V::LL_Custom_Data[0] = recordOf({{1, QStringLiteral("弯"), QStringLiteral("弯月弯"), chosen ? 0 : 1}});
    show(CustomList);
    auto *field = tile(0)->child<TextField>(QStringLiteral("txt_Words"));
    QList<QColor> got;
    for (int i = 0; i < 3; ++i)
        got << field->colorAt(i);
    QCOMPARE(got, inks);
}

void TestDictationLists::explanation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("semester");
    QTest::addColumn<QString>("line");

    // Grades count from 0 and semesters from 1, so 2/2 reads 三年级（下）. A lesson's line also names
    // its unit, which a custom list does not have.
    QTest::newRow("lesson, 2/2") << CourseList << 2 << 2 << QStringLiteral("人教版    三年级（下）    第一单元");
    QTest::newRow("lesson, 2/1") << CourseList << 2 << 1 << QStringLiteral("人教版    三年级（上）    第一单元");
    QTest::newRow("custom, 2/2") << CustomList << 2 << 2 << QStringLiteral("人教版    三年级（下）");
    QTest::newRow("custom, 0/1") << CustomList << 0 << 1 << QStringLiteral("人教版    一年级（上）");
    QTest::newRow("custom, 5/2") << CustomList << 5 << 2 << QStringLiteral("人教版    六年级（下）");
}

void TestDictationLists::explanation()
{
    QFETCH(int, kind);
    QFETCH(int, grade);
    QFETCH(int, semester);
    QFETCH(QString, line);

    // Replaces the grade and semester that init() set, and does so before show(), which writes the
    // line.
    Var_Basic::User_Grade_Id = grade;
    Var_Basic::User_Grace_Semester = semester;
    show(kind);
    QCOMPARE(m_view->part<TextField>(QStringLiteral("mc_Explanation.mc_Message"))->text(), line);
    // The title is the lesson's own name or the custom list's, not the name of the unit.
    QCOMPARE(m_view->sprite_Top->str_Title_Name,
             kind == CourseList ? QStringLiteral("秋天") : QStringLiteral("我的生字"));
}

// --- choosing and the run buttons ------------------------------------------------

void TestDictationLists::chooseAndUnchoose_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("lesson") << CourseList;
    QTest::newRow("custom") << CustomList;
}

void TestDictationLists::chooseAndUnchoose()
{
    QFETCH(int, kind);
    V::LL_Unit_CourseData[0][0] = recordOf({{1, QStringLiteral("秋"), QStringLiteral("秋天"), 0},
                                            {2, QStringLiteral("气"), QStringLiteral("天气"), 1}});
    // Both lists share one record, so either kind starts from the same words. Just one of them is
    // shown in a row.
    V::LL_Custom_Data[0] = V::LL_Unit_CourseData[0][0];
    show(kind);
    MovieClip *practice = m_view->practiceButton();
    MovieClip *dictation = m_view->dictationButton();
    QCOMPARE(practice->y(), ScreenHeight - 75);
    // The run buttons use frame 1 at rest, 2 while pressed and 3 when there is nothing to run.
    QCOMPARE(practice->currentFrame(), 1);

    // The only unpassed word, unchosen: nothing is left to run.
    tap(tile(0));
    QCOMPARE(tileText(0), QStringLiteral("秋天 1"));
    QCOMPARE(practice->currentFrame(), 3);
    QCOMPARE(dictation->currentFrame(), 3);
    // Press and release are sent apart, so that the frame in between can be read. A button with
    // nothing to run must not change to its pressed frame.
    m_stage->pointerDown(practice->localToStage(practice->bounds().center()));
    QCOMPARE(practice->currentFrame(), 3);
    m_stage->pointerUp(practice->localToStage(practice->bounds().center()));
    tap(dictation);
    QVERIFY(m_events.isEmpty());

    // A passed word chosen runs alone.
    tap(tile(1));
    // The pass mark stays when a passed word is chosen again; just the frame changes.
    QCOMPARE(tileText(1), QStringLiteral("天气 2 p"));
    QCOMPARE(dictation->currentFrame(), 1);
    m_stage->pointerDown(practice->localToStage(practice->bounds().center()));
    QCOMPARE(practice->currentFrame(), 2);
    m_stage->pointerUp(practice->localToStage(practice->bounds().center()));
    QCOMPARE(practice->currentFrame(), 1);
    QCOMPARE(m_events, QStringList{FaceEvent::FunShowPractice});
    // The tap has filled the run set itself, as this test does not call FunAssPracticeData(). The
    // unchosen 秋天 is not in it.
    QCOMPARE(V::LL_Exam_Id, QList<int>{2});
    tap(dictation);
    QCOMPARE(m_events, (QStringList{FaceEvent::FunShowPractice, FaceEvent::FunShowDictation}));

    tap(m_view->addButton());
    QCOMPARE(m_events.last(), FaceEvent::FunShowAddWords);
    m_key->press();
    QCOMPARE(m_events.last(), FaceEvent::FunExit);
}

// --- edit mode and deletion --------------------------------------------------------

void TestDictationLists::editMode()
{
    show(CourseList);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("编辑"));
    tap(tile(0)); // unchosen before edit mode
    // Covers three states: a word unchosen by the tap, a passed word, and an unpassed word still
    // chosen as it started.
    const QStringList normal{QStringLiteral("秋天 1"), QStringLiteral("天气 1 p"), QStringLiteral("了 2")};
    QStringList got;
    for (int i = 0; i < 3; ++i)
        got << tileText(i);
    QCOMPARE(got, normal);

    // The same event switches edit mode on and off. The label names what the next press will do.
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("保存"));
    got.clear();
    for (int i = 0; i < 3; ++i)
        got << tileText(i);
    // In edit mode the delete mark takes the place of the pass mark, while the frames keep showing
    // the choice.
    QCOMPARE(got, (QStringList{QStringLiteral("秋天 1 x"), QStringLiteral("天气 1 x"), QStringLiteral("了 2 x")}));
    // The delete mark has frames of its own and follows the tile: a chosen tile has it on frame 2.
    QCOMPARE(tile(2)->child<MovieClip>(QStringLiteral("mc_Delete"))->currentFrame(), 2);

    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("编辑"));
    got.clear();
    for (int i = 0; i < 3; ++i)
        got << tileText(i);
    // The choices outlast the switches.
    QCOMPARE(got, normal);
    // Leaving edit mode by 保存 sends nothing to the server; neither switch makes a request.
    QCOMPARE(m_service->requests().size(), 0);
}

void TestDictationLists::refusedDeletion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("tilesLeft");

    // The record: 1 大/大小, 2 小/大小, 3 天/蓝天, 4 大/大小, in that order.
    for (int kind : {CourseList, CustomList}) {
        const char *list = kind == CourseList ? "lesson" : "custom";
        // In phrase mode the first tile stands for items 1, 2 and 4, which share 大小, so one tap
        // removes three items.
        QTest::addRow("%s, phrase mode", list) << kind << 2 << QStringLiteral("3 天 蓝天")
                                               << QStringList{QStringLiteral("蓝天 2 x")};
        // In character mode the target counts too: items 1 and 4 are both 大/大小 and go together,
        // while 2 小/大小 stays.
        QTest::addRow("%s, character mode", list)
            << kind << 1 << QStringLiteral("2 小 大小, 3 天 蓝天")
            << QStringList{QStringLiteral("大小 2 x"), QStringLiteral("蓝天 2 x")};
    }
}

// The stand-in's deletion is not there yet: every deletion is refused, and
// the word comes back with a tip.
void TestDictationLists::refusedDeletion()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QString, left);
    QFETCH(QStringList, tilesLeft);

    V::LL_StudyDetail = mode;
    const auto record = recordOf({{1, QStringLiteral("大"), QStringLiteral("大小"), 0},
                                  {2, QStringLiteral("小"), QStringLiteral("大小"), 0},
                                  {3, QStringLiteral("天"), QStringLiteral("蓝天"), 0},
                                  {4, QStringLiteral("大"), QStringLiteral("大小"), 0}});
    if (kind == CourseList)
        V::LL_Unit_CourseData[0][0] = record;
    else
        V::LL_Custom_Data[0] = record;
    // Kept as text, because the deletion changes the record that the pointer refers to.
    const QString all = itemsOf(*record);
    show(kind);
    QStringList before;
    for (int i = 0; i < m_view->int_StudyExam_Num; ++i)
        before << tileText(i);
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    // Read again now that the delete marks are showing, since the tiles are compared with this
    // state after the refusal.
    before.clear();
    for (int i = 0; i < m_view->int_StudyExam_Num; ++i)
        before << tileText(i);

    tap(tile(0));
    // Out of the record and off the screen at once.
    QCOMPARE(itemsOf(*shown(kind)), left);
    QStringList got;
    for (int i = 0; i < m_view->int_StudyExam_Num; ++i)
        got << tileText(i);
    QCOMPARE(got, tilesLeft);

    // The refusal arrives later through the event loop, so this waits, while the checks above had
    // to hold straight after the tap.
    QTRY_VERIFY(tips());
    QCOMPARE(tips()->str_Tips, QStringLiteral("删除失败"));
    // The items return to their old places, not to the end: the line compares the order as well.
    QCOMPARE(itemsOf(*shown(kind)), all);
    got.clear();
    for (int i = 0; i < m_view->int_StudyExam_Num; ++i)
        got << tileText(i);
    QCOMPARE(got, before);
    // Only a confirmed deletion changes the stored counts.
    QCOMPARE(V::LL_Unit_CoursePassNum, (QList<QList<int>>{{1, 2}}));
    QCOMPARE(V::LL_Custom_TotalNum, QList<int>{3});
    QCOMPARE(V::LL_Wrong_TotalNum, 4);

    pressTipsButton(tips(), 0);
    QTRY_VERIFY(!tips());
    // Closing the tip does not leave the list. The back key must then still work, which the next
    // press shows.
    QVERIFY(m_events.isEmpty());
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// --- class words --------------------------------------------------------------------

// "text frame" of every class tile, in order.
QStringList TestDictationLists::classTexts() const
{
    QStringList texts;
    for (const QPointer<MovieClip> &t : lessonView()->arr_ClassExam_Movie) {
        auto *field = t ? t->child<TextField>(QStringLiteral("txt_Words")) : nullptr;
        texts << QStringLiteral("%1 %2").arg(field ? field->text() : QStringLiteral("<none>")).arg(t ? t->currentFrame() : 0);
    }
    return texts;
}

void TestDictationLists::classTips_data()
{
    QTest::addColumn<QList<ClassWord>>("classWords");
    QTest::addColumn<bool>("takeAll");
    QTest::addColumn<int>("frame"); // 0: the tip hidden, the add-all button shown

    // Frame 1 of the tip is for a class without words. Frame 2 is for a class that has words but
    // none left to offer.
    QTest::newRow("none") << QList<ClassWord>{} << false << 1;
    // The same target and phrase as the lesson's first word, so it counts as already there in
    // either mode.
    QTest::newRow("all in the list") << QList<ClassWord>{{1, QStringLiteral("秋"), QStringLiteral("秋天")}} << false << 2;
    // The word is on offer at first. The add-all button takes it, and then the tip has to replace
    // that button.
    QTest::newRow("all taken") << QList<ClassWord>{{7, QStringLiteral("风"), QStringLiteral("秋风")}} << true << 2;
    QTest::newRow("one offered") << QList<ClassWord>{{7, QStringLiteral("风"), QStringLiteral("秋风")}} << false << 0;
}

void TestDictationLists::classTips()
{
    QFETCH(QList<ClassWord>, classWords);
    QFETCH(bool, takeAll);
    QFETCH(int, frame);
    addClassWords(*V::LL_Unit_CourseData[0][0], classWords);
    show(CourseList);
    Face_LL_Course_WordsList *view = lessonView();
    if (takeAll)
        tap(view->addAllButton());
    // The section stays visible even with nothing to offer, since it carries the tip.
    QVERIFY(view->classSection()->isVisible());
    QCOMPARE(view->classTips()->isVisible(), frame != 0);
    QCOMPARE(view->addAllButton()->isVisible(), frame == 0);
    if (frame != 0)
        QCOMPARE(view->classTips()->currentFrame(), frame);
    // One row either way: the tip's when nothing is offered, else the tile's.
    const double sectionHeight = 72 + 67 + 15;
    // The box is 72 + 67 - 60 = 79 high, inside a back of 154.
    QCOMPARE(view->classSection()->childByName(QStringLiteral("mc_Box"))->height(), 72 + 67 - 60.0);
    QCOMPARE(view->classSection()->childByName(QStringLiteral("mc_Back"))->height(), sectionHeight);
    // The page ends with the class section, so its height has to follow when the section moves.
    // Taking a word fills the fourth slot and sends the add button from y 72 to 139, which moves
    // the section down by 67.
    QCOMPARE(view->num_Show_Height, view->classSection()->y() + sectionHeight);
}

void TestDictationLists::classOfferedOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("offered");

    // The lesson holds 秋/秋天; the class words are 天/秋天, 风/秋风, 风/秋风 again and 枫/秋风.
    QTest::newRow("character mode") << 1 << QStringList{QStringLiteral("秋天 3"), QStringLiteral("秋风 3")};
    // In phrase mode 秋天 is in the lesson already, whatever the target, and the three entries of 秋风
    // count as one word.
    QTest::newRow("phrase mode") << 2 << QStringList{QStringLiteral("秋风 3")};
}

void TestDictationLists::classOfferedOnce()
{
    QFETCH(int, mode);
    QFETCH(QStringList, offered);
    V::LL_StudyDetail = mode;
    V::LL_Unit_CourseData[0][0] = recordOf({{1, QStringLiteral("秋"), QStringLiteral("秋天"), 0}});
    addClassWords(*V::LL_Unit_CourseData[0][0], {{7, QStringLiteral("天"), QStringLiteral("秋天")},
                                                  {8, QStringLiteral("风"), QStringLiteral("秋风")},
                                                  {9, QStringLiteral("风"), QStringLiteral("秋风")},
                                                  {10, QStringLiteral("枫"), QStringLiteral("秋风")}});
    show(CourseList);
    // In character mode 枫/秋风 differs from 风/秋风 by its target, so the phrase is offered a second
    // time.
    if (mode == 1)
        offered << QStringLiteral("秋风 3");
    QCOMPARE(classTexts(), offered);
    // The first in record order stands for its word.
    QCOMPARE(lessonView()->arr_ClassExam_Id.value(mode == 1 ? 1 : 0), 8);
}

void TestDictationLists::takeAndPutBack()
{
    V::LL_StudyDetail = 1;
    addClassWords(*V::LL_Unit_CourseData[0][0], {{7, QStringLiteral("风"), QStringLiteral("秋风")},
                                                  {8, QStringLiteral("叶"), QStringLiteral("落叶")},
                                                  {9, QStringLiteral("枫"), QStringLiteral("枫叶")}});
    show(CourseList);
    Face_LL_Course_WordsList *view = lessonView();
    QCOMPARE(view->arr_ClassExam_Words, (QStringList{QStringLiteral("秋风"), QStringLiteral("落叶"), QStringLiteral("枫叶")}));

    tap(view->arr_ClassExam_Movie.at(0));
    QCOMPARE(view->arr_ClassExam_Words, (QStringList{QStringLiteral("落叶"), QStringLiteral("枫叶")}));
    // The three study words plus the taken one, which goes to the end of the list.
    QCOMPARE(view->int_StudyExam_Num, 4);
    // A taken word shows the delete mark outside edit mode too, since a tap puts it back.
    QCOMPARE(tileText(3), QStringLiteral("秋风 3 x"));
    QCOMPARE(view->arr_StudyExam_NowDo.at(3), int(WordsListScreen::TakenClassWord));
    // It keeps its class id for now. The server gives it a new one when the word is stored.
    QCOMPARE(view->arr_StudyExam_Id.at(3), 7);
    // Nothing is stored while the pupil stays.
    QCOMPARE(V::LL_Unit_CourseData[0][0]->examnum, 3);

    // Tapped again, in edit mode too, it goes to the end of the class list and deletes nothing.
    view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    // In edit mode a tap on one of the pupil's own words would delete it, so the list has to tell
    // the two kinds of tile apart.
    tap(tile(3));
    QCOMPARE(view->int_StudyExam_Num, 3);
    QCOMPARE(view->arr_ClassExam_Words, (QStringList{QStringLiteral("落叶"), QStringLiteral("枫叶"), QStringLiteral("秋风")}));
    // The ids move along with the phrases: 7 left the front and came back behind 8 and 9.
    QCOMPARE(view->arr_ClassExam_Id, (QList<int>{8, 9, 7}));
    QCOMPARE(classTexts().size(), 3);
    QCOMPARE(V::LL_Unit_CourseData[0][0]->examnum, 3);
    QVERIFY(m_service->requests().isEmpty());
}

void TestDictationLists::takeAllThenRun_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::addColumn<QList<int>>("runIds"); // empty: no run, the tip instead

    // The new ids answer the sent ones in order: 7 becomes 901 and 8 becomes 902.
    QTest::newRow("stored") << StandInReply::success(QStringLiteral("<addid>901,902</addid>")) << QList<int>{901, 902};
    // With fewer ids than words nothing tells which word was stored, so the whole answer counts as
    // a failure and not even one word is kept.
    QTest::newRow("one id for two words") << StandInReply::success(QStringLiteral("<addid>901</addid>")) << QList<int>{};
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("busy")) << QList<int>{};
}

void TestDictationLists::takeAllThenRun()
{
    QFETCH(StandInReply, answer);
    QFETCH(QList<int>, runIds);
    const auto record = recordOf({{1, QStringLiteral("秋"), QStringLiteral("秋天"), 1}});
    addClassWords(*record, {{7, QStringLiteral("风"), QStringLiteral("秋风")}, {8, QStringLiteral("叶"), QStringLiteral("落叶")}});
    V::LL_Unit_CourseData[0][0] = record;
    m_service->script(QStringLiteral("user.DX_AddClsWords"), answer);
    show(CourseList);
    Face_LL_Course_WordsList *view = lessonView();
    // The lesson's only word is passed, so there is nothing to run yet. The button comes alive
    // just by the words taken next.
    QCOMPARE(view->practiceButton()->currentFrame(), 3);

    tap(view->addAllButton());
    QCOMPARE(view->int_ClassExam_Num, 0);
    QCOMPARE(view->practiceButton()->currentFrame(), 1);
    tap(view->practiceButton());
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加题目..."));
    // The run waits for the server, because it needs the ids that the answer brings.
    QVERIFY(m_events.isEmpty());
    QTRY_VERIFY(!Show_Loading::isShown());
    const QStringList sent = TestSupport::fieldLines(m_service->requests(QStringLiteral("user.DX_AddClsWords")).value(0));
    // Both words travel in one request, under their class ids.
    QVERIFY(sent.contains(QStringLiteral("topicid=7,8")));
    if (runIds.isEmpty()) {
        QTRY_VERIFY(tips());
        QCOMPARE(tips()->str_Tips, QStringLiteral("提取数据失败，请重新提取。"));
        QVERIFY(m_events.isEmpty());
        QCOMPARE(itemsOf(*record), QStringLiteral("1 秋 秋天"));
        // Still taken, so a later departure offers them to the server again.
        QCOMPARE(view->arr_StudyExam_NowDo, (QList<int>{1, 2, 2}));
        pressTipsButton(tips(), 0);
        QTRY_VERIFY(!tips());
        return;
    }
    QCOMPARE(m_events, QStringList{FaceEvent::FunShowPractice});
    // The run uses the new ids, not 7 and 8, and leaves out the passed word 1.
    QCOMPARE(V::LL_Exam_Id, runIds);
    QCOMPARE(itemsOf(*record), QStringLiteral("1 秋 秋天, 901 风 秋风, 902 叶 落叶"));
    // 2 marked the taken words. Once stored they become 0, ordinary chosen words, while the passed
    // word keeps its 1.
    QCOMPARE(view->arr_StudyExam_NowDo, (QList<int>{1, 0, 0}));
    QCOMPARE(view->arr_StudyExam_Id, (QList<int>{1, 901, 902}));
}

void TestDictationLists::takeOverOnLeaving()
{
    const auto record = V::LL_Unit_CourseData[0][0];
    // Gives both address lists one empty entry per item, so that the taken word's addresses land
    // at index 3 beside its id.
    record->examwordsoundaddress = QList<QUrl>(record->examnum);
    record->examwordssoundaddress = QList<QUrl>(record->examnum);
    addClassWords(*record, {{7, QStringLiteral("风"), QStringLiteral("秋风")}, {8, QStringLiteral("叶"), QStringLiteral("叶")}});
    m_service->script(QStringLiteral("user.DX_AddClsWords"), StandInReply::success(QStringLiteral("<addid>901</addid>")));
    show(CourseList);
    Face_LL_Course_WordsList *view = lessonView();
    // Takes just the second class word, 叶 with the phrase 叶, so the single id in the answer is
    // enough.
    tap(view->arr_ClassExam_Movie.at(1));
    // Leaving does not wait: the record and the counts hold the word at once.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // It waits for its id under one of its own, which no other item holds.
    QVERIFY(record->examid.value(3) < 0);
    // The temporary id is read from the record, since the test relies on its sign and not on its
    // value.
    QCOMPARE(itemsOf(*record), QStringLiteral("1 秋 秋天, 2 气 天气, 3 了 了, %1 叶 叶").arg(record->examid.value(3)));
    QCOMPARE(V::LL_Unit_CourseTotalNum[0][0], 4);
    // A one-character phrase is heard from the character's recording.
    QCOMPARE(record->examwordssoundaddress.value(3), record->examwordsoundaddress.value(3));
    QVERIFY(record->examwordsoundaddress.value(3).path().startsWith(QStringLiteral("/lib/pinyin/danzi/")));
    // The answer comes after the list has asked to leave. It replaces the temporary id in the same
    // record and at the same index.
    QTRY_COMPARE(record->examid.at(3), 901);
    QCOMPARE(m_service->requests(QStringLiteral("user.DX_AddClsWords")).size(), 1);
    // A second departure sends nothing more.
    m_key->press();
    // The second press still asks to leave, but the word is no longer a taken one, so the number
    // of requests stays at 1.
    QCOMPARE(m_events.size(), 2);
    QCOMPARE(m_service->requests(QStringLiteral("user.DX_AddClsWords")).size(), 1);
}

// --- controllers --------------------------------------------------------------------

Face_LL_Detail *TestDictationLists::showHub()
{
    // Set before the controller is built, so that it finds the hub's data already there.
    Var_Net::Net_LL_Detail_Success = LoadState::Loaded;
    new Show_LL_Detail({}, Face_Parents::sprite_Parents);
    // The controller is not kept; the hub is found as the face now showing. If another face shows,
    // this gives null, so callers check the result.
    auto *hub = qobject_cast<Face_LL_Detail *>(Show_Face::sprite_Show.data());
    // Waits out the requests the hub starts by itself. A timeout only warns, and the caller's own
    // checks decide the test.
    if (!TestSupport::endExchanges(5000))
        qWarning("a preload was still out after the hub showed");
    return hub;
}

void TestDictationLists::hubToLessonAndBack()
{
    // No record and NotLoaded together, so that the lesson has to be fetched from the service.
    V::LL_Unit_CourseData[0][0] = nullptr;
    V::LL_Unit_CourseLoader[0][0] = LoadState::NotLoaded;
    // Scripted before showHub(), so the answer is ready for a request made as early as the hub's
    // own preload.
    m_service->script(QStringLiteral("user.DX_GetTx"),
                      StandInReply::success(QStringLiteral(
                          "<item><topicid>31</topicid><word>秋</word><pinyin>qiū|tiān</pinyin><ciyu>秋天</ciyu>"
                          "<pass>0</pass><sys>1</sys><cyrecord></cyrecord></item>")));
    // Guarded, because the hub may be destroyed once the list has replaced it, and a later check
    // asks for just that.
    QPointer<Face_LL_Detail> hub = showHub();
    QVERIFY(hub);
    hub->dispatchEvent(FaceEvent::FunShowCourse);
    QCOMPARE(V::LL_ShowStart_Type, CourseList);
    QTRY_VERIFY(qobject_cast<Face_LL_Course_WordsList *>(Show_Face::sprite_Show.data()));
    // One request in all for the lesson: preloading and opening it must not both fetch it.
    QCOMPARE(m_service->requests(QStringLiteral("user.DX_GetTx")).size(), 1);
    auto *list = qobject_cast<Face_LL_Course_WordsList *>(Show_Face::sprite_Show.data());
    QVERIFY(!Show_Loading::isShown());
    // The hub went once the list showed.
    QTRY_VERIFY(!hub || !hub->screen());
    // The word from the service's answer has reached a tile, so the fetched record is the one on
    // show.
    QCOMPARE(list->arr_StudyExam_Words, QStringList{QStringLiteral("秋天")});

    QVERIFY(TestSupport::endExchanges(5000));
    m_key->press();
    QTRY_VERIFY(qobject_cast<Face_LL_Detail *>(Show_Face::sprite_Show.data()));
    QVERIFY(!list->screen());
}

void TestDictationLists::loadFailureKeepsHub_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("lesson") << CourseList;
    QTest::newRow("custom") << CustomList;
}

void TestDictationLists::loadFailureKeepsHub()
{
    QFETCH(int, kind);
    // Neither kind has a record, so whichever door the row opens, there is nothing to show without
    // a load.
    V::LL_Unit_CourseData[0][0] = nullptr;
    V::LL_Unit_CourseLoader[0][0] = LoadState::NotLoaded;
    V::LL_Custom_Data[0] = nullptr;
    V::LL_Custom_Loader[0] = LoadState::NotLoaded;
    m_service->script(QStringLiteral("user.DX_GetTx"), StandInReply::refused(QStringLiteral("no")));
    QPointer<Face_LL_Detail> hub = showHub();
    QVERIFY(hub);
    hub->dispatchEvent(kind == CourseList ? FaceEvent::FunShowCourse : FaceEvent::FunShowCustom);
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(5000));
    // Compares the object itself: a new hub put up after the failure would not pass.
    QCOMPARE(Show_Face::sprite_Show.data(), hub.data());
    QVERIFY(hub->screen());
    // Still in use: the back key is the hub's.
    bool left = false;
    // Stands in for the hub's way out and just notes that it was called. It refers to a local
    // variable, which is why init() clears it before the next test.
    V::fun_Exit_Face = [&left](RemoveFunction) { left = true; };
    m_key->press();
    QVERIFY(left);
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QUELVA_TEST_MAIN(TestDictationLists)
#include "tst_dictation_lists.moc"
