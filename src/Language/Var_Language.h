#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// The state a Chinese drill run works from. Hosts write it before they build
// the drill runner; the drills only read it. Never cleared: each run
// overwrites what it needs.
//
// A drill item is one index below L_Exam_Num across the eight L_Exam_
// arrays. The arrays are overwritten in place and never shrunk, so entries
// at or beyond L_Exam_Num may hold an earlier run's items and are not read.
// Values keep the reply's text; numeric ones ("1") compare by value.
class Var_Language
{
public:
    Var_Language() = delete;

    // Exercise type of the run (the code table below).
    static int L_DoType;
    // Poem mode of a type-2 run: 1 recitation, 2 knowledge, 3 writing.
    // Only written, and only read, when L_DoType is 2.
    static int L_ShiCi_DoType;
    // Answer modes, 0 choose among options, 1 write by hand: the homophone
    // drill's, and the words drill's for types 7 and 9 alike.
    static int L_TongYin_DoType;
    static int L_CiYu_DoType;
    // Exercise type of the custom-item editor to open.
    static int L_AddType;

    // Drill items of the run
    static int L_Exam_Num;
    static QStringList L_Exam_Id;     // topicid
    static QStringList L_Exam_Word;   // word
    static QStringList L_Exam_Words;  // ciyu
    static QStringList L_Exam_Pinyin; // pinyin
    static QStringList L_Exam_Sys;    // sys, handed back with the result
    static QStringList L_Exam_Pass;   // selpass before the run: 1 passed, 0 not
    // The non-empty ones of option1, option2, option3, in that order.
    static QList<QStringList> L_Exam_Options;
    static QList<int> L_Exam_Options_Num;

    // The drill a run opens.
    enum class Drill {
        None, // no template in this version
        TongYin,
        DuoYin,
        ShiCiRecitei,
        ShiCiWrite,
        ChengYu,
        FanYi,
        JinYi,
        CiYu,
    };

    // Fills the run from the `item` elements of a drill items reply, in
    // reply order, and sets the exercise type (and the poem mode when the
    // type is 2).
    static void FunFillExam(const QList<QDomElement> &items, int doType, int shiCiDoType);

    // The drill of an exercise type; for type 2 the poem mode decides.
    static Drill FunDrill(int doType, int shiCiDoType);
    static bool FunHasDrill(int doType);
    // Recitation for mode 1, poem writing for every other mode.
    static Drill FunShiCiDrill(int shiCiDoType);
    // Title of the type's drill; empty for a type without a drill.
    static QString FunDrillTitle(int doType);
    // Whether pupils may make their own items of this type.
    static bool FunHasCustomItems(int doType);
    // "背诵", "知识点", "默写"; empty for any other mode.
    static QString FunShiCiName(int shiCiDoType);

    // Shown by the runner for a type without a drill.
    static constexpr const char *NoTemplateTips = "当前版本没有相应模板，请更新程序。";
    // Shown by a drill whose run has no items.
    static constexpr const char *NoItemTips = "没有可以做的题目，点击确定退出。";
    // Title of every report card.
    static constexpr const char *ReportTitle = "成绩单";
};
