/*
 * Builds the URLs of mp3 recordings: the public methods choose directory and file name, and
 * onContentHost escapes the name and appends both to the path the host address already has.
 */
#include "LanguageListen/RecordingAddress.h"

#include "LanguageListen/DictationItem.h"
#include "Public/Ass/Ass_TurnPinyin.h"
#include "common/Settings.h"

QUrl RecordingAddress::character(const QString &pinyin)
{
    return onContentHost(QStringLiteral("/lib/pinyin/danzi/"), Ass_TurnPinyin::FunTurn(pinyin) + QLatin1String(".mp3"));
}

QUrl RecordingAddress::phrase(const QString &phrase, const QString &pinyin)
{
    if (DictationItem::characters(phrase).size() == 1)
        return character(pinyin);
    return word(phrase);
}

QUrl RecordingAddress::word(const QString &word)
{
    return onContentHost(QStringLiteral("/lib/wkword/"), QLatin1String("wk") + word + QLatin1String(".mp3"));
}

QUrl RecordingAddress::onContentHost(const QString &directory, const QString &segment)
{
    QUrl url(Settings::hostBase(Settings::current().contentHost));
    // Encoded here, so the segment's own "/", "?", "#" and "%" stay data.
    const QByteArray encoded = QUrl::toPercentEncoding(segment);
    // The default DecodedMode would take the escapes for plain text and encode their "%" again,
    // turning "%2F" into "%252F".
    url.setPath(url.path() + directory + QString::fromLatin1(encoded), QUrl::TolerantMode);
    return url;
}
