/*
 * Feeds tab-separated lines to the data row classes and checks which column ends up in which
 * property, how lists, big numbers and quoted cells are read, and what a bad cell reports. Line()
 * builds the text and Parse() turns it into a row, failing the test with the parser's own message
 * if the line is refused. Columns count from 0 at the empty leading cell, so the Id is column 1,
 * in the test names as in the error texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DRAcheive.h"
#include "data/DRBurger.h"
#include "data/DRCustomer.h"
#include "data/DRParts.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRUIForm.h"

namespace Tovaro {
namespace {

// Joins cells with tabs; cell 0 is the empty leading column of every data line.
std::string Line(std::vector<std::string> cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The tab goes before every cell but the first, so {"", "3", "2"} becomes "\t3\t2", with
        // no tab at the end.
        if (i) line += '\t';
        line += cells[i];
    }
    return line;
}

template <typename Row>
Row Parse(const std::string& line) {
    Row row;
    std::string error;
    // A non-fatal check, since ASSERT cannot be used in a function that returns a value. After a
    // refused line the row is still returned, and the caller's own checks go on to run against it.
    EXPECT_TRUE(row.ParseDataRow(line, error)) << error;
    return row;
}

TEST(DataRowTest, SceneStoresBackgroundFromColumnSixBeforeTheImages) {
    // Nearly every cell has a value of its own, so two swapped columns show up as a mismatch. The
    // price has 21 digits, more than a 64-bit integer can hold, which proves it is not narrowed on
    // the way.
    auto row = Parse<DRScene>(Line({"", "3", "2", "123456789012345678901", "plate", "flag", "12", "Scene_3",
                                    "4", "5,10,20", "6", "2", "99", "card", "#FFAA00", "#FFFFFF"}));
    EXPECT_EQ(row.Id(), 3);
    EXPECT_EQ(row.Level(), 2);
    EXPECT_EQ(row.Price(), BigInteger(std::string("123456789012345678901")));
    EXPECT_EQ(row.PlateImage(), "plate");
    EXPECT_EQ(row.FlagImage(), "flag");
    EXPECT_EQ(row.BackgroundId(), 12);
    EXPECT_EQ(row.Name(), "Scene_3");
    EXPECT_EQ(row.DiamondUnlockLevel(), 4);
    // This cell looks like a list but is kept as the raw text, unlike the list cells of DRBurger.
    EXPECT_EQ(row.DiamondUnlockCost(), "5,10,20");
    EXPECT_EQ(row.AdUnlockLevel(), 6);
    EXPECT_EQ(row.AdUnlockTimes(), 2);
    EXPECT_EQ(row.BurgerDiamondReward(), 99);
    EXPECT_EQ(row.BackgroundImage(), "card");
    EXPECT_EQ(row.ShadingColor(), "#FFAA00");
    EXPECT_EQ(row.LabelColor(), "#FFFFFF");
}

TEST(DataRowTest, CustomerReadsBurgerCountFromColumnFiveAndVipSpeedFromSix) {
    // Columns 5 and 6 hold "4" and "1.25": if they were read the other way round, "1.25" would
    // fail as an int. Id and EntityId are both 31 here, so this row cannot tell those two apart.
    auto row = Parse<DRCustomer>(Line({"", "31", "TRUE", "img", "2.5", "4", "1.25", "31", "Eat", "GetPt", "1", "7"}));
    EXPECT_TRUE(row.IsVip());
    EXPECT_EQ(row.ImagePath(), "img");
    EXPECT_FLOAT_EQ(row.MakingTime(), 2.5f);
    EXPECT_EQ(row.BurgerCount(), 4);
    EXPECT_FLOAT_EQ(row.VipSpeed(), 1.25f);
    EXPECT_EQ(row.EntityId(), 31);
    EXPECT_EQ(row.EatAnimation(), "Eat");
    EXPECT_EQ(row.GetPtAnimation(), "GetPt");
    EXPECT_EQ(row.ShowFlag(), 1);
    EXPECT_EQ(row.AchieveNum(), 7);
}

TEST(DataRowTest, DescriptionColumnIsSkippedAndBoolsReadInAnyCase) {
    // The description in column 2 contains a comma on purpose: only tabs separate cells, so it
    // does not shift the columns after it.
    auto sound = Parse<DRSound>(Line({"", "5", "button tap, do not use", "ButtonTap", "64", "fAlSe", "0.8", "0", "30"}));
    EXPECT_EQ(sound.Id(), 5);
    EXPECT_EQ(sound.AssetName(), "ButtonTap");
    EXPECT_EQ(sound.Priority(), 64);
    EXPECT_FALSE(sound.Loop());
    EXPECT_FLOAT_EQ(sound.Volume(), 0.8f);
    EXPECT_FLOAT_EQ(sound.SpatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(sound.MaxDistance(), 30.0f);

    auto form = Parse<DRUIForm>(Line({"", "\"1\"", "main hud", "\"GameForm\"", "Default", "True"}));
    EXPECT_EQ(form.Id(), 1); // quotes around a cell are trimmed
    EXPECT_EQ(form.AssetName(), "GameForm");
    EXPECT_EQ(form.UIGroupName(), "Default");
    EXPECT_TRUE(form.PauseCoveredUIForm());
}

TEST(DataRowTest, BurgerListCells) {
    // Columns 7 and 10 hold the same text "1,10,25", but the first is parsed into ints and the
    // second stays a string. Column 8 mixes "3" and "2.5", so whole numbers are accepted in a
    // float list.
    auto row = Parse<DRBurger>(Line({"", "1", "1", "1", "Burger_1", "100,10101,101", "50", "1,10,25", "3,2.5,2",
                                     "0", "1,10,25", "10", "2", "5,6,7", "20", "1.15", "1"}));
    EXPECT_EQ(row.MaterailIds(), (std::vector<int>{100, 10101, 101}));
    EXPECT_EQ(row.TimeRelLevel(), (std::vector<int>{1, 10, 25}));
    EXPECT_EQ(row.MakingTime(), (std::vector<float>{3.0f, 2.5f, 2.0f}));
    EXPECT_EQ(row.IsAdvBurger(), 0);
    EXPECT_EQ(row.LevelPhase(), "1,10,25");
    EXPECT_EQ(row.RevenueBase(), BigInteger(std::string("10")));
    EXPECT_EQ(row.AddValue(), "5,6,7");
    EXPECT_FLOAT_EQ(row.FeePower(), 1.15f);
    EXPECT_EQ(row.FeeCalculate(), 1);
}

TEST(DataRowTest, AchievementListsAndEnableFlag) {
    struct Case { std::string enable; bool expected; };
    // "2" is the telling case: it is a valid int, yet it does not enable the row, so the flag is
    // not a test for non-zero.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
        auto row = Parse<DRAcheive>(Line({"", "101", "1", "1", "1,2,3", "a,b,c", "Des", "Icon", "Done",
                                          "10,100,99999999999999999999", "0", "2", "5,10,20", c.enable}));
        EXPECT_EQ(row.isEnable(), c.expected) << c.enable;
        EXPECT_EQ(row.TrophyIcons(), (std::vector<std::string>{"a", "b", "c"}));
        // Stops the test here if the size is wrong, because the next line indexes element 2. That
        // target has 20 digits and is beyond the 64-bit range.
        ASSERT_EQ(row.AchievementTargets().size(), 3u);
        EXPECT_EQ(row.AchievementTargets()[2], BigInteger(std::string("99999999999999999999")));
        EXPECT_EQ(row.AchievementRewardCounts().size(), 3u);
    }
}

TEST(DataRowTest, PartsImageCellGivesASecondImageOnlyForExactlyTwoElements) {
    struct Case { std::string cell, image, second; };
    // Three elements give the first image and no second, the same as one element; the extra names
    // are not an error.
    for (const Case& c : {Case{"a", "a", ""}, Case{"a,b", "a", "b"}, Case{"a,b,c", "a", ""}}) {
        auto row = Parse<DRParts>(Line({"", "1", "1", "0", "1", c.cell, "happy"}));
        EXPECT_EQ(row.Image(), c.image) << c.cell;
        EXPECT_EQ(row.SecondImage(), c.second) << c.cell;
        EXPECT_EQ(row.ChangedImage(), "happy");
    }
}

TEST(DataRowTest, MalformedCellFailsNamingItsColumn) {
    using Parser = std::function<bool(const std::string&, std::string&)>;
    // Wraps a row factory in one function type so that different row classes fit in the same case
    // table. A new row is made for each line, so nothing carries over from one case to the next.
    auto parser = [](auto make) -> Parser {
        return [make](const std::string& line, std::string& error) {
            auto row = make();
            return row->ParseDataRow(line, error);
        };
    };
    const Parser scene = parser([] { return std::make_unique<DRScene>(); });
    const Parser sound = parser([] { return std::make_unique<DRSound>(); });
    const Parser burger = parser([] { return std::make_unique<DRBurger>(); });
    // parse points at the local parsers above, which therefore have to outlive the table.
    struct Case { const Parser* parse; std::string line; std::string expected; };
    // The line that stops after column 6 is reported at column 7, the first one absent. For a list
    // the message quotes the whole cell and then the offending element. 4000000000 is all digits
    // but exceeds the int maximum of 2147483647.
    const std::vector<Case> cases = {
        {&scene, Line({"", "x", "2", "1", "p", "f", "12", "n", "1", "1", "1", "1", "1", "b", "c", "l"}), "column 1 (Id): 'x' is not an int"},
        {&scene, Line({"", "1", "2", "-5", "p", "f", "12", "n", "1", "1", "1", "1", "1", "b", "c", "l"}), "column 3 (Price): '-5' is not a big number"},
        {&scene, Line({"", "1", "2", "5", "p", "f", "12"}), "column 7 (Name): missing"},
        {&sound, Line({"", "1", "d", "a", "64", "yes", "1", "0", "1"}), "column 5 (Loop): 'yes' is not a bool"},
        {&sound, Line({"", "1", "d", "a", "64", "true", "0,5", "0", "1"}), "column 6 (Volume): '0,5' is not a float"},
        {&burger, Line({"", "1", "1", "1", "B", "100,x,101", "50", "1", "3", "0", "1", "10", "2", "5", "20", "1.1", "1"}),
         "column 5 (MaterailIds): '100,x,101' is not an int list ('x')"},
        {&burger, Line({"", "1", "1", "1", "B", "100", "50", "1", "3", "0", "1", "10", "2", "5", "20", "1.1", "4000000000"}),
         "column 16 (FeeCalculate): '4000000000' is not an int"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE((*c.parse)(c.line, error)) << c.line;
        // Searches for the expected text as a part of the error, so the parser may put other words
        // around it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "error: " << error << "\nexpected: " << c.expected;
    }
}

} // namespace
} // namespace Tovaro
