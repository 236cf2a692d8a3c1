#pragma once

#include <QtGlobal>

class QNetworkReply;

// The size cap of a body that is still arriving: checked as it grows, on
// the declared length and on what has come, so an oversized body is never
// taken into memory whole.
namespace ReplyCap {

bool passed(const QNetworkReply *reply, qint64 cap);

} // namespace ReplyCap
