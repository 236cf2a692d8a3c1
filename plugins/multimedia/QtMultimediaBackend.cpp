#include "QtMultimediaBackend.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCamera>
#include <QDir>
#include <QFile>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QTemporaryDir>
#include <QIODevice>
#include <QMediaPlayer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Qt 6.4's PulseAudio source and sink run the event loop from their
// destructors. One owned by a parent that those events delete would be
// deleted twice, so they have no parent: each is stopped, cut off and
// deleted on its own. Until then a list keeps them, which also shows they
// are not lost when the program ends first.
QList<QPointer<QObject>> &disposedDevices()
{
    static QList<QPointer<QObject>> devices;
    return devices;
}

template<class Device>
void dispose(Device *&device)
{
    if (!device)
        return;
    QObject::disconnect(device, nullptr, nullptr, nullptr);
    device->stop();
    device->deleteLater();
    QList<QPointer<QObject>> &devices = disposedDevices();
    devices.removeAll(QPointer<QObject>());
    devices.append(device);
    device = nullptr;
}

// One capture from one input device; the source exists only while started,
// so the device is held no longer than needed.
class AudioInput : public QObject
{
public:
    AudioInput(const QAudioDevice &device, QObject *parent) : QObject(parent), m_device(device) {}

    bool start(int rate, float gain, MultimediaBackend::SampleBlock block)
    {
        stop();
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(1);
        // Floats are what the listeners take; 16-bit where a device has no floats.
        format.setSampleFormat(QAudioFormat::Float);
        if (!m_device.isFormatSupported(format))
            format.setSampleFormat(QAudioFormat::Int16);
        if (!m_device.isFormatSupported(format))
            return false;
        m_format = format.sampleFormat();
        m_block = std::move(block);
        m_source = new QAudioSource(m_device, format);
        m_source->setVolume(gain);
        // Blocks of a twentieth of a second keep the level meter lively and
        // time the start and end of a sound closely enough to tell a knock
        // from two.
        m_source->setBufferSize(format.bytesForDuration(50000));
        m_io = m_source->start();
        if (!m_io || m_source->error() != QAudio::NoError) {
            stop();
            return false;
        }
        connect(m_io, &QIODevice::readyRead, this, &AudioInput::read);
        return true;
    }

    void stop()
    {
        if (m_io)
            disconnect(m_io, nullptr, this, nullptr);
        // Stopping may come from a handler of this very source's block: the
        // source is deleted later.
        dispose(m_source);
        m_io = nullptr;
        m_pending.clear();
        m_block = {};
    }

    ~AudioInput() override { stop(); }

private:
    void read()
    {
        if (!m_io)
            return;
        m_pending += m_io->readAll();
        const int bytes = m_format == QAudioFormat::Float ? 4 : 2;
        const qsizetype count = m_pending.size() / bytes;
        if (count == 0)
            return;
        QList<float> samples;
        samples.reserve(count);
        const char *data = m_pending.constData();
        for (qsizetype i = 0; i < count; ++i) {
            if (m_format == QAudioFormat::Float) {
                float value;
                std::memcpy(&value, data + i * 4, 4);
                // A device may overshoot full scale; the level and the
                // 16-bit encoding both expect -1 to 1.
                samples.append(std::clamp(value, -1.0f, 1.0f));
            } else {
                samples.append(qFromLittleEndian<qint16>(data + i * 2) / 32768.0f);
            }
        }
        m_pending.remove(0, count * bytes);
        const MultimediaBackend::SampleBlock block = m_block;
        if (block)
            block(samples);
    }

    QAudioDevice m_device;
    QAudioSource *m_source = nullptr;
    QIODevice *m_io = nullptr;
    QAudioFormat::SampleFormat m_format = QAudioFormat::Int16;
    QByteArray m_pending;
    MultimediaBackend::SampleBlock m_block;
};

// Decoded recordings, so a recording played again (a prompt repeated, the
// next run's words) starts without decoding: the samples go straight to a
// sink. Held by their MP3 bytes, oldest dropped first past the cap.
class DecodedSounds
{
public:
    static constexpr qsizetype CapBytes = 64 * 1024 * 1024;

    struct Entry
    {
        QByteArray mp3;
        QAudioFormat format;
        QByteArray samples;
    };

    static std::shared_ptr<const Entry> find(const QByteArray &mp3)
    {
        auto &list = entries();
        for (auto it = list.begin(); it != list.end(); ++it) {
            // Copies of one sound share their bytes, so this is mostly a
            // pointer comparison.
            if ((*it)->mp3 == mp3) {
                const std::shared_ptr<const Entry> found = *it;
                list.erase(it);
                list.append(found);
                return found;
            }
        }
        return nullptr;
    }

    static void add(std::shared_ptr<const Entry> entry)
    {
        auto &list = entries();
        list.append(std::move(entry));
        qsizetype total = 0;
        for (const auto &e : std::as_const(list))
            total += e->samples.size() + e->mp3.size();
        while (total > CapBytes && !list.isEmpty()) {
            total -= list.first()->samples.size() + list.first()->mp3.size();
            list.removeFirst();
        }
    }

private:
    static QList<std::shared_ptr<const Entry>> &entries()
    {
        static QList<std::shared_ptr<const Entry>> list;
        return list;
    }
};

// Decodes one recording into DecodedSounds, owned by the application
// rather than by a playing, so a prompt stopped at once is decoded all the
// same. One at a time per recording; given up on an error or past its bound.
class SoundDecoding : public QObject
{
public:
    static constexpr int BoundMs = 30000;

    static void start(const QByteArray &mp3)
    {
        if (mp3.isEmpty() || !QCoreApplication::instance() || DecodedSounds::find(mp3))
            return;
        QList<QPointer<SoundDecoding>> &list = running();
        list.removeAll(QPointer<SoundDecoding>());
        for (const QPointer<SoundDecoding> &d : std::as_const(list)) {
            if (d->m_entry->mp3 == mp3)
                return;
        }
        list.append(new SoundDecoding(mp3));
    }

private:
    explicit SoundDecoding(const QByteArray &mp3) : QObject(QCoreApplication::instance())
    {
        m_entry = std::make_shared<DecodedSounds::Entry>();
        m_entry->mp3 = mp3;
        m_buffer.setData(mp3);
        m_buffer.open(QIODevice::ReadOnly);
        connect(&m_decoder, &QAudioDecoder::bufferReady, this, &SoundDecoding::take);
        connect(&m_decoder, &QAudioDecoder::finished, this, &SoundDecoding::finish);
        connect(&m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this, &SoundDecoding::giveUp);
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, &SoundDecoding::giveUp);
        m_bound.start(BoundMs);
        m_decoder.setSourceDevice(&m_buffer);
        m_decoder.start();
    }

    ~SoundDecoding() override
    {
        disconnect(&m_decoder, nullptr, this, nullptr);
        m_decoder.stop();
    }

    static QList<QPointer<SoundDecoding>> &running()
    {
        static QList<QPointer<SoundDecoding>> list;
        return list;
    }

    void take()
    {
        const QAudioBuffer buffer = m_decoder.read();
        if (!buffer.isValid() || buffer.byteCount() <= 0 || m_failed)
            return;
        if (!m_entry->format.isValid())
            m_entry->format = buffer.format();
        // A sink plays one format; a sound that changes it stays with the
        // media player.
        if (buffer.format() != m_entry->format || m_entry->samples.size() + buffer.byteCount() > DecodedSounds::CapBytes) {
            giveUp();
            return;
        }
        m_entry->samples.append(buffer.constData<char>(), buffer.byteCount());
    }

    void finish()
    {
        if (!m_failed && !m_entry->samples.isEmpty())
            DecodedSounds::add(std::exchange(m_entry, std::make_shared<DecodedSounds::Entry>()));
        giveUp();
    }

    void giveUp()
    {
        m_failed = true;
        m_bound.stop();
        deleteLater();
    }

    std::shared_ptr<DecodedSounds::Entry> m_entry;
    QBuffer m_buffer; // outlives the decoder that reads it
    QAudioDecoder m_decoder;
    QTimer m_bound;
    bool m_failed = false;
};

// A decoded recording played from its samples: the sink opens and is given
// them at once, where a media player would first probe, demux and decode on
// threads of its own and open its sink only after the first decoded frame.
class DecodedSoundPlayer : public QObject
{
public:
    static constexpr int FeedMs = 10;

    DecodedSoundPlayer(const DecodedSounds::Entry &decoded, QAudioOutput *output,
                       MultimediaBackend::PlayLength length, MultimediaBackend::PlayEnd ended, QObject *parent)
        : QObject(parent), m_output(output), m_format(decoded.format), m_samples(decoded.samples),
          m_length(std::move(length)), m_ended(std::move(ended))
    {
        m_feed.setInterval(FeedMs);
        connect(&m_feed, &QTimer::timeout, this, &DecodedSoundPlayer::feed);
        connect(output, &QAudioOutput::volumeChanged, this, &DecodedSoundPlayer::applyVolume);
        connect(output, &QAudioOutput::mutedChanged, this, &DecodedSoundPlayer::applyVolume);
        const qint64 ms = m_format.durationForBytes(qint32(qMin<qsizetype>(m_samples.size(), INT_MAX))) / 1000;
        // From the event loop, never from within playSound().
        QMetaObject::invokeMethod(this, [this, ms] {
            if (m_length && ms > 0)
                m_length(ms);
        }, Qt::QueuedConnection);
        open();
    }

    ~DecodedSoundPlayer() override
    {
        m_feed.stop();
        dispose(m_sink);
    }

private:
    void open()
    {
        m_sink = new QAudioSink(m_output->device(), m_format);
        applyVolume();
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError)
                end(QStringLiteral("the audio output stopped"));
            else if (state == QAudio::IdleState && m_given == m_samples.size())
                end(QString());
        });
        m_io = m_sink->start();
        if (!m_io || m_sink->error() != QAudio::NoError) {
            end(QStringLiteral("the audio output did not open"));
            return;
        }
        feed();
        m_feed.start();
    }

    void applyVolume()
    {
        if (m_sink && m_output)
            m_sink->setVolume(m_output->isMuted() ? 0.0f : m_output->volume());
    }

    void feed()
    {
        if (!m_io)
            return;
        const qint64 room = m_sink->bytesFree();
        const qint64 left = m_samples.size() - m_given;
        if (room > 0 && left > 0) {
            const qint64 written = m_io->write(m_samples.constData() + m_given, std::min(room, left));
            if (written > 0)
                m_given += written;
        }
        if (m_given < m_samples.size())
            return;
        // A sink already idle before the last samples may not say so again:
        // one with nothing left in it has played everything.
        if (m_sink->state() == QAudio::IdleState || m_sink->bytesFree() >= m_sink->bufferSize())
            end(QString());
    }

    void end(const QString &error)
    {
        m_feed.stop();
        // Reported from the event loop, so the caller may delete this player
        // in its handler, and never from within playSound().
        const MultimediaBackend::PlayEnd ended = std::exchange(m_ended, {});
        if (!ended)
            return;
        m_length = {};
        QMetaObject::invokeMethod(this, [ended, error] { ended(error); }, Qt::QueuedConnection);
    }

    QPointer<QAudioOutput> m_output;
    QAudioFormat m_format;
    QByteArray m_samples; // shared with the decoded recording, never copied
    qint64 m_given = 0;
    MultimediaBackend::PlayLength m_length;
    MultimediaBackend::PlayEnd m_ended;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    QTimer m_feed;
};

// A recording's first playing, through the media player. Once it is over
// the recording is decoded for the next one.
class SoundPlayer : public QObject
{
public:
    SoundPlayer(const QByteArray &mp3, QAudioOutput *output, MultimediaBackend::PlayLength length,
                MultimediaBackend::PlayEnd ended, QObject *parent)
        : QObject(parent), m_mp3(mp3), m_length(std::move(length)), m_ended(std::move(ended))
    {
        m_buffer.setData(mp3);
        m_buffer.open(QIODevice::ReadOnly);
        m_player = new QMediaPlayer(this);
        m_player->setAudioOutput(output);
        connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            if (ms > 0 && m_length)
                m_length(ms);
        });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                end(QString());
            else if (status == QMediaPlayer::InvalidMedia)
                end(QStringLiteral("not a playable sound"));
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
            end(text.isEmpty() ? QStringLiteral("playing failed") : text);
        });
        // The name tells the decoder what the bytes are.
        m_player->setSourceDevice(&m_buffer, QUrl(QStringLiteral("sound.mp3")));
        m_player->play();
    }

    ~SoundPlayer() override
    {
        disconnect(m_player, nullptr, this, nullptr);
        m_player->stop();
        delete m_player;
        // Not before: its threads would compete with this playing's start.
        if (!m_failed)
            SoundDecoding::start(m_mp3);
    }

private:
    void end(const QString &error)
    {
        m_failed = m_failed || !error.isEmpty();
        // Reported from the event loop, so the caller may delete this player
        // in its handler while the media player is still inside its signal.
        const MultimediaBackend::PlayEnd ended = std::exchange(m_ended, {});
        if (!ended)
            return;
        m_length = {};
        QMetaObject::invokeMethod(this, [ended, error] { ended(error); }, Qt::QueuedConnection);
    }

    QByteArray m_mp3;
    QBuffer m_buffer;
    QMediaPlayer *m_player = nullptr;
    MultimediaBackend::PlayLength m_length;
    MultimediaBackend::PlayEnd m_ended;
    bool m_failed = false;
};

// One generated sound, written into a sink from the event loop, so the
// source is only ever asked on the thread that owns it.
class SamplePlayer : public QObject
{
public:
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;
    static constexpr int FeedMs = 10;

    SamplePlayer(const QAudioDevice &device, MultimediaBackend::SampleSource source, int minFrames,
                 MultimediaBackend::PlayEnd ended, QObject *parent)
        : QObject(parent), m_source(std::move(source)), m_minFrames(minFrames), m_ended(std::move(ended))
    {
        QAudioFormat format;
        format.setSampleRate(Rate);
        format.setChannelCount(Channels);
        format.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(format)) {
            end(QStringLiteral("the audio output takes no 44.1 kHz stereo float"));
            return;
        }
        m_sink = new QAudioSink(device, format);
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError)
                end(QStringLiteral("the audio output stopped"));
            else if (state == QAudio::IdleState && m_drained)
                end(QString());
        });
        m_io = m_sink->start();
        if (!m_io || m_sink->error() != QAudio::NoError) {
            end(QStringLiteral("the audio output did not open"));
            return;
        }
        m_feed.setInterval(FeedMs);
        connect(&m_feed, &QTimer::timeout, this, &SamplePlayer::feed);
        m_feed.start();
    }

    ~SamplePlayer() override
    {
        m_feed.stop();
        dispose(m_sink);
    }

    void setVolume(float volume)
    {
        if (m_sink)
            m_sink->setVolume(volume);
    }

private:
    void feed()
    {
        if (!m_io)
            return;
        qint64 room = m_sink->bytesFree();
        while (room > 0) {
            if (m_pending.isEmpty()) {
                if (m_last)
                    break;
                const QList<float> block = m_source();
                const qsizetype frames = block.size() / Channels;
                m_last = frames < m_minFrames;
                m_pending = QByteArray(reinterpret_cast<const char *>(block.constData()),
                                       frames * Channels * qsizetype(sizeof(float)));
                if (m_pending.isEmpty())
                    break;
            }
            const qint64 written = m_io->write(m_pending.constData(), std::min<qint64>(room, m_pending.size()));
            if (written <= 0)
                break;
            m_pending.remove(0, written);
            room -= written;
        }
        if (!m_last || !m_pending.isEmpty())
            return;
        m_drained = true;
        // An output already idle before the last block may not say so again:
        // a sink with nothing left in it has played everything.
        if (m_sink->state() == QAudio::IdleState || m_sink->bytesFree() >= m_sink->bufferSize())
            end(QString());
    }

    void end(const QString &error)
    {
        m_feed.stop();
        const MultimediaBackend::PlayEnd ended = std::exchange(m_ended, {});
        if (!ended)
            return;
        // From the event loop, so the owner may delete this player in its
        // handler, and never from within playSamples().
        QMetaObject::invokeMethod(this, [ended, error] { ended(error); }, Qt::QueuedConnection);
    }

    MultimediaBackend::SampleSource m_source;
    int m_minFrames;
    MultimediaBackend::PlayEnd m_ended;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    QTimer m_feed;
    QByteArray m_pending;
    bool m_last = false;
    bool m_drained = false;
};

// One still from the default camera: taken as soon as the camera is ready,
// written by Qt to a file of its own, whose bytes are handed over whole.
class StillCapture : public QObject
{
public:
    StillCapture(std::function<void()> taken, MultimediaBackend::StillDone done, QObject *parent)
        : QObject(parent), m_taken(std::move(taken)), m_done(std::move(done))
    {
        m_session.setCamera(&m_camera);
        m_session.setImageCapture(&m_capture);
        connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &error) { fail(error); });
        connect(&m_capture, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &error) { fail(error); });
        connect(&m_capture, &QImageCapture::readyForCaptureChanged, this, [this](bool ready) { shoot(ready); });
        connect(&m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &) {
            if (const std::function<void()> taken = std::exchange(m_taken, {}))
                taken();
        });
        connect(&m_capture, &QImageCapture::imageSaved, this, [this](int, const QString &fileName) { read(fileName); });
        m_capture.setFileFormat(QImageCapture::JPEG);
        if (!m_folder.isValid()) {
            QTimer::singleShot(0, this, [this] { fail(QStringLiteral("no folder for the still")); });
            return;
        }
        m_camera.start();
        shoot(m_capture.isReadyForCapture());
    }

private:
    void shoot(bool ready)
    {
        if (!ready || m_shot)
            return;
        m_shot = true;
        m_capture.captureToFile(QDir(m_folder.path()).filePath(QStringLiteral("still.jpg")));
    }
    void read(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(file.errorString());
            return;
        }
        finish(file.readAll(), QString());
    }
    void fail(const QString &error) { finish({}, error.isEmpty() ? QStringLiteral("camera error") : error); }
    void finish(const QByteArray &bytes, const QString &error)
    {
        m_camera.stop();
        if (const MultimediaBackend::StillDone done = std::exchange(m_done, {}))
            done(bytes, error);
    }

    std::function<void()> m_taken;
    MultimediaBackend::StillDone m_done;
    QTemporaryDir m_folder;
    QCamera m_camera;
    QImageCapture m_capture;
    QMediaCaptureSession m_session;
    bool m_shot = false;
};

} // namespace

QtMultimediaBackend::QtMultimediaBackend()
{
    // Qt 6.4's default GStreamer backend decodes nothing from memory without
    // more plugins; FFmpeg decodes MP3 from memory to its end. Set before
    // anything of Qt Multimedia picks its backend, unless the user chose.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

bool QtMultimediaBackend::hasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QObject *QtMultimediaBackend::playSound(const QByteArray &mp3, QObject *output, PlayLength length, PlayEnd ended,
                                        QObject *parent)
{
    auto *audio = qobject_cast<QAudioOutput *>(output);
    if (!audio)
        return nullptr;
    if (const std::shared_ptr<const DecodedSounds::Entry> decoded = DecodedSounds::find(mp3))
        return new DecodedSoundPlayer(*decoded, audio, std::move(length), std::move(ended), parent);
    return new SoundPlayer(mp3, audio, std::move(length), std::move(ended), parent);
}

QObject *QtMultimediaBackend::createAudioOutput(QObject *parent)
{
    return new QAudioOutput(parent);
}

void QtMultimediaBackend::setVolume(QObject *output, float volume)
{
    if (auto *audio = qobject_cast<QAudioOutput *>(output))
        audio->setVolume(volume);
    else if (auto *player = dynamic_cast<SamplePlayer *>(output))
        player->setVolume(volume);
}

QObject *QtMultimediaBackend::playSamples(SampleSource source, int minFrames, PlayEnd ended, QObject *parent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return new SamplePlayer(device, std::move(source), minFrames, std::move(ended), parent);
}

QObject *QtMultimediaBackend::createAudioInput(QObject *parent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return nullptr;
    return new AudioInput(device, parent);
}

bool QtMultimediaBackend::startAudioInput(QObject *input, int rate, float gain, SampleBlock block)
{
    auto *capture = dynamic_cast<AudioInput *>(input);
    return capture && capture->start(rate, gain, std::move(block));
}

void QtMultimediaBackend::stopAudioInput(QObject *input)
{
    if (auto *capture = dynamic_cast<AudioInput *>(input))
        capture->stop();
}

bool QtMultimediaBackend::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QObject *QtMultimediaBackend::captureStill(std::function<void()> taken, StillDone done, QObject *parent)
{
    return new StillCapture(std::move(taken), std::move(done), parent);
}
