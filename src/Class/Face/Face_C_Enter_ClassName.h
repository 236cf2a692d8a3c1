#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class Face_C_JoinClass_Captcha;
class MovieClip;
class TextField;

// The name of a new class: one of nine presets or typed. A name whose full
// form (year, "级", name) the school's class list holds already opens the
// join confirmation for that class instead. "FunExit": closed, the owner
// reads str_ClassName; "FunOver": a join request for the existing class was
// sent.
class Face_C_Enter_ClassName : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Enter_ClassName(DisplayObject *parent = nullptr);

    static constexpr int PresetCount = 9;
    static QString FunPreset(int index);
    // The index in the class list of the class named exactly `fullName`; -1
    // when there is none.
    static int FunFindClass(const QString &fullName);

    void FunShow(const QString &name, int year, const QString &schoolName, const QString &schoolInformation);
    void FunRemove();

    QString str_ClassName; // without the year
    int int_CreateDate = 0;
    QString str_School_Name;
    QString str_School_Information;
    // The class that exists already, once matched.
    int int_Class_Id = 0;
    QString str_Class_Name;
    QString str_InvitationCode;

    QPointer<Face_C_JoinClass_Captcha> sprite_Captcha;
    QPointer<MovieClip> btn_Confirm;

private:
    TextField *nameField() const;
    void FunTip(const QString &text);
    void FunConfirm();
    void FunCheck(const QString &candidate);
    void FunOpenCaptcha();
    void FunCloseCaptcha();
    void FunHoldBackKey();

};
