// The intro page of a drill type and its movies: the stand-in's intro movies
// as the client loads them, every example played once and resting on its
// last frame, the replay buttons at their places (pressed look, replaying one
// example only), taking the page down with the movie kept for the next
// showing, and movies that lack their named clips opening no page and being
// kept by no study list.
#include "MathCount/Face/Face_MC_Explain.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Net/Net_Loader_Swf.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/IntroMovies.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An upper limit in milliseconds; the waits end as soon as their condition holds.
constexpr int WaitMs = 5000;

// A movie of clips of the given frame counts, named mc_Example0 ...,
// each with its placeholder mc_BtnPlace0 ... at (500, 40 + 200 i); `drop`
// leaves that name out, `flat` makes that example a sprite.
QByteArray movieDocument(const QList<int> &frames, const QString &drop = {}, const QString &flat = {})
{
    QStringList children{uR"({"kind": "rect", "width": 640, "height": 600, "fill": "clear"})"_s};
    for (int i = 0; i < frames.size(); ++i) {
        const QString example = u"mc_Example%1"_s.arg(i);
        const QString place = u"mc_BtnPlace%1"_s.arg(i);
        QStringList clipFrames;
        // Each frame draws a circle one larger than the last, so no two frames of an example are
        // alike.
        for (int f = 0; f < frames.at(i); ++f)
            clipFrames << uR"({"children": [{"kind": "circle", "radius": %1, "fill": "primary"}]})"_s.arg(f + 1);
        if (example != drop) {
            // The sprite keeps the example's name, so a lookup by name succeeds and only the type
            // is wrong.
            children << (example == flat
                             ? uR"({"kind": "sprite", "name": "%1", "x": 40, "y": %2})"_s.arg(example).arg(40 + 200 * i)
                             : uR"({"kind": "clip", "name": "%1", "x": 40, "y": %2, "frames": [%3]})"_s.arg(example)
                                   .arg(40 + 200 * i)
                                   .arg(clipFrames.join(u", "_s)));
        }
        if (place != drop)
            children << uR"({"kind": "sprite", "name": "%1", "x": 500, "y": %2})"_s.arg(place).arg(40 + 200 * i);
    }
    // The examples and places are children of the outer clip and not part of its single empty
    // frame.
    return uR"({"symbol": "mc_IntroTest", "type": "clip", "width": 640, "height": 600, "children": [%1],
                "frames": [{}]})"_s.arg(children.join(u", "_s))
        .toUtf8();
}

// Gives null if the document does not build into a clip. The caller owns the result, and the tests
// hand it to m_movie.
MovieClip *build(const QByteArray &document)
{
    return qobject_cast<MovieClip *>(SymbolLibrary::instance().createFromJson(document));
}

// The characters a frame of a worked example shows, left to right.
QString written(const MovieClip *example)
{
    QString text;
    // Only the layer of the current frame is read, and text is joined in child order, so the
    // result changes as the example moves on.
    for (const DisplayObject *child : example->frameLayer(example->currentFrame())->children()) {
        if (const auto *field = qobject_cast<const TextField *>(child))
            text += field->text();
    }
    return text;
}

} // namespace

class TestMcExplain : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void standInServesIntroMovies_data();
    void standInServesIntroMovies();
    void standInRefusesOtherNames_data();
    void standInRefusesOtherNames();

    void playsEachExampleOnce();
    void buttonsAtTheirPlaces();
    void replayRestartsOnlyItsExample_data();
    void replayRestartsOnlyItsExample();
    void replayButtonLooks();
    void removeKeepsTheMovie();
    void deletedPageKeepsTheMovie();
    void movieWithoutNamedClips_data();
    void movieWithoutNamedClips();
    void studyListKeepsOnlyUsableMovies();

private:
    Face_MC_Explain *showPage(MovieClip *movie, int examples);
    MovieClip *example(int i) const { return m_page->arr_Example.value(i); }
    MovieClip *loadOverHttp(const QString &path);

    // Stays set when the page refuses a movie, so that a test can look at what the refused page
    // holds.
    QPointer<Face_MC_Explain> m_page;
    // The test owns the movie and the page only borrows it; a page that deleted it would cause a
    // second deletion here.
    std::unique_ptr<MovieClip> m_movie;
};

void TestMcExplain::initTestCase()
{
    QVERIFY(initScreens(TestSupport::Device::AppState).ok);
}

void TestMcExplain::init()
{
    setUpStage(960);
    QVERIFY(startService());
}

// The page goes first, while its movie still exists, so that it can let go of it. The study list
// is static and would carry its movies into the next test if it were not cleared.
void TestMcExplain::cleanup()
{
    if (m_page)
        delete m_page.data();
    m_movie.reset();
    Var_MathCount::FunClearStudyList();
    tearDownStage();
    stopService();
}

// Returns null if the page refuses the movie. m_page is overwritten, so a test that shows a second
// page has to delete the first one before.
Face_MC_Explain *TestMcExplain::showPage(MovieClip *movie, int examples)
{
    m_page = new Face_MC_Explain;
    Face_Parents::hostLayer()->addChild(m_page);
    if (!m_page->FunShow(movie, examples))
        return nullptr;
    return m_page;
}

// Fetches a movie through the client's own loader and waits for either callback. Null means
// refused, failed or timed out; otherwise the caller takes over the movie.
MovieClip *TestMcExplain::loadOverHttp(const QString &path)
{
    bool answered = false;
    bool loaded = false;
    // The callbacks write to locals of this function by reference, so the loader must not outlive
    // the call.
    auto *loader = new Net_Loader_Swf(
        m_service->baseUrl() + path, [&] { answered = loaded = true; }, [&] { answered = true; }, this);
    // The macro leaves its function with a plain return when it fails, which does not compile
    // where a value is returned. The lambda gives it a void function; after a timeout the code
    // goes on with loaded still false.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answered, WaitMs); }();
    // The pointer has to be read before the loader is deleted on the next line.
    MovieClip *movie = loaded ? loader->movie_Swf : nullptr;
    delete loader;
    return movie;
}

void TestMcExplain::standInServesIntroMovies_data()
{
    QTest::addColumn<int>("id");
    for (const int id : IntroMovies::ids())
        QTest::addRow("%d", id) << id;
}

void TestMcExplain::standInServesIntroMovies()
{
    QFETCH(int, id);
    m_movie.reset(loadOverHttp(u"/mc/intro/%1.json"_s.arg(id)));
    QVERIFY(m_movie);
    const QStringList examples = IntroMovies::examples(id);
    QCOMPARE(examples.size(), 2);
    QVERIFY(Face_MC_Explain::FunHoldsExamples(m_movie.get(), 2));
    // Asking for a third example must fail, which together with the line above fixes the number
    // held at two.
    QVERIFY(!Face_MC_Explain::FunHoldsExamples(m_movie.get(), 3));

    QVERIFY(showPage(m_movie.get(), 2));
    for (int i = 0; i < 2; ++i) {
        // Written out one character after another, the worked example last.
        QVERIFY(example(i)->totalFrames() > examples.at(i).size());
        // No stage frame has passed since the showing, so the example is still on frame 1 with its
        // first character.
        QCOMPARE(written(example(i)), examples.at(i).left(1));
        // Jumps to the end instead of playing there, so the check does not depend on the number of
        // frames.
        example(i)->gotoAndStop(example(i)->totalFrames());
        QCOMPARE(written(example(i)), examples.at(i));
    }
}

// Each path is close to a valid one but fails in one respect: the number, the extension or the
// depth.
void TestMcExplain::standInRefusesOtherNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a drill type without a movie") << u"/mc/intro/9999.json"_s;
    QTest::newRow("not a number") << u"/mc/intro/abc.json"_s;
    QTest::newRow("another extension") << u"/mc/intro/5011.swf"_s;
    QTest::newRow("a deeper path") << u"/mc/intro/5011.json/more"_s;
    QTest::newRow("the folder") << u"/mc/intro/"_s;
}

void TestMcExplain::standInRefusesOtherNames()
{
    QFETCH(QString, path);
    QVERIFY(!loadOverHttp(path));
    // Shows that the request did reach the service under this path, so the null above is the
    // service's refusal and not a request that was lost earlier.
    QCOMPARE(m_service->requests().last().path, path);
}

// Uses examples of different lengths, 3 and 5 frames, so that one comes to rest while the other is
// still playing.
void TestMcExplain::playsEachExampleOnce()
{
    m_movie.reset(build(movieDocument({3, 5})));
    QVERIFY(showPage(m_movie.get(), 2));
    QCOMPARE(m_movie->parentObject(), m_page.data());
    // The movie and its children take no mouse input; the replay buttons are children of the page
    // instead.
    QVERIFY(!m_movie->mouseEnabled());
    QVERIFY(!m_movie->mouseChildren());
    QCOMPARE(example(0)->currentFrame(), 1);
    QCOMPARE(example(1)->currentFrame(), 1);
    QVERIFY(example(0)->isPlaying());
    QVERIFY(example(1)->isPlaying());

    // Two steps take both examples from frame 1 to 3, which is the end of the first but not of the
    // second.
    TestSupport::frames(m_stage.get(), 2);
    QCOMPARE(example(0)->currentFrame(), 3);
    QCOMPARE(example(1)->currentFrame(), 3);
    QVERIFY(!example(0)->isPlaying());
    // Far more steps than the second example needs, so looping or running on would show in the
    // frame numbers.
    TestSupport::frames(m_stage.get(), 10);
    // Each rests on its last frame; the page does not end by itself.
    QCOMPARE(example(0)->currentFrame(), 3);
    QCOMPARE(example(1)->currentFrame(), 5);
    QVERIFY(!example(1)->isPlaying());
    QVERIFY(m_page->movie_Explain);
}

void TestMcExplain::buttonsAtTheirPlaces()
{
    m_movie.reset(build(movieDocument({2, 2, 2})));
    // Moves the movie off the page's origin. Otherwise a place would have the same coordinates in
    // both, and a missing conversion would go unnoticed.
    m_movie->setPos(0, 30);
    QVERIFY(showPage(m_movie.get(), 3));
    QCOMPARE(m_page->arr_ReplayBtn.size(), 3);
    for (int i = 0; i < 3; ++i) {
        MovieClip *button = m_page->arr_ReplayBtn.at(i);
        QVERIFY(button);
        QCOMPARE(button->parentObject(), m_page.data());
        QCOMPARE(button->currentFrame(), 1);
        const QPointF place = m_movie->childByName(u"mc_BtnPlace%1"_s.arg(i))->mapToItem(m_page, QPointF());
        QCOMPARE(button->pos(), place);
    }
    // The same position worked out by hand, without the mapping used above: the third place is at
    // 40 + 2 * 200 = 440 in the movie, which itself stands at 30.
    QCOMPARE(m_page->arr_ReplayBtn.at(2)->pos(), QPointF(500, 30 + 440));
}

// In the first row five steps bring the examples to 4, 6 and 4. The tap sets the first back to 1,
// and one more step gives 2, 7 and 4, with the third still at rest.
void TestMcExplain::replayRestartsOnlyItsExample_data()
{
    QTest::addColumn<int>("before");   // frames played before the tap
    QTest::addColumn<int>("replayed");
    QTest::addColumn<QList<int>>("after");   // the frames then, one frame later
    QTest::addColumn<QList<bool>>("playing");

    // Examples of 4, 8 and 4 frames.
    QTest::newRow("replay a finished example while another plays")
        << 5 << 0 << QList<int>{2, 7, 4} << QList<bool>{true, true, false};
    QTest::newRow("replay one still playing") << 1 << 1 << QList<int>{3, 2, 3} << QList<bool>{true, true, true};
    QTest::newRow("replay after all rest") << 20 << 2 << QList<int>{4, 8, 2} << QList<bool>{false, false, true};
}

void TestMcExplain::replayRestartsOnlyItsExample()
{
    QFETCH(int, before);
    QFETCH(int, replayed);
    QFETCH(QList<int>, after);
    QFETCH(QList<bool>, playing);
    m_movie.reset(build(movieDocument({4, 8, 4})));
    QVERIFY(showPage(m_movie.get(), 3));
    TestSupport::frames(m_stage.get(), before);
    tap(m_page->arr_ReplayBtn.at(replayed));
    // The tap alone puts the example on frame 1; it moves on with the next stage frame.
    QCOMPARE(example(replayed)->currentFrame(), 1);
    TestSupport::frames(m_stage.get(), 1);
    QList<int> frames;
    QList<bool> running;
    for (int i = 0; i < 3; ++i) {
        frames << example(i)->currentFrame();
        running << example(i)->isPlaying();
    }
    QCOMPARE(frames, after);
    QCOMPARE(running, playing);
}

void TestMcExplain::replayButtonLooks()
{
    m_movie.reset(build(movieDocument({2})));
    QVERIFY(showPage(m_movie.get(), 1));
    MovieClip *button = m_page->arr_ReplayBtn.at(0);
    // The centre of the bounds is used because the button's position is its origin, which need not
    // lie on the drawn part.
    const QPointF at = button->localToStage(button->bounds().center());
    // A finger: over while it holds the button.
    m_stage->pointerDown(at, 1);
    QCOMPARE(button->currentFrame(), 2);
    m_stage->pointerUp(at, 1);
    QCOMPARE(button->currentFrame(), 1);

    // The mouse over it shows the same look, and a tap ends it.
    m_stage->pointerMove(at);
    QCOMPARE(button->currentFrame(), 2);
    // A point well away from the button, so the pointer leaves it.
    m_stage->pointerMove(QPointF(5, 900));
    QCOMPARE(button->currentFrame(), 1);
    m_stage->pointerMove(at);
    tap(button);
    // The pointer has not moved off the button, yet the look is back to normal after the tap.
    QCOMPARE(button->currentFrame(), 1);
}

void TestMcExplain::removeKeepsTheMovie()
{
    m_movie.reset(build(movieDocument({6, 6})));
    QVERIFY(showPage(m_movie.get(), 2));
    // A copy of the list, since the page empties its own; the weak pointers then tell whether the
    // buttons were really deleted.
    const QList<QPointer<MovieClip>> buttons = m_page->arr_ReplayBtn;
    // Leaves the examples in the middle, so that frame 1 at the next showing proves a restart.
    TestSupport::frames(m_stage.get(), 3);
    m_page->FunRemove();
    QVERIFY(!m_movie->parentObject());
    QVERIFY(!m_page->movie_Explain);
    QVERIFY(m_page->arr_ReplayBtn.isEmpty());
    // Button deletion is deferred, so it has to be carried out before the pointers are checked.
    TestSupport::flushDeletes();
    QVERIFY(!buttons.at(0));
    QVERIFY(!buttons.at(1));

    // The next showing plays the examples from the start again.
    delete m_page.data();
    QVERIFY(showPage(m_movie.get(), 2));
    QCOMPARE(example(0)->currentFrame(), 1);
    QVERIFY(example(0)->isPlaying());
    QCOMPARE(m_page->arr_ReplayBtn.size(), 2);
}

// Deletes the page without FunRemove(). As the movie is a child of the page then, the page has to
// release it first or it would be destroyed along with it.
void TestMcExplain::deletedPageKeepsTheMovie()
{
    // Watches the movie from outside: unlike the owning pointer, this one turns null if the page
    // deletes it.
    QPointer<MovieClip> movie = build(movieDocument({2}));
    m_movie.reset(movie);
    QVERIFY(showPage(movie, 1));
    delete m_page.data();
    QVERIFY(movie);
    QVERIFY(!movie->parentObject());
}

// Each movie builds without trouble but lacks something the page looks up by name for the number
// of examples given.
void TestMcExplain::movieWithoutNamedClips_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("examples");

    QTest::newRow("second example missing") << movieDocument({2, 2}, u"mc_Example1"_s) << 2;
    QTest::newRow("a button place missing") << movieDocument({2, 2}, u"mc_BtnPlace0"_s) << 2;
    QTest::newRow("an example that is no clip") << movieDocument({2, 2}, {}, u"mc_Example0"_s) << 2;
    QTest::newRow("more examples named than held") << movieDocument({2, 2}) << 3;
    // The check has to end at the first name not found; making room for such a count up front
    // would exhaust memory.
    QTest::newRow("a count far past the movie") << movieDocument({2}) << 2'000'000'000;
    QTest::newRow("no examples at all") << movieDocument({}) << 1;
}

void TestMcExplain::movieWithoutNamedClips()
{
    QFETCH(QByteArray, document);
    QFETCH(int, examples);
    m_movie.reset(build(document));
    QVERIFY(m_movie);
    QVERIFY(!Face_MC_Explain::FunHoldsExamples(m_movie.get(), examples));
    QVERIFY(!showPage(m_movie.get(), examples));
    // A refused page must be left as it was: no movie held, none attached and no buttons from the
    // examples that did match.
    QVERIFY(!m_page->movie_Explain);
    QVERIFY(!m_movie->parentObject());
    QCOMPARE(m_page->numChildren(), 0);
}

void TestMcExplain::studyListKeepsOnlyUsableMovies()
{
    m_service->scriptPath(u"/swf/short.json"_s, StandInReply::raw(movieDocument({2}), "application/json"));
    // One drill entry of the study list. ecnt is the number of examples the list claims, which may
    // differ from what the movie holds; an empty path leaves swf empty.
    const auto drill = [this](int id, const QString &path, int examples) {
        return u"<firstletter><firstletterid>%1</firstletterid><name>d%1</name><ecnt>%2</ecnt><swf>%3</swf>"
               u"</firstletter>"_s.arg(id)
            .arg(examples)
            .arg(path.isEmpty() ? QString() : m_service->baseUrl() + path);
    };
    // Drills 7 and 8 name the same movie with one example, but 8 claims two. 5012 claims three
    // where the movie has two, and 9 claims none.
    m_service->script(u"user.DX_GetStudyList24Ks"_s,
                      StandInReply::success(u"<dy><dyid>1</dyid><dyname>u</dyname>"_s
                                            + drill(5011, IntroMovies::path(5011), 2)
                                            + drill(5012, IntroMovies::path(5012), 3)
                                            + drill(7, u"/swf/short.json"_s, 1)
                                            + drill(8, u"/swf/short.json"_s, 2)
                                            + drill(9, IntroMovies::path(9999), 0) + u"</dy>"_s));
    Var_Net flags;
    Var_Basic::User_Session = u"ss-1"_s;
    QStringList events;
    new Net_MC_Detail([&] { events << u"ok"_s; }, [&] { events << u"failed"_s; });
    // Movies that cannot be used do not make the list fail: the success callback comes, and it
    // comes alone.
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"ok"_s}, WaitMs);
    QCOMPARE(Var_Net::Net_MC_Detail_Success, LoadState::Loaded);

    // Dropped movies leave a null in their place, so the index still matches the drill's position
    // in its unit.
    QList<bool> kept;
    for (const QPointer<MovieClip> &movie : Var_MathCount::MC_Mold_Practice_IntroductionMovie.value(0))
        kept << !movie.isNull();
    // Only the movies that hold as many examples as the list names can open a page.
    QCOMPARE(kept, (QList<bool>{true, false, true, false, false}));
    // Drill 5011 of the first unit. The study list holds this movie, so it is not put into
    // m_movie, which would delete it as well.
    MovieClip *intro = Var_MathCount::MC_Mold_Practice_IntroductionMovie[0][0];
    QVERIFY(showPage(intro, 2));
    // Hands the movie back before cleanup() clears the list that holds it.
    m_page->FunRemove();
}

QUELVA_TEST_MAIN(TestMcExplain)
#include "tst_mc_explain.moc"
