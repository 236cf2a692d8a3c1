/*
 * Shows the practices of all units as one scrolling list with wins, losses and best score, and
 * lets the user switch the kind of match and pick a practice. FunShow() builds the screen and
 * calls FunShowList(), which stacks the rows from FunMakeRow() and sets up scrolling. The data,
 * the kind of match, the picked practice and the list's place live in Var_MathCount, so they
 * outlast the screen. FunRemove() stores that place and the next FunShowList() starts from it.
 */
#include "MathCount/Face/Face_MC_Against.h"

#include "MathCount/Face/DrillListLayout.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
using V = Var_MathCount;
namespace L = DrillListLayout;

constexpr int LocalDuel = 1;
constexpr int RecordedMatch = 2;

int unitCount()
{
    // The stated number is held to the names present, and a negative one counts as none, so the
    // loops over units never run past the names.
    return std::clamp<qsizetype>(V::MC_Mold_Num, 0, V::MC_Mold_Practice_Name.size());
}

int practiceCount(int unit)
{
    return std::clamp<qsizetype>(V::MC_Mold_Practice_Num.value(unit), 0, V::MC_Mold_Practice_Name.value(unit).size());
}

int valueAt(const QList<QList<int>> &lists, int unit, int practice)
{
    // A missing unit or practice reads as 0, so lists shorter than the names still give a row its
    // numbers.
    return lists.value(unit).value(practice);
}
} // namespace

Face_MC_Against::Face_MC_Against(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// A score shows only once a match has been counted: 3 wins, 1 loss and a best of 85 give "85",
// while no wins and no losses give an empty text whatever the best is.
QString Face_MC_Against::FunScoreText(int wins, int losses, int bestScore)
{
    if ((wins == 0 && losses == 0) || bestScore == 0)
        return QString();
    return QString::number(bestScore);
}

void Face_MC_Against::FunShow()
{
    sprite_Against = buildScreen(QStringLiteral("mc_Against"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    if (DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask")))
        backMask->setHeight(Var_Basic::Screen_Show_Height);
    showTopBar({QStringLiteral("口算对战"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });

    movie_DoDetail = part<MovieClip>(QStringLiteral("mc_Explanation.mc_Do_Detail"));
    if (MovieClip *kind = movie_DoDetail) {
        // The kind of match doubles as the frame number, here and in FunChangeType().
        kind->gotoAndStop(V::MC_AgainstType);
        kind->setMouseChildren(false);
        kind->addEventListener(EventType::Click, [this](Event &) { FunChangeType(); }, this);
        if (DisplayObject *pressed = part(QStringLiteral("mc_Explanation.mc_Do_Detail.mc_Press"))) {
            kind->addEventListener(EventType::PressStart, [pressed](Event &) { pressed->setVisible(true); }, this);
            kind->addEventListener(EventType::PressEnd, [pressed](Event &) { pressed->setVisible(false); }, this);
        }
    }
    if (DisplayObject *clip = list())
        clip->setMask(window());
    FunShowList();
}

void Face_MC_Against::FunRemove()
{
    if (!sprite_Against)
        return;
    // Read while the list still exists; after takeDownScreen() there would be no clip to ask.
    if (DisplayObject *clip = list())
        V::MC_AgainstShow_Y = clip->y();
    if (movie_DoDetail)
        movie_DoDetail->removeEventListeners(this);
    ViewKit::FunTakeDownAll(arr_Practice_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
    sprite_Against = nullptr;
    movie_DoDetail = nullptr;
}

void Face_MC_Against::FunShowList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    double y = 0;
    const int units = unitCount();
    for (int u = 0; u < units; ++u) {
        const int practices = practiceCount(u);
        // The place moves on even when no row could be made, so the rows after it keep their
        // positions.
        for (int p = 0; p < practices; ++p, y += RowHeight) {
            if (MovieClip *row = FunMakeRow(u, p, y))
                arr_Practice_Movie.append(row);
        }
    }
    num_ShowDetail_Height = y;
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    // The window reaches from its top to the bottom of the screen: a screen 960 high with the
    // window at 200 leaves 760. A window starting below the screen gets 0, not a negative height.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
    frame->setHeight(num_ShowMask_Height);
    const double top = frame->y();
    // NoShowY marks that no place was stored, and the list then starts at the window's top.
    const double at = V::MC_AgainstShow_Y != V::NoShowY ? V::MC_AgainstShow_Y : top;
    clip->setY(Ass_Move::FunListPlace(at, top, num_ShowDetail_Height, num_ShowMask_Height));
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Against, QPointF(clip->x(), top), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

MovieClip *Face_MC_Against::FunMakeRow(int unit, int practice, double y)
{
    DisplayObject *clip = list();
    auto *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("mc_Against_Item"));
    if (!clip || !row)
        return row;
    row->setPos(0, y);
    row->gotoAndStop(1);
    row->setMouseChildren(false);
    // Hovering and pressing share frame 2, and either one ending returns the row to frame 1.
    for (const QString &type : {EventType::PointerOver, EventType::PressStart})
        row->addEventListener(type, [row](Event &) { row->gotoAndStop(2); }, this);
    for (const QString &type : {EventType::PointerOut, EventType::PressEnd})
        row->addEventListener(type, [row](Event &) { row->gotoAndStop(1); }, this);
    // Unit and practice are captured by value, so a tap reports the indexes this row was made
    // with.
    row->addEventListener(EventType::Click, [this, unit, practice](Event &) { FunTapPractice(unit, practice); },
                          this);
    clip->addChild(row);

    const QString name = V::MC_Mold_Practice_Name.value(unit).value(practice);
    if (auto *field = row->child<TextField>(QStringLiteral("txt_Name"))) {
        // The fit is worked out from the field's width first; size, height and y then go in
        // together, since the height and y belong to that size.
        const L::NameFit fit = L::FunFitName(name, field->fieldWidth());
        field->setFontSize(fit.size);
        field->setFieldSize(field->fieldWidth(), fit.height);
        field->setY(fit.y);
        Ass_Text::FunAss(field, name);
    }
    const int wins = valueAt(V::MC_Mold_Practice_VSWinNum, unit, practice);
    const int losses = valueAt(V::MC_Mold_Practice_VSLoseNum, unit, practice);
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Win")), QString::number(wins));
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Lose")), QString::number(losses));
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Score")),
                     FunScoreText(wins, losses, valueAt(V::MC_Mold_Practice_VSBestScore, unit, practice)));
    return row;
}

void Face_MC_Against::FunChangeType()
{
    // Any value other than LocalDuel turns into LocalDuel, so the switch always ends on one of the
    // two kinds.
    V::MC_AgainstType = V::MC_AgainstType == LocalDuel ? RecordedMatch : LocalDuel;
    if (movie_DoDetail)
        movie_DoDetail->gotoAndStop(V::MC_AgainstType);
}

void Face_MC_Against::FunTapPractice(int unit, int practice)
{
    // Both indexes are stored before the event goes out, because the event itself does not carry
    // them.
    V::MC_NowShow_Mold = unit;
    V::MC_NowShow_Practice = practice;
    dispatchEvent(FaceEvent::FunDoPractice);
}
