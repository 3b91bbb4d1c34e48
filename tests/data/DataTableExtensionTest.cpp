/*
 * Checks the cell parsers beneath the data rows: splitting a line or a list, reading single
 * values, and reading comma-separated structures such as colors and vectors. The single-value
 * parsers return success and write through a reference, while the structured ones return a result
 * that is tested before use. Refused input matters as much as accepted input here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTableExtension.h"

namespace Tovaro {
namespace {

using namespace DataTableExtension;

TEST(DataTableExtensionTest, SplitKeepsEmptyColumnZeroAndTrimsQuotes) {
    // The trailing '\r' is removed before the last cell is taken, so that cell is empty and not
    // "\r". Quotes are trimmed as a run: three on each side of C vanish like the single pair
    // around B.
    const auto cols = SplitDataRow("\tA\t\"B\"\t\"\"\"C\"\"\"\t\r");
    EXPECT_EQ(cols, (std::vector<std::string_view>{"", "A", "B", "C", ""}));
    // An empty cell gives one empty element, not an empty list.
    EXPECT_EQ(SplitList(""), (std::vector<std::string_view>{""}));
    EXPECT_EQ(SplitList("a,,b"), (std::vector<std::string_view>{"a", "", "b"}));
}

TEST(DataTableExtensionTest, IntCells) {
    struct Case { const char* text; bool ok; int value; };
    // 2147483648 is one past the int maximum and has to fail instead of wrapping. Spaces around a
    // number are allowed, spaces inside it are not.
    for (const Case& c : {Case{"12", true, 12}, Case{" -3 ", true, -3}, Case{"+7", true, 7},
                          Case{"2147483647", true, 2147483647}, Case{"2147483648", false, 0},
                          Case{"1.5", false, 0}, Case{"", false, 0}, Case{"abc", false, 0}, Case{"1 2", false, 0}}) {
        int v = 0;
        EXPECT_EQ(TryParseInt(c.text, v), c.ok) << c.text;
        // The output is compared only on success; what a failed parse leaves in v is not fixed by
        // this test.
        if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
    }
}

TEST(DataTableExtensionTest, FloatCellsUseADotWhateverTheLocale) {
    struct Case { const char* text; bool ok; float value; };
    // "nan", "inf" and "0x10" are forms that strtof would accept, so they guard against falling
    // back on it.
    for (const Case& c : {Case{"1.5", true, 1.5f}, Case{"-0.25", true, -0.25f}, Case{"3", true, 3.0f},
                          Case{"1e2", true, 100.0f}, Case{"1,5", false, 0}, Case{"nan", false, 0},
                          Case{"inf", false, 0}, Case{"", false, 0}, Case{"0x10", false, 0}}) {
        float v = 0;
        EXPECT_EQ(TryParseFloat(c.text, v), c.ok) << c.text;
        if (c.ok) { EXPECT_FLOAT_EQ(v, c.value) << c.text; }
    }
}

TEST(DataTableExtensionTest, BoolAndBigCells) {
    for (const char* t : {"True", "TRUE", "true", " tRuE "}) {
        bool v = false;
        EXPECT_TRUE(TryParseBool(t, v) && v) << t;
    }
    for (const char* t : {"False", "FALSE", "false"}) {
        // Starts at the opposite value, so a parser that reported success without writing would be
        // caught.
        bool v = true;
        EXPECT_TRUE(TryParseBool(t, v) && !v) << t;
    }
    for (const char* t : {"1", "0", "yes", ""}) {
        bool v = false;
        EXPECT_FALSE(TryParseBool(t, v)) << t;
    }
    BigInteger big;
    EXPECT_TRUE(TryParseBig("123456789012345678901234567890", big));
    EXPECT_EQ(big, BigInteger(std::string("123456789012345678901234567890")));
    // Only plain digits count: a sign, an exponent, a decimal point or an empty cell is refused.
    for (const char* t : {"-1", "1e5", "", "12a", "1.0"}) EXPECT_FALSE(TryParseBig(t, big)) << t;
}

TEST(DataTableExtensionTest, StructuredParsers) {
    EXPECT_EQ(ParseColor32("255,128,0,10"), (Color32{255, 128, 0, 10}));
    EXPECT_FALSE(ParseColor32("256,0,0,0"));
    EXPECT_EQ(ParseColor("1,0.5,0,1"), (Engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(ParseRect("1,2,3,4"), (Engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(ParseVector2("1.5,-2"), (Engine::Vector2{1.5f, -2}));
    EXPECT_EQ(ParseVector3("1,2,3"), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(ParseVector4("1,2,3,4"), (Vector4{1, 2, 3, 4}));
    const auto q = ParseQuaternion("0,0,0.7071,0.7071");
    // Fatal, because the next line dereferences q.
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(q->z, 0.7071f);
    // The number of components has to match; absent ones are not filled with zero.
    EXPECT_FALSE(ParseVector3("1,2"));
    EXPECT_FALSE(ParseVector2("a,b"));
}

} // namespace
} // namespace Tovaro
