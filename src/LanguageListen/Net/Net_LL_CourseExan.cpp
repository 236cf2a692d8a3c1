#include "LanguageListen/Net/Net_LL_CourseExan.h"

#include "LanguageListen/Ass/Ass_LL_CouseData.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_ChangeCoursePassNum.h"
#include "LanguageListen/Net/Net_LL_CourseSoundLoader.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

using V = Var_LanguageListen;

bool lessonIs(int unit, int course, int bookId, int courseId)
{
    return V::LL_BookId == bookId && V::hasCourse(unit, course) && unit < V::LL_Unit_CourseId.size()
        && course < V::LL_Unit_CourseId.at(unit).size() && V::LL_Unit_CourseId.at(unit).at(course) == courseId
        && unit < V::LL_Unit_CourseLoader.size() && course < V::LL_Unit_CourseLoader.at(unit).size();
}

// Looks the flag up by copies of the lesson's identity, never through the
// request: the base settles the flag from its destructor.
LoadStateGate::FlagRef loaderOf(int unit, int course)
{
    const bool known = V::hasCourse(unit, course) && unit < V::LL_Unit_CourseId.size()
        && course < V::LL_Unit_CourseId.at(unit).size();
    const int bookId = V::LL_BookId;
    const int courseId = known ? V::LL_Unit_CourseId.at(unit).at(course) : 0;
    return [known, unit, course, bookId, courseId]() -> int * {
        if (!known || !lessonIs(unit, course, bookId, courseId))
            return nullptr;
        return &V::LL_Unit_CourseLoader[unit][course];
    };
}

} // namespace

Net_LL_CourseExan::Net_LL_CourseExan(int unit, int course, Callback success, Callback failure, QObject *context)
    // The recording loader starts after the caller has heard, and only for
    // the loader that downloaded; the callback runs once construction is done.
    : CachedApiRequest(
          loaderOf(unit, course),
          [this, success = std::move(success)] {
              if (success)
                  success();
              if (m_downloaded)
                  FunLoaderSound();
          },
          std::move(failure), context)
    , int_Unit_Num(unit)
    , int_Course_Num(course)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
{
    if (V::hasCourse(unit, course))
        int_CourseId = V::LL_Unit_CourseId.value(unit).value(course);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetTx"))
                     .add(QStringLiteral("uid"), str_Session)
                     .add(QStringLiteral("id"), int_BookId)
                     .add(QStringLiteral("customid"), QString())
                     .add(QStringLiteral("firstletterid"), int_CourseId)
                     .toString();
    const int *flag = loaderOf(unit, course)();
    if (flag && *flag == LoadState::NotLoaded)
        FunGetCourseExan();
    else if (flag && *flag == LoadState::Loading)
        FunLoaderWaiting();
    else
        load(); // 2 succeeds at once; a lesson not there fails
}

void Net_LL_CourseExan::FunGetCourseExan()
{
    sendLoad();
}

void Net_LL_CourseExan::FunLoaderWaiting()
{
    waitLoad();
}

void Net_LL_CourseExan::readReply()
{
    // Another book or another lesson at this place by now: the words are not
    // theirs. The base then finds no flag and fails.
    if (!lessonIs(int_Unit_Num, int_Course_Num, int_BookId, int_CourseId))
        return;
    FunAssData();
    FunJugeCourseData();
}

void Net_LL_CourseExan::FunAssData()
{
    V::LL_Unit_CourseData[int_Unit_Num][int_Course_Num] = DictationListRecord::lessonFromReply(xml_Return.root());
    V::LL_Unit_CourseLoader[int_Unit_Num][int_Course_Num] = LoadState::Loaded;
    m_downloaded = true;
}

void Net_LL_CourseExan::FunJugeCourseData()
{
    const int mode = V::LL_StudyDetail;
    if (mode != 1 && mode != 2)
        return;
    const int unit = int_Unit_Num;
    const int course = int_Course_Num;
    if (unit >= V::LL_Unit_CoursePassNum.size() || course >= V::LL_Unit_CoursePassNum.at(unit).size()
        || unit >= V::LL_Unit_CourseTotalNum.size() || course >= V::LL_Unit_CourseTotalNum.at(unit).size()
        || unit >= V::LL_Unit_PassNum.size() || unit >= V::LL_Unit_TotalNum.size())
        return;
    const Ass_LL_CouseData counts(unit, course);
    const int passNum = counts.coursePassNum();
    const int totalNum = counts.courseTotalNum();
    int &storedPass = V::LL_Unit_CoursePassNum[unit][course];
    int &storedTotal = V::LL_Unit_CourseTotalNum[unit][course];
    if (passNum == storedPass && totalNum == storedTotal)
        return;
    // Corrected by the difference: the other lessons' counts stay as stored.
    V::LL_Unit_PassNum[unit] += passNum - storedPass;
    V::LL_Unit_TotalNum[unit] += totalNum - storedTotal;
    storedPass = passNum;
    storedTotal = totalNum;

    CoursePassNumData data;
    // Without a chosen book there is no sys to name it by.
    if (!V::chosenBookSys(&data.booksys))
        return;
    data.usersession = str_Session;
    data.bookid = int_BookId;
    data.courseid = int_CourseId;
    data.coursewordpassnum = counts.int_CourseWord_PassNum;
    data.coursewordtotalnum = counts.int_CourseWord_TotalNum;
    data.coursewordspassnum = counts.int_CourseWords_PassNum;
    data.coursewordstotalnum = counts.int_CourseWords_TotalNum;
    new Net_LL_ChangeCoursePassNum(data);
}

void Net_LL_CourseExan::FunLoaderSound()
{
    // Nobody waits for it and it outlives the screens; the application
    // holds it so that quitting midway leaks nothing.
    new Net_LL_CourseSoundLoader(int_Unit_Num, int_Course_Num, {}, {}, QCoreApplication::instance());
}
