/*
 * Turns a finished practice run into the rows and figures of its report card. FunShow works once
 * per object: FunAssStart copies the record and derives the arr_Show_* lists in row order, and the
 * summary, the rows and the list's dragging are then built from those lists. Tapping a row changes
 * only its entry in arr_Show_Type, from which FunCount derives the pass, wrong and percent figures
 * again. The static methods hold the ordering, text and size rules and touch no state of the card.
 */
#include "MathCount/Face/Face_MC_Answer_Over.h"

#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"

#include <QtGlobal>

#include <algorithm>
#include <numeric>

namespace {
const QString DetailList = QStringLiteral("mc_More.mc_Show");
const QString DetailMask = QStringLiteral("mc_More.mc_Mask");
const QString AnswerMark = QStringLiteral("?");
const QString Blanks = QStringLiteral("      ");
}

Face_MC_Answer_Over::Face_MC_Answer_Over(DisplayObject *parent)
    : ResultPagesScreen(parent)
{
}

// Sorts problem numbers rather than the data, so one order can be applied to every list of the
// record. With results {1, 2, 1, 0} and times {3000, 1000, 5000, 4000} the order is 3, 1, 2, 0. A
// problem without a result reads as 0 and so sorts among the wrong ones.
QList<int> Face_MC_Answer_Over::FunOrderRows(const QList<int> &results, const QList<int> &times, int count)
{
    QList<int> order(std::max(count, 0));
    std::iota(order.begin(), order.end(), 0);
    const auto wrong = [&](int i) { return results.value(i) != RightMark; };
    // The sort has to be stable: the comparison calls equal times equal, and only stability keeps
    // those in problem order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (wrong(a) != wrong(b))
            return wrong(a);
        return times.value(a) > times.value(b);
    });
    return order;
}

int Face_MC_Answer_Over::FunCorrectRate(int right, int count)
{
    if (count <= 0)
        return 0;
    // The 100LL widens the product before the division. 2 right of 3 gives 200 / 3, cut to 66.
    return int(100LL * right / count);
}

// Only the first "?" is replaced. The wrong answer "5" to "3+?=8" gives "3+", six blanks, then
// "=8(5)".
QString Face_MC_Answer_Over::FunDetailText(const QString &problem, const QString &answer, bool wrong)
{
    QString text = problem;
    const qsizetype at = text.indexOf(AnswerMark);
    if (at >= 0)
        text.replace(at, AnswerMark.size(), Blanks);
    if (wrong)
        text += QLatin1Char('(') + answer + QLatin1Char(')');
    return text;
}

QString Face_MC_Answer_Over::FunTextBeforeAnswer(const QString &problem)
{
    const qsizetype at = problem.indexOf(AnswerMark);
    return at >= 0 ? problem.left(at) : problem;
}

QString Face_MC_Answer_Over::FunTimeText(int milliseconds)
{
    // Whole milliseconds, so the shortest form has at most three decimals;
    // counted in integers to keep binary fractions out of the text.
    const qint64 ms = milliseconds;
    // Negated as 64 bits, because the lowest int has no positive counterpart in 32.
    const qint64 magnitude = ms < 0 ? -ms : ms;
    QString text = (ms < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 1000);
    qint64 fraction = magnitude % 1000;
    if (fraction != 0) {
        // Padding to three digits comes before the zeros are cut: 3050 leaves 50, which becomes
        // "050", then "05", and reads "3.05s". Without the padding it would read "3.5s". The loop
        // ends because the fraction is not zero.
        QString digits = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return text + QLatin1Char('s');
}

// With times from 2000 to 6000 and a base of 250, a time of 3000 gives 250 + 1000 x 160 / 4000 =
// 290. The shortest time gets the base itself and the longest the base plus 160.
double Face_MC_Answer_Over::FunTimeWidth(double base, int t, int min, int max)
{
    if (max <= min)
        return base;
    // In doubles: a product of milliseconds and the span may pass int.
    return base + (double(t) - min) * TimeSpan / (double(max) - min);
}

// A text 180 wide just fits a field of 200 and stays at 32; one 300 wide gives 32 x 200 / 320 =
// 20.
int Face_MC_Answer_Over::FunFitSize(double textWidth, double fieldWidth)
{
    if (textWidth + 20 <= fieldWidth)
        return TextSize;
    return int(TextSize * fieldWidth / (textWidth + 20));
}

void Face_MC_Answer_Over::FunShow(const MathAnswerOverData &data)
{
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildScreen(QStringLiteral("mc_Answer_Over"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    // Nothing leaves the card but its OK button.
    holdBackKey([] {});

    // Comes before the texts, the rows and the list's height, which all read the members filled
    // here.
    FunAssStart(data);
    FunShowFaceLayout();
    showTopBar({QStringLiteral("成绩单"), TopBarOptions::NoLeftButton, QString()});
    FunShowText();
    FunShowAnswerSituation();
    if (DisplayObject *list = part(DetailList))
        move_Detail = Ass_Move::FunVerticalList(list, screen(), list->pos(), ItemHeight * int_Show_Num,
                                                std::max(0.0, num_Show_Height - DetailMaskFromBottom), this);
    FunWireButtons();
}

void Face_MC_Answer_Over::FunAssStart(const MathAnswerOverData &data)
{
    num_Show_Height = data.showheight;
    int_Exam_Num = std::max(data.examnum, 0);
    int_User_Time = data.usetime;
    arr_Exam_Id = data.examid;
    arr_Exam_Problem = data.examproblem;
    arr_Exam_Answer = data.examanswer;
    arr_Exam_AnswerPicture = data.examanswerpicture;
    arr_Exam_Result = data.examresult;
    arr_Exam_AnswerTime = data.examanswertime;

    int_Max_Use_Time = 0;
    int_Min_Use_Time = 0;
    // Both extremes start from the first problem; a minimum started at 0 would stay there and
    // distort the bar lengths. A missing time counts as 0.
    for (int i = 0; i < int_Exam_Num; ++i) {
        const int t = arr_Exam_AnswerTime.value(i);
        int_Max_Use_Time = i == 0 ? t : std::max(int_Max_Use_Time, t);
        int_Min_Use_Time = i == 0 ? t : std::min(int_Min_Use_Time, t);
    }

    // Lists shorter than the problem count are read with value(), so a gap gives a default entry
    // and the row lists stay equally long.
    for (const int i : FunOrderRows(arr_Exam_Result, arr_Exam_AnswerTime, int_Exam_Num)) {
        const bool right = arr_Exam_Result.value(i) == RightMark;
        const int t = arr_Exam_AnswerTime.value(i);
        arr_Show_Id.append(arr_Exam_Id.value(i));
        arr_Show_Problem.append(arr_Exam_Problem.value(i));
        arr_Show_AnswerPicture.append(arr_Exam_AnswerPicture.value(i));
        arr_Show_Detail.append(FunDetailText(arr_Exam_Problem.value(i), arr_Exam_Answer.value(i), !right));
        // Every mark but 1 becomes WrongMark here, so an unjudged problem is shown and counted as
        // wrong and a tap has just two states to switch between.
        arr_Show_Type.append(right ? RightMark : WrongMark);
        arr_Show_UseTime.append(t);
        arr_Show_Time.append(t / 1000.0);
    }
    int_Show_Num = int(arr_Show_Id.size());
    FunCount();
}

void Face_MC_Answer_Over::FunCount()
{
    // Counts the rows' current marks, not arr_Exam_Result, so that the pupil's corrections reach
    // the summary.
    int_Pass_Num = int(std::count(arr_Show_Type.cbegin(), arr_Show_Type.cend(), RightMark));
    int_Wrong_Num = int_Show_Num - int_Pass_Num;
    num_Correct_Rate = FunCorrectRate(int_Pass_Num, int_Exam_Num);
}

void Face_MC_Answer_Over::FunShowFaceLayout()
{
    FunLayPages(num_Show_Height, ReturnButtonFromBottom, DetailMaskFromBottom);
}

void Face_MC_Answer_Over::FunShowText()
{
    FunShowFigures(QString::number(num_Correct_Rate) + QLatin1Char('%'), std::max(int_User_Time, 0) / 1000,
                   int_Pass_Num, int_Wrong_Num);
}

void Face_MC_Answer_Over::FunShowAnswerSituation()
{
    DisplayObject *list = part(DetailList);
    if (!list)
        return;
    for (int i = 0; i < int_Show_Num; ++i) {
        DisplayObject *item = SymbolLibrary::instance().create(QStringLiteral("mc_Answer_Over_Item"));
        item->setPos(0, ItemHeight * i);
        list->addChild(item);
        arr_Show_Movie.append(item);
        FunShowItem(item, i);
    }
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(ItemHeight * int_Show_Num);
    list->setMask(part(DetailMask));
}

void Face_MC_Answer_Over::FunShowItem(DisplayObject *item, int index)
{
    // The whole row is the target of the tap that turns its mark.
    item->setMouseChildren(false);
    // Held weakly, since the handlers below may outlast the clip they show and hide.
    const QPointer<DisplayObject> press = item->childByName(QStringLiteral("mc_Press"));
    const auto showPressed = [press](bool on) {
        if (press)
            press->setVisible(on);
    };
    item->addEventListener(EventType::PressStart, [showPressed](Event &) { showPressed(true); }, this);
    item->addEventListener(EventType::PressEnd, [showPressed](Event &) { showPressed(false); }, this);
    item->addEventListener(EventType::Click, [this, index](Event &) { ExamItemBtn(index); }, this);

    const int t = arr_Show_UseTime.value(index);
    // Both widths grow by the same amount, so the text field stays 50 narrower than the bar for
    // any time.
    const double barWidth = FunTimeWidth(BarWidth, t, int_Min_Use_Time, int_Max_Use_Time);
    const double fieldWidth = FunTimeWidth(ProblemWidth, t, int_Min_Use_Time, int_Max_Use_Time);

    DisplayObject *bar = item->childByName(QStringLiteral("mc_Back"));
    DisplayObject *barMask = item->childByName(QStringLiteral("mc_Mask"));
    if (bar && barMask) {
        bar->setWidth(barWidth);
        barMask->setWidth(barWidth);
        bar->setMask(barMask);
    }
    FunShowMark(index);
    if (auto *label = item->childByName(QStringLiteral("mc_Time"))) {
        label->setX((bar ? bar->x() : 0) + barWidth + TimeGap);
        Ass_Text::FunAss(label->child<TextField>(QStringLiteral("txt_Time")), FunTimeText(t));
    }

    FunLayProblem(item, arr_Show_Detail.value(index), arr_Show_Problem.value(index),
                  arr_Show_AnswerPicture.value(index), fieldWidth);
}

void Face_MC_Answer_Over::FunLayProblem(DisplayObject *item, const QString &text, const QString &problem,
                                        const QImage &picture, double fieldWidth)
{
    auto *field = item->child<TextField>(QStringLiteral("txt_Problem"));
    if (!field)
        return;
    // The text is measured at full size to choose the font size, then measured again at that size
    // for the height, which centres the field in the row.
    const int size = FunFitSize(Ass_Text::FunAssTextWidth(text, TextSize), fieldWidth);
    const double textHeight = Ass_Text::FunAssTextHeight(text, size, fieldWidth);
    field->setFontSize(size);
    field->setFieldSize(fieldWidth, textHeight);
    field->setY((ItemHeight - textHeight) / 2);
    Ass_Text::FunAss(field, text);

    DisplayObject *slot = item->childByName(QStringLiteral("mc_Answer"));
    if (!slot)
        return;
    const double scale = size / double(TextSize);
    slot->setScaleX(scale);
    slot->setScaleY(scale);
    // The picture's place is the width of the text before the "?" at the fitted size, so it
    // follows the blanks when the text shrinks.
    slot->setPos(field->x() + Ass_Text::FunAssTextWidth(FunTextBeforeAnswer(problem), size), field->y());
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    auto *bitmap = new Bitmap(picture);
    // The smaller ratio keeps the whole picture inside 60 by 40: one of 300 by 100 is scaled by
    // 0.2 to 60 by 20 and moved down by 10 to centre it.
    const double fit = std::min(AnswerWidth / picture.width(), AnswerHeight / picture.height());
    bitmap->setScaleXY(fit);
    bitmap->setPos((AnswerWidth - picture.width() * fit) / 2, (AnswerHeight - picture.height() * fit) / 2);
    slot->addChild(bitmap);
}

void Face_MC_Answer_Over::FunShowMark(int index)
{
    DisplayObject *item = arr_Show_Movie.value(index);
    if (auto *hook = item ? item->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr)
        hook->gotoAndStop(arr_Show_Type.value(index) == RightMark ? 1 : 2);
}

void Face_MC_Answer_Over::ExamItemBtn(int index)
{
    if (index < 0 || index >= int_Show_Num)
        return;
    // arr_Exam_Result keeps the mark from the record; only the row's own mark turns.
    arr_Show_Type[index] = arr_Show_Type.at(index) == RightMark ? WrongMark : RightMark;
    // The summary is counted again on the way back from the details.
    FunShowMark(index);
}

void Face_MC_Answer_Over::YesBtn()
{
    dispatchEvent(FaceEvent::FunUpData);
    // The owner may have taken the card down on the first event.
    if (m_removed)
        return;
    dispatchEvent(FaceEvent::FunExit);
}

void Face_MC_Answer_Over::ReturnMoreBtn()
{
    FunShowPages(false);
    // The recount has to precede FunShowText, which prints the stored figures.
    FunCount();
    FunShowText();
}

void Face_MC_Answer_Over::FunRemove()
{
    if (m_removed)
        return;
    // Set before anything is taken down, so a repeated call does nothing, YesBtn can tell that the
    // card is gone, and FunShow cannot build it again.
    m_removed = true;
    FunUnwireButtons();
    ViewKit::FunTakeDownAll(arr_Show_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}
