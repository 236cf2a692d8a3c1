#pragma once

#include "Public/Face/SymbolScreen.h"
#include "Public/Var/Var_Basic.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class Face_Choose;
class Face_Tips;
class MovieClip;
class TextField;

// The first-login form ("public_RegisterOver"): nickname, sex and grade with
// its semester, saved by "完  成". It reports "FunComplete" once the profile
// and the grade are stored. It cannot be left: no back button, and the back
// key does nothing on it.
class Face_RegisterOver : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_RegisterOver(DisplayObject *parent = nullptr);

    // The chooser's rows, upper semesters first.
    static const QStringList arr_Grade_Name;

    QString str_NickName;
    int int_Sex = 2;
    int int_Grade_Id = -1;
    int int_Grace_Semester = 1;
    QPointer<DisplayObject> sprite_RegisterOver;
    QPointer<MovieClip> sprite_Btn;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<Face_Choose> sprite_Choose;

    void FunShow();
    void FunRemove();

    // Row of a grade and semester in arr_Grade_Name, and back; truncating,
    // so row -1 (nothing chosen) gives grade -1 and semester 1.
    static int FunGradeIndex(int gradeId, int semester);
    static int FunGradeOf(int index);
    static int FunSemesterOf(int index);

    TextField *nickNameField() const;
    TextField *nickNameTips() const;
    MovieClip *gradeField() const;
    TextField *gradeName() const;
    TextField *gradeTips() const;

private:
    void FunRegisterExitKey();
    void FunTakeNickName();
    void FunChooseSex(int sex);
    void FunShowSex();
    void FunShowGrade();
    void FunShowGradeFrame(int frame);
    void FunComplete();
    void FunSave();
    void FunShowTips(const QString &message, Callback afterClose);
    void FunCloseTips();
    void FunShowChoose();
    void FunCloseChoose();

    Callback fun_Tips_Close;
};
