#pragma once

#include "Public/Var/Var_Basic.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Sound; // a loaded recording

// Subjects of photographed questions (wire `course`).
namespace WK_Subject {
enum : int { None = 0, Language = 1, Math = 2, English = 3, Other = 4 };
constexpr int Count = 4;
// "语文", "数学", "英语", "其他"; empty for none.
QString name(int subject);
} // namespace WK_Subject

// One fetched batch of a one-key entry. A subject's batch fills the
// question keys, an exercise's the drill keys; examnum, examid and exampass
// are both's.
struct KeyExamData
{
    int examnum = 0;
    QList<int> examid;
    QList<int> exampass;
    // Photographed questions
    QList<QImage> exampicture;
    QList<std::shared_ptr<Sound>> examsound;
    QList<int> examsoundsuccess; // 1 loaded, 2 none or failed
    QStringList examgestures;
    QList<int> examquestiontype;
    QList<int> examanswer;
    QStringList examexplain;
    // Drill items of a wrong-item exercise
    QStringList examword;
    QStringList examwords;
    QStringList exampinyin;
    QList<int> examsys;
    QList<int> examoptionsnum;
    QList<QStringList> examoptions;
};

// One subject's cache of printable questions; the six arrays are parallel,
// valid below Exam_Num.
struct PrintCache
{
    int LoaderPage = 0; // next page, from 0
    int LoaderOver = 0; // 1 while more pages can be fetched
    QString StartDate;
    QString OverDate;
    int TotalNum = 0;
    int Exam_Num = 0;
    QList<int> Exam_Id;
    QStringList Exam_Date;
    QList<QImage> Exam_Thumbnail;
    QList<QImage> Exam_Picture;
    QList<int> Exam_PictureLoader; // 0 not loaded, 2 loaded
    QStringList Exam_PictureAddress;

    // Emptied for a new load; LoaderOver stays.
    void clear();
};

// State of the wrong-question book, in memory for the whole run and made
// valid for the signed-in user by Var_Net::Net_WK_Detail_Success. Parallel
// arrays are valid below their count; entries beyond it may be stale.
class Var_DivozOdedur
{
public:
    Var_DivozOdedur() = delete;

    // Exit, flags and the current choice
    static NextFaceCallback fun_Exit_Face;
    static constexpr double ListTopY = 1000; // WK_Show_Y for the list's top
    static double WK_Show_Y;
    static int WK_DoPassExam;           // 1 passed ones included (wire getpass)
    static int WK_HandlePat_ScreenType; // 0 portrait, 1 landscape (wire screen)
    static int WK_Pat_ShowSubject;      // WK_Subject of the redo batch
    static int WK_Exercise_NowShow;     // wrong-item exercise being run

    // Counts of photographed questions
    static int WK_UnHandlePat_TotalNum;
    static int WK_LanguagePat_TotalNum;
    static int WK_MathPat_TotalNum;
    static int WK_EnglishPat_TotalNum;
    static int WK_OtherPat_TotalNum;
    static int WK_LanguagePat_PassNum;
    static int WK_MathPat_PassNum;
    static int WK_EnglishPat_PassNum;
    static int WK_OtherPat_PassNum;
    // The subject's total and passed count; a dummy for a code outside 1 to 4,
    // so a stray code changes no subject.
    static int &FunPatTotalNum(int subject);
    static int &FunPatPassNum(int subject);

    // Wrong-item exercises. An entry belongs to a subscribed exercise when
    // its id and sys equal the exercise's; a poem exercise has one entry per
    // group and mode.
    static int WK_Exercise_Num;
    static QList<int> WK_Exercise_Id;
    static QStringList WK_Exercise_Name;
    static QList<int> WK_Exercise_Type;
    static QList<int> WK_Exercise_Sys;
    static QList<int> WK_Exercise_PassNum;
    static QList<int> WK_Exercise_TotalNum;
    // Poem mode and poem group of a poem entry; -1 for other exercise types.
    static QList<int> WK_Exercise_ShiCi_DoType;
    static QList<int> WK_Exercise_ShiCi_Id;

    // Puts a new entry in front of all eight arrays.
    static void FunInsertExercise(int id, const QString &name, int type, int sys, int passNum, int totalNum,
                                  int shiCiDoType = -1, int shiCiId = -1);
    // Drops every entry of the exercise id/sys, keeping the rest in order.
    static void FunRemoveExercise(int id, int sys);
    // Count 0 and the eight arrays empty, for the next load to fill.
    static void FunClearExercises();

    // Capture and registration batch
    static int WK_UnHandlePat_Num;
    static QList<QImage> WK_UnHandlePat_Picture;
    static QList<QByteArray> WK_UnHandlePat_Picture_Data; // JPEG
    static QStringList WK_UnHandlePat_Gestures;
    static QImage WK_HandlePat_OldPicture1;
    static QImage WK_HandlePat_OldPicture2;
    static int WK_HandlePat_Num;
    static QList<int> WK_HandlePat_Id;
    static QList<QImage> WK_HandlePat_Picture;
    static QList<int> WK_HandlePat_Picture_Id;
    static QStringList WK_HandlePat_Gestures;
    static QList<int> WK_HandlePat_Subject;
    static QList<int> WK_HandlePat_QuestionType;
    static QList<int> WK_HandlePat_Answer;
    static QStringList WK_HandlePat_Explain;
    static QStringList WK_HandlePat_Knowledge;

    // Redo batch: the photographed questions of one redo run.
    static int Pat_Exam_Num;
    static QList<int> Pat_Exam_Id;
    static QList<int> Pat_Exam_Pass;
    static QList<QImage> Pat_Exam_Picture;
    static QList<std::shared_ptr<Sound>> Pat_Exam_Sound;
    static QList<int> Pat_Exam_Sound_Success; // 1 loaded, 2 none or failed
    static QStringList Pat_Exam_Gestures;
    static QList<int> Pat_Exam_QuestionType;
    static QList<int> Pat_Exam_Answer; // index for types 0 and 1, else -1
    static QStringList Pat_Exam_Explain;
    // The batch from a fetched record, and back.
    static void FunSetPatExam(const KeyExamData &batch);
    // Rebuilds the nine arrays without question `index`, keeping the order.
    static void FunRemovePatExam(int index);

    // One-key practice list: ticked subjects in subject order, then ticked
    // exercises in list order.
    static int Key_HasStart;
    static int Key_NowShow;
    static int Key_List_Num;
    static QList<int> Key_List_Type;   // 1 a subject, 2 a wrong-item exercise
    static QList<int> Key_List_DoNum;  // the WK_Subject or the exercise's index
    static QList<std::shared_ptr<KeyExamData>> Key_List_ExamData; // null until fetched
    static QList<int> Key_List_ExamLoader; // LoadState

    // Print caches, one per subject, and the current tab (0 none).
    static int Print_Show_Type;
    static PrintCache Print_Language;
    static PrintCache Print_Math;
    static PrintCache Print_English;
    static PrintCache Print_Other;
    // The subject's cache; a dummy for a code outside 1 to 4.
    static PrintCache &FunPrint(int subject);

    // Print documents
    static int PrintFile_Num;
    static QList<int> PrintFile_Id;
    static QStringList PrintFile_Date; // date, one blank, time
    static QList<int> PrintFile_Subject;
    static QStringList PrintFile_Address;
};
