/*
 * Tests the procedure state machine by tracing callbacks into a global list and comparing it with
 * the expected order. Procedures are added first, then an entrance is chosen and started, and
 * Update drives the current one, which may change state from inside its own OnUpdate. Data on the
 * owner outlives such changes and is how procedures pass values on.
 */
#include "platform/framework/ProcedureComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tovaro::Framework {
namespace {

std::vector<std::string> g_Trace;

// ProcedureA names this type in its inline OnUpdate, before the class is defined further down.
class ProcedureB;

class ProcedureA : public ProcedureBase {
public:
    void OnInit(ProcedureOwner&) override { g_Trace.push_back("A.init"); }
    void OnEnter(ProcedureOwner& owner) override {
        g_Trace.push_back("A.enter");
        owner.SetInt("NextSceneId", 2);
        owner.SetString("CurrentSceneName", "Splash");
    }
    void OnUpdate(ProcedureOwner& owner, float, float) override {
        g_Trace.push_back("A.update");
        ChangeState<ProcedureB>(owner);
    }
    void OnLeave(ProcedureOwner&, bool isShutdown) override { g_Trace.push_back(isShutdown ? "A.leave(shutdown)" : "A.leave"); }
};

class ProcedureB : public ProcedureBase {
public:
    void OnInit(ProcedureOwner&) override { g_Trace.push_back("B.init"); }
    void OnEnter(ProcedureOwner&) override { g_Trace.push_back("B.enter"); }
    void OnUpdate(ProcedureOwner&, float elapsed, float) override { g_Trace.push_back("B.update"); }
    void OnLeave(ProcedureOwner&, bool isShutdown) override { g_Trace.push_back(isShutdown ? "B.leave(shutdown)" : "B.leave"); }
    void OnDestroy(ProcedureOwner&) override { g_Trace.push_back("B.destroy"); }
};

TEST(ProcedureComponent, StartsAtTheEntranceAndChangesFromAnUpdateKeepingTheData) {
    g_Trace.clear();
    ProcedureComponent procedures;
    procedures.AddProcedure<ProcedureA>();
    procedures.AddProcedure<ProcedureB>();
    // A start without an entrance is refused but does no lasting harm: the same component starts
    // normally once the entrance is set.
    EXPECT_FALSE(procedures.Start()) << "no entrance yet";
    procedures.SetEntranceProcedure<ProcedureA>();
    ASSERT_TRUE(procedures.Start());
    EXPECT_TRUE(procedures.IsIn<ProcedureA>());
    EXPECT_EQ(procedures.CurrentProcedureName(), "ProcedureA");

    procedures.Update(1.0f / 30, 1.0f / 30);
    // The change takes effect within the Update that asked for it, but the new procedure is only
    // entered. Its first OnUpdate comes with the next Update, which is why the trace has a single
    // "B.update".
    EXPECT_TRUE(procedures.IsIn<ProcedureB>());
    procedures.Update(1.0f / 30, 1.0f / 30);

    auto& owner = procedures.Owner();
    EXPECT_EQ(owner.GetInt("NextSceneId", 0), 2);
    EXPECT_EQ(owner.GetString("CurrentSceneName").value_or(""), "Splash");
    EXPECT_EQ(owner.GetInt("PreviousBackgroundMusicId", 0), 0);
    EXPECT_FALSE(owner.GetString("Missing").has_value());
    EXPECT_EQ(owner.GetBool("NextSceneId", true), true) << "wrong type reads as the default";
    EXPECT_TRUE(owner.RemoveData("NextSceneId"));
    EXPECT_FALSE(owner.HasData("NextSceneId"));

    procedures.Shutdown();
    // Both procedures are initialised when added or started, before A is entered. Shutdown leaves
    // the current procedure with the flag set and then destroys it. ProcedureA does not override
    // OnDestroy, so it adds no line.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"A.init", "B.init", "A.enter", "A.update", "A.leave", "B.enter",
                                                 "B.update", "B.leave(shutdown)", "B.destroy"}));
}

TEST(ProcedureComponent, ChangingToAnUnknownProcedureKeepsTheCurrentOne) {
    ProcedureComponent procedures;
    procedures.AddProcedure<ProcedureB>();
    ASSERT_TRUE(procedures.StartProcedure<ProcedureB>());
    // ProcedureA was not added to this component, so the request is ignored and B stays current.
    procedures.Owner().ChangeState<ProcedureA>();
    EXPECT_TRUE(procedures.IsIn<ProcedureB>());
    EXPECT_EQ(procedures.AddProcedure<ProcedureB>(), nullptr) << "one procedure per class";
}

} // namespace
} // namespace Tovaro::Framework
