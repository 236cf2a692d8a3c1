#pragma once

#include "Public/Face/SwipeRowsScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Face_LL_AddCustom;
class Face_LL_ChooseBook;
class Face_Tips;
class MovieClip;
class SimpleButton;

// The dictation hub ("ll_Detail"): the wrong-word book, the custom word lists
// and the chosen book's units and lessons as one scrolling list with one open
// section, and the mode switch. A custom row swiped to the left reveals its
// delete button; the top bar's "换书" and a hub without a book lay the
// textbook chooser over it, the add button the new-list form.
//
// It opens no screen itself: "FunExit", "FunShowCourse" (LL_ShowUnit and
// LL_ShowCourse set), "FunShowCustom" (LL_ShowCustom set),
// "FunShowWrongWords", "FunShowUnit" (LL_ShowUnit set) and
// "FunShowAddCustomOver" go to the controller. The list's position outlives
// the view in LL_NowShow_Y.
class Face_LL_Detail : public SwipeRowsScreen
{
    Q_OBJECT
public:
    static constexpr double HeadHeight = 111;
    static constexpr double RowHeight = 91;
    static constexpr double AddGap = 30;
    static constexpr double ListFoot = 170;
    // An open unit's header stands this far below the window's top at a first show.
    static constexpr double OpenHeadBelow = 111;
    static constexpr double DeleteX = 540;
    static constexpr double OpenX = -100;
    static constexpr int CharacterFrame = 1;
    static constexpr int PhraseFrame = 2;

    explicit Face_LL_Detail(DisplayObject *parent = nullptr);

    // The list asked to be deleted, and the unit of the finished-unit tip.
    int int_Delete_Num = -1;
    int int_Reset_Unit = -1;

    double num_ShowDetail_Height = 0;
    double num_ShowMask_Height = 0;
    // List y of the open unit's header (-1 none shown), and of the header
    // last tapped when it was tapped (-1 none yet).
    double num_OpenHead_Y = -1;
    double num_TapHead_Y = -1;

    // The rows of the current build, by what they show; null when not shown.
    QPointer<MovieClip> movie_Wrong;
    QPointer<MovieClip> movie_CustomHead;
    QList<QPointer<MovieClip>> arr_Unit_Head;            // by unit
    QList<QPointer<MovieClip>> arr_Course_Movie;         // the shown unit's lessons
    QPointer<MovieClip> movie_Review;
    QList<QPointer<MovieClip>> arr_Custom_Movie;         // by list
    QList<QPointer<SimpleButton>> arr_Delete_Movie;      // by list
    QPointer<MovieClip> movie_AddBtn;
    QPointer<DisplayObject> sprite_Detail;

    QPointer<Face_Tips> sprite_Delete_Tips;
    QPointer<Face_Tips> sprite_Finish_Tips;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<Face_LL_ChooseBook> sprite_ChooseBook;
    QPointer<Face_LL_AddCustom> sprite_AddCustom;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();
    // A tip with one button "确定"; the button and the back key close it,
    // give the back key back to the hub and then call the callback.
    void FunShowTips(std::function<void()> callback, const QString &text);

    MovieClip *switchClip() const;

private:
    enum class Place { FirstShow, KeepPlace };

    void FunRegisterExitKey();
    void FunReleaseBackKey();
    void FunShowList(Place place);
    void FunRemoveList();
    void FunPlaceList(Place place);
    MovieClip *FunMakeRow(const QString &symbol, double y);
    void FunFillRow(MovieClip *row, const QString &name, int passed, int total);
    void FunShowUnitRows(int unit, double &y);
    void FunPreloadUnit(int unit);

    void FunTapCustomHead();
    void FunTapUnitHead(int unit);
    void FunTapCourse(int unit, int course);
    void FunTapReview(int unit);
    void FunReopen(double headY, int open);

    // The custom rows swipe open; a tap opens the list.
    MovieClip *FunRowAt(int index) const override;
    void FunRowTapped(int index) override;

    void FunCloseTips(QPointer<Face_Tips> &tips);
    void FunShowDeleteTips(int index);
    void FunDeleteCustom();
    void FunDeleteSucceeded(int id);
    void FunSwitchTap();
    void FunShowFinishTips(int unit);
    void FunResetUnit(int unit);
    void FunShowChooseBook(int enterType);
    void FunCloseChooseBook(bool chosen);
    void FunShowAddCustom();
    void FunCloseAddCustom(bool made);

    // All rows of the current build, for the take-down.
    QList<QPointer<DisplayObject>> m_rows;
};
