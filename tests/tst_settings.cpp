/*
 * Writes small INI files into a temporary folder, loads them with Settings::load and compares the
 * result with expected values or with a default-built Settings. A WarningCatcher is set up ahead
 * of each load, because the warnings are as much under test as the values. An accepted file leaves
 * no warning; a missing, malformed, oversized or unreadable one leaves exactly one and falls back
 * to the defaults as a whole, while a single bad value costs only its own key. The last two tests
 * cover the default path and the process-wide current settings, shared state that is put back
 * afterwards.
 */
#include "common/Settings.h"
#include "support/TestDevices.h"
#include "support/WarningCatcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsWhenFileMissing();
    void valuesRead();
    void shippedFileMatchesDefaults();
    void boundaryValuesAccepted_data();
    void boundaryValuesAccepted();
    void badValueKeepsDefault_data();
    void badValueKeepsDefault();
    void malformedFileGivesDefaults();
    void oversizedFileGivesDefaults();
    void unreadableFileGivesDefaults();
    void defaultPathFollowsEnvironment();
    void currentIsProcessWide();

private:
    QString writeFile(const QByteArray &content);
    // Holds the files the tests write and is removed with its contents when the test object is
    // destroyed, so no test deletes its files by hand.
    QTemporaryDir m_dir;
    // Counts up across all tests and data rows, since one test object runs them all. Each written
    // file gets a name of its own (s1.ini, s2.ini) and cannot be mistaken for an earlier row's.
    int m_files = 0;
};

void TestSettings::initTestCase()
{
    TestSupport::setUpDevices({});
    QVERIFY(m_dir.isValid());
}

// Returns the path of a new file holding content, or an empty string if the file cannot be opened.
// The QFile is closed by its destructor on return, so the bytes are written out before the caller
// passes the path to Settings::load.
QString TestSettings::writeFile(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("s%1.ini").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

void TestSettings::defaultsWhenFileMissing()
{
    const QString path = m_dir.filePath(QStringLiteral("absent.ini"));
    // The catcher has to exist before load runs, or the warning would go past it. The path is
    // worked out first because the expected text contains it.
    WarningCatcher catcher;
    const Settings settings = Settings::load(path);
    QCOMPARE(settings, Settings());
    QCOMPARE(settings.fillerAlphabet, Settings::defaultFillerAlphabet());
    QCOMPARE(settings.fillerAlphabet.size(), 82);
    QVERIFY(settings.guestPassword.isEmpty());
    QCOMPARE(catcher.lines(), QStringList{QStringLiteral("settings file %1 not found, using defaults").arg(path)});
}

void TestSettings::valuesRead()
{
    // The characters from ! (0x21) to u (0x75) in ASCII order, 85 of them, without the comma, the
    // semicolon and the backslash: 85 - 3 = 82, the length a filler must have. The next line
    // guards that count against a slip in editing the literal.
    const QString filler = QStringLiteral("!\"#$%&'()*+-./0123456789:<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstu");
    QCOMPARE(filler.size(), 82);
    // The filler goes in quotes, so its own quote has to be escaped as \". Backslashes are doubled
    // before the quotes are escaped; in the other order the backslashes just added would be
    // doubled too and the value would end early.
    const QString path = writeFile(
        "[service]\n"
        "api_host=https://api.example.test:8443\n"
        "signin_host=http://signin.example.test\n"
        "content_host=http://10.0.0.5:81\n"
        "speech_host=https://speech.example.test/\n"
        "request_timeout_ms=1500\n"
        "recognizer_timeout_ms=2500\n"
        "speech_timeout_ms=3500\n"
        "judge_timeout_ms=3500\n"
        "media_timeout_ms=4500\n"
        "[limits]\n"
        "reply_bytes=100000\n"
        "recognizer_bytes=2000\n"
        "judge_bytes=3000\n"
        "speech_bytes=4000\n"
        "picture_bytes=400000\n"
        "sound_bytes=500000\n"
        "[scramble]\n"
        "shift=42\n"
        "filler=\"" + filler.toLatin1().replace("\\", "\\\\").replace("\"", "\\\"") + "\"\n"
        "[account]\n"
        "guest_password=s3cret\n"
        "[device]\n"
        "system_type=2\n"
        "window_width=720\n"
        "window_height=960\n"
        "frame_rate=60\n");
    WarningCatcher catcher;
    const Settings settings = Settings::load(path);
    // No warning means that no key was refused. Without this check a refused value would show up
    // only as a puzzling mismatch further down.
    QCOMPARE(catcher.lines(), QStringList());
    QCOMPARE(settings.apiHost, QStringLiteral("https://api.example.test:8443"));
    QCOMPARE(settings.signInHost, QStringLiteral("http://signin.example.test"));
    QCOMPARE(settings.contentHost, QStringLiteral("http://10.0.0.5:81"));
    // The trailing slash comes back as written: load checks a host but does not tidy it.
    QCOMPARE(settings.speechHost, QStringLiteral("https://speech.example.test/"));
    QCOMPARE(settings.requestTimeoutMs, 1500);
    QCOMPARE(settings.recognizerTimeoutMs, 2500);
    QCOMPARE(settings.speechTimeoutMs, 3500);
    QCOMPARE(settings.judgeTimeoutMs, 3500);
    QCOMPARE(settings.mediaTimeoutMs, 4500);
    QCOMPARE(settings.replyMaxBytes, 100000);
    QCOMPARE(settings.recognizerMaxBytes, 2000);
    QCOMPARE(settings.judgeMaxBytes, 3000);
    QCOMPARE(settings.speechMaxBytes, 4000);
    QCOMPARE(settings.pictureMaxBytes, 400000);
    QCOMPARE(settings.soundMaxBytes, 500000);
    QCOMPARE(settings.scrambleShift, 42);
    QCOMPARE(settings.fillerAlphabet, filler);
    QCOMPARE(settings.guestPassword, QStringLiteral("s3cret"));
    QCOMPARE(settings.systemType, 2);
    // Two separate keys, window_width and window_height, end up in one QSize.
    QCOMPARE(settings.windowSize, QSize(720, 960));
    QCOMPARE(settings.frameRate, 60);
}

void TestSettings::shippedFileMatchesDefaults()
{
    // The file beside the executable must agree with the compiled defaults,
    // except the password, which only the file has.
    const QString path = QStringLiteral(QUELVA_TEST_DATA_DIR "/../../assets/quelva.ini");
    WarningCatcher catcher;
    Settings settings = Settings::load(path);
    QCOMPARE(catcher.lines(), QStringList());
    QVERIFY(!settings.guestPassword.isEmpty());
    // Cleared only after it was seen to be non-empty. The default password is empty, so with it
    // out of the way one comparison covers all the other fields.
    settings.guestPassword.clear();
    QCOMPARE(settings, Settings());
}

// Each row sets a single key to a value at the edge of its range or of special form. The field
// column is not the INI key but a short label that boundaryValuesAccepted looks up in its own
// table, so a new label needs an entry there as well.
void TestSettings::boundaryValuesAccepted_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("shift 1") << QByteArray("[scramble]\nshift=1\n") << "shift" << QVariant(1);
    QTest::newRow("shift 93") << QByteArray("[scramble]\nshift=93\n") << "shift" << QVariant(93);
    QTest::newRow("timeout 100") << QByteArray("[service]\nrequest_timeout_ms=100\n") << "timeout" << QVariant(100);
    QTest::newRow("timeout 600000") << QByteArray("[service]\nrequest_timeout_ms=600000\n") << "timeout" << QVariant(600000);
    QTest::newRow("recognizer timeout 1") << QByteArray("[service]\nrecognizer_timeout_ms=1\n") << "recognizerTimeout" << QVariant(1);
    // The largest 32-bit signed int. This timeout has no lower cap of its own, unlike
    // request_timeout_ms, which ends at 600000; one more is refused in badValueKeepsDefault.
    QTest::newRow("recognizer timeout max")
        << QByteArray("[service]\nrecognizer_timeout_ms=2147483647\n") << "recognizerTimeout" << QVariant(2147483647);
    QTest::newRow("speech timeout 1") << QByteArray("[service]\nspeech_timeout_ms=1\n") << "speechTimeout" << QVariant(1);
    QTest::newRow("speech cap 1024") << QByteArray("[limits]\nspeech_bytes=1024\n") << "speechCap" << QVariant(1024);
    QTest::newRow("judge timeout 1") << QByteArray("[service]\njudge_timeout_ms=1\n") << "judgeTimeout" << QVariant(1);
    QTest::newRow("judge timeout max")
        << QByteArray("[service]\njudge_timeout_ms=2147483647\n") << "judgeTimeout" << QVariant(2147483647);
    QTest::newRow("media timeout 1") << QByteArray("[service]\nmedia_timeout_ms=1\n") << "mediaTimeout" << QVariant(1);
    QTest::newRow("reply cap 1024") << QByteArray("[limits]\nreply_bytes=1024\n") << "replyCap" << QVariant(1024);
    // 1 GB here is 1024 * 1024 * 1024 = 1073741824 bytes, and the limit itself is still allowed.
    QTest::newRow("reply cap 1 GB")
        << QByteArray("[limits]\nreply_bytes=1073741824\n") << "replyCap" << QVariant(1073741824);
    QTest::newRow("width 100") << QByteArray("[device]\nwindow_width=100\n") << "width" << QVariant(100);
    QTest::newRow("height 4000") << QByteArray("[device]\nwindow_height=4000\n") << "height" << QVariant(4000);
    QTest::newRow("frame rate 1") << QByteArray("[device]\nframe_rate=1\n") << "frameRate" << QVariant(1);
    QTest::newRow("frame rate 120") << QByteArray("[device]\nframe_rate=120\n") << "frameRate" << QVariant(120);
    // The value is unquoted on purpose. INI readers such as QSettings split an unquoted value at
    // its commas into a list, yet the filler must come back as one string with the commas in
    // place. Six groups of ten with their commas make 66, the next eleven and a comma 78, the last
    // four 82.
    QTest::newRow("filler with commas")
        << QByteArray("[scramble]\nfiller=abcdefghij,klmnopqrst,uvwxyzABCD,EFGHIJKLMN,OPQRSTUVWX,YZ01234567,89!#$%&'()*,[]^_\n")
        << "filler" << QVariant(QStringLiteral("abcdefghij,klmnopqrst,uvwxyzABCD,EFGHIJKLMN,OPQRSTUVWX,YZ01234567,89!#$%&'()*,[]^_"));
}

void TestSettings::boundaryValuesAccepted()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    WarningCatcher catcher;
    const Settings settings = Settings::load(writeFile(content));
    QCOMPARE(catcher.lines(), QStringList());
    // Maps the labels of the data table to the loaded fields. A label without an entry yields an
    // invalid QVariant, which differs from the expected value, so a misspelt label fails instead
    // of passing unnoticed.
    const QHash<QString, QVariant> actual = {
        {QStringLiteral("shift"), settings.scrambleShift},
        {QStringLiteral("timeout"), settings.requestTimeoutMs},
        {QStringLiteral("recognizerTimeout"), settings.recognizerTimeoutMs},
        {QStringLiteral("judgeTimeout"), settings.judgeTimeoutMs},
        {QStringLiteral("mediaTimeout"), settings.mediaTimeoutMs},
        {QStringLiteral("replyCap"), settings.replyMaxBytes},
        {QStringLiteral("speechTimeout"), settings.speechTimeoutMs},
        {QStringLiteral("speechCap"), settings.speechMaxBytes},
        {QStringLiteral("width"), settings.windowSize.width()},
        {QStringLiteral("height"), settings.windowSize.height()},
        {QStringLiteral("frameRate"), settings.frameRate},
        {QStringLiteral("filler"), settings.fillerAlphabet},
    };
    QCOMPARE(actual.value(field), expected);
}

// Each row gives one key as group/name and a value that load must refuse. Numeric rows mostly sit
// one step outside the limits accepted in the table above, such as 99 against 100 or 94 against
// 93, so the two tables have to change together.
void TestSettings::badValueKeepsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    const QByteArray filler82 = Settings::defaultFillerAlphabet().toLatin1();

    QTest::newRow("api host without scheme") << "service/api_host" << QByteArray("127.0.0.1:8086");
    QTest::newRow("api host ftp") << "service/api_host" << QByteArray("ftp://127.0.0.1");
    QTest::newRow("signin host without host") << "service/signin_host" << QByteArray("http://");
    QTest::newRow("content host not a url") << "service/content_host" << QByteArray("http://exa mple");
    QTest::newRow("speech host empty") << "service/speech_host" << QByteArray("");
    QTest::newRow("timeout 99") << "service/request_timeout_ms" << QByteArray("99");
    QTest::newRow("timeout 600001") << "service/request_timeout_ms" << QByteArray("600001");
    QTest::newRow("timeout text") << "service/request_timeout_ms" << QByteArray("soon");
    QTest::newRow("recognizer timeout 0") << "service/recognizer_timeout_ms" << QByteArray("0");
    QTest::newRow("recognizer timeout negative") << "service/recognizer_timeout_ms" << QByteArray("-20000");
    // One more than the largest 32-bit int: it must be refused, not wrapped round to a negative
    // number.
    QTest::newRow("recognizer timeout too large") << "service/recognizer_timeout_ms" << QByteArray("2147483648");
    QTest::newRow("recognizer timeout fraction") << "service/recognizer_timeout_ms" << QByteArray("1.5");
    QTest::newRow("recognizer timeout text") << "service/recognizer_timeout_ms" << QByteArray("never");
    QTest::newRow("speech timeout 0") << "service/speech_timeout_ms" << QByteArray("0");
    QTest::newRow("speech cap 1023") << "limits/speech_bytes" << QByteArray("1023");
    QTest::newRow("judge timeout 0") << "service/judge_timeout_ms" << QByteArray("0");
    QTest::newRow("judge timeout too large") << "service/judge_timeout_ms" << QByteArray("2147483648");
    QTest::newRow("judge timeout text") << "service/judge_timeout_ms" << QByteArray("never");
    QTest::newRow("media timeout 0") << "service/media_timeout_ms" << QByteArray("0");
    QTest::newRow("media timeout text") << "service/media_timeout_ms" << QByteArray("later");
    QTest::newRow("reply cap 1023") << "limits/reply_bytes" << QByteArray("1023");
    QTest::newRow("reply cap past 1 GB") << "limits/reply_bytes" << QByteArray("1073741825");
    QTest::newRow("recognizer cap text") << "limits/recognizer_bytes" << QByteArray("64k");
    QTest::newRow("judge cap negative") << "limits/judge_bytes" << QByteArray("-65536");
    QTest::newRow("picture cap 0") << "limits/picture_bytes" << QByteArray("0");
    // As a floating-point number this would be 15000000, but only plain integers count, so the
    // exponent form is refused.
    QTest::newRow("sound cap fraction") << "limits/sound_bytes" << QByteArray("1.5e7");
    QTest::newRow("shift 0") << "scramble/shift" << QByteArray("0");
    QTest::newRow("shift 94") << "scramble/shift" << QByteArray("94");
    QTest::newRow("shift fraction") << "scramble/shift" << QByteArray("17.5");
    QTest::newRow("filler 81") << "scramble/filler" << filler82.left(81);
    QTest::newRow("filler 83") << "scramble/filler" << filler82 + "A";
    // Replaces the character at index 40 by a space: 40 + 1 + 41 = 82. The length is right, so the
    // space alone is the reason for the refusal.
    QTest::newRow("filler with space") << "scramble/filler" << "\"" + filler82.left(40) + " " + filler82.mid(41) + "\"";
    // The two added bytes are one character in UTF-8, which makes 82 characters when decoded that
    // way. The length would then pass, and the row depends on the check for ASCII.
    QTest::newRow("filler non-ascii") << "scramble/filler" << filler82.left(81) + "\xc3\xa9";
    QTest::newRow("system type 0") << "device/system_type" << QByteArray("0");
    QTest::newRow("system type 3") << "device/system_type" << QByteArray("3");
    QTest::newRow("width 99") << "device/window_width" << QByteArray("99");
    QTest::newRow("width 4001") << "device/window_width" << QByteArray("4001");
    QTest::newRow("height 99") << "device/window_height" << QByteArray("99");
    QTest::newRow("height -480") << "device/window_height" << QByteArray("-480");
    QTest::newRow("frame rate 0") << "device/frame_rate" << QByteArray("0");
    QTest::newRow("frame rate 121") << "device/frame_rate" << QByteArray("121");
}

void TestSettings::badValueKeepsDefault()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    // Splits at the first slash: service/api_host gives the group service and the name api_host,
    // which become the section header and the key of the file.
    const QString group = key.section(QLatin1Char('/'), 0, 0);
    const QString name = key.section(QLatin1Char('/'), 1);
    QByteArray content = "[" + group.toLatin1() + "]\n" + name.toLatin1() + "=" + value + "\n";
    // A good value next to the bad one is still read.
    content += "[account]\nguest_password=kept\n";
    const QString path = writeFile(content);

    WarningCatcher catcher;
    Settings settings = Settings::load(path);
    QCOMPARE(settings.guestPassword, QStringLiteral("kept"));
    // The password has proved that the rest of the file was read. Clearing it lets one comparison
    // show that the bad value left its field, and all others, at the default.
    settings.guestPassword.clear();
    QCOMPARE(settings, Settings());
    // Exactly one warning, naming both the key and the file, so that a user can find the line to
    // correct.
    QCOMPARE(catcher.lines().size(), 1);
    QVERIFY2(catcher.lines().constFirst().contains(key), qPrintable(catcher.lines().constFirst()));
    QVERIFY2(catcher.lines().constFirst().contains(path), qPrintable(catcher.lines().constFirst()));
}

// The first header lacks its closing bracket. The well-formed [device] section after it is dropped
// as well: a file that cannot be parsed is not used in part.
void TestSettings::malformedFileGivesDefaults()
{
    const QString path = writeFile("[scramble\nshift=5\n[device]\nframe_rate=60\n");
    WarningCatcher catcher;
    QCOMPARE(Settings::load(path), Settings());
    QCOMPARE(catcher.lines().size(), 1);
    QVERIFY(catcher.lines().constFirst().contains(path));
}

void TestSettings::oversizedFileGivesDefaults()
{
    // Good values, padded past the cap with comments: not read at all.
    QByteArray content = "[scramble]\nshift=5\n";
    // Stops at the first size above the limit, so the file is at most one padding line, 66 bytes,
    // too long. The lines are comments, which leaves the size as the only thing wrong.
    while (content.size() <= Settings::MaxFileBytes)
        content += "; padding padding padding padding padding padding padding padding\n";
    const QString path = writeFile(content);
    WarningCatcher catcher;
    QCOMPARE(Settings::load(path), Settings());
    QCOMPARE(catcher.lines(),
             QStringList{QStringLiteral("settings file %1 is larger than %2 bytes, using defaults")
                             .arg(path)
                             .arg(Settings::MaxFileBytes)});
}

void TestSettings::unreadableFileGivesDefaults()
{
    // A folder in place of the file: permissions would not stop root.
    const QString path = m_dir.filePath(QStringLiteral("folder.ini"));
    QVERIFY(QDir().mkpath(path));
    WarningCatcher catcher;
    // The path exists, so this is a different case from the missing file, but it ends the same
    // way: defaults and one warning with the path.
    QCOMPARE(Settings::load(path), Settings());
    QCOMPARE(catcher.lines().size(), 1);
    QVERIFY(catcher.lines().constFirst().contains(path));
}

void TestSettings::defaultPathFollowsEnvironment()
{
    const QByteArray saved = qgetenv("QUELVA_SETTINGS");
    // Asked separately because an empty result from qgetenv does not tell an unset variable from
    // one set to nothing.
    const bool wasSet = qEnvironmentVariableIsSet("QUELVA_SETTINGS");

    qputenv("QUELVA_SETTINGS", "/somewhere/else.ini");
    QCOMPARE(Settings::defaultPath(), QStringLiteral("/somewhere/else.ini"));
    qunsetenv("QUELVA_SETTINGS");
    QCOMPARE(Settings::defaultPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/quelva.ini"));

    // If the variable was not set at the start, the qunsetenv above has already left it that way.
    if (wasSet)
        qputenv("QUELVA_SETTINGS", saved);
}

void TestSettings::currentIsProcessWide()
{
    Settings changed;
    changed.scrambleShift = 5;
    changed.guestPassword = QStringLiteral("pw");
    Settings::setCurrent(changed);
    QCOMPARE(Settings::current(), changed);
    // The current settings outlive the test, so the defaults are put back. The check after it also
    // shows that a second call replaces the first value completely.
    Settings::setCurrent(Settings());
    QCOMPARE(Settings::current(), Settings());
}

// The guiless main creates a QCoreApplication, which applicationDirPath needs in
// defaultPathFollowsEnvironment, and needs no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
