// The road of printing wrong questions through the real screens, against the
// stand-in service's demo: from the hub into the book and its print screen,
// a tab, a range chosen on the calendar through the date filter, ticks, a
// document made, fetched from its address as a browser would and read as a
// PDF of one page per ticked question, its address on the clipboard, then
// the history: the new document first, copied again, removed after a long
// press. And the print screen left and opened again without its pages being
// asked for twice.
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_Print.h"
#include "DivozOdedur/Face/Face_WK_PrintFileAddress.h"
#include "DivozOdedur/Face/Face_WK_PrintFileAdressList.h"
#include "DivozOdedur/Face/Face_WK_Print_Screening.h"
#include "DivozOdedur/Show/Show_WK_Print.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/Clipboard.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

const QString PageTag = u"user.CT_GetPrintTopics"_s;
const QString ListTag = u"user.CT_GetPrintDoc"_s;
const QString DeleteTag = u"user.CT_DelPrintDoc"_s;
const QString DocumentPath = u"/qelvx_v2/api4swf_v4/toctdoc.php"_s;

QString textOf(DisplayObject *parent, const QString &path)
{
    auto *field = parent ? qobject_cast<TextField *>(parent->findByPath(path)) : nullptr;
    return field ? field->text() : u"<missing %1>"_s.arg(path);
}

QString textOf(SymbolScreen *screen, const QString &path)
{
    return textOf(screen ? screen->screen() : nullptr, path);
}

// The dates of the grid on show, in its order.
QStringList gridDates(const Face_WK_Print *print)
{
    return print->arr_Exam_Date.mid(0, print->int_Exam_Num);
}

// The page count pdfinfo reads from the document; -1 when pdfinfo is not
// installed, 0 when it cannot read the document.
int pdfPages(const QByteArray &pdf)
{
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (pdfinfo.isEmpty())
        return -1;
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return 0;
    QProcess process;
    process.start(pdfinfo, {file.fileName()});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return 0;
    const QRegularExpressionMatch pages =
        QRegularExpression(u"^Pages:\\s+(\\d+)\\s*$"_s, QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

} // namespace

class TestPrintRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void documentOfARange();
    void reopenAsksForNoPage();

private:
    // Signs in, opens the hub, the book and its print screen, and waits
    // until every subject's pages are in; null when any of it does not show.
    Face_WK_Print *openPrint();
    // Opens the date filter's calendar on one end and taps the day cell of
    // that role and number on the page it opens on.
    void chooseDay(Face_WK_Print_Screening *filter, const QString &end, Face_Calendar::DayRole role, int day);
    // The body of a GET of the address, as a browser fetches it.
    QByteArray fetch(const QString &address);
    bool chainsRunning() const;

    TestClipboard *m_clipboard = nullptr;
};

void TestPrintRoad::initTestCase()
{
    // The long press runs on a clock that moves only when told.
    initRoad(TestSupport::Device::Clock);
    m_clipboard = new TestClipboard(qApp);
    Clipboard::setInstance(m_clipboard);
}

void TestPrintRoad::init()
{
    QVERIFY(setUpRoad());
    m_clipboard->clear();
}

void TestPrintRoad::cleanup()
{
    // Page chains outlive the screen; none may run into the next test's service.
    QTRY_VERIFY_WITH_TIMEOUT(!chainsRunning(), WaitMs);
    tearDownRoad();
}

bool TestPrintRoad::chainsRunning() const
{
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        if (Show_WK_Print::FunChainRunning(subject))
            return true;
    }
    return false;
}

Face_WK_Print *TestPrintRoad::openPrint()
{
    if (!openHub())
        return nullptr;
    tap(shown<Face_HomePage>()->part(u"btn_DivozOdedur"_s));
    if (!QTest::qWaitFor([this] { return shown<Face_WK_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    tap(shown<Face_WK_Detail>()->part(u"mc_Explanation.btn_Print"_s));
    if (!QTest::qWaitFor([this] { return shown<Face_WK_Print>() != nullptr && !chainsRunning(); }, WaitMs))
        return nullptr;
    return shown<Face_WK_Print>();
}

void TestPrintRoad::chooseDay(Face_WK_Print_Screening *filter, const QString &end, Face_Calendar::DayRole role,
                              int day)
{
    QVERIFY(filter);
    tap(filter->part(end));
    Face_Calendar *calendar = filter->sprite_Calendar;
    QVERIFY(calendar);
    int found = -1;
    for (int i = 0; i < Face_Calendar::CellCount && found < 0; ++i) {
        if (calendar->cellRole(i) == role && calendar->cellDay(i) == day)
            found = i;
    }
    QVERIFY2(found >= 0, qPrintable(u"no day %1 on %2-%3"_s.arg(day).arg(calendar->int_Page_Year)
                                         .arg(calendar->int_Page_Month)));
    tap(calendar->cell(found));
    QVERIFY(!filter->sprite_Calendar);
}

QByteArray TestPrintRoad::fetch(const QString &address)
{
    QNetworkAccessManager browser;
    std::unique_ptr<QNetworkReply> reply(browser.get(QNetworkRequest(QUrl(address))));
    if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, WaitMs))
        return {};
    if (reply->error() != QNetworkReply::NoError)
        return {};
    return reply->readAll();
}

void TestPrintRoad::documentOfARange()
{
    Face_WK_Print *print = openPrint();
    QVERIFY(print);
    // 语文 first, all five of its questions over the year end.
    QCOMPARE(V::Print_Show_Type, int(WK_Subject::Language));
    QCOMPARE(gridDates(print), (QStringList{u"2025-12-20"_s, u"2025-12-24"_s, u"2025-12-28"_s, u"2026-01-01"_s,
                                            u"2026-01-05"_s}));

    // The 数学 tab: its four questions, the range their first and last day.
    tap(print->part(u"mc_Explanation.mc_Math"_s));
    QCOMPARE(V::Print_Show_Type, int(WK_Subject::Math));
    QCOMPARE(gridDates(print),
             (QStringList{u"2025-12-20"_s, u"2025-12-25"_s, u"2025-12-30"_s, u"2026-01-05"_s}));
    QCOMPARE(textOf(print, u"mc_Explanation.txt_Start_Date"_s), u"2025-12-20"_s);
    QCOMPARE(textOf(print, u"mc_Explanation.txt_Over_Date"_s), u"2026-01-05"_s);

    // A question's full picture, the book's own, 600 wide; kept for the
    // next look.
    tap(print->arr_Exam_Item.at(1)->findByPath(u"mc_PictureBtn"_s));
    QTRY_VERIFY_WITH_TIMEOUT(print->bitmap_Picture, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(print->bitmap_Picture->x(), Face_WK_Print::PictureLeft);
    QCOMPARE(print->bitmap_Picture->width(), Face_WK_Print::PictureWidth);
    QCOMPARE(V::FunPrint(WK_Subject::Math).Exam_PictureLoader.at(1), 2);
    tap(print->part(u"mc_Picture"_s));
    QVERIFY(!print->bitmap_Picture);
    QVERIFY(!print->part(u"mc_Picture"_s)->isVisible());

    // The filter: from the 24th, on the page of the 20th, to the 31st, a
    // grey day before January on the page of the 5th.
    tap(print->part(u"mc_Explanation.btn_Screening"_s));
    Face_WK_Print_Screening *filter = print->sprite_Screening;
    QVERIFY(filter);
    QCOMPARE(textOf(filter, u"txt_ExamNum"_s), u"共4题"_s);
    QCOMPARE(textOf(filter, u"txt_Date"_s), u"2025-12-20到2026-01-05"_s);
    // Paged on to February and left by the back key: the start stays.
    tap(filter->part(u"mc_StartDate"_s));
    QVERIFY(filter->sprite_Calendar);
    for (int page = 0; page < 2; ++page)
        tap(filter->sprite_Calendar->part(u"btn_Down_Month"_s));
    QCOMPARE(filter->sprite_Calendar->int_Page_Month, 2);
    m_key->press();
    QVERIFY(!filter->sprite_Calendar);
    QCOMPARE(filter->str_StartDate, u"2025-12-20"_s);
    QCOMPARE(print->sprite_Screening, filter);
    chooseDay(filter, u"mc_StartDate"_s, Face_Calendar::DayRole::ThisMonth, 24);
    chooseDay(filter, u"mc_OverDate"_s, Face_Calendar::DayRole::PreviousMonth, 31);
    QCOMPARE(filter->str_StartDate, u"2025-12-24"_s);
    QCOMPARE(filter->str_OverDate, u"2025-12-31"_s);
    QCOMPARE(textOf(filter, u"mc_StartDate.txt_Name"_s), u"2025-12-24"_s);
    QCOMPARE(textOf(filter, u"mc_OverDate.txt_Name"_s), u"2025-12-31"_s);
    tap(filter->sprite_Btn);
    QVERIFY(!print->sprite_Screening);
    QCOMPARE(gridDates(print), (QStringList{u"2025-12-25"_s, u"2025-12-30"_s}));
    QCOMPARE(textOf(print, u"mc_Explanation.txt_Start_Date"_s), u"2025-12-24"_s);
    QCOMPARE(textOf(print, u"mc_Explanation.txt_Over_Date"_s), u"2025-12-31"_s);

    // Both ticked, the document made of them.
    QCOMPARE(print->sprite_ConfirmBtn->currentFrame(), Face_WK_Print::ConfirmInert);
    for (int i = 0; i < 2; ++i)
        tap(print->arr_Exam_Item.at(i)->findByPath(u"mc_ChooseBtn"_s));
    QCOMPARE(print->int_HasChoose_Num, 2);
    QCOMPARE(textOf(print, u"mc_Top.txt_Choose_Num"_s), u"2"_s);
    QCOMPARE(print->sprite_ConfirmBtn->currentFrame(), Face_WK_Print::ConfirmUp);
    const QList<int> ticked = print->arr_Exam_Id.mid(0, 2);
    tap(print->sprite_ConfirmBtn);
    QTRY_VERIFY_WITH_TIMEOUT(print->sprite_FileAddress, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QList<RecordedRequest> asked;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == DocumentPath)
            asked << request;
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().rawQuery,
             u"uid=%1&topicids=%2,%3"_s.arg(Var_Basic::User_Id).arg(ticked.at(0)).arg(ticked.at(1)).toLatin1());

    // The address is shown and on the clipboard, and it serves the PDF.
    const QString address = print->str_CreateFile_Address;
    QVERIFY(address.startsWith(u"http://"_s));
    QCOMPARE(textOf(print->sprite_FileAddress, u"mc_Show.txt_Address"_s), address);
    QCOMPARE(m_clipboard->text(), address);
    const QByteArray pdf = fetch(address);
    QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(64).constData());
    const int pages = pdfPages(pdf);
    if (pages >= 0)
        QCOMPARE(pages, int(ticked.size()));
    tap(print->sprite_FileAddress->part(u"mc_Show.btn_Yes"_s));
    QVERIFY(!print->sprite_FileAddress);

    // The history: the new document first, 数学, its date on two lines.
    tap(print->sprite_Top->sprite_Top->findByPath(u"mc_OtherBtn"_s));
    QTRY_VERIFY_WITH_TIMEOUT(print->sprite_FileList, WaitMs);
    Face_WK_PrintFileAdressList *history = print->sprite_FileList;
    // Out of the list preloaded with the screen, not asked for again.
    QCOMPARE(m_service->requests(ListTag).size(), 1);
    QVERIFY(!history->arr_Address_Item.isEmpty());
    MovieClip *row = history->arr_Address_Item.first();
    QCOMPARE(V::PrintFile_Id.first(), print->int_CreateFile_Id);
    QCOMPARE(textOf(row, u"txt_Address"_s), address);
    QCOMPARE(textOf(row, u"txt_Subject"_s), u"数学"_s);
    QCOMPARE(textOf(row, u"txt_Date"_s), QString(print->str_CreateFile_Date).replace(u' ', u'\n'));
    const int documents = int(history->arr_Address_Item.size());

    // A tap copies it again and plays the notice.
    m_clipboard->clear();
    tap(row);
    QCOMPARE(m_clipboard->text(), address);
    QCOMPARE(m_clipboard->writeCount(), 1);
    QVERIFY(history->part<MovieClip>(u"mc_Tips"_s)->isPlaying());

    // Held, it offers removal and copies nothing; removed, it is gone here
    // and at the service.
    m_clipboard->clear();
    const QPointF at = row->localToStage(row->bounds().center());
    m_stage->pointerDown(at);
    m_clock->advance(Face_WK_PrintFileAdressList::LongPressMs);
    m_stage->pointerUp(at);
    QCOMPARE(m_clipboard->writeCount(), 0);
    QVERIFY(history->sprite_DeleteTips);
    QCOMPARE(textOf(history->sprite_DeleteTips, u"mc_Delete.txt_Tips"_s), u"移除所选的打印文件"_s);
    const int id = print->int_CreateFile_Id;
    tap(history->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    QTRY_COMPARE_WITH_TIMEOUT(int(history->arr_Address_Item.size()), documents - 1, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!V::PrintFile_Id.contains(id));
    QCOMPARE(m_service->requests(DeleteTag).size(), 1);
    const RecordedRequest removal = m_service->requests(DeleteTag).first();
    QCOMPARE(TestSupport::field(removal, u"uid"_s), Var_Basic::User_Session);
    QCOMPARE(TestSupport::field(removal, u"id"_s), QString::number(id));
    // The service forgot it: its address serves nothing any more.
    QCOMPARE(fetch(address), QByteArray());

    // The back key closes the history, then leaves for the overview.
    m_key->press();
    QVERIFY(!print->sprite_FileList);
    QCOMPARE(shown<Face_WK_Print>(), print);
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_WK_Detail>(), WaitMs);
    if (pages < 0)
        QSKIP("pdfinfo is not installed: the document's pages were not counted");
}

void TestPrintRoad::reopenAsksForNoPage()
{
    Face_WK_Print *print = openPrint();
    QVERIFY(print);
    const QStringList dates = gridDates(print);
    const qsizetype pagesAsked = m_service->requests(PageTag).size();
    // 语文 has two pages, each other subject one.
    QCOMPARE(pagesAsked, 5);

    m_key->press();
    Face_WK_Detail *detail = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((detail = shown<Face_WK_Detail>()), WaitMs);
    QVERIFY(waitIdle());
    tap(detail->part(u"mc_Explanation.btn_Print"_s));
    QTRY_VERIFY_WITH_TIMEOUT((print = shown<Face_WK_Print>()), WaitMs);
    QVERIFY(waitIdle());
    QCOMPARE(gridDates(print), dates);
    QVERIFY(!chainsRunning());
    QCOMPARE(m_service->requests(PageTag).size(), pagesAsked);
}

QUELVA_TEST_MAIN(TestPrintRoad)
#include "tst_print_road.moc"
