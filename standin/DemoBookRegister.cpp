// The undealt questions of the demo's wrong-question book and their
// registration, beside DemoBook.cpp.
#include "standin/DemoBook.h"

#include "standin/DemoFields.h"

#include <QSet>

#include <algorithm>

namespace {

using namespace DemoFields;

// A registration's course runs from 1 to Subjects and its questiontype from 0 to TypeCodes - 1, so
// course 4 and type 9 are the last ones accepted.
constexpr int Subjects = 4;
constexpr int TypeCodes = 10;
constexpr int MaxUndealtInFile = 50;

// The stored answer a registration may give a question type.
bool answerFits(int type, int answer)
{
    // Type 0 takes an option from 0 to 3 and type 1 one of two values. Each other type has no
    // stored answer, so only -1 passes: type 2 with answer 0 does not fit.
    if (type == 0)
        return answer >= 0 && answer <= 3;
    if (type == 1)
        return answer == 0 || answer == 1;
    return answer == -1;
}

} // namespace

// Call this after the file's questions are in initial: their topic ids seed the set that undealt
// ids are checked against, so one id cannot name both a registered and an undealt question. On
// false, why holds the reason.
bool DemoBook::readUndealt(const QDomElement &root, State &initial, QString &why)
{
    QSet<int> ids;
    for (const Question &question : std::as_const(initial.questions))
        ids.insert(question.picture.topicId);
    QSet<int> imgIds;
    for (QDomElement node = root.firstChildElement(QStringLiteral("undealt")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("undealt"))) {
        if (initial.undealtList.size() >= MaxUndealtInFile) {
            why = QStringLiteral("more than %1 undealt questions").arg(MaxUndealtInFile);
            return false;
        }
        BookPicture::Question drawn;
        drawn.topicId = attributeNumber(node, "topicid");
        const int imgId = attributeNumber(node, "imgid");
        drawn.text = node.firstChildElement(QStringLiteral("text")).text();
        drawn.written = node.firstChildElement(QStringLiteral("written")).text();
        // Uploaded pictures are numbered from m_nextUploadId on.
        if (drawn.topicId <= 0 || ids.contains(drawn.topicId) || imgId <= 0 || imgId >= m_nextUploadId
            || imgIds.contains(imgId) || drawn.text.isEmpty()) {
            why = QStringLiteral("an undealt question has a bad or repeated topicid or imgid, or no text");
            return false;
        }
        ids.insert(drawn.topicId);
        imgIds.insert(imgId);
        // Drawn as a free-answer question: the pupil's answer in its box.
        drawn.type = 2;
        // Only the description is kept here; the JPEG is made in uploadedPicture() when first
        // asked for. No strokes were sent for these entries, so they carry those of
        // BookPicture::gestures().
        m_drawnUploads.insert(imgId, drawn);
        initial.undealtList.append({drawn.topicId, imgId, BookPicture::gestures()});
    }
    // Added to the count, not assigned, so a count already in initial stays on top of the list: 5
    // with three listed questions gives 8. The count may therefore exceed the list's length.
    initial.undealt += int(initial.undealtList.size());
    return true;
}

// Three results to tell apart: nothing for an unknown id, an empty array for a known picture that
// cannot be drawn here, otherwise the JPEG. Uploaded bytes are looked up first and returned as
// they came.
std::optional<QByteArray> DemoBook::uploadedPicture(int imgId) const
{
    const auto stored = m_uploads.constFind(imgId);
    if (stored != m_uploads.cend())
        return *stored;
    const auto drawn = m_drawnUploads.constFind(imgId);
    if (drawn == m_drawnUploads.cend())
        return std::nullopt;
    auto jpeg = m_drawnUploadJpegs.constFind(imgId);
    if (jpeg == m_drawnUploadJpegs.cend()) {
        // Empty when nothing can be drawn here; not kept then.
        const QByteArray made = BookPicture::jpeg(*drawn);
        // Returning before the insert means the next request tries to draw again instead of
        // finding a cached empty picture.
        if (made.isEmpty())
            return made;
        jpeg = m_drawnUploadJpegs.insert(imgId, made);
    }
    return *jpeg;
}

// Lists the waiting questions themselves and not the separate count. An empty list still gives a
// success, with no items in it.
StandInReply DemoBook::undealt(const State &state) const
{
    QString items;
    for (const Undealt &question : state.undealtList) {
        items += QStringLiteral("<item>")
                 + element(QStringLiteral("imgpath"),
                           address(uploadPath() + QString::number(question.imgId) + QStringLiteral(".jpg")))
                 + element(QStringLiteral("topicid"), question.topicId)
                 + element(QStringLiteral("imgdeal"), question.imgdeal)
                 + element(QStringLiteral("imgid"), question.imgId) + QStringLiteral("</item>");
    }
    return StandInReply::success(items);
}

// Works in two passes: the first checks every item and only collects entries, the second changes
// the state. A bad item anywhere thus leaves the book as it was. A request without items succeeds
// and moves nothing.
StandInReply DemoBook::registerTopics(State &state, const QDomElement &request)
{
    struct Entry
    {
        // Stays valid through both loops because the undealt list is not changed until all entries
        // have been turned into questions.
        qsizetype undealt = 0; // index in the undealt list
        int course = 0;
        int type = 0;
        int answer = -1;
        QString explain;
    };
    QList<Entry> entries;
    QSet<int> seen;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        if (entries.size() >= MaxRegisterItems)
            return badValue();
        const std::optional<int> topicId = numberOf(node, QStringLiteral("topicid"));
        const std::optional<int> subject = numberOf(node, QStringLiteral("course"));
        const std::optional<int> type = numberOf(node, QStringLiteral("questiontype"));
        const std::optional<int> answer = numberOf(node, QStringLiteral("answer"), true);
        // The dcrbtxt and knowledge elements must be present but may be empty. Only the text of
        // dcrbtxt is kept, as the explanation.
        if (!topicId || !subject || !type || !answer || *subject < 1 || *subject > Subjects || *type < 0
            || *type >= TypeCodes || !answerFits(*type, *answer) || node.firstChildElement(QStringLiteral("dcrbtxt")).isNull()
            || node.firstChildElement(QStringLiteral("knowledge")).isNull())
            return badValue();
        const auto found = std::find_if(state.undealtList.cbegin(), state.undealtList.cend(),
                                        [&](const Undealt &question) { return question.topicId == *topicId; });
        // One registered already, or never uploaded, refuses the whole request:
        // nothing is registered twice.
        if (found == state.undealtList.cend() || seen.contains(*topicId))
            return StandInReply::refused(QStringLiteral("题目不存在"));
        seen.insert(*topicId);
        entries.append({found - state.undealtList.cbegin(), *subject, *type, *answer,
                        node.firstChildElement(QStringLiteral("dcrbtxt")).text()});
    }
    QList<qsizetype> taken;
    for (const Entry &entry : std::as_const(entries)) {
        // A reference into the undealt list, so nothing may be removed from that list inside this
        // loop.
        const Undealt &from = state.undealtList.at(entry.undealt);
        Question question;
        // The topic id is carried over, so the question keeps the id it had while undealt. Fields
        // not set here keep their defaults: not passed, and no voice text.
        question.picture.topicId = from.topicId;
        question.picture.course = entry.course;
        question.picture.type = entry.type;
        question.answer = entry.answer;
        question.explain = entry.explain;
        question.imgId = from.imgId;
        question.imgdeal = from.imgdeal;
        state.questions.append(question);
        taken.append(entry.undealt);
    }
    // Removal goes from the highest index down so that the remaining indexes still fit. With 1 and
    // 3 taken, removing 3 first leaves 1 in place; removing 1 first would move the other question
    // to 2.
    std::sort(taken.begin(), taken.end(), std::greater<>());
    for (const qsizetype index : std::as_const(taken))
        state.undealtList.removeAt(index);
    // Lowered by the number moved, not set to the list's length, which keeps any surplus in the
    // count: 8 with two registered gives 6. It stops at zero.
    state.undealt = std::max(0, state.undealt - int(taken.size()));
    return StandInReply::success();
}

// A note for an unknown picture id is dropped, and the caller is not told, since nothing is
// returned.
void DemoBook::storeVoiceNote(int imgId, const QByteArray &mp3)
{
    // Only notes of pictures this service holds; the store is bounded by them.
    if (!m_uploads.contains(imgId) && !m_drawnUploads.contains(imgId))
        return;
    m_voiceNotes.insert(imgId, mp3);
}
