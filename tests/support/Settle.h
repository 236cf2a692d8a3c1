#pragma once

namespace TestSupport {

// Runs what the client queued, then waits until none of its exchanges is
// out, deleting what ended. After it, a request the stand-in has not
// recorded was never sent, and every answer has been handled. False after
// waitMs.
[[nodiscard]] bool settle(int waitMs = 10000);

} // namespace TestSupport
