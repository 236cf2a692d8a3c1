/*
 * Loads the study list and then its intro movies, one load shared by every object that asks
 * meanwhile. Net_MC_Detail_Success decides the path: Loaded succeeds at once, NotLoaded makes this
 * object the loader, and otherwise it waits frame by frame and takes over if the flag falls back
 * to NotLoaded. The loader fills Var_MathCount from the reply, walks the movie addresses, and only
 * then sets Loaded. A sign-in generation noted at construction keeps a late answer from writing
 * into a newer user's data. The object deletes itself when finished.
 */
#include "MathCount/Net/Net_MC_Detail.h"

#include "MathCount/Face/Face_MC_Explain.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/DisplayObject.h"
#include "Platform/MovieClip.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/Net_Loader_Swf.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"

#include <QDomElement>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// Children of a repeated reply element, read as the reply's own fields are:
// a whole number (a fraction cut off; 0 when missing, empty or not a number)
// and a text ("" when missing).
int number(const QDomElement &parent, const QString &name)
{
    bool parsed = false;
    const double value = parent.firstChildElement(name).text().trimmed().toDouble(&parsed);
    // The bounds let through values that fit once cut, such as 2147483647.5, and turn 2147483648
    // into 0, because converting an out-of-range double to int is undefined.
    if (!parsed || !std::isfinite(value) || value >= double(std::numeric_limits<int>::max()) + 1.0
        || value <= double(std::numeric_limits<int>::min()) - 1.0)
        return 0;
    return int(std::trunc(value));
}

QString text(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).text();
}

QList<QDomElement> elements(const QDomElement &parent, const QString &name)
{
    // Only direct children count, in document order, so an element of the same name nested deeper
    // is not picked up.
    QList<QDomElement> list;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        list.append(child);
    return list;
}

CustomConfigure readConfigure(const QDomElement &ksgz)
{
    // A drill without a ksgz element passes a null element here and gets 0 in the number fields
    // and "" in both flags.
    CustomConfigure rule;
    rule.customdonum = number(ksgz, QStringLiteral("limitcnt"));
    rule.operationtype = number(ksgz, QStringLiteral("yunsuan"));
    rule.parametersbitnum1 = number(ksgz, QStringLiteral("weishu_1"));
    rule.parameterslimittype1 = number(ksgz, QStringLiteral("para_1"));
    rule.parametersbitnum2 = number(ksgz, QStringLiteral("weishu_2"));
    rule.parameterslimittype2 = number(ksgz, QStringLiteral("para_2"));
    rule.answermax = number(ksgz, QStringLiteral("max_result"));
    rule.answermin = number(ksgz, QStringLiteral("min_result"));
    rule.hascarry = text(ksgz, QStringLiteral("jinweiflag"));
    rule.hasabdication = text(ksgz, QStringLiteral("tuiweiflag"));
    return rule;
}

} // namespace

Net_MC_Detail::Net_MC_Detail(Callback success, Callback failure, QObject *context)
    : fun_Success(std::move(success)), fun_Failure(std::move(failure)), m_generation(Var_Net::Net_Generation)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetStudyList24Ks"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    if (context)
        connect(context, &QObject::destroyed, this, &Net_MC_Detail::drop);

    // A movie that never answers would hold every waiter in state 1.
    m_movieTimer = new QTimer(this);
    m_movieTimer->setSingleShot(true);
    m_movieTimer->setInterval(Settings::current().requestTimeoutMs);
    connect(m_movieTimer, &QTimer::timeout, this, &Net_MC_Detail::skipMovie);

    // Must come last, since it uses the members set above. If the list is already Loaded, the
    // success callback runs inside this constructor, before the caller has the new pointer.
    load();
}

Net_MC_Detail::~Net_MC_Detail()
{
    // Puts back a flag this object still holds when it is deleted before settling; left at
    // Loading, it would keep the waiters waiting for good.
    if (holdsFlag())
        Var_Net::Net_MC_Detail_Success = LoadState::NotLoaded;
}

void Net_MC_Detail::load()
{
    switch (Var_Net::Net_MC_Detail_Success) {
    case LoadState::Loaded:
        settle(true);
        break;
    case LoadState::NotLoaded:
        sendLoad();
        break;
    default:
        waitLoad();
        break;
    }
}

void Net_MC_Detail::sendLoad()
{
    m_step = Step::Requesting;
    // Set before the request exists, so a waiter that looks at the flag next sees Loading and does
    // not send a second one.
    Var_Net::Net_MC_Detail_Success = LoadState::Loading;
    m_net = new Net_Data(
        str_UpData,
        [this] {
            if (m_step != Step::Requesting)
                return;
            // Tested before readReply, which would otherwise overwrite the lists of the newer
            // sign-in.
            if (stale()) {
                dropStale();
                return;
            }
            xml_Return = m_net->xml_Return;
            readReply();
            // The lists are filled by now, but the flag stays at Loading until the movies are
            // through, so waiters are not released early.
            m_step = Step::Movies;
            loadNextMovie();
        },
        [this] {
            if (m_step != Step::Requesting)
                return;
            xml_Return = m_net->xml_Return;
            // Cleared before settling, so a failure callback that asks again starts a fresh load
            // instead of waiting on this one.
            Var_Net::Net_MC_Detail_Success = LoadState::NotLoaded;
            settle(false);
        },
        this);
    // The transport tells nobody of a reply after a sign-in elsewhere; the load ends with the exchange.
    connect(m_net, &QObject::destroyed, this, [this] {
        // The destructor then gives the flag back, and neither callback is run.
        if (m_step == Step::Requesting)
            deleteLater();
    });
}

void Net_MC_Detail::waitLoad()
{
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root) {
        // No frames to wait on: nobody would ever answer.
        Var_Basic::Net_Failure_Type = NetFailure::TimeOut;
        settle(false);
        return;
    }
    m_step = Step::Waiting;
    m_frameSource = root;
    // A restart throws the root away, and the caller with it.
    m_frameSourceGone = connect(root, &QObject::destroyed, this, [this] {
        m_step = Step::Done;
        deleteLater();
    });
    m_frameListener = root->addEventListener(EventType::EnterFrame, [this](Event &) { onFrame(); }, this);
}

void Net_MC_Detail::onFrame()
{
    if (m_step != Step::Waiting)
        return;
    // When a load fails with several objects waiting, the first one to run here takes over and
    // sets Loading again; the others see that and go on waiting.
    switch (Var_Net::Net_MC_Detail_Success) {
    case LoadState::Loaded:
        stopWaiting();
        settle(true);
        break;
    case LoadState::NotLoaded:
        // The listener goes first, as this object is the loader from here on and no longer depends
        // on frames.
        stopWaiting();
        sendLoad();
        break;
    default:
        break;
    }
}

void Net_MC_Detail::stopWaiting()
{
    // Without this, the root's destruction would still end the object after it had stopped
    // waiting. On a connection that was never made it does nothing, which lets drop() call this
    // from any step.
    disconnect(m_frameSourceGone);
    if (m_frameSource && m_frameListener)
        m_frameSource->removeEventListener(m_frameListener);
    m_frameListener = 0;
    m_frameSource = nullptr;
}

void Net_MC_Detail::readReply()
{
    using V = Var_MathCount;
    V::MC_NowShow_Y = V::NoShowY;
    V::MC_AgainstShow_Y = V::NoShowY;
    V::MC_AgainstType = 1;
    V::MC_NowOpen = xml_Return.number(QStringLiteral("open"));
    V::MC_Book_Id = xml_Return.number(QStringLiteral("modelid"));
    V::MC_Book_Sys = xml_Return.number(QStringLiteral("sys"));

    // The lists are only appended to below, so entries of an earlier load must go first.
    V::FunClearStudyList();
    const QDomElement root = xml_Return.root();
    for (const QDomElement &unit : elements(root, QStringLiteral("dy"))) {
        V::MC_Mold_Id.append(number(unit, QStringLiteral("dyid")));
        V::MC_Mold_Name.append(text(unit, QStringLiteral("dyname")));
        QList<int> ids, times, rates, examples, wins, losses, bestScores, bestTimes;
        QStringList names, addresses;
        const QList<QDomElement> practices = elements(unit, QStringLiteral("firstletter"));
        // Each practice adds one entry to every inner list, with 0 or "" for a missing field, so
        // the lists stay aligned under one [mold][practice] index.
        for (const QDomElement &practice : practices) {
            ids.append(number(practice, QStringLiteral("firstletterid")));
            names.append(text(practice, QStringLiteral("name")));
            times.append(number(practice, QStringLiteral("times")));
            rates.append(number(practice, QStringLiteral("percent")));
            examples.append(number(practice, QStringLiteral("ecnt")));
            addresses.append(text(practice, QStringLiteral("swf")));
            wins.append(number(practice, QStringLiteral("wincnt")));
            losses.append(number(practice, QStringLiteral("losecnt")));
            bestScores.append(number(practice, QStringLiteral("bscore")));
            bestTimes.append(number(practice, QStringLiteral("usedtime")));
        }
        V::MC_Mold_Practice_Num.append(int(practices.size()));
        V::MC_Mold_Practice_Id.append(ids);
        V::MC_Mold_Practice_Name.append(names);
        V::MC_Mold_Practice_Times.append(times);
        V::MC_Mold_Practice_CorrectRate.append(rates);
        V::MC_Mold_Practice_ExampleNum.append(examples);
        V::MC_Mold_Practice_IntroductionAddress.append(addresses);
        // One null pointer for each practice, so a movie can later be stored by index, and a
        // practice without one reads as null.
        V::MC_Mold_Practice_IntroductionMovie.append(QList<QPointer<MovieClip>>(practices.size()));
        V::MC_Mold_Practice_VSWinNum.append(wins);
        V::MC_Mold_Practice_VSLoseNum.append(losses);
        V::MC_Mold_Practice_VSBestScore.append(bestScores);
        V::MC_Mold_Practice_VSBestUseTime.append(bestTimes);
    }
    V::MC_Mold_Num = int(V::MC_Mold_Id.size());

    for (const QDomElement &custom : elements(root, QStringLiteral("custom"))) {
        V::MC_Custom_Id.append(number(custom, QStringLiteral("customid")));
        V::MC_Custom_Name.append(text(custom, QStringLiteral("prjname")));
        V::MC_Custom_Times.append(number(custom, QStringLiteral("times")));
        V::MC_Custom_CorrectRate.append(number(custom, QStringLiteral("percent")));
        V::MC_Custom_Configure.append(readConfigure(custom.firstChildElement(QStringLiteral("ksgz"))));
    }
    V::MC_Custom_Num = int(V::MC_Custom_Id.size());
}

void Net_MC_Detail::loadNextMovie()
{
    const QList<QStringList> &addresses = Var_MathCount::MC_Mold_Practice_IntroductionAddress;
    // m_mold and m_practice are a cursor kept between calls. Units with 2, 0 and 1 practices are
    // visited as (0,0), (0,1) and (2,0); empty addresses are stepped over, and the loop returns as
    // soon as one movie is on its way.
    while (m_mold < addresses.size()) {
        if (m_practice >= addresses.at(m_mold).size()) {
            ++m_mold;
            m_practice = 0;
            continue;
        }
        const QString address = addresses.at(m_mold).at(m_practice);
        if (address.isEmpty()) {
            ++m_practice;
            continue;
        }
        m_loader = new Net_Loader_Swf(
            address, [this] { movieAnswered(true); }, [this] { movieAnswered(false); }, this);
        // Restarted for each movie, so the limit applies to a single movie and not to the whole
        // series.
        m_movieTimer->start();
        return;
    }
    // Set before settling, so the success callback already finds the list marked as loaded.
    Var_Net::Net_MC_Detail_Success = LoadState::Loaded;
    settle(true);
}

void Net_MC_Detail::movieAnswered(bool loaded)
{
    if (m_step != Step::Movies)
        return;
    m_movieTimer->stop();
    Net_Loader_Swf *loader = m_loader;
    // Cleared at once, so that drop(), should it run before the deferred deletion, does not delete
    // a loader that is still on the call stack.
    m_loader = nullptr;
    // Called from inside the loader.
    loader->deleteLater();
    if (stale()) {
        // The loaded movie has no other keeper at this point: it is either stored in the list or
        // deleted here.
        if (loaded)
            delete loader->movie_Swf;
        dropStale();
        return;
    }
    if (loaded) {
        QList<QList<QPointer<MovieClip>>> &movies = Var_MathCount::MC_Mold_Practice_IntroductionMovie;
        const int examples = Var_MathCount::MC_Mold_Practice_ExampleNum.value(m_mold).value(m_practice);
        // A movie without the clips its count names could open no intro page.
        if (m_mold < movies.size() && m_practice < movies.at(m_mold).size()
            && Face_MC_Explain::FunHoldsExamples(loader->movie_Swf, examples))
            movies[m_mold][m_practice] = loader->movie_Swf;
        else
            delete loader->movie_Swf;
    }
    // A failed or rejected movie also moves on; its slot stays null and the load as a whole still
    // succeeds.
    ++m_practice;
    loadNextMovie();
}

bool Net_MC_Detail::stale() const
{
    return m_generation != Var_Net::Net_Generation;
}

void Net_MC_Detail::dropStale()
{
    // Done before settling, so the flag, now the newer sign-in's, stays.
    m_step = Step::Done;
    settle(false);
}

void Net_MC_Detail::skipMovie()
{
    // Guards against a timeout that arrives after the movies are finished or the load was dropped.
    if (m_step != Step::Movies)
        return;
    // Abandoned: the loader calls nobody, and the movie stays none.
    delete m_loader.data();
    ++m_practice;
    loadNextMovie();
}

void Net_MC_Detail::drop()
{
    // The context has gone, so no callback is run. The flag is released before the step becomes
    // Done, because an object that is Done no longer gives it back.
    if (holdsFlag())
        Var_Net::Net_MC_Detail_Success = LoadState::NotLoaded;
    m_step = Step::Done;
    stopWaiting();
    m_movieTimer->stop();
    delete m_loader.data();
    deleteLater();
}

void Net_MC_Detail::settle(bool ok)
{
    m_step = Step::Done;
    // Deletion waits for the event loop, so the callback can still use this object. If the
    // callback destroys the context, drop() runs in the middle of it, and its second deleteLater()
    // does no harm.
    deleteLater();
    const Callback &callback = ok ? fun_Success : fun_Failure;
    if (callback)
        callback();
}
