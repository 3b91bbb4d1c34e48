// The bridge over the recording plug-in: what it calls, and what the plug-in's answers do.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DRAcheive.h"
#include "data/DRParam.h"
#include "monetisation/BridgeHarness.h"
#include "platform/engine/SceneObject.h"
#include "platform/native/DesktopNativePlugin.h"
#include "shell/events/PlatformEvents.h"

namespace Tovaro {
namespace {

using Framework::GameEventArgs;
using Call = Framework::RecordingNativePlugin::RecordedCall;

// Keeps each answer in order of arrival, so a test can tell which screen was answered, how often
// and with which ad type.
struct Screen : IAdSource {
    std::vector<std::pair<bool, AdType>> answers;
    void AdEvent(bool played, AdType adType) override { answers.emplace_back(played, adType); }
};

class MobileSDKTest : public ::testing::Test {
protected:
    // Events raised by the bridge wait in the pool's queue until Update, so it is enough to
    // subscribe after the plug-in has answered. The Update drains the queue, and a later call
    // returns only newer events. The handler writes to a local vector, so it must be unsubscribed
    // before returning. The cast holds because the subscription is for E's own id.
    template <typename E> std::vector<E> Collect() {
        std::vector<E> out;
        const auto token = h.events.Subscribe(
            E::EventId(), [&](void*, const GameEventArgs& e) { out.push_back(static_cast<const E&>(e)); });
        h.events.Update();
        h.events.Unsubscribe(E::EventId(), token);
        return out;
    }

    // Built anew for each test. Its constructor resets the global ad time and offline flag, and
    // its destructor takes the shared game entry, clock and log sink down again.
    Testing::BridgeHarness h;
};

TEST_F(MobileSDKTest, StartInitialisesAdsOnceAndAVideoRequestIssuesBothCalls) {
    h.sdk.Start();
    // The second Start must add no second "initAds" to the recording.
    h.sdk.Start();
    Screen screen;
    h.sdk.ShowRewardVideo(&screen, AdType::Offline);
    // The whole list is compared, so order counts too: the reward call, which names the object and
    // method to call back, comes before the call that shows the video.
    EXPECT_EQ(h.plugin.Calls(), (std::vector<Call>{{"initAds", {}},
                                                   {"rewardVantaGame", {"MobileSDK", "OnRewardVideoCompleted", ""}},
                                                   {"showRewardedVideoAd", {}}}));
}

TEST_F(MobileSDKTest, CompletionGoesToTheScreenThatAskedLastWithItsType) {
    h.sdk.Start();
    Screen first, second;
    h.sdk.ShowRewardVideo(&first, AdType::LevelUp);
    h.sdk.ShowRewardVideo(&second, AdType::FreeDiamond);
    // Moves the clock between request and answer, so the stamp checked below can only be the time
    // of completion, not that of the request.
    h.clock->Advance(90);
    h.plugin.Answer("MobileSDK", "OnRewardVideoCompleted", "");
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(second.answers, (std::vector<std::pair<bool, AdType>>{{true, AdType::FreeDiamond}}));
    EXPECT_EQ(Global::IntAdShowTime, h.clock->Now());
    // The request is never cleared: a second answer pays the same screen again.
    h.plugin.Answer("MobileSDK", "OnRewardVideoCompleted", "");
    EXPECT_EQ(second.answers.size(), 2u);
}

TEST_F(MobileSDKTest, CompletionWithoutARequestOnlyStampsTheTime) {
    h.sdk.Start();
    h.plugin.Answer("MobileSDK", "OnRewardVideoCompleted", "");
    EXPECT_EQ(Global::IntAdShowTime, h.clock->Now());
    // With no screen to pay, nothing is put in the event queue either.
    EXPECT_EQ(h.events.QueuedCount(), 0u);
}

TEST_F(MobileSDKTest, FailureShowsTheTipAndTellsTheScreen) {
    h.sdk.Start();
    Screen screen;
    h.sdk.ShowRewardVideo(&screen, AdType::UnlockScene);
    h.plugin.Answer("MobileSDK", "OnVideoFailed", "");
    EXPECT_EQ(screen.answers, (std::vector<std::pair<bool, AdType>>{{false, AdType::UnlockScene}}));
    // The path comes from the TipMessageForm row that the harness loads. The test checks that the
    // form is loading, which is enough to show it was asked for.
    EXPECT_TRUE(h.ui.IsLoadingUIForm("Assets/Game/UI/UIForms/TipMessageForm.tresol"));
    // A failed video leaves the stamp at its default value, so it does not restart the wait
    // between interstitials.
    EXPECT_EQ(Global::IntAdShowTime, Engine::LocalDateTime{});
}

TEST_F(MobileSDKTest, AScreenThatIsGoneIsNotAnswered) {
    h.sdk.Start();
    {
        // The block ends this screen's life while the request is still open. Nothing tells the
        // bridge directly, so its ad source has to become null through the screen's destruction
        // alone.
        Screen closed;
        h.sdk.ShowRewardVideo(&closed, AdType::Offline);
    }
    EXPECT_EQ(h.sdk.AdSource(), nullptr);
    h.plugin.Answer("MobileSDK", "OnRewardVideoCompleted", ""); // must not touch the gone screen
    // The video was still watched to its end, so the time is stamped although nobody is answered.
    EXPECT_EQ(Global::IntAdShowTime, h.clock->Now());
}

// Start is not called here: analytics reach the plug-in without it. The results are compared as
// exact strings, so a changed member name, member order or added space fails the test.
TEST_F(MobileSDKTest, AnalyticsAreCompactJsonInMemberOrder) {
    auto& s = h.sdk;
    s.SendEvent_RewardAd("levelup", 4);
    s.SendEvent_InterstitialAd("sceneUpgrade");
    s.SendEvent_EarningAd(1);
    s.SendEvent_EnterGame(1);
    s.SendEvent_Guide(22);
    s.SendEvent_IAPTry("newGift");
    s.SendEvent_IAPSuccess("dutyManager");
    s.SendEvent_DiamondTry("earning3", 7, 120);
    s.SendEvent_DiamondSuccess("Vip", 7, 120);
    s.SendEvent_BurgerUnlock(103);
    // The argument order is not the JSON order. Here 12, 5, 101 must come out as type 101, level
    // 12 and playerlevel 5, so swapping two integers compiles but fails below.
    s.SendEvent_BugerLevelUp(12, 5, 101);
    s.SendEvent_PlayerLevelUp(6, 3);
    s.SendEvent_SceneUnlock(8, 2, "AD");
    s.SendEvent_ScenUpgrade(9, "speed");
    // Coin totals travel as text, so a number of 30 digits arrives without rounding, and a
    // shortened form such as "1.5K" is passed on as it is.
    s.SendEvent_PlayTime("123456789012345678901234567890");
    s.SendEvent_PlayDay("1.5K");
    s.SendEvent_OfflineReward(7200, 3);
    s.SendEvent_SuperBurger(5, 2);
    s.SendEvent_VipCustomer(5, 3);
    s.SendEvent_Task(1004, 6);
    s.SendEvent_TreasureReward(2, 1, 6);
    s.SendEvent_NewGift("login");
    s.SendEvent_Achievement(305, 9);
    s.SendEvent_Challenge(7, 0, 9);
    // Quotes and backslashes in a value must be escaped, or the text would no longer be valid
    // JSON.
    s.SendEvent_IAPTry("quote\"and\\slash");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"active_rewardvideo", R"({"source":"levelup","level":4})"},
        {"active_interstitial", R"({"source":"sceneUpgrade"})"},
        {"earning_AD", R"({"status":1})"},
        {"EnterGame", R"({"status":1})"},
        {"guide", R"({"status":22})"},
        {"IAP_try", R"({"goods":"newGift"})"},
        {"IAP_success", R"({"goods":"dutyManager"})"},
        {"diamond_try", R"({"goods":"earning3","level":7,"diamond":120})"},
        {"diamond_success", R"({"goods":"Vip","level":7,"diamond":120})"},
        {"burger_unlock", R"({"type":103})"},
        {"burger_levelup", R"({"type":101,"level":12,"playerlevel":5})"},
        {"player_levelup", R"({"multiple_type":3,"level":6})"},
        {"scene_unlock", R"({"scene":2,"level":8,"method":"AD"})"},
        {"scene_upgrade", R"({"content":"speed","level":9})"},
        {"playtime", R"({"coin":"123456789012345678901234567890"})"},
        {"playday", R"({"coin":"1.5K"})"},
        {"offline_reward", R"({"time":7200,"level":3})"},
        {"superBurger", R"({"lv":2,"level":5})"},
        {"VipCustomer", R"({"lv":3,"level":5})"},
        {"Task", R"({"type":1004,"playerlevel":6})"},
        {"TreasureReward", R"({"sceneId":2,"treasureType":1,"playerlevel":6})"},
        {"Newgift", R"({"method":"login"})"},
        {"achivement", R"({"type":305,"level":9})"},
        {"challenge", R"({"type":7,"status":0,"level":9})"},
        {"IAP_try", R"({"goods":"quote\"and\\slash"})"},
    };
    EXPECT_EQ(h.TakeAnalytics(), expected);
}

TEST_F(MobileSDKTest, InterstitialPacing) {
    // Sets the minimum level to 3. The player must be above it, so level 4 sees the ad and level 3
    // does not.
    h.Rows<DRParam>("\t1\tAdvertisement_level\t3\n");
    struct Case {
        const char* name;
        bool noAds;
        int playerLevel;
        int secondsSinceLast;
        bool isLevelup;
        int flag;
        const char* source; // null: nothing shown
    };
    // The interval must be exceeded, not just reached: with 60 seconds required, 61 shows the ad
    // and 60 does not. A level-up skips the interval, as the row with 1 second shows, but neither
    // the level check nor bought ad removal. The flag only picks the source name: 0 and 1 have
    // their own, and 2 stands for the rest.
    const Case cases[] = {
        {"shown after the interval", false, 4, 61, false, 1, "burgerLevelup"},
        {"level-up flag", false, 4, 61, false, 0, "levelup"},
        {"any other flag", false, 4, 61, false, 2, "sceneUpgrade"},
        {"interval not passed", false, 4, 60, false, 2, nullptr},
        {"level-up ignores the interval", false, 4, 1, true, 0, "levelup"},
        {"no ads bought", true, 9, 600, true, 0, nullptr},
        {"level not above the minimum", false, 3, 600, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.data.SetNoAdFlag(c.noAds);
        h.data.SetPlayerLevel(c.playerLevel);
        // Each row measures from its own starting point: the stamp is set to now, then the clock
        // moves on by the row's seconds. Without this, time from earlier rows would add up.
        Global::IntAdShowTime = h.clock->Now();
        h.clock->Advance(c.secondsSinceLast);
        // Drops what was recorded so far, so that the analytics read below belong to this row
        // alone.
        h.plugin.TakeCalls();
        const auto before = Global::IntAdShowTime;
        const bool shown = h.sdk.ShowInterstitialAd(c.isLevelup, c.flag, 60);
        EXPECT_EQ(shown, c.source != nullptr);
        const auto analytics = h.TakeAnalytics();
        if (c.source) {
            // A shown ad moves the stamp to now and so starts the next interval. A refused one
            // must leave it alone, or repeated attempts would keep pushing the next ad away.
            EXPECT_EQ(Global::IntAdShowTime, h.clock->Now());
            EXPECT_EQ(analytics, (std::vector<std::pair<std::string, std::string>>{
                                     {"active_interstitial", std::string(R"({"source":")") + c.source + "\"}"}}));
        } else {
            EXPECT_EQ(Global::IntAdShowTime, before);
            EXPECT_TRUE(analytics.empty());
        }
    }
}

TEST_F(MobileSDKTest, PurchaseResultsBecomeEvents) {
    h.sdk.Start();
    const std::string record =
        R"({"orderId":"GPA.1","packageName":"p","productId":"zanthe.app.freshgift.2","purchaseTime":1700000000000,"purchaseState":0,"developerPayload":"","purchaseToken":"t"})";
    // Both answers are given before the queue is read, so the test also fixes that events arrive
    // in the order of the answers. A success carries the record text unchanged, and a failure
    // carries its message.
    h.plugin.Answer("MobileSDK", "OnProductBought", record);
    h.plugin.Answer("MobileSDK", "OnBoughtFailed", "Item unavailable");
    const auto got = Collect<ProductBoughtArgs>();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].Success);
    EXPECT_EQ(got[0].EventData, record);
    EXPECT_FALSE(got[1].Success);
    EXPECT_EQ(got[1].EventData, "Item unavailable");

    const auto parsed = PurchaseData::Parse(record);
    // Guards the reads below, since Parse yields an empty result for text it cannot accept.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->productId, "zanthe.app.freshgift.2");
    // The value is far beyond 32 bits, so the field has to be a 64-bit integer.
    EXPECT_EQ(parsed->purchaseTime, 1700000000000);
}

TEST_F(MobileSDKTest, MalformedCallbackTextIsLoggedAndIgnored) {
    h.sdk.Start();
    // In turn: no text, cut-off JSON, an array instead of an object, a product id of the wrong
    // type, an empty product id, and bytes that are not valid UTF-8. Each must give exactly one
    // warning and no event.
    for (const char* text : {"", "{", "[1,2]", R"({"productId":5})", R"({"productId":""})", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        h.warnings.clear();
        h.plugin.Answer("MobileSDK", "OnProductBought", text);
        EXPECT_TRUE(Collect<ProductBoughtArgs>().empty());
        EXPECT_EQ(h.warnings.size(), 1u);
    }
    // The whole text must be one integer that fits. "12abc" must not pass as 12 nor "3.5" as 3,
    // and overflow, a double sign and a sign without digits are refused as well.
    for (const char* text : {"", "abc", "12abc", "3.5", "99999999999999999999999", "+-5", "+"}) {
        SCOPED_TRACE(text);
        h.warnings.clear();
        h.plugin.Answer("MobileSDK", "BackgroundBonus", text);
        EXPECT_FALSE(Global::OfflineFormShown);
        EXPECT_EQ(h.warnings.size(), 1u);
    }
    h.warnings.clear();
    // An unknown method and an unknown object name cost one warning each. The unchanged stamp
    // below shows that a completion addressed to another object never reached the bridge.
    h.plugin.Answer("MobileSDK", "LaunchRocket", "");
    h.plugin.Answer("SomeoneElse", "OnRewardVideoCompleted", "");
    EXPECT_EQ(h.warnings.size(), 2u);
    EXPECT_EQ(Global::IntAdShowTime, Engine::LocalDateTime{});
}

TEST_F(MobileSDKTest, BackgroundBonusOfNothingOrWhileTheOfflineFormIsUpOpensNothing) {
    h.sdk.Start();
    // Both are well-formed numbers, so they raise no warning, but there is no time away to reward.
    for (const char* text : {"0", "-30"}) {
        h.plugin.Answer("MobileSDK", "BackgroundBonus", text);
        EXPECT_FALSE(Global::OfflineFormShown);
    }
    // Set by hand in place of an open form. The 3600 that follows is a valid bonus and is held
    // back by this flag alone.
    Global::OfflineFormShown = true;
    h.plugin.Answer("MobileSDK", "BackgroundBonus", "3600");
    EXPECT_TRUE(h.ui.GetAllLoadingUIFormSerialIds().empty());
    EXPECT_TRUE(h.warnings.empty());
}

TEST_F(MobileSDKTest, RestoredProductsSetTheirFlagsAndAreAnnounced) {
    // The gift's restore also counts towards its achievement.
    h.Rows<DRAcheive>("\t208\t2\t8\t1\tT\tD\tI\tC\t1\t2\t2\t10\t1\n");
    // This instance is shared by the whole process. The harness stops it in its destructor, so it
    // does not carry on into the next test.
    AchievementInstance::Instance().Start();
    h.sdk.Start();
    struct Case {
        const char* product;
        bool gift, noAds, lobby, duty;
    };
    // The flags build up from row to row because all rows act on the same player record. The first
    // two products set none, then ad removal, lobby, duty and gift are added one at a time and
    // stay set.
    const Case cases[] = {
        {"zanthe.app.freshgift.2", false, false, false, false}, {"unknown.product", false, false, false, false},
        {"zanthe.app.freshgift.3", false, true, false, false},  {"zanthe.app.manager.1", false, true, true, false},
        {"zanthe.app.manager.2", false, true, true, true},      {"zanthe.app.freshgift.1", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        h.plugin.Answer("MobileSDK", "OnRestoreProduct", c.product);
        EXPECT_EQ(h.data.GetNewPlayerGiftFlag(), c.gift);
        EXPECT_EQ(h.data.NoAdFlag(), c.noAds);
        EXPECT_EQ(h.data.GetLobbyFlag(), c.lobby);
        EXPECT_EQ(h.data.GetDutyFlag(), c.duty);
        // Products that set no flag are announced too. Reading the queue in every round keeps the
        // count at one.
        const auto restored = Collect<ProductRestoreArgs>();
        ASSERT_EQ(restored.size(), 1u);
        EXPECT_EQ(restored[0].ProductId, c.product);
    }
    EXPECT_EQ(AchievementInstance::Instance().GetAchievement(AchievementType::TotalGetFreshCount)->val, "1");
    // Restoring gives back the flags but pays out no diamonds.
    EXPECT_EQ(h.data.GetDiamondCount(), 0);
}

TEST_F(MobileSDKTest, PauseWaitsForTheEndOfTheFrameAndResumeIsImmediate) {
    h.sdk.Start();
    // The carrier gives the pause something in the scene to wait on until the frame ends. Without
    // one, the pause takes hold at once, as in the next test.
    h.sdk.CreateCarrier(h.scene);
    h.plugin.Answer("MobileSDK", "PauseGame", "");
    EXPECT_FALSE(h.base.IsGamePaused());
    h.scene.RunEndOfFrame();
    EXPECT_TRUE(h.base.IsGamePaused());
    h.plugin.Answer("MobileSDK", "ResumeGame", "");
    EXPECT_FALSE(h.base.IsGamePaused());

    // Pause and resume in the same frame: the pause is called off.
    h.plugin.Answer("MobileSDK", "PauseGame", "");
    h.plugin.Answer("MobileSDK", "ResumeGame", "");
    // Running the end of the frame shows that the waiting pause was really cancelled and not
    // merely late.
    h.scene.RunEndOfFrame();
    EXPECT_FALSE(h.base.IsGamePaused());
}

TEST_F(MobileSDKTest, ResumingLeavesAPauseThePlayerChoseAlone) {
    h.sdk.Start();
    h.base.PauseGame();                            // the pause form
    h.plugin.Answer("MobileSDK", "PauseGame", ""); // no carrier: at once
    // The plug-in's resume may undo only the plug-in's own pause. The one from the form is still
    // in force, so the game stays paused.
    h.plugin.Answer("MobileSDK", "ResumeGame", "");
    EXPECT_TRUE(h.base.IsGamePaused());
}

TEST_F(MobileSDKTest, StoreRequestsAndPluginUpdatesGoToThePlugin) {
    h.sdk.BuyProduct("zanthe.app.freshgift.1");
    h.sdk.RestoreProducts();
    // Neither this call nor ConsumePurchase leaves anything in the recording, which is why the
    // list below has just two entries.
    h.sdk.SubmitScore(5);
    h.sdk.ConsumePurchase("{}");
    h.data.SetPlayerLevel(7);
    // Passed on to the plug-in once per call, and counted apart from the recorded calls.
    h.sdk.Update(1.0f / 30);
    EXPECT_EQ(h.plugin.Calls(),
              (std::vector<Call>{{"buyProduct", {"zanthe.app.freshgift.1"}}, {"restoreProducts", {}}}));
    EXPECT_EQ(h.plugin.Updates(), 1);
}

TEST_F(MobileSDKTest, PushTextsAreLocalisedAndJoined) {
    // Only two of the four keys get a text. The other two come back as the keys themselves, so the
    // joined string always has four parts in a fixed order.
    h.localization.AddRawString("Push_FreeGems", "Gems!");
    h.localization.AddRawString("Push_24Hours", "A day");
    EXPECT_EQ(h.sdk.JoinPushMessageText(), "Gems!||Push_2Hours||A day||Push_48Hours");
}

TEST_F(MobileSDKTest, OnTheDesktopAVideoPlaysForItsFramesAndAPurchaseCompletes) {
    Framework::DesktopNativePluginOptions options;
    // With four frames, three updates leave the video up and the screen unanswered, and the fourth
    // closes it and pays.
    options.AdFrames = 4;
    Framework::DesktopNativePlugin desktop(options);
    // A second bridge beside the harness's own. Its events still land in the harness's pool, so
    // Collect can read them. It keeps a pointer to the desktop plug-in, which is declared first
    // and so outlives it.
    MobileSDKComponent sdk(&desktop);
    sdk.Start();
    EXPECT_TRUE(desktop.AdsInitialised());

    Screen screen;
    sdk.ShowRewardVideo(&screen, AdType::AdEarning);
    for (int frame = 0; frame < 3; ++frame) sdk.Update(1.0f / 30);
    EXPECT_TRUE(desktop.AdShowing());
    EXPECT_TRUE(screen.answers.empty());
    sdk.Update(1.0f / 30);
    EXPECT_FALSE(desktop.AdShowing());
    EXPECT_EQ(screen.answers, (std::vector<std::pair<bool, AdType>>{{true, AdType::AdEarning}}));

    // The purchase is answered through an update rather than inside this call, so one more frame
    // has to run before the event is there.
    sdk.BuyProduct("zanthe.app.freshgift.1");
    sdk.Update(1.0f / 30);
    const auto bought = Collect<ProductBoughtArgs>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_TRUE(bought[0].Success);
    EXPECT_EQ(PurchaseData::Parse(bought[0].EventData)->productId, "zanthe.app.freshgift.1");
    EXPECT_TRUE(h.warnings.empty());
}

} // namespace
} // namespace Tovaro
