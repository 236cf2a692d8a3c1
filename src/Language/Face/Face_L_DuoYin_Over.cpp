/*
 * Turns the answers handed over by a drill into the rows, totals and upload of a report card.
 * FunAssStart picks and orders the entries worth listing and fills the parallel arr_ lists;
 * FunShowItem reads those lists by row index, and FunUpData builds the record from them. The lists
 * share one index, so an entry goes into all of them or into none.
 */
#include "Language/Face/Face_L_DuoYin_Over.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 240;
constexpr int AnsweredWrong = 2;
constexpr int RightAtOnce = 1;
}

Face_L_DuoYin_Over::Face_L_DuoYin_Over(DisplayObject *parent)
    : ReportCard(parent, QStringLiteral("language_DuoYin_Over"), DetailMaskFromBottom,
                 QStringLiteral("language_DuoYin_Over_Item"))
{
}

void Face_L_DuoYin_Over::FunShow(const DuoYinOverData &data)
{
    // FunAssStart is given only an AnswerOverData and reads words and verdicts from m_data, so
    // m_data has to be filled before it runs.
    FunShowKept(m_data, data);
}

void Face_L_DuoYin_Over::FunAssStart(const AnswerOverData &data)
{
    const DuoYinOverData &own = m_data;
    int_User_Time = data.usertime;
    int done = 0;
    int wrong = 0;
    const auto list = [&](int i) {
        arr_Exam_Id.append(data.examid.value(i));
        arr_Exam_Sys.append(data.examsys.value(i));
        arr_Exam_Word.append(own.examword.value(i));
        arr_Exam_Words.append(own.examwords.value(i));
        arr_Exam_Pinyin.append(own.exampinyin.value(i));
        arr_Exam_SelectPass.append(own.examselectpass.value(i));
        arr_Exam_User_Result.append(own.examuserresult.value(i));
        arr_Exam_User_DoNum.append(own.examuserdonum.value(i));
        arr_Exam_User_WrongNum.append(own.examuserwrongnum.value(i));
        done += own.examuserdonum.value(i);
    };
    const int entries = std::max(data.examnum, 0);
    // Wrong ones first, whatever their answer count; never answered ones not at all.
    for (int i = 0; i < entries; ++i) {
        // Two passes over the same entries make the order: results 1, 0, 2, 1 are listed as
        // entries 2, 0, 3, and entry 1 is left out.
        if (own.examuserresult.value(i) == AnsweredWrong) {
            list(i);
            wrong += own.examuserwrongnum.value(i);
        }
    }
    for (int i = 0; i < entries; ++i) {
        if (own.examuserresult.value(i) == RightAtOnce)
            list(i);
    }
    int_Exam_Num = int(arr_Exam_Id.size());
    FunSetTotals(done, wrong);
}

void Face_L_DuoYin_Over::FunShowItem(DisplayObject *item, int index)
{
    if (auto *words = item->child<TextField>(QStringLiteral("txt_Words"))) {
        const QString text = arr_Exam_Words.value(index);
        const QString target = arr_Exam_Word.value(index);
        Ass_Text::FunAss(words, text);
        const SymbolLibrary &library = SymbolLibrary::instance();
        // Character by character: every one equal to the target is picked out.
        int at = 0;
        // Steps by code point, while at counts QString units: a character outside the basic plane
        // is two units long, so at moves on by 2 and the later colours stay on their characters.
        for (char32_t code : text.toUcs4()) {
            const QString character = QString::fromUcs4(&code, 1);
            words->setRangeColor(at, int(character.size()),
                                 library.color(character == target ? QStringLiteral("targetInk")
                                                                   : QStringLiteral("wordInk")));
            at += int(character.size());
        }
    }
    Ass_Text::FunAss(item->child<TextField>(QStringLiteral("txt_Pinyin")), arr_Exam_Pinyin.value(index));
    // The stored result is also the frame number; a listed row holds only 1 or 2.
    if (auto *result = item->child<MovieClip>(QStringLiteral("mc_Result")))
        result->gotoAndStop(arr_Exam_User_Result.value(index));
}

bool Face_L_DuoYin_Over::FunSendAtShow() const
{
    return true;
}

void Face_L_DuoYin_Over::FunSendRecord()
{
    FunUpData();
}

void Face_L_DuoYin_Over::FunUpData()
{
    auto record = FunNewRecord(arr_Exam_User_DoNum, arr_Exam_User_WrongNum, arr_Exam_SelectPass);
    FunDispatchRecord(std::move(record));
}
