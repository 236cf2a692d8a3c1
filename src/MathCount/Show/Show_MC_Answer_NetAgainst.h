#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Show/ResultUploadRun.h"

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
class Show_MC_Answer_NetAgainst : public ResultUploadRun
{
    Q_OBJECT
public:
    explicit Show_MC_Answer_NetAgainst(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Answer_NetAgainst> sprite_Answer;

private:
    void FunShowAnswer();
    void FunOpen(const QString &door) override;
    void FunUpData();
    void FunUpload() override;
    void FunGoBack() override;
    DisplayObject *FunTipsOwner() const override;

    void FunSend(const std::shared_ptr<AgainstResultData> &record);
    void FunAnswered(AgainstResultData *sent, bool ok);

    // Each result as it was handed up (a new run rewrites the screen's
    // record): those still out, and those refused, to be sent again.
    QList<std::shared_ptr<AgainstResultData>> m_out;
    QList<std::shared_ptr<AgainstResultData>> m_failed;
    bool m_wentBack = false;
};
