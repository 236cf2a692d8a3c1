/*
 * Uploads the result of one practice run and, once it is accepted, counts the run in the local
 * study list. The constructor notes the drill's indexes and the rate, and readReply() writes to
 * those same indexes, so both test them against the lists first. A choice that names no drill ends
 * in a failure from the event loop, with nothing sent.
 */
#include "MathCount/Net/Net_MC_Situation.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QPointer>
#include <QTimer>

namespace {
constexpr int UnitDrill = 1;
constexpr int CustomDrill = 2;

// The three lists are separate, so the indexes are tested against each of them. The mold tests
// must come first, because the practice tests call at(mold).
bool holdsDrill(int mold, int practice)
{
    using V = Var_MathCount;
    return mold >= 0 && mold < V::MC_Mold_Practice_Id.size() && mold < V::MC_Mold_Practice_Times.size()
        && mold < V::MC_Mold_Practice_CorrectRate.size() && practice >= 0
        && practice < V::MC_Mold_Practice_Id.at(mold).size() && practice < V::MC_Mold_Practice_Times.at(mold).size()
        && practice < V::MC_Mold_Practice_CorrectRate.at(mold).size();
}

// MC_Custom_Num is kept apart from the lists, so the index must lie below it and below the size of
// each list used.
bool holdsCustom(int custom)
{
    using V = Var_MathCount;
    return custom >= 0 && custom < V::MC_Custom_Num && custom < V::MC_Custom_Id.size()
        && custom < V::MC_Custom_Times.size() && custom < V::MC_Custom_CorrectRate.size();
}
} // namespace

Net_MC_Situation::Net_MC_Situation(int docnt, int wrongcnt, int usedtime, Callback success, Callback failure,
                                   QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    using V = Var_MathCount;
    m_type = V::MC_NowShow_Type;
    m_rate = FunCorrectRate(docnt, wrongcnt);
    QString drillId;
    QString customId;
    if (m_type == UnitDrill && holdsDrill(V::MC_NowShow_Mold, V::MC_NowShow_Practice)) {
        m_mold = V::MC_NowShow_Mold;
        m_practice = V::MC_NowShow_Practice;
        drillId = QString::number(V::MC_Mold_Practice_Id.at(m_mold).at(m_practice));
    } else if (m_type == CustomDrill && holdsCustom(V::MC_NowShow_Custom)) {
        m_custom = V::MC_NowShow_Custom;
        customId = QString::number(V::MC_Custom_Id.at(m_custom));
    } else {
        // The zero timer keeps failure from running inside the constructor. The QPointer turns
        // null when the context is destroyed, and hasContext tells that case from a call made
        // without a context, where failure still runs.
        QTimer::singleShot(0, this, [this, held = QPointer<QObject>(context), hasContext = context != nullptr] {
            // This only queues the deletion, so fun_Failure can still be read from this object
            // below.
            deleteLater();
            if (fun_Failure && (!hasContext || held))
                fun_Failure();
        });
        return;
    }
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UplKsTopics"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("firstletterid"), drillId)
                     .add(QStringLiteral("customid"), customId)
                     .add(QStringLiteral("docnt"), docnt)
                     .add(QStringLiteral("wrongcnt"), wrongcnt)
                     .add(QStringLiteral("usedtime"), usedtime)
                     .toString();
    send();
}

int Net_MC_Situation::FunCorrectRate(int docnt, int wrongcnt)
{
    if (docnt <= 0)
        return 0;
    // The product is 64-bit because 100 times a large count would overflow an int. With 7 done and
    // 2 wrong it is 500 / 7, which gives 71.
    return int(100LL * (qint64(docnt) - wrongcnt) / docnt);
}

void Net_MC_Situation::readReply()
{
    using V = Var_MathCount;
    // The study list may have been loaded afresh meanwhile: count only a
    // drill that is still there.
    if (m_type == UnitDrill && holdsDrill(m_mold, m_practice)) {
        // The count grows by one, while the rate is replaced by this run's and not averaged.
        V::MC_Mold_Practice_Times[m_mold][m_practice] += 1;
        V::MC_Mold_Practice_CorrectRate[m_mold][m_practice] = m_rate;
    } else if (m_type == CustomDrill && holdsCustom(m_custom)) {
        V::MC_Custom_Times[m_custom] += 1;
        V::MC_Custom_CorrectRate[m_custom] = m_rate;
    }
    // Outside both branches, because the upload was accepted even when the drill has left the
    // local lists.
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::NotLoaded);
}
