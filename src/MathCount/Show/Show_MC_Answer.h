#pragma once

#include "Public/Show/ResultUploadRun.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_MC_Answer;

// One practice run of the problem set in Var_MathCount (MC_NowShow_Type
// telling a unit's drill type from a custom drill): shows the answering
// screen, removes the drill list once it is up, uploads the result the
// report card hands up (Net_MC_Situation) and, on leaving, waits for that
// upload under the overlay before it builds the drill list again.
//
// A run uploads at most once. When the upload has failed by the time the
// pupil leaves, a tip says so and offers to send the same result again or to
// leave.
class Show_MC_Answer : public ResultUploadRun
{
    Q_OBJECT
public:
    // removePrevious runs once the answering screen is on show.
    explicit Show_MC_Answer(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Answer> sprite_Answer;

private:
    void FunShowAnswer();
    void FunOpen(const QString &door) override;
    void FunUpData();
    void FunUpload() override;
    void FunGoBack() override;
    DisplayObject *FunTipsOwner() const override;

    // The result handed up, kept for a retry.
    bool m_handedUp = false;
    int m_doNum = 0;
    int m_wrongNum = 0;
    int m_seconds = 0;
    bool m_wentBack = false;
};
