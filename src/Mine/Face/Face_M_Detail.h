#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class Face_M_Feedback;
class Face_Tips;
class MovieClip;

// The personal area's dashboard ("m_Detail"): avatar, nickname and grade, the
// feedback button with its unread badge, the three statistics buttons and a
// tile per subscribed exercise ("m_Detail_Item") in rows of three, scrolling
// between the header and the tab bar. Each build loads the feedback thread
// silently for the badge; the feedback button opens the thread over the
// dashboard; the back key and the top bar's exit icon ask to quit.
//
// It opens no screen itself: "FunShowSet", "FunShowSetInformation",
// "FunShowSetGrade", the four statistics events (a tile sets M_Exercise_Now
// first), "FunShowClass" and "FunShowHomePage" go to the controller.
class Face_M_Detail : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ButtonsHeight = 229;
    static constexpr double TileWidth = 213;
    static constexpr double TileHeight = 199;
    static constexpr int TilesPerRow = 3;
    static constexpr double TabBarHeight = 124;

    explicit Face_M_Detail(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // Tiles by the exercise's index.
    QList<QPointer<MovieClip>> arr_Exercise_Movie;
    QPointer<Ass_Move> move_Detail;
    double num_ShowDetail_Height = 0; // the content
    double num_ShowMask_Height = 0;   // its window
    QPointer<Face_M_Feedback> sprite_Feedback;
    QPointer<Face_Tips> sprite_Exit_Tips;

    // The grades' names in grade order, each grade's upper semester first:
    // index grade id * 2 + semester - 1.
    static const QStringList arr_Grade_Name;
    // The grade's name for the grade id (0 to 5) and semester (1 upper,
    // 2 lower); "" for a pair outside those.
    static QString FunGradeText(int gradeId, int semester);
    // The scrolling content's height with that many tiles.
    static double FunContentHeight(int tiles);

    // Loads the feedback thread for the badge (kind 0, silent) or to open it
    // (kind 1, under the overlay).
    void FunGetFeedback(int kind);

private:
    void FunLayout();
    void FunListen();
    void FunShowTiles();
    void FunShowTile(int index);
    void FunShowBadge();
    void FunShowFeedback();
    void FunCloseFeedback();
    void FunRegisterExitKey();
    void FunShowExitTips();
    void FunCloseExitTips();
};
