/*
 * Follows a plate from the first ingredient to the finished burger: stacking, the pick dropping
 * in, the press, the BurgerDoneEvent and, for gold, the glow. ShowPlate and Stack bring a plate to
 * a given stage, and the tests then wait on the plate's public fields to catch each phase. The
 * phases run in sequence over many frames, so every check depends on the wait before it. Two
 * further tests cover a top that cancels gold and a plate hidden in mid-press.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/DRBurger.h"
#include "data/EntityExtension.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/LevelEvents.h"
#include "simulation/BeltsWorld.h"
#include "simulation/Flag.h"
#include "simulation/HamBurgResourceBase.h"
#include "simulation/Plate.h"

namespace Tovaro {
namespace {

using Testing::BeltsWorld;

// The plate appears some frames after the request; null comes back if 30 were not enough.
Plate* ShowPlate(BeltsWorld& w, bool golden, int seat = 1, Engine::Vector3 at = {-1.45f, 2.4f, 0.0f}) {
    const int id = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<PlateData>(id, Plate::kTypeId, 0, golden);
    data->CustomerIndex = seat;
    data->SetPosition(at);
    EntityExtension::ShowPlate(w.host->Entity(), std::move(data));
    w.FramesUntil([&] { return w.host->Entity().GetEntityLogic<Plate>(id) != nullptr; }, 30);
    return w.host->Entity().GetEntityLogic<Plate>(id);
}

// Requests each ingredient once the previous one is on the plate.
void Stack(BeltsWorld& w, Plate* plate, const std::vector<int>& materials, std::vector<float>* heights = nullptr) {
    for (int m : materials) {
        // AddResource only requests the ingredient, which joins ChildResources frames later.
        // Waiting for each one keeps the stack in the order of the list.
        const std::size_t before = plate->ChildResources.size();
        plate->AddResource(m);
        ASSERT_TRUE(w.FramesUntil([&] { return plate->ChildResources.size() == before + 1; }, 30)) << m;
        // Measured on arrival and relative to the parent, so neither the plate's position nor the
        // later press affects the value.
        if (heights) heights->push_back(plate->ChildResources.back()->transform().localPosition().y);
    }
}

// What the last BurgerDoneEvent said and when. The count separates "reported as not golden" from
// "not reported", as golden is false in both.
struct Done {
    int count = 0;
    bool golden = false;
    const DRBurger* burger = nullptr;
    std::int64_t frame = 0;
};

TEST(Plate, StacksPicksPressesAndReportsAGoldenBurger) {
    BeltsWorld w;
    int shown = 0;
    w.On<PlateShownEvent>([&](void*, const PlateShownEvent&) { ++shown; });
    Done done;
    w.On<BurgerDoneEvent>([&](void*, const BurgerDoneEvent& e) {
        ++done.count;
        done.golden = e.IsGolden;
        done.burger = e.DRBurger;
        done.frame = w.Frame();
    });
    Plate* plate = ShowPlate(w, true, 5);
    ASSERT_NE(plate, nullptr);
    w.Frames(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(plate->customerIndex, 5);
    // The plate was asked to appear at z = 0; it moves itself to -1.
    EXPECT_FLOAT_EQ(plate->transform().position().z, -1.0f);
    ASSERT_NE(plate->Cont, nullptr);
    const DRBurger* burger = w.host->DataTable().GetDataTable<DRBurger>()->GetDataRow(1001);
    // Set before the burger is complete, because the done event is expected to hand back this same
    // row.
    plate->SetBurger(burger);

    std::vector<float> heights;
    Stack(w, plate, {100, 10202, 10301}, &heights);
    // Three ingredients do not finish the burger; it takes the closing 101 to bring in the pick.
    EXPECT_FALSE(plate->flagShown);
    Stack(w, plate, {101}, &heights);
    // The first ingredient sits at 0.06 and each further one 0.09 higher: 0.06 + 3 x 0.09 = 0.33
    // for the fourth.
    const std::vector<float> expected = {0.06f, 0.15f, 0.24f, 0.33f};
    // Stack can stop early, and its ASSERT does not end this test, so the size is checked before
    // the loop indexes both lists.
    ASSERT_EQ(heights.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-5f);
    for (std::size_t i = 0; i < plate->ChildResources.size(); ++i)
        EXPECT_EQ(plate->ChildResources[i]->GetComponent<Engine::SpriteRenderer>()->sortingOrder, static_cast<int>(i) + 1);

    // The pick starts one unit above the top and stops 1.1 sprite heights above it.
    ASSERT_TRUE(w.FramesUntil([&] { return plate->flag != nullptr; }, 30));
    HamBurgResourceBase* top = plate->ChildResources.back();
    const Engine::Vector3 topPos = top->transform().position();
    const float topHeight = top->GetComponent<Engine::SpriteRenderer>()->sprite.get()->size().y;
    EXPECT_NEAR(plate->flagTarget.y, topPos.y + 1.1f * topHeight, 1e-5f);
    // An upper bound rather than an exact height, since the pick may already have dropped a little
    // in the frame in which the wait notices it.
    EXPECT_LE(plate->flag->transform().position().y, topPos.y + 1.0f + 1e-5f);
    EXPECT_GT(plate->flag->transform().position().y, plate->flagTarget.y);

    ASSERT_TRUE(w.FramesUntil([&] { return !plate->flagPlayAnim; }, 60));
    // The press is timed from the landing, so this must be read before any further frame is
    // stepped.
    const std::int64_t landed = w.Frame();
    // Two frames into a press of about six, so the stack is caught while squashed.
    w.Frames(2);
    EXPECT_LT(plate->Cont->transform().localScale().y, 1.0f); // pressing

    ASSERT_TRUE(w.FramesUntil([&] { return done.count == 1; }, 30));
    // 0.2 s of pressing (6 frames) plus frame rounding and event delivery.
    EXPECT_GE(done.frame - landed, 6);
    // Three frames of slack over the six; a longer delay would mean the press no longer follows
    // the landing directly.
    EXPECT_LE(done.frame - landed, 9);
    EXPECT_TRUE(done.golden);
    EXPECT_EQ(done.burger, burger);
    EXPECT_FLOAT_EQ(plate->Cont->transform().localScale().y, 1.0f);
    EXPECT_NEAR(plate->flag->transform().position().y, plate->flagTarget.y, 0.001f);

    // The glow ends at full strength on the plate, each ingredient and the pick.
    ASSERT_TRUE(w.FramesUntil([&] { return plate->addedGlowMat && plate->curGlowStrength == 0.5f; }, 60));
    EXPECT_FLOAT_EQ(plate->GetComponent<Engine::SpriteRenderer>()->material->GetFloat("_GlowStrength"), 0.5f);
    EXPECT_FLOAT_EQ(top->GetComponent<Engine::SpriteRenderer>()->material->GetFloat("_GlowStrength"), 0.5f);
    EXPECT_FLOAT_EQ(plate->flag->GetComponent<Engine::SpriteRenderer>()->material->GetFloat("_GlowStrength"), 0.5f);
    EXPECT_TRUE(plate->goldenParticle);

    // Hiding takes the stack and the pick along and puts the plain material back.
    const int topId = top->Id();
    // Ids are taken before hiding, as the ingredient and the pick are then gone and only their ids
    // can still be asked about.
    const int flagId = plate->flag->Id();
    w.host->Entity().HideEntity(plate->Id());
    EXPECT_FALSE(w.host->Entity().HasEntity(topId));
    EXPECT_FALSE(w.host->Entity().HasEntity(flagId));
    // The plate object can still be read here because hiding returns it to the pool instead of
    // destroying it.
    EXPECT_FLOAT_EQ(plate->GetComponent<Engine::SpriteRenderer>()->material->GetFloat("_GlowStrength"), 0.0f);
    EXPECT_TRUE(w.errors.empty());
}

// 90001 closes the burger just as 101 does, but clears the gold flag when it lands, so the event
// already reports a plain burger.
TEST(Plate, AnAdvertisedTopTakesTheGoldAway) {
    BeltsWorld w;
    Done done;
    w.On<BurgerDoneEvent>([&](void*, const BurgerDoneEvent& e) { ++done.count; done.golden = e.IsGolden; });
    Plate* plate = ShowPlate(w, true);
    ASSERT_NE(plate, nullptr);
    Stack(w, plate, {100, 10202, 90001});
    EXPECT_FALSE(plate->IsGolden());
    ASSERT_TRUE(w.FramesUntil([&] { return done.count == 1; }, 120));
    EXPECT_FALSE(done.golden);
    // Time for a glow to show itself if one were going to start; without it the two checks could
    // pass too early.
    w.Frames(30);
    EXPECT_FALSE(plate->addedGlowMat);
    EXPECT_FALSE(plate->goldenParticle);
}

TEST(Plate, HiddenDuringThePressReportsNothing) {
    BeltsWorld w;
    Done done;
    w.On<BurgerDoneEvent>([&](void*, const BurgerDoneEvent&) { ++done.count; });
    Plate* plate = ShowPlate(w, false);
    ASSERT_NE(plate, nullptr);
    Stack(w, plate, {100, 101});
    // A non-zero id marks the press as running, so the plate is hidden after the pick has landed
    // but before the event.
    ASSERT_TRUE(w.FramesUntil([&] { return plate->pressCor.id != 0; }, 60));
    w.host->Entity().HideEntity(plate->Id());
    // Far longer than the rest of a 0.2 s press, so a press that had survived the hiding would
    // have reported by now.
    w.Frames(30);
    EXPECT_EQ(done.count, 0);

    // A plate taken from the pool starts clean.
    Plate* again = ShowPlate(w, false);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->ChildResources.empty());
    EXPECT_FALSE(again->flagShown);
    // The first plate was hidden while squashed, so a full scale here shows that the press leaves
    // no trace on a reused plate.
    EXPECT_FLOAT_EQ(again->Cont->transform().localScale().y, 1.0f);
}

} // namespace
} // namespace Tovaro
