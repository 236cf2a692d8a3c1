#pragma once

#include "Language/AddExamRecord.h"
#include "Platform/DisplayObject.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class AddExamEditor;
class Face_Tips;

// The view every custom-item editor is shown through. FunShow() opens the
// editor of Var_Language::L_AddType and relays its "FunAddExam" (the rows
// then in obj_AddExam) and "FunExit"; a type without an editor shows the
// no-template tip, whose button or back key dispatches "FunExit".
//
// editors() maps each exercise type that has an editor to a factory;
// FunRegisterEditor() replaces an entry at run time (an empty factory drops
// it), which is how a test stands an editor of its own in for a type.
class Face_Language_Add : public DisplayObject
{
    Q_OBJECT
public:
    using EditorFactory = std::function<AddExamEditor *()>;

    explicit Face_Language_Add(DisplayObject *parent = nullptr);

    // Read from Var_Language when the host shows.
    int int_Now_AddType = 0;

    // The editor opened by FunShow(), null for a type without one.
    QPointer<AddExamEditor> sprite_Add;
    // The no-template tip and the backdrop under it.
    QPointer<Face_Tips> sprite_Tips;
    QPointer<DisplayObject> sprite_Back;
    // The rows of the last "FunAddExam": the editor's own record.
    std::shared_ptr<AddExamRecord> obj_AddExam;

    // Opens the editor (or the tip); called once.
    void FunShow();
    // Stops listening to the editor, removes it and takes it out.
    void FunRemove();
    // The storing's outcome, for the open editor.
    void FunAddExamSuccess();
    void FunAddExamFailure();

    static void FunRegisterEditor(int type, EditorFactory factory);
    // The factory of an exercise type; empty when this version has no editor for it.
    static EditorFactory FunEditorFactory(int type);

private:
    static std::map<int, EditorFactory> &editors();
    void FunShowTips();
};
