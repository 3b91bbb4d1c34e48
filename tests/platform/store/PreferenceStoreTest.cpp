// Behaviour every preference store shares, run against both implementations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/store/InMemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "StoreTestSupport.h"

namespace Tovaro::Framework {
namespace {

using Testing::ScratchDirectory;

struct InMemoryMaker {
    std::unique_ptr<IPreferenceStore> Make() { return std::make_unique<InMemoryPreferenceStore>(); }
};

// The directory belongs to the maker, so each test gets a database of its own that lasts as long
// as the maker does.
struct SqliteMaker {
    ScratchDirectory dir;
    std::unique_ptr<IPreferenceStore> Make() { return SqlitePreferenceStore::OpenInDirectory(dir.Path()); }
};

template <typename Maker>
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must stay declared before the store: members are built in this order and destroyed in
    // reverse, so the database is closed before SqliteMaker's directory is deleted.
    Maker maker;
    std::unique_ptr<IPreferenceStore> store = maker.Make();
};

using Makers = ::testing::Types<InMemoryMaker, SqliteMaker>;
// Runs each typed test below once per maker. The tests reach the fixture through this-> because
// its base class depends on the template parameter.
TYPED_TEST_SUITE(PreferenceStoreTest, Makers);

TYPED_TEST(PreferenceStoreTest, TypedValuesRoundTrip) {
    IPreferenceStore& s = *this->store;
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : ints) {
        ASSERT_TRUE(s.SetInt("i", v));
        EXPECT_EQ(s.FindInt("i"), v);
    }
    // Each value overwrites the one before under the same key, so the loop tests replacement as
    // well as storage.
    const float floats[] = {0.0f, -0.0f, 0.1f, -3.4e38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        ASSERT_TRUE(s.SetFloat("f", v));
        ASSERT_TRUE(s.FindFloat("f").has_value());
        // -0.0f == 0.0f is true, so the comparison below would not notice a lost sign; signbit
        // does.
        EXPECT_EQ(std::signbit(*s.FindFloat("f")), std::signbit(v));
        EXPECT_EQ(*s.FindFloat("f"), v);
    }
    // NaN is unequal to itself and needs its own check. SQLite turns a NaN bound as a double into
    // NULL, so a store must take care not to lose it or report it as absent.
    ASSERT_TRUE(s.SetFloat("f", std::nanf("")));
    ASSERT_TRUE(s.FindFloat("f").has_value());
    EXPECT_TRUE(std::isnan(*s.FindFloat("f")));

    // The digits must stay text, since a conversion to a number would drop most of them. The
    // string with the inner NUL is given its length of 10; without it, construction would stop
    // after "nul".
    const std::string texts[] = {"", "12345678901234567890123456789", "Grüße, 汉堡 🍔",
                                 std::string("nul\0inside", 10), std::string(100000, 'x')};
    for (const std::string& v : texts) {
        ASSERT_TRUE(s.SetString("t", v));
        EXPECT_EQ(s.FindString("t"), v);
    }
}

// The Find methods report absence as nullopt, while the Get methods replace it with the caller's
// default. An empty string is a stored value, not absence, so GetString returns it instead of
// "none".
TYPED_TEST(PreferenceStoreTest, AbsentKeysAndDefaults) {
    IPreferenceStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.FindInt("missing"), std::nullopt);
    EXPECT_EQ(s.FindString("missing"), std::nullopt);
    EXPECT_EQ(s.GetInt("missing", -7), -7);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("missing", "none"), "none");
    ASSERT_TRUE(s.SetString("empty", ""));
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "none"), "");
}

// Writing another type replaces the old value rather than standing beside it. Reads don't convert:
// the text "5" is not found as an int, though HasKey sees the key whatever its type.
TYPED_TEST(PreferenceStoreTest, AKeyHoldsOneTypeAtATime) {
    IPreferenceStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("k", 5));
    EXPECT_EQ(s.FindString("k"), std::nullopt);
    EXPECT_EQ(s.FindFloat("k"), std::nullopt);
    ASSERT_TRUE(s.SetString("k", "5"));
    EXPECT_EQ(s.FindInt("k"), std::nullopt);
    EXPECT_EQ(s.FindString("k"), "5");
    EXPECT_TRUE(s.HasKey("k"));
}

TYPED_TEST(PreferenceStoreTest, KeysAreStoredLiterally) {
    IPreferenceStore& s = *this->store;
    // Keys that could be confused stand together: two that differ only in case, and "a\0b" next to
    // "a". Quotes, SQL fragments and placeholders must be taken as plain characters.
    const std::string keys[] = {
        "",
        "CoinCount",
        "coincount",
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "x' OR '1'='1",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "%s %n {0} ?1 :name @x $y",
        std::string("a\0b", 3),
        "a",
        "Level_\n1\t",
        "汉堡",
    };
    // All keys are written before any is read, so two that collapse into one show up. If "a\0b"
    // (index 9) were cut at its NUL, "a" (index 10) would overwrite it and the check for 9 would
    // find 10.
    for (std::size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(s.SetInt(keys[i], static_cast<int>(i)));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(s.HasKey(keys[i])) << i;
        EXPECT_EQ(s.FindInt(keys[i]), static_cast<int>(i)) << i;
    }
    // Neither text was stored as a key, though both occur inside the SQL fragments above.
    EXPECT_FALSE(s.HasKey("1"));
    EXPECT_FALSE(s.HasKey("prefs"));
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    IPreferenceStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("a", 1));
    ASSERT_TRUE(s.SetInt("a'", 2));
    EXPECT_TRUE(s.DeleteKey("a"));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.FindInt("a'"), 2);
    // Deleting an absent key counts as success, since the key is gone afterwards either way.
    EXPECT_TRUE(s.DeleteKey("never there"));
}

} // namespace
} // namespace Tovaro::Framework
