#pragma once

#include "Public/Net/ApiRequest.h"

// user.CT_DelTopic: deletes one photographed question on the server.
class Net_WK_DeletePatExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_DeletePatExam(int topicId, Callback success, Callback failure, QObject *context = nullptr);
};
