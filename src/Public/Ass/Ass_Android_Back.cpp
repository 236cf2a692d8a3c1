/*
 * Passes presses of the back key on to one stored handler. FunRegister connects the key and turns
 * the switch on, FunRemove turns the switch off but leaves the connection in place, and onPressed
 * checks switch and handler at each press.
 */
#include "Public/Ass/Ass_Android_Back.h"

#include "Platform/BackKey.h"

int Ass_Android_Back::int_Android_Status = 0;
QMetaObject::Connection Ass_Android_Back::s_connection;
QPointer<BackKey> Ass_Android_Back::s_key;

void Ass_Android_Back::FunAss(Callback handler)
{
    Var_Basic::System_Android_Back = std::move(handler);
}

void Ass_Android_Back::FunRegister()
{
    if (Var_Basic::System_Type != 1) {
        int_Android_Status = 0;
        return;
    }
    int_Android_Status = 1;
    BackKey *key = BackKey::instance();
    // With the same key still connected, a second connect would run the handler twice per press.
    if (s_key == key && s_connection)
        return;
    QObject::disconnect(s_connection);
    s_key = key;
    s_connection = QObject::connect(key, &BackKey::pressed, &Ass_Android_Back::onPressed);
}

void Ass_Android_Back::FunRemove()
{
    if (Var_Basic::System_Type == 1)
        int_Android_Status = 0;
}

void Ass_Android_Back::onPressed()
{
    if (int_Android_Status != 1 || !Var_Basic::System_Android_Back)
        return;
    // Copy: the handler commonly registers another handler while it runs.
    Callback handler = Var_Basic::System_Android_Back;
    handler();
}
