/*
 * Keeps the one current keyboard behind a guarded pointer, and gives a field the focus before the
 * platform's input method is asked to show.
 */
#include "Platform/Keyboard.h"

#include "Platform/TextField.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>

namespace {
QPointer<Keyboard> s_keyboard;
}

Keyboard *Keyboard::instance()
{
    // Also true once the held keyboard has been destroyed, since the QPointer then reads null.
    if (!s_keyboard)
        s_keyboard = new QtKeyboard(QCoreApplication::instance());
    return s_keyboard;
}

void Keyboard::setInstance(Keyboard *keyboard)
{
    s_keyboard = keyboard;
}

void QtKeyboard::raise(TextField *field)
{
    if (!field)
        return;
    field->setFocus();
    if (QInputMethod *method = QGuiApplication::inputMethod())
        method->show();
}

void TestKeyboard::raise(TextField *field)
{
    if (field)
        field->setFocus();
    m_field = field;
    ++m_count;
}
