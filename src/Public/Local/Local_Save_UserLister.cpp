#include "Public/Local/Local_Save_UserLister.h"

#include "Platform/ProtectedStore.h"
#include "Public/Ass/Ass_Xml.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_Data.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"

#include <QSet>

#include <cstdio>
#include <memory>

namespace {

QString element(const char *name, const QString &value)
{
    return Ass_Xml::FunElement(QLatin1String(name), value);
}

// What the last save wrote, so the file can be written again without a
// password once the store holds it, whatever memory holds by then.
struct Saved
{
    int loginType = 0;
    QString openId;
    QList<int> types;
    QStringList names;
    QStringList passwords;
    QString version;
};

Saved s_saved;
// Names whose password so far lives only in the file.
QSet<QString> s_awaiting;
// The open id of an earlier installation's file, until the store holds it.
bool s_openIdAwaiting = false;

QString fileText(const Saved &saved)
{
    QString text = QStringLiteral("<root>") + element("logintype", QString::number(saved.loginType))
                   + element("loginopenid", s_openIdAwaiting ? saved.openId : QString()) + element("num", QString::number(saved.names.size()));
    for (qsizetype i = 0; i < saved.names.size(); ++i) {
        const QString &name = saved.names.at(i);
        const QString &password = saved.passwords.at(i);
        text += QStringLiteral("<user>") + element("type", QString::number(saved.types.at(i))) + element("name", name);
        if (!password.isEmpty() && s_awaiting.contains(name))
            text += element("password", password);
        text += QStringLiteral("</user>");
    }
    return text + element("appversioninstal", saved.version) + QStringLiteral("</root>");
}

// One line for the whole save however many writes fail.
struct StoreWrites
{
    int waiting = 0;
    int failed = 0;
    QString error;
    bool moved = false; // a password now in the store left the file's care
};

void answer(const std::shared_ptr<StoreWrites> &writes, const ProtectedStore::Reply &reply)
{
    --writes->waiting;
    if (reply.status == ProtectedStore::Status::Failed) {
        ++writes->failed;
        if (writes->error.isEmpty())
            writes->error = reply.error;
    }
    if (writes->waiting > 0)
        return;
    if (writes->failed > 0)
        std::fprintf(stderr, "quelva: protected storage failed (%s); %d remembered secrets not stored\n",
                     qPrintable(writes->error), writes->failed);
    if (writes->moved)
        Local_Save_Data::FunSave(Var_Local::User_Lister, fileText(s_saved));
}

} // namespace

void Local_Save_UserLister::FunAwaitMove(const QStringList &userNames, bool openId)
{
    s_awaiting = QSet<QString>(userNames.begin(), userNames.end());
    s_openIdAwaiting = openId;
}

Local_Save_UserLister::Local_Save_UserLister()
{
    const int count = qMin(qMin(Var_Basic::User_Lister_Num, int(Var_Basic::User_Lister_Type.size())),
                           qMin(int(Var_Basic::User_Lister_Name.size()), int(Var_Basic::User_Lister_Password.size())));
    s_saved = {Var_Basic::Login_Type,
               Var_Basic::Login_OpenId,
               Var_Basic::User_Lister_Type.first(count),
               Var_Basic::User_Lister_Name.first(count),
               Var_Basic::User_Lister_Password.first(count),
               Var_Basic::App_Version_Instal};

    auto writes = std::make_shared<StoreWrites>();
    ProtectedStore *store = ProtectedStore::instance();
    // An empty password is one not read yet or not known: writing it would
    // erase the stored one, and no account ever loses its password.
    for (int i = 0; i < count; ++i) {
        const QString &name = s_saved.names.at(i);
        const QString &password = s_saved.passwords.at(i);
        if (password.isEmpty())
            continue;
        ++writes->waiting;
        store->write(Local_Get_UserLister::passwordKey(name), password, [writes, name](const ProtectedStore::Reply &reply) {
            if (reply.status != ProtectedStore::Status::Failed && s_awaiting.remove(name))
                writes->moved = true;
            answer(writes, reply);
        });
    }
    // While the stored open id is unknown, an empty one must not erase it.
    if (!s_saved.openId.isEmpty() || Local_Get_UserLister::openIdSettled()) {
        ++writes->waiting;
        store->write(Local_Get_UserLister::openIdKey(), s_saved.openId,
                     [writes](const ProtectedStore::Reply &reply) {
                         if (reply.status != ProtectedStore::Status::Failed && s_openIdAwaiting) {
                             s_openIdAwaiting = false;
                             writes->moved = true;
                         }
                         answer(writes, reply);
                     });
    }
    Local_Save_Data::FunSave(Var_Local::User_Lister, fileText(s_saved));
}
