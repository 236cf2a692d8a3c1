#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class Face_Tips;
class MovieClip;
class Net_LL_ChooseBook;

// The textbook chooser ("ll_ChooseBook"), laid by the hub over itself. It
// reports "FunExit" when left without a new choice (back key, back arrow,
// the chosen book's row) and "FunChooseOver" once another book's study list
// is in the model; the owner removes it on either.
//
// The list: the books of class flag 0 or 2, the note mc_Tips, the class
// heading mc_ClassTitle, then the books of class flag 1. Other flags list a
// book nowhere, but still make the heading show.
class Face_LL_ChooseBook : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 101;
    // The note's and the heading's heights as the symbol draws them.
    static constexpr double TipsHeight = 100;
    static constexpr double ClassTitleHeight = 80;

    explicit Face_LL_ChooseBook(DisplayObject *parent = nullptr);

    // 1 opened because no book is chosen, 2 opened by "换书".
    int int_Enter_Type = 1;

    // The rows by book place; null for a book listed nowhere.
    QList<QPointer<MovieClip>> arr_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<DisplayObject> sprite_ChooseBook;
    QPointer<Face_Tips> sprite_Failure_Tips;
    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;

    // Call once the overlay is in its owner's tree.
    void FunShow(int enterType);
    void FunRemove();

private:
    void FunRegisterExitKey();
    void FunShowList();
    void FunPlaceList();
    void FunRowTap(int book);
    void FunChooseFailed();
    void FunCloseTips();

    QPointer<Net_LL_ChooseBook> m_sending;
};
