#pragma once

#include "Public/Net/ReplyEnvelope.h"

#include <QString>

// The problem set of a reply, read into Var_MathCount's MC_Exam_* fields:
// the given title, one problem per `item` (topicid, dcrb, answer) in reply
// order and nothing else. A reply of no items is a set of 0 problems. The
// reply is bounded by the transport's size cap and read once, item by item.
namespace ProblemSetReply {

void read(const ReplyEnvelope &reply, const QString &title);

} // namespace ProblemSetReply
