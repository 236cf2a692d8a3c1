#pragma once

#include "DivozOdedur/Net/Net_WK_DeletePatExam.h"
#include "DivozOdedur/Net/Net_WK_PatSituation.h"
#include "DivozOdedur/RedoProgress.h"
#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class Bitmap;
class ClockTimer;
class Face_Tips;
class MovieClip;

// What both redo screens share: one question of the redo batch in
// Var_DivozOdedur at a time, answered on the panel of its question type,
// judged with a pause under the cover or marked by the pupil, the use clock,
// the voice note, deletion, and the upload of the marks when the batch ends
// or the pupil leaves. The portrait and the landscape screen differ only in
// their symbol, the title, the picture's place and the delete confirmation.
//
// Dispatches "FunExit" once the screen is done (after the upload, if any,
// has answered) and "FunTurn" when the pupil asks for the other screen.
class RedoScreen : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;
    static constexpr int RightPauseMs = 1000;
    static constexpr int WrongPauseMs = 2000;
    static constexpr int UseClockMs = 1000;
    static constexpr int ChoicePanel = 0;
    static constexpr int TrueFalsePanel = 1;
    static constexpr int SelfMarkPanel = 2;

    static constexpr const char *DeleteTips = "确定删除本题练习";
    static constexpr const char *Deleting = "删除题目...";
    static constexpr const char *Uploading = "上传数据...";
    static constexpr const char *UploadFailedTips = "答题结果上传失败，是否重新上传？";

    // --- the screen's rules, apart from the screen ---------------------------
    // The panel of a question type: the choice panel for 0, true or false for
    // 1, self-marking for any other value.
    static int FunPanelOf(int questionType);
    // The upload of the questions before `nowAnswer`: their ids and 1 for a
    // right mark, 0 otherwise.
    static PatSituationData FunResultData(int useTime, int nowAnswer, const QList<int> &ids, const QList<int> &marks);
    // A confirmed deletion of question k: the counts of WK_Pat_ShowSubject
    // lowered (the passed count only for a passed question), the question
    // taken out of the batch and out of the marks.
    static void FunApplyDeletion(int k, QList<int> &marks);
    // The scale and top-left corner at which content `size` fills the box
    // as far as it can, keeping its proportions, centred.
    struct BoxFit
    {
        double scale = 1;
        QPointF corner;
    };
    static BoxFit FunFitInBox(QSizeF size, const QRectF &box);

    void FunShow(const RedoProgress &progress);
    void FunRemove();

    // Read by the controller after "FunExit" and "FunTurn".
    int int_HasOver = 0; // 1 once the batch has ended
    int int_Use_Time = 0;
    int int_Now_Answer = 0;
    QList<int> arr_Answer_Result;

    int int_Has_Choose = 0;
    int int_Has_PlaySound = 0;
    ClockTimer *timer_UseTime = nullptr;
    ClockTimer *timer_NextExam_Waiting1 = nullptr;
    ClockTimer *timer_NextExam_Waiting2 = nullptr;
    QPointer<MovieClip> movie_Apply;
    QPointer<Bitmap> bitmap_Picture;
    QPointer<Face_Tips> sprite_Tips;

    // The last upload handed to the result request, and that request.
    PatSituationData data_Upload;
    QPointer<Net_WK_PatSituation> net_Upload;
    QPointer<Net_WK_DeletePatExam> net_Delete;

    // The controls and the requests' answers, public so that a test can
    // drive them without a pointer or a reply.
    void FunChoose(int panel, int index);
    void FunToggleAnswer();
    void FunPlaySound();
    void FunDelete();
    void FunConfirmDelete();
    void FunCloseDelete();
    void FunDeleteSucceeded();
    void FunDeleteFailed();
    void FunUploadSucceeded();
    void FunUploadFailed();
    void FunLeave();
    void FunTurnScreen();
    virtual bool deleteConfirmOpen() const = 0;

protected:
    explicit RedoScreen(DisplayObject *parent = nullptr);

    // Builds the symbol, the backdrop and the way out and turn controls.
    virtual void buildFace() = 0;
    virtual void layOut() = 0;
    virtual void showTitle(const QString &title) = 0;
    // The box the picture fits into, and whether it is given a quarter turn.
    virtual QRectF pictureBox() const = 0;
    virtual bool turnsPicture() const = 0;
    // The delete confirmation: open it, with FunConfirmDelete and
    // FunCloseDelete as its answers, and take it down.
    virtual void openDeleteConfirm() = 0;
    virtual void closeDeleteConfirm() = 0;

    // Gives the back key to leaving.
    void holdLeaveKey();
    bool removed() const { return m_removed; }

private:
    int questionCount() const;
    void FunShowExam();
    void FunRemoveExam();
    void FunWirePanels();
    void FunWireButton(MovieClip *button, int panel, int index);
    void FunShowPanel(int panel);
    MovieClip *chooseButton(int panel, int index) const;
    bool takesAnswers() const;
    void FunStopPause();
    void FunNextExam();
    void FunRunOver();
    void FunUpload();
    void FunStopSound();
    void FunTick();
    void FunExit();
    void FunShowUploadTips();

    bool m_shown = false;
    bool m_removed = false;
    bool m_exited = false;
    bool m_ending = false;   // the upload phase began: no more answers
    bool m_uploadOut = false;
    bool m_deleting = false;
};
