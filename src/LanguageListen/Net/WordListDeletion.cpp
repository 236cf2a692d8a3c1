/*
 * Asks the server to delete words from a list and sends the new counts of the list and the
 * wrong-word book along. start goes through WrongBookGate, which leads on to FunSend or failLater.
 * FunSend has FunAssCounts fill in the counts and then builds and sends the request; readReply
 * hands over to FunStoreCounts. A failure found before sending is reported through failLater.
 */
#include "LanguageListen/Net/WordListDeletion.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "LanguageListen/WrongBookGate.h"
#include "Public/Net/RequestEnvelope.h"

#include <QTimer>

#include <algorithm>

// Only prepares the fields; no request goes out until start is called.
WordListDeletion::WordListDeletion(const DeleteWordsData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
    , obj_Delete_Data(data)
    , str_Session(Var_Basic::User_Session)
    , int_BookId(Var_LanguageListen::LL_BookId)
    , m_context(context)
    , m_hasContext(context != nullptr)
{
}

void WordListDeletion::start()
{
    // The gate's callbacks go with this object.
    WrongBookGate::FunEnsure(this, [this] { FunSend(); }, [this] { failLater(); });
}

void WordListDeletion::FunSend()
{
    // The context may have ended while the gate was at work; then nothing is counted or sent.
    if (contextGone())
        return;
    // Counted when sent, not when built: the book may have been loaded in
    // between, and the counts must be those of the list as it stands.
    int_Count_Mode = Var_LanguageListen::LL_StudyDetail;
    Counted counted;
    // Without counts there is no request at all, and the caller hears of it through the failure
    // callback.
    if (!FunAssCounts(&counted)) {
        failLater();
        return;
    }
    RequestEnvelope envelope(QStringLiteral("user.DX_DelTopic4Tx"));
    envelope.add(QStringLiteral("uid"), str_Session)
        .add(QStringLiteral("id"), int_BookId)
        .add(QStringLiteral("customid"), counted.customid)
        .add(QStringLiteral("firstletterid"), counted.firstletterid)
        .add(QStringLiteral("lxnr1totalcnt"), counted.list.wordTotal)
        .add(QStringLiteral("lxnr1passcnt"), counted.list.wordPass)
        .add(QStringLiteral("lxnr2totalcnt"), counted.list.wordsTotal)
        .add(QStringLiteral("lxnr2passcnt"), counted.list.wordsPass)
        .add(QStringLiteral("lxnr1totalcnt_ct"), counted.book.wordTotal)
        .add(QStringLiteral("lxnr1passcnt_ct"), counted.book.wordPass)
        .add(QStringLiteral("lxnr2totalcnt_ct"), counted.book.wordsTotal)
        .add(QStringLiteral("lxnr2passcnt_ct"), counted.book.wordsPass);
    const DeleteWordsData &data = obj_Delete_Data;
    // The shortest source decides: a number of 5 with 5 ids but 4 sys values sends 4 items, and a
    // negative number sends none.
    const qsizetype items = std::min<qsizetype>(
        {qsizetype(std::max(data.deleteexamnum, 0)), data.deleteexamid.size(), data.deleteexamsys.size()});
    for (qsizetype i = 0; i < items; ++i)
        envelope.addGroup(QStringLiteral("item"), {{QStringLiteral("topicid"), QString::number(data.deleteexamid.at(i))},
                                                   {QStringLiteral("sys"), QString::number(data.deleteexamsys.at(i))}});
    str_UpData = envelope.toString();
    send();
}

void WordListDeletion::readReply()
{
    FunStoreCounts();
}

void WordListDeletion::failLater()
{
    // Never inside the caller's own call: it may still be rebuilding.
    QTimer::singleShot(0, this, [this] {
        // Deletion takes effect only back in the event loop, so fun_Failure can still be used
        // below. The context is tested now, when the timer fires, because it may have ended since
        // the failure.
        deleteLater();
        if (!contextGone() && fun_Failure)
            fun_Failure();
    });
}
