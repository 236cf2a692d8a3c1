#pragma once

#include "Public/Show/ResultUploadRun.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Face_Language_Answer;
struct AnswerResultRecord;

// One drill run of the open exercise (Exercise_DoDetail: 1 a group, 2 a
// custom list, 3 the wrong items): fetches the items, shows the drill runner,
// uploads the result it hands up and, on leaving, waits for that upload before
// it goes back to the screen the run came from.
//
// A run hands up at most one result: a later "FunUpData" of the same run, or
// a record without entries, sends nothing. When the upload has failed by the
// time the pupil leaves, a tip says the result was not saved and offers to
// send the same record again (waiting under the overlay as before) or to leave.
class Show_HP_Exercise_Answer : public ResultUploadRun
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_Exercise_Answer(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    QPointer<Face_Language_Answer> sprite_Answer;

    // The remove function handed to the controller that follows.
    void FunRemove();

private:
    void FunShowAnswer();
    void FunFailure();
    void FunUpData();
    void FunUpload() override;
    void FunGoBack() override;
    DisplayObject *FunTipsOwner() const override;

    int m_kind = 0;
    // The result this run handed up, kept for a retry.
    std::shared_ptr<AnswerResultRecord> m_result;
    bool m_wentBack = false;
};
