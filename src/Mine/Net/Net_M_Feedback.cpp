/*
 * Loads the feedback thread and spreads its items over parallel lists in Var_Mine, one position
 * per item. The constructor prepares the request and leaves it to load() to go by the shared flag;
 * readReply then fills the lists and counts the unread entries.
 */
#include "Mine/Net/Net_M_Feedback.h"

#include "Mine/Var_Mine.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

Net_M_Feedback::Net_M_Feedback(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_M_Feedback_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.FB_Get"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_M_Feedback::readReply()
{
    using V = Var_Mine;
    QList<QDomElement> items = elements(xml_Return.root(), QStringLiteral("item"));
    // The cut comes before the counting, so items past the limit add neither to the list number
    // nor to the unread number.
    if (items.size() > MaxItems)
        items.resize(MaxItems);
    const auto cut = [](const QDomElement &item, const QString &name) {
        return text(item, name).left(MaxTextLength);
    };
    // Starts again from 0, as the loop below counts the unread items of this reply afresh.
    V::Feedback_List_UnShowNum = 0;
    V::Feedback_List_Num = int(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QDomElement &item = items.at(i);
        const int read = number(item, QStringLiteral("read"));
        storeAt(V::Feedback_List_Id, i, number(item, QStringLiteral("id")));
        storeAt(V::Feedback_List_Ask, i, cut(item, QStringLiteral("ask")));
        storeAt(V::Feedback_List_AskDate, i, cut(item, QStringLiteral("askdt")));
        storeAt(V::Feedback_List_Answer, i, cut(item, QStringLiteral("answer")));
        storeAt(V::Feedback_List_AnswerDate, i, cut(item, QStringLiteral("replydt")));
        storeAt(V::Feedback_List_HasShow, i, read);
        // Loaded entries answer no question still out from this client.
        storeAt(V::Feedback_List_Serial, i, 0);
        if (read == 0)
            ++V::Feedback_List_UnShowNum;
    }
}
