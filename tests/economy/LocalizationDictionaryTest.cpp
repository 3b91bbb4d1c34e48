// The dictionary file parse with its warnings, the language rows and the in-game switch
// of language, over the real localisation, resource, event and settings components.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "economy/LangItem.h"
#include "economy/LanguageSwitch.h"
#include "economy/LocalizeFormatHelper.h"
#include "economy/XmlLocalizationHelper.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "shell/GameEntry.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/PlatformEvents.h"

namespace Tovaro {
namespace {

using Framework::Language;

// Checks how dictionary XML becomes raw strings in the localization component, how failures are
// reported and how the strings are exchanged when the language changes. The fixture installs the
// XML helper on a real component, so ParseData and LoadDictionary run through it and take the
// Dictionary of the current language. A switch has to forget the old keys before it loads new
// ones, because a repeated key stops the parse. Warnings are collected through a replaced log
// sink, and asset loads and events need the frame updates that a test runs by hand.
constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <Dictionary Language="French">
    <String Key="Hello" Value="Bonjour" />
  </Dictionary>
  <Other Key="Ignored" />
  <Dictionary Language="English">
    <String Key="Hello" Value="Hello" />
    <Note Key="Skipped" Value="x" />
    <String Key="Lines" Value="One\nTwo &amp; more" />
  </Dictionary>
</Dictionaries>)";

// The members are declared in order of dependence: resource is built from files and events, and
// localization from resource and events. Moving one above what it is built from would hand it an
// object that does not exist yet.
class LocalizationDictionaryTest : public ::testing::Test {
protected:
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    Framework::ResourceComponent resource{files, &events};
    Framework::LocalizationComponent localization{resource, events};
    Framework::SettingComponent setting; // in memory
    std::vector<std::string> warnings;
    Framework::Log::Sink previousSink;

    void SetUp() override {
        // The sink captures this, so TearDown has to put the previous one back before the fixture
        // is destroyed.
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Warning) warnings.emplace_back(text);
        });
        // ParseData picks the dictionary by the current language, so tests that do not set one
        // read the English entries.
        localization.SetLanguage(Language::English);
        XmlLocalizationHelper::Install(localization);
        GameEntryComponents c;
        c.Event = &events;
        c.Localization = &localization;
        c.Resource = &resource;
        c.Setting = &setting;
        GameEntry::Start(c);
    }
    void TearDown() override {
        GameEntry::Shutdown();
        Framework::Log::SetSink(std::move(previousSink));
    }
    // Each round updates the resources before the events. Work that an event handler starts
    // therefore has to wait for the resource update of a later round, and a chain of loads needs
    // several rounds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            resource.BeginFrame();
            resource.Update();
            events.Update();
        }
    }
};

// French stands first in the sample, so a parser that took the first dictionary would return
// Bonjour. The count of 2 also shows that the Note element is passed over without a warning.
TEST_F(LocalizationDictionaryTest, LoadsOnlyTheCurrentLanguage) {
    EXPECT_TRUE(localization.ParseData(kTwoLanguages));
    EXPECT_EQ(localization.DictionaryCount(), 2u);
    EXPECT_EQ(localization.GetString("Hello"), "Hello");
    EXPECT_FALSE(localization.HasRawString("Skipped"));
    EXPECT_EQ(*localization.GetRawString("Lines"), R"(One\nTwo & more)"); // stored as written
    // The backslash and the n are two characters in the stored string and become a line break only
    // in this call. The ampersand was already decoded when the XML was read.
    EXPECT_EQ(LocalizeFormatHelper::GetLocalizedString("Lines"), "One\nTwo & more");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationDictionaryTest, FailuresWarnOnceWithThePlaceAndKeepWhatWasRead) {
    struct Case {
        const char* what;
        const char* xml;
        std::size_t kept;
        const char* warning;
    };
    // Two kinds of failure differ in what they keep. Malformed XML adds nothing: the unclosed case
    // keeps 0 although its string A is complete. In well-formed XML the strings before the bad
    // element stay and reading stops there, so the duplicate case keeps the first A and never
    // reaches B.
    const Case cases[] = {
        {"duplicate key",
         "<Dictionaries><Dictionary Language=\"English\">\n  <String Key=\"A\" Value=\"1\"/>\n"
         "  <String Key=\"A\" Value=\"2\"/><String Key=\"B\" Value=\"3\"/></Dictionary></Dictionaries>",
         1, "Can not parse dictionary at line 3, column 3: The key 'A' is empty or used before"},
        {"empty key", R"(<Dictionaries><Dictionary Language="English"><String Key="" Value="1"/></Dictionary></Dictionaries>)",
         0, "Can not parse dictionary at line 1, column 46: The key '' is empty or used before"},
        {"unclosed", R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="1"/>)", 0,
         "Can not parse dictionary at line 1, column 72: Start-end tags mismatch"},
        // Columns count characters, not bytes; the parser points at the end tag's name.
        {"end tag after text", "<Dictionaries>\n<Dictionary Language=\"English\">\u00e9\u00e9</Dictionry>", 0,
         "Can not parse dictionary at line 2, column 36: Start-end tags mismatch"},
        {"no root", "<?xml version=\"1.0\"?>\r\n<Strings/>", 0,
         "Can not parse dictionary at line 2, column 1: The root element 'Dictionaries' is missing"},
        {"empty file", "", 0, "Can not parse dictionary at line 1, column 1: No document element found"},
        {"missing attribute",
         "<Dictionaries>\n<Dictionary Language=\"English\"><String Key=\"A\" Value=\"1\"/>\n\t<String Key=\"B\"/>"
         "</Dictionary></Dictionaries>",
         1, "Can not parse dictionary at line 3, column 2: Element 'String' has no attribute 'Value'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an A left over from an earlier case would make the next A a duplicate and
        // spoil the kept count.
        localization.RemoveAllRawStrings();
        warnings.clear();
        EXPECT_FALSE(localization.ParseData(c.xml));
        EXPECT_EQ(localization.DictionaryCount(), c.kept);
        // Comparing the whole list also proves that there was exactly one warning.
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
}

// Loading from an asset reports differently from ParseData: the message names the file and travels
// in the failure event, and the log gets no warning.
TEST_F(LocalizationDictionaryTest, ALoadThatFailsNamesTheFileInItsOneMessage) {
    const std::string asset = "Assets/Game/Localization/English/Dictionaries/Default.xml";
    files->Add(asset, "<Dictionaries>\n  <Dictionary Language=\"English\">\n  </Dictionar>\n</Dictionaries>\n");
    std::vector<std::string> failures;
    events.Subscribe(Framework::LoadDictionaryFailureEventArgs::EventId(), [&](void*, const Framework::GameEventArgs& e) {
        failures.push_back(static_cast<const Framework::LoadDictionaryFailureEventArgs&>(e).ErrorMessage);
    });
    localization.LoadDictionary("Default", asset, 100);
    resource.BeginFrame();
    resource.Update();
    events.Update();
    EXPECT_EQ(failures, std::vector<std::string>{"Can not parse dictionary '" + asset +
                                                 "' at line 3, column 5: Start-end tags mismatch"});
    EXPECT_TRUE(warnings.empty()) << "the receiver of the failure logs it, once";
}

TEST(XmlLocalizationHelper, LineAndColumnOfAnOffset) {
    struct Case {
        const char* text;
        std::ptrdiff_t offset;
        int line, column;
    };
    // Offsets are in bytes from 0, lines and columns in characters from 1. In the accented case
    // the x at byte 5 follows two characters, so it is in column 3. A carriage return with line
    // feed makes one line break, and a tab takes one column. Offsets outside the text are pulled
    // to its ends: 99 gives the column just after "ab", and -5 gives the start.
    const Case cases[] = {
        {"abc", 0, 1, 1},           {"abc", 2, 1, 3},
        {"ab\ncd", 3, 2, 1},        {"ab\r\ncd", 5, 2, 2},
        {"\xC3\xA9\xE6\x97\xA5x", 5, 1, 3}, // two characters of two and three bytes
        {"\xEF\xBB\xBF" "ab", 4, 1, 2}, // the byte-order mark takes no column
        {"a\tb", 2, 1, 3},          {"ab", 99, 1, 3}, {"ab", -5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlLocalizationHelper::LineAndColumn(c.text, c.offset), std::make_pair(c.line, c.column));
    }
}

TEST_F(LocalizationDictionaryTest, LanguageRows) {
    Engine::Scene scene;
    auto* row = scene.CreateObject("LangItem");
    // The label and the tick are children of the row, and their object names are all that ties
    // them to LangItem here.
    auto* text = scene.CreateObject("LangText", row)->AddComponent<Engine::Text>();
    auto* check = scene.CreateObject("ImgCheck", row)->AddComponent<Engine::Image>();
    auto* item = row->AddComponent<LangItem>();
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // a of "ais" is one.
    localization.AddRawString("French", "Fran\xC3\xA7" "ais");
    int fired = 0;
    events.Subscribe(LangItemEvent::EventId(), [&](void*, const Framework::GameEventArgs&) { ++fired; });

    item->SetData("English"); // the current language: ticked
    EXPECT_TRUE(check->gameObject()->activeSelf());
    // No string is stored under the key English, so the row shows the language name itself.
    EXPECT_EQ(text->text, "English");
    item->OnMark();
    events.Update();
    EXPECT_EQ(fired, 0) << "tapping the ticked language does nothing";

    item->SetData("French");
    EXPECT_FALSE(check->gameObject()->activeSelf());
    EXPECT_EQ(text->text, "Fran\xC3\xA7" "ais");
    // The tap itself changes the current language and the tick, and it raises the event that the
    // handler above counts.
    item->OnMark();
    events.Update();
    EXPECT_TRUE(check->gameObject()->activeSelf());
    EXPECT_EQ(localization.CurrentLanguage(), Language::French);
    EXPECT_EQ(fired, 1);
}

TEST_F(LocalizationDictionaryTest, SwitchingLanguageForgetsOldKeysAndLoadsTheNewDictionary) {
    auto dictionary = [](const char* language, const char* hello, const char* bye) {
        // The quote just before the closing bracket of each raw literal belongs to the XML
        // attribute.
        return std::string(R"(<Dictionaries><Dictionary Language=")") + language + R"("><String Key="Hello" Value=")" +
               hello + R"("/><String Key="Bye" Value=")" + bye + R"("/></Dictionary></Dictionaries>)";
    };
    // Neither language of this switch is Chinese; this file serves as the list of keys to forget.
    files->Add("Assets/Game/Localization/ChineseSimplified/Dictionaries/Default.xml",
               dictionary("ChineseSimplified", "Ni hao", "Zai jian"));
    files->Add("Assets/Game/Localization/French/Dictionaries/Default.xml", dictionary("French", "Bonjour", "Au revoir"));
    ASSERT_TRUE(localization.ParseData(dictionary("English", "Hello", "Goodbye")));

    int relabelled = 0;
    std::vector<CommonEventType> common;
    events.Subscribe(CommonEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
        common.push_back(static_cast<const CommonEvent&>(e).EventType);
    });
    std::vector<std::string> infos;
    Framework::Log::SetSink([&](Framework::LogLevel level, std::string_view text) {
        if (level == Framework::LogLevel::Info) infos.emplace_back(text);
    });
    LanguageSwitch languageSwitch([&] { ++relabelled; });
    // The new language is set before Start, which then exchanges the strings, saves the choice and
    // reports the change.
    localization.SetLanguage(Language::French);
    languageSwitch.Start();
    Frames(4);

    // The English Hello has to be gone by now, or the French one would have been refused as a
    // duplicate key.
    EXPECT_EQ(localization.GetString("Hello"), "Bonjour");
    EXPECT_EQ(localization.GetString("Bye"), "Au revoir");
    EXPECT_EQ(setting.GetString("Setting.Language"), "French");
    EXPECT_EQ(relabelled, 1);
    EXPECT_EQ(common, std::vector<CommonEventType>{CommonEventType::ChangeLanguage});
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Load dictionary 'Default' OK."), infos.end());
}

TEST_F(LocalizationDictionaryTest, ForgetKeysReadsEveryChildOfTheRoot) {
    for (const char* key : {"A", "B", "Loose", "Kept"}) localization.AddRawString(key, key);
    // The Language attributes play no part here, so A and B both go although neither dictionary is
    // in the current language. Kept is named only by an element that is not a String and survives.
    // The count of 1 means that Loose has to go too, though the document names it only as an
    // element under the root.
    EXPECT_TRUE(LanguageSwitch::ForgetKeys(localization, R"(<Dictionaries>
        <Dictionary Language="Any"><String Key="A" Value=""/><Other Key="Kept"/></Dictionary>
        <Dictionary Language="Other"><String Key="B" Value=""/></Dictionary>
        <Loose/></Dictionaries>)"));
    EXPECT_EQ(localization.DictionaryCount(), 1u);
    EXPECT_TRUE(localization.HasRawString("Kept"));
    // Broken XML returns false and leaves the stored strings as they were.
    EXPECT_FALSE(LanguageSwitch::ForgetKeys(localization, "<broken"));
    EXPECT_TRUE(localization.HasRawString("Kept"));
}

std::string ReadAsset(const std::string& path) {
    // The file is read in binary, so the parser gets its bytes unchanged. One that cannot be
    // opened gives an empty string, which is why the caller checks the key list before using it.
    std::ifstream in(std::string(TOVARO_ASSET_ROOT) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LocalizationDictionaryTest, EveryShippedLanguageReplacesTheOtherCleanly) {
    const std::string keyList = ReadAsset("Assets/Game/Localization/ChineseSimplified/Dictionaries/Default.xml");
    ASSERT_FALSE(keyList.empty());
    ASSERT_TRUE(localization.ParseData(ReadAsset("Assets/Game/Localization/English/Dictionaries/Default.xml")));
    const std::size_t count = localization.DictionaryCount();
    EXPECT_GT(count, 0u);
    // English is loaded before the loop and again in its last round, so the strings go once round
    // through each listed language and end in the one that the last check expects.
    for (Language language : {Language::ChineseSimplified, Language::ChineseTraditional, Language::French,
                              Language::German, Language::Japanese, Language::PortugueseBrazil, Language::English}) {
        const std::string name = Framework::LanguageName(language);
        ASSERT_TRUE(LanguageSwitch::ForgetKeys(localization, keyList)) << name;
        // A key that the previous language has but the key list lacks would stay behind here. That
        // is how an extra key in one file is found one round later.
        EXPECT_EQ(localization.DictionaryCount(), 0u) << name << ": keys the key list does not name";
        localization.SetLanguage(language);
        EXPECT_TRUE(localization.ParseData(ReadAsset("Assets/Game/Localization/" + name + "/Dictionaries/Default.xml"))) << name;
        // Compares the number of strings with English, so a file with a string too few or too many
        // fails under its own name.
        EXPECT_EQ(localization.DictionaryCount(), count) << name;
    }
    EXPECT_EQ(localization.GetString("English"), "English");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

} // namespace
} // namespace Tovaro
