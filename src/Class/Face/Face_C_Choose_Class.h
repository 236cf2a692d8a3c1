#pragma once

#include "Class/Face/CreateChooseList.h"

#include <QPointer>
#include <QString>

class Face_C_JoinClass_Captcha;

// The wizard's class step: one row per entry of C_Class_Name in Var_Class
// and "创建班级" ("FunCreate") below them. A tapped class does not go on in
// the wizard: it opens the join confirmation over the list, which holds the
// back key until it closes. "FunOver" once a join request went through.
class Face_C_Choose_Class : public CreateChooseList
{
    Q_OBJECT
public:
    explicit Face_C_Choose_Class(DisplayObject *parent = nullptr);

    // The place line and the school name, shown on the confirmation.
    void FunShow(const QString &schoolInformation, const QString &schoolName);

    QString str_School_Information;
    QString str_School_Name;
    // The class tapped last.
    QString str_Class_Name;
    int int_Class_Id = 0;
    QString str_InvitationCode;
    QPointer<Face_C_JoinClass_Captcha> sprite_Captcha;

private:
    void FunChooseRow(int index) override;
    void FunCloseCaptcha(bool joined);
    void FunRemoving() override;
};
