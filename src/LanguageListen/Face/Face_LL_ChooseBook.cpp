#include "LanguageListen/Face/Face_LL_ChooseBook.h"

// Placeholder until the chooser lands.
Face_LL_ChooseBook::Face_LL_ChooseBook(DisplayObject *parent) : SymbolScreen(parent) {}

void Face_LL_ChooseBook::FunShow(int enterType)
{
    int_Enter_Type = enterType;
}

void Face_LL_ChooseBook::FunRemove() {}
