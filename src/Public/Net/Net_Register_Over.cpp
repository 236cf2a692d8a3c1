#include "Public/Net/Net_Register_Over.h"

#include "Public/Net/Net_Set_Information.h"
#include "Public/Net/Net_Set_StudyGrade.h"

Net_Register_Over::Net_Register_Over(const FirstLoginData &data, QObject *context)
    : obj_Data(data)
    , m_context(context)
    , m_hasContext(context != nullptr)
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);

    // A step may complete after this save is gone but before its own
    // deferred delete; it then must not reach into this object.
    QPointer<Net_Register_Over> self(this);
    ProfileUpdateData profile;
    profile.nickname = obj_Data.nickname;
    profile.sex = obj_Data.sex;
    // The form asks no age; the usual age of the grade stands in.
    profile.age = obj_Data.gradeid + 7;
    profile.funsuccess = [self] {
        if (self)
            self->FunSetGrade();
    };
    profile.funfailure = [self] {
        if (self)
            self->FunFinish(self->obj_Data.funfailure);
    };
    FunWatch(new Net_Set_Information(profile, this));
}

void Net_Register_Over::FunSetGrade()
{
    if (!FunHeard()) {
        deleteLater();
        return;
    }
    QPointer<Net_Register_Over> self(this);
    FunWatch(new Net_Set_StudyGrade(
        1, obj_Data.gradeid, obj_Data.gracesemester,
        [self] {
            if (self)
                self->FunFinish(self->obj_Data.funsuccess);
        },
        [self] {
            if (self)
                self->FunFinish(self->obj_Data.funfailure);
        },
        this));
}

void Net_Register_Over::FunFinish(const Callback &callback)
{
    deleteLater();
    if (FunHeard() && callback)
        callback();
}

void Net_Register_Over::FunWatch(QObject *step)
{
    m_step = step;
    connect(step, &QObject::destroyed, this, [this] {
        if (!m_step)
            deleteLater();
    });
}

bool Net_Register_Over::FunHeard() const
{
    return !m_hasContext || m_context;
}
