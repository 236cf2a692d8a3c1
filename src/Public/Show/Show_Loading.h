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

    // Builds the shell's overlay from "public_Loading" (not shown yet).
    static void FunInit(double showHeight);
    static void FunShow(const QString &caption);
    static void FunRemove();
    static bool isShown();
    static QString caption();
};
