// Protected storage for real: the system keychain through QtKeychain, inside
// the private keyring session of scripts/with-keyring.sh.
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {
// Generous: the keyring daemon answers in milliseconds, but a loaded machine
// may be slow to start it.
constexpr int Patience = 30000;
} // namespace

// Checks KeychainProtectedStore against a real keychain: values, call order, missing entries and
// the hold before the first frame, then a complete save and read of the accounts. The tests share
// one store and its entries stay from test to test, so they use different account names, and
// missingEntry() relies on no other test writing one for "nobody".
class TestLocalKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void callOrderKept();
    void missingEntry();
    void heldUntilTheFirstFrame();
    void accountsRoundTrip();

private:
    // Stays null when initTestCase() skips, in which case no test function runs. Otherwise the
    // test object owns it as its QObject parent.
    KeychainProtectedStore *m_store = nullptr;
};

// A skip in here skips the whole class, so both conditions are checked before the store is
// created.
void TestLocalKeychain::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no D-Bus session bus, so no keychain");
    // Never the user's own keyring.
    if (!qEnvironmentVariableIsSet("QUELVA_IN_KEYRING"))
        QSKIP("not inside scripts/with-keyring.sh");
    // Sends Qt's standard locations to separate test directories, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    TestSupport::useCommittedSettings();
    Var_Local local;
    // A service of its own per run: nothing left from an earlier run counts.
    const QString service = QStringLiteral("quelva-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_store = new KeychainProtectedStore(service, this);
    ProtectedStore::setInstance(m_store);
}

void TestLocalKeychain::cleanupTestCase()
{
    ProtectedStore::setInstance(nullptr);
}

// The keys come from the functions the program uses, so unusual characters in an account name are
// tried in the key as well as in the value.
void TestLocalKeychain::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("password") << Local_Get_UserLister::passwordKey(QStringLiteral("pupil")) << QStringLiteral("s3cret");
    QTest::newRow("password of a name with & < >")
        << Local_Get_UserLister::passwordKey(QStringLiteral("小明 & <b>")) << QStringLiteral("密码 & <>\"'");
    QTest::newRow("open id") << Local_Get_UserLister::openIdKey() << QStringLiteral("9F3A0C1D2E4B5A6978CDEF0123456789");
}

// The callbacks write to locals by reference, so the function waits for both of them before it
// goes on to its checks.
void TestLocalKeychain::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    ProtectedStore::Reply written;
    ProtectedStore::Reply read;
    bool writeDone = false;
    bool readDone = false;
    m_store->write(key, value, [&](const ProtectedStore::Reply &reply) {
        written = reply;
        writeDone = true;
    });
    // Issued before the write has answered.
    m_store->read(key, [&](const ProtectedStore::Reply &reply) {
        read = reply;
        readDone = true;
    });
    // Both flags are needed: the read was queued behind the write, and its value must be the one
    // just written.
    QTRY_VERIFY_WITH_TIMEOUT(writeDone && readDone, Patience);
    QVERIFY2(written.status == ProtectedStore::Status::Ok, qPrintable(written.error));
    QVERIFY2(read.status == ProtectedStore::Status::Ok, qPrintable(read.error));
    QCOMPARE(read.value, value);
}

// Five calls are issued without waiting, and the log must show their answers in the same order.
// The first read must give 2, the later of two writes, and the second must find nothing after the
// erase.
void TestLocalKeychain::callOrderKept()
{
    const QString key = Local_Get_UserLister::passwordKey(QStringLiteral("order"));
    QStringList log;
    // Makes a callback that logs its label, status and value. The label is copied into it because
    // the callback runs after this call has returned, while the log is shared by reference.
    const auto logged = [&log](const QString &what) {
        return [&log, what](const ProtectedStore::Reply &reply) {
            // Indexed by the status number, so the order here must follow the enumerators of
            // ProtectedStore::Status.
            const char *status[] = {"ok", "not found", "failed"};
            log << what + QLatin1Char(' ') + QLatin1String(status[int(reply.status)]) + QLatin1Char(' ') + reply.value;
        };
    };
    m_store->write(key, QStringLiteral("1"), logged(QStringLiteral("write")));
    m_store->write(key, QStringLiteral("2"), logged(QStringLiteral("write")));
    m_store->read(key, logged(QStringLiteral("read")));
    // Writing an empty string removes the entry, and the next read reports not found rather than
    // an empty value.
    m_store->write(key, QString(), logged(QStringLiteral("erase")));
    m_store->read(key, logged(QStringLiteral("read")));
    QTRY_COMPARE_WITH_TIMEOUT(log.size(), 5, Patience);
    // Answers to writes carry no value, so their lines end in the separating blank.
    QCOMPARE(log, (QStringList{QStringLiteral("write ok "), QStringLiteral("write ok "), QStringLiteral("read ok 2"),
                               QStringLiteral("erase ok "), QStringLiteral("read not found ")}));
}

// An entry that was never written must come back as NotFound, which callers can tell from a
// keychain that failed.
void TestLocalKeychain::missingEntry()
{
    bool done = false;
    ProtectedStore::Reply read;
    m_store->read(Local_Get_UserLister::passwordKey(QStringLiteral("nobody")), [&](const ProtectedStore::Reply &reply) {
        read = reply;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience);
    QVERIFY2(read.status == ProtectedStore::Status::NotFound, qPrintable(read.error));
}

void TestLocalKeychain::heldUntilTheFirstFrame()
{
    // The launch asks for the secrets before the stage has drawn a frame; a
    // slow frame rate leaves the keychain ample time to answer too early.
    Stage stage(QSize(200, 200), 1);
    const QString key = Local_Get_UserLister::passwordKey(QStringLiteral("early"));
    // Takes the frame count at the moment of each answer; reading it after the wait would not show
    // whether an answer came too early.
    QList<quint64> framesAtAnswer;
    ProtectedStore::Reply read;
    m_store->write(key, QStringLiteral("early-secret"), [&](const ProtectedStore::Reply &) {
        framesAtAnswer << stage.frameCount();
    });
    m_store->read(key, [&](const ProtectedStore::Reply &reply) {
        framesAtAnswer << stage.frameCount();
        read = reply;
    });
    QTRY_COMPARE_WITH_TIMEOUT(framesAtAnswer.size(), 2, Patience);
    // Checking the first answer is enough, because the read is answered after the write, as
    // callOrderKept() shows.
    QVERIFY(framesAtAnswer.first() >= 1);
    QVERIFY2(read.status == ProtectedStore::Status::Ok, qPrintable(read.error));
    QCOMPARE(read.value, QStringLiteral("early-secret"));
}

// The same path as in the program, with the real keychain behind it: save, look at the file,
// forget the secrets, read again.
void TestLocalKeychain::accountsRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Local_Get_Data::setStorageDir(dir.path());
    const QStringList names{QStringLiteral("Tom & Jerry"), QStringLiteral("小明")};
    const QStringList passwords{QStringLiteral("first-secret"), QStringLiteral("second-secret")};
    const QString openId = QStringLiteral("open-id-secret");
    Var_Basic::Login_Type = 2;
    Var_Basic::Login_OpenId = openId;
    Var_Basic::User_Lister_Num = 2;
    Var_Basic::User_Lister_Name = names;
    Var_Basic::User_Lister_Type = {0, 1};
    Var_Basic::User_Lister_Password = passwords;
    Local_Save_UserLister();

    QFile file(dir.filePath(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each secret set above contains the word "secret" and no name does, so one search covers both
    // passwords and the open id.
    QVERIFY2(!file.readAll().contains("secret"), "a secret in the accounts file");

    // Only the secrets are wiped, since they are what the keychain has to bring back; the file
    // supplies the names.
    Var_Basic::Login_OpenId.clear();
    Var_Basic::User_Lister_Password.clear();
    bool ready = false;
    // Read straight after the write, as a restart does.
    Local_Get_UserLister read([&ready] { ready = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ready, Patience);
    QCOMPARE(Var_Basic::User_Lister_Name, names);
    QCOMPARE(Var_Basic::User_Lister_Password, passwords);
    QCOMPARE(Var_Basic::Login_OpenId, openId);
    // The path is static and the directory is deleted on return, so the setting must not outlast
    // it.
    Local_Get_Data::setStorageDir({});
}

QUELVA_TEST_MAIN(TestLocalKeychain)
#include "tst_localkeychain.moc"
