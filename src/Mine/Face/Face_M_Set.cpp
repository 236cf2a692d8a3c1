/*
 * Shows the settings as a scrolling list of rows and carries out the tapped one. FunShow fixes the
 * row ids once and builds texts and clips in the same order, so a single position leads from a tap
 * through arr_Row_Id to the action in FunChooseRow. Some rows only dispatch an event; the others
 * open the introduction, the version tip or the sign-out panel over the menu. While one of these
 * is open its pointer is set and further row taps are ignored. Whoever closes one must also
 * register the exit key again, or the back key no longer leaves the menu.
 */
#include "Mine/Face/Face_M_Set.h"

#include "HomePage/Face/Face_HomePage.h"
#include "Platform/Browser.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"

#include <QUrl>

#include <algorithm>

namespace {
// Frames of the row clip, at rest and while pressed.
constexpr int RowNormal = 1;
constexpr int RowPressed = 2;
constexpr int IntroductionFromSettings = 2;
// Frames of the sign-out hint: the plain account, and the one whose password is filled in for the
// pupil.
constexpr int HintAccount = 1;
constexpr int HintGenerated = 2;
const QString AccountBody = QStringLiteral("mc_Panel.mc_Account");
} // namespace

Face_M_Set::Face_M_Set(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Walks all ids and leaves out those whose condition fails. With Login_Type 2, User_Name_CanChange
// 0 and System_Type 1 the result is 0, 2, 3, 5, 6, 7: no password row and no user name row. The
// ids without a condition appear in every result.
QList<int> Face_M_Set::FunRowIds()
{
    QList<int> ids;
    for (int id = RowInformation; id <= RowExit; ++id) {
        if (id == RowPassword && Var_Basic::Login_Type != 1)
            continue;
        if (id == RowChangeUserName && Var_Basic::User_Name_CanChange != 1)
            continue;
        if (id == RowVersion && Var_Basic::System_Type != 1)
            continue;
        ids.append(id);
    }
    return ids;
}

QString Face_M_Set::FunRowText(int rowId)
{
    // The position in this list is the row id, so the order must follow RowId. An id outside the
    // list gives an empty text.
    static const QStringList texts = {
        QStringLiteral("修改基本信息"), QStringLiteral("修改密码"),   QStringLiteral("修改年级"),
        QStringLiteral("练习设置"),     QStringLiteral("修改用户名"), QStringLiteral("功能介绍"),
        QStringLiteral("版本更新"),     QStringLiteral("退出当前账号"),
    };
    return texts.value(rowId);
}

// "V1.2V30" has its marks at 0 and 4, so three characters from position 1 are kept: "1.2". With a
// single "V" the length is -1 and the rest of the text is taken. Without a capital "V" the result
// is empty.
QString Face_M_Set::FunDisplayText(const QString &version)
{
    const qsizetype first = version.indexOf(QLatin1Char('V'));
    if (first < 0)
        return {};
    const qsizetype further = version.indexOf(QLatin1Char('V'), first + 1);
    return version.mid(first + 1, further < 0 ? -1 : further - first - 1);
}

// The scheme is compared in lower case. A file address, or a bare name without scheme and host, is
// refused.
bool Face_M_Set::FunIsWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void Face_M_Set::FunShow()
{
    buildScreen(QStringLiteral("m_Set"));
    FunRegisterExitKey();
    layFormBackdrop();
    showTopBar({QStringLiteral("设置"), TopBarOptions::BackArrow, QString()}, [this] { dispatchEvent(FaceEvent::FunExit); });

    // Evaluated once: a setting changed elsewhere shows on the next visit.
    arr_Row_Id = FunRowIds();
    // Cleared first, as a second FunShow would otherwise append to the old texts and break the
    // match between position and id.
    arr_Row_Text.clear();
    for (int id : std::as_const(arr_Row_Id))
        arr_Row_Text.append(FunRowText(id));
    int_Row_Num = int(arr_Row_Id.size());

    DisplayObject *frame = window();
    DisplayObject *clip = list();
    const double top = frame ? frame->y() : 0;
    // The window runs from its own top to the bottom of the canvas and never gets a negative
    // height.
    const double windowHeight = std::max(0.0, Var_Basic::Screen_Show_Height - top);
    if (frame)
        frame->setHeight(windowHeight);
    if (clip && frame)
        clip->setMask(frame);

    for (int i = 0; i < int_Row_Num; ++i) {
        MovieClip *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("m_Set_Item"));
        // Appended even when the symbol could not be made, so position i means the same row in
        // arr_Movie as in arr_Row_Id.
        arr_Movie.append(row);
        if (!row)
            continue;
        // Row 0 stands at 40, row 1 at 140, row 2 at 240.
        row->setPos(0, RowTop + RowPitch * i);
        const QString text = arr_Row_Text.at(i);
        // The label is looked up and written after the frame change, so that it lands in the field
        // of the frame now shown. The row and its text are captured by value because the listeners
        // outlive the loop.
        const auto showFrame = [row, text](int f) {
            row->gotoAndStop(f);
            Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), text);
        };
        showFrame(RowNormal);
        // The row is one tap target: a tap on its text counts too.
        row->setMouseChildren(false);
        row->addEventListener(EventType::PressStart, [showFrame](Event &) { showFrame(RowPressed); }, this);
        row->addEventListener(EventType::PressEnd, [showFrame](Event &) { showFrame(RowNormal); }, this);
        // What is passed on is the position in the shown list, not the row id; the two differ as
        // soon as a row is left out.
        row->addEventListener(EventType::Click, [this, i](Event &) { FunChooseRow(i); }, this);
        if (clip)
            clip->addChild(row);
    }
    // With all eight rows the content is 100 * 8 + 70 = 870 tall.
    move_Detail = Ass_Move::FunVerticalList(clip, screen(), QPointF(clip ? clip->x() : 0, top),
                                            FunListHeight(int_Row_Num), windowHeight, this);
}

void Face_M_Set::FunChooseRow(int position)
{
    // Nothing over the menu takes a second order.
    if (sprite_Introduction || sprite_Version_Tips || sprite_ExitTips)
        return;
    // A position outside the list gives -1, which no row has, and nothing happens.
    switch (arr_Row_Id.value(position, -1)) {
    case RowInformation: dispatchEvent(FaceEvent::FunSetInformation); break;
    case RowPassword: dispatchEvent(FaceEvent::FunSetPassword); break;
    case RowStudyBook: dispatchEvent(FaceEvent::FunSetStudyBook); break;
    case RowExamDoNum: dispatchEvent(FaceEvent::FunSetExamDoNum); break;
    case RowChangeUserName: dispatchEvent(FaceEvent::FunShowChangeUserName); break;
    case RowIntroduction: FunShowIntroduction(); break;
    case RowVersion: FunShowVersion(); break;
    case RowExit: FunShowExitTips(); break;
    default: break;
    }
}

// Called on showing and again whenever something over the menu closes, because the sign-out panel,
// for one, points the back key at its own closing.
void Face_M_Set::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

// --- introduction ---------------------------------------------------------------

void Face_M_Set::FunShowIntroduction()
{
    sprite_Introduction = new Face_Introduction;
    addChild(sprite_Introduction);
    sprite_Introduction->FunShow(IntroductionFromSettings);
    sprite_Introduction->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseIntroduction(); }, this);
}

void Face_M_Set::FunCloseIntroduction()
{
    if (!sprite_Introduction)
        return;
    ViewKit::FunTakeDown(sprite_Introduction, this);
    FunRegisterExitKey();
}

// --- version check --------------------------------------------------------------

void Face_M_Set::FunShowVersion()
{
    // These two are for reading only; the comparison below works on the full version texts.
    const QString installed = FunDisplayText(Var_Basic::Version_Instal);
    const QString newest = FunDisplayText(Var_Basic::Version_Net);
    const auto close = [this] { FunCloseVersion(); };
    if (Var_Basic::Version_Net.isEmpty()) {
        // The start's version request has not answered: nothing to compare or open.
        sprite_Version_Tips = ViewKit::FunOpenTips(
            this, {QStringLiteral("暂时无法获取最新版本"), 1, {QStringLiteral("确定")}}, close, close);
    } else if (Face_HomePage::FunNeedUpdate(Var_Basic::Version_Instal, Var_Basic::Version_Net)) {
        const QString text = QStringLiteral("当前版本：") + installed + QStringLiteral("最新版本：") + newest
                             + QStringLiteral("\n是否更新版本?");
        sprite_Version_Tips = ViewKit::FunOpenTips(
            this, {text, 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}},
            [this] {
                // The choice is read before the tip is taken down. Button 0 is the first caption,
                // the one that confirms.
                const bool update = sprite_Version_Tips && sprite_Version_Tips->int_Choose_Btn == 0;
                FunCloseVersion();
                // The address comes from the server: only web addresses go to the browser.
                if (update && FunIsWebAddress(Var_Basic::Version_Net_Address))
                    Browser::instance()->open(QUrl(Var_Basic::Version_Net_Address));
            },
            close);
    } else {
        const QString text = QStringLiteral("当前版本：") + installed + QStringLiteral("最新版本：") + newest
                             + QStringLiteral("\n已经是最新版本");
        sprite_Version_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, close, close);
    }
}

void Face_M_Set::FunCloseVersion()
{
    if (!sprite_Version_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Version_Tips, this);
    FunRegisterExitKey();
}

// --- sign-out panel ---------------------------------------------------------------

TextField *Face_M_Set::exitField(const QString &name) const
{
    // Null when the panel is closed or the field is absent, so callers check the result. Only the
    // second case is logged.
    if (!sprite_ExitTips)
        return nullptr;
    auto *field = qobject_cast<TextField *>(sprite_ExitTips->findByPath(AccountBody + QLatin1Char('.') + name));
    if (!field)
        qWarning("m_ExitTips: no text field %s", qPrintable(name));
    return field;
}

// The panel holds one body per sign-in type and shows the one that matches Login_Type; another
// value shows none of them. Only type 1 has fields to fill, and only there does FunConfirmExit
// compare anything.
void Face_M_Set::FunShowExitTips()
{
    sprite_ExitTips = SymbolLibrary::instance().create(QStringLiteral("m_ExitTips"));
    if (!sprite_ExitTips)
        return;
    addChild(sprite_ExitTips);
    holdBackKey([this] { FunCloseExitTips(); });

    const int type = Var_Basic::Login_Type;
    const QList<std::pair<QString, int>> bodies = {{AccountBody, 1},
                                                   {QStringLiteral("mc_Panel.mc_QQ"), 2},
                                                   {QStringLiteral("mc_Panel.mc_Weibo"), 3}};
    for (const auto &[path, bodyType] : bodies) {
        if (DisplayObject *body = sprite_ExitTips->findByPath(path))
            body->setVisible(bodyType == type);
    }
    if (type == 1) {
        // Both must hold: the user name may still be changed, and the password is still the guest
        // password from the settings. Only then is the password filled in and locked; otherwise
        // the pupil types it.
        const bool generated = Var_Basic::User_Name_CanChange == 1
                               && Var_Basic::User_Password == Settings::current().guestPassword;
        if (auto *hint = qobject_cast<MovieClip *>(sprite_ExitTips->findByPath(AccountBody + QStringLiteral(".mc_Hint"))))
            hint->gotoAndStop(generated ? HintGenerated : HintAccount);
        if (TextField *name = exitField(QStringLiteral("txt_UserName"))) {
            name->setText(Var_Basic::User_Name);
            name->setReadOnly(true);
        }
        // Masked like every password field; the stored one is filled in and
        // compared, so a generated account confirms without typing.
        if (TextField *password = exitField(QStringLiteral("txt_Password"))) {
            password->setPassword(true);
            password->setText(generated ? Var_Basic::User_Password : QString());
            password->setReadOnly(generated);
        }
    }
    const QString yes = QStringLiteral("mc_Panel.btn_Yes");
    const QString no = QStringLiteral("mc_Panel.btn_No");
    if (DisplayObject *button = sprite_ExitTips->findByPath(yes))
        button->addEventListener(EventType::Click, [this](Event &) { FunConfirmExit(); }, this);
    if (DisplayObject *button = sprite_ExitTips->findByPath(no))
        button->addEventListener(EventType::Click, [this](Event &) { FunCloseExitTips(); }, this);
}

void Face_M_Set::FunCloseExitTips()
{
    if (!sprite_ExitTips)
        return;
    // Listeners go first, as the panel lives on until its deferred destruction. The pointer is
    // cleared here because FunChooseRow refuses taps as long as it is set.
    sprite_ExitTips->removeEventListeners(this);
    removeChild(sprite_ExitTips);
    sprite_ExitTips->destroyLater();
    sprite_ExitTips = nullptr;
    FunRegisterExitKey();
}

void Face_M_Set::FunConfirmExit()
{
    if (Var_Basic::Login_Type == 1) {
        TextField *nameField = exitField(QStringLiteral("txt_UserName"));
        TextField *passwordField = exitField(QStringLiteral("txt_Password"));
        const QString name = nameField ? nameField->text() : QString();
        const QString password = passwordField ? passwordField->text() : QString();
        QString tips;
        // The first check that fails decides the message, so with both fields empty only the
        // missing account is reported. The panel stays open for another try.
        if (name.isEmpty())
            tips = QStringLiteral("账号不能为空");
        else if (password.isEmpty())
            tips = QStringLiteral("密码不能为空");
        else if (name != Var_Basic::User_Name)
            tips = QStringLiteral("账号不正确");
        else if (password != Var_Basic::User_Password)
            tips = QStringLiteral("密码不正确");
        if (!tips.isEmpty()) {
            Ass_Text::FunAss(exitField(QStringLiteral("txt_Tips")), tips);
            return;
        }
    }
    // The panel closes before the event goes out, so listeners find the menu without it.
    FunCloseExitTips();
    dispatchEvent(FaceEvent::FunCancellation);
}

// Clears whatever is open over the menu without registering the exit key, since the menu itself is
// leaving. Rows and mover go before the screen that holds the list they work on.
void Face_M_Set::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Introduction, this);
    ViewKit::FunTakeDown(sprite_Version_Tips, this);
    if (sprite_ExitTips) {
        sprite_ExitTips->removeEventListeners(this);
        sprite_ExitTips->destroyLater();
        sprite_ExitTips = nullptr;
    }
    ViewKit::FunTakeDownAll(arr_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}
