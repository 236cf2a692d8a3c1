/*
 * Puts a screen together from one library symbol and looks up its parts by dotted path under
 * m_screen. buildScreen must run first, since until then part lookups give null and the steps that
 * need a part are skipped. Backdrop, top bar and delete panel are then laid on top, and
 * takeDownScreen ends it all. The back key is shared through m_backKeyHold: each hold takes a new
 * number, and a handler acts only while its own number is still the current one.
 */
#include "Public/Face/SymbolScreen.h"

#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <QDebug>

SymbolScreen::SymbolScreen(DisplayObject *parent)
    : DisplayObject(parent)
{
}

DisplayObject *SymbolScreen::screen() const
{
    return m_screen;
}

DisplayObject *SymbolScreen::findPart(const QString &path) const
{
    if (!m_screen)
        return nullptr;
    DisplayObject *found = m_screen->findByPath(path);
    if (!found)
        qWarning().noquote() << QStringLiteral("symbol %1 has no part %2").arg(m_symbol, path);
    return found;
}

void SymbolScreen::warnWrongType(const QString &path, const char *type) const
{
    qWarning().noquote() << QStringLiteral("symbol %1 has no part %2 that is a %3").arg(m_symbol, path, QLatin1String(type));
}

DisplayObject *SymbolScreen::list() const
{
    return part(QStringLiteral("mc_Show"));
}

DisplayObject *SymbolScreen::window() const
{
    return part(QStringLiteral("mc_Mask"));
}

DisplayObject *SymbolScreen::buildScreen(const QString &symbol)
{
    m_symbol = symbol;
    m_screen = SymbolLibrary::instance().create(symbol);
    addChild(m_screen);
    return m_screen;
}

DisplayObject *SymbolScreen::layBackdrop(const QString &holderPath)
{
    DisplayObject *holder = part(holderPath);
    if (!holder)
        return nullptr;
    DisplayObject *back = SymbolLibrary::instance().create(QStringLiteral("public_Back"));
    holder->addChild(back);
    return back;
}

void SymbolScreen::layFormBackdrop()
{
    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    // layBackdrop looks up the same "mc_Back.mc_Show" and gives null without it, so the part can
    // be used here without a second test.
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);
    if (backMask)
        backMask->setHeight(h);
    // The part keeps its top edge and takes the height left below it: with h 1000 and y 200 it
    // becomes 800 high.
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());
}

Face_Top *SymbolScreen::showTopBar(const TopBarOptions &options, std::function<void()> onLeft,
                                   std::function<void()> onRight)
{
    // An earlier bar has to go first, because sprite_Top is about to be overwritten and would no
    // longer lead to it.
    takeDownTopBar();
    sprite_Top = new Face_Top;
    // Found without a warning: a screen may leave the bar's place open.
    DisplayObject *holder = m_screen ? m_screen->findByPath(QStringLiteral("mc_Top")) : nullptr;
    (holder ? holder : static_cast<DisplayObject *>(this))->addChild(sprite_Top);
    sprite_Top->FunShow(options);
    // Listened to even without a handler, as the bar's owner has always done.
    sprite_Top->addEventListener(FaceEvent::FunLeftBtn, [onLeft = std::move(onLeft)](Event &) {
        if (onLeft)
            onLeft();
    }, this);
    sprite_Top->addEventListener(FaceEvent::FunRightBtn, [onRight = std::move(onRight)](Event &) {
        if (onRight)
            onRight();
    }, this);
    return sprite_Top;
}

void SymbolScreen::takeDownTopBar()
{
    ViewKit::FunTakeDown(sprite_Top, this);
}

void SymbolScreen::holdBackKey(std::function<void()> onBack)
{
    // The handler remembers the number it was given. If a screen holds the key (1) and its delete
    // panel then holds it (2), the screen's handler finds 1 against 2 and does nothing. The
    // guarded pointer covers a handler that outlives the screen.
    const int hold = ++m_backKeyHold;
    Ass_Android_Back::FunAss([self = QPointer<SymbolScreen>(this), hold, onBack = std::move(onBack)] {
        if (self && self->m_backKeyHold == hold && onBack)
            onBack();
    });
}

bool SymbolScreen::takeDownScreen()
{
    // Raised before the test for a built symbol, so the back key is let go even when there is
    // nothing else to take down.
    ++m_backKeyHold;
    takeDownTopBar();
    if (!m_screen)
        return false;
    m_screen->destroyLater();
    // Cleared at once, so that part() gives null and a second call returns false from here on.
    m_screen = nullptr;
    return true;
}

DisplayObject *SymbolScreen::openDeletePanel(const QString &symbol, const QString &text, std::function<void()> onClose,
                                             std::function<void()> onDelete)
{
    // When the symbol can't be created, this returns before the back key is touched, so the
    // previous handler stays in force.
    DisplayObject *panel = SymbolLibrary::instance().create(symbol);
    if (!panel)
        return nullptr;
    addChild(panel);
    const double height = Var_Basic::Screen_Show_Height;
    if (DisplayObject *shade = panel->childByName(QStringLiteral("mc_Back"))) {
        shade->setHeight(height);
        // Copied rather than moved, because holdBackKey takes the same callback below. Both click
        // listeners call their callback untested, so onClose and onDelete must not be empty.
        shade->addEventListener(EventType::Click, [onClose](Event &) { onClose(); }, this);
    }
    if (DisplayObject *box = panel->childByName(QStringLiteral("mc_Delete"))) {
        // The box's own y acts as an offset from the middle: y 10 at height 1000 gives 510.
        box->setY(box->y() + height / 2);
        Ass_Text::FunAss(box->child<TextField>(QStringLiteral("txt_Tips")), text);
        if (DisplayObject *remove = box->childByName(QStringLiteral("btn_Delete")))
            remove->addEventListener(EventType::Click, [onDelete](Event &) { onDelete(); }, this);
    }
    holdBackKey(std::move(onClose));
    return panel;
}

void SymbolScreen::closeDeletePanel(QPointer<DisplayObject> &panel)
{
    if (!panel)
        return;
    // These are the two parts openDeletePanel listens to. They are detached before the panel is
    // destroyed, so a click that still arrives can't run the callbacks again.
    for (const QString &path : {QStringLiteral("mc_Back"), QStringLiteral("mc_Delete.btn_Delete")}) {
        if (DisplayObject *child = panel->findByPath(path))
            child->removeEventListeners(this);
    }
    panel->destroyLater();
    // The panel is passed by reference, so this clears the caller's own pointer and a repeated
    // call returns at the top.
    panel = nullptr;
}
