#pragma once

#include "Platform/DisplayObject.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextLayout>

#include <functional>
#include <memory>

class QGraphicsProxyWidget;
class QLineEdit;
class QPlainTextEdit;

// A text field, for display or input. Sizes are in the units of the field's
// parent. The field keeps an inner margin of 2 units on each side, so an
// empty self-sizing field is 4 units wide.
class TextField : public DisplayObject
{
    Q_OBJECT
public:
    enum class Align { Left, Center, Right };
    enum class AutoSize { None, Left, Center, Right };
    enum class Type { Dynamic, Input };

    static constexpr qreal Gutter = 2.0;

    // Makes the application's fonts available; runs once, just before the
    // next text is laid out, so a first frame without text does not wait for
    // the font database.
    static void setFontSetup(std::function<void()> setup);

    explicit TextField(DisplayObject *parent = nullptr);
    ~TextField() override;

    void setText(const QString &text);
    QString text() const;

    void setFontFamily(const QString &family);
    QString fontFamily() const { return m_family; }
    void setFontSize(int size);
    int fontSize() const { return m_size; }
    void setBold(bool on);
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // Draws characters start .. start + length - 1 of the text in their own
    // colour; the others keep color(). A new text drops every such range.
    void setRangeColor(int start, int length, const QColor &color);
    // The colour character `index` of the text is drawn in.
    QColor colorAt(int index) const;
    void setAlign(Align align);
    Align align() const { return m_align; }
    void setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }
    void setMultiline(bool on);
    bool multiline() const { return m_multiline; }
    void setAutoSize(AutoSize mode);
    AutoSize autoSize() const { return m_autoSize; }
    // Field box (ignored along the sizing axis while self-sizing).
    void setFieldSize(qreal width, qreal height);
    qreal fieldWidth() const { return m_width; }
    qreal fieldHeight() const { return m_height; }
    void setLeading(qreal leading);

    // Laid-out width of the text on one line, without the margins.
    qreal textWidth() const;
    // Lines of the laid-out text: line breaks and wraps; an empty text is one line.
    int numLines() const;

    // Input fields: typing, password masking, focus ("focusIn", "focusOut")
    // and "change" events.
    void setType(Type type);
    Type fieldType() const { return m_type; }
    void setPassword(bool on);
    bool isPassword() const { return m_password; }
    // An input field that keeps its text (and its masking) but takes no typing.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setMaxChars(int n);
    void setRestrict(const QString &regexp);
    void setFocus();
    void clearFocus();
    bool hasFocus() const;
    // The caret of an input field, in UTF-16 units of text(); 0 on other
    // fields. A place past the end puts it at the end.
    int caretIndex() const;
    void setCaretIndex(int index);
    // The widget behind an input field (tests type into it).
    QWidget *editor() const;

    bool hitsOwnContent(const QPointF &localPos) const override;

protected:
    void paintContent(QPainter *painter) override;
    QRectF contentBounds() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void handleEvent(Event &event) override;

private:
    QFont font() const;
    void relayout();
    void syncEditor();
    void createEditor();
    void destroyEditor();
    void applyRestrictions();
    void editorEdited();

    QString m_text;
    QString m_family;
    int m_size = 12;
    bool m_bold = false;
    QColor m_color = Qt::black;
    QList<QTextLayout::FormatRange> m_ranges; // later ranges win
    Align m_align = Align::Left;
    AutoSize m_autoSize = AutoSize::None;
    Type m_type = Type::Dynamic;
    bool m_wordWrap = false;
    bool m_multiline = false;
    bool m_password = false;
    bool m_readOnly = false;
    int m_maxChars = 0;
    QString m_restrict;
    qreal m_width = 100;
    qreal m_height = 20;
    qreal m_leading = 0;
    qreal m_layoutWidth = 0;
    int m_lines = 1;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    std::unique_ptr<QTextLayout> m_layout;   // kept between paints
    QFont m_font;
    qreal m_textWidth = 0;
    bool m_clip = false;          // text overflows the box
    bool m_writingEditor = false; // our own edit of the editor text
};
