#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>

// The items a list or the wrong-word book loses, handed to its deletion
// request: identities in the list's order, entry for entry.
struct DeleteWordsData
{
    int deleteexamnum = 0;
    QList<int> deleteexamid;
    QList<int> deleteexamsys;
    Callback funsuccess;
    Callback funfailure;
};
