#include "LanguageListen/Var_LanguageListen.h"

NextFaceCallback Var_LanguageListen::fun_Exit_Face;

int Var_LanguageListen::LL_HasPlay_Sound = 0;
int Var_LanguageListen::LL_HasShow_Pinyin = 0;
int Var_LanguageListen::LL_HasShow_Pass = 0;
int Var_LanguageListen::LL_BookId = 0;
int Var_LanguageListen::LL_StudyDetail = 0;
int Var_LanguageListen::LL_NowOpen = 0;
double Var_LanguageListen::LL_NowShow_Y = Var_LanguageListen::NoShowY;

int Var_LanguageListen::LL_Book_Num = 0;
QList<int> Var_LanguageListen::LL_Book_Id;
QStringList Var_LanguageListen::LL_Book_Name;
QList<int> Var_LanguageListen::LL_Book_Sys;
QList<int> Var_LanguageListen::LL_Book_HasClass;
QList<int> Var_LanguageListen::LL_Book_HasChoose;
int Var_LanguageListen::LL_NowChoose_Book = -1;

int Var_LanguageListen::LL_Wrong_PassNum = 0;
int Var_LanguageListen::LL_Wrong_TotalNum = 0;

int Var_LanguageListen::LL_Unit_Num = 0;
QList<int> Var_LanguageListen::LL_Unit_Id;
QStringList Var_LanguageListen::LL_Unit_Name;
QList<int> Var_LanguageListen::LL_Unit_PassNum;
QList<int> Var_LanguageListen::LL_Unit_TotalNum;
QList<int> Var_LanguageListen::LL_Unit_CourseNum;
QList<QList<int>> Var_LanguageListen::LL_Unit_CourseId;
QList<QStringList> Var_LanguageListen::LL_Unit_CourseName;
QList<QList<int>> Var_LanguageListen::LL_Unit_CoursePassNum;
QList<QList<int>> Var_LanguageListen::LL_Unit_CourseTotalNum;
QList<QList<std::shared_ptr<DictationListRecord>>> Var_LanguageListen::LL_Unit_CourseData;
QList<QList<int>> Var_LanguageListen::LL_Unit_CourseLoader;

int Var_LanguageListen::LL_Custom_Num = 0;
QList<int> Var_LanguageListen::LL_Custom_Id;
QStringList Var_LanguageListen::LL_Custom_Name;
QList<int> Var_LanguageListen::LL_Custom_PassNum;
QList<int> Var_LanguageListen::LL_Custom_TotalNum;
QList<std::shared_ptr<DictationListRecord>> Var_LanguageListen::LL_Custom_Data;
QList<int> Var_LanguageListen::LL_Custom_Loader;
