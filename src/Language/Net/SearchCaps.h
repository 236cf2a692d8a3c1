#pragma once

// How much of a search reply the editors take: a word list, a candidate or
// reading list, and one text. Replies past these are cut, not refused.
namespace SearchCaps {
constexpr int MaxEntries = 100;
constexpr int MaxTextLength = 200;
} // namespace SearchCaps
