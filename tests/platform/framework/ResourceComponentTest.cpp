/*
 * Tests asynchronous loading: requests wait for a later frame, higher priorities go first,
 * failures carry the path, and decoded assets are cached. A frame consists of BeginFrame followed
 * by Update, and a request becomes due only after the next BeginFrame. Callbacks run inside
 * Update, whereas framework events need a separate update of the event component.
 */
#include "platform/framework/ResourceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"

namespace Tovaro::Framework {
namespace {

// Stands in for the engine loop with one complete frame per Step. It holds only a reference, so a
// temporary works as well as a kept object.
struct Frames {
    ResourceComponent& resource;
    void Step() {
        resource.BeginFrame();
        resource.Update();
    }
};

TEST(ResourceComponent, CompletesInALaterFrameHigherPriorityFirst) {
    auto files = std::make_shared<MemoryAssetFileSystem>();
    files->Add("Assets/Game/A.txt", "a");
    files->Add("Assets/Game/B.txt", "b");
    files->Add("Assets/Game/C.txt", "c");
    ResourceComponent resource(files);
    std::vector<std::string> order;
    auto record = [&](const std::string& tag) {
        LoadAssetCallbacks cb;
        // The tag is captured by value because the lambda outlives this call to record, while
        // order is a local of the test and may be captured by reference.
        cb.success = [&order, tag](const std::string&, const Asset& asset, float, const UserData&) {
            order.push_back(tag + "=" + asset.Text());
        };
        return cb;
    };
    resource.LoadAsset("Assets/Game/A.txt", AssetKind::Text, 0, record("low"));
    resource.LoadAsset("Assets/Game/B.txt", AssetKind::Text, 100, record("high"));
    resource.LoadAsset("Assets/Game/C.txt", AssetKind::Text, 50, record("mid"));
    // Without a BeginFrame in between, this Update still belongs to the frame of the requests, so
    // nothing may complete yet.
    resource.Update(); // same frame as the requests
    EXPECT_TRUE(order.empty());
    // One priority band per frame.
    Frames{resource}.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"high=b"}));
    Frames{resource}.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"high=b", "mid=c"}));
    Frames{resource}.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"high=b", "mid=c", "low=a"}));
}

TEST(ResourceComponent, AStreamOfUrgentLoadsDoesNotStarveALowOne) {
    auto files = std::make_shared<MemoryAssetFileSystem>();
    files->Add("Assets/Game/Low.txt", "low");
    files->Add("Assets/Game/High.txt", "high");
    ResourceComponent resource(files);
    bool lowDone = false;
    LoadAssetCallbacks low;
    low.success = [&](const std::string&, const Asset&, float, const UserData&) { lowDone = true; };
    resource.LoadAsset("Assets/Game/Low.txt", AssetKind::Text, 0, std::move(low));
    int frames = 0;
    // The limit of 20 keeps the test from looping forever if the low request is starved.
    while (!lowDone && frames < 20) {
        // A fresh request of priority 100 arrives before each frame, so plain priority order would
        // never reach the low one. Its callbacks are left empty, which the component has to
        // accept.
        resource.LoadAsset("Assets/Game/High.txt", AssetKind::Text, 100, LoadAssetCallbacks{});
        Frames{resource}.Step();
        ++frames;
    }
    EXPECT_TRUE(lowDone);
    // Waiting must raise the standing of the low request quickly enough to be served within five
    // frames.
    EXPECT_LE(frames, 5);
}

TEST(ResourceComponent, RequestsFromACallbackWaitForTheNextFrame) {
    auto files = std::make_shared<MemoryAssetFileSystem>();
    files->Add("x.txt", "x");
    ResourceComponent resource(files);
    int done = 0;
    LoadAssetCallbacks inner;
    inner.success = [&](const std::string&, const Asset&, float, const UserData&) { ++done; };
    LoadAssetCallbacks outer;
    outer.success = [&](const std::string&, const Asset&, float, const UserData&) {
        ++done;
        // This runs while Update is still working through its requests. If the new one joined the
        // same pass, done would be 2 after the first Step, and a callback that keeps requesting
        // could hold up the frame.
        resource.LoadAsset("x.txt", AssetKind::Text, 0, inner);
    };
    resource.LoadAsset("x.txt", AssetKind::Text, 0, outer);
    Frames frames{resource};
    frames.Step();
    EXPECT_EQ(done, 1);
    frames.Step();
    EXPECT_EQ(done, 2);
}

TEST(ResourceComponent, FailuresNameThePathAndCarryTheUserData) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // The file system is empty, and a plain missing file, a path that climbs out of the root and
    // an absolute path are all expected to report NotExist with the path as it was requested.
    for (const Case& c : std::vector<Case>{{"Assets/Game/Missing.txt", "Assets/Game/Missing.txt"},
                                           {"../etc/passwd", "../etc/passwd"},
                                           {"/abs/path.txt", "/abs/path.txt"}}) {
        auto files = std::make_shared<MemoryAssetFileSystem>();
        ResourceComponent resource(files);
        std::string message;
        int owner = 0;
        bool mine = false;
        LoadAssetCallbacks cb;
        cb.failure = [&](const std::string&, LoadResourceStatus status, const std::string& error, const UserData& ud) {
            message = error;
            // The address of a local acts as the requester's identity, the same way components
            // pass this as user data to recognise their own loads.
            mine = ud.Is(&owner);
            EXPECT_EQ(status, LoadResourceStatus::NotExist);
        };
        resource.LoadAsset(c.path, AssetKind::Text, 0, cb, &owner);
        Frames{resource}.Step();
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_TRUE(mine);
    }
}

TEST(ResourceComponent, DirectoryFileSystemReadsUnderItsRootOnly) {
    // The root comes from a build definition naming the source directory, so CMakeLists.txt is a
    // file that can be relied on to exist there.
    DirectoryAssetFileSystem files(TOVARO_SOURCE_DIR);
    std::string error;
    EXPECT_TRUE(files.Read("CMakeLists.txt", error).has_value());
    EXPECT_FALSE(files.Read("../etc/passwd", error).has_value());
    EXPECT_FALSE(files.Read("NoSuchFile.txt", error).has_value());
    EXPECT_NE(error.find("NoSuchFile.txt"), std::string::npos);
}

TEST(ResourceComponent, BadContentIsAFailureAndGoodDecodedAssetsAreCached) {
    auto files = std::make_shared<MemoryAssetFileSystem>();
    files->Add("good.tresol", "{}");
    files->Add("bad.tresol", "not json");
    ResourceComponent resource(files);
    int decodes = 0;
    // A decoder reports failure by returning false and filling error. On success it fills out,
    // which shares ownership of the decoded value.
    resource.SetDecoder(AssetKind::Template, [&](const std::string& path, std::string&& bytes, Asset& out, std::string& error) {
        ++decodes;
        if (bytes != "{}") {
            error = "line 1: expected '{'";
            return false;
        }
        out = Asset::Of<std::string>(AssetKind::Template, path, std::make_shared<const std::string>(bytes));
        return true;
    });
    std::vector<std::string> results;
    LoadAssetCallbacks cb;
    cb.success = [&](const std::string& name, const Asset&, float, const UserData&) { results.push_back("ok " + name); };
    cb.failure = [&](const std::string&, LoadResourceStatus status, const std::string& error, const UserData&) {
        EXPECT_EQ(status, LoadResourceStatus::AssetError);
        results.push_back(error);
    };
    resource.LoadAsset("good.tresol", AssetKind::Template, 0, cb);
    resource.LoadAsset("bad.tresol", AssetKind::Template, 0, cb);
    Frames frames{resource};
    frames.Step();
    // Requested only after the first load has finished, so the decoded asset is already in the
    // cache. The callback still waits for the next frame.
    resource.LoadAsset("good.tresol", AssetKind::Template, 0, cb);
    frames.Step();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], "ok good.tresol");
    // The decoder's message holds only the line and the problem, so the path in the result must
    // have been added by the resource component.
    EXPECT_NE(results[1].find("bad.tresol"), std::string::npos);
    EXPECT_NE(results[1].find("line 1"), std::string::npos);
    EXPECT_EQ(results[2], "ok good.tresol");
    // Three requests lead to two decodes, one for the good file and one for the bad one.
    EXPECT_EQ(decodes, 2) << "the second load of good.tresol came from the cache";
}

TEST(ResourceComponent, InitResourcesAnswersInALaterFrameWithAnEvent) {
    EventComponent events;
    ResourceComponent resource(std::make_shared<MemoryAssetFileSystem>(), &events);
    bool callback = false, event = false;
    events.Subscribe(ResourceInitCompleteEventArgs::EventId(), [&](void*, const GameEventArgs&) { event = true; });
    resource.InitResources([&] { callback = true; });
    // Initialisation follows the same rule as a load: an Update in the frame of the call does not
    // answer it yet.
    resource.Update();
    EXPECT_FALSE(callback);
    Frames{resource}.Step();
    // The callback has already run inside Step, but the event was only queued there and needs this
    // update to reach its handler.
    events.Update();
    EXPECT_TRUE(callback);
    EXPECT_TRUE(event);
}

} // namespace
} // namespace Tovaro::Framework
