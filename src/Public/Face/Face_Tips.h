#pragma once

#include "Platform/DisplayObject.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class MovieClip;

// What a tip dialog shows: the message, the number of buttons (more than two
// count as two) and their captions, the first for button 0.
struct TipsOptions
{
    QString tips;
    int btnnum = 0;
    QStringList btnname;
};

// The modal message box: a message and up to two buttons on a panel centred
// over a shield covering the canvas ("public_Tips"). It only reports:
// "FunBtn" with the pressed index in int_Choose_Btn, or "FunExit" for the
// back key. The owner closes it: detaches its listeners, calls FunRemove(),
// takes it out of its view and registers its own back-key handler again.
class Face_Tips : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_Tips(DisplayObject *parent = nullptr);

    // Index of the button pressed last; -1 until one is pressed.
    int int_Choose_Btn = -1;
    QString str_Tips;
    int int_Btn_Num = 0;
    QStringList arr_Btn_Name;
    QPointer<DisplayObject> sprite_Tips;

    // Builds and lays out the dialog and takes the back key.
    void FunShow(const TipsOptions &options);
    // Detaches the buttons and takes the symbol out; the back key stays with
    // the dialog until the owner registers its own handler.
    void FunRemove();

private:
    MovieClip *button(int index) const;
    void showButtonFrame(MovieClip *clip, int frame);
};
