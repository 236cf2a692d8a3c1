#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

struct DictationListRecord;
class Sound;

// What the background recording loaders of a lesson and of a custom word
// list share: two walks over the list's record, one recording at a time,
// the first passing over passed items, the second taking every item; then
// fun_Success, once. The record is looked up afresh at every step and every
// store goes to the item found by identity, so edits of the list meanwhile
// do no harm. The loader serves the record it was started for only: once
// its list holds another record (the study list or the list loaded again,
// another book) or none, or the user signed out, it stops without calling
// back and drops what it was loading. It deletes itself when it ends.
class ListSoundLoader : public QObject
{
    Q_OBJECT
public:
    Callback fun_Success;
    Callback fun_Failure; // kept, never called: nobody waits for these loaders
    int int_Loader_Num = 0;

    // Index of the first item of the current record with that identity, -1
    // when none or when the record is no longer the loader's.
    int FunAssExamNum(int topicid, int sys) const;

protected:
    ListSoundLoader(Callback success, Callback failure, QObject *parent);
    // Takes the record the list holds now as the loader's and starts the
    // first walk. From the derived constructor, once the list is noted.
    void start();

    // The list's record as it stands now, null when there is none.
    virtual std::shared_ptr<DictationListRecord> listRecord() const = 0;
    // Fixed addresses of an item's recordings.
    virtual QUrl characterAddress(const DictationListRecord &record, int at) const = 0;
    virtual QUrl phraseAddress(const DictationListRecord &record, int at) const = 0;

private:
    enum class Part { Character, Phrase };

    void FunLoaderSoundStep1();
    void FunLoaderSoundStep2();
    // One step of the walk under way: starts the next recording or ends it.
    void step();
    // Text to speech of the text.
    void FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success, Callback failure);
    // The record while it is still the loader's, else null.
    std::shared_ptr<DictationListRecord> record() const;
    void load(const DictationListRecord &record, int at);
    void store(int topicid, int sys, Part part, const Sound &sound);
    void next();
    void stop();

    std::weak_ptr<DictationListRecord> m_record;
    QString m_session;
    int m_walk = 1;
    Part m_part = Part::Character;
    bool m_ended = false;
};
