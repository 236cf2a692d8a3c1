/*
 * Supplies what AddCustomForm needs for a new custom list: the tip for an empty name and the
 * Net_HP_AddCustom request that sends the name with both callbacks.
 */
#include "HomePage/Face/Face_HP_AddCustom.h"

#include "HomePage/Net/Net_HP_AddCustom.h"

Face_HP_AddCustom::Face_HP_AddCustom(DisplayObject *parent)
    : AddCustomForm(QStringLiteral("face_Exercise_AddCustom"), QStringLiteral("确  定"), parent)
{
}

QString Face_HP_AddCustom::FunNameTip(const QString &name) const
{
    return name.isEmpty() ? QStringLiteral("自定义练习名称不能为空") : QString();
}

ApiRequest *Face_HP_AddCustom::FunSend(const QString &name, Callback success, Callback failure)
{
    return new Net_HP_AddCustom(name, std::move(success), std::move(failure));
}
