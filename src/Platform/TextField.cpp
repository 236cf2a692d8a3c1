/*
 * Lays out and paints text that can also be typed into. Display text is drawn from a cached
 * QTextLayout, while an input field hides that drawing behind a QLineEdit or QPlainTextEdit
 * embedded through a graphics proxy. Setters that affect measurements store their value and run
 * relayout(), which measures the lines, resizes a self-sizing box, aligns the lines and then
 * pushes font, colours and size to the editor. While an editor exists it holds the current text,
 * so the text must be read back from it before it is destroyed. Typing comes back through
 * editorEdited(), which filters, lays out again and then reports the change.
 */
#include "Platform/TextField.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

// QTextLayout breaks lines at LineSeparator, not at "\n". The pair "\r\n" has to go first, or it
// would turn into two separators and show an extra empty line.
QString layoutText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

// Colour ranges of the text as set, moved onto the laid-out text, in which
// each "\r\n" is one character.
QList<QTextLayout::FormatRange> laidOutRanges(const QString &text, QList<QTextLayout::FormatRange> ranges)
{
    if (!text.contains(QLatin1String("\r\n")))
        return ranges;
    // Counts the pairs that lie wholly before index and moves it back by one for each. In "a\r\nb"
    // the "b" is at 3; one pair ends before it, so it lands on 2.
    const auto shift = [&text](int index) {
        int dropped = 0;
        for (qsizetype at = text.indexOf(QLatin1String("\r\n")); at >= 0 && at + 1 < index;
             at = text.indexOf(QLatin1String("\r\n"), at + 2))
            ++dropped;
        return index - dropped;
    };
    for (QTextLayout::FormatRange &range : ranges) {
        // The end is worked out while range.start still holds the old index. Shifting both ends,
        // not the length, also shortens a range that spans a pair.
        const int end = shift(range.start + range.length);
        range.start = shift(range.start);
        range.length = end - range.start;
    }
    return ranges;
}

// Room is the box width left over by a line. It is negative for a line wider than the box: centred
// text then sticks out on both sides and right-aligned text on the left.
qreal alignOffset(TextField::Align align, qreal room)
{
    switch (align) {
    case TextField::Align::Center: return room / 2;
    case TextField::Align::Right: return room;
    case TextField::Align::Left: break;
    }
    return 0;
}

Qt::Alignment qtAlignment(TextField::Align align)
{
    switch (align) {
    case TextField::Align::Center: return Qt::AlignHCenter;
    case TextField::Align::Right: return Qt::AlignRight;
    case TextField::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Widest line of a text laid out without wrapping.
qreal naturalWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::NoWrap);
    opt.setUseDesignMetrics(true);
    layout.setTextOption(opt);
    qreal w = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width far beyond real text, so that a line ends at a separator and not at an edge.
        line.setLineWidth(1e7);
        w = qMax(w, line.naturalTextWidth());
    }
    layout.endLayout();
    return w;
}

// Setup still waiting to run; empty once relayout() has taken it.
std::function<void()> s_fontSetup;

} // namespace

void TextField::setFontSetup(std::function<void()> setup)
{
    s_fontSetup = std::move(setup);
}

// The first relayout() gives the layout its font and lines before any paint or size query. It also
// means that constructing a field, even an empty one, runs a waiting font setup.
TextField::TextField(DisplayObject *parent)
    : DisplayObject(parent)
    , m_layout(std::make_unique<QTextLayout>())
{
    m_layout->setCacheEnabled(true);
    relayout();
}

// The editor is detached while this is still a whole TextField, so its last signals and focus
// events find no half-destroyed receiver.
TextField::~TextField()
{
    destroyEditor();
}

QFont TextField::font() const
{
    QFont f;
    if (!m_family.isEmpty())
        f.setFamily(m_family);
    // QFont refuses pixel sizes of 0 or less, so such a size is drawn at 1.
    f.setPixelSize(qMax(1, m_size));
    f.setBold(m_bold);
    return f;
}

void TextField::setText(const QString &text)
{
    m_text = text;
    // Ranges are indexes into the old text and mean nothing in the new one.
    m_ranges.clear();
    if (m_line || m_plain) {
        // setPlainText() emits textChanged, which would come back through editorEdited() and be
        // reported as typing. The flag keeps text set by code from raising Change.
        m_writingEditor = true;
        if (m_line)
            m_line->setText(text);
        else
            m_plain->setPlainText(text);
        m_writingEditor = false;
    }
    // Comes after the editor is written, because an input field is measured from the editor's
    // text.
    relayout();
}

// The editor's text can differ from m_text, for instance when a maximum length has cut it.
QString TextField::text() const
{
    if (m_line)
        return m_line->text();
    if (m_plain)
        return m_plain->toPlainText();
    return m_text;
}

void TextField::setFontFamily(const QString &family)
{
    m_family = family;
    relayout();
}

void TextField::setFontSize(int size)
{
    m_size = size;
    relayout();
}

void TextField::setBold(bool on)
{
    m_bold = on;
    relayout();
}

void TextField::setColor(const QColor &color)
{
    m_color = color;
    // Colour does not alter measurements, so the editor's palette and a repaint are enough.
    syncEditor();
    update();
}

void TextField::setRangeColor(int start, int length, const QColor &color)
{
    const int size = int(m_text.size());
    // Both ends are cut to the text: with 5 characters, start 3 and length 10 give 3 to 5, and
    // start -2 with length 5 gives 0 to 3. A range left empty is dropped.
    const int from = qBound(0, start, size);
    const int to = qBound(from, start + qMax(0, length), size);
    if (to == from)
        return;
    QTextLayout::FormatRange range;
    range.start = from;
    range.length = to - from;
    range.format.setForeground(color);
    m_ranges.append(range);
    relayout();
}

QColor TextField::colorAt(int index) const
{
    // Searched from the newest range back, since a later range covers an earlier one.
    for (qsizetype i = m_ranges.size() - 1; i >= 0; --i) {
        const QTextLayout::FormatRange &range = m_ranges.at(i);
        if (index >= range.start && index < range.start + range.length)
            return range.format.foreground().color();
    }
    return m_color;
}

void TextField::setAlign(Align align)
{
    m_align = align;
    relayout();
}

void TextField::setWordWrap(bool on)
{
    m_wordWrap = on;
    if (m_plain)
        m_plain->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    relayout();
}

void TextField::setMultiline(bool on)
{
    if (m_multiline == on)
        return;
    m_multiline = on;
    if (m_proxy) {
        // One-line and multi-line input need different editors.
        m_text = text();
        // createEditor() returns at once while a proxy exists, so the old editor has to go first.
        // Its text was saved to m_text, from which the new one is filled.
        destroyEditor();
        createEditor();
    }
    relayout();
}

void TextField::setAutoSize(AutoSize mode)
{
    m_autoSize = mode;
    relayout();
}

void TextField::setFieldSize(qreal width, qreal height)
{
    // The scene must hear of the change while contentBounds() still gives the old box.
    prepareGeometryChange();
    m_width = qMax<qreal>(0, width);
    m_height = qMax<qreal>(0, height);
    // On a self-sizing axis this replaces the size just set. With Center or Right, the box just
    // set is the one whose anchor is kept: set to 200 wide when the text needs 50, a Right field
    // at scale 1 moves 150 to the right.
    relayout();
}

void TextField::setLeading(qreal leading)
{
    m_leading = leading;
    relayout();
}

qreal TextField::textWidth() const
{
    return m_textWidth;
}

int TextField::numLines() const
{
    return m_lines;
}

void TextField::relayout()
{
    // Taken before it runs, so text it lays out itself does not run it again.
    if (s_fontSetup)
        std::exchange(s_fontSetup, {})();
    m_font = font();
    // A wrapping field needs a given width to wrap in, so it sizes itself in height alone.
    const bool sizeWidth = m_autoSize != AutoSize::None && !m_wordWrap;
    const bool wrap = m_wordWrap;
    const QString shown = layoutText(m_type == Type::Input ? text() : m_text);

    m_layout->setText(shown);
    m_layout->setFont(m_font);
    // Input fields draw through their editor, in one colour.
    m_layout->setFormats(m_type == Type::Input ? QList<QTextLayout::FormatRange>() : laidOutRanges(m_text, m_ranges));
    QTextOption opt;
    opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    opt.setUseDesignMetrics(true);
    m_layout->setTextOption(opt);

    // A box of 100 wraps at 96. The minimum of 1 keeps the line width positive when the box is
    // narrower than its margins.
    const qreal lineWidth = wrap ? qMax<qreal>(1, m_width - 2 * Gutter) : 1e7;
    qreal y = Gutter;
    qreal widest = 0;
    int lines = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(Gutter, y));
        y += line.height() + m_leading;
        widest = qMax(widest, line.naturalTextWidth());
        ++lines;
    }
    m_layout->endLayout();
    // Leading belongs between lines, not after the last. Two lines of 14 with leading 3 end at 2 +
    // 14 + 3 + 14 = 33, which makes a self-sized height of 35.
    if (lines > 0)
        y -= m_leading;
    m_lines = qMax(1, lines);
    // When wrapping, widest is the widest wrapped piece, so the text is measured again unwrapped
    // to get the width textWidth() reports.
    m_textWidth = wrap ? naturalWidth(shown, m_font) : widest;

    qreal newWidth = m_width;
    qreal newHeight = m_height;
    if (sizeWidth)
        newWidth = m_textWidth + 2 * Gutter;
    if (m_autoSize != AutoSize::None)
        newHeight = y + Gutter;
    if (newWidth != m_width || newHeight != m_height) {
        prepareGeometryChange();
        if (sizeWidth && newWidth != m_width) {
            // The anchor side of the box stays where it was on the parent.
            const qreal grow = (newWidth - m_width) * scaleX();
            // x is in the parent's units, hence the scale in grow. Growing from 40 to 60 at scale
            // 1 moves a centred field left by 10 and a right-anchored one by 20; Left keeps its x.
            if (m_autoSize == AutoSize::Center)
                setX(x() - grow / 2);
            else if (m_autoSize == AutoSize::Right)
                setX(x() - grow);
        }
        m_width = newWidth;
        m_height = newHeight;
    }

    // Alignment needs the final box width, so the lines are placed a second time, keeping their y.
    const qreal room = m_width - 2 * Gutter;
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        QTextLine line = m_layout->lineAt(i);
        line.setPosition(QPointF(Gutter + alignOffset(m_align, room - line.naturalTextWidth()), line.y()));
    }
    // Half a unit of tolerance keeps rounding in the measurements from switching clipping on.
    m_clip = widest > room + 0.5 || y + Gutter > m_height + 0.5;
    // Last, because the editor takes over the font and box size settled above.
    syncEditor();
    update();
}

QRectF TextField::contentBounds() const
{
    return QRectF(0, 0, m_width, m_height);
}

bool TextField::hitsOwnContent(const QPointF &localPos) const
{
    // The whole box takes hits, gaps between letters included.
    return contentBounds().contains(localPos);
}

void TextField::paintContent(QPainter *painter)
{
    if (m_type == Type::Input || m_text.isEmpty())
        return;
    // The pen colours the characters outside the ranges; a range's own format overrides it.
    painter->setPen(m_color);
    if (m_clip) {
        painter->save();
        // Intersecting keeps a clip already set on the painter in force.
        painter->setClipRect(contentBounds(), Qt::IntersectClip);
        m_layout->draw(painter, QPointF());
        painter->restore();
    } else {
        m_layout->draw(painter, QPointF());
    }
}

// --- input ----------------------------------------------------------------

void TextField::setType(Type type)
{
    if (m_type == type)
        return;
    if (type == Type::Dynamic) {
        // Typed text lives in the editor and would be lost with it.
        m_text = text();
        destroyEditor();
    }
    m_type = type;
    if (type == Type::Input)
        createEditor();
    relayout();
}

void TextField::setPassword(bool on)
{
    m_password = on;
    syncEditor();
}

void TextField::setReadOnly(bool on)
{
    m_readOnly = on;
    syncEditor();
}

void TextField::setMaxChars(int n)
{
    // Zero or less means no limit. The one-line editor takes the limit at once, a multi-line one
    // at its next edit.
    m_maxChars = qMax(0, n);
    applyRestrictions();
}

void TextField::setRestrict(const QString &regexp)
{
    m_restrict = regexp;
    applyRestrictions();
}

void TextField::setFocus()
{
    if (!m_proxy)
        return;
    // The scene routes keys to the focused item, so the proxy needs focus as well as the widget
    // inside it.
    m_proxy->setFocus(Qt::OtherFocusReason);
    editor()->setFocus(Qt::OtherFocusReason);
}

int TextField::caretIndex() const
{
    if (m_line)
        return m_line->cursorPosition();
    if (m_plain)
        return m_plain->textCursor().position();
    return 0;
}

void TextField::setCaretIndex(int index)
{
    const int at = std::clamp(index, 0, int(text().size()));
    if (m_line) {
        m_line->setCursorPosition(at);
    } else if (m_plain) {
        QTextCursor cursor = m_plain->textCursor();
        cursor.setPosition(at);
        // textCursor() returns a copy, so the moved cursor has to be handed back.
        m_plain->setTextCursor(cursor);
    }
}

void TextField::clearFocus()
{
    if (!m_proxy)
        return;
    // The proxy tells its widget; the widget's own clearFocus() would not
    // raise a focus-out inside a scene.
    m_proxy->clearFocus();
}

bool TextField::hasFocus() const
{
    QWidget *w = editor();
    return w && w->hasFocus();
}

QWidget *TextField::editor() const
{
    if (m_line)
        return m_line;
    return m_plain;
}

void TextField::createEditor()
{
    if (m_proxy)
        return;
    QWidget *w = nullptr;
    if (m_multiline) {
        m_plain = new QPlainTextEdit;
        m_plain->setFrameShape(QFrame::NoFrame);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setLineWrapMode(m_wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // The same margin as display text, so text stays in place when the field's type changes.
        m_plain->document()->setDocumentMargin(Gutter);
        // Filled before the signal is connected, so the initial text is not reported as a change.
        m_plain->setPlainText(m_text);
        m_plain->viewport()->setAutoFillBackground(false);
        connect(m_plain, &QPlainTextEdit::textChanged, this, &TextField::editorEdited);
        w = m_plain;
    } else {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_line->setText(m_text);
        // textEdited, not textChanged: "change" means the user typed.
        connect(m_line, &QLineEdit::textEdited, this, &TextField::editorEdited);
        w = m_line;
    }
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setAutoFillBackground(false);
    w->setMinimumSize(1, 1);
    w->installEventFilter(this);
    m_proxy = new QGraphicsProxyWidget(this);
    m_proxy->setWidget(w);
    m_proxy->setMinimumSize(1, 1);
    // Setting a maximum length cuts text already in the line editor, so text() may be shorter than
    // m_text from here on.
    applyRestrictions();
    syncEditor();
}

void TextField::destroyEditor()
{
    if (!m_proxy)
        return;
    QWidget *w = editor();
    // Deleting a focused editor can still raise events, so the filter and the connections go
    // first. Callers that need the text must have read it by now.
    w->removeEventFilter(this);
    disconnect(w, nullptr, this, nullptr);
    delete m_proxy;   // deletes the editor
    m_proxy = nullptr;
    m_line = nullptr;
    m_plain = nullptr;
}

// Does nothing without an editor, so setters and relayout() can call it for either type.
void TextField::syncEditor()
{
    QWidget *w = editor();
    if (!w)
        return;
    w->setFont(m_font);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::Text, m_color);
    w->setPalette(pal);
    if (m_line) {
        m_line->setAlignment(qtAlignment(m_align) | Qt::AlignVCenter);
        m_line->setEchoMode(m_password ? QLineEdit::Password : QLineEdit::Normal);
        m_line->setReadOnly(m_readOnly);
    } else {
        m_plain->setReadOnly(m_readOnly);
        // The existing option is altered and put back, which preserves its other settings, such as
        // wrapping.
        QTextOption opt = m_plain->document()->defaultTextOption();
        opt.setAlignment(qtAlignment(m_align));
        m_plain->document()->setDefaultTextOption(opt);
    }
    m_proxy->setGeometry(QRectF(0, 0, qMax<qreal>(1, m_width), qMax<qreal>(1, m_height)));
}

void TextField::applyRestrictions()
{
    if (!m_line)
        return;
    // 32767 is QLineEdit's default, so clearing the limit undoes an earlier one.
    m_line->setMaxLength(m_maxChars > 0 ? m_maxChars : 32767);
    const QValidator *old = m_line->validator();
    if (m_restrict.isEmpty()) {
        m_line->setValidator(nullptr);
    } else {
        // The restriction is the inside of a character class: "0-9" becomes "[0-9]*", which also
        // accepts an empty field.
        const QRegularExpression re(QLatin1Char('[') + m_restrict + QLatin1String("]*"));
        m_line->setValidator(new QRegularExpressionValidator(re, m_line));
    }
    // Deleted after the editor has let go of it; deleting null is harmless when there was none.
    delete old;
}

void TextField::editorEdited()
{
    if (m_writingEditor)
        return;
    if (m_plain && (m_maxChars > 0 || !m_restrict.isEmpty())) {
        // QPlainTextEdit has no validator: filter what was typed instead.
        const QString typed = m_plain->toPlainText();
        QString kept = typed;
        if (!m_restrict.isEmpty()) {
            // The reverse class matches what must go, with line breaks exempt: "0-9" turns
            // "12a\n3" into "12\n3".
            const QRegularExpression bad(QLatin1String("[^\\n") + m_restrict + QLatin1Char(']'));
            kept.remove(bad);
        }
        // Cut after filtering, so refused characters do not use up the limit: "a1234" with digits
        // and a limit of 3 leaves "123".
        if (m_maxChars > 0)
            kept.truncate(m_maxChars);
        if (kept != typed) {
            m_writingEditor = true;
            m_plain->setPlainText(kept);
            // Replacing the whole text sends the caret to the start; the end is where typing
            // usually goes on.
            m_plain->moveCursor(QTextCursor::End);
            m_writingEditor = false;
        }
    }
    m_text = text();
    relayout();
    // Sent last, so listeners see the new text and the new size.
    dispatchEvent(EventType::Change);
}

void TextField::handleEvent(Event &event)
{
    // Touches never reach the embedded editor (the stage takes them whole),
    // so a tap focuses it here; the mouse reaches it directly.
    if (event.type == EventType::PointerDown && event.target == this && m_proxy
        && event.pointerId != 0) {
        setFocus();
        QGuiApplication::inputMethod()->show();
    }
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    // Focus changes are passed on as the field's own events; the base class still decides whether
    // the editor receives them.
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn)
            dispatchEvent(EventType::FocusIn);
        else if (event->type() == QEvent::FocusOut)
            dispatchEvent(EventType::FocusOut);
    }
    return DisplayObject::eventFilter(watched, event);
}
