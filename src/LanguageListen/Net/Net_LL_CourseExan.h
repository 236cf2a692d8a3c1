#pragma once

#include "Public/Net/CachedApiRequest.h"

#include <QString>

// user.DX_GetTx for one lesson: makes sure the lesson's words are in
// LL_Unit_CourseData under its LoadState (2 succeeds before the constructor
// returns, 1 waits for the load in flight, 0 sends), then repairs the
// lesson's stored counts when the words disagree with them. The lesson is
// held by the book and lesson ids it had when built: once another book is
// chosen, or a reload put another lesson at that place, the load fails and
// stores nothing.
class Net_LL_CourseExan : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_LL_CourseExan(int unit, int course, Callback success, Callback failure, QObject *context = nullptr);

    int int_Unit_Num = 0;
    int int_Course_Num = 0;
    QString str_Session;
    int int_BookId = 0;
    int int_CourseId = 0;

private:
    // Sets the flag to 1 and sends.
    void FunGetCourseExan();
    // Waits frame by frame for the load in flight; sends itself if it fails.
    void FunLoaderWaiting();
    // Builds the lesson's record from the reply and stores it.
    void FunAssData();
    // Brings the lesson's and unit's stored counts in line with the words.
    void FunJugeCourseData();
    // Starts the lesson's background recording loader.
    void FunLoaderSound();
    void readReply() override;

    bool m_downloaded = false;
};
