#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

class Ass_Move;
class Face_Tips;
class TextField;

// The notices of the class on show, newest first and grouped by date, paged
// in from the server on a pull past the list's end; teachers, the founder
// and administrators type and publish new ones at its top. Dispatches
// "FunExit" when left.
class Face_C_PutOut_Placard : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_PutOut_Placard(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();

    // Who may publish in the class on show: a teacher, the founder or an
    // administrator.
    static bool FunCanPublish();

    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;
    int int_ShowDate_Num = 0;
    QPointer<Ass_Move> move_Detail;

    // The list as built: one box per stored notice, one label per group.
    QList<QPointer<DisplayObject>> arr_Box_Movie;
    QList<QPointer<DisplayObject>> arr_Date_Movie;

    QPointer<Face_Tips> sprite_Tips;

private:
    TextField *entryField() const;
    DisplayObject *entryArea() const;

    void FunGetPage();
    void FunShowList();
    void FunRemoveList();
    void FunShowEnterText();
    void FunTextChanged();
    void FunSend();
    void FunSendFailed(const QString &text);
    void FunWatchPages();
    void FunShowTips(const QString &text);
    void FunExit();

    bool m_canPublish = false;
    // One page load at a time.
    bool m_pageLoading = false;
};
