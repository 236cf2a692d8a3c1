#pragma once

#include "Public/Net/Net_Request.h"

#include <QPointer>

class DisplayObject;

// user.DX_GetStudyList3: the groups and custom lists of one subscribed
// exercise, cached in its entry of HP_Exercise_Data under its entry of
// HP_Exercise_Loader (0 send, 1 wait frame by frame, 2 succeed before the
// constructor returns). The exercise is held by its identity, not by its
// position: the subscribed list can shift while the request is out, so the
// entry is looked up again at each frame of a wait and at the reply. A reply
// for an exercise that has gone is dropped and reported as a failure.
class Net_HP_Exercise_Detail : public Net_Request
{
    Q_OBJECT
public:
    Net_HP_Exercise_Detail(int index, Callback success, Callback failure, QObject *context = nullptr);
    ~Net_HP_Exercise_Detail() override;

    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    int int_Exercise_Type = 0;

private:
    // The exercise's position in the subscribed arrays now; -1 when gone.
    int position() const;
    void FunSend();
    void FunLoaderWaiting();
    void onFrame();
    void FunAssData(int at);
    void FunFail();
    void readFailure() override;
    bool stale() const override;
    void dropStale() override;

    int m_generation = 0;
    bool m_sent = false;
    bool m_settled = false;
    QPointer<DisplayObject> m_frameSource;
    int m_frameListener = 0;
    int m_framesWaited = 0;
};
