#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

class Ass_Move;
class ClockTimer;
class Face_Tips;
class MovieClip;

// The history of printed documents ("wk_PrintFileAdressList", titled
// "历史文件列表"), one row per document of Var_DivozOdedur's PrintFile_
// arrays in their order. A tap copies a row's address and plays the copy
// notice; a press held for LongPressMs offers to remove the document, which
// the history loses only once the server has confirmed it. It opens nothing
// itself: "FunExit" (back arrow, back key) asks the owner to close it.
class Face_WK_PrintFileAdressList : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 131;
    static constexpr int LongPressMs = 800;

    explicit Face_WK_PrintFileAdressList(DisplayObject *parent = nullptr);

    QList<QPointer<MovieClip>> arr_Address_Item;
    QPointer<Ass_Move> move_Detail;
    double num_Mask_Height = 0;
    double num_Show_Height = 0;
    int int_DeleteNum = -1;
    QPointer<DisplayObject> sprite_DeleteTips;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<ClockTimer> timer_MouseDown;

    void FunShow();
    void FunRemove();

    // The date text's two lines: up to the first blank, and after it ("" when
    // it has none).
    static QStringList FunDateLines(const QString &date);
    // The history without the document at index, the others in their order.
    static void FunRemoveFile(int index);

private:
    void FunShowList();
    void FunRemoveList();
    void FunRowPress(int index);
    void FunRowTap(int index);
    void FunRelease();
    void FunShowDeleteTips(int index);
    void FunRemoveDeleteTips();
    void FunDeleteFile();
    void FunDeleteFailed();
    void FunRegisterExitKey();
    void FunExit();

    QPointer<DisplayObject> sprite_List;
    // The root view's release listener while a press is pending.
    QPointer<DisplayObject> m_releaseSource;
    int m_releaseListener = 0;
    // The press that opened the delete panel copies nothing on its release.
    bool m_longPressed = false;
};
