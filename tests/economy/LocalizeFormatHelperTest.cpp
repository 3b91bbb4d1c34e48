// Lookup with escapes, the placeholders, and the localisation of labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/LocalizeFormatHelper.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {
namespace {

using Numeric::Decimal;

TEST(LocalizeFormatHelperTest, FormatValuePlaceholders) {
    using H = LocalizeFormatHelper;
    // The placeholder gives way to the plain digits of the number, and the text around it is kept
    // as it stands.
    EXPECT_EQ(H::FormatValue("Level {[Int]}", 12), "Level 12");
    // One value fills every placeholder of its kind, so a single 3 gives "3 of 3".
    EXPECT_EQ(H::FormatValue("{[Int]} of {[Int]}", 3), "3 of 3");
    EXPECT_EQ(H::FormatValue("No placeholder", 12), "No placeholder");
    EXPECT_EQ(H::FormatValue("", 12), "");
    EXPECT_EQ(H::FormatValue("{[0:Int]}/{[1:Int]}", 2, 7), "2/7");
    EXPECT_EQ(H::FormatValue("{[0:String]} x{[1:Int]}", "Coins", 5), "Coins x5");
    EXPECT_EQ(H::FormatValue("Hi {[String]}!", "Ann"), "Hi Ann!");
    EXPECT_EQ(H::FormatValue("", "Ann"), "");
    // A string value replaces {[String]} alone. A placeholder of another kind stays in the text
    // untouched.
    EXPECT_EQ(H::FormatValue("{[Image]} {[String]}", "x"), "{[Image]} x");
    // The first value is not searched for the second placeholder, but is placed first.
    EXPECT_EQ(H::FormatValue("{[0:String]}", "{[1:Int]}", 4), "4");

    // The format groups thousands with commas and cuts 1234567.891 to two decimals. It writes no
    // zero before the point, so 0.5 becomes ".5" and zero becomes no text at all, leaving just the
    // "x".
    const std::pair<const char*, const char*> decimals[] = {
        {"1234.5", "x1,234.5"}, {"5", "x5"}, {"0.5", "x.5"}, {"0", "x"}, {"1234567.891", "x1,234,567.89"}};
    for (const auto& [value, text] : decimals)
        EXPECT_EQ(H::FormatValue("x{[Decimal]}", Decimal::Parse(value), H::DecimalFormat), text) << value;
}

TEST(LocalizeFormatHelperTest, UnescapeLikeARegularExpression) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(Line\nTwo)", "Line\nTwo"},
        {R"(a\tb)", "a\tb"},
        {R"(back\\slash)", "back\\slash"},
        {R"(\u0041\u00e9\u4E2D)", "A\xC3\xA9\xE4\xB8\xAD"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        {R"(\q\"\{)", "q\"{"},
        {R"(\x41)", "A"},
        {R"(\uZZ)", "uZZ"},
        {R"(end\)", "end\\"},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LocalizeFormatHelper::Unescape(in), out) << in;
}

class LocalizedLabelsTest : public ::testing::Test {
protected:
    // Declaration order matters from here on: resource is built from files and events, and
    // localization from resource and events, so each must come after what it uses.
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    Framework::ResourceComponent resource{files, &events};
    Framework::LocalizationComponent localization{resource, events};
    Engine::Scene scene;
    Engine::SceneObject* form = nullptr;
    std::vector<std::string> errors;
    Framework::Log::Sink previousSink;

    void SetUp() override {
        scene.MakeCurrent();
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed. Only errors and above are kept, which lets a test count them
        // exactly.
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Error) errors.emplace_back(text);
        });
        GameEntryComponents c;
        c.Localization = &localization;
        GameEntry::Start(c);
        localization.AddRawString("Title", "Shop");
        // The raw literal stores a backslash and an n, not a line break, so the lookup has an
        // escape to resolve.
        localization.AddRawString("Lines", R"(One\nTwo)");
        localization.AddRawString("LevelFmt", "Level {[Int]}");
        localization.AddRawString("Coins", "Coins");
        form = scene.CreateObject("Form");
    }
    void TearDown() override {
        GameEntry::Shutdown();
        Framework::Log::SetSink(std::move(previousSink));
    }
    // The text starts out as the localisation key, and the font as a value that differs from the
    // main font, so a replaced font shows up.
    Engine::Text* Label(const char* name, const char* text, Engine::SceneObject* parent = nullptr) {
        auto* o = scene.CreateObject(name, parent ? parent : form);
        auto* t = o->AddComponent<Engine::Text>();
        t->text = text;
        t->font = "Authored";
        return t;
    }
};

TEST_F(LocalizedLabelsTest, LookupResolvesEscapesAndFallsBackToTheKey) {
    EXPECT_EQ(LocalizeFormatHelper::GetLocalizedString("Lines"), "One\nTwo");
    EXPECT_EQ(LocalizeFormatHelper::GetLocalizedString("Missing.Key"), "Missing.Key");
}

TEST_F(LocalizedLabelsTest, LocalizedTextsAndFormatText) {
    LocalizeFormatHelper::SetMainFont("Assets/Game/Fonts/Main.ttf");
    LocalizeFormatHelper helper;
    auto* title = Label("Title", "Title");
    auto* level = Label("Level", "LevelFmt");
    auto* free = Label("Free", "not a key");
    auto* empty = Label("Empty", "");
    auto* ignored = Label("Ignored", "Title");
    helper.AddIgnoreText(*ignored->gameObject());
    // Added twice on purpose: the single removal further down must still clear the entry.
    helper.AddIgnoreText(*ignored->gameObject());

    // An ignored label keeps its text but still receives the main font, as do labels whose text is
    // no key or is empty.
    helper.LocalizedTexts({title, level, free, empty, ignored});
    EXPECT_EQ(title->text, "Shop");
    EXPECT_EQ(level->text, "Level {[Int]}");
    EXPECT_EQ(free->text, "not a key");
    EXPECT_EQ(ignored->text, "Title");
    for (auto* t : {title, level, free, empty, ignored}) EXPECT_EQ(t->font, "Assets/Game/Fonts/Main.ttf");
    // The cache is keyed by parent name, a hyphen and the label's own name. It holds the
    // localisation key, not the translated text, and only the label whose translation has a
    // placeholder gets an entry. The assertion stops the test before a null pointer would be read.
    ASSERT_NE(helper.CachedFormat("Form-Level"), nullptr);
    EXPECT_EQ(*helper.CachedFormat("Form-Level"), "LevelFmt");
    EXPECT_EQ(helper.CachedFormat("Form-Title"), nullptr);

    helper.FormatText(*level, 7);
    EXPECT_EQ(level->text, "Level 7");
    helper.FormatText(*title, 7); // no format: the value alone
    EXPECT_EQ(title->text, "7");
    helper.FormatText(*title, std::string_view("Coins"));
    EXPECT_EQ(title->text, "Coins");
    helper.FormatText(*title, Decimal::Parse("1234.5"), LocalizeFormatHelper::DecimalFormat);
    EXPECT_EQ(title->text, "1,234.5");

    helper.RemoveIgnoreText(*ignored->gameObject());
    EXPECT_FALSE(helper.IsIgnored("Form-Ignored"));
    // The form was created without a parent, so the part before the hyphen is empty.
    EXPECT_EQ(LocalizeFormatHelper::LabelKey(*form), "-Form");
}

TEST_F(LocalizedLabelsTest, AnEmptyMainFontIsRefused) {
    // The font is static and outlives each helper, so the test sets a known value first rather
    // than rely on what an earlier test left.
    LocalizeFormatHelper::SetMainFont("Kept");
    LocalizeFormatHelper::SetMainFont("");
    EXPECT_EQ(LocalizeFormatHelper::GetMainFont(), "Kept");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Main font is invalid.");
}

} // namespace
} // namespace Tovaro
