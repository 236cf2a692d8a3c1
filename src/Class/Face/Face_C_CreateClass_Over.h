#pragma once

#include "Class/ClassPlaceRecord.h"
#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class MovieClip;

// The wizard's summary of a class just created; it adds the class to the
// user's classes as it opens, with the user as its one member, teacher and
// founder. "FunEnterClass": enter it (C_NowShow_Class set); "FunExit": back
// to the class list.
class Face_C_CreateClass_Over : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_CreateClass_Over(DisplayObject *parent = nullptr);

    // All twelve fields of the record.
    void FunShow(const ClassPlaceRecord &record);
    void FunRemove();

    // Appends the class of the record to the user's classes.
    static void FunAddClass(const ClassPlaceRecord &record);

    int int_Choose_ProvinceId = 0;
    QString str_Choose_ProvinceName;
    int int_Choose_CityId = 0;
    QString str_Choose_CityName;
    int int_Choose_CountyId = 0;
    QString str_Choose_CountyName;
    int int_Choose_SchoolId = 0;
    QString str_Choose_SchoolName;
    int int_Choose_ClassId = 0;
    QString str_Choose_ClassName;
    int int_Choose_ClassCreateDate = 0;
    QString str_Choose_ClassInvitationCode;
    QPointer<MovieClip> btn_EnterClass;

private:
    void FunEnterClass();

};
