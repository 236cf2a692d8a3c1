#pragma once

#include "DivozOdedur/Face/CropGeometry.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>

class Bitmap;
class Face_Tips;
class MovieClip;
struct Event;

// The crop screen ("wk_PictureHandle_S"): waits under "加载图片..." for the
// photograph, then turns, zooms, pans and greys it and keeps one crop box
// over it; "next" cuts the boxed region at the photograph's resolution.
// Dispatches "FunFinish" (bitmap_Cut holds the cut), "FunExit" and
// "FunHandleExam" (the registration batch filled from the pending pictures).
class Face_WK_PictureHandle_S : public SymbolScreen
{
    Q_OBJECT
public:
    static inline const QString Question = QStringLiteral("你可以对刚才拍摄的错题添加说明、题型和答案等");

    explicit Face_WK_PictureHandle_S(DisplayObject *parent = nullptr);
    ~Face_WK_PictureHandle_S() override;

    QImage bitmap_Cut;
    QImage bitmap_Picture1;
    QImage bitmap_Picture2;
    QPointer<Face_Tips> sprite_HandleTips;

    void FunShow();
    // The two decoded copies of one photograph.
    void FunShowOriginalPicture(const QImage &copy1, const QImage &copy2);
    void FunRemove();

    // The back action: leaves, or asks about the pending pictures first.
    void FunExit();

    const CropGeometry &geometry() const { return m_geometry; }
    double knobX() const { return num_Slider_X; }

private:
    enum class Drag { None, Box, Handle, Knob };

    void wire();
    void FunShowPicture();
    void FunShowCut();
    void FunPictureChangeBtn();
    void NextBtn();
    void turn(bool right);
    void zoom(double sx, double sy);
    void FunShowHandleTips();
    void closeHandleTips();
    void fillBatch();

    void startDrag(Drag kind, int handle, const Event &event, QPointF from, const QRectF &range);
    void onDragMove(const Event &event);
    void onDragEnd(const Event &event);
    void dragTo(QPointF pos, bool release);
    void stopDrag();
    QPointF symbolPoint(const Event &event) const;

    CropGeometry m_geometry;
    double num_Slider_X = CropGrey::KnobStart;
    bool m_ready = false;
    bool m_removed = false;
    QPointer<Bitmap> m_copy1;
    QPointer<Bitmap> m_copy2;
    QPointer<MovieClip> m_knob;

    Drag m_drag = Drag::None;
    int m_dragHandle = 0;
    int m_dragPointer = -1;
    QPointF m_dragFinger; // where the finger went down, in the symbol's units
    QPointF m_dragFrom;   // where the dragged part stood then
    QRectF m_dragRange;
    QPointer<DisplayObject> m_dragRoot;
    int m_moveListener = 0;
    int m_upListener = 0;
    QMetaObject::Connection m_pinch;
};
