#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_GetClassTips: one page of the notices of the class on show. It
// stores nothing: its callers store the reply with FunStorePage(), which
// keeps only the page that was asked for next in the room it was built for.
class Net_C_Get_Placard : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_Placard(int page, Callback success, Callback failure, QObject *context = nullptr);

    // A page holds at most this many notices; more are not read.
    static constexpr int MaxPageItems = 100;

    // The page asked for and the room opening it was built under.
    int int_Page = 0;
    int int_Opening = 0;

    // Stores a page of notices: page 0 replaces the stored notices, a later
    // page is appended; `next` (0 when missing) says whether more follow.
    // A page other than the one asked for next (a repeat, a late reply) or
    // one built under another room opening is dropped: false.
    static bool FunStorePage(int page, int opening, const ReplyEnvelope &reply);
    // The same for this request's own reply.
    bool FunStore() const { return FunStorePage(int_Page, int_Opening, xml_Return); }
};
