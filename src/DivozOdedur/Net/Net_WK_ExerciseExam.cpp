#include "DivozOdedur/Net/Net_WK_ExerciseExam.h"

Net_WK_ExerciseExam::Net_WK_ExerciseExam(int, int, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
}

KeyExamData Net_WK_ExerciseExam::FunBatch() const
{
    return {};
}

void Net_WK_ExerciseExam::FunHandOver(const KeyExamData &)
{
}
