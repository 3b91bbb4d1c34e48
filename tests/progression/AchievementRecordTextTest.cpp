// Stored achievement records are outside input once a save is edited or damaged.
#include <gtest/gtest.h>

#include "progression/AchievementInstance.h"

namespace Tovaro {

TEST(AchievementRecordText, NumbersBeyondTheFieldsAreRefusedNotWrapped) {
    for (const char* text : {R"({"id":18446744073709551615,"level":0,"val":"0"})",
                             R"({"id":1,"level":18446744073709551615,"val":"0"})",
                             R"({"id":2147483648,"level":0,"val":"0"})"}) {
        EXPECT_FALSE(Achievement::FromJson(text).has_value()) << text;
    }
    const auto ok = Achievement::FromJson(R"({"id":2147483647,"level":3,"val":"12"})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->id, 2147483647);
}

} // namespace Tovaro
