#include "DivozOdedur/Show/Show_WK_ExamHandle.h"

#include <utility>

Show_WK_ExamHandle::Show_WK_ExamHandle(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
