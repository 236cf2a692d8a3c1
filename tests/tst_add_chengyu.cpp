// The idiom item editor against the stand-in service: the typed idiom's
// checks, the pattern rows with their blanks and boxes, picking within the
// service's limit and the tip box's two seconds, the panel of other idioms,
// the one item it hands over (as the idiom drill reads it), the back step
// from each state, failed searches and stores, and replies it cannot list.
#include "Language/ChengYuItem.h"
#include "Language/Face/Face_L_Add_ChengYu.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

// The layout checks build on this height: the list mask must come out at 960 - 360 = 600 and the
// back of the idioms panel at 960 - 80 = 880.
constexpr double ScreenHeight = 960;
const QString SearchTag = QStringLiteral("user.DX_SearchIdiom");
// One blanked character is shown as two full-width spaces, so it takes twice the room of a visible
// one. The box positions in rowsShowBlanksAndBoxes count on this width.
const QString Blank = QStringLiteral("\u3000\u3000");

// One pattern of a search reply. Here pinyin holds no reading but the 0-based positions of the
// blanked characters, one digit each, and word holds the characters found there: for 一心一意, "13"
// goes with 心意.
struct Pattern
{
    QString word;
    QString pinyin;
    // Whole idioms, not fillings; the editor takes the characters at the blanked positions out of
    // them.
    QStringList others;
};

// An idiom search reply; limit is put in as given, none when null.
StandInReply idiomReply(const QString &limit, const QList<Pattern> &patterns)
{
    // A null limit leaves the limitcnt element out, while any other text goes in unchecked, so a
    // test can send a limit that is no number.
    QString xml;
    if (!limit.isNull())
        xml += QStringLiteral("<limitcnt>%1</limitcnt>").arg(limit);
    for (const Pattern &p : patterns) {
        // The texts go into the XML unescaped, so a pattern with & or < in it would make the reply
        // malformed. Tests that type such characters send a reply without patterns.
        xml += QStringLiteral("<item><word>%1</word><pinyin>%2</pinyin>").arg(p.word, p.pinyin);
        for (const QString &other : p.others)
            xml += QStringLiteral("<other>%1</other>").arg(other);
        xml += QStringLiteral("</item>");
    }
    return StandInReply::success(xml);
}

// n other idioms of 一心一意's pattern 1 3, each its own filling.
QStringList others(int n)
{
    // Twelve characters, so up to twelve idioms differ: k = 0 gives 一甲一乙 and k = 11 wraps round to
    // 一丑一甲. A thirteenth would repeat the first.
    static const QString seconds = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑");
    QStringList list;
    for (int k = 0; k < n; ++k)
        list << QStringLiteral("一%1一%2").arg(seconds.at(k % seconds.size()), seconds.at((k + 1) % seconds.size()));
    return list;
}

// Patterns with these counts of other idioms, all of 一心一意.
QList<Pattern> withCounts(const QList<int> &counts)
{
    // The pattern at index p gets the places at index p modulo 4, so a fifth count would repeat
    // "13". Counts {0, 3, 4} give 心意 at 13, 一心 at 01 and 一意 at 23, with 0, 3 and 4 other idioms.
    static const QStringList places = {QStringLiteral("13"), QStringLiteral("01"), QStringLiteral("23"),
                                       QStringLiteral("02")};
    QList<Pattern> patterns;
    const QString idiom = QStringLiteral("一心一意");
    for (int p = 0; p < counts.size(); ++p) {
        const QString place = places.at(p % places.size());
        QString own;
        for (const QChar digit : place)
            own += idiom.at(digit.digitValue());
        // The other idioms are made for the places 1 and 3 whatever the pattern's own places are.
        // That is enough here, since the tests using these patterns look at how many there are.
        patterns.append({own, place, others(counts.at(p))});
    }
    return patterns;
}

} // namespace

// Lets a list of counts be a column type in firstPick_data and picking_data.
Q_DECLARE_METATYPE(QList<int>)

class TestAddChengYu : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checksInput_data();
    void checksInput();
    void rowsShowBlanksAndBoxes();
    void handsOverOneItem();
    void firstPick_data();
    void firstPick();
    void picking_data();
    void picking();
    void tipBoxRestarts();
    void otherIdiomsPanel();
    void panelOfPatternWithoutOthers();
    void backSteps();
    void searchFails_data();
    void searchFails();
    void storeFailureKeepsState();
    void searchAgainReplaces();
    void unlistedPatterns_data();
    void unlistedPatterns();

private:
    void typeAndSearch(const QString &typed);
    void search(const QString &typed, const StandInReply &reply);
    DisplayObject *row(int p) const;
    QString rowText(int p) const;
    int chooseFrame(int p) const;
    MovieClip *tipsBox() const;
    DisplayObject *panel() const;
    void confirm();

    QPointer<Face_L_Add_ChengYu> m_view;
    // Counts the FunAddExam events of the current test; init sets it back to 0. A refused confirm
    // shows as an unchanged count.
    int m_handedOver = 0;
};

void TestAddChengYu::initTestCase()
{
    // The clock lets tipBoxRestarts move time forward by exact amounts instead of waiting out the
    // tip box's two seconds.
    initScreens(TestSupport::Device::Clock | TestSupport::Device::Keyboard);
}

void TestAddChengYu::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    m_handedOver = 0;
    m_view = showScreen(new Face_L_Add_ChengYu);
    // The test takes the place of the editor's owner: it counts the hand-over and stores nothing.
    // Success or failure is reported by calling FunAddExamSuccess or FunAddExamFailure by hand.
    m_view->addEventListener(FaceEvent::FunAddExam, [this](Event &) { ++m_handedOver; });
}

void TestAddChengYu::cleanup()
{
    // The order matters: the overlay and the open exchanges must end while the view and the
    // service still exist, or a late reply would arrive during or after the teardown.
    QTRY_VERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    stopService();
}

// Returns right after the tap, with the search still running or a tip already shown, so that
// checksInput can look at both states. Tests that need the rows use search instead.
void TestAddChengYu::typeAndSearch(const QString &typed)
{
    TextField *input = m_view->inputField();
    QVERIFY(input);
    // The field keeps its text after a step back, so without this a second search would add to the
    // earlier idiom instead of replacing it.
    input->setText(QString());
    input->setFocus();
    TestSupport::typeText(input, typed);
    tap(m_view->movie_NextBtn);
}

// Takes the editor from step 1 to a listed reply. The reply is set before the tap so that it is
// ready for the request. A failed check leaves this helper but not the calling test, whose later
// checks may then fail for want of rows.
void TestAddChengYu::search(const QString &typed, const StandInReply &reply)
{
    m_service->scriptOnce(SearchTag, reply);
    typeAndSearch(typed);
    QTRY_VERIFY(!Show_Loading::isShown());
    QCOMPARE(m_view->currentStep(), 2);
}

DisplayObject *TestAddChengYu::row(int p) const
{
    // An index past the list gives null instead of an assertion; rowText and chooseFrame turn that
    // into a value that a failed comparison can print.
    return m_view->arr_List_Item.value(p);
}

QString TestAddChengYu::rowText(int p) const
{
    const auto *field = row(p) ? row(p)->child<TextField>(QStringLiteral("txt_Words")) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

int TestAddChengYu::chooseFrame(int p) const
{
    const auto *mark = row(p) ? row(p)->child<MovieClip>(QStringLiteral("mc_Choose")) : nullptr;
    // Frame 1 marks the picked row and frame 2 a row that is not picked; -1 stands for a missing
    // row or mark.
    return mark ? mark->currentFrame() : -1;
}

MovieClip *TestAddChengYu::tipsBox() const
{
    return m_view->part<MovieClip>(QStringLiteral("mc_Step2.mc_Show.mc_TipsBox"));
}

DisplayObject *TestAddChengYu::panel() const
{
    return m_view->part(QStringLiteral("mc_Step2.mc_OtherAnswer"));
}

void TestAddChengYu::confirm()
{
    // No wait is needed: the editor fills its record and sends the event during the tap, so the
    // callers check both straight afterwards.
    tap(m_view->movie_YesBtn);
}

void TestAddChengYu::checksInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip"); // empty: searched as typed

    QTest::newRow("empty") << QString() << QStringLiteral("添加成语不能为空");
    QTest::newRow("three characters") << QStringLiteral("一心一") << QStringLiteral("添加成语不能小于四个字");
    // The blank counts as a character, which makes three, still one short of four.
    QTest::newRow("three with a blank") << QStringLiteral("一 心") << QStringLiteral("添加成语不能小于四个字");
    QTest::newRow("four characters") << QStringLiteral("一心一意") << QString();
    QTest::newRow("blanks count") << QStringLiteral("一心 意") << QString();
    QTest::newRow("markup characters") << QStringLiteral("&<一>") << QString();
    // Length is counted in UTF-16 units. An emoji outside the basic plane takes two, so two of
    // them reach the minimum of four.
    QTest::newRow("two emoji are four units") << QStringLiteral("😀😀") << QString();
    // Twelve characters: the check has a lower bound, and a text of this length still passes it.
    QTest::newRow("long") << QStringLiteral("一二三四五六七八九十百千") << QString();
}

void TestAddChengYu::checksInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    // A reply without patterns still opens step 2, so the accepted inputs need no patterns that
    // fit them.
    m_service->script(SearchTag, idiomReply(QStringLiteral("3"), {}));
    typeAndSearch(typed);
    if (!tip.isEmpty()) {
        QCOMPARE(m_view->tipsField()->text(), tip);
        QCOMPARE(m_view->currentStep(), 1);
        QVERIFY(!Show_Loading::isShown());
        // A refused input must stop before the network, not merely show its tip.
        QVERIFY(m_service->requests(SearchTag).isEmpty());
        return;
    }
    // Checked without a retry, as the overlay has to be up by the time the tap returns.
    QCOMPARE(Show_Loading::caption(), QStringLiteral("搜索词语..."));
    QTRY_COMPARE(m_view->currentStep(), 2);
    const QList<RecordedRequest> sent = m_service->requests(SearchTag);
    QCOMPARE(sent.size(), 1);
    // The field is compared after decoding, so & and < must have been escaped on the way out to
    // arrive as they were typed.
    QCOMPARE(TestSupport::field(sent.first(), QStringLiteral("ciyu")), typed);
    QCOMPARE(TestSupport::field(sent.first(), QStringLiteral("uid")), QStringLiteral("<missing>"));
}

void TestAddChengYu::rowsShowBlanksAndBoxes()
{
    search(QStringLiteral("一心一意"),
           idiomReply(QStringLiteral("3"), {{QStringLiteral("心意"), QStringLiteral("13"), others(2)},
                                            {QStringLiteral("一心"), QStringLiteral("01"), {}},
                                            {QStringLiteral("意"), QStringLiteral("3"), {}}}));
    // The one-blank pattern is not listed.
    QCOMPARE(m_view->arr_List_Item.size(), 2);
    QCOMPARE(rowText(0), QStringLiteral("一") + Blank + QStringLiteral("一") + Blank);
    QCOMPARE(rowText(1), Blank + Blank + QStringLiteral("一意"));
    // Box positions from the left edge of the text. The factor of 36.1 counts the full-width
    // places left of the blank's middle. In row 0 the blanks fill places 1 to 2 and 4 to 5, with
    // middles at 2 and 5; in row 1 they fill 0 to 1 and 2 to 3, with middles at 1 and 3.
    const struct
    {
        int row;
        double box0;
        double box1;
        QString word0;
        QString word1;
    } expected[] = {{0, 2 + 36.1 * 2, 2 + 36.1 * 5, QStringLiteral("心"), QStringLiteral("意")},
                    {1, 2 + 36.1 * 1, 2 + 36.1 * 3, QStringLiteral("一"), QStringLiteral("心")}};
    for (const auto &e : expected) {
        DisplayObject *r = row(e.row);
        QVERIFY(r);
        QCOMPARE(r->y(), 90.0 * e.row);
        // Boxes and text field share the row as parent, so the field's own offset has to come off
        // before the comparison.
        const double left = r->child<TextField>(QStringLiteral("txt_Words"))->x();
        DisplayObject *box0 = r->childByName(QStringLiteral("mc_Word0"));
        DisplayObject *box1 = r->childByName(QStringLiteral("mc_Word1"));
        QVERIFY(box0 && box1);
        QVERIFY(qFuzzyCompare(box0->x() - left, e.box0));
        QVERIFY(qFuzzyCompare(box1->x() - left, e.box1));
        QCOMPARE(box0->child<TextField>(QStringLiteral("txt_Word"))->text(), e.word0);
        QCOMPARE(box1->child<TextField>(QStringLiteral("txt_Word"))->text(), e.word1);
    }
    QCOMPARE(row(0)->child<TextField>(QStringLiteral("txt_Num"))->text(), QStringLiteral("2"));
    QCOMPARE(row(1)->child<TextField>(QStringLiteral("txt_Num"))->text(), QStringLiteral("0"));
    // Two listed rows of 90 each; the pattern that was left out must not add to the height.
    QCOMPARE(m_view->listClip()->childByName(QStringLiteral("mc_Back"))->height(), 180.0);
    QCOMPARE(m_view->listMask()->height(), ScreenHeight - 360);
    QCOMPARE(chooseFrame(0), 1);
    QCOMPARE(chooseFrame(1), 2);
    QVERIFY(Face_L_Add_ChengYu::FunButtonEnabled(m_view->movie_YesBtn));
}

void TestAddChengYu::handsOverOneItem()
{
    // The blanks are at 1 and 3, so these give 丝苟, 心意, 心德 and 心. Characters are taken by position
    // alone: 三心二意 counts although its first and third characters differ from those of 一心一意.
    const QStringList fitting = {QStringLiteral("一丝不苟"), QStringLiteral("三心二意"), QStringLiteral("一心一德"),
                                 QStringLiteral("半心")};
    search(QStringLiteral("一心一意"),
           idiomReply(QStringLiteral("9"), {{QStringLiteral("心意"), QStringLiteral("13"), fitting}}));
    confirm();
    QCOMPARE(m_handedOver, 1);
    const AddExamRecord &record = *m_view->obj_AddExam;
    // The record is a set of parallel lists with one entry per item, so one item means one entry
    // in each, even in the options lists that an idiom does not use.
    QCOMPARE(record.addexamnum, 1);
    // The short idiom fills only the blank it reaches; duplicates stay.
    QCOMPARE(record.addexamword, QStringList{QStringLiteral("心意|丝苟|心意|心德|心")});
    QCOMPARE(record.addexamwords, QStringList{QStringLiteral("一心一意")});
    QCOMPARE(record.addexampinyin, QStringList{QStringLiteral("13")});
    QCOMPARE(record.addexamoptionsnum, QList<int>{0});
    QCOMPARE(record.addexamoptions, QList<QStringList>{QStringList()});

    // As the idiom drill reads the item: boxes over 心 and 意, the idiom's
    // own filling first.
    const ChengYuItem item = ChengYuItem::FunRead(record.addexamwords.first(), record.addexampinyin.first(),
                                                  record.addexamword.first());
    QVERIFY(item.playable());
    QCOMPARE(item.places, (QList<int>{1, 3}));
    QCOMPARE(item.fillings.first(), (QStringList{QStringLiteral("心"), QStringLiteral("意")}));
    // The idiom's own filling and the four from the other idioms; the second 心意 is counted again.
    QCOMPARE(item.fillings.size(), 5);
    QCOMPARE(item.FunDisplayText(), rowText(0));
    // Filling 1 is 丝苟, put into the typed idiom: 一丝一苟, not the 一丝不苟 it was taken from.
    QCOMPARE(item.FunCompleted(1), QStringLiteral("一丝一苟"));
}

void TestAddChengYu::firstPick_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("picked");

    // The limit is inclusive: 3 is above 2 and is passed over, and 2 is not above 2, so index 1 is
    // picked.
    QTest::newRow("first within the limit") << QStringLiteral("2") << QList<int>{3, 2, 1} << 1;
    QTest::newRow("only the third within the limit") << QStringLiteral("2") << QList<int>{5, 4, 1} << 2;
    // With 5 and 4 both above 1 the pick falls back to the first pattern, so that something is
    // picked whenever rows are listed.
    QTest::newRow("none within the limit") << QStringLiteral("1") << QList<int>{5, 4} << 0;
    // A missing limit works as 0: the pattern with two others is passed over for the one with
    // none. The next row expects the same of a limit that cannot be read as a number.
    QTest::newRow("no limit given") << QString() << QList<int>{2, 0} << 1;
    QTest::newRow("limit no number") << QStringLiteral("many") << QList<int>{1, 0} << 1;
}

void TestAddChengYu::firstPick()
{
    QFETCH(QString, limit);
    QFETCH(QList<int>, counts);
    QFETCH(int, picked);
    const QList<Pattern> patterns = withCounts(counts);
    search(QStringLiteral("一心一意"), idiomReply(limit, patterns));
    for (int p = 0; p < counts.size(); ++p)
        QCOMPARE(chooseFrame(p), p == picked ? 1 : 2);
    // Even a pattern above the limit can be confirmed when it is the first.
    confirm();
    QCOMPARE(m_handedOver, 1);
    QCOMPARE(m_view->obj_AddExam->addexampinyin.first(), patterns.at(picked).pinyin);
    // The pattern's own filling comes before the others, so n other idioms give n + 1 parts and n
    // bars.
    QCOMPARE(m_view->obj_AddExam->addexamword.first().count(QLatin1Char('|')), counts.at(picked));
}

void TestAddChengYu::picking_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("tapped");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("tipsFrame"); // 0: no tip box
    QTest::addColumn<double>("tipsY");

    // Before the tap the first pattern within the limit is picked, here row 0 with no others. A
    // refused tap must leave that pick alone, which is why the next two rows still expect 0.
    QTest::newRow("three others within 3") << QStringLiteral("3") << QList<int>{0, 3, 4} << 1 << 1 << 0 << 0.0;
    // The box sits 32 below the top of the tapped row: 90 * 1 + 32 = 122, and for the third row 90
    // * 2 + 32 = 212.
    QTest::newRow("three others above 2") << QStringLiteral("2") << QList<int>{0, 3, 4} << 1 << 0 << 1 << 122.0;
    QTest::newRow("third row above 3") << QStringLiteral("3") << QList<int>{0, 3, 4} << 2 << 0 << 1 << 212.0;
    // The first row has a frame and a height of its own: frame 2 at 56, not the 32 that the sum
    // for the other rows would give. Row 1 was picked on opening and stays so.
    QTest::newRow("first row above 0") << QStringLiteral("0") << QList<int>{1, 0} << 0 << 1 << 2 << 56.0;
}

void TestAddChengYu::picking()
{
    QFETCH(QString, limit);
    QFETCH(QList<int>, counts);
    QFETCH(int, tapped);
    QFETCH(int, picked);
    QFETCH(int, tipsFrame);
    QFETCH(double, tipsY);
    const QList<Pattern> patterns = withCounts(counts);
    search(QStringLiteral("一心一意"), idiomReply(limit, patterns));
    tap(row(tapped)->childByName(QStringLiteral("mc_ChooseBtn")));
    for (int p = 0; p < counts.size(); ++p)
        QCOMPARE(chooseFrame(p), p == picked ? 1 : 2);
    MovieClip *box = tipsBox();
    QVERIFY(box);
    QCOMPARE(box->isVisible(), tipsFrame != 0);
    if (tipsFrame != 0) {
        QCOMPARE(box->currentFrame(), tipsFrame);
        QCOMPARE(box->y(), tipsY);
    }
    confirm();
    QCOMPARE(m_view->obj_AddExam->addexampinyin.first(), patterns.at(picked).pinyin);
}

void TestAddChengYu::tipBoxRestarts()
{
    // With a limit of 1, rows 1 and 2 are refused when tapped and row 0 may be picked.
    search(QStringLiteral("一心一意"), idiomReply(QStringLiteral("1"), withCounts({0, 2, 3})));
    MovieClip *box = tipsBox();
    QVERIFY(box);
    tap(row(1)->childByName(QStringLiteral("mc_ChooseBtn")));
    QVERIFY(box->isVisible());
    m_clock->advance(1500);
    tap(row(2)->childByName(QStringLiteral("mc_ChooseBtn")));
    QCOMPARE(box->y(), 90.0 * 2 + 32);
    // Now 3000 ms after the first tap but 1500 after the second. Had the second tap not restarted
    // the two seconds, the box would have gone at 2000.
    m_clock->advance(1500);
    QVERIFY(box->isVisible());
    // A pattern that may be picked leaves the box to its timer.
    tap(row(0)->childByName(QStringLiteral("mc_ChooseBtn")));
    QVERIFY(box->isVisible());
    // Completes the two seconds counted from the second refused tap; picking row 0 in between
    // neither shortened nor extended them.
    m_clock->advance(500);
    QVERIFY(!box->isVisible());
    QCOMPARE(m_view->int_Tips_Waiting, 0);

    // Going back takes the box down with the rows; removal stops the timer.
    tap(row(1)->childByName(QStringLiteral("mc_ChooseBtn")));
    QVERIFY(box->isVisible());
    m_key->press();
    QVERIFY(!box->isVisible());
    // A timer still running here would fire later on a step that no longer shows its rows.
    QVERIFY(!m_view->timer_Tips_Waiting.isActive());
}

void TestAddChengYu::otherIdiomsPanel()
{
    search(QStringLiteral("一心一意"),
           idiomReply(QStringLiteral("12"), {{QStringLiteral("心意"), QStringLiteral("13"), others(12)},
                                             {QStringLiteral("一心"), QStringLiteral("01"), others(2)}}));
    DisplayObject *shown = panel();
    QVERIFY(shown);
    QVERIFY(!shown->isVisible());
    QCOMPARE(shown->childByName(QStringLiteral("mc_Back"))->height(), ScreenHeight - 80);

    tap(row(0)->childByName(QStringLiteral("mc_OtherAnswerBtn")));
    QVERIFY(shown->isVisible());
    // The panel shows eight lines at most; the other four idioms are left out of the display but
    // not out of the item, as the end of this test checks.
    QCOMPARE(m_view->arr_Show_Text.size(), 8);
    const QColor cyan(0x00FFFF);
    const QColor white(0xFFFFFF);
    const QStringList idioms = others(12);
    for (int k = 0; k < 8; ++k) {
        const TextField *line = m_view->arr_Show_Text.at(k);
        QVERIFY(line);
        QCOMPARE(line->text(), idioms.at(k));
        // A line is 380 wide and starts at -190, so it is centred on the panel's origin. Lines are
        // 60 apart, which puts the eighth at 30 + 60 * 7 = 450.
        QCOMPARE(line->pos(), QPointF(-190, 30 + 60 * k));
        QCOMPARE(line->fieldWidth(), 380.0);
        QCOMPARE(line->fieldHeight(), 51.0);
        QCOMPARE(line->fontSize(), 40);
        QCOMPARE(line->align(), TextField::Align::Center);
        const QList<QColor> colours = {line->colorAt(0), line->colorAt(1), line->colorAt(2), line->colorAt(3)};
        // Cyan marks the characters that would fill the blanks, here positions 1 and 3; the rest
        // stay white.
        QCOMPARE(colours, (QList<QColor>{white, cyan, white, cyan}));
    }
    DisplayObject *content = m_view->part(QStringLiteral("mc_Step2.mc_OtherAnswer.mc_Show"));
    QCOMPARE(content->y(), 70.0);
    // Eight lines of 60 and 50 more make 530. The mask must have the same height, or it would cut
    // lines off.
    QCOMPARE(content->childByName(QStringLiteral("mc_Back"))->height(), 60.0 * 8 + 50);
    QCOMPARE(m_view->part(QStringLiteral("mc_Step2.mc_OtherAnswer.mc_Mask"))->height(), 60.0 * 8 + 50);

    // A tap anywhere closes it.
    tap(shown);
    QVERIFY(!shown->isVisible());
    QVERIFY(m_view->arr_Show_Text.isEmpty());

    // The back key closes it, then takes its own step again.
    tap(row(1)->childByName(QStringLiteral("mc_OtherAnswerBtn")));
    QVERIFY(shown->isVisible());
    QCOMPARE(m_view->arr_Show_Text.size(), 2);
    // This pattern blanks positions 0 and 1, so the colours follow the tapped row's places and not
    // those of the row opened before.
    QCOMPARE(m_view->arr_Show_Text.at(0)->colorAt(0), cyan);
    QCOMPARE(m_view->arr_Show_Text.at(0)->colorAt(2), white);
    QCOMPARE(m_view->part(QStringLiteral("mc_Step2.mc_OtherAnswer.mc_Box"))->height(), 60.0 * 2 + 50);
    m_key->press();
    QVERIFY(!shown->isVisible());
    QCOMPARE(m_view->currentStep(), 2);
    m_key->press();
    QCOMPARE(m_view->currentStep(), 1);

    // The first pattern's twelve fillings all go into the item.
    search(QStringLiteral("一心一意"),
           idiomReply(QStringLiteral("12"), {{QStringLiteral("心意"), QStringLiteral("13"), others(12)}}));
    confirm();
    // The idiom's own filling and twelve others.
    QCOMPARE(m_view->obj_AddExam->addexamword.first().split(QLatin1Char('|')).size(), 13);
}

// With nothing to list, the button must leave the panel closed, and the item holds the idiom's own
// filling without a bar.
void TestAddChengYu::panelOfPatternWithoutOthers()
{
    search(QStringLiteral("一心一意"), idiomReply(QStringLiteral("3"), withCounts({0})));
    tap(row(0)->childByName(QStringLiteral("mc_OtherAnswerBtn")));
    QVERIFY(!panel()->isVisible());
    QVERIFY(m_view->arr_Show_Text.isEmpty());
    confirm();
    QCOMPARE(m_view->obj_AddExam->addexamword, QStringList{QStringLiteral("心意")});
}

void TestAddChengYu::backSteps()
{
    // Step 2 by the back key, "上一步" and the top bar's arrow (panel open).
    const auto toStep2 = [this] {
        search(QStringLiteral("一心一意"), idiomReply(QStringLiteral("3"), withCounts({2})));
    };
    // The third way opens the panel first: the top bar's arrow has to leave step 2 in one go,
    // whereas the back key would close the panel and stay.
    const QList<std::function<void()>> steps = {
        [this] { m_key->press(); },
        [this] { tap(m_view->movie_UpBtn); },
        [this] {
            tap(row(0)->childByName(QStringLiteral("mc_OtherAnswerBtn")));
            QVERIFY(panel()->isVisible());
            tap(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
        },
    };
    for (const auto &step : steps) {
        toStep2();
        QVERIFY(!m_view->arr_List_Item.isEmpty());
        step();
        QCOMPARE(m_view->currentStep(), 1);
        QVERIFY(m_view->arr_List_Item.isEmpty());
        QCOMPARE(m_view->int_HasShow_List, 0);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(m_view->inputField()->text(), QStringLiteral("一心一意"));
        // Going from step 2 to step 1 stays inside the editor, so no exit event may reach its
        // owner yet.
        QVERIFY(m_events.isEmpty());
    }
    // Step 1: out of the editor.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QCOMPARE(m_handedOver, 0);
}

void TestAddChengYu::searchFails_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("garbage") << StandInReply::garbage();
    QTest::newRow("dropped") << StandInReply::dropConnection();
}

void TestAddChengYu::searchFails()
{
    QFETCH(StandInReply, reply);
    m_service->script(SearchTag, reply);
    typeAndSearch(QStringLiteral("一心一意"));
    QTRY_VERIFY(!Show_Loading::isShown());
    // A refusal, an unreadable reply and a lost connection are to look the same to the user: the
    // same tip, step 1, and the typed idiom kept for another try.
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("搜索失败"));
    QCOMPARE(m_view->currentStep(), 1);
    QCOMPARE(m_view->inputField()->text(), QStringLiteral("一心一意"));
    QVERIFY(m_view->arr_List_Item.isEmpty());
    // The next tap on "下一步" empties the line and searches again.
    m_service->script(SearchTag, idiomReply(QStringLiteral("3"), withCounts({0})));
    tap(m_view->movie_NextBtn);
    // Read straight after the tap, so the old message must go when the new search starts, not when
    // its reply arrives.
    QCOMPARE(m_view->tipsField()->text(), QString());
    QTRY_COMPARE(m_view->currentStep(), 2);
}

void TestAddChengYu::storeFailureKeepsState()
{
    search(QStringLiteral("一心一意"), idiomReply(QStringLiteral("3"), withCounts({0, 1})));
    // Moves the pick off row 0, which is the default, so that a pick reset by the failure would
    // show.
    tap(row(1)->childByName(QStringLiteral("mc_ChooseBtn")));
    confirm();
    QCOMPARE(m_handedOver, 1);
    m_view->FunAddExamFailure();
    Face_Tips *tips = shownTips(m_view);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("添加题目失败"));
    pressTipsButton(tips, 0);
    QVERIFY(!shownTips(m_view));
    QCOMPARE(m_view->currentStep(), 2);
    QCOMPARE(chooseFrame(1), 1);
    // The back key is the editor's again.
    m_key->press();
    QCOMPARE(m_view->currentStep(), 1);
    search(QStringLiteral("一心一意"), idiomReply(QStringLiteral("3"), withCounts({0, 1})));
    tap(row(1)->childByName(QStringLiteral("mc_ChooseBtn")));
    confirm();
    QCOMPARE(m_handedOver, 2);
    // The second hand-over must fill the record afresh; adding to the first would make this 2.
    QCOMPARE(m_view->obj_AddExam->addexamnum, 1);
    QCOMPARE(m_view->obj_AddExam->addexampinyin, QStringList{QStringLiteral("01")});
    m_view->FunAddExamSuccess();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestAddChengYu::searchAgainReplaces()
{
    search(QStringLiteral("一心一意"), idiomReply(QStringLiteral("3"), withCounts({0, 1, 2})));
    // Leaves the pick at index 2, which the next reply with its single row does not have. The new
    // search must set it back to 0, or the confirm would point past the list.
    tap(row(2)->childByName(QStringLiteral("mc_ChooseBtn")));
    m_key->press();
    search(QStringLiteral("画龙点睛"),
           idiomReply(QStringLiteral("3"), {{QStringLiteral("龙睛"), QStringLiteral("13"), {}}}));
    QCOMPARE(m_view->arr_List_Item.size(), 1);
    QCOMPARE(m_view->int_Now_Choose, 0);
    QCOMPARE(rowText(0), QStringLiteral("画") + Blank + QStringLiteral("点") + Blank);
    confirm();
    QCOMPARE(m_view->obj_AddExam->addexamwords, QStringList{QStringLiteral("画龙点睛")});
    QCOMPARE(m_view->obj_AddExam->addexamword, QStringList{QStringLiteral("龙睛")});
}

void TestAddChengYu::unlistedPatterns_data()
{
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pinyin");

    QTest::newRow("one position") << QStringLiteral("一心一意") << QStringLiteral("心") << QStringLiteral("1");
    // A pattern needs exactly two positions; one, three or none keeps it off the list.
    QTest::newRow("three positions") << QStringLiteral("一心一意") << QStringLiteral("心一意") << QStringLiteral("123");
    QTest::newRow("no positions") << QStringLiteral("一心一意") << QString() << QString();
    // The idiom's last index is 3, so position 4 has no character.
    QTest::newRow("past the end") << QStringLiteral("一心一意") << QStringLiteral("心") << QStringLiteral("14");
    QTest::newRow("not digits") << QStringLiteral("一心一意") << QStringLiteral("心意") << QStringLiteral("1a");
    // These count as digits in Unicode, so a test by character class alone would let them through;
    // the editor takes the ASCII ones.
    QTest::newRow("full-width digits") << QStringLiteral("一心一意") << QStringLiteral("心意") << QStringLiteral("１３");
    // The characters do match their positions here, so it is the order that rules the pattern out:
    // positions must rise, which also excludes the repeated "11" below.
    QTest::newRow("descending") << QStringLiteral("一心一意") << QStringLiteral("意心") << QStringLiteral("31");
    QTest::newRow("repeated") << QStringLiteral("一心一意") << QStringLiteral("心心") << QStringLiteral("11");
    // Positions 1 and 3 of the idiom hold 心意, so the word contradicts its own places.
    QTest::newRow("filling of other characters") << QStringLiteral("一心一意") << QStringLiteral("心思")
                                                  << QStringLiteral("13");
    // Units 0 and 1 are the two halves of the first emoji. The word matches them and the order is
    // right, yet each box would get half a character.
    QTest::newRow("half an emoji") << QStringLiteral("😀😀一心") << QStringLiteral("😀")
                                   << QStringLiteral("01");
}

void TestAddChengYu::unlistedPatterns()
{
    QFETCH(QString, idiom);
    QFETCH(QString, word);
    QFETCH(QString, pinyin);
    // No pattern the editor can list: nothing to confirm.
    search(idiom, idiomReply(QStringLiteral("3"), {{word, pinyin, others(1)}}));
    QVERIFY(m_view->arr_List_Item.isEmpty());
    QCOMPARE(m_view->int_Words_DoTypeNum, 0);
    // Frame 3 is the button's disabled look; the confirm that follows must hand nothing over.
    QCOMPARE(m_view->movie_YesBtn->currentFrame(), 3);
    confirm();
    QCOMPARE(m_handedOver, 0);

    // Beside a pattern that fits, only that one is listed, picked and stored.
    m_key->press();
    // The fitting pattern blanks the last two units: "23" for the four-character idiom and "45"
    // for the one with emoji, which has six units. The positions stay single digits, as the format
    // needs.
    const QString last = idiom.right(2);
    search(idiom, idiomReply(QStringLiteral("3"), {{word, pinyin, others(1)},
                                                   {last, QString::number(idiom.size() - 2) +
                                                              QString::number(idiom.size() - 1), {}}}));
    QCOMPARE(m_view->arr_List_Item.size(), 1);
    QCOMPARE(chooseFrame(0), 1);
    QCOMPARE(rowText(0), idiom.left(idiom.size() - 2) + Blank + Blank);
    QVERIFY(Face_L_Add_ChengYu::FunButtonEnabled(m_view->movie_YesBtn));
    confirm();
    QCOMPARE(m_handedOver, 1);
    QCOMPARE(m_view->obj_AddExam->addexamword, QStringList{last});
    QCOMPARE(m_view->obj_AddExam->addexamwords, QStringList{idiom});
}

QUELVA_TEST_MAIN(TestAddChengYu)
#include "tst_add_chengyu.moc"
