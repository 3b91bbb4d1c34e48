/*
 * Checks tween playback frame by frame against known positions, scales, alphas and colours. The
 * fixture puts one object in a scene and its helper adds tweens to it; a test then starts a tween,
 * advances the loop by a number of frames and reads the object's state back. A 0.5 s delay is over
 * after 15 frames, so one frame is 1/30 s and the frame counts stand for seconds. The object's own
 * state matters at play time, because a tween takes its missing end point from it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"

using namespace Tovaro::Engine;

namespace {

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    const Ease all[] = {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                        Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack,
                        Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InBounce, Ease::OutBounce,
                        Ease::InOutBounce, Ease::InExpo, Ease::OutExpo};
    for (Ease e : all) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << static_cast<int>(e);
    }
    struct Mid { Ease e; float t, v; };
    // Expected values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125; OutBounce at 0.5 lies in its second arc, 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625.
    const Mid mids[] = {{Ease::Linear, 0.25f, 0.25f}, {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},
                        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
                        {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f}};
    for (const auto& m : mids) EXPECT_NEAR(Evaluate(m.e, m.t), m.v, 1e-5) << static_cast<int>(m.e);
    // Back curves leave the range 0 to 1 between their ends, so clamping the result would break
    // these two checks.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "pulls back first";
}

class TweenTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the loop binds to the scene and the object is
    // created by it, so the scene has to come first.
    Scene scene;
    GameLoop loop{scene};
    SceneObject* obj = scene.CreateObject("Chief");
    TweenAnimation* Add(const char* id, TweenType type, float duration) {
        auto* t = obj->AddComponent<TweenAnimation>();
        t->id = id;
        t->type = type;
        t->duration = duration;
        // Linear keeps progress proportional to time, so the expected values can be worked out
        // from the frame count.
        t->ease = Ease::Linear;
        return t;
    }
};

TEST_F(TweenTest, PlaysToTheEndWithCallbacksOnce) {
    auto* t = Add("Chief_In", TweenType::LocalMove, 1.0f);
    t->endValueV3 = {3, 0, 0};
    t->delay = 0.5f;
    int started = 0, completed = 0, once = 0;
    t->onStart.AddListener([&] { ++started; });
    t->onComplete.AddListener([&] { ++completed; });
    t->OnNextComplete([&] { ++once; });
    // The return value counts the tweens that matched the id, so an unknown id gives 0 instead of
    // an error.
    EXPECT_EQ(Tweens::PlayById(obj, "Chief_In"), 1);
    EXPECT_EQ(Tweens::PlayById(obj, "Other"), 0);
    loop.StepFrames(15); // the delay
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(obj->transform().localPosition().x, 0, 1e-4);
    // 15 of the 30 frames of the move have run: 3 * 0.5 = 1.5.
    loop.StepFrames(15);
    EXPECT_NEAR(obj->transform().localPosition().x, 1.5f, 1e-3);
    // Only 15 frames were left, so the 5 extra ones show that the value stops at the end and the
    // callbacks do not repeat.
    loop.StepFrames(20);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(t->IsComplete());

    // Restart runs it again from the captured start; the one-shot callback is gone.
    Tweens::RestartById(obj, "Chief_In");
    // The position is back at 0 before a frame has run; the delay then applies again, 15 + 30 = 45
    // of the next 60 frames.
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 0);
    loop.StepFrames(60);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(started, 2);
    Tweens::RewindById(obj, "Chief_In");
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 0);
}

TEST_F(TweenTest, YoyoLoopsEndOnStartAndInfiniteNeverCompletes) {
    auto* t = Add("Pulse", TweenType::Scale, 0.5f);
    t->endValueV3 = {2, 2, 1};
    t->loops = 2;
    t->loopType = LoopType::Yoyo;
    int completed = 0;
    t->onComplete.AddListener([&] { ++completed; });
    t->DOPlay();
    // One pass lasts 0.5 s, or 15 frames, so the scale has reached its peak of 2 and the second
    // pass starts from there.
    loop.StepFrames(15); // half of the way back
    EXPECT_NEAR(obj->transform().localScale().x, 2, 1e-3);
    // The second pass needs 15 frames and ends on the start value 1. Completion is reported once
    // for the whole run, not once per pass.
    loop.StepFrames(30);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
    EXPECT_EQ(completed, 1);

    auto* spin = Add("Spin", TweenType::LocalRotate, 1.0f);
    spin->endValueV3 = {0, 0, 360};
    spin->loops = -1;
    spin->DOPlay();
    // 300 frames are ten full turns of 1 s; with loops at -1 the tween still plays until it is
    // killed.
    loop.StepFrames(300);
    EXPECT_TRUE(spin->IsPlaying());
    Tweens::KillById(obj, "Spin");
    EXPECT_FALSE(spin->IsPlaying());
}

TEST_F(TweenTest, FadeUsesCanvasGroupAndCanIgnorePause) {
    auto* group = obj->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* t = Add("Shadow_In", TweenType::Fade, 0.3f);
    t->endValueFloat = 1;
    t->ignoreTimeScale = true;
    scene.time().SetTimeScale(0);
    t->DOPlay();
    // 9 frames are 0.3 s of unscaled time, enough to finish the fade although the time scale is 0.
    loop.StepFrames(9);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(t->IsComplete());

    auto* sr = obj->AddComponent<SpriteRenderer>();
    auto* c = Add("Tint", TweenType::Color, 1.0f);
    c->endValueColor = {1, 0, 0, 1};
    // Colour goes to the first graphic-like component; the sprite renderer here.
    c->DOPlay();
    loop.StepFrames(30);
    EXPECT_FLOAT_EQ(sr->color.g, 1) << "paused game time holds scaled tweens";
    scene.time().SetTimeScale(1);
    // Held time is not made up later: the tint needs its full 30 frames from here to bring green
    // from 1 to 0.
    loop.StepFrames(30);
    EXPECT_NEAR(sr->color.g, 0, 1e-5);
}

TEST_F(TweenTest, PauseAndFromTween) {
    auto* t = Add("Frame_In", TweenType::LocalMove, 1.0f);
    t->endValueV3 = {0, -5, 0};
    t->isFrom = true;
    // Must come before DOPlay: a from-tween ends at the position it finds when played, here y = 1,
    // and starts at its end value.
    obj->transform().SetLocalPosition({0, 1, 0});
    t->DOPlay();
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, -5) << "a from-tween jumps to its from value";
    loop.StepFrames(15);
    t->DOPause();
    float y = obj->transform().localPosition().y;
    loop.StepFrames(10);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, y);
    // Playing after a pause resumes instead of starting over; 15 frames remain of the way to 1.
    t->DOPlay();
    loop.StepFrames(30);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 1);
}

TEST_F(TweenTest, ACloneStartsIdle) {
    auto* t = Add("Burger_Make", TweenType::Scale, 1.0f);
    t->endValueV3 = {2, 2, 2};
    t->DOPlay();
    loop.StepFrames(10);
    // Copied in mid-play: settings such as the duration carry over, the playing state does not.
    SceneObject* copy = Instantiate(*obj);
    auto* ct = Tweens::First(copy, "Burger_Make");
    ASSERT_NE(ct, nullptr);
    EXPECT_FALSE(ct->IsPlaying());
    EXPECT_EQ(ct->duration, 1.0f);
}

TEST_F(TweenTest, CodeTweenRemovesItselfWhenDone) {
    bool done = false;
    // The returned component is used just to attach the listener, since it takes itself off the
    // object on completion.
    Tweens::Start(obj, TweenType::Move, {4, 4, 0}, 0.5f, Ease::InQuad)->onComplete.AddListener([&] { done = true; });
    loop.StepFrames(16);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj->transform().position(), (Vector3{4, 4, 0}));
    EXPECT_EQ(obj->GetComponent<TweenAnimation>(), nullptr);
    // Lookup already misses the finished tween; one more frame passes before the component list
    // itself is checked to be empty.
    loop.StepFrames(1);
    EXPECT_TRUE(obj->components().empty());
}

} // namespace
