/*
 * Lays out the subjects and exercises that still have questions left as ticked rows, and turns the
 * ticked ones into the run list in Var_DivozOdedur. FunShow fills, for subjects and exercises
 * alike, one list of ticks and one of question numbers. A tap on a row flips its tick in
 * FunToggle, and FunShowNum then works out the total, the minutes and the start button's frame
 * from those lists. The start button acts only while int_TotalNum is above zero; FunStart then
 * rewrites the Key_List values and dispatches FunStart. FunRemove takes down the rows, the
 * scroller, the button and the screen.
 */
#include "DivozOdedur/Face/Face_WK_KeyToExercise.h"

#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr int RowNormal = 1;
constexpr int RowPressed = 2;
constexpr int Ticked = 1;
constexpr int Unticked = 2;
// Kept in Key_List_Type to tell whether the entry beside it in Key_List_DoNum is a subject number
// or an exercise index.
constexpr int SubjectEntry = 1;
constexpr int ExerciseEntry = 2;
constexpr double ButtonWidth = 480;

using V = Var_DivozOdedur;

void showHook(MovieClip *row, bool ticked)
{
    if (auto *hook = row ? row->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr)
        hook->gotoAndStop(ticked ? Ticked : Unticked);
}
} // namespace

Face_WK_KeyToExercise::Face_WK_KeyToExercise(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

int Face_WK_KeyToExercise::FunYuJiTime(int total)
{
    // Taking 1 off first keeps exact multiples from gaining a minute: 4 gives 3 / 4 + 1 = 1, and 5
    // gives 4 / 4 + 1 = 2. Zero needs its own case, since the formula would make it 1.
    return total <= 0 ? 0 : (total - 1) / 4 + 1;
}

// FunShow and FunRemove both find the rows through these paths, so listeners are taken off the
// same parts they were put on.
QString Face_WK_KeyToExercise::FunSubjectRow(int subject)
{
    switch (subject) {
    case WK_Subject::Language:
        return QStringLiteral("mc_Show.mc_LanguageBtn");
    case WK_Subject::Math:
        return QStringLiteral("mc_Show.mc_MathBtn");
    case WK_Subject::English:
        return QStringLiteral("mc_Show.mc_EnglishBtn");
    case WK_Subject::Other:
        return QStringLiteral("mc_Show.mc_OtherBtn");
    default:
        return {};
    }
}

void Face_WK_KeyToExercise::FunShow()
{
    DisplayObject *view = buildScreen(QStringLiteral("wk_KeyToExercise"));
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    layFormBackdrop();
    showTopBar({QStringLiteral("错题一键练习"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    const int runLength = Var_Basic::Set_Exam_DoNum;
    DisplayObject *clip = list();
    // Serves as the y of the next row while the list is laid, and as the list's full height
    // afterwards.
    num_Show_Height = 0;

    arr_PatHandle_Choose = QList<int>(WK_Subject::Count + 1, 0);
    arr_PatHandle_DoNum = QList<int>(WK_Subject::Count + 1, 0);
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        auto *row = part<MovieClip>(FunSubjectRow(subject));
        const int left = V::FunPatTotalNum(subject) - V::FunPatPassNum(subject);
        // Hidden rows take no height, so the next one closes up. With just Language and English
        // left they sit at 0 and 101. The skipped subject keeps 0 in both lists and so stays out
        // of the total and the run.
        if (left <= 0) {
            if (row)
                row->setVisible(false);
            continue;
        }
        arr_PatHandle_Choose[subject] = 1;
        // The smaller of the two: with a run length of 10, 7 questions left give 7 and 25 left
        // give 10.
        arr_PatHandle_DoNum[subject] = qMin(runLength, left);
        if (!row)
            continue;
        row->setVisible(true);
        row->setPos(0, num_Show_Height);
        showHook(row, true);
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_DoNum")),
                         QString::number(arr_PatHandle_DoNum.at(subject)));
        FunWireRow(row, [this, subject, row] { FunToggle(arr_PatHandle_Choose, subject, row); });
        num_Show_Height += RowHeight;
    }

    const int exercises = V::WK_Exercise_Num;
    arr_Exercise_Choose = QList<int>(exercises, 0);
    arr_Exercise_DoNum = QList<int>(exercises, 0);
    // Sized for all exercises with null entries, so an index means the same exercise here as in
    // the book's lists even where no row is made.
    arr_Exercise_Item = QList<QPointer<MovieClip>>(exercises);
    for (int i = 0; i < exercises; ++i) {
        const int left = V::WK_Exercise_TotalNum.value(i) - V::WK_Exercise_PassNum.value(i);
        if (left <= 0)
            continue;
        arr_Exercise_Choose[i] = 1;
        arr_Exercise_DoNum[i] = qMin(runLength, left);
        auto *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("wk_KeyToExercise_Item"));
        arr_Exercise_Item[i] = row;
        if (!row)
            continue;
        row->setPos(0, num_Show_Height);
        num_Show_Height += RowHeight;
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), V::WK_Exercise_Name.value(i));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_DoNum")), QString::number(arr_Exercise_DoNum.at(i)));
        // The type counts from 0 but clip frames count from 1.
        if (auto *icon = row->child<MovieClip>(QStringLiteral("mc_Icon")))
            icon->gotoAndStop(V::WK_Exercise_Type.value(i) + 1);
        showHook(row, true);
        FunWireRow(row, [this, i, row] { FunToggle(arr_Exercise_Choose, i, row); });
        if (clip)
            clip->addChild(row);
    }

    DisplayObject *frame = window();
    const double top = frame ? frame->y() : 0;
    // The window reaches from its own top down to the start button's space: on a screen 1136 high
    // with the window at 200 that is 1136 - 200 - 150 = 786.
    num_Mask_Height = Var_Basic::Screen_Show_Height - top - BottomSpace;
    if (frame)
        frame->setHeight(num_Mask_Height);
    if (clip && frame)
        clip->setMask(frame);
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(num_Show_Height);
    // Has to follow both row loops, as the list's height is final only now.
    move_Detail = Ass_Move::FunVerticalList(clip, view, clip ? clip->pos() : QPointF(0, top), num_Show_Height,
                                            num_Mask_Height, this);

    // Centred on a width of 640, which puts the left edge at 80; on a screen 1136 high the top is
    // at 1006.
    const QPointF startAt((640 - ButtonWidth) / 2, Var_Basic::Screen_Show_Height - StartBottom);
    sprite_StartBtn = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("public_Btn"));
    if (sprite_StartBtn) {
        addChild(sprite_StartBtn);
        sprite_StartBtn->setPos(startAt);
        sprite_StartBtn->setMouseChildren(false);
        // The total is read when the event comes, so these listeners stay in place while ticks
        // switch the button between inert and active.
        sprite_StartBtn->addEventListener(EventType::PressStart, [this](Event &) {
            if (int_TotalNum > 0)
                FunShowStart(StartPressed);
        }, this);
        sprite_StartBtn->addEventListener(EventType::PressEnd, [this](Event &) {
            if (int_TotalNum > 0)
                FunShowStart(StartUp);
        }, this);
        sprite_StartBtn->addEventListener(EventType::Click, [this](Event &) {
            if (int_TotalNum > 0)
                FunStart();
        }, this);
    }

    // Nothing left anywhere: only the notice.
    const bool empty = num_Show_Height <= 0;
    for (const QString &path : {QStringLiteral("mc_Show"), QStringLiteral("mc_Title"), QStringLiteral("mc_Explanation")}) {
        if (DisplayObject *shown = part(path))
            shown->setVisible(!empty);
    }
    if (sprite_StartBtn)
        sprite_StartBtn->setVisible(!empty);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->setVisible(empty);

    // Comes last because it needs the filled lists and the start button, whose first frame and
    // caption it sets.
    FunShowNum();
}

void Face_WK_KeyToExercise::FunWireRow(MovieClip *row, std::function<void()> onTap)
{
    // The row is one tap target: a tap on its tick or number counts too.
    row->setMouseChildren(false);
    row->gotoAndStop(RowNormal);
    row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(RowPressed); }, this);
    row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(RowNormal); }, this);
    // The row's listeners are all registered under this, which lets FunRemove drop a subject row's
    // set in one call.
    row->addEventListener(EventType::Click, [onTap = std::move(onTap)](Event &) { onTap(); }, this);
}

void Face_WK_KeyToExercise::FunToggle(QList<int> &choose, int index, MovieClip *row)
{
    if (index < 0 || index >= choose.size())
        return;
    choose[index] = choose.at(index) == 1 ? 0 : 1;
    // The tick is redrawn from the stored value, so the row and the total can't disagree.
    showHook(row, choose.at(index) == 1);
    FunShowNum();
}

void Face_WK_KeyToExercise::FunShowNum()
{
    int total = 0;
    for (int subject = 1; subject < arr_PatHandle_Choose.size(); ++subject) {
        if (arr_PatHandle_Choose.at(subject) == 1)
            total += arr_PatHandle_DoNum.value(subject);
    }
    for (int i = 0; i < arr_Exercise_Choose.size(); ++i) {
        if (arr_Exercise_Choose.at(i) == 1)
            total += arr_Exercise_DoNum.value(i);
    }
    int_TotalNum = total;
    int_YuJi_Time = FunYuJiTime(total);
    // Unticking the last row lands on the inert frame, and the button's listeners then leave it
    // there because the total is 0.
    FunShowStart(total > 0 ? StartUp : StartInert);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_Time")), QString::number(int_YuJi_Time));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_TotalNum")), QString::number(int_TotalNum));
}

void Face_WK_KeyToExercise::FunShowStart(int frame)
{
    if (!sprite_StartBtn)
        return;
    // Each frame has its own caption field.
    sprite_StartBtn->gotoAndStop(frame);
    Ass_Text::FunAss(sprite_StartBtn->child<TextField>(QStringLiteral("txt_Name")), QStringLiteral("开始练习"));
}

void Face_WK_KeyToExercise::FunStart()
{
    // The former run is emptied first, so that its entries don't mix with the new ones.
    V::Key_NowShow = 0;
    V::Key_List_Num = 0;
    V::Key_List_Type.clear();
    V::Key_List_DoNum.clear();
    V::Key_List_ExamData.clear();
    V::Key_List_ExamLoader.clear();
    // Keeps the four lists and Key_List_Num in step, with each entry starting as not loaded. The
    // second argument is the subject number or exercise index, not a number of questions.
    const auto append = [](int type, int doNum) {
        V::Key_List_Type.append(type);
        V::Key_List_DoNum.append(doNum);
        V::Key_List_ExamData.append(nullptr);
        V::Key_List_ExamLoader.append(LoadState::NotLoaded);
        ++V::Key_List_Num;
    };
    for (int subject = 1; subject < arr_PatHandle_Choose.size(); ++subject) {
        if (arr_PatHandle_Choose.at(subject) == 1)
            append(SubjectEntry, subject);
    }
    for (int i = 0; i < arr_Exercise_Choose.size(); ++i) {
        if (arr_Exercise_Choose.at(i) == 1)
            append(ExerciseEntry, i);
    }
    // The list is complete before the event goes out, as whoever handles it may read the run at
    // once.
    Show_WK_KeyToExercise::FunNewRun();
    dispatchEvent(FaceEvent::FunStart);
}

void Face_WK_KeyToExercise::FunRemove()
{
    ViewKit::FunTakeDownAll(arr_Exercise_Item, this);
    Ass_Move::FunTakeDown(move_Detail);
    if (sprite_StartBtn) {
        sprite_StartBtn->removeEventListeners(this);
        sprite_StartBtn->destroyLater();
        sprite_StartBtn = nullptr;
    }
    // Subject rows are parts of the screen's symbol, so their listeners must go while the screen
    // can still be searched, before it is taken down below.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        if (DisplayObject *row = screen() ? screen()->findByPath(FunSubjectRow(subject)) : nullptr)
            row->removeEventListeners(this);
    }
    takeDownScreen();
}
