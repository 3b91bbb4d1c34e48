// The shipped dictionaries: one per language, all with the same keys and the same placeholders,
// and holding every key the code and the data tables look up. Read with pugixml directly so
// these checks stand on their own, apart from the game's own dictionary parser.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Each name serves three ways: as the folder under Localization, as the Language attribute that
// Load expects in that file, and as the suffix of the generated test name. gtest allows only
// letters, digits and underscores in such a suffix, so a name like "pt-BR" could not be added as
// it stands. English has to stay in the list, because the tests look it up with at(), which throws
// for an absent key.
const std::vector<std::string> kLanguages = {"English", "ChineseSimplified", "ChineseTraditional",
                                             "French",  "German",            "Japanese",
                                             "PortugueseBrazil"};

std::filesystem::path DictionaryPath(const std::string& language) {
    return std::filesystem::path(TOVARO_ASSET_ROOT) / "Assets/Game/Localization" / language /
           "Dictionaries/Default.xml";
}

struct Dictionary {
    std::map<std::string, std::string> values;  // key -> value as written
    // Collected instead of asserted on the spot, so one run reports as many faults of a file as
    // possible. The early returns in Load leave values empty as well.
    std::vector<std::string> problems;
};

// Reads a dictionary the way the game does (root "Dictionaries", "Dictionary" children with a
// "Language", "String" entries), noting everything that would make the game skip or stop.
Dictionary Load(const std::string& language) {
    Dictionary result;
    pugi::xml_document doc;
    const auto path = DictionaryPath(language);
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    // The result converts to false both for a file that cannot be opened and for malformed XML;
    // description() tells the two apart in the message.
    if (!parsed) {
        result.problems.push_back(path.string() + ": " + parsed.description());
        return result;
    }
    const pugi::xml_node root = doc.child("Dictionaries");
    if (!root) {
        result.problems.push_back("no root \"Dictionaries\"");
        return result;
    }
    int matching = 0;
    // Every root child counts: a language switch forgets the name of any child that is not a
    // "Dictionary", comments included.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (std::string(child.name()) != "Dictionary") {
            result.problems.push_back(std::string("root child that is not a Dictionary: '") +
                                      child.name() + "'");
            continue;
        }
        // pugixml returns an empty string for an absent attribute, so a Dictionary without
        // Language also lands here, reported with an empty name.
        if (language != child.attribute("Language").value()) {
            result.problems.push_back(std::string("Dictionary of another language: ") +
                                      child.attribute("Language").value());
            continue;
        }
        ++matching;
        for (pugi::xml_node entry : child.children()) {
            if (std::string(entry.name()) != "String") {
                result.problems.push_back(std::string("entry that is not a String: ") + entry.name());
                continue;
            }
            const pugi::xml_attribute key = entry.attribute("Key");
            const pugi::xml_attribute value = entry.attribute("Value");
            // An empty Value passes this check, since only the absence of the attribute counts
            // here; MatchesEnglishKeysAndPlaceholders reports empty texts. An empty Key is refused
            // at once.
            if (!key || !value || std::string(key.value()).empty()) {
                result.problems.push_back("String without Key or Value");
                continue;
            }
            // emplace leaves the existing entry alone when the key repeats, so the first text is
            // the one later compared with English and the repeat shows up only as a problem.
            if (!result.values.emplace(key.value(), value.value()).second)
                result.problems.push_back(std::string("duplicate key ") + key.value());
        }
    }
    // Both zero and two or more matches are problems. Entries of several matching Dictionaries go
    // into the same map, so keys they share are reported as duplicates too.
    if (matching != 1)
        result.problems.push_back("expected one Dictionary for the language, found " +
                                  std::to_string(matching));
    return result;
}

// Loads all languages on the first call and hands the same read-only map to every test after that.
// Load makes no assertions, so a broken file fails the tests that look at it and not whichever
// test happened to run first.
const std::map<std::string, Dictionary>& All() {
    static const std::map<std::string, Dictionary> all = [] {
        std::map<std::string, Dictionary> loaded;
        for (const auto& language : kLanguages) loaded.emplace(language, Load(language));
        return loaded;
    }();
    return all;
}

// Returns a multiset so that a translation may reorder placeholders but not drop or repeat one.
// "{[A]} of {[B]}, {[A]}" yields {[A]} twice and {[B]} once, which equals any text with the same
// three in another order. The pattern admits no brackets or braces between the delimiters, so a
// match cannot run from one placeholder into the next.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\[[^\[\]{}]*\]\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// key<TAB>text lines; '#' starts a comment.
std::vector<std::string> KeysOf(const std::filesystem::path& path) {
    std::vector<std::string> keys;
    // A file that cannot be opened simply gives no lines, and so an empty result; the caller has
    // to check for that.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the '\n', so a file with CRLF line ends would otherwise leave '\r'
        // on the end of a key that has no tab after it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Without a tab, find gives npos and substr takes the whole line, so a bare key is
        // accepted. Spaces before the tab are cut, and a line that begins with a tab has no key
        // and is dropped.
        std::string key = line.substr(0, line.find('\t'));
        while (!key.empty() && key.back() == ' ') key.pop_back();
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

class DictionaryTest : public ::testing::TestWithParam<std::string> {};

// The second check is needed because a Dictionary element with no entries records no problem.
TEST_P(DictionaryTest, ParsesWithoutProblems) {
    const Dictionary& dictionary = All().at(GetParam());
    EXPECT_TRUE(dictionary.problems.empty()) << ::testing::PrintToString(dictionary.problems);
    EXPECT_FALSE(dictionary.values.empty());
}

// Compares in both directions: the first loop finds keys the language lacks, the second finds keys
// English lacks. Run for English itself, it still catches empty texts.
TEST_P(DictionaryTest, MatchesEnglishKeysAndPlaceholders) {
    const auto& english = All().at("English").values;
    const auto& values = All().at(GetParam()).values;
    for (const auto& [key, text] : english) {
        const auto found = values.find(key);
        if (found == values.end()) {
            ADD_FAILURE() << "missing key " << key;
            // ADD_FAILURE does not leave the test, so the loop must skip on before found, now the
            // end iterator, is dereferenced.
            continue;
        }
        EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << "key " << key;
        EXPECT_FALSE(found->second.empty()) << "empty text for " << key;
    }
    for (const auto& [key, text] : values)
        EXPECT_TRUE(english.count(key)) << "key not in English: " << key;
}

TEST_P(DictionaryTest, BackslashesOnlyBreakLines) {
    // The game unescapes texts; any backslash other than "\n" would be dropped on screen.
    for (const auto& [key, text] : All().at(GetParam()).values) {
        // Stepping by 2 skips the escaped character, so a doubled backslash is judged as one pair
        // and not as two escapes. The size test comes first to guard a backslash that ends the
        // text.
        for (std::size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i + 2))
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == 'n') << "key " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DictionaryTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param; });

// Looking in English alone is enough, because MatchesEnglishKeysAndPlaceholders holds the other
// languages to the same keys.
TEST(DictionaryKeys, HoldEveryKeyTheGameLooksUp) {
    const auto& english = All().at("English").values;
    const struct {
        const char* list;
        std::filesystem::path path;
    } lists[] = {
        {"code", std::filesystem::path(TOVARO_SOURCE_DIR) / "tools/dicts/keys.txt"},
        {"tables", std::filesystem::path(TOVARO_SOURCE_DIR) / "tools/content/table_keys.txt"},
    };
    for (const auto& list : lists) {
        const auto keys = KeysOf(list.path);
        // Without this check an unreadable or empty list would pass, as the loop below would have
        // nothing to test.
        EXPECT_FALSE(keys.empty()) << "no keys read from " << list.path;
        for (const auto& key : keys)
            EXPECT_TRUE(english.count(key)) << list.list << " key missing: " << key;
    }
}

}  // namespace
