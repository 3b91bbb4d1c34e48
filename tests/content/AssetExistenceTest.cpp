// Every asset the game asks for by name is shipped: the sprites the data tables and the code
// name, the pictures behind every atlas entry, the sounds and the music, the sprites that
// templates refer to, and the font. Each failure names the missing asset and who asks for it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/AssetUtility.h"
#include "data/DRAcheive.h"
#include "data/DRChallengeItem.h"
#include "data/DRDiamond.h"
#include "data/DREarning.h"
#include "data/DRMap.h"
#include "data/DRMaterail.h"
#include "data/DRMusic.h"
#include "data/DRParts.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRVipLevel.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/DataTable.h"

namespace Tovaro {
namespace {

namespace fs = std::filesystem;
using Framework::DataTable;

// TOVARO_CONTENT_ROOT checks an asset tree written elsewhere before it replaces the shipped one.
fs::path Root() {
    const char* root = std::getenv("TOVARO_CONTENT_ROOT");
    return fs::path(root && *root ? root : TOVARO_ASSET_ROOT);
}

fs::path AssetFile(const std::string& assetPath) { return Root() / assetPath; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every atlas the game names, loaded by the engine's own manifest reader.
const std::array<std::string_view, 9> kAtlases = {
    AssetUtility::SpriteAtlas_Action, AssetUtility::SpriteAtlas_UI,       AssetUtility::SpriteAtlas_Burger,
    AssetUtility::SpriteAtlas_Customer, AssetUtility::SpriteAtlas_CustomerUI, AssetUtility::SpriteAtlas_Scene,
    AssetUtility::SpriteAtlas_BossUI, AssetUtility::SpriteAtlas_Conveyor, AssetUtility::SpriteAtlas_Particle};

struct Atlases {
    std::map<std::string, std::shared_ptr<Engine::SpriteAtlas>> byName;
    std::vector<std::string> errors;

    bool Has(const std::string& atlas, const std::string& sprite) const {
        auto it = byName.find(atlas);
        return it != byName.end() && it->second->GetSprite(sprite) != nullptr;
    }
};

const Atlases& LoadedAtlases() {
    static const std::unique_ptr<Atlases> loaded = [] {
        auto a = std::make_unique<Atlases>();
        for (auto name : kAtlases) {
            const std::string asset = AssetUtility::GetSpriteAltasAsset(name);
            try {
                a->byName[std::string(name)] = Engine::SpriteAtlas::LoadFile(AssetFile(asset), asset);
            } catch (const std::exception& e) {
                a->errors.push_back(e.what());
            }
        }
        return a;
    }();
    return *loaded;
}

template <typename Row>
std::unique_ptr<DataTable<Row>> LoadTable(const std::string& name, std::vector<std::string>& errors) {
    auto table = std::make_unique<DataTable<Row>>("");
    const std::string asset = AssetUtility::GetDataTableAsset(name);
    std::string error;
    if (!table->ParseData(ReadFile(AssetFile(asset)), asset, error)) errors.push_back(asset + ": " + error);
    return table;
}

// A sprite some table row or the code asks for, and who asks.
struct SpriteUse {
    std::string atlas, sprite, from;
};

// The sprite names the game looks up, read from the tables through their row classes.
std::vector<SpriteUse> SpritesNamedByData(std::vector<std::string>& errors) {
    std::vector<SpriteUse> uses;
    auto add = [&](std::string_view atlas, const std::string& sprite, const std::string& from) {
        if (!sprite.empty()) uses.push_back({std::string(atlas), sprite, from});
    };
    auto row = [](const char* table, int id) { return std::string(table) + " row " + std::to_string(id); };
    using namespace AssetUtility;

    const auto scene = LoadTable<DRScene>("Scene", errors);
    for (auto& r : scene->Rows()) {
        add(SpriteAtlas_Burger, r->PlateImage(), row("Scene", r->Id()) + " PlateImage");
        add(SpriteAtlas_Burger, r->FlagImage(), row("Scene", r->Id()) + " FlagImage");
        add(SpriteAtlas_Scene, r->BackgroundImage(), row("Scene", r->Id()) + " BackgroundImage");
    }
    const auto materail = LoadTable<DRMaterail>("Materail", errors);
    for (auto& r : materail->Rows())
        add(SpriteAtlas_Burger, r->Image(), row("Materail", r->Id()) + " Image");
    const auto parts = LoadTable<DRParts>("Parts", errors);
    for (auto& r : parts->Rows()) {
        add(SpriteAtlas_Customer, r->Image(), row("Parts", r->Id()) + " Image");
        add(SpriteAtlas_Customer, r->SecondImage(), row("Parts", r->Id()) + " Image (hair back)");
        add(SpriteAtlas_Customer, r->ChangedImage(), row("Parts", r->Id()) + " ChangedImage");
    }
    const auto map = LoadTable<DRMap>("Map", errors);
    for (auto& r : map->Rows()) add(SpriteAtlas_UI, r->Icon(), row("Map", r->Id()) + " Icon");
    const auto task = LoadTable<DRTask>("Task", errors);
    for (auto& r : task->Rows()) {
        add(SpriteAtlas_UI, r->TaskIcon(), row("Task", r->Id()) + " TaskIcon");
        // The task row shows its scene icon only when the text is longer than one character.
        if (r->SceneIcon().size() > 1) add(SpriteAtlas_UI, r->SceneIcon(), row("Task", r->Id()) + " SceneIcon");
    }
    const auto acheive = LoadTable<DRAcheive>("Acheive", errors);
    for (auto& r : acheive->Rows()) {
        for (auto& icon : r->TrophyIcons()) add(SpriteAtlas_UI, icon, row("Acheive", r->Id()) + " TrophyIcons");
        add(SpriteAtlas_UI, r->AchievementIcon(), row("Acheive", r->Id()) + " AchievementIcon");
        add(SpriteAtlas_UI, r->AchievementCompleteIcon(), row("Acheive", r->Id()) + " AchievementCompleteIcon");
    }
    const auto challengeItem = LoadTable<DRChallengeItem>("ChallengeItem", errors);
    for (auto& r : challengeItem->Rows())
        add(SpriteAtlas_UI, r->Icon(), row("ChallengeItem", r->Id()) + " Icon");
    const auto earning = LoadTable<DREarning>("Earning", errors);
    for (auto& r : earning->Rows())
        add(SpriteAtlas_UI, r->Icon(), row("Earning", r->Id()) + " Icon");
    const auto diamond = LoadTable<DRDiamond>("Diamond", errors);
    for (auto& r : diamond->Rows())
        add(SpriteAtlas_UI, r->Icon(), row("Diamond", r->Id()) + " Icon");
    const auto vipLevel = LoadTable<DRVipLevel>("VipLevel", errors);
    for (auto& r : vipLevel->Rows())
        add(SpriteAtlas_UI, r->Icon(), row("VipLevel", r->Id()) + " Icon");
    const auto superBurgerLevel = LoadTable<DRSuperBurgerLevel>("SuperBurgerLevel", errors);
    for (auto& r : superBurgerLevel->Rows())
        add(SpriteAtlas_UI, r->Icon(), row("SuperBurgerLevel", r->Id()) + " Icon");

    // Named by the code itself: the board's star pictures and the reward icons.
    for (const char* s : {"S_image_one_star", "S_image_two_star", "S_image_three_star", "S_image_four_star",
                          "S_image_five_star"})
        add(SpriteAtlas_Scene, s, "the level's star pictures");
    add(SpriteAtlas_UI, "U_Icon_Coin_1", "the task form's coin reward");
    add(SpriteAtlas_UI, "U_Icon_Diamond_1", "the task form's diamond reward");
    return uses;
}

std::string Lines(const std::vector<std::string>& items) {
    std::string out;
    for (auto& s : items) out += "  " + s + "\n";
    return out;
}

TEST(AssetExistence, EveryAtlasManifestLoadsAndItsPicturesExist) {
    const auto& atlases = LoadedAtlases();
    ASSERT_TRUE(atlases.errors.empty()) << Lines(atlases.errors);
    std::vector<std::string> problems;
    for (auto& [name, atlas] : atlases.byName) {
        EXPECT_GT(atlas->spriteCount(), 0u) << name << " has no sprites";
        for (auto& [spriteName, sprite] : atlas->sprites()) {
            const std::string who = name + "/" + spriteName + " -> " + sprite->file;
            const auto file = AssetFile(sprite->file);
            if (!fs::is_regular_file(file)) {
                problems.push_back(who + ": file missing");
                continue;
            }
            if (sprite->width <= 0 || sprite->height <= 0) problems.push_back(who + ": size must be positive");
            if (sprite->pivot.x < 0 || sprite->pivot.x > 1 || sprite->pivot.y < 0 || sprite->pivot.y > 1)
                problems.push_back(who + ": pivot outside 0..1");
            if (file.extension() == ".svg") {
                // The SVG rasteriser of SDL2_image ignores these; a picture using them draws wrong.
                const std::string text = ReadFile(file);
                if (text.find("<svg") == std::string::npos) problems.push_back(who + ": not an SVG picture");
                for (const char* unsupported : {"<text", "<filter", "<mask", "<clipPath", "<style", "<image"})
                    if (text.find(unsupported) != std::string::npos)
                        problems.push_back(who + ": uses " + unsupported + ">, which the rasteriser cannot draw");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(AssetExistence, EverySpriteTheTablesAndTheCodeNameIsInItsAtlas) {
    std::vector<std::string> errors;
    const auto uses = SpritesNamedByData(errors);
    ASSERT_TRUE(errors.empty()) << Lines(errors);
    ASSERT_GT(uses.size(), 100u) << "the tables name far fewer sprites than expected";
    const auto& atlases = LoadedAtlases();
    std::vector<std::string> missing;
    for (auto& u : uses)
        if (!atlases.Has(u.atlas, u.sprite)) missing.push_back(u.atlas + "/" + u.sprite + " (named by " + u.from + ")");
    EXPECT_TRUE(missing.empty()) << "sprites missing from their atlas:\n" << Lines(missing);
}

bool LooksLikeMp3(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[3] = {0, 0, 0};
    in.read(reinterpret_cast<char*>(head), 3);
    if (in.gcount() < 3) return false;
    return (head[0] == 'I' && head[1] == 'D' && head[2] == '3') || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}

TEST(AssetExistence, EverySoundAndMusicTheTablesNameIsAnMp3File) {
    std::vector<std::string> errors;
    auto sounds = LoadTable<DRSound>("Sound", errors);
    auto musics = LoadTable<DRMusic>("Music", errors);
    ASSERT_TRUE(errors.empty()) << Lines(errors);
    ASSERT_GT(sounds->Count(), 0u);
    ASSERT_GT(musics->Count(), 0u);
    std::vector<std::string> problems;
    auto check = [&](const std::string& asset, const std::string& who) {
        const auto file = AssetFile(asset);
        if (!fs::is_regular_file(file)) problems.push_back(asset + " (" + who + "): file missing");
        else if (!LooksLikeMp3(file)) problems.push_back(asset + " (" + who + "): not an MP3 file");
    };
    for (auto& r : sounds->Rows()) check(AssetUtility::GetSoundAsset(r->AssetName()), "Sound row " + std::to_string(r->Id()));
    for (auto& r : musics->Rows()) {
        const std::string asset = AssetUtility::GetMusicAsset(r->AssetName());
        check(asset, "Music row " + std::to_string(r->Id()));
        // Music streams on phones; a track over a megabyte is an encoding mistake.
        if (fs::is_regular_file(AssetFile(asset)) && fs::file_size(AssetFile(asset)) > 1024 * 1024)
            problems.push_back(asset + ": larger than 1 MB");
    }
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Sprite references inside a template: "sprite" fields of components and particle systems,
// and the keys of animation tracks that swap sprites.
void CollectSpriteRefs(const nlohmann::json& node, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_object()) {
        auto sprite = node.find("sprite");
        if (sprite != node.end() && sprite->is_string()) out.emplace_back(sprite->get<std::string>(), where + ".sprite");
        auto property = node.find("property");
        auto keys = node.find("keys");
        if (property != node.end() && property->is_string() && *property == "sprite" && keys != node.end() && keys->is_array())
            for (std::size_t i = 0; i < keys->size(); ++i) {
                auto v = (*keys)[i].find("value");
                if (v != (*keys)[i].end() && v->is_string())
                    out.emplace_back(v->get<std::string>(), where + ".keys[" + std::to_string(i) + "]");
            }
        for (auto& [k, v] : node.items())
            if (k != "sprite") CollectSpriteRefs(v, where.empty() ? k : where + "." + k, out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) CollectSpriteRefs(node[i], where + "[" + std::to_string(i) + "]", out);
    }
}

TEST(AssetExistence, TemplatesNameOnlySpritesThatExist) {
    const auto& atlases = LoadedAtlases();
    ASSERT_TRUE(atlases.errors.empty()) << Lines(atlases.errors);
    std::vector<std::string> problems;
    int templates = 0;
    for (auto& entry : fs::recursive_directory_iterator(Root())) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".tresol" && ext != ".vanta")) continue;
        ++templates;
        const std::string rel = fs::relative(entry.path(), Root()).generic_string();
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(ReadFile(entry.path()));
        } catch (const std::exception& e) {
            problems.push_back(rel + ": not valid JSON: " + e.what());
            continue;
        }
        std::vector<std::pair<std::string, std::string>> refs;
        CollectSpriteRefs(json, "", refs);
        for (auto& [ref, where] : refs) {
            if (ref.empty()) continue;  // no picture
            const auto slash = ref.find('/');
            if (slash == std::string::npos) {
                problems.push_back(rel + ": " + where + " \"" + ref + "\" is not of the form Atlas/sprite");
                continue;
            }
            if (!atlases.Has(ref.substr(0, slash), ref.substr(slash + 1)))
                problems.push_back(rel + ": " + where + " names the missing sprite \"" + ref + "\"");
        }
    }
    EXPECT_GT(templates, 0) << "no templates found under " << Root();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(AssetExistence, TheFontAndItsLicenceShip) {
    const std::string font = AssetUtility::GetFontAsset("ARLRDBD");
    const auto file = AssetFile(font);
    ASSERT_TRUE(fs::is_regular_file(file)) << font << ": file missing";
    EXPECT_GT(fs::file_size(file), 1000u) << font << ": too small to be a font";
    const auto licence = file.parent_path() / (file.stem().string() + ".LICENSE.txt");
    EXPECT_TRUE(fs::is_regular_file(licence)) << "the licence of " << font << " is missing: " << licence;
}

}  // namespace
}  // namespace Tovaro
