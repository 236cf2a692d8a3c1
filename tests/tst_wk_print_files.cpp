// The printable document and the history of printed documents against the
// stand-in service: the document request on the wire, its failures and its
// bound, the back key while it runs, the address overlay and the clipboard,
// and the history's rows, scrolling, tap, long press and removal.
#include "DivozOdedur/Face/Face_WK_PrintFileAddress.h"
#include "DivozOdedur/Face/Face_WK_PrintFileAdressList.h"
#include "DivozOdedur/Net/Net_WK_CreatePrintFile.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/Clipboard.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

constexpr double ScreenHeight = 960;
// The list's window starts below the top bar, so this screen gives a window
// 700 units high.
constexpr double WindowTop = 80;
constexpr int WaitMs = 5000;
// Taken from the request class, so the scripted path and the one compared in queryOnTheWire()
// follow a change there.
const QString DocumentPath = QLatin1String(Net_WK_CreatePrintFile::Path);
const QString DeleteTag = u"user.CT_DelPrintDoc"_s;
// Just the three fields, without the surrounding reply. The "no success" row puts them in a bare
// root element to show that they are not enough by themselves.
const QString Made = u"<id>77</id><dt>2026-01-05 10:20:30</dt><uri>http://print.example/d/77.pdf</uri>"_s;

// The reply body as the endpoint scrambles it, from any text.
QByteArray scrambled(const QString &text)
{
    // Reads the shift and the filler alphabet from the current settings. The malformed rows thus
    // get past the unscrambling and fail at the step they are meant for.
    const Settings &settings = Settings::current();
    return Scramble::wrapReply(text, settings.scrambleShift, settings.fillerAlphabet).toLatin1();
}

// count documents: ids 500 + i, subjects cycling 1 to 4, dates with a time.
void setHistory(int count)
{
    // The four lists run in parallel, one index per document. Index 1 gives id 501, the date
    // 2026-01-02 09:12:00, subject 2 and an address ending in 501.pdf. The remainder by 9 keeps
    // the digit between 1 and 9, so the dates stay well formed for larger counts.
    V::PrintFile_Id.clear();
    V::PrintFile_Date.clear();
    V::PrintFile_Subject.clear();
    V::PrintFile_Address.clear();
    for (int i = 0; i < count; ++i) {
        V::PrintFile_Id.append(500 + i);
        V::PrintFile_Date.append(u"2026-01-0%1 09:1%1:00"_s.arg(i % 9 + 1));
        V::PrintFile_Subject.append(i % 4 + 1);
        V::PrintFile_Address.append(u"http://print.example/d/%1.pdf"_s.arg(500 + i));
    }
    V::PrintFile_Num = count;
}

QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    // A text that no field is expected to hold, so a missing row or field does not pass for an
    // empty one.
    return field ? field->text() : u"<missing>"_s;
}

// Counters instead of flags, so that a callback that runs twice is noticed.
struct Outcome
{
    int successes = 0;
    int failures = 0;
};

} // namespace

class TestWkPrintFiles : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queryOnTheWire_data();
    void queryOnTheWire();
    void documentFailures_data();
    void documentFailures();
    void backKeyInertWhileRunning();
    void boundByTheTimeout();

    void addressOverlay_data();
    void addressOverlay();

    void historyRows_data();
    void historyRows();
    void tapAndLongPress_data();
    void tapAndLongPress();
    void removalCancelsLongPress();
    void deletePanelCloses_data();
    void deletePanelCloses();
    void deleteConfirmed_data();
    void deleteConfirmed();
    void refusedDeletion();

private:
    Net_WK_CreatePrintFile *create(const QList<int> &ids, Outcome &outcome);
    Face_WK_PrintFileAdressList *showHistory(double screenHeight);
    void longPress(DisplayObject *row, int holdMs, bool moveOff = false);
    void tapAt(QPointF at);

    TestClipboard *m_clipboard = nullptr;
    // Weak pointers, because both screens can be deleted before cleanup() gets to them.
    QPointer<Face_WK_PrintFileAddress> m_address;
    QPointer<Face_WK_PrintFileAdressList> m_history;
};

void TestWkPrintFiles::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
    // Owned by the application and installed once for all tests, so init() has to empty it each
    // time.
    m_clipboard = new TestClipboard(qApp);
    Clipboard::setInstance(m_clipboard);
}

void TestWkPrintFiles::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    // The id and the session differ on purpose: the document request sends 42 as its uid, the
    // deletion sends sess-42. Equal values would hide a mix-up.
    Var_Basic::User_Id = 42;
    Var_Basic::User_Session = u"sess-42"_s;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // The tests expect exact write counts and an empty text where nothing was copied, so both have
    // to start afresh here.
    m_clipboard->clear();
    setHistory(0);
}

void TestWkPrintFiles::cleanup()
{
    // A deletion may still be running under the overlay, and its reply touches the history. The
    // screens are therefore taken down only after the overlay and the exchanges are done.
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    if (m_address)
        m_address->FunRemove();
    tearDownStage(m_history);
    stopService();
}

// The callbacks hold a reference to the caller's outcome, so it must live until the request has
// ended. The callers wait for that before they return.
Net_WK_CreatePrintFile *TestWkPrintFiles::create(const QList<int> &ids, Outcome &outcome)
{
    return new Net_WK_CreatePrintFile(ids, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
}

// --- the document request -------------------------------------------------------------

void TestWkPrintFiles::queryOnTheWire_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QByteArray>("query");

    QTest::newRow("three questions") << QList<int>{101, 205, 307} << "uid=42&topicids=101,205,307"_ba;
    QTest::newRow("one question, no comma") << QList<int>{101} << "uid=42&topicids=101"_ba;
}

void TestWkPrintFiles::queryOnTheWire()
{
    QFETCH(QList<int>, ids);
    QFETCH(QByteArray, query);
    m_service->scriptPath(DocumentPath, StandInReply::success(Made));
    Outcome outcome;
    int id = 0;
    QString date;
    QString address;
    // Declared ahead of the request so that the callback can read the fields through it. The
    // callback runs from the event loop, after the assignment below.
    QPointer<Net_WK_CreatePrintFile> request;
    // The fields are read before the callback runs.
    request = new Net_WK_CreatePrintFile(
        ids,
        [&] {
            ++outcome.successes;
            id = request->int_CreateFile_Id;
            date = request->str_CreateFile_Date;
            address = request->str_CreateFile_Address;
        },
        [&outcome] { ++outcome.failures; });
    // The request switches the back key off in its constructor; the status is 1 again once it has
    // ended.
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);
    // Waiting for the sum ends the wait on either outcome, and the next line tells which one it
    // was.
    QTRY_COMPARE(outcome.successes + outcome.failures, 1);
    QCOMPARE(outcome.failures, 0);
    QCOMPARE(id, 77);
    QCOMPARE(date, u"2026-01-05 10:20:30"_s);
    QCOMPARE(address, u"http://print.example/d/77.pdf"_s);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);

    const QList<RecordedRequest> sent = m_service->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).path, DocumentPath);
    QCOMPARE(sent.at(0).method, "GET"_ba);
    // The raw query is compared, so the commas must arrive unescaped and the order of the fields
    // is fixed.
    QCOMPARE(sent.at(0).rawQuery, query);
    QVERIFY(sent.at(0).rawBody.isEmpty());
    // The request deletes itself some time after its callback, so this has to be waited for.
    QTRY_VERIFY(request.isNull());
}

void TestWkPrintFiles::documentFailures_data()
{
    QTest::addColumn<StandInReply>("reply");

    QTest::newRow("13 characters") << StandInReply::raw("abcdefghijklm", "text/html");
    QTest::newRow("14 characters") << StandInReply::raw("abcdefghijklmn", "text/html");
    // These two rows are scrambled correctly and fail at the parsing. The broken one already holds
    // success 1 before it breaks off, so a success read halfway must not count.
    QTest::newRow("not XML") << StandInReply::raw(scrambled(u"a printable document"_s), "text/html");
    QTest::newRow("broken XML") << StandInReply::raw(scrambled(u"<root><success>1</success><id>7"_s), "text/html");
    QTest::newRow("not scrambled") << StandInReply::garbage();
    QTest::newRow("refused") << StandInReply::refused(u"题目不存在"_s);
    // Here only a failure: no notice of a sign-in elsewhere.
    QTest::newRow("signed in elsewhere") << StandInReply::signedInElsewhere();
    QTest::newRow("no success") << StandInReply::xml(u"<root>"_s + Made + u"</root>"_s);
    // The body is a good one, so the status alone must cause the failure.
    QTest::newRow("HTTP error") << StandInReply::success(Made).withStatus(500);
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    // 64 * 1024 * 1024 is 67,108,864 characters inside an address that is never closed. The
    // request must give up within WaitMs instead of collecting them all.
    QTest::newRow("past the cap")
        << StandInReply::streamed(scrambled(u"<root><success>1</success><uri>"_s), "A", 64 * 1024 * 1024, true);
}

void TestWkPrintFiles::documentFailures()
{
    QFETCH(StandInReply, reply);
    m_service->scriptPath(DocumentPath, reply);
    Outcome outcome;
    QPointer<Net_WK_CreatePrintFile> request = create({101}, outcome);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.failures, 1, WaitMs);
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 0);
    QTRY_VERIFY(request.isNull());
    // Checked again after the request is gone, to catch a second failure reported on the way out.
    QCOMPARE(outcome.failures, 1);
}

void TestWkPrintFiles::backKeyInertWhileRunning()
{
    m_service->scriptPath(DocumentPath, StandInReply::success(Made).delayed(300));
    int presses = 0;
    // A handler of the test's own that counts the presses reaching it. It must get none while the
    // request runs, and work again afterwards without being set anew.
    Ass_Android_Back::FunAss([&presses] { ++presses; });
    Outcome outcome;
    create({101, 205}, outcome);
    // Pressed right after the constructor, with no event loop in between, so the key must be off
    // from the first moment.
    m_key->press();
    QCOMPARE(presses, 0);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.successes, 1, WaitMs);
    m_key->press();
    QCOMPARE(presses, 1);
}

void TestWkPrintFiles::boundByTheTimeout()
{
    m_service->scriptPath(DocumentPath, StandInReply::neverAnswer());
    int presses = 0;
    Ass_Android_Back::FunAss([&presses] { ++presses; });
    Outcome outcome;
    QPointer<Net_WK_CreatePrintFile> request = create({101}, outcome);
    // The request has to be at the service first, so that the timeout is tested on an exchange
    // that is really open.
    QTRY_VERIFY(!m_service->requests().isEmpty());
    // Stops one millisecond short of the limit, and the events are then processed to give an early
    // timeout the chance to show. The single millisecond further down must be the one that ends
    // the request.
    m_clock->advance(quint32(Settings::current().requestTimeoutMs - 1));
    QCoreApplication::processEvents();
    QCOMPARE(outcome.failures, 0);
    m_key->press();
    QCOMPARE(presses, 0);
    m_clock->advance(1);
    QTRY_COMPARE(outcome.failures, 1);
    QCOMPARE(outcome.successes, 0);
    m_key->press();
    QCOMPARE(presses, 1);
    QTRY_VERIFY(request.isNull());
}

// --- the address overlay ------------------------------------------------------------------

void TestWkPrintFiles::addressOverlay_data()
{
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("back key") << true;
    QTest::newRow("button") << false;
}

void TestWkPrintFiles::addressOverlay()
{
    QFETCH(bool, byBackKey);
    const QString address = u"http://print.example/d/77.pdf"_s;
    m_address = new Face_WK_PrintFileAddress;
    Face_Parents::hostLayer()->addChild(m_address);
    // Recording starts before FunShow, so an event sent while showing would be noticed too.
    recordEvents(m_address);
    m_address->FunShow(address);
    // On the clipboard as it shows, before any tap.
    QCOMPARE(m_clipboard->text(), address);
    // A single write shows that the address is not copied a second time while the overlay is set
    // up.
    QCOMPARE(m_clipboard->writeCount(), 1);
    QCOMPARE(m_address->part<TextField>(u"mc_Show.txt_Address"_s)->text(), address);
    const DisplayObject *panel = m_address->part(u"mc_Show"_s);
    // Centred on the screen height: the space left over is divided equally above and below.
    QCOMPARE(panel->y(), (ScreenHeight - panel->height()) / 2);
    if (byBackKey)
        m_key->press();
    else
        tap(m_address->part(u"mc_Show.btn_Yes"_s));
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // Closing the overlay, by the key or the button, must leave the copied address in place.
    QCOMPARE(m_clipboard->text(), address);
}

// --- the history --------------------------------------------------------------------------

Face_WK_PrintFileAdressList *TestWkPrintFiles::showHistory(double screenHeight)
{
    // init() has already built a stage of the usual height. Another height needs a new stage, and
    // the loading overlay has to be set up again for it; the service and the history data are
    // kept.
    if (screenHeight != ScreenHeight) {
        tearDownStage();
        setUpStage(screenHeight);
        Show_Loading::FunInit(screenHeight);
    }
    m_history = new Face_WK_PrintFileAdressList;
    Face_Parents::hostLayer()->addChild(m_history);
    recordEvents(m_history);
    m_history->FunShow();
    return m_history;
}

void TestWkPrintFiles::historyRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("listHeight");
    QTest::addColumn<double>("range");

    // Each row takes 131 units. Seven make 917, which is 217 more than the window of 700, so the
    // list can move by -217. Three make 393 and fit, so the range is 0 and not a positive number.
    QTest::newRow("seven in 700") << 7 << 700.0 << 917.0 << -217.0;
    QTest::newRow("three in 700") << 3 << 700.0 << 393.0 << 0.0;
    QTest::newRow("empty") << 0 << 700.0 << 0.0 << 0.0;
}

void TestWkPrintFiles::historyRows()
{
    QFETCH(int, count);
    QFETCH(double, window);
    QFETCH(double, listHeight);
    QFETCH(double, range);
    setHistory(count);
    // 80 + 700 gives a screen of 780, which differs from the usual 960, so showHistory() rebuilds
    // the stage for these rows.
    showHistory(WindowTop + window);
    QCOMPARE(m_history->sprite_Top->str_Title_Name, u"历史文件列表"_s);
    QCOMPARE(m_history->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_history->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(m_history->arr_Address_Item.size(), count);
    QCOMPARE(m_history->num_Show_Height, listHeight);
    QCOMPARE(m_history->num_Mask_Height, window);
    QCOMPARE(m_history->part(u"mc_Show.mc_Back"_s)->height(), listHeight);
    QVERIFY(m_history->move_Detail);
    QCOMPARE(m_history->move_Detail->num_Move_Range, range);
    // At rest the copy notice sits exactly at the bottom edge of the screen, here 780, and so out
    // of sight.
    QCOMPARE(m_history->part(u"mc_Tips"_s)->y(), WindowTop + window);
    // setHistory() gives index i the subject i % 4 + 1, so the name to expect is at i % 4.
    const QStringList names{u"语文"_s, u"数学"_s, u"英语"_s, u"其他"_s};
    for (int i = 0; i < count; ++i) {
        MovieClip *row = m_history->arr_Address_Item.at(i);
        QCOMPARE(row->y(), 131.0 * i);
        QCOMPARE(textOf(row, u"txt_Address"_s), V::PrintFile_Address.at(i));
        QCOMPARE(textOf(row, u"txt_Subject"_s), names.at(i % 4));
        // The space between date and time becomes a line break, which puts them on two lines.
        QCOMPARE(textOf(row, u"txt_Date"_s), QString(V::PrintFile_Date.at(i)).replace(u' ', u'\n'));
    }
}

// Presses the middle of the row, lets the test clock run for holdMs and releases. No real time
// passes. With moveOff the pointer goes 300 units down, well outside a row of 131, before the time
// runs.
void TestWkPrintFiles::longPress(DisplayObject *row, int holdMs, bool moveOff)
{
    const QPointF at = row->localToStage(row->bounds().center());
    m_stage->pointerDown(at);
    if (moveOff)
        m_stage->pointerMove(at + QPointF(0, 300));
    m_clock->advance(quint32(holdMs));
    m_stage->pointerUp(moveOff ? at + QPointF(0, 300) : at);
}

// For places that are not a part of their own to tap, such as the free area of the backdrop.
void TestWkPrintFiles::tapAt(QPointF at)
{
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

void TestWkPrintFiles::tapAndLongPress_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("moveOff");
    QTest::addColumn<bool>("copies");
    QTest::addColumn<bool>("panel");

    // The two holding times lie on either side of LongPressMs. A release before it copies the
    // address, a longer hold opens the delete panel, and neither does both.
    QTest::newRow("released after 500 ms") << 500 << false << true << false;
    QTest::newRow("held 800 ms") << 800 << false << false << true;
    // Moving does not cancel a long press; only the release does.
    QTest::newRow("held 800 ms, moved off") << 800 << true << false << true;
}

void TestWkPrintFiles::tapAndLongPress()
{
    QFETCH(int, holdMs);
    QFETCH(bool, moveOff);
    QFETCH(bool, copies);
    QFETCH(bool, panel);
    setHistory(3);
    showHistory(ScreenHeight);
    auto *notice = m_history->part<MovieClip>(u"mc_Tips"_s);
    longPress(m_history->arr_Address_Item.at(1), holdMs, moveOff);
    // The release ended the press: nothing opens later.
    m_clock->advance(Face_WK_PrintFileAdressList::LongPressMs);
    // init() emptied the clipboard, so an empty text means that the long press copied nothing.
    QCOMPARE(m_clipboard->text(), copies ? V::PrintFile_Address.at(1) : QString());
    QCOMPARE(notice->currentFrame(), copies ? 2 : 1);
    QCOMPARE(!m_history->sprite_DeleteTips.isNull(), panel);
    if (panel) {
        // Holds the index of the pressed row, here 1, and not the id of the document.
        QCOMPARE(m_history->int_DeleteNum, 1);
        auto *tips = qobject_cast<TextField *>(m_history->sprite_DeleteTips->findByPath(u"mc_Delete.txt_Tips"_s));
        QCOMPARE(tips->text(), u"移除所选的打印文件"_s);
        // The release that ended the long press left it open.
        TestSupport::flushDeletes();
        QVERIFY(m_history->sprite_DeleteTips);
    }
    QVERIFY(m_events.isEmpty());
}

void TestWkPrintFiles::removalCancelsLongPress()
{
    setHistory(2);
    showHistory(ScreenHeight);
    // Worked out while the row is still on the stage, because the release comes after the screen
    // has been removed.
    const QPointF at = m_history->arr_Address_Item.at(0)->localToStage(QPointF(320, 60));
    m_stage->pointerDown(at);
    m_history->FunRemove();
    m_clock->advance(Face_WK_PrintFileAdressList::LongPressMs);
    m_stage->pointerUp(at);
    TestSupport::flushDeletes();
    // The object itself is still there after FunRemove, so the next check reads a live screen.
    QVERIFY(m_history);
    QVERIFY(!m_history->sprite_DeleteTips);
    // The release after the removal must not count as a tap either, or the address would be
    // copied.
    QCOMPARE(m_clipboard->writeCount(), 0);
}

void TestWkPrintFiles::deletePanelCloses_data()
{
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("back key") << true;
    QTest::newRow("backdrop") << false;
}

void TestWkPrintFiles::deletePanelCloses()
{
    QFETCH(bool, byBackKey);
    setHistory(2);
    showHistory(ScreenHeight);
    // 800 ms are enough to open the panel, as the rows of tapAndLongPress() show.
    longPress(m_history->arr_Address_Item.at(0), 800);
    QVERIFY(m_history->sprite_DeleteTips);
    if (byBackKey)
        m_key->press();
    else
        tapAt(QPointF(320, ScreenHeight - 40)); // the backdrop, clear of the panel
    QVERIFY(!m_history->sprite_DeleteTips);
    // The press that closed the panel must be used up by it. If it also reached the history, an
    // exit event would be recorded here.
    QVERIFY(m_events.isEmpty());
    QCOMPARE(V::PrintFile_Num, 2);
    // The overlay's exit holds the key again.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(m_service->requests(DeleteTag).isEmpty());
}

void TestWkPrintFiles::deleteConfirmed_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");

    QTest::newRow("first of three") << 3 << 0;
    QTest::newRow("last of three") << 3 << 2;
    QTest::newRow("the only one") << 1 << 0;
}

void TestWkPrintFiles::deleteConfirmed()
{
    QFETCH(int, count);
    QFETCH(int, index);
    // The delay leaves time to look at the state between the tap and the server's answer.
    m_service->script(DeleteTag, StandInReply::success().delayed(100));
    setHistory(count);
    // Copies of the lists from which the chosen entry is taken out; what is left is the state
    // expected after the deletion.
    QList<int> ids = V::PrintFile_Id;
    QStringList addresses = V::PrintFile_Address;
    const int removedId = ids.takeAt(index);
    addresses.removeAt(index);
    showHistory(ScreenHeight);
    longPress(m_history->arr_Address_Item.at(index), 800);
    tap(m_history->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    // The panel closes with the tap itself, and the loading overlay takes over until the reply.
    QVERIFY(!m_history->sprite_DeleteTips);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"删除练习..."_s);
    // Nothing changes before the server has confirmed.
    QCOMPARE(V::PrintFile_Num, count);
    QTRY_VERIFY(!Show_Loading::isShown());

    const QList<RecordedRequest> sent = m_service->requests(DeleteTag);
    QCOMPARE(sent.size(), 1);
    // The session goes out as uid, and the document is named by its id. For the last of three that
    // is 502, not its index 2.
    QCOMPARE(sent.at(0).fields, (QList<QPair<QString, QString>>{{u"uid"_s, u"sess-42"_s},
                                                                  {u"id"_s, QString::number(removedId)}}));
    QCOMPARE(V::PrintFile_Num, count - 1);
    QCOMPARE(V::PrintFile_Id, ids);
    QCOMPARE(V::PrintFile_Address, addresses);
    // All four lists must lose the same entry, since a row takes its texts from one shared index.
    QCOMPARE(V::PrintFile_Date.size(), count - 1);
    QCOMPARE(V::PrintFile_Subject.size(), count - 1);
    // The removed row may still be waiting for its deletion and would then be counted among the
    // children below.
    TestSupport::flushDeletes();
    QCOMPARE(m_history->arr_Address_Item.size(), count - 1);
    for (int i = 0; i < count - 1; ++i) {
        // The rows after the removed one move up, so no gap of 131 units stays behind.
        QCOMPARE(m_history->arr_Address_Item.at(i)->y(), 131.0 * i);
        QCOMPARE(textOf(m_history->arr_Address_Item.at(i), u"txt_Address"_s), addresses.at(i));
    }
    QCOMPARE(m_history->num_Show_Height, 131.0 * (count - 1));
    // One backdrop and count - 1 rows make count children; a row left behind would raise the
    // number.
    QCOMPARE(m_history->list()->children().size(), count);  // the backdrop and the rows
    // Shows that the history has the back key again after the panel and the loading overlay.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWkPrintFiles::refusedDeletion()
{
    // The server's reason differs from the text expected below: the dialog shows a fixed message
    // and not the one from the reply.
    m_service->script(DeleteTag, StandInReply::refused(u"文件不存在"_s));
    setHistory(3);
    const QList<int> ids = V::PrintFile_Id;
    const QStringList addresses = V::PrintFile_Address;
    showHistory(ScreenHeight);
    longPress(m_history->arr_Address_Item.at(0), 800);
    tap(m_history->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    QTRY_VERIFY(shownTips(m_history));
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *dialog = shownTips(m_history);
    auto *text = qobject_cast<TextField *>(dialog->sprite_Tips->findByPath(u"mc_Show.txt_Tips"_s));
    QCOMPARE(text->text(), u"删除失败"_s);
    // A refusal leaves the data and the rows as they were, because the entry is taken out only
    // after a success.
    QCOMPARE(V::PrintFile_Num, 3);
    QCOMPARE(V::PrintFile_Id, ids);
    QCOMPARE(V::PrintFile_Address, addresses);
    QCOMPARE(m_history->arr_Address_Item.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(textOf(m_history->arr_Address_Item.at(i), u"txt_Address"_s), addresses.at(i));
    pressTipsButton(dialog, 0);
    QVERIFY(!m_history->sprite_Tips);
    QVERIFY(m_events.isEmpty());
    // Once the dialog is closed a single press leaves the history, so the dialog must have given
    // the back key back.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

QUELVA_TEST_MAIN(TestWkPrintFiles)
#include "tst_wk_print_files.moc"
