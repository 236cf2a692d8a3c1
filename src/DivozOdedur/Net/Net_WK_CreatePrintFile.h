#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QObject>
#include <QString>

// PLACEHOLDER [DOC]: GET toctdoc.php on the sign-in host: the server makes a printable document of the questions; the back key is off while it runs; one callback.
class Net_WK_CreatePrintFile : public QObject
{
    Q_OBJECT
public:
    Net_WK_CreatePrintFile(const QList<int> &topicIds, Callback success, Callback failure, QObject *context = nullptr);

    int int_CreateFile_Id = 0;
    QString str_CreateFile_Date;
    QString str_CreateFile_Address;

private:
    Callback m_failure;
};
