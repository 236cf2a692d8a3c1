/*
 * Asks for the problem set of the drill type chosen in Var_MathCount. The constructor looks up the
 * drill's id and title and sends; readReply() later passes the reply to ProblemSetReply::read with
 * that title.
 */
#include "MathCount/Net/Net_MC_Exam.h"

#include "MathCount/Net/ProblemSetReply.h"
#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"

Net_MC_Exam::Net_MC_Exam(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    using V = Var_MathCount;
    const int mold = V::MC_NowShow_Mold;
    const int practice = V::MC_NowShow_Practice;
    // Id 0 and an empty title stay when the choice lies outside the lists, and the request is sent
    // all the same.
    int id = 0;
    if (mold >= 0 && mold < V::MC_Mold_Practice_Id.size() && mold < V::MC_Mold_Practice_Name.size()
        && practice >= 0 && practice < V::MC_Mold_Practice_Id.at(mold).size()
        && practice < V::MC_Mold_Practice_Name.at(mold).size()) {
        id = V::MC_Mold_Practice_Id.at(mold).at(practice);
        // Kept from the send, so a later change of choice can't put another drill's name on this
        // reply.
        m_title = V::MC_Mold_Practice_Name.at(mold).at(practice);
    }
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetKs"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("firstletterid"), id)
                     .toString();
    send();
}

void Net_MC_Exam::readReply()
{
    ProblemSetReply::read(xml_Return, m_title);
}
