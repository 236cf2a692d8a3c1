// The arithmetic drill list against the stand-in service: the rows of each
// kind of group and how a drill's name fits, where the list rests, the
// accordion and its store, the custom rows' gestures and deletion, and the
// events the list raises for its controller.
#include "MathCount/Face/DrillListLayout.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPropertyAnimation>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using V = Var_MathCount;

// With a stage 960 high and the list's window starting at 180, the window is 780 high. The
// expected list positions below are worked out from these three values.
constexpr double ScreenHeight = 960;
constexpr double MaskTop = 180;
constexpr double WindowHeight = ScreenHeight - MaskTop;
const QString StoreOpen = QStringLiteral("user.DX_UpdKsOpen");
const QString DeleteCustom = QStringLiteral("user.DX_DelKsgz");
// show() listens for these events and records their names in m_events, in the order they are
// raised.
const QStringList Doors{FaceEvent::FunDoPractice, FaceEvent::FunDoCustom, FaceEvent::FunAddCustom,
                        FaceEvent::FunShowAgainst, FaceEvent::FunExit};

// `units` units of `practices` drill types each (drill type p of unit u ran
// p times and scored 80 + p) and `customs` custom drills (drill k ran k times
// and scored 60 + k).
void setList(int units, int practices, int customs, int open = -2)
{
    // The open group is one number: -2 for none, -1 for the custom group, and 0 upwards for a
    // unit. It is stored as given, so a test can also pass a value that fits no group.
    V::MC_NowOpen = open;
    // Means that no place is saved, so the list works out its own first position. A test that
    // wants a saved place must set it after calling setList().
    V::MC_NowShow_Y = V::NoShowY;
    // The choices start at -1, so a test can tell that a tap has set one and that a swipe has not.
    V::MC_NowShow_Mold = -1;
    V::MC_NowShow_Practice = -1;
    V::MC_NowShow_Custom = -1;
    // Must come before the appends below, which would otherwise add to the lists of the previous
    // setup.
    V::FunClearStudyList();
    V::MC_Mold_Num = units;
    for (int u = 0; u < units; ++u) {
        V::MC_Mold_Id.append(500 + u);
        V::MC_Mold_Name.append(QStringLiteral("第%1单元").arg(u + 1));
        V::MC_Mold_Practice_Num.append(practices);
        QList<int> ids, times, rates, zeros;
        QStringList names, addresses;
        for (int p = 0; p < practices; ++p) {
            // Ids stay apart as long as a unit has no more than ten drill types: unit 1, drill
            // type 2 gives 5012.
            ids.append(5000 + 10 * u + p);
            names.append(QStringLiteral("口算%1-%2").arg(u + 1).arg(p + 1));
            // The first drill type has run 0 times yet has a rate of 80. A row that shows neither
            // number therefore goes by the count of runs and not by the rate.
            times.append(p);
            rates.append(80 + p);
            zeros.append(0);
            addresses.append(QString());
        }
        V::MC_Mold_Practice_Id.append(ids);
        V::MC_Mold_Practice_Name.append(names);
        V::MC_Mold_Practice_Times.append(times);
        V::MC_Mold_Practice_CorrectRate.append(rates);
        V::MC_Mold_Practice_ExampleNum.append(zeros);
        V::MC_Mold_Practice_IntroductionAddress.append(addresses);
        // Null pointers, one for each drill type, keep this list as long as its neighbours.
        V::MC_Mold_Practice_IntroductionMovie.append(QList<QPointer<MovieClip>>(practices));
        V::MC_Mold_Practice_VSWinNum.append(zeros);
        V::MC_Mold_Practice_VSLoseNum.append(zeros);
        V::MC_Mold_Practice_VSBestScore.append(zeros);
        V::MC_Mold_Practice_VSBestUseTime.append(zeros);
    }
    V::MC_Custom_Num = customs;
    for (int k = 0; k < customs; ++k) {
        V::MC_Custom_Id.append(9000 + k);
        V::MC_Custom_Name.append(QStringLiteral("自定义%1").arg(k));
        V::MC_Custom_Times.append(k);
        V::MC_Custom_CorrectRate.append(60 + k);
        CustomConfigure rule;
        // Gives the rules 10, 15 and 20, so deleteCustom() can tell which rule is left after a
        // removal.
        rule.customdonum = 10 + 5 * k;
        V::MC_Custom_Configure.append(rule);
    }
}

// An absent row, an absent field and an empty field all give an empty string, so a test can ask
// without checking first.
QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QString();
}

// Works back from a fitted height to a number of lines: 8 is fixed, and a line takes 1.1575 times
// the font size. At size 28 a line is 32.41, so a height of 72.8 leaves 64.8, which is two lines.
// Rounding absorbs small differences in the height.
int lines(const DrillListLayout::NameFit &fit)
{
    return int(std::lround((fit.height - 8) / (1.1575 * fit.size)));
}

} // namespace

class TestMathCountList : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // the list
    void rows_data();
    void rows();
    void nameFit_data();
    void nameFit();
    void firstPlace_data();
    void firstPlace();
    void placeKept();
    void accordion_data();
    void accordion();
    void tappedHeaderStays();
    void pointerOver();
    void events();

    // custom drills
    void gesture_data();
    void gesture();
    void tapsOnOpenRows();
    void deleteCustom_data();
    void deleteCustom();
    void deleteDeclined_data();
    void deleteDeclined();
    void deleteFails();

private:
    Face_MC_Detail *show();
    QStringList shownRows() const;
    // The centre of the row in stage coordinates, worked out at the time of the call, so it takes
    // in the list's offset and any slide of the row.
    QPointF rowPoint(MovieClip *row) const { return row->localToStage(row->bounds().center()); }
    void press(const QPointF &at) { m_stage->pointerDown(at); }
    void move(const QPointF &at)
    {
        // The test clock goes forward before the pointer does, so no two moves of a gesture fall
        // on the same moment.
        m_clock->advance(60);
        m_stage->pointerMove(at);
    }
    void release(const QPointF &at) { m_stage->pointerUp(at); }
    void swipeRow(MovieClip *row, double by);
    void waitSlides();
    Face_Tips *tips() const { return shownTips(m_view); }
    QString storedOpen(int nth) const;
    void waitIdle() { QTRY_VERIFY(!Show_Loading::isShown()); }
    void pressBack()
    {
        // Lets requests end before the key is pressed, so that the press is not made while one is
        // out. Running out of time only warns, and the test's own checks then decide.
        if (!TestSupport::endExchanges(5000))
            qWarning("a request was still out before the back key");
        m_key->press();
    }
    void openDeleteTips(int row);

    // Follows the list's lifetime, as some tests destroy one list and show another.
    QPointer<Face_MC_Detail> m_view;
};

void TestMathCountList::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestMathCountList::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    // The uid that the expected store and delete requests carry.
    Var_Basic::User_Session = QStringLiteral("sess-7");
    Var_Net();
    // Each tap on a group header sends this request, so it has an answer ready in every test.
    m_service->script(StoreOpen, StandInReply::success());
    setList(3, 2, 2);
}

void TestMathCountList::cleanup()
{
    // Loading and open requests have to finish while the list still exists, since their callbacks
    // may reach it. Only then does the stage go, and the service last.
    waitIdle();
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// Creates the list and replaces m_view, so a test that shows a second list removes and destroys
// the first one beforehand. Nothing acts on the events but the recording listeners, so the list
// stays on screen after raising one.
Face_MC_Detail *TestMathCountList::show()
{
    m_view = new Face_MC_Detail;
    Face_Parents::hostLayer()->addChild(m_view);
    // The listeners are added before FunShow(), so an event raised while the list is being shown
    // would be recorded too.
    for (const QString &door : Doors)
        m_view->addEventListener(door, [this, door](Event &) { m_events << door; });
    m_view->FunShow();
    return m_view;
}

// "y name times rate" of each shown row from the top, a header with "v" open
// or ">" closed, a custom row with "x" over a delete button at 540.
QStringList TestMathCountList::shownRows() const
{
    QList<QPair<double, QString>> rows;
    for (DisplayObject *child : m_view->list()->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        // The custom header exists even without custom drills and is then merely hidden, so
        // visibility has to be checked.
        if (!row || !row->isVisible())
            continue;
        QString line = QString::number(row->y());
        // Recognised by its pointer, since the test reads no name field from it. Unit headers are
        // told apart from drill rows by having a txt_Mold_Name field.
        if (row == m_view->movie_CustomHead) {
            line += QStringLiteral(" 自定义练习");
        } else if (row->child<TextField>(QStringLiteral("txt_Mold_Name"))) {
            line += QLatin1Char(' ') + textOf(row, QStringLiteral("txt_Mold_Name"));
        } else {
            line += QLatin1Char(' ') + textOf(row, QStringLiteral("txt_Name"));
            for (const QString &field : {QStringLiteral("txt_Times"), QStringLiteral("txt_CorrectRate")}) {
                const QString text = textOf(row, field);
                line += QLatin1Char(' ') + (text.isEmpty() ? QStringLiteral("-") : text);
            }
            // The index is -1 for a unit's drill row, which has no delete button. For a custom row
            // the button must match in both x and y, so a button left behind at an old height
            // gives no "x".
            const int k = m_view->arr_Custom_Movie.indexOf(row);
            if (k >= 0 && m_view->arr_Delete_Movie.value(k)
                && m_view->arr_Delete_Movie.value(k)->y() == row->y()
                && m_view->arr_Delete_Movie.value(k)->x() == Face_MC_Detail::DeleteX)
                line += QStringLiteral(" x");
        }
        // Drill rows have no mc_State and so get no mark, which rows() uses to tell the two
        // heights apart.
        if (auto *state = row->child<MovieClip>(QStringLiteral("mc_State")))
            line += state->currentFrame() == Face_MC_Detail::Open ? QStringLiteral(" v") : QStringLiteral(" >");
        rows.append({row->y(), line});
    }
    // Children need not be in order from the top. The sort uses the number and not the text, as
    // "1000" would come before "111" as text.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList lines;
    for (const auto &row : rows)
        lines << row.second;
    return lines;
}

// The first move goes 21 sideways, just past the 20 that still counts as a tap, and the row
// follows only from there. The row's travel is therefore exactly `by`: with -100 the pointer ends
// 121 to the left and the row at -100.
void TestMathCountList::swipeRow(MovieClip *row, double by)
{
    const QPointF from = rowPoint(row);
    const double start = by < 0 ? -21 : 21;
    press(from);
    move(from + QPointF(start, 0));
    move(from + QPointF(start + by, 0));
    release(from + QPointF(start + by, 0));
}

// A row still sliding has a property animation as its child. Waiting until there is none lets the
// tests compare final positions and tap at places that no longer move.
void TestMathCountList::waitSlides()
{
    for (const QPointer<MovieClip> &row : std::as_const(m_view->arr_Custom_Movie)) {
        if (row)
            QTRY_VERIFY(row->findChildren<QPropertyAnimation *>().isEmpty());
    }
}

QString TestMathCountList::storedOpen(int nth) const
{
    const QList<RecordedRequest> sent = m_service->requests(StoreOpen);
    // Gives a comparison readable text to fail on when fewer requests were sent than expected.
    if (nth >= sent.size())
        return QStringLiteral("<not sent>");
    return TestSupport::fieldLines(sent.at(nth)).join(u'&');
}

// Swipes the row aside, waits until it has stopped so that the button beneath it is uncovered,
// then taps that button. It ends with the confirming dialog on screen.
void TestMathCountList::openDeleteTips(int row)
{
    swipeRow(m_view->arr_Custom_Movie.value(row), -100);
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, row);
    tap(m_view->arr_Delete_Movie.value(row));
    QVERIFY(tips());
}

// --- the list -----------------------------------------------------------------------

void TestMathCountList::rows_data()
{
    // A header takes 111 and a drill row 91. With the second unit open, its header at 222 puts the
    // drills at 333 and 424, and the third unit at 515.
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("customs");
    QTest::addColumn<int>("open");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no custom drill: no custom header, the first unit at 0")
        << 2 << 0 << -2 << QStringList{"0 第1单元 >", "111 第2单元 >"};
    QTest::newRow("-1 without custom drills opens nothing")
        << 2 << 0 << -1 << QStringList{"0 第1单元 >", "111 第2单元 >"};
    // Two units have the indexes 0 and 1, so 2 names no group and everything stays closed.
    QTest::newRow("open past the units opens nothing")
        << 2 << 1 << 2 << QStringList{"0 自定义练习 >", "111 第1单元 >", "222 第2单元 >"};
    QTest::newRow("custom group open, a delete button under each row")
        << 1 << 2 << -1
        << QStringList{"0 自定义练习 v", "111 自定义0 - - x", "202 自定义1 1 61分 x", "293 第1单元 >"};
    QTest::newRow("second unit open; a drill never run shows no counts")
        << 3 << 1 << 1
        << QStringList{"0 自定义练习 >",  "111 第1单元 >", "222 第2单元 v", "333 口算2-1 - -",
                       "424 口算2-2 1 81分", "515 第3单元 >"};
    QTest::newRow("nothing at all") << 0 << 0 << -2 << QStringList{};
}

void TestMathCountList::rows()
{
    QFETCH(int, units);
    QFETCH(int, customs);
    QFETCH(int, open);
    QFETCH(QStringList, rows);
    setList(units, 2, customs, open);
    show();
    QCOMPARE(shownRows(), rows);
    QCOMPARE(m_view->movie_CustomHead->isVisible(), customs > 0);
    // The content ends with its last row.
    double height = 0;
    // Each pass overwrites the value, so the last row decides: "515 第3单元 >" gives 515 + 111 = 626,
    // and a last line without a header mark would add 91. With no rows the height stays 0.
    for (const QString &line : std::as_const(rows))
        height = line.section(u' ', 0, 0).toDouble() + (line.endsWith(u'v') || line.endsWith(u'>') ? 111 : 91);
    QCOMPARE(m_view->num_ShowDetail_Height, height);
    QCOMPARE(m_view->num_ShowMask_Height, WindowHeight);
    QCOMPARE(m_view->list()->y(), MaskTop);
}

void TestMathCountList::nameFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<int>("lines");

    QTest::newRow("short") << QStringLiteral("20以内加法") << false << 1;
    QTest::newRow("two lines at 28") << QStringLiteral("两位数加两位数的进位加法和退位减法") << false << 2;
    // Even the shrunk name is expected to take two lines: the text gets smaller and no third line
    // is added.
    QTest::newRow("too long for two lines shrinks")
        << QStringLiteral("两位数加两位数的进位加法和退位减法以及三位数的连加连减混合运算练习") << true << 2;
}

void TestMathCountList::nameFit()
{
    QFETCH(QString, name);
    QFETCH(bool, shrinks);
    QFETCH(int, lines);
    setList(1, 1, 0, 0);
    // Set before show(), because the rows are built with the fitted size when the list is shown.
    V::MC_Mold_Practice_Name[0][0] = name;
    show();
    TextField *field = m_view->arr_Practice_Movie.value(0)->child<TextField>(QStringLiteral("txt_Name"));
    QCOMPARE(field->text(), name);
    // The space a name may fill is two field widths less 30, and it is compared with the name's
    // width measured as one line.
    const double room = 2 * field->fieldWidth() - 30;
    QCOMPARE(field->fontSize() < DrillListLayout::NameSize, shrinks);
    // Shrunk in proportion to the room, to a whole size.
    if (shrinks) {
        const double wide = Ass_Text::FunAssTextWidth(name, DrillListLayout::NameSize);
        QVERIFY(wide > room);
        // The conversion cuts the fraction off, so the size is not rounded up past the room. A
        // name 1.25 times as wide as the room goes from 28 to 22.4 and ends at 22.
        QCOMPARE(field->fontSize(), int(DrillListLayout::NameSize * room / wide));
    }
    // The leading colons reach the helper function, which the local variable of the same name
    // hides.
    QCOMPARE(::lines(DrillListLayout::FunFitName(name, field->fieldWidth())), lines);
    QCOMPARE(field->fieldHeight(), Ass_Text::FunAssTextHeight(name, field->fontSize(), field->fieldWidth()) + 4);
    // Centred in the 90 band, one unit down.
    QCOMPARE(field->y() + field->fieldHeight() / 2, 46.0);
}

void TestMathCountList::firstPlace_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<double>("saved");
    QTest::addColumn<double>("listY");

    // Eight units of four drill types and one closed custom group: 9 headers
    // and 4 rows, 1363 high in a 780 window.
    constexpr double lowest = MaskTop + WindowHeight - 1363;
    // The list may rest between 960 - 1363 = -403 and 180. -300 lies within that range and is
    // kept, -900 becomes -403, and 400 becomes 180.
    QTest::newRow("saved offset") << 0 << -300.0 << -300.0;
    QTest::newRow("saved offset beyond the end is pulled back") << 0 << -900.0 << lowest;
    QTest::newRow("saved offset below the top") << 0 << 400.0 << MaskTop;
    // The custom header and three unit headers stand above unit 3, so its header is at 444 in the
    // list. The list goes to 180 + 111 - 444 = -153, which leaves one header's height free above
    // it.
    QTest::newRow("open unit's header one header below the top") << 3 << V::NoShowY << MaskTop + 111 - 444;
    // Unit 7's header is at 888, which would ask for -597. That is beyond the end of the content,
    // so -403 applies.
    QTest::newRow("last unit open: as far as the content goes") << 7 << V::NoShowY << lowest;
    QTest::newRow("nothing open") << -2 << V::NoShowY << MaskTop;
    QTest::newRow("custom group open") << -1 << V::NoShowY << MaskTop;
}

void TestMathCountList::firstPlace()
{
    QFETCH(int, open);
    QFETCH(double, saved);
    QFETCH(double, listY);
    setList(8, 4, 1, open);
    // Has to follow setList(), which resets the saved place.
    V::MC_NowShow_Y = saved;
    show();
    QCOMPARE(m_view->list()->y(), listY);
}

void TestMathCountList::placeKept()
{
    setList(8, 4, 1, 2);
    show();
    m_view->list()->setY(-250);
    // Removing the list is what saves its place; the next list reads it when it is shown.
    m_view->FunRemove();
    QCOMPARE(V::MC_NowShow_Y, -250.0);
    m_view->destroyLater();
    show();
    QCOMPARE(m_view->list()->y(), -250.0);

    // Content that fits its window rests at the top, whatever was saved.
    m_view->FunRemove();
    m_view->destroyLater();
    setList(2, 1, 0, 0);
    // Set again because setList() has just reset it. Two headers and one drill row are 313 high,
    // well within 780, so -250 must be ignored.
    V::MC_NowShow_Y = -250;
    show();
    QCOMPARE(m_view->list()->y(), MaskTop);
}

void TestMathCountList::accordion_data()
{
    // The groups are numbered as in MC_NowOpen. The rows cover opening from nothing, closing the
    // open group, and moving from one group to another.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("header"); // -1 the custom header, else a unit's
    QTest::addColumn<int>("after");

    QTest::newRow("custom group opened") << -2 << -1 << -1;
    QTest::newRow("custom group closed") << -1 << -1 << -2;
    QTest::newRow("unit opened, custom group closed") << -1 << 2 << 2;
    QTest::newRow("open unit closed") << 2 << 2 << -2;
    QTest::newRow("another unit opened") << 0 << 1 << 1;
}

void TestMathCountList::accordion()
{
    QFETCH(int, before);
    QFETCH(int, header);
    QFETCH(int, after);
    setList(3, 2, 2, before);
    show();
    tap(header < 0 ? m_view->movie_CustomHead.data() : m_view->arr_Mold_Movie.value(header).data());
    QCOMPARE(V::MC_NowOpen, after);
    // One group open at a time, shown as the state says.
    QCOMPARE(m_view->arr_Custom_Movie.size() > 0 && m_view->arr_Custom_Movie.first(), after == -1);
    // Frame 2 of mc_State stands for open and frame 1 for closed.
    QCOMPARE(m_view->movie_CustomHead->child<MovieClip>(QStringLiteral("mc_State"))->currentFrame(),
             after == -1 ? 2 : 1);
    for (int u = 0; u < 3; ++u) {
        auto *state = m_view->arr_Mold_Movie.value(u)->child<MovieClip>(QStringLiteral("mc_State"));
        QCOMPARE(state->currentFrame(), u == after ? 2 : 1);
    }
    // Drill rows exist only for the open unit, and setList() gave each unit two.
    QCOMPARE(m_view->arr_Practice_Movie.size(), after >= 0 ? 2 : 0);
    // Storing runs in the background after the tap, so the request is waited for, while the state
    // above is checked at once.
    QTRY_COMPARE(m_service->requests(StoreOpen).size(), 1);
    QCOMPARE(storedOpen(0), QStringLiteral("uid=sess-7&open=%1").arg(after));

    // Each tap stores the group it leaves open, in tap order.
    tap(m_view->arr_Mold_Movie.value(0));
    // No row ends with unit 0 open, so the first tap opens it and this one closes it again, which
    // stores 0 and then -2.
    tap(m_view->arr_Mold_Movie.value(0));
    QTRY_COMPARE(m_service->requests(StoreOpen).size(), 3);
    QCOMPARE(storedOpen(1), QStringLiteral("uid=sess-7&open=0"));
    QCOMPARE(storedOpen(2), QStringLiteral("uid=sess-7&open=-2"));
}

void TestMathCountList::tappedHeaderStays()
{
    // The custom group and the second unit open above the tapped header.
    for (int open : {-1, 1}) {
        // With the three custom drills open, header 5 is at 111 + 273 + 555 = 939, and at 666 once
        // they close. The list must go from -300 to -27 for the header to stay put. With unit 1
        // open the header comes from 1030, and the list ends at 64.
        setList(8, 4, 3, open);
        V::MC_NowShow_Y = -300;
        show();
        QPointer<MovieClip> header = m_view->arr_Mold_Movie.value(5);
        // Measured on the stage, since both the header's place in the list and the list's own
        // offset change with the tap.
        const double before = header->localToStage(QPointF()).y();
        tap(header);
        QCOMPARE(V::MC_NowOpen, 5);
        QCOMPARE(m_view->arr_Mold_Movie.value(5)->localToStage(QPointF()).y(), before);
        m_view->FunRemove();
        m_view->destroyLater();
    }

    // Opening a header above the open group moves nothing; closing the open
    // group keeps the content where the window allows.
    setList(8, 4, 0, 5);
    V::MC_NowShow_Y = 0;
    show();
    tap(m_view->arr_Mold_Movie.value(2));
    QCOMPARE(V::MC_NowOpen, 2);
    // Header 2 is at 222 before and after, because the group that closes lies below it, so there
    // is nothing to make up for.
    QCOMPARE(m_view->list()->y(), 0.0);
    // Eight headers alone, 888 high: their end meets the window's end.
    tap(m_view->arr_Mold_Movie.value(2));
    QCOMPARE(V::MC_NowOpen, -2);
    // The result is 960 - 888 = 72. The list stood at 0, which would leave a gap below the last
    // header, so it is moved down to that limit.
    QCOMPARE(m_view->list()->y(), MaskTop + WindowHeight - 888);
}

void TestMathCountList::pointerOver()
{
    setList(2, 2, 1, 0);
    show();
    for (MovieClip *row : {m_view->movie_CustomHead.data(), m_view->arr_Mold_Movie.value(1).data(),
                           m_view->arr_Practice_Movie.value(0).data()}) {
        m_stage->pointerMove(rowPoint(row));
        QCOMPARE(row->currentFrame(), 2);
        // This point lies above the list's window, which starts at 180, so the pointer has left
        // every row.
        m_stage->pointerMove(QPointF(320, 40));
        QCOMPARE(row->currentFrame(), 1);
    }
    // The header's open state stays as it was.
    QCOMPARE(m_view->arr_Mold_Movie.value(0)->child<MovieClip>(QStringLiteral("mc_State"))->currentFrame(), 2);
}

void TestMathCountList::events()
{
    // Unit 1 is open with three drill types. Tapping the last one must record both the unit and
    // the drill, with values that differ from each other.
    setList(2, 3, 1, 1);
    show();
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("口算"));
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QStringLiteral("添加"));
    tap(m_view->arr_Practice_Movie.value(2));
    QCOMPARE(V::MC_NowShow_Mold, 1);
    QCOMPARE(V::MC_NowShow_Practice, 2);
    tap(m_view->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    tap(m_view->againstButton());
    tap(m_view->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit")));
    pressBack();
    // FunExit is expected twice, once from the top bar's button and once from the back key.
    QCOMPARE(m_events, (QStringList{FaceEvent::FunDoPractice, FaceEvent::FunAddCustom, FaceEvent::FunShowAgainst,
                                    FaceEvent::FunExit, FaceEvent::FunExit}));
    // No request went out for any of them.
    QCOMPARE(m_service->tags(), QStringList());
}

// --- custom drills -------------------------------------------------------------------

void TestMathCountList::gesture_data()
{
    // Each point is an offset from the press and not from the point before it.
    QTest::addColumn<QList<QPointF>>("moves"); // from the press point
    QTest::addColumn<double>("followed");      // row x after the moves
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("starts");

    // A braced list cannot be streamed into a row directly, so this helper turns it into a QList.
    const auto path = [](std::initializer_list<QPointF> points) { return QList<QPointF>(points); };
    QTest::newRow("dy 5 first scrolls, never slides") << path({{0, 5}, {-100, 5}, {-100, 0}}) << 0.0 << false << true;
    // The slide starts at 21, and from there the pointer goes 59 further, so the row is at -59.
    // That is past 50, and the row opens on release.
    QTest::newRow("dy 4 then dx 21 slides") << path({{0, 4}, {-21, 4}, {-80, 4}}) << -59.0 << true << false;
    // Exactly 20 does not yet start a slide, so the release counts as a tap and starts the drill.
    QTest::newRow("dx 20 is still a tap") << path({{-20, 0}, {-20, 4}}) << 0.0 << false << true;
    // 50 itself is not enough to open; this row and the next stand on either side of the limit. A
    // slide that springs back does not count as a tap either.
    QTest::newRow("released at -50 springs back") << path({{-21, 0}, {-71, 0}}) << -50.0 << false << false;
    QTest::newRow("released at -51 opens") << path({{-21, 0}, {-72, 0}}) << -51.0 << true << false;
    // The pointer travels 379 after the slide has begun, but the row stops at -100.
    QTest::newRow("held at -100") << path({{-21, 0}, {-400, 0}}) << -100.0 << true << false;
    // A swipe to the right counts as a slide, so no drill starts, though a closed row cannot go
    // beyond 0.
    QTest::newRow("held at 0") << path({{21, 0}, {200, 0}}) << 0.0 << false << false;
}

void TestMathCountList::gesture()
{
    QFETCH(QList<QPointF>, moves);
    QFETCH(double, followed);
    QFETCH(bool, opens);
    QFETCH(bool, starts);
    setList(0, 0, 3, -1);
    show();
    MovieClip *row = m_view->arr_Custom_Movie.value(1);
    const QPointF from = rowPoint(row);
    press(from);
    for (const QPointF &by : moves)
        move(from + by);
    QCOMPARE(row->x(), followed);
    // The middle row's place is 111 + 91 = 202, and a gesture must not move it up or down.
    QCOMPARE(row->y(), 202.0);
    release(from + moves.last());
    waitSlides();
    // Checked after the slide has ended: whatever distance the row was dragged, it settles at one
    // of two places.
    QCOMPARE(row->x(), opens ? Face_MC_Detail::OpenX : 0.0);
    QCOMPARE(m_view->int_DeleteOpen_Num, opens ? 1 : -1);
    QCOMPARE(m_events, starts ? QStringList{FaceEvent::FunDoCustom} : QStringList());
    QCOMPARE(V::MC_NowShow_Custom, starts ? 1 : -1);
    for (int other : {0, 2})
        QCOMPARE(m_view->arr_Custom_Movie.value(other)->x(), 0.0);
    // The delete button stays where it is; only the row above it moves.
    QCOMPARE(m_view->arr_Delete_Movie.value(1)->x(), Face_MC_Detail::DeleteX);
}

void TestMathCountList::tapsOnOpenRows()
{
    setList(0, 0, 3, -1);
    show();
    swipeRow(m_view->arr_Custom_Movie.value(0), -100);
    waitSlides();
    // A second row opened closes the first.
    swipeRow(m_view->arr_Custom_Movie.value(2), -100);
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, 2);
    // One delete button can be uncovered at a time, and int_DeleteOpen_Num holds its row, or -1
    // for none.
    QCOMPARE(m_view->arr_Custom_Movie.value(0)->x(), 0.0);
    QCOMPARE(m_view->arr_Custom_Movie.value(2)->x(), Face_MC_Detail::OpenX);
    // A tap on the open row closes it and starts nothing.
    tap(m_view->arr_Custom_Movie.value(2));
    waitSlides();
    QCOMPARE(m_view->int_DeleteOpen_Num, -1);
    QCOMPARE(m_view->arr_Custom_Movie.value(2)->x(), 0.0);
    QVERIFY(m_events.isEmpty());
    // A tap on another row while one is open starts that other drill.
    swipeRow(m_view->arr_Custom_Movie.value(2), -100);
    waitSlides();
    tap(m_view->arr_Custom_Movie.value(1));
    QCOMPARE(m_events, QStringList{FaceEvent::FunDoCustom});
    // The choice is the tapped row's index and not that of the row standing open.
    QCOMPARE(V::MC_NowShow_Custom, 1);
}

void TestMathCountList::deleteCustom_data()
{
    QTest::addColumn<int>("customs");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QStringList>("rows");

    // The third drill moves up from 293 to 202 and brings its own name, count and rate along. A
    // removal that missed one of the parallel lists would mix them up.
    QTest::newRow("the middle of three")
        << 3 << 1 << QList<int>{9000, 9002}
        << QStringList{"0 自定义练习 v", "111 自定义0 - - x", "202 自定义2 2 62分 x", "293 第1单元 >"};
    QTest::newRow("the last one left") << 1 << 0 << QList<int>{} << QStringList{"0 第1单元 >"};
}

void TestMathCountList::deleteCustom()
{
    QFETCH(int, customs);
    QFETCH(int, deleted);
    QFETCH(QList<int>, left);
    QFETCH(QStringList, rows);
    setList(1, 2, customs, -1);
    // A leftover entry behind the count stays behind it.
    V::MC_Custom_Id.append(9999);
    // Only the ids and names get a leftover entry, so these two lists are one longer than the
    // count, and the removal has to take out the chosen index and not the last entry.
    V::MC_Custom_Name.append(QStringLiteral("旧"));
    show();
    const double listY = m_view->list()->y();
    openDeleteTips(deleted);
    Face_Tips *dialog = tips();
    QCOMPARE(dialog->str_Tips, QStringLiteral("确定删除所选自定义练习？"));
    QCOMPARE(dialog->arr_Btn_Name, (QStringList{"确  定", "取  消"}));
    // The delay keeps the request out long enough for the loading caption to be read below.
    m_service->script(DeleteCustom, StandInReply::success().delayed(50));
    pressTipsButton(dialog, 0);
    QVERIFY(!tips());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("删除自定义练习..."));
    waitIdle();
    // The request names the drill by its id, 9001 for the middle one, and not by its row.
    QCOMPARE(TestSupport::fieldLines(m_service->requests(DeleteCustom).value(0)),
             (QStringList{"uid=sess-7", QStringLiteral("customid=%1").arg(9000 + deleted)}));
    QCOMPARE(V::MC_Custom_Num, customs - 1);
    QCOMPARE(V::MC_Custom_Id.mid(0, customs - 1), left);
    // The leftover entry has moved down one place along with the entries before it.
    QCOMPARE(V::MC_Custom_Id.value(customs - 1), 9999);
    QCOMPARE(V::MC_Custom_Name.size(), customs);
    for (qsizetype size : {V::MC_Custom_Times.size(), V::MC_Custom_CorrectRate.size(), V::MC_Custom_Configure.size()})
        QCOMPARE(size, qsizetype(customs - 1));
    // With three drills, index 1 now holds what was rule 2, with 10 + 5 * 2 = 20. With one drill
    // the index is -1, for which value() gives a default rule, and its count is 0.
    QCOMPARE(V::MC_Custom_Configure.value(customs - 2).customdonum, customs == 1 ? 0 : 20);
    QCOMPARE(shownRows(), rows);
    QCOMPARE(m_view->list()->y(), listY);
    if (left.isEmpty()) {
        // Nothing open any more, and the service is told so.
        QVERIFY(!m_view->movie_CustomHead->isVisible());
        QCOMPARE(V::MC_NowOpen, -2);
        QTRY_COMPARE(m_service->requests(StoreOpen).size(), 1);
        QCOMPARE(storedOpen(0), QStringLiteral("uid=sess-7&open=-2"));
        return;
    }
    QCOMPARE(V::MC_NowOpen, -1);
    // The custom group is still open, so there is no change to store.
    QCOMPARE(m_service->requests(StoreOpen).size(), 0);
    // The row now standing where the deleted one stood starts at the first tap.
    tap(m_view->arr_Custom_Movie.value(deleted));
    // Index 1 now means the drill that used to be the third.
    QCOMPARE(V::MC_NowShow_Custom, deleted);
    QCOMPARE(m_events, QStringList{FaceEvent::FunDoCustom});
}

void TestMathCountList::deleteDeclined_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("取  消") << false;
    QTest::newRow("back key") << true;
}

void TestMathCountList::deleteDeclined()
{
    QFETCH(bool, backKey);
    setList(1, 2, 2, -1);
    show();
    openDeleteTips(0);
    if (backKey)
        pressBack();
    else
        pressTipsButton(tips(), 1);
    QVERIFY(!tips());
    // While the dialog is open the back key belongs to it: the key closes the dialog, and the list
    // raises no exit event.
    QVERIFY(m_events.isEmpty());
    QCOMPARE(V::MC_Custom_Num, 2);
    QCOMPARE(m_service->requests(DeleteCustom).size(), 0);
    // The back key is the list's again.
    pressBack();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestMathCountList::deleteFails()
{
    setList(1, 2, 2, -1);
    show();
    openDeleteTips(0);
    // Scripted before the confirming tap, which sends the request.
    m_service->script(DeleteCustom, StandInReply::refused(QStringLiteral("no")));
    pressTipsButton(tips(), 0);
    waitIdle();
    // Waited for, as the message comes up only after the refused reply has ended the loading
    // display.
    QTRY_VERIFY(tips());
    QCOMPARE(tips()->str_Tips, QStringLiteral("删除自定义练习失败"));
    QCOMPARE(tips()->arr_Btn_Name, QStringList{"确定"});
    pressTipsButton(tips(), 0);
    QVERIFY(!tips());
    // Nothing changed: the drills, the open row and the stored group.
    QCOMPARE(V::MC_Custom_Num, 2);
    QCOMPARE(V::MC_Custom_Id, (QList<int>{9000, 9001}));
    // The row stays aside with its delete button uncovered, so the user can try again without
    // another swipe.
    QCOMPARE(m_view->arr_Custom_Movie.value(0)->x(), Face_MC_Detail::OpenX);
    QCOMPARE(m_view->int_DeleteOpen_Num, 0);
    QCOMPARE(m_service->requests(StoreOpen).size(), 0);
    pressBack();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

QUELVA_TEST_MAIN(TestMathCountList)
#include "tst_mathcount_list.moc"
