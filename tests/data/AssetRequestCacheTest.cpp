/*
 * Checks that requests for one asset path merge into a single load while each caller still gets
 * its own answer. Requests go through the cache to a ResourceComponent over an in-memory file
 * system, and loads finish when Frame() runs the resource update. Callbacks append "who:text" to a
 * shared log, so one comparison covers who was answered, in which order and with what.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AssetRequestCache.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro {
namespace {

using namespace Framework;

// Text assets stand in for templates: the merging does not depend on the asset kind.
struct CacheFixture : ::testing::Test {
    // Declaration order matters: resource is built from files and events, and cache reaches
    // resource through a lambda, so each is declared after what it uses and destroyed before it.
    std::shared_ptr<MemoryAssetFileSystem> files = std::make_shared<MemoryAssetFileSystem>();
    EventComponent events;
    ResourceComponent resource{files, &events};
    AssetRequestCache<std::string> cache{AssetKind::Text, [this] { return &resource; }};
    std::vector<std::string> log;

    // who is captured by value because the callback usually runs after Record's argument is gone.
    // A null asset is logged as "none" instead of being dereferenced.
    AssetRequestCache<std::string>::Success Record(std::string who) {
        return [this, who](std::shared_ptr<const std::string> s) { log.push_back(who + ":" + (s ? *s : "none")); };
    }
    void Frame() {
        resource.BeginFrame();
        resource.Update();
    }
};

TEST_F(CacheFixture, RequestsWhileLoadingShareOneLoadAndAreAnsweredInOrder) {
    files->Add("Assets/Game/Entities/Item/Plate.tresol", "plate");
    const std::string path = "Assets/Game/Entities/Item/Plate.tresol";
    cache.Load(path, 90, Record("a"));
    cache.Load(path, 90, Record("b"));
    cache.Load(path, 90, Record("c"));
    EXPECT_EQ(resource.LoadingCount(), 1u);
    EXPECT_TRUE(log.empty()); // never answered inside the first call
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:plate", "b:plate", "c:plate"}));
    ASSERT_NE(cache.Cached(path), nullptr);

    log.clear();
    cache.Load(path, 90, Record("d")); // cached: answered inside the call
    EXPECT_EQ(log, (std::vector<std::string>{"d:plate"}));
    EXPECT_EQ(resource.LoadingCount(), 0u);
}

TEST_F(CacheFixture, RequestWithoutSuccessCallbackStillStartsTheLoad) {
    files->Add("x.tresol", "x");
    cache.Load("x.tresol", 90, nullptr);
    // The second request joins the load that the callback-less one started, so the count stays at
    // one.
    cache.Load("x.tresol", 90, Record("later"));
    EXPECT_EQ(resource.LoadingCount(), 1u);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"later:x"}));
}

TEST_F(CacheFixture, FailedLoadAnswersEachFailureOnceAndALaterRequestRetries) {
    std::vector<std::string> failures;
    auto failed = [&](const std::string& error) { failures.push_back(error); };
    cache.Load("missing.tresol", 90, Record("a"), failed);
    cache.Load("missing.tresol", 90, Record("b"), failed);
    cache.Load("missing.tresol", 90, Record("c")); // no failure callback
    Frame();
    EXPECT_TRUE(log.empty());
    // Three requests but two entries: the third passed no failure callback, and its failure goes
    // unreported without upsetting the others.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_FALSE(failures[0].empty());
    EXPECT_FALSE(cache.IsLoading("missing.tresol"));

    files->Add("missing.tresol", "now here");
    cache.Load("missing.tresol", 90, Record("d"), failed);
    EXPECT_EQ(resource.LoadingCount(), 1u);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"d:now here"}));
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(CacheFixture, CallbackMayRequestThePathAgain) {
    files->Add("y.tresol", "y");
    // The outer callback logs nothing itself; it re-enters the cache while its own answer is being
    // delivered. One frame is enough for the inner answer.
    cache.Load("y.tresol", 90, [&](std::shared_ptr<const std::string>) { cache.Load("y.tresol", 90, Record("inner")); });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"inner:y"}));
}

TEST_F(CacheFixture, ClearDropsAnswersOfLoadsUnderWay) {
    files->Add("z.tresol", "z");
    cache.Load("z.tresol", 90, Record("old"));
    // The load has started but not finished here. After the frame its result has neither reached
    // the callback nor entered the cache.
    cache.Clear();
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cache.Cached("z.tresol"), nullptr);
}

} // namespace
} // namespace Tovaro
