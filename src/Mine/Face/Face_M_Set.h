#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Ass_Move;
class Face_Introduction;
class Face_Tips;
class MovieClip;
class TextField;

// The settings menu ("m_Set"): one row ("m_Set_Item") per setting whose
// condition holds, in row id order. A row either dispatches the event of its
// setting screen or acts over the menu: the introduction pages, the version
// check, the sign-out panel ("m_ExitTips"), whose confirmation dispatches
// "FunCancellation". "FunExit" from the back arrow and the back key.
class Face_M_Set : public SymbolScreen
{
    Q_OBJECT
public:
    enum RowId {
        RowInformation = 0,
        RowPassword = 1,
        RowStudyBook = 2,
        RowExamDoNum = 3,
        RowChangeUserName = 4,
        RowIntroduction = 5,
        RowVersion = 6,
        RowExit = 7,
    };
    static constexpr double RowTop = 40;
    static constexpr double RowPitch = 100;
    static constexpr double ListMargin = 70;

    explicit Face_M_Set(DisplayObject *parent = nullptr);

    // The ids of the rows shown for the global state, in ascending order.
    static QList<int> FunRowIds();
    static QString FunRowText(int rowId);
    static double FunListHeight(int rows) { return RowPitch * rows + ListMargin; }
    // The part of a version text after its first "V", up to a further "V".
    static QString FunDisplayText(const QString &version);
    // Whether the address may go to the system browser: http or https with a host.
    static bool FunIsWebAddress(const QString &address);

    QList<int> arr_Row_Id;
    QStringList arr_Row_Text;
    int int_Row_Num = 0;
    QList<QPointer<MovieClip>> arr_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<Face_Introduction> sprite_Introduction;
    QPointer<Face_Tips> sprite_Version_Tips;
    QPointer<DisplayObject> sprite_ExitTips;

    void FunShow();
    void FunRemove();

    // The row at that position of the shown lists was tapped.
    void FunChooseRow(int position);

private:
    void FunRegisterExitKey();
    void FunShowIntroduction();
    void FunCloseIntroduction();
    void FunShowVersion();
    void FunCloseVersion();
    void FunShowExitTips();
    void FunCloseExitTips();
    void FunConfirmExit();
    TextField *exitField(const QString &name) const;
};
