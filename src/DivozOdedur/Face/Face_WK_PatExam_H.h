#pragma once

#include "DivozOdedur/Face/RedoScreen.h"

// The landscape redo screen ("wk_PatExam"): the picture turned a quarter
// turn, its own leave and turn buttons, and the delete confirmation in the
// symbol (mc_Tips).
class Face_WK_PatExam_H : public RedoScreen
{
    Q_OBJECT
public:
    static constexpr double PictureLeft = 140;
    static constexpr double PictureTop = 20;
    static constexpr double PictureWidth = 410;
    static constexpr double PictureLess = 40; // the box is the screen less this high
    static constexpr double MarkAboveBottom = 100;

    explicit Face_WK_PatExam_H(DisplayObject *parent = nullptr);

protected:
    void buildFace() override;
    void layOut() override;
    void showTitle(const QString &title) override;
    QRectF pictureBox() const override;
    bool turnsPicture() const override { return true; }
    void openDeleteConfirm() override;
    void closeDeleteConfirm() override;
    bool deleteConfirmOpen() const override;
};
