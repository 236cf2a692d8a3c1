// The local files as the start reads them: "Set.xml" and "UserLister.xml"
// of the storage folder and "Version.xml" of the installation folder, with
// protected storage in memory. The first byte picks the file (and whether
// the rest is the file itself or a program for hostile XML); the accounts
// file is then written back and read again, and must give the same login
// record and accounts: a text read from the file survives being written.
#include "FuzzSupport.h"

#include "Platform/ProtectedStore.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_System.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static const bool set = [] {
        FuzzSupport::app();
        Local_Get_Data::setStorageDir(dir.path());
        Local_Get_Data::setInstallDir(dir.path());
        Var_Local local;
        return true;
    }();
    (void)set;
    return dir;
}

void write(const QString &name, const QByteArray &bytes)
{
    QFile file(folder().filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

struct Accounts
{
    int loginType;
    QString openId;
    int num;
    QList<int> types;
    QStringList names;
    QString version;
    bool operator==(const Accounts &other) const
    {
        // Element by element: Qt's own list comparison hands memcmp a null
        // pointer for two empty lists, which the sanitizer reports.
        return loginType == other.loginType && openId == other.openId && num == other.num
               && std::equal(types.begin(), types.end(), other.types.begin(), other.types.end())
               && names == other.names && version == other.version;
    }
};

Accounts readAccounts()
{
    bool ready = false;
    Local_Get_UserLister read([&ready] { ready = true; });
    if (!FuzzSupport::runUntil([&ready] { return ready; }))
        std::abort();
    return {Var_Basic::Login_Type, Var_Basic::Login_OpenId, Var_Basic::User_Lister_Num, Var_Basic::User_Lister_Type,
            Var_Basic::User_Lister_Name, Var_Basic::App_Version_Instal};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QTemporaryDir &dir = folder();
    // Broken files kept aside by earlier inputs go.
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
    const bool program = data[0] & 4;
    const QByteArray bytes = program ? FuzzSupport::hostileXml(data + 1, size - 1)
                                     : QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    TestProtectedStore store;
    ProtectedStore::setInstance(&store);
    Var_Basic::Version_Instal = QStringLiteral("3V0.1.140930.1");
    switch (data[0] % 4) {
    case 0:
        write(Var_Local::System_Set, bytes);
        Local_Get_System();
        FuzzSupport::keep(Var_Basic::Set_System_Sound + Var_Basic::Set_System_BackSound);
        break;
    case 1: {
        write(QStringLiteral("Version.xml"), bytes);
        const QDomDocument version = Local_Get_Data::FunGetInstalXML(QStringLiteral("Version.xml"));
        FuzzSupport::keep(version.documentElement().firstChildElement(QStringLiteral("version")).text().size());
        break;
    }
    default: {
        write(Var_Local::User_Lister, bytes);
        const Accounts first = readAccounts();
        Local_Save_UserLister();
        const Accounts again = readAccounts();
        if (!(first == again)) {
            fprintf(stderr, "the accounts file did not read back as written\n");
            std::abort();
        }
        break;
    }
    }
    FuzzSupport::runUntil([] { return false; }, 0); // the store's last answers
    ProtectedStore::setInstance(nullptr);
    return 0;
}
