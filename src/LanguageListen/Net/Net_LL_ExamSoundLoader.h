#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct DictationListRecord;
class Sound;

// Loads the recordings the run set still lacks before a run starts, one at a
// time; for a word-list run each loaded sound also goes into that list's
// record. fun_Over runs once, after the whole run set (before construction
// returns when nothing needs loading); the loader then deletes itself.
class Net_LL_ExamSoundLoader : public QObject
{
    Q_OBJECT
public:
    Net_LL_ExamSoundLoader(int enterType, Callback over, QObject *parent = nullptr);

    int int_Enter_Type = 0;
    Callback fun_Over;
    int int_Loader_Num = 0;
    // The word list that filled the run set, for enter type 1.
    int int_Unit_Num = -1;
    int int_Course_Num = -1;
    int int_Custom_Num = -1;

    // Index of the first item of the noted list's record with that identity,
    // -1 when none or when the list is gone.
    int FunAssExamNum(int topicid, int sys) const;

private:
    enum class Part { Character, Phrase };

    // Starts the next recording the mode needs, or ends after the last item.
    void FunLoaderSound();
    // Text to speech of the text.
    void FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success, Callback failure);
    void store(int at, Part part, const Sound &sound);
    // The noted list's record as it stands now; null when it is gone.
    std::shared_ptr<DictationListRecord> record() const;
    void next();

    Part m_part = Part::Character;
    // The noted list by identity: creating or deleting lists shifts places,
    // and a reload or another book puts other lists there.
    int m_bookId = 0;
    int m_courseId = 0;
    int m_customId = 0;
    bool m_over = false;
};
