#pragma once

#include "Language/Face/AddExamEditor.h"

#include <QPointer>

class Ass_Move;
class MovieClip;
class TextField;

// The two steps of the search-based editors. Step 1 ("mc_Step1") takes the
// typed text in "txt_Add_Words" with its tip line "txt_Tips" and "下一步";
// step 2 ("mc_Step2") lists the search's results in "mc_Show" under the
// window "mc_Mask" (screen height - 360) with "上一步" and "确定" in
// "mc_ShowBtn". The back step goes from step 2 back to step 1, text kept,
// and from step 1 out of the editor.
class TwoStepEditor : public AddExamEditor
{
    Q_OBJECT
public:
    static constexpr double ButtonX = 80;
    static constexpr double NextY = 190;
    static constexpr double UpOffset = 330;   // from the screen's foot
    static constexpr double YesOffset = 220;
    static constexpr double MaskOffset = 360;

    QPointer<MovieClip> movie_NextBtn;
    QPointer<MovieClip> movie_UpBtn;
    QPointer<MovieClip> movie_YesBtn;
    QPointer<Ass_Move> move_List;
    double num_ListMask_Height = 0;
    double num_ListShow_Height = 0;
    int int_HasShow_List = 0;
    // Whether "确定" takes taps.
    bool boo_JugeUpData = true;

    int currentStep() const { return m_step; }

    TextField *inputField() const;
    TextField *tipsField() const;
    // The list clip and its window.
    DisplayObject *listClip() const;
    DisplayObject *listMask() const;

protected:
    TwoStepEditor(const QString &symbol, const QString &title, DisplayObject *parent, double nextY = NextY);

    // The tip for a typed text that may not be searched, "" when it may.
    virtual QString FunCheckInput(const QString &typed) const = 0;
    // Starts the search of a text that passed the check; the editor shows
    // the overlay and, on its answer, FunShowStep2() or FunSearchFailed().
    virtual void FunSearchWords(const QString &typed) = 0;
    // Builds the step-2 list into listClip() and adds the rows' heights up
    // in num_ListShow_Height, then calls FunStartListMove().
    virtual void FunShowList() = 0;
    // Takes the step-2 list down (rows and their listeners).
    virtual void FunRemoveList() = 0;
    // "确定" while enabled: fills obj_AddExam and calls FunHandOver().
    virtual void FunAddWords() = 0;
    // Step 2 is being left for step 1: panels of step 2 close here.
    virtual void FunLeaveStep2() {}

    void FunShowFaceLayout() override;
    void FunExit() override;
    void FunRemoveParts() override;

    // A search succeeded: step 2 with its list.
    void FunShowStep2();
    // A search failed: "搜索失败" in the tip line, step 1 as it was.
    void FunSearchFailed();
    // Back from step 2: the list goes, the typed text stays.
    void FunShowStep1();
    // Enables or disables "确定".
    void FunSetConfirm(bool enabled);
    // The list window gets its height, the list's background the list's
    // height, and dragging starts; the list keeps its offset as far as it
    // still reaches (a new search starts it at the top).
    void FunStartListMove();
    void FunStopListMove();

private:
    void NextBtn();
    void UpBtn();
    void YesBtn();
    void FunRaiseKeyboard();

    const double m_nextY;
    int m_step = 1;
};
