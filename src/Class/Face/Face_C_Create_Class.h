#pragma once

#include "Class/ClassPlaceRecord.h"
#include "Public/Face/SymbolScreen.h"

#include <QString>

// The wizard's create-class step: founding year and name for a new class in
// the chosen school. "FunNext": created (the four class fields set);
// "FunChoose": a place field was tapped (int_Choose_Num 1 province, 2 city,
// 3 county, 4 school); "FunExit": leave the wizard (also after a join
// request for a class that exists).
// Placeholder until the step lands: it shows nothing.
class Face_C_Create_Class : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Create_Class(DisplayObject *parent = nullptr);

    // The first eight fields of the record.
    void FunShow(const ClassPlaceRecord &record);
    void FunRemove();

    int int_Choose_Num = 0;
    int int_Choose_ClassId = 0;
    QString str_Choose_ClassName;
    int int_Choose_ClassCreateDate = 0;
    QString str_Choose_ClassInvitationCode;
};
