#pragma once

#include "standin/ArithmeticGenerator.h"
#include "standin/StandInReply.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <optional>

// The demo's mental arithmetic: the study list of the textbook's units with
// their drill types and the custom drills, the open group, the deletion of a
// custom drill, the counters a practice upload moves, the problems of a
// drill type and the generator of problems by a rule. Units, drill types
// (each with the rule its problems are made by) and custom drills come from
// the demo folder's arithmetic file; each account works on a copy of its
// own, made at its first request and kept in memory only. A new custom drill
// joins its account's list; the generator makes its problems by its rule.
//
// Both versus uploads count into the drill type's wins, losses and best
// score; the opponents of a drill type are the recorded runs of the demo
// file, after every match an account played to the end (newest first), each
// offered to the other accounts only.
//
// Every request but the generator's needs the session of an account in uid;
// the generator's carries none.
class DemoArithmetic
{
public:
    static QString arithmeticFile(); // "arithmetic.xml"
    static bool handles(const QString &tag);
    // The content host path of a drill type's intro document.
    static QString introPath(int drillId); // "/mc/intro/<id>.json"

    // False, with a warning, when the file cannot be read or is not a
    // well-formed arithmetic file.
    bool load(const QString &path);
    bool isLoaded() const { return m_loaded; }
    // The base of the intro addresses the study list gives ("http://host:port").
    void setContentBase(std::function<QString()> base) { m_contentBase = std::move(base); }

    // Who the session's account is, as an opponent shows it.
    struct Player
    {
        QString uid;
        int sex = 1;
        QString nickname;
    };

    // The reply to a request of a tag handles() accepts; account is the index
    // of the session's account, -1 without a valid session.
    StandInReply reply(const QString &tag, const QString &requestXml, int account, const Player &player);

private:
    struct Drill
    {
        int id = 0;
        QString name;
        int times = 0;
        int percent = 0;
        int wins = 0;
        int losses = 0;
        int bestScore = 0;
        int bestTime = 0;
        ArithmeticRule rule;
    };

    struct Unit
    {
        int id = 0;
        QString name;
        QList<Drill> drills;
    };

    // A recorded run on a drill type, offered as an opponent.
    struct Opponent
    {
        int drillId = 0;
        int account = -1; // -1 for a run of the demo file
        QString uid;
        int sex = 1;
        QString nickname;
        int done = 0;
        int wrong = 0;
        int usedTime = 0;
        QString rate;
    };

    struct State
    {
        int open = 0;
        QList<Unit> units;
        QList<Drill> customs; // in list order; times, percent and rule only
    };

    State &state(int account);

    StandInReply studyList(const State &state) const;
    StandInReply setOpen(State &state, const QDomElement &request);
    StandInReply deleteCustom(State &state, const QDomElement &request);
    StandInReply upload(State &state, const QDomElement &request);
    StandInReply problems(State &state, const QDomElement &request);
    StandInReply generate(const QDomElement &request);
    StandInReply versusUpload(State &state, const QDomElement &request, int account, const Player &player,
                              bool match);
    StandInReply opponents(State &state, const QDomElement &request, int account) const;
    // A new custom drill, first in the account's list, under a new id.
    StandInReply addCustom(State &state, const QDomElement &request);
    // The rule fields of a generator or new-drill request; none when one is
    // missing or not of its form.
    static std::optional<ArithmeticRule> requestRule(const QDomElement &request);
    // The items of a reply, each with a new topicid.
    StandInReply items(const ArithmeticRule &rule);

    static Drill *drill(State &state, int id);
    static QString ruleElement(const ArithmeticRule &rule);

    bool m_loaded = false;
    int m_modelId = 0;
    int m_sys = 0;
    State m_initial;
    QHash<int, State> m_states; // account -> its copy
    QList<Opponent> m_fileOpponents;
    QList<Opponent> m_matches; // newest first
    int m_nextTopicId = 1;
    int m_nextCustomId = 1;
    std::function<QString()> m_contentBase;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};
