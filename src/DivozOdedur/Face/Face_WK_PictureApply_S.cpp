/*
 * Shows a picture on which answers can be whited out, and stores it with its strokes in the
 * pending lists of Var_DivozOdedur. The variable place holds the picture's position and size;
 * drags and pinches change it, showPlace applies it, and the stroke layer is redrawn when the size
 * changes. Hand and pen-size knob share one drag mechanism, follow, which tracks a single pointer.
 * The ways forward call FunSave before their event, and int_HasAss_Pat notes that this picture has
 * a pending entry, so a repeated save rewrites it and FunExit can take it back. An object is shown
 * once and can't be reused after FunRemove.
 */
#include "DivozOdedur/Face/Face_WK_PictureApply_S.h"

#include "DivozOdedur/Face/Face_WK_HandWriting_S.h"
#include "DivozOdedur/GesturesText.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Pinch.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/PutAt.h"
#include "Public/Var/Var_Basic.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace {

// Frame 2 while pressed (when the press counts), frame 1 once it is over.
void showPressed(MovieClip *button, QObject *listener, std::function<bool()> counts = {})
{
    button->setMouseChildren(false);
    // The listeners hold a guarded pointer, so an event that comes after the button is gone finds
    // null.
    const QPointer<MovieClip> clip = button;
    button->addEventListener(EventType::PressStart, [clip, counts](Event &) {
        if (clip && (!counts || counts()))
            clip->gotoAndStop(2);
    }, listener);
    // Goes back to frame 1 without asking counts, since the answer may have changed during the
    // press.
    button->addEventListener(EventType::PressEnd, [clip](Event &) {
        if (clip)
            clip->gotoAndStop(1);
    }, listener);
}
using V = Var_DivozOdedur;

const char QuestionText[] = "你可以对刚才拍摄的错题添加说明、题型和答案等";
// The index of the first button of the question, the one that goes on to add details.
constexpr int RegisterNow = 0;
// public_Back's design height.
constexpr double BackdropHeight = 1136;

const QString Area = QStringLiteral("mc_ShowPicture");
const QString OverBtn = QStringLiteral("mc_OverBtn");
const QString ContinueBtn = QStringLiteral("mc_ContinueBtn");
const QString ContinueOldBtn = QStringLiteral("mc_ContinueOldBtn");
const QString HandBtn = QStringLiteral("mc_HandBtn");
const QString PenBtn = QStringLiteral("mc_PenBtn");
const QString RevokeBtn = QStringLiteral("mc_RevokeBtn");
const QString CancelRevokeBtn = QStringLiteral("mc_CancelRevokeBtn");
const QString PenSize = QStringLiteral("mc_PenSize");
const QString Slider = QStringLiteral("mc_PenSize.mc_Slider");

// JPEG keeps no alpha: a transparent pixel would come out black, so the
// picture is laid on the cut's white first.
QByteArray encodeJpeg(const QImage &picture, int quality)
{
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(SymbolLibrary::instance().color(QStringLiteral("pictureBack")));
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // A failed write gives an empty array rather than a half-written picture.
    if (!writer.write(opaque))
        return {};
    return bytes;
}
} // namespace

Face_WK_PictureApply_S::Face_WK_PictureApply_S(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PictureApply_S::FunShow(const QImage &picture)
{
    // Turns away a second show as well as a show after removal.
    if (m_shown || m_removed)
        return;
    m_shown = true;
    bitmap_Picture = picture;
    int_HasAss_Pat = 0;
    holdBackKey([this] { FunExit(); });

    buildScreen(QStringLiteral("wk_PictureApply_S"));
    // Stretched by its design height: its blobs reach past its edges, so
    // sizing it by its bounds would leave the screen's foot bare.
    if (DisplayObject *back = layBackdrop())
        back->setScaleY(Var_Basic::Screen_Show_Height / BackdropHeight);
    showTopBar({QStringLiteral("遮除答案"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    const double h = Var_Basic::Screen_Show_Height;
    place = PictureApplyPlace::FunFit(QSizeF(picture.size()), h);
    m_area = part(Area);
    if (m_area) {
        // Only this holder is scaled. The stroke layer is its sibling and works in shown units, so
        // pen widths and points aren't scaled a second time.
        m_scaled = new DisplayObject;
        m_scaled->addChild(new Bitmap(picture));
        m_area->addChild(m_scaled);
        sprite_HandWriting = new Face_WK_HandWriting_S;
        m_area->addChild(sprite_HandWriting);
        sprite_HandWriting->FunShow(Face_WK_HandWriting_S::PenMode, PenSizeAtStart, place.num_Picture_Width,
                                    place.num_Picture_Height);
        showPlace();
    }

    for (const QString &name : {OverBtn, ContinueBtn, ContinueOldBtn}) {
        if (DisplayObject *button = part(name))
            button->setY(h - ActionsAboveBottom);
    }
    for (const QString &name : {HandBtn, PenBtn, PenSize, RevokeBtn, CancelRevokeBtn}) {
        if (DisplayObject *tool = part(name))
            tool->setY(h - ToolsAboveBottom);
    }

    m_handBtn = part<MovieClip>(HandBtn);
    m_penBtn = part<MovieClip>(PenBtn);
    m_knob = part<MovieClip>(Slider);
    num_PenSize_Now = PenSizeAtStart;
    // The reverse of the sum in wireKnob: in a range of 5 to 20, a start of 12.5 would place the
    // knob halfway along.
    if (m_knob)
        m_knob->setX(SliderLength * (PenSizeAtStart - num_PenSize_Min) / (num_PenSize_Max - num_PenSize_Min));
    // Needs the layer and both buttons in place, as it sets the mode on one and the frames on the
    // others.
    setMode(Face_WK_HandWriting_S::PenMode);

    // Encoded once from the picture without strokes; those are saved apart as text, so each save
    // can reuse these bytes.
    bytearray_Picture = encodeJpeg(picture, JpegQuality);

    wireTools();
    wireActions();
    wireKnob();
    wireHand();
    connect(Pinch::instance(), &Pinch::pinched, this, &Face_WK_PictureApply_S::PictureZoomHandler);
}

void Face_WK_PictureApply_S::FunRemove()
{
    if (m_removed)
        return;
    // Set before anything is taken down, so that handlers called from here on see it and return.
    m_removed = true;
    disconnect(Pinch::instance(), nullptr, this, nullptr);
    // Drops a drag under way without running its release step, unlike endFollowing.
    stopFollowing();
    ViewKit::FunTakeDown(sprite_HandleTips, this);
    ViewKit::FunTakeDown(sprite_HandWriting, this);
    takeDownScreen();
}

// --- the picture ---------------------------------------------------------

void Face_WK_PictureApply_S::showPlace()
{
    if (m_area)
        m_area->setPos(place.num_Picture_X, place.num_Picture_Y);
    // The width alone gives the scale: a picture 1200 wide shown at 600 is scaled by 0.5. The test
    // keeps an empty picture from dividing by zero.
    if (m_scaled && bitmap_Picture.width() > 0)
        m_scaled->setScaleXY(place.num_Picture_Width / bitmap_Picture.width());
}

void Face_WK_PictureApply_S::PictureZoomHandler(double sx, double sy)
{
    if (m_removed || !m_shown)
        return;
    // A drag under way would go on from a place the zoom has moved; it ends
    // here as on a release.
    endFollowing();
    place.FunZoom(sx, sy);
    showPlace();
    // Comes after place has changed, as the strokes are drawn for its new size. A stroke still
    // open is ended by this call.
    if (sprite_HandWriting)
        sprite_HandWriting->FunRefreshGestures(place.num_Picture_Width, place.num_Picture_Height);
    // After a pinch the next touch moves the picture instead of drawing on it.
    setMode(Face_WK_HandWriting_S::HandMode);
}

void Face_WK_PictureApply_S::setMode(int mode)
{
    // The layer's int_Handle_Type is where the mode is kept; the button frames just follow it.
    if (sprite_HandWriting)
        sprite_HandWriting->int_Handle_Type = mode;
    if (m_penBtn)
        m_penBtn->gotoAndStop(mode == Face_WK_HandWriting_S::PenMode ? 2 : 1);
    if (m_handBtn)
        m_handBtn->gotoAndStop(mode == Face_WK_HandWriting_S::HandMode ? 2 : 1);
}

void Face_WK_PictureApply_S::wireHand()
{
    if (!m_area)
        return;
    m_area->addEventListener(EventType::PointerDown, [this](Event &e) {
        // In pen mode the same press is taken by the stroke layer, so each touch either draws or
        // drags.
        if (!sprite_HandWriting || sprite_HandWriting->int_Handle_Type != Face_WK_HandWriting_S::HandMode
            || !screen())
            return;
        // Measured in the screen's units, not the area's: the area moves with the drag, and its
        // own units would shift under the finger.
        const QPointF start = screen()->stageToLocal(e.stagePos);
        const QPointF from(place.num_Picture_X, place.num_Picture_Y);
        follow(e, [this, start, from](const QPointF &stagePos) {
            if (!screen())
                return;
            // Reckoned from the press each time, not from the last move: with the picture at 20
            // and a press at 100, a finger at 130 asks for 50.
            const QPointF moved = from + screen()->stageToLocal(stagePos) - start;
            place.FunMoveTo(moved.x(), moved.y());
            showPlace();
        }, {});
    }, this);
}

// --- tools ---------------------------------------------------------------

void Face_WK_PictureApply_S::wireTools()
{
    const auto modeButton = [this](MovieClip *button, int mode) {
        if (!button)
            return;
        button->setMouseChildren(false);
        const QPointer<MovieClip> clip = button;
        button->addEventListener(EventType::PressStart, [clip](Event &) {
            if (clip)
                clip->gotoAndStop(2);
        }, this);
        // Frame 2 marks the mode in force once the press is over.
        button->addEventListener(EventType::PressEnd, [this](Event &) {
            if (sprite_HandWriting)
                setMode(sprite_HandWriting->int_Handle_Type);
        }, this);
        button->addEventListener(EventType::Click, [this, mode](Event &) { setMode(mode); }, this);
    };
    modeButton(m_penBtn, Face_WK_HandWriting_S::PenMode);
    modeButton(m_handBtn, Face_WK_HandWriting_S::HandMode);

    // The condition is asked at the press for the look and again at the click for the deed, as the
    // stroke counts may change in between. The acts use sprite_HandWriting without a test and rely
    // on it.
    const auto strokeButton = [this](MovieClip *button, std::function<bool()> active, std::function<void()> act) {
        if (!button)
            return;
        showPressed(button, this, active);
        const QPointer<MovieClip> clip = button;
        button->addEventListener(EventType::Click, [clip, active, act](Event &) {
            if (!active())
                return;
            act();
            if (clip)
                clip->gotoAndStop(1);
        }, this);
    };
    strokeButton(part<MovieClip>(RevokeBtn),
                 [this] { return sprite_HandWriting && sprite_HandWriting->int_Gestures_Num > 0; },
                 [this] { sprite_HandWriting->FunRevokeGestures(); });
    strokeButton(part<MovieClip>(CancelRevokeBtn),
                 [this] { return sprite_HandWriting && sprite_HandWriting->int_Can_CancelRevoke > 0; },
                 [this] { sprite_HandWriting->FunCancelRevokeGestures(); });
}

void Face_WK_PictureApply_S::wireKnob()
{
    if (!m_knob)
        return;
    showPressed(m_knob, this);
    const QPointer<MovieClip> knob = m_knob;
    knob->addEventListener(EventType::PointerDown, [this, knob](Event &e) {
        // The knob's x is in its parent's units, so the finger is measured there too.
        DisplayObject *track = knob ? knob->parentObject() : nullptr;
        if (!track)
            return;
        const double start = track->stageToLocal(e.stagePos).x();
        const double from = knob->x();
        follow(e, [this, knob, track, start, from](const QPointF &stagePos) {
            if (!knob)
                return;
            // Holds the knob on its track: on one 200 long, a knob at 50 dragged by 180 stops at
            // 200, which gives the widest pen.
            const double x = std::clamp(from + track->stageToLocal(stagePos).x() - start, 0.0, SliderLength);
            knob->setX(x);
            num_PenSize_Now = num_PenSize_Min + x / SliderLength * (num_PenSize_Max - num_PenSize_Min);
        }, [this] {
            // Moves change just num_PenSize_Now; the layer gets the width when the drag ends, by
            // release or by a pinch.
            if (sprite_HandWriting)
                sprite_HandWriting->num_Size = num_PenSize_Now;
        });
    }, this);
}

void Face_WK_PictureApply_S::follow(const Event &press, std::function<void(const QPointF &)> moved,
                                    std::function<void()> released)
{
    // There is one set of listeners, one pointer id and one release step, so an earlier drag is
    // dropped, without its release step, before a new one begins.
    stopFollowing();
    Stage *stage = this->stage() ? this->stage() : Stage::instance();
    m_root = stage ? stage->root() : nullptr;
    if (!m_root)
        return;
    m_pointerId = press.pointerId;
    m_moveListener = m_root->addEventListener(EventType::PointerMove, [this, moved](Event &e) {
        if (e.pointerId == m_pointerId && moved)
            moved(e.stagePos);
    }, this);
    m_released = std::move(released);
    m_releaseListener = m_root->addEventListener(EventType::PointerUp, [this](Event &e) {
        if (e.pointerId == m_pointerId)
            endFollowing();
    }, this);
}

void Face_WK_PictureApply_S::endFollowing()
{
    // Taken out first, because stopFollowing clears it. It runs last, with the listeners already
    // off, so it could start a new drag itself.
    const std::function<void()> released = std::move(m_released);
    // With no drag under way this is false and the call has no effect, which lets the pinch
    // handler call it freely.
    const bool following = m_root;
    stopFollowing();
    if (following && released)
        released();
}

void Face_WK_PictureApply_S::stopFollowing()
{
    if (m_root) {
        m_root->removeEventListener(m_moveListener);
        m_root->removeEventListener(m_releaseListener);
    }
    m_moveListener = 0;
    m_releaseListener = 0;
    m_root = nullptr;
    m_released = nullptr;
}

// --- ways forward --------------------------------------------------------

void Face_WK_PictureApply_S::wireActions()
{
    const auto action = [this](const QString &name, std::function<void()> act) {
        auto *button = part<MovieClip>(name);
        if (!button)
            return;
        showPressed(button, this);
        button->addEventListener(EventType::Click, [this, act](Event &) {
            if (!m_removed)
                act();
        }, this);
    };
    action(ContinueBtn, [this] {
        // Saved before the event, so its handler finds this picture among the pending ones.
        FunSave();
        dispatchEvent(FaceEvent::FunContinue);
    });
    action(ContinueOldBtn, [this] {
        FunSave();
        dispatchEvent(FaceEvent::FunContinueOld);
    });
    // Nothing is saved yet; that waits for an answer to the question, and closing the question
    // saves nothing.
    action(OverBtn, [this] { openQuestion(); });
}

void Face_WK_PictureApply_S::openQuestion()
{
    if (sprite_HandleTips)
        return;
    sprite_HandleTips = ViewKit::FunOpenTips(
        this, {QString::fromUtf8(QuestionText), 2, {QStringLiteral("补充说明"), QStringLiteral("不补充")}},
        [this] { answerQuestion(); }, [this] { closeQuestion(); });
}

void Face_WK_PictureApply_S::closeQuestion()
{
    ViewKit::FunTakeDown(sprite_HandleTips, this);
    if (!m_removed)
        holdBackKey([this] { FunExit(); });
}

void Face_WK_PictureApply_S::answerQuestion()
{
    // The choice lives in the dialog, so it is read before closeQuestion takes the dialog down.
    const bool registerNow = sprite_HandleTips && sprite_HandleTips->int_Choose_Btn == RegisterNow;
    closeQuestion();
    if (m_removed)
        return;
    FunSave();
    if (registerNow) {
        // Follows FunSave, so that the batch includes this picture.
        fillBatch();
        dispatchEvent(FaceEvent::FunHandleExam);
    } else {
        dispatchEvent(FaceEvent::FunExit);
    }
}

void Face_WK_PictureApply_S::FunSave()
{
    // The stroke count goes along with the lists because entries beyond it are undone or left
    // over.
    const QString strokes =
        sprite_HandWriting ? GesturesText::FunBuild(sprite_HandWriting->arr_Gestures_All, sprite_HandWriting->arr_Gestures_Size,
                                                    sprite_HandWriting->arr_Gestures_MaxWidth,
                                                    sprite_HandWriting->int_Gestures_Num)
                           : QString();
    // A saved picture is the last pending one; should the count have been
    // emptied under it, it is saved afresh rather than written at -1.
    if (int_HasAss_Pat == 1 && V::WK_UnHandlePat_Num > 0) {
        // With 3 pending, a repeated save rewrites index 2 and the count stays 3.
        const int index = V::WK_UnHandlePat_Num - 1;
        putAt(V::WK_UnHandlePat_Picture, index, bitmap_Picture);
        putAt(V::WK_UnHandlePat_Picture_Data, index, bytearray_Picture);
        putAt(V::WK_UnHandlePat_Gestures, index, strokes);
        return;
    }
    // With 3 pending, a first save writes index 3 and the count becomes 4. A negative count is
    // treated as empty.
    const int index = std::max(V::WK_UnHandlePat_Num, 0);
    putAt(V::WK_UnHandlePat_Picture, index, bitmap_Picture);
    putAt(V::WK_UnHandlePat_Picture_Data, index, bytearray_Picture);
    putAt(V::WK_UnHandlePat_Gestures, index, strokes);
    V::WK_UnHandlePat_Num = index + 1;
    int_HasAss_Pat = 1;
}

void Face_WK_PictureApply_S::fillBatch()
{
    const int count = std::max(V::WK_UnHandlePat_Num, 0);
    V::WK_HandlePat_Num = count;
    // Cut to the count, since the lists may be longer: FunExit lowers the count but leaves the
    // entry behind.
    V::WK_HandlePat_Picture = V::WK_UnHandlePat_Picture.mid(0, count);
    V::WK_HandlePat_Gestures = V::WK_UnHandlePat_Gestures.mid(0, count);
}

void Face_WK_PictureApply_S::FunExit()
{
    if (m_removed || !m_shown)
        return;
    // Takes the saved picture back by lowering the count; its entry stays until a later save
    // writes over it. Clearing the mark keeps a second exit from dropping someone else's entry.
    if (int_HasAss_Pat == 1) {
        V::WK_UnHandlePat_Num = std::max(V::WK_UnHandlePat_Num - 1, 0);
        int_HasAss_Pat = 0;
    }
    // Leaving by back key or top bar sends FunContinueOld; FunExit is sent when the question is
    // answered with its second button.
    dispatchEvent(FaceEvent::FunContinueOld);
}
