#pragma once

#include <QString>

// The drill list's formulas, apart from the view: how a drill's name fits its
// row and where the list's content rests in its window. Positions are the
// content's top in the screen's units; `top` is the window's top.
namespace DrillListLayout {

constexpr double HeadHeight = 111;
constexpr double RowHeight = 91;
// The band a drill row centres its name in.
constexpr double NameBand = 90;
constexpr int NameSize = 28;

struct NameFit
{
    int size = NameSize;
    double height = 0; // of the field
    double y = 0;      // of the field in the row
};

// Up to two lines of a field `fieldWidth` wide: a name wider than two lines
// less 30 at size 28 shrinks in proportion, and the field is as high as the
// wrapped text plus 4, centred in the band.
NameFit FunFitName(const QString &name, double fieldWidth);

// First build: a saved offset (other than `noSaved`) is taken as it is;
// without one an open group's header shows one header height below the
// window's top, and a header at 0 (none open, the custom group or the first
// unit) leaves the content at the top.
double FunFirstPlace(double saved, double noSaved, double top, double openHeadY);
// Rebuild after a header tap: when a group above the tapped one closed, the
// content moves down so that the tapped header stays where it was.
double FunTapPlace(double current, bool groupOpen, double openHeadY, double tappedHeadY);
// The content kept inside the window: never below its top, never scrolled
// past its bottom, at the top when it fits.
double FunKeepInside(double y, double top, double contentHeight, double windowHeight);

} // namespace DrillListLayout
