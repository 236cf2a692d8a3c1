#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>

class Face_Tips;
class MovieClip;

// The review of one join request ("c_JoinClass_Process"), laid by the
// join-request list over itself: approve the applicant as a teacher or a
// student, or delete the request. Each outcome ends in a tip dialog whose
// closing dispatches "FunExit"; so do the back key and the back arrow.
class Face_C_JoinClass_Process : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int Student = 0;
    static constexpr int Teacher = 1;
    // The two buttons stand this far above the screen's bottom.
    static constexpr double PassButtonRise = 260;
    static constexpr double DeleteButtonRise = 150;

    explicit Face_C_JoinClass_Process(DisplayObject *parent = nullptr);

    int int_Show_Num = 0;
    int int_Choose_Role = Student;

    QPointer<MovieClip> btn_Pass;
    QPointer<MovieClip> btn_Delete;
    QPointer<Face_Tips> sprite_Tips;

    void FunShow(int index);
    void FunRemove();

private:
    void FunRegisterExitKey();
    void FunChooseRole(int role);
    void FunPass();
    void FunDelete();
    void FunShowTips(const QString &text);
    void FunCloseTips();

    bool m_sending = false;
};
