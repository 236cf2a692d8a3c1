#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Sound;

// The words found for the add-words screen, by word and then by character,
// and the recordings loaded for them. The loader writes the sound arrays in
// place; the screen reads them back from the same record.
struct AddWordsSoundData
{
    int wordsnum = 0;
    QList<int> wordnum;
    QList<QStringList> word;       // each word's characters
    QList<QStringList> wordpinyin; // each character's toned reading, as chosen
    QList<std::shared_ptr<Sound>> wordssound;
    QList<int> wordssoundsuccess;
    QList<QList<std::shared_ptr<Sound>>> wordsound;
    QList<QList<int>> wordsoundsuccess;
    Callback funloaderover;
};
