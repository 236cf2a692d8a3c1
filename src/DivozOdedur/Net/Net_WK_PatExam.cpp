#include "DivozOdedur/Net/Net_WK_PatExam.h"

#include "Platform/Sound.h"

Net_WK_PatExam::Net_WK_PatExam(int, int, int, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
}

KeyExamData Net_WK_PatExam::FunBatch() const
{
    return {};
}
