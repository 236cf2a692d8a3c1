/*
 * Runs a screen that lists subjects and exercises with their pass counts and reports taps as
 * events. FunShow builds the screen, has FunShowList place the rows, then wires the fixed rows and
 * buttons; FunRemove undoes this and keeps the scroll position in V for the next FunShow. Exercise
 * rows are made anew for each listing, while subject rows belong to the screen and are only shown,
 * moved or hidden. The switch flips V::WK_DoPassExam and lists again. Two overlays can open on
 * top, one at a time, and closing either registers the back key again.
 */
#include "DivozOdedur/Face/Face_WK_Detail.h"

#include "DivozOdedur/Face/Face_WK_Help.h"
#include "DivozOdedur/Face/Face_WK_KeyToExercise.h"
#include "DivozOdedur/Net/Net_WK_ChangeDoPassExam.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

namespace {
using V = Var_DivozOdedur;

// Looked up by subject number less one, so the order here must match the numbers stored in
// V::WK_Pat_ShowSubject.
const QString SubjectRows[WK_Subject::Count] = {
    QStringLiteral("mc_Show.mc_LanguageBtn"), QStringLiteral("mc_Show.mc_MathBtn"),
    QStringLiteral("mc_Show.mc_EnglishBtn"), QStringLiteral("mc_Show.mc_OtherBtn")};
const QString UndealtRow = QStringLiteral("mc_Show.mc_UnHandlePatBtn");

// What a row's count reads: left to do with the switch off, passed/total on.
QString count(int passed, int total)
{
    // With 3 of 10 passed the row reads 3/10 here and 7 with the switch off.
    if (V::WK_DoPassExam == 1)
        return QStringLiteral("%1/%2").arg(passed).arg(total);
    return QString::number(total - passed);
}

bool subjectUnfinished(int subject)
{
    return V::FunPatPassNum(subject) < V::FunPatTotalNum(subject);
}

bool subjectPassed(int subject)
{
    // Without the first test a subject with a total of 0 would count as passed, since 0 equals 0.
    return V::FunPatTotalNum(subject) > 0 && V::FunPatPassNum(subject) == V::FunPatTotalNum(subject);
}

int exerciseCount()
{
    return std::max(V::WK_Exercise_Num, 0);
}
} // namespace

Face_WK_Detail::Face_WK_Detail(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

int Face_WK_Detail::FunNameSize(const QString &name, double width)
{
    const double wide = Ass_Text::FunAssTextWidth(name, NameSize);
    if (wide <= width || wide <= 0)
        return NameSize;
    // A name measuring 400 in a field of 300 gets three quarters of NameSize, rounded down. Names
    // without a measurable width have already returned, so there is no division by zero.
    return int(NameSize * width / wide);
}

double Face_WK_Detail::FunNameY(const QString &name, int size, double width)
{
    return (RowHeight - Ass_Text::FunAssTextHeight(name, size, width)) / 2;
}

void Face_WK_Detail::FunShow()
{
    // While this pointer is set the screen counts as built; FunRemove and the overlay openers
    // return at once without it.
    sprite_Detail = buildScreen(QStringLiteral("wk_Detail"));
    FunRegisterExitKey();
    showTopBar({QStringLiteral("razo"), TopBarOptions::BackArrow, QStringLiteral("帮助")},
               [this] { dispatchEvent(FaceEvent::FunExit); }, [this] { FunShowHelp(); });
    layFormBackdrop();
    // The bar must be in place before FunShowList, which ends the list's window at the bar's top.
    if (DisplayObject *bar = part(QStringLiteral("mc_Explanation")))
        bar->setY(Var_Basic::Screen_Show_Height - bar->height());
    movie_Switch = part<MovieClip>(QStringLiteral("mc_Explanation.mc_Do_HasPass"));
    if (movie_Switch)
        movie_Switch->gotoAndStop(V::WK_DoPassExam == 1 ? SwitchOn : SwitchOff);
    if (DisplayObject *clip = list()) {
        clip->setMask(window());
        // ListTopY marks that no scroll position has been kept, so the list starts at the window's
        // top. This has to happen before FunShowList, which works from the clip's present y.
        if (DisplayObject *frame = window())
            clip->setY(V::WK_Show_Y == V::ListTopY ? frame->y() : V::WK_Show_Y);
    }
    FunShowList();

    // Wiring the fixed rows once is enough: a new listing only moves, shows or hides them and
    // leaves their listeners alone.
    FunWireRow(part<MovieClip>(UndealtRow), [this] { dispatchEvent(FaceEvent::FunHandlePat); });
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        // The subject is stored before the event goes out, so a listener can read which one was
        // tapped.
        FunWireRow(part<MovieClip>(SubjectRows[subject - 1]), [this, subject] {
            V::WK_Pat_ShowSubject = subject;
            dispatchEvent(FaceEvent::FunShowPatExam);
        });
    }
    const auto wireButton = [this](const QString &path, std::function<void()> onTap) {
        DisplayObject *button = part(path);
        if (!button)
            return;
        button->addEventListener(EventType::Click, [onTap = std::move(onTap)](Event &) { onTap(); }, this);
        // FunRemove walks this list to take the listeners off again.
        m_wired.append(button);
    };
    wireButton(QStringLiteral("mc_Explanation.btn_Print"), [this] { dispatchEvent(FaceEvent::FunShowPrint); });
    wireButton(QStringLiteral("mc_Explanation.btn_Register"),
               [this] { dispatchEvent(FaceEvent::FunShowPatRegister); });
    wireButton(QStringLiteral("mc_Explanation.btn_KeyToExercises"), [this] { FunShowKeyToExercise(); });
    if (movie_Switch) {
        // A tap on a part inside the switch then counts as a tap on the switch itself.
        movie_Switch->setMouseChildren(false);
        wireButton(QStringLiteral("mc_Explanation.mc_Do_HasPass"), [this] { FunSwitchTap(); });
    }
}

void Face_WK_Detail::FunRemove()
{
    if (!sprite_Detail)
        return;
    for (const QPointer<DisplayObject> &wired : std::as_const(m_wired)) {
        if (wired)
            wired->removeEventListeners(this);
    }
    m_wired.clear();
    if (movie_Switch)
        movie_Switch->stop();
    // The position has to be read before takeDownScreen, because the clip is a part of that
    // screen.
    if (DisplayObject *clip = list())
        V::WK_Show_Y = clip->y();
    ViewKit::FunTakeDown(sprite_Help, this);
    ViewKit::FunTakeDown(sprite_KeyToExercise, this);
    FunRemoveList();
    takeDownScreen();
    sprite_Detail = nullptr;
}

void Face_WK_Detail::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

// --- the rows -------------------------------------------------------------------

void Face_WK_Detail::FunWireRow(MovieClip *row, std::function<void()> onTap)
{
    if (!row)
        return;
    // Frame 1 is the resting look and frame 2 the pressed one.
    row->gotoAndStop(1);
    // One touch target: a press on a text is a press on the row.
    row->setMouseChildren(false);
    row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(2); }, this);
    row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(1); }, this);
    row->addEventListener(EventType::Click, [onTap = std::move(onTap)](Event &) { onTap(); }, this);
    m_wired.append(row);
}

// Moves y on only when the row exists, so an absent part leaves no gap in the list.
void Face_WK_Detail::FunPlaceRow(MovieClip *row, double &y)
{
    if (!row)
        return;
    row->setVisible(true);
    row->setPos(0, y);
    y += RowHeight;
}

void Face_WK_Detail::FunFillSubjectRow(MovieClip *row, int subject)
{
    if (row)
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Result")),
                         count(V::FunPatPassNum(subject), V::FunPatTotalNum(subject)));
}

MovieClip *Face_WK_Detail::FunMakeExerciseRow(int index, double y)
{
    DisplayObject *clip = list();
    auto *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("wk_Detail_Item"));
    if (!clip || !row)
        return row;
    row->setPos(0, y);
    clip->addChild(row);
    // Frames count from 1, so type 0 shows frame 1. value() yields 0 or an empty text if an array
    // is shorter than the index, where operator[] would be out of bounds.
    if (auto *icon = row->child<MovieClip>(QStringLiteral("mc_Icon")))
        icon->gotoAndStop(V::WK_Exercise_Type.value(index) + 1);
    if (auto *name = row->child<TextField>(QStringLiteral("txt_Name"))) {
        const QString text = V::WK_Exercise_Name.value(index);
        // The width is read before the field is resized, because the font size, the height and the
        // centring are all worked out from it.
        const double width = name->width();
        const int size = FunNameSize(text, width);
        name->setWordWrap(true);
        name->setFontSize(size);
        Ass_Text::FunAss(name, text);
        name->setFieldSize(width, Ass_Text::FunAssTextHeight(text, size, width));
        name->setY(FunNameY(text, size, width));
    }
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Result")),
                     count(V::WK_Exercise_PassNum.value(index), V::WK_Exercise_TotalNum.value(index)));
    // The index refers to the data arrays and not to the place on screen; the two differ because
    // passed exercises are listed after unfinished ones.
    FunWireRow(row, [this, index] {
        V::WK_Exercise_NowShow = index;
        dispatchEvent(FaceEvent::FunShowExerciseExam);
    });
    arr_Exercise_Movie.append(row);
    arr_Exercise_Index.append(index);
    return row;
}

// Builds the list from the top: the undealt row, unfinished subjects, unfinished exercises, then
// passed subjects and passed exercises if the switch is on. Exercise rows from an earlier listing
// must be gone by then, or they would appear twice; FunRemoveList sees to that.
void Face_WK_Detail::FunShowList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    double y = 0;
    auto *undealt = part<MovieClip>(UndealtRow);
    // The fixed rows may still be visible from the last listing, so they are hidden first and
    // FunPlaceRow shows the ones that are needed.
    if (undealt)
        undealt->setVisible(false);
    for (const QString &path : SubjectRows) {
        if (auto *row = part<MovieClip>(path))
            row->setVisible(false);
    }

    if (V::WK_UnHandlePat_TotalNum > 0 && undealt) {
        FunPlaceRow(undealt, y);
        Ass_Text::FunAss(undealt->child<TextField>(QStringLiteral("txt_Result")),
                         QString::number(V::WK_UnHandlePat_TotalNum));
    }
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        if (!subjectUnfinished(subject))
            continue;
        auto *row = part<MovieClip>(SubjectRows[subject - 1]);
        FunPlaceRow(row, y);
        FunFillSubjectRow(row, subject);
    }
    const int exercises = exerciseCount();
    for (int k = 0; k < exercises; ++k) {
        if (V::WK_Exercise_PassNum.value(k) < V::WK_Exercise_TotalNum.value(k)) {
            FunMakeExerciseRow(k, y);
            y += RowHeight;
        }
    }
    if (V::WK_DoPassExam == 1) {
        for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
            if (!subjectPassed(subject))
                continue;
            auto *row = part<MovieClip>(SubjectRows[subject - 1]);
            FunPlaceRow(row, y);
            FunFillSubjectRow(row, subject);
        }
        for (int k = 0; k < exercises; ++k) {
            if (V::WK_Exercise_PassNum.value(k) == V::WK_Exercise_TotalNum.value(k)) {
                FunMakeExerciseRow(k, y);
                y += RowHeight;
            }
        }
    }

    // By now y is the number of placed rows times RowHeight, which is the full height of the list.
    num_ShowDetail_Height = y;
    // The window ends above the bottom bar: the bar would cover the last
    // rows, and a row under it could not be scrolled into reach.
    const DisplayObject *bar = part(QStringLiteral("mc_Explanation"));
    const double bottom = bar ? bar->y() : Var_Basic::Screen_Show_Height;
    // Held at 0 in case the window's top lies below the bar.
    num_ShowMask_Height = std::max(0.0, bottom - frame->y());
    frame->setHeight(num_ShowMask_Height);
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(y);
    clip->setY(Ass_Move::FunListPlace(clip->y(), frame->y(), num_ShowDetail_Height, num_ShowMask_Height));
    // No row was placed if y never moved from 0. The tips then stand in for the title.
    const bool empty = y == 0;
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->setVisible(empty);
    if (DisplayObject *title = part(QStringLiteral("mc_Title")))
        title->setVisible(!empty);
    // The mover is made with this listing's heights, so each listing needs a new one and
    // FunRemoveList takes the old one down.
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Detail, QPointF(clip->x(), frame->y()),
                                            num_ShowDetail_Height, num_ShowMask_Height, this);
}

void Face_WK_Detail::FunRemoveList()
{
    // The rows leave m_wired while their pointers can still be matched. Otherwise entries for old
    // rows would pile up with each tap on the switch.
    for (const QPointer<MovieClip> &row : std::as_const(arr_Exercise_Movie))
        m_wired.removeAll(QPointer<DisplayObject>(row.data()));
    ViewKit::FunTakeDownAll(arr_Exercise_Movie, this);
    arr_Exercise_Index.clear();
    Ass_Move::FunTakeDown(move_Detail);
}

// --- the switch -------------------------------------------------------------------

void Face_WK_Detail::FunSwitchTap()
{
    // The old rows go first, then the value changes, and only then is the list built, because
    // FunShowList and the row counts read the new value.
    FunRemoveList();
    const bool on = V::WK_DoPassExam != 1;
    V::WK_DoPassExam = on ? 1 : 0;
    if (movie_Switch) {
        // The turn plays to its resting frame: 6 on, back round to 1 off.
        MovieClip *clip = movie_Switch;
        // A second tap during a turn drops the first turn's listener, which would otherwise stop
        // the clip at the wrong resting frame.
        if (m_switchListener)
            clip->removeEventListener(m_switchListener);
        const int rest = on ? SwitchOn : SwitchOff;
        clip->setLoop(true);
        clip->gotoAndPlay(on ? SwitchTurnOn : SwitchTurnOff);
        m_switchListener = clip->addEventListener(EventType::EnterFrame, [this, clip, rest](Event &) {
            if (clip->currentFrame() != rest)
                return;
            clip->stop();
            clip->removeEventListener(m_switchListener);
            // Zero means that no turn is under way, which is what the next tap checks.
            m_switchListener = 0;
        }, this);
    }
    // The list changes at once and waits neither for the turn to finish nor for the request below.
    FunShowList();
    new Net_WK_ChangeDoPassExam;
}

// --- overlays -----------------------------------------------------------------------

void Face_WK_Detail::FunShowHelp()
{
    // Refuses a second overlay and does nothing once the screen has been taken down.
    if (sprite_Help || sprite_KeyToExercise || !sprite_Detail)
        return;
    sprite_Help = new Face_WK_Help;
    addChild(sprite_Help);
    // Listeners are attached before the overlay is shown, so an event sent while it is being built
    // is not lost.
    sprite_Help->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseHelp(); }, this);
    sprite_Help->FunShow();
}

void Face_WK_Detail::FunCloseHelp()
{
    if (!sprite_Help)
        return;
    ViewKit::FunTakeDown(sprite_Help, this);
    // The back key is registered again so that it leads out of this screen and no longer concerns
    // the overlay.
    FunRegisterExitKey();
}

void Face_WK_Detail::FunShowKeyToExercise()
{
    if (sprite_Help || sprite_KeyToExercise || !sprite_Detail)
        return;
    sprite_KeyToExercise = new Face_WK_KeyToExercise;
    addChild(sprite_KeyToExercise);
    sprite_KeyToExercise->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseKeyToExercise(); }, this);
    sprite_KeyToExercise->addEventListener(FaceEvent::FunStart, [this](Event &) {
        // The overlay is closed before the event is passed on, so a listener that replaces this
        // screen finds no overlay open on it.
        FunCloseKeyToExercise();
        dispatchEvent(FaceEvent::FunStartKeyToExercise);
    }, this);
    sprite_KeyToExercise->FunShow();
}

void Face_WK_Detail::FunCloseKeyToExercise()
{
    if (!sprite_KeyToExercise)
        return;
    ViewKit::FunTakeDown(sprite_KeyToExercise, this);
    FunRegisterExitKey();
}
