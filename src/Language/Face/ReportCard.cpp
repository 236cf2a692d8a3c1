/*
 * Runs a report card from its input to its removal. FunShow builds the screen, lets the derived
 * card list and count its data, lays out the panels and rows, and wires the buttons last. The
 * record goes up either during that run or from YesBtn, as FunSendAtShow decides. Events are
 * dispatched synchronously to an owner who may call FunRemove from inside them, so m_removed is
 * checked before work goes on after such a dispatch.
 */
#include "Language/Face/ReportCard.h"

#include "Language/Var_Language.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {
}

ReportCard::ReportCard(DisplayObject *parent, QString screenSymbol, double detailMaskFromBottom, QString itemSymbol)
    : ResultPagesScreen(parent)
    , m_screenSymbol(std::move(screenSymbol))
    , m_itemSymbol(std::move(itemSymbol))
    , m_detailMaskFromBottom(detailMaskFromBottom)
{
}

// With 2 right of 3 done, 200 / 3 gives 66. The multiplication is done in long long so that a
// large count cannot overflow int.
int ReportCard::FunCorrectRate(int right, int done)
{
    if (done == 0)
        return 0;
    // Integer division cuts toward zero, as the score is shown.
    return int(100LL * right / done);
}

// A rate of 66 gives frame 67; the clamp keeps the result within 1 to 101 even for a rate outside
// 0 to 100.
int ReportCard::FunRingFrame(int rate)
{
    return std::clamp(rate, 0, 100) + 1;
}

ReportCard::ItemMark ReportCard::FunTurnMark(int pass, int drillDoNum, int drillWrongNum)
{
    // A passed item that the drill counted as 1 done, 0 wrong becomes 1 done, 1 wrong; without the
    // minimum it would be marked wrong and still score as right.
    if (pass == 1)
        return {0, drillDoNum, std::max(drillWrongNum, 1)};
    return {1, 1, 0};
}

DisplayObject *ReportCard::FunDetailList() const
{
    return part(QStringLiteral("mc_More.mc_Show"));
}

void ReportCard::FunShow(const AnswerOverData &data)
{
    // m_shown is never reset, so a card cannot be shown a second time, even after it was taken
    // down.
    if (m_shown || m_removed)
        return;
    m_shown = true;
    sprite_Over = buildScreen(FunScreenSymbol());
    sprite_Back = layBackdrop();
    if (sprite_Back)
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    holdBackKey([this] { FunExit(); });

    // The listing must come before FunShowStart, which reads the totals for the figures and
    // int_Exam_Num for the rows.
    FunAssStart(data);
    FunShowStart();
    // The owner may have taken the card down on one of its events.
    if (m_removed)
        return;
    FunWireButtons();
}

// The order matters: the layout sets the window height and the rows set the list height, and
// FunShowDetailMove needs both. Events come last, when the screen is complete, because the owner
// may remove the card in reply.
void ReportCard::FunShowStart()
{
    FunShowFaceLayout();
    FunShowTop();
    FunShowText();
    FunShowAnswerSituation();
    FunShowDetailMove();
    if (int_Exam_Num == 0) {
        // Nothing was answered: nothing goes up.
        FunSendExit();
        return;
    }
    if (FunSendAtShow())
        FunSendRecord();
}

void ReportCard::FunShowFaceLayout()
{
    num_ShowMask_Height =
        FunLayPages(Var_Basic::Screen_Show_Height, MoreButtonFromBottom, FunDetailMaskFromBottom());
}

void ReportCard::FunShowTop()
{
    // The bar has no buttons here; the only way on is the OK button.
    showTopBar({QString::fromUtf8(Var_Language::ReportTitle), TopBarOptions::NoLeftButton, QString()});
}

void ReportCard::FunShowText()
{
    FunShowFigures(QString::number(int_Correct_Rate) + QLatin1Char('%'), int_User_Time, int_Right_Num, int_Wrong_Num);
    if (auto *ring = part<MovieClip>(MessagePanel + QStringLiteral(".mc_Ring.mc_Fill")))
        ring->gotoAndStop(FunRingFrame(int_Correct_Rate));
}

void ReportCard::FunShowAnswerSituation()
{
    DisplayObject *list = FunDetailList();
    arr_Exam_Item.clear();
    num_ShowDetail_Height = 0;
    if (!list)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    const QString symbol = FunItemSymbol();
    // An empty symbol creates no rows, which leaves the list height at 0.
    for (int i = 0; i < int_Exam_Num && !symbol.isEmpty(); ++i) {
        DisplayObject *item = library.create(symbol);
        item->setPos(0, ItemHeight * i);
        list->addChild(item);
        arr_Exam_Item.append(item);
        FunShowItem(item, i);
    }
    // Counted from the rows really created: four rows of 90 give 360.
    num_ShowDetail_Height = ItemHeight * arr_Exam_Item.size();
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    list->setMask(part(QStringLiteral("mc_More.mc_Mask")));
}

void ReportCard::FunRemoveAnswerSituation()
{
    ViewKit::FunTakeDownAll(arr_Exam_Item, this);
}

void ReportCard::FunShowDetailMove()
{
    DisplayObject *list = FunDetailList();
    if (!list)
        return;
    // The list's present position is handed over with both heights, so this has to run after the
    // layout and the rows are in place.
    move_Detail = Ass_Move::FunVerticalList(list, sprite_Over, list->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void ReportCard::FunRemoveDetailMove()
{
    Ass_Move::FunTakeDown(move_Detail);
}

void ReportCard::FunSendExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

void ReportCard::FunExit()
{
}

void ReportCard::YesBtn()
{
    // A card that already sent its record while showing goes straight to the exit event, so the
    // record is not sent twice.
    if (!FunSendAtShow()) {
        // The record carries the marks as the pupil left them.
        FunSendRecord();
        // If the owner took the card down on "FunUpData", no "FunExit" follows.
        if (m_removed)
            return;
    }
    FunSendExit();
}

void ReportCard::ReturnMoreBtn()
{
    // The totals are counted again before the text is rewritten, so the message panel shows the
    // turned marks.
    if (FunRecount())
        FunShowText();
    FunShowPages(false);
}

// With 7 done and 2 wrong, this stores 5 right and a rate of 71.
void ReportCard::FunSetTotals(int done, int wrong)
{
    int_Total_DoNum = done;
    int_Wrong_Num = wrong;
    int_Right_Num = done - wrong;
    int_Correct_Rate = FunCorrectRate(int_Right_Num, int_Total_DoNum);
}

void ReportCard::FunSetTotalsOf(const QList<int> &donum, const QList<int> &wrongnum)
{
    int done = 0;
    int wrong = 0;
    for (int i = 0; i < int_Exam_Num; ++i) {
        done += donum.value(i);
        wrong += wrongnum.value(i);
    }
    FunSetTotals(done, wrong);
}

std::shared_ptr<AnswerResultRecord> ReportCard::FunNewRecord() const
{
    auto record = std::make_shared<AnswerResultRecord>();
    record->usertime = int_User_Time;
    record->examnum = int_Exam_Num;
    record->examid = arr_Exam_Id;
    record->examsys = arr_Exam_Sys;
    return record;
}

std::shared_ptr<AnswerResultRecord> ReportCard::FunNewRecord(const QList<int> &donum, const QList<int> &wrongnum,
                                                             const QList<int> &pass) const
{
    std::shared_ptr<AnswerResultRecord> record = FunNewRecord();
    record->examdonum = donum;
    record->examwrongnum = wrongnum;
    record->exampass = pass;
    return record;
}

void ReportCard::FunShowPressed(DisplayObject *target, DisplayObject *item)
{
    // Held as a QPointer and tested again in both handlers, because the clip may be gone by the
    // time a press starts or ends.
    const QPointer<DisplayObject> press = item->childByName(QStringLiteral("mc_Press"));
    if (!press)
        return;
    target->addEventListener(EventType::PressStart, [press](Event &) {
        if (press)
            press->setVisible(true);
    }, this);
    target->addEventListener(EventType::PressEnd, [press](Event &) {
        if (press)
            press->setVisible(false);
    }, this);
}

void ReportCard::FunDispatchRecord(std::shared_ptr<AnswerResultRecord> record)
{
    // The record must be in place before the event, since the owner reads it from inside the
    // handler.
    obj_AnswerResult = std::move(record);
    dispatchEvent(FaceEvent::FunUpData);
}

void ReportCard::FunRemove()
{
    if (m_removed)
        return;
    // Set before anything is taken apart, so that a repeated call returns at once and a FunShow or
    // YesBtn still running sees it. The rows and the scroller go before the screen that holds
    // them.
    m_removed = true;
    FunUnwireButtons();
    FunRemoveAnswerSituation();
    FunRemoveDetailMove();
    takeDownScreen();
    sprite_Over = nullptr;
    sprite_Back = nullptr;
}
