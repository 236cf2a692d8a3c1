#pragma once

#include "Language/Net/JudgeReading.h"
#include "Public/Var/Var_Basic.h"

#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class ClockTimer;
class QNetworkReply;

// Asks the sentence judge on the speech host to score a recognised text
// against the poem line character by character. One object per question,
// kept by the caller; it sends from the constructor and switches the back
// key off until it has an answer.
//
// Exactly one of the two callbacks runs, once, never from inside the
// constructor, with the back key on again: success once the reply has been
// read into xml_Return and reading; failure on a connection or HTTP error,
// a body past the judge's size cap (the exchange is aborted there), a reply
// that is not well-formed XML, one that leaves a character of the line
// unjudged, or no reply within the judge's time-out. Deleting the object
// while it waits aborts the exchange and switches the key on, with no call.
class Net_L_JugeShiCi : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        Connection, // no connection, the host unreachable, an HTTP error
        Unreadable, // not well-formed XML, or past the size cap
        Unjudged,   // no item, fewer items than characters, a bad score
        TimeOut,
    };

    Net_L_JugeShiCi(const QString &line, const QString &recognised, Callback success, Callback failure,
                    QObject *parent = nullptr);
    ~Net_L_JugeShiCi() override;

    // The parsed reply; set before the success callback.
    QDomDocument xml_Return;
    // Per character of the line, right or wrong; set before the success callback.
    JudgeReading reading;
    // Why the failure callback ran.
    Failure failure = Failure::None;

    // The judge's address with the line as ju1 and the recognised text as
    // ju2, each percent-encoded whole, so "&", "=", "#", "+" and "%" stay
    // inside their values.
    static QUrl FunAddress(const QString &line, const QString &recognised);

private:
    void onFinished();
    void onBodyGrowing();
    void onTimeout();
    // Stops listening and lets go of the exchange, aborting it if asked.
    void release(bool abort);
    void succeed();
    void fail(Failure why);

    QString m_line;
    Callback m_success;
    Callback m_failure;
    QPointer<QNetworkReply> m_reply;
    ClockTimer *m_bound = nullptr;
    bool m_done = false;
};
