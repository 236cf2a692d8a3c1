#pragma once

#include <QString>
#include <QUrl>

// Addresses of the word recordings on the content host. The variable part
// is always one path segment: a reading or phrase holding "/", "?", "#", "%"
// or ".." cannot reach another path, and Chinese goes out as UTF-8 escapes.
class RecordingAddress
{
public:
    // "/lib/pinyin/danzi/" + the numbered reading + ".mp3".
    static QUrl character(const QString &pinyin);
    // The character recording's address for a one-character phrase, else
    // "/lib/wkword/wk" + the phrase + ".mp3".
    static QUrl phrase(const QString &phrase, const QString &pinyin);
    // "/lib/wkword/wk" + the word + ".mp3", also for a word of one character:
    // the words being added are fetched there before any target is chosen.
    static QUrl word(const QString &word);

private:
    static QUrl onContentHost(const QString &directory, const QString &segment);
};
