#pragma once

#include "standin/DemoArithmetic.h"
#include "standin/DemoBook.h"
#include "standin/DemoClasses.h"
#include "standin/DemoDictation.h"
#include "standin/DemoExercises.h"
#include "standin/DemoPrintFiles.h"
#include "standin/DemoPrint.h"
#include "standin/DemoSearch.h"
#include "standin/DemoStatistics.h"
#include "standin/RecordedRequest.h"
#include "standin/StandInReply.h"
#include "standin/VoiceNoteEncoder.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <optional>

// The demo behaviour of the stand-in service on the road to a signed-in user:
// account sign-in, guest registration and registration with a chosen name,
// the user-name check, QQ and Weibo sign-in through pages of its own, the
// user record and its profile, grade and run-length updates, the change of a
// generated name and of a password, and, once the exercises file
// is loaded, each account's exercise road (DemoExercises), and its
// wrong-question book (DemoBook), and its personal area (DemoStatistics).
// Accounts come from
// the demo folder's accounts file; new accounts, updates, sessions and codes
// live in memory only.
//
// Sessions stay valid until the service goes away; a code of a sign-in page
// is taken by the first user.CG_GetSession that names it, right or wrong.
class DemoService
{
public:
    explicit DemoService(const QString &guestPassword);

    static QString accountsFile(); // "accounts.xml"
    static QString qqPagePath();   // "/qelvx_v2/auth/qq_login.php"
    static QString weiboPagePath();
    static QString landingPath();  // "/qelvx_v2/wap/login.php"

    // False, with a warning, when the file cannot be read or is not an
    // accounts file.
    bool loadAccounts(const QString &path);
    // False, with a warning, when the file cannot be read or is not an
    // exercises file (DemoExercises::exercisesFile()).
    bool loadExercises(const QString &path);
    // False, with a warning, when the file cannot be read or is not a
    // dictation file (DemoDictation::dictationFile()).
    bool loadDictation(const QString &path);
    // False, with a warning, when the file cannot be read or is not an
    // arithmetic file (DemoArithmetic::arithmeticFile()).
    bool loadArithmetic(const QString &path);
    // False, with a warning, when the file cannot be read or is not a book
    // file (DemoBook::bookFile()).
    bool loadBook(const QString &path);
    // False, with a warning, when the file cannot be read or is not a
    // classes file (DemoClasses::classesFile()).
    bool loadClasses(const QString &path);
    // False, with a warning, when the file cannot be read or is not a
    // statistics file (DemoStatistics::statisticsFile()).
    bool loadStatistics(const QString &path);
    // The base of the addresses on the content host that replies give.
    void setContentBase(const std::function<QString()> &base)
    {
        m_arithmetic.setContentBase(base);
        m_book.setContentBase(base);
        m_printFiles.setContentBase(base);
        m_print.setContentBase(base);
    }

    // The demo reply to an API request, or nothing when the demo has no
    // behaviour for it. Once the statistics are loaded, a drill upload taken
    // adds to the account's records, and its success, like those of the
    // personal area, carries the account's todaytime.
    std::optional<StandInReply> reply(const RecordedRequest &request);
    // The demo page at that path, or nothing.
    std::optional<StandInReply> page(const QString &path);
    // A GET of the printable-document endpoint (DemoPrintFiles::createPath()).
    StandInReply makePrintFile(const QUrlQuery &query);
    // Each account's printed documents.
    const DemoPrintFiles &printFiles() const { return m_printFiles; }
    // Keeps an uploaded question picture in the book (DemoBook::storeUpload).
    int storeUpload(const QByteArray &jpeg) { return m_book.storeUpload(jpeg); }
    // What the demo's speech recogniser hears (DemoExercises::heardLine()).
    QString heardLine() { return m_exercises.heardLine(); }
    // A voice note taken for a picture of the book: encoded to MP3, then
    // the picture's question serves it.
    void takeVoiceNote(qint64 imgId, const QByteArray &wav);
    VoiceNoteEncoder &voiceEncoder() { return m_voiceEncoder; }

private:
    enum SignIn { ByName = 0, ByQq = 1, ByWeibo = 2 }; // QQ and Weibo as the wire's type

    struct Account
    {
        QString uid;
        QString userName;
        QString password;
        QString openId;
        SignIn signIn = ByName;
        int firstLogin = 0;
        QStringList record; // values in the order of recordFields()
    };

    struct Code
    {
        int account = -1;
        SignIn signIn = ByQq;
    };

    static const QStringList &recordFields();

    std::optional<StandInReply> areaReply(const RecordedRequest &request);
    StandInReply login(const QString &userName, const QString &password);
    StandInReply registerGuest();
    StandInReply checkName(const QString &userName) const;
    StandInReply registerNamed(const QString &userName, const QString &password);
    // Writes the named record fields of the session's account; refused
    // without a valid session.
    StandInReply updateRecord(const QString &ssid, const QList<QPair<QString, QString>> &values);
    StandInReply updateGrade(const QList<QPair<QString, QString>> &fields);
    // The generated name and password replaced, once (passupd 1), by a
    // free name and a password.
    StandInReply changeUserName(const QString &ssid, const QString &userName, const QString &password);
    // Only with the account's current password as the old one.
    StandInReply changePassword(const QString &ssid, const QString &oldPassword, const QString &newPassword);
    // cntpertime into the record: a positive whole number.
    StandInReply updateRunLength(const QString &ssid, const QString &count);
    StandInReply openIdLogin(const QString &openId);
    StandInReply exchangeCode(const QString &code, const QString &type);
    StandInReply checkSession(const QString &session);
    StandInReply userRecord(const QString &ssid) const;
    StandInReply signInPage(SignIn signIn);
    StandInReply deletePrintFile(int account, const QString &id);

    // A refusal when the name is empty or taken (names compare as stored).
    std::optional<StandInReply> refuseName(const QString &userName) const;
    bool nameTaken(const QString &userName) const;
    // uid, a fresh ssid and firstlogin of that account.
    StandInReply signedIn(int account);
    QString newSession(int account);
    int addAccount(Account account);

    QString m_guestPassword;
    QStringList m_guestRecord;
    QList<Account> m_accounts;
    QHash<QString, int> m_sessions;     // ssid -> account
    QHash<QString, Code> m_codes;       // code of a sign-in page
    QHash<QString, int> m_openSessions; // session of user.CG_GetSession -> account
    DemoExercises m_exercises;
    DemoDictation m_dictation;
    DemoSearch m_search; // the item editors' searches
    DemoArithmetic m_arithmetic;
    DemoBook m_book;
    DemoClasses m_classes; // one class world for every account
    DemoStatistics m_statistics;
    VoiceNoteEncoder m_voiceEncoder;
    DemoPrintFiles m_printFiles;
    DemoPrint m_print{m_book, m_printFiles}; // the book's print pages and the documents' list
};
