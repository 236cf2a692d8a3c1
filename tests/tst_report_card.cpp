// The Chinese report cards' shared rules (score, mark turning) and the
// homophone card on a stage: which items it lists and in what order, its
// totals and texts, when it sends the record and asks to close, the rows
// (colours, answer pictures, marks, taps, the pressed look), the score ring, the recount on return, the held
// back key, the details list's drag range and the take-down.
#include "Language/AnswerOverData.h"
#include "Language/AnswerResultRecord.h"
#include "Language/Face/ReportCard.h"
#include "Language/Face/Face_L_TongYin_Over.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "support/CardInput.h"
#include "support/SceneDump.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QPointingDevice>
#include <QtMath>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr AnswerKind Written = AnswerKind::Handwritten;
constexpr AnswerKind Chosen = AnswerKind::Chosen;
// Frames of the clips mc_Result1 and mc_Result2 in a row. A row shows its verdict on one of the
// two, the first for a chosen answer and the second for a handwritten one, while the other clip
// rests on NoMark.
constexpr int RightFrame = 1;
constexpr int WrongFrame = 2;
constexpr int NoMark = 3;
// Colours expected in a row's txt_Name: TargetInk for the places where the drilled word occurs,
// WordInk for the rest of the text.
const QColor TargetInk(0x0066CC);
const QColor WordInk(0x333333);

// One entry of the drill's input.
struct Entry
{
    // The counts go together: donum is how often the item was answered and wrongnum how many of
    // those were wrong, so 3 and 2 mean one right answer. A pass of 1 puts the item in the right
    // group and 0 in the wrong one. The tests use 2 for an item that belongs to neither and must
    // not be listed.
    QString id;
    int donum = 1;
    int wrongnum = 0;
    int pass = 1;
    AnswerKind answertype = Chosen;
    QVariant answer;   // a picture, a text or nothing
    QString word = QStringLiteral("同");
    QString words = QStringLiteral("同学");
};

// Builds an item answered by picking a text. The initialiser stops at the answer, so word and
// words keep their defaults from Entry.
Entry chosen(const QString &id, int donum, int wrongnum, int pass)
{
    return {id, donum, wrongnum, pass, Chosen, QStringLiteral("铜")};
}

Entry written(const QString &id, int donum, int wrongnum, int pass)
{
    // A QImage made from a size has undefined pixels until it is filled, hence the fill. The
    // picture is not null, so the card has something to put in the answer box.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return {id, donum, wrongnum, pass, Written, image};
}

// The drill's input, filled the way the homophone drill fills it.
TongYinOverData input(const QList<Entry> &entries, int usetime = 37)
{
    // The lists filled below run in step with the entries: index i in any of them belongs to
    // entries[i]. A new per-item list has to be appended in this same loop or the indices drift
    // apart.
    auto data = TestSupport::cardInput<TongYinOverData>(entries, usetime);
    for (const Entry &e : entries) {
        data.examword << e.word;
        data.examwords << e.words;
        data.examdonum << e.donum;
        data.examwrongnum << e.wrongnum;
        data.exampass << e.pass;
        data.examanswertype << e.answertype;
        // The type held by the QVariant decides, not whether the picture is usable. A null QImage
        // still goes in as a picture, and an empty QVariant turns into an empty text, so both
        // reach the card as a null picture with no text. missingPictureLeavesBoxEmpty relies on
        // that.
        data.examanswer << (e.answer.metaType() == QMetaType::fromType<QImage>()
                                ? DrillAnswer{e.answer.value<QImage>(), QString()}
                                : DrillAnswer{QImage(), e.answer.toString()});
    }
    return data;
}

// The four figures of the message panel as they are written on screen. The defaulted comparison
// lets one QCOMPARE check them together, so a test sees a score that no longer fits its counts.
struct Texts
{
    QString score, time, right, wrong;
    bool operator==(const Texts &) const = default;
};

// The pictures anywhere under an object.
QList<Bitmap *> picturesIn(const DisplayObject *object)
{
    // Walks the tree depth first and puts a picture before those nested inside it. The object
    // passed in is not tested itself, only what lies below it.
    QList<Bitmap *> found;
    for (DisplayObject *child : object->children()) {
        if (auto *picture = qobject_cast<Bitmap *>(child))
            found << picture;
        found << picturesIn(child);
    }
    return found;
}

// QCOMPARE finds this overload through the namespace of Texts, so it has to stay in the same
// namespace as the struct. The returned buffer comes from QTest::toString and is freed by Qt Test.
char *toString(const Texts &t)
{
    return QTest::toString(QStringLiteral("%1 / %2s / right %3 / wrong %4").arg(t.score, t.time, t.right, t.wrong));
}

} // namespace

// The data tables carry these types as columns, which Qt Test stores by metatype. The macro has to
// stand at global scope, which is why it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Texts)

class TestReportCard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each test function and each row
    // of its data table. A row therefore starts on a fresh stage with no card, events or record
    // from the row before.
    void initTestCase();
    void init();
    void cleanup();

    // shared rules
    void correctRate_data();
    void correctRate();
    void turnMark_data();
    void turnMark();

    // the homophone card
    void totals_data();
    void totals();
    void wrongItemsListedFirst();
    void scene();
    void chooseModeSendsAtShow();
    void writeModeSendsOnOk();
    void nothingListedExits_data();
    void nothingListedExits();
    void chosenRowsIgnoreTaps();
    void rowPressFeedback();
    void targetColouredEverywhere_data();
    void targetColouredEverywhere();
    void answerPicture_data();
    void answerPicture();
    void missingPictureLeavesBoxEmpty_data();
    void missingPictureLeavesBoxEmpty();
    void marksAtLeast40_data();
    void marksAtLeast40();
    void scoreRingFills_data();
    void scoreRingFills();
    void returnRecounts_data();
    void returnRecounts();
    void layoutAndPanels_data();
    void layoutAndPanels();
    void backKeyIgnored();
    void detailDragRange_data();
    void detailDragRange();
    void removeTakesEverythingDown();

private:
    // Puts a card on the stage and returns it after FunShow has run. A height other than the
    // current one rebuilds the stage first, so objects taken from the old stage must not be used
    // after the call.
    Face_L_TongYin_Over *show(const TongYinOverData &data, double height = 960);
    void placeStage(double height);
    void tap(DisplayObject *object);
    DisplayObject *part(const QString &path) const { return m_card->part(path); }
    Texts texts() const;
    // The index is the place in the displayed list, where wrong items come first, not the place in
    // the input. An index past the end gives null.
    DisplayObject *row(int i) const { return m_card->arr_Exam_Item.value(i); }
    // Dereferences the row without a check, so i must be a listed row.
    MovieClip *mark(int i, const QString &clip) const { return row(i)->child<MovieClip>(clip); }
    void openDetails() { tap(part(QStringLiteral("btn_More"))); }
    void closeDetails() { tap(part(QStringLiteral("mc_More.btn_Yes"))); }
    void tapRow(int i) { tap(row(i)->childByName(QStringLiteral("mc_Btn"))); }
    // Visibility is asked relative to the row, so the answer depends on the pressed look alone and
    // not on whether the details panel around the row is showing.
    bool looksPressed(int i) const { return row(i)->childByName(QStringLiteral("mc_Press"))->isVisibleTo(row(i)); }
    // The ring is drawn from the top, clockwise, over rate percent of the turn.
    void verifyRing(int rate) const;

    TestBackKey *m_key = nullptr;
    std::unique_ptr<Stage> m_stage;
    // A guarded pointer that turns null once the card is destroyed. nothingListedExits uses this
    // to tell that the card is really gone.
    QPointer<Face_L_TongYin_Over> m_card;
    // Events as they arrive; "@show" marks those raised inside FunShow().
    QStringList m_events;
    // A copy, not a reference, so it can still be read after the card has been taken down. It
    // stays empty when no "FunUpData" arrived.
    std::optional<AnswerResultRecord> m_record;   // as it was at "FunUpData"
    bool m_inShow = false;
    // The owner takes the card down on "FunExit", as the drill does.
    bool m_ownerRemoves = false;
};

void TestReportCard::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::Settings | Device::BackKey);
    m_key = devices.backKey;
}

void TestReportCard::init()
{
    TestSupport::failOnMissingParts();
    Var_Basic::System_Type = 1;
    m_events.clear();
    m_record.reset();
    m_ownerRemoves = false;
    placeStage(960);
}

void TestReportCard::cleanup()
{
    // The test lets go of the card, the stage goes, and then the deferred deletions are run, so
    // that no object of this test is still waiting to be destroyed when the next one builds its
    // stage.
    m_card = nullptr;
    m_stage.reset();
    TestSupport::flushDeletes();
    Var_Basic::System_Android_Back = nullptr;
}

void TestReportCard::placeStage(double height)
{
    // Set before anything is built, because the card lays itself out by this height. show() also
    // reads it back to decide whether the stage on hand still fits.
    Var_Basic::Screen_Show_Height = height;
    // Half the canvas, so stage pixels and screen units differ.
    constexpr double scale = 0.5;
    // The old stage and its deferred deletions are finished before a new one is made, so there are
    // never two host layers alive at once.
    m_stage.reset();
    TestSupport::flushDeletes();
    // A height of 960 gives a stage of 320 by 480 pixels. An odd height is cut: 853 becomes 426
    // pixels, while the layout tests go on comparing against 853 in screen units.
    m_stage = std::make_unique<Stage>(QSize(int(640 * scale), int(height * scale)), 0);
    // This becomes the layer that show() reaches through Face_Parents::hostLayer(). It has to be
    // in place before a card is added.
    auto *root = new Face_Parents;
    root->setScaleXY(scale);
    m_stage->root()->addChild(root);
    Ass_Android_Back::FunRegister();
}

// As the drill does: listened to, added, then shown.
Face_L_TongYin_Over *TestReportCard::show(const TongYinOverData &data, double height)
{
    // The exact comparison of doubles is fine here, since the value was stored unchanged by
    // placeStage(). With the default height the stage from init() is kept.
    if (height != Var_Basic::Screen_Show_Height)
        placeStage(height);
    m_card = new Face_L_TongYin_Over;
    // The listeners go on before FunShow because the card may raise both events from inside it:
    // "FunUpData" when the answers are chosen ones, "FunExit" when nothing is listed. Attached
    // later, they would miss them.
    m_card->addEventListener(QStringLiteral("FunUpData"), [this](Event &) {
        m_events << (m_inShow ? QStringLiteral("FunUpData@show") : QStringLiteral("FunUpData"));
        // A failed check leaves only this lambda, after the event has been noted. The record then
        // stays empty, so a test that goes on to check m_record fails there as well.
        QVERIFY(m_card->obj_AnswerResult);
        m_record = *m_card->obj_AnswerResult;
    });
    m_card->addEventListener(QStringLiteral("FunExit"), [this](Event &) {
        m_events << (m_inShow ? QStringLiteral("FunExit@show") : QStringLiteral("FunExit"));
        // The event can arrive while FunShow is still running on this very card, so the object is
        // only marked for later destruction. Deleting it here would pull it from under its own
        // call. Its listeners go first, so nothing raised during the take-down is recorded.
        if (m_ownerRemoves && m_card) {
            m_card->removeAllEventListeners();
            m_card->FunRemove();
            m_card->destroyLater();
        }
    });
    Face_Parents::hostLayer()->addChild(m_card);
    // Raised only around FunShow. It is what puts "@show" on an event and so tells one sent on
    // opening from one sent by a tap.
    m_inShow = true;
    m_card->FunShow(data);
    m_inShow = false;
    return m_card;
}

// Presses and releases at the centre of the object, converted to stage pixels so that the half
// scale is accounted for. The press goes in by position, as a finger would, so the object has to
// be on show for the tap to reach it.
void TestReportCard::tap(DisplayObject *object)
{
    QVERIFY(object);
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

Texts TestReportCard::texts() const
{
    // A missing field yields a marker text instead of a null access, so the comparison fails with
    // a message that shows which figure was not there.
    const auto text = [this](const QString &name) {
        auto *field = qobject_cast<TextField *>(part(QStringLiteral("mc_Message.") + name));
        return field ? field->text() : QStringLiteral("<missing>");
    };
    return {text(QStringLiteral("txt_Score")), text(QStringLiteral("txt_Time")), text(QStringLiteral("txt_Right")),
            text(QStringLiteral("txt_Wrong"))};
}

// Samples the ring once per degree, at 0.5, 1.5 and so on, and leaves six degrees on both sides of
// the arc's ends unchecked. At 33 percent the arc ends at 118.8 degrees: samples up to 112.5 must
// be filled and those from 125.5 to 353.5 bare. At 0 nothing has to be filled, but the fill clip
// itself must still be visible.
void TestReportCard::verifyRing(int rate) const
{
    auto *fill = qobject_cast<MovieClip *>(part(QStringLiteral("mc_Message.mc_Ring.mc_Fill")));
    QVERIFY(fill);
    QVERIFY(fill->isVisible());
    constexpr double Radius = 85;
    // Whether the fill covers the middle of the ring at this angle.
    const auto inked = [fill](double degrees) {
        // Zero degrees is the top and angles grow clockwise, with y pointing down: 0 gives (0,
        // -85) and 90 gives (85, 0).
        const double a = qDegreesToRadians(degrees);
        const QPointF at(Radius * std::sin(a), -Radius * std::cos(a));
        // Only the frame being shown counts. The point is in the clip's coordinates and is mapped
        // into each shape's own before the hit test, since a shape may be moved or turned inside
        // the clip.
        DisplayObject *frame = fill->frameLayer(fill->currentFrame());
        for (DisplayObject *child : frame->children()) {
            auto *shape = qobject_cast<Shape *>(child);
            if (shape && shape->isVisible() && shape->hitsOwnContent(shape->mapFromItem(fill, at)))
                return true;
        }
        return false;
    };
    // The round ends of the stroke reach a few degrees past the arc.
    const double end = rate * 3.6;
    for (double degrees = 0.5; degrees < 360; degrees += 1) {
        if (degrees < end - 6)
            QVERIFY2(inked(degrees), qPrintable(QStringLiteral("bare at %1 degrees").arg(degrees)));
        else if (degrees > end + 6 && degrees < 354)
            QVERIFY2(!inked(degrees), qPrintable(QStringLiteral("filled at %1 degrees").arg(degrees)));
    }
}

// --- shared rules ------------------------------------------------------------------

void TestReportCard::correctRate_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("rate");
    QTest::newRow("all right") << 7 << 7 << 100;
    QTest::newRow("one of three") << 1 << 3 << 33;
    QTest::newRow("66.67 is cut to 66") << 2 << 3 << 66;
    // Cutting instead of rounding keeps 100 for a faultless result. Rounded, 999 of 1000 would
    // read 100 although one answer was wrong.
    QTest::newRow("99.9 is cut to 99") << 999 << 1000 << 99;
    QTest::newRow("none right") << 0 << 4 << 0;
    // With nothing done there is nothing to divide by, so the rate is defined as 0.
    QTest::newRow("nothing done") << 0 << 0 << 0;
}

void TestReportCard::correctRate()
{
    QFETCH(int, right);
    QFETCH(int, done);
    QFETCH(int, rate);
    QCOMPARE(ReportCard::FunCorrectRate(right, done), rate);
}

// The function takes the new verdict's opposite, the mark before the turn, along with the drill's
// own counts. Turning to right always gives one answer and no wrong ones. Turning to wrong keeps
// the drill's counts but needs at least one wrong answer, so 1 and 0 become 1 and 1 while 3 and 2
// stay as they are.
void TestReportCard::turnMark_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("drillDo");
    QTest::addColumn<int>("drillWrong");
    QTest::addColumn<int>("newPass");
    QTest::addColumn<int>("newDo");
    QTest::addColumn<int>("newWrong");
    QTest::newRow("right at once, turned wrong") << 1 << 1 << 0 << 0 << 1 << 1;
    QTest::newRow("right after wrongs, turned wrong") << 1 << 3 << 2 << 0 << 3 << 2;
    QTest::newRow("turned back to right") << 0 << 1 << 0 << 1 << 1 << 0;
    QTest::newRow("four answers, one right, turned right") << 0 << 4 << 3 << 1 << 1 << 0;
}

void TestReportCard::turnMark()
{
    QFETCH(int, pass);
    QFETCH(int, drillDo);
    QFETCH(int, drillWrong);
    const ReportCard::ItemMark mark = ReportCard::FunTurnMark(pass, drillDo, drillWrong);
    // QTEST compares the value with the column of that name in the current data row.
    QTEST(mark.pass, "newPass");
    QTEST(mark.donum, "newDo");
    QTEST(mark.wrongnum, "newWrong");
}

// --- the homophone card ---------------------------------------------------------------

void TestReportCard::totals_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("listed");
    QTest::addColumn<Texts>("expected");
    QTest::newRow("every item right at once")
        << QList<Entry>{chosen("a", 1, 0, 1), chosen("b", 1, 0, 1), chosen("c", 1, 0, 1)} << 3
        << Texts{"100%", "37", "3", "0"};
    // Right answers are those done less the wrong ones: 3 - 2 = 1, and 1 of 3 is 33 percent after
    // cutting.
    QTest::newRow("one item, three answers, two wrong") << QList<Entry>{chosen("a", 3, 2, 0)} << 1
                                                        << Texts{"33%", "37", "1", "2"};
    QTest::newRow("two right of three") << QList<Entry>{chosen("a", 2, 1, 0), chosen("b", 1, 0, 1)} << 2
                                        << Texts{"66%", "37", "2", "1"};
    // Only the items that went wrong add their wrong counts.
    QTest::newRow("a passed item's wrong count is not added")
        << QList<Entry>{chosen("a", 2, 1, 0), chosen("b", 2, 1, 1)} << 2 << Texts{"75%", "37", "3", "1"};
    // The middle item has a pass of 2, so neither its five answers nor its five wrong ones are
    // counted. What remains is 2 + 1 = 3 done with 1 wrong, cut to 66 percent.
    QTest::newRow("an item in neither group is left out")
        << QList<Entry>{chosen("a", 2, 1, 0), chosen("b", 5, 5, 2), chosen("c", 1, 0, 1)} << 2
        << Texts{"66%", "37", "2", "1"};
}

void TestReportCard::totals()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, listed);
    QFETCH(Texts, expected);
    show(input(entries));
    QCOMPARE(m_card->int_Exam_Num, listed);
    QCOMPARE(m_card->arr_Exam_Item.size(), listed);
    QCOMPARE(texts(), expected);
    QCOMPARE(m_card->int_Right_Num, expected.right.toInt());
    QCOMPARE(m_card->int_Wrong_Num, expected.wrong.toInt());
    // The score is worked out from this total, so right and wrong must add up to it exactly.
    QCOMPARE(m_card->int_Total_DoNum, expected.right.toInt() + expected.wrong.toInt());
    // The entries here are chosen answers, so the record has already been sent by the time show()
    // returns.
    QVERIFY(m_record);
    QCOMPARE(m_record->examnum, listed);
}

void TestReportCard::wrongItemsListedFirst()
{
    show(input({chosen("a", 1, 0, 1), chosen("b", 2, 1, 0), chosen("c", 1, 0, 1), chosen("d", 4, 3, 0)}, 81));
    // Maps a place in the list to an index in the input. Items 1 and 3 went wrong and lead, 0 and
    // 2 follow, and within both groups the input order is kept.
    QCOMPARE(m_card->arr_Ass_Num, (QList<int>{1, 3, 0, 2}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(row(i)->pos(), QPointF(0, 90 * i));

    QVERIFY(m_record);
    QCOMPARE(m_record->usertime, 81);
    QCOMPARE(m_record->examnum, 4);
    // The record follows the order of the list and not of the input. Its lists have to stay in
    // step with each other, or a count would be booked to the wrong item.
    QCOMPARE(m_record->examid, (QStringList{"b", "d", "a", "c"}));
    QCOMPARE(m_record->examsys, (QStringList{"sys-b", "sys-d", "sys-a", "sys-c"}));
    QCOMPARE(m_record->examdonum, (QList<int>{2, 4, 1, 1}));
    QCOMPARE(m_record->examwrongnum, (QList<int>{1, 3, 0, 0}));
    QCOMPARE(m_record->exampass, (QList<int>{0, 0, 1, 1}));
    // The mark of a chosen answer is on the first clip; the second shows none.
    const QList<int> verdicts{WrongFrame, WrongFrame, RightFrame, RightFrame};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(mark(i, QStringLiteral("mc_Result1"))->currentFrame(), verdicts.at(i));
        QCOMPARE(mark(i, QStringLiteral("mc_Result2"))->currentFrame(), NoMark);
    }
}

// With only chosen answers no mark can be turned, so the result is final when the card opens and
// is sent at once. The OK button then only asks to close.
void TestReportCard::chooseModeSendsAtShow()
{
    show(input({chosen("a", 1, 0, 1), chosen("b", 2, 1, 0)}));
    QCOMPARE(m_events, QStringList{"FunUpData@show"});
    // Kept to show that the tap on OK neither sends a second time nor puts another record in place
    // of the first.
    const auto sent = m_card->obj_AnswerResult;
    tap(part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{"FunUpData@show", "FunExit"}));
    QCOMPARE(m_card->obj_AnswerResult, sent);
}

// Handwritten answers can still be marked differently by the user, so the record waits for OK. One
// such item is enough to hold it back: removeTakesEverythingDown mixes one with a chosen answer
// and sees no event either.
void TestReportCard::writeModeSendsOnOk()
{
    show(input({written("a", 1, 0, 1), written("b", 3, 2, 0), written("c", 1, 0, 1)}));
    QVERIFY(m_card->boo_JugeShow_Write);
    QVERIFY(m_events.isEmpty());
    QVERIFY(!m_card->obj_AnswerResult);
    // Rows: b, a, c. Turn a (right at once) to wrong and b to right.
    openDetails();
    tapRow(1);
    tapRow(0);
    QCOMPARE(mark(0, QStringLiteral("mc_Result2"))->currentFrame(), RightFrame);
    QCOMPARE(mark(1, QStringLiteral("mc_Result2"))->currentFrame(), WrongFrame);
    QCOMPARE(mark(1, QStringLiteral("mc_Result1"))->currentFrame(), NoMark);
    closeDetails();
    QVERIFY(m_events.isEmpty());

    // OK has to send before it asks to close, since the owner may take the card down as soon as
    // "FunExit" arrives.
    tap(part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{"FunUpData", "FunExit"}));
    QVERIFY(m_record);
    QCOMPARE(m_record->examid, (QStringList{"b", "a", "c"}));
    // The marks as turned, in list order. Item b went from 3 answers with 2 wrong to 1 and 0, item
    // a from 1 and 0 to 1 and 1, and c was left alone.
    QCOMPARE(m_record->exampass, (QList<int>{1, 0, 1}));
    QCOMPARE(m_record->examdonum, (QList<int>{1, 1, 1}));
    QCOMPARE(m_record->examwrongnum, (QList<int>{0, 1, 0}));
}

void TestReportCard::nothingListedExits_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("examnum");   // -1: as many as the entries
    QTest::addColumn<bool>("ownerRemoves");
    QTest::newRow("nothing answered") << QList<Entry>{} << -1 << false;
    QTest::newRow("nothing answered, taken down at once") << QList<Entry>{} << -1 << true;
    // An item was answered, but its pass of 2 puts it in neither group, so the list ends up as
    // empty as with no entries.
    QTest::newRow("only items in neither group") << QList<Entry>{chosen("a", 1, 0, 2)} << -1 << true;
    // The count is forced to 0 while the lists still hold one item, so the card has to go by
    // examnum and not by the length of the lists.
    QTest::newRow("entries beyond examnum not read") << QList<Entry>{written("a", 1, 0, 1)} << 0 << true;
}

void TestReportCard::nothingListedExits()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, examnum);
    QFETCH(bool, ownerRemoves);
    // Set before show(), because the listener reads it during FunShow.
    m_ownerRemoves = ownerRemoves;
    TongYinOverData data = input(entries);
    if (examnum >= 0)
        data.examnum = examnum;
    show(data);
    // With nothing listed there is no result to store, so the card asks to close without sending a
    // record.
    QCOMPARE(m_events, QStringList{"FunExit@show"});
    QVERIFY(!m_record);
    if (ownerRemoves) {
        // The listener only marked the card for destruction. Running the deferred deletions here
        // destroys it, and the guarded pointer turns null.
        TestSupport::flushDeletes();
        QVERIFY(!m_card);
        return;
    }
    // Left on show, its OK button still only closes.
    tap(part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{"FunExit@show", "FunExit"}));
    QVERIFY(!m_record);
}

void TestReportCard::chosenRowsIgnoreTaps()
{
    // Item b went wrong and is listed first, so row 0 is b and row 1 is a. The expected lists
    // below are in that order.
    show(input({chosen("a", 1, 0, 1), chosen("b", 3, 2, 0)}));
    const Texts before = texts();
    openDetails();
    tapRow(0);
    tapRow(1);
    QCOMPARE(mark(0, QStringLiteral("mc_Result1"))->currentFrame(), WrongFrame);
    QCOMPARE(mark(1, QStringLiteral("mc_Result1"))->currentFrame(), RightFrame);
    QCOMPARE(m_card->arr_Exam_Pass, (QList<int>{0, 1}));
    QCOMPARE(m_card->arr_Exam_DoNum, (QList<int>{3, 1}));
    QCOMPARE(m_card->arr_Exam_WrongNum, (QList<int>{2, 0}));
    closeDetails();
    QCOMPARE(texts(), before);
}

void TestReportCard::rowPressFeedback()
{
    // Real touches through the window: a row whose mark turns looks pressed
    // while held, a drag of the list drops the look, and a chosen answer's
    // row, which a tap leaves alone, never looks pressed.
    QList<Entry> entries{chosen("c", 1, 0, 1)};
    for (int i = 0; i < 10; ++i)
        entries << written(QString::number(i), 1, 0, 1);
    show(input(entries));
    openDetails();
    // Eleven rows of 90 make 990 units against a window of 960 - 320 = 640, so the list can move
    // by 350. Without a negative range the drag further down would have nothing to move.
    QVERIFY(m_card->move_Detail->num_Move_Range < 0);
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    // The touches below go through a real window and the pixels are grabbed from it, so the test
    // waits until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();
    // A point inside row i, by default at its middle: rows are 90 high, hence 45. It is worked out
    // anew on each call, so it follows the list if that has moved. All items passed, so the rows
    // stand in input order and row 0 is the chosen answer.
    const auto at = [this](int i, double x = 320) { return row(i)->localToStage(QPointF(x, 45)).toPoint(); };

    // A tap on a handwritten row, beside its mark.
    const QPoint onRow = at(1, 620);
    // Taken before the press as the colour to return to. The point lies beside the mark, so the
    // mark turning on release does not change this pixel.
    const QColor normal = m_stage->grab().pixelColor(onRow);
    // The sequence is sent when the temporary it returns is destroyed, at the end of the
    // statement, so the press has been delivered before the next line looks at the row.
    QTest::touchEvent(view->viewport(), screen).press(1, onRow);
    QVERIFY(looksPressed(1));
    QVERIFY(m_stage->grab().pixelColor(onRow) != normal);
    QVERIFY(!looksPressed(0));
    QVERIFY(!looksPressed(2));
    QTest::touchEvent(view->viewport(), screen).release(1, onRow);
    QVERIFY(!looksPressed(1));
    QCOMPARE(m_stage->grab().pixelColor(onRow), normal);
    // The tap turns the mark, so row 1 now shows wrong. Its position in the list does not change.
    QCOMPARE(mark(1, QStringLiteral("mc_Result2"))->currentFrame(), WrongFrame);

    // The chosen answer's row.
    QTest::touchEvent(view->viewport(), screen).press(2, at(0));
    QVERIFY(!looksPressed(0));
    QTest::touchEvent(view->viewport(), screen).release(2, at(0));
    QVERIFY(!looksPressed(0));
    QCOMPARE(mark(0, QStringLiteral("mc_Result1"))->currentFrame(), RightFrame);

    // A drag of the list.
    DisplayObject *list = part(QStringLiteral("mc_More.mc_Show"));
    const double listY = list->y();
    QPoint finger = at(3);
    QTest::touchEvent(view->viewport(), screen).press(3, finger);
    QVERIFY(looksPressed(3));
    // Ten pixels are 20 screen units at half scale. The look must be gone after the first of the
    // three moves and must not come back while the finger stays down.
    for (int i = 0; i < 3; ++i) {
        finger -= QPoint(0, 10);
        QTest::touchEvent(view->viewport(), screen).move(3, finger);
        QVERIFY(!looksPressed(3));
    }
    QVERIFY(list->y() < listY);
    QTest::touchEvent(view->viewport(), screen).release(3, finger);
    QVERIFY(!looksPressed(3));
    // A release at the end of a drag is not a tap, so the mark under the finger is left as it was.
    QCOMPARE(mark(3, QStringLiteral("mc_Result2"))->currentFrame(), RightFrame);
    // Only row 1 was turned. The touch on the chosen answer and the drag changed nothing.
    QCOMPARE(m_card->arr_Exam_Pass, (QList<int>{1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

void TestReportCard::targetColouredEverywhere_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("targets");
    // The numbers are character positions in the text. The first and third characters match here,
    // so a search that stopped at the first match would fail.
    QTest::newRow("twice") << QStringLiteral("同一同") << QStringLiteral("同") << QList<int>{0, 2};
    QTest::newRow("last") << QStringLiteral("学同") << QStringLiteral("同") << QList<int>{1};
    // Without a match the whole text keeps the ordinary colour, though it must still be shown.
    QTest::newRow("nowhere") << QStringLiteral("学习") << QStringLiteral("同") << QList<int>{};
}

void TestReportCard::targetColouredEverywhere()
{
    QFETCH(QString, words);
    QFETCH(QString, word);
    QFETCH(QList<int>, targets);
    Entry entry = chosen("a", 1, 0, 1);
    entry.words = words;
    entry.word = word;
    show(input({entry}));
    auto *name = row(0)->child<TextField>(QStringLiteral("txt_Name"));
    QVERIFY(name);
    QCOMPARE(name->text(), words);
    // Goes through the text character by character, so it also catches colour spilling over to a
    // neighbour of the target.
    for (int i = 0; i < words.size(); ++i)
        QCOMPARE(name->colorAt(i), targets.contains(i) ? TargetInk : WordInk);
}

void TestReportCard::answerPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    // The longer side is brought to 60 units and the proportions are kept: 60 / 120 = 0.5, 60 / 90
    // = 2/3, and a picture of 40 is enlarged by 60 / 40 = 1.5.
    QTest::newRow("wide") << QSize(120, 60) << 0.5;
    QTest::newRow("tall") << QSize(30, 90) << 2.0 / 3;
    QTest::newRow("small square") << QSize(40, 40) << 1.5;
}

void TestReportCard::answerPicture()
{
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    Entry entry = written("a", 1, 0, 1);
    // Copies of a QImage share their data and cache key until one is changed. The key compared
    // below therefore survives the way through the entry and the input, but would not survive a
    // redraw.
    entry.answer = image;
    show(input({entry}));

    DisplayObject *box = row(0)->findByPath(QStringLiteral("mc_Word.mc_Show"));
    QVERIFY(box);
    const QList<Bitmap *> pictures = picturesIn(box);
    QCOMPARE(pictures.size(), 1);
    Bitmap *picture = pictures.first();
    QCOMPARE(picture->parentObject(), box);
    // The drill's picture itself, not a redrawn copy.
    QCOMPARE(picture->image().cacheKey(), image.cacheKey());
    QCOMPARE(picture->scaleX(), scale);
    QCOMPARE(picture->scaleY(), scale);
    // The picture has to sit centred on the origin of its box. The wide one is shown at 60 by 30,
    // so its rectangle starts at (-30, -15).
    const QSizeF shown = QSizeF(size) * scale;
    QCOMPARE(picture->mapRectToParent(picture->bounds()),
             QRectF(QPointF(-shown.width() / 2, -shown.height() / 2), shown));
    QVERIFY(qMax(shown.width(), shown.height()) == 60);
    auto *text = box->child<TextField>(QStringLiteral("txt_Word"));
    QVERIFY(text);
    // A picture takes the place of the text, so the text field in the same box stays empty.
    QCOMPARE(text->text(), QString());
}

void TestReportCard::missingPictureLeavesBoxEmpty_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("null picture") << QVariant(QImage());
    QTest::newRow("no value") << QVariant();
}

void TestReportCard::missingPictureLeavesBoxEmpty()
{
    QFETCH(QVariant, answer);
    // The answer was shown before anything was written: one wrong answer.
    Entry entry = written("a", 1, 1, 0);
    entry.answer = answer;
    // The item without a picture is second in the input but went wrong, so it is listed first and
    // row 0 is the one under test.
    show(input({written("b", 1, 0, 1), entry}));
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_card->arr_Ass_Num, (QList<int>{1, 0}));
    DisplayObject *box = row(0)->findByPath(QStringLiteral("mc_Word.mc_Show"));
    QVERIFY(box);
    QVERIFY(picturesIn(box).isEmpty());
    QCOMPARE(box->child<TextField>(QStringLiteral("txt_Word"))->text(), QString());
    // The verdict comes from the item's pass and kind, so a missing picture must not take the mark
    // away.
    QCOMPARE(mark(0, QStringLiteral("mc_Result2"))->currentFrame(), WrongFrame);

    // Its mark turns like any handwritten one.
    openDetails();
    tapRow(0);
    QCOMPARE(mark(0, QStringLiteral("mc_Result2"))->currentFrame(), RightFrame);
    closeDetails();
    // Turning the item right changes its counts from 1 and 1 to 1 and 0. With the other item that
    // makes 2 of 2.
    QCOMPARE(texts(), (Texts{"100%", "37", "2", "0"}));
}

void TestReportCard::marksAtLeast40_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("clip");
    QTest::newRow("chosen, right") << chosen("a", 1, 0, 1) << QStringLiteral("mc_Result1");
    QTest::newRow("chosen, wrong") << chosen("a", 2, 1, 0) << QStringLiteral("mc_Result1");
    QTest::newRow("written, right") << written("a", 1, 0, 1) << QStringLiteral("mc_Result2");
    QTest::newRow("written, wrong") << written("a", 2, 1, 0) << QStringLiteral("mc_Result2");
}

void TestReportCard::marksAtLeast40()
{
    QFETCH(Entry, entry);
    QFETCH(QString, clip);
    show(input({entry}));
    // The size is taken in the clip's own units, not in the halved pixels of the test stage. The
    // clip is already on the frame with its verdict, so that frame's drawing is what gets
    // measured.
    const QRectF r = mark(0, clip)->bounds();
    QVERIFY2(r.width() >= 40 && r.height() >= 40, qPrintable(QStringLiteral("%1 x %2").arg(r.width()).arg(r.height())));
}

void TestReportCard::scoreRingFills_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("rate");
    // Two answers, both wrong: the score is 0 percent and the ring has to be bare.
    QTest::newRow("nothing right") << QList<Entry>{chosen("a", 2, 2, 0)} << 0;
    QTest::newRow("a third") << QList<Entry>{chosen("a", 3, 2, 0)} << 33;
    QTest::newRow("half") << QList<Entry>{chosen("a", 2, 1, 0)} << 50;
    QTest::newRow("two thirds") << QList<Entry>{chosen("a", 2, 1, 0), chosen("b", 1, 0, 1)} << 66;
    QTest::newRow("all right") << QList<Entry>{chosen("a", 1, 0, 1), chosen("b", 1, 0, 1)} << 100;
}

void TestReportCard::scoreRingFills()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, rate);
    show(input(entries));
    QCOMPARE(texts().score, QString::number(rate) + QLatin1Char('%'));
    verifyRing(rate);
}

void TestReportCard::returnRecounts_data()
{
    QTest::addColumn<Entry>("turned");   // listed first, beside one item right at once
    QTest::addColumn<int>("taps");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("donum");
    QTest::addColumn<int>("wrongnum");
    QTest::addColumn<Texts>("after");
    // The turned item counts 1 done and 1 wrong, the one beside it 1 and 0, so 1 of 2 is right.
    QTest::newRow("right at once, turned wrong") << written("t", 1, 0, 1) << 1 << 0 << 1 << 1
                                                 << Texts{"50%", "37", "1", "1"};
    QTest::newRow("turned wrong and back") << written("t", 1, 0, 1) << 2 << 1 << 1 << 0
                                           << Texts{"100%", "37", "2", "0"};
    QTest::newRow("four answers, one right, turned right") << written("t", 4, 3, 0) << 1 << 1 << 1 << 0
                                                           << Texts{"100%", "37", "2", "0"};
    // The first tap sets the counts to 1 and 0 and the second has to bring back 4 and 3. Counts
    // worked out from the current values instead of the drill's would have lost them. Together
    // with the other item that is 5 done, 3 wrong and 2 right, or 40 percent.
    QTest::newRow("turned right and back to the drill's counts") << written("t", 4, 3, 0) << 2 << 0 << 4 << 3
                                                                 << Texts{"40%", "37", "2", "3"};
}

void TestReportCard::returnRecounts()
{
    QFETCH(Entry, turned);
    QFETCH(int, taps);
    QFETCH(int, pass);
    QFETCH(int, donum);
    QFETCH(int, wrongnum);
    QFETCH(Texts, after);
    // Row 0 is the turned item, whatever its verdict: if wrong it leads its group, and if right it
    // comes first in the input.
    show(input({turned, written("r", 1, 0, 1)}));
    const Texts before = texts();
    openDetails();
    for (int i = 0; i < taps; ++i)
        tapRow(0);
    QCOMPARE(mark(0, QStringLiteral("mc_Result2"))->currentFrame(), pass == 1 ? RightFrame : WrongFrame);
    // Taps leave the message panel alone until the way back.
    QCOMPARE(texts(), before);
    // The way back from the details is where totals, texts and ring are worked out again from the
    // turned marks.
    closeDetails();
    QCOMPARE(texts(), after);
    // The percent sign is cut off, so the ring is checked against the same number the score shows.
    verifyRing(after.score.chopped(1).toInt());

    tap(part(QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{"FunUpData", "FunExit"}));
    QVERIFY(m_record);
    QCOMPARE(m_record->examid, (QStringList{"t", "r"}));
    // The record sent on OK must hold the turned marks and counts, not those the drill handed in.
    QCOMPARE(m_record->exampass, (QList<int>{pass, 1}));
    QCOMPARE(m_record->examdonum, (QList<int>{donum, 1}));
    QCOMPARE(m_record->examwrongnum, (QList<int>{wrongnum, 0}));
}

void TestReportCard::layoutAndPanels_data()
{
    QTest::addColumn<double>("height");
    QTest::newRow("tablet") << 853.0;
    QTest::newRow("phone") << 1136.0;
}

void TestReportCard::layoutAndPanels()
{
    QFETCH(double, height);
    // Neither height is the 960 that init() set up, so show() builds a new stage before the card
    // lays itself out.
    show(input({written("a", 1, 0, 1)}), height);
    QCOMPARE(part(QStringLiteral("mc_Back.mc_Mask"))->height(), height);
    DisplayObject *second = part(QStringLiteral("mc_Back_Second"));
    // The lower background has to end exactly at the bottom edge at either height.
    QCOMPARE(second->y() + second->height(), height);
    // Placed from the bottom edge: 643 on the tablet and 926 on the phone. The list window above
    // it is 533 and 816 high.
    QCOMPARE(part(QStringLiteral("mc_More.btn_Yes"))->y(), height - 210);
    QCOMPARE(part(QStringLiteral("mc_More.mc_Mask"))->height(), height - 320);
    QVERIFY(m_card->sprite_Top);
    QCOMPARE(m_card->sprite_Top->str_Title_Name, QStringLiteral("成绩单"));
    QCOMPARE(m_card->sprite_Top->int_Left_BtnType, 0);
    QCOMPARE(m_card->sprite_Top->str_Right_BtnName, QString());

    // The message panel with its two buttons and the details panel take turns: opening one hides
    // the other. Going there and back without a tap on a row raises no event.
    const QStringList message{"mc_Message", "btn_Yes", "btn_More"};
    const auto shown = [this](const QString &path) { return part(path)->isVisible(); };
    for (const QString &path : message)
        QVERIFY2(shown(path), qPrintable(path));
    QVERIFY(!shown(QStringLiteral("mc_More")));
    openDetails();
    for (const QString &path : message)
        QVERIFY2(!shown(path), qPrintable(path));
    QVERIFY(shown(QStringLiteral("mc_More")));
    closeDetails();
    for (const QString &path : message)
        QVERIFY2(shown(path), qPrintable(path));
    QVERIFY(!shown(QStringLiteral("mc_More")));
    QVERIFY(m_events.isEmpty());
}

void TestReportCard::backKeyIgnored()
{
    int drillExits = 0;
    // Stands for the drill's own way out, registered before the card opens. The card has to keep
    // the key from reaching it, otherwise the drill would be left behind the open report and the
    // record, which waits for OK, would never be sent.
    Ass_Android_Back::FunAss([&drillExits] { ++drillExits; });
    show(input({written("a", 1, 0, 1)}));
    m_key->press();
    m_key->press();
    QCOMPARE(drillExits, 0);
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_card->sprite_Over);
    QVERIFY(part(QStringLiteral("mc_Message"))->isVisible());
}

void TestReportCard::detailDragRange_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("range");
    // The window is 320 less than the screen.
    QTest::newRow("short list") << 960.0 << 3 << 0.0;
    // Eight rows of 90 are 720, and 1040 - 320 is 720 as well. A list that just fits must not
    // move.
    QTest::newRow("exactly the window") << 1040.0 << 8 << 0.0;
    // Ten rows are 900 against a window of 640. The range is the window less the list, so it is
    // negative, because the list moves upwards.
    QTest::newRow("longer list") << 960.0 << 10 << -260.0;
}

void TestReportCard::detailDragRange()
{
    QFETCH(double, height);
    QFETCH(int, rows);
    QFETCH(double, range);
    QList<Entry> entries;
    for (int i = 0; i < rows; ++i)
        entries << written(QString::number(i), 1, 0, 1);
    show(input(entries), height);
    DisplayObject *list = part(QStringLiteral("mc_More.mc_Show"));
    QCOMPARE(list->childByName(QStringLiteral("mc_Back"))->height(), 90.0 * rows);
    QVERIFY(m_card->move_Detail);
    QCOMPARE(m_card->move_Detail->movie_Move.data(), list);
    QCOMPARE(m_card->move_Detail->num_Move_Start_Y, list->y());
    QCOMPARE(m_card->move_Detail->num_Move_Range, range);

    openDetails();
    const double startY = list->y();
    DisplayObject *first = row(0);
    // Both points are worked out before the drag starts. Once the list moves, converting through
    // the row would give shifted positions.
    const QPointF from = first->localToStage(first->bounds().center());
    const QPointF to = first->localToStage(first->bounds().center() - QPointF(0, 100));
    m_stage->pointerDown(from);
    m_stage->pointerMove((from + to) / 2);
    m_stage->pointerMove(to);
    // With nothing to scroll the list stays put under the finger. Otherwise it follows the full
    // 100 units, which is well inside the range of 260.
    if (range == 0)
        QCOMPARE(list->y(), startY);
    else
        QCOMPARE(list->y(), startY - 100);
    m_stage->pointerUp(to);
}

void TestReportCard::removeTakesEverythingDown()
{
    // One handwritten item supplies an answer picture, and one chosen item makes sure both kinds
    // of row are taken down.
    show(input({written("a", 1, 0, 1), chosen("b", 2, 1, 0)}));
    // Guarded pointers taken before the take-down. The card clears its own fields, so these are
    // the only way to see whether the objects behind them were really destroyed.
    QPointer<DisplayObject> screen = m_card->sprite_Over.data();
    QPointer<Face_Top> top = m_card->sprite_Top.data();
    QPointer<Ass_Move> move = m_card->move_Detail.data();
    QList<QPointer<DisplayObject>> rows = m_card->arr_Exam_Item;
    QPointer<Bitmap> picture = picturesIn(screen).value(0);
    QVERIFY(picture);
    QPointer<DisplayObject> ok = part(QStringLiteral("btn_Yes"));
    // The position is kept because the button will be gone when the spot is tapped again at the
    // end.
    const QPointF okAt = ok->localToStage(ok->bounds().center());

    m_card->FunRemove();
    // The fields are empty as soon as FunRemove returns, while the objects themselves live on
    // until the deferred deletions run.
    QVERIFY(!m_card->sprite_Over);
    QVERIFY(!m_card->sprite_Top);
    QVERIFY(!m_card->move_Detail);
    QVERIFY(m_card->arr_Exam_Item.isEmpty());
    // The picture is out of its box before the rows go.
    QVERIFY(!picture->parentObject());
    TestSupport::flushDeletes();
    QVERIFY(!screen);
    QVERIFY(!top);
    QVERIFY(!move);
    QVERIFY(!picture);
    for (const QPointer<DisplayObject> &item : rows)
        QVERIFY(!item);
    // FunRemove takes down what the card shows, but not the card. Destroying that is left to the
    // owner, as the "FunExit" listener does.
    QVERIFY(m_card);
    // A tap where the OK button was must find nothing there that still sends or asks to close.
    m_stage->pointerDown(okAt);
    m_stage->pointerUp(okAt);
    QVERIFY(m_events.isEmpty());
    // A second take-down finds everything gone already and has to run through without touching the
    // destroyed objects.
    m_card->FunRemove();
}

void TestReportCard::scene()
{
    // The same input as in wrongItemsListedFirst, with right and wrong items mixed, so the
    // compared scene holds both verdicts and the reordered rows.
    show(input({chosen("a", 1, 0, 1), chosen("b", 2, 1, 0), chosen("c", 1, 0, 1), chosen("d", 4, 3, 0)}, 81));
    QVERIFY(m_card);
    COMPARE_SCENE("report_card", m_card.data());
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class.
QUELVA_TEST_MAIN(TestReportCard)
#include "tst_report_card.moc"
