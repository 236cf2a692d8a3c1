#pragma once

#include "standin/StandInReply.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The demo's exercise road: the hub with its subscriptions, removals and
// answer modes; each exercise's groups and custom lists; the drill items of
// a group, a custom list or the wrong questions; custom lists made and
// deleted, questions added to them and deleted one by one; and the drill uploads, which move pass
// flags, counts, wrong questions and badges. The exercises come from the demo
// folder's exercises file. Each account works on a copy of its own, made at
// its first request and kept in memory only.
//
// Every request needs the session of an account in uid, except the hub and
// the removal: without one the hub answers the untouched start state and a
// removal is accepted without being kept, as the fixed replies did before.
class DemoExercises
{
public:
    static QString exercisesFile(); // "exercises.xml"
    static bool handles(const QString &tag);

    // False, with a warning, when the file cannot be read or is not a
    // well-formed exercises file.
    bool load(const QString &path);
    bool isLoaded() const { return m_loaded; }

    // The reply to a request of a tag handles() accepts; account is the
    // index of the session's account, -1 without a valid session.
    StandInReply reply(const QString &tag, const QString &requestXml, int account);

    // What the demo's speech recogniser hears in a recording that holds
    // sound: the lines of the recitation group served last, one after
    // another, the first again after the last, so a pupil who recites each
    // asked line in turn is heard right. "" when no recitation group was
    // served.
    QString heardLine();

    // The wrong-question book's entries of the exercises subscribed on that
    // account's hub (-1: as the file starts them), in hub order, as the
    // overview's <item> elements: one per exercise with wrong questions, one
    // per poem group with wrong questions for poem exercises.
    QString bookEntries(int account);
    // Whether the exercise of that id and sys is on that account's hub
    // (-1: as the file starts it).
    bool subscribes(int account, int id, int sys) const;

private:
    enum class Wrong { None, Open, Passed };

    struct Item
    {
        int topicId = 0;
        QString word;
        QString ciyu;
        QString pinyin;
        QStringList options; // option1 to option3, empty ones kept
        QString poem;        // what a poem group counts its poems by
        bool passed = false;
        Wrong wrong = Wrong::None;
    };

    // A group of the service or a custom list of the pupil.
    struct ItemList
    {
        int id = 0;
        QString name;
        int poetryFlag = 0; // poem groups only
        QList<Item> items;

        int passedCount() const;
        // Poems (each counted once), and those whose every item is passed.
        std::pair<int, int> poemCounts() const;  // passed, all
        std::pair<int, int> wrongCounts() const; // passed, all
    };

    struct Exercise
    {
        int id = 0;
        int sys = 0;
        int type = 0;
        QString name;
        QString description;
        int rate = 0;
        int badge = 0;
        QList<ItemList> groups;
        QList<ItemList> lists;

        // Groups first, then custom lists.
        QList<ItemList *> allLists();
        std::pair<int, int> wrongCounts() const; // passed, all
    };

    struct State
    {
        QList<Exercise> exercises; // in the order of the file
        QList<int> subscribed;     // indices into exercises, hub order
        QList<int> catalogue;
        int homophoneMode = 0; // ctongyin
        int wordsMode = 0;     // cciyu
    };

    struct Result
    {
        int topicId = 0;
        bool passed = false;
        int wrongCount = 0;
    };

    State &state(int account);

    StandInReply hub(const State &state) const;
    StandInReply removeExercise(State &state, const QDomElement &request);
    StandInReply subscribe(State &state, const QDomElement &request);
    StandInReply setMode(int &mode, const QDomElement &request, const QString &name);
    StandInReply detail(State &state, const QDomElement &request);
    StandInReply addList(State &state, const QDomElement &request);
    StandInReply listQuestions(State &state, const QDomElement &request);
    StandInReply deleteQuestion(State &state, const QDomElement &request);
    StandInReply addQuestions(State &state, const QDomElement &request);
    StandInReply deleteList(State &state, const QDomElement &request);
    StandInReply studyItems(State &state, const QDomElement &request);
    StandInReply wrongItems(State &state, const QDomElement &request);
    StandInReply uploadStudy(State &state, const QDomElement &request);
    StandInReply uploadWrong(State &state, const QDomElement &request);

    // The exercise named by the request's id and sys (and type, when given),
    // or null.
    static Exercise *exercise(State &state, const QDomElement &request, bool withType);
    // The group (firstletterid) or custom list (customid) a study request
    // names; exactly one of the two must be given.
    static ItemList *studyList(Exercise &exercise, const QDomElement &request);
    // The lists a wrong-question request covers: the poem group in
    // firstletterid when given, else all; nothing when that group is unknown.
    static std::optional<QList<ItemList *>> wrongScope(Exercise &exercise, const QDomElement &request);
    static std::optional<QList<Result>> readResults(const QDomElement &request);
    // Applies the results to the items of those lists; false, changing
    // nothing, when a result names an item they do not hold.
    static bool applyResults(const QList<ItemList *> &lists, const QList<Result> &results);
    static QString wrongItemSummary(const Exercise &exercise);

    bool m_loaded = false;
    QString m_date;
    State m_initial;
    QHash<int, State> m_states; // account -> its copy
    int m_nextListId = 1;
    int m_nextTopicId = 1;
    QStringList m_recitationLines;
    int m_heard = 0;
};
