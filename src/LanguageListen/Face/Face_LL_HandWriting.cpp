/*
 * Binds the shared writing pad to this practice's symbol; all behaviour is inherited.
 */
#include "LanguageListen/Face/Face_LL_HandWriting.h"

Face_LL_HandWriting::Face_LL_HandWriting(DisplayObject *parent)
    : Face_L_HandWriting(QStringLiteral("ll_HandWriting"), parent)
{
}
