#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

class QXmlStreamReader;

// The XML this client writes (request envelopes and the local files) and the
// one reader of the XML it is given (replies and the local files).
class Ass_Xml
{
public:
    // Deepest element nesting a reply or local file may have. The service's
    // deepest reply is a handful of levels; the DOM's cost grows much faster
    // than the depth, so anything deeper is refused before it is built.
    static constexpr int MaxDepth = 64;
    // Most attributes one tag may have. The service writes none, and the
    // stream reader checks a tag's attributes against each other, which
    // takes time that grows with the square of their number.
    static constexpr int MaxAttributes = 32;

    // &, < and > as entities and a carriage return as &#13;, since a parser
    // turns a raw one into a line feed; characters XML 1.0 cannot carry
    // (controls other than tab, line feed and carriage return, lone
    // surrogates, U+FFFE and U+FFFF) are dropped, so the result always parses
    // back to the same text.
    static QString FunEscape(const QString &value);
    // <name>escaped value</name>
    static QString FunElement(const QString &name, const QString &value);

    // Parses in one pass, linear in the input, after a scan of the markup
    // that is linear too. Input with a document type declaration (the
    // service never sends one, and entities defined there can multiply the
    // text), nesting deeper than MaxDepth, a tag with more than MaxAttributes
    // attributes, or that is not well-formed gives a null document and the
    // reason in error. Text that
    // is only whitespace is kept where it is an element's whole content (a
    // value of blanks) and dropped between elements.
    static QDomDocument FunRead(const QByteArray &xml, QString *error = nullptr);
    static QDomDocument FunRead(const QString &xml, QString *error = nullptr);

private:
    static QDomDocument read(QXmlStreamReader &reader, QString *error);
    static QDomDocument refuse(const QString &problem, QString *error);
};
