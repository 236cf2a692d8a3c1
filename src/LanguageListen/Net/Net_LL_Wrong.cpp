#include "LanguageListen/Net/Net_LL_Wrong.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

namespace {

using V = Var_LanguageListen;

// Looked up by a copy of the book id, never through the request: the base
// settles the flag from its destructor. After a change of book the flag is
// the new book's and this load must neither set nor wait for it.
LoadStateGate::FlagRef flagOf(int bookId)
{
    return [bookId]() -> int * {
        return V::LL_BookId == bookId ? &Var_Net::Net_LL_Wrong_Success : nullptr;
    };
}

} // namespace

Net_LL_Wrong::Net_LL_Wrong(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(flagOf(V::LL_BookId), std::move(success), std::move(failure), context)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetTopicsTxAll"))
                     .add(QStringLiteral("uid"), str_Session)
                     .add(QStringLiteral("id"), int_BookId)
                     .toString();
    switch (Var_Net::Net_LL_Wrong_Success) {
    case LoadState::Loaded:
        succeedLoaded();
        break;
    case LoadState::NotLoaded:
        FunGetWrong();
        break;
    default:
        FunLoaderWaiting();
        break;
    }
}

void Net_LL_Wrong::FunGetWrong()
{
    sendLoad();
}

void Net_LL_Wrong::FunLoaderWaiting()
{
    waitLoad();
}

void Net_LL_Wrong::readReply()
{
    // The book of a book no longer chosen: the base then finds no flag and fails.
    if (V::LL_BookId != int_BookId)
        return;
    FunAssData(xml_Return.root());
}

void Net_LL_Wrong::FunAssData(const QDomElement &root)
{
    const QList<QDomElement> items = elements(root, QStringLiteral("item"));
    V::LL_WrongExam_Num = int(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const DictationItem item = DictationItem::read(items.at(i));
        storeAt(V::LL_WrongExam_Id, i, item.topicid);
        storeAt(V::LL_WrongExam_Word, i, item.word);
        storeAt(V::LL_WrongExam_Pinyin, i, item.pinyin);
        storeAt(V::LL_WrongExam_Pinyin_Other, i, item.pinyinOther);
        storeAt(V::LL_WrongExam_Words, i, item.ciyu);
        storeAt(V::LL_WrongExam_Pass, i, item.pass);
        storeAt(V::LL_WrongExam_Sys, i, item.sys);
        storeAt(V::LL_WrongExam_PassResult, i, item.passResult);
    }
}
