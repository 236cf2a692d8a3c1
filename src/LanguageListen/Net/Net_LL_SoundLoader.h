#pragma once

#include "LanguageListen/AddWordsSoundData.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Sound;

// Fetches every recording of the words being added, one at a time: each
// word's own recording, then each of its characters', whatever was loaded
// before. A recording that neither its address nor text to speech delivers
// gets state 2 and the walk goes on. fun_Loader_Over runs once at the end
// (before construction returns for no words); the loader then deletes
// itself. The fields below are the handed record's own arrays.
class Net_LL_SoundLoader : public QObject
{
    Q_OBJECT
public:
    Net_LL_SoundLoader(std::shared_ptr<AddWordsSoundData> data, QObject *parent = nullptr);

    std::shared_ptr<AddWordsSoundData> obj_Data;
    int &int_Words_Num;
    QList<int> &arr_Word_Num;
    QList<QStringList> &arr_Word;
    QList<QStringList> &arr_Word_Pinyin;
    QList<std::shared_ptr<Sound>> &arr_Words_Sound;
    QList<int> &arr_Words_Sound_Success;
    QList<QList<std::shared_ptr<Sound>>> &arr_Word_Sound;
    QList<QList<int>> &arr_Word_Sound_Success;
    Callback &fun_Loader_Over;
    int int_Now_Loader = 0;
    int int_Now_Loader_Word = 0;

private:
    // The current word's own recording, or the end after the last word.
    void FunLoaderSound();
    void FunLoaderWordsSound();
    // The next character of the current word, or on to the next word.
    void FunLoaderWordSoundAll();
    void FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success, Callback failure);
    // Sizes the result arrays to the words, so every store has its place.
    void shapeResults();

    bool m_over = false;
};
