#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/EntityExtension.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/LevelEvents.h"
#include "simulation/BeltsWorld.h"
#include "simulation/HamBurgResourceBase.h"
#include "simulation/LineConveyor.h"

namespace Tovaro {
namespace {

using Testing::BeltsWorld;

struct LineCase {
    const char* path;
    ConveyorDirection direction;
};

class LineDelivery : public ::testing::TestWithParam<LineCase> {};

LineConveyor* AttachLine(BeltsWorld& w, const char* path, ConveyorDirection direction, float speed) {
    auto* belt = w.Find(path);
    EXPECT_NE(belt, nullptr) << path;
    auto* line = belt->AddComponent<LineConveyor>();
    line->SetDirection(direction);
    line->Speed = speed;
    w.Frames(1); // Start
    return line;
}

std::vector<std::pair<int, int>> Items(const std::vector<int>& materials) {
    std::vector<std::pair<int, int>> items;
    for (int m : materials) items.emplace_back(EntityExtension::GenerateSerialId(), m);
    return items;
}

TEST_P(LineDelivery, DeliversOneByOneInOrderWithinTheMakingTime) {
    BeltsWorld w;
    const LineCase c = GetParam();
    LineConveyor* line = AttachLine(w, c.path, c.direction, 0.6f);
    const bool leftToRight = c.direction == ConveyorDirection::LeftToRight;

    // The end point lies half an ingredient inside the table end, 0.2 below the centre.
    const auto* renderer = line->GetComponent<Engine::SpriteRenderer>();
    const float w2 = renderer->bounds().width / 2.0f;
    const Engine::Vector3 p = line->transform().position();
    EXPECT_NEAR(line->tagPos.x, leftToRight ? p.x + w2 - 0.375f : p.x - w2 + 0.375f, 1e-5f);
    EXPECT_NEAR(line->tagPos.y, p.y - 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(line->clickedSpeed, BurgerUtility::OperationSpeedUp() * 0.6f);

    std::vector<int> delivered;
    std::vector<std::int64_t> frames;
    w.On<HRGotEndPoint>([&](void* sender, const HRGotEndPoint& e) {
        EXPECT_EQ(sender, static_cast<void*>(line));
        delivered.push_back(e.ResTypeId);
        frames.push_back(w.Frame());
    });

    const float offsetBefore = renderer->material->mainTextureOffset.x;
    const std::vector<int> materials = {100, 10202, 10301, 101};
    auto items = Items(materials);
    line->PrePutResource(items, 2.0f);
    EXPECT_FLOAT_EQ(line->Speed, 4 * 0.75f / 2.0f / 60.0f);
    EXPECT_LE(line->clickedSpeed, 2.0f * 3.0f / 60.0f);
    EXPECT_EQ(line->MakingFlag(), 0);

    // Laid out beside the belt, first nearest the belt, one ingredient width apart.
    ASSERT_TRUE(w.FramesUntil([&] { return line->preMoving; }, 30));
    EXPECT_EQ(line->resCnt, 4);
    float lastX = leftToRight ? 1e9f : -1e9f;
    for (auto [id, material] : items) {
        auto* e = w.host->Entity().GetEntityLogic<HamBurgResourceBase>(id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ResourceTypeId(), material);
        const float x = e->transform().position().x;
        if (leftToRight) EXPECT_LT(x, lastX); else EXPECT_GT(x, lastX);
        lastX = x;
    }

    ASSERT_TRUE(w.FramesUntil([&] { return line->delay; }, 120));
    const std::int64_t pauseStart = w.Frame();
    ASSERT_TRUE(w.FramesUntil([&] { return line->moving; }, 30));
    // 15 physics steps at two steps per frame.
    EXPECT_NEAR(static_cast<double>(w.Frame() - pauseStart), 7.5, 1.0);
    EXPECT_EQ(line->MakingFlag(), 1);
    ASSERT_TRUE(w.FramesUntil([&] { return delivered.size() == materials.size(); }, 300));
    EXPECT_EQ(delivered, materials);
    // The belt texture scrolls towards the table.
    const float scrolled = renderer->material->mainTextureOffset.x - offsetBefore;
    if (leftToRight) EXPECT_LT(scrolled, 0.0f); else EXPECT_GT(scrolled, 0.0f);
    // Working speed: one ingredient width every 0.75 / 0.025 = 30 steps (15 frames). The
    // first gap is shorter: the approach can land the first ingredient on the end point.
    EXPECT_LE(frames[1] - frames[0], 15);
    for (std::size_t i = 2; i < frames.size(); ++i) EXPECT_NEAR(static_cast<double>(frames[i] - frames[i - 1]), 15.0, 1.0);
    EXPECT_TRUE(line->mChildList.empty());
    EXPECT_FALSE(line->moving);
    EXPECT_EQ(line->MakingFlag(), 0);
    for (auto [id, material] : items) EXPECT_FALSE(w.host->Entity().HasEntity(id));
    EXPECT_TRUE(w.errors.empty());
}

// The belt's surface runs with its ingredients: one texture picture per 0.6 units, so the
// scroll (step / 0.6 pictures) covers the same distance as the row, in the same direction.
TEST_P(LineDelivery, BeltSurfaceKeepsPaceWithTheIngredients) {
    BeltsWorld w;
    const LineCase c = GetParam();
    LineConveyor* line = AttachLine(w, c.path, c.direction, 0.6f);
    const auto* renderer = line->GetComponent<Engine::SpriteRenderer>();
    const float beltWidth = renderer->bounds().width;
    ASSERT_GT(beltWidth, 0.0f);
    EXPECT_NEAR(renderer->material->mainTextureScale.x, beltWidth / 0.6f, 1e-4f);
    auto items = Items({100, 10202, 101});
    line->PrePutResource(items, 2.0f);
    ASSERT_TRUE(w.FramesUntil([&] { return line->moving; }, 120));
    // The last of the row stays on the belt throughout.
    auto* last = w.host->Entity().GetEntityLogic<HamBurgResourceBase>(items.back().first);
    ASSERT_NE(last, nullptr);
    const float x0 = last->transform().position().x, offset0 = renderer->material->mainTextureOffset.x;
    w.Frames(4);
    ASSERT_FALSE(line->mChildList.empty());
    ASSERT_EQ(line->mChildList.back().first, items.back().first);
    const float moved = last->transform().position().x - x0;
    // A picture is beltWidth / tiling = 0.6 units wide on screen; the surface moves the
    // other way from the offset, as textures do.
    const float surface = -(renderer->material->mainTextureOffset.x - offset0) * 0.6f;
    EXPECT_NE(moved, 0.0f);
    EXPECT_NEAR(surface, moved, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BothSides, LineDelivery,
                         ::testing::Values(LineCase{"Line1/Left/ConveyorTable/Convoyer", ConveyorDirection::LeftToRight},
                                           LineCase{"Line1/Right/ConveyorTable/Convoyer", ConveyorDirection::RightToLeft}));

TEST(LineConveyor, TapOnBeltOrTableHurriesForTheTouchTimeAndRestarts) {
    BeltsWorld w;
    LineConveyor* line = AttachLine(w, "Line2/Left/ConveyorTable/Convoyer", ConveyorDirection::LeftToRight, 0.55f);
    auto* table = w.Find("Line2/Left/WorkTable")->GetComponent<Engine::SpriteRenderer>();
    line->WorkStationWidth = table->bounds().width;
    line->WorkStationHeight = table->bounds().height;
    int speedUps = 0;
    w.On<CommonEvent>([&](void* sender, const CommonEvent& e) {
        if (e.EventType == CommonEventType::ManualSpeedUp && sender == static_cast<void*>(line)) ++speedUps;
    });
    const Engine::Rect belt = line->GetComponent<Engine::SpriteRenderer>()->bounds();
    const float bottom = belt.y - line->WorkStationHeight / 2.0f;

    // Outside the area: above the belt.
    w.input.Tap(w.ScreenOf({belt.x + belt.width / 2, belt.y + belt.height + 0.5f, 0}));
    w.Frames(2);
    EXPECT_FALSE(line->clicked);

    // Inside, near the bottom of the area: counted once even with two physics steps a frame.
    w.input.Tap(w.ScreenOf({belt.x + belt.width / 2, bottom + 0.05f, 0}));
    w.Frames(2);
    EXPECT_TRUE(line->clicked);
    EXPECT_EQ(speedUps, 1);
    EXPECT_EQ(line->MakingFlag(), 3); // tapped while empty

    // Touch_SpeedUp = 3 s; a second tap after 2 s restarts the full time.
    w.Frames(60);
    w.input.Tap(w.ScreenOf({belt.x + belt.width / 2, bottom + 0.05f, 0}));
    w.Frames(75);
    EXPECT_TRUE(line->clicked);
    EXPECT_EQ(speedUps, 2);
    w.Frames(20);
    EXPECT_FALSE(line->clicked);
    EXPECT_EQ(line->MakingFlag(), 0);
}

TEST(LineConveyor, ApproachSpeedIgnoresTapsAndVipSpeedTakesOver) {
    BeltsWorld w;
    LineConveyor* line = AttachLine(w, "Line1/Left/ConveyorTable/Convoyer", ConveyorDirection::LeftToRight, 0.6f);
    line->PrePutResource(Items({100, 10202, 101}), 1.5f);
    ASSERT_TRUE(w.FramesUntil([&] { return line->preMoving; }, 30));
    line->SpeedUp(true);
    EXPECT_TRUE(line->clicked);
    EXPECT_FLOAT_EQ(line->CurrentStep(), LineConveyor::kApproachSpeed);
    ASSERT_TRUE(w.FramesUntil([&] { return line->moving; }, 200));
    EXPECT_FLOAT_EQ(line->CurrentStep(), line->clickedSpeed);
    EXPECT_EQ(line->MakingFlag(), 2);

    line->VipShown(nullptr); // the conveyor power-up
    EXPECT_FLOAT_EQ(line->VipSpeed, 8.0f);
    EXPECT_FLOAT_EQ(line->CurrentStep(), line->vipSp);
    EXPECT_EQ(line->MakingFlag(), 2);
    ASSERT_TRUE(w.FramesUntil([&] { return line->mChildList.empty(); }, 300));
    EXPECT_EQ(line->MakingFlag(), 0); // VIP speed with an empty belt
    line->VipLeave();
    EXPECT_FLOAT_EQ(line->VipSpeed, 1.0f);
}

} // namespace
} // namespace Tovaro
