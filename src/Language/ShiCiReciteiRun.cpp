/*
 * Keeps the tables of a recitation run, one entry per item, and moves them from step to step.
 * reset sizes the tables, next picks an item and show opens its judgement; exactMatch, judged,
 * reveal, turnVerdict, practice and nextButton then record what happened. The pass state belongs
 * to the current round and can change repeatedly, while the result and the two pass flags are
 * fixed by the first outcome.
 */
#include "Language/ShiCiReciteiRun.h"

#include "Language/Face/DrillView.h"
#include "Language/ShiCiPoem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

std::optional<QString> ShiCiReciteiRun::FunReadRecognized(const QByteArray &reply)
{
    // Checked before parsing, so an oversized reply costs no parse.
    if (reply.size() > MaxReplyBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue result = document.object().value(QStringLiteral("result"));
    if (!result.isArray() || result.toArray().isEmpty())
        return std::nullopt;
    const QJsonValue first = result.toArray().first();
    if (!first.isString())
        return std::nullopt;
    return ShiCiPoem::FunStripPunctuation(first.toString());
}

int ShiCiReciteiRun::FunLevelFrame(int level)
{
    // Three levels share a frame, and the clamp holds the result to 1 to 7: level 0 gives 1, level
    // 10 gives 4, and 18 or more gives 7.
    return std::clamp(level / 3 + 1, 1, 7);
}

void ShiCiReciteiRun::reset(const QStringList &lines, const QList<int> &optionsNum, const QList<int> &loadedPass)
{
    const int n = int(lines.size());
    int_Now_Exam_Num = 0;
    boo_JugeRecitei_Result = false;
    arr_Recitei_Result.clear();
    arr_Exam_Word = lines;
    arr_Exam_Options_Num.clear();
    arr_Exam_SelectPass.clear();
    arr_Exam_WritePass.clear();
    arr_Exam_User_Answer.clear();
    for (int i = 0; i < n; ++i) {
        // value() gives 0 past the end, so a short list makes the remaining items recitation items
        // with both pass flags at 0.
        const int options = optionsNum.value(i);
        arr_Exam_Options_Num.append(options);
        arr_Exam_SelectPass.append(loadedPass.value(i));
        arr_Exam_WritePass.append(loadedPass.value(i));
        arr_Exam_User_Answer.append(options == 0 ? QList<int>(DrillView::FunCharacters(lines.at(i)).size(), MarkNone)
                                                 : QList<int>());
    }
    arr_Exam_User_Pass = QList<int>(n, Open);
    arr_Exam_User_Result = QList<int>(n, ResultNone);
    arr_Exam_User_DoNum = QList<int>(n, 0);
    arr_Exam_User_WrongNum = QList<int>(n, 0);
}

int ShiCiReciteiRun::unpassed() const
{
    // Counts open and failed items alike, since both are asked again.
    return int(std::count_if(arr_Exam_User_Pass.cbegin(), arr_Exam_User_Pass.cend(),
                             [](int pass) { return pass != Passed; }));
}

int ShiCiReciteiRun::lineLength() const
{
    return valid() ? int(DrillView::FunCharacters(arr_Exam_Word.at(int_Now_Exam_Num)).size()) : 0;
}

void ShiCiReciteiRun::show()
{
    boo_JugeRecitei_Result = true;
    // Sizes the marks to the line. judged writes only into existing entries, so show has to run
    // before it.
    arr_Recitei_Result = QList<int>(lineLength(), MarkNone);
}

bool ShiCiReciteiRun::next()
{
    if (unpassed() == 0)
        return false;
    const int n = count();
    // Past the last item a new round starts at the first.
    int at = int_Now_Exam_Num + 1;
    if (at < 0 || at >= n)
        at = 0;
    // Ends because unpassed() found at least one item. With three items, the last one current and
    // failed and the first passed, the search starts at 0, skips it and stops at 1 if that is
    // open. A sole unpassed item comes up again itself.
    while (arr_Exam_User_Pass.at(at) == Passed)
        at = (at + 1) % n;
    int_Now_Exam_Num = at;
    return true;
}

void ShiCiReciteiRun::exactMatch()
{
    if (!valid())
        return;
    arr_Recitei_Result = QList<int>(lineLength(), MarkRight);
    rightOutcome();
}

bool ShiCiReciteiRun::judged(const QList<bool> &right)
{
    if (!valid())
        return false;
    bool wrong = false;
    // Bounded by the shorter list; characters without a verdict keep the mark they had.
    const int covered = std::min(int(right.size()), int(arr_Recitei_Result.size()));
    for (int k = 0; k < covered; ++k) {
        arr_Recitei_Result[k] = right.at(k) ? MarkRight : MarkWrong;
        wrong = wrong || !right.at(k);
    }
    if (!wrong) {
        rightOutcome();
        return true;
    }
    if (arr_Exam_Options_Num.at(int_Now_Exam_Num) == 0)
        arr_Exam_User_Answer[int_Now_Exam_Num] = arr_Recitei_Result;
    // A wrong judgement sets neither the counts nor the first outcome. That is left to nextButton
    // or practice, so the pupil can still turn the verdict first.
    pass() = Failed;
    boo_JugeRecitei_Result = false;
    return false;
}

void ShiCiReciteiRun::reveal()
{
    if (!valid())
        return;
    // Marks are overwritten only while judging is on. After a wrong judgement the flag is already
    // off, and the right and wrong marks stay.
    if (boo_JugeRecitei_Result) {
        arr_Recitei_Result.fill(MarkShown);
        if (arr_Exam_Options_Num.at(int_Now_Exam_Num) == 0)
            arr_Exam_User_Answer[int_Now_Exam_Num].fill(MarkShown);
    }
    boo_JugeRecitei_Result = false;
    pass() = Failed;
}

int ShiCiReciteiRun::turnVerdict()
{
    if (!valid())
        return Open;
    // An open item has no verdict to turn and stays open. The judging flag moves with the state
    // because nextButton needs both to accept a first outcome as right.
    if (pass() == Passed) {
        boo_JugeRecitei_Result = false;
        pass() = Failed;
    } else if (pass() == Failed) {
        boo_JugeRecitei_Result = true;
        pass() = Passed;
    }
    return pass();
}

void ShiCiReciteiRun::nextButton()
{
    if (!valid())
        return;
    const int i = int_Now_Exam_Num;
    // Has to read the state before the item is left. An item turned to right gets ResultRight
    // here; one that failed or was revealed gets ResultWrong and also raises the wrong count
    // below.
    if (arr_Exam_User_Result.at(i) == ResultNone)
        firstOutcome(boo_JugeRecitei_Result && pass() == Passed ? ResultRight : ResultWrong);
    ++arr_Exam_User_DoNum[i];
    if (pass() == Failed)
        ++arr_Exam_User_WrongNum[i];
}

void ShiCiReciteiRun::practice()
{
    if (valid())
        wrongOutcome();
}

void ShiCiReciteiRun::rightOutcome()
{
    const int i = int_Now_Exam_Num;
    // Only the first outcome stores result and marks. An item failed in round one and recited
    // correctly in round two becomes Passed, but keeps ResultWrong and its earlier marks.
    if (arr_Exam_User_Result.at(i) == ResultNone) {
        firstOutcome(ResultRight);
        if (arr_Exam_Options_Num.at(i) == 0)
            arr_Exam_User_Answer[i] = arr_Recitei_Result;
    }
    pass() = Passed;
    ++arr_Exam_User_DoNum[i];
}

void ShiCiReciteiRun::wrongOutcome()
{
    const int i = int_Now_Exam_Num;
    if (arr_Exam_User_Result.at(i) == ResultNone)
        firstOutcome(ResultWrong);
    ++arr_Exam_User_DoNum[i];
    ++arr_Exam_User_WrongNum[i];
}

void ShiCiReciteiRun::firstOutcome(int result)
{
    const int i = int_Now_Exam_Num;
    arr_Exam_User_Result[i] = result;
    // The result uses 2 for wrong while the flags use 0, hence the mapping.
    arr_Exam_SelectPass[i] = result == ResultRight ? 1 : 0;
    arr_Exam_WritePass[i] = arr_Exam_SelectPass[i];
}
