/*
 * Builds a settings value by laying an INI file over compiled defaults, and holds the one instance
 * the process shares. load() first checks that the file exists, opens and is small enough, then a
 * Reader takes each key by itself, so one bad value does not spoil the others. load() returns its
 * result without publishing it; setCurrent() does that, and current() then shows the new values.
 */
#include "common/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <limits>

namespace {

bool isHostUrl(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

// Length and range are the whole test, so repeated characters pass. The range is the one the
// rotation in Scramble works on.
bool isFillerAlphabet(const QString &value)
{
    if (value.size() != 82)
        return false;
    for (const QChar c : value) {
        if (c.unicode() < 33 || c.unicode() > 126)
            return false;
    }
    return true;
}

// QSettings turns an unquoted value with commas into a list; the filler may
// legitimately contain commas, so the list is put back together.
QString plainText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Copies single keys from the open file into caller variables. A target is written only after its
// value has passed the check, so it must already hold its default. The QSettings object is held by
// reference and has to outlive the reader.
class Reader
{
public:
    Reader(QSettings &file, const QString &path) : m_file(file), m_path(path) {}

    void readString(const QString &key, QString &target,
                    const std::function<bool(const QString &)> &valid)
    {
        if (!m_file.contains(key))
            return;
        const QString value = plainText(m_file.value(key));
        // An empty function means any text is accepted, as for the guest password.
        if (valid && !valid(value)) {
            reject(key, value, target);
            return;
        }
        target = value;
    }

    void readInt(const QString &key, int &target, int min, int max)
    {
        if (!m_file.contains(key))
            return;
        const QString text = plainText(m_file.value(key)).trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        // toInt() also fails on text that overflows an int, so such a number is rejected like any
        // other bad value. Both limits are inclusive.
        if (!ok || value < min || value > max) {
            reject(key, text, QString::number(target));
            return;
        }
        target = value;
    }

private:
    void reject(const QString &key, const QString &value, const QString &kept)
    {
        // The four-argument arg() fills all places in one pass, so a value that itself contains
        // "%3" is printed as it stands.
        qWarning().noquote() << QStringLiteral("settings file %1: bad value \"%2\" for %3, keeping \"%4\"")
                                    .arg(m_path, value, key, kept);
    }

    QSettings &m_file;
    QString m_path;
};

// A function-local static is built on first use, so the defaults are available even to code that
// runs before main has loaded a file.
Settings &processSettings()
{
    static Settings settings;
    return settings;
}

} // namespace

Settings::Settings() : fillerAlphabet(defaultFillerAlphabet()) {}

QString Settings::defaultFillerAlphabet()
{
    // 62 letters and digits plus 20 capitals again make the 82 characters isFillerAlphabet()
    // demands. A uniform draw therefore picks each repeated capital twice as often as other
    // characters.
    return QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789QWERTYUIOPASDFGHJKLZ");
}

Settings Settings::load(const QString &path)
{
    Settings settings;
    const QFileInfo info(path);
    if (!info.exists()) {
        qWarning().noquote() << QStringLiteral("settings file %1 not found, using defaults").arg(path);
        return settings;
    }
    // QSettings reports an unreadable file as NoError with no keys, so check first.
    QFile probe(path);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("settings file %1 cannot be read, using defaults").arg(path);
        return settings;
    }
    // Checked before QSettings is created, so an oversized file is never parsed. A file of exactly
    // MaxFileBytes is still accepted.
    if (info.size() > MaxFileBytes) {
        qWarning().noquote()
            << QStringLiteral("settings file %1 is larger than %2 bytes, using defaults").arg(path).arg(MaxFileBytes);
        return settings;
    }
    probe.close();

    QSettings file(path, QSettings::IniFormat);
    // A syntax error discards the whole file, unlike a bad value, which costs only its own key.
    if (file.status() != QSettings::NoError) {
        qWarning().noquote() << QStringLiteral("settings file %1 is malformed, using defaults").arg(path);
        return settings;
    }

    Reader reader(file, path);
    reader.readString(QStringLiteral("service/api_host"), settings.apiHost, isHostUrl);
    reader.readString(QStringLiteral("service/signin_host"), settings.signInHost, isHostUrl);
    reader.readString(QStringLiteral("service/content_host"), settings.contentHost, isHostUrl);
    reader.readString(QStringLiteral("service/speech_host"), settings.speechHost, isHostUrl);
    reader.readInt(QStringLiteral("service/request_timeout_ms"), settings.requestTimeoutMs, 100, 600000);
    reader.readInt(QStringLiteral("service/recognizer_timeout_ms"), settings.recognizerTimeoutMs, 1,
                   std::numeric_limits<int>::max());
    reader.readInt(QStringLiteral("service/speech_timeout_ms"), settings.speechTimeoutMs, 1,
                   std::numeric_limits<int>::max());
    reader.readInt(QStringLiteral("service/judge_timeout_ms"), settings.judgeTimeoutMs, 1,
                   std::numeric_limits<int>::max());
    reader.readInt(QStringLiteral("service/media_timeout_ms"), settings.mediaTimeoutMs, 1,
                   std::numeric_limits<int>::max());
    // 1 GiB is 1073741824, which still fits an int.
    constexpr int MaxCap = 1024 * 1024 * 1024;
    reader.readInt(QStringLiteral("limits/print_empty_pages"), settings.printEmptyPageRun, 1, 1000);
    reader.readInt(QStringLiteral("limits/reply_bytes"), settings.replyMaxBytes, 1024, MaxCap);
    reader.readInt(QStringLiteral("limits/recognizer_bytes"), settings.recognizerMaxBytes, 1024, MaxCap);
    reader.readInt(QStringLiteral("limits/speech_bytes"), settings.speechMaxBytes, 1024, MaxCap);
    reader.readInt(QStringLiteral("limits/judge_bytes"), settings.judgeMaxBytes, 1024, MaxCap);
    reader.readInt(QStringLiteral("limits/picture_bytes"), settings.pictureMaxBytes, 1024, MaxCap);
    reader.readInt(QStringLiteral("limits/sound_bytes"), settings.soundMaxBytes, 1024, MaxCap);
    // The rotation runs over 94 codes, so 0 and 94 would both leave the text unchanged; 1 to 93
    // are the shifts that alter it.
    reader.readInt(QStringLiteral("scramble/shift"), settings.scrambleShift, 1, 93);
    reader.readString(QStringLiteral("scramble/filler"), settings.fillerAlphabet, isFillerAlphabet);
    reader.readString(QStringLiteral("account/guest_password"), settings.guestPassword, {});
    reader.readInt(QStringLiteral("device/system_type"), settings.systemType, 1, 2);
    // Width and height go through plain ints because readInt() needs an int to write to. Each
    // falls back separately: a width of 50 is refused while a valid height beside it still
    // applies.
    int width = settings.windowSize.width();
    int height = settings.windowSize.height();
    reader.readInt(QStringLiteral("device/window_width"), width, 100, 4000);
    reader.readInt(QStringLiteral("device/window_height"), height, 100, 4000);
    settings.windowSize = QSize(width, height);
    reader.readInt(QStringLiteral("device/frame_rate"), settings.frameRate, 1, 120);
    return settings;
}

QString Settings::defaultPath()
{
    // An empty variable counts as unset. The fallback needs the application object to exist
    // already, since applicationDirPath() depends on it.
    const QString fromEnvironment = qEnvironmentVariable("QUELVA_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quelva.ini");
}

const Settings &Settings::current()
{
    // The reference is to the shared object itself, so one kept by a caller shows new values after
    // setCurrent().
    return processSettings();
}

void Settings::setCurrent(const Settings &settings)
{
    processSettings() = settings;
}

QString Settings::hostBase(const QString &host)
{
    QString base = host;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}
