#include "Public/Ass/Ass_Xml.h"

QString Ass_Xml::FunEscape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        const char16_t code = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < size && value.at(i + 1).isLowSurrogate()) {
                out += c;
                out += value.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        switch (code) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'\t':
        case u'\n':
        case u'\r': out += c; continue;
        default: break;
        }
        if (code < 0x20 || code == 0xFFFE || code == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

QString Ass_Xml::FunElement(const QString &name, const QString &value)
{
    return u'<' + name + u'>' + FunEscape(value) + u"</" + name + u'>';
}
