#pragma once

#include "Public/Face/SymbolScreen.h"

// Placeholder until the screen lands. Dispatches "FunExit" and "FunSendMassage".
class Face_C_Member_Information : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Member_Information(DisplayObject *parent = nullptr);

    void FunShow(int index);
    void FunRemove();

    // The member shown, for the conversation its card opens.
    int int_ShowMember_Id = 0;
    QString str_ShowMember_Name;
};
