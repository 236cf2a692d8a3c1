/*
 * Lets the user put together a custom drill, previews problems made by its rule and stores it.
 * Taps on the options set the int_ fields and redraw the clips from them, and FunRule() turns
 * those fields into the rule that both requests send. FunAdd() checks the choices and asks for the
 * preview, FunPreviewLoaded() shows it, and FunSave() sends the drill under the name FunAdd()
 * read. m_busy spans each request. The range dialog and the preview take the back key while open
 * and give it back through FunRegisterExitKey().
 */
#include "MathCount/Face/Face_MC_AddCustom.h"

#include "MathCount/Net/Net_MC_AddCustom.h"
#include "MathCount/Net/Net_MC_ChangeOpen.h"
#include "MathCount/Net/Net_MC_CustomExam.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
using V = Var_MathCount;

// The last of the six range options, counted from 0. It opens the dialog, and FunConfirmRange()
// records it as the choice.
constexpr int TypedRange = 5;
constexpr double AddButtonX = 80;
constexpr double AddButtonY = 810;
const QString NoProblems = QStringLiteral("没有题目可以做，请重新选择配置");
const QString Adding = QStringLiteral("添加自定义练习...");

// Whole-number power of ten; n of 0 gives 1. The screen offers at most 4 digits, so the largest
// product formed from two of these is 10000 * 10000, which still fits an int.
int power10(int n)
{
    int value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

// The carry or borrow option of each int_Has_Bit value, and back.
int hasBitOption(int hasBit)
{
    // The options run 0 for no choice, 1 for with and 2 for without, while int_Has_Bit holds -1, 1
    // and 0 for them, so the held value cannot serve as a frame offset directly.
    return hasBit == 1 ? 1 : hasBit == 0 ? 2 : 0;
}

QString limitPath(int operand)
{
    return QStringLiteral("mc_Parameters%1.mc_MoreBtn").arg(operand);
}
}

// A name's position in this list is the limit value itself, which goes into the rule as it is.
// Reordering the names would change what is sent, and entry 0 has to remain the one for no limit.
Face_MC_AddCustom::Face_MC_AddCustom(DisplayObject *parent)
    : SymbolScreen(parent)
    , arr_Limit_Name{QStringLiteral("不限制"), QStringLiteral("中间为零"), QStringLiteral("末尾为零"),
                     QStringLiteral("取整十整百整千")}
{
}

// --- plain rules ----------------------------------------------------------------

QString Face_MC_AddCustom::FunCheckTip(const QString &name, int operation, int bitsA, int bitsB)
{
    // Only emptiness: a name of blanks is a name.
    if (name.isEmpty())
        return QStringLiteral("练习名不能为空");
    // The first failing check decides the tip. In this and the next two, 0 means that nothing has
    // been chosen yet.
    if (operation == 0)
        return QStringLiteral("请选择运算");
    if (bitsA == 0)
        return QStringLiteral("请选择A的位数");
    if (bitsB == 0)
        return QStringLiteral("请选择B的位数");
    return QString();
}

QPair<int, int> Face_MC_AddCustom::FunAnswerRange(int choice, int typedMin, int typedMax, int bitsA, int bitsB)
{
    // FunRangeText() keeps digits only, so a typed end cannot be negative and -1 is free to mean
    // that no range was typed.
    if (typedMin != -1)
        return {typedMin, typedMax};
    // Choice n stands for answers of n digits: choice 2 gives power10(1) to power10(2) - 1, so 10
    // to 99.
    if (choice >= 1 && choice <= 4)
        return {power10(choice - 1), power10(choice) - 1};
    // With no choice made the operands set the bound: 2 digits and 1 digit give 100 * 10, so 0 to
    // 1000, which the largest product, 99 * 9 = 891, stays under.
    return {0, power10(bitsA) * power10(bitsB)};
}

QPair<QString, QString> Face_MC_AddCustom::FunBitFlags(int operation, int hasBit)
{
    // No choice goes out as an empty string, which is not the same as "0", the choice of without.
    const QString flag = hasBit == -1 ? QString() : QString::number(hasBit);
    if (operation == 1)
        return {flag, QString()};
    if (operation == 2)
        return {QString(), flag};
    return {};
}

// Works in passes: keep the digits, drop leading zeros, cut to MaxRangeDigits. Typing 5 behind a
// lone 0 comes in as 05 with the caret at 2 and leaves as 5 with the caret at 1.
Face_MC_AddCustom::RangeText Face_MC_AddCustom::FunRangeText(const QString &typed, int caret)
{
    caret = std::clamp<int>(caret, 0, typed.size());
    RangeText out;
    for (int i = 0; i < typed.size(); ++i) {
        const QChar ch = typed.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        out.text += ch;
        // Only kept digits before the old caret count, so the caret stays behind the same digit:
        // 1a2 with the caret at 2 becomes 12 with the caret at 1.
        if (i < caret)
            ++out.caret;
    }
    // Read as a number: leading zeros go, a lone zero stays.
    auto dropLeadingZeros = [&out] {
        int zeros = 0;
        // Stopping one short of the end keeps the last zero, so 000 becomes 0. For an empty text
        // the bound is -1 and no character is read.
        while (zeros < out.text.size() - 1 && out.text.at(zeros) == QLatin1Char('0'))
            ++zeros;
        out.text.remove(0, zeros);
        out.caret = std::max(0, out.caret - zeros);
    };
    dropLeadingZeros();
    // The digit just typed goes; a paste of many digits keeps the first four.
    while (out.text.size() > MaxRangeDigits) {
        // 12345 with the caret at 3 loses its 3 and becomes 1245 with the caret at 2. A caret at
        // the front has no digit before it, so the last digit goes instead.
        if (out.caret > 0) {
            out.text.remove(out.caret - 1, 1);
            --out.caret;
        } else {
            out.text.chop(1);
        }
    }
    // The cut can bring a zero to the front: 10234 with the caret at 1 loses the 1, and the 0234
    // left over has to read 234.
    dropLeadingZeros();
    out.caret = std::min<int>(out.caret, out.text.size());
    return out;
}

QString Face_MC_AddCustom::FunRangeTip(const QString &min, const QString &max)
{
    if (min.isEmpty())
        return QStringLiteral("最小值不能为空");
    if (max.isEmpty())
        return QStringLiteral("最大值不能为空");
    // Equal ends pass, as a range of one answer. Texts that went through FunRangeText() have at
    // most four digits, so toInt() cannot overflow on them.
    if (min.toInt() > max.toInt())
        return QStringLiteral("最小值不能大于最大值");
    return QString();
}

QString Face_MC_AddCustom::FunPreviewText(const QStringList &problems)
{
    return problems.mid(0, PreviewLines).join(QLatin1Char('\n'));
}

// Built anew from the fields on each call. FunAdd() and FunSave() both use it, so the stored drill
// follows the previewed rule as long as no choice changes in between.
CustomConfigure Face_MC_AddCustom::FunRule() const
{
    CustomConfigure rule;
    rule.customdonum = int_Exam_DoNum;
    rule.operationtype = int_OperationType;
    rule.parametersbitnum1 = int_ParametersBit_Num1;
    rule.parameterslimittype1 = int_ParametersLimit_Type1;
    rule.parametersbitnum2 = int_ParametersBit_Num2;
    rule.parameterslimittype2 = int_ParametersLimit_Type2;
    const QPair<int, int> range = FunAnswerRange(int_AnswerRangeBit_Num, int_Answer_Min, int_Answer_Max,
                                                 int_ParametersBit_Num1, int_ParametersBit_Num2);
    rule.answermin = range.first;
    rule.answermax = range.second;
    // int_Has_Bit survives a change of operation, so the flags are worked out from both values
    // here; an operation that has neither carry nor borrow sends two empty flags.
    const QPair<QString, QString> flags = FunBitFlags(int_OperationType, int_Has_Bit);
    rule.hascarry = flags.first;
    rule.hasabdication = flags.second;
    return rule;
}

// --- the screen -----------------------------------------------------------------

DisplayObject *Face_MC_AddCustom::rangeDialog() const
{
    return part(QStringLiteral("mc_Choose_AnswerRange"));
}

DisplayObject *Face_MC_AddCustom::previewPanel() const
{
    return part(QStringLiteral("mc_ExamExample"));
}

void Face_MC_AddCustom::FunShow()
{
    // The clips looked up by path below belong to this screen, so it is built before anything is
    // wired.
    sprite_AddCustom = buildScreen(QStringLiteral("mc_AddCustom"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    for (const QString &path : {QStringLiteral("mc_Back.mc_Mask"), QStringLiteral("mc_Choose_AnswerRange.mc_Back"),
                                QStringLiteral("mc_ExamExample.mc_Back")}) {
        if (DisplayObject *back = part(path))
            back->setHeight(Var_Basic::Screen_Show_Height);
    }
    FunRegisterExitKey();
    showTopBar({QStringLiteral("添加口算练习"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    FunWireOptions(QStringLiteral("mc_Choose_Operation"), 4, [this](int i) { FunChooseOperation(i); });
    FunWireOptions(QStringLiteral("mc_Parameters1.mc_Bit"), 4, [this](int i) { FunChooseBit(1, i); });
    FunWireOptions(QStringLiteral("mc_Parameters2.mc_Bit"), 4, [this](int i) { FunChooseBit(2, i); });
    FunWireOptions(QStringLiteral("mc_AnswerRange.mc_Bit"), 6, [this](int i) { FunChooseRange(i); });
    FunWireOptions(QStringLiteral("mc_HasBit"), 3, [this](int i) { FunChooseHasBit(i); });
    FunWireOptions(QStringLiteral("mc_DoNum.mc_Num"), 5, [this](int i) { FunChooseDoNum(i); });
    for (int operand : {1, 2}) {
        if (auto *more = part<MovieClip>(limitPath(operand))) {
            more->setMouseChildren(false);
            more->addEventListener(EventType::Click, [this, operand](Event &) { FunOpenChoose(operand); }, this);
        }
        FunShowLimit(operand);
        // Frame 1 shows that no digits are chosen, matching the fields' start value of 0.
        // FunChooseBit() later moves on to frame bits + 1.
        if (auto *bit = part<MovieClip>(QStringLiteral("mc_Parameters%1.mc_Bit").arg(operand)))
            bit->gotoAndStop(1);
        if (auto *flag = part<MovieClip>(
                QStringLiteral("mc_Parameters%1.%2").arg(operand).arg(operand == 1 ? QStringLiteral("mc_A")
                                                                                   : QStringLiteral("mc_B"))))
            flag->gotoAndStop(1);
    }
    if (auto *answer = part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Answer")))
        answer->gotoAndStop(1);
    // The typed range shows over its own option, which still opens the dialog.
    if (DisplayObject *accurate = part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"))) {
        accurate->setMouseEnabled(false);
        accurate->setMouseChildren(false);
    }
    // The frames follow the number in steps of five: the default 10 is frame 2 and 30 is frame 6.
    if (auto *num = part<MovieClip>(QStringLiteral("mc_DoNum.mc_Num")))
        num->gotoAndStop(int_Exam_DoNum / 5);
    FunShowRangeChoice();
    FunRefresh();

    // The range dialog and the preview come with the built screen, so each is hidden and wired
    // once here and afterwards only shown and hidden.
    if (DisplayObject *dialog = rangeDialog()) {
        dialog->setVisible(false);
        if (DisplayObject *back = part(QStringLiteral("mc_Choose_AnswerRange.mc_Back")))
            back->addEventListener(EventType::Click, [this](Event &) { FunCloseRangeDialog(); }, this);
        for (const QString &path :
             {QStringLiteral("mc_Choose_AnswerRange.txt_Min"), QStringLiteral("mc_Choose_AnswerRange.txt_Max")}) {
            if (auto *field = part<TextField>(path))
                field->addEventListener(EventType::Change, [this, field](Event &) { FunRangeChanged(field); }, this);
        }
        if (auto *yes = part<SimpleButton>(QStringLiteral("mc_Choose_AnswerRange.btn_Yes")))
            yes->addEventListener(EventType::Click, [this](Event &) { FunConfirmRange(); }, this);
    }
    if (DisplayObject *panel = previewPanel()) {
        panel->setVisible(false);
        if (auto *no = part<SimpleButton>(QStringLiteral("mc_ExamExample.btn_No")))
            no->addEventListener(EventType::Click, [this](Event &) { FunClosePreview(); }, this);
        if (auto *yes = part<SimpleButton>(QStringLiteral("mc_ExamExample.btn_Yes")))
            yes->addEventListener(EventType::Click, [this](Event &) { FunSave(); }, this);
    }

    sprite_Btn = ViewKit::FunCaptionButton(sprite_AddCustom, {AddButtonX, AddButtonY}, QStringLiteral("添  加"),
                                           this, [this] { FunAdd(); });
    // Frame 2 while the pointer is over it as well as while pressed; each
    // frame has its own caption field. It lies under the range dialog and
    // the preview, which cover it.
    if (MovieClip *button = sprite_Btn) {
        if (DisplayObject *dialog = rangeDialog())
            sprite_AddCustom->setChildIndex(button, sprite_AddCustom->childIndex(dialog));
        const auto showFrame = [button](int frame) {
            button->gotoAndStop(frame);
            Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), QStringLiteral("添  加"));
        };
        button->addEventListener(EventType::PointerOver, [showFrame](Event &) { showFrame(2); }, this);
        button->addEventListener(EventType::PointerOut, [showFrame](Event &) { showFrame(1); }, this);
    }
    FunTip(QString());
    if (auto *name = part<TextField>(QStringLiteral("txt_Name"))) {
        name->setText(QString());
        name->setFocus();
        name->setCaretIndex(0);
        Keyboard::instance()->raise(name);
    }
}

// Does nothing before FunShow() or on a second call, since sprite_AddCustom is cleared at the end.
// The chooser and the button lose this screen's listeners before the screen itself is taken down.
void Face_MC_AddCustom::FunRemove()
{
    if (!sprite_AddCustom)
        return;
    ViewKit::FunTakeDown(sprite_Choose, this);
    if (sprite_Btn)
        sprite_Btn->removeEventListeners(this);
    sprite_Btn = nullptr;
    takeDownScreen();
    sprite_AddCustom = nullptr;
}

// Called by FunShow() and again whenever the range dialog, the chooser or the preview closes, so
// that the back key leaves the screen once more. m_busy is read when the key is pressed, not when
// the handler is set.
void Face_MC_AddCustom::FunRegisterExitKey()
{
    // Not while a preview or save is out under the overlay: a drill the
    // service stores must reach the drill list that opens.
    holdBackKey([this] {
        if (!m_busy)
            dispatchEvent(FaceEvent::FunExit);
    });
}

void Face_MC_AddCustom::FunWireOptions(const QString &clipPath, int count, const std::function<void(int)> &onTap)
{
    for (int i = 0; i < count; ++i) {
        // The listener keeps its own copies of onTap and i, because the tap comes after this call
        // has returned. An option the clip lacks is passed over.
        if (auto *option = part<SimpleButton>(clipPath + QStringLiteral(".mc_Choose%1").arg(i)))
            option->addEventListener(EventType::Click, [onTap, i](Event &) { onTap(i); }, this);
    }
}

void Face_MC_AddCustom::FunTip(const QString &text)
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Tips")), text);
}

// --- choices --------------------------------------------------------------------

void Face_MC_AddCustom::FunChooseOperation(int index)
{
    // Operations count from 1, which leaves 0 for none chosen; FunCheckTip() relies on that.
    const int operation = index + 1;
    if (operation == int_OperationType)
        return;
    // The carry or borrow choice stays: with carry becomes with borrow.
    int_OperationType = operation;
    FunRefresh();
}

void Face_MC_AddCustom::FunChooseBit(int operand, int index)
{
    const int bits = index + 1;
    // A reference to the operand's own field, so the assignment below changes the screen's state
    // and not a copy.
    int &held = operand == 1 ? int_ParametersBit_Num1 : int_ParametersBit_Num2;
    if (bits == held)
        return;
    held = bits;
    // Frame 1 is taken by no choice, so 3 digits show as frame 4.
    if (auto *bit = part<MovieClip>(QStringLiteral("mc_Parameters%1.mc_Bit").arg(operand)))
        bit->gotoAndStop(bits + 1);
    if (auto *flag = part<MovieClip>(
            QStringLiteral("mc_Parameters%1.%2").arg(operand).arg(operand == 1 ? QStringLiteral("mc_A")
                                                                               : QStringLiteral("mc_B"))))
        flag->gotoAndStop(2);
}

void Face_MC_AddCustom::FunChooseRange(int choice)
{
    // Nothing is recorded yet. Only FunConfirmRange() does that, so leaving the dialog keeps the
    // earlier choice in force.
    if (choice == TypedRange) {
        FunOpenRangeDialog();
        return;
    }
    if (choice == int_AnswerRangeBit_Num && int_Answer_Min == -1)
        return;
    // Typed ends take precedence in FunAnswerRange(), so without this reset the new choice would
    // have no effect on the rule.
    int_Answer_Min = -1;
    int_Answer_Max = -1;
    int_AnswerRangeBit_Num = choice;
    if (auto *answer = part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Answer")))
        answer->gotoAndStop(2);
    FunShowRangeChoice();
}

void Face_MC_AddCustom::FunChooseHasBit(int option)
{
    // Indexed by option, the reverse of hasBitOption(): option 1 gives 1 and option 2 gives 0.
    static const int values[] = {-1, 1, 0};
    if (option < 0 || option > 2)
        return;
    int_Has_Bit = values[option];
    FunRefresh();
}

void Face_MC_AddCustom::FunChooseDoNum(int index)
{
    // Indexes 0 to 4 give 10, 15, 20, 25 and 30 problems.
    const int number = 10 + 5 * index;
    if (number == int_Exam_DoNum)
        return;
    int_Exam_DoNum = number;
    if (auto *num = part<MovieClip>(QStringLiteral("mc_DoNum.mc_Num")))
        num->gotoAndStop(number / 5);
}

void Face_MC_AddCustom::FunRefresh()
{
    for (const QString &path : {QStringLiteral("mc_Choose_Operation"), QStringLiteral("mc_Operation")}) {
        if (auto *clip = part<MovieClip>(path))
            clip->gotoAndStop(int_OperationType + 1);
    }
    // For other operations the option is only hidden. Its value stays and shows again when
    // operation 1 or 2 is chosen.
    const bool carryOrBorrow = int_OperationType == 1 || int_OperationType == 2;
    auto *hasBit = part<MovieClip>(QStringLiteral("mc_HasBit"));
    auto *title = part<MovieClip>(QStringLiteral("mc_Bit_Title"));
    if (hasBit) {
        hasBit->setVisible(carryOrBorrow);
        // Frames 1 to 3 hold the carry options and 4 to 6 the borrow ones, so option 2 under
        // operation 2 shows frame 6.
        hasBit->gotoAndStop(hasBitOption(int_Has_Bit) + (int_OperationType == 2 ? 4 : 1));
    }
    if (title) {
        title->setVisible(carryOrBorrow);
        title->gotoAndStop(int_OperationType == 2 ? 2 : 1);
    }
}

// The recorded choice; a typed range in force shows itself.
void Face_MC_AddCustom::FunShowRangeChoice()
{
    auto *bit = part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Bit"));
    DisplayObject *accurate = part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate"));
    const bool typed = int_Answer_Min != -1;
    // Frame 2 belongs to the typed range, which shifts the digit choices by two: choice 1 shows
    // frame 3 and choice 4 shows frame 6.
    if (bit)
        bit->gotoAndStop(typed ? 2 : int_AnswerRangeBit_Num == 0 ? 1 : int_AnswerRangeBit_Num + 2);
    if (accurate)
        accurate->setVisible(typed);
}

void Face_MC_AddCustom::FunShowLimit(int operand)
{
    const int limit = operand == 1 ? int_ParametersLimit_Type1 : int_ParametersLimit_Type2;
    auto *more = part<MovieClip>(limitPath(operand));
    if (!more)
        return;
    // No limit has a frame of its own and an empty caption; its name in the list serves the
    // chooser only.
    more->gotoAndStop(limit == 0 ? 1 : 2);
    Ass_Text::FunAss(more->child<TextField>(QStringLiteral("txt_Name")),
                     limit == 0 ? QString() : arr_Limit_Name.value(limit));
}

// --- the range dialog -----------------------------------------------------------

void Face_MC_AddCustom::FunOpenRangeDialog()
{
    DisplayObject *dialog = rangeDialog();
    if (!dialog)
        return;
    // Marks the typed option while the dialog is open. FunCloseRangeDialog() redraws from the
    // recorded choice, which undoes this mark if nothing was confirmed.
    if (auto *bit = part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Bit")))
        bit->gotoAndStop(2);
    if (DisplayObject *accurate = part(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate")))
        accurate->setVisible(false);
    // The dialog starts from 0 to 100 each time, even while another typed range is in force.
    if (auto *field = part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Min")))
        field->setText(QStringLiteral("0"));
    if (auto *field = part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Max")))
        field->setText(QStringLiteral("100"));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Tips")), QString());
    dialog->setVisible(true);
    holdBackKey([this] { FunCloseRangeDialog(); });
}

void Face_MC_AddCustom::FunCloseRangeDialog()
{
    DisplayObject *dialog = rangeDialog();
    // A second close stops here, so it does not register the exit key again.
    if (!dialog || !dialog->isVisible())
        return;
    dialog->setVisible(false);
    // A range confirmed earlier stays in force, and the screen shows it.
    FunShowRangeChoice();
    FunRegisterExitKey();
}

void Face_MC_AddCustom::FunRangeChanged(TextField *field)
{
    const RangeText fixed = FunRangeText(field->text(), field->caretIndex());
    if (fixed.text != field->text())
        field->setText(fixed.text);
    // The caret is set after the text because its place counts in the corrected text, not in the
    // one typed.
    field->setFocus();
    field->setCaretIndex(fixed.caret);
}

void Face_MC_AddCustom::FunConfirmRange()
{
    auto *tips = part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Tips"));
    Ass_Text::FunAss(tips, QString());
    const auto *minField = part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Min"));
    const auto *maxField = part<TextField>(QStringLiteral("mc_Choose_AnswerRange.txt_Max"));
    if (!minField || !maxField)
        return;
    const QString tip = FunRangeTip(minField->text(), maxField->text());
    if (!tip.isEmpty()) {
        Ass_Text::FunAss(tips, tip);
        return;
    }
    // From here on the typed range is in force. The closing call comes last because its redraw
    // shows the accurate clip, which FunShowAccurate() has filled by then.
    int_Answer_Min = minField->text().toInt();
    int_Answer_Max = maxField->text().toInt();
    int_AnswerRangeBit_Num = TypedRange;
    if (auto *answer = part<MovieClip>(QStringLiteral("mc_AnswerRange.mc_Answer")))
        answer->gotoAndStop(2);
    FunShowAccurate();
    FunCloseRangeDialog();
}

void Face_MC_AddCustom::FunShowAccurate()
{
    auto *field = part<TextField>(QStringLiteral("mc_AnswerRange.mc_Bit.mc_Accurate.txt_Name"));
    if (!field)
        return;
    const QString text = QString::number(int_Answer_Min) + QLatin1Char('-') + QString::number(int_Answer_Max);
    const double width = Ass_Text::FunAssTextWidth(text, AccurateSize);
    // The text needs its width plus 5 to fit. A measured width of 130 gives 22 * 110 / 135, about
    // 17.9, which is cut to size 17.
    const int size = width + 5 > AccurateWidth ? int(AccurateSize * AccurateWidth / (width + 5)) : AccurateSize;
    field->setFontSize(size);
    // Measured at the size just chosen and centred in the height: a text 24 high gets a y of 8.
    field->setY((AccurateHeight - Ass_Text::FunAssTextHeight(text, size, AccurateWidth)) / 2);
    Ass_Text::FunAss(field, text);
}

// --- the limit chooser ----------------------------------------------------------

void Face_MC_AddCustom::FunOpenChoose(int operand)
{
    if (sprite_Choose)
        return;
    // The chooser yields only an index, so the operand is remembered here for FunCloseChoose().
    int_LimitParameters = operand;
    sprite_Choose = new Face_Choose;
    addChild(sprite_Choose);
    sprite_Choose->FunShow({QStringLiteral("选择限制"),
                            operand == 1 ? int_ParametersLimit_Type1 : int_ParametersLimit_Type2,
                            int(arr_Limit_Name.size()), arr_Limit_Name, Var_Basic::Screen_Show_Height});
    sprite_Choose->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseChoose(); }, this);
}

void Face_MC_AddCustom::FunCloseChoose()
{
    if (!sprite_Choose)
        return;
    // Read first; the chooser's FunRemove() leaves int_Now as it is.
    const int chosen = sprite_Choose->int_Now;
    ViewKit::FunTakeDown(sprite_Choose, this);
    FunRegisterExitKey();
    // An index outside the names leaves the operand's limit as it was.
    if (chosen < 0 || chosen >= arr_Limit_Name.size())
        return;
    (int_LimitParameters == 1 ? int_ParametersLimit_Type1 : int_ParametersLimit_Type2) = chosen;
    FunShowLimit(int_LimitParameters);
}

// --- preview and save -----------------------------------------------------------

void Face_MC_AddCustom::FunAdd()
{
    // The overlay shields the button while a request is out; this covers a
    // second tap that arrives with the first.
    if (m_busy)
        return;
    FunTip(QString());
    const auto *name = part<TextField>(QStringLiteral("txt_Name"));
    // Held in a member because FunSave() sends this name, not whatever the text field contains by
    // then.
    str_AddCustom_Name = name ? name->text() : QString();
    const QString tip = FunCheckTip(str_AddCustom_Name, int_OperationType, int_ParametersBit_Num1,
                                    int_ParametersBit_Num2);
    if (!tip.isEmpty()) {
        FunTip(tip);
        return;
    }
    // Set only after the checks have passed, so a refused tap does not block the next one. Either
    // reply clears it.
    m_busy = true;
    Show_Loading::FunShow(Adding);
    new Net_MC_CustomExam(FunRule(), [this] { FunPreviewLoaded(); }, [this] { FunPreviewFailed(); }, this);
}

void Face_MC_AddCustom::FunPreviewLoaded()
{
    m_busy = false;
    Show_Loading::FunRemove();
    // The reply is read from Var_MathCount rather than passed in. A count of 10 with 7 problems
    // held gives 7, and a negative count gives 0.
    const int count = std::clamp<qsizetype>(V::MC_Exam_Num, 0, V::MC_Exam_Problem.size());
    DisplayObject *panel = previewPanel();
    if (count == 0 || !panel) {
        FunTip(NoProblems);
        return;
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_ExamExample.txt_Exam")),
                     FunPreviewText(V::MC_Exam_Problem.mid(0, count)));
    panel->setVisible(true);
    holdBackKey([this] { FunClosePreview(); });
}

void Face_MC_AddCustom::FunPreviewFailed()
{
    m_busy = false;
    Show_Loading::FunRemove();
    FunTip(NoProblems);
}

// Serves the No button, the back key and FunSave() alike. The choices are left alone, so they can
// be changed and previewed again.
void Face_MC_AddCustom::FunClosePreview()
{
    if (DisplayObject *panel = previewPanel())
        panel->setVisible(false);
    FunRegisterExitKey();
}

void Face_MC_AddCustom::FunSave()
{
    if (m_busy)
        return;
    // Closing the preview returns the back key to the exit handler, which m_busy then holds off
    // until the reply.
    FunClosePreview();
    m_busy = true;
    Show_Loading::FunShow(Adding);
    // No context: a drill the service has stored is kept in Var_MathCount
    // even if the screen has gone meanwhile.
    const QPointer<Face_MC_AddCustom> self(this);
    new Net_MC_AddCustom(
        str_AddCustom_Name, FunRule(),
        [self] {
            // The overlay is not owned by this screen, so it has to go even when self is null.
            Show_Loading::FunRemove();
            if (self)
                self->FunSaved();
        },
        [self] {
            Show_Loading::FunRemove();
            if (self)
                self->FunSaveFailed();
        });
}

void Face_MC_AddCustom::FunSaved()
{
    m_busy = false;
    V::MC_NowOpen = -1;
    new Net_MC_ChangeOpen;
    // The object can outlive its screen after FunRemove(). The stored drill still counts then, but
    // no exit is reported for a screen already taken down.
    if (sprite_AddCustom)
        dispatchEvent(FaceEvent::FunExit);
}

// Name and choices stay on the screen, so another tap on the add button runs the checks and the
// preview again.
void Face_MC_AddCustom::FunSaveFailed()
{
    m_busy = false;
    FunTip(QStringLiteral("添加练习失败"));
}
