/*
 * Lets the two ends of a date range be picked and keeps them in order and within the subject's
 * bounds. A tap on an end opens the calendar and notes in int_ChooseType which end it edits;
 * closing the calendar passes the chosen day through FunTakeDate, which corrects both ends, and
 * FunShowDates writes them back to the buttons. The dates stay text throughout and are compared as
 * numbers by FunCompareDate. Nothing is sent to the owner but the exit event, so the public date
 * fields are the result.
 */
#include "DivozOdedur/Face/Face_WK_Print_Screening.h"

#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Calendar.h"
#include "Public/Face/Face_Top.h"

#include <QStringList>

namespace {
constexpr int Normal = 1;
constexpr int Pressed = 2;
const QString StartPath = QStringLiteral("mc_StartDate");
const QString OverPath = QStringLiteral("mc_OverDate");
}

Face_WK_Print_Screening::Face_WK_Print_Screening(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_Print_Screening::FunShow(const PrintFilterOptions &options)
{
    str_StartDate = options.startdate;
    str_OverDate = options.overdate;
    int_TotalNum = options.examtotalnum;
    str_MinDate = options.mindate;
    str_MaxDate = options.maxdate;

    FunRegisterExitKey();
    sprite_Screening = buildScreen(QStringLiteral("wk_Print_Screening"));
    layFormBackdrop();
    showTopBar({QStringLiteral("筛选"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    sprite_Btn = ViewKit::FunCaptionButton(sprite_Screening, {ConfirmX, ConfirmY}, QStringLiteral("确  定"), this,
                                           [this] { dispatchEvent(FaceEvent::FunExit); });

    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Date")), str_MinDate + QStringLiteral("到") + str_MaxDate);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_ExamNum")),
                     QStringLiteral("共") + QString::number(int_TotalNum) + QStringLiteral("题"));

    for (const int chooseType : {ChooseStart, ChooseOver}) {
        auto *button = part<MovieClip>(chooseType == ChooseStart ? StartPath : OverPath);
        if (!button)
            continue;
        button->setMouseChildren(false);
        // Reads the field when the event comes, not when the button is wired, so a press after a
        // change shows the new date.
        const auto date = [this, chooseType] { return chooseType == ChooseStart ? str_StartDate : str_OverDate; };
        button->addEventListener(EventType::PressStart, [this, button, date](Event &) {
            FunShowDateFrame(button, date(), Pressed);
        }, this);
        button->addEventListener(EventType::PressEnd, [this, button, date](Event &) {
            FunShowDateFrame(button, date(), Normal);
        }, this);
        button->addEventListener(EventType::Click, [this, chooseType](Event &) { FunOpenCalendar(chooseType); }, this);
    }
    FunShowDates();
}

void Face_WK_Print_Screening::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Calendar, this);
    for (const QString &path : {StartPath, OverPath}) {
        // With no screen built the lookup is skipped, so FunRemove can run before FunShow or a
        // second time.
        if (DisplayObject *button = sprite_Screening ? sprite_Screening->findByPath(path) : nullptr)
            button->removeEventListeners(this);
    }
    if (sprite_Btn)
        sprite_Btn->removeEventListeners(this);
    sprite_Btn = nullptr;
    takeDownScreen();
    sprite_Screening = nullptr;
}

int Face_WK_Print_Screening::FunCompareDate(const QString &a, const QString &b)
{
    // Numbers, not letters, are compared, so "2024-3-5" equals "2024-03-05". The first part that
    // differs decides: "2023-12-31" is before "2024-01-01" by its year. An empty text reads as 0,
    // 0, 0 and so comes before a real date.
    const QStringList pa = a.split(QLatin1Char('-'));
    const QStringList pb = b.split(QLatin1Char('-'));
    for (int i = 0; i < 3; ++i) {
        const int x = i < pa.size() ? pa.at(i).trimmed().toInt() : 0;
        const int y = i < pb.size() ? pb.at(i).trimmed().toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString Face_WK_Print_Screening::FunDateText(int year, int month, int day)
{
    const QChar zero(QLatin1Char('0'));
    // Zeros fill the year to four digits and the others to two: 2024, 3, 5 becomes "2024-03-05".
    return QStringLiteral("%1-%2-%3").arg(year, 4, 10, zero).arg(month, 2, 10, zero).arg(day, 2, 10, zero);
}

void Face_WK_Print_Screening::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_WK_Print_Screening::FunShowDates()
{
    FunShowDateFrame(part<MovieClip>(StartPath), str_StartDate, Normal);
    FunShowDateFrame(part<MovieClip>(OverPath), str_OverDate, Normal);
}

void Face_WK_Print_Screening::FunShowDateFrame(MovieClip *button, const QString &date, int frame)
{
    if (!button)
        return;
    // The frame is changed before the text is set, because the field looked up next belongs to the
    // frame then showing.
    button->gotoAndStop(frame);
    // Each frame has its own text field.
    Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), date);
}

void Face_WK_Print_Screening::FunOpenCalendar(int chooseType)
{
    // One calendar at a time: a second tap while it is open would otherwise replace the pointer
    // and leave the first without an owner here.
    if (sprite_Calendar || !sprite_Screening)
        return;
    int_ChooseType = chooseType;
    const QStringList parts = (chooseType == ChooseStart ? str_StartDate : str_OverDate).split(QLatin1Char('-'));
    // A part that is absent reads 0, so an empty date opens the calendar with 0, 0, 0.
    const auto number = [&parts](int i) { return i < parts.size() ? parts.at(i).trimmed().toInt() : 0; };

    sprite_Calendar = new Face_Calendar;
    // Over everything the overlay shows, the top bar included.
    addChild(sprite_Calendar);
    sprite_Calendar->setPos(0, CalendarY);
    sprite_Calendar->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCalendar(); }, this);
    sprite_Calendar->FunShow(-CalendarY, number(0), number(1), number(2));
}

void Face_WK_Print_Screening::FunCloseCalendar()
{
    if (!sprite_Calendar)
        return;
    // Read first; the take-down leaves the answer as it is.
    const bool tapped = sprite_Calendar->bool_DayTapped;
    const QString date = FunDateText(sprite_Calendar->int_Now_Year, sprite_Calendar->int_Now_Month,
                                     sprite_Calendar->int_Now_Date);
    ViewKit::FunTakeDown(sprite_Calendar, this);
    // The back key leaves the overlay again now that the calendar is gone.
    FunRegisterExitKey();
    // Closed without a day chosen, the end stays as it was: the page may
    // have been a month that lacks the day it opened with.
    if (tapped)
        FunTakeDate(date);
    // Reset after FunTakeDate, which reads from it which end to change; with 0 it would change
    // neither.
    int_ChooseType = 0;
    FunShowDates();
}

void Face_WK_Print_Screening::FunTakeDate(const QString &date)
{
    // The end just chosen wins and pulls the other along. With 2024-03-01 to 2024-03-10, a start
    // of 2024-03-15 makes both ends 2024-03-15.
    if (int_ChooseType == ChooseStart) {
        str_StartDate = date;
        if (FunCompareDate(str_StartDate, str_OverDate) > 0)
            str_OverDate = str_StartDate;
    } else if (int_ChooseType == ChooseOver) {
        str_OverDate = date;
        if (FunCompareDate(str_StartDate, str_OverDate) > 0)
            str_StartDate = str_OverDate;
    }
    // A subject without dates has no bounds to hold to.
    for (QString *end : {&str_StartDate, &str_OverDate}) {
        // Both ends are held to the bounds, as the step above may have moved the other one too.
        // With a latest date of 2024-03-12, two ends at 2024-03-15 both become 2024-03-12, so they
        // stay in order.
        if (!str_MaxDate.isEmpty() && FunCompareDate(*end, str_MaxDate) > 0)
            *end = str_MaxDate;
        else if (!str_MinDate.isEmpty() && FunCompareDate(*end, str_MinDate) < 0)
            *end = str_MinDate;
    }
}
