/*
 * Checks the type-erased value that travels with requests. Is compares the address held, which
 * lets a requester recognise its own answer, while Ptr and Value return the content only when the
 * type asked for fits the stored one.
 */
#include "platform/framework/UserData.h"

#include <gtest/gtest.h>

#include <string>

namespace Tovaro::Framework {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {
    int value = 7;
};

TEST(UserData, TellsRequestersTheirOwnAnswersAndGivesValuesBack) {
    Derived owner;
    auto shared = std::make_shared<Derived>();
    UserData none;
    UserData raw(&owner);
    UserData constRaw(static_cast<const Derived*>(&owner));
    UserData fromShared(shared);
    UserData text(std::string("Default"));
    UserData number(42);

    EXPECT_FALSE(none.HasValue());
    EXPECT_FALSE(none.Is(&owner));
    EXPECT_TRUE(raw.Is(&owner));
    EXPECT_TRUE(constRaw.Is(&owner));
    EXPECT_FALSE(raw.Is(shared.get()));
    EXPECT_TRUE(fromShared.Is(shared.get()));
    EXPECT_FALSE(text.Is(&owner));

    EXPECT_EQ(raw.Ptr<Derived>(), &owner);
    EXPECT_EQ(raw.Ptr<const Derived>(), &owner);
    EXPECT_EQ(fromShared.Ptr<Derived>()->value, 7);
    // Derived converts to Base in plain C++, but the lookup does not follow inheritance.
    EXPECT_EQ(raw.Ptr<Base>(), nullptr) << "only the stored type";
    EXPECT_EQ(*text.Value<std::string>(), "Default");
    EXPECT_EQ(*number.Value<int>(), 42);
    EXPECT_EQ(number.Value<std::string>(), nullptr);

    UserData copy = fromShared;
    EXPECT_TRUE(copy.Is(shared.get()));
    // The three owners are shared itself, fromShared and copy, so UserData shares ownership
    // instead of cloning the object.
    EXPECT_EQ(shared.use_count(), 3);
}

} // namespace
} // namespace Tovaro::Framework
