/*
 * Reads a text table of characters and their pinyin into memory and looks readings up by code
 * point. load checks the file and passes its text to read, which skips malformed lines and stores
 * each reading as serviceForm respells it.
 */
#include "standin/PinyinTable.h"

#include <QDebug>
#include <QFile>

QString PinyinTable::defaultPath()
{
    return QStringLiteral(QUELVA_PINYIN_TABLE);
}

bool PinyinTable::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("pinyin table %1 cannot be read").arg(path);
        return false;
    }
    // The two early failures leave readings from a previous load in place, because only read
    // clears them.
    if (file.size() > MaxFileBytes) {
        qWarning().noquote() << QStringLiteral("pinyin table %1 is too large").arg(path);
        return false;
    }
    read(QString::fromUtf8(file.read(MaxFileBytes)));
    if (m_readings.isEmpty()) {
        qWarning().noquote() << QStringLiteral("pinyin table %1 holds no readings").arg(path);
        return false;
    }
    return true;
}

void PinyinTable::read(const QString &text)
{
    m_readings.clear();
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.startsWith(QLatin1String("0x")))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A line such as 0x597D: "hǎo,hào" gives the code 597D and two readings. Text outside the
        // first pair of quotes is ignored.
        const qsizetype open = line.indexOf(QLatin1Char('"'), colon + 1);
        const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('"'), open + 1);
        if (colon < 0 || close < 0)
            continue;
        bool ok = false;
        const uint code = line.mid(2, colon - 2).toUInt(&ok, 16);
        // Zero and values above 10FFFF, the last Unicode code point, are no characters.
        if (!ok || code == 0 || code > 0x10FFFF)
            continue;
        QStringList readings;
        for (QStringView reading : line.mid(open + 1, close - open - 1).split(QLatin1Char(','))) {
            if (!reading.isEmpty())
                readings.append(serviceForm(reading.toString()));
        }
        if (!readings.isEmpty())
            m_readings.insert(char32_t(code), readings);
    }
}

QStringList PinyinTable::readings(char32_t character) const
{
    // An unknown character gives an empty list.
    return m_readings.value(character);
}

QString PinyinTable::serviceForm(const QString &reading)
{
    QString form = reading;
    // The marked vowels are letters of their own, so only a plain a changes.
    form.replace(QLatin1Char('a'), QChar(0x0251));
    // Every g changes, so "guāng" becomes "ɡuānɡ" with its ā untouched.
    form.replace(QLatin1Char('g'), QChar(0x0261));
    return form;
}
