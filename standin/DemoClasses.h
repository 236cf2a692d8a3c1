#pragma once

#include "standin/StandInReply.h"

#include <QDateTime>
#include <QDomElement>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The demo's school classes: one world in memory that every account shares,
// read from the classes file. Each class has its members with their
// identities and rights, the join requests waiting for it, its notices and
// the one-to-one messages of its members. Every class request answers from
// it and changes it: an approved applicant joins, a removed member leaves, a
// notice or message sent is there for the next reader, another account's
// included.
//
// Requests that carry a session (uid) are checked against the caller's
// place in the class: a member for the notices and conversations, a teacher,
// founder or administrator to publish, the founder or an administrator for
// the join requests, the founder to hand the founder role over.
// user.CG_DelClsMember, user.CG_EditManageRole, user.CG_AddIdentity,
// user.CG_UpdIdentity and user.CG_DelRequest name no signed-in user, so
// nobody can check who sends them: they are carried out for whoever asks,
// as long as the class, member or request they name exists. Only the state
// of the class is guarded: nobody removes the founder while others remain
// (the founder as the last member dissolves the class), and the founder
// role is not given or taken through the identity and rights requests.
class DemoClasses
{
public:
    static QString classesFile(); // "classes.xml"
    static bool handles(const QString &tag);

    // A classes file is small; a larger one is refused unread.
    static constexpr qint64 MaxFileBytes = 256 * 1024;
    static constexpr int MaxClasses = 100;
    static constexpr int MaxMembers = 500;   // per class
    static constexpr int MaxRequests = 500;  // per class
    static constexpr int MaxNotices = 2000;  // per class, sent ones included
    static constexpr int MaxMessages = 5000; // per class, sent ones included
    static constexpr int MaxTextLength = 1000; // a name, notice or message
    static constexpr int PageSize = 5;         // notices and messages a page
    // The regions of the find-or-create lookups: provinces, cities,
    // counties and schools together.
    static constexpr int MaxPlaces = 5000;

    // The service's clock: "ago" days of the file count back from its date,
    // and sent notices and messages carry its time.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // False, with a warning, when the file cannot be read, is too large or
    // is not a well-formed classes file.
    bool load(const QString &path);
    // The same from the file's bytes; path names it in warnings. A refused
    // file leaves the world as it was.
    bool read(const QByteArray &bytes, const QString &path);
    bool isLoaded() const { return m_loaded; }

    // The reply to a request of a tag handles() accepts; userId is the user
    // id of the session's account, 0 without a valid session.
    StandInReply reply(const QString &tag, const QList<QPair<QString, QString>> &fields, int userId);

private:
    struct Member
    {
        int uid = 0;
        QString nick;
        int sex = 1;
        int identity = 0;
        int purview = 2;
    };
    struct Request
    {
        int id = 0;
        int uid = 0;
        QString nick;
        int sex = 1;
        QString dt;
        QString message;
    };
    struct Notice
    {
        int id = 0;
        QString dt;
        QString text;
    };
    struct Message
    {
        int from = 0;
        int to = 0;
        QString dt;
        QString text;
        bool read = true;
    };
    struct Class
    {
        int id = 0;
        QString name;
        QList<QPair<QString, QString>> fields; // createdt ... areaname, in reply order
        QList<Member> members;
        QList<Request> requests;
        QList<Notice> notices;   // newest first
        QList<Message> messages; // newest first
    };

    StandInReply classes(int userId) const;
    StandInReply invitations(const Class &cls) const;
    StandInReply notices(const Class &cls, int page) const;
    StandInReply publish(Class &cls, const QString &text);
    StandInReply conversations(const Class &cls, int userId) const;
    StandInReply messages(Class &cls, int userId, int other, int page);
    StandInReply send(Class &cls, int userId, int to, const QString &text);
    StandInReply approve(Class &cls, int requestId, int applicant, int identity);
    StandInReply removeRequest(int requestId);
    StandInReply removeMember(int classIndex, int memberId);
    StandInReply appoint(Class &cls, int memberId);
    StandInReply changeIdentity(Class &cls, int memberId, int identity);
    StandInReply handOver(Class &cls, int userId, int memberId);

    int classIndex(int id) const;
    static const Member *member(const Class &cls, int uid);
    static Member *member(Class &cls, int uid);
    QString stamp() const;
    int nextId();

    // user.CG_GetClassFullname and user.CG_InvitationCode: a class found by
    // its code, and a join request for it in the list its managers review.
    StandInReply joinByCode(const QString &tag, const QList<QPair<QString, QString>> &fields, int userId);
    int classOfCode(const QString &code) const;

    bool m_loaded = false;
    QList<Class> m_classes;
    int m_lastId = 0; // the highest id given, so new notices never repeat one

    // A province, city, county or school under the one of the level above
    // (0 for a province).
    struct Place
    {
        int id = 0;
        int parent = 0;
        QString name;
    };
    // The <regions> of the file; false, with why set, when one is bad.
    static bool readRegions(const QDomElement &root, QList<Place> (&levels)[4], QString *why);
    // The entries of a level under one parent, as the lookups list them.
    StandInReply places(int level, int parent) const;
    // The classes of a school, as user.CG_GetClass lists them.
    StandInReply schoolClasses(int schoolId) const;
    QList<Place> m_places[4]; // provinces, cities, counties, schools
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };

    // Founding schools and classes. A county refuses a school name it
    // holds already (the schools of its classes and of the regions, those
    // founded here among them); a
    // school refuses a class name it holds already. A new class has a fresh
    // six-character code and its creator as founder and teacher.
    struct School
    {
        int id = 0;
        int areaId = 0;
        QString name;
    };
    static constexpr int MaxSchools = 1000; // founded here
    StandInReply createSchool(const QList<QPair<QString, QString>> &fields);
    StandInReply createClass(const QList<QPair<QString, QString>> &fields, int userId);
    QString freshCode(int seed) const;
    QList<School> m_schools;
};
