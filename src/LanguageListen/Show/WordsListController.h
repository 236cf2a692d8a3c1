#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class WordsListScreen;

// What the controllers of the lesson and the custom word list share: the
// list's words loaded under the overlay, the view shown, the screen left
// removed, then the view's events routed. A list that cannot be loaded
// leaves the screen it was opened from in use, without a message.
class WordsListController : public ScreenController
{
    Q_OBJECT
public:
    QPointer<WordsListScreen> sprite_WordsList;

    // The events of the view that the controller handles.
    static const QStringList Doors;

protected:
    WordsListController(RemoveFunction removePrevious, QObject *parent);

    // Shows the overlay and loads; a derived constructor calls it.
    void FunGetData();
    // Builds the list's loader with the two continuations.
    virtual void FunLoad(Callback success, Callback failure) = 0;
    virtual WordsListScreen *FunMakeView() = 0;

private:
    void FunShow();
    void FunFailure();
    void FunOpen(const QString &door) override;
    void FunExit();
    void FunShowAddWords();
    void FunShowPractice();
    void FunShowDictation();
};
