/*
 * Downloads a batch of questions with their media into this object's parallel arrays. FunAssData
 * sizes the arrays from the reply; then FunLoaderPicture, FunLoaderSound and FunNext take turns,
 * each finished load starting the next, with int_Loader_Num as the shared position. For two
 * questions with voice notes the order is picture 0, sound 0, picture 1, sound 1, then success.
 */
#include "DivozOdedur/Net/Net_WK_PatExam.h"

#include "Platform/Sound.h"
#include "Public/Net/Net_Loader_Picture.h"
#include "Public/Net/Net_Loader_Sound.h"
#include "Public/Net/RequestEnvelope.h"

#include <utility>

namespace {
// The voice note's states.
constexpr int SoundLoaded = 1;
constexpr int SoundNone = 2;
} // namespace

Net_WK_PatExam::Net_WK_PatExam(int course, int count, int getpass, Callback success, Callback failure,
                               QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetTopics"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("course"), course)
                     .add(QStringLiteral("cntpertime"), count)
                     .add(QStringLiteral("getpass"), getpass)
                     .toString();
    sendStep([this] {
        FunAssData();
        // The pictures and voice notes come after the exchange has ended.
        holdAfterExchange();
        FunLoaderPicture();
    });
}

// Each item appends exactly once to each array, so one index names the same question in all of
// them. The loaders and FunBatch depend on that.
void Net_WK_PatExam::FunAssData()
{
    arr_Exam_Id.clear();
    arr_Exam_Pass.clear();
    arr_Exam_Gestures.clear();
    arr_Exam_QuestionType.clear();
    arr_Exam_Answer.clear();
    arr_Exam_Explain.clear();
    arr_Exam_Picture_Address.clear();
    arr_Exam_Sound_Address.clear();
    arr_Exam_Picture.clear();
    arr_Exam_Sound.clear();
    arr_Exam_Sound_Success.clear();
    const QList<QDomElement> items = xml_Return.items();
    for (const QDomElement &item : items) {
        arr_Exam_Id.append(ReplyEnvelope::numberOf(item, QStringLiteral("topicid")));
        // Any number other than 1 is stored as 0, so parsing leaves just these two values.
        arr_Exam_Pass.append(ReplyEnvelope::numberOf(item, QStringLiteral("pass")) == 1 ? 1 : 0);
        arr_Exam_Gestures.append(ReplyEnvelope::textOf(item, QStringLiteral("imgdeal")));
        // A kind that cannot be read is none the screens know: the pupil
        // marks it, rather than it passing for a choice.
        bool typeRead = false;
        const int type = ReplyEnvelope::numberOf(item, QStringLiteral("questiontype"), &typeRead);
        arr_Exam_QuestionType.append(typeRead ? type : -1);
        bool answerRead = false;
        const int answer = ReplyEnvelope::numberOf(item, QStringLiteral("answer"), &answerRead);
        arr_Exam_Answer.append(answerRead ? answer : -1);
        arr_Exam_Explain.append(ReplyEnvelope::textOf(item, QStringLiteral("dcrbtxt")));
        arr_Exam_Picture_Address.append(ReplyEnvelope::textOf(item, QStringLiteral("imgpath")));
        arr_Exam_Sound_Address.append(ReplyEnvelope::textOf(item, QStringLiteral("mp3path")));
        arr_Exam_Picture.append(QImage());
        arr_Exam_Sound.append(nullptr);
        // This state stands until a voice note really arrives, so neither an empty address nor a
        // failed load has to set it.
        arr_Exam_Sound_Success.append(SoundNone);
    }
    int_Exam_Num = int(items.size());
    int_Loader_Num = 0;
}

void Net_WK_PatExam::FunLoaderPicture()
{
    if (int_Loader_Num >= int_Exam_Num) {
        succeed();
        return;
    }
    // The loaders never answer inside their constructors, so m_loader is set
    // by the time a callback reads it.
    m_loader = new Net_Loader_Picture(
        arr_Exam_Picture_Address.at(int_Loader_Num),
        [this] {
            if (dropped())
                return;
            arr_Exam_Picture[int_Loader_Num] = static_cast<Net_Loader_Picture *>(m_loader)->bitmap_Picture;
            // Deletion is deferred because the loader may still be on the call stack.
            // FunLoaderSound may point m_loader at a new loader, so the picture has to be taken
            // out before.
            m_loader->deleteLater();
            FunLoaderSound();
        },
        [this] {
            if (dropped())
                return;
            m_loader->deleteLater();
            // One missing picture and the batch cannot be redone.
            failAs(NetFailure::Connection);
        },
        this);
}

// Both callbacks go on to FunNext, so a failed sound does not end the batch as a failed picture
// does. Without an address no loader is made at all.
void Net_WK_PatExam::FunLoaderSound()
{
    const QString address = arr_Exam_Sound_Address.at(int_Loader_Num);
    if (address.isEmpty()) {
        FunNext();
        return;
    }
    m_loader = new Net_Loader_Sound(
        address,
        [this] {
            if (dropped())
                return;
            arr_Exam_Sound[int_Loader_Num] =
                std::make_shared<Sound>(static_cast<Net_Loader_Sound *>(m_loader)->sound_Loader);
            arr_Exam_Sound_Success[int_Loader_Num] = SoundLoaded;
            m_loader->deleteLater();
            FunNext();
        },
        [this] {
            if (dropped())
                return;
            // The question is redone without its voice note.
            m_loader->deleteLater();
            FunNext();
        },
        this);
}

void Net_WK_PatExam::FunNext()
{
    // The index rises before FunLoaderPicture tests it: after the last of three questions it goes
    // from 2 to 3, and 3 >= 3 reports success.
    ++int_Loader_Num;
    FunLoaderPicture();
}

// Useful once success has been reported; before that, some pictures may still be null. Qt lists
// share their data until one side changes, so the copies are cheap, and the sounds are shared
// pointers to the same objects. The address lists are left out, having served their purpose in
// loading.
KeyExamData Net_WK_PatExam::FunBatch() const
{
    KeyExamData batch;
    batch.examnum = int_Exam_Num;
    batch.examid = arr_Exam_Id;
    batch.exampass = arr_Exam_Pass;
    batch.exampicture = arr_Exam_Picture;
    batch.examsound = arr_Exam_Sound;
    batch.examsoundsuccess = arr_Exam_Sound_Success;
    batch.examgestures = arr_Exam_Gestures;
    batch.examquestiontype = arr_Exam_QuestionType;
    batch.examanswer = arr_Exam_Answer;
    batch.examexplain = arr_Exam_Explain;
    return batch;
}
