/*
 * Shows a question in the feedback thread before the service has it, and takes it back if sending
 * fails. The thread is a set of parallel lists in Var_Mine under one count, so an insert or
 * removal goes through all seven lists and then the count. Since positions shift as questions
 * arrive, the request finds its own entry by serial number, both to file the id and to remove it.
 */
#include "Mine/Net/Net_M_UpFeedback.h"

#include "Mine/Var_Mine.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <algorithm>

namespace {

using V = Var_Mine;

int lastSerial = 0;

// The arrays are overwritten by index on a load, so an entry in front goes
// in by shifting only the valid ones.
template<typename T>
void insertFront(QList<T> &list, const T &value)
{
    // Cuts off leftovers beyond the count, pads a short list, and only then prepends: with a count
    // of 2, a list of 5 or of 1 ends up 3 long, which keeps the lists in step.
    if (list.size() > V::Feedback_List_Num)
        list.resize(V::Feedback_List_Num);
    while (list.size() < V::Feedback_List_Num)
        list.append(T());
    list.prepend(value);
}

template<typename T>
void removeAtIfValid(QList<T> &list, int index)
{
    if (index < list.size())
        list.removeAt(index);
}

} // namespace

Net_M_UpFeedback::Net_M_UpFeedback(const QString &ask, Callback failed, QObject *viewer)
    : ApiRequest({}, {}, nullptr)
    , int_Serial(++lastSerial)
    , m_generation(Var_Net::Net_Generation)
    , m_failed(std::move(failed))
    , m_viewer(viewer)
    , m_hasViewer(viewer != nullptr)
{
    insertFront(V::Feedback_List_Id, 0);
    insertFront(V::Feedback_List_Ask, ask);
    insertFront(V::Feedback_List_AskDate, V::M_TodayDate);
    insertFront(V::Feedback_List_Answer, QString());
    insertFront(V::Feedback_List_AnswerDate, QString());
    insertFront(V::Feedback_List_HasShow, 1);
    insertFront(V::Feedback_List_Serial, int_Serial);
    // Raised only after the last insert, since insertFront sizes each list by the old count.
    ++V::Feedback_List_Num;

    fun_Failure = [this] { FunNotSent(); };
    str_UpData = RequestEnvelope(QStringLiteral("user.FB_Ask"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("ask"), ask)
                     .toString();
    send();
}

int Net_M_UpFeedback::FunIndex() const
{
    const int n = std::min<int>(V::Feedback_List_Num, int(V::Feedback_List_Serial.size()));
    for (int i = 0; i < n; ++i) {
        if (V::Feedback_List_Serial.at(i) == int_Serial)
            return i;
    }
    return -1;
}

void Net_M_UpFeedback::readReply()
{
    if (const int at = FunIndex(); at >= 0 && at < V::Feedback_List_Id.size())
        V::Feedback_List_Id[at] = xml_Return.number(QStringLiteral("id"));
}

bool Net_M_UpFeedback::stale() const
{
    return m_generation != Var_Net::Net_Generation;
}

void Net_M_UpFeedback::dropStale()
{
    // Another sign-in: its thread is not this question's.
    deleteLater();
}

void Net_M_UpFeedback::FunNotSent()
{
    // After another sign-in the lists belong to a different thread, so neither they nor the
    // callback are touched.
    if (stale())
        return;
    // The service never stored it: shown on, it would vanish only at the
    // next load, and the pupil would think it asked.
    if (const int at = FunIndex(); at >= 0) {
        removeAtIfValid(V::Feedback_List_Id, at);
        removeAtIfValid(V::Feedback_List_Ask, at);
        removeAtIfValid(V::Feedback_List_AskDate, at);
        removeAtIfValid(V::Feedback_List_Answer, at);
        removeAtIfValid(V::Feedback_List_AnswerDate, at);
        removeAtIfValid(V::Feedback_List_HasShow, at);
        removeAtIfValid(V::Feedback_List_Serial, at);
        --V::Feedback_List_Num;
    }
    // A viewer that was given and has since been destroyed nulls the QPointer and silences the
    // callback; m_hasViewer tells that apart from no viewer at all, where it still runs.
    if (m_failed && (!m_hasViewer || m_viewer))
        m_failed();
}
