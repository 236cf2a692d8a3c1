/*
 * Runs the form for a new class: FunShow takes the place from the record, fills six fields and
 * opens the year dialog, and a year chosen there leads on to the name dialog. FunCreate checks
 * both values, sends Net_C_CreateClass and on success fills in the class fields before it
 * dispatches FunNext. Taps on the place fields are passed out as FunChoose. While m_creating is
 * true the loading overlay is up, and the year and name dialogs, place taps, leaving and a second
 * creation are refused. FunRemove undoes FunShow and ends that state.
 */
#include "Class/Face/Face_C_Create_Class.h"

#include "Class/Face/Face_C_Choose_CreateDate.h"
#include "Class/Face/Face_C_Enter_ClassName.h"
#include "Class/Net/Net_C_CreateClass.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {

// The scrolled height has to reach past the button at ButtonY, or the button could not be scrolled
// into view.
constexpr double ContentHeight = 780;
constexpr double ButtonX = 80;
constexpr double ButtonY = 640;
const QString Caption = QStringLiteral("创建班级");

// Names of the field clips inside mc_Show; field() puts the prefix in front, so these are passed
// without it.
const QString Province = QStringLiteral("mc_Province");
const QString City = QStringLiteral("mc_City");
const QString County = QStringLiteral("mc_County");
const QString School = QStringLiteral("mc_School");
const QString CreateDate = QStringLiteral("mc_CreateDate");
const QString ClassName = QStringLiteral("mc_ClassName");

} // namespace

Face_C_Create_Class::Face_C_Create_Class(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Gives null when the symbol has no such clip, which the callers check for.
MovieClip *Face_C_Create_Class::field(const QString &name) const
{
    return part<MovieClip>(QStringLiteral("mc_Show.") + name);
}

void Face_C_Create_Class::FunShow(const ClassPlaceRecord &record)
{
    int_Choose_ProvinceId = record.chooseprovinceid;
    str_Choose_ProvinceName = record.chooseprovincename;
    int_Choose_CityId = record.choosecityid;
    str_Choose_CityName = record.schoosecityname;
    int_Choose_CountyId = record.choosecountyid;
    str_Choose_CountyName = record.choosecountyname;
    int_Choose_SchoolId = record.chooseschoolid;
    str_Choose_SchoolName = record.chooseschoolname;
    // Empty and 0 are what FunCreate reads as not chosen, so values left from an earlier form must
    // go before this one is drawn.
    str_Choose_ClassName.clear();
    int_Choose_ClassCreateDate = 0;

    buildScreen(QStringLiteral("c_Create_Class"));
    layBackdrop();
    if (DisplayObject *back = part(QStringLiteral("mc_Back.mc_Mask")))
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunHoldBackKey();
    showTopBar({Caption, TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    // Titles are written here once; later updates pass a null title and change just the value.
    FunSetField(Province, QStringLiteral("省"), str_Choose_ProvinceName);
    FunSetField(City, QStringLiteral("市"), str_Choose_CityName);
    FunSetField(County, QStringLiteral("县/区"), str_Choose_CountyName);
    FunSetField(School, QStringLiteral("学校"), str_Choose_SchoolName);
    FunSetField(CreateDate, QStringLiteral("创建时间"), QString());
    FunSetField(ClassName, QStringLiteral("班级名"), QString());
    // The four place fields are handed to the wizard by number, while the year and name fields
    // open dialogs of this step.
    FunListenField(Province, [this] { FunChoose(1); });
    FunListenField(City, [this] { FunChoose(2); });
    FunListenField(County, [this] { FunChoose(3); });
    FunListenField(School, [this] { FunChoose(4); });
    FunListenField(CreateDate, [this] { FunOpenCreateDate(); });
    FunListenField(ClassName, [this] { FunTapName(); });

    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (clip && frame) {
        btn_Create = ViewKit::FunCaptionButton(clip, {ButtonX, ButtonY}, Caption, this, [this] { FunCreate(); });
        // The window reaches from its own top to the bottom of the screen. With a screen height of
        // 800 and the window at y 100, 700 is shown of the 780 of content. The max keeps the
        // height from going negative when the window starts below the screen.
        const double shown = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
        frame->setHeight(shown);
        clip->setMask(frame);
        move_Detail = Ass_Move::FunVerticalList(clip, screen(), frame->pos(), ContentHeight, shown, this);
    }
    // A new form begins with the year.
    FunOpenCreateDate();
}

void Face_C_Create_Class::FunRemove()
{
    if (!screen())
        return;
    // The flag tells whether this step put the overlay up. Clearing it here means that the answer
    // to a request still on its way does not remove the overlay a second time.
    if (std::exchange(m_creating, false))
        Show_Loading::FunRemove();
    // The dialogs are children of this step, not parts of its screen, so each is taken down by
    // itself.
    ViewKit::FunTakeDown(sprite_Tips, this);
    ViewKit::FunTakeDown(sprite_CreateDate, this);
    ViewKit::FunTakeDown(sprite_ClassName, this);
    for (const QString &name : {Province, City, County, School, CreateDate, ClassName}) {
        if (MovieClip *clip = field(name))
            clip->removeEventListeners(this);
    }
    if (btn_Create)
        btn_Create->removeEventListeners(this);
    btn_Create = nullptr;
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}

void Face_C_Create_Class::FunSetField(const QString &name, const QString &title, const QString &value)
{
    MovieClip *clip = field(name);
    if (!clip)
        return;
    // A null title keeps the one already there, but the value is written regardless, so passing
    // QString() for it blanks the field.
    if (!title.isNull())
        Ass_Text::FunAss(clip->child<TextField>(QStringLiteral("txt_Title")), title);
    Ass_Text::FunAss(clip->child<TextField>(QStringLiteral("txt_Value")), value);
}

void Face_C_Create_Class::FunListenField(const QString &name, std::function<void()> onTap)
{
    MovieClip *clip = field(name);
    if (!clip)
        return;
    clip->gotoAndStop(1);
    // With the children out of play the clip itself is the target of the press, wherever in the
    // field it lands.
    clip->setMouseChildren(false);
    // Frame 2 is the pressed look and frame 1 the resting one.
    clip->addEventListener(EventType::PressStart, [clip](Event &) { clip->gotoAndStop(2); }, this);
    clip->addEventListener(EventType::PressEnd, [clip](Event &) { clip->gotoAndStop(1); }, this);
    clip->addEventListener(EventType::Click, [onTap = std::move(onTap)](Event &) { onTap(); }, this);
}

// A year of 2015 shows as "2015年"; 0 leaves the field blank.
void Face_C_Create_Class::FunShowYear()
{
    FunSetField(CreateDate, QString(), int_Choose_ClassCreateDate == 0
                                           ? QString()
                                           : QString::number(int_Choose_ClassCreateDate) + QStringLiteral("年"));
}

// The field shows year and name joined, while str_Choose_ClassName holds the bare name. It must
// therefore be redrawn or emptied when the year changes.
void Face_C_Create_Class::FunShowName()
{
    FunSetField(ClassName, QString(), str_Choose_ClassName.isEmpty()
                                          ? QString()
                                          : Net_C_CreateClass::FunFullName(int_Choose_ClassCreateDate,
                                                                           str_Choose_ClassName));
}

// Called again whenever a dialog or tip closes, so that the back key leads out of this step once
// more.
void Face_C_Create_Class::FunHoldBackKey()
{
    holdBackKey([this] { FunExit(); });
}

// --- the year ---------------------------------------------------------------------

void Face_C_Create_Class::FunOpenCreateDate()
{
    // One year dialog at a time, and none during a creation, whose year must not change under it.
    if (sprite_CreateDate || m_creating)
        return;
    sprite_CreateDate = new Face_C_Choose_CreateDate;
    addChild(sprite_CreateDate);
    // Listening starts before the dialog is shown, so an exit sent while it opens is not missed.
    sprite_CreateDate->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCreateDate(); }, this);
    sprite_CreateDate->FunShow();
}

void Face_C_Create_Class::FunCloseCreateDate()
{
    if (!sprite_CreateDate)
        return;
    // The choice is read before the dialog is taken down. A negative index means nothing was
    // chosen, and value() gives 0 for an index past the end; both leave the earlier year and name
    // as they were.
    const int index = sprite_CreateDate->int_Choose_Num;
    const int year = index >= 0 ? sprite_CreateDate->arr_CreateDate.value(index) : 0;
    ViewKit::FunTakeDown(sprite_CreateDate, this);
    FunHoldBackKey();
    if (index < 0 || year <= 0)
        return;
    // The old year is kept for the comparison below. Going from 2012 to 2013 with a name set
    // clears the name and opens the name dialog; choosing 2012 again keeps the name and opens
    // nothing.
    const int before = std::exchange(int_Choose_ClassCreateDate, year);
    FunShowYear();
    // A name was checked against the class list for the year it was chosen
    // with; under another year it is chosen, and checked, again.
    if (!str_Choose_ClassName.isEmpty() && before != year) {
        str_Choose_ClassName.clear();
        FunShowName();
    }
    // Reached with an empty name on the first choice of a year, after a changed year, or when the
    // name dialog was left without a name.
    if (str_Choose_ClassName.isEmpty())
        FunOpenClassName();
}

// --- the name ---------------------------------------------------------------------

void Face_C_Create_Class::FunTapName()
{
    // The name dialog is given the year, so it cannot open before there is one; confirming the tip
    // leads to the year dialog instead.
    if (int_Choose_ClassCreateDate == 0) {
        FunShowTips(QStringLiteral("请先选择班级创建时间"), [this] { FunOpenCreateDate(); });
        return;
    }
    FunOpenClassName();
}

void Face_C_Create_Class::FunOpenClassName()
{
    if (sprite_ClassName || m_creating)
        return;
    sprite_ClassName = new Face_C_Enter_ClassName;
    addChild(sprite_ClassName);
    sprite_ClassName->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseClassName(); }, this);
    sprite_ClassName->addEventListener(FaceEvent::FunOver, [this](Event &) { FunNameOver(); }, this);
    // The current name goes in with the year and the place, so reopening the dialog starts from
    // what was entered before.
    sprite_ClassName->FunShow(str_Choose_ClassName, int_Choose_ClassCreateDate, str_Choose_SchoolName,
                              str_Choose_ProvinceName + str_Choose_CityName + str_Choose_CountyName);
}

void Face_C_Create_Class::FunCloseClassName()
{
    if (!sprite_ClassName)
        return;
    // Taken over even when empty, in which case FunShowName blanks the field and FunCreate asks
    // for a name again.
    str_Choose_ClassName = sprite_ClassName->str_ClassName;
    ViewKit::FunTakeDown(sprite_ClassName, this);
    FunHoldBackKey();
    FunShowName();
}

void Face_C_Create_Class::FunNameOver()
{
    // Unlike FunCloseClassName, this drops the entered name and leaves the wizard. The event goes
    // out last because its listener may take this step down.
    ViewKit::FunTakeDown(sprite_ClassName, this);
    FunHoldBackKey();
    dispatchEvent(FaceEvent::FunExit);
}

// --- the place, creating, leaving --------------------------------------------------------

void Face_C_Create_Class::FunChoose(int which)
{
    if (m_creating)
        return;
    // Set before the event, since the listener reads it to know which level to go back to.
    int_Choose_Num = which;
    dispatchEvent(FaceEvent::FunChoose);
}

void Face_C_Create_Class::FunCreate()
{
    if (m_creating)
        return;
    // The year is asked for before the name, the same order in which the dialogs follow each
    // other; each tip opens the dialog for the missing value when it closes.
    if (int_Choose_ClassCreateDate == 0) {
        FunShowTips(QStringLiteral("请选择班级创建时间"), [this] { FunOpenCreateDate(); });
        return;
    }
    if (str_Choose_ClassName.isEmpty()) {
        FunShowTips(QStringLiteral("请输入班级名"), [this] { FunOpenClassName(); });
        return;
    }
    // Set before the request is made, so a further tap on the button is turned away at the top.
    m_creating = true;
    Show_Loading::FunShow(QStringLiteral("创建班级中..."));
    const int year = int_Choose_ClassCreateDate;
    const QString name = str_Choose_ClassName;
    auto *request = new Net_C_CreateClass(int_Choose_SchoolId, year, name, {}, {}, this);
    // Year and name are captured by value, so the full name is built from what was sent, not from
    // what the fields hold when the answer comes.
    request->fun_Success = [this, request, year, name] {
        if (std::exchange(m_creating, false))
            Show_Loading::FunRemove();
        // FunRemove has run in the meantime: the fields stay as they are and no FunNext is sent.
        if (!screen())
            return;
        int_Choose_ClassId = request->int_ClassId;
        str_Choose_ClassInvitationCode = request->str_ClassInvitationCode;
        // From here on the field holds the full name instead of the bare one. The class fields are
        // complete before FunNext, because the wizard takes them from here.
        str_Choose_ClassName = Net_C_CreateClass::FunFullName(year, name);
        dispatchEvent(FaceEvent::FunNext);
    };
    request->fun_Failure = [this] {
        if (std::exchange(m_creating, false))
            Show_Loading::FunRemove();
        // The year and name stay in the form, so the user can try again with the same button.
        if (screen())
            FunShowTips(QStringLiteral("创建班级失败"), {});
    };
}

void Face_C_Create_Class::FunShowTips(const QString &text, std::function<void()> then)
{
    // A tip still open is replaced, so there is one at most.
    ViewKit::FunTakeDown(sprite_Tips, this);
    // The tip goes first and the back key is taken back before `then` runs, because `then` may
    // open a dialog that wants the key for itself. An empty `then` just closes the tip.
    const auto close = [this, then] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        FunHoldBackKey();
        if (then)
            then();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, close, close);
}

// Reached from both the back key and the arrow in the top bar.
void Face_C_Create_Class::FunExit()
{
    // The creation on its way is waited for.
    if (m_creating)
        return;
    dispatchEvent(FaceEvent::FunExit);
}
