/*
 * Loads tab-separated rows into typed tables and checks lookup, order and error reports. A small
 * row class parses its own cells; the table component feeds it lines and announces the outcome
 * through events, which the fixture turns into short strings. A test starts a load, runs two
 * frames so that load and event both get through, then compares those strings and the table. A
 * load either replaces nothing or succeeds as a whole.
 */
#include "platform/framework/DataTableComponent.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {
namespace {

// Columns: 0 unused, 1 id, 2 name, 3 price.
class DRFood : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    int Price() const { return m_Price; }

    // Returns false and fills error on the first bad cell. Fields parsed before that keep their
    // new values, so a row that failed must be discarded.
    bool ParseDataRow(std::string_view line, std::string& error) override {
        // The cells are views into line and own no text, so the name is copied into a string
        // below.
        std::vector<std::string_view> cells;
        std::size_t start = 0;
        // Empty cells are kept, so positions stay fixed: "\t3\tBurger\t10" gives "", "3",
        // "Burger", "10". The last cell has no tab behind it and ends the loop.
        while (true) {
            auto tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // Extra columns are accepted and ignored; just too few are an error.
        if (cells.size() < 4) {
            error = "expected 4 columns, found " + std::to_string(cells.size());
            return false;
        }
        if (!Int(cells[1], m_Id)) {
            error = "column 1 (Id): '" + std::string(cells[1]) + "' is not an int";
            return false;
        }
        m_Name = std::string(cells[2]);
        if (!Int(cells[3], m_Price)) {
            error = "column 3 (Price): '" + std::string(cells[3]) + "' is not an int";
            return false;
        }
        return true;
    }

private:
    static bool Int(std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole cell has to be consumed: "1.5" parses as 1 and stops at the dot, so it is
        // refused. Empty text and numbers out of range fail through ec.
        return ec == std::errc() && p == s.data() + s.size();
    }
    int m_Id = 0;
    std::string m_Name;
    int m_Price = 0;
};

struct Fixture : ::testing::Test {
    // Later members take references or pointers to earlier ones, so the declaration order matters.
    std::shared_ptr<MemoryAssetFileSystem> files = std::make_shared<MemoryAssetFileSystem>();
    EventComponent events;
    ResourceComponent resource{files, &events};
    DataTableComponent tables{resource, events};
    std::vector<std::string> results;
    // Just the address is used, as a tag to show that the user data comes back unchanged with the
    // event.
    int owner = 0;

    Fixture() {
        events.Subscribe(LoadDataTableSuccessEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
            // The cast relies on the subscription: this handler is registered under the id of that
            // event type.
            auto& s = static_cast<const LoadDataTableSuccessEventArgs&>(e);
            results.push_back("ok " + s.DataTableName + (s.UserData.Is(&owner) ? " mine" : ""));
        });
        events.Subscribe(LoadDataTableFailureEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
            auto& f = static_cast<const LoadDataTableFailureEventArgs&>(e);
            results.push_back("fail " + f.DataTableName + ": " + f.ErrorMessage + (f.UserData.Is(&owner) ? " mine" : ""));
        });
    }
    // Events are updated before resources, so an event queued by a finishing load waits for the
    // next call. That is why the tests run Frame twice.
    void Frame() {
        resource.BeginFrame();
        events.Update();
        resource.Update();
    }
};

TEST_F(Fixture, LoadsRowsInFileOrderSkippingCommentsAndBlankLines) {
    // The first row ends in "\r\n", and its price parses only if the "\r" is removed first. The
    // line holding nothing but tabs counts as blank, and the last row needs no line break.
    files->Add("Assets/Game/DataTables/Food.txt",
               "# Id\tName\tPrice\n"
               "\t3\tBurger\t10\r\n"
               "\n"
               "\t1\tFries\t4\n"
               "\t\t\n"
               "\t2\tCola\t3");
    tables.LoadDataTable<DRFood>("Food", "Assets/Game/DataTables/Food.txt", 100, &owner);
    Frame();
    Frame();
    ASSERT_EQ(results, (std::vector<std::string>{"ok Food mine"}));
    auto* table = tables.GetDataTable<DRFood>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(tables.HasDataTable<DRFood>());
    EXPECT_EQ(table->Count(), 3u);
    EXPECT_EQ(table->GetDataRow(1)->Name(), "Fries");
    EXPECT_EQ(table->GetDataRow(99), nullptr);
    std::vector<int> ids;
    for (auto* row : table->GetAllDataRows()) ids.push_back(row->Id());
    // File order, not id order.
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
    // The first match in file order wins: Fries at 4 comes before Cola at 3, though both cost less
    // than 5.
    EXPECT_EQ(table->GetDataRow([](const DRFood& r) { return r.Price() < 5; })->Name(), "Fries");
    EXPECT_EQ(table->GetDataRows([](const DRFood& r) { return r.Price() < 5; }).size(), 2u);
}

TEST_F(Fixture, ABadRowFailsTheWholeLoadNamingFileLineAndColumn) {
    // Created and filled beforehand, so each failing load below has old content that it could
    // damage.
    auto* table = &tables.CreateDataTable<DRFood>();
    std::string error;
    ASSERT_TRUE(tables.ParseData(*table, "\t1\tFries\t4\n", "old.txt", error));

    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"\t3\tBurger\t10\n#c\n\t4\tShake\t1.5\n", {"Assets/Game/DataTables/Food.txt", "line 3", "column 3 (Price)", "'1.5'"}},
             {"\t3\tBurger\t10\n\t3\tAgain\t1\n", {"line 2", "duplicate row id 3"}},
             {"\tx\tBurger\t10\n", {"line 1", "column 1 (Id)"}},
         }) {
        results.clear();
        files->Add("Assets/Game/DataTables/Food.txt", c.text);
        tables.LoadDataTable<DRFood>("Food", "Assets/Game/DataTables/Food.txt", 100, &owner);
        Frame();
        Frame();
        ASSERT_EQ(results.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(results[0].rfind("fail Food: ", 0), 0u) << results[0];
        for (auto& part : c.expected) EXPECT_NE(results[0].find(part), std::string::npos) << results[0] << " lacks " << part;
        EXPECT_NE(results[0].find(" mine"), std::string::npos);
        // Nothing half-read: the table keeps what it had.
        EXPECT_EQ(table->Count(), 1u);
        EXPECT_EQ(table->GetDataRow(1)->Name(), "Fries");
    }
}

TEST_F(Fixture, AMissingTableFileFailsWithItsPath) {
    // No user data is passed here, and the missing file shows up as a failure event after the
    // frames have run.
    tables.LoadDataTable<DRFood>("Food", "Assets/Game/DataTables/Nope.txt", 100);
    Frame();
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].find("Assets/Game/DataTables/Nope.txt"), std::string::npos) << results[0];
}

TEST_F(Fixture, RowTypesByName) {
    tables.RegisterRowType<DRFood>("Food");
    files->Add("f.txt", "\t1\tFries\t4\n");
    // An unregistered row type is refused at once through the return value; the results below hold
    // no entry for it.
    EXPECT_FALSE(tables.LoadDataTable("Drink", "Drink", "f.txt", 0));
    EXPECT_TRUE(tables.LoadDataTable("Food", "Food", "f.txt", 0));
    Frame();
    Frame();
    EXPECT_EQ(results, (std::vector<std::string>{"ok Food"}));
    // A table loaded by row type name is the same one that is found by its C++ type.
    EXPECT_EQ(tables.GetDataTable<DRFood>()->Count(), 1u);
}

} // namespace
} // namespace Tovaro::Framework
