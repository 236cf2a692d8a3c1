/*
 * Shows one custom list as a grid of question tiles followed by an add tile, and lets the pupil
 * delete questions or the whole list in edit mode. FunShow picks the list, fills the open-list
 * copies in Var_HomePage and then builds the grid from them. Tiles carry their index, so a change
 * of data or mode goes through FunRemoveList and then FunShowList. FunTilePress, FunWatchMove and
 * FunTileTap together tell a deleting tap from a drag. Starting, adding and leaving are only
 * dispatched as events for the owner.
 */
#include "HomePage/Face/Face_HP_Exercise_Custom.h"

#include "HomePage/Net/Net_HP_DeleteCustom.h"
#include "HomePage/Net/Net_HP_DeleteExam.h"
#include "HomePage/Var_HomePage.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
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

#include <QColor>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr int IdiomType = 3;
// The tile symbol's own width, which its parts are placed for.
constexpr double DesignTileWidth = 140;
constexpr int Normal = 1;
constexpr int Pressed = 2;
constexpr int Disabled = 3;
constexpr int PassedFrame = 1;
constexpr int UnpassedFrame = 2;
// A grid carried further than this under a press is a drag, not a tap.
constexpr double TapSlop = 5;
const char *const IndexProperty = "int_Exam_Index";
const char *const CaptionProperty = "str_Btn_Name";

// For these types the tile shows Custom_Exam_Word alone; for the others it shows
// Custom_Exam_Words, with the word picked out in it where that applies.
bool wordsType(int type)
{
    return type == 7 || type == 9;
}

// Idioms, antonyms and synonyms have no target character to pick out.
bool oneInkType(int type)
{
    return type == 3 || type == 4 || type == 5;
}

// A null object gives -1, which FunDeleteExam turns down.
int indexOf(const DisplayObject *object)
{
    return object ? object->property(IndexProperty).toInt() : -1;
}
}

Face_HP_Exercise_Custom::Face_HP_Exercise_Custom(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

int Face_HP_Exercise_Custom::FunRowNum(int type)
{
    return type == IdiomType ? 3 : 4;
}

// Shares 590 among the tiles after taking off the gaps between them: four tiles have three gaps,
// so with a gap of g each is (590 - 3g) / 4 wide.
double Face_HP_Exercise_Custom::FunTileWidth(int rowNum)
{
    return (590.0 - (rowNum - 1) * TileGap) / rowNum;
}

// Fills the grid row by row. In rows of four, index 5 gives 5 % 4 = 1 and 5 / 4 = 1, so the second
// column of the second row.
QPointF Face_HP_Exercise_Custom::FunTilePlace(int index, int rowNum)
{
    const double w = FunTileWidth(rowNum);
    return {GridMargin + (index % rowNum) * (w + TileGap), GridMargin + (index / rowNum) * RowHeight};
}

// Counts the add tile behind the last question. In rows of four, 3 questions need 3 / 4 + 1 = 1
// row, while 4 need 4 / 4 + 1 = 2, because the add tile then starts a new row.
double Face_HP_Exercise_Custom::FunContentHeight(int num, int rowNum)
{
    return (num / rowNum + 1) * RowHeight + 40;
}

MovieClip *Face_HP_Exercise_Custom::addTile() const
{
    return part<MovieClip>(QStringLiteral("mc_Show.mc_AddBtn"));
}

MovieClip *Face_HP_Exercise_Custom::startButton() const
{
    return part<MovieClip>(QStringLiteral("mc_StartBtn"));
}

MovieClip *Face_HP_Exercise_Custom::deleteButton() const
{
    return part<MovieClip>(QStringLiteral("mc_DeleteBtn"));
}

// Gives 0 when int_List_Num is outside the array, so the start button is then disabled.
int Face_HP_Exercise_Custom::total() const
{
    return Var_HomePage::Exercise_AddList_TotalNum.value(int_List_Num);
}

void Face_HP_Exercise_Custom::FunShow()
{
    using V = Var_HomePage;
    sprite_Custom = buildScreen(QStringLiteral("face_Exercise_Custom"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();
    int_Edit = 0;

    int_List_Num = V::Exercise_AddList_NowDo;
    // Comes before the buttons and the grid: total() decides whether the start button is enabled,
    // and the tiles are read from the copies filled here.
    FunFillOpenList();
    // Row count and tile width follow from the exercise type and stay the same while the screen
    // stands; each later grid build uses them.
    int_Row_Num = FunRowNum(V::Exercise_Type);
    num_Tile_Width = FunTileWidth(int_Row_Num);

    showTopBar({V::Exercise_AddList_Name.value(int_List_Num), TopBarOptions::BackArrow, QStringLiteral("编辑")},
               [this] { dispatchEvent(FaceEvent::FunExit); }, [this] { FunChangeEdit(); });

    const double height = Var_Basic::Screen_Show_Height;
    const std::pair<MovieClip *, QString> buttons[] = {{startButton(), QStringLiteral("开始练习")},
                                                       {deleteButton(), QStringLiteral("删除自定义练习")}};
    for (const auto &[button, caption] : buttons) {
        if (!button)
            continue;
        button->setProperty(CaptionProperty, caption);
        // Caption and background make one target.
        button->setMouseChildren(false);
    }
    if (MovieClip *start = startButton()) {
        start->setY(height - StartFromBottom);
        FunSetButton(start, total() > 0 ? Normal : Disabled);
        // The listeners ask for total() on each event, since deletions can empty the list while
        // the button stays wired.
        start->addEventListener(EventType::PressStart, [this, start](Event &) {
            if (total() > 0)
                FunSetButton(start, Pressed);
        }, this);
        start->addEventListener(EventType::PressEnd, [this, start](Event &) {
            if (total() > 0)
                FunSetButton(start, Normal);
        }, this);
        start->addEventListener(EventType::Click, [this](Event &) { FunStartTap(); }, this);
    }
    if (MovieClip *remove = deleteButton()) {
        remove->setY(height - DeleteFromBottom);
        FunSetButton(remove, Normal);
        remove->addEventListener(EventType::PressStart, [this, remove](Event &) { FunSetButton(remove, Pressed); }, this);
        remove->addEventListener(EventType::PressEnd, [this, remove](Event &) { FunSetButton(remove, Normal); }, this);
        remove->addEventListener(EventType::Click, [this](Event &) { FunShowDeleteTips(); }, this);
    }

    FunShowList();

    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(std::max(0.0, height - second->y()));
    // Frames count from 1, so type 3 shows frame 4; a type beyond the icon's frames shows the last
    // one.
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Explanation.mc_Icon")))
        icon->gotoAndStop(std::clamp(V::Exercise_Type, 0, icon->totalFrames() - 1) + 1);
    FunShowCounts();

    if (MovieClip *add = addTile()) {
        add->setMouseChildren(false);
        add->addEventListener(EventType::PressStart, [this](Event &) { FunSetAddTile(Pressed); }, this);
        add->addEventListener(EventType::PressEnd, [this](Event &) { FunSetAddTile(Normal); }, this);
        add->addEventListener(EventType::Click, [this](Event &) { dispatchEvent(FaceEvent::FunAddExam); }, this);
    }
}

// The open-list copies come from the list's record; its number of questions
// stands for the list's total from now on.
void Face_HP_Exercise_Custom::FunFillOpenList()
{
    Var_HomePage::FunFillCustomQuestions(int_List_Num);
}

void Face_HP_Exercise_Custom::FunShowCounts()
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_PassNum")),
                     QString::number(Var_HomePage::Exercise_AddList_PassNum.value(int_List_Num)));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_TotalNum")),
                     QString::number(total()));
}

// Builds the tiles, places the add tile behind them and fits window and scrolling to the current
// mode. Both FunChangeEdit and a deletion run FunRemoveList before it, as it takes down no earlier
// tiles itself.
void Face_HP_Exercise_Custom::FunShowList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    const int count = std::max(Var_HomePage::Custom_Exam_Num, 0);
    // Sized in advance, so a tile that cannot be created leaves a null pointer and the rest keep
    // their question's index.
    arr_Exam_Movie = QList<QPointer<MovieClip>>(count);
    for (int i = 0; i < count; ++i) {
        auto *tile = library.createAs<MovieClip>(QStringLiteral("face_Exercise_Custom_Btn"));
        if (!tile)
            continue;
        tile->setPos(FunTilePlace(i, int_Row_Num));
        tile->setProperty(IndexProperty, i);
        FunSetTile(tile, i);
        // One touch target: a press on the text or the mark is a press on the tile.
        tile->setMouseChildren(false);
        tile->addEventListener(EventType::PointerDown, [this, tile](Event &e) { FunTilePress(tile, e); }, this);
        // Only a tile a tap deletes looks pressed.
        tile->addEventListener(EventType::PressStart, [this, tile](Event &) {
            if (int_Edit == 1)
                FunShowTilePress(tile, true);
        }, this);
        tile->addEventListener(EventType::PressEnd, [this, tile](Event &) { FunShowTilePress(tile, false); }, this);
        tile->addEventListener(EventType::Click, [this, tile](Event &) { FunTileTap(tile); }, this);
        clip->addChild(tile);
        arr_Exam_Movie[i] = tile;
    }
    if (MovieClip *add = addTile()) {
        // With count questions at indexes 0 to count - 1, the add tile gets index count, the next
        // free place.
        add->setPos(FunTilePlace(count, int_Row_Num));
        FunSetAddTile(Normal);
    }

    if (DisplayObject *remove = deleteButton())
        remove->setVisible(int_Edit == 1);
    // Edit mode has its own distance from the bottom. For example, a screen 960 high with the
    // window at y 200 and 150 kept below it leaves 960 - 150 - 200 = 610; a negative result
    // becomes 0.
    const double fromBottom = int_Edit == 1 ? EditWindowFromBottom : WindowFromBottom;
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - fromBottom - frame->y());
    num_ShowDetail_Height = FunContentHeight(count, int_Row_Num);
    frame->setHeight(num_ShowMask_Height);
    clip->setMask(frame);
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);

    // Kept where it was, within the bounds the grid can be scrolled to now.
    clip->setY(Ass_Move::FunListPlace(clip->y(), frame->y(), num_ShowDetail_Height, num_ShowMask_Height));
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Custom, frame->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

// Stops the press watch first: its listeners sit on the stage's root, not on the tiles, so taking
// the tiles down would leave them active. With the pressed tile forgotten, no later click can
// complete the old press.
void Face_HP_Exercise_Custom::FunRemoveList()
{
    FunStopWatching();
    m_pressTile = nullptr;
    ViewKit::FunTakeDownAll(arr_Exam_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

// Draws the tile for one question: background by passed state, width by row count, delete mark by
// mode, and the text with its colours.
void Face_HP_Exercise_Custom::FunSetTile(MovieClip *tile, int index)
{
    using V = Var_HomePage;
    const int type = V::Exercise_Type;
    const bool passed = V::Custom_Exam_Pass.value(index) == 1;
    tile->gotoAndStop(passed ? PassedFrame : UnpassedFrame);
    for (const QString &name : {QStringLiteral("mc_Back"), QStringLiteral("mc_Press")}) {
        if (DisplayObject *layer = tile->childByName(name))
            layer->setWidth(num_Tile_Width);
    }
    FunFitTouchArea(tile);
    if (auto *mark = tile->child<MovieClip>(QStringLiteral("mc_Delete"))) {
        mark->gotoAndStop(passed ? PassedFrame : UnpassedFrame);
        // It keeps its place at the tile's right edge.
        mark->setX(mark->x() + num_Tile_Width - DesignTileWidth);
        mark->setVisible(int_Edit == 1);
    }
    auto *field = tile->child<TextField>(QStringLiteral("txt_Name"));
    if (!field)
        return;
    field->setFieldSize(num_Tile_Width, field->fieldHeight());
    const QColor ink =
        SymbolLibrary::instance().color(passed ? QStringLiteral("wordInk") : QStringLiteral("wordInkChosen"));
    field->setColor(ink);
    if (wordsType(type)) {
        Ass_Text::FunAss(field, V::Custom_Exam_Word.value(index));
        return;
    }
    const QString words = V::Custom_Exam_Words.value(index);
    Ass_Text::FunAss(field, words);
    const QString target = V::Custom_Exam_Word.value(index);
    // An empty target must not reach the loop below: it would be found at the same position again
    // and again, and the loop would not end.
    if (oneInkType(type) || target.isEmpty())
        return;
    // Every place the target character stands in the word.
    for (qsizetype at = words.indexOf(target); at >= 0; at = words.indexOf(target, at + target.size()))
        field->setRangeColor(int(at), int(target.size()),
                             SymbolLibrary::instance().color(passed ? QStringLiteral("targetInk")
                                                                    : QStringLiteral("targetInkChosen")));
}

void Face_HP_Exercise_Custom::FunShowTilePress(MovieClip *tile, bool held)
{
    if (DisplayObject *press = tile->childByName(QStringLiteral("mc_Press")))
        press->setVisible(held);
}

// The width and the label's place are set again on each change of frame, since they apply only to
// the parts of the frame now shown. The label is centred: at a tile width of 140, a label 60 wide
// stands at 70 - 30 = 40.
void Face_HP_Exercise_Custom::FunSetAddTile(int frame)
{
    MovieClip *add = addTile();
    if (!add)
        return;
    add->gotoAndStop(frame);
    // Each frame has its own label and background.
    if (DisplayObject *back = add->childByName(QStringLiteral("mc_Back")))
        back->setWidth(num_Tile_Width);
    FunFitTouchArea(add);
    if (DisplayObject *label = add->childByName(QStringLiteral("mc_Text")))
        label->setX(num_Tile_Width / 2 - label->width() / 2);
}

// The symbol's touch area reaches into the gaps between the rows; it is as
// wide as the tile.
void Face_HP_Exercise_Custom::FunFitTouchArea(DisplayObject *tile) const
{
    // Only the width is replaced; the area's position and height stay as the symbol has them.
    QRectF area = tile->hitArea();
    area.setWidth(num_Tile_Width);
    tile->setHitArea(area);
}

// Reads the caption from the property that FunShow stores on the button, so that has to be set
// before the first call.
void Face_HP_Exercise_Custom::FunSetButton(MovieClip *button, int frame)
{
    button->gotoAndStop(frame);
    // Each frame has its own caption field.
    Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), button->property(CaptionProperty).toString());
}

// The marks, the delete button and the window height all depend on int_Edit, so the whole grid is
// rebuilt around the switch.
void Face_HP_Exercise_Custom::FunChangeEdit()
{
    FunRemoveList();
    int_Edit = int_Edit == 1 ? 0 : 1;
    if (sprite_Top)
        sprite_Top->FunChangeRightBtn(int_Edit == 1 ? QStringLiteral("保存") : QStringLiteral("编辑"));
    // Nothing to send: every deletion went out when it was made.
    FunShowList();
}

void Face_HP_Exercise_Custom::FunStartTap()
{
    // The disabled look is just a frame and the click still arrives, so an empty list is turned
    // away here.
    if (total() > 0)
        dispatchEvent(FaceEvent::FunDoExam);
}

// --- deleting a question -----------------------------------------------------

void Face_HP_Exercise_Custom::FunTilePress(MovieClip *tile, const Event &event)
{
    // The previous press is dropped before the checks, so a press outside edit mode leaves no tile
    // that a click could delete.
    FunStopWatching();
    m_pressTile = nullptr;
    DisplayObject *clip = list();
    Stage *stage = tile->stage();
    if (int_Edit != 1 || !clip || !stage)
        return;
    m_pressTile = tile;
    m_pressListY = clip->y();
    m_dragged = false;
    // Moves and releases of other pointers are ignored by comparing with this id.
    m_pointerId = event.pointerId;
    // On the stage's root, so moves count anywhere; the grid's own drag
    // handler moves it first.
    m_watchRoot = stage->root();
    m_moveListener = m_watchRoot->addEventListener(EventType::PointerMove, [this](Event &e) { FunWatchMove(e); }, this);
    // The release ends the watch only; m_pressTile and m_dragged are kept for FunTileTap.
    m_upListener = m_watchRoot->addEventListener(EventType::PointerUp, [this](Event &e) {
        if (e.pointerId == m_pointerId)
            FunStopWatching();
    }, this);
}

// Remembers that the grid was once carried too far, even if it comes back. Pressed at y 200, moved
// to 206 and returned to 200, it still counts as a drag.
void Face_HP_Exercise_Custom::FunWatchMove(const Event &event)
{
    if (event.pointerId != m_pointerId)
        return;
    DisplayObject *clip = list();
    if (clip && std::abs(clip->y() - m_pressListY) > TapSlop)
        m_dragged = true;
}

void Face_HP_Exercise_Custom::FunTileTap(MovieClip *tile)
{
    DisplayObject *clip = list();
    // The click must belong to the tile that was pressed, in edit mode, with the grid moved by no
    // more than 5 both during the press and now.
    const bool tapped = int_Edit == 1 && m_pressTile == tile && !m_dragged && clip
                        && std::abs(clip->y() - m_pressListY) <= TapSlop;
    m_pressTile = nullptr;
    if (tapped)
        FunDeleteExam(indexOf(tile));
}

// May be called at any time: without a watch m_watchRoot is null and only the fields are reset.
void Face_HP_Exercise_Custom::FunStopWatching()
{
    if (m_watchRoot) {
        m_watchRoot->removeEventListener(m_moveListener);
        m_watchRoot->removeEventListener(m_upListener);
    }
    m_watchRoot = nullptr;
    m_moveListener = m_upListener = 0;
    m_pointerId = -1;
}

void Face_HP_Exercise_Custom::FunDeleteExam(int index)
{
    if (index < 0 || index >= Var_HomePage::Custom_Exam_Num)
        return;
    // The id is taken now and handed to the success callback, so the question removed on reply is
    // found by id and not by a position.
    const int examId = Var_HomePage::Custom_Exam_Id.value(index);
    Show_Loading::FunShow(QStringLiteral("删除题目..."));
    new Net_HP_DeleteExam(
        index, [this, examId] { FunDeleteExamSucceeded(examId); }, [this] { FunDeleteFailed(); }, this);
}

// The overlay goes first, even if the screen was closed meanwhile. The tiles are then removed
// before the data changes, since their indexes stop matching once a question is gone.
void Face_HP_Exercise_Custom::FunDeleteExamSucceeded(int examId)
{
    Show_Loading::FunRemove();
    if (!sprite_Custom)
        return;
    FunRemoveList();
    Var_HomePage::FunRemoveCustomQuestion(int_List_Num, examId);
    FunShowList();
    FunShowCounts();
    // Deleting the last question brings the total to 0, which disables the start button.
    if (MovieClip *start = startButton())
        FunSetButton(start, total() > 0 ? Normal : Disabled);
}

// Shared by the deletion of a question and of the whole list; the local data is left unchanged in
// both cases.
void Face_HP_Exercise_Custom::FunDeleteFailed()
{
    Show_Loading::FunRemove();
    if (!sprite_Custom || sprite_Failure_Tips)
        return;
    sprite_Failure_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("删除失败"), 1, {QStringLiteral("确定")}},
                                                [this] { FunCloseTips(sprite_Failure_Tips); },
                                                [this] { FunCloseTips(sprite_Failure_Tips); });
}

// --- deleting the list ---------------------------------------------------------

void Face_HP_Exercise_Custom::FunShowDeleteTips()
{
    // One confirmation at a time, and only in edit mode, which is also the only mode that shows
    // the button.
    if (sprite_Delete_Tips || int_Edit != 1)
        return;
    sprite_Delete_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定删除当前自定义练习？"), 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        sprite_Delete_Tips, [this] { FunCloseTips(sprite_Delete_Tips); }, [this] { FunDeleteCustom(); });
}

// The grid is not rebuilt on success: the list it shows no longer exists, so the screen asks to be
// closed.
void Face_HP_Exercise_Custom::FunDeleteCustom()
{
    Show_Loading::FunShow(QStringLiteral("删除自定义练习..."));
    new Net_HP_DeleteCustom(
        [this] {
            // The request has removed the list from the open exercise and its record.
            Show_Loading::FunRemove();
            dispatchEvent(FaceEvent::FunExit);
        },
        [this] { FunDeleteFailed(); }, this);
}

// --- dialogs ----------------------------------------------------------------------

void Face_HP_Exercise_Custom::FunCloseTips(QPointer<Face_Tips> &tips)
{
    if (!tips)
        return;
    ViewKit::FunTakeDown(tips, this);
    FunRegisterExitKey();
}

void Face_HP_Exercise_Custom::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_HP_Exercise_Custom::FunRemove()
{
    if (!sprite_Custom)
        return;
    // The casts give the three pointers one common type for the loop; a button that the symbol
    // lacks is null and skipped.
    for (DisplayObject *object : {static_cast<DisplayObject *>(startButton()), static_cast<DisplayObject *>(deleteButton()),
                                  static_cast<DisplayObject *>(addTile())}) {
        if (object)
            object->removeEventListeners(this);
    }
    for (QPointer<Face_Tips> *tips : {&sprite_Delete_Tips, &sprite_Failure_Tips})
        ViewKit::FunTakeDown(*tips, this);
    // Before the screen itself goes, as this also removes the listeners on the stage's root.
    FunRemoveList();
    takeDownScreen();
    // Marks the screen as closed: replies to a question's deletion and failure callbacks check it
    // and then do no more than remove the overlay.
    sprite_Custom = nullptr;
}
