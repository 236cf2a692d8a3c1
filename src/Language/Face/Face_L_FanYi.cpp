/*
 * Sets up the shared word-pair drill as type 4 with its symbols and report card.
 */
#include "Language/Face/Face_L_FanYi.h"

#include "Language/Face/Face_L_FanYi_Over.h"

Face_L_FanYi::Face_L_FanYi(DisplayObject *parent)
    : WordPairDrill({4, QStringLiteral("language_FanYi"), QStringLiteral("language_FanYi_Box"),
                     [] { return new Face_L_FanYi_Over; }},
                    parent)
{
}
