#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class MovieClip;

// What the owner of a chooser passes: the title, the current entry (-1 for
// none), the number of rows, the row texts and the screen height.
struct ChooseOptions
{
    QString title;
    int now = -1;
    int num = 0;
    QStringList name;
    double showheight = 0;
};

// The full-screen one-of-many list ("public_Choose", rows "public_Choose_Row",
// 101 units high, on frame 2 while held). It answers with the one event "FunExit", on a tap on a row
// (int_Now set to that row first), on the back arrow and on the back key
// (int_Now unchanged), so a dismissal answers the entry it was opened with.
// The owner stops listening, calls FunRemove(), takes the chooser off its
// view, registers its own back-key handler again and reads int_Now.
class Face_Choose : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 101;

    explicit Face_Choose(DisplayObject *parent = nullptr);

    int int_Now = -1;
    QString str_Title;
    int int_Num = 0;
    QStringList arr_Name;
    double num_Show_Height = 0;
    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;
    QList<QPointer<MovieClip>> arr_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<DisplayObject> sprite_Choose;

    // Builds the chooser and takes the back key.
    void FunShow(const ChooseOptions &options);
    // Takes everything down; the back key stays until the owner takes it.
    void FunRemove();

private:
    void placeList();
    void onRowTap(MovieClip *row);
};
