/*
 * Records a connection failure and reports it after the constructor has returned, then deletes
 * itself; a context that has gone meanwhile silences the callback, not the recorded failure.
 */
#include "MathCount/Net/Net_MC_CustomExam.h"

#include <QPointer>
#include <QTimer>

#include <utility>

Net_MC_CustomExam::Net_MC_CustomExam(Callback success, Callback failure, QObject *context)
    : fun_Success(std::move(success)), fun_Failure(std::move(failure))
{
    QTimer::singleShot(0, this, [this, held = QPointer<QObject>(context), hasContext = context != nullptr] {
        deleteLater();
        Var_Basic::Net_Failure_Type = NetFailure::Connection;
        if (fun_Failure && (!hasContext || held))
            fun_Failure();
    });
}
