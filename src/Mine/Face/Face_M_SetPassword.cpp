/*
 * Runs a three-row password form in which each row pairs a text with an accepted flag, both
 * refreshed when the row's field loses focus. The change button repeats that step for a field
 * still focused, then checks the flags in row order and sends the request only when all three
 * hold. Success opens a one-button dialog whose closing raises the exit event, while failure
 * leaves the form open for another try. FunShow() builds the screen and resets the rows;
 * FunRemove() clears the screen pointer that the request's callbacks test.
 */
#include "Mine/Face/Face_M_SetPassword.h"

#include "Mine/Net/Net_M_SetPassword.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

namespace {
const QString OldRow = QStringLiteral("mc_Password_Old");
const QString NewRow = QStringLiteral("mc_Password_New");
const QString AgainRow = QStringLiteral("mc_Password_Again");
constexpr double ButtonX = 80;
constexpr double ButtonY = 497;
constexpr int StatusValid = 1;
constexpr int StatusInvalid = 2;

QString FunPrompt(const QString &row)
{
    if (row == OldRow)
        return QStringLiteral("请输入原密码");
    if (row == NewRow)
        return QStringLiteral("请设置新密码");
    return QStringLiteral("请校对新密码");
}
} // namespace

Face_M_SetPassword::Face_M_SetPassword(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_M_SetPassword::rowField(const QString &row) const
{
    return part<TextField>(row + QStringLiteral(".txt_Name"));
}

TextField *Face_M_SetPassword::rowTips(const QString &row) const
{
    return part<TextField>(row + QStringLiteral(".txt_Tips"));
}

MovieClip *Face_M_SetPassword::rowStatus(const QString &row) const
{
    return part<MovieClip>(row + QStringLiteral(".mc_Status"));
}

TextField *Face_M_SetPassword::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

// Maps a row name to its member so the focus handlers share one body for all three rows. A name
// that is neither the old nor the new row falls through to the repeat's text, and FunAccepted()
// follows the same order.
QString *Face_M_SetPassword::FunText(const QString &row)
{
    return row == OldRow ? &str_Password_Old : row == NewRow ? &str_Password_New : &str_Password_Again;
}

bool *Face_M_SetPassword::FunAccepted(const QString &row)
{
    return row == OldRow ? &boo_Password_Old : row == NewRow ? &boo_Password_New : &boo_Password_Again;
}

void Face_M_SetPassword::FunShow()
{
    sprite_SetPassword = buildScreen(QStringLiteral("m_SetPassword"));
    layFormBackdrop();
    holdBackKey([this] { FunExit(); });
    // A screen shown again starts with no row accepted. A flag left true from the last showing
    // would let FunChange() pass over an empty field.
    for (const QString &row : {OldRow, NewRow, AgainRow}) {
        FunText(row)->clear();
        *FunAccepted(row) = false;
    }
    showTopBar({QStringLiteral("设置"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    movie_ChangeBtn = ViewKit::FunCaptionButton(this, {ButtonX, ButtonY}, QStringLiteral("修  改"), this,
                                                [this] { FunChange(); });
    for (const QString &row : {OldRow, NewRow, AgainRow}) {
        TextField *field = rowField(row);
        if (field)
            field->setText(QString());
        if (MovieClip *status = rowStatus(row))
            status->setVisible(false);
        Ass_Text::FunAss(rowTips(row), FunPrompt(row));
        // Tested only here, so the mark and the prompt are set even for a row without a field.
        if (!field)
            continue;
        // The row name is captured by copy because the loop's list is gone by the time a listener
        // runs. Passing this as owner lets FunRemove() drop both listeners with one call.
        field->addEventListener(EventType::FocusIn, [this, row](Event &) { FunFieldIn(row); }, this);
        field->addEventListener(EventType::FocusOut, [this, row](Event &) { FunFieldOut(row); }, this);
    }
    Ass_Text::FunAss(tipsField(), QString());
}

void Face_M_SetPassword::FunRemove()
{
    if (!sprite_SetPassword)
        return;
    // The listeners come off before takeDownScreen(), while the row fields can still be looked up.
    for (const QString &row : {OldRow, NewRow, AgainRow}) {
        if (TextField *field = rowField(row))
            field->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_Tips, this);
    ViewKit::FunTakeDownButton(movie_ChangeBtn, this);
    takeDownScreen();
    // With this null, a request that answers later only takes the loading cover down and touches
    // no field.
    sprite_SetPassword = nullptr;
}

void Face_M_SetPassword::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

void Face_M_SetPassword::FunFieldIn(const QString &row)
{
    // Clears the prompt while the row is being edited, and on the old row also the failure message
    // that FunFailed() leaves there.
    Ass_Text::FunAss(rowTips(row), QString());
}

void Face_M_SetPassword::FunFieldOut(const QString &row)
{
    TextField *field = rowField(row);
    if (!field)
        return;
    QString &text = *FunText(row);
    text = field->text();
    MovieClip *status = rowStatus(row);
    if (text.isEmpty()) {
        *FunAccepted(row) = false;
        if (status)
            status->setVisible(false);
        Ass_Text::FunAss(rowTips(row), FunPrompt(row));
        return;
    }
    Ass_Text::FunAss(rowTips(row), QString());
    if (status)
        status->setVisible(true);
    // The old row is judged on its own and returns here, as its text plays no part in comparing
    // the other two.
    if (row == OldRow) {
        boo_Password_Old = text == Var_Basic::User_Password;
        if (status)
            status->gotoAndStop(boo_Password_Old ? StatusValid : StatusInvalid);
        return;
    }
    // Any text that is not empty is accepted as a new password; the empty case has already
    // returned above.
    if (row == NewRow) {
        boo_Password_New = true;
        if (status)
            status->gotoAndStop(StatusValid);
    }
    // Both new rows end here, since editing either can make or break the match: with "abc" in
    // both, changing the new one to "abd" turns the repeat's mark to invalid.
    FunComparePassword();
}

void Face_M_SetPassword::FunComparePassword()
{
    // The repeat's mark keeps its visibility: hidden while that row is empty.
    boo_Password_Again = !str_Password_Again.isEmpty() && str_Password_Again == str_Password_New;
    if (MovieClip *status = rowStatus(AgainRow))
        status->gotoAndStop(boo_Password_Again ? StatusValid : StatusInvalid);
}

void Face_M_SetPassword::FunChange()
{
    // A tap is ignored while the dialog is open or a loading cover is up, so a second request
    // cannot start during the first.
    if (!sprite_SetPassword || sprite_Tips || Show_Loading::isShown())
        return;
    Ass_Text::FunAss(tipsField(), QString());
    // Read as a focus-out would: a mouse click leaves the focus in a field
    // still being typed in.
    for (const QString &row : {OldRow, NewRow, AgainRow}) {
        if (TextField *field = rowField(row); field && field->hasFocus())
            FunFieldOut(row);
    }
    if (!boo_Password_Old) {
        Ass_Text::FunAss(tipsField(), QStringLiteral("原密码错误"));
        return;
    }
    if (!boo_Password_New) {
        Ass_Text::FunAss(tipsField(), QStringLiteral("新密码不能为空"));
        return;
    }
    if (!boo_Password_Again) {
        // The flag is false both for an empty repeat and for a different one, so the text decides
        // which message fits.
        Ass_Text::FunAss(tipsField(), str_Password_Again.isEmpty() ? QStringLiteral("核对密码不能为空")
                                                                   : QStringLiteral("两次密码输入不一致"));
        return;
    }
    Ass_Text::FunAss(tipsField(), QStringLiteral("修改密码中..."));
    Show_Loading::FunShow(QStringLiteral("修改密码..."));
    new Net_M_SetPassword(
        str_Password_Old, str_Password_New, [this] { FunChanged(); }, [this] { FunFailed(); }, this);
}

void Face_M_SetPassword::FunChanged()
{
    // Comes before the screen test because the cover is not part of this screen: returning first
    // would leave it up after the form is gone.
    Show_Loading::FunRemove();
    if (!sprite_SetPassword)
        return;
    Ass_UserLister::FunAss(Var_Basic::User_Name, Var_Basic::User_Password);
    Local_Save_UserLister();
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
        FunExit();
    };
    // Both callbacks get the same closure, so either one takes the dialog down, holds the back key
    // again and then exits.
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("修改成功"), 1, {QStringLiteral("确  定")}}, close, close);
}

void Face_M_SetPassword::FunFailed()
{
    Show_Loading::FunRemove();
    if (!sprite_SetPassword)
        return;
    // The progress line goes, so it never stands beside the failure.
    Ass_Text::FunAss(tipsField(), QString());
    // The texts and flags stay as they were, so another tap sends the same passwords again.
    Ass_Text::FunAss(rowTips(OldRow), QStringLiteral("修改密码失败"));
}
