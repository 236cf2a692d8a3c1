#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// What a lesson's count repair tells the server: both modes' counts of the
// lesson, with the session and book the loader was built for.
struct CoursePassNumData
{
    QString usersession;
    int bookid = 0;
    int booksys = 0;
    int courseid = 0;
    int coursewordpassnum = 0;
    int coursewordtotalnum = 0;
    int coursewordspassnum = 0;
    int coursewordstotalnum = 0;
};

// user.DX_UpdTxCnt: stores a lesson's repaired counts. Sent at once; nobody
// waits for it, and a failure leaves the client's repaired counts standing.
class Net_LL_ChangeCoursePassNum : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_ChangeCoursePassNum(const CoursePassNumData &data);

    CoursePassNumData obj_Data;
};
