#pragma once

#include "Platform/DisplayObject.h"
#include "Platform/PenInput.h"
#include "Public/Ass/Ass_Discern.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

class ClockTimer;
class Ink;
class Shape;

// The pad on which the pupil writes the answer of one arithmetic problem,
// digit by digit, with one pointer ("mc_HandWriting", 640 wide, as high as
// the screen). It draws the ink, groups the strokes into written digits of
// one or two strokes, decides when the answer is complete and cuts a picture
// of it. It recognises nothing: its owner takes the written digits on
// "FunNextExam" (or through its own next button) and judges them.
//
// Recorded points are the move positions of a stroke, cut toward zero, in
// pad units; the touch-down point is never recorded. The boxes and digit
// edges use the positions before the cut. Clearing starts new lists, so what
// an owner took earlier never changes.
class Face_MC_HandWriting : public DisplayObject
{
    Q_OBJECT
public:
    static constexpr int PenWidth = 12;
    static constexpr int CompleteWaitMs = 600;
    static constexpr int NextButtonWaitMs = 1000;
    // A stroke flatter than this joins the digit before it even without
    // overlap: the bar of a 4 or 5 written beside its body.
    static constexpr double FlatStrokeHeight = 24;

    explicit Face_MC_HandWriting(DisplayObject *parent = nullptr);
    ~Face_MC_HandWriting() override;

    QPointer<DisplayObject> sprite_HandWriting;
    int int_Size = PenWidth;
    double num_Show_Height = 0;
    QString str_Answer;
    int int_Answer_Length = 0;
    // Strokes since the last reset or clearing, touches without movement
    // included; one line shape each.
    int int_Gestures_Num = 0;
    QList<QPointer<Shape>> arr_Gestures_Sprite;
    QList<int> arr_Gestures_Point; // the stroke being drawn
    // Per written digit, in the order begun: its strokes (one or two, in
    // the order drawn) and its left and right edge.
    int int_Write_NumberNum = 0;
    QList<StrokeList> arr_Write_NumberGestures;
    QList<double> arr_Write_NumberMinX;
    QList<double> arr_Write_NumberMaxX;
    // Box of every point since the last reset; empty: max x below min x.
    double num_Cut_Min_X = 640;
    double num_Cut_Max_X = 0;
    double num_Cut_Min_Y = 0;
    double num_Cut_Max_Y = 0;
    // Box of the stroke being drawn.
    double num_Number_Min_X = 640;
    double num_Number_Max_X = 0;
    double num_Number_Min_Y = 0;
    double num_Number_Max_Y = 0;
    QImage bitmap_Answer_Picture;
    ClockTimer *timer_HandWriting_Waiting = nullptr;
    int int_HandWriting_Waiting = 0;
    ClockTimer *timer_ShowNextBtn_Waiting = nullptr;
    int int_ShowNextBtn_Waiting = 0;

    // Builds the surface, resets the pad, stretches mc_Back to the pad
    // height and turns pen input on.
    void FunShow();
    // Stops listening and waiting, and removes the surface.
    void FunRemove();
    void FunAssStart();
    void FunAssAnswer(const QString &answer);
    void FunChangeSize(int width);
    // The box of all recorded points with a 20-unit margin, cut from the
    // surface into a new picture that starts opaque white.
    void FunCutGesturesPicture();
    // Removes the ink and starts new, empty lists and boxes. A wait still
    // running is stopped and pen input turned on again: its strokes are
    // gone, so it must never report an answer.
    void FunRemoveGestures();

    // Whether the two extents share at least a tenth of the narrower one;
    // touching or zero-width extents never do.
    static bool FunJugeHasOverlap(double aLeft, double aRight, double bLeft, double bRight);

    // Pointer-down is listened for.
    virtual bool penInput() const { return m_pen.listening(); }

    // The touch handlers, public so that a test can write without a pointer.
    // Positions are in pad units.
    void HandWritingMouseDown(const QPointF &position);
    void HandWritingMouseMove(const QPointF &position);
    void HandWritingMouseUp();

protected:
    // Whether a new stroke may begin; a twin with its own input replaces it.
    virtual void setPenInput(bool on);

private:
    void stopWaits();
    void dropOpenStroke();
    void groupStroke(const QList<int> &points);
    void runCompletionRule();
    void onCompleteWaitEnded();
    void onNextButtonWaitEnded();
    void emptyCutBox();
    void emptyStrokeBox();

    QPointer<Ink> m_ink;         // the line of the open stroke
    bool m_writing = false;
    PenInput m_pen;
};
