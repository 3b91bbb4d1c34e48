/*
 * Starts the launch procedure on a fresh shell harness and checks what it leaves in the language,
 * the resource variant, the sound groups and the settings store. Settings and system language are
 * prepared before StartProcedures, because they are applied at once, before a single frame runs.
 * Values flow from the store into the components and partly back: sound defaults are written out,
 * while the language is written only when English is the fallback. Just the atlas test runs
 * frames, since that load finishes later.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ShellHarness.h"
#include "shell/procedure/ProcedureLaunch.h"

namespace Tovaro {
namespace {

using Framework::Language;

TEST(ProcedureLaunchTest, LanguageAndVariant) {
    struct Case {
        std::optional<std::string> stored;
        Language system;
        Language expected;
        const char* variant;
        std::optional<std::string> storedAfter; // none: the key stays absent
    };
    // The stored language is tried first, then the system's, and an unsupported result becomes
    // English. Stored "Korean" is a valid name without support, so it goes to English without
    // asking the system's Japanese. "NotALanguage" cannot be parsed, so the system language
    // decides and the stored text stays, unless that too falls back to English and overwrites it.
    const Case cases[] = {
        {std::nullopt, Language::German, Language::German, "de-de", std::nullopt},
        {std::nullopt, Language::Russian, Language::English, "en-us", "English"},
        {std::nullopt, Language::Unspecified, Language::English, "en-us", "English"},
        {"Korean", Language::Japanese, Language::English, "en-us", "English"},
        {"French", Language::German, Language::French, "fr-fr", "French"},
        {"NotALanguage", Language::Japanese, Language::Japanese, "ja-jp", "NotALanguage"},
        {"NotALanguage", Language::Korean, Language::English, "en-us", "English"},
        {"ChineseSimplified", Language::English, Language::ChineseSimplified, "zh-cn", "ChineseSimplified"},
        {"ChineseTraditional", Language::English, Language::ChineseTraditional, "zh-tw", "ChineseTraditional"},
        {"PortugueseBrazil", Language::English, Language::PortugueseBrazil, "pt-br", "PortugueseBrazil"},
    };
    for (const Case& c : cases) {
        Testing::ShellHarness h;
        if (c.stored) h.setting.SetString("Setting.Language", *c.stored);
        h.localization.SetSystemLanguage(c.system);
        ASSERT_TRUE(GameEntry::StartProcedures());
        const std::string label = c.stored.value_or("(none)") + " / " + Framework::LanguageName(c.system);
        EXPECT_EQ(h.localization.CurrentLanguage(), c.expected) << label;
        EXPECT_EQ(h.resource.CurrentVariant(), c.variant) << label;
        if (c.storedAfter)
            EXPECT_EQ(h.setting.GetString("Setting.Language"), *c.storedAfter) << label;
        else
            EXPECT_FALSE(h.setting.HasSetting("Setting.Language")) << label;
    }
}

TEST(ProcedureLaunchTest, FreshLaunchWritesTheSoundDefaultsBack) {
    Testing::ShellHarness h;
    h.localization.SetSystemLanguage(Language::English);
    ASSERT_TRUE(GameEntry::StartProcedures());
    EXPECT_TRUE(h.procedure.IsIn<ProcedureLaunch>());
    EXPECT_EQ(ProcedureLaunch::QualityLevel(), 5);
    EXPECT_FLOAT_EQ(h.sound.GetSoundGroup("Music")->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(h.sound.GetSoundGroup("Sound")->Volume(), 1.0f);
    EXPECT_FALSE(h.sound.GetSoundGroup("Music")->Mute());
    ASSERT_TRUE(h.setting.HasSetting("Setting.MusicMuted"));
    // The true default would surface if the stored value were missing, so false here comes from
    // the store.
    EXPECT_FALSE(h.setting.GetBool("Setting.MusicMuted", true));
    EXPECT_FLOAT_EQ(h.setting.GetFloat("Setting.MusicVolume"), 0.3f);
    ASSERT_TRUE(h.setting.HasSetting("Setting.SoundMuted"));
    EXPECT_FALSE(h.setting.GetBool("Setting.SoundMuted", true));
    EXPECT_FLOAT_EQ(h.setting.GetFloat("Setting.SoundVolume"), 1.0f);
    EXPECT_FLOAT_EQ(h.setting.GetFloat("Setting.UISoundVolume"), 1.0f);
    EXPECT_FALSE(h.setting.HasSetting("Setting.UISoundMuted")); // not read at launch
}

TEST(ProcedureLaunchTest, StoredSettingsAreApplied) {
    Testing::ShellHarness h;
    h.setting.SetInt("Setting.QualityLevel", 2);
    h.setting.SetBool("Setting.MusicMuted", true);
    h.setting.SetFloat("Setting.MusicVolume", 0.5f);
    h.setting.SetFloat("Setting.SoundVolume", 0.25f);
    h.setting.SetBool("Setting.UISoundMuted", true);
    ASSERT_TRUE(GameEntry::StartProcedures());
    EXPECT_EQ(ProcedureLaunch::QualityLevel(), 2);
    EXPECT_TRUE(h.sound.GetSoundGroup("Music")->Mute());
    EXPECT_FLOAT_EQ(h.sound.GetSoundGroup("Music")->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(h.sound.GetSoundGroup("Sound")->Volume(), 0.25f);
    // The stored mute flag is true, yet the group stays audible, because launch does not read that
    // key.
    EXPECT_FALSE(h.sound.GetSoundGroup("UISound")->Mute());
    EXPECT_TRUE(h.setting.GetBool("Setting.MusicMuted"));
    EXPECT_FLOAT_EQ(h.setting.GetFloat("Setting.SoundVolume"), 0.25f);
}

TEST(ProcedureLaunchTest, LoadsTheActionAtlasOnceResourcesAreReady) {
    Testing::ShellHarness h;
    // The file has to exist before the start; the frames then let the load finish and register the
    // atlas under its name.
    h.files->Add("Assets/Game/SpriteAtlas/Action.spriteatlas", R"({"name":"Action","sprites":{}})");
    ASSERT_TRUE(GameEntry::StartProcedures());
    for (int i = 0; i < 4; ++i) h.Frame();
    EXPECT_NE(Engine::SpriteAtlasManager::Get("Action"), nullptr);
}

} // namespace
} // namespace Tovaro
