/*
 * Gives the base form its name check and the request that adds the list; the check reads the
 * cached list names and sends nothing itself.
 */
#include "LanguageListen/Face/Face_LL_AddCustom.h"

#include "LanguageListen/Net/Net_LL_AddCustom.h"
#include "LanguageListen/Var_LanguageListen.h"

#include <algorithm>

Face_LL_AddCustom::Face_LL_AddCustom(DisplayObject *parent)
    : AddCustomForm(QStringLiteral("ll_AddCustom"), QStringLiteral("确定"), parent)
{
}

QString Face_LL_AddCustom::FunCheckName(const QString &name)
{
    using V = Var_LanguageListen;
    if (name.isEmpty())
        return QStringLiteral("自定义练习名称不能为空");
    // Only the entries below the count are the book's lists.
    const int count = std::min<int>(V::LL_Custom_Num, int(V::LL_Custom_Name.size()));
    // The comparison is exact, so names that differ only in case or blanks count as different.
    for (int i = 0; i < count; ++i) {
        if (V::LL_Custom_Name.at(i) == name)
            return QStringLiteral("自定义练习名称已存在");
    }
    return QString();
}

QString Face_LL_AddCustom::FunNameTip(const QString &name) const
{
    return FunCheckName(name);
}

ApiRequest *Face_LL_AddCustom::FunSend(const QString &name, Callback success, Callback failure)
{
    // Both callbacks are moved into the request and are spent afterwards.
    return new Net_LL_AddCustom(name, std::move(success), std::move(failure));
}
