/*
 * Adds words to the open lesson or custom list, in the model first and on the server second. The
 * constructor notes the list and, if needed, has the wrong-word book loaded; FunWithBook then
 * leaves out words the list already has, FunAssExamData appends the rest and FunAddWords sends
 * them. The reply leads to FunAssData, which assigns the ids, or to FunCutBack, which takes the
 * rows out again. Because time passes between these steps, listIsSame() is asked again before the
 * model's list or counts are changed on the way in.
 */
#include "LanguageListen/Net/Net_LL_AddWords.h"

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/ProvisionalRows.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QTimer>

#include <algorithm>

namespace {
using V = Var_LanguageListen;

// Lets the optional sound arrays be shorter than the words. Only the upper end is checked, so k
// must not be negative.
template<typename T>
T valueAt(const QList<T> &list, int k, const T &fallback = T())
{
    return k < list.size() ? list.at(k) : fallback;
}
} // namespace

Net_LL_AddWords::Net_LL_AddWords(const AddWordsData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
    , int_Start_Type(V::LL_ShowStart_Type)
    , int_Unit_Num(V::LL_ShowUnit)
    , int_Course_Num(V::LL_ShowCourse)
    , int_Custom_Num(V::LL_ShowCustom)
    , int_Mode(V::LL_StudyDetail)
    , m_context(context)
    , m_hasContext(context != nullptr)
{
    // Only the callbacks are taken over here. The arrays of obj_Add_Data start out empty and
    // FunWithBook fills them with the words that are really added.
    obj_Add_Data.funsuccess = data.funsuccess;
    obj_Add_Data.funfailure = data.funfailure;
    // Start type 1 is a lesson and 2 a custom list. For another type, or a position out of range,
    // obj_Exam_Data stays null and the check below ends in a failure.
    if (int_Start_Type == 1) {
        if (V::hasCourse(int_Unit_Num, int_Course_Num))
            int_CourseId = V::LL_Unit_CourseId.value(int_Unit_Num).value(int_Course_Num);
        obj_Exam_Data = V::courseData(int_Unit_Num, int_Course_Num);
    } else if (int_Start_Type == 2 && int_Custom_Num >= 0 && int_Custom_Num < V::LL_Custom_Num) {
        int_CustomId = V::LL_Custom_Id.value(int_Custom_Num);
        obj_Exam_Data = V::LL_Custom_Data.value(int_Custom_Num);
    }
    // Only whether a book is chosen matters here; this request does not carry its sys.
    int unusedSys = 0;
    if (!obj_Exam_Data || !listIsSame() || !V::chosenBookSys(&unusedSys)) {
        failLater();
        return;
    }
    // The request carries the wrong-word book's counts, which the server
    // keeps: counted over a book not loaded yet they would be zeros.
    if (Var_Net::Net_LL_Wrong_Success != LoadState::Loaded) {
        // The lambda keeps a copy of data, since the parameter is a reference that may be gone
        // when the book arrives. If the book cannot be loaded, the list has not been touched yet
        // and only the failure is reported.
        new Net_LL_Wrong([this, data] { FunWithBook(data); }, [this] { failLater(); }, this);
        return;
    }
    FunWithBook(data);
}

void Net_LL_AddWords::FunWithBook(const AddWordsData &data)
{
    // Loading the book may have taken a while, and the list can have been replaced or the book
    // changed during it.
    if (!listIsSame()) {
        failLater();
        return;
    }
    const DictationListRecord &record = *obj_Exam_Data;
    // An entry needs word, phrase and pinyin, so the shortest of these arrays sets the limit and a
    // negative count becomes 0. Sounds are optional.
    const int entries = std::max(0, std::min({data.addexamnum, int(data.addexamword.size()),
                                              int(data.addexamwords.size()), int(data.addexampinyin.size())}));
    for (int k = 0; k < entries; ++k) {
        const QString &word = data.addexamword.at(k);
        const QString &words = data.addexamwords.at(k);
        bool duplicate = false;
        // In mode 2 the phrase alone decides, otherwise word and phrase must both match. If the
        // list has word A with phrase AB, then word B with phrase AB is a duplicate in mode 2 but
        // a new entry in the other mode.
        for (int i = 0; i < record.examnum && !duplicate; ++i)
            duplicate = record.examwords.at(i) == words && (int_Mode == 2 || record.examword.at(i) == word);
        if (duplicate)
            continue;
        obj_Add_Data.addexamword.append(word);
        obj_Add_Data.addexamwords.append(words);
        obj_Add_Data.addexampinyin.append(data.addexampinyin.at(k));
        obj_Add_Data.addexamwordsound.append(valueAt(data.addexamwordsound, k));
        // The state falls back to NotLoaded, so that a word that came without a sound is still
        // picked up for loading.
        obj_Add_Data.addexamwordsoundsuccess.append(
            valueAt(data.addexamwordsoundsuccess, k, int(RecordingState::NotLoaded)));
        obj_Add_Data.addexamwordssound.append(valueAt(data.addexamwordssound, k));
        obj_Add_Data.addexamwordssoundsuccess.append(
            valueAt(data.addexamwordssoundsuccess, k, int(RecordingState::NotLoaded)));
    }
    // If everything was a duplicate this is 0. The request still goes out with the counts but
    // without items, and FunAssData then expects no ids.
    int_AddExam_Num = int(obj_Add_Data.addexamwords.size());
    obj_Add_Data.addexamnum = int_AddExam_Num;
    // The rows must be in the record before FunAddWords counts it, or the totals sent would lack
    // them.
    FunAssExamData();
    FunAddWords();
}

bool Net_LL_AddWords::listIsSame() const
{
    if (V::LL_BookId != int_BookId)
        return false;
    // A lesson is checked at its noted position, including that the count arrays written by
    // FunStoreCounts reach it.
    if (int_Start_Type == 1) {
        const int unit = int_Unit_Num;
        const int course = int_Course_Num;
        return V::hasCourse(unit, course) && V::LL_Unit_CourseId.value(unit).value(course, -1) == int_CourseId
            && V::courseData(unit, course) == obj_Exam_Data && unit < V::LL_Unit_CoursePassNum.size()
            && course < V::LL_Unit_CoursePassNum.at(unit).size() && unit < V::LL_Unit_CourseTotalNum.size()
            && course < V::LL_Unit_CourseTotalNum.at(unit).size() && unit < V::LL_Unit_PassNum.size()
            && unit < V::LL_Unit_TotalNum.size();
    }
    // A custom list is found by its id, not its position, because a list added in front moves the
    // others back.
    const int place = V::customIndexOf(int_BookId, int_CustomId);
    return place >= 0 && V::LL_Custom_Data.value(place) == obj_Exam_Data;
}

void Net_LL_AddWords::FunAssExamData()
{
    DictationListRecord &record = *obj_Exam_Data;
    // Only lessons get addresses, and only if both arrays already cover every old item; otherwise
    // a new address would end up at an old item's index.
    const bool addresses = int_Start_Type == 1 && record.examwordsoundaddress.size() == record.examnum
        && record.examwordssoundaddress.size() == record.examnum;
    for (int k = 0; k < int_AddExam_Num; ++k) {
        DictationItem item;
        item.sys = 0;
        item.word = obj_Add_Data.addexamword.at(k);
        item.ciyu = obj_Add_Data.addexamwords.at(k);
        // The record keeps the main and the other pinyin apart, while obj_Add_Data keeps the
        // unsplit text for the request.
        DictationItem::splitPinyin(obj_Add_Data.addexampinyin.at(k), &item.pinyin, &item.pinyinOther);
        item.passResult = DictationItem::readPassResult(QString(), item.ciyu);
        // The returned index is used for the sounds instead of k, since the new rows stand behind
        // the items the record already had. A sound that came with the word is kept along with its
        // state.
        const int at = m_rows.FunAppend(record, item);
        record.examwordsound[at] = obj_Add_Data.addexamwordsound.at(k);
        record.examwordsoundsuccess[at] = obj_Add_Data.addexamwordsoundsuccess.at(k);
        record.examwordssound[at] = obj_Add_Data.addexamwordssound.at(k);
        record.examwordssoundsuccess[at] = obj_Add_Data.addexamwordssoundsuccess.at(k);
        if (addresses) {
            record.examwordsoundaddress.append(RecordingAddress::character(item.pinyin));
            record.examwordssoundaddress.append(RecordingAddress::phrase(item.ciyu, item.pinyin));
        }
    }
    FunStoreCounts();
}

void Net_LL_AddWords::FunStoreCounts()
{
    if (!listIsSame())
        return;
    const ListCounts list = ListCounts::of(*obj_Exam_Data);
    const ListCounts book = ListCounts::ofWrongBook();
    // The current mode is used and not int_Mode, which is the one the request started in and
    // decides only about duplicates.
    const int mode = V::LL_StudyDetail;
    if (int_Start_Type == 1) {
        V::LL_Unit_CoursePassNum[int_Unit_Num][int_Course_Num] = list.pass(mode);
        V::LL_Unit_CourseTotalNum[int_Unit_Num][int_Course_Num] = list.total(mode);
        // The unit's numbers are the sum over its lessons, so the lesson's own values have to be
        // stored first. If lessons have totals 3, 5 and 4 and the last grows to 6, the unit goes
        // from 12 to 14.
        int pass = 0;
        int total = 0;
        for (int t = 0; t < V::LL_Unit_CourseNum.value(int_Unit_Num); ++t) {
            pass += V::LL_Unit_CoursePassNum.at(int_Unit_Num).value(t);
            total += V::LL_Unit_CourseTotalNum.at(int_Unit_Num).value(t);
        }
        V::LL_Unit_PassNum[int_Unit_Num] = pass;
        V::LL_Unit_TotalNum[int_Unit_Num] = total;
    } else {
        // listIsSame() has just found this id, so place is not negative. The noted position is
        // refreshed with it.
        const int place = V::customIndexOf(int_BookId, int_CustomId);
        int_Custom_Num = place;
        // The count arrays may not reach the list yet: with place 2 and a size of 1 the array
        // grows to 3, the gap being filled with 0.
        if (V::LL_Custom_PassNum.size() <= place)
            V::LL_Custom_PassNum.resize(place + 1);
        if (V::LL_Custom_TotalNum.size() <= place)
            V::LL_Custom_TotalNum.resize(place + 1);
        V::LL_Custom_PassNum[place] = list.pass(mode);
        V::LL_Custom_TotalNum[place] = list.total(mode);
    }
    V::LL_Wrong_PassNum = book.pass(mode);
    V::LL_Wrong_TotalNum = book.total(mode);
}

void Net_LL_AddWords::FunAddWords()
{
    // Counted for both modes, unlike the values in the model, because the request carries the word
    // and the phrase totals side by side.
    const ListCounts list = ListCounts::of(*obj_Exam_Data);
    const ListCounts book = ListCounts::ofWrongBook();
    const bool lesson = int_Start_Type == 1;
    RequestEnvelope envelope(QStringLiteral("user.DX_AddTopic4Tx"));
    // Just one of customid and firstletterid is filled, which tells the server whether a custom
    // list or a lesson is meant.
    envelope.add(QStringLiteral("uid"), str_Session)
        .add(QStringLiteral("id"), int_BookId)
        .add(QStringLiteral("customid"), lesson ? QString() : QString::number(int_CustomId))
        .add(QStringLiteral("firstletterid"), lesson ? QString::number(int_CourseId) : QString())
        .add(QStringLiteral("lxnr1totalcnt"), list.wordTotal)
        .add(QStringLiteral("lxnr1passcnt"), list.wordPass)
        .add(QStringLiteral("lxnr2totalcnt"), list.wordsTotal)
        .add(QStringLiteral("lxnr2passcnt"), list.wordsPass)
        .add(QStringLiteral("lxnr1totalcnt_ct"), book.wordTotal)
        .add(QStringLiteral("lxnr1passcnt_ct"), book.wordPass)
        .add(QStringLiteral("lxnr2totalcnt_ct"), book.wordsTotal)
        .add(QStringLiteral("lxnr2passcnt_ct"), book.wordsPass);
    // Items go out in the order they were appended, which is what later ties the reply's ids to
    // the rows. The three option fields are sent empty.
    for (int k = 0; k < int_AddExam_Num; ++k)
        envelope.addGroup(QStringLiteral("item"), {{QStringLiteral("ciyu"), obj_Add_Data.addexamwords.at(k)},
                                                   {QStringLiteral("word"), obj_Add_Data.addexamword.at(k)},
                                                   {QStringLiteral("pinyin"), obj_Add_Data.addexampinyin.at(k)},
                                                   {QStringLiteral("option1"), QString()},
                                                   {QStringLiteral("option2"), QString()},
                                                   {QStringLiteral("option3"), QString()}});
    str_UpData = envelope.toString();
    sendStep([this] { FunAssData(); });
}

void Net_LL_AddWords::FunAssData()
{
    // One id per entry, in the order sent: an entry left without one could
    // never be deleted or uploaded.
    const QList<int> ids = int_AddExam_Num > 0 ? ProvisionalRows::FunReadIds(xml_Return.text(QStringLiteral("addid")))
                                               : QList<int>();
    // With 3 entries, 2 ids are a failure and the entries are taken out before it is reported; 3
    // or more go on.
    if (ids.size() < int_AddExam_Num) {
        FunCutBack();
        failUnreadable();
        return;
    }
    // Uses the record held since the start, so the ids reach the rows even if the user has opened
    // another list.
    m_rows.FunAssign(*obj_Exam_Data, ids);
    succeed();
}

void Net_LL_AddWords::readFailure()
{
    FunCutBack();
}

// The rows are removed from the held record in any case; FunStoreCounts then stores new counts
// only if the list is still the same.
void Net_LL_AddWords::FunCutBack()
{
    // The counts stored with the entries would count words the list lacks.
    if (m_rows.FunCutBack(*obj_Exam_Data))
        FunStoreCounts();
}

void Net_LL_AddWords::failLater()
{
    // Used both from the constructor and after a failed load of the book. No reply will end the
    // object on these paths, so it schedules its own deletion, which takes effect only after the
    // callback has run.
    QTimer::singleShot(0, this, [this] {
        deleteLater();
        // The callback is dropped only when a context was given and has been destroyed since; a
        // request started without one still reports its failure.
        if (!contextGone() && fun_Failure)
            fun_Failure();
    });
}
