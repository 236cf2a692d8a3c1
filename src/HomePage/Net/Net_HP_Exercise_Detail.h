#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.DX_GetStudyList3: the groups and custom lists of one subscribed
// exercise, cached in its entry of HP_Exercise_Data under its entry of
// HP_Exercise_Loader (0 send, 1 wait frame by frame, 2 succeed before the
// constructor returns). The exercise is held by its identity, not by its
// position: the subscribed list can shift while the request is out, so the
// entry is looked up again at each use. A load whose exercise has gone (or
// that was asked for a position holding none) fails, storing nothing.
class Net_HP_Exercise_Detail : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_HP_Exercise_Detail(int index, Callback success, Callback failure, QObject *context = nullptr);
    // The flag lookup reads this object's own fields: a load still out is
    // released while they are there.
    ~Net_HP_Exercise_Detail() override { releaseLoad(); }

    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    int int_Exercise_Type = 0;

private:
    // The exercise's position in the subscribed arrays now; -1 when gone.
    int position() const;
    void readReply() override;

    bool m_known = false;
};
