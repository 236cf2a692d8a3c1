/*
 * Subscribes to one catalogue entry and copies the reply's exercises into Var_DivozOdedur. The
 * constructor checks the index, copies the entry and sends; stale and readReply then look the
 * entry up by id and sys, since its position may have changed by the time the reply arrives. The
 * pass counts are summed over the reply's items for the caller to read.
 */
#include "HomePage/Net/Net_HP_AddExercise.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

#include <QMetaObject>

#include <algorithm>

namespace {
constexpr int NotPoem = -1;
}

Net_HP_AddExercise::Net_HP_AddExercise(int index, int rate, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_AddExercise_Num(index)
    , int_Exercise_Rate(rate)
{
    using V = Var_HomePage;
    // The count and the four lists are checked separately, because at() below needs a valid index
    // in each of them.
    m_known = index >= 0 && index < V::HP_AddExercise_Num && index < V::HP_AddExercise_Id.size()
        && index < V::HP_AddExercise_Name.size() && index < V::HP_AddExercise_Type.size()
        && index < V::HP_AddExercise_Sys.size();
    if (!m_known) {
        // Nothing to subscribe: no request goes out, and the caller hears of
        // it after its constructor has returned, as of any other failure.
        QMetaObject::invokeMethod(
            this,
            [this, owner = QPointer<QObject>(context), owned = context != nullptr] {
                // Deletion waits for the event loop, so the members are still valid while
                // fun_Failure runs. The owned flag is needed because a null owner alone could mean
                // either a destroyed context or none given.
                deleteLater();
                // Dropped with its context, as every request is.
                if (fun_Failure && (!owned || owner))
                    fun_Failure();
            },
            Qt::QueuedConnection);
        return;
    }
    int_Exercise_Id = V::HP_AddExercise_Id.at(index);
    str_Exercise_Name = V::HP_AddExercise_Name.at(index);
    int_Exercise_Type = V::HP_AddExercise_Type.at(index);
    int_Exercise_Sys = V::HP_AddExercise_Sys.at(index);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_AddModel3"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("modelid"), int_Exercise_Id)
                     .add(QStringLiteral("type"), int_Exercise_Type)
                     .add(QStringLiteral("sys"), int_Exercise_Sys)
                     .add(QStringLiteral("ptype"), int_Exercise_Rate)
                     .toString();
    send();
}

int Net_HP_AddExercise::FunFindCatalogue(int id, int sys)
{
    // The shortest of the three bounds the search: a count of 5 with 4 ids looks at 4 entries.
    const int count = std::min({Var_HomePage::HP_AddExercise_Num, int(Var_HomePage::HP_AddExercise_Id.size()),
                                int(Var_HomePage::HP_AddExercise_Sys.size())});
    for (int i = 0; i < count; ++i) {
        if (Var_HomePage::HP_AddExercise_Id.at(i) == id && Var_HomePage::HP_AddExercise_Sys.at(i) == sys)
            return i;
    }
    return -1;
}

bool Net_HP_AddExercise::stale() const
{
    // The subscription is copied only while its entry is still offered.
    return FunFindCatalogue(int_Exercise_Id, int_Exercise_Sys) < 0;
}

void Net_HP_AddExercise::readReply()
{
    // Relies on stale having turned away a reply whose entry is gone; otherwise this would be -1.
    int_AddExercise_Num = FunFindCatalogue(int_Exercise_Id, int_Exercise_Sys);
    int_Exercise_ShowTips = xml_Return.number(QStringLiteral("redshow"));
    int_Exam_PassNum = 0;
    int_Exam_TotalNum = 0;
    for (const QDomElement &item : xml_Return.items()) {
        bool isNumber = false;
        int doType = ReplyEnvelope::numberOf(item, QStringLiteral("dotype"), &isNumber);
        // An item without a poem mode is taken for a whole, non-poem exercise.
        if (!isNumber)
            doType = NotPoem;
        const int passNum = ReplyEnvelope::numberOf(item, QStringLiteral("passcnt"));
        const int totalNum = ReplyEnvelope::numberOf(item, QStringLiteral("totalcnt"));
        // A whole exercise is stored under the catalogue's name, while an item with a poem mode
        // brings its own name, mode and first letter id.
        if (doType == NotPoem) {
            Var_DivozOdedur::FunInsertExercise(int_Exercise_Id, str_Exercise_Name, int_Exercise_Type,
                                               int_Exercise_Sys, passNum, totalNum);
        } else {
            Var_DivozOdedur::FunInsertExercise(int_Exercise_Id, ReplyEnvelope::textOf(item, QStringLiteral("name")),
                                               int_Exercise_Type, int_Exercise_Sys, passNum, totalNum, doType,
                                               ReplyEnvelope::numberOf(item, QStringLiteral("firstletterid")));
        }
        // Items with 3 of 10 and 2 of 5 passed add up to 5 of 15, which leaves 10 not passed.
        int_Exam_PassNum += passNum;
        int_Exam_TotalNum += totalNum;
    }
    int_Exam_UnPassNum = int_Exam_TotalNum - int_Exam_PassNum;
}
