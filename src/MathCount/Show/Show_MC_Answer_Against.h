#pragma once

#include "MathCount/AgainstResultData.h"
#include "MathCount/Show/VersusUploadRun.h"

#include <QPointer>

#include <memory>

class Face_MC_Answer_Against;

// The local duel of the drill type MC_NowShow_Mold / MC_NowShow_Practice:
// hosts the duel screen, uploads each result it hands up through the versus
// upload and, on leaving, waits for the uploads still out before it goes
// back to the versus list. A failed upload is told on leaving, with a retry.
class Show_MC_Answer_Against : public VersusUploadRun
{
    Q_OBJECT
public:
    explicit Show_MC_Answer_Against(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Answer_Against> sprite_Answer;

private:
    void FunOpen(const QString &door) override;
    std::shared_ptr<AgainstResultData> FunHandedUp() const override;
    DisplayObject *FunTipsOwner() const override;
};
