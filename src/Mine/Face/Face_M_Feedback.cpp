/*
 * Keeps the feedback thread on screen in step with the Feedback_List arrays in Var_Mine, and takes
 * new questions from the input box above it. FunShowList stacks one entry per question and records
 * the total height; FunLayoutArea turns that height and the room left on the canvas into a mask
 * and a drag range. Typing changes the height of the input panel, so each change moves the thread
 * and lays its window again. Sending hands the text to the request and rebuilds the thread, and a
 * failure rebuilds it once more. Entries are never patched in place: the arrays are the source,
 * the clips are disposable.
 */
#include "Mine/Face/Face_M_Feedback.h"

#include "Mine/Net/Net_M_FeedbackHasLook.h"
#include "Mine/Net/Net_M_UpFeedback.h"
#include "Mine/Var_Mine.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/InputPanel.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {

using V = Var_Mine;

const QString ScreenSymbol = QStringLiteral("m_Feedback");
const QString ItemSymbol = QStringLiteral("m_Feedback_Item");

} // namespace

Face_M_Feedback::Face_M_Feedback(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

Face_M_Feedback::~Face_M_Feedback() = default;

TextField *Face_M_Feedback::inputField() const
{
    return InputPanel::field(*this);
}

// --- showing and leaving -------------------------------------------------------------

void Face_M_Feedback::FunShow()
{
    buildScreen(ScreenSymbol);
    layBackdrop();
    holdBackKey([this] { FunExit(); });
    showTopBar({QStringLiteral("意见反馈"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    if (DisplayObject *panel = part(QStringLiteral("mc_Input")))
        panel->setY(PanelTop);
    TextField *field = inputField();
    if (field) {
        field->setText(QString());
        // The keyboard rises only when the pupil taps the field.
        field->clearFocus();
    }
    // The mask cuts the thread to its window; FunLayoutArea sets the mask's height whenever the
    // window changes.
    if (DisplayObject *area = part(QStringLiteral("mc_Feedback.mc_Show")))
        area->setMask(part(QStringLiteral("mc_Feedback.mc_Mask")));
    // The list comes first because it sets num_List_Height, which the drag range needs.
    // FunLayoutInput then moves the area below the panel and lays the window again at its final
    // place.
    FunShowList();
    FunLayoutInput();

    // Marked locally at once; the service is told in the background.
    if (V::Feedback_List_UnShowNum > 0) {
        new Net_M_FeedbackHasLook;
        V::Feedback_List_UnShowNum = 0;
        for (int i = 0; i < V::Feedback_List_Num; ++i) {
            // The flags may hold fewer entries than Feedback_List_Num says, so the index is
            // checked before each write.
            if (i < V::Feedback_List_HasShow.size())
                V::Feedback_List_HasShow[i] = 1;
        }
    }

    if (field)
        field->addEventListener(EventType::Change, [this](Event &) { ChangeInputText(); }, this);
    if (DisplayObject *send = part(QStringLiteral("mc_Input.btn_Send")))
        send->addEventListener(EventType::Click, [this](Event &) { FunSend(); }, this);
}

void Face_M_Feedback::FunRemove()
{
    // The tip can still be open when the owner removes the screen. Listeners go while the screen
    // stands, because the parts are looked up through it; takeDownScreen() therefore comes last.
    if (sprite_Tips)
        ViewKit::FunTakeDown(sprite_Tips, this, [](DisplayObject *tips) { tips->removeFromParent(); });
    Ass_Move::FunTakeDown(move_Feedback);
    if (screen()) {
        if (TextField *field = inputField())
            field->removeEventListeners(this);
        if (DisplayObject *send = part(QStringLiteral("mc_Input.btn_Send")))
            send->removeEventListeners(this);
    }
    FunRemoveList();
    takeDownScreen();
}

void Face_M_Feedback::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

// --- the thread ----------------------------------------------------------------------

void Face_M_Feedback::FunRemoveList()
{
    // An entry may already be gone with its parent; its QPointer is then null and is skipped. The
    // others are destroyed later, not during the event that led here.
    for (const QPointer<DisplayObject> &movie : std::as_const(arr_Feedback_Movie)) {
        if (movie)
            movie->destroyLater();
    }
    arr_Feedback_Movie.clear();
}

// Builds entry `index` at `y` and reports its height, which the caller needs to place the next
// one. If the question measures 40 and the answer 60, the question sits at 8 and its date at 48;
// the answer starts at 40 + 50 = 90, its date at 150, and the entry is 40 + 60 + 90 = 190 tall.
// Without an answer it ends at 90.
DisplayObject *Face_M_Feedback::FunShowItem(int index, double y, double &height)
{
    DisplayObject *item = SymbolLibrary::instance().create(ItemSymbol);
    item->setX(ItemX);
    item->setY(y);
    // A text as tall as its wrapped lines, placed at `top`; gives its height.
    const auto fill = [item](const QString &name, const QString &text, double top) {
        auto *field = item->child<TextField>(name);
        if (!field)
            return 0.0;
        // The text goes in before numLines() is read, so the added padding of 8 per line counts
        // the lines of this text. A missing field gives height 0.
        Ass_Text::FunAss(field, text);
        const double h = Ass_Text::FunAssTextHeight(text, TextSize, field->fieldWidth())
                         + LinePadding * field->numLines();
        field->setY(top);
        field->setFieldSize(field->fieldWidth(), h);
        return h;
    };
    const auto placeDate = [item](const QString &name, const QString &text, double top) {
        if (auto *field = item->child<TextField>(name)) {
            Ass_Text::FunAss(field, text);
            field->setY(top);
        }
    };
    const QString answer = V::Feedback_List_Answer.value(index);
    const double askTop = LinePadding;
    const double ask = fill(QStringLiteral("txt_Ask"), V::Feedback_List_Ask.value(index), askTop);
    placeDate(QStringLiteral("txt_AskDate"), V::Feedback_List_AskDate.value(index), askTop + ask);
    const bool answered = !answer.isEmpty();
    // The three answer pieces belong to the symbol, so an unanswered entry has to hide them.
    for (const QString &name : {QStringLiteral("mc_Answer"), QStringLiteral("txt_Answer"),
                                QStringLiteral("txt_AnswerDate")}) {
        if (DisplayObject *piece = item->childByName(name))
            piece->setVisible(answered);
    }
    height = ask + AskPadding;
    if (answered) {
        const double answerTop = ask + AskPadding;
        if (DisplayObject *mark = item->childByName(QStringLiteral("mc_Answer")))
            mark->setY(answerTop);
        const double said = fill(QStringLiteral("txt_Answer"), answer, answerTop);
        placeDate(QStringLiteral("txt_AnswerDate"), V::Feedback_List_AnswerDate.value(index), answerTop + said);
        height = ask + said + AnswerPadding;
    }
    if (DisplayObject *back = item->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    return item;
}

void Face_M_Feedback::FunShowList()
{
    FunRemoveList();
    DisplayObject *show = part(QStringLiteral("mc_Feedback.mc_Show"));
    if (!show)
        return;
    // The gap lies above the first entry, between entries and below the last. Entries of 90 and
    // 190 land at 30 and 150, and the content ends at 150 + 190 + 30 = 370.
    double y = ItemGap;
    for (int i = 0; i < V::Feedback_List_Num; ++i) {
        double height = 0;
        DisplayObject *item = FunShowItem(i, y, height);
        show->addChild(item);
        arr_Feedback_Movie.append(item);
        y += height + ItemGap;
    }
    num_List_Height = y;
    if (DisplayObject *back = show->childByName(QStringLiteral("mc_Back")))
        back->setHeight(y);
    FunLayoutArea();
}

// --- the input box and the thread area -----------------------------------------------

void Face_M_Feedback::FunLayoutInput()
{
    // A panel 100 tall puts the thread at 80 + 100 = 180. A negative height leaves the thread
    // where it is, but its window is still laid again.
    const double panelHeight = InputPanel::FunLayout(*this);
    if (DisplayObject *area = part(QStringLiteral("mc_Feedback")); area && panelHeight >= 0)
        area->setY(PanelTop + panelHeight);
    FunLayoutArea();
}

void Face_M_Feedback::FunLayoutArea()
{
    DisplayObject *area = part(QStringLiteral("mc_Feedback"));
    DisplayObject *show = part(QStringLiteral("mc_Feedback.mc_Show"));
    if (!area || !show)
        return;
    // The window reaches from the area's top to the bottom of the canvas: with a canvas of 1000
    // and the area at 180 it is 820. A panel taller than the canvas gives 0, not a negative
    // height.
    const double visible = std::max(Var_Basic::Screen_Show_Height - area->y(), 0.0);
    if (DisplayObject *mask = part(QStringLiteral("mc_Feedback.mc_Mask")))
        mask->setHeight(visible);
    // Made anew, so a list that fitted and no longer does becomes draggable.
    Ass_Move::FunTakeDown(move_Feedback);
    // The thread returns to its top with every new layout, so the new mover starts from position
    // 0.
    show->setY(0);
    MoveOptions options;
    options.movie = show;
    options.parentmovie = area;
    options.range = Ass_Move::FunListRange(num_List_Height, visible);
    options.type = 2;
    move_Feedback = new Ass_Move(options, this);
    move_Feedback->FunShowMove();
}

void Face_M_Feedback::ChangeInputText()
{
    InputPanel::FunRewrite(inputField());
    FunLayoutInput();
}

// --- sending -------------------------------------------------------------------------

void Face_M_Feedback::FunSend()
{
    // A missing field reads as empty text, so the return below also covers a null `field`.
    TextField *field = inputField();
    const QString text = field ? field->text() : QString();
    if (text.isEmpty())
        return;
    field->setText(QString());
    FunRemoveList();
    // The callback carries its own copy of the text, since the field has just been cleared. The
    // list is drawn after the request is made, so that the new question is already part of it.
    new Net_M_UpFeedback(text, [this, text] { FunSendFailed(text); }, this);
    FunLayoutInput();
    FunShowList();
}

void Face_M_Feedback::FunSendFailed(const QString &text)
{
    // The answer may arrive after FunRemove(); without a screen there is nothing to lay out or to
    // show a tip on.
    if (!screen())
        return;
    // The question has left the thread; the pupil gets the text back to send
    // again, unless something new is typed already.
    if (TextField *field = inputField(); field && field->text().isEmpty())
        Ass_Text::FunAss(field, text);
    FunLayoutInput();
    FunShowList();
    // Several failed questions share the one tip that is already open.
    if (sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("发送失败"), 1, {QStringLiteral("确  定")}},
                                       [this] { FunCloseTips(); }, [this] { FunCloseTips(); });
}

void Face_M_Feedback::FunCloseTips()
{
    ViewKit::FunTakeDown(sprite_Tips, this, [](DisplayObject *tips) { tips->removeFromParent(); });
    // The back key has to lead to FunExit again once the tip is gone.
    holdBackKey([this] { FunExit(); });
}
