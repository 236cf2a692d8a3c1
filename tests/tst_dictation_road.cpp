// The road of the dictation hub through the real screens, against the
// stand-in service's demo: from the home page's door to the hub with its
// lesson preloads and the count repair, a unit opened, the mode switched, the
// book changed and back, a custom list made and deleted, the finished unit
// reset, a lesson's and a custom list's words chosen and deleted, the
// wrong-word book shown, typed into and edited, a list deletion that waits
// for the book, and back home; the requests on the wire.
#include "HomePage/Face/Face_HomePage.h"
#include "LanguageListen/Face/Face_LL_AddCustom.h"
#include "LanguageListen/Face/Face_LL_AddWords.h"
#include "LanguageListen/Face/Face_LL_ChooseBook.h"
#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Face/Face_LL_Custom_WordsList.h"
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Face/Face_LL_Practice.h"
#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPropertyAnimation>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using V = Var_LanguageListen;

const QString GetLesson = QStringLiteral("user.DX_GetTx");
const QString RepairCounts = QStringLiteral("user.DX_UpdTxCnt");
const QString StoreOpen = QStringLiteral("user.DX_UpdTxOpen");
const QString ChangeMode = QStringLiteral("user.DX_SetTxLxnr");
const QString ChooseBook = QStringLiteral("user.DX_AddModel4Tx");
const QString AddCustom = QStringLiteral("user.DX_AddCustomSetting4Tx");
const QString DeleteCustom = QStringLiteral("user.DX_DelCustomSetting4Tx");
const QString ResetUnit = QStringLiteral("user.DX_ResetDyTx");
const QString DeleteWords = QStringLiteral("user.DX_DelTopic4Tx");
const QString LoadBook = QStringLiteral("user.CT_GetTopicsTxAll");
const QString DeleteBookWords = QStringLiteral("user.DX_DelTopic4Ct");
const QString ShowPassed = QStringLiteral("user.DX_UpdShowpass");
const QString SearchWords = QStringLiteral("user.DX_SearchWords");
const QString AddWords = QStringLiteral("user.DX_AddTopic4Tx");

// The demo's books, as the chooser lists them.
constexpr int FirstBook = 201;
constexpr int SecondBook = 202;
constexpr int FirstBookPlace = 0;
constexpr int SecondBookPlace = 1;

// The first book's rows as the demo account starts: its first unit open, the
// lesson stored one passed word short still showing what was stored.
const QStringList StartRows{"生字本 2/7",         "自定义练习 >",       "第一单元 v",
                            "小蝌蚪找妈妈 3/7",   "我是什么 1/6",       "植物妈妈有办法 6/21",
                            "第一单元复习 10/34", "第二单元 >",         "+"};

QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QString();
}

// "phrase frame" of each tile, with "p" for a pass mark and "x" for a delete
// mark shown.
QStringList tileLines(const QList<QPointer<MovieClip>> &tiles)
{
    QStringList lines;
    for (MovieClip *tile : tiles) {
        if (!tile) {
            lines << QStringLiteral("<none>");
            continue;
        }
        QString line = QStringLiteral("%1 %2").arg(textOf(tile, QStringLiteral("txt_Words"))).arg(tile->currentFrame());
        if (tile->childByName(QStringLiteral("mc_Pass"))->isVisible())
            line += QStringLiteral(" p");
        if (tile->childByName(QStringLiteral("mc_Delete"))->isVisible())
            line += QStringLiteral(" x");
        lines << line;
    }
    return lines;
}

// The four count fields of a deletion ending in `suffix`, from `counts`:
// total and passed in character mode, then in phrase mode.
TestSupport::Fields countFields(const QString &suffix, const QList<int> &counts)
{
    TestSupport::Fields fields;
    const QStringList names{"lxnr1totalcnt", "lxnr1passcnt", "lxnr2totalcnt", "lxnr2passcnt"};
    for (qsizetype i = 0; i < names.size(); ++i)
        fields.append({names.at(i) + suffix, QString::number(counts.value(i, -1))});
    return fields;
}

// What a deletion from a word list of the first book sends besides its
// items: the list, its counts after the deletion, then the book's.
TestSupport::Fields listDeletion(const QString &customId, const QString &lessonId, const QList<int> &list,
                                 const QList<int> &book)
{
    return TestSupport::Fields{{"uid", Var_Basic::User_Session}, {"id", "201"}, {"customid", customId},
                               {"firstletterid", lessonId}}
        + countFields(QString(), list) + countFields(QStringLiteral("_ct"), book);
}

} // namespace

class TestDictationRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doorUnitAndMode();
    void changeOfBook();
    void customList();
    void newListLeftAtOnce();
    void finishedUnitReset();
    void lessonWords();
    void customWords();
    void lessonAddsWords();
    void wrongBook();
    void listDeletionWaitsForBook_data();
    void listDeletionWaitsForBook();

private:
    // Signs in, takes the home page's door and waits for the hub and its
    // preloads; null when it does not show.
    Face_LL_Detail *openDictation();
    // "name counts" of each shown row from the top, a section header's
    // marker as "v" open or ">" closed, the add button as "+".
    QStringList rows(Face_LL_Detail *hub) const;
    // The lesson ids the loads of that book asked for, sorted.
    QList<int> lessonsAsked(int bookId) const;
    QStringList sentLines(const QString &tag, int nth = 0) const;
    Face_Tips *tips(Face_LL_Detail *hub) const;
    void pressTipsButton(Face_Tips *dialog, int index);
    // Taps the right button of a screen's top bar ("换书", "编辑", "保存").
    void tapTopRight(Face_Top *top) { tap(top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn"))); }
    // Opens the chooser through "换书" and takes the book at `place`.
    void changeBook(Face_LL_Detail *hub, int place);
    void backHome();
    // Taps a row of the hub and waits for the word list it opens.
    template<typename List>
    List *openList(DisplayObject *row);
    QStringList tiles(WordsListScreen *list) const { return tileLines(list->arr_StudyExam_Movie); }
    // Leaves the practice that "练习" on the list started at once, before
    // anything was judged, and gives the list it came back to; null when it
    // does not come back.
    template<typename List>
    List *leavePractice(List *list);
    // From a word list back to the hub, once every request is answered.
    Face_LL_Detail *backToHub();
    // The tags of the requests sent so far that are among `tags`, in order.
    QStringList sentOf(const QStringList &tags) const;
    QString session() const { return QStringLiteral("uid=") + Var_Basic::User_Session; }
    // Types the words on the add-words screen and searches them; the
    // reading chooser, when it shows, confirmed with `choose` applied first.
    // True once step 2 is on show.
    [[nodiscard]] bool typeWords(Face_LL_AddWords *screen, const QString &words,
                                 const std::function<void(Face_LL_AddWords *)> &choose = {});
    // The paths of the recordings asked for, in order.
    QStringList recordingsAsked() const;
};

void TestDictationRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock | TestSupport::Device::Keyboard);
}

void TestDictationRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestDictationRoad::cleanup()
{
    tearDownRoad();
}

Face_LL_Detail *TestDictationRoad::openDictation()
{
    if (!openHub())
        return nullptr;
    DisplayObject *door = shown<Face_HomePage>()->part(QStringLiteral("btn_LanguageListen"));
    if (!door)
        return nullptr;
    tap(door);
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    // The open unit's lessons preload as the hub shows.
    if (!TestSupport::endExchanges(WaitMs))
        return nullptr;
    return shown<Face_LL_Detail>();
}

QStringList TestDictationRoad::rows(Face_LL_Detail *hub) const
{
    QList<QPair<double, QString>> found;
    for (DisplayObject *child : hub->list()->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        if (!row || !row->isVisible())
            continue;
        if (row == hub->movie_AddBtn) {
            found.append({row->y(), QStringLiteral("+")});
            continue;
        }
        QString line = row == hub->movie_Wrong ? QStringLiteral("生字本") : textOf(row, QStringLiteral("txt_Name"));
        if (const QString counts = textOf(row, QStringLiteral("txt_Result")); !counts.isEmpty())
            line += QLatin1Char(' ') + counts;
        if (auto *mark = row->child<MovieClip>(QStringLiteral("mc_Mark")))
            line += mark->currentFrame() == 2 ? QStringLiteral(" v") : QStringLiteral(" >");
        found.append({row->y(), line});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList lines;
    for (const auto &row : std::as_const(found))
        lines << row.second;
    return lines;
}

QList<int> TestDictationRoad::lessonsAsked(int bookId) const
{
    QList<int> ids;
    for (const RecordedRequest &request : m_service->requests(GetLesson)) {
        if (TestSupport::field(request, QStringLiteral("id")) == QString::number(bookId))
            ids << TestSupport::field(request, QStringLiteral("firstletterid")).toInt();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QStringList TestDictationRoad::sentLines(const QString &tag, int nth) const
{
    const QList<RecordedRequest> sent = m_service->requests(tag);
    return nth < sent.size() ? TestSupport::fieldLines(sent.at(nth)) : QStringList{QStringLiteral("<not sent>")};
}

Face_Tips *TestDictationRoad::tips(Face_LL_Detail *hub) const
{
    Face_Tips *found = nullptr;
    for (DisplayObject *child : hub->children()) {
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

void TestDictationRoad::pressTipsButton(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

void TestDictationRoad::changeBook(Face_LL_Detail *hub, int place)
{
    tapTopRight(hub->sprite_Top);
    QPointer<Face_LL_ChooseBook> chooser = hub->sprite_ChooseBook;
    QVERIFY(chooser);
    QCOMPARE(chooser->int_Enter_Type, 2);
    tap(chooser->arr_Movie.value(place));
    QTRY_VERIFY_WITH_TIMEOUT(!hub->sprite_ChooseBook, WaitMs);
    // The new book's open unit preloads as the hub shows it.
    QVERIFY(TestSupport::endExchanges(WaitMs));
}

bool TestDictationRoad::typeWords(Face_LL_AddWords *screen, const QString &words,
                                  const std::function<void(Face_LL_AddWords *)> &choose)
{
    TextField *field = screen->inputField();
    if (!field)
        return false;
    field->setFocus();
    TestSupport::typeText(field, words);
    tap(screen->btn_Search);
    const QPointer<Face_LL_AddWords> guard(screen);
    if (!QTest::qWaitFor([guard] { return !guard || guard->panel() != Face_LL_AddWords::Panel::Step1; }, WaitMs)
        || !guard)
        return false;
    if (screen->panel() == Face_LL_AddWords::Panel::ChoosePinyin) {
        if (choose)
            choose(screen);
        tap(screen->btn_CheckPinyin);
    }
    return QTest::qWaitFor([guard] { return guard && guard->panel() == Face_LL_AddWords::Panel::Step2; }, WaitMs)
        && !Show_Loading::isShown();
}

QStringList TestDictationRoad::recordingsAsked() const
{
    QStringList asked;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path.startsWith(QStringLiteral("/lib/")))
            asked << request.path;
    }
    return asked;
}

void TestDictationRoad::backHome()
{
    // The back key waits for every request of the hub to be answered.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
}

template<typename List>
List *TestDictationRoad::openList(DisplayObject *row)
{
    tap(row);
    if (!QTest::qWaitFor([this] { return shown<List>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<List>();
}

template<typename List>
List *TestDictationRoad::leavePractice(List *list)
{
    const QPointer<List> left(list);
    // The list goes once the practice is up.
    if (!QTest::qWaitFor([&left] { return !left || !left->screen(); }, WaitMs))
        return nullptr;
    if (shown<Face_LL_Practice>())
        m_key->press();
    if (!QTest::qWaitFor([this] { return shown<List>() && !Show_Loading::isShown(); }, WaitMs))
        return nullptr;
    return shown<List>();
}

Face_LL_Detail *TestDictationRoad::backToHub()
{
    if (!TestSupport::endExchanges(WaitMs))
        return nullptr;
    m_key->press();
    if (!QTest::qWaitFor([this] { return shown<Face_LL_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_LL_Detail>();
}

QStringList TestDictationRoad::sentOf(const QStringList &tags) const
{
    QStringList sent;
    for (const RecordedRequest &request : m_service->requests()) {
        if (tags.contains(request.tag))
            sent << request.tag;
    }
    return sent;
}

void TestDictationRoad::doorUnitAndMode()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    QCOMPARE(V::LL_BookId, FirstBook);
    QCOMPARE(rows(hub), StartRows);

    // Each lesson of the open unit was asked for once; the one stored short
    // was recounted and its counts sent, both modes.
    QCOMPARE(lessonsAsked(FirstBook), (QList<int>{20111, 20112, 20113}));
    for (const RecordedRequest &request : m_service->requests(GetLesson)) {
        QCOMPARE(TestSupport::fieldLines(request),
                 (QStringList{session(), "id=201", "customid=",
                              "firstletterid=" + TestSupport::field(request, QStringLiteral("firstletterid"))}));
    }
    QCOMPARE(m_service->requests(RepairCounts).size(), 1);
    QCOMPARE(sentLines(RepairCounts),
             (QStringList{session(), "id=201", "sys=1", "customid=", "firstletterid=20112", "lxnr1totalcnt=6",
                          "lxnr1passcnt=2", "lxnr2totalcnt=5", "lxnr2passcnt=2"}));
    QCOMPARE(V::LL_Unit_CoursePassNum.at(0), (QList<int>{3, 2, 6}));
    QCOMPARE(V::LL_Unit_PassNum.at(0), 11);

    // The second unit opened: its lessons preload, the section is stored.
    tap(hub->arr_Unit_Head.value(1));
    QCOMPARE(V::LL_NowOpen, 1);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(lessonsAsked(FirstBook), (QList<int>{20111, 20112, 20113, 20121, 20122}));
    QCOMPARE(m_service->requests(RepairCounts).size(), 1);
    QCOMPARE(sentLines(StoreOpen), (QStringList{session(), "id=201", "open=1"}));
    QCOMPARE(rows(hub), (QStringList{"生字本 2/7", "自定义练习 >", "第一单元 >", "第二单元 v", "场景歌 6/6",
                                     "树之歌 5/5", "第二单元复习 11/11", "+"}));

    // Phrase mode: the service answers that mode's counts, the rows follow.
    tap(hub->switchClip());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(sentLines(ChangeMode), (QStringList{session(), "id=201", "lxnr=2"}));
    QCOMPARE(V::LL_StudyDetail, 2);
    QCOMPARE(hub->switchClip()->currentFrame(), Face_LL_Detail::PhraseFrame);
    QCOMPARE(rows(hub), (QStringList{"生字本 2/6", "自定义练习 >", "第一单元 >", "第二单元 v", "场景歌 5/5",
                                     "树之歌 4/4", "第二单元复习 9/9", "+"}));
    // The repaired lesson's phrase counts are those it sent.
    QCOMPARE(V::LL_Unit_CoursePassNum.at(0), (QList<int>{3, 2, 6}));
    QCOMPARE(V::LL_Unit_CourseTotalNum.at(0), (QList<int>{6, 5, 16}));

    backHome();
}

void TestDictationRoad::changeOfBook()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);

    changeBook(hub, SecondBookPlace);
    QCOMPARE(sentLines(ChooseBook), (QStringList{session(), "id=202", "sys=1"}));
    QCOMPARE(V::LL_BookId, SecondBook);
    // No custom lists in this book.
    QCOMPARE(rows(hub), (QStringList{"生字本 2/5", "第一单元 v", "找春天 2/6", "开满鲜花的小路 1/5",
                                     "第一单元复习 3/11", "第二单元 >", "+"}));
    QCOMPARE(lessonsAsked(SecondBook), (QList<int>{20211, 20212}));

    changeBook(hub, FirstBookPlace);
    QCOMPARE(m_service->requests(ChooseBook).size(), 2);
    QCOMPARE(sentLines(ChooseBook, 1), (QStringList{session(), "id=201", "sys=1"}));
    QCOMPARE(V::LL_BookId, FirstBook);
    // The repair sent at the first show is what the service answers now;
    // the lessons load again, and agree.
    QStringList repaired = StartRows;
    repaired.replace(4, QStringLiteral("我是什么 2/6"));
    repaired.replace(6, QStringLiteral("第一单元复习 11/34"));
    QCOMPARE(rows(hub), repaired);
    QCOMPARE(lessonsAsked(FirstBook), (QList<int>{20111, 20111, 20112, 20112, 20113, 20113}));
    QCOMPARE(m_service->requests(RepairCounts).size(), 1);

    backHome();
}

void TestDictationRoad::customList()
{
    QPointer<Face_LL_Detail> hub = openDictation();
    QVERIFY(hub);

    tap(hub->movie_AddBtn);
    QPointer<Face_LL_AddCustom> form = hub->sprite_AddCustom;
    QVERIFY(form);
    form->nameField()->setText(QStringLiteral("古诗生字"));
    tap(form->sprite_Btn);
    // The new list made, its words are asked for at once.
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_AddWords>(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!hub || !hub->screen(), WaitMs);
    QCOMPARE(sentLines(AddCustom), (QStringList{session(), "id=201", "prjname=古诗生字"}));

    // The new list first, its group open and stored so.
    QCOMPARE(V::LL_Custom_Num, 2);
    const int made = V::LL_Custom_Id.at(0);
    QVERIFY(made != 5301);
    QCOMPARE(V::LL_NowOpen, -1);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(StoreOpen).size(), 1, WaitMs);
    QCOMPARE(sentLines(StoreOpen), (QStringList{session(), "id=201", "open=-1"}));

    // Words added to the new list end on that list.
    Face_LL_AddWords *adding = shown<Face_LL_AddWords>();
    QCOMPARE(adding->sprite_Top->str_Title_Name, QStringLiteral("添加听写生字"));
    QVERIFY(typeWords(adding, QStringLiteral("小船")));
    tap(adding->btn_AddWords);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Custom_WordsList>() && !Show_Loading::isShown(), WaitMs);
    auto *list = shown<Face_LL_Custom_WordsList>();
    QCOMPARE(list->sprite_Top->str_Title_Name, QStringLiteral("古诗生字"));
    QCOMPARE(tiles(list), (QStringList{"小船 2"}));
    QCOMPARE(TestSupport::fieldLines(m_service->requests(AddWords).first()).mid(0, 4),
             (QStringList{session(), "id=201", QStringLiteral("customid=%1").arg(made), "firstletterid="}));
    hub = backToHub();
    QVERIFY(hub);
    QCOMPARE(rows(hub), (QStringList{"生字本 2/7", "自定义练习 v", "古诗生字 0/1", "我的易错字 2/7", "第一单元 >",
                                     "第二单元 >", "+"}));

    // Swiped open, deleted through the dialog.
    MovieClip *row = hub->arr_Custom_Movie.value(0);
    QVERIFY(row);
    const QPointF from = row->localToStage(row->bounds().center());
    m_stage->pointerDown(from);
    for (const double by : {-21.0, -121.0}) {
        m_clock->advance(60);
        m_stage->pointerMove(from + QPointF(by, 0));
    }
    m_stage->pointerUp(from + QPointF(-121, 0));
    QTRY_VERIFY_WITH_TIMEOUT(row->findChildren<QPropertyAnimation *>().isEmpty(), WaitMs);
    QCOMPARE(hub->int_DeleteOpen_Num, 0);
    tap(hub->arr_Delete_Movie.value(0));
    Face_Tips *dialog = tips(hub);
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QStringLiteral("确定删除所选自定义练习？"));
    pressTipsButton(dialog, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(sentLines(DeleteCustom), (QStringList{session(), QStringLiteral("customid=%1").arg(made)}));
    QCOMPARE(V::LL_Custom_Num, 1);
    QCOMPARE(V::LL_Custom_Id.at(0), 5301);
    QCOMPARE(rows(hub), (QStringList{"生字本 2/7", "自定义练习 v", "我的易错字 2/7", "第一单元 >", "第二单元 >", "+"}));
    QVERIFY(!tips(hub));

    backHome();
}

void TestDictationRoad::newListLeftAtOnce()
{
    QPointer<Face_LL_Detail> hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_AddBtn);
    QVERIFY(hub->sprite_AddCustom);
    hub->sprite_AddCustom->nameField()->setText(QStringLiteral("古诗生字"));
    tap(hub->sprite_AddCustom->sprite_Btn);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_AddWords>(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Leaving without words ends on the new, empty list, not the hub.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Custom_WordsList>() && !Show_Loading::isShown(), WaitMs);
    auto *list = shown<Face_LL_Custom_WordsList>();
    QCOMPARE(list->sprite_Top->str_Title_Name, QStringLiteral("古诗生字"));
    QVERIFY(tiles(list).isEmpty());
    QVERIFY(m_service->requests(AddWords).isEmpty());
    hub = backToHub();
    QVERIFY(hub);
    backHome();
}

void TestDictationRoad::finishedUnitReset()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->arr_Unit_Head.value(1));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(rows(hub).mid(3, 4), (QStringList{"第二单元 v", "场景歌 6/6", "树之歌 5/5", "第二单元复习 11/11"}));

    tap(hub->movie_Review);
    Face_Tips *finished = tips(hub);
    QVERIFY(finished);
    QCOMPARE(finished->str_Tips, QStringLiteral("本单元练习您已全部完成。"));
    pressTipsButton(finished, 1);
    QCOMPARE(Show_Loading::caption(), QStringLiteral("重置单元数据..."));
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(!tips(hub));

    // The lessons were loaded already, and went up reset, one group each.
    QCOMPARE(lessonsAsked(FirstBook), (QList<int>{20111, 20112, 20113, 20121, 20122}));
    QCOMPARE(m_service->requests(ResetUnit).size(), 1);
    const RecordedRequest reset = m_service->requests(ResetUnit).first();
    QCOMPARE(TestSupport::fieldsWithout(reset, QStringLiteral("group")),
             (TestSupport::Fields{{"uid", Var_Basic::User_Session}, {"id", "201"}}));
    QCOMPARE(TestSupport::groups(reset, QStringLiteral("group")),
             (QList<TestSupport::Fields>{
                 {{"firstletterid", "20121"}, {"lxnr1totalcnt", "6"}, {"lxnr1passcnt", "0"},
                  {"lxnr2totalcnt", "5"}, {"lxnr2passcnt", "0"}},
                 {{"firstletterid", "20122"}, {"lxnr1totalcnt", "5"}, {"lxnr1passcnt", "0"},
                  {"lxnr2totalcnt", "4"}, {"lxnr2passcnt", "0"}}}));
    QCOMPARE(rows(hub).mid(3, 4), (QStringList{"第二单元 v", "场景歌 0/6", "树之歌 0/5", "第二单元复习 0/11"}));

    backHome();
}

void TestDictationRoad::lessonWords()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    // Phrase mode: the phrase 眼睛 of two targets is one tile of two items.
    tap(hub->switchClip());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    const qsizetype loads = m_service->requests(GetLesson).size();

    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    // Preloaded by the hub: nothing more to ask.
    QCOMPARE(m_service->requests(GetLesson).size(), loads);
    QCOMPARE(list->sprite_Top->str_Title_Name, QStringLiteral("小蝌蚪找妈妈"));
    // 眼睛 is passed only when both its items are.
    QCOMPARE(tiles(list), (QStringList{"两边 1 p", "哪里 2", "眼睛 2", "头顶 2", "妈妈 2", "皮 1 p"}));

    // A passed word chosen, an unpassed one not: the run set follows.
    tap(list->arr_StudyExam_Movie.value(0));
    tap(list->arr_StudyExam_Movie.value(1));
    QCOMPARE(tiles(list), (QStringList{"两边 2 p", "哪里 1", "眼睛 2", "头顶 2", "妈妈 2", "皮 1 p"}));
    tap(list->practiceButton());
    QCOMPARE(V::LL_Exam_Id, (QList<int>{201101, 201103, 201104, 201105, 201106}));
    list = leavePractice(list);
    QVERIFY(list);
    // Back on the lesson as it was; the same choice again.
    QCOMPARE(tiles(list), (QStringList{"两边 1 p", "哪里 2", "眼睛 2", "头顶 2", "妈妈 2", "皮 1 p"}));
    tap(list->arr_StudyExam_Movie.value(0));
    tap(list->arr_StudyExam_Movie.value(1));

    tapTopRight(list->sprite_Top);
    QCOMPARE(list->sprite_Top->str_Right_BtnName, QStringLiteral("保存"));
    tap(list->arr_StudyExam_Movie.value(2));
    QCOMPARE(tiles(list), (QStringList{"两边 2 x", "哪里 1 x", "头顶 2 x", "妈妈 2 x", "皮 1 x"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(DeleteWords).size(), 1, WaitMs);
    // The lesson's counts after the deletion, both modes, the book's as the
    // hub's preload brought it, and each item of the tile.
    const RecordedRequest deletion = m_service->requests(DeleteWords).first();
    QCOMPARE(TestSupport::fieldsWithout(deletion, QStringLiteral("item")),
             listDeletion(QString(), QStringLiteral("20111"), {5, 2, 5, 2}, {7, 2, 6, 2}));
    QCOMPARE(TestSupport::groups(deletion, QStringLiteral("item")),
             (QList<TestSupport::Fields>{{{"topicid", "201103"}, {"sys", "1"}}, {{"topicid", "201104"}, {"sys", "1"}}}));

    hub = backToHub();
    QVERIFY(hub);
    // The lesson and its unit show the counts sent.
    QCOMPARE(rows(hub), (QStringList{"生字本 2/6", "自定义练习 >", "第一单元 v", "小蝌蚪找妈妈 2/5", "我是什么 2/5",
                                     "植物妈妈有办法 6/16", "第一单元复习 10/26", "第二单元 >", "+"}));

    backHome();
}

void TestDictationRoad::customWords()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    tap(hub->movie_CustomHead);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The open group's list preloads by its id.
    QList<RecordedRequest> loads;
    for (const RecordedRequest &request : m_service->requests(GetLesson)) {
        if (TestSupport::field(request, QStringLiteral("customid")) == QStringLiteral("5301"))
            loads << request;
    }
    QCOMPARE(loads.size(), 1);
    QCOMPARE(TestSupport::fieldLines(loads.first()), (QStringList{session(), "id=201", "customid=5301", "firstletterid="}));

    const qsizetype asked = m_service->requests(GetLesson).size();
    auto *list = openList<Face_LL_Custom_WordsList>(hub->arr_Custom_Movie.value(0));
    QVERIFY(list);
    QCOMPARE(list->sprite_Top->str_Title_Name, QStringLiteral("我的易错字"));
    QCOMPARE(tiles(list), (QStringList{"晴天 1 p", "眼睛 2", "清水 2", "请坐 1 p", "心情 2", "蜻蜓点水 2", "请你帮帮我 2"}));
    // Five characters make a long tile.
    MovieClip *longTile = list->arr_StudyExam_Movie.value(6);
    QCOMPARE(longTile->pos(), QPointF(326, 139));
    QCOMPARE(longTile->childByName(QStringLiteral("mc_Back"))->width(), 272.0);

    tap(list->arr_StudyExam_Movie.value(0));
    tap(list->arr_StudyExam_Movie.value(1));
    tap(list->practiceButton());
    QCOMPARE(V::LL_Exam_Id, (QList<int>{530101, 530103, 530105, 530106, 530107}));
    list = leavePractice(list);
    QVERIFY(list);
    // Back on that custom list as it was; the same choice again.
    QCOMPARE(list->sprite_Top->str_Title_Name, QStringLiteral("我的易错字"));
    QCOMPARE(tiles(list), (QStringList{"晴天 1 p", "眼睛 2", "清水 2", "请坐 1 p", "心情 2", "蜻蜓点水 2", "请你帮帮我 2"}));
    tap(list->arr_StudyExam_Movie.value(0));
    tap(list->arr_StudyExam_Movie.value(1));

    tapTopRight(list->sprite_Top);
    QCOMPARE(list->sprite_Top->str_Right_BtnName, QStringLiteral("保存"));
    // Edit mode makes the tiles anew.
    tap(list->arr_StudyExam_Movie.value(6));
    QCOMPARE(tiles(list), (QStringList{"晴天 2 x", "眼睛 1 x", "清水 2 x", "请坐 1 x", "心情 2 x", "蜻蜓点水 2 x"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(DeleteWords).size(), 1, WaitMs);
    const RecordedRequest deletion = m_service->requests(DeleteWords).first();
    QCOMPARE(TestSupport::fieldsWithout(deletion, QStringLiteral("item")),
             listDeletion(QStringLiteral("5301"), QString(), {6, 2, 6, 2}, {7, 2, 6, 2}));
    QCOMPARE(TestSupport::groups(deletion, QStringLiteral("item")),
             (QList<TestSupport::Fields>{{{"topicid", "530107"}, {"sys", "0"}}}));
    // Preloaded: the list did not ask again.
    QCOMPARE(m_service->requests(GetLesson).size(), asked);

    hub = backToHub();
    QVERIFY(hub);
    QCOMPARE(rows(hub), (QStringList{"生字本 2/7", "自定义练习 v", "我的易错字 2/6", "第一单元 >", "第二单元 >", "+"}));

    backHome();
}

void TestDictationRoad::lessonAddsWords()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    const QStringList before = tiles(list);
    const qsizetype recordingsBefore = recordingsAsked().size();

    // Left at once: back on the lesson, nothing sent.
    tap(list->addButton());
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_AddWords>(), WaitMs);
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    list = shown<Face_LL_Course_WordsList>();
    QCOMPARE(tiles(list), before);
    QVERIFY(m_service->requests(SearchWords).isEmpty());

    tap(list->addButton());
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_AddWords>(), WaitMs);
    QPointer<Face_LL_AddWords> adding = shown<Face_LL_AddWords>();
    QString chosen;
    QVERIFY(typeWords(adding, QStringLiteral("大小 行人"), [&chosen](Face_LL_AddWords *screen) {
        // The second reading of 行, in the row of 行人.
        for (int r = 0; r < screen->arr_Pinyin_Movie.size(); ++r) {
            DisplayObject *row = screen->arr_Pinyin_Movie.at(r);
            if (row->child<TextField>(QStringLiteral("txt_Words"))->text() != QStringLiteral("行人"))
                continue;
            DisplayObject *button = row->childByName(QStringLiteral("mc_Pinyin1"));
            chosen = button->child<TextField>(QStringLiteral("txt_Pinyin"))->text();
            const QPointF at = button->localToStage(button->bounds().center());
            Stage::instance()->pointerDown(at);
            Stage::instance()->pointerUp(at);
        }
    }));
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(sentLines(SearchWords), (QStringList{"words=大小,行人"}));
    QCOMPARE(adding->arr_Word_Pinyin.at(1).at(0), chosen);
    // Each word's own recording, then each of its characters'.
    const QStringList asked = recordingsAsked().mid(recordingsBefore);
    QCOMPARE(asked.size(), 6);
    QCOMPARE(asked.at(0), QStringLiteral("/lib/wkword/wk大小.mp3"));
    QCOMPARE(asked.at(3), QStringLiteral("/lib/wkword/wk行人.mp3"));
    QVERIFY2(asked.at(4).startsWith(QStringLiteral("/lib/pinyin/danzi/")), qPrintable(asked.join(u' ')));

    // 小 the target of 大小.
    tap(adding->arr_Words_Movie.at(0)->childByName(QStringLiteral("mc_Word1")));
    tap(adding->btn_AddWords);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_LL_Course_WordsList>() && !Show_Loading::isShown(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!adding || !adding->screen(), WaitMs);
    list = shown<Face_LL_Course_WordsList>();
    QCOMPARE(m_service->requests(AddWords).size(), 1);
    const QList<TestSupport::Fields> items = TestSupport::groups(m_service->requests(AddWords).first(), QStringLiteral("item"));
    QCOMPARE(items.size(), 2);
    QCOMPARE(tiles(list), before + QStringList({"大小 2", "行人 2"}));
    const DictationListRecord &record = *V::LL_Unit_CourseData.at(0).at(0);
    QCOMPARE(record.examword.mid(record.examnum - 2), QStringList({"小", "行"}));
    QCOMPARE(record.exampinyin.last(), chosen);
    QVERIFY(record.examid.last() > 0);

    hub = backToHub();
    QVERIFY(hub);
    backHome();
}

void TestDictationRoad::wrongBook()
{
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    // Preloaded as the hub showed: opening the book asks nothing more.
    QCOMPARE(m_service->requests(LoadBook).size(), 1);
    QCOMPARE(sentLines(LoadBook), (QStringList{session(), "id=201"}));
    auto *book = openList<Face_LL_Wrong_WordsList>(hub->movie_Wrong);
    QVERIFY(book);
    QCOMPARE(m_service->requests(LoadBook).size(), 1);
    QCOMPARE(book->sprite_Top->str_Title_Name, QStringLiteral("生字本"));
    // Character mode, passed words hidden: the unpassed targets only.
    QCOMPARE(tileLines(book->arr_WrongExam_Movie), (QStringList{"哪里 3", "坏事 3", "准备 3", "蒲公英妈妈 3", "游泳 3"}));

    tap(book->passSwitch());
    QCOMPARE(V::LL_HasShow_Pass, 1);
    QCOMPARE(tileLines(book->arr_WrongExam_Movie),
             (QStringList{"哪里 3", "坏事 3", "头顶 3 p", "准备 3", "准备 3 p", "蒲公英妈妈 3", "游泳 3"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(ShowPassed).size(), 1, WaitMs);
    QCOMPARE(sentLines(ShowPassed), (QStringList{session(), "getpass=1"}));

    // Typed again, 准备 leaves the book group with both its targets.
    TextField *field = book->textField();
    tap(field);
    TestSupport::typeText(field, QStringLiteral("准备 "));
    QCOMPARE(field->text(), QStringLiteral("准备 "));
    QCOMPARE(tileLines(book->arr_RegisterExam_Movie), QStringList{"准备 1 x"});
    QCOMPARE(tileLines(book->arr_WrongExam_Movie),
             (QStringList{"哪里 3", "坏事 3", "头顶 3 p", "蒲公英妈妈 3", "游泳 3"}));

    // Edit mode drops the text; a tap deletes the target's entry only.
    tapTopRight(book->sprite_Top);
    QCOMPARE(book->sprite_Top->str_Right_BtnName, QStringLiteral("保存"));
    QCOMPARE(field->text(), QString());
    QVERIFY(book->arr_RegisterExam_Movie.isEmpty());
    tap(book->arr_WrongExam_Movie.value(3));
    QCOMPARE(tileLines(book->arr_WrongExam_Movie),
             (QStringList{"哪里 3 x", "坏事 3 x", "头顶 3 x", "准备 3 x", "蒲公英妈妈 3 x", "游泳 3 x"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(DeleteBookWords).size(), 1, WaitMs);
    // The book's counts after the deletion, both modes.
    const RecordedRequest deletion = m_service->requests(DeleteBookWords).first();
    QCOMPARE(TestSupport::fieldsWithout(deletion, QStringLiteral("item")),
             (TestSupport::Fields{{"uid", Var_Basic::User_Session}, {"id", "201"}}
              + countFields(QStringLiteral("_ct"), {6, 2, 6, 2})));
    QCOMPARE(TestSupport::groups(deletion, QStringLiteral("item")),
             (QList<TestSupport::Fields>{{{"topicid", "201132"}, {"sys", "1"}}}));
    QVERIFY(!book->sprite_Tips);

    hub = backToHub();
    QVERIFY(hub);
    QCOMPARE(rows(hub).first(), QStringLiteral("生字本 2/6"));

    backHome();
}

void TestDictationRoad::listDeletionWaitsForBook_data()
{
    QTest::addColumn<bool>("loads");
    QTest::newRow("the book loads") << true;
    QTest::newRow("the book cannot load") << false;
}

// The hub's preload of the book is refused, so the deletion has to load it
// before it can count it.
void TestDictationRoad::listDeletionWaitsForBook()
{
    QFETCH(bool, loads);
    m_service->scriptOnce(LoadBook, StandInReply::refused(QStringLiteral("busy")));
    if (!loads)
        m_service->script(LoadBook, StandInReply::refused(QStringLiteral("busy")));
    Face_LL_Detail *hub = openDictation();
    QVERIFY(hub);
    QCOMPARE(m_service->requests(LoadBook).size(), 1);

    auto *list = openList<Face_LL_Course_WordsList>(hub->arr_Course_Movie.value(0));
    QVERIFY(list);
    tapTopRight(list->sprite_Top);
    const QStringList editing = tiles(list);
    tap(list->arr_StudyExam_Movie.value(5));
    QCOMPARE(tiles(list).size(), editing.size() - 1);
    QVERIFY(TestSupport::endExchanges(WaitMs));

    if (!loads) {
        // Nothing sent: the word is back, and the list says so.
        QTRY_VERIFY_WITH_TIMEOUT(list->sprite_Tips, WaitMs);
        QCOMPARE(list->sprite_Tips->str_Tips, QStringLiteral("删除失败"));
        QCOMPARE(sentOf({LoadBook, DeleteWords}), (QStringList{LoadBook, LoadBook}));
        QCOMPARE(tiles(list), editing);
        QCOMPARE(V::courseData(0, 0)->examnum, 7);
        return;
    }
    QCOMPARE(sentOf({LoadBook, DeleteWords}), (QStringList{LoadBook, LoadBook, DeleteWords}));
    const RecordedRequest deletion = m_service->requests(DeleteWords).first();
    QCOMPARE(TestSupport::fieldsWithout(deletion, QStringLiteral("item")),
             listDeletion(QString(), QStringLiteral("20111"), {6, 3, 5, 3}, {7, 2, 6, 2}));
    QCOMPARE(TestSupport::groups(deletion, QStringLiteral("item")),
             (QList<TestSupport::Fields>{{{"topicid", "201106"}, {"sys", "1"}}}));
    QVERIFY(!list->sprite_Tips);

    hub = backToHub();
    QVERIFY(hub);
    QCOMPARE(rows(hub).mid(3, 1), QStringList{"小蝌蚪找妈妈 3/6"});
    backHome();
}

QUELVA_TEST_MAIN(TestDictationRoad)
#include "tst_dictation_road.moc"
