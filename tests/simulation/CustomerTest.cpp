/*
 * Follows customers from entrance to departure: the walk to a seat, a look put together from part
 * rows, order icons, eating and leaving, with VIP and challenge task variants. Tests show a
 * customer through PeopleWorld and, where seating matters, step frames until a ready event
 * arrives; a second one marks the end of the walk out. Burgers are then given by direct calls, and
 * results are read from sprites, sorting orders and panels. The customer count in Global rises
 * when an ordinary customer is shown and falls when it is hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/DRBurger.h"
#include "data/DRChallengeTask.h"
#include "simulation/BossDemand.h"
#include "data/DRParts.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "simulation/PeopleWorld.h"

namespace Tovaro {
namespace {

using Testing::PeopleWorld;

// Returns the sprite name at a path below the customer. A missing object or renderer gives a
// marker text and not an empty string, because empty is a real answer here: the holder shows no
// sprite.
std::string SpriteAt(Customer* c, const char* path) {
    auto* o = c->gameObject()->Find(path);
    if (o == nullptr) return "<missing>";
    auto* r = o->GetComponent<Engine::SpriteRenderer>();
    if (r == nullptr) return "<no renderer>";
    if (const Engine::Sprite* s = r->sprite.get()) return s->name;
    // Set by reference ("Atlas/name") and not resolved yet.
    const std::string& ref = r->sprite.reference();
    // Keeps what follows the first slash. When there is none, find returns npos and adding 1 wraps
    // to 0, so the whole text is returned, even if it is empty.
    return ref.substr(ref.find('/') + 1);
}

// Needs a live world with such a row in its table; the reference is good only as long as that
// table.
const DRBurger& FirstBurger() {
    const auto* table = GameEntry::DataTable()->GetDataTable<DRBurger>();
    return *table->GetDataRow([](const DRBurger& b) { return b.IsAdvBurger() == 0; });
}

struct WalkCase {
    int seat;
    int typeId;
    float startX; // after the side rule
};

class CustomerWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CustomerWalk, WalksToItsSeatBobbingAndReportsReadyOnce) {
    PeopleWorld w;
    auto ready = w.Record<CustomerReadyEvent>();
    const WalkCase c = GetParam();
    Customer* customer = w.ShowCustomer(-1, c.typeId, c.seat);
    ASSERT_NE(customer, nullptr);
    EXPECT_FLOAT_EQ(customer->orgPos.x, c.startX);
    // A start on the left, at zero or below, means walking left to right.
    EXPECT_EQ(customer->leftToRight, c.startX <= 0);
    ASSERT_EQ(w.Level()->attached.size(), 1u);
    EXPECT_TRUE(customer->goSeat);
    EXPECT_EQ(Global::GetCustomerCount(), 1);

    const float seatX = BurgerUtility::CustomerIndexToPos(c.seat);
    const float startY = customer->orgPos.y;
    float lowest = startY, highest = startY, lastX = customer->transform().position().x;
    bool monotonic = true;
    // The condition also serves as the sampler: it runs once before each frame, so lowest, highest
    // and direction are tracked over the whole walk.
    ASSERT_TRUE(w.FramesUntil([&] {
        auto p = customer->transform().position();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        // Coming from -7 toward the seat, x may never drop; coming from 7 it may never rise.
        // Standing still for a frame is allowed.
        if ((c.startX < seatX && p.x < lastX) || (c.startX > seatX && p.x > lastX)) monotonic = false;
        lastX = p.x;
        return !ready->empty();
    }, 3000));
    EXPECT_TRUE(monotonic);
    // The bob has to reach 0.1 below the start height, give or take 0.011. Above the start there
    // is only an upper limit, so the customer need not rise that far.
    EXPECT_NEAR(lowest, startY - 0.1f, 0.011f);
    EXPECT_LE(highest, startY + 0.1f + 0.011f);
    EXPECT_NEAR(customer->transform().position().x, seatX, 0.001f);
    // The bob must end exactly at the height where the walk began.
    EXPECT_FLOAT_EQ(customer->transform().position().y, startY);
    EXPECT_EQ(ready->front(), static_cast<void*>(static_cast<Person*>(customer)));
    EXPECT_FALSE(customer->goSeat);

    // Thirty more frames would expose a second ready event or a seated customer that drifts.
    w.Frames(30);
    EXPECT_EQ(ready->size(), 1u);
    EXPECT_NEAR(customer->transform().position().x, seatX, 0.001f);
    // Seated above everyone already there.
    auto* body = customer->gameObject()->Find("Body/BodyMain")->GetComponent<Engine::SpriteRenderer>();
    // 2 is the order set in the prefab, and being seated adds 30.
    EXPECT_EQ(body->sortingOrder, 2 + 30);
}

// Seats 0 and 1 are entered from x -7, seats 3 and 5 from 7, with both type ids used on each side.
INSTANTIATE_TEST_SUITE_P(Seats, CustomerWalk,
                         ::testing::Values(WalkCase{1, 30, -7.0f}, WalkCase{5, 34, 7.0f}, WalkCase{3, 30, 7.0f},
                                           WalkCase{0, 34, -7.0f}));

// Every holder gets a part of its category that the sex and scene allow.
TEST(CustomerLooks, AssembledFromThePartRowsForBothSexesAndBodies) {
    PeopleWorld w;
    const auto* parts = GameEntry::DataTable()->GetDataTable<DRParts>();
    ASSERT_NE(parts, nullptr);
    // Finds the part row whose first or second image has the given name, or null if no row does.
    auto partOf = [&](const std::string& sprite, bool second) -> const DRParts* {
        for (auto& row : parts->Rows())
            if ((second ? row->SecondImage() : row->Image()) == sprite) return row.get();
        return nullptr;
    };
    struct Holder {
        const char* path;
        DRParts::CustomerPartCategory category;
        bool optional;
    };
    using C = DRParts::CustomerPartCategory;
    // Necklace, glasses and headwear may be left empty; any other empty holder is a failure.
    const Holder holders[] = {
        {"Head/Face/Eye", C::Eye, false},       {"Head/Face", C::Face, false},
        {"Head/HairFront", C::Hair, false},     {"Head/Face/Eyebow", C::EyeBrow, false},
        {"Head/Face/Mouth", C::Mouth, false},   {"Body/Clothes", C::Clothes, false},
        {"Body/Trousers", C::Trousers, false},  {"Body/Neckless", C::Neckless, true},
        {"Head/Face/Glasses", C::Glass, true},  {"Head/HeadDecoration", C::HeadWear, true},
    };

    std::set<std::pair<int, int>> seen; // (type, sex)
    int id = -1;
    // Sex is not an argument of ShowCustomer, so customers are shown until both sexes have turned
    // up on both bodies, for at most 24 rounds. Even rounds use type 30 and odd ones 34, while the
    // seats repeat as 0, 1, 2, 4, 4, 4.
    for (int round = 0; round < 24 && seen.size() < 4; ++round) {
        const int typeId = round % 2 == 0 ? 30 : 34;
        Customer* c = w.ShowCustomer(id, typeId, round % 6 < 3 ? round % 3 : 4);
        ASSERT_NE(c, nullptr);
        w.Frames(5); // sprites arrive
        const int sex = c->Sex();
        ASSERT_TRUE(sex == 1 || sex == 2);
        seen.insert({typeId, sex});
        const int scene = GameEntry::PersistentData()->GetCurrentLevel();

        const std::string body = SpriteAt(c, "Body/BodyMain");
        const DRParts* bodyRow = partOf(body, false);
        ASSERT_NE(bodyRow, nullptr) << body;
        EXPECT_EQ(bodyRow->PartCategory(), static_cast<int>(typeId == 30 ? C::ShortBody : C::TallBody));
        for (const Holder& h : holders) {
            const std::string sprite = SpriteAt(c, h.path);
            // Tested before the lookup, because an empty name stands for no part and has no row to
            // compare.
            if (sprite.empty()) {
                EXPECT_TRUE(h.optional) << h.path << " is empty";
                continue;
            }
            const DRParts* row = partOf(sprite, false);
            ASSERT_NE(row, nullptr) << h.path << " = " << sprite;
            EXPECT_EQ(row->PartCategory(), static_cast<int>(h.category)) << h.path;
            // A row with sex 0 fits both sexes.
            EXPECT_TRUE(row->Sex() == 0 || row->Sex() == sex) << h.path << " " << sprite;
            // Parts belonging to a scene beyond the current level must not be picked.
            EXPECT_LE(row->SceneId(), scene);
        }
        const std::string back = SpriteAt(c, "Head/HairBack");
        const DRParts* hair = partOf(SpriteAt(c, "Head/HairFront"), false);
        // Back hair comes from the second image of the same row as the front hair. It stays empty
        // for sex 1 and for rows that have no second image.
        if (sex == 1 || hair->SecondImage().empty()) EXPECT_EQ(back, "");
        else EXPECT_EQ(back, hair->SecondImage());
        ASSERT_NE(c->eyePart(), nullptr);
        ASSERT_NE(c->mouthPart(), nullptr);
        // Each customer is hidden before the next is shown, and the next gets a new entity id, so
        // the count has to be back at zero after the loop.
        w.host->Entity().HideEntity(id);
        w.Frames(1);
        --id;
    }
    EXPECT_EQ(seen.size(), 4u) << "both sexes on both bodies";
    EXPECT_EQ(Global::GetCustomerCount(), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(CustomerEating, FlashesHappyThenLeavesTheWayItCameAndIsUncounted) {
    PeopleWorld w;
    auto ready = w.Record<CustomerReadyEvent>();
    Customer* c = w.ShowCustomer(-1, 30, 1);
    ASSERT_TRUE(w.FramesUntil([&] { return !ready->empty(); }, 3000));
    c->SetWantBurgerCount(3);
    // The icons are loaded after the order is placed, so the list fills over several frames.
    ASSERT_TRUE(w.FramesUntil([&] { return c->wantBurgerList().size() == 3u; }));
    for (auto* icon : c->wantBurgerList()) EXPECT_FALSE(icon->Find("Image_Finish")->activeSelf());
    // Seated, the bubble was raised with the customer; its icons must still draw above it.
    const Engine::SpriteRenderer* bubble = nullptr;
    // Passing true includes inactive objects, so the bubble is found whether or not it is showing.
    for (auto* r : c->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (r->gameObject()->name() == "Bubble") bubble = r;
    const auto canvases = c->gameObject()->GetComponentsInChildren<Engine::Canvas>(true);
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(canvases.size(), 1u);
    // 400 from the prefab plus the same 30 that seating adds to the body.
    EXPECT_EQ(bubble->sortingOrder, 400 + 30);
    EXPECT_GT(canvases[0]->sortingOrder, bubble->sortingOrder);

    const std::string normalEye = SpriteAt(c, "Head/Face/Eye");
    const std::string happyEye = c->eyePart()->ChangedImage();
    // Without a happy image the comparisons below would prove nothing.
    ASSERT_FALSE(happyEye.empty());
    const DRBurger& burger = FirstBurger();

    c->GotAnBurger(burger, false);
    // Read without stepping a frame, so the face has to change inside GotAnBurger.
    EXPECT_EQ(SpriteAt(c, "Head/Face/Eye"), happyEye);
    EXPECT_TRUE(c->wantBurgerList()[0]->Find("Image_Finish")->activeSelf());
    EXPECT_FALSE(c->GotEnough());
    w.Frames(4); // > 0.1 s
    EXPECT_EQ(SpriteAt(c, "Head/Face/Eye"), normalEye);

    c->GotAnBurger(burger, true);
    c->GotAnBurger(burger, false);
    // Longer than the four frames that ended the first flash, so a face still happy now is staying
    // that way.
    w.Frames(6);
    EXPECT_EQ(SpriteAt(c, "Head/Face/Eye"), happyEye) << "stays happy after the last burger";
    // The golden burger counts as one for an ordinary customer, so 1, 1 and 1 make 3.
    EXPECT_EQ(c->gotBurgerCount, 3);
    EXPECT_TRUE(c->GotEnough());

    c->SetLeavingFlag();
    EXPECT_FLOAT_EQ(c->tagPos, 7.0f) << "came from the left, leaves to the right";
    ASSERT_TRUE(w.FramesUntil([&] { return ready->size() == 2u; }, 3000));
    EXPECT_NEAR(c->transform().position().x, 7.0f, 0.001f);
    auto* body = c->gameObject()->Find("Body/BodyMain")->GetComponent<Engine::SpriteRenderer>();
    // Leaving subtracts 30 from the prefab's order, 2 - 30 = -28, where being seated had added it.
    EXPECT_EQ(body->sortingOrder, 2 - 30) << "walks out behind the seated";

    // Reaching the exit does not lower the count; only hiding the entity does.
    EXPECT_EQ(Global::GetCustomerCount(), 1);
    w.host->Entity().HideEntity(-1);
    w.Frames(1);
    EXPECT_EQ(Global::GetCustomerCount(), 0);
    // If the offset were kept, each reuse of the instance would shift its order further.
    EXPECT_EQ(body->sortingOrder, 2) << "a pooled instance starts from its authored order";
}

// One icon per burger ordered, all inside the bubble's panel and none on top of another,
// however many stations are open.
class CustomerOrderIcons : public ::testing::TestWithParam<int> {};

TEST_P(CustomerOrderIcons, FitTheBubbleWithoutOverlapping) {
    const int count = GetParam();
    PeopleWorld w;
    auto ready = w.Record<CustomerReadyEvent>();
    Customer* c = w.ShowCustomer(-1, 30, 1);
    ASSERT_TRUE(w.FramesUntil([&] { return !ready->empty(); }, 3000));
    c->SetWantBurgerCount(count);
    ASSERT_TRUE(w.FramesUntil([&] { return c->wantBurgerList().size() == static_cast<std::size_t>(count); }));
    Engine::SceneObject* holder = c->wantBurgerList().front()->parent();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->name(), "Panel_Demand");
    const auto* panel = holder->GetComponent<Engine::RectTransform>();
    ASSERT_NE(panel, nullptr);
    // An icon as a square: its centre and half its side, in the panel's units.
    struct Box { float x, y, half; };
    std::vector<Box> boxes;
    for (auto* icon : c->wantBurgerList()) {
        const auto* rect = icon->GetComponent<Engine::RectTransform>();
        // Half the width times the scale: a width of 100 at scale 0.5 gives 25.
        const float half = rect->sizeDelta.x / 2 * icon->transform().localScale().x;
        boxes.push_back({rect->anchoredPosition().x, rect->anchoredPosition().y, half});
        // The distance from the panel's centre plus half the icon must not pass half the panel's
        // width, and likewise for the height.
        EXPECT_LE(std::abs(boxes.back().x) + half, panel->sizeDelta.x / 2) << "icon " << boxes.size();
        EXPECT_LE(std::abs(boxes.back().y) + half, panel->sizeDelta.y / 2) << "icon " << boxes.size();
    }
    // Visits each pair once. Two squares of one size are apart when their centres differ by at
    // least a full side on either axis, so being clear on one axis is enough.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(std::abs(boxes[i].x - boxes[j].x) >= 2 * boxes[i].half || std::abs(boxes[i].y - boxes[j].y) >= 2 * boxes[i].half)
                << "icons " << i << " and " << j << " overlap";
    // Ticks fill in reading order: the top row first, left to right.
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_TRUE(boxes[i].y < boxes[i - 1].y || (boxes[i].y == boxes[i - 1].y && boxes[i].x > boxes[i - 1].x)) << "icon " << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, CustomerOrderIcons, ::testing::Values(1, 2, 3, 4, 6));

TEST(CustomerVip, WalksDownToItsHeightEatsWithoutIconsAndLeavesToASide) {
    PeopleWorld w;
    auto ready = w.Record<CustomerReadyEvent>();
    Customer* c = w.ShowCustomer(-1, 31, 3, true, 31);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Global::GetCustomerCount(), 0) << "VIPs are not counted";
    ASSERT_TRUE(w.FramesUntil([&] { return !ready->empty(); }, 600));
    // A VIP's walk is vertical and ends at y 4.5.
    EXPECT_NEAR(c->transform().position().y, 4.5f, 0.001f);
    c->SetWantBurgerCount(3);
    // Gives icons time to load, so a list that is still empty means none were requested.
    w.Frames(20);
    EXPECT_TRUE(c->wantBurgerList().empty());
    c->GotAnBurger(FirstBurger(), true);
    EXPECT_EQ(c->gotBurgerCount, 1);
    EXPECT_TRUE(c->CachedAnimation->IsPlaying("Vip31_Eat"));
    c->SetLeavingFlag();
    // Either side is accepted, as the test does not fix which one a VIP takes.
    EXPECT_TRUE(c->tagPos == 7.0f || c->tagPos == -7.0f);
    ASSERT_TRUE(w.FramesUntil([&] { return ready->size() == 2u; }, 3000));
    EXPECT_NEAR(c->transform().position().x, c->tagPos, 0.001f);

    // The pooled instance comes back from its entrance point, not from the seat.
    const float startY = c->orgPos.y;
    // The start height is copied before this, because the same object is shown again below and its
    // fields may be set anew.
    w.host->Entity().HideEntity(-1);
    w.Frames(1);
    Customer* again = w.ShowCustomer(-2, 31, 3, true, 31);
    // The same address shows that the instance was reused, which the position and sprite checks
    // below depend on.
    ASSERT_EQ(again, c);
    EXPECT_GT(again->transform().position().y, startY + 1);
    EXPECT_EQ(SpriteAt(again, "Head"), "Vip_31_Head") << "first pose of every clip is the plain head";
}

TEST(CustomerTask, GoldenTaskCountsOnlyGoldenBurgersOnItsPanel) {
    PeopleWorld w;
    auto& tasks = w.host->DataTable().CreateDataTable<DRChallengeTask>("people");
    std::string error;
    // Row 7 has type 3, the one that shows the golden panel, and a wanted count of 2.
    ASSERT_TRUE(w.host->DataTable().ParseData(tasks, "\t7\t1\t3\t1001\t2\t1\n", "people", error)) << error;
    // Set before the customer is shown, since showing it is what raises the task's customer
    // counter checked below.
    Global::InChallenge = true;
    Customer* c = w.ShowCustomer(-1, 34, 4, false, 1, tasks.GetDataRow(7));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Global::TaskCommonUserRealCnt, 1);
    // The panel is attached some frames after the customer appears; it takes the place of the
    // burger panel, which stays null.
    ASSERT_TRUE(w.FramesUntil([&] { return c->bossPanel() != nullptr; }));
    EXPECT_EQ(c->burgerPanel(), nullptr);
    auto* demand = c->bossPanel()->GetComponent<BossDemand>();
    ASSERT_NE(demand, nullptr);
    EXPECT_EQ(demand->ProgressString(), "0/2");

    c->GotAnBurger(FirstBurger(), false);
    // A plain burger changes neither the customer's own count nor the panel's text.
    EXPECT_EQ(c->gotBurgerCount, 0);
    EXPECT_EQ(demand->ProgressString(), "0/2");
    c->GotAnBurger(FirstBurger(), true);
    c->GotAnBurger(FirstBurger(), true);
    EXPECT_EQ(demand->ProgressString(), "2/2");
    EXPECT_TRUE(c->GotEnough());
    Global::InChallenge = false;
}

} // namespace
} // namespace Tovaro
