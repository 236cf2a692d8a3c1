#pragma once

#include "Language/AddExamRecord.h"
#include "Public/Face/SymbolScreen.h"

#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class Face_Tips;
class MovieClip;

// What every custom-item editor shares with its host: its screen symbol
// over the shared backdrop, a top bar with the back arrow, the back step on
// the back key and the arrow, the one-button tip dialog, and the record of
// new items it hands over with "FunAddExam". It leaves with "FunExit"; the
// host removes it.
class AddExamEditor : public SymbolScreen
{
    Q_OBJECT
public:
    // The editor's one record; each confirm overwrites its rows.
    std::shared_ptr<AddExamRecord> obj_AddExam = std::make_shared<AddExamRecord>();

    QPointer<Face_Tips> sprite_Tips;
    std::function<void()> fun_Tips_Over;

    // Call once the editor is in its host's tree.
    void FunShow();
    void FunRemove();
    // The host's word on the rows handed over.
    void FunAddExamSuccess();
    void FunAddExamFailure();

    const QString &titleName() const { return m_title; }

    // The typed text as the searches take it: cut at every single blank and
    // joined by ",", so two blanks in a row leave an empty piece.
    static QString FunJoinQuery(const QString &typed);

    // A shared button whose frame 3 is its disabled look: it then ignores
    // presses and taps.
    static void FunEnableButton(MovieClip *button, bool enabled);
    static bool FunButtonEnabled(const MovieClip *button);

protected:
    AddExamEditor(const QString &symbol, const QString &title, DisplayObject *parent);

    // Builds what the editor shows beyond the shared frame and lays out its
    // first step; runs once from FunShow().
    virtual void FunShowFaceLayout() = 0;
    // The back step, for the back key and the back arrow.
    virtual void FunExit() = 0;
    // Takes down the editor's own lists, panels and buttons; FunRemove()
    // then takes down the frame.
    virtual void FunRemoveParts() {}

    // Makes the back step the back key's handler again.
    void FunRegisterBack();
    // The tip dialog with one button "确定": its button or the back key
    // closes it, gives the back key back to the back step, then runs after.
    void FunShowTips(const QString &text, std::function<void()> after = {});
    // obj_AddExam is filled: hands it to the host.
    void FunHandOver();
    // A shared button in host at pos with the caption, frame 2 while pressed,
    // onClick on a tap while enabled.
    MovieClip *FunMakeButton(DisplayObject *host, QPointF pos, const QString &caption, std::function<void()> onClick);

    // Takes the buttons down with this editor's listeners and clears them.
    void FunTakeDownButtons(std::initializer_list<QPointer<MovieClip> *> buttons);

private:
    void FunCloseTips();

    const QString m_symbol;
    const QString m_title;
};
