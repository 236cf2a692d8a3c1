/*
 * Adds class words to a lesson in the model first and on the server second. The constructor notes
 * the lesson and checks it, FunAssExamData appends the rows and stores the new counts, and
 * FunAddClassWords sends counts that already include them. The reply then either gives the rows
 * their final ids in FunAssData or leads to FunCutBack, which removes them. As the user can move
 * on in the meantime, lessonIsSame() is asked before shared counts are written.
 */
#include "LanguageListen/Net/Net_LL_AddClassWords.h"

#include "LanguageListen/Ass/Ass_LL_CouseData.h"
#include "LanguageListen/DictationItem.h"
#include "LanguageListen/ProvisionalRows.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QTimer>

#include <algorithm>

namespace {
using V = Var_LanguageListen;
}

Net_LL_AddClassWords::Net_LL_AddClassWords(const AddClassWordsData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
    , obj_Add_Data(data)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
    , int_Unit_Num(V::LL_ShowUnit)
    , int_Course_Num(V::LL_ShowCourse)
    , m_context(context)
    , m_hasContext(context != nullptr)
{
    const AddClassWordsData &rows = obj_Add_Data;
    // The count is limited by the five arrays every row needs: an addexamnum of 4 with 3 pinyin
    // texts gives 3 rows, and a negative one gives 0. The two address arrays do not limit it,
    // since a missing address is made from the pinyin.
    m_rows = int(std::min<qsizetype>({qsizetype(std::max(rows.addexamnum, 0)), rows.addexamid.size(),
                                      rows.addexamword.size(), rows.addexampinyin.size(),
                                      rows.addexampinyinother.size(), rows.addexamwords.size()}));
    if (V::hasCourse(int_Unit_Num, int_Course_Num))
        int_CourseId = V::LL_Unit_CourseId.value(int_Unit_Num).value(int_Course_Num);
    obj_Exam_Data = V::courseData(int_Unit_Num, int_Course_Num);
    // The book's sys names it on the server: without a chosen book the rows
    // could land in another book's lesson.
    if (m_rows == 0 || !obj_Exam_Data || !lessonIsSame() || !V::chosenBookSys(&int_BookSys)) {
        // The failure is put off so that the callback does not run while the caller is still
        // inside the constructor call.
        failLater();
        return;
    }
    // Must come before sending, because the request's counts are taken from the model with the
    // rows in it.
    FunAssExamData();
    FunAddClassWords();
}

// Checks two things at once: that the noted position still holds the same lesson, by book, lesson
// id and record pointer, and that the four count arrays reach that position. The second matters
// because FunStoreCounts writes to them with operator[], which needs an existing element.
bool Net_LL_AddClassWords::lessonIsSame() const
{
    const int unit = int_Unit_Num;
    const int course = int_Course_Num;
    return V::LL_BookId == int_BookId && V::hasCourse(unit, course)
        && V::LL_Unit_CourseId.value(unit).value(course, -1) == int_CourseId
        && V::courseData(unit, course) == obj_Exam_Data && unit < V::LL_Unit_CoursePassNum.size()
        && course < V::LL_Unit_CoursePassNum.at(unit).size() && unit < V::LL_Unit_CourseTotalNum.size()
        && course < V::LL_Unit_CourseTotalNum.at(unit).size() && unit < V::LL_Unit_PassNum.size()
        && unit < V::LL_Unit_TotalNum.size();
}

void Net_LL_AddClassWords::FunAssExamData()
{
    DictationListRecord &record = *obj_Exam_Data;
    const AddClassWordsData &rows = obj_Add_Data;
    int_Before_Num = record.examnum;
    // Addresses are appended only if both arrays are complete for the old items. With 10 items and
    // no addresses, the first new address would otherwise land at index 0 and belong to an old
    // word instead of item 10. Decided before the first row is appended.
    const bool addresses = record.examwordsoundaddress.size() == record.examnum
        && record.examwordssoundaddress.size() == record.examnum;
    for (int k = 0; k < m_rows; ++k) {
        DictationItem item;
        // The book's own sys is not stored in the row; it goes out only in the request.
        item.sys = 0;
        item.word = rows.addexamword.at(k);
        item.ciyu = rows.addexamwords.at(k);
        item.pinyin = rows.addexampinyin.at(k);
        item.pinyinOther = rows.addexampinyinother.at(k);
        item.passResult = DictationItem::readPassResult(QString(), item.ciyu);
        m_added.FunAppend(record, item);
        if (addresses) {
            // An address given with the row is preferred, and rows beyond the end of the given
            // ones get a derived address.
            record.examwordsoundaddress.append(k < rows.addexamwordsoundaddress.size()
                                                   ? rows.addexamwordsoundaddress.at(k)
                                                   : RecordingAddress::character(item.pinyin));
            record.examwordssoundaddress.append(k < rows.addexamwordssoundaddress.size()
                                                    ? rows.addexamwordssoundaddress.at(k)
                                                    : RecordingAddress::phrase(item.ciyu, item.pinyin));
        }
    }
    FunStoreCounts();
}

void Net_LL_AddClassWords::FunStoreCounts()
{
    // If the position now belongs to another lesson, storing would overwrite that lesson's
    // numbers, so the counts are left alone.
    if (!lessonIsSame())
        return;
    const Ass_LL_CouseData counts(int_Unit_Num, int_Course_Num);
    V::LL_Unit_CoursePassNum[int_Unit_Num][int_Course_Num] = counts.coursePassNum();
    V::LL_Unit_CourseTotalNum[int_Unit_Num][int_Course_Num] = counts.courseTotalNum();
    V::LL_Unit_PassNum[int_Unit_Num] = counts.int_Unit_PassNum;
    V::LL_Unit_TotalNum[int_Unit_Num] = counts.int_Unit_TotalNum;
    // Counts over a book not in memory would be zeros standing for it.
    if (Var_Net::Net_LL_Wrong_Success != LoadState::Loaded)
        return;
    // The book's pair depends on the current mode: phrases in mode 2, single words otherwise.
    const bool phrase = V::LL_StudyDetail == 2;
    V::LL_Wrong_PassNum = phrase ? counts.int_WrongWords_PassNum : counts.int_WrongWord_PassNum;
    V::LL_Wrong_TotalNum = phrase ? counts.int_WrongWords_TotalNum : counts.int_WrongWord_TotalNum;
}

void Net_LL_AddClassWords::FunAddClassWords()
{
    const Ass_LL_CouseData counts(int_Unit_Num, int_Course_Num);
    QStringList ids;
    // The order of these ids matters, as the reply's ids are matched to the rows by position.
    for (int k = 0; k < m_rows; ++k)
        ids.append(QString::number(obj_Add_Data.addexamid.at(k)));
    // The lesson's id travels as firstletterid, and the ids of the class words go as one
    // comma-separated topicid.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_AddClsWords"))
                     .add(QStringLiteral("uid"), str_Session)
                     .add(QStringLiteral("id"), int_BookId)
                     .add(QStringLiteral("sys"), int_BookSys)
                     .add(QStringLiteral("firstletterid"), int_CourseId)
                     .add(QStringLiteral("lxnr1totalcnt"), counts.int_CourseWord_TotalNum)
                     .add(QStringLiteral("lxnr1passcnt"), counts.int_CourseWord_PassNum)
                     .add(QStringLiteral("lxnr2totalcnt"), counts.int_CourseWords_TotalNum)
                     .add(QStringLiteral("lxnr2passcnt"), counts.int_CourseWords_PassNum)
                     .add(QStringLiteral("topicid"), ids.join(QLatin1Char(',')))
                     .toString();
    sendStep([this] { FunAssData(); });
}

void Net_LL_AddClassWords::FunAssData()
{
    // One id per row, in the order sent; fewer leave rows without ids they
    // could be deleted or uploaded by, more answer some other list of rows.
    const QList<int> ids = ProvisionalRows::FunReadIds(xml_Return.text(QStringLiteral("addid")));
    // With 3 rows, both 2 and 4 ids count as a failure. The rows are taken out before the failure
    // is reported.
    if (ids.size() != m_rows) {
        FunCutBack();
        failUnreadable();
        return;
    }
    // Works on the record held since the start. If the model holds another one by now, only the
    // old record is changed.
    m_added.FunAssign(*obj_Exam_Data, ids);
    arr_Add_Id = ids;
    succeed();
}

void Net_LL_AddClassWords::readFailure()
{
    FunCutBack();
}

// The rows leave the held record even when the lesson is no longer the same one; FunStoreCounts
// makes that check itself and then stores nothing.
void Net_LL_AddClassWords::FunCutBack()
{
    // The counts stored with the rows would count words the lesson lacks.
    if (m_added.FunCutBack(*obj_Exam_Data))
        FunStoreCounts();
}

void Net_LL_AddClassWords::failLater()
{
    // No request was sent on this path, so no reply will end the object and it schedules its own
    // deletion.
    QTimer::singleShot(0, this, [this] {
        deleteLater();
        // m_context is null both when no context was given and when it has been destroyed.
        // contextGone() tells the two apart, and only a destroyed context suppresses the callback.
        if (!contextGone() && fun_Failure)
            fun_Failure();
    });
}
