#include "Language/Face/Face_L_Add_FanYi.h"

Face_L_Add_FanYi::Face_L_Add_FanYi(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_FanYi"), QStringLiteral("添加反义词"), parent)
{
}

QString Face_L_Add_FanYi::FunCheckInput(const QString &) const { return QString(); }
void Face_L_Add_FanYi::FunSearchWords(const QString &) {}
void Face_L_Add_FanYi::FunShowList() {}
void Face_L_Add_FanYi::FunRemoveList() {}
void Face_L_Add_FanYi::FunAddWords() {}
