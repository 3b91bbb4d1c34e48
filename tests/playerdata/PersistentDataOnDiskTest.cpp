// The saved progress on the real file store: what one run writes, the next run reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/store/SqlitePreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"

namespace Tovaro {
namespace {

// Writes progress through one store and component, lets both go at the end of their scope, then
// reads the values back through a second pair opened on the same directory.
TEST(PersistentDataOnDisk, ProgressSurvivesARestart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovaro-playerdata-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so pattern holds the real directory name from
    // here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    {
        auto store = Framework::SqlitePreferenceStore::OpenInDirectory(dir);
        PersistentDataComponent data(*store);
        data.SetCoinCount(BigInteger("123456789012345678901234567890"));
        data.SetDiamondCount(42);
        data.SetBoolValue("Guide_1", true);
        // The third argument keeps this value out of what the next run sees: the read below gets
        // its default of -1, not 5.
        data.SetIntValue("OnlyThisRun", 5, true);
        data.SetAchievementData(AchievementType::TotalBurgerCount, "{\"Count\":\"7\"}");
    }
    {
        auto store = Framework::SqlitePreferenceStore::OpenInDirectory(dir);
        // Declared after the store it is built on, so it is destroyed first.
        PersistentDataComponent data(*store);
        EXPECT_EQ(data.GetCoinCount().ToString(), "123456789012345678901234567890");
        EXPECT_EQ(data.GetDiamondCount(), 42);
        EXPECT_TRUE(data.HasKey("Guide_1"));
        EXPECT_TRUE(data.GetBoolValue("Guide_1", false));
        EXPECT_EQ(data.GetIntValue("OnlyThisRun", -1), -1);
        EXPECT_EQ(data.GetAchievementData(AchievementType::TotalBurgerCount), "{\"Count\":\"7\"}");
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Tovaro
