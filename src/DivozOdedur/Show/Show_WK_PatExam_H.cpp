#include "DivozOdedur/Show/Show_WK_PatExam_H.h"

Show_WK_PatExam_H::Show_WK_PatExam_H(const RedoProgress &, RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
