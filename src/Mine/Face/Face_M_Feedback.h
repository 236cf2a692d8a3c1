#pragma once

#include "Public/Face/InputPanel.h"
#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class Face_Tips;
class TextField;

// The feedback thread with its input box, laid over the dashboard as the
// dashboard's child; it takes the back key, marks the thread read and sends
// questions. A question just sent shows at once; one the service does not
// take leaves again, its text back in the field, with a tip. The back button
// and the back key raise "FunExit"; the owner then calls FunRemove(), takes
// it off and takes the back key back.
class Face_M_Feedback : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_Feedback(DisplayObject *parent = nullptr);
    ~Face_M_Feedback() override;

    void FunShow();
    void FunRemove();

    // Layout, in canvas units.
    static constexpr double PanelTop = 80;
    static constexpr double ItemX = 20;
    static constexpr double ItemGap = 30;
    static constexpr double LinePadding = 8;
    static constexpr double AskPadding = 50;    // an item without an answer
    static constexpr double AnswerPadding = 90; // an item with one
    static constexpr int TextSize = 26;
    static constexpr double InputLine = InputPanel::LineHeight;

    // The placed entries, top to bottom, entry i at index i.
    QList<QPointer<DisplayObject>> arr_Feedback_Movie;
    QPointer<Ass_Move> move_Feedback;
    double num_List_Height = 0;

private:
    TextField *inputField() const;
    void FunExit();
    void FunShowList();
    void FunRemoveList();
    DisplayObject *FunShowItem(int index, double y, double &height);
    void FunLayoutInput();
    void FunLayoutArea();
    void ChangeInputText();
    void FunSend();
    void FunSendFailed(const QString &text);
    void FunCloseTips();

    QPointer<Face_Tips> sprite_Tips;
};
