#pragma once

#include "MathCount/CustomConfigure.h"
#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class Face_Choose;
class MovieClip;
class TextField;

// The custom-drill editor ("mc_AddCustom"): name, operation, digits and
// limit of A and B, answer range, carry or borrow and the number of
// problems. The add button checks the choices, previews the first problems
// the service makes by the rule and, once confirmed, stores the drill; the
// drill list then opens with the custom group open. It reports "FunExit"
// when left, by the back arrow, the back key or a stored drill.
class Face_MC_AddCustom : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int PreviewLines = 8;
    static constexpr int MaxRangeDigits = 4;
    static constexpr double AccurateWidth = 110;
    static constexpr double AccurateHeight = 40;
    static constexpr int AccurateSize = 22;

    explicit Face_MC_AddCustom(DisplayObject *parent = nullptr);

    QString str_AddCustom_Name;
    int int_OperationType = 0;
    int int_ParametersBit_Num1 = 0;
    int int_ParametersBit_Num2 = 0;
    int int_ParametersLimit_Type1 = 0;
    int int_ParametersLimit_Type2 = 0;
    int int_AnswerRangeBit_Num = 0;
    int int_Answer_Min = -1;
    int int_Answer_Max = -1;
    int int_Has_Bit = -1;
    int int_Exam_DoNum = 10;
    QStringList arr_Limit_Name;
    int int_LimitParameters = 0;

    QPointer<DisplayObject> sprite_AddCustom;
    QPointer<MovieClip> sprite_Btn;
    QPointer<Face_Choose> sprite_Choose;

    void FunShow();
    void FunRemove();

    // The tip of the add button's checks, in their order; "" when all pass.
    static QString FunCheckTip(const QString &name, int operation, int bitsA, int bitsB);
    // The answers' lower and upper end: a typed range in force (min not -1)
    // as typed, otherwise by the choice and the operands' digits.
    static QPair<int, int> FunAnswerRange(int choice, int typedMin, int typedMax, int bitsA, int bitsB);
    // jinweiflag and tuiweiflag: the option goes to the operation's own
    // field; operations 3 and 4 carry neither.
    static QPair<QString, QString> FunBitFlags(int operation, int hasBit);
    // A range field's text after a change: digits only, read as a number,
    // at most four digits (the one before the caret dropped); the caret
    // moves with what was dropped.
    struct RangeText
    {
        QString text;
        int caret = 0;
    };
    static RangeText FunRangeText(const QString &typed, int caret);
    // The range dialog's tip for the two texts; "" when they make a range.
    static QString FunRangeTip(const QString &min, const QString &max);
    // The preview's lines: the first eight problems, one a line.
    static QString FunPreviewText(const QStringList &problems);

    // The rule as it would be sent now.
    CustomConfigure FunRule() const;

private:
    void FunRegisterExitKey();
    void FunWireOptions(const QString &clipPath, int count, const std::function<void(int)> &onTap);
    void FunChooseOperation(int index);
    void FunChooseBit(int operand, int index);
    void FunChooseRange(int choice);
    void FunChooseHasBit(int option);
    void FunChooseDoNum(int index);
    void FunRefresh();
    void FunShowRangeChoice();
    void FunShowLimit(int operand);

    void FunOpenRangeDialog();
    void FunCloseRangeDialog();
    void FunRangeChanged(TextField *field);
    void FunConfirmRange();
    void FunShowAccurate();

    void FunOpenChoose(int operand);
    void FunCloseChoose();

    void FunAdd();
    void FunPreviewLoaded();
    void FunPreviewFailed();
    void FunClosePreview();
    void FunSave();
    void FunSaved();
    void FunSaveFailed();

    void FunTip(const QString &text);
    DisplayObject *rangeDialog() const;
    DisplayObject *previewPanel() const;

    bool m_busy = false;
};
