#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class ApiRequest;
class Sound;

// user.CT_GetTopicsTxExc: a batch of the chosen book's wrong-word book that
// the server picks, put into the run set; then every recording of the batch
// is loaded, one at a time, character then phrase of each item whatever the
// mode, before fun_Success runs. A recording that neither its fixed address
// nor text to speech gives is left empty with state 2 and the batch still
// succeeds. A failed request calls fun_Failure and leaves the run set alone.
// Exactly one callback runs, once, never inside the constructor; the object
// then deletes itself. With a context, it goes with the context and calls
// nobody.
class Net_LL_WrongExam : public QObject
{
    Q_OBJECT
public:
    Net_LL_WrongExam(Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Session;
    Callback fun_Success;
    Callback fun_Failure;
    QString str_UpData;
    ReplyEnvelope xml_Return;
    int int_Book_Id = 0;
    int int_Loader_Num = 0;
    // The fixed addresses of each batch item's two recordings.
    QList<QUrl> arr_Exam_WordSound_Address;
    QList<QUrl> arr_Exam_WordsSound_Address;

    // A batch is always this many words at most; the server picks them.
    static constexpr int CountPerTime = 20;

private:
    enum class Part { Character, Phrase };

    void FunGetExam();
    // Fills the run set and the addresses from the reply, then loads.
    void FunAssData(const ReplyEnvelope &reply);
    // Starts the next recording, or reports after the last one.
    void FunLoaderSound();
    // Text to speech of the text.
    void FunLoaderFailureSound(const QString &text, std::function<void(const Sound &)> success, Callback failure);
    void store(int at, Part part, const Sound *sound);
    void next();
    void end(bool ok);

    QPointer<ApiRequest> m_request;
    Part m_part = Part::Character;
    bool m_replied = false;
    bool m_ended = false;
};
