/*
 * Requests the questions of one run of the open exercise and hands the reply to the drill. The
 * constructor picks one of two request kinds from Exercise_DoDetail and sends it; the reply's
 * items then go to Var_Language::FunFillExam together with the type and poem mode kept since
 * construction.
 */
#include "HomePage/Net/Net_HP_Exercise_Exam.h"

#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
#include "Public/Net/RequestEnvelope.h"

Net_HP_Exercise_Exam::Net_HP_Exercise_Exam(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    using V = Var_HomePage;
    int_DoDetail = V::Exercise_DoDetail;
    int_Exercise_Type = V::Exercise_Type;
    // Read for each kind of run; value() gives 0 when no group stands at Exercise_List_NowDo.
    int_ShiCi_DoType = V::Exercise_List_ShiCi_DoType.value(V::Exercise_List_NowDo);

    // Kind 3 spans the whole exercise, so it names no group or list and instead limits the number
    // of items by Set_Exam_DoNum.
    if (int_DoDetail == 3) {
        str_UpData = RequestEnvelope(QStringLiteral("user.K2E_GetDxTopics"))
                         .add(QStringLiteral("uid"), Var_Basic::User_Session)
                         .add(QStringLiteral("id"), V::Exercise_Id)
                         .add(QStringLiteral("sys"), V::Exercise_Sys)
                         .add(QStringLiteral("cntpertime"), Var_Basic::Set_Exam_DoNum)
                         .add(QStringLiteral("getpass"), QStringLiteral("0"))
                         .toString();
    } else {
        // A run is of a custom list or of a group; the other id goes empty.
        const bool custom = int_DoDetail == 2;
        // Kind 2 with list id 14 sends customid 14 and an empty firstletterid; kind 1 with group
        // id 6 sends the reverse. Any kind other than 2 and 3 counts as a group.
        const QString customId = custom ? QString::number(V::Exercise_AddList_Id.value(V::Exercise_AddList_NowDo))
                                        : QString();
        const QString groupId = custom ? QString() : QString::number(V::Exercise_List_Id.value(V::Exercise_List_NowDo));
        str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetStudyTopics"))
                         .add(QStringLiteral("uid"), Var_Basic::User_Session)
                         .add(QStringLiteral("id"), V::Exercise_Id)
                         .add(QStringLiteral("type"), int_Exercise_Type)
                         .add(QStringLiteral("sys"), V::Exercise_Sys)
                         .add(QStringLiteral("customid"), customId)
                         .add(QStringLiteral("firstletterid"), groupId)
                         .toString();
    }
    send();
}

void Net_HP_Exercise_Exam::readReply()
{
    // Uses the copies, since the user may have opened another exercise or group while the request
    // was out.
    Var_Language::FunFillExam(xml_Return.items(), int_Exercise_Type, int_ShiCi_DoType);
}
