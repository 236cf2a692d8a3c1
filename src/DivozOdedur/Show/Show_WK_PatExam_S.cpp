#include "DivozOdedur/Show/Show_WK_PatExam_S.h"

Show_WK_PatExam_S::Show_WK_PatExam_S(const RedoProgress &, RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
