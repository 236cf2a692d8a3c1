#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

// What the first-login form saves.
struct FirstLoginData
{
    QString nickname;
    int sex = 2;
    int gradeid = -1;
    int gracesemester = 1;
    Callback funsuccess;
    Callback funfailure;
};

// The first-login save: the profile (nickname, sex, age = grade + 7, empty
// phone, birthday and e-mail), then the grade with firstlogin 1. Any
// failure calls funfailure at once and nothing further is sent. Deletes
// itself when done, or with its context.
class Net_Register_Over : public QObject
{
    Q_OBJECT
public:
    explicit Net_Register_Over(const FirstLoginData &data, QObject *context = nullptr);

    FirstLoginData obj_Data;

private:
    void FunSetGrade();
    void FunFinish(const Callback &callback);
    // Ends this save once the step out has ended without a next one, also
    // when it ended unheard (signed in elsewhere).
    void FunWatch(QObject *step);
    // False once a context given at construction is gone.
    bool FunHeard() const;

    QPointer<QObject> m_context;
    bool m_hasContext = false;
    QPointer<QObject> m_step;
};
