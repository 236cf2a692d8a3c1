#pragma once

#include "Public/Face/AccountFormScreen.h"

#include <QPointer>
#include <QString>

class Face_Tips;
class MovieClip;

// The one change of a generated account's user name ("m_ChangeUserName"):
// a new name checked with the service as registration checks it, and the
// password, opened as the current one, typed twice. It raises "FunExit" for
// the back arrow, the back key and the closing of the success dialog, and
// nothing else: a host learns of a change from User_Name_CanChange.
class Face_M_ChangeUserName : public AccountFormScreen
{
    Q_OBJECT
public:
    explicit Face_M_ChangeUserName(DisplayObject *parent = nullptr);

    QPointer<DisplayObject> sprite_ChangeUserName;
    QPointer<MovieClip> movie_ChangeBtn;
    QPointer<Face_Tips> sprite_Tips;

    void FunShow();
    void FunRemove();

private:
    void FunChange();
    void FunChanged(const QString &name, const QString &password);
    void FunExit();
};
