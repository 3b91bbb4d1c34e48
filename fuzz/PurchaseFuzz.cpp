// What the native plug-in sends back is outside input: purchase records must parse exactly
// when they are JSON objects with a product id, and any callback name with any argument
// must be handled or ignored by the bridge without harm. The bridge runs over the real
// components it touches (event pool, data tables of the shipped assets, forms, the player
// record over an in-memory store, achievements) but without the game loop, so a run of
// millions of inputs is quick. After each input the effect is checked against what the
// callback may do, and the world is put back as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "../tests/monetisation/BridgeComponents.h"
#include "data/DRAcheive.h"
#include "data/DREarning.h"
#include "data/DRParam.h"
#include "data/DRPlayerLevel.h"
#include "data/DRUIForm.h"
#include "economy/BigInteger.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/native/NativePlugin.h"
#include "platform/native/RecordingNativePlugin.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/events/PlatformEvents.h"

using namespace Tovaro;

namespace {

std::string_view g_Input;

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "Purchase fuzz: %s; input: %.*s\n", what, static_cast<int>(g_Input.size()), g_Input.data());
    std::abort();
}

void Expect(bool holds, const char* what) {
    if (!holds) Die(what);
}

// An independent reading of a purchase record: the members of the top-level object as they
// stream past (the last of a repeated name wins, as in a parsed object), no document built.
class RecordReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    struct Member {
        bool present = false;
        std::optional<std::string> text; // set when the value is a string
        std::optional<std::int64_t> whole; // set when the value is an integer that fits
    };
    bool topIsObject = false;
    Member productId, orderId, packageName, developerPayload, purchaseToken, purchaseTime;

    bool null() override { return Value({}); }
    bool boolean(bool) override { return Value({}); }
    bool number_integer(number_integer_t v) override { return Value({true, std::nullopt, v}); }
    bool number_unsigned(number_unsigned_t v) override {
        return Value({true, std::nullopt,
                      v <= static_cast<std::uint64_t>(INT64_MAX) ? std::optional<std::int64_t>(static_cast<std::int64_t>(v))
                                                                 : std::nullopt});
    }
    bool number_float(number_float_t, const string_t&) override { return Value({}); }
    bool string(string_t& v) override { return Value({true, v, std::nullopt}); }
    bool binary(binary_t&) override { return Value({}); }
    bool start_object(std::size_t) override {
        if (m_Depth == 0) topIsObject = true;
        Value({});
        return ++m_Depth, true;
    }
    bool key(string_t& k) override {
        if (m_Depth == 1) m_Key = k;
        return true;
    }
    bool end_object() override { return --m_Depth, true; }
    bool start_array(std::size_t) override {
        Value({});
        return ++m_Depth, true;
    }
    bool end_array() override { return --m_Depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // A value at the top level of the object, for the member last named.
    bool Value(Member m) {
        if (m_Depth != 1 || !topIsObject) return true;
        m.present = true;
        if (Member* slot = Slot()) *slot = std::move(m);
        return true;
    }
    Member* Slot() {
        if (m_Key == "productId") return &productId;
        if (m_Key == "orderId") return &orderId;
        if (m_Key == "packageName") return &packageName;
        if (m_Key == "developerPayload") return &developerPayload;
        if (m_Key == "purchaseToken") return &purchaseToken;
        if (m_Key == "purchaseTime") return &purchaseTime;
        return nullptr;
    }
    int m_Depth = 0;
    std::string m_Key;
};

// Whether the independent reading takes the text for a record; when it does, the bridge's own
// reading must agree member by member. (A text it refuses must make the bridge fire
// nothing: that is checked with the callback, which reads the text itself.)
bool CheckPurchase(std::string_view text) {
    RecordReader r;
    const bool wellFormed = nlohmann::json::sax_parse(text, &r);
    if (!wellFormed || !r.topIsObject || !r.productId.text || r.productId.text->empty()) return false;
    const auto parsed = PurchaseData::Parse(text);
    if (!parsed) Die("refused a good record");
    Expect(parsed->productId == *r.productId.text, "productId");
    Expect(parsed->orderId == r.orderId.text.value_or(""), "orderId");
    Expect(parsed->packageName == r.packageName.text.value_or(""), "packageName");
    Expect(parsed->developerPayload == r.developerPayload.text.value_or(""), "developerPayload");
    Expect(parsed->purchaseToken == r.purchaseToken.text.value_or(""), "purchaseToken");
    if (r.purchaseTime.whole) Expect(parsed->purchaseTime == *r.purchaseTime.whole, "purchaseTime");
    else if (!r.purchaseTime.present) Expect(parsed->purchaseTime == 0, "purchaseTime without one");
    return true;
}

// Seconds away as the plug-in writes them: a whole decimal number, blanks around it allowed.
// Nullopt when the text is not one (or does not fit 64 bits).
std::optional<std::int64_t> SecondsAway(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (blank(text.back()) || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Digits summed as a magnitude that may reach 2^63 for the most negative value.
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    const std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    if (magnitude > limit) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(magnitude);
    return magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
}

struct Screen : IAdSource {
    std::vector<std::pair<bool, AdType>> answers;
    void AdEvent(bool played, AdType adType) override { answers.emplace_back(played, adType); }
};

std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(TOVARO_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
    if (!in) Die(("missing asset " + path).c_str());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real in-memory store, counting what is written: the record writes through on every
// change, so an input that wrote nothing changed nothing the player keeps.
class WatchedStore final : public Framework::IPreferenceStore {
public:
    std::optional<std::int32_t> FindInt(std::string_view key) const override { return m_Store.FindInt(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return m_Store.FindFloat(key); }
    std::optional<std::string> FindString(std::string_view key) const override { return m_Store.FindString(key); }
    bool SetInt(std::string_view key, std::int32_t value) override { return ++m_Writes, m_Store.SetInt(key, value); }
    bool SetFloat(std::string_view key, float value) override { return ++m_Writes, m_Store.SetFloat(key, value); }
    bool SetString(std::string_view key, std::string_view value) override {
        return ++m_Writes, m_Store.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return m_Store.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return ++m_Writes, m_Store.DeleteKey(key); }
    std::uint64_t Writes() const { return m_Writes; }

private:
    Framework::InMemoryPreferenceStore m_Store;
    std::uint64_t m_Writes = 0;
};

// The components the bridge talks to, made once; each input leaves them as it found them.
struct World : Testing::BridgeComponents<WatchedStore> {
    Engine::SceneObject* carrier = nullptr;
    int highLevel = 1;
    std::int32_t baseLevel = 0;
    BigInteger coins;
    std::int32_t diamonds = 0;

    // What the last input's callback fired and logged.
    std::vector<ProductBoughtArgs> bought;
    std::vector<std::string> restored;
    int warnings = 0;

    template <typename Row> void Table(const char* name) {
        std::string error;
        const std::string asset = "Assets/Game/DataTables/" + std::string(name) + ".txt";
        if (!tables.ParseData(tables.CreateDataTable<Row>(), ReadAsset(asset), asset, error)) Die(error.c_str());
    }

    World() {
        Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view) {
            if (level >= Framework::LogLevel::Warning) ++warnings;
        });
        // What the callbacks read: forms to open, the offline reward, the achievements.
        Table<DRUIForm>("UIForm");
        Table<DRParam>("Param");
        Table<DRPlayerLevel>("PlayerLevel");
        Table<DREarning>("Earning");
        Table<DRAcheive>("Acheive");
        for (const auto& row : tables.GetDataTable<DRUIForm>()->Rows())
            if (!ui.HasUIGroup(row->UIGroupName())) ui.AddUIGroup(row->UIGroupName());
        for (const auto& row : tables.GetDataTable<DRPlayerLevel>()->Rows()) highLevel = std::max(highLevel, row->Id());

        StartGameEntry();
        Global::ResetRunState();
        AchievementInstance::Instance().Start();
        sdk.Start();
        carrier = sdk.CreateCarrier(scene);
        baseLevel = data.GetPlayerLevel();
        coins = data.GetCoinCount();
        diamonds = data.GetDiamondCount();
        events.Subscribe(ProductBoughtArgs::EventId(), [this](void*, const Framework::GameEventArgs& e) {
            bought.push_back(static_cast<const ProductBoughtArgs&>(e));
        });
        events.Subscribe(ProductRestoreArgs::EventId(), [this](void*, const Framework::GameEventArgs& e) {
            restored.push_back(static_cast<const ProductRestoreArgs&>(e).ProductId);
        });
        Settle();
    }

    // Lets queued events and asset answers (the forms' assets are absent: failures) arrive.
    void Settle() {
        for (int frame = 0; frame < 16 && (resource.PendingCount() > 0 || events.QueuedCount() > 0); ++frame) {
            resource.BeginFrame();
            resource.Update();
            events.Update();
        }
        if (resource.PendingCount() > 0 || events.QueuedCount() > 0) Die("loads or events that never settle");
    }
};

// What a callback may change besides the record.
struct Snapshot {
    std::uint64_t writes = 0;
    Engine::LocalDateTime adShown;
    bool offlineFormShown = false;
    bool paused = false;
    std::size_t loadingForms = 0;
    std::size_t calls = 0;

    static Snapshot Of(World& w) {
        Snapshot s;
        s.writes = w.store.Writes();
        s.adShown = Global::IntAdShowTime;
        s.offlineFormShown = Global::OfflineFormShown;
        s.paused = w.base.IsGamePaused();
        s.loadingForms = w.ui.GetAllLoadingUIFormSerialIds().size();
        s.calls = w.plugin.Calls().size();
        return s;
    }
};

struct Flags {
    bool gift = false, noAds = false, lobby = false, duty = false;
    static Flags Of(PersistentDataComponent& d) {
        return {d.GetNewPlayerGiftFlag(), d.NoAdFlag(), d.GetLobbyFlag(), d.GetDutyFlag()};
    }
};

World& TheWorld() {
    static World* world = new World; // lives for the process: libFuzzer never returns
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Records are a few hundred bytes; longer texts only slow the search down.
    if (size < 1 || size > 1024) return 0;
    g_Input = std::string_view(reinterpret_cast<const char*>(data), size);
    const std::string argument(reinterpret_cast<const char*>(data + 1), size - 1);

    // The first byte picks the callback (or a name the bridge does not know, or another
    // object) and, above the callback, the state the game is in when it arrives.
    using namespace Framework::NativeCallback;
    enum Kind { VideoReady, VideoCompleted, VideoFailed, Bought, BoughtFailed, Restore, Bonus, Pause, Resume, Unknown };
    static const std::string_view kNames[] = {OnVideoReady,  OnRewardVideoCompleted, OnVideoFailed,
                                              OnProductBought, OnBoughtFailed,       OnRestoreProduct,
                                              BackgroundBonus, PauseGame,            ResumeGame,
                                              "NoSuchCallback"};
    const Kind kind = static_cast<Kind>(data[0] % 10);
    const bool otherObject = data[0] >= 250;
    const int state = data[0] / 10;
    const bool screenWaiting = state & 1;
    const bool withCarrier = state & 2;
    const bool playerPaused = state & 4;
    const bool offlineFormUp = state & 8;
    const bool veteran = state & 16; // a high player level with the night manager
    // Only purchase answers carry a record; the other texts go to the bridge alone.
    const bool readableRecord = kind == Bought && CheckPurchase(argument);

    World& w = TheWorld();
    const std::uint64_t writesAtStart = w.store.Writes();
    Screen screen;
    const AdType adType = static_cast<AdType>(data[0] % 8);
    if (screenWaiting) w.sdk.ShowRewardVideo(&screen, adType);
    w.sdk.SetCarrier(withCarrier ? &w.scene : nullptr, withCarrier ? w.carrier : nullptr);
    if (playerPaused) w.base.PauseGame();
    Global::OfflineFormShown = offlineFormUp;
    if (veteran) {
        w.data.SetPlayerLevel(w.highLevel);
        w.data.SetDutyFlag(true);
    }
    w.plugin.TakeCalls();
    w.bought.clear();
    w.restored.clear();

    const Snapshot before = Snapshot::Of(w);
    const Flags flagsBefore = kind == Restore ? Flags::Of(w.data) : Flags{};
    w.warnings = 0;
    const std::string object = otherObject ? "SomeoneElse" : std::string(MobileSDKComponent::kObjectName);
    w.plugin.Answer(object, kNames[kind], argument);
    const int warnings = w.warnings;
    w.events.Update();
    w.scene.RunEndOfFrame();
    const Snapshot after = Snapshot::Of(w);

    const bool wrote = after.writes != before.writes;
    if (wrote) {
        // Money only ever changes through the handlers of the events, never in the bridge.
        const BigInteger coins = w.data.GetCoinCount();
        const std::int32_t diamonds = w.data.GetDiamondCount();
        Expect(coins >= BigInteger() && diamonds >= 0, "a negative balance");
        Expect(coins == w.coins && diamonds == w.diamonds, "the bridge changed a balance");
    }
    const bool nothingFired = w.bought.empty() && w.restored.empty();
    auto unchanged = [&] {
        return !wrote && after.adShown == before.adShown && after.offlineFormShown == before.offlineFormShown &&
               after.paused == before.paused && after.loadingForms == before.loadingForms &&
               after.calls == before.calls && nothingFired && screen.answers.empty();
    };
    using Answers = std::vector<std::pair<bool, AdType>>;

    if (otherObject || kind == Unknown) {
        Expect(unchanged(), "a callback that is not ours changed something");
        Expect(warnings == 1, "a callback that is not ours is not reported once");
    } else {
        switch (kind) {
        case VideoReady:
            Expect(unchanged() && warnings == 0, "a loaded video changed something");
            break;
        case VideoCompleted:
            Expect(after.adShown == w.clock->Now(), "a completed video did not stamp the time");
            Expect(screen.answers == (screenWaiting ? Answers{{true, adType}} : Answers{}),
                   "a completed video was not paid to the screen that asked");
            Expect(!wrote && nothingFired && warnings == 0, "a completed video did more");
            break;
        case VideoFailed:
            Expect(after.adShown == before.adShown, "a failed video stamped the time");
            Expect(after.loadingForms == before.loadingForms + 1, "a failed video did not show the tip");
            Expect(screen.answers == (screenWaiting ? Answers{{false, adType}} : Answers{}),
                   "a failed video was not told to the screen that asked");
            Expect(!wrote && nothingFired, "a failed video did more");
            break;
        case Bought:
            if (readableRecord) {
                Expect(w.bought.size() == 1 && w.bought[0].Success && w.bought[0].EventData == argument,
                       "a readable purchase was not passed on as it came");
                Expect(!wrote && w.restored.empty() && warnings == 0, "a readable purchase did more");
            } else {
                Expect(unchanged(), "an unreadable purchase record was accepted or changed something");
                Expect(warnings == 1, "an unreadable purchase record is not reported once");
            }
            break;
        case BoughtFailed:
            Expect(w.bought.size() == 1 && !w.bought[0].Success && w.bought[0].EventData == argument,
                   "a failed purchase was not passed on as it came");
            Expect(!wrote && w.restored.empty(), "a failed purchase did more");
            break;
        case Restore: {
            Expect(w.restored == std::vector<std::string>{argument}, "a restore was not announced as it came");
            namespace P = Constant::ProductId;
            const bool gift = argument == P::NPGiftPId;
            const bool known = gift || argument == P::NoAdPid || argument == P::LobbyPId || argument == P::DutyPId;
            const Flags f = Flags::Of(w.data);
            Expect(f.gift == (flagsBefore.gift || gift) &&
                       f.noAds == (flagsBefore.noAds || gift || argument == P::NoAdPid) &&
                       f.lobby == (flagsBefore.lobby || argument == P::LobbyPId) &&
                       f.duty == (flagsBefore.duty || argument == P::DutyPId),
                   "a restore set the wrong flags");
            Expect(known || !wrote, "an unknown product changed the record");
            Expect(w.bought.empty() && after.adShown == before.adShown && after.loadingForms == before.loadingForms,
                   "a restore did more");
            break;
        }
        case Bonus: {
            const auto seconds = SecondsAway(argument);
            if (!seconds) {
                Expect(unchanged(), "a malformed background bonus changed something");
                Expect(warnings == 1, "a malformed background bonus is not reported once");
            } else if (*seconds <= 0 || offlineFormUp) {
                Expect(unchanged() && warnings == 0, "a background bonus of nothing or a second one did something");
            } else if (*seconds <= 60) {
                Expect(unchanged(), "a short absence did something");
            } else {
                const bool opened = after.loadingForms == before.loadingForms + 1;
                Expect(after.loadingForms <= before.loadingForms + 1, "a background bonus opened more than one form");
                Expect(after.offlineFormShown == opened, "the offline form flag does not match the form");
                Expect(after.calls == before.calls + 1, "the absence was not reported once");
                Expect(nothingFired, "a background bonus did more");
            }
            break;
        }
        case Pause:
            Expect(after.paused, "the game did not pause by the end of the frame");
            Expect(!wrote && nothingFired && after.loadingForms == before.loadingForms, "a pause did more");
            break;
        case Resume:
            Expect(after.paused == playerPaused, "a resume undid the player's pause or left a pause");
            Expect(!wrote && nothingFired && after.loadingForms == before.loadingForms, "a resume did more");
            break;
        case Unknown:
            break;
        }
    }

    // Back to the state every input starts from.
    w.sdk.ResumeGame();
    if (w.base.IsGamePaused()) w.base.ResumeGame();
    w.sdk.ForgetAdSource(&screen);
    if (after.loadingForms > 0) w.ui.CloseAllLoadingUIForms();
    w.Settle();
    Global::OfflineFormShown = false;
    Global::IntAdShowTime = {};
    if (w.store.Writes() != writesAtStart) {
        if (w.data.GetNewPlayerGiftFlag()) w.data.SetNewPlayerGiftFlag(false);
        if (w.data.NoAdFlag()) w.data.SetNoAdFlag(false);
        if (w.data.GetLobbyFlag()) w.data.SetLobbyFlag(false);
        if (w.data.GetDutyFlag()) w.data.SetDutyFlag(false);
        if (w.data.GetPlayerLevel() != w.baseLevel) w.data.SetPlayerLevel(w.baseLevel);
    }
    w.plugin.TakeCalls();
    return 0;
}
