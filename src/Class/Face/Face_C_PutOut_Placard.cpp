/*
 * Shows the class notices, newest first with a date label under each run of one date, and lets
 * permitted users publish above them. The notices live in parallel arrays in Var_Class that
 * outlast the screen, so replies to page requests and failed sends update them even when nothing
 * is on show. FunShowEnterText() sizes the entry area and sets the top of the list window;
 * FunShowList() reads that top, so the first comes before the second whenever the entry's height
 * may have changed. m_pageLoading allows one page request at a time and records whether this
 * screen owes the removal of the loading overlay.
 */
#include "Class/Face/Face_C_PutOut_Placard.h"

#include "Class/Net/Net_C_Get_Placard.h"
#include "Class/Net/Net_C_PutOut_Placard.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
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
#include <utility>

namespace {

using V = Var_Class;

constexpr double TopBarHeight = 80;
constexpr double ListTop = 30;
constexpr int NoticeSize = 26;
constexpr double PerBoxLine = 8;
constexpr double BoxBackExtra = 30;
constexpr double BoxAdvance = 60;
constexpr double DateHeight = 76;
constexpr double EntryPerLine = 40.45;
constexpr double EntryField = 4;
constexpr double EntryFieldBack = 20;
constexpr double EntryArea = 64;
// The send button keeps its distance to the entry area's bottom.
constexpr double SendFromBottom = 94.45;
// A notice published here has no id of its own until the list is loaded again.
constexpr int PublishedId = 123;
const QString Loading = QStringLiteral("获取公告信息");
const QString SendFailed = QStringLiteral("发送失败");
const QString Confirm = QStringLiteral("确  定");

} // namespace

Face_C_PutOut_Placard::Face_C_PutOut_Placard(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Either condition is enough: role 1 whatever the purview, or purview 0 or 1 whatever the role.
bool Face_C_PutOut_Placard::FunCanPublish()
{
    return V::C_NowShow_UserRole == 1 || V::C_NowShow_UserPurview == 0 || V::C_NowShow_UserPurview == 1;
}

TextField *Face_C_PutOut_Placard::entryField() const
{
    return part<TextField>(QStringLiteral("mc_EnterText.txt_Enter"));
}

DisplayObject *Face_C_PutOut_Placard::entryArea() const
{
    return part(QStringLiteral("mc_EnterText"));
}

void Face_C_PutOut_Placard::FunShow()
{
    buildScreen(QStringLiteral("c_PutOut_Placard"));
    if (DisplayObject *back = part(QStringLiteral("mc_Back")))
        back->setHeight(Var_Basic::Screen_Show_Height);
    holdBackKey([this] { FunExit(); });
    // Decided once per opening; the entry area, its listeners and FunSend() all go by this value,
    // so a change of role shows only after the next FunShow().
    m_canPublish = FunCanPublish();
    if (TextField *field = entryField())
        Ass_Text::FunAss(field, QString());
    if (DisplayObject *area = entryArea()) {
        area->setY(TopBarHeight);
        area->setVisible(m_canPublish);
    }
    showTopBar({QStringLiteral("班级公告"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    if (m_canPublish) {
        if (TextField *field = entryField())
            field->addEventListener(EventType::Change, [this](Event &) { FunTextChanged(); }, this);
        if (DisplayObject *send = part(QStringLiteral("mc_EnterText.btn_Send")))
            send->addEventListener(EventType::Click, [this](Event &) { FunSend(); }, this);
    }

    FunShowEnterText();
    // Page 0 still to come means that nothing of this class has been loaded, so the list waits for
    // the reply. Otherwise the stored pages are shown without a request.
    if (V::C_Placard_GetPage == 0) {
        FunGetPage();
        return;
    }
    FunShowList();
}

void Face_C_PutOut_Placard::FunRemove()
{
    // A second call does nothing. The listeners must go while the screen still exists, since the
    // field and button are found through it.
    if (!screen())
        return;
    if (TextField *field = entryField())
        field->removeEventListeners(this);
    if (DisplayObject *send = part(QStringLiteral("mc_EnterText.btn_Send")))
        send->removeEventListeners(this);
    ViewKit::FunTakeDown(sprite_Tips, this);
    // A page still loading is dropped with this screen; so is its overlay.
    if (std::exchange(m_pageLoading, false))
        Show_Loading::FunRemove();
    FunRemoveList();
    takeDownScreen();
}

// --- the list ---------------------------------------------------------------

void Face_C_PutOut_Placard::FunGetPage()
{
    if (m_pageLoading)
        return;
    m_pageLoading = true;
    // With m_pageLoading set, this takes the pull handler off the drag, so that pulling cannot ask
    // again during the load.
    FunWatchPages();
    Show_Loading::FunShow(Loading);
    // The callbacks are assigned after construction because the success handler needs the request
    // itself to store its page. Both clear the overlay only if m_pageLoading is still set; after
    // FunRemove() it has already been cleared here.
    auto *request = new Net_C_Get_Placard(V::C_Placard_GetPage, {}, {}, this);
    // The reply can come after FunRemove() and before the screen is
    // deleted: the page is still stored, nothing is shown.
    request->fun_Success = [this, request] {
        if (std::exchange(m_pageLoading, false))
            Show_Loading::FunRemove();
        // A page the room stored meanwhile, or a repeat, is not stored
        // again; the list shows what is stored either way.
        request->FunStore();
        if (!screen())
            return;
        FunShowList();
        FunShowEnterText();
    };
    request->fun_Failure = [this] {
        if (std::exchange(m_pageLoading, false))
            Show_Loading::FunRemove();
        if (screen())
            FunWatchPages();
    };
}

// Takes down the display only. The stored notices stay, and num_ShowDetail_Height keeps its old
// value until FunShowList() measures anew.
void Face_C_PutOut_Placard::FunRemoveList()
{
    ViewKit::FunTakeDownAll(arr_Box_Movie, this);
    ViewKit::FunTakeDownAll(arr_Date_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    int_ShowDate_Num = 0;
}

// Rebuilds the list while keeping the user's place. Two notices of one date with text heights 34
// and 60 go to 30 and 124; their date label follows at 244, and the list ends at 320.
void Face_C_PutOut_Placard::FunShowList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    const double oldTop = frame ? frame->y() : 0;
    // The drag is remembered relative to the window's top: a window at 188 and a clip at 88 give
    // -100, a list pulled up by 100.
    const double oldOffset = clip ? clip->y() - oldTop : 0;
    FunRemoveList();
    if (!clip || !frame)
        return;

    SymbolLibrary &library = SymbolLibrary::instance();
    const int count = std::min<int>(V::C_Placard_MessageNum, int(V::C_Placard_MessageDetail.size()));
    double y = ListTop;
    for (int i = 0; i < count; ++i) {
        if (DisplayObject *box = library.create(QStringLiteral("c_PutOut_Placard_Box"))) {
            double textHeight = 0;
            if (auto *field = box->child<TextField>(QStringLiteral("txt_Message"))) {
                const QString &text = V::C_Placard_MessageDetail.at(i);
                Ass_Text::FunAss(field, text);
                // The line count is read after the text is set, since it depends on it; each line
                // adds PerBoxLine to the measured height.
                textHeight = Ass_Text::FunAssTextHeight(text, NoticeSize, field->fieldWidth())
                             + PerBoxLine * field->numLines();
                field->setFieldSize(field->fieldWidth(), textHeight);
            }
            if (DisplayObject *back = box->childByName(QStringLiteral("mc_Back")))
                back->setHeight(textHeight + BoxBackExtra);
            box->setY(y);
            clip->addChild(box);
            arr_Box_Movie.append(box);
            y += textHeight + BoxAdvance;
        }
        const QString date = V::C_Placard_MessageDate.value(i);
        // While the next notice has the same date the run goes on, and both the label and its
        // height are skipped. The last notice always ends its run.
        if (i + 1 < count && V::C_Placard_MessageDate.value(i + 1) == date)
            continue;
        if (DisplayObject *label = library.create(QStringLiteral("c_Message_Detail_Date"))) {
            Ass_Text::FunAss(label->child<TextField>(QStringLiteral("txt_Date")), date);
            label->setY(y);
            clip->addChild(label);
            arr_Date_Movie.append(label);
            ++int_ShowDate_Num;
        }
        y += DateHeight;
    }
    num_ShowDetail_Height = y;
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);

    const double top = frame->y();
    // An entry area reaching past the bottom of the screen would give a negative height; the
    // window then closes to 0.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - top);
    frame->setHeight(num_ShowMask_Height);
    clip->setMask(frame);
    // Kept where it was dragged, within the bounds it can rest at now.
    clip->setY(Ass_Move::FunListPlace(top + oldOffset, top, num_ShowDetail_Height, num_ShowMask_Height));
    move_Detail = Ass_Move::FunVerticalList(clip, screen(), frame->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
    // The pull handler went with the old drag, so the new one needs its own if a further page
    // exists.
    FunWatchPages();
}

// Brings the pull handler in line with the present state. A C_Placard_GetFinish of 1 means that
// more can be loaded, despite the name, and a page under way turns the pull off.
void Face_C_PutOut_Placard::FunWatchPages()
{
    if (!move_Detail)
        return;
    if (V::C_Placard_GetFinish != 1 || m_pageLoading) {
        move_Detail->fun_PullPastEnd = nullptr;
        return;
    }
    move_Detail->fun_PullPastEnd = [this] { FunGetPage(); };
    move_Detail->FunShowMove();
}

// --- the entry ----------------------------------------------------------------

void Face_C_PutOut_Placard::FunShowEnterText()
{
    double bottom = TopBarHeight;
    DisplayObject *area = entryArea();
    TextField *field = entryField();
    if (m_canPublish && area && field) {
        const double fieldHeight = EntryPerLine * field->numLines() + EntryField;
        field->setFieldSize(field->fieldWidth(), fieldHeight);
        if (DisplayObject *back = area->childByName(QStringLiteral("mc_TextBack")))
            back->setHeight(fieldHeight + EntryFieldBack);
        const double areaHeight = fieldHeight + EntryArea;
        if (DisplayObject *back = area->childByName(QStringLiteral("mc_Back")))
            back->setHeight(areaHeight);
        if (DisplayObject *send = area->childByName(QStringLiteral("btn_Send")))
            send->setY(areaHeight - SendFromBottom);
        bottom = area->y() + areaHeight;
    }
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    // Taken before the window moves, so that the list shifts with it and keeps its scroll
    // position, as far as FunListPlace() allows with the new height.
    const double offset = clip->y() - frame->y();
    frame->setY(bottom);
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - bottom);
    frame->setHeight(num_ShowMask_Height);
    clip->setY(Ass_Move::FunListPlace(bottom + offset, bottom, num_ShowDetail_Height, num_ShowMask_Height));
    // The existing drag is corrected rather than rebuilt, so typing does not recreate the boxes;
    // its start and range must match the window just moved.
    if (move_Detail) {
        move_Detail->num_Move_Start_Y = bottom;
        move_Detail->num_Move_Range = Ass_Move::FunListRange(num_ShowDetail_Height, num_ShowMask_Height);
        move_Detail->FunShowMove();
    }
}

void Face_C_PutOut_Placard::FunTextChanged()
{
    TextField *field = entryField();
    if (!field)
        return;
    // Read before the text is written back and restored afterwards, capped at the new length: a
    // caret at 12 goes to 10 if only ten characters remain.
    const int caret = field->caretIndex();
    Ass_Text::FunAss(field, field->text());
    field->setCaretIndex(std::min(caret, int(field->text().size())));
    field->setFocus();
    FunShowEnterText();
}

// --- publishing -----------------------------------------------------------------

void Face_C_PutOut_Placard::FunSend()
{
    TextField *field = entryField();
    if (!m_canPublish || !field || field->text().isEmpty())
        return;
    const QString text = field->text();
    const int opening = V::C_NowShow_Opening;
    // Not tied to this screen: leaving does not wait for the send, and a
    // refusal must still take the notice out of the stored list.
    const QPointer<Face_C_PutOut_Placard> self(this);
    new Net_C_PutOut_Placard(text, {}, [self, text, opening] {
        // Another room opened since: its notices are not this one's.
        if (opening != V::C_NowShow_Opening)
            return;
        for (int i = 0; i < std::min<int>(V::C_Placard_MessageNum, int(V::C_Placard_MessageId.size())); ++i) {
            // A notice is recognised by the provisional id and its text. Two unanswered sends with
            // the same text are interchangeable, so removing the first match and stopping is
            // enough; with no match, nothing is removed.
            if (V::C_Placard_MessageId.at(i) == PublishedId && V::C_Placard_MessageDetail.value(i) == text) {
                V::C_Placard_MessageId.removeAt(i);
                V::C_Placard_MessageDetail.removeAt(i);
                V::C_Placard_MessageDate.removeAt(i);
                --V::C_Placard_MessageNum;
                break;
            }
        }
        if (self && self->screen())
            self->FunSendFailed(text);
    });

    Ass_Text::FunAss(field, QString());
    FunRemoveList();
    // Before this room's first page the stored notices are another class's.
    if (V::C_Placard_GetPage == 0)
        V::C_Placard_MessageNum = 0;
    // The three arrays are brought to exactly the valid count, cutting leftovers and padding a
    // short one, so that the new notice and all older ones share an index after the prepends.
    const int kept = V::C_Placard_MessageNum;
    V::C_Placard_MessageId.resize(kept);
    V::C_Placard_MessageDetail.resize(kept);
    V::C_Placard_MessageDate.resize(kept);
    V::C_Placard_MessageId.prepend(PublishedId);
    V::C_Placard_MessageDetail.prepend(text);
    V::C_Placard_MessageDate.prepend(AppState::instance()->now().date().toString(QStringLiteral("yyyy-MM-dd")));
    ++V::C_Placard_MessageNum;
    // The field is empty now, so the entry area shrinks first and the list is then built against
    // the new top.
    FunShowEnterText();
    FunShowList();
}

// Called after the notice has left the arrays, so the rebuilt list no longer shows it. The entry
// is fitted first because the returned text may need more lines.
void Face_C_PutOut_Placard::FunSendFailed(const QString &text)
{
    // Text typed since stays; an empty field gets the notice back to send again.
    if (TextField *field = entryField(); field && field->text().isEmpty())
        Ass_Text::FunAss(field, text);
    FunShowEnterText();
    FunShowList();
    FunShowTips(SendFailed);
}

void Face_C_PutOut_Placard::FunShowTips(const QString &text)
{
    // A tip from an earlier failure is replaced, so no more than one is open.
    ViewKit::FunTakeDown(sprite_Tips, this);
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {Confirm}}, close, close);
}

void Face_C_PutOut_Placard::FunExit()
{
    // A page on its way is waited for; a notice being sent is not.
    if (m_pageLoading)
        return;
    dispatchEvent(FaceEvent::FunExit);
}
