#include "Language/Face/Face_L_Add_DuoYin.h"

Face_L_Add_DuoYin::Face_L_Add_DuoYin(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_DuoYin"), QStringLiteral("添加多音字"), parent)
{
}

QString Face_L_Add_DuoYin::FunCheckInput(const QString &) const { return QString(); }
void Face_L_Add_DuoYin::FunSearchWords(const QString &) {}
void Face_L_Add_DuoYin::FunShowList() {}
void Face_L_Add_DuoYin::FunRemoveList() {}
void Face_L_Add_DuoYin::FunAddWords() {}
