/*
 * Requests the book's overview and spreads the reply over the static fields of Var_DivozOdedur.
 * The constructor prepares the text and leaves the rest to load(). readReply resets before it
 * fills: the flags and zeroed counts come first, then the subjects the reply names, then the
 * exercises, and last the emptied print caches.
 */
#include "DivozOdedur/Net/Net_WK_Detail.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

Net_WK_Detail::Net_WK_Detail(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_WK_Detail_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetFirstPage"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_WK_Detail::readReply()
{
    using V = Var_DivozOdedur;
    V::WK_Show_Y = V::ListTopY;
    V::Print_Show_Type = WK_Subject::None;
    V::WK_HandlePat_ScreenType = xml_Return.number(QStringLiteral("screen"));
    V::WK_DoPassExam = xml_Return.number(QStringLiteral("getpass"));
    V::WK_UnHandlePat_TotalNum = xml_Return.number(QStringLiteral("undealcnt"));

    // A subject the reply leaves out has nothing, rather than what the last
    // account or load left.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        V::FunPatPassNum(subject) = 0;
        V::FunPatTotalNum(subject) = 0;
        V::FunPrint(subject).LoaderOver = 0;
    }
    for (const QDomElement &ct : ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("ct"))) {
        const int course = number(ct, QStringLiteral("course"));
        // The course number selects a subject's storage, which runs from 1 to WK_Subject::Count,
        // so any other number is passed over before it is used.
        if (course < 1 || course > WK_Subject::Count)
            continue;
        const int total = number(ct, QStringLiteral("totalcnt"));
        V::FunPatPassNum(course) = number(ct, QStringLiteral("passcnt"));
        V::FunPatTotalNum(course) = total;
        // The first course in reply order that has questions becomes the shown one: totals 0, 4
        // and 9 for courses 1, 2 and 3 pick course 2. If no total is above 0, None stays.
        if (total > 0 && V::Print_Show_Type == WK_Subject::None)
            V::Print_Show_Type = course;
        V::FunPrint(course).LoaderOver = total > 0 ? 1 : 0;
    }

    V::FunClearExercises();
    const QList<QDomElement> items = xml_Return.items();
    for (const QDomElement &item : items) {
        const int type = number(item, QStringLiteral("type"));
        const bool poem = type == 2;
        // Each list gets one entry per item, so one index means the same exercise in all of them.
        // An exercise that is not a poem takes -1 in the two poem lists to keep them aligned.
        V::WK_Exercise_Id.append(number(item, QStringLiteral("id")));
        V::WK_Exercise_Name.append(text(item, QStringLiteral("name")));
        V::WK_Exercise_Type.append(type);
        V::WK_Exercise_Sys.append(number(item, QStringLiteral("sys")));
        V::WK_Exercise_PassNum.append(number(item, QStringLiteral("passcnt")));
        V::WK_Exercise_TotalNum.append(number(item, QStringLiteral("totalcnt")));
        V::WK_Exercise_ShiCi_DoType.append(poem ? number(item, QStringLiteral("dotype")) : -1);
        V::WK_Exercise_ShiCi_Id.append(poem ? number(item, QStringLiteral("firstletterid")) : -1);
    }
    V::WK_Exercise_Num = int(items.size());

    // Runs over all subjects, not just those in the reply, so no print list from an earlier load
    // stays behind.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        V::FunPrint(subject).clear();
}
