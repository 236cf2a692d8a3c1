/*
 * Takes a school name and creates the school in the county passed to FunShow. FunCreate turns away
 * an empty name and one that FunFindSchool finds in the loaded list, then sends
 * Net_C_CreateSchool. On success the school is appended to the arrays in Var_Class, and
 * int_Choose_Num holds its index before FunNext goes out. m_creating guards against leaving or
 * sending twice while the request is on its way, and marks the loading overlay as put up by this
 * step.
 */
#include "Class/Face/Face_C_Create_School.h"

#include "Class/Net/Net_C_CreateSchool.h"
#include "Class/Var_Class.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {

using V = Var_Class;

constexpr double ButtonX = 80;
constexpr double ButtonY = 320;
const QString Caption = QStringLiteral("创建学校");

} // namespace

Face_C_Create_School::Face_C_Create_School(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_C_Create_School::nameField() const
{
    return part<TextField>(QStringLiteral("txt_SchoolName"));
}

// Returns the index of the first school with exactly this name, or -1. The search stops at the
// smaller of C_School_Num and the length of the name array: with a count of 5 and 3 names it looks
// at 3, so at() stays in range.
int Face_C_Create_School::FunFindSchool(const QString &name)
{
    const int count = int(std::min<qsizetype>(std::max(V::C_School_Num, 0), V::C_School_Name.size()));
    for (int i = 0; i < count; ++i) {
        if (V::C_School_Name.at(i) == name)
            return i;
    }
    return -1;
}

void Face_C_Create_School::FunShow(int countyId)
{
    int_Choose_CountyId = countyId;
    buildScreen(QStringLiteral("c_Create_School"));
    layFormBackdrop();
    holdBackKey([this] { FunExit(); });
    showTopBar({Caption, TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    btn_Create = ViewKit::FunCaptionButton(screen(), {ButtonX, ButtonY}, Caption, this, [this] { FunCreate(); });
    if (MovieClip *button = btn_Create) {
        // The caption is written again after each change of frame, as the frame just shown may
        // bring its own txt_Name with other text.
        const auto showFrame = [button](int frame) {
            button->gotoAndStop(frame);
            Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), Caption);
        };
        button->addEventListener(EventType::PointerOver, [showFrame](Event &) { showFrame(2); }, this);
        button->addEventListener(EventType::PointerOut, [showFrame](Event &) { showFrame(1); }, this);
    }
    FunTip(QString());
    // The field starts empty and focused, with the keyboard raised for it, so the user can type at
    // once.
    if (TextField *name = nameField()) {
        name->setText(QString());
        name->setFocus();
        name->setCaretIndex(0);
        Keyboard::instance()->raise(name);
    }
}

void Face_C_Create_School::FunRemove()
{
    if (!screen())
        return;
    // A request still on its way is not called off: its success adds the school to the list but
    // finds the flag cleared and no screen.
    if (std::exchange(m_creating, false))
        Show_Loading::FunRemove();
    if (btn_Create)
        btn_Create->removeEventListeners(this);
    btn_Create = nullptr;
    takeDownScreen();
}

void Face_C_Create_School::FunTip(const QString &text)
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Tips")), text);
}

void Face_C_Create_School::FunCreate()
{
    TextField *field = nameField();
    if (m_creating || !field)
        return;
    // Clears the message of the last try before the new checks.
    FunTip(QString());
    // As typed: blanks are part of the name.
    const QString name = field->text();
    if (name.isEmpty()) {
        FunTip(QStringLiteral("学校名不能为空"));
        return;
    }
    // Compares with the schools loaded in Var_Class, so the list of this county has to be the one
    // loaded.
    if (FunFindSchool(name) >= 0) {
        FunTip(QStringLiteral("此学校已存在，点击进入"));
        return;
    }
    m_creating = true;
    Show_Loading::FunShow(QStringLiteral("创建学校中..."));
    auto *request = new Net_C_CreateSchool(int_Choose_CountyId, name, {}, {}, this);
    // The name is captured as it was sent, so what is in the text field when the answer arrives
    // does not matter.
    request->fun_Success = [this, request, name] {
        if (std::exchange(m_creating, false))
            Show_Loading::FunRemove();
        // The school list's arrays are cut to the count first, so that the
        // new school's id and name stand at the same index.
        const int count = int(std::clamp<qsizetype>(V::C_School_Num, 0,
                                                     std::min(V::C_School_Id.size(), V::C_School_Name.size())));
        // With a count of 10, 10 ids and 9 names, both arrays are cut to 9, the new school takes
        // index 9 and the count becomes 10. A negative count starts the list afresh at index 0.
        V::C_School_Id.resize(count);
        V::C_School_Name.resize(count);
        V::C_School_Id.append(request->int_SchoolId);
        V::C_School_Name.append(name);
        V::C_School_Num = count + 1;
        // The old count is the index of the new school; it is set before FunNext so that the
        // listener can look the school up.
        int_Choose_Num = count;
        // Taken down meanwhile: the school stands in the list, nobody goes on.
        if (screen())
            dispatchEvent(FaceEvent::FunNext);
    };
    request->fun_Failure = [this] {
        if (std::exchange(m_creating, false))
            Show_Loading::FunRemove();
        // The typed name is left in the field for another try; after a take-down there is no field
        // to write the message to.
        if (screen())
            FunTip(QStringLiteral("创建学校失败"));
    };
}

// The arrow and the back key both come here.
void Face_C_Create_School::FunExit()
{
    // The creation on its way is waited for.
    if (m_creating)
        return;
    dispatchEvent(FaceEvent::FunExit);
}
