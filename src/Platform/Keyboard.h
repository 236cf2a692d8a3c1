#pragma once

#include <QObject>
#include <QPointer>

class TextField;

// The on-screen keyboard. Raising it for an input field gives that field the
// focus and asks the platform to show its keyboard.
class Keyboard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static Keyboard *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(Keyboard *keyboard);

    virtual void raise(TextField *field) = 0;
};

class QtKeyboard : public Keyboard
{
    Q_OBJECT
public:
    using Keyboard::Keyboard;
    void raise(TextField *field) override;
};

// Test double: focuses the field and remembers it.
class TestKeyboard : public Keyboard
{
    Q_OBJECT
public:
    using Keyboard::Keyboard;
    void raise(TextField *field) override;
    TextField *raisedField() const { return m_field; }
    int raiseCount() const { return m_count; }

private:
    QPointer<TextField> m_field;
    int m_count = 0;
};
