// Template text from outside that once crashed the loader instead of being refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Template.h"

using namespace Tovaro::Engine;

// Both numbers follow JSON grammar but exceed the range of a double, about 1.8e308. They are
// refused while the text is parsed, before a field is looked at.
TEST(TemplateHostileText, OutOfRangeNumbersAreATemplateError) {
    for (const char* text : {R"({"name": "A", "position": [9e999, 0, 0]})", R"({"layer": -1e400})"}) {
        SCOPED_TRACE(text);
        try {
            ObjectTemplate::LoadText(text, "Assets/Game/Entities/A.tresol");
            FAIL() << "accepted";
        } catch (const TemplateError& e) {
            // A match at position 0 means the message starts with this text; the parser's own
            // detail may follow.
            EXPECT_EQ(std::string(e.what()).rfind("Assets/Game/Entities/A.tresol: not valid JSON", 0), 0u) << e.what();
        }
    }
}

// Numbers JSON allows but the fields can not hold: refused by name, never wrapped or cast blindly.
TEST(TemplateHostileText, NumbersBeyondTheFieldAreRefused) {
    // 1e300 is no integer in this form, so it gets a different message from the two whole numbers.
    // Those are 2^64 - 1 and one below the smallest 32-bit int. The last two fit a double but
    // exceed a float's limit of about 3.4e38.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 1e300}]})", "sortingOrder: expected an integer"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 18446744073709551615}]})",
         "sortingOrder: integer out of range"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": -2147483649}]})", "sortingOrder: integer out of range"},
        {R"({"position": [1e300, 0, 0]})", "position: number out of range"},
        {R"({"components": [{"type": "Camera", "orthographicSize": -1e39}]})", "orthographicSize: number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ObjectTemplate::LoadText(c.json, "A.tresol");
            // FAIL returns from the test, so later cases are not tried once one is accepted.
            FAIL() << "accepted";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
