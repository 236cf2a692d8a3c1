#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// PLACEHOLDER [CF]: uploads the pending pictures one POST each, then
// user.CT_UplTopic4Undeal; type 1 also fills the registration batch's ids.
class Net_WK_UpPat : public QObject
{
    Q_OBJECT
public:
    Net_WK_UpPat(int upType, Callback success, Callback failure, QObject *context = nullptr);

private:
    Callback m_failure;
};
