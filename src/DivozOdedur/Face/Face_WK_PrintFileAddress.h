#pragma once

#include "Public/Face/SymbolScreen.h"

// PLACEHOLDER [DOC]: the new document's address overlay ("wk_ShowFileAddress"); copies the address at once; dispatches "FunExit".
class Face_WK_PrintFileAddress : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_PrintFileAddress(DisplayObject *parent = nullptr);

    QString str_FileAddress;
    void FunShow(const QString &address);
    void FunRemove();

};
