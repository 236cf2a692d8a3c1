/*
 * Uploads the outcome of a versus run and, once the reply is in, adds it to the drill type's local
 * record. The constructor copies what readReply will need into members, because the selection in
 * Var_MathCount may have moved on by then. The record's callbacks are wrapped by guarded(), while
 * the base class is given no context, which keeps the upload apart from the screen's lifetime.
 */
#include "MathCount/Net/Net_MC_AgainstSituation.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QPointer>
#include <QTimer>

namespace {
constexpr int LocalDuel = 1;

// True only when the pair indexes all five parallel lists that this class reads or writes, so the
// at() and [] calls after it stay in range.
bool holdsDrill(int mold, int practice)
{
    using V = Var_MathCount;
    const auto holds = [mold, practice](const QList<QList<int>> &lists) {
        return mold < lists.size() && practice < lists.at(mold).size();
    };
    return mold >= 0 && practice >= 0 && holds(V::MC_Mold_Practice_Id) && holds(V::MC_Mold_Practice_VSWinNum)
        && holds(V::MC_Mold_Practice_VSLoseNum) && holds(V::MC_Mold_Practice_VSBestScore)
        && holds(V::MC_Mold_Practice_VSBestUseTime);
}

// The callback, silenced once a given context has gone.
Callback guarded(Callback callback, QObject *context)
{
    // An empty callback is returned unwrapped, so later tests for emptiness still work; without a
    // context there is nothing to watch.
    if (!callback || !context)
        return callback;
    return [callback = std::move(callback), held = QPointer<QObject>(context)] {
        if (held)
            callback();
    };
}
} // namespace

Net_MC_AgainstSituation::Net_MC_AgainstSituation(const std::shared_ptr<AgainstResultData> &record, QObject *context)
    : ApiRequest(record ? guarded(record->funsuccess, context) : Callback(),
                 record ? guarded(record->funfailure, context) : Callback(), nullptr)
{
    using V = Var_MathCount;
    if (!record || !holdsDrill(V::MC_NowShow_Mold, V::MC_NowShow_Practice)) {
        // Deferred to the event loop, so the caller has finished constructing the request before
        // its failure callback runs. A null record has no callbacks, hence the test.
        QTimer::singleShot(0, this, [this] {
            deleteLater();
            if (fun_Failure)
                fun_Failure();
        });
        return;
    }
    m_mold = V::MC_NowShow_Mold;
    m_practice = V::MC_NowShow_Practice;
    m_toTheEnd = record->entertype == 1;
    m_won = record->challengeresult == 1;
    m_score = FunScore(record->userrightnum, record->userwrongnum);
    m_time = record->userusertime;

    RequestEnvelope envelope(V::MC_AgainstType == LocalDuel ? QStringLiteral("user.CG_UplKsOffline")
                                                            : QStringLiteral("user.CG_UplKsOnline"));
    envelope.add(QStringLiteral("uid"), Var_Basic::User_Session)
        .add(QStringLiteral("id"), V::MC_Book_Id)
        .add(QStringLiteral("sys"), V::MC_Book_Sys)
        .add(QStringLiteral("firstletterid"), V::MC_Mold_Practice_Id.at(m_mold).at(m_practice))
        .add(QStringLiteral("customid"), QString())
        .add(QStringLiteral("win"), record->challengeresult)
        .add(QStringLiteral("opp"), record->againsttype)
        .add(QStringLiteral("gv"), m_toTheEnd ? QStringLiteral("0") : QStringLiteral("1"));
    // The totals go out only for a run played to the end; the gv field above is "0" in that case
    // and "1" otherwise.
    if (m_toTheEnd) {
        envelope.add(QStringLiteral("udocnt"), record->userrightnum + record->userwrongnum)
            .add(QStringLiteral("uwrongcnt"), record->userwrongnum)
            .add(QStringLiteral("uusedtime"), record->userusertime)
            .add(QStringLiteral("odocnt"), record->againstrightnum + record->againstwrongnum)
            .add(QStringLiteral("owrongcnt"), record->againstwrongnum)
            .add(QStringLiteral("ousedtime"), record->againstusertime);
    }
    str_UpData = envelope.toString();
    send();
}

int Net_MC_AgainstSituation::FunScore(int right, int wrong)
{
    // Summed in 64 bits so that two large counts cannot overflow.
    const qint64 done = qint64(right) + wrong;
    if (done <= 0 || right < 0)
        return 0;
    // 2 right and 1 wrong give 200 / 3, cut to 66.
    return int(100LL * right / done);
}

void Net_MC_AgainstSituation::readReply()
{
    using V = Var_MathCount;
    // The study list may have been loaded afresh meanwhile: count only a
    // drill type that is still there.
    if (holdsDrill(m_mold, m_practice)) {
        if (m_won)
            V::MC_Mold_Practice_VSWinNum[m_mold][m_practice] += 1;
        else
            V::MC_Mold_Practice_VSLoseNum[m_mold][m_practice] += 1;
        if (m_toTheEnd) {
            int &best = V::MC_Mold_Practice_VSBestScore[m_mold][m_practice];
            int &bestTime = V::MC_Mold_Practice_VSBestUseTime[m_mold][m_practice];
            // A higher score brings its own time along even if slower; an equal score only lowers
            // the time. With a best of 90 in 50000, a run of 90 in 42000 changes the time alone,
            // and one of 95 in 60000 replaces both.
            if (m_score > best) {
                best = m_score;
                bestTime = m_time;
            } else if (m_score == best && bestTime > m_time) {
                bestTime = m_time;
            }
        }
    }
    // Reset even when the drill type is gone, since the accepted run makes statistics loaded
    // earlier out of date.
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::NotLoaded);
}
