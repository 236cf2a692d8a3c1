#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The platform's protected storage for secrets: text values found by a key.
// Every answer comes later on the event loop, never inside the call, and
// operations take effect in call order, so a read issued after a write sees
// the written value.
class ProtectedStore : public QObject
{
    Q_OBJECT
public:
    enum class Status { Ok, NotFound, Failed };
    struct Reply
    {
        Status status = Status::Failed;
        QString value; // the secret read, when Ok
        QString error; // why, when Failed
    };
    using Done = std::function<void(const Reply &reply)>;

    using QObject::QObject;
    static ProtectedStore *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(ProtectedStore *store);

    virtual void read(const QString &key, Done done) = 0;
    // An empty value removes the entry; removing a missing entry is Ok.
    virtual void write(const QString &key, const QString &value, Done done = {}) = 0;
};

// The system keychain through QtKeychain. Secrets never fall back to a
// plain file: without a keychain every operation fails. Operations asked for
// before the stage's first frame is out start once it is.
class KeychainProtectedStore : public ProtectedStore
{
    Q_OBJECT
public:
    static constexpr const char *DefaultService = "Quelva";

    // A service of its own keeps the tests' entries apart.
    explicit KeychainProtectedStore(const QString &service = QString::fromLatin1(DefaultService),
                                    QObject *parent = nullptr);

    void read(const QString &key, Done done) override;
    void write(const QString &key, const QString &value, Done done = {}) override;

private:
    QString m_service;
};

// Test double in memory. It answers on the event loop like a keychain; it
// can hold its answers back until released, and play an unavailable store.
class TestProtectedStore : public ProtectedStore
{
    Q_OBJECT
public:
    using ProtectedStore::ProtectedStore;

    void read(const QString &key, Done done) override;
    void write(const QString &key, const QString &value, Done done = {}) override;

    QString value(const QString &key) const { return m_entries.value(key); }
    bool contains(const QString &key) const { return m_entries.contains(key); }
    void setValue(const QString &key, const QString &value) { m_entries.insert(key, value); }
    void setAvailable(bool available) { m_available = available; }
    // Operations wait, in order, until release().
    void hold() { m_held = true; }
    void release();
    int waiting() const { return int(m_queue.size()); }

private:
    void enqueue(std::function<void()> operation);
    void schedule();
    void answerNext();

    QHash<QString, QString> m_entries;
    QList<std::function<void()>> m_queue;
    bool m_available = true;
    bool m_held = false;
    bool m_scheduled = false;
};
