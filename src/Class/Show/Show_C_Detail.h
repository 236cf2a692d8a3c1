#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_C_Detail;

// The class list's controller: loads the user's classes under the overlay
// (at once when loaded already), shows the list, removes the screen that was
// left, then opens what the list asks for: a class room, the join screen, or
// through the area's openers the home page and the personal area. A load
// that fails leaves the previous screen on show, without a message.
//
// Whoever comes back here builds a new Show_C_Detail with its own remove
// function, beside this one under the same parent.
class Show_C_Detail : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_C_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_C_Detail> sprite_Detail;

    // The events of the view that this controller handles.
    static const QStringList Doors;

    // The user's own entry in every class's members shows User_NickName,
    // also after a change of name since the classes were loaded.
    static void FunRenameUser();

private:
    void FunShowDetail();
    void FunFailure();
    void FunOpen(const QString &door) override;
};
