// The exercise catalogue against the stand-in service: its rows, the
// subscription popup and its rate, the request on the wire, what a
// subscription moves (catalogue, subscribed list, wrong-question book), the
// failures that change nothing, the back key, and the return to the hub.
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HP_AddExercise.h"
#include "HomePage/Face/Face_HP_AddExercise_List.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Net/Net_HP_AddExercise.h"
#include "HomePage/Show/Show_HP_AddExercise_List.h"
#include "HomePage/Var_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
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

#include <QtTest>

#include <memory>

namespace {

// Handed to the service at start, this ends a request that gets no reply. Waits use five times as
// much, 3000 ms, so the time-out case still finishes inside them.
constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
// Key under which replies are scripted and recorded requests are looked up.
const QString AddModel = QStringLiteral("user.DX_AddModel3");
using Fields = QList<QPair<QString, QString>>;

struct Entry
{
    int id;
    QString name;
    int type;
    int sys;
};

// Catalogue entries; the poem exercise (type 2) stands in the middle.
const QList<Entry> Catalogue{
    {31, QStringLiteral("成语练习"), 3, 1},
    {32, QStringLiteral("古诗练习"), 2, 2},
    {33, QStringLiteral("反义词练习"), 4, 1},
};

// The text carries the id, so an explanation that ends up with the wrong entry shows up in a
// comparison.
QString explain(int id)
{
    return QStringLiteral("\u3000\u3000说明 %1").arg(id);
}

void setCatalogue(const QList<Entry> &entries)
{
    // Setting the count to zero is enough to start over, as the count decides how many entries are
    // live. Readers must therefore cut the lists to it, as catalogueNames() does.
    Var_HomePage::HP_AddExercise_Num = 0;
    for (const Entry &e : entries)
        Var_HomePage::FunAppendCatalogue(e.id, e.name, e.type, e.sys, explain(e.id));
}

QStringList catalogueNames()
{
    return Var_HomePage::HP_AddExercise_Name.mid(0, Var_HomePage::HP_AddExercise_Num);
}

// Wrong-item entries as "id/sys/name/type/pass/total/doType/group", first first.
QStringList wrongItems()
{
    using W = Var_DivozOdedur;
    // Each entry becomes one string, so a single comparison covers both the order and the fields.
    // value(i) yields a default instead of asserting when a list is shorter than the count, so
    // such a mismatch shows in the text.
    QStringList entries;
    for (int i = 0; i < W::WK_Exercise_Num; ++i) {
        entries << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                       .arg(W::WK_Exercise_Id.value(i))
                       .arg(W::WK_Exercise_Sys.value(i))
                       .arg(W::WK_Exercise_Name.value(i))
                       .arg(W::WK_Exercise_Type.value(i))
                       .arg(W::WK_Exercise_PassNum.value(i))
                       .arg(W::WK_Exercise_TotalNum.value(i))
                       .arg(W::WK_Exercise_ShiCi_DoType.value(i))
                       .arg(W::WK_Exercise_ShiCi_Id.value(i));
    }
    return entries;
}

// What wrongItems() gives for the one entry that init() puts in the book: id 11, sys 1, type 0, 1
// passed of 4. The last two fields are -1 because init() passes no values for them.
const QString BookBefore = QStringLiteral("11/1/旧练习/0/1/4/-1/-1");

// Builds one item of a scripted reply. The name goes in unescaped, so it must hold no markup
// characters and no %1-style markers, which a later arg() would replace.
QString item(int doType, const QString &name, int pass, int total, int group)
{
    return QStringLiteral("<item><dotype>%1</dotype><name>%2</name><passcnt>%3</passcnt><totalcnt>%4</totalcnt>"
                          "<firstletterid>%5</firstletterid></item>")
        .arg(doType)
        .arg(name)
        .arg(pass)
        .arg(total)
        .arg(group);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row starts from the same catalogue,
// subscriptions and book. The helpers use QVERIFY and QCOMPARE too: a failure there marks the test
// as failed but returns just from the helper, and the calling test goes on.
class TestAddExercise : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void scene();
    void rowPressAndDrag();
    void popup();
    void rateOnTheWire_data();
    void rateOnTheWire();
    void subscription_data();
    void subscription();
    void lastEntryEmptiesCatalogue();
    void nothingSent_data();
    void nothingSent();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void entryFoundAgainAtReply_data();
    void entryFoundAgainAtReply();
    void outOfRangeSendsNothing();

private:
    void open(double height = 960);
    Face_HP_AddExercise_List *view() const
    {
        // The cast gives null when another screen is on show, so view() and hub() also tell which
        // of the two screens is up.
        return qobject_cast<Face_HP_AddExercise_List *>(Show_Face::sprite_Show.data());
    }
    Face_HomePage *hub() const { return qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()); }
    // Needs the catalogue on show, since view() is not checked here. An index beyond the rows
    // gives null, which tap() reports.
    MovieClip *row(int index) const { return view()->arr_Exercise_Movie.value(index); }
    Face_HP_AddExercise *popupOf(int index);
    DisplayObject *popupPart(const QString &path) const
    {
        // The path is relative to mc_Show. Both the catalogue and its popup must be up, as neither
        // pointer is checked.
        return view()->sprite_AddExercise->part(QStringLiteral("mc_Show.") + path);
    }
    MovieClip *rateClip(const QString &name) const { return qobject_cast<MovieClip *>(popupPart(name)); }
    void tap(DisplayObject *object);
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }
    // Popup for the entry, confirmed; the reply has come once the overlay is gone.
    void subscribe(int index, const QString &rateTaps = QString());

    // Declared before the stage, so on destruction the stage goes first, the same order as in
    // cleanup().
    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // Set once in initTestCase() and not deleted here; the tests drive the back key and the time
    // through these two.
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    // How often the opening callback ran; open() expects exactly one call.
    int m_previousRemoved = 0;
};

void TestAddExercise::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
    m_key = devices.backKey;
    m_clock = devices.clock;
}

void TestAddExercise::init()
{
    TestSupport::failOnMissingParts();
    // A new service for each test, so the recorded requests start empty and the counts in the
    // tests hold.
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    Var_Basic::System_Type = 1;
    // Comes back as the uid field, which rateOnTheWire() checks.
    Var_Basic::User_Session = QStringLiteral("sess-9");
    Var_Basic::User_Sex = 1;
    Var_Basic::User_Information_TipsChange = 0;
    Var_Basic::Version_Net.clear();
    // Everything loaded: the hub shows from memory on the return.
    Var_Net();
    for (int *flag : {&Var_Net::Net_HomePage_Success, &Var_Net::Net_Class_Success, &Var_Net::Net_LL_Detail_Success,
                      &Var_Net::Net_WK_Detail_Success, &Var_Net::Net_MC_Detail_Success})
        *flag = LoadState::Loaded;

    // Two exercises are already subscribed. A new one has to come in front of them, giving for
    // example 32, 11, 12.
    Var_HomePage::HP_Exercise_Num = 0;
    Var_HomePage::FunAppendExercise(11, QStringLiteral("旧练习"), 0, 1, 0, 0, explain(11));
    Var_HomePage::FunAppendExercise(12, QStringLiteral("多音字"), 1, 1, 1, 0, explain(12));
    // With both marked as loaded, the hub has just the new exercise left to ask about. That is why
    // subscription() expects a single detail request.
    for (int i = 0; i < 2; ++i)
        Var_HomePage::HP_Exercise_Loader[i] = LoadState::Loaded;
    // A value other than the top position, so the tests can tell a kept scroll position from a
    // reset one.
    Var_HomePage::HP_Show_Y = -50;
    setCatalogue(Catalogue);
    // The book is static state that outlives a test, so it is emptied before the entry described
    // by BookBefore goes in.
    Var_DivozOdedur::FunClearExercises();
    Var_DivozOdedur::FunInsertExercise(11, QStringLiteral("旧练习"), 0, 1, 1, 4);
    m_previousRemoved = 0;
}

void TestAddExercise::cleanup()
{
    // A request still out must not call into the next test.
    if (m_stage)
        waitIdle();
    // Order matters from here: the overlay and the stage go first, then the deletions they left
    // pending are carried out, and the service goes last, so objects being torn down still find
    // it.
    Show_Loading::FunRemove();
    m_stage.reset();
    TestSupport::flushDeletes();
    m_service.reset();
    // Static as well, so it is cleared to keep a handler of this test's screens from reaching the
    // next test.
    Var_Basic::System_Android_Back = nullptr;
    TestSupport::useCommittedSettings();
}

// The shell's root view with a screen on show, then the catalogue opened
// from it as the hub opens it.
void TestAddExercise::open(double height)
{
    // Set before any screen is built, because the layout checks expect sizes derived from this
    // height.
    Var_Basic::Screen_Show_Height = height;
    // Half the canvas, so stage pixels and screen units differ.
    constexpr double scale = 0.5;
    // For the default height of 960 the stage is 320 by 480 pixels, while the screens still lay
    // themselves out in 640 by 960 units.
    m_stage = std::make_unique<Stage>(QSize(int(640 * scale), int(height * scale)), 0);
    auto *root = new Face_Parents;
    root->setScaleXY(scale);
    m_stage->root()->addChild(root);
    Show_Loading::FunInit(height);
    Ass_Android_Back::FunRegister();
    // A bare object plays the part of the screen being left. It is put on show so the callback can
    // check that it stays there until the catalogue is ready.
    auto *previous = new DisplayObject;
    Show_Face::FunShow(previous, {});
    // The callback is the hand-over: it must run once the catalogue is on show with its list
    // built, and it then removes the old screen. The QPointer turns null if that screen is
    // destroyed too early, so the check inside fails instead of reading a dead object.
    new Show_HP_AddExercise_List(
        [this, previous = QPointer<DisplayObject>(previous)] {
            // Counted before the checks, because a failing QVERIFY leaves the lambda at once.
            ++m_previousRemoved;
            // It is still on show until then.
            QVERIFY(previous && previous->parentObject() == Face_Parents::hostLayer());
            QVERIFY(view() && view()->sprite_AddExercise_List);
            Show_Face::FunRemove(previous);
            previous->destroyLater();
        },
        Face_Parents::sprite_Parents);
    QVERIFY(view());
    // Compared without waiting, so the callback must have run before the constructor returned.
    QCOMPARE(m_previousRemoved, 1);
}

void TestAddExercise::tap(DisplayObject *object)
{
    QVERIFY(object);
    // The centre is mapped to stage pixels and the press goes through the stage, not straight to
    // the object. Whatever lies on top can therefore take it, which popup() relies on when it taps
    // a covered row.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at, 1);
    m_stage->pointerUp(at, 1);
}

Face_HP_AddExercise *TestAddExercise::popupOf(int index)
{
    // Gives null if no popup opened or if the tap led to another screen. A popup that is already
    // up is returned as it is, so close it before opening the next one.
    tap(row(index));
    return view() ? view()->sprite_AddExercise.data() : nullptr;
}

void TestAddExercise::subscribe(int index, const QString &rateTaps)
{
    // rateTaps lists clip names separated by spaces, tapped in order before confirming. The empty
    // default splits into nothing and leaves the rate as the popup set it.
    QVERIFY(popupOf(index));
    for (const QString &clip : rateTaps.split(u' ', Qt::SkipEmptyParts))
        tap(popupPart(clip));
    tap(popupPart(QStringLiteral("btn_Yes")));
    // Confirming closes the popup and raises the overlay at once, before any reply. These checks
    // run without returning to the event loop.
    QVERIFY(!view()->sprite_AddExercise);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加练习..."));
    // The overlay goes away on success and on failure alike, so the caller has to check which
    // screen is now up.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
}

// --- the list -------------------------------------------------------------------

void TestAddExercise::rows_data()
{
    // Row heights decide the cases: three rows need 121 * 3 + 120 = 483 units and fit in 960,
    // while twenty need 2540 and must scroll even on the taller screen.
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("height");
    QTest::newRow("three, fits") << 3 << 960.0;
    QTest::newRow("twenty, scrolls") << 20 << 1138.0;
    QTest::newRow("empty") << 0 << 960.0;
}

void TestAddExercise::rows()
{
    QFETCH(int, count);
    QFETCH(double, height);
    QList<Entry> entries;
    // The types run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and then repeat, so twenty rows cover the ten
    // values and neighbouring rows differ. A row showing another row's icon is caught.
    for (int i = 0; i < count; ++i)
        entries.append({40 + i, QStringLiteral("练习%1").arg(i), (i * 7) % 10, 1});
    setCatalogue(entries);
    open(height);

    QCOMPARE(view()->sprite_Top->str_Title_Name, QStringLiteral("添加练习"));
    QCOMPARE(view()->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(view()->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(view()->arr_Exercise_Movie.size(), count);
    for (int i = 0; i < count; ++i) {
        MovieClip *r = row(i);
        QVERIFY(r);
        QCOMPARE(r->pos(), QPointF(0, 121.0 * i));
        QCOMPARE(r->currentFrame(), 1);
        QCOMPARE(r->child<TextField>(QStringLiteral("txt_Name"))->text(), entries.at(i).name);
        // Frames count from 1 and types from 0, so type 3 shows frame 4.
        QCOMPARE(r->child<MovieClip>(QStringLiteral("mc_Icon"))->currentFrame(), entries.at(i).type + 1);
        QVERIFY(!r->childByName(QStringLiteral("mc_Tips"))->isVisible());
    }
    DisplayObject *list = view()->list();
    DisplayObject *window = view()->window();
    const double visible = height - window->y();
    // Each row takes 121 units, and the hint below the last row adds 120. An empty catalogue still
    // has those 120.
    const double listHeight = 121.0 * count + 120;
    QCOMPARE(view()->num_ShowDetail_Height, listHeight);
    QCOMPARE(view()->num_ShowMask_Height, visible);
    QCOMPARE(list->mask(), window);
    QCOMPARE(list->y(), window->y());
    QCOMPARE(list->childByName(QStringLiteral("mc_Tips"))->y(), 121.0 * count);
    // The range is zero or negative: how far up the list may go until its end meets the bottom of
    // the window. With twenty rows and a height of 1138 it is 1138 - window y - 2540.
    QCOMPARE(view()->move_Detail->num_Move_Range, listHeight > visible ? visible - listHeight : 0.0);
    QCOMPARE(view()->move_Detail->int_Move_Type, 2);
    QCOMPARE(view()->move_Detail->num_Move_Start_Y, window->y());

    // Each row opens the popup of its own entry.
    for (int i = 0; i < std::min(count, 3); ++i) {
        Face_HP_AddExercise *popup = popupOf(i);
        QVERIFY(popup);
        QCOMPARE(popup->int_AddExercise_Num, i);
        // Closing is part of the loop, since an open popup would keep the next row from being
        // tapped.
        tap(popupPart(QStringLiteral("btn_No")));
        QVERIFY(!view()->sprite_AddExercise);
    }
}

void TestAddExercise::rowPressAndDrag()
{
    // Twenty rows make the list taller than the screen; a list that fits has a move range of zero.
    QList<Entry> entries;
    for (int i = 0; i < 20; ++i)
        entries.append({40 + i, QStringLiteral("练习%1").arg(i), 0, 1});
    setCatalogue(entries);
    open();
    MovieClip *r = row(2);
    const QPointF at = r->localToStage(r->bounds().center());
    m_stage->pointerDown(at, 1);
    // Frame 2 is the pressed look and frame 1 the resting one.
    QCOMPARE(r->currentFrame(), 2);
    // Dragged, the list moves, the row lets go of its highlight as soon as
    // it follows the finger, and opens nothing.
    const double before = view()->list()->y();
    // The offsets are measured from the point of the press, not from the previous move. The test
    // clock is stepped by hand, so time is advanced before each move to give the drag a duration.
    for (double dy : {-20.0, -120.0, -240.0}) {
        m_clock->advance(60);
        m_stage->pointerMove(at + QPointF(0, dy), 1);
        QCOMPARE(r->currentFrame(), 1);
    }
    // A second passes between the last move and the release, so the release does not follow on
    // from a quick movement.
    m_clock->advance(1000);
    m_stage->pointerUp(at + QPointF(0, -240), 1);
    // 240 stage pixels are 480 screen units at the scale of 0.5. The limit of 100 proves that the
    // list followed without fixing the exact distance.
    QVERIFY(view()->list()->y() < before - 100);
    QCOMPARE(r->currentFrame(), 1);
    QVERIFY(!view()->sprite_AddExercise);
}

void TestAddExercise::popup()
{
    open();
    Face_HP_AddExercise *popup = popupOf(1);
    QVERIFY(popup);
    QCOMPARE(qobject_cast<TextField *>(popupPart(QStringLiteral("txt_Detail")))->text(), explain(32));
    QCOMPARE(popup->int_AddExercise_Rate, 1);
    // Frame 2 marks the chosen rate and frame 1 the other. Both clips are checked, as a tap has to
    // switch one on and the other off.
    QCOMPARE(rateClip(QStringLiteral("mc_Rate_Week"))->currentFrame(), 2);
    QCOMPARE(rateClip(QStringLiteral("mc_Rate_Day"))->currentFrame(), 1);
    tap(rateClip(QStringLiteral("mc_Rate_Day")));
    QCOMPARE(popup->int_AddExercise_Rate, 0);
    QCOMPARE(rateClip(QStringLiteral("mc_Rate_Day"))->currentFrame(), 2);
    QCOMPARE(rateClip(QStringLiteral("mc_Rate_Week"))->currentFrame(), 1);
    // Over the list, covering the screen, its panel in the middle.
    QVERIFY(view()->childIndex(popup) > view()->childIndex(view()->sprite_AddExercise_List));
    QCOMPARE(popup->part(QStringLiteral("mc_Back"))->height(), 960.0);
    DisplayObject *panel = popup->part(QStringLiteral("mc_Show"));
    // Centring without a division: equal space above and below means y = (960 - height) / 2, so
    // twice y plus the height is 960.
    QCOMPARE(panel->y() * 2 + panel->height(), 960.0);
    // The rows below take no touch while it is up.
    tap(row(0));
    QCOMPARE(view()->sprite_AddExercise.data(), popup);
    QCOMPARE(popup->int_AddExercise_Num, 1);

    // Opened again, it starts weekly.
    tap(popupPart(QStringLiteral("btn_No")));
    // Fetched again because the earlier popup has been closed and its pointer must not be used any
    // more. The day rate chosen there must not carry over.
    popup = popupOf(1);
    QCOMPARE(popup->int_AddExercise_Rate, 1);
    QCOMPARE(rateClip(QStringLiteral("mc_Rate_Week"))->currentFrame(), 2);
}

void TestAddExercise::rateOnTheWire_data()
{
    // The last tap decides: day then week sends 1, week then day sends 0. Tapping the rate that is
    // already chosen leaves it chosen.
    QTest::addColumn<QString>("taps");
    QTest::addColumn<QString>("ptype");
    QTest::newRow("untouched: weekly") << QString() << QStringLiteral("1");
    QTest::newRow("day") << QStringLiteral("mc_Rate_Day") << QStringLiteral("0");
    QTest::newRow("day, then week") << QStringLiteral("mc_Rate_Day mc_Rate_Week") << QStringLiteral("1");
    QTest::newRow("week, then day") << QStringLiteral("mc_Rate_Week mc_Rate_Day") << QStringLiteral("0");
}

void TestAddExercise::rateOnTheWire()
{
    QFETCH(QString, taps);
    QFETCH(QString, ptype);
    // A reply without items is enough here, since the request and the stored rate are what counts.
    m_service->script(AddModel, StandInReply::success(QStringLiteral("<redshow>0</redshow>")));
    open();
    subscribe(1, taps);
    const QList<RecordedRequest> sent = m_service->requests(AddModel);
    QCOMPARE(sent.size(), 1);
    // The lists are compared in order, so the sequence of the fields matters as well as their
    // values. The values are those of catalogue entry 1: id 32, type 2, sys 2.
    QCOMPARE(sent.first().fields, (Fields{{QStringLiteral("uid"), QStringLiteral("sess-9")},
                                          {QStringLiteral("modelid"), QStringLiteral("32")},
                                          {QStringLiteral("type"), QStringLiteral("2")},
                                          {QStringLiteral("sys"), QStringLiteral("2")},
                                          {QStringLiteral("ptype"), ptype}}));
    // The rate sent must also be the one stored with the new exercise, which sits at index 0.
    QCOMPARE(Var_HomePage::HP_Exercise_Rate.value(0), ptype.toInt());
}

// --- subscribing ------------------------------------------------------------------

void TestAddExercise::subscription_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("bookFront"); // the new entries in front of the book's list
    QTest::addColumn<QList<int>>("counts");     // passed, not passed, wrong items
    QTest::addColumn<int>("badge");

    // Without items the book stays as it was and the counts are zero, but the badge still comes
    // from redshow.
    QTest::newRow("no items") << 0 << QStringLiteral("<redshow>2</redshow>") << QStringList()
                              << QList<int>{0, 0, 0} << 2;
    // Items are put in front one by one, so the last of the reply ends up first. The counts are
    // sums over the items: 2 + 0 + 4 = 6 passed, 5 + 3 + 4 = 12 in total, and 12 - 6 = 6 not
    // passed.
    QTest::newRow("poem groups, reverse order")
        << 1
        << QStringLiteral("<redshow>1</redshow>") + item(1, QStringLiteral("古诗练习-背诵"), 2, 5, 501)
               + item(3, QStringLiteral("古诗练习-默写"), 0, 3, 501) + item(2, QStringLiteral("古诗练习-知识点"), 4, 4, 502)
        << QStringList{QStringLiteral("32/2/古诗练习-知识点/2/4/4/2/502"), QStringLiteral("32/2/古诗练习-默写/2/0/3/3/501"),
                       QStringLiteral("32/2/古诗练习-背诵/2/2/5/1/501")}
        << QList<int>{6, 6, 12} << 1;
    // The item's own name and its group 9 are dropped: the book gets the entry's name and -1 for
    // both poem fields. Of 7 items 3 are passed, which leaves 4.
    QTest::newRow("not a poem: named after the entry")
        << 2 << QStringLiteral("<redshow>0</redshow>") + item(-1, QStringLiteral("别的名字"), 3, 7, 9)
        << QStringList{QStringLiteral("33/1/反义词练习/4/3/7/-1/-1")} << QList<int>{3, 4, 7} << 0;
}

void TestAddExercise::subscription()
{
    QFETCH(int, index);
    QFETCH(QString, reply);
    QFETCH(QStringList, bookFront);
    QFETCH(QList<int>, counts);
    QFETCH(int, badge);
    m_service->script(AddModel, StandInReply::success(reply).delayed(100));
    open();
    const Entry entry = Catalogue.at(index);
    // Turns null when the screen is destroyed, which lets the test see that the catalogue is not
    // just hidden.
    QPointer<Face_HP_AddExercise_List> list(view());
    subscribe(index);

    // Back on the hub, the catalogue screen gone.
    QVERIFY(hub());
    // The old screen may be waiting for a deferred deletion, so pending ones are carried out
    // before the pointer is checked.
    TestSupport::flushDeletes();
    QVERIFY(!list);
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 3);
    QCOMPARE(Var_HomePage::HP_Exercise_Id.mid(0, 3), (QList<int>{entry.id, 11, 12}));
    QCOMPARE(Var_HomePage::HP_Exercise_Name.value(0), entry.name);
    QCOMPARE(Var_HomePage::HP_Exercise_Type.value(0), entry.type);
    QCOMPARE(Var_HomePage::HP_Exercise_Sys.value(0), entry.sys);
    // No rate was tapped, so the popup's weekly default applies.
    QCOMPARE(Var_HomePage::HP_Exercise_Rate.value(0), 1);
    QCOMPARE(Var_HomePage::HP_Exercise_ShowTips.value(0), badge);
    QCOMPARE(Var_HomePage::HP_Exercise_WrongPassNum.value(0), counts.at(0));
    QCOMPARE(Var_HomePage::HP_Exercise_WrongUnPassNum.value(0), counts.at(1));
    QCOMPARE(Var_HomePage::HP_Exercise_WrongTotalNum.value(0), counts.at(2));
    QCOMPARE(Var_HomePage::HP_Exercise_Explain.value(0), explain(entry.id));
    QCOMPARE(Var_HomePage::HP_Exercise_ShowY.value(0), 260.0);
    QVERIFY(!Var_HomePage::HP_Exercise_StatisticsData.value(0));
    // The enumerator is cast because QCOMPARE needs the same type on both sides.
    QCOMPARE(Var_HomePage::HP_Exercise_StatisticsLoader.value(0), int(LoadState::NotLoaded));
    // The others keep what they had.
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.value(1), int(LoadState::Loaded));
    QCOMPARE(Var_HomePage::HP_Exercise_Rate.value(2), 1);

    // The expected catalogue is the old one without the subscribed entry, in unchanged order. Two
    // names remain, so the explanations are cut to two below.
    QStringList names;
    for (const Entry &e : Catalogue) {
        if (e.id != entry.id)
            names << e.name;
    }
    QCOMPARE(catalogueNames(), names);
    QCOMPARE(Var_HomePage::HP_AddExercise_Explain.mid(0, 2).contains(explain(entry.id)), false);
    QCOMPARE(wrongItems(), bookFront + QStringList{BookBefore});

    // The hub opens at the top with the new exercise in its first row and
    // loads its detail like every other one.
    QCOMPARE(hub()->list()->y(), hub()->window()->y());
    MovieClip *first = hub()->arr_Exercise_Movie.value(0);
    QVERIFY(first);
    QCOMPARE(first->y(), 0.0);
    QCOMPARE(first->child<TextField>(QStringLiteral("txt_Name"))->text(), entry.name);
    QCOMPARE(hub()->sprite_Top->str_Right_BtnName, QStringLiteral("添加"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(QStringLiteral("user.DX_GetStudyList3")).size(), 1, WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(QStringLiteral("user.DX_GetStudyList3")).first(),
                                QStringLiteral("id")),
             QString::number(entry.id));
    // The hub has the back key.
    waitIdle();
    m_key->press();
    QVERIFY(hub()->sprite_Exit_Tips);
}

void TestAddExercise::lastEntryEmptiesCatalogue()
{
    // One entry alone, so subscribing to it leaves nothing to add. The hub must then drop its
    // right-hand button, which subscription() finds named while entries remain.
    setCatalogue({Catalogue.at(2)});
    m_service->script(AddModel, StandInReply::success(QStringLiteral("<redshow>0</redshow>")));
    open();
    subscribe(0);
    QVERIFY(hub());
    QCOMPARE(Var_HomePage::HP_AddExercise_Num, 0);
    QCOMPARE(Var_HomePage::HP_Exercise_Id.value(0), 33);
    QCOMPARE(hub()->sprite_Top->str_Right_BtnName, QString());
    QVERIFY(!hub()->sprite_Top->sprite_Top->childByName(QStringLiteral("mc_OtherBtn"))->isVisible());
}

void TestAddExercise::nothingSent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("leaves"); // back to the hub, else the list stays
    QTest::newRow("popup cancelled") << QStringLiteral("no") << false;
    QTest::newRow("back key on the popup") << QStringLiteral("popup key") << false;
    QTest::newRow("back key on the list") << QStringLiteral("key") << true;
    QTest::newRow("back arrow") << QStringLiteral("arrow") << true;
}

void TestAddExercise::nothingSent()
{
    QFETCH(QString, how);
    QFETCH(bool, leaves);
    // A success is scripted although no request is expected. If one were sent by mistake, its
    // effects would show in the lists checked at the end.
    m_service->script(AddModel, StandInReply::success(QStringLiteral("<redshow>0</redshow>")));
    open();
    if (how == QLatin1String("no")) {
        QVERIFY(popupOf(0));
        // Changing the rate before cancelling must have no effect either.
        tap(popupPart(QStringLiteral("mc_Rate_Day")));
        tap(popupPart(QStringLiteral("btn_No")));
    } else if (how == QLatin1String("popup key")) {
        QVERIFY(popupOf(0));
        m_key->press();
    } else if (how == QLatin1String("key")) {
        m_key->press();
    } else {
        tap(view()->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    }
    QCOMPARE(bool(hub()), leaves);
    if (!leaves) {
        QVERIFY(view());
        QVERIFY(!view()->sprite_AddExercise);
        // The list has the back key again.
        m_key->press();
        QVERIFY(hub());
    }
    QVERIFY(!Show_Loading::isShown());
    // Gives a late request the chance to arrive before the log is read as empty.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests(AddModel).isEmpty());
    QCOMPARE(catalogueNames().size(), 3);
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 2);
    QCOMPARE(wrongItems(), QStringList{BookBefore});
    // Left without subscribing, the hub keeps its scroll position.
    QCOMPARE(Var_HomePage::HP_Show_Y, -50.0);
}

void TestAddExercise::failureChangesNothing_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("refused, button") << StandInReply::refused(QStringLiteral("no")) << false;
    QTest::newRow("unreadable, key") << StandInReply::garbage() << true;
    QTest::newRow("no connection, button") << StandInReply::dropConnection() << false;
    // This case ends through the 600 ms time-out given to the service in init(), not through a
    // reply.
    QTest::newRow("time-out, key") << StandInReply::neverAnswer() << true;
}

void TestAddExercise::failureChangesNothing()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, closeByKey);
    m_service->script(AddModel, reply);
    open();
    // On failure the catalogue stays on show, so view() can be used directly afterwards.
    subscribe(1, QStringLiteral("mc_Rate_Day"));
    Face_Tips *tips = view()->sprite_Failure_Tips;
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("添加练习失败"));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    QCOMPARE(Var_HomePage::HP_AddExercise_Num, 3);
    QCOMPARE(catalogueNames(), (QStringList{Catalogue.at(0).name, Catalogue.at(1).name, Catalogue.at(2).name}));
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 2);
    QCOMPARE(Var_HomePage::HP_Exercise_Id.mid(0, 2), (QList<int>{11, 12}));
    QCOMPARE(wrongItems(), QStringList{BookBefore});
    QCOMPARE(Var_HomePage::HP_Show_Y, -50.0);
    // The rows on screen must match the unchanged catalogue, not just the stored lists.
    QCOMPARE(view()->arr_Exercise_Movie.size(), 3);

    waitIdle();
    if (closeByKey)
        m_key->press();
    else
        tap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QVERIFY(!view()->sprite_Failure_Tips);
    // The first press or tap closes the message and nothing else. Leaving for the hub takes
    // another press of the key.
    QVERIFY(!hub());
    // The list has the key again.
    m_key->press();
    QVERIFY(hub());
}

void TestAddExercise::entryFoundAgainAtReply_data()
{
    QTest::addColumn<bool>("gone"); // else it moved back by one
    QTest::newRow("moved in the catalogue") << false;
    QTest::newRow("gone from the catalogue") << true;
}

void TestAddExercise::entryFoundAgainAtReply()
{
    QFETCH(bool, gone);
    // The delay keeps the request out long enough for the catalogue to be replaced before the
    // reply is handled.
    m_service->script(AddModel,
                      StandInReply::success(QStringLiteral("<redshow>0</redshow>") + item(-1, QString(), 1, 2, 0))
                          .delayed(150));
    open();
    QVERIFY(popupOf(1));
    tap(popupPart(QStringLiteral("btn_Yes")));
    // Waits until the request has reached the service, so it was built from the old catalogue and
    // just the reply meets the new one.
    QTRY_COMPARE(m_service->requests(AddModel).size(), 1);
    // The catalogue changes while the request is out.
    QList<Entry> now{{50, QStringLiteral("新的"), 0, 1}, Catalogue.at(0), Catalogue.at(2)};
    if (!gone)
        now.append(Catalogue.at(1));
    setCatalogue(now);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);

    // A successful reply for an entry that is no longer listed counts as a failure and changes
    // neither the subscriptions nor the book.
    if (gone) {
        QVERIFY(view() && view()->sprite_Failure_Tips);
        QCOMPARE(Var_HomePage::HP_Exercise_Num, 2);
        QCOMPARE(Var_HomePage::HP_AddExercise_Num, 3);
        QCOMPARE(wrongItems(), QStringList{BookBefore});
        return;
    }
    QVERIFY(hub());
    QCOMPARE(Var_HomePage::HP_Exercise_Id.value(0), 32);
    QCOMPARE(Var_HomePage::HP_Exercise_Name.value(0), Catalogue.at(1).name);
    QCOMPARE(catalogueNames(), (QStringList{QStringLiteral("新的"), Catalogue.at(0).name, Catalogue.at(2).name}));
    // The item came with an empty name, a dotype of -1 and group 0. It is filed under the entry's
    // name with -1 for both poem fields, although the entry is of type 2.
    QCOMPARE(wrongItems(), (QStringList{QStringLiteral("32/2/古诗练习/2/1/2/-1/-1"), BookBefore}));
}

void TestAddExercise::outOfRangeSendsNothing()
{
    int failures = 0;
    int successes = 0;
    // The nearest indices outside the three entries, whose valid range is 0 to 2. No screen is
    // opened, as the request object works without one.
    for (int index : {-1, 3}) {
        new Net_HP_AddExercise(index, 1, [&successes] { ++successes; }, [&failures] { ++failures; });
        // Heard of after the constructor, as any failure.
        QCOMPARE(failures, 0);
    }
    // Waits for both reports. The callbacks refer to local counters, so they have to run while
    // this function is still active.
    QTRY_COMPARE(failures, 2);
    QVERIFY(TestSupport::settle());
    QCOMPARE(successes, 0);
    QVERIFY(m_service->requests(AddModel).isEmpty());
    QCOMPARE(Var_HomePage::HP_AddExercise_Num, 3);
    QCOMPARE(wrongItems(), QStringList{BookBefore});
}

void TestAddExercise::scene()
{
    open();
    QVERIFY(view());
    // Compares the screen with the stored scene of that name. It depends on the three entries from
    // init() and the default height, so changing either changes the scene.
    COMPARE_SCENE("catalogue", view());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QUELVA_TEST_MAIN(TestAddExercise)
#include "tst_addexercise.moc"
