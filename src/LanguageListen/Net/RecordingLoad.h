#pragma once

#include "Platform/Sound.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class Net_Loader_Sound;

// One word recording, loaded the one way every recording loader of the
// dictation loads it: its fixed address first and, when that fails, text to
// speech; one load in flight at a time and no time limit of its own beyond
// the sound loader's. Exactly one of the callbacks runs, once, never before
// the constructor has returned; the load then deletes itself. Deleting it, or
// its parent, abandons the load, calling nobody.
class RecordingLoad : public QObject
{
    Q_OBJECT
public:
    using Loaded = std::function<void(const Sound &sound)>;
    // Starts the text-to-speech load once the fixed address has failed,
    // ending in one of the two callbacks it is given. A loader that finds
    // nothing to speak any more calls the failure one.
    using Fallback = std::function<void(Loaded loaded, Callback failed)>;

    RecordingLoad(const QUrl &fixed, Fallback fallback, Loaded loaded, Callback failed, QObject *parent);

    // Text to speech of the text alone, with the same promises.
    static RecordingLoad *speak(const QString &text, Loaded loaded, Callback failed, QObject *parent);

    // "/soft/txt2audio.php?tex=" on the speech host, the text as one query
    // value: every character but the unreserved ones is escaped, so "&",
    // "=", "#", "+" and "%" stay part of the text.
    static QUrl textToSpeech(const QString &text);

private:
    RecordingLoad(Loaded loaded, Callback failed, QObject *parent);
    void fetch(const QUrl &url, Callback failed);
    void end(const Sound *sound);

    Net_Loader_Sound *m_loader = nullptr;
    Loaded m_loaded;
    Callback m_failed;
    bool m_ended = false;
};
