#include "LanguageListen/WrongBookGate.h"

// Placeholder: the book counts as loaded.
void WrongBookGate::FunEnsure(QObject *, Callback ready, Callback)
{
    if (ready)
        ready();
}
