/*
 * Shows one conversation from the parallel message arrays in Var_Class: pages are appended at
 * their end, sent messages go in at their front, and after either change FunShowMessage() rebuilds
 * all boxes instead of patching them. A send changes the conversation and the conversation list
 * before the service has answered; its serial number lets a failure find and undo just its own
 * changes. m_page is both the lock against a second page request and the switch for the pull past
 * the end, so it must be cleared before the redraw that follows a reply.
 */
#include "Class/Face/Face_C_Message_Detail.h"

#include "Class/Net/Net_C_Get_Message.h"
#include "Class/Net/Net_C_Send_Message.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/InputPanel.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace {

using V = Var_Class;

const QString ScreenSymbol = QStringLiteral("c_Message_Detail");
const QString RightSymbol = QStringLiteral("c_Message_Right");
const QString LeftSymbol = QStringLiteral("c_Message_Left");
const QString StampSymbol = QStringLiteral("c_Message_Date");

constexpr int SentByUser = 1;

// The entry of the conversation list for the member; -1 when none.
int listerIndexOf(int memberId)
{
    // The count and the array are kept separately, so the search stops at the smaller of the two
    // and never reads past the array or into entries beyond the valid count.
    const int n = std::min<int>(V::C_MessageLister_Num, int(V::C_MessageLister_MemberId.size()));
    for (int i = 0; i < n; ++i) {
        if (V::C_MessageLister_MemberId.at(i) == memberId)
            return i;
    }
    return -1;
}

// Grows a list that is too short before writing, filling the gap with default values: index 3 in a
// list of two gives four entries, the third a default. The index must not be negative.
template<typename T>
void setAt(QList<T> &list, int index, const T &value)
{
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = value;
}

// Conversation list arrays are overwritten by index, so an entry in front
// goes in by shifting the valid ones.
template<typename T>
void insertFront(QList<T> &list, int count, const T &value)
{
    // Entries past the count are leftovers. With count 2, the list [a, b, old] is cut to [a, b]
    // and becomes [value, a, b]; without the cut, old would move to index 3 and stay behind the
    // valid entries.
    if (list.size() > count)
        list.resize(count);
    list.prepend(value);
}

// The parallel arrays can differ in length, so each removal checks its own list; a list too short
// to hold the entry is left alone.
template<typename T>
void removeAtIfValid(QList<T> &list, int index)
{
    if (index < list.size())
        list.removeAt(index);
}

} // namespace

Face_C_Message_Detail::Face_C_Message_Detail(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

Face_C_Message_Detail::~Face_C_Message_Detail() = default;

TextField *Face_C_Message_Detail::inputField() const
{
    return InputPanel::field(*this);
}

// --- showing and leaving -------------------------------------------------------------

void Face_C_Message_Detail::FunShow()
{
    buildScreen(ScreenSymbol);
    holdBackKey([this] { FunExit(); });
    V::C_Message_GetPage = 0;
    V::C_Message_GetFinish = 0;
    // The arrays may still hold another conversation; nothing of it shows,
    // also when the first page fails or a message goes before it.
    V::C_Message_Num = 0;
    V::C_Message_Type.clear();
    V::C_Message_Detail.clear();
    V::C_Message_Date.clear();

    // Opening the conversation counts as reading it, whether or not the first page arrives. A
    // member without an entry in the list gets none here; only a send adds one.
    if (const int entry = listerIndexOf(V::C_Message_SendMemberId); entry >= 0)
        setAt(V::C_MessageLister_Read, entry, 1);

    showTopBar({QStringLiteral("发送消息"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Title")),
                     QStringLiteral("与 ") + V::C_Message_SendMemberName + QStringLiteral(" 的谈话"));
    if (DisplayObject *panel = part(QStringLiteral("mc_Input")))
        panel->setY(PanelTop);
    if (TextField *field = inputField()) {
        field->setText(QString());
        field->addEventListener(EventType::Change, [this](Event &) { ChangeInputText(); }, this);
        // The keyboard rises only when the user taps the field.
        field->clearFocus();
    }
    if (DisplayObject *send = part(QStringLiteral("mc_Input.btn_Send")))
        send->addEventListener(EventType::Click, [this](Event &) { FunSendMessage(); }, this);
    if (DisplayObject *area = part(QStringLiteral("mc_Message.mc_Show")))
        area->setMask(part(QStringLiteral("mc_Message.mc_Mask")));
    // The layout runs once before the request so that the input box and message area are in place
    // while the first page loads; FunGetMessageOver() runs it again after that page.
    FunLayoutInput();
    FunGetMessage();
}

// Undoes FunShow() and can be called with no screen built. The listeners are looked up through the
// screen's parts, so they and the message boxes go before takeDownScreen().
void Face_C_Message_Detail::FunRemove()
{
    if (m_page) {
        // The page may still answer; it must find no screen.
        m_page->fun_Success = nullptr;
        m_page->fun_Failure = nullptr;
        Show_Loading::FunRemove();
    }
    // Clearing this also releases the lock in FunGetMessage(); left set, it could make the next
    // FunShow() return without asking for its first page.
    m_page = nullptr;
    if (sprite_Tips)
        ViewKit::FunTakeDown(sprite_Tips, this, [](DisplayObject *tips) { tips->removeFromParent(); });
    Ass_Move::FunTakeDown(move_Message);
    if (screen()) {
        if (TextField *field = inputField())
            field->removeEventListeners(this);
        if (DisplayObject *send = part(QStringLiteral("mc_Input.btn_Send")))
            send->removeEventListeners(this);
    }
    FunRemoveMessage();
    takeDownScreen();
}

// Only announces the wish to leave; the screen stays up until FunRemove() is called.
void Face_C_Message_Detail::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

// --- pages ---------------------------------------------------------------------------

void Face_C_Message_Detail::FunGetMessage()
{
    // One page at a time: a second request now would ask for the same page number, since
    // C_Message_GetPage moves on only when a reply is stored.
    if (m_page)
        return;
    // The drag stays usable while the page loads, but pulling must not start another request.
    // FunShowMessage() sets the handler again on the drag it creates.
    if (move_Message)
        move_Message->fun_PullPastEnd = nullptr;
    Show_Loading::FunShow(QStringLiteral("获取信息..."));
    m_page = new Net_C_Get_Message(
        V::C_Message_GetPage, V::C_Message_SendMemberId,
        [this] {
            Show_Loading::FunRemove();
            // No page is under way any more: the next may be watched for.
            const QPointer<Net_C_Get_Message> answered = std::exchange(m_page, nullptr);
            if (answered)
                FunGetMessageOver(*answered);
        },
        [this] {
            // No message, and no further page while the screen stays open.
            Show_Loading::FunRemove();
            m_page = nullptr;
        },
        this);
}

void Face_C_Message_Detail::FunGetMessageOver(const Net_C_Get_Message &request)
{
    // Only the page asked for next, of this conversation, is stored.
    if (request.int_Page != V::C_Message_GetPage || request.int_MemberId != V::C_Message_SendMemberId)
        return;
    FunRemoveMessage();
    // Page 0 replaces all that is stored, including messages sent while it was loading. m_sent is
    // emptied with them, because its indices must match the front of the arrays; if such a send
    // fails later, it finds no index and removes no message.
    if (V::C_Message_GetPage == 0) {
        V::C_Message_Num = 0;
        V::C_Message_Type.clear();
        V::C_Message_Detail.clear();
        V::C_Message_Date.clear();
        m_sent.clear();
    }
    const QDomElement root = request.xml_Return.root();
    for (const QDomElement &item : ReplyEnvelope::childrenOf(root, QStringLiteral("item"))) {
        V::C_Message_Type.append(ReplyEnvelope::numberOf(item, QStringLiteral("type")));
        V::C_Message_Detail.append(ReplyEnvelope::textOf(item, QStringLiteral("message")));
        // Keeps the first ten characters, the length of the yyyy-MM-dd dates FunSendMessage()
        // stores, because stamps are grouped by comparing these strings. "2024-05-01 09:30" would
        // become "2024-05-01".
        V::C_Message_Date.append(ReplyEnvelope::textOf(item, QStringLiteral("dt")).left(10));
        ++V::C_Message_Num;
    }
    // Despite the name, 1 means that a further page can be asked for: FunShowMessage() arms the
    // pull only on that value.
    V::C_Message_GetFinish = request.xml_Return.number(QStringLiteral("next"));
    // Taken before the page number moves on, as only the first page is followed by a new layout of
    // the input box.
    const bool first = V::C_Message_GetPage == 0;
    ++V::C_Message_GetPage;
    FunShowMessage();
    if (first)
        FunLayoutInput();
}

// --- the messages --------------------------------------------------------------------

void Face_C_Message_Detail::FunRemoveMessage()
{
    // The entries are guarded pointers, so a box already deleted along with its parent reads as
    // null and is skipped.
    for (const QPointer<DisplayObject> &movie : std::as_const(arr_Message_Movie)) {
        if (movie)
            movie->destroyLater();
    }
    arr_Message_Movie.clear();
}

// Rebuilds the column from the arrays, with y as the running position. Two messages of one date,
// each 40 high, get boxes at 30 and 130; y is then 230, their stamp goes to 253 and the content
// ends at 306. Without messages the height is just FirstMessageY.
void Face_C_Message_Detail::FunShowMessage()
{
    FunRemoveMessage();
    DisplayObject *show = part(QStringLiteral("mc_Message.mc_Show"));
    if (!show)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    const auto placeStamp = [&](const QString &date, double y) {
        DisplayObject *stamp = library.create(StampSymbol);
        stamp->setX(StampX);
        stamp->setY(y + StampOffset);
        Ass_Text::FunAss(stamp->child<TextField>(QStringLiteral("txt_Date")), date);
        show->addChild(stamp);
        arr_Message_Movie.append(stamp);
    };
    const int n = std::min({V::C_Message_Num, int(V::C_Message_Type.size()), int(V::C_Message_Detail.size()),
                            int(V::C_Message_Date.size())});
    double y = FirstMessageY;
    for (int i = 0; i < n; ++i) {
        // The stamp belongs below its run, so it is placed when the next message has a different
        // date and carries the date of the message before. The last run has no successor and gets
        // its stamp after the loop.
        if (i > 0 && V::C_Message_Date.at(i - 1) != V::C_Message_Date.at(i)) {
            placeStamp(V::C_Message_Date.at(i - 1), y);
            y += StampStep;
        }
        // Any type but the user's own shows as received.
        const bool own = V::C_Message_Type.at(i) == SentByUser;
        DisplayObject *box = library.create(own ? RightSymbol : LeftSymbol);
        box->setX(own ? RightBoxX : LeftBoxX);
        box->setY(y);
        double height = 0;
        if (auto *text = box->child<TextField>(QStringLiteral("txt_Message"))) {
            const QString message = V::C_Message_Detail.at(i);
            // The text has to be in the field before numLines() is read, as the line count follows
            // from it. Each line adds LinePadding to the measured height, so three lines add 24.
            Ass_Text::FunAss(text, message);
            height = Ass_Text::FunAssTextHeight(message, MessageSize, text->fieldWidth())
                     + LinePadding * text->numLines();
            text->setFieldSize(text->fieldWidth(), height);
        }
        if (DisplayObject *back = box->childByName(QStringLiteral("mc_Back")))
            back->setHeight(height + BoxPadding);
        show->addChild(box);
        arr_Message_Movie.append(box);
        y += height + BoxGap;
    }
    if (n > 0) {
        placeStamp(V::C_Message_Date.at(n - 1), y);
        y += StampStep;
    }
    num_Content_Height = y;
    if (DisplayObject *back = show->childByName(QStringLiteral("mc_Back")))
        back->setHeight(std::max(y, 1.0));

    // The old drag works on the same clip with the old range, so it is taken down before the new
    // one is made. The content returns to its top, which brings a message just sent into view.
    Ass_Move::FunTakeDown(move_Message);
    show->setY(0);
    const double visible = Var_Basic::Screen_Show_Height - (part(QStringLiteral("mc_Message"))
                                                                ? part(QStringLiteral("mc_Message"))->y()
                                                                : 0);
    MoveOptions options;
    options.movie = show;
    options.parentmovie = part(QStringLiteral("mc_Message"));
    options.range = Ass_Move::FunListRange(y, visible);
    options.type = 2;
    move_Message = new Ass_Move(options, this);
    // A send can redraw the list while a page is still loading; m_page then keeps the pull off.
    // The page's reply clears m_page before its own redraw, which is where the handler is set.
    if (V::C_Message_GetFinish == 1 && !m_page)
        move_Message->fun_PullPastEnd = [this] { FunGetMessage(); };
    move_Message->FunShowMove();
}

// --- the input box -------------------------------------------------------------------

void Face_C_Message_Detail::FunLayoutInput()
{
    // A negative height means that nothing was laid out, and the message area stays where it is.
    // Otherwise the area starts right below the panel: a height of 100 puts it at 240.
    const double panelHeight = InputPanel::FunLayout(*this);
    if (panelHeight < 0)
        return;
    const double areaTop = PanelTop + panelHeight;
    const double visible = Var_Basic::Screen_Show_Height - areaTop;
    if (DisplayObject *area = part(QStringLiteral("mc_Message")))
        area->setY(areaTop);
    if (DisplayObject *mask = part(QStringLiteral("mc_Message.mc_Mask")))
        mask->setHeight(std::max(visible, 0.0));
    if (DisplayObject *show = part(QStringLiteral("mc_Message.mc_Show")))
        show->setY(0);
    // The drag is adjusted in place, since a taller input box leaves less visible height and so
    // changes how far the messages can move. Before the first FunShowMessage() there is no drag
    // yet.
    if (move_Message)
        move_Message->num_Move_Range = Ass_Move::FunListRange(num_Content_Height, visible);
}

// Runs on each change of the field, because the text decides how much room the input box takes and
// the messages below must follow.
void Face_C_Message_Detail::ChangeInputText()
{
    InputPanel::FunRewrite(inputField());
    FunLayoutInput();
}

// --- sending -------------------------------------------------------------------------

void Face_C_Message_Detail::FunSendMessage()
{
    TextField *field = inputField();
    // A missing field yields an empty text as well, so past the next check field is not null.
    const QString text = field ? field->text() : QString();
    if (text.isEmpty())
        return;
    // Serials start at 1, which leaves 0 in m_listerSerial and previousSerial to mean that no send
    // of this object has changed the entry.
    const int serial = ++m_serial;
    new Net_C_Send_Message(
        text, V::C_Message_SendMemberId,
        [this, serial] {
            // Once delivered, the send needs no undo record. Its serial stays in m_sent, because
            // its message keeps its place at the front and the indices of the other sends depend
            // on it.
            m_listerBefore.remove(serial);
        },
        [this, serial, text] { FunSendFailed(serial, text); }, this);
    field->setText(QString());
    FunRemoveMessage();

    const QDateTime now = AppState::instance()->now();
    const QString date = now.toString(QStringLiteral("yyyy-MM-dd"));
    V::C_Message_Type.prepend(SentByUser);
    V::C_Message_Detail.prepend(text);
    V::C_Message_Date.prepend(date);
    ++V::C_Message_Num;
    m_sent.prepend(serial);

    // Without a loaded conversation list there is no entry to change, and no undo record is kept;
    // FunTakeBackFromLister() then finds nothing for this serial and returns.
    if (Var_Net::Net_C_Get_MessageLister_Success == LoadState::Loaded)
        FunNoteInLister(serial, text, date, now.toString(QStringLiteral("hh:mm")));

    // The layout comes first: the emptied field may have changed the panel's height, and
    // FunShowMessage() works out the visible height from the area's position.
    FunLayoutInput();
    FunShowMessage();
}

// Saves the entry's present state under the serial, then writes the new message into it. An
// existing entry keeps its position in the list; a member without one gets a new entry at the
// front.
void Face_C_Message_Detail::FunNoteInLister(int serial, const QString &text, const QString &date,
                                            const QString &time)
{
    ListerBefore before;
    before.previousSerial = m_listerSerial;
    const int entry = listerIndexOf(V::C_Message_SendMemberId);
    if (entry >= 0) {
        before.lastMessage = V::C_MessageLister_LastMessage.value(entry);
        before.read = V::C_MessageLister_Read.value(entry);
        before.date = V::C_MessageLister_Date.value(entry);
        before.time = V::C_MessageLister_Time.value(entry);
        setAt(V::C_MessageLister_LastMessage, entry, text);
        setAt(V::C_MessageLister_Read, entry, 1);
        setAt(V::C_MessageLister_Date, entry, date);
        setAt(V::C_MessageLister_Time, entry, time);
    } else {
        before.added = true;
        const int n = V::C_MessageLister_Num;
        insertFront(V::C_MessageLister_MemberId, n, V::C_Message_SendMemberId);
        insertFront(V::C_MessageLister_MemberName, n, V::C_Message_SendMemberName);
        insertFront(V::C_MessageLister_LastMessage, n, text);
        insertFront(V::C_MessageLister_Read, n, 1);
        insertFront(V::C_MessageLister_Date, n, date);
        insertFront(V::C_MessageLister_Time, n, time);
        ++V::C_MessageLister_Num;
    }
    m_listerBefore.insert(serial, before);
    m_listerSerial = serial;
}

// Undoes one send, in whatever order failures arrive. If sends 1 and 2 both changed the entry and
// 1 fails first, the entry keeps showing 2, but 2 inherits the record of 1. If 2 then fails too,
// the entry returns to its state before both, or is removed if 1 had added it.
void Face_C_Message_Detail::FunTakeBackFromLister(int serial)
{
    const auto found = m_listerBefore.constFind(serial);
    if (found == m_listerBefore.cend())
        return;
    const ListerBefore before = *found;
    m_listerBefore.erase(found);
    // A later send shows in the entry now: taken back in its turn, it
    // leaves the entry as it was before this one.
    if (m_listerSerial != serial) {
        for (ListerBefore &later : m_listerBefore) {
            if (later.previousSerial == serial)
                later = before;
        }
        return;
    }
    // The entry again shows the earlier send, so a failure of that one must now take the restoring
    // path below.
    m_listerSerial = before.previousSerial;
    // Looked up again rather than remembered, as the entry's index may have changed since the
    // send.
    const int entry = listerIndexOf(V::C_Message_SendMemberId);
    if (entry < 0)
        return;
    if (before.added) {
        removeAtIfValid(V::C_MessageLister_MemberId, entry);
        removeAtIfValid(V::C_MessageLister_MemberName, entry);
        removeAtIfValid(V::C_MessageLister_LastMessage, entry);
        removeAtIfValid(V::C_MessageLister_Read, entry);
        removeAtIfValid(V::C_MessageLister_Date, entry);
        removeAtIfValid(V::C_MessageLister_Time, entry);
        --V::C_MessageLister_Num;
        return;
    }
    setAt(V::C_MessageLister_LastMessage, entry, before.lastMessage);
    setAt(V::C_MessageLister_Read, entry, before.read);
    setAt(V::C_MessageLister_Date, entry, before.date);
    setAt(V::C_MessageLister_Time, entry, before.time);
}

void Face_C_Message_Detail::FunSendFailed(int serial, const QString &text)
{
    // Closed meanwhile: the shared arrays may hold another conversation.
    if (!screen())
        return;
    // The message was never delivered: it leaves the conversation and the
    // list, and the user gets the text back to send again.
    if (const qsizetype at = m_sent.indexOf(serial); at >= 0 && at < V::C_Message_Num) {
        // m_sent and the message arrays lose the same index, which keeps them aligned. After sends
        // 1, 2 and 3, m_sent is [3, 2, 1]; if 2 fails, index 1 goes from all of them.
        m_sent.removeAt(at);
        removeAtIfValid(V::C_Message_Type, int(at));
        removeAtIfValid(V::C_Message_Detail, int(at));
        removeAtIfValid(V::C_Message_Date, int(at));
        --V::C_Message_Num;
    }
    FunTakeBackFromLister(serial);
    // Text typed since the send is kept; only an empty field is refilled.
    if (TextField *field = inputField(); field && field->text().isEmpty())
        Ass_Text::FunAss(field, text);
    FunLayoutInput();
    FunShowMessage();
    if (sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("发送失败"), 1, {QStringLiteral("确  定")}},
                                       [this] { FunCloseTips(); }, [this] { FunCloseTips(); });
}

// Serves both callbacks of the tip, then points the back key at leaving the screen again.
void Face_C_Message_Detail::FunCloseTips()
{
    ViewKit::FunTakeDown(sprite_Tips, this, [](DisplayObject *tips) { tips->removeFromParent(); });
    holdBackKey([this] { FunExit(); });
}
