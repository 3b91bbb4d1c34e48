/*
 * Covers language names, locale parsing, system language detection and the loading of
 * dictionaries. Dictionary text travels from the in-memory files through the resource component to
 * a parser callback, which adds the strings, and the outcome is announced by a queued event. For
 * that reason a test must advance the resources first and update the events afterwards before it
 * can see any result.
 */
#include "platform/framework/LocalizationComponent.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {
namespace {

TEST(Language, NamesRoundTripAndLocalesMap) {
    for (Language l : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional, Language::French,
                       Language::German, Language::Japanese, Language::PortugueseBrazil, Language::Korean,
                       Language::Unspecified, Language::Vietnamese}) {
        EXPECT_EQ(ParseLanguage(LanguageName(l)), l);
    }
    EXPECT_FALSE(ParseLanguage("Klingon").has_value());
    // Names are matched with their exact case, so "english" is as unknown as "Klingon".
    EXPECT_FALSE(ParseLanguage("english").has_value());

    struct Case {
        const char* locale;
        Language expected;
    };
    // The encoding after the dot and the modifier after the at sign are ignored, so ja_JP@euro is
    // Japanese. The region matters where a language has variants: zh_CN and zh_TW, or pt_BR and
    // pt_PT, give different results. C, POSIX and an empty locale name no language.
    for (auto c : {Case{"en_US.UTF-8", Language::English}, Case{"zh_CN.UTF-8", Language::ChineseSimplified},
                   Case{"zh_TW", Language::ChineseTraditional}, Case{"pt_BR.utf8", Language::PortugueseBrazil},
                   Case{"pt_PT", Language::PortuguesePortugal}, Case{"de", Language::German},
                   Case{"ja_JP@euro", Language::Japanese}, Case{"C", Language::Unspecified},
                   Case{"POSIX", Language::Unspecified}, Case{"", Language::Unspecified}}) {
        EXPECT_EQ(LanguageFromLocale(c.locale), c.expected) << c.locale;
    }
}

TEST(LocalizationComponent, SystemLanguageFollowsTheFirstSetLocaleVariable) {
    // LC_ALL is present but empty, which counts as not set, so detection goes on to LANG and finds
    // French. Once LC_ALL has a value it wins over LANG.
    std::map<std::string, std::string> env{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}};
    auto get = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LocalizationComponent::DetectSystemLanguage(get), Language::French);
    env["LC_ALL"] = "ja_JP.UTF-8";
    EXPECT_EQ(LocalizationComponent::DetectSystemLanguage(get), Language::Japanese);
}

TEST(LocalizationComponent, DictionaryLoadsThroughTheParserAndReportsEvents) {
    auto files = std::make_shared<MemoryAssetFileSystem>();
    files->Add("Assets/Game/Localization/English/Dictionaries/Default.xml", "Hello=Hi\nBye=See you");
    files->Add("bad.xml", "Hello=again");
    EventComponent events;
    // Declared after events and before localization, because the later objects hold on to the
    // earlier ones and locals are destroyed in reverse order.
    ResourceComponent resource(files, &events);
    LocalizationComponent localization(resource, events);
    // A toy parser: "key=value" lines.
    localization.SetDictionaryParser([](LocalizationComponent& owner, std::string_view text, const UserData&) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            auto end = text.find('\n', pos);
            // The last line may lack a line break. In the first file, the break is at 8, so
            // "Hello=Hi" is taken and pos becomes 9. The next search finds nothing, end becomes
            // the length 20, and pos moves to 21, which ends the loop.
            if (end == std::string_view::npos) end = text.size();
            auto line = text.substr(pos, end - pos);
            auto eq = line.find('=');
            // A line without an equals sign or a key that AddRawString refuses makes the parser
            // return false, and the component turns that into a failure event.
            if (eq == std::string_view::npos || !owner.AddRawString(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))))
                return false;
            pos = end + 1;
        }
        return true;
    });
    std::vector<std::string> results;
    events.Subscribe(LoadDictionarySuccessEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        results.push_back("ok " + static_cast<const LoadDictionarySuccessEventArgs&>(e).DictionaryName);
    });
    events.Subscribe(LoadDictionaryFailureEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        results.push_back("fail " + static_cast<const LoadDictionaryFailureEventArgs&>(e).DictionaryAssetName);
    });
    localization.LoadDictionary("Default", "Assets/Game/Localization/English/Dictionaries/Default.xml", 100);
    localization.LoadDictionary("Again", "bad.xml", 100); // duplicate key: refused
    localization.LoadDictionary("Gone", "missing.xml", 100);
    // The requests were made before this call, so opening a new frame makes them due. They share
    // priority 100 and finish together in one Update, in the order they were made.
    resource.BeginFrame();
    resource.Update();
    events.Update();
    EXPECT_EQ(results, (std::vector<std::string>{"ok Default", "fail bad.xml", "fail missing.xml"}));
    EXPECT_EQ(localization.GetString("Bye"), "See you");
    // A missing key is returned as the text itself, so an untranslated string shows up as its key
    // and not as a blank.
    EXPECT_EQ(localization.GetString("Nope"), "Nope");
    EXPECT_TRUE(localization.RemoveRawString("Hello"));
    EXPECT_FALSE(localization.HasRawString("Hello"));
    // An empty key is refused, whatever its value.
    EXPECT_FALSE(localization.AddRawString("", "x"));
}

} // namespace
} // namespace Tovaro::Framework
