#include "Language/Face/Face_L_Add_CiYu.h"

Face_L_Add_CiYu::Face_L_Add_CiYu(DisplayObject *parent)
    : AddExamEditor(QStringLiteral("language_Add_CiYu"), QStringLiteral("添加词语"), parent)
{
}

void Face_L_Add_CiYu::FunShowFaceLayout() {}
void Face_L_Add_CiYu::FunExit() { dispatchEvent(QStringLiteral("FunExit")); }
