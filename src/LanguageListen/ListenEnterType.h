#pragma once

// Where a dictation run's items came from; it chooses where the run returns
// and which upload takes its result.
namespace Listen_EnterType {
enum : int {
    WordList = 1,   // a lesson or custom word list, told by LL_ShowStart_Type
    WrongBook = 2,  // a batch of the wrong-word book
    UnitReview = 3, // a unit review batch, handwriting practice only
};
}
