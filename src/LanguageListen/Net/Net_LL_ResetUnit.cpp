/*
 * Resets a whole unit in three stages: load each lesson in turn, clear the pass marks in the
 * cached records, then send the new counts to the server. FunLoadCourses() calls itself through
 * the success callback of each lesson load and ends in FunResetUnit(), which checks everything
 * before its first change. What it overwrites is saved in the m_saved fields, and readFailure()
 * puts that back if the request fails. Since the shared fields may change between stages,
 * unitIsSame() compares them with the book and lesson ids noted at the start.
 */
#include "LanguageListen/Net/Net_LL_ResetUnit.h"

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

#include <QTimer>

#include <algorithm>

namespace {
using V = Var_LanguageListen;
}

Net_LL_ResetUnit::Net_LL_ResetUnit(int unit, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Unit_Num(unit)
    , int_BookId(V::LL_BookId)
    , m_context(context)
    , m_hasContext(context != nullptr)
{
    // The sizes are checked as well as the count, because the code below reads these lists with
    // at(), which needs a valid index.
    m_known = unit >= 0 && unit < V::LL_Unit_Num && unit < V::LL_Unit_CourseNum.size()
        && unit < V::LL_Unit_CourseId.size() && unit < V::LL_Unit_PassNum.size()
        && unit < V::LL_Unit_TotalNum.size();
    if (!m_known) {
        failLater();
        return;
    }
    const int lessons = V::LL_Unit_CourseNum.at(unit);
    for (int c = 0; c < lessons; ++c) {
        if (!V::hasCourse(unit, c) || c >= V::LL_Unit_CourseId.at(unit).size()) {
            m_known = false;
            failLater();
            return;
        }
        // The ids are noted now so that a later stage can tell whether the places still hold the
        // same lessons.
        int_CourseId.append(V::LL_Unit_CourseId.at(unit).at(c));
    }
    FunLoadCourses(0);
}

bool Net_LL_ResetUnit::unitIsSame() const
{
    const int unit = int_Unit_Num;
    // A changed book or number of lessons settles it before any lesson is compared.
    if (!m_known || V::LL_BookId != int_BookId || unit >= V::LL_Unit_Num
        || V::LL_Unit_CourseNum.value(unit) != int_CourseId.size())
        return false;
    for (int c = 0; c < int_CourseId.size(); ++c) {
        if (!V::hasCourse(unit, c) || V::LL_Unit_CourseId.value(unit).value(c, -1) != int_CourseId.at(c))
            return false;
    }
    // Also asks for count lists that are long enough, because the callers index them by lesson
    // without further checks.
    return unit < V::LL_Unit_CoursePassNum.size() && V::LL_Unit_CoursePassNum.at(unit).size() >= int_CourseId.size()
        && unit < V::LL_Unit_CourseTotalNum.size()
        && V::LL_Unit_CourseTotalNum.at(unit).size() >= int_CourseId.size();
}

void Net_LL_ResetUnit::FunLoadCourses(int course)
{
    if (contextGone())
        return;
    if (course >= int_CourseId.size()) {
        FunResetUnit();
        return;
    }
    // A lesson already loaded answers at once, so the chain goes on here.
    new Net_LL_CourseExan(
        int_Unit_Num, course, [this, course] { FunLoadCourses(course + 1); }, [this] { failLater(); }, this);
}

void Net_LL_ResetUnit::FunResetUnit()
{
    // Loading may have taken several turns of the event loop, in which another book can have been
    // chosen.
    if (!unitIsSame()) {
        failLater();
        return;
    }
    const int unit = int_Unit_Num;
    // All records are collected before any is changed: a third lesson without a record would
    // otherwise leave the first two reset and the reset failed.
    QList<std::shared_ptr<DictationListRecord>> records;
    for (int c = 0; c < int_CourseId.size(); ++c) {
        const auto record = V::courseData(unit, c);
        if (!record) {
            failLater();
            return;
        }
        records.append(record);
    }

    m_savedPassNums = V::LL_Unit_CoursePassNum.at(unit);
    m_savedTotalNums = V::LL_Unit_CourseTotalNum.at(unit);
    m_savedUnitPassNum = V::LL_Unit_PassNum.at(unit);
    m_savedUnitTotalNum = V::LL_Unit_TotalNum.at(unit);

    RequestEnvelope envelope(QStringLiteral("user.DX_ResetDyTx"));
    envelope.add(QStringLiteral("uid"), Var_Basic::User_Session).add(QStringLiteral("id"), int_BookId);
    const int mode = V::LL_StudyDetail;
    for (int c = 0; c < records.size(); ++c) {
        DictationListRecord &record = *records.at(c);
        // Saved before the loop below writes to the lists. The shared pointer keeps the record
        // alive for readFailure() even if the cache drops it meanwhile.
        m_savedRecords.append({records.at(c), record.exampass, record.exampassresult});
        // Only items present in all the lists are reset. With examnum 5 and list sizes 5, 4 and 5,
        // items is 4; a negative examnum gives 0.
        const qsizetype items = std::min<qsizetype>(
            {qsizetype(std::max(record.examnum, 0)), record.exampass.size(), record.exampassresult.size(),
             record.examwords.size()});
        for (qsizetype i = 0; i < items; ++i) {
            // 0 stands for not passed. A word that splits into three characters gets the results
            // 2, 2, 2 below.
            record.exampass[i] = 0;
            // 2 marks every character to be written again, unlike the 0 of
            // a word never written.
            record.exampassresult[i] = QList<int>(DictationItem::characters(record.examwords.at(i)).size(), 2);
        }
        // Counted after the marks are cleared, so that the counts describe the reset record. The
        // server gets the pairs of both modes, the shared fields only that of the current mode.
        const ListCounts counts = ListCounts::of(record);
        V::LL_Unit_CoursePassNum[unit][c] = counts.pass(mode);
        V::LL_Unit_CourseTotalNum[unit][c] = counts.total(mode);
        envelope.addGroup(QStringLiteral("group"),
                          {{QStringLiteral("firstletterid"), QString::number(int_CourseId.at(c))},
                           {QStringLiteral("lxnr1totalcnt"), QString::number(counts.wordTotal)},
                           {QStringLiteral("lxnr1passcnt"), QString::number(counts.wordPass)},
                           {QStringLiteral("lxnr2totalcnt"), QString::number(counts.wordsTotal)},
                           {QStringLiteral("lxnr2passcnt"), QString::number(counts.wordsPass)}});
    }
    // The unit's sums are built from the lesson counts just stored: totals of 10 and 12 give 22.
    int passSum = 0;
    int totalSum = 0;
    for (int c = 0; c < int_CourseId.size(); ++c) {
        passSum += V::LL_Unit_CoursePassNum.at(unit).at(c);
        totalSum += V::LL_Unit_CourseTotalNum.at(unit).at(c);
    }
    V::LL_Unit_PassNum[unit] = passSum;
    V::LL_Unit_TotalNum[unit] = totalSum;
    // Set before sending, since it tells readFailure() that there is something to put back.
    m_reset = true;

    str_UpData = envelope.toString();
    send();
}

void Net_LL_ResetUnit::readFailure()
{
    if (!m_reset)
        return;
    // The server kept its records: so do we.
    for (const SavedRecord &saved : std::as_const(m_savedRecords)) {
        DictationListRecord &record = *saved.record;
        // A record whose lists have changed size since the reset is left as it is, because the
        // saved marks would no longer match its items.
        if (record.exampass.size() == saved.exampass.size()
            && record.exampassresult.size() == saved.exampassresult.size()) {
            record.exampass = saved.exampass;
            record.exampassresult = saved.exampassresult;
        }
    }
    // The records above were restored through their own pointers, whatever book is shown. The
    // counts are found by place, so they go back only while the unit is the same.
    if (!unitIsSame())
        return;
    const int unit = int_Unit_Num;
    V::LL_Unit_CoursePassNum[unit] = m_savedPassNums;
    V::LL_Unit_CourseTotalNum[unit] = m_savedTotalNums;
    V::LL_Unit_PassNum[unit] = m_savedUnitPassNum;
    V::LL_Unit_TotalNum[unit] = m_savedUnitTotalNum;
}

void Net_LL_ResetUnit::failLater()
{
    // The zero timer puts the callback after the constructor's return, and with this as its
    // context it does not fire once the object is destroyed. The context is checked when the timer
    // fires, as it may go away in between.
    QTimer::singleShot(0, this, [this] {
        deleteLater();
        if (!contextGone() && fun_Failure)
            fun_Failure();
    });
}
