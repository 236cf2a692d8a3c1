#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QObject>
#include <QString>

// PLACEHOLDER [DOC]: user.CT_DelPrintDoc for the document at that index of the PrintFile_ arrays; one callback; the caller removes the entry.
class Net_WK_DeletePrintFile : public QObject
{
    Q_OBJECT
public:
    Net_WK_DeletePrintFile(int index, Callback success, Callback failure, QObject *context = nullptr);

private:
    Callback m_failure;
};
