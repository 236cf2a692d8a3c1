#include "LanguageListen/Face/Face_LL_AddCustom.h"

// Placeholder until the form lands.
Face_LL_AddCustom::Face_LL_AddCustom(DisplayObject *parent) : SymbolScreen(parent) {}

void Face_LL_AddCustom::FunShow() {}

void Face_LL_AddCustom::FunRemove() {}
