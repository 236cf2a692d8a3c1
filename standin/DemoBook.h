#pragma once

#include "standin/BookPicture.h"
#include "standin/StandInReply.h"

#include <QByteArray>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo's wrong-question book: the photographed questions of four
// subjects with their pass flags, the include-passed switch and the redo
// orientation, per account; redo batches, result uploads and deletions move
// them. The overview's wrong-item exercises are the exercise road's (the
// caller hands them in), so they follow its drill uploads.
//
// Each question's picture is drawn by the service (BookPicture) and served
// under picturePath(); its voice note, made at build time by espeak-ng and
// lame into the voice folder and named by the MD5 of its text, under
// voicePath(). A question whose voice note was not built has none.
//
// Without a valid session the overview answers the book as the file starts
// it; everything else is refused.
class DemoBook
{
public:
    static QString bookFile();     // "book.xml"
    static QString picturePath();  // "/wk/topic/", then "<topicid>.jpg"
    static QString voicePath();    // "/wk/voice/", then "<md5 of the text>.mp3"
    static QString defaultVoiceDir(); // QUELVA_BOOK_VOICE_DIR
    static bool handles(const QString &tag);
    // The file name of a voice note of that text.
    static QString voiceName(const QString &text);

    // A book file is small; a larger one is refused unread.
    static constexpr qint64 MaxFileBytes = 256 * 1024;
    static constexpr int MaxQuestions = 400;
    static constexpr int MaxUploadItems = 2000;

    // False, with a warning, when the file cannot be read, is too large or
    // is not a well-formed book file.
    bool load(const QString &path);
    // The same from the file's bytes; path names it in warnings.
    bool read(const QByteArray &bytes, const QString &path);
    bool isLoaded() const { return m_loaded; }

    void setContentBase(std::function<QString()> base) { m_contentBase = std::move(base); }
    void setVoiceDir(const QString &dir) { m_voiceDir = dir; }

    // The reply to a request of a tag handles() accepts; account is the index
    // of the session's account, -1 without a valid session. exerciseItems
    // are the overview's <item> elements of wrong-item exercises.
    StandInReply reply(const QString &tag, const QString &requestXml, int account, const QString &exerciseItems);
    // A picture or voice note of the book at that path, or nothing.
    std::optional<StandInReply> content(const QString &path) const;

    // Uploaded question pictures, served under uploadPath() + "<imgid>.jpg".
    static QString uploadPath(); // "/wk/upload/"
    static constexpr int MaxUploads = 2000;
    // Keeps an uploaded picture when it decodes; gives its picture id, or 0
    // for one that does not decode or when the store is full.
    int storeUpload(const QByteArray &jpeg);
    // Undealt questions: uploaded pictures waiting for registration.
    struct Undealt
    {
        int topicId = 0;
        int imgId = 0;
        QString imgdeal; // the white-out strokes as sent
    };
    // The registration of undealt questions (user.CT_UpdateTopics) makes
    // them questions of the book, with their uploaded picture and strokes.
    static constexpr int MaxRegisterItems = 2000;
    // Adds one for a stored picture and raises the undealt count; gives its
    // topic id.
    int addUndealt(int account, int imgId, const QString &imgdeal);
    QList<Undealt> undealtQuestions(int account);
    // A picture's voice note as MP3, served under uploadPath() + "<imgid>.mp3"
    // and given as mp3path of the question registered with that picture; a
    // later note replaces it.
    void storeVoiceNote(int imgId, const QByteArray &mp3);

    // A question of the account's own book, for a printed page.
    struct Printable
    {
        int course = 0;
        QString date; // as the print pages give it
        QByteArray jpeg;
    };
    // Nothing when the account's book has no such question (another's, or
    // deleted), or its picture cannot be drawn here.
    std::optional<Printable> printable(int account, int topicId);

    // A registered question as the print pages give it. The dates are the
    // demo's: each subject's questions of the file spread, in file order,
    // over a year end, from FirstPrintDate to LastPrintDate.
    struct PrintQuestion
    {
        int topicId = 0;
        int course = 0;
        QString date; // "yyyy-MM-dd"
    };
    static constexpr int FirstPrintDate[3] = {2025, 12, 20};
    static constexpr int LastPrintDate[3] = {2026, 1, 5};
    // The account's questions of that subject, in the order of the book;
    // none without a session.
    QList<PrintQuestion> printQuestions(int account, int course);

private:
    struct Question
    {
        BookPicture::Question picture;
        int answer = -1; // the right option or button; -1 for free answers
        bool passed = false;
        QString explain;
        QString voice; // the voice note's text; "" for none
        // A registered upload: its picture under uploadPath() and its
        // strokes as sent, in place of the drawn picture and its strokes.
        int imgId = 0;
        QString imgdeal;
    };

    struct State
    {
        QList<Question> questions; // in the order of the file
        int screen = 0;
        int getpass = 0;
        int undealt = 0;
        QList<Undealt> undealtList;
    };

    State &state(int account);
    StandInReply overview(const State &state, const QString &exerciseItems) const;
    StandInReply batch(const State &state, const QDomElement &request) const;
    StandInReply upload(State &state, const QDomElement &request);
    StandInReply remove(State &state, const QDomElement &request);
    StandInReply undealt(const State &state) const;
    StandInReply registerTopics(State &state, const QDomElement &request);
    // The file's undealt questions, whose pictures are drawn like the book's.
    bool readUndealt(const QDomElement &root, State &initial, QString &why);
    std::optional<QByteArray> uploadedPicture(int imgId) const;
    static StandInReply setFlag(int &flag, const QDomElement &request, const QString &name);
    QString address(const QString &path) const;
    // The voice note's address, "" when it was not built.
    QString voiceAddress(const Question &question) const;

    bool m_loaded = false;
    State m_initial;
    QHash<int, State> m_states; // account -> its copy
    std::function<QString()> m_contentBase;
    QString m_voiceDir = defaultVoiceDir();
    mutable QHash<int, QByteArray> m_pictures; // topic id -> JPEG, drawn once
    QHash<int, QByteArray> m_uploads;          // picture id -> JPEG as uploaded
    int m_nextUploadId = 9001;
    int m_nextTopicId = 70001;
    QHash<int, BookPicture::Question> m_drawnUploads; // picture id -> the file's undealt question
    mutable QHash<int, QByteArray> m_drawnUploadJpegs; // drawn once
    QHash<int, QByteArray> m_voiceNotes;               // picture id -> MP3
};
