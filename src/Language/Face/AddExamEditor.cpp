/*
 * Runs the frame shared by the custom-item editors: it builds the screen, routes back key and back
 * arrow to one exit step, and shows one tip at a time. A subclass lays out its parts from
 * FunShow() and fills obj_AddExam; FunHandOver() then tells the host, whose answer comes back
 * through FunAddExamSuccess() or FunAddExamFailure(). Buttons carry their caption and disabled
 * state as properties on the clip, so the static helpers need no editor.
 */
#include "Language/Face/AddExamEditor.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"

#include <utility>

namespace {
constexpr int FrameUp = 1;
constexpr int FramePressed = 2;
constexpr int FrameDisabled = 3;
const char *const DisabledProperty = "addExamDisabled";
}

AddExamEditor::AddExamEditor(const QString &symbol, const QString &title, DisplayObject *parent)
    : SymbolScreen(parent)
    , m_symbol(symbol)
    , m_title(title)
{
}

void AddExamEditor::FunShow()
{
    buildScreen(m_symbol);
    layFormBackdrop();
    FunRegisterBack();
    showTopBar({m_title, TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    // Comes last, so the subclass finds the screen built and the back step in place.
    FunShowFaceLayout();
}

void AddExamEditor::FunRemove()
{
    // Closed directly, so an action waiting in fun_Tips_Over does not run during the removal.
    FunCloseTips();
    FunRemoveParts();
    takeDownScreen();
}

void AddExamEditor::FunAddExamSuccess()
{
    dispatchEvent(FaceEvent::FunExit);
}

void AddExamEditor::FunAddExamFailure()
{
    FunShowTips(QStringLiteral("添加题目失败"));
}

// A blank at the end counts too: "ab " gives "ab,".
QString AddExamEditor::FunJoinQuery(const QString &typed)
{
    // Only U+0020 cuts; an ideographic blank stays inside its piece.
    return typed.split(QLatin1Char(' ')).join(QLatin1Char(','));
}

void AddExamEditor::FunEnableButton(MovieClip *button, bool enabled)
{
    if (!button)
        return;
    // Stored as disabled, so a clip that lacks the property counts as enabled.
    button->setProperty(DisabledProperty, !enabled);
    const QString caption = button->property("caption").toString();
    button->gotoAndStop(enabled ? FrameUp : FrameDisabled);
    Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), caption);
}

bool AddExamEditor::FunButtonEnabled(const MovieClip *button)
{
    return button && !button->property(DisabledProperty).toBool();
}

void AddExamEditor::FunRegisterBack()
{
    holdBackKey([this] { FunExit(); });
}

void AddExamEditor::FunShowTips(const QString &text, std::function<void()> after)
{
    // A tip still open is replaced and its follow-up dropped, because fun_Tips_Over is overwritten
    // without being run.
    FunCloseTips();
    fun_Tips_Over = std::move(after);
    const auto close = [this] {
        // The back key returns to the editor before the follow-up runs; the other way round would
        // take the key from a dialog the follow-up opens.
        FunCloseTips();
        FunRegisterBack();
        // Taken first: what runs may open the next dialog.
        const std::function<void()> over = std::exchange(fun_Tips_Over, {});
        if (over)
            over();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, close, close);
}

void AddExamEditor::FunCloseTips()
{
    ViewKit::FunTakeDown(sprite_Tips, this);
}

void AddExamEditor::FunHandOver()
{
    dispatchEvent(FaceEvent::FunAddExam);
}

MovieClip *AddExamEditor::FunMakeButton(DisplayObject *host, QPointF pos, const QString &caption,
                                        std::function<void()> onClick)
{
    auto *button = host ? SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("public_Btn")) : nullptr;
    if (!button)
        return nullptr;
    host->addChild(button);
    button->setPos(pos);
    button->setMouseChildren(false);
    // Set before FunEnableButton(), which reads the caption back from this property.
    button->setProperty("caption", caption);
    FunEnableButton(button, true);
    const auto showFrame = [button, caption](int frame) {
        // Keeps a button that was disabled during a press on frame 3 when the press ends.
        if (!FunButtonEnabled(button))
            return;
        // Each frame has its own caption field.
        button->gotoAndStop(frame);
        Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), caption);
    };
    button->addEventListener(EventType::PressStart, [showFrame](Event &) { showFrame(FramePressed); }, this);
    button->addEventListener(EventType::PressEnd, [showFrame](Event &) { showFrame(FrameUp); }, this);
    button->addEventListener(EventType::Click, [button, onClick = std::move(onClick)](Event &) {
        if (FunButtonEnabled(button) && onClick)
            onClick();
    }, this);
    return button;
}

void AddExamEditor::FunTakeDownButtons(std::initializer_list<QPointer<MovieClip> *> buttons)
{
    for (QPointer<MovieClip> *button : buttons)
        ViewKit::FunTakeDownButton(*button, this);
}
