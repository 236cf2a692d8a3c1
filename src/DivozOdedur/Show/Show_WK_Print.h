#pragma once

#include "Public/Show/ScreenController.h"

// PLACEHOLDER [PD]: the print controller: the first page of the subject on
// show under "加载打印数据...", the print screen, then the background page
// chains and the document list preload; "FunExit" goes back to the overview.
class Show_WK_Print : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_Print(RemoveFunction removePrevious, QObject *parent = nullptr);
};
