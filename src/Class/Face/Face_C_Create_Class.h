#pragma once

#include "Class/ClassPlaceRecord.h"
#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

#include <functional>

class Ass_Move;
class Face_C_Choose_CreateDate;
class Face_C_Enter_ClassName;
class Face_Tips;
class MovieClip;

// The wizard's create-class step: founding year and name for a new class in
// the chosen school. "FunNext": created (the four class fields set);
// "FunChoose": a place field was tapped (int_Choose_Num 1 province, 2 city,
// 3 county, 4 school); "FunExit": leave the wizard (also after a join
// request for a class that exists).
class Face_C_Create_Class : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Create_Class(DisplayObject *parent = nullptr);

    // The first eight fields of the record.
    void FunShow(const ClassPlaceRecord &record);
    void FunRemove();

    int int_Choose_ProvinceId = 0;
    QString str_Choose_ProvinceName;
    int int_Choose_CityId = 0;
    QString str_Choose_CityName;
    int int_Choose_CountyId = 0;
    QString str_Choose_CountyName;
    int int_Choose_SchoolId = 0;
    QString str_Choose_SchoolName;

    int int_Choose_Num = 0;
    int int_Choose_ClassId = 0;
    // The name without the year while choosing; the full name once created.
    QString str_Choose_ClassName;
    int int_Choose_ClassCreateDate = 0; // 0 while none is chosen
    QString str_Choose_ClassInvitationCode;

    QPointer<Face_C_Choose_CreateDate> sprite_CreateDate;
    QPointer<Face_C_Enter_ClassName> sprite_ClassName;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<MovieClip> btn_Create;

private:
    MovieClip *field(const QString &name) const;
    void FunSetField(const QString &name, const QString &title, const QString &value);
    void FunListenField(const QString &name, std::function<void()> onTap);
    void FunShowYear();
    void FunShowName();
    void FunOpenCreateDate();
    void FunCloseCreateDate();
    void FunOpenClassName();
    void FunCloseClassName();
    void FunNameOver();
    void FunTapName();
    void FunChoose(int which);
    void FunCreate();
    void FunShowTips(const QString &text, std::function<void()> then);
    void FunHoldBackKey();
    void FunExit();

    QPointer<Ass_Move> move_Detail;
    bool m_creating = false;
};
