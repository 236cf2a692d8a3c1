#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

class Ass_Move;
class Face_HP_AddCustom;
class MovieClip;

// The exercise detail ("face_Exercise_Detail") of the open exercise
// (Exercise_Now): its custom lists, then its groups, as a scrolling list of
// tiles ("face_Exercise_Detail_Item"), the wrong-question panel with its redo
// button and, for the homophone and words exercises, the answer-mode switch.
// Its top bar's "添加" lays the new-list form over it.
//
// It opens nothing itself: "FunExit", "FunDoExam" (Exercise_List_NowDo set),
// "FunShowCustom" (Exercise_AddList_NowDo set) and "FunDoWrongExam" go to the
// controller. The list's position outlives the view, per exercise, in
// HP_Exercise_ShowY.
class Face_HP_Exercise_Detail : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double TileHeight = 91;
    static constexpr double TipsGap = 50;
    static constexpr double RateLength = 270;
    // Frames of the answer-mode switch.
    static constexpr int ChooseRest = 1;
    static constexpr int ChooseToWrite = 2;
    static constexpr int WriteRest = 6;
    static constexpr int WriteToChoose = 7;

    explicit Face_HP_Exercise_Detail(DisplayObject *parent = nullptr);

    // The bar of a poem group: 270 x passed / total, kept within the bar; a
    // group without questions shows it empty.
    static double FunRateLength(int passed, int total);

    // The exercise shown, whose entry keeps the list's position.
    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    double num_ShowDetail_Height = 0;   // the list: TileHeight per tile
    double num_ShowMask_Height = 0;     // its window

    // Tiles by position in the custom-list and in the group arrays.
    QList<QPointer<MovieClip>> arr_AddList_Movie;
    QList<QPointer<MovieClip>> arr_List_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<DisplayObject> sprite_Detail;
    QPointer<Face_HP_AddCustom> sprite_AddCustom;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    MovieClip *switchClip() const;

private:
    void FunRegisterExitKey();
    void FunLayout();
    void FunShowList();
    void FunRemoveList();
    void FunPlaceList(double y);
    MovieClip *FunMakeTile(int normalFrame, int index);
    void FunFillCustomTile(MovieClip *tile, int k);
    void FunFillGroupTile(MovieClip *tile, int i, bool poem);
    void FunWrongTap();
    void FunSwitchTap();
    void FunPlaySwitch(int from, int rest);
    void FunStopSwitch();
    void FunShowAddCustom();
    void FunCloseAddCustom(bool made);

    int m_switchListener = 0;
};
