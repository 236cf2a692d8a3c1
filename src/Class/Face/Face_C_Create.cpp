/*
 * Runs a wizard from the province to the summary of a new class, one step on screen at a time.
 * Each step's show method creates its sprite, wires its events and leaves its own teardown in
 * fun_Remove, which FunGo runs before showing another step. The list steps store the chosen id and
 * name in fields, then FunLookup sends a request that has to fill Var_Class before the next list
 * reads it. FunRecord gathers those fields for later steps, and the wizard ends by dispatching
 * FunExit or FunShowClass to its owner.
 */
#include "Class/Face/Face_C_Create.h"

#include "Class/Face/Face_C_Choose_City.h"
#include "Class/Face/Face_C_Choose_Class.h"
#include "Class/Face/Face_C_Choose_County.h"
#include "Class/Face/Face_C_Choose_Province.h"
#include "Class/Face/Face_C_Choose_School.h"
#include "Class/Face/Face_C_CreateClass_Over.h"
#include "Class/Face/Face_C_Create_Class.h"
#include "Class/Face/Face_C_Create_School.h"
#include "Class/Net/Net_C_Get_City.h"
#include "Class/Net/Net_C_Get_Class.h"
#include "Class/Net/Net_C_Get_County.h"
#include "Class/Net/Net_C_Get_School.h"
#include "Class/Var_Class.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {

using V = Var_Class;

// The row a list step reported, when it is one of the list's.
bool validRow(int index, int count)
{
    // With 3 entries only 0, 1 and 2 pass; -1, used when the list is gone or nothing was tapped,
    // fails, as does any index when the count is 0.
    return index >= 0 && index < count;
}

} // namespace

Face_C_Create::Face_C_Create(DisplayObject *parent)
    : DisplayObject(parent)
{
}

// Sends no request, so the provinces must already be in Var_Class when the wizard is shown.
void Face_C_Create::FunShow()
{
    FunShowChooseProvince();
}

void Face_C_Create::FunRemove()
{
    // The exchange empties fun_Remove before the teardown runs, so a repeated or nested call finds
    // nothing left to do.
    if (fun_Remove)
        std::exchange(fun_Remove, {})();
}

// Copies the choices as they stand now. Without full, the class fields keep the record's defaults,
// so a class created earlier in this wizard does not slip into the create-class step.
ClassPlaceRecord Face_C_Create::FunRecord(bool full) const
{
    ClassPlaceRecord record;
    record.chooseprovinceid = int_Choose_ProvinceId;
    record.chooseprovincename = str_Choose_ProvinceName;
    record.choosecityid = int_Choose_CityId;
    record.schoosecityname = str_Choose_CityName;
    record.choosecountyid = int_Choose_CountyId;
    record.choosecountyname = str_Choose_CountyName;
    record.chooseschoolid = int_Choose_SchoolId;
    record.chooseschoolname = str_Choose_SchoolName;
    if (full) {
        record.chooseclassid = int_Choose_ClassId;
        record.chooseclassname = str_Choose_ClassName;
        record.chooseclasscreatedate = int_Choose_ClassCreateDate;
        record.chooseclassinvitationcode = str_Choose_ClassInvitationCode;
    }
    return record;
}

// The order matters: show puts the new step's teardown into fun_Remove, so removing afterwards
// would take down the new step and leave the old one on screen.
void Face_C_Create::FunGo(void (Face_C_Create::*show)())
{
    FunRemove();
    (this->*show)();
}

// Wraps a request in the loading display, which also serves as a lock: the list steps ignore a
// tapped row while it is shown. On success next runs and usually changes the step; on failure only
// the display goes, and the current list stays up for another tap.
void Face_C_Create::FunLookup(const QString &text, const std::function<void(Callback, Callback)> &send,
                              std::function<void()> next)
{
    Show_Loading::FunShow(text);
    send(
        [next = std::move(next)] {
            // Goes before next, so the display is not left over the new step, where it would also
            // block its rows.
            Show_Loading::FunRemove();
            next();
        },
        [] { Show_Loading::FunRemove(); });
}

// Province step

void Face_C_Create::FunShowChooseProvince()
{
    sprite_ChooseProvince = new Face_C_Choose_Province;
    addChild(sprite_ChooseProvince);
    // The first step has no earlier list to return to, so going back leaves the wizard.
    sprite_ChooseProvince->addEventListener(FaceEvent::FunExit, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
    sprite_ChooseProvince->addEventListener(FaceEvent::FunNext, [this](Event &) { FunNextProvince(); }, this);
    // The listeners are in place before this call, so an event dispatched from here on is not
    // missed.
    sprite_ChooseProvince->FunShow();
    fun_Remove = [this] { FunRemoveChooseProvince(); };
}

void Face_C_Create::FunRemoveChooseProvince()
{
    ViewKit::FunTakeDown(sprite_ChooseProvince, this);
}

void Face_C_Create::FunNextProvince()
{
    // The row is read from the list itself, so this has to happen before FunGo takes the list
    // down.
    const int index = sprite_ChooseProvince ? sprite_ChooseProvince->int_Choose_Num : -1;
    // A second tap during the lookup would change the stored province while the cities of the
    // first are still on their way.
    if (Show_Loading::isShown() || !validRow(index, V::C_Province_Num))
        return;
    // The index was checked against the reply's count, not the array's length; if an array is
    // shorter, value() gives a default instead of reading past the end. The choice stays stored if
    // the request fails, and the next tap overwrites it.
    int_Choose_ProvinceId = V::C_Province_Id.value(index);
    str_Choose_ProvinceName = V::C_Province_Name.value(index);
    FunLookup(
        QStringLiteral("加载市数据..."),
        [this](Callback success, Callback failure) {
            // No pointer to the request is kept here; its outcome comes back through the two
            // callbacks.
            new Net_C_Get_City(int_Choose_ProvinceId, std::move(success), std::move(failure), this);
        },
        [this] { FunGo(&Face_C_Create::FunShowChooseCity); });
}

// City step

void Face_C_Create::FunShowChooseCity()
{
    sprite_ChooseCity = new Face_C_Choose_City;
    addChild(sprite_ChooseCity);
    // Going back rebuilds the province list from what Var_Class holds, without a new request.
    sprite_ChooseCity->addEventListener(FaceEvent::FunExit, [this](Event &) { FunGo(&Face_C_Create::FunShowChooseProvince); }, this);
    sprite_ChooseCity->addEventListener(FaceEvent::FunNext, [this](Event &) { FunNextCity(); }, this);
    sprite_ChooseCity->FunShow();
    fun_Remove = [this] { FunRemoveChooseCity(); };
}

void Face_C_Create::FunRemoveChooseCity()
{
    ViewKit::FunTakeDown(sprite_ChooseCity, this);
}

void Face_C_Create::FunNextCity()
{
    const int index = sprite_ChooseCity ? sprite_ChooseCity->int_Choose_Num : -1;
    if (Show_Loading::isShown() || !validRow(index, V::C_City_Num))
        return;
    // The arrays are parallel: tapping row 2 takes entry 2 of both. The id goes into the county
    // request, the name into the place line shown later.
    int_Choose_CityId = V::C_City_Id.value(index);
    str_Choose_CityName = V::C_City_Name.value(index);
    FunLookup(
        QStringLiteral("加载县数据..."),
        [this](Callback success, Callback failure) {
            new Net_C_Get_County(int_Choose_CityId, std::move(success), std::move(failure), this);
        },
        [this] { FunGo(&Face_C_Create::FunShowChooseCounty); });
}

// County step

void Face_C_Create::FunShowChooseCounty()
{
    sprite_ChooseCounty = new Face_C_Choose_County;
    addChild(sprite_ChooseCounty);
    // The city list is likewise rebuilt from Var_Class, with no row marked as chosen before.
    sprite_ChooseCounty->addEventListener(FaceEvent::FunExit, [this](Event &) { FunGo(&Face_C_Create::FunShowChooseCity); }, this);
    sprite_ChooseCounty->addEventListener(FaceEvent::FunNext, [this](Event &) { FunNextCounty(); }, this);
    sprite_ChooseCounty->FunShow();
    fun_Remove = [this] { FunRemoveChooseCounty(); };
}

void Face_C_Create::FunRemoveChooseCounty()
{
    ViewKit::FunTakeDown(sprite_ChooseCounty, this);
}

void Face_C_Create::FunNextCounty()
{
    const int index = sprite_ChooseCounty ? sprite_ChooseCounty->int_Choose_Num : -1;
    if (Show_Loading::isShown() || !validRow(index, V::C_County_Num))
        return;
    // Used twice: for the school request below and later by the create-school step, which founds
    // the school in this county.
    int_Choose_CountyId = V::C_County_Id.value(index);
    str_Choose_CountyName = V::C_County_Name.value(index);
    FunLookup(
        QStringLiteral("加载学校数据..."),
        [this](Callback success, Callback failure) {
            new Net_C_Get_School(int_Choose_CountyId, std::move(success), std::move(failure), this);
        },
        [this] {
            // A county without schools goes straight to founding one.
            FunGo(V::C_School_Num == 0 ? &Face_C_Create::FunShowCreateSchool : &Face_C_Create::FunShowChooseSchool);
        });
}

// School step

void Face_C_Create::FunShowChooseSchool()
{
    sprite_ChooseSchool = new Face_C_Choose_School;
    addChild(sprite_ChooseSchool);
    sprite_ChooseSchool->addEventListener(FaceEvent::FunExit, [this](Event &) { FunGo(&Face_C_Create::FunShowChooseCounty); }, this);
    sprite_ChooseSchool->addEventListener(FaceEvent::FunNext, [this](Event &) { FunNextSchool(); }, this);
    // Skips the class lookup, as FunNextCreateSchool sets the class count itself.
    sprite_ChooseSchool->addEventListener(FaceEvent::FunCreate, [this](Event &) { FunGo(&Face_C_Create::FunShowCreateSchool); }, this);
    sprite_ChooseSchool->FunShow();
    fun_Remove = [this] { FunRemoveChooseSchool(); };
}

void Face_C_Create::FunRemoveChooseSchool()
{
    ViewKit::FunTakeDown(sprite_ChooseSchool, this);
}

void Face_C_Create::FunNextSchool()
{
    const int index = sprite_ChooseSchool ? sprite_ChooseSchool->int_Choose_Num : -1;
    if (Show_Loading::isShown() || !validRow(index, V::C_School_Num))
        return;
    // Has to be stored before the lookup, because the request reads the id from this field when it
    // is built.
    int_Choose_SchoolId = V::C_School_Id.value(index);
    str_Choose_SchoolName = V::C_School_Name.value(index);
    FunLookup(
        QStringLiteral("加载班级数据..."),
        [this](Callback success, Callback failure) {
            new Net_C_Get_Class(int_Choose_SchoolId, std::move(success), std::move(failure), this);
        },
        [this] {
            // A school without classes goes straight to founding one.
            FunGo(V::C_Class_Num == 0 ? &Face_C_Create::FunShowCreateClass : &Face_C_Create::FunShowChooseClass);
        });
}

// Class step

void Face_C_Create::FunShowChooseClass()
{
    sprite_ChooseClass = new Face_C_Choose_Class;
    addChild(sprite_ChooseClass);
    sprite_ChooseClass->addEventListener(FaceEvent::FunExit, [this](Event &) { FunGo(&Face_C_Create::FunShowChooseSchool); }, this);
    // A join made from this list finishes the wizard, so the owner sees it as FunExit, just like
    // leaving from the first step.
    sprite_ChooseClass->addEventListener(FaceEvent::FunOver, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
    sprite_ChooseClass->addEventListener(FaceEvent::FunCreate, [this](Event &) { FunGo(&Face_C_Create::FunShowCreateClass); }, this);
    // The short record is enough here, since placeLine() reads nothing but the province, city and
    // county names.
    sprite_ChooseClass->FunShow(FunRecord(false).placeLine(), str_Choose_SchoolName);
    fun_Remove = [this] { FunRemoveChooseClass(); };
}

void Face_C_Create::FunRemoveChooseClass()
{
    ViewKit::FunTakeDown(sprite_ChooseClass, this);
}

// Create-school step

void Face_C_Create::FunShowCreateSchool()
{
    sprite_CreateSchool = new Face_C_Create_School;
    addChild(sprite_CreateSchool);
    // With no schools the county step led straight here, so going back skips the empty school
    // list. When the step was opened from the create-class form, back also leads to a list and not
    // to that form.
    sprite_CreateSchool->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunGo(V::C_School_Num == 0 ? &Face_C_Create::FunShowChooseCounty : &Face_C_Create::FunShowChooseSchool);
    }, this);
    sprite_CreateSchool->addEventListener(FaceEvent::FunNext, [this](Event &) { FunNextCreateSchool(); }, this);
    sprite_CreateSchool->FunShow(int_Choose_CountyId);
    fun_Remove = [this] { FunRemoveCreateSchool(); };
}

void Face_C_Create::FunRemoveCreateSchool()
{
    ViewKit::FunTakeDown(sprite_CreateSchool, this);
}

// The reported number is an index into the school arrays in Var_Class, so the school must be in
// them, and counted in C_School_Num, before the step dispatches FunNext. Otherwise the check fails
// and the step stays up. No lookup follows, which is why the loading display is not consulted.
void Face_C_Create::FunNextCreateSchool()
{
    const int index = sprite_CreateSchool ? sprite_CreateSchool->int_Choose_Num : -1;
    if (!validRow(index, V::C_School_Num))
        return;
    int_Choose_SchoolId = V::C_School_Id.value(index);
    str_Choose_SchoolName = V::C_School_Name.value(index);
    // A school just founded has no classes, whatever school was looked at
    // before, and the new class's name is checked against this list.
    V::C_Class_Num = 0;
    FunGo(&Face_C_Create::FunShowCreateClass);
}

// Create-class step

void Face_C_Create::FunShowCreateClass()
{
    sprite_CreateClass = new Face_C_Create_Class;
    addChild(sprite_CreateClass);
    // Back leaves the whole wizard from here; earlier steps are reached through FunChoose.
    sprite_CreateClass->addEventListener(FaceEvent::FunExit, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
    sprite_CreateClass->addEventListener(FaceEvent::FunNext, [this](Event &) { FunNextCreateClass(); }, this);
    sprite_CreateClass->addEventListener(FaceEvent::FunChoose, [this](Event &) { FunChooseCreateClass(); }, this);
    sprite_CreateClass->FunShow(FunRecord(false));
    fun_Remove = [this] { FunRemoveCreateClass(); };
}

void Face_C_Create::FunRemoveCreateClass()
{
    ViewKit::FunTakeDown(sprite_CreateClass, this);
}

// Copies the new class out of the form before FunGo takes it down, because the summary is filled
// from these fields through FunRecord(true).
void Face_C_Create::FunNextCreateClass()
{
    if (!sprite_CreateClass)
        return;
    int_Choose_ClassId = sprite_CreateClass->int_Choose_ClassId;
    str_Choose_ClassName = sprite_CreateClass->str_Choose_ClassName;
    int_Choose_ClassCreateDate = sprite_CreateClass->int_Choose_ClassCreateDate;
    str_Choose_ClassInvitationCode = sprite_CreateClass->str_Choose_ClassInvitationCode;
    FunGo(&Face_C_Create::FunShowCreateClassOver);
}

// Here int_Choose_Num names a row of the form, not a list entry: 1 province, 2 city, 3 county, 4
// school. Other values, and 0 for a form that is gone, change nothing.
void Face_C_Create::FunChooseCreateClass()
{
    switch (sprite_CreateClass ? sprite_CreateClass->int_Choose_Num : 0) {
    case 1:
        // The later choices are not cleared: city, county and school keep their old values until
        // their steps are passed again.
        FunGo(&Face_C_Create::FunShowChooseProvince);
        break;
    case 2:
        FunGo(&Face_C_Create::FunShowChooseCity);
        break;
    case 3:
        // Choosing a county from here leads through the school lookup again, so the form is next
        // shown with a newly picked or founded school.
        FunGo(&Face_C_Create::FunShowChooseCounty);
        break;
    case 4:
        // The school row founds another school rather than listing them.
        FunGo(&Face_C_Create::FunShowCreateSchool);
        break;
    default:
        break;
    }
}

// Summary step

void Face_C_Create::FunShowCreateClassOver()
{
    sprite_CreateClassOver = new Face_C_CreateClass_Over;
    addChild(sprite_CreateClassOver);
    sprite_CreateClassOver->addEventListener(FaceEvent::FunExit, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
    // Passed up under another name: the summary's FunEnterClass reaches the owner as FunShowClass,
    // and the owner decides what to open.
    sprite_CreateClassOver->addEventListener(FaceEvent::FunEnterClass, [this](Event &) { dispatchEvent(FaceEvent::FunShowClass); }, this);
    // Needs the full record, whose class fields FunNextCreateClass stored just before this step.
    sprite_CreateClassOver->FunShow(FunRecord(true));
    fun_Remove = [this] { FunRemoveCreateClassOver(); };
}

// No step follows the summary, so this runs when the wizard itself is removed through FunRemove.
void Face_C_Create::FunRemoveCreateClassOver()
{
    ViewKit::FunTakeDown(sprite_CreateClassOver, this);
}
