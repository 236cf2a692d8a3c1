#include "Language/Face/Face_L_Add_TongYin.h"

Face_L_Add_TongYin::Face_L_Add_TongYin(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_TongYin"), QStringLiteral("添加同音字"), parent)
{
}

QString Face_L_Add_TongYin::FunCheckInput(const QString &) const { return QString(); }
void Face_L_Add_TongYin::FunSearchWords(const QString &) {}
void Face_L_Add_TongYin::FunShowList() {}
void Face_L_Add_TongYin::FunRemoveList() {}
void Face_L_Add_TongYin::FunAddWords() {}
