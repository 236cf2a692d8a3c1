/*
 * Opens one editor for a custom item, picked by exercise type from a table of factories, or a
 * no-template tip when the table gives none. FunShow() reads the type, builds and shows the editor
 * and only then listens, passing its two events up as the view's own. The outcome of storing
 * travels the other way, down to the editor while it is still held. FunRemove() cuts the listening
 * before it closes the editor.
 */
#include "Language/Face_Language_Add.h"

#include "Language/Face/AddExamEditor.h"
#include "Language/Face/Face_L_Add_ChengYu.h"
#include "Language/Face/Face_L_Add_CiYu.h"
#include "Language/Face/Face_L_Add_DuoYin.h"
#include "Language/Face/Face_L_Add_FanYi.h"
#include "Language/Face/Face_L_Add_JinYi.h"
#include "Language/Face/Face_L_Add_TongYin.h"
#include "Language/NoTemplateTip.h"
#include "Language/Var_Language.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"

Face_Language_Add::Face_Language_Add(DisplayObject *parent)
    : DisplayObject(parent)
{
}

// The table is a function-local static, built at the first call and shared by all instances, so a
// registered or dropped entry stays that way for later views.
std::map<int, Face_Language_Add::EditorFactory> &Face_Language_Add::editors()
{
    // By exercise type; poems (2) have no editor.
    static std::map<int, EditorFactory> table{
        {0, [] { return new Face_L_Add_TongYin; }},
        {1, [] { return new Face_L_Add_DuoYin; }},
        {3, [] { return new Face_L_Add_ChengYu; }},
        {4, [] { return new Face_L_Add_FanYi; }},
        {5, [] { return new Face_L_Add_JinYi; }},
        {7, [] { return new Face_L_Add_CiYu; }},
        {9, [] { return new Face_L_Add_CiYu; }},
    };
    return table;
}

void Face_Language_Add::FunRegisterEditor(int type, EditorFactory factory)
{
    if (factory)
        editors()[type] = std::move(factory);
    else
        editors().erase(type);
}

Face_Language_Add::EditorFactory Face_Language_Add::FunEditorFactory(int type)
{
    // Looked up with find(), since operator[] would add an empty entry for a type that has none.
    const auto found = editors().find(type);
    return found != editors().end() ? found->second : EditorFactory();
}

void Face_Language_Add::FunShow()
{
    if (sprite_Add || sprite_Tips)
        return;
    int_Now_AddType = Var_Language::L_AddType;
    const EditorFactory factory = FunEditorFactory(int_Now_AddType);
    AddExamEditor *editor = factory ? factory() : nullptr;
    if (!editor) {
        FunShowTips();
        return;
    }
    sprite_Add = editor;
    addChild(editor);
    editor->FunShow();
    // Showing the editor may already have led to FunRemove(), which clears the pointer; an editor
    // on its way out must not be wired.
    if (!sprite_Add)
        return;
    editor->addEventListener(FaceEvent::FunAddExam, [this](Event &) {
        if (!sprite_Add)
            return;
        // Taken before the dispatch, so listeners find the new rows in obj_AddExam.
        obj_AddExam = sprite_Add->obj_AddExam;
        dispatchEvent(FaceEvent::FunAddExam);
    }, this);
    editor->addEventListener(FaceEvent::FunExit, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
}

void Face_Language_Add::FunRemove()
{
    // A tip still up goes without a word: nobody is left to go back to.
    ViewKit::FunTakeDown(sprite_Tips, this);
    if (!sprite_Add)
        return;
    // The member is cleared first, so a FunRemove() called again while the editor closes returns
    // at the check above.
    AddExamEditor *editor = sprite_Add;
    sprite_Add = nullptr;
    editor->removeEventListeners(this);
    editor->FunRemove();
    editor->destroyLater();
}

void Face_Language_Add::FunAddExamSuccess()
{
    if (sprite_Add)
        sprite_Add->FunAddExamSuccess();
}

void Face_Language_Add::FunAddExamFailure()
{
    if (sprite_Add)
        sprite_Add->FunAddExamFailure();
}

void Face_Language_Add::FunShowTips()
{
    NoTemplateTip::FunShow(this, sprite_Back, sprite_Tips, [this] { dispatchEvent(FaceEvent::FunExit); });
}
