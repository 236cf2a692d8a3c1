#include "HomePage/Net/Net_HomePage.h"

#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
#include "Mine/StatisticsRecordSet.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <utility>

namespace {

// The description as the catalogue shows it, indented by two ideographic spaces.
QString explainOf(const QDomElement &item)
{
    return QStringLiteral("\u3000\u3000") + ReplyEnvelope::textOf(item, QStringLiteral("dcrb"));
}

} // namespace

Net_HomePage::Net_HomePage(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_HomePage_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetHomePage"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_HomePage::readReply()
{
    using V = Var_HomePage;
    V::HP_Show_Y = 1000;
    // Nothing reads beyond the counts; emptying the lists keeps each append
    // at the position its count gives it.
    V::FunClearLists();

    Var_Language::L_TongYin_DoType = xml_Return.number(QStringLiteral("ctongyin"));
    Var_Language::L_CiYu_DoType = xml_Return.number(QStringLiteral("cciyu"));
    V::HP_TodayDate = xml_Return.text(QStringLiteral("dt"));

    for (const QDomElement &item : xml_Return.items()) {
        bool known = false;
        const int add = ReplyEnvelope::numberOf(item, QStringLiteral("add"), &known);
        if (!known || (add != 0 && add != 1))
            continue;
        const int id = number(item, QStringLiteral("id"));
        const QString name = text(item, QStringLiteral("name"));
        const int type = number(item, QStringLiteral("type"));
        const int sys = number(item, QStringLiteral("sys"));
        if (add == 0) {
            V::FunAppendCatalogue(id, name, type, sys, explainOf(item));
            continue;
        }
        // Any badge stays as sent; the hub view decides how to show one it does not know.
        V::FunAppendExercise(id, name, type, sys, number(item, QStringLiteral("ptype")),
                             number(item, QStringLiteral("redshow")), explainOf(item));
    }
}
