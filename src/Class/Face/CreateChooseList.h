#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Ass_Move;
class MovieClip;

// What the wizard's five choice lists share ("c_Create_Choose"): the top bar
// with the back arrow, one row ("c_Create_Choose_Item") per entry in list
// order, drag scrolling when the rows overflow, and on the school and class
// lists a create button above the bottom. "FunExit" from the back arrow and
// the back key; "FunCreate" from the create button; a tapped row sets
// int_Choose_Num and, unless a list acts on it itself, dispatches "FunNext".
class CreateChooseList : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 101;
    // The create button's top above the screen's bottom, and the height the
    // rows leave free for it.
    static constexpr double ButtonRise = 150;
    static constexpr double ButtonClearance = 190;

    int int_Choose_Num = -1;
    QList<QPointer<MovieClip>> arr_Movie;
    QPointer<MovieClip> sprite_CreateBtn;
    QPointer<Ass_Move> move_Detail;
    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;

    void FunRemove();

protected:
    explicit CreateChooseList(DisplayObject *parent = nullptr);

    // Shows the list: `names` one row each; no create button when
    // createCaption is empty.
    void FunShowList(const QString &title, const QStringList &names, const QString &createCaption = {});
    // The first `count` names of a list, a short array padded with blanks.
    static QStringList FunNames(const QStringList &names, int count);
    void FunRegisterExitKey();
    // A row was tapped.
    virtual void FunChooseRow(int index);
    // Runs first in FunRemove(), while the list is still up.
    virtual void FunRemoving() {}
};
