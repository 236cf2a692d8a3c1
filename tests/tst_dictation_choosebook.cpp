// The textbook chooser against the stand-in service: its sections and
// ticks, where the list starts, the ways out, a choice that loads the new
// book's study list and a choice that fails.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Face/Face_LL_ChooseBook.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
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
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// The stage is 960 units high, and the start position rows below reckon with a window of 880. They
// hold only while the window begins at y 80, so a change here has to be carried over to them.
constexpr double ShowHeight = 960;
constexpr double Row = Face_LL_ChooseBook::RowHeight;
const QString ChooseBook = QStringLiteral("user.DX_AddModel4Tx");
const QString Session = QStringLiteral("sess-ll");

// The chooser's books, ids 100 + place and sys 1 + place % 2, with the
// given class flags; `chosen` their chosen place.
void installBooks(const QList<int> &classFlags, int chosen)
{
    using V = Var_LanguageListen;
    // The count is set apart from the lists: with the leftover entry added below, LL_Book_Name and
    // LL_Book_HasClass are one longer than LL_Book_Num. For the flags {0, 1} the count is 2 and
    // there are three names, so code that loops over a list's size instead of the count gets one
    // row too many.
    V::LL_Book_Num = int(classFlags.size());
    V::LL_Book_Id.clear();
    V::LL_Book_Name.clear();
    V::LL_Book_Sys.clear();
    V::LL_Book_HasClass.clear();
    V::LL_Book_HasChoose.clear();
    for (int b = 0; b < classFlags.size(); ++b) {
        // Place 2, for example, gets id 102 and sys 1 (1 + 2 % 2), the values the choice request
        // is compared with later.
        V::LL_Book_Id.append(100 + b);
        V::LL_Book_Name.append(QStringLiteral("书%1").arg(b));
        V::LL_Book_Sys.append(1 + b % 2);
        V::LL_Book_HasClass.append(classFlags.at(b));
        V::LL_Book_HasChoose.append(b == chosen ? 1 : 0);
    }
    // A leftover entry behind the count is no book.
    V::LL_Book_Name.append(QStringLiteral("旧书"));
    V::LL_Book_HasClass.append(0);
    V::LL_NowChoose_Book = chosen;
}

// The chosen book's study list: one unit of two lessons, one custom list,
// each lesson's and the list's words loaded.
void installStudyList()
{
    using V = Var_LanguageListen;
    // This is the state before a choice. Book id, mode, open entry, offset and unit ids differ
    // from those in studyListReply(), so a field left over after a successful choice, or touched
    // by a failed one, shows in the comparisons.
    V::LL_BookId = 100;
    V::LL_StudyDetail = 1;
    V::LL_NowOpen = 0;
    V::LL_NowShow_Y = -240;
    V::LL_Unit_Num = 1;
    V::LL_Unit_Id = {7};
    V::LL_Unit_Name = {QStringLiteral("第一单元")};
    V::LL_Unit_PassNum = {1};
    V::LL_Unit_TotalNum = {4};
    V::LL_Unit_CourseNum = {2};
    V::LL_Unit_CourseId = {{71, 72}};
    V::LL_Unit_CourseName = {{QStringLiteral("小蝌蚪"), QStringLiteral("我是什么")}};
    V::LL_Unit_CoursePassNum = {{1, 0}};
    V::LL_Unit_CourseTotalNum = {{2, 2}};
    // Empty records are enough, since the tests only ask whether the pointer is set. After a
    // successful choice it has to be null, because no lesson of the new book has been loaded yet.
    V::LL_Unit_CourseData = {{std::make_shared<DictationListRecord>(), std::make_shared<DictationListRecord>()}};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded, LoadState::Loaded}};
    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {9};
    V::LL_Custom_Name = {QStringLiteral("复习")};
    V::LL_Custom_PassNum = {0};
    V::LL_Custom_TotalNum = {3};
    V::LL_Custom_Data = {std::make_shared<DictationListRecord>()};
    V::LL_Custom_Loader = {LoadState::Loaded};
    V::LL_WrongExam_Num = 1;
    V::LL_WrongExam_Id = {501};
    V::LL_WrongExam_Word = {QStringLiteral("蝌")};
    V::LL_Wrong_PassNum = 0;
    V::LL_Wrong_TotalNum = 1;
    Var_Net::Net_LL_Detail_Success = LoadState::Loaded;
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
}

// A study list of book 102 in phrase mode, its books marked chosen by
// `marks` (places whose add is 1).
StandInReply studyListReply(const QList<int> &marks)
{
    QString books;
    for (int b = 0; b < 4; ++b) {
        books += QStringLiteral("<item><id>%1</id><name>书%2</name><sys>%3</sys><add>%4</add><cls>0</cls></item>")
                     .arg(100 + b)
                     .arg(b)
                     .arg(1 + b % 2)
                     .arg(marks.contains(b) ? 1 : 0);
    }
    // passcnt stands directly in the reply, in each lesson and in the custom list. The wrong-word
    // counts must come from the outer level (2 of 5) and the lessons' passed counts from their own
    // (3 and 0), so the levels have to be kept apart. The second unit has no lesson and must give
    // a lesson count of 0.
    return StandInReply::success(
        QStringLiteral("<getpass>1</getpass><svoice>0</svoice><spinyin>1</spinyin><modelid>102</modelid>"
                       "<lxnr>2</lxnr><open>-2</open><passcnt>2</passcnt><totalcnt>5</totalcnt>"
                       "<dy><dyid>21</dyid><dyname>识字</dyname><dypasscnt>3</dypasscnt><dytotalcnt>12</dytotalcnt>"
                       "<firstletter><firstletterid>211</firstletterid><name>场景歌</name><passcnt>3</passcnt>"
                       "<totalcnt>6</totalcnt></firstletter>"
                       "<firstletter><firstletterid>212</firstletterid><name>树之歌</name><passcnt>0</passcnt>"
                       "<totalcnt>6</totalcnt></firstletter></dy>"
                       "<dy><dyid>22</dyid><dyname>第二单元</dyname><dypasscnt>0</dypasscnt><dytotalcnt>0</dytotalcnt></dy>"
                       "<custom><customid>31</customid><prjname>易错</prjname><passcnt>1</passcnt><cnt>4</cnt></custom>")
        + books);
}

// A null clip gives -1, which is neither of the frames 1 and 2 the tests expect, so the comparison
// fails with a message instead of reading through a null pointer.
int frameOf(MovieClip *clip)
{
    return clip ? clip->currentFrame() : -1;
}

} // namespace

// A test fills the book lists, scripts the reply if it needs one, and only then calls show() and
// taps or presses. The rows are checked against the lists as they stood before show(), and the
// reply has to be in place before the tap that asks for it. FunChooseOver is counted in
// m_chooseOver, apart from the events in m_events.
class TestDictationChooseBook : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sections_data();
    void sections();
    void startPosition_data();
    void startPosition();
    void leave_data();
    void leave();
    void chosenRowLeaves();
    void choiceLoadsNewBook_data();
    void choiceLoadsNewBook();
    void choiceFails_data();
    void choiceFails();

private:
    Face_LL_ChooseBook *show(int enterType = 2);
    MovieClip *row(int book) const { return m_chooser->arr_Movie.value(book); }
    MovieClip *hook(int book) const { return row(book) ? row(book)->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr; }
    MovieClip *classTitle() const { return m_chooser->part<MovieClip>(QStringLiteral("mc_Show.mc_ClassTitle")); }
    double top() const { return m_chooser->window()->y(); }
    // When the ten seconds run out, QTRY_COMPARE by default leaves only this helper. The failure
    // is recorded, but the calling function goes on with its next line.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, 10000); }

    QPointer<Face_LL_ChooseBook> m_chooser;
    int m_chooseOver = 0;
};

void TestDictationChooseBook::initTestCase()
{
    QVERIFY(initScreens().ok);
}

// Runs before each data row. The model consists of static fields, so what one row stored would
// reach the next if it were not set again here. The session is the value expected as uid in the
// request.
void TestDictationChooseBook::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    QVERIFY(startService());
    Var_Basic::User_Session = Session;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    m_chooseOver = 0;
    installStudyList();
}

void TestDictationChooseBook::cleanup()
{
    waitIdle();
    Show_Loading::FunRemove();
    tearDownStage(m_chooser);
    stopService();
}

Face_LL_ChooseBook *TestDictationChooseBook::show(int enterType)
{
    m_chooser = new Face_LL_ChooseBook;
    // The listener is attached before the screen is shown, so that no event can pass uncounted.
    m_chooser->addEventListener(FaceEvent::FunChooseOver, [this](Event &) { ++m_chooseOver; });
    showScreen(m_chooser.data(), enterType);
    return m_chooser;
}

void TestDictationChooseBook::sections_data()
{
    // Flags 0 and 2 go to the first section and 1 goes under the class heading. In {1, 0, 2, 1}
    // places 1 and 2 stay on top and places 0 and 3 follow the heading, each section in list
    // order. The heading is on frame 1 as soon as a flag is neither 0 nor 2, otherwise on frame 2.
    QTest::addColumn<QList<int>>("classFlags");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QList<int>>("first");    // books of the first section, top down
    QTest::addColumn<QList<int>>("inClass");  // books under the class heading
    QTest::addColumn<int>("titleFrame");
    QTest::newRow("no class book") << QList<int>{0, 2, 0} << 1 << QList<int>{0, 1, 2} << QList<int>{} << 2;
    QTest::newRow("class books after the note")
        << QList<int>{1, 0, 2, 1} << 3 << QList<int>{1, 2} << QList<int>{0, 3} << 1;
    QTest::newRow("a flag 3 is listed nowhere but shows the heading")
        << QList<int>{0, 3, 2} << 0 << QList<int>{0, 2} << QList<int>{} << 1;
    QTest::newRow("no book chosen") << QList<int>{0, 1} << -1 << QList<int>{0} << QList<int>{1} << 1;
    QTest::newRow("no book at all") << QList<int>{} << -1 << QList<int>{} << QList<int>{} << 2;
}

void TestDictationChooseBook::sections()
{
    QFETCH(QList<int>, classFlags);
    QFETCH(int, chosen);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, inClass);
    QFETCH(int, titleFrame);
    installBooks(classFlags, chosen);
    show();

    QCOMPARE(m_chooser->sprite_Top->str_Title_Name, QStringLiteral("选择听写书本"));
    QCOMPARE(m_chooser->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_chooser->sprite_Top->str_Right_BtnName, QString());

    // A counted book without a row still has its entry, a null one, so the index in arr_Movie
    // stays the book's place in the model.
    QCOMPARE(m_chooser->arr_Movie.size(), classFlags.size());
    // `y` walks down the expected layout. For the flags {1, 0, 2, 1} books 1 and 2 are at 0 and
    // Row, the note is at 2 * Row, the heading TipsHeight lower, and books 0 and 3 follow after
    // ClassTitleHeight. The total is 4 * Row plus both heights.
    double y = 0;
    for (int book : first) {
        QVERIFY(row(book));
        QCOMPARE(row(book)->y(), y);
        y += Row;
    }
    DisplayObject *tips = m_chooser->part(QStringLiteral("mc_Show.mc_Tips"));
    QCOMPARE(tips->y(), y);
    y += Face_LL_ChooseBook::TipsHeight;
    QCOMPARE(classTitle()->y(), y);
    QCOMPARE(frameOf(classTitle()), titleFrame);
    y += Face_LL_ChooseBook::ClassTitleHeight;
    for (int book : inClass) {
        QVERIFY(row(book));
        QCOMPARE(row(book)->y(), y);
        y += Row;
    }
    // The note and the heading take up their height even with nothing under them: without any book
    // the content is still TipsHeight + ClassTitleHeight high.
    QCOMPARE(m_chooser->num_ShowDetail_Height, y);
    for (int book = 0; book < classFlags.size(); ++book) {
        if (!first.contains(book) && !inClass.contains(book)) {
            QVERIFY2(!row(book), "a book of another class flag has no row");
            continue;
        }
        QCOMPARE(row(book)->parentObject(), m_chooser->list());
        QCOMPARE(row(book)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("书%1").arg(book));
        QCOMPARE(frameOf(hook(book)), book == chosen ? 1 : 2);
    }
}

void TestDictationChooseBook::startPosition_data()
{
    // The list starts at the offset wanted for the chosen place, but no further down than content
    // height minus 880, and at 0 if the content fits. Place 5 gets its full 505 among 12 books,
    // less among 8 and 0 among 6.
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<double>("scrolled"); // how far down the list starts
    // 880 units of window under the top bar.
    const double extras = Face_LL_ChooseBook::TipsHeight + Face_LL_ChooseBook::ClassTitleHeight;
    QTest::newRow("place 5 of 12") << 12 << 5 << 505.0;
    QTest::newRow("place 11 of 12: the end at the bottom") << 12 << 11 << 12 * Row + extras - 880;
    QTest::newRow("place 5 of 8: too short for 505") << 8 << 5 << 8 * Row + extras - 880;
    QTest::newRow("fits the window") << 6 << 5 << 0.0;
    QTest::newRow("nothing chosen") << 12 << -1 << 0.0;
}

void TestDictationChooseBook::startPosition()
{
    QFETCH(int, books);
    QFETCH(int, chosen);
    QFETCH(double, scrolled);
    // The round brackets matter: QList<int>(12, 0) holds twelve zeros, while braces would give the
    // two entries 12 and 0. With flag 0 throughout, the content height is books * Row plus the
    // note and the heading.
    installBooks(QList<int>(books, 0), chosen);
    show();
    QCOMPARE(m_chooser->num_ShowMask_Height, ShowHeight - top());
    QCOMPARE(m_chooser->window()->height(), ShowHeight - top());
    QCOMPARE(m_chooser->list()->y(), top() - scrolled);
    // It rests there and drags back to the top.
    QVERIFY(m_chooser->move_Detail);
    QCOMPARE(m_chooser->move_Detail->num_Move_Start_Y, top());
    QCOMPARE(m_chooser->move_Detail->num_Move_Range, Ass_Move::FunListRange(m_chooser->num_ShowDetail_Height, 880));
}

void TestDictationChooseBook::leave_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

void TestDictationChooseBook::leave()
{
    QFETCH(bool, byKey);
    installBooks({0, 0, 1}, -1);
    show(1);
    QCOMPARE(m_chooser->int_Enter_Type, 1);
    if (byKey)
        m_key->press();
    else
        tap(m_chooser->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    // settle() gives a request started by the exit time to reach the service. Looking at the tags
    // at once could pass too early.
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
}

void TestDictationChooseBook::chosenRowLeaves()
{
    // The chosen book has flag 1, so its row lies under the class heading. Its id is 102 while
    // LL_BookId is 100, so a tap that loaded the book anyway would show in LL_BookId.
    installBooks({0, 0, 1}, 2);
    show();
    tap(row(2));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(Var_LanguageListen::LL_NowChoose_Book, 2);
    QCOMPARE(Var_LanguageListen::LL_BookId, 100);
}

void TestDictationChooseBook::choiceLoadsNewBook_data()
{
    // The place chosen in the end comes from the add flags of the reply and not from the tap. With
    // 1 and 3 marked it is 3 although place 2 was tapped, and with no mark it is -1.
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<int>("chosenAfter");
    QTest::newRow("the tapped book") << QList<int>{2} << 2;
    QTest::newRow("two marked: the later") << QList<int>{1, 3} << 3;
    QTest::newRow("none marked") << QList<int>{} << -1;
}

void TestDictationChooseBook::choiceLoadsNewBook()
{
    using V = Var_LanguageListen;
    QFETCH(QList<int>, marks);
    QFETCH(int, chosenAfter);
    installBooks({0, 0, 0, 0}, 0);
    // The delay keeps the choice open while the loading display is checked and the second tap is
    // made.
    m_service->script(ChooseBook, studyListReply(marks).delayed(100));
    show();
    tap(row(2));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("选择听写书本..."));
    // The tapped place is stored at once, ahead of the reply. The reply may still replace it, and
    // choiceFails() checks that a failure takes it back.
    QCOMPARE(V::LL_NowChoose_Book, 2);
    // A second tap while the choice is out sends nothing more.
    tap(row(1));
    QTRY_COMPARE_WITH_TIMEOUT(m_chooseOver, 1, 10000);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_events, QStringList());

    const QList<RecordedRequest> sent = m_service->requests(ChooseBook);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).fields,
             (QList<QPair<QString, QString>>{{"uid", Session}, {"id", "102"}, {"sys", "1"}}));

    // The new book's study list, nothing of the old one kept.
    QCOMPARE(V::LL_NowChoose_Book, chosenAfter);
    // The book id is the reply's modelid and does not follow the marks: with places 1 and 3
    // marked, LL_NowChoose_Book is 3 and LL_BookId is still 102.
    QCOMPARE(V::LL_BookId, 102);
    QCOMPARE(V::LL_StudyDetail, 2);
    QCOMPARE(V::LL_NowOpen, -2);
    QCOMPARE(V::LL_HasShow_Pass, 1);
    QCOMPARE(V::LL_HasPlay_Sound, 0);
    QCOMPARE(V::LL_HasShow_Pinyin, 1);
    QCOMPARE(V::LL_NowShow_Y, 10000.0);
    QCOMPARE(V::LL_Unit_Num, 2);
    QCOMPARE(V::LL_Unit_Id.mid(0, 2), (QList<int>{21, 22}));
    QCOMPARE(V::LL_Unit_CourseNum.mid(0, 2), (QList<int>{2, 0}));
    QCOMPARE(V::LL_Unit_CourseId.at(0), (QList<int>{211, 212}));
    QCOMPARE(V::LL_Unit_CoursePassNum.at(0), (QList<int>{3, 0}));
    QCOMPARE(V::LL_Unit_CourseLoader.at(0), (QList<int>{LoadState::NotLoaded, LoadState::NotLoaded}));
    QVERIFY(!V::LL_Unit_CourseData.at(0).at(0));
    QVERIFY(!V::LL_Unit_CourseData.at(0).at(1));
    QCOMPARE(V::LL_Custom_Num, 1);
    QCOMPARE(V::LL_Custom_Id.at(0), 31);
    QCOMPARE(V::LL_Custom_Name.at(0), QStringLiteral("易错"));
    QCOMPARE(V::LL_Custom_Loader.at(0), int(LoadState::NotLoaded));
    QVERIFY(!V::LL_Custom_Data.at(0));
    QCOMPARE(V::LL_Wrong_PassNum, 2);
    QCOMPARE(V::LL_Wrong_TotalNum, 5);
    // The old book's wrong words are gone and load afresh.
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::NotLoaded));
    QCOMPARE(V::LL_WrongExam_Num, 0);
    QCOMPARE(Var_Net::Net_LL_Detail_Success, int(LoadState::Loaded));
}

void TestDictationChooseBook::choiceFails_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("refused, button") << StandInReply::refused(QStringLiteral("no")) << false;
    QTest::newRow("unreadable, key") << StandInReply::garbage() << true;
    QTest::newRow("no connection, button") << StandInReply::dropConnection() << false;
}

void TestDictationChooseBook::choiceFails()
{
    using V = Var_LanguageListen;
    QFETCH(StandInReply, reply);
    QFETCH(bool, closeByKey);
    installBooks({0, 1, 0}, 1);
    m_service->script(ChooseBook, reply);
    show();
    tap(row(2));
    QCOMPARE(V::LL_NowChoose_Book, 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_chooser->sprite_Failure_Tips, 10000);
    // The back key's status has to be 1 again before the tips are closed by key or button below.
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    Face_Tips *tips = m_chooser->sprite_Failure_Tips;
    QCOMPARE(tips->str_Tips, QStringLiteral("选择书本失败"));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // A dropped connection may be tried again by the network layer, with
    // the same request.
    for (const RecordedRequest &sent : m_service->requests(ChooseBook))
        QCOMPARE(TestSupport::field(sent, QStringLiteral("id")), QStringLiteral("102"));

    // The former book stays chosen, with its tick, and the model as it was.
    QCOMPARE(V::LL_NowChoose_Book, 1);
    QCOMPARE(frameOf(hook(1)), 1);
    QCOMPARE(frameOf(hook(2)), 2);
    QCOMPARE(V::LL_BookId, 100);
    QCOMPARE(V::LL_Unit_CourseLoader.at(0), (QList<int>{LoadState::Loaded, LoadState::Loaded}));
    QCOMPARE(V::LL_NowShow_Y, -240.0);
    QCOMPARE(V::LL_WrongExam_Num, 1);
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::Loaded));
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_chooseOver, 0);

    if (closeByKey)
        m_key->press();
    else
        tap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QVERIFY(!m_chooser->sprite_Failure_Tips);
    QCOMPARE(m_events, QStringList());
    // The chooser has the key again.
    m_key->press();
    // Only this press leaves the chooser. In the row that closes by key, the press before it was
    // used up by the tips and raised no event.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

QUELVA_TEST_MAIN(TestDictationChooseBook)
#include "tst_dictation_choosebook.moc"
