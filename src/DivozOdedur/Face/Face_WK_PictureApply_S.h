#pragma once

#include "DivozOdedur/PictureApplyPlace.h"
#include "Public/Face/SymbolScreen.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>

#include <functional>

class Bitmap;
class Face_Tips;
class Face_WK_HandWriting_S;
class MovieClip;

// The white-out screen ("wk_PictureApply_S", "遮除答案") over one cut-out
// picture: the pen layer paints the written answer out, the hand moves the
// picture and the pinch zooms it. Each way forward saves the picture among
// the pending pictures (once, then overwriting its entry) and dispatches
// "FunContinue", "FunContinueOld", "FunHandleExam" (the registration batch
// filled) or "FunExit"; the back action withdraws the saved picture and
// dispatches "FunContinueOld".
class Face_WK_PictureApply_S : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double num_PenSize_Min = 5;
    static constexpr double num_PenSize_Max = 20;
    static constexpr double PenSizeAtStart = 12.5;
    // The knob's track.
    static constexpr double SliderLength = 108;
    static constexpr double ActionsAboveBottom = 75;
    static constexpr double ToolsAboveBottom = 180;
    // Set explicitly: Qt's encoder defaults to 75.
    static constexpr int JpegQuality = 80;

    explicit Face_WK_PictureApply_S(DisplayObject *parent = nullptr);

    QImage bitmap_Picture;
    QByteArray bytearray_Picture;
    // 1 once the picture is among the pending pictures (the last one).
    int int_HasAss_Pat = 0;
    PictureApplyPlace place;
    double num_PenSize_Now = PenSizeAtStart;
    QPointer<Face_WK_HandWriting_S> sprite_HandWriting;
    QPointer<Face_Tips> sprite_HandleTips;

    void FunShow(const QImage &picture);
    void FunRemove();

    // The back action of the back key and the top bar's arrow.
    void FunExit();
    // One pinch step.
    void PictureZoomHandler(double sx, double sy);
    // Saves the picture among the pending pictures by the counting rule.
    void FunSave();

private:
    void wireTools();
    void wireActions();
    void wireKnob();
    void wireHand();
    void setMode(int mode);
    void showPlace();
    void openQuestion();
    void closeQuestion();
    void answerQuestion();
    void fillBatch();
    // Follows one pointer's moves and release on the whole stage.
    void follow(const Event &press, std::function<void(const QPointF &)> moved, std::function<void()> released);
    // Ends the drag as its release does.
    void endFollowing();
    void stopFollowing();

    QPointer<DisplayObject> m_area;      // mc_ShowPicture
    QPointer<DisplayObject> m_scaled;    // the picture's container, scaled to the shown size
    QPointer<MovieClip> m_handBtn;
    QPointer<MovieClip> m_penBtn;
    QPointer<MovieClip> m_knob;
    QPointer<DisplayObject> m_root;
    std::function<void()> m_released;
    int m_pointerId = 0;
    int m_moveListener = 0;
    int m_releaseListener = 0;
    bool m_shown = false;
    bool m_removed = false;
};
