/*
 * Answers the class, membership, notice, message and region requests of a demo service from lists
 * held in memory. load() reads an XML file, read() checks all of it before replacing the state,
 * and reply() then sends each tag to the method that builds its answer. Changes made by requests
 * stay in these lists; nothing here writes them back to the file. The methods share the rules that
 * read() sets up: one founder per class, notices and messages newest first, and capped list sizes.
 * Ids for new entries come from one counter, which read() starts.
 */
#include "standin/DemoClasses.h"

#include "standin/DemoFields.h"

#include <QDebug>
#include <QDomDocument>
#include <QHash>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <optional>

namespace {

using namespace DemoFields;
using Fields = QList<QPair<QString, QString>>;

const QString InfoTag = QStringLiteral("user.CG_GetClassInfo");
const QString DelRequestTag = QStringLiteral("user.CG_DelRequest");
const QString InvitationTag = QStringLiteral("user.CG_GetInvitation");
const QString ApproveTag = QStringLiteral("user.CG_AddIdentity");
const QString NoticesTag = QStringLiteral("user.CG_GetClassTips");
const QString PublishTag = QStringLiteral("user.CG_ClassSendMss");
const QString IdentityTag = QStringLiteral("user.CG_UpdIdentity");
const QString AppointTag = QStringLiteral("user.CG_EditManageRole");
const QString HandOverTag = QStringLiteral("user.CG_TransferFounder");
const QString RemoveMemberTag = QStringLiteral("user.CG_DelClsMember");
const QString ConversationsTag = QStringLiteral("user.CG_ClassMsgList");
const QString MessagesTag = QStringLiteral("user.CG_ClassMsgPage");
const QString SendTag = QStringLiteral("user.CG_ClassSendMsg");
const QString FullnameTag = QStringLiteral("user.CG_GetClassFullname");
const QString JoinTag = QStringLiteral("user.CG_InvitationCode");
const QString SchoolClassesTag = QStringLiteral("user.CG_GetClass");

// The region lookups by level, each with its request field, its reply
// element and that element's two fields.
const QStringList PlaceTags = {QStringLiteral("user.CG_GetProvince"), QStringLiteral("user.CG_GetCity"),
                               QStringLiteral("user.CG_GetArea"), QStringLiteral("user.CG_GetSchool")};
// Indexed by level, like the neighbouring lists: 0 province, 1 city, 2 area, 3 school. From level
// 1 on, the field carries the id of the parent one level up. Level 0 has no parent, so its field
// is a flag that reply() expects to be "1".
const QStringList PlaceRequestFields = {QStringLiteral("success"), QStringLiteral("province"), QStringLiteral("city"),
                                        QStringLiteral("area")};
const QStringList PlaceElements = {QStringLiteral("prov"), QStringLiteral("city"), QStringLiteral("area"),
                                   QStringLiteral("school")};
const QStringList PlaceIdFields = {QStringLiteral("provinceID"), QStringLiteral("cityID"), QStringLiteral("areaID"),
                                   QStringLiteral("schoolID")};
// Used twice: as the element names that readRegions() looks for in the file, and as the name
// element inside each entry that places() writes. A change here therefore alters both the file
// format and the reply.
const QStringList PlaceFileTags = {QStringLiteral("province"), QStringLiteral("city"), QStringLiteral("area"),
                                   QStringLiteral("school")};
const QString CreateSchoolTag = QStringLiteral("user.CG_CreateSchool");
const QString CreateClassTag = QStringLiteral("user.CG_CreateClass");

// The class fields of a class list entry after clsid and clsname, each named
// in the file as on the wire.
const QStringList ClassFields = {
    QStringLiteral("createdt"),   QStringLiteral("code"),     QStringLiteral("schoolid"), QStringLiteral("schoolname"),
    QStringLiteral("provinceid"), QStringLiteral("provincename"), QStringLiteral("cityid"), QStringLiteral("cityname"),
    QStringLiteral("areaid"),     QStringLiteral("areaname"),
};

// The lowest id given to an entry made at run time. read() starts its counter one below this and
// raises it to the highest request or notice id in the file. With nothing above 90000 the first
// new id is 90001; a notice numbered 95000 makes it 95001.
constexpr int FirstNewId = 90001;

// Returns the first value under the name. A missing field and a field with an empty value both
// come back empty, so callers cannot tell them apart.
QString field(const Fields &fields, const QString &name)
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

// Hands the text to strictNumber(), with empty text for a missing field. Callers in reply() treat
// a result without a value as a bad request, so it must be tested before it is dereferenced.
std::optional<int> number(const Fields &fields, const QString &name)
{
    return strictNumber(field(fields, name));
}

StandInReply unknownClass()
{
    return StandInReply::refused(QStringLiteral("班级不存在"));
}

StandInReply unknownMember()
{
    return StandInReply::refused(QStringLiteral("成员不存在"));
}

StandInReply notAllowed()
{
    return StandInReply::refused(QStringLiteral("没有权限"));
}

// A typed notice or message: neither empty nor longer than the cap.
std::optional<StandInReply> refuseText(const QString &text)
{
    // Blanks alone count as empty, but the length check below uses the text as typed, so leading
    // and trailing blanks count towards the cap.
    if (text.trimmed().isEmpty())
        return StandInReply::refused(QStringLiteral("内容不能为空"));
    if (text.size() > DemoClasses::MaxTextLength)
        return StandInReply::refused(QStringLiteral("内容过长"));
    // No value means the text is acceptable; callers return the refusal only when there is one.
    return std::nullopt;
}

// Compares dt as text. That gives time order because the stamps here share one layout, from year
// down to seconds, with fixed widths. The sort is stable, so entries with the same stamp keep
// their file order.
template<typename T>
void newestFirst(QList<T> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const T &a, const T &b) { return a.dt > b.dt; });
}

} // namespace

QString DemoClasses::classesFile()
{
    return QStringLiteral("classes.xml");
}

// Tells whether reply() has a branch for the tag. A new tag needs both an entry here and a branch
// there; a tag that reply() does not know ends in its final "unscripted" refusal, if the earlier
// checks let it get that far.
bool DemoClasses::handles(const QString &tag)
{
    static const QStringList tags = {InfoTag,    DelRequestTag,   InvitationTag,     ApproveTag, NoticesTag,
                                     PublishTag, IdentityTag,     AppointTag,        HandOverTag, RemoveMemberTag,
                                     ConversationsTag, MessagesTag, SendTag,
                                     FullnameTag, JoinTag, CreateSchoolTag, CreateClassTag};
    return tags.contains(tag) || PlaceTags.contains(tag) || tag == SchoolClassesTag;
}

// The short circuit means read() runs only when the capped read gave bytes. The path goes along
// just to name the file in warnings.
bool DemoClasses::load(const QString &path)
{
    const std::optional<QByteArray> bytes = DemoFields::readCapped(path, QStringLiteral("classes"), MaxFileBytes);
    return bytes && read(*bytes, path);
}

// Parses and checks into local lists and assigns the members only at the very end. Any failure
// returns before that point, so a bad file leaves the previously loaded classes, places and id
// counter as they were.
bool DemoClasses::read(const QByteArray &bytes, const QString &path)
{
    auto fail = [&path](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo classes %1: %2").arg(path, why);
        return false;
    };
    // Declared here and filled by readRoot() so that the document stays alive for as long as its
    // elements are walked below.
    QDomDocument document;
    const QDomElement root = DemoFields::readRoot(bytes, path, QStringLiteral("classes"), MaxFileBytes, &document);
    if (root.isNull())
        return false;

    // Taken once, so that all entries count back from the same day even if midnight passes during
    // loading.
    const QDate today = m_now().date();
    // "ago" days back from the service's date, at "HH:mm"; empty when either is bad.
    auto stampOf = [&today](const QDomElement &node) -> QString {
        // Accepts 0 to 3650 days back and a five-character time. If today is the 10th, ago 2 with
        // at 09:30 gives the 8th at 09:30:00. Without an at attribute the time is 08:00. The empty
        // result for bad input is what the request, notice and message checks below test for.
        const int ago = attributeNumber(node, "ago", 0);
        const QString at = node.attribute(QStringLiteral("at"), QStringLiteral("08:00"));
        if (ago < 0 || ago > 3650 || at.size() != 5 || !QTime::fromString(at, QStringLiteral("HH:mm")).isValid())
            return QString();
        return today.addDays(-ago).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + at
               + QStringLiteral(":00");
    };
    auto tooLong = [](const QString &text) { return text.size() > MaxTextLength; };

    QList<Class> classes;
    // These three sets span the whole file, while member ids are collected anew for each class.
    // One user may therefore belong to several classes, but a request id must be unique across
    // classes, because removeRequest() is given nothing else to find it by.
    QSet<int> classIds;
    QSet<int> requestIds;
    QSet<int> noticeIds;
    int lastId = FirstNewId - 1;
    for (QDomElement node = root.firstChildElement(QStringLiteral("class")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("class"))) {
        if (classes.size() >= MaxClasses)
            return fail(QStringLiteral("more than %1 classes").arg(MaxClasses));
        Class cls;
        cls.id = attributeNumber(node, "clsid");
        cls.name = node.attribute(QStringLiteral("name"));
        if (cls.id <= 0 || classIds.contains(cls.id) || cls.name.isEmpty() || tooLong(cls.name))
            return fail(QStringLiteral("a class has a bad or repeated clsid, or a bad name"));
        classIds.insert(cls.id);
        // Appends an entry for each name even when the attribute is absent, so each loaded class
        // has the complete set in ClassFields order. createClass() relies on this when it copies
        // the fields of another class.
        for (const QString &name : ClassFields) {
            const QString value = node.attribute(name);
            if (tooLong(value))
                return fail(QStringLiteral("class %1 has a bad %2").arg(cls.id).arg(name));
            cls.fields.append({name, value});
        }

        // Members are read before requests and messages, whatever their order in the file, because
        // both checks below look ids up in this set.
        QSet<int> memberIds;
        int founders = 0;
        for (QDomElement child = node.firstChildElement(QStringLiteral("member")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("member"))) {
            if (cls.members.size() >= MaxMembers)
                return fail(QStringLiteral("class %1 has more than %2 members").arg(cls.id).arg(MaxMembers));
            Member member;
            member.uid = attributeNumber(child, "uid");
            member.nick = child.attribute(QStringLiteral("nick"));
            member.sex = attributeNumber(child, "sex", 1);
            member.identity = attributeNumber(child, "identity", 0);
            member.purview = attributeNumber(child, "purview", 2);
            // Sex is 1 or 2, identity 0 to 2 and purview 0 to 2. In purview 0 is the founder, 1 an
            // administrator and 2 an ordinary member. Elsewhere the code tests purview <= 1 for
            // those who manage the class.
            if (member.uid <= 0 || memberIds.contains(member.uid) || member.nick.isEmpty() || tooLong(member.nick)
                || member.sex < 1 || member.sex > 2 || member.identity < 0 || member.identity > 2
                || member.purview < 0 || member.purview > 2)
                return fail(QStringLiteral("class %1 has a bad member").arg(cls.id));
            memberIds.insert(member.uid);
            founders += member.purview == 0 ? 1 : 0;
            cls.members << member;
        }
        // A class without members fails here as well. The later methods keep this rule: appoint()
        // will not touch the founder, handOver() swaps the role in one step, and removeMember()
        // lets a founder go only together with the class.
        if (founders != 1)
            return fail(QStringLiteral("class %1 does not have exactly one founder").arg(cls.id));

        for (QDomElement child = node.firstChildElement(QStringLiteral("request")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("request"))) {
            if (cls.requests.size() >= MaxRequests)
                return fail(QStringLiteral("class %1 has more than %2 requests").arg(cls.id).arg(MaxRequests));
            Request request;
            request.id = attributeNumber(child, "id");
            request.uid = attributeNumber(child, "uid");
            request.nick = child.attribute(QStringLiteral("nick"));
            request.sex = attributeNumber(child, "sex", 1);
            request.dt = stampOf(child);
            request.message = child.text();
            // An applicant must not already be a member, which is the same rule joinByCode()
            // applies to live requests. The message may be empty here, although a request made
            // through joinByCode() needs a text.
            if (request.id <= 0 || requestIds.contains(request.id) || request.uid <= 0 || memberIds.contains(request.uid)
                || request.nick.isEmpty() || tooLong(request.nick) || request.sex < 1 || request.sex > 2
                || request.dt.isEmpty() || tooLong(request.message))
                return fail(QStringLiteral("class %1 has a bad request").arg(cls.id));
            requestIds.insert(request.id);
            // Keeps the counter at or above the ids seen, so that nextId() cannot hand out a
            // request or notice id that the file already uses.
            lastId = std::max(lastId, request.id);
            cls.requests << request;
        }

        for (QDomElement child = node.firstChildElement(QStringLiteral("notice")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("notice"))) {
            if (cls.notices.size() >= MaxNotices)
                return fail(QStringLiteral("class %1 has more than %2 notices").arg(cls.id).arg(MaxNotices));
            Notice notice;
            notice.id = attributeNumber(child, "id");
            notice.dt = stampOf(child);
            notice.text = child.text();
            if (notice.id <= 0 || noticeIds.contains(notice.id) || notice.dt.isEmpty() || notice.text.isEmpty()
                || tooLong(notice.text))
                return fail(QStringLiteral("class %1 has a bad notice").arg(cls.id));
            noticeIds.insert(notice.id);
            lastId = std::max(lastId, notice.id);
            cls.notices << notice;
        }

        for (QDomElement child = node.firstChildElement(QStringLiteral("message")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("message"))) {
            if (cls.messages.size() >= MaxMessages)
                return fail(QStringLiteral("class %1 has more than %2 messages").arg(cls.id).arg(MaxMessages));
            Message message;
            message.from = attributeNumber(child, "from");
            message.to = attributeNumber(child, "to");
            message.dt = stampOf(child);
            message.text = child.text();
            const int read = attributeNumber(child, "read", 1);
            // Both ends must be members of this class and must differ. Members can be removed
            // later while their messages remain, so code that looks up a partner must still cope
            // with finding none.
            if (!memberIds.contains(message.from) || !memberIds.contains(message.to) || message.from == message.to
                || message.dt.isEmpty() || message.text.isEmpty() || tooLong(message.text) || read < 0 || read > 1)
                return fail(QStringLiteral("class %1 has a bad message").arg(cls.id));
            message.read = read == 1;
            cls.messages << message;
        }
        // conversations() takes the first message it meets for a partner as the latest one, and
        // the paged replies start at the newest entry. Later additions are prepended, so sorting
        // once here is enough.
        newestFirst(cls.notices);
        newestFirst(cls.messages);
        classes << cls;
    }

    // Collected apart from the members for the same reason as the classes: a bad region must not
    // leave half of the new data in place.
    QList<Place> levels[4];
    QString why;
    if (!readRegions(root.firstChildElement(QStringLiteral("regions")), levels, &why))
        return fail(why);
    for (int level = 0; level < 4; ++level)
        m_places[level] = levels[level];
    m_classes = classes;
    m_lastId = lastId;
    m_loaded = true;
    return true;
}

// The order of the branches matters. Tags that carry no clsid or no session are answered first;
// after them a valid user is required, then a known class, then membership in it. Moving a branch
// changes which of these checks guards it and which refusal the caller sees.
StandInReply DemoClasses::reply(const QString &tag, const Fields &fields, int userId)
{
    if (tag == FullnameTag || tag == JoinTag)
        return joinByCode(tag, fields, userId);
    // The five that name no signed-in user first: nobody can be checked.
    if (tag == DelRequestTag) {
        // The request id alone is enough, as removeRequest() searches all classes for it.
        const std::optional<int> id = number(fields, QStringLiteral("id"));
        return id ? removeRequest(*id) : badValue();
    }
    // Read early but not yet required. The region, school and class creation tags below do without
    // it, so each path that needs it checks it for itself.
    const std::optional<int> classId = number(fields, QStringLiteral("clsid"));
    if (tag == RemoveMemberTag || tag == AppointTag || tag == ApproveTag || tag == IdentityTag) {
        if (!classId)
            return badValue();
        const int index = classIndex(*classId);
        if (index < 0)
            return unknownClass();
        Class &cls = m_classes[index];
        // Passes the index rather than the reference, because removing the last member takes the
        // whole class out of m_classes.
        if (tag == RemoveMemberTag) {
            const std::optional<int> memberId = number(fields, QStringLiteral("memberid"));
            return memberId ? removeMember(index, *memberId) : badValue();
        }
        if (tag == AppointTag) {
            const std::optional<int> memberId = number(fields, QStringLiteral("uid"));
            if (!memberId || field(fields, QStringLiteral("role")) != QLatin1String("1"))
                return badValue();
            return appoint(cls, *memberId);
        }
        // Shared by the approval and identity tags. A value above 1 is turned down here, although
        // the file may give a member identity 2.
        const std::optional<int> identity = number(fields, QStringLiteral("identity"));
        if (!identity || *identity > 1)
            return badValue();
        if (tag == IdentityTag) {
            const std::optional<int> memberId = number(fields, QStringLiteral("memberuid"));
            return memberId ? changeIdentity(cls, *memberId, *identity) : badValue();
        }
        const std::optional<int> requestId = number(fields, QStringLiteral("id"));
        const std::optional<int> applicant = number(fields, QStringLiteral("uid"));
        return requestId && applicant ? approve(cls, *requestId, *applicant, *identity) : badValue();
    }

    // The region and class lookups name nobody: anyone may look.
    if (const int level = int(PlaceTags.indexOf(tag)); level >= 0) {
        // Provinces are stored with parent 0, hence the fixed second argument. For the other
        // levels the parent id comes from the request: a city lookup with province 5 lists the
        // cities whose parent is 5.
        if (level == 0)
            return field(fields, PlaceRequestFields.at(0)) == QLatin1String("1") ? places(0, 0) : badValue();
        const std::optional<int> parent = number(fields, PlaceRequestFields.at(level));
        return parent ? places(level, *parent) : badValue();
    }
    if (tag == SchoolClassesTag) {
        const std::optional<int> school = number(fields, QStringLiteral("schoolid"));
        return school ? schoolClasses(*school) : badValue();
    }

    // The others carry the caller's session.
    if (userId <= 0)
        return noSession();
    if (tag == InfoTag)
        return classes(userId);
    if (tag == CreateSchoolTag)
        return createSchool(fields);
    if (tag == CreateClassTag)
        return createClass(fields, userId);
    if (!classId)
        return badValue();
    const int index = classIndex(*classId);
    if (index < 0)
        return unknownClass();
    Class &cls = m_classes[index];
    // From here on the caller must belong to the class; the branches below test the purview or
    // identity of this entry where membership alone is not enough.
    const Member *caller = member(cls, userId);
    if (!caller)
        return notAllowed();
    if (tag == InvitationTag)
        return caller->purview <= 1 ? invitations(cls) : notAllowed();
    if (tag == NoticesTag) {
        const std::optional<int> page = number(fields, QStringLiteral("page"));
        return page ? notices(cls, *page) : badValue();
    }
    // Identity 1 may publish whatever its purview, and so may the founder and administrators. A
    // member with identity 0 and purview 2 is refused.
    if (tag == PublishTag)
        return caller->identity == 1 || caller->purview <= 1 ? publish(cls, field(fields, QStringLiteral("msg")))
                                                             : notAllowed();
    if (tag == ConversationsTag)
        return conversations(cls, userId);
    if (tag == MessagesTag) {
        const std::optional<int> other = number(fields, QStringLiteral("memberuid"));
        const std::optional<int> page = number(fields, QStringLiteral("page"));
        return other && page ? messages(cls, userId, *other, *page) : badValue();
    }
    if (tag == SendTag) {
        const std::optional<int> to = number(fields, QStringLiteral("to"));
        return to ? send(cls, userId, *to, field(fields, QStringLiteral("msg"))) : badValue();
    }
    if (tag == HandOverTag) {
        const std::optional<int> to = number(fields, QStringLiteral("touid"));
        if (!to)
            return badValue();
        // Only the founder passes, which handOver() depends on: it sets the caller to an ordinary
        // member without looking at the role held before.
        return caller->purview == 0 ? handOver(cls, userId, *to) : notAllowed();
    }
    return StandInReply::refused(QStringLiteral("unscripted"));
}

// Runs over the classes twice so that the user's own classes come before the pending applications.
// A user with neither gets a success with an empty body, not a refusal.
StandInReply DemoClasses::classes(int userId) const
{
    QString body;
    for (const Class &cls : m_classes) {
        if (!member(cls, userId))
            continue;
        QString entry = element(QStringLiteral("clsid"), cls.id) + element(QStringLiteral("clsname"), cls.name);
        for (const auto &[name, value] : cls.fields)
            entry += element(name, value);
        for (const Member &person : cls.members) {
            entry += QStringLiteral("<member>%1</member>")
                         .arg(element(QStringLiteral("memberid"), person.uid)
                              + element(QStringLiteral("membernick"), person.nick)
                              + element(QStringLiteral("membersex"), person.sex)
                              + element(QStringLiteral("memberidentity"), person.identity)
                              + element(QStringLiteral("memberrole"), person.purview));
        }
        body += QStringLiteral("<cls>%1</cls>").arg(entry);
    }
    // Checks each class, since an applicant is not a member of the class applied to. The manager
    // names let the applicant see whose approval is awaited; inviid is the id that removeRequest()
    // takes to withdraw it.
    for (const Class &cls : m_classes) {
        for (const Request &request : cls.requests) {
            if (request.uid != userId)
                continue;
            QStringList managers;
            for (const Member &person : cls.members) {
                if (person.purview <= 1)
                    managers << person.nick;
            }
            body += QStringLiteral("<unpasscls>%1</unpasscls>")
                        .arg(element(QStringLiteral("clsid"), cls.id) + element(QStringLiteral("clsname"), cls.name)
                             + element(QStringLiteral("schoolname"), field(cls.fields, QStringLiteral("schoolname")))
                             + element(QStringLiteral("managernames"), managers.join(QLatin1Char(',')))
                             + element(QStringLiteral("inviid"), request.id));
        }
    }
    return StandInReply::success(body);
}

StandInReply DemoClasses::invitations(const Class &cls) const
{
    QString body;
    for (const Request &request : cls.requests) {
        body += QStringLiteral("<invitation>%1</invitation>")
                    .arg(element(QStringLiteral("inviid"), request.id) + element(QStringLiteral("invidt"), request.dt)
                         + element(QStringLiteral("inviuid"), request.uid)
                         + element(QStringLiteral("invisex"), request.sex)
                         + element(QStringLiteral("invinick"), request.nick)
                         + element(QStringLiteral("invimsg"), request.message));
    }
    return StandInReply::success(body);
}

// Pages count from 0. If PageSize were 20, page 2 of 45 notices would cover indexes 40 to 44 and
// give next as 0, while page 1 would give next as 1. A page past the end is a success without
// items.
StandInReply DemoClasses::notices(const Class &cls, int page) const
{
    QString body;
    const qsizetype first = qsizetype(page) * PageSize;
    for (qsizetype i = first; i >= 0 && i < cls.notices.size() && i < first + PageSize; ++i) {
        const Notice &notice = cls.notices.at(i);
        body += QStringLiteral("<item>%1</item>")
                    .arg(element(QStringLiteral("id"), notice.id) + element(QStringLiteral("message"), notice.text)
                         + element(QStringLiteral("dt"), notice.dt));
    }
    return StandInReply::success(body + element(QStringLiteral("next"), first + PageSize < cls.notices.size() ? 1 : 0));
}

StandInReply DemoClasses::publish(Class &cls, const QString &text)
{
    if (const auto refusal = refuseText(text))
        return *refusal;
    if (cls.notices.size() >= MaxNotices)
        return StandInReply::refused(QStringLiteral("公告已满"));
    // Prepending a notice stamped with the current time keeps the list newest first without
    // sorting it again. The id is drawn only after both refusals, so a refused notice uses none
    // up.
    cls.notices.prepend({nextId(), stamp(), text});
    return StandInReply::success();
}

StandInReply DemoClasses::conversations(const Class &cls, int userId) const
{
    // Messages are newest first, so each partner's first one is its last message.
    QList<int> partners;
    // Holds pointers into cls.messages, which stay valid because the list is not changed while the
    // reply is built. The separate partners list is needed because a hash does not keep the order
    // of insertion.
    QHash<int, const Message *> last;
    QSet<int> unread;
    for (const Message &message : cls.messages) {
        if (message.from != userId && message.to != userId)
            continue;
        const int other = message.from == userId ? message.to : message.from;
        if (!last.contains(other)) {
            partners << other;
            last.insert(other, &message);
        }
        // Looks at each message of the conversation, not just the latest. If the newest one was
        // sent by the user but an older one from the partner is unread, the conversation still
        // reports read as 0.
        if (message.to == userId && !message.read)
            unread.insert(other);
    }
    QString body;
    for (const int other : partners) {
        // The partner may have left the class since; the conversation is then listed with an empty
        // nickname.
        const Member *partner = member(cls, other);
        const Message *message = last.value(other);
        body += QStringLiteral("<membermsg>%1</membermsg>")
                    .arg(element(QStringLiteral("uid"), other)
                         + element(QStringLiteral("nickname"), partner ? partner->nick : QString())
                         + element(QStringLiteral("msg"), message->text)
                         + element(QStringLiteral("read"), unread.contains(other) ? 0 : 1)
                         + element(QStringLiteral("dt"), message->dt));
    }
    return StandInReply::success(body);
}

StandInReply DemoClasses::messages(Class &cls, int userId, int other, int page)
{
    // Gathers the whole conversation before paging, so that next is worked out from its own length
    // and not from that of the class's message list. The pointers stay valid because the loop
    // changes only the read flag and never the list itself.
    QList<const Message *> between;
    for (Message &message : cls.messages) {
        if ((message.from == userId && message.to == other) || (message.from == other && message.to == userId)) {
            // Opening the conversation reads what the other wrote.
            if (message.to == userId)
                message.read = true;
            between << &message;
        }
    }
    // A former member's conversation can still be read.
    if (between.isEmpty() && (!member(cls, other) || other == userId))
        return unknownMember();
    QString body;
    const qsizetype first = qsizetype(page) * PageSize;
    for (qsizetype i = first; i < between.size() && i < first + PageSize; ++i) {
        const Message &message = *between.at(i);
        // Type is 1 for what the user wrote and 0 for what the other one wrote.
        body += QStringLiteral("<item>%1</item>")
                    .arg(element(QStringLiteral("type"), message.from == userId ? 1 : 0)
                         + element(QStringLiteral("message"), message.text) + element(QStringLiteral("dt"), message.dt));
    }
    return StandInReply::success(body + element(QStringLiteral("next"), first + PageSize < between.size() ? 1 : 0));
}

StandInReply DemoClasses::send(Class &cls, int userId, int to, const QString &text)
{
    // The recipient must be a current member, so a former member's conversation can be read
    // through messages() but not continued.
    if (to == userId || !member(cls, to))
        return unknownMember();
    if (const auto refusal = refuseText(text))
        return *refusal;
    if (cls.messages.size() >= MaxMessages)
        return StandInReply::refused(QStringLiteral("消息已满"));
    // The final false marks the message as unread by its recipient; messages() sets the flag when
    // the recipient opens the conversation.
    cls.messages.prepend({userId, to, stamp(), text, false});
    return StandInReply::success();
}

// The request must match both by id and by applicant, so an id paired with another user's uid
// approves nobody.
StandInReply DemoClasses::approve(Class &cls, int requestId, int applicant, int identity)
{
    const auto found = std::find_if(cls.requests.begin(), cls.requests.end(),
                                    [requestId](const Request &request) { return request.id == requestId; });
    if (found == cls.requests.end() || found->uid != applicant)
        return StandInReply::refused(QStringLiteral("申请不存在"));
    // An applicant who has become a member in the meantime is not added twice; the request is
    // simply cleared and the answer is a success. A full class returns before the erase, so the
    // request stays and can be approved later.
    if (!member(cls, applicant)) {
        if (cls.members.size() >= MaxMembers)
            return StandInReply::refused(QStringLiteral("班级成员已满"));
        // The new entry starts with purview 2, an ordinary member. It copies the name and sex out
        // of the request, so it must come before the erase that ends the iterator's validity.
        cls.members.append({applicant, found->nick, found->sex, identity, 2});
    }
    cls.requests.erase(found);
    return StandInReply::success();
}

StandInReply DemoClasses::removeRequest(int requestId)
{
    // Stops at the first class that loses an entry, as an id belongs to one request. An unknown id
    // is refused, so withdrawing the same request twice fails the second time.
    for (Class &cls : m_classes) {
        const auto removed = cls.requests.removeIf([requestId](const Request &request) { return request.id == requestId; });
        if (removed > 0)
            return StandInReply::success();
    }
    return StandInReply::refused(QStringLiteral("申请不存在"));
}

StandInReply DemoClasses::removeMember(int classIndex, int memberId)
{
    Class &cls = m_classes[classIndex];
    // Points into the member list and is used only before the removal below, which would
    // invalidate it.
    const Member *removed = member(cls, memberId);
    if (!removed)
        return unknownMember();
    if (removed->purview == 0) {
        // The founder leaves last, and the class goes with them.
        if (cls.members.size() > 1)
            return StandInReply::refused(QStringLiteral("请先转让创始人"));
        // Also destroys the requests, notices and messages of the class. The reference cls must
        // not be used after this line, and the indexes of later classes move down by one.
        m_classes.removeAt(classIndex);
        return StandInReply::success();
    }
    cls.members.removeIf([memberId](const Member &person) { return person.uid == memberId; });
    return StandInReply::success();
}

StandInReply DemoClasses::appoint(Class &cls, int memberId)
{
    Member *appointed = member(cls, memberId);
    if (!appointed)
        return unknownMember();
    // Setting a founder to 1 would leave the class with no founder. Appointing someone who is
    // already an administrator changes nothing and succeeds.
    if (appointed->purview == 0)
        return notAllowed();
    appointed->purview = 1;
    return StandInReply::success();
}

StandInReply DemoClasses::changeIdentity(Class &cls, int memberId, int identity)
{
    Member *changed = member(cls, memberId);
    if (!changed)
        return unknownMember();
    changed->identity = identity;
    return StandInReply::success();
}

StandInReply DemoClasses::handOver(Class &cls, int userId, int memberId)
{
    Member *next = member(cls, memberId);
    // Handing over to oneself must be refused: the two assignments below would otherwise hit the
    // same entry and leave it at 2, with no founder in the class.
    if (!next || memberId == userId)
        return unknownMember();
    // The founder role goes to an administrator only.
    if (next->purview != 1)
        return notAllowed();
    // Both changes belong together: the administrator goes from 1 to 0 and the old founder from 0
    // to 2, not to administrator. Nothing between them can return, so the class keeps exactly one
    // founder.
    next->purview = 0;
    member(cls, userId)->purview = 2;
    return StandInReply::success();
}

// The index holds only until a class is removed, so callers look it up afresh for each request.
int DemoClasses::classIndex(int id) const
{
    for (qsizetype i = 0; i < m_classes.size(); ++i) {
        if (m_classes.at(i).id == id)
            return int(i);
    }
    return -1;
}

const DemoClasses::Member *DemoClasses::member(const Class &cls, int uid)
{
    for (const Member &person : cls.members) {
        if (person.uid == uid)
            return &person;
    }
    return nullptr;
}

// Same search as the const overload, for callers that change the entry. The pointer is valid until
// the member list is next changed.
DemoClasses::Member *DemoClasses::member(Class &cls, int uid)
{
    for (Member &person : cls.members) {
        if (person.uid == uid)
            return &person;
    }
    return nullptr;
}

// Uses the same layout as the stamps made in read(), so that loaded and new entries can be
// compared as text.
QString DemoClasses::stamp() const
{
    return m_now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int DemoClasses::nextId()
{
    return ++m_lastId;
}

// --- joining by invitation code ------------------------------------------------

int DemoClasses::classOfCode(const QString &code) const
{
    // The code as typed: blanks or another case name no class.
    for (int i = 0; i < m_classes.size(); ++i) {
        // The empty check matters because a class without a code attribute stores an empty code;
        // without the check, a request lacking the code would match the first such class. If two
        // classes share a code, the earlier one is found.
        if (!code.isEmpty() && field(m_classes.at(i).fields, QStringLiteral("code")) == code)
            return i;
    }
    return -1;
}

StandInReply DemoClasses::joinByCode(const QString &tag, const Fields &fields, int userId)
{
    // Serves two tags that spell the code field differently: code for the look-up and
    // invitationcode for the application. The look-up changes nothing and returns the names that
    // let the user recognise the class.
    if (tag == FullnameTag) {
        // The look-up names no signed-in user.
        const int index = classOfCode(field(fields, QStringLiteral("code")));
        if (index < 0)
            return StandInReply::refused(QStringLiteral("邀请码不存在"));
        const Class &cls = m_classes.at(index);
        QString body = element(QStringLiteral("clsid"), cls.id) + element(QStringLiteral("clsname"), cls.name);
        for (const char *name : {"schoolname", "provincename", "cityname", "areaname"})
            body += element(QLatin1String(name), field(cls.fields, QLatin1String(name)));
        return StandInReply::success(body);
    }

    if (userId <= 0)
        return noSession();
    const int index = classOfCode(field(fields, QStringLiteral("invitationcode")));
    if (index < 0)
        return StandInReply::refused(QStringLiteral("邀请码不存在"));
    Class &cls = m_classes[index];
    if (member(cls, userId))
        return StandInReply::refused(QStringLiteral("已经是班级成员"));
    // A user may have one pending request per class. Once it is approved or removed this check
    // passes again, and the membership check above decides.
    for (const Request &request : std::as_const(cls.requests)) {
        if (request.uid == userId)
            return StandInReply::refused(QStringLiteral("已经申请过了"));
    }
    if (cls.requests.size() >= MaxRequests)
        return StandInReply::refused(QStringLiteral("申请过多"));
    const QString message = field(fields, QStringLiteral("message"));
    if (const std::optional<StandInReply> refusal = refuseText(message))
        return *refusal;
    // The applicant goes by the name the message gives.
    static const QString Prefix = QStringLiteral("申请人：");
    // A message made of the prefix and a name gives just the name; a message without the prefix is
    // used whole. If nothing but blanks follows the prefix, the whole message becomes the name, so
    // that nick is never blank.
    QString nick = message.startsWith(Prefix) ? message.mid(Prefix.size()) : message;
    if (nick.trimmed().isEmpty())
        nick = message;

    Request request;
    // The id is drawn after all refusals. It is returned as inviid, and it is the same number that
    // approve() and removeRequest() later expect.
    request.id = nextId();
    request.uid = userId;
    request.nick = nick;
    request.dt = stamp();
    request.message = message;
    // Newest first, as the managers' list shows them.
    cls.requests.prepend(request);

    QStringList managers;
    for (const Member &person : cls.members) {
        if (person.purview <= 1)
            managers << person.nick;
    }
    return StandInReply::success(element(QStringLiteral("managernames"), managers.join(QLatin1Char(',')))
                                 + element(QStringLiteral("inviid"), request.id));
}

// Fills the four level lists from the nested elements. A file without regions is accepted and
// leaves the lists empty, which read() then stores. On failure the reason is put in why and the
// partly filled lists are left for the caller to drop.
bool DemoClasses::readRegions(const QDomElement &root, QList<Place> (&levels)[4], QString *why)
{
    if (root.isNull())
        return true;
    int count = 0;
    // One set per level: a city and an area may share an id, but two cities may not, even under
    // different provinces. Parent links rely on this, as they store only the id.
    QSet<int> ids[4];
    // Levels nest one in the other, so a walk level by level stays linear.
    std::function<bool(const QDomElement &, int, int)> walk = [&](const QDomElement &parent, int level, int parentId) {
        for (QDomElement node = parent.firstChildElement(PlaceFileTags.at(level)); !node.isNull();
             node = node.nextSiblingElement(PlaceFileTags.at(level))) {
            // Counts places of all levels together. The increment comes before the comparison, so
            // exactly MaxPlaces are accepted and the next one fails.
            if (++count > MaxPlaces) {
                *why = QStringLiteral("more than %1 places").arg(MaxPlaces);
                return false;
            }
            Place place;
            place.id = attributeNumber(node, "id");
            place.parent = parentId;
            place.name = node.attribute(QStringLiteral("name"));
            if (place.id <= 0 || ids[level].contains(place.id) || place.name.isEmpty()
                || place.name.size() > MaxTextLength) {
                *why = QStringLiteral("a %1 has a bad or repeated id, or a bad name").arg(PlaceFileTags.at(level));
                return false;
            }
            ids[level].insert(place.id);
            levels[level].append(place);
            // Passes the id just read down as the parent: a city with id 12 inside province 3 is
            // stored with parent 3. Level 3 is the last, so the recursion is at most four calls
            // deep. A failure below ends the loops above it and leaves why as set there.
            if (level < 3 && !walk(node, level + 1, place.id))
                return false;
        }
        return true;
    };
    // Provinces get parent 0, which reply() asks for. Real ids start at 1, so 0 cannot be confused
    // with a place.
    return walk(root, 0, 0);
}

// Lists the places of one level under one parent. The wrapper and the name element come from
// different lists: a province is a prov element holding provinceID and province. An unknown parent
// gives an empty success.
StandInReply DemoClasses::places(int level, int parent) const
{
    QString body;
    for (const Place &place : m_places[level]) {
        if (place.parent != parent)
            continue;
        body += QStringLiteral("<%1>").arg(PlaceElements.at(level)) + element(PlaceIdFields.at(level), place.id)
                + element(PlaceFileTags.at(level), place.name) + QStringLiteral("</%1>").arg(PlaceElements.at(level));
    }
    return StandInReply::success(body);
}

StandInReply DemoClasses::schoolClasses(int schoolId) const
{
    QString body;
    for (const Class &cls : m_classes) {
        // Compares an optional with an int. A class whose schoolid gives no number has no value
        // here, which equals no id, so it is left out.
        if (strictNumber(field(cls.fields, QStringLiteral("schoolid"))) != schoolId)
            continue;
        body += QStringLiteral("<cls>") + element(QStringLiteral("id"), cls.id) + element(QStringLiteral("clsname"), cls.name)
                + element(QStringLiteral("createdt"), field(cls.fields, QStringLiteral("createdt")))
                + element(QStringLiteral("code"), field(cls.fields, QStringLiteral("code"))) + QStringLiteral("</cls>");
    }
    return StandInReply::success(body);
}

StandInReply DemoClasses::createSchool(const Fields &fields)
{
    const std::optional<int> areaId = number(fields, QStringLiteral("areaid"));
    const QString name = field(fields, QStringLiteral("school"));
    if (!areaId || *areaId <= 0)
        return badValue();
    // Blanks are a name like any other; only nothing is not.
    if (name.isEmpty() || name.size() > MaxTextLength)
        return StandInReply::refused(QStringLiteral("学校名不正确"));
    // A school may be known only through the fields of a class and not through the regions, so
    // both sources are searched. The same name in another area is allowed.
    for (const Class &cls : std::as_const(m_classes)) {
        if (field(cls.fields, QStringLiteral("areaid")) == QString::number(*areaId)
            && field(cls.fields, QStringLiteral("schoolname")) == name)
            return StandInReply::refused(QStringLiteral("学校已存在"));
    }
    // The county's schools, those founded here among them.
    for (const Place &school : std::as_const(m_places[3])) {
        if (school.parent == *areaId && school.name == name)
            return StandInReply::refused(QStringLiteral("学校已存在"));
    }
    if (m_schools.size() >= MaxSchools)
        return StandInReply::refused(QStringLiteral("学校已满"));
    const School school{nextId(), *areaId, name};
    // The school is recorded twice: m_schools counts the founded ones against MaxSchools, and
    // m_places[3] is what the lookups, the check above and createClass() search. Both entries need
    // the same id.
    m_schools << school;
    // The county's school lookup lists it from now on.
    m_places[3].append(Place{school.id, *areaId, name});
    return StandInReply::success(element(QStringLiteral("schoolid"), school.id));
}

StandInReply DemoClasses::createClass(const Fields &fields, int userId)
{
    // All refusals come before the id is drawn and the class appended, so a refused request
    // changes nothing. The year must have four digits, and identity must be "1", which is also
    // what the founder gets below.
    const std::optional<int> schoolId = number(fields, QStringLiteral("schoolid"));
    const std::optional<int> year = number(fields, QStringLiteral("yearm"));
    const QString name = field(fields, QStringLiteral("clsname"));
    if (!schoolId || *schoolId <= 0 || !year || *year < 1000 || *year > 9999
        || field(fields, QStringLiteral("identity")) != QLatin1String("1"))
        return badValue();
    if (name.isEmpty() || name.size() > MaxTextLength)
        return StandInReply::refused(QStringLiteral("班级名不正确"));
    if (m_classes.size() >= MaxClasses)
        return StandInReply::refused(QStringLiteral("班级已满"));

    // The place comes from a class of the same school, or from the school
    // founded here.
    Fields place;
    QString nick;
    // Gathers three things in one pass: the caller's name from the first class they belong to, a
    // clash of names within the school, and the place fields of the school's first class. The name
    // is looked for before the school is compared, so it may come from a class of another school.
    for (const Class &cls : std::as_const(m_classes)) {
        if (const Member *self = member(cls, userId); self && nick.isEmpty())
            nick = self->nick;
        if (field(cls.fields, QStringLiteral("schoolid")) != QString::number(*schoolId))
            continue;
        if (cls.name == name)
            return StandInReply::refused(QStringLiteral("班级已存在"));
        if (place.isEmpty())
            place = cls.fields;
    }
    // No class of the school exists yet. Starting from all ClassFields with empty values keeps the
    // field set the same as for a loaded class; what cannot be found through the regions stays
    // empty.
    if (place.isEmpty()) {
        for (const QString &key : ClassFields)
            place.append({key, QString()});
        // A school without classes names its place through the regions.
        const auto set = [&place](const QString &key, const QString &value) {
            for (auto &entry : place) {
                if (entry.first == key)
                    entry.second = value;
            }
        };
        const auto find = [this](int level, int id) -> const Place * {
            for (const Place &entry : m_places[level]) {
                if (entry.id == id)
                    return &entry;
            }
            return nullptr;
        };
        static const char *const Keys[3][2] = {
            {"provinceid", "provincename"}, {"cityid", "cityname"}, {"areaid", "areaname"}};
        if (const Place *school = find(3, *schoolId)) {
            set(QStringLiteral("schoolname"), school->name);
            // Climbs from the school to its area, city and province, each parent id being looked
            // up one level higher. For a school whose parent is area 7, level 2 fills areaid with
            // 7 and areaname, then goes on with the parent of that area. A missing level ends the
            // climb and keeps what was filled so far.
            int parent = school->parent;
            for (int level = 2; level >= 0 && parent > 0; --level) {
                const Place *above = find(level, parent);
                if (!above)
                    break;
                set(QLatin1String(Keys[level][0]), QString::number(above->id));
                set(QLatin1String(Keys[level][1]), above->name);
                parent = above->parent;
            }
        }
    }

    Class cls;
    cls.id = nextId();
    cls.name = name;
    // Made before the class joins m_classes, so the search for taken codes sees only the existing
    // classes.
    const QString code = freshCode(cls.id);
    // Copies the place in its order but replaces the values that belong to the new class. Without
    // this, a class founded at a school that already has one would take over that class's code and
    // year, and classOfCode() would keep finding the older class.
    for (const auto &[key, value] : std::as_const(place)) {
        if (key == QLatin1String("createdt"))
            cls.fields.append({key, QString::number(*year)});
        else if (key == QLatin1String("code"))
            cls.fields.append({key, code});
        else if (key == QLatin1String("schoolid"))
            cls.fields.append({key, QString::number(*schoolId)});
        else
            cls.fields.append({key, value});
    }
    // The creator becomes the sole member with sex 1, identity 1 and purview 0, which meets the
    // one-founder rule from the start. A caller not found in any class is named after the user id.
    cls.members << Member{userId, nick.isEmpty() ? QStringLiteral("用户%1").arg(userId) : nick, 1, 1, 0};
    m_classes << cls;
    return StandInReply::success(element(QStringLiteral("clsid"), cls.id) + element(QStringLiteral("code"), code));
}

// Derives the code from the seed alone, without a random source: the same seed and the same
// existing codes give the same result. Codes have six characters and differ from the codes of all
// current classes.
QString DemoClasses::freshCode(int seed) const
{
    // Letters and digits that cannot be mistaken for one another.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    // Unsigned 32-bit arithmetic wraps round by definition, so neither this product nor the step
    // below can overflow in an undefined way.
    quint32 state = quint32(seed) * 2654435761u;
    for (;;) {
        QString code;
        for (int i = 0; i < 6; ++i) {
            state = state * 1664525u + 1013904223u;
            // Takes the upper 16 bits of the state. The alphabet has 32 characters, so the
            // remainder is 0 to 31; upper bits worth 70 leave 6, the letter G.
            code += alphabet.at(int((state >> 16) % quint32(alphabet.size())));
        }
        const bool taken = std::any_of(m_classes.cbegin(), m_classes.cend(), [&code](const Class &cls) {
            return field(cls.fields, QStringLiteral("code")) == code;
        });
        // On a clash the loop goes on from the current state, not from the seed, so the next try
        // gives other characters. Six places of 32 characters allow over a billion codes, far more
        // than a capped class list can take up.
        if (!taken)
            return code;
    }
}
