#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace {

struct Placed {
    std::string path;
    int order;
};

// Every sprite of the level with its object path; the boards (signs above the belts) are
// left out: they sit clear of the plates' way and draw over everything on purpose.
void Collect(const nlohmann::json& node, const std::string& parent, std::vector<Placed>& out) {
    const std::string name = node.value("name", "");
    if (name == "Board") return;
    const std::string path = parent.empty() ? name : parent + "/" + name;
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "SpriteRenderer") out.push_back({path, c.value("sortingOrder", 0)});
    for (const auto& child : node.value("children", nlohmann::json::array())) Collect(child, path, out);
}

// Plates sort from 0 and their ingredients stack from 1 on the same layer, and a customer
// walking out sorts at its authored order (from 1) minus 30 per customer present (seven seats
// and a VIP at most). The restaurant itself (belts, tables, chefs, counter, walls) must sort
// below all of them or it hides burgers and people.
constexpr int kLowestMovingOrder = 1 - 8 * 30;

TEST(LevelLayering, SceneryDrawsUnderPlatesBurgersAndPeopleInEveryRestaurant) {
    for (int scene = 1; scene <= 8; ++scene) {
        const std::string file = std::string(TOVARO_ASSET_ROOT) + "/Assets/Game/Entities/GameBackground_" +
                                 std::to_string(scene) + ".tresol";
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::vector<Placed> sprites;
        Collect(nlohmann::json::parse(in), "", sprites);
        ASSERT_GT(sprites.size(), 20u) << file;
        for (const Placed& s : sprites) EXPECT_LT(s.order, kLowestMovingOrder) << s.path;
    }
}

// A tap leaves one ring that widens and fades out within its short life.
TEST(LevelEffects, TapRingsGrowAndFade) {
    for (const char* name : {"P_Touch", "P_Touch_Scene"}) {
        Tovaro::Engine::Scene scene;
        auto fx = Tovaro::Engine::ObjectTemplate::LoadFile(std::string(TOVARO_ASSET_ROOT) +
                                                           "/Assets/Game/Entities/Effect/" + name + ".tresol");
        ASSERT_NE(fx, nullptr) << name;
        auto* ring = fx->Instantiate(scene)->GetComponent<Tovaro::Engine::ParticleSystem>();
        ASSERT_NE(ring, nullptr) << name;
        ring->Simulate(0.02f);
        ASSERT_EQ(ring->particleCount(), 1) << name;
        const Tovaro::Engine::Particle early = ring->particles().front();
        ring->Simulate(0.3f);
        ASSERT_EQ(ring->particleCount(), 1) << name;
        const Tovaro::Engine::Particle late = ring->particles().front();
        EXPECT_GT(late.size(), early.size() * 1.8f) << name;
        EXPECT_LT(late.color().a, early.color().a * 0.3f) << name;
        EXPECT_FLOAT_EQ(late.color().r, 1.0f) << name << ": fades without changing its colour";
        ring->Simulate(0.1f);
        EXPECT_EQ(ring->particleCount(), 0) << name << ": gone within its life";
    }
}

} // namespace
