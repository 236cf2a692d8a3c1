#pragma once

#include "DivozOdedur/Face/RedoScreen.h"
#include "Public/Face/Face_Tips.h"

// The portrait redo screen ("wk_PatExam_S") under a top bar whose right
// button "横屏" asks for the landscape screen; a tip dialog confirms a
// deletion.
class Face_WK_PatExam_S : public RedoScreen
{
    Q_OBJECT
public:
    static constexpr double PanelsAboveBottom = 180;
    static constexpr double PictureLeft = 20;
    static constexpr double PictureTop = 100;
    static constexpr double PictureWidth = 600;
    static constexpr double PictureHeight = 260;

    explicit Face_WK_PatExam_S(DisplayObject *parent = nullptr);

    QPointer<Face_Tips> sprite_DeleteTips;

protected:
    void buildFace() override;
    void layOut() override;
    void showTitle(const QString &title) override;
    QRectF pictureBox() const override;
    bool turnsPicture() const override { return false; }
    void openDeleteConfirm() override;
    void closeDeleteConfirm() override;
    bool deleteConfirmOpen() const override { return sprite_DeleteTips; }
};
