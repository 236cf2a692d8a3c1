// The local files: settings and accounts files, the remembered secrets in
// protected storage (the in-memory double here), broken and unwritable files.
#include "Platform/ProtectedStore.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_System.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Juge.h"
#include "Public/Local/Local_Save_Data.h"
#include "Public/Local/Local_Save_System.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"
#include "common/Settings.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// FreshAccounts and the files expected by roundTrip_data() spell the same string out as
// appversioninstal, so a new value here has to be put in those literals too.
const QString Installed = QStringLiteral("3V0.1.140930.1");
// Compared byte for byte with what a read leaves on disk when the accounts file is missing or
// broken, so element order and the absence of white space count.
const QByteArray FreshAccounts = "<root><logintype>0</logintype><loginopenid></loginopenid><num>0</num>"
                                 "<appversioninstal>3V0.1.140930.1</appversioninstal></root>";
// All three values are 1 while init() sets the matching variables to 0, so a test that finds 1 in
// them knows the read put it there.
const QByteArray FreshSettings = "<root><sound>1</sound><backsound>1</backsound><answertips>1</answertips></root>";

// Asks the code under test for the key, so the tests do not depend on how a key is spelled. The
// name is taken as UTF-8.
QString key(const char *userName)
{
    return Local_Get_UserLister::passwordKey(QString::fromUtf8(userName));
}

} // namespace

// Runs the real read and save classes against a temporary directory and an in-memory store. The
// accounts live in Var_Basic's static variables: a save takes them from there, a read puts them
// back. Names, types and versions go through UserLister.xml, passwords and the open id through the
// store, whose answers arrive later from the event loop. A test therefore prepares the file, the
// store or the variables, runs a save or a read, waits for the answers and then compares all three
// places.
class TestLocalFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshInstallation();
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void recordAccount_data();
    void recordAccount();
    void legacyPasswords();
    void legacyPasswordsKeptUntilStored();
    void legacyOpenId_data();
    void legacyOpenId();
    void answerAfterSignIn();
    void answerForReplacedList();
    void storeWithoutAnswer_data();
    void storeWithoutAnswer();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void brokenFileKeptAside_data();
    void brokenFileKeptAside();

private:
    // Works only between init() and cleanup(), while m_dir is set.
    QString path(const QString &fileName) const { return m_dir->filePath(fileName); }
    void writeFile(const QString &fileName, const QByteArray &bytes);
    QByteArray readFile(const QString &fileName) const;
    // Reads the accounts file and waits for protected storage.
    void readAccounts();
    // The lists are parallel: entry i of each describes the same account, so the caller passes
    // lists of equal length.
    void setAccounts(const QStringList &names, const QList<int> &types, const QStringList &passwords);

    // A new directory for each test; reset() in cleanup() deletes it with its files, so no test
    // finds those of another.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Made in init() and deleted in cleanup(), ahead of its QObject parent, so entries and the
    // held or unavailable state do not pass from one test to the next.
    TestProtectedStore *m_store = nullptr;
    // How often a read has reported that it is done. A count rather than a flag, so that a second
    // report from the same read would show.
    int m_ready = 0;
};

// Runs once before the tests. The Var_Local object is gone when the function returns, so what
// matters is what its constructor leaves behind.
void TestLocalFiles::initTestCase()
{
    TestSupport::setUpDevices({});
    Var_Local local;
}

// Brings the static variables, the directory and the store to a known state before each test and
// each data row, since the code under test keeps its state in statics that outlive a test.
void TestLocalFiles::init()
{
    // Done for each test and not just once, because storeWithoutAnswer() replaces the current
    // settings with a much shorter timeout.
    TestSupport::useCommittedSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Local_Get_Data::setStorageDir(m_dir->path());
    m_store = new TestProtectedStore(this);
    ProtectedStore::setInstance(m_store);
    m_ready = 0;
    Var_Basic::Version_Instal = Installed;
    Var_Basic::App_Version_Instal.clear();
    // Zero on purpose: fresh settings give 1, so a read that loads nothing cannot pass for one
    // that works.
    Var_Basic::Set_System_Sound = 0;
    Var_Basic::Set_System_BackSound = 0;
    Var_Basic::Set_System_Answer_Tips = 0;
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    setAccounts({}, {}, {});
}

void TestLocalFiles::cleanup()
{
    // Unhooked before the delete, so that the static instance never points at a destroyed store.
    ProtectedStore::setInstance(nullptr);
    delete m_store;
    m_store = nullptr;
    // Likewise, the static storage path is reset before the directory it names is removed.
    Local_Get_Data::setStorageDir({});
    m_dir.reset();
}

// WriteOnly cuts an existing file to nothing first, so a second call replaces the content. The
// file is closed when the function returns, so the code under test reads the complete bytes.
// Without the Text flag they go out unchanged.
void TestLocalFiles::writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(path(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An absent file gives "<missing>" and an empty one gives "", so a failed compare tells the two
// apart.
QByteArray TestLocalFiles::readFile(const QString &fileName) const
{
    QFile file(path(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Works from any starting count, so a test may call it several times. The reader is a local that
// lives until the wait is over, and the callback touches only the member m_ready, not a local of
// this function.
void TestLocalFiles::readAccounts()
{
    const int before = m_ready;
    Local_Get_UserLister read([this] { ++m_ready; });
    QCOMPARE(m_ready, before); // never during construction
    // The wait runs the event loop, which is what lets the answers come in. With a store that
    // holds its answers, the read has to end through its own timeout.
    QTRY_COMPARE(m_ready, before + 1);
}

// The count is taken from the names, so it agrees with the name list whatever else is passed.
void TestLocalFiles::setAccounts(const QStringList &names, const QList<int> &types, const QStringList &passwords)
{
    Var_Basic::User_Lister_Num = int(names.size());
    Var_Basic::User_Lister_Name = names;
    Var_Basic::User_Lister_Type = types;
    Var_Basic::User_Lister_Password = passwords;
}

// With no files on disk, a read must create them with default content and also clear what the
// variables held before. The stale values are there to show that clearing.
void TestLocalFiles::freshInstallation()
{
    Var_Basic::Login_Type = 3;
    Var_Basic::Login_OpenId = QStringLiteral("stale");
    setAccounts({QStringLiteral("stale")}, {1}, {QStringLiteral("pw")});
    // False here and true after the read, with no save in between: the read itself creates the
    // accounts file.
    QVERIFY(!Local_Juge::FunJuge(Var_Local::User_Lister));
    readAccounts();
    Local_Get_System();
    QVERIFY(Local_Juge::FunJuge(Var_Local::User_Lister));
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")), FreshAccounts);
    QCOMPARE(readFile(QStringLiteral("Set.xml")), FreshSettings);
    QCOMPARE(Var_Basic::Login_Type, 0);
    QCOMPARE(Var_Basic::Login_OpenId, QString());
    QCOMPARE(Var_Basic::User_Lister_Num, 0);
    QVERIFY(Var_Basic::User_Lister_Name.isEmpty() && Var_Basic::User_Lister_Password.isEmpty());
    // init() cleared this and set only Version_Instal, so the value arrived with the read.
    QCOMPARE(Var_Basic::App_Version_Instal, Installed);
    QCOMPARE(Var_Basic::Set_System_Sound, 1);
    QCOMPARE(Var_Basic::Set_System_BackSound, 1);
    QCOMPARE(Var_Basic::Set_System_Answer_Tips, 1);
}

// The file column holds the exact bytes expected after the save. No password appears in it, and
// loginopenid is empty although roundTrip() sets an open id, because both belong in the store.
// Login type 2 and the account types 0 and 1 are fixed in roundTrip(), so each row's file has to
// carry them.
void TestLocalFiles::roundTrip_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("plain names")
        << QStringList{QStringLiteral("pupil"), QStringLiteral("sister")}
        << QStringList{QStringLiteral("pw1"), QStringLiteral("pw2")}
        << QByteArray("<root><logintype>2</logintype><loginopenid></loginopenid><num>2</num>"
                      "<user><type>0</type><name>pupil</name></user><user><type>1</type><name>sister</name></user>"
                      "<appversioninstal>3V0.1.140930.1</appversioninstal></root>");
    // Markup characters must be escaped in the file: <b>x>y becomes &lt;b&gt;x&gt;y. The passwords
    // contain them too, but reach only the store and must come back unchanged.
    QTest::newRow("names with & < >")
        << QStringList{QStringLiteral("Tom & Jerry"), QStringLiteral("<b>x>y")}
        << QStringList{QStringLiteral("p&<>1"), QStringLiteral("p2")}
        << QByteArray("<root><logintype>2</logintype><loginopenid></loginopenid><num>2</num>"
                      "<user><type>0</type><name>Tom &amp; Jerry</name></user>"
                      "<user><type>1</type><name>&lt;b&gt;x&gt;y</name></user>"
                      "<appversioninstal>3V0.1.140930.1</appversioninstal></root>");
    // The escapes are the UTF-8 bytes of the names, three for each character, so the row also
    // fixes the encoding of the file.
    QTest::newRow("Chinese names")
        << QStringList{QStringLiteral("小明"), QStringLiteral("王 小红")}
        << QStringList{QStringLiteral("密码"), QStringLiteral("123456")}
        << QByteArray("<root><logintype>2</logintype><loginopenid></loginopenid><num>2</num>"
                      "<user><type>0</type><name>\xE5\xB0\x8F\xE6\x98\x8E</name></user>"
                      "<user><type>1</type><name>\xE7\x8E\x8B \xE5\xB0\x8F\xE7\xBA\xA2</name></user>"
                      "<appversioninstal>3V0.1.140930.1</appversioninstal></root>");
    // A name of blanks keeps its blanks, and with them its password.
    QTest::newRow("name of blanks")
        << QStringList{QStringLiteral("   "), QStringLiteral(" ")}
        << QStringList{QStringLiteral("pw1"), QStringLiteral("pw2")}
        << QByteArray("<root><logintype>2</logintype><loginopenid></loginopenid><num>2</num>"
                      "<user><type>0</type><name>   </name></user><user><type>1</type><name> </name></user>"
                      "<appversioninstal>3V0.1.140930.1</appversioninstal></root>");
    // An XML parser turns a bare carriage return, or one followed by a line feed, into a single
    // line feed. Written as &#13; it survives, so "\r\n" is stored as &#13; and a plain line feed.
    // A changed name would also give a different password key.
    QTest::newRow("carriage returns")
        << QStringList{QStringLiteral("a\rb"), QStringLiteral("\r\n")}
        << QStringList{QStringLiteral("pw1"), QStringLiteral("pw2")}
        << QByteArray("<root><logintype>2</logintype><loginopenid></loginopenid><num>2</num>"
                      "<user><type>0</type><name>a&#13;b</name></user><user><type>1</type><name>&#13;\n</name></user>"
                      "<appversioninstal>3V0.1.140930.1</appversioninstal></root>");
}

// Saves two accounts, wipes the variables and reads everything back. The file is compared straight
// after the save, and the read starts without waiting for the store to finish its writes.
void TestLocalFiles::roundTrip()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, passwords);
    QFETCH(QByteArray, file);
    const QString openId = QStringLiteral("OPENID-42");
    Var_Basic::Login_Type = 2;
    Var_Basic::Login_OpenId = openId;
    Var_Basic::App_Version_Instal = Installed;
    setAccounts(names, {0, 1}, passwords);
    Local_Save_UserLister();
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")), file);

    // Emptied so that the values compared below can come only from the file and the store.
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::App_Version_Instal.clear();
    setAccounts({}, {}, {});
    readAccounts();
    QCOMPARE(Var_Basic::Login_Type, 2);
    // The file's loginopenid is empty, so this value came from the store.
    QCOMPARE(Var_Basic::Login_OpenId, openId);
    QCOMPARE(Var_Basic::User_Lister_Num, 2);
    QCOMPARE(Var_Basic::User_Lister_Name, names);
    QCOMPARE(Var_Basic::User_Lister_Type, (QList<int>{0, 1}));
    QCOMPARE(Var_Basic::User_Lister_Password, passwords);
    QCOMPARE(Var_Basic::App_Version_Instal, Installed);
}

// Files whose parts do not agree or are absent. The columns after the file are what the variables
// must hold once it has been read; such files are accepted as they are, not treated as broken.
void TestLocalFiles::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QString>("version");
    const QByteArray two = "<user><type>1</type><name>a</name></user><user><type>0</type><name>b</name></user>";
    // The number of accounts is the smaller of num and the users present: 5 announced and 2 found
    // gives 2.
    QTest::newRow("fewer users than num")
        << QByteArray("<root><logintype>1</logintype><num>5</num>" + two
                      + "<appversioninstal>1V1</appversioninstal></root>")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QList<int>{1, 0} << 1 << QStringLiteral("1V1");
    // The other way round, num 1 with two users keeps only the first, a, and drops b.
    QTest::newRow("more users than num")
        << QByteArray("<root><logintype>1</logintype><num>1</num>" + two
                      + "<appversioninstal>1V1</appversioninstal></root>")
        << QStringList{QStringLiteral("a")} << QList<int>{1} << 1 << QStringLiteral("1V1");
    // A missing num counts as 0, so both users are ignored while the login type and the version
    // are still taken.
    QTest::newRow("no num")
        << QByteArray("<root><logintype>1</logintype>" + two + "<appversioninstal>1V1</appversioninstal></root>")
        << QStringList{} << QList<int>{} << 1 << QStringLiteral("1V1");
    // Without the element the version falls back to a fixed string, not to the Version_Instal of
    // the running program.
    QTest::newRow("no appversioninstal")
        << QByteArray("<root><logintype>1</logintype><num>2</num>" + two + "</root>")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QList<int>{1, 0} << 1
        << QStringLiteral("2V0.1.140825.1");
    // An element that is present but empty gives an empty version and not the fallback. The row
    // also leaves out logintype, which then reads as 0.
    QTest::newRow("empty appversioninstal")
        << QByteArray("<root><num>2</num>" + two + "<appversioninstal></appversioninstal></root>")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QList<int>{1, 0} << 0 << QString();
    // An empty user still takes its place in the lists, with an empty name and type 0, so the
    // count stays at 1.
    QTest::newRow("user without type or name")
        << QByteArray("<root><logintype>3</logintype><num>1</num><user></user></root>")
        << QStringList{QString()} << QList<int>{0} << 3 << QStringLiteral("2V0.1.140825.1");
}

// Writes the row's file, reads it and checks each variable. The store is empty here.
void TestLocalFiles::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(int, loginType);
    QFETCH(QString, version);
    writeFile(QStringLiteral("UserLister.xml"), file);
    readAccounts();
    QCOMPARE(Var_Basic::User_Lister_Num, int(names.size()));
    QCOMPARE(Var_Basic::User_Lister_Name, names);
    QCOMPARE(Var_Basic::User_Lister_Type, types);
    // Neither the file nor the store has a password, yet there is one empty string per account,
    // which keeps the list parallel to the names.
    QCOMPARE(Var_Basic::User_Lister_Password, QStringList(names.size(), QString()));
    QCOMPARE(Var_Basic::Login_Type, loginType);
    QCOMPARE(Var_Basic::App_Version_Instal, version);
    // An older file is left alone by reading.
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")), file);
}

// The lists before and after a sign-in under the given name. In each result exactly one account
// has type 1, the one that signed in, and the others have 0.
void TestLocalFiles::recordAccount_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<QList<int>>("newTypes");
    QTest::addColumn<QStringList>("newPasswords");
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString pw = QStringLiteral("new");
    QTest::newRow("first account") << QStringList{} << QList<int>{} << QStringList{} << a << QStringList{a}
                                   << QList<int>{1} << QStringList{pw};
    QTest::newRow("same name again") << QStringList{a} << QList<int>{1} << QStringList{QStringLiteral("old")} << a
                                     << QStringList{a} << QList<int>{1} << QStringList{pw};
    // A new name goes to the end: from a with type 1, signing in b gives a, b with types 0, 1, and
    // a keeps its password.
    QTest::newRow("second name appended")
        << QStringList{a} << QList<int>{1} << QStringList{QStringLiteral("pa")} << b << QStringList{a, b}
        << QList<int>{0, 1} << QStringList{QStringLiteral("pa"), pw};
    // A known name stays where it is: the order a, b does not change, only the types swap and a
    // gets the new password.
    QTest::newRow("back to the first")
        << QStringList{a, b} << QList<int>{0, 1} << QStringList{QStringLiteral("pa"), QStringLiteral("pb")} << a
        << QStringList{a, b} << QList<int>{1, 0} << QStringList{pw, QStringLiteral("pb")};
    // With a name listed twice, the later entry is the one updated: index 2 gets type 1 and the
    // new password, while index 0 drops to type 0 and keeps p1.
    QTest::newRow("last match counts")
        << QStringList{a, b, a} << QList<int>{1, 0, 0}
        << QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")} << a << QStringList{a, b, a}
        << QList<int>{0, 0, 1} << QStringList{QStringLiteral("p1"), QStringLiteral("p2"), pw};
}

// The password passed to FunAss is the literal that the data function calls pw, so the two must
// stay the same. Login_Type starts at 2 to show that the call sets it to 1.
void TestLocalFiles::recordAccount()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, passwords);
    QFETCH(QString, name);
    QFETCH(QStringList, newNames);
    QFETCH(QList<int>, newTypes);
    QFETCH(QStringList, newPasswords);
    setAccounts(names, types, passwords);
    Var_Basic::Login_Type = 2;
    Ass_UserLister::FunAss(name, QStringLiteral("new"));
    QCOMPARE(Var_Basic::User_Lister_Name, newNames);
    QCOMPARE(Var_Basic::User_Lister_Type, newTypes);
    QCOMPARE(Var_Basic::User_Lister_Password, newPasswords);
    QCOMPARE(Var_Basic::User_Lister_Num, int(newNames.size()));
    QCOMPARE(Var_Basic::Login_Type, 1);
}

// An older file carries passwords in its own elements. Reading must accept them, the next save
// must move them into the store and out of the file, and a later read must then find them in the
// store alone.
void TestLocalFiles::legacyPasswords()
{
    // a and c from the file, b from the store; the file wins over a stale entry.
    m_store->setValue(key("b"), QStringLiteral("pb"));
    m_store->setValue(key("c"), QStringLiteral("stale"));
    // The file escapes the ampersand, so the password of c is secret&c once parsed, and that is
    // the form the store must receive.
    writeFile(QStringLiteral("UserLister.xml"),
              "<root><logintype>1</logintype><loginopenid></loginopenid><num>3</num>"
              "<user><type>0</type><name>a</name><password>secret-a</password></user>"
              "<user><type>0</type><name>b</name></user>"
              "<user><type>1</type><name>c</name><password>secret&amp;c</password></user>"
              "<appversioninstal>3V0.1.140930.1</appversioninstal></root>");
    readAccounts();
    QCOMPARE(Var_Basic::User_Lister_Password,
             (QStringList{QStringLiteral("secret-a"), QStringLiteral("pb"), QStringLiteral("secret&c")}));

    Local_Save_UserLister();
    // The file loses its passwords only after the store has answered, so it is not looked at
    // before nothing is waiting.
    QTRY_COMPARE(m_store->waiting(), 0);
    const QByteArray file = readFile(QStringLiteral("UserLister.xml"));
    QVERIFY2(!file.contains("password") && !file.contains("secret"), file);
    QCOMPARE(m_store->value(key("a")), QStringLiteral("secret-a"));
    QCOMPARE(m_store->value(key("b")), QStringLiteral("pb"));
    QCOMPARE(m_store->value(key("c")), QStringLiteral("secret&c"));

    // The file now has no passwords, so this second read proves that the store's copies are
    // complete.
    setAccounts({}, {}, {});
    readAccounts();
    QCOMPARE(Var_Basic::User_Lister_Password,
             (QStringList{QStringLiteral("secret-a"), QStringLiteral("pb"), QStringLiteral("secret&c")}));
}

// The rule under test is that a password is never lost: it leaves the file only once the store has
// taken it. The same save is tried with a store that is silent, then failing, then working.
void TestLocalFiles::legacyPasswordsKeptUntilStored()
{
    // The file expected at the end is this text without its two password elements, so a byte
    // compare shows whether they are still there.
    const QByteArray legacy = "<root><logintype>1</logintype><loginopenid></loginopenid><num>2</num>"
                              "<user><type>0</type><name>a</name><password>secret-a</password></user>"
                              "<user><type>1</type><name>b</name><password>p&amp;b</password></user>"
                              "<appversioninstal>3V0.1.140930.1</appversioninstal></root>";
    writeFile(QStringLiteral("UserLister.xml"), legacy);
    readAccounts();

    // Until the store has answered, the file still holds them.
    m_store->hold();
    Local_Save_UserLister();
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")), legacy);

    // A store that fails keeps them in the file, save after save.
    m_store->setAvailable(false);
    m_store->release();
    QTRY_COMPARE(m_store->waiting(), 0);
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")), legacy);
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->waiting(), 0);
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")), legacy);
    QVERIFY(!m_store->contains(key("a")));
    // The variables are emptied and read again while the store is still failing, so the passwords
    // can come only from the file.
    setAccounts({}, {}, {});
    readAccounts();
    QCOMPARE(Var_Basic::User_Lister_Password, (QStringList{QStringLiteral("secret-a"), QStringLiteral("p&b")}));

    // Once the store holds them, the file is written again without them.
    m_store->setAvailable(true);
    // Nothing was set again in between: an ordinary save once the store works is enough to finish
    // the move.
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->waiting(), 0);
    QCOMPARE(readFile(QStringLiteral("UserLister.xml")),
             QByteArray("<root><logintype>1</logintype><loginopenid></loginopenid><num>2</num>"
                        "<user><type>0</type><name>a</name></user><user><type>1</type><name>b</name></user>"
                        "<appversioninstal>3V0.1.140930.1</appversioninstal></root>"));
    QCOMPARE(m_store->value(key("a")), QStringLiteral("secret-a"));
    QCOMPARE(m_store->value(key("b")), QStringLiteral("p&b"));
}

// Where the open id comes from when the file, the store, both or neither have one, and what the
// file's element holds after the next save.
void TestLocalFiles::legacyOpenId_data()
{
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("inStore");
    QTest::addColumn<bool>("storeAvailable");
    QTest::addColumn<QString>("openId");
    QTest::addColumn<QByteArray>("written"); // the file's element once the store answered
    // The file wins on reading, and the save then replaces STORE by FILE in the store, which
    // legacyOpenId() checks at its end.
    QTest::newRow("older file's open id wins") << QStringLiteral("FILE") << QStringLiteral("STORE") << true
                                               << QStringLiteral("FILE") << QByteArray("<loginopenid></loginopenid>");
    // The id must stay in the file, escaped again on writing, because the store did not take it.
    QTest::newRow("kept in the file while the store fails")
        << QStringLiteral("a&b<c>") << QString() << false << QStringLiteral("a&b<c>")
        << QByteArray("<loginopenid>a&amp;b&lt;c&gt;</loginopenid>");
    QTest::newRow("from the store") << QString() << QStringLiteral("STORE") << true << QStringLiteral("STORE")
                                    << QByteArray("<loginopenid></loginopenid>");
    QTest::newRow("none anywhere") << QString() << QString() << true << QString()
                                   << QByteArray("<loginopenid></loginopenid>");
}

// Reads a file that may carry an open id, then saves, and checks the variable after the first step
// and the file and store after the second.
void TestLocalFiles::legacyOpenId()
{
    QFETCH(QString, inFile);
    QFETCH(QString, inStore);
    QFETCH(bool, storeAvailable);
    QFETCH(QString, openId);
    QFETCH(QByteArray, written);
    // An empty column means that the store has no entry at all, not an entry with an empty value.
    if (!inStore.isEmpty())
        m_store->setValue(Local_Get_UserLister::openIdKey(), inStore);
    writeFile(QStringLiteral("UserLister.xml"),
              "<root><logintype>2</logintype><loginopenid>" + inFile.toHtmlEscaped().toUtf8()
                  + "</loginopenid><num>0</num></root>");
    readAccounts();
    QCOMPARE(Var_Basic::Login_OpenId, openId);

    // Set after the read, so only the save meets a failing store.
    m_store->setAvailable(storeAvailable);
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->waiting(), 0);
    QVERIFY2(readFile(QStringLiteral("UserLister.xml")).contains(written), readFile(QStringLiteral("UserLister.xml")));
    if (storeAvailable)
        QCOMPARE(m_store->value(Local_Get_UserLister::openIdKey()), openId);
}

// The user signs in while a read still waits for the store. The late answers may fill in what is
// missing, but must not overwrite what the sign-in has set.
void TestLocalFiles::answerAfterSignIn()
{
    m_store->setValue(key("a"), QStringLiteral("stored-a"));
    m_store->setValue(key("b"), QStringLiteral("stored-b"));
    writeFile(QStringLiteral("UserLister.xml"),
              "<root><logintype>1</logintype><num>2</num><user><type>1</type><name>a</name></user>"
              "<user><type>0</type><name>b</name></user></root>");
    m_store->hold();
    // Built here and not through readAccounts(), which would wait for the answers before the
    // sign-in could happen.
    Local_Get_UserLister read([this] { ++m_ready; });
    // A sign-in completes before the store answers.
    Ass_UserLister::FunAss(QStringLiteral("a"), QStringLiteral("fresh"));
    Var_Basic::Login_OpenId = QStringLiteral("fresh-id");
    m_store->release();
    QTRY_COMPARE(m_ready, 1);
    // Account a keeps the password of the sign-in although the store answers stored-a; b was not
    // touched meanwhile and takes its stored one.
    QCOMPARE(Var_Basic::User_Lister_Password, (QStringList{QStringLiteral("fresh"), QStringLiteral("stored-b")}));
    // The store has no open id, and its answer that there is none must not clear the new one
    // either.
    QCOMPARE(Var_Basic::Login_OpenId, QStringLiteral("fresh-id"));
}

// A second read replaces the list while the first still waits. Answers put in by position would go
// wrong: the first read's index 0 is a with pa, but index 0 is now b, which must get pb.
void TestLocalFiles::answerForReplacedList()
{
    m_store->setValue(key("a"), QStringLiteral("pa"));
    m_store->setValue(key("b"), QStringLiteral("pb"));
    writeFile(QStringLiteral("UserLister.xml"),
              "<root><num>2</num><user><type>1</type><name>a</name></user>"
              "<user><type>0</type><name>b</name></user></root>");
    m_store->hold();
    // Declared before the reader that refers to it, so it outlives that reader.
    int firstReady = 0;
    Local_Get_UserLister first([&firstReady] { ++firstReady; });
    writeFile(QStringLiteral("UserLister.xml"), "<root><num>1</num><user><type>1</type><name>b</name></user></root>");
    Local_Get_UserLister second([this] { ++m_ready; });
    m_store->release();
    // The first read's answers come before the second's and are turned away.
    QTRY_COMPARE(m_ready, 1);
    // The read that was overtaken never reports that it is done; only the one whose list is in use
    // does.
    QCOMPARE(firstReady, 0);
    QCOMPARE(Var_Basic::User_Lister_Name, QStringList{QStringLiteral("b")});
    QCOMPARE(Var_Basic::User_Lister_Password, QStringList{QStringLiteral("pb")});
}

void TestLocalFiles::storeWithoutAnswer_data()
{
    QTest::addColumn<bool>("unavailable");
    QTest::newRow("store unavailable") << true;
    QTest::newRow("store does not answer in time") << false;
}

// A store that refuses and one that stays silent must end alike: the read finishes with the names
// from the file and empty secrets, and the stored secrets survive.
void TestLocalFiles::storeWithoutAnswer()
{
    QFETCH(bool, unavailable);
    Settings settings = Settings::current();
    // Short, so that the row with the silent store gives up well within the wait in
    // readAccounts().
    settings.requestTimeoutMs = 50;
    Settings::setCurrent(settings);
    m_store->setValue(key("a"), QStringLiteral("pa"));
    writeFile(QStringLiteral("UserLister.xml"),
              "<root><logintype>2</logintype><num>1</num><user><type>1</type><name>a</name></user></root>");
    if (unavailable)
        m_store->setAvailable(false);
    else
        m_store->hold();
    readAccounts();
    QCOMPARE(Var_Basic::User_Lister_Name, QStringList{QStringLiteral("a")});
    QCOMPARE(Var_Basic::User_Lister_Password, QStringList{QString()});
    QCOMPARE(Var_Basic::Login_OpenId, QString());

    // Answers that come too late change nothing, and a write made without
    // the secrets does not erase them from the store.
    m_store->setAvailable(true);
    // Available again before the release, so held answers now arrive with the real password pa,
    // too late to be used.
    m_store->release();
    QTRY_COMPARE(m_store->waiting(), 0);
    QCOMPARE(Var_Basic::User_Lister_Password, QStringList{QString()});
    QCOMPARE(Var_Basic::Login_OpenId, QString());
    // The password in memory is empty here while the store still has pa. Writing the empty one
    // through would lose it.
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->waiting(), 0);
    QCOMPARE(m_store->value(key("a")), QStringLiteral("pa"));
    // Still 1: the late answers did not report the same read as done a second time.
    QCOMPARE(m_ready, 1);
}

void TestLocalFiles::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("settings, disk full") << QStringLiteral("Set.xml") << true;
    QTest::newRow("accounts, disk full") << QStringLiteral("UserLister.xml") << true;
    QTest::newRow("accounts, read-only directory") << QStringLiteral("UserLister.xml") << false;
}

// When a save cannot finish, the old file must remain whole, no partial file may stay beside it,
// and the variables keep their values.
void TestLocalFiles::failedWriteKeepsOldFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, diskFull);
    if (!diskFull && geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    // 16 bytes long, so the limit set below is 20: room for the old content, but not for a
    // complete new file.
    const QByteArray old = "<root>old</root>";
    writeFile(fileName, old);
    Var_Basic::Set_System_Sound = 2;
    setAccounts({QStringLiteral("pupil")}, {1}, {QStringLiteral("pw")});

    // A file size limit fails the write part-way, as a full disk does.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
    // returns an error instead, as the code under test would see on a full disk.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    const QFile::Permissions oldPermissions = QFile::permissions(m_dir->path());
    if (diskFull) {
        rlimit limited = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
        // afterwards without privileges.
        limited.rlim_cur = old.size() + 4;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    } else {
        // Without write permission on the directory no file can be created or renamed in it,
        // though the old one can still be found and read.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    if (fileName == QLatin1String("Set.xml"))
        Local_Save_System();
    else
        Local_Save_UserLister();
    // Everything is put back before the checks, because a failed check leaves the function and
    // would otherwise leave the limit in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    QFile::setPermissions(m_dir->path(), oldPermissions);

    QCOMPARE(readFile(fileName), old);
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    QCOMPARE(Var_Basic::User_Lister_Name, QStringList{QStringLiteral("pupil")});
    QCOMPARE(Var_Basic::Set_System_Sound, 2);
}

// Each kind of damage is tried on both files, which makes 14 rows from 7 kinds. Whatever the
// damage, the outcome is the fresh content for that file.
void TestLocalFiles::brokenFileKeptAside_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<QByteArray>("fresh");
    // In the invalid UTF-8 kind, C3 opens a two-byte sequence that 28 cannot continue. The
    // entities would expand to only 400 characters, 4 times 10 times 10, so that file must be
    // refused for using them and not for its size. The last kind is well formed and passes the cap
    // only because its tags come on top of MaxFileBytes blanks.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } kinds[] = {
        {"cut short", "<root><num>1</num><user><type>1</type><na"},
        {"not XML", "sound=1\nbacksound=2\n"},
        {"invalid UTF-8", "<root><num>1</num><user><name>\xC3\x28</name></user></root>"},
        {"empty", ""},
        {"nested too deeply", "<root>" + QByteArray("<user>").repeated(100000) + "</root>"},
        {"entities in a DTD",
         "<!DOCTYPE root [<!ENTITY e \"0123456789\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
         "<root><num>1</num><user><type>1</type><name>&f;&f;&f;&f;</name></user></root>"},
        {"larger than the cap",
         "<root><sound>1</sound><num>0</num>" + QByteArray(Local_Get_Data::MaxFileBytes, ' ') + "</root>"},
    };
    for (const auto &kind : kinds) {
        QTest::addRow("accounts, %s", kind.name) << QStringLiteral("UserLister.xml") << kind.bytes << FreshAccounts;
        QTest::addRow("settings, %s", kind.name) << QStringLiteral("Set.xml") << kind.bytes << FreshSettings;
    }
}

// A file that cannot be read is set aside under a numbered name with its bytes intact, and a fresh
// one takes its place.
void TestLocalFiles::brokenFileKeptAside()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, broken);
    QFETCH(QByteArray, fresh);
    // Values from before the read; a broken accounts file must clear them just as a missing one
    // does.
    Var_Basic::Login_Type = 1;
    setAccounts({QStringLiteral("pupil")}, {1}, {QStringLiteral("pw")});
    // Twice: a second broken file never replaces the first kept copy.
    const QByteArray secondBroken = broken + "<again";
    for (const QByteArray &bytes : {broken, secondBroken}) {
        writeFile(fileName, bytes);
        if (fileName == QLatin1String("Set.xml"))
            Local_Get_System();
        else
            readAccounts();
        // No save has run, so the read itself wrote the fresh file. The next round then overwrites
        // it with other broken bytes.
        QCOMPARE(readFile(fileName), fresh);
    }
    // Numbers are given in the order the files were found. The second content differs by its
    // ending, so swapped or overwritten copies would show.
    QCOMPARE(readFile(fileName + QStringLiteral(".broken-1")), broken);
    QCOMPARE(readFile(fileName + QStringLiteral(".broken-2")), secondBroken);
    if (fileName == QLatin1String("Set.xml")) {
        QCOMPARE(Var_Basic::Set_System_Sound, 1);
        QCOMPARE(Var_Basic::Set_System_Answer_Tips, 1);
    } else {
        QCOMPARE(Var_Basic::Login_Type, 0);
        QCOMPARE(Var_Basic::User_Lister_Num, 0);
        QVERIFY(Var_Basic::User_Lister_Name.isEmpty());
        // The version comes out as on a fresh installation, not as the fallback used for a
        // readable file without one.
        QCOMPARE(Var_Basic::App_Version_Instal, Installed);
    }
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QUELVA_TEST_MAIN(TestLocalFiles)
#include "tst_localfiles.moc"
