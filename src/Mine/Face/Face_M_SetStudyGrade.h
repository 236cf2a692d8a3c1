#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>

class Face_Choose;
class Face_Tips;
class MovieClip;

// The grade screen ("m_SetStudyGrade"): the grade button opens the chooser,
// "保  存" stores the grade shown, changed or not, and on success makes
// every data set of the sign-in load again. It sends "FunExit" for the back
// arrow, the back key while nothing lies over it, and on closing the dialog
// after a successful save.
class Face_M_SetStudyGrade : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_SetStudyGrade(DisplayObject *parent = nullptr);

    int int_Grade_Id = 0;
    int int_Grace_Semester = 1;

    QPointer<Face_Choose> sprite_Choose;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<MovieClip> movie_SaveBtn;

    void FunShow();
    void FunRemove();

    MovieClip *gradeButton() const;

private:
    void FunRegisterExitKey();
    void FunExit();
    void FunShowGrade();
    void FunShowGradeFrame(int frame);
    void FunShowChoose();
    void FunCloseChoose();
    void FunSave();
    void FunShowTips(const QString &message, bool exitAfter);
    void FunCloseTips(bool exitAfter);
};
