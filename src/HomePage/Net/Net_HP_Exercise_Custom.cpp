#include "HomePage/Net/Net_HP_Exercise_Custom.h"

#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>
#include <memory>

Net_HP_Exercise_Custom::Net_HP_Exercise_Custom(int index, Callback success, Callback failure, QObject *context)
    : Net_CachedRequest([this] { return loader(); }, std::move(success), std::move(failure), context)
{
    m_known = index >= 0 && index < Var_HomePage::Exercise_AddList_Num
              && index < Var_HomePage::Exercise_AddList_Id.size()
              && index < Var_HomePage::Exercise_AddList_Loader.size();
    int_Exercise_Id = Var_HomePage::Exercise_Id;
    int_Exercise_Sys = Var_HomePage::Exercise_Sys;
    int_Exercise_Type = Var_HomePage::Exercise_Type;
    if (m_known)
        int_CustomId = Var_HomePage::Exercise_AddList_Id.value(index);
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetAddCustomTopic"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_Exercise_Id)
                     .add(QStringLiteral("type"), int_Exercise_Type)
                     .add(QStringLiteral("customid"), int_CustomId)
                     .toString();
    load();
}

int Net_HP_Exercise_Custom::position() const
{
    if (!m_known || Var_HomePage::Exercise_Id != int_Exercise_Id || Var_HomePage::Exercise_Sys != int_Exercise_Sys)
        return -1;
    const int count = std::min({int(Var_HomePage::Exercise_AddList_Num), int(Var_HomePage::Exercise_AddList_Id.size()),
                                int(Var_HomePage::Exercise_AddList_Loader.size())});
    for (int k = 0; k < count; ++k) {
        if (Var_HomePage::Exercise_AddList_Id[k] == int_CustomId)
            return k;
    }
    return -1;
}

int *Net_HP_Exercise_Custom::loader()
{
    const int at = position();
    return at >= 0 ? &Var_HomePage::Exercise_AddList_Loader[at] : nullptr;
}

void Net_HP_Exercise_Custom::readReply()
{
    const int at = position();
    if (at < 0)
        return;
    // Another fetch of the list answered first and its questions may have
    // been changed here since: an older copy must not bring them back.
    if (Var_HomePage::Exercise_AddList_Loader.at(at) == LoadState::Loaded && Var_HomePage::Exercise_AddList_Data.value(at))
        return;
    auto list = std::make_shared<CustomListRecord>();
    for (const QDomElement &item : elements(xml_Return.root(), QStringLiteral("item"))) {
        list->examid.append(number(item, QStringLiteral("topicid")));
        list->examwords.append(text(item, QStringLiteral("ciyu")));
        list->examword.append(text(item, QStringLiteral("word")));
        list->exampass.append(number(item, QStringLiteral("pass")));
    }
    list->examnum = int(list->examid.size());
    if (Var_HomePage::Exercise_AddList_Data.size() <= at)
        Var_HomePage::Exercise_AddList_Data.resize(at + 1);
    Var_HomePage::Exercise_AddList_Data[at] = list;

    if (const auto record = Var_HomePage::FunOpenRecord()) {
        const int k = Var_HomePage::FunFindCustomList(*record, int_CustomId);
        if (k >= 0 && k < record->addlistdata.size() && k < record->addlistloader.size()) {
            record->addlistdata[k] = list;
            record->addlistloader[k] = LoadState::Loaded;
        }
    }
}
