#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

class Ass_Move;
class Face_Tips;
class MovieClip;

// The custom list screen ("face_Exercise_Custom"): the questions of the open
// exercise's custom list k (Exercise_AddList_NowDo when it shows) as a grid
// of tiles ("face_Exercise_Custom_Btn") with an add tile after the last one,
// the passed and total counts, a start button and, in edit mode, delete marks
// and a button that deletes the whole list. In edit mode a tap on a tile
// deletes that question at once, and a tile shows its "mc_Press" while held;
// a touch that drags the grid never deletes.
//
// It opens nothing itself: "FunExit" (back key, back arrow, or the list was
// deleted), "FunDoExam" (start, only with questions) and "FunAddExam" (add
// tile) go to the controller.
class Face_HP_Exercise_Custom : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 80;
    static constexpr double GridMargin = 25;
    static constexpr double TileGap = 10;
    static constexpr double StartFromBottom = 140;
    static constexpr double DeleteFromBottom = 250;
    static constexpr double WindowFromBottom = 170;
    static constexpr double EditWindowFromBottom = 280;

    explicit Face_HP_Exercise_Custom(DisplayObject *parent = nullptr);

    // The grid: tiles per row by exercise type (3 for idioms), their width,
    // the place of slot i and the height of the content holding num
    // questions and the add tile.
    static int FunRowNum(int type);
    static double FunTileWidth(int rowNum);
    static QPointF FunTilePlace(int index, int rowNum);
    static double FunContentHeight(int num, int rowNum);

    int int_List_Num = 0;   // k, for the life of the view
    int int_Edit = 0;       // 1 in edit mode
    int int_Row_Num = 4;
    double num_Tile_Width = 140;
    double num_ShowDetail_Height = 0;   // the grid's content
    double num_ShowMask_Height = 0;     // its window

    // Tiles by question index.
    QList<QPointer<MovieClip>> arr_Exam_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<DisplayObject> sprite_Custom;
    QPointer<Face_Tips> sprite_Delete_Tips;
    QPointer<Face_Tips> sprite_Failure_Tips;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    MovieClip *addTile() const;
    MovieClip *startButton() const;
    MovieClip *deleteButton() const;

private:
    int total() const;
    void FunFillOpenList();
    void FunShowCounts();
    void FunShowList();
    void FunRemoveList();
    void FunSetTile(MovieClip *tile, int index);
    void FunShowTilePress(MovieClip *tile, bool held);
    void FunSetAddTile(int frame);
    void FunFitTouchArea(DisplayObject *tile) const;
    void FunSetButton(MovieClip *button, int frame);
    void FunChangeEdit();
    void FunStartTap();

    void FunTilePress(MovieClip *tile, const Event &event);
    void FunTileTap(MovieClip *tile);
    void FunWatchMove(const Event &event);
    void FunStopWatching();

    void FunDeleteExam(int index);
    void FunDeleteExamSucceeded(int examId);
    void FunDeleteFailed();
    void FunShowDeleteTips();
    void FunDeleteCustom();

    void FunCloseTips(QPointer<Face_Tips> &tips);
    void FunRegisterExitKey();

    // The tile pressed in edit mode and whether the grid moved under it since.
    QPointer<MovieClip> m_pressTile;
    QPointer<DisplayObject> m_watchRoot;
    int m_pointerId = -1;
    int m_moveListener = 0;
    int m_upListener = 0;
    double m_pressListY = 0;
    bool m_dragged = false;
};
