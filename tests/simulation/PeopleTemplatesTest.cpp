/*
 * Loads the templates of customers, VIPs, bosses and demand bubbles through the game's own loader
 * and checks that each has the child objects, clips and tweens its kind needs. PeopleTemplates
 * builds the names, and the test picks the checks from the name alone, so a renamed template can
 * fall into another branch. Loads complete while frames are stepped, and a counter tells when all
 * have been handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "simulation/PeopleWorld.h"

namespace Tovaro {
namespace {

using Testing::PeopleWorld;

// Gives 45 names: 4 listed, 9 VIPs and 8 x 4 bosses. Id 34 is missing from the VIP list because
// PeopleWorld maps it to TallCustomer, as it maps 30 to ShortCustomer.
std::vector<std::string> PeopleTemplates() {
    std::vector<std::string> out = {"Customer/ShortCustomer", "Customer/TallCustomer", "Effect/Burger_Demand",
                                    "Effect/Boss_Demand"};
    for (int id : {31, 32, 33, 35, 36, 37, 38, 39, 40}) out.push_back("Customer/VipCustomer_" + std::to_string(id));
    for (int scene = 1; scene <= 8; ++scene)
        for (int n = 1; n <= 4; ++n) out.push_back("Boss/Boss_" + std::to_string(scene) + "_" + std::to_string(n));
    return out;
}

// Every template loads, and carries the objects the code looks for.
TEST(PeopleTemplates, LoadWithTheObjectsTheirBehaviourNeeds) {
    PeopleWorld w;
    const char* holders[] = {"Head/Face/Eye", "Head/Face", "Head/HairFront", "Head/HairBack", "Head/Face/Eyebow",
                             "Head/Face/Mouth", "Body/BodyMain", "Body/Clothes", "Body/Trousers", "Body/Neckless",
                             "Head/Face/Glasses", "Head/HeadDecoration"};
    int checked = 0;
    const auto names = PeopleTemplates();
    for (const std::string& name : names) {
        ItemResourceHelper::SharedInstance().LoadPrefab(
            "Assets/Game/Entities/" + name + ".tresol",
            [&, name](ItemResourceHelper::Prefab prefab) {
                // Counted before the first ASSERT, because a failed ASSERT returns from this
                // callback only; counting later would leave the wait below running to its limit.
                ++checked;
                ASSERT_TRUE(prefab) << name;
                auto* o = Engine::Instantiate(*prefab);
                // Plain customers have to be told apart by the missing "Vip", since VIP templates
                // live in the same folder.
                if (name.find("Customer/") == 0 && name.find("Vip") == std::string::npos) {
                    for (const char* h : holders) {
                        auto* part = o->Find(h);
                        ASSERT_NE(part, nullptr) << name << " " << h;
                        EXPECT_NE(part->GetComponent<Engine::SpriteRenderer>(), nullptr) << name << " " << h;
                    }
                } else if (name.find("Vip") != std::string::npos) {
                    // The clip names carry the id, taken as the last two characters:
                    // "Customer/VipCustomer_31" gives "31" and so "Vip31_Eat". An id with another
                    // number of digits would break this.
                    const std::string id = name.substr(name.size() - 2);
                    auto* anim = o->GetComponent<Engine::Animation>();
                    ASSERT_NE(anim, nullptr) << name;
                    EXPECT_TRUE(anim->clips.count("Vip" + id + "_Eat")) << name;
                    EXPECT_TRUE(anim->clips.count("Vip" + id + "_GetPoint")) << name;
                    EXPECT_NE(Engine::Tweens::First(o, "VIP_In", true), nullptr) << name;
                } else if (name.find("Boss/") == 0) {
                    EXPECT_NE(Engine::Tweens::First(o, "VIP_In", true), nullptr) << name;
                    // The last digit is the boss's number within its scene, so "Boss/Boss_3_4" is
                    // final. The fourth boss loses through an animation clip, the first three
                    // through a "Lose" tween.
                    const bool final = name.back() == '4';
                    if (final) {
                        auto* anim = o->GetComponent<Engine::Animation>();
                        ASSERT_NE(anim, nullptr) << name;
                        for (const char* clip : {"Boss_Eat", "Boss_Win", "Boss_Lose", "Boss_Reset"})
                            EXPECT_TRUE(anim->clips.count(clip)) << name << " " << clip;
                        EXPECT_NE(o->Find("P_stars_looping"), nullptr) << name;
                    } else {
                        EXPECT_NE(Engine::Tweens::First(o, "Lose", false), nullptr) << name;
                    }
                } else if (name == "Effect/Burger_Demand") {
                    // Effect/Boss_Demand matches no branch, so for it the test asks no more than
                    // that it loads and can be instantiated.
                    EXPECT_NE(o->Find("Canvas/Panel_Demand"), nullptr);
                    EXPECT_NE(Engine::Tweens::First(o, "Demand_ZoomIn", true), nullptr);
                    EXPECT_NE(Engine::Tweens::First(o, "Demand_Finish", true), nullptr);
                }
                o->Destroy();
            },
            [name](const std::string& error) { ADD_FAILURE() << name << ": " << error; });
    }
    // The result is not checked here because the comparison after it reports a shortfall. A load
    // that fails adds its own failure but is not counted, so the wait then uses all 120 frames.
    w.FramesUntil([&] { return checked == static_cast<int>(names.size()); }, 120);
    EXPECT_EQ(checked, static_cast<int>(names.size()));
}

} // namespace
} // namespace Tovaro
