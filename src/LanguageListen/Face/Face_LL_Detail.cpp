/*
 * Draws the hub from the static model in Var_LanguageListen and answers a change by rebuilding:
 * the rows are taken down, the model is altered, and the list is laid out again from top to
 * bottom. FunRemoveList therefore comes before each repeated FunShowList, which only adds rows.
 * Taps write their choice into the model first and then dispatch an event, since the events carry
 * no index. Server requests are objects that report through callbacks; these may arrive after
 * FunRemove, so sprite_Detail being null is the sign that there is no screen left to draw on.
 */
#include "LanguageListen/Face/Face_LL_Detail.h"

#include "LanguageListen/Face/Face_LL_AddCustom.h"
#include "LanguageListen/Face/Face_LL_ChooseBook.h"
#include "LanguageListen/Net/Net_LL_ChangeDoDetail.h"
#include "LanguageListen/Net/Net_LL_ChangeOpen.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Net/Net_LL_CustomExan.h"
#include "LanguageListen/Net/Net_LL_DeleteCustom.h"
#include "LanguageListen/Net/Net_LL_ResetUnit.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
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

#include <algorithm>

namespace {
using V = Var_LanguageListen;

// Closed and Open are frames of a header's mark. NoneOpen and CustomOpen are values of LL_NowOpen;
// they are negative so that they cannot collide with a unit index, which starts at 0. FirstChoice
// and ChangeBook tell the textbook chooser why it was opened.
constexpr int Closed = 1;
constexpr int Open = 2;
constexpr int NoneOpen = -2;
constexpr int CustomOpen = -1;
constexpr int FirstChoice = 1;
constexpr int ChangeBook = 2;
constexpr double AddX = 30;

QString count(int passed, int total)
{
    return QStringLiteral("%1/%2").arg(passed).arg(total);
}

int modeFrame(int mode)
{
    // Only mode 2 selects the phrase frame; any other value, an unset one included, falls back to
    // the character frame.
    return mode == 2 ? Face_LL_Detail::PhraseFrame : Face_LL_Detail::CharacterFrame;
}

int customCount()
{
    // The count is used as a list size and a loop bound, so a negative value has to become 0 here.
    return std::max(V::LL_Custom_Num, 0);
}

// Removes entry `at` of one of the custom arrays, keeping the order.
template<class List>
void removeEntry(List &list, int at)
{
    // An array may be shorter than LL_Custom_Num, which the reads elsewhere tolerate through
    // value(). removeAt() has no such tolerance, hence the range check.
    if (at >= 0 && at < list.size())
        list.removeAt(at);
}
}

Face_LL_Detail::Face_LL_Detail(DisplayObject *parent)
    : SwipeRowsScreen(OpenX, parent)
{
}

MovieClip *Face_LL_Detail::switchClip() const
{
    return part<MovieClip>(QStringLiteral("mc_Mode.mc_Choose"));
}

void Face_LL_Detail::FunShow()
{
    sprite_Detail = buildScreen(QStringLiteral("ll_Detail"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    if (DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask")))
        backMask->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();
    int_DeleteOpen_Num = -1;

    showTopBar({QStringLiteral("听写"), TopBarOptions::BackArrow, QStringLiteral("换书")},
               [this] { dispatchEvent(FaceEvent::FunExit); }, [this] { FunShowChooseBook(ChangeBook); });

    DisplayObject *clip = list();
    // The window part masks the list; FunShowList later stretches it down to the bottom of the
    // screen.
    if (clip)
        clip->setMask(window());
    // The add button is made once and lives in the list clip, but it is kept out of m_rows. So it
    // survives each rebuild and FunShowList only moves it, while FunRemove has to take it down
    // separately.
    movie_AddBtn = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("ll_Detail_Add"));
    if (movie_AddBtn && clip) {
        MovieClip *add = movie_AddBtn;
        add->gotoAndStop(1);
        add->setMouseChildren(false);
        add->addEventListener(EventType::PressStart, [add](Event &) { add->gotoAndStop(2); }, this);
        add->addEventListener(EventType::PressEnd, [add](Event &) { add->gotoAndStop(1); }, this);
        add->addEventListener(EventType::Click, [this](Event &) { FunShowAddCustom(); }, this);
        clip->addChild(add);
    }
    FunShowList(Place::FirstShow);

    if (MovieClip *choose = switchClip()) {
        choose->gotoAndStop(modeFrame(V::LL_StudyDetail));
        choose->setMouseChildren(false);
        choose->addEventListener(EventType::Click, [this](Event &) { FunSwitchTap(); }, this);
    }
    // Must come last: opening the chooser takes down the rows just built and lays itself over the
    // finished screen.
    if (V::LL_NowChoose_Book == -1)
        FunShowChooseBook(FirstChoice);
}

void Face_LL_Detail::FunRemove()
{
    // sprite_Detail is cleared at the end, so a second call does nothing.
    if (!sprite_Detail)
        return;
    if (MovieClip *choose = switchClip())
        choose->removeEventListeners(this);
    // Read while the clip still exists. The next first show starts from this value.
    if (DisplayObject *clip = list())
        V::LL_NowShow_Y = clip->y();
    for (QPointer<Face_Tips> *tips : {&sprite_Delete_Tips, &sprite_Finish_Tips, &sprite_Tips})
        ViewKit::FunTakeDown(*tips, this);
    ViewKit::FunTakeDown(sprite_ChooseBook, this);
    ViewKit::FunTakeDown(sprite_AddCustom, this);
    FunRemoveList();
    if (movie_AddBtn) {
        movie_AddBtn->removeEventListeners(this);
        movie_AddBtn->destroyLater();
        movie_AddBtn = nullptr;
    }
    takeDownScreen();
    // Callbacks of requests still running test this pointer before they touch rows or open a tip.
    sprite_Detail = nullptr;
}

void Face_LL_Detail::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

// Under an overlay the hub's exit must not answer the key; the overlay takes
// it for itself when it shows.
void Face_LL_Detail::FunReleaseBackKey()
{
    holdBackKey({});
}

// --- the list -----------------------------------------------------------------

MovieClip *Face_LL_Detail::FunMakeRow(const QString &symbol, double y)
{
    DisplayObject *clip = list();
    auto *row = SymbolLibrary::instance().createAs<MovieClip>(symbol);
    if (!clip || !row)
        return row;
    row->gotoAndStop(1);
    row->setPos(0, y);
    // One touch target: a press on a text is a press on the row.
    row->setMouseChildren(false);
    row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(2); }, this);
    row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(1); }, this);
    clip->addChild(row);
    // FunRemoveList finds rows only through m_rows; one left out would remain under the next
    // build.
    m_rows.append(row);
    return row;
}

// Writes only the texts it is given. A null name leaves the symbol's own text, whereas an empty
// but non-null one would be written; a negative passed leaves the result text alone, which is how
// headers are filled. With passed 3 and total 10 the result reads "3/10".
void Face_LL_Detail::FunFillRow(MovieClip *row, const QString &name, int passed, int total)
{
    if (!row)
        return;
    if (!name.isNull())
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), name);
    if (passed >= 0)
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Result")), count(passed, total));
}

// Stacks the rows with a running y. With no custom list and two closed units the wrong-word row is
// at 0 and the headers at 111 and 222, so y ends at 333, the add button goes to 363 and the list
// height becomes 503.
void Face_LL_Detail::FunShowList(Place place)
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    // The swipe state and header position belong to the former build and would point at rows that
    // are gone.
    int_DeleteOpen_Num = -1;
    int_HasNow_Open = 0;
    int_HasMove_Num = -1;
    num_OpenHead_Y = -1;
    double y = 0;

    movie_Wrong = FunMakeRow(QStringLiteral("ll_Detail_Book"), y);
    FunFillRow(movie_Wrong, QString(), V::LL_Wrong_PassNum, V::LL_Wrong_TotalNum);
    if (movie_Wrong)
        movie_Wrong->addEventListener(EventType::Click, [this](Event &) {
            dispatchEvent(FaceEvent::FunShowWrongWords);
        }, this);
    y += HeadHeight;

    const int customs = customCount();
    // Sized up front so that position k always means custom list k. Entries stay null while the
    // section is closed or if a row could not be made.
    arr_Custom_Movie = QList<QPointer<MovieClip>>(customs);
    arr_Delete_Movie = QList<QPointer<SimpleButton>>(customs);
    if (customs > 0) {
        const double headY = y;
        movie_CustomHead = FunMakeRow(QStringLiteral("ll_Detail_Head"), y);
        FunFillRow(movie_CustomHead, QStringLiteral("自定义练习"), -1, 0);
        const bool open = V::LL_NowOpen == CustomOpen;
        if (movie_CustomHead) {
            if (auto *mark = movie_CustomHead->child<MovieClip>(QStringLiteral("mc_Mark")))
                mark->gotoAndStop(open ? Open : Closed);
            // headY is fixed at build time, but LL_NowOpen is read at the tap, so the same
            // listener both opens and closes the section.
            movie_CustomHead->addEventListener(EventType::Click, [this, headY](Event &) {
                FunReopen(headY, V::LL_NowOpen == CustomOpen ? NoneOpen : CustomOpen);
            }, this);
        }
        y += HeadHeight;
        for (int k = 0; open && k < customs; ++k, y += RowHeight) {
            // Added before its row, so that the row lies over the button and uncovers it when
            // swiped to the left.
            if (SimpleButton *button = FunAddDeleteButton(clip, QStringLiteral("ll_Detail_Delete"), k, DeleteX, y,
                                                          [this](int index) { FunShowDeleteTips(index); })) {
                m_rows.append(button);
                arr_Delete_Movie[k] = button;
            }
            MovieClip *row = FunMakeRow(QStringLiteral("ll_Detail_Item"), y);
            // The loop's own step still advances y, so a missing row leaves a gap and the rows
            // below keep their places.
            if (!row)
                continue;
            FunFillRow(row, V::LL_Custom_Name.value(k), V::LL_Custom_PassNum.value(k), V::LL_Custom_TotalNum.value(k));
            // No click listener is added here: the base class handles both swipe and tap, and
            // comes back through FunRowAt and FunRowTapped.
            FunWireSwipeRow(row, k);
            arr_Custom_Movie[k] = row;
        }
        // Like the lessons' preload: no context, and a loaded list answers at once.
        for (int k = 0; open && k < customs; ++k)
            new Net_LL_CustomExan(k, {}, {});
    }

    const int units = std::max(V::LL_Unit_Num, 0);
    arr_Unit_Head = QList<QPointer<MovieClip>>(units);
    arr_Course_Movie.clear();
    // num_OpenHead_Y stays -1 in this case, so FunPlaceList has no header to scroll to.
    if (units == 1) {
        // A single unit needs no header: it is always open.
        FunShowUnitRows(0, y);
    } else {
        for (int u = 0; u < units; ++u) {
            const double headY = y;
            const bool open = V::LL_NowOpen == u;
            MovieClip *head = FunMakeRow(QStringLiteral("ll_Detail_Head"), y);
            FunFillRow(head, V::LL_Unit_Name.value(u), -1, 0);
            if (head) {
                if (auto *mark = head->child<MovieClip>(QStringLiteral("mc_Mark")))
                    mark->gotoAndStop(open ? Open : Closed);
                head->addEventListener(EventType::Click, [this, headY, u](Event &) {
                    FunReopen(headY, V::LL_NowOpen == u ? NoneOpen : u);
                }, this);
            }
            arr_Unit_Head[u] = head;
            y += HeadHeight;
            if (open) {
                // Recorded for units only; FunPlaceList treats an open custom section separately.
                num_OpenHead_Y = headY;
                FunShowUnitRows(u, y);
            }
        }
    }

    if (movie_AddBtn)
        movie_AddBtn->setPos(AddX, y + AddGap);
    num_ShowDetail_Height = y + ListFoot;
    // The window reaches from its own top to the bottom of the screen, and never gets a negative
    // height. Both heights must be known before the list is placed and its scrolling is set up.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
    frame->setHeight(num_ShowMask_Height);
    FunPlaceList(place);
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Detail, QPointF(clip->x(), frame->y()),
                                            num_ShowDetail_Height, num_ShowMask_Height, this);
}

// Advances the caller's y past the lessons and the review row, so that the next unit's header
// lands below them. Three lessons move it by 3 * 91 + 91 = 364.
void Face_LL_Detail::FunShowUnitRows(int unit, double &y)
{
    const int lessons = std::max(V::LL_Unit_CourseNum.value(unit), 0);
    for (int c = 0; c < lessons; ++c, y += RowHeight) {
        MovieClip *row = FunMakeRow(QStringLiteral("ll_Detail_Item"), y);
        if (!row)
            continue;
        FunFillRow(row, V::LL_Unit_CourseName.value(unit).value(c), V::LL_Unit_CoursePassNum.value(unit).value(c),
                   V::LL_Unit_CourseTotalNum.value(unit).value(c));
        row->addEventListener(EventType::Click, [this, unit, c](Event &) { FunTapCourse(unit, c); }, this);
        arr_Course_Movie.append(row);
    }
    movie_Review = FunMakeRow(QStringLiteral("ll_Detail_Review"), y);
    FunFillRow(movie_Review, V::LL_Unit_Name.value(unit) + QStringLiteral("复习"), V::LL_Unit_PassNum.value(unit),
               V::LL_Unit_TotalNum.value(unit));
    if (movie_Review)
        movie_Review->addEventListener(EventType::Click, [this, unit](Event &) { FunTapReview(unit); }, this);
    y += RowHeight;
    FunPreloadUnit(unit);
}

void Face_LL_Detail::FunPreloadUnit(int unit)
{
    // No context: a preload finishes even when the pupil has left the hub.
    // Read the count first: a lesson that is loaded already answers at once.
    const int lessons = std::max(V::LL_Unit_CourseNum.value(unit), 0);
    for (int c = 0; c < lessons; ++c)
        new Net_LL_CourseExan(unit, c, {}, {});
}

void Face_LL_Detail::FunPlaceList(Place place)
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    const double top = frame->y();
    double y = top;
    // Tested first, so an open custom section puts the list at the top even when a saved position
    // exists or the place was to be kept.
    if (V::LL_NowOpen == CustomOpen && customCount() > 0) {
        y = top;
    } else if (place == Place::FirstShow) {
        // A saved position wins over the open header. Without one, a window top of 200 and a
        // header at 333 give y = 200 + 111 - 333 = -22, which shows the header at 311, that is 111
        // below the top.
        if (V::LL_NowShow_Y != V::NoShowY)
            y = V::LL_NowShow_Y;
        else if (num_OpenHead_Y >= 0)
            y = top + OpenHeadBelow - num_OpenHead_Y;
    } else {
        // Example: unit 0 is open with four lessons, its header at 111, and unit 1's header at 677
        // is tapped. After the rebuild that header is at 222, so the list moves down by 455 and
        // the header keeps its place on screen. Closing a section leaves num_OpenHead_Y at -1 and
        // shifts nothing.
        y = clip->y();
        // The section above the tapped header closed: the tapped header
        // stays under the finger.
        if (num_OpenHead_Y >= 0 && num_TapHead_Y >= 0 && num_OpenHead_Y < num_TapHead_Y)
            y += num_TapHead_Y - num_OpenHead_Y;
    }
    // Used once: a later rebuild (a mode switch, a deletion) would move the
    // list again by the same amount.
    num_TapHead_Y = -1;
    clip->setY(Ass_Move::FunListPlace(y, top, num_ShowDetail_Height, num_ShowMask_Height));
}

void Face_LL_Detail::FunRemoveList()
{
    // The swipe is stopped first, while the rows it works on still exist. The add button and the
    // list clip stay, and with the clip its y, which KeepPlace reads on the next build.
    FunStopSwipe();
    ViewKit::FunTakeDownAll(m_rows, this);
    movie_Wrong = nullptr;
    movie_CustomHead = nullptr;
    movie_Review = nullptr;
    arr_Unit_Head.clear();
    arr_Course_Movie.clear();
    arr_Custom_Movie.clear();
    arr_Delete_Movie.clear();
    Ass_Move::FunTakeDown(move_Detail);
}

// --- taps -----------------------------------------------------------------------

void Face_LL_Detail::FunReopen(double headY, int open)
{
    // The caller is a listener on one of the headers taken down here, so headY and open arrive as
    // copies. LL_NowOpen must be set before the rebuild, which reads it, and before the request,
    // which is given no value of its own.
    FunRemoveList();
    num_TapHead_Y = headY;
    V::LL_NowOpen = open;
    FunShowList(Place::KeepPlace);
    new Net_LL_ChangeOpen;
}

void Face_LL_Detail::FunTapCourse(int unit, int course)
{
    V::LL_ShowUnit = unit;
    V::LL_ShowCourse = course;
    dispatchEvent(FaceEvent::FunShowCourse);
}

void Face_LL_Detail::FunTapReview(int unit)
{
    // Passed equal to total counts as finished, so a unit with 0 of 0 also gets the tip instead of
    // opening.
    if (V::LL_Unit_PassNum.value(unit) < V::LL_Unit_TotalNum.value(unit)) {
        V::LL_ShowUnit = unit;
        dispatchEvent(FaceEvent::FunShowUnit);
        return;
    }
    FunShowFinishTips(unit);
}

// --- swiping the custom rows ----------------------------------------------------

MovieClip *Face_LL_Detail::FunRowAt(int index) const
{
    // Gives null for an index out of range and while the custom section is closed.
    return arr_Custom_Movie.value(index);
}

void Face_LL_Detail::FunRowTapped(int index)
{
    V::LL_ShowCustom = index;
    dispatchEvent(FaceEvent::FunShowCustom);
}

// --- dialogs and actions ----------------------------------------------------------

void Face_LL_Detail::FunCloseTips(QPointer<Face_Tips> &tips)
{
    // Takes the member by reference so that one function serves all three dialogs. With no dialog
    // open it leaves the back key as it is.
    if (!tips)
        return;
    ViewKit::FunTakeDown(tips, this);
    FunRegisterExitKey();
}

void Face_LL_Detail::FunShowTips(std::function<void()> callback, const QString &text)
{
    FunCloseTips(sprite_Tips);
    const auto close = [this, callback] {
        FunCloseTips(sprite_Tips);
        if (callback)
            callback();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, close, close);
}

void Face_LL_Detail::FunShowDeleteTips(int index)
{
    // A second request while the question is open is ignored, so int_Delete_Num keeps naming the
    // list the pupil was asked about.
    if (sprite_Delete_Tips)
        return;
    int_Delete_Num = index;
    sprite_Delete_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定删除所选自定义练习？"), 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        sprite_Delete_Tips, [this] { FunCloseTips(sprite_Delete_Tips); }, [this] { FunDeleteCustom(); });
}

void Face_LL_Detail::FunDeleteCustom()
{
    const int index = int_Delete_Num;
    // The list may have shrunk while the question was open, so the stored index is checked again.
    if (index < 0 || index >= customCount())
        return;
    // Taken before sending, because the index may name another list by the time the reply comes.
    const int id = V::LL_Custom_Id.value(index);
    Show_Loading::FunShow(QStringLiteral("删除自定义练习..."));
    new Net_LL_DeleteCustom(
        index, [this, id] { FunDeleteSucceeded(id); },
        [this] {
            Show_Loading::FunRemove();
            if (sprite_Detail)
                FunShowTips({}, QStringLiteral("删除自定义练习失败"));
        },
        this);
}

void Face_LL_Detail::FunDeleteSucceeded(int id)
{
    // Comes before any return, so the loading display also goes when the list is no longer found.
    Show_Loading::FunRemove();
    // Found again by identity: the index is only what it was when sent.
    const int customs = customCount();
    // The search stops at LL_Custom_Num, as entries behind the count do not belong to the current
    // lists.
    int at = -1;
    for (int k = 0; k < customs && at < 0; ++k) {
        if (V::LL_Custom_Id.value(k) == id)
            at = k;
    }
    if (at < 0)
        return;
    // The rows carry their index, so they go before the indices shift. The model is updated below
    // even when the screen has been removed.
    if (sprite_Detail)
        FunRemoveList();
    // These arrays run in parallel and must all lose the same position. With ids 7, 8, 9 and at =
    // 1, ids 7 and 9 remain and the count becomes 2; skipping one array would pair the last list
    // with another's data.
    removeEntry(V::LL_Custom_Id, at);
    removeEntry(V::LL_Custom_Name, at);
    removeEntry(V::LL_Custom_PassNum, at);
    removeEntry(V::LL_Custom_TotalNum, at);
    removeEntry(V::LL_Custom_Data, at);
    removeEntry(V::LL_Custom_Loader, at);
    V::LL_Custom_Num = customs - 1;
    // Without lists the custom section is not drawn at all, so it must not stay recorded as open.
    if (V::LL_Custom_Num == 0) {
        V::LL_NowOpen = NoneOpen;
        new Net_LL_ChangeOpen;
    }
    if (sprite_Detail)
        FunShowList(Place::KeepPlace);
}

void Face_LL_Detail::FunSwitchTap()
{
    const int former = V::LL_StudyDetail;
    Show_Loading::FunShow(QStringLiteral("修改听写内容"));
    // Switched before the server answers, since the request is not handed the mode. Mode 2 becomes
    // 1 and anything else becomes 2; former is kept for the way back.
    V::LL_StudyDetail = former == 2 ? 1 : 2;
    if (MovieClip *choose = switchClip())
        choose->gotoAndStop(modeFrame(V::LL_StudyDetail));
    // No context: the former mode comes back even when the view has gone.
    const QPointer<Face_LL_Detail> self(this);
    new Net_LL_ChangeDoDetail(
        [self] {
            Show_Loading::FunRemove();
            if (!self || !self->sprite_Detail)
                return;
            self->FunRemoveList();
            self->FunShowList(Place::KeepPlace);
        },
        [self, former] {
            Show_Loading::FunRemove();
            // Restored before the check on self, so the model is right again even if the view no
            // longer exists.
            V::LL_StudyDetail = former;
            if (!self || !self->sprite_Detail)
                return;
            if (MovieClip *choose = self->switchClip())
                choose->gotoAndStop(modeFrame(former));
        });
}

void Face_LL_Detail::FunShowFinishTips(int unit)
{
    if (sprite_Finish_Tips)
        return;
    int_Reset_Unit = unit;
    sprite_Finish_Tips = ViewKit::FunOpenTips(
        this, {QStringLiteral("本单元练习您已全部完成。"), 2, {QStringLiteral("确  定"), QStringLiteral("重  置")}},
        [this, unit] {
            // The choice has to be read before the tip is closed. Buttons count from 0, so 1 is "重
            // 置"; the back key only closes the tip.
            const bool reset = sprite_Finish_Tips && sprite_Finish_Tips->int_Choose_Btn == 1;
            FunCloseTips(sprite_Finish_Tips);
            if (reset)
                FunResetUnit(unit);
        },
        [this] { FunCloseTips(sprite_Finish_Tips); });
}

void Face_LL_Detail::FunResetUnit(int unit)
{
    Show_Loading::FunShow(QStringLiteral("重置单元数据..."));
    new Net_LL_ResetUnit(
        unit,
        [this] {
            Show_Loading::FunRemove();
            if (!sprite_Detail)
                return;
            // The rebuild reads the counts from the model again.
            FunRemoveList();
            FunShowList(Place::KeepPlace);
        },
        [this] {
            Show_Loading::FunRemove();
            if (sprite_Detail)
                FunShowTips({}, QStringLiteral("删除失败"));
        },
        this);
}

void Face_LL_Detail::FunShowChooseBook(int enterType)
{
    // Only one overlay at a time, and none without a screen beneath it.
    if (sprite_ChooseBook || sprite_AddCustom || !sprite_Detail)
        return;
    FunRemoveList();
    FunReleaseBackKey();
    sprite_ChooseBook = new Face_LL_ChooseBook;
    addChild(sprite_ChooseBook);
    // Listened to before it shows, so nothing it reports is missed.
    sprite_ChooseBook->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseChooseBook(false); }, this);
    sprite_ChooseBook->addEventListener(FaceEvent::FunChooseOver, [this](Event &) { FunCloseChooseBook(true); }, this);
    sprite_ChooseBook->FunShow(enterType);
}

void Face_LL_Detail::FunCloseChooseBook(bool chosen)
{
    if (!sprite_ChooseBook)
        return;
    // Read before the chooser is taken down; it decides below whether leaving without a choice
    // also leaves the hub.
    const int enterType = sprite_ChooseBook->int_Enter_Type;
    ViewKit::FunTakeDown(sprite_ChooseBook, this);
    FunRegisterExitKey();
    FunShowList(Place::FirstShow);
    if (chosen) {
        // The switch is not part of the list, so the rebuild above does not bring it in line with
        // LL_StudyDetail.
        if (MovieClip *choose = switchClip())
            choose->gotoAndStop(modeFrame(V::LL_StudyDetail));
    } else if (enterType == FirstChoice) {
        // Without a book there is no hub to stay in.
        dispatchEvent(FaceEvent::FunExit);
    }
}

void Face_LL_Detail::FunShowAddCustom()
{
    if (sprite_ChooseBook || sprite_AddCustom || !sprite_Detail)
        return;
    // Only the rows go. The clip keeps its y, so closing the form can return to the same place.
    FunRemoveList();
    FunReleaseBackKey();
    sprite_AddCustom = new Face_LL_AddCustom;
    addChild(sprite_AddCustom);
    sprite_AddCustom->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseAddCustom(false); }, this);
    sprite_AddCustom->addEventListener(FaceEvent::FunOver, [this](Event &) { FunCloseAddCustom(true); }, this);
    sprite_AddCustom->FunShow();
}

void Face_LL_Detail::FunCloseAddCustom(bool made)
{
    // A further event from a form already closed finds no overlay and does nothing.
    if (!sprite_AddCustom)
        return;
    ViewKit::FunTakeDown(sprite_AddCustom, this);
    FunRegisterExitKey();
    if (!made) {
        FunShowList(Place::KeepPlace);
        return;
    }
    // The form has put the new list first in the model.
    V::LL_NowOpen = CustomOpen;
    new Net_LL_ChangeOpen;
    FunShowList(Place::KeepPlace);
    // Set before the event, whose listener gets no index with it. The dispatch is the last step,
    // so nothing here depends on what the listener does to the view.
    V::LL_ShowCustom = 0;
    dispatchEvent(FaceEvent::FunShowAddCustomOver);
}
