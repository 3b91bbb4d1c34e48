#pragma once
// The plug-in's stand-in on the desktop, where there is no ad network, store or analytics
// back end:
// - a rewarded video is an "advertisement" shown for a number of frames (the app draws an
//   overlay while AdShowing()), then answered with completion, or with failure when the
//   setting "Debug.AdsFail" or the option AdsFail says so;
// - analytics events are appended to "analytics.jsonl" in the data directory, one JSON
//   object per line: {"time": local time, "event": name, "payload": the event's object};
// - purchases always succeed through a sandbox store that remembers them (for restores)
//   in "sandbox_purchases.json";
// - leaving the window pauses the game; coming back resumes it and reports the seconds
//   away as the background bonus.
// Answers are queued and sent from Update(), never from inside the call that caused them,
// as a real plug-in answers in a later frame.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "platform/native/NativePlugin.h"

namespace Tovaro::Framework {

class SettingComponent;

struct DesktopNativePluginOptions {
    // Where analytics and sandbox purchases are kept; empty = nothing is written.
    std::string DataDirectory;
    // Frames the advertisement stays up before it answers.
    int AdFrames = 45;
    // Every rewarded video fails (a command-line flag of the app).
    bool AdsFail = false;
    // Read at each answer for "Debug.AdsFail"; may be null.
    const SettingComponent* Settings = nullptr;
    // Pause the game while the window is left.
    bool PauseWhileAway = true;
    // The object answers go to until a video request names one: like the phone's plug-in,
    // the stand-in knows where the bridge lives before the first video.
    std::string ObjectName = "MobileSDK";
};

class DesktopNativePlugin final : public NativePlugin {
public:
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
    static constexpr const char* kPurchasesFileName = "sandbox_purchases.json";
    static constexpr const char* kAdsFailSetting = "Debug.AdsFail";

    explicit DesktopNativePlugin(DesktopNativePluginOptions options = {});

    void Call(std::string_view method, const std::vector<std::string>& args) override;
    void Update(float frameSeconds) override;

    // The app reports window focus (false = the player left).
    void OnFocusChanged(bool hasFocus);

    // An advertisement is on screen (the app renders its overlay).
    bool AdShowing() const { return m_AdFramesLeft > 0; }
    int AdFramesLeft() const { return m_AdFramesLeft; }
    bool AdsInitialised() const { return m_AdsInitialised; }
    void SetAdsFail(bool fail) { m_Options.AdsFail = fail; }
    const std::set<std::string>& Purchases() const { return m_Purchases; }
    std::string AnalyticsFilePath() const;

private:
    struct Answer {
        std::string method, argument;
    };
    void Queue(std::string_view method, std::string argument = {});
    void AppendAnalytics(const std::string& eventName, const std::string& json);
    void Buy(const std::string& productId);
    void LoadPurchases();
    void SavePurchases() const;
    bool AdsShouldFail() const;

    DesktopNativePluginOptions m_Options;
    std::string m_ObjectName;
    std::string m_CompletedCallback{NativeCallback::OnRewardVideoCompleted};
    bool m_AdsInitialised = false;
    int m_AdFramesLeft = 0;
    std::deque<Answer> m_Answers;
    std::set<std::string> m_Purchases;
    std::int64_t m_OrderSerial = 0;
    std::optional<std::int64_t> m_LeftAt; // local serial seconds when the window was left
    bool m_AnalyticsWarned = false;
};

} // namespace Tovaro::Framework
