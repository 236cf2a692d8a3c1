#include "Language/Face/Face_L_Add_ChengYu.h"

Face_L_Add_ChengYu::Face_L_Add_ChengYu(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_ChengYu"), QStringLiteral("添加成语"), parent, 180)
{
}

QString Face_L_Add_ChengYu::FunCheckInput(const QString &) const { return QString(); }
void Face_L_Add_ChengYu::FunSearchWords(const QString &) {}
void Face_L_Add_ChengYu::FunShowList() {}
void Face_L_Add_ChengYu::FunRemoveList() {}
void Face_L_Add_ChengYu::FunAddWords() {}
