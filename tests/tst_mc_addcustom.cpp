// The custom-drill editor against the stand-in service: the add button's
// checks in order, the answer range and the carry or borrow flags as they go
// on the wire, the range dialog's typing and checks, the limit chooser, the
// preview of the first problems and the save in front of the custom drills.
#include "MathCount/Face/Face_MC_AddCustom.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Public/Ass/Ass_Text.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

using V = Var_MathCount;

// The stage and the loading overlay are both set up with this height, so the two must go on
// sharing the one constant.
constexpr double ScreenHeight = 960;
const QString PreviewTag = QStringLiteral("user.MATH_MakeOuttopics");
const QString SaveTag = QStringLiteral("user.DX_AddKsgz");
const QString StoreOpen = QStringLiteral("user.DX_UpdKsOpen");
const QString NoProblems = QStringLiteral("没有题目可以做，请重新选择配置");
// Zero can stand for "not set" because operations and digit counts start at 1. fill() skips a zero
// and takes 1 from any other value to get the option's index.
constexpr int None = 0;

// A problem-set reply of n problems "k+1=?".
StandInReply problems(int n)
{
    // Item k has the id 100 + k, the text "k+1=?" and the answer k + 1, so k = 0 gives 100,
    // "0+1=?" and 1. With n = 0 the reply is still a success but has no items, a case preview()
    // expects to be handled like a refusal.
    QString items;
    for (int k = 0; k < n; ++k)
        items += QStringLiteral("<item><topicid>%1</topicid><dcrb>%2+1=?</dcrb><answer>%3</answer></item>")
                     .arg(100 + k)
                     .arg(k)
                     .arg(k + 1);
    return StandInReply::success(items);
}

// Two custom drills already listed.
void setCustoms()
{
    // The lists are static and outlive a test, while the save tests compare whole lists. Each test
    // therefore has to begin with just these two rows.
    V::FunClearStudyList();
    // A successful save changes this to -1, so it begins at another value. saveFails() relies on
    // it staying 0.
    V::MC_NowOpen = 0;
    V::MC_Custom_Num = 2;
    for (int k = 0; k < 2; ++k) {
        // These lists run in parallel: index k in each one belongs to the same drill. A row added
        // here needs an entry in all of them and a matching MC_Custom_Num.
        V::MC_Custom_Id.append(9000 + k);
        V::MC_Custom_Name.append(QStringLiteral("自定义%1").arg(k));
        V::MC_Custom_Times.append(3);
        V::MC_Custom_CorrectRate.append(70);
        CustomConfigure rule;
        // The 15 marks a drill that was there before. After a save, saveOnTheWire() looks for it
        // at index 1 to see that the rules moved along with the ids.
        rule.customdonum = 15;
        V::MC_Custom_Configure.append(rule);
    }
}

} // namespace

// QtTest runs initTestCase() once, and init() and cleanup() around each test function and each of
// its data rows. A test therefore gets a fresh stage, service and drill list, and calls show()
// itself, after any reply it wants to script differently.
class TestMcAddCustom : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opens();
    void checkOrder_data();
    void checkOrder();
    void answerRange_data();
    void answerRange();
    void bitFlags_data();
    void bitFlags();
    void rangeTyping_data();
    void rangeTyping();
    void rangeConfirm_data();
    void rangeConfirm();
    void closingKeepsTypedRange();
    void limitChooser();
    void preview_data();
    void preview();
    void saveOnTheWire();
    void saveFails_data();
    void saveFails();

private:
    Face_MC_AddCustom *show();
    void option(const QString &clip, int index);
    void fill(const QString &name, int operation, int bitsA, int bitsB);
    QString tip() const;
    QString textAt(const QString &path) const;
    QString fieldSent(const QString &tag, const QString &name) const;
    void pressAdd();
    void typeRange(const QString &path, const QString &text);
    // This passes at once when no loading overlay is up, so it belongs after a step that has
    // already raised one. pressAdd() with valid choices does so before it returns, as checkOrder()
    // verifies.
    void waitIdle() { QTRY_VERIFY(!Show_Loading::isShown()); }

    // A QPointer turns null when the screen is destroyed, so it can't dangle between tests. The
    // helpers below reach the screen through it and need show() to have run.
    QPointer<Face_MC_AddCustom> m_view;
};

void TestMcAddCustom::initTestCase()
{
    initScreens();
}

void TestMcAddCustom::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    // The save sends this session as its uid field, and so does the request that stores the open
    // group. Both are compared with "sess-7" in saveOnTheWire().
    Var_Basic::User_Session = QStringLiteral("sess-7");
    Var_Net();
    // These are the default replies, scripted before any screen exists. A test that needs another
    // one calls script() again for the same tag before the request goes out, and the later reply
    // is then the one served.
    m_service->script(StoreOpen, StandInReply::success());
    m_service->script(PreviewTag, problems(10));
    m_service->script(SaveTag, StandInReply::success(QStringLiteral("<id>777</id>")));
    setCustoms();
}

void TestMcAddCustom::cleanup()
{
    // The overlay must be gone and the exchanges ended before the screen and the service are taken
    // down. Otherwise a reply still on its way could arrive during the teardown or in the next
    // test.
    waitIdle();
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    // This hook is static and would otherwise carry over into the next test.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

Face_MC_AddCustom *TestMcAddCustom::show()
{
    m_view = showScreen(new Face_MC_AddCustom);
    return m_view;
}

void TestMcAddCustom::option(const QString &clip, int index)
{
    // Builds the part's path from the group and a zero-based index: "mc_Choose_Operation" with 0
    // becomes "mc_Choose_Operation.mc_Choose0". The editor's choice rows share this naming, so one
    // helper serves them all.
    auto *button = m_view->part<SimpleButton>(clip + QStringLiteral(".mc_Choose%1").arg(index));
    QVERIFY(button);
    tap(button);
}

// Name, operation and digits as the pupil sets them; 0 leaves one unset.
void TestMcAddCustom::fill(const QString &name, int operation, int bitsA, int bitsB)
{
    // An empty name leaves the field untouched. The rest is tapped in a fixed order: operation,
    // digits of A, digits of B. Operation 2 with 3 and 1 digits taps the options 1, 2 and 0.
    if (!name.isEmpty())
        TestSupport::typeText(m_view->part<TextField>(QStringLiteral("txt_Name")), name);
    if (operation != None)
        option(QStringLiteral("mc_Choose_Operation"), operation - 1);
    if (bitsA != None)
        option(QStringLiteral("mc_Parameters1.mc_Bit"), bitsA - 1);
    if (bitsB != None)
        option(QStringLiteral("mc_Parameters2.mc_Bit"), bitsB - 1);
}

QString TestMcAddCustom::tip() const
{
    return textAt(QStringLiteral("txt_Tips"));
}

QString TestMcAddCustom::textAt(const QString &path) const
{
    const auto *field = m_view->part<TextField>(path);
    // A missing field gives a marker instead of an empty string, because several tests expect an
    // empty tip and would otherwise pass on a wrong path.
    return field ? field->text() : QStringLiteral("<missing>");
}

QString TestMcAddCustom::fieldSent(const QString &tag, const QString &name) const
{
    // Reads the latest request with this tag and does not wait for one, so callers first wait
    // until the request has been counted. The marker keeps "nothing sent" apart from a field sent
    // empty, which is a valid value for the carry and borrow flags.
    const QList<RecordedRequest> sent = m_service->requests(tag);
    return sent.isEmpty() ? QStringLiteral("<none sent>") : TestSupport::field(sent.last().fields, name);
}

void TestMcAddCustom::pressAdd()
{
    tap(m_view->sprite_Btn);
}

void TestMcAddCustom::typeRange(const QString &path, const QString &text)
{
    auto *field = m_view->part<TextField>(QStringLiteral("mc_Choose_AnswerRange.") + path);
    QVERIFY(field);
    // The dialog's fields open with text in them, 0 and 100 at first, so the old text has to go
    // before typing. With an empty text the field simply stays empty, which the "no minimum" and
    // "no maximum" rows of rangeConfirm() depend on.
    field->setText(QString());
    field->setFocus();
    TestSupport::typeText(field, text);
}

void TestMcAddCustom::opens()
{
    show();
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("添加口算练习"));
    QCOMPARE(m_view->sprite_Top->int_Left_BtnType, TopBarOptions::BackArrow);
    auto *caption = m_view->sprite_Btn ? m_view->sprite_Btn->child<TextField>(QStringLiteral("txt_Name")) : nullptr;
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("添  加"));
    QVERIFY(!m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible());
    QVERIFY(!m_view->part(QStringLiteral("mc_ExamExample"))->isVisible());
    QVERIFY(!m_view->part(QStringLiteral("mc_HasBit"))->isVisible());
    // Frame 2 is the problem count in force before anything is tapped. checkOrder() leaves it
    // alone and sees it sent as limitcnt=10.
    QCOMPARE(m_view->part<MovieClip>(QStringLiteral("mc_DoNum.mc_Num"))->currentFrame(), 2);
    // The add button shows the pointer over it.
    const QPointF over = m_view->sprite_Btn->localToStage(m_view->sprite_Btn->bounds().center());
    m_stage->pointerMove(over);
    QCOMPARE(m_view->sprite_Btn->currentFrame(), 2);
    // The caption is looked up again after the frame change, since the hover frame has to show the
    // same text as the first one.
    QCOMPARE(m_view->sprite_Btn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("添  加"));
    m_stage->pointerMove(QPointF(320, 40));
    QCOMPARE(m_view->sprite_Btn->currentFrame(), 1);
    // The back key leaves the screen.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestMcAddCustom::checkOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("bitsA");
    QTest::addColumn<int>("bitsB");
    QTest::addColumn<QString>("tip");

    // Each row expects the tip for the first thing missing, in the order name, operation, digits
    // of A, digits of B. "B's digits only" shows that A is asked for even though B is set. The
    // last row has an empty tip, meaning the check passes: a name of blanks is not trimmed away.
    QTest::newRow("nothing") << QString() << None << None << None << QStringLiteral("练习名不能为空");
    QTest::newRow("no name, all else") << QString() << 1 << 2 << 2 << QStringLiteral("练习名不能为空");
    QTest::newRow("a name only") << QStringLiteral("练习") << None << None << None << QStringLiteral("请选择运算");
    QTest::newRow("no digits") << QStringLiteral("练习") << 2 << None << None << QStringLiteral("请选择A的位数");
    QTest::newRow("B's digits only") << QStringLiteral("练习") << 2 << None << 1 << QStringLiteral("请选择A的位数");
    QTest::newRow("no digits of B") << QStringLiteral("练习") << 3 << 1 << None << QStringLiteral("请选择B的位数");
    QTest::newRow("blanks are a name") << QStringLiteral("   ") << 1 << 1 << 1 << QString();
}

void TestMcAddCustom::checkOrder()
{
    QFETCH(QString, name);
    QFETCH(int, operation);
    QFETCH(int, bitsA);
    QFETCH(int, bitsB);
    QFETCH(QString, tip);
    show();
    fill(name, operation, bitsA, bitsB);
    pressAdd();
    if (!tip.isEmpty()) {
        // The fetched column hides the method of the same name, hence this->. The same goes for
        // option() in bitFlags().
        QCOMPARE(this->tip(), tip);
        QCOMPARE(m_service->tags({StoreOpen}), QStringList());
        return;
    }
    // Checked directly after the tap, before QTRY_VERIFY lets events run. Once the reply is in,
    // the overlay is gone again.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加自定义练习..."));
    QTRY_VERIFY(m_view->part(QStringLiteral("mc_ExamExample"))->isVisible());
    QCOMPARE(this->tip(), QString());
    // The preview's rule carries no name.
    QCOMPARE(m_service->tags(), QStringList{PreviewTag});
    // The whole request is compared, order included. No range was chosen, so the maximum comes
    // from the digits: 1 + 1 digits give 10^2 = 100. No carry option was tapped, so both flags go
    // out empty.
    QCOMPARE(TestSupport::fieldLines(m_service->requests(PreviewTag).first()),
             (QStringList{QStringLiteral("limitcnt=10"), QStringLiteral("yunsuan=1"), QStringLiteral("weishu_1=1"),
                          QStringLiteral("para_1=0"), QStringLiteral("weishu_2=1"), QStringLiteral("para_2=0"),
                          QStringLiteral("max_result=100"), QStringLiteral("min_result=0"),
                          QStringLiteral("jinweiflag="), QStringLiteral("tuiweiflag=")}));
}

void TestMcAddCustom::answerRange_data()
{
    QTest::addColumn<int>("bitsA");
    QTest::addColumn<int>("bitsB");
    // The answer-range options tapped in order; 5 is the typed range,
    // confirmed with typedMin and typedMax.
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("typedMin");
    QTest::addColumn<QString>("typedMax");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    // Choice 0 sends 0 to 10^(digits of A + digits of B): 2 and 2 give 10000, 2 and 1 give 1000.
    // Choice k from 1 to 4 ignores those digits and sends the numbers of k digits, from 10^(k-1)
    // to 10^k - 1, so choice 3 is 100 to 999.
    QTest::newRow("2 and 2 digits, choice 0") << 2 << 2 << QList<int>{} << QString() << QString() << 0 << 10000;
    QTest::newRow("2 and 1 digits, choice 0") << 2 << 1 << QList<int>{} << QString() << QString() << 0 << 1000;
    QTest::newRow("choice 3") << 2 << 2 << QList<int>{3} << QString() << QString() << 100 << 999;
    QTest::newRow("choice 1") << 1 << 1 << QList<int>{1} << QString() << QString() << 1 << 9;
    QTest::newRow("choice 4") << 4 << 4 << QList<int>{4} << QString() << QString() << 1000 << 9999;
    QTest::newRow("choice 3, back to 0") << 3 << 1 << QList<int>{3, 0} << QString() << QString() << 0 << 10000;
    QTest::newRow("typed 5 to 5") << 2 << 2 << QList<int>{5} << QStringLiteral("5") << QStringLiteral("5") << 5 << 5;
    // A confirmed typed range must not outlive a later choice: 20 to 80 gives way to 10 to 99
    // here, and to the computed 0 to 10000 in the next row.
    QTest::newRow("typed, then choice 2")
        << 2 << 2 << QList<int>{5, 2} << QStringLiteral("20") << QStringLiteral("80") << 10 << 99;
    QTest::newRow("typed, then choice 0")
        << 2 << 2 << QList<int>{5, 0} << QStringLiteral("20") << QStringLiteral("80") << 0 << 10000;
}

void TestMcAddCustom::answerRange()
{
    QFETCH(int, bitsA);
    QFETCH(int, bitsB);
    QFETCH(QList<int>, choices);
    QFETCH(QString, typedMin);
    QFETCH(QString, typedMax);
    QFETCH(int, min);
    QFETCH(int, max);
    show();
    fill(QStringLiteral("范围"), 1, bitsA, bitsB);
    for (int choice : choices) {
        option(QStringLiteral("mc_AnswerRange.mc_Bit"), choice);
        // Option 5 opens the dialog over the editor, so it has to be filled in and confirmed
        // before the next choice can be tapped.
        if (choice == 5) {
            typeRange(QStringLiteral("txt_Min"), typedMin);
            typeRange(QStringLiteral("txt_Max"), typedMax);
            tap(m_view->part(QStringLiteral("mc_Choose_AnswerRange.btn_Yes")));
            QVERIFY(!m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible());
        }
    }
    pressAdd();
    // fieldSent() does not wait, so the request must have arrived before its fields are read.
    QTRY_COMPARE(m_service->requests(PreviewTag).size(), 1);
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("min_result")), QString::number(min));
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("max_result")), QString::number(max));
    // The clip shows what is sent: frame 1 for choice 0, 2 for a typed
    // range, k + 2 for choice k.
    const int last = choices.isEmpty() ? 0 : choices.last();
    // The typed range takes frame 2, which pushes the plain choices up by one: choice 1 is frame 3
    // and choice 4 is frame 6. The typed label must be visible on frame 2 only.
    QCOMPARE(m_view->part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Bit"))->currentFrame(),
             last == 0 ? 1 : last == 5 ? 2 : last + 2);
    QCOMPARE(m_view->part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"))->isVisible(), last == 5);
}

void TestMcAddCustom::bitFlags_data()
{
    QTest::addColumn<QList<int>>("operations");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("carry");
    QTest::addColumn<QString>("borrow");
    QTest::addColumn<int>("frame");

    // Option 1 sends "1", option 2 sends "0" and option 0 sends an empty flag. Addition uses
    // jinweiflag and subtraction tuiweiflag, while the other one stays empty. The frame is
    // (operation - 1) * 3 + option + 1, so subtraction with option 1 is 3 + 1 + 1 = 5. A frame of
    // -1 means the row is hidden.
    QTest::newRow("addition with carry") << QList<int>{1} << 1 << QStringLiteral("1") << QString() << 2;
    QTest::newRow("addition without") << QList<int>{1} << 2 << QStringLiteral("0") << QString() << 3;
    QTest::newRow("addition, either") << QList<int>{1} << 0 << QString() << QString() << 1;
    // The option survives the change of operation but moves to the other flag: what was a carry of
    // "1" is now a borrow of "1", and the carry goes out empty.
    QTest::newRow("carry switched to subtraction") << QList<int>{1, 2} << 1 << QString() << QStringLiteral("1") << 5;
    QTest::newRow("subtraction without") << QList<int>{2} << 2 << QString() << QStringLiteral("0") << 6;
    // Operations 3 and 4 have neither flag, so an option tapped earlier under addition or
    // subtraction must not leak into the request.
    QTest::newRow("operation 3") << QList<int>{1, 3} << 1 << QString() << QString() << -1;
    QTest::newRow("operation 4") << QList<int>{2, 4} << 2 << QString() << QString() << -1;
}

void TestMcAddCustom::bitFlags()
{
    QFETCH(QList<int>, operations);
    QFETCH(int, option);
    QFETCH(QString, carry);
    QFETCH(QString, borrow);
    QFETCH(int, frame);
    show();
    fill(QStringLiteral("进退位"), operations.first(), 2, 1);
    // The choice is made while the row shows, then the operation changes.
    this->option(QStringLiteral("mc_HasBit"), option);
    // mid(1) is empty for a row with one operation, and the loop then does nothing.
    for (int operation : operations.mid(1))
        this->option(QStringLiteral("mc_Choose_Operation"), operation - 1);
    auto *hasBit = m_view->part<MovieClip>(QStringLiteral("mc_HasBit"));
    QCOMPARE(hasBit->isVisible(), frame > 0);
    QCOMPARE(m_view->part(QStringLiteral("mc_Bit_Title"))->isVisible(), frame > 0);
    if (frame > 0)
        QCOMPARE(hasBit->currentFrame(), frame);
    pressAdd();
    QTRY_COMPARE(m_service->requests(PreviewTag).size(), 1);
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("yunsuan")), QString::number(operations.last()));
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("jinweiflag")), carry);
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("tuiweiflag")), borrow);
}

void TestMcAddCustom::rangeTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The field corrects itself while typing: non-digits are dropped, a fifth digit is refused and
    // leading zeros go, though a lone zero stays.
    QTest::newRow("leading zeros") << QStringLiteral("007") << QStringLiteral("7");
    QTest::newRow("a fifth digit") << QStringLiteral("12345") << QStringLiteral("1234");
    QTest::newRow("letters") << QStringLiteral("1a2b") << QStringLiteral("12");
    QTest::newRow("letters only") << QStringLiteral("ab") << QString();
    QTest::newRow("zero") << QStringLiteral("00") << QStringLiteral("0");
    QTest::newRow("four digits") << QStringLiteral("9999") << QStringLiteral("9999");
}

void TestMcAddCustom::rangeTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    show();
    option(QStringLiteral("mc_AnswerRange.mc_Bit"), 5);
    auto *minField = m_view->part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Min"));
    auto *maxField = m_view->part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Max"));
    QVERIFY(m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible());
    // The dialog opens with 0 and 100 when no range has been typed yet, even with no digits
    // chosen.
    QCOMPARE(minField->text(), QStringLiteral("0"));
    QCOMPARE(maxField->text(), QStringLiteral("100"));
    for (TextField *field : {minField, maxField}) {
        typeRange(field == minField ? QStringLiteral("txt_Min") : QStringLiteral("txt_Max"), typed);
        QCOMPARE(field->text(), shown);
        // The caret must stand behind the last character after a correction, or the next digit
        // would land in the wrong place.
        QCOMPARE(field->caretIndex(), shown.size());
    }
    // The back key closes the dialog, then leaves the screen.
    m_key->press();
    QVERIFY(!m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible());
    QVERIFY(m_events.isEmpty());
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestMcAddCustom::rangeConfirm_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("tip");

    // Equal ends are a valid range of one number. Where both fields are empty, the minimum is
    // reported first.
    QTest::newRow("5 to 5") << QStringLiteral("5") << QStringLiteral("5") << QString();
    QTest::newRow("50 to 5") << QStringLiteral("50") << QStringLiteral("5") << QStringLiteral("最小值不能大于最大值");
    QTest::newRow("no minimum") << QString() << QString() << QStringLiteral("最小值不能为空");
    QTest::newRow("no maximum") << QStringLiteral("5") << QString() << QStringLiteral("最大值不能为空");
    QTest::newRow("a long range") << QStringLiteral("1000") << QStringLiteral("9999") << QString();
}

void TestMcAddCustom::rangeConfirm()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, tip);
    show();
    option(QStringLiteral("mc_AnswerRange.mc_Bit"), 5);
    typeRange(QStringLiteral("txt_Min"), min);
    typeRange(QStringLiteral("txt_Max"), max);
    tap(m_view->part(QStringLiteral("mc_Choose_AnswerRange.btn_Yes")));
    QCOMPARE(textAt(QStringLiteral("mc_Choose_AnswerRange.txt_Tips")), tip);
    QCOMPARE(m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible(), !tip.isEmpty());
    auto *accurate = m_view->part<TextField>(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate.txt_Name"));
    if (!tip.isEmpty()) {
        // A refused range leaves the minimum at -1, the value for "no typed range", and the dialog
        // stays open for another try.
        QCOMPARE(m_view->int_Answer_Min, -1);
        QVERIFY(!m_view->part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"))->isVisible());
        return;
    }
    QCOMPARE(m_view->int_Answer_Min, min.toInt());
    QCOMPARE(m_view->int_Answer_Max, max.toInt());
    QVERIFY(m_view->part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"))->isVisible());
    QCOMPARE(accurate->text(), min + QLatin1Char('-') + max);
    // At size 22 unless that is too wide for its 110 units.
    const double width = Ass_Text::FunAssTextWidth(accurate->text(), 22);
    // Five units of margin are added before the comparison, and the size is rounded down. A text
    // 127 wide at size 22 gives 22 * 110 / 132 = 18.3, so size 18. A text 105 wide just reaches
    // 110 and keeps 22.
    QCOMPARE(accurate->fontSize(), width + 5 > 110 ? int(22 * 110 / (width + 5)) : 22);
    QVERIFY(Ass_Text::FunAssTextWidth(accurate->text(), accurate->fontSize()) <= 110);
    // The back key leaves the screen again.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestMcAddCustom::closingKeepsTypedRange()
{
    show();
    fill(QStringLiteral("范围"), 2, 2, 2);
    option(QStringLiteral("mc_AnswerRange.mc_Bit"), 5);
    typeRange(QStringLiteral("txt_Min"), QStringLiteral("20"));
    typeRange(QStringLiteral("txt_Max"), QStringLiteral("80"));
    tap(m_view->part(QStringLiteral("mc_Choose_AnswerRange.btn_Yes")));
    // Opened again and closed on its background without confirming: the
    // range stays in force, and the screen shows it.
    option(QStringLiteral("mc_AnswerRange.mc_Bit"), 5);
    // Opening the dialog again hides the label at once, so closing without confirming has to bring
    // it back.
    QVERIFY(!m_view->part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"))->isVisible());
    // This edit is dropped on closing: the request below must still carry 20, not 1.
    typeRange(QStringLiteral("txt_Min"), QStringLiteral("1"));
    // Above the dialog's panel: a tap on the panel itself closes nothing.
    DisplayObject *back = m_view->part(QStringLiteral("mc_Choose_AnswerRange.mc_Back"));
    tap(m_view->part(QStringLiteral("mc_Choose_AnswerRange.txt_Tips")));
    QVERIFY(m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible());
    // The point is given in the background's own coordinates and pressed by hand, because it has
    // to miss the panel lying over the background.
    const QPointF above = back->localToStage(QPointF(320, 150));
    m_stage->pointerDown(above);
    m_stage->pointerUp(above);
    QVERIFY(!m_view->part(QStringLiteral("mc_Choose_AnswerRange"))->isVisible());
    QCOMPARE(m_view->part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Bit"))->currentFrame(), 2);
    QVERIFY(m_view->part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"))->isVisible());
    QCOMPARE(textAt(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate.txt_Name")), QStringLiteral("20-80"));
    pressAdd();
    QTRY_COMPARE(m_service->requests(PreviewTag).size(), 1);
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("min_result")), QStringLiteral("20"));
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("max_result")), QStringLiteral("80"));
}

void TestMcAddCustom::limitChooser()
{
    show();
    fill(QStringLiteral("限制"), 1, 3, 2);
    tap(m_view->part(QStringLiteral("mc_Parameters2.mc_MoreBtn")));
    QPointer<Face_Choose> chooser = m_view->sprite_Choose;
    QVERIFY(chooser);
    QCOMPARE(chooser->str_Title, QStringLiteral("选择限制"));
    QCOMPARE(chooser->arr_Name, m_view->arr_Limit_Name);
    QCOMPARE(chooser->int_Now, 0);
    // The index in the chooser's list is the limit itself: entry 2 is later sent as para_2=2.
    // QList::value() gives a null pointer for an index out of range.
    tap(chooser->arr_Movie.value(2));
    // The chooser goes away only after the tap has been handled, so its removal is waited for.
    QTRY_VERIFY(!m_view->sprite_Choose);
    auto *more = m_view->part<MovieClip>(QStringLiteral("mc_Parameters2.mc_MoreBtn"));
    QCOMPARE(more->currentFrame(), 2);
    QCOMPARE(textAt(QStringLiteral("mc_Parameters2.mc_MoreBtn.txt_Name")), QStringLiteral("末尾为零"));
    // The two operands keep separate limits: choosing one for B leaves A's button on its first
    // frame and para_1 at 0.
    QCOMPARE(m_view->part<MovieClip>(QStringLiteral("mc_Parameters1.mc_MoreBtn"))->currentFrame(), 1);

    // Opened again, the chooser marks the limit in force; its back key
    // answers that limit and gives the key back to the editor.
    tap(more);
    QVERIFY(m_view->sprite_Choose);
    QCOMPARE(m_view->sprite_Choose->int_Now, 2);
    m_key->press();
    QTRY_VERIFY(!m_view->sprite_Choose);
    QVERIFY(m_events.isEmpty());
    pressAdd();
    QTRY_COMPARE(m_service->requests(PreviewTag).size(), 1);
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("para_1")), QStringLiteral("0"));
    QCOMPARE(fieldSent(PreviewTag, QStringLiteral("para_2")), QStringLiteral("2"));
    // The preview has to be up before the back key is pressed, since the first press is meant for
    // the preview and the second for the screen.
    waitIdle();
    m_key->press(); // closes the preview
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestMcAddCustom::preview_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("lines");

    // The preview shows at most eight problems and fewer when fewer arrive. Zero lines means the
    // panel stays closed: an empty set and a refusal end with the same tip.
    QTest::newRow("30 problems") << problems(30) << 8;
    QTest::newRow("3 problems") << problems(3) << 3;
    QTest::newRow("8 problems") << problems(8) << 8;
    QTest::newRow("none") << problems(0) << 0;
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("规则错误")) << 0;
}

void TestMcAddCustom::preview()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, lines);
    m_service->script(PreviewTag, reply);
    show();
    fill(QStringLiteral("预览"), 1, 1, 1);
    pressAdd();
    waitIdle();
    DisplayObject *panel = m_view->part(QStringLiteral("mc_ExamExample"));
    if (lines == 0) {
        QVERIFY(!panel->isVisible());
        QCOMPARE(tip(), NoProblems);
        QCOMPARE(m_service->tags(), QStringList{PreviewTag});
        return;
    }
    QVERIFY(panel->isVisible());
    // The panel covers the add button: a tap there sends nothing.
    tap(m_view->sprite_Btn);
    QCOMPARE(m_service->tags(), QStringList{PreviewTag});
    QVERIFY(!Show_Loading::isShown());
    QStringList expected;
    for (int k = 0; k < lines; ++k)
        expected << QStringLiteral("%1+1=?").arg(k);
    QCOMPARE(textAt(QStringLiteral("mc_ExamExample.txt_Exam")), expected.join(QLatin1Char('\n')));
    // "No" goes back to the choices, and nothing is stored.
    tap(m_view->part(QStringLiteral("mc_ExamExample.btn_No")));
    QVERIFY(!panel->isVisible());
    QCOMPARE(m_service->tags(), QStringList{PreviewTag});
    QCOMPARE(V::MC_Custom_Num, 2);
    // One press is enough to leave, which shows that the closed preview no longer holds the back
    // key.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestMcAddCustom::saveOnTheWire()
{
    show();
    // The markup characters test the escaping, and the blank at the end tests that the name is
    // sent and stored untrimmed.
    const QString name = QStringLiteral("<进&位> ");
    fill(name, 1, 2, 1);
    option(QStringLiteral("mc_HasBit"), 1);
    // Each choice here differs from its default, so the request proves that all of them arrive:
    // option 4 is 30 problems, range choice 2 is 10 to 99, and limit 3 goes to A alone.
    option(QStringLiteral("mc_DoNum.mc_Num"), 4);
    option(QStringLiteral("mc_AnswerRange.mc_Bit"), 2);
    tap(m_view->part(QStringLiteral("mc_Parameters1.mc_MoreBtn")));
    tap(m_view->sprite_Choose->arr_Movie.value(3));
    pressAdd();
    waitIdle();
    tap(m_view->part(QStringLiteral("mc_ExamExample.btn_Yes")));
    QVERIFY(!m_view->part(QStringLiteral("mc_ExamExample"))->isVisible());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("添加自定义练习..."));
    // The back key waits for the save; the drill list opens once, after it.
    m_key->press();
    // The press must have no effect of its own. If it were kept and also sent, the list compared
    // next would hold two exits instead of one.
    QVERIFY(m_events.isEmpty());
    QTRY_COMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(!Show_Loading::isShown());

    const QList<RecordedRequest> saved = m_service->requests(SaveTag);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(TestSupport::fieldLines(saved.first()),
             (QStringList{QStringLiteral("uid=sess-7"), QStringLiteral("prjname=") + name, QStringLiteral("limitcnt=30"),
                          QStringLiteral("yunsuan=1"), QStringLiteral("weishu_1=2"), QStringLiteral("para_1=3"),
                          QStringLiteral("weishu_2=1"), QStringLiteral("para_2=0"), QStringLiteral("max_result=99"),
                          QStringLiteral("min_result=10"), QStringLiteral("jinweiflag=1"),
                          QStringLiteral("tuiweiflag=")}));
    // The parsed field above equals the name again, so only the raw text can show that it was
    // escaped on the way.
    QVERIFY(saved.first().rawXml.contains(QStringLiteral("<prjname>&lt;进&amp;位&gt; </prjname>")));

    // In front of the custom drills, with no runs yet; the custom group open.
    QCOMPARE(V::MC_Custom_Num, 3);
    // The id from the reply goes in at index 0 of every parallel list, and the older drills move
    // back by one.
    QCOMPARE(V::MC_Custom_Id, (QList<int>{777, 9000, 9001}));
    QCOMPARE(V::MC_Custom_Name.first(), name);
    QCOMPARE(V::MC_Custom_Times, (QList<int>{0, 3, 3}));
    QCOMPARE(V::MC_Custom_CorrectRate, (QList<int>{0, 70, 70}));
    QCOMPARE(V::MC_Custom_Configure.size(), 3);
    const CustomConfigure &rule = V::MC_Custom_Configure.first();
    QCOMPARE(rule.customdonum, 30);
    QCOMPARE(rule.parameterslimittype1, 3);
    QCOMPARE(rule.answermin, 10);
    QCOMPARE(rule.answermax, 99);
    QCOMPARE(rule.hascarry, QStringLiteral("1"));
    QCOMPARE(V::MC_Custom_Configure.at(1).customdonum, 15);
    QCOMPARE(V::MC_NowOpen, -1);
    // The exit event does not prove that this request has arrived, so it is waited for separately.
    QTRY_COMPARE(m_service->requests(StoreOpen).size(), 1);
    QCOMPARE(TestSupport::fieldLines(m_service->requests(StoreOpen).first()),
             (QStringList{QStringLiteral("uid=sess-7"), QStringLiteral("open=-1")}));
}

void TestMcAddCustom::saveFails_data()
{
    QTest::addColumn<StandInReply>("reply");

    // The four replies must end alike. A success counts only with a usable id, so a missing id and
    // an id of 0 are failures too.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("名称重复"));
    QTest::newRow("no id") << StandInReply::success();
    QTest::newRow("id 0") << StandInReply::success(QStringLiteral("<id>0</id>"));
    QTest::newRow("garbage") << StandInReply::garbage();
}

void TestMcAddCustom::saveFails()
{
    QFETCH(StandInReply, reply);
    m_service->script(SaveTag, reply);
    show();
    fill(QStringLiteral("失败"), 2, 1, 1);
    pressAdd();
    waitIdle();
    tap(m_view->part(QStringLiteral("mc_ExamExample.btn_Yes")));
    QTRY_COMPARE(tip(), QStringLiteral("添加练习失败"));
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(m_events.isEmpty());
    // A failed save must leave the count, the ids, the rules and the open group exactly as init()
    // set them, or the lists would no longer match what is stored.
    QCOMPARE(V::MC_Custom_Num, 2);
    QCOMPARE(V::MC_Custom_Id, (QList<int>{9000, 9001}));
    QCOMPARE(V::MC_Custom_Configure.size(), 2);
    QCOMPARE(V::MC_NowOpen, 0);
    // Every choice stays: a second try sends the same drill.
    m_service->script(SaveTag, StandInReply::success(QStringLiteral("<id>778</id>")));
    // Nothing is filled in again on purpose. The second try goes through the preview once more and
    // must send the same fields as the first, and only its id 778 joins the list.
    pressAdd();
    waitIdle();
    tap(m_view->part(QStringLiteral("mc_ExamExample.btn_Yes")));
    QTRY_COMPARE(m_events, QStringList{FaceEvent::FunExit});
    const QList<RecordedRequest> saved = m_service->requests(SaveTag);
    QCOMPARE(saved.size(), 2);
    QCOMPARE(TestSupport::fieldLines(saved.at(1)), TestSupport::fieldLines(saved.at(0)));
    QCOMPARE(V::MC_Custom_Id, (QList<int>{778, 9000, 9001}));
}

// The test class is declared in a .cpp with Q_OBJECT, so the .moc include has to stay at the end
// for its slots to be known to QtTest.
QUELVA_TEST_MAIN(TestMcAddCustom)
#include "tst_mc_addcustom.moc"
