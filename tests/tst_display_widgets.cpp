// Leaf display objects (text fields, shapes, pictures) and the device
// helpers beside them (back key, global volume).
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/SvgIcon.h"
#include "Platform/TextField.h"
#include "support/TestMain.h"

#include <QFontDatabase>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Widths and line counts below are compared between fields, so both sides must use one font.
// initTestCase() loads it and checks that it is known under this exact family name.
const QString Family = QStringLiteral("WenQuanYi Micro Hei");

// Builds a 20-pixel field with the text set last, so font and auto-size mode are already in place
// when it arrives. Without a parent the caller has to delete the result, which the tests do
// through unique_ptr.
TextField *field(const QString &text, TextField::AutoSize autoSize = TextField::AutoSize::None,
                 DisplayObject *parent = nullptr)
{
    auto *tf = new TextField(parent);
    tf->setFontFamily(Family);
    tf->setFontSize(20);
    tf->setAutoSize(autoSize);
    tf->setText(text);
    return tf;
}

// Measures in a fresh field with neither auto-size nor word wrap, which gives the other tests a
// reference width that their own field's settings cannot influence.
qreal widthOf(const QString &text)
{
    std::unique_ptr<TextField> tf(field(text));
    return tf->textWidth();
}

// First and last columns holding ink, or (-1, -1).
QPair<int, int> inkColumns(const QImage &img)
{
    // Both stay -1 when no column has ink, so a caller that checks for first > 0 also catches an
    // empty picture.
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x) {
        for (int y = 0; y < img.height(); ++y) {
            // An alpha of 64 or less is taken for the faint rim of a smoothed glyph and not
            // counted. One inked pixel settles a column, hence the break.
            if (qAlpha(img.pixel(x, y)) > 64) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Logs the key events that actually reach a widget, in one list so that their order shows too:
// presses as the key code, releases as its negative. Key events missing from the list were stopped
// on the way.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *e) override { keys << e->key(); }
    void keyReleaseEvent(QKeyEvent *e) override { keys << -e->key(); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase(). A slot
// ending in _data is not a test: it fills the table from which the slot of the same name is run,
// once per row.
class TestDisplayWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void textWidthGrowsWithText();
    void autoSizeFitsText_data();
    void autoSizeFitsText();
    void numLines_data();
    void numLines();
    void centredTextStaysCentred();
    void inputFieldEditing();
    void inputFieldFocus();
    void multilineInputRestricts();

    void shapeHitTest_data();
    void shapeHitTest();
    void shapeBoundsIncludeLineWidth();
    void shapeMaskShape();
    void bitmapDrawsAtPixelSize();
    void svgIcon();

    void backKeyEatsEscapeOnly();
    void appStateDouble();
};

void TestDisplayWidgets::initTestCase()
{
    // addApplicationFont() answers -1 when the file cannot be loaded. Stopping here beats going on
    // with a substitute font, which would shift the widths and ink positions measured later.
    QVERIFY(QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") >= 0);
    QVERIFY(QFontDatabase::families().contains(Family));
}

void TestDisplayWidgets::textWidthGrowsWithText()
{
    qreal previous = 0;
    // Each text extends the one before it, so the width has to grow strictly at every step,
    // including the space and the Chinese characters at the end.
    for (const QString text : {"1", "12", "123", "1234 5", "1234 5 天天向上"}) {
        const qreal w = widthOf(text);
        QVERIFY2(w > previous, qPrintable(text));
        previous = w;
    }
    // textWidth() is the bare text without padding, so empty text gives 0 here, while an
    // auto-sized field around it is still 4 wide.
    QCOMPARE(widthOf(""), 0.0);
    // Several lines: the widest counts.
    QCOMPARE(widthOf("12\n123456\n1"), widthOf("123456"));
    // Twice the size, about twice the width.
    std::unique_ptr<TextField> big(field("123456"));
    big->setFontSize(40);
    // Glyph widths need not scale exactly with the font size, so a difference of just under 2
    // pixels is accepted.
    QVERIFY(qAbs(big->textWidth() - 2 * widthOf("123456")) < 2);
}

void TestDisplayWidgets::autoSizeFitsText_data()
{
    // The mode travels as an int and is cast back in the test, which spares registering the enum
    // as a meta type.
    QTest::addColumn<int>("mode");
    QTest::addColumn<qreal>("anchor");   // 0 left, 0.5 centre, 1 right edge stays put
    QTest::newRow("left") << int(TextField::AutoSize::Left) << 0.0;
    QTest::newRow("center") << int(TextField::AutoSize::Center) << 0.5;
    QTest::newRow("right") << int(TextField::AutoSize::Right) << 1.0;
}

void TestDisplayWidgets::autoSizeFitsText()
{
    QFETCH(int, mode);
    QFETCH(qreal, anchor);
    std::unique_ptr<TextField> tf(field("Hello", TextField::AutoSize(mode)));
    tf->setX(100);
    // The point that must not move when the text changes: x plus the anchored share of the width.
    // With "right", a field at 100 that is 60 wide has its anchor at 160; grown to 200 wide, it
    // must have moved to x = -40.
    const qreal anchorX = tf->x() + anchor * tf->width();
    // Auto-size leaves 4 pixels beyond the text width, and width() has to agree with fieldWidth()
    // as long as the field is not scaled.
    QCOMPARE(tf->fieldWidth(), tf->textWidth() + 4);
    QCOMPARE(tf->width(), tf->textWidth() + 4);
    const qreal oneLine = tf->fieldHeight();
    QVERIFY(oneLine > 20);

    tf->setText("Hello, a longer line");
    QCOMPARE(tf->fieldWidth(), tf->textWidth() + 4);
    QVERIFY(qAbs(tf->x() + anchor * tf->width() - anchorX) < 1e-6);

    tf->setText("");
    // Empty text shrinks the width to the bare padding but keeps the height of one line. The
    // anchor has to hold when shrinking as well as when growing.
    QCOMPARE(tf->fieldWidth(), 4.0);
    QCOMPARE(tf->fieldHeight(), oneLine);
    QVERIFY(qAbs(tf->x() + anchor * tf->width() - anchorX) < 1e-6);

    tf->setText("two\nlines");
    // The padding of 4 occurs once, not per line, so it is taken off before scaling and added
    // again. If one line is 30 high, two must exceed 1.8 * 26 + 4 = 50.8.
    QVERIFY(tf->fieldHeight() > 1.8 * (oneLine - 4) + 4);
}

void TestDisplayWidgets::numLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("lines");
    // Empty text still counts as one line.
    QTest::newRow("empty") << "" << false << 1;
    QTest::newRow("one line") << "abc def" << false << 1;
    QTest::newRow("line breaks") << "a\nb\nc" << false << 3;
    // The pair \r\n is a single break; counting both characters would give 3.
    QTest::newRow("windows line breaks") << "a\r\nb" << false << 2;
    QTest::newRow("long line without wrap") << "wide wide wide" << false << 1;
    // The field has room for one and a half words, so each of the three words lands on its own
    // line.
    QTest::newRow("long line wrapped") << "wide wide wide" << true << 3;
    // Both causes add up: wrapping splits the first part in two, and the break starts the third
    // line.
    QTest::newRow("wraps and breaks") << "wide wide\nwide" << true << 3;
    QTest::newRow("short line wrapped") << "wide" << true << 1;
}

void TestDisplayWidgets::numLines()
{
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(int, lines);
    std::unique_ptr<TextField> tf(field(text));
    // Room for one "wide" and a bit, not for two.
    tf->setFieldSize(widthOf("wide") * 1.5 + 4, 100);
    tf->setWordWrap(wrap);
    QCOMPARE(tf->numLines(), lines);
    // The reference field does not wrap, so this holds only if textWidth() measures the lines
    // between real breaks and ignores those made by wrapping.
    QCOMPARE(tf->textWidth(), widthOf(text));   // wrapping leaves the one-line width
}

void TestDisplayWidgets::centredTextStaysCentred()
{
    std::unique_ptr<TextField> tf(field("ab"));
    tf->setFieldSize(200, 40);
    tf->setAlign(TextField::Align::Center);
    for (const QString text : {"ab", "abcdefgh", "i"}) {
        tf->setText(text);
        // The picture spans the whole field, not just the glyphs, so ink columns can be read as
        // distances from the field's edges.
        const QImage img = tf->drawToImage();
        QCOMPARE(img.width(), 200);
        const auto [first, last] = inkColumns(img);
        QVERIFY2(first > 0, qPrintable(text));
        // With 200 columns the last index is 199, so first is the left margin and 199 - last the
        // right one. Ink from 88 to 111 leaves 88 on both sides. Two columns of slack allow for
        // rounding and uneven space around glyphs.
        QVERIFY2(qAbs(first - (199 - last)) <= 2, qPrintable(QString("%1: %2..%3").arg(text).arg(first).arg(last)));
    }
    tf->setAlign(TextField::Align::Right);
    const auto [first, last] = inkColumns(tf->drawToImage());
    Q_UNUSED(first);
    // The text is still "i" from the last pass of the loop. Its ink must end close to the right
    // edge at column 199, short of it by the padding and the glyph's own side space.
    QVERIFY(last >= 194 && last <= 198);

    tf->setColor(Qt::red);
    tf->setText("iiiiii");
    const QImage img = tf->drawToImage();
    bool red = false;
    for (int x = 0; x < img.width() && !red; ++x) {
        for (int y = 0; y < img.height() && !red; ++y) {
            const QColor c = img.pixelColor(x, y);
            // Smoothed edges have lower alpha, so only a fully covered pixel shows the plain text
            // colour. One such pixel is enough, and both loops stop at it.
            red = c.alpha() == 255 && c.red() == 255 && c.green() == 0;
        }
    }
    QVERIFY(red);
}

void TestDisplayWidgets::inputFieldEditing()
{
    Stage stage(QSize(320, 240), 30);
    TextField *tf = field("start", TextField::AutoSize::None, stage.root());
    tf->setFieldSize(200, 30);
    tf->setType(TextField::Type::Input);
    // A single-line input field edits through a QLineEdit, which must take over the text and font
    // size set before the switch. The multiline test expects a QPlainTextEdit instead.
    auto *line = qobject_cast<QLineEdit *>(tf->editor());
    QVERIFY(line);
    QCOMPARE(line->text(), QString("start"));
    QCOMPARE(line->font().pixelSize(), 20);
    QVERIFY(!line->hasFrame());
    // The whole 200x30 area of an input field reacts, also to the right of the short text, so that
    // a click on the empty part can reach it.
    QVERIFY(tf->hitsOwnContent(QPointF(150, 20)));
    QVERIFY(!tf->hitsOwnContent(QPointF(250, 20)));

    QStringList changes;
    // Stores the text as seen from inside the listener, which shows that the field is already up
    // to date when Change is sent: two keys must give "a" and then "ab".
    tf->addEventListener(EventType::Change, [&](Event &) { changes << tf->text(); });
    tf->setText("");   // our own writes are no change
    QVERIFY(changes.isEmpty());

    QTest::keyClicks(line, "ab");
    QCOMPARE(tf->text(), QString("ab"));
    QCOMPARE(changes, QStringList({"a", "ab"}));

    tf->setPassword(true);
    // Password mode changes just the display; text() goes on returning the real characters.
    QCOMPARE(line->echoMode(), QLineEdit::Password);
    QCOMPARE(tf->text(), QString("ab"));

    tf->setText("");
    tf->setRestrict("0-9");
    tf->setMaxChars(3);
    // The letters are refused and use up none of the three places, so 1, 2 and 3 get in and the 4
    // is one too many.
    QTest::keyClicks(line, "1a2b34");
    QCOMPARE(tf->text(), QString("123"));

    // Leaving input mode gives up the editor, so the typed text must live on in the field itself.
    tf->setType(TextField::Type::Dynamic);
    QCOMPARE(tf->editor(), nullptr);
    QCOMPARE(tf->text(), QString("123"));
}

void TestDisplayWidgets::inputFieldFocus()
{
    Stage stage(QSize(320, 240), 30);
    TextField *tf = field("", TextField::AutoSize::None, stage.root());
    tf->setFieldSize(200, 30);
    tf->setType(TextField::Type::Input);
    stage.show();
    stage.view()->activateWindow();
    // A widget gets keyboard focus only in an active window, so the test waits for that first. The
    // listeners are added afterwards and record just the changes made below.
    QVERIFY(QTest::qWaitForWindowActive(stage.view()));

    QStringList seen;
    tf->addEventListener(EventType::FocusIn, [&](Event &) { seen << "in"; });
    tf->addEventListener(EventType::FocusOut, [&](Event &) { seen << "out"; });
    tf->setFocus();
    // Focus may arrive through the event loop, so QTRY_VERIFY keeps processing events until it
    // does. The list then shows that it was reported exactly once.
    QTRY_VERIFY(tf->hasFocus());
    QCOMPARE(seen, QStringList({"in"}));
    tf->clearFocus();
    QTRY_VERIFY(!tf->hasFocus());
    QCOMPARE(seen, QStringList({"in", "out"}));
}

void TestDisplayWidgets::multilineInputRestricts()
{
    std::unique_ptr<TextField> tf(field("x"));
    // Set before the type, so the field is already multiline when it becomes an input field and
    // needs its editor.
    tf->setMultiline(true);
    tf->setType(TextField::Type::Input);
    auto *edit = qobject_cast<QPlainTextEdit *>(tf->editor());
    QVERIFY(edit);
    QCOMPARE(tf->text(), QString("x"));
    int changes = 0;
    tf->addEventListener(EventType::Change, [&](Event &) { ++changes; });
    tf->setText("");
    QCOMPARE(changes, 0);
    tf->setRestrict("a-c");
    tf->setMaxChars(4);
    // The x is refused without using a place, then c and a fill places three and four, and the
    // last b finds none: "abca".
    QTest::keyClicks(edit, "abxcab");
    QCOMPARE(tf->text(), QString("abca"));
    // Asks just that typing is reported, not how often; the exact sequence of changes is checked
    // for the single-line field.
    QVERIFY(changes > 0);
}

void TestDisplayWidgets::shapeHitTest_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("hit");
    // A 10-wide line from (0,0) to (100,0), a filled box 0,50 40x20 and an
    // outline-only box 60,50 40x20 with a 2-wide pen.
    QTest::newRow("on the line") << QPointF(50, 0) << true;
    // The 10-wide pen reaches 5 to either side of the line, so 4.5 hits and 5.5 misses. Its round
    // caps reach equally far past the end at 100: 104 hits, 106 misses.
    QTest::newRow("within half the line width") << QPointF(50, 4.5) << true;
    QTest::newRow("beyond half the line width") << QPointF(50, 5.5) << false;
    QTest::newRow("round cap") << QPointF(104, 0) << true;
    QTest::newRow("past the cap") << QPointF(106, 0) << false;
    QTest::newRow("inside the fill") << QPointF(20, 60) << true;
    QTest::newRow("outside the fill") << QPointF(45, 60) << false;
    // The 2-wide pen on the edge at x = 60 covers 59 to 61. The middle of that box must miss,
    // because an outline alone makes no area.
    QTest::newRow("outline edge") << QPointF(60.5, 60) << true;
    QTest::newRow("inside the outline") << QPointF(80, 60) << false;
}

void TestDisplayWidgets::shapeHitTest()
{
    QFETCH(QPointF, point);
    QFETCH(bool, hit);
    Shape s;
    s.lineStyle(10, Qt::black);
    s.moveTo(0, 0);
    s.lineTo(100, 0);
    // Ends the 10-wide pen. Otherwise the filled box would get an outline reaching 5 past its edge
    // at 40, right to the point at x = 45 that has to miss.
    s.lineStyle(0);
    s.beginFill(Qt::red);
    s.drawRect(0, 50, 40, 20);
    s.endFill();
    s.lineStyle(2, Qt::blue);
    s.drawRect(60, 50, 40, 20);
    QCOMPARE(s.hitsOwnContent(point), hit);
}

void TestDisplayWidgets::shapeBoundsIncludeLineWidth()
{
    Shape s;
    QCOMPARE(s.bounds(), QRectF());
    s.lineStyle(10);
    s.moveTo(0, 0);
    s.lineTo(100, 0);   // still open: counts already
    // Half the pen width is added all round: 5 above and below the line and 5 for the cap at
    // either end, hence 110 by 10.
    QCOMPARE(s.bounds(), QRectF(-5, -5, 110, 10));
    s.beginFill(Qt::red);
    s.drawCircle(200, 0, 10);
    s.endFill();
    // The pen is still 10 wide, so the circle of radius 10 reaches 15 from its centre. Its right
    // edge at 215 and the line's left edge at -5 make 220 across, and -15 to 15 makes 30 high.
    QCOMPARE(s.bounds(), QRectF(-5, -15, 220, 30));
    s.clear();
    QCOMPARE(s.bounds(), QRectF());

    // An invisible path adds nothing.
    s.moveTo(0, 0);
    // clear() must have dropped the pen too: with the 10-wide one still set, this line would be
    // visible and the bounds not empty.
    s.lineTo(50, 50);
    QCOMPARE(s.bounds(), QRectF());

    // Line and fill draw as described.
    Shape d;
    d.beginFill(Qt::red);
    d.drawRect(0, 0, 20, 20);
    d.endFill();
    d.lineStyle(4, Qt::blue);
    d.moveTo(0, 10);
    d.lineTo(20, 10);
    const QImage img = d.drawToImage();
    QCOMPARE(img.size(), QSize(24, 20));   // stroke caps stick out by 2 on each side
    // The picture begins at the left cap, at x = -2, so its column 12 is x = 10 in the shape. The
    // line covers y from 8 to 12: row 3 shows the fill, row 11 the stroke.
    QCOMPARE(img.pixelColor(12, 3), QColor(Qt::red));
    QCOMPARE(img.pixelColor(12, 11), QColor(Qt::blue));
}

void TestDisplayWidgets::shapeMaskShape()
{
    Shape s;
    s.lineStyle(4);
    s.moveTo(0, 0);
    s.lineTo(100, 100);   // strokes do not mask
    s.beginFill(Qt::red);
    s.drawRect(10, 10, 20, 20);
    s.drawRect(20, 20, 20, 20);   // overlapping areas both count
    s.endFill();
    const QPainterPath m = s.maskShape();
    QVERIFY(m.contains(QPointF(15, 15)));
    QVERIFY(m.contains(QPointF(25, 25)));
    // The three points lie in the first square alone, in the overlap and in the second square
    // alone. An odd-even fill would leave a hole at (25, 25). The point (60, 60) touches nothing
    // but the stroke.
    QVERIFY(m.contains(QPointF(35, 35)));
    QVERIFY(!m.contains(QPointF(60, 60)));
}

void TestDisplayWidgets::bitmapDrawsAtPixelSize()
{
    QImage pic(8, 4, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::green);
    Bitmap b(pic);
    QCOMPARE(b.bounds(), QRectF(0, 0, 8, 4));
    QVERIFY(b.hitsOwnContent(QPointF(7, 3)));
    QVERIFY(!b.hitsOwnContent(QPointF(9, 3)));
    QVERIFY(b.maskShape().contains(QPointF(4, 2)));
    b.setScaleXY(2);
    QCOMPARE(b.width(), 16.0);
    // Drawn in the bitmap's own coordinates, so the scale of 2 must not show. If it did, the green
    // would reach column 15 and the pixel at 9 would not be transparent.
    const QImage img = b.drawToImage(QRectF(0, 0, 10, 10));
    QCOMPARE(img.pixelColor(7, 3), QColor(Qt::green));
    QCOMPARE(img.pixelColor(9, 3).alpha(), 0);
    b.setSmoothing(false);
    QVERIFY(!b.smoothing());
}

void TestDisplayWidgets::svgIcon()
{
    SvgIcon icon;
    // A failed load reports false and leaves the icon invalid, but the same object can be loaded
    // again afterwards.
    QVERIFY(!icon.load("<not svg"));
    QVERIFY(!icon.isValid());
    QVERIFY(icon.load(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      R"(<rect width="10" height="10" fill="#0000ff"/></svg>)"));
    QVERIFY(icon.isValid());
    QCOMPARE(icon.bounds(), QRectF(0, 0, 20, 10));
    QImage img = icon.drawToImage();
    QCOMPARE(img.pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(15, 5).alpha(), 0);

    // Stretches the drawing to twice its size. The blue left half now ends at 20 instead of 10, so
    // column 15 turns from transparent to blue.
    icon.setSize(40, 20);
    img = icon.drawToImage();
    QCOMPARE(img.size(), QSize(40, 20));
    QCOMPARE(img.pixelColor(15, 5), QColor(Qt::blue));
    // The point lies in the unpainted right half: an icon is hit anywhere within its size, not
    // just where it has colour.
    QVERIFY(icon.hitsOwnContent(QPointF(39, 19)));
}

void TestDisplayWidgets::backKeyEatsEscapeOnly()
{
    KeyRecorder widget;
    // The widget is never handed to this object, yet its key events have to be noticed and held
    // back.
    QtBackKey key;
    QSignalSpy pressed(&key, &BackKey::pressed);

    QKeyEvent escDown(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent escUp(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent backDown(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QKeyEvent aDown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent aUp(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&widget, &escDown);
    QCoreApplication::sendEvent(&widget, &escUp);
    // A press and its release make one signal, sent for the press. Key_Back counts in the same way
    // as Escape.
    QCOMPARE(pressed.size(), 1);
    QCoreApplication::sendEvent(&widget, &backDown);
    QCOMPARE(pressed.size(), 2);
    QCoreApplication::sendEvent(&widget, &aDown);
    QCoreApplication::sendEvent(&widget, &aUp);
    QCOMPARE(pressed.size(), 2);
    // Neither Escape nor Back got through to the widget, while A arrived complete with press and
    // release.
    QCOMPARE(widget.keys, QList<int>({Qt::Key_A, -Qt::Key_A}));

    // The double stands in for the real key everywhere.
    TestBackKey fake;
    BackKey::setInstance(&fake);
    QSignalSpy fakePressed(BackKey::instance(), &BackKey::pressed);
    fake.press();
    QCOMPARE(fakePressed.size(), 1);
    // The double is a local variable, so the global instance must let go of it before the function
    // ends.
    BackKey::setInstance(nullptr);
}

void TestDisplayWidgets::appStateDouble()
{
    TestAppState state;
    AppState::setInstance(&state);
    QSignalSpy away(AppState::instance(), &AppState::deactivated);
    QSignalSpy back(AppState::instance(), &AppState::activated);
    const QDateTime start = AppState::instance()->now();
    state.deactivate();
    // Moves the double's clock on by 90 seconds without waiting, so that time spent away can be
    // tested at once.
    state.advance(90);
    state.activate();
    QCOMPARE(away.size(), 1);
    QCOMPARE(back.size(), 1);
    QCOMPARE(start.secsTo(AppState::instance()->now()), 90);
    AppState::setInstance(nullptr);
    // Resetting to null brings back the real implementation rather than leaving no instance.
    QVERIFY(qobject_cast<QtAppState *>(AppState::instance()));
}

QUELVA_TEST_MAIN(TestDisplayWidgets)
#include "tst_display_widgets.moc"
