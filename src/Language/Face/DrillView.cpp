#include "Language/Face/DrillView.h"

DrillView::DrillView(DisplayObject *parent)
    : SymbolScreen(parent)
{
}
