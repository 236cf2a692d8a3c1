#include "Public/Local/Local_Save_UserLister.h"

#include "Platform/ProtectedStore.h"
#include "Public/Ass/Ass_Xml.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_Data.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"

#include <cstdio>
#include <memory>

namespace {

QString element(const char *name, const QString &value)
{
    return Ass_Xml::FunElement(QLatin1String(name), value);
}

// One line for the whole save however many writes fail.
struct StoreWrites
{
    int waiting = 0;
    int failed = 0;
    QString error;
};

} // namespace

Local_Save_UserLister::Local_Save_UserLister()
{
    const int count = qMin(qMin(Var_Basic::User_Lister_Num, int(Var_Basic::User_Lister_Type.size())),
                           qMin(int(Var_Basic::User_Lister_Name.size()), int(Var_Basic::User_Lister_Password.size())));

    auto writes = std::make_shared<StoreWrites>();
    const ProtectedStore::Done done = [writes](const ProtectedStore::Reply &reply) {
        --writes->waiting;
        if (reply.status == ProtectedStore::Status::Failed) {
            ++writes->failed;
            if (writes->error.isEmpty())
                writes->error = reply.error;
        }
        if (writes->waiting == 0 && writes->failed > 0)
            std::fprintf(stderr, "quelva: protected storage failed (%s); %d remembered secrets not stored\n",
                         qPrintable(writes->error), writes->failed);
    };
    ProtectedStore *store = ProtectedStore::instance();
    // An empty password is one not read yet or not known: writing it would
    // erase the stored one, and no account ever loses its password.
    for (int i = 0; i < count; ++i) {
        const QString &password = Var_Basic::User_Lister_Password.at(i);
        if (password.isEmpty())
            continue;
        ++writes->waiting;
        store->write(Local_Get_UserLister::passwordKey(Var_Basic::User_Lister_Name.at(i)), password, done);
    }

    QString text = QStringLiteral("<root>") + element("logintype", QString::number(Var_Basic::Login_Type))
                   + element("loginopenid", Var_Basic::Login_OpenId) + element("num", QString::number(count));
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("<user>") + element("type", QString::number(Var_Basic::User_Lister_Type.at(i)))
                + element("name", Var_Basic::User_Lister_Name.at(i)) + QStringLiteral("</user>");
    }
    text += element("appversioninstal", Var_Basic::App_Version_Instal) + QStringLiteral("</root>");
    Local_Save_Data::FunSave(Var_Local::User_Lister, text);
}
