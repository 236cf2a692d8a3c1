#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QObject>
#include <QString>

// PLACEHOLDER [PD]: user.CT_GetPrintTopics: takes in the next page of one subject's print cache, with its thumbnails; one callback.
class Net_WK_Print : public QObject
{
    Q_OBJECT
public:
    Net_WK_Print(int subject, Callback success, Callback failure, QObject *context = nullptr);

private:
    Callback m_failure;
};
