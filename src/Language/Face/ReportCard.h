#pragma once

#include "Language/AnswerOverData.h"
#include "Language/AnswerResultRecord.h"
#include "Public/Face/ResultPagesScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Ass_Move;

// What every Chinese report card shares: the screen with its message panel
// (score, time, right and wrong counts) and its details panel (one row per
// listed item in a drag-scrolled, masked list), the top bar "成绩单" without
// buttons, the back key held and ignored, and the decision when the result
// record goes up. A card derives from this and supplies its screen symbol,
// its rows, how it lists and counts the drill's input, whether it can turn
// marks, and its record.
//
// The card never closes itself: "FunExit" asks the owner to take it down,
// "FunUpData" says the record is in obj_AnswerResult. The owner may take the
// card down from inside either event, also while FunShow() is still running.
class ReportCard : public ResultPagesScreen
{
    Q_OBJECT
public:
    static constexpr double ItemHeight = 90;
    static constexpr double MoreButtonFromBottom = 210;

    // An item's pass flag and counts as the record sends them.
    struct ItemMark
    {
        int pass = 0;
        int donum = 0;
        int wrongnum = 0;
    };

    // screenSymbol: the card's screen; detailMaskFromBottom: how far above
    // the screen's bottom the details window ends; itemSymbol: the row symbol
    // of fixed-height rows, "" for a card whose rows grow.
    ReportCard(DisplayObject *parent, QString screenSymbol, double detailMaskFromBottom,
               QString itemSymbol = {});

    // Whole percent of right answers among done ones, cut toward zero; 0 when
    // nothing was done.
    static int FunCorrectRate(int right, int done);
    // The frame of the score ring's fill: frame 1 empty, then one frame per
    // percent, so 100 fills the ring.
    static int FunRingFrame(int rate);
    // The item after a tap on its mark. A passed item becomes wrong with the
    // drill's own counts, at least one of them wrong; a wrong one becomes
    // answered once, correctly.
    static ItemMark FunTurnMark(int pass, int drillDoNum, int drillWrongNum);

    void FunShow(const AnswerOverData &data);
    void FunRemove();
    // The back-key handler while the card shows: the key does nothing here.
    void FunExit();

    QPointer<DisplayObject> sprite_Over;
    QPointer<DisplayObject> sprite_Back;

    int int_User_Time = 0;
    int int_Exam_Num = 0;      // listed items
    int int_Total_DoNum = 0;
    int int_Wrong_Num = 0;
    int int_Right_Num = 0;
    int int_Correct_Rate = 0;
    // Per listed item, in list order.
    QStringList arr_Exam_Id;
    QStringList arr_Exam_Sys;
    QList<QPointer<DisplayObject>> arr_Exam_Item;
    QPointer<Ass_Move> move_Detail;
    double num_ShowDetail_Height = 0;   // the details list
    double num_ShowMask_Height = 0;     // its window

    // Built by the card's record builder; read by the drill on "FunUpData".
    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;

protected:
    // --- what each card supplies ---------------------------------------------
    virtual QString FunScreenSymbol() const { return m_screenSymbol; }
    // How far above the screen's bottom the details window ends.
    virtual double FunDetailMaskFromBottom() const { return m_detailMaskFromBottom; }
    // Lists and counts the input (the arrays in list order, int_Exam_Num,
    // int_User_Time, the done and wrong totals), then FunSetTotals().
    virtual void FunAssStart(const AnswerOverData &data) = 0;
    // The row symbol of the fixed-height rows and one row's contents; cards
    // whose rows grow replace FunShowAnswerSituation() instead.
    virtual QString FunItemSymbol() const { return m_itemSymbol; }
    virtual void FunShowItem(DisplayObject *item, int index)
    {
        Q_UNUSED(item);
        Q_UNUSED(index);
    }
    // Whether the record goes up while the card shows (nothing can be
    // turned) rather than from the OK button.
    virtual bool FunSendAtShow() const = 0;
    // Counts the totals again from the rows on return from the details
    // panel; false for a card whose totals cannot change.
    virtual bool FunRecount() { return false; }
    // The card's record builder: obj_AnswerResult, then "FunUpData".
    virtual void FunSendRecord() = 0;

    // --- shared steps -------------------------------------------------------------
    // A card's typed FunShow(): keeps the drill's own data whole in `kept`
    // (a turned verdict goes back to the drill's counts), then shows it. A
    // card shows once, and never after it was taken down.
    template<class Data>
    void FunShowKept(Data &kept, const Data &data)
    {
        if (sprite_Over || m_removed)
            return;
        kept = data;
        FunShow(data);
    }
    virtual void FunShowStart();
    virtual void FunShowFaceLayout();
    void FunShowTop();
    void FunShowText();
    // One row of FunItemSymbol() per listed item, 90 high from y 0, the list's
    // back stretched under them.
    virtual void FunShowAnswerSituation();
    virtual void FunRemoveAnswerSituation();
    void FunShowDetailMove();
    void FunRemoveDetailMove();
    void FunSendExit();
    void YesBtn() override;
    void ReturnMoreBtn() override;

    // right and score from the done and wrong totals.
    void FunSetTotals(int done, int wrong);
    // The same from per-item counts, summed.
    void FunSetTotalsOf(const QList<int> &donum, const QList<int> &wrongnum);
    // A record with the use time, the listed count, ids and sys filled in.
    std::shared_ptr<AnswerResultRecord> FunNewRecord() const;
    // The same with the per-item counts and pass flags.
    std::shared_ptr<AnswerResultRecord> FunNewRecord(const QList<int> &donum, const QList<int> &wrongnum,
                                                     const QList<int> &pass) const;
    // Puts the record up and dispatches "FunUpData".
    void FunDispatchRecord(std::shared_ptr<AnswerResultRecord> record);

    DisplayObject *FunDetailList() const;
    // The row's "mc_Press" shows while target is pressed.
    void FunShowPressed(DisplayObject *target, DisplayObject *item);
    // Whether the card was taken down, possibly by a handler of its own event.
    bool FunRemoved() const { return m_removed; }

private:
    QString m_screenSymbol;
    QString m_itemSymbol;
    double m_detailMaskFromBottom = 0;
    bool m_shown = false;
    bool m_removed = false;
};
