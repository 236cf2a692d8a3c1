#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QNetworkReply;
class QTimer;

// One handwritten character: its strokes in writing order, each the flat
// list x1, y1, x2, y2 ... of the pad's integer points.
using StrokeList = QList<QList<int>>;

// Sends one handwritten character to the recogniser on the content host and
// hands back the recognised characters, best first. One object per request:
// it deletes itself once its callback has run.
//
// The callback runs exactly once, never before sendCharsToServer() returns:
// with the candidates when the reply arrives, with an empty list on a
// connection error, when the answer passes the recogniser's size cap (the
// exchange is aborted there) or when no reply came within the recogniser's
// time-out (both settings), so a recogniser that never answers, or answers
// without end, cannot hold a drill.
class Ass_Discern : public QObject
{
    Q_OBJECT
public:
    using DiscernCallback = std::function<void(const QStringList &candidates, const QString &tag)>;

    static constexpr const char *SEP1 = "a";  // between the numbers of a stroke
    static constexpr const char *SEP2 = "aa"; // between strokes

    explicit Ass_Discern(QObject *parent = nullptr);
    ~Ass_Discern() override;

    // tag comes back unchanged with the candidates.
    void sendCharsToServer(const StrokeList &strokes, DiscernCallback callback, const QString &tag);

    // The wire form of a stroke list: 10a20a11a22aa30a40a31a42.
    static QString FunStrokeText(const StrokeList &strokes);

    DiscernCallback backFun;
    QString func;

private:
    void finish(const QStringList &candidates);
    void onFinished();
    void onBodyGrowing();

    QPointer<QNetworkReply> m_reply;
    QTimer *m_timer = nullptr;
    bool m_done = false;
};
