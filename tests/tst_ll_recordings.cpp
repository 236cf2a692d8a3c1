/*
 * Fetches the recordings of characters and phrases from a StandInService that keeps the requests
 * it gets. A test lays out the static model in V (a lesson, a custom list, the run set), starts a
 * loader whose callbacks count in a Calls object, waits for its end and compares the paths asked
 * for, the loading states and the sounds. Changes in the middle of a load are made from the
 * service's requestReceived signal. As the model is shared by all tests, init() rebuilds it before
 * each data row, and cleanup() lets open exchanges end before the service goes.
 */
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Net/Net_LL_CourseSoundLoader.h"
#include "LanguageListen/Net/Net_LL_CustomExan.h"
#include "LanguageListen/Net/Net_LL_CustomSoundLoader.h"
#include "LanguageListen/Net/Net_LL_ExamSoundLoader.h"
#include "LanguageListen/Net/RecordingLoad.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/Net_Loader_Sound.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "standin/RecordingHost.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

constexpr int BookId = 201;
constexpr int CourseId = 20111;
constexpr int CustomId = 5301;
constexpr int LoadWaitMs = 60000;

// Words of the demo book, so the stand-in holds their recordings.
struct Word
{
    int topicid;
    QString word, phrase, pinyin;
    int pass;
    QString numbered; // the reading in its recording's name
};

// Passed, so the background loaders leave it to their second walk. The reading is written with the
// script letter ɡ, the recording's name with a plain g and the tone as a digit: liǎnɡ gives
// liang3.
const Word Liang{201101, u"两"_s, u"两边"_s, u"liǎnɡ"_s, 1, u"liang3"_s};
const Word Na{201102, u"哪"_s, u"哪里"_s, u"nǎ"_s, 0, u"na3"_s};
// Phrase and character are the same single character, so its phrase recording is looked for at the
// character address too; oneCharacterPhrase() checks this.
const Word Pi{201107, u"皮"_s, u"皮"_s, u"pí"_s, 1, u"pi2"_s};

// What a loader asked the stand-in for, in order: the path of a fixed
// address, or "tts:" and the text.
QStringList fetched(const StandInService &service)
{
    // Paths outside /lib/ and text to speech are left out, such as the request that downloads a
    // word list, so the expected lists name recordings only.
    QStringList asked;
    for (const RecordedRequest &request : service.requests()) {
        if (request.path == StandInService::textToSpeechPath())
            asked << u"tts:"_s + request.query.queryItemValue(u"tex"_s, QUrl::FullyDecoded);
        else if (request.path.startsWith(u"/lib/"_s))
            asked << request.path;
    }
    return asked;
}

QString characterPath(const QString &numbered)
{
    return u"/lib/pinyin/danzi/"_s + numbered + u".mp3"_s;
}

QString phrasePath(const QString &phrase)
{
    // 两边 gives /lib/wkword/wk两边.mp3, left unescaped because it is compared with the request's
    // decoded path.
    return u"/lib/wkword/wk"_s + phrase + u".mp3"_s;
}

std::shared_ptr<DictationListRecord> record(const QList<Word> &words, bool lesson)
{
    auto list = std::make_shared<DictationListRecord>();
    for (const Word &w : words) {
        DictationItem item;
        item.topicid = w.topicid;
        item.sys = 1;
        item.word = w.word;
        item.ciyu = w.phrase;
        item.pinyin = w.pinyin;
        item.pass = w.pass;
        list->append(item);
        // Only a lesson's record brings its addresses along. A custom list's has none, yet the
        // tests expect the same paths for both kinds. Each address list gets one entry per item,
        // in the order of the items.
        if (lesson) {
            list->examwordsoundaddress.append(RecordingAddress::character(w.pinyin));
            list->examwordssoundaddress.append(RecordingAddress::phrase(w.phrase, w.pinyin));
        }
    }
    return list;
}

// The run set of these items, in this order, sharing the record's sounds
// as the word-list screens fill it.
void fillRunSet(const QList<Word> &words)
{
    // The members are parallel lists with one place per word, so all are emptied together and the
    // loop below adds to each; a list left out would shift against the others. A word may repeat,
    // as each mention gets its own place.
    V::LL_Exam_Num = 0;
    for (QList<int> *list : {&V::LL_Exam_Id, &V::LL_Exam_Pass, &V::LL_Exam_Sys, &V::LL_Exam_WordSound_Success,
                             &V::LL_Exam_WordsSound_Success})
        list->clear();
    for (QStringList *list : {&V::LL_Exam_Word, &V::LL_Exam_Pinyin, &V::LL_Exam_Pinyin_Other, &V::LL_Exam_Words})
        list->clear();
    V::LL_Exam_PassResult.clear();
    V::LL_Exam_WordSound.clear();
    V::LL_Exam_WordsSound.clear();
    for (const Word &w : words) {
        V::LL_Exam_Id << w.topicid;
        V::LL_Exam_Sys << 1;
        V::LL_Exam_Word << w.word;
        V::LL_Exam_Words << w.phrase;
        V::LL_Exam_Pinyin << w.pinyin;
        V::LL_Exam_Pinyin_Other << QString();
        V::LL_Exam_Pass << w.pass;
        V::LL_Exam_PassResult << QList<int>();
        V::LL_Exam_WordSound << nullptr;
        V::LL_Exam_WordSound_Success << RecordingState::NotLoaded;
        V::LL_Exam_WordsSound << nullptr;
        V::LL_Exam_WordsSound_Success << RecordingState::NotLoaded;
        ++V::LL_Exam_Num;
    }
}

// One book with one lesson (unit 0, lesson 0) and one custom list, neither
// downloaded.
void oneLessonOneList()
{
    V::LL_BookId = BookId;
    V::LL_StudyDetail = 1;
    V::LL_Unit_Num = 1;
    V::LL_Unit_CourseNum = {1};
    V::LL_Unit_CourseId = {{CourseId}};
    V::LL_Unit_CourseData = {{nullptr}};
    // Loaded, since most tests put the records in by hand; downloadStartsBackgroundLoader() sets
    // the state it needs itself.
    V::LL_Unit_CourseLoader = {{LoadState::Loaded}};
    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {CustomId};
    V::LL_Custom_Data = {nullptr};
    V::LL_Custom_Loader = {LoadState::Loaded};
    V::LL_ShowStart_Type = 1;
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    V::LL_ShowCustom = 0;
    fillRunSet({});
}

// Puts a custom list in front of the others, as creating one does.
void prependCustomList(int id)
{
    // All four members move together, so the list at place 0 is at 1 afterwards. LL_ShowCustom
    // stays 0 and now names the new list, which is why a loader has to hold on to its own list and
    // not to a place.
    ++V::LL_Custom_Num;
    V::LL_Custom_Id.prepend(id);
    V::LL_Custom_Data.prepend(std::make_shared<DictationListRecord>());
    V::LL_Custom_Loader.prepend(LoadState::Loaded);
}

bool isLoaded(const std::shared_ptr<Sound> &sound, int state)
{
    // The state alone is not enough: the sound must be there and its bytes look like an MP3. The
    // null check comes before the sound is read.
    return state == RecordingState::Loaded && sound && Net_Loader_Sound::looksLikeMp3(sound->bytes());
}

} // namespace

class TestLLRecordings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textToSpeechIsOneValue_data();
    void textToSpeechIsOneValue();

    void nothingToLoadEndsAtOnce_data();
    void nothingToLoadEndsAtOnce();
    void oneCharacterPhrase_data();
    void oneCharacterPhrase();
    void phraseModeLeavesCharacters();
    void wordListRunStoresById_data();
    void wordListRunStoresById();
    void everyLoadFailing();

    void backgroundAsksUnpassedFourPassedTwice_data();
    void backgroundAsksUnpassedFourPassedTwice();
    void backgroundNothingToLoad_data();
    void backgroundNothingToLoad();
    void backgroundFollowsModeAndFillsRecord();
    void backgroundStopsWhenItsRecordGoes_data();
    void backgroundStopsWhenItsRecordGoes();
    void backgroundDropsDeletedWord();
    void backgroundSpeaksAndStoresTheLoadingWord_data();
    void backgroundSpeaksAndStoresTheLoadingWord();
    void customLoaderFollowsItsList();
    void downloadStartsBackgroundLoader_data();
    void downloadStartsBackgroundLoader();

private:
    // Fails the fixed addresses and text to speech of every word: 404 or
    // content that is no MP3.
    void failEverything(const QList<Word> &words);
    // Waits until no exchange is out.
    [[nodiscard]] bool settled() { return TestSupport::endExchanges(LoadWaitMs); }
    // Replies are children of the network manager until they are deleted, so one that has finished
    // but is not yet deleted still counts. Right after a constructor this tells whether it sent
    // anything.
    static bool loadsOut() { return !Net_Data::network()->findChildren<QNetworkReply *>().isEmpty(); }

    std::unique_ptr<StandInService> m_service;
};

void TestLLRecordings::initTestCase()
{
    // Media time-outs run on a clock nobody moves: loads end only as the
    // stand-in answers.
    TestSupport::setUpDevices(TestSupport::Device::Settings | TestSupport::Device::Clock);
}

void TestLLRecordings::init()
{
    m_service = TestSupport::startService(20000, true);
    QVERIFY(m_service);
    Var_Basic::User_Session = u"session-1"_s;
    oneLessonOneList();
}

void TestLLRecordings::cleanup()
{
    // Ends what is still out first, then runs the deferred deletions and only then drops the
    // service, so no loader of one test reaches into the next.
    QVERIFY(settled());
    TestSupport::flushDeletes();
    m_service.reset();
}

void TestLLRecordings::failEverything(const QList<Word> &words)
{
    for (const Word &w : words) {
        m_service->scriptPath(characterPath(w.numbered), StandInReply::raw("gone").withStatus(404));
        m_service->scriptPath(phrasePath(w.phrase), StandInReply::raw("gone").withStatus(404));
    }
    // One script serves all words, since the text travels in the query and the path stays the
    // same. The answer is a page, which the loader has to tell from a sound by its type or
    // content.
    m_service->scriptPath(StandInService::textToSpeechPath(), StandInReply::raw("<html>busy</html>", "text/html"));
}

namespace {

// The first bytes of an MPEG audio file: a frame header, then silence.
const QByteArray Mp3 = QByteArray::fromHex("fff3400400000000") + QByteArray(200, '\0');

// Callbacks of one loader, and whether any came before its constructor
// returned.
struct Calls
{
    // The callbacks keep the address of this object, so it has to outlive the loader's last call
    // and must not be copied or moved once onOver() or onFailure() was handed out.
    int over = 0;
    int failure = 0;
    Callback onOver()
    {
        return [this] { ++over; };
    }
    Callback onFailure()
    {
        return [this] { ++failure; };
    }
};

void setStates(QList<int> &states, QList<std::shared_ptr<Sound>> &sounds, const QList<int> &values)
{
    // Keeps state and sound in step: Loaded gets a sound, another state null. Both lists need at
    // least as many entries as values; empty values change nothing.
    for (int i = 0; i < values.size(); ++i) {
        states[i] = values.at(i);
        sounds[i] = values.at(i) == RecordingState::Loaded ? std::make_shared<Sound>(Mp3) : nullptr;
    }
}

} // namespace

void TestLLRecordings::textToSpeechIsOneValue_data()
{
    // The single signs would split, end or alter the query if sent bare. In the last row %2F must
    // become %252F, so that the host reads back %2F and not a slash.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("ampersand") << u"&"_s << "tex=%26"_ba;
    QTest::newRow("equals") << u"="_s << "tex=%3D"_ba;
    QTest::newRow("hash") << u"#"_s << "tex=%23"_ba;
    QTest::newRow("plus") << u"+"_s << "tex=%2B"_ba;
    QTest::newRow("percent") << u"%"_s << "tex=%25"_ba;
    QTest::newRow("Chinese") << u"中国"_s << "tex=%E4%B8%AD%E5%9B%BD"_ba;
    QTest::newRow("all at once") << u"a&b=c#d+e%2F中"_s << "tex=a%26b%3Dc%23d%2Be%252F%E4%B8%AD"_ba;
}

void TestLLRecordings::textToSpeechIsOneValue()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, query);
    m_service->scriptPath(StandInService::textToSpeechPath(), StandInReply::raw(Mp3, "audio/mpeg"));
    QList<QByteArray> sounds;
    int failures = 0;
    RecordingLoad::speak(text, [&sounds](const Sound &sound) { sounds << sound.bytes(); }, [&failures] { ++failures; },
                         this);
    QTRY_COMPARE_WITH_TIMEOUT(sounds.size() + failures, 1, LoadWaitMs);
    QCOMPARE(sounds, QList<QByteArray>{Mp3});

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).rawPath, "/soft/txt2audio.php"_ba);
    QCOMPARE(requests.at(0).rawQuery, query);
    // The host reads the whole text back as the one value.
    QCOMPARE(requests.at(0).query.queryItemValue(u"tex"_s, QUrl::FullyDecoded), text);
}

void TestLLRecordings::nothingToLoadEndsAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("wordStates");
    QTest::addColumn<QList<int>>("phraseStates");
    const QList<int> none;
    QTest::newRow("empty run set") << 1 << none << none;
    QTest::newRow("character mode, all loaded") << 1 << QList<int>{1, 1} << QList<int>{1, 1};
    // In phrase mode the character states do not count: 0 and 2, neither of them loaded, must
    // still leave nothing to load.
    QTest::newRow("phrase mode, phrases loaded") << 2 << QList<int>{0, 2} << QList<int>{1, 1};
}

void TestLLRecordings::nothingToLoadEndsAtOnce()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, wordStates);
    QFETCH(QList<int>, phraseStates);
    V::LL_StudyDetail = mode;
    fillRunSet(wordStates.isEmpty() ? QList<Word>{} : QList<Word>{Liang, Na});
    setStates(V::LL_Exam_WordSound_Success, V::LL_Exam_WordSound, wordStates);
    setStates(V::LL_Exam_WordsSound_Success, V::LL_Exam_WordsSound, phraseStates);
    // Copies the pointers, so the last comparison shows that the loader put no other sounds in
    // their place.
    const QList<std::shared_ptr<Sound>> wordSounds = V::LL_Exam_WordSound;

    Calls calls;
    QPointer<Net_LL_ExamSoundLoader> loader = new Net_LL_ExamSoundLoader(Listen_EnterType::WordList, calls.onOver(), this);
    // With nothing to load, the end is reported from inside the constructor, before loader is
    // assigned; a caller has to be ready for that.
    QCOMPARE(calls.over, 1);
    QVERIFY(!loadsOut());
    // The loader deletes itself by a deferred deletion, which runs here and turns the QPointer
    // null.
    TestSupport::flushDeletes();
    QVERIFY(!loader);
    QVERIFY(settled());
    QCOMPARE(fetched(*m_service), QStringList());
    QCOMPARE(calls.over, 1);
    QCOMPARE(V::LL_Exam_WordSound_Success, wordStates);
    QCOMPARE(V::LL_Exam_WordSound, wordSounds);
}

void TestLLRecordings::oneCharacterPhrase_data()
{
    // In character mode a run-set place needs both the character's and the phrase's recording. For
    // 皮 both have one address, and the loader fetches it for each instead of sharing the first
    // sound, so a loaded character saves one of two requests.
    QTest::addColumn<bool>("characterLoaded");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("nothing loaded: the character address twice")
        << false << QStringList{characterPath(u"pi2"_s), characterPath(u"pi2"_s)};
    QTest::newRow("character loaded: once") << true << QStringList{characterPath(u"pi2"_s)};
}

void TestLLRecordings::oneCharacterPhrase()
{
    QFETCH(bool, characterLoaded);
    QFETCH(QStringList, asked);
    fillRunSet({Pi});
    if (characterLoaded)
        setStates(V::LL_Exam_WordSound_Success, V::LL_Exam_WordSound, {RecordingState::Loaded});

    Calls calls;
    new Net_LL_ExamSoundLoader(Listen_EnterType::WrongBook, calls.onOver(), this);
    QCOMPARE(calls.over, 0);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    QCOMPARE(fetched(*m_service), asked);
    QVERIFY(isLoaded(V::LL_Exam_WordSound.at(0), V::LL_Exam_WordSound_Success.at(0)));
    QVERIFY(isLoaded(V::LL_Exam_WordsSound.at(0), V::LL_Exam_WordsSound_Success.at(0)));
}

void TestLLRecordings::phraseModeLeavesCharacters()
{
    V::LL_StudyDetail = 2;
    fillRunSet({Liang, Na});
    // Phrase mode must leave both states as they are: it neither loads the missing character nor
    // takes up the one given up.
    setStates(V::LL_Exam_WordSound_Success, V::LL_Exam_WordSound, {RecordingState::NotLoaded, RecordingState::GivenUp});

    Calls calls;
    new Net_LL_ExamSoundLoader(Listen_EnterType::UnitReview, calls.onOver(), this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    QCOMPARE(fetched(*m_service), (QStringList{phrasePath(u"两边"_s), phrasePath(u"哪里"_s)}));
    QCOMPARE(V::LL_Exam_WordSound_Success, (QList<int>{RecordingState::NotLoaded, RecordingState::GivenUp}));
    QCOMPARE(V::LL_Exam_WordSound, (QList<std::shared_ptr<Sound>>{nullptr, nullptr}));
    for (int i = 0; i < 2; ++i)
        QVERIFY(isLoaded(V::LL_Exam_WordsSound.at(i), V::LL_Exam_WordsSound_Success.at(i)));
}

void TestLLRecordings::wordListRunStoresById_data()
{
    // Only a run from the word list writes its sounds back into the list's record; the wrong-word
    // book and the unit review fill the run set alone.
    QTest::addColumn<int>("enterType");
    QTest::addColumn<int>("startType");
    QTest::addColumn<bool>("listMoves");
    QTest::addColumn<bool>("intoRecord");
    QTest::newRow("lesson") << int(Listen_EnterType::WordList) << 1 << false << true;
    QTest::newRow("custom list") << int(Listen_EnterType::WordList) << 2 << false << true;
    QTest::newRow("custom list moved by a new one") << int(Listen_EnterType::WordList) << 2 << true << true;
    QTest::newRow("wrong-word book run") << int(Listen_EnterType::WrongBook) << 1 << false << false;
    QTest::newRow("unit review") << int(Listen_EnterType::UnitReview) << 1 << false << false;
}

void TestLLRecordings::wordListRunStoresById()
{
    QFETCH(int, enterType);
    QFETCH(int, startType);
    QFETCH(bool, listMoves);
    QFETCH(bool, intoRecord);
    V::LL_StudyDetail = 2;
    V::LL_ShowStart_Type = startType;
    // The record holds the words in the other order than the run set, so a store by place instead
    // of by id would land on the wrong word.
    const std::shared_ptr<DictationListRecord> list = record({Na, Liang}, startType == 1);
    if (startType == 1)
        V::LL_Unit_CourseData[0][0] = list;
    else
        V::LL_Custom_Data[0] = list;
    // Liang twice, and a word the record no longer holds.
    const Word gone{201199, u"跑"_s, u"跑步"_s, u"pǎo"_s, 0, u"pao3"_s};
    // All four places must end up loaded, though gone matches nothing in the record and may not be
    // added to it.
    fillRunSet({Liang, Na, Liang, gone});
    if (listMoves) {
        // Runs while the first load is out and, through once, a single time. The connection ends
        // with the service in cleanup().
        connect(m_service.get(), &StandInService::requestReceived, this,
                [once = true](const RecordedRequest &) mutable {
                    if (std::exchange(once, false))
                        prependCustomList(6000);
                });
    }

    Calls calls;
    new Net_LL_ExamSoundLoader(enterType, calls.onOver(), this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(isLoaded(V::LL_Exam_WordsSound.at(i), V::LL_Exam_WordsSound_Success.at(i)), qPrintable(QString::number(i)));

    QCOMPARE(list->examnum, 2);
    QCOMPARE(list->examwordsoundsuccess, (QList<int>{0, 0}));
    // Record place 0 is 哪, which the run set holds at 1; place 1 is 两, held at 0 and 2.
    if (intoRecord) {
        // The later of the two stores of the same item wins.
        QCOMPARE(list->examwordssound, (QList<std::shared_ptr<Sound>>{V::LL_Exam_WordsSound.at(1), V::LL_Exam_WordsSound.at(2)}));
        QCOMPARE(list->examwordssoundsuccess, (QList<int>{1, 1}));
    } else {
        QCOMPARE(list->examwordssound, (QList<std::shared_ptr<Sound>>{nullptr, nullptr}));
        QCOMPARE(list->examwordssoundsuccess, (QList<int>{0, 0}));
    }
    // The list now at place 0 is the new one and must stay empty.
    if (listMoves)
        QCOMPARE(V::LL_Custom_Data.at(0)->examnum, 0);
}

void TestLLRecordings::everyLoadFailing()
{
    // Two words with two recordings each, asked for at two addresses, make 8 requests. Although
    // none of them brings a sound, the run still ends through onOver().
    failEverything({Liang, Pi});
    const std::shared_ptr<DictationListRecord> list = record({Liang, Pi}, true);
    V::LL_Unit_CourseData[0][0] = list;
    fillRunSet({Liang, Pi});
    V::LL_Exam_WordSound_Success[0] = RecordingState::GivenUp;

    Calls calls;
    new Net_LL_ExamSoundLoader(Listen_EnterType::WordList, calls.onOver(), this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    QVERIFY(settled());
    TestSupport::flushDeletes();
    QCOMPARE(calls.over, 1);
    // Each recording once at its fixed address and once by text to speech,
    // a state given up fetched again.
    QCOMPARE(fetched(*m_service), (QStringList{characterPath(u"liang3"_s), u"tts:两"_s, phrasePath(u"两边"_s),
                                               u"tts:两边"_s, characterPath(u"pi2"_s), u"tts:皮"_s,
                                               characterPath(u"pi2"_s), u"tts:皮"_s}));
    // A failed load leaves the state it found: 两 stays given up, the other character not loaded.
    QCOMPARE(V::LL_Exam_WordSound_Success, (QList<int>{RecordingState::GivenUp, RecordingState::NotLoaded}));
    QCOMPARE(V::LL_Exam_WordsSound_Success, (QList<int>{RecordingState::NotLoaded, RecordingState::NotLoaded}));
    QCOMPARE(V::LL_Exam_WordSound, (QList<std::shared_ptr<Sound>>{nullptr, nullptr}));
    QCOMPARE(list->examwordsoundsuccess, (QList<int>{0, 0}));
    QCOMPARE(list->examwordssoundsuccess, (QList<int>{0, 0}));
}

namespace {

enum class List { Lesson, Custom };

// The list's record in the model.
void putRecord(List kind, const std::shared_ptr<DictationListRecord> &list)
{
    if (kind == List::Lesson)
        V::LL_Unit_CourseData[0][0] = list;
    else
        V::LL_Custom_Data[0] = list;
}

// The lesson loader gets unit 0 and lesson 0, the custom one place 0, which is where putRecord()
// stores; the record therefore has to be put there first. The QPointer does not own the loader but
// tells when it has deleted itself.
QPointer<ListSoundLoader> startBackground(List kind, Calls &calls, QObject *parent)
{
    if (kind == List::Lesson)
        return new Net_LL_CourseSoundLoader(0, 0, calls.onOver(), calls.onFailure(), parent);
    return new Net_LL_CustomSoundLoader(0, calls.onOver(), calls.onFailure(), parent);
}

void addBothKinds()
{
    // Adds the column alone; each caller names its rows and gives the kind first.
    QTest::addColumn<List>("kind");
}

} // namespace

Q_DECLARE_METATYPE(List)

void TestLLRecordings::backgroundAsksUnpassedFourPassedTwice_data()
{
    addBothKinds();
    QTest::newRow("lesson") << List::Lesson;
    QTest::newRow("custom list") << List::Custom;
}

void TestLLRecordings::backgroundAsksUnpassedFourPassedTwice()
{
    QFETCH(List, kind);
    V::LL_StudyDetail = 2;
    failEverything({Liang, Na});
    // 两 is passed and stands first, so an order by place alone would ask for it before 哪.
    const std::shared_ptr<DictationListRecord> list = record({Liang, Na}, kind == List::Lesson);
    putRecord(kind, list);

    Calls calls;
    QPointer<ListSoundLoader> loader = startBackground(kind, calls, this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    // The unpassed word in both walks, the passed one in the second only.
    QCOMPARE(fetched(*m_service), (QStringList{phrasePath(u"哪里"_s), u"tts:哪里"_s, phrasePath(u"两边"_s),
                                               u"tts:两边"_s, phrasePath(u"哪里"_s), u"tts:哪里"_s}));
    QCOMPARE(list->examwordssoundsuccess, (QList<int>{0, 0}));
    // A recording that cannot be had is no failure for the caller; the loader still ends through
    // onOver().
    QCOMPARE(calls.failure, 0);
    TestSupport::flushDeletes();
    QVERIFY(!loader);
}

void TestLLRecordings::backgroundNothingToLoad_data()
{
    addBothKinds();
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty lesson") << List::Lesson << true;
    QTest::newRow("empty custom list") << List::Custom << true;
    QTest::newRow("lesson all loaded") << List::Lesson << false;
    QTest::newRow("custom list all loaded") << List::Custom << false;
}

void TestLLRecordings::backgroundNothingToLoad()
{
    QFETCH(List, kind);
    QFETCH(bool, empty);
    const std::shared_ptr<DictationListRecord> list = record(empty ? QList<Word>{} : QList<Word>{Liang, Na},
                                                             kind == List::Lesson);
    // Character mode is on, so both the characters and the phrases have to be loaded for nothing
    // to be left.
    if (!empty) {
        setStates(list->examwordsoundsuccess, list->examwordsound, {1, 1});
        setStates(list->examwordssoundsuccess, list->examwordssound, {1, 1});
    }
    putRecord(kind, list);

    Calls calls;
    QPointer<ListSoundLoader> loader = startBackground(kind, calls, this);
    QCOMPARE(calls.over, 1);
    QVERIFY(!loadsOut());
    TestSupport::flushDeletes();
    QVERIFY(!loader);
    QVERIFY(settled());
    QCOMPARE(fetched(*m_service), QStringList());
}

void TestLLRecordings::backgroundFollowsModeAndFillsRecord()
{
    // Unpassed 哪 first; the passed one-character 皮 waits for the second
    // walk, by when phrase mode holds.
    const std::shared_ptr<DictationListRecord> list = record({Pi, Na}, true);
    putRecord(List::Lesson, list);
    // The first request is 哪's character, still in character mode. From then on phrase mode holds:
    // the phrase 哪里 follows, and in the second walk 皮 is fetched once, as a phrase, at its
    // character address.
    connect(m_service.get(), &StandInService::requestReceived, this, [](const RecordedRequest &) {
        V::LL_StudyDetail = 2;
    });

    Calls calls;
    startBackground(List::Lesson, calls, this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    QCOMPARE(fetched(*m_service),
             (QStringList{characterPath(u"na3"_s), phrasePath(u"哪里"_s), characterPath(u"pi2"_s)}));
    QCOMPARE(list->examwordsoundsuccess, (QList<int>{0, 1}));
    QCOMPARE(list->examwordssoundsuccess, (QList<int>{1, 1}));
    QVERIFY(isLoaded(list->examwordsound.at(1), 1));
    QVERIFY(isLoaded(list->examwordssound.at(0), 1));
    QVERIFY(isLoaded(list->examwordssound.at(1), 1));
    QVERIFY(!list->examwordsound.at(0));
}

namespace {

// What happens to the model while a background load is out. The table tries another book with the
// lesson only and a deletion with the custom list only.
enum class Change { Reloaded, StudyListReloaded, SignedOut, ListDeleted, OtherBook };

} // namespace

Q_DECLARE_METATYPE(Change)

void TestLLRecordings::backgroundStopsWhenItsRecordGoes_data()
{
    addBothKinds();
    QTest::addColumn<Change>("change");
    QTest::newRow("lesson downloaded again") << List::Lesson << Change::Reloaded;
    QTest::newRow("lesson: study list loaded again") << List::Lesson << Change::StudyListReloaded;
    QTest::newRow("lesson: signed out") << List::Lesson << Change::SignedOut;
    QTest::newRow("lesson: another book") << List::Lesson << Change::OtherBook;
    QTest::newRow("custom list downloaded again") << List::Custom << Change::Reloaded;
    QTest::newRow("custom list: study list loaded again") << List::Custom << Change::StudyListReloaded;
    QTest::newRow("custom list: signed out") << List::Custom << Change::SignedOut;
    QTest::newRow("custom list deleted") << List::Custom << Change::ListDeleted;
}

void TestLLRecordings::backgroundStopsWhenItsRecordGoes()
{
    QFETCH(List, kind);
    QFETCH(Change, change);
    const std::shared_ptr<DictationListRecord> list = record({Na, Liang}, kind == List::Lesson);
    putRecord(kind, list);
    // Stays null unless the list is downloaded again; the checks at the end skip it then.
    std::shared_ptr<DictationListRecord> replacement;
    connect(m_service.get(), &StandInService::requestReceived, this,
            [&, once = true](const RecordedRequest &) mutable {
                if (!std::exchange(once, false))
                    return;
                switch (change) {
                case Change::Reloaded:
                    // Holds the same ids, so a loader that stored by id without checking that the
                    // record is its own would fill this one.
                    replacement = record({Na, Liang}, kind == List::Lesson);
                    putRecord(kind, replacement);
                    break;
                case Change::StudyListReloaded:
                    putRecord(kind, nullptr);
                    break;
                case Change::SignedOut:
                    Var_Basic::User_Session.clear();
                    break;
                case Change::ListDeleted:
                    // The count and the three lists go together. The loader's place 0 no longer
                    // exists then, so it may not index the lists without a check.
                    V::LL_Custom_Num = 0;
                    V::LL_Custom_Id.clear();
                    V::LL_Custom_Data.clear();
                    V::LL_Custom_Loader.clear();
                    break;
                case Change::OtherBook:
                    // The old record is still at its place; only the book id tells that it belongs
                    // to a book no longer chosen.
                    V::LL_BookId = BookId + 1;
                    break;
                }
            });

    Calls calls;
    QPointer<ListSoundLoader> loader = startBackground(kind, calls, this);
    QVERIFY(loader);
    // No callback reports this end, so the wait watches the loader go; the comma expression runs
    // the deferred deletions on each poll.
    QTRY_VERIFY_WITH_TIMEOUT((TestSupport::flushDeletes(), !loader), LoadWaitMs);
    QVERIFY(settled());
    QCOMPARE(calls.over, 0);
    QCOMPARE(calls.failure, 0);
    // The load under way when the list changed is dropped, nothing follows.
    QCOMPARE(fetched(*m_service).size(), 1);
    // Neither the old record, which this test still holds, nor the new one may get the late sound.
    for (const auto &held : {list, replacement}) {
        if (!held)
            continue;
        QCOMPARE(held->examwordsoundsuccess, (QList<int>{0, 0}));
        QCOMPARE(held->examwordsound, (QList<std::shared_ptr<Sound>>{nullptr, nullptr}));
    }
}

void TestLLRecordings::backgroundDropsDeletedWord()
{
    V::LL_StudyDetail = 2;
    const std::shared_ptr<DictationListRecord> list = record({Na, Pi}, false);
    putRecord(List::Custom, list);
    connect(m_service.get(), &StandInService::requestReceived, this,
            [list, once = true](const RecordedRequest &) mutable {
                if (std::exchange(once, false))
                    list->takeWhere([&list](int i) { return list->examid.at(i) == Na.topicid; });
            });

    Calls calls;
    startBackground(List::Custom, calls, this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    // The sound of 哪里 arrives for a word that is gone and is dropped; the walk goes on with 皮,
    // whose phrase sits at the character address.
    QCOMPARE(fetched(*m_service), (QStringList{phrasePath(u"哪里"_s), characterPath(u"pi2"_s)}));
    QCOMPARE(list->examnum, 1);
    QCOMPARE(list->examid, QList<int>{Pi.topicid});
    QCOMPARE(list->examwordssoundsuccess, QList<int>{1});
    QVERIFY(isLoaded(list->examwordssound.at(0), 1));
}

void TestLLRecordings::backgroundSpeaksAndStoresTheLoadingWord_data()
{
    QTest::addColumn<bool>("duringSpeech");
    QTest::newRow("word before it deleted during the fixed load") << false;
    QTest::newRow("word before it deleted during text to speech") << true;
}

void TestLLRecordings::backgroundSpeaksAndStoresTheLoadingWord()
{
    // 哪里 has no fixed recording; while it loads, the passed word in front
    // of it goes, so another word stands at the loader's position.
    QFETCH(bool, duringSpeech);
    V::LL_StudyDetail = 2;
    const Word run{201199, u"跑"_s, u"跑步"_s, u"pǎo"_s, 0, u"pao3"_s};
    // Makes 哪里 miss at its fixed address, so that it goes on to text to speech; the list below
    // expects 跑步 to take the same way.
    m_service->scriptPath(phrasePath(Na.phrase), StandInReply::raw("gone").withStatus(404));
    // 哪 starts at place 1. Once 两 is gone it stands at 0 and 跑 at 1, so the text to speak and the
    // store have to follow the word and not the place.
    const std::shared_ptr<DictationListRecord> list = record({Liang, Na, run}, false);
    putRecord(List::Custom, list);
    const QString trigger = duringSpeech ? StandInService::textToSpeechPath() : phrasePath(Na.phrase);
    connect(m_service.get(), &StandInService::requestReceived, this,
            [list, trigger, once = true](const RecordedRequest &request) mutable {
                // The path is tested first, so once is spent by the request meant and not by an
                // earlier one.
                if (request.path == trigger && std::exchange(once, false))
                    list->takeWhere([&list](int i) { return list->examid.at(i) == Liang.topicid; });
            });

    Calls calls;
    startBackground(List::Custom, calls, this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    QCOMPARE(fetched(*m_service),
             (QStringList{phrasePath(u"哪里"_s), u"tts:哪里"_s, phrasePath(u"跑步"_s), u"tts:跑步"_s}));
    QCOMPARE(list->examid, (QList<int>{Na.topicid, run.topicid}));
    QCOMPARE(list->examwordssoundsuccess, (QList<int>{1, 1}));
    QVERIFY(isLoaded(list->examwordssound.at(0), 1));
    QVERIFY(isLoaded(list->examwordssound.at(1), 1));
    // One sound stored at both places would pass the checks above, so the two must differ.
    QVERIFY(list->examwordssound.at(0) != list->examwordssound.at(1));
}

void TestLLRecordings::customLoaderFollowsItsList()
{
    // A list created during the load takes place 0 and holds the same words:
    // the sounds still go to the loader's own list.
    V::LL_StudyDetail = 2;
    const std::shared_ptr<DictationListRecord> list = record({Na}, false);
    putRecord(List::Custom, list);
    const std::shared_ptr<DictationListRecord> other = record({Na}, false);
    connect(m_service.get(), &StandInService::requestReceived, this,
            [other, once = true](const RecordedRequest &) mutable {
                if (!std::exchange(once, false))
                    return;
                // First the shift, then the twin record, as prepending puts an empty record in
                // place 0.
                prependCustomList(6000);
                V::LL_Custom_Data[0] = other;
            });

    Calls calls;
    startBackground(List::Custom, calls, this);
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    QCOMPARE(V::LL_Custom_Data.at(1), list);
    QCOMPARE(list->examwordssoundsuccess, QList<int>{1});
    QCOMPARE(other->examwordssoundsuccess, QList<int>{0});
    QCOMPARE(other->examwordssound, QList<std::shared_ptr<Sound>>{nullptr});
}

void TestLLRecordings::downloadStartsBackgroundLoader_data()
{
    addBothKinds();
    QTest::addColumn<bool>("downloaded");
    QTest::newRow("lesson downloaded now") << List::Lesson << false;
    QTest::newRow("custom list downloaded now") << List::Custom << false;
    QTest::newRow("lesson already there") << List::Lesson << true;
    QTest::newRow("custom list already there") << List::Custom << true;
}

void TestLLRecordings::downloadStartsBackgroundLoader()
{
    QFETCH(List, kind);
    QFETCH(bool, downloaded);
    V::LL_StudyDetail = 2;
    // Served as the downloaded list: one unpassed word, whose pinyin gives a reading per
    // character, split by a bar.
    m_service->script(u"user.DX_GetTx"_s,
                      StandInReply::xml(u"<root><success>1</success><item><topicid>201102</topicid><word>哪</word>"
                                        "<pinyin>nǎ|lǐ</pinyin><ciyu>哪里</ciyu><pass>0</pass><sys>1</sys></item></root>"_s));
    const int state = downloaded ? LoadState::Loaded : LoadState::NotLoaded;
    V::LL_Unit_CourseLoader[0][0] = state;
    V::LL_Custom_Loader[0] = state;
    if (downloaded)
        putRecord(kind, record({Na}, kind == List::Lesson));

    Calls calls;
    if (kind == List::Lesson)
        new Net_LL_CourseExan(0, 0, calls.onOver(), calls.onFailure());
    else
        new Net_LL_CustomExan(0, calls.onOver(), calls.onFailure());
    QTRY_COMPARE_WITH_TIMEOUT(calls.over, 1, LoadWaitMs);
    const std::shared_ptr<DictationListRecord> list = kind == List::Lesson ? V::courseData(0, 0) : V::LL_Custom_Data.at(0);
    QVERIFY(list);
    // A list that is already there ends through onOver() as well, but must not start a background
    // loader: no recording is asked for and the state stays 0.
    if (downloaded) {
        QVERIFY(settled());
        QCOMPARE(fetched(*m_service), QStringList());
        QCOMPARE(list->examwordssoundsuccess, QList<int>{0});
        return;
    }
    // onOver() tells of the list, not of its recordings; these arrive later in the background, so
    // the wait is on the record's state.
    QTRY_COMPARE_WITH_TIMEOUT(list->examwordssoundsuccess, QList<int>{1}, LoadWaitMs);
    // Loaded in the first walk, the word is not asked for again in the second.
    QCOMPARE(fetched(*m_service), QStringList{phrasePath(u"哪里"_s)});
    QVERIFY(isLoaded(list->examwordssound.at(0), 1));
    QCOMPARE(calls.failure, 0);
}

QUELVA_TEST_MAIN(TestLLRecordings)
#include "tst_ll_recordings.moc"
