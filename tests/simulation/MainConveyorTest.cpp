/*
 * Runs the belts that carry finished plates, one vertical and two horizontal, in a real level
 * world and checks timing, spacing, arrival order and scrolling. Each test attaches a MainConveyor
 * to a scene object, shows plates, hands them over with QueuePlate on the vertical belt or
 * PutPlateToHorConveyor on a horizontal one, and then steps frames. Arrivals come back as
 * PlateGotTargetEvent, which ConveyorWorld logs with the frame number, so order and timing are
 * read from that log. Speeds are per second and a belt step is Speed / 60, which is why 60 recurs
 * in the sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "data/EntityExtension.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/events/LevelEvents.h"
#include "simulation/BeltsWorld.h"
#include "simulation/MainConveyor.h"
#include "simulation/Plate.h"

namespace Tovaro {
namespace {

using Testing::BeltsWorld;

// One logged PlateGotTargetEvent. The tests expect type 0 from the vertical belt and type 1 from a
// horizontal one; the frame is the one in which the event was delivered.
struct Arrival {
    void* sender;
    int type;
    Plate* plate;
    std::int64_t frame;
};

// The handler captures this and appends to arrivals in delivery order, so the log covers the
// world's whole life, and a test that waits for a size counts from its first plate.
struct ConveyorWorld : BeltsWorld {
    std::vector<Arrival> arrivals;
    ConveyorWorld() {
        On<PlateGotTargetEvent>([this](void* sender, const PlateGotTargetEvent& e) {
            arrivals.push_back({sender, e.EventType, e.Plate, Frame()});
        });
    }
    // The direction is set before the frame is stepped, so it is already in place when the new
    // component starts. Speed, gap and texture scale are read by the tests only after this frame.
    MainConveyor* Attach(const char* path, ConveyorDirection direction) {
        auto* c = Find(path)->AddComponent<MainConveyor>();
        c->SetDirection(direction);
        Frames(1);
        return c;
    }
    // Showing an entity takes frames, so this steps up to 30 of them until the logic object
    // exists. It returns null if the plate never appears, hence the ASSERT_NE after the calls.
    Plate* ShowPlate(int seat, Engine::Vector3 at) {
        const int id = EntityExtension::GenerateSerialId();
        auto data = std::make_shared<PlateData>(id, Plate::kTypeId, 0, false);
        data->CustomerIndex = seat;
        data->SetPosition(at);
        EntityExtension::ShowPlate(host->Entity(), std::move(data));
        FramesUntil([&] { return host->Entity().GetEntityLogic<Plate>(id) != nullptr; }, 30);
        return host->Entity().GetEntityLogic<Plate>(id);
    }
};

TEST(MainConveyor, VerticalBeltSpacesSlidesInAndLiftsPlatesToTheTop) {
    ConveyorWorld w;
    MainConveyor* belt = w.Attach("MainConvoyer/Convoyer_Vertical_Main", ConveyorDirection::DownToUp);
    EXPECT_FLOAT_EQ(belt->Speed, BurgerUtility::BurgerConveyorSpeed());
    EXPECT_FLOAT_EQ(belt->PlateMinGap, BurgerUtility::BurgerGap() / 100.0f);
    belt->SetTargetPosition({0.0f, 5.0f, 0.0f});

    Plate* first = w.ShowPlate(1, {-1.45f, 2.4f, 0.0f});
    Plate* second = w.ShowPlate(4, {1.45f, 2.4f, 0.0f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // True means the belt has accepted the plate, not that the plate is on it: MainConveyorFlag
    // stays false until the sideways slide to x = 0 has ended.
    EXPECT_TRUE(belt->QueuePlate(first, false));
    EXPECT_FALSE(first->MainConveyorFlag());
    // A refused plate is not kept by the belt. The caller has to ask again, which the wait further
    // down does by calling QueuePlate once per check until it returns true.
    EXPECT_FALSE(belt->QueuePlate(second, false)); // same height: no room yet
    const float offsetBefore = belt->GetComponent<Engine::SpriteRenderer>()->material->mainTextureOffset.y;

    // The slide counts physics-step lengths per rendered frame: 0.12 s of them is 8 frames.
    w.Frames(7);
    // Seven frames are one short of the eight the slide needs; the two after that reach nine,
    // leaving a frame of slack.
    EXPECT_FALSE(first->MainConveyorFlag());
    w.Frames(2);
    EXPECT_FLOAT_EQ(first->transform().position().x, 0.0f);
    EXPECT_TRUE(first->MainConveyorFlag());
    EXPECT_LT(belt->GetComponent<Engine::SpriteRenderer>()->material->mainTextureOffset.y, offsetBefore);

    // Room again once the first plate has risen by the gap.
    ASSERT_TRUE(w.FramesUntil([&] { return belt->QueuePlate(second, false); }, 120));
    // The bound sits below PlateMinGap by a tolerance made up of two belt steps times the slide
    // duration, plus 0.03 for rounding to whole frames.
    EXPECT_GE(first->transform().position().y - second->transform().position().y,
              belt->PlateMinGap - 2 * belt->Speed / 60.0f * belt->PlateGetInDuration - 0.03f);

    ASSERT_TRUE(w.FramesUntil([&] { return w.arrivals.size() == 2; }, 300));
    EXPECT_EQ(w.arrivals[0].plate, first);
    EXPECT_EQ(w.arrivals[1].plate, second);
    for (const Arrival& a : w.arrivals) {
        EXPECT_EQ(a.sender, static_cast<void*>(belt));
        EXPECT_EQ(a.type, 0);
    }
    EXPECT_NEAR(first->transform().position().y, 5.0f, 1e-4f);
    // Reporting a plate also takes it off the belt's own list; otherwise it would be lifted or
    // reported again.
    EXPECT_TRUE(belt->plates.empty());
}

TEST(MainConveyor, HorizontalBeltReportsOnePlatePerFrameAtItsSeat) {
    ConveyorWorld w;
    MainConveyor* right = w.Attach("TopSell/ConveyorTable_Left/Convoyer_Horizontal_Right/Convoyer_Horizontal_Right_Main",
                                   ConveyorDirection::LeftToRight);
    Plate* a = w.ShowPlate(5, {0.0f, 5.0f, 0.0f});
    Plate* b = w.ShowPlate(5, {0.0f, 5.0f, 0.0f});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    right->PutPlateToHorConveyor(a);
    right->PutPlateToHorConveyor(b);
    const float seatX = BurgerUtility::CustomerIndexToPos(5);
    // The plates start at x = 0, so the distance is the seat's x and each frame covers Speed / 60.
    // With a seat at 3 and a speed of 1.8, for example, that is 3 / 0.03 = 100 frames.
    const double expectedFrames = seatX / (right->Speed / 60.0);
    const std::int64_t start = w.Frame();
    ASSERT_TRUE(w.FramesUntil([&] { return w.arrivals.size() == 2; }, 300));
    EXPECT_NEAR(static_cast<double>(w.arrivals[0].frame - start), expectedFrames, 2.0);
    // Both plates share start and seat and so arrive together, yet only one is reported per frame;
    // the other follows in the next.
    EXPECT_EQ(w.arrivals[1].frame - w.arrivals[0].frame, 1);
    // The later plate in the list is reported first.
    EXPECT_EQ(w.arrivals[0].plate, b);
    EXPECT_EQ(w.arrivals[1].plate, a);
    for (const Arrival& arrival : w.arrivals) EXPECT_EQ(arrival.type, 1);
    EXPECT_NEAR(a->transform().position().x, seatX, 0.001f);
    EXPECT_FLOAT_EQ(a->transform().position().y, 5.0f);
}

TEST(MainConveyor, SuperBurgerPlateGoesToTheMiddleAtOnceAndSpeedsFollowTheOverrides) {
    ConveyorWorld w;
    MainConveyor* belt = w.Attach("MainConvoyer/Convoyer_Vertical_Main", ConveyorDirection::DownToUp);
    Plate* plate = w.ShowPlate(3, {0.7f, -10.0f, 1.0f});
    ASSERT_NE(plate, nullptr);
    // With true as the second argument the plate skips the slide: x becomes 0 and the flag is set
    // within the call, while the height is left alone.
    EXPECT_TRUE(belt->QueuePlate(plate, true));
    EXPECT_FLOAT_EQ(plate->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(plate->transform().position().y, -10.0f);
    EXPECT_TRUE(plate->MainConveyorFlag());

    belt->StartAdvBurger();
    EXPECT_FLOAT_EQ(belt->EffectiveSpeed(), 5.0f);
    belt->AdvBurgerEnd();
    EXPECT_FLOAT_EQ(belt->EffectiveSpeed(), belt->Speed);

    // Hiding the level destroys the belt, which hides the plates it carries.
    const int id = plate->Id();
    // The id is read beforehand because the plate should not be touched once its entity is hidden.
    // The frame after Destroy lets the teardown run.
    belt->gameObject()->Destroy();
    w.Frames(1);
    EXPECT_FALSE(w.host->Entity().HasEntity(id));
}

// The seat sets where a horizontal belt's plate stops. The vertical case gets its end from
// SetTargetPosition instead.
struct MainBeltCase {
    const char* path;
    ConveyorDirection direction;
    int seat;
};

class MainBeltSurface : public ::testing::TestWithParam<MainBeltCase> {};

// The belt's surface runs with its plates: one texture picture per 0.6 units along the run,
// so the scroll (step / 0.6 pictures a frame) covers the same distance as the plate.
TEST_P(MainBeltSurface, KeepsPaceWithThePlates) {
    const MainBeltCase c = GetParam();
    ConveyorWorld w;
    MainConveyor* belt = w.Attach(c.path, c.direction);
    const bool vertical = c.direction == ConveyorDirection::DownToUp;
    const auto* renderer = belt->GetComponent<Engine::SpriteRenderer>();
    const Engine::Rect bounds = renderer->bounds();
    // Length is measured along the run. A belt 6 units long, for instance, needs a texture scale
    // of 6 / 0.6 = 10 pictures.
    const float length = vertical ? bounds.height : bounds.width;
    ASSERT_GT(length, 0.0f);
    const Engine::Vector2 scale = renderer->material->mainTextureScale;
    EXPECT_NEAR(vertical ? scale.y : scale.x, length / 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(vertical ? scale.x : scale.y, 1.0f); // across the run: stretched, not tiled

    Plate* plate = w.ShowPlate(c.seat, {0.0f, vertical ? -2.0f : 5.0f, 0.0f});
    ASSERT_NE(plate, nullptr);
    if (vertical) {
        // The target borrows the plate's own z, since a shown plate does not keep the z it was
        // asked for, and the lift should change y only.
        belt->SetTargetPosition({0.0f, 5.0f, plate->transform().position().z});
        ASSERT_TRUE(belt->QueuePlate(plate, true));
    } else {
        belt->PutPlateToHorConveyor(plate);
    }
    // Plate and texture are sampled at the same moment, before and after the six frames. The plate
    // must still be travelling at the end, or its distance would no longer match the scroll.
    const Engine::Vector3 p0 = plate->transform().position();
    const Engine::Vector2 offset0 = renderer->material->mainTextureOffset;
    w.Frames(6);
    const Engine::Vector3 p1 = plate->transform().position();
    const Engine::Vector2 offset1 = renderer->material->mainTextureOffset;
    const float moved = vertical ? p1.y - p0.y : p1.x - p0.x;
    // The surface moves the other way from the offset, as textures do.
    const float surface = -(vertical ? offset1.y - offset0.y : offset1.x - offset0.x) * 0.6f;
    // Rules out a pass in which neither plate nor texture moved, as 0 would equal 0.
    EXPECT_NE(moved, 0.0f);
    EXPECT_NEAR(surface, moved, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    AllThree, MainBeltSurface,
    ::testing::Values(
        MainBeltCase{"MainConvoyer/Convoyer_Vertical_Main", ConveyorDirection::DownToUp, 3},
        MainBeltCase{"TopSell/ConveyorTable_Left/Convoyer_Horizontal_Left/Convoyer_Horizontal_Left_Main",
                     ConveyorDirection::RightToLeft, 0},
        MainBeltCase{"TopSell/ConveyorTable_Left/Convoyer_Horizontal_Right/Convoyer_Horizontal_Right_Main",
                     ConveyorDirection::LeftToRight, 6}));

} // namespace
} // namespace Tovaro
