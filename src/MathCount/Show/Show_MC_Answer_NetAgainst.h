#pragma once

#include "MathCount/AgainstResultData.h"
#include "MathCount/Show/VersusUploadRun.h"

#include <QList>
#include <QPointer>

#include <memory>

class Face_MC_Answer_NetAgainst;

// A versus run of the drill type MC_NowShow_Mold / MC_NowShow_Practice
// against a recorded opponent: loads the opponents under "获取对手数据...",
// then shows the match screen and removes the versus list. A failed load
// leaves the versus list on show and ends here. Each result the screen hands
// up is uploaded (Net_MC_AgainstSituation); leaving waits for the uploads
// still out, tells a failed one (a retry sends the refused results again),
// and goes back to the versus list.
class Show_MC_Answer_NetAgainst : public VersusUploadRun
{
    Q_OBJECT
public:
    explicit Show_MC_Answer_NetAgainst(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Answer_NetAgainst> sprite_Answer;

private:
    void FunShowAnswer();
    void FunOpen(const QString &door) override;
    std::shared_ptr<AgainstResultData> FunHandedUp() const override;
    DisplayObject *FunTipsOwner() const override;
};
