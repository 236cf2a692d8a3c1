#pragma once

#include "Platform/DisplayObject.h"

#include <QPointer>
#include <QString>

#include <functional>

class Face_Top;
struct TopBarOptions;

// The scaffolding every symbol-built screen shares: it builds the screen's
// symbol, finds its parts by path, lays the shared backdrop, shows the top
// bar, holds the back key and takes all of that down once.
//
// A part the screen needs and the symbol lacks is a fault in the symbol
// files, not a case to handle: part() says so in one warning naming the
// symbol and the path (tests fail on it) and gives null, so the view skips
// that behaviour instead of crashing.
class SymbolScreen : public DisplayObject
{
    Q_OBJECT
public:
    explicit SymbolScreen(DisplayObject *parent = nullptr);

    // The built symbol; null before buildScreen() and after takeDownScreen().
    DisplayObject *screen() const;
    const QString &screenSymbol() const { return m_symbol; }

    // The part at the dotted path, as a T; null with one warning when the
    // symbol has no such part or it is not a T.
    template<class T = DisplayObject>
    T *part(const QString &path) const
    {
        DisplayObject *found = findPart(path);
        if (!found)
            return nullptr;
        T *typed = qobject_cast<T *>(found);
        if (!typed)
            warnWrongType(path, T::staticMetaObject.className());
        return typed;
    }
    // The scrolling list and the window it shows through.
    DisplayObject *list() const;
    DisplayObject *window() const;

    // The top bar showTopBar() put up; null while there is none.
    QPointer<Face_Top> sprite_Top;

protected:
    // Builds the symbol and adds it as the screen's content; gives it.
    DisplayObject *buildScreen(const QString &symbol);
    // The shared backdrop ("public_Back") inside the holder part; gives it.
    DisplayObject *layBackdrop(const QString &holderPath = QStringLiteral("mc_Back.mc_Show"));
    // The backdrop of a form: laid in "mc_Back.mc_Show" and masked by
    // "mc_Back.mc_Mask" to the window's height, with "mc_Back_Second"
    // reaching down to the window's bottom.
    void layFormBackdrop();
    // A new top bar in the "mc_Top" part (on the screen when the symbol has
    // none), shown with the options; its events go to onLeft and onRight.
    Face_Top *showTopBar(const TopBarOptions &options, std::function<void()> onLeft = {},
                         std::function<void()> onRight = {});
    void takeDownTopBar();
    // Makes onBack the back key's handler. It stops acting once the screen is
    // taken down, even when no later screen took the key.
    void holdBackKey(std::function<void()> onBack);
    // A delete panel of that symbol laid over the screen, holding the back
    // key to close: its shade "mc_Back", as high as the screen, closes it;
    // "mc_Delete", drawn about its own middle, stands at half the screen's
    // height with `text` in "txt_Tips", and its "btn_Delete" deletes.
    DisplayObject *openDeletePanel(const QString &symbol, const QString &text, std::function<void()> onClose,
                                   std::function<void()> onDelete);
    // Detaches a panel openDeletePanel() gave and takes it down; the caller
    // takes the back key back.
    void closeDeletePanel(QPointer<DisplayObject> &panel);
    // Takes down the top bar and the symbol and lets go of the back key.
    // Once: false when there was nothing (left) to take down.
    bool takeDownScreen();

private:
    DisplayObject *findPart(const QString &path) const;
    void warnWrongType(const QString &path, const char *type) const;

    QString m_symbol;
    QPointer<DisplayObject> m_screen;
    // Raised by each hold and by the take-down, so an older handler knows it
    // no longer holds the key.
    int m_backKeyHold = 0;
};
