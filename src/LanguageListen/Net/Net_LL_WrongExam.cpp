/*
 * Requests a batch of wrong-word items, puts it into the shared run set and loads two recordings
 * for each item, strictly one after another. The constructor sends the request; the reply fills
 * the run set and the two address lists, and a queued call starts the walk. FunLoaderSound starts
 * one load, whose outcome passes through store and next back to FunLoaderSound until the index is
 * past the last item and end reports success. The walk's position is the pair int_Loader_Num and
 * m_part, while texts and results live in the static arrays of Var_LanguageListen.
 */
#include "LanguageListen/Net/Net_LL_WrongExam.h"

#include "LanguageListen/Net/RecordingLoad.h"
#include "LanguageListen/Net/RunBatch.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"
#include "Public/Net/ApiRequest.h"
#include "Public/Net/RequestEnvelope.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace {

using V = Var_LanguageListen;

// The exchange alone: the recordings that follow it outlive a request
// object, which ends with its exchange.
class BatchRequest : public ApiRequest
{
public:
    // The base gets an empty success callback, because the reply itself has to be passed on and
    // readReply does that.
    BatchRequest(const QString &upData, std::function<void(const ReplyEnvelope &)> replied, Callback failure,
                 QObject *context)
        : ApiRequest({}, std::move(failure), context)
        , m_replied(std::move(replied))
    {
        str_UpData = upData;
        send();
    }

private:
    void readReply() override { m_replied(xml_Return); }

    std::function<void(const ReplyEnvelope &)> m_replied;
};

} // namespace

Net_LL_WrongExam::Net_LL_WrongExam(Callback success, Callback failure, QObject *context)
    // Without a context the application holds it, so quitting midway leaks
    // nothing.
    : QObject(context ? context : QCoreApplication::instance())
    , str_User_Session(Var_Basic::User_Session)
    , fun_Success(std::move(success))
    , fun_Failure(std::move(failure))
    , int_Book_Id(V::LL_BookId)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetTopicsTxExc"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("id"), int_Book_Id)
                     .add(QStringLiteral("cntpertime"), CountPerTime)
                     .add(QStringLiteral("getpass"), V::LL_HasShow_Pass)
                     .toString();
    FunGetExam();
}

void Net_LL_WrongExam::FunGetExam()
{
    m_request = new BatchRequest(
        str_UpData, [this](const ReplyEnvelope &reply) { FunAssData(reply); }, [this] { end(false); }, this);
    // An exchange that ends telling nobody (a sign-in elsewhere) ends the
    // batch the same way.
    connect(m_request, &QObject::destroyed, this, [this] {
        // The request is also destroyed after a normal reply. Without the m_replied test that
        // would delete the batch while its recordings are still loading; m_ended covers a failure
        // that end has already reported.
        if (!m_replied && !m_ended) {
            m_ended = true;
            deleteLater();
        }
    });
}

void Net_LL_WrongExam::FunAssData(const ReplyEnvelope &reply)
{
    m_replied = true;
    xml_Return = reply;
    const int num = RunBatch::FunAssRunSet(reply.root());
    // Emptied first so that both lists end up exactly num long. FunLoaderSound takes this size as
    // its end, since the run-set arrays can still hold entries of a longer earlier batch. With num
    // 0 the walk ends in success at once.
    arr_Exam_WordSound_Address.clear();
    arr_Exam_WordsSound_Address.clear();
    for (int i = 0; i < num; ++i) {
        const QString pinyin = V::LL_Exam_Pinyin.at(i);
        arr_Exam_WordSound_Address.append(RecordingAddress::character(pinyin));
        arr_Exam_WordsSound_Address.append(RecordingAddress::phrase(V::LL_Exam_Words.at(i), pinyin));
    }
    int_Loader_Num = 0;
    m_part = Part::Character;
    // Not from inside the exchange's callback: the exchange ends first.
    QMetaObject::invokeMethod(this, [this] { FunLoaderSound(); }, Qt::QueuedConnection);
}

void Net_LL_WrongExam::FunLoaderSound()
{
    const int at = int_Loader_Num;
    if (at >= arr_Exam_WordSound_Address.size()) {
        end(true);
        return;
    }
    // The index and part are captured by value below, so a result is stored under the recording it
    // was started for, whatever the members say by then.
    const Part part = m_part;
    const bool character = part == Part::Character;
    const QUrl fixed = character ? arr_Exam_WordSound_Address.at(at) : arr_Exam_WordsSound_Address.at(at);
    // value() gives an empty string if the run set has become shorter since the addresses were
    // built, where at() would be out of range.
    const QString text = character ? V::LL_Exam_Word.value(at) : V::LL_Exam_Words.value(at);
    new RecordingLoad(
        fixed,
        [this, text](RecordingLoad::Loaded loaded, Callback failed) {
            FunLoaderFailureSound(text, std::move(loaded), std::move(failed));
        },
        [this, at, part](const Sound &sound) {
            store(at, part, &sound);
            next();
        },
        [this, at, part] {
            store(at, part, nullptr);
            next();
        },
        this);
}

void Net_LL_WrongExam::FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success,
                                             Callback failure)
{
    RecordingLoad::speak(text, std::move(success), std::move(failure), this);
}

void Net_LL_WrongExam::store(int at, Part part, const Sound *sound)
{
    const bool character = part == Part::Character;
    QList<std::shared_ptr<Sound>> &sounds = character ? V::LL_Exam_WordSound : V::LL_Exam_WordsSound;
    QList<int> &states = character ? V::LL_Exam_WordSound_Success : V::LL_Exam_WordsSound_Success;
    // The run set is shared and may have shrunk during the load. A result without a place is
    // dropped, and the caller still moves on to the next recording.
    if (at >= sounds.size() || at >= states.size())
        return;
    // The sound passed in lives only as long as the callback, so the run set gets a copy of its
    // own.
    sounds[at] = sound ? std::make_shared<Sound>(*sound) : nullptr;
    states[at] = sound ? RecordingState::Loaded : RecordingState::GivenUp;
}

void Net_LL_WrongExam::next()
{
    // Two items are loaded as character 0, phrase 0, character 1, phrase 1. The index then becomes
    // 2, which FunLoaderSound finds equal to the number of addresses.
    if (m_part == Part::Character) {
        m_part = Part::Phrase;
    } else {
        m_part = Part::Character;
        ++int_Loader_Num;
    }
    FunLoaderSound();
}

void Net_LL_WrongExam::end(bool ok)
{
    if (m_ended)
        return;
    m_ended = true;
    deleteLater();
    // A copy on the stack stays valid even if the callback deletes this object while it runs.
    const Callback report = ok ? fun_Success : fun_Failure;
    if (report)
        report();
}
