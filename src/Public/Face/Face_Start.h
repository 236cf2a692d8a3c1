#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QRect>
#include <QString>

class Face_Introduction;
class Face_Tips;
class Net_Other_Login;
class TextField;

// The first screen ("public_Start"): account sign-in on a panel, a one-tap
// guest account, registration, and QQ or Weibo sign-in in a web view. Shown
// at a fresh start it signs in by the remembered login type, or shows the
// introduction slides when none is remembered. It reports "FunLogin" once a
// sign-in succeeded and "FunRegister" for the registration button; the back
// key asks whether to quit.
class Face_Start : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_Start(DisplayObject *parent = nullptr);

    QPointer<DisplayObject> sprite_Start;
    QPointer<Net_Other_Login> FunOtherLogin;
    QString str_OtherLogin_Code;
    QPointer<Face_Introduction> sprite_Introduction;
    QPointer<Face_Tips> sprite_Tips;
    QPointer<Face_Tips> sprite_Exit_Tips;

    // Call once the view is in the host layer: the web view needs the stage.
    void FunShow();
    void FunRemove();
    // After a sign-in whose user record could not be fetched: the choices,
    // or the open panel, take touches again.
    void FunShowChoices();

    // Web-view rectangle in device pixels; otherType 1 QQ, 2 Weibo.
    static QRect FunOtherLoginRect(int systemType, double deviceWidth, double deviceHeight, int otherType);
    // Tip line for a failed account sign-in, by failure type.
    static QString FunFailureMessage(int failureType);

    TextField *nameField() const;
    TextField *passwordField() const;
    TextField *tipsField() const;

private:
    void FunLayout(bool logoCentred);
    void FunChoicesVisible(bool on);
    void FunAutomatic();
    void FunAutoAccountLogin();
    void FunAccountLogin();
    void FunOpenIdLogin();
    void FunStroll();
    void FunConfirm();
    void FunOpenPanel();
    void FunOpenWebView(int otherType);
    void FunCloseWebView();
    void FunWebViewLanded(int otherType);
    void FunShowTips(const QString &message);
    void FunCloseTips();
    void FunShowExitTips();
    void FunCloseExitTips(bool quit);
    void FunShowIntroduction();
    void FunCloseIntroduction();
    void FunRegisterExitKey();
    template<class View>
    void FunCloseChild(QPointer<View> &view);
    void FunListen(const QString &path, std::function<void()> action);
};
