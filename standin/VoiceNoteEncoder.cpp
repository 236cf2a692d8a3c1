/*
 * Turns WAV data into MP3 by piping it through an external encoder program, without blocking the
 * caller. Each encode() call starts its own QProcess with shared job state and a time limit, and
 * all outcomes after the start meet in one closure that reports once. Success calls done and then
 * emits finished(true); failure emits finished(false) alone.
 */
#include "standin/VoiceNoteEncoder.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Accepts an ID3 tag or an MPEG frame header, whose first 11 bits are set: FF FB passes, while FF
// D8 fails because D8 & E0 is C0.
bool looksLikeMp3(const QByteArray &data)
{
    if (data.startsWith("ID3"))
        return true;
    return data.size() >= 2 && quint8(data[0]) == 0xFF && (quint8(data[1]) & 0xE0) == 0xE0;
}

} // namespace

VoiceNoteEncoder::VoiceNoteEncoder(QObject *parent) : QObject(parent) {}

VoiceNoteEncoder::~VoiceNoteEncoder()
{
    // Killed first, so their destructors do not wait out an encoding.
    const QList<QProcess *> processes = findChildren<QProcess *>();
    for (QProcess *process : processes) {
        // Cut off before the kill, so that the ending process cannot call back into an object
        // being destroyed.
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

void VoiceNoteEncoder::setEncoder(const QString &program, const QStringList &arguments)
{
    m_program = program;
    m_arguments = arguments;
}

void VoiceNoteEncoder::encode(const QByteArray &wav, std::function<void(const QByteArray &mp3)> done)
{
    if (QStandardPaths::findExecutable(m_program).isEmpty()) {
        qWarning().noquote() << QStringLiteral("voice notes are served as MP3 by %1, which is not installed").arg(m_program);
        emit finished(false);
        return;
    }
    struct Job
    {
        QByteArray mp3;
        bool over = false;
    };
    auto job = std::make_shared<Job>();
    auto *process = new QProcess(this);
    process->setStandardErrorFile(QProcess::nullDevice());
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    // The first outcome wins. A kill makes the process end later and signal again, which the over
    // flag then ignores.
    const auto finish = [this, job, process, done = std::move(done)](bool encoded, const char *why) {
        if (job->over)
            return;
        job->over = true;
        if (encoded) {
            done(job->mp3);
        } else {
            qWarning().noquote() << QStringLiteral("voice note not encoded: %1").arg(QLatin1String(why));
            if (process->state() != QProcess::NotRunning)
                process->kill();
        }
        emit finished(encoded);
    };
    connect(process, &QProcess::readyReadStandardOutput, this, [job, process, finish] {
        job->mp3 += process->readAllStandardOutput();
        if (job->mp3.size() > MaxMp3Bytes)
            finish(false, "too large");
    });
    connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError error) {
        // Other errors are left to the finished signal or the timer. A failed start brings no
        // finished signal, so the process is deleted here.
        if (error != QProcess::FailedToStart)
            return;
        finish(false, "the encoder did not start");
        process->deleteLater();
    });
    // Deleted only once ended: a running QProcess waits for its child when destroyed.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::finished, this, [job, process, finish](int code, QProcess::ExitStatus status) {
        if (job->over)
            return;
        // Collects output not yet read before the size and format are judged.
        job->mp3 += process->readAllStandardOutput();
        if (job->mp3.size() > MaxMp3Bytes)
            finish(false, "too large");
        else if (status != QProcess::NormalExit || code != 0)
            finish(false, "the encoder failed");
        else if (!looksLikeMp3(job->mp3))
            finish(false, "the encoder made no MP3");
        else
            finish(true, "");
    });
    connect(timer, &QTimer::timeout, this, [finish] { finish(false, "the encoder took too long"); });
    timer->start(TimeLimitMs);
    process->start(m_program, m_arguments);
    process->write(wav);
    // Closes after the buffered WAV is written, giving the encoder its end of input.
    process->closeWriteChannel();
}
