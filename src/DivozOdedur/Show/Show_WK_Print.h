#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

#include <functional>

class Face_WK_Print;

// The print controller: the first page of the subject on show under
// "加载打印数据..." when none is in yet, the print screen, then the
// background page chains of every subject and the document list preload;
// "FunExit" goes back to the overview.
//
// A subject's page chain takes in one page after another while more follow.
// It outlives the screen and is marked while it runs, so no second chain of
// that subject starts and no page is asked for twice; opening the screen
// while the first page of its subject is on its way opens it at once, and
// the page arrives as later pages do. A chain stops on a failure, and after
// Settings::printEmptyPageRun pages in a row without items that still say
// more follow; the next opening starts it again.
class Show_WK_Print : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_Print(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_WK_Print> sprite_Print;

    // A chain of the subject, of this sign-in, is running.
    static bool FunChainRunning(int subject);
    // Starts the subject's chain unless one runs or no page follows; false
    // when none was started. firstPage hears how its first page went.
    static bool FunStartChain(int subject, std::function<void(bool taken)> firstPage = {});

private:
    void FunGetData();
    void FunShow();
    void FunNetPrestrain();
    void FunOpen(const QString &door) override;

    static void FunChainStep(int subject, int token, std::function<void(bool taken)> firstPage);
};
