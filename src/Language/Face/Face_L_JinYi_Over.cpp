/*
 * Gives the shared word-pair card its symbols, the box being the drill's own.
 */
#include "Language/Face/Face_L_JinYi_Over.h"

Face_L_JinYi_Over::Face_L_JinYi_Over(DisplayObject *parent)
    : WordPairCard({QStringLiteral("language_JinYi_Over"), QStringLiteral("language_JinYi_Over_Item"),
                    QStringLiteral("language_JinYi_Box")},
                   parent)
{
}
