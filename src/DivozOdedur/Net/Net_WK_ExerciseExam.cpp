/*
 * Fetches the items of one exercise into parallel lists, which FunBatch packs into a KeyExamData
 * and FunHandOver writes into the drills' shared state. Nothing reaches Var_Language before
 * FunHandOver runs. It takes the type and mode from WK_Exercise_NowShow at that moment, so the
 * index must name the exercise the items belong to.
 */
#include "DivozOdedur/Net/Net_WK_ExerciseExam.h"

#include "Language/Var_Language.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/PutAt.h"

namespace {

// The same value by which Net_WK_Detail recognises a poem when it fills the exercise lists.
constexpr int PoemType = 2;

} // namespace

Net_WK_ExerciseExam::Net_WK_ExerciseExam(int exercise, int getpass, Callback success, Callback failure,
                                         QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    using V = Var_DivozOdedur;
    RequestEnvelope request(QStringLiteral("user.K2E_GetDxTopics"));
    request.add(QStringLiteral("uid"), Var_Basic::User_Session)
        .add(QStringLiteral("id"), V::WK_Exercise_Id.value(exercise))
        .add(QStringLiteral("sys"), V::WK_Exercise_Sys.value(exercise))
        .add(QStringLiteral("cntpertime"), Var_Basic::Set_Exam_DoNum)
        .add(QStringLiteral("getpass"), getpass);
    // Only poems send this id; for other types Net_WK_Detail stores -1 in its place.
    if (V::WK_Exercise_Type.value(exercise) == PoemType)
        request.add(QStringLiteral("firstletterid"), V::WK_Exercise_ShiCi_Id.value(exercise));
    str_UpData = request.toString();
    send();
}

void Net_WK_ExerciseExam::readReply()
{
    const QList<QDomElement> items = xml_Return.items();
    int_Exam_Num = int(items.size());
    // Emptied first because the loop appends: each list then ends with int_Exam_Num entries, and
    // one index means the same item in all of them.
    arr_Exam_Id.clear();
    arr_Exam_Word.clear();
    arr_Exam_Words.clear();
    arr_Exam_Pinyin.clear();
    arr_Exam_Sys.clear();
    arr_Exam_Pass.clear();
    arr_Exam_Options_Num.clear();
    arr_Exam_Options.clear();
    for (const QDomElement &item : items) {
        arr_Exam_Id.append(ReplyEnvelope::numberOf(item, QStringLiteral("topicid")));
        arr_Exam_Word.append(ReplyEnvelope::textOf(item, QStringLiteral("word")));
        arr_Exam_Words.append(ReplyEnvelope::textOf(item, QStringLiteral("ciyu")));
        arr_Exam_Pinyin.append(ReplyEnvelope::textOf(item, QStringLiteral("pinyin")));
        arr_Exam_Sys.append(ReplyEnvelope::numberOf(item, QStringLiteral("sys")));
        arr_Exam_Pass.append(ReplyEnvelope::numberOf(item, QStringLiteral("selpass")));
        // An empty option leaves no gap: the next one moves up.
        QStringList options;
        // With option1 "a", option2 empty and option3 "c", the list is "a", "c" and the count 2,
        // so an option's place need not match its number in the reply.
        for (const QString &name : {QStringLiteral("option1"), QStringLiteral("option2"), QStringLiteral("option3")}) {
            const QString option = ReplyEnvelope::textOf(item, name);
            if (!option.isEmpty())
                options.append(option);
        }
        arr_Exam_Options_Num.append(int(options.size()));
        arr_Exam_Options.append(options);
    }
}

KeyExamData Net_WK_ExerciseExam::FunBatch() const
{
    // The batch holds its own lists, so it stays valid after this request is gone.
    KeyExamData batch;
    batch.examnum = int_Exam_Num;
    batch.examid = arr_Exam_Id;
    batch.examword = arr_Exam_Word;
    batch.examwords = arr_Exam_Words;
    batch.exampinyin = arr_Exam_Pinyin;
    batch.examsys = arr_Exam_Sys;
    batch.exampass = arr_Exam_Pass;
    batch.examoptionsnum = arr_Exam_Options_Num;
    batch.examoptions = arr_Exam_Options;
    return batch;
}

void Net_WK_ExerciseExam::FunHandOver(const KeyExamData &items)
{
    using L = Var_Language;
    using V = Var_DivozOdedur;
    const int at = V::WK_Exercise_NowShow;
    // A record shorter than its count hands over what it holds, never more.
    const int num = qMax(0, qMin(items.examnum, int(items.examid.size())));
    // The ids set the limit: a count of 5 with 3 ids hands over 3, and a negative count hands over
    // 0.
    L::L_Exam_Num = num;
    for (int i = 0; i < num; ++i) {
        // at() is in range here because the loop is bounded by the ids. The other lists are read
        // with value(), so a shorter one yields empty text or 0 instead of an access past its end.
        putAt(L::L_Exam_Id, i, QString::number(items.examid.at(i)));
        putAt(L::L_Exam_Word, i, items.examword.value(i));
        putAt(L::L_Exam_Words, i, items.examwords.value(i));
        putAt(L::L_Exam_Pinyin, i, items.exampinyin.value(i));
        putAt(L::L_Exam_Sys, i, QString::number(items.examsys.value(i)));
        putAt(L::L_Exam_Pass, i, QString::number(items.exampass.value(i)));
        // Cut to three options, and the count below is taken from the cut list rather than from
        // examoptionsnum, so the two agree whatever the record says.
        const QStringList options = items.examoptions.value(i).mid(0, 3);
        putAt(L::L_Exam_Options, i, options);
        putAt(L::L_Exam_Options_Num, i, int(options.size()));
    }
    L::L_DoType = V::WK_Exercise_Type.value(at);
    // For other types L_ShiCi_DoType keeps its former value, so it means something only while
    // L_DoType says poem.
    if (L::L_DoType == PoemType)
        L::L_ShiCi_DoType = V::WK_Exercise_ShiCi_DoType.value(at);
}
