#include "Language/Face/Face_L_Add_JinYi.h"

Face_L_Add_JinYi::Face_L_Add_JinYi(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_JinYi"), QStringLiteral("添加近义词"), parent)
{
}

QString Face_L_Add_JinYi::FunCheckInput(const QString &) const { return QString(); }
void Face_L_Add_JinYi::FunSearchWords(const QString &) {}
void Face_L_Add_JinYi::FunShowList() {}
void Face_L_Add_JinYi::FunRemoveList() {}
void Face_L_Add_JinYi::FunAddWords() {}
