#pragma once

#include "standin/StandInReply.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// The demo's personal area: each account's daily records of dictation,
// mental arithmetic, study time and every exercise, and its feedback thread
// with the service, read from the statistics file. Every account works on a
// copy of its own, made at its first request and kept in memory only; an
// account the file does not list starts with empty series and no thread.
//
// The file's date is the hub's date, "today" of the demo: a drill upload
// adds its run to that day's record of its series (and its seconds to that
// day's study time), creating the record when there is none, and
// todayTime() is what the replies to the account carry as todaytime.
class DemoStatistics
{
public:
    static QString statisticsFile(); // "statistics.xml"
    static bool handles(const QString &tag);
    // The drill uploads that add to a series.
    static bool counts(const QString &tag);

    // A statistics file is small; a larger one is refused unread.
    static constexpr qint64 MaxFileBytes = 512 * 1024;
    static constexpr int MaxAccounts = 100;
    static constexpr int MaxSeries = 200; // exercises per account
    static constexpr int MaxDays = 2000;  // records per series
    static constexpr int MaxEntries = 500; // feedback entries per account, asked ones included
    static constexpr int MaxTextLength = 1000; // a question or an answer

    // False, with a warning, when the file cannot be read, is too large or
    // is not a well-formed statistics file.
    bool load(const QString &path);
    // The same from the file's bytes; path names it in warnings. A refused
    // file leaves the data as it was.
    bool read(const QByteArray &bytes, const QString &path);
    bool isLoaded() const { return m_loaded; }
    QString date() const { return m_date; }

    // Whether that account has subscribed the exercise of that id and sys.
    using Subscribed = std::function<bool(int id, int sys)>;
    // The reply to a request of a tag handles() accepts, from its fields as
    // they came (a question of blanks stays one); userId is the user id of
    // the session's account, 0 without a valid session.
    StandInReply reply(const QString &tag, const QList<QPair<QString, QString>> &fields, int userId,
                       const Subscribed &subscribed);
    // Adds an upload of a tag counts() accepts, which its own area has taken,
    // to the account's records of the hub's date; false, changing nothing,
    // when its counts cannot be read.
    bool addUpload(const QString &tag, const QString &requestXml, int userId);
    // The seconds the account studied on the hub's date.
    int todayTime(int userId) const;

private:
    struct Day
    {
        QString dt;
        int done = 0;
        int wrong = 0;
        int usedTime = 0;
        int times = 0;
        int percent = 0;
    };
    struct Entry
    {
        int id = 0;
        QString ask;
        QString askDt;
        QString answer;
        QString replyDt;
        bool read = true;
    };
    struct Exercise
    {
        int id = 0;
        int sys = 0;
        QList<Day> days;
    };
    struct State
    {
        QList<Day> dictation;
        QList<Day> arithmetic;
        QList<Day> studyTime; // dt and usedTime only
        QList<Exercise> exercises;
        QList<Entry> feedback; // newest first
    };

    State &state(int userId);
    static StandInReply series(const QList<Day> &days, bool studyTime);
    StandInReply thread(const State &state) const;
    StandInReply ask(State &state, const QString &text);
    static StandInReply markRead(State &state);
    // Adds a run to the hub's date record of days, keeping them in date order.
    void addRun(QList<Day> &days, int done, int wrong, int usedTime) const;

    bool m_loaded = false;
    QString m_date;
    QHash<int, State> m_initial; // user id -> as the file has it
    QHash<int, State> m_states;  // user id -> its copy
    int m_lastId = 0; // the highest feedback id given, so new ones never repeat one
};
