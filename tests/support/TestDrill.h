#pragma once

#include "Language/Face/DrillView.h"
#include "Language/Var_Language.h"

#include <functional>
#include <map>
#include <memory>

// A drill that shows nothing and does what the test tells it: hand up a
// record, exit, or act while it is still showing itself.
class TestDrill : public DrillView
{
    Q_OBJECT
public:
    explicit TestDrill(Var_Language::Drill kind, DisplayObject *parent = nullptr);

    void FunShow() override;
    void FunRemove() override;

    // Puts the record into obj_AnswerResult and dispatches "FunUpData".
    void handUp(std::shared_ptr<AnswerResultRecord> record);
    void exit();

    const Var_Language::Drill kind;
    int int_Shows = 0;
    int int_Removes = 0;
    // Runs inside FunShow(), after the count.
    std::function<void(TestDrill *)> onShow;

    // Set on each drill built while a TestDrills registration stands.
    static std::function<void(TestDrill *)> s_onShow;
};

// Stands TestDrill in for the given drill kinds (all by default), and takes
// the `missing` kinds out of the runner's table, while it lives; the runner's
// own entries come back afterwards.
class TestDrills
{
public:
    TestDrills();
    explicit TestDrills(const QList<Var_Language::Drill> &kinds, const QList<Var_Language::Drill> &missing = {});
    ~TestDrills();
    TestDrills(const TestDrills &) = delete;
    TestDrills &operator=(const TestDrills &) = delete;

    static QList<Var_Language::Drill> allKinds();

private:
    std::map<Var_Language::Drill, std::function<DrillView *()>> m_saved;
};

// A result record of `n` entries with ids "id0", "id1", ...
std::shared_ptr<AnswerResultRecord> makeResult(int n, int usertime = 42);
