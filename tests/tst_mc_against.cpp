// The versus list: a row per drill type of every unit with its versus record
// and fitted name, where the list rests and how its place and the chosen
// versus kind outlive the view, the kind switch, the events it raises, and
// the controller's ways in from the drill list and out of the list.
#include "MathCount/Face/DrillListLayout.h"
#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Show/Show_MC_Against.h"
#include "MathCount/Show/Show_MC_Answer_Against.h"
#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"
#include "MathCount/Show/Show_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using V = Var_MathCount;

// The window on the list is what lies below the mask's top: 960 - 230 = 730. Eight rows of 91
// (728) fit into it, nine (819) do not.
constexpr double ScreenHeight = 960;
constexpr double MaskTop = 230;
// show() listens for these two events and appends their names to m_events, so a test can compare
// both which were raised and in what order. An event of another name would leave no trace there.
const QStringList Doors{FaceEvent::FunDoPractice, FaceEvent::FunExit};

// Per unit, its drill types as {wins, losses, best score}; drill type p of
// unit u is named "口算u-p".
using Unit = QList<QList<int>>;

// Fills the parallel lists that are indexed [unit][drill type], so each inner list has to get the
// same length as the ids. Names count from 1 and indexes from 0: the drill type at [1][0] has id
// 5010 and is named 口算2-1.
void setList(const QList<Unit> &units)
{
    // Everything below is appended, so the lists have to start empty; otherwise the rows of the
    // list set by init() would stay in front.
    V::FunClearStudyList();
    V::MC_Mold_Num = int(units.size());
    for (int u = 0; u < units.size(); ++u) {
        QList<int> ids, wins, losses, best, times;
        QStringList names;
        for (int p = 0; p < units.at(u).size(); ++p) {
            ids << 5000 + 10 * u + p;
            names << u"口算%1-%2"_s.arg(u + 1).arg(p + 1);
            wins << units.at(u).at(p).at(0);
            losses << units.at(u).at(p).at(1);
            best << units.at(u).at(p).at(2);
            times << 30;
        }
        V::MC_Mold_Id << 500 + u;
        V::MC_Mold_Name << u"第%1单元"_s.arg(u + 1);
        V::MC_Mold_Practice_Num << int(ids.size());
        V::MC_Mold_Practice_Id << ids;
        V::MC_Mold_Practice_Name << names;
        // Sized without values: the numbers are 0, the texts empty and the clips null. They are
        // there only to keep the lists parallel.
        V::MC_Mold_Practice_Times << QList<int>(ids.size());
        V::MC_Mold_Practice_CorrectRate << QList<int>(ids.size());
        V::MC_Mold_Practice_ExampleNum << QList<int>(ids.size());
        V::MC_Mold_Practice_IntroductionAddress << QStringList(ids.size());
        V::MC_Mold_Practice_IntroductionMovie << QList<QPointer<MovieClip>>(ids.size());
        V::MC_Mold_Practice_VSWinNum << wins;
        V::MC_Mold_Practice_VSLoseNum << losses;
        V::MC_Mold_Practice_VSBestScore << best;
        V::MC_Mold_Practice_VSBestUseTime << times;
    }
}

// `units` units of `practices` drill types, none played.
void setPlain(int units, int practices)
{
    setList(QList<Unit>(units, Unit(practices, QList<int>{0, 0, 0})));
}

// A null row or an absent field gives "<missing>" instead of a crash, and keeps that case apart
// from a field that is there but empty.
QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : u"<missing>"_s;
}

} // namespace

class TestMcAgainst : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void nameFit();
    void place_data();
    void place();
    void placeAndKindKept();
    void kindSwitch();
    void events();
    void fromTheDrillList();
    void backToTheDrillList();
    void opensTheKind_data();
    void opensTheKind();

private:
    Face_MC_Against *show();
    QStringList shownRows() const;
    // Counts the controllers of type T directly under m_owner. Tests hand m_owner to the first
    // controller only, so a count of 1 for the next one also shows that it was given the same
    // owner.
    template<class T>
    int built() const
    {
        const QList<T *> found = m_owner.findChildren<T *>(Qt::FindDirectChildrenOnly);
        return int(std::count_if(found.cbegin(), found.cend(), [](T *c) { return c != nullptr; }));
    }

    // Guarded, because some tests never call show() and work through a controller instead;
    // cleanup() then passes on a null view.
    QPointer<Face_MC_Against> m_view;
    QObject m_owner;
};

void TestMcAgainst::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestMcAgainst::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = u"sess-7"_s;
    Var_Net();
    // These are statics and would carry over from the test before. The indexes start at -1 so that
    // a later 1 can only come from the tapped row.
    V::MC_AgainstType = 1;
    V::MC_AgainstShow_Y = V::NoShowY;
    V::MC_NowShow_Mold = -1;
    V::MC_NowShow_Practice = -1;
    setPlain(2, 2);
}

// Exchanges are ended first, so that no reply comes in while controllers and screens are being
// taken down. The controllers go next, while the stage they show on still stands.
void TestMcAgainst::cleanup()
{
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    // m_owner lives as long as the test object, so nothing else removes the controllers between
    // two tests.
    for (ScreenController *controller : m_owner.findChildren<ScreenController *>())
        controller->FunRemove();
    tearDownStage(m_view);
    Show_Face::fun_Show_Remove = nullptr;
    Show_Loading::FunRemove();
    stopService();
    V::FunClearStudyList();
}

// The study list, the kind and the saved place have to be set before this call, as the view is
// built from them. A second call overwrites m_view without removing the earlier view, which the
// caller has to do.
Face_MC_Against *TestMcAgainst::show()
{
    m_view = new Face_MC_Against;
    Face_Parents::hostLayer()->addChild(m_view);
    // The listeners go on before FunShow(), so an event raised while the view is being shown would
    // be recorded too. The name is captured by value because the listener outlives the loop.
    for (const QString &door : Doors)
        m_view->addEventListener(door, [this, door](Event &) { m_events << door; });
    m_view->FunShow();
    return m_view;
}

// "y name wins losses score" of each row from the top, "-" for an empty field.
QStringList TestMcAgainst::shownRows() const
{
    QList<MovieClip *> rows;
    for (DisplayObject *child : m_view->list()->children()) {
        if (auto *row = qobject_cast<MovieClip *>(child))
            rows << row;
    }
    // The order of the children need not be the order on screen, so the rows are sorted by their y
    // before they are compared with the expected lines.
    std::stable_sort(rows.begin(), rows.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    QStringList lines;
    for (MovieClip *row : rows) {
        QString line = QString::number(row->y());
        for (const QString &name : {u"txt_Name"_s, u"txt_Win"_s, u"txt_Lose"_s, u"txt_Score"_s}) {
            const QString text = textOf(row, name);
            line += u' ' + (text.isEmpty() ? u"-"_s : text);
        }
        lines << line;
    }
    return lines;
}

void TestMcAgainst::rows_data()
{
    QTest::addColumn<QList<Unit>>("units");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("draggable");
    QTest::newRow("every unit's drill types, 91 apart")
        << QList<Unit>{{{3, 1, 95}, {0, 2, 40}}, {{1, 0, 100}}}
        << QStringList{u"0 口算1-1 3 1 95"_s, u"91 口算1-2 0 2 40"_s, u"182 口算2-1 1 0 100"_s} << false;
    // No duel recorded, or a best score of 0: no score.
    QTest::newRow("empty scores") << QList<Unit>{{{0, 0, 90}, {2, 1, 0}}}
                                  << QStringList{u"0 口算1-1 0 0 -"_s, u"91 口算1-2 2 1 -"_s} << false;
    // The empty unit takes up no room: the first row, at 0, already belongs to the second unit.
    QTest::newRow("a unit without drill types") << QList<Unit>{{}, {{1, 1, 50}}}
                                                << QStringList{u"0 口算2-1 1 1 50"_s} << false;
    QTest::newRow("no units") << QList<Unit>{} << QStringList{} << false;
    // Ten rows are 910 high, 180 more than the window, so the expected range is -180. The texts
    // are left out, and rows() then checks only the measures.
    QTest::newRow("taller than the window") << QList<Unit>(2, Unit(5, QList<int>{0, 0, 0})) << QStringList{}
                                            << true;
}

void TestMcAgainst::rows()
{
    QFETCH(QList<Unit>, units);
    QFETCH(QStringList, rows);
    QFETCH(bool, draggable);
    setList(units);
    show();
    // Empty expected texts mean "not compared". For the case with no units the heights below still
    // have to come out as 0.
    if (!rows.isEmpty())
        QCOMPARE(shownRows(), rows);
    const double height = 91.0 * m_view->arr_Practice_Movie.size();
    QCOMPARE(m_view->num_ShowDetail_Height, height);
    QCOMPARE(m_view->part(u"mc_Show.mc_Back"_s)->height(), height);
    QCOMPARE(m_view->window()->height(), ScreenHeight - MaskTop);
    QVERIFY(m_view->move_Detail);
    // The range is negative because the list moves up: window height less list height. A list that
    // fits still has its mover, with a range of 0.
    QCOMPARE(m_view->move_Detail->num_Move_Range, draggable ? ScreenHeight - MaskTop - height : 0.0);
}

// A name too long for two lines is shrunk until it fits them, and its field is then made as high
// as the text and centred in the row again.
void TestMcAgainst::nameFit()
{
    const QString name = u"两位数加两位数的进位加法和退位减法以及三位数的连加连减混合运算练习"_s;
    setPlain(1, 1);
    V::MC_Mold_Practice_Name[0][0] = name;
    show();
    TextField *field = m_view->arr_Practice_Movie.value(0)->child<TextField>(u"txt_Name"_s);
    QCOMPARE(field->text(), name);
    // Two lines of the field, less 30 as slack. The size shrinks by room / wide and is cut to a
    // whole number, so a name 1.25 times too wide gets 0.8 of NameSize, rounded down.
    const double room = 2 * field->fieldWidth() - 30;
    const double wide = Ass_Text::FunAssTextWidth(name, DrillListLayout::NameSize);
    // Guards the test itself: a name that fits would keep its full size and the shrinking would go
    // unchecked.
    QVERIFY(wide > room);
    QCOMPARE(field->fontSize(), int(DrillListLayout::NameSize * room / wide));
    QCOMPARE(field->fieldHeight(), Ass_Text::FunAssTextHeight(name, field->fontSize(), field->fieldWidth()) + 4);
    // The middle of the field stays at 46, about half of the 91 high row, whatever height the text
    // needs.
    QCOMPARE(field->y() + field->fieldHeight() / 2, 46.0);
}

void TestMcAgainst::place_data()
{
    QTest::addColumn<int>("practices");
    QTest::addColumn<double>("saved");
    QTest::addColumn<double>("listY");
    // 12 rows, 1092 high in a 730 window.
    QTest::newRow("none saved: the window's top") << 12 << V::NoShowY << MaskTop;
    // Within reach: the last row meets the window's bottom at 960 - 1092 = -132, so -100 is still
    // short of the end.
    QTest::newRow("saved") << 12 << -100.0 << -100.0;
    // Two rows, 182 high, fit the window, so the saved place is dropped and the list rests at the
    // top.
    QTest::newRow("short list, saved above the top") << 2 << -100.0 << MaskTop;
}

void TestMcAgainst::place()
{
    QFETCH(int, practices);
    QFETCH(double, saved);
    QFETCH(double, listY);
    setPlain(1, practices);
    V::MC_AgainstShow_Y = saved;
    show();
    QCOMPARE(m_view->list()->y(), listY);
}

// Two views one after the other: the first leaves its place and kind in the statics, and the
// second has nothing else to take them from.
void TestMcAgainst::placeAndKindKept()
{
    setPlain(1, 12);
    show();
    tap(m_view->movie_DoDetail);
    m_view->list()->setY(-100);
    // Removing the view is what saves the place; moving the list alone is not what the next line
    // relies on.
    m_view->FunRemove();
    QCOMPARE(V::MC_AgainstShow_Y, -100.0);
    m_view->destroyLater();
    show();
    QCOMPARE(m_view->list()->y(), -100.0);
    QCOMPARE(m_view->movie_DoDetail->currentFrame(), 2);
}

void TestMcAgainst::kindSwitch()
{
    show();
    MovieClip *kind = m_view->movie_DoDetail;
    QVERIFY(kind);
    QCOMPARE(kind->currentFrame(), 1);
    DisplayObject *pressed = m_view->part(u"mc_Explanation.mc_Do_Detail.mc_Press"_s);
    QVERIFY(pressed && !pressed->isVisible());
    // Down and up are sent apart, because the pressed picture shows only between them and a whole
    // tap would pass over it.
    m_stage->pointerDown(kind->localToStage(kind->bounds().center()));
    QVERIFY(pressed->isVisible());
    m_stage->pointerUp(kind->localToStage(kind->bounds().center()));
    QVERIFY(!pressed->isVisible());
    QCOMPARE(V::MC_AgainstType, 2);
    QCOMPARE(kind->currentFrame(), 2);
    tap(kind);
    QCOMPARE(V::MC_AgainstType, 1);
    QCOMPARE(kind->currentFrame(), 1);
    // The switch stays inside the view: it changes the kind and its own frame but raises neither
    // of the two events.
    QCOMPARE(m_events, QStringList());
}

void TestMcAgainst::events()
{
    setPlain(2, 3);
    show();
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"口算对战"_s);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, QString());
    // Rows run on across the units: with three drill types each, row 4 is 4 - 3 = 1 in the second
    // unit, so both indexes become 1.
    tap(m_view->arr_Practice_Movie.value(4));
    QCOMPARE(V::MC_NowShow_Mold, 1);
    QCOMPARE(V::MC_NowShow_Practice, 1);
    tap(m_view->sprite_Top->sprite_Top->findByPath(u"btn_Exit"_s));
    // The back key has to raise the same event as the exit button, which is why FunExit is
    // expected twice.
    m_key->press();
    QCOMPARE(m_events, (QStringList{FaceEvent::FunDoPractice, FaceEvent::FunExit, FaceEvent::FunExit}));
    QCOMPARE(m_service->tags(), QStringList());
}

void TestMcAgainst::fromTheDrillList()
{
    // With the study list marked as loaded the drill list has no need to fetch it, so the test can
    // end by expecting no request at all.
    Var_Net::Net_MC_Detail_Success = int(LoadState::Loaded);
    V::MC_NowOpen = 0;
    auto *detail = new Show_MC_Detail({}, &m_owner);
    const QPointer<Face_MC_Detail> list = detail->sprite_Detail;
    QVERIFY(list);
    tap(list->againstButton());
    QTRY_VERIFY(qobject_cast<Face_MC_Against *>(Show_Face::sprite_Show.data()));
    QCOMPARE(built<Show_MC_Against>(), 1);
    // The drill list went once the versus list was on show.
    QTRY_VERIFY(!list);
    QCOMPARE(m_service->tags(), QStringList());
}

void TestMcAgainst::backToTheDrillList()
{
    Var_Net::Net_MC_Detail_Success = int(LoadState::Loaded);
    int previousRemoved = 0;
    auto *against = new Show_MC_Against([&previousRemoved] { ++previousRemoved; }, &m_owner);
    // The callback that removes the previous screen has run by the time the constructor returns,
    // and just once.
    QCOMPARE(previousRemoved, 1);
    const QPointer<Face_MC_Against> list = against->sprite_Against;
    QVERIFY(list);
    m_key->press();
    QTRY_VERIFY(qobject_cast<Face_MC_Detail *>(Show_Face::sprite_Show.data()));
    QTRY_VERIFY(!list);
    QCOMPARE(Face_Parents::hostLayer()->findChildren<Face_MC_Against *>().size(), 0);
}

void TestMcAgainst::opensTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("duels");
    QTest::addColumn<int>("matches");
    QTest::newRow("local duel") << 1 << 1 << 0;
    QTest::newRow("recorded-opponent match") << 2 << 0 << 1;
    // A kind without a screen of its own still stores the tapped row, but builds neither
    // controller.
    QTest::newRow("no such kind") << 3 << 0 << 0;
}

void TestMcAgainst::opensTheKind()
{
    QFETCH(int, kind);
    QFETCH(int, duels);
    QFETCH(int, matches);
    V::MC_AgainstType = kind;
    auto *against = new Show_MC_Against({}, &m_owner);
    // With two units of two drill types, row 3 is the last one, [1][1].
    tap(against->sprite_Against->arr_Practice_Movie.value(3));
    QCOMPARE(V::MC_NowShow_Mold, 1);
    QCOMPARE(V::MC_NowShow_Practice, 1);
    QCOMPARE(built<Show_MC_Answer_Against>(), duels);
    QCOMPARE(built<Show_MC_Answer_NetAgainst>(), matches);
}

QUELVA_TEST_MAIN(TestMcAgainst)
#include "tst_mc_against.moc"
