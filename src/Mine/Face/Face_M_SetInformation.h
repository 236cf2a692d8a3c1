#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QDate>
#include <QPointer>
#include <QString>

class Face_Calendar;
class Face_Tips;
class MovieClip;
class TextField;

// The profile form ("m_SetInformation"): nickname, sex, birthday, phone and
// e-mail, copied from the user record when shown and saved by "保  存" in
// two steps. It sends "FunExit" for the back arrow, the back key while
// nothing lies over it, and on closing the dialog after a successful save.
class Face_M_SetInformation : public SymbolScreen
{
    Q_OBJECT
public:
    // A birthday as the form holds it.
    struct Birthday
    {
        int year = 0;
        int month = 1;
        int day = 1;
        // "yyyy-MM-dd", month and day with two digits.
        QString text() const;
    };

    // Where the calendar lies: below the top bar, its shield reaching up over it.
    static constexpr double CalendarY = 80;

    explicit Face_M_SetInformation(DisplayObject *parent = nullptr);

    // The stored birthday split at "-"; with no year that reads, the year
    // 6 + gradeId years before today's; a missing or impossible month or
    // day is 1.
    static Birthday FunBirthdayOf(const QString &stored, int gradeId, const QDate &today);
    // Whole years from the birthday to today; 0 for a birthday still to come.
    static int FunAge(const Birthday &birthday, const QDate &today);

    QString str_NickName;
    int int_Sex = 2;
    Birthday obj_Birthday;
    QString str_Phone;
    QString str_Email;

    QPointer<Face_Calendar> sprite_Calendar;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<MovieClip> movie_SaveBtn;

    void FunShow();
    void FunRemove();

    TextField *nickNameField() const;
    TextField *phoneField() const;
    TextField *emailField() const;
    // The hint line of a row: "mc_NickName", "mc_Phone" or "mc_Email".
    TextField *rowTips(const QString &row) const;
    MovieClip *birthdayButton() const;

private:
    void FunRegisterExitKey();
    void FunExit();
    void FunListenField(const QString &row, QString Face_M_SetInformation::*value, const QString &hint);
    void FunTakeField(const QString &row, QString Face_M_SetInformation::*value, const QString &hint);
    void FunTakeFields();
    void FunFillField(const QString &row, const QString &value, const QString &hint);
    void FunChooseSex(int sex);
    void FunShowSex();
    void FunShowBirthday();
    void FunShowBirthdayFrame(int frame);
    void FunOpenCalendar();
    void FunCloseCalendar();
    void FunSave();
    void FunShowTips(const QString &message, bool exitAfter);
    void FunCloseTips(bool exitAfter);
};
