/*
 * Serves a book of questions in two ways: reply() answers the XML requests, and content() delivers
 * the pictures and voice notes whose addresses those replies contain. read() checks the book and
 * keeps it as a template, and each account works on its own copy of it. Uploaded pictures, voice
 * notes and the cache of drawn pictures are shared by all accounts and found by id. The addresses
 * are built from the same path functions that content() takes apart, so a change of their form
 * must be made on both sides.
 */
#include "standin/DemoBook.h"

#include "standin/DemoFields.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QSet>

#include <algorithm>

namespace {

using namespace DemoFields;

const QString OverviewTag = QStringLiteral("user.CT_GetFirstPage");
const QString GetpassTag = QStringLiteral("user.CT_UpdGetpass");
const QString BatchTag = QStringLiteral("user.CT_GetTopics");
const QString ScreenTag = QStringLiteral("user.CT_UpdScreen");
const QString UploadTag = QStringLiteral("user.CT_UpdTopics");
const QString DeleteTag = QStringLiteral("user.CT_DelTopic");
const QString UndealtTag = QStringLiteral("user.CT_GetUndealTopics");
const QString RegisterTag = QStringLiteral("user.CT_UpdateTopics");

constexpr int Subjects = 4;
// Counts the characters of the text a note is made from; the size of its sound file is limited
// separately, by the bytes below.
constexpr int MaxVoiceLength = 200;
constexpr qint64 MaxVoiceBytes = 4 * 1024 * 1024;

// Gives no value both for a course that is missing or malformed and for one outside 1 to 4, so the
// callers need a single test.
std::optional<int> course(const QDomElement &request)
{
    const std::optional<int> value = numberOf(request, QStringLiteral("course"));
    return value && *value >= 1 && *value <= Subjects ? value : std::nullopt;
}

} // namespace

QString DemoBook::bookFile()
{
    return QStringLiteral("book.xml");
}

QString DemoBook::picturePath()
{
    return QStringLiteral("/wk/topic/");
}

QString DemoBook::voicePath()
{
    return QStringLiteral("/wk/voice/");
}

QString DemoBook::defaultVoiceDir()
{
#ifdef QUELVA_BOOK_VOICE_DIR
    return QStringLiteral(QUELVA_BOOK_VOICE_DIR);
#else
    return QString();
#endif
}

bool DemoBook::handles(const QString &tag)
{
    static const QStringList tags = {OverviewTag, GetpassTag, BatchTag, ScreenTag, UploadTag, DeleteTag, UndealtTag, RegisterTag};
    return tags.contains(tag);
}

// The file name is the MD5 of the note's UTF-8 text as 32 hex digits, followed by the extension.
// Equal texts share one file, and a text that is edited points to another file. Whatever the text
// holds, the name has no path separators.
QString DemoBook::voiceName(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex())
           + QStringLiteral(".mp3");
}

bool DemoBook::load(const QString &path)
{
    const std::optional<QByteArray> bytes = DemoFields::readCapped(path, QStringLiteral("book"), MaxFileBytes);
    return bytes && read(*bytes, path);
}

bool DemoBook::read(const QByteArray &bytes, const QString &path)
{
    auto fail = [&path](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo book %1: %2").arg(path, why);
        return false;
    };
    QDomDocument document;
    const QDomElement root = DemoFields::readRoot(bytes, path, QStringLiteral("book"), MaxFileBytes, &document);
    if (root.isNull())
        return false;

    State initial;
    initial.screen = attributeNumber(root, "screen", 0);
    initial.getpass = attributeNumber(root, "getpass", 0);
    initial.undealt = attributeNumber(root, "undealcnt", 0);
    if (initial.screen < 0 || initial.screen > 1 || initial.getpass < 0 || initial.getpass > 1 || initial.undealt < 0)
        return fail(QStringLiteral("bad screen, getpass or undealcnt"));

    QSet<int> topicIds;
    for (QDomElement node = root.firstChildElement(QStringLiteral("question")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("question"))) {
        if (initial.questions.size() >= MaxQuestions)
            return fail(QStringLiteral("more than %1 questions").arg(MaxQuestions));
        Question question;
        // This reference fills the part of the question that BookPicture draws. The answer, the
        // explanation and the voice text stay outside it, so the drawing code never receives them.
        BookPicture::Question &shown = question.picture;
        shown.topicId = attributeNumber(node, "topicid");
        shown.course = attributeNumber(node, "course");
        shown.type = attributeNumber(node, "type");
        const int passed = attributeNumber(node, "pass", 0);
        // The default of -1 stands for a question without a choice to mark, and the check below
        // insists on exactly that value for such types.
        question.answer = attributeNumber(node, "answer", -1, true);
        shown.text = node.firstChildElement(QStringLiteral("text")).text();
        shown.written = node.firstChildElement(QStringLiteral("written")).text();
        question.explain = node.firstChildElement(QStringLiteral("explain")).text();
        question.voice = node.firstChildElement(QStringLiteral("voice")).text();
        for (QDomElement option = node.firstChildElement(QStringLiteral("option")); !option.isNull();
             option = option.nextSiblingElement(QStringLiteral("option"))) {
            if (shown.options.size() >= 4)
                return fail(QStringLiteral("question %1 has more than four options").arg(shown.topicId));
            shown.options << option.text();
        }
        // The ids must be unique because questions, drawn pictures and picture addresses are all
        // looked up by topic id alone.
        if (shown.topicId <= 0 || topicIds.contains(shown.topicId))
            return fail(QStringLiteral("a question has a bad or repeated topicid"));
        topicIds.insert(shown.topicId);
        // The right answer names a panel's option or button; free answers have none.
        const int choices = shown.type == 0 ? int(shown.options.size()) : shown.type == 1 ? 2 : 0;
        // With type 0 and three options the answer must be 0, 1 or 2; with type 1 it must be 0 or
        // 1; for types 2 to 9 there are no choices and it must be -1. A question of type 0 also
        // needs at least two options.
        if (shown.course < 1 || shown.course > Subjects || shown.type < 0 || shown.type > 9 || passed < 0
            || passed > 1 || (choices > 0 && (question.answer < 0 || question.answer >= choices))
            || (choices == 0 && question.answer != -1) || (shown.type == 0 && shown.options.size() < 2)
            || shown.text.isEmpty() || question.voice.size() > MaxVoiceLength)
            return fail(QStringLiteral("question %1 has a bad course, type, answer, pass, text or voice")
                            .arg(shown.topicId));
        question.passed = passed == 1;
        initial.questions << question;
    }

    QString why;
    m_drawnUploads.clear();
    m_drawnUploadJpegs.clear();
    if (!readUndealt(root, initial, why))
        return fail(why);

    // Reached only when the whole book has passed. The account copies come from the earlier book,
    // and the drawn pictures are kept by topic id, which the new book may use for another
    // question, so both are dropped.
    m_initial = initial;
    m_states.clear();
    m_pictures.clear();
    m_loaded = true;
    return true;
}

DemoBook::State &DemoBook::state(int account)
{
    // An account's first request copies the template, and later ones find that copy with its
    // changes. An insert for another account may move the hash's entries, so the reference should
    // be used only within the current call.
    auto found = m_states.find(account);
    if (found == m_states.end())
        found = m_states.insert(account, m_initial);
    return *found;
}

StandInReply DemoBook::reply(const QString &tag, const QString &requestXml, int account, const QString &exerciseItems)
{
    QDomDocument document;
    document.setContent(requestXml);
    const QDomElement request = document.documentElement();

    // The overview is the one request answered without a session. It then reads the template
    // directly, so no copy is made under the index -1.
    if (tag == OverviewTag)
        return overview(account >= 0 ? state(account) : m_initial, exerciseItems);
    if (account < 0)
        return noSession();
    State &own = state(account);
    if (tag == GetpassTag)
        return setFlag(own.getpass, request, QStringLiteral("getpass"));
    if (tag == ScreenTag)
        return setFlag(own.screen, request, QStringLiteral("screen"));
    if (tag == BatchTag)
        return batch(own, request);
    if (tag == UploadTag)
        return upload(own, request);
    if (tag == DeleteTag)
        return remove(own, request);
    if (tag == UndealtTag)
        return undealt(own);
    if (tag == RegisterTag)
        return registerTopics(own, request);
    // The tags handles() accepts each have a branch above, so this is reached only by a tag it
    // does not list.
    return StandInReply::refused(QStringLiteral("unscripted"));
}

StandInReply DemoBook::overview(const State &state, const QString &exerciseItems) const
{
    QString fields = element(QStringLiteral("screen"), state.screen) + element(QStringLiteral("getpass"), state.getpass)
                     + element(QStringLiteral("undealcnt"), state.undealt);
    // Each subject gets its entry even when it has no questions, with both counts 0.
    for (int course = 1; course <= Subjects; ++course) {
        int passed = 0;
        int all = 0;
        for (const Question &question : state.questions) {
            if (question.picture.course == course) {
                ++all;
                passed += question.passed ? 1 : 0;
            }
        }
        fields += QStringLiteral("<ct>") + element(QStringLiteral("course"), course)
                  + element(QStringLiteral("passcnt"), passed) + element(QStringLiteral("totalcnt"), all)
                  + QStringLiteral("</ct>");
    }
    // The exercise items are appended without escaping, so the caller has to pass finished XML
    // elements or an empty text.
    return StandInReply::success(fields + exerciseItems);
}

StandInReply DemoBook::batch(const State &state, const QDomElement &request) const
{
    const std::optional<int> subject = course(request);
    const std::optional<int> count = numberOf(request, QStringLiteral("cntpertime"));
    const std::optional<int> withPassed = flagOf(request, QStringLiteral("getpass"));
    if (!subject || !count || !withPassed)
        return badValue();
    QString items;
    int taken = 0;
    for (const Question &question : state.questions) {
        // Only questions put into the reply count towards the limit, not those skipped below. With
        // cntpertime 2 and getpass 0, a subject whose first question is passed gives its second
        // and third. A count of 0 gives a successful reply without items.
        if (taken >= *count)
            break;
        if (question.picture.course != *subject || (question.passed && *withPassed == 0))
            continue;
        const int id = question.picture.topicId;
        // A nonzero imgId marks a question that shows an uploaded picture. Its picture and voice
        // addresses then use the upload's number and its gestures are its own; without a stored
        // note the voice address is empty. Other questions use the topic id for the picture and
        // the hashed text for the voice.
        items += QStringLiteral("<item>") + element(QStringLiteral("topicid"), id)
                 + element(QStringLiteral("pass"), question.passed ? 1 : 0)
                 + element(QStringLiteral("imgdeal"), question.imgId ? question.imgdeal : BookPicture::gestures())
                 + element(QStringLiteral("questiontype"), question.picture.type)
                 + element(QStringLiteral("answer"), question.answer)
                 + element(QStringLiteral("dcrbtxt"), question.explain)
                 + element(QStringLiteral("imgpath"),
                           question.imgId ? address(uploadPath() + QString::number(question.imgId) + QStringLiteral(".jpg"))
                                          : address(picturePath() + QString::number(id) + QStringLiteral(".jpg")))
                 + element(QStringLiteral("mp3path"),
                           question.imgId ? (m_voiceNotes.contains(question.imgId)
                                                 ? address(uploadPath() + QString::number(question.imgId) + QStringLiteral(".mp3"))
                                                 : QString())
                                          : voiceAddress(question))
                 + QStringLiteral("</item>");
        ++taken;
    }
    return StandInReply::success(items);
}

StandInReply DemoBook::upload(State &state, const QDomElement &request)
{
    const std::optional<int> subject = course(request);
    if (!subject || !numberOf(request, QStringLiteral("usedtime")))
        return badValue();
    // Results are collected here and applied after the loop, so an upload refused at its last item
    // has changed nothing. The pointers stay valid because the question list is not altered in
    // between. If a topic occurs twice, the later item wins.
    QList<std::pair<Question *, bool>> results;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        if (results.size() >= MaxUploadItems)
            return badValue();
        const std::optional<int> topicId = numberOf(node, QStringLiteral("topicid"));
        const std::optional<int> passed = flagOf(node, QStringLiteral("pass"));
        // The two counts must be present and well formed, as must usedtime above, but they are not
        // stored; only the pass flag has an effect.
        if (!topicId || !passed || !numberOf(node, QStringLiteral("docnt"))
            || !numberOf(node, QStringLiteral("wrongcnt")))
            return badValue();
        const auto found = std::find_if(state.questions.begin(), state.questions.end(), [&](const Question &question) {
            return question.picture.topicId == *topicId && question.picture.course == *subject;
        });
        // A question of another subject, or one deleted, refuses the whole upload.
        if (found == state.questions.end())
            return StandInReply::refused(QStringLiteral("题目不存在"));
        results.append({&*found, *passed == 1});
    }
    for (const auto &[question, passed] : std::as_const(results))
        question->passed = passed;
    // The reply gives the passed questions of the whole subject, not of this upload: with 5 passed
    // before and 2 others passed now, it says 7.
    const int passedCount = int(std::count_if(state.questions.cbegin(), state.questions.cend(), [&](const Question &q) {
        return q.picture.course == *subject && q.passed;
    }));
    return StandInReply::success(element(QStringLiteral("passcnt"), passedCount));
}

StandInReply DemoBook::remove(State &state, const QDomElement &request)
{
    const std::optional<int> topicId = numberOf(request, QStringLiteral("topicid"));
    if (!topicId)
        return badValue();
    const auto found = std::find_if(state.questions.cbegin(), state.questions.cend(),
                                    [&](const Question &question) { return question.picture.topicId == *topicId; });
    if (found == state.questions.cend())
        return StandInReply::refused(QStringLiteral("题目不存在"));
    // The question goes from this account's copy only. content() looks in the template, so its
    // picture address keeps working.
    state.questions.erase(found);
    return StandInReply::success();
}

// The flag is a reference into the account's state, which lets one method serve both getpass and
// screen. A refused request leaves it as it was.
StandInReply DemoBook::setFlag(int &flag, const QDomElement &request, const QString &name)
{
    const std::optional<int> value = flagOf(request, name);
    if (!value)
        return badValue();
    flag = *value;
    return StandInReply::success();
}

QString DemoBook::address(const QString &path) const
{
    return (m_contentBase ? m_contentBase() : QString()) + path;
}

QString DemoBook::voiceAddress(const Question &question) const
{
    // The address is given only when the sound file is there, so the client is not sent to a note
    // that content() could not find. An empty folder name turns the book's notes off here and in
    // content().
    if (question.voice.isEmpty() || m_voiceDir.isEmpty()
        || !QFile::exists(QDir(m_voiceDir).filePath(voiceName(question.voice))))
        return QString();
    return address(voicePath() + voiceName(question.voice));
}

QString DemoBook::uploadPath()
{
    return QStringLiteral("/wk/upload/");
}

int DemoBook::storeUpload(const QByteArray &jpeg)
{
    // The limit counts the uploads of all accounts together and is tested first, so a full store
    // does not decode the picture. Decoding only tells whether the bytes are an image; they are
    // stored as received. The result 0 means refused.
    if (m_uploads.size() >= MaxUploads || QImage::fromData(jpeg).isNull())
        return 0;
    const int id = m_nextUploadId++;
    m_uploads.insert(id, jpeg);
    return id;
}

int DemoBook::addUndealt(int account, int imgId, const QString &imgdeal)
{
    State &own = state(account);
    const int topicId = m_nextTopicId++;
    // The list and the counter are separate values, and the overview reports the counter. Both
    // have to move together when a question is added.
    own.undealtList.append({topicId, imgId, imgdeal});
    own.undealt += 1;
    return topicId;
}

QList<DemoBook::Undealt> DemoBook::undealtQuestions(int account)
{
    return state(account).undealtList;
}

std::optional<DemoBook::Printable> DemoBook::printable(int account, int topicId)
{
    // The account's own copy is searched, so a question it has deleted can no longer be printed.
    const State &own = state(account);
    const auto found = std::find_if(own.questions.cbegin(), own.questions.cend(),
                                    [&](const Question &question) { return question.picture.topicId == topicId; });
    if (found == own.questions.cend())
        return std::nullopt;
    auto drawn = m_pictures.constFind(topicId);
    if (drawn == m_pictures.cend()) {
        const QByteArray jpeg = BookPicture::jpeg(found->picture);
        // An empty result means the drawing failed. It is not put into the cache, so the next
        // request tries again. The cache is the one content() uses, and a picture is drawn once
        // for both.
        if (jpeg.isEmpty())
            return std::nullopt;
        drawn = m_pictures.insert(topicId, jpeg);
    }
    QString date;
    // The date is taken from the print list itself, so the two cannot differ. That call looks up
    // the same account again, whose copy already exists, so nothing is inserted and found stays
    // valid.
    for (const PrintQuestion &question : printQuestions(account, found->picture.course)) {
        if (question.topicId == topicId)
            date = question.date;
    }
    return Printable{found->picture.course, date, *drawn};
}

std::optional<StandInReply> DemoBook::content(const QString &path) const
{
    // Uploads are handled before the test for a loaded book because they do not depend on one. For
    // /wk/upload/12.mp3 the prefix is cut off and then the four characters of the extension, which
    // leaves 12 as the key.
    if (path.startsWith(uploadPath()) && path.endsWith(QLatin1String(".mp3"))) {
        const std::optional<int> id = strictNumber(path.mid(uploadPath().size()).chopped(4));
        const auto found = id ? m_voiceNotes.constFind(*id) : m_voiceNotes.cend();
        if (found == m_voiceNotes.cend())
            return std::nullopt;
        return StandInReply::raw(*found, QByteArrayLiteral("audio/mpeg"));
    }
    if (path.startsWith(uploadPath()) && path.endsWith(QLatin1String(".jpg"))) {
        const std::optional<int> id = strictNumber(path.mid(uploadPath().size()).chopped(4));
        const std::optional<QByteArray> found = id ? uploadedPicture(*id) : std::nullopt;
        if (!found)
            return std::nullopt;
        // An upload that is unknown gives no reply at all, while a known one whose picture comes
        // back empty gives status 503.
        if (found->isEmpty())
            return StandInReply::raw("no picture can be drawn here", "text/plain").withStatus(503);
        return StandInReply::raw(*found, QByteArrayLiteral("image/jpeg"));
    }
    if (!m_loaded)
        return std::nullopt;
    if (path.startsWith(picturePath()) && path.endsWith(QLatin1String(".jpg"))) {
        const std::optional<int> id = strictNumber(path.mid(picturePath().size()).chopped(4));
        // The path names no account, so the template is searched. A path without a valid number
        // matches no question, which means that id has a value once the check below is passed.
        const auto found = std::find_if(m_initial.questions.cbegin(), m_initial.questions.cend(),
                                        [&](const Question &question) { return id && question.picture.topicId == *id; });
        if (found == m_initial.questions.cend())
            return std::nullopt;
        auto drawn = m_pictures.constFind(*id);
        if (drawn == m_pictures.cend()) {
            const QByteArray jpeg = BookPicture::jpeg(found->picture);
            if (jpeg.isEmpty())
                return StandInReply::raw("no picture can be drawn here", "text/plain").withStatus(503);
            drawn = m_pictures.insert(*id, jpeg);
        }
        return StandInReply::raw(*drawn, QByteArrayLiteral("image/jpeg"));
    }
    if (path.startsWith(voicePath())) {
        // Only the names of the book's own notes: nothing else of the folder is served.
        const QString name = path.mid(voicePath().size());
        // A hash cannot be turned back into its text, so the name of each note in the book is
        // computed and compared with the one asked for.
        const bool known = std::any_of(m_initial.questions.cbegin(), m_initial.questions.cend(), [&](const Question &q) {
            return !q.voice.isEmpty() && voiceName(q.voice) == name;
        });
        if (!known || m_voiceDir.isEmpty())
            return std::nullopt;
        QFile file(QDir(m_voiceDir).filePath(name));
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxVoiceBytes)
            return std::nullopt;
        return StandInReply::raw(file.readAll(), QByteArrayLiteral("audio/mpeg"));
    }
    return std::nullopt;
}

QList<DemoBook::PrintQuestion> DemoBook::printQuestions(int account, int course)
{
    if (account < 0)
        return {};
    const QDate first(FirstPrintDate[0], FirstPrintDate[1], FirstPrintDate[2]);
    const QDate last(LastPrintDate[0], LastPrintDate[1], LastPrintDate[2]);
    const qint64 span = first.daysTo(last);
    // The positions come from the template, not from the account's copy. Deleting a question
    // therefore does not shift the dates of the others.
    QList<int> fileOrder;
    for (const Question &question : std::as_const(m_initial.questions)) {
        if (question.picture.course == course)
            fileOrder.append(question.picture.topicId);
    }
    // A question that came in after the file gets the last date.
    auto dateOf = [&](int topicId) {
        const qsizetype at = fileOrder.indexOf(topicId);
        // Spreads the subject's questions evenly from the first date to the last. With a span of
        // 30 days and four questions the offsets are 0, 10, 20 and 30; uneven results are rounded
        // down. A single question gets the first date, which also avoids a division by zero.
        const qint64 days = at < 0 ? span : fileOrder.size() < 2 ? 0 : at * span / (fileOrder.size() - 1);
        return first.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    };
    QList<PrintQuestion> questions;
    // The const view keeps the loop from detaching the list, whose data an account without changes
    // still shares with the template.
    for (const Question &question : std::as_const(state(account).questions)) {
        if (question.picture.course == course)
            questions.append({question.picture.topicId, course, dateOf(question.picture.topicId)});
    }
    return questions;
}
