#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>
#include <QStringList>

class MediaLoad;

// user.CT_GetUndealTopics: every undealt question of the user into the
// registration batch (the WK_HandlePat_ fields of Var_DivozOdedur), then
// their pictures loaded one at a time before the success callback runs.
// A failed request leaves the batch as it was; a failed picture fails the
// whole fetch (later pictures are not loaded) with the batch's ids already
// the new ones. A reply item without a readable topicid or imgid is a reply
// that cannot be used: registering it would name no question. Neither
// callback runs inside the constructor; with a context, the fetch goes with
// the context midway and calls nobody.
class Net_WK_GetHandlePat : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_GetHandlePat(Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Session;
    int int_LoaderPicture_Num = 0;
    QStringList arr_Picture_Address;

private:
    void FunGetHandlePat();
    bool FunAssData();
    // Loads picture int_LoaderPicture_Num, or reports after the last.
    void FunLoaderPicture();

    MediaLoad *m_loader = nullptr;
};
