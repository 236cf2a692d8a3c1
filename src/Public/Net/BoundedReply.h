#pragma once

#include "Platform/Clock.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// One reply taken whole under a size cap, the exchange bounded in time on
// the Clock. It reports once, from the event loop and never from within its
// constructor or another report: ok with the body when the reply finished
// without error and within the cap; failed, with no body, on an HTTP or
// connection error, a body past the cap or no end within the bound. The cap
// and the bound abort the reply, so it holds no connection that later
// requests need. abandon(), or deleting it, drops the reply and reports
// nothing.
class BoundedReply : public QObject
{
    Q_OBJECT
public:
    // Takes over `reply`, which may have finished already.
    BoundedReply(QNetworkReply *reply, qint64 cap, int boundMs, QObject *parent = nullptr);
    ~BoundedReply() override;

    void abandon();

signals:
    void done(bool ok, const QByteArray &body);

private:
    void onFinished();
    void onBodyGrowing();
    void report(bool ok, const QByteArray &body);
    void drop();

    QPointer<QNetworkReply> m_reply;
    ClockTimer m_bound;
    qint64 m_cap = 0;
    bool m_over = false;
};
