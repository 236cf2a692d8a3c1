/*
 * Acts as a microphone by writing little-endian float samples into a pipe at the speed of a real
 * clock. open() starts the clock and a timer; on each tick write() sends what is due, taking
 * queued sound first and silence when the queue is empty. burst() and play() only append to that
 * queue, so sounds follow one another and are not mixed. samplesOfWav() turns a file's bytes into
 * samples that play() can take.
 */
#include "support/PipeMicrophone.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <numbers>
#include <unistd.h>

namespace {
// At most one pipe's atomic write, so a sample is never split.
constexpr qsizetype ChunkSamples = 1024;
// Written ahead of the clock, so the server never waits on the next tick.
constexpr qint64 LeadMs = 30;
} // namespace

PipeMicrophone::PipeMicrophone(QObject *parent) : QObject(parent)
{
    m_tick.setInterval(10);
    connect(&m_tick, &QTimer::timeout, this, &PipeMicrophone::write);
}

PipeMicrophone::~PipeMicrophone()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString PipeMicrophone::path()
{
    return qEnvironmentVariable("QUELVA_PULSE_MIC");
}

bool PipeMicrophone::open()
{
    if (m_fd >= 0)
        return true;
    const QByteArray file = path().toLocal8Bit();
    if (file.isEmpty())
        return false;
    // The server holds the pipe open for reading, so this does not block.
    m_fd = ::open(file.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // The clock and the count of samples start together, because write() compares one with the
    // other.
    m_since.start();
    m_written = 0;
    m_tick.start();
    return true;
}

void PipeMicrophone::burst(int ms, float amplitude)
{
    // 1 kHz: a knock's sharp crack as far as a level meter can tell.
    const qsizetype count = qsizetype(ms) * Rate / 1000;
    for (qsizetype i = 0; i < count; ++i)
        m_queue.append(amplitude * float(std::sin(2 * std::numbers::pi * 1000.0 * double(i) / Rate)));
}

void PipeMicrophone::play(const QList<float> &samples)
{
    m_queue += samples;
}

void PipeMicrophone::write()
{
    // The total that should be out by now, counted from open(): after 70 ms, with the lead of 30,
    // that is a tenth of Rate. A late tick is made up for by the loop.
    const qint64 due = (m_since.elapsed() + LeadMs) * Rate / 1000;
    while (m_written < due) {
        const bool sound = !m_queue.isEmpty();
        // A chunk stops at the end of the queue, so it is either all sound or all silence. Zero
        // bytes are already 0.0f, so silence needs no filling in.
        const qsizetype count = std::min<qint64>({ChunkSamples, due - m_written,
                                                  sound ? qint64(m_queue.size()) : ChunkSamples});
        QByteArray chunk(count * 4, '\0');
        for (qsizetype i = 0; sound && i < count; ++i)
            qToLittleEndian<float>(m_queue.at(i), chunk.data() + i * 4);
        const ssize_t done = ::write(m_fd, chunk.constData(), size_t(chunk.size()));
        if (done != chunk.size()) {
            // Full while nobody records: silence goes unheard, sound waits.
            if (!sound)
                m_written = due;
            return;
        }
        if (sound)
            m_queue.remove(0, count);
        m_written += count;
    }
}

// Takes mono 16-bit files only and gives an empty list for anything else.
QList<float> PipeMicrophone::samplesOfWav(const QByteArray &wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QByteArray data;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        // A chunk claiming more bytes than remain is cut to what is there.
        const qsizetype size = std::min<qsizetype>(qFromLittleEndian<quint32>(wav.constData() + at + 4),
                                                   wav.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            channels = qFromLittleEndian<quint16>(wav.constData() + at + 10);
            rate = int(qFromLittleEndian<quint32>(wav.constData() + at + 12));
            bits = qFromLittleEndian<quint16>(wav.constData() + at + 22);
        } else if (id == "data") {
            data = wav.mid(at + 8, size);
        }
        // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (channels != 1 || bits != 16 || rate <= 0 || data.size() < 2)
        return {};
    const qsizetype frames = data.size() / 2;
    auto at = [&data](qsizetype i) { return qFromLittleEndian<qint16>(data.constData() + i * 2) / 32768.0f; };
    // Linear steps between the file's samples; the pipe takes one rate.
    QList<float> samples;
    const qsizetype count = frames * Rate / rate;
    samples.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // At half the pipe's rate, output sample 3 falls at position 1.5 and is half of frame 1
        // and half of frame 2. Past the last frame both neighbours are that frame.
        const double position = double(i) * rate / Rate;
        const qsizetype before = std::min<qsizetype>(qsizetype(position), frames - 1);
        const qsizetype after = std::min<qsizetype>(before + 1, frames - 1);
        const float part = float(position - double(before));
        samples.append(at(before) * (1 - part) + at(after) * part);
    }
    return samples;
}
