#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class DisplayObject;
class Net_Data;
class Net_Loader_Swf;
class QTimer;

// user.DX_GetStudyList24Ks: the arithmetic study list, loaded once per
// sign-in under Var_Net::Net_MC_Detail_Success into Var_MathCount, then the
// intro movie of every drill type that has an address, one at a time in list
// order. The flag stays 1 until the last movie has answered and only then
// turns 2, before success runs.
//
// In state 2 it succeeds before the constructor returns; in state 1 it waits
// frame by frame until the load in flight settles, with no bound of its own:
// every step of that load is bounded (the list by the transport, each movie
// by the request time-out, after which it counts as failed). A movie that
// fails, or lacks an example clip or button place that its example count
// names, stays none and the next one loads. A failed list request sets 0,
// leaves Var_MathCount alone and calls failure. An object that goes with its
// load unfinished (context gone, or a reply nobody was told of) sets the flag
// back to 0, so the next caller sends again; one dropped with its context
// calls nobody. Deletes itself when done.
class Net_MC_Detail : public QObject
{
    Q_OBJECT
public:
    Net_MC_Detail(Callback success, Callback failure, QObject *context = nullptr);
    ~Net_MC_Detail() override;

    // Built with the object, sent or not.
    QString str_UpData;
    // The list reply, once it has come; on a refusal the refusing reply.
    ReplyEnvelope xml_Return;
    Callback fun_Success;
    Callback fun_Failure;

private:
    enum class Step { Start, Waiting, Requesting, Movies, Done };

    void load();
    // Sets the flag to 1 and sends.
    void sendLoad();
    void waitLoad();
    void onFrame();
    void stopWaiting();
    // Copies the reply into Var_MathCount; every intro movie becomes none.
    void readReply();
    // Starts the next movie from (m_mold, m_practice) on, or ends the load.
    void loadNextMovie();
    void movieAnswered(bool loaded);
    void skipMovie();
    void drop();
    void settle(bool ok);
    bool holdsFlag() const { return m_step == Step::Requesting || m_step == Step::Movies; }

    Step m_step = Step::Start;
    // The sign-in this load is for; a newer one owns the flag and the lists.
    int m_generation = 0;
    bool stale() const;
    void dropStale();
    QPointer<Net_Data> m_net;
    QPointer<Net_Loader_Swf> m_loader;
    QTimer *m_movieTimer = nullptr;
    QPointer<DisplayObject> m_frameSource;
    QMetaObject::Connection m_frameSourceGone;
    int m_frameListener = 0;
    int m_mold = 0;
    int m_practice = 0;
};
