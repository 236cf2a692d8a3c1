#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_LL_AddWords;

// The add-words screen's controller: shows the screen at once, removes the
// screen it was opened from, and on "FunExit" opens again the list named by
// LL_ShowStart_Type (1 the lesson, 2 the custom list), which removes this
// one once it is on show.
class Show_LL_AddWords : public QObject
{
    Q_OBJECT
public:
    explicit Show_LL_AddWords(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_LL_AddWords> sprite_AddWords;

    // The remove function handed to the list controller that follows.
    void FunRemove();

private:
    void FunExit();
    RemoveFunction FunGuardedRemove();

    QPointer<QObject> m_next;
};
