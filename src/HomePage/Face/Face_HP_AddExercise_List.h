#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class Face_HP_AddExercise;
class Face_Tips;
class MovieClip;

// The catalogue ("face_AddExercise_List"): the exercises that can still be
// subscribed, one row ("face_Exercise_Item", badge hidden) per catalogue
// entry in a drag-scrolled list with a note below the last row. A tap on a
// row opens the subscription popup; its confirmation subscribes the
// exercise under the loading overlay, moves it to the front of the
// subscribed list and dispatches "FunExit", as do the back key and the top
// bar's back arrow. A failed subscription shows a tip and changes nothing.
class Face_HP_AddExercise_List : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 121;
    static constexpr double TipsHeight = 120;

    explicit Face_HP_AddExercise_List(DisplayObject *parent = nullptr);

    double num_ShowDetail_Height = 0;   // rows and the note
    double num_ShowMask_Height = 0;     // the visible part of the list

    // Rows by catalogue position.
    QList<QPointer<MovieClip>> arr_Exercise_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<DisplayObject> sprite_AddExercise_List;
    QPointer<Face_HP_AddExercise> sprite_AddExercise;
    QPointer<Face_Tips> sprite_Failure_Tips;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();


private:
    void FunShowList();
    void FunRemoveList();
    void FunRegisterExitKey();
    void FunExit();

    void FunShowAddExercise(int index);
    void FunRemoveAddExercise();
    void FunAddExercise();
    void FunAddExerciseFailed();
    void FunCloseFailureTips();
};
