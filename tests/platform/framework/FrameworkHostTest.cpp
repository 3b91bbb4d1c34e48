/*
 * Runs the assembled host on a real engine loop and checks component lookup, frame rate, game
 * speed and a typical loading procedure. That procedure subscribes on entering, requests a config
 * with itself as user data, waits for the success event and then changes state. The load, its
 * event and the state change are spread over two frames, so the tests step the loop one frame at a
 * time.
 */
#include "platform/framework/FrameworkHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "platform/framework/FrameworkEvents.h"

namespace Tovaro::Framework {
namespace {

TEST(FrameworkHost, GivesEveryComponentKindAndDrivesGameSpeed) {
    Testing::HostFixture f;
    auto& host = *f.host;
    EXPECT_EQ(host.Get<EventComponent>(), &host.Event());
    EXPECT_EQ(host.Get<ProcedureComponent>(), &host.Procedure());
    EXPECT_EQ(host.Get<SoundComponent>(), &host.Sound());
    EXPECT_NE(host.Get<WebRequestComponent>(), nullptr);
    // A type that is not a component gives null instead of failing to compile, so callers of Get
    // have to check the result.
    EXPECT_EQ(host.Get<int>(), nullptr);
    EXPECT_TRUE(host.Sound().HasSoundGroup("UISound"));

    host.Base().SetFrameRate(30);
    EXPECT_EQ(f.loop.TargetFrameRate(), 30);
    host.Base().SetGameSpeed(2);
    // Pausing sets the time scale to 0 but remembers the speed of 2, which ResumeGame then
    // restores.
    host.Base().PauseGame();
    EXPECT_EQ(f.scene.time().TimeScale(), 0.0f);
    host.Base().ResumeGame();
    EXPECT_EQ(f.scene.time().TimeScale(), 2.0f);
    host.Base().ResetNormalGameSpeed();
    EXPECT_TRUE(host.Base().IsNormalGameSpeed());
    EXPECT_EQ(f.scene.time().TimeScale(), 1.0f);
}

// A start-up style procedure: loads in OnEnter, counts its success events, moves on.
class LoadingProcedure;
class NextProcedure : public ProcedureBase {};

std::vector<std::string> g_Log;

class LoadingProcedure : public ProcedureBase {
public:
    explicit LoadingProcedure(FrameworkHost& host) : m_Host(host) {}
    void OnEnter(ProcedureOwner&) override {
        m_Token = m_Host.Event().Subscribe(LoadConfigSuccessEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
            auto& s = static_cast<const LoadConfigSuccessEventArgs&>(e);
            // The event reaches every subscriber of this id, whoever asked for the load. Comparing
            // the user data with this object ignores configs that others requested.
            if (!s.UserData.Is(this)) return;
            g_Log.push_back("loaded " + s.ConfigName + " in frame " + std::to_string(m_Frame));
            m_Loaded = true;
        });
        m_Host.Config().LoadConfig("DefaultConfig", "Assets/Game/Configs/DefaultConfig.txt", 100, this);
    }
    void OnUpdate(ProcedureOwner& owner, float, float) override {
        ++m_Frame;
        if (!m_Loaded) return;
        // Stored before the state change, since the owner's data is how a value is handed from one
        // procedure to the next.
        owner.SetInt("NextSceneId", m_Host.Config().GetInt("Scene.Main"));
        ChangeState<NextProcedure>(owner);
    }
    // The handler captures this procedure, so it must not stay subscribed once the procedure is
    // left.
    void OnLeave(ProcedureOwner&, bool) override { m_Host.Event().Unsubscribe(LoadConfigSuccessEventArgs::EventId(), m_Token); }

private:
    FrameworkHost& m_Host;
    EventToken m_Token = 0;
    bool m_Loaded = false;
    int m_Frame = 0;
};

TEST(FrameworkHost, ProceduresLoadThroughTheLoopAndMoveOnWhenTheirEventArrives) {
    g_Log.clear();
    Testing::HostFixture f;
    f.files->Add("Assets/Game/Configs/DefaultConfig.txt", "\tScene.Main\t1\n");
    auto& procedures = f.host->Procedure();
    procedures.AddProcedure<LoadingProcedure>(*f.host);
    procedures.AddProcedure<NextProcedure>();
    procedures.SetEntranceProcedure<LoadingProcedure>();
    ASSERT_TRUE(procedures.Start());
    f.Frames(); // the load completes here, its event is queued
    EXPECT_TRUE(procedures.IsIn<LoadingProcedure>());
    f.Frames(); // the event is delivered, then the procedure moves on
    EXPECT_TRUE(procedures.IsIn<NextProcedure>());
    // The first frame raises m_Frame to 1 and completes the load. In the second frame the event
    // arrives before OnUpdate, so the log still says 1, and that same OnUpdate then changes the
    // state.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"loaded DefaultConfig in frame 1"}));
    EXPECT_EQ(procedures.Owner().GetInt("NextSceneId"), 1);
    EXPECT_EQ(f.host->Event().Count(LoadConfigSuccessEventArgs::EventId()), 0);
}

} // namespace
} // namespace Tovaro::Framework
