/*
 * Uploads one result per question of a redo and stores the passed count that the reply gives. The
 * subject is copied at construction and used for both the request and readReply, so a change of
 * WK_Pat_ShowSubject in between cannot move the count to another subject.
 */
#include "DivozOdedur/Net/Net_WK_PatSituation.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>

Net_WK_PatSituation::Net_WK_PatSituation(const PatSituationData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
    , m_subject(Var_DivozOdedur::WK_Pat_ShowSubject)
{
    RequestEnvelope envelope(QStringLiteral("user.CT_UpdTopics"));
    envelope.add(QStringLiteral("uid"), Var_Basic::User_Session)
        .add(QStringLiteral("course"), m_subject)
        .add(QStringLiteral("usedtime"), data.usetime);
    // A record whose lists fall short of examnum sends what it holds.
    const qsizetype count = std::min({qsizetype(std::max(data.examnum, 0)), data.examid.size(), data.examresult.size()});
    // With an examnum of 5, 5 ids and 3 results, 3 items are sent; a negative examnum sends none.
    for (qsizetype i = 0; i < count; ++i) {
        const bool pass = data.examresult.at(i) == 1;
        // Each item counts as one attempt: a result of 1 gives pass 1 and wrongcnt 0, any other
        // result pass 0 and wrongcnt 1.
        envelope.addGroup(QStringLiteral("item"), {{QStringLiteral("topicid"), QString::number(data.examid.at(i))},
                                                   {QStringLiteral("pass"), pass ? QStringLiteral("1") : QStringLiteral("0")},
                                                   {QStringLiteral("docnt"), QStringLiteral("1")},
                                                   {QStringLiteral("wrongcnt"), pass ? QStringLiteral("0") : QStringLiteral("1")}});
    }
    str_UpData = envelope.toString();
    send();
}

void Net_WK_PatSituation::readReply()
{
    if (m_subject < WK_Subject::Language || m_subject > WK_Subject::Count)
        return;
    // A reply that does not say how many passed leaves the count as it was
    // rather than wiping it.
    bool ok = false;
    const int passed = xml_Return.number(QStringLiteral("passcnt"), &ok);
    if (ok)
        Var_DivozOdedur::FunPatPassNum(m_subject) = passed;
}
