// The hub view: row order by badge, taps and swipes of the rows, removal of
// an exercise against the stand-in service, the dialogs and the back key,
// the update rule, the layout and the list's saved position.
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Mine/Face/Face_M_ChangeUserName.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Browser.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/SceneDump.h"
#include "support/Settle.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointingDevice>
#include <QPropertyAnimation>
#include <QSet>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Passed to startService() in init(). The waits below allow five times as long, 3000 ms, so they
// outlast it and fail on a real hang, not on a slow reply.
constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
const QString DelModel = QStringLiteral("user.DX_DelModel");
// The events show() listens for. m_events can hold only these seven, so a test that expects it to
// be empty says nothing about any other event.
const QStringList Events{
    QStringLiteral("FunShowExercise"),   QStringLiteral("FunShowAddExercise"), QStringLiteral("FunShowMathCount"),
    QStringLiteral("FunShowDivozOdedur"), QStringLiteral("FunShowLanguageListen"), QStringLiteral("FunShowClass"),
    QStringLiteral("FunShowMine"),
};

// The order here is id, sys, badge, type, which is not the argument order of FunAppendExercise().
// {12, 2, 9, 2} is id 12, sys 2, badge 9, type 2.
struct Exercise
{
    int id = 0;
    int sys = 0;
    int badge = 0;
    int type = 0;
};

// Subscribed exercises named "E<id>", every array filled as a hub load does.
void subscribe(const QList<Exercise> &exercises)
{
    using V = Var_HomePage;
    // The count is reset first so that the appends start from it. Otherwise the three exercises
    // from init() would stay in front of a test's own.
    V::HP_Exercise_Num = 0;
    for (const Exercise &e : exercises)
        V::FunAppendExercise(e.id, QStringLiteral("E%1").arg(e.id), e.type, e.sys, 1, e.badge,
                             QStringLiteral("\u3000\u3000about %1").arg(e.id));
}

// Ids run from 100, and no row carries a badge, so the rows show in array order. Types cycle
// through 0 to 9, which keeps type + 1 within the icon frames 1 to 10.
QList<Exercise> plainExercises(int n)
{
    QList<Exercise> list;
    for (int i = 0; i < n; ++i)
        list.append({100 + i, 1, 0, i % 10});
    return list;
}

// Ids from 900 stay clear of the subscribed ids used in the tests. With n = 0 the hub offers
// nothing to add, which the header button shows by being hidden.
void setCatalogue(int n)
{
    using V = Var_HomePage;
    V::HP_AddExercise_Num = 0;
    for (int i = 0; i < n; ++i)
        V::FunAppendCatalogue(900 + i, QStringLiteral("C%1").arg(i), 0, 1, QString());
}

// Wrong-item entries as "id/sys", first entry first.
void setWrongItems(const QStringList &entries)
{
    Var_DivozOdedur::FunClearExercises();
    // Walked backwards because each insertion lands in front of the earlier ones. For {"12/2",
    // "11/1"}, 11/1 goes in first and 12/2 then takes index 0, so the array reads in the order
    // given.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const int id = entries.at(i).section(u'/', 0, 0).toInt();
        const int sys = entries.at(i).section(u'/', 1, 1).toInt();
        Var_DivozOdedur::FunInsertExercise(id, QStringLiteral("W%1").arg(entries.at(i)), 0, sys, 0, 1);
    }
}

// The inverse of setWrongItems(): the book in index order as "id/sys". value() gives 0 past an
// array's end, so a count larger than the arrays shows up as "0/0" in the comparison.
QStringList wrongItems()
{
    QStringList entries;
    for (int i = 0; i < Var_DivozOdedur::WK_Exercise_Num; ++i) {
        entries.append(QStringLiteral("%1/%2").arg(Var_DivozOdedur::WK_Exercise_Id.value(i))
                           .arg(Var_DivozOdedur::WK_Exercise_Sys.value(i)));
    }
    return entries;
}

// Gives the comparison macros and data columns an exact QList<int>. The parentheses of the call
// also keep the commas of the braces from splitting a macro's arguments.
QList<int> ints(std::initializer_list<int> values)
{
    return QList<int>(values);
}

} // namespace

class TestHomePageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // order and taps
    void rowOrder_data();
    void rowOrder();
    void badgesShownInOrder();
    void scene();
    void areaEvents_data();
    void areaEvents();

    // swipes
    void swipeThresholds_data();
    void swipeThresholds();
    void secondRowClosesFirst();
    void tapOnOpenRowCloses();
    void tapOnOtherRowWhileOpen();
    void swipeSuspendsScrolling();
    void pressWhileSwiping();
    void rowPressFeedback();

    // removal
    void removal_data();
    void removal();
    void removalFailure_data();
    void removalFailure();
    void removalCancelled();

    // dialogs, back key, update
    void backKey_data();
    void backKey();
    void exitDialog_data();
    void exitDialog();
    void noExitOnIos_data();
    void noExitOnIos();
    void needUpdate_data();
    void needUpdate();
    void updatePrompt_data();
    void updatePrompt();
    void adviceOncePerSignIn();

    // layout and position
    void layout_data();
    void layout();
    void shortLists_data();
    void shortLists();
    void listPositionKept_data();
    void listPositionKept();
    void fiveHundredExercises();
    void missingFields();
    void missingPartNamed();

private:
    Face_HomePage *show(double height = 960);
    // The position is the exercise's index in the Var_HomePage arrays, not its place on the
    // screen; shownOrder() relates the two. An index outside the array gives null.
    MovieClip *row(int position) const { return m_view->arr_Exercise_Movie.value(position); }
    DisplayObject *list() const { return m_view->list(); }
    double windowTop() const { return m_view->window()->y(); }
    // Screen points (the view's units) and where the stage has them.
    QPointF toStage(const QPointF &screen) const { return m_view->sprite_HomePage->localToStage(screen); }
    // A point in the row's own coordinates, 60 below its top, taken through the stage into screen
    // units. It therefore follows the row as the list scrolls or the row slides, so a gesture must
    // read its start once, before the row moves.
    QPointF rowPoint(int position, double x = 400) const
    {
        return m_view->sprite_HomePage->stageToLocal(row(position)->localToStage(QPointF(x, 60)));
    }
    void press(const QPointF &screen) { m_stage->pointerDown(toStage(screen)); }
    // The test clock moves only when told to. Advancing it by 60 before each event keeps
    // successive moves of a gesture from falling on the same instant.
    void move(const QPointF &screen)
    {
        m_clock->advance(60);
        m_stage->pointerMove(toStage(screen));
    }
    void release(const QPointF &screen) { m_stage->pointerUp(toStage(screen)); }
    void tap(DisplayObject *object);
    // A swipe on a row: a press, a sideways start past the threshold, then
    // `by` more units and the release.
    void swipe(int position, double by);
    void waitSlides();
    Face_Tips *tips() const;
    void pressTipsButton(Face_Tips *dialog, int index);
    // Row positions from the top of the list.
    QList<int> shownOrder() const;
    // Waits until the back key is ready again after a request. On a timeout the macro returns from
    // this helper only; the test is marked failed but goes on.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // A guarded pointer, because the view lives in the stage's tree: it turns null when show() or
    // cleanup() destroys the stage.
    QPointer<Face_HomePage> m_view;
    // The key, the app state and the clock are set up once in initTestCase() and serve all tests,
    // so whatever they count carries over from one test to the next.
    TestBackKey *m_key = nullptr;
    TestAppState *m_app = nullptr;
    // Made anew by init() and deleted by cleanup(), so opened() starts empty in each test.
    TestBrowser *m_browser = nullptr;
    TestClock *m_clock = nullptr;
    // Names in order of arrival. init() clears it but show() does not, so a test that builds the
    // view twice keeps the events of the first one.
    QStringList m_events;
};

void TestHomePageView::initTestCase()
{
    using TestSupport::Device;
    // Installed once for the whole run. That is why tests on quitRequests() compare against a
    // value read beforehand and not against zero.
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
    m_key = devices.backKey;
    m_app = devices.appState;
    m_clock = devices.clock;
}

void TestHomePageView::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    // A failure here ends init() and keeps the test function from running without a service.
    QVERIFY(m_service);
    m_browser = new TestBrowser(this);
    Browser::setInstance(m_browser);

    // Type 1 is Android, where the hub has its exit button and answers the back key; noExitOnIos()
    // sets the other types.
    Var_Basic::System_Type = 1;
    // The removal request must carry this text in its "uid" field.
    Var_Basic::User_Session = QStringLiteral("sess-7");
    Var_Basic::User_Sex = 1;
    // Zero keeps the advice on changing the user name away. With the empty Version_Net below, a
    // test starts with no dialog over the hub unless it asks for one.
    Var_Basic::User_Information_TipsChange = 0;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Version_Instal = QStringLiteral("2V0.1.140825.1");
    Var_Basic::Version_Net.clear();
    Var_Basic::Version_Net_Address.clear();
    Var_Net();
    // 1000 stands for "no saved position": the list then starts at the top of its window, wherever
    // the layout puts that.
    Var_HomePage::HP_Show_Y = 1000;
    // No valid index, so a tap that selects exercise 0 can be told from a tap that selected
    // nothing.
    Var_HomePage::Exercise_Now = -1;
    subscribe(plainExercises(3));
    setCatalogue(2);
    setWrongItems({});
    m_events.clear();
}

void TestHomePageView::cleanup()
{
    // A request still out must not call into the next test.
    if (m_stage && Var_Basic::System_Type == 1)
        waitIdle();
    // The order matters from here on: the stage and the view go first, then the objects left for
    // deferred deletion, and only then the service and the browser that they might still call.
    Show_Loading::FunRemove();
    m_stage.reset();
    TestSupport::flushDeletes();
    m_service.reset();
    Browser::setInstance(nullptr);
    delete m_browser;
    m_browser = nullptr;
    // A global that would otherwise carry over into the next test after this test's view is gone.
    Var_Basic::System_Android_Back = nullptr;
    TestSupport::useCommittedSettings();
}

// A symbol file that lost a part the hub needs: the view says which symbol
// and path in one warning (a failure wherever failOnMissingParts() is on)
// and shows the rest.
void TestHomePageView::missingPartNamed()
{
    const QString builtIn = QStringLiteral(":/assets/symbols/face_Main.json");
    QFile file(builtIn);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject symbol = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray children = symbol.value(QStringLiteral("children")).toArray();
    // From the last child to the first, so a removal does not shift the indexes still to be
    // visited.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (children.at(i).toObject().value(QStringLiteral("name")) == QStringLiteral("mc_Avatar"))
            children.removeAt(i);
    }
    symbol.insert(QStringLiteral("children"), children);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile lacking(dir.filePath(QStringLiteral("face_Main.json")));
    QVERIFY(lacking.open(QIODevice::WriteOnly));
    lacking.write(QJsonDocument(symbol).toJson());
    // Closing writes out the buffered text; loadFile() opens the file by name on the next lines
    // and must find it whole.
    lacking.close();
    SymbolLibrary &library = SymbolLibrary::instance();
    QString error;
    QVERIFY2(library.loadFile(lacking.fileName(), &error), qPrintable(error));
    // The library is shared by all tests. The guard puts the built-in symbol back however this
    // function ends, including the early return of a failed check.
    const auto restore = qScopeGuard([&] { QVERIFY(library.loadFile(builtIn)); });

    // Must be announced before the view is built. It also works as a check: Qt Test fails the test
    // if an announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, "symbol face_Main has no part mc_Avatar");
    show();
    QCOMPARE(shownOrder(), ints({0, 1, 2}));
    QVERIFY(m_view->sprite_Top);
}

// Builds the hub from the current globals on a new stage. It may be called again within a test,
// which destroys the earlier view, so pointers to its rows or dialogs must not be kept across the
// call.
Face_HomePage *TestHomePageView::show(double height)
{
    Var_Basic::Screen_Show_Height = height;
    // Half the canvas, so stage pixels and screen units differ.
    constexpr double scale = 0.5;
    // Destroyed before the new stage is made. The assignment alone would construct the new stage
    // first, and for a moment two stages would share the global parts set up here.
    m_stage.reset();
    // For a height of 960 the stage is 320 by 480 pixels, so 100 screen units cover 50 stage
    // pixels.
    m_stage = std::make_unique<Stage>(QSize(int(640 * scale), int(height * scale)), 0);
    // Comes before the lines that use the static sprite_Parents and hostLayer(), which lead to
    // this root.
    auto *root = new Face_Parents;
    root->setScaleXY(scale);
    m_stage->root()->addChild(root);
    Face_Parents::sprite_Parents->childByName(QStringLiteral("mc_Back"))->setHeight(height);
    Show_Loading::FunInit(height);
    Ass_Android_Back::FunRegister();
    m_view = new Face_HomePage;
    Face_Parents::hostLayer()->addChild(m_view);
    // Attached before FunShow(), so an event sent during the build would be recorded too.
    for (const QString &event : Events)
        m_view->addEventListener(event, [this, event](Event &) { m_events << event; });
    m_view->FunShow();
    return m_view;
}

// Press and release at one point, the centre of the object's bounds wherever it currently lies.
// With no move in between it cannot turn into a swipe or a drag. For a null object the check
// leaves this helper only, not the calling test.
void TestHomePageView::tap(DisplayObject *object)
{
    QVERIFY(object);
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

void TestHomePageView::swipe(int position, double by)
{
    // Read once. After the first moves the row has shifted, and asking again would add its own
    // shift to the gesture.
    const QPointF from = rowPoint(position);
    // 21 is the first whole distance beyond the 20 units that do not yet start a swipe. The start
    // itself does not move the row: swipe(0, -100) takes the finger to -121 and the row to -100.
    const double start = by < 0 ? -21 : 21;
    press(from);
    move(from + QPointF(start, 0));
    move(from + QPointF(start + by, 0));
    release(from + QPointF(start + by, 0));
}

void TestHomePageView::waitSlides()
{
    // A slide is an animation that hangs under its row as a child and disappears when it ends, so
    // a row without such children is at rest. Rows already deleted are skipped.
    for (const QPointer<MovieClip> &r : std::as_const(m_view->arr_Exercise_Movie)) {
        if (r)
            QTRY_VERIFY(r->findChildren<QPropertyAnimation *>().isEmpty());
    }
}

// The topmost open dialog, or null. Later children lie over earlier ones, so the last match wins.
// A Face_Tips whose sprite_Tips is null does not count, even while it is still a child of the
// view.
Face_Tips *TestHomePageView::tips() const
{
    Face_Tips *found = nullptr;
    for (DisplayObject *child : m_view->children()) {
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

// Buttons are numbered in the order of arr_Btn_Name: in a dialog with two, 0 confirms and 1
// cancels.
void TestHomePageView::pressTipsButton(Face_Tips *dialog, int index)
{
    QVERIFY(dialog);
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

// Element 0 is the array position of the topmost row: {2, 1, 0} means that exercise 2 stands
// first. It sorts by the rows' y and so needs all rows alive.
QList<int> TestHomePageView::shownOrder() const
{
    QList<MovieClip *> rows;
    for (const QPointer<MovieClip> &r : std::as_const(m_view->arr_Exercise_Movie))
        rows.append(r);
    std::sort(rows.begin(), rows.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    QList<int> order;
    for (MovieClip *r : rows)
        order.append(int(m_view->arr_Exercise_Movie.indexOf(r)));
    return order;
}

// --- order and taps -------------------------------------------------------------

void TestHomePageView::rowOrder_data()
{
    QTest::addColumn<QList<int>>("badges");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("order");
    // Badge 1 comes first, then badge 2, then the unmarked rows. Here index 2 has badge 1, index 1
    // has badge 2 and index 0 has none, hence 2, 1, 0.
    QTest::newRow("0 2 1") << ints({0, 2, 1}) << 3 << ints({2, 1, 0});
    QTest::newRow("stable within a badge") << ints({2, 1, 0, 1, 2}) << 5 << ints({1, 3, 0, 4, 2});
    // 7 and -1 are no known badges. They rank with 0 and keep their array order among themselves:
    // 0, 2, 3 after the two marked rows.
    QTest::newRow("unknown with unmarked") << ints({7, 1, 0, -1, 2}) << 5 << ints({1, 4, 0, 2, 3});
    // With a count of 2 the third badge is left out of the order, although it is a 1.
    QTest::newRow("stale entries beyond count") << ints({0, 1, 1}) << 2 << ints({1, 0});
    // Missing badges count as unmarked, so the only marked row, index 0, leads and all three
    // indexes still appear.
    QTest::newRow("array shorter than count") << ints({2}) << 3 << ints({0, 1, 2});
    QTest::newRow("empty") << QList<int>() << 0 << QList<int>();
}

void TestHomePageView::rowOrder()
{
    QFETCH(QList<int>, badges);
    QFETCH(int, count);
    QFETCH(QList<int>, order);
    QCOMPARE(Face_HomePage::FunRowOrder(badges, count), order);
}

void TestHomePageView::badgesShownInOrder()
{
    // The four badges are 0, 2, 1 and 9. The last has no form, so its row is placed as unmarked,
    // after exercise 0, and its badge stays hidden.
    subscribe({{11, 1, 0, 3}, {12, 1, 2, 4}, {13, 1, 1, 5}, {14, 1, 9, 6}});
    show();
    QCOMPARE(shownOrder(), ints({2, 1, 0, 3}));
    for (int position = 0; position < 4; ++position) {
        MovieClip *r = row(position);
        // indexOf() turns the order round, from position to place. Position 0 stands at place 2
        // and so lies two row heights down.
        QCOMPARE(r->y(), Face_HomePage::RowHeight * shownOrder().indexOf(position));
        auto *badge = r->child<MovieClip>(QStringLiteral("mc_Tips"));
        // The badge value is also the frame number of the badge clip, 1 or 2.
        const int form = Var_HomePage::HP_Exercise_ShowTips.at(position);
        QCOMPARE(badge->isVisible(), form == 1 || form == 2);
        if (badge->isVisible())
            QCOMPARE(badge->currentFrame(), form);
        // Types count from 0 and frames from 1: type 3 shows frame 4.
        QCOMPARE(r->child<MovieClip>(QStringLiteral("mc_Icon"))->currentFrame(), Var_HomePage::HP_Exercise_Type.at(position) + 1);
        QCOMPARE(r->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("E%1").arg(11 + position));
        // Its delete button lies beneath it, at its height.
        SimpleButton *button = m_view->arr_Delete_Movie.value(position);
        QVERIFY(button);
        QCOMPARE(button->pos(), QPointF(640 - Face_HomePage::DeleteWidth, r->y()));
        // A lower child index is drawn beneath. The closed row covers its button, and sliding the
        // row to the left uncovers it.
        QVERIFY(list()->childIndex(button) < list()->childIndex(r));
    }
    // Each row opens its own exercise, whatever its place.
    for (int position : {2, 1, 0, 3}) {
        m_events.clear();
        tap(row(position));
        QCOMPARE(m_events, QStringList{QStringLiteral("FunShowExercise")});
        QCOMPARE(Var_HomePage::Exercise_Now, position);
    }
}

void TestHomePageView::areaEvents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("arithmetic") << QStringLiteral("btn_MathCount") << QStringList{QStringLiteral("FunShowMathCount")};
    QTest::newRow("wrong book") << QStringLiteral("btn_DivozOdedur") << QStringList{QStringLiteral("FunShowDivozOdedur")};
    QTest::newRow("dictation") << QStringLiteral("btn_LanguageListen") << QStringList{QStringLiteral("FunShowLanguageListen")};
    QTest::newRow("classes tab") << QStringLiteral("mc_Down.mc_Class") << QStringList{QStringLiteral("FunShowClass")};
    QTest::newRow("personal tab") << QStringLiteral("mc_Down.mc_Mine") << QStringList{QStringLiteral("FunShowMine")};
    // The hub is already on show, so its own tab sends nothing.
    QTest::newRow("hub tab") << QStringLiteral("mc_Down.mc_HomePage") << QStringList();
    // Not a path but a mark for areaEvents(): the add button belongs to the header object and is
    // fetched from there, not through part().
    QTest::newRow("add") << QStringLiteral("<add>") << QStringList{QStringLiteral("FunShowAddExercise")};
}

void TestHomePageView::areaEvents()
{
    QFETCH(QString, path);
    QFETCH(QStringList, events);
    show();
    DisplayObject *target = path == QLatin1String("<add>")
        ? m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn"))
        : m_view->part(path);
    tap(target);
    QCOMPARE(m_events, events);

    // Taking the view down leaves nothing of the screen.
    m_view->FunRemove();
    TestSupport::flushDeletes();
    QVERIFY(!m_view->sprite_HomePage);
    QCOMPARE(m_view->children().size(), 0);
}

// --- swipes ---------------------------------------------------------------------

void TestHomePageView::swipeThresholds_data()
{
    // Each offset counts from the press point, not from the move before it.
    QTest::addColumn<QList<QPointF>>("moves"); // from the press point
    // Measured after the last move and before the release, while the row still hangs on the
    // finger.
    QTest::addColumn<double>("followed");      // row x after the moves
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("tapOpensExercise");

    const auto path = [](std::initializer_list<QPointF> points) { return QList<QPointF>(points); };
    // Five units up or down before a sideways start rule out a swipe for the rest of this press,
    // even when the finger comes back to the height it started from. The release on the row still
    // counts as a tap.
    QTest::newRow("5 down first") << path({{0, 5}, {-100, 5}, {-100, 0}}) << 0.0 << false << true;
    QTest::newRow("5 up first") << path({{-3, -5}, {-100, -5}}) << 0.0 << false << true;
    // Exactly 20 is not enough to start a swipe, so the row stays put and the release opens the
    // exercise.
    QTest::newRow("20 sideways") << path({{-20, 0}, {-20, 4}}) << 0.0 << false << true;
    // The row moves by the distance after the start: -81 less -21 is -60. Sixty units are not yet
    // enough to stay open; the next row shows that 61 are.
    QTest::newRow("released at -60") << path({{-21, 0}, {-81, 0}}) << -60.0 << false << false;
    QTest::newRow("released at -61") << path({{-21, 0}, {-82, 0}}) << -61.0 << true << false;
    // Four units of height are tolerated. The swipe starts at -21, so the finger at -121 puts the
    // row at -100.
    QTest::newRow("4 down, then swiped") << path({{0, 4}, {-21, 4}, {-121, -4}}) << -100.0 << true << false;
    // -400 less -21 would be -379, but the row follows no further than -120.
    QTest::newRow("held at -120") << path({{-21, 0}, {-400, 0}}) << -120.0 << true << false;
    // A closed row does not move to the right. The gesture is still a swipe, though, so its
    // release does not open the exercise.
    QTest::newRow("held at 0") << path({{21, 0}, {200, 0}}) << 0.0 << false << false;
}

void TestHomePageView::swipeThresholds()
{
    QFETCH(QList<QPointF>, moves);
    QFETCH(double, followed);
    QFETCH(bool, opens);
    QFETCH(bool, tapOpensExercise);
    show();
    const QPointF from = rowPoint(1);
    press(from);
    for (const QPointF &by : moves)
        move(from + by);
    // Checked before the release, because the slide that follows replaces this position with one
    // of the two end positions.
    QCOMPARE(row(1)->x(), followed);
    // The release is on the row: it also counts as its tap.
    release(from + moves.last());
    waitSlides();
    QCOMPARE(row(1)->x(), opens ? -Face_HomePage::DeleteWidth : 0.0);
    QCOMPARE(m_view->int_DeleteOpen_Num, opens ? 1 : -1);
    // A slide ends on frame 1, even under the mouse.
    if (m_view->int_HasMove_Num == 1)
        QCOMPARE(row(1)->currentFrame(), 1);
    QCOMPARE(m_events.contains(QStringLiteral("FunShowExercise")), tapOpensExercise);
    for (int other : {0, 2})
        QCOMPARE(row(other)->x(), 0.0);
}

void TestHomePageView::secondRowClosesFirst()
{
    show();
    swipe(0, -100);
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, 0);
    // One row at most is open, so swiping the third row also has to slide the first one shut. Both
    // slides are waited for before the positions are read.
    swipe(2, -100);
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, 2);
    QCOMPARE(row(0)->x(), 0.0);
    QCOMPARE(row(2)->x(), -Face_HomePage::DeleteWidth);

    // Swiped back, the open row closes and none is open.
    swipe(2, 100);
    waitSlides();
    QCOMPARE(row(2)->x(), 0.0);
    QCOMPARE(m_view->int_DeleteOpen_Num, -1);
    QVERIFY(m_events.isEmpty());
}

void TestHomePageView::tapOnOpenRowCloses()
{
    show();
    swipe(1, -100);
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, 1);
    // A tap on an open row is spent on closing it: no event is sent, and only the following tap
    // opens the exercise.
    tap(row(1));
    waitSlides();
    QCOMPARE(row(1)->x(), 0.0);
    QCOMPARE(m_view->int_DeleteOpen_Num, -1);
    QVERIFY(m_events.isEmpty());
    // Closed, the next tap opens it.
    tap(row(1));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowExercise")});
    QCOMPARE(Var_HomePage::Exercise_Now, 1);
}

void TestHomePageView::tapOnOtherRowWhileOpen()
{
    show();
    swipe(0, -100);
    waitSlides();
    // An open row does not hold up the others. A tap on a different row opens that row's exercise
    // at once.
    tap(row(2));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowExercise")});
    QCOMPARE(Var_HomePage::Exercise_Now, 2);
}

void TestHomePageView::swipeSuspendsScrolling()
{
    subscribe(plainExercises(20));
    show();
    Ass_Move *move = m_view->move_Detail;
    QVERIFY(move);
    // The range is negative when the list is longer than its window: the window's height less
    // twenty row heights, the furthest the list can move up.
    QCOMPARE(move->num_Move_Range, m_view->num_ShowMask_Height - 20 * Face_HomePage::RowHeight);
    const double listY = list()->y();
    const QPointF from = rowPoint(2);
    press(from);
    // The local variable named move hides the member function, hence this->. Ten units sideways
    // and three down decide nothing yet; the next move, at -25, passes the threshold and starts
    // the swipe.
    this->move(from + QPointF(-10, 3));
    this->move(from + QPointF(-25, 3));
    // The list does not follow the drift once the row follows the finger.
    QCOMPARE(list()->y(), listY);
    // Scrolling is suspended by taking the list's own press listener away. It returns only after
    // the swipe has ended, so the check below waits for it.
    QVERIFY(!list()->hasEventListener(EventType::PointerDown));
    this->move(from + QPointF(-125, 3));
    release(from + QPointF(-125, 3));
    QTRY_VERIFY(list()->hasEventListener(EventType::PointerDown));
    QCOMPARE(row(2)->x(), -Face_HomePage::DeleteWidth);

    // And it scrolls again.
    const QPointF at = rowPoint(3);
    press(at);
    this->move(at + QPointF(0, -30));
    this->move(at + QPointF(0, -200));
    // The list has moved by the whole 200 units of the drag, with nothing lost to its start, and
    // the opened row stays open while it scrolls.
    release(at + QPointF(0, -200));
    QCOMPARE(list()->y(), listY - 200);
    QCOMPARE(row(2)->x(), -Face_HomePage::DeleteWidth);
}

void TestHomePageView::pressWhileSwiping()
{
    show();
    const QPointF from = rowPoint(0);
    press(from);
    move(from + QPointF(-21, 0));
    // The row now stands at -79, past the 60 units that keep a row open.
    move(from + QPointF(-100, 0));
    // A second finger, or a press after a release the stage never saw: the
    // row does not stay stuck to the first one.
    const QPointF other = toStage(rowPoint(2));
    // Pointer 2 goes down while the first is still held. This ends the first swipe as a release at
    // -79 would, so row 0 slides open although its finger is never lifted here.
    m_stage->pointerDown(other, 2);
    waitSlides();
    QCOMPARE(row(0)->x(), -Face_HomePage::DeleteWidth);
    QCOMPARE(m_view->int_DeleteOpen_Num, 0);
    m_stage->pointerUp(other, 2);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowExercise")});
    QCOMPARE(Var_HomePage::Exercise_Now, 2);
}

void TestHomePageView::rowPressFeedback()
{
    // Real touches through the window: a row looks pressed while held, and
    // neither a drag of the list nor a swipe of the row leaves it so.
    subscribe(plainExercises(20));
    show();
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();
    // Window pixels, as the touch events need them. They are half the screen units, so distances
    // given in pixels below count double in the view.
    const auto at = [this](int position, double x = 400) { return toStage(rowPoint(position, x)).toPoint(); };

    // A tap: the pressed look shows on the row, under its name.
    const QPoint onRow = at(2, 600);
    const QColor normal = m_stage->grab().pixelColor(onRow);
    // The touch sequence sends its event when the temporary object is destroyed at the end of the
    // statement, so the checks on the next line already see the result.
    QTest::touchEvent(view->viewport(), screen).press(1, onRow);
    QCOMPARE(row(2)->currentFrame(), 2);
    QVERIFY(m_stage->grab().pixelColor(onRow) != normal);
    QVERIFY(row(2)->child<TextField>(QStringLiteral("txt_Name"))->isVisibleTo(row(2)));
    QTest::touchEvent(view->viewport(), screen).release(1, onRow);
    QCOMPARE(row(2)->currentFrame(), 1);
    QCOMPARE(m_stage->grab().pixelColor(onRow), normal);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowExercise")});
    m_events.clear();

    // A swipe of a row.
    QPoint finger = at(1);
    QTest::touchEvent(view->viewport(), screen).press(3, finger);
    QCOMPARE(row(1)->currentFrame(), 2);
    // In screen units these are 30 and 80. The first passes the threshold and starts the swipe,
    // the second brings the row to -50. That is short of 60, so the release slides the row shut
    // again.
    for (const int by : {15, 40}) {
        m_clock->advance(60);
        QTest::touchEvent(view->viewport(), screen).move(3, finger - QPoint(by, 0));
        QCOMPARE(row(1)->currentFrame(), 1);
    }
    QVERIFY(row(1)->x() < 0);
    QTest::touchEvent(view->viewport(), screen).release(3, finger - QPoint(40, 0));
    QCOMPARE(row(1)->currentFrame(), 1);
    // The list scrolls again once the row has slid into place.
    waitSlides();
    QTRY_VERIFY(list()->hasEventListener(EventType::PointerDown));

    // A drag of the list.
    const double listY = list()->y();
    finger = at(3);
    QTest::touchEvent(view->viewport(), screen).press(2, finger);
    QCOMPARE(row(3)->currentFrame(), 2);
    // Three moves of 20 pixels, 120 units upwards in all. The first one already drops the pressed
    // look, as the gesture has become a drag.
    for (int i = 0; i < 3; ++i) {
        m_clock->advance(60);
        finger -= QPoint(0, 20);
        QTest::touchEvent(view->viewport(), screen).move(2, finger);
        QCOMPARE(row(3)->currentFrame(), 1);
    }
    QVERIFY(list()->y() < listY);
    QTest::touchEvent(view->viewport(), screen).release(2, finger);
    QCOMPARE(row(3)->currentFrame(), 1);
    // Covers both the swipe and the drag, as the record was last cleared after the tap.
    QVERIFY(m_events.isEmpty());
}

// --- removal --------------------------------------------------------------------

void TestHomePageView::removal_data()
{
    // When the book is loaded, the removal takes out the matching entries only. When it is not,
    // the entries held here are expected to be gone altogether.
    QTest::addColumn<bool>("bookLoaded");
    QTest::newRow("wrong-question book loaded") << true;
    QTest::newRow("book not loaded") << false;
}

void TestHomePageView::removal()
{
    QFETCH(bool, bookLoaded);
    // The removed exercise carries a badge no form exists for.
    subscribe({{11, 1, 0, 0}, {12, 2, 9, 2}, {13, 1, 1, 3}});
    // With an empty catalogue the header has no add button. The removed exercise goes back into
    // the catalogue, so the button has to appear afterwards.
    setCatalogue(0);
    // Entries match by id and sys together. Both 12/2 entries must go, while 12/1 has the same id
    // and must stay.
    setWrongItems({QStringLiteral("12/2"), QStringLiteral("11/1"), QStringLiteral("12/1"), QStringLiteral("12/2"),
                   QStringLiteral("13/1")});
    Var_Net::Net_WK_Detail_Success = bookLoaded ? LoadState::Loaded : LoadState::NotLoaded;
    m_service->script(DelModel, StandInReply::success());
    show();
    QVERIFY(!m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn"))->isVisible());
    QVERIFY(!row(1)->child<MovieClip>(QStringLiteral("mc_Tips"))->isVisible());

    swipe(1, -100);
    waitSlides();
    tap(m_view->arr_Delete_Movie.value(1));
    Face_Tips *confirm = tips();
    QVERIFY(confirm);
    QCOMPARE(confirm->str_Tips, QStringLiteral("确定移除所选练习？"));
    QCOMPARE(confirm->arr_Btn_Name, (QStringList{QStringLiteral("确  定"), QStringLiteral("取  消")}));
    // The index whose removal is being confirmed. Nothing has been sent yet; the first button
    // sends the request.
    QCOMPARE(m_view->int_Delete_Num, 1);
    pressTipsButton(confirm, 0);
    QVERIFY(!tips());
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("删除练习..."));

    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    const QList<RecordedRequest> requests = m_service->requests(DelModel);
    QCOMPARE(requests.size(), 1);
    // Names, values and their order are all compared. The id and sys are those of index 1, not of
    // the place where its row is shown.
    QCOMPARE(requests.first().fields, (QList<QPair<QString, QString>>{{QStringLiteral("uid"), QStringLiteral("sess-7")},
                                                                     {QStringLiteral("modelid"), QStringLiteral("12")},
                                                                     {QStringLiteral("sys"), QStringLiteral("2")}}));

    // Only the entries below the count are valid, so the arrays are compared through mid(0, 2).
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 2);
    QCOMPARE(Var_HomePage::HP_Exercise_Id.mid(0, 2), ints({11, 13}));
    QCOMPARE(Var_HomePage::HP_Exercise_Sys.mid(0, 2), ints({1, 1}));
    QCOMPARE(Var_HomePage::HP_Exercise_Name.mid(0, 2), (QStringList{QStringLiteral("E11"), QStringLiteral("E13")}));
    QCOMPARE(Var_HomePage::HP_Exercise_ShowTips.mid(0, 2), ints({0, 1}));
    QCOMPARE(Var_HomePage::HP_Exercise_Explain.mid(0, 2).last(), QStringLiteral("\u3000\u3000about 13"));
    QCOMPARE(Var_HomePage::HP_AddExercise_Num, 1);
    QCOMPARE(Var_HomePage::HP_AddExercise_Id.value(0), 12);
    QCOMPARE(Var_HomePage::HP_AddExercise_Sys.value(0), 2);
    QCOMPARE(Var_HomePage::HP_AddExercise_Name.value(0), QStringLiteral("E12"));
    QCOMPARE(Var_HomePage::HP_AddExercise_Explain.value(0), QStringLiteral("\u3000\u3000about 12"));
    QCOMPARE(wrongItems(), bookLoaded ? (QStringList{QStringLiteral("11/1"), QStringLiteral("12/1"), QStringLiteral("13/1")})
                                      : QStringList());
    if (!bookLoaded)
        QVERIFY(Var_DivozOdedur::WK_Exercise_Id.isEmpty());

    // The list is built again, without gaps and with no row open.
    QCOMPARE(m_view->arr_Exercise_Movie.size(), 2);
    // The badges left are 0 and 1, so index 1, formerly index 2, leads. Indexes after the removed
    // one have moved down by one.
    QCOMPARE(shownOrder(), ints({1, 0}));
    QCOMPARE(row(1)->y(), 0.0);
    QCOMPARE(row(0)->y(), Face_HomePage::RowHeight);
    QCOMPARE(row(0)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("E11"));
    QCOMPARE(row(0)->x(), 0.0);
    QCOMPARE(m_view->int_DeleteOpen_Num, -1);
    QCOMPARE(m_view->num_ShowDetail_Height, 2 * Face_HomePage::RowHeight);
    DisplayObject *add = m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn"));
    QVERIFY(add->isVisible());
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("添加"));
    // The old rows and buttons leave by deferred deletion. Without the flush they might still be
    // counted among the list's children.
    TestSupport::flushDeletes();
    QCOMPARE(list()->children().size(), 2 + 2 * 2); // background, hint, two rows with their buttons

    // The new rows answer as the old ones did.
    tap(row(0));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunShowExercise")});
    QCOMPARE(Var_HomePage::Exercise_Now, 0);
}

void TestHomePageView::removalFailure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("closeByKey");
    // A reply that refuses and one that cannot be read must end alike: the same message, and no
    // change to the data. The second column only varies how the message is closed.
    QTest::newRow("refused, closed by button") << StandInReply::refused(QStringLiteral("no")) << false;
    QTest::newRow("unreadable, closed by key") << StandInReply::garbage() << true;
}

void TestHomePageView::removalFailure()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, closeByKey);
    subscribe({{11, 1, 0, 0}, {12, 2, 0, 2}});
    setWrongItems({QStringLiteral("12/2")});
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    m_service->script(DelModel, reply);
    show();
    swipe(1, -100);
    waitSlides();
    tap(m_view->arr_Delete_Movie.value(1));
    pressTipsButton(tips(), 0);
    // The press above has closed the confirmation, so a dialog found now is the failure message,
    // which comes once the reply has been handled.
    QTRY_VERIFY_WITH_TIMEOUT(tips(), WaitMs);
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *failure = tips();
    QCOMPARE(failure->str_Tips, QStringLiteral("移除练习失败"));
    QCOMPARE(failure->arr_Btn_Name, QStringList{QStringLiteral("确  定")});
    // The message can appear before the back key is ready again, and a press before that would not
    // test the closing.
    waitIdle();
    if (closeByKey)
        m_key->press();
    else
        pressTipsButton(failure, 0);
    QVERIFY(!tips());

    // A failed removal leaves the subscriptions, the catalogue from init() and the book as they
    // were, and the row stays open. The single request shows that nothing was sent a second time.
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 2);
    QCOMPARE(Var_HomePage::HP_Exercise_Id, ints({11, 12}));
    QCOMPARE(Var_HomePage::HP_AddExercise_Num, 2);
    QCOMPARE(wrongItems(), QStringList{QStringLiteral("12/2")});
    QCOMPARE(m_view->int_DeleteOpen_Num, 1);
    QCOMPARE(row(1)->x(), -Face_HomePage::DeleteWidth);
    QCOMPARE(m_service->requests(DelModel).size(), 1);
    // The hub holds the back key again.
    m_key->press();
    QVERIFY(m_view->sprite_Exit_Tips);
}

void TestHomePageView::removalCancelled()
{
    show();
    swipe(0, -100);
    waitSlides();
    tap(m_view->arr_Delete_Movie.value(0));
    pressTipsButton(tips(), 1);
    QVERIFY(!tips());
    QCOMPARE(row(0)->x(), -Face_HomePage::DeleteWidth);
    QCOMPARE(m_view->int_DeleteOpen_Num, 0);
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 3);
    QVERIFY(!Show_Loading::isShown());
    // Gives a request sent by mistake the time to arrive; without this, the empty log below would
    // prove little.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests(DelModel).isEmpty());
}

// --- dialogs, back key, update ---------------------------------------------------

void TestHomePageView::backKey_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no dialog") << QString() << false;
    QTest::newRow("exit dialog") << QStringLiteral("exit") << true;
    QTest::newRow("removal confirmation") << QStringLiteral("confirm") << true;
    QTest::newRow("advice") << QStringLiteral("advice") << true;
    QTest::newRow("removal failure") << QStringLiteral("failure") << true;
    QTest::newRow("update prompt") << QStringLiteral("update") << false;
}

void TestHomePageView::backKey()
{
    QFETCH(QString, dialog);
    QFETCH(bool, closes);
    // The advice and the update prompt come up while the hub is built, so their conditions have to
    // be set before show().
    if (dialog == QLatin1String("advice"))
        Var_Basic::User_Information_TipsChange = 1;
    if (dialog == QLatin1String("update")) {
        Var_Basic::Version_Net = QStringLiteral("3V0.2");
        Var_Basic::Version_Net_Address = QStringLiteral("http://dl.example/q.apk");
    }
    m_service->script(DelModel, StandInReply::refused(QStringLiteral("no")));
    show();
    if (dialog == QLatin1String("exit")) {
        // The first press opens the exit dialog. The press under test is the second one, which has
        // to close it without quitting.
        m_key->press();
    } else if (dialog == QLatin1String("confirm") || dialog == QLatin1String("failure")) {
        swipe(0, -100);
        waitSlides();
        tap(m_view->arr_Delete_Movie.value(0));
        if (dialog == QLatin1String("failure")) {
            pressTipsButton(tips(), 0);
            QTRY_VERIFY_WITH_TIMEOUT(tips(), WaitMs);
            waitIdle();
        }
    }
    Face_Tips *before = tips();
    // Makes sure the wanted dialog is really up before the key is pressed; otherwise a missing
    // dialog would pass for one that was closed.
    QCOMPARE(bool(before), !dialog.isEmpty());
    const int sends = int(m_service->requests(DelModel).size());
    const int quits = m_app->quitRequests();

    m_key->press();
    if (dialog.isEmpty()) {
        QVERIFY(m_view->sprite_Exit_Tips);
        QCOMPARE(tips(), m_view->sprite_Exit_Tips.data());
        QCOMPARE(tips()->str_Tips, QStringLiteral("确定退出系统吗？"));
        QCOMPARE(tips()->arr_Btn_Name, (QStringList{QStringLiteral("确 定"), QStringLiteral("取 消")}));
        return;
    }
    // The update prompt holds against the key: it stays, opens no address and lets no exit dialog
    // through.
    if (!closes) {
        QCOMPARE(tips(), before);
        QVERIFY(!m_view->sprite_Exit_Tips);
        QVERIFY(m_browser->opened().isEmpty());
        return;
    }
    QVERIFY(!tips());
    QCOMPARE(m_app->quitRequests(), quits);
    // The key acts as cancel. On the removal confirmation it sends no request, and after a failure
    // it does not try again.
    QCOMPARE(int(m_service->requests(DelModel).size()), sends);
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 3);
    QVERIFY(m_events.isEmpty());
    // The hub's exit holds the key again.
    m_key->press();
    QVERIFY(m_view->sprite_Exit_Tips);
}

void TestHomePageView::exitDialog_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("quits");
    QTest::newRow("确 定") << 0 << 1;
    QTest::newRow("取 消") << 1 << 0;
}

void TestHomePageView::exitDialog()
{
    QFETCH(int, button);
    QFETCH(int, quits);
    show();
    // The app state outlives a single test, so only the difference is meaningful.
    const int before = m_app->quitRequests();
    tap(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    QVERIFY(m_view->sprite_Exit_Tips);
    pressTipsButton(m_view->sprite_Exit_Tips, button);
    QVERIFY(!m_view->sprite_Exit_Tips);
    QCOMPARE(m_app->quitRequests() - before, quits);
}

void TestHomePageView::noExitOnIos_data()
{
    QTest::addColumn<int>("systemType");
    QTest::addColumn<bool>("exit");
    QTest::newRow("Android") << 1 << true;
    QTest::newRow("iOS phone") << 2 << false;
    QTest::newRow("iOS tablet") << 3 << false;
}

void TestHomePageView::noExitOnIos()
{
    QFETCH(int, systemType);
    QFETCH(bool, exit);
    Var_Basic::System_Type = systemType;
    show();
    QCOMPARE(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit"))->isVisible(), exit);
    // On the iOS types the key has no effect on the hub. cleanup() also skips its wait for the
    // back key when the type is not 1.
    m_key->press();
    QCOMPARE(bool(m_view->sprite_Exit_Tips), exit);
}

void TestHomePageView::needUpdate_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("newest");
    QTest::addColumn<bool>("prompts");
    const QString installed = QStringLiteral("2V0.1.140825.1");
    // The whole number in front of the V decides: 3 is above 2, so the prompt is due. The text
    // after the V is ignored, as the next row shows.
    QTest::newRow("newer number") << installed << QStringLiteral("3V0.1.140825.1") << true;
    QTest::newRow("same number, other text") << installed << QStringLiteral("2V9.9.999999.9") << false;
    QTest::newRow("older number") << installed << QStringLiteral("1V0.1") << false;
    QTest::newRow("empty newest") << installed << QString() << false;
    // Without leading digits a version ranks below version 1, on either side: such a newest
    // version never prompts here, while such an installed one is behind "1V0". Two of them are
    // equal and give no prompt.
    QTest::newRow("non-numeric newest") << installed << QStringLiteral("xV3") << false;
    QTest::newRow("non-numeric installed") << QStringLiteral("beta") << QStringLiteral("1V0") << true;
    QTest::newRow("both non-numeric") << QStringLiteral("V1") << QStringLiteral("V2") << false;
    // Compared as numbers. As text, "10" would sort before "9" and the update would be missed.
    QTest::newRow("two digits") << QStringLiteral("9V0") << QStringLiteral("10V0") << true;
    // Leading zeros do not count: 010 is 10 and so newer than 9.
    QTest::newRow("leading zeros") << QStringLiteral("010V0") << QStringLiteral("9V0") << false;
    QTest::newRow("digits then text") << QStringLiteral("2aV0") << QStringLiteral("3V0") << true;
    QTest::newRow("no V") << QStringLiteral("2") << QStringLiteral("3") << true;
    // The installed number is one less than the newest, 10 to the power of 20. Neither fits into
    // 64 bits, and as double values the two would be equal, so the comparison must keep every
    // digit.
    QTest::newRow("beyond 64 bits") << QStringLiteral("99999999999999999999V0") << QStringLiteral("100000000000000000000V0")
                                     << true;
}

void TestHomePageView::needUpdate()
{
    QFETCH(QString, installed);
    QFETCH(QString, newest);
    QFETCH(bool, prompts);
    QCOMPARE(Face_HomePage::FunNeedUpdate(installed, newest), prompts);
}

void TestHomePageView::updatePrompt_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("http") << QStringLiteral("http://dl.example/q.apk") << true;
    // The scheme is recognised in capitals as well. Addresses of any scheme but http and https are
    // not opened.
    QTest::newRow("https") << QStringLiteral("HTTPS://dl.example/q.apk?v=3") << true;
    QTest::newRow("ftp") << QStringLiteral("ftp://dl.example/q.apk") << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("no scheme") << QStringLiteral("dl.example/q.apk") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestHomePageView::updatePrompt()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    // Both dialogs are due at once, to show that the update prompt lies over the advice and takes
    // the taps.
    Var_Basic::User_Information_TipsChange = 1;
    Var_Basic::Version_Net = QStringLiteral("3V0.1.150101.1");
    Var_Basic::Version_Net_Address = address;
    show();
    // Over the advice.
    Face_Tips *prompt = tips();
    QVERIFY(prompt);
    QCOMPARE(prompt, m_view->sprite_Update_Tips.data());
    QVERIFY(m_view->sprite_Change_Tips);
    QVERIFY(m_view->childIndex(prompt) > m_view->childIndex(m_view->sprite_Change_Tips));
    QCOMPARE(prompt->str_Tips, QStringLiteral("Quelva有重要更新，点击确认更新软件。"));
    QCOMPARE(prompt->arr_Btn_Name, QStringList{QStringLiteral("确  定")});

    // Each tap opens the address again; the prompt stays.
    pressTipsButton(prompt, 0);
    pressTipsButton(prompt, 0);
    QCOMPARE(m_browser->opened().size(), opens ? 2 : 0);
    if (opens)
        QCOMPARE(m_browser->opened().first(), QUrl(address));
    QCOMPARE(tips(), prompt);
}

void TestHomePageView::adviceOncePerSignIn()
{
    Var_Basic::User_Information_TipsChange = 1;
    show();
    Face_Tips *advice = tips();
    QVERIFY(advice);
    QCOMPARE(advice, m_view->sprite_Change_Tips.data());
    QCOMPARE(advice->str_Tips,
             QStringLiteral("你当前使用系统随机产生的账号，为了方便记忆，建议你修改登录用户名（限一次）和密码。"));
    QCOMPARE(advice->arr_Btn_Name, (QStringList{QStringLiteral("确  定"), QStringLiteral("取  消")}));
    // Showing the advice uses up the flag, whichever button is pressed later. That is why the
    // second show() below brings none.
    QCOMPARE(Var_Basic::User_Information_TipsChange, 0);
    pressTipsButton(advice, 0);
    QVERIFY(!tips());
    QVERIFY(m_events.isEmpty());
    // The form lies over the hub, which stays; the back key leaves the form.
    QPointer<Face_M_ChangeUserName> form = m_view->sprite_ChangeUserName;
    QVERIFY(form);
    QCOMPARE(form->parentObject(), m_view.data());
    QVERIFY(m_view->sprite_HomePage);
    // The first press removes the form and must not reach the hub. Only the second press brings up
    // the exit dialog.
    m_key->press();
    QVERIFY(!m_view->sprite_ChangeUserName);
    QVERIFY(!m_view->sprite_Exit_Tips);
    m_key->press();
    QVERIFY(m_view->sprite_Exit_Tips);

    // The next build of the hub gives none, and no update prompt is due.
    show();
    QVERIFY(!tips());
}

// --- layout and position ---------------------------------------------------------

void TestHomePageView::layout_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("sex");
    QTest::newRow("960, boy") << 960.0 << 1;
    QTest::newRow("1138, girl") << 1138.0 << 2;
}

void TestHomePageView::layout()
{
    QFETCH(double, height);
    QFETCH(int, sex);
    Var_Basic::User_Sex = sex;
    show(height);
    QCOMPARE(m_view->part(QStringLiteral("mc_Down"))->y(), height - Face_HomePage::TabBarHeight);
    // Frame 2 marks the chosen tab and frame 1 the others.
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Down.mc_HomePage")))->currentFrame(), 2);
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Down.mc_Class")))->currentFrame(), 1);
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Down.mc_Mine")))->currentFrame(), 1);
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Avatar")))->currentFrame(), sex);
    // The window fills what is left between its own top and the tab bar, so a taller screen shows
    // more rows and does not stretch the parts.
    const double window = height - windowTop() - Face_HomePage::TabBarHeight;
    QCOMPARE(m_view->num_ShowMask_Height, window);
    QCOMPARE(m_view->window()->height(), window);
    // The background is as high as the three rows subscribed in init().
    QCOMPARE(list()->childByName(QStringLiteral("mc_Back"))->height(), 3 * Face_HomePage::RowHeight);
    QCOMPARE(list()->mask(), m_view->window());
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("Quelva"));
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("添加"));
    QCOMPARE(m_view->sprite_Top->parentObject(), m_view->part(QStringLiteral("mc_Top")));
    QVERIFY(m_view->part(QStringLiteral("mc_Back.mc_Show"))->numChildren() > 0);
}

void TestHomePageView::shortLists_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("catalogue");
    // The hint shows for no exercise or one and is gone from two on, whatever the catalogue holds.
    QTest::addColumn<bool>("hint");
    QTest::newRow("none") << 0 << 3 << true;
    QTest::newRow("one") << 1 << 1 << true;
    QTest::newRow("two, empty catalogue") << 2 << 0 << false;
}

void TestHomePageView::shortLists()
{
    QFETCH(int, count);
    QFETCH(int, catalogue);
    QFETCH(bool, hint);
    subscribe(plainExercises(count));
    setCatalogue(catalogue);
    // A position saved when the list was longer.
    Var_HomePage::HP_Show_Y = -500;
    show();
    QCOMPARE(m_view->arr_Exercise_Movie.size(), count);
    QCOMPARE(list()->y(), windowTop());
    QCOMPARE(list()->childByName(QStringLiteral("mc_Tips"))->isVisible(), hint);
    // A list shorter than its window has no room to move. The saved -500 is therefore dropped, and
    // the drag below must leave the list in place.
    QCOMPARE(m_view->move_Detail->num_Move_Range, 0.0);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, catalogue ? QStringLiteral("添加") : QString());

    // No scrolling.
    const QPointF at(320, windowTop() + 300);
    press(at);
    move(at + QPointF(0, -100));
    move(at + QPointF(0, -200));
    release(at + QPointF(0, -200));
    QCOMPARE(list()->y(), windowTop());
}

void TestHomePageView::listPositionKept_data()
{
    QTest::addColumn<double>("saved");   // as an offset from the window's top; 1000 as such
    QTest::addColumn<double>("shown");   // the same; -1 for "the list's end at the window's bottom"
    QTest::newRow("top of the list") << 1000.0 << 0.0;
    QTest::newRow("scrolled") << -300.0 << -300.0;
    QTest::newRow("beyond the end") << -100000.0 << -1.0;
    QTest::newRow("below the top") << 80.0 << 0.0;
}

void TestHomePageView::listPositionKept()
{
    QFETCH(double, saved);
    QFETCH(double, shown);
    subscribe(plainExercises(20));
    show();
    // The first show() serves only to measure: the window's top and height are not known before a
    // hub has been built.
    const double top = windowTop();
    // The lowest y the list may rest at, where its last row ends at the window's bottom edge.
    const double end = top + m_view->num_ShowMask_Height - 20 * Face_HomePage::RowHeight;
    // 1000 goes in unchanged as the mark for "no saved position"; other values are offsets from
    // the measured top.
    Var_HomePage::HP_Show_Y = saved == 1000 ? 1000 : top + saved;
    show();
    QCOMPARE(list()->y(), shown == -1 ? end : top + shown);

    // Scrolled, taken down and built again, it is where it was left.
    const QPointF at(320, top + 400);
    const double before = list()->y();
    press(at);
    move(at + QPointF(0, -100));
    move(at + QPointF(0, -150));
    // Puts the release long after the last move, so the place read next reflects the drag alone
    // and no speed left from it.
    m_clock->advance(1000);
    release(at + QPointF(0, -150));
    const double left = list()->y();
    // Beyond the end the list follows at half the distance. From the end itself, a drag of 150
    // leaves it at end - 75; from the top it simply moves by 150.
    QCOMPARE(left, std::max(before - 150, end - 75));
    m_view->FunRemove();
    // The position is saved as it stands, even beyond the end. The next build brings it back into
    // range, so end - 75 shows as end.
    QCOMPARE(Var_HomePage::HP_Show_Y, left);
    show();
    QCOMPARE(list()->y(), std::max(left, end));
}

void TestHomePageView::fiveHundredExercises()
{
    QList<Exercise> many;
    // Badges run from 0 to 3 and types from 0 to 11, so some rows carry a badge without a form or
    // a type beyond the ten icon frames.
    for (int i = 0; i < 500; ++i)
        many.append({i, i % 3, i % 4, i % 12});
    subscribe(many);
    show();
    QCOMPARE(m_view->arr_Exercise_Movie.size(), 500);
    // 500 different heights, the largest of them 499 row heights, show that no two rows share a
    // place.
    QSet<double> places;
    for (const QPointer<MovieClip> &r : std::as_const(m_view->arr_Exercise_Movie))
        places.insert(r->y());
    QCOMPARE(places.size(), 500);
    QCOMPARE(*std::max_element(places.cbegin(), places.cend()), 499 * Face_HomePage::RowHeight);
    QCOMPARE(m_view->move_Detail->num_Move_Range, m_view->num_ShowMask_Height - 500 * Face_HomePage::RowHeight);

    // The last row of the list opens its exercise.
    Var_HomePage::HP_Show_Y = -1e9;
    show();
    const int last = shownOrder().last();
    tap(row(last));
    QCOMPARE(Var_HomePage::Exercise_Now, last);
    m_view->FunRemove();
    TestSupport::flushDeletes();
}

void TestHomePageView::missingFields()
{
    // A count beyond the arrays, types outside the icons' frames, no names.
    subscribe({{1, 1, 1, -5}, {2, 1, 0, 99}});
    Var_HomePage::HP_Exercise_Name.clear();
    Var_HomePage::HP_Exercise_ShowTips = ints({1});
    // Claims two exercises more than were subscribed. Rows 2 and 3 have no data behind them and
    // must still be built, placed and tappable.
    Var_HomePage::HP_Exercise_Num = 4;
    Var_Basic::User_Sex = 0;
    show();
    QCOMPARE(shownOrder(), ints({0, 1, 2, 3}));
    // The frame is held within 1 to 10: type -5 would give -4 and shows 1, type 99 would give 100
    // and shows 10.
    QCOMPARE(row(0)->child<MovieClip>(QStringLiteral("mc_Icon"))->currentFrame(), 1);
    QCOMPARE(row(1)->child<MovieClip>(QStringLiteral("mc_Icon"))->currentFrame(), 10);
    QCOMPARE(row(3)->child<TextField>(QStringLiteral("txt_Name"))->text(), QString());
    QVERIFY(!row(3)->child<MovieClip>(QStringLiteral("mc_Tips"))->isVisible());
    // A sex of 0 is held at the first avatar frame in the same way.
    QCOMPARE(qobject_cast<MovieClip *>(m_view->part(QStringLiteral("mc_Avatar")))->currentFrame(), 1);
    tap(row(3));
    QCOMPARE(Var_HomePage::Exercise_Now, 3);
}

void TestHomePageView::scene()
{
    // One row of each kind, unmarked and with either badge, so the recorded scene covers both
    // badge forms and the sorted order.
    subscribe({{11, 1, 0, 3}, {12, 1, 2, 4}, {13, 1, 1, 5}});
    show();
    waitIdle();
    COMPARE_SCENE("home", m_view);
}

// Supplies the program's entry point. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QUELVA_TEST_MAIN(TestHomePageView)
#include "tst_homepage_view.moc"
