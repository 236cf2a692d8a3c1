// The wrong-word book screen and its controller against the stand-in: the
// door from the hub and back, a failed load, the show-passed switch, typing,
// moving a book word into the text, edit-mode deletion on the wire and a
// refused deletion that puts the word back.
#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

constexpr double ScreenHeight = 960;
const QString LoadTag = u"user.CT_GetTopicsTxAll"_s;
const QString DeleteTag = u"user.DX_DelTopic4Ct"_s;
const QString ShowPassTag = u"user.DX_UpdShowpass"_s;

// A chosen book with one unit of one lesson, already loaded as a study list.
void setStudyList()
{
    // The book id 7 comes back on the wire: doorFromHubAndBack expects id=7 in the load request.
    // LL_StudyDetail 1 is character mode, one tile for each target character; the phrase mode rows
    // set it to 2 before the screen is built.
    V::LL_BookId = 7;
    V::LL_StudyDetail = 1;
    V::LL_NowOpen = -2;
    V::LL_NowShow_Y = V::NoShowY;
    V::LL_HasShow_Pass = 0;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {7};
    V::LL_Book_Name = {u"二年级上册"_s};
    V::LL_Book_Sys = {1};
    V::LL_Book_HasClass = {0};
    V::LL_Book_HasChoose = {1};
    V::LL_NowChoose_Book = 0;
    // These two counts differ on purpose from what setBook holds, which is four pairs with one
    // passed. So the 4 and 1 that refusedDeletionPutsBack expects cannot be these starting values
    // left as they were.
    V::LL_Wrong_PassNum = 0;
    V::LL_Wrong_TotalNum = 3;
    V::LL_Unit_Num = 0;
    V::LL_Custom_Num = 0;
    Var_Net::Net_LL_Detail_Success = LoadState::Loaded;
}

// 大小 with the targets 大 and 小, 天空 (passed) and 人.
void setBook()
{
    // The lists run in parallel, so an index means the same pair in each of them and their length
    // must equal LL_WrongExam_Num. Index 1, for example, is topic 302, target 小 in the phrase 大小,
    // not passed.
    V::LL_WrongExam_Num = 4;
    V::LL_WrongExam_Id = {301, 302, 303, 304};
    V::LL_WrongExam_Sys = {1, 1, 1, 0};
    V::LL_WrongExam_Word = {u"大"_s, u"小"_s, u"天"_s, u"人"_s};
    V::LL_WrongExam_Words = {u"大小"_s, u"大小"_s, u"天空"_s, u"人"_s};
    V::LL_WrongExam_Pinyin = {u"dà"_s, u"xiǎo"_s, u"tiān"_s, u"rén"_s};
    V::LL_WrongExam_Pinyin_Other = {u"xiǎo"_s, u"dà"_s, u"kōng"_s, QString()};
    V::LL_WrongExam_Pass = {0, 0, 1, 0};
    // One result for each character of the phrase: two for 大小 and 天空, one for 人.
    V::LL_WrongExam_PassResult = {{0, 0}, {0, 0}, {1, 1}, {0}};
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
}

// The target's pinyin stands first in the pinyin element, with the other character's after the
// bar. Topic 303 is passed and passed words start hidden, so a screen filled from this reply shows
// the single tile 大小.
QString bookReply()
{
    return u"<root><success>1</success>"
           "<item><topicid>301</topicid><word>大</word><pinyin>dà|xiǎo</pinyin><ciyu>大小</ciyu><pass>0</pass>"
           "<sys>1</sys><cyrecord></cyrecord></item>"
           "<item><topicid>303</topicid><word>天</word><pinyin>tiān|kōng</pinyin><ciyu>天空</ciyu><pass>1</pass>"
           "<sys>1</sys><cyrecord>1,1</cyrecord></item></root>"_s;
}

QString wordsOf(const QList<QPointer<MovieClip>> &tiles)
{
    QStringList words;
    for (const QPointer<MovieClip> &tile : tiles) {
        auto *field = tile ? tile->child<TextField>(u"txt_Words"_s) : nullptr;
        words.append(field ? field->text() : u"<none>"_s);
    }
    return words.join(u' ');
}

// The screen in use, when it is a Screen.
template<typename Screen>
Screen *shownScreen()
{
    // The cast gives null both when no screen is up and when another kind is, so tests can poll
    // this until the wanted screen arrives.
    return qobject_cast<Screen *>(Show_Face::sprite_Show.data());
}

// A null object or an absent part counts as not shown, so a negated check holds for a part that is
// hidden and for one that does not exist.
bool shown(DisplayObject *object, const QString &name)
{
    DisplayObject *part = object ? object->childByName(name) : nullptr;
    return part && part->isVisible();
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so every case
// starts from the same lists and its own service. A test adjusts the static state and scripts its
// replies first, then builds the screen with show() or showHub(), and then acts through taps,
// typing or events.
class TestWrongBookScreen : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doorFromHubAndBack();
    void failedLoadKeepsTheHub();
    void openedWhilePreloading();

    void firstShow();
    void showPassed();
    void typingMovesThePhraseOut_data();
    void typingMovesThePhraseOut();
    void tapsMoveWords();
    void editModeDropsTheText();
    void deleteInEditMode_data();
    void deleteInEditMode();
    void refusedDeletionPutsBack();

private:
    Face_LL_Wrong_WordsList *show();
    // Shows the hub with the book not yet loaded, its load answered with
    // `book`; null when the hub does not show.
    Face_LL_Detail *showHub(const StandInReply &book);
    MovieClip *bookTile(const QString &word);
    Face_Tips *tips() const { return shownTips(m_view); }
    // Waits up to five seconds for open requests to finish, so that the key press does not race a
    // reply. A timeout only prints a warning and the key is pressed anyway.
    void pressBack()
    {
        if (!TestSupport::endExchanges(5000))
            qWarning("a request was still out before the back key");
        m_key->press();
    }

    // A guarded pointer, because the screen can be deleted by the program itself while a test
    // runs; it then reads as null. Tests that arrive through the hub set it themselves.
    QPointer<Face_LL_Wrong_WordsList> m_view;
};

void TestWrongBookScreen::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestWrongBookScreen::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    // Sent as the uid field of the load request, where doorFromHubAndBack looks for it.
    Var_Basic::User_Session = u"sess-4"_s;
    Var_Net();
    V::fun_Exit_Face = nullptr;
    // These come after Var_Net() because they write its load states; the Loaded values set here
    // are the ones a test starts with.
    setStudyList();
    setBook();
}

// The order matters: first the loading display and the open requests come to an end, then the
// stage goes, and the service stops last, so no request is left waiting for an answer from a
// stopped service.
void TestWrongBookScreen::cleanup()
{
    QTRY_VERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// The screen is built from the static lists as they stand at this moment, so a test must change
// the mode or the pass marks before calling this.
Face_LL_Wrong_WordsList *TestWrongBookScreen::show()
{
    m_view = new Face_LL_Wrong_WordsList;
    showScreen(m_view.data());
    // The lambda copies the event name, since the list the loop runs over is gone by the time a
    // button is tapped. The names land in m_events in the order they were sent.
    for (const QString &event : {FaceEvent::FunShowPractice, FaceEvent::FunShowDictation})
        m_view->addEventListener(event, [this, event](Event &) { m_events << event; });
    return m_view;
}

Face_LL_Detail *TestWrongBookScreen::showHub(const StandInReply &book)
{
    // Undoes the Loaded state set by setBook; without this the hub would have nothing to preload.
    // The reply is scripted before the hub is made because the preload starts as soon as the hub
    // shows.
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    m_service->script(LoadTag, book);
    new Show_LL_Detail({}, Face_Parents::sprite_Parents);
    if (!QTest::qWaitFor([] { return shownScreen<Face_LL_Detail>() != nullptr; }, 5000))
        return nullptr;
    return shownScreen<Face_LL_Detail>();
}

// Returns the first tile with this text, or null. In character mode 大小 has two tiles, and the
// first one belongs to target 大, topic 301; deleteInEditMode relies on that.
MovieClip *TestWrongBookScreen::bookTile(const QString &word)
{
    for (const QPointer<MovieClip> &tile : std::as_const(m_view->arr_WrongExam_Movie)) {
        auto *field = tile ? tile->child<TextField>(u"txt_Words"_s) : nullptr;
        if (field && field->text() == word)
            return tile;
    }
    return nullptr;
}

// Follows the whole way round: hub, preload, book, back key, new hub. Both old screens are held by
// guarded pointers, since a replaced screen may already be deleted when it is checked; being off
// the stage and without a parent is accepted as well.
void TestWrongBookScreen::doorFromHubAndBack()
{
    QPointer<Face_LL_Detail> hub = showHub(StandInReply::xml(bookReply()));
    QVERIFY(hub);
    // The hub preloads the book once it shows.
    QTRY_COMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::Loaded));
    QVERIFY(TestSupport::endExchanges(5000));
    tap(hub->movie_Wrong);
    QTRY_VERIFY(shownScreen<Face_LL_Wrong_WordsList>());
    m_view = shownScreen<Face_LL_Wrong_WordsList>();
    QTRY_VERIFY(!hub || (!hub->screen() && !hub->parentObject()));
    // Entering the book again sent nothing more.
    QCOMPARE(m_service->requests(LoadTag).size(), 1);
    QCOMPARE(TestSupport::fieldLines(m_service->requests(LoadTag).first()), (QStringList{u"uid=sess-4"_s, u"id=7"_s}));
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小"_s);

    // Back to a new hub; the book goes once it shows.
    QPointer<Face_LL_Wrong_WordsList> book = m_view;
    pressBack();
    QTRY_VERIFY(shownScreen<Face_LL_Detail>());
    QTRY_VERIFY(!book || (!book->screen() && !book->parentObject()));
    // The book screen has been replaced, so cleanup must not be handed it as the current view.
    m_view = nullptr;
}

// The refused reply answers both loads. The first is the hub's preload, which leaves the state at
// NotLoaded; for that reason the tap on the door sends a second request instead of opening an
// empty book.
void TestWrongBookScreen::failedLoadKeepsTheHub()
{
    QPointer<Face_LL_Detail> hub = showHub(StandInReply::refused(u"busy"_s));
    QVERIFY(hub);
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::NotLoaded));
    tap(hub->movie_Wrong);
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(5000));
    // The opening sent again, and the hub is still the screen in use.
    QCOMPARE(m_service->requests(LoadTag).size(), 2);
    QCOMPARE(Show_Face::sprite_Show.data(), hub.data());
    QVERIFY(hub->screen());
}

void TestWrongBookScreen::openedWhilePreloading()
{
    // The delay of 200 ms keeps the preload unanswered while the door is tapped; the check on
    // Loading two lines below confirms that the case is really met.
    QPointer<Face_LL_Detail> hub = showHub(StandInReply::xml(bookReply()).delayed(200));
    QVERIFY(hub);
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::Loading));
    tap(hub->movie_Wrong);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"加载听写错题数据..."_s);
    // The opening waits frame by frame for the preload's answer.
    QTRY_VERIFY((TestSupport::frames(m_stage.get()), shownScreen<Face_LL_Wrong_WordsList>()));
    m_view = shownScreen<Face_LL_Wrong_WordsList>();
    QVERIFY(!Show_Loading::isShown());
    // One request in all: the opening used the preload's answer and did not send its own.
    QCOMPARE(m_service->requests(LoadTag).size(), 1);
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小"_s);
}

void TestWrongBookScreen::firstShow()
{
    show();
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"生字本"_s);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, u"编辑"_s);
    QCOMPARE(m_view->part<TextField>(u"mc_Add_Words.txt_Tips"_s)->text(), u"可输入多个词语，空格分开"_s);
    QVERIFY(m_view->part(u"mc_Add_Words.btn_Add"_s)->isVisible());
    // Character mode, passed words hidden: one tile a target, 天空 hidden.
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小 人"_s);
    QVERIFY(m_view->arr_RegisterExam_Movie.isEmpty());
    QVERIFY(!m_view->part(u"mc_Show.mc_Register_Words"_s)->isVisible());
    // Frame 1 is the button with words to practise; showPassed sees frame 3 when there are none.
    QCOMPARE(m_view->practiceButton()->currentFrame(), 1);
    // The button stands 75 above the lower edge of the stage, here at y 885.
    QCOMPARE(m_view->practiceButton()->y(), ScreenHeight - 75);
    tap(m_view->dictationButton());
    QCOMPARE(m_events, QStringList{FaceEvent::FunShowDictation});
}

void TestWrongBookScreen::showPassed()
{
    // With every word passed and passed words hidden, the book group has nothing to show: no
    // tiles, a hidden group, and a practice button that sends no event when tapped.
    V::LL_WrongExam_Pass = {1, 1, 1, 1};
    show();
    QVERIFY(m_view->arr_WrongExam_Movie.isEmpty());
    QVERIFY(!m_view->part(u"mc_Show.mc_Wrong_Words"_s)->isVisible());
    QCOMPARE(m_view->practiceButton()->currentFrame(), 3);
    tap(m_view->practiceButton());
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_view->passSwitch()->currentFrame(), 1);

    // Scripted before the tap, because the switch reports its new value to the service.
    m_service->script(ShowPassTag, StandInReply::success());
    tap(m_view->passSwitch());
    QCOMPARE(V::LL_HasShow_Pass, 1);
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小 天空 人"_s);
    for (const QPointer<MovieClip> &tile : std::as_const(m_view->arr_WrongExam_Movie)) {
        // Passed tiles stand on frame 3 and carry the pass mark. The delete mark stays hidden
        // outside edit mode.
        QCOMPARE(tile->currentFrame(), 3);
        QVERIFY(shown(tile, u"mc_Pass"_s));
        QVERIFY(!shown(tile, u"mc_Delete"_s));
    }
    QCOMPARE(m_view->practiceButton()->currentFrame(), 1);
    // The switch moves from frame 1 to frame 6 over several stage frames. Ten are run, more than
    // it needs, so the check also shows that it stops at 6.
    TestSupport::frames(m_stage.get(), 10);
    QCOMPARE(m_view->passSwitch()->currentFrame(), 6);
    QTRY_COMPARE(m_service->requests(ShowPassTag).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(ShowPassTag).first(), u"getpass"_s), u"1"_s);
}

// Phrase mode merges the targets of one phrase into one tile, so 大小 appears once there and twice
// in character mode. Typing the phrase takes out all its tiles in both modes.
void TestWrongBookScreen::typingMovesThePhraseOut_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("character mode") << 1 << u"大小 大小 人"_s << u"人"_s;
    QTest::newRow("phrase mode") << 2 << u"大小 人"_s << u"人"_s;
}

void TestWrongBookScreen::typingMovesThePhraseOut()
{
    QFETCH(int, mode);
    QFETCH(QString, before);
    QFETCH(QString, after);
    V::LL_StudyDetail = mode;
    show();
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), before);
    TextField *field = m_view->textField();
    field->setFocus();
    // The trailing space finishes the word. Two characters and the space put the caret at index 3,
    // and it must be there again after the repeat has been removed.
    TestSupport::typeText(field, u"大小 "_s);
    QCOMPARE(field->text(), u"大小 "_s);
    QCOMPARE(field->caretIndex(), 3);
    QCOMPARE(wordsOf(m_view->arr_RegisterExam_Movie), u"大小"_s);
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), after);
    // A typed tile: its frame, the delete mark, no pass mark.
    MovieClip *typed = m_view->arr_RegisterExam_Movie.first();
    QCOMPARE(typed->currentFrame(), 1);
    QVERIFY(shown(typed, u"mc_Delete"_s));
    QVERIFY(!shown(typed, u"mc_Pass"_s));
    // The book group stands under the typed one.
    QVERIFY(m_view->part(u"mc_Show.mc_Wrong_Words"_s)->y() > 0);

    // A repeat vanishes once finished.
    TestSupport::typeText(field, u"大小 "_s);
    QCOMPARE(field->text(), u"大小 "_s);
    QCOMPARE(field->caretIndex(), 3);
}

// Outside edit mode a tap only moves a word between the book group and the text. The word is
// written with its closing space, the hint gives way to it, and a tap on the typed tile reverses
// all of this. Nothing is deleted, hence no request.
void TestWrongBookScreen::tapsMoveWords()
{
    show();
    tap(bookTile(u"人"_s));
    QCOMPARE(m_view->textField()->text(), u"人 "_s);
    QCOMPARE(m_view->part<TextField>(u"mc_Add_Words.txt_Tips"_s)->text(), QString());
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小"_s);
    QCOMPARE(wordsOf(m_view->arr_RegisterExam_Movie), u"人"_s);
    // Back out of the text, and into the book group.
    tap(m_view->arr_RegisterExam_Movie.first());
    QCOMPARE(m_view->textField()->text(), QString());
    QCOMPARE(m_view->part<TextField>(u"mc_Add_Words.txt_Tips"_s)->text(), u"可输入多个词语，空格分开"_s);
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小 人"_s);
    QVERIFY(m_service->requests(DeleteTag).isEmpty());
}

void TestWrongBookScreen::editModeDropsTheText()
{
    show();
    tap(bookTile(u"人"_s));
    QCOMPARE(m_view->textField()->text(), u"人 "_s);
    // The same event from the top bar switches edit mode on and off. Switching it on empties the
    // text first, so 人 returns to the book group and gets a delete mark like the other tiles.
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    QCOMPARE(m_view->int_Has_Edit, 1);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, u"保存"_s);
    QCOMPARE(m_view->textField()->text(), QString());
    QVERIFY(m_view->arr_RegisterExam_Movie.isEmpty());
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小 人"_s);
    for (const QPointer<MovieClip> &tile : std::as_const(m_view->arr_WrongExam_Movie))
        QVERIFY(shown(tile, u"mc_Delete"_s));
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    QCOMPARE(m_view->sprite_Top->str_Right_BtnName, u"编辑"_s);
    QVERIFY(!shown(m_view->arr_WrongExam_Movie.first(), u"mc_Delete"_s));
}

void TestWrongBookScreen::deleteInEditMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("items"); // topicid/sys sent
    QTest::addColumn<QString>("left");

    // The tile of target 大 takes only its own item.
    QTest::newRow("character mode") << 1 << u"301/1"_s << u"大小 人"_s;
    // One tile for both targets.
    QTest::newRow("phrase mode") << 2 << u"301/1 302/1"_s << u"人"_s;
}

// Each item group of the request is reduced to topicid/sys and joined with blanks, so phrase mode
// gives "301/1 302/1". This checks which items were sent, their order and that there were no
// others.
void TestWrongBookScreen::deleteInEditMode()
{
    QFETCH(int, mode);
    QFETCH(QString, items);
    QFETCH(QString, left);
    V::LL_StudyDetail = mode;
    m_service->script(DeleteTag, StandInReply::success());
    show();
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    tap(bookTile(u"大小"_s));
    // Redrawn at once, without waiting for the reply.
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), left);
    QTRY_COMPARE(m_service->requests(DeleteTag).size(), 1);
    QStringList sent;
    for (const TestSupport::Fields &item : TestSupport::groups(m_service->requests(DeleteTag).first(), u"item"_s))
        sent.append(TestSupport::field(item, u"topicid"_s) + u'/' + TestSupport::field(item, u"sys"_s));
    QCOMPARE(sent.join(u' '), items);
    QVERIFY(TestSupport::endExchanges(5000));
    QVERIFY(!tips());
}

// The tile of 人 goes at once, before the service has answered. The refusal then brings up the tip
// and restores the word at its old place, last in the list.
void TestWrongBookScreen::refusedDeletionPutsBack()
{
    m_service->script(DeleteTag, StandInReply::refused(u"busy"_s));
    show();
    m_view->sprite_Top->dispatchEvent(FaceEvent::FunRightBtn);
    tap(bookTile(u"人"_s));
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小"_s);
    QTRY_VERIFY(tips());
    QCOMPARE(tips()->str_Tips, u"删除失败"_s);
    QCOMPARE(wordsOf(m_view->arr_WrongExam_Movie), u"大小 大小 人"_s);
    QCOMPARE(V::LL_WrongExam_Num, 4);
    // Counted again over the whole book: four pairs, 天空 passed.
    QCOMPARE(V::LL_Wrong_TotalNum, 4);
    QCOMPARE(V::LL_Wrong_PassNum, 1);
    // The tip holds the back key and hands it back.
    pressBack();
    QVERIFY(!tips());
    pressBack();
    // Exactly one exit event after two presses: the first closed the tip and did not reach the
    // screen, the second left the book.
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

QUELVA_TEST_MAIN(TestWrongBookScreen)
#include "tst_wrong_book_screen.moc"
