/*
 * Sets up the shared word-pair drill as type 5 with its symbols and report card.
 */
#include "Language/Face/Face_L_JinYi.h"

#include "Language/Face/Face_L_JinYi_Over.h"

Face_L_JinYi::Face_L_JinYi(DisplayObject *parent)
    : WordPairDrill({5, QStringLiteral("language_JinYi"), QStringLiteral("language_JinYi_Box"),
                     [] { return new Face_L_JinYi_Over; }},
                    parent)
{
}
