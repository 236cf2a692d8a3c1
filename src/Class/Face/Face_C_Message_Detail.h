#pragma once

#include "Public/Face/InputPanel.h"
#include "Public/Face/SymbolScreen.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class Ass_Move;
class Face_Tips;
class Net_C_Get_Message;
class TextField;

// The conversation with the member named by C_Message_SendMemberId and
// C_Message_SendMemberName in the class on show: an input box under the
// title, the messages below it, newest first, each run of one date followed
// by its stamp. Pages come one at a time, the next on a pull past the end of
// the messages. A message sent shows at once; one the service does not take
// leaves again, its text back in the field. Dispatches "FunExit" on the top
// bar's back arrow and on the back key.
class Face_C_Message_Detail : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Message_Detail(DisplayObject *parent = nullptr);
    ~Face_C_Message_Detail() override;

    void FunShow();
    void FunRemove();

    // Layout, in canvas units.
    static constexpr double PanelTop = 140;
    static constexpr double FirstMessageY = 30;
    static constexpr double RightBoxX = 220;
    static constexpr double LeftBoxX = 40;
    static constexpr double StampX = 320;
    static constexpr double StampOffset = 23;
    static constexpr double StampStep = 76;
    static constexpr double BoxGap = 60;
    static constexpr double BoxPadding = 30;
    static constexpr double LinePadding = 8;
    static constexpr int MessageSize = 26;
    static constexpr double InputLine = InputPanel::LineHeight;

    // The placed message boxes and stamps, top to bottom.
    QList<QPointer<DisplayObject>> arr_Message_Movie;
    // The drag of the messages; its fun_PullPastEnd is set while a further
    // page exists and none is under way.
    QPointer<Ass_Move> move_Message;
    double num_Content_Height = 0;

private:
    TextField *inputField() const;
    void FunExit();
    void FunGetMessage();
    void FunGetMessageOver(const Net_C_Get_Message &request);
    void FunShowMessage();
    void FunRemoveMessage();
    void FunLayoutInput();
    void ChangeInputText();
    void FunSendMessage();
    void FunSendFailed(int serial, const QString &text);
    void FunCloseTips();

    // The conversation list's entry for the member as it was before a send
    // changed it, so a send the service refused can be taken back.
    struct ListerBefore
    {
        bool added = false;
        QString lastMessage, date, time;
        int read = 0;
        int previousSerial = 0; // the send that had changed the entry before
    };
    void FunNoteInLister(int serial, const QString &text, const QString &date, const QString &time);
    void FunTakeBackFromLister(int serial);

    QPointer<Net_C_Get_Message> m_page;
    QPointer<Face_Tips> sprite_Tips;
    // The sends of this opening, newest first: they are the messages at the
    // front of the conversation, index for index.
    QList<int> m_sent;
    int m_serial = 0;
    QHash<int, ListerBefore> m_listerBefore;
    int m_listerSerial = 0; // the send the list's entry shows now
};
