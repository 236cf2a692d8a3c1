#pragma once

#include "LanguageListen/Net/WordListDeletion.h"

// user.DX_DelTopic4Tx for the open lesson (LL_ShowCourse of LL_ShowUnit):
// the caller has taken the items out of its record already; the counts after
// the deletion go up with them. On success the lesson's, the unit's and the
// wrong-word book's counts of the mode are stored, as long as the lesson is
// still the one at that place.
class Net_LL_DeleteCourseWords : public WordListDeletion
{
    Q_OBJECT
public:
    explicit Net_LL_DeleteCourseWords(const DeleteWordsData &data, QObject *context = nullptr);

    int int_Unit_Num = 0;
    int int_Course_Num = 0;
    int int_CourseId = 0;

private:
    bool FunAssCounts(Counted *counted) override;
    void FunStoreCounts() override;
    // Whether the lesson built for is still at its place, of the same book.
    bool lessonIsSame() const;

    bool m_known = false;
    int m_coursePass = 0;
    int m_courseTotal = 0;
    int m_unitPass = 0;
    int m_unitTotal = 0;
    int m_wrongPass = 0;
    int m_wrongTotal = 0;
};
