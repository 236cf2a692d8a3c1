/*
 * Gives the shared word-pair card its symbols, the box being the drill's own.
 */
#include "Language/Face/Face_L_FanYi_Over.h"

Face_L_FanYi_Over::Face_L_FanYi_Over(DisplayObject *parent)
    : WordPairCard({QStringLiteral("language_FanYi_Over"), QStringLiteral("language_FanYi_Over_Item"),
                    QStringLiteral("language_FanYi_Box")},
                   parent)
{
}
