// What the native plug-in sends back is outside input: purchase records must parse exactly
// when they are JSON objects with a product id, and any callback name with any argument
// must be handled or ignored by the running game without harm.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "monetisation/MobileSDKComponent.h"
#include "platform/framework/Log.h"
#include "platform/native/NativePlugin.h"
#include "app/GameHost.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "shell/GameEntry.h"

using namespace Tovaro;

namespace {

[[noreturn]] void Die(const char* what, std::string_view input) {
    std::fprintf(stderr, "Purchase fuzz: %s: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

void CheckPurchase(std::string_view text) {
    const auto parsed = PurchaseData::Parse(text);
    const auto j = nlohmann::json::parse(text, nullptr, false);
    const bool good = j.is_object() && j.contains("productId") && j["productId"].is_string() &&
                      !j["productId"].get<std::string>().empty();
    if (parsed.has_value() != good) Die(parsed ? "accepted a bad record" : "refused a good record", text);
    if (!parsed) return;
    if (parsed->productId != j["productId"].get<std::string>()) Die("productId", text);
    auto textField = [&](const char* name, const std::string& got) {
        const std::string want = j.contains(name) && j[name].is_string() ? j[name].get<std::string>() : std::string();
        if (got != want) Die(name, text);
    };
    textField("orderId", parsed->orderId);
    textField("packageName", parsed->packageName);
    textField("developerPayload", parsed->developerPayload);
    textField("purchaseToken", parsed->purchaseToken);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view argument(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckPurchase(argument);

    // The first byte picks the callback (or a name the bridge does not know, or another object).
    using namespace Framework::NativeCallback;
    static const std::string_view kNames[] = {OnVideoReady,  OnRewardVideoCompleted, OnVideoFailed,
                                              OnProductBought, OnBoughtFailed,       OnRestoreProduct,
                                              BackgroundBonus, PauseGame,            ResumeGame,
                                              "NoSuchCallback"};
    const std::string name(kNames[data[0] % 10]);
    const std::string object = data[0] >= 250 ? "SomeoneElse" : std::string(MobileSDKComponent::kObjectName);
    // Delivered to the bridge of a running game (booted once, to the main procedure), so the
    // handlers find the record, the level and the forms they act on.
    struct Game {
        App::GameHost host{[] {
            App::GameHostOptions options;
            options.Seed = 1;
            return options;
        }()};
        Backend::HeadlessBackend backend{host.Loop(), {false, false}};
    };
    // A fresh game now and then: the silent audio output of a headless game keeps a record
    // of every sound, which a run of millions of frames would grow without end.
    static Game* game = nullptr;
    static int inputs = 0;
    if (game != nullptr && ++inputs % 20000 == 0) {
        delete game;
        game = nullptr;
    }
    if (game == nullptr) {
        game = new Game;
        if (!game->host.Start()) Die("the game did not start", "");
        game->backend.RunSeconds(10.0);
        if (game->host.CurrentProcedureName() != "ProcedureMain") Die("the game did not reach the main procedure", "");
    }
    auto* bridge = GameEntry::MobileSDK();
    if (bridge == nullptr) Die("no bridge", "");
    bridge->OnCallback(object, name, std::string(argument));
    game->backend.RunSeconds(0.1);
    return 0;
}
