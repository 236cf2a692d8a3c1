/*
 * Overwrites the static dictation state with one fixed book. LL_Book_Num and the one-entry LL_Book
 * lists belong together, and index 0 in LL_NowChoose_Book points at that entry.
 */
#include "support/DictationBook.h"

#include "LanguageListen/Var_LanguageListen.h"

namespace TestSupport {

void chooseOnlyBook(int open)
{
    using V = Var_LanguageListen;
    V::LL_BookId = 7;
    V::LL_StudyDetail = 1;
    V::LL_NowOpen = open;
    V::LL_NowShow_Y = V::NoShowY;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {7};
    V::LL_Book_Name = {QStringLiteral("二年级上册")};
    V::LL_Book_Sys = {1};
    V::LL_Book_HasClass = {0};
    V::LL_Book_HasChoose = {1};
    V::LL_NowChoose_Book = 0;
    V::LL_Wrong_PassNum = 1;
    V::LL_Wrong_TotalNum = 4;
}

} // namespace TestSupport
