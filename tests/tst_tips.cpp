// The tip dialog: message layout, buttons, highlights, the back key and the
// owner's closing.
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Var/Var_Basic.h"
#include "support/SceneDump.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// The captions hold two spaces between their characters and are compared whole, so the dialog has
// to show them exactly as they were passed.
const QString Ok = QStringLiteral("确  定");
const QString Cancel = QStringLiteral("取  消");
const QString Short = QStringLiteral("确定要退出吗？");
const QString Long = QStringLiteral("您的账号已在其他设备上登录，如果这不是您本人的操作，请尽快修改密码。");

// Positions are sums and halves of doubles, so they are compared within an absolute 1e-6, far
// below one canvas unit.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

} // namespace

// Init builds a new stage and a new dialog for every test row. The tests drive the dialog by
// pointer and back key, then read m_events, which keeps event types in the order they were raised,
// and the dialog's public fields.
class TestTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messageLayout_data();
    void messageLayout();
    void scene();
    void buttons_data();
    void buttons();
    void pressReportsIndex_data();
    void pressReportsIndex();
    void secondPressBeforeRemoval();
    void highlight_data();
    void highlight();
    void backKeyRaisesExit();
    void removeKeepsBackKey();
    void ownerCloses_data();
    void ownerCloses();

private:
    void show(int buttons, const QString &tips = Short);
    MovieClip *button(int index) const;
    TextField *message() const;
    DisplayObject *panel() const;
    QPointF centre(DisplayObject *object) const;
    void press(DisplayObject *object);

    TestBackKey *m_key = nullptr;
    std::unique_ptr<Stage> m_stage;
    DisplayObject *m_owner = nullptr;
    Face_Tips *m_dialog = nullptr;
    QStringList m_events;
};

void TestTips::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::BackKey);
    m_key = devices.backKey;
}

// The screen globals are set before the stage and the dialog are made, and the back key handler is
// cleared before registering, so nothing carries over from the previous row.
void TestTips::init()
{
    TestSupport::failOnMissingParts();
    // A 9:16 phone whose pixels are canvas units.
    Var_Basic::System_Type = 1;
    // This gives 1137.78 units; the stage takes whole pixels, hence 1138 below. Expected positions
    // are computed from the fractional value.
    Var_Basic::Screen_Show_Height = 640.0 * 16 / 9;
    m_stage = std::make_unique<Stage>(QSize(640, 1138), 30);
    Var_Basic::System_Android_Back = nullptr;
    Ass_Android_Back::FunRegister();
    m_owner = new DisplayObject;
    m_stage->root()->addChild(m_owner);
    m_dialog = new Face_Tips;
    m_owner->addChild(m_dialog);
    m_events.clear();
    // The type is captured by value because the loop variable is gone by the time an event
    // arrives.
    for (const QString &type : {QStringLiteral("FunBtn"), QStringLiteral("FunExit")})
        m_dialog->addEventListener(type, [this, type](Event &) { m_events << type; });
}

void TestTips::cleanup()
{
    m_stage.reset();
    TestSupport::flushDeletes();
    Var_Basic::System_Android_Back = nullptr;
}

// Both captions are passed whatever the count, so the count alone decides how many buttons appear.
void TestTips::show(int buttons, const QString &tips)
{
    m_dialog->FunShow({tips, buttons, {Ok, Cancel}});
}

// Index 0 is the upper button. The result is null if the path leads to nothing or to another type.
// It reads sprite_Tips, so it may be called after show() and before FunRemove(), which clears that
// pointer.
MovieClip *TestTips::button(int index) const
{
    return qobject_cast<MovieClip *>(m_dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

TextField *TestTips::message() const
{
    return qobject_cast<TextField *>(m_dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.txt_Tips")));
}

DisplayObject *TestTips::panel() const
{
    return m_dialog->sprite_Tips->childByName(QStringLiteral("mc_Show"));
}

QPointF TestTips::centre(DisplayObject *object) const
{
    return object->localToStage(object->bounds().center());
}

// The point is worked out before the press, because a listener may close the dialog while the
// press is being handled, as in ownerCloses.
void TestTips::press(DisplayObject *object)
{
    const QPointF at = centre(object);
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

// At 36 units per character, 12 characters make 432 and 13 make 468, one on each side of the 450
// limit. The 13 still fit on one line, so alignment and wrapping are tested apart.
void TestTips::messageLayout_data()
{
    QTest::addColumn<QString>("tips");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("short") << Short << true << false;
    QTest::newRow("one line just under 450") << QString(12, QChar(0x6D4B)) << true << false;
    QTest::newRow("one line over 450") << QString(13, QChar(0x6D4B)) << false << false;
    QTest::newRow("several lines") << Long << false << true;
}

void TestTips::messageLayout()
{
    QFETCH(QString, tips);
    QFETCH(bool, centred);
    QFETCH(bool, wraps);
    const double lineWidth = Ass_Text::FunAssTextWidth(tips, 36);
    // Checks the row itself first: if the font measured differently, the failure would show here
    // with the width and not as a wrong alignment.
    QVERIFY2((lineWidth < 450) == centred, qPrintable(QString::number(lineWidth)));
    show(1, tips);

    TextField *field = message();
    QCOMPARE(field->text(), tips);
    QCOMPARE(field->align(), centred ? TextField::Align::Center : TextField::Align::Left);
    QCOMPARE(field->numLines() > 1, wraps);
    // The field grows to its wrapped text and pushes the button down with it.
    const double height = 1.1575 * 36 * field->numLines() + 4;
    // One line gives 41.67 + 4 = 45.67. The field then ends at 205 + 45.67 = 250.67 and the first
    // button stands at 345.67.
    QVERIFY(near(field->fieldHeight(), height));
    QCOMPARE(field->y(), 205.0);
    QVERIFY(near(button(0)->y(), 300 + height));
    QVERIFY(button(0)->y() > field->y() + field->fieldHeight());
}

void TestTips::buttons_data()
{
    QTest::addColumn<int>("btnnum");
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three count as two") << 3 << 2;
}

void TestTips::buttons()
{
    QFETCH(int, btnnum);
    QFETCH(int, shown);
    show(btnnum);
    // The stored count is the limited one: asked for three, the dialog keeps 2.
    QCOMPARE(m_dialog->int_Btn_Num, shown);
    const double height = message()->fieldHeight();
    const QStringList captions{Ok, Cancel};
    // Both clips exist whatever the count; an unused one is hidden, not removed, so it can still
    // be looked up and pressed below.
    for (int i = 0; i < 2; ++i) {
        MovieClip *clip = button(i);
        QCOMPARE(clip->isVisible(), i < shown);
        if (i < shown) {
            QCOMPARE(clip->currentFrame(), 1);
            QCOMPARE(clip->child<TextField>(QStringLiteral("txt_Name"))->text(), captions.at(i));
            QVERIFY(near(clip->y(), 300 + height + 150 * i));
        }
    }

    // With one line and two buttons the panel is 250 + 45.67 + 300 = 595.67 high and starts at
    // (1137.78 - 595.67) / 2, about 271.05.
    const double panelHeight = 250 + height + 150 * shown;
    QVERIFY(near(m_dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Back"))->height(), panelHeight));
    QVERIFY(near(panel()->y(), (Var_Basic::Screen_Show_Height - panelHeight) / 2));
    // This mc_Back is the full-screen shield beside mc_Show, not the panel's own background of the
    // same name checked above.
    QVERIFY(near(m_dialog->sprite_Tips->childByName(QStringLiteral("mc_Back"))->height(), Var_Basic::Screen_Show_Height));

    // A hidden button takes no press; the shield takes every other touch.
    for (int i = shown; i < 2; ++i)
        press(button(i));
    m_stage->pointerDown(QPointF(5, 5));
    QCOMPARE(m_events, QStringList());
}

void TestTips::pressReportsIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
}

void TestTips::pressReportsIndex()
{
    QFETCH(int, index);
    show(2);
    MovieClip *clip = button(index);
    // The press counts on the caption too: the clip is one touch target.
    DisplayObject *caption = clip->childByName(QStringLiteral("txt_Name"));
    // There is no pointerUp here: FunBtn is raised as the finger goes down, with int_Choose_Btn
    // already set.
    m_stage->pointerDown(centre(caption));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunBtn")});
    QCOMPARE(m_dialog->int_Choose_Btn, index);
}

// The dialog does not lock itself after a press. Until the owner removes it, every press raises
// FunBtn again and int_Choose_Btn holds the latest index, here 1 and then 0.
void TestTips::secondPressBeforeRemoval()
{
    show(2);
    press(button(1));
    press(button(0));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunBtn"), QStringLiteral("FunBtn")}));
    QCOMPARE(m_dialog->int_Choose_Btn, 0);
}

void TestTips::highlight_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
}

// Frame 1 is the resting look and frame 2 the pressed one. The caption is read again after the
// changes of frame because it has to survive them. Sliding off and back on raises no second
// FunBtn.
void TestTips::highlight()
{
    QFETCH(int, index);
    show(2);
    MovieClip *clip = button(index);
    const QString caption = index == 0 ? Ok : Cancel;
    // The mouse passing over is no press.
    m_stage->pointerMove(centre(clip));
    QCOMPARE(clip->currentFrame(), 1);
    // Highlighted while the finger is on it.
    m_stage->pointerDown(centre(clip), 1);
    QCOMPARE(clip->currentFrame(), 2);
    QCOMPARE(clip->child<TextField>(QStringLiteral("txt_Name"))->text(), caption);
    QCOMPARE(button(1 - index)->currentFrame(), 1);
    m_stage->pointerMove(QPointF(5, 5), 1);
    QCOMPARE(clip->currentFrame(), 1);
    QCOMPARE(clip->child<TextField>(QStringLiteral("txt_Name"))->text(), caption);
    m_stage->pointerMove(centre(clip), 1);
    QCOMPARE(clip->currentFrame(), 2);
    m_stage->pointerUp(centre(clip), 1);
    QCOMPARE(clip->currentFrame(), 1);
    QCOMPARE(clip->child<TextField>(QStringLiteral("txt_Name"))->text(), caption);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunBtn")});
    QCOMPARE(m_dialog->int_Choose_Btn, index);
}

void TestTips::backKeyRaisesExit()
{
    int screen = 0;
    // Set before show(), so that showing the dialog has a handler to take over; the counter
    // staying at 0 proves that it did.
    Ass_Android_Back::FunAss([&screen] { ++screen; });
    show(2);
    press(button(1));
    m_key->press();
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunBtn"), QStringLiteral("FunExit")}));
    QCOMPARE(m_dialog->int_Choose_Btn, 1);
    QCOMPARE(screen, 0);
}

void TestTips::removeKeepsBackKey()
{
    show(1);
    // Taken while the button still exists, since button() reads sprite_Tips, which FunRemove
    // clears.
    const QPointF where = centre(button(0));
    m_dialog->FunRemove();
    QVERIFY(!m_dialog->sprite_Tips);
    m_stage->pointerDown(where);
    QCOMPARE(m_events, QStringList());
    // Until the owner takes the key again it stays with the dialog.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestTips::ownerCloses_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("button") << true;
    QTest::newRow("back key") << false;
}

// Plays the owner's part in full: unhook both listeners, remove the dialog, destroy it later and
// take the back key again. The whole sequence runs inside the dialog's own event, so the object
// must outlive the call.
void TestTips::ownerCloses()
{
    QFETCH(bool, byButton);
    QStringList owner;
    Callback ownerExit = [&owner] { owner << QStringLiteral("owner exit"); };
    Ass_Android_Back::FunAss(ownerExit);
    show(2);
    QPointer<Face_Tips> dialog = m_dialog;
    int onBtn = 0;
    int onExit = 0;
    // Captures by reference, because both listener ids are assigned after this lambda is written
    // and it has to see their final values.
    auto close = [&](const QString &how) {
        dialog->removeEventListener(onBtn);
        dialog->removeEventListener(onExit);
        dialog->FunRemove();
        dialog->destroyLater();
        // Showing the dialog took the key, and FunRemove does not give it back, so the owner must
        // set its handler again.
        Ass_Android_Back::FunAss(ownerExit);
        owner << how;
    };
    onBtn = dialog->addEventListener(QStringLiteral("FunBtn"), [&](Event &) {
        close(QStringLiteral("button %1").arg(dialog->int_Choose_Btn));
    });
    onExit = dialog->addEventListener(QStringLiteral("FunExit"), [&](Event &) { close(QStringLiteral("exit")); });

    if (byButton)
        press(button(1));
    else
        m_key->press();
    // Carries out the pending destroyLater, after which the QPointer reads null.
    TestSupport::flushDeletes();
    QVERIFY(dialog.isNull());
    QCOMPARE(m_owner->numChildren(), 0);
    m_key->press();
    QCOMPARE(owner, (QStringList{byButton ? QStringLiteral("button 1") : QStringLiteral("exit"),
                                 QStringLiteral("owner exit")}));
}

void TestTips::scene()
{
    // The long text with both buttons puts wrapping, left alignment and the pushed-down buttons
    // into one compared scene.
    show(2, Long);
    COMPARE_SCENE("tips", m_dialog);
}

QUELVA_TEST_MAIN(TestTips)
#include "tst_tips.moc"
