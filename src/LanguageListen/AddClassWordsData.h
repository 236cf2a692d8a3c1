#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Class words taken over into the open lesson, in the order they are
// appended; they start unpassed, with sys 0 and no recording loaded.
struct AddClassWordsData
{
    int addexamnum = 0;
    QList<int> addexamid;
    QStringList addexamword;
    QStringList addexampinyin;
    QStringList addexampinyinother;
    QStringList addexamwords;
    QList<QUrl> addexamwordsoundaddress;
    QList<QUrl> addexamwordssoundaddress;
    Callback funsuccess;
    Callback funfailure;
};
