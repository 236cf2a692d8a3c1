#pragma once

#include "Platform/DisplayObject.h"

#include <QPointer>
#include <QString>

class MovieClip;
class SimpleButton;
class TextField;

// What a top bar shows. leftbtntype is one of the three codes below. ""
// means no title or no right button.
struct TopBarOptions
{
    static constexpr int NoLeftButton = 0;
    // The exit icon of the hub screens; never shown on iOS.
    static constexpr int ExitIcon = 1;
    static constexpr int BackArrow = 2;

    QString titlename;
    int leftbtntype = NoLeftButton;
    QString rightbtnname;
};

// A screen's top bar ("public_Top"): a title fitted to the bar, an optional
// icon button on the left and an optional text button on the right. Presses
// raise "FunLeftBtn" and "FunRightBtn"; the owning screen decides what they
// do. The owner adds the bar to its view and places it.
class Face_Top : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_Top(DisplayObject *parent = nullptr);

    QString str_Title_Name;
    int int_Left_BtnType = 0;
    QString str_Right_BtnName;
    QPointer<DisplayObject> sprite_Top;

    void FunShow(const TopBarOptions &options);
    void FunChangeTitleName(const QString &title);
    // "" hides the right button; a caption shows it.
    void FunChangeRightBtn(const QString &caption);
    void FunRemove();

private:
    TextField *titleField() const;
    MovieClip *exitIcon() const;
    SimpleButton *exitArea() const;
    MovieClip *rightButton() const;
    void fitTitle();
    void showRightButton();
    void showRightFrame(int frame);
};
