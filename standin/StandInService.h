#pragma once

#include "common/Settings.h"
#include "standin/RecordedRequest.h"
#include "standin/StandInReply.h"
#include "standin/VoiceUpload.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DemoService;
class RecordingHost;
class QHttpServer;
class QSslCertificate;
class QSslKey;
class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;

// The remote service on loopback, for tests and for running the client
// without the real one. It unscrambles what comes to the API address with the
// settings' shift, records every request (API or not) and answers from the
// script.
//
// Choosing the reply to an API request of tag T, first match wins:
//   1. the oldest reply queued by scriptOnce(T, ...), which is then used up;
//   2. the reply set by script(T, ...), answered to every request of T;
//   3. the demo reply for T, when loadDemo() found a file for T;
//   4. the demo behaviour for T (sign-in, guests, registration, profile and
//      grade updates, the user record, the exercise road: hub, details,
//      custom lists, drill items and uploads, and the dictation area: study
//      list, book choice, settings, reset, custom lists, lesson words and
//      counts, and mental arithmetic: study list, open group, custom drill
//      deletion, practice counters, problem sets and generated problems,
//      and the wrong-question book: overview, include-passed switch, redo
//      orientation, redo batches, their uploads and deletions, print pages,
//      the printed documents' list and their removal, and the school classes:
//      classes, members, join requests, notices and conversations), once
//      loadDemo() has run;
//   5. <root><success>0</success><msg>unscripted</msg></root>.
// A body that cannot be unscrambled is recorded with an empty tag and answered
// with StandInReply::garbage().
//
// A POST to the handwriting recogniser's path whose stroke text scriptStrokes()
// named answers that reply. Any other path answers what scriptPath() set for it; else a POST to the
// handwriting recogniser's path is recognised, demo or not: the form field wd
// (the client's stroke text) gives up to ten candidates, best first, as
// {"result":"\u4e00\u4e8c"} in text/plain, and no or an empty wd gives
// {"result":""}; else a POST to the speech recogniser's path is checked as a
// zlib stream of a 16 kHz mono 16-bit WAV file (SpeechUpload): a broken one is
// answered 400 with what was wrong, a recording that holds sound
// {"result":["<heard text>"]} (the text setSpokenText() gave, else the line
// the demo asked for), silence or nothing to hear {"result":[]}; else a GET of
// the sentence judge's path is scored by SentenceJudge, demo or not; else a
// POST to the voice upload path is read as a VoiceUpload: a good one is kept
// in voiceNotes() and answered success 1, a broken one success 0 with what
// was wrong, both scrambled like API replies, demo or not; else a POST to
// the picture upload path (DemoCapture): a JPEG that decodes is kept in
// pictures(), in the demo's book once loadDemo() has run, and answered
// success 1 with its imgid, anything else success 0 with what was wrong;
// else a
// GET under "/mc/intro/" answers the arithmetic intro movies of IntroMovies,
// demo or not; else the
// word recordings and text to speech of RecordingHost (the recordings of the
// demo's dictation words once loadDemo() has run, text to speech demo or
// not); else, once loadDemo() has run, a GET of the printable-document path
// makes a PDF of the named user's questions (DemoPrintFiles, answered
// scrambled like API replies), and the demo's QQ and Weibo sign-in pages, the
// book's question pictures, thumbnails and voice notes and the printed
// documents are served;
// else 404.
//
// A streamed reply (StandInReply::streamed) is written only as fast as the
// client takes it, and streams() tells how far it got, so a test can see
// that a client let go of a body it should not read whole.
//
// setReplyDelay() and setSilent() hold back every answer, whatever chose it.
//
// Note that QNetworkAccessManager resends a request whose connection closed
// before any reply byte, so dropConnection() may see the same request again.
class StandInService : public QObject
{
    Q_OBJECT

public:
    // How far one streamed reply got.
    struct StreamProgress
    {
        qint64 size = 0; // the whole body
        qint64 sent = 0; // body bytes handed to the connection
        bool over = false; // all sent, or the connection closed
    };

    explicit StandInService(const Settings &settings = Settings::current(), QObject *parent = nullptr);
    ~StandInService() override;

    static QString apiPath();        // "/qelvx_v2/api4swf_v5/api4swf.php"
    static QString defaultDemoDir(); // QUELVA_DEMO_DIR
    static QString recognizerPath(); // "/soft/appink.php"
    static QString speechPath();     // "/soft/recognize.php"
    static QString judgePath();      // "/soft/juzi.php"
    static QString textToSpeechPath(); // "/soft/txt2audio.php"
    static QString voicePath();      // "/qelvx_v2/api4swf_v4/cg_uploadwma2mp3.php"
    static QString picturePath();    // "/qelvx_v2/api4swf_v4/cg_uploadimgpyp.php"

    // Listens on 127.0.0.1; port 0 takes any free port.
    bool listen(quint16 port = 0);
    // The same over TLS with this certificate and key.
    bool listenTls(const QSslCertificate &certificate, const QSslKey &key, quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:PORT" or "https://..."
    QString apiUrl() const;  // baseUrl() + apiPath()

    void script(const QString &tag, const StandInReply &reply);
    void scriptOnce(const QString &tag, const StandInReply &reply);
    void scriptPath(const QString &path, const StandInReply &reply);
    // What the handwriting recogniser answers to a POST whose wd is exactly
    // this stroke text, before any reply scriptPath() set for its path.
    void scriptStrokes(const QString &strokeText, const StandInReply &reply);
    // What the speech recogniser hears in a recording that holds sound: the
    // line a test, or the demo's recitation drill, expects the pupil to say.
    void setSpokenText(const QString &text);
    // Every answer from now on goes out this much later than it would (0: as
    // scripted), the service serving others meanwhile: a slow service.
    void setReplyDelay(int ms) { m_replyDelayMs = qMax(0, ms); }
    // While on, every request is recorded (API requests with their tag) and
    // never answered, and the demo acts on none of them: a service that hangs.
    void setSilent(bool on) { m_silent = on; }
    // The word recordings and text to speech, for a test's hooks.
    RecordingHost *recordings() const { return m_recordings; }

    // Reads "<tag>.xml" files, each the plain reply XML for that tag, the
    // demo accounts of "accounts.xml", the exercises of "exercises.xml" and
    // the dictation books of "dictation.xml", the arithmetic of "arithmetic.xml",
    // the wrong-question book of "book.xml", the classes of "classes.xml", the personal
    // area of "statistics.xml", in place of any demo loaded before; guests, sessions and codes of that
    // demo are forgotten. False when the
    // folder or a file cannot be read or a file is not well-formed XML.
    bool loadDemo(const QString &dir = defaultDemoDir());

    QList<RecordedRequest> requests() const { return m_requests; }
    // The voice notes taken, in order; clear() forgets them too.
    QList<VoiceUpload> voiceNotes() const { return m_voiceNotes; }
    // The uploaded pictures kept, in order; clear() forgets them too.
    QList<QByteArray> pictures() const { return m_pictures; }
    // The recorded API requests of that tag, in order.
    QList<RecordedRequest> requests(const QString &tag) const;
    // The tags of the recorded requests, in order, leaving out those given.
    QStringList tags(const QStringList &except = {}) const;
    QList<RecordedRequest> takeRequests();
    // The streamed replies begun, in order.
    QList<StreamProgress> streams() const;
    // Forgets the recorded requests; scripts stay.
    void clear();

signals:
    void requestReceived(const RecordedRequest &request);

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    bool readApiBody(RecordedRequest &record) const;
    StandInReply replyFor(const RecordedRequest &record);
    static StandInReply recognize(const RecordedRequest &record);
    StandInReply recognizeSpeech(const RecordedRequest &record);
    StandInReply takeVoice(const RecordedRequest &record);
    StandInReply takePicture(const RecordedRequest &record);
    std::optional<StandInReply> scriptedStrokes(const RecordedRequest &record) const;
    void answer(QHttpServerResponder &&responder, const StandInReply &reply);
    void stream(QTcpSocket *socket, const StandInReply &reply);

    Settings m_settings;
    QHttpServer *m_server = nullptr;
    RecordingHost *m_recordings = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
    bool m_silent = false;
    int m_replyDelayMs = 0;
    QHash<QString, QList<StandInReply>> m_onceReplies;
    QHash<QString, StandInReply> m_replies;
    QHash<QString, StandInReply> m_pathReplies;
    QHash<QString, StandInReply> m_strokeReplies;
    QHash<QString, QString> m_demo;
    QString m_spokenText;
    std::unique_ptr<DemoService> m_demoService; // set by loadDemo()
    QList<RecordedRequest> m_requests;
    QList<VoiceUpload> m_voiceNotes;
    QList<QByteArray> m_pictures;
    QList<std::shared_ptr<StreamProgress>> m_streams;
};
