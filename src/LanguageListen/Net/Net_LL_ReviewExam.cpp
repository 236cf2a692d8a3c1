/*
 * Asks the server for a review batch of the shown unit and fills the run set from the reply. The
 * constructor notes the book and unit, builds the request and sends it with a step that checks
 * both again before FunAssData() runs. FunAssData() lets RunBatch write the items, then looks each
 * one up in the unit's cached lessons through lessonWith() and shares the recordings found there.
 */
#include "LanguageListen/Net/Net_LL_ReviewExam.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/RunBatch.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

#include <memory>

namespace {

using V = Var_LanguageListen;

// The first lesson record of the unit holding that item, and its place there.
std::shared_ptr<DictationListRecord> lessonWith(int unit, int topicid, int sys, int *at)
{
    const int lessons = V::LL_Unit_CourseNum.value(unit);
    for (int c = 0; c < lessons; ++c) {
        const std::shared_ptr<DictationListRecord> record = V::courseData(unit, c);
        // A lesson that is not loaded is skipped, so its items are simply not found. The output
        // index is written only on a match.
        if (!record)
            continue;
        const int found = record->indexOf(topicid, sys);
        if (found >= 0) {
            *at = found;
            return record;
        }
    }
    return nullptr;
}

} // namespace

Net_LL_ReviewExam::Net_LL_ReviewExam(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
    , int_Book_Id(V::LL_BookId)
    , int_Unit_Num(V::LL_ShowUnit)
    , int_Unit_Id(V::LL_Unit_Id.value(V::LL_ShowUnit))
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_DyTopics4Tx"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("id"), int_Book_Id)
                     .add(QStringLiteral("dyid"), int_Unit_Id)
                     .add(QStringLiteral("cntpertime"), CountPerTime)
                     .toString();
    // A unit place out of range is noted with id 0 but reads as -1 here, so such a request ends in
    // failure and not in a batch for no unit.
    sendStep([this] {
        // The unit of another book by now: its lessons are not the batch's.
        if (V::LL_BookId != int_Book_Id || V::LL_Unit_Id.value(int_Unit_Num, -1) != int_Unit_Id) {
            failUnreadable();
            return;
        }
        FunAssData();
        succeed();
    });
}

void Net_LL_ReviewExam::FunAssData()
{
    // The indexed writes below rely on this call having given the four sound lists at least num
    // entries.
    const int num = RunBatch::FunAssRunSet(xml_Return.root());
    for (int i = 0; i < num; ++i) {
        int at = -1;
        const std::shared_ptr<DictationListRecord> lesson =
            lessonWith(int_Unit_Num, V::LL_Exam_Id.at(i), V::LL_Exam_Sys.at(i), &at);
        if (!lesson)
            continue;
        // Only the pointer is copied, so lesson and run set share one sound. value() gives a null
        // sound and state 0 if a list of the record is too short.
        V::LL_Exam_WordSound[i] = lesson->examwordsound.value(at);
        V::LL_Exam_WordSound_Success[i] = lesson->examwordsoundsuccess.value(at);
        V::LL_Exam_WordsSound[i] = lesson->examwordssound.value(at);
        V::LL_Exam_WordsSound_Success[i] = lesson->examwordssoundsuccess.value(at);
    }
}
