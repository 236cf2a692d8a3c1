/*
 * Fetches the dictation study list and unpacks its XML reply into the static fields of
 * Var_LanguageListen, with a flag in Var_Net deciding whether a request is needed. The constructor
 * prepares the request text and then, by that flag, reports success at once, sends, or waits for a
 * load under way. A reply reaches readReply(), which hands it to FunAssData(); that function is
 * static and uses only its argument and the shared fields. The lists it fills are parallel: one
 * index means the same unit, lesson, custom list or book in each list of its group.
 */
#include "LanguageListen/Net/Net_LL_Detail.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

Net_LL_Detail::Net_LL_Detail(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_LL_Detail_Success, std::move(success), std::move(failure), context)
{
    // Built before the switch because the waiting branch may also end up sending, and the text
    // must be ready by then.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetStudyList24Tx"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    switch (Var_Net::Net_LL_Detail_Success) {
    case LoadState::Loaded:
        succeedLoaded();
        break;
    case LoadState::NotLoaded:
        FunGetLanguageListenDetail();
        break;
    // Any flag value other than the two above counts as a load in flight, so this object does not
    // start a second request beside it.
    default:
        FunLoaderWaiting();
        break;
    }
}

void Net_LL_Detail::FunGetLanguageListenDetail()
{
    sendLoad();
}

void Net_LL_Detail::FunLoaderWaiting()
{
    waitLoad();
}

void Net_LL_Detail::readReply()
{
    FunAssData(xml_Return);
}

void Net_LL_Detail::FunAssData(const ReplyEnvelope &reply)
{
    using V = Var_LanguageListen;
    V::LL_HasShow_Pass = reply.number(QStringLiteral("getpass"));
    V::LL_HasPlay_Sound = reply.number(QStringLiteral("svoice"));
    V::LL_HasShow_Pinyin = reply.number(QStringLiteral("spinyin"));

    V::LL_NowShow_Y = V::NoShowY;

    V::LL_BookId = reply.number(QStringLiteral("modelid"));
    // Nothing counts or loads in a mode other than the two; such a mode reads
    // as character mode.
    const int mode = reply.number(QStringLiteral("lxnr"));
    // 2 stays 2, while 0, 1 and 3 all become 1.
    V::LL_StudyDetail = mode == 2 ? 2 : 1;
    V::LL_NowOpen = reply.number(QStringLiteral("open"));
    V::LL_Wrong_PassNum = reply.number(QStringLiteral("passcnt"));
    V::LL_Wrong_TotalNum = reply.number(QStringLiteral("totalcnt"));

    const QDomElement root = reply.root();
    const QList<QDomElement> units = elements(root, QStringLiteral("dy"));
    // The count is the bound for readers: the loop stores only indexes below it, so entries of an
    // earlier, longer study list are not overwritten.
    V::LL_Unit_Num = int(units.size());
    for (int u = 0; u < units.size(); ++u) {
        const QDomElement &unit = units.at(u);
        storeAt(V::LL_Unit_Id, u, number(unit, QStringLiteral("dyid")));
        storeAt(V::LL_Unit_Name, u, text(unit, QStringLiteral("dyname")));
        storeAt(V::LL_Unit_PassNum, u, number(unit, QStringLiteral("dypasscnt")));
        storeAt(V::LL_Unit_TotalNum, u, number(unit, QStringLiteral("dytotalcnt")));
        // New lists for each unit replace the stored ones whole, so a unit that goes from 5
        // lessons to 3 keeps nothing of the last two.
        QList<int> ids, passNums, totalNums, loaders;
        QStringList names;
        QList<std::shared_ptr<DictationListRecord>> data;
        for (const QDomElement &lesson : elements(unit, QStringLiteral("firstletter"))) {
            ids.append(number(lesson, QStringLiteral("firstletterid")));
            names.append(text(lesson, QStringLiteral("name")));
            passNums.append(number(lesson, QStringLiteral("passcnt")));
            totalNums.append(number(lesson, QStringLiteral("totalcnt")));
            // The null record and the NotLoaded state belong together: words cached under an
            // earlier study list must not pass for this lesson's.
            data.append(nullptr);
            loaders.append(LoadState::NotLoaded);
        }
        storeAt(V::LL_Unit_CourseNum, u, int(ids.size()));
        storeAt(V::LL_Unit_CourseId, u, ids);
        storeAt(V::LL_Unit_CourseName, u, names);
        storeAt(V::LL_Unit_CoursePassNum, u, passNums);
        storeAt(V::LL_Unit_CourseTotalNum, u, totalNums);
        storeAt(V::LL_Unit_CourseData, u, data);
        storeAt(V::LL_Unit_CourseLoader, u, loaders);
    }

    const QList<QDomElement> customs = elements(root, QStringLiteral("custom"));
    V::LL_Custom_Num = int(customs.size());
    for (int c = 0; c < customs.size(); ++c) {
        const QDomElement &custom = customs.at(c);
        storeAt(V::LL_Custom_Id, c, number(custom, QStringLiteral("customid")));
        storeAt(V::LL_Custom_Name, c, text(custom, QStringLiteral("prjname")));
        storeAt(V::LL_Custom_PassNum, c, number(custom, QStringLiteral("passcnt")));
        // The total comes from cnt here, not from totalcnt as for units and lessons.
        storeAt(V::LL_Custom_TotalNum, c, number(custom, QStringLiteral("cnt")));
        storeAt(V::LL_Custom_Data, c, std::shared_ptr<DictationListRecord>());
        storeAt(V::LL_Custom_Loader, c, int(LoadState::NotLoaded));
    }

    // Stays -1 when no book has add equal to 1. With add values 0, 1, 0, 1 the loop stores 1 and
    // then 3, and 3 remains.
    V::LL_NowChoose_Book = -1;
    const QList<QDomElement> books = reply.items();
    V::LL_Book_Num = int(books.size());
    for (int b = 0; b < books.size(); ++b) {
        const QDomElement &book = books.at(b);
        storeAt(V::LL_Book_Id, b, number(book, QStringLiteral("id")));
        storeAt(V::LL_Book_Name, b, text(book, QStringLiteral("name")));
        storeAt(V::LL_Book_Sys, b, number(book, QStringLiteral("sys")));
        storeAt(V::LL_Book_HasClass, b, number(book, QStringLiteral("cls")));
        const int chosen = number(book, QStringLiteral("add"));
        storeAt(V::LL_Book_HasChoose, b, chosen);
        // The last chosen book in reply order wins.
        if (chosen == 1)
            V::LL_NowChoose_Book = b;
    }
}
