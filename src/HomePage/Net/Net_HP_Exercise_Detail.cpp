#include "HomePage/Net/Net_HP_Exercise_Detail.h"

#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Var_HomePage.h"
#include "Platform/DisplayObject.h"
#include "Platform/Event.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <memory>

namespace {
constexpr int PoemType = 2;
}

Net_HP_Exercise_Detail::Net_HP_Exercise_Detail(int index, Callback success, Callback failure, QObject *context)
    : Net_Request(std::move(success), std::move(failure), context)
    , m_generation(Var_Net::Net_Generation)
{
    if (index < 0 || index >= Var_HomePage::HP_Exercise_Num || index >= Var_HomePage::HP_Exercise_Loader.size()) {
        FunFail();
        return;
    }
    int_Exercise_Id = Var_HomePage::HP_Exercise_Id.value(index);
    int_Exercise_Sys = Var_HomePage::HP_Exercise_Sys.value(index);
    int_Exercise_Type = Var_HomePage::HP_Exercise_Type.value(index);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_GetStudyList3"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_Exercise_Id)
                     .add(QStringLiteral("sys"), int_Exercise_Sys)
                     .add(QStringLiteral("type"), int_Exercise_Type)
                     .toString();

    const int flag = Var_HomePage::HP_Exercise_Loader.at(index);
    if (flag == LoadState::Loaded) {
        m_settled = true;
        succeed();
    } else if (flag == LoadState::Loading) {
        FunLoaderWaiting();
    } else {
        FunSend();
    }
}

Net_HP_Exercise_Detail::~Net_HP_Exercise_Detail()
{
    // Gone with its exchange out (context dropped, or a reply nobody was
    // told of): the next caller must send again, not wait for this one.
    if (m_sent && !m_settled) {
        const int at = position();
        if (at >= 0 && Var_HomePage::HP_Exercise_Loader.at(at) == LoadState::Loading)
            Var_HomePage::HP_Exercise_Loader[at] = LoadState::NotLoaded;
    }
}

int Net_HP_Exercise_Detail::position() const
{
    const int at = Var_HomePage::FunFindExercise(int_Exercise_Id, int_Exercise_Sys);
    return at < Var_HomePage::HP_Exercise_Loader.size() ? at : -1;
}

void Net_HP_Exercise_Detail::FunSend()
{
    const int at = position();
    if (at < 0) {
        FunFail();
        return;
    }
    Var_HomePage::HP_Exercise_Loader[at] = LoadState::Loading;
    m_sent = true;
    sendStep([this] {
        const int now = position();
        if (now < 0) {
            FunFail();
            return;
        }
        FunAssData(now);
        Var_HomePage::HP_Exercise_Loader[now] = LoadState::Loaded;
        m_settled = true;
        succeed();
    });
}

void Net_HP_Exercise_Detail::readFailure()
{
    m_settled = true;
    const int at = position();
    if (at >= 0)
        Var_HomePage::HP_Exercise_Loader[at] = LoadState::NotLoaded;
}

bool Net_HP_Exercise_Detail::stale() const
{
    return m_generation != Var_Net::Net_Generation;
}

void Net_HP_Exercise_Detail::dropStale()
{
    // The hub's lists are the newer sign-in's now: leave their entries be.
    FunFail();
}

void Net_HP_Exercise_Detail::FunLoaderWaiting()
{
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root) {
        Var_Basic::Net_Failure_Type = 4;
        FunFail();
        return;
    }
    m_frameSource = root;
    m_frameListener = root->addEventListener(EventType::EnterFrame, [this](Event &) { onFrame(); }, this);
}

void Net_HP_Exercise_Detail::onFrame()
{
    const int at = position();
    const int flag = at >= 0 ? Var_HomePage::HP_Exercise_Loader.at(at) : LoadState::NotLoaded;
    // The wait is bounded like every other wait on a load in flight.
    if (at >= 0 && flag == LoadState::Loading && ++m_framesWaited < LoadStateGate::waitBoundFrames())
        return;
    if (m_frameSource)
        m_frameSource->removeEventListener(m_frameListener);
    m_frameListener = 0;
    if (at < 0) {
        FunFail();
    } else if (flag == LoadState::Loaded) {
        m_settled = true;
        succeed();
    } else if (flag == LoadState::NotLoaded) {
        FunSend();
    } else {
        Var_Basic::Net_Failure_Type = 4;
        FunFail();
    }
}

void Net_HP_Exercise_Detail::FunAssData(int at)
{
    auto record = std::make_shared<ExerciseDetailRecord>();
    const bool poem = int_Exercise_Type == PoemType;
    for (const QDomElement &group : ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("firstletter"))) {
        record->listid.append(ReplyEnvelope::numberOf(group, QStringLiteral("firstletterid")));
        record->listname.append(ReplyEnvelope::textOf(group, QStringLiteral("name")));
        record->listtotalnum.append(ReplyEnvelope::numberOf(group, QStringLiteral("totalcnt")));
        record->listpassnum.append(ReplyEnvelope::numberOf(group, QStringLiteral("passcnt")));
        if (poem) {
            record->listshicipassnum.append(ReplyEnvelope::numberOf(group, QStringLiteral("poetrypasscnt")));
            record->listshicitotalnum.append(ReplyEnvelope::numberOf(group, QStringLiteral("poetrycnt")));
            record->listshicidotype.append(ReplyEnvelope::numberOf(group, QStringLiteral("poetryflag")));
        }
    }
    record->listnum = int(record->listid.size());
    for (const QDomElement &list : ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("custom"))) {
        record->addlistid.append(ReplyEnvelope::numberOf(list, QStringLiteral("customid")));
        record->addlistname.append(ReplyEnvelope::textOf(list, QStringLiteral("prjname")));
        record->addlisttotalnum.append(ReplyEnvelope::numberOf(list, QStringLiteral("cnt")));
        record->addlistpassnum.append(ReplyEnvelope::numberOf(list, QStringLiteral("passcnt")));
        record->addlistdata.append(nullptr);
        record->addlistloader.append(LoadState::NotLoaded);
    }
    record->addlistnum = int(record->addlistid.size());
    Var_HomePage::HP_Exercise_Data[at] = record;

    const int unpassed = xml_Return.number(QStringLiteral("wrongcnt"));
    const int total = xml_Return.number(QStringLiteral("totalcnt"));
    Var_HomePage::HP_Exercise_WrongUnPassNum[at] = unpassed;
    Var_HomePage::HP_Exercise_WrongTotalNum[at] = total;
    Var_HomePage::HP_Exercise_WrongPassNum[at] = total - unpassed;
}

void Net_HP_Exercise_Detail::FunFail()
{
    m_settled = true;
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}
