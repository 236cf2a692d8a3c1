/*
 * Runs an editor that goes from typed text through a search to a list to confirm. NextBtn checks
 * the text with FunCheckInput and passes it to FunSearchWords; the subclass answers later through
 * FunShowStep2 or FunSearchFailed. m_step decides what the back step does, and int_HasShow_List
 * tells whether a list must be taken down. The list height has to be summed before
 * FunStartListMove, which sizes the background and the drag range from it.
 */
#include "Language/Face/TwoStepEditor.h"

#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

TwoStepEditor::TwoStepEditor(const QString &symbol, const QString &title, DisplayObject *parent, double nextY)
    : AddExamEditor(symbol, title, parent)
    , m_nextY(nextY)
{
}

TextField *TwoStepEditor::inputField() const
{
    return part<TextField>(QStringLiteral("mc_Step1.txt_Add_Words"));
}

TextField *TwoStepEditor::tipsField() const
{
    return part<TextField>(QStringLiteral("mc_Step1.txt_Tips"));
}

DisplayObject *TwoStepEditor::listClip() const
{
    return part(QStringLiteral("mc_Step2.mc_Show"));
}

DisplayObject *TwoStepEditor::listMask() const
{
    return part(QStringLiteral("mc_Step2.mc_Mask"));
}

void TwoStepEditor::FunShowFaceLayout()
{
    // Buttons and window are measured from the screen's foot: at a height of 1280 the mask gets
    // 1280 - 360 = 920, and the two step 2 buttons get y 950 and 1060 inside "mc_ShowBtn".
    const double h = Var_Basic::Screen_Show_Height;
    movie_NextBtn = FunMakeButton(part(QStringLiteral("mc_Step1")), {ButtonX, m_nextY}, QStringLiteral("下一步"),
                                  [this] { NextBtn(); });
    DisplayObject *buttons = part(QStringLiteral("mc_Step2.mc_ShowBtn"));
    movie_UpBtn = FunMakeButton(buttons, {ButtonX, h - UpOffset}, QStringLiteral("上一步"), [this] { UpBtn(); });
    movie_YesBtn = FunMakeButton(buttons, {ButtonX, h - YesOffset}, QStringLiteral("确定"), [this] { YesBtn(); });

    num_ListMask_Height = h - MaskOffset;
    if (DisplayObject *clip = listClip()) {
        if (DisplayObject *mask = listMask()) {
            mask->setHeight(num_ListMask_Height);
            clip->setMask(mask);
        }
    }
    if (TextField *input = inputField())
        input->setText(QString());
    if (TextField *tips = tipsField())
        tips->setText(QString());
    if (DisplayObject *step1 = part(QStringLiteral("mc_Step1")))
        step1->setVisible(true);
    if (DisplayObject *step2 = part(QStringLiteral("mc_Step2")))
        step2->setVisible(false);
    m_step = 1;
    FunRaiseKeyboard();
}

void TwoStepEditor::FunExit()
{
    if (m_step == 2)
        FunShowStep1();
    else
        dispatchEvent(FaceEvent::FunExit);
}

void TwoStepEditor::FunRemoveParts()
{
    // Nothing in this class resets the flag, so an override of FunRemoveList has to set it back to
    // 0 itself.
    if (int_HasShow_List == 1)
        FunRemoveList();
    FunStopListMove();
    FunTakeDownButtons({&movie_NextBtn, &movie_UpBtn, &movie_YesBtn});
}

void TwoStepEditor::FunShowStep2()
{
    if (DisplayObject *step1 = part(QStringLiteral("mc_Step1")))
        step1->setVisible(false);
    if (DisplayObject *step2 = part(QStringLiteral("mc_Step2")))
        step2->setVisible(true);
    m_step = 2;
    // A new list starts at the window's top, wherever the last one was left.
    if (DisplayObject *clip = listClip()) {
        const DisplayObject *mask = listMask();
        clip->setY(mask ? mask->y() : clip->y());
    }
    // The clip must be at the window's top before this call, because FunStartListMove works from
    // the clip's present y.
    FunShowList();
}

void TwoStepEditor::FunSearchFailed()
{
    // m_step is still 1 here, so the typed text can be corrected and sent again without changing
    // steps.
    Show_Loading::FunRemove();
    Ass_Text::FunAss(tipsField(), QStringLiteral("搜索失败"));
}

void TwoStepEditor::FunShowStep1()
{
    // Runs while the list still exists, so a subclass can close panels that refer to its rows
    // before FunRemoveList takes them down.
    FunLeaveStep2();
    if (DisplayObject *step2 = part(QStringLiteral("mc_Step2")))
        step2->setVisible(false);
    if (DisplayObject *step1 = part(QStringLiteral("mc_Step1")))
        step1->setVisible(true);
    m_step = 1;
    FunRaiseKeyboard();
    if (int_HasShow_List == 1)
        FunRemoveList();
    FunStopListMove();
}

void TwoStepEditor::FunSetConfirm(bool enabled)
{
    // The flag is kept beside the button's own state because YesBtn tests it again before calling
    // FunAddWords.
    boo_JugeUpData = enabled;
    FunEnableButton(movie_YesBtn, enabled);
}

void TwoStepEditor::FunStartListMove()
{
    // Ends the drag of the previous list first, so that a rebuilt list does not leave two movers
    // on one clip.
    FunStopListMove();
    DisplayObject *clip = listClip();
    if (!clip)
        return;
    if (DisplayObject *background = clip->child<DisplayObject>(QStringLiteral("mc_Back")))
        background->setHeight(num_ListShow_Height);
    // Without a mask the clip's own position serves as the start of the drag range.
    const DisplayObject *mask = listMask();
    const QPointF start = mask ? mask->pos() : clip->pos();
    // A list rebuilt shorter keeps its place only as far as it still reaches.
    clip->setY(Ass_Move::FunListPlace(clip->y(), start.y(), num_ListShow_Height, num_ListMask_Height));
    move_List = Ass_Move::FunVerticalList(clip, part(QStringLiteral("mc_Step2")), start, num_ListShow_Height,
                                          num_ListMask_Height, this);
}

void TwoStepEditor::FunStopListMove()
{
    Ass_Move::FunTakeDown(move_List);
}

void TwoStepEditor::NextBtn()
{
    // The old tip is wiped before the check, so a text that passes does not start its search under
    // the last message.
    if (TextField *tips = tipsField())
        tips->setText(QString());
    const TextField *input = inputField();
    // A missing field counts as empty text and goes through the same check.
    const QString typed = input ? input->text() : QString();
    const QString tip = FunCheckInput(typed);
    if (!tip.isEmpty()) {
        Ass_Text::FunAss(tipsField(), tip);
        return;
    }
    FunSearchWords(typed);
}

void TwoStepEditor::UpBtn()
{
    if (m_step == 2)
        FunShowStep1();
}

void TwoStepEditor::YesBtn()
{
    if (boo_JugeUpData)
        FunAddWords();
}

void TwoStepEditor::FunRaiseKeyboard()
{
    if (TextField *input = inputField())
        Keyboard::instance()->raise(input);
}
