#pragma once

#include "Public/Face/SwipeRowsScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Face_M_ChangeUserName;
class Face_Tips;
class MovieClip;
class SimpleButton;

// The hub ("face_Main"): the avatar, the subscribed exercises as a scrolling
// list of rows ("face_Exercise_Item"), the three study-area buttons and the
// tab bar. A tap on a row opens its exercise; a swipe to the left reveals the
// row's delete button ("face_Exercise_Delete"), which removes the exercise
// after a confirmation. Over the view it shows, when due, the advice to
// change a generated user name with the form it leads to, the update prompt
// and the exit dialog.
//
// It opens nothing itself: "FunShowExercise" (Exercise_Now set),
// "FunShowAddExercise", "FunShowMathCount", "FunShowDivozOdedur",
// "FunShowLanguageListen", "FunShowClass" and "FunShowMine" go to the
// controller. Only the list's position outlives the view, in HP_Show_Y.
class Face_HomePage : public SwipeRowsScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 121;
    static constexpr double DeleteWidth = 120;
    static constexpr double TabBarHeight = 124;

    explicit Face_HomePage(DisplayObject *parent = nullptr);

    // The exercise being removed.
    int int_Delete_Num = -1;
    double num_ShowDetail_Height = 0;   // the list: RowHeight per row
    double num_ShowMask_Height = 0;     // its window

    // Rows and delete buttons by the exercise's position in Var_HomePage.
    QList<QPointer<MovieClip>> arr_Exercise_Movie;
    QList<QPointer<SimpleButton>> arr_Delete_Movie;
    QPointer<DisplayObject> sprite_HomePage;
    QPointer<Face_Tips> sprite_Exit_Tips;
    QPointer<Face_Tips> sprite_Delete_Tips;
    QPointer<Face_Tips> sprite_Failure_Tips;
    QPointer<Face_Tips> sprite_Change_Tips;
    QPointer<Face_Tips> sprite_Update_Tips;
    QPointer<Face_M_ChangeUserName> sprite_ChangeUserName;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // Whether the installed version is to be updated: the whole numbers
    // before the first "V" compared, a text without one counting 0; an empty
    // newest version never asks.
    static bool FunNeedUpdate(const QString &installed, const QString &newest);
    // Positions of the first count exercises in display order: badge 1, then
    // badge 2, then all others (unmarked), each in list order.
    static QList<int> FunRowOrder(const QList<int> &badges, int count);

private:
    void FunLayout();
    void FunShowList();
    void FunRemoveList();
    void FunListenAreas();

    // Rows by the exercise's position; a tap opens the exercise.
    int FunRowIndex(const DisplayObject *row) const override;
    MovieClip *FunRowAt(int index) const override;
    void FunRowTapped(int index) override;

    void FunCloseTips(QPointer<Face_Tips> &tips);
    void FunRegisterExitKey();
    void FunShowExitTips();
    void FunShowDeleteTips(int index);
    void FunDeleteExercise();
    void FunDeleteSucceeded(int id, int sys);
    void FunDeleteFailed();
    void FunShowChangeTips();
    void FunShowChangeUserName();
    void FunCloseChangeUserName();
    void FunShowUpdateTips();
    void FunOpenUpdateAddress();
};
