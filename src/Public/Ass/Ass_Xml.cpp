#include "Public/Ass/Ass_Xml.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

bool isBlank(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

template<typename Char>
bool startsWith(const Char *at, const Char *end, const char *literal)
{
    for (; *literal; ++literal, ++at) {
        if (at == end || *at != Char(*literal))
            return false;
    }
    return true;
}

template<typename Char>
const Char *find(const Char *from, const Char *end, const char *literal)
{
    for (; from != end; ++from) {
        if (startsWith(from, end, literal))
            return from;
    }
    return end;
}

// What the stream reader would take too long over, found in one pass over
// the markup: a DTD, or a tag with too many attributes. Comments, CDATA and
// processing instructions are skipped whole, since '<' and '=' in them are
// text. Empty when there is none; input that is not well-formed is left to
// the reader.
template<typename Char>
QString markupProblem(const Char *at, const Char *end)
{
    while ((at = std::find(at, end, Char('<'))) != end) {
        if (startsWith(at, end, "<!--")) {
            at = find(at + 4, end, "-->");
        } else if (startsWith(at, end, "<![CDATA[")) {
            at = find(at + 9, end, "]]>");
        } else if (startsWith(at, end, "<?")) {
            at = find(at + 2, end, "?>");
        } else if (startsWith(at, end, "<!")) {
            return QStringLiteral("holds a document type declaration");
        } else {
            // A tag: '>' and '=' count outside quoted values only.
            int equals = 0;
            Char quote = 0;
            for (++at; at != end && (quote || *at != Char('>')); ++at) {
                if (quote) {
                    if (*at == quote)
                        quote = 0;
                } else if (*at == Char('"') || *at == Char('\'')) {
                    quote = *at;
                } else if (*at == Char('=') && ++equals > Ass_Xml::MaxAttributes) {
                    return QStringLiteral("has a tag with more than %1 attributes").arg(Ass_Xml::MaxAttributes);
                }
            }
        }
        if (at != end)
            ++at;
    }
    return {};
}

} // namespace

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
        case u'\r': out += u"&#13;"; continue;
        case u'\t':
        case u'\n': out += c; continue;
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

QDomDocument Ass_Xml::FunRead(const QByteArray &xml, QString *error)
{
    // The markup is ASCII in UTF-8 as in UTF-16, so the bytes scan as they are.
    if (const QString problem = markupProblem(xml.constData(), xml.constData() + xml.size()); !problem.isEmpty())
        return refuse(problem, error);
    QXmlStreamReader reader(xml);
    return read(reader, error);
}

QDomDocument Ass_Xml::FunRead(const QString &xml, QString *error)
{
    const char16_t *begin = reinterpret_cast<const char16_t *>(xml.constData());
    if (const QString problem = markupProblem(begin, begin + xml.size()); !problem.isEmpty())
        return refuse(problem, error);
    QXmlStreamReader reader(xml);
    return read(reader, error);
}

QDomDocument Ass_Xml::refuse(const QString &problem, QString *error)
{
    if (error)
        *error = problem;
    return {};
}

QDomDocument Ass_Xml::read(QXmlStreamReader &reader, QString *error)
{
    // Names are taken as written, prefixes and all, as the service writes no
    // namespaces.
    reader.setNamespaceProcessing(false);
    QDomDocument doc;
    QDomNode parent; // null at the top: the document has no node until it makes one
    int depth = 0;
    QString text; // character data since the last tag
    QString problem;

    // Text before a child or the end tag: blanks count only as a whole value.
    const auto placeText = [&](bool closing) {
        if (text.isEmpty())
            return;
        if (!isBlank(text) || (closing && !parent.hasChildNodes()))
            parent.appendChild(doc.createTextNode(text));
        text.clear();
    };

    while (problem.isEmpty() && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > MaxDepth) {
                problem = QStringLiteral("nested deeper than %1 levels").arg(MaxDepth);
                break;
            }
            placeText(false);
            QDomElement element = doc.createElement(reader.qualifiedName().toString());
            // Held const: a loop over the temporary would detach it and copy
            // the reader's attribute list for every element.
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            parent = parent.isNull() ? doc.appendChild(element) : parent.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            placeText(true);
            parent = --depth == 0 ? QDomNode() : parent.parentNode();
            break;
        case QXmlStreamReader::Characters:
            // Outside the root element only blanks are well-formed.
            if (depth > 0)
                text += reader.text();
            break;
        case QXmlStreamReader::DTD:
            problem = QStringLiteral("holds a document type declaration");
            break;
        case QXmlStreamReader::EntityReference:
            problem = QStringLiteral("refers to the undeclared entity \"%1\"").arg(reader.name());
            break;
        default: // declaration, comments, processing instructions
            break;
        }
    }
    if (problem.isEmpty() && reader.hasError())
        problem = reader.errorString();
    if (problem.isEmpty() && doc.documentElement().isNull())
        problem = QStringLiteral("holds no element");
    if (problem.isEmpty())
        return doc;
    if (error)
        *error = QStringLiteral("%1 at line %2").arg(problem).arg(reader.lineNumber());
    return {};
}
