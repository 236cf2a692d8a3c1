#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_LL_Wrong_WordsList;

// The wrong-word book's controller: loads the book under the overlay (the
// screen left stays in use when that fails), shows the book, removes the
// screen that was left, then routes the book's events. "FunExit" goes back
// to a new hub; "FunShowPractice" and "FunShowDictation" fetch a batch of the
// book under the overlay and start its run over it.
class Show_LL_Wrong_WordsList : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_LL_Wrong_WordsList(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_LL_Wrong_WordsList> sprite_Wrong;

    // The events of the view that this controller handles.
    static const QStringList Doors;

private:
    void FunShowWrong();
    void FunFailure();
    void FunOpen(const QString &door) override;
    void FunShowRun(const QString &door);
    void FunRunLoaded(const QString &door);
    void FunExit();
};
