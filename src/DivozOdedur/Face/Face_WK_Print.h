#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class Ass_Move;
class Bitmap;
class DisplayObject;
class Face_WK_PrintFileAddress;
class Face_WK_PrintFileAdressList;
class Face_WK_Print_Screening;
class MovieClip;
struct PrintCache;

// The print screen ("wk_Print"): the subject tabs, the questions of the
// subject on show (Var_DivozOdedur::Print_Show_Type) within a date range as
// a grid of ticked or unticked thumbnails, a question's full picture, and
// the document made of the ticked ones; the top bar opens the history.
// It picks up each page the background chains take into the cache while it
// is on show. Dispatches "FunExit" (back key, top bar).
//
// What comes back after the screen was left (a full picture, a document,
// the history) opens nothing and touches no overlay: by then the overlay may
// be another screen's. Leaving takes down the overlay this screen put up.
class Face_WK_Print : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double CellLeft = 15;
    static constexpr double CellRight = 325;
    static constexpr double GridTop = 10;
    static constexpr double RowHeight = 170;
    static constexpr double CellWidth = 300;
    static constexpr double ThumbnailHeight = 160;
    static constexpr double TabLeft = 38;
    static constexpr double TabStep = 148;
    // Below the grid's window, for the confirm button.
    static constexpr double BottomSpace = 150;
    static constexpr double ConfirmBottom = 130;
    static constexpr double PictureWidth = 600;
    static constexpr double PictureLeft = 20;
    static constexpr int ConfirmUp = 1;
    static constexpr int ConfirmPressed = 2;
    static constexpr int ConfirmInert = 3;
    static constexpr int TabShown = 1;
    static constexpr int TabOther = 2;
    static constexpr int TabPressed = 3;

    explicit Face_WK_Print(DisplayObject *parent = nullptr);

    // The list shown, indexed alike; valid below int_Exam_Num.
    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Date;
    QList<QImage> arr_Exam_Thumbnail;
    QList<QImage> arr_Exam_Picture;
    QList<int> arr_Exam_PictureLoader; // 0 not loaded, 2 loaded
    QStringList arr_Exam_PictureAddress;
    QList<int> arr_Exam_Choose;        // 1 ticked
    QList<QPointer<DisplayObject>> arr_Exam_Item;
    int int_HasChoose_Num = 0;
    // The range shown, both ends included; "" before the subject's first page.
    QString str_StartDate;
    QString str_OverDate;
    int int_TotalNum = 0;
    // The cache's page count, entry count and more-pages flag when last taken.
    int int_Now_Page = 0;
    int int_Exam_AssNum = 0;
    int int_LoaderOver = 0;
    int int_HasWaiting = 0; // the watch for new pages is on
    // The document made last.
    int int_CreateFile_Id = 0;
    QString str_CreateFile_Date;
    QString str_CreateFile_Address;

    double num_Show_Height = 0;
    double num_Mask_Height = 0;
    QPointer<MovieClip> sprite_ConfirmBtn;
    QPointer<Ass_Move> move_Show;
    QPointer<Bitmap> bitmap_Picture;
    QPointer<Face_WK_Print_Screening> sprite_Screening;
    QPointer<Face_WK_PrintFileAddress> sprite_FileAddress;
    QPointer<Face_WK_PrintFileAdressList> sprite_FileList;

    // The grid of `count` cells: 10 plus a full row of 170 per two cells,
    // a half-filled last row included.
    static double FunGridHeight(int count);
    // Where cell `index` stands in the grid.
    static QPointF FunCellPlace(int index);
    // A thumbnail of that size scaled to 160 high, proportions kept, at the
    // top of its cell and centred in its 300 width (never left of 0).
    static QRectF FunThumbnailBox(const QSizeF &size);
    // The question's date lies within both ends (calendar order).
    static bool FunInRange(const QString &date, const QString &start, const QString &over);
    // A document just made goes in front of the document list, with the
    // subject on show, when the list is loaded, or once the load out now has
    // landed; a list not asked for yet gets it with its own load.
    static void FunPutFileInFront(int id, const QString &date, int subject, const QString &address);
    // The tab's part in the symbol.
    static QString FunTabPart(int subject);

    void FunShow();
    void FunRemove();

private:
    void FunLeave();
    void FunHoldLeaving();
    void FunFillTab();
    void FunClearList();
    void FunAppend(const PrintCache &cache, int index);
    void FunTakeCounts(const PrintCache &cache);
    void FunShowStrips();
    void FunShowDates();
    void FunShowList();
    void FunRemoveCells();
    void FunShowNum();
    void FunShowConfirm(int frame);
    void FunScrollTop();
    void FunWatch(bool on);
    void FunCheckPages();
    void FunChangeTab(int subject);
    void FunChoose(int index);
    void FunTapPicture(int index);
    void FunShowPicture(const QImage &picture);
    void FunClosePicture();
    void FunOpenScreening();
    void FunScreeningOver();
    void FunCreateFile();
    void FunCreateFileOver(int id, const QString &date, const QString &address);
    void FunShowHistory();
    void FunShowLoading(const QString &caption);
    void FunRemoveLoading();

    bool m_left = false;
    bool m_loadingShown = false;
    int m_frameListener = 0;
};
