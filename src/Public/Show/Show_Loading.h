#pragma once

#include <QPointer>
#include <QString>

class DisplayObject;

// The loading overlay: one per shell, shown above everything, shielding the
// screens below from touches. Not counted: one removal ends any number of shows.
class Show_Loading
{
public:
    static QPointer<DisplayObject> sprite_Loading;

    // Readies the shell's overlay, built from "public_Loading" when first
    // shown; until then sprite_Loading is null.
    static void FunInit(double showHeight);
    static void FunShow(const QString &caption);
    static void FunRemove();
    static bool isShown();
    static QString caption();
};
