#pragma once

#include <QObject>
#include <QPointer>

class Face_Tips;

// The notice that the account has been signed in on another device: a tip
// dialog above every screen; its button or the back key restarts the client.
// Constructed with new; it deletes itself when the dialog closes, and goes
// with the dialog when that is taken down unanswered.
class Show_ExitTips : public QObject
{
    Q_OBJECT
public:
    Show_ExitTips();

    static const QString Message;

private:
    void onClose();

    QPointer<Face_Tips> face_Tips;
    int m_btnListener = 0;
    int m_exitListener = 0;
};
