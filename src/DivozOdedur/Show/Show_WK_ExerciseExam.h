#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

#include <memory>

class Face_Language_Answer;
class Face_Tips;
struct AnswerResultRecord;

// The drill run of a wrong-item exercise's items, handed to the drills
// already: the previous screen goes as the runner shows, the one result the
// run hands up goes up in the background, and leaving waits for it under
// "上传答题结果..." before it routes on. A failed upload is told with the
// exercise run's tip, which offers to send the same result again.
//
// Routing: back to the overview when the pupil left before a result, after a
// failed upload, or outside one-key practice; during one-key practice a
// result that covers every item loaded goes on to the next entry, a shorter
// one ends the run on the overview.
class Show_WK_ExerciseExam : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_ExerciseExam(RemoveFunction removePrevious, QObject *parent = nullptr);

    // 0 no result yet, 1 upload in flight, 2 upload answered (either way).
    int int_HasUp_AnswerResult = 0;
    QPointer<Face_Language_Answer> sprite_Answer;

    // The failed-upload tip on show; null while there is none.
    Face_Tips *FunUploadTips() const;

protected:
    void FunOpen(const QString &door) override;

private:
    class Upload;

    void FunUpData();
    void FunSend();
    void FunUploaded(bool ok);
    void FunRouteOn();
    bool FunOnShow() const;

    Upload *m_upload = nullptr;
    // The result this run handed up, kept for a retry.
    std::shared_ptr<AnswerResultRecord> m_result;
    bool m_uploadOk = false;
    bool m_routed = false;
};
