// The book's print data against the stand-in service: a page and its
// thumbnails taken in one step, the page chains of the subjects (where they
// end, the empty-page run, a failure, a reply of an earlier sign-in), the
// document list under its load flag, and the print controller: the first
// page under the overlay, the screen opened at once when the page is in or
// on its way, a failed first page that keeps the overview, the background
// loading, the way back, and the overview's print door.
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_Print.h"
#include "DivozOdedur/Net/Net_WK_Print.h"
#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_Print.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

constexpr double ScreenHeight = 960;
// An upper bound only: the QTRY macros return as soon as their condition holds, so a passing run
// does not wait this long.
constexpr int WaitMs = 10000;
const QString PageTag = u"user.CT_GetPrintTopics"_s;
const QString DocumentsTag = u"user.CT_GetPrintDoc"_s;
const QString GetFirstPage = u"user.CT_GetFirstPage"_s;
const QString Loading = u"加载打印数据..."_s;
const QString GoodThumbnail = u"/print/good.jpg"_s;
// init() scripts the good and the slow path but not this one, and the rows that use it count on
// the thumbnail failing. Scripting it would turn those rows into successes.
const QString BadThumbnail = u"/print/missing.jpg"_s;
const QString SlowThumbnail = u"/print/slow.jpg"_s;

// Every subject's cache as an overview load leaves it; those listed have
// questions, so more pages may come.
void freshCaches(const QList<int> &withQuestions)
{
    // Subjects count from 1. The caches are static and outlive a test, so the ones not listed are
    // cleared as well and get LoaderOver 0, which means nothing is left to ask for.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        V::FunPrint(subject).clear();
        V::FunPrint(subject).LoaderOver = withQuestions.contains(subject) ? 1 : 0;
    }
}

QByteArray jpeg()
{
    // chain() compares the stored thumbnails with this 30 by 20 size, so a change here has to be
    // made there too.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() and cleanup() around
// each one and around each data row. The print data and the load flags are static, so init() has
// to put back whatever a test may have changed.
class TestWkPrintData : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageOnTheWire();
    void chain_data();
    void chain();
    void pageCapped();
    void replyOfEarlierSignInDropped_data();
    void replyOfEarlierSignInDropped();

    void documentList();
    void documentListFails();
    void documentListCapped();

    void firstPageUnderOverlay();
    void firstPageFailsKeepsOverview();
    void reopenAfterAllPages();
    void openingDuringFirstPage();
    void nothingToPrint();
    void exitGoesToOverview();
    void overviewPrintDoor();

private:
    // A page reply: "next|id:good,id:bad" (a thumbnail that loads or not;
    // "slow" loads late),
    // or "fail" for a refusal.
    StandInReply page(const QString &spec) const;
    // The pages asked for of that subject, in order.
    QList<int> pagesAsked(int subject) const;
    // A controller built over a screen of the test's own on show.
    Show_WK_Print *open();
    // Chains are tracked per subject in static state and can outlast the controller that started
    // them, so waiting for the controller alone is not enough.
    void waitChainsEnded();

    // Parent of the controllers the tests build. Deleting it in cleanup() takes down whatever a
    // test that stopped halfway left behind.
    QObject *m_owner = nullptr;
    // The screen on show before the print screen opens. It is held weakly because its removal is
    // part of what is tested, and cleanup() deletes it if it is still there.
    QPointer<DisplayObject> m_previous;
    // Raised by the callback given to FunShow in init() and by the one given to the controller in
    // open(), so a value of 1 means the old screen was taken down once, whichever way was used.
    int m_previousRemoved = 0;
};

void TestWkPrintData::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestWkPrintData::init()
{
    setUpStage(ScreenHeight);
    // A failed check in init() makes Qt Test skip the test function, so no test runs without the
    // service.
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    m_service->scriptPath(GoodThumbnail, StandInReply::raw(jpeg(), "image/jpeg"));
    // The 300 ms leave time to act while the page reply is in but its thumbnail is still on its
    // way, as replyOfEarlierSignInDropped() does.
    m_service->scriptPath(SlowThumbnail, StandInReply::raw(jpeg(), "image/jpeg").delayed(300));
    // What a test does not script ends a chain, so no test asks for ever.
    m_service->script(PageTag, StandInReply::refused(u"unscripted page"_s));
    // Comes back as the uid field of the page and document list requests, where the wire tests
    // compare it literally.
    Var_Basic::User_Session = u"sess-29"_s;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // A temporary built for the effect of its constructor, the same step a later test uses for a
    // new sign-in. The overview's flag is set after it, so that it holds whatever the constructor
    // leaves.
    Var_Net();
    // With the overview marked as loaded, leaving the print screen can show it without a request.
    // overviewPrintDoor() sets the flag back, because it wants the overview to load.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    V::Print_Show_Type = WK_Subject::None;
    freshCaches({});
    // The count and the four lists belong together: the lists may be longer than the count, and
    // the first PrintFile_Num entries are the ones that matter.
    V::PrintFile_Num = 0;
    V::PrintFile_Id.clear();
    V::PrintFile_Date.clear();
    V::PrintFile_Subject.clear();
    V::PrintFile_Address.clear();
    m_owner = new QObject(this);
    m_previousRemoved = 0;
    m_previous = new DisplayObject;
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        Show_Face::FunRemove(m_previous);
    });
}

void TestWkPrintData::cleanup()
{
    // The order matters. A running chain can still send requests, so the chains end first, then
    // the exchanges run out, and after that the objects their callbacks may reach are deleted.
    waitChainsEnded();
    QTRY_VERIFY(TestSupport::endExchanges(WaitMs));
    Show_Loading::FunRemove();
    delete m_owner;
    // Runs the deletions that are still queued while the stage exists. The previous screen may be
    // gone by then; its QPointer is null in that case, and deleting null does nothing.
    TestSupport::flushDeletes();
    delete m_previous.data();
    tearDownStage();
    // Static, so it would outlive this test. Emptying it keeps a callback that captured this
    // test's state from being run by the next one.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// The part before the first bar becomes nextpagebln, the rest is split at commas.
// "1|11:good,12:bad" says more pages follow and gives two items: 11, dated 2025-12-11, with the
// good thumbnail and the picture /full/11.jpg, and 12, dated 2025-12-12, with the thumbnail that
// fails.
StandInReply TestWkPrintData::page(const QString &spec) const
{
    if (spec == u"fail")
        return StandInReply::refused(u"no page"_s);
    QString items;
    // Skipping empty parts makes "0|" a page without items instead of a page with one blank item.
    for (const QString &item : spec.section(u'|', 1).split(u',', Qt::SkipEmptyParts)) {
        const QString id = item.section(u':', 0, 0);
        const QString kind = item.section(u':', 1);
        // A kind other than good or slow counts as bad, so a misspelt kind in a row shows up as a
        // missing question.
        const QString thumbnail = kind == u"good" ? GoodThumbnail : kind == u"slow" ? SlowThumbnail : BadThumbnail;
        // The last two digits of the id serve as the day, so ids need two digits for a well-formed
        // date. The four values go in with one arg() call, which leaves a percent sign inside an
        // address alone.
        items += u"<item><topicid>%1</topicid><dt>2025-12-%2</dt><thumbnailpath>%3</thumbnailpath>"
                 "<path>%4/full/%1.jpg</path></item>"_s.arg(id, id.right(2), m_service->baseUrl() + thumbnail,
                                                            m_service->baseUrl());
    }
    // These dates and the total are the same for each page, and chain() checks them in the cache.
    // The items are appended after arg() has run, so their text is not searched for placeholders.
    return StandInReply::success(u"<mindt>2025-12-20</mindt><maxdt>2026-01-05</maxdt><totalcnt>9</totalcnt>"
                                 "<nextpagebln>%1</nextpagebln>"_s.arg(spec.section(u'|', 0, 0))
                                 + items);
}

// Filters the recorded page requests by their course field. A page field that is not a number
// would read as 0 here; pageOnTheWire() compares the raw field lines and covers that.
QList<int> TestWkPrintData::pagesAsked(int subject) const
{
    QList<int> pages;
    for (const RecordedRequest &request : m_service->requests(PageTag)) {
        if (TestSupport::field(request.fields, u"course"_s) == QString::number(subject))
            pages << TestSupport::field(request.fields, u"page"_s).toInt();
    }
    return pages;
}

// The callback does the same as the one init() hands to FunShow. Callers keep the result in a
// QPointer, since a controller can go away by itself, as it does when its first page fails.
Show_WK_Print *TestWkPrintData::open()
{
    return new Show_WK_Print([this] {
        ++m_previousRemoved;
        Show_Face::FunRemove(m_previous);
    }, m_owner);
}

void TestWkPrintData::waitChainsEnded()
{
    // On a timeout the macro marks the test as failed but returns from this helper alone; the
    // calling test carries on with its next line.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        QTRY_VERIFY_WITH_TIMEOUT(!Show_WK_Print::FunChainRunning(subject), WaitMs);
}

// --- pages and chains -------------------------------------------------------------

void TestWkPrintData::pageOnTheWire()
{
    freshCaches({3});
    // Starting at page 2 shows that the request takes its page from the cache: page=2 goes out,
    // and the counter stands at 3 afterwards although the reply held no items.
    V::FunPrint(3).LoaderPage = 2;
    m_service->scriptOnce(PageTag, page(u"0|"_s));
    bool done = false;
    new Net_WK_Print(3, [&done] { done = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(done, WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(PageTag);
    QCOMPARE(sent.size(), 1);
    // Comparing the whole list also catches an extra field or a changed order.
    QCOMPARE(TestSupport::fieldLines(sent.first()), (QStringList{u"uid=sess-29"_s, u"course=3"_s, u"page=2"_s}));
    QCOMPARE(V::FunPrint(3).LoaderPage, 3);
}

void TestWkPrintData::chain_data()
{
    // The replies are handed out in order. The other columns are what must be left: the pages
    // asked for, the questions kept, the page counter LoaderPage, and LoaderOver, which stays 1
    // while more pages may come.
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("pagesIn");
    QTest::addColumn<int>("more");

    QTest::newRow("nextpagebln 0 ends the chain") << QStringList{u"0|11:good,12:good"_s} << QList<int>{0}
                                                  << QList<int>{11, 12} << 1 << 0;
    QTest::newRow("pages follow one another")
        << QStringList{u"1|11:good,12:good"_s, u"1|13:good"_s, u"0|14:good"_s} << QList<int>{0, 1, 2}
        << QList<int>{11, 12, 13, 14} << 3 << 0;
    QTest::newRow("a failed thumbnail leaves its question out")
        << QStringList{u"0|11:good,12:bad,13:good"_s} << QList<int>{0} << QList<int>{11, 13} << 1 << 0;
    // Page 0 yields no question, yet it counts as taken, so the chain asks for page 1 and does not
    // repeat page 0.
    QTest::newRow("all thumbnails failing still counts a page")
        << QStringList{u"1|11:bad,12:bad"_s, u"0|13:good"_s} << QList<int>{0, 1} << QList<int>{13} << 2 << 0;
    QTest::newRow("a page without items that says more follow")
        << QStringList{u"1|"_s, u"0|14:good"_s} << QList<int>{0, 1} << QList<int>{14} << 2 << 0;
    // Five empty pages are scripted and three are fetched: the limit of 3 is reached after pages
    // 0, 1 and 2. LoaderOver stays 1, because the server never said that the pages were over.
    QTest::newRow("the empty-page run stops the chain")
        << QStringList{u"1|"_s, u"1|"_s, u"1|"_s, u"1|"_s, u"1|"_s} << QList<int>{0, 1, 2} << QList<int>{} << 3 << 1;
    // Pages 0 and 1 bring the run to 2. Page 2 has an item, which breaks the run even though its
    // thumbnail fails and nothing is kept. Pages 3, 4 and 5 then make a run of three, so six pages
    // are fetched and the seventh reply is left over.
    QTest::newRow("a page with items breaks the run")
        << QStringList{u"1|"_s, u"1|"_s, u"1|11:bad"_s, u"1|"_s, u"1|"_s, u"1|"_s, u"1|"_s}
        << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{} << 6 << 1;
    // The counter stays at 1 after the refusal, so the page that failed is the next one due. The
    // third reply must stay unused, which shows that the chain does not retry by itself.
    QTest::newRow("a failed page ends the chain and keeps the cache")
        << QStringList{u"1|11:good"_s, u"fail"_s, u"0|12:good"_s} << QList<int>{0, 1} << QList<int>{11} << 1 << 1;
}

void TestWkPrintData::chain()
{
    QFETCH(QStringList, replies);
    QFETCH(QList<int>, asked);
    QFETCH(QList<int>, ids);
    QFETCH(int, pagesIn);
    QFETCH(int, more);

    // The two rows on empty pages are worked out for a limit of 3; with another setting they would
    // fail for no fault of the chain.
    QCOMPARE(Settings::current().printEmptyPageRun, 3);
    freshCaches({2});
    // Once these are used up, the refusal scripted in init() answers. A chain that runs on too far
    // therefore ends, and the extra page shows in the list of pages asked for.
    for (const QString &reply : std::as_const(replies))
        m_service->scriptOnce(PageTag, page(reply));
    QVERIFY(Show_WK_Print::FunStartChain(2));
    // One chain per subject.
    QVERIFY(Show_WK_Print::FunChainRunning(2));
    QVERIFY(!Show_WK_Print::FunStartChain(2));
    waitChainsEnded();
    // Lets outstanding exchanges finish before the requests are counted, so that a late one is not
    // missed.
    QVERIFY(TestSupport::endExchanges(WaitMs));

    QCOMPARE(pagesAsked(2), asked);
    const PrintCache &cache = V::FunPrint(2);
    // Exam_Num tells how many entries are valid, and the lists may hold more, so the ids are cut
    // to that length before the comparison.
    QCOMPARE(cache.Exam_Num, int(ids.size()));
    QCOMPARE(cache.Exam_Id.mid(0, cache.Exam_Num), ids);
    QCOMPARE(cache.LoaderPage, pagesIn);
    QCOMPARE(cache.LoaderOver, more);
    for (int i = 0; i < cache.Exam_Num; ++i) {
        QCOMPARE(cache.Exam_Date.at(i), u"2025-12-%1"_s.arg(ids.at(i)));
        QCOMPARE(cache.Exam_Thumbnail.at(i).size(), QSize(30, 20));
        // A chain brings in thumbnails only. The full picture is still unloaded and empty, with
        // just its address kept.
        QCOMPARE(cache.Exam_PictureLoader.at(i), 0);
        QVERIFY(cache.Exam_Picture.at(i).isNull());
        QCOMPARE(cache.Exam_PictureAddress.at(i), m_service->baseUrl() + u"/full/%1.jpg"_s.arg(ids.at(i)));
    }
    QCOMPARE(cache.StartDate, u"2025-12-20"_s);
    QCOMPARE(cache.OverDate, u"2026-01-05"_s);
    // This is the server's total from the reply, not the number of questions in the cache.
    QCOMPARE(cache.TotalNum, 9);
    // No other subject was asked for.
    QCOMPARE(m_service->requests(PageTag).size(), asked.size());
}

void TestWkPrintData::pageCapped()
{
    freshCaches({1});
    QString items;
    // Runs to MaxItems inclusive, which makes one item more than the cap. The first has an address
    // that is too long because the base and the path come on top of MaxAddressChars characters;
    // the others have an empty one.
    for (int i = 0; i <= Net_WK_Print::MaxItems; ++i)
        items += u"<item><topicid>%1</topicid><thumbnailpath>%2</thumbnailpath></item>"_s.arg(i).arg(
            i == 0 ? m_service->baseUrl() + GoodThumbnail + u'?' + QString(Net_WK_Print::MaxAddressChars, u'x')
                   : QString());
    m_service->scriptOnce(PageTag, StandInReply::success(u"<nextpagebln>0</nextpagebln>"_s + items));
    // The callback needs the request object, whose address is known only after the constructor has
    // returned. Both sides share the pointer, so the callback sees the value assigned on the line
    // below.
    auto request = std::make_shared<QPointer<Net_WK_Print>>();
    // Starts at -1, so that a callback that found no items can be told from one that has not run.
    int itemsRead = -1;
    *request = new Net_WK_Print(1, [request, &itemsRead] { itemsRead = (*request)->int_Exam_Num; }, {});
    QTRY_COMPARE_WITH_TIMEOUT(itemsRead, Net_WK_Print::MaxItems, WaitMs);
    // The overlong address is none, so its thumbnail was never asked for.
    QCOMPARE(m_service->requests().size(), 1);
    // Without a usable thumbnail no question is kept, but the page still counts as taken.
    QCOMPARE(V::FunPrint(1).Exam_Num, 0);
    QCOMPARE(V::FunPrint(1).LoaderPage, 1);
}

void TestWkPrintData::replyOfEarlierSignInDropped_data()
{
    QTest::addColumn<bool>("duringThumbnails");
    QTest::newRow("while the page is out") << false;
    QTest::newRow("while its thumbnails load") << true;
}

void TestWkPrintData::replyOfEarlierSignInDropped()
{
    QFETCH(bool, duringThumbnails);
    freshCaches({1});
    // Either the page comes at once and its thumbnail is slow, or the page itself is held for 300
    // ms. The two rows thus put the new sign-in into the two stages of one page load.
    m_service->scriptOnce(PageTag, duringThumbnails ? page(u"1|11:slow"_s) : page(u"1|11:good"_s).delayed(300));
    bool failed = false;
    bool succeeded = false;
    QVERIFY(Show_WK_Print::FunStartChain(1, [&](bool taken) { (taken ? succeeded : failed) = true; }));
    const QString awaited = duringThumbnails ? SlowThumbnail : StandInService::apiPath();
    // Looks for the path the old chain is waiting on. Going on before the service has seen that
    // request would test a chain that had not sent anything yet.
    const auto asked = [&] {
        const QList<RecordedRequest> requests = m_service->requests();
        return std::any_of(requests.cbegin(), requests.cend(),
                           [&](const RecordedRequest &request) { return request.path == awaited; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(asked(), WaitMs);
    // A new sign-in and its overview load while the page is on its way.
    Var_Net();
    // Leaves the values checked further down: no questions, page 0 next, more pages to come. If
    // the old reply were taken after all, it would disturb at least one of them.
    freshCaches({1});
    // The old exchange is still open here, but it belongs to the earlier sign-in and no longer
    // counts as running. Otherwise it would block this sign-in's own chain.
    QVERIFY(!Show_WK_Print::FunChainRunning(1));
    // The starter of the dropped chain still gets its answer, as a failure, so it is not left
    // waiting.
    QTRY_VERIFY_WITH_TIMEOUT(failed, WaitMs);
    QVERIFY(!succeeded);
    QCOMPARE(V::FunPrint(1).Exam_Num, 0);
    QCOMPARE(V::FunPrint(1).LoaderPage, 0);
    QCOMPARE(V::FunPrint(1).LoaderOver, 1);
    // This sign-in's chain starts afresh.
    m_service->scriptOnce(PageTag, page(u"0|12:good"_s));
    QVERIFY(Show_WK_Print::FunStartChain(1));
    waitChainsEnded();
    QCOMPARE(V::FunPrint(1).Exam_Id.mid(0, V::FunPrint(1).Exam_Num), QList<int>{12});
}

// --- the document list ------------------------------------------------------------

void TestWkPrintData::documentList()
{
    m_service->scriptOnce(DocumentsTag,
                          StandInReply::success(u"<item><id>7</id><dt>2026-01-02 10:20:30</dt><course>2</course>"
                                                "<uri>http://docs/7.pdf</uri></item>"
                                                "<item><id>5</id><dt>2025-12-30 08:00:00</dt><course>1</course>"
                                                "<uri>http://docs/5.pdf</uri></item>"_s));
    // Three old ids against a reply with two documents: the new ones must replace the old ones,
    // not be added to them.
    V::PrintFile_Id = {1, 2, 3};
    int successes = 0;
    new Net_WK_PrintFileAdressList([&successes] { ++successes; }, {});
    // The flag changes inside the constructor, before the event loop has run.
    QCOMPARE(Var_Net::Net_WK_PrintFileAdressList_Success, int(LoadState::Loading));
    QTRY_COMPARE_WITH_TIMEOUT(successes, 1, WaitMs);
    QCOMPARE(Var_Net::Net_WK_PrintFileAdressList_Success, int(LoadState::Loaded));
    QCOMPARE(V::PrintFile_Num, 2);
    QCOMPARE(V::PrintFile_Id.mid(0, 2), (QList<int>{7, 5}));
    QCOMPARE(V::PrintFile_Date.mid(0, 2), (QStringList{u"2026-01-02 10:20:30"_s, u"2025-12-30 08:00:00"_s}));
    QCOMPARE(V::PrintFile_Subject.mid(0, 2), (QList<int>{2, 1}));
    QCOMPARE(V::PrintFile_Address.mid(0, 2), (QStringList{u"http://docs/7.pdf"_s, u"http://docs/5.pdf"_s}));
    const QList<RecordedRequest> sent = m_service->requests(DocumentsTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent.first()), QStringList{u"uid=sess-29"_s});

    // Loaded: at once, nothing sent.
    new Net_WK_PrintFileAdressList([&successes] { ++successes; }, {});
    // No event loop has run since the constructor, so the callback must have been called from
    // within it.
    QCOMPARE(successes, 2);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests(DocumentsTag).size(), 1);
}

void TestWkPrintData::documentListFails()
{
    m_service->scriptOnce(DocumentsTag, StandInReply::refused(u"no"_s));
    V::PrintFile_Num = 1;
    V::PrintFile_Id = {4};
    bool failed = false;
    new Net_WK_PrintFileAdressList({}, [&failed] { failed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(failed, WaitMs);
    // A failure puts the flag back, so a later request is not answered as if the list were in. The
    // list from before stays untouched.
    QCOMPARE(Var_Net::Net_WK_PrintFileAdressList_Success, int(LoadState::NotLoaded));
    QCOMPARE(V::PrintFile_Num, 1);
    QCOMPARE(V::PrintFile_Id, QList<int>{4});
}

void TestWkPrintData::documentListCapped()
{
    // Overlong values are treated in two ways: a date is cut to MaxDateChars, while an address one
    // character too long is dropped whole and reads as empty.
    QString items = u"<item><id>1</id><dt>%1</dt><course>1</course><uri>%2</uri></item>"_s.arg(
        QString(Net_WK_PrintFileAdressList::MaxDateChars + 5, u'2'),
        QString(Net_WK_PrintFileAdressList::MaxAddressChars + 1, u'u'));
    // Together with the item above this makes MaxItems + 1 documents, one more than may be kept.
    for (int i = 1; i <= Net_WK_PrintFileAdressList::MaxItems; ++i)
        items += u"<item><id>%1</id></item>"_s.arg(i + 1);
    m_service->scriptOnce(DocumentsTag, StandInReply::success(items));
    bool done = false;
    new Net_WK_PrintFileAdressList([&done] { done = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(done, WaitMs);
    QCOMPARE(V::PrintFile_Num, Net_WK_PrintFileAdressList::MaxItems);
    QCOMPARE(V::PrintFile_Id.size(), Net_WK_PrintFileAdressList::MaxItems);
    QCOMPARE(V::PrintFile_Date.first(), QString(Net_WK_PrintFileAdressList::MaxDateChars, u'2'));
    QCOMPARE(V::PrintFile_Address.first(), QString());
}

// --- the controller ---------------------------------------------------------------

void TestWkPrintData::firstPageUnderOverlay()
{
    freshCaches({2});
    V::Print_Show_Type = 2;
    m_service->scriptOnce(PageTag, page(u"1|21:good"_s).delayed(200));
    // Held back, so it cannot land between the screen showing and the
    // check that it showed on the first page alone.
    m_service->scriptOnce(PageTag, page(u"0|22:good"_s).delayed(1500));
    m_service->script(DocumentsTag, StandInReply::success());
    const QPointer<Show_WK_Print> controller = open();
    // The overlay is up as soon as the constructor returns, while the old screen stays in place
    // until the first page is in.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), Loading);
    QVERIFY(!controller->sprite_Print);
    QCOMPARE(m_previousRemoved, 0);

    QTRY_VERIFY_WITH_TIMEOUT(controller->sprite_Print, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(controller->sprite_Print.data()));
    QCOMPARE(m_previousRemoved, 1);
    // Shown on the first page; the rest comes in the background.
    QCOMPARE(V::FunPrint(2).Exam_Num, 1);
    waitChainsEnded();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The chain goes on from the page after the first, which is not asked again.
    QCOMPARE(pagesAsked(2), (QList<int>{0, 1}));
    QCOMPARE(m_service->requests(PageTag).size(), 2);
    QCOMPARE(V::FunPrint(2).Exam_Id.mid(0, V::FunPrint(2).Exam_Num), (QList<int>{21, 22}));
    QCOMPARE(m_service->requests(DocumentsTag).size(), 1);
    QCOMPARE(Var_Net::Net_WK_PrintFileAdressList_Success, int(LoadState::Loaded));
    controller->FunRemove();
}

void TestWkPrintData::firstPageFailsKeepsOverview()
{
    // Subject 1 has pages to load as well. Background loading started by mistake would ask for
    // them and raise the request count above 1.
    freshCaches({1, 3});
    V::Print_Show_Type = 3;
    m_service->scriptOnce(PageTag, page(u"fail"_s));
    const QPointer<Show_WK_Print> controller = open();
    QVERIFY(Show_Loading::isShown());
    // After the failure the controller deletes itself, which is what this wait looks for.
    QTRY_VERIFY_WITH_TIMEOUT(!controller, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_previousRemoved, 0);
    QCOMPARE(Show_Face::sprite_Show.data(), m_previous.data());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // No screen, so no background loading either.
    QCOMPARE(m_service->requests().size(), 1);
    // The failed page is still the next one due, so opening the print screen again can ask for it
    // anew.
    QCOMPARE(V::FunPrint(3).LoaderPage, 0);
    QCOMPARE(V::FunPrint(3).LoaderOver, 1);
    QVERIFY(!Show_WK_Print::FunChainRunning(3));
}

void TestWkPrintData::reopenAfterAllPages()
{
    freshCaches({1, 2});
    V::Print_Show_Type = 1;
    // Replies go out in the order of the requests. The subject on show is asked for first and gets
    // question 11; subject 2 follows in the background and gets 21.
    m_service->scriptOnce(PageTag, page(u"0|11:good"_s));
    m_service->scriptOnce(PageTag, page(u"0|21:good"_s));
    m_service->script(DocumentsTag, StandInReply::success());
    QPointer<Show_WK_Print> controller = open();
    QTRY_VERIFY_WITH_TIMEOUT(controller->sprite_Print, WaitMs);
    waitChainsEnded();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The other subject with questions was loaded in the background.
    QCOMPARE(pagesAsked(1), QList<int>{0});
    QCOMPARE(pagesAsked(2), QList<int>{0});
    QCOMPARE(Var_Net::Net_WK_PrintFileAdressList_Success, int(LoadState::Loaded));
    controller->FunRemove();
    TestSupport::flushDeletes();
    // Drops the requests recorded so far, so the count of 0 below covers the second opening alone.
    m_service->clear();

    // Everything is in: the screen opens at once and nothing is asked for.
    Show_Face::FunShow(m_previous, {});
    V::Print_Show_Type = 2;
    controller = open();
    QVERIFY(controller->sprite_Print);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(m_service->requests().size(), 0);
    QCOMPARE(V::FunPrint(1).Exam_Num, 1);
    QCOMPARE(V::FunPrint(2).Exam_Num, 1);
    controller->FunRemove();
}

void TestWkPrintData::openingDuringFirstPage()
{
    freshCaches({1});
    V::Print_Show_Type = 1;
    m_service->scriptOnce(PageTag, page(u"0|11:good,12:good"_s).delayed(300));
    m_service->script(DocumentsTag, StandInReply::success());
    // A screen opened before started the chain, and was left.
    QVERIFY(Show_WK_Print::FunStartChain(1));
    // Makes sure the page request is at the service before the screen opens; its reply is held for
    // 300 ms.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(PageTag).size(), 1, WaitMs);

    const QPointer<Show_WK_Print> controller = open();
    // The screen is built in the constructor although the cache is still empty. A running chain is
    // enough, and the controller joins it: page 0 is asked for once.
    QVERIFY(controller->sprite_Print);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_previousRemoved, 1);
    QCOMPARE(V::FunPrint(1).Exam_Num, 0);
    waitChainsEnded();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(pagesAsked(1), QList<int>{0});
    QCOMPARE(V::FunPrint(1).Exam_Id.mid(0, V::FunPrint(1).Exam_Num), (QList<int>{11, 12}));
    QCOMPARE(V::FunPrint(1).LoaderPage, 1);
    controller->FunRemove();
}

void TestWkPrintData::nothingToPrint()
{
    freshCaches({});
    m_service->script(DocumentsTag, StandInReply::success());
    const QPointer<Show_WK_Print> controller = open();
    QVERIFY(controller->sprite_Print);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // With no questions in any subject the page request is left out, and the document list is the
    // only thing loaded.
    QCOMPARE(m_service->tags(), QStringList{DocumentsTag});
    controller->FunRemove();
}

void TestWkPrintData::exitGoesToOverview()
{
    m_service->script(DocumentsTag, StandInReply::success());
    const QPointer<Show_WK_Print> controller = open();
    QVERIFY(controller->sprite_Print);
    controller->sprite_Print->dispatchEvent(FaceEvent::FunExit);
    // The overview is a child of the print controller's parent, not of the controller, so it
    // survives when the controller goes.
    const QList<Show_WK_Detail *> built = m_owner->findChildren<Show_WK_Detail *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(built.size(), 1);
    // The overview, loaded already, is on show and took the print screen down.
    QTRY_VERIFY(built.first()->sprite_Detail);
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(built.first()->sprite_Detail.data()));
    QTRY_VERIFY(!controller);
    built.first()->FunRemove();
}

void TestWkPrintData::overviewPrintDoor()
{
    // Makes the overview load from the scripted reply, where subject 2 is the only one with
    // questions. Print_Show_Type follows from that reply, since init() had set it to None.
    Var_Net::Net_WK_Detail_Success = LoadState::NotLoaded;
    m_service->script(GetFirstPage, StandInReply::success(u"<ct><course>2</course><passcnt>1</passcnt>"
                                                          "<totalcnt>3</totalcnt></ct>"_s));
    m_service->scriptOnce(PageTag, page(u"0|21:good"_s));
    m_service->script(DocumentsTag, StandInReply::success());
    const QPointer<Show_WK_Detail> overview = new Show_WK_Detail({}, m_owner);
    QTRY_VERIFY_WITH_TIMEOUT(overview->sprite_Detail, WaitMs);
    QCOMPARE(V::Print_Show_Type, 2);
    overview->sprite_Detail->dispatchEvent(FaceEvent::FunShowPrint);
    // The event is handled before dispatchEvent returns, so the overlay is up already. The
    // overview goes once the print screen has taken its place.
    QCOMPARE(Show_Loading::caption(), Loading);
    const QList<Show_WK_Print *> built = m_owner->findChildren<Show_WK_Print *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(built.size(), 1);
    const QPointer<Show_WK_Print> print = built.first();
    QTRY_VERIFY_WITH_TIMEOUT(print->sprite_Print, WaitMs);
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(print->sprite_Print.data()));
    QTRY_VERIFY(!overview);
    QCOMPARE(pagesAsked(2), QList<int>{0});
    print->FunRemove();
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
QUELVA_TEST_MAIN(TestWkPrintData)
#include "tst_wk_print_data.moc"
