// The custom-item editors' host against the stand-in service: the editor of
// each exercise type and the no-template tip, storing new items (what goes on
// the wire, duplicates, the cache the list screen shows from, a short or
// broken id list, failures and a second confirm), and the frame the editors
// share (the back step, the tip dialog, a disabled confirm, the query).
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Face/Face_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_AddExam.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face/AddExamEditor.h"
#include "Language/Face/TwoStepEditor.h"
#include "Language/Face_Language_Add.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/Settle.h"
#include "support/TestAddEditor.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>
#include <optional>

namespace {

using V = Var_HomePage;
using Fields = QList<QPair<QString, QString>>;

constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
const QString AddTopic = QStringLiteral("user.DX_AddTopic");
const QString Fetch = QStringLiteral("user.CG_GetAddCustomTopic");
constexpr int ExerciseId = 31;
constexpr int ExerciseSys = 2;
const QList<int> ListIds{71, 72, 73};
// An index into ListIds, not a list id: index 1 is list 72, which is the customid that
// storeSendsThreeOptions expects in the request.
constexpr int OpenList = 1;

using Row = TestAddEditor::Row;
using TestEditor = TestAddEditor;

// A question as openExercise seeds it and as the duplicate checks see it: words holds the phrase
// or sentence, word the target or the candidates joined with a bar.
struct Question
{
    int id = 0;
    QString words; // ciyu
    QString word;
};

// Two subscribed exercises; the second, of the given type, is open with the
// custom lists ListIds, list OpenList loaded with these questions and open.
void openExercise(int type, const QList<Question> &held)
{
    // Restarts the exercise count, so the two appended exercises take indexes 0 and 1 and the
    // writes to index 1 below reach exercise 31.
    V::HP_Exercise_Num = 0;
    V::FunAppendExercise(30, QStringLiteral("E30"), 0, 1, 1, 0, QString());
    V::FunAppendExercise(ExerciseId, QStringLiteral("E31"), type, ExerciseSys, 1, 0, QString());
    auto record = std::make_shared<ExerciseDetailRecord>();
    // The addlist arrays run in parallel, one entry per custom list, so a new one must be filled
    // here as well. The lists start as not loaded with no data; only OpenList is changed further
    // down.
    for (int id : ListIds) {
        record->addlistid.append(id);
        record->addlistname.append(QStringLiteral("L%1").arg(id));
        record->addlisttotalnum.append(0);
        record->addlistpassnum.append(0);
        record->addlistdata.append(nullptr);
        record->addlistloader.append(LoadState::NotLoaded);
    }
    record->addlistnum = int(ListIds.size());
    V::HP_Exercise_Data[1] = record;
    V::HP_Exercise_Loader[1] = LoadState::Loaded;
    V::Exercise_Now = 1;
    // Called once the record is in place and marked loaded. The writes to the Exercise_AddList
    // arrays come after it and go by index, so entries for the three lists must exist by then.
    V::FunOpenExercise();
    V::Exercise_AddList_NowDo = OpenList;

    auto list = std::make_shared<CustomListRecord>();
    for (const Question &q : held) {
        list->examid.append(q.id);
        list->examwords.append(q.words);
        list->examword.append(q.word);
        // Seeded questions count as passed, which is why the pass count below equals the number
        // held. Items stored later come in as not passed, so after two are added to Held the list
        // has 5 in total and 3 passed.
        list->exampass.append(1);
    }
    list->examnum = int(held.size());
    V::Exercise_AddList_Data[OpenList] = list;
    V::Exercise_AddList_Loader[OpenList] = LoadState::Loaded;
    V::Exercise_AddList_TotalNum[OpenList] = int(held.size());
    V::Exercise_AddList_PassNum[OpenList] = int(held.size());
    // The record and the open-exercise arrays share one list object, not two equal ones. An item
    // appended through one is therefore seen through the other, and storedItemsShowFromTheCache
    // compares the pointers to check that this stays so.
    record->addlistdata[OpenList] = list;
    record->addlistloader[OpenList] = LoadState::Loaded;
    record->addlisttotalnum[OpenList] = int(held.size());
    record->addlistpassnum[OpenList] = int(held.size());
    // Fills the Custom_Exam values that the list screen shows from, so Custom_Exam_Num starts at
    // the number held. It comes last because the list must be complete by then.
    V::FunFillCustomQuestions(OpenList);
}

// Finds the record by id and sys instead of by its index. An index that is out of range gives a
// null pointer, which the callers here don't check for.
std::shared_ptr<ExerciseDetailRecord> detail()
{
    return V::HP_Exercise_Data.value(V::FunFindExercise(ExerciseId, ExerciseSys));
}

// The duplicate rows are built around these three: 500 is a phrase with its target, 501 a full
// sentence with its word, 502 a word with joined synonyms. Changing a text here changes which rows
// duplicates expects to be dropped.
const QList<Question> Held{{500, QStringLiteral("青蛙"), QStringLiteral("青")},
                           {501, QStringLiteral("我很高兴。"), QStringLiteral("高兴")},
                           {502, QStringLiteral("高兴"), QStringLiteral("快乐|开心")}};
// Word items as the service hands them back after a reload.
const QList<Question> HeldWords{{503, QStringLiteral("我和小红是好（﹍﹍）。"), QStringLiteral("朋友")},
                                {504, QString(), QStringLiteral("同学")}};

// The fields one row should have on the wire. Fields is an ordered list, so the order counts in
// comparisons too. Options that a row lacks come out as empty strings: a row with only x gives
// option1 x and empty option2 and option3. A Row itself is written word first, then ciyu, pinyin
// and options.
Fields itemFields(const Row &row)
{
    return {{"ciyu", row.ciyu},
            {"word", row.word},
            {"pinyin", row.pinyin},
            {"option1", row.options.value(0)},
            {"option2", row.options.value(1)},
            {"option3", row.options.value(2)}};
}

} // namespace

// Lets a list of rows travel in a QVariant, which the rows column of the duplicates table needs.
// The macro has to stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(QList<Row>)

class TestAddExam : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, while init and cleanup run around each data row.
    // The devices therefore last for the whole run, and the service, stage and seeded exercise are
    // new for each row.
    void initTestCase();
    void init();
    void cleanup();

    // host
    void editorTable_data();
    void editorTable();
    void noTemplateTip_data();
    void noTemplateTip();
    void leaveWithoutStoring();

    // storing
    void storeSendsThreeOptions();
    void duplicates_data();
    void duplicates();
    void storedItemsShowFromTheCache();
    void shortIds_data();
    void shortIds();
    void failedStoreKeepsTheEditor_data();
    void failedStoreKeepsTheEditor();

    // the shared frame
    void backStep_data();
    void backStep();
    void tipReturnsTheKey();
    void disabledConfirm();
    void listPlace_data();
    void listPlace();
    void joinQuery_data();
    void joinQuery();

private:
    void placeStage();
    // The controller over a previous screen, its editor (a TestEditor for
    // every type the table has an editor for) on show.
    Show_HP_AddExam *open();
    // Null while there is no controller, no host or no editor, as with the no-template tip.
    TestEditor *editor() const;
    // The editor on step 2, after a search of `typed`.
    void toStepTwo(const QString &typed = QStringLiteral("高兴"));
    // Presses and releases at the centre of the object. A failed check inside this helper or
    // toStepTwo ends only the helper: the test is marked as failed but its next line still runs.
    void tap(DisplayObject *object);
    // The open tip dialog directly under the owner, or null.
    Face_Tips *tips(DisplayObject *owner) const;
    template<typename T>
    QList<T *> controllers() const
    {
        // Counts only direct children of sprite_Parents, where open also puts its controller. A
        // list controller found here means that the editor handed over to the list screen.
        return Face_Parents::sprite_Parents->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Waits until the back key's status is 1 again. On a timeout the macro returns from this
    // helper only, so cleanup still goes on to take the stage and service down.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    TestBackKey *m_key = nullptr;
    TestKeyboard *m_keyboard = nullptr;
    // Turns null when the controller is deleted, which is how tests see that the screen is really
    // gone. Deletion is deferred, so most of them call flushDeletes before they look.
    QPointer<Show_HP_AddExam> m_controller;
    // How often the previous screen's remove function has run. After open it should be 1: the new
    // screen removes the old one once.
    int m_previousRemoved = 0;
    // Optional so that it can be built in init and destroyed in cleanup for each data row. Its
    // saved() maps exercise types to the real factories, which editorTable needs because the table
    // itself gives out test editors meanwhile.
    std::optional<TestAddEditors> m_editors;
};

void TestAddExam::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::Settings | Device::BackKey
                                                                       | Device::AppState | Device::Clock
                                                                       | Device::Keyboard);
    m_key = devices.backKey;
    m_keyboard = devices.keyboard;
}

void TestAddExam::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    Var_Basic::System_Type = 1;
    // The angle brackets put the escaping of uid to the test: storeSendsThreeOptions expects
    // exactly this text back from the parsed request.
    Var_Basic::User_Session = QStringLiteral("sess-<9>");
    Var_Net();
    openExercise(0, Held);
    // The rows are static and would carry over from the test before. Tests that set none rely on
    // the empty list, with which a confirm stores nothing and closes at once.
    TestEditor::rows.clear();
    m_previousRemoved = 0;
    m_editors.emplace();
    placeStage();
}

void TestAddExam::cleanup()
{
    // Waits for a running request and the back key to settle before anything is taken down, so
    // that no late reply meets a stage or service that is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    waitIdle();
    m_editors.reset();
    // Both are static and would outlive the stage. The remove function holds a closure over this
    // test's previous screen, and the next open must not find it. The stage goes next, then the
    // deferred deletes, and only then the service.
    Show_Face::sprite_Show = nullptr;
    Show_Face::fun_Show_Remove = nullptr;
    m_stage.reset();
    TestSupport::flushDeletes();
    m_service.reset();
    Var_Basic::System_Android_Back = nullptr;
    TestSupport::useCommittedSettings();
}

void TestAddExam::placeStage()
{
    Var_Basic::Screen_Show_Height = 960;
    // The old stage and its deferred deletes go first, so that two stages never exist side by
    // side. Face_Parents must then be on the new root before open runs, because controllers are
    // created under sprite_Parents.
    m_stage.reset();
    TestSupport::flushDeletes();
    m_stage = std::make_unique<Stage>(QSize(640, 960), 30);
    m_stage->root()->addChild(new Face_Parents);
    Show_Loading::FunInit(960);
    Ass_Android_Back::FunRegister();
}

Show_HP_AddExam *TestAddExam::open()
{
    auto *previous = new DisplayObject;
    // The closure keeps a QPointer because the previous object may already have been deleted by
    // the time it runs. The count goes up in either case, so a second removal would show as 2.
    Show_Face::FunShow(previous, [this, previous = QPointer<DisplayObject>(previous)] {
        ++m_previousRemoved;
        if (previous)
            previous->destroyLater();
    });
    // Copied before the controller is built, so its closure keeps the previous screen's remove
    // function whatever is put into the static later.
    const RemoveFunction removeShown = Show_Face::fun_Show_Remove;
    m_controller = new Show_HP_AddExam([removeShown] { if (removeShown) removeShown(); },
                                       Face_Parents::sprite_Parents);
    return m_controller;
}

TestEditor *TestAddExam::editor() const
{
    // The cast is unchecked. It holds because init puts test editors into the table before a test
    // can call open.
    return m_controller && m_controller->sprite_Add ? static_cast<TestEditor *>(m_controller->sprite_Add->sprite_Add.data())
                                                    : nullptr;
}

void TestAddExam::toStepTwo(const QString &typed)
{
    TestEditor *shown = editor();
    QVERIFY(shown);
    // The text has to be set before the tap, since an empty input is refused and the editor stays
    // on step 1. The step is compared straight after the tap, so the test editor's search has to
    // finish within it.
    shown->inputField()->setText(typed);
    tap(shown->movie_NextBtn);
    QCOMPARE(shown->currentStep(), 2);
}

void TestAddExam::tap(DisplayObject *object)
{
    QVERIFY(object);
    // The stage is given only a position, so an object lying on top would get the tap instead.
    // Down and up share the same point, which makes it a click and not a drag.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

Face_Tips *TestAddExam::tips(DisplayObject *owner) const
{
    Face_Tips *found = nullptr;
    for (DisplayObject *child : owner->children()) {
        // A dialog counts only while its sprite_Tips is set. A Face_Tips object that is still a
        // child but has none is passed over.
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

// --- host ----------------------------------------------------------------------------

void TestAddExam::editorTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("editor"); // "" for the no-template tip
    QTest::addColumn<QString>("title");
    QTest::newRow("homophones") << 0 << "Face_L_Add_TongYin" << "添加同音字";
    QTest::newRow("polyphones") << 1 << "Face_L_Add_DuoYin" << "添加多音字";
    QTest::newRow("poems") << 2 << "" << "";
    QTest::newRow("idioms") << 3 << "Face_L_Add_ChengYu" << "添加成语";
    QTest::newRow("antonyms") << 4 << "Face_L_Add_FanYi" << "添加反义词";
    QTest::newRow("synonyms") << 5 << "Face_L_Add_JinYi" << "添加近义词";
    QTest::newRow("6") << 6 << "" << "";
    // Codes 7 and 9 share one editor class and title, although duplicates runs them as separate
    // types. Codes 2, 6, 8 and -1 have no editor and lead to the tip.
    QTest::newRow("words 7") << 7 << "Face_L_Add_CiYu" << "添加词语";
    QTest::newRow("8") << 8 << "" << "";
    QTest::newRow("words 9") << 9 << "Face_L_Add_CiYu" << "添加词语";
    QTest::newRow("negative") << -1 << "" << "";
}

void TestAddExam::editorTable()
{
    QFETCH(int, type);
    QFETCH(QString, editor);
    QFETCH(QString, title);
    const auto real = m_editors->saved().find(type);
    // Whether an entry exists must agree with the row: no entry for an empty name, one for a class
    // name. For the rows without an editor, the table in use must give no factory either.
    QCOMPARE(real != m_editors->saved().end(), !editor.isEmpty());
    if (editor.isEmpty()) {
        QVERIFY(!Face_Language_Add::FunEditorFactory(type));
        return;
    }
    std::unique_ptr<AddExamEditor> built(real->second());
    QVERIFY(built);
    // The name comes from the meta-object, so an editor class without Q_OBJECT would report its
    // base class here and fail.
    QCOMPARE(QString::fromLatin1(built->metaObject()->className()), editor);
    QCOMPARE(built->titleName(), title);
}

void TestAddExam::noTemplateTip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("poems, button") << 2 << false;
    QTest::newRow("poems, back key") << 2 << true;
    QTest::newRow("unknown code, button") << 6 << false;
}

void TestAddExam::noTemplateTip()
{
    QFETCH(int, type);
    QFETCH(bool, byKey);
    // Overrides the type 0 that init opened with. It must be set before open, since the controller
    // picks the editor or the tip as it is built.
    V::Exercise_Type = type;
    open();
    QCOMPARE(Var_Language::L_AddType, type);
    QCOMPARE(m_previousRemoved, 1);
    Face_Language_Add *host = m_controller->sprite_Add;
    QVERIFY(host);
    QVERIFY(!host->sprite_Add);
    QVERIFY(host->sprite_Back);
    QCOMPARE(host->sprite_Back->height(), 960.0);
    QVERIFY(!host->findChild<Face_Top *>());
    Face_Tips *dialog = tips(host);
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QString::fromUtf8(Var_Language::NoTemplateTips));
    // Captions are compared to the letter: this one has two blanks between its characters, while
    // the button of the failure dialog has none.
    QCOMPARE(dialog->arr_Btn_Name, QStringList{QStringLiteral("确  定")});

    if (byKey)
        m_key->press();
    else
        tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QVERIFY(!tips(host));
    QVERIFY(!host->sprite_Back);
    // Back to the list, which is loaded: it shows at once and removes this screen.
    QCOMPARE(controllers<Show_HP_Exercise_Custom>().size(), 1);
    TestSupport::flushDeletes();
    QVERIFY(!m_controller);
    // No fetch is needed because openExercise left the open list marked as loaded.
    QVERIFY(m_service->requests(Fetch).isEmpty());
}

void TestAddExam::leaveWithoutStoring()
{
    open();
    QVERIFY(editor());
    QCOMPARE(m_previousRemoved, 1);
    // The keyboard is raised for the input as the editor opens.
    QCOMPARE(m_keyboard->raisedField(), editor()->inputField());
    m_key->press();
    QCOMPARE(controllers<Show_HP_Exercise_Custom>().size(), 1);
    TestSupport::flushDeletes();
    QVERIFY(!m_controller);
    // Also makes sure that leaving sends nothing, while the line below checks that the seeded
    // questions are still the ones shown.
    QVERIFY(m_service->requests(AddTopic).isEmpty());
    QCOMPARE(V::Custom_Exam_Num, int(Held.size()));
}

// --- storing -------------------------------------------------------------------------

void TestAddExam::storeSendsThreeOptions()
{
    // Escaped values, five options sending three, one sending two empty, none.
    const QList<Row> rows{{QStringLiteral("青"), QStringLiteral("青<草>"), QStringLiteral("qīnɡ"),
                           {"清", "请", "晴", "情", "蜻"}},
                          {QStringLiteral("a&b"), QStringLiteral("近&远"), QString(), {"x"}},
                          {QStringLiteral("快乐|开心"), QStringLiteral("愉快"), QString(), {}}};
    TestEditor::rows = rows;
    // One id per row sent. With fewer, the items could not be added to the cache and the list
    // would be fetched again, as shortIds shows. The third row shares its word with held question
    // 502 but not its ciyu, so it is not dropped as a duplicate.
    m_service->script(AddTopic, StandInReply::success(QStringLiteral("<addid>901,902,903</addid>")));
    open();
    toStepTwo();
    tap(editor()->movie_YesBtn);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加题目..."));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(AddTopic).size(), 1, WaitMs);
    const RecordedRequest sent = m_service->requests(AddTopic).first();
    // What the request holds outside the items: the session as uid and the id of the open list,
    // ListIds[1] = 72.
    QCOMPARE(TestSupport::fieldsWithout(sent, QStringLiteral("item")),
             (Fields{{"uid", "sess-<9>"}, {"customid", "72"}}));
    const QList<Fields> items = TestSupport::groups(sent, QStringLiteral("item"));
    QCOMPARE(items.size(), rows.size());
    // Both ends of the option count are covered: the five options of the first row are cut to 清, 请
    // and 晴, and the missing ones of the other rows must be sent as empty fields.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(items.at(i), itemFields({rows.at(i).word, rows.at(i).ciyu, rows.at(i).pinyin,
                                          rows.at(i).options.mid(0, 3)}));
    // The editor closes once stored.
    QTRY_COMPARE_WITH_TIMEOUT(controllers<Show_HP_Exercise_Custom>().size(), 1, WaitMs);
    QVERIFY(!Show_Loading::isShown());
}

void TestAddExam::duplicates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QList<int>>("kept"); // rows sent, in order
    const Row frogAgain{QStringLiteral("青"), QStringLiteral("青蛙"), QStringLiteral("qīnɡ"), {"清"}};
    const Row grass{QStringLiteral("青"), QStringLiteral("青草"), QStringLiteral("qīnɡ"), {"清"}};
    // Both rows have the target 青. 青蛙 equals held question 500 in word and ciyu and is dropped; 青草
    // differs in ciyu and is sent, so kept is index 1 alone.
    QTest::newRow("homophone sharing its target is new") << 0 << QList<Row>{frogAgain, grass} << QList<int>{1};
    // Both rows have the word 行 but different phrases, 银行 and 行走, so the first must not make the
    // second a duplicate.
    QTest::newRow("same target word twice in a batch") << 1
        << QList<Row>{{QStringLiteral("行"), QStringLiteral("银行"), QStringLiteral("hánɡ"), {"xínɡ"}},
                      {QStringLiteral("行"), QStringLiteral("行走"), QStringLiteral("xínɡ"), {"hánɡ"}}}
        << QList<int>{0, 1};
    // Candidates are compared as joined text, not as a set. 快乐|开心 for 高兴 equals held question 502
    // and is dropped, while 开心|快乐 holds the same two words in another order and counts as new.
    QTest::newRow("synonyms: same candidates joined alike") << 5
        << QList<Row>{{QStringLiteral("快乐|开心"), QStringLiteral("高兴"), QString(), {}},
                      {QStringLiteral("开心|快乐"), QStringLiteral("高兴"), QString(), {}}}
        << QList<int>{1};
    // For word items the sentence decides: 很高兴 is not the held word 高兴, yet the row is dropped
    // because 我很高兴。 is the sentence of question 501.
    QTest::newRow("words: by the sentence alone") << 7
        << QList<Row>{{QStringLiteral("很高兴"), QStringLiteral("我很高兴。"), QStringLiteral("ɡāo,xìnɡ"), {"a", "b", "c"}},
                      {QStringLiteral("青"), QStringLiteral("青草"), QString(), {"a", "b", "c"}}}
        << QList<int>{1};
    // Covers the two forms in HeldWords. The blank of 503 filled with 朋友 gives 我和小红是好朋友。, so row 0
    // is held already; 504 has no sentence and is matched by its word 同学. Row 3 fits the same
    // blank with 伙伴, which makes another sentence, so rows 2 and 3 are sent.
    QTest::newRow("words: held in the service's form") << 7
        << QList<Row>{{QStringLiteral("朋友"), QStringLiteral("我和小红是好朋友。"), QString(), {}},
                      {QStringLiteral("同学"), QStringLiteral("同学"), QString(), {}},
                      {QStringLiteral("老师"), QStringLiteral("老师"), QString(), {}},
                      {QStringLiteral("伙伴"), QStringLiteral("我和小红是好伙伴。"), QString(), {}}}
        << QList<int>{2, 3};
    QTest::newRow("words 9: by the sentence alone") << 9
        << QList<Row>{{QStringLiteral("青蛙"), QStringLiteral("青蛙"), QString(), {}}}
        << QList<int>{};
    QTest::newRow("all held") << 0 << QList<Row>{frogAgain} << QList<int>{};
    QTest::newRow("no rows") << 0 << QList<Row>{} << QList<int>{};
}

void TestAddExam::duplicates()
{
    QFETCH(int, type);
    QFETCH(QList<Row>, rows);
    QFETCH(QList<int>, kept);
    QList<Question> held = Held;
    // The tag must match the name of the data row exactly. Comparing with a QByteArray compares
    // the text, where two plain char pointers would compare addresses. The exercise is opened
    // again because init seeded it with Held alone.
    if (QTest::currentDataTag() == QByteArray("words: held in the service's form")) {
        held += HeldWords;
        openExercise(0, held);
    }
    // Set after any openExercise call, which opens the exercise with type 0.
    V::Exercise_Type = type;
    TestEditor::rows = rows;
    QString ids;
    // Makes one id per row that should be sent: two kept rows give 900,901. When none is kept the
    // reply goes unused.
    for (int i = 0; i < kept.size(); ++i)
        ids += (i ? QStringLiteral(",") : QString()) + QString::number(900 + i);
    m_service->script(AddTopic, StandInReply::success(QStringLiteral("<addid>%1</addid>").arg(ids)));
    open();
    toStepTwo();
    tap(editor()->movie_YesBtn);
    if (kept.isEmpty()) {
        // Nothing to store: closed within the tap, nothing sent, nothing changed.
        QVERIFY(!Show_Loading::isShown());
        QCOMPARE(controllers<Show_HP_Exercise_Custom>().size(), 1);
        // Gives a request that was sent after all the time to arrive, since the empty check below
        // would otherwise pass too early.
        QVERIFY(TestSupport::settle());
        QVERIFY(m_service->requests(AddTopic).isEmpty());
        QCOMPARE(V::Exercise_AddList_Data.at(OpenList)->examnum, int(held.size()));
        QCOMPARE(V::Exercise_AddList_TotalNum.at(OpenList), int(held.size()));
        QVERIFY(!m_controller);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(AddTopic).size(), 1, WaitMs);
    QList<Fields> expected;
    for (int i : kept)
        expected << itemFields({rows.at(i).word, rows.at(i).ciyu, rows.at(i).pinyin, rows.at(i).options.mid(0, 3)});
    QCOMPARE(TestSupport::groups(m_service->requests(AddTopic).first(), QStringLiteral("item")), expected);
    QTRY_COMPARE_WITH_TIMEOUT(controllers<Show_HP_Exercise_Custom>().size(), 1, WaitMs);
    QCOMPARE(V::Exercise_AddList_Data.at(OpenList)->examnum, int(held.size() + kept.size()));
}

void TestAddExam::storedItemsShowFromTheCache()
{
    TestEditor::rows = {{QStringLiteral("青"), QStringLiteral("青草"), QStringLiteral("qīnɡ"), {"清"}},
                        {QStringLiteral("晴"), QStringLiteral("晴天"), QStringLiteral("qínɡ"), {"情"}}};
    m_service->script(AddTopic, StandInReply::success(QStringLiteral("<addid>901,902</addid>")));
    // Taken before storing, so the pointer comparisons below can tell a record that was extended
    // in place from one that was replaced by a copy.
    const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.at(OpenList);
    open();
    toStepTwo();
    tap(editor()->movie_YesBtn);
    QTRY_COMPARE_WITH_TIMEOUT(controllers<Show_HP_Exercise_Custom>().size(), 1, WaitMs);

    // The same shared record, the new items after the old ones, not passed.
    QCOMPARE(V::Exercise_AddList_Data.at(OpenList).get(), list.get());
    QCOMPARE(detail()->addlistdata.at(OpenList).get(), list.get());
    QCOMPARE(list->examnum, 5);
    QCOMPARE(list->examid, (QList<int>{500, 501, 502, 901, 902}));
    QCOMPARE(list->examwords.mid(3), (QStringList{QStringLiteral("青草"), QStringLiteral("晴天")}));
    QCOMPARE(list->examword.mid(3), (QStringList{QStringLiteral("青"), QStringLiteral("晴")}));
    QCOMPARE(list->exampass, (QList<int>{1, 1, 1, 0, 0}));
    QCOMPARE(V::Exercise_AddList_TotalNum.at(OpenList), 5);
    QCOMPARE(V::Exercise_AddList_PassNum.at(OpenList), 3);
    QCOMPARE(detail()->addlisttotalnum.at(OpenList), 5);
    QCOMPARE(detail()->addlistpassnum.at(OpenList), 3);
    QCOMPARE(V::Exercise_AddList_Loader.at(OpenList), int(LoadState::Loaded));
    // Other lists untouched.
    QVERIFY(!V::Exercise_AddList_Data.at(0));

    // The list screen shows them, without a fetch.
    Show_HP_Exercise_Custom *custom = controllers<Show_HP_Exercise_Custom>().first();
    QVERIFY(custom->sprite_Custom);
    QCOMPARE(V::Custom_Exam_Num, 5);
    // Skips the three seeded questions; what remains are the ids the service gave to the two rows,
    // in the order they were sent.
    QCOMPARE(V::Custom_Exam_Id.mid(3), (QList<int>{901, 902}));
    QCOMPARE(custom->sprite_Custom->arr_Exam_Movie.size(), 5);
    QVERIFY(m_service->requests(Fetch).isEmpty());
    TestSupport::flushDeletes();
    QVERIFY(!m_controller);
}

void TestAddExam::shortIds_data()
{
    QTest::addColumn<QString>("addid");
    QTest::newRow("one id for two rows") << "901";
    QTest::newRow("an id that is no number") << "901,x";
    QTest::newRow("empty") << "";
    // A marker for shortIds, which then replies without an addid element. The row above sends the
    // element, but with nothing in it.
    QTest::newRow("missing") << "<none>";
}

void TestAddExam::shortIds()
{
    QFETCH(QString, addid);
    TestEditor::rows = {{QStringLiteral("青"), QStringLiteral("青草"), QString(), {}},
                        {QStringLiteral("晴"), QStringLiteral("晴天"), QString(), {}}};
    m_service->script(AddTopic, StandInReply::success(addid == QLatin1String("<none>")
                                                          ? QString()
                                                          : QStringLiteral("<addid>%1</addid>").arg(addid)));
    // The ids 7 and 8 occur neither in Held nor in the addid replies, so finding them at the end
    // proves that the questions on show came from this fetch and not from the cache.
    m_service->script(Fetch, StandInReply::success(QStringLiteral(
                                 "<item><topicid>500</topicid><ciyu>青蛙</ciyu><word>青</word><pass>1</pass></item>"
                                 "<item><topicid>7</topicid><ciyu>青草</ciyu><word>青</word><pass>0</pass></item>"
                                 "<item><topicid>8</topicid><ciyu>晴天</ciyu><word>晴</word><pass>0</pass></item>")));
    const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.at(OpenList);
    open();
    toStepTwo();
    tap(editor()->movie_YesBtn);
    // Stored all the same: the editor closes without a message and the list
    // screen fetches the list afresh.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Fetch).size(), 1, WaitMs);
    // The variable still points to the record from before the store. It must not have been
    // extended even partly, although the first two rows do give a usable 901.
    QCOMPARE(list->examnum, int(Held.size()));
    QCOMPARE(list->examid, (QList<int>{500, 501, 502}));
    QCOMPARE(detail()->addlisttotalnum.at(OpenList), int(Held.size()));
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    TestSupport::flushDeletes();
    QVERIFY(!m_controller);
    QCOMPARE(V::Custom_Exam_Id, (QList<int>{500, 7, 8}));
    QCOMPARE(V::Exercise_AddList_Loader.at(OpenList), int(LoadState::Loaded));
}

void TestAddExam::failedStoreKeepsTheEditor_data()
{
    QTest::addColumn<StandInReply>("reply");
    // A refusal, an unreadable reply and a lost connection must all end in the same message with
    // the editor still open.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("garbage") << StandInReply::garbage();
    QTest::newRow("dropped") << StandInReply::dropConnection();
}

void TestAddExam::failedStoreKeepsTheEditor()
{
    QFETCH(StandInReply, reply);
    const Row row{QStringLiteral("青"), QStringLiteral("青草"), QStringLiteral("qīnɡ"), {"清", "请"}};
    TestEditor::rows = {row};
    m_service->script(AddTopic, reply);
    open();
    toStepTwo();
    TestEditor *shown = editor();
    tap(shown->movie_YesBtn);
    // The loading screen is the one sign shared by the three failures: it goes away whether a
    // reply came or not, and the dialog is looked for after that.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    Face_Tips *dialog = tips(shown);
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QStringLiteral("添加题目失败"));
    QCOMPARE(dialog->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    QCOMPARE(shown->currentStep(), 2);
    QVERIFY(controllers<Show_HP_Exercise_Custom>().isEmpty());
    QCOMPARE(V::Exercise_AddList_Data.at(OpenList)->examnum, int(Held.size()));
    QCOMPARE(V::Exercise_AddList_TotalNum.at(OpenList), int(Held.size()));

    // mc_Choose0 is the dialog's first button, here its only one. Closing the dialog must leave
    // the editor on step 2, ready for another confirm.
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QVERIFY(!tips(shown));
    QCOMPARE(shown->currentStep(), 2);
    m_service->script(AddTopic, StandInReply::success(QStringLiteral("<addid>901</addid>")));
    // Read instead of taken as 1, so the check holds however many requests the failed store made.
    // The second confirm must add exactly one.
    const qsizetype failed = m_service->requests(AddTopic).size();
    tap(shown->movie_YesBtn);
    QTRY_COMPARE_WITH_TIMEOUT(controllers<Show_HP_Exercise_Custom>().size(), 1, WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(AddTopic);
    QCOMPARE(sent.size(), failed + 1);
    // The same row goes out again in full, so the failure neither used up the rows nor marked them
    // as held.
    QCOMPARE(TestSupport::groups(sent.last(), QStringLiteral("item")), QList<Fields>{itemFields(row)});
    QCOMPARE(V::Exercise_AddList_Data.at(OpenList)->examid.last(), 901);
}

// --- the shared frame ----------------------------------------------------------------

void TestAddExam::backStep_data()
{
    QTest::addColumn<QString>("via");
    QTest::newRow("back key") << "key";
    QTest::newRow("top-bar arrow") << "arrow";
    QTest::newRow("上一步") << "up";
}

void TestAddExam::backStep()
{
    QFETCH(QString, via);
    open();
    TestEditor *shown = editor();
    // 上一步 is used on step 2 only. From step 1 that variant leaves by the back key, so the second
    // back works for the three variants.
    const auto back = [&] {
        if (via == QLatin1String("key"))
            m_key->press();
        else if (via == QLatin1String("arrow"))
            tap(shown->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
        else if (shown->currentStep() == 2)
            tap(shown->movie_UpBtn);
        else
            m_key->press();
    };
    toStepTwo(QStringLiteral("高兴 快乐"));
    // The search receives the text as typed, with its blank. The comma form that joinQuery tests
    // is not applied before this point.
    QCOMPARE(shown->searched, QStringList{QStringLiteral("高兴 快乐")});
    QVERIFY(shown->part(QStringLiteral("mc_Step2"))->isVisible());
    // The keyboard was already raised when the editor opened, so the step back is measured as one
    // more than this count.
    const int raises = m_keyboard->raiseCount();

    back();
    QCOMPARE(shown->currentStep(), 1);
    QVERIFY(shown->part(QStringLiteral("mc_Step1"))->isVisible());
    QVERIFY(!shown->part(QStringLiteral("mc_Step2"))->isVisible());
    QCOMPARE(shown->inputField()->text(), QStringLiteral("高兴 快乐"));
    // Going back has to take the list of step 2 away, exactly once, while the typed text stays in
    // the input.
    QCOMPARE(shown->listsRemoved, 1);
    QCOMPARE(m_keyboard->raiseCount(), raises + 1);
    QCOMPARE(m_keyboard->raisedField(), shown->inputField());
    QVERIFY(controllers<Show_HP_Exercise_Custom>().isEmpty());

    // The same action on step 1 leaves the editor for the list screen.
    back();
    QCOMPARE(controllers<Show_HP_Exercise_Custom>().size(), 1);
}

void TestAddExam::tipReturnsTheKey()
{
    open();
    TestEditor *shown = editor();
    // An empty input is refused in the tip line, and nothing is searched.
    tap(shown->movie_NextBtn);
    QCOMPARE(shown->tipsField()->text(), QStringLiteral("不能为空"));
    QVERIFY(shown->searched.isEmpty());
    toStepTwo();
    // A search that goes through also clears the message of the refused one before it.
    QVERIFY(shown->tipsField()->text().isEmpty());

    // Called directly, so the dialog can be tested without a store that fails.
    shown->FunAddExamFailure();
    QVERIFY(tips(shown));
    // The key closes the dialog only, then is the back step's again.
    m_key->press();
    QVERIFY(!tips(shown));
    QCOMPARE(shown->currentStep(), 2);
    m_key->press();
    QCOMPARE(shown->currentStep(), 1);
    QVERIFY(controllers<Show_HP_Exercise_Custom>().isEmpty());
}

void TestAddExam::disabledConfirm()
{
    open();
    TestEditor *shown = editor();
    toStepTwo();
    MovieClip *yes = shown->movie_YesBtn;
    shown->FunSetConfirm(false);
    // Frame 3 is the disabled look, 1 the normal one and 2 the pressed one. The caption is checked
    // too, because it has to survive the change of frame.
    QCOMPARE(yes->currentFrame(), 3);
    QCOMPARE(yes->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("确定"));
    const QPointF at = yes->localToStage(yes->bounds().center());
    // Press and release are sent apart, unlike in tap, so the frame in between can be checked.
    // While disabled it must stay at 3 and the release must not count as a confirm.
    m_stage->pointerDown(at);
    QCOMPARE(yes->currentFrame(), 3);
    m_stage->pointerUp(at);
    QCOMPARE(yes->currentFrame(), 3);
    QCOMPARE(shown->confirms, 0);

    shown->FunSetConfirm(true);
    QCOMPARE(yes->currentFrame(), 1);
    m_stage->pointerDown(at);
    QCOMPARE(yes->currentFrame(), 2);
    m_stage->pointerUp(at);
    QCOMPARE(shown->confirms, 1);
    // No rows are set in this test, so the confirm has nothing to store and the list screen
    // follows without a request.
    QTRY_COMPARE_WITH_TIMEOUT(controllers<Show_HP_Exercise_Custom>().size(), 1, WaitMs);
}

void TestAddExam::listPlace_data()
{
    QTest::addColumn<bool>("newSearch"); // else the list is rebuilt in place
    QTest::addColumn<double>("scrolled"); // below the window's top, of a 2000-unit list
    QTest::addColumn<double>("height");   // of the list shown next
    QTest::addColumn<double>("expected"); // below the window's top
    // The window is 960 - 360 = 600 high.
    QTest::newRow("new search starts at the top") << true << -1400.0 << 2000.0 << 0.0;
    QTest::newRow("new short list at the top") << true << -1400.0 << 100.0 << 0.0;
    // A list of 1900 in the window of 600 can go up to -1300, so -300 is still in range and is
    // kept.
    QTest::newRow("rebuilt keeps its place") << false << -300.0 << 1900.0 << -300.0;
    // A list of 1000 can go no further than 600 - 1000 = -400, so the old place of -1400, the very
    // end of the 2000-unit list, is pulled back to there.
    QTest::newRow("rebuilt shorter stays in range") << false << -1400.0 << 1000.0 << -400.0;
    // 500 is less than the 600 of the window, so there is nothing to scroll and the only valid
    // place is the top.
    QTest::newRow("rebuilt to fit goes to the top") << false << -1400.0 << 500.0 << 0.0;
}

void TestAddExam::listPlace()
{
    QFETCH(bool, newSearch);
    QFETCH(double, scrolled);
    QFETCH(double, height);
    QFETCH(double, expected);
    open();
    TestEditor *shown = editor();
    // Set before the search, because the first list is built on the way to step 2.
    shown->listHeight = 2000;
    toStepTwo();
    DisplayObject *clip = shown->listClip();
    // Places are measured from the mask, the top of the window, so the expected offsets don't
    // depend on where the window lies on the stage.
    const double top = shown->listMask()->y();
    QCOMPARE(clip->y(), top);
    // Where a drag left it.
    clip->setY(top + scrolled);
    shown->listHeight = height;
    if (newSearch) {
        // The key goes back to step 1, and the second search then builds a list of the new height
        // from there.
        m_key->press();
        toStepTwo();
    } else {
        // Does by hand what a rebuild on step 2 comes down to: the new height is stored first,
        // then the list movement starts again and works out the range from it.
        shown->num_ListShow_Height = height;
        shown->FunStartListMove();
    }
    QCOMPARE(clip->y(), top + expected);
}

void TestAddExam::joinQuery_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("query");
    QTest::newRow("one blank") << "高兴 快乐" << "高兴,快乐";
    // Each plain blank becomes a comma of its own and runs are not merged, so two blanks leave an
    // empty part between the words. The ideographic blank in the next row is no separator and
    // stays in the word.
    QTest::newRow("two blanks") << "高兴  快乐" << "高兴,,快乐";
    QTest::newRow("ideographic blank") << "高兴\u3000快乐" << "高兴\u3000快乐";
    QTest::newRow("a blank alone") << " " << ",";
    QTest::newRow("one word") << "高兴" << "高兴";
}

void TestAddExam::joinQuery()
{
    QFETCH(QString, typed);
    QFETCH(QString, query);
    // A static function, so the query is tested on its own without opening an editor.
    QCOMPARE(AddExamEditor::FunJoinQuery(typed), query);
}

// Supplies the program's entry point. The moc file is included after it because the Q_OBJECT class
// is defined in this source file and not in a header.
QUELVA_TEST_MAIN(TestAddExam)
#include "tst_add_exam.moc"
