/*
 * Sends a new drill's name and rule, then mirrors the stored drill locally without fetching the
 * list again. The constructor builds the request from the rule, and FunStore runs on the reply. It
 * checks the id first and only then changes the parallel MC_Custom lists, which must keep one
 * length and one order because an index is used across all five.
 */
#include "MathCount/Net/Net_MC_AddCustom.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>

Net_MC_AddCustom::Net_MC_AddCustom(const QString &name, const CustomConfigure &rule, Callback success,
                                   Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Name(name)
    , m_rule(rule)
{
    // The generator's order of the rule fields, after the session and name.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_AddKsgz"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("prjname"), str_Name)
                     .add(QStringLiteral("limitcnt"), rule.customdonum)
                     .add(QStringLiteral("yunsuan"), rule.operationtype)
                     .add(QStringLiteral("weishu_1"), rule.parametersbitnum1)
                     .add(QStringLiteral("para_1"), rule.parameterslimittype1)
                     .add(QStringLiteral("weishu_2"), rule.parametersbitnum2)
                     .add(QStringLiteral("para_2"), rule.parameterslimittype2)
                     .add(QStringLiteral("max_result"), rule.answermax)
                     .add(QStringLiteral("min_result"), rule.answermin)
                     .add(QStringLiteral("jinweiflag"), rule.hascarry)
                     .add(QStringLiteral("tuiweiflag"), rule.hasabdication)
                     .toString();
    // FunStore settles the request itself, through failUnreadable() or succeed(), so a reply
    // without a usable id ends as a failure.
    sendStep([this] { FunStore(); });
}

void Net_MC_AddCustom::FunStore()
{
    using V = Var_MathCount;
    bool ok = false;
    const int id = xml_Return.number(QStringLiteral("id"), &ok);
    // Checked before any list is touched, so a missing, unreadable or non-positive id leaves the
    // drills whole.
    if (!ok || id <= 0) {
        failUnreadable();
        return;
    }
    int_CustomId = id;
    // Entries past the count are left over from an earlier list; the five
    // lists stay of one length so that every index names one drill.
    const int count = int(std::clamp<qsizetype>(
        V::MC_Custom_Num, 0,
        std::min({V::MC_Custom_Id.size(), V::MC_Custom_Name.size(), V::MC_Custom_Times.size(),
                  V::MC_Custom_CorrectRate.size(), V::MC_Custom_Configure.size()})));
    // A count of 3 over lists holding 5 entries cuts each to 3, and the prepends below make it 4;
    // a negative count is taken as 0.
    V::MC_Custom_Id = V::MC_Custom_Id.mid(0, count);
    V::MC_Custom_Name = V::MC_Custom_Name.mid(0, count);
    V::MC_Custom_Times = V::MC_Custom_Times.mid(0, count);
    V::MC_Custom_CorrectRate = V::MC_Custom_CorrectRate.mid(0, count);
    V::MC_Custom_Configure = V::MC_Custom_Configure.mid(0, count);
    V::MC_Custom_Id.prepend(id);
    V::MC_Custom_Name.prepend(str_Name);
    V::MC_Custom_Times.prepend(0);
    V::MC_Custom_CorrectRate.prepend(0);
    V::MC_Custom_Configure.prepend(m_rule);
    V::MC_Custom_Num = count + 1;
    succeed();
}
