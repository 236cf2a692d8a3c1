/*
 * Edits the pupil's profile on working copies: FunShow copies the values from Var_Basic into
 * members, the fields, sex marks and calendar change only those, and FunSave sends them. Text
 * reaches its member when a field loses the focus, and once more just before saving. The calendar
 * and the tips lie over the form and block saving and each other while open; closing one gives the
 * back key back to the form. After a successful save, closing the tip leaves the screen, while a
 * failure keeps the form and its entries.
 */
#include "Mine/Face/Face_M_SetInformation.h"

#include "Platform/AppState.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Set_Information.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <QStringList>

namespace {
// Row names double as path prefixes: ".txt_Name" is the row's input field and ".txt_Tips" its
// hint.
const QString NickNameRow = QStringLiteral("mc_NickName");
const QString PhoneRow = QStringLiteral("mc_Phone");
const QString EmailRow = QStringLiteral("mc_Email");
const QString NickNameHint = QStringLiteral("请输入昵称");
const QString PhoneHint = QStringLiteral("请输入电话");
const QString EmailHint = QStringLiteral("请输入邮箱");
constexpr int FirstSchoolAge = 6;
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;
// The sex marks show their tick on frame 1.
constexpr int SexMarkOn = 1;
constexpr int SexMarkOff = 2;
constexpr double SaveX = 80;
constexpr double SaveY = 780;
const char *const SexButtons[] = {"btn_Sex1", "btn_Sex2"};

// Proposed year and age both take their date from the application's clock.
QDate today()
{
    return AppState::instance()->now().date();
}
} // namespace

// Month and day are padded to two digits, so 2015, 3, 7 becomes "2015-03-07", the order
// FunBirthdayOf splits again.
QString Face_M_SetInformation::Birthday::text() const
{
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

Face_M_SetInformation::Face_M_SetInformation(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Repairs a stored text part by part until it is a real date. "2015-2-30" keeps year and month but
// falls back to day 1, as February has no 30th. An unreadable text for grade id 2 in 2024 gives
// 2024 - (6 + 2) = 2016, then January 1.
Face_M_SetInformation::Birthday Face_M_SetInformation::FunBirthdayOf(const QString &stored, int gradeId,
                                                                     const QDate &today)
{
    const QStringList parts = stored.split(QLatin1Char('-'));
    // A part that is missing, not a number or out of range gives 0. That can stand for
    // "unreadable" because every range starts at 1.
    const auto number = [&parts](int i, int low, int high) {
        bool ok = false;
        const int value = i < parts.size() ? parts.at(i).trimmed().toInt(&ok) : 0;
        return ok && value >= low && value <= high ? value : 0;
    };
    Birthday birthday;
    // A year that does not read (none stored, or text the service should
    // never have kept) is proposed from the grade, as for a pupil without one.
    birthday.year = number(0, FirstYear, LastYear);
    if (birthday.year == 0)
        birthday.year = today.year() - (FirstSchoolAge + gradeId);
    birthday.month = number(1, 1, 12);
    if (birthday.month == 0)
        birthday.month = 1;
    // Year and month must be settled by now, since they decide which days exist.
    birthday.day = number(2, 1, 31);
    // The calendar would open on a day the month lacks; the age would be off.
    if (birthday.day == 0 || !QDate(birthday.year, birthday.month, birthday.day).isValid())
        birthday.day = 1;
    return birthday;
}

// For a birthday on 10 September 2015 the result is 8 on 9 September 2024 and 9 a day later. A
// birthday in the future gives 0, not a negative age.
int Face_M_SetInformation::FunAge(const Birthday &birthday, const QDate &today)
{
    int age = today.year() - birthday.year;
    // Not a year older until the birthday itself.
    if (today.month() < birthday.month || (today.month() == birthday.month && today.day() < birthday.day))
        --age;
    return qMax(age, 0);
}

TextField *Face_M_SetInformation::nickNameField() const
{
    return part<TextField>(NickNameRow + QStringLiteral(".txt_Name"));
}

TextField *Face_M_SetInformation::phoneField() const
{
    return part<TextField>(PhoneRow + QStringLiteral(".txt_Name"));
}

TextField *Face_M_SetInformation::emailField() const
{
    return part<TextField>(EmailRow + QStringLiteral(".txt_Name"));
}

TextField *Face_M_SetInformation::rowTips(const QString &row) const
{
    return part<TextField>(row + QStringLiteral(".txt_Tips"));
}

MovieClip *Face_M_SetInformation::birthdayButton() const
{
    return part<MovieClip>(QStringLiteral("mc_Birthday"));
}

// --- showing and leaving -------------------------------------------------------------

void Face_M_SetInformation::FunShow()
{
    FunRegisterExitKey();
    // Fresh copies on each showing: edits that were not saved last time are dropped.
    str_NickName = Var_Basic::User_NickName;
    int_Sex = Var_Basic::User_Sex;
    obj_Birthday = FunBirthdayOf(Var_Basic::User_Birthday, Var_Basic::User_Grade_Id, today());
    str_Phone = Var_Basic::User_Phone;
    str_Email = Var_Basic::User_Email;

    buildScreen(QStringLiteral("m_SetInformation"));
    layFormBackdrop();
    showTopBar({QStringLiteral("设置"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    // This button is made in code and is not a named part of the symbol, so its pointer is kept
    // for FunRemove.
    movie_SaveBtn = ViewKit::FunCaptionButton(screen(), {SaveX, SaveY}, QStringLiteral("保  存"), this,
                                              [this] { FunSave(); });

    // All fields are filled before any is listened to, so clearing the focus while filling does
    // not run FunTakeField.
    FunFillField(NickNameRow, str_NickName, NickNameHint);
    FunFillField(PhoneRow, str_Phone, PhoneHint);
    FunFillField(EmailRow, str_Email, EmailHint);
    FunListenField(NickNameRow, &Face_M_SetInformation::str_NickName, NickNameHint);
    FunListenField(PhoneRow, &Face_M_SetInformation::str_Phone, PhoneHint);
    FunListenField(EmailRow, &Face_M_SetInformation::str_Email, EmailHint);

    for (const char *name : SexButtons) {
        DisplayObject *button = part(QLatin1String(name));
        if (!button)
            continue;
        // The sex is the digit that ends the button's name.
        const int sex = button->name().right(1).toInt();
        button->addEventListener(EventType::Click, [this, sex](Event &) { FunChooseSex(sex); }, this);
    }
    FunShowSex();

    ViewKit::FunFramedButton(birthdayButton(), this, [this](int frame) { FunShowBirthdayFrame(frame); },
                             [this] { FunOpenCalendar(); });
}

void Face_M_SetInformation::FunRemove()
{
    // Tips and calendar are children of this view and not of the built screen, so they are taken
    // down even when there is no screen.
    ViewKit::FunTakeDown(sprite_Tips, this);
    ViewKit::FunTakeDown(sprite_Calendar, this);
    if (!screen())
        return;
    // These paths must match what FunShow listens to; a new field or button there needs its entry
    // here.
    const QStringList listened = {NickNameRow + QStringLiteral(".txt_Name"), PhoneRow + QStringLiteral(".txt_Name"),
                                  EmailRow + QStringLiteral(".txt_Name"), QStringLiteral("btn_Sex1"),
                                  QStringLiteral("btn_Sex2"), QStringLiteral("mc_Birthday")};
    for (const QString &path : listened) {
        if (DisplayObject *object = part(path))
            object->removeEventListeners(this);
    }
    if (movie_SaveBtn)
        movie_SaveBtn->removeEventListeners(this);
    movie_SaveBtn = nullptr;
    takeDownScreen();
}

// Needed again after each calendar or tip, so that the back key leaves the form once nothing lies
// over it.
void Face_M_SetInformation::FunRegisterExitKey()
{
    holdBackKey([this] { FunExit(); });
}

void Face_M_SetInformation::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

// --- the text fields -----------------------------------------------------------------

void Face_M_SetInformation::FunFillField(const QString &row, const QString &value, const QString &hint)
{
    if (TextField *tips = rowTips(row)) {
        // The hint lies over the input field; taps go through to the field.
        tips->setMouseEnabled(false);
        // The hint shows only while the value is empty; otherwise it would cover the text.
        Ass_Text::FunAss(tips, value.isEmpty() ? hint : QString());
    }
    if (TextField *field = part<TextField>(row + QStringLiteral(".txt_Name"))) {
        field->setText(value);
        // The keyboard rises only when the pupil taps a field.
        field->clearFocus();
    }
}

// The member pointer lets one routine serve all three rows. Focusing a field hides its hint;
// leaving it stores the text and brings the hint back if the field is empty. Row, pointer and hint
// are captured by value, as the listeners run long after this returns.
void Face_M_SetInformation::FunListenField(const QString &row, QString Face_M_SetInformation::*value,
                                           const QString &hint)
{
    TextField *field = part<TextField>(row + QStringLiteral(".txt_Name"));
    if (!field)
        return;
    field->addEventListener(EventType::FocusIn, [this, row](Event &) { Ass_Text::FunAss(rowTips(row), QString()); },
                            this);
    field->addEventListener(EventType::FocusOut, [this, row, value, hint](Event &) { FunTakeField(row, value, hint); },
                            this);
}

void Face_M_SetInformation::FunTakeField(const QString &row, QString Face_M_SetInformation::*value,
                                         const QString &hint)
{
    TextField *field = part<TextField>(row + QStringLiteral(".txt_Name"));
    // Without the field the member keeps its earlier value, and that is what a save sends.
    if (!field)
        return;
    this->*value = field->text();
    Ass_Text::FunAss(rowTips(row), (this->*value).isEmpty() ? hint : QString());
}

void Face_M_SetInformation::FunTakeFields()
{
    // As a focus-out would: the field being typed in may still hold the
    // focus, and its text would otherwise not be saved.
    FunTakeField(NickNameRow, &Face_M_SetInformation::str_NickName, NickNameHint);
    FunTakeField(PhoneRow, &Face_M_SetInformation::str_Phone, PhoneHint);
    FunTakeField(EmailRow, &Face_M_SetInformation::str_Email, EmailHint);
}

// --- sex and birthday ----------------------------------------------------------------

void Face_M_SetInformation::FunChooseSex(int sex)
{
    int_Sex = sex;
    FunShowSex();
}

void Face_M_SetInformation::FunShowSex()
{
    // Any other stored value marks neither choice.
    if (int_Sex != 1 && int_Sex != 2)
        return;
    if (auto *mark = part<MovieClip>(QStringLiteral("mc_Sex1")))
        mark->gotoAndStop(int_Sex == 1 ? SexMarkOn : SexMarkOff);
    if (auto *mark = part<MovieClip>(QStringLiteral("mc_Sex2")))
        mark->gotoAndStop(int_Sex == 2 ? SexMarkOn : SexMarkOff);
    // The sex itself is the avatar's frame; the check above leaves only 1 and 2.
    if (auto *avatar = part<MovieClip>(QStringLiteral("mc_Avatar")))
        avatar->gotoAndStop(int_Sex);
}

void Face_M_SetInformation::FunShowBirthday()
{
    if (MovieClip *button = birthdayButton())
        Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), obj_Birthday.text());
}

void Face_M_SetInformation::FunShowBirthdayFrame(int frame)
{
    if (MovieClip *button = birthdayButton())
        button->gotoAndStop(frame);
    // Each frame has its own text field.
    FunShowBirthday();
}

void Face_M_SetInformation::FunOpenCalendar()
{
    // A second tap must not stack another calendar, nor open one over a tip.
    if (sprite_Calendar || sprite_Tips)
        return;
    sprite_Calendar = new Face_Calendar;
    addChild(sprite_Calendar);
    sprite_Calendar->setPos(0, CalendarY);
    sprite_Calendar->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCalendar(); }, this);
    // The first argument is the top of this view in the calendar's own coordinates, as the
    // calendar sits CalendarY lower.
    sprite_Calendar->FunShow(-CalendarY, obj_Birthday.year, obj_Birthday.month, obj_Birthday.day);
}

void Face_M_SetInformation::FunCloseCalendar()
{
    if (!sprite_Calendar)
        return;
    // Read first; the take-down leaves the answer as it is.
    const bool tapped = sprite_Calendar->bool_DayTapped;
    const Birthday chosen{sprite_Calendar->int_Now_Year, sprite_Calendar->int_Now_Month,
                          sprite_Calendar->int_Now_Date};
    // Once the calendar is down the back key belongs to the form again. The birthday is written to
    // the button in either case, changed or not.
    ViewKit::FunTakeDown(sprite_Calendar, this);
    FunRegisterExitKey();
    // Dismissed, the birthday stays: the page on show may be a month that
    // lacks the day it opened with.
    if (tapped)
        obj_Birthday = chosen;
    FunShowBirthday();
}

// --- saving --------------------------------------------------------------------------

void Face_M_SetInformation::FunSave()
{
    if (sprite_Calendar || sprite_Tips)
        return;
    FunTakeFields();
    // Only the nickname is required; phone and email may go out empty.
    if (str_NickName.isEmpty()) {
        FunShowTips(QStringLiteral("请填写您的昵称"), false);
        return;
    }
    // The loading display stays up until the request answers. Both callbacks remove it before they
    // open their tip.
    Show_Loading::FunShow(QStringLiteral("保存基本信息..."));
    ProfileUpdateData data;
    data.nickname = str_NickName;
    data.sex = int_Sex;
    // Worked out from the birthday at the moment of saving, so age and birthday in one request
    // agree.
    data.age = FunAge(obj_Birthday, today());
    data.phone = str_Phone;
    data.birthday = obj_Birthday.text();
    data.email = str_Email;
    data.funsuccess = [this] {
        Show_Loading::FunRemove();
        FunShowTips(QStringLiteral("修改成功"), true);
    };
    data.funfailure = [this] {
        Show_Loading::FunRemove();
        FunShowTips(QStringLiteral("修改失败"), false);
    };
    new Net_Set_Information(data, this);
}

// One tip at a time: a message that comes while another is open is dropped, together with its
// exitAfter. Both ways of closing a tip run the same routine.
void Face_M_SetInformation::FunShowTips(const QString &message, bool exitAfter)
{
    if (sprite_Tips)
        return;
    const auto close = [this, exitAfter] { FunCloseTips(exitAfter); };
    sprite_Tips = ViewKit::FunOpenTips(this, {message, 1, {QStringLiteral("确  定")}}, close, close);
}

void Face_M_SetInformation::FunCloseTips(bool exitAfter)
{
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRegisterExitKey();
    // Leaving comes last, when the tip is down, because the listener of FunExit may remove this
    // view.
    if (exitAfter)
        FunExit();
}
