#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class Face_C_JoinClass_Captcha;
class Face_Tips;
class MovieClip;
class TextField;

// The join screen: an invitation code typed and looked up, the class found
// opened in the join confirmation over this view. Dispatches "FunExit" when
// left or once a join request was sent, "FunSearchClass" for the wizard.
class Face_C_JoinClass : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_JoinClass(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();

    // What a failed look-up says, by the transport's failure type.
    static QString FunFailureText(int failureType);

    QString str_InvitationCode;
    int int_Class_Id = 0;
    QString str_Class_Name;
    QString str_School_Name;
    QString str_School_Information;

    QPointer<MovieClip> btn_Apply;
    QPointer<MovieClip> btn_Search;
    QPointer<Face_C_JoinClass_Captcha> sprite_Captcha;
    QPointer<Face_Tips> sprite_Tips;

private:
    TextField *codeField() const;
    TextField *tipsField() const;

    void FunApply();
    void FunFound(int classId, const QString &className, const QString &schoolName, const QString &place);
    void FunCloseCaptcha();
    void FunShowTips(const QString &text);
    void FunExit();

    // A look-up under the overlay.
    bool m_lookingUp = false;
};
