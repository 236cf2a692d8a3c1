#include "Public/Face/Face_RegisterOver.h"

#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Register_Over.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
const QString NickNameHint = QStringLiteral("请输入昵称，最好是你的姓名");
const QString GradeHint = QStringLiteral("请选择您的年级");
constexpr int Grades = 6;
// The sex marks show their tick on frame 1.
constexpr int SexMarkOn = 1;
constexpr int SexMarkOff = 2;
constexpr double CompleteX = 80;
constexpr double CompleteY = 740;
const char *const SexButtons[] = {"btn_Sex1", "btn_Sex2"};
}

const QStringList Face_RegisterOver::arr_Grade_Name = {
    QStringLiteral("一年级上"), QStringLiteral("二年级上"), QStringLiteral("三年级上"),
    QStringLiteral("四年级上"), QStringLiteral("五年级上"), QStringLiteral("六年级上"),
    QStringLiteral("一年级下"), QStringLiteral("二年级下"), QStringLiteral("三年级下"),
    QStringLiteral("四年级下"), QStringLiteral("五年级下"), QStringLiteral("六年级下"),
};

Face_RegisterOver::Face_RegisterOver(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

int Face_RegisterOver::FunGradeIndex(int gradeId, int semester)
{
    return gradeId + (semester - 1) * Grades;
}

int Face_RegisterOver::FunGradeOf(int index)
{
    return index % Grades;
}

int Face_RegisterOver::FunSemesterOf(int index)
{
    return index / Grades + 1;
}

TextField *Face_RegisterOver::nickNameField() const
{
    return part<TextField>(QStringLiteral("mc_NickName.txt_Name"));
}

TextField *Face_RegisterOver::nickNameTips() const
{
    return part<TextField>(QStringLiteral("mc_NickName.txt_Tips"));
}

MovieClip *Face_RegisterOver::gradeField() const
{
    return part<MovieClip>(QStringLiteral("mc_Grade"));
}

TextField *Face_RegisterOver::gradeName() const
{
    return part<TextField>(QStringLiteral("mc_Grade.txt_Name"));
}

TextField *Face_RegisterOver::gradeTips() const
{
    return part<TextField>(QStringLiteral("mc_Grade.txt_Tips"));
}

void Face_RegisterOver::FunShow()
{
    FunRegisterExitKey();
    sprite_RegisterOver = buildScreen(QStringLiteral("public_RegisterOver"));

    layFormBackdrop();

    showTopBar({QStringLiteral("填写信息"), TopBarOptions::NoLeftButton, QString()});

    sprite_Btn = ViewKit::FunCaptionButton(sprite_RegisterOver, {CompleteX, CompleteY}, QStringLiteral("完  成"), this,
                                           [this] { FunComplete(); });

    if (TextField *tips = nickNameTips()) {
        // The hint lies over the input field; taps go through to the field.
        tips->setMouseEnabled(false);
        Ass_Text::FunAss(tips, NickNameHint);
    }
    if (TextField *field = nickNameField()) {
        field->setText(QString());
        field->addEventListener(EventType::FocusIn, [this](Event &) {
            Ass_Text::FunAss(nickNameTips(), QString());
        }, this);
        field->addEventListener(EventType::FocusOut, [this](Event &) {
            FunTakeNickName();
            if (str_NickName.isEmpty())
                Ass_Text::FunAss(nickNameTips(), NickNameHint);
        }, this);
    }

    for (const char *name : SexButtons) {
        DisplayObject *button = part(QLatin1String(name));
        if (!button)
            continue;
        // The sex is the digit that ends the button's name.
        const int sex = button->name().right(1).toInt();
        button->addEventListener(EventType::Click, [this, sex](Event &) { FunChooseSex(sex); }, this);
    }
    FunShowSex();

    ViewKit::FunFramedButton(gradeField(), this, [this](int frame) { FunShowGradeFrame(frame); },
                             [this] { FunShowChoose(); });
}

void Face_RegisterOver::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Tips, this);
    fun_Tips_Close = {};
    ViewKit::FunTakeDown(sprite_Choose, this);
    for (const QString &path : {QStringLiteral("mc_NickName.txt_Name"), QStringLiteral("btn_Sex1"),
                                QStringLiteral("btn_Sex2"), QStringLiteral("mc_Grade")}) {
        if (DisplayObject *object = part(path))
            object->removeEventListeners(this);
    }
    if (sprite_Btn)
        sprite_Btn->removeEventListeners(this);
    sprite_Btn = nullptr;
    takeDownScreen();
    sprite_RegisterOver = nullptr;
}

void Face_RegisterOver::FunRegisterExitKey()
{
    // The form is left only by saving it.
    holdBackKey([] {});
}

void Face_RegisterOver::FunTakeNickName()
{
    if (TextField *field = nickNameField())
        str_NickName = field->text();
}

void Face_RegisterOver::FunChooseSex(int sex)
{
    int_Sex = sex;
    FunShowSex();
}

void Face_RegisterOver::FunShowSex()
{
    if (auto *mark = part<MovieClip>(QStringLiteral("mc_Sex1")))
        mark->gotoAndStop(int_Sex == 1 ? SexMarkOn : SexMarkOff);
    if (auto *mark = part<MovieClip>(QStringLiteral("mc_Sex2")))
        mark->gotoAndStop(int_Sex == 2 ? SexMarkOn : SexMarkOff);
    if (auto *avatar = part<MovieClip>(QStringLiteral("mc_Avatar")))
        avatar->gotoAndStop(int_Sex);
}

void Face_RegisterOver::FunShowGrade()
{
    const QString name = int_Grade_Id < 0 ? QString()
                                          : arr_Grade_Name.value(FunGradeIndex(int_Grade_Id, int_Grace_Semester));
    Ass_Text::FunAss(gradeName(), name);
    Ass_Text::FunAss(gradeTips(), name.isEmpty() ? GradeHint : QString());
}

void Face_RegisterOver::FunShowGradeFrame(int frame)
{
    if (MovieClip *grade = gradeField())
        grade->gotoAndStop(frame);
    // Each frame has its own text fields.
    FunShowGrade();
}

void Face_RegisterOver::FunComplete()
{
    // The press on the button has taken the focus, and with it the nickname,
    // already; read the field again for a value that changed without focus.
    FunTakeNickName();
    if (!str_NickName.isEmpty())
        Ass_Text::FunAss(nickNameTips(), QString());

    if (str_NickName.isEmpty()) {
        FunShowTips(QStringLiteral("请填写您的昵称"), [this] { Keyboard::instance()->raise(nickNameField()); });
    } else if (int_Grade_Id == -1) {
        FunShowTips(GradeHint, [this] { FunShowChoose(); });
    } else {
        FunSave();
    }
}

void Face_RegisterOver::FunSave()
{
    Show_Loading::FunShow(QStringLiteral("保存数据..."));
    FirstLoginData data;
    data.nickname = str_NickName;
    data.sex = int_Sex;
    data.gradeid = int_Grade_Id;
    data.gracesemester = int_Grace_Semester;
    data.funsuccess = [this] {
        Show_Loading::FunRemove();
        dispatchEvent(FaceEvent::FunComplete);
    };
    data.funfailure = [this] {
        Show_Loading::FunRemove();
        FunShowTips(QStringLiteral("保存数据失败!"), {});
    };
    new Net_Register_Over(data, this);
}

void Face_RegisterOver::FunShowTips(const QString &message, Callback afterClose)
{
    fun_Tips_Close = std::move(afterClose);
    sprite_Tips = ViewKit::FunOpenTips(this, {message, 1, {QStringLiteral("确定")}}, [this] { FunCloseTips(); },
                                        [this] { FunCloseTips(); });
}

void Face_RegisterOver::FunCloseTips()
{
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRegisterExitKey();
    if (const Callback then = std::exchange(fun_Tips_Close, Callback()))
        then();
}

void Face_RegisterOver::FunShowChoose()
{
    if (sprite_Choose)
        return;
    sprite_Choose = new Face_Choose;
    addChild(sprite_Choose);
    sprite_Choose->FunShow({QStringLiteral("选择年级"), FunGradeIndex(int_Grade_Id, int_Grace_Semester),
                            int(arr_Grade_Name.size()), arr_Grade_Name, Var_Basic::Screen_Show_Height});
    sprite_Choose->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseChoose(); }, this);
}

void Face_RegisterOver::FunCloseChoose()
{
    if (!sprite_Choose)
        return;
    // Read first; the chooser's FunRemove() leaves int_Now as it is.
    const int index = sprite_Choose->int_Now;
    ViewKit::FunTakeDown(sprite_Choose, this);
    FunRegisterExitKey();
    int_Grade_Id = FunGradeOf(index);
    int_Grace_Semester = FunSemesterOf(index);
    FunShowGrade();
}
