#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class MovieClip;

// The member card ("c_Member_Information") of one member of the class on
// show: name, avatar, the identity as a choice between teacher and student
// that the founder and the administrators may switch, and "发送信息" for
// the conversation with anyone but the user. A switched identity is only
// written and sent when the card closes, so switching back costs nothing.
//
// It opens nothing itself: "FunExit" (back arrow, back key) and
// "FunSendMassage" go to the class room, which then calls FunRemove().
class Face_C_Member_Information : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double SendFromBottom = 150;

    explicit Face_C_Member_Information(DisplayObject *parent = nullptr);

    // The card of the member at that index of the member arrays.
    void FunShow(int index);
    // Stores a switched identity and sends it, then takes the card down.
    void FunRemove();

    int int_ShowMember_Num = -1;
    // The member shown, for the conversation its card opens.
    int int_ShowMember_Id = 0;
    QString str_ShowMember_Name;
    int int_ShowMember_Sex = 1;
    int int_ShowMember_Role = 0;
    int int_ShowMember_Role_Old = 0;

    QPointer<MovieClip> btn_SendMessage;

    MovieClip *teacherChoice() const;
    MovieClip *studentChoice() const;
    MovieClip *avatar() const;

private:
    void FunShowRole();
    void FunWireChoice(MovieClip *choice, int identity);
    void FunStoreRole();

    bool m_shown = false;
};
