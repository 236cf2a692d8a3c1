/*
 * Gives screens and the owners listening to them one shared spelling for every event they
 * exchange. The constants are inline QStrings, so all sources that include the header refer to the
 * same objects, and a mistyped constant fails to compile where a mistyped literal would simply go
 * unheard. A screen hands a constant to dispatchEvent, and the name is all it says: an answer such
 * as a chosen day or row is read from the screen's own fields, which therefore have to be set
 * before the dispatch.
 */
#pragma once

#include <QString>

// The names of the events screens raise for their owners, in one place so
// that a sender and its listener cannot drift apart.
namespace FaceEvent {
// The text repeats the constant's own name and differs from every other text here. Keep both rules
// when adding one: two constants with the same text would be a single event to code that compares
// names, and a listener for one would also hear the other.
inline const QString FunAddCustom = QStringLiteral("FunAddCustom");
inline const QString FunAddExam = QStringLiteral("FunAddExam");
inline const QString FunAddExercise = QStringLiteral("FunAddExercise");
inline const QString FunBtn = QStringLiteral("FunBtn");
inline const QString FunChooseOver = QStringLiteral("FunChooseOver");
inline const QString FunComplete = QStringLiteral("FunComplete");
inline const QString FunDoCustom = QStringLiteral("FunDoCustom");
inline const QString FunDoExam = QStringLiteral("FunDoExam");
inline const QString FunDoPractice = QStringLiteral("FunDoPractice");
inline const QString FunDoWrongExam = QStringLiteral("FunDoWrongExam");
// Raised for an answer as well as for a dismissal, so the event alone does not tell them apart.
// After the calendar its owner reads bool_DayTapped; after the chooser it reads int_Now, which a
// dismissal leaves as it was. The introduction slides raise it from the back key, from the start
// button and, with entry type 1, on reaching the last page. The new-list form raises it only when
// left without a list.
inline const QString FunExit = QStringLiteral("FunExit");
inline const QString FunLeftBtn = QStringLiteral("FunLeftBtn");
inline const QString FunLogin = QStringLiteral("FunLogin");
// For the new-list form this means success: it follows the request's success callback, and only
// while the form's symbol is still up. An owner needs a listener for this and one for FunExit, as
// each ends the form in its own way.
inline const QString FunOver = QStringLiteral("FunOver");
inline const QString FunRegister = QStringLiteral("FunRegister");
inline const QString FunRightBtn = QStringLiteral("FunRightBtn");
inline const QString FunShowAddCustomOver = QStringLiteral("FunShowAddCustomOver");
inline const QString FunShowAddExercise = QStringLiteral("FunShowAddExercise");
inline const QString FunShowAddWords = QStringLiteral("FunShowAddWords");
inline const QString FunShowAgainst = QStringLiteral("FunShowAgainst");
inline const QString FunShowClass = QStringLiteral("FunShowClass");
inline const QString FunShowCourse = QStringLiteral("FunShowCourse");
inline const QString FunShowCustom = QStringLiteral("FunShowCustom");
inline const QString FunShowDictation = QStringLiteral("FunShowDictation");
inline const QString FunShowDivozOdedur = QStringLiteral("FunShowDivozOdedur");
inline const QString FunShowExercise = QStringLiteral("FunShowExercise");
inline const QString FunShowLanguageListen = QStringLiteral("FunShowLanguageListen");
inline const QString FunShowMathCount = QStringLiteral("FunShowMathCount");
inline const QString FunShowMine = QStringLiteral("FunShowMine");
inline const QString FunShowPractice = QStringLiteral("FunShowPractice");
inline const QString FunShowUnit = QStringLiteral("FunShowUnit");
inline const QString FunShowWrongWords = QStringLiteral("FunShowWrongWords");
inline const QString FunUpData = QStringLiteral("FunUpData");
inline const QString FunNextExam = QStringLiteral("FunNextExam");
inline const QString FunShowNextBtn = QStringLiteral("FunShowNextBtn");
// The wrong-question book
inline const QString FunHandlePat = QStringLiteral("FunHandlePat");
inline const QString FunShowPatExam = QStringLiteral("FunShowPatExam");
inline const QString FunShowExerciseExam = QStringLiteral("FunShowExerciseExam");
inline const QString FunShowPatRegister = QStringLiteral("FunShowPatRegister");
inline const QString FunShowPrint = QStringLiteral("FunShowPrint");
inline const QString FunStartKeyToExercise = QStringLiteral("FunStartKeyToExercise");
// This text is also the beginning of FunStartKeyToExercise, so event names have to be compared
// whole; a prefix test would take one for the other.
inline const QString FunStart = QStringLiteral("FunStart");
inline const QString FunTurn = QStringLiteral("FunTurn");
// Question capture
inline const QString FunFinish = QStringLiteral("FunFinish");
inline const QString FunHandleExam = QStringLiteral("FunHandleExam");
inline const QString FunContinue = QStringLiteral("FunContinue");
inline const QString FunContinueOld = QStringLiteral("FunContinueOld");
// Mental arithmetic's versus modes
inline const QString FunAnswerAgain = QStringLiteral("FunAnswerAgain");
// School classes
inline const QString FunSendMassage = QStringLiteral("FunSendMassage");
// The hub screens' tab bars and the class list
inline const QString FunShowHomePage = QStringLiteral("FunShowHomePage");
inline const QString FunShowAddClass = QStringLiteral("FunShowAddClass");
// The personal area
inline const QString FunShowSet = QStringLiteral("FunShowSet");
inline const QString FunShowSetInformation = QStringLiteral("FunShowSetInformation");
inline const QString FunShowSetGrade = QStringLiteral("FunShowSetGrade");
inline const QString FunShowListenStatistics = QStringLiteral("FunShowListenStatistics");
inline const QString FunShowCountStatistics = QStringLiteral("FunShowCountStatistics");
inline const QString FunShowStudyTimeStatistics = QStringLiteral("FunShowStudyTimeStatistics");
inline const QString FunShowExerciseStatistics = QStringLiteral("FunShowExerciseStatistics");
inline const QString FunChooseMonth = QStringLiteral("FunChooseMonth");
// Joining or founding a class
inline const QString FunSearchClass = QStringLiteral("FunSearchClass");
inline const QString FunNext = QStringLiteral("FunNext");
inline const QString FunCreate = QStringLiteral("FunCreate");
inline const QString FunChoose = QStringLiteral("FunChoose");
inline const QString FunEnterClass = QStringLiteral("FunEnterClass");
// The settings
inline const QString FunSetInformation = QStringLiteral("FunSetInformation");
inline const QString FunSetPassword = QStringLiteral("FunSetPassword");
inline const QString FunSetStudyBook = QStringLiteral("FunSetStudyBook");
inline const QString FunSetExamDoNum = QStringLiteral("FunSetExamDoNum");
inline const QString FunShowChangeUserName = QStringLiteral("FunShowChangeUserName");
inline const QString FunSetSystem = QStringLiteral("FunSetSystem");
inline const QString FunCancellation = QStringLiteral("FunCancellation");
}
