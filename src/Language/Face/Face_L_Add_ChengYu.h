#pragma once

#include "Language/Face/TwoStepEditor.h"
#include "Platform/Clock.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Net_L_ChengYu_Search;
class TextField;

// The idiom editor ("language_Add_ChengYu", titled "添加成语"). Step 1 takes
// one idiom of at least four characters; step 2 lists the ways two of its
// characters can be blanked out, each with the count of other idioms that
// fit it. A pattern fitting more than the service's limit cannot be picked;
// a tap on it shows a tip box by the row for two seconds. A tap on a row's
// idiom shows its other idioms in a panel. "确定" hands over one item: the
// idiom, its two blank positions and the fillings of the picked pattern.
class Face_L_Add_ChengYu : public TwoStepEditor
{
    Q_OBJECT
public:
    static constexpr double NextY = 180;
    static constexpr double RowHeight = 90;
    // One character of txt_Words, and the field's left margin.
    static constexpr double CellWidth = 36.1;
    static constexpr double CellGutter = 2;
    static constexpr int TipsMs = 2000;
    static constexpr double TipsFirstY = 56;
    static constexpr double TipsRowY = 32;
    static constexpr int TipsFrameRow = 1;
    static constexpr int TipsFrameFirst = 2;
    static constexpr int ChooseFramePicked = 1;
    static constexpr int ChooseFrameOther = 2;
    // The panel of other idioms.
    static constexpr int PanelMaxLines = 8;
    static constexpr double PanelLineX = -190;
    static constexpr double PanelLineWidth = 380;
    static constexpr double PanelLineHeight = 51;
    static constexpr double PanelLineTop = 30;
    static constexpr double PanelLineStep = 60;
    static constexpr double PanelPadding = 50;
    static constexpr double PanelContentY = 70;
    static constexpr double PanelBackOffset = 80;
    static constexpr double PanelWindowOffset = 220;
    static constexpr int PanelTextSize = 40;

    explicit Face_L_Add_ChengYu(DisplayObject *parent = nullptr);

    QString str_Search_Words;
    int int_Words_DoTypeNum = 0;
    int int_Max_WordsNum = 0;
    int int_Now_Choose = 0;
    QStringList arr_Words_Answer;
    QList<QStringList> arr_Words_AnswerPlace;
    QList<int> arr_Words_OtherAnswerNum;
    QList<QStringList> arr_Words_OtherAnswer_Words;
    QList<QStringList> arr_Words_OtherAnswer;
    int int_Tips_Waiting = 0;
    ClockTimer timer_Tips_Waiting;
    int int_Show_Text_Num = 0;
    QList<QPointer<DisplayObject>> arr_List_Item;
    QList<QPointer<TextField>> arr_Show_Text;
    QPointer<Net_L_ChengYu_Search> net_Search;

    // The idiom with the character at each position replaced by two
    // ideographic spaces.
    static QString FunBlankText(const QString &idiom, const QStringList &positions);
    // Whether a pattern can be listed: two ascending digits, each on a whole
    // character of the idiom, whose own filling is the idiom's characters
    // there. Any other pattern would show boxes off their gaps or store an
    // item the drill reads under other blanks.
    static bool FunPatternFits(const QString &idiom, const QString &word, const QStringList &positions);

    // Row taps, public so a test can take them without aiming.
    void FunChoose(int pattern);
    void FunShowOtherAnswer(int pattern);
    void FunCloseOtherAnswer();
    bool otherAnswerShown() const;

protected:
    void FunShowFaceLayout() override;
    QString FunCheckInput(const QString &typed) const override;
    void FunSearchWords(const QString &typed) override;
    void FunShowList() override;
    void FunRemoveList() override;
    void FunAddWords() override;
    void FunLeaveStep2() override;
    void FunRemoveParts() override;

private:
    void FunSearchDone();
    void FunDrawChoose();
    void FunHideTips();
};
