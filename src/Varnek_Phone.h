#pragma once

#include "Platform/DisplayObject.h"
#include "Public/Var/Var_Basic.h"

#include <QDateTime>
#include <QPointer>

class Face_Public;

// The main application class: a container at the stage's origin that sets
// up the stage, mutes the sound while the application is inactive, restarts
// after a long absence and builds the shell.
class Varnek_Phone : public DisplayObject
{
    Q_OBJECT
public:
    // Seconds away after which an activation restarts the client.
    static constexpr qint64 RestartAfterSeconds = 1800;

    explicit Varnek_Phone(int systemType, DisplayObject *parent = nullptr);

    int System_Type = 1;
    QPointer<Face_Public> sprite_Public;
    double num_Last_Volume = 1.0;
    QDateTime date_DeactiveTime;
    bool boo_Sound_Muted = false;

    void FunShowStartFace();
    void FunReplayLoader();
    void FunDeactivate();
    void FunActivate();
    // The next-screen callback of the shell: opens the screen after sign-in.
    static void FunShowNextFace(RemoveFunction removePrevious);

    int restartCount() const { return m_restarts; }

private:
    int m_restarts = 0;
};
