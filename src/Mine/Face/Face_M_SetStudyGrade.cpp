/*
 * Edits a working copy of the stored grade and semester, taken when the screen is shown, and sends
 * it out only on save. The chooser works with one flat row index, which is split into the two
 * numbers when it closes. Neither the chooser nor a save starts while a chooser or dialog is open,
 * and closing either one gives the back key to this screen again.
 */
#include "Mine/Face/Face_M_SetStudyGrade.h"

#include "Mine/Face/Face_M_Detail.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Set_StudyGrade.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"

namespace {
constexpr int NotFirstLogin = 0;
constexpr double SaveX = 80;
constexpr double SaveY = 300;
} // namespace

Face_M_SetStudyGrade::Face_M_SetStudyGrade(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

MovieClip *Face_M_SetStudyGrade::gradeButton() const
{
    return part<MovieClip>(QStringLiteral("mc_Grade"));
}

void Face_M_SetStudyGrade::FunShow()
{
    FunRegisterExitKey();
    int_Grade_Id = Var_Basic::User_Grade_Id;
    int_Grace_Semester = Var_Basic::User_Grace_Semester;

    buildScreen(QStringLiteral("m_SetStudyGrade"));
    layFormBackdrop();
    showTopBar({QStringLiteral("设置"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    movie_SaveBtn = ViewKit::FunCaptionButton(screen(), {SaveX, SaveY}, QStringLiteral("保  存"), this,
                                              [this] { FunSave(); });
    ViewKit::FunFramedButton(gradeButton(), this, [this](int frame) { FunShowGradeFrame(frame); },
                             [this] { FunShowChoose(); });
}

void Face_M_SetStudyGrade::FunRemove()
{
    // The overlays go before the screen test, so they are taken down even when no screen is built.
    ViewKit::FunTakeDown(sprite_Tips, this);
    ViewKit::FunTakeDown(sprite_Choose, this);
    if (!screen())
        return;
    if (MovieClip *grade = gradeButton())
        grade->removeEventListeners(this);
    if (movie_SaveBtn)
        movie_SaveBtn->removeEventListeners(this);
    movie_SaveBtn = nullptr;
    takeDownScreen();
}

void Face_M_SetStudyGrade::FunRegisterExitKey()
{
    holdBackKey([this] { FunExit(); });
}

void Face_M_SetStudyGrade::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

// The caption is derived from the two working numbers each time, so it shows the unsaved choice. A
// pair outside the grade table gives an empty text.
void Face_M_SetStudyGrade::FunShowGrade()
{
    if (MovieClip *grade = gradeButton())
        Ass_Text::FunAss(grade->child<TextField>(QStringLiteral("txt_Name")),
                         Face_M_Detail::FunGradeText(int_Grade_Id, int_Grace_Semester));
}

void Face_M_SetStudyGrade::FunShowGradeFrame(int frame)
{
    if (MovieClip *grade = gradeButton())
        grade->gotoAndStop(frame);
    // Each frame has its own text field.
    FunShowGrade();
}

void Face_M_SetStudyGrade::FunShowChoose()
{
    if (sprite_Choose || sprite_Tips)
        return;
    // The names run two rows per grade, first semester first. Grade 3, semester 2 is row 3 * 2 + 2
    // - 1 = 7, and a list in any other order would mark and store the wrong grade.
    const QStringList &names = Face_M_Detail::arr_Grade_Name;
    // A stored grade outside the table marks no row.
    const int now = Face_M_Detail::FunGradeText(int_Grade_Id, int_Grace_Semester).isEmpty()
                        ? -1
                        : int_Grade_Id * 2 + int_Grace_Semester - 1;
    sprite_Choose = new Face_Choose;
    addChild(sprite_Choose);
    sprite_Choose->FunShow({QStringLiteral("选择年级"), now, int(names.size()), names, Var_Basic::Screen_Show_Height});
    sprite_Choose->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseChoose(); }, this);
}

void Face_M_SetStudyGrade::FunCloseChoose()
{
    if (!sprite_Choose)
        return;
    // Read first; the chooser's FunRemove() leaves int_Now as it is.
    const int index = sprite_Choose->int_Now;
    ViewKit::FunTakeDown(sprite_Choose, this);
    // The back key must lead to FunExit() again now that nothing lies over the form.
    FunRegisterExitKey();
    // Closed without a tap on a row, the grade stays as it was.
    if (index >= 0 && index < Face_M_Detail::arr_Grade_Name.size()) {
        // Undoes the row formula of FunShowChoose(): row 7 gives grade 7 / 2 = 3 and semester 7 %
        // 2 + 1 = 2.
        int_Grade_Id = index / 2;
        int_Grace_Semester = index % 2 + 1;
    }
    FunShowGrade();
}

void Face_M_SetStudyGrade::FunSave()
{
    // An open chooser may still change the grade, so saving waits until it has closed and its row
    // has been read.
    if (sprite_Choose || sprite_Tips)
        return;
    Show_Loading::FunShow(QStringLiteral("保存年级..."));
    new Net_Set_StudyGrade(
        NotFirstLogin, int_Grade_Id, int_Grace_Semester,
        [this] {
            Show_Loading::FunRemove();
            // Every data set of the sign-in is for the old grade now; a list
            // still out answers into nothing (its request is older).
            Var_Net flags;
            // Only success passes true. After a failure the dialog closes back onto the form, with
            // the chosen grade kept for another try.
            FunShowTips(QStringLiteral("设置成功"), true);
        },
        [this] {
            Show_Loading::FunRemove();
            FunShowTips(QStringLiteral("设置失败"), false);
        },
        this);
}

void Face_M_SetStudyGrade::FunShowTips(const QString &message, bool exitAfter)
{
    if (sprite_Tips)
        return;
    // The closure holds its own copy of exitAfter, as the dialog closes long after this method has
    // returned.
    const auto close = [this, exitAfter] { FunCloseTips(exitAfter); };
    sprite_Tips = ViewKit::FunOpenTips(this, {message, 1, {QStringLiteral("确  定")}}, close, close);
}

void Face_M_SetStudyGrade::FunCloseTips(bool exitAfter)
{
    if (!sprite_Tips)
        return;
    // The order matters: the dialog is gone and the back key is held again before the exit event
    // goes out. The event comes last because its listener may take this screen down.
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRegisterExitKey();
    if (exitAfter)
        FunExit();
}
