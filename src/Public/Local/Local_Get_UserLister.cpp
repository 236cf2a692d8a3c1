/*
 * Restores the login record and account list in two stages that share s_read. The constructor
 * fills Var_Basic from the file at once, notes which secrets are absent there, and asks protected
 * storage for them. Each answer is counted by answered, stored, and followed by settleIfDone;
 * finish then ends the read and calls ready, either when the count reaches zero or when the time
 * bound passes. Callbacks hold the read weakly and compare it with s_read, so those of a replaced
 * or finished read do nothing.
 */
#include "Public/Local/Local_Get_UserLister.h"

#include "Platform/BoundedWait.h"
#include "Platform/ProtectedStore.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Var/Var_Local.h"
#include "common/Settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The store's part of the read in progress.
struct StoreRead
{
    // Answers still to come; the read is complete at 0.
    int waiting = 0;
    int missed = 0; // secrets the store did not give
    // The first failure's reason only; later ones just raise missed.
    QString error;
    Callback ready;
    int boundMs = 0;
    QPointer<BoundedWait> wait;
};

// The only owner; replacing it turns the answers for an older read away.
std::shared_ptr<StoreRead> s_read;
bool s_openIdSettled = true;

// On a time-out the unanswered requests count as missed too: with three asked, one failed and one
// still open, the line reports 2.
void finish(const std::shared_ptr<StoreRead> &read, bool timedOut)
{
    if (timedOut) {
        read->missed += read->waiting;
        std::fprintf(stderr,
                     "quelva: protected storage did not answer within %d ms; %d remembered secrets left empty\n",
                     read->boundMs, read->missed);
    } else if (read->missed > 0) {
        std::fprintf(stderr, "quelva: protected storage failed (%s); %d remembered secrets left empty\n",
                     qPrintable(read->error), read->missed);
    }
    const Callback ready = std::move(read->ready);
    // Cleared before ready runs, so that ready may start a new read without having it wiped here,
    // and so that late answers no longer match.
    s_read.reset();
    if (ready)
        ready();
}

// Counts one answer in; true when the answer is for the read in progress.
bool answered(const std::weak_ptr<StoreRead> &weak, const ProtectedStore::Reply &reply)
{
    const std::shared_ptr<StoreRead> read = weak.lock();
    if (!read || read != s_read)
        return false;
    --read->waiting;
    // Only Failed counts as a miss; any other status still counts as an answer.
    if (reply.status == ProtectedStore::Status::Failed) {
        ++read->missed;
        if (read->error.isEmpty())
            read->error = reply.error;
    }
    return true;
}

// Has to come after the answer's value is stored, since completing the wait can lead to ready,
// which expects the values in place.
void settleIfDone(const std::weak_ptr<StoreRead> &weak)
{
    const std::shared_ptr<StoreRead> read = weak.lock();
    if (read && read == s_read && read->wait)
        read->wait->check();
}

void setDefaults()
{
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    Var_Basic::App_Version_Instal = Var_Basic::Version_Instal;
}

} // namespace

Local_Get_UserLister::Local_Get_UserLister(Callback ready)
{
    auto read = std::make_shared<StoreRead>();
    read->ready = std::move(ready);
    // Takes the place of any read in progress before the file is opened, so the older read's ready
    // will not run.
    s_read = read;
    const std::weak_ptr<StoreRead> weak = read;

    bool renew = false;
    const QDomDocument doc = Local_Get_Data::FunGetOrKeepAside(Var_Local::User_Lister, &renew);
    QList<int> fromStore; // indexes whose password the store gives
    bool openIdFromStore = false;
    if (doc.isNull()) {
        setDefaults();
        // No stored open id is asked for in this case, so there is no answer to wait for.
        s_openIdSettled = true;
        Local_Save_UserLister::FunAwaitMove({});
        if (renew)
            Local_Save_UserLister();
    } else {
        const QDomElement root = doc.documentElement();
        const auto text = [](const QDomElement &parent, const char *name) {
            return parent.firstChildElement(QLatin1String(name)).text();
        };
        const int num = text(root, "num").toInt();
        Var_Basic::Login_Type = text(root, "logintype").toInt();
        // A file of an earlier installation may still hold the open id; it
        // wins, and stays in the file until protected storage holds it.
        Var_Basic::Login_OpenId = text(root, "loginopenid");
        // An open id found in the file counts as settled straight away; an empty one stays
        // unsettled until the store answers.
        openIdFromStore = Var_Basic::Login_OpenId.isEmpty();
        s_openIdSettled = !openIdFromStore;

        QList<int> types;
        QStringList names;
        QStringList passwords;
        QStringList inFile; // names whose password only the file holds yet
        // The recorded count is only an upper limit: num 3 with two user elements gives two
        // accounts, num 1 gives one, and a num that isn't a number gives none. User_Lister_Num is
        // later set from the entries really read.
        for (QDomElement user = root.firstChildElement(QStringLiteral("user")); !user.isNull() && names.size() < num;
             user = user.nextSiblingElement(QStringLiteral("user"))) {
            types.append(text(user, "type").toInt());
            names.append(text(user, "name"));
            const QDomElement password = user.firstChildElement(QStringLiteral("password"));
            // No password element means the store is asked, using the index this entry is about to
            // get. An element with text means the file still holds the password. An empty element
            // is neither: the password stays empty and nothing is asked.
            if (password.isNull())
                fromStore.append(int(passwords.size()));
            else if (!password.text().isEmpty())
                inFile.append(names.last());
            passwords.append(password.text());
        }
        Local_Save_UserLister::FunAwaitMove(inFile, !openIdFromStore);
        Var_Basic::User_Lister_Num = int(names.size());
        Var_Basic::User_Lister_Type = types;
        Var_Basic::User_Lister_Name = names;
        Var_Basic::User_Lister_Password = passwords;

        const QDomElement version = root.firstChildElement(QStringLiteral("appversioninstal"));
        Var_Basic::App_Version_Instal = version.isNull() ? QStringLiteral("2V0.1.140825.1") : version.text();
    }

    // Set in full before the first request, so no early answer can bring the count to zero too
    // soon. Two passwords and the open id make 3.
    read->waiting = int(fromStore.size()) + (openIdFromStore ? 1 : 0);
    ProtectedStore *store = ProtectedStore::instance();
    for (const int index : fromStore) {
        const QString name = Var_Basic::User_Lister_Name.at(index);
        store->read(passwordKey(name), [weak, index, name](const ProtectedStore::Reply &reply) {
            if (!answered(weak, reply))
                return;
            // Only into the entry it was asked for, and only while nobody
            // has given that entry a password since.
            QStringList &passwords = Var_Basic::User_Lister_Password;
            const QStringList &names = Var_Basic::User_Lister_Name;
            if (reply.status == ProtectedStore::Status::Ok && index < passwords.size() && index < names.size()
                && names.at(index) == name && passwords.at(index).isEmpty())
                passwords[index] = reply.value;
            settleIfDone(weak);
        });
    }
    if (openIdFromStore) {
        store->read(openIdKey(), [weak](const ProtectedStore::Reply &reply) {
            if (!answered(weak, reply))
                return;
            if (reply.status != ProtectedStore::Status::Failed) {
                if (Var_Basic::Login_OpenId.isEmpty())
                    Var_Basic::Login_OpenId = reply.value;
                // Set even when an open id was put in memory meanwhile and the stored value was
                // dropped. After a failure it stays false.
                s_openIdSettled = true;
            }
            settleIfDone(weak);
        });
    }

    // Shared by both endings below. allIn is false when the time bound passed first, which finish
    // takes as a time-out.
    const auto done = [weak](bool allIn) {
        const std::shared_ptr<StoreRead> current = weak.lock();
        if (current && current == s_read)
            finish(current, !allIn);
    };
    if (read->waiting == 0) {
        // With nothing to wait for, ready still comes from the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(true); });
        return;
    }
    read->boundMs = Settings::current().requestTimeoutMs;
    // The condition and done capture the read weakly, so a wait still running doesn't keep a
    // replaced read alive.
    read->wait = BoundedWait::start(QCoreApplication::instance(), nullptr, read->boundMs,
                                    [weak] {
                                        const std::shared_ptr<StoreRead> current = weak.lock();
                                        return current && current->waiting == 0;
                                    },
                                    done);
}

bool Local_Get_UserLister::openIdSettled()
{
    return s_openIdSettled;
}

QString Local_Get_UserLister::passwordKey(const QString &userName)
{
    // The prefix keeps account names apart from the open id's key: a user named "openid" is stored
    // under "password/openid".
    return QStringLiteral("password/") + userName;
}

QString Local_Get_UserLister::openIdKey()
{
    return QStringLiteral("openid");
}
