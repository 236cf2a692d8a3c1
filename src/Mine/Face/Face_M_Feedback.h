#pragma once

#include "Public/Face/SymbolScreen.h"

// The feedback thread with its input box, laid over the dashboard as the
// dashboard's child; it takes the back key, marks the thread read and sends
// questions. The back button and the back key raise "FunExit"; the owner
// then calls FunRemove(), takes it off and takes the back key back.
// Placeholder until the view lands: it shows nothing.
class Face_M_Feedback : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_Feedback(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();
};
