#include "Platform/ProtectedStore.h"

#include "Platform/Stage.h"

#include <QCoreApplication>
#include <QPointer>

#include <qt6keychain/keychain.h>

namespace {
// Guarded: a test's replacement may die before it is unset.
QPointer<ProtectedStore> s_store;

void answer(const ProtectedStore::Done &done, ProtectedStore::Status status, const QString &value = {},
            const QString &error = {})
{
    if (done)
        done(ProtectedStore::Reply{status, value, error});
}
// Loading the keychain's library and opening its D-Bus connection take
// milliseconds the first frame need not wait for. Held jobs start in the
// order they came, before any later one.
void startAfterFirstFrame(QKeychain::Job *job)
{
    Stage::afterFirstFrame(job, [job] { job->start(); });
}
} // namespace

ProtectedStore *ProtectedStore::instance()
{
    if (!s_store)
        s_store = new KeychainProtectedStore(QString::fromLatin1(KeychainProtectedStore::DefaultService),
                                             QCoreApplication::instance());
    return s_store;
}

void ProtectedStore::setInstance(ProtectedStore *store)
{
    s_store = store;
}

KeychainProtectedStore::KeychainProtectedStore(const QString &service, QObject *parent)
    : ProtectedStore(parent)
    , m_service(service)
{
}

// Jobs have no parent and delete themselves when finished: a job deleted
// while the keychain still works on it would be called back after its death.
// QtKeychain runs its jobs one at a time in the order they were started.
void KeychainProtectedStore::read(const QString &key, Done done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *finished) {
        const auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(finished);
        switch (finished->error()) {
        case QKeychain::NoError:
            answer(done, Status::Ok, readJob->textData());
            break;
        case QKeychain::EntryNotFound:
            answer(done, Status::NotFound);
            break;
        default:
            answer(done, Status::Failed, {}, finished->errorString());
        }
    });
    startAfterFirstFrame(job);
}

void KeychainProtectedStore::write(const QString &key, const QString &value, Done done)
{
    QKeychain::Job *job = nullptr;
    if (value.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(m_service);
    } else {
        auto *writeJob = new QKeychain::WritePasswordJob(m_service);
        writeJob->setTextData(value);
        job = writeJob;
    }
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *finished) {
        const QKeychain::Error error = finished->error();
        if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
            answer(done, Status::Ok);
        else
            answer(done, Status::Failed, {}, finished->errorString());
    });
    startAfterFirstFrame(job);
}

void TestProtectedStore::read(const QString &key, Done done)
{
    enqueue([this, key, done = std::move(done)] {
        if (!m_available)
            answer(done, Status::Failed, {}, QStringLiteral("test store unavailable"));
        else if (!m_entries.contains(key))
            answer(done, Status::NotFound);
        else
            answer(done, Status::Ok, m_entries.value(key));
    });
}

void TestProtectedStore::write(const QString &key, const QString &value, Done done)
{
    enqueue([this, key, value, done = std::move(done)] {
        if (!m_available) {
            answer(done, Status::Failed, {}, QStringLiteral("test store unavailable"));
            return;
        }
        if (value.isEmpty())
            m_entries.remove(key);
        else
            m_entries.insert(key, value);
        answer(done, Status::Ok);
    });
}

void TestProtectedStore::release()
{
    m_held = false;
    schedule();
}

void TestProtectedStore::enqueue(std::function<void()> operation)
{
    m_queue.append(std::move(operation));
    schedule();
}

void TestProtectedStore::schedule()
{
    if (m_held || m_scheduled || m_queue.isEmpty())
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &TestProtectedStore::answerNext, Qt::QueuedConnection);
}

// One operation per turn of the event loop, as a keychain answers.
void TestProtectedStore::answerNext()
{
    m_scheduled = false;
    if (m_held || m_queue.isEmpty())
        return;
    const std::function<void()> operation = m_queue.takeFirst();
    operation();
    schedule();
}
