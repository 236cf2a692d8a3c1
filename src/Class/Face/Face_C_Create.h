#pragma once

#include "Class/ClassPlaceRecord.h"
#include "Platform/DisplayObject.h"
#include "Public/Var/Var_Basic.h"

#include <QPointer>
#include <QString>

#include <functional>

class Face_C_Choose_City;
class Face_C_Choose_Class;
class Face_C_Choose_County;
class Face_C_Choose_Province;
class Face_C_Choose_School;
class Face_C_CreateClass_Over;
class Face_C_Create_Class;
class Face_C_Create_School;

// The find-or-create wizard: one step on show at a time, as its child, from
// the province down to a class to join, or through a new school to a new
// class and its summary. A choice is kept until the same level is chosen
// again; going back sends nothing and draws the earlier step from the lists
// as last loaded. "FunExit": leave for the class list; "FunShowClass": enter
// the class at Var_Class::C_NowShow_Class.
class Face_C_Create : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_C_Create(DisplayObject *parent = nullptr);

    // Shows the province step.
    void FunShow();
    // Removes the step on show.
    void FunRemove();

    int int_Choose_ProvinceId = 0;
    QString str_Choose_ProvinceName;
    int int_Choose_CityId = 0;
    QString str_Choose_CityName;
    int int_Choose_CountyId = 0;
    QString str_Choose_CountyName;
    int int_Choose_SchoolId = 0;
    QString str_Choose_SchoolName;
    // The class made in the create-class step.
    int int_Choose_ClassId = 0;
    QString str_Choose_ClassName;
    int int_Choose_ClassCreateDate = 0;
    QString str_Choose_ClassInvitationCode;

    // Removes the step on show; empty while none is.
    std::function<void()> fun_Remove;

    QPointer<Face_C_Choose_Province> sprite_ChooseProvince;
    QPointer<Face_C_Choose_City> sprite_ChooseCity;
    QPointer<Face_C_Choose_County> sprite_ChooseCounty;
    QPointer<Face_C_Choose_School> sprite_ChooseSchool;
    QPointer<Face_C_Choose_Class> sprite_ChooseClass;
    QPointer<Face_C_Create_School> sprite_CreateSchool;
    QPointer<Face_C_Create_Class> sprite_CreateClass;
    QPointer<Face_C_CreateClass_Over> sprite_CreateClassOver;

    // The record of the choices so far; with the created class when full.
    ClassPlaceRecord FunRecord(bool full) const;

    void FunShowChooseProvince();
    void FunRemoveChooseProvince();
    void FunShowChooseCity();
    void FunRemoveChooseCity();
    void FunShowChooseCounty();
    void FunRemoveChooseCounty();
    void FunShowChooseSchool();
    void FunRemoveChooseSchool();
    void FunShowChooseClass();
    void FunRemoveChooseClass();
    void FunShowCreateSchool();
    void FunRemoveCreateSchool();
    void FunShowCreateClass();
    void FunRemoveCreateClass();
    void FunShowCreateClassOver();
    void FunRemoveCreateClassOver();

private:
    // Removes the step on show, then shows the next one.
    void FunGo(void (Face_C_Create::*show)());
    // The overlay with `text` over the step on show while send(success,
    // failure) looks the next list up; on success the next step.
    void FunLookup(const QString &text, const std::function<void(Callback, Callback)> &send,
                   std::function<void()> next);
    void FunNextProvince();
    void FunNextCity();
    void FunNextCounty();
    void FunNextSchool();
    void FunNextCreateSchool();
    void FunNextCreateClass();
    void FunChooseCreateClass();
};
