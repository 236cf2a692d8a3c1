#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class Face_Tips;
class MovieClip;
class TextField;

// The join confirmation, laid over its opener's view as that view's child: the
// class's place, school and name and the applicant's name, prefilled with the
// nickname. It takes the back key. "FunExit": cancelled, turned away or
// failed (after its tip); "FunOver": the request was accepted (after its
// tip). On either the opener calls FunRemove(), takes it off and takes the
// back key back.
class Face_C_JoinClass_Captcha : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_JoinClass_Captcha(DisplayObject *parent = nullptr);

    // type 0, or 1 for a class name that exists already.
    void FunShow(int type, int classId, const QString &invitationCode, const QString &schoolInformation,
                 const QString &schoolName, const QString &className);
    void FunRemove();

    int int_Type = 0;
    int int_Class_Id = 0;
    QString str_InvitationCode;
    QString str_School_Information;
    QString str_School_Name;
    QString str_Class_Name;
    QString str_Message; // the name confirmed

    QPointer<MovieClip> btn_Confirm;
    QPointer<MovieClip> btn_Cancel;
    QPointer<Face_Tips> sprite_Tips;

private:
    TextField *nameField() const;
    void FunConfirm();
    void FunJoined(const QString &managerNames, int requestId);
    // Hides what the tip replaces and shows the tip; its closing runs then.
    void FunShowTips(const QString &text, std::function<void()> then);
    void FunExit();

    bool m_sending = false;
};
