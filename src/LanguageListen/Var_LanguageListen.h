#pragma once

#include "LanguageListen/DictationListRecord.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// State of the dictation area for the signed-in user and the chosen book.
// Lists are parallel arrays with a count; a reload overwrites them from index
// 0 without shortening them, so entries behind the count are left over and
// never read. Every pass and total count is the one of the current mode
// LL_StudyDetail; a unit's counts are the sums of its lessons'.
class Var_LanguageListen
{
public:
    Var_LanguageListen() = delete;

    // LL_NowShow_Y when no list position is saved.
    static constexpr double NoShowY = 10000;

    // The home page's screen opener; the hub's back calls it.
    static NextFaceCallback fun_Exit_Face;

    // Settings: 1 on, 0 off.
    static int LL_HasPlay_Sound;
    static int LL_HasShow_Pinyin;
    static int LL_HasShow_Pass; // the wrong-word book shows passed words too
    static int LL_BookId;
    static int LL_StudyDetail;  // 1 character mode, 2 phrase mode
    static int LL_NowOpen;      // -2 none, -1 the custom lists, n unit n
    static double LL_NowShow_Y;

    // The books of the chooser.
    static int LL_Book_Num;
    static QList<int> LL_Book_Id;
    static QStringList LL_Book_Name;
    static QList<int> LL_Book_Sys;
    static QList<int> LL_Book_HasClass;  // 1 in the class section, 0 and 2 in the main one
    static QList<int> LL_Book_HasChoose; // 1 the chosen book
    // The chosen book's index, -1 none (the hub then opens the chooser).
    static int LL_NowChoose_Book;

    static int LL_Wrong_PassNum;
    static int LL_Wrong_TotalNum;

    // Units of the chosen book; the lesson arrays hold one list per unit.
    static int LL_Unit_Num;
    static QList<int> LL_Unit_Id;
    static QStringList LL_Unit_Name;
    static QList<int> LL_Unit_PassNum;
    static QList<int> LL_Unit_TotalNum;
    static QList<int> LL_Unit_CourseNum;
    static QList<QList<int>> LL_Unit_CourseId;
    static QList<QStringList> LL_Unit_CourseName;
    static QList<QList<int>> LL_Unit_CoursePassNum;
    static QList<QList<int>> LL_Unit_CourseTotalNum;
    // A lesson's words, null until downloaded, with their LoadState.
    static QList<QList<std::shared_ptr<DictationListRecord>>> LL_Unit_CourseData;
    static QList<QList<int>> LL_Unit_CourseLoader;

    // Custom word lists, newest first.
    static int LL_Custom_Num;
    static QList<int> LL_Custom_Id;
    static QStringList LL_Custom_Name;
    static QList<int> LL_Custom_PassNum;
    static QList<int> LL_Custom_TotalNum;
    static QList<std::shared_ptr<DictationListRecord>> LL_Custom_Data;
    static QList<int> LL_Custom_Loader;

    // The wrong-word book of the chosen book; new words go in front. No
    // recordings are held for it.
    static int LL_WrongExam_Num;
    static QList<int> LL_WrongExam_Id;
    static QList<int> LL_WrongExam_Sys;
    static QStringList LL_WrongExam_Word;
    static QStringList LL_WrongExam_Words;
    static QStringList LL_WrongExam_Pinyin;
    static QStringList LL_WrongExam_Pinyin_Other;
    static QList<int> LL_WrongExam_Pass;
    static QList<QList<int>> LL_WrongExam_PassResult;

    // The run set: the items of the run under way, replaced for every run.
    static int LL_Exam_Num;
    static QList<int> LL_Exam_Id;
    static QList<int> LL_Exam_Sys;
    static QStringList LL_Exam_Word;
    static QStringList LL_Exam_Words;
    static QStringList LL_Exam_Pinyin;
    static QStringList LL_Exam_Pinyin_Other;
    static QList<int> LL_Exam_Pass;
    static QList<QList<int>> LL_Exam_PassResult;
    static QList<std::shared_ptr<Sound>> LL_Exam_WordSound;
    static QList<int> LL_Exam_WordSound_Success;
    static QList<std::shared_ptr<Sound>> LL_Exam_WordsSound;
    static QList<int> LL_Exam_WordsSound_Success;

    // Navigation. The list a run or the add-words screen came from and
    // returns to: 1 the lesson list, 2 the custom word list.
    static int LL_ShowStart_Type;
    static int LL_ShowUnit;   // the open lesson's unit, or the unit under review
    static int LL_ShowCourse; // the open lesson within LL_ShowUnit
    static int LL_ShowCustom; // the open custom word list

    // A lesson's record, null when not downloaded or out of range.
    static std::shared_ptr<DictationListRecord> courseData(int unit, int course);
    // Whether the lesson exists in the model now.
    static bool hasCourse(int unit, int course);
    // The chosen book's sys; false, leaving *sys alone, when no book is chosen.
    static bool chosenBookSys(int *sys);
    // Where the custom word list of that book and id stands now, -1 when it
    // is gone or another book is chosen. Creating or deleting a list shifts
    // the others, so a request that outlives the tap finds its list by id.
    static int customIndexOf(int bookId, int customId);
};
