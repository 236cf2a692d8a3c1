/*
 * Reports one lesson's counts from the data handed in, session and book included, instead of
 * asking the globals which book is current.
 */
#include "LanguageListen/Net/Net_LL_ChangeCoursePassNum.h"

#include "Public/Net/RequestEnvelope.h"

Net_LL_ChangeCoursePassNum::Net_LL_ChangeCoursePassNum(const CoursePassNumData &data)
    : ApiRequest({}, {}, nullptr)
    , obj_Data(data)
{
    // The lxnr1 pair takes the courseword counts and the lxnr2 pair the coursewords counts, total
    // before passed. All four are plain ints, so a swapped pair would still compile.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdTxCnt"))
                     .add(QStringLiteral("uid"), obj_Data.usersession)
                     .add(QStringLiteral("id"), obj_Data.bookid)
                     .add(QStringLiteral("sys"), obj_Data.booksys)
                     .add(QStringLiteral("customid"), QString())
                     .add(QStringLiteral("firstletterid"), obj_Data.courseid)
                     .add(QStringLiteral("lxnr1totalcnt"), obj_Data.coursewordtotalnum)
                     .add(QStringLiteral("lxnr1passcnt"), obj_Data.coursewordpassnum)
                     .add(QStringLiteral("lxnr2totalcnt"), obj_Data.coursewordstotalnum)
                     .add(QStringLiteral("lxnr2passcnt"), obj_Data.coursewordspassnum)
                     .toString();
    send();
}
