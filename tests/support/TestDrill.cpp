#include "support/TestDrill.h"

#include "Language/Face_Language_Answer.h"

std::function<void(TestDrill *)> TestDrill::s_onShow;

TestDrill::TestDrill(Var_Language::Drill drillKind, DisplayObject *parent)
    : DrillView(parent)
    , kind(drillKind)
    , onShow(s_onShow)
{
}

void TestDrill::FunShow()
{
    ++int_Shows;
    if (onShow)
        onShow(this);
}

void TestDrill::FunRemove()
{
    ++int_Removes;
}

void TestDrill::handUp(std::shared_ptr<AnswerResultRecord> record)
{
    obj_AnswerResult = std::move(record);
    dispatchEvent(QStringLiteral("FunUpData"));
}

void TestDrill::exit()
{
    dispatchEvent(QStringLiteral("FunExit"));
}

QList<Var_Language::Drill> TestDrills::allKinds()
{
    using D = Var_Language::Drill;
    return {D::TongYin, D::DuoYin, D::ShiCiRecitei, D::ShiCiWrite, D::ChengYu, D::FanYi, D::JinYi, D::CiYu};
}

TestDrills::TestDrills()
    : TestDrills(allKinds())
{
}

TestDrills::TestDrills(const QList<Var_Language::Drill> &kinds, const QList<Var_Language::Drill> &missing)
{
    for (Var_Language::Drill kind : missing) {
        m_saved[kind] = Face_Language_Answer::FunDrillFactory(kind);
        Face_Language_Answer::FunRegisterDrill(kind, {});
    }
    for (Var_Language::Drill kind : kinds) {
        if (!m_saved.count(kind))
            m_saved[kind] = Face_Language_Answer::FunDrillFactory(kind);
        Face_Language_Answer::FunRegisterDrill(kind, [kind] { return new TestDrill(kind); });
    }
}

TestDrills::~TestDrills()
{
    for (const auto &[kind, factory] : m_saved)
        Face_Language_Answer::FunRegisterDrill(kind, factory);
    TestDrill::s_onShow = nullptr;
}

std::shared_ptr<AnswerResultRecord> makeResult(int n, int usertime)
{
    auto record = std::make_shared<AnswerResultRecord>();
    record->usertime = usertime;
    record->examnum = n;
    for (int i = 0; i < n; ++i) {
        record->examid.append(QStringLiteral("id%1").arg(i));
        record->examsys.append(QString::number(i % 2));
        record->examdonum.append(i + 1);
        record->examwrongnum.append(i);
        record->exampass.append(i % 2);
    }
    return record;
}
