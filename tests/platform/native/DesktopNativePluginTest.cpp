// The desktop stand-in for the native plug-in, driven frame by frame as the app does.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingComponent.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/native/RecordingNativePlugin.h"

namespace Tovaro::Framework {
namespace {

// One callback from the plug-in: the receiving object, the method to run on it and its text
// argument. Equality lets whole sequences be compared at once.
struct Answer {
    std::string object, method, argument;
    bool operator==(const Answer&) const = default;
};

// GoogleTest uses this to print readable answers when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Answer& a) {
    return os << "{" << a.object << ", " << a.method << ", " << a.argument << "}";
}

// Gives each test a fixed clock, an empty directory and a log sink that keeps warnings. The clock
// and the sink are process-wide, so TearDown has to put them back for the tests that follow.
class DesktopNativePluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::LocalClock::Set(clock);
        dir = std::filesystem::temp_directory_path() /
              ("tovaro-native-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes files of an earlier run, because the analytics and purchase files are carried
        // over between plug-in instances and would change the counts.
        std::filesystem::remove_all(dir);
        previousSink = Log::SetSink([this](LogLevel level, std::string_view text) {
            // Lower levels are dropped, so the tests can count warnings exactly.
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        Engine::LocalClock::Set(nullptr);
        // The sink captures this fixture and must not stay installed once the fixture is gone.
        Log::SetSink(std::move(previousSink));
        std::filesystem::remove_all(dir);
    }

    // Builds a plug-in whose callbacks land in answers. The callback captures this, so the plug-in
    // must not outlive the fixture; the tests keep it in a local.
    std::unique_ptr<DesktopNativePlugin> Make(DesktopNativePluginOptions options) {
        auto plugin = std::make_unique<DesktopNativePlugin>(std::move(options));
        plugin->SetCallbackReceiver([this](const std::string& o, const std::string& m, const std::string& a) {
            answers.push_back({o, m, a});
        });
        return plugin;
    }
    // Advances n frames and hands over every answer gathered since the last call. The exchange
    // leaves answers empty, so each result holds only what is new.
    std::vector<Answer> Frames(NativePlugin& plugin, int n) {
        for (int i = 0; i < n; ++i) plugin.Update(1.0f / 30);
        return std::exchange(answers, {});
    }
    std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // Time moves only through Advance, which makes the timestamps and the seconds away exact.
    std::shared_ptr<Engine::FixedClock> clock =
        std::make_shared<Engine::FixedClock>(Engine::LocalDateTime{2024, 3, 1, 9, 30, 0});
    std::filesystem::path dir;
    std::vector<Answer> answers;
    std::vector<std::string> warnings;
    Log::Sink previousSink;
};

TEST_F(DesktopNativePluginTest, RewardedVideoShowsForItsFramesThenAnswersAsConfigured) {
    struct Case {
        const char* name;
        bool failOption;
        bool failSetting;
        const char* answer;
    };
    // Failure can be forced by the option or by a stored setting, and either one alone is enough.
    for (const Case& c :
         {Case{"completes", false, false, "OnRewardVideoCompleted"}, Case{"flag fails", true, false, "OnVideoFailed"},
          Case{"setting fails", false, true, "OnVideoFailed"}}) {
        SCOPED_TRACE(c.name);
        // Declared before the plug-in, which holds a pointer to it and is therefore destroyed
        // first.
        SettingComponent settings;
        if (c.failSetting) settings.SetBool(DesktopNativePlugin::kAdsFailSetting, true);
        DesktopNativePluginOptions options;
        options.AdFrames = 3;
        options.AdsFail = c.failOption;
        options.Settings = &settings;
        auto plugin = Make(options);
        plugin->Call(NativeMethod::InitAds, {});
        // Tells the plug-in which object and method receive the reward; showing the video then
        // needs no arguments.
        plugin->Call(NativeMethod::RewardVantaGame, {"Bridge", "OnRewardVideoCompleted", ""});
        plugin->Call(NativeMethod::ShowRewardedVideoAd, {});
        EXPECT_TRUE(plugin->AdsInitialised());
        EXPECT_TRUE(answers.empty()) << "nothing is answered inside the call";
        EXPECT_TRUE(plugin->AdShowing());

        // With AdFrames at 3, frame 1 reports the video ready, frame 2 is silent and frame 3 gives
        // the result and ends the ad.
        EXPECT_EQ(Frames(*plugin, 1), (std::vector<Answer>{{"Bridge", "OnVideoReady", ""}}));
        EXPECT_TRUE(Frames(*plugin, 1).empty());
        EXPECT_TRUE(plugin->AdShowing());
        EXPECT_EQ(Frames(*plugin, 1), (std::vector<Answer>{{"Bridge", c.answer, ""}}));
        EXPECT_FALSE(plugin->AdShowing());
        // Further frames must stay silent, as a repeated answer would grant the reward twice.
        EXPECT_TRUE(Frames(*plugin, 5).empty());
    }
}

TEST_F(DesktopNativePluginTest, SecondVideoRequestWhileOneShowsIsIgnored) {
    DesktopNativePluginOptions options;
    options.AdFrames = 2;
    auto plugin = Make(options);
    plugin->Call(NativeMethod::RewardVantaGame, {"Bridge", "OnRewardVideoCompleted", ""});
    plugin->Call(NativeMethod::ShowRewardedVideoAd, {});
    // Drains the ready answer, leaving one of the two ad frames to go.
    Frames(*plugin, 1);
    plugin->Call(NativeMethod::ShowRewardedVideoAd, {});
    // Ten frames are ample for a second video to show itself, had the request been queued instead
    // of dropped. One completion and no further ready answer prove that it was not.
    auto got = Frames(*plugin, 10);
    EXPECT_EQ(got, (std::vector<Answer>{{"Bridge", "OnRewardVideoCompleted", ""}}));
}

TEST_F(DesktopNativePluginTest, AnalyticsAreAppendedAsJsonLines) {
    auto plugin = Make({.DataDirectory = dir.string()});
    plugin->Call(NativeMethod::CustomEvent, {"burger_levelup", R"({"type":3,"level":7,"playerlevel":2})"});
    // Separates the two timestamps by five seconds, 09:30:00 and 09:30:05.
    clock->Advance(5);
    plugin->Call(NativeMethod::CustomEvent, {"odd", "not json"});

    const auto lines = Lines(dir / DesktopNativePlugin::kAnalyticsFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        R"({"time":"2024-03-01 09:30:00","event":"burger_levelup","payload":{"type":3,"level":7,"playerlevel":2}})");
    // A payload that parses as JSON is nested as an object, as in the first line; anything else is
    // kept as a string, so each line remains valid JSON.
    EXPECT_EQ(lines[1], R"({"time":"2024-03-01 09:30:05","event":"odd","payload":"not json"})");

    // A second run appends to the same file.
    auto again = Make({.DataDirectory = dir.string()});
    again->Call(NativeMethod::CustomEvent, {"playday", R"({"coin":"1.5K"})"});
    EXPECT_EQ(Lines(dir / DesktopNativePlugin::kAnalyticsFileName).size(), 3u);
}

// The inner block ends the first plug-in's life, so what the second one restores can only have
// come from the data directory.
TEST_F(DesktopNativePluginTest, SandboxPurchaseSucceedsAndIsRestoredInALaterRun) {
    {
        auto plugin = Make({.DataDirectory = dir.string()});
        plugin->Call(NativeMethod::RewardVantaGame, {"Bridge", "OnRewardVideoCompleted", ""});
        plugin->Call(NativeMethod::BuyProduct, {"zanthe.app.manager.1"});
        const auto got = Frames(*plugin, 1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, "OnProductBought");
        // The argument is itself a JSON record. Its order id and purchase time are checked for
        // form only, not for exact values.
        const auto record = nlohmann::json::parse(got[0].argument);
        EXPECT_EQ(record["productId"], "zanthe.app.manager.1");
        EXPECT_EQ(record["purchaseState"], 0);
        EXPECT_TRUE(record["purchaseTime"].is_number_integer());
        EXPECT_FALSE(record["orderId"].get<std::string>().empty());

        plugin->Call(NativeMethod::BuyProduct, {""});
        // An empty product id is refused through a callback. The at call throws if no answer came,
        // where plain indexing would be undefined.
        EXPECT_EQ(Frames(*plugin, 1).at(0).method, "OnBoughtFailed");
    }
    auto later = Make({.DataDirectory = dir.string()});
    // A new plug-in has to be told the receiving object again; only the purchases are stored.
    later->Call(NativeMethod::RewardVantaGame, {"Bridge", "OnRewardVideoCompleted", ""});
    later->Call(NativeMethod::RestoreProducts, {});
    // One product comes back, since the refused purchase was not recorded.
    EXPECT_EQ(Frames(*later, 1), (std::vector<Answer>{{"Bridge", "OnRestoreProduct", "zanthe.app.manager.1"}}));
}

TEST_F(DesktopNativePluginTest, UnreadablePurchaseFileStartsEmptyWithOneWarning) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / DesktopNativePlugin::kPurchasesFileName) << "{broken";
    auto plugin = Make({.DataDirectory = dir.string()});
    EXPECT_TRUE(plugin->Purchases().empty());
    // The warning is raised once, and the plug-in stays usable with no purchases.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(DesktopNativePluginTest, LeavingTheWindowPausesAndComingBackReportsTheSecondsAway) {
    DesktopNativePluginOptions options;
    options.ObjectName = "Bridge"; // known before any video was asked for
    auto plugin = Make(options);
    plugin->OnFocusChanged(false);
    plugin->OnFocusChanged(false); // repeated loss keeps the first moment
    EXPECT_EQ(Frames(*plugin, 1), (std::vector<Answer>{{"Bridge", "PauseGame", ""}}));
    // The clock moves from 09:30 to 10:30, and the difference to the first loss of focus is
    // reported as 3600 seconds.
    clock->Advance(3600);
    plugin->OnFocusChanged(true);
    // The game is resumed before it hears about the bonus.
    EXPECT_EQ(Frames(*plugin, 1),
              (std::vector<Answer>{{"Bridge", "ResumeGame", ""}, {"Bridge", "BackgroundBonus", "3600"}}));
    plugin->OnFocusChanged(true); // gaining focus without leaving reports nothing
    EXPECT_TRUE(Frames(*plugin, 1).empty());
}

TEST_F(DesktopNativePluginTest, UnknownMethodIsLoggedAndIgnored) {
    auto plugin = Make({});
    plugin->Call("launchRocket", {"x"});
    EXPECT_EQ(warnings.size(), 1u);
    // No failure callback is sent either; the log line is the only trace of the call.
    EXPECT_TRUE(Frames(*plugin, 1).empty());
}

TEST(RecordingNativePluginTest, RecordsCallsAndAnswersOnDemand) {
    RecordingNativePlugin plugin;
    std::vector<std::string> got;
    plugin.SetCallbackReceiver([&](const std::string& o, const std::string& m, const std::string& a) {
        got.push_back(o + "." + m + "(" + a + ")");
    });
    plugin.Call("customEvent", {"guide", R"({"status":1})"});
    // Answer reaches the receiver directly, with no Update in between, so tests choose the moment
    // themselves.
    plugin.Answer("MobileSDK", "BackgroundBonus", "60");
    EXPECT_EQ(plugin.Calls(),
              (std::vector<RecordingNativePlugin::RecordedCall>{{"customEvent", {"guide", R"({"status":1})"}}}));
    EXPECT_EQ(got, (std::vector<std::string>{"MobileSDK.BackgroundBonus(60)"}));
}

} // namespace
} // namespace Tovaro::Framework
