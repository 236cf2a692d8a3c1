/*
 * Answers requests for word recordings and spoken text by piping one external program into another
 * and collecting the MP3. A request is first read into a RecordingRequest; a recording must be
 * among the loaded words, and then comes from the cache, from a synthesis already running or from
 * a new one. Each synthesis is a Job that the signal handlers share, and each way it can end leads
 * to finish(), which answers the waiting requests once. serve() does not wait for a synthesis, so
 * a running event loop is needed to complete one.
 */
#include "standin/RecordingHost.h"

#include "Public/Ass/Ass_TurnPinyin.h"
#include "standin/RecordingRequest.h"

#include <QFile>
#include <QHttpServerResponder>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>

#include <utility>

namespace {

// The demo's dictation file is small; this keeps a wrong one from filling memory.
constexpr qint64 MaxDictationBytes = 4 * 1024 * 1024;

const QByteArray Mp3Type = QByteArrayLiteral("audio/mpeg");
const QByteArray TextType = QByteArrayLiteral("text/plain; charset=utf-8");

// An MP3 file starts with an ID3 tag or with a frame's 11 sync bits.
bool looksLikeMp3(const QByteArray &data)
{
    if (data.startsWith("ID3"))
        return true;
    // The casts matter where char is signed: the byte FF would read as -1 and not equal 255. FF FB
    // passes, as FB & E0 is E0; FF D8 does not, as D8 & E0 is C0.
    return data.size() >= 2 && quint8(data[0]) == 0xFF && (quint8(data[1]) & 0xE0) == 0xE0;
}

} // namespace

// One synthesis and the requests waiting for it.
struct RecordingHost::Job
{
    QString text;
    QString key; // empty for text to speech, which is not kept
    // The socket is watched through a QPointer because a client may hang up before its MP3 is
    // done.
    QList<std::pair<QPointer<QTcpSocket>, std::shared_ptr<QHttpServerResponder>>> waiting;
    // Weak pointers: the host owns the processes and their signal handlers hold the job, so owning
    // pointers here would make a cycle.
    QList<QPointer<QProcess>> processes;
    QPointer<QTimer> timer;
    QByteArray mp3;
    // Processes that have exited well; the MP3 is judged when this reaches 2.
    int finished = 0;
    // Set once, by finish(); signals that arrive later are then ignored.
    bool over = false;
};

RecordingHost::RecordingHost(QObject *parent) : QObject(parent) {}

RecordingHost::~RecordingHost()
{
    // Killed first, so their destructors do not wait out a whole synthesis.
    const QList<QProcess *> processes = findChildren<QProcess *>();
    for (QProcess *process : processes) {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    }
}

RecordingHost::Command RecordingHost::defaultSpeaker()
{
    return {QStringLiteral("espeak-ng"),
            {QStringLiteral("-v"), QStringLiteral("cmn-latn-pinyin"), QStringLiteral("--stdin"),
             QStringLiteral("--stdout")}};
}

RecordingHost::Command RecordingHost::defaultEncoder()
{
    return {QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-"), QStringLiteral("-")}};
}

bool RecordingHost::loadWords(const QString &dictationPath)
{
    QFile file(dictationPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxDictationBytes) {
        qWarning().noquote() << QStringLiteral("recordings: %1 cannot be read").arg(dictationPath);
        return false;
    }
    // Filled apart and handed over only after the whole file has parsed, so a broken file leaves
    // the earlier words and cache in place.
    QSet<QString> readings;
    QSet<QString> phrases;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement
            || (reader.name() != QLatin1String("item") && reader.name() != QLatin1String("words")))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // The target's reading comes before the bar, in the client's numbered form.
        const QString reading = attributes.value(QLatin1String("pinyin")).toString().section(QLatin1Char('|'), 0, 0);
        // The set holds what FunTurn returns, and serve() compares that exactly with the decoded
        // name in the address.
        if (!reading.isEmpty())
            readings.insert(Ass_TurnPinyin::FunTurn(reading));
        // A phrase of one character is fetched from its character's address.
        const QString phrase = attributes.value(QLatin1String("ciyu")).toString();
        if (phrase.size() > 1)
            phrases.insert(phrase);
    }
    if (reader.hasError()) {
        qWarning().noquote() << QStringLiteral("recordings: %1 is not XML: %2").arg(dictationPath, reader.errorString());
        return false;
    }
    m_readings = readings;
    m_phrases = phrases;
    m_cache.clear();
    return true;
}

void RecordingHost::forgetWords()
{
    m_readings.clear();
    m_phrases.clear();
    m_cache.clear();
}

void RecordingHost::serve(const QByteArray &method, const QString &encodedPath, const QByteArray &rawQuery,
                          QHttpServerResponder &&responder)
{
    using Status = QHttpServerResponder::StatusCode;
    const RecordingRequest request = RecordingRequest::read(method, encodedPath, rawQuery);
    // Speech needs no lookup. For "/lib/pinyin/danzi/ma1.mp3" the name "ma1" must be among the
    // readings; a name under the other folder must be among the phrases.
    const bool known = request.kind == RecordingRequest::Kind::Speech
                       || (request.kind == RecordingRequest::Kind::Recording
                           && (request.folder == RecordingRequest::characterPath() ? m_readings : m_phrases)
                                  .contains(request.name));
    if (!known) {
        const bool refused = request.kind == RecordingRequest::Kind::Refused;
        responder.write(refused ? request.problem : QByteArrayLiteral("not found"), TextType,
                        Status(refused ? request.status : 404));
        return;
    }

    auto job = std::make_shared<Job>();
    if (request.kind == RecordingRequest::Kind::Speech) {
        job->text = request.text;
    } else {
        // A character's recording speaks its numbered reading: the character
        // alone may have several.
        job->text = request.name;
        // The folder is part of the key, so a reading and a phrase spelled alike stay apart.
        job->key = request.folder + request.name;
        if (const auto cached = m_cache.constFind(job->key); cached != m_cache.cend()) {
            responder.write(*cached, Mp3Type, Status::Ok);
            return;
        }
        if (const auto under = m_speaking.constFind(job->key); under != m_speaking.cend()) {
            // The same recording asked for again while it is being spoken.
            (*under)->waiting.append({responder.socket(), std::make_shared<QHttpServerResponder>(std::move(responder))});
            return;
        }
        // Entered before speak(), which calls finish() at once when a program is missing; finish()
        // takes the key out again.
        m_speaking.insert(job->key, job);
    }
    // Braces evaluate from left to right, so the socket is read before the responder is moved
    // away.
    job->waiting.append({responder.socket(), std::make_shared<QHttpServerResponder>(std::move(responder))});
    speak(job);
}

void RecordingHost::speak(const std::shared_ptr<Job> &job)
{
    // Looked for at each synthesis, so programs installed later are picked up; only the warning is
    // given once.
    for (const Command *command : {&m_speaker, &m_encoder}) {
        if (QStandardPaths::findExecutable(command->program).isEmpty()) {
            if (!m_warnedMissing) {
                qWarning().noquote() << QStringLiteral("text to speech needs espeak-ng and lame; %1 not found")
                                            .arg(command->program);
                m_warnedMissing = true;
            }
            finish(job, 503, QByteArrayLiteral("text to speech not available"));
            return;
        }
    }

    auto *speaker = new QProcess(this);
    auto *encoder = new QProcess(this);
    job->processes = {speaker, encoder};
    // Joins the two like a shell pipe. This has to be set before the processes start.
    speaker->setStandardOutputProcess(encoder);
    speaker->setStandardErrorFile(QProcess::nullDevice());
    encoder->setStandardErrorFile(QProcess::nullDevice());

    for (QProcess *process : {speaker, encoder}) {
        // Copied now, since setSpeaker() or setEncoder() may change the command before the signal
        // comes.
        const QString program = process == speaker ? m_speaker.program : m_encoder.program;
        connect(process, &QProcess::started, this, [this, job, program] { emit processStarted(program, job->text); });
        // Deleted only once ended: a running QProcess waits for its child when destroyed.
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
        // A process that failed to start sends no finished(), so it is deleted and its job ended
        // here. A crash is left to finished(), which follows it.
        connect(process, &QProcess::errorOccurred, this, [this, job, process](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            finish(job, 500, QByteArrayLiteral("text to speech failed to start"));
        });
        // Both processes must exit with code 0, in either order. A bad exit of the speaker fails
        // the job at once, since the encoder could still make a playable MP3 of half the speech.
        connect(process, &QProcess::finished, this, [this, job, process, encoder](int code, QProcess::ExitStatus status) {
            if (job->over)
                return;
            // Output may still be unread when the encoder ends; without this the MP3 could lose
            // its tail.
            if (process == encoder)
                job->mp3 += encoder->readAllStandardOutput();
            if (job->mp3.size() > MaxMp3Bytes) {
                finish(job, 500, QByteArrayLiteral("text to speech made too much"));
                return;
            }
            if (status != QProcess::NormalExit || code != 0) {
                finish(job, 500, QByteArrayLiteral("text to speech failed"));
                return;
            }
            if (++job->finished < 2)
                return;
            if (!looksLikeMp3(job->mp3))
                finish(job, 500, QByteArrayLiteral("text to speech made no MP3"));
            else
                finish(job, 200, job->mp3);
        });
    }
    // Measured as the output arrives, so an encoder that does not stop is killed at the size limit
    // without waiting for the timer.
    connect(encoder, &QProcess::readyReadStandardOutput, this, [this, job, encoder] {
        if (job->over)
            return;
        job->mp3 += encoder->readAllStandardOutput();
        if (job->mp3.size() > MaxMp3Bytes)
            finish(job, 500, QByteArrayLiteral("text to speech made too much"));
    });

    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    job->timer = timer;
    connect(timer, &QTimer::timeout, this, [this, job] { finish(job, 500, QByteArrayLiteral("text to speech took too long")); });
    timer->start(m_timeLimitMs);

    encoder->start(m_encoder.program, m_encoder.arguments);
    speaker->start(m_speaker.program, m_speaker.arguments);
    // QProcess buffers the text and closes the channel once it is written; that end of input tells
    // the speaker there is no more to read.
    speaker->write(job->text.toUtf8());
    speaker->closeWriteChannel();
}

void RecordingHost::finish(const std::shared_ptr<Job> &job, int status, const QByteArray &body)
{
    // The kills below bring further finished() signals, and several failures may come together:
    // the first call decides the answer.
    if (job->over)
        return;
    job->over = true;
    // Deletion is put off because this call may come from the timer's own timeout.
    if (job->timer)
        job->timer->deleteLater();
    // Still running after a failure: killed, and deleted once they end.
    for (const QPointer<QProcess> &process : std::as_const(job->processes)) {
        if (process && process->state() != QProcess::NotRunning)
            process->kill();
    }
    if (!job->key.isEmpty()) {
        // A failed synthesis leaves neither entry behind, so the next request for the word tries
        // afresh.
        m_speaking.remove(job->key);
        if (status == 200)
            m_cache.insert(job->key, body);
    }
    const QByteArray type = status == 200 ? Mp3Type : TextType;
    for (const auto &[socket, responder] : std::as_const(job->waiting)) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            responder->write(body, type, QHttpServerResponder::StatusCode(status));
    }
    // Releases the responders now, though signal handlers may keep the job alive until its
    // processes are deleted.
    job->waiting.clear();
}
