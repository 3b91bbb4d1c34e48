#pragma once
// The seam to the platform's native plug-in (advertisements, store, analytics, life cycle).
// The game calls plug-in methods by name with text arguments; the plug-in answers later by
// calling a method, by name, on the scene object that carries the bridge, with one text
// argument. On a phone this is the Java bridge; on the desktop a substitute answers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovaro::Framework {

// Plug-in method names the game calls.
namespace NativeMethod {
inline constexpr std::string_view InitAds = "initAds";
inline constexpr std::string_view RewardVantaGame = "rewardVantaGame";
inline constexpr std::string_view ShowRewardedVideoAd = "showRewardedVideoAd";
inline constexpr std::string_view CustomEvent = "customEvent";
// Store requests. Only the desktop sandbox answers them; the phone's plug-in completes
// purchases by itself.
inline constexpr std::string_view BuyProduct = "buyProduct";
inline constexpr std::string_view RestoreProducts = "restoreProducts";
} // namespace NativeMethod

// Callback names the plug-in calls back with.
namespace NativeCallback {
inline constexpr std::string_view OnVideoReady = "OnVideoReady";
inline constexpr std::string_view OnRewardVideoCompleted = "OnRewardVideoCompleted";
inline constexpr std::string_view OnVideoFailed = "OnVideoFailed";
inline constexpr std::string_view OnProductBought = "OnProductBought";
inline constexpr std::string_view OnBoughtFailed = "OnBoughtFailed";
inline constexpr std::string_view OnRestoreProduct = "OnRestoreProduct";
inline constexpr std::string_view BackgroundBonus = "BackgroundBonus";
inline constexpr std::string_view PauseGame = "PauseGame";
inline constexpr std::string_view ResumeGame = "ResumeGame";
} // namespace NativeCallback

class NativePlugin {
public:
    // (object name, method name, argument). Called on the main thread.
    using CallbackReceiver =
        std::function<void(const std::string& objectName, const std::string& method, const std::string& argument)>;

    virtual ~NativePlugin() = default;

    // Calls the instance method `method` of the plug-in with text arguments; no result.
    virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
    // Per-frame work on the main thread (the desktop substitute answers here). `frameSeconds`
    // is the real length of the frame.
    virtual void Update(float frameSeconds) {}

    void SetCallbackReceiver(CallbackReceiver receiver) { m_Receiver = std::move(receiver); }

protected:
    void SendCallback(const std::string& objectName, std::string_view method, const std::string& argument) const {
        if (m_Receiver) m_Receiver(objectName, std::string(method), argument);
    }

private:
    CallbackReceiver m_Receiver;
};

} // namespace Tovaro::Framework
