/*
 * Gives a UI test a complete running game shell and the means to drive it: open a form, send
 * input, step time, then read what was logged or fired. The constructor wires up the host, player
 * data and game entry, requests the tables and runs a few frames; the destructor undoes this in a
 * fixed order. Much of what it starts is process-wide, such as the log sink and the singletons, so
 * harnesses should live one after another and not side by side.
 */
#pragma once
// The real framework over the real assets, with an in-memory player record and the
// recording plug-in: the UI form table, the economy tables and the English dictionary are
// loaded, the three form groups exist, and frames run through the engine loop (1/30 s each).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTableExtension.h"
#include "data/ItemResourceHelper.h"
#include "data/LocalizationExtension.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIComponent.h"
#include "platform/native/RecordingNativePlugin.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "shell/GameEntry.h"
#include "shell/events/CommonEvent.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UIExtension.h"

namespace Tovaro::Testing {

// Where a tap on a UI object lands: the centre of its rectangle. World positions of screen
// UI are screen pixels.
inline Engine::Vector2 ScreenCentre(const Engine::SceneObject& o) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230). An object without a RectTransform falls back to its own position.
    Engine::Vector3 c[4];
    if (auto* rt = o.transform().rectTransform()) {
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    const Engine::Vector3 p = o.transform().position();
    return {p.x, p.y};
}

// The open form of a kind (its logic available), or null.
template <typename Form> Form* OpenFormOf(Framework::UIComponent& ui) {
    // Entries may be null or hold another kind of logic, and a loaded form need not be available;
    // the first that passes all three tests is returned.
    for (Framework::UIForm* f : ui.GetAllLoadedUIForms())
        if (auto* logic = f ? f->LogicAs<Form>() : nullptr; logic && logic->Available()) return logic;
    return nullptr;
}

// Members are declared so that what others point to comes first: the scene before the loop, the
// store before the data, the plug-in before the sdk.
struct UIHarness {
    Engine::Scene scene;
    Engine::GameLoop loop{scene};
    Engine::ScriptedInputSource input;
    std::unique_ptr<Framework::FrameworkHost> host;
    Framework::InMemoryPreferenceStore store;
    std::unique_ptr<PersistentDataComponent> data;
    Framework::RecordingNativePlugin plugin;
    MobileSDKComponent sdk{&plugin};
    std::vector<std::string> warnings;
    std::vector<CommonEventType> commonEvents; // in delivery order
    Framework::Log::Sink previousSink;

    UIHarness() {
        // Installed before anything else, so warnings and errors raised during set-up are
        // collected too. A test that wants only its own clears the list first.
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Warning) warnings.emplace_back(text);
        });
        loop.SetInputSource(&input);
        Framework::FrameworkHostOptions options;
        // The numbers are group depths; a group's canvas order is its depth times 10000, so Tip
        // sits at 20000.
        options.uiGroups = {{"Main", 0}, {"Popup", 1}, {"Tip", 2}};
        host = std::make_unique<Framework::FrameworkHost>(loop, options);
        UGuiGroupHelper::Install(host->UI());
        data = std::make_unique<PersistentDataComponent>(store, &host->Event(), &host->DataTable());
        GameEntry::Start(*host, nullptr, data.get(), &sdk);
        for (const char* name : {"UIForm", "Param", "PlayerLevel", "PriceUpgrade", "SpeedUpgrade", "CustomerUpgrade",
                                 "Scene", "Burger", "Materail", "BurgerPrefab", "Sound", "Acheive"})
            DataTableExtension::LoadDataTable(host->DataTable(), name, {});
        host->Localization().SetLanguage(Framework::Language::English);
        LocalizationExtension::LoadDictionary(host->Localization(), "Default", {});
        // Subscribed before the first frames run, so events delivered during set-up count for
        // Fired as well.
        host->Event().Subscribe(CommonEvent::EventId(), [this](void*, const Framework::GameEventArgs& e) {
            commonEvents.push_back(static_cast<const CommonEvent&>(e).EventType);
        });
        Frames(10);
        GuideInstance::Instance().InitGuideRecord();
    }
    ~UIHarness() {
        // Order matters: GameEntry was given the host and lets go of it before the host is
        // destroyed. The host goes here, not with the members, because its event callback writes
        // to commonEvents, which is declared later and would be destroyed earlier. The old log
        // sink returns last, so messages logged during shutdown still reach warnings.
        AchievementInstance::Instance().Stop();
        host->Shutdown();
        ItemResourceHelper::SharedInstance().Clear();
        GameEntry::Shutdown();
        host.reset();
        Engine::SpriteAtlasManager::Clear();
        Framework::Log::SetSink(std::move(previousSink));
    }

    void Frames(int n = 1) { loop.StepFrames(n); }
    // Rounds to the nearest frame: 0.6 s gives 18.5, cut to 18 frames. Without the added half, a
    // product just under a whole number would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
    Framework::UIComponent& UI() { return host->UI(); }

    // Opens a form and runs frames until it is open (its template loads asynchronously).
    template <typename Form>
    Form* Open(UIFormId id, Framework::UserData userData = {}) {
        auto serial = UIExtension::OpenUIForm(UI(), id, std::move(userData));
        EXPECT_TRUE(serial.has_value());
        // Looks before each step and gives up after ten frames. The result is null when the
        // request was refused, the form did not open in time or its logic is not a Form, so
        // callers check it before use.
        for (int i = 0; i < 10 && serial && !UI().GetUIForm(*serial); ++i) Frames();
        auto* form = serial ? UI().GetUIForm(*serial) : nullptr;
        return form ? form->LogicAs<Form>() : nullptr;
    }
    // Press and release get a frame each, so the key is up again afterwards and a second call is a
    // new press.
    void PressEscape() {
        input.Push(Engine::InputEvent(Engine::InputEventType::KeyDown, {}, 0, 0, Engine::KeyCode::Escape));
        Frames();
        input.Push(Engine::InputEvent(Engine::InputEventType::KeyUp, {}, 0, 0, Engine::KeyCode::Escape));
        Frames();
    }
    // Searches everything recorded since construction; it neither counts nor removes, so an
    // earlier event of the same type also satisfies it.
    bool Fired(CommonEventType type) const {
        return std::find(commonEvents.begin(), commonEvents.end(), type) != commonEvents.end();
    }
};

} // namespace Tovaro::Testing
