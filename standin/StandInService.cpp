/*
 * Runs a loopback HTTP server that notes down what a client sends and picks an answer from
 * scripts, demo data or built-in recognisers. The server passes each request to handle(), which
 * turns it into a RecordedRequest, chooses a StandInReply and gives it to answer(); that scrambles
 * XML replies, applies delays and writes, or hands long bodies to stream(). Word recordings and
 * plain 404s are written without passing through answer(). The script setters and loadDemo() fill
 * the tables that handle() and replyFor() look up, so they take effect from the next request,
 * before or after listen().
 */
#include "standin/StandInService.h"

#include "common/Scramble.h"
#include "standin/DemoCapture.h"
#include "standin/DemoService.h"
#include "standin/HandwritingRecognizer.h"
#include "standin/IntroMovies.h"
#include "standin/RecordingHost.h"
#include "standin/RecordingRequest.h"
#include "standin/SpeechUpload.h"
#include "standin/SentenceJudge.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <utility>

namespace {

// The spelling matters beyond the record: handle() and scriptedStrokes() compare this text with
// "POST" and "GET" to choose a branch.
QByteArray methodName(QHttpServerRequest::Method method)
{
    using Method = QHttpServerRequest::Method;
    switch (method) {
    case Method::Get: return "GET";
    case Method::Put: return "PUT";
    case Method::Delete: return "DELETE";
    case Method::Post: return "POST";
    case Method::Head: return "HEAD";
    case Method::Options: return "OPTIONS";
    case Method::Patch: return "PATCH";
    case Method::Connect: return "CONNECT";
    case Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

} // namespace

StandInService::StandInService(const Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_server(new QHttpServer(this)), m_recordings(new RecordingHost(this))
{
    // No routes: every request comes here, so paths scripted later need no
    // router rules and unknown ones are still recorded.
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        // The responder can only be moved, so from here on handle() owns it and decides when, or
        // whether, the client gets an answer.
        handle(request, std::move(responder));
    });
}

StandInService::~StandInService() = default;

QString StandInService::apiPath()
{
    return QStringLiteral("/qelvx_v2/api4swf_v5/api4swf.php");
}

QString StandInService::defaultDemoDir()
{
    return QStringLiteral(QUELVA_DEMO_DIR);
}

QString StandInService::speechPath()
{
    return QStringLiteral("/soft/recognize.php");
}

QString StandInService::recognizerPath()
{
    return QStringLiteral("/soft/appink.php");
}

QString StandInService::judgePath()
{
    return QStringLiteral("/soft/juzi.php");
}

QString StandInService::textToSpeechPath()
{
    return RecordingRequest::textToSpeechPath();
}

QString StandInService::voicePath()
{
    return QStringLiteral("/qelvx_v2/api4swf_v4/cg_uploadwma2mp3.php");
}

QString StandInService::picturePath()
{
    return DemoCapture::picturePath();
}

bool StandInService::listen(quint16 port)
{
    // The server returns the port it took, or 0 when it could not listen, so with port 0 passed in
    // this is how the real number becomes known. baseUrl() is usable only after this has
    // succeeded.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

bool StandInService::listenTls(const QSslCertificate &certificate, const QSslKey &key, quint16 port)
{
    // The certificate has to be in place before listen() opens the socket, or the server would
    // listen in plain HTTP while m_tls makes baseUrl() say https.
    m_server->sslSetup(certificate, key);
    m_tls = true;
    return listen(port);
}

QString StandInService::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? u"https" : u"http").arg(m_port);
}

QString StandInService::apiUrl() const
{
    return baseUrl() + apiPath();
}

void StandInService::script(const QString &tag, const StandInReply &reply)
{
    // A second reply for the same tag replaces the first, unlike scriptOnce(), where replies queue
    // up.
    m_replies.insert(tag, reply);
}

void StandInService::scriptOnce(const QString &tag, const StandInReply &reply)
{
    // The subscript creates an empty queue for a new tag. Two calls for one tag answer its first
    // two requests in that order, after which replyFor() falls back to the lasting reply.
    m_onceReplies[tag].append(reply);
}

void StandInService::scriptPath(const QString &path, const StandInReply &reply)
{
    m_pathReplies.insert(path, reply);
}

bool StandInService::loadDemo(const QString &dir)
{
    const QDir folder(dir);
    if (!folder.exists()) {
        qWarning().noquote() << QStringLiteral("demo folder %1 not found").arg(dir);
        return false;
    }
    // The new demo is gathered in locals and moved into m_demo and m_demoService at the very end,
    // so a return of false on the way leaves both as they were.
    QHash<QString, QString> demo;
    const QStringList names = folder.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable);
    for (const QString &name : names) {
        // These files hold data for the DemoService parts loaded below. Taken as replies, they
        // would answer requests whose tag happens to equal the file name.
        if (name == DemoService::accountsFile() || name == DemoExercises::exercisesFile()
            || name == DemoDictation::dictationFile() || name == DemoArithmetic::arithmeticFile()
            || name == DemoBook::bookFile() || name == DemoClasses::classesFile()
            || name == DemoStatistics::statisticsFile())
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("demo file %1 cannot be read").arg(file.fileName());
            return false;
        }
        const QString text = QString::fromUtf8(file.readAll());
        QDomDocument document;
        QString error;
        // Parsing is only a check that the file is well-formed; the document is dropped and the
        // text itself is what gets sent.
        if (!document.setContent(text, &error)) {
            qWarning().noquote() << QStringLiteral("demo file %1 is not XML: %2").arg(file.fileName(), error);
            return false;
        }
        // Cuts off ".xml", so "login.xml" becomes the reply for the tag "login".
        demo.insert(name.chopped(4), text.trimmed());
    }
    auto demoService = std::make_unique<DemoService>(m_settings.guestPassword);
    const QString accounts = folder.filePath(DemoService::accountsFile());
    // The same rule holds for each of the data files below: one that is absent is skipped, one
    // that is present but does not load makes the whole call fail.
    if (QFile::exists(accounts) && !demoService->loadAccounts(accounts))
        return false;
    const QString exercises = folder.filePath(DemoExercises::exercisesFile());
    if (QFile::exists(exercises) && !demoService->loadExercises(exercises))
        return false;
    const QString dictation = folder.filePath(DemoDictation::dictationFile());
    if (QFile::exists(dictation) && !demoService->loadDictation(dictation))
        return false;
    const QString arithmetic = folder.filePath(DemoArithmetic::arithmeticFile());
    if (QFile::exists(arithmetic) && !demoService->loadArithmetic(arithmetic))
        return false;
    const QString book = folder.filePath(DemoBook::bookFile());
    if (QFile::exists(book) && !demoService->loadBook(book))
        return false;
    const QString classes = folder.filePath(DemoClasses::classesFile());
    if (QFile::exists(classes) && !demoService->loadClasses(classes))
        return false;
    const QString statistics = folder.filePath(DemoStatistics::statisticsFile());
    if (QFile::exists(statistics) && !demoService->loadStatistics(statistics))
        return false;
    // Intro documents are served by this service, on whatever port it took.
    demoService->setContentBase([this] { return baseUrl(); });
    // Without a dictation file the words of a demo loaded earlier must go, or their recordings
    // would still be served beside the new demo. This comes after the other loads because it
    // changes m_recordings, which outlives a failed call.
    if (!QFile::exists(dictation))
        m_recordings->forgetWords();
    else if (!m_recordings->loadWords(dictation))
        return false;
    m_demo = demo;
    m_demoService = std::move(demoService);
    return true;
}

QList<RecordedRequest> StandInService::requests(const QString &tag) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.tag == tag)
            found.append(request);
    }
    return found;
}

QStringList StandInService::tags(const QStringList &except) const
{
    QStringList found;
    for (const RecordedRequest &request : m_requests) {
        if (!except.contains(request.tag))
            found.append(request.tag);
    }
    return found;
}

QList<StandInService::StreamProgress> StandInService::streams() const
{
    QList<StreamProgress> list;
    // Copies the figures as they stand now. The shared originals go on changing while stream()
    // sends, so a caller has to ask again to see progress.
    for (const auto &progress : m_streams)
        list.append(*progress);
    return list;
}

QList<RecordedRequest> StandInService::takeRequests()
{
    // Empties the request list in the same step, so the next call returns just what came in
    // between. Voice notes and pictures stay until clear().
    return std::exchange(m_requests, {});
}

void StandInService::clear()
{
    m_requests.clear();
    m_voiceNotes.clear();
    m_pictures.clear();
}

// Chooses the answer by the first branch that matches, so the order of the tests is the
// precedence. Branches that set reply share the recording and answer() at the end; those that
// write the response themselves must record, emit and return on their own.
void StandInService::handle(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    RecordedRequest record;
    record.rawBody = request.body();
    record.path = request.url().path();
    record.method = methodName(request.method());
    record.query = request.query();
    record.contentType = request.value(QByteArrayLiteral("Content-Type"));
    // Kept percent-encoded for the readers that parse the query themselves; decoding first would
    // turn an escaped "&" or "=" into a separator.
    record.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
    record.rawPath = request.url().path(QUrl::FullyEncoded).toLatin1();
    record.at = QDateTime::currentDateTime();
    // Still encoded, so an escaped "/" never separates segments.
    const QString encodedPath = request.url().path(QUrl::FullyEncoded);

    // Tested before a reply is chosen, so a silent spell uses up no scriptOnce() reply. The API
    // body is still read for its tag, and a failure to read it is ignored because no answer
    // depends on it.
    if (m_silent) {
        if (record.path == apiPath())
            readApiBody(record);
        m_requests.append(record);
        emit requestReceived(record);
        answer(std::move(responder), StandInReply::neverAnswer());
        return;
    }

    StandInReply reply;
    if (record.path == apiPath()) {
        // The API path is tested first, so a scriptPath() reply set for it is not reached.
        // replyFor() needs the tag that readApiBody() fills in, hence the order.
        reply = readApiBody(record) ? replyFor(record) : StandInReply::garbage();
    } else if (std::optional<StandInReply> scripted = scriptedStrokes(record)) {
        reply = *scripted;
    } else if (m_pathReplies.contains(record.path)) {
        // A scripted path answers whatever the method, and comes before the built-in handlers so
        // that a test can override them.
        reply = m_pathReplies.value(record.path);
    } else if (record.path == recognizerPath() && record.method == "POST") {
        reply = recognize(record);
    } else if (record.path == speechPath() && record.method == "POST") {
        reply = recognizeSpeech(record);
    } else if (record.path == voicePath() && record.method == "POST") {
        reply = takeVoice(record);
    } else if (record.path == picturePath() && record.method == "POST") {
        reply = takePicture(record);
    } else if (record.path == judgePath() && record.method == "GET") {
        reply = SentenceJudge::answer(record.rawQuery);
    } else if (IntroMovies::handles(record.path) && record.method == "GET") {
        reply = IntroMovies::answer(record.path);
    } else if (RecordingRequest::handles(encodedPath)) {
        // RecordingHost writes its own response and so bypasses answer(). That is why the request
        // is recorded here and the reply delay is applied here too.
        m_requests.append(record);
        emit requestReceived(record);
        if (m_replyDelayMs > 0) {
            QPointer<QTcpSocket> socket = responder.socket();
            if (!socket)
                return;
            // The shared pointer makes the move-only responder fit into a callable that may be
            // copied. With the socket as the timer's context, a connection destroyed during the
            // wait cancels the call.
            auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
            QTimer::singleShot(m_replyDelayMs, Qt::PreciseTimer, socket.data(),
                               [this, held, method = record.method, encodedPath, rawQuery = record.rawQuery] {
                                   m_recordings->serve(method, encodedPath, rawQuery, std::move(*held));
                               });
            return;
        }
        m_recordings->serve(record.method, encodedPath, record.rawQuery, std::move(responder));
        return;
    } else if (m_demoService && record.path == DemoPrintFiles::createPath() && record.method == "GET") {
        reply = m_demoService->makePrintFile(record.query);
    } else if (std::optional<StandInReply> page = m_demoService ? m_demoService->page(record.path) : std::nullopt) {
        // A path the demo does not know yields no page and falls through to the 404 below.
        reply = *page;
    } else {
        m_requests.append(record);
        emit requestReceived(record);
        responder.write(QByteArrayLiteral("not found"), QByteArrayLiteral("text/plain"),
                        QHttpServerResponder::StatusCode::NotFound);
        return;
    }

    // The request is recorded and announced before the answer goes out, so a slot on
    // requestReceived() sees it in requests() before the client can react to the reply.
    m_requests.append(record);
    emit requestReceived(record);
    answer(std::move(responder), reply);
}

bool StandInService::readApiBody(RecordedRequest &record) const
{
    bool ok = false;
    // Latin-1 maps each byte to one character, so the unscrambling sees the body byte for byte.
    const QString scrambled = Scramble::removeFiller(QString::fromLatin1(record.rawBody), 8, 13, &ok);
    if (!ok)
        return false;
    const QString xml = Scramble::decode(scrambled, m_settings.scrambleShift, &ok);
    if (!ok)
        return false;
    // Stored before parsing, so text that unscrambles but is not valid XML can still be inspected
    // in the record.
    record.rawXml = xml;

    // Read as a stream so that a value of blanks or with a carriage return
    // is recorded exactly as it came.
    QXmlStreamReader reader(xml);
    // With namespaces off, a name with a colon is kept whole and an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    if (!reader.readNextStartElement())
        return false;
    record.tag = reader.qualifiedName().toString();
    // Each child of the root becomes one field, in document order and with duplicates kept.
    // Reading the text also consumes the child's end tag, which puts the reader at the next
    // sibling. For example <login><user>a<b>c</b></user></login> gives the tag "login" and the
    // field "user" with the value "ac".
    while (reader.readNextStartElement()) {
        const QString name = reader.qualifiedName().toString();
        record.fields.append({name, reader.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    // The loop above stops at the root's end tag. Reading on to the end brings out errors that
    // follow it, such as a second root element.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        // Fields gathered before the error are dropped, so a broken body is recorded with an empty
        // tag and no half-read content.
        record.tag.clear();
        record.fields.clear();
        return false;
    }
    return true;
}

StandInReply StandInService::replyFor(const RecordedRequest &record)
{
    const QString &tag = record.tag;
    auto once = m_onceReplies.find(tag);
    if (once != m_onceReplies.end() && !once->isEmpty()) {
        StandInReply reply = once->takeFirst();
        // An emptied queue is removed from the table. The iterator is invalid after that, which is
        // why the reply was taken out first.
        if (once->isEmpty())
            m_onceReplies.erase(once);
        return reply;
    }
    if (m_replies.contains(tag))
        return m_replies.value(tag);
    // The file's text is still plain here; answer() scrambles it like any other XML reply.
    if (m_demo.contains(tag))
        return StandInReply::xml(m_demo.value(tag));
    if (m_demoService) {
        if (std::optional<StandInReply> reply = m_demoService->reply(record))
            return *reply;
    }
    return StandInReply::xml(QStringLiteral("<root><success>0</success><msg>unscripted</msg></root>"));
}

void StandInService::setSpokenText(const QString &text)
{
    m_spokenText = text;
}

StandInReply StandInService::recognizeSpeech(const RecordedRequest &record)
{
    const SpeechUpload upload = SpeechUpload::read(record.rawBody);
    if (!upload.ok) {
        return StandInReply::raw(QStringLiteral("broken upload: %1").arg(upload.problem).toUtf8(),
                                 QByteArrayLiteral("text/plain; charset=utf-8"))
            .withStatus(400);
    }
    QJsonArray result;
    // A sound upload without sound in it, or with no known line, leaves the array empty, which is
    // a normal 200 answer and not an error.
    if (upload.holdsSound()) {
        // A test's text first; else the demo hears the line it asked for.
        const QString heard = !m_spokenText.isEmpty() ? m_spokenText
                              : m_demoService        ? m_demoService->heardLine()
                                                     : QString();
        if (!heard.isEmpty())
            result.append(heard);
    }
    return StandInReply::raw(QJsonDocument(QJsonObject{{QStringLiteral("result"), result}}).toJson(QJsonDocument::Compact),
                             QByteArrayLiteral("application/json; charset=utf-8"));
}

StandInReply StandInService::takeVoice(const RecordedRequest &record)
{
    const VoiceUpload upload = VoiceUpload::read(record.rawQuery, record.rawBody);
    if (!upload.ok)
        return StandInReply::refused(QStringLiteral("broken upload: %1").arg(upload.problem));
    m_voiceNotes.append(upload);
    // The demo receives the decoded WAV under the picture id the upload named, while voiceNotes()
    // keeps the whole upload.
    if (m_demoService)
        m_demoService->takeVoiceNote(upload.imgId, upload.recording.wav);
    return StandInReply::success();
}

StandInReply StandInService::takePicture(const RecordedRequest &record)
{
    const DemoCapture::Picture picture = DemoCapture::read(record.rawQuery, record.rawBody);
    if (!picture.ok)
        return StandInReply::refused(QStringLiteral("broken upload: %1").arg(picture.problem));
    // Without the demo the ids only need to differ.
    const int imgId = m_demoService ? m_demoService->storeUpload(record.rawBody) : 501 + int(m_pictures.size());
    if (imgId == 0)
        return StandInReply::refused(QStringLiteral("the picture store is full"));
    // Appended only once an id is certain, so pictures() holds no refused upload.
    m_pictures.append(record.rawBody);
    return DemoCapture::stored(imgId);
}

void StandInService::scriptStrokes(const QString &strokeText, const StandInReply &reply)
{
    m_strokeReplies.insert(strokeText, reply);
}

std::optional<StandInReply> StandInService::scriptedStrokes(const RecordedRequest &record) const
{
    // The empty test comes first so that the form is not parsed twice when no strokes are
    // scripted.
    if (m_strokeReplies.isEmpty() || record.path != recognizerPath() || record.method != "POST")
        return std::nullopt;
    const QUrlQuery form(QString::fromUtf8(record.rawBody));
    // The match is on the decoded text, character for character; strokes that differ at all go on
    // to scriptPath() and then to recognize().
    const auto found = m_strokeReplies.constFind(form.queryItemValue(QStringLiteral("wd"), QUrl::FullyDecoded));
    if (found == m_strokeReplies.constEnd())
        return std::nullopt;
    return *found;
}

StandInReply StandInService::recognize(const RecordedRequest &record)
{
    // The model is large: opened on first use and kept for every service of
    // the process.
    static const HandwritingRecognizer recognizer;
    const QUrlQuery form(QString::fromUtf8(record.rawBody));
    const QString strokes = form.queryItemValue(QStringLiteral("wd"), QUrl::FullyDecoded);
    QString escaped;
    if (!strokes.isEmpty()) {
        const QStringList candidates = recognizer.recognize(strokes);
        for (const QString &candidate : candidates) {
            for (const QChar c : candidate)
                escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    // Put together by hand because QJsonDocument would write these characters as UTF-8 instead of
    // keeping the escapes. The inserted text consists of escapes alone, so it needs no further
    // quoting.
    return StandInReply::raw(QStringLiteral("{\"result\":\"%1\"}").arg(escaped).toUtf8(),
                             QByteArrayLiteral("text/plain; charset=utf-8"));
}

void StandInService::answer(QHttpServerResponder &&responder, const StandInReply &scripted)
{
    // The general delay is added to the reply's own: a reply scripted for 200 ms under a delay of
    // 300 ms leaves after 500 ms.
    const StandInReply reply = m_replyDelayMs > 0 ? scripted.delayed(scripted.delayMs() + m_replyDelayMs) : scripted;
    QPointer<QTcpSocket> socket = responder.socket();
    if (!socket)
        return;
    // The responder only writes to the socket; keeping it with the socket lets
    // a delayed or withheld answer outlive this call.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));

    QByteArray body = reply.body();
    // Only replies of the Xml kind are scrambled. Raw and garbage bodies go out as they are, so a
    // test can send exact bytes.
    if (reply.kind() == StandInReply::Kind::Xml) {
        body = Scramble::wrapReply(reply.replyXml(), m_settings.scrambleShift, m_settings.fillerAlphabet)
                   .toLatin1();
    }
    const StandInReply::Kind kind = reply.kind();
    const QByteArray contentType = reply.contentType();

    // Everything is captured by value because this may run long after answer() has returned. The
    // connection is tested again at that point, since the client may have left during the delay.
    auto deliver = [this, socket, held, kind, body, contentType, reply]() {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        switch (kind) {
        case StandInReply::Kind::Streamed:
            // The empty slot does no work; its capture keeps the responder alive until the socket
            // is destroyed.
            QObject::connect(socket.data(), &QObject::destroyed, socket.data(), [held] {});
            stream(socket, reply);
            break;
        case StandInReply::Kind::DropConnection:
            socket->abort();
            break;
        case StandInReply::Kind::NeverAnswer:
            // Held until the client gives up or the service goes away.
            QObject::connect(socket.data(), &QObject::destroyed, socket.data(), [held] {});
            break;
        default:
            held->write(body, contentType, QHttpServerResponder::StatusCode(reply.status()));
            break;
        }
    };

    // The timer belongs to the socket, so no delivery is attempted once the connection object is
    // gone.
    if (reply.delayMs() > 0)
        QTimer::singleShot(reply.delayMs(), Qt::PreciseTimer, socket.data(), deliver);
    else if (kind == StandInReply::Kind::DropConnection)
        // Not from inside the server's read handler, which still uses the socket.
        QTimer::singleShot(0, socket.data(), deliver);
    else
        deliver();
}

void StandInService::stream(QTcpSocket *socket, const StandInReply &reply)
{
    // Written to the connection directly: the responder would want the whole
    // body at once.
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType() + "\r\n";
    // Without a declared length the client learns where the body ends from the connection closing,
    // which the pump does once all is sent.
    if (reply.declaresLength())
        head += "Content-Length: " + QByteArray::number(reply.size()) + "\r\n";
    socket->write(head + "\r\n");

    // Shared between m_streams and the slots below, so streams() can still report on a transfer
    // whose socket is gone.
    auto progress = std::make_shared<StreamProgress>();
    progress->size = reply.size();
    m_streams.append(progress);
    // The body is the prefix followed by the unit repeated up to the size. With prefix "AB", unit
    // "xyz" and size 8 it is "ABxyzxyz": position 5 takes unit byte (5 - 2) % 3 = 0, an "x". The
    // unit must not be empty when the size goes beyond the prefix.
    const QByteArray prefix = reply.body();
    const QByteArray unit = reply.unit();
    constexpr qint64 Chunk = 64 * 1024;
    const QPointer<QTcpSocket> guarded = socket;
    auto pump = [guarded, progress, prefix, unit] {
        // Runs once directly and then after each bytesWritten, so the client's reading sets the
        // pace. New data is added while under 128 KiB waits, which keeps the buffer below 192 KiB
        // however large the body is.
        if (!guarded || progress->over)
            return;
        // Only a little ahead of what the connection has taken.
        while (progress->sent < progress->size && guarded->bytesToWrite() < 2 * Chunk) {
            QByteArray chunk;
            chunk.reserve(Chunk);
            for (qint64 at = progress->sent; chunk.size() < Chunk && at < progress->size; ++at) {
                chunk += at < prefix.size() ? prefix.at(at)
                                            : unit.at((at - prefix.size()) % unit.size());
            }
            guarded->write(chunk);
            progress->sent += chunk.size();
        }
        // Closing waits until the buffer is empty, so it usually happens in a later call than the
        // last write. A body of size 0 takes the same way: the head drains first, then the
        // connection closes.
        if (progress->sent == progress->size && guarded->bytesToWrite() == 0) {
            progress->over = true;
            guarded->disconnectFromHost();
        }
    };
    connect(socket, &QIODevice::bytesWritten, socket, pump);
    // A client that leaves early ends the stream with sent below size, which is how a test tells
    // it from a complete one.
    connect(socket, &QAbstractSocket::disconnected, socket, [progress] { progress->over = true; });
    connect(socket, &QAbstractSocket::errorOccurred, socket, [progress] { progress->over = true; });
    pump();
}
