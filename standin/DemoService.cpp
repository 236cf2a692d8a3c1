/*
 * Answers the client's requests from accounts and loaded data sets held in memory. reply() has
 * areaReply() choose a handler by tag and then adds study time to certain successful answers,
 * while page() serves paths instead of tags. Signing in ends in newSession(), whose token comes
 * back in the uid field of tagged requests and leads through m_sessions to an index into
 * m_accounts. Accounts are appended, or replaced as a whole together with the session and code
 * maps, so a stored index stays valid. Web sign-in goes from signInPage() to exchangeCode(), which
 * spends the page's code, and then to checkSession().
 */
#include "standin/DemoService.h"

#include "standin/DemoCapture.h"
#include "standin/DemoFields.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using DemoFields::element;

// The first field of that name wins. A missing field gives a null string, which compares equal to
// "", so callers cannot tell a field left out from one sent empty.
QString field(const QList<QPair<QString, QString>> &fields, const QString &name)
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

// Decides the default of a field that readRecord() does not find: text fields become empty, all
// others "0". A new text field in recordFields() has to be named here too.
bool isTextField(const QString &name)
{
    static const QStringList texts = {QStringLiteral("nickname"), QStringLiteral("tel"), QStringLiteral("email"),
                                      QStringLiteral("birthday")};
    return texts.contains(name);
}

// Missing fields read as the client would read them: "" and 0.
QStringList readRecord(const QDomElement &parent, const QStringList &names)
{
    // The result has exactly one entry per name, in the order of names. A null parent has no
    // children, so it yields a full record of defaults; the constructor and a missing guest
    // element rely on that.
    QStringList record;
    for (const QString &name : names) {
        const QDomElement child = parent.firstChildElement(name);
        // Only an absent element gets the default. One that is present but empty stays "", even
        // for a number field.
        if (!child.isNull())
            record << child.text();
        else
            record << (isTextField(name) ? QString() : QStringLiteral("0"));
    }
    return record;
}

// Random hex text of that many 32-bit words, drawn again while taken.
template<typename Taken>
QString freshToken(int words, Taken taken)
{
    // The length is eight digits per word: three words make 24 characters, four make 32. The test
    // for taken tokens keeps a new token from replacing a live entry in the caller's map.
    QString token;
    do {
        token.clear();
        // Padding with zeros to eight digits keeps the length fixed: 255 becomes "000000ff".
        for (int i = 0; i < words; ++i)
            token += QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (taken(token));
    return token;
}

// Escapes the title but puts the body in as it stands, so the caller must escape whatever text it
// places in the body.
StandInReply html(const QString &title, const QString &body)
{
    static const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>%1</title><style>"
        "body{margin:0;padding:24px 16px;font-family:sans-serif;text-align:center;background:#f4f6f8;color:#333}"
        "h1{font-size:22px;margin:24px 0 12px}p{font-size:16px;margin:8px 0 24px}"
        "a.button{display:block;margin:0 auto;max-width:320px;padding:14px 0;border-radius:8px;"
        "background:#2d8cf0;color:#fff;font-size:18px;text-decoration:none}"
        "</style></head><body>%2</body></html>\n");
    // Both values go in with one arg() call. In two calls, a "%2" inside the title would be taken
    // for the body's place.
    return StandInReply::raw(page.arg(title.toHtmlEscaped(), body).toUtf8(),
                             QByteArrayLiteral("text/html; charset=utf-8"));
}

} // namespace

// Until accounts are loaded, new guests start from a record of defaults. Its passupd is "0", so
// changeUserName() refuses to rename them.
DemoService::DemoService(const QString &guestPassword)
    : m_guestPassword(guestPassword), m_guestRecord(readRecord(QDomElement(), recordFields()))
{
}

QString DemoService::accountsFile()
{
    return QStringLiteral("accounts.xml");
}

QString DemoService::qqPagePath()
{
    return QStringLiteral("/qelvx_v2/auth/qq_login.php");
}

QString DemoService::weiboPagePath()
{
    return QStringLiteral("/qelvx_v2/auth/wb_login.php");
}

QString DemoService::landingPath()
{
    return QStringLiteral("/qelvx_v2/wap/login.php");
}

// The order is the layout of every account's record: values are found by indexOf() in this list,
// and userRecord() pairs names and values by position. A name written elsewhere has to match one
// here exactly.
const QStringList &DemoService::recordFields()
{
    static const QStringList names = {
        QStringLiteral("nickname"), QStringLiteral("sex"),        QStringLiteral("age"),
        QStringLiteral("tel"),      QStringLiteral("email"),      QStringLiteral("birthday"),
        QStringLiteral("nianji"),   QStringLiteral("updown"),     QStringLiteral("todaytime"),
        QStringLiteral("cntpertime"), QStringLiteral("passupd"),  QStringLiteral("prompt"),
    };
    return names;
}

// Replaces all accounts, or none: each failure returns before a member is touched, so the accounts
// and sessions from before stay usable.
bool DemoService::loadAccounts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("demo accounts %1 cannot be read").arg(path);
        return false;
    }
    QDomDocument document;
    QString error;
    if (!document.setContent(&file, &error)) {
        qWarning().noquote() << QStringLiteral("demo accounts %1 are not XML: %2").arg(path, error);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("accounts")) {
        qWarning().noquote() << QStringLiteral("demo accounts %1 have no <accounts> root").arg(path);
        return false;
    }

    // Collected locally first, because an unknown via in a later account must still be able to
    // call off the whole load.
    QList<Account> accounts;
    for (QDomElement node = root.firstChildElement(QStringLiteral("account")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("account"))) {
        Account account;
        // An absent attribute reads as an empty string, and a missing or non-numeric firstlogin
        // becomes 0. The empty names and open ids that result are never matched by login() or
        // openIdLogin().
        account.userName = node.attribute(QStringLiteral("username"));
        account.password = node.attribute(QStringLiteral("password"));
        account.openId = node.attribute(QStringLiteral("openid"));
        account.firstLogin = node.attribute(QStringLiteral("firstlogin")).toInt();
        // Without via the account keeps the initial signIn of Account; any other unknown value
        // fails the load.
        const QString via = node.attribute(QStringLiteral("via"));
        if (via == QLatin1String("qq")) {
            account.signIn = ByQq;
        } else if (via == QLatin1String("weibo")) {
            account.signIn = ByWeibo;
        } else if (!via.isEmpty()) {
            qWarning().noquote() << QStringLiteral("demo accounts %1: unknown via \"%2\"").arg(path, via);
            return false;
        }
        account.record = readRecord(node, recordFields());
        accounts << account;
    }

    // A file without a guest element resets the guest record to the defaults instead of keeping
    // the one from an earlier load.
    m_guestRecord = readRecord(root.firstChildElement(QStringLiteral("guest")), recordFields());
    m_accounts.clear();
    // Sessions, codes and open sessions hold indexes into the old list. Left in place, they would
    // point at other accounts or past the end of the new one.
    m_sessions.clear();
    m_codes.clear();
    m_openSessions.clear();
    // Added after the list is cleared, so the uids start at 10001 again and follow the order of
    // the file.
    for (Account &account : accounts)
        addAccount(std::move(account));
    return true;
}

// As long as the exercises are not loaded, areaReply() does not give them their tags, the book
// gets no drill entries and the statistics see no subscriptions.
bool DemoService::loadExercises(const QString &path)
{
    return m_exercises.load(path);
}

bool DemoService::loadDictation(const QString &path)
{
    return m_dictation.load(path);
}

bool DemoService::loadArithmetic(const QString &path)
{
    return m_arithmetic.load(path);
}

// The book is also the condition for captures, print requests and makePrintFile(), not just for
// its own tags.
bool DemoService::loadBook(const QString &path)
{
    return m_book.load(path);
}

bool DemoService::loadClasses(const QString &path)
{
    return m_classes.load(path);
}

bool DemoService::loadStatistics(const QString &path)
{
    return m_statistics.load(path);
}

// Wraps areaReply(): the handler's answer is passed on unchanged unless it is an immediate XML
// success for a known session and the statistics are loaded.
std::optional<StandInReply> DemoService::reply(const RecordedRequest &request)
{
    std::optional<StandInReply> answer = areaReply(request);
    // The default has to be -1, since 0 is the index of the first account. Sign-in requests carry
    // no session yet and so leave by the next test.
    const int account = m_sessions.value(field(request.fields, QStringLiteral("uid")), -1);
    // Serves both as the test for success and as the place to insert: the answer must begin with
    // exactly this text for the cut by its length to be right.
    const QString succeeded = QStringLiteral("<root><success>1</success>");
    // The answer is rebuilt further down from its text alone, so one with a delay or of another
    // kind is returned as it is.
    if (!answer || account < 0 || !m_statistics.isLoaded() || answer->kind() != StandInReply::Kind::Xml
        || answer->delayMs() != 0 || !answer->replyXml().startsWith(succeeded))
        return answer;
    const int userId = m_accounts.at(account).uid.toInt();
    // Counted only now that the handler has accepted the upload; a refused one adds nothing. It
    // also comes before todayTime() is read, so the answer already includes this run.
    const bool counted = DemoStatistics::counts(request.tag);
    if (counted)
        m_statistics.addUpload(request.tag, request.rawXml, userId);
    // The client keeps today's study time from every reply that carries it:
    // the runs that add to it and the personal area's own replies say it.
    if (!(counted || DemoStatistics::handles(request.tag)) || answer->replyXml().contains(QLatin1String("<todaytime>")))
        return answer;
    // The time goes directly behind the success element, and the rest of the handler's answer
    // follows unchanged.
    return StandInReply::xml(succeeded + element(QStringLiteral("todaytime"), m_statistics.todayTime(userId))
                             + answer->replyXml().mid(succeeded.size()));
}

// The first matching test answers, so the order counts where two areas could claim one tag. Tags
// of an area that is not loaded fall through to the later tests and may end in nullopt. Handlers
// get the account's index, or -1 for an unknown session, and must deal with that themselves.
std::optional<StandInReply> DemoService::areaReply(const RecordedRequest &request)
{
    const QString &tag = request.tag;
    const QList<QPair<QString, QString>> &fields = request.fields;
    // The item editors' searches carry no session.
    if (DemoSearch::handles(tag))
        return m_search.reply(tag, fields);
    if (tag == QLatin1String("user.CT_DelPrintDoc"))
        return deletePrintFile(m_sessions.value(field(fields, QStringLiteral("uid")), -1), field(fields, QStringLiteral("id")));
    if (m_book.isLoaded() && tag == DemoCapture::undealTag())
        return DemoCapture::undeal(m_book, request.rawXml, m_sessions.value(field(fields, QStringLiteral("uid")), -1));
    if (m_book.isLoaded() && DemoPrint::handles(tag))
        return m_print.reply(tag, request.rawXml, m_sessions.value(field(fields, QStringLiteral("uid")), -1));
    if (m_book.isLoaded() && DemoBook::handles(tag)) {
        // Uploads hold nested items; the exercises give the book its drill entries.
        const int account = m_sessions.value(field(fields, QStringLiteral("uid")), -1);
        // Without loaded exercises the book gets an empty string here and still answers.
        const QString entries = m_exercises.isLoaded() ? m_exercises.bookEntries(account) : QString();
        return m_book.reply(tag, request.rawXml, account, entries);
    }
    if (m_exercises.isLoaded() && DemoExercises::handles(tag)) {
        // Uploads hold nested records, so the exercises read the request text.
        return m_exercises.reply(tag, request.rawXml, m_sessions.value(field(fields, QStringLiteral("uid")), -1));
    }
    if (m_dictation.isLoaded() && DemoDictation::handles(tag)) {
        // Resets hold nested groups, so the dictation reads the request text.
        const int account = m_sessions.value(field(fields, QStringLiteral("uid")), -1);
        // Accounts of QQ and Weibo have no name but their open id.
        const Account *owner = account >= 0 ? &m_accounts.at(account) : nullptr;
        // No session gives an empty name. Otherwise the user name is taken, and the open id only
        // where that is empty.
        const QString name = !owner ? QString() : owner->userName.isEmpty() ? owner->openId : owner->userName;
        return m_dictation.reply(tag, request.rawXml, account, name);
    }
    if (m_statistics.isLoaded() && DemoStatistics::handles(tag)) {
        const int account = m_sessions.value(field(fields, QStringLiteral("uid")), -1);
        // Lets the statistics ask about subscriptions without knowing the exercises. While those
        // are not loaded, the answer is false for everything.
        const auto subscribed = [this, account](int id, int sys) {
            return m_exercises.isLoaded() && m_exercises.subscribes(account, id, sys);
        };
        // Statistics and classes know users by uid, not by index. 0 stands for no session and
        // cannot be a real user, since addAccount() starts at 10001.
        return m_statistics.reply(tag, fields, account >= 0 ? m_accounts.at(account).uid.toInt() : 0,
                                  subscribed);
    }
    if (m_classes.isLoaded() && DemoClasses::handles(tag)) {
        const int account = m_sessions.value(field(fields, QStringLiteral("uid")), -1);
        return m_classes.reply(tag, fields, account >= 0 ? m_accounts.at(account).uid.toInt() : 0);
    }
    if (m_arithmetic.isLoaded() && DemoArithmetic::handles(tag)) {
        // A match played to the end is offered to the others under the
        // account's name.
        const int account = m_sessions.value(field(fields, QStringLiteral("uid")), -1);
        // Stays as constructed when the session is unknown; the -1 passed along with it tells the
        // arithmetic so.
        DemoArithmetic::Player player;
        if (account >= 0) {
            const Account &owner = m_accounts.at(account);
            player.uid = owner.uid;
            player.sex = owner.record.value(recordFields().indexOf(u"sex")).toInt();
            player.nickname = owner.record.value(recordFields().indexOf(u"nickname"));
        }
        return m_arithmetic.reply(tag, request.rawXml, account, player);
    }
    if (tag == QLatin1String("user.PCLogin"))
        return login(field(fields, QStringLiteral("username")), field(fields, QStringLiteral("password")));
    // Only autoreg "1" and "0" are registrations. With any other value, or none, the request runs
    // through to nullopt.
    if (tag == QLatin1String("user.PCReg") && field(fields, QStringLiteral("autoreg")) == QLatin1String("1"))
        return registerGuest();
    if (tag == QLatin1String("user.PCReg") && field(fields, QStringLiteral("autoreg")) == QLatin1String("0"))
        return registerNamed(field(fields, QStringLiteral("username")), field(fields, QStringLiteral("password")));
    if (tag == QLatin1String("user.PCUNAMECK"))
        return checkName(field(fields, QStringLiteral("username")));
    if (tag == QLatin1String("user.PCUpdUinfo")) {
        // All five values are written each time, so a field the request leaves out is stored as
        // empty text, not kept.
        QList<QPair<QString, QString>> values;
        for (const char *name : {"nickname", "age", "tel", "birthday", "email"})
            values.append({QLatin1String(name), field(fields, QLatin1String(name))});
        return updateRecord(field(fields, QStringLiteral("uid")), values);
    }
    if (tag == QLatin1String("user.PCEditSex"))
        return updateRecord(field(fields, QStringLiteral("uid")),
                            {{QStringLiteral("sex"), field(fields, QStringLiteral("sex"))}});
    if (tag == QLatin1String("user.ST_UpdNianji"))
        return updateGrade(fields);
    if (tag == QLatin1String("user.User_UpdUname"))
        return changeUserName(field(fields, QStringLiteral("uid")), field(fields, QStringLiteral("username")),
                              field(fields, QStringLiteral("password")));
    if (tag == QLatin1String("user.PCUpdPsd"))
        return changePassword(field(fields, QStringLiteral("uid")), field(fields, QStringLiteral("password_old")),
                              field(fields, QStringLiteral("password_new")));
    if (tag == QLatin1String("user.DX_UpdCntpertime"))
        return updateRunLength(field(fields, QStringLiteral("uid")), field(fields, QStringLiteral("cntpertime")));
    if (tag == QLatin1String("user.CG_Openidck"))
        return openIdLogin(field(fields, QStringLiteral("openid")));
    if (tag == QLatin1String("user.CG_GetSession"))
        return exchangeCode(field(fields, QStringLiteral("code")), field(fields, QStringLiteral("type")));
    // This field carries the open session handed out by exchangeCode(), which is looked up in
    // m_openSessions and not in m_sessions.
    if (tag == QLatin1String("user.CG_SessionCk"))
        return checkSession(field(fields, QStringLiteral("qelvxssid")));
    if (tag == QLatin1String("user.GetUInfo"))
        return userRecord(field(fields, QStringLiteral("uid")));
    return std::nullopt;
}

// Turns a recorded WAV into MP3 and files it in the book under the image's id.
void DemoService::takeVoiceNote(qint64 imgId, const QByteArray &wav)
{
    // The book takes an int, so ids outside 1 to 2147483647 are dropped before any encoding.
    // Without this the cast could turn a large id into that of another image.
    if (imgId <= 0 || imgId > std::numeric_limits<int>::max())
        return;
    // The id is captured by value, as the callback may not rely on this call's locals; it does use
    // the service itself, which therefore has to exist when the callback runs.
    m_voiceEncoder.encode(wav, [this, imgId](const QByteArray &mp3) { m_book.storeVoiceNote(int(imgId), mp3); });
}

// The content stores are asked first, each returning nullopt for a path it does not have. Unlike
// those lookups, showing a sign-in page changes state: it issues a new code.
std::optional<StandInReply> DemoService::page(const QString &path)
{
    if (std::optional<StandInReply> content = m_book.content(path))
        return content;
    if (std::optional<StandInReply> document = m_printFiles.content(path))
        return document;
    if (std::optional<StandInReply> thumbnail = m_print.content(path))
        return thumbnail;
    if (path == qqPagePath())
        return signInPage(ByQq);
    if (path == weiboPagePath())
        return signInPage(ByWeibo);
    if (path == landingPath())
        return html(QStringLiteral("登录成功"), QStringLiteral("<h1>登录成功</h1><p>正在返回应用...</p>"));
    return std::nullopt;
}

StandInReply DemoService::login(const QString &userName, const QString &password)
{
    // Accounts of QQ and Weibo have no name; an empty name matches none.
    for (int i = 0; i < m_accounts.size() && !userName.isEmpty(); ++i) {
        if (m_accounts.at(i).userName == userName && m_accounts.at(i).password == password)
            return signedIn(i);
    }
    // An unknown name and a wrong password get the same answer.
    return StandInReply::refused(QStringLiteral("用户名或密码错误"));
}

// Makes up a name, stores the account and opens a session at once. The answer carries the
// generated name, which the client cannot know otherwise, in place of the firstlogin that
// signedIn() sends.
StandInReply DemoService::registerGuest()
{
    QString name;
    do {
        // The upper bound is exclusive, so the number runs from 100000 to 999999 and always has
        // six digits.
        name = QStringLiteral("qelvx%1").arg(QRandomGenerator::global()->bounded(100000, 1000000));
    } while (nameTaken(name));

    Account account;
    account.userName = name;
    account.password = m_guestPassword;
    account.firstLogin = 1;
    // A copy: later changes to this account leave the record for the next guests as it was.
    account.record = m_guestRecord;
    const int index = addAccount(std::move(account));
    return StandInReply::success(element(QStringLiteral("uid"), m_accounts.at(index).uid)
                                 + element(QStringLiteral("ssid"), newSession(index))
                                 + element(QStringLiteral("username"), name));
}

// Only a look: the name is not reserved, which is why registerNamed() and changeUserName() check
// it again.
StandInReply DemoService::checkName(const QString &userName) const
{
    return refuseName(userName).value_or(StandInReply::success());
}

StandInReply DemoService::registerNamed(const QString &userName, const QString &password)
{
    if (const auto refusal = refuseName(userName))
        return *refusal;
    if (password.isEmpty())
        return StandInReply::refused(QStringLiteral("密码不能为空"));

    // Nothing is stored before both name and password have passed, so a refused registration
    // leaves no account behind.
    Account account;
    account.userName = userName;
    account.password = password;
    account.firstLogin = 1;
    account.record = m_guestRecord;
    // A chosen name is no generated one: nothing to change or advise.
    account.record[recordFields().indexOf(u"passupd")] = QStringLiteral("0");
    account.record[recordFields().indexOf(u"prompt")] = QStringLiteral("0");
    return signedIn(addAccount(std::move(account)));
}

// Stores the values as they come; checking them is up to the caller. Each name must be in
// recordFields(), because an unknown one gives index -1, which is no valid place in the record.
StandInReply DemoService::updateRecord(const QString &ssid, const QList<QPair<QString, QString>> &values)
{
    const auto found = m_sessions.constFind(ssid);
    if (found == m_sessions.cend())
        return StandInReply::refused(QStringLiteral("请重新登录"));
    QStringList &record = m_accounts[*found].record;
    for (const auto &[name, value] : values)
        record[recordFields().indexOf(name)] = value;
    return StandInReply::success();
}

// Saves grade and term half through updateRecord() and returns its answer, which is the refusal
// when the session is unknown.
StandInReply DemoService::updateGrade(const QList<QPair<QString, QString>> &fields)
{
    const QString ssid = field(fields, QStringLiteral("uid"));
    const StandInReply reply = updateRecord(ssid, {{QStringLiteral("nianji"), field(fields, QStringLiteral("nianji"))},
                                                   {QStringLiteral("updown"), field(fields, QStringLiteral("updown"))}});
    // The first-login form has been filled in: later sign-ins go straight home.
    if (m_sessions.contains(ssid) && field(fields, QStringLiteral("firstlogin")) == QLatin1String("1"))
        m_accounts[m_sessions.value(ssid)].firstLogin = 0;
    return reply;
}

// All checks come before the first change, so a refusal leaves name, password and flags as they
// were. Open sessions go on working, as they refer to the account by index and not by name.
StandInReply DemoService::changeUserName(const QString &ssid, const QString &userName, const QString &password)
{
    const auto found = m_sessions.constFind(ssid);
    if (found == m_sessions.cend())
        return StandInReply::refused(QStringLiteral("请重新登录"));
    Account &account = m_accounts[*found];
    // With passupd "1" the first change succeeds and sets it to "0", so a second one is refused.
    const qsizetype canChange = recordFields().indexOf(u"passupd");
    // A generated name may be replaced once.
    if (account.record.at(canChange) != QLatin1String("1"))
        return StandInReply::refused(QStringLiteral("用户名不能修改"));
    // The account's own present name counts as taken too, so it cannot be chosen again.
    if (const auto refusal = refuseName(userName))
        return *refusal;
    if (password.isEmpty())
        return StandInReply::refused(QStringLiteral("密码不能为空"));
    account.userName = userName;
    account.password = password;
    // The name is a chosen one now: nothing left to change or to advise.
    account.record[canChange] = QStringLiteral("0");
    account.record[recordFields().indexOf(u"prompt")] = QStringLiteral("0");
    return StandInReply::success();
}

// The old password is tested before the new one, so a wrong old password is what gets reported
// when both are at fault. Sessions already open stay open.
StandInReply DemoService::changePassword(const QString &ssid, const QString &oldPassword, const QString &newPassword)
{
    const auto found = m_sessions.constFind(ssid);
    if (found == m_sessions.cend())
        return StandInReply::refused(QStringLiteral("请重新登录"));
    Account &account = m_accounts[*found];
    if (account.password != oldPassword)
        return StandInReply::refused(QStringLiteral("原密码错误"));
    if (newPassword.isEmpty())
        return StandInReply::refused(QStringLiteral("密码不能为空"));
    account.password = newPassword;
    return StandInReply::success();
}

StandInReply DemoService::updateRunLength(const QString &ssid, const QString &count)
{
    // Tested here although updateRecord() does it again: a lost session is then reported as such
    // even if the count is bad as well.
    if (!m_sessions.contains(ssid))
        return StandInReply::refused(QStringLiteral("请重新登录"));
    // The record keeps a number the runs can read back.
    const std::optional<int> number = DemoFields::strictNumber(count);
    if (!number || *number <= 0)
        return DemoFields::badValue();
    // Written from the parsed number, not from the text that was sent.
    return updateRecord(ssid, {{QStringLiteral("cntpertime"), QString::number(*number)}});
}

// The first account with this open id is signed in. An empty id ends the loop before its first
// pass, or it would match an account that has none.
StandInReply DemoService::openIdLogin(const QString &openId)
{
    for (int i = 0; i < m_accounts.size() && !openId.isEmpty(); ++i) {
        if (m_accounts.at(i).openId == openId)
            return signedIn(i);
    }
    return StandInReply::refused(QStringLiteral("账号未绑定"));
}

// Trades the code from the sign-in page for an open session and the account's open id. It does not
// sign in yet: that takes checkSession() or openIdLogin().
StandInReply DemoService::exchangeCode(const QString &code, const QString &type)
{
    const auto found = m_codes.constFind(code);
    if (found == m_codes.cend())
        return StandInReply::refused(QStringLiteral("授权码无效"));
    // Copied because erasing the entry ends the life of what the iterator points to.
    const Code issued = *found;
    // Removed before the type is compared, so a code is spent even when it comes with the wrong
    // type.
    m_codes.erase(found);
    if (type != QString::number(issued.signIn))
        return StandInReply::refused(QStringLiteral("授权码无效"));

    const QString session = freshToken(4, [this](const QString &token) { return m_openSessions.contains(token); });
    m_openSessions.insert(session, issued.account);
    return StandInReply::success(element(QStringLiteral("session"), session)
                                 + element(QStringLiteral("openid"), m_accounts.at(issued.account).openId));
}

// The open session is kept, so it can be used repeatedly; each time signedIn() adds a new ssid.
StandInReply DemoService::checkSession(const QString &session)
{
    const auto found = m_openSessions.constFind(session);
    if (found == m_openSessions.cend())
        return StandInReply::refused(QStringLiteral("授权已失效"));
    return signedIn(*found);
}

StandInReply DemoService::userRecord(const QString &ssid) const
{
    const auto found = m_sessions.constFind(ssid);
    if (found == m_sessions.cend())
        return StandInReply::refused(QStringLiteral("请重新登录"));
    // A copy, so that today's time from the statistics replaces the stored value in the answer
    // only. Without statistics the stored value is sent.
    QStringList record = m_accounts.at(*found).record;
    if (m_statistics.isLoaded())
        record[recordFields().indexOf(u"todaytime")]
            = QString::number(m_statistics.todayTime(m_accounts.at(*found).uid.toInt()));
    QString fields;
    // Relies on the record having one value for each name, in the same order, as readRecord()
    // builds it.
    for (qsizetype i = 0; i < recordFields().size(); ++i)
        fields += element(recordFields().at(i), record.at(i));
    return StandInReply::success(fields);
}

// Shows a page for the first account of that service that has an open id. Without one, the page
// says so and no code is issued.
StandInReply DemoService::signInPage(SignIn signIn)
{
    const QString service = signIn == ByQq ? QStringLiteral("QQ") : QStringLiteral("微博");
    const QString title = QStringLiteral("%1 授权登录").arg(service);
    int account = -1;
    for (int i = 0; i < m_accounts.size() && account < 0; ++i) {
        if (m_accounts.at(i).signIn == signIn && !m_accounts.at(i).openId.isEmpty())
            account = i;
    }
    if (account < 0)
        return html(title, QStringLiteral("<h1>%1</h1><p>没有可用的演示账号</p>").arg(title.toHtmlEscaped()));

    // A fresh code for every showing, so a reloaded page still signs in once.
    const QString code = freshToken(3, [this](const QString &token) { return m_codes.contains(token); });
    // The service is kept with the code, because exchangeCode() compares it with the type it is
    // sent.
    m_codes.insert(code, {account, signIn});
    const QString nickname = m_accounts.at(account).record.value(recordFields().indexOf(u"nickname"));
    // The nickname is escaped here since html() does not escape the body. All four values go in
    // with one arg() call, so a "%3" in a nickname stays plain text.
    return html(title, QStringLiteral("<h1>%1</h1><p>以演示账号“%2”登录</p>"
                                      "<a class=\"button\" href=\"%3?code=%4\">授权并登录</a>")
                           .arg(title.toHtmlEscaped(), nickname.toHtmlEscaped(), landingPath(), code));
}

// Returns the refusal to send, or nullopt if the name can be used. The empty name is tested first:
// accounts of QQ and Weibo have none, so nameTaken() could report it as taken.
std::optional<StandInReply> DemoService::refuseName(const QString &userName) const
{
    if (userName.isEmpty())
        return StandInReply::refused(QStringLiteral("用户名不能为空"));
    if (nameTaken(userName))
        return StandInReply::refused(QStringLiteral("用户名已存在"));
    return std::nullopt;
}

bool DemoService::nameTaken(const QString &userName) const
{
    return std::any_of(m_accounts.cbegin(), m_accounts.cend(),
                       [&userName](const Account &account) { return account.userName == userName; });
}

// The common end of the sign-ins. The answer holds two different ids: uid is the account's lasting
// number, ssid the token for this session. Earlier sessions of the account are not closed.
StandInReply DemoService::signedIn(int account)
{
    const QString ssid = newSession(account);
    const Account &signedIn = m_accounts.at(account);
    return StandInReply::success(element(QStringLiteral("uid"), signedIn.uid) + element(QStringLiteral("ssid"), ssid)
                                 + element(QStringLiteral("firstlogin"), QString::number(signedIn.firstLogin)));
}

// The account must already be in m_accounts, since the map stores its index without checking it.
QString DemoService::newSession(int account)
{
    const QString ssid = freshToken(4, [this](const QString &token) { return m_sessions.contains(token); });
    m_sessions.insert(ssid, account);
    return ssid;
}

// The uid comes from the size before appending: the first account gets 10001, the third 10003. It
// is therefore the returned index plus 10001, and stays unique because accounts are not removed
// one by one.
int DemoService::addAccount(Account account)
{
    account.uid = QString::number(10001 + m_accounts.size());
    m_accounts << std::move(account);
    return int(m_accounts.size()) - 1;
}

// Collects one page per question id, in the order asked for, and makes a single file of them. The
// first id that fails ends the request, so no partial file is made.
StandInReply DemoService::makePrintFile(const QUrlQuery &query)
{
    if (!m_book.isLoaded())
        return StandInReply::refused(QStringLiteral("unscripted"));
    const QString uid = query.queryItemValue(QStringLiteral("uid"), QUrl::FullyDecoded);
    // This uid is the account's number and not a session token, hence the search in the accounts
    // instead of in m_sessions.
    const auto owner = std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                                    [&](const Account &account) { return !uid.isEmpty() && account.uid == uid; });
    if (owner == m_accounts.cend())
        return StandInReply::refused(QStringLiteral("用户不存在"));
    const int account = int(owner - m_accounts.cbegin());
    // Splitting always gives at least one part, even for a missing list, where that part is empty.
    // So after the loop there is at least one page for constFirst() to read.
    const QStringList ids = query.queryItemValue(QStringLiteral("topicids"), QUrl::FullyDecoded).split(QLatin1Char(','));
    // Too long a list is refused before any question is looked up.
    if (ids.size() > DemoPrintFiles::MaxPages)
        return DemoFields::badValue();
    QList<DemoPrintFiles::Page> pages;
    for (const QString &text : ids) {
        const std::optional<int> id = DemoFields::strictNumber(text);
        if (!id)
            return DemoFields::badValue();
        // The request names the user by its id alone, without a session: the
        // service has to check that every question is that user's own, or
        // anyone could print anyone's questions.
        const std::optional<DemoBook::Printable> question = m_book.printable(account, *id);
        if (!question)
            return StandInReply::refused(QStringLiteral("题目不存在"));
        pages.append({question->jpeg, question->course, question->date});
    }
    // The file takes the course of its first question, even when the others belong to different
    // courses.
    const std::optional<DemoPrintFiles::Entry> made = m_printFiles.make(account, pages, pages.constFirst().course);
    if (!made)
        return StandInReply::refused(QStringLiteral("生成失败"));
    return StandInReply::success(element(QStringLiteral("id"), made->id) + element(QStringLiteral("dt"), made->dt)
                                 + element(QStringLiteral("uri"), made->uri));
}

// Takes the account's index, with -1 meaning no session. The index goes to remove() along with the
// file's number, and a false result is answered as a file that does not exist.
StandInReply DemoService::deletePrintFile(int account, const QString &id)
{
    if (account < 0)
        return DemoFields::noSession();
    const std::optional<int> number = DemoFields::strictNumber(id);
    if (!number)
        return DemoFields::badValue();
    if (!m_printFiles.remove(account, *number))
        return StandInReply::refused(QStringLiteral("文件不存在"));
    return StandInReply::success();
}
