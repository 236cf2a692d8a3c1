#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CG_GetAddCustomTopic: the questions of one custom list of the open
// exercise, cached in its Exercise_AddList_Data entry under its
// Exercise_AddList_Loader entry and shared with the exercise's record. The
// list is held by identity (the open exercise and the list's customid), not
// by position: lists can be added or deleted while the request is out, so
// the entry is looked up again at each use. A load whose list has gone, or
// whose exercise is no longer the open one, fails and stores nothing; a reply
// for a list that another fetch has loaded meanwhile is dropped.
class Net_HP_Exercise_Custom : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_HP_Exercise_Custom(int index, Callback success, Callback failure, QObject *context = nullptr);
    // The flag lookup reads this object's own fields: a load still out is
    // released while they are there.
    ~Net_HP_Exercise_Custom() override { releaseLoad(); }

    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    int int_Exercise_Type = 0;
    int int_CustomId = 0;

private:
    // The list's position in the open copies now; -1 when gone.
    int position() const;
    void readReply() override;

    bool m_known = false;
};
