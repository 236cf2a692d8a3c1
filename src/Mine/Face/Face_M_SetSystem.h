#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class MovieClip;

// The sound settings ("m_SetSystem"): one toggle per switch of Var_Basic
// (1 on, 2 off). A tap flips its switch, plays the toggle over to the other
// side and writes the settings file. "FunExit" from the back arrow and the
// back key.
class Face_M_SetSystem : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int FrameOff = 1;
    static constexpr int FrameTurningOn = 2;
    static constexpr int FrameOn = 6;
    static constexpr int FrameTurningOff = 7;

    explicit Face_M_SetSystem(DisplayObject *parent = nullptr);

    // The toggles, in the order of the switches: sound, background sound,
    // answer tips.
    QList<QPointer<MovieClip>> arr_Toggle;

    void FunShow();
    void FunRemove();

    // The switch of the toggle at that index, flipped and saved.
    void FunToggle(int index);

private:
    static int &switchAt(int index);
};
