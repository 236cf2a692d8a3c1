#pragma once

#include "Public/Net/ApiRequest.h"
#include "Public/Var/LoadState.h"

#include <QDomElement>
#include <QList>
#include <QString>

// A request for a data set loaded once per sign-in under a LoadState flag of
// Var_Net. The caller's callbacks run only after the flag has moved: a
// success copies the reply (readReply), sets 2 and then calls success; a
// failure sets 0 and calls failure, the reply uncopied. A request that goes
// while its exchange is out (context gone, or a reply nobody was told of)
// sets the flag back to 0, so the next caller sends again instead of waiting
// for it; one dropped with its context calls nobody.
class CachedApiRequest : public ApiRequest
{
    Q_OBJECT
protected:
    CachedApiRequest(int &flag, Callback success, Callback failure, QObject *context);
    // A flag kept in an entry of a list that can shift or lose the entry
    // while the request is out: looked up at every use, null once gone. A
    // load whose entry is gone fails. The lookup also runs from this class's
    // destructor, so it must not go through a derived class's members.
    CachedApiRequest(LoadStateGate::FlagRef flag, Callback success, Callback failure, QObject *context);
    ~CachedApiRequest() override;

    // By the flag: 2 succeeds before returning, 0 sends (sendLoad), 1 waits
    // (waitLoad). str_UpData must be set.
    void load();
    // Sets the flag to 1 and sends str_UpData.
    void sendLoad();
    // Watches the flag on every frame of the root view until the load in
    // flight settles: 2 succeeds, 0 sends this object's own request.
    void waitLoad();
    // The success of state 2: the data set is already in memory.
    void succeedLoaded();

    // Children of a repeated reply element, read as the reply's own fields
    // are: a whole number (0 when missing or not a number), a text.
    static int number(const QDomElement &parent, const QString &name)
    {
        return ReplyEnvelope::numberOf(parent, name);
    }
    static QString text(const QDomElement &parent, const QString &name)
    {
        return ReplyEnvelope::textOf(parent, name);
    }
    // The child elements of that name, in order.
    static QList<QDomElement> elements(const QDomElement &parent, const QString &name)
    {
        return ReplyEnvelope::childrenOf(parent, name);
    }

    // A reload writes the arrays from index 0 without shortening them: an
    // entry beyond the new count stays, unread.
    template<typename T>
    static void storeAt(QList<T> &list, int index, const T &value)
    {
        if (list.size() <= index)
            list.resize(index + 1);
        list[index] = value;
    }

    bool stale() const override;
    void dropStale() override;

    // Settles a load still out as failed (the flag back to 0). The base
    // does it when it is destroyed, but by then a derived class is gone: one
    // whose flag lookup reads its own members calls this from its own
    // destructor.
    void releaseLoad();

private:
    void sendWith(Callback loaded, Callback failed);
    void settle(bool ok);

    LoadStateGate::FlagRef m_flag;
    Callback m_success;
    Callback m_failure;
    // Settles the flag as failed while this object's exchange is out.
    Callback m_release;
    bool m_dropped = false;
    int m_generation = 0;
};
