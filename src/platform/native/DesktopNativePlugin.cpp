/*
 * Answers the game's plug-in requests locally and keeps two small files in the data directory.
 * Call() picks the action by name and, like OnFocusChanged(), only puts answers into m_Answers;
 * Update() counts down the running video and then hands the queue to the receiver, so without
 * regular Update() calls nothing is answered. Purchases are read once in the constructor and
 * written back when a new product id joins the set. A write that fails is logged and does not hold
 * back an answer.
 */
#include "platform/native/DesktopNativePlugin.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/engine/Clock.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingComponent.h"

namespace Tovaro::Framework {

namespace {
constexpr const char* kPackageName = "com.tovaro.burger";

// Lets Call() read arguments the game left out: a missing one reads the same as one sent empty.
std::string Arg(const std::vector<std::string>& args, std::size_t i) {
    return i < args.size() ? args[i] : std::string();
}

std::int64_t NowSeconds() { return Engine::LocalClock::Now().ToSerialSeconds(); }
} // namespace

// m_ObjectName is initialised from m_Options, not from the parameter, which has been moved from by
// then; this relies on m_Options being declared first in the class.
DesktopNativePlugin::DesktopNativePlugin(DesktopNativePluginOptions options)
    : m_Options(std::move(options)), m_ObjectName(m_Options.ObjectName) {
    // With 0 frames AdShowing() would be false at once and Update() would never enter its
    // countdown, so the request would get no result.
    if (m_Options.AdFrames < 1) m_Options.AdFrames = 1;
    LoadPurchases();
}

std::string DesktopNativePlugin::AnalyticsFilePath() const {
    if (m_Options.DataDirectory.empty()) return {};
    return (std::filesystem::path(m_Options.DataDirectory) / kAnalyticsFileName).string();
}

void DesktopNativePlugin::Call(std::string_view method, const std::vector<std::string>& args) {
    if (method == NativeMethod::InitAds) {
        m_AdsInitialised = true;
        Log::Info("Desktop ads ready.");
    } else if (method == NativeMethod::RewardVantaGame) {
        // An empty object name keeps the current one, while an empty callback name goes back to
        // the default.
        if (!Arg(args, 0).empty()) m_ObjectName = Arg(args, 0);
        const std::string callback = Arg(args, 1);
        m_CompletedCallback = callback.empty() ? std::string(NativeCallback::OnRewardVideoCompleted) : callback;
    } else if (method == NativeMethod::ShowRewardedVideoAd) {
        // One advertisement at a time; the overlay covers the screen, so a second request
        // while it is up has nobody else to answer.
        if (AdShowing()) {
            Log::Debug("Rewarded video requested while one is showing; ignored.");
            return;
        }
        m_AdFramesLeft = m_Options.AdFrames;
        Queue(NativeCallback::OnVideoReady);
    } else if (method == NativeMethod::CustomEvent) {
        AppendAnalytics(Arg(args, 0), Arg(args, 1));
    } else if (method == NativeMethod::BuyProduct) {
        Buy(Arg(args, 0));
    } else if (method == NativeMethod::RestoreProducts) {
        for (const auto& id : m_Purchases) Queue(NativeCallback::OnRestoreProduct, id);
    } else {
        Log::Warning("Unknown native plug-in method '{0}'.", method);
    }
}

void DesktopNativePlugin::Update(float) {
    // The counter reaches 0 before any answer is sent, so a callback may ask for the next video
    // straight away. With AdFrames 1, OnVideoReady and the result go out in the same Update(), in
    // that order.
    if (m_AdFramesLeft > 0 && --m_AdFramesLeft == 0) {
        if (AdsShouldFail())
            Queue(NativeCallback::OnVideoFailed);
        else
            Queue(m_CompletedCallback);
    }
    // Answers queued by the answers themselves wait for the next frame.
    std::deque<Answer> due;
    // The swap also keeps the loop valid: a receiver that calls back into Call() pushes onto
    // m_Answers, not onto the deque being walked.
    due.swap(m_Answers);
    for (const auto& a : due) SendCallback(m_ObjectName, a.method, a.argument);
}

void DesktopNativePlugin::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) {
        // A repeated loss report keeps the first time, so leaving at 1000 and returning at 1090
        // reports 90 seconds.
        if (m_LeftAt) return;
        m_LeftAt = NowSeconds();
        if (m_Options.PauseWhileAway) Queue(NativeCallback::PauseGame);
        return;
    }
    if (!m_LeftAt) return;
    const std::int64_t away = NowSeconds() - *m_LeftAt;
    m_LeftAt.reset();
    if (m_Options.PauseWhileAway) Queue(NativeCallback::ResumeGame);
    // A span of zero, or a negative one after the clock was set back, sends no bonus.
    if (away > 0) Queue(NativeCallback::BackgroundBonus, std::to_string(away));
}

void DesktopNativePlugin::Queue(std::string_view method, std::string argument) {
    m_Answers.push_back({std::string(method), std::move(argument)});
}

bool DesktopNativePlugin::AdsShouldFail() const {
    if (m_Options.AdsFail) return true;
    return m_Options.Settings != nullptr && m_Options.Settings->GetBool(kAdsFailSetting, false);
}

void DesktopNativePlugin::AppendAnalytics(const std::string& eventName, const std::string& json) {
    nlohmann::ordered_json line;
    line["time"] = Engine::LocalClock::Now().ToString();
    line["event"] = eventName;
    // The payload is kept as an object when it is one; anything else is kept as its text,
    // so nothing the game sent is lost.
    auto payload = nlohmann::ordered_json::parse(json, nullptr, false);
    // Parsing runs with exceptions off, so malformed text comes back as a discarded value and is
    // stored as a JSON string instead.
    if (payload.is_discarded()) payload = json;
    line["payload"] = std::move(payload);
    // Indent -1 gives a single line, which the one-object-per-line file needs; the replace handler
    // substitutes invalid UTF-8 where dump() would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const std::string path = AnalyticsFilePath();
    if (path.empty()) {
        Log::Debug("Analytics {0}", text);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_Options.DataDirectory, ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    if (!out || !out.flush()) {
        if (!m_AnalyticsWarned) Log::Warning("Can not write analytics to '{0}'.", path);
        m_AnalyticsWarned = true;
    }
}

void DesktopNativePlugin::Buy(const std::string& productId) {
    if (productId.empty()) {
        Queue(NativeCallback::OnBoughtFailed, "Unknown product.");
        return;
    }
    const std::int64_t now = NowSeconds();
    // The serial keeps orders apart within one second: the second order at time 500 is
    // "SANDBOX.500.2".
    ++m_OrderSerial;
    nlohmann::ordered_json record;
    record["orderId"] = "SANDBOX." + std::to_string(now) + "." + std::to_string(m_OrderSerial);
    record["packageName"] = kPackageName;
    record["productId"] = productId;
    record["purchaseTime"] = now * 1000;
    record["purchaseState"] = 0;
    record["developerPayload"] = "";
    record["purchaseToken"] = "sandbox-" + std::to_string(now) + "-" + std::to_string(m_OrderSerial);
    // Buying an owned product again still answers with a fresh record, but the file is written
    // only when the set grows.
    if (m_Purchases.insert(productId).second) SavePurchases();
    Queue(NativeCallback::OnProductBought,
          record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void DesktopNativePlugin::LoadPurchases() {
    if (m_Options.DataDirectory.empty()) return;
    const auto path = std::filesystem::path(m_Options.DataDirectory) / kPurchasesFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array()) {
        Log::Warning("Sandbox purchases '{0}' are unreadable; starting with none.", path.string());
        return;
    }
    for (const auto& id : json)
        if (id.is_string() && !id.get<std::string>().empty()) m_Purchases.insert(id.get<std::string>());
}

void DesktopNativePlugin::SavePurchases() const {
    if (m_Options.DataDirectory.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_Options.DataDirectory, ec);
    const auto path = std::filesystem::path(m_Options.DataDirectory) / kPurchasesFileName;
    auto temp = path;
    temp += ".tmp";
    {
        // The list goes to a temporary file that then replaces the real one, so a failed write
        // leaves the old list intact. The inner block closes the stream before the rename, which
        // Windows can refuse for an open file.
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        out << nlohmann::json(m_Purchases).dump();
        if (!out.flush()) {
            Log::Warning("Can not write sandbox purchases to '{0}'.", path.string());
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Warning("Can not write sandbox purchases to '{0}'.", path.string());
}

} // namespace Tovaro::Framework
