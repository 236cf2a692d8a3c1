#include "DivozOdedur/Net/Net_WK_DeletePatExam.h"

Net_WK_DeletePatExam::Net_WK_DeletePatExam(int, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
}
