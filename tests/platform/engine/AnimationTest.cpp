/*
 * Plays keyframed clips on an object built from template text and checks the poses, events and end
 * callbacks they produce. The fixture instantiates the object into a scene, and the tests then
 * move time by stepping the game loop in frames of 1/30 s. Clip time is that frame time multiplied
 * by the clip's speed, which is how the frame counts below are chosen. The last test needs no
 * scene, because a bad clip is refused while the template loads.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animation.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"

using namespace Tovaro::Engine;

namespace {

// Track paths are relative to the object holding the Animation. A track without a path, as in
// Make, drives that object itself, so Make moves the root while Idle and Wave act on Body.
const char* kChef = R"({"name": "Chief", "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}]}],
 "components": [{"type": "Animation", "defaultClip": "Idle", "clips": [
   {"name": "Idle", "length": 1, "wrapMode": "Loop",
    "tracks": [{"path": "Body", "property": "sprite", "keys": [{"time": 0, "value": "Chef/idle_1"}, {"time": 0.5, "value": "Chef/idle_2"}]}]},
   {"name": "Make", "length": 0.5, "wrapMode": "Once", "speed": 2,
    "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}],
    "events": [{"time": 0.25, "name": "Chop"}]},
   {"name": "Wave", "length": 0.5, "tracks": [{"path": "Body", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.4, "value": true}]}]}
 ]}]})";

class AnimationTest : public ::testing::Test {
protected:
    // Declaration order matters: members initialise from top to bottom, so the scene must exist
    // before the loop that refers to it, and the object before the component looked up on it.
    Scene scene;
    GameLoop loop{scene};
    SceneObject* chef = ObjectTemplate::LoadText(kChef, "Chief.tresol")->Instantiate(scene);
    Animation* anim = chef->GetComponent<Animation>();
};

TEST_F(AnimationTest, DefaultClipLoopsAndSwitchesSprites) {
    loop.StepFrames(1);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    auto* body = chef->Find("Body")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(body->sprite.reference(), "Chef/idle_1");
    // Fifteen frames are 0.5 s, enough to reach the second key. Fifteen more complete the 1 s
    // length, and the clip wraps to its first key.
    loop.StepFrames(15);
    EXPECT_EQ(body->sprite.reference(), "Chef/idle_2");
    loop.StepFrames(15);
    EXPECT_EQ(body->sprite.reference(), "Chef/idle_1") << "looped";
    EXPECT_TRUE(anim->IsPlaying("Idle"));
}

TEST_F(AnimationTest, QueuedClipStartsWhenCurrentEnds) {
    std::vector<std::string> events, ends;
    anim->onEvent = [&](const std::string& e) { events.push_back(e); };
    anim->onClipEnd = [&](const std::string& c) { ends.push_back(c); };
    ASSERT_TRUE(anim->Play("Make"));
    EXPECT_TRUE(anim->PlayQueued("Wave"));
    EXPECT_FALSE(anim->PlayQueued("Missing"));
    loop.StepFrames(4); // speed 2: 0.27 s of clip time
    EXPECT_EQ(events, std::vector<std::string>{"Chop"});
    EXPECT_TRUE(anim->IsPlaying("Make"));
    // Eight frames at speed 2 overshoot the 0.5 s length, yet the last key is still applied in
    // full, so x is exactly 1. The queued clip takes over in the same frame, and its key at time 0
    // already hides Body.
    loop.StepFrames(4); // past the end (0.53 s)
    EXPECT_FLOAT_EQ(chef->transform().localPosition().x, 1);
    EXPECT_TRUE(anim->IsPlaying("Wave"));
    EXPECT_EQ(ends, std::vector<std::string>{"Make"});
    EXPECT_FALSE(chef->Find("Body")->activeSelf());
    // 20 frames are 0.67 s, past Wave's 0.5 s length. Wave names no wrapMode and still stops, so
    // playing once is the default.
    loop.StepFrames(20);
    EXPECT_TRUE(chef->Find("Body")->activeSelf());
    EXPECT_FALSE(anim->isPlaying()) << "a Once clip stops at its end";
    EXPECT_EQ(ends, (std::vector<std::string>{"Make", "Wave"}));
}

TEST_F(AnimationTest, StopAndSpeed) {
    anim->Play("Make");
    // Replaces the authored speed of 2. 15 frames x 1/30 s x 0.5 = 0.25 s, halfway between the
    // keys at 0 and 0.5 s, hence x = 0.5.
    anim->SetSpeed("Make", 0.5f);
    loop.StepFrames(15); // 0.25 s of clip time
    EXPECT_NEAR(chef->transform().localPosition().x, 0.5f, 1e-3);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    // Stopping leaves the pose where it was; it neither rewinds nor runs on to the end.
    loop.StepFrames(15);
    EXPECT_NEAR(chef->transform().localPosition().x, 0.5f, 1e-3);
    EXPECT_FALSE(anim->Play("Nope"));
    anim->SetAllSpeeds(2.5f);
    EXPECT_FLOAT_EQ(anim->clips.at("Idle").speed, 2.5f);
    EXPECT_FLOAT_EQ(anim->clips.at("Wave").speed, 2.5f);
}

TEST(AnimationTemplateTest, BadClipIsRejected) {
    // A defaultClip that names no defined clip fails at load, before anything is instantiated.
    EXPECT_THROW(ObjectTemplate::LoadText(R"({"components": [{"type": "Animation", "defaultClip": "X"}]})", "A.tresol"), TemplateError);
    try {
        ObjectTemplate::LoadText(
            R"({"components": [{"type": "Animation", "clips": [{"name": "A", "tracks": [{"property": "wobble"}]}]}]})", "A.tresol");
        FAIL();
    } catch (const TemplateError& e) {
        // The message spells out the file and the full path to the bad value, so this text has to
        // change along with the loader's wording.
        EXPECT_STREQ(e.what(), "A.tresol: components[0] (Animation).clips[0].tracks[0].property: unknown value \"wobble\"");
    }
}

} // namespace
