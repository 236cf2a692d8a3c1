#pragma once

#include "LanguageListen/DictationListRecord.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QPointer>

#include <memory>

// user.DX_ResetDyTx: turns every word of a unit back to not passed, in the
// cached lesson records and on the server, and counts its lessons anew.
// Every lesson of the unit is loaded first, since only a loaded lesson can
// be reset; one that cannot load fails the reset before anything changes.
// A failed request puts records and counts back, as the server kept its own.
// The callbacks never run before the constructor returns.
class Net_LL_ResetUnit : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ResetUnit(int unit, Callback success, Callback failure, QObject *context = nullptr);

    int int_Unit_Num = 0;
    int int_BookId = 0;
    QList<int> int_CourseId; // the unit's lessons when built

private:
    // Makes sure lesson `course` and every later one is loaded, then resets.
    void FunLoadCourses(int course);
    void FunResetUnit();
    // Whether the unit still holds the lessons it held when built.
    bool unitIsSame() const;
    // Ends the reset as failed on a later turn, nothing changed.
    void failLater();
    bool contextGone() const { return m_hasContext && !m_context; }
    void readFailure() override;

    struct SavedRecord
    {
        std::shared_ptr<DictationListRecord> record;
        QList<int> exampass;
        QList<QList<int>> exampassresult;
    };
    QList<SavedRecord> m_savedRecords;
    QList<int> m_savedPassNums;
    QList<int> m_savedTotalNums;
    int m_savedUnitPassNum = 0;
    int m_savedUnitTotalNum = 0;
    bool m_known = false;
    bool m_reset = false;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
};
