#pragma once

#include "Class/ClassPlaceRecord.h"
#include "Public/Face/SymbolScreen.h"

// The wizard's summary of a class just created; it adds the class to the
// user's classes as it opens. "FunEnterClass": enter it (C_NowShow_Class
// set); "FunExit": back to the class list.
// Placeholder until the step lands: it shows nothing.
class Face_C_CreateClass_Over : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_CreateClass_Over(DisplayObject *parent = nullptr);

    // All twelve fields of the record.
    void FunShow(const ClassPlaceRecord &record);
    void FunRemove();
};
