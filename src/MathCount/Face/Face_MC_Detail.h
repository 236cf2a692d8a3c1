#pragma once

#include "Public/Face/SwipeRowsScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Face_Tips;
class MovieClip;
class SimpleButton;

// The drill list ("mc_Detail"): the custom drills as one group and the
// textbook's units as further groups, one of them open at a time (the open
// group lives in MC_NowOpen and on the service). A custom row swiped to the
// left uncovers its delete button.
//
// It opens no screen itself: "FunDoPractice" (MC_NowShow_Mold and
// MC_NowShow_Practice set), "FunDoCustom" (MC_NowShow_Custom set),
// "FunAddCustom", "FunShowAgainst" and "FunExit" go to the controller. The
// list's position outlives the view in MC_NowShow_Y.
class Face_MC_Detail : public SwipeRowsScreen
{
    Q_OBJECT
public:
    static constexpr double DeleteX = 540;
    static constexpr double OpenX = -100;
    static constexpr int Closed = 1;
    static constexpr int Open = 2;

    explicit Face_MC_Detail(DisplayObject *parent = nullptr);

    // The custom drill whose deletion is being asked for.
    int int_Delete_Num = -1;

    // Content and window heights of the current build.
    double num_ShowDetail_Height = 0;
    double num_ShowMask_Height = 0;
    // List y of the open group's header (0 when none is open) and of the
    // header last tapped, as it stood before the tap (-1 none).
    double num_OpenHead_Y = 0;
    double num_TapHead_Y = -1;

    QPointer<DisplayObject> sprite_Detail;
    QPointer<MovieClip> movie_CustomHead;
    // The rows of the current build; null when not shown.
    QList<QPointer<MovieClip>> arr_Mold_Movie;      // unit headers, by unit
    QList<QPointer<MovieClip>> arr_Practice_Movie;  // the open unit's drill types
    QList<QPointer<MovieClip>> arr_Custom_Movie;    // by custom drill
    QList<QPointer<SimpleButton>> arr_Delete_Movie; // by custom drill

    QPointer<Face_Tips> sprite_Delete_Tips;
    QPointer<Face_Tips> sprite_Tips;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    SimpleButton *againstButton() const;

private:
    enum class Place { FirstShow, HeaderTap, KeepPlace };

    void FunRegisterExitKey();
    void FunShowList(Place place);
    void FunRemoveList();
    void FunPlaceList(Place place);
    MovieClip *FunMakeRow(const QString &symbol, double y);
    void FunFillDrill(MovieClip *row, const QString &name, int times, int rate);
    void FunTapHead(double headY, int group);
    void FunTapPractice(int unit, int practice);

    MovieClip *FunRowAt(int index) const override;
    void FunRowTapped(int index) override;

    void FunCloseTips(QPointer<Face_Tips> &tips);
    void FunShowTips(const QString &text);
    void FunShowDeleteTips(int index);
    void FunDeleteCustom();
    void FunDeleteSucceeded(int id);

    // All rows of the current build, for the take-down.
    QList<QPointer<DisplayObject>> m_rows;
};
