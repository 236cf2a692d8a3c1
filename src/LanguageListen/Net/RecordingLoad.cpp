/*
 * Loads one sound from a fixed address, turns to a fallback when that fails, and hands over the
 * outcome once. Each fetch leads to end directly or, after a failed fixed address, through the two
 * callbacks given to the fallback. end is the single exit: it ignores a second outcome, schedules
 * the deletion and calls the matching callback.
 */
#include "LanguageListen/Net/RecordingLoad.h"

#include "Public/Net/Net_Loader_Sound.h"
#include "common/Settings.h"

#include <QPointer>

#include <utility>

RecordingLoad::RecordingLoad(Loaded loaded, Callback failed, QObject *parent)
    : QObject(parent), m_loaded(std::move(loaded)), m_failed(std::move(failed))
{
}

RecordingLoad::RecordingLoad(const QUrl &fixed, Fallback fallback, Loaded loaded, Callback failed, QObject *parent)
    : RecordingLoad(std::move(loaded), std::move(failed), parent)
{
    fetch(fixed, [this, fallback = std::move(fallback)] {
        if (!fallback) {
            end(nullptr);
            return;
        }
        // The fallback may decide at once that nothing is left to speak.
        QPointer<RecordingLoad> self(this);
        // The fallback's own load may outlive this object, so both callbacks hold a guarded
        // pointer and do nothing once it is gone.
        fallback(
            [self](const Sound &sound) {
                if (self)
                    self->end(&sound);
            },
            [self] {
                if (self)
                    self->end(nullptr);
            });
    });
}

RecordingLoad *RecordingLoad::speak(const QString &text, Loaded loaded, Callback failed, QObject *parent)
{
    auto *load = new RecordingLoad(std::move(loaded), std::move(failed), parent);
    load->fetch(textToSpeech(text), [load] { load->end(nullptr); });
    return load;
}

QUrl RecordingLoad::textToSpeech(const QString &text)
{
    QUrl url(Settings::hostBase(Settings::current().speechHost));
    // Added to the base's own path, so a path prefix in the host setting is kept.
    url.setPath(url.path() + QStringLiteral("/soft/txt2audio.php"));
    // The text "a&b" becomes tex=a%26b. It is escaped beforehand, and StrictMode takes the string
    // as already encoded.
    url.setQuery(QLatin1String("tex=") + QString::fromLatin1(QUrl::toPercentEncoding(text)), QUrl::StrictMode);
    return url;
}

void RecordingLoad::fetch(const QUrl &url, Callback failed)
{
    // One sound loader at a time, dropped as soon as it has answered; its
    // callbacks never run inside its constructor, so m_loader is set by then.
    m_loader = new Net_Loader_Sound(
        url,
        [this] {
            const Sound sound = m_loader->sound_Loader;
            m_loader->deleteLater();
            end(&sound);
        },
        [this, failed = std::move(failed)] {
            m_loader->deleteLater();
            failed();
        },
        this);
}

void RecordingLoad::end(const Sound *sound)
{
    if (m_ended)
        return;
    // Set before the callbacks run, so a call to end from inside one of them returns at once.
    m_ended = true;
    deleteLater();
    if (sound) {
        if (m_loaded)
            m_loaded(*sound);
    } else if (m_failed) {
        m_failed();
    }
}
