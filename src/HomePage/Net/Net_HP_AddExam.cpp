/*
 * Filters the editor's rows against the open list, sends the rest and brings the cached list up to
 * date from the reply. The constructor does the filtering and sending; readReply later pairs the
 * returned ids with the kept rows by position, so the arr_Add lists must stay in step and
 * unchanged in between. List and exercise ids are copied at construction, so the reply updates the
 * right list even if another is open by then.
 */
#include "HomePage/Net/Net_HP_AddExam.h"

#include "HomePage/Var_HomePage.h"
#include "Language/CiYuSentence.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>
#include <utility>

namespace {
// Options after the third are not sent.
constexpr int SentOptions = 3;
}

// A null record gives empty callbacks and no rows, and so ends in the succeed below without a
// request.
Net_HP_AddExam::Net_HP_AddExam(std::shared_ptr<AddExamRecord> record, QObject *context)
    : ApiRequest(record ? record->funsuccess : Callback(), record ? record->funfailure : Callback(), context)
    , int_List_NowDo(Var_HomePage::Exercise_AddList_NowDo)
    , int_List_Id(Var_HomePage::Exercise_AddList_Id.value(Var_HomePage::Exercise_AddList_NowDo))
    , int_Exercise_Id(Var_HomePage::Exercise_Id)
    , int_Exercise_Sys(Var_HomePage::Exercise_Sys)
    , str_User_Session(Var_Basic::User_Session)
{
    const int type = Var_HomePage::Exercise_Type;
    const int rows = record ? std::max(0, record->addexamnum) : 0;
    for (int i = 0; i < rows; ++i) {
        const QString word = record->addexamword.value(i);
        const QString ciyu = record->addexamwords.value(i);
        if (FunIsDuplicate(type, word, ciyu))
            continue;
        arr_Add_Word << word;
        arr_Add_Words << ciyu;
        arr_Add_Pinyin << record->addexampinyin.value(i);
        const QStringList options = record->addexamoptions.value(i);
        // The stated count is held to the options present: 6 stated with 4 given keeps 4, and -1
        // keeps none.
        const int count = std::clamp(record->addexamoptionsnum.value(i), 0, int(options.size()));
        arr_Add_OptionsNum << count;
        arr_Add_Options << options.mid(0, count);
        ++int_Add_Num;
    }
    if (int_Add_Num == 0) {
        // Nothing new: stored as it stands, within the confirm itself.
        succeed();
        return;
    }

    RequestEnvelope envelope(QStringLiteral("user.DX_AddTopic"));
    envelope.add(QStringLiteral("uid"), str_User_Session).add(QStringLiteral("customid"), int_List_Id);
    for (int i = 0; i < int_Add_Num; ++i) {
        QList<std::pair<QString, QString>> item{{QStringLiteral("ciyu"), arr_Add_Words.at(i)},
                                                {QStringLiteral("word"), arr_Add_Word.at(i)},
                                                {QStringLiteral("pinyin"), arr_Add_Pinyin.at(i)}};
        // option1 to option3 are sent for each row: with two options option3 is empty, and a
        // fourth stays in arr_Add_Options only.
        for (int k = 0; k < SentOptions; ++k)
            item.append({QStringLiteral("option%1").arg(k + 1), arr_Add_Options.at(i).value(k)});
        envelope.addGroup(QStringLiteral("item"), item);
    }
    str_UpData = envelope.toString();
    send();
}

bool Net_HP_AddExam::FunIsDuplicate(int exerciseType, const QString &word, const QString &ciyu)
{
    using V = Var_HomePage;
    const bool byCiyuOnly = exerciseType == 7 || exerciseType == 9;
    // A word item comes back from the service with its sentence blanked (or
    // empty for the word alone): held in that form, the word must match too.
    const QString stored = byCiyuOnly ? CiYuSentence::FunStoredSentence(ciyu, word) : QString();
    const int count = std::max(V::Custom_Exam_Num, 0);
    for (int j = 0; j < count; ++j) {
        const QString held = V::Custom_Exam_Words.value(j);
        // The held text is the blanked form and differs from the full sentence, so it may fit
        // several words; only the same word makes a duplicate. A sentence held in full falls
        // through and matches by itself.
        if (byCiyuOnly && held == stored && held != ciyu) {
            if (V::Custom_Exam_Word.value(j) == word)
                return true;
            continue;
        }
        if (held != ciyu)
            continue;
        // A homophone shares its target with many words: the word alone is no match.
        if (byCiyuOnly || V::Custom_Exam_Word.value(j) == word)
            return true;
    }
    return false;
}

QList<int> Net_HP_AddExam::FunReadIds() const
{
    // With two rows sent, "12,13" gives both ids and "12,x" gives none; ids beyond the rows sent
    // are ignored. An empty addid splits into one empty part, which is no number.
    const QStringList parts = xml_Return.text(QStringLiteral("addid")).split(QLatin1Char(','));
    if (parts.size() < int_Add_Num)
        return {};
    QList<int> ids;
    for (int i = 0; i < int_Add_Num; ++i) {
        bool ok = false;
        const int id = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
        ids << id;
    }
    return ids;
}

void Net_HP_AddExam::readReply()
{
    // Stored either way; only the cached copy depends on the ids.
    const QList<int> ids = FunReadIds();
    // At least one row was sent, so an empty result can only mean unreadable ids.
    if (ids.isEmpty()) {
        Var_HomePage::FunForgetCustomList(int_Exercise_Id, int_Exercise_Sys, int_List_Id);
        return;
    }
    Var_HomePage::FunAppendCustomQuestions(int_Exercise_Id, int_Exercise_Sys, int_List_Id, ids, arr_Add_Words,
                                           arr_Add_Word);
}
