#pragma once

#include "standin/PinyinTable.h"
#include "standin/StandInReply.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// The demo's dictation area: the study list of the chosen book, the book
// chooser, the mode switch, the open section, the wrong-word book's and the
// practice screen's settings, the unit reset, custom word lists made and
// deleted, a lesson's or custom list's words, the counts the client repairs,
// the wrong-word book of a book, words deleted from a list or the book, class
// words taken over into a lesson, words registered in the book and the
// results of a run over a lesson or custom list (pass states, records, the
// missed words put into the book, both counts), the batches of a wrong-word
// book run and of a unit review and the results of both. The books
// come from the demo folder's dictation file. Each account works on a copy of
// its own, made at its first request and kept in memory only.
//
// The service keeps the counts of both modes of each lesson, custom list and
// wrong-word book as stored: counted from the words at the start, then as the
// client sends them (a reset, a repair, a deletion, a take-over). A mode
// switch answers the stored counts of the new mode.
//
// The word search answers every character's readings from the pinyin
// table; typed words added to a lesson or custom list are stored with the
// counts sent.
//
// Every request but the word search needs the session of an account in uid.
class DemoDictation
{
public:
    static QString dictationFile(); // "dictation.xml"
    static bool handles(const QString &tag);

    // False, with a warning, when the file cannot be read or is not a
    // well-formed dictation file.
    bool load(const QString &path);
    bool isLoaded() const { return m_loaded; }

    // The reply to a request of a tag handles() accepts; account is the index
    // of the session's account, -1 without a valid session, and accountName
    // its user name or open id, which picks its starting book.
    StandInReply reply(const QString &tag, const QString &requestXml, int account, const QString &accountName);

private:
    struct Item
    {
        int topicId = 0;
        int sys = 0;
        QString word;
        QString ciyu;
        QString pinyin;
        bool passed = false;
        QString record; // cyrecord as sent
    };

    struct ClassWord
    {
        int topicId = 0;
        QString word;
        QString ciyu;
        QString pinyin;
    };

    // Pass count and total of one mode.
    struct Counts
    {
        int passed = 0;
        int total = 0;
    };

    // A lesson or a custom list, with its stored counts per mode.
    struct WordList
    {
        int id = 0;
        QString name;
        QList<Item> items;
        QList<QList<ClassWord>> classes; // lessons only
        std::array<Counts, 2> stored;    // character mode, phrase mode

        const Counts &counts(int mode) const { return stored[mode == 2 ? 1 : 0]; }
    };

    // The lesson (firstletterid) or the custom list (customid) a request
    // names; it names exactly one of them.
    struct ListRef
    {
        bool custom = false;
        int id = 0;
    };

    struct Unit
    {
        int id = 0;
        QString name;
        QList<WordList> lessons;

        Counts counts(int mode) const;
    };

    struct Book
    {
        int id = 0;
        int sys = 0;
        int cls = 0;
        QString name;
        int mode = 1;  // lxnr
        int open = 0;
        QList<Unit> units;
        QList<WordList> lists; // newest first
        QList<Item> wrong;
        std::array<Counts, 2> wrongStored; // as WordList::stored

        const Counts &wrongCounts(int mode) const { return wrongStored[mode == 2 ? 1 : 0]; }

        WordList *lesson(int id);
        WordList *list(int id);
        WordList *wordList(const ListRef &ref) { return ref.custom ? list(ref.id) : lesson(ref.id); }
    };

    struct State
    {
        QList<Book> books; // in the order of the file
        int chosen = -1;   // index into books
        int showPassed = 0; // getpass
        int playSound = 1;  // svoice
        int showPinyin = 1; // spinyin
    };

    State &state(int account, const QString &accountName);

    StandInReply studyList(const State &state) const;
    StandInReply chooseBook(State &state, const QDomElement &request);
    StandInReply setMode(State &state, const QDomElement &request);
    StandInReply setOpen(State &state, const QDomElement &request);
    StandInReply setShowPassed(State &state, const QDomElement &request);
    StandInReply setVoice(State &state, const QDomElement &request);
    StandInReply resetUnit(State &state, const QDomElement &request);
    StandInReply addList(State &state, const QDomElement &request);
    StandInReply deleteList(State &state, const QDomElement &request);
    StandInReply words(State &state, const QDomElement &request);
    StandInReply storeCounts(State &state, const QDomElement &request);
    StandInReply wrongWords(State &state, const QDomElement &request);
    StandInReply deleteListWords(State &state, const QDomElement &request);
    StandInReply deleteWrongWords(State &state, const QDomElement &request);
    StandInReply addClassWords(State &state, const QDomElement &request);
    StandInReply addWrongWords(State &state, const QDomElement &request);
    StandInReply addWords(State &state, const QDomElement &request);
    StandInReply searchWords(const QDomElement &request) const;
    StandInReply uploadRun(State &state, const QDomElement &request);
    StandInReply wrongBatch(State &state, const QDomElement &request);
    StandInReply uploadWrongRun(State &state, const QDomElement &request);
    StandInReply reviewBatch(State &state, const QDomElement &request);
    StandInReply uploadReview(State &state, const QDomElement &request);

    // One item as a reply's <item>, as a lesson's words and the wrong-word
    // book give it.
    static QString itemElement(const Item &item);

    // The counts of one mode over those items, by the client's counting rule.
    static Counts countItems(const QList<Item> &items, int mode);
    // The counters of a book in that mode, as the study list and the mode
    // switch give them.
    static QString counters(const Book &book, int mode, bool withNames);
    // The book of the request's id (and sys, when asked for), or null.
    static Book *book(State &state, const QDomElement &request, bool withSys);
    // The lesson or list the request names; none when it names both, neither
    // or a bad id.
    static std::optional<ListRef> listRef(const QDomElement &request);
    // The refusal when the book has no such lesson or list.
    static StandInReply noWordList(const ListRef &ref);

    bool m_loaded = false;
    PinyinTable m_pinyin;
    State m_initial;
    QHash<QString, int> m_startBooks; // account name -> book index, -1 none
    QHash<int, State> m_states;       // account -> its copy
    int m_nextListId = 1;
    int m_nextTopicId = 1; // for words added to a lesson or the book
};
