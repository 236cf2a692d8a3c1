#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Show/ResultUploadRun.h"

#include <QList>

#include <memory>

// What both versus controllers do with their results: each result handed up
// is copied as it is then (a rematch rewrites the screen's record) and
// uploaded through Net_MC_AgainstSituation. Leaving waits for every upload
// still out and tells a refused one, also of an earlier run; a retry sends
// the refused results again, and only those. The way out is the versus list.
class VersusUploadRun : public ResultUploadRun
{
    Q_OBJECT
protected:
    VersusUploadRun(RemoveFunction removePrevious, QObject *parent);

    // The screen's record handed up with "FunUpData"; null for none.
    virtual std::shared_ptr<AgainstResultData> FunHandedUp() const = 0;
    void FunUpData();

private:
    void FunUpload() override;
    void FunGoBack() override;
    void FunSend(const std::shared_ptr<AgainstResultData> &record);
    void FunAnswered(AgainstResultData *sent, bool ok);

    QList<std::shared_ptr<AgainstResultData>> m_out;
    QList<std::shared_ptr<AgainstResultData>> m_failed;
    bool m_wentBack = false;
};
