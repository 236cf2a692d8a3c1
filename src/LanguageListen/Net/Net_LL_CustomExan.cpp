#include "LanguageListen/Net/Net_LL_CustomExan.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_CustomSoundLoader.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

#include <QCoreApplication>

namespace {

using V = Var_LanguageListen;

// Looks the flag up by copies of the list's identity, never through the
// request: the base settles the flag from its destructor.
LoadStateGate::FlagRef loaderOf(int custom)
{
    const bool known = custom >= 0 && custom < V::LL_Custom_Num && custom < V::LL_Custom_Id.size();
    const int bookId = V::LL_BookId;
    const int customId = known ? V::LL_Custom_Id.at(custom) : 0;
    return [known, bookId, customId]() -> int * {
        const int place = known ? V::customIndexOf(bookId, customId) : -1;
        return place < 0 ? nullptr : &V::LL_Custom_Loader[place];
    };
}

} // namespace

Net_LL_CustomExan::Net_LL_CustomExan(int custom, Callback success, Callback failure, QObject *context)
    // The recording loader starts after the caller has heard, and only for
    // the loader that downloaded; the callback runs once construction is done.
    : CachedApiRequest(
          loaderOf(custom),
          [this, success = std::move(success)] {
              if (success)
                  success();
              if (m_downloaded)
                  FunLoaderSound();
          },
          std::move(failure), context)
    , int_Custom_Num(custom)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(V::LL_BookId)
{
    if (custom >= 0 && custom < V::LL_Custom_Num)
        int_CustomId = V::LL_Custom_Id.value(custom);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetTx"))
                     .add(QStringLiteral("uid"), str_Session)
                     .add(QStringLiteral("id"), int_BookId)
                     .add(QStringLiteral("customid"), int_CustomId)
                     .add(QStringLiteral("firstletterid"), QString())
                     .toString();
    const int *flag = loaderOf(custom)();
    if (flag && *flag == LoadState::NotLoaded)
        FunGetCustomExan();
    else if (flag && *flag == LoadState::Loading)
        FunLoaderWaiting();
    else
        load(); // 2 succeeds at once; a list not there fails
}

void Net_LL_CustomExan::FunGetCustomExan()
{
    sendLoad();
}

void Net_LL_CustomExan::FunLoaderWaiting()
{
    waitLoad();
}

void Net_LL_CustomExan::readReply()
{
    // The list deleted meanwhile, or another book chosen: the base then
    // finds no flag and fails.
    if (V::customIndexOf(int_BookId, int_CustomId) < 0)
        return;
    FunAssData();
}

void Net_LL_CustomExan::FunAssData()
{
    const int place = V::customIndexOf(int_BookId, int_CustomId);
    storeAt(V::LL_Custom_Data, place, DictationListRecord::customFromReply(xml_Return.root()));
    V::LL_Custom_Loader[place] = LoadState::Loaded;
    int_Custom_Num = place;
    m_downloaded = true;
}

void Net_LL_CustomExan::FunLoaderSound()
{
    // Nobody waits for it and it outlives the screens; the application
    // holds it so that quitting midway leaks nothing.
    new Net_LL_CustomSoundLoader(int_Custom_Num, {}, {}, QCoreApplication::instance());
}
