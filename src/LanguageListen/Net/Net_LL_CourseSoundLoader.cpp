/*
 * Supplies ListSoundLoader with one lesson's record and the recording addresses stored in it. The
 * book and lesson ids copied at construction are compared again on each listRecord call, so a
 * lesson that was replaced gives no record.
 */
#include "LanguageListen/Net/Net_LL_CourseSoundLoader.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {

using V = Var_LanguageListen;

// 0 for a lesson that is not there: no lesson has that id.
int courseIdAt(int unit, int course)
{
    return V::hasCourse(unit, course) ? V::LL_Unit_CourseId.value(unit).value(course) : 0;
}

} // namespace

Net_LL_CourseSoundLoader::Net_LL_CourseSoundLoader(int unit, int course, Callback success, Callback failure,
                                                   QObject *parent)
    : ListSoundLoader(std::move(success), std::move(failure), parent)
    , int_Unit_Num(unit)
    , int_Course_Num(course)
    , m_bookId(V::LL_BookId)
    , m_courseId(courseIdAt(unit, course))
{
    // Started here and not in the base constructor: while the base is being built, the overrides
    // below cannot be reached, and the ids they compare are not set yet.
    start();
}

std::shared_ptr<DictationListRecord> Net_LL_CourseSoundLoader::listRecord() const
{
    // Built for lesson id 57, a reload that puts id 58 at the same place ends in a null record,
    // although the place itself is still valid.
    if (V::LL_BookId != m_bookId || courseIdAt(int_Unit_Num, int_Course_Num) != m_courseId)
        return nullptr;
    return V::courseData(int_Unit_Num, int_Course_Num);
}

QUrl Net_LL_CourseSoundLoader::characterAddress(const DictationListRecord &record, int at) const
{
    // An index past the end gives an empty address instead of an out-of-range access.
    return record.examwordsoundaddress.value(at);
}

QUrl Net_LL_CourseSoundLoader::phraseAddress(const DictationListRecord &record, int at) const
{
    return record.examwordssoundaddress.value(at);
}
