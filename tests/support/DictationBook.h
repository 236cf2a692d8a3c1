#pragma once

// The study list's chosen book that the dictation screen tests start from:
// the only book, 7 "二年级上册" of sys 1 without class words, its detail shown
// with section `open` open and no scroll position kept, and a wrong-word book
// of 1 passed in 4. The units and custom lists are each test's own.
namespace TestSupport {

void chooseOnlyBook(int open = -2);

} // namespace TestSupport
