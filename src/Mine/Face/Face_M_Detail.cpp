/*
 * Builds the personal area's dashboard from Var_Basic and Var_Mine and turns its taps into events
 * for the host. FunShow lays out the fixed parts, adds the exercise tiles, starts a silent
 * feedback load and wires the buttons; FunRemove takes all this down. The feedback thread and the
 * exit dialog are overlays this view opens and closes itself, without an event to the host.
 */
#include "Mine/Face/Face_M_Detail.h"

#include "Mine/Face/Face_M_Feedback.h"
#include "Mine/Net/Net_M_Feedback.h"
#include "Mine/Var_Mine.h"
#include "Platform/AppState.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <QCoreApplication>
#include <algorithm>
#include <span>

namespace {
constexpr int NotSelected = 1;
constexpr int Selected = 2;
// The two kinds of feedback load: Silent only brings the badge up to date, Opening puts up the
// loading display and then lays the thread open.
constexpr int Silent = 0;
constexpr int Opening = 1;
// The band under a tile's icon that its name is centred in.
constexpr double NameBandTop = 108;
constexpr double NameBandHeight = 76;

const QString Badge = QStringLiteral("mc_FeedbackTips");

// Pairs the path of a part on the screen with the event its tap raises. The event is held by
// reference, so its text is read when FunListen copies it, not while static data is being set up.
struct Door
{
    const char *path;
    const QString &event;
};
// The personal-area tab is the area on show: it does nothing.
const Door Tabs[] = {
    {"mc_Down.mc_HomePage", FaceEvent::FunShowHomePage},
    {"mc_Down.mc_Class", FaceEvent::FunShowClass},
};
const Door Profile[] = {
    {"mc_NickName", FaceEvent::FunShowSetInformation},
    {"mc_Grade", FaceEvent::FunShowSetGrade},
};
const Door Statistics[] = {
    {"mc_Show.mc_ListenBtn", FaceEvent::FunShowListenStatistics},
    {"mc_Show.mc_CountBtn", FaceEvent::FunShowCountStatistics},
    {"mc_Show.mc_StudyTimeBtn", FaceEvent::FunShowStudyTimeStatistics},
};

// A button's frame follows the finger: 2 while pressed, else 1.
void pressFrames(MovieClip *clip, QObject *listener)
{
    clip->gotoAndStop(NotSelected);
    clip->setMouseChildren(false);
    clip->addEventListener(EventType::PressStart, [clip](Event &) { clip->gotoAndStop(Selected); }, listener);
    clip->addEventListener(EventType::PressEnd, [clip](Event &) { clip->gotoAndStop(NotSelected); }, listener);
}
}

const QStringList Face_M_Detail::arr_Grade_Name = {
    QStringLiteral("一年级上"), QStringLiteral("一年级下"), QStringLiteral("二年级上"), QStringLiteral("二年级下"),
    QStringLiteral("三年级上"), QStringLiteral("三年级下"), QStringLiteral("四年级上"), QStringLiteral("四年级下"),
    QStringLiteral("五年级上"), QStringLiteral("五年级下"), QStringLiteral("六年级上"), QStringLiteral("六年级下"),
};

Face_M_Detail::Face_M_Detail(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QString Face_M_Detail::FunGradeText(int gradeId, int semester)
{
    // A semester other than 1 or 2 would borrow the neighbouring grade's name.
    if (semester != 1 && semester != 2)
        return {};
    // Grades count from 0 here: grade 1, semester 2 gives index 1 * 2 + 2 - 1 = 3, "二年级下". An
    // index outside the list gives an empty text.
    return arr_Grade_Name.value(gradeId * 2 + semester - 1);
}

double Face_M_Detail::FunContentHeight(int tiles)
{
    // Rounds up to whole rows: were there 3 tiles to a row, 7 tiles would give (7 + 2) / 3 = 3
    // rows. With no tiles, or a negative count, only the height of the buttons is left.
    const int rows = (std::max(tiles, 0) + TilesPerRow - 1) / TilesPerRow;
    return ButtonsHeight + TileHeight * rows;
}

void Face_M_Detail::FunShow()
{
    buildScreen(QStringLiteral("m_Detail"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();
    showTopBar({QStringLiteral("Quelva"), TopBarOptions::ExitIcon, QStringLiteral("设置")},
               [this] { FunShowExitTips(); }, [this] { dispatchEvent(FaceEvent::FunShowSet); });
    FunLayout();
    FunShowTiles();
    FunGetFeedback(Silent);
    FunListen();
}

void Face_M_Detail::FunLayout()
{
    if (auto *home = part<MovieClip>(QStringLiteral("mc_Down.mc_HomePage")))
        home->gotoAndStop(NotSelected);
    if (auto *cls = part<MovieClip>(QStringLiteral("mc_Down.mc_Class")))
        cls->gotoAndStop(NotSelected);
    if (auto *own = part<MovieClip>(QStringLiteral("mc_Down.mc_Mine")))
        own->gotoAndStop(Selected);
    if (DisplayObject *down = part(QStringLiteral("mc_Down")))
        down->setY(Var_Basic::Screen_Show_Height - TabBarHeight);
    if (auto *avatar = part<MovieClip>(QStringLiteral("mc_Avatar")))
        avatar->gotoAndStop(Var_Basic::User_Sex);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_NickName.txt_NickName")), Var_Basic::User_NickName);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Grade.txt_Grade")),
                     FunGradeText(Var_Basic::User_Grade_Id, Var_Basic::User_Grace_Semester));
    // Stays hidden until a load has brought a count above 0; see FunShowBadge.
    if (DisplayObject *badge = part(Badge))
        badge->setVisible(false);
    if (DisplayObject *clip = list(); clip && window())
        clip->setMask(window());
}

void Face_M_Detail::FunListen()
{
    for (std::span<const Door> doors : {std::span<const Door>(Tabs), std::span<const Door>(Profile)}) {
        for (const Door &door : doors) {
            DisplayObject *object = part(QLatin1String(door.path));
            if (!object)
                continue;
            object->setMouseChildren(false);
            const QString event = door.event;
            object->addEventListener(EventType::Click, [this, event](Event &) { dispatchEvent(event); }, this);
        }
    }
    // Kept apart from the doors above because these are movie clips with a pressed frame;
    // pressFrames also makes each clip a single target, which the loop above does by hand.
    for (const Door &door : Statistics) {
        auto *button = part<MovieClip>(QLatin1String(door.path));
        if (!button)
            continue;
        pressFrames(button, this);
        const QString event = door.event;
        button->addEventListener(EventType::Click, [this, event](Event &) { dispatchEvent(event); }, this);
    }
    if (auto *feedback = part<MovieClip>(QStringLiteral("mc_Feedback"))) {
        pressFrames(feedback, this);
        feedback->addEventListener(EventType::Click, [this](Event &) { FunGetFeedback(Opening); }, this);
    }
}

void Face_M_Detail::FunShowTiles()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    // The count bounds the tiles, the hub's lists whatever they hold.
    const int tiles = std::max(Var_Mine::M_Exercise_Num, 0);
    // Sized up front because FunShowTile writes by index. A tile whose symbol cannot be created
    // leaves its entry null.
    arr_Exercise_Movie = QList<QPointer<MovieClip>>(tiles);
    for (int i = 0; i < tiles; ++i)
        FunShowTile(i);

    num_ShowDetail_Height = FunContentHeight(tiles);
    // The window gets what lies between its own top and the tab bar, and never less than 0.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y() - TabBarHeight);
    frame->setHeight(num_ShowMask_Height);
    // With few tiles the backdrop still fills the window, while the scrolling below works with the
    // content's true height.
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(std::max(num_ShowDetail_Height, num_ShowMask_Height));
    clip->setY(frame->y());
    move_Detail = Ass_Move::FunVerticalList(clip, screen(), frame->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void Face_M_Detail::FunShowTile(int index)
{
    auto *tile = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("m_Detail_Item"));
    if (!tile)
        return;
    // Fills a row from the left before starting the next, beginning just under the buttons. This
    // must stay in step with the row count in FunContentHeight, or the last tiles fall outside the
    // scrolled height.
    tile->setPos(TileWidth * (index % TilesPerRow), ButtonsHeight + TileHeight * (index / TilesPerRow));
    // Type 0 shows frame 1. An index past the end of the type list also reads as type 0, so the
    // tile still gets an icon.
    if (auto *icon = tile->child<MovieClip>(QStringLiteral("mc_Icon")))
        icon->gotoAndStop(Var_Mine::M_Exercise_Type->value(index) + 1);
    if (auto *name = tile->child<TextField>(QStringLiteral("txt_Name"))) {
        const QString text = Var_Mine::M_Exercise_Name->value(index);
        Ass_Text::FunAss(name, text);
        // A name measured at 40 is placed at 108 + (76 - 40) / 2 = 126. One taller than the band
        // is held to 76 and starts at 108, so it cannot run out of the band.
        const double height =
            std::min(NameBandHeight, Ass_Text::FunAssTextHeight(text, name->fontSize(), name->fieldWidth()));
        name->setFieldSize(name->fieldWidth(), height);
        name->setY(NameBandTop + (NameBandHeight - height) / 2);
    }
    pressFrames(tile, this);
    tile->addEventListener(EventType::Click, [this, index](Event &) {
        // The event carries no index, so the chosen exercise has to be in place before it is
        // raised.
        Var_Mine::M_Exercise_Now = index;
        dispatchEvent(FaceEvent::FunShowExerciseStatistics);
    }, this);
    list()->addChild(tile);
    arr_Exercise_Movie[index] = tile;
}

void Face_M_Detail::FunRemove()
{
    if (!screen())
        return;
    // Walks the same tables as FunListen, so a door added to one of them is unhooked here too. The
    // feedback button is in no table and needs its own step below.
    for (std::span<const Door> doors :
         {std::span<const Door>(Tabs), std::span<const Door>(Profile), std::span<const Door>(Statistics)}) {
        for (const Door &door : doors) {
            if (DisplayObject *object = part(QLatin1String(door.path)))
                object->removeEventListeners(this);
        }
    }
    if (DisplayObject *feedback = part(QStringLiteral("mc_Feedback")))
        feedback->removeEventListeners(this);
    ViewKit::FunTakeDown(sprite_Feedback, this);
    ViewKit::FunTakeDown(sprite_Exit_Tips, this);
    ViewKit::FunTakeDownAll(arr_Exercise_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}

// --- feedback -----------------------------------------------------------------

void Face_M_Detail::FunGetFeedback(int kind)
{
    // Drops a tap while the thread is open or something is loading, so two quick taps start one
    // load. A silent load is not held back.
    if (kind == Opening && (sprite_Feedback || Show_Loading::isShown()))
        return;
    // Hidden for either kind of load; only a silent one that succeeds can show it again.
    if (DisplayObject *badge = part(Badge))
        badge->setVisible(false);
    if (kind == Opening)
        Show_Loading::FunShow(QStringLiteral("加载意见反馈数据..."));
    // The load runs on when the dashboard is left, its answer then reaching
    // a view that is gone; one still out at the end goes with the application.
    const QPointer<Face_M_Detail> self(this);
    new Net_M_Feedback(
        [self, kind] {
            // The loading display does not belong to this view, so it goes before the check below.
            // The other way round it would stay up when the dashboard was left during the load.
            if (kind == Opening)
                Show_Loading::FunRemove();
            // Two cases end here: the view has been deleted, or it still exists but FunRemove has
            // taken its screen down.
            if (!self || !self->screen())
                return;
            // The thread laid open is read: no badge, whatever the count
            // says before the overlay has marked it.
            if (kind == Opening)
                self->FunShowFeedback();
            else
                self->FunShowBadge();
        },
        [kind] {
            if (kind == Opening)
                Show_Loading::FunRemove();
        },
        QCoreApplication::instance());
}

void Face_M_Detail::FunShowBadge()
{
    DisplayObject *badge = part(Badge);
    // With nothing unread the badge stays as FunGetFeedback left it, hidden.
    if (!badge || Var_Mine::Feedback_List_UnShowNum <= 0)
        return;
    Ass_Text::FunAss(badge->child<TextField>(QStringLiteral("txt_Num")),
                     QString::number(Var_Mine::Feedback_List_UnShowNum));
    badge->setVisible(true);
}

void Face_M_Detail::FunShowFeedback()
{
    if (sprite_Feedback)
        return;
    if (DisplayObject *badge = part(Badge))
        badge->setVisible(false);
    sprite_Feedback = new Face_M_Feedback;
    addChild(sprite_Feedback);
    // Listened to before FunShow runs, so that no exit raised by the overlay is missed.
    sprite_Feedback->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseFeedback(); }, this);
    sprite_Feedback->FunShow();
}

void Face_M_Detail::FunCloseFeedback()
{
    if (!sprite_Feedback)
        return;
    ViewKit::FunTakeDown(sprite_Feedback, this);
    FunRegisterExitKey();
}

// --- exit dialog --------------------------------------------------------------

void Face_M_Detail::FunRegisterExitKey()
{
    // Runs when the screen opens and again after either overlay closes, so that the back key asks
    // about quitting instead of acting on an overlay that is gone.
    holdBackKey([this] { FunShowExitTips(); });
}

void Face_M_Detail::FunShowExitTips()
{
    if (sprite_Exit_Tips)
        return;
    // One closure only closes the dialog and gives the back key back to the dashboard; the other
    // ends the application.
    sprite_Exit_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定退出系统吗？"), 2, {QStringLiteral("确 定"), QStringLiteral("取 消")}},
        sprite_Exit_Tips, [this] { FunCloseExitTips(); }, [] { AppState::instance()->quit(); });
}

void Face_M_Detail::FunCloseExitTips()
{
    if (!sprite_Exit_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Exit_Tips, this);
    FunRegisterExitKey();
}
