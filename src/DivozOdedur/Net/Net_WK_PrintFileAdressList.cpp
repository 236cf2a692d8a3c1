#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"

#include <QTimer>

#include <utility>

Net_WK_PrintFileAdressList::Net_WK_PrintFileAdressList(Callback, Callback failure, QObject *context)
    : QObject(context)
    , m_failure(std::move(failure))
{
    QTimer::singleShot(0, this, [this] {
        if (m_failure)
            m_failure();
        deleteLater();
    });
}
