// The shipped data tables, loaded through the game's row classes, against the rules the
// game relies on: what the code reads by index or without a fallback, what must exist for
// every scene, and what would leave a restaurant, a task or a challenge stuck. Every
// failure names the table, the row and the rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/DRAcheive.h"
#include "data/DRBurger.h"
#include "data/DRBurgerPrefab.h"
#include "data/DRChallenge.h"
#include "data/DRChallengeItem.h"
#include "data/DRChallengeTask.h"
#include "data/DRCoin.h"
#include "data/DRCustomer.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DRDiamond.h"
#include "data/DREarning.h"
#include "data/DREntity.h"
#include "data/DRIAP.h"
#include "data/DRMap.h"
#include "data/DRMaterail.h"
#include "data/DRMusic.h"
#include "data/DRParam.h"
#include "data/DRParts.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRSpeedUpgrade.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRTreasure.h"
#include "data/DRUIForm.h"
#include "data/DRVipLevel.h"
#include "data/DataTableExtension.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/Constant.h"
#include "shell/procedure/ProcedurePreload.h"

namespace Tovaro {
namespace {

using Framework::DataTable;

// TOVARO_CONTENT_ROOT checks tables written elsewhere (gen_tables.py --out DIR) before they
// replace the shipped ones.
std::filesystem::path AssetPath(const std::string& relative) {
    // The check for null comes before the dereference, so an unset variable and one set to nothing
    // both fall back to TOVARO_ASSET_ROOT. The relative path is appended unchanged, so another
    // root needs the same Assets/Game/... tree below it.
    const char* root = std::getenv("TOVARO_CONTENT_ROOT");
    return std::filesystem::path(root && *root ? root : TOVARO_ASSET_ROOT) / relative;
}

// Reads the bytes without newline translation, so a parser here sees what is on disk. A file that
// cannot be opened gives an empty string and no error, which is why Content() tests for existence
// first and names the missing file itself.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every table once, parsed by its row class exactly as the preload does.
struct Tables {
    DataTable<DRScene> scene{""};
    DataTable<DREntity> entity{""};
    DataTable<DRMaterail> materail{""};
    DataTable<DRBurger> burger{""};
    DataTable<DRCustomer> customer{""};
    DataTable<DRParam> param{""};
    DataTable<DRPlayerLevel> playerLevel{""};
    DataTable<DRCustomerUpgrade> customerUpgrade{""};
    DataTable<DRPriceUpgrade> priceUpgrade{""};
    DataTable<DRSpeedUpgrade> speedUpgrade{""};
    DataTable<DRUIForm> uiForm{""};
    DataTable<DRBurgerPrefab> burgerPrefab{""};
    DataTable<DRParts> parts{""};
    DataTable<DREarning> earning{""};
    DataTable<DRCoin> coin{""};
    DataTable<DRDiamond> diamond{""};
    DataTable<DRVipLevel> vipLevel{""};
    DataTable<DRSuperBurgerLevel> superBurgerLevel{""};
    DataTable<DRIAP> iap{""};
    DataTable<DRSound> sound{""};
    DataTable<DRMusic> music{""};
    DataTable<DRTask> task{""};
    DataTable<DRAcheive> acheive{""};
    DataTable<DRMap> map{""};
    DataTable<DRTreasure> treasure{""};
    DataTable<DRChallenge> challenge{""};
    DataTable<DRChallengeTask> challengeTask{""};
    DataTable<DRChallengeItem> challengeItem{""};

    // Maps the file name without its extension to the table behind its base class, so Content()
    // can parse each one without knowing the row type. The pointers lead into this object, so the
    // map is only good while the object lives and stays where it is. A new table needs both a
    // member above and an entry here.
    std::map<std::string, Framework::DataTableBase*> byName() {
        return {{"Scene", &scene}, {"Entity", &entity}, {"Materail", &materail}, {"Burger", &burger},
                {"Customer", &customer}, {"Param", &param}, {"PlayerLevel", &playerLevel},
                {"CustomerUpgrade", &customerUpgrade}, {"PriceUpgrade", &priceUpgrade},
                {"SpeedUpgrade", &speedUpgrade}, {"UIForm", &uiForm}, {"BurgerPrefab", &burgerPrefab},
                {"Parts", &parts}, {"Earning", &earning}, {"Coin", &coin}, {"Diamond", &diamond},
                {"VipLevel", &vipLevel}, {"SuperBurgerLevel", &superBurgerLevel}, {"IAP", &iap},
                {"Sound", &sound}, {"Music", &music}, {"Task", &task}, {"Acheive", &acheive}, {"Map", &map},
                {"Treasure", &treasure}, {"Challenge", &challenge}, {"ChallengeTask", &challengeTask},
                {"ChallengeItem", &challengeItem}};
    }
};

// Keeps the parsed tables beside the messages from parsing them. A broken table therefore does not
// stop the load; it becomes a text that one test reports.
struct Loaded {
    Tables tables;
    std::vector<std::string> loadErrors;
};

// Loads on the first call and hands the same object to every later caller, so the tests share one
// parse whatever order they run in. The object is built on the heap and returned through the
// pointer, so Tables is never copied or moved. Callers get it as const because a change made by
// one test would reach the others.
const Loaded& Content() {
    static const std::unique_ptr<Loaded> loaded = [] {
        auto l = std::make_unique<Loaded>();
        auto byName = l->tables.byName();
        for (auto name : ProcedurePreload::DataTableNames) {
            const std::string key(name);
            auto it = byName.find(key);
            // The loop is driven by the preload's own list, so a table added there without an
            // entry in byName() shows up as a load error instead of going unchecked.
            if (it == byName.end()) {
                l->loadErrors.push_back(key + ": no table in this test");
                continue;
            }
            const std::string asset = "Assets/Game/DataTables/" + key + ".txt";
            const auto path = AssetPath(asset);
            if (!std::filesystem::exists(path)) {
                l->loadErrors.push_back(key + ": missing file " + asset);
                continue;
            }
            std::string error;
            // A table without rows counts as an error too, because the tests that loop over rows
            // would pass on it without having checked anything.
            if (!it->second->ParseData(ReadFile(path), asset, error)) l->loadErrors.push_back(key + ": " + error);
            else if (it->second->Count() == 0) l->loadErrors.push_back(key + ": no rows");
        }
        return l;
    }();
    return *loaded;
}

// Shorthand for the shared tables; the first use triggers the load. A table that failed to load is
// still reachable here, so tests have to expect missing rows and check pointers before reading
// through them.
const Tables& T() { return Content().tables; }

// Collects rule violations as "Table row Id: rule".
class Problems {
public:
    // Records a violation and lets the test go on, so one run lists all it finds. Add("Scene", 3,
    // "coin price is 0") becomes "Scene row 3: coin price is 0".
    void Add(const std::string& table, long long id, const std::string& rule) {
        m_Items.push_back(table + " row " + std::to_string(id) + ": " + rule);
    }
    // For rules that belong to no single row, such as a missing key or a scene without any
    // matching row.
    void Add(const std::string& table, const std::string& rule) { m_Items.push_back(table + ": " + rule); }
    bool Empty() const { return m_Items.empty(); }
    std::string Text() const {
        std::string out;
        for (auto& s : m_Items) out += "  " + s + "\n";
        return out;
    }

private:
    std::vector<std::string> m_Items;
};

// A macro rather than a function, so that gtest reports the line of the test that used it. The
// text is only built when the check fails.
#define EXPECT_NO_PROBLEMS(p) EXPECT_TRUE((p).Empty()) << (p).Text()

// Keeps empty pieces, so that counting the pieces exposes a stray separator: "5,,7" gives three
// pieces with an empty one in the middle. The result always holds at least one piece, even for
// empty text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, separator)) out.push_back(item);
    // getline does not deliver an empty piece after a final separator: "1," yields just "1". This
    // line adds the missing piece, giving "1" and "", so a trailing comma is not mistaken for a
    // clean list.
    if (!text.empty() && text.back() == separator) out.push_back("");
    if (text.empty()) out.push_back("");
    return out;
}

// Stricter than TryParseInt alone: text with a space or a dot is refused, so "3.0" or " 3" fails
// whatever the parser makes of it. Use out only when the result is true.
bool WholeNumber(const std::string& text, int& out) {
    return DataTableExtension::TryParseInt(text, out) && text.find_first_of(" .") == std::string::npos;
}

// "a,b" with two whole numbers a < b (a range drawn as [a, b)).
bool IntRange(const std::string& text, int& a, int& b) {
    // The size test comes first and guards both index accesses. Equal ends fail, because a range
    // drawn as [5, 5) contains no number: "3,8" passes while "5,5" and "8,3" do not.
    auto parts = Split(text, ',');
    return parts.size() == 2 && WholeNumber(parts[0], a) && WholeNumber(parts[1], b) && a < b;
}

// Returns the scene's ordinary burgers in rising id order, leaving the special ones out. Callers
// rely on the sort: index 0 is the first station and neighbours in the vector are neighbouring
// stations. The pointers belong to the shared tables, so they must not be deleted.
std::vector<const DRBurger*> SceneBurgers(int sceneId) {
    auto rows = T().burger.GetDataRows([&](const DRBurger& b) { return b.SceneId() == sceneId && b.IsAdvBurger() == 0; });
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
    return rows;
}

// Keeps the order of MaterailIds and drops materials of type 0, the type required for top buns. A
// material without a row is skipped silently here, because the burger test reports it on its own.
std::vector<const DRMaterail*> InnerMaterials(const DRBurger& b) {
    std::vector<const DRMaterail*> out;
    for (int id : b.MaterailIds()) {
        auto* m = T().materail.GetDataRow(id);
        if (m && m->Type() != 0) out.push_back(m);
    }
    return out;
}

// Recognises two numbering patterns: 101, 201, ... 801 for ordinary buns and 90001, 90011, ...
// 90071 for special ones. For 90021, (90021 - 90001) % 10 is 0, so it counts; 302 leaves remainder
// 2 and does not. The upper ends match SceneTop(8) and AdvTop(8), so a ninth scene needs both
// ranges widened.
bool IsBunTop(int id) {
    return (id >= 101 && id <= 801 && id % 100 == 1) || (id >= 90001 && id <= 90071 && (id - 90001) % 10 == 0);
}

// Scene 3 gives 301 here and 90021 from AdvTop. Both formulas have to stay in step with IsBunTop,
// since the burger test uses them side by side.
int SceneTop(int sceneId) { return sceneId * 100 + 1; }
int AdvTop(int sceneId) { return 90001 + (sceneId - 1) * 10; }

// Entity types that are named by constants rather than by a table row. The list is kept by hand,
// so a new constant is only covered once it is added here. These ids need an Entity row; the
// ingredients below need a Materail row as well.
const std::vector<int> kConstantEntityIds = {
    Constant::EntityData::HorizontalBeltTypeId, Constant::EntityData::VerticalBeltTypeId,
    Constant::EntityData::GearTypeId, Constant::EntityData::HorizontalLeftTypeId,
    Constant::EntityData::HorizontalRightTypeId, Constant::EntityData::VerticalTopTypeId,
    Constant::EntityData::VerticalBottomTypeId, Constant::EntityData::HorizontalConveyorTypeId,
    Constant::EntityData::VerticalConveyorTypeId, Constant::EntityData::WayPathTypeId,
    Constant::EntityData::GameBackground_1, Constant::EntityData::FlagId, Constant::EntityData::BurgerPointId,
    Constant::EntityData::Burger_Status, Constant::EntityData::Crazy_Status, Constant::EntityData::CurrentTarget,
    Constant::EntityData::UpgradeCont, Constant::EntityData::ShortCustomer, Constant::EntityData::VipCustomer1,
    Constant::EntityData::VipCustomer2, Constant::EntityData::VipCustomer3, Constant::EntityData::TallCustomer,
    Constant::EntityData::Plate};

// Ingredients are looked up under the same id in two tables, Materail and Entity. The test on
// ingredient rows checks the first directly and merges this list into its set of shown ids for the
// second.
const std::vector<int> kIngredientIds = {
    Constant::EntityData::HamburgBottom, Constant::EntityData::HamburgTop, Constant::EntityData::CrackHamburgTop,
    Constant::EntityData::ButterHamburgTop, Constant::EntityData::WheatHamburgTop,
    Constant::EntityData::CuiPiHamburgTop, Constant::EntityData::PuddingHamburgTop, Constant::EntityData::FarmerTop,
    Constant::EntityData::BunTop, Constant::EntityData::AdvHamburgTop1, Constant::EntityData::AdvHamburgTop2,
    Constant::EntityData::AdvHamburgTop3, Constant::EntityData::AdvHamburgTop4, Constant::EntityData::AdvHamburgTop5,
    Constant::EntityData::AdvHamburgTop6, Constant::EntityData::AdvHamburgTop7, Constant::EntityData::AdvHamburgTop8,
    Constant::EntityData::Egg, Constant::EntityData::Bacon, Constant::EntityData::Sausage, Constant::EntityData::Beef,
    Constant::EntityData::Ham, Constant::EntityData::Cheese, Constant::EntityData::CheeseA,
    Constant::EntityData::Lettuce, Constant::EntityData::Cucumber, Constant::EntityData::Mushroom,
    Constant::EntityData::Tomato, Constant::EntityData::Onion};

// ---------------------------------------------------------------------------------------

TEST(ContentTables, EveryTableLoadsThroughItsRowClass) {
    // All load errors are joined into one failure message. When this test fails, look here first:
    // the other tests still run on the incomplete tables, and their failures may only be a
    // consequence.
    const auto& errors = Content().loadErrors;
    std::string text;
    for (auto& e : errors) text += "  " + e + "\n";
    EXPECT_TRUE(errors.empty()) << text;
}

TEST(ContentTables, DefaultConfigStartsInTheFirstRestaurant) {
    // The config component needs a resource and an event component to be constructed, but the text
    // is read by ReadFile and handed straight to ParseData. That way TOVARO_CONTENT_ROOT applies
    // to the config as well.
    Framework::EventComponent events;
    Framework::ResourceComponent resource(std::make_shared<Framework::DirectoryAssetFileSystem>(), &events);
    Framework::ConfigComponent config(resource, events);
    const std::string asset = "Assets/Game/Configs/DefaultConfig.txt";
    std::string error;
    // An ASSERT, not an EXPECT, because the checks below would say nothing useful about a config
    // that did not parse.
    ASSERT_TRUE(config.ParseData(ReadFile(AssetPath(asset)), asset, error)) << error;
    // The fallback 0 differs from the expected 1, so a missing key fails here instead of passing
    // by default.
    EXPECT_EQ(config.GetInt("Scene.Main", 0), 1);
    EXPECT_NE(T().scene.GetDataRow(config.GetInt("Scene.Main", 0)), nullptr) << "Scene.Main names no scene row";
}

TEST(ContentTables, ScenesHaveWhatTheLevelAndTheMapRead) {
    Problems p;
    for (auto& s : T().scene.Rows()) {
        const int id = s->Id();
        auto burgers = SceneBurgers(id);
        // A wrong count is reported without leaving the loop body, so the checks that follow must
        // cope with any number of burgers, including none.
        if (burgers.size() != 6) p.Add("Scene", id, "has " + std::to_string(burgers.size()) + " burgers, needs 6");
        // Starts at 1 because each burger is compared with the one before it. Ids 11, 12, 14 are
        // reported at 14, since stepping from 12 to 12 + 1 would find nothing. Equal player levels
        // on neighbouring stations are allowed; only a drop is reported.
        for (std::size_t i = 1; i < burgers.size(); ++i) {
            if (burgers[i]->Id() != burgers[i - 1]->Id() + 1)
                p.Add("Scene", id, "burger ids are not consecutive (previous/next burger)");
            if (burgers[i]->NeedPlayerLevel() < burgers[i - 1]->NeedPlayerLevel())
                p.Add("Burger", burgers[i]->Id(), "opens at a lower player level than the station before it");
        }
        // SceneBurgers leaves special burgers out, so they need a query of their own. One is
        // enough.
        if (T().burger.GetDataRows([&](const DRBurger& b) { return b.SceneId() == id && b.IsAdvBurger() == 1; }).empty())
            p.Add("Scene", id, "has no special burger");
        if (!T().entity.GetDataRow(s->BackgroundId())) p.Add("Scene", id, "BackgroundId has no Entity row");
        // Scene 1 is exempt from the unlock rules, as it is the restaurant the default config
        // starts in.
        if (id != 1) {
            // The diamond price is read by index for every level from DiamondUnlockLevel to Level - 1.
            auto costs = Split(s->DiamondUnlockCost(), ',');
            // With Level 10 and DiamondUnlockLevel 7 the prices for levels 7, 8 and 9 are read, so
            // at least 3 are needed. Extra prices are accepted. A difference of zero or less asks
            // for no price, yet the elements that are listed still have to be valid.
            const int needed = s->Level() - s->DiamondUnlockLevel();
            if (needed > 0 && static_cast<int>(costs.size()) < needed)
                p.Add("Scene", id, "DiamondUnlockCost lists " + std::to_string(costs.size()) + " prices, needs " +
                                       std::to_string(needed));
            for (auto& c : costs) {
                int v = 0;
                if (!WholeNumber(c, v) || v <= 0) p.Add("Scene", id, "DiamondUnlockCost element '" + c + "' is not a positive whole number");
            }
            if (s->AdUnlockTimes() <= 0) p.Add("Scene", id, "AdUnlockTimes must be positive");
            if (s->Price().IsZero()) p.Add("Scene", id, "coin price is 0");
            if (s->DiamondUnlockLevel() > s->Level() || s->AdUnlockLevel() < s->DiamondUnlockLevel())
                p.Add("Scene", id, "unlock levels out of order (diamonds <= videos <= coins expected)");
        }
        for (const std::string* colour : {&s->ShadingColor(), &s->LabelColor()}) {
            // The length is tested first, so reading character 0 and searching from position 1
            // stay inside the text. The search for a non-hex character then covers exactly the six
            // digits. The short form "#FFF" fails on its length.
            if (colour->size() != 7 || (*colour)[0] != '#' ||
                colour->find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                p.Add("Scene", id, "colour '" + *colour + "' is not #RRGGBB");
        }
    }
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, BurgersCanBeBuiltAndUpgradedToTheirMaximum) {
    Problems p;
    for (auto& b : T().burger.Rows()) {
        const int id = b->Id();
        const auto& mats = b->MaterailIds();
        // The expected bun follows from the scene number and the kind of burger: in scene 2 an
        // ordinary burger has to end with 201 and a special one with 90011.
        const int top = b->IsAdvBurger() ? AdvTop(b->SceneId()) : SceneTop(b->SceneId());
        // The test for an empty list has to come first, because back() on an empty vector is
        // undefined.
        if (mats.empty() || mats.back() != top)
            p.Add("Burger", id, "MaterailIds must end with the scene's top bun " + std::to_string(top));
        // Written as i + 1 < size, because size() - 1 on an empty list would wrap around to a huge
        // unsigned number.
        for (std::size_t i = 0; i + 1 < mats.size(); ++i)
            if (IsBunTop(mats[i])) p.Add("Burger", id, "a top bun before the end of MaterailIds");
        for (int m : mats) {
            auto* row = T().materail.GetDataRow(m);
            if (!row) p.Add("Burger", id, "material " + std::to_string(m) + " has no Materail row");
            if (!T().entity.GetDataRow(m)) p.Add("Burger", id, "material " + std::to_string(m) + " has no Entity row");
            // A material joins the burger once its Level is reached, so a bun with Level 2 would
            // leave the burger open at level 1.
            if (row && IsBunTop(m) && row->Level() > 1) p.Add("Burger", id, "its top bun is not there at level 1");
        }
        // Only a shortage matters: each TimeRelLevel entry needs a making time to go with it,
        // while surplus times do no harm.
        if (b->MakingTime().size() < b->TimeRelLevel().size())
            p.Add("Burger", id, "fewer MakingTime than TimeRelLevel entries");
        // Written as a negated comparison so that a NaN is reported as well; t <= 0 would let it
        // through.
        for (float t : b->MakingTime())
            if (!(t > 0)) p.Add("Burger", id, "making time must be positive");
        // LevelPhase and AddValue are two parallel comma lists, matched by position. AddValue may
        // be longer but not shorter. Its numbers are tried as BigInteger because they may exceed
        // an int, whereas the phases must be plain whole numbers.
        auto phases = Split(b->LevelPhase(), ',');
        auto adds = Split(b->AddValue(), ',');
        if (adds.size() < phases.size()) p.Add("Burger", id, "AddValue needs one number per LevelPhase entry");
        for (auto& a : adds)
            if (!BigInteger::TryParse(a)) p.Add("Burger", id, "AddValue element '" + a + "' is not a number");
        for (auto& ph : phases) {
            int v = 0;
            if (!WholeNumber(ph, v)) p.Add("Burger", id, "LevelPhase element '" + ph + "' is not a whole number");
        }
        // The upgrade form needs a next star while the burger is below its maximum.
        auto inner = InnerMaterials(*b);
        if (inner.empty()) p.Add("Burger", id, "no inner ingredient");
        if (b->IsAdvBurger()) {
            // Special burgers are made at level 1 and never upgraded.
            for (auto* m : inner)
                if (m->Level() > 1) p.Add("Burger", id, "special burger ingredient " + std::to_string(m->Id()) + " is never added (level above 1)");
        } else {
            // Levels have to rise strictly, so 1, 5, 5 is reported at the third ingredient. Two
            // ingredients at the same level would make one of the stars impossible to reach
            // separately.
            for (std::size_t i = 1; i < inner.size(); ++i)
                if (inner[i]->Level() <= inner[i - 1]->Level()) {
                    // The first break in the order is enough; further messages for the same burger
                    // would mostly repeat it.
                    p.Add("Burger", id, "inner ingredients do not unlock at rising levels");
                    break;
                }
        }
        // Replays each level below the maximum. star is the index of the last ingredient already
        // unlocked, and there has to be one after it. With inner levels 1, 10, 25 and MaxLevel 25,
        // level 24 gives star 1 and a next star at index 2. With MaxLevel 30, level 25 already
        // gives star 2 and the check fails.
        for (int level = 1; level < b->MaxLevel() && !inner.empty(); ++level) {
            std::size_t star = 0;
            for (std::size_t i = 0; i < inner.size(); ++i)
                if (inner[i]->Level() <= level) star = i;
            if (star + 1 >= inner.size()) {
                p.Add("Burger", id, "no next star at level " + std::to_string(level) + " below MaxLevel");
                break;
            }
        }
        // Together with the loop above this pins the last ingredient of an upgradable burger to
        // MaxLevel exactly: earlier leaves levels without a next star, later can never be
        // unlocked. For special burgers, whose ingredients must all be there at level 1, the pair
        // allows no MaxLevel above 1.
        if (!inner.empty() && inner.back()->Level() > b->MaxLevel())
            p.Add("Burger", id, "last ingredient unlocks above MaxLevel");
        // Without a look for level 1 or lower, a freshly opened station would have no picture to
        // start from. Special burgers are exempt.
        if (!b->IsAdvBurger() &&
            !T().burgerPrefab.GetDataRow([&](const DRBurgerPrefab& r) { return r.BurgerId() == id && r.Level() <= 1; }))
            p.Add("Burger", id, "no BurgerPrefab look from level 1");
    }
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, EveryIngredientAndShownEntityHasItsRows) {
    Problems p;
    for (int id : kIngredientIds) {
        auto* m = T().materail.GetDataRow(id);
        if (!m) p.Add("Materail", id, "missing ingredient row");
        else if (IsBunTop(id) && m->Type() != 0) p.Add("Materail", id, "a top bun must have type 0");
    }
    for (auto& m : T().materail.Rows())
        if (m->Type() < 0 || m->Type() > 3) p.Add("Materail", m->Id(), "Type outside 0..3");
    // Collects the ids in a set, so an id named by several sources is reported once. Customers and
    // challenges contribute the entity ids from their own rows, which means a new row there is
    // covered without touching the constant lists.
    std::set<int> shown(kConstantEntityIds.begin(), kConstantEntityIds.end());
    shown.insert(kIngredientIds.begin(), kIngredientIds.end());
    for (auto& c : T().customer.Rows()) shown.insert(c->EntityId());
    for (auto& c : T().challenge.Rows()) shown.insert(c->PrefabId());
    for (int id : shown) {
        auto* e = T().entity.GetDataRow(id);
        if (!e) p.Add("Entity", id, "missing row for a shown entity type");
        else if (e->AssetName().empty()) p.Add("Entity", id, "empty AssetName");
    }
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, CustomersHaveACommonRowAndVipsForEveryScene) {
    Problems p;
    if (!T().customer.GetDataRow([](const DRCustomer& c) { return !c.IsVip(); }))
        p.Add("Customer", "no common (non-VIP) customer row");
    // A missing VIP is not reported on this line, because the count per scene below fails for it
    // anyway.
    auto firstVip = T().customer.GetDataRow([](const DRCustomer& c) { return c.IsVip(); });
    if (firstVip && !(firstVip->MakingTime() > 0)) p.Add("Customer", firstVip->Id(), "first VIP MakingTime must be positive");
    for (auto& s : T().scene.Rows()) {
        // A VIP is eligible from the scene in ShowFlag onwards, so later scenes inherit those of
        // earlier ones. With ShowFlags 1, 1 and 2, scene 1 has two and fails its minimum of three,
        // while scene 2 has three and passes its minimum of one.
        auto vips = T().customer.GetDataRows([&](const DRCustomer& c) { return c.IsVip() && c.ShowFlag() <= s->Id(); });
        const std::size_t needed = s->Id() == 1 ? 3 : 1;
        if (vips.size() < needed) p.Add("Scene", s->Id(), "fewer than " + std::to_string(needed) + " VIP customers eligible");
    }
    for (auto& c : T().customer.Rows()) {
        if (!c->IsVip()) continue;
        if (c->AchieveNum() < 1 || c->AchieveNum() > 9) p.Add("Customer", c->Id(), "AchieveNum outside 1..9");
        // A factor of exactly 1 is refused as well, since it would make no difference; the negated
        // form also catches NaN.
        if (!(c->VipSpeed() > 1)) p.Add("Customer", c->Id(), "VipSpeed must be above 1");
        if (c->BurgerCount() < 1) p.Add("Customer", c->Id(), "BurgerCount must be at least 1");
    }
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, ParametersHoldEveryKeyInTheFormItsReaderParses) {
    // The forms differ in strictness. Int and Whole run the same check. Float takes any number,
    // Decimal only one above zero. IntPair accepts two numbers in any order, Range wants the first
    // below the second. IntList3 means three or more.
    enum Form { Int, Float, Decimal, Range, IntPair, IntList3, Whole };
    // Keys are compared letter by letter with the Name column, unusual spellings included.
    // Changing the spelling in one place only makes the key count as missing.
    const std::vector<std::pair<std::string, Form>> keys = {
        {"Advertisement_Burger", Int}, {"Advertisement_Interstitial", Int}, {"Advertisement_LevelUp", Int},
        {"Advertisement_Multiple_Add", Int}, {"Advertisement_Multiple_Max", Int}, {"Advertisement_Offline", Int},
        {"Advertisement_Time_Disppear", Int}, {"Advertisement_Time_Interval", IntPair},
        {"Advertisement_Type", IntPair}, {"Advertisement_level", Int}, {"Challenge_ColdTime", Int},
        {"Challenge_CustomeShow", Range}, {"Conveyer_Spacing", Float}, {"Conveyer_Speed", Float},
        {"Customer_Movement", Float}, {"Defalut_Customer_Frequency", Decimal}, {"Defalut_Customer_Number", Int},
        {"Defalut_Price_GoldenRatio", Float}, {"Defalut_Price_Multiple", Float}, {"Defalut_Resource", IntPair},
        {"Defalut_Speed_Conveyer", Float}, {"Defalut_Speed_Spacing", Whole}, {"GoldenBurger", Decimal},
        {"Offline_Reward", Int}, {"Operation_SpeedUp", Float}, {"Shop_BuyCoins_Less", IntList3},
        {"Shop_BuyCoins_More", IntList3}, {"Shop_FreeDiamonds_ColdTime", Int}, {"Shop_FreeDiamonds_Quantity", Int},
        {"Shop_FreeDiamonds_TimePerDay", Int}, {"Shop_Manager_Lobby_Multiple", Int},
        {"Shop_Manager_Night_Multiple", Int}, {"Touch_SpeedUp", Int}};
    Problems p;
    for (auto& [keyName, form] : keys) {
        const std::string& key = keyName; // a plain reference, so the lambda may capture it
        auto* row = T().param.GetDataRow([&](const DRParam& r) { return r.Name() == key; });
        if (!row) {
            p.Add("Param", "missing key " + key);
            continue;
        }
        const std::string& v = row->Value();
        int i = 0, j = 0;
        float f = 0;
        bool ok = true;
        switch (form) {
        case Int: ok = WholeNumber(v, i); break;
        case Whole: ok = WholeNumber(v, i); break;
        case Float: ok = DataTableExtension::TryParseFloat(v, f); break;
        case Decimal: ok = DataTableExtension::TryParseFloat(v, f) && f > 0; break;
        case Range: ok = IntRange(v, i, j); break;
        case IntPair: {
            auto parts = Split(v, ',');
            ok = parts.size() == 2 && WholeNumber(parts[0], i) && WholeNumber(parts[1], j);
            break;
        }
        case IntList3: {
            auto parts = Split(v, ',');
            ok = parts.size() >= 3;
            // Checks each listed element, not just the first three. Once one fails, ok stays false
            // and the rest are not parsed.
            for (auto& e : parts) ok = ok && WholeNumber(e, i);
            break;
        }
        }
        if (!ok) p.Add("Param", row->Id(), key + " value '" + v + "' is not in the form its reader parses");
    }
    // These two rows are fetched by id, unlike the keys above, so renumbering the Param table
    // would break them even if the names stayed the same.
    for (int id : {25, 26}) {
        auto* row = T().param.GetDataRow(id);
        int diamonds = 0;
        if (!row || !WholeNumber(row->Value(), diamonds) || diamonds <= 0)
            p.Add("Param", id, "gift diamonds must be a positive whole number");
    }
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, PlayerLevelsAndCoinPacksCoverEveryLevel) {
    Problems p;
    BigInteger previous;
    // The same limit of 200 appears in the task test as the highest player level goal, so the two
    // have to change together.
    for (int level = 1; level <= 200; ++level) {
        auto* row = T().playerLevel.GetDataRow(level);
        if (!row) {
            p.Add("PlayerLevel", level, "missing level");
            // previous keeps the last target that was found, so after a gap the next level is
            // compared across it. The coin packs of a missing level are not looked at until the
            // level itself exists.
            continue;
        }
        if (row->Target().IsZero()) p.Add("PlayerLevel", level, "Target is 0");
        // Equal targets on neighbouring levels are accepted; only a drop is reported.
        if (row->Target() < previous) p.Add("PlayerLevel", level, "Target lower than the level before");
        previous = row->Target();
        if (!T().coin.GetDataRow(level)) p.Add("Coin", level, "missing coin packs for this player level");
    }
    EXPECT_NO_PROBLEMS(p);
}

// Works for any row class with Id, SceneId, Level, UpgradePercentage and Price, which lets the
// three upgrade tables share one set of rules. It walks the scenes rather than the rows, so a
// scene without a single row is noticed too.
template <typename Row>
void CheckUpgradeLadder(const char* table, const DataTable<Row>& rows, Problems& p) {
    for (auto& s : T().scene.Rows()) {
        const int scene = s->Id();
        // Rows below level 1 are left out of the ladder, so they neither count as steps nor upset
        // the numbering.
        auto ladder = rows.GetDataRows([&](const Row& r) { return r.SceneId() == scene && r.Level() >= 1; });
        std::sort(ladder.begin(), ladder.end(), [](auto* a, auto* b) { return a->Level() < b->Level(); });
        if (ladder.empty()) {
            p.Add(table, "scene " + std::to_string(scene) + " has no level-1 row");
            continue;
        }
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            const Row& r = *ladder[i];
            // After sorting, index i has to hold level i + 1. Levels 1, 2, 4 fail at index 2, and
            // so do 1, 2, 2, so this catches gaps and duplicates alike. The loop then stops,
            // because the rows after the first mismatch would be off as well.
            if (r.Level() != static_cast<int>(i) + 1) {
                p.Add(table, r.Id(), "levels of scene " + std::to_string(scene) + " are not 1, 2, 3, ...");
                break;
            }
            // The slider is full at 1.0, and that value marks the end of the ladder. It therefore
            // has to be on the last row and on no earlier one: 0.3, 0.7, 1.0 passes, while 0.5,
            // 1.0, 1.0 is reported at the second row.
            const bool last = i + 1 == ladder.size();
            if (last && !(r.UpgradePercentage() >= 1.0f)) p.Add(table, r.Id(), "last row's UpgradePercentage must be 1.0");
            if (!last && r.UpgradePercentage() >= 1.0f) p.Add(table, r.Id(), "UpgradePercentage 1.0 before the last row ends the ladder early");
            if (r.Price().IsZero()) p.Add(table, r.Id(), "price 0");
        }
    }
}

TEST(ContentTables, UpgradeLaddersRunFromLevelOneToAFullSlider) {
    Problems p;
    CheckUpgradeLadder("PriceUpgrade", T().priceUpgrade, p);
    CheckUpgradeLadder("SpeedUpgrade", T().speedUpgrade, p);
    CheckUpgradeLadder("CustomerUpgrade", T().customerUpgrade, p);
    for (auto& r : T().speedUpgrade.Rows())
        if (r->BurgerSpaceFactor() <= 0 || !(r->ConveyorSpeedFactor() > 0)) p.Add("SpeedUpgrade", r->Id(), "factors must be positive");
    for (auto& r : T().customerUpgrade.Rows())
        if (r->CustomerSpace() < 1 || r->CustomerSpace() > 6 || !(r->IdleCustomerFactor() > 0))
            p.Add("CustomerUpgrade", r->Id(), "CustomerSpace outside 1..6 or frequency not positive");
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, FormsSoundsAndMusicExistForEveryId) {
    Problems p;
    // The id ranges here and below are fixed numbers. A new form or sound is not checked until its
    // upper limit is raised.
    for (int id = 1; id <= 18; ++id) {
        auto* f = T().uiForm.GetDataRow(id);
        if (!f || f->AssetName().empty() || f->UIGroupName().empty()) p.Add("UIForm", id, "missing form or empty asset/group");
    }
    for (int id = 1; id <= 11; ++id) {
        auto* s = T().sound.GetDataRow(id);
        if (!s || s->AssetName().empty()) p.Add("Sound", id, "missing sound");
    }
    if (!T().music.GetDataRow(1)) p.Add("Music", 1, "missing background music");
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, EveryPartCategoryHasAPartForBothSexesFromTheFirstScene) {
    Problems p;
    for (int category : {1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102}) {
        for (int sex : {1, 2}) {
            // Sex 0 fits both, so one such part satisfies both passes of the inner loop. A SceneId
            // of 1 or lower means the part is there from the first restaurant; later parts do not
            // count, since a customer has to be drawable from the start.
            if (!T().parts.GetDataRow([&](const DRParts& r) {
                    return r.PartCategory() == category && (r.Sex() == 0 || r.Sex() == sex) && r.SceneId() <= 1;
                }))
                p.Add("Parts", "category " + std::to_string(category) + " has no part for sex " + std::to_string(sex) + " in scene 1");
        }
    }
    for (auto& r : T().parts.Rows())
        if (r->Image().empty()) p.Add("Parts", r->Id(), "empty Image");
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, TasksPointAtThingsThatExistAndCanBeReached) {
    Problems p;
    std::set<int> types;
    for (auto& t : T().task.Rows()) {
        const int id = t->Id();
        // Remembers each type met, so the check after the loop can tell which of the four chains
        // has no task at all.
        types.insert(t->TaskType());
        if (t->RewardType() != 1 && t->RewardType() != 2) p.Add("Task", id, "RewardType must be 1 or 2");
        if (t->ConditionType() < 0 || t->ConditionType() > 2) p.Add("Task", id, "ConditionType outside 0..2");
        if (t->TaskType() == 2) {
            // TaskTagType packs two numbers: 23 means scene 2, function 3. Function 1 counts price
            // upgrades, 2 speed upgrades and 3 customer upgrades.
            const int scene = t->TaskTagType() / 10, function = t->TaskTagType() % 10;
            int levels = 0;
            if (function == 1) levels = int(T().priceUpgrade.GetDataRows([&](auto& r) { return r.SceneId() == scene && r.Level() >= 1; }).size());
            else if (function == 2) levels = int(T().speedUpgrade.GetDataRows([&](auto& r) { return r.SceneId() == scene && r.Level() >= 1; }).size());
            else levels = int(T().customerUpgrade.GetDataRows([&](auto& r) { return r.SceneId() == scene && r.Level() >= 1; }).size());
            // An unknown function falls into the customer count above, but is rejected here before
            // that count is used. The count can stand for the last level because the ladder test
            // demands levels 1, 2, 3 and so on: with 10 rows a goal of 10 passes and 11 could
            // never be reached.
            if (!T().scene.GetDataRow(scene) || function < 1 || function > 3) p.Add("Task", id, "TaskTagType is not scene * 10 + 1..3");
            else if (t->TaskTagValue() > levels) p.Add("Task", id, "goal above the last upgrade level");
        } else if (t->TaskType() == 3) {
            auto* b = T().burger.GetDataRow(t->TaskTagType());
            if (!b || b->IsAdvBurger()) p.Add("Task", id, "TaskTagType is not a station burger");
            else if (t->TaskTagValue() > b->MaxLevel()) p.Add("Task", id, "goal above MaxLevel");
            // The task row shows the burger's look of exactly the goal level.
            if (!T().burgerPrefab.GetDataRow([&](const DRBurgerPrefab& r) {
                    return r.BurgerId() == t->TaskTagType() && r.Level() == t->TaskTagValue();
                }))
                p.Add("Task", id, "no BurgerPrefab row for the goal level");
        } else if (t->TaskType() == 1) {
            // 200 is the last level the PlayerLevel test asks for, so a higher goal could not be
            // completed.
            if (t->TaskTagValue() > 200) p.Add("Task", id, "player level goal above 200");
        } else if (t->TaskType() != 4) {
            p.Add("Task", id, "TaskType outside 1..4");
        }
    }
    for (int type : {1, 2, 3, 4})
        if (!types.count(type)) p.Add("Task", "no task chain of type " + std::to_string(type));
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, AchievementsFollowTheGroupScheme) {
    // Group g holds the types listed for it; the row of the n-th type is g * 100 + n.
    const std::map<int, int> groupSize = {{1, 11}, {2, 8}, {3, 23}};
    Problems p;
    std::set<int> expected;
    // Group 2 contributes 201 to 208 and group 3 contributes 301 to 323.
    for (auto [group, size] : groupSize)
        for (int n = 1; n <= size; ++n) expected.insert(group * 100 + n);
    std::set<int> found;
    for (auto& a : T().acheive.Rows()) {
        const int id = a->Id();
        found.insert(id);
        if (!expected.count(id)) p.Add("Acheive", id, "id outside the group scheme");
        // The id repeats what the two type columns say: row 205 must have type 2 and sub-type 5.
        if (a->AchievementType() != id / 100 || a->AchievementSubType() != id % 100)
            p.Add("Acheive", id, "AchievementType/SubType do not match the id");
        // The four lists are read side by side, one entry per step, so they need the same length.
        // The loop on rising targets only indexes the target list and stays in bounds even when
        // the others are shorter.
        const auto steps = a->AchievementTargets().size();
        if (a->AchievementRewardCounts().size() != steps || a->TrophyIcons().size() != steps || a->TrophyTypes().size() != steps)
            p.Add("Acheive", id, "targets, rewards, trophy types and icons differ in count");
        for (std::size_t i = 1; i < steps; ++i)
            if (!(a->AchievementTargets()[i - 1] < a->AchievementTargets()[i])) p.Add("Acheive", id, "targets must rise");
        if (a->AchievementRewardType() != 1 && a->AchievementRewardType() != 2) p.Add("Acheive", id, "RewardType must be 1 or 2");
    }
    // 42 is 11 + 8 + 23, so it has to change whenever groupSize does. Ids outside the scheme are
    // reported above; with none of those, 42 different ids mean that no expected row is missing.
    if (found.size() != 42) p.Add("Acheive", "has " + std::to_string(found.size()) + " rows, needs 42 (one per type)");
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, MapRowsAndTreasuresBelongToTheirScenes) {
    Problems p;
    for (auto& m : T().map.Rows()) {
        const int id = m->Id();
        if (!T().scene.GetDataRow(m->SceneId())) p.Add("Map", id, "unknown scene");
        // RefId points into a different table depending on Type: 1 is a burger, 2 a customer, and
        // any other value is looked up as a challenge. Burgers and challenges also have to belong
        // to the row's own scene.
        if (m->Type() == 1) {
            auto* b = T().burger.GetDataRow(m->RefId());
            if (!b || !b->IsAdvBurger() || b->SceneId() != m->SceneId()) p.Add("Map", id, "RefId is not this scene's special burger");
        } else if (m->Type() == 2) {
            auto* c = T().customer.GetDataRow(m->RefId());
            if (!c || !c->IsVip()) p.Add("Map", id, "RefId is not a VIP customer");
        } else {
            auto* c = T().challenge.GetDataRow(m->RefId());
            if (!c || c->SceneId() != m->SceneId()) p.Add("Map", id, "RefId is not a challenge of this scene");
        }
    }
    for (auto& s : T().scene.Rows()) {
        for (int type : {1, 2, 3}) {
            // Asks for exactly one, so a missing box and a duplicate both fail. Each scene thus
            // ends up with three boxes, one per type.
            auto boxes = T().treasure.GetDataRows([&](const DRTreasure& t) { return t.SceneId() == s->Id() && t.TreasureType() == type; });
            if (boxes.size() != 1) p.Add("Treasure", "scene " + std::to_string(s->Id()) + " needs exactly one box of type " + std::to_string(type));
            for (auto* b : boxes)
                if (b->RewardType() != 2 || b->RewardValue() <= 0) p.Add("Treasure", b->Id(), "the map pays diamond boxes only");
        }
    }
    EXPECT_NO_PROBLEMS(p);
}

TEST(ContentTables, ChallengesFollowEachOtherAndCanAlwaysSeatACustomer) {
    Problems p;
    std::set<int> itemIds;
    for (int type = 1; type <= 4; ++type) {
        // Only the first item found for a type is examined, so it is that one whose Effect has to
        // be positive.
        auto* item = T().challengeItem.GetDataRow([&](const DRChallengeItem& r) { return r.Type() == type; });
        if (!item || item->Effect() <= 0) p.Add("ChallengeItem", "no item of type " + std::to_string(type) + " with a positive Effect");
    }
    // Gathered before the challenges are checked, because rewards of type 3 name an item by its
    // id.
    for (auto& r : T().challengeItem.Rows()) itemIds.insert(r->Id());
    for (auto& s : T().scene.Rows()) {
        // Unlike SceneBurgers this does not sort: the rows are judged in the order the table
        // returns them, and both the consecutive ids and the final boss rule depend on that order.
        auto rows = T().challenge.GetDataRows([&](const DRChallenge& c) { return c.SceneId() == s->Id(); });
        if (rows.empty()) p.Add("Challenge", "scene " + std::to_string(s->Id()) + " has no challenge");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DRChallenge& c = *rows[i];
            if (i > 0 && c.Id() != rows[i - 1]->Id() + 1) p.Add("Challenge", c.Id(), "ids of a scene must follow each other");
            // Comparing the flag with "is this the last row" covers both mistakes at once. For
            // three challenges the flags must be false, false, true; a boss too early fails just
            // like a missing one at the end.
            if (c.FinalBoss() != (i + 1 == rows.size())) p.Add("Challenge", c.Id(), "exactly the scene's last challenge is the final boss");
        }
    }
    for (auto& c : T().challenge.Rows()) {
        const int id = c->Id();
        int a = 0, b = 0;
        if (!IntRange(c->SubTargetDuration(), a, b)) p.Add("Challenge", id, "SubTargetDuration is not two whole numbers a < b");
        if (c->ChallengeTime() <= 0 || c->Target().IsZero()) p.Add("Challenge", id, "time and target must be positive");
        // Rewards are separated by semicolons, each written as type,amount. "2,50;3,1" splits into
        // two entries, and the second grants the challenge item with id 1. A trailing semicolon
        // produces an empty entry, which is reported.
        for (auto& entry : Split(c->Rewards(), ';')) {
            auto parts = Split(entry, ',');
            int type = 0;
            if (parts.size() != 2 || !WholeNumber(parts[0], type) || type < 1 || type > 3 || !BigInteger::TryParse(parts[1])) {
                p.Add("Challenge", id, "reward '" + entry + "' is not type,amount");
                continue;
            }
            // For type 3 the second number is an item id, not an amount. It has only been tried as
            // a BigInteger so far, so it is parsed again as an int before the lookup.
            int item = 0;
            if (type == 3 && (!WholeNumber(parts[1], item) || !itemIds.count(item)))
                p.Add("Challenge", id, "property reward names no challenge item");
        }
        auto burgers = SceneBurgers(c->SceneId());
        auto tasks = T().challengeTask.GetDataRows([&](const DRChallengeTask& t) { return t.BossId() == id; });
        // Station 0 is always open: a task for its burger means a customer can always come.
        const bool firstStation = !burgers.empty() && std::any_of(tasks.begin(), tasks.end(), [&](auto* t) {
            // The type has to be tested because type 2 stores a star count in SpecialValue, which
            // must not be compared with a burger id. A task of weight 0 does not count as
            // available.
            return (t->Type() == 1 || t->Type() == 3) && t->SpecialValue() == burgers[0]->Id() && t->Weight() > 0;
        });
        if (!firstStation) p.Add("Challenge", id, "no weighted task for the first station's burger");
    }
    for (auto& t : T().challengeTask.Rows()) {
        // The burger check below needs the scene of this challenge, so a task with an unknown
        // BossId is reported and skipped.
        auto* c = T().challenge.GetDataRow(t->BossId());
        if (!c) {
            p.Add("ChallengeTask", t->Id(), "BossId names no challenge");
            continue;
        }
        if (t->Target() <= 0 || t->Weight() < 0) p.Add("ChallengeTask", t->Id(), "target must be positive, weight not negative");
        // Type decides how SpecialValue is read: a star count for type 2, a burger id for types 1
        // and 3.
        if (t->Type() == 2) {
            if (t->SpecialValue() < 1 || t->SpecialValue() > 5) p.Add("ChallengeTask", t->Id(), "star count outside 1..5");
        } else if (t->Type() == 1 || t->Type() == 3) {
            auto* b = T().burger.GetDataRow(t->SpecialValue());
            if (!b || b->SceneId() != c->SceneId() || b->IsAdvBurger()) p.Add("ChallengeTask", t->Id(), "SpecialValue is not a burger of the challenge's scene");
        } else {
            p.Add("ChallengeTask", t->Id(), "Type outside 1..3");
        }
    }
    EXPECT_NO_PROBLEMS(p);
}

// The level read is the stored one, so a row must exist for every level up to the last.
template <typename Row>
void CheckLevelsWithoutGaps(const char* table, const DataTable<Row>& rows, Problems& p) {
    // The row id is the level here. Ids 1, 2, 4 are reported at 4, because index 2 expects 3.
    // There is no early exit, so the rows after a gap are listed too. An empty table passes, but
    // the load test already reports it.
    std::vector<int> ids;
    for (auto& r : rows.Rows()) ids.push_back(r->Id());
    std::sort(ids.begin(), ids.end());
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != static_cast<int>(i) + 1) p.Add(table, ids[i], "levels must be 1, 2, 3, ... without gaps");
}

TEST(ContentTables, ShopLevelsAndProductsAreComplete) {
    Problems p;
    CheckLevelsWithoutGaps("VipLevel", T().vipLevel, p);
    CheckLevelsWithoutGaps("SuperBurgerLevel", T().superBurgerLevel, p);
    for (auto& v : T().vipLevel.Rows())
        if (v->Quantity() < 1) p.Add("VipLevel", v->Id(), "Quantity must be at least 1");
    for (auto& e : T().earning.Rows())
        if (e->Multiple() < 1 || e->Time() <= 0) p.Add("Earning", e->Id(), "Multiple and Time must be positive");
    // Rows are found by product id, not by row number, so the order in the table is free. A
    // product added to the constants has to be added to this list as well.
    for (auto product : {Constant::ProductId::NPGiftPId, Constant::ProductId::NPGiftDiamondPId, Constant::ProductId::NoAdPid,
                         Constant::ProductId::Diamond1PId, Constant::ProductId::Diamond2PId, Constant::ProductId::Diamond3PId,
                         Constant::ProductId::Diamond4PId, Constant::ProductId::LobbyPId, Constant::ProductId::DutyPId}) {
        if (!T().iap.GetDataRow([&](const DRIAP& r) { return r.ProductId() == product; }))
            p.Add("IAP", "no row for " + std::string(product));
    }
    EXPECT_NO_PROBLEMS(p);
}

// The asset makers work from two lists next to the generator: every localisation key and
// every sprite the tables name must be on them, or a text or picture goes missing.
std::set<std::string> ListedFirstColumn(const std::string& file, int column) {
    // column counts from 0: keys are taken from column 0 and sprites from column 1. If the list
    // file is missing, the set stays empty and each name the tables use is then reported as
    // unlisted.
    std::set<std::string> out;
    // Next to tables written elsewhere the generator puts the lists in the same directory.
    const char* root = std::getenv("TOVARO_CONTENT_ROOT");
    const auto dir = root && *root ? std::filesystem::path(root) : std::filesystem::path(TOVARO_SOURCE_DIR) / "tools/content";
    std::istringstream in(ReadFile(dir / file));
    std::string line;
    // Blank lines and lines starting with # are skipped, and lines with too few cells are ignored.
    // The file is read as raw bytes, so it needs plain line feeds: a carriage return would stick
    // to the last cell and keep it from matching.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto cells = Split(line, '\t');
        if (static_cast<int>(cells.size()) > column) out.insert(cells[column]);
    }
    return out;
}

TEST(ContentTables, EveryKeyAndSpriteTheTablesNameIsListedForTheirMakers) {
    const auto keys = ListedFirstColumn("table_keys.txt", 0);
    const auto sprites = ListedFirstColumn("sprites.txt", 1);
    Problems p;
    // An empty name means the row uses no text, so it passes; the sprite check below treats empty
    // names the same way. Fields that must not be empty, such as the Image of a part, are covered
    // by their own tests.
    auto key = [&](const char* table, int id, const std::string& k) {
        if (!k.empty() && !keys.count(k)) p.Add(table, id, "key '" + k + "' is not in tools/content/table_keys.txt");
    };
    auto sprite = [&](const char* table, int id, const std::string& name) {
        if (!name.empty() && !sprites.count(name)) p.Add(table, id, "sprite '" + name + "' is not in tools/content/sprites.txt");
    };
    for (auto& r : T().scene.Rows()) {
        key("Scene", r->Id(), r->Name());
        // Loops over addresses so the strings are not copied; this relies on the row getters
        // returning references.
        for (auto* n : {&r->PlateImage(), &r->FlagImage(), &r->BackgroundImage()}) sprite("Scene", r->Id(), *n);
    }
    for (auto& r : T().burger.Rows()) key("Burger", r->Id(), r->Name());
    for (auto& r : T().materail.Rows()) {
        key("Materail", r->Id(), r->Name());
        sprite("Materail", r->Id(), r->Image());
    }
    for (auto& r : T().parts.Rows())
        for (auto* n : {&r->Image(), &r->SecondImage(), &r->ChangedImage()}) sprite("Parts", r->Id(), *n);
    for (auto& r : T().task.Rows()) {
        key("Task", r->Id(), r->TaskDesc());
        sprite("Task", r->Id(), r->TaskIcon());
        sprite("Task", r->Id(), r->SceneIcon());
    }
    for (auto& r : T().acheive.Rows()) {
        key("Acheive", r->Id(), r->AchievementDes());
        sprite("Acheive", r->Id(), r->AchievementIcon());
        sprite("Acheive", r->Id(), r->AchievementCompleteIcon());
        for (auto& n : r->TrophyIcons()) sprite("Acheive", r->Id(), n);
    }
    for (auto& r : T().challenge.Rows()) key("Challenge", r->Id(), r->BossName());
    for (auto& r : T().challengeItem.Rows()) {
        key("ChallengeItem", r->Id(), r->Name());
        key("ChallengeItem", r->Id(), r->Desc());
        sprite("ChallengeItem", r->Id(), r->Icon());
    }
    for (auto& r : T().diamond.Rows()) {
        key("Diamond", r->Id(), r->FreeLabel());
        sprite("Diamond", r->Id(), r->Icon());
    }
    for (auto& r : T().earning.Rows()) sprite("Earning", r->Id(), r->Icon());
    for (auto& r : T().vipLevel.Rows()) sprite("VipLevel", r->Id(), r->Icon());
    for (auto& r : T().superBurgerLevel.Rows()) sprite("SuperBurgerLevel", r->Id(), r->Icon());
    for (auto& r : T().map.Rows()) sprite("Map", r->Id(), r->Icon());
    EXPECT_NO_PROBLEMS(p);
}

} // namespace
} // namespace Tovaro
