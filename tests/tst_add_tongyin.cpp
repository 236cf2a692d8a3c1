// The homophone item editor against the stand-in service: the typed words on
// the wire, the default targets and proposals of the found words, the taps on
// characters and proposals, the record handed over, the back steps, a failed
// search and a failed store, and a row run as an item of the homophone drill.
#include "Language/AddExamRecord.h"
#include "Language/Face/Face_L_Add_TongYin.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ExamItems.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

// Positions on step 2 are counted from this height: the up button sits at 960 - 330 = 630, the
// confirm button at 960 - 220 = 740, and the list window is 960 - 360 = 600 high.
constexpr double ShowHeight = 960;
const QString Search = QStringLiteral("user.CG_SearchTongyin");

// One found word. In pinyin a comma moves on to the next character and a bar separates several
// readings of one character: "cháng|zhǎng,chéng" gives 长 two readings and 城 one.
struct Found
{
    QString ciyu, pinyin;
};
// Characters that share one reading, as a comma list. The editor draws further proposals from it
// after those taken from the other found words.
struct Group
{
    QString pinyin, options;
};

// Words such as 天&<地 would break the XML of the reply if they went in raw.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Items are written before groups. With both lists empty the reply is still a success, which is
// how the tests reach step 2 without rows.
StandInReply reply(const QList<Found> &items, const QList<Group> &groups = {})
{
    QString xml;
    for (const Found &item : items)
        xml += QStringLiteral("<item><ciyu>%1</ciyu><pinyin>%2</pinyin></item>")
                   .arg(escaped(item.ciyu), escaped(item.pinyin));
    for (const Group &group : groups)
        xml += QStringLiteral("<group><pinyin>%1</pinyin><options>%2</options></group>")
                   .arg(escaped(group.pinyin), escaped(group.options));
    return StandInReply::success(xml);
}

// 学习 (xué, xí) and 席子 (xí, zǐ) share xí; its group holds both targets.
StandInReply sharedReading()
{
    // There are two groups for xí on purpose: a row that went on to the second one would propose
    // 媳, which none of the expected lists for this reply contains.
    return reply({{QStringLiteral("学习"), QStringLiteral("xué,xí")}, {QStringLiteral("席子"), QStringLiteral("xí,zǐ")}},
                 {{QStringLiteral("xué"), QStringLiteral("学,穴")},
                  {QStringLiteral("xí"), QStringLiteral("习,席,息,惜,袭")},
                  {QStringLiteral("xí"), QStringLiteral("媳")}});
}

using Lists = QList<QStringList>;
using Ticks = QList<QList<int>>;

} // namespace

// Each test function gets its own stage and service from init(), but creates the editor itself
// through show(). From there search() leads to step 2, checkRow() compares what is shown with the
// editor's lists, and confirm() takes the record. The checking macros return from the function
// they stand in, so a failure inside a helper marks the test as failed while the caller carries
// on.
class TestAddTongYin : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opens();
    void refusesEmpty_data();
    void refusesEmpty();
    void typedWordsOnWire_data();
    void typedWordsOnWire();
    void rows_data();
    void rows();
    void listWindowAndScroll();
    void proposalTaps_data();
    void proposalTaps();
    void characterTaps_data();
    void characterTaps();
    void cellsShowPress_data();
    void cellsShowPress();
    void backSteps_data();
    void backSteps();
    void backToStep1SearchesAfresh();
    void searchFailure_data();
    void searchFailure();
    void storeFailureKeepsState();
    void storeSuccessLeaves();
    void rowRunsInDrill();

private:
    Face_L_Add_TongYin *show();
    // Sets the field directly, without going through the keyboard, so the keyboard's raise count
    // stays untouched.
    void type(const QString &text) { m_editor->inputField()->setText(text); }
    // Types, taps "下一步" and waits for step 2.
    void search(const QString &typed, const StandInReply &answer);
    // The status has to be back at 1 before a test presses the back key or cleanup() takes the
    // screens down, so search() waits here after reaching step 2.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, 10000); }
    // value() gives null for a row that does not exist, and the helpers built on it pass that null
    // on, so a missing row shows up as a failed check.
    DisplayObject *row(int i) const { return m_editor->arr_List_Item.value(i); }
    MovieClip *cell(int i, const QString &name) const
    {
        return row(i) ? row(i)->child<MovieClip>(name) : nullptr;
    }
    MovieClip *word(int i, int k) const { return cell(i, QStringLiteral("mc_Word%1").arg(k)); }
    // The clip is looked up under exactly this spelling; with another one the lookup finds
    // nothing.
    MovieClip *option(int i, int n) const { return cell(i, QStringLiteral("mc_Optins%1").arg(n)); }
    // The marker keeps a missing field apart from an empty one, so a comparison with an empty
    // string cannot pass by accident.
    static QString text(DisplayObject *cell)
    {
        const TextField *field = cell ? cell->child<TextField>(QStringLiteral("txt_Word")) : nullptr;
        return field ? field->text() : QStringLiteral("<missing>");
    }
    QString reading(int i) const
    {
        const TextField *field = row(i) ? row(i)->child<TextField>(QStringLiteral("txt_PinYin")) : nullptr;
        return field ? field->text() : QStringLiteral("<missing>");
    }
    // What row i shows: its characters with the target's frame, its reading,
    // its proposals with their frames.
    void checkRow(int i, const QString &words, int target, const QString &pinyin, const QStringList &options,
                  const QList<int> &ticks);
    // Taps "确定" and gives the record handed over.
    AddExamRecord confirm();

    TestKeyboard *m_keyboard = nullptr;
    // A QPointer turns null by itself once its object is deleted, so cleanup() can test m_drill,
    // which rowRunsInDrill() alone sets.
    QPointer<Face_L_Add_TongYin> m_editor;
    QPointer<Face_L_TongYin> m_drill;
    // Counts the FunAddExam events of the current test. init() resets it and confirm() expects it
    // to grow by exactly one.
    int m_handedOver = 0;
};

// Runs once for the whole class. When a check fails here, Qt Test runs none of the test functions.
void TestAddTongYin::initTestCase()
{
    const TestSupport::TestDevices devices = initScreens(TestSupport::Device::Keyboard);
    QVERIFY(devices.ok);
    m_keyboard = devices.keyboard;
    QVERIFY(m_keyboard);
}

void TestAddTongYin::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    QVERIFY(startService());
    // These are static values that outlive a test function, so they are set afresh each time.
    Var_Basic::User_Session = QStringLiteral("sess-ty");
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    m_handedOver = 0;
}

void TestAddTongYin::cleanup()
{
    // Nothing is torn down before the wait is over, and the service stops last, after the screens
    // that talk to it are gone.
    waitIdle();
    Show_Loading::FunRemove();
    if (m_drill)
        tearDownStage(m_drill);
    tearDownStage(m_editor);
    stopService();
}

Face_L_Add_TongYin *TestAddTongYin::show()
{
    m_editor = new Face_L_Add_TongYin;
    // Attached before FunShow(), so no event of the editor can be missed.
    m_editor->addEventListener(FaceEvent::FunAddExam, [this](Event &) { ++m_handedOver; });
    host(m_editor);
    m_editor->FunShow();
    return m_editor;
}

void TestAddTongYin::search(const QString &typed, const StandInReply &answer)
{
    // The answer has to be in place before the tap, since the tap sends the request. It is
    // scripted for one request, so each further search() brings its own.
    m_service->scriptOnce(Search, answer);
    type(typed);
    tap(m_editor->movie_NextBtn);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->currentStep(), 2, 10000);
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
}

// Walks every cell up to MaxCells, including those past the end of the word or the proposals,
// which must be hidden. A target at or beyond MaxCells has no cell to compare; rows() still covers
// it through the word in the record.
void TestAddTongYin::checkRow(int i, const QString &words, int target, const QString &pinyin,
                              const QStringList &options, const QList<int> &ticks)
{
    QVERIFY(row(i));
    QCOMPARE(row(i)->parentObject(), m_editor->listClip());
    QCOMPARE(row(i)->pos(), QPointF(0, i * Face_L_Add_TongYin::RowHeight));
    // Split with the drill's own function and not by QChar, because 笑😀 is two characters but three
    // QChars long.
    const QStringList characters = Face_L_TongYin::FunCharacters(words);
    for (int k = 0; k < Face_L_Add_TongYin::MaxCells; ++k) {
        QVERIFY(word(i, k));
        QCOMPARE(word(i, k)->isVisible(), k < characters.size());
        if (k >= characters.size())
            continue;
        QCOMPARE(text(word(i, k)), characters.at(k));
        // Frame 1 marks the target and frame 2 the other characters.
        QCOMPARE(word(i, k)->currentFrame(), k == target ? 1 : 2);
    }
    QCOMPARE(reading(i), pinyin);
    for (int n = 0; n < Face_L_Add_TongYin::MaxCells; ++n) {
        QVERIFY(option(i, n));
        QCOMPARE(option(i, n)->isVisible(), n < options.size());
        if (n >= options.size())
            continue;
        QCOMPARE(text(option(i, n)), options.at(n));
        // The ticks are frame numbers as well, 1 for ticked and 2 for unticked, so one list serves
        // for the picture here and for the editor's own state below.
        QCOMPARE(option(i, n)->currentFrame(), ticks.at(n));
    }
    QCOMPARE(m_editor->arr_Words_ChooseOptions.value(i), ticks);
}

AddExamRecord TestAddTongYin::confirm()
{
    const int before = m_handedOver;
    tap(m_editor->movie_YesBtn);
    // On failure QCOMPARE executes a plain return, which does not compile in a function that
    // returns a record; the lambda gives it a void function to leave. The count is read right
    // after the tap, so the handover has to happen within the tap itself.
    [&] { QCOMPARE(m_handedOver, before + 1); }();
    // Returned by value, so a record taken earlier can be compared with a later one or used after
    // the editor is gone.
    return *m_editor->obj_AddExam;
}

void TestAddTongYin::opens()
{
    show();
    QCOMPARE(m_editor->sprite_Top->str_Title_Name, QStringLiteral("添加同音字"));
    QCOMPARE(m_editor->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_editor->sprite_Top->str_Right_BtnName, QString());
    QVERIFY(m_editor->part(QStringLiteral("mc_Step1"))->isVisible());
    QVERIFY(!m_editor->part(QStringLiteral("mc_Step2"))->isVisible());
    QCOMPARE(m_editor->movie_NextBtn->pos(), QPointF(80, 190));
    QCOMPARE(m_editor->movie_NextBtn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("下一步"));
    QCOMPARE(m_editor->movie_UpBtn->pos(), QPointF(80, ShowHeight - 330));
    QCOMPARE(m_editor->movie_YesBtn->pos(), QPointF(80, ShowHeight - 220));
    QCOMPARE(m_editor->inputField()->text(), QString());
    // The keyboard is up for the input field as soon as the editor opens, without a tap on it.
    QCOMPARE(m_keyboard->raisedField(), m_editor->inputField());
}

void TestAddTongYin::refusesEmpty_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    // The ideographic blank counts as empty when it stands alone, although it does not separate
    // words, as typedWordsOnWire_data() shows.
    QTest::newRow("ideographic blank") << QStringLiteral("\u3000");
}

void TestAddTongYin::refusesEmpty()
{
    QFETCH(QString, typed);
    show();
    type(typed);
    tap(m_editor->movie_NextBtn);
    QCOMPARE(m_editor->tipsField()->text(), QStringLiteral("添加词语不能为空"));
    QVERIFY(!Show_Loading::isShown());
    // Gives a request sent by mistake the time to reach the service; an empty list straight after
    // the tap would prove little.
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(m_editor->currentStep(), 1);
    QCOMPARE(m_editor->inputField()->text(), typed);
}

// Each ordinary blank turns into one comma, with no trimming and no merging: two blanks leave an
// empty piece between two commas, and a trailing blank leaves a trailing comma.
void TestAddTongYin::typedWordsOnWire_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("query");  // the field, unescaped
    QTest::addColumn<QString>("onWire"); // after <ciyu>
    QTest::newRow("one blank cuts") << QStringLiteral("高兴 快乐") << QStringLiteral("高兴,快乐")
                                    << QStringLiteral("高兴,快乐");
    QTest::newRow("two blanks leave an empty piece") << QStringLiteral("高兴  快乐") << QStringLiteral("高兴,,快乐")
                                                     << QStringLiteral("高兴,,快乐");
    QTest::newRow("ideographic blank is no cut") << QStringLiteral("高兴\u3000快乐")
                                                 << QStringLiteral("高兴\u3000快乐") << QStringLiteral("高兴\u3000快乐");
    QTest::newRow("trailing blank") << QStringLiteral("学习 ") << QStringLiteral("学习,") << QStringLiteral("学习,");
    // The expected text stops before the closing bracket of <c>, because XML allows that character
    // both raw and escaped and the test should accept either.
    QTest::newRow("& and <") << QStringLiteral("A&B <c>") << QStringLiteral("A&B,<c>")
                             << QStringLiteral("A&amp;B,&lt;c");
    QTest::newRow("emoji") << QStringLiteral("笑😀") << QStringLiteral("笑😀") << QStringLiteral("笑😀");
}

void TestAddTongYin::typedWordsOnWire()
{
    QFETCH(QString, typed);
    QFETCH(QString, query);
    QFETCH(QString, onWire);
    show();
    // The delay holds the reply back long enough to see the loading display with its caption.
    m_service->scriptOnce(Search, reply({}).delayed(100));
    type(typed);
    tap(m_editor->movie_NextBtn);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("搜索词语..."));
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->currentStep(), 2, 10000);
    QVERIFY(!Show_Loading::isShown());

    const QList<RecordedRequest> sent = m_service->requests(Search);
    QCOMPARE(sent.size(), 1);
    // Compares the complete field list, so an additional field in the request would fail as well.
    QCOMPARE(sent.at(0).fields, (QList<QPair<QString, QString>>{{QStringLiteral("ciyu"), query}}));
    // The decoded field above cannot show how the text was escaped, so the raw request is searched
    // too. The match covers the start of the element and leaves its end open.
    QVERIFY2(sent.at(0).rawXml.contains(QStringLiteral("<ciyu>") + onWire),
             qPrintable(sent.at(0).rawXml));
}

// The expected values follow one rule. The target is the character whose reading occurs most often
// among the found words, the earlier one on a tie. Its proposals are the characters with that
// reading in the other words, then those of the first matching group, without the target and
// without repeats. The first three are ticked.
void TestAddTongYin::rows_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::addColumn<QStringList>("words");    // the rows' words, in order
    QTest::addColumn<QList<int>>("targets");   // per row the target position
    QTest::addColumn<QStringList>("readings"); // per row the target's reading
    QTest::addColumn<Lists>("proposals");
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QStringList>("stored");   // per row the item's word

    const QString xue = QStringLiteral("学习"), xi = QStringLiteral("席子");
    // Each proposes the other's character with xí, then the first xí group
    // without its target and what is already proposed.
    QTest::newRow("shared reading: p q and q s")
        << sharedReading() << QStringList{xue, xi} << QList<int>{1, 0}
        << QStringList{QStringLiteral("xí"), QStringLiteral("xí")}
        << Lists{{QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")},
                 {QStringLiteral("习"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")}}
        << Ticks{{1, 1, 1, 2}, {1, 1, 1, 2}} << QStringList{QStringLiteral("习"), QStringLiteral("席")};
    // rows() types 学习 first, yet 席子 heads the list because the reply does. Without a group, each
    // row has just the other word's character to propose.
    QTest::newRow("rows in reply order, not typed order")
        << reply({{xi, QStringLiteral("xí,zǐ")}, {xue, QStringLiteral("xué,xí")}}) << QStringList{xi, xue}
        << QList<int>{0, 1} << QStringList{QStringLiteral("xí"), QStringLiteral("xí")}
        << Lists{{QStringLiteral("习")}, {QStringLiteral("席")}} << Ticks{{1}, {1}}
        << QStringList{QStringLiteral("席"), QStringLiteral("习")};
    // 长 has cháng then zhǎng; zhǎng is shared with 生长.
    QTest::newRow("a later reading of a character")
        << reply({{QStringLiteral("长城"), QStringLiteral("cháng|zhǎng,chéng")},
                  {QStringLiteral("生长"), QStringLiteral("shēng,zhǎng")}})
        << QStringList{QStringLiteral("长城"), QStringLiteral("生长")} << QList<int>{0, 1}
        << QStringList{QStringLiteral("zhǎng"), QStringLiteral("zhǎng")} << Lists{{}, {}} << Ticks{{}, {}}
        << QStringList{QStringLiteral("长"), QStringLiteral("长")};
    // yī and wù both occur twice, so position 0 wins in each word, and 医 and 衣 propose each other.
    QTest::newRow("equal counts: the earlier position")
        << reply({{QStringLiteral("医务"), QStringLiteral("yī,wù")}, {QStringLiteral("衣物"), QStringLiteral("yī,wù")}})
        << QStringList{QStringLiteral("医务"), QStringLiteral("衣物")} << QList<int>{0, 0}
        << QStringList{QStringLiteral("yī"), QStringLiteral("yī")}
        << Lists{{QStringLiteral("衣")}, {QStringLiteral("医")}} << Ticks{{1}, {1}}
        << QStringList{QStringLiteral("医"), QStringLiteral("衣")};
    // nǐ, hǎo and hào occur once each, so 你 stays the target. The group for hǎo neither draws the
    // target to 好 nor supplies 郝, as it belongs to another reading.
    QTest::newRow("nothing shared, no group: first character, no proposal")
        << reply({{QStringLiteral("你好"), QStringLiteral("nǐ,hǎo|hào")}}, {{QStringLiteral("hǎo"), QStringLiteral("郝")}})
        << QStringList{QStringLiteral("你好")} << QList<int>{0} << QStringList{QStringLiteral("nǐ")} << Lists{{}}
        << Ticks{{}} << QStringList{QStringLiteral("你")};
    // 习 has xí in two found words: it is proposed once.
    QTest::newRow("a character proposed once")
        << reply({{xi, QStringLiteral("xí,zǐ")}, {xue, QStringLiteral("xué,xí")},
                  {QStringLiteral("习惯"), QStringLiteral("xí,guàn")}},
                 {{QStringLiteral("xí"), QStringLiteral("习,媳")}})
        << QStringList{xi, xue, QStringLiteral("习惯")} << QList<int>{0, 1, 0}
        << QStringList{QStringLiteral("xí"), QStringLiteral("xí"), QStringLiteral("xí")}
        << Lists{{QStringLiteral("习"), QStringLiteral("媳")},
                 {QStringLiteral("席"), QStringLiteral("媳")},
                 {QStringLiteral("席"), QStringLiteral("媳")}}
        << Ticks{{1, 1}, {1, 1}, {1, 1}} << QStringList{QStringLiteral("席"), QStringLiteral("习"), QStringLiteral("习")};
    // wǔ occurs twice and the other readings once, which puts the target at index 4. The record
    // must name 五 even if the row has no cell for it.
    QTest::newRow("target past the fourth character")
        << reply({{QStringLiteral("一二三四五"), QStringLiteral("yī,èr,sān,sì,wǔ")},
                  {QStringLiteral("舞蹈"), QStringLiteral("wǔ,dǎo")}})
        << QStringList{QStringLiteral("一二三四五"), QStringLiteral("舞蹈")} << QList<int>{4, 0}
        << QStringList{QStringLiteral("wǔ"), QStringLiteral("wǔ")}
        << Lists{{QStringLiteral("舞")}, {QStringLiteral("五")}} << Ticks{{1}, {1}}
        << QStringList{QStringLiteral("五"), QStringLiteral("舞")};
    // A group alone makes no row. The editor still moves to step 2 and confirms a record of zero
    // items.
    QTest::newRow("no items: no rows") << reply({}, {{QStringLiteral("xí"), QStringLiteral("习")}}) << QStringList()
                                       << QList<int>() << QStringList() << Lists() << Ticks() << QStringList();
    // Uneven lists: a reading text past the last character names nothing, a
    // word without readings has no target, empty options are no characters.
    QTest::newRow("more readings than characters")
        << reply({{QStringLiteral("人"), QStringLiteral("rén,mín")}, {QStringLiteral("民"), QStringLiteral("mín")}})
        << QStringList{QStringLiteral("人"), QStringLiteral("民")} << QList<int>{0, 0}
        << QStringList{QStringLiteral("rén"), QStringLiteral("mín")} << Lists{{}, {}} << Ticks{{}, {}}
        << QStringList{QStringLiteral("人"), QStringLiteral("民")};
    // Three items give one row: 好 has no reading and the third item has no word. 大家 has a reading
    // for its first character alone, and the stray commas around 达 add no empty proposals.
    QTest::newRow("word without readings gets no row")
        << reply({{QStringLiteral("好"), QString()}, {QStringLiteral("大家"), QStringLiteral("dà")},
                  {QString(), QStringLiteral("xí")}},
                 {{QStringLiteral("dà"), QStringLiteral(",,达,")}})
        << QStringList{QStringLiteral("大家")} << QList<int>{0} << QStringList{QStringLiteral("dà")}
        << Lists{{QStringLiteral("达")}} << Ticks{{1}} << QStringList{QStringLiteral("大")};
    // The empty pieces in "tiān,,,dì" keep the places of & and <, so that dì still belongs to 地.
    // In a group, & is a proposal like any other character.
    QTest::newRow("& < and emoji shown as typed")
        << reply({{QStringLiteral("天&<地"), QStringLiteral("tiān,,,dì")}, {QStringLiteral("笑😀"), QStringLiteral("xiào")}},
                 {{QStringLiteral("tiān"), QStringLiteral("&,添")}})
        << QStringList{QStringLiteral("天&<地"), QStringLiteral("笑😀")} << QList<int>{0, 0}
        << QStringList{QStringLiteral("tiān"), QStringLiteral("xiào")}
        << Lists{{QStringLiteral("&"), QStringLiteral("添")}, {}} << Ticks{{1, 1}, {}}
        << QStringList{QStringLiteral("天"), QStringLiteral("笑")};
}

void TestAddTongYin::rows()
{
    QFETCH(StandInReply, answer);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, targets);
    QFETCH(QStringList, readings);
    QFETCH(Lists, proposals);
    QFETCH(Ticks, ticks);
    QFETCH(QStringList, stored);
    show();
    // The typed words are the same for every data row; the reply alone decides which rows appear.
    search(QStringLiteral("学习 席子"), answer);
    QVERIFY(!m_editor->part(QStringLiteral("mc_Step1"))->isVisible());
    QVERIFY(m_editor->part(QStringLiteral("mc_Step2"))->isVisible());
    QCOMPARE(m_editor->int_HasShow_List, 1);
    QCOMPARE(m_editor->arr_List_Item.size(), words.size());
    for (int i = 0; i < words.size(); ++i)
        checkRow(i, words.at(i), targets.at(i), readings.at(i), proposals.at(i), ticks.at(i));

    const AddExamRecord record = confirm();
    QCOMPARE(record.addexamnum, int(words.size()));
    QCOMPARE(record.addexamword, stored);
    QCOMPARE(record.addexamwords, words);
    QCOMPARE(record.addexampinyin, readings);
    QCOMPARE(record.addexamoptions.size(), words.size());
    for (int i = 0; i < words.size(); ++i) {
        // Options are the ticked proposals in their order.
        QStringList ticked;
        for (int n = 0; n < proposals.at(i).size(); ++n) {
            if (ticks.at(i).at(n) == 1)
                ticked << proposals.at(i).at(n);
        }
        QCOMPARE(record.addexamoptions.at(i), ticked);
        QCOMPARE(record.addexamoptionsnum.at(i), int(ticked.size()));
        // The target must not turn up among its own wrong choices, or the drill would offer the
        // right answer twice.
        QVERIFY2(!record.addexamoptions.at(i).contains(record.addexamword.at(i)), qPrintable(record.addexamword.at(i)));
        // Works on a copy because removeDuplicates() changes the list. It returns how many entries
        // it removed, so 0 means there were no repeats.
        QStringList once = record.addexamoptions.at(i);
        QCOMPARE(once.removeDuplicates(), 0);
        QVERIFY(Face_L_TongYin::FunCharacters(record.addexamwords.at(i)).contains(record.addexamword.at(i)));
    }
    // The editor stays on step 2 while the rows are stored.
    QCOMPARE(m_editor->currentStep(), 2);
    QCOMPARE(m_events, QStringList());
}

void TestAddTongYin::listWindowAndScroll()
{
    QList<Found> many;
    // The same word twelve times: equal items are not merged but get a row each. At 91 per row
    // that makes 1092, well over the window of 600, so the list has to be draggable.
    for (int i = 0; i < 12; ++i)
        many.append({QStringLiteral("学习"), QStringLiteral("xué,xí")});
    show();
    search(QStringLiteral("学习"), reply(many));
    QCOMPARE(m_editor->arr_List_Item.size(), 12);
    QCOMPARE(m_editor->num_ListShow_Height, 12 * 91.0);
    QCOMPARE(m_editor->listClip()->childByName(QStringLiteral("mc_Back"))->height(), 12 * 91.0);
    QCOMPARE(m_editor->listMask()->height(), ShowHeight - 360);
    QCOMPARE(m_editor->listClip()->y(), m_editor->listMask()->y());
    // The scroller exists while the list is shown; backSteps() checks that it is gone after the
    // return to step 1.
    QVERIFY(m_editor->move_List);
    // The last row lies below the window until the list is dragged.
    QCOMPARE(row(11)->y(), 11 * 91.0);
}

// The taps go to row 0 of sharedReading(), which starts as 1, 1, 1, 2. No more than three
// proposals can be ticked at once.
void TestAddTongYin::proposalTaps_data()
{
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QList<int>>("ticks");
    QTest::newRow("untick the first") << QList<int>{0} << QList<int>{2, 1, 1, 2};
    QTest::newRow("untick and tick again") << QList<int>{0, 0} << QList<int>{1, 1, 1, 2};
    // With three already ticked, ticking the fourth makes the last of the others give way: 1, 1,
    // 1, 2 becomes 1, 1, 2, 1.
    QTest::newRow("the fourth unticks the third") << QList<int>{3} << QList<int>{1, 1, 2, 1};
    QTest::newRow("the third back unticks the fourth") << QList<int>{3, 2} << QList<int>{1, 1, 1, 2};
    // The first two taps leave one tick, so the fourth finds room and nothing is unticked for it.
    QTest::newRow("untick two, tick the fourth") << QList<int>{1, 2, 3} << QList<int>{1, 2, 2, 1};
    QTest::newRow("none ticked") << QList<int>{0, 1, 2} << QList<int>{2, 2, 2, 2};
}

void TestAddTongYin::proposalTaps()
{
    QFETCH(QList<int>, taps);
    QFETCH(QList<int>, ticks);
    const QStringList offered{QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")};
    show();
    search(QStringLiteral("学习 席子"), sharedReading());
    for (int n : taps)
        tap(option(0, n));
    checkRow(0, QStringLiteral("学习"), 1, QStringLiteral("xí"), offered, ticks);
    // Guards the data table itself: an expected result with more than three ticks would break the
    // rule under test.
    QVERIFY(ticks.count(1) <= 3);
    // The other row keeps its ticks.
    QCOMPARE(m_editor->arr_Words_ChooseOptions.value(1), (QList<int>{1, 1, 1, 2}));
    // The record lists the ticked proposals in the order shown, whatever the order of the taps.
    QStringList ticked;
    for (int n = 0; n < 4; ++n) {
        if (ticks.at(n) == 1)
            ticked << offered.at(n);
    }
    const AddExamRecord record = confirm();
    QCOMPARE(record.addexamoptions.value(0), ticked);
    QCOMPARE(record.addexamoptionsnum.value(0), int(ticked.size()));
}

// In the 长城 reply the row opens on 长 with zhǎng, the reading shared with 生长. A tap chooses a
// character by its first reading instead and rebuilds proposals and ticks from that.
void TestAddTongYin::characterTaps_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::addColumn<QList<int>>("optionTaps"); // before the character tap
    QTest::addColumn<int>("tapped");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QStringList>("proposals");
    QTest::addColumn<QString>("stored");
    const StandInReply chang = reply({{QStringLiteral("长城"), QStringLiteral("cháng|zhǎng,chéng")},
                                      {QStringLiteral("生长"), QStringLiteral("shēng,zhǎng")}},
                                     {{QStringLiteral("chéng"), QStringLiteral("成,城,程")},
                                      {QStringLiteral("cháng"), QStringLiteral("常,尝,肠")}});
    // The group for chéng is 成, 城, 程; 城 is now the target and drops out, leaving two proposals,
    // both ticked.
    QTest::newRow("another character, its first reading")
        << chang << QList<int>() << 1 << 1 << QStringLiteral("chéng")
        << QStringList{QStringLiteral("成"), QStringLiteral("程")} << QStringLiteral("城");
    // Tapping the current target is not ignored: its reading changes from zhǎng to cháng, and the
    // group for cháng supplies the proposals.
    QTest::newRow("the target again: its first reading")
        << chang << QList<int>() << 0 << 0 << QStringLiteral("cháng")
        << QStringList{QStringLiteral("常"), QStringLiteral("尝"), QStringLiteral("肠")} << QStringLiteral("长");
    // The two option taps leave 2, 1, 1, 1. Tapping the target then restores the default of 1, 1,
    // 1, 2.
    QTest::newRow("earlier ticks dropped")
        << sharedReading() << QList<int>{0, 3} << 1 << 1 << QStringLiteral("xí")
        << QStringList{QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")}
        << QStringLiteral("习");
    // 家 has no reading in the reply, so the target stays on 大 and no proposals are built.
    QTest::newRow("a character without a reading changes nothing")
        << reply({{QStringLiteral("大家"), QStringLiteral("dà")}}) << QList<int>() << 1 << 0 << QStringLiteral("dà")
        << QStringList() << QStringLiteral("大");
}

void TestAddTongYin::characterTaps()
{
    QFETCH(StandInReply, answer);
    QFETCH(QList<int>, optionTaps);
    QFETCH(int, tapped);
    QFETCH(int, target);
    QFETCH(QString, pinyin);
    QFETCH(QStringList, proposals);
    QFETCH(QString, stored);
    show();
    search(QStringLiteral("词"), answer);
    for (int n : optionTaps)
        tap(option(0, n));
    tap(word(0, tapped));
    // After a character tap the ticks are the defaults again, so they follow from the position
    // alone: the first three are on, the rest off.
    QList<int> ticks;
    for (int n = 0; n < proposals.size(); ++n)
        ticks << (n < 3 ? 1 : 2);
    checkRow(0, m_editor->arr_Words.value(0), target, pinyin, proposals, ticks);
    const AddExamRecord record = confirm();
    QCOMPARE(record.addexamword.value(0), stored);
    QCOMPARE(record.addexampinyin.value(0), pinyin);
    // mid() takes what there is when fewer than three proposals exist, so the shorter lists need
    // no case of their own.
    QCOMPARE(record.addexamoptions.value(0), proposals.mid(0, 3));
}

void TestAddTongYin::cellsShowPress_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("character") << QStringLiteral("mc_Word0");
    QTest::newRow("proposal") << QStringLiteral("mc_Optins0");
}

void TestAddTongYin::cellsShowPress()
{
    QFETCH(QString, name);
    show();
    search(QStringLiteral("学习 席子"), sharedReading());
    MovieClip *pressed = cell(0, name);
    QVERIFY(pressed);
    DisplayObject *shade = pressed->childByName(QStringLiteral("mc_Press"));
    QVERIFY(shade);
    QVERIFY(!shade->isVisible());
    // The pointer works in stage coordinates, so the middle of the cell is converted from the
    // cell's own.
    const QPointF at = pressed->localToStage(pressed->bounds().center());
    m_stage->pointerDown(at);
    QVERIFY(shade->isVisible());
    // Released away from it: no tap, nothing changed.
    m_stage->pointerUp(QPointF(5, ShowHeight - 5));
    QVERIFY(!shade->isVisible());
    checkRow(0, QStringLiteral("学习"), 1, QStringLiteral("xí"),
             {QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")}, {1, 1, 1, 2});
}

// Step 1 is left by the key or the arrow. Step 2 also has its own button, which gets a single data
// row because step 1 does not offer that way back.
void TestAddTongYin::backSteps_data()
{
    QTest::addColumn<bool>("fromStep2");
    QTest::addColumn<QString>("by");
    for (const QString &by : {QStringLiteral("key"), QStringLiteral("arrow")}) {
        QTest::addRow("step 1 by %s", qPrintable(by)) << false << by;
        QTest::addRow("step 2 by %s", qPrintable(by)) << true << by;
    }
    QTest::newRow("step 2 by 上一步") << true << QStringLiteral("up");
}

void TestAddTongYin::backSteps()
{
    QFETCH(bool, fromStep2);
    QFETCH(QString, by);
    show();
    if (fromStep2)
        search(QStringLiteral("学习 席子"), sharedReading());
    else
        type(QStringLiteral("学习 席子"));
    // Read before the back step, since opening the editor has already raised the keyboard; the
    // return to step 1 must add exactly one more.
    const int raised = m_keyboard->raiseCount();
    if (by == QStringLiteral("key"))
        m_key->press();
    else if (by == QStringLiteral("arrow"))
        tap(m_editor->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    else
        tap(m_editor->movie_UpBtn);
    // From step 1 there is no earlier step, so the same action leaves the editor and the checks on
    // step 2 do not apply.
    if (!fromStep2) {
        QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
        return;
    }
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_editor->currentStep(), 1);
    QVERIFY(m_editor->part(QStringLiteral("mc_Step1"))->isVisible());
    QVERIFY(!m_editor->part(QStringLiteral("mc_Step2"))->isVisible());
    QCOMPARE(m_editor->inputField()->text(), QStringLiteral("学习 席子"));
    QCOMPARE(m_keyboard->raiseCount(), raised + 1);
    QCOMPARE(m_keyboard->raisedField(), m_editor->inputField());
    QCOMPARE(m_editor->int_HasShow_List, 0);
    QVERIFY(m_editor->arr_List_Item.isEmpty());
    QCOMPARE(m_editor->listClip()->children().size(), 1); // its background alone
    QVERIFY(!m_editor->move_List);
    QCOMPARE(m_handedOver, 0);
    // The next back step leaves.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

// Both rows are altered before going back, one by a tick and one by its target, so anything
// carried over into the second search would show.
void TestAddTongYin::backToStep1SearchesAfresh()
{
    show();
    search(QStringLiteral("学习 席子"), sharedReading());
    tap(option(0, 0));
    tap(word(1, 1));
    tap(m_editor->movie_UpBtn);
    search(QStringLiteral("学习 席子"), sharedReading());
    // The same words are searched again by a second request, not answered from the first reply.
    QCOMPARE(m_service->requests(Search).size(), 2);
    // Targets and ticks worked out anew.
    checkRow(0, QStringLiteral("学习"), 1, QStringLiteral("xí"),
             {QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")}, {1, 1, 1, 2});
    checkRow(1, QStringLiteral("席子"), 0, QStringLiteral("xí"),
             {QStringLiteral("习"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")}, {1, 1, 1, 2});
    // The background and two rows make three; rows left over from the first search would make it
    // five.
    QCOMPARE(m_editor->listClip()->children().size(), 3);
}

// A refusal, an unreadable reply and a lost connection must all end alike: the tip is shown, the
// editor stays on step 1 and the typed text is kept.
void TestAddTongYin::searchFailure_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
}

void TestAddTongYin::searchFailure()
{
    QFETCH(StandInReply, answer);
    show();
    m_service->script(Search, answer);
    type(QStringLiteral("学习"));
    tap(m_editor->movie_NextBtn);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->tipsField()->text(), QStringLiteral("搜索失败"), 10000);
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_editor->currentStep(), 1);
    QVERIFY(m_editor->part(QStringLiteral("mc_Step1"))->isVisible());
    QCOMPARE(m_editor->int_HasShow_List, 0);
    QCOMPARE(m_editor->inputField()->text(), QStringLiteral("学习"));
    QCOMPARE(m_events, QStringList());
    // The next tap clears the tip and searches again.
    m_service->script(Search, sharedReading().delayed(100));
    tap(m_editor->movie_NextBtn);
    // Read straight after the tap, while the delayed reply is still out, so it is the tap that
    // clears the tip and not the later success.
    QCOMPARE(m_editor->tipsField()->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->currentStep(), 2, 10000);
    QCOMPARE(m_editor->arr_List_Item.size(), 2);
}

void TestAddTongYin::storeFailureKeepsState()
{
    show();
    search(QStringLiteral("学习 席子"), sharedReading());
    // The fourth proposal displaces the third, so row 0 stands at 1, 1, 2, 1. This and the target
    // moved in row 1 differ from the defaults, which is what lets the test tell kept state from
    // rebuilt state.
    tap(option(0, 3));
    tap(word(1, 1));
    const AddExamRecord first = confirm();
    // The test plays the part of whoever stores the record and reports the failure to the editor
    // directly.
    m_editor->FunAddExamFailure();
    Face_Tips *dialog = shownTips(m_editor);
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, QStringLiteral("添加题目失败"));
    QCOMPARE(dialog->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    pressTipsButton(dialog, 0);
    QVERIFY(!shownTips(m_editor));
    QCOMPARE(m_editor->currentStep(), 2);
    checkRow(0, QStringLiteral("学习"), 1, QStringLiteral("xí"),
             {QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("惜"), QStringLiteral("袭")}, {1, 1, 2, 1});
    // The tap moved the target to 子. Its reading zǐ is shared with no other word and has no group,
    // so the row keeps neither proposals nor ticks.
    checkRow(1, QStringLiteral("席子"), 1, QStringLiteral("zǐ"), {}, {});
    // Confirming again hands the same rows over.
    const AddExamRecord again = confirm();
    QCOMPARE(again.addexamnum, 2);
    QCOMPARE(again.addexamword, first.addexamword);
    QCOMPARE(again.addexamoptions, first.addexamoptions);
    QCOMPARE(again.addexamword, (QStringList{QStringLiteral("习"), QStringLiteral("子")}));
    QCOMPARE(again.addexamoptions.value(0),
             (QStringList{QStringLiteral("席"), QStringLiteral("息"), QStringLiteral("袭")}));
    // The back key is the editor's again: back to step 1.
    m_key->press();
    // With the dialog closed the key steps back once, and no exit event is sent.
    QCOMPARE(m_editor->currentStep(), 1);
    QCOMPARE(m_events, QStringList());
}

void TestAddTongYin::storeSuccessLeaves()
{
    show();
    search(QStringLiteral("学习"), reply({}));
    const AddExamRecord record = confirm();
    // Confirming with no rows is allowed and hands over an empty record. The editor leaves only
    // when it is told that the store succeeded.
    QCOMPARE(record.addexamnum, 0);
    QVERIFY(record.addexamword.isEmpty());
    m_editor->FunAddExamSuccess();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

// The drill reads the row as an item: the target's box blank with its
// reading, the target among the choices with the ticked proposals.
void TestAddTongYin::rowRunsInDrill()
{
    show();
    search(QStringLiteral("学习 席子"), sharedReading());
    // Unticks 息, which leaves 席 and 惜 as the choices that go into the record.
    tap(option(0, 1));
    const AddExamRecord record = confirm();
    // The editor goes before the stage is set up again for the drill. The record is a copy, so it
    // stays usable.
    tearDownStage(m_editor);
    setUpStage(ShowHeight);
    // Fills the exam data and the drill's type before the screen is created, so the drill finds
    // the item in place when it is shown.
    TestSupport::fillExam(0, {{record.addexamword.at(0), record.addexamwords.at(0), record.addexampinyin.at(0),
                               record.addexamoptions.at(0)}});
    Var_Language::L_TongYin_DoType = 0;
    m_drill = showScreen(new Face_L_TongYin);
    // Type 0 is a box showing its character and type 1 is the blank one: 学 stays visible, while
    // the box of 习 shows its reading xí and no character.
    QCOMPARE(m_drill->arr_ShowBox_Type, (QList<int>{0, 1}));
    const auto boxText = [this](int box, const QString &path) {
        return qobject_cast<TextField *>(m_drill->arr_ShowBox_Movie.value(box)->findByPath(path))->text();
    };
    QCOMPARE(boxText(0, QStringLiteral("mc_Show.txt_Word")), QStringLiteral("学"));
    QCOMPARE(boxText(1, QStringLiteral("mc_Show.txt_Word")), QString());
    QCOMPARE(boxText(1, QStringLiteral("mc_Show.txt_Pinyin")), QStringLiteral("xí"));
    QStringList offered = m_drill->arr_Options;
    // Both lists are sorted so that the comparison does not depend on the order in which the drill
    // offers its choices.
    offered.sort();
    QStringList expected{QStringLiteral("习"), QStringLiteral("席"), QStringLiteral("惜")};
    expected.sort();
    QCOMPARE(offered, expected);
    // Uses the drill's own unsorted list, because int_Answer is an index into that one.
    QCOMPARE(m_drill->arr_Options.value(m_drill->int_Answer), QStringLiteral("习"));
}

QUELVA_TEST_MAIN(TestAddTongYin)
#include "tst_add_tongyin.moc"
