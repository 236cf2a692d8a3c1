/*
 * Records the results of a unit review in the cached lessons and the wrong-word book, then uploads
 * the new counts with the items. The constructor does this in a fixed order: check that each
 * lesson is loaded, write the results, count, send. The counts taken there are kept in the object,
 * and readReply() copies them into the shared fields once the server has accepted them. Book and
 * unit are noted at the start, so a reply that comes after a change of book does not touch the new
 * book's counts.
 */
#include "LanguageListen/Net/Net_LL_ReviewSituation.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/ListSituation.h"
#include "LanguageListen/Net/ResultItems.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <QTimer>

namespace {
using V = Var_LanguageListen;
}

Net_LL_ReviewSituation::Net_LL_ReviewSituation(const ListenUpData &data)
    : ApiRequest(data.funsuccess, data.funfailure, nullptr)
    , obj_Data(data)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
    , int_Unit_Num(V::LL_ShowUnit)
{
    // The number of items is settled here, before the loops that read the item lists with at() up
    // to it.
    obj_Data.examnum = ResultItems::entryCount(data);
    if (!FunUnitLoaded()) {
        QTimer::singleShot(0, this, [this] { failUnreadable(); });
        return;
    }
    // Cut to the lesson count, because the id list may be longer than the number of lessons in
    // use.
    arr_Course_Id = V::LL_Unit_CourseId.value(int_Unit_Num).mid(0, V::LL_Unit_CourseNum.value(int_Unit_Num));
    FunWriteResults();
    // Has to follow FunWriteResults(), or the old marks would be counted. The dereference relies
    // on FunUnitLoaded() having found every record.
    for (int c = 0; c < arr_Course_Id.size(); ++c)
        arr_Course_Counts.append(ListCounts::of(*V::courseData(int_Unit_Num, c)));
    obj_Wrong_Counts = ListCounts::ofWrongBook();
    FunUpData();
}

bool Net_LL_ReviewSituation::FunUnitLoaded() const
{
    // An unknown unit reads as -1 and fails, while a known unit with 0 lessons passes with nothing
    // to check.
    const int lessons = V::LL_Unit_CourseNum.value(int_Unit_Num, -1);
    if (lessons < 0 || V::LL_Unit_CourseId.value(int_Unit_Num).size() < lessons)
        return false;
    for (int c = 0; c < lessons; ++c) {
        if (!V::courseData(int_Unit_Num, c))
            return false;
    }
    return true;
}

void Net_LL_ReviewSituation::FunWriteResults()
{
    // The wrong answers go into the book as after a list run; with no list
    // record given, new book words are made from the run set.
    ListSituation::FunWriteResults(obj_Data, nullptr);
    // For any other type the lesson records keep their marks, though they are still counted and
    // sent.
    if (obj_Data.type != 1)
        return;
    for (int i = 0; i < obj_Data.examnum; ++i) {
        // The loop does not stop at the first match: a word found in lessons 0 and 2 gets the same
        // result in both, so their counts agree.
        for (int c = 0; c < arr_Course_Id.size(); ++c) {
            const std::shared_ptr<DictationListRecord> record = V::courseData(int_Unit_Num, c);
            const int at = record->indexOf(obj_Data.examid.at(i), obj_Data.examsys.at(i));
            if (at < 0 || at >= record->exampass.size() || at >= record->exampassresult.size())
                continue;
            record->exampass[at] = obj_Data.exampass.at(i);
            record->exampassresult[at] = obj_Data.exampassresult.at(i);
        }
    }
}

void Net_LL_ReviewSituation::FunUpData()
{
    RequestEnvelope envelope(QStringLiteral("user.DX_UplDyTopics4Tx"));
    envelope.add(QStringLiteral("uid"), str_Session)
        .add(QStringLiteral("id"), int_BookId)
        .add(QStringLiteral("usedtime"), obj_Data.usertime);
    ResultItems::addBookCounts(envelope, obj_Wrong_Counts);
    // Each group joins the lesson id with that lesson's counts, using the same index c in both
    // lists.
    for (int c = 0; c < arr_Course_Id.size(); ++c)
        envelope.addGroup(QStringLiteral("group"),
                          QList<std::pair<QString, QString>>{{QStringLiteral("firstletterid"),
                                                              QString::number(arr_Course_Id.at(c))}}
                              + ResultItems::listCounts(arr_Course_Counts.at(c)));
    ResultItems::addItems(envelope, obj_Data);
    str_UpData = envelope.toString();
    send();
}

// Compares ids as well as the number of lessons, and checks the sizes of the lists that
// readReply() then indexes directly.
bool Net_LL_ReviewSituation::FunSameUnit() const
{
    const int lessons = int(arr_Course_Id.size());
    return V::LL_BookId == int_BookId && V::LL_Unit_CourseNum.value(int_Unit_Num, -1) == lessons
        && V::LL_Unit_CourseId.value(int_Unit_Num).mid(0, lessons) == arr_Course_Id
        && V::LL_Unit_CoursePassNum.value(int_Unit_Num).size() >= lessons
        && V::LL_Unit_CourseTotalNum.value(int_Unit_Num).size() >= lessons
        && int_Unit_Num < V::LL_Unit_PassNum.size() && int_Unit_Num < V::LL_Unit_TotalNum.size();
}

void Net_LL_ReviewSituation::readReply()
{
    // No field of the reply is read: its success alone counts.
    const int mode = V::LL_StudyDetail;
    // Depends on the book alone, so the wrong-word counts are stored even when the unit's lessons
    // have changed.
    if (V::LL_BookId == int_BookId) {
        V::LL_Wrong_PassNum = obj_Wrong_Counts.pass(mode);
        V::LL_Wrong_TotalNum = obj_Wrong_Counts.total(mode);
    }
    // Every lesson was just recounted: the unit's sums are theirs.
    if (FunSameUnit()) {
        int passSum = 0;
        int totalSum = 0;
        for (int c = 0; c < arr_Course_Counts.size(); ++c) {
            // The mode is the one in force when the reply comes, which works because the kept
            // counts cover both modes. Lessons with 3 and 5 passed give the unit a sum of 8.
            V::LL_Unit_CoursePassNum[int_Unit_Num][c] = arr_Course_Counts.at(c).pass(mode);
            V::LL_Unit_CourseTotalNum[int_Unit_Num][c] = arr_Course_Counts.at(c).total(mode);
            passSum += arr_Course_Counts.at(c).pass(mode);
            totalSum += arr_Course_Counts.at(c).total(mode);
        }
        V::LL_Unit_PassNum[int_Unit_Num] = passSum;
        V::LL_Unit_TotalNum[int_Unit_Num] = totalSum;
    }
    // Set back to 0, the not-loaded state, even if the book has changed, because the server has
    // taken the results either way.
    Var_Net::Net_M_StatisticsListen_Success = 0;
}
