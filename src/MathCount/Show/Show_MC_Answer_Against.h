#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Show/ResultUploadRun.h"

#include <QPointer>

#include <memory>

class Face_MC_Answer_Against;

// The local duel of the drill type MC_NowShow_Mold / MC_NowShow_Practice:
// hosts the duel screen, uploads each result it hands up through the versus
// upload and, on leaving, waits for an upload still out before it goes back
// to the versus list. A failed upload is told on leaving, with a retry.
class Show_MC_Answer_Against : public ResultUploadRun
{
    Q_OBJECT
public:
    explicit Show_MC_Answer_Against(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Answer_Against> sprite_Answer;

private:
    void FunOpen(const QString &door) override;
    void FunUpData();
    void FunUpload() override;
    void FunGoBack() override;
    DisplayObject *FunTipsOwner() const override;

    // The last result handed up, as it was then: a retry sends it again
    // even after a rematch has changed the screen's record.
    std::shared_ptr<AgainstResultData> m_sent;
    bool m_wentBack = false;
};
